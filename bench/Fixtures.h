#pragma once

// What every benchmark shares: database files made by the program itself (WAL, synchronous
// FULL), a copy of the same file for plain SQLite C calls, and the side-by-side timing of the
// program and the bare calls in one run.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace bench {

// A database file in the temporary directory; it and its WAL and shared-memory files are
// removed at the end.
class TempFile {
public:
    explicit TempFile(const std::string& name);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Copies the database file that handle has open, after moving its WAL into it.
void copyDatabase(sqlite3* handle, const std::filesystem::path& from, const std::filesystem::path& to);

// Plain SQLite C calls on a file opened as the program opens its own (WAL, synchronous FULL,
// busy timeout). Statements are prepared once per SQL text and finalized with the connection.
class Bare {
public:
    explicit Bare(const std::filesystem::path& file);
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    sqlite3* handle() const { return m_db; }
    sqlite3_stmt* prepare(const char* sql);
    void exec(const std::string& sql);
    // Steps a statement to its end and resets it.
    void run(sqlite3_stmt* s);

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

// Runs the program's work and the bare calls in turn in every iteration (alternating which
// goes first), with setup untimed before each. The program's time is the iteration time;
// the bare calls' mean time (bare_us) and the ratio program / bare are counters.
template <typename Setup, typename Program, typename BareWork>
void sideBySide(benchmark::State& state, Setup setup, Program program, BareWork bare)
{
    using Clock = std::chrono::steady_clock;
    double programSeconds = 0, bareSeconds = 0;
    bool programFirst = true;
    for (auto _ : state) {
        setup();
        double p = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isProgram = (turn == 0) == programFirst;
            const auto start = Clock::now();
            if (isProgram)
                program();
            else
                bare();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            (isProgram ? p : b) = seconds;
        }
        programFirst = !programFirst;
        programSeconds += p;
        bareSeconds += b;
        state.SetIterationTime(p);
    }
    state.counters["bare_us"] = benchmark::Counter(bareSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bareSeconds > 0 ? programSeconds / bareSeconds : 0;
}

template <typename Program, typename BareWork>
void sideBySide(benchmark::State& state, Program program, BareWork bare)
{
    sideBySide(state, [] {}, program, bare);
}

// The report's date form dd-mmm-yyyy hh:mm:ss from the stored YYYY-MM-DD HH:MM:SS, English
// month names (the benchmarks run under the C locale).
std::string reportDate(const unsigned char* stored);

} // namespace bench
