// Closing a roll call of 1,000 contacts over a roster of 50,000 members, and one durable
// save of a contact, both on a database file.

#include "Closing.h"
#include "DateTime.h"
#include "RollCallData.h"
#include "Saving.h"
#include "db/Database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr int kMembers = 50000;

std::string callsignOf(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "Y%c%dX%05d", 'B' + i % 8, i % 10, i);
    return buf;
}

// A fresh database file with the roster, its record sets open.
struct RosterFile {
    explicit RosterFile(const char* name)
        : file(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".MDB"))
    {
        remove();
        data.database = db::Database::create(file);
        db::Transaction tx(*data.database);
        auto& insert = data.database->cached(
            "INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) "
            "VALUES (?, ?, 'L', 'JKT', 'JSL', '', 0, 0)");
        for (int i = 0; i < kMembers; ++i) {
            insert.reset();
            insert.bind(1, callsignOf(i));
            insert.bind(2, "Anggota " + std::to_string(i));
            insert.step();
        }
        insert.reset();
        tx.commit();
        data.openAllRecordsets();
    }
    ~RosterFile()
    {
        data = RollCallData{};
        remove();
    }
    void remove()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
    }

    std::filesystem::path file;
    RollCallData data;
};

void BM_CloseRollCall(benchmark::State& state)
{
    const int contacts = static_cast<int>(state.range(0));
    RosterFile roster("bench-closing");
    RollCallData& data = roster.data;
    Closing closing(data, [] {});
    const DateTime start = DateTime::fromParts(2001, 11, 5, 19, 30, 0);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Transaction tx(*data.database);
            for (int i = 0; i < contacts; ++i) {
                data.Proses->addNew();
                data.Proses->set("Callsign", callsignOf((i * 37 + round) % kMembers));
                data.Proses->set("Waktu", DateTime::fromSeconds(start.totalSeconds() + i * 3).toStorage());
                data.Proses->set("RST", std::string("59"));
                data.Proses->update();
            }
            tx.commit();
        }
        ++round;
        state.ResumeTiming();
        closing.close("YB0X00000", "YC1X00001");
    }
    state.SetItemsProcessed(state.iterations() * contacts);
}
BENCHMARK(BM_CloseRollCall)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DurableSave(benchmark::State& state)
{
    RosterFile roster("bench-save");
    RollCallData& data = roster.data;
    data.Selected = 1;
    FixedClock clock;
    Saving saving(data, clock);
    int i = 0;
    for (auto _ : state) {
        StationRecord s;
        s.Callsign = callsignOf(i++ % kMembers);
        s.Status = true;
        data.PileUp.append(std::move(s));
        saving.save("59");
    }
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

} // namespace
