/*
 * Opens the shared database file and then the table record sets each program needs, and closes the
 * record sets before the database.
 */
#include "RollCallDatabase.h"

#include <initializer_list>
#include <utility>

namespace {

using Slot = std::unique_ptr<db::TableRecordset> RollCallDatabase::*;

// Opens the record sets in the order given: a file without one of the tables is reported by
// the first missing one.
void openTables(RollCallDatabase& data, std::initializer_list<std::pair<Slot, const char*>> tables)
{
    // Each slot points to a member, so one loop fills whichever fields the list names; if a table
    // is missing, the exception leaves earlier sets open and later ones untouched.
    for (const auto& [slot, table] : tables)
        data.*slot = std::make_unique<db::TableRecordset>(*data.database, table);
}

} // namespace

void RollCallDatabase::open(const std::filesystem::path& file, db::Database::Access access)
{
    database = db::Database::open(file, access);
    // A read-only opening opens no Proses or Log record set.
    if (access == db::Database::Access::ReadOnly)
        openHistoryRecordsets();
    else
        openAllRecordsets();
}

void RollCallDatabase::openAllRecordsets()
{
    openTables(*this, {{&RollCallDatabase::Anggota, "Anggota"}, {&RollCallDatabase::Daerah, "Daerah"},
                       {&RollCallDatabase::Lokal, "Lokal"}, {&RollCallDatabase::Konfigurasi, "Konfigurasi"},
                       {&RollCallDatabase::Proses, "Proses"}, {&RollCallDatabase::Log, "Log"},
                       {&RollCallDatabase::Kegiatan, "Kegiatan"}});
}

void RollCallDatabase::openHistoryRecordsets()
{
    openTables(*this, {{&RollCallDatabase::Anggota, "Anggota"}, {&RollCallDatabase::Daerah, "Daerah"},
                       {&RollCallDatabase::Lokal, "Lokal"}, {&RollCallDatabase::Kegiatan, "Kegiatan"},
                       {&RollCallDatabase::Konfigurasi, "Konfigurasi"}});
}

void RollCallDatabase::close()
{
    // Resetting a null record set does nothing, so close also serves a read-only opening.
    for (auto* set : {&Anggota, &Daerah, &Lokal, &Konfigurasi, &Proses, &Log, &Kegiatan})
        set->reset();
    database.reset();
}
