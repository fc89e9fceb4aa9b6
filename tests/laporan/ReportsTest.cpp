/*
 * Builds each report from the fixture and compares the bytes written to the report file with
 * golden files. It also checks that a report which cannot be built leaves the earlier file
 * untouched and shows exactly one message. RecordingOutput takes the viewer's place by collecting
 * messages and shown reports; expectGolden and expectUntouched check those lists and then clear
 * them, so one test can build several reports in a row. Further tests cover empty sources, targets
 * that cannot be written, read-only database files, a closing committed by another connection
 * while a report is built, control characters, and stored values that must stop a report with a
 * db::DbError naming where the value came from.
 */
#include "Fixture.h"
#include "Reports.h"
#include "AsUserWithoutRoot.h"
#include "TempDir.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kNoData = "Data yang Anda inginkan belum tersedia karena belum ada pemrosesan data sama sekali.";
const std::string kNoLogSheet = "Data Log Sheet yang Anda tampilkan tidak tersedia, karena callsign tersebut tidak "
                                "mengikuti kegiatan Roll Call.";
// Written before a report that must fail, so expectUntouched can see the file was not replaced.
const std::string kOldReport = "an earlier report\r\n";

// Keeps, in order, every message and every report's bytes that Reports would have shown.
struct RecordingOutput : ReportOutput {
    std::vector<std::string> messages;
    std::vector<std::string> reports;
    void showMessage(const std::string& message) override { messages.push_back(message); }
    void showReport(const std::string& fileBytes) override { reports.push_back(fileBytes); }
};

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

struct ReportsTest : ::testing::Test {
    RollCallData data;
    // A fixed printing time keeps the time printed in each report, and so the golden bytes, the
    // same on every run.
    FixedClock clock{fixtureNow()};
    RecordingOutput output;
    TempDir dir;
    fs::path file = dir.path() / "TEMP.PRN";
    // Declared after data, clock, output and file, which it is built from. Members are initialized
    // in declaration order, so declaring it earlier would hand it objects not yet built.
    Reports reports{data, clock, output, file};

    // Each test gets a fresh in-memory fixture; tests that need another history rebuild data, and
    // reports keeps using that same object.
    void SetUp() override { buildFixture(data); }

    // The report's bytes against its golden file. REPORT_GOLDEN_UPDATE=1 writes the golden
    // file instead; a new golden is looked over by hand before it is committed.
    void expectGolden(const std::string& name)
    {
        ASSERT_TRUE(output.messages.empty()) << output.messages.front();
        ASSERT_EQ(output.reports.size(), 1u);
        const std::string written = readBytes(file);
        // The bytes handed to the viewer must be exactly the bytes in the file, not a copy built
        // separately.
        EXPECT_EQ(output.reports.front(), written) << "the viewer shows exactly the file";
        const fs::path golden = fs::path(GOLDEN_DIR) / name;
        if (const char* update = std::getenv("REPORT_GOLDEN_UPDATE"); update && std::string(update) == "1")
            writeBytes(golden, written);
        ASSERT_TRUE(fs::exists(golden)) << golden;
        EXPECT_EQ(written, readBytes(golden)) << name;
        // Cleared so that the next expectGolden in the same test again finds exactly one report.
        output.reports.clear();
    }

    void expectUntouched(const std::string& message)
    {
        ASSERT_EQ(output.messages.size(), 1u);
        EXPECT_EQ(output.messages.front(), message);
        EXPECT_TRUE(output.reports.empty());
        // Besides the single message and no report, the file must still hold kOldReport, so a
        // failed report never replaces the earlier file.
        EXPECT_EQ(readBytes(file), kOldReport) << "the report file is left as it was";
        output.messages.clear();
    }
};

} // namespace

TEST_F(ReportsTest, AllRollCalls)
{
    reports.LapKegiatanKeseluruhan();
    expectGolden("KEGIATAN.PRN");
    // A second run must give the same bytes, replacing the first run's file with nothing carried
    // over.
    reports.LapKegiatanKeseluruhan();
    expectGolden("KEGIATAN.PRN");
}

TEST_F(ReportsTest, OneRollCall)
{
    const struct {
        std::int32_t kode;
        const char* golden;
    } cases[] = {
        {1, "PUTARAN1.PRN"}, // placeholder member, accent, empty RST
        {3, "PUTARAN3.PRN"}, // over 24 hours, a contact without a member, long callsign
        {4, "PUTARAN4.PRN"}, // computer operator without a member record
        {6, "PUTARAN6.PRN"}, // a single contact
    };
    for (const auto& c : cases) {
        reports.LapKegiatanSpesifik(c.kode);
        expectGolden(c.golden);
    }
}

TEST_F(ReportsTest, Ranking)
{
    reports.LapSeluruhCallsign();
    expectGolden("PESERTA.PRN");
}

TEST_F(ReportsTest, RankingOrderedByNilaiThenTotalThenCallsign)
{
    // buildEmpty inside it closes the SetUp fixture and puts a new database in its place; reports
    // still refers to data, so it reads the new one.
    buildRankingFixture(data);
    reports.LapSeluruhCallsign();
    expectGolden("PERINGKAT.PRN");
}

TEST_F(ReportsTest, LogSheets)
{
    const struct {
        const char* callsign;
        const char* golden;
    } cases[] = {
        {"YD1CCC", "LOGYD1CCC.PRN"},  // UTC on the day before, RST cut, four roll calls
        {"yd1ccc", "LOGYD1CCC.PRN"},  // typed in small letters
        {"YB0AAA", "LOGYB0AAA.PRN"},  // operator callsign cut
        {"YB3GGG", "LOGYB3GGG.PRN"},  // placeholder: no title, no units
        {"YB6KKK", "LOGYB6KKK.PRN"},  // region found, its unit pair not
        {"YX9NOM", "LOGYX9NOM.PRN"},  // contacts without a member record
    };
    for (const auto& c : cases) {
        reports.LapLogSheet(c.callsign);
        expectGolden(c.golden);
    }
}

// From roll call 1000 on, a log sheet's rows stay under its headings: the roll-call number
// takes the blank before it, and the row number moves one left so that the two stay apart.
TEST_F(ReportsTest, LogSheetFromRollCall1000KeepsItsColumns)
{
    reports.LapLogSheet("YB0AAA");
    const std::string small = output.reports.at(0);
    // Adding 999 to the roll-call numbers in both tables keeps Log and Kegiatan matched. YB0AAA's
    // contacts in roll calls 2 and 3 become 1001 and 1002.
    data.database->exec("UPDATE Log SET Kegiatan = Kegiatan + 999");
    data.database->exec("UPDATE Kegiatan SET KodeKegiatan = KodeKegiatan + 999");
    reports.LapLogSheet("YB0AAA");
    const std::string large = output.reports.at(1);

    // Splits on CR LF; any bytes after the last CR LF are dropped.
    const auto lines = [](const std::string& bytes) {
        std::vector<std::string> out;
        for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(bytes.substr(at, end - at));
        return out;
    };
    const std::vector<std::string> before = lines(small), after = lines(large);
    ASSERT_EQ(before.size(), after.size());
    const std::vector<std::string> rows = {"  1 1001", "  2 1002"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Index 10 is the first data row in this layout; the ASSERT below checks that it holds row
        // 1 with roll call 2.
        const std::string& was = before.at(10 + i);
        const std::string& is = after.at(10 + i);
        ASSERT_EQ(was.substr(0, 8), "   " + std::to_string(i + 1) + "   " + std::to_string(i + 2));
        EXPECT_EQ(is.substr(0, 8), rows[i]);
        EXPECT_EQ(is.substr(8), was.substr(8)) << "every later column stays where it was";
    }
}

TEST_F(ReportsTest, EmptySourcesLeaveFileAndViewer)
{
    writeBytes(file, kOldReport);
    // No roll call has code 0, 99 or -1; each gives the no-data message and leaves the file alone.
    for (std::int32_t kode : {0, 99, -1}) {
        reports.LapKegiatanSpesifik(kode);
        expectUntouched(kNoData);
    }
    // None of these may find a row. The callsign must be matched as a plain value, so a quote
    // changes nothing, % and _ match only themselves, and a leading blank is not trimmed away.
    for (const char* callsign : {"", "YX0NONE", "YB0AAA'", "YB0AAA' OR '1'='1", "%", "YB0%", "YB0AA_", " YB0AAA"}) {
        reports.LapLogSheet(callsign);
        expectUntouched(kNoLogSheet);
    }
}

TEST_F(ReportsTest, EmptyDatabase)
{
    // Only the Konfigurasi record exists, so every report has no rows to show.
    buildEmpty(data);
    writeBytes(file, kOldReport);
    reports.LapKegiatanKeseluruhan();
    expectUntouched(kNoData);
    reports.LapSeluruhCallsign();
    expectUntouched(kNoData);
    reports.LapKegiatanSpesifik(1);
    expectUntouched(kNoData);
    reports.LapLogSheet("YB0AAA");
    expectUntouched(kNoLogSheet);
}

TEST_F(ReportsTest, RankingWithNobodyQualifying)
{
    buildEmpty(data);
    addMember(data, "YB0AAA", "Ahmad", "L", "10", "01"); // Total 0
    addMember(data, "YB3GGG", "<YB3GGG>", "", "-", "-"); // no unit rows
    // The only contact goes to a member whose units have no rows, and the other member keeps Total
    // 0; the ranking must then count as having no data.
    closeRollCall(data, "YB0AAA", "YB0AAA", {{"YB3GGG", "2001-11-05 19:30:00", "59"}});
    writeBytes(file, kOldReport);
    reports.LapSeluruhCallsign();
    expectUntouched(kNoData);
}

TEST_F(ReportsTest, UnwritableFileIsToldAndNothingShown)
{
    const fs::path missingDir = dir.path() / "tidak-ada" / "TEMP.PRN";
    const fs::path isDir = dir.path() / "TEMP.PRN";
    fs::create_directory(isDir);
    // One path sits inside a directory that does not exist, and the other is itself a directory.
    // Each must give one message that starts with the fixed phrase and names the path.
    for (const fs::path& target : {missingDir, isDir}) {
        RecordingOutput out;
        Reports r(data, clock, out, target);
        r.LapKegiatanKeseluruhan();
        ASSERT_EQ(out.messages.size(), 1u) << target;
        EXPECT_NE(out.messages.front().find(target.string()), std::string::npos) << out.messages.front();
        EXPECT_EQ(out.messages.front().rfind("Laporan tidak dapat ditulis ke berkas", 0), 0u) << out.messages.front();
        EXPECT_TRUE(out.reports.empty());
    }
    // The only entry left in dir is the TEMP.PRN directory made above, so no temporary file
    // remains from either attempt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(ReportsTest, ReadOnlyDirectoryKeepsTheEarlierReport)
{
    writeBytes(file, kOldReport);
    const int status = asUserWithoutRoot(dir.path(), [&] {
        // With read and search rights only, the earlier file can still be read but no new file can
        // be made beside it. Full rights are restored before the lambda returns, so the directory
        // can be removed afterwards.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        reports.LapSeluruhCallsign();
        fs::permissions(dir.path(), fs::perms::owner_all);
        return output.messages.size() == 1 && output.messages.front().find(file.string()) != std::string::npos &&
               output.reports.empty() && readBytes(file) == kOldReport;
    });
    EXPECT_EQ(status, 0) << "one message naming the file, no report shown, the earlier file kept";
    EXPECT_EQ(readBytes(file), kOldReport);
}

TEST_F(ReportsTest, DefaultFileIsTempPrnInTheCurrentDirectory)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    RecordingOutput out;
    Reports r(data, clock, out);
    r.LapKegiatanSpesifik(6);
    // The working directory is restored before any assertion, so a failing check cannot leave the
    // process in the temporary directory.
    fs::current_path(before);
    ASSERT_EQ(out.reports.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / "TEMP.PRN"), out.reports.front());
}

TEST_F(ReportsTest, ReportsOnlyRead)
{
    // sqlite3_total_changes counts the rows changed on the connection; the same count after four
    // reports shows they only read.
    const int changes = sqlite3_total_changes(data.database->handle());
    reports.LapKegiatanKeseluruhan();
    reports.LapKegiatanSpesifik(3);
    reports.LapSeluruhCallsign();
    reports.LapLogSheet("YB0AAA");
    EXPECT_EQ(output.reports.size(), 4u);
    EXPECT_EQ(sqlite3_total_changes(data.database->handle()), changes);
}

namespace {

// The fixture as a file of its own, in rollback mode as a hand-kept roster often is.
fs::path fixtureFile(RollCallDatabase& data, const fs::path& dir)
{
    const fs::path file = dir / "RollCall.MDB";
    // VACUUM INTO writes a copy of the in-memory database into a new file, so the copy can be
    // opened by other connections.
    data.database->exec("VACUUM INTO '" + file.string() + "'");
    return file;
}

// A clock that commits a closing through another connection the first time a report asks it
// the time: after the report has read its period, before it reads its rows.
struct ClosingClock : Clock {
    RollCallData* writer = nullptr;
    DateTime now() const override
    {
        // writer is cleared after the first call, so only the report's first request for the time
        // commits a closing; const_cast is needed because now() is const.
        if (writer) {
            closeRollCall(*writer, "YB0AAA", "YC0BBB", {{"YB5III", "2001-12-10 19:30:00", "59"}});
            const_cast<ClosingClock*>(this)->writer = nullptr;
        }
        return fixtureNow();
    }
};

// Every byte below 0x20 or 0x7F is part of a CR LF pair.
bool onlyLineEndsAreControls(const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        else if (b < 0x20 || b == 0x7F)
            return false;
    }
    return true;
}

} // namespace

TEST_F(ReportsTest, ARollbackModeFileIsReadAndLeftByteForByte)
{
    const fs::path file = fixtureFile(data, dir.path());
    const std::string before = readBytes(file);
    // Byte 18 of an SQLite file header is the write version: 1 means a rollback journal and 2
    // means WAL.
    ASSERT_EQ(before[18], 1) << "the copy is in rollback mode";
    {
        RollCallDatabase onFile;
        onFile.open(file, db::Database::Access::ReadOnly);
        Reports r{onFile, clock, output, dir.path() / "TEMP.PRN"};
        r.LapKegiatanKeseluruhan();
        r.LapKegiatanSpesifik(3);
        r.LapSeluruhCallsign();
        r.LapLogSheet("YD1CCC");
        EXPECT_TRUE(output.messages.empty());
        EXPECT_EQ(output.reports.size(), 4u);
    }
    // Opened read-only, the file must be byte for byte as it was, and no WAL file may appear
    // beside it.
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(fs::exists(dir.path() / "RollCall.MDB-wal"));
}

TEST_F(ReportsTest, AClosingCommittedWhileTheReportIsBuiltStaysOutOfIt)
{
    const fs::path file = fixtureFile(data, dir.path());
    RollCallData writer;
    // The writer and the reader are separate connections to the same file, so the writer's commit
    // can land while the reader is in the middle of a report.
    writer.database = db::Database::open(file); // the console's connection puts it in WAL mode
    writer.openHistoryRecordsets();
    RollCallDatabase reader;
    reader.open(file, db::Database::Access::ReadOnly);

    ClosingClock closing;
    closing.writer = &writer;
    Reports r{reader, closing, output, this->file};
    r.LapKegiatanKeseluruhan();
    // The first report must match the golden file built without the extra closing, even though
    // that closing was committed between reading the period and reading the rows.
    expectGolden("KEGIATAN.PRN");
    r.LapKegiatanKeseluruhan();
    ASSERT_EQ(output.reports.size(), 1u);
    // expectGolden cleared the list, so the single entry is the second report, and its period must
    // now run to 10-Dec-2001.
    EXPECT_NE(output.reports.front().find("s/d 10-Dec-2001"), std::string::npos) << "the next report has it";
}

TEST_F(ReportsTest, ControlCharactersFromTheDataAreWrittenAsBlanks)
{
    data.database->exec("UPDATE Anggota SET Nama = 'Bambang' || char(10) || 'Hartono' || char(27) || '[2J'"
                        " WHERE Callsign = 'YD1CCC'");
    // A tab and a DEL in the organization's name must each become one blank, which gives the
    // "Organisasi Radio " searched for below.
    data.database->exec("UPDATE Konfigurasi SET Organisasi = 'Organisasi' || char(9) || 'Radio' || char(127)");
    data.database->exec("UPDATE Kegiatan SET OperatorRollCall = 'YB' || char(13) || '0AAA' WHERE KodeKegiatan = 1");
    reports.LapKegiatanKeseluruhan();
    reports.LapKegiatanSpesifik(1);
    reports.LapSeluruhCallsign();
    reports.LapLogSheet("YD1CCC");
    ASSERT_EQ(output.reports.size(), 4u);
    for (const auto& bytes : output.reports) {
        EXPECT_TRUE(onlyLineEndsAreControls(bytes)) << bytes;
        EXPECT_NE(bytes.find("Organisasi Radio "), std::string::npos);
        EXPECT_NE(bytes.find("\xC4\xC4\xC4"), std::string::npos) << "the drawing bytes stay";
    }
    EXPECT_NE(output.reports[1].find("Bambang Hartono [2J"), std::string::npos);
    // The line feed and ESC each become one blank, while the printable "[2J" stays. The CR in the
    // operator's callsign becomes a blank, and the callsign is then cut to "YB 0AA".
    EXPECT_NE(output.reports[0].find("YB 0AA"), std::string::npos);
}

TEST_F(ReportsTest, ALogSheetDateBeforeEighteenNinetyNineAndItsUtcTimeAreShownAsStored)
{
    // Only YD1CCC's contact in roll call 5 gets the early date. Its UTC column must still show it
    // shifted by the seven-hour offset: 10:00 becomes 03:00 on the same day.
    data.database->exec("UPDATE Log SET Waktu = '1800-01-01 10:00:00' WHERE Callsign = 'YD1CCC' AND Kegiatan = 5");
    reports.LapLogSheet("YD1CCC");
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_NE(output.reports[0].find("01-Jan-1800 10:00:00  01-Jan-1800 03:00:00"), std::string::npos)
        << output.reports[0];
}

TEST_F(ReportsTest, ANameStoredInWindows1252KeepsEveryOtherLetter)
{
    // "Renée" as Windows-1252 bytes, kept with the sqlite3 shell: the é is one '?'.
    data.database->exec("UPDATE Anggota SET Nama = CAST(X'52656EE965' AS TEXT)"
                        " WHERE Callsign = (SELECT OperatorRollCall FROM Kegiatan WHERE KodeKegiatan = 1)");
    reports.LapKegiatanSpesifik(1);
    reports.LapSeluruhCallsign();
    ASSERT_EQ(output.reports.size(), 2u);
    // The byte that is not valid text becomes a single '?', and the letters on both sides are
    // kept.
    for (const auto& bytes : output.reports)
        EXPECT_NE(bytes.find("Ren?e"), std::string::npos) << bytes;
}

TEST_F(ReportsTest, MalformedStoredValuesStopTheReportThatReadsThem)
{
    const struct {
        const char* change;
        std::function<void(Reports&)> build;
        const char* origin;
        const char* value;
    } cases[] = {
        {"UPDATE Konfigurasi SET SelisihWaktu = '7:00:00'", [](Reports& r) { r.LapLogSheet("YD1CCC"); },
         "tabel Konfigurasi, kolom SelisihWaktu", "\"7:00:00\""},
        {"UPDATE Log SET Waktu = '2026-02-31 19:01:00' WHERE Kegiatan = 1", [](Reports& r) { r.LapKegiatanSpesifik(1); },
         "tabel Log, kolom Waktu", "\"2026-02-31 19:01:00\""},
        {"UPDATE Kegiatan SET Akhir = '7:00:00' WHERE KodeKegiatan = 6", [](Reports& r) { r.LapKegiatanKeseluruhan(); },
         "tabel Kegiatan, kolom Akhir", "\"7:00:00\""},
        {"UPDATE Kegiatan SET Awal = 'abc' WHERE KodeKegiatan = 1", [](Reports& r) { r.LapKegiatanKeseluruhan(); },
         "tabel Kegiatan, kolom Awal", "\"abc\""},
        // The UTC column needs the offset: none, or one of a day or more, is refused.
        {"UPDATE Konfigurasi SET SelisihWaktu = NULL", [](Reports& r) { r.LapLogSheet("YD1CCC"); },
         "tabel Konfigurasi, kolom SelisihWaktu", "NULL"},
        {"UPDATE Konfigurasi SET SelisihWaktu = '25:00:00'", [](Reports& r) { r.LapLogSheet("YD1CCC"); },
         "tabel Konfigurasi, kolom SelisihWaktu", "\"25:00:00\""},
        // The sums need every number they add, and a total that fits.
        {"UPDATE Kegiatan SET Total = NULL WHERE KodeKegiatan = 3", [](Reports& r) { r.LapKegiatanKeseluruhan(); },
         "tabel Kegiatan, kolom Total, record dengan rowid 3", "NULL"},
        {"UPDATE Kegiatan SET Total = 9223372036854775807 WHERE KodeKegiatan = 6",
         [](Reports& r) { r.LapKegiatanKeseluruhan(); }, "tabel Kegiatan, kolom Total, record dengan rowid 6",
         "\"9223372036854775807\"; ditambah"},
        {"UPDATE Log SET Nilai = 9223372036854775807 WHERE Callsign = 'YD1CCC' AND Kegiatan = 5",
         [](Reports& r) { r.LapLogSheet("YD1CCC"); }, "tabel Log, kolom Nilai, baris ke-4", "\"9223372036854775807\"; ditambah"},
        {"UPDATE Log SET Nilai = NULL WHERE Callsign = 'YD1CCC' AND Kegiatan = 1",
         [](Reports& r) { r.LapLogSheet("YD1CCC"); }, "tabel Log, kolom Nilai, baris ke-1", "NULL"},
    };
    // Each case changes a fresh fixture of its own, so one malformed value cannot affect the next
    // case.
    for (const auto& c : cases) {
        RollCallData d;
        buildFixture(d);
        d.database->exec(c.change);
        RecordingOutput out;
        Reports r{d, clock, out, file};
        std::string msg;
        // If nothing is thrown, msg stays empty and both find checks fail, naming the change.
        try {
            c.build(r);
        } catch (const db::DbError& e) {
            msg = e.what();
        }
        EXPECT_NE(msg.find(c.origin), std::string::npos) << c.change << ": " << msg;
        EXPECT_NE(msg.find(c.value), std::string::npos) << msg;
        // A report stopped by a bad value shows nothing.
        EXPECT_TRUE(out.reports.empty()) << c.change;
    }

    // The offset is the log sheet's alone: the other three still build.
    data.database->exec("UPDATE Konfigurasi SET SelisihWaktu = '7:00:00'");
    // With the offset malformed, the three reports that do not use it must still build.
    reports.LapKegiatanKeseluruhan();
    reports.LapKegiatanSpesifik(3);
    reports.LapSeluruhCallsign();
    EXPECT_EQ(output.reports.size(), 3u);
}
