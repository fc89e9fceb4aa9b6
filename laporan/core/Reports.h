#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class Clock;
struct RollCallDatabase;
namespace report {
class ReportWriter;
}

// What a report shows in place of itself when its source is empty.
inline constexpr std::string_view kBelumAdaKegiatan =
    "Data yang Anda inginkan belum tersedia karena belum ada pemrosesan data sama sekali.";
inline constexpr std::string_view kLogSheetTidakTersedia =
    "Data Log Sheet yang Anda tampilkan tidak tersedia, karena callsign tersebut tidak mengikuti kegiatan "
    "Roll Call.";

// Where a report goes: the message box for an empty source or a failure, or the viewer with
// the bytes of the report file as written.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual void showMessage(const std::string& message) = 0;
    virtual void showReport(const std::string& fileBytes) = 0;
};

// The four report builders. Each reads one snapshot of the file, so a closing committed
// meanwhile shows in the next report and never in part of this one. Each writes the report
// file (Windows-1252, CR LF) and shows it, or shows its empty-source message and leaves file
// and viewer as they were. A report file that cannot be written or read back is told through
// showMessage (file and viewer as they were); a database failure is thrown as db::DbError and
// leaves the file as it was. Rows go from the query to the file a line at a time; only the
// file's bytes are held whole, for the viewer.
class Reports {
public:
    Reports(RollCallDatabase& data, const Clock& clock, ReportOutput& output,
            std::filesystem::path reportFile = "TEMP.PRN");

    void LapKegiatanKeseluruhan();
    void LapKegiatanSpesifik(std::int32_t Kode);
    void LapLogSheet(const std::string& Callsign);
    void LapSeluruhCallsign();

private:
    // Writes the rule, the summary line and the closing line, finishes the report file and
    // shows what it holds.
    void finish(report::ReportWriter& lines, std::u32string_view summary);
    // An operator's line of the one-roll-call report: label, callsign and, for a member, the
    // title and name.
    std::u32string operatorLine(std::u32string_view label, const std::string& callsign);
    // The log sheet's lines on the station: callsign, name and units.
    void writeStationLines(report::ReportWriter& lines, const std::string& Callsign);

    RollCallDatabase& m_data;
    const Clock& m_clock;
    ReportOutput& m_output;
    std::filesystem::path m_file;
};
