#pragma once

#include "db/Criterion.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DateTime;

namespace db {

// A field found once by name, to be read from record after record without looking the name
// up again. Good for the set that gave it.
struct FieldRef {
    int index;
    std::string name;
};

// The text of a value as Recordset::text() reads it: a number in decimal, nothing for none.
std::string textOf(const Value& v);

// A record set with a current record, moves, a count, and typed reads of the current
// record's fields by name (names compare without regard to letter case). A new record set
// stands on its first record, if it has one. Reading a field with no current record, or
// moving past either end, raises a DbError as the original engine did.
class Recordset {
public:
    virtual ~Recordset() = default;

    virtual std::int64_t recordCount() = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual bool bof() const = 0;
    virtual bool eof() const = 0;

    // The value of a field of the current record; std::monostate when it holds none. The
    // reference is good until the set moves or changes.
    const Value& value(std::string_view field) const { return valueAt(fieldIndex(field)); }

    // Where a field's values are stored, for messages: the file, the table and the field.
    virtual std::string origin(std::string_view field) const = 0;

    bool isNull(std::string_view field) const;
    // A missing value reads as the empty text: for fields where the empty text is valid.
    std::string text(std::string_view field) const;
    // The reads below take a value the caller needs. A missing value, or a stored value in
    // another form than the one read, raises a DbError that names the file, table, field and
    // record, the value as stored and the form expected; nothing is ever read as a nearby or
    // a made-up value.
    // A callsign: a text that is more than blanks.
    std::string callsign(std::string_view field) const;
    // A whole number.
    std::int64_t number(std::string_view field) const;
    // The whole number plus addend; a sum past the 64-bit range is refused in the same way.
    std::int64_t numberPlus(std::string_view field, std::int64_t addend) const;
    // "YYYY-MM-DD HH:MM:SS", a real calendar date and time, year 0100 to 9999.
    DateTime date(std::string_view field) const;
    // "[-]HH:MM:SS", a duration under a day either way (the UTC offset).
    DateTime duration(std::string_view field) const;

    // Finds a field for reads by FieldRef; raises a DbError, as a read by name does, when
    // the set has no such field. The reads below are those above, less the look-up.
    FieldRef field(std::string_view name) const { return {fieldIndex(name), std::string(name)}; }
    const Value& value(const FieldRef& field) const { return valueAt(field.index); }
    bool isNull(const FieldRef& field) const;
    std::int64_t number(const FieldRef& field) const;
    std::int64_t numberPlus(const FieldRef& field, std::int64_t addend) const;
    DateTime date(const FieldRef& field) const;

protected:
    // The position of a field, or a DbError; the value at a position in the current record.
    virtual int fieldIndex(std::string_view field) const = 0;
    virtual const Value& valueAt(int index) const = 0;
    // The current record, for messages: "record dengan rowid R" or "baris ke-N hasil kueri".
    virtual std::string recordName() const = 0;

private:
    std::int64_t numberIn(const Value& v, std::string_view field) const;
    std::int64_t sumIn(const Value& v, std::string_view field, std::int64_t addend) const;
    DateTime timeIn(const Value& v, std::string_view field, std::optional<DateTime> (*parse)(std::string_view),
                    const char* expected) const;
    [[noreturn]] void malformed(std::string_view field, const Value& v, const char* expected) const;
};

// The live record set over one table, in the order of addition (rowid order). It sees every
// record of the table, also those added after it was opened; a record added through it comes
// last. After a search without a match the current record is the one it was before.
//
// A walk (moveNext or movePrevious again and again) steps one statement and reads one record
// ahead, so outside a transaction the whole walk is one read transaction: it ends when the walk
// reaches the end, or the set does anything but move on the same way. A set left in the middle
// of a walk outside a transaction keeps the file as it was at that moment, for this connection
// too, until then. Any change made on this connection, or the start or end of a transaction,
// makes the next move read again from the current record on.
//
// After a transaction that is rolled back, the set still stands on the same record (by rowid)
// and the values read before hold what they held, even when the rollback took the record or
// its new values out of the file; lastAddedRowid() may name a record that is gone. The next
// move, search or count reads the file as the rollback left it.
class TableRecordset : public Recordset {
public:
    TableRecordset(Database& db, std::string table);

    std::int64_t recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    bool bof() const override { return m_state == State::Bof || m_state == State::Empty; }
    bool eof() const override { return m_state == State::Eof || m_state == State::Empty; }
    std::string origin(std::string_view field) const override;

protected:
    int fieldIndex(std::string_view field) const override { return columnIndex(field); }
    const Value& valueAt(int index) const override;
    std::string recordName() const override;

public:
    // Makes current the first record in the set's order that meets the criterion.
    // Returns true when one does; noMatch() tells the same until the next search.
    bool findFirst(const Criterion& criterion);
    bool noMatch() const { return m_noMatch; }

    // AddNew / Edit, field writes, Update. After adding, the current record is the one that
    // was current before; after editing it is the edited record with its new values.
    void addNew();
    void edit();
    void set(std::string_view field, Value value);
    void update();
    // Removes the current record; a following moveNext goes to the record after it.
    void deleteCurrent();

    // The rowid of the record last added through this set.
    std::int64_t lastAddedRowid() const { return m_lastAdded; }
    // The rowid of the current record, for messages that name it.
    std::int64_t rowid() const { return m_rowid; }
    const std::string& table() const { return m_table; }

private:
    enum class State { Empty, Bof, Eof, OnRecord, Deleted };
    enum class Pending { None, Adding, Editing };

    // A statement kept for one form of search, or for one list of written columns.
    struct FindStatement {
        Criterion form;
        std::unique_ptr<Statement> statement;
    };
    struct WriteStatement {
        std::vector<int> columns;
        std::unique_ptr<Statement> statement;
    };

    int columnIndex(std::string_view field) const;
    std::unique_ptr<Statement> prepare(const std::string& sql) const;
    void readRow(const Statement& s);
    // Goes to the first record after (forward) or before from; walking, it reads one ahead.
    bool seek(bool forward, std::int64_t from, bool walking);
    bool move(bool forward, bool fromStart);
    void stopWalk();
    Statement& writeStatement(std::vector<WriteStatement>& kept, bool adding);
    void requireCurrent(const char* operation) const;
    [[noreturn]] void fail(const char* operation, const std::string& reason) const;

    Database& m_db;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::vector<Value> m_row;
    std::int64_t m_rowid = 0;
    State m_state = State::Bof;
    bool m_noMatch = false;
    Pending m_pending = Pending::None;
    std::vector<int> m_changedColumns;
    std::vector<Value> m_changedValues;
    std::int64_t m_lastAdded = 0;

    std::unique_ptr<Statement> m_forward, m_backward, m_count, m_delete;
    std::vector<FindStatement> m_finds;
    std::vector<WriteStatement> m_inserts, m_updates;
    // The walk in progress: the statement that holds the next record, and the connection's
    // change count and transaction state when it read it.
    Statement* m_walk = nullptr;
    std::int64_t m_walkChanges = 0;
    bool m_walkAutocommit = true;
};

// A read-only record set over a SELECT, with bound values, read whole when opened.
class QueryRecordset : public Recordset {
public:
    QueryRecordset(Database& db, const std::string& sql, const std::vector<Value>& params = {});

    std::int64_t recordCount() override { return static_cast<std::int64_t>(m_rows.size()); }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    bool bof() const override { return m_pos < 0 || m_rows.empty(); }
    bool eof() const override { return m_pos >= static_cast<std::int64_t>(m_rows.size()); }
    std::string origin(std::string_view field) const override;

protected:
    int fieldIndex(std::string_view field) const override;
    const Value& valueAt(int index) const override;
    std::string recordName() const override;

private:
    std::string m_file;
    std::vector<std::string> m_columns;
    std::vector<std::string> m_origins;
    std::vector<std::vector<Value>> m_rows;
    std::int64_t m_pos = 0;
};

// A forward-only record set over a SELECT: it holds one row at a time, read as the statement
// steps, so a long result is never held whole. It stands on its first row when opened; the
// count is of the rows read so far, complete once it reaches the end. moveFirst is allowed
// only while on the first row; moveLast and movePrevious raise a DbError.
class QueryStream : public Recordset {
public:
    QueryStream(Database& db, const std::string& sql, std::vector<Value> params = {});

    std::int64_t recordCount() override { return m_count; }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    bool bof() const override { return m_count == 0; }
    bool eof() const override { return !m_onRow; }
    std::string origin(std::string_view field) const override;

protected:
    int fieldIndex(std::string_view field) const override;
    const Value& valueAt(int index) const override;
    std::string recordName() const override;

private:
    void read();

    std::string m_file;
    std::vector<Value> m_params;
    Database::Lease m_statement;
    std::vector<std::string> m_columns, m_origins;
    std::vector<Value> m_row;
    std::int64_t m_count = 0;
    bool m_onRow = false;
};

} // namespace db
