#include "DateTime.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace db;
namespace fs = std::filesystem;

namespace {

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

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("rollcall-db-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

std::string contents(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string openError(const fs::path& p)
{
    try {
        Database::open(p);
    } catch (const DbError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(DatabaseOpen, MissingFileIsReportedAndNotCreated)
{
    TempDir dir;
    auto file = dir.path / "RollCall.MDB";
    std::string msg = openError(file);
    EXPECT_NE(msg.find("RollCall.MDB"), std::string::npos) << msg;
    EXPECT_NE(msg.find("tidak ditemukan"), std::string::npos) << msg;
    EXPECT_FALSE(fs::exists(file));
}

TEST(DatabaseOpen, ForeignFileIsReportedAndLeftAsItWas)
{
    TempDir dir;
    auto file = dir.path / "RollCall.MDB";
    std::string foreign = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(4000, 'x');
    std::ofstream(file, std::ios::binary) << foreign;
    std::string msg = openError(file);
    EXPECT_NE(msg.find("bukan basis data SQLite"), std::string::npos) << msg;
    EXPECT_EQ(contents(file), foreign);
    EXPECT_FALSE(fs::exists(dir.path / "RollCall.MDB-wal"));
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
        auto file = dir.path / "RollCall.MDB";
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
    auto file = dir.path / "RollCall.MDB";
    { Database::create(file); }
    auto d = Database::open(file);
    QueryRecordset q(*d, "PRAGMA journal_mode");
    EXPECT_EQ(q.text("journal_mode"), "wal");
}
