#include "db/Statement.h"

#include "db/DbError.h"

#include <sqlite3.h>

namespace db {

void Statement::Finalizer::operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }

Statement::Statement(sqlite3* db, const std::string& sql) : m_db(db), m_sql(sql)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    m_stmt.reset(raw);
    if (rc != SQLITE_OK)
        throw DbError(rc, "Menyiapkan perintah \"" + sql + "\" gagal: " + sqlite3_errmsg(db));
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    sqlite3_clear_bindings(m_stmt.get());
}

void Statement::bind(int index, const Value& value)
{
    sqlite3_stmt* s = m_stmt.get();
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value))
        rc = sqlite3_bind_null(s, index);
    else if (auto i = std::get_if<std::int64_t>(&value))
        rc = sqlite3_bind_int64(s, index, *i);
    else if (auto d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(s, index, *d);
    else {
        const auto& t = std::get<std::string>(value);
        rc = sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        throw DbError(rc, "Mengikat nilai pada \"" + m_sql + "\" gagal: " + sqlite3_errmsg(m_db));
}

bool Statement::step()
{
    int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    std::string msg = sqlite3_errmsg(m_db);
    sqlite3_reset(m_stmt.get());
    throw DbError(rc, "Menjalankan \"" + m_sql + "\" gagal: " + msg);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt.get()); }

std::string Statement::columnName(int index) const
{
    const char* n = sqlite3_column_name(m_stmt.get(), index);
    return n ? n : "";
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
