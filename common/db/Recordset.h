#pragma once

#include "db/Criterion.h"
#include "db/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DateTime;

namespace db {

class Database;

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

    // The value of a field of the current record; std::monostate when it holds none.
    virtual Value value(std::string_view field) const = 0;

    // Where a field's values are stored, for messages: the file, the table and the field.
    virtual std::string origin(std::string_view field) const = 0;

    bool isNull(std::string_view field) const;
    // A missing value reads as the empty text, 0, and day 0 (30 December 1899). A stored value
    // in another form than the one read raises a DbError that names its origin, the value
    // and the form expected; nothing is ever read as a nearby value.
    std::string text(std::string_view field) const;
    // A whole number.
    std::int64_t number(std::string_view field) const;
    // "YYYY-MM-DD HH:MM:SS", a real calendar date and time.
    DateTime date(std::string_view field) const;
    // "[-]HH:MM:SS", a duration (the UTC offset).
    DateTime duration(std::string_view field) const;

private:
    DateTime timeValue(std::string_view field, std::optional<DateTime> (*parse)(std::string_view),
                       const char* expected) const;
    [[noreturn]] void malformed(std::string_view field, const Value& v, const char* expected) const;
};

// The live record set over one table, in the order of addition (rowid order). It sees every
// record of the table, also those added after it was opened; a record added through it comes
// last. After a search without a match the current record is the one it was before.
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
    Value value(std::string_view field) const override;
    std::string origin(std::string_view field) const override;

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
    const std::string& table() const { return m_table; }

private:
    enum class State { Empty, Bof, Eof, OnRecord, Deleted };
    enum class Pending { None, Adding, Editing };

    int columnIndex(std::string_view field) const;
    bool load(const std::string& whereOrderSql, const std::vector<Value>& params);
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
    std::vector<std::pair<int, Value>> m_changes;
    std::int64_t m_lastAdded = 0;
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
    Value value(std::string_view field) const override;
    std::string origin(std::string_view field) const override;

private:
    std::string m_file;
    std::vector<std::string> m_columns;
    std::vector<std::string> m_origins;
    std::vector<std::vector<Value>> m_rows;
    std::int64_t m_pos = 0;
};

} // namespace db
