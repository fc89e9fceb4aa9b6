#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The report file: the report's lines in Windows-1252, each followed by CR LF.
namespace report {

// A report file that could not be written or read back. The message is for the operator:
// it names the file and the reason, in Indonesian.
class ReportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends one line's bytes and its CR LF: one byte per character, a character Windows-1252
// cannot hold written as '?', a control character (below 0x20, and 0x7F) as a blank.
void appendLine(std::string& bytes, std::u32string_view line);

// Writes a report file a line at a time, holding only a small buffer: the bytes go to a new
// file in the same directory, which commit() renames over the file. Until then, and whatever
// fails, the earlier file stays as it was and the new one is removed; a print still reading
// the earlier file goes on reading it. A file that cannot be written is not told line by
// line: the first failure is kept, later lines are dropped, and commit() throws it as a
// ReportFileError.
class ReportWriter {
public:
    explicit ReportWriter(std::filesystem::path file);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    void line(std::u32string_view line);
    void commit();

private:
    struct Temp;
    void flush();
    void write(std::string_view bytes);

    std::filesystem::path m_file;
    std::unique_ptr<Temp> m_temp;
    std::string m_buffer;
    std::string m_error;
};

std::string readFile(const std::filesystem::path& file);

} // namespace report
