#include "ViewerText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ViewerText, DrawingBytesAsCodePage437AndTheRestAsWindows1252)
{
    // Rule ends and line, the closing marks, accented letters, the euro sign, the dashes, CR LF.
    const std::string bytes =
        "\xFE\xC4\xC4\xFE \xAE\xAE Akhir \xAF\xAF D\xE9sir\xE9\x65 \x80\xE4 \x96\x97\r\n";
    EXPECT_EQ(viewerText(bytes), u"■──■ «« Akhir »» Désirée €ä –—\n");
}

TEST(ViewerText, EachCrLfIsOneLineEnd)
{
    const struct {
        std::string bytes;
        std::u16string shown;
    } cases[] = {
        {"a\r\n\r\nb\r\n", u"a\n\nb\n"},
        {"", u""},
        {"\r\n", u"\n"},
        {"x\r", u"x\r"},         // a CR at the very end has no LF to pair with
        {"x\r\ry\n", u"x\r\ry\n"}, // CRs without their LF stay
    };
    for (const auto& c : cases) {
        std::u16string out(c.bytes.size() + 1, u'#');
        EXPECT_EQ(viewerText(c.bytes, out.data()), c.shown.size()) << c.bytes;
        EXPECT_EQ(out.substr(0, c.shown.size()), c.shown) << c.bytes;
        EXPECT_EQ(out[c.shown.size()], u'#') << "nothing written past the text";
    }
}

} // namespace
