#include "Text.h"

#include <array>
#include <cstdio>

namespace text {

std::string trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string upper(std::string_view s)
{
    std::u32string u = toU32(s);
    for (auto& c : u) {
        if (c >= U'a' && c <= U'z')
            c -= 32;
        else if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c -= 32;
        else if (c == 0xFF)
            c = 0x178;
    }
    return fromU32(u);
}

std::string decimal(long long n) { return std::to_string(n); }

std::u32string toU32(std::string_view s)
{
    std::u32string out;
    appendU32(out, s);
    return out;
}

namespace {

// One character read from UTF-8: a well-formed sequence gives its code point; anything else
// gives U+FFFD for the longest start of a sequence that could still have been well-formed
// (at least one byte), so the next character is read from the byte after it. Overlong forms,
// surrogates and code points past U+10FFFF are not well-formed.
struct Utf8Char {
    char32_t code;
    std::size_t bytes;
    bool valid;
};

inline Utf8Char readUtf8(std::string_view s, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80)
        return {c, 1, true};
    std::size_t n;
    char32_t code;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, code = c & 0x0F, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, code = c & 0x07, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else
        return {U'\uFFFD', 1, false};
    for (std::size_t k = 1; k < n; ++k) {
        if (i + k >= s.size())
            return {U'\uFFFD', k, false};
        const unsigned char b = at(i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return {U'\uFFFD', k, false};
        code = (code << 6) | (b & 0x3F);
    }
    return {code, n, true};
}

} // namespace

void appendU32(std::u32string& out, std::string_view s)
{
    // Never more characters than bytes: sized once and cut to what was written, so a text
    // costs no growth, and a reused buffer no allocation.
    std::size_t n = out.size();
    out.resize(n + s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            out[n++] = static_cast<unsigned char>(s[i++]);
            continue;
        }
        const Utf8Char c = readUtf8(s, i);
        out[n++] = c.code;
        i += c.bytes;
    }
    out.resize(n);
}

std::string fromU32(std::u32string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = readUtf8(bytes, i);
        if (!c.valid)
            return false;
        i += c.bytes;
    }
    return true;
}

std::string escapeInvalidUtf8(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = readUtf8(bytes, i);
        if (c.valid) {
            out.append(bytes.substr(i, c.bytes));
        } else {
            for (std::size_t k = 0; k < c.bytes; ++k) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(bytes[i + k]));
                out += buf;
            }
        }
        i += c.bytes;
    }
    return out;
}

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

char cp1252HighByte(char32_t c)
{
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    return '?';
}

char32_t cp1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] ? kHigh[byte - 0x80] : char32_t{byte};
}

} // namespace text
