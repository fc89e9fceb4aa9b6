// The reports over a large history, in memory: 50,000 members, 500 closed roll calls of 40
// contacts each (20,000 contacts), one station that checked in to every roll call. Each
// run builds the whole report and writes and reads back its file.
#include "DateTime.h"
#include "Reports.h"
#include "RollCallData.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kMembers = 50000;
constexpr int kRollCalls = 500;
constexpr int kContactsPerRollCall = 40;
constexpr int kDaerah = 30;
constexpr int kLokalPerDaerah = 10;
const std::string kBusiest = "YB0BUSY";

std::string callsignOf(int i)
{
    static const char* prefixes[] = {"YB", "YC", "YD", "YG"};
    std::string s = prefixes[i % 4] + std::to_string(i % 10);
    for (int n = i / 10, k = 0; k < 3; ++k, n /= 26)
        s += static_cast<char>('A' + n % 26);
    return s;
}

struct ReportDir {
    std::filesystem::path path;
    ReportDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-reports-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ReportDir() { std::filesystem::remove_all(path); }
};

struct History {
    RollCallData data;
};

History& history()
{
    static History h = [] {
        History out;
        out.data.database = db::Database::createInMemory();
        db::Database& d = *out.data.database;
        d.exec("BEGIN");
        d.exec("INSERT INTO Konfigurasi VALUES (888, '07:00:00', 'Organisasi Radio Amatir Contoh')");
        auto run = [&](const std::string& sql, const std::vector<db::Value>& values) {
            db::Statement& s = d.cached(sql);
            for (std::size_t i = 0; i < values.size(); ++i)
                s.bind(static_cast<int>(i) + 1, values[i]);
            s.step();
            s.reset();
        };
        for (int r = 0; r < kDaerah; ++r) {
            run("INSERT INTO Daerah VALUES (?, ?)", {std::to_string(r), "Daerah " + std::to_string(r)});
            for (int l = 0; l < kLokalPerDaerah; ++l)
                run("INSERT INTO Lokal VALUES (?, ?, ?)",
                    {std::to_string(r), std::to_string(l), "Lokal " + std::to_string(r) + "/" + std::to_string(l)});
        }

        // Member 0 is the busiest station; the others are drawn at random for each roll call.
        std::vector<std::int64_t> total(kMembers), nilai(kMembers);
        std::mt19937 random(42);
        std::uniform_int_distribution<int> anyMember(1, kMembers - 1);
        auto name = [](int i) { return i == 0 ? kBusiest : callsignOf(i); };
        DateTime start = DateTime::fromParts(2001, 11, 5, 19, 30, 0);
        for (int k = 1; k <= kRollCalls; ++k) {
            std::vector<int> who = {0};
            while (static_cast<int>(who.size()) < kContactsPerRollCall)
                who.push_back(anyMember(random));
            std::shuffle(who.begin(), who.end(), random);
            const DateTime first = start + DateTime(7.0 * (k - 1));
            const DateTime last = first + DateTime::fromSeconds(60 * (kContactsPerRollCall - 1));
            run("INSERT INTO Kegiatan (Awal, Akhir, OperatorRollCall, OperatorKomputer, Total) VALUES (?, ?, ?, ?, ?)",
                {first.toStorage(), last.toStorage(), callsignOf(1), callsignOf(2), std::int64_t{kContactsPerRollCall}});
            for (int i = 1; i <= kContactsPerRollCall; ++i) {
                const int m = who[static_cast<std::size_t>(i - 1)];
                const std::int64_t score = kContactsPerRollCall - i + 1;
                run("INSERT INTO Log VALUES (?, ?, ?, ?, ?, ?)",
                    {std::int64_t{k}, name(m), std::string("59"),
                     (first + DateTime::fromSeconds(60 * (i - 1))).toStorage(), std::int64_t{i}, score});
                total[static_cast<std::size_t>(m)] += 1;
                nilai[static_cast<std::size_t>(m)] += score;
            }
        }
        for (int i = 0; i < kMembers; ++i)
            run("INSERT INTO Anggota VALUES (?, ?, ?, ?, ?, '', ?, ?)",
                {name(i), "Anggota Nomor " + std::to_string(i), std::string(i % 3 ? "L" : "P"),
                 std::to_string(i % kDaerah), std::to_string(i % kLokalPerDaerah), total[static_cast<std::size_t>(i)],
                 nilai[static_cast<std::size_t>(i)]});
        d.exec("COMMIT");

        out.data.Anggota = std::make_unique<db::TableRecordset>(d, "Anggota");
        out.data.Daerah = std::make_unique<db::TableRecordset>(d, "Daerah");
        out.data.Lokal = std::make_unique<db::TableRecordset>(d, "Lokal");
        out.data.Kegiatan = std::make_unique<db::TableRecordset>(d, "Kegiatan");
        out.data.Konfigurasi = std::make_unique<db::TableRecordset>(d, "Konfigurasi");
        return out;
    }();
    return h;
}

struct CountingOutput : ReportOutput {
    std::size_t bytes = 0;
    void showMessage(const std::string& message) override { throw std::runtime_error(message); }
    void showReport(const std::string& fileBytes) override { bytes = fileBytes.size(); }
};

template <typename Build>
void runReport(benchmark::State& state, Build build)
{
    static ReportDir dir;
    History& h = history();
    FixedClock clock;
    CountingOutput output;
    Reports reports(h.data, clock, output, dir.path / "TEMP.PRN");
    for (auto _ : state)
        build(reports);
    state.counters["bytes"] = static_cast<double>(output.bytes);
}

void Ranking(benchmark::State& state)
{
    runReport(state, [](Reports& r) { r.LapSeluruhCallsign(); });
}
BENCHMARK(Ranking)->Unit(benchmark::kMillisecond);

// The ranking's query alone, for comparison: what the report adds is layout and the file.
void RankingQueryOnly(benchmark::State& state)
{
    History& h = history();
    for (auto _ : state) {
        db::QueryRecordset rs(*h.data.database,
                              "SELECT Anggota.Callsign, Anggota.Kelamin, Anggota.Nama, Anggota.Total, Anggota.Nilai,"
                              " Daerah.Kepanjangan, Lokal.Kepanjangan FROM Anggota"
                              " JOIN Daerah ON Daerah.Daerah = Anggota.Daerah"
                              " JOIN Lokal ON Lokal.Daerah = Anggota.Daerah AND Lokal.Lokal = Anggota.Lokal"
                              " WHERE Anggota.Total > 0"
                              " ORDER BY Anggota.Nilai DESC, Anggota.Total DESC, Anggota.Callsign ASC,"
                              " Anggota.rowid, Daerah.rowid, Lokal.rowid");
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(RankingQueryOnly)->Unit(benchmark::kMillisecond);

void LogSheetOfTheBusiestStation(benchmark::State& state)
{
    runReport(state, [](Reports& r) { r.LapLogSheet(kBusiest); });
}
BENCHMARK(LogSheetOfTheBusiestStation)->Unit(benchmark::kMillisecond);

void AllRollCalls(benchmark::State& state)
{
    runReport(state, [](Reports& r) { r.LapKegiatanKeseluruhan(); });
}
BENCHMARK(AllRollCalls)->Unit(benchmark::kMillisecond);

void OneRollCall(benchmark::State& state)
{
    runReport(state, [](Reports& r) { r.LapKegiatanSpesifik(kRollCalls); });
}
BENCHMARK(OneRollCall)->Unit(benchmark::kMillisecond);

} // namespace
