/*
 * Checks StationEntry against the roster fixture: lookUp matches the typed text, upper-cased,
 * against the end of the Anggota callsigns and fills the name and Veltu from the member, its
 * Daerah and its Lokal, while take appends the shown station to NewStations. The look-ups in one
 * test run on one entry, so the position of the Lokal set and the last member found carry over
 * from one call to the next. Constructing a StationEntry empties NewStations, so a duplicate is
 * judged within one opening only.
 */
#include "DateTime.h"
#include "RollCallFixture.h"
#include "StationEntry.h"

#include <gtest/gtest.h>

namespace {

// One look-up: the text typed and the callsign, name and Veltu the boxes should then show. After a
// failed look-up only the typed text shows, upper-cased and trimmed.
struct LookUpCase {
    const char* name;
    std::string typed;
    bool found;
    std::string callsign, nama, veltu;
};

// The case name is already in the test name; the parameter shows what was typed, not a
// dump of the case's bytes.
void PrintTo(const LookUpCase& c, std::ostream* os)
{
    *os << '"' << c.typed.substr(0, 20) << (c.typed.size() > 20 ? "...\"" : "\"");
}

class LookUpTest : public ::testing::TestWithParam<LookUpCase> {};

// A 200-character tail, so the member added in the test has a callsign of 203 characters.
const std::string k200(200, 'Q');
// Station entry reads the clock only for its elapsed time.
const FixedClock kOpened;

} // namespace

TEST_P(LookUpTest, ShowsWhatTheBoxesShow)
{
    RollCallData data = rosterData();
    // Added after the fixture's eight members, in Daerah JBR and Lokal BDG, which is why the long
    // case expects Jawa Barat, Kota Bandung.
    data.database->exec("INSERT INTO Anggota VALUES ('YH7" + k200 + "', 'Panjang', 'L', 'JBR', 'BDG', '', 0, 0)");
    StationEntry entry(data, kOpened);
    const LookUpCase& c = GetParam();
    const StationEntry::LookUp r = entry.lookUp(c.typed);
    EXPECT_TRUE(r.searched);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.callsign, c.callsign);
    EXPECT_EQ(r.nama, c.nama);
    EXPECT_EQ(r.veltu, c.veltu);
}

// The expected names add OM for Kelamin L, YL for P and nothing for X or NULL, and Rina's trailing
// blank is dropped. The % and _ cases need a literal comparison: read as patterns they would first
// reach YE3AX and YF4BY, which were added before YE3%X and YF4_Y.
INSTANTIATE_TEST_SUITE_P(
    StationEntry, LookUpTest,
    ::testing::Values(
        LookUpCase{"TwoMembersEndAlikeFirstAddedWins", "0AAA", true, "YB0AAA", "OM Andi", "DKI Jakarta, Jakarta Selatan"},
        LookUpCase{"MoreCharactersReachTheOther", "C0AAA", true, "YC0AAA", "YL Rina", "Jawa Barat, Kota Bandung"},
        LookUpCase{"SmallLettersFindCapitals", "c0aaa", true, "YC0AAA", "YL Rina", "Jawa Barat, Kota Bandung"},
        LookUpCase{"WholeCallsign", "YB0AAA", true, "YB0AAA", "OM Andi", "DKI Jakarta, Jakarta Selatan"},
        LookUpCase{"TrailingBlankIsRequired", "0aaa ", false, "0AAA", "", ""},
        LookUpCase{"LeadingBlankIsRequired", " 0AAA", false, "0AAA", "", ""},
        LookUpCase{"QuoteIsCompared", "2'q", true, "YD2'Q", "Kutip", "DKI Jakarta, Jakarta Selatan"},
        LookUpCase{"LoneQuoteFindsNothing", "'", false, "'", "", ""},
        LookUpCase{"PercentMatchesOnlyItself", "%X", true, "YE3%X", "OM Persen", "DKI Jakarta, Jakarta Selatan"},
        LookUpCase{"UnderscoreMatchesOnlyItself", "_y", true, "YF4_Y", "Garis", "DKI Jakarta, Jakarta Selatan"},
        LookUpCase{"PatternCharactersAloneFindNothing", "%", false, "%", "", ""},
        LookUpCase{"UnknownShownUpperCasedAndTrimmed", " yz9 q ", false, "YZ9 Q", "", ""},
        LookUpCase{"TwoHundredCharacters", "H7" + k200, true, "YH7" + k200, "OM Panjang", "Jawa Barat, Kota Bandung"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StationEntry, BlankTextSearchesNothing)
{
    RollCallData data = rosterData();
    // Puts the Anggota set on its last record, YG5TNL, so a blank look-up that moved it would
    // show.
    data.Anggota->moveLast();
    StationEntry entry(data, kOpened);
    for (const char* typed : {"", "   "}) {
        EXPECT_FALSE(entry.lookUp(typed).searched) << '"' << typed << '"';
        EXPECT_EQ(data.Anggota->text("Callsign"), "YG5TNL") << "the Anggota set did not move";
    }
}

TEST(StationEntry, UnitSearchesRunOnlyWhenTheCurrentCodeDiffers)
{
    // The Lokal set stands on the second JSL unit; a search would reach the first.
    RollCallData data = rosterData();
    data.Lokal->moveLast();
    StationEntry entry(data, kOpened);

    // The Lokal set stands on JBR/JSL and YB0AAA's unit code is also JSL, so no search runs and
    // the JKT member shows that record's unit name.
    EXPECT_EQ(entry.lookUp("YB0AAA").veltu, "DKI Jakarta, Jasinga Lama") << "code current: no Lokal search";
    EXPECT_EQ(entry.lookUp("YC0AAA").veltu, "Jawa Barat, Kota Bandung") << "codes differ: both units searched";
    // YG5TNL has no Lokal, so the set stays on BDG from the look-up before, and that name shows.
    EXPECT_EQ(entry.lookUp("YG5TNL").veltu, "Jawa Barat, Kota Bandung") << "missing member code: no search";
    // BDG differs from JSL, so the search runs and stops at the first JSL record, the JKT one.
    EXPECT_EQ(entry.lookUp("YB0AAA").veltu, "DKI Jakarta, Jakarta Selatan") << "the search finds the first JSL";

    // A Lokal record with a NULL code, made current: YC0AAA's BDG is not compared with it, and its
    // name shows.
    data.database->exec("INSERT INTO Lokal VALUES ('JBR', NULL, 'Tanpa Kode')");
    data.Lokal->moveLast();
    EXPECT_EQ(entry.lookUp("YC0AAA").veltu, "Jawa Barat, Tanpa Kode") << "missing current code: no search";
}

TEST(StationEntry, TakingAppendsOncePerOpening)
{
    RollCallData data = rosterData();
    data.NewStations.append(pileUpStation("LEFTOVER"));
    StationEntry entry(data, kOpened);
    // The leftover station was appended before construction and is gone, so building the entry
    // cleared NewStations.
    EXPECT_EQ(data.NewStations.count(), 0) << "each opening starts empty";

    auto shown = entry.lookUp("0aaa");
    EXPECT_EQ(entry.take(shown.callsign, true, shown.nama, shown.veltu), StationEntry::Take::Taken);
    ASSERT_EQ(data.NewStations.count(), 1);
    // NewStations is indexed from 1.
    const StationRecord& r = data.NewStations[1];
    EXPECT_EQ(r.Callsign, "YB0AAA");
    EXPECT_EQ(r.Nama, "OM Andi");
    EXPECT_EQ(r.Veltu, "DKI Jakarta, Jakarta Selatan");
    EXPECT_EQ(r.Total, 42) << "Anggota Total + 1";

    shown = entry.lookUp("YB0AAA");
    // The callsign is already in this opening's list, so nothing is appended.
    EXPECT_EQ(entry.take(shown.callsign, true, shown.nama, shown.veltu), StationEntry::Take::Duplicate);
    EXPECT_EQ(data.NewStations.count(), 1);

    // The duplicate test counts letter case; a hand-made selection takes the shown texts and
    // the Total of the member last found.
    EXPECT_EQ(entry.take("yb0aaa", true, "", ""), StationEntry::Take::Taken);
    // No look-up was made for the hand-typed text, so the Total is still YB0AAA's 41 plus one.
    EXPECT_EQ(data.NewStations[2].Total, 42);

    shown = entry.lookUp("C0AAA");
    EXPECT_EQ(entry.take(shown.callsign, true, shown.nama, shown.veltu), StationEntry::Take::Taken);
    // YC0AAA's Total of 2 in the fixture, plus one.
    EXPECT_EQ(data.NewStations[3].Total, 3);

    // A second entry on the same data empties the list again, so YB0AAA is no longer a duplicate.
    StationEntry again(data, kOpened);
    shown = again.lookUp("YB0AAA");
    EXPECT_EQ(again.take(shown.callsign, true, shown.nama, shown.veltu), StationEntry::Take::Taken)
        << "a new opening takes the station again";
}

TEST(StationEntry, NothingSelectedOrBlankTakesNothing)
{
    RollCallData data = rosterData();
    StationEntry entry(data, kOpened);
    const auto failed = entry.lookUp("YZ9ZZZ");
    EXPECT_FALSE(failed.found);
    // Not selected: ignored even though a callsign is shown.
    EXPECT_EQ(entry.take(failed.callsign, false, failed.nama, failed.veltu), StationEntry::Take::Ignored);
    // Selected but blank: ignored as well.
    EXPECT_EQ(entry.take("   ", true, "", ""), StationEntry::Take::Ignored);
    EXPECT_EQ(data.NewStations.count(), 0);
}

// A member whose callsign is not UTF-8 would show with a replacement character and be taken
// as another station: the look-up tells what is wrong with its record and shows no member.
TEST(StationEntry, AMemberWhoseCallsignIsNotUtf8IsToldNotShown)
{
    RollCallData data = rosterData();
    // A ninth Anggota row, after the fixture's eight, whose stored callsign is not valid UTF-8;
    // the message below names it as record 9.
    data.database->exec("INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) "
                        "VALUES (CAST(X'594230FF5157' AS TEXT), 'Windows', 'L', 'JKT', 'JSL', '', 0, 0)");
    StationEntry entry(data, kOpened);
    const StationEntry::LookUp r = entry.lookUp("qw");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.callsign, "QW");
    EXPECT_EQ(r.nama, "");
    EXPECT_EQ(r.veltu, "");
    // The message must name the database, the table, the column, the record's position and the
    // callsign's bytes, and say that UTF-8 is expected.
    for (const char* part : {"\":memory:\"", "tabel Anggota", "kolom Callsign", "record ke-9", "YB0\\xFFQW", "UTF-8"})
        EXPECT_NE(r.message.find(part), std::string::npos) << r.message;

    const StationEntry::LookUp good = entry.lookUp("0aaa");
    EXPECT_TRUE(good.found);
    EXPECT_EQ(good.message, "") << "the next look-up goes on as usual";
}
