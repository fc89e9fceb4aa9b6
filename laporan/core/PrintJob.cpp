/*
 * Builds the lp command that prints a report and the Indonesian messages shown when printing
 * cannot start or ends badly. When the command fails, its own standard error is preferred over a
 * message about how it ended.
 */
#include "PrintJob.h"

std::vector<std::string> printCommand(const std::filesystem::path& reportFile)
{
    // "-o raw" makes CUPS send the bytes without filtering them.
    return {"lp", "-o", "raw", reportFile.string()};
}

std::string printNotStartedMessage(const std::string& program, bool notFound, const std::string& reason)
{
    if (notFound)
        return "Laporan tidak dapat dicetak: program \"" + program +
               "\" tidak ditemukan. Pasanglah paket cups-client agar laporan dapat dicetak.";
    return "Laporan tidak dapat dicetak: program \"" + program + "\" tidak dapat dijalankan (" + reason + ").";
}

std::optional<std::string> printEndedMessage(const std::string& program, bool crashed, int exitCode,
                                             std::string_view standardError)
{
    if (!crashed && exitCode == 0)
        return std::nullopt;
    // The command's own words, without the line breaks and blanks around them.
    const auto first = standardError.find_first_not_of(" \t\r\n");
    // Example: "\n  lp: error\n" becomes "lp: error"; an all-blank standard error gives an empty
    // text.
    const std::string said =
        first == std::string_view::npos
            ? std::string()
            : std::string(standardError.substr(first, standardError.find_last_not_of(" \t\r\n") + 1 - first));
    if (!said.empty())
        return "Laporan tidak dapat dicetak:\n" + said;
    // With nothing written, a crash is reported whatever exitCode holds.
    if (crashed)
        return "Laporan tidak dapat dicetak: program \"" + program + "\" terhenti sebelum selesai.";
    return "Laporan tidak dapat dicetak: program \"" + program + "\" berakhir dengan status " +
           std::to_string(exitCode) + ".";
}
