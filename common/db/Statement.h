#pragma once

#include "db/Value.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement. Binding is 1-based as in SQLite; step() returns true while a row
// is available. The statement is reset before each new binding round by reset().
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);

    void reset();
    void bind(int index, const Value& value);
    bool step();
    int columnCount() const;
    std::string columnName(int index) const;
    // "tabel T, kolom F" for a column read straight from a table; "kolom <name>" otherwise.
    std::string columnOrigin(int index) const;
    Value column(int index) const;
    const std::string& sql() const { return m_sql; }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const noexcept;
    };
    sqlite3* m_db;
    std::string m_sql;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_stmt;
};

} // namespace db
