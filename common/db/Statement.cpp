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
    const int code = (extended & 0xff) == (rc & 0xff) ? extended : rc;
    throw DbError(code, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void Statement::Finalizer::operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }

Statement::Statement(sqlite3* db, const std::string& sql) : m_db(db), m_sql(sql)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    m_stmt.reset(raw);
    check(db, rc, "Menyiapkan perintah \"" + sql + "\" gagal");
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    sqlite3_clear_bindings(m_stmt.get());
}

namespace {

// The one place where a value meets a parameter; text is copied by SQLite only when asked.
int bindValue(sqlite3_stmt* s, int index, const Value& value, bool copy)
{
    if (std::holds_alternative<std::monostate>(value))
        return sqlite3_bind_null(s, index);
    if (auto i = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(s, index, *i);
    if (auto d = std::get_if<double>(&value))
        return sqlite3_bind_double(s, index, *d);
    const auto& t = std::get<std::string>(value);
    return sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
}

} // namespace

void Statement::bind(int index, const Value& value)
{
    if (int rc = bindValue(m_stmt.get(), index, value, true); rc != SQLITE_OK)
        check(m_db, rc, "Mengikat nilai pada \"" + m_sql + "\" gagal");
}

void Statement::bindAll(std::span<const Value> values, int first)
{
    for (const Value& v : values)
        if (int rc = bindValue(m_stmt.get(), first++, v, false); rc != SQLITE_OK)
            check(m_db, rc, "Mengikat nilai pada \"" + m_sql + "\" gagal");
}

int Statement::tryStep()
{
    int rc = sqlite3_step(m_stmt.get());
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
    return false;
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt.get()); }

std::string Statement::columnName(int index) const
{
    const char* n = sqlite3_column_name(m_stmt.get(), index);
    return n ? n : "";
}

namespace {

// One value of the current row. The caller holds the connection's mutex, which makes the
// column's value safe to read as a protected one.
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
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
        if (auto t = std::get_if<std::string>(&out))
            t->assign(p ? p : "", n);
        else
            out.emplace<std::string>(p ? p : "", n);
    }
    }
}

// Holds the connection's mutex (none in single-thread mode) for a row read a column at a time.
class ConnectionHold {
public:
    explicit ConnectionHold(sqlite3* db) : m_mutex(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_mutex); }
    ~ConnectionHold() { sqlite3_mutex_leave(m_mutex); }
    ConnectionHold(const ConnectionHold&) = delete;
    ConnectionHold& operator=(const ConnectionHold&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

} // namespace

void Statement::columnsInto(int first, std::span<Value> out) const
{
    // Every sqlite3_column_* call takes and leaves the connection's mutex; a row is read under
    // one hold instead, a column's value once, its type, text and length without a lock each.
    const ConnectionHold hold(m_db);
    for (std::size_t i = 0; i < out.size(); ++i)
        valueInto(sqlite3_column_value(m_stmt.get(), first + static_cast<int>(i)), out[i]);
}

std::string Statement::columnOrigin(int index) const
{
    const char* table = sqlite3_column_table_name(m_stmt.get(), index);
    const char* field = sqlite3_column_origin_name(m_stmt.get(), index);
    if (table && field)
        return std::string("tabel ") + table + ", kolom " + field;
    return "kolom " + columnName(index);
}

Value Statement::column(int index) const
{
    sqlite3_stmt* s = m_stmt.get();
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_NULL:
        return std::monostate{};
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(s, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, index);
    default: {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, index)));
    }
    }
}

} // namespace db
