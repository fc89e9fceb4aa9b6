/*
 * Keeps a moment as signed seconds from 1899-12-30 00:00, converting to and from civil dates
 * through day counts from 1970-01-01. fromParts and parts are inverses; fromStorage and
 * fromDuration parse fixed text forms, and toStorage writes the first of those forms. formatInto
 * reads a pattern into tokens, caches them per thread, and writes each field from a single call to
 * parts. SystemClock turns the local wall-clock time into a DateTime.
 */
#include "DateTime.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include <langinfo.h>

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the shifted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: m = 3, d = 1 gives (153 * 0 + 2) / 5 + 0 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the count from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    // The era is floored, so negative day counts still give a year of the era between 0 and 399.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March; its values 10 and 11 are January and February.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the civil year after the shifted one.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Negative, because 1899-12-30 falls 25569 days before 1970-01-01.
constexpr std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

// Every date in a report goes through here several times: the fields are written in place,
// without printf or a string of their own.
void appendTwo(std::string& out, int n)
{
    // Values from 0 to 99 take the fast path; anything else, such as a negative value, goes
    // through snprintf, which pads only to two characters.
    if (n >= 0 && n < 100) {
        const char pair[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
        out.append(pair, 2);
        return;
    }
    char buf[16];
    const int len = std::snprintf(buf, sizeof buf, "%02d", n);
    out.append(buf, static_cast<std::size_t>(len));
}

void appendYear(std::string& out, int year)
{
    // Years outside 1000 to 9999 are written unpadded, so 999 gives "999".
    if (year >= 1000 && year <= 9999) {
        const char digits[4] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                                static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
        out.append(digits, 4);
        return;
    }
    out += std::to_string(year);
}

// The names strftime's %B and %b give, read straight from the current LC_TIME locale.
const char* monthName(int month, bool full)
{
    // The month must be between 1 and 12; it is an offset from MON_1 or ABMON_1, with no range
    // check.
    return nl_langinfo(static_cast<nl_item>((full ? MON_1 : ABMON_1) + (month - 1)));
}

bool digits(std::string_view s, std::size_t pos, std::size_t count, int& out)
{
    // A field that runs past the end fails before any character is read.
    if (pos + count > s.size())
        return false;
    // On failure, out may hold a partial value, and callers discard it.
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second)
{
    // Fields are not checked here. An hour or minute out of range carries over, so hour 25 gives
    // 01:00 on the next day.
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch;
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime::Parts DateTime::parts() const
{
    // Floored, so that a time before 1899-12-30 falls on its own day and keeps its time of day.
    std::int64_t day = m_seconds / 86400;
    // In C++, % truncates toward zero. For -1 second, secs becomes 86399 and day becomes -1, which
    // gives 1899-12-29 23:59:59.
    std::int64_t secs = m_seconds % 86400;
    if (secs < 0) {
        secs += 86400;
        --day;
    }
    Parts p{};
    civilFromDays(day + kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

std::optional<DateTime> DateTime::fromStorage(std::string_view s)
{
    int y, mo, d, h, mi, se;
    // Only "YYYY-MM-DD hh:mm:ss" is accepted, exactly 19 characters long, with no sign and no
    // fraction.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
        !digits(s, 14, 2, mi) || !digits(s, 17, 2, se))
        return std::nullopt;
    // Years below 100 are outside the range the file's dates were ever kept in.
    if (y < 100 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    // A day past the month's end would roll into the next month: 31 February is refused,
    // never read as 3 March.
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000-02-29 is accepted; 1900-02-29 is refused, because 1900 is not a leap year.
    if (d > kMonthDays[mo - 1] + (mo == 2 && leap))
        return std::nullopt;
    return fromParts(y, mo, d, h, mi, se);
}

std::optional<DateTime> DateTime::fromDuration(std::string_view s)
{
    // Only one leading minus is taken; "-00:00:00" gives zero.
    bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    int h, m, se;
    // The text must be exactly hh:mm:ss, with hours up to 23, so the span is always under a day.
    if (s.size() != 8 || s[2] != ':' || s[5] != ':' || !digits(s, 0, 2, h) || !digits(s, 3, 2, m) ||
        !digits(s, 6, 2, se) || h > 23 || m > 59 || se > 59)
        return std::nullopt;
    std::int64_t secs = h * 3600 + m * 60 + se;
    return fromSeconds(negative ? -secs : secs);
}

std::string DateTime::toStorage() const
{
    Parts p = parts();
    char buf[32];
    // For years 100 to 9999, this gives the same form that fromStorage reads back.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

namespace {

enum class Field { Literal, Year, YearTwo, MonthName, MonthShort, Month, Minute, Day, Hour, Second };

struct Token {
    Field field;
    // Set only for Field::Literal; every other token carries '\0'.
    char literal;
};

// The pattern read once into its fields: mm is minutes right after an hour token or right
// before a seconds token.
std::vector<Token> tokensOf(std::string_view pattern)
{
    std::vector<Token> tokens;
    bool afterHour = false;
    // substr stops at the pattern's end, so a token cut short by the end compares false.
    auto starts = [&](std::size_t i, std::string_view t) { return pattern.substr(i, t.size()) == t; };
    // A run of "mm" means minutes when an 's' comes before any other field letter: "mm:ss" is
    // minutes, while "dd/mm/yyyy" is the month.
    auto secondsFollow = [&](std::size_t i) {
        for (std::size_t j = i; j < pattern.size(); ++j) {
            char c = pattern[j];
            if (c == 's')
                return true;
            if (c == 'd' || c == 'm' || c == 'y' || c == 'h')
                return false;
        }
        return false;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        Field f;
        std::size_t length = 2;
        // Longer tokens are tried first, so "yyyy" is never read as two "yy" tokens and "mmmm"
        // never as "mmm" plus a literal.
        if (starts(i, "yyyy"))
            f = Field::Year, length = 4;
        else if (starts(i, "yy"))
            f = Field::YearTwo;
        else if (starts(i, "mmmm"))
            f = Field::MonthName, length = 4;
        else if (starts(i, "mmm"))
            f = Field::MonthShort, length = 3;
        else if (starts(i, "mm"))
            f = afterHour || secondsFollow(i + 2) ? Field::Minute : Field::Month;
        else if (starts(i, "dd"))
            f = Field::Day;
        else if (starts(i, "hh"))
            f = Field::Hour;
        else if (starts(i, "ss"))
            f = Field::Second;
        else
            f = Field::Literal, length = 1;
        // A literal leaves the last token as it was.
        if (f != Field::Literal)
            afterHour = f == Field::Hour;
        tokens.push_back({f, f == Field::Literal ? pattern[i] : '\0'});
        i += length;
    }
    return tokens;
}

} // namespace

std::string DateTime::format(std::string_view pattern) const
{
    std::string out;
    out.reserve(pattern.size() + 16);
    formatInto(out, pattern);
    return out;
}

void DateTime::formatInto(std::string& out, std::string_view pattern) const
{
    // A report formats every date with the same pattern: it is read into fields once.
    thread_local std::string lastPattern;
    thread_local std::vector<Token> lastTokens;
    // The empty check also covers the first call, when lastPattern starts out empty and could
    // equal an empty pattern.
    if (pattern != lastPattern || lastTokens.empty()) {
        lastTokens = tokensOf(pattern);
        lastPattern = pattern;
    }
    // Computed once per call and shared by every token.
    const Parts p = parts();
    for (const Token& t : lastTokens) {
        switch (t.field) {
        case Field::Literal: out += t.literal; break;
        case Field::Year: appendYear(out, p.year); break;
        // Only the last two digits are kept: 2001 gives "01".
        case Field::YearTwo: appendTwo(out, p.year % 100); break;
        case Field::MonthName: out += monthName(p.month, true); break;
        case Field::MonthShort: out += monthName(p.month, false); break;
        case Field::Month: appendTwo(out, p.month); break;
        case Field::Minute: appendTwo(out, p.minute); break;
        case Field::Day: appendTwo(out, p.day); break;
        case Field::Hour: appendTwo(out, p.hour); break;
        case Field::Second: appendTwo(out, p.second); break;
        }
    }
}

DateTime SystemClock::now() const
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // Converts to the local time zone, filling tm rather than returning a shared buffer.
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return DateTime::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}
