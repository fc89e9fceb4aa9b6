// The reports over a large history in a database file: 50,000 members, 500 closed roll calls
// of 40 contacts each (20,000 contacts), one station that checked in to every roll call; and
// the all-roll-calls report over 5,000 roll calls. Each run builds the whole report, writes
// and reads back its file, beside bare statements that query, lay out, write and read back
// the same report from a copy of the file. The ranking's memory beyond the open file is
// counted (the program's heap and SQLite's) beside the bare report's.
#include "DateTime.h"
#include "Fixtures.h"
#include "Reports.h"
#include "RollCallData.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

// Counts the bytes held on the C++ heap, and their peak, for the memory figures. The
// replacement pairs malloc with free itself, which the warning cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::size_t g_heapBytes = 0;
std::size_t g_heapPeak = 0;
} // namespace

void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    g_heapBytes += malloc_usable_size(p);
    g_heapPeak = std::max(g_heapPeak, g_heapBytes);
    return p;
}
void operator delete(void* p) noexcept
{
    if (p)
        g_heapBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kMembers = 50000;
constexpr int kRollCalls = 500;
constexpr int kManyRollCalls = 5000;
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

// A history in a file and its copy: the program's record sets on the first, the bare
// connection on the copy.
struct History {
    History(const std::string& name, int rollCalls) : file(name), copy(name + "-bare")
    {
        {
            auto made = db::Database::create(file.path());
            fill(*made, rollCalls);
            bench::copyDatabase(made->handle(), file.path(), copy.path());
        }
        data.database = db::Database::open(file.path());
        data.openAllRecordsets();
        bare = std::make_unique<bench::Bare>(copy.path());
    }
    ~History() { data.close(); }

    static void fill(db::Database& d, int rollCalls)
    {
        d.exec("BEGIN");
        d.exec("INSERT INTO Konfigurasi VALUES (888, '07:00:00', 'Organisasi Radio Amatir Contoh')");
        auto run = [&](const std::string& sql, const std::vector<db::Value>& values) {
            const db::Database::Lease s(d, sql);
            s->bindAll(values);
            s->step();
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
        for (int k = 1; k <= rollCalls; ++k) {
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
    }

    bench::TempFile file, copy;
    RollCallData data;
    std::unique_ptr<bench::Bare> bare;
};

History& history()
{
    static History h("bench-reports", kRollCalls);
    return h;
}

History& longHistory()
{
    static History h("bench-reports-long", kManyRollCalls);
    return h;
}

struct CountingOutput : ReportOutput {
    std::size_t bytes = 0;
    void showMessage(const std::string& message) override { throw std::runtime_error(message); }
    void showReport(const std::string& fileBytes) override { bytes = fileBytes.size(); }
};

// The bare report: lines laid out with snprintf, written through stdio, the file read back
// whole for the viewer.
class BareReport {
public:
    explicit BareReport(const std::filesystem::path& file) : m_path(file), m_file(std::fopen(file.c_str(), "wb")) {}
    ~BareReport() { if (m_file) std::fclose(m_file); }

    template <typename... Args>
    void line(const char* format, Args... args)
    {
        char buf[512];
        const int n = std::snprintf(buf, sizeof buf - 2, format, args...);
        std::fwrite(buf, 1, static_cast<std::size_t>(std::min(n, 509)), m_file);
        std::fwrite("\r\n", 1, 2, m_file);
    }

    std::size_t finish()
    {
        std::fclose(m_file);
        m_file = nullptr;
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string all = bytes.str();
        return all.size();
    }

private:
    std::filesystem::path m_path;
    std::FILE* m_file;
};

const char* textAt(sqlite3_stmt* s, int i)
{
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? p : "";
}

const char* rule = "\xFE-----------------------------------------------------------------------------\xFE";

// Heap and SQLite bytes held at the peak of f, beyond what was held before it.
template <typename F>
double peakMegabytes(F f)
{
    const std::size_t heapBefore = g_heapBytes;
    g_heapPeak = g_heapBytes;
    const sqlite3_int64 sqliteBefore = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
    f();
    const double bytes = static_cast<double>(g_heapPeak - heapBefore) +
                         static_cast<double>(sqlite3_memory_highwater(0) - sqliteBefore);
    return bytes / 1e6;
}

template <typename Build, typename BareBuild>
void runReport(benchmark::State& state, History& h, Build build, BareBuild bareBuild)
{
    static ReportDir dir;
    FixedClock clock;
    CountingOutput output;
    Reports reports(h.data, clock, output, dir.path / "TEMP.PRN");
    const auto bareFile = dir.path / "BARE.PRN";
    std::size_t bareBytes = 0;
    auto program = [&] { build(reports); };
    auto bare = [&] { bareBytes = bareBuild(*h.bare, bareFile); };
    program();
    bare();
    const double programMemory = peakMegabytes(program);
    const double bareMemory = peakMegabytes(bare);
    bench::sideBySide(state, program, bare);
    state.counters["bytes"] = static_cast<double>(output.bytes);
    state.counters["bare_bytes"] = static_cast<double>(bareBytes);
    state.counters["mem_MB"] = programMemory;
    state.counters["bare_mem_MB"] = bareMemory;
    state.counters["mem_ratio"] = bareMemory > 0 ? programMemory / bareMemory : 0;
}

std::size_t bareRanking(bench::Bare& b, const std::filesystem::path& file)
{
    sqlite3_stmt* s = b.prepare(
        "SELECT Anggota.Callsign, Anggota.Kelamin, Anggota.Nama, Anggota.Total, Anggota.Nilai,"
        " Daerah.Kepanjangan, Lokal.Kepanjangan FROM Anggota"
        " JOIN Daerah ON Daerah.Daerah = Anggota.Daerah"
        " JOIN Lokal ON Lokal.Daerah = Anggota.Daerah AND Lokal.Lokal = Anggota.Lokal"
        " WHERE Anggota.Total > 0"
        " ORDER BY Anggota.Nilai DESC, Anggota.Total DESC, Anggota.Callsign ASC,"
        " Anggota.rowid, Daerah.rowid, Lokal.rowid");
    BareReport r(file);
    r.line("%s", "                      Laporan Aktivitas Peserta Roll Call");
    r.line("%s", rule);
    for (long long i = 1; sqlite3_step(s) == SQLITE_ROW; ++i) {
        const std::string kelamin = textAt(s, 1);
        const std::string unit = std::string(textAt(s, 5)) + ", " + textAt(s, 6);
        r.line(" %3lld %-6.6s %-29.29s %-26.26s %3lld %6lld", i, textAt(s, 0),
               ((kelamin == "L" ? "OM " : kelamin == "P" ? "YL " : "") + std::string(textAt(s, 2))).c_str(),
               unit.c_str(), sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4));
    }
    sqlite3_reset(s);
    r.line("%s", rule);
    return r.finish();
}

void Ranking(benchmark::State& state)
{
    runReport(state, history(), [](Reports& r) { r.LapSeluruhCallsign(); }, bareRanking);
}
BENCHMARK(Ranking)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

std::size_t bareLogSheet(bench::Bare& b, const std::filesystem::path& file)
{
    sqlite3_stmt* member = b.prepare(
        "SELECT Anggota.Kelamin, Anggota.Nama, Daerah.Kepanjangan, Lokal.Kepanjangan FROM Anggota"
        " LEFT JOIN Daerah ON Daerah.Daerah = Anggota.Daerah"
        " LEFT JOIN Lokal ON Lokal.Daerah = Anggota.Daerah AND Lokal.Lokal = Anggota.Lokal"
        " WHERE Anggota.Callsign = ? ORDER BY Anggota.rowid LIMIT 1");
    sqlite3_stmt* settings = b.prepare("SELECT SelisihWaktu, Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    sqlite3_stmt* s = b.prepare(
        "SELECT Kegiatan.KodeKegiatan, Kegiatan.OperatorRollCall, Log.Waktu, datetime(Log.Waktu, '-' || ?),"
        " Log.RST, Log.Urutan, Log.Nilai"
        " FROM Log JOIN Kegiatan ON Kegiatan.KodeKegiatan = Log.Kegiatan"
        " WHERE Log.Callsign = ? ORDER BY Kegiatan.KodeKegiatan ASC, Log.rowid");
    BareReport r(file);
    sqlite3_step(settings);
    r.line("%s", "                          Lembar Pemeriksaan Log Sheet");
    r.line("%s", textAt(settings, 1));
    sqlite3_bind_text(member, 1, kBusiest.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(member) == SQLITE_ROW)
        r.line("Nama       : %s %s / %s, %s", textAt(member, 0), textAt(member, 1), textAt(member, 2), textAt(member, 3));
    sqlite3_reset(member);
    sqlite3_bind_value(s, 1, sqlite3_column_value(settings, 0));
    sqlite3_bind_text(s, 2, kBusiest.c_str(), -1, SQLITE_STATIC);
    long long sum = 0;
    for (long long i = 1; sqlite3_step(s) == SQLITE_ROW; ++i) {
        r.line(" %3lld %3lld  %-6.6s    %s  %s  %-3.3s   %3lld   %3lld", i, sqlite3_column_int64(s, 0), textAt(s, 1),
               bench::reportDate(sqlite3_column_text(s, 2)).c_str(), bench::reportDate(sqlite3_column_text(s, 3)).c_str(),
               textAt(s, 4), sqlite3_column_int64(s, 5), sqlite3_column_int64(s, 6));
        sum += sqlite3_column_int64(s, 6);
    }
    sqlite3_reset(s);
    sqlite3_reset(settings);
    r.line("%68sTotal Nilai: %lld ", "", sum);
    return r.finish();
}

void LogSheetOfTheBusiestStation(benchmark::State& state)
{
    runReport(state, history(), [](Reports& r) { r.LapLogSheet(kBusiest); }, bareLogSheet);
}
BENCHMARK(LogSheetOfTheBusiestStation)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

std::size_t bareAllRollCalls(bench::Bare& b, const std::filesystem::path& file)
{
    sqlite3_stmt* settings = b.prepare("SELECT Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    sqlite3_stmt* last = b.prepare("SELECT Akhir FROM Kegiatan ORDER BY rowid DESC LIMIT 1");
    sqlite3_stmt* s = b.prepare(
        "SELECT KodeKegiatan, Awal, Akhir, OperatorRollCall, OperatorKomputer, Total FROM Kegiatan ORDER BY rowid");
    BareReport r(file);
    sqlite3_step(settings);
    sqlite3_step(last);
    r.line("%s", "                     Laporan Kegiatan Roll Call Keseluruhan");
    const std::string akhir = bench::reportDate(sqlite3_column_text(last, 0));
    long long sum = 0;
    for (bool first = true; sqlite3_step(s) == SQLITE_ROW; first = false) {
        if (first) {
            r.line("            Periode %s s/d %s", bench::reportDate(sqlite3_column_text(s, 1)).c_str(), akhir.c_str());
            r.line("%s", textAt(settings, 0));
        }
        r.line(" %3lld  %s - %s  %-6.6s    %-6.6s       %3lld", sqlite3_column_int64(s, 0),
               bench::reportDate(sqlite3_column_text(s, 1)).c_str(), bench::reportDate(sqlite3_column_text(s, 2)).c_str(),
               textAt(s, 3), textAt(s, 4), sqlite3_column_int64(s, 5));
        sum += sqlite3_column_int64(s, 5);
    }
    sqlite3_reset(s);
    sqlite3_reset(last);
    sqlite3_reset(settings);
    r.line("%68sJumlah QSO: %lld ", "", sum);
    return r.finish();
}

void AllRollCalls(benchmark::State& state)
{
    History& h = state.range(0) == kRollCalls ? history() : longHistory();
    runReport(state, h, [](Reports& r) { r.LapKegiatanKeseluruhan(); }, bareAllRollCalls);
}
BENCHMARK(AllRollCalls)->Arg(kRollCalls)->Arg(kManyRollCalls)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

std::size_t bareOneRollCall(bench::Bare& b, const std::filesystem::path& file)
{
    sqlite3_stmt* settings = b.prepare("SELECT Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    sqlite3_stmt* kegiatan = b.prepare(
        "SELECT OperatorRollCall, OperatorKomputer FROM Kegiatan WHERE KodeKegiatan = ? ORDER BY rowid LIMIT 1");
    sqlite3_stmt* member = b.prepare("SELECT Kelamin, Nama FROM Anggota WHERE Callsign = ? ORDER BY rowid LIMIT 1");
    sqlite3_stmt* s = b.prepare(
        "SELECT Log.Callsign, Log.Nilai, Anggota.Kelamin, Anggota.Nama, Anggota.Daerah, Anggota.Lokal, Log.Waktu, Log.RST"
        " FROM Log JOIN Anggota ON Log.Callsign = Anggota.Callsign WHERE Log.Kegiatan = ?"
        " ORDER BY Log.Nilai DESC, Log.rowid, Anggota.rowid");
    BareReport r(file);
    sqlite3_step(settings);
    r.line("%s", "                         Laporan Kegiatan Per-Roll Call");
    r.line("%s", textAt(settings, 0));
    sqlite3_bind_int64(kegiatan, 1, kRollCalls);
    if (sqlite3_step(kegiatan) == SQLITE_ROW)
        for (int i = 0; i < 2; ++i) {
            sqlite3_bind_text(member, 1, textAt(kegiatan, i), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(member) == SQLITE_ROW)
                r.line("Op.           : %s, %s %s", textAt(kegiatan, i), textAt(member, 0), textAt(member, 1));
            sqlite3_reset(member);
        }
    sqlite3_reset(kegiatan);
    sqlite3_bind_int64(s, 1, kRollCalls);
    for (long long i = 1; sqlite3_step(s) == SQLITE_ROW; ++i)
        r.line(" %3lld %-6.6s %s %-25.25s %-4.4s/%-3.3s %s %-3.3s %3lld", i, textAt(s, 0), textAt(s, 2), textAt(s, 3),
               textAt(s, 4), textAt(s, 5), bench::reportDate(sqlite3_column_text(s, 6)).c_str(), textAt(s, 7),
               sqlite3_column_int64(s, 1));
    sqlite3_reset(s);
    sqlite3_reset(settings);
    return r.finish();
}

void OneRollCall(benchmark::State& state)
{
    runReport(state, history(), [](Reports& r) { r.LapKegiatanSpesifik(kRollCalls); }, bareOneRollCall);
}
BENCHMARK(OneRollCall)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
