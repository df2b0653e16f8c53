// Colour texts: "#" with red, green and blue pairs, optionally led by alpha.

#include <gtest/gtest.h>

#include "app/manager/GameOptionsHolder.h"

namespace {

TEST(ColorText, TextsGiveTheirColourAndMalformedOnesZero) {
    const struct {
        const char* text;
        std::uint32_t color;
    } cases[] = {
        {"#6b8cff", 0xFFFF8C6Bu},
        {"#000000", 0xFF000000u},
        {"#80FF0000", 0x800000FFu},  // alpha first
        {"#6b8cff0", 0u},            // 8 characters
        {"", 0u},
        {"6b8cff0", 0u},           // 7 characters without "#"
        {"#6g8cff", 0u},           // a bad digit
        {"# 58cff", 0xFFFF8C05u},  // a blank and a digit read as that digit
        {"#+58cff", 0xFFFF8C05u},
        {"#5 8cff", 0u},
        {"#-58cff", 0u},
        {"#6b8cf\xc3\xa9", 0u},  // a non-ASCII character in a pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Zevaz::gui::colorFromString(c.text), c.color) << c.text;
        std::uint32_t parsed = 0;
        EXPECT_EQ(Zevaz::gui::parseColor(c.text, parsed), c.color != 0) << c.text;
    }
}

}  // namespace
