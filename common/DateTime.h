#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A date/time value: whole seconds from 30 December 1899 00:00:00 on the proleptic Gregorian
// calendar, negative before it. The count is linear on both sides of that day, so adding or
// subtracting a duration moves every date by exactly that much. A difference of two values is
// a duration and formats like a time of day. Whole seconds are all that the system stores.
class DateTime {
public:
    constexpr DateTime() = default;

    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime fromSeconds(std::int64_t seconds) { return DateTime(seconds); }
    // "YYYY-MM-DD HH:MM:SS", the stored form of a date/time, year 0100 to 9999.
    static std::optional<DateTime> fromStorage(std::string_view text);
    // "[-]HH:MM:SS", the stored form of the UTC offset: -23:59:59 to 23:59:59.
    static std::optional<DateTime> fromDuration(std::string_view text);

    // Days as the original engine counted them after 30 December 1899, fractions for the time.
    constexpr double days() const { return static_cast<double>(m_seconds) / 86400.0; }
    constexpr std::int64_t totalSeconds() const { return m_seconds; }

    std::string toStorage() const;

    // Formats with the original platform's format strings: dd, mm, mmm, mmmm, yy, yyyy, hh,
    // ss; mm right after hh (or right before ss) is minutes. Any other character is copied.
    // Month names come from the C library's LC_TIME locale.
    std::string format(std::string_view pattern) const;
    // Appends what format() returns.
    void formatInto(std::string& out, std::string_view pattern) const;

    struct Parts {
        int year, month, day, hour, minute, second;
    };
    Parts parts() const;

    friend constexpr DateTime operator-(DateTime a, DateTime b) { return DateTime(a.m_seconds - b.m_seconds); }
    friend constexpr DateTime operator+(DateTime a, DateTime b) { return DateTime(a.m_seconds + b.m_seconds); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_seconds == b.m_seconds; }

private:
    constexpr explicit DateTime(std::int64_t seconds) : m_seconds(seconds) {}

    std::int64_t m_seconds = 0;
};

// The format strings in which the programs show dates and durations.
namespace dateformat {
// A report's date and time: 20 characters with three-letter month names.
inline constexpr std::string_view kReport = "dd-mmm-yyyy hh:mm:ss";
// A roll call in the chooser's list.
inline constexpr std::string_view kRollCallChoice = "dd/mm/yy hh:mm";
// A duration in hours and minutes; past a day the hours start again at 00.
inline constexpr std::string_view kHoursMinutes = "hh:mm";
// The same with seconds: the time station entry has been open.
inline constexpr std::string_view kHoursMinutesSeconds = "hh:mm:ss";
// A contact's time in the console's list.
inline constexpr std::string_view kContactRow = "dd/mm/yy hh:mm:ss";
// The console's two clocks, local time and UTC.
inline constexpr std::string_view kConsoleClock = "dd mmm hh:mm:ss";
// The time a contact is saved with, as the save dialog shows it.
inline constexpr std::string_view kContactSaved = "dd mmmm yyyy hh:mm:ss";
} // namespace dateformat

// Where the programs read the time of day; tests set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    DateTime now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime t = DateTime::fromParts(2001, 11, 5, 19, 30, 0)) : m_now(t) {}
    DateTime now() const override { return m_now; }
    void set(DateTime t) { m_now = t; }
    void advanceSeconds(std::int64_t s) { m_now = DateTime::fromSeconds(m_now.totalSeconds() + s); }

private:
    DateTime m_now;
};
