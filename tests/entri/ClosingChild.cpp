// Child of the crash test: prepares a file database with a roll call in progress, or closes
// that roll call, so that the parent can kill it at any point of the closing.
//   closing_child prepare FILE MEMBERS CONTACTS
//   closing_child close FILE        prints "ready" before the closing, "done MICROS" after

#include "Closing.h"
#include "DateTime.h"
#include "RollCallData.h"
#include "db/Database.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string callsignOf(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "YB%dC%04d", i % 10, i);
    return buf;
}

int prepare(const char* file, int members, int contacts)
{
    RollCallData data;
    data.database = db::Database::create(file);
    data.openAllRecordsets();
    db::Transaction tx(*data.database);
    for (int i = 0; i < members; ++i) {
        data.Anggota->addNew();
        data.Anggota->set("Callsign", callsignOf(i));
        data.Anggota->set("Nama", "Anggota " + std::to_string(i));
        data.Anggota->set("Kelamin", std::string("L"));
        data.Anggota->set("Daerah", std::string("JKT"));
        data.Anggota->set("Lokal", std::string("JSL"));
        data.Anggota->set("Alamat", std::string());
        data.Anggota->set("Total", std::int64_t{0});
        data.Anggota->set("Nilai", std::int64_t{0});
        data.Anggota->update();
    }
    const DateTime start = DateTime::fromParts(2001, 11, 5, 19, 30, 0);
    for (int i = 0; i < contacts; ++i) {
        data.Proses->addNew();
        data.Proses->set("Callsign", callsignOf(i * 7 % members));
        data.Proses->set("Waktu", DateTime::fromSeconds(start.totalSeconds() + i * 5).toStorage());
        data.Proses->set("RST", std::string("59"));
        data.Proses->update();
    }
    tx.commit();
    return 0;
}

int close(const char* file)
{
    RollCallData data;
    data.database = db::Database::open(file);
    data.openAllRecordsets();
    std::printf("ready\n");
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    Closing closing(data, [t0] {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
        std::printf("done %lld\n", static_cast<long long>(us.count()));
        std::fflush(stdout);
        std::_Exit(0);
    });
    try {
        closing.close("YB0C0000", "YB1C0001");
    } catch (const CloseError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2; // the closing ends the program; reaching here is a fault
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[1] : "";
    try {
        if (mode == "prepare" && argc == 5)
            return prepare(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        if (mode == "close" && argc == 3)
            return close(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: closing_child prepare FILE MEMBERS CONTACTS | close FILE\n");
    return 64;
}
