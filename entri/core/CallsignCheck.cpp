/*
 * Checks that the Callsign of a record set's current record is UTF-8 text; callsignFault() builds
 * the message, and checkedCallsign() raises it as a db::DbError with SQLITE_MISMATCH.
 */
#include "CallsignCheck.h"

#include "Text.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <sqlite3.h>

std::string callsignFault(db::Database& database, const db::TableRecordset& set, std::optional<std::int64_t> place)
{
    const auto* bytes = std::get_if<std::string>(&set.value("Callsign"));
    // A value not held as a string yields no fault here.
    if (!bytes || text::isUtf8(*bytes))
        return {};
    if (!place) {
        // Only a faulty record pays for counting its place in the table.
        const db::Database::Lease count(database, "SELECT count(*) FROM \"" + set.table() + "\" WHERE rowid <= ?");
        count->bind(1, db::Value(set.rowid()));
        count->step();
        place = std::get<std::int64_t>(count->column(0));
    }
    return set.origin("Callsign") + ", record ke-" + std::to_string(*place) + " (rowid " +
           std::to_string(set.rowid()) + ") berisi \"" + text::escapeInvalidUtf8(*bytes) +
           "\", bukan teks UTF-8. Simpan kembali callsign itu sebagai UTF-8.";
}

std::string checkedCallsign(db::Database& database, const db::TableRecordset& set, std::int64_t place)
{
    std::string fault = callsignFault(database, set, place);
    if (!fault.empty())
        throw db::DbError(SQLITE_MISMATCH, fault);
    return set.callsign("Callsign");
}
