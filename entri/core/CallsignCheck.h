#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace db {
class Database;
class TableRecordset;
} // namespace db

// A callsign is shown, typed over and saved as text. One stored in bytes that are not UTF-8
// would show with a replacement character and be saved as another station, so the console
// checks the Callsign of each record it reads one from, where it reads it.

// The message that names the file, table, field, record and value when the Callsign of the
// set's current record is not UTF-8; empty when it is (or holds no text). The record is named
// by its place in the set's order (counted when not given) and its rowid.
std::string callsignFault(db::Database& database, const db::TableRecordset& set,
                          std::optional<std::int64_t> place = std::nullopt);

// The Callsign of the set's current record as text; one that is not UTF-8 raises a
// db::DbError with the message above, and one that is missing or empty as the record set
// refuses it.
std::string checkedCallsign(db::Database& database, const db::TableRecordset& set, std::int64_t place);
