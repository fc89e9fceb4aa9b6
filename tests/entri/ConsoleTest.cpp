// The console's start-up and restore, and what the pile-up and contact rows show.

#include "ConsoleFixture.h"

#include "ConfigError.h"
#include "db/DbError.h"
#include "VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// ---- start-up and restore ----------------------------------------------------------------

TEST_F(ConsoleTest, RestoreTurnsToThePageOfTheLastContact)
{
    // Contacts show four per page and page numbers start at 0. Five contacts turn to page 1, which
    // holds contact 5 and three empty rows. Nine contacts turn to page 2.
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
        // A fresh Console over this case's own data, sharing the fixture's fakes.
        Console con{d, dialogs, tx, clock, view, kDir};
        con.startUp();
        SCOPED_TRACE(c.contacts);
        EXPECT_EQ(d.QSOList.count(), c.contacts);
        EXPECT_EQ(d.QSOPage, c.page);
        // The restored contacts carry "55", yet LastRST comes out as "59+".
        EXPECT_EQ(d.LastRST, "59+") << "whatever the restored contacts carry";
        EXPECT_EQ(con.screen().QSOTotal, std::to_string(c.contacts) + " Stasiun");
        std::string rows;
        for (const auto& row : con.screen().contacts)
            rows += (rows.empty() ? "" : " ") + (row.QSONomor.empty() ? std::string("-") : row.QSONomor + ":" + row.QSOCallsign);
        EXPECT_EQ(rows, c.rows);
        // After a restore the pile-up is empty: Selected and PileUpTop stay at 1 and Jumlah counts
        // 0.
        EXPECT_EQ(d.Selected, 1);
        EXPECT_EQ(d.PileUpTop, 1);
        EXPECT_EQ(con.screen().Jumlah, "0 Stasiun");
    }
}

TEST_F(ConsoleTest, RestoredContactsKeepOrderAndShowTheMembersNames)
{
    // The roster names carry blanks at either end, and the sex code is "L", "P" or empty. The
    // expected rows show the names trimmed, with "OM" for L, "YL" for P and no prefix when the
    // code is empty.
    addMember(data, "YB0AA", "Budi Santoso  ", "L");
    addMember(data, "YC1BB", "Sari", "P");
    addMember(data, "YD2CC", "  Joko", "");
    addContact(data, "YD2CC", DateTime::fromParts(2001, 11, 5, 19, 30, 0), "59");
    // The lower-case callsign still finds YC1BB's name, as the expected row "YL Sari" shows. An
    // empty RST shows as empty.
    addContact(data, "yc1bb", DateTime::fromParts(2001, 11, 5, 19, 31, 5), "");
    addContact(data, "YE3DD", DateTime::fromParts(2001, 11, 5, 19, 32, 10), "57");
    // Just after midnight the date rolls over to 06/11/01. The time is shown as dd/mm/yy hh:mm:ss.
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
    // Even this contact of a registered member is restored with no Veltu and a Total of 0.
    EXPECT_EQ(data.QSOList[4].Veltu, "");
    EXPECT_EQ(data.QSOList[4].Total, 0);
}

TEST_F(ConsoleTest, StartUpReadsTheSettingsAndDrawsEverything)
{
    start();
    EXPECT_EQ(console.screen().Lokal, "Paguyuban Radio Uji");
    // The offset "07:00:00" becomes 7 × 3600 = 25200 seconds.
    EXPECT_EQ(data.SelisihWaktu.totalSeconds(), 7 * 3600);
    for (const auto& name : console.screen().WaveName)
        EXPECT_EQ(name, "") << "no AUDIO folder is no error";
    // startUp draws each of the four areas exactly once.
    EXPECT_EQ(view.redraws[Area::Captions], 1);
    EXPECT_EQ(view.redraws[Area::Contacts], 1);
    EXPECT_EQ(view.redraws[Area::Clocks], 1);
    EXPECT_EQ(view.redraws[Area::PileUp], 1);
    EXPECT_TRUE(log.empty()) << "station entry is the form's to open, once it shows";
}

TEST_F(ConsoleTest, StartUpWithoutAKonfigurasiRecordSaysSo)
{
    data.database->exec("DELETE FROM Konfigurasi");
    // The recordsets are reopened so that the deleted record is no longer seen.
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
    // The refused values are NULL or empty callsigns, a NULL time, a NULL offset, and offsets of
    // 24 hours or more. "23:59:59" is accepted in the clock test below. Each error names the
    // table, the column and the record, with the value in quotes, or NULL.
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
        // A valid contact is written first, so the faulty record is not the only one in the table.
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
    // UTC is local time minus the offset. 03:00 on 5 Nov minus 7 h gives 20:00 on 4 Nov, and
    // 21:15:30 on 31 Dec plus 5 h gives 02:15:30 on 1 Jan. Midnight on 1 Mar 2002 minus 23:59:59
    // gives 00:00:01 on 28 Feb, because 2002 has no 29 Feb.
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
        // startUp runs again for each case so that it picks up the changed offset.
        console.startUp();
        EXPECT_EQ(console.screen().Clock[0], c.local) << c.offset;
        EXPECT_EQ(console.screen().Clock[1], c.utc) << c.offset;
    }
    // WatchTimer refreshes the clocks from the clock's current time: midnight plus 61 s shows
    // 00:01:01.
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
    // The window holds six rows. It scrolls only once the selection falls outside it. Station 7
    // moves the top to 2 (7 − 6 + 1), and moving back up keeps the top at 2 until station 1 is
    // selected.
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
            // Row index 5 is YB7, and the selected row is red.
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
    // Twelve presses from station 1 stop at station 10. The top becomes 10 − 6 + 1 = 5.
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
    // A Batal that returns true confirms the removal. It is the only dialog logged.
    dialogs.batal = [](const StationRecord& s) {
        EXPECT_EQ(s.Callsign, "YB7") << "Batal shows the selected station";
        return true;
    };
    keyUp(vk::Delete);
    EXPECT_EQ(log, EventLog{"Batal"});
    // The selection falls back to the new last station. The window stays at top 2, leaving its
    // sixth row empty instead of scrolling back to YB1.
    EXPECT_EQ(data.Selected, 6);
    EXPECT_EQ(data.PileUpTop, 2);
    EXPECT_EQ(shownPileUp(), "YB2 YB3 YB4 YB5 YB6 -");
    // Four presses reach station 2, which is still inside the window. The fifth press reaches
    // station 1, and only then does the top return to 1.
    press(vk::Up, 4);
    EXPECT_EQ(data.PileUpTop, 2) << "selection on station 2";
    keyUp(vk::Up);
    EXPECT_EQ(data.PileUpTop, 1);
    EXPECT_EQ(shownPileUp(), "YB1 YB2 YB3 YB4 YB5 YB6");
}

TEST_F(ConsoleTest, RowsAreColouredAndMarkedByWorkedAndSelected)
{
    // YB2 and YB4 are restored as contacts, so in the pile-up they count as worked.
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
    // Colours: the selected row is red when not worked and magenta when worked. Other worked rows
    // are blue and other rows are black.
    expectRows({{kMarkNotWorked, consolecolour::Red},
                {kMarkWorked, consolecolour::Blue},
                {kMarkNotWorked, consolecolour::Black},
                {kMarkWorked, consolecolour::Blue},
                {kMarkWorked, consolecolour::Blue}});
    keyUp(vk::Down);
    expectRows({{kMarkNotWorked, consolecolour::Black},
                {kMarkWorked, consolecolour::Magenta},
                {kMarkNotWorked, consolecolour::Black}});
    // A colour of 0 is the default, so the row is expected to test false.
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
    // Removing YB2 leaves its row empty, but the row keeps the red of the last selection shown
    // there. The next Delete removes YB1.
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
    // Clicking on an empty pile-up leaves both the redraw count and PileUpTop unchanged.
    const int before = view.redraws[Area::PileUp];
    console.SelectPileupByMouse(2);
    EXPECT_EQ(view.redraws[Area::PileUp], before) << "empty pile-up: not even a redraw";
    EXPECT_EQ(data.PileUpTop, 1);

    startWithPileUp(stations(8));
    press(vk::Down, 6);
    ASSERT_EQ(data.PileUpTop, 2);
    // Screen rows count from 0 and map to station PileUpTop + row: top 2, row 2 gives station 4.
    console.SelectPileupByMouse(2);
    EXPECT_EQ(data.Selected, 4);
    EXPECT_EQ(console.screen().pileUp[2].colour, consolecolour::Red);
    EXPECT_EQ(data.PileUpTop, 2);

    startWithPileUp(stations(3));
    const int redraws = view.redraws[Area::PileUp];
    // Row 3 lies below the three stations, so the selection stays at 1 and no redraw happens.
    console.SelectPileupByMouse(3);
    EXPECT_EQ(data.Selected, 1);
    EXPECT_EQ(view.redraws[Area::PileUp], redraws);
}

TEST_F(ConsoleTest, ClickOnTheLastStationsRowSelectsIt)
{
    startWithPileUp(stations(3));
    // Row 2 is the third station, the last one, and selecting it colours that row red.
    console.SelectPileupByMouse(2);
    EXPECT_EQ(data.Selected, 3);
    EXPECT_EQ(console.screen().pileUp[2].colour, consolecolour::Red);
}

} // namespace
