/*
 * Tests Closing over a small roster. confirmOperator checks a typed callsign against Anggota.
 * close turns the Proses contacts into a new Kegiatan row with Log rows, credits each member's
 * Total and Nilai, empties Proses, reports progress per contact and calls the end callback, while
 * leave ends without archiving. The ClosingTest fixture starts from one earlier archived roll call
 * and records progress calls. The failure tests require a CloseError naming the offending table,
 * column and record, with the file left untouched for the next closing.
 */
#include "Closing.h"
#include "RollCallFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// message is the expected refusal text, or nullptr when the callsign is accepted; callsign and
// result are then the expected outputs.
struct OperatorCase {
    const char* name;
    std::string typed;
    const char* message; // nullptr: accepted
    std::string callsign, result;
};

// The case name is already in the test name; the parameter shows what was typed, not a
// dump of the case's bytes.
void PrintTo(const OperatorCase& c, std::ostream* os)
{
    *os << '"' << c.typed.substr(0, 20) << (c.typed.size() > 20 ? "...\"" : "\"");
}

class OperatorTest : public ::testing::TestWithParam<OperatorCase> {};

// Members are initialised in declaration order, so data exists before closing takes it.
struct ClosingTest : ::testing::Test {
    RollCallData data = rosterData();
    // Counts calls of the end callback; it stays 0 whenever a closing fails.
    int ended = 0;
    Closing closing{data, [this] { ++ended; }};
    // The contacts archived, as (i, n) in the order told.
    std::vector<std::pair<int, int>> done;

    void SetUp() override
    {
        // An earlier roll call, so the new one is number 2 and old Log records stay apart.
        data.database->exec(R"sql(
INSERT INTO Kegiatan (Awal, Akhir, OperatorRollCall, OperatorKomputer, Total)
  VALUES ('2001-10-29 19:30:00', '2001-10-29 20:00:00', 'YB0AAA', 'YB0AAA', 1);
INSERT INTO Log VALUES (1, 'YB0AAA', '59', '2001-10-29 19:30:00', 1, 1);
)sql");
    }

    // The returned callback appends each (i, n) pair to done, in the order the closing reports
    // them.
    Closing::Progress recorder()
    {
        return [this](int i, int n) { done.emplace_back(i, n); };
    }

    // The callsign is bound as a parameter, so quotes or % in it need no escaping.
    db::QueryRecordset member(const std::string& callsign)
    {
        return db::QueryRecordset(*data.database, "SELECT Total, Nilai FROM Anggota WHERE Callsign = ?", {callsign});
    }
};

} // namespace

TEST_P(OperatorTest, ConfirmsAgainstAnggota)
{
    RollCallData data = rosterData();
    // A placeholder member, with its name in angle brackets and zero scores, must be accepted like
    // any other.
    data.database->exec("INSERT INTO Anggota VALUES ('YZ9NEW', '<YZ9NEW>', '', '-', '-', '', 0, 0)");
    Closing closing(data, [] {});
    const OperatorCase& c = GetParam();
    const OperatorCheck r = closing.confirmOperator(c.typed);
    EXPECT_EQ(r.accepted, c.message == nullptr);
    EXPECT_EQ(r.message, c.message ? c.message : "");
    EXPECT_EQ(r.callsign, c.callsign);
    EXPECT_EQ(r.result, c.result);
}

// Lookup is exact apart from upper-casing: blanks are not trimmed, a suffix does not match, and an
// embedded quote is part of the callsign. The result is the callsign plus ", " plus Nama exactly
// as stored, trailing blank included.
INSTANTIATE_TEST_SUITE_P(
    Closing, OperatorTest,
    ::testing::Values(
        OperatorCase{"EmptyBox", "", kOperatorEmpty, "", ""},
        OperatorCase{"Unknown", "YZ9ZZZ", kOperatorUnknown, "", ""},
        OperatorCase{"BlanksOnlyLookedUpAsTyped", "   ", kOperatorUnknown, "", ""},
        OperatorCase{"BlankBeforeIsNotTrimmed", " YB0AAA", kOperatorUnknown, "", ""},
        OperatorCase{"SuffixIsNotEnough", "0AAA", kOperatorUnknown, "", ""},
        OperatorCase{"QuoteOnlyFails", "YB0AA'", kOperatorUnknown, "", ""},
        OperatorCase{"SmallLettersAcceptedUpperCased", "yb0aaa", nullptr, "YB0AAA", "YB0AAA, Andi"},
        OperatorCase{"NamaAsStoredNotTrimmed", "YC0AAA", nullptr, "YC0AAA", "YC0AAA, Rina "},
        OperatorCase{"QuoteInCallsign", "yd2'q", nullptr, "YD2'Q", "YD2'Q, Kutip"},
        OperatorCase{"PlaceholderMember", "yz9new", nullptr, "YZ9NEW", "YZ9NEW, <YZ9NEW>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OperatorCheck, RefusalsSayTheSystemsTexts)
{
    EXPECT_STREQ(kOperatorEmpty, "Pada kotak data operator, ketikkan callsign yang dikenal oleh sistem!");
    EXPECT_STREQ(kOperatorUnknown, "Callsign yang Anda ketik tidak terdaftar. Yakinkan pengetikan Anda sudah benar...");
}

TEST_F(ClosingTest, ScoresArchivesAndEnds)
{
    // Saved in this order; the clock went back once, and the order of saving still rules.
    addContact(data, "YC0AAA", "2001-11-05 19:31:00", "59+");
    // This contact is earlier than the one saved before it, yet Awal below takes the first saved
    // contact's time, 19:31:00.
    addContact(data, "YB0AAA", "2001-11-05 19:30:40", "57");
    addContact(data, "YZ9NEW", "2001-11-05 19:33:10", "");
    addContact(data, "YE3%X", "2001-11-05 19:35:05", "5");
    data.database->exec("INSERT INTO Anggota VALUES ('YZ9NEW', '<YZ9NEW>', '', '-', '-', '', 0, 0)");

    // The roll-call operator is upper-cased; the computer operator keeps its leading blank and is
    // only upper-cased.
    closing.close("yb0aaa", " yc0aaa", recorder());

    EXPECT_EQ(ended, 1);
    db::QueryRecordset k(*data.database, "SELECT * FROM Kegiatan ORDER BY KodeKegiatan DESC LIMIT 1");
    EXPECT_EQ(k.number("KodeKegiatan"), 2);
    EXPECT_EQ(k.text("Awal"), "2001-11-05 19:31:00");
    EXPECT_EQ(k.text("Akhir"), "2001-11-05 19:35:05");
    EXPECT_EQ(k.text("OperatorRollCall"), "YB0AAA");
    EXPECT_EQ(k.text("OperatorKomputer"), " YC0AAA") << "blanks kept";
    EXPECT_EQ(k.number("Total"), 4);

    db::QueryRecordset log(*data.database, "SELECT * FROM Log WHERE Kegiatan = 2 ORDER BY rowid");
    ASSERT_EQ(log.recordCount(), 4);
    const char* calls[] = {"YC0AAA", "YB0AAA", "YZ9NEW", "YE3%X"};
    const char* rsts[] = {"59+", "57", "", "5"};
    const char* times[] = {"2001-11-05 19:31:00", "2001-11-05 19:30:40", "2001-11-05 19:33:10", "2001-11-05 19:35:05"};
    for (int i = 0; i < 4; ++i, log.moveNext()) {
        EXPECT_EQ(log.text("Callsign"), calls[i]);
        EXPECT_EQ(log.value("RST"), db::Value(std::string(rsts[i])));
        EXPECT_EQ(log.text("Waktu"), times[i]);
        EXPECT_EQ(log.number("Urutan"), i + 1);
        // Urutan follows the saving order, 1 to 4, and Nilai runs the other way, n + 1 − Urutan:
        // 4, 3, 2, 1.
        EXPECT_EQ(log.number("Nilai"), 4 - i);
    }
    // The earlier roll call's Log row stays apart under Kegiatan 1.
    EXPECT_EQ(countOf(*data.database, "Log WHERE Kegiatan = 1"), 1);

    const struct {
        const char* callsign;
        std::int64_t total, nilai;
    } credited[] = {{"YB0AAA", 42, 303}, {"YC0AAA", 3, 11}, {"YZ9NEW", 1, 2}, {"YE3%X", 1, 1}};
    for (const auto& m : credited) {
        auto r = member(m.callsign);
        EXPECT_EQ(r.number("Total"), m.total) << m.callsign;
        EXPECT_EQ(r.number("Nilai"), m.nilai) << m.callsign;
    }
    // YE3%X must not credit YE3AX, as a LIKE pattern with % would.
    EXPECT_EQ(member("YE3AX").number("Total"), 0);

    EXPECT_EQ(countOf(*data.database, "Proses"), 0);
    // Progress is told once per contact, with i counting 1 to n.
    EXPECT_EQ(done, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

// Awal and Akhir are both the single contact's time, and it gets Urutan 1 and Nilai 1.
TEST_F(ClosingTest, OneContactSpansItsOwnTimeScoresOneAndIsAllOfTheProgress)
{
    addContact(data, "YB0AAA", "2001-11-05 19:30:40", "59");
    closing.close("YB0AAA", "YB0AAA", recorder());
    db::QueryRecordset k(*data.database, "SELECT * FROM Kegiatan WHERE KodeKegiatan = 2");
    EXPECT_EQ(k.text("Awal"), "2001-11-05 19:30:40");
    EXPECT_EQ(k.text("Akhir"), "2001-11-05 19:30:40");
    EXPECT_EQ(k.number("Total"), 1);
    db::QueryRecordset log(*data.database, "SELECT Urutan, Nilai FROM Log WHERE Kegiatan = 2");
    EXPECT_EQ(log.number("Urutan"), 1);
    EXPECT_EQ(log.number("Nilai"), 1);
    EXPECT_EQ(done, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(ClosingTest, LeavingEndsTheProgramWithTheContactsKept)
{
    addContact(data, "YB0AAA", "2001-11-05 19:30:40", "59");
    closing.leave();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(countOf(*data.database, "Proses"), 1);
    // leave writes nothing: Proses keeps its contact and Kegiatan holds only the earlier roll
    // call.
    EXPECT_EQ(countOf(*data.database, "Kegiatan"), 1) << "only the earlier roll call";
}

TEST_F(ClosingTest, FailedWriteLeavesEverythingForTheNextClosing)
{
    for (const char* c : {"YB0AAA", "YC0AAA", "YD2'Q", "YE3%X"})
        addContact(data, c, "2001-11-05 19:30:00", "59");
    // The trigger refuses the third Log insert, so the failure strikes after two rows were written
    // in the same closing.
    data.database->exec("CREATE TRIGGER full BEFORE INSERT ON Log WHEN NEW.Urutan = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    try {
        closing.close("YB0AAA", "YC0AAA", recorder());
        FAIL() << "no CloseError";
    } catch (const CloseError& e) {
        const std::string what = e.what();
        // The error names the table and carries the database's own text.
        EXPECT_NE(what.find("Log"), std::string::npos) << what;
        EXPECT_NE(what.find("disk is full"), std::string::npos) << what;
    }
    // The whole closing is rolled back: no end, only the earlier Kegiatan and Log rows, and YB0AAA
    // still at 41 and 300.
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(countOf(*data.database, "Kegiatan"), 1);
    EXPECT_EQ(countOf(*data.database, "Log"), 1);
    EXPECT_EQ(countOf(*data.database, "Proses"), 4);
    EXPECT_EQ(member("YB0AAA").number("Total"), 41);
    EXPECT_EQ(member("YB0AAA").number("Nilai"), 300);

    // The next closing archives every contact once.
    data.database->exec("DROP TRIGGER full");
    // YB0AAA is saved first of four this time, so it gets Total 41 + 1 = 42 and Nilai 300 + 4 =
    // 304, and the four contacts are archived once each.
    closing.close("YB0AAA", "YC0AAA");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(countOf(*data.database, "Kegiatan"), 2);
    EXPECT_EQ(countOf(*data.database, "Log WHERE Kegiatan <> 1"), 4);
    EXPECT_EQ(countOf(*data.database, "Log WHERE Callsign = 'YB0AAA'"), 2);
    EXPECT_EQ(member("YB0AAA").number("Total"), 42);
    EXPECT_EQ(member("YB0AAA").number("Nilai"), 304);
}

TEST_F(ClosingTest, MemberRemovedFromOutsideIsCreditedAsPlaceholder)
{
    addContact(data, "YB0AAA", "2001-11-05 19:30:00", "59");
    addContact(data, "YQ1GONE", "2001-11-05 19:31:00", "59");
    // Leaves the recordset on a member other than the one looked up, so a failed look-up cannot
    // credit it.
    data.Anggota->moveLast(); // a look-up that fails must not credit the member the set stands on
    closing.close("YB0AAA", "YB0AAA");
    EXPECT_EQ(member("YG5TNL").number("Total"), 0);
    auto gone = member("YQ1GONE");
    ASSERT_EQ(gone.recordCount(), 1);
    // YQ1GONE, absent from Anggota, gets a row; as the second of two contacts it is credited Total
    // 1 and Nilai 1.
    EXPECT_EQ(gone.number("Total"), 1);
    EXPECT_EQ(gone.number("Nilai"), 1);
}

// A callsign changed by hand in Proses while the console runs would be archived and added to
// the roster as a placeholder that the next start refuses: the closing refuses it, naming its
// record, and writes nothing.
TEST_F(ClosingTest, AContactWhoseCallsignIsNotUtf8IsNotArchived)
{
    addContact(data, "YB0AAA", "2001-11-05 19:30:00", "59");
    // \xFF is not valid UTF-8, so this callsign must stop the closing.
    addContact(data, "YZ9\xFF", "2001-11-05 19:31:00", "59");
    try {
        closing.close("YB0AAA", "YB0AAA");
        FAIL() << "no CloseError";
    } catch (const CloseError& e) {
        const std::string what = e.what();
        // The message shows the bad byte escaped as \xFF and names the record by its position in
        // Proses.
        for (const char* part : {"tabel Proses", "kolom Callsign", "record ke-2", "YZ9\\xFF", "UTF-8"})
            EXPECT_NE(what.find(part), std::string::npos) << what;
    }
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(countOf(*data.database, "Proses"), 2);
    EXPECT_EQ(countOf(*data.database, "Log"), 1);
    EXPECT_EQ(countOf(*data.database, "Anggota"), 8) << "no placeholder";
}

// Dates are archived as their stored text, even years far before 1899.
TEST_F(ClosingTest, DatesBeforeEighteenNinetyNineAreArchivedAsStored)
{
    addContact(data, "YB0AAA", "1026-12-14 19:01:00", "59");
    addContact(data, "YC0AAA", "1800-01-01 10:00:00", "57");
    closing.close("YB0AAA", "YC0AAA");
    db::QueryRecordset k(*data.database, "SELECT Awal, Akhir FROM Kegiatan WHERE KodeKegiatan = 2");
    EXPECT_EQ(k.text("Awal"), "1026-12-14 19:01:00");
    EXPECT_EQ(k.text("Akhir"), "1800-01-01 10:00:00");
    db::QueryRecordset log(*data.database, "SELECT Waktu FROM Log WHERE Kegiatan = 2 ORDER BY Urutan");
    EXPECT_EQ(log.text("Waktu"), "1026-12-14 19:01:00");
    log.moveNext();
    EXPECT_EQ(log.text("Waktu"), "1800-01-01 10:00:00");
}

// Each case spoils one value. Take Nilai: YC0AAA is the second of three contacts, so it needs
// Nilai + 2, and 9223372036854775806 + 2 would pass the 64-bit maximum. The closing must refuse
// and name the value and the addition.
TEST_F(ClosingTest, AValueItCannotUseStopsTheWholeClosingNamingIt)
{
    struct Case {
        const char* change;
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {"UPDATE Proses SET Waktu = NULL WHERE rowid = 2", {"tabel Proses, kolom Waktu", "record dengan rowid 2", "NULL"}},
        {"UPDATE Proses SET Callsign = NULL WHERE rowid = 3", {"tabel Proses, kolom Callsign", "record dengan rowid 3", "NULL"}},
        {"UPDATE Proses SET Callsign = '' WHERE rowid = 3", {"tabel Proses, kolom Callsign", "record dengan rowid 3", "\"\""}},
        {"UPDATE Anggota SET Total = NULL WHERE Callsign = 'YC0AAA'",
         {"Anggota YC0AAA", "tabel Anggota, kolom Total", "NULL"}},
        {"UPDATE Anggota SET Total = 9223372036854775807 WHERE Callsign = 'YC0AAA'",
         {"Anggota YC0AAA", "tabel Anggota, kolom Total", "\"9223372036854775807\"; ditambah 1"}},
        {"UPDATE Anggota SET Nilai = 9223372036854775806 WHERE Callsign = 'YC0AAA'",
         {"Anggota YC0AAA", "tabel Anggota, kolom Nilai", "\"9223372036854775806\"; ditambah 2"}},
    };
    for (const auto& c : cases) {
        // Fresh data without the fixture's earlier roll call, so Kegiatan and Log must stay at 0.
        RollCallData d = rosterData();
        addContact(d, "YB0AAA", "2001-11-05 19:30:00", "59");
        addContact(d, "YC0AAA", "2001-11-05 19:31:00", "59");
        addContact(d, "YE3AX", "2001-11-05 19:32:00", "59");
        d.database->exec(c.change);
        int endedHere = 0;
        Closing cl{d, [&] { ++endedHere; }};
        std::string msg;
        try {
            cl.close("YB0AAA", "YB0AAA");
        } catch (const CloseError& e) {
            msg = e.what();
        }
        // The trace is added after the throw but still labels every expectation that follows.
        SCOPED_TRACE(c.change);
        for (const char* part : c.named)
            EXPECT_NE(msg.find(part), std::string::npos) << msg;
        EXPECT_EQ(endedHere, 0);
        EXPECT_EQ(countOf(*d.database, "Kegiatan"), 0);
        EXPECT_EQ(countOf(*d.database, "Log"), 0);
        EXPECT_EQ(countOf(*d.database, "Proses"), 3);
        EXPECT_EQ(countOf(*d.database, "Anggota WHERE Callsign = ''"), 0);
        // YB0AAA, whose contact comes first, keeps 41 and 300, so no member was credited before
        // the refusal.
        EXPECT_EQ(countOf(*d.database, "Anggota WHERE Callsign = 'YB0AAA' AND Total = 41 AND Nilai = 300"), 1);
    }
}
