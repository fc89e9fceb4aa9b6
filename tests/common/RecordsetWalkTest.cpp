/*
 * Exercises walks over the Anggota table through TableRecordset, QueryRecordset and QueryStream,
 * both on one in-memory connection and on a file that two connections open at once. The tests pin
 * down where a walk stands after finds, counts, deletions, rollbacks and turns. They also check
 * that outside a ReadTransaction or Transaction no statement is left stepping, so no read snapshot
 * hides another connection's commits or makes a later write fail. Inside a read transaction a walk
 * reads one snapshot, and a stream works only while that transaction lasts. Failures come back as
 * DbError carrying SQLite's extended code.
 */
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>

#include <unistd.h>

using namespace db;
namespace fs = std::filesystem;

namespace {

// Adds one member through the addNew, set, update sequence, with a Nama made from the callsign so
// each record's name can be told apart.
void addMember(TableRecordset& rs, const std::string& callsign)
{
    rs.addNew();
    rs.set("Callsign", callsign);
    rs.set("Nama", "Anggota " + callsign);
    rs.update();
}

// Walks from the first record to the end, collecting each callsign, and leaves the recordset past
// its last record.
std::vector<std::string> callsigns(TableRecordset& rs)
{
    std::vector<std::string> seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen.push_back(rs.text("Callsign"));
    return seen;
}

// Both recordsets are on the same table of one in-memory connection, so a change made through one
// is on the connection the other walks.
struct Walk : ::testing::Test {
    std::unique_ptr<Database> database = Database::createInMemory();
    TableRecordset anggota{*database, "Anggota"};
    TableRecordset other{*database, "Anggota"};

    void SetUp() override
    {
        // Five members, YB0A to YB4E, are added in rowid order, which is the order every walk here
        // expects.
        for (const char* c : {"YB0A", "YB1B", "YB2C", "YB3D", "YB4E"})
            addMember(anggota, c);
    }
};

TEST_F(Walk, FieldFoundOnceReadsEachRecordOfTheWalk)
{
    // The field is found by a lower-case name, and a FieldRef taken once serves every record of
    // the walk.
    const FieldRef callsign = anggota.field("callsign");
    std::vector<std::string> seen;
    for (anggota.moveFirst(); !anggota.eof(); anggota.moveNext())
        seen.push_back(std::get<std::string>(anggota.value(callsign)));
    EXPECT_EQ(seen, callsigns(other));
    // The walk above ends past the last record, where no value can be read.
    EXPECT_THROW(anggota.value(callsign), DbError);
    EXPECT_THROW(anggota.field("Tidak"), DbError);

    // A QueryStream can only be opened inside a read transaction.
    const ReadTransaction snapshot(*database);
    QueryStream stream(*database, "SELECT Callsign FROM Anggota ORDER BY rowid DESC");
    const FieldRef streamed = stream.field("Callsign");
    // The stream stands on its first row without a move; with rowid descending, that row is YB4E.
    EXPECT_EQ(std::get<std::string>(stream.value(streamed)), "YB4E");
    // A stream's fields are only the columns its query selects, so Nama, though it is in the
    // table, is unknown to it.
    EXPECT_THROW(stream.field("Nama"), DbError);
}

// A file database that two connections share, as the console and the report program do.
struct SharedFile : ::testing::Test {
    // The process id in the name keeps test runs in separate processes off one another's file.
    fs::path file = fs::temp_directory_path() / ("walk-" + std::to_string(::getpid()) + ".MDB");
    std::unique_ptr<Database> first, second;

    void SetUp() override
    {
        // Files left by an earlier run that ended early are removed before the database is
        // created.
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
        // Both connections are closed before the files are removed, so the -wal and -shm files
        // beside the database can go as well.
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

// The statements of the connection that are part-way through a run, each of which would hold
// a read transaction open.
int steppingStatements(Database& d)
{
    int n = 0;
    // sqlite3_next_stmt visits each prepared statement of the connection, and sqlite3_stmt_busy is
    // true for one that has been stepped but has neither reached its end nor been reset.
    for (sqlite3_stmt* s = sqlite3_next_stmt(d.handle(), nullptr); s; s = sqlite3_next_stmt(d.handle(), s))
        n += sqlite3_stmt_busy(s) ? 1 : 0;
    return n;
}

TEST_F(Walk, OutsideATransactionNoCallLeavesAStatementStepping)
{
    // The calls run in this order on the one recordset, each starting where the one before left
    // the walk, and after each of them no statement may still be stepping.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"moveFirst", [&] { anggota.moveFirst(); }},
        {"moveNext", [&] { anggota.moveNext(); }},
        {"moveNext again", [&] { anggota.moveNext(); }},
        {"movePrevious", [&] { anggota.movePrevious(); }},
        {"moveLast", [&] { anggota.moveLast(); }},
        {"recordCount", [&] { anggota.recordCount(); }},
        {"findFirst", [&] { anggota.findFirst(Criterion::endsWith("Callsign", "2C")); }},
        {"edit and update", [&] { anggota.edit(); anggota.set("Total", std::int64_t{3}); anggota.update(); }},
        {"read after a change", [&] { anggota.text("Nama"); }},
        {"addNew", [&] { addMember(anggota, "YB5F"); }},
        {"deleteCurrent", [&] { anggota.deleteCurrent(); }},
        {"moveNext after it", [&] { anggota.moveNext(); }},
        {"query", [&] { QueryRecordset(*database, "SELECT * FROM Anggota"); }},
    };
    for (const auto& [name, call] : calls) {
        call();
        EXPECT_EQ(steppingStatements(*database), 0) << name;
    }
    {
        // Inside a read transaction the walk may keep its statement open to read the next record
        // ahead; the count drops back to zero once the transaction's scope ends.
        const ReadTransaction snapshot(*database);
        anggota.moveFirst();
        anggota.moveNext();
        EXPECT_EQ(steppingStatements(*database), 1) << "inside a transaction a walk reads ahead";
    }
    EXPECT_EQ(steppingStatements(*database), 0) << "and stops when the transaction ends";
}

TEST_F(Walk, ChangesOnTheSameConnectionShowInAWalkUnderWay)
{
    anggota.moveFirst();
    anggota.moveNext(); // YB1B, the walk reads YB2C ahead
    // The deletion and the addition go through the other recordset on the same connection while
    // the walk holds YB2C read ahead.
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
    // Neither the failed find nor the count of all five records moves the walk: it is still on
    // YB1B, and the next move gives YB2C.
    EXPECT_FALSE(anggota.findFirst(Criterion::equals("Callsign", std::string("YZ0ZZZ"))));
    EXPECT_EQ(anggota.text("Callsign"), "YB1B");
    EXPECT_EQ(anggota.recordCount(), 5);
    anggota.moveNext();
    EXPECT_EQ(anggota.text("Callsign"), "YB2C");
}

TEST_F(Walk, BackwardFromPastTheEndAndForwardFromBeforeTheStart)
{
    // Runs the walk past its last record, so the first movePrevious below lands on YB4E.
    for (anggota.moveFirst(); !anggota.eof();)
        anggota.moveNext();
    std::vector<std::string> back;
    for (anggota.movePrevious(); !anggota.bof(); anggota.movePrevious())
        back.push_back(anggota.text("Callsign"));
    EXPECT_EQ(back, (std::vector<std::string>{"YB4E", "YB3D", "YB2C", "YB1B", "YB0A"}));
    // Before the first record there is nothing further back, so another step back throws, while a
    // step forward gives YB0A.
    EXPECT_THROW(anggota.movePrevious(), DbError);
    anggota.moveNext();
    EXPECT_EQ(anggota.text("Callsign"), "YB0A");
    anggota.moveNext();
    anggota.movePrevious();
    EXPECT_EQ(anggota.text("Callsign"), "YB0A") << "turning round in a walk";
}

TEST_F(Walk, FailureKeepsSQLitesExtendedCode)
{
    // The lower-case yb0a collides with YB0A under this index, so the index compares Callsign
    // without regard to case.
    database->exec("CREATE UNIQUE INDEX OneCallsign ON Anggota (Callsign)");
    try {
        addMember(anggota, "yb0a");
        FAIL() << "a second YB0A was added";
    } catch (const DbError& e) {
        // The error keeps the extended code SQLITE_CONSTRAINT_UNIQUE, not only the primary
        // SQLITE_CONSTRAINT, and its text names the constraint.
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos) << e.what();
    }
    // The failed add leaves the table with its five records.
    EXPECT_EQ(callsigns(anggota).size(), 5u);
}

TEST_F(Walk, ARolledBackEditIsNotReadBackSoARetryAddsOnce)
{
    ASSERT_TRUE(anggota.findFirst(Criterion::equals("Callsign", std::string("YB1B"))));
    anggota.edit();
    anggota.set("Total", std::int64_t{41});
    anggota.update();
    // Each call adds one to YB1B's Total and adds YB5F in one transaction; without a commit, the
    // end of the Transaction's scope undoes both.
    const auto addOne = [&](bool fail) {
        Transaction tx(*database);
        anggota.edit();
        anggota.set("Total", anggota.number("Total") + 1);
        anggota.update();
        addMember(anggota, "YB5F");
        if (!fail)
            tx.commit();
    };
    // After the rolled-back try the recordset must read 41 from the file, not the 42 it wrote, or
    // the retry would store 43; the row id of the undone YB5F is cleared too.
    addOne(true);
    EXPECT_EQ(anggota.number("Total"), 41) << "the file holds 41 after the rollback";
    EXPECT_EQ(anggota.lastAddedRowid(), 0) << "the record added is gone";
    addOne(false);
    QueryRecordset stored(*database, "SELECT Total FROM Anggota WHERE Callsign = 'YB1B'");
    EXPECT_EQ(stored.number("Total"), 42);
    // The retry stores 41 + 1 = 42, and YB5F gets row id 6, after the fixture's five records.
    EXPECT_EQ(anggota.lastAddedRowid(), 6);
}

TEST_F(Walk, ADeletedRecordCannotBeReadNorEdited)
{
    ASSERT_TRUE(anggota.findFirst(Criterion::equals("Callsign", std::string("YB2C"))));
    ASSERT_TRUE(other.findFirst(Criterion::equals("Callsign", std::string("YB2C"))));
    other.deleteCurrent();
    // The record was deleted through other while both recordsets stood on it, and the same rules
    // hold for each.
    for (TableRecordset* rs : {&anggota, &other}) {
        EXPECT_THROW(rs->text("Callsign"), DbError);
        EXPECT_THROW(rs->edit(), DbError);
        rs->moveNext();
        EXPECT_EQ(rs->text("Callsign"), "YB3D") << "the walk goes on after the deleted record";
    }
}

TEST_F(Walk, AFindMidWalkGoesOnFromTheRecordFound)
{
    // The same steps run outside and inside a read transaction, since inside one the walk keeps
    // reading ahead.
    for (bool inTransaction : {false, true}) {
        std::optional<ReadTransaction> snapshot;
        if (inTransaction)
            snapshot.emplace(*database);
        anggota.moveFirst();
        anggota.moveNext(); // YB1B
        // The find jumps from YB1B to YB3D, so the moves after it count from YB3D: next gives
        // YB4E, and two steps back give YB3D and then YB2C.
        ASSERT_TRUE(anggota.findFirst(Criterion::equals("Callsign", std::string("YB3D"))));
        anggota.moveNext();
        EXPECT_EQ(anggota.text("Callsign"), "YB4E") << "in a transaction: " << inTransaction;
        anggota.movePrevious();
        anggota.movePrevious();
        EXPECT_EQ(anggota.text("Callsign"), "YB2C") << "in a transaction: " << inTransaction;
    }
}

TEST_F(Walk, AWalkEndsAtARollbackAndShowsNothingItRemoved)
{
    {
        // The Transaction is never committed, so leaving this block rolls back both additions
        // while the walk stands on YB5F with YB6G read ahead.
        Transaction tx(*database);
        addMember(anggota, "YB5F");
        addMember(anggota, "YB6G");
        anggota.moveFirst();
        while (anggota.text("Callsign") != "YB5F")
            anggota.moveNext(); // reads YB6G ahead
    }
    EXPECT_THROW(anggota.text("Callsign"), DbError) << "YB5F is gone";
    anggota.moveNext();
    EXPECT_TRUE(anggota.eof()) << "YB6G is gone too";
    // Stepping back from the end reaches the last record that survived the rollback.
    anggota.movePrevious();
    EXPECT_EQ(anggota.text("Callsign"), "YB4E");
}

TEST_F(SharedFile, WalkThatReachedTheEndLetsAnotherProgramWriteAndThisOneWriteAfter)
{
    TableRecordset mine(*first, "Anggota");
    // The walk runs to the end, which must leave no read transaction open on the first connection.
    EXPECT_EQ(callsigns(mine).size(), 4u);

    TableRecordset theirs(*second, "Anggota");
    // The second connection commits a record after the first has walked the table.
    addMember(theirs, "YC0X");

    // A read transaction still open from the walk would make this fail as a stale snapshot.
    Transaction tx(*first);
    addMember(mine, "YD0Y");
    tx.commit();
    // The walk sees both additions in rowid order, the other connection's first.
    EXPECT_EQ(callsigns(mine), (std::vector<std::string>{"YB0A", "YB1B", "YB2C", "YB3D", "YC0X", "YD0Y"}));
}

TEST_F(SharedFile, AWalkLeftHalfWayHoldsNoSnapshot)
{
    // Outside a transaction and inside one that has ended, a walk given up half-way must let
    // this connection see what another program commits, and write after it.
    for (bool inTransaction : {false, true}) {
        // The walk stops at YB1B with a break, so its statement is left part-way through the
        // table.
        TableRecordset mine(*first, "Anggota");
        {
            std::optional<ReadTransaction> snapshot;
            if (inTransaction)
                snapshot.emplace(*first);
            for (mine.moveFirst(); !mine.eof(); mine.moveNext())
                if (mine.text("Callsign") == "YB1B")
                    break;
        }
        const std::string theirCallsign = inTransaction ? "YC1X" : "YC0X";
        TableRecordset theirs(*second, "Anggota");
        addMember(theirs, theirCallsign);

        // The first pass starts from the fixture's four records, and the second from those four
        // plus YC0X and YC0XY from the first pass, six in all.
        const std::int64_t before = inTransaction ? 6 : 4;
        // One more than before shows that mine sees the other connection's commit at once; the
        // write below succeeds only if no stale snapshot is held.
        EXPECT_EQ(mine.recordCount(), before + 1);
        TableRecordset fresh(*first, "Anggota");
        EXPECT_TRUE(fresh.findFirst(Criterion::equals("Callsign", theirCallsign)));
        Transaction tx(*first);
        addMember(mine, theirCallsign + "Y");
        tx.commit();
        EXPECT_EQ(mine.recordCount(), before + 2);
        mine.moveNext();
        EXPECT_EQ(mine.text("Callsign"), "YB2C") << "the walk goes on where it was";
    }
}

TEST_F(SharedFile, ARecordAnotherProgramDeletedIsNeitherUpdatedNorDeletedSilently)
{
    TableRecordset mine(*first, "Anggota");
    // Between the find and the update the second connection deletes the row, so update must throw
    // rather than report a write that changed nothing.
    ASSERT_TRUE(mine.findFirst(Criterion::equals("Callsign", std::string("YB2C"))));
    second->exec("DELETE FROM Anggota WHERE Callsign = 'YB2C'");
    mine.edit();
    mine.set("Total", std::int64_t{1});
    EXPECT_THROW(mine.update(), DbError) << "nothing was written";
    ASSERT_TRUE(mine.findFirst(Criterion::equals("Callsign", std::string("YB3D"))));
    second->exec("DELETE FROM Anggota WHERE Callsign = 'YB3D'");
    // A delete of a record that is already gone throws in the same way.
    EXPECT_THROW(mine.deleteCurrent(), DbError);
    // YB2C and YB3D were the last two of the fixture's four records, so after YB3D the walk ends.
    mine.moveNext();
    EXPECT_TRUE(mine.eof());
}

TEST_F(SharedFile, AStreamIsReadOnlyInsideATransactionAndEndsWithIt)
{
    const std::string sql = "SELECT Callsign FROM Anggota ORDER BY rowid";
    // Opening a stream outside a read transaction throws.
    EXPECT_THROW((QueryStream{*first, sql}), DbError);
    std::optional<QueryStream> stream;
    {
        ReadTransaction snapshot(*first);
        // The stream stands on its first row as soon as it is built, without a moveFirst.
        stream.emplace(*first, sql);
        EXPECT_EQ(stream->text("Callsign"), "YB0A");
    }
    EXPECT_THROW(stream->moveNext(), DbError) << "its transaction has ended";
    // Once the stream's transaction has ended it holds no snapshot, so the other connection can
    // commit and this one can then write after it.
    TableRecordset theirs(*second, "Anggota");
    addMember(theirs, "YC0X");
    Transaction tx(*first);
    TableRecordset mine(*first, "Anggota");
    addMember(mine, "YD0Y");
    tx.commit();
}

TEST_F(SharedFile, AWalkInATransactionReadsOneSnapshotAndOneOutsideReadsTheFileAsItGoes)
{
    // The transaction pass runs first, so the second pass also sees YC0X, which the first pass
    // added through the other connection.
    for (bool inTransaction : {true, false}) {
        TableRecordset mine(*first, "Anggota");
        std::vector<std::string> rest;
        {
            std::optional<ReadTransaction> snapshot;
            if (inTransaction)
                snapshot.emplace(*first);
            mine.moveFirst();
            mine.moveNext(); // YB1B
            // While mine stands on YB1B the other connection renames YB3D and adds a member;
            // inside the snapshot neither change shows in the rest of the walk, and outside one
            // both do.
            TableRecordset theirs(*second, "Anggota");
            ASSERT_TRUE(theirs.findFirst(Criterion::equals("Callsign", std::string("YB3D"))));
            theirs.edit();
            theirs.set("Nama", std::string(inTransaction ? "Baru" : "Lagi"));
            theirs.update();
            addMember(theirs, inTransaction ? "YC0X" : "YC1X");
            for (; !mine.eof(); mine.moveNext())
                rest.push_back(mine.text("Callsign") + " " + mine.text("Nama"));
        }
        const std::vector<std::string> expected =
            inTransaction ? std::vector<std::string>{"YB1B Anggota YB1B", "YB2C Anggota YB2C", "YB3D Anggota YB3D"}
                          : std::vector<std::string>{"YB1B Anggota YB1B", "YB2C Anggota YB2C", "YB3D Lagi",
                                                     "YC0X Anggota YC0X", "YC1X Anggota YC1X"};
        EXPECT_EQ(rest, expected) << "in a transaction: " << inTransaction;
        // After the snapshot's scope ends, a new find reads the file as it now is and sees the new
        // name.
        ASSERT_TRUE(mine.findFirst(Criterion::equals("Callsign", std::string("YB3D"))));
        EXPECT_EQ(mine.text("Nama"), inTransaction ? "Baru" : "Lagi");
    }
}

TEST(QueryStream, HoldsOneRowAndCountsTheRowsRead)
{
    auto database = Database::createInMemory();
    database->exec("INSERT INTO Daerah VALUES ('A', 'Satu'), ('B', 'Dua'), ('C', 'Tiga')");
    const ReadTransaction snapshot(*database);
    // The bound "b" excludes the row 'B', so Daerah is compared without regard to case, leaving
    // Satu and Tiga.
    QueryStream rows(*database, "SELECT Kepanjangan FROM Daerah WHERE Daerah <> ? ORDER BY rowid", {std::string("b")});
    EXPECT_FALSE(rows.eof());
    // recordCount counts the rows read so far: the first row is read when the stream is built, so
    // the count is 1 before any move, 2 once Tiga is reached, and still 2 at the end.
    EXPECT_EQ(rows.recordCount(), 1);
    rows.moveFirst();
    EXPECT_EQ(rows.text("Kepanjangan"), "Satu");
    // Daerah is in the table but not in the select list, so it is no field of this stream.
    EXPECT_THROW(rows.value("Daerah"), DbError);
    try {
        rows.number("Kepanjangan");
        FAIL() << "\"Satu\" read as a number";
    } catch (const DbError& e) {
        // The message names the table and the column of the failing read.
        EXPECT_NE(std::string(e.what()).find("tabel Daerah, kolom Kepanjangan"), std::string::npos) << e.what();
    }
    rows.moveNext();
    EXPECT_EQ(rows.text("Kepanjangan"), "Tiga");
    // Here, on the second row, both moves back throw.
    EXPECT_THROW(rows.moveFirst(), DbError) << "it only goes forward";
    EXPECT_THROW(rows.movePrevious(), DbError);
    rows.moveNext();
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.recordCount(), 2);
    // Past the last row there is nothing to read and no further move.
    EXPECT_THROW(rows.text("Kepanjangan"), DbError);
    EXPECT_THROW(rows.moveNext(), DbError);

    QueryStream none(*database, "SELECT * FROM Daerah WHERE 0");
    // A query with no rows leaves the stream both before the start and past the end, having read
    // none.
    EXPECT_TRUE(none.bof() && none.eof());
    EXPECT_EQ(none.recordCount(), 0);
}

TEST(QueryStream, SameQueryTwiceAtOnceAndAgainWithOtherValues)
{
    auto database = Database::createInMemory();
    database->exec("INSERT INTO Daerah VALUES ('A', 'Satu'), ('B', 'Dua'), ('C', 'Tiga')");
    const std::string sql = "SELECT Kepanjangan FROM Daerah WHERE Daerah <> ? ORDER BY rowid";
    const ReadTransaction snapshot(*database);
    {
        // Two streams of the same query are open together, each with its own bound value, and each
        // walks its own rows: without A they are Dua and Tiga, without C Satu and Dua.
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
    // A QueryRecordset of the same query with A bound counts its two rows, Dua and Tiga.
    QueryRecordset whole(*database, sql, {std::string("A")});
    EXPECT_EQ(whole.recordCount(), 2);
}
