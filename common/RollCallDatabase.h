#pragma once

#include "db/Database.h"
#include "db/Recordset.h"

#include <filesystem>
#include <memory>

// What both programs hold: the database and its table record sets, each named as its table.
// A record set that has not been opened is null.
struct RollCallDatabase {
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::TableRecordset> Anggota, Daerah, Lokal, Konfigurasi, Proses, Log, Kegiatan;

    // Opens the file with the access given and then its record sets: every one for a writer
    // (the console), and for a read-only opening (the reports) the ones openHistoryRecordsets
    // names. Throws db::DbError naming what failed.
    void open(const std::filesystem::path& file, db::Database::Access access);
    // Opens every record set, in the order the console uses; the database must be set.
    void openAllRecordsets();
    // Opens the record sets of the roster, the closed roll calls and Konfigurasi (Anggota,
    // Daerah, Lokal, Kegiatan, Konfigurasi, in that order); Proses and Log stay closed. The
    // database must be set.
    void openHistoryRecordsets();
    // Closes the record sets and then the database, which must outlive them.
    void close();
};
