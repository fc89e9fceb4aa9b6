// Member look-ups on a roster of 100,000 in a database file: by the end of the callsign (a
// full scan) and by the exact callsign (indexed), each beside the bare statement.
#include "Fixtures.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Rows in the lookup roster.
constexpr int kMembers = 100000;

// The prefix comes from i % 4 and the digit from i % 10. Then come four letters, i / 10 in base 26
// with the lowest first. For example, i = 99999 gives "YG9PUOA". Four letters cover i / 10 up to
// 456,975, so every i below 100,000 gets its own callsign.
std::string callsignOf(int i)
{
    static const char* prefixes[] = {"YB", "YC", "YD", "YG"};
    std::string s = prefixes[i % 4] + std::to_string(i % 10);
    for (int n = i / 10, k = 0; k < 4; ++k, n /= 26)
        s += static_cast<char>('A' + n % 26);
    return s;
}

struct Roster {
    bench::TempFile file{"bench-lookup"};
    bench::TempFile copy{"bench-lookup-bare"};
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::TableRecordset> anggota;
    std::unique_ptr<bench::Bare> bare;
    sqlite3_stmt* suffix = nullptr;
    sqlite3_stmt* exact = nullptr;

    // Adds the rows through the program's own record set in one transaction. It then copies the
    // file and closes the creating database before opening the file again for the look-ups.
    Roster()
    {
        auto d = db::Database::create(file.path());
        {
            // The set goes before the database it was opened on.
            db::Transaction tx(*d);
            db::TableRecordset rs(*d, "Anggota");
            for (int i = 0; i < kMembers; ++i) {
                rs.addNew();
                rs.set("Callsign", callsignOf(i));
                rs.set("Nama", std::string("Anggota ") + std::to_string(i));
                rs.set("Kelamin", std::string(i % 3 ? "L" : "P"));
                rs.set("Daerah", std::string("JBR"));
                rs.set("Lokal", std::string("BDG"));
                rs.set("Total", std::int64_t{0});
                rs.set("Nilai", std::int64_t{0});
                rs.update();
            }
            tx.commit();
        }
        bench::copyDatabase(d->handle(), file.path(), copy.path());
        d.reset();
        database = db::Database::open(file.path());
        anggota = std::make_unique<db::TableRecordset>(*database, "Anggota");
        bare = std::make_unique<bench::Bare>(copy.path());
        // The ESCAPE clause lets a pattern hold a literal % or _ as \% or \_.
        suffix = bare->prepare("SELECT rowid, * FROM Anggota WHERE Callsign LIKE ? ESCAPE '\\' ORDER BY rowid LIMIT 1");
        exact = bare->prepare("SELECT rowid, * FROM Anggota WHERE Callsign = ? ORDER BY rowid LIMIT 1");
    }
};

// Built once, on first use, and shared by all three look-up benchmarks.
Roster& roster()
{
    static Roster r;
    return r;
}

// The bare side finds the row and reads every field, as the record set does.
bool bareFind(sqlite3_stmt* s, const std::string& value)
{
    // value outlives the step and the reset, so a static binding holds.
    sqlite3_bind_text(s, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    if (found)
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(s, i));
    sqlite3_reset(s);
    return found;
}

void SuffixLookupLastMember(benchmark::State& state)
{
    Roster& r = roster();
    // Typed "9PUOA" from the last member, "YG9PUOA". A suffix scan in rowid order reaches it only
    // at the last row.
    const std::string typed = callsignOf(kMembers - 1).substr(2);
    const std::string pattern = "%" + typed;
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(r.anggota->findFirst(db::Criterion::endsWith("Callsign", typed))); },
        [&] { benchmark::DoNotOptimize(bareFind(r.suffix, pattern)); });
}
BENCHMARK(SuffixLookupLastMember)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

void SuffixLookupNoMatch(benchmark::State& state)
{
    Roster& r = roster();
    // The typed text holds the wildcard characters, which the bare pattern escapes to match
    // literally. No callsign contains % or _, so both sides scan the whole table and find nothing.
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(r.anggota->findFirst(db::Criterion::endsWith("Callsign", "Q%_Q"))); },
        [&] { benchmark::DoNotOptimize(bareFind(r.suffix, "%Q\\%\\_Q")); });
}
BENCHMARK(SuffixLookupNoMatch)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

void ExactLookup(benchmark::State& state)
{
    Roster& r = roster();
    const std::string last = callsignOf(kMembers - 1);
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(r.anggota->findFirst(db::Criterion::equals("Callsign", last))); },
        [&] { benchmark::DoNotOptimize(bareFind(r.exact, last)); });
}
BENCHMARK(ExactLookup)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace
