#pragma once

#include <string>
#include <string_view>

// The report file as the viewer shows it: the four bytes the reports draw with as code page
// 437 draws them (0xC4 a horizontal line, 0xFE a black square, 0xAE "«", 0xAF "»"), every
// other byte as its Windows-1252 character. One character per byte; CR LF stays as it is.
std::u32string viewerText(std::string_view fileBytes);
