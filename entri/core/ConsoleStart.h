#pragma once

#include <filesystem>
#include <stdexcept>

class Console;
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

// Opens the file for the console: one console per file, the schema and keys checked, the file
// proven writable, and the record sets opened. Writes nothing: the file keeps its journal
// mode. Throws StartError or db::DbError, the file unchanged.
ConsoleLock openConsoleData(RollCallData& data, const std::filesystem::path& file);

// The console's start before any window shows: the file opened as above, everything the
// start reads from it read and checked (Console::startUp), and only then the file switched to
// WAL. Throws StartError or db::DbError (ConfigError for a Konfigurasi without a record) with
// the file byte for byte as it was and nothing new beside it.
ConsoleLock startConsole(RollCallData& data, const std::filesystem::path& file, Console& console);
