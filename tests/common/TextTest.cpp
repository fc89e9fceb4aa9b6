#include "Text.h"

#include <gtest/gtest.h>

TEST(Text, TrimOnlyBlanks)
{
    EXPECT_EQ(text::trim("  yb0 \t "), "yb0 \t");
    EXPECT_EQ(text::trim("   "), "");
}

TEST(Text, UpperKeepsNonLetters)
{
    EXPECT_EQ(text::upper("yb0'a%_ désirée"), "YB0'A%_ DÉSIRÉE");
}

TEST(Text, Cp1252RoundTripAndReplacement)
{
    EXPECT_EQ(text::toCp1252("Désirée €"), "D\xE9sir\xE9\x65 \x80");
    EXPECT_EQ(text::toCp1252("\xC3\xBE\xC3\x84\xC2\xAE\xC2\xAF"), "\xFE\xC4\xAE\xAF");
    EXPECT_EQ(text::toCp1252("日本"), "??");
    EXPECT_EQ(text::fromU32(text::fromCp1252("D\xE9sir\xE9\x65 \x80")), "Désirée €");
    EXPECT_EQ(text::length("Désirée"), 7u);
}
