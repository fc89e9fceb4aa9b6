#pragma once

#include "db/Statement.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace db {

// The database file. open() never creates a file and opens nothing but a regular file: a
// missing file, one that is not a regular file or not an SQLite database, one that lacks a
// table or field of the schema, whose Kegiatan is not keyed as the programs rely on or whose
// searched fields tell letter case apart raises a DbError that names the file and what is
// wrong in a sentence for the operator (the engine's own text, where it has one, on a line
// below), and leaves the file as it was.
class Database {
public:
    // ReadWrite refuses a file whose owner has no write permission, whoever runs the program,
    // proves at once that the file can be written (a write transaction begun and rolled back)
    // and then puts it in WAL mode. ReadWriteNoWal refuses and proves the same but writes no
    // byte: the file keeps its journal mode until switchToWal(), so that a caller can refuse
    // the file for what it reads first and leave it as it was. ReadOnly writes no byte of the
    // file and sets no journal mode; it reads a file in either mode.
    enum class Access { ReadWrite, ReadWriteNoWal, ReadOnly };
    static std::unique_ptr<Database> open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    // A fresh in-memory database laid out by the built-in schema (tests, benchmarks).
    static std::unique_ptr<Database> createInMemory();
    // Creates a new file laid out by the built-in schema; fails if it exists.
    static std::unique_ptr<Database> create(const std::filesystem::path& file);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Statements are prepared once per SQL text and kept for the life of the database.
    // A caller resets and binds before each use; none keeps one across another's use.
    Statement& cached(const std::string& sql);
    void exec(const std::string& sql);
    // As exec, for one fixed statement run again and again: it is prepared once and kept.
    void run(const std::string& sql);

    // A statement for one SQL text that its holder steps for as long as it likes: the kept one
    // when it is free, a new one otherwise. It is reset and kept again when the lease ends,
    // which must be before the database closes.
    class Lease {
    public:
        Lease(Database& db, const std::string& sql);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Statement& operator*() const { return *m_statement; }
        Statement* operator->() const { return m_statement.get(); }

    private:
        Database& m_db;
        std::unique_ptr<Statement> m_statement;
    };
    // WAL, so that the report program reads while the console writes: the first write to a
    // file in another journal mode. No statement may be running.
    void switchToWal();

    sqlite3* handle() const { return m_db.get(); }
    const std::string& name() const { return m_name; }

    // The schema that the programs rely on, as compiled in from data/schema.sql.
    static std::string_view schemaSql();

private:
    struct Closer {
        void operator()(sqlite3* db) const noexcept;
    };
    Database(sqlite3* db, std::string name);
    void checkSchema();
    void checkKeys();
    void checkCollations();
    std::string fieldPlace(const std::string& table, const std::string& column) const;
    void checkWritable();

    std::string failure(const std::string& sql) const;

    std::unique_ptr<sqlite3, Closer> m_db;
    std::string m_name;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> m_cache;
    // Statements free to lease, by SQL text; a leased one's place is empty until it returns.
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> m_leasable;
};

// Commits only when told to; rolls back in its destructor otherwise. BEGIN IMMEDIATE, so
// a writer learns at once when another program holds the file.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// One snapshot of the file for a series of reads: what another program commits meanwhile is
// seen by none of them. Ends in its destructor.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& m_db;
};

} // namespace db
