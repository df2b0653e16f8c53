/*
 * Checks which layout node a table gets for its seat count, device and orientation, and which
 * pictures are loaded for it. Each test writes a small layout into a SkinFixture, builds a game
 * data helper from a table record and passes the fixture's loader to the helper's calls. The
 * layouts hold just the nodes a test needs, and a returned path need not exist in them:
 * /table_xphone comes back though no such node is written.
 */
#include "tests/skins/skin_fixture.h"

#include "game/format/ILocalizedTexts.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsData.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelperBase;

namespace {

CTableInfo table(std::uint32_t seats) {
    CTableInfo t;
    t.seats = seats;
    return t;
}

}  // namespace

TEST(GameDataHelperLayout, LayoutPathTable) {
    vztest::SkinFixture skin("table", "fix");
    skin.loadLayout(
        "<res>"
        "<table/>"
        "<table_vertical><tablegraphics><tables><table seats='6'/></tables></tablegraphics>"
        "</table_vertical>"
        "<table_vertical_xphone><tablegraphics><tables><table seats='9'/></tables>"
        "</tablegraphics></table_vertical_xphone>"
        "</res>");
    struct Case {
        std::uint32_t seats;
        bool phone;
        int orientation;
        const char* path;
        bool vertical;
    };
    // Orientation 1 asks for the vertical form, 2 for the horizontal one. The flag tells whether a
    // vertical form exists for the seat count, not which path was returned: six seats at
    // orientation 2 give /table and still true, while nine seats without a phone give false.
    const Case cases[] = {
        {6, false, 2, "/table", true},
        {6, false, 1, "/table_vertical", true},
        {9, false, 1, "/table", false},  // no vertical form for nine seats
        {9, true, 1, "/table_vertical_xphone", true},
        {9, true, 2, "/table_xphone", true},
        {6, true, 1, "/table_xphone", false},
    };
    for (const Case& c : cases) {
        CGameDataHelperBase helper(table(c.seats), 0, {}, false);
        helper.phoneLayout = c.phone;
        // Starts at the opposite of the expected value, so the check fails if the call leaves the
        // flag unwritten.
        bool vertical = !c.vertical;
        EXPECT_EQ(helper.getLayoutPath(skin.loader(), c.orientation, &vertical), c.path)
            << c.seats << c.phone << c.orientation;
        EXPECT_EQ(vertical, c.vertical) << c.seats << c.phone << c.orientation;
        EXPECT_EQ(helper.getLayoutPath(skin.loader(), c.orientation, nullptr), c.path);
    }
}

TEST(GameDataHelperLayout, ChineseAndRummyForms) {
    vztest::SkinFixture skin("table", "fix");
    skin.loadLayout(
        "<res>"
        "<table_vertical_chinese><tablegraphics><tables><table_chinese seats='4'/></tables>"
        "</tablegraphics></table_vertical_chinese>"
        "<table_rummy_vertical><tablegraphics><tables><table seats='6'/></tables>"
        "</tablegraphics></table_rummy_vertical>"
        "</res>");
    CTableInfo chinese = table(4);
    chinese.GT = 'F';
    gui::CGameDataHelper poker(chinese, 0, {}, false);
    poker.chineseLayout = true;
    bool vertical = false;
    EXPECT_EQ(poker.getLayoutPath(skin.loader(), 1, &vertical), "/table_vertical_chinese");
    EXPECT_TRUE(vertical);
    EXPECT_EQ(poker.getLayoutPath(skin.loader(), 2, &vertical), "/table_chinese");
    // The layout has a vertical Chinese node but no horizontal one, so only orientation 1 finds a
    // Chinese form beside /table.
    EXPECT_TRUE(poker.hasChineseLayout(1, skin.loader(), "/table"));
    EXPECT_FALSE(poker.hasChineseLayout(2, skin.loader(), "/table"));
    EXPECT_FALSE(poker.hasChineseLayout(3, skin.loader(), "/table"));

    struct Case {
        std::uint32_t seats;
        int orientation;
        const char* path;
        bool vertical;
    };
    const Case cases[] = {
        {2, 1, "/table_rummy", false},
        {2, 2, "/table_rummy", false},
        {6, 1, "/table_rummy_vertical", true},
        {6, 2, "/table_rummy", true},
    };
    for (const Case& c : cases) {
        gui::CGameDataHelperRummy rummy(table(c.seats), 0, {}, false);
        EXPECT_EQ(rummy.getLayoutPath(skin.loader(), c.orientation, &vertical), c.path)
            << c.seats << c.orientation;
        // The variable is shared by the rows, so the step from false at two seats to true at six
        // shows that the call writes it.
        EXPECT_EQ(vertical, c.vertical) << c.seats << c.orientation;
    }
}

// The spin-and-go background follows the table-background skin in use; the prize pool is
// drawn with the skin's character pictures unless the skin gives a fixed picture.
TEST(GameDataHelperLayout, SpinAndGoPictures) {
    vztest::SkinFixture skin("table", "fix");
    skin.write("bg1.png", vztest::SkinFixture::pictureBytes(64, 32));
    skin.write("info.png", vztest::SkinFixture::pictureBytes(20, 10));
    skin.loadLayout(
        "<res>"
        "<table><tablegraphics>"
        "<spin_and_go_table_bg1><img src='bg1.png'/></spin_and_go_table_bg1>"
        "<table_info><img src='info.png'/><characters/></table_info>"
        "</tablegraphics></table>"
        "</res>");
    gui::CGameDataHelper helper(table(3), 0, {}, false);
    gui::CTableGraphicsDataBase data(&helper, false);
    // The index counts from 0 and the node names from 1, so 0 reads spin_and_go_table_bg1. The
    // width of 64 tells this picture from info.png, which is 20 wide.
    helper.loadSpinAndGoBackground("/table", data, skin.loader(), 0);
    EXPECT_EQ(data.tableBackgroundImage.width(), 64);
    // A fresh data object, since data already holds a background and could not show that nothing
    // was loaded.
    gui::CTableGraphicsDataBase other(&helper, false);
    helper.loadSpinAndGoBackground("/table", other, skin.loader(), 3);  // no node for skin 4
    EXPECT_TRUE(other.tableBackgroundImage.isNull());
    helper.loadSpinAndGoBackground("/table", other, skin.loader(), -1);
    EXPECT_TRUE(other.tableBackgroundImage.isNull());

    CGlobalLocalizedTexts texts;
    helper.loadTableInfoImage("/table", data, skin.loader(), texts);
    EXPECT_EQ(data.tableInfoImage.width(), 20);  // the fixed picture
    gui::CTableGraphicsDataBase none(&helper, false);
    helper.loadTableInfoImage("/missing", none, skin.loader(), texts);
    EXPECT_TRUE(none.tableInfoImage.isNull());
}
