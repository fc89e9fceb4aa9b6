// The console's commands and its key map, over the recorded fakes.

#include "ConsoleFixture.h"

#include "VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// ---- commands ----------------------------------------------------------------------------

TEST_F(ConsoleTest, EnterStationsAppendsToThePileUpAndMarksThemAnew)
{
    // YB9 is already a contact, so it must be marked worked once entered.
    restoreContacts({"YB9"});
    startWithPileUp({"YB1", "YB2"});
    keyUp(vk::Down);
    // Entered again, and one already worked: neither is refused.
    dialogs.catat = entering(data, {"YB1", "YB9"});
    keyUp(vk::Insert);
    EXPECT_EQ(log, EventLog{"Catat"});
    EXPECT_EQ(data.NewStations.count(), 2);
    EXPECT_EQ(shownPileUp(), "YB1 YB2 YB1 YB9 - -");
    // Down moved the selection to 2, and appending does not move it.
    EXPECT_EQ(data.Selected, 2);
    // Index 3 is YB9, marked worked because a contact already has its callsign; Waktu and RST stay
    // empty.
    EXPECT_EQ(console.screen().pileUp[3].Status, kMarkWorked);
    EXPECT_EQ(data.PileUp[3].Waktu, DateTime());
    EXPECT_EQ(data.PileUp[3].RST, "");

    // With no scripted dialog, the visit adds nothing, yet NewStations is emptied and the four
    // stations stay.
    dialogs.catat = nullptr;
    keyUp(vk::Insert);
    EXPECT_EQ(data.NewStations.count(), 0) << "emptied before each visit";
    EXPECT_EQ(data.PileUp.count(), 4);
}

TEST_F(ConsoleTest, CommandsOnAnEmptyPileUpOnlyRedrawIt)
{
    start();
    for (int key : {vk::Return, vk::Delete, vk::Up, vk::Down}) {
        const auto before = view.redraws;
        keyUp(key);
        // Each command on an empty pile-up redraws only the pile-up area: no dialog opens, the
        // contact list is not redrawn and the selection stays 1.
        EXPECT_EQ(view.redraws[Area::PileUp], before.at(Area::PileUp) + 1) << key;
        EXPECT_EQ(view.redraws[Area::Contacts], before.at(Area::Contacts)) << key;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(data.Selected, 1);
}

TEST_F(ConsoleTest, PagesOfTheContactListStopAtTheirEnds)
{
    struct Case {
        int contacts;
        std::vector<int> keys;
        std::vector<int> pages;
    };
    // The contact list shows 4 contacts a page, so 9 contacts span pages 0 to 2 and paging stops
    // at either end.
    const int up = vk::PageUp, down = vk::PageDown;
    const Case cases[] = {
        {9, {down, up, up, up, down, down, down}, {2, 1, 0, 0, 1, 2, 2}},
        {0, {down, up}, {0, 0}},
    };
    for (const auto& c : cases) {
        RollCallData d = rollCallData();
        for (int i = 1; i <= c.contacts; ++i)
            addContact(d, "C" + std::to_string(i), k3amOn5Nov, "59");
        RecordingView v;
        Console con{d, dialogs, tx, clock, v, kDir};
        con.startUp();
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const int contactsDrawn = v.redraws[Area::Contacts];
            con.KeyUp(c.keys[i], 0);
            EXPECT_EQ(d.QSOPage, c.pages[i]) << c.contacts << " contacts, step " << i;
            // The contact list is redrawn on every paging key, even when the page cannot move.
            EXPECT_EQ(v.redraws[Area::Contacts], contactsDrawn + 1) << "also at an end";
        }
    }
}

TEST_F(ConsoleTest, EnterOnAWorkedStationPointsAtTheEarlierContact)
{
    restoreContacts({"C1", "C2", "C3", "C4", "C5", "C6", "YB7", "C8", "C9"});
    startWithPileUp({"YB1", "YB7"});
    keyUp(vk::Down);
    // Two Page Ups bring the list to page 0, away from YB7's contact.
    press(vk::PageUp, 2);
    keyUp(vk::Return);
    EXPECT_EQ(log, EventLog{"Salah"});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke 7");
    // Contact 7 lies on page 1, contacts 5 to 8, and the list turns there.
    EXPECT_EQ(data.QSOPage, 1);
    EXPECT_EQ(shownContacts(), "5:C5 6:C6 7:YB7 8:C8");
    EXPECT_EQ(shownPileUp(), "YB1 YB7 - - - -") << "the station stays";
    EXPECT_EQ(data.Selected, 2);
    EXPECT_EQ(data.QSOList.count(), 9);
}

TEST_F(ConsoleTest, WorkedStationMessageNamesTheFirstContactWithThatCallsign)
{
    restoreContacts({"C1", "C2", "YB3", "C4", "C5", "YB3"});
    startWithPileUp({"YB3"});
    keyUp(vk::Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // YB3 was logged third and sixth; the message names 3, the first, and page 0 already shows it.
    EXPECT_EQ(dialogs.messages[0].substr(dialogs.messages[0].size() - 11), "urutan ke 3");
    EXPECT_EQ(data.QSOPage, 0);
}

// The file compares callsigns without regard to letter case, so a station saved once and
// taken again in other letters is the same member: worked, refused by Enter, credited once.
TEST_F(ConsoleTest, StationTakenAgainInOtherLettersIsWorkedAndCreditedOnce)
{
    struct Case {
        const char* name;
        const char* stored; // the member as the roster holds it; nullptr: not in the roster
        const char* first;  // as taken and saved
        const char* again;  // as taken the second time
    };
    const Case cases[] = {
        {"looked up, then small letters by hand", "YC3SS", "YC3SS", "yc3ss"},
        {"stored small, by hand in capitals", "yb5eee", "YB5EEE", "yb5eee"},
        {"stored small, looked up, then capitals", "yb5eee", "yb5eee", "YB5EEE"},
        {"placeholder, then small letters", nullptr, "XX1ABC", "xx1abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog events;
        RollCallData d = rollCallData();
        if (c.stored)
            addMember(d, c.stored, "Uji", "L");
        ScriptedDialogs dlg{events};
        Console con{d, dlg, tx, clock, view, kDir};
        con.startUp();
        dlg.catat = entering(d, {c.first});
        con.KeyUp(vk::Insert, 0);
        dlg.simpan = saving("59");
        con.KeyUp(vk::Return, 0);
        ASSERT_EQ(d.QSOList.count(), 1);

        dlg.catat = entering(d, {"YB1", c.again});
        con.KeyUp(vk::Insert, 0);
        con.KeyUp(vk::Down, 0);
        // The callsign entered in other letters is marked worked, while YB1 is not.
        EXPECT_EQ(con.screen().pileUp[0].Status, kMarkNotWorked);
        EXPECT_EQ(con.screen().pileUp[1].Status, kMarkWorked);
        events.clear();
        con.KeyUp(vk::Return, 0);
        EXPECT_EQ(events, EventLog{"Salah"});
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(dlg.messages[0], "Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke 1");
        EXPECT_EQ(d.QSOList.count(), 1);
        EXPECT_EQ(d.Proses->recordCount(), 1);
        // The first spelling left one Anggota row, found by exact text; the later spelling added
        // none.
        EXPECT_EQ(countOf(*d.database, std::string("Anggota WHERE Callsign = '") + c.first + "'"), 1);

        Closing closing(d, [] {});
        closing.close(c.first, c.first);
        db::QueryRecordset m(*d.database, "SELECT Total, Nilai FROM Anggota WHERE Callsign = ?",
                             {std::string(c.again)});
        // The credit is read by the second spelling, so member lookup ignores case. A placeholder,
        // alone in the closing, ends with Total 1 and Nilai 1.
        EXPECT_EQ(m.number("Total"), c.stored ? 4 : 1) << "one roll call more";
        EXPECT_EQ(m.number("Nilai"), c.stored ? 11 : 1);
    }
}

TEST_F(ConsoleTest, WorkedStationMessageTurnsToThePageOfItsContactAtThePageEdges)
{
    // The last contact of a page stays on that page.
    const struct {
        int urutan;
        int page;
    } cases[] = {{4, 0}, {8, 1}, {5, 1}, {1, 0}};
    for (const auto& c : cases) {
        RollCallData d = rollCallData();
        for (int i = 1; i <= 9; ++i)
            addContact(d, i == c.urutan ? "YB7" : "C" + std::to_string(i), k3amOn5Nov, "59");
        ScriptedDialogs dl{log};
        RecordingView v;
        Console con{d, dl, tx, clock, v, kDir};
        con.startUp();
        dl.catat = entering(d, {"YB7"});
        con.TrapperClick(1);
        con.KeyUp(vk::Return, 0);
        ASSERT_EQ(dl.messages.size(), 1u) << c.urutan;
        EXPECT_EQ(dl.messages[0], "Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke " +
                                      std::to_string(c.urutan));
        EXPECT_EQ(d.QSOPage, c.page) << "contact " << c.urutan;
        EXPECT_EQ(con.screen().contacts[static_cast<std::size_t>((c.urutan - 1) % 4)].QSOCallsign, "YB7")
            << "contact " << c.urutan;
    }
}

TEST_F(ConsoleTest, SavingWorksDownThePileUp)
{
    restoreContacts(stations(8, "C"));
    startWithPileUp({"YB1", "YB2", "YB1", "YB3"});
    // Page Up twice leaves page 0; saving turns the list back to its last page.
    press(vk::PageUp, 2);
    dialogs.simpan = saving();
    keyUp(vk::Return);
    EXPECT_EQ(log, EventLog{"Simpan"});
    // The saved YB1 leaves the pile-up and the rest move up one place.
    EXPECT_EQ(shownPileUp(), "YB2 YB1 YB3 - - -");
    EXPECT_EQ(data.Selected, 1) << "the station that followed the saved one";
    // Once a YB1 is saved, the YB1 still waiting is marked worked.
    EXPECT_EQ(console.screen().pileUp[1].Status, kMarkWorked) << "the other YB1 is now worked";
    EXPECT_EQ(data.QSOPage, 2) << "the last page";
    EXPECT_EQ(shownContacts(), "9:YB1 - - -");
    EXPECT_EQ(console.screen().QSOTotal, "9 Stasiun");
    EXPECT_EQ(data.Proses->recordCount(), 9);

    // The scripted save is still set, so YB2, now selected, is saved in turn.
    keyUp(vk::Return);
    EXPECT_EQ(shownPileUp(), "YB1 YB3 - - - -");
}

TEST_F(ConsoleTest, CancelledSaveStillTurnsToTheLastPage)
{
    restoreContacts(stations(9, "C"));
    startWithPileUp({"YB1"});
    press(vk::PageUp, 2);
    ASSERT_EQ(data.QSOPage, 0);
    // No save is scripted here, so the dialog saves nothing, yet the list still turns to its last
    // page.
    keyUp(vk::Return);
    EXPECT_EQ(log, EventLog{"Simpan"});
    EXPECT_EQ(data.QSOList.count(), 9);
    EXPECT_EQ(data.QSOPage, 2);
    EXPECT_EQ(shownPileUp(), "YB1 - - - - -");
}

TEST_F(ConsoleTest, EndOfRollCallWithNothingLoggedEndsAtOnce)
{
    // With no contacts logged, Alt+F4 ends without asking, and the file is closed first.
    startWithPileUp({"YB1"});
    keyUp(vk::F4, vk::AltMask);
    EXPECT_EQ(log, EventLog{"end"});
    EXPECT_EQ(data.database, nullptr) << "the file is closed cleanly before the program ends";
}

TEST_F(ConsoleTest, EndOfRollCallWithContactsAsksAndComesBack)
{
    restoreContacts({"C1"});
    startWithPileUp({"YB1"});
    const int before = view.redraws[Area::PileUp];
    keyUp(vk::F4, vk::AltMask);
    EXPECT_EQ(log, EventLog{"Akhiri"});
    // After the end dialog returns, the pile-up is drawn again.
    EXPECT_EQ(view.redraws[Area::PileUp], before + 1);
}

// ---- the key map -------------------------------------------------------------------------

TEST_F(ConsoleTest, KeyMap)
{
    struct Case {
        const char* name;
        // shift is a modifier mask; per the cases, 1 is Shift and 4 is Alt, with 5 and 6 adding
        // Alt to another modifier.
        int key, shift;
        const char* effect; // what opened, or where the selection and page went
    };
    const Case cases[] = {
        {"Insert", vk::Insert, 0, "Catat"},
        {"Shift+Insert", vk::Insert, 1, "Catat"},
        {"Up", vk::Up, 0, "selected 1 page 1"},
        {"Down", vk::Down, 2, "selected 3 page 1"},
        {"Enter", vk::Return, 0, "Simpan"},
        {"Delete", vk::Delete, 0, "Batal"},
        {"Page Up", vk::PageUp, 0, "selected 2 page 0"},
        {"Page Down", vk::PageDown, 0, "selected 2 page 2"},
        {"Alt+F4", vk::F4, 4, "Akhiri"},
        {"F4", vk::F4, 0, "selected 2 page 1"},
        {"Ctrl+Alt+F4", vk::F4, 6, "selected 2 page 1"},
        {"Shift+Alt+F4", vk::F4, 5, "selected 2 page 1"},
        {"Esc", vk::Escape, 0, "selected 2 page 1"},
        {"Home", 36, 0, "selected 2 page 1"},
        {"Right", 39, 0, "selected 2 page 1"},
    };
    restoreContacts(stations(9, "C"));
    for (const auto& c : cases) {
        // Each case starts from selection 2 on page 1, set by Down and then Page Up. A key with no
        // binding leaves that state, so the effect is either the one dialog opened or that
        // unchanged state.
        startWithPileUp({"YB1", "YB2", "YB3"});
        keyUp(vk::Down);
        keyUp(vk::PageUp);
        log.clear();
        console.KeyDown(c.key, c.shift);
        console.KeyUp(c.key, c.shift);
        const std::string effect = log.empty() ? "selected " + std::to_string(data.Selected) + " page " +
                                                     std::to_string(data.QSOPage)
                                               : log.front();
        EXPECT_EQ(effect, c.effect) << c.name;
        // A press and release together may open at most one dialog.
        EXPECT_LE(log.size(), 1u) << c.name;
    }
}

TEST_F(ConsoleTest, AltF4CountsWhenAltIsReleasedFirst)
{
    restoreContacts({"C1"});
    start();
    // The modifiers at the press decide: Alt+F4 counts even though Alt is gone at the release.
    console.KeyDown(vk::F4, vk::AltMask);
    console.KeyUp(vk::F4, 0);
    EXPECT_EQ(log, EventLog{"Akhiri"});
    log.clear();
    console.KeyDown(vk::F4, 6); // Ctrl+Alt+F4, Ctrl and Alt let go first
    console.KeyUp(vk::F4, 0);
    // A release with no press before it does nothing.
    console.KeyUp(vk::F4, 0); // a release without its press
    EXPECT_TRUE(log.empty());
}

TEST_F(ConsoleTest, FunctionKeysWithoutAnnouncementsDoNothing)
{
    start();
    for (int key = vk::F9; key <= vk::F12; ++key)
        keyUp(key);
    // With no announcement files in the directory, F9 to F12 neither key the port nor play a
    // sound.
    EXPECT_TRUE(log.empty()) << "no keying, no sound";
}

TEST_F(ConsoleTest, CloseRequestRunsEndOfRollCall)
{
    restoreContacts({"C1"});
    start();
    console.closeRequested();
    EXPECT_EQ(log, EventLog{"Akhiri"});
}

TEST_F(ConsoleTest, OneAltF4RunsEndOfRollCallOnce)
{
    restoreContacts({"C1"});
    start();
    // The desktop turns the key into a close request, yet the key reaches the console too.
    console.KeyDown(vk::F4, vk::AltMask);
    // The close request and the key come from one Alt+F4, and together they open Akhiri once.
    console.closeRequested();
    console.KeyUp(vk::F4, vk::AltMask);
    EXPECT_EQ(log, EventLog{"Akhiri"});
    // The next Alt+F4 counts again, as the key alone and as a close request alone.
    console.KeyDown(vk::F4, vk::AltMask);
    console.KeyUp(vk::F4, vk::AltMask);
    console.closeRequested();
    // Afterwards the key alone and a close request alone each open Akhiri again.
    EXPECT_EQ(log, (EventLog{"Akhiri", "Akhiri", "Akhiri"}));
}

TEST_F(ConsoleTest, ShiftKeysOnceWhileHeldAndUnkeysOnRelease)
{
    start();
    for (int i = 0; i < 4; ++i)
        console.KeyDown(vk::Shift, 1);
    EXPECT_TRUE(console.shiftHeld());
    console.KeyUp(vk::Shift, 0);
    EXPECT_FALSE(console.shiftHeld());
    // Four presses of a held Shift write 1 to the port only once, and the release writes 0; the
    // beep is played twice in between.
    EXPECT_EQ(log, (EventLog{"port 888=1", "play Beep.WAV", "play Beep.WAV", "port 888=0"}));
}

} // namespace
