// Closing a roll call of 1,000 and of 10,000 contacts over a roster of 50,000 members, and
// one durable save of a contact, on a database file, each beside the bare statements doing
// the same work on a copy of the file.

#include "Closing.h"
#include "DateTime.h"
#include "Fixtures.h"
#include "RollCallData.h"
#include "Saving.h"
#include "db/Database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Rows in the roster. It is also the modulus fillProses uses to pick rowids, so every pick lands
// in 1 to 50,000.
constexpr int kMembers = 50000;

// Builds a unique callsign from i. The letter is 'B' + i % 8, the digit is i % 10, and i follows
// in five digits. For example, i = 12 gives "YF2X00012". Members 0 and 1 are "YB0X00000" and
// "YC1X00001", the two operators CloseRollCall passes to both closings. Nine characters plus the
// terminator fit the 16-byte buffer.
std::string callsignOf(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "Y%c%dX%05d", 'B' + i % 8, i % 10, i);
    return buf;
}

// The roster in a fresh file and a copy of it; the program's record sets open on the first,
// the bare connection on the copy.
struct Roster {
    // Builds the roster in one transaction through a leased prepared insert. It commits before
    // copying, so the copy holds every row. The creating connection is destroyed at the end of the
    // inner block, before the file is opened again for the record sets.
    explicit Roster(const std::string& name) : file(name), copy(name + "-bare")
    {
        {
            auto d = db::Database::create(file.path());
            db::Transaction tx(*d);
            const db::Database::Lease insert(*d, "INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, "
                                                 "Total, Nilai) VALUES (?, ?, 'L', 'JKT', 'JSL', '', 0, 0)");
            for (int i = 0; i < kMembers; ++i) {
                // Re-arms the leased statement after the previous row's step. Both parameters are
                // bound again for each row.
                insert->reset();
                insert->bind(1, callsignOf(i));
                insert->bind(2, "Anggota " + std::to_string(i));
                insert->step();
            }
            tx.commit();
            // copyDatabase checkpoints the WAL before copying, so the copy gets the committed rows
            // even though d is still open here.
            bench::copyDatabase(d->handle(), file.path(), copy.path());
        }
        data.database = db::Database::open(file.path());
        data.openAllRecordsets();
        bare = std::make_unique<bench::Bare>(copy.path());
    }
    // The record sets are closed first. Members then go in reverse order: bare's connection closes
    // before the TempFiles remove copy and file.
    ~Roster() { data.close(); }

    bench::TempFile file, copy;
    RollCallData data;
    std::unique_ptr<bench::Bare> bare;
};

// The same contacts into Proses of both files, one transaction each.
void fillProses(Roster& r, int contacts, int round)
{
    // A recursive CTE counts i from 0 to contacts - 1. Each i inserts the member at rowid (i * 37
    // + round) % 50000 + 1, three seconds after the previous contact. For example, round 2 and i =
    // 1 give rowid 40. Since 37 and 50,000 share no factor, the 10,000 contacts of one round are
    // all different members. round shifts the picks from one iteration to the next.
    const std::string sql =
        "BEGIN; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(contacts - 1) + ") INSERT INTO Proses (Callsign, Waktu, RST) SELECT Callsign, "
        "datetime('2001-11-05 19:30:00', '+' || (i * 3) || ' seconds'), '59' FROM n JOIN Anggota ON Anggota.rowid = "
        "(i * 37 + " + std::to_string(round) + ") % " + std::to_string(kMembers) + " + 1; COMMIT";
    // The same SQL runs on both files, so both Proses tables get identical rows. This is setup
    // work, untimed.
    r.data.database->exec(sql);
    r.bare->exec(sql);
}

// What closing does, as plain SQL: one transaction, the roll call's record, then every
// contact archived, credited to its member and removed.
struct BareClosing {
    // Prepares every statement once. Bare caches them by SQL text and finalizes them with its
    // connection, so these pointers stay valid as long as bare does.
    explicit BareClosing(bench::Bare& b)
        : bare(b), first(b.prepare("SELECT Waktu FROM Proses ORDER BY rowid LIMIT 1")),
          last(b.prepare("SELECT Waktu FROM Proses ORDER BY rowid DESC LIMIT 1")),
          count(b.prepare("SELECT count(*) FROM Proses")),
          kegiatan(b.prepare("INSERT INTO Kegiatan (Awal, Akhir, OperatorRollCall, OperatorKomputer, Total) "
                             "VALUES (?, ?, ?, ?, ?)")),
          walk(b.prepare("SELECT rowid, Callsign, RST, Waktu FROM Proses ORDER BY rowid")),
          log(b.prepare("INSERT INTO Log (Kegiatan, Callsign, RST, Waktu, Urutan, Nilai) VALUES (?, ?, ?, ?, ?, ?)")),
          member(b.prepare("SELECT rowid, Total, Nilai FROM Anggota WHERE Callsign = ? ORDER BY rowid LIMIT 1")),
          credit(b.prepare("UPDATE Anggota SET Total = ?, Nilai = ? WHERE rowid = ?")),
          remove(b.prepare("DELETE FROM Proses WHERE rowid = ?"))
    {
    }

    // BEGIN IMMEDIATE takes the write lock before any read. The first and last times and the count
    // are bound into the Kegiatan insert while their rows are current. Those three statements are
    // reset only after the insert has run.
    void close(const char* opRollCall, const char* opKomputer)
    {
        bare.exec("BEGIN IMMEDIATE");
        sqlite3_step(first);
        sqlite3_step(last);
        sqlite3_step(count);
        const sqlite3_int64 n = sqlite3_column_int64(count, 0);
        sqlite3_bind_value(kegiatan, 1, sqlite3_column_value(first, 0));
        sqlite3_bind_value(kegiatan, 2, sqlite3_column_value(last, 0));
        sqlite3_bind_text(kegiatan, 3, opRollCall, -1, SQLITE_STATIC);
        sqlite3_bind_text(kegiatan, 4, opKomputer, -1, SQLITE_STATIC);
        sqlite3_bind_int64(kegiatan, 5, n);
        bare.run(kegiatan);
        sqlite3_reset(first);
        sqlite3_reset(last);
        sqlite3_reset(count);
        // The new Kegiatan row's rowid, written as the Kegiatan of every Log row in this closing.
        const sqlite3_int64 kode = sqlite3_last_insert_rowid(bare.handle());
        // Walks the contacts in rowid order, with i as the 1-based position. The score is n - i +
        // 1: with 1,000 contacts the first scores 1,000 and the last scores 1.
        for (sqlite3_int64 i = 1; sqlite3_step(walk) == SQLITE_ROW; ++i) {
            const sqlite3_int64 score = n - i + 1;
            sqlite3_bind_int64(log, 1, kode);
            sqlite3_bind_value(log, 2, sqlite3_column_value(walk, 1));
            sqlite3_bind_value(log, 3, sqlite3_column_value(walk, 2));
            sqlite3_bind_value(log, 4, sqlite3_column_value(walk, 3));
            sqlite3_bind_int64(log, 5, i);
            sqlite3_bind_int64(log, 6, score);
            bare.run(log);
            // Looks up the contact's member by callsign, taking the lowest rowid. If no member
            // matches, the contact is still logged and removed but nobody is credited.
            sqlite3_bind_value(member, 1, sqlite3_column_value(walk, 1));
            if (sqlite3_step(member) == SQLITE_ROW) {
                sqlite3_bind_int64(credit, 1, sqlite3_column_int64(member, 1) + 1);
                sqlite3_bind_int64(credit, 2, sqlite3_column_int64(member, 2) + score);
                sqlite3_bind_int64(credit, 3, sqlite3_column_int64(member, 0));
                bare.run(credit);
            }
            // Reset on both paths, so the next contact's bind and step start fresh.
            sqlite3_reset(member);
            sqlite3_bind_int64(remove, 1, sqlite3_column_int64(walk, 0));
            bare.run(remove);
        }
        // Resetting walk lets the next closing start from the first contact again. COMMIT makes
        // the whole closing durable at once.
        sqlite3_reset(walk);
        bare.exec("COMMIT");
    }

    bench::Bare& bare;
    sqlite3_stmt *first, *last, *count, *kegiatan, *walk, *log, *member, *credit, *remove;
};

// Each iteration's setup fills both Proses tables with a new round. The program's closing and the
// bare closing then each empty their own file's Proses. The item count is contacts closed per
// iteration.
void CloseRollCall(benchmark::State& state)
{
    const int contacts = static_cast<int>(state.range(0));
    Roster roster("bench-closing");
    Closing closing(roster.data, [] {});
    BareClosing bare(*roster.bare);
    int round = 0;
    bench::sideBySide(
        state, [&] { fillProses(roster, contacts, round++); },
        [&] { closing.close("YB0X00000", "YC1X00001"); }, [&] { bare.close("YB0X00000", "YC1X00001"); });
    state.SetItemsProcessed(state.iterations() * contacts);
}
BENCHMARK(CloseRollCall)->Arg(1000)->Arg(10000)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

// Each setup appends one station to the program's pile-up. The program saves it, and the bare side
// runs the matching member lookup and Proses insert in one immediate transaction on the copy.
void DurableSave(benchmark::State& state)
{
    Roster roster("bench-save");
    RollCallData& data = roster.data;
    data.Selected = 1;
    FixedClock clock;
    Saving saving(data, clock);
    bench::Bare& b = *roster.bare;
    sqlite3_stmt* member = b.prepare("SELECT rowid FROM Anggota WHERE Callsign = ? ORDER BY rowid LIMIT 1");
    sqlite3_stmt* insert = b.prepare("INSERT INTO Proses (Callsign, Waktu, RST) VALUES (?, ?, ?)");
    int i = 0;
    std::string callsign;
    bench::sideBySide(
        state,
        [&] {
            // Cycles through the roster, so every save names an existing member.
            callsign = callsignOf(i++ % kMembers);
            StationRecord s;
            s.Callsign = callsign;
            s.Status = true;
            data.PileUp.append(std::move(s));
        },
        [&] { saving.save("59"); },
        [&] {
            b.exec("BEGIN IMMEDIATE");
            // callsign changes only in the next setup, after this step and run. So binding its
            // buffer without a copy holds for the whole iteration.
            sqlite3_bind_text(member, 1, callsign.data(), static_cast<int>(callsign.size()), SQLITE_STATIC);
            // The member lookup is done only for its cost; its row is not used.
            benchmark::DoNotOptimize(sqlite3_step(member));
            sqlite3_reset(member);
            // The time comes from the same FixedClock the program's Saving was given. waktu
            // outlives the insert's run, as its static binding requires.
            const std::string waktu = DateTime::fromSeconds(clock.now().totalSeconds()).toStorage();
            sqlite3_bind_text(insert, 1, callsign.data(), static_cast<int>(callsign.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, waktu.data(), static_cast<int>(waktu.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, "59", 2, SQLITE_STATIC);
            b.run(insert);
            b.exec("COMMIT");
        });
}
BENCHMARK(DurableSave)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace
