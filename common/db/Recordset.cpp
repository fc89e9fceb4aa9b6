/*
 * Reads records for the programs through three sets that share the typed readers of Recordset:
 * TableRecordset walks one table by rowid and writes to it, QueryRecordset copies a query's whole
 * result into memory, and QueryStream steps through a query row by row inside a transaction. Each
 * typed read takes the stored Value and either converts it or throws a DbError with
 * SQLITE_MISMATCH that names the database, the column's origin and the record. TableRecordset and
 * QueryStream watch the database from construction to destruction, and the end of a transaction
 * drops any statement they hold open. Every statement is leased from the database's statement
 * cache.
 */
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

// Field names match without regard to letter case; the first match wins and -1 means none.
int indexOf(const std::vector<std::string>& columns, std::string_view field)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (text::sameIgnoringCase(columns[i], field))
            return static_cast<int>(i);
    return -1;
}

// Double quotes make SQL read table and column names as identifiers in the statements built here.
std::string sqlName(const std::string& name) { return '"' + name + '"'; }

// SQLITE_MISUSE marks a caller's mistake with a query set, not an engine failure.
[[noreturn]] void queryFail(const std::string& reason) { throw DbError(SQLITE_MISUSE, "Kueri: " + reason); }

int queryField(const std::vector<std::string>& columns, std::string_view field)
{
    const int i = indexOf(columns, field);
    if (i < 0)
        queryFail("kolom " + std::string(field) + " tidak ada");
    return i;
}

// onRow is tested first, so an index is never applied to the empty row passed when no row is
// current.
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

// Each column's origin is kept only to name it in error messages.
std::vector<std::string> columnOrigins(const Statement& s)
{
    std::vector<std::string> origins;
    for (int i = 0; i < s.columnCount(); ++i)
        origins.push_back(s.columnOrigin(i));
    return origins;
}

// A field the query lacks is named as given; a known one is named by the origin its statement
// reported.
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
    // Doubles print with up to 15 significant digits, so 2.5 gives "2.5" and 1e20 gives "1e+20";
    // any other kind of value gives an empty string.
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
    // NULL is spelled out, while any other value is quoted as text, so an empty string and a
    // missing value read differently to the operator.
    const std::string stored = db::isNull(v) ? std::string("NULL (tidak ada nilai)") : '"' + textOf(v) + '"';
    throw DbError(SQLITE_MISMATCH,
                  origin(field) + ", " + recordName() + " berisi " + stored + ", bukan " + expected + ".");
}

std::string Recordset::callsign(std::string_view field) const
{
    const Value& v = value(field);
    const auto* s = std::get_if<std::string>(&v);
    // Only a text value with at least one character other than a space passes: "", "   " and the
    // integer 1234 all fail.
    if (!s || s->find_first_not_of(' ') == std::string::npos)
        malformed(field, v, "callsign");
    return *s;
}

std::int64_t Recordset::numberIn(const Value& v, std::string_view field) const
{
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto d = std::get_if<double>(&v)) {
        // A double passes only when it is whole and at most 9e15 in size, which is below 2^53, so
        // every passing value converts exactly: 3.0 gives 3, while 3.5 and 1e16 fail.
        if (*d != std::trunc(*d) || std::fabs(*d) > 9.0e15)
            malformed(field, v, "bilangan bulat");
        return static_cast<std::int64_t>(*d);
    }
    if (auto s = std::get_if<std::string>(&v)) {
        char* end = nullptr;
        errno = 0;
        // All of the text must be a base-10 integer: strtoll skips leading blanks, so " 42" passes
        // but "42 ", "" and "4x" fail, and values beyond 64 bits fail through ERANGE.
        long long n = std::strtoll(s->c_str(), &end, 10);
        if (end == s->c_str() || *end != '\0' || errno == ERANGE)
            malformed(field, v, "bilangan bulat");
        return n;
    }
    // NULL and any other kind of value is never a number.
    malformed(field, v, "bilangan bulat");
}

std::int64_t Recordset::number(std::string_view field) const { return numberIn(value(field), field); }
std::int64_t Recordset::number(const FieldRef& field) const { return numberIn(value(field), field.name); }

std::int64_t Recordset::sumIn(const Value& v, std::string_view field, std::int64_t addend) const
{
    std::int64_t sum;
    // The builtin reports overflow instead of wrapping, so a stored maximum 64-bit value plus 1
    // throws with the allowed range in the message.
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

// Only text is handed to parse, which decides the accepted form; NULL or a number fails at once.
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
    {
        const Database::Lease info(m_db, "SELECT name FROM pragma_table_info(?)");
        info->bind(1, m_table);
        while (info->step())
            m_columns.push_back(std::get<std::string>(info->column(0)));
    }
    if (m_columns.empty())
        throw DbError(SQLITE_ERROR, "Basis data \"" + m_db.name() + "\" tidak memiliki tabel " + m_table + ".");
    // rowid is column 0, ahead of every table column, so readRow copies the values from column 1
    // on.
    const std::string from = "SELECT rowid, * FROM " + sqlName(m_table);
    // Strict comparisons with the current rowid let a move carry on past a record deleted in the
    // meantime.
    m_forwardSql = from + " WHERE rowid > ? ORDER BY rowid";
    m_backwardSql = from + " WHERE rowid < ? ORDER BY rowid DESC";
    m_rowSql = from + " WHERE rowid = ?";
    m_countSql = "SELECT count(*) FROM " + sqlName(m_table);
    m_deleteSql = "DELETE FROM " + sqlName(m_table) + " WHERE rowid = ?";
    // The set starts on its first record, or Empty, before it starts to watch transactions.
    moveFirst();
    m_db.watch(*this);
}

TableRecordset::~TableRecordset()
{
    m_db.unwatch(*this);
}

// Any open walk goes; after a rollback the current record is re-read on its next use, and a rowid
// added inside that transaction is forgotten.
void TableRecordset::transactionEnded(bool rolledBack) noexcept
{
    stopWalk();
    if (rolledBack) {
        m_current.rolledBack = true;
        if (m_lastAddedInTransaction)
            m_lastAdded = 0;
    }
    m_lastAddedInTransaction = false;
}

void TableRecordset::fail(const char* operation, const std::string& reason) const
{
    throw DbError(SQLITE_MISUSE, "Tabel " + m_table + ", " + operation + ": " + reason);
}

// The connection's change count is stored with the row, so current() can tell whether a write
// happened since.
void TableRecordset::readRow(const Statement& s) const
{
    m_current.rowid = std::get<std::int64_t>(s.column(0));
    m_current.values.resize(m_columns.size());
    s.columnsInto(1, m_current.values);
    m_current.state = State::OnRecord;
    m_current.changes = m_db.changes();
    m_current.rolledBack = false;
}

const TableRecordset::Current& TableRecordset::current(const char* operation) const
{
    // A record read while the count was 10 is read again once any write on this connection has
    // made it 11, or after a rollback; if its rowid is gone, it becomes Deleted.
    if (m_current.state == State::OnRecord && (m_current.rolledBack || m_current.changes != m_db.changes())) {
        const Database::Lease s(m_db, m_rowSql);
        s->bind(1, Value(m_current.rowid));
        if (s->step())
            readRow(*s);
        else
            m_current.state = State::Deleted;
    }
    if (m_current.state == State::Deleted)
        fail(operation, "record yang aktif sudah dihapus");
    if (m_current.state != State::OnRecord)
        fail(operation, "tidak ada record yang aktif");
    return m_current;
}

// from is an exclusive bound; when no row lies beyond it, m_current is left untouched and false is
// returned.
bool TableRecordset::seek(bool forward, std::int64_t from, bool walking)
{
    stopWalk();
    Database::Lease s(m_db, forward ? m_forwardSql : m_backwardSql);
    s->bind(1, Value(from));
    if (!s->step())
        return false;
    readRow(*s);
    // Reading ahead keeps the statement, and so a read transaction, open: only within a
    // transaction, whose end stops the walk, and only while there is a next record. A failure
    // to read ahead is met again by the next move.
    if (walking && m_db.inTransaction() && s->tryStep() == SQLITE_ROW) {
        m_walk.emplace(std::move(s));
        m_walkForward = forward;
        m_walkChanges = m_db.changes();
    }
    return true;
}

bool TableRecordset::move(bool forward, bool fromStart)
{
    // The kept statement already sits on the next row, so it is used only when the direction
    // matches and no write or transaction end has come between.
    if (!fromStart && m_walk && m_walkForward == forward && m_current.state == State::OnRecord &&
        m_walkChanges == m_db.changes()) {
        // The row read ahead becomes current, and the statement steps once more so the next move
        // finds its row ready; without another row the walk stops.
        readRow(**m_walk);
        if ((*m_walk)->tryStep() != SQLITE_ROW)
            stopWalk();
        return true;
    }
    // Forward from Bof starts below every rowid and backward from Eof above every rowid; otherwise
    // the current rowid, even a deleted one, is the bound.
    const std::int64_t from = !fromStart ? m_current.rowid
                              : forward  ? std::numeric_limits<std::int64_t>::min()
                                         : std::numeric_limits<std::int64_t>::max();
    return seek(forward, from, true);
}

// Counts the whole table, whatever the position.
std::int64_t TableRecordset::recordCount()
{
    const Database::Lease s(m_db, m_countSql);
    s->step();
    return std::get<std::int64_t>(s->column(0));
}

// Jumps do not read ahead, so no statement is left open.
void TableRecordset::moveFirst()
{
    if (!seek(true, std::numeric_limits<std::int64_t>::min(), false))
        m_current.state = State::Empty;
}

void TableRecordset::moveLast()
{
    if (!seek(false, std::numeric_limits<std::int64_t>::max(), false))
        m_current.state = State::Empty;
}

// Eof and Empty refuse; from Bof the first record is read, and past the last one the state becomes
// Eof.
void TableRecordset::moveNext()
{
    if (m_current.state == State::Eof || m_current.state == State::Empty)
        fail("MoveNext", "sudah melewati record terakhir");
    if (!move(true, m_current.state == State::Bof))
        m_current.state = State::Eof;
}

void TableRecordset::movePrevious()
{
    if (m_current.state == State::Bof || m_current.state == State::Empty)
        fail("MovePrevious", "sudah sebelum record pertama");
    if (!move(false, m_current.state == State::Eof))
        m_current.state = State::Bof;
}

int TableRecordset::columnIndex(std::string_view field) const
{
    int i = indexOf(m_columns, field);
    if (i < 0)
        fail("membaca kolom", "kolom " + std::string(field) + " tidak ada");
    return i;
}

// current() comes first, so a value from a record changed or rolled back since its read is fresh.
const Value& TableRecordset::valueAt(int index) const
{
    return current("membaca kolom").values[static_cast<std::size_t>(index)];
}

std::string TableRecordset::recordName() const { return "record dengan rowid " + std::to_string(m_current.rowid); }

std::string TableRecordset::origin(std::string_view field) const
{
    const int i = indexOf(m_columns, field);
    return "Basis data \"" + m_db.name() + "\", tabel " + m_table + ", kolom " +
           (i < 0 ? std::string(field) : m_columns[static_cast<std::size_t>(i)]);
}

// SQL is kept per form of criterion and its values are bound on each search, so one prepared
// statement serves every search of that form.
const std::string& TableRecordset::findSql(const Criterion& criterion)
{
    for (const auto& [form, sql] : m_findSql)
        if (form.sameForm(criterion))
            return sql;
    m_findSql.emplace_back(criterion, "SELECT rowid, * FROM " + sqlName(m_table) + " WHERE " + criterion.sql() +
                                          " ORDER BY rowid LIMIT 1");
    return m_findSql.back().second;
}

bool TableRecordset::findFirst(const Criterion& criterion)
{
    const Database::Lease s(m_db, findSql(criterion));
    s->bindAll(criterion.values());
    const bool found = s->step();
    // A failed search leaves the position as it was and only sets m_noMatch.
    if (found) {
        stopWalk();
        readRow(*s);
    }
    m_noMatch = !found;
    return found;
}

void TableRecordset::addNew()
{
    m_pending = Pending::Adding;
    m_changedColumns.clear();
    m_changedValues.clear();
}

// current() throws unless a live record is current, so Edit never begins on a deleted record.
void TableRecordset::edit()
{
    current("Edit");
    m_pending = Pending::Editing;
    m_changedColumns.clear();
    m_changedValues.clear();
}

void TableRecordset::set(std::string_view field, Value value)
{
    if (m_pending == Pending::None)
        fail("menulis kolom", "tanpa AddNew atau Edit");
    const int i = columnIndex(field);
    // Setting a column again replaces its value, so each column appears once, in the order it was
    // first set.
    for (std::size_t k = 0; k < m_changedColumns.size(); ++k)
        if (m_changedColumns[k] == i) {
            m_changedValues[k] = std::move(value);
            return;
        }
    m_changedColumns.push_back(i);
    m_changedValues.push_back(std::move(value));
}

// For an update of columns [2, 0] this builds UPDATE "t" SET "c2" = ?, "c0" = ? WHERE rowid = ?;
// adding with no columns set gives INSERT ... DEFAULT VALUES.
const std::string& TableRecordset::writeSql(bool adding)
{
    auto& kept = adding ? m_insertSql : m_updateSql;
    for (const auto& [columns, sql] : kept)
        if (columns == m_changedColumns)
            return sql;
    std::string names, marks;
    for (int c : m_changedColumns) {
        const std::string& name = m_columns[static_cast<std::size_t>(c)];
        names += (names.empty() ? "" : ", ") + sqlName(name) + (adding ? "" : " = ?");
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string into = "INSERT INTO " + sqlName(m_table);
    kept.emplace_back(m_changedColumns, !adding ? "UPDATE " + sqlName(m_table) + " SET " + names + " WHERE rowid = ?"
                                        : names.empty() ? into + " DEFAULT VALUES"
                                                        : into + " (" + names + ") VALUES (" + marks + ")");
    return kept.back().second;
}

void TableRecordset::update()
{
    if (m_pending == Pending::None)
        fail("Update", "tanpa AddNew atau Edit");
    // The pending state is cleared before anything can throw, so a failed Update needs a new
    // AddNew or Edit.
    const Pending pending = m_pending;
    m_pending = Pending::None;
    const bool adding = pending == Pending::Adding;
    // An Edit with nothing changed still checks that the record exists and then writes nothing.
    if (!adding && (m_changedColumns.empty() || m_current.state != State::OnRecord)) {
        current("Update");
        if (m_changedColumns.empty())
            return;
    }
    stopWalk();
    {
        const Database::Lease s(m_db, writeSql(adding));
        s->bindAll(m_changedValues);
        // The rowid fills the last placeholder, after the changed values, matching WHERE rowid =
        // ?.
        if (!adding)
            s->bind(static_cast<int>(m_changedValues.size()) + 1, Value(m_current.rowid));
        s->step();
    }
    if (adding) {
        // Read straight after the step, before any other insert on the connection can change it.
        m_lastAdded = sqlite3_last_insert_rowid(m_db.handle());
        m_lastAddedInTransaction = m_db.inTransaction();
    } else if (sqlite3_changes64(m_db.handle()) == 0) {
        // Deleted meanwhile, by another set or program: nothing was written.
        m_current.state = State::Deleted;
        fail("Update", "record yang diubah sudah dihapus");
    }
    m_changedColumns.clear();
    m_changedValues.clear();
}

void TableRecordset::deleteCurrent()
{
    if (m_current.state != State::OnRecord)
        current("Delete");
    stopWalk();
    {
        const Database::Lease s(m_db, m_deleteSql);
        s->bind(1, Value(m_current.rowid));
        s->step();
    }
    // Exactly one change means this statement removed the record; either way it is Deleted, so the
    // next move continues from its rowid.
    const bool deleted = sqlite3_changes64(m_db.handle()) == 1;
    m_current.state = State::Deleted;
    if (!deleted)
        fail("Delete", "record yang aktif sudah dihapus");
}

// ---- QueryRecordset --------------------------------------------------------------------

QueryRecordset::QueryRecordset(Database& db, const std::string& sql, const std::vector<Value>& params)
    : m_file(db.name())
{
    // The whole result is copied now, so later writes do not change this set, and the statement
    // goes back to the cache before the constructor ends.
    const Database::Lease s(db, sql);
    s->bindAll(params);
    m_columns = columnNames(*s);
    m_origins = columnOrigins(*s);
    while (s->step()) {
        std::vector<Value> row(m_columns.size());
        s->columnsInto(0, row);
        m_rows.push_back(std::move(row));
    }
}

// -1 stands before the first row; on an empty result both moveFirst and moveLast leave -1.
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
    // From the first row the position can step back to -1 but no further.
    if (m_pos < 0)
        queryFail("MovePrevious sudah sebelum record pertama");
    --m_pos;
}

int QueryRecordset::fieldIndex(std::string_view field) const { return queryField(m_columns, field); }

const Value& QueryRecordset::valueAt(int index) const
{
    // The static empty row only fills the parameter; queryValue throws before indexing it.
    static const std::vector<Value> none;
    const bool onRow = m_pos >= 0 && !eof();
    return queryValue(onRow ? m_rows[static_cast<std::size_t>(m_pos)] : none, onRow, index);
}

// Rows are named from 1 for the operator, so position 0 is row 1.
std::string QueryRecordset::recordName() const { return "baris ke-" + std::to_string(m_pos + 1) + " hasil kueri"; }

std::string QueryRecordset::origin(std::string_view field) const
{
    return queryOrigin(m_file, m_columns, m_origins, field);
}

// ---- QueryStream -----------------------------------------------------------------------

QueryStream::QueryStream(Database& db, const std::string& sql, const std::vector<Value>& params) : m_db(db)
{
    // Outside a transaction the open statement would hold its own snapshot of the file for as
    // long as the stream lives.
    if (!m_db.inTransaction())
        queryFail("kueri yang dibaca bertahap hanya dapat dibuka di dalam transaksi");
    // The first row is read before the stream starts to watch, so construction leaves it on row 1
    // or past the end.
    m_statement.emplace(m_db, sql);
    (*m_statement)->bindAll(params);
    m_columns = columnNames(**m_statement);
    m_origins = columnOrigins(**m_statement);
    m_row.resize(m_columns.size());
    read();
    m_db.watch(*this);
}

QueryStream::~QueryStream() { m_db.unwatch(*this); }

// Dropping the statement ends the read, yet the last copied row stays readable; the next move
// reports that the transaction has ended.
void QueryStream::transactionEnded(bool) noexcept { m_statement.reset(); }

void QueryStream::read()
{
    if (!m_statement)
        queryFail("MoveNext sesudah transaksinya berakhir");
    // At the end the statement is let go at once, so it holds no read of the file.
    m_onRow = (*m_statement)->step();
    if (!m_onRow) {
        m_statement.reset();
        return;
    }
    // m_count counts rows read, which names the current row and tells moveFirst whether the stream
    // has moved.
    ++m_count;
    (*m_statement)->columnsInto(0, m_row);
}
void QueryStream::moveFirst()
{
    // Allowed only while at most the first row has been read, where it changes nothing.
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
    return queryOrigin(m_db.name(), m_columns, m_origins, field);
}

} // namespace db
