/*
 * Turns report file bytes into the UTF-16 text the viewer shows, through one 256-entry table built
 * from the Windows-1252 mapping with four drawing bytes replaced.
 */
#include "ViewerText.h"

#include "Text.h"

#include <array>

namespace {

std::array<char16_t, 256> viewerChars()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[static_cast<std::size_t>(b)] = static_cast<char16_t>(text::cp1252Char(static_cast<unsigned char>(b)));
    t[0xC4] = u'\u2500';
    t[0xFE] = u'\u25A0';
    t[0xAE] = u'\u00AB';
    t[0xAF] = u'\u00BB';
    return t;
}

} // namespace

std::size_t viewerText(std::string_view fileBytes, char16_t* out)
{
    // Built on first use only; initialising a function-local static is thread-safe in C++11.
    static const std::array<char16_t, 256> chars = viewerChars();
    char16_t* p = out;
    const std::size_t n = fileBytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(fileBytes[i]);
        // A CR is dropped only when an LF follows it; a lone CR still maps through the table.
        if (b == '\r' && i + 1 < n && fileBytes[i + 1] == '\n')
            continue;
        *p++ = chars[b];
    }
    return static_cast<std::size_t>(p - out);
}

std::u16string viewerText(std::string_view fileBytes)
{
    std::u16string s(fileBytes.size(), u'\0');
    s.resize(viewerText(fileBytes, s.data()));
    return s;
}
