// Start-up of the console over an unfinished roll call in a database file: 1,000 contacts in
// Proses, each looked up in a roster of 50,000 members, then the screen's first drawing;
// beside the bare statements that read the same contacts and names from a copy of the file.
#include "Console.h"
#include "ConsoleFakes.h"
#include "DateTime.h"
#include "RollCallData.h"
#include "TxControl.h"
#include "Fixtures.h"
#include "db/Database.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

// Size of the roster; it is also the modulus that maps each contact onto a member rowid in fill.
constexpr int kMembers = 50000;
constexpr int kContacts = 1000;

// Writes one settings row, kMembers members and kContacts contacts in a single transaction. Each
// callsign ends in the member's five-digit number, so callsigns never repeat. Contact i joins
// member rowid (i * 47) % 50000 + 1: i = 1 gives 48 and i = 1000 gives 47001. Because 47 * 1000
// stays below 50000, no two contacts share a member. Its time is 19:mm:ss from i, so i = 1000
// gives 19:16:40.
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

void RestoreFromFile(benchmark::State& state)
{
    // The bare side reads its own copy of the file, so the two sides never share a connection.
    bench::TempFile file("bench-restore"), copy("bench-restore-bare");
    {
        auto d = db::Database::create(file.path());
        fill(*d);
        // The copy is taken after fill, so both files hold the same rows.
        bench::copyDatabase(d->handle(), file.path(), copy.path());
    }
    RollCallData data;
    data.database = db::Database::open(file.path());
    data.openAllRecordsets();
    NoDialogs dialogs;
    NoView view;
    NoPort port;
    NoPlayer player;
    NoIndicator indicator;
    TxControl tx(data, port, player, indicator, "/nonexistent");
    FixedClock clock;

    // The statements are prepared once, outside the timed steps; each pass resets them so that the
    // next pass starts again from the first row.
    bench::Bare bare(copy.path());
    sqlite3_stmt* walk = bare.prepare("SELECT Callsign, Waktu, RST FROM Proses ORDER BY rowid");
    sqlite3_stmt* member = bare.prepare("SELECT Kelamin, Nama FROM Anggota WHERE Callsign = ? ORDER BY rowid LIMIT 1");
    sqlite3_stmt* settings = bare.prepare("SELECT SelisihWaktu, Organisasi FROM Konfigurasi ORDER BY rowid LIMIT 1");
    // Reused on every pass and cleared at the start of each, so its contents are rebuilt each
    // time.
    std::vector<StationRecord> contacts;

    bench::sideBySide(
        state,
        [&] {
            // A new Console on each pass, so startUp runs in full over the same open data every
            // time.
            Console console(data, dialogs, tx, clock, view, "/nonexistent");
            console.startUp();
            benchmark::DoNotOptimize(data.QSOList.count());
        },
        [&] {
            contacts.clear();
            // Rows come in rowid order, which is the order in which fill made the contacts.
            while (sqlite3_step(walk) == SQLITE_ROW) {
                StationRecord s;
                s.Callsign = reinterpret_cast<const char*>(sqlite3_column_text(walk, 0));
                // SQLITE_STATIC keeps a pointer into s.Callsign rather than a copy, so the
                // statement is reset below before s is moved into the vector.
                sqlite3_bind_text(member, 1, s.Callsign.data(), static_cast<int>(s.Callsign.size()), SQLITE_STATIC);
                // A callsign with no member row leaves Nama at its default.
                if (sqlite3_step(member) == SQLITE_ROW)
                    s.Nama = displayName(reinterpret_cast<const char*>(sqlite3_column_text(member, 0)),
                                         reinterpret_cast<const char*>(sqlite3_column_text(member, 1)));
                sqlite3_reset(member);
                // The times come from fill in the 19-character form that fromStorage accepts.
                s.Waktu = *DateTime::fromStorage(reinterpret_cast<const char*>(sqlite3_column_text(walk, 1)));
                s.RST = reinterpret_cast<const char*>(sqlite3_column_text(walk, 2));
                contacts.push_back(std::move(s));
            }
            sqlite3_reset(walk);
            sqlite3_step(settings);
            benchmark::DoNotOptimize(sqlite3_column_text(settings, 1));
            sqlite3_reset(settings);
        });
    // The count comes from the console side's list after the last pass.
    state.counters["contacts"] = data.QSOList.count();
}
BENCHMARK(RestoreFromFile)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
