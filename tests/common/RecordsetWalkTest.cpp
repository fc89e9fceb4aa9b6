#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include <unistd.h>

using namespace db;
namespace fs = std::filesystem;

namespace {

void addMember(TableRecordset& rs, const std::string& callsign)
{
    rs.addNew();
    rs.set("Callsign", callsign);
    rs.set("Nama", "Anggota " + callsign);
    rs.update();
}

std::vector<std::string> callsigns(TableRecordset& rs)
{
    std::vector<std::string> seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen.push_back(rs.text("Callsign"));
    return seen;
}

struct Walk : ::testing::Test {
    std::unique_ptr<Database> database = Database::createInMemory();
    TableRecordset anggota{*database, "Anggota"};
    TableRecordset other{*database, "Anggota"};

    void SetUp() override
    {
        for (const char* c : {"YB0A", "YB1B", "YB2C", "YB3D", "YB4E"})
            addMember(anggota, c);
    }
};

TEST_F(Walk, FieldFoundOnceReadsEachRecordOfTheWalk)
{
    const FieldRef callsign = anggota.field("callsign");
    std::vector<std::string> seen;
    for (anggota.moveFirst(); !anggota.eof(); anggota.moveNext())
        seen.push_back(std::get<std::string>(anggota.value(callsign)));
    EXPECT_EQ(seen, callsigns(other));
    EXPECT_THROW(anggota.value(callsign), DbError);
    EXPECT_THROW(anggota.field("Tidak"), DbError);

    QueryStream stream(*database, "SELECT Callsign FROM Anggota ORDER BY rowid DESC");
    const FieldRef streamed = stream.field("Callsign");
    EXPECT_EQ(std::get<std::string>(stream.value(streamed)), "YB4E");
    EXPECT_THROW(stream.field("Nama"), DbError);
}

// A file database that two connections share, as the console and the report program do.
struct SharedFile : ::testing::Test {
    fs::path file = fs::temp_directory_path() / ("walk-" + std::to_string(::getpid()) + ".MDB");
    std::unique_ptr<Database> first, second;

    void SetUp() override
    {
        removeFiles();
        Database::create(file);
        first = Database::open(file);
        second = Database::open(file);
        TableRecordset rs(*first, "Anggota");
        for (const char* c : {"YB0A", "YB1B", "YB2C", "YB3D"})
            addMember(rs, c);
    }
    void TearDown() override
    {
        first.reset();
        second.reset();
        removeFiles();
    }
    void removeFiles()
    {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(file.string() + suffix, ec);
    }
};

} // namespace

TEST_F(Walk, ChangesOnTheSameConnectionShowInAWalkUnderWay)
{
    anggota.moveFirst();
    anggota.moveNext(); // YB1B, the walk reads YB2C ahead
    ASSERT_TRUE(other.findFirst(Criterion::equals("Callsign", std::string("YB2C"))));
    other.deleteCurrent();
    addMember(other, "YB9Z");
    std::vector<std::string> rest;
    for (anggota.moveNext(); !anggota.eof(); anggota.moveNext())
        rest.push_back(anggota.text("Callsign"));
    EXPECT_EQ(rest, (std::vector<std::string>{"YB3D", "YB4E", "YB9Z"})) << "the deleted record is skipped, the new one comes last";
}

TEST_F(Walk, FailedFindAndCountLeaveTheWalkWhereItWas)
{
    anggota.moveFirst();
    anggota.moveNext();
    EXPECT_FALSE(anggota.findFirst(Criterion::equals("Callsign", std::string("YZ0ZZZ"))));
    EXPECT_EQ(anggota.text("Callsign"), "YB1B");
    EXPECT_EQ(anggota.recordCount(), 5);
    anggota.moveNext();
    EXPECT_EQ(anggota.text("Callsign"), "YB2C");
}

TEST_F(Walk, BackwardFromPastTheEndAndForwardFromBeforeTheStart)
{
    for (anggota.moveFirst(); !anggota.eof();)
        anggota.moveNext();
    std::vector<std::string> back;
    for (anggota.movePrevious(); !anggota.bof(); anggota.movePrevious())
        back.push_back(anggota.text("Callsign"));
    EXPECT_EQ(back, (std::vector<std::string>{"YB4E", "YB3D", "YB2C", "YB1B", "YB0A"}));
    EXPECT_THROW(anggota.movePrevious(), DbError);
    anggota.moveNext();
    EXPECT_EQ(anggota.text("Callsign"), "YB0A");
    anggota.moveNext();
    anggota.movePrevious();
    EXPECT_EQ(anggota.text("Callsign"), "YB0A") << "turning round in a walk";
}

TEST_F(Walk, FailureKeepsSQLitesExtendedCode)
{
    database->exec("CREATE UNIQUE INDEX OneCallsign ON Anggota (Callsign)");
    try {
        addMember(anggota, "yb0a");
        FAIL() << "a second YB0A was added";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos) << e.what();
    }
    EXPECT_EQ(callsigns(anggota).size(), 5u);
}

TEST_F(Walk, RolledBackTransactionLeavesTheValuesReadUntilTheNextMove)
{
    ASSERT_TRUE(anggota.findFirst(Criterion::equals("Callsign", std::string("YB1B"))));
    {
        Transaction tx(*database);
        anggota.edit();
        anggota.set("Nama", std::string("Baru"));
        anggota.update();
        addMember(anggota, "YB5F");
    }
    EXPECT_EQ(anggota.text("Nama"), "Baru") << "the set keeps what it held";
    anggota.moveNext();
    anggota.movePrevious();
    EXPECT_EQ(anggota.text("Nama"), "Anggota YB1B") << "a move reads the file as the rollback left it";
    EXPECT_EQ(callsigns(anggota), (std::vector<std::string>{"YB0A", "YB1B", "YB2C", "YB3D", "YB4E"}));
}

TEST_F(SharedFile, WalkThatReachedTheEndLetsAnotherProgramWriteAndThisOneWriteAfter)
{
    TableRecordset mine(*first, "Anggota");
    EXPECT_EQ(callsigns(mine).size(), 4u);

    TableRecordset theirs(*second, "Anggota");
    addMember(theirs, "YC0X");

    // A read transaction still open from the walk would make this fail as a stale snapshot.
    Transaction tx(*first);
    addMember(mine, "YD0Y");
    tx.commit();
    EXPECT_EQ(callsigns(mine), (std::vector<std::string>{"YB0A", "YB1B", "YB2C", "YB3D", "YC0X", "YD0Y"}));
}

TEST_F(SharedFile, WalkUnderWayIsOneReadTransactionAndLooksForNewRecordsAtTheEnd)
{
    TableRecordset mine(*first, "Anggota");
    mine.moveFirst();
    mine.moveNext(); // YB1B
    TableRecordset theirs(*second, "Anggota");
    ASSERT_TRUE(theirs.findFirst(Criterion::equals("Callsign", std::string("YB3D"))));
    theirs.edit();
    theirs.set("Nama", std::string("Baru"));
    theirs.update();
    addMember(theirs, "YC0X");
    std::vector<std::string> rest;
    for (; !mine.eof(); mine.moveNext())
        rest.push_back(mine.text("Callsign") + " " + mine.text("Nama"));
    EXPECT_EQ(rest, (std::vector<std::string>{"YB1B Anggota YB1B", "YB2C Anggota YB2C", "YB3D Anggota YB3D",
                                              "YC0X Anggota YC0X"}))
        << "the walk reads the file as it was when it began, and looks again at its end";
    ASSERT_TRUE(mine.findFirst(Criterion::equals("Callsign", std::string("YB3D"))));
    EXPECT_EQ(mine.text("Nama"), "Baru");
}

TEST(QueryStream, HoldsOneRowAndCountsTheRowsRead)
{
    auto database = Database::createInMemory();
    database->exec("INSERT INTO Daerah VALUES ('A', 'Satu'), ('B', 'Dua'), ('C', 'Tiga')");
    QueryStream rows(*database, "SELECT Kepanjangan FROM Daerah WHERE Daerah <> ? ORDER BY rowid", {std::string("b")});
    EXPECT_FALSE(rows.eof());
    EXPECT_EQ(rows.recordCount(), 1);
    rows.moveFirst();
    EXPECT_EQ(rows.text("Kepanjangan"), "Satu");
    EXPECT_THROW(rows.value("Daerah"), DbError);
    try {
        rows.number("Kepanjangan");
        FAIL() << "\"Satu\" read as a number";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("tabel Daerah, kolom Kepanjangan"), std::string::npos) << e.what();
    }
    rows.moveNext();
    EXPECT_EQ(rows.text("Kepanjangan"), "Tiga");
    EXPECT_THROW(rows.moveFirst(), DbError) << "it only goes forward";
    EXPECT_THROW(rows.movePrevious(), DbError);
    rows.moveNext();
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_THROW(rows.text("Kepanjangan"), DbError);
    EXPECT_THROW(rows.moveNext(), DbError);

    QueryStream none(*database, "SELECT * FROM Daerah WHERE 0");
    EXPECT_TRUE(none.bof() && none.eof());
    EXPECT_EQ(none.recordCount(), 0);
}

TEST(QueryStream, SameQueryTwiceAtOnceAndAgainWithOtherValues)
{
    auto database = Database::createInMemory();
    database->exec("INSERT INTO Daerah VALUES ('A', 'Satu'), ('B', 'Dua'), ('C', 'Tiga')");
    const std::string sql = "SELECT Kepanjangan FROM Daerah WHERE Daerah <> ? ORDER BY rowid";
    {
        QueryStream outer(*database, sql, {std::string("A")});
        QueryStream inner(*database, sql, {std::string("C")});
        EXPECT_EQ(outer.text("Kepanjangan"), "Dua");
        EXPECT_EQ(inner.text("Kepanjangan"), "Satu");
        outer.moveNext();
        inner.moveNext();
        EXPECT_EQ(outer.text("Kepanjangan"), "Tiga");
        EXPECT_EQ(inner.text("Kepanjangan"), "Dua");
    }
    // The statement kept from before starts afresh with the new value bound.
    QueryStream again(*database, sql, {std::string("B")});
    EXPECT_EQ(again.text("Kepanjangan"), "Satu");
    again.moveNext();
    EXPECT_EQ(again.text("Kepanjangan"), "Tiga");
    QueryRecordset whole(*database, sql, {std::string("A")});
    EXPECT_EQ(whole.recordCount(), 2);
}
