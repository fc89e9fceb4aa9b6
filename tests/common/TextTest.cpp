#include "Text.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

TEST(Text, TrimOnlyBlanks)
{
    EXPECT_EQ(text::trim("  yb0 \t "), "yb0 \t");
    EXPECT_EQ(text::trim("   "), "");
}

TEST(Text, UpperKeepsNonLetters)
{
    EXPECT_EQ(text::upper("yb0'a%_ désirée"), "YB0'A%_ DÉSIRÉE");
}

// Callsigns held in memory compare as the file compares them, or a station would count as
// worked in one place and as new in the other.
TEST(Text, SameIgnoringCaseAgreesWithTheFile)
{
    auto file = db::Database::createInMemory();
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {{"YC3SS", "yc3ss", true},  {"yb5eee", "YB5EEE", true}, {"YB0AAA", "YB0AAB", false},
                 {"YB0AAA", "YB0AA", false}, {"YE3%X", "ye3%x", true},  {"Désirée", "DÉSIRÉE", false},
                 {"@[`{", "`{@[", false},    {"", "", true}};
    for (const auto& c : cases) {
        db::QueryRecordset q(*file, "SELECT ? = ? COLLATE NOCASE AS same", {std::string(c.a), std::string(c.b)});
        EXPECT_EQ(q.number("same") != 0, c.same) << c.a << " " << c.b;
        EXPECT_EQ(text::sameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
    }
}

TEST(Text, Cp1252RoundTripAndReplacement)
{
    EXPECT_EQ(text::toCp1252("Désirée €"), "D\xE9sir\xE9\x65 \x80");
    EXPECT_EQ(text::toCp1252("\xC3\xBE\xC3\x84\xC2\xAE\xC2\xAF"), "\xFE\xC4\xAE\xAF");
    EXPECT_EQ(text::toCp1252("日本"), "??");
    EXPECT_EQ(text::fromU32(text::fromCp1252("D\xE9sir\xE9\x65 \x80")), "Désirée €");
    EXPECT_EQ(text::length("Désirée"), 7u);
}

TEST(Text, MalformedUtf8DecodesToReplacementCharacters)
{
    EXPECT_EQ(text::toU32("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(text::toU32("\xC3("), U"\uFFFD(") << "a lead byte without its continuation";
    EXPECT_EQ(text::toU32("ok\xE2\x9C"), U"ok\uFFFD") << "cut short at the end";
    EXPECT_EQ(text::toU32("D\xC3\xA9sir\xC3\xA9" "e \xE2\x82\xAC"), U"D\u00E9sir\u00E9e \u20AC");
}

TEST(Text, Utf8IsCheckedAndInvalidBytesShownEscaped)
{
    const struct {
        const char* bytes;
        bool valid;
        const char* shown;
    } cases[] = {
        {"YB0AAA", true, "YB0AAA"},
        {"D\xC3\xA9sir\xC3\xA9" "e", true, "D\xC3\xA9sir\xC3\xA9" "e"},
        {"YB0\xFF", false, "YB0\\xFF"},
        {"D\xE9sir\xE9" "e", false, "D\\xE9sir\\xE9" "e"},  // Windows-1252
        {"\xC0\xAF", false, "\\xC0\\xAF"},                 // overlong '/'
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},        // a surrogate
        {"\xE2\x9C", false, "\\xE2\\x9C"},                 // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::isUtf8(c.bytes), c.valid) << c.shown;
        EXPECT_EQ(text::escapeInvalidUtf8(c.bytes), c.shown);
    }
}
