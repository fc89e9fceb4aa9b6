#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The print command for a report file: lp sends it to the default printer unchanged.
std::vector<std::string> printCommand(const std::filesystem::path& reportFile = "TEMP.PRN");

// What the operator is told when the print command cannot be started: not found on PATH,
// or the reason the system gave.
std::string printNotStartedMessage(const std::string& program, bool notFound, const std::string& reason);

// What the operator is told when the print command has ended: nothing when it succeeded;
// else what it wrote on standard error, or, when it wrote nothing, how it ended.
std::optional<std::string> printEndedMessage(const std::string& program, bool crashed, int exitCode,
                                             std::string_view standardError);
