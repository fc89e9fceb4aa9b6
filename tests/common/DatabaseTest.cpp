#include "DateTime.h"
#include "AsUserWithoutRoot.h"
#include "TempDir.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <limits>

#include <sys/wait.h>
#include <unistd.h>

using namespace db;
namespace fs = std::filesystem;

namespace {

// The message of the DbError that read raises; empty when it raises none.
std::string refusal(const std::function<void()>& read)
{
    try {
        read();
    } catch (const DbError& e) {
        return e.what();
    }
    return {};
}

void addMember(TableRecordset& rs, const std::string& callsign, const std::string& nama = "x")
{
    rs.addNew();
    rs.set("Callsign", callsign);
    rs.set("Nama", nama);
    rs.set("Total", std::int64_t{0});
    rs.update();
}

struct Members : ::testing::Test {
    std::unique_ptr<Database> database = Database::createInMemory();
    TableRecordset anggota{*database, "Anggota"};

    void SetUp() override
    {
        for (const char* c : {"YB0AAA", "YC1ABC", "YD2'Q", "YE3%X", "YF4_Y", "YG5\\Z", "YH6ZABC"})
            addMember(anggota, c);
    }
};

} // namespace

TEST_F(Members, OrderOfAdditionSurvivesDeletesAndNewRecords)
{
    anggota.moveFirst();
    anggota.moveNext(); // YC1ABC
    anggota.deleteCurrent();
    anggota.moveNext();
    EXPECT_EQ(anggota.text("Callsign"), "YD2'Q") << "MoveNext after Delete goes on to the following record";

    anggota.moveLast();
    anggota.deleteCurrent(); // YH6ZABC, the last
    addMember(anggota, "YZ9NEW");
    EXPECT_EQ(anggota.bof() || anggota.eof(), false);
    anggota.moveLast();
    EXPECT_EQ(anggota.text("Callsign"), "YZ9NEW") << "a new record comes last";

    std::vector<std::string> seen;
    for (anggota.moveFirst(); !anggota.eof(); anggota.moveNext())
        seen.push_back(anggota.text("Callsign"));
    EXPECT_EQ(seen, (std::vector<std::string>{"YB0AAA", "YD2'Q", "YE3%X", "YF4_Y", "YG5\\Z", "YZ9NEW"}));
    anggota.movePrevious();
    EXPECT_EQ(anggota.text("Callsign"), "YZ9NEW") << "MovePrevious from past the end reaches the last record";
}

TEST_F(Members, CountIsCompleteBeforeAndAfterMoveLast)
{
    EXPECT_GT(anggota.recordCount(), 0);
    anggota.moveLast();
    anggota.moveFirst();
    EXPECT_EQ(anggota.recordCount(), 7);
    TableRecordset proses(*database, "Proses");
    EXPECT_EQ(proses.recordCount(), 0);
    EXPECT_TRUE(proses.bof());
    EXPECT_TRUE(proses.eof());
}

TEST_F(Members, FindFirstComparesValuesAsText)
{
    struct Case {
        const char* name;
        Criterion criterion;
        const char* expected; // nullptr: no match
    };
    const Case cases[] = {
        {"exact, mixed case", Criterion::equals("Callsign", std::string("yc1abc")), "YC1ABC"},
        {"exact with quote", Criterion::equals("Callsign", std::string("YD2'Q")), "YD2'Q"},
        {"quote that no record holds", Criterion::equals("Callsign", std::string("' OR '1'='1")), nullptr},
        {"suffix, small letters", Criterion::endsWith("Callsign", "abc"), "YC1ABC"},
        {"suffix, whole callsign", Criterion::endsWith("Callsign", "YH6ZABC"), "YH6ZABC"},
        {"suffix with quote", Criterion::endsWith("Callsign", "'q"), "YD2'Q"},
        {"percent matches only itself", Criterion::endsWith("Callsign", "%X"), "YE3%X"},
        {"percent alone", Criterion::endsWith("Callsign", "%"), nullptr},
        {"underscore matches only itself", Criterion::endsWith("Callsign", "_Y"), "YF4_Y"},
        {"underscore alone", Criterion::endsWith("Callsign", "4_"), nullptr},
        {"backslash matches itself", Criterion::endsWith("Callsign", "\\Z"), "YG5\\Z"},
        {"trailing blank required", Criterion::endsWith("Callsign", "ABC "), nullptr},
    };
    for (const auto& c : cases) {
        anggota.moveFirst();
        bool found = anggota.findFirst(c.criterion);
        EXPECT_EQ(found, c.expected != nullptr) << c.name;
        EXPECT_EQ(anggota.noMatch(), c.expected == nullptr) << c.name;
        if (c.expected)
            EXPECT_EQ(anggota.text("Callsign"), c.expected) << c.name;
        else
            EXPECT_EQ(anggota.text("Callsign"), "YB0AAA") << c.name << ": a failed search keeps the current record";
    }
}

TEST_F(Members, FindFirstTakesTheFirstInOrderOfAddition)
{
    anggota.moveLast();
    ASSERT_TRUE(anggota.findFirst(Criterion::endsWith("Callsign", "ABC")));
    EXPECT_EQ(anggota.text("Callsign"), "YC1ABC");
    ASSERT_TRUE(anggota.findFirst(Criterion::endsWith("Callsign", "ZABC")));
    EXPECT_EQ(anggota.text("Callsign"), "YH6ZABC");
}

// Left unescaped, the backslash would escape the Z and the search would find any callsign
// that ends in Z: the first such member must come earlier than the one with the backslash.
TEST(Database, SuffixWithABackslashMatchesTheBackslash)
{
    auto database = Database::createInMemory();
    TableRecordset anggota(*database, "Anggota");
    for (const char* c : {"YG5Z", "YG6\\Z"})
        addMember(anggota, c);
    anggota.moveFirst();
    ASSERT_TRUE(anggota.findFirst(Criterion::endsWith("Callsign", "\\Z")));
    EXPECT_EQ(anggota.text("Callsign"), "YG6\\Z");
    EXPECT_FALSE(anggota.findFirst(Criterion::endsWith("Callsign", "5\\Z")));
}

TEST_F(Members, EditChangesTheCurrentRecordAndMissingDiffersFromEmpty)
{
    ASSERT_TRUE(anggota.findFirst(Criterion::equals("Callsign", std::string("YB0AAA"))));
    EXPECT_TRUE(anggota.isNull("Kelamin"));
    anggota.edit();
    anggota.set("Kelamin", std::string());
    anggota.set("Total", std::int64_t{5});
    anggota.update();
    EXPECT_FALSE(anggota.isNull("Kelamin"));
    EXPECT_EQ(anggota.number("Total"), 5);

    TableRecordset other(*database, "Anggota");
    EXPECT_EQ(other.number("Total"), 5);
    EXPECT_EQ(other.text("Kelamin"), "");
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    auto database = Database::createInMemory();
    TableRecordset proses(*database, "Proses");
    {
        Transaction t(*database);
        proses.addNew();
        proses.set("Callsign", std::string("YB0AAA"));
        proses.update();
    }
    EXPECT_EQ(proses.recordCount(), 0);
    {
        Transaction t(*database);
        proses.addNew();
        proses.set("Callsign", std::string("YB0AAA"));
        proses.update();
        t.commit();
    }
    EXPECT_EQ(proses.recordCount(), 1);
}

TEST(Database, QueryRecordsetBindsValues)
{
    auto database = Database::createInMemory();
    TableRecordset anggota(*database, "Anggota");
    addMember(anggota, "YB0AAA", "Satu");
    addMember(anggota, "YB1'B", "Dua");
    QueryRecordset q(*database, "SELECT Nama AS \"Anggota.Nama\" FROM Anggota WHERE Callsign = ?", {std::string("yb1'b")});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text("anggota.nama"), "Dua");
    q.moveNext();
    EXPECT_TRUE(q.eof());
    q.movePrevious();
    EXPECT_EQ(q.text("Anggota.Nama"), "Dua");
}

// ---- opening a file ----------------------------------------------------------------------

namespace {

std::string contents(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string openError(const fs::path& p, Database::Access access = Database::Access::ReadWrite)
{
    try {
        Database::open(p, access);
    } catch (const DbError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(DatabaseOpen, MissingFileIsReportedAndNotCreated)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    std::string msg = openError(file);
    EXPECT_NE(msg.find("RollCall.MDB"), std::string::npos) << msg;
    EXPECT_NE(msg.find("tidak ditemukan"), std::string::npos) << msg;
    EXPECT_FALSE(fs::exists(file));
}

TEST(DatabaseOpen, ForeignFileIsReportedAndLeftAsItWas)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    std::string foreign = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(4000, 'x');
    std::ofstream(file, std::ios::binary) << foreign;
    std::string msg = openError(file);
    EXPECT_NE(msg.find("bukan basis data SQLite"), std::string::npos) << msg;
    EXPECT_EQ(contents(file), foreign);
    EXPECT_FALSE(fs::exists(dir.path() / "RollCall.MDB-wal"));
}

TEST(DatabaseOpen, MissingTableOrFieldIsNamed)
{
    struct Case {
        const char* change;
        const char* expected;
    };
    const Case cases[] = {
        {"DROP TABLE Konfigurasi", "tabel Konfigurasi"},
        {"ALTER TABLE Log DROP COLUMN Urutan", "Tabel Log"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir.path() / "RollCall.MDB";
        { Database::create(file)->exec(c.change); }
        std::string msg = openError(file);
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.change << ": " << msg;
        if (std::string(c.change).find("Urutan") != std::string::npos) {
            EXPECT_NE(msg.find("kolom Urutan"), std::string::npos) << msg;
        }
    }
}

TEST(DatabaseOpen, GoodFileOpensInWalMode)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    { Database::create(file); }
    auto d = Database::open(file);
    QueryRecordset q(*d, "PRAGMA journal_mode");
    EXPECT_EQ(q.text("journal_mode"), "wal");
}

// ---- what a file must hold, and what opening may change ---------------------------------


TEST(DatabaseOpen, KegiatanMustBeKeyedByAnAutoincrementedInteger)
{
    struct Case {
        const char* key;
        const char* wrong;
    };
    const Case cases[] = {
        {"KodeKegiatan INTEGER", "bukan kunci utama"},
        {"KodeKegiatan INTEGER PRIMARY KEY", "AUTOINCREMENT"},
        {"KodeKegiatan TEXT PRIMARY KEY", "bertipe TEXT"},
        {"KodeKegiatan", "tanpa tipe"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir.path() / "RollCall.MDB";
        {
            auto d = Database::create(file);
            d->exec("DROP TABLE Kegiatan");
            d->exec(std::string("CREATE TABLE Kegiatan (") + c.key +
                    ", Awal TEXT, Akhir TEXT, OperatorRollCall TEXT, OperatorKomputer TEXT, Total INTEGER)");
            d->exec("PRAGMA journal_mode = DELETE");
        }
        const std::string before = contents(file);
        for (auto access : {Database::Access::ReadWrite, Database::Access::ReadOnly}) {
            const std::string msg = openError(file, access);
            for (const char* part : {"RollCall.MDB", "tabel Kegiatan", "kolom KodeKegiatan", c.wrong})
                EXPECT_NE(msg.find(part), std::string::npos) << c.key << ": " << msg;
        }
        EXPECT_EQ(contents(file), before) << c.key;
        EXPECT_FALSE(fs::exists(dir.path() / "RollCall.MDB-wal")) << c.key;
    }
}

// The programs find members, their log and their units with "=" on these fields; one that
// tells letter case apart would refuse an operator's callsign typed in small letters.
TEST(DatabaseOpen, SearchedFieldsMustIgnoreLetterCase)
{
    struct Case {
        const char* table;
        const char* column;
    };
    const Case cases[] = {
        {"Anggota", "Callsign"}, {"Log", "Callsign"}, {"Daerah", "Daerah"}, {"Lokal", "Daerah"}, {"Lokal", "Lokal"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir.path() / "RollCall.MDB";
        {
            auto d = Database::create(file);
            QueryRecordset table(*d, std::string("SELECT sql FROM sqlite_schema WHERE name = '") + c.table + "'");
            const std::string sql = std::regex_replace(
                table.text("sql"), std::regex(std::string("(\\b") + c.column + "\\s+TEXT) COLLATE NOCASE"), "$1");
            ASSERT_NE(sql, table.text("sql")) << c.table << "." << c.column;
            d->exec(std::string("DROP TABLE ") + c.table);
            d->exec(sql);
            d->exec("PRAGMA journal_mode = DELETE");
        }
        const std::string before = contents(file);
        for (auto access : {Database::Access::ReadWrite, Database::Access::ReadOnly}) {
            const std::string msg = openError(file, access);
            for (const std::string& part : {std::string("tabel ") + c.table, std::string("kolom ") + c.column,
                                           std::string("BINARY"), std::string("COLLATE NOCASE")})
                EXPECT_NE(msg.find(part), std::string::npos) << c.table << "." << c.column << ": " << msg;
        }
        EXPECT_EQ(contents(file), before) << c.table << "." << c.column;
    }
}

// Root writes into any file; a file whose owner may not write it is read-only for the
// console whoever runs it. The report program still reads it.
TEST(DatabaseOpen, ConsoleRefusesAFileMarkedReadOnlyWhoeverRunsIt)
{
    for (auto mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write}) {
        TempDir dir;
        auto file = dir.path() / "RollCall.MDB";
        { Database::create(file)->exec("PRAGMA journal_mode = DELETE"); }
        fs::permissions(file, mode);
        const std::string before = contents(file);
        const std::string msg = openError(file);
        for (const char* part : {"RollCall.MDB", "hanya dapat dibaca", "izin tulis"})
            EXPECT_NE(msg.find(part), std::string::npos) << msg;
        EXPECT_EQ(openError(file, Database::Access::ReadOnly), "");
        EXPECT_EQ(contents(file), before);
        EXPECT_FALSE(fs::exists(dir.path() / "RollCall.MDB-wal"));
    }
}

// Each refusal says its cause in one sentence; the engine's words, for whoever needs them,
// follow on a line of their own, and no SQL text is shown.
TEST(DatabaseOpen, RefusalsSayTheirCauseAndKeepTheEngineTextBelow)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    const std::string msg = openError(file);
    const auto lineBreak = msg.find('\n');
    ASSERT_NE(lineBreak, std::string::npos) << msg;
    EXPECT_NE(msg.substr(0, lineBreak).find("bukan basis data SQLite"), std::string::npos) << msg;
    EXPECT_EQ(msg.substr(lineBreak + 1), "(SQLite: file is not a database)") << msg;
    EXPECT_EQ(msg.find("sqlite_schema"), std::string::npos) << msg;
}

// A companion file left by another user's program stops every write; the refusal names that
// file, not the database or its folder, which are writable, and changes nothing.
TEST(DatabaseOpen, ConsoleNamesACompanionFileThatCannotBeWritten)
{
    struct Case {
        const char* name;
        const char* journalMode;
        const char* readOnly;
        const char* writable;
    };
    const Case cases[] = {
        {"WAL file, -wal", "WAL", "-wal", "-shm"},
        {"WAL file, -shm", "WAL", "-shm", "-wal"},
        {"rollback file, stale -wal", "DELETE", "-wal", nullptr},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir.path() / "RollCall.MDB";
        { Database::create(file)->exec(std::string("PRAGMA journal_mode = ") + c.journalMode); }
        const auto readOnly = fs::path(file.string() + c.readOnly);
        std::ofstream{readOnly};
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (c.writable) {
            std::ofstream{fs::path(file.string() + c.writable)};
            fs::permissions(fs::path(file.string() + c.writable), fs::perms::all);
        }
        fs::permissions(file, fs::perms::all);
        fs::permissions(dir.path(), fs::perms::all);
        const std::string before = contents(file);
        const int status = asUserWithoutRoot(dir.path(), [&] {
            const std::string msg = openError(file);
            const bool ok = msg.find("Berkas pendamping \"" + readOnly.string() + "\"") != std::string::npos &&
                            msg.find("hanya dapat dibaca") == std::string::npos;
            if (!ok)
                std::cerr << c.name << ": " << msg << "\n";
            return ok;
        });
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(contents(file), before) << c.name;
    }
}

TEST(DatabaseOpen, ExtraTablesFieldsAndMissingIndexesStayAllowed)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    {
        auto d = Database::create(file);
        d->exec("CREATE TABLE Catatan (Isi TEXT)");
        d->exec("ALTER TABLE Anggota ADD COLUMN Telepon TEXT");
        d->exec("DROP INDEX LogKegiatan");
    }
    EXPECT_NO_THROW(Database::open(file));
}

TEST(DatabaseOpen, ConsoleRefusesAReadOnlyWalFile)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    { Database::create(file); }
    const std::string before = contents(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::all);
    const int status = asUserWithoutRoot(dir.path(), [&] {
        const std::string msg = openError(file);
        return msg.find("RollCall.MDB") != std::string::npos && msg.find("hanya dapat dibaca") != std::string::npos;
    });
    EXPECT_EQ(status, 0) << "the console must refuse the read-only file, naming it and the reason";
    EXPECT_EQ(contents(file), before);
}

TEST(DatabaseOpen, ConsoleRefusesAFileUnderAnotherWriteLock)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    { Database::create(file); }
    auto other = Database::open(file);
    Transaction held(*other);
    const std::string msg = openError(file);
    EXPECT_NE(msg.find("RollCall.MDB"), std::string::npos) << msg;
    EXPECT_NE(msg.find("dikunci oleh program lain"), std::string::npos) << msg;
}

TEST(DatabaseOpen, ReadOnlyOpeningChangesNoByteInEitherJournalMode)
{
    for (const char* mode : {"DELETE", "WAL"}) {
        TempDir dir;
        auto file = dir.path() / "RollCall.MDB";
        {
            auto d = Database::create(file);
            TableRecordset anggota(*d, "Anggota");
            addMember(anggota, "YB0AAA");
            d->exec(std::string("PRAGMA journal_mode = ") + mode);
        }
        const std::string before = contents(file);
        {
            auto d = Database::open(file, Database::Access::ReadOnly);
            TableRecordset anggota(*d, "Anggota");
            EXPECT_EQ(anggota.text("Callsign"), "YB0AAA") << mode;
            EXPECT_THROW(d->exec("DELETE FROM Anggota"), DbError) << mode;
        }
        EXPECT_EQ(contents(file), before) << mode;
    }
}

TEST(DatabaseOpen, ReadOnlyOpeningReadsAReadOnlyFileAndDirectory)
{
    TempDir dir;
    auto sub = dir.path() / "ro";
    fs::create_directories(sub);
    auto rollback = sub / "RollCall.MDB";
    { Database::create(rollback)->exec("PRAGMA journal_mode = DELETE"); }
    auto wal = dir.path() / "Wal.MDB";
    { Database::create(wal); }
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(rollback, readOnly);
    fs::permissions(wal, readOnly);
    fs::permissions(sub, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(dir.path(), fs::perms::all);
    const int status = asUserWithoutRoot(dir.path(), [&] {
        return openError(rollback, Database::Access::ReadOnly).empty() && openError(wal, Database::Access::ReadOnly).empty();
    });
    EXPECT_EQ(status, 0) << "a read-only file in either mode, and one in a read-only directory, must open for reading";
    fs::permissions(sub, fs::perms::all);
}

TEST(DatabaseOpen, ReadTransactionSeesOneSnapshot)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    { Database::create(file); }
    auto reader = Database::open(file, Database::Access::ReadOnly);
    auto writer = Database::open(file);
    TableRecordset members(*reader, "Anggota");
    {
        ReadTransaction snapshot(*reader);
        TableRecordset added(*writer, "Anggota");
        addMember(added, "YB0NEW");
        EXPECT_EQ(members.recordCount(), 0) << "a commit made during the snapshot stays out of it";
    }
    EXPECT_EQ(members.recordCount(), 1);
}

TEST(Recordset, StoredValuesInTheWrongFormAreRefusedWithTheirOrigin)
{
    auto d = Database::createInMemory();
    d->exec("INSERT INTO Proses (Callsign, Waktu, RST) VALUES ('YB0AAA', '2026-02-31 19:01:00', '59')");
    d->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu) VALUES ('x', '7:00:00')");
    d->exec("INSERT INTO Kegiatan (Awal, Total) VALUES ('abc', '12a')");
    d->exec("INSERT INTO Log (Kegiatan, Waktu, Nilai) VALUES (1, '07:00:00', 2.5)");
    TableRecordset proses(*d, "Proses"), konfigurasi(*d, "Konfigurasi"), kegiatan(*d, "Kegiatan");
    QueryRecordset log(*d, "SELECT Log.Waktu AS Waktu, Log.Nilai AS \"Log.Nilai\" FROM Log");

    struct Case {
        std::function<void()> read;
        const char* origin;
        const char* value;
        const char* form;
    };
    const Case cases[] = {
        {[&] { proses.date("Waktu"); }, "tabel Proses, kolom Waktu", "2026-02-31 19:01:00", "YYYY-MM-DD HH:MM:SS"},
        {[&] { konfigurasi.duration("SelisihWaktu"); }, "tabel Konfigurasi, kolom SelisihWaktu", "7:00:00", "[-]HH:MM:SS"},
        {[&] { konfigurasi.number("PTT"); }, "tabel Konfigurasi, kolom PTT", "x", "bilangan bulat"},
        {[&] { kegiatan.date("Awal"); }, "tabel Kegiatan, kolom Awal", "abc", "YYYY-MM-DD HH:MM:SS"},
        {[&] { kegiatan.number("Total"); }, "tabel Kegiatan, kolom Total", "12a", "bilangan bulat"},
        {[&] { log.date("Waktu"); }, "tabel Log, kolom Waktu", "07:00:00", "YYYY-MM-DD HH:MM:SS"},
        {[&] { log.number("Log.Nilai"); }, "tabel Log, kolom Nilai", "2.5", "bilangan bulat"},
        // A field found once is read with the same checks.
        {[&] { proses.date(proses.field("Waktu")); }, "tabel Proses, kolom Waktu", "2026-02-31 19:01:00",
         "YYYY-MM-DD HH:MM:SS"},
        {[&] { log.number(log.field("Log.Nilai")); }, "tabel Log, kolom Nilai", "2.5", "bilangan bulat"},
    };
    for (const auto& c : cases) {
        const std::string msg = refusal(c.read);
        for (const char* part : {":memory:", c.origin, c.value, c.form})
            EXPECT_NE(msg.find(part), std::string::npos) << c.origin << ": " << msg;
    }
}

TEST(Recordset, MissingValuesAreRefusedWhereTheyAreNeededAndReadEmptyWhereEmptyIsValid)
{
    auto d = Database::createInMemory();
    // The second record of each table holds the missing values; the message names it by rowid.
    d->exec("INSERT INTO Proses (Callsign, Waktu, RST) VALUES ('YB0AAA', '2001-11-05 19:30:00', '59'),"
            " (NULL, NULL, NULL), ('', '2001-11-05 19:31:00', ''), ('   ', '2001-11-05 19:32:00', '')");
    d->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu) VALUES (888, '07:00:00'), (NULL, NULL)");
    d->exec("INSERT INTO Anggota (rowid, Callsign, Total, Nilai) VALUES (4, 'YB0AAA', 1, 1), (9, 'YC0BBB', NULL, NULL)");
    TableRecordset proses(*d, "Proses"), konfigurasi(*d, "Konfigurasi"), anggota(*d, "Anggota");
    const ReadTransaction snapshot(*d);
    QueryStream log(*d, "SELECT Callsign, Waktu FROM Proses ORDER BY rowid");
    proses.moveNext();
    konfigurasi.moveNext();
    anggota.moveNext();
    log.moveNext();

    EXPECT_EQ(proses.text("RST"), "") << "an empty RST is valid";

    struct Case {
        std::function<void()> read;
        const char *origin, *record, *value, *form;
    };
    const Case cases[] = {
        {[&] { proses.date("Waktu"); }, "tabel Proses, kolom Waktu", "record dengan rowid 2", "NULL", "YYYY-MM-DD"},
        {[&] { proses.callsign("Callsign"); }, "tabel Proses, kolom Callsign", "record dengan rowid 2", "NULL",
         "callsign"},
        {[&] { konfigurasi.duration("SelisihWaktu"); }, "tabel Konfigurasi, kolom SelisihWaktu",
         "record dengan rowid 2", "NULL", "[-]HH:MM:SS"},
        {[&] { anggota.number("Total"); }, "tabel Anggota, kolom Total", "record dengan rowid 9", "NULL", "bilangan"},
        {[&] { anggota.numberPlus("Nilai", 1); }, "tabel Anggota, kolom Nilai", "record dengan rowid 9", "NULL",
         "bilangan"},
        {[&] { log.date("Waktu"); }, "tabel Proses, kolom Waktu", "baris ke-2", "NULL", "YYYY-MM-DD"},
        {[&] { proses.moveNext(); proses.callsign("Callsign"); }, "tabel Proses, kolom Callsign",
         "record dengan rowid 3", "\"\"", "callsign"},
        {[&] { proses.moveNext(); proses.callsign("Callsign"); }, "tabel Proses, kolom Callsign",
         "record dengan rowid 4", "\"   \"", "callsign"},
    };
    for (const auto& c : cases) {
        const std::string msg = refusal(c.read);
        for (const char* part : {":memory:", c.origin, c.record, c.value, c.form})
            EXPECT_NE(msg.find(part), std::string::npos) << c.origin << ": " << msg;
    }
}

TEST(Recordset, ASumPastTheWholeNumbersIsRefusedNamingTheValue)
{
    auto d = Database::createInMemory();
    d->exec("INSERT INTO Anggota (Callsign, Total, Nilai) VALUES ('YB0AAA', 9223372036854775807, -9223372036854775807)");
    TableRecordset anggota(*d, "Anggota");
    EXPECT_EQ(anggota.numberPlus("Total", -7), 9223372036854775800);
    EXPECT_EQ(anggota.numberPlus("Nilai", -1), std::numeric_limits<std::int64_t>::min());
    const struct {
        const char* field;
        std::int64_t addend;
        const char* value;
    } cases[] = {{"Total", 1, "\"9223372036854775807\"; ditambah 1"}, {"Nilai", -2, "\"-9223372036854775807\"; ditambah -2"}};
    for (const auto& c : cases) {
        const std::string msg = refusal([&] { anggota.numberPlus(anggota.field(c.field), c.addend); });
        for (const std::string& part : {std::string("tabel Anggota, kolom ") + c.field, std::string("record dengan rowid 1"),
                                       std::string(c.value)})
            EXPECT_NE(msg.find(part), std::string::npos) << msg;
    }
}
