#include "db/Recordset.h"

#include "DateTime.h"
#include "Text.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>

namespace db {

namespace {

int indexOf(const std::vector<std::string>& columns, std::string_view field)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (text::sameIgnoringCase(columns[i], field))
            return static_cast<int>(i);
    return -1;
}

std::string sqlName(const std::string& name) { return '"' + name + '"'; }

[[noreturn]] void queryFail(const std::string& reason) { throw DbError(SQLITE_MISUSE, "Kueri: " + reason); }

int queryField(const std::vector<std::string>& columns, std::string_view field)
{
    const int i = indexOf(columns, field);
    if (i < 0)
        queryFail("kolom " + std::string(field) + " tidak ada");
    return i;
}

const Value& queryValue(const std::vector<Value>& row, bool onRow, int index)
{
    if (!onRow)
        queryFail("tidak ada record yang aktif");
    return row[static_cast<std::size_t>(index)];
}

std::vector<std::string> columnNames(const Statement& s)
{
    std::vector<std::string> names;
    for (int i = 0; i < s.columnCount(); ++i)
        names.push_back(s.columnName(i));
    return names;
}

std::vector<std::string> columnOrigins(const Statement& s)
{
    std::vector<std::string> origins;
    for (int i = 0; i < s.columnCount(); ++i)
        origins.push_back(s.columnOrigin(i));
    return origins;
}

std::string queryOrigin(const std::string& file, const std::vector<std::string>& columns,
                        const std::vector<std::string>& origins, std::string_view field)
{
    const int i = indexOf(columns, field);
    const std::string where = i < 0 ? "kolom " + std::string(field) : origins[static_cast<std::size_t>(i)];
    return "Basis data \"" + file + "\", " + where;
}

} // namespace

// ---- Recordset: typed reads ------------------------------------------------------------

std::string textOf(const Value& v)
{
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

bool Recordset::isNull(std::string_view field) const { return db::isNull(value(field)); }
bool Recordset::isNull(const FieldRef& field) const { return db::isNull(value(field)); }

std::string Recordset::text(std::string_view field) const { return textOf(value(field)); }

void Recordset::malformed(std::string_view field, const Value& v, const char* expected) const
{
    const std::string stored = db::isNull(v) ? std::string("NULL (tidak ada nilai)") : '"' + textOf(v) + '"';
    throw DbError(SQLITE_MISMATCH,
                  origin(field) + ", " + recordName() + " berisi " + stored + ", bukan " + expected + ".");
}

std::string Recordset::callsign(std::string_view field) const
{
    const Value& v = value(field);
    const auto* s = std::get_if<std::string>(&v);
    if (!s || s->find_first_not_of(' ') == std::string::npos)
        malformed(field, v, "callsign");
    return *s;
}

std::int64_t Recordset::numberIn(const Value& v, std::string_view field) const
{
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
    malformed(field, v, "bilangan bulat");
}

std::int64_t Recordset::number(std::string_view field) const { return numberIn(value(field), field); }
std::int64_t Recordset::number(const FieldRef& field) const { return numberIn(value(field), field.name); }

std::int64_t Recordset::sumIn(const Value& v, std::string_view field, std::int64_t addend) const
{
    std::int64_t sum;
    if (__builtin_add_overflow(numberIn(v, field), addend, &sum))
        throw DbError(SQLITE_MISMATCH, origin(field) + ", " + recordName() + " berisi \"" + textOf(v) +
                                           "\"; ditambah " + std::to_string(addend) +
                                           " hasilnya di luar bilangan bulat 64 bit (" +
                                           std::to_string(std::numeric_limits<std::int64_t>::min()) + " sampai " +
                                           std::to_string(std::numeric_limits<std::int64_t>::max()) + ").");
    return sum;
}

std::int64_t Recordset::numberPlus(std::string_view field, std::int64_t addend) const
{
    return sumIn(value(field), field, addend);
}

std::int64_t Recordset::numberPlus(const FieldRef& field, std::int64_t addend) const
{
    return sumIn(value(field), field.name, addend);
}

DateTime Recordset::timeIn(const Value& v, std::string_view field, std::optional<DateTime> (*parse)(std::string_view),
                           const char* expected) const
{
    const auto* s = std::get_if<std::string>(&v);
    std::optional<DateTime> t = s ? parse(*s) : std::nullopt;
    if (!t)
        malformed(field, v, expected);
    return *t;
}

namespace {
constexpr const char* kDateExpected = "tanggal/waktu berbentuk YYYY-MM-DD HH:MM:SS, tahun 0100 sampai 9999";
} // namespace

DateTime Recordset::date(std::string_view field) const
{
    return timeIn(value(field), field, DateTime::fromStorage, kDateExpected);
}

DateTime Recordset::date(const FieldRef& field) const
{
    return timeIn(value(field), field.name, DateTime::fromStorage, kDateExpected);
}

DateTime Recordset::duration(std::string_view field) const
{
    return timeIn(value(field), field, DateTime::fromDuration,
                  "selisih waktu berbentuk [-]HH:MM:SS, dari -23:59:59 sampai 23:59:59");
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
    const std::string from = "SELECT rowid, * FROM " + sqlName(m_table);
    m_forward = prepare(from + " WHERE rowid > ? ORDER BY rowid");
    m_backward = prepare(from + " WHERE rowid < ? ORDER BY rowid DESC");
    m_count = prepare("SELECT count(*) FROM " + sqlName(m_table));
    m_delete = prepare("DELETE FROM " + sqlName(m_table) + " WHERE rowid = ?");
    moveFirst();
}

std::unique_ptr<Statement> TableRecordset::prepare(const std::string& sql) const
{
    return std::make_unique<Statement>(m_db.handle(), sql);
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

void TableRecordset::readRow(const Statement& s)
{
    m_rowid = std::get<std::int64_t>(s.column(0));
    m_row.resize(m_columns.size());
    s.columnsInto(1, m_row);
    m_state = State::OnRecord;
}

void TableRecordset::stopWalk()
{
    if (m_walk) {
        m_walk->reset();
        m_walk = nullptr;
    }
}

bool TableRecordset::seek(bool forward, std::int64_t from, bool walking)
{
    stopWalk();
    Statement& s = forward ? *m_forward : *m_backward;
    s.reset();
    s.bind(1, Value(from));
    if (!s.step())
        return false;
    readRow(s);
    if (!walking) {
        s.reset();
        return true;
    }
    // Reading ahead keeps the statement, and so the read transaction, open only while there
    // is a next record; at the end the walk lets go of the file at once.
    if (s.tryStep() == SQLITE_ROW) {
        m_walk = &s;
        m_walkChanges = sqlite3_total_changes64(m_db.handle());
        m_walkAutocommit = sqlite3_get_autocommit(m_db.handle()) != 0;
    } else {
        s.reset();
    }
    return true;
}

bool TableRecordset::move(bool forward, bool fromStart)
{
    Statement& s = forward ? *m_forward : *m_backward;
    const bool goesOn = !fromStart && m_walk == &s && m_state == State::OnRecord &&
                        sqlite3_total_changes64(m_db.handle()) == m_walkChanges &&
                        (sqlite3_get_autocommit(m_db.handle()) != 0) == m_walkAutocommit;
    if (!goesOn) {
        const std::int64_t from = !fromStart ? m_rowid
                                  : forward  ? std::numeric_limits<std::int64_t>::min()
                                             : std::numeric_limits<std::int64_t>::max();
        return seek(forward, from, true);
    }
    readRow(s);
    if (s.tryStep() != SQLITE_ROW)
        stopWalk();
    return true;
}

std::int64_t TableRecordset::recordCount()
{
    Statement& s = *m_count;
    s.reset();
    s.step();
    auto n = std::get<std::int64_t>(s.column(0));
    s.reset();
    return n;
}

void TableRecordset::moveFirst()
{
    if (!seek(true, std::numeric_limits<std::int64_t>::min(), false))
        m_state = State::Empty;
}

void TableRecordset::moveLast()
{
    if (!seek(false, std::numeric_limits<std::int64_t>::max(), false))
        m_state = State::Empty;
}

void TableRecordset::moveNext()
{
    if (m_state == State::Eof || m_state == State::Empty)
        fail("MoveNext", "sudah melewati record terakhir");
    if (!move(true, m_state == State::Bof)) {
        stopWalk();
        m_state = State::Eof;
    }
}

void TableRecordset::movePrevious()
{
    if (m_state == State::Bof || m_state == State::Empty)
        fail("MovePrevious", "sudah sebelum record pertama");
    if (!move(false, m_state == State::Eof)) {
        stopWalk();
        m_state = State::Bof;
    }
}

int TableRecordset::columnIndex(std::string_view field) const
{
    int i = indexOf(m_columns, field);
    if (i < 0)
        fail("membaca kolom", "kolom " + std::string(field) + " tidak ada");
    return i;
}

const Value& TableRecordset::valueAt(int index) const
{
    requireCurrent("membaca kolom");
    return m_row[static_cast<std::size_t>(index)];
}

std::string TableRecordset::recordName() const { return "record dengan rowid " + std::to_string(m_rowid); }

std::string TableRecordset::origin(std::string_view field) const
{
    const int i = indexOf(m_columns, field);
    return "Basis data \"" + m_db.name() + "\", tabel " + m_table + ", kolom " +
           (i < 0 ? std::string(field) : m_columns[static_cast<std::size_t>(i)]);
}

bool TableRecordset::findFirst(const Criterion& criterion)
{
    auto kept = std::find_if(m_finds.begin(), m_finds.end(),
                             [&](const FindStatement& f) { return f.form.sameForm(criterion); });
    if (kept == m_finds.end()) {
        m_finds.push_back({criterion, prepare("SELECT rowid, * FROM " + sqlName(m_table) + " WHERE " +
                                              criterion.sql() + " ORDER BY rowid LIMIT 1")});
        kept = std::prev(m_finds.end());
    }
    Statement& s = *kept->statement;
    s.reset();
    s.bindAll(criterion.values());
    const bool found = s.step();
    if (found) {
        stopWalk();
        readRow(s);
    }
    s.reset();
    m_noMatch = !found;
    return found;
}

void TableRecordset::addNew()
{
    m_pending = Pending::Adding;
    m_changedColumns.clear();
    m_changedValues.clear();
}

void TableRecordset::edit()
{
    requireCurrent("Edit");
    m_pending = Pending::Editing;
    m_changedColumns.clear();
    m_changedValues.clear();
}

void TableRecordset::set(std::string_view field, Value value)
{
    if (m_pending == Pending::None)
        fail("menulis kolom", "tanpa AddNew atau Edit");
    const int i = columnIndex(field);
    for (std::size_t k = 0; k < m_changedColumns.size(); ++k)
        if (m_changedColumns[k] == i) {
            m_changedValues[k] = std::move(value);
            return;
        }
    m_changedColumns.push_back(i);
    m_changedValues.push_back(std::move(value));
}

Statement& TableRecordset::writeStatement(std::vector<WriteStatement>& kept, bool adding)
{
    for (auto& w : kept)
        if (w.columns == m_changedColumns)
            return *w.statement;
    std::string sql;
    if (adding && m_changedColumns.empty()) {
        sql = "INSERT INTO " + sqlName(m_table) + " DEFAULT VALUES";
    } else if (adding) {
        std::string cols, marks;
        for (int c : m_changedColumns) {
            cols += (cols.empty() ? "" : ", ") + sqlName(m_columns[static_cast<std::size_t>(c)]);
            marks += marks.empty() ? "?" : ", ?";
        }
        sql = "INSERT INTO " + sqlName(m_table) + " (" + cols + ") VALUES (" + marks + ")";
    } else {
        std::string sets;
        for (int c : m_changedColumns)
            sets += (sets.empty() ? "" : ", ") + sqlName(m_columns[static_cast<std::size_t>(c)]) + " = ?";
        sql = "UPDATE " + sqlName(m_table) + " SET " + sets + " WHERE rowid = ?";
    }
    kept.push_back({m_changedColumns, prepare(sql)});
    return *kept.back().statement;
}

void TableRecordset::update()
{
    if (m_pending == Pending::None)
        fail("Update", "tanpa AddNew atau Edit");
    const Pending pending = m_pending;
    m_pending = Pending::None;
    if (pending == Pending::Editing) {
        requireCurrent("Update");
        if (m_changedColumns.empty())
            return;
    }
    stopWalk();
    const bool adding = pending == Pending::Adding;
    Statement& s = writeStatement(adding ? m_inserts : m_updates, adding);
    s.reset();
    s.bindAll(m_changedValues);
    if (!adding)
        s.bind(static_cast<int>(m_changedValues.size()) + 1, Value(m_rowid));
    s.step();
    s.reset();
    if (adding) {
        m_lastAdded = sqlite3_last_insert_rowid(m_db.handle());
    } else {
        for (std::size_t k = 0; k < m_changedColumns.size(); ++k)
            m_row[static_cast<std::size_t>(m_changedColumns[k])] = std::move(m_changedValues[k]);
    }
    m_changedColumns.clear();
    m_changedValues.clear();
}

void TableRecordset::deleteCurrent()
{
    requireCurrent("Delete");
    stopWalk();
    Statement& s = *m_delete;
    s.reset();
    s.bind(1, Value(m_rowid));
    s.step();
    s.reset();
    m_state = State::Deleted;
}

// ---- QueryRecordset --------------------------------------------------------------------

QueryRecordset::QueryRecordset(Database& db, const std::string& sql, const std::vector<Value>& params)
    : m_file(db.name())
{
    const Database::Lease lease(db, sql);
    Statement& s = *lease;
    s.bindAll(params);
    m_columns = columnNames(s);
    m_origins = columnOrigins(s);
    while (s.step()) {
        std::vector<Value> row(m_columns.size());
        s.columnsInto(0, row);
        m_rows.push_back(std::move(row));
    }
}

void QueryRecordset::moveFirst() { m_pos = m_rows.empty() ? -1 : 0; }
void QueryRecordset::moveLast() { m_pos = static_cast<std::int64_t>(m_rows.size()) - 1; }

void QueryRecordset::moveNext()
{
    if (eof())
        queryFail("MoveNext sudah melewati record terakhir");
    ++m_pos;
}

void QueryRecordset::movePrevious()
{
    if (m_pos < 0)
        queryFail("MovePrevious sudah sebelum record pertama");
    --m_pos;
}

int QueryRecordset::fieldIndex(std::string_view field) const { return queryField(m_columns, field); }

const Value& QueryRecordset::valueAt(int index) const
{
    static const std::vector<Value> none;
    const bool onRow = m_pos >= 0 && !eof();
    return queryValue(onRow ? m_rows[static_cast<std::size_t>(m_pos)] : none, onRow, index);
}

std::string QueryRecordset::recordName() const { return "baris ke-" + std::to_string(m_pos + 1) + " hasil kueri"; }

std::string QueryRecordset::origin(std::string_view field) const
{
    return queryOrigin(m_file, m_columns, m_origins, field);
}

// ---- QueryStream -----------------------------------------------------------------------

QueryStream::QueryStream(Database& db, const std::string& sql, std::vector<Value> params)
    : m_file(db.name()), m_params(std::move(params)), m_statement(db, sql)
{
    m_statement->bindAll(m_params);
    m_columns = columnNames(*m_statement);
    m_origins = columnOrigins(*m_statement);
    m_row.resize(m_columns.size());
    read();
}

void QueryStream::read()
{
    m_onRow = m_statement->step();
    if (!m_onRow) {
        m_statement->reset();
        return;
    }
    ++m_count;
    m_statement->columnsInto(0, m_row);
}

void QueryStream::moveFirst()
{
    if (m_count > 1)
        queryFail("MoveFirst tidak tersedia pada kueri yang hanya maju");
}

void QueryStream::moveLast() { queryFail("MoveLast tidak tersedia pada kueri yang hanya maju"); }
void QueryStream::movePrevious() { queryFail("MovePrevious tidak tersedia pada kueri yang hanya maju"); }

void QueryStream::moveNext()
{
    if (!m_onRow)
        queryFail("MoveNext sudah melewati record terakhir");
    read();
}

int QueryStream::fieldIndex(std::string_view field) const { return queryField(m_columns, field); }
const Value& QueryStream::valueAt(int index) const { return queryValue(m_row, m_onRow, index); }

std::string QueryStream::recordName() const { return "baris ke-" + std::to_string(m_count) + " hasil kueri"; }

std::string QueryStream::origin(std::string_view field) const
{
    return queryOrigin(m_file, m_columns, m_origins, field);
}

} // namespace db
