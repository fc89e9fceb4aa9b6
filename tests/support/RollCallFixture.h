#pragma once

#include "DateTime.h"
#include "RollCallData.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <cstdint>
#include <string>
#include <vector>

// Helpers every test over RollCallData shares.

// A contact of the unfinished roll call, added to Proses through its record set; waktu in the
// storage form "YYYY-MM-DD HH:MM:SS".
inline void addContact(RollCallData& d, const std::string& callsign, const std::string& waktu, const std::string& rst)
{
    auto& p = *d.Proses;
    p.addNew();
    p.set("Callsign", callsign);
    p.set("Waktu", waktu);
    p.set("RST", rst);
    p.update();
}

inline void addContact(RollCallData& d, const std::string& callsign, const DateTime& waktu, const std::string& rst)
{
    addContact(d, callsign, waktu.toStorage(), rst);
}

// The number of rows of a table, or of "Table WHERE ...".
inline std::int64_t countOf(db::Database& d, const std::string& table)
{
    db::QueryRecordset q(d, "SELECT count(*) AS n FROM " + table);
    return q.number("n");
}

// An in-memory database with one Konfigurasi record (UTC+7) and the record sets open, the
// roster empty: the console's own tests add what they need.
inline RollCallData rollCallData(std::int64_t ptt = 888)
{
    RollCallData d;
    d.database = db::Database::createInMemory();
    d.database->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (" + std::to_string(ptt) +
                     ", '07:00:00', 'Paguyuban Radio Uji')");
    d.openAllRecordsets();
    return d;
}

inline void addMember(RollCallData& d, const std::string& callsign, const std::string& nama,
                      const std::string& kelamin)
{
    auto& a = *d.Anggota;
    a.addNew();
    a.set("Callsign", callsign);
    a.set("Nama", nama);
    a.set("Kelamin", kelamin);
    a.set("Daerah", "JKT");
    a.set("Lokal", "JSL");
    a.set("Alamat", "");
    a.set("Total", std::int64_t{3});
    a.set("Nilai", std::int64_t{10});
    a.update();
}

// A pile-up station as the console's own tests take it, whatever the roster holds.
inline StationRecord station(const std::string& callsign, int total = 1)
{
    StationRecord s;
    s.Callsign = callsign;
    s.Nama = "OM " + callsign;
    s.Veltu = "DKI Jakarta, Jakarta Selatan";
    s.Total = static_cast<std::int16_t>(total);
    return s;
}

inline std::vector<std::string> stations(int n, const char* prefix = "YB")
{
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(prefix + std::to_string(i));
    return v;
}

// A small roster in the order of addition that the tests rely on: two callsigns ending in
// "0AAA", the pattern characters of a suffix search next to members they must not match, a
// member without Lokal, and a unit code (JSL) held by two Lokal records.
inline void addRoster(db::Database& d)
{
    d.exec(R"sql(
INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Net Uji');
INSERT INTO Daerah VALUES ('JKT', 'DKI Jakarta');
INSERT INTO Daerah VALUES ('JBR', 'Jawa Barat');
INSERT INTO Lokal VALUES ('JKT', 'JSL', 'Jakarta Selatan');
INSERT INTO Lokal VALUES ('JBR', 'BDG', 'Kota Bandung');
INSERT INTO Lokal VALUES ('JBR', 'JSL', 'Jasinga Lama');
INSERT INTO Anggota VALUES ('YB0AAA', 'Andi', 'L', 'JKT', 'JSL', 'Jl. Satu', 41, 300);
INSERT INTO Anggota VALUES ('YC0AAA', 'Rina ', 'P', 'JBR', 'BDG', '', 2, 7);
INSERT INTO Anggota VALUES ('YD2''Q', 'Kutip', 'X', 'JKT', 'JSL', '', 0, 0);
INSERT INTO Anggota VALUES ('YE3AX', 'Ahmad', 'L', 'JBR', 'BDG', '', 0, 0);
INSERT INTO Anggota VALUES ('YE3%X', 'Persen', 'L', 'JKT', 'JSL', '', 0, 0);
INSERT INTO Anggota VALUES ('YF4BY', 'Bayu', 'L', 'JBR', 'BDG', '', 0, 0);
INSERT INTO Anggota VALUES ('YF4_Y', 'Garis', NULL, 'JKT', 'JSL', '', 0, 0);
INSERT INTO Anggota VALUES ('YG5TNL', 'Tanpa Lokal', 'P', 'JBR', NULL, '', 0, 0);
)sql");
}

inline RollCallData rosterData()
{
    RollCallData data;
    data.database = db::Database::createInMemory();
    addRoster(*data.database);
    data.openAllRecordsets();
    data.Selected = 1;
    data.PileUpTop = 1;
    data.LastRST = "59+";
    return data;
}

inline StationRecord pileUpStation(const std::string& callsign, const std::string& nama = "", std::int16_t total = 1)
{
    StationRecord r;
    r.Callsign = callsign;
    r.Nama = nama;
    r.Veltu = "DKI Jakarta, Jakarta Selatan";
    r.Total = total;
    r.Status = true;
    return r;
}
