#pragma once

// The dialog frame's arithmetic: a form of w x h skin pixels sized in twips from the screen's
// twips per pixel and centred, every operand and result in single precision, nothing clamped.
struct FrameTwips {
    float width, height, left, top;
};

inline FrameTwips dialogFrameTwips(int widthPx, int heightPx, float twipsPerPixelX, float twipsPerPixelY,
                                   float screenWidthTwips, float screenHeightTwips)
{
    FrameTwips f{};
    f.width = static_cast<float>(widthPx) * twipsPerPixelX;
    f.height = static_cast<float>(heightPx) * twipsPerPixelY;
    f.left = (screenWidthTwips - f.width) / 2.0f;
    f.top = (screenHeightTwips - f.height) / 2.0f;
    return f;
}

// Form layouts are given in twips at 15 to the pixel.
constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }
