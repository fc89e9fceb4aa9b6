#pragma once

#include "DateTime.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The page that every report is laid out on: 80 characters a line, counted in characters
// (code points), never in bytes. The file's encoding is applied only when it is written.
namespace report {

inline constexpr std::size_t kLineWidth = 80;

inline constexpr std::string_view kDateFormat = dateformat::kReport;

// Text centred in the line: it starts at position 41 - L/2 (1-based, halves rounded to the
// even neighbour) and the line's trailing blanks are removed. A text longer than the line
// is returned whole, less its trailing blanks.
std::u32string SetCenter(std::u32string_view Text);
// Text ending at position 80; always 80 characters, unless Text itself is longer, which is
// returned whole.
std::u32string SetRight(std::u32string_view Text);
// The rule: a square, 78 horizontal lines, a square.
std::u32string SetLine();
// "®® Akhir Laporan ¯¯", centred.
std::u32string closingLine();

// The decimal digits with a leading blank, or a minus sign for a negative number.
std::u32string numberText(std::int64_t n);
void appendNumber(std::u32string& out, std::int64_t n);
std::u32string reportDate(const DateTime& t);
void appendReportDate(std::u32string& out, const DateTime& t);

enum class Align { Left, Right };

// Where one column of a report's rows stands: its 0-based start, its width and alignment.
// A left column keeps the first width characters of its text and pads it with blanks. A right
// column ends with the text's last character and never cuts a number: a text too long for it
// first loses its leading blanks, and what is still too long stays whole, wider than the column.
struct Column {
    std::size_t start;
    std::size_t width;
    Align align;
};

// Lays out one row into line, in place of what it held (a walk reuses one line): every text
// fitted into its column, blanks between the columns. Columns are given from left to right. A
// number wider than its column still ends where the column ends and takes the blanks before
// it, so the row keeps its columns: the blanks between the columns, the unused end of a text
// column, and the blanks of the numbers before it, which move left to make room. One blank
// always stays between it and the text before it, so two values never run together; text never
// moves left. Only what all those blanks cannot hold moves the number and the rest of the row
// right.
void layoutRowInto(std::u32string& line, std::span<const Column> columns, std::span<const std::u32string> texts);

} // namespace report
