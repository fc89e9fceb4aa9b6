#pragma once

#include "RollCallData.h"
#include "RollCallFixture.h"
#include "db/Database.h"

#include <string>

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
