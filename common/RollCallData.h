#pragma once

#include "DateTime.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One station in a list.
struct StationRecord {
    std::string Callsign;
    std::string Nama;   // the name as shown, with its title
    std::string Veltu;  // region's long name, ", ", local unit's long name
    std::int16_t Total = 0;
    bool Status = false; // true while the station is not in the contact list
    DateTime Waktu;
    std::string RST;
};

// A 1-based list: element 0 exists and is never used; the count is the highest index.
class StationList {
public:
    StationList() : m_items(1) {}

    std::int16_t count() const { return static_cast<std::int16_t>(m_items.size() - 1); }
    StationRecord& operator[](int i) { return m_items.at(static_cast<std::size_t>(i)); }
    const StationRecord& operator[](int i) const { return m_items.at(static_cast<std::size_t>(i)); }
    // Emptying leaves element 0 alone, with empty fields.
    void clear() { m_items.assign(1, StationRecord{}); }
    // Grows or shrinks to n entries (elements 0..n), keeping the entries that stay.
    void resize(int n) { m_items.resize(static_cast<std::size_t>(n) + 1); }
    void append(StationRecord r) { m_items.push_back(std::move(r)); }

private:
    std::vector<StationRecord> m_items;
};

// The state both programs share: the database and its table record sets, the station lists,
// the selection and paging state, the last RST and the UTC offset.
struct RollCallData {
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::TableRecordset> Anggota, Daerah, Lokal, Konfigurasi, Proses, Log, Kegiatan;

    std::string LastRST;
    DateTime SelisihWaktu;
    StationList NewStations;
    StationList PileUp;
    std::int16_t Selected = 0;
    std::int16_t PileUpTop = 0;
    StationList QSOList;
    std::int16_t QSOPage = 0;

    // Removes PileUp(Selected) and keeps Selected naming an entry (1 in an empty pile-up).
    // Precondition: the pile-up is not empty and Selected names one of its entries.
    void RemoveSelected();

    // Opens the record sets by table name in the order the console uses; the database
    // must be set.
    void openAllRecordsets();
    // Closes the record sets and then the database, which must outlive them.
    void close();
};

// The display name of a member: "OM" or "YL" by Kelamin "L" or "P", a blank and Nama,
// trimmed at both ends (the console's form; the reports build their own).
std::string displayName(const std::string& kelamin, const std::string& nama);
