#pragma once

#include "DateTime.h"
#include "RollCallDatabase.h"

#include <cstdint>
#include <string>
#include <string_view>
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

// The console's state: the database it shares with the report program, and its own station
// lists, selection and paging state, last RST and UTC offset.
struct RollCallData : RollCallDatabase {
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
};

// A member's title by Kelamin: "OM" for "L", "YL" for "P", nothing otherwise (letter case
// counts). Each program joins it to the name in its own way.
std::string_view memberTitle(std::string_view kelamin);

// The console's display name of a member: the title, a blank and Nama, trimmed at both ends.
std::string displayName(const std::string& kelamin, const std::string& nama);
