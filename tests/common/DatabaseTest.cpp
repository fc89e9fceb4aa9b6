/*
 * Exercises the db layer against in-memory and file databases: record order and navigation,
 * FindFirst searches, editing, transactions, bound queries, read snapshots, and the messages
 * raised when a stored value cannot be read. The Members fixture fills Anggota with seven
 * callsigns holding characters that carry meaning in SQL literals and LIKE patterns. The search
 * cases can then show that each such character matches only itself. The refusal helper turns a
 * thrown DbError into its message, so the table-driven cases can check each part the message must
 * name.
 */
#include "DateTime.h"
#include "TempDir.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

using namespace db;
namespace fs = std::filesystem;

namespace {

// The message of the DbError that read raises; empty when it raises none.
std::string refusal(const std::function<void()>& read)
{
    // Only DbError is caught; any other exception escapes and fails the test. A case that expects
    // a refusal but gets none receives an empty string, on which every find check fails.
    try {
        read();
    } catch (const DbError& e) {
        return e.what();
    }
    return {};
}

void addMember(TableRecordset& rs, const std::string& callsign, const std::string& nama = "x")
{
    // Only Callsign, Nama and Total are set, so any other field, such as Kelamin, is left NULL.
    rs.addNew();
    rs.set("Callsign", callsign);
    rs.set("Nama", nama);
    rs.set("Total", std::int64_t{0});
    rs.update();
}

struct Members : ::testing::Test {
    // anggota is declared after database, so it is built after the database and destroyed before
    // it. Each test gets a fresh in-memory database.
    std::unique_ptr<Database> database = Database::createInMemory();
    TableRecordset anggota{*database, "Anggota"};

    void SetUp() override
    {
        // A quote, a percent sign, an underscore and a backslash each appear once. YC1ABC and
        // YH6ZABC both end in ABC, which lets the suffix searches show which record comes first.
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

    // After the last record is deleted, adding a member must leave the recordset on a valid record
    // and put the new one after all others. The walk that follows must list the six remaining
    // members in the order they were added.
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
    // Before any move, the count need only be positive. After visiting the end and coming back, it
    // must be exactly seven.
    EXPECT_GT(anggota.recordCount(), 0);
    anggota.moveLast();
    anggota.moveFirst();
    EXPECT_EQ(anggota.recordCount(), 7);
    // A new database's Proses table is empty: its count is 0, and bof and eof are both true at
    // once.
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
    // Every case starts from YB0AAA. equals and endsWith both ignore case, a quote in the value
    // neither breaks nor widens the search, and %, _ and backslash count as plain characters. For
    // example, read as a wildcard, "%" alone would match every callsign, but no callsign ends in a
    // percent sign, so nothing may be found. A trailing blank in the suffix must also be present
    // in the value.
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
        // noMatch must agree with the result of the last search. On a miss the recordset stays on
        // YB0AAA, where moveFirst put it.
        EXPECT_EQ(anggota.noMatch(), c.expected == nullptr) << c.name;
        if (c.expected)
            EXPECT_EQ(anggota.text("Callsign"), c.expected) << c.name;
        else
            EXPECT_EQ(anggota.text("Callsign"), "YB0AAA") << c.name << ": a failed search keeps the current record";
    }
}

TEST_F(Members, FindFirstTakesTheFirstInOrderOfAddition)
{
    // The search runs from the first record whatever the current one is. Starting from the last
    // record, ABC still finds YC1ABC, which was added before YH6ZABC; the longer suffix ZABC then
    // singles out YH6ZABC.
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
    // Read as an escaped Z, the suffix 5\Z would match YG5Z. Taken literally, no callsign ends in
    // those three characters, so nothing is found.
    EXPECT_FALSE(anggota.findFirst(Criterion::endsWith("Callsign", "5\\Z")));
}

TEST_F(Members, EditChangesTheCurrentRecordAndMissingDiffersFromEmpty)
{
    ASSERT_TRUE(anggota.findFirst(Criterion::equals("Callsign", std::string("YB0AAA"))));
    // addMember never sets Kelamin, so it starts NULL. Storing an empty string makes it non-NULL
    // while its text stays empty.
    EXPECT_TRUE(anggota.isNull("Kelamin"));
    anggota.edit();
    anggota.set("Kelamin", std::string());
    anggota.set("Total", std::int64_t{5});
    anggota.update();
    EXPECT_FALSE(anggota.isNull("Kelamin"));
    EXPECT_EQ(anggota.number("Total"), 5);

    // A second recordset opened after update reads the new Total and the empty Kelamin, so update
    // wrote both to the table.
    TableRecordset other(*database, "Anggota");
    EXPECT_EQ(other.number("Total"), 5);
    EXPECT_EQ(other.text("Kelamin"), "");
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    auto database = Database::createInMemory();
    TableRecordset proses(*database, "Proses");
    {
        // This transaction leaves its scope without commit, so its insert is rolled back and the
        // count stays 0. The next one commits before its scope ends and keeps its record.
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
    // The bound value yb1'b matches the stored YB1'B despite the case and the quote. The alias
    // contains a dot, and text finds the column under a name that differs from the alias only in
    // case.
    QueryRecordset q(*database, "SELECT Nama AS \"Anggota.Nama\" FROM Anggota WHERE Callsign = ?", {std::string("yb1'b")});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text("anggota.nama"), "Dua");
    // With a single row, moveNext reaches eof, and movePrevious from there returns to that row.
    q.moveNext();
    EXPECT_TRUE(q.eof());
    q.movePrevious();
    EXPECT_EQ(q.text("Anggota.Nama"), "Dua");
}

TEST(Database, ReadTransactionSeesOneSnapshot)
{
    TempDir dir;
    auto file = dir.path() / "RollCall.MDB";
    { Database::create(file); }
    auto reader = Database::open(file, Database::Access::ReadOnly);
    auto writer = Database::open(file);
    TableRecordset members(*reader, "Anggota");
    {
        // While the snapshot is held, the reader sees Anggota as it was before the writer's
        // commit, still empty. Once the snapshot ends, the count includes the new member.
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
    // Each insert stores a value its reader must refuse: 31 February does not exist, the offset
    // lacks its leading zero, PTT and Total are not whole numbers, Awal is not a date, and Log's
    // Waktu holds only a time.
    d->exec("INSERT INTO Proses (Callsign, Waktu, RST) VALUES ('YB0AAA', '2026-02-31 19:01:00', '59')");
    d->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu) VALUES ('x', '7:00:00')");
    d->exec("INSERT INTO Kegiatan (Awal, Total) VALUES ('abc', '12a')");
    d->exec("INSERT INTO Log (Kegiatan, Waktu, Nilai) VALUES (1, '07:00:00', 2.5)");
    TableRecordset proses(*d, "Proses"), konfigurasi(*d, "Konfigurasi"), kegiatan(*d, "Kegiatan");
    // The query reads Nilai under the alias Log.Nilai, yet the expected message names column Nilai
    // of table Log. So the message reports where a value is stored, not the name it was read by.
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
    // Every message must name the in-memory database, the table and column, the value found, and
    // the form that was expected.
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
    // Anggota's rows get rowids 4 and 9. A message naming rowid 9 therefore shows that a record is
    // identified by its rowid, not by its position.
    d->exec("INSERT INTO Anggota (rowid, Callsign, Total, Nilai) VALUES (4, 'YB0AAA', 1, 1), (9, 'YC0BBB', NULL, NULL)");
    TableRecordset proses(*d, "Proses"), konfigurasi(*d, "Konfigurasi"), anggota(*d, "Anggota");
    // The snapshot is held for the rest of the test while the QueryStream reads Proses. The
    // stream's message names its row by place in the result, baris ke-2, rather than by a rowid.
    const ReadTransaction snapshot(*d);
    QueryStream log(*d, "SELECT Callsign, Waktu FROM Proses ORDER BY rowid");
    // Each reader moves to its second record, the one holding the NULLs.
    proses.moveNext();
    konfigurasi.moveNext();
    anggota.moveNext();
    log.moveNext();

    // On this record RST is NULL, and text reads it as an empty string instead of refusing it.
    EXPECT_EQ(proses.text("RST"), "") << "an empty RST is valid";

    struct Case {
        std::function<void()> read;
        const char *origin, *record, *value, *form;
    };
    // The last two cases each call moveNext first, so they depend on running in order: the first
    // reaches rowid 3 and the second rowid 4. An empty or blank callsign is refused just as a NULL
    // one is, and the message shows the value in quotes.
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
    // Total is stored at the largest int64, and Nilai at one above the smallest.
    d->exec("INSERT INTO Anggota (Callsign, Total, Nilai) VALUES ('YB0AAA', 9223372036854775807, -9223372036854775807)");
    TableRecordset anggota(*d, "Anggota");
    // Sums landing exactly on the edges are accepted: the maximum minus 7, and -(2^63 - 1) - 1,
    // which is -2^63.
    EXPECT_EQ(anggota.numberPlus("Total", -7), 9223372036854775800);
    EXPECT_EQ(anggota.numberPlus("Nilai", -1), std::numeric_limits<std::int64_t>::min());
    const struct {
        const char* field;
        std::int64_t addend;
        const char* value;
    } cases[] = {{"Total", 1, "\"9223372036854775807\"; ditambah 1"}, {"Nilai", -2, "\"-9223372036854775807\"; ditambah -2"}};
    for (const auto& c : cases) {
        // The field is looked up once with field(), so the overload that takes a field found in
        // advance gets the same overflow check.
        const std::string msg = refusal([&] { anggota.numberPlus(anggota.field(c.field), c.addend); });
        for (const std::string& part : {std::string("tabel Anggota, kolom ") + c.field, std::string("record dengan rowid 1"),
                                       std::string(c.value)})
            EXPECT_NE(msg.find(part), std::string::npos) << msg;
    }
}
