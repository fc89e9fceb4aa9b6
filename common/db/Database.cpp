#include "db/Database.h"

#include "db/DbError.h"

#include <sqlite3.h>

#include <set>
#include <system_error>
#include <vector>

namespace db {

namespace {

using Columns = std::vector<std::string>;

// The tables and their fields, in the order the schema declares them.
std::vector<std::pair<std::string, Columns>> tablesOf(sqlite3* db)
{
    std::vector<std::pair<std::string, Columns>> out;
    Statement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    while (tables.step()) {
        std::string name = std::get<std::string>(tables.column(0));
        Statement info(db, "SELECT name FROM pragma_table_info(?)");
        info.bind(1, name);
        Columns cols;
        while (info.step())
            cols.push_back(std::get<std::string>(info.column(0)));
        out.emplace_back(name, std::move(cols));
    }
    return out;
}

bool sameName(const std::string& a, const std::string& b)
{
    return sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
}

// Each connection is used only by the thread that opened it (both programs do all their
// database work on their one UI thread), so SQLite's per-connection mutex is left out.
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

} // namespace

void Database::Closer::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

Database::Database(sqlite3* db, std::string name) : m_db(db), m_name(std::move(name)) {}

Database::~Database()
{
    // Statements must be finalized before the connection closes.
    m_statements.clear();
}

std::unique_ptr<Database> Database::open(const std::filesystem::path& file, Access access)
{
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        throw DbError(SQLITE_CANTOPEN, "Berkas basis data \"" + name + "\" tidak ditemukan.");
    if (!std::filesystem::is_regular_file(file, ec))
        throw DbError(SQLITE_CANTOPEN, "\"" + name + "\" bukan berkas basis data.");

    const int mode = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, mode | kOneThread, nullptr);
    std::unique_ptr<Database> d(new Database(raw, name));
    check(raw, rc, "Berkas basis data \"" + name + "\" tidak dapat dibuka");
    sqlite3_busy_timeout(raw, 5000);
    d->checkSchema();
    d->checkKeys();
    if (access != Access::ReadOnly) {
        d->checkWritable();
        if (access == Access::ReadWrite)
            d->switchToWal();
    }
    return d;
}

std::unique_ptr<Database> Database::createInMemory()
{
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    std::unique_ptr<Database> d(new Database(raw, ":memory:"));
    check(raw, rc, "Basis data di memori tidak dapat dibuat");
    d->exec(std::string(schemaSql()));
    return d;
}

std::unique_ptr<Database> Database::create(const std::filesystem::path& file)
{
    const std::string name = file.string();
    if (std::filesystem::exists(file))
        throw DbError(SQLITE_CANTOPEN, "Berkas \"" + name + "\" sudah ada.");
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    std::unique_ptr<Database> d(new Database(raw, name));
    check(raw, rc, "Berkas basis data \"" + name + "\" tidak dapat dibuat");
    d->exec(std::string(schemaSql()));
    d->switchToWal();
    return d;
}

void Database::checkSchema()
{
    std::vector<std::pair<std::string, Columns>> actual;
    try {
        actual = tablesOf(m_db.get());
    } catch (const DbError& e) {
        if (e.code() == SQLITE_NOTADB)
            throw DbError(e.code(), "\"" + m_name + "\" bukan basis data SQLite yang dikenal program ini "
                                    "(mungkin basis data program lain): " + e.what());
        throw DbError(e.code(), "Berkas basis data \"" + m_name + "\" tidak dapat dibaca: " + e.what());
    }

    auto expected = createInMemory();
    for (const auto& [table, columns] : tablesOf(expected->handle())) {
        const Columns* found = nullptr;
        for (const auto& [t, c] : actual)
            if (sameName(t, table))
                found = &c;
        if (!found)
            throw DbError(SQLITE_ERROR, "Basis data \"" + m_name + "\" tidak memiliki tabel " + table + ".");
        for (const auto& col : columns) {
            bool has = false;
            for (const auto& c : *found)
                has = has || sameName(c, col);
            if (!has)
                throw DbError(SQLITE_ERROR, "Tabel " + table + " pada basis data \"" + m_name +
                                                "\" tidak memiliki kolom " + col + ".");
        }
    }
}

void Database::checkKeys()
{
    // Closing numbers each roll call through this key; without AUTOINCREMENT on the rowid
    // every Kegiatan would get no number and its Log rows would merge under roll call 0.
    char const* type = nullptr;
    int primaryKey = 0, autoIncrement = 0;
    int rc = sqlite3_table_column_metadata(m_db.get(), "main", "Kegiatan", "KodeKegiatan", &type, nullptr, nullptr,
                                           &primaryKey, &autoIncrement);
    check(m_db.get(), rc, "Berkas basis data \"" + m_name + "\" tidak dapat dibaca");
    std::string wrong;
    if (!type || !sameName(type, "INTEGER"))
        wrong = std::string("bertipe ") + (type && *type ? type : "tanpa tipe") + ", bukan INTEGER";
    else if (!primaryKey)
        wrong = "bukan kunci utama (PRIMARY KEY)";
    else if (!autoIncrement)
        wrong = "tidak bernomor otomatis (AUTOINCREMENT)";
    if (!wrong.empty())
        throw DbError(SQLITE_ERROR, "Basis data \"" + m_name + "\", tabel Kegiatan, kolom KodeKegiatan: " + wrong +
                                        ". Kolom itu harus INTEGER PRIMARY KEY AUTOINCREMENT.");
}

void Database::checkWritable()
{
    // A console that learns only at its first save that it cannot write would lose the
    // pile-up; it must learn before anything shows.
    const std::string cannot = "Berkas basis data \"" + m_name + "\" tidak dapat ditulis: ";
    if (sqlite3_db_readonly(m_db.get(), "main") == 1)
        throw DbError(SQLITE_READONLY, cannot + "berkas atau direktorinya hanya dapat dibaca.");
    int rc = sqlite3_exec(m_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const std::string reason = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED
                                   ? "berkas sedang dikunci oleh program lain yang menulis ke dalamnya."
                               : (rc & 0xFF) == SQLITE_READONLY ? "berkas atau direktorinya hanya dapat dibaca."
                                                                : std::string(sqlite3_errmsg(m_db.get())) + ".";
    throw DbError(rc, cannot + reason);
}

void Database::switchToWal()
{
    // WAL lets the report program read while the console writes; FULL makes every commit
    // survive a power cut, which a saved contact must.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");
    sqlite3_busy_timeout(m_db.get(), 5000);
}

std::string Database::failure(const std::string& sql) const
{
    return "Basis data \"" + m_name + "\": \"" + sql.substr(0, 60) + "\" gagal";
}

void Database::exec(const std::string& sql)
{
    check(m_db.get(), sqlite3_exec(m_db.get(), sql.c_str(), nullptr, nullptr, nullptr), failure(sql));
}

void Database::run(const std::string& sql)
{
    const Lease s(*this, sql);
    while (s->step(failure(sql))) {
    }
}

std::int64_t Database::changes() const { return sqlite3_total_changes64(m_db.get()); }

void Database::watch(TransactionWatcher& watcher) { m_watchers.push_back(&watcher); }

void Database::unwatch(TransactionWatcher& watcher) { std::erase(m_watchers, &watcher); }

void Database::ended(bool rolledBack) noexcept
{
    m_inTransaction = false;
    for (TransactionWatcher* w : m_watchers)
        w->transactionEnded(rolledBack);
}

Database::Lease::Lease(Database& db, const std::string& sql) : m_place(db.m_statements.try_emplace(sql).first)
{
    if (m_place->second)
        m_statement = std::move(m_place->second);
    else
        m_statement = std::make_unique<Statement>(db.handle(), sql);
}

Database::Lease::~Lease()
{
    if (!m_statement)
        return; // moved away
    m_statement->reset();
    if (!m_place->second)
        m_place->second = std::move(m_statement);
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.run("BEGIN IMMEDIATE");
    m_db.began();
}

Transaction::~Transaction()
{
    if (!m_done) {
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        m_db.ended(true);
    }
}

void Transaction::commit()
{
    m_db.run("COMMIT");
    m_done = true;
    m_db.ended(false);
}

ReadTransaction::ReadTransaction(Database& db) : m_db(db), m_changesAtStart(db.changes())
{
    m_db.run("BEGIN");
    m_db.began();
    try {
        // A deferred transaction takes its snapshot at its first read; take it now.
        m_db.run("SELECT count(*) FROM sqlite_schema");
    } catch (...) {
        end();
        throw;
    }
}

ReadTransaction::~ReadTransaction() { end(); }

void ReadTransaction::end() noexcept
{
    sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Only a write made within it is taken back.
    m_db.ended(m_db.changes() != m_changesAtStart);
}

} // namespace db
