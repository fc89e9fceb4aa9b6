// The console's start over a roster of 1,000, 100,000 and 1,000,000 members and an unfinished
// roll call of 10 contacts: the file opened and checked, the record sets opened, the contacts
// restored, the settings read, the file in WAL mode and the console window shown with its
// skin; beside a bare start on the same file: open it as the program does, read Konfigurasi,
// and show a 640 x 480 window with the same skin. The counters file_ms and bare_file_ms are
// the file's part of each: what must not grow with the roster.
#include "Console.h"
#include "ConsoleFakes.h"
#include "ConsoleStart.h"
#include "Fixtures.h"
#include "RollCallData.h"
#include "EntriUtama.h"
#include "TxControl.h"
#include "Utama.h"
#include "db/Database.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

void fill(db::Database& d, int members)
{
    d.exec("BEGIN");
    d.exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Net Mingguan')");
    d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(members) +
           ") INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) "
           "SELECT 'Y' || char(65 + i % 8) || (i % 10) || printf('%07d', i), 'Anggota ' || i, "
           "CASE i % 3 WHEN 0 THEN 'L' WHEN 1 THEN 'P' ELSE '' END, 'JKT', 'JSL', '', i % 50, i % 700 FROM n");
    d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
           "INSERT INTO Proses (Callsign, Waktu, RST) "
           "SELECT Callsign, '2001-11-05 19:' || printf('%02d', i) || ':00', '59' "
           "FROM n JOIN Anggota ON Anggota.rowid = (i * 97) % " + std::to_string(members) + " + 1");
    d.exec("COMMIT");
}

// What main builds around the console, without sound, keying or dialogs.
struct Program {
    RollCallData data;
    NoDialogs dialogs;
    NoPort port;
    NoPlayer player;
    SystemClock clock;
    entri::Utama utama;
    TxControl tx{data, port, player, utama, "/nonexistent"};
    Console console{data, dialogs, tx, clock, utama, "/nonexistent"};
    std::optional<ConsoleLock> lock;
};

struct BareStart {
    std::optional<bench::Bare> file;
    std::unique_ptr<QLabel> window;
};

void ConsoleStart(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    bench::TempFile file("bench-console-start");
    {
        auto d = db::Database::create(file.path());
        fill(*d, members);
    }
    std::optional<Program> program;
    std::optional<BareStart> bare;
    // The file's part of each start, apart from the windows: file_ms against bare_file_ms.
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    double fileSeconds = 0, bareFileSeconds = 0;
    const auto closeBoth = [&] {
        program.reset();
        bare.reset();
    };
    const auto startProgram = [&] {
        program.emplace();
        const auto started = Clock::now();
        program->lock.emplace(startConsole(program->data, file.path(), program->console));
        fileSeconds += seconds(started);
        program->utama.Load(program->console, nullptr);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(program->data.QSOList.count());
    };
    const auto startBare = [&] {
        const auto started = Clock::now();
        bare.emplace();
        bare->file.emplace(file.path());
        sqlite3_stmt* settings =
            bare->file->prepare("SELECT SelisihWaktu, Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
        sqlite3_step(settings);
        benchmark::DoNotOptimize(sqlite3_column_text(settings, 1));
        sqlite3_reset(settings);
        bareFileSeconds += seconds(started);
        bare->window = std::make_unique<QLabel>();
        bare->window->setPixmap(skins::entriUtama());
        bare->window->resize(640, 480);
        bare->window->show();
        QCoreApplication::processEvents();
    };
    // Fonts and the platform are loaded once per process: not part of any one start.
    startProgram();
    startBare();
    // Each start closes what the last one opened, untimed.
    fileSeconds = bareFileSeconds = 0;
    bench::sideBySide(state, closeBoth, startProgram, startBare);
    program.reset();
    bare.reset();
    state.counters["members"] = members;
    state.counters["file_ms"] = benchmark::Counter(fileSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["bare_file_ms"] = benchmark::Counter(bareFileSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ConsoleStart)->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

// The window needs an application, made before the benchmarks run and ended after them.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
