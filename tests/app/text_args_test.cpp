// Placeholder texts and the option blocks' value forms.

#include <gtest/gtest.h>

#include "app/manager/OptionBlocks.h"
#include "app/manager/TextArgs.h"

namespace {

using Zevaz::cc::formatWithArgs;

TEST(TextArgs, PlaceholdersAndPercentSigns) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"Table %1 seat %2", "Table T-1 seat 7"},
        {"100%% sure", "100% sure"},
        {"ends with %", "ends with "},
        {"%3 beyond", "3 beyond"},
        {"%é", "é"},
        {"%2%1", "7T-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatWithArgs(c.format, {"T-1", std::uint32_t{7}}), c.expected) << c.format;
    EXPECT_EQ(formatWithArgs("%1", {std::int32_t{-5}}), "-5");
    EXPECT_EQ(Zevaz::cc::translateWithArgs("no.such.key %1", {"x"}), "no.such.key x");
    EXPECT_EQ(Zevaz::cc::concatCodePoint("a", 0x4E2D), "a\xE4\xB8\xAD");
}

TEST(OptionBlocks, WireFormsOfTheFields) {
    Zevaz::gui::CTableHotKeysOptions hotKeys = Zevaz::gui::tableHotKeysDefaults();
    const auto index = [&](const char* key) {
        return static_cast<std::size_t>(hotKeys.indexOf(key));
    };
    // The three frames start apart: amber, green, red.
    EXPECT_EQ(hotKeys.wireText(index("TableHotKeys_ActiveFrameColor")), "#F2A900");
    EXPECT_EQ(hotKeys.wireText(index("TableHotKeys_NextFrameColor")), "#2FA84F");
    EXPECT_EQ(hotKeys.wireText(index("TableHotKeys_InsistentFrameColor")), "#D64545");
    EXPECT_TRUE(hotKeys.setFromWire(index("TableHotKeys_NextFrameColor"), "#80102030"));
    EXPECT_EQ(hotKeys.wireText(index("TableHotKeys_NextFrameColor")), "#102030");
    EXPECT_TRUE(hotKeys.setFromWire(index("TableHotKeys_NextFrameColor"), "ff0000ff"));
    EXPECT_EQ(hotKeys.wireText(index("TableHotKeys_NextFrameColor")), "#FF0000");
    EXPECT_FALSE(hotKeys.setFromWire(index("TableHotKeys_NextFrameColor"), "#12"));
    EXPECT_TRUE(hotKeys.setFromWire(index("TableHotKeys_UseHotKeys"), " 1 "));
    EXPECT_EQ(hotKeys.value(index("TableHotKeys_UseHotKeys")), "1");
    EXPECT_TRUE(hotKeys.setFromWire(index("TableHotKeys_UseHotKeys"), "true"));
    EXPECT_EQ(hotKeys.value(index("TableHotKeys_UseHotKeys")), "0");

    Zevaz::gui::CChangeCashButtonsOptions cash = Zevaz::gui::changeCashButtonsDefaults();
    const auto bb = static_cast<std::size_t>(cash.indexOf("ChangeCashBBValue1"));
    const Zevaz::gui::CChangeCashButtonsOptions before = cash;
    EXPECT_TRUE(cash.setFromWire(bb, "2.50"));
    EXPECT_FALSE(cash.differs(bb, before));  // doubles compare by value
    EXPECT_TRUE(cash.setFromWire(bb, "nan"));
    EXPECT_TRUE(cash.differs(bb, cash));  // NaN never equal
    EXPECT_EQ(cash.value("ChangeCashBtn2PostKey"), "cbt.12");
}

}  // namespace
