#include "ConsoleStart.h"
#include "RollCallData.h"
#include "TempDir.h"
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

TEST_F(ConsoleStartTest, ARosterCallsignThatIsNotUtf8IsRefusedNamingItsRecord)
{
    {
        auto d = db::Database::open(file);
        d->exec("INSERT INTO Anggota (Callsign, Nama, Total, Nilai) VALUES (CAST(X'594230FF42' AS TEXT), 'Windows', 0, 0)");
    }
    const std::string before = bytes();
    const std::string msg = startError();
    for (const char* part : {"tabel Anggota", "kolom Callsign", "record ke-2", "YB0\\xFFB", "UTF-8"})
        EXPECT_NE(msg.find(part), std::string::npos) << msg;
    EXPECT_EQ(bytes(), before);
    {
        auto d = db::Database::open(file);
        db::QueryRecordset members(*d, "SELECT count(*) AS n FROM Anggota");
        EXPECT_EQ(members.number("n"), 2) << "no placeholder member";
    }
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
