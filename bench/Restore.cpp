// Start-up of the console over an unfinished roll call: 1,000 contacts in Proses, each looked
// up in a roster of 50,000 members, then the screen's first drawing.
#include "Console.h"
#include "ConsoleDialogs.h"
#include "DateTime.h"
#include "RollCallData.h"
#include "TxControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kMembers = 50000;
constexpr int kContacts = 1000;

class NoDialogs : public ConsoleDialogs {
public:
    void showCatat(StationEntry&) override {}
    void showSimpan(Saving&) override {}
    bool showBatal(const StationRecord&) override { return false; }
    void showAkhiri(Closing&) override {}
    void showMessage(const std::string&) override {}
    void endProgram() override {}
};

class NoView : public ConsoleView {
public:
    void redraw(Area) override {}
};

class NoPort : public PortWriter {
public:
    void write(std::int16_t, std::int16_t) override {}
};

class NoPlayer : public WavPlayer {
public:
    void play(const std::filesystem::path&) override {}
};

class NoIndicator : public TxIndicator {
public:
    void setTxLed(bool) override {}
    void letPendingEventsRun() override {}
    void reportPortFailure(const std::string&) override {}
};

void fill(db::Database& d)
{
    d.exec("BEGIN");
    d.exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Net Mingguan')");
    d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kMembers) +
           ") INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) "
           "SELECT 'Y' || char(65 + i % 8) || (i % 10) || printf('%05d', i), 'Anggota ' || i, "
           "CASE i % 3 WHEN 0 THEN 'L' WHEN 1 THEN 'P' ELSE '' END, 'JKT', 'JSL', '', i % 50, i % 700 FROM n");
    // Contacts spread over the roster, in the order they were made.
    d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kContacts) +
           ") INSERT INTO Proses (Callsign, Waktu, RST) "
           "SELECT Callsign, '2001-11-05 ' || printf('%02d:%02d:%02d', 19 + i / 3600, i / 60 % 60, i % 60), '59' "
           "FROM n JOIN Anggota ON Anggota.rowid = (i * 47) % " + std::to_string(kMembers) + " + 1");
    d.exec("COMMIT");
}

// What start-up does from the opened record sets on, over and over on the same data.
void restore(benchmark::State& state, RollCallData& data)
{
    data.openAllRecordsets();
    NoDialogs dialogs;
    NoView view;
    NoPort port;
    NoPlayer player;
    NoIndicator indicator;
    TxControl tx(data, port, player, indicator, "/nonexistent");
    FixedClock clock;
    for (auto _ : state) {
        Console console(data, dialogs, tx, clock, view, "/nonexistent");
        console.startUp();
        benchmark::DoNotOptimize(data.QSOList.count());
    }
    state.counters["contacts"] = data.QSOList.count();
}

void BM_RestoreInMemory(benchmark::State& state)
{
    RollCallData data;
    data.database = db::Database::createInMemory();
    fill(*data.database);
    restore(state, data);
}

// A file as the program opens it (WAL, busy timeout), warm in the page cache.
void BM_RestoreFromFile(benchmark::State& state)
{
    const auto file = std::filesystem::temp_directory_path() /
                      ("bench_restore_" + std::to_string(::getpid()) + ".MDB");
    fill(*db::Database::create(file));
    {
        RollCallData data;
        data.database = db::Database::open(file);
        restore(state, data);
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ec);
}

} // namespace

BENCHMARK(BM_RestoreInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreFromFile)->Unit(benchmark::kMillisecond);
