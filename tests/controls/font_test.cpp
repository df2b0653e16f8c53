/*
 * Checks how point sizes and skin face names become a Qt font, how colours become style text, and
 * how control text is measured and capitalised. The font cases rely on qfont() handing out a
 * cached object that setters refresh when the shape changes. The text cases pass strings straight
 * to a small concrete control, so no window is needed.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "controls/text/FontInfo.h"
#include "controls/text/QtText.h"

using namespace Zevaz::scl;

namespace {

TEST(FontInfoTest, DefaultIsArialTenPointsAtThirteenPixels) {
    const CFontInfo font;
    EXPECT_EQ(font.face(), "Arial");
    EXPECT_EQ(font.qfont().pixelSize(), 13);
    // Arial is drawn with its metric-compatible stand-in.
    EXPECT_EQ(QFontInfo(font.qfont()).family(), QStringLiteral("Liberation Sans"));
}

struct FaceCase {
    const char* face;
    bool bold;
    const char* family;
    int weight;
};

TEST(FontInfoTest, SkinFaceNamesResolveToFamilyAndWeight) {
    // Weights are on Qt's 0 to 99 scale: 25 light, 50 normal, 75 bold, 87 black. A weight word in
    // the name beats the bold flag, so "Liberation Sans Light" with bold set still gives 25.
    // Joined names are split at capitals, as in "MyFontExtraBold" to "My Font", while an
    // unrecognised word such as "Semibold" stays in the family.
    const FaceCase cases[] = {
        {"Liberation Sans", false, "Liberation Sans", 50},
        {"Liberation Sans", true, "Liberation Sans", 75},
        {"LiberationSansBold", false, "Liberation Sans", 75},
        {"Liberation Sans Italic", false, "Liberation Sans", 50},
        {"Liberation Sans-It", false, "Liberation Sans", 50},
        {"Liberation Sans Black", false, "Liberation Sans", 87},
        {"Liberation Sans Light", true, "Liberation Sans", 25},
        {"MyFontExtraBold", false, "My Font", 75},
        {"Roboto-Italic", false, "Roboto-", 50},
        {"Open Sans Semibold", false, "Open Sans Semibold", 50},
        {"Gotham Book", false, "Gotham", 50},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.face);
        int weight = 0;
        EXPECT_EQ(CFontInfo::resolveFamily(QString::fromUtf8(c.face), c.bold, &weight),
                  QString::fromUtf8(c.family));
        EXPECT_EQ(weight, c.weight);
    }
}

TEST(FontInfoTest, CachedFontFollowsOnlyShapeChanges) {
    CFontInfo font("Liberation Sans", 12.0);
    // The address shows whether the cached font was kept, so it is compared before the size
    // changes.
    const QFont* first = &font.qfont();
    font.setColor(0xFF0000FF);
    font.setShadowOffset(1, 1);
    EXPECT_EQ(&font.qfont(), first);
    // At 96 dots per inch 14 points are 14 * 96 / 72 = 18.67 pixels; the fraction is cut, not
    // rounded, giving 18.
    font.setSize(14.0);
    EXPECT_EQ(font.qfont().pixelSize(), 18);
    EXPECT_DOUBLE_EQ(font.originalSize(), 12.0);
    font.setQuality(CFontInfo::NonAntialiased);
    EXPECT_EQ(font.qfont().styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    CFontInfo copy = font;
    EXPECT_EQ(copy.qfont().pixelSize(), 18);
    EXPECT_EQ(copy.color(), 0xFF0000FFu);
}

TEST(FontInfoTest, ColourTexts) {
    EXPECT_EQ(colorToRgbaText(0xFF0000FF), QStringLiteral("rgba( 255, 0, 0, 1 )"));
    // The bytes run alpha, blue, green, red from the top: 0x80 is 128 / 255 = 0.50196 and the FF
    // after it is blue.
    EXPECT_EQ(colorToRgbaText(0x80FF0000), QStringLiteral("rgba( 0, 0, 255, 0.5019607843137 )"));
    EXPECT_EQ(colorToRgbaText(0x00000000), QStringLiteral("rgba( 0, 0, 0, 0 )"));
}

class Text : public CControlText {
public:
    void getText(CStringUtf8& text) const override { text = m_text; }
    void setText(const CStringUtf8& text) override { m_text = text; }
    CStringUtf8 m_text;
};

TEST(ControlTextTest, MeasuresLinesAndLimitsWidth) {
    Text t;
    t.setFont(CFontInfo("Liberation Sans", 10.0));
    // Starts at a value no measurement gives, so the 0 below must have been written by the call.
    int lines = -1;
    EXPECT_EQ(t.measureText("", 0, lines, nullptr), CSize());
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(t.measureText("\n", 0, lines, nullptr), CSize());
    const CSize a = t.measureText("a", 0, lines, nullptr);
    EXPECT_EQ(lines, 1);
    // A line feed at the end closes the line and does not open an empty second one.
    const CSize aLf = t.measureText("a\n", 0, lines, nullptr);
    EXPECT_EQ(aLf, a);
    EXPECT_EQ(lines, 1);
    const CSize two = t.measureText("first\nsecond", 0, lines, nullptr);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(two.h, 2 * a.h);
    const CSize limited =
        t.measureText("a line that is far wider than the limit", 100, lines, nullptr);
    EXPECT_EQ(limited.w, 100);
}

TEST(ControlTextTest, CapitalisedDisplayText) {
    Text t;
    EXPECT_EQ(t.displayText("Fold"), "Fold");
    t.setCapitalized(true);
    EXPECT_EQ(t.displayText("Fold ä"), "FOLD Ä");
}

}  // namespace
