/*
 * Manages the console's pile-up selection and builds a member's shown name from the title that
 * Kelamin selects.
 */
#include "RollCallData.h"

#include "Text.h"

void RollCallData::RemoveSelected()
{
    const int n = PileUp.count();
    for (int i = Selected + 1; i <= n; ++i)
        PileUp[i - 1] = PileUp[i];
    PileUp.resize(n - 1);
    // Removing entry 3 of 3 moves Selected to 2; emptying the list gives 0, then 1.
    if (Selected > n - 1)
        Selected = static_cast<std::int16_t>(n - 1);
    if (Selected == 0)
        Selected = 1;
}

std::string_view memberTitle(std::string_view kelamin)
{
    if (kelamin == "L")
        return "OM";
    if (kelamin == "P")
        return "YL";
    return {};
}

std::string displayName(const std::string& kelamin, const std::string& nama)
{
    return text::trim(std::string(memberTitle(kelamin)) + " " + nama);
}
