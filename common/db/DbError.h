#pragma once

#include <stdexcept>
#include <string>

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

} // namespace db
