#include "ViewerText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ViewerText, DrawingBytesAsCodePage437AndTheRestAsWindows1252)
{
    // Rule ends and line, the closing marks, accented letters, the euro sign, CR LF.
    const std::string bytes = "\xFE\xC4\xC4\xFE \xAE\xAE Akhir \xAF\xAF D\xE9sir\xE9\x65 \x80\xE4\r\n";
    EXPECT_EQ(viewerText(bytes), U"■──■ «« Akhir »» Désirée €ä\r\n");
}

} // namespace
