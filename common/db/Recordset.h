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
#include <utility>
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
// Outside a transaction every call reads what it needs and lets go of the file before it
// returns: no statement stays stepping and no read transaction stays open, so another program's
// commit is seen by the next call and this connection can always write. Inside a Transaction or
// ReadTransaction a walk (moveNext or movePrevious again and again) keeps one statement
// stepping, a record read ahead, until the walk turns, anything is changed on the connection,
// or the transaction ends.
//
// The current record's values are those the file holds as far as this connection can tell:
// after a change made on the connection (through any set) or a rollback, they are read again
// at their next use, and a record that is no longer in the file cannot be read or edited.
class TableRecordset : public Recordset, private Database::TransactionWatcher {
public:
    TableRecordset(Database& db, std::string table);
    ~TableRecordset() override;
    TableRecordset(const TableRecordset&) = delete;
    TableRecordset& operator=(const TableRecordset&) = delete;

    std::int64_t recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    bool bof() const override { return m_current.state == State::Bof || m_current.state == State::Empty; }
    bool eof() const override { return m_current.state == State::Eof || m_current.state == State::Empty; }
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

    // The rowid of the record last added through this set; 0 once a rollback has taken it.
    std::int64_t lastAddedRowid() const { return m_lastAdded; }
    // The rowid of the current record, for messages that name it.
    std::int64_t rowid() const { return m_current.rowid; }
    const std::string& table() const { return m_table; }

private:
    enum class State { Empty, Bof, Eof, OnRecord, Deleted };
    enum class Pending { None, Adding, Editing };

    // The current record as last read from the file, brought up to date before its next use
    // (which may be a read through a const call).
    struct Current {
        State state = State::Bof;
        std::int64_t rowid = 0;
        std::vector<Value> values;
        std::int64_t changes = 0; // the connection's change count when read
        bool rolledBack = false;
    };

    void transactionEnded(bool rolledBack) noexcept override;
    int columnIndex(std::string_view field) const;
    void readRow(const Statement& s) const;
    // The current record, read again if the file may have changed; a DbError naming operation
    // when there is none.
    const Current& current(const char* operation) const;
    // Goes to the first record after (forward) or before from; walking in a transaction, it
    // reads ahead.
    bool seek(bool forward, std::int64_t from, bool walking);
    bool move(bool forward, bool fromStart);
    void stopWalk() { m_walk.reset(); }
    const std::string& findSql(const Criterion& criterion);
    const std::string& writeSql(bool adding);
    [[noreturn]] void fail(const char* operation, const std::string& reason) const;

    Database& m_db;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::string m_forwardSql, m_backwardSql, m_rowSql, m_countSql, m_deleteSql;
    // The SQL texts of the searches and writes made so far, built once; their statements are
    // in the database's cache.
    std::vector<std::pair<Criterion, std::string>> m_findSql;
    std::vector<std::pair<std::vector<int>, std::string>> m_insertSql, m_updateSql;
    mutable Current m_current;
    bool m_noMatch = false;
    Pending m_pending = Pending::None;
    std::vector<int> m_changedColumns;
    std::vector<Value> m_changedValues;
    std::int64_t m_lastAdded = 0;
    bool m_lastAddedInTransaction = false;

    // The walk under way in a transaction: the statement that holds the next record, its
    // direction, and the connection's change count when it read it.
    std::optional<Database::Lease> m_walk;
    bool m_walkForward = true;
    std::int64_t m_walkChanges = 0;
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
// steps, so a long result is never held whole. It is opened only inside a Transaction or
// ReadTransaction and reads no further once that ends. It stands on its first row when opened;
// the count is of the rows read so far, complete once it reaches the end. moveFirst is allowed
// only while on the first row; moveLast and movePrevious raise a DbError.
class QueryStream : public Recordset, private Database::TransactionWatcher {
public:
    QueryStream(Database& db, const std::string& sql, const std::vector<Value>& params = {});
    ~QueryStream() override;
    QueryStream(const QueryStream&) = delete;
    QueryStream& operator=(const QueryStream&) = delete;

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
    void transactionEnded(bool rolledBack) noexcept override;
    void read();

    Database& m_db;
    std::optional<Database::Lease> m_statement;
    std::vector<std::string> m_columns, m_origins;
    std::vector<Value> m_row;
    std::int64_t m_count = 0;
    bool m_onRow = false;
};

} // namespace db
