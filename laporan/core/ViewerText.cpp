#include "ViewerText.h"

#include "Text.h"

std::u32string viewerText(std::string_view fileBytes)
{
    std::u32string out = text::fromCp1252(fileBytes);
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        switch (static_cast<unsigned char>(fileBytes[i])) {
        case 0xC4: out[i] = U'\u2500'; break;
        case 0xFE: out[i] = U'\u25A0'; break;
        case 0xAE: out[i] = U'\u00AB'; break;
        case 0xAF: out[i] = U'\u00BB'; break;
        default: break;
        }
    }
    return out;
}
