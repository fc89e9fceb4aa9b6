/*
 * Implements the shared fixtures. These are temporary database files cleared together with their
 * WAL and shared-memory files, a file copy made after checkpointing its WAL, a bare SQLite
 * connection that prepares each SQL text once, and the report date format.
 */
#include "Fixtures.h"

#include <stdexcept>

#include <unistd.h>

namespace bench {

// The process id in the name keeps concurrent runs apart. Leftovers from an earlier run are
// removed first, and this remove throws on any failure other than a missing file.
TempFile::TempFile(const std::string& name)
    : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".MDB"))
{
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(m_path.string() + suffix);
}

// The error_code overload keeps the destructor from throwing.
TempFile::~TempFile()
{
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(m_path.string() + suffix, ec);
}

void copyDatabase(sqlite3* handle, const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A TRUNCATE checkpoint moves the WAL's pages into the main file, so copying the main file
    // alone carries every committed row.
    if (sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

Bare::Bare(const std::filesystem::path& file)
{
    // Opens without SQLITE_OPEN_CREATE, so the file must already exist.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");
}

Bare::~Bare()
{
    for (auto& [sql, s] : m_statements)
        sqlite3_finalize(s);
    sqlite3_close_v2(m_db);
}

sqlite3_stmt* Bare::prepare(const char* sql)
{
    // operator[] inserts a null pointer for new SQL text, so only the first call with that text
    // prepares.
    sqlite3_stmt*& s = m_statements[sql];
    if (!s && sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(m_db));
    return s;
}

void Bare::exec(const std::string& sql)
{
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
}

void Bare::run(sqlite3_stmt* s)
{
    int rc;
    // Steps past any result rows. The statement is reset before any throw, so it can be used again
    // either way.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

std::string reportDate(const unsigned char* stored)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!stored)
        return {};
    const char* s = reinterpret_cast<const char*>(stored);
    // Reads the month from the stored characters 5 and 6. (month + 11) % 12 turns 1 into Jan and
    // 12 into Dec. For example, "2001-11-05 19:30:00" becomes "05-Nov-2001 19:30:00".
    const int month = (s[5] - '0') * 10 + (s[6] - '0');
    char out[32];
    std::snprintf(out, sizeof out, "%.2s-%s-%.4s %.8s", s + 8, months[(month + 11) % 12], s, s + 11);
    return out;
}

} // namespace bench
