/*
 * Wraps SQLite prepared statements and their results. check turns any result code other than OK,
 * ROW or DONE into a DbError that carries SQLite's message, and each Statement method that can
 * fail goes through it. A Statement is prepared when it is built and finalized by its unique_ptr
 * deleter. A run is bind or bindAll, then step or tryStep until no row is left, then reset, which
 * also clears the bindings. Values are read through valueInto, which maps SQLite's storage classes
 * onto the Value variant.
 */
#include "db/Statement.h"

#include "db/DbError.h"

#include <sqlite3.h>

namespace db {

int check(sqlite3* db, int rc, std::string_view what)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    // The extended code tells more (SQLITE_BUSY_SNAPSHOT, SQLITE_IOERR_FSYNC) where the
    // connection still holds it for this failure.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // The connection's extended code is used only when its low byte matches rc. For SQLITE_BUSY,
    // whose low byte is 5, the extended SQLITE_BUSY_SNAPSHOT also has low byte 5, so it is kept. A
    // code left over from an earlier failure does not match, and rc is used instead.
    const int code = (extended & 0xff) == (rc & 0xff) ? extended : rc;
    // Without a connection there is no per-connection message, so the generic text for rc is used.
    throw DbError(code, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void Statement::Finalizer::operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }

Statement::Statement(sqlite3* db, const std::string& sql) : m_db(db), m_sql(sql)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    // Ownership is taken before check can throw, so any statement SQLite handed back is still
    // finalized when the constructor fails.
    m_stmt.reset(raw);
    check(db, rc, "Menyiapkan perintah \"" + sql + "\" gagal");
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    // After this, every parameter reads as NULL until it is bound again.
    sqlite3_clear_bindings(m_stmt.get());
}

namespace {

int bindValue(sqlite3_stmt* s, int index, const Value& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return sqlite3_bind_null(s, index);
    if (auto i = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(s, index, *i);
    if (auto d = std::get_if<double>(&value))
        return sqlite3_bind_double(s, index, *d);
    const auto& t = std::get<std::string>(value);
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, which is why the caller's string may go
    // away right after the call.
    return sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

} // namespace

void Statement::bind(int index, const Value& value)
{
    // check is reached only with a failing code here, so it always throws.
    if (int rc = bindValue(m_stmt.get(), index, value); rc != SQLITE_OK)
        check(m_db, rc, "Mengikat nilai pada \"" + m_sql + "\" gagal");
}

void Statement::bindAll(std::span<const Value> values, int first)
{
    // For example, bindAll of two values with first = 3 binds ?3 and then ?4.
    for (const Value& v : values)
        bind(first++, v);
}

int Statement::tryStep()
{
    int rc = sqlite3_step(m_stmt.get());
    // A failed step is reset at once so the statement can run again; the code is returned for a
    // later move to report.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        sqlite3_reset(m_stmt.get());
    return rc;
}

bool Statement::step() { return step({}); }

bool Statement::step(std::string_view what)
{
    int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // check() reads the message before the reset can replace it.
    try {
        check(m_db, rc, what.empty() ? "Menjalankan \"" + m_sql + "\" gagal" : std::string(what));
    } catch (...) {
        sqlite3_reset(m_stmt.get());
        throw;
    }
    // Reached only if check returned, that is, when rc was SQLITE_OK.
    return false;
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt.get()); }

std::string Statement::columnName(int index) const
{
    const char* n = sqlite3_column_name(m_stmt.get(), index);
    // A name SQLite cannot give reads as the empty text.
    return n ? n : "";
}

namespace {

// One value of the current row. The connection is used by one thread only, so the value
// SQLite hands out unprotected is safe to read.
void valueInto(sqlite3_value* v, Value& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        out.emplace<std::monostate>();
        return;
    case SQLITE_INTEGER:
        out = static_cast<std::int64_t>(sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return;
    // Text and BLOB values both land here. The pointer is taken before the byte count, so the
    // count is that of the text as converted.
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
        // Assigning into an existing string keeps its buffer, which avoids an allocation for each
        // row when the same out is reused.
        if (auto t = std::get_if<std::string>(&out))
            t->assign(p ? p : "", n);
        else
            out.emplace<std::string>(p ? p : "", n);
    }
    }
}

} // namespace

void Statement::columnsInto(int first, std::span<Value> out) const
{
    for (std::size_t i = 0; i < out.size(); ++i)
        valueInto(sqlite3_column_value(m_stmt.get(), first + static_cast<int>(i)), out[i]);
}

std::string Statement::columnOrigin(int index) const
{
    const char* table = sqlite3_column_table_name(m_stmt.get(), index);
    const char* field = sqlite3_column_origin_name(m_stmt.get(), index);
    // For a computed column SQLite gives no table or origin name, so the result falls back to the
    // column's name.
    if (table && field)
        return std::string("tabel ") + table + ", kolom " + field;
    return "kolom " + columnName(index);
}

Value Statement::column(int index) const
{
    Value v;
    valueInto(sqlite3_column_value(m_stmt.get(), index), v);
    return v;
}

} // namespace db
