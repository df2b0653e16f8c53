#include "tests/skins/skin_fixture.h"

#include "table/gamedata/GameDataHelperBase.h"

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
    const Case cases[] = {
        {6, false, 2, "/table", true},
        {6, false, 1, "/table_vertical", true},
        {9, false, 1, "/table", false},  // no vertical form for nine seats
        {9, true, 1, "/table_vertical_xphone", true},
        {9, true, 2, "/table_xphone", true},
        {6, true, 1, "/table_xphone", false},
    };
    for (const Case& c : cases) {
        CGameDataHelperBase helper(table(c.seats), 0, nullptr, false);
        helper.phoneLayout = c.phone;
        bool vertical = !c.vertical;
        EXPECT_EQ(helper.getLayoutPath(skin.loader(), c.orientation, &vertical), c.path)
            << c.seats << c.phone << c.orientation;
        EXPECT_EQ(vertical, c.vertical) << c.seats << c.phone << c.orientation;
        EXPECT_EQ(helper.getLayoutPath(skin.loader(), c.orientation, nullptr), c.path);
    }
}
