// The stored table layouts: names, renaming and deleting, and the two layout windows.

#include <gtest/gtest.h>

#include <QWidget>

#include "room_fixture.h"
#include "screenshot.h"
#include "services/settings/AppSettings.h"
#include "settings/layouts/TablesLayoutDialogs.h"
#include "settings/layouts/TablesLayoutsStore.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;
namespace layouts = Zevaz::forms::layouts;

// The player whose settings group all tests here use. The dialog tests log in as the same player,
// so the entries written by store() are the ones the dialogs list.
constexpr std::uint32_t kPlayer = 12345;

// Writes one table's rectangle straight into the settings, past the code under test. Table 1 of
// "Evening" with x 320 becomes PlayerSpecificOptions/12345/TablesLayouts/Evening/Table1/x = 320.
void store(const char* name, int table, int x, int y, int w, int h) {
    CAppSettings settings;
    const CStringUtf8 entry = layouts::layoutsGroup(kPlayer) + "/" + name + "/Table" +
                              CStringUtf8(std::to_string(table).c_str()) + "/";
    settings.setInt(entry + "x", x);
    settings.setInt(entry + "y", y);
    settings.setInt(entry + "w", w);
    settings.setInt(entry + "h", h);
}

// Returns -1 for a missing entry. The tests store no negative numbers, so -1 means that the entry
// does not exist.
int read(const char* name, int table, const char* field) {
    return CAppSettings().getInt(layouts::layoutsGroup(kPlayer) + "/" + name + "/Table" +
                                     CStringUtf8(std::to_string(table).c_str()) + "/" + field,
                                 -1);
}

// Clears the settings of all players before and after a test, so the layouts found are those the
// test stored itself.
class TablesLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { CAppSettings().remove("PlayerSpecificOptions"); }
    void TearDown() override { CAppSettings().remove("PlayerSpecificOptions"); }
};

// Needs no fixture, because checking names and building the group's path leaves the settings
// untouched.
TEST(TablesLayoutNames, AreTrimmedAndRefusedWhenTheyCannotBeStored) {
    EXPECT_EQ(layouts::trimmedName(" \t Evening \r\n"), "Evening");
    // The last two rows mark the limit on length: 30 characters are accepted and 31 are refused.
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
    // The path is fixed because stored layouts are found by it; with another one, those already
    // saved would no longer be seen.
    EXPECT_EQ(layouts::layoutsGroup(kPlayer), "PlayerSpecificOptions/12345/TablesLayouts");
}

TEST_F(TablesLayoutsTest, RenameMovesEveryEntryAndReplacesAnExistingLayout) {
    store("Evening", 0, 10, 20, 300, 200);
    store("Evening", 1, 320, 20, 300, 200);
    store("Morning", 0, 1, 2, 3, 4);
    store("Morning", 5, 1, 2, 3, 4);
    // Renaming a layout onto itself must be refused without touching it. Since a rename replaces
    // its target, carrying it out could cost the layout its entries. A source that does not exist
    // is refused too.
    EXPECT_FALSE(layouts::rename(kPlayer, "Evening", "Evening"));
    EXPECT_FALSE(layouts::rename(kPlayer, "Nothing", "Other"));
    EXPECT_TRUE(layouts::exists(kPlayer, "Evening"));

    ASSERT_TRUE(layouts::rename(kPlayer, "Evening", "Morning"));
    EXPECT_FALSE(layouts::exists(kPlayer, "Evening"));
    // Table 0 existed in both layouts and now has the position from "Evening", 10 instead of 1.
    // Table 5 existed in the old "Morning" alone, so it shows whether the target was emptied
    // first.
    EXPECT_EQ(read("Morning", 0, "x"), 10);
    EXPECT_EQ(read("Morning", 1, "x"), 320);
    EXPECT_EQ(read("Morning", 1, "h"), 200);
    EXPECT_EQ(read("Morning", 5, "x"), -1);  // replaced, not merged

    layouts::remove(kPlayer, "Morning");
    EXPECT_FALSE(layouts::exists(kPlayer, "Morning"));
}

}  // namespace

namespace {

using Zevaz::forms::CTablesLayoutManagementDialog;
using Zevaz::forms::CTablesLayoutNameDialog;

// Player 12345 logged in.
class LayoutDialogsTest : public vztest::RoomFixture {
protected:
    // The settings are cleared after the login, so anything written to the group up to then is
    // removed as well.
    void SetUp() override {
        RoomFixture::SetUp();
        logIn();
        CAppSettings().remove("PlayerSpecificOptions");
    }
    void TearDown() override {
        CAppSettings().remove("PlayerSpecificOptions");
        RoomFixture::TearDown();
    }
};

TEST_F(LayoutDialogsTest, TheNameIsTrimmedAndRefusedWhenItCannotBeStored) {
    CTablesLayoutNameDialog dialog(manager.dataModel(), manager.notificationPump(), 0);
    std::vector<std::string> refusals;
    // Collects the warnings, so a refused name does not open a message window that would wait for
    // a user.
    dialog.setWarning([&](const CStringUtf8& text) { refusals.push_back(text.c_str()); });
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"  Evening \t", true}, {"   ", false}, {"a/b", false}, {"Late", true}};
    for (const auto& c : cases) {
        dialog.nameEdit().window().setText(c.typed);
        // canClose(1) checks the typed name, while canClose(0), the way out by Cancel, has to
        // succeed even with a name that was refused. Three spaces are trimmed to an empty name and
        // so count as refused.
        EXPECT_EQ(dialog.canClose(1), c.accepted) << c.typed;
        EXPECT_TRUE(dialog.canClose(0));
    }
    // One warning for each of the two refused names; leaving by Cancel adds none.
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_EQ(dialog.layoutName(), "Late");
    dialog.closeForm(0);
}

TEST_F(LayoutDialogsTest, RenameOntoAStoredNameAndDeleteAskFirst) {
    store("Morning", 0, 1, 2, 3, 4);
    store("Evening", 0, 10, 20, 300, 200);
    store("Evening", 1, 320, 20, 300, 200);
    CTablesLayoutManagementDialog dialog(manager.dataModel(), manager.notificationPump(),
                                         manager.layouts());
    std::vector<std::string> questions;
    bool answer = false;
    // Answers the confirmation questions and counts them. The answer is captured by reference, so
    // the test switches between No and Yes by setting the variable.
    dialog.setQuestion([&](const CStringUtf8& text) {
        questions.push_back(text.c_str());
        return answer;
    });
    CStringUtf8 newName = "Morning";
    // Takes the place of the name window: it fills in the new name, and true reports that the user
    // confirmed it.
    dialog.setNameAsker([&](CStringUtf8& name) {
        name = newName;
        return true;
    });
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    // "Morning" was stored first, yet the names are expected in alphabetical order, so row 0 is
    // "Evening".
    EXPECT_EQ(dialog.names(), (std::vector<CStringUtf8>{"Evening", "Morning"}));
    EXPECT_EQ(dialog.radios().size(), 2u);
    // With no row selected there is no layout to act on, so these buttons start disabled.
    for (const int id : {11502, 11503, 11504})
        EXPECT_FALSE(dialog.buttonById(id)->window().isEnabled()) << id;
    dialog.show(true);
    turn();
    EXPECT_TRUE(vztest::saveScreenshot(dialog.qtWidget(), "tables_layout_management.png"));

    dialog.grid().selectRow(0);
    // The selection handler is called directly with the new row and -1 for no earlier one. The
    // row's radio button must follow the selection.
    dialog.onSelectionChanged(&dialog.grid(), 0, -1);
    EXPECT_TRUE(dialog.radios()[0]->isChecked());
    dialog.rename();  // onto "Morning": asked, refused
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(layouts::exists(kPlayer, "Evening"));
    answer = true;
    dialog.rename();
    EXPECT_FALSE(layouts::exists(kPlayer, "Evening"));
    // The 320 comes from table 1 of "Evening"; the old "Morning" had no such table. This shows
    // that the entries moved along with the name.
    EXPECT_EQ(read("Morning", 1, "x"), 320);
    EXPECT_EQ(dialog.names(), (std::vector<CStringUtf8>{"Morning"}));

    // The list has changed, with "Morning" now in row 0, so a row is selected again before
    // deleting.
    dialog.grid().selectRow(0);
    dialog.onSelectionChanged(&dialog.grid(), 0, -1);
    answer = false;
    dialog.remove();
    EXPECT_TRUE(layouts::exists(kPlayer, "Morning"));
    answer = true;
    dialog.remove();
    EXPECT_FALSE(layouts::exists(kPlayer, "Morning"));
    EXPECT_TRUE(dialog.names().empty());
    // Two renames and two deletions asked once each, whether the answer was No or Yes.
    EXPECT_EQ(questions.size(), 4u);
    dialog.closeForm(0);
}

}  // namespace
