// The stored table layouts: names, renaming and deleting on the settings store.

#include <gtest/gtest.h>

#include "services/settings/AppSettings.h"
#include "settings/layouts/TablesLayoutsStore.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;
namespace layouts = Zevaz::forms::layouts;

constexpr std::uint32_t kPlayer = 12345;

void store(const char* name, int table, int x, int y, int w, int h) {
    CAppSettings settings;
    const CStringUtf8 entry = layouts::layoutsGroup(kPlayer) + "/" + name + "/Table" +
                              CStringUtf8(std::to_string(table).c_str()) + "/";
    settings.setInt(entry + "x", x);
    settings.setInt(entry + "y", y);
    settings.setInt(entry + "w", w);
    settings.setInt(entry + "h", h);
}

int read(const char* name, int table, const char* field) {
    return CAppSettings().getInt(layouts::layoutsGroup(kPlayer) + "/" + name + "/Table" +
                                     CStringUtf8(std::to_string(table).c_str()) + "/" + field,
                                 -1);
}

class TablesLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { CAppSettings().remove("PlayerSpecificOptions"); }
    void TearDown() override { CAppSettings().remove("PlayerSpecificOptions"); }
};

TEST(TablesLayoutNames, AreTrimmedAndRefusedWhenTheyCannotBeStored) {
    EXPECT_EQ(layouts::trimmedName(" \t Evening \r\n"), "Evening");
    const std::pair<const char*, bool> cases[] = {
        {"Evening", true},
        {"", false},
        {"a/b", false},   // would nest the keys
        {"a\\b", false},  // the store treats it alike
        {"CurrentLayout", false},
        {"123456789012345678901234567890", true},
        {"1234567890123456789012345678901", false},
    };
    for (const auto& [name, acceptable] : cases)
        EXPECT_EQ(layouts::isAcceptableName(name), acceptable) << name;
    EXPECT_EQ(layouts::layoutsGroup(kPlayer), "PlayerSpecificOptions/12345/TablesLayouts");
}

TEST_F(TablesLayoutsTest, RenameMovesEveryEntryAndReplacesAnExistingLayout) {
    store("Evening", 0, 10, 20, 300, 200);
    store("Evening", 1, 320, 20, 300, 200);
    store("Morning", 0, 1, 2, 3, 4);
    store("Morning", 5, 1, 2, 3, 4);
    EXPECT_FALSE(layouts::rename(kPlayer, "Evening", "Evening"));
    EXPECT_FALSE(layouts::rename(kPlayer, "Nothing", "Other"));
    EXPECT_TRUE(layouts::exists(kPlayer, "Evening"));

    ASSERT_TRUE(layouts::rename(kPlayer, "Evening", "Morning"));
    EXPECT_FALSE(layouts::exists(kPlayer, "Evening"));
    EXPECT_EQ(read("Morning", 0, "x"), 10);
    EXPECT_EQ(read("Morning", 1, "x"), 320);
    EXPECT_EQ(read("Morning", 1, "h"), 200);
    EXPECT_EQ(read("Morning", 5, "x"), -1);  // replaced, not merged

    layouts::remove(kPlayer, "Morning");
    EXPECT_FALSE(layouts::exists(kPlayer, "Morning"));
}

}  // namespace
