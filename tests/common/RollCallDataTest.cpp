/*
 * Checks how RollCallData removes the selected station from its 1-based PileUp and keeps the
 * selection in range, and which title displayName puts before a member's trimmed name.
 */
#include "RollCallData.h"

#include <gtest/gtest.h>

namespace {

// Builds n stations, S1 to Sn, each with a Total equal to its position, so that a shifted record
// can be told apart by both fields; PileUpTop is set to 2 to show that removal leaves it alone.
RollCallData pileUpOf(int n, int selected)
{
    RollCallData d;
    for (int i = 1; i <= n; ++i) {
        StationRecord r;
        r.Callsign = "S" + std::to_string(i);
        r.Total = static_cast<std::int16_t>(i);
        d.PileUp.append(r);
    }
    d.Selected = static_cast<std::int16_t>(selected);
    d.PileUpTop = 2;
    return d;
}

std::string callsigns(const RollCallData& d)
{
    std::string s;
    // PileUp is indexed from 1 to count().
    for (int i = 1; i <= d.PileUp.count(); ++i)
        s += d.PileUp[i].Callsign + (i < d.PileUp.count() ? " " : "");
    return s;
}

} // namespace

TEST(RemoveSelected, KeepsSelectionOnAnEntry)
{
    struct Case {
        const char* name;
        int n, selected;
        const char* left;
        int selectedAfter;
    };
    // Removing the last of four moves the selection from 4 to 3, while removing the only entry
    // leaves it at 1 on an empty list.
    const Case cases[] = {
        {"only entry", 1, 1, "", 1},
        {"first of four", 4, 1, "S2 S3 S4", 1},
        {"middle of four", 4, 2, "S1 S3 S4", 2},
        {"last of four", 4, 4, "S1 S2 S3", 3},
    };
    for (const auto& c : cases) {
        RollCallData d = pileUpOf(c.n, c.selected);
        d.RemoveSelected();
        EXPECT_EQ(callsigns(d), c.left) << c.name;
        EXPECT_EQ(d.PileUp.count(), c.n - 1) << c.name;
        EXPECT_EQ(d.Selected, c.selectedAfter) << c.name;
        EXPECT_EQ(d.PileUpTop, 2) << c.name << ": the window is left to the next redraw";
    }
}

TEST(RemoveSelected, MovesAllFieldsDown)
{
    RollCallData d = pileUpOf(3, 2);
    d.RemoveSelected();
    // Removing S2 moves S3 into position 2 along with its Total of 3, so every field shifts, not
    // only the callsign.
    EXPECT_EQ(d.PileUp[2].Callsign, "S3");
    EXPECT_EQ(d.PileUp[2].Total, 3);
}

TEST(DisplayName, TitleByKelamin)
{
    // "L" gives the title OM and "P" gives YL; any other value, a lower-case "l" included, gives
    // the trimmed name alone.
    EXPECT_EQ(displayName("L", "Budi "), "OM Budi");
    EXPECT_EQ(displayName("L", " Budi"), "OM  Budi") << "only the ends are trimmed";
    EXPECT_EQ(displayName("P", "Sari"), "YL Sari");
    EXPECT_EQ(displayName("", "  Sari"), "Sari");
    EXPECT_EQ(displayName("l", "Sari"), "Sari");
    EXPECT_EQ(displayName("X", "Sari"), "Sari");
}
