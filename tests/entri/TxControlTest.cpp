/*
 * Drives TxControl through recording fakes that all push into one EventLog, so each test compares
 * the exact order of LED, port writes, event processing and sounds. Keying lights the LED, writes
 * 1 to the PTT port, lets pending events run and then beeps. Unkeying beeps, writes 0 and hides
 * the LED. The PTT port is read from the Konfigurasi record at every keying and unkeying. A port
 * that fails, or a PTT that is not a 16-bit number, is reported once per TxControl while the
 * keying goes on.
 */
#include "ConsoleFakes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// The program directory handed to TxControl and to the player; logged sound paths are relative to
// it.
const std::filesystem::path kDir = "/opt/entri";

class TxControlTest : public ::testing::Test {
protected:
    // The data is built with 888, the PTT port that every expected log below writes.
    TxControlTest() : data(rollCallData(888)) {}

    // The events logged since the last call.
    EventLog take()
    {
        // A moved-from vector is valid but not necessarily empty; clearing it makes the next take
        // start from nothing.
        EventLog taken = std::move(log);
        log.clear();
        return taken;
    }
    void setPtt(db::Value v)
    {
        data.Konfigurasi->edit();
        data.Konfigurasi->set("PTT", std::move(v));
        data.Konfigurasi->update();
    }

    // Declared before the fakes that keep a reference to it, and data before tx, because members
    // are built in declaration order.
    EventLog log;
    RollCallData data;
    RecordingPort port{log};
    RecordingPlayer player{log, kDir};
    RecordingIndicator indicator{log};
    TxControl tx{data, port, player, indicator, kDir};
};

const EventLog kKeying = {"led on", "port 888=1", "events", "play Beep.WAV"};
const EventLog kUnkeying = {"play Beep.WAV", "port 888=0", "led off"};

// Concatenates expected sequences in the order given, so a test can write its log as keying,
// middle events and unkeying.
EventLog join(std::initializer_list<EventLog> parts)
{
    EventLog all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(TxControlTest, KeysWithBeepAfterAndUnkeysWithBeepBefore)
{
    tx.PTTOn();
    EXPECT_EQ(take(), kKeying);
    tx.PTTOff();
    EXPECT_EQ(take(), kUnkeying);
    EXPECT_TRUE(indicator.reports.empty());
}

TEST_F(TxControlTest, AnnouncementGoesOutBetweenTheBeepsWhileKeyed)
{
    tx.PlayWave(kDir / "Audio" / "Pembukaan.WAV");
    EXPECT_EQ(take(), join({kKeying, {"play Audio/Pembukaan.WAV"}, kUnkeying}));
}

TEST_F(TxControlTest, UnkeyingWithoutKeyingStillBeepsWritesZeroAndHidesTheLed)
{
    tx.PTTOff();
    EXPECT_EQ(take(), kUnkeying);
}

TEST_F(TxControlTest, AnnouncementQueuedBeforeKeyingRunsNestedAndUnkeysBeforeTheOuterBeep)
{
    // The first letPendingEventsRun runs a nested PlayWave, which keys, beeps, plays Penutupan and
    // unkeys completely. The outer call then beeps and plays Pembukaan with the port already at 0,
    // before its own unkeying.
    indicator.pending = [&] { tx.PlayWave(kDir / "Audio" / "Penutupan.WAV"); };
    tx.PlayWave(kDir / "Audio" / "Pembukaan.WAV");
    EXPECT_EQ(take(), join({{"led on", "port 888=1", "events"}, kKeying, {"play Audio/Penutupan.WAV"}, kUnkeying,
                            {"play Beep.WAV", "play Audio/Pembukaan.WAV"}, kUnkeying}));
}

TEST_F(TxControlTest, ReadsPttAnewAtEveryKeyingAndUnkeying)
{
    tx.PTTOn();
    setPtt(std::int64_t{632});
    tx.PTTOff();
    setPtt(std::int64_t{-8176}); // 0xE010 as a 16-bit signed number
    tx.PTTOn();
    // Each write uses the value current at that moment: 632 for the unkeying and -8176 for the
    // next keying.
    EXPECT_EQ(take(), join({kKeying, {"play Beep.WAV", "port 632=0", "led off"},
                            {"led on", "port -8176=1", "events", "play Beep.WAV"}}));
}

// The settings are kept with the sqlite3 shell while the console runs: a change made through
// another connection reaches the very next keying, and a PTT emptied there is told.
TEST(TxControlFile, PttChangedByAnotherProgramTakesEffectAtTheNextKeying)
{
    TempDir dir;
    const auto file = dir.path() / "RollCall.MDB";
    db::Database::create(file)->exec(
        "INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Net Uji')");
    // Opened from the file rather than in memory, so the second connection below writes to the
    // same database.
    RollCallData data;
    data.database = db::Database::open(file);
    data.openAllRecordsets();
    EventLog log;
    RecordingPort port{log};
    RecordingPlayer player{log, kDir};
    RecordingIndicator indicator{log};
    TxControl tx{data, port, player, indicator, kDir};
    auto shell = db::Database::open(file);

    tx.PTTOn();
    shell->exec("UPDATE Konfigurasi SET PTT = 632");
    tx.PTTOff();
    tx.PTTOn();
    // With PTT NULL the unkeying writes no port and reports instead, while still beeping and
    // hiding the LED.
    shell->exec("UPDATE Konfigurasi SET PTT = NULL");
    tx.PTTOff();
    EXPECT_EQ(log, join({kKeying, {"play Beep.WAV", "port 632=0", "led off"},
                         {"led on", "port 632=1", "events", "play Beep.WAV"}, {"play Beep.WAV", "report", "led off"}}));
    ASSERT_EQ(indicator.reports.size(), 1u);
    EXPECT_NE(indicator.reports[0].find("PTT di tabel Konfigurasi kosong"), std::string::npos) << indicator.reports[0];
}

TEST_F(TxControlTest, PortFailureIsToldOnceAndEveryKeyingTriesAgain)
{
    port.failing = true;
    tx.PTTOn();
    tx.PTTOff();
    tx.PlayWave(kDir / "Audio" / "Pembukaan.WAV");
    // Every keying and unkeying still tries the port and logs a failure, but only the first
    // failure is reported; the beeps, the events and the LED go on.
    EXPECT_EQ(take(), (EventLog{"led on", "port 888 failed", "report", "events", "play Beep.WAV",
                                "play Beep.WAV", "port 888 failed", "led off",
                                "led on", "port 888 failed", "events", "play Beep.WAV", "play Audio/Pembukaan.WAV",
                                "play Beep.WAV", "port 888 failed", "led off"}));
    ASSERT_EQ(indicator.reports.size(), 1u);
    EXPECT_NE(indicator.reports[0].find("port 888 refused"), std::string::npos) << indicator.reports[0];
    EXPECT_NE(indicator.reports[0].find("Roll call berjalan terus"), std::string::npos) << indicator.reports[0];

    // The port works again: the next keying writes it, and no report is added.
    port.failing = false;
    tx.PTTOn();
    EXPECT_EQ(take(), kKeying);
    EXPECT_EQ(indicator.reports.size(), 1u);
}

TEST_F(TxControlTest, PttThatIsNoPortNumberIsToldOnceAndNothingIsWritten)
{
    struct Case {
        const char* name;
        db::Value ptt;
        const char* told;
    };
    // 57360 is above 32767 and -32769 is below -32768, so neither fits a signed 16-bit port
    // number; the message quotes the text or number that was found.
    const Case cases[] = {
        {"empty", std::monostate{}, "kosong"},
        {"text", std::string("LPT1"), "\"LPT1\""},
        {"above 16 bits", std::int64_t{57360}, "57360"},
        {"below 16 bits", std::int64_t{-32769}, "-32769"},
    };
    for (const auto& c : cases) {
        EventLog caseLog;
        RollCallData d = rollCallData(888);
        d.Konfigurasi->edit();
        d.Konfigurasi->set("PTT", c.ptt);
        d.Konfigurasi->update();
        RecordingPort p{caseLog};
        RecordingPlayer pl{caseLog, kDir};
        RecordingIndicator ind{caseLog};
        TxControl t{d, p, pl, ind, kDir};
        t.PTTOn();
        t.PTTOff();
        // Only the keying reports; the unkeying by the same TxControl writes nothing and reports
        // nothing more.
        EXPECT_EQ(caseLog, (EventLog{"led on", "report", "events", "play Beep.WAV", "play Beep.WAV", "led off"}))
            << c.name;
        ASSERT_EQ(ind.reports.size(), 1u) << c.name;
        EXPECT_NE(ind.reports[0].find(c.told), std::string::npos) << c.name << ": " << ind.reports[0];
    }
}

} // namespace
