#include "ConsoleFakes.h"

#include "ConfigError.h"
#include "db/DbError.h"
#include "VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

using Area = ConsoleView::Area;

class RecordingView : public ConsoleView {
public:
    void redraw(Area area) override { ++redraws[area]; }
    std::map<Area, int> redraws;
};

const std::filesystem::path kDir = "/nonexistent-program-dir";
const DateTime k3amOn5Nov = DateTime::fromParts(2001, 11, 5, 3, 0, 0);

class ConsoleTest : public ::testing::Test {
protected:
    void start()
    {
        console.startUp();
        log.clear();
    }
    // Started, then command 1 with these stations entered.
    void startWithPileUp(const std::vector<std::string>& callsigns)
    {
        start();
        dialogs.catat = entering(data, callsigns);
        console.TrapperClick(1);
        dialogs.catat = nullptr;
        log.clear();
    }
    void restoreContacts(const std::vector<std::string>& callsigns)
    {
        for (std::size_t i = 0; i < callsigns.size(); ++i)
            addContact(data, callsigns[i], DateTime::fromParts(2001, 11, 5, 19, static_cast<int>(i), 0), "59");
    }
    void keyUp(int key, int shift = 0) { console.KeyUp(key, shift); }
    void press(int key, int times)
    {
        for (int i = 0; i < times; ++i)
            keyUp(key);
    }

    // The callsigns the six pile-up rows show, "-" for an empty row.
    std::string shownPileUp() const
    {
        std::string s;
        for (const auto& row : console.screen().pileUp)
            s += (s.empty() ? "" : " ") + (row.Callsign.empty() ? std::string("-") : row.Callsign);
        return s;
    }
    std::string shownContacts() const
    {
        std::string s;
        for (const auto& row : console.screen().contacts)
            s += (s.empty() ? "" : " ") + (row.QSONomor.empty() ? std::string("-") : row.QSONomor + ":" + row.QSOCallsign);
        return s;
    }

    EventLog log;
    RollCallData data = rollCallData();
    ScriptedDialogs dialogs{log};
    RecordingPort port{log};
    RecordingPlayer player{log, kDir};
    NoIndicator indicator;
    TxControl tx{data, port, player, indicator, kDir};
    FixedClock clock{k3amOn5Nov};
    RecordingView view;
    Console console{data, dialogs, tx, clock, view, kDir};
};

// ---- start-up and restore ----------------------------------------------------------------

TEST_F(ConsoleTest, RestoreTurnsToThePageOfTheLastContact)
{
    struct Case {
        int contacts, page;
        const char* rows;
    };
    const Case cases[] = {
        {0, 0, "- - - -"},
        {4, 0, "1:C1 2:C2 3:C3 4:C4"},
        {5, 1, "5:C5 - - -"},
        {8, 1, "5:C5 6:C6 7:C7 8:C8"},
        {9, 2, "9:C9 - - -"},
    };
    for (const auto& c : cases) {
        RollCallData d = rollCallData();
        for (int i = 1; i <= c.contacts; ++i)
            addContact(d, "C" + std::to_string(i), k3amOn5Nov, "55");
        Console con{d, dialogs, tx, clock, view, kDir};
        con.startUp();
        SCOPED_TRACE(c.contacts);
        EXPECT_EQ(d.QSOList.count(), c.contacts);
        EXPECT_EQ(d.QSOPage, c.page);
        EXPECT_EQ(d.LastRST, "59+") << "whatever the restored contacts carry";
        EXPECT_EQ(con.screen().QSOTotal, std::to_string(c.contacts) + " Stasiun");
        std::string rows;
        for (const auto& row : con.screen().contacts)
            rows += (rows.empty() ? "" : " ") + (row.QSONomor.empty() ? std::string("-") : row.QSONomor + ":" + row.QSOCallsign);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(d.Selected, 1);
        EXPECT_EQ(d.PileUpTop, 1);
        EXPECT_EQ(con.screen().Jumlah, "0 Stasiun");
    }
}

TEST_F(ConsoleTest, RestoredContactsKeepOrderAndShowTheMembersNames)
{
    addMember(data, "YB0AA", "Budi Santoso  ", "L");
    addMember(data, "YC1BB", "Sari", "P");
    addMember(data, "YD2CC", "  Joko", "");
    addContact(data, "YD2CC", DateTime::fromParts(2001, 11, 5, 19, 30, 0), "59");
    addContact(data, "yc1bb", DateTime::fromParts(2001, 11, 5, 19, 31, 5), "");
    addContact(data, "YE3DD", DateTime::fromParts(2001, 11, 5, 19, 32, 10), "57");
    addContact(data, "YB0AA", DateTime::fromParts(2001, 11, 6, 0, 1, 2), "5/9");
    start();

    struct Row {
        const char *nomor, *callsign, *nama, *waktu, *rst;
    };
    const Row expected[] = {
        {"1", "YD2CC", "Joko", "05/11/01 19:30:00", "59"},
        {"2", "yc1bb", "YL Sari", "05/11/01 19:31:05", ""},
        // A contact whose member was deleted by hand still shows, under its callsign.
        {"3", "YE3DD", "YE3DD", "05/11/01 19:32:10", "57"},
        {"4", "YB0AA", "OM Budi Santoso", "06/11/01 00:01:02", "5/9"},
    };
    for (int i = 0; i < 4; ++i) {
        const ContactRow& row = console.screen().contacts[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.QSONomor, expected[i].nomor);
        EXPECT_EQ(row.QSOCallsign, expected[i].callsign);
        EXPECT_EQ(row.QSONama, expected[i].nama);
        EXPECT_EQ(row.QSOWaktu, expected[i].waktu);
        EXPECT_EQ(row.QSORST, expected[i].rst);
    }
    EXPECT_EQ(data.QSOList[4].Veltu, "");
    EXPECT_EQ(data.QSOList[4].Total, 0);
}

TEST_F(ConsoleTest, StartUpReadsTheSettingsAndDrawsEverything)
{
    start();
    EXPECT_EQ(console.screen().Lokal, "Paguyuban Radio Uji");
    EXPECT_EQ(data.SelisihWaktu.totalSeconds(), 7 * 3600);
    for (const auto& name : console.screen().WaveName)
        EXPECT_EQ(name, "") << "no AUDIO folder is no error";
    EXPECT_EQ(view.redraws[Area::Captions], 1);
    EXPECT_EQ(view.redraws[Area::Contacts], 1);
    EXPECT_EQ(view.redraws[Area::Clocks], 1);
    EXPECT_EQ(view.redraws[Area::PileUp], 1);
    EXPECT_TRUE(log.empty()) << "station entry is the form's to open, once it shows";
}

TEST_F(ConsoleTest, StartUpWithoutAKonfigurasiRecordSaysSo)
{
    data.database->exec("DELETE FROM Konfigurasi");
    data.openAllRecordsets();
    try {
        console.startUp();
        FAIL() << "started without settings";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("Konfigurasi"), std::string::npos) << e.what();
    }
}

TEST_F(ConsoleTest, StartUpRefusesWhatItCannotShowWithoutMakingItUp)
{
    struct Case {
        const char* change;
        const char *origin, *value;
    };
    const Case cases[] = {
        {"INSERT INTO Proses VALUES ('YB0AA', NULL, '59')", "tabel Proses, kolom Waktu", "NULL"},
        {"INSERT INTO Proses VALUES (NULL, '2001-11-05 19:30:00', '59')", "tabel Proses, kolom Callsign", "NULL"},
        {"INSERT INTO Proses VALUES ('', '2001-11-05 19:30:00', '59')", "tabel Proses, kolom Callsign", "\"\""},
        {"UPDATE Konfigurasi SET SelisihWaktu = NULL", "tabel Konfigurasi, kolom SelisihWaktu", "NULL"},
        {"UPDATE Konfigurasi SET SelisihWaktu = '25:00:00'", "tabel Konfigurasi, kolom SelisihWaktu", "\"25:00:00\""},
        {"UPDATE Konfigurasi SET SelisihWaktu = '99:59:59'", "tabel Konfigurasi, kolom SelisihWaktu", "\"99:59:59\""},
    };
    for (const auto& c : cases) {
        RollCallData d = rollCallData();
        addContact(d, "YB0AA", "2001-11-05 19:29:00", "59");
        d.database->exec(c.change);
        d.openAllRecordsets();
        Console con{d, dialogs, tx, clock, view, kDir};
        std::string msg;
        try {
            con.startUp();
        } catch (const db::DbError& e) {
            msg = e.what();
        }
        for (const char* part : {c.origin, "record dengan rowid", c.value})
            EXPECT_NE(msg.find(part), std::string::npos) << c.change << ": " << msg;
    }
}

TEST_F(ConsoleTest, ClocksShowLocalTimeAndUtc)
{
    struct Case {
        const char* offset;
        DateTime now;
        const char *local, *utc;
    };
    const Case cases[] = {
        {"07:00:00", k3amOn5Nov, "05 Nov 03:00:00", "04 Nov 20:00:00"},
        {"-05:00:00", DateTime::fromParts(2001, 12, 31, 21, 15, 30), "31 Dec 21:15:30", "01 Jan 02:15:30"},
        {"00:00:00", DateTime::fromParts(2002, 3, 1, 0, 0, 0), "01 Mar 00:00:00", "01 Mar 00:00:00"},
        {"23:59:59", DateTime::fromParts(2002, 3, 1, 0, 0, 0), "01 Mar 00:00:00", "28 Feb 00:00:01"},
        {"-23:59:59", DateTime::fromParts(2002, 3, 1, 0, 0, 0), "01 Mar 00:00:00", "01 Mar 23:59:59"},
    };
    for (const auto& c : cases) {
        data.database->exec(std::string("UPDATE Konfigurasi SET SelisihWaktu = '") + c.offset + "'");
        data.openAllRecordsets();
        clock.set(c.now);
        console.startUp();
        EXPECT_EQ(console.screen().Clock[0], c.local) << c.offset;
        EXPECT_EQ(console.screen().Clock[1], c.utc) << c.offset;
    }
    clock.advanceSeconds(61);
    console.WatchTimer();
    EXPECT_EQ(console.screen().Clock[0], "01 Mar 00:01:01");
}

// ---- the pile-up window, colours and marks -----------------------------------------------

TEST_F(ConsoleTest, WindowFollowsTheSelectionOverTenStations)
{
    startWithPileUp(stations(10));
    EXPECT_EQ(shownPileUp(), "YB1 YB2 YB3 YB4 YB5 YB6");
    // Down to station 7 and back up to 1: the window moves only when the selection leaves it.
    struct Step {
        int key, selected, top;
    };
    const Step steps[] = {
        {vk::Down, 2, 1}, {vk::Down, 3, 1}, {vk::Down, 4, 1},
        {vk::Down, 5, 1}, {vk::Down, 6, 1}, {vk::Down, 7, 2},
        {vk::Up, 6, 2},   {vk::Up, 5, 2},   {vk::Up, 4, 2},
        {vk::Up, 3, 2},   {vk::Up, 2, 2},   {vk::Up, 1, 1},
    };
    for (const auto& s : steps) {
        keyUp(s.key);
        EXPECT_EQ(data.Selected, s.selected);
        EXPECT_EQ(data.PileUpTop, s.top) << "selected " << s.selected;
        if (s.selected == 7) {
            EXPECT_EQ(shownPileUp(), "YB2 YB3 YB4 YB5 YB6 YB7");
            EXPECT_EQ(console.screen().pileUp[5].colour, consolecolour::Red);
        }
    }
    EXPECT_EQ(shownPileUp(), "YB1 YB2 YB3 YB4 YB5 YB6");
    EXPECT_EQ(console.screen().Jumlah, "10 Stasiun");
}

TEST_F(ConsoleTest, SelectionStopsAtTheEndsOfThePileUp)
{
    startWithPileUp(stations(10));
    keyUp(vk::Up);
    EXPECT_EQ(data.Selected, 1);
    EXPECT_EQ(data.PileUpTop, 1);
    press(vk::Down, 12);
    EXPECT_EQ(data.Selected, 10);
    EXPECT_EQ(data.PileUpTop, 5);
    EXPECT_EQ(shownPileUp(), "YB5 YB6 YB7 YB8 YB9 YB10");
}

TEST_F(ConsoleTest, RemovingTheLastOfSevenLeavesTheWindowWhereItWas)
{
    startWithPileUp(stations(7));
    press(vk::Down, 6);
    ASSERT_EQ(data.PileUpTop, 2);
    dialogs.batal = [](const StationRecord& s) {
        EXPECT_EQ(s.Callsign, "YB7") << "Batal shows the selected station";
        return true;
    };
    keyUp(vk::Delete);
    EXPECT_EQ(log, EventLog{"Batal"});
    EXPECT_EQ(data.Selected, 6);
    EXPECT_EQ(data.PileUpTop, 2);
    EXPECT_EQ(shownPileUp(), "YB2 YB3 YB4 YB5 YB6 -");
    press(vk::Up, 4);
    EXPECT_EQ(data.PileUpTop, 2) << "selection on station 2";
    keyUp(vk::Up);
    EXPECT_EQ(data.PileUpTop, 1);
    EXPECT_EQ(shownPileUp(), "YB1 YB2 YB3 YB4 YB5 YB6");
}

TEST_F(ConsoleTest, RowsAreColouredAndMarkedByWorkedAndSelected)
{
    restoreContacts({"YB2", "YB4"});
    // YB2 twice: both entries carry the same mark.
    startWithPileUp({"YB1", "YB2", "YB3", "YB4", "YB2"});
    struct Row {
        const char* mark;
        std::int32_t colour;
    };
    auto expectRows = [&](std::vector<Row> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const PileUpRow& r = console.screen().pileUp[i];
            EXPECT_EQ(r.Status, rows[i].mark) << "row " << i;
            EXPECT_EQ(r.colour, rows[i].colour) << "row " << i;
        }
    };
    expectRows({{kMarkNotWorked, consolecolour::Red},
                {kMarkWorked, consolecolour::Blue},
                {kMarkNotWorked, consolecolour::Black},
                {kMarkWorked, consolecolour::Blue},
                {kMarkWorked, consolecolour::Blue}});
    keyUp(vk::Down);
    expectRows({{kMarkNotWorked, consolecolour::Black},
                {kMarkWorked, consolecolour::Magenta},
                {kMarkNotWorked, consolecolour::Black}});
    EXPECT_FALSE(console.screen().pileUp[5].colour) << "a row that never showed a station keeps the default colour";
    const PileUpRow& second = console.screen().pileUp[1];
    EXPECT_EQ(second.Nama, "OM YB2");
    EXPECT_EQ(second.VELTU, "DKI Jakarta, Jakarta Selatan");
    EXPECT_EQ(second.Total, "1");
}

TEST_F(ConsoleTest, ClearedRowsKeepTheirColour)
{
    startWithPileUp({"YB1", "YB2"});
    keyUp(vk::Down);
    dialogs.batal = [](const StationRecord&) { return true; };
    keyUp(vk::Delete);
    EXPECT_EQ(shownPileUp(), "YB1 - - - - -");
    EXPECT_EQ(console.screen().pileUp[1].colour, consolecolour::Red);
    keyUp(vk::Delete);
    EXPECT_EQ(shownPileUp(), "- - - - - -");
    EXPECT_EQ(console.screen().Jumlah, "0 Stasiun");
    EXPECT_EQ(console.screen().pileUp[0].colour, consolecolour::Red);
}

TEST_F(ConsoleTest, ClickOnARowSelectsItsStationAndBelowTheEndDoesNothing)
{
    start();
    const int before = view.redraws[Area::PileUp];
    console.SelectPileupByMouse(2);
    EXPECT_EQ(view.redraws[Area::PileUp], before) << "empty pile-up: not even a redraw";
    EXPECT_EQ(data.PileUpTop, 1);

    startWithPileUp(stations(8));
    press(vk::Down, 6);
    ASSERT_EQ(data.PileUpTop, 2);
    console.SelectPileupByMouse(2);
    EXPECT_EQ(data.Selected, 4);
    EXPECT_EQ(console.screen().pileUp[2].colour, consolecolour::Red);
    EXPECT_EQ(data.PileUpTop, 2);

    startWithPileUp(stations(3));
    const int redraws = view.redraws[Area::PileUp];
    console.SelectPileupByMouse(3);
    EXPECT_EQ(data.Selected, 1);
    EXPECT_EQ(view.redraws[Area::PileUp], redraws);
}

TEST_F(ConsoleTest, ClickOnTheLastStationsRowSelectsIt)
{
    startWithPileUp(stations(3));
    console.SelectPileupByMouse(2);
    EXPECT_EQ(data.Selected, 3);
    EXPECT_EQ(console.screen().pileUp[2].colour, consolecolour::Red);
}

// ---- commands ----------------------------------------------------------------------------

TEST_F(ConsoleTest, EnterStationsAppendsToThePileUpAndMarksThemAnew)
{
    restoreContacts({"YB9"});
    startWithPileUp({"YB1", "YB2"});
    keyUp(vk::Down);
    // Entered again, and one already worked: neither is refused.
    dialogs.catat = entering(data, {"YB1", "YB9"});
    keyUp(vk::Insert);
    EXPECT_EQ(log, EventLog{"Catat"});
    EXPECT_EQ(data.NewStations.count(), 2);
    EXPECT_EQ(shownPileUp(), "YB1 YB2 YB1 YB9 - -");
    EXPECT_EQ(data.Selected, 2);
    EXPECT_EQ(console.screen().pileUp[3].Status, kMarkWorked);
    EXPECT_EQ(data.PileUp[3].Waktu, DateTime());
    EXPECT_EQ(data.PileUp[3].RST, "");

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
            EXPECT_EQ(v.redraws[Area::Contacts], contactsDrawn + 1) << "also at an end";
        }
    }
}

TEST_F(ConsoleTest, EnterOnAWorkedStationPointsAtTheEarlierContact)
{
    restoreContacts({"C1", "C2", "C3", "C4", "C5", "C6", "YB7", "C8", "C9"});
    startWithPileUp({"YB1", "YB7"});
    keyUp(vk::Down);
    press(vk::PageUp, 2);
    keyUp(vk::Return);
    EXPECT_EQ(log, EventLog{"Salah"});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke 7");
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
        EXPECT_EQ(con.screen().pileUp[0].Status, kMarkNotWorked);
        EXPECT_EQ(con.screen().pileUp[1].Status, kMarkWorked);
        events.clear();
        con.KeyUp(vk::Return, 0);
        EXPECT_EQ(events, EventLog{"Salah"});
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(dlg.messages[0], "Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke 1");
        EXPECT_EQ(d.QSOList.count(), 1);
        EXPECT_EQ(d.Proses->recordCount(), 1);
        EXPECT_EQ(countOf(*d.database, std::string("Anggota WHERE Callsign = '") + c.first + "'"), 1);

        Closing closing(d, [] {});
        closing.close(c.first, c.first);
        db::QueryRecordset m(*d.database, "SELECT Total, Nilai FROM Anggota WHERE Callsign = ?",
                             {std::string(c.again)});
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
    press(vk::PageUp, 2);
    dialogs.simpan = saving();
    keyUp(vk::Return);
    EXPECT_EQ(log, EventLog{"Simpan"});
    EXPECT_EQ(shownPileUp(), "YB2 YB1 YB3 - - -");
    EXPECT_EQ(data.Selected, 1) << "the station that followed the saved one";
    EXPECT_EQ(console.screen().pileUp[1].Status, kMarkWorked) << "the other YB1 is now worked";
    EXPECT_EQ(data.QSOPage, 2) << "the last page";
    EXPECT_EQ(shownContacts(), "9:YB1 - - -");
    EXPECT_EQ(console.screen().QSOTotal, "9 Stasiun");
    EXPECT_EQ(data.Proses->recordCount(), 9);

    keyUp(vk::Return);
    EXPECT_EQ(shownPileUp(), "YB1 YB3 - - - -");
}

TEST_F(ConsoleTest, CancelledSaveStillTurnsToTheLastPage)
{
    restoreContacts(stations(9, "C"));
    startWithPileUp({"YB1"});
    press(vk::PageUp, 2);
    ASSERT_EQ(data.QSOPage, 0);
    keyUp(vk::Return);
    EXPECT_EQ(log, EventLog{"Simpan"});
    EXPECT_EQ(data.QSOList.count(), 9);
    EXPECT_EQ(data.QSOPage, 2);
    EXPECT_EQ(shownPileUp(), "YB1 - - - - -");
}

TEST_F(ConsoleTest, EndOfRollCallWithNothingLoggedEndsAtOnce)
{
    startWithPileUp({"YB1"});
    keyUp(vk::F4, vk::AltMask);
    EXPECT_EQ(log, EventLog{"end"});
}

TEST_F(ConsoleTest, EndOfRollCallWithContactsAsksAndComesBack)
{
    restoreContacts({"C1"});
    startWithPileUp({"YB1"});
    const int before = view.redraws[Area::PileUp];
    keyUp(vk::F4, vk::AltMask);
    EXPECT_EQ(log, EventLog{"Akhiri"});
    EXPECT_EQ(view.redraws[Area::PileUp], before + 1);
}

// ---- the key map -------------------------------------------------------------------------

TEST_F(ConsoleTest, KeyMap)
{
    struct Case {
        const char* name;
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
        EXPECT_LE(log.size(), 1u) << c.name;
    }
}

TEST_F(ConsoleTest, AltF4CountsWhenAltIsReleasedFirst)
{
    restoreContacts({"C1"});
    start();
    console.KeyDown(vk::F4, vk::AltMask);
    console.KeyUp(vk::F4, 0);
    EXPECT_EQ(log, EventLog{"Akhiri"});
    log.clear();
    console.KeyDown(vk::F4, 6); // Ctrl+Alt+F4, Ctrl and Alt let go first
    console.KeyUp(vk::F4, 0);
    console.KeyUp(vk::F4, 0); // a release without its press
    EXPECT_TRUE(log.empty());
}

TEST_F(ConsoleTest, FunctionKeysWithoutAnnouncementsDoNothing)
{
    start();
    for (int key = vk::F9; key <= vk::F12; ++key)
        keyUp(key);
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
    console.closeRequested();
    console.KeyUp(vk::F4, vk::AltMask);
    EXPECT_EQ(log, EventLog{"Akhiri"});
    // The next Alt+F4 counts again, as the key alone and as a close request alone.
    console.KeyDown(vk::F4, vk::AltMask);
    console.KeyUp(vk::F4, vk::AltMask);
    console.closeRequested();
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
    EXPECT_EQ(log, (EventLog{"port 888=1", "play Beep.WAV", "play Beep.WAV", "port 888=0"}));
}

} // namespace
