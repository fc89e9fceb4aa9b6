#pragma once

#include "DateTime.h"
#include "RollCallData.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <cstdint>
#include <string>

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
