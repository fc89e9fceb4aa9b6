/*
 * Checks the text the print job shows when its print program fails, crashes or cannot start, and
 * the command it runs. Each case gives the program's name, whether it crashed, its exit code and
 * its standard error, and expects either no message or the exact text.
 */
#include "PrintJob.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(PrintJob, MessagesSayWhyNothingWasPrinted)
{
    struct Case {
        const char* name;
        bool crashed;
        int exitCode;
        std::string_view standardError;
        std::optional<std::string> message;
    };
    // A zero exit without a crash gives no message, whatever standard error holds. Otherwise,
    // error text that is not blank is shown trimmed at both ends but kept as is inside, even after
    // a crash with exit code 9. Only blank text falls back to the exit status or to the crash.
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
