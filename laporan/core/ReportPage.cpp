#include "ReportPage.h"

#include "DateTime.h"
#include "Text.h"

#include <algorithm>
#include <charconv>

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

std::u32string title(std::string_view kelamin)
{
    if (kelamin == "L")
        return U"OM ";
    if (kelamin == "P")
        return U"YL ";
    return {};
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

// What fitField keeps of text, and the blanks it puts before and after it.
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

} // namespace

std::u32string fitField(std::u32string_view text, std::size_t width, Align align)
{
    std::u32string field;
    append(field, fit(text, width, align));
    return field;
}

std::u32string layoutRow(std::span<const Field> fields, std::span<const std::u32string> texts)
{
    std::u32string line;
    line.reserve(kLineWidth + 8);
    layoutRowInto(line, fields, texts);
    return line;
}

void layoutRowInto(std::u32string& line, std::span<const Field> fields, std::span<const std::u32string> texts)
{
    // Each field is written straight into the line.
    line.clear();
    std::size_t shift = 0;
    bool first = true;
    const std::size_t n = std::min(fields.size(), texts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Field& f = fields[i];
        const Fitted t = fit(texts[i], f.width, f.align);
        std::size_t place = std::max(f.start + shift, line.size());
        if (t.size() > f.width) {
            std::size_t extra = t.size() - f.width;
            const std::size_t floor = first ? 0 : line.size() + 1;
            const std::size_t room = place > floor ? place - floor : 0;
            const std::size_t take = std::min(extra, room);
            place -= take;
            shift += extra - take;
        }
        line.resize(place, U' ');
        append(line, t);
        first = false;
    }
}

} // namespace report
