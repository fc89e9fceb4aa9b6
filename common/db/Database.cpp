#include "db/Database.h"

#include "db/DbError.h"
#include "Text.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Each connection is used only by the thread that opened it (both programs do all their
// database work on their one UI thread), so SQLite's per-connection mutex is left out.
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

// The engine's own words, on a line of their own under the operator's sentence.
std::string engineSays(sqlite3* db, int rc)
{
    return std::string("\n(SQLite: ") + (db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
}

// Looked at before anything opens the file: opening a named pipe waits for a writer and
// would hold the program for ever, and root writes into a file marked read-only.
void refuseUnusableFile(const std::filesystem::path& file, Database::Access access)
{
    const std::string name = file.string();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw DbError(SQLITE_CANTOPEN, "Berkas basis data \"" + name + "\" tidak ditemukan.");
        throw DbError(SQLITE_CANTOPEN, "Berkas basis data \"" + name + "\" tidak dapat dicapai oleh pengguna ini.\n(" +
                                           std::strerror(errno) + ")");
    }
    if (!S_ISREG(st.st_mode)) {
        const char* what = S_ISDIR(st.st_mode)    ? "sebuah folder"
                           : S_ISFIFO(st.st_mode) ? "sebuah pipa bernama (FIFO)"
                           : S_ISSOCK(st.st_mode) ? "sebuah soket"
                                                  : "sebuah perangkat";
        throw DbError(SQLITE_CANTOPEN, "\"" + name + "\" bukan berkas basis data, melainkan " + what + ".");
    }
    if (access != Database::Access::ReadOnly && !(st.st_mode & S_IWUSR))
        throw DbError(SQLITE_READONLY, "Berkas basis data \"" + name +
                                           "\" ditandai hanya dapat dibaca (pemiliknya tidak diberi izin tulis), "
                                           "jadi konsol tidak menulis ke dalamnya. Beri izin tulis bila Roll Call "
                                           "memang dicatat di berkas ini.");
}

bool writable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// A companion file beside the database that this user cannot write (left by a program that
// another user ran), or the empty text. The engine opens such a file for reading only and
// fails at the first write, or reads the whole file as read-only.
std::string companionInTheWay(const std::string& name)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = name + suffix;
        if (::faccessat(AT_FDCWD, companion.c_str(), F_OK, AT_EACCESS) == 0 && !writable(companion))
            return "Berkas pendamping \"" + companion + "\" tidak dapat ditulis oleh pengguna ini (mungkin "
                   "ditinggalkan program yang dijalankan pengguna lain), jadi basis data \"" + name +
                   "\" tidak dapat ditulis. Jalankan program sebagai pemilik berkas itu, atau beri pengguna ini "
                   "izin tulis atasnya.";
    }
    return {};
}

// Which file stands in the way of writing, where the engine says only "readonly": the file
// itself, a companion file or the folder in which the companions are made.
std::string readOnlyCause(const std::string& name)
{
    if (!writable(name)) {
        const bool readOnlyMount = errno == EROFS;
        return "Berkas basis data \"" + name + "\" hanya dapat dibaca" +
               (readOnlyMount ? ": sistem berkasnya dipasang hanya-baca." : " bagi pengguna ini.");
    }
    if (std::string companion = companionInTheWay(name); !companion.empty())
        return companion;
    const std::filesystem::path file(name);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    if (!writable(folder))
        return "Folder \"" + folder + "\" hanya dapat dibaca, jadi berkas pendamping basis data \"" + name +
               "\" tidak dapat dibuat di sana.";
    return "Berkas basis data \"" + name + "\" tidak dapat ditulis.";
}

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
    refuseUnusableFile(file, access);

    const int mode = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, mode | kOneThread, nullptr);
    std::unique_ptr<Database> d(new Database(raw, name));
    if (rc != SQLITE_OK)
        throw DbError(rc, "Berkas basis data \"" + name +
                              (::faccessat(AT_FDCWD, name.c_str(), R_OK, AT_EACCESS) != 0
                                   ? "\" tidak dapat dibaca oleh pengguna ini."
                                   : "\" tidak dapat dibuka.") +
                              engineSays(raw, rc));
    sqlite3_busy_timeout(raw, 5000);
    d->checkSchema();
    d->checkKeys();
    d->checkCollations();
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
        const std::string engine = engineSays(m_db.get(), e.code());
        if ((e.code() & 0xFF) == SQLITE_NOTADB)
            throw DbError(e.code(), "\"" + m_name + "\" bukan basis data SQLite yang dikenal program ini "
                                    "(mungkin berkas atau basis data program lain)." + engine);
        if ((e.code() & 0xFF) == SQLITE_CORRUPT)
            throw DbError(e.code(), "Berkas basis data \"" + m_name + "\" rusak dan tidak dapat dibaca." + engine);
        throw DbError(e.code(), "Berkas basis data \"" + m_name + "\" tidak dapat dibaca." + engine);
    }

    auto expected = createInMemory();
    for (const auto& [table, columns] : tablesOf(expected->handle())) {
        const Columns* found = nullptr;
        for (const auto& [t, c] : actual)
            if (text::sameIgnoringCase(t, table))
                found = &c;
        if (!found)
            throw DbError(SQLITE_ERROR, "Basis data \"" + m_name + "\" tidak memiliki tabel " + table + ".");
        for (const auto& col : columns) {
            bool has = false;
            for (const auto& c : *found)
                has = has || text::sameIgnoringCase(c, col);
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
    if (!type || !text::sameIgnoringCase(type, "INTEGER"))
        wrong = std::string("bertipe ") + (type && *type ? type : "tanpa tipe") + ", bukan INTEGER";
    else if (!primaryKey)
        wrong = "bukan kunci utama (PRIMARY KEY)";
    else if (!autoIncrement)
        wrong = "tidak bernomor otomatis (AUTOINCREMENT)";
    if (!wrong.empty())
        throw DbError(SQLITE_ERROR, fieldPlace("Kegiatan", "KodeKegiatan") + wrong +
                                        ". Kolom itu harus INTEGER PRIMARY KEY AUTOINCREMENT.");
}

void Database::checkCollations()
{
    // The programs find members, their log and their units by these fields with "=", as the
    // operator typed them; a field that tells letter case apart would miss "yb0aaa" for
    // YB0AAA, refuse a registered operator and drop names from the reports.
    static constexpr std::pair<const char*, const char*> kCompared[] = {
        {"Anggota", "Callsign"}, {"Log", "Callsign"}, {"Daerah", "Daerah"}, {"Lokal", "Daerah"}, {"Lokal", "Lokal"},
    };
    for (const auto& [table, column] : kCompared) {
        char const* collation = nullptr;
        int rc = sqlite3_table_column_metadata(m_db.get(), "main", table, column, nullptr, &collation, nullptr,
                                               nullptr, nullptr);
        check(m_db.get(), rc, "Berkas basis data \"" + m_name + "\" tidak dapat dibaca");
        if (!collation || !text::sameIgnoringCase(collation, "NOCASE"))
            throw DbError(SQLITE_ERROR, fieldPlace(table, column) + "membedakan huruf besar dan kecil (COLLATE " +
                                            (collation ? collation : "BINARY") +
                                            "). Kolom itu harus TEXT COLLATE NOCASE, agar huruf kecil yang diketik "
                                            "tetap menemukan isian berhuruf besar.");
    }
}

std::string Database::fieldPlace(const std::string& table, const std::string& column) const
{
    return "Basis data \"" + m_name + "\", tabel " + table + ", kolom " + column + ": ";
}

void Database::checkWritable()
{
    // A console that learns only at its first save that it cannot write would lose the
    // pile-up; it must learn before anything shows.
    int rc = sqlite3_db_readonly(m_db.get(), "main") == 1
                 ? SQLITE_READONLY
                 : sqlite3_exec(m_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // A file still in rollback mode writes no -wal yet: a stale one that cannot be
        // written would pass here and fail the first save after the switch to WAL.
        if (std::string companion = companionInTheWay(m_name); !companion.empty())
            throw DbError(SQLITE_READONLY, companion);
        return;
    }
    const std::string engine = engineSays(m_db.get(), rc);
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        throw DbError(rc, "Berkas basis data \"" + m_name +
                              "\" tidak dapat ditulis: berkas sedang dikunci oleh program lain yang menulis ke dalamnya." +
                              engine);
    if ((rc & 0xFF) == SQLITE_READONLY)
        throw DbError(rc, readOnlyCause(m_name) + engine);
    throw DbError(rc, "Berkas basis data \"" + m_name + "\" tidak dapat ditulis." + engine);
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
