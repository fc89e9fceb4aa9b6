#include "RollCallData.h"

#include "Text.h"

void RollCallData::RemoveSelected()
{
    const int n = PileUp.count();
    for (int i = Selected + 1; i <= n; ++i)
        PileUp[i - 1] = PileUp[i];
    PileUp.resize(n - 1);
    if (Selected > n - 1)
        Selected = static_cast<std::int16_t>(n - 1);
    if (Selected == 0)
        Selected = 1;
}

std::string displayName(const std::string& kelamin, const std::string& nama)
{
    std::string title = kelamin == "L" ? "OM" : kelamin == "P" ? "YL" : "";
    return text::trim(title + " " + nama);
}
