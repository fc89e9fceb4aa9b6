#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Text helpers. Strings are UTF-8 throughout the programs; only the report file is
// Windows-1252.
namespace text {

// Removes leading and trailing blanks (U+0020 only), as the original Trim did.
std::string trim(std::string_view s);
// Upper case for ASCII and the Latin-1 letters.
std::string upper(std::string_view s);
// Decimal digits with no leading blank: the console's numbers.
std::string decimal(long long n);

// Decoding UTF-8 loses nothing: each sequence that is not well-formed (a stray byte, a
// sequence cut short, an overlong form, a surrogate, a code point past U+10FFFF) becomes one
// U+FFFD, and decoding goes on at the first byte that could not belong to it, so a name
// stored in Windows-1252 keeps every other letter. One decoder serves all of these.
std::u32string toU32(std::string_view utf8);
// Appends the characters of a UTF-8 text, as toU32 decodes them.
void appendU32(std::u32string& out, std::string_view utf8);
std::string fromU32(std::u32string_view s);
// True when toU32 finds no sequence that is not well-formed.
bool isUtf8(std::string_view bytes);
// The text with every byte that toU32 would replace written as \xHH, so a message can show
// a stored value exactly.
std::string escapeInvalidUtf8(std::string_view bytes);

// A-Z as a-z, every other byte as itself: how the database file folds text (NOCASE).
constexpr char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Equal as the database file compares text (NOCASE): A-Z and a-z alike, every other byte only
// itself. Callsigns, table, field and file names are compared so; inline, as every field read
// by name passes here.
inline bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

// The order of the texts folded as sameIgnoringCase folds them, byte by byte.
inline bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return foldCase(x) < foldCase(y); });
}

// Windows-1252: one byte per character; a character it cannot hold becomes '?', and so do
// U+0080-U+009F, which are no characters of it. Every report character passes here, so the
// common case is inline.
char cp1252HighByte(char32_t c);
inline char toCp1252(char32_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? static_cast<char>(c) : cp1252HighByte(c);
}
// The character of one Windows-1252 byte; the five bytes the code page leaves undefined
// give U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows reads them.
char32_t cp1252Char(unsigned char byte);

} // namespace text
