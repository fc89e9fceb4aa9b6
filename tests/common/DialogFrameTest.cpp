/*
 * Checks that dialogFrameTwips scales a dialog's pixel size by twips per pixel and centres it on a
 * screen given in twips.
 */
#include "DialogFrame.h"

#include <gtest/gtest.h>

TEST(DialogFrame, SizesInTwipsAndCentres)
{
    struct Case {
        const char* name;
        int w, h;
        float tpp, screenW, screenH;
        FrameTwips expected;
    };
    // Centring halves the room left over: 640 px at 15 is 9600 twips, and (12000 - 9600) / 2 =
    // 1200; a top of (11520 - 4125) / 2 = 3697.5 keeps its half, and a dialog wider than the
    // screen gets a negative left.
    const Case cases[] = {
        {"Salah on 800x600", 400, 200, 15, 12000, 9000, {6000, 3000, 3000, 3000}},
        {"Utama on 800x600", 640, 480, 15, 12000, 9000, {9600, 7200, 1200, 900}},
        {"Utama on 640x480", 640, 480, 15, 9600, 7200, {9600, 7200, 0, 0}},
        {"Batal on 1024x768, half twip kept", 400, 275, 15, 15360, 11520, {6000, 4125, 4680, 3697.5f}},
        {"Simpan at 12 twips per pixel", 400, 325, 12, 12288, 9216, {4800, 3900, 3744, 2658}},
        {"larger than the screen", 640, 480, 15, 6000, 4500, {9600, 7200, -1800, -1350}},
    };
    for (const auto& c : cases) {
        FrameTwips f = dialogFrameTwips(c.w, c.h, c.tpp, c.tpp, c.screenW, c.screenH);
        EXPECT_EQ(f.width, c.expected.width) << c.name;
        EXPECT_EQ(f.height, c.expected.height) << c.name;
        EXPECT_EQ(f.left, c.expected.left) << c.name;
        EXPECT_EQ(f.top, c.expected.top) << c.name;
    }
}
