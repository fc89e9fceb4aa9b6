/*
 * Tests DateTime: building from parts, formatting by day, month, year, hour, minute and second
 * patterns, differences, parsing of stored timestamps and signed offsets, and the day count from
 * its epoch. Cases that print month names use a fixture that switches to the C locale, so the
 * names come out in English on any machine. The range cases check that every supported year
 * survives a round trip through storage. They also check that subtracting and then adding an
 * offset gives back the original value.
 */
#include "DateTime.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {
struct CLocale : ::testing::Test {
    // setlocale acts on the whole process, and nothing here restores the previous locale, so later
    // tests in the same run keep the C locale.
    void SetUp() override { std::setlocale(LC_ALL, "C"); }
};
} // namespace

TEST_F(CLocale, FormatStrings)
{
    const DateTime evening = DateTime::fromParts(2001, 11, 5, 19, 30, 0);
    const DateTime early = DateTime::fromParts(2009, 3, 7, 4, 5, 6);
    const DateTime midnight = DateTime::fromParts(2026, 1, 1, 0, 0, 0);
    struct Case {
        DateTime t;
        const char* pattern;
        const char* expected;
    };
    // mm after hh means minutes, and otherwise the month. mmm and mmmm give the short and the full
    // month name, and yy gives the last two digits of the year.
    const Case cases[] = {
        {evening, "dd/mm/yy hh:mm:ss", "05/11/01 19:30:00"},
        {early, "dd/mm/yy hh:mm:ss", "07/03/09 04:05:06"},
        {early, "dd/mm/yy hh:mm", "07/03/09 04:05"},
        {evening, "dd mmm hh:mm:ss", "05 Nov 19:30:00"},
        {early, "dd mmmm yyyy hh:mm:ss", "07 March 2009 04:05:06"},
        {early, "dd-mmm-yyyy hh:mm:ss", "07-Mar-2009 04:05:06"},
        {midnight, "dd-mmm-yyyy hh:mm:ss", "01-Jan-2026 00:00:00"},
        {early, "hh:mm:ss", "04:05:06"},
        {early, "hh:mm", "04:05"},
        // Each pattern is read afresh after another: mm is the month here, minutes above.
        {early, "mm/dd hh", "03/07 04"},
        {early, "dd-mmm-yyyy hh:mm:ss", "07-Mar-2009 04:05:06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.t.format(c.pattern), c.expected) << c.pattern;
}

TEST(DateTime, DifferencesFormatAsTimeOfDay)
{
    const DateTime first = DateTime::fromParts(2026, 12, 1, 20, 0, 0);
    // 2 Dec at 21:10 minus 1 Dec at 20:00 is one day, one hour and ten minutes; as a time of day
    // it prints 01:10.
    EXPECT_EQ((DateTime::fromParts(2026, 12, 2, 21, 10, 0) - first).format("hh:mm"), "01:10") << "whole days drop out";
    EXPECT_EQ((first - first).format("hh:mm"), "00:00");
    EXPECT_EQ((DateTime::fromParts(2026, 12, 1, 20, 0, 59) - first).format("hh:mm:ss"), "00:00:59");
}

TEST_F(CLocale, LocalMinusOffsetCrossesMidnight)
{
    // Subtracting seven hours from 03:00 on 5 Nov gives 20:00 on 4 Nov, and from 05:00 on 1 Jan
    // 2001 it crosses into the year before. A negative offset moves the time forward: 21:00 plus
    // five hours is 02:00 the next day.
    auto offset = DateTime::fromDuration("07:00:00");
    ASSERT_TRUE(offset);
    EXPECT_EQ((DateTime::fromParts(2001, 11, 5, 3, 0, 0) - *offset).format("dd mmm hh:mm:ss"), "04 Nov 20:00:00");
    EXPECT_EQ((DateTime::fromParts(2001, 1, 1, 5, 0, 0) - *offset).format("dd-mmm-yyyy hh:mm:ss"), "31-Dec-2000 22:00:00");
    auto behind = DateTime::fromDuration("-05:00:00");
    ASSERT_TRUE(behind);
    EXPECT_EQ((DateTime::fromParts(2001, 11, 5, 21, 0, 0) - *behind).format("dd mmm hh:mm:ss"), "06 Nov 02:00:00");
}

TEST(DateTime, StorageRoundTripAndRejects)
{
    auto t = DateTime::fromStorage("2026-02-28 23:59:59");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->toStorage(), "2026-02-28 23:59:59");
    // Day 0 is 30 Dec 1899, and noon adds half a day, so 5 Nov 2001 at 12:00 is day 37200.5.
    EXPECT_EQ(DateTime::fromParts(1899, 12, 30).days(), 0.0);
    EXPECT_EQ(DateTime::fromParts(2001, 11, 5, 12).days(), 37200.5);
    EXPECT_TRUE(DateTime::fromStorage("2024-02-29 00:00:00")) << "a leap day";
    EXPECT_TRUE(DateTime::fromStorage("2000-02-29 00:00:00")) << "every 400 years a leap day";
    // Storage takes only YYYY-MM-DD HH:MM:SS, with a space between the parts, a four-digit year
    // and a real date and time. Month 13, day 0, 31 April, hour 24, and 29 February in 2026 or in
    // 1900 are all refused; 1900 is a century year not divisible by 400.
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-28T23:59:59", "26-02-28 23:59:59", "2026-02-28 24:00:00",
                            "2026-02-31 19:01:00", "2026-02-29 00:00:00", "1900-02-29 00:00:00", "2026-04-31 08:00:00",
                            "2026-01-00 08:00:00", "7:00:00", "abc"})
        EXPECT_FALSE(DateTime::fromStorage(bad)) << bad;
    // An offset needs two-digit hours, a seconds part and at most a minus sign. A plus sign,
    // minute 60 or a full timestamp is refused.
    for (const char* bad : {"7:00", "7:00:00", "abc", "07:60:00", "+07:00:00", "2026-02-28 07:00:00"})
        EXPECT_FALSE(DateTime::fromDuration(bad)) << bad;
}

TEST_F(CLocale, EveryDateOfTheRangeKeepsItsValueAndTheOffsetMovesItExactly)
{
    const DateTime plus7 = *DateTime::fromDuration("07:00:00");
    const DateTime minus5 = *DateTime::fromDuration("-05:00:00");
    struct Case {
        const char *stored, *report, *utcPlus7, *utcMinus5;
    };
    // Each stored value must print back unchanged and in the report form, where yyyy writes year
    // 100 as 100 without padding. Shifting by +7 or -5 hours may step past the storable range, as
    // 0099-12-31 and 10000-01-01 show, yet toStorage still prints the result. Subtracting and then
    // adding the offset must restore the exact value.
    const Case cases[] = {
        {"0100-01-01 00:00:00", "01-Jan-100 00:00:00", "0099-12-31 17:00:00", "0100-01-01 05:00:00"},
        {"1026-12-14 19:01:00", "14-Dec-1026 19:01:00", "1026-12-14 12:01:00", "1026-12-15 00:01:00"},
        {"1800-01-01 10:00:00", "01-Jan-1800 10:00:00", "1800-01-01 03:00:00", "1800-01-01 15:00:00"},
        {"1899-12-29 23:59:59", "29-Dec-1899 23:59:59", "1899-12-29 16:59:59", "1899-12-30 04:59:59"},
        {"1899-12-30 00:00:00", "30-Dec-1899 00:00:00", "1899-12-29 17:00:00", "1899-12-30 05:00:00"},
        {"1899-12-30 05:00:00", "30-Dec-1899 05:00:00", "1899-12-29 22:00:00", "1899-12-30 10:00:00"},
        {"1899-12-31 06:30:00", "31-Dec-1899 06:30:00", "1899-12-30 23:30:00", "1899-12-31 11:30:00"},
        {"2001-11-05 03:00:00", "05-Nov-2001 03:00:00", "2001-11-04 20:00:00", "2001-11-05 08:00:00"},
        {"9999-12-31 23:59:59", "31-Dec-9999 23:59:59", "9999-12-31 16:59:59", "10000-01-01 04:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto t = DateTime::fromStorage(c.stored);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->toStorage(), c.stored);
        EXPECT_EQ(t->format("dd-mmm-yyyy hh:mm:ss"), c.report);
        EXPECT_EQ((*t - plus7).toStorage(), c.utcPlus7);
        EXPECT_EQ((*t - minus5).toStorage(), c.utcMinus5);
        EXPECT_EQ((*t - plus7 + plus7), *t);
    }
    // Six hours before the epoch is a quarter of a day below it, not above day -1.
    EXPECT_EQ(DateTime::fromParts(1899, 12, 29, 18).days(), -0.25);

    // The earliest value accepted is 0100-01-01 00:00:00, so the second before it is refused, and
    // so is year 0.
    for (const char* outside : {"0099-12-31 23:59:59", "0000-01-01 00:00:00"})
        EXPECT_FALSE(DateTime::fromStorage(outside)) << outside;
}

TEST(DateTime, OffsetsUnderADayEitherWay)
{
    const struct {
        const char* text;
        std::int64_t seconds;
    } accepted[] = {{"23:59:59", 86399}, {"-23:59:59", -86399}, {"00:00:00", 0}, {"-00:30:00", -1800}};
    for (const auto& c : accepted) {
        const auto d = DateTime::fromDuration(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->totalSeconds(), c.seconds) << c.text;
    }
    // A full day or more is refused, with or without a minus sign.
    for (const char* bad : {"24:00:00", "25:00:00", "99:59:59", "-24:00:00", "-99:59:59"})
        EXPECT_FALSE(DateTime::fromDuration(bad)) << bad;
}
