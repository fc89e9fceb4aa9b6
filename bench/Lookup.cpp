// Member look-ups on a roster of 100,000: by the end of the callsign (a full scan, compared
// with the bare SQL statement doing the same scan) and by the exact callsign (indexed).
#include "db/Database.h"
#include "db/Recordset.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kMembers = 100000;

std::string callsignOf(int i)
{
    static const char* prefixes[] = {"YB", "YC", "YD", "YG"};
    std::string s = prefixes[i % 4] + std::to_string(i % 10);
    for (int n = i / 10, k = 0; k < 4; ++k, n /= 26)
        s += static_cast<char>('A' + n % 26);
    return s;
}

db::Database& roster()
{
    static auto database = [] {
        auto d = db::Database::createInMemory();
        d->exec("BEGIN");
        db::TableRecordset anggota(*d, "Anggota");
        for (int i = 0; i < kMembers; ++i) {
            anggota.addNew();
            anggota.set("Callsign", callsignOf(i));
            anggota.set("Nama", std::string("Anggota ") + std::to_string(i));
            anggota.set("Kelamin", std::string(i % 3 ? "L" : "P"));
            anggota.set("Daerah", std::string("JBR"));
            anggota.set("Lokal", std::string("BDG"));
            anggota.set("Total", std::int64_t{0});
            anggota.set("Nilai", std::int64_t{0});
            anggota.update();
        }
        d->exec("COMMIT");
        return d;
    }();
    return *database;
}

void SuffixLookupLastMember(benchmark::State& state)
{
    db::TableRecordset anggota(roster(), "Anggota");
    const std::string last = callsignOf(kMembers - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(anggota.findFirst(db::Criterion::endsWith("Callsign", last.substr(2))));
}
BENCHMARK(SuffixLookupLastMember)->Unit(benchmark::kMillisecond);

void SuffixLookupNoMatch(benchmark::State& state)
{
    db::TableRecordset anggota(roster(), "Anggota");
    for (auto _ : state)
        benchmark::DoNotOptimize(anggota.findFirst(db::Criterion::endsWith("Callsign", "Q%_Q")));
}
BENCHMARK(SuffixLookupNoMatch)->Unit(benchmark::kMillisecond);

// The same scan as bare SQL, for comparison.
void BareSqlSuffixScan(benchmark::State& state)
{
    sqlite3* h = roster().handle();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT rowid, * FROM Anggota WHERE Callsign LIKE ? ESCAPE '\\' ORDER BY rowid LIMIT 1", -1, &s,
                       nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(s, 1, "%Q\\%\\_Q", -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(s));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}
BENCHMARK(BareSqlSuffixScan)->Unit(benchmark::kMillisecond);

void ExactLookup(benchmark::State& state)
{
    db::TableRecordset anggota(roster(), "Anggota");
    const std::string last = callsignOf(kMembers - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(anggota.findFirst(db::Criterion::equals("Callsign", last)));
}
BENCHMARK(ExactLookup)->Unit(benchmark::kMicrosecond);

} // namespace
