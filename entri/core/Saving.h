#pragma once

#include <stdexcept>
#include <string>

class Clock;
struct RollCallData;
struct StationRecord;
namespace db {
class TableRecordset;
}

// A save that could not be written. The file is as it was before the save; the message says
// which contact and why, ready for the operator.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Adds the placeholder member for a callsign that no member has: Nama "<callsign>", "-" for
// both unit codes, empty Kelamin and Alamat, Total and Nilai 0. The current record stays.
void addPlaceholderMember(db::TableRecordset& anggota, const std::string& callsign);

// Saving a contact with the selected pile-up station. The caller guarantees that Selected
// names an entry of PileUp.
class Saving {
public:
    Saving(RollCallData& data, const Clock& clock);

    const StationRecord& station() const;
    // The number the new contact will get: the count of QSOList plus 1.
    int urutan() const;
    // The RST of the last saved contact, offered for this one.
    const std::string& lastRst() const;
    // The time the contact would be saved with now, as "dd mmmm yyyy hh:mm:ss".
    std::string waktuText() const;

    // Writes the placeholder member (for a callsign no member has) and the Proses record in
    // one durable transaction. Only once that is committed does the contact join QSOList,
    // LastRST take the RST and the station leave the pile-up. On a failed write nothing
    // changes, in memory or in the file, and SaveError is thrown.
    void save(const std::string& rst);

private:
    RollCallData& m_data;
    const Clock& m_clock;
};
