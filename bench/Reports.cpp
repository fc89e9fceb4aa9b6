// The reports over a large history in a database file: 50,000 members, 500 closed roll calls
// of 40 contacts each (20,000 contacts), one station that checked in to every roll call; and
// the all-roll-calls report over 5,000 roll calls. Each run builds the whole report, writes
// and reads back its file, beside bare statements that query, lay out, write and read back
// the same report from a copy of the file. The bare report's bytes are checked against the
// program's once, before timing. What the bare side leaves out, in every report: decoding the
// stored UTF-8 and encoding Windows-1252 (it copies the stored bytes; this history is ASCII),
// the program's rule for numbers wider than their columns (it lays numbers out with printf
// widths, which agree for every number this history holds), and the temporary file renamed
// over the report (it writes the file in place). The ranking's memory beyond the open file is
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
// Bytes currently held through operator new, as malloc_usable_size reports them.
std::size_t g_heapBytes = 0;
// Highest value of g_heapBytes since peakMegabytes last reset it.
std::size_t g_heapPeak = 0;
} // namespace

// A size of zero still gets its own block. The usable size, which can exceed n, is counted so that
// the delete below subtracts exactly what was added. The default array new forwards here, so
// arrays are counted too.
void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    g_heapBytes += malloc_usable_size(p);
    g_heapPeak = std::max(g_heapPeak, g_heapBytes);
    return p;
}
// Subtracts the same usable size that was counted at allocation. A null pointer changes nothing.
void operator delete(void* p) noexcept
{
    if (p)
        g_heapBytes -= malloc_usable_size(p);
    std::free(p);
}
// The sized form forwards, so it keeps the same count.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kMembers = 50000;
// Roll calls in the shared history.
constexpr int kRollCalls = 500;
// Roll calls in the long history, used only by AllRollCalls.
constexpr int kManyRollCalls = 5000;
constexpr int kContactsPerRollCall = 40;
// 30 Daerah codes, each with 10 Lokal codes: 300 Lokal rows.
constexpr int kDaerah = 30;
constexpr int kLokalPerDaerah = 10;
// Member 0's callsign in place of callsignOf(0).
const std::string kBusiest = "YB0BUSY";

// The same scheme as in the look-up benchmark, with three letters. Those cover i / 10 up to
// 17,575, so all 50,000 callsigns differ. Each is six characters: i = 1 gives "YC1AAA".
std::string callsignOf(int i)
{
    static const char* prefixes[] = {"YB", "YC", "YD", "YG"};
    std::string s = prefixes[i % 4] + std::to_string(i % 10);
    for (int n = i / 10, k = 0; k < 3; ++k, n /= 26)
        s += static_cast<char>('A' + n % 26);
    return s;
}

// mkdtemp creates a directory with a fresh name. The whole directory and the reports in it are
// removed at the end.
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
    // Fills the file in one transaction and copies it, closing the creating database before
    // reopening the file for the program's record sets.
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
        // All inserts share one transaction.
        d.exec("BEGIN");
        // Values by position: the program number, the time offset later subtracted in the log
        // sheet, and the organisation name.
        d.exec("INSERT INTO Konfigurasi VALUES (888, '07:00:00', 'Organisasi Radio Amatir Contoh')");
        // Leases a statement by SQL text for one insert, binds every value and steps once.
        auto run = [&](const std::string& sql, const std::vector<db::Value>& values) {
            const db::Database::Lease s(d, sql);
            s->bindAll(values);
            s->step();
        };
        // Codes are the numbers as text: Daerah "0" to "29", each with Lokal "0" to "9".
        for (int r = 0; r < kDaerah; ++r) {
            run("INSERT INTO Daerah VALUES (?, ?)", {std::to_string(r), "Daerah " + std::to_string(r)});
            for (int l = 0; l < kLokalPerDaerah; ++l)
                run("INSERT INTO Lokal VALUES (?, ?, ?)",
                    {std::to_string(r), std::to_string(l), "Lokal " + std::to_string(r) + "/" + std::to_string(l)});
        }

        // Member 0 is the busiest station; the others are drawn at random for each roll call.
        std::vector<std::int64_t> total(kMembers), nilai(kMembers);
        // A fixed seed gives the same history on every run. The copy is of this same file, so both
        // sides read identical rows.
        std::mt19937 random(42);
        // Excludes member 0, so the busiest station checks in exactly once per roll call. The
        // other members are drawn with replacement and can repeat within a roll call.
        std::uniform_int_distribution<int> anyMember(1, kMembers - 1);
        auto name = [](int i) { return i == 0 ? kBusiest : callsignOf(i); };
        DateTime start = DateTime::fromParts(2001, 11, 5, 19, 30, 0);
        for (int k = 1; k <= rollCalls; ++k) {
            std::vector<int> who = {0};
            while (static_cast<int>(who.size()) < kContactsPerRollCall)
                who.push_back(anyMember(random));
            // Shuffling moves the busiest station to a different place in each roll call.
            std::shuffle(who.begin(), who.end(), random);
            // Roll call k starts (k - 1) weeks after 2001-11-05 19:30:00. Its 40 contacts are one
            // minute apart, so the first roll call ends at 20:09:00.
            const DateTime first = start + DateTime::fromSeconds(std::int64_t{7} * 86400 * (k - 1));
            const DateTime last = first + DateTime::fromSeconds(60 * (kContactsPerRollCall - 1));
            // The Kegiatan row goes in before its Log rows. Each Log row then carries k as its
            // roll call.
            run("INSERT INTO Kegiatan (Awal, Akhir, OperatorRollCall, OperatorKomputer, Total) VALUES (?, ?, ?, ?, ?)",
                {first.toStorage(), last.toStorage(), callsignOf(1), callsignOf(2), std::int64_t{kContactsPerRollCall}});
            for (int i = 1; i <= kContactsPerRollCall; ++i) {
                const int m = who[static_cast<std::size_t>(i - 1)];
                // Scores as a closing gives them: 40 for the first contact, 1 for the last.
                const std::int64_t score = kContactsPerRollCall - i + 1;
                run("INSERT INTO Log VALUES (?, ?, ?, ?, ?, ?)",
                    {std::int64_t{k}, name(m), std::string("59"),
                     (first + DateTime::fromSeconds(60 * (i - 1))).toStorage(), std::int64_t{i}, score});
                // Totals are summed in memory, so each member is written once with final figures.
                total[static_cast<std::size_t>(m)] += 1;
                nilai[static_cast<std::size_t>(m)] += score;
            }
        }
        // Members go in last, each with its summed Total and Nilai. Daerah is i % 30, Lokal is i %
        // 10, and every third member starting at 0 gets "P". Members never drawn keep Total 0.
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

// Built once on first use, then shared by Ranking, the log sheet, OneRollCall and AllRollCalls
// with 500.
History& history()
{
    static History h("bench-reports", kRollCalls);
    return h;
}

// Built only when AllRollCalls runs with 5,000 roll calls.
History& longHistory()
{
    static History h("bench-reports-long", kManyRollCalls);
    return h;
}

// Any message from the program throws and ends the benchmark. A shown report only records its
// size.
struct CountingOutput : ReportOutput {
    std::size_t bytes = 0;
    void showMessage(const std::string& message) override { throw std::runtime_error(message); }
    void showReport(const std::string& fileBytes) override { bytes = fileBytes.size(); }
};

// Text ending at position 80.
std::string rightAligned(const std::string& text)
{
    // For example, a 20-character text gets 60 leading blanks. A text of 80 or more characters is
    // returned as it is.
    return text.size() < 80 ? std::string(80 - text.size(), ' ') + text : text;
}

// The bare report: lines laid out with snprintf, written through stdio, the file read back
// whole for the viewer.
class BareReport {
public:
    explicit BareReport(const std::filesystem::path& file) : m_path(file), m_file(std::fopen(file.c_str(), "wb")) {}
    ~BareReport() { if (m_file) std::fclose(m_file); }

    template <typename... Args>
    void line(const char* format, Args... args)
    {
        // The limit leaves at most 509 characters. snprintf returns the untruncated length, so
        // clamping to 509 writes only what buf holds, and a negative result writes nothing. Every
        // line ends in CR LF.
        char buf[512];
        const int n = std::snprintf(buf, sizeof buf - 2, format, args...);
        std::fwrite(buf, 1, static_cast<std::size_t>(std::clamp(n, 0, 509)), m_file);
        std::fwrite("\r\n", 1, 2, m_file);
    }

    // Starts at 41 - L/2 (1-based, halves to the even neighbour); a text of more than 80
    // characters starts the line.
    void centred(const std::string& text)
    {
        // For example, a 35-character title gives p = 24 and keeps it, since 24 is even, so 23
        // blanks come before the text. A 33-character text gives p = 25, which drops to 24. "%*s"
        // with an empty string prints p - 1 blanks.
        const long n = static_cast<long>(text.size());
        long p = 41 - n / 2;
        if (n % 2 != 0 && p % 2 != 0)
            --p;
        line("%*s%s", n <= 80 && p >= 1 ? static_cast<int>(p - 1) : 0, "", text.c_str());
    }

    void right(const std::string& text) { line("%s", rightAligned(text).c_str()); }

    void rule() { line("%s", kRule); }

    // The rule, the summary line and the closing line; returns the file's bytes.
    std::string finish(const std::string& summary)
    {
        // The file is closed before it is read back, so the bytes returned are what is on disk.
        // The pointer is cleared, so the destructor does not close it again.
        rule();
        line("%s", summary.c_str());
        centred("\xAE\xAE Akhir Laporan \xAF\xAF");
        std::fclose(m_file);
        m_file = nullptr;
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    static constexpr const char* kRule = "\xFE"
                                         "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                         "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                         "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                         "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                         "\xFE";
    std::filesystem::path m_path;
    std::FILE* m_file;
};

// A NULL column reads as an empty string, so printf's %s never gets a null pointer.
const char* textAt(sqlite3_stmt* s, int i)
{
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? p : "";
}

std::string dateAt(sqlite3_stmt* s, int i) { return bench::reportDate(sqlite3_column_text(s, i)); }

// The title and a blank, then the name as stored.
std::string titleAndName(const char* kelamin, const char* nama)
{
    // With no title the name stands alone, with no leading blank.
    const std::string_view title = memberTitle(kelamin);
    return title.empty() ? std::string(nama) : std::string(title) + " " + nama;
}

// A heading over a group of columns: its title between rules that end in squares.
std::string groupHeading(int before, const char* title, int after)
{
    // For example, groupHeading(2, "Operator", 2) is 16 bytes: a square, two rule bytes, a blank,
    // the title, a blank, two rule bytes and a square.
    return "\xFE" + std::string(static_cast<std::size_t>(before), '\xC4') + " " + title + " " +
           std::string(static_cast<std::size_t>(after), '\xC4') + "\xFE";
}

// Heap and SQLite bytes held at the peak of f, beyond what was held before it.
template <typename F>
double peakMegabytes(F f)
{
    // Sets the heap peak to the current count. sqlite3_memory_highwater(1) resets SQLite's
    // high-water mark to its current use. Both peaks after f, minus what was held before, give the
    // growth, in units of 1e6 bytes.
    const std::size_t heapBefore = g_heapBytes;
    g_heapPeak = g_heapBytes;
    const sqlite3_int64 sqliteBefore = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
    f();
    const double bytes = static_cast<double>(g_heapPeak - heapBefore) +
                         static_cast<double>(sqlite3_memory_highwater(0) - sqliteBefore);
    return bytes / 1e6;
}

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Where two reports first differ, line by line; empty when they are the same.
std::string firstDifference(const std::string& program, const std::string& bare)
{
    if (program == bare)
        return {};
    std::size_t at = 0, line = 1;
    // Walks the common prefix, counting newlines, so line is the 1-based line holding the first
    // differing byte.
    while (at < program.size() && at < bare.size() && program[at] == bare[at]) {
        if (program[at] == '\n')
            ++line;
        ++at;
    }
    const auto lineOf = [&](const std::string& bytes) {
        // Finds the start of the line holding at. If at itself starts a line, the newline before
        // it is at at - 1, so from becomes at.
        const std::size_t begin = bytes.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
        // Cuts at the CR, leaving the line without its line ending.
        return bytes.substr(from, bytes.find('\r', from) - from);
    };
    return "the bare report differs from the program's at line " + std::to_string(line) + ":\n  program: [" +
           lineOf(program) + "]\n  bare:    [" + lineOf(bare) + "]";
}

template <typename Build, typename BareBuild>
void runReport(benchmark::State& state, History& h, Build build, BareBuild bareBuild)
{
    // One directory for every report benchmark. TEMP.PRN and BARE.PRN are rewritten by each run.
    static ReportDir dir;
    FixedClock clock;
    // Both reports print this same fixed time as their print date.
    const std::string now = clock.now().toStorage();
    CountingOutput output;
    const auto programFile = dir.path / "TEMP.PRN";
    Reports reports(h.data, clock, output, programFile);
    const auto bareFile = dir.path / "BARE.PRN";
    std::size_t bareBytes = 0;
    auto program = [&] { build(reports); };
    auto bare = [&] { bareBytes = bareBuild(*h.bare, bareFile, now).size(); };
    // One untimed run of each writes both files for the comparison below.
    program();
    bare();
    // A ratio means something only while both sides write the same report.
    if (const std::string difference = firstDifference(readBytes(programFile), readBytes(bareFile));
        !difference.empty()) {
        // Fails the benchmark with the first differing line as its message, before any timed
        // iteration.
        state.SkipWithError(difference.c_str());
        return;
    }
    // Each side's memory comes from one more untimed run, outside the timing loop.
    const double programMemory = peakMegabytes(program);
    const double bareMemory = peakMegabytes(bare);
    bench::sideBySide(state, program, bare);
    state.counters["bytes"] = static_cast<double>(output.bytes);
    state.counters["bare_bytes"] = static_cast<double>(bareBytes);
    state.counters["mem_MB"] = programMemory;
    state.counters["bare_mem_MB"] = bareMemory;
    state.counters["mem_ratio"] = bareMemory > 0 ? programMemory / bareMemory : 0;
}

std::string bareRanking(bench::Bare& b, const std::filesystem::path& file, const std::string& now)
{
    // Members ranked by Nilai, then Total, then callsign, with rowids breaking any remaining tie
    // so the order is fixed. The inner joins keep only members whose Daerah and Lokal rows exist,
    // which every member here has. Total > 0 leaves out members with no contacts.
    sqlite3_stmt* settings = b.prepare("SELECT Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    sqlite3_stmt* s = b.prepare(
        "SELECT Anggota.Callsign, Anggota.Kelamin, Anggota.Nama, Anggota.Total, Anggota.Nilai,"
        " Daerah.Kepanjangan, Lokal.Kepanjangan FROM Anggota"
        " JOIN Daerah ON Daerah.Daerah = Anggota.Daerah"
        " JOIN Lokal ON Lokal.Daerah = Anggota.Daerah AND Lokal.Lokal = Anggota.Lokal"
        " WHERE Anggota.Total > 0"
        " ORDER BY Anggota.Nilai DESC, Anggota.Total DESC, Anggota.Callsign ASC,"
        " Anggota.rowid, Daerah.rowid, Lokal.rowid");
    BareReport r(file);
    // The settings row stays current until the reset at the end, so its text can be used while the
    // report is written.
    sqlite3_step(settings);
    r.centred("Laporan Aktivitas Peserta Roll Call");
    r.centred(textAt(settings, 0));
    r.line("%s", "");
    // The fixed time is passed in its stored form, so it prints the same way as stored dates.
    r.right("Tgl. Cetak: " + bench::reportDate(reinterpret_cast<const unsigned char*>(now.c_str())));
    r.rule();
    r.line("%s", " No. Call   Nama Peserta                  WIDU & LENKU            Jumlah  Nilai");
    r.rule();
    for (long long i = 1; sqlite3_step(s) == SQLITE_ROW; ++i) {
        const std::string unit = std::string(textAt(s, 5)) + ", " + textAt(s, 6);
        // The widths add up to 79 characters: rank 4, callsign 6, name 29, Daerah and Lokal 26,
        // Total 3 and Nilai 6, with single blanks between them.
        r.line("%4lld %-6.6s %-29.29s %-26.26s %3lld %6lld", i, textAt(s, 0),
               titleAndName(textAt(s, 1), textAt(s, 2)).c_str(), unit.c_str(), sqlite3_column_int64(s, 3),
               sqlite3_column_int64(s, 4));
    }
    sqlite3_reset(s);
    sqlite3_reset(settings);
    // The ranking ends with an empty summary line.
    return r.finish("");
}

void Ranking(benchmark::State& state)
{
    runReport(state, history(), [](Reports& r) { r.LapSeluruhCallsign(); }, bareRanking);
}
BENCHMARK(Ranking)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

std::string bareLogSheet(bench::Bare& b, const std::filesystem::path& file, const std::string& now)
{
    // LEFT JOINs keep the member even without a Daerah or Lokal row. The missing names then read
    // as empty through textAt.
    sqlite3_stmt* member = b.prepare(
        "SELECT Anggota.Kelamin, Anggota.Nama, Daerah.Kepanjangan, Lokal.Kepanjangan FROM Anggota"
        " LEFT JOIN Daerah ON Daerah.Daerah = Anggota.Daerah"
        " LEFT JOIN Lokal ON Lokal.Daerah = Anggota.Daerah AND Lokal.Lokal = Anggota.Lokal"
        " WHERE Anggota.Callsign = ? ORDER BY Anggota.rowid LIMIT 1");
    sqlite3_stmt* settings = b.prepare("SELECT SelisihWaktu, Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    // The time modifier subtracts the stored offset. With '07:00:00', 2001-11-05 19:30:00 becomes
    // 12:30:00. The stored time fills the first time column and the shifted one the second.
    sqlite3_stmt* s = b.prepare(
        "SELECT Kegiatan.KodeKegiatan, Kegiatan.OperatorRollCall, Log.Waktu, datetime(Log.Waktu, '-' || ?),"
        " Log.RST, Log.Urutan, Log.Nilai"
        " FROM Log JOIN Kegiatan ON Kegiatan.KodeKegiatan = Log.Kegiatan"
        " WHERE Log.Callsign = ? ORDER BY Kegiatan.KodeKegiatan ASC, Log.rowid");
    BareReport r(file);
    sqlite3_step(settings);
    r.centred("Lembar Pemeriksaan Log Sheet");
    r.centred(textAt(settings, 1));
    r.line("Callsign   : %s", kBusiest.c_str());
    sqlite3_bind_text(member, 1, kBusiest.c_str(), -1, SQLITE_STATIC);
    sqlite3_step(member);
    r.line("Nama       : %s", titleAndName(textAt(member, 0), textAt(member, 1)).c_str());
    r.line("VELTU      : %s, %s", textAt(member, 2), textAt(member, 3));
    sqlite3_reset(member);
    r.line("Tgl. Cetak : %s", bench::reportDate(reinterpret_cast<const unsigned char*>(now.c_str())).c_str());
    r.rule();
    r.line(" No. Kgt  Operator  %s  RST Urut. Nilai", groupHeading(11, "Catatan Waktu QSO", 10).c_str());
    r.line("%s", "          Acara     Indonesia (WIB)        Internasional (UTC)");
    r.rule();
    // Bound straight from the settings row, which is still current here.
    sqlite3_bind_value(s, 1, sqlite3_column_value(settings, 0));
    sqlite3_bind_text(s, 2, kBusiest.c_str(), -1, SQLITE_STATIC);
    long long sum = 0;
    for (long long i = 1; sqlite3_step(s) == SQLITE_ROW; ++i) {
        r.line("%4lld %3lld  %-6.6s    %-20.20s  %-20.20s  %-3.3s   %3lld   %3lld", i, sqlite3_column_int64(s, 0),
               textAt(s, 1), dateAt(s, 2).c_str(), dateAt(s, 3).c_str(), textAt(s, 4), sqlite3_column_int64(s, 5),
               sqlite3_column_int64(s, 6));
        sum += sqlite3_column_int64(s, 6);
    }
    sqlite3_reset(s);
    sqlite3_reset(settings);
    // The sum of the busiest station's scores, ending with a blank at column 80.
    return r.finish(rightAligned("Total Nilai: " + std::to_string(sum) + " "));
}

void LogSheetOfTheBusiestStation(benchmark::State& state)
{
    runReport(state, history(), [](Reports& r) { r.LapLogSheet(kBusiest); }, bareLogSheet);
}
BENCHMARK(LogSheetOfTheBusiestStation)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

std::string bareAllRollCalls(bench::Bare& b, const std::filesystem::path& file, const std::string& now)
{
    sqlite3_stmt* settings = b.prepare("SELECT Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    // The period runs from the first roll call's start to the last one's end, taken by rowid.
    sqlite3_stmt* period = b.prepare("SELECT (SELECT Awal FROM Kegiatan ORDER BY rowid LIMIT 1),"
                                     " (SELECT Akhir FROM Kegiatan ORDER BY rowid DESC LIMIT 1)");
    sqlite3_stmt* s = b.prepare(
        "SELECT KodeKegiatan, Awal, Akhir, OperatorRollCall, OperatorKomputer, Total FROM Kegiatan ORDER BY rowid");
    BareReport r(file);
    sqlite3_step(settings);
    sqlite3_step(period);
    r.centred("Laporan Kegiatan Roll Call Keseluruhan");
    r.centred("Periode " + dateAt(period, 0) + " s/d " + dateAt(period, 1));
    r.centred(textAt(settings, 0));
    r.line("%s", "");
    r.right("Tgl. Cetak: " + bench::reportDate(reinterpret_cast<const unsigned char*>(now.c_str())));
    r.rule();
    r.line(" No.   %s   %s    Jumlah", groupHeading(6, "Waktu Pelaksanaan Roll Call", 6).c_str(),
           groupHeading(2, "Operator", 2).c_str());
    r.line("%s", "       Awal Kegiatan                Akhir Kegiatan   Acara   Komputer   Peserta");
    r.rule();
    long long sum = 0;
    // Each roll call contributes its Total: 20,000 in all over 500 roll calls, and 200,000 over
    // 5,000.
    while (sqlite3_step(s) == SQLITE_ROW) {
        r.line("%4lld   %-20.20s - %-20.20s   %-6.6s    %-6.6s       %3lld", sqlite3_column_int64(s, 0),
               dateAt(s, 1).c_str(), dateAt(s, 2).c_str(), textAt(s, 3), textAt(s, 4), sqlite3_column_int64(s, 5));
        sum += sqlite3_column_int64(s, 5);
    }
    sqlite3_reset(s);
    sqlite3_reset(period);
    sqlite3_reset(settings);
    return r.finish(rightAligned("Jumlah QSO: " + std::to_string(sum) + " "));
}

void AllRollCalls(benchmark::State& state)
{
    // Only the argument 500 uses the shared history. Any other value uses the long one.
    History& h = state.range(0) == kRollCalls ? history() : longHistory();
    runReport(state, h, [](Reports& r) { r.LapKegiatanKeseluruhan(); }, bareAllRollCalls);
}
BENCHMARK(AllRollCalls)->Arg(kRollCalls)->Arg(kManyRollCalls)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

// Reports the last roll call, number 500.
std::string bareOneRollCall(bench::Bare& b, const std::filesystem::path& file, const std::string& now)
{
    sqlite3_stmt* settings = b.prepare("SELECT Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    sqlite3_stmt* kegiatan = b.prepare(
        "SELECT OperatorRollCall, OperatorKomputer FROM Kegiatan WHERE KodeKegiatan = ? ORDER BY rowid LIMIT 1");
    sqlite3_stmt* member = b.prepare("SELECT Kelamin, Nama FROM Anggota WHERE Callsign = ? ORDER BY rowid LIMIT 1");
    // The first and the last contact, and the seconds between them.
    sqlite3_stmt* period = b.prepare(
        "SELECT f.Waktu, l.Waktu, strftime('%s', l.Waktu) - strftime('%s', f.Waktu) FROM"
        " (SELECT Log.Waktu FROM Log JOIN Anggota ON Log.Callsign = Anggota.Callsign WHERE Log.Kegiatan = ?1"
        "  ORDER BY Log.Nilai DESC, Log.rowid, Anggota.rowid LIMIT 1) f,"
        " (SELECT Log.Waktu FROM Log JOIN Anggota ON Log.Callsign = Anggota.Callsign WHERE Log.Kegiatan = ?1"
        "  ORDER BY Log.Nilai ASC, Log.rowid DESC, Anggota.rowid DESC LIMIT 1) l");
    sqlite3_stmt* s = b.prepare(
        "SELECT Log.Callsign, Log.Nilai, Anggota.Kelamin, Anggota.Nama, Anggota.Daerah, Anggota.Lokal, Log.Waktu, Log.RST"
        " FROM Log JOIN Anggota ON Log.Callsign = Anggota.Callsign WHERE Log.Kegiatan = ?"
        " ORDER BY Log.Nilai DESC, Log.rowid, Anggota.rowid");
    BareReport r(file);
    sqlite3_step(settings);
    // ?1 appears in both subqueries, so one binding serves both.
    sqlite3_bind_int64(period, 1, kRollCalls);
    sqlite3_step(period);
    r.centred("Laporan Kegiatan Per-Roll Call");
    r.centred("Periode " + dateAt(period, 0) + " s/d " + dateAt(period, 1));
    r.centred(textAt(settings, 0));
    r.line("%s", "");
    r.line("Putaran       : %d", kRollCalls);
    sqlite3_bind_int64(kegiatan, 1, kRollCalls);
    sqlite3_step(kegiatan);
    const char* labels[2] = {"Op. Roll Call : ", "Op. Komputer  : "};
    for (int i = 0; i < 2; ++i) {
        // The callsign is bound as a copy. An operator with no member row is printed by callsign
        // alone.
        sqlite3_bind_text(member, 1, textAt(kegiatan, i), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(member) == SQLITE_ROW)
            r.line("%s%s, %s", labels[i], textAt(kegiatan, i), titleAndName(textAt(member, 0), textAt(member, 1)).c_str());
        else
            r.line("%s%s", labels[i], textAt(kegiatan, i));
        sqlite3_reset(member);
    }
    sqlite3_reset(kegiatan);
    r.line("Tgl. Cetak    : %s", bench::reportDate(reinterpret_cast<const unsigned char*>(now.c_str())).c_str());
    r.rule();
    r.line(" No. Call   Nama Peserta                  WIDU/    %s RST Nil", groupHeading(3, "Catatan QSO", 2).c_str());
    r.line("%s", "                                          LENKU    Jam            Waktu        ");
    r.rule();
    sqlite3_bind_int64(s, 1, kRollCalls);
    // The join leaves out any contact whose callsign has no member row.
    for (long long i = 1; sqlite3_step(s) == SQLITE_ROW; ++i)
        r.line("%4lld %-6.6s %-29.29s %-4.4s/%-3.3s %-20.20s %-3.3s %3lld", i, textAt(s, 0),
               titleAndName(textAt(s, 2), textAt(s, 3)).c_str(), textAt(s, 4), textAt(s, 5), dateAt(s, 6).c_str(),
               textAt(s, 7), sqlite3_column_int64(s, 1));
    sqlite3_reset(s);
    // Read before period is reset, while its row is still current.
    const long long seconds = sqlite3_column_int64(period, 2);
    sqlite3_reset(period);
    sqlite3_reset(settings);
    char duration[16];
    // 2,340 seconds gives 0 hours and 39 minutes, so the line shows "00:39". Hours wrap at 24.
    std::snprintf(duration, sizeof duration, "%02lld:%02lld", seconds / 3600 % 24, seconds / 60 % 60);
    return r.finish(rightAligned(std::string("Lama QSO: ") + duration));
}

void OneRollCall(benchmark::State& state)
{
    runReport(state, history(), [](Reports& r) { r.LapKegiatanSpesifik(kRollCalls); }, bareOneRollCall);
}
BENCHMARK(OneRollCall)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
