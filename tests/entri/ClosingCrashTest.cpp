// The closing killed with SIGKILL at random points: the file must stay sound and hold the roll
// call either wholly archived or wholly in Proses, and the next closing archives it once.

#include "db/Database.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The prepared file holds 600 members and 500 contacts; each of the kRuns runs kills one closing.
constexpr int kMembers = 600;
constexpr int kContacts = 500;
constexpr int kRuns = 24;

// Holds the forked child's pid and the read end of the pipe carrying its stdout.
struct Child {
    pid_t pid = -1;
    int out = -1;

    // Reads one byte at a time so nothing past the newline is taken. It returns an empty string if
    // the child dies before writing.
    std::string readLine() const
    {
        std::string line;
        char c;
        while (::read(out, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // Returns the raw waitpid status, so 0 means a normal exit with code 0. A child killed by
    // SIGKILL gives a non-zero status, which callers ignore.
    int wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out);
        return status;
    }
};

// The parent closes the write end so that reads see end of file once the child is gone.
Child spawn(std::vector<std::string> args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    Child c;
    c.pid = ::fork();
    if (c.pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        // The pointers come from the child's own copy of args, which outlives the execv call.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(CLOSING_CHILD));
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(CLOSING_CHILD, argv.data());
        // Reached only if execv fails. _Exit keeps the forked copy from flushing the parent's
        // buffers or running its exit handlers.
        std::_Exit(127);
    }
    ::close(fds[1]);
    c.out = fds[0];
    return c;
}

void removeDatabase(const fs::path& file)
{
    // SQLite's side files go too, so a stale journal or WAL from a killed run is not applied to
    // the fresh copy.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(file.string() + suffix);
}

std::int64_t scalar(db::Database& d, const std::string& sql)
{
    db::QueryRecordset q(d, sql);
    return q.number("n");
}

// 0: nothing archived, the roll call is in Proses; 1: archived once. Fails the test otherwise.
int archivedState(const fs::path& file)
{
    auto d = db::Database::open(file);
    db::QueryRecordset check(*d, "PRAGMA integrity_check");
    EXPECT_EQ(check.text("integrity_check"), "ok");

    const auto kegiatan = scalar(*d, "SELECT count(*) AS n FROM Kegiatan");
    const auto log = scalar(*d, "SELECT count(*) AS n FROM Log");
    const auto proses = scalar(*d, "SELECT count(*) AS n FROM Proses");
    const auto total = scalar(*d, "SELECT coalesce(sum(Total), 0) AS n FROM Anggota");
    const auto nilai = scalar(*d, "SELECT coalesce(sum(Nilai), 0) AS n FROM Anggota");
    // No Kegiatan row means the closing did not commit, so nothing else may show a partial write.
    if (kegiatan == 0) {
        EXPECT_EQ(log, 0);
        EXPECT_EQ(proses, kContacts);
        EXPECT_EQ(total, 0);
        EXPECT_EQ(nilai, 0);
        return 0;
    }
    EXPECT_EQ(kegiatan, 1);
    EXPECT_EQ(log, kContacts);
    EXPECT_EQ(proses, 0);
    EXPECT_EQ(total, kContacts);
    // Each of the 500 contacts adds its Nilai, counted down from 500 to 1, so the sum is 500·501/2
    // = 125250.
    EXPECT_EQ(nilai, std::int64_t{kContacts} * (kContacts + 1) / 2);
    // Every Log row must satisfy Urutan + Nilai = 501 with distinct Urutan, which holds when Nilai
    // counts down as Urutan counts up from 1.
    EXPECT_EQ(scalar(*d, "SELECT count(DISTINCT Urutan) AS n FROM Log WHERE Urutan + Nilai = " +
                             std::to_string(kContacts + 1)),
              kContacts);
    EXPECT_EQ(scalar(*d, "SELECT Total AS n FROM Kegiatan"), kContacts);
    return 1;
}

} // namespace

TEST(ClosingCrash, KilledAnywhereArchivesAllOrNothing)
{
    const fs::path dir = fs::temp_directory_path() / ("entri-crash-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path base = dir / "Template.MDB";
    const fs::path file = dir / "RollCall.MDB";

    // The template is prepared once; every run closes its own fresh copy.
    Child prep = spawn({"prepare", base.string(), std::to_string(kMembers), std::to_string(kContacts)});
    ASSERT_EQ(prep.wait(), 0);

    // How long an uncut closing takes, to spread the kills over it.
    fs::copy_file(base, file);
    Child full = spawn({"close", file.string()});
    ASSERT_EQ(full.readLine(), "ready");
    const std::string done = full.readLine();
    ASSERT_EQ(full.wait(), 0);
    ASSERT_EQ(done.rfind("done ", 0), 0u) << done;
    const long fullMicros = std::stol(done.substr(5));
    EXPECT_EQ(archivedState(file), 1);

    std::mt19937 rng(20011105);
    // Delays reach 1.2 times the uncut duration, so some kills land after the closing is already
    // done.
    std::uniform_int_distribution<long> delay(0, fullMicros * 6 / 5);
    int before = 0, after = 0;
    for (int run = 0; run < kRuns; ++run) {
        removeDatabase(file);
        fs::copy_file(base, file);
        Child c = spawn({"close", file.string()});
        ASSERT_EQ(c.readLine(), "ready");
        // The delay starts at "ready", just before the child starts its clock.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(c.pid, SIGKILL);
        c.wait();

        const int state = archivedState(file);
        (state == 0 ? before : after)++;
        if (state == 0) {
            Child next = spawn({"close", file.string()});
            ASSERT_EQ(next.readLine(), "ready");
            // The "done" line is read and dropped; only the exit status and the file state matter
            // here.
            next.readLine();
            ASSERT_EQ(next.wait(), 0) << "run " << run;
            EXPECT_EQ(archivedState(file), 1) << "run " << run;
        }
    }
    std::printf("uncut closing %ld us; killed before the commit %d times, after it %d times\n", fullMicros, before,
                after);
    removeDatabase(file);
    removeDatabase(base);
    fs::remove(dir);
}
