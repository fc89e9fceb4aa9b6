#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The report file as the viewer shows it: the four bytes the reports draw with as code page
// 437 draws them (0xC4 a horizontal line, 0xFE a black square, 0xAE "«", 0xAF "»"), every
// other byte as its Windows-1252 character, and each CR LF as one LF, the viewer's line end.
// Every such character is one UTF-16 unit, so the text is written in one pass into out, which
// has room for fileBytes.size() units; returns the number of units written.
std::size_t viewerText(std::string_view fileBytes, char16_t* out);

// The same, as a string.
std::u16string viewerText(std::string_view fileBytes);
