/*
 * Tests the pure helpers behind choosing and printing a report: building the roll-call list from
 * the Kegiatan table, reading back the number an item starts with, converting report bytes for the
 * printer, and wording the messages shown when lp fails or cannot start. Each test feeds fixed
 * input and compares the exact output, so any change to a format or a message must be mirrored
 * here. The print command is checked as a plain argument vector for lp.
 */
#include "Chooser.h"
#include "PrintJob.h"

#include "db/Database.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

namespace {

TEST(RollCallChoices, OneItemPerRollCallInOrderWithTheLastChosen)
{
    auto db = db::Database::createInMemory();
    // Rows go in by ascending KodeKegiatan, with seconds in Awal and an operator in small letters
    // or left empty, to show how each is carried into the items.
    db->exec("INSERT INTO Kegiatan (KodeKegiatan, Awal, Akhir, OperatorRollCall, OperatorKomputer, Total) VALUES"
             " (3, '2001-11-05 19:04:09', '2001-11-05 20:00:00', 'YB0AAA', 'YC0BBB', 4),"
             " (7, '2002-01-09 08:30:59', '2002-01-09 09:00:00', 'yd1ccc', 'YC0BBB', 2),"
             " (12, '2010-12-31 23:59:00', '2011-01-01 00:10:00', '', 'YC0BBB', 1)");
    db::TableRecordset kegiatan(*db, "Kegiatan");

    const RollCallChoices c = rollCallChoices(kegiatan);

    // Each item is the code, then Awal as dd/mm/yy hh:mm with seconds dropped, then
    // OperatorRollCall as stored; for example '2001-11-05 19:04:09' becomes 05/11/01 19:04.
    const std::vector<std::string> expected = {
        "3 (Tgl: 05/11/01 19:04, Op: YB0AAA)",
        "7 (Tgl: 09/01/02 08:30, Op: yd1ccc)",
        "12 (Tgl: 31/12/10 23:59, Op: )",
    };
    EXPECT_EQ(c.items, expected);
    // selected is the index of the last item, here 2 of 0 to 2.
    EXPECT_EQ(c.selected, 2);
}

TEST(RollCallChoices, NoRollCallGivesAnEmptyListWithNothingChosen)
{
    auto db = db::Database::createInMemory();
    db::TableRecordset kegiatan(*db, "Kegiatan");

    const RollCallChoices c = rollCallChoices(kegiatan);

    EXPECT_TRUE(c.items.empty());
    // -1 is the selection when the table holds no rows.
    EXPECT_EQ(c.selected, -1);
}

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
    // 2147483647 is the largest int32 and reads back whole; 2147483648 overflows and gives 0, as
    // do an empty item and one without leading digits.
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(c.item), c.expected) << c.item;
}

TEST(PrintFileText, DrawingBytesAsCodePage437AndTheRestAsWindows1252)
{
    // Rule ends and line, the closing marks, accented letters, the euro sign, CR LF.
    const std::string bytes = "\xFE\xC4\xC4\xFE \xAE\xAE Akhir \xAF\xAF D\xE9sir\xE9\x65 \x80\xE4\r\n";
    // Unlike viewerText, CR LF is kept as it is, and the result is UTF-32.
    EXPECT_EQ(printFileText(bytes), U"■──■ «« Akhir »» Désirée €ä\r\n");
}

TEST(PrintJob, MessagesSayWhyNothingWasPrinted)
{
    struct Case {
        const char* name;
        bool crashed;
        int exitCode;
        std::string_view standardError;
        std::optional<std::string> message;
    };
    // Exit 0 without a crash gives no message whatever standard error holds; otherwise nonblank
    // standard error is quoted, trimmed at both ends but with inner indentation kept, and blank
    // standard error gives the status or crash sentence.
    const Case cases[] = {
        {"success says nothing", false, 0, "", std::nullopt},
        {"success with chatter says nothing", false, 0, "lp: warning\n", std::nullopt},
        {"its own words", false, 1, "lp: Error - No default destination.\n",
         "Laporan tidak dapat dicetak:\nlp: Error - No default destination."},
        {"words kept inside, trimmed around", false, 2, "\n  lp: a\n  lp: b \r\n",
         "Laporan tidak dapat dicetak:\nlp: a\n  lp: b"},
        {"silent failure gives its status", false, 3, " \n",
         "Laporan tidak dapat dicetak: program \"lp\" berakhir dengan status 3."},
        {"crash without words", true, 0, "", "Laporan tidak dapat dicetak: program \"lp\" terhenti sebelum selesai."},
        {"crash with words", true, 9, "lp: killed", "Laporan tidak dapat dicetak:\nlp: killed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printEndedMessage("lp", c.crashed, c.exitCode, c.standardError), c.message) << c.name;

    // true selects the not-found wording with its package hint; false quotes the given error text
    // in parentheses.
    EXPECT_EQ(printNotStartedMessage("lp", true, ""),
              "Laporan tidak dapat dicetak: program \"lp\" tidak ditemukan. Pasanglah paket cups-client agar laporan "
              "dapat dicetak.");
    EXPECT_EQ(printNotStartedMessage("lp", false, "Permission denied"),
              "Laporan tidak dapat dicetak: program \"lp\" tidak dapat dijalankan (Permission denied).");
}

TEST(PrintJob, CommandSendsTheFileRawWithoutAShell)
{
    EXPECT_EQ(printCommand(), (std::vector<std::string>{"lp", "-o", "raw", "TEMP.PRN"}));
}

} // namespace
