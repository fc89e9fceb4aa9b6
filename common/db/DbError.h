#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace db {

// Every failure of the database layer: the SQLite result code and a message that names
// the file or table, the operation and the reason, ready to be shown to an operator.
class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

// Every SQLite result code of the layer passes here: rc is returned when it is SQLITE_OK,
// SQLITE_ROW or SQLITE_DONE; anything else becomes a DbError with the connection's extended
// code and message, after what ("Menjalankan \"...\" gagal").
int check(sqlite3* db, int rc, std::string_view what);

} // namespace db
