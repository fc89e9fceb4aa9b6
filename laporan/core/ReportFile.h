#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

// The report file: the report's lines in Windows-1252, each followed by CR LF.
namespace report {

// A report file that could not be written or read back. The message is for the operator:
// it names the file and the reason, in Indonesian.
class ReportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file: one byte per character, a character Windows-1252 cannot hold
// written as '?', a control character (below 0x20, and 0x7F) as a blank.
std::string encode(std::span<const std::u32string> lines);

// Replaces the file whole with bytes: they go to a new file in the same directory, which is
// then renamed over it, so a failure leaves the earlier file as it was and never half a
// report. A program still reading the earlier file (a print copy) goes on reading it.
void replaceFile(const std::filesystem::path& file, const std::string& bytes);

std::string readFile(const std::filesystem::path& file);

} // namespace report
