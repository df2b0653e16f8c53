// Label looks from the server's JSON text.

#include <gtest/gtest.h>

#include "dialogs/utils/LabelStyle.h"

namespace {

using Zevaz::utils::CLabelStyle;

TEST(LabelStyleTest, MembersOfTheRightTypeAreRead) {
    struct Case {
        const char* json;
        bool valid;
        std::uint32_t background, text;
        bool bold, italic;
        const char* label;
    };
    // A member of the wrong type is skipped and the rest are still read: the numeric label 42
    // stays empty while is-bold beside it counts. Colours are stored as alpha, blue, green, red
    // from the high byte down, so "#80102030" becomes 0x80302010. Six digits get full alpha, which
    // turns "#FF0000" into 0xFF0000FF. A colour name such as "red" leaves 0. Empty text, broken
    // JSON, an array and an empty object are all invalid.
    const Case cases[] = {
        {"", false, 0, 0, false, false, ""},
        {"{}", false, 0, 0, false, false, ""},
        {"not json", false, 0, 0, false, false, ""},
        {"[1,2]", false, 0, 0, false, false, ""},
        {R"({"text-color":"#FF0000"})", true, 0, 0xFF0000FFu, false, false, ""},
        {R"({"text-color":"red","background-color":"#80102030"})", true, 0x80302010u, 0, false,
         false, ""},
        {R"({"label":42,"is-bold":true,"is-italic":false})", true, 0, 0, true, false, ""},
        {R"({"is-bold":"true","label":"Promo \u00e9"})", true, 0, 0, false, false,
         "Promo \xC3\xA9"},
        {R"({"label":null,"is-italic":true})", true, 0, 0, false, true, ""},
        {R"({"background-color":"#00FFFFFF"})", true, 0x00FFFFFFu, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        const CLabelStyle style(c.json);
        EXPECT_EQ(style.valid, c.valid) << c.json;
        EXPECT_EQ(style.backgroundColor, c.background) << c.json;
        EXPECT_EQ(style.textColor, c.text) << c.json;
        EXPECT_EQ(style.bold, c.bold) << c.json;
        EXPECT_EQ(style.italic, c.italic) << c.json;
        EXPECT_EQ(style.label, c.label) << c.json;
        EXPECT_EQ(style.hasTextColor(), c.text != 0) << c.json;
        // Looks at the first character, so an empty expected text means no label.
        EXPECT_EQ(style.hasLabel(), *c.label != 0) << c.json;
    }
    // Eight digits with a zero alpha count as no colour.
    EXPECT_FALSE(CLabelStyle(R"({"background-color":"#00FFFFFF"})").hasBackgroundColor());
    // The smallest non-zero alpha is enough; there is no higher threshold.
    EXPECT_TRUE(CLabelStyle(R"({"background-color":"#01FFFFFF"})").hasBackgroundColor());
}

}  // namespace
