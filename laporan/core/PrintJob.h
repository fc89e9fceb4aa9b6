#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The report file as the viewer shows it: the four bytes the reports draw with as code page
// 437 draws them (0xC4 a horizontal line, 0xFE a black square, 0xAE "«", 0xAF "»"), every
// other byte as its Windows-1252 character. One character per byte; CR LF stays as it is.
std::u32string printFileText(std::string_view fileBytes);

// The print command for a report file: lp sends it to the default printer unchanged.
std::vector<std::string> printCommand(const std::filesystem::path& reportFile = "TEMP.PRN");

// Starts the command (searched on PATH, no shell) in the current directory and returns at
// once; its exit is reaped in the background, so no zombie stays. Returns the message for
// the operator when the command cannot be started.
std::optional<std::string> startPrintJob(const std::vector<std::string>& command);
