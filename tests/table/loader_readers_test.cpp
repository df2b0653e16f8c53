/*
 * Calls the graphics loader's readers one at a time on a small layout, without loading a whole
 * table. A rig joins skin, manager, game data and loader for one game letter; the tests pass paths
 * below a common root and check the return value or the objects the reader filled. The balloon
 * test must fill the enum converters first, because it looks action types up by name. The last
 * test covers the loader's way of reporting errors.
 */
#include "tests/skins/skin_fixture.h"

#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "skins/managers/SkinsManagers.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsLoader.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

// Several elements are incomplete or repeated because the tests depend on it: the avatar has no
// height, player 1 has two balloons of one type and one without a type, and player 2 has none.
const char* const kLayout =
    "<res><table><tablegraphics>"
    "<chips/><chips game='O'/>"
    "<spot><pos x='5' y='6' w='7' h='8'/></spot>"
    "<right-chips x='1' y='2' w='3' h='4' text-placement='RIGHT'/>"
    "<left-chips x='1' y='2' text-placement='Left'/>"
    "<mid-chips x='1' y='2' text-placement='middle'/>"
    "<avatar x='10' y='20' w='30'/>"
    "<players>"
    "<player id='1'><infoballoons>"
    "<balloon type='pa.fold' x='1' y='1'/><balloon type='pa.fold' x='2' y='2'/>"
    "<balloon x='9' y='9' w='4' h='5'/>"
    "</infoballoons></player>"
    "<player id='2'/>"
    "<player id='3'><infoballoon><pos x='7' y='8'/></infoballoon></player>"
    "</players>"
    "</tablegraphics></table></res>";

// A table skin over the fixture's folder and a graphics data for a table of one game.
struct LoaderRig {
    // The order matters: the layout is loaded before the manager receives the skin's root, and the
    // helper exists before the data that is given its pointer.
    explicit LoaderRig(std::int32_t gameType) : skin("table", "fix"), manager(1, false) {
        skin.loadLayout(kLayout);
        manager.setSkin(skin.root());
        CTableInfo t;
        t.GT = gameType;
        t.seats = 6;
        helper = std::make_unique<CGameDataHelperBase>(t, 0, CTableModelParts{}, false);
        data = std::make_unique<CTableGraphicsDataBase>(helper.get(), false);
        loader = std::make_unique<CTableGraphicsLoader>(manager, *data);
    }
    // Members are destroyed in reverse order, so the loader goes before the data and the manager
    // it was built on, and the data before its helper. Keep this order when adding members.
    vztest::SkinFixture skin;
    CTableSkinsManager manager;
    std::unique_ptr<CGameDataHelperBase> helper;
    std::unique_ptr<CTableGraphicsDataBase> data;
    std::unique_ptr<CTableGraphicsLoader> loader;
};

const CStringUtf8 kRoot = "/table/tablegraphics";

}  // namespace

// The layout has a chips element for game O only besides the plain one. An omaha rig gets the name
// with the game filter, and a holdem rig falls back to the plain name.
TEST(TableGraphicsLoaderReaders, GameVariantByLetter) {
    LoaderRig omaha('O');
    EXPECT_EQ(omaha.loader->gameVariantName(kRoot, "chips"), "chips[game=O]");
    LoaderRig holdem('H');
    EXPECT_EQ(holdem.loader->gameVariantName(kRoot, "chips"), "chips");
}

TEST(TableGraphicsLoaderReaders, PositionsAndTextPlacement) {
    LoaderRig rig('H');
    scl::CPosition position;
    // Starts at 1, a value none of the calls below is expected to leave, so the first result must
    // have been written by the reader.
    int placement = 1;
    EXPECT_TRUE(
        rig.loader->loadPositionAndTextPlacement(kRoot, "right-chips", position, placement));
    // Letter case does not matter here: 'RIGHT' gives 2 and 'Left' gives 0. The unknown word
    // 'middle' also ends as 0.
    EXPECT_EQ(placement, 2);
    EXPECT_TRUE(rig.loader->loadPositionAndTextPlacement(kRoot, "left-chips", position, placement));
    EXPECT_EQ(placement, 0);
    EXPECT_TRUE(rig.loader->loadPositionAndTextPlacement(kRoot, "mid-chips", position, placement));
    EXPECT_EQ(placement, 0);
    EXPECT_FALSE(rig.loader->loadPositionAndTextPlacement(kRoot, "none", position, placement));
    EXPECT_EQ(placement, 0);

    // "w" given, "h" not: the default height only.
    CSeatPositions seat;
    // The defaults are 50 by 60. The avatar's own width 30 wins and the missing height becomes 60,
    // while x and y go to the image position.
    EXPECT_TRUE(rig.loader->loadPositionWithDefaultSize(kRoot, "avatar", 50, 60, seat));
    EXPECT_EQ(seat.avatarRect.w, 30);
    EXPECT_EQ(seat.avatarRect.h, 60);
    EXPECT_EQ(seat.avatarImage.x, 10);
    EXPECT_EQ(seat.avatarImage.y, 20);
    EXPECT_FALSE(rig.loader->loadPositionWithDefaultSize(kRoot, "none", 50, 60, seat));
}

TEST(TableGraphicsLoaderReaders, AbsentTextElementIsUnplacedAndQuiet) {
    LoaderRig rig('H');
    scl::CGraphicsText text(CStringUtf8("kept"));
    rig.loader->loadTextElement(kRoot, "no-such-text", text);
    // An absent element sets all four numbers to -1 but leaves the text the object already had.
    EXPECT_EQ(text.position(), scl::CPosition(-1, -1, -1, -1));
    CStringUtf8 shown;
    text.getText(shown);
    EXPECT_EQ(shown, "kept");
}

TEST(TableGraphicsLoaderReaders, BalloonPositions) {
    initEnumConverters();
    LoaderRig rig('H');
    const CStringUtf8 players = kRoot + "/players";
    // The same object serves all three calls, so what an earlier call left in it must not survive
    // the next one.
    CBalloonPositions balloons;
    rig.loader->loadBalloonPositions(players + "/player[id=1]", "", "infoballoons", "infoballoon",
                                     balloons);
    const int fold = playerActionConverter().byName("pa.fold").value;
    ASSERT_EQ(balloons.count(fold), 1u);
    EXPECT_EQ(balloons[fold].x, 2);  // the later one of the same type wins
    // The balloon without a type is stored under key 0, the default. Its presence is checked
    // before its value is read.
    ASSERT_EQ(balloons.count(0), 1u);
    EXPECT_EQ(balloons[0], scl::CPosition(9, 9, 4, 5));

    // A player without balloons takes its template's.
    rig.loader->loadBalloonPositions(players + "/player[id=2]", players + "/player[id=1]",
                                     "infoballoons", "infoballoon", balloons);
    EXPECT_EQ(balloons.size(), 2u);
    // The single element gives the default balloon.
    rig.loader->loadBalloonPositions(players + "/player[id=3]", "", "infoballoons", "infoballoon",
                                     balloons);
    // The size falls from two to one, which shows that the reader drops earlier entries before it
    // fills the object.
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].x, 7);
}

TEST(TableGraphicsLoaderReaders, FailUsesTheSkinsErrorText) {
    LoaderRig rig('H');
    try {
        rig.loader->fail("Unknown time bar type: '%1'", "zig");
        // Reached only if no exception was thrown; without it a fail that returns would pass the
        // test.
        FAIL() << "fail returned";
    } catch (const kel::base::ELogicError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Unknown time bar type: 'zig'"), std::string::npos) << message;
    }
}
