// A whole table description load over small fixture skins: guarded elements that break are
// skipped, unguarded ones and required elements stop the load with the skin's error text,
// variants by game letter, folder fallbacks and paths that leave the skin's folders.
#include <gtest/gtest.h>

#include <QColor>
#include <functional>
#include <string>

#include "config/converters/EnumConverters.h"
#include "tests/skins/skin_fixture.h"
#include "tests/table/fixture_table_skin.h"

using namespace Zevaz;
using namespace Zevaz::gui;
using namespace vztest::fixture;

namespace {

// One row of the failure table: a description, the layout, game letter and data kind to load it
// with, and what the load must report.
struct FailureCase {
    const char* name;
    const char* layout;
    char letter;
    vztest::DataKind kind;
    // A function, so the description is built only when the loop reaches the row. The rows capture
    // the test's `poker` string by reference, so it has to outlive the table.
    std::function<std::string()> xml;
    const char* error;  // a part of the error text; empty when the load goes through, "?" any error
};

}  // namespace

// Each row starts from a description that loads, shown by the first row, and breaks one thing in
// it. Where a row needs to get past an earlier requirement, it also adds what that requirement
// asks for.
TEST(TableGraphicsLoad, RequiredElementsAndUnguardedStepsStopTheLoad) {
    initEnumConverters();
    const std::string poker = description("table", "");
    const FailureCase cases[] = {
        {"fixture loads", "/table", 'H', vztest::DataKind::Poker, [&] { return poker; }, ""},
        {"no second_set", "/table", 'H', vztest::DataKind::Poker,
         [&] {
             // Adjacent literals join into one string, so the text searched for has nothing
             // between the image tag and the closing tag.
             return replaced(poker,
                             "<second_set cols='14' rows='4'><img src='/cards.png'/>"
                             "</second_set>",
                             "");
         },
         "Cannot load 'second_set' cards image matrix!"},
        {"no second_set_chinese", "/table", 'F', vztest::DataKind::Poker, [&] { return poker; },
         "Cannot load 'second_set_chinese' cards image matrix!"},
        {"no params", "/table", 'H', vztest::DataKind::Poker,
         [&] { return replaced(poker, "<params upcardspace='30'/>", ""); },
         "Access to Null Xml Node"},
        {"bad int param", "/table", 'H', vztest::DataKind::Poker,
         [&] { return replaced(poker, "upcardspace='30'", "upcardspace='3x'"); }, "?"},
        {"no rake", "/table", 'H', vztest::DataKind::Poker,
         [&] { return replaced(poker, "<rake><pos x='1' y='2'/></rake>", ""); }, "Null"},
        {"no Chinese card back", "/table", 'F', vztest::DataKind::Poker,
         [&] {
             // The row above shows that letter F asks for `second_set_chinese` first. This one
             // supplies it, and the expand offsets too, in place of `minicard`, so the missing
             // card back is what stops the load.
             return replaced(poker, "<minicard src='/back.png'/>",
                             "<second_set_chinese cols='14' rows='4'><img "
                             "src='/cards.png'/></second_set_chinese>"
                             "<cards-expand-chinese x='1' y='1'/>");
         },
         "Card back image has not been configured properly."},
        {"no cards-expand-chinese", "/table", 'N', vztest::DataKind::Poker,
         [&] {
             // The replacement ends with the matched `<set cols`, which puts the new element in
             // front of `set` and keeps that tag whole. `minicard` stays, so only the expand
             // offsets are absent.
             return replaced(poker, "<set cols",
                             "<second_set_chinese cols='14' rows='4'><img src='/cards.png'/>"
                             "</second_set_chinese><set cols");
         },
         "Null"},
        {"rummy without labels", "/table", 'A', vztest::DataKind::Rummy, [&] { return poker; },
         "Null"},
        {"invalid card letter", "/table", 'H', vztest::DataKind::Poker,
         [&] {
             // The third argument brings its own `cards` block. It holds `second_set` and `params`
             // because the rows above show that the load stops without them, before the `card`
             // type could matter.
             return description("table", "",
                                "<cards><second_set cols='14' rows='4'><img src='/cards.png'/>"
                                "</second_set><params/><card type='X5' src='/back.png'/></cards>");
         },
         "Invalid card 'X5'."},
        {"card number above an ace", "/table", 'H', vztest::DataKind::Poker,
         [&] {
             // The letter is a valid suit here and only the number is out of range. As C2 is value
             // 0 in the next row, an ace is 14 and value 12, and 15 would be one past it.
             return description("table", "",
                                "<cards><second_set cols='14' rows='4'><img src='/cards.png'/>"
                                "</second_set><params/><card type='C15' src='/back.png'/></cards>");
         },
         "Invalid card 'C15'."},
        {"missing card picture", "/table", 'H', vztest::DataKind::Poker,
         [&] {
             // The type parses this time, so a different error is expected. The message counts
             // from zero: C2 is suit 0, value 0.
             return description("table", "",
                                "<cards><second_set cols='14' rows='4'><img src='/cards.png'/>"
                                "</second_set><params/><card type='C2' src='/back.png'/></cards>");
         },
         "card image for suit 0, value 0 was not loaded."},
        {"unknown seat time bar type", "/table", 'H', vztest::DataKind::Poker,
         [&] {
             // A seat's bar type is unguarded, so an unknown one ends the load, while the same
             // mistake in `common_loadbar-props` only leaves that bar out. The capital matters:
             // the common bar accepts 'round'.
             return replaced(poker, "<active src='seat.png'/>",
                             "<active src='seat.png'/><loadbar-props type='Round'/>");
         },
         "Unknown time bar type: 'Round'"},
        {"missing down-card-angle", "/table", 'H', vztest::DataKind::Poker,
         [&] { return replaced(poker, "<down-card-angle>5</down-card-angle>", ""); }, "Null"},
        {"no player element", "/table", 'H', vztest::DataKind::Poker,
         [&] { return replaced(poker, kPlayers, ""); }, "player"},
    };
    // The checks in this loop are EXPECT, so a row that fails does not keep the later rows from
    // running. The trace adds the row's name to the failure message.
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so nothing set up or loaded for one row reaches the next.
        FixtureSkins skins;
        const auto loaded = skins.load(c.xml(), c.layout, c.letter, c.kind);
        // The empty text needs its own branch: `find("")` matches at 0 in any string, so the last
        // check would pass whatever the load reported. "?" is likewise a marker and is not
        // searched for.
        if (*c.error == '\0')
            EXPECT_TRUE(loaded.error.empty()) << loaded.error;
        else if (std::string(c.error) == "?")
            EXPECT_FALSE(loaded.error.empty());
        else
            EXPECT_NE(loaded.error.find(c.error), std::string::npos) << loaded.error;
    }
}

// Uses the missing `second_set` failure to look at the whole error text, which wraps the loader's
// own message in a prefix and the name of the description file.
TEST(TableGraphicsLoad, LoaderErrorsCarryTheSkinsTranslation) {
    FixtureSkins skins;
    const auto loaded = skins.load(
        replaced(description("table", ""),
                 "<second_set cols='14' rows='4'><img src='/cards.png'/></second_set>", ""),
        "/table", 'H');
    // `rfind` with position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(loaded.error.rfind("Broken table skin ", 0), 0u) << loaded.error;
    EXPECT_NE(loaded.error.find("res.xml: Cannot load"), std::string::npos) << loaded.error;
    // An unguarded failure leaves the later sections unread.
    EXPECT_TRUE(loaded.data->seatTemplates.empty());
}

// One row of the guarded table. `extra` is XML added to a description that loads, and `check`
// looks at the resulting data; an empty `extra` shows what an absent element leaves behind.
struct GuardCase {
    const char* name;
    std::string extra;
    std::function<void(const CTableGraphicsData&)> check;
};

// The opposite of the failure table: every row must load without an error, and the broken or
// absent element shows only in the field it would have filled.
TEST(TableGraphicsLoad, BrokenGuardedElementsAreSkipped) {
    initEnumConverters();
    scl::CPosition offTable(-1, -1, 10, 10, 2, 2);
    offTable.hasWidth = offTable.hasHeight = true;
    const GuardCase cases[] = {
        {"unknown common load bar type", "<common_loadbar-props type='zig'/>",
         [](const CTableGraphicsData& d) { EXPECT_FALSE(d.commonTimeBar); }},
        {"common load bar without type", "<common_loadbar-props/>",
         [](const CTableGraphicsData& d) { EXPECT_FALSE(d.commonTimeBar); }},
        {"round common bar without angleProgress",
         "<common_loadbar-props type='round' range='0' angleStart='0'/>",
         [](const CTableGraphicsData& d) { EXPECT_FALSE(d.commonTimeBar); }},
        {"round common bar sweeping 400 degrees",
         "<common_loadbar-props type='round' range='400' angleStart='0' angleProgress='0'/>",
         [](const CTableGraphicsData& d) {
             // The pointer cast gives null for another kind of bar, and the ASSERT then leaves the
             // lambda before `bar` is used.
             const auto* bar = dynamic_cast<const CRoundedTimeBar*>(d.commonTimeBar.get());
             ASSERT_NE(bar, nullptr);
             // The sweep is cut to a full circle: 400 becomes 360, not the 40 that wrapping round
             // would give.
             EXPECT_EQ(bar->range, 360);
             // The element names no divisor, so 6 does not come from the description.
             EXPECT_EQ(bar->warningDivisor, 6);
         }},
        {"no load bar props: a plain bar", "",
         [](const CTableGraphicsData& d) {
             // An absent element still gives a bar, just not a round one. Only a broken element,
             // as in the first rows, leaves the pointer empty.
             ASSERT_TRUE(d.commonTimeBar);
             EXPECT_EQ(dynamic_cast<const CRoundedTimeBar*>(d.commonTimeBar.get()), nullptr);
         }},
        {"absent rake and insurance texts go off the table", "",
         [offTable](const CTableGraphicsData& d) {
             EXPECT_EQ(d.rakeLabel.position(), offTable);
             EXPECT_EQ(d.rakeValue.position(), offTable);
             EXPECT_EQ(d.insuranceLabel.position(), offTable);
         }},
        {"pot label keeps the translation key without a text",
         "<pot-label><pos x='5' y='6' w='40' h='10' align='center'/></pot-label>",
         [](const CTableGraphicsData& d) {
             CStringUtf8 text;
             d.potLabel.getText(text);
             EXPECT_EQ(text, "dlg.table.tablegraphics.pot-label");
             // With centre alignment x becomes the middle of the box: 5 + 40 / 2 = 25.
             EXPECT_EQ(d.potLabel.position().x, 25);  // moved to its centre
         }},
        {"grid copies", "<grid><img src='seat.png'/></grid>",
         [](const CTableGraphicsData& d) {
             // The one 20 pixel picture given for the grid also fills the inactive and the 27
             // variants, but not the opponent's.
             EXPECT_EQ(d.gridInactive.width(), 20);
             EXPECT_EQ(d.grid27.width(), 20);
             EXPECT_EQ(d.gridInactive27.width(), 20);
             EXPECT_TRUE(d.opponentGrid27.isNull());
             EXPECT_EQ(d.chineseResultsMargin.w, 100);
         }},
        {"dealer popups stop at the first gap",
         "<dealer-chat-msg-popup><popup-1><img src='seat.png'/><pos x='1' y='1'/></popup-1>"
         "<popup-2><img src='seat.png'/></popup-2><popup-3><img src='seat.png'/><pos/></popup-3>"
         "<popup-5><img src='seat.png'/><pos/></popup-5><text-1 x='1' "
         "y='2'/></dealer-chat-msg-popup>",
         [](const CTableGraphicsData& d) {
             // Four popups are given and two are kept: popup-2 has no `pos`, and popup-5 comes
             // after the missing popup-4. The text rectangles are counted on their own.
             EXPECT_EQ(d.dealerChatPopupImages.size(), 2u);
             EXPECT_EQ(d.dealerChatTextRects.size(), 1u);
         }},
        {"the logo of another background gives way to the plain one",
         "<table-logo-background_tournament><img src='seat.png'/><pos x='1' y='1'/>"
         "</table-logo-background_tournament><table-logo><img src='Felt/base/felt.png'/>"
         "<pos x='2' y='3'/></table-logo>",
         [](const CTableGraphicsData& d) {
             // Width 30 and y 3 both belong to the plain element; the tournament one would give 20
             // and 1.
             EXPECT_EQ(d.tableLogoImage.width(), 30);
             EXPECT_EQ(d.tableLogoImage.y, 3);
         }},
        {"coloured frames need a position, not a picture",
         "<colored-frame><a><img src='missing.png'/><pos x='4' y='5'/></a><b><img "
         "src='seat.png'/></b><c><img src='seat.png'/><pos x='6' y='7'/></c></colored-frame>",
         [](const CTableGraphicsData& d) {
             // The size is asserted before indexing. `a` is kept with a null picture because it
             // has a position, `b` is dropped for lacking one, and so `c` moves up to index 1.
             ASSERT_EQ(d.coloredFrames.size(), 2u);
             EXPECT_TRUE(d.coloredFrames[0].isNull());
             EXPECT_EQ(d.coloredFrames[0].x, 4);
             EXPECT_EQ(d.coloredFrames[1].width(), 20);
         }},
        {"no balloon: one empty picture", "",
         [](const CTableGraphicsData& d) {
             ASSERT_EQ(d.balloonImages.size(), 1u);
             EXPECT_TRUE(d.balloonImages.at(0).isNull());
         }},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSkins skins;
        const auto loaded = skins.load(description("table", c.extra), "/table", 'H');
        // ASSERT ends the whole test here, because `check` would otherwise read data from a load
        // that stopped part way.
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        // A cast to a reference throws `std::bad_cast` if the data is of another type, so no null
        // check follows.
        c.check(dynamic_cast<const CTableGraphicsData&>(*loaded.data));
    }
}

// The pictures differ in width, so the width of a loaded image or cell tells which file was
// chosen.
TEST(TableGraphicsLoad, GameVariantsAndFolderFallbacks) {
    initEnumConverters();
    FixtureSkins skins;
    // Spread over 14 columns, 70 pixels give cells 5 wide, against 10 for the plain `second_set`.
    skins.fixture.writePicture("Cards/face/base/small.png", 70, 28);
    skins.fixture.writePicture("Felt/green/felt.png", 33, 22);
    skins.fixture.writeContent("skins/felt/green/res.xml", "<skin/>");
    // Blue exists as a felt skin but gets no picture folder in the table skin, unlike green above.
    skins.fixture.writeContent("skins/felt/blue/res.xml", "<skin/>");
    // The variant is added beside the plain `second_set`, which stays in the description for the
    // other letters.
    const std::string xml = replaced(
        description("table", ""), "<set cols",
        "<second_set game='O' cols='14' rows='4'><img src='/small.png'/></second_set><set cols");
    // The variant of the table's letter; the plain element elsewhere.
    const auto omaha = skins.load(xml, "/table", 'O');
    ASSERT_TRUE(omaha.error.empty()) << omaha.error;
    EXPECT_EQ(omaha.data->seatCardsMatrix.cellWidth(), 5);
    const auto holdem = skins.load(xml, "/table", 'H');
    ASSERT_TRUE(holdem.error.empty()) << holdem.error;
    EXPECT_EQ(holdem.data->seatCardsMatrix.cellWidth(), 10);
    // A felt skin the table skin has a folder for, and one it lacks (base is used).
    EXPECT_EQ(holdem.data->feltImage.width(), 30);
    // One fixture serves the whole test, so a folder set here holds for the later loads until it
    // is changed again.
    skins.skins.feltFolder = "green";
    EXPECT_EQ(skins.load(xml, "/table", 'H').data->feltImage.width(), 33);
    skins.skins.feltFolder = "blue";
    EXPECT_EQ(skins.load(xml, "/table", 'H').data->feltImage.width(), 30);
    // A card-face skin the table skin has no folder for takes the base pictures.
    skins.fixture.writeContent("skins/cards/four_color/res.xml", "<skin/>");
    skins.skins.cardsFolder = "four_color";
    const auto fourColour = skins.load(xml, "/table", 'H');
    ASSERT_TRUE(fourColour.error.empty()) << fourColour.error;
    EXPECT_EQ(fourColour.data->seatCardsMatrix.cellWidth(), 10);
    skins.skins.cardsFolder = "base";
    // Without its own table_backgrounds folder the table skin reads the content's.
    EXPECT_EQ(holdem.data->tableBackgroundImage.width(), 40);
    // The table skin's own folder has to go first, as its 40 pixel picture is the one found while
    // it exists. `holdem` was loaded before this and is not read again.
    QDir(vztest::toQString(skins.fixture.root() + "/table_backgrounds")).removeRecursively();
    // Climbs three levels from the table skin's folder to write the shared background. Its width
    // of 44 sets it apart from the skin's own.
    skins.fixture.writePicture("../../../table_backgrounds/base/bg.png", 44, 30);
    EXPECT_EQ(skins.load(xml, "/table", 'H').data->tableBackgroundImage.width(), 44);
}

TEST(TableGraphicsLoad, PathsLeavingTheSkinFoldersAreRefused) {
    FixtureSkins skins;
    // A picture beside the content folder, reached by climbing out of the cards folder.
    skins.fixture.writeContent("../outside.png", vztest::SkinFixture::pictureBytes(140, 56));
    // The outside picture is 140 by 56, which 14 columns and 4 rows cut evenly into cells of 10 by
    // 14. Its size therefore gives no reason for the error expected below.
    const std::string xml =
        replaced(description("table", ""), "<second_set cols='14' rows='4'><img src='/cards.png'/>",
                 "<second_set cols='14' rows='4'><img "
                 "src='/../../../../../../../outside.png'/>");
    const auto loaded = skins.load(xml, "/table", 'H');
    // A refused path is reported like a missing picture, and as `second_set` is required the load
    // stops.
    EXPECT_NE(loaded.error.find("Cannot load 'second_set'"), std::string::npos) << loaded.error;
    // A card skin folder whose name climbs reads as "base".
    skins.fixture.writeContent("skins/cards/res.xml", "<skin/>");
    // This name resolves to `skins/cards`, where a `res.xml` was just written, so a skin
    // description would be found there if the name were followed.
    skins.skins.cardsFolder = "base/..";
    const auto climbed = skins.load(description("table", ""), "/table", 'H');
    EXPECT_TRUE(climbed.error.empty()) << climbed.error;
}
