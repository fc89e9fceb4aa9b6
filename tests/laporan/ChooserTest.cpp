/*
 * Tests the report chooser and its two helpers. rollCallChoices turns the Kegiatan table into
 * dialog items, and leadingNumber reads a roll-call code back from a chosen item. Chooser::choose
 * takes a list index, asks a question through ReportDialogs where needed and shows the matching
 * report. The fixture answers from a scripted queue and logs each event. Each report shown is
 * compared byte for byte with what Reports writes for the same data into its own file.
 */
#include "Chooser.h"
#include "Fixture.h"
#include "ReportDialogs.h"
#include "Reports.h"
#include "TempDir.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// Items keep table order and show code, start time without seconds and operator as stored,
// including lower case and empty. The last item, index 2 of three, comes pre-chosen.
TEST(RollCallChoices, OneItemPerRollCallInOrderWithTheLastChosen)
{
    auto db = db::Database::createInMemory();
    db->exec("INSERT INTO Kegiatan (KodeKegiatan, Awal, Akhir, OperatorRollCall, OperatorKomputer, Total) VALUES"
             " (3, '2001-11-05 19:04:09', '2001-11-05 20:00:00', 'YB0AAA', 'YC0BBB', 4),"
             " (7, '2002-01-09 08:30:59', '2002-01-09 09:00:00', 'yd1ccc', 'YC0BBB', 2),"
             " (12, '2010-12-31 23:59:00', '2011-01-01 00:10:00', '', 'YC0BBB', 1)");
    db::TableRecordset kegiatan(*db, "Kegiatan");

    const RollCallChoices c = rollCallChoices(kegiatan);

    const std::vector<std::string> expected = {
        "3 (Tgl: 05/11/01 19:04, Op: YB0AAA)",
        "7 (Tgl: 09/01/02 08:30, Op: yd1ccc)",
        "12 (Tgl: 31/12/10 23:59, Op: )",
    };
    EXPECT_EQ(c.items, expected);
    EXPECT_EQ(c.selected, 2);
}

TEST(RollCallChoices, NoRollCallGivesAnEmptyListWithNothingChosen)
{
    auto db = db::Database::createInMemory();
    db::TableRecordset kegiatan(*db, "Kegiatan");

    const RollCallChoices c = rollCallChoices(kegiatan);

    EXPECT_TRUE(c.items.empty());
    EXPECT_EQ(c.selected, -1);
}

// leadingNumber returns 0 for an empty item, one not starting with a digit, and a number one past
// the int32 maximum.
TEST(LeadingNumber, ReadsTheNumberAnItemBeginsWith)
{
    struct Case {
        const char* item;
        std::int32_t expected;
    } cases[] = {
        {"12 (Tgl: 31/12/10 23:59, Op: YB0AAA)", 12},
        {"7 (Tgl: 09/01/02 08:30, Op: 3)", 7},
        {"2147483647 (Tgl: 01/01/01 00:00, Op: X)", 2147483647},
        {"", 0},
        {"(Tgl: 01/01/01 00:00)", 0},
        {"2147483648 (Tgl: 01/01/01 00:00, Op: X)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(c.item), c.expected) << c.item;
}

// Answers the chooser's questions from a script, in order, and notes what it was asked and
// shown: "ask roll call: <question>", "ask callsign: <question>", "message: <text>", "report".
struct ScriptedDialogs : ReportDialogs {
    std::deque<std::string> answers;
    std::vector<std::string> events;
    std::vector<RollCallChoices> offered;
    std::vector<std::string> reports;

    void showMessage(const std::string& message) override { events.push_back("message: " + message); }
    void showReport(const std::string& fileBytes) override
    {
        events.push_back("report");
        reports.push_back(fileBytes);
    }
    std::string askRollCall(std::string_view question, const RollCallChoices& choices) override
    {
        events.push_back("ask roll call: " + std::string(question));
        offered.push_back(choices);
        return next();
    }
    std::string askCallsign(std::string_view question) override
    {
        events.push_back("ask callsign: " + std::string(question));
        return next();
    }

private:
    std::string next()
    {
        // Running out of answers marks the test failed but returns an empty answer, so choose
        // still runs to its end instead of the test stopping here.
        if (answers.empty()) {
            ADD_FAILURE() << "a question the script has no answer for";
            return {};
        }
        std::string a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
};

// Collects reports only and drops messages; used to build the expected report for comparison.
struct RecordingOutput : ReportOutput {
    std::vector<std::string> reports;
    void showMessage(const std::string&) override {}
    void showReport(const std::string& fileBytes) override { reports.push_back(fileBytes); }
};

const std::string kAskRollCall = "ask roll call: Pilihlah nomor kegiatan Roll Call yang ingin Anda tampilkan:";
const std::string kAskCallsign = "ask callsign: Ketikkan Callsign yang ingin Anda tampilkan Log Sheet-nya:";
const std::string kNoData =
    "message: Data yang Anda inginkan belum tersedia karena belum ada pemrosesan data sama sekali.";
const std::string kNoLogSheet = "message: Data Log Sheet yang Anda tampilkan tidak tersedia, karena callsign "
                                "tersebut tidak mengikuti kegiatan Roll Call.";

struct ChooserTest : ::testing::Test {
    RollCallData data;
    FixedClock clock{fixtureNow()};
    TempDir dir;
    ScriptedDialogs dialogs;
    // The chooser writes TEMP.PRN while reference writes REF.PRN, so building the expected report
    // never overwrites the one under test.
    Chooser chooser{data, clock, dialogs, dir.path() / "TEMP.PRN"};

    // The report a builder writes for the same data, to a file of its own.
    std::string reference(const std::function<void(Reports&)>& build)
    {
        RecordingOutput out;
        Reports r(data, clock, out, dir.path() / "REF.PRN");
        build(r);
        // Empty when the builder showed no report, e.g. for data it has no rows for.
        return out.reports.empty() ? std::string() : out.reports.front();
    }
};

} // namespace

// One table of cases covers each index 0 to 3, an item with no leading number, a callsign without
// contacts and the indexes -1 and 4 on either side of the list. Those last two must neither ask
// nor show anything.
TEST_F(ChooserTest, EachListItemAsksWhatItsReportNeedsAndRunsItWithTheAnswer)
{
    buildFixture(data);
    const struct {
        const char* name;
        int index;
        std::deque<std::string> answers;
        std::vector<std::string> events;
        std::function<void(Reports&)> report; // the report shown, if any
    } cases[] = {
        {"all roll calls", 0, {}, {"report"}, [](Reports& r) { r.LapKegiatanKeseluruhan(); }},
        {"the roll call the chosen item names", 1, {"3 (Tgl: 19/11/01 19:00, Op: YC0BBB)"},
         {kAskRollCall, "report"}, [](Reports& r) { r.LapKegiatanSpesifik(3); }},
        {"an item that names no roll call", 1, {"(Tgl: 19/11/01 19:00)"}, {kAskRollCall, kNoData}, nullptr},
        {"the ranking", 2, {}, {"report"}, [](Reports& r) { r.LapSeluruhCallsign(); }},
        {"the log sheet of the callsign as typed", 3, {"yd1ccc"}, {kAskCallsign, "report"},
         [](Reports& r) { r.LapLogSheet("yd1ccc"); }},
        {"a callsign without contacts", 3, {"YH0ABCDE"}, {kAskCallsign, kNoLogSheet}, nullptr},
        {"before the list", -1, {}, {}, nullptr},
        {"past the list", 4, {}, {}, nullptr},
    };
    for (const auto& c : cases) {
        dialogs.events.clear();
        dialogs.reports.clear();
        dialogs.answers = c.answers;
        chooser.choose(c.index);
        EXPECT_EQ(dialogs.events, c.events) << c.name;
        // Checks every scripted answer was asked for, so a case that skips its question fails here
        // as well.
        EXPECT_TRUE(dialogs.answers.empty()) << c.name;
        if (c.report) {
            ASSERT_EQ(dialogs.reports.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.reports.front(), reference(c.report)) << c.name;
        }
    }
}

// The fixture has six roll calls, so the item at index 5, the last, is offered as chosen. Picking
// item 6 shows roll call 6's report.
TEST_F(ChooserTest, TheRollCallQuestionOffersEveryRollCallWithTheLastChosen)
{
    buildFixture(data);
    dialogs.answers = {"6 (Tgl: 29/10/01 19:30, Op: YB0AAA)"};
    chooser.choose(1);

    ASSERT_EQ(dialogs.offered.size(), 1u);
    const RollCallChoices& offered = dialogs.offered.front();
    ASSERT_EQ(offered.items.size(), 6u);
    EXPECT_EQ(offered.items.front(), "1 (Tgl: 05/11/01 19:30, Op: YB0AAA)");
    EXPECT_EQ(offered.items.back(), "6 (Tgl: 29/10/01 19:30, Op: YB0AAA)");
    EXPECT_EQ(offered.selected, 5);
    ASSERT_EQ(dialogs.reports.size(), 1u);
    EXPECT_EQ(dialogs.reports.front(), reference([](Reports& r) { r.LapKegiatanSpesifik(6); }));
}

// With no data the chooser still asks, with an empty list and nothing chosen, but shows the
// message before and after the question and writes no report file.
TEST_F(ChooserTest, WithoutRollCallsTheQuestionComesEmptyBetweenTwoMessages)
{
    buildEmpty(data);
    dialogs.answers = {""};
    chooser.choose(1);

    EXPECT_EQ(dialogs.events, (std::vector<std::string>{kNoData, kAskRollCall, kNoData}));
    ASSERT_EQ(dialogs.offered.size(), 1u);
    EXPECT_TRUE(dialogs.offered.front().items.empty());
    EXPECT_EQ(dialogs.offered.front().selected, -1);
    EXPECT_FALSE(std::filesystem::exists(chooser.reportFile()));
}

// A start time that cannot be read makes both choose(0) and choose(1) throw db::DbError. The
// events stay empty, so the failure comes before any question or message, and the answer given is
// never asked for.
TEST_F(ChooserTest, ADatabaseFailureReachesTheCallerAndShowsNothing)
{
    buildFixture(data);
    data.database->exec("UPDATE Kegiatan SET Awal = 'abc' WHERE KodeKegiatan = 1");
    EXPECT_THROW(chooser.choose(0), db::DbError);
    dialogs.answers = {"1"};
    EXPECT_THROW(chooser.choose(1), db::DbError);
    EXPECT_TRUE(dialogs.reports.empty());
    EXPECT_EQ(dialogs.events, (std::vector<std::string>{}));
}
