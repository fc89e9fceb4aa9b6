#pragma once

#include "DateTime.h"

#include <string>

class Clock;
struct RollCallData;

// Station entry: the member look-up by the end of a callsign and taking the shown station
// into NewStations. Writes nothing to the database; it moves the current record of the
// Anggota, Lokal and Daerah record sets, and the next look-up starts from there.
class StationEntry {
public:
    // One opening of station entry: NewStations starts empty, so the duplicate test covers
    // this opening only, and the elapsed time counts from here.
    StationEntry(RollCallData& data, const Clock& clock);

    struct LookUp {
        bool searched = false; // false: the text was blank, nothing happened
        bool found = false;
        std::string callsign;  // what the box shows next
        std::string nama;      // display name, empty after a failed look-up
        std::string veltu;     // region, ", ", local unit; empty after a failed look-up
        // Not empty when the member found cannot be shown: what is wrong with its record, for
        // the message box. The boxes then read as after a failed look-up.
        std::string message;
    };

    // The look-up on Enter. typed is compared as typed: blanks kept, letter case ignored by
    // the database. A found member is left current in the Anggota record set.
    LookUp lookUp(const std::string& typed);

    enum class Take {
        Ignored,   // blank text or nothing selected: no change, no beep
        Taken,     // appended to NewStations
        Duplicate, // already taken in this opening: nothing appended
    };
    // Taking the station shown in the boxes. Taken and Duplicate both clear the boxes and beep.
    Take take(const std::string& callsign, bool hasSelection, const std::string& nama, const std::string& veltu);

    // Stations taken in this opening: what Angka shows.
    int count() const;

    // The time since the opening as "hh:mm:ss"; only the time of day of the difference
    // shows, so a day open reads 00:00:00 again.
    std::string elapsedText() const;

private:
    RollCallData& m_data;
    const Clock& m_clock;
    DateTime m_opened;
};
