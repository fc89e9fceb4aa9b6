#include "ReportPage.h"

#include "DateTime.h"
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace report {

std::u32string SetCenter(std::u32string_view Text)
{
    const auto length = static_cast<std::int64_t>(Text.size());
    // 41 - L/2 rounded half to even: for odd L it lies halfway between k - 1 and k.
    std::int64_t p = 41 - length / 2;
    if (length % 2 != 0 && p % 2 != 0)
        --p;
    std::u32string line;
    if (p >= 1 && length <= static_cast<std::int64_t>(kLineWidth))
        line.assign(static_cast<std::size_t>(p - 1), U' ');
    line += Text;
    while (!line.empty() && line.back() == U' ')
        line.pop_back();
    return line;
}

std::u32string SetRight(std::u32string_view Text)
{
    std::u32string line;
    if (Text.size() < kLineWidth)
        line.assign(kLineWidth - Text.size(), U' ');
    line += Text;
    return line;
}

std::u32string SetLine()
{
    std::u32string line(kLineWidth, U'\u00C4');
    line.front() = U'\u00FE';
    line.back() = U'\u00FE';
    return line;
}

std::u32string closingLine() { return SetCenter(U"\u00AE\u00AE Akhir Laporan \u00AF\u00AF"); }

std::u32string numberText(std::int64_t n)
{
    std::u32string out;
    appendNumber(out, n);
    return out;
}

void appendNumber(std::u32string& out, std::int64_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    if (n >= 0)
        out += U' ';
    out.append(digits, end);
}

std::u32string reportDate(const DateTime& t)
{
    std::u32string out;
    appendReportDate(out, t);
    return out;
}

void appendReportDate(std::u32string& out, const DateTime& t)
{
    // Month names come from the locale and may be any UTF-8: the date is formatted, then decoded.
    thread_local std::string formatted;
    formatted.clear();
    t.formatInto(formatted, kDateFormat);
    text::appendU32(out, formatted);
}

namespace {

// What a column keeps of its text, and the blanks it puts before and after it.
struct Fitted {
    std::u32string_view kept;
    std::size_t before = 0;
    std::size_t after = 0;
    std::size_t size() const { return before + kept.size() + after; }
};

Fitted fit(std::u32string_view text, std::size_t width, Align align)
{
    if (align == Align::Left) {
        const std::u32string_view kept = text.substr(0, width);
        return {kept, 0, width - kept.size()};
    }
    while (text.size() > width && text.front() == U' ')
        text.remove_prefix(1);
    return {text, width > text.size() ? width - text.size() : 0, 0};
}

void append(std::u32string& line, const Fitted& f)
{
    line.append(f.before, U' ');
    line += f.kept;
    line.append(f.after, U' ');
}

// Where the digits of a number already laid out stand: [begin, end) of the line.
struct NumberSpan {
    std::size_t begin;
    std::size_t end;
};

// One past the last character before limit that is not a blank; 0 when there is none.
std::size_t textEnd(const std::u32string& line, std::size_t limit)
{
    while (limit > 0 && line[limit - 1] == U' ')
        --limit;
    return limit;
}

// The first position at which a text may begin after line[0, limit) with one blank between
// it and the text before it, once the numbers standing last before it have moved left as far
// as their own blanks allow. Text and the line's start never move.
std::size_t earliestStart(const std::u32string& line, std::span<const NumberSpan> numbers, std::size_t limit)
{
    const std::size_t end = textEnd(line, limit);
    if (end == 0)
        return 0;
    if (!numbers.empty() && numbers.back().end == end) {
        const NumberSpan& n = numbers.back();
        return earliestStart(line, numbers.first(numbers.size() - 1), n.begin) + (n.end - n.begin) + 1;
    }
    return end + 1;
}

// Moves the numbers standing last before limit left, just as far as needed to leave
// line[from, limit) blank. earliestStart has said that they can.
void giveWay(std::u32string& line, std::span<NumberSpan> numbers, std::size_t from, std::size_t limit)
{
    const std::size_t end = textEnd(line, limit);
    if (end <= from)
        return;
    NumberSpan& n = numbers.back();
    const std::size_t by = end - from;
    const std::size_t begin = n.begin - by;
    giveWay(line, numbers.first(numbers.size() - 1), begin == 0 ? 0 : begin - 1, n.begin);
    std::copy(line.begin() + static_cast<std::ptrdiff_t>(n.begin), line.begin() + static_cast<std::ptrdiff_t>(n.end),
              line.begin() + static_cast<std::ptrdiff_t>(begin));
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(n.end - by), line.begin() + static_cast<std::ptrdiff_t>(n.end),
              U' ');
    n = {begin, n.end - by};
}

} // namespace

void layoutRowInto(std::u32string& line, std::span<const Column> columns, std::span<const std::u32string> texts)
{
    // Each column is written straight into the line. The digits of every number are noted, so
    // that a wider number after them can make them give way.
    thread_local std::vector<NumberSpan> numbers;
    numbers.clear();
    line.clear();
    std::size_t shift = 0;
    const std::size_t n = std::min(columns.size(), texts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Column& c = columns[i];
        const Fitted t = fit(texts[i], c.width, c.align);
        std::size_t place = std::max(c.start + shift, line.size());
        if (t.size() > c.width) {
            // Only a number is wider than its column. It ends where its column ends and takes
            // the blanks before it; what they cannot hold moves it and the rest of the row right.
            const std::size_t columnEnd = c.start + shift + c.width;
            const std::size_t wanted = columnEnd > t.size() ? columnEnd - t.size() : 0;
            const std::size_t earliest = earliestStart(line, numbers, line.size());
            place = std::max(wanted, earliest);
            shift += place + t.size() - columnEnd;
            giveWay(line, numbers, place == 0 ? 0 : place - 1, line.size());
        }
        line.resize(place, U' ');
        append(line, t);
        if (c.align == Align::Right) {
            const std::size_t lead = t.kept.find_first_not_of(U' ');
            if (lead != std::u32string_view::npos)
                numbers.push_back({place + t.before + lead, place + t.before + t.kept.size()});
        }
    }
}

} // namespace report
