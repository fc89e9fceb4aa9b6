#include "ConsoleFakes.h"
#include "ConsoleStart.h"
#include "RollCallData.h"
#include "TempDir.h"
#include "WatchedFifo.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ConsoleStartTest : ::testing::Test {
    TempDir dir;
    fs::path file = dir.path() / "RollCall.MDB";

    void SetUp() override
    {
        auto d = db::Database::create(file);
        d->exec("INSERT INTO Anggota (Callsign, Nama, Total, Nilai) VALUES ('YB0AAA', 'Ahmad', 0, 0)");
    }

    std::string startError()
    {
        RollCallData data;
        try {
            openConsoleData(data, file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    std::string bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST_F(ConsoleStartTest, ASecondConsoleOnTheFileIsRefusedAndTheFirstGoesOn)
{
    RollCallData first;
    ConsoleLock held = openConsoleData(first, file);
    const std::string msg = startError();
    EXPECT_NE(msg.find("sudah dibuka di konsol lain"), std::string::npos) << msg;
    EXPECT_NE(msg.find(file.string()), std::string::npos) << msg;
    EXPECT_NO_THROW(first.database->exec("INSERT INTO Proses (Callsign) VALUES ('YB0AAA')"));
}

TEST_F(ConsoleStartTest, AConsoleKilledWithSigkillDoesNotBlockTheNextStart)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        RollCallData data;
        ConsoleLock lock = openConsoleData(data, file);
        (void)!::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_NE(startError().find("konsol lain"), std::string::npos) << "held while the first console lives";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(startError(), "");
    ::close(ready[0]);
    ::close(ready[1]);
}

// The start as main runs it, with a console that shows nothing.
struct StartedConsole {
    explicit StartedConsole(const fs::path& file) : lock(startConsole(data, file, console)) {}

    RollCallData data;
    NoDialogs dialogs;
    NoView view;
    NoPort port;
    NoPlayer player;
    NoIndicator indicator;
    FixedClock clock{DateTime::fromParts(2001, 11, 5, 19, 0, 0)};
    TxControl tx{data, port, player, indicator, "/nonexistent"};
    Console console{data, dialogs, tx, clock, view, "/nonexistent"};
    ConsoleLock lock;
};

struct RefusedStart {
    const char* name;
    const char* sql; // run on a good file
    std::vector<const char*> told;
};

// A value that the start cannot take is refused before the file is switched to WAL: a file in
// rollback-journal mode stays byte for byte as it was, with no -wal, -shm or -journal beside it.
// The same file without the fault starts, and only then is in WAL mode.
TEST_F(ConsoleStartTest, AStartRefusedForAStoredValueLeavesTheFileAsItWas)
{
    const RefusedStart cases[] = {
        {"bad date in Proses",
         "INSERT INTO Proses (Callsign, Waktu, RST) VALUES ('YB0AAA', '2001-11-31 19:00:00', '59')",
         {"tabel Proses", "kolom Waktu", "2001-11-31 19:00:00"}},
        {"bad SelisihWaktu", "UPDATE Konfigurasi SET SelisihWaktu = '7 jam'",
         {"tabel Konfigurasi", "kolom SelisihWaktu", "7 jam"}},
        {"non-UTF-8 callsign in Proses",
         "INSERT INTO Proses (Callsign, Waktu, RST) VALUES (CAST(X'594230FF42' AS TEXT), '2001-11-05 19:01:00', '59')",
         {"tabel Proses", "kolom Callsign", "record ke-2", "YB0\\xFFB", "UTF-8"}},
    };
    const auto goodFile = [&] {
        fs::remove(file);
        auto d = db::Database::create(file);
        d->exec("PRAGMA journal_mode = DELETE");
        d->exec("INSERT INTO Anggota (Callsign, Nama, Total, Nilai) VALUES ('YB0AAA', 'Ahmad', 0, 0)");
        d->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Net')");
        d->exec("INSERT INTO Proses (Callsign, Waktu, RST) VALUES ('YB0AAA', '2001-11-05 19:00:00', '59')");
        return d;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        goodFile()->exec(c.sql);
        const std::string before = bytes();
        std::string msg;
        try {
            StartedConsole started(file);
        } catch (const std::exception& e) {
            msg = e.what();
        }
        for (const char* part : c.told)
            EXPECT_NE(msg.find(part), std::string::npos) << msg;
        EXPECT_NE(msg.find(file.string()), std::string::npos) << msg;
        EXPECT_TRUE(bytes() == before) << "the file changed";
        std::string beside;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path() != file)
                beside += entry.path().filename().string() + " ";
        EXPECT_EQ(beside, "");
    }

    goodFile();
    StartedConsole started(file);
    EXPECT_EQ(started.data.QSOList.count(), 1);
    db::QueryRecordset mode(*started.data.database, "PRAGMA journal_mode");
    EXPECT_EQ(mode.text("journal_mode"), "wal");
}

// The roster is checked member by member where the console reads one, not as a whole at the
// start: a member whose callsign is not UTF-8 keeps no one from starting.
TEST_F(ConsoleStartTest, ARosterCallsignThatIsNotUtf8DoesNotStopTheStart)
{
    {
        auto d = db::Database::open(file);
        d->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Net')");
        d->exec("INSERT INTO Anggota (Callsign, Nama, Total, Nilai) VALUES (CAST(X'594230FF42' AS TEXT), 'Windows', 0, 0)");
    }
    EXPECT_NO_THROW(StartedConsole started(file));
}

TEST_F(ConsoleStartTest, AWriteLockHeldBrieflyElsewhereIsWaitedOut)
{
    // Another program (the sqlite3 shell keeping the roster) holds the write lock for half a
    // second; the console waits for it rather than refusing to start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(startError(), "");
    release.join();
    sqlite3_close(other);
}

// Opening a named pipe for the lock would wait for a writer: the console would hang before
// its first window. It is refused, naming what it is, without being opened.
TEST_F(ConsoleStartTest, ANamedPipeIsRefusedWithoutBeingOpened)
{
    fs::remove(file);
    WatchedFifo fifo(file);
    ASSERT_TRUE(fifo.made());
    const std::string msg = startError();
    for (const char* part : {"RollCall.MDB", "bukan berkas basis data", "FIFO"})
        EXPECT_NE(msg.find(part), std::string::npos) << msg;
    EXPECT_FALSE(fifo.openedForReading());
}

// The console keys the transmitter as root, which may write any file: a file whose owner has
// no write bit is refused all the same, and left as it was.
TEST_F(ConsoleStartTest, AFileMarkedReadOnlyIsRefusedWhoeverRunsTheConsole)
{
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = bytes();
    const std::string msg = startError();
    EXPECT_NE(msg.find("ditandai hanya dapat dibaca"), std::string::npos) << msg;
    EXPECT_TRUE(bytes() == before) << "the file changed";
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}
