#pragma once

#include "Reports.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ReportDialogs;
namespace db {
class Recordset;
}

// The report list of the main form, in list order: the list index picks the report.
inline constexpr std::array<std::string_view, 4> kDaftarItems = {
    "Kegiatan: Keseluruhan",
    "Kegiatan: Per-Roll Call",
    "Peserta: Keseluruhan",
    "Peserta: Log Sheet",
};

inline constexpr std::string_view kTanyaKegiatan = "Pilihlah nomor kegiatan Roll Call yang ingin Anda tampilkan:";
inline constexpr std::string_view kTanyaCallsign = "Ketikkan Callsign yang ingin Anda tampilkan Log Sheet-nya:";

// What the roll-call question offers: one item per closed roll call in the record set's
// order, and the one chosen at first (the last; -1 when there is none).
struct RollCallChoices {
    std::vector<std::string> items;
    int selected = -1;
};

// Reads every record of Kegiatan: "<KodeKegiatan> (Tgl: dd/mm/yy hh:mm, Op: <OperatorRollCall>)".
// Leaves the record set past its last record.
RollCallChoices rollCallChoices(db::Recordset& kegiatan);

// The whole number a chosen item begins with (its KodeKegiatan); 0 for an empty text, one
// that begins with no digit, or a number beyond 32 bits, none of which names a roll call.
std::int32_t leadingNumber(std::string_view item);

// The report program's chooser: which report the list's index names, which question it asks
// first, and what the answer becomes. It asks and shows only through ReportDialogs.
class Chooser {
public:
    Chooser(RollCallDatabase& data, const Clock& clock, ReportDialogs& dialogs,
            std::filesystem::path reportFile = "TEMP.PRN");

    // Runs the report at this index of kDaftarItems; any other index does nothing. A failure
    // of the database is thrown (db::DbError), as the reports throw it.
    void choose(int index);

    const std::filesystem::path& reportFile() const { return m_reportFile; }

private:
    RollCallDatabase& m_data;
    ReportDialogs& m_dialogs;
    std::filesystem::path m_reportFile;
    Reports m_reports;
};
