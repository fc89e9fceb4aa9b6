#pragma once

#include "ReportPage.h"

#include <array>

// Where the columns of each report's rows stand, left to right, under the report's headings.
// The builders fill them in this order.
namespace report::rows {

// Roll-call number, first contact, " - ", last contact, the two operators, contacts.
inline constexpr std::array<Column, 7> kKegiatanKeseluruhan = {{
    {1, 3, Align::Right},
    {7, 20, Align::Left},
    {27, 3, Align::Left},
    {30, 20, Align::Left},
    {53, 6, Align::Left},
    {63, 6, Align::Left},
    {76, 3, Align::Right},
}};

// Row number, callsign, title and name, region, "/", local unit, time, RST, score.
inline constexpr std::array<Column, 9> kKegiatanSpesifik = {{
    {1, 3, Align::Right},
    {5, 6, Align::Left},
    {12, 29, Align::Left},
    {42, 4, Align::Left},
    {46, 1, Align::Left},
    {47, 3, Align::Left},
    {51, 20, Align::Left},
    {72, 3, Align::Left},
    {76, 3, Align::Right},
}};

// Row number, roll-call number, its net-control operator, local time, UTC, RST, order, score.
inline constexpr std::array<Column, 8> kLogSheet = {{
    {1, 3, Align::Right},
    {5, 3, Align::Right},
    {10, 6, Align::Left},
    {20, 20, Align::Left},
    {42, 20, Align::Left},
    {64, 3, Align::Left},
    {70, 3, Align::Right},
    {76, 3, Align::Right},
}};

// Row number, callsign, title and name, units, roll calls attended, score.
inline constexpr std::array<Column, 6> kSeluruhCallsign = {{
    {1, 3, Align::Right},
    {5, 6, Align::Left},
    {12, 29, Align::Left},
    {42, 26, Align::Left},
    {69, 3, Align::Right},
    {73, 6, Align::Right},
}};

} // namespace report::rows
