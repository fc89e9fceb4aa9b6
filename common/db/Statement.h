#pragma once

#include "db/Value.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement. Binding is 1-based as in SQLite and binds a copy of each value, so
// a caller may let its values go at once; step() returns true while a row is available.
// reset() ends a run and lets go of the values bound.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);

    void reset();
    void bind(int index, const Value& value);
    // Binds values to ?first, ?first+1, ...
    void bindAll(std::span<const Value> values, int first = 1);
    bool step();
    // As step(), a failure told as what (when given), then SQLite's message.
    bool step(std::string_view what);
    // As step(), but a failure is returned (the statement reset) rather than thrown: for a
    // read ahead whose failure belongs to a later move.
    int tryStep();
    int columnCount() const;
    std::string columnName(int index) const;
    // "tabel T, kolom F" for a column read straight from a table; "kolom <name>" otherwise.
    std::string columnOrigin(int index) const;
    Value column(int index) const;
    // Reads columns first, first+1, ... into out, reusing the text's storage where out
    // already holds text.
    void columnsInto(int first, std::span<Value> out) const;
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
