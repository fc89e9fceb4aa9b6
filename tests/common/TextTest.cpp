#include "Text.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

namespace {

// A stored text as the report file holds it: decoded, then one byte per character.
std::string fileBytes(std::string_view utf8)
{
    std::string out;
    for (char32_t c : text::toU32(utf8))
        out += text::toCp1252(c);
    return out;
}

// Bytes of the report file as the viewer reads them.
std::string viewedUtf8(std::string_view bytes)
{
    std::u32string chars;
    for (char b : bytes)
        chars += text::cp1252Char(static_cast<unsigned char>(b));
    return text::fromU32(chars);
}

} // namespace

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

// Announcements are listed in this order: letters folded to small ones, so '_' comes before
// every letter, and a byte above 0x7F before every ASCII one.
TEST(Text, LessIgnoringCaseOrdersAsItCompares)
{
    EXPECT_TRUE(text::lessIgnoringCase("a.wav", "B.WAV"));
    EXPECT_TRUE(text::lessIgnoringCase("A.WAV", "b.wav"));
    EXPECT_FALSE(text::lessIgnoringCase("ABC", "abc"));
    EXPECT_FALSE(text::lessIgnoringCase("abc", "ABC"));
    EXPECT_TRUE(text::lessIgnoringCase("ab", "ABC"));
    EXPECT_TRUE(text::lessIgnoringCase("_x", "a"));
    EXPECT_TRUE(text::lessIgnoringCase("_x", "A"));
    EXPECT_TRUE(text::lessIgnoringCase("\xC3\xA9", "A"));
}

TEST(Text, Cp1252RoundTripAndReplacement)
{
    EXPECT_EQ(fileBytes("Désirée €"), "D\xE9sir\xE9\x65 \x80");
    EXPECT_EQ(fileBytes("\xC3\xBE\xC3\x84\xC2\xAE\xC2\xAF"), "\xFE\xC4\xAE\xAF");
    EXPECT_EQ(fileBytes("日本"), "??");
    EXPECT_EQ(viewedUtf8("D\xE9sir\xE9\x65 \x80"), "Désirée €");
    EXPECT_EQ(text::toU32("Désirée").size(), 7u);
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

// Every malformed sequence is one U+FFFD and decoding goes on with the byte after it; the
// check and the escaping for messages judge the same bytes the same way.
TEST(Text, OneDecoderForReadingCheckingAndEscaping)
{
    const struct {
        const char* name;
        std::string bytes;
        std::u32string decoded;
        std::string shown; // as escapeInvalidUtf8 writes it
    } cases[] = {
        {"Windows-1252 letter before a letter", "Ren\xE9" "e", U"Ren\uFFFDe", "Ren\\xE9" "e"},
        {"Windows-1252 letter last", "Ren\xE9", U"Ren\uFFFD", "Ren\\xE9"},
        {"Windows-1252 name with a blank", "D\xE9sir\xE9" "e X", U"D\uFFFDsir\uFFFDe X", "D\\xE9sir\\xE9" "e X"},
        {"four-byte lead before text", "\xF0" "abc", U"\uFFFD" "abc", "\\xF0" "abc"},
        {"four-byte sequence cut short mid-text", "\xF0\x9F\x98" "x", U"\uFFFDx", "\\xF0\\x9F\\x98" "x"},
        {"overlong slash, two bytes", "a\xC0\xAF" "b", U"a\uFFFD\uFFFDb", "a\\xC0\\xAF" "b"},
        {"overlong slash, three bytes", "a\xE0\x80\xAF" "b", U"a\uFFFD\uFFFD\uFFFDb", "a\\xE0\\x80\\xAF" "b"},
        {"surrogate", "\xED\xA0\x80" "z", U"\uFFFD\uFFFD\uFFFDz", "\\xED\\xA0\\x80" "z"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", "\\xF4\\x90\\x80\\x80"},
        {"stray continuation", "\x80" "A", U"\uFFFD" "A", "\\x80" "A"},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"four-byte character", "\xF0\x9F\x98\x80!", U"\U0001F600!", "\xF0\x9F\x98\x80!"},
        {"last before surrogates", "\xED\x9F\xBF", U"\uD7FF", "\xED\x9F\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::toU32(c.bytes), c.decoded) << c.name;
                EXPECT_EQ(text::isUtf8(c.bytes), c.shown == c.bytes) << c.name;
        EXPECT_EQ(text::escapeInvalidUtf8(c.bytes), c.shown) << c.name;
    }
    // A member's name stored in Windows-1252 reaches the report file with one '?'.
    EXPECT_EQ(fileBytes("Ren\xE9" "e"), "Ren?e");
}

// Written out from the code page's chart, apart from the code, so that a swapped pair fails.
TEST(Text, Windows1252Bytes80To9F)
{
    const char* const chart[32] = {
        "€", nullptr, "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", nullptr, "Ž", nullptr,
        nullptr, "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", nullptr, "ž", "Ÿ",
    };
    for (int i = 0; i < 32; ++i) {
        const unsigned char byte = static_cast<unsigned char>(0x80 + i);
        const std::string file(1, static_cast<char>(byte));
        if (chart[i]) {
            EXPECT_EQ(fileBytes(chart[i]), file) << chart[i];
            EXPECT_EQ(text::fromU32(std::u32string(1, text::cp1252Char(byte))), chart[i]) << "byte " << 0x80 + i;
        } else {
            // Undefined in the code page: read as the control character of that number.
            EXPECT_EQ(text::cp1252Char(byte), char32_t{byte});
        }
        // U+0080-U+009F are no characters of Windows-1252, though their numbers are its bytes.
        EXPECT_EQ(text::toCp1252(char32_t{byte}), '?') << "U+00" << std::hex << 0x80 + i;
    }
}
