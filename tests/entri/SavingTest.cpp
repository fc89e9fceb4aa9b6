/*
 * Checks Saving: save(rst) writes the selected pile-up station to Proses, stamped with the clock's
 * time. It also appends the station to QSOList, sets LastRST and removes the station from the
 * pile-up. A callsign that matches no member exactly gets one placeholder Anggota record, whatever
 * its blanks, quotes or pattern characters. A failing write or a non-UTF-8 callsign leaves the
 * database and the in-memory lists as they were. The fixture roster holds 8 members.
 */
#include "DateTime.h"
#include "RollCallFixture.h"
#include "Saving.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

struct SavingTest : ::testing::Test {
    RollCallData data = rosterData();
    FixedClock clock{DateTime::fromParts(2001, 11, 5, 19, 30, 15)};
    Saving saving{data, clock};

    std::int64_t members() { return countOf(*data.database, "Anggota"); }

    // What a save that must fail tells.
    std::string saveError()
    {
        try {
            saving.save("57");
        } catch (const SaveError& e) {
            return e.what();
        }
        // ADD_FAILURE does not stop the test, so the caller still gets an empty message to check.
        ADD_FAILURE() << "no SaveError";
        return "";
    }
};

} // namespace

TEST_F(SavingTest, SaveWritesProsesAndQsoListWithOneTime)
{
    data.PileUp.append(pileUpStation("YB0AAA", "OM Andi"));
    data.PileUp.append(pileUpStation("YC0AAA", "YL Rina"));
    data.QSOList.append(pileUpStation("YD2'Q"));
    // With one contact held, urutan is 2, one more than the contact count.
    EXPECT_EQ(saving.urutan(), 2);

    saving.save("57");

    db::QueryRecordset p(*data.database, "SELECT Callsign, Waktu, RST FROM Proses");
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.text("Callsign"), "YB0AAA");
    // The time is stored as "YYYY-MM-DD hh:mm:ss", taken from the fixed clock.
    EXPECT_EQ(p.text("Waktu"), "2001-11-05 19:30:15");
    EXPECT_EQ(p.text("RST"), "57");
    ASSERT_EQ(data.QSOList.count(), 2);
    EXPECT_EQ(data.QSOList[2].Callsign, "YB0AAA");
    EXPECT_EQ(data.QSOList[2].Nama, "OM Andi");
    EXPECT_EQ(data.QSOList[2].Waktu, DateTime::fromStorage("2001-11-05 19:30:15"));
    EXPECT_EQ(data.QSOList[2].RST, "57");
    EXPECT_EQ(data.LastRST, "57");
    ASSERT_EQ(data.PileUp.count(), 1);
    // Lists count from 1, so after YB0AAA is removed, YC0AAA is at index 1.
    EXPECT_EQ(data.PileUp[1].Callsign, "YC0AAA") << "the next station moved into the saved one's place";
    EXPECT_EQ(data.Selected, 1);
    EXPECT_EQ(members(), 8) << "a member gets no placeholder";
}

TEST_F(SavingTest, UnregisteredCallsignGetsOnePlaceholder)
{
    // Blanks at both ends, a quote and the pattern characters are stored and compared as they are.
    for (const std::string& call : {std::string("  yq'1%_ "), std::string(200, 'W')}) {
        data.PileUp.clear();
        data.PileUp.append(pileUpStation(call));
        data.PileUp.append(pileUpStation(call));
        data.Selected = 2;
        const std::int64_t before = members();
        saving.save("599");
        saving.save("");
        EXPECT_EQ(members(), before + 1);

        db::QueryRecordset a(*data.database, "SELECT * FROM Anggota WHERE rowid = (SELECT max(rowid) FROM Anggota)");
        EXPECT_EQ(a.text("Callsign"), call);
        // Placeholder record: the name is the callsign in angle brackets, Kelamin and Alamat are
        // empty strings, Daerah and Lokal are "-", and Total and Nilai are 0.
        EXPECT_EQ(a.text("Nama"), "<" + call + ">");
        EXPECT_EQ(a.value("Kelamin"), db::Value(std::string()));
        EXPECT_EQ(a.text("Daerah"), "-");
        EXPECT_EQ(a.text("Lokal"), "-");
        EXPECT_EQ(a.value("Alamat"), db::Value(std::string()));
        EXPECT_EQ(a.value("Total"), db::Value(std::int64_t{0}));
        EXPECT_EQ(a.value("Nilai"), db::Value(std::int64_t{0}));

        db::QueryRecordset p(*data.database, "SELECT Callsign, RST FROM Proses ORDER BY rowid DESC LIMIT 1");
        EXPECT_EQ(p.text("Callsign"), call);
        EXPECT_EQ(p.value("RST"), db::Value(std::string())) << "an empty RST is saved as typed, not as NULL";
        EXPECT_EQ(data.LastRST, "");
        EXPECT_EQ(data.PileUp.count(), 0);
        EXPECT_EQ(data.Selected, 1);
    }
    data.PileUp.append(pileUpStation("yq'1%_"));
    saving.save("59");
    // Without the blanks the callsign matches no member, so it gets its own placeholder.
    EXPECT_EQ(countOf(*data.database, "Anggota WHERE Callsign = 'yq''1%_'"), 1) << "without the blanks it is another callsign";
}

TEST_F(SavingTest, AMemberIsFoundByTheWholeCallsignNotItsEnd)
{
    // Taken with Shift+Home as typed: only the end of a member's callsign.
    data.PileUp.append(pileUpStation("0AAA"));
    const std::int64_t before = members();
    saving.save("59");
    EXPECT_EQ(members(), before + 1);
    EXPECT_EQ(countOf(*data.database, "Anggota WHERE Callsign = '0AAA' AND Nama = '<0AAA>'"), 1);
    EXPECT_EQ(countOf(*data.database, "Anggota WHERE Callsign = 'YB0AAA'"), 1);
}

TEST_F(SavingTest, FailedWriteChangesNothing)
{
    // The trigger makes the insert into Proses fail. The placeholder member is gone afterwards
    // too, so both writes fail together.
    data.database->exec("CREATE TRIGGER full BEFORE INSERT ON Proses BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    data.PileUp.append(pileUpStation("YZ9NEW"));
    data.QSOList.append(pileUpStation("YB0AAA"));
    const std::string what = saveError();
    for (const char* part : {"YZ9NEW", "Proses", "disk is full"})
        EXPECT_NE(what.find(part), std::string::npos) << what;
    EXPECT_EQ(members(), 8) << "the placeholder went with the failed save";
    EXPECT_EQ(countOf(*data.database, "Proses"), 0);
    EXPECT_EQ(data.QSOList.count(), 1);
    // LastRST keeps the fixture's "59+".
    EXPECT_EQ(data.LastRST, "59+");
    EXPECT_EQ(data.PileUp.count(), 1);
}

TEST(SavingDurable, CommittedBeforeSaveReturns)
{
    // A file of its own, named after the process id, which is deleted at the end together with its
    // -wal and -shm files.
    const auto file = std::filesystem::temp_directory_path() / ("entri-save-" + std::to_string(::getpid()) + ".MDB");
    std::filesystem::remove(file);
    {
        RollCallData data;
        data.database = db::Database::create(file);
        addRoster(*data.database);
        data.openAllRecordsets();
        data.PileUp.append(pileUpStation("YZ9NEW"));
        data.Selected = 1;
        FixedClock clock;
        Saving(data, clock).save("59");

        // Another connection sees the save at once: it is committed, not held open.
        auto other = db::Database::open(file);
        EXPECT_EQ(countOf(*other, "Proses"), 1);
        EXPECT_EQ(countOf(*other, "Anggota WHERE Nama = '<YZ9NEW>'"), 1);
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

// The next start refuses a contact whose callsign is not UTF-8, so none is ever written.
TEST_F(SavingTest, ACallsignThatIsNotUtf8IsNotWritten)
{
    // The 0xFF byte is not valid UTF-8. The error shows it escaped as "\xFF".
    data.PileUp.append(pileUpStation("YB0\xFF"));
    const std::string what = saveError();
    for (const char* part : {"YB0\\xFF", "UTF-8"})
        EXPECT_NE(what.find(part), std::string::npos) << what;
    EXPECT_EQ(members(), 8);
    EXPECT_EQ(countOf(*data.database, "Proses"), 0);
    EXPECT_EQ(data.QSOList.count(), 0);
    EXPECT_EQ(data.PileUp.count(), 1);
}
