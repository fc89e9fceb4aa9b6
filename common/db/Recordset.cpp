#include "db/Recordset.h"

#include "DateTime.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace db {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

int indexOf(const std::vector<std::string>& columns, std::string_view field)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i], field))
            return static_cast<int>(i);
    return -1;
}

std::string sqlName(const std::string& name) { return '"' + name + '"'; }

} // namespace

// ---- Recordset: typed reads ------------------------------------------------------------

bool Recordset::isNull(std::string_view field) const { return db::isNull(value(field)); }

std::string Recordset::text(std::string_view field) const
{
    Value v = value(field);
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    if (auto i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    return {};
}

void Recordset::malformed(std::string_view field, const Value& v, const char* expected) const
{
    std::string shown;
    if (auto s = std::get_if<std::string>(&v))
        shown = *s;
    else if (auto i = std::get_if<std::int64_t>(&v))
        shown = std::to_string(*i);
    else if (auto d = std::get_if<double>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        shown = buf;
    }
    throw DbError(SQLITE_MISMATCH, origin(field) + " berisi \"" + shown + "\", bukan " + expected + ".");
}

std::int64_t Recordset::number(std::string_view field) const
{
    Value v = value(field);
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto d = std::get_if<double>(&v)) {
        if (*d != std::trunc(*d) || std::fabs(*d) > 9.0e15)
            malformed(field, v, "bilangan bulat");
        return static_cast<std::int64_t>(*d);
    }
    if (auto s = std::get_if<std::string>(&v)) {
        char* end = nullptr;
        errno = 0;
        long long n = std::strtoll(s->c_str(), &end, 10);
        if (end == s->c_str() || *end != '\0' || errno == ERANGE)
            malformed(field, v, "bilangan bulat");
        return n;
    }
    return 0;
}

DateTime Recordset::timeValue(std::string_view field, std::optional<DateTime> (*parse)(std::string_view),
                              const char* expected) const
{
    Value v = value(field);
    if (db::isNull(v))
        return DateTime();
    const auto* s = std::get_if<std::string>(&v);
    std::optional<DateTime> t = s ? parse(*s) : std::nullopt;
    if (!t)
        malformed(field, v, expected);
    return *t;
}

DateTime Recordset::date(std::string_view field) const
{
    return timeValue(field, DateTime::fromStorage, "tanggal/waktu berbentuk YYYY-MM-DD HH:MM:SS");
}

DateTime Recordset::duration(std::string_view field) const
{
    return timeValue(field, DateTime::fromDuration, "selisih waktu berbentuk [-]HH:MM:SS");
}

// ---- TableRecordset --------------------------------------------------------------------

TableRecordset::TableRecordset(Database& db, std::string table) : m_db(db), m_table(std::move(table))
{
    Statement& info = m_db.cached("SELECT name FROM pragma_table_info(?)");
    info.bind(1, m_table);
    while (info.step())
        m_columns.push_back(std::get<std::string>(info.column(0)));
    if (m_columns.empty())
        throw DbError(SQLITE_ERROR, "Basis data \"" + m_db.name() + "\" tidak memiliki tabel " + m_table + ".");
    moveFirst();
}

void TableRecordset::fail(const char* operation, const std::string& reason) const
{
    throw DbError(SQLITE_MISUSE, "Tabel " + m_table + ", " + operation + ": " + reason);
}

void TableRecordset::requireCurrent(const char* operation) const
{
    if (m_state != State::OnRecord)
        fail(operation, "tidak ada record yang aktif");
}

bool TableRecordset::load(const std::string& whereOrderSql, const std::vector<Value>& params)
{
    Statement& s = m_db.cached("SELECT rowid, * FROM " + sqlName(m_table) + " " + whereOrderSql + " LIMIT 1");
    for (std::size_t i = 0; i < params.size(); ++i)
        s.bind(static_cast<int>(i) + 1, params[i]);
    if (!s.step())
        return false;
    m_rowid = std::get<std::int64_t>(s.column(0));
    m_row.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_row.push_back(s.column(static_cast<int>(i) + 1));
    s.reset();
    m_state = State::OnRecord;
    return true;
}

std::int64_t TableRecordset::recordCount()
{
    Statement& s = m_db.cached("SELECT count(*) FROM " + sqlName(m_table));
    s.step();
    auto n = std::get<std::int64_t>(s.column(0));
    s.reset();
    return n;
}

void TableRecordset::moveFirst()
{
    if (!load("ORDER BY rowid", {}))
        m_state = State::Empty;
}

void TableRecordset::moveLast()
{
    if (!load("ORDER BY rowid DESC", {}))
        m_state = State::Empty;
}

void TableRecordset::moveNext()
{
    if (m_state == State::Eof || m_state == State::Empty)
        fail("MoveNext", "sudah melewati record terakhir");
    bool found = m_state == State::Bof ? load("ORDER BY rowid", {})
                                       : load("WHERE rowid > ? ORDER BY rowid", {Value(m_rowid)});
    if (!found)
        m_state = State::Eof;
}

void TableRecordset::movePrevious()
{
    if (m_state == State::Bof || m_state == State::Empty)
        fail("MovePrevious", "sudah sebelum record pertama");
    bool found = m_state == State::Eof ? load("ORDER BY rowid DESC", {})
                                       : load("WHERE rowid < ? ORDER BY rowid DESC", {Value(m_rowid)});
    if (!found)
        m_state = State::Bof;
}

int TableRecordset::columnIndex(std::string_view field) const
{
    int i = indexOf(m_columns, field);
    if (i < 0)
        fail("membaca kolom", "kolom " + std::string(field) + " tidak ada");
    return i;
}

Value TableRecordset::value(std::string_view field) const
{
    int i = columnIndex(field);
    requireCurrent("membaca kolom");
    return m_row[static_cast<std::size_t>(i)];
}

std::string TableRecordset::origin(std::string_view field) const
{
    const int i = indexOf(m_columns, field);
    return "Basis data \"" + m_db.name() + "\", tabel " + m_table + ", kolom " +
           (i < 0 ? std::string(field) : m_columns[static_cast<std::size_t>(i)]);
}

bool TableRecordset::findFirst(const Criterion& criterion)
{
    bool found = load("WHERE " + criterion.sql() + " ORDER BY rowid", criterion.values());
    m_noMatch = !found;
    return found;
}

void TableRecordset::addNew()
{
    m_pending = Pending::Adding;
    m_changes.clear();
}

void TableRecordset::edit()
{
    requireCurrent("Edit");
    m_pending = Pending::Editing;
    m_changes.clear();
}

void TableRecordset::set(std::string_view field, Value value)
{
    if (m_pending == Pending::None)
        fail("menulis kolom", "tanpa AddNew atau Edit");
    int i = columnIndex(field);
    for (auto& [c, v] : m_changes)
        if (c == i) {
            v = std::move(value);
            return;
        }
    m_changes.emplace_back(i, std::move(value));
}

void TableRecordset::update()
{
    if (m_pending == Pending::None)
        fail("Update", "tanpa AddNew atau Edit");
    const Pending pending = m_pending;
    m_pending = Pending::None;
    auto changes = std::move(m_changes);
    m_changes.clear();

    if (pending == Pending::Adding) {
        std::string cols, marks;
        for (const auto& [c, v] : changes) {
            cols += (cols.empty() ? "" : ", ") + sqlName(m_columns[static_cast<std::size_t>(c)]);
            marks += marks.empty() ? "?" : ", ?";
        }
        std::string sql = changes.empty() ? "INSERT INTO " + sqlName(m_table) + " DEFAULT VALUES"
                                          : "INSERT INTO " + sqlName(m_table) + " (" + cols + ") VALUES (" + marks + ")";
        Statement& s = m_db.cached(sql);
        for (std::size_t i = 0; i < changes.size(); ++i)
            s.bind(static_cast<int>(i) + 1, changes[i].second);
        s.step();
        s.reset();
        m_lastAdded = sqlite3_last_insert_rowid(m_db.handle());
        return;
    }

    requireCurrent("Update");
    if (changes.empty())
        return;
    std::string sets;
    for (const auto& [c, v] : changes)
        sets += (sets.empty() ? "" : ", ") + sqlName(m_columns[static_cast<std::size_t>(c)]) + " = ?";
    Statement& s = m_db.cached("UPDATE " + sqlName(m_table) + " SET " + sets + " WHERE rowid = ?");
    int n = 1;
    for (const auto& [c, v] : changes)
        s.bind(n++, v);
    s.bind(n, Value(m_rowid));
    s.step();
    s.reset();
    for (auto& [c, v] : changes)
        m_row[static_cast<std::size_t>(c)] = std::move(v);
}

void TableRecordset::deleteCurrent()
{
    requireCurrent("Delete");
    Statement& s = m_db.cached("DELETE FROM " + sqlName(m_table) + " WHERE rowid = ?");
    s.bind(1, Value(m_rowid));
    s.step();
    s.reset();
    m_state = State::Deleted;
}

// ---- QueryRecordset --------------------------------------------------------------------

QueryRecordset::QueryRecordset(Database& db, const std::string& sql, const std::vector<Value>& params)
    : m_file(db.name())
{
    Statement s(db.handle(), sql);
    for (std::size_t i = 0; i < params.size(); ++i)
        s.bind(static_cast<int>(i) + 1, params[i]);
    for (int i = 0; i < s.columnCount(); ++i) {
        m_columns.push_back(s.columnName(i));
        m_origins.push_back(s.columnOrigin(i));
    }
    while (s.step()) {
        std::vector<Value> row;
        row.reserve(m_columns.size());
        for (int i = 0; i < s.columnCount(); ++i)
            row.push_back(s.column(i));
        m_rows.push_back(std::move(row));
    }
}

void QueryRecordset::moveFirst() { m_pos = m_rows.empty() ? -1 : 0; }
void QueryRecordset::moveLast() { m_pos = static_cast<std::int64_t>(m_rows.size()) - 1; }

void QueryRecordset::moveNext()
{
    if (eof())
        throw DbError(SQLITE_MISUSE, "Kueri: MoveNext sudah melewati record terakhir");
    ++m_pos;
}

void QueryRecordset::movePrevious()
{
    if (m_pos < 0)
        throw DbError(SQLITE_MISUSE, "Kueri: MovePrevious sudah sebelum record pertama");
    --m_pos;
}

Value QueryRecordset::value(std::string_view field) const
{
    int i = indexOf(m_columns, field);
    if (i < 0)
        throw DbError(SQLITE_MISUSE, "Kueri: kolom " + std::string(field) + " tidak ada");
    if (m_pos < 0 || eof())
        throw DbError(SQLITE_MISUSE, "Kueri: tidak ada record yang aktif");
    return m_rows[static_cast<std::size_t>(m_pos)][static_cast<std::size_t>(i)];
}

std::string QueryRecordset::origin(std::string_view field) const
{
    const int i = indexOf(m_columns, field);
    const std::string where = i < 0 ? "kolom " + std::string(field) : m_origins[static_cast<std::size_t>(i)];
    return "Basis data \"" + m_file + "\", " + where;
}

} // namespace db
