/*
 * Exercises the console's transmitter keying through recording fakes that write to one EventLog.
 * Shift key-down keys the transmitter, its release unkeys it, and F9 onward or a caption click
 * play the listed announcements between a keying and an unkeying. startWith writes the
 * announcement files into a temporary program folder before startUp, which is where the captions
 * are read. The port address 888 given to rollCallData appears in the logged "port 888=…" entries.
 */
#include "Console.h"
#include "ConsoleDialogs.h"
#include "TempDir.h"
#include "ConsoleFakes.h"
#include "VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// The console started over a program folder with the given announcement files, keying
// through the recording fakes.
class ConsoleTxTest : public ::testing::Test {
protected:
    void startWith(std::initializer_list<const char*> audioFiles)
    {
        // The files must exist before startUp, since the captions are read at start.
        for (const char* f : audioFiles)
            dir.write(f);
        console.startUp();
        log.clear();
    }

    TempDir dir;
    EventLog log;
    RollCallData data = rollCallData(888);
    RecordingPort port{log};
    RecordingPlayer player{log, dir.path()};
    RecordingIndicator indicator{log};
    TxControl tx{data, port, player, indicator, dir.path()};
    NoDialogs dialogs;
    NoView view;
    FixedClock clock;
    Console console{data, dialogs, tx, clock, view, dir.path()};
};

// Keying lights the indicator, raises the port, lets pending events run and beeps. Unkeying beeps,
// drops the port and turns the light off.
const EventLog kKeying = {"led on", "port 888=1", "events", "play Beep.WAV"};
const EventLog kUnkeying = {"play Beep.WAV", "port 888=0", "led off"};

TEST_F(ConsoleTxTest, ShiftHeldKeysOnceAndItsReleaseUnkeys)
{
    startWith({});
    // Repeated key-downs while Shift is already held key the transmitter only once.
    for (int i = 0; i < 5; ++i) // the first press and four auto-repeats
        console.KeyDown(vk::Shift, 1);
    EXPECT_EQ(log, kKeying);
    EXPECT_TRUE(console.shiftHeld());
    log.clear();
    console.KeyUp(vk::Shift, 0);
    EXPECT_EQ(log, kUnkeying);
    EXPECT_FALSE(console.shiftHeld());
}

TEST_F(ConsoleTxTest, ReleaseWithoutPressStillUnkeysWithItsBeep)
{
    startWith({});
    console.KeyUp(vk::Shift, 0);
    EXPECT_EQ(log, kUnkeying);
}

TEST_F(ConsoleTxTest, ShiftSeenAsHeldWhileKeyingLetsEventsRun)
{
    startWith({});
    // An auto-repeated press queued before the keying runs nested and must not key again.
    indicator.pending = [&] { console.KeyDown(vk::Shift, 1); };
    console.KeyDown(vk::Shift, 1);
    EXPECT_EQ(log, kKeying);
}

TEST_F(ConsoleTxTest, FunctionKeysPlayTheListedAnnouncementsAndEmptyCaptionsDoNothing)
{
    startWith({"Audio/Pembukaan.wav", "Audio/Berita.Daerah.WAV"});
    // Captions are sorted by name, and each is the file name up to its first dot:
    // "Berita.Daerah.WAV" shows as "Berita".
    ASSERT_EQ(console.screen().WaveName[0], "Berita");
    ASSERT_EQ(console.screen().WaveName[1], "Pembukaan");

    // F9 + 1 is the second caption, Pembukaan. It is keyed, played and then unkeyed.
    console.KeyUp(vk::F9 + 1, 0);
    EventLog expected = kKeying;
    expected.push_back("play Audio/Pembukaan.wav");
    expected.insert(expected.end(), kUnkeying.begin(), kUnkeying.end());
    EXPECT_EQ(log, expected);

    log.clear();
    // F9 + 2, F12 and caption click 3 point at empty captions.
    console.KeyUp(vk::F9 + 2, 0);
    console.KeyUp(vk::F12, 0);
    console.WaveNameClick(3);
    EXPECT_TRUE(log.empty()) << "an empty caption keys nothing";
}

TEST_F(ConsoleTxTest, AnnouncementWhileShiftHeldUnkeysAtItsEndAndTheReleaseUnkeysAgain)
{
    startWith({"AUDIO/Pembukaan.WAV"});
    console.KeyDown(vk::Shift, 1);
    console.KeyUp(vk::F9, 1);
    EXPECT_TRUE(console.shiftHeld());
    console.KeyUp(vk::Shift, 0);

    EventLog expected;
    // With Shift held, the announcement keys again and unkeys when it ends. The Shift release then
    // unkeys once more: two keyings and two unkeyings in all.
    for (const EventLog& part : {kKeying, kKeying, EventLog{"play AUDIO/Pembukaan.WAV"}, kUnkeying, kUnkeying})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(log, expected);
}

} // namespace
