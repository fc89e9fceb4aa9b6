#pragma once

#include <filesystem>
#include <stdexcept>

struct RollCallData;

// A start that cannot go on: the message names the file and what is wrong, for the operator.
struct StartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The console's claim on its database file, held while the object lives. The operating
// system drops it when the process ends in any way, so a killed console never blocks the
// next start.
class ConsoleLock {
public:
    // Throws StartError when a console already holds the file. A file that cannot be opened,
    // or is not a regular file, is left to the database layer to report; it is never waited on.
    explicit ConsoleLock(const std::filesystem::path& file);
    ~ConsoleLock();
    ConsoleLock(ConsoleLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    ConsoleLock& operator=(ConsoleLock&&) = delete;
    ConsoleLock(const ConsoleLock&) = delete;
    ConsoleLock& operator=(const ConsoleLock&) = delete;

private:
    int m_fd = -1;
};

// Opens the file for the console before anything shows: one console per file, the schema
// and keys checked, the file proven writable, every member callsign readable as stored, and
// the record sets opened. Throws StartError or db::DbError, the file unchanged.
ConsoleLock openConsoleData(RollCallData& data, const std::filesystem::path& file);
