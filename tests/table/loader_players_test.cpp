// The seat layouts and the player templates of a table description, over fixture skins.
#include <gtest/gtest.h>

#include "config/converters/EnumConverters.h"
#include "tests/table/fixture_table_skin.h"

using namespace Zevaz;
using namespace Zevaz::gui;
using namespace vztest::fixture;

namespace {

// Five seat geometries; seat 5 carries its own-seat twins and angles.
const std::string kGeometry =
    "<seats>"
    "<seat id='1'><pos x='10' y='10' w='100' h='40'/><infoimg x='10' y='10'/>"
    "<down-card-angle>0</down-card-angle></seat>"
    "<seat id='2'><pos x='20' y='20' w='100' h='40'/><infoimg x='20' y='20'/>"
    "<down-card-angle>0</down-card-angle></seat>"
    "<seat id='3' playerId='4'><pos x='30' y='30' w='100' h='40'/><infoimg x='30' y='30'/>"
    "<down-card-angle>0</down-card-angle></seat>"
    "<seat id='4'><pos x='40' y='40'/><infoimg x='40' y='40'/>"
    "<down-card-angle>0</down-card-angle></seat>"
    "<seat id='5'><pos x='50' y='50'/><infoimg x='50' y='50'/><owninfoimg x='55' y='5'/>"
    "<chips x='1' y='2' text-placement='RIGHT'/><owncards x='3' y='3'/>"
    "<ownshowncards x='4' y='4'/><up-card-angle>10</up-card-angle>"
    "<down-card-angle>7</down-card-angle></seat>"
    "</seats>";

// Layout tables come first and the shared geometry follows as a sibling, so callers pass only
// table elements and refer to the geometry's seats by id.
std::string layouts(const std::string& tables) {
    return "<tables>" + tables + "</tables>" + kGeometry;
}

}  // namespace

// One description is loaded four times through the same skins object, varying the rapid flag, the
// game letter and the seat count. The expectations show which layout is taken and how a client
// seat id becomes a place.
TEST(TableGraphicsSeatLayouts, LayoutChoiceAndClientSeat) {
    initEnumConverters();
    // The first table lists five seats for a count of four, the third of them without an id. The
    // second has the same count but is marked for game O, so only the game letter separates the
    // two.
    const std::string tables = layouts(
        "<table seats='4' client-seat-id='5' rapid-client-seat-id='1'>"
        "<seats><seat id='1'/><seat id='2'/><seat/><seat id='5'/><seat id='3'/></seats></table>"
        "<table seats='4' game='O' client-seat-id='2'>"
        "<seats><seat id='4'/><seat id='2'/><seat id='3'/><seat id='1'/></seats></table>");
    const std::string xml = description("table", "", kCards, tables);
    FixtureSkins skins;
    // The letter is the table's game and the last argument its seat count. With 'H' the unmarked
    // table is taken, which is why the first seat below is 1 and not 4.
    const auto holdem = skins.load(xml, "/table", 'H', vztest::DataKind::Poker, 4);
    ASSERT_TRUE(holdem.error.empty()) << holdem.error;
    const auto& seats = holdem.data->seats;
    // A fatal check, because the lines below index up to seat 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].id, 1);
    EXPECT_EQ(seats[1].id, 2);
    EXPECT_EQ(seats[2].id, 0);  // no id: left as constructed, the next seat keeps its index
    EXPECT_EQ(seats[3].id, 5);  // the fifth listed seat is past the seat count
    // The preferred place is an index into seats, not an id: client seat id 5 stands at index 3.
    EXPECT_EQ(holdem.data->preferredClientPlace, 3);
    // The seat's own twins and angles.
    EXPECT_EQ(seats[3].positions.chipsTextPlacement, 2);
    // Seat 5 describes only the plain chips element. Its 'RIGHT' gives 2 on the others' side,
    // while the own side stays at 1.
    EXPECT_EQ(seats[3].ownPositions.chipsTextPlacement, 1);
    EXPECT_EQ(seats[3].ownPositions.shownCardsRect.x, 4);  // "ownshowncards" over "owncards"
    // One up-card-angle element serves both sides, so 10 appears in the plain and in the own
    // positions. Seat 1 has no such element and shows the value used without it, -90.
    EXPECT_EQ(seats[3].positions.upCardAngle, 10);
    EXPECT_EQ(seats[3].ownPositions.upCardAngle, 10);
    EXPECT_EQ(seats[0].positions.upCardAngle, -90);
    EXPECT_EQ(seats[3].downCardAngle, 7);
    // The popup takes its x from the info picture of its own side: 50 from infoimg, 55 from
    // owninfoimg.
    EXPECT_EQ(seats[3].positions.winnerPopupRect.x, 50);  // the info rectangle
    EXPECT_EQ(seats[3].ownPositions.winnerPopupRect.x, 55);

    // A rapid table takes its own client seat id; an omaha table its own layout.
    skins.skins.rapid = true;
    // The same first table is used, but rapid-client-seat-id 1 now replaces client-seat-id 5, and
    // id 1 stands at index 0. The flag lives in the shared skins object, so it has to be cleared
    // again before the omaha load.
    const auto rapid = skins.load(xml, "/table", 'H', vztest::DataKind::Poker, 4);
    ASSERT_TRUE(rapid.error.empty()) << rapid.error;
    EXPECT_EQ(rapid.data->preferredClientPlace, 0);
    skins.skins.rapid = false;
    // The letter 'O' selects the second table. Its first listed seat is 4, and its client seat id
    // 2 is the second one listed, hence place 1.
    const auto omaha = skins.load(xml, "/table", 'O', vztest::DataKind::Poker, 4);
    ASSERT_TRUE(omaha.error.empty()) << omaha.error;
    EXPECT_EQ(omaha.data->seats[0].id, 4);
    EXPECT_EQ(omaha.data->preferredClientPlace, 1);
    // No layout for the seat count: nothing is read and nothing fails.
    const auto none = skins.load(xml, "/table", 'H', vztest::DataKind::Poker, 3);
    ASSERT_TRUE(none.error.empty()) << none.error;
    // Both tables are for four seats, so three match neither. The place is then -1, which callers
    // must not use as an index.
    EXPECT_EQ(none.data->preferredClientPlace, -1);
}

// Seats are filled in the order the layout lists them, straight into the data object. A failure at
// the second seat therefore leaves the first one complete and the third as constructed.
TEST(TableGraphicsSeatLayouts, MissingDownCardAngleStopsWithEarlierSeatsKept) {
    initEnumConverters();
    // The search text has to equal seat 2's text in kGeometry character for character, including
    // where the adjoining literals meet. The replacement keeps the seat's position and drops its
    // info picture and its down card angle.
    const std::string tables =
        replaced(layouts("<table seats='3' client-seat-id='1'><seats><seat id='1'/><seat id='2'/>"
                         "<seat id='4'/></seats></table>"),
                 "<pos x='20' y='20' w='100' h='40'/><infoimg x='20' y='20'/>"
                 "<down-card-angle>0</down-card-angle>",
                 "<pos x='20' y='20' w='100' h='40'/>");
    FixtureSkins skins;
    const auto loaded = skins.load(description("table", "", kCards, tables), "/table", 'H',
                                   vztest::DataKind::Poker, 3);
    // Only a part of the message is compared, so the text around it may change. The full error is
    // printed on failure.
    EXPECT_NE(loaded.error.find("Access to Null Xml Node"), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.data->seats[0].id, 1);
    EXPECT_EQ(loaded.data->seats[0].x, 10);
    // Seat 4 is listed third, after the failing one, so its id was never read and is still 0.
    EXPECT_EQ(loaded.data->seats[2].id, 0);
}

// One players section with its expected outcome. A case has either a check of the loaded data or
// an expected error, never both.
struct TemplateCase {
    // Shown in failure traces, and also compared in the loop below to give one case extra markup.
    // Renaming that case means changing both places.
    const char* name;
    std::string players;
    // Null in the cases that expect an error; the loop moves on before calling it there.
    std::function<void(const CTableGraphicsDataBase&)> check;
    // Empty means the load must succeed. Otherwise it is a piece of text the error has to contain.
    const char* error = "";
};

// Each case loads a small players section and looks at the templates or at the seats positioned
// from them. Picture widths tell the sources apart: 20 is seat.png and 30 is felt.png.
TEST(TableGraphicsPlayers, TemplatesInheritanceAndErrors) {
    initEnumConverters();
    // Shared by several cases. The centred position gives x 60, that is 10 plus half of the width
    // 100, so a 60 in a check means this element was applied.
    const std::string nick =
        "<nicktext capitalize='true'><pos x='10' y='2' w='100' h='16' align='center'/>"
        "<font face='Roboto' size='11'/></nicktext>";
    const TemplateCase cases[] = {
        {"no template: own pictures follow the others'",
         "<players><player><active src='seat.png'/>" + nick + "</player></players>",
         [](const CTableGraphicsDataBase& d) {
             // A player element without an id describes template 0.
             const CSeatTemplate& t = d.seatTemplate(0);
             // There is no own_active element here, so the own look shows the same 20 wide picture
             // as the others' look.
             EXPECT_EQ(t.ownLook.activeImage.width(), 20);
             EXPECT_TRUE(t.othersLook.nickCapitalized);
             EXPECT_TRUE(t.ownLook.nickCapitalized);
             EXPECT_EQ(t.ownLook.nickFont.face(), "Roboto");
             // x 10 moved to the centre of its 100 width, then by the info origin.
             // The fixture's seats have no info plate: its default origin is 0.
             EXPECT_EQ(d.seats[0].positions.nickTextRect.x, 60);
             EXPECT_EQ(d.seats[0].ownPositions.nickTextRect.x, 60);
         }},
        {"a template's parts and positions are inherited",
         "<players><player id='4'><active src='seat.png'/><own_active src='Felt/base/felt.png'/>" +
             nick + "</player><player templateId='4'/></players>",
         [](const CTableGraphicsDataBase& d) {
             // The second player has no id, so it is template 0. It describes nothing itself, and
             // all that is checked on it comes from template 4.
             const CSeatTemplate& t = d.seatTemplate(0);
             EXPECT_EQ(t.ownLook.activeImage.width(), 30);  // the template's own picture
             EXPECT_EQ(t.othersLook.activeImage.width(), 20);
             EXPECT_EQ(t.othersLook.nickFont.face(), "Roboto");
             // Seats of id 0 take the template's nick position.
             EXPECT_EQ(d.seats[0].positions.nickTextRect.x, 60);
             // The seat of template 4 (seat 3 of the geometry is not in this layout).
             EXPECT_EQ(d.seatTemplate(4).othersLook.activeImage.width(), 20);
         }},
        {"empty-seat-alt always copies the empty seat",
         "<players><player id='4'><empty-seat src='seat.png'/><empty-seat-alt "
         "src='Felt/base/felt.png'/></player><player id='5' templateId='4'><empty-seat "
         "src='seat.png'/></player></players>",
         [](const CTableGraphicsDataBase& d) {
             // Template 4 names its own alternative picture, so the 30 wide one is kept.
             EXPECT_EQ(d.seatTemplate(4).emptySeatAltImage.width(), 30);
             // Template 5 inherits from 4 but describes its own empty seat. That 20 wide picture
             // also becomes the alternative one, replacing the inherited 30 wide picture.
             EXPECT_EQ(d.seatTemplate(5).emptySeatAltImage.width(), 20);
         }},
        {"a text without a font resets the font and changes nothing else",
         "<players><player><nicktext capitalize='true'><pos x='1' y='1'/></nicktext>"
         "</player></players>",
         [](const CTableGraphicsDataBase& d) {
             const CSeatTemplate& t = d.seatTemplate(0);
             // The element asks for capitals, but without a font neither the capitals nor the
             // position is taken.
             EXPECT_FALSE(t.othersLook.nickCapitalized);
             // Comparing with a freshly constructed object proves the rectangle untouched without
             // repeating its default numbers here.
             EXPECT_EQ(d.seats[0].positions.nickTextRect, CSeatPositions().nickTextRect);
         }},
        {"the own nick text decides the capitals of both looks",
         "<players><player>" + nick +
             "<ownnicktext><pos x='1' y='1'/><font size='9'/></ownnicktext></player></players>",
         [](const CTableGraphicsDataBase& d) {
             const CSeatTemplate& t = d.seatTemplate(0);
             // The plain nick text asks for capitals, but the own one comes without the attribute
             // and its false reaches both looks. The font is not shared that way: the others' look
             // keeps Roboto.
             EXPECT_FALSE(t.othersLook.nickCapitalized);
             EXPECT_FALSE(t.ownLook.nickCapitalized);
             EXPECT_EQ(t.othersLook.nickFont.face(), "Roboto");
             EXPECT_EQ(d.seats[0].ownPositions.nickTextRect.x, 1);
         }},
        {"own-seat bars take the own time text",
         "<players><player><loadbar><img src='seat.png'/><pos x='1' y='2'/></loadbar>"
         "<loadbar_time><pos x='3' y='4'/><font size='8'/></loadbar_time>"
         "<own_loadbar><img src='seat.png'/><pos x='5' y='6'/></own_loadbar>"
         "<own_loadbar_time><pos x='7' y='8'/><font size='12'/></own_loadbar_time>"
         "</player></players>",
         [](const CTableGraphicsDataBase& d) {
             const CSeatGraphicsData& seat = d.seats[0];
             // Both bars are dereferenced below, so a missing one must end this check first.
             ASSERT_TRUE(seat.ownPositions.timeBar && seat.positions.timeBar);
             EXPECT_EQ(seat.positions.timeBar->timeTextFont.size(), 8);
             // The sizes 8 and 12 differ on purpose of the check: they show that each side's bar
             // is paired with the time text of the same side.
             EXPECT_EQ(seat.ownPositions.timeBar->timeTextFont.size(), 12);
             EXPECT_EQ(seat.ownPositions.timeBar->barRect.x, 5);
             EXPECT_TRUE(seat.ownPositions.secondTimeBar->showTimeText);
         }},
        {"an id written 07 finds no element",
         "<players><player id='07'><active src='seat.png'/></player></players>",
         [](const CTableGraphicsDataBase& d) {
             // The id is read as a number, so the template is stored under 7. The entry itself is
             // checked first, since the next line expects an empty picture although the element
             // names one.
             ASSERT_EQ(d.seatTemplates.count(7), 1u);
             EXPECT_TRUE(d.seatTemplate(7).othersLook.activeImage.isNull());
         }},
        {"a template named before it is described",
         "<players><player templateId='4'/><player id='4'/></players>", nullptr,
         "table-graphics-loader.error.player-template-id"},
        {"shared settings",
         "<players><opacity folded='0.5'/><allintext textcolor=''/><player/></players>",
         [](const CTableGraphicsDataBase& d) {
             // The folded value 0.5 also sets the avatar's folded opacity, while the sitting-out
             // opacity stays at 1. The empty text colour is read as 0 and is not an error.
             EXPECT_EQ(d.foldedOpacity, 0.5);
             EXPECT_EQ(d.foldedAvatarOpacity, 0.5);
             EXPECT_EQ(d.sittingOutOpacity, 1.0);
             EXPECT_EQ(d.allInTextColor, 0u);
         }},
        {"a balloon picture without a position",
         "<players><player><infoballoons><balloon type='pa.fold' x='1' y='2'/></infoballoons>"
         "</player></players>",
         nullptr, "Action ballooon position absent for 'pa.call'"},
        {"time bars of the template's seats",
         "<players><player><loadbar-props type='round' range='270' angleStart='135' "
         "angleProgress='0'/><loadbar><img src='seat.png'/><pos x='1' y='2'/></loadbar>"
         "</player></players>",
         [](const CTableGraphicsDataBase& d) {
             // The type 'round' decides the class of the bar. The cast gives null for another
             // class, and the fatal check below stops before the pointer is used.
             const auto* bar =
                 dynamic_cast<const CRoundedTimeBar*>(d.seats[0].positions.timeBar.get());
             ASSERT_NE(bar, nullptr);
             EXPECT_EQ(bar->range, 270);
             // The properties give no warning divisor, so 6 is the value a bar has without one.
             EXPECT_EQ(bar->warningDivisor, 6);
             EXPECT_EQ(bar->barRect.x, 1);
             EXPECT_EQ(bar->cells.rows(), 2);
         }},
    };
    // A fatal failure here in the loop ends the whole test, whereas one inside a check only leaves
    // that lambda and the next case still runs.
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New skins for each case, so that nothing loaded by one case can reach the next.
        FixtureSkins skins;
        std::string extra;
        // The picture for 'pa.call' is given at table level, while the player positions only
        // 'pa.fold'. The mismatch is what the expected error names.
        if (std::string(c.name) == "a balloon picture without a position")
            extra = "<infoballoons><balloon type='pa.call' src='seat.png'/></infoballoons>";
        const auto loaded =
            skins.load(description("table", extra, kCards, kSeats, c.players), "/table", 'H');
        // An error case ends here. Going on would call its null check.
        if (*c.error != '\0') {
            EXPECT_NE(loaded.error.find(c.error), std::string::npos) << loaded.error;
            continue;
        }
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        c.check(*loaded.data);
    }
}

// The letter 'N' loads a table with the Chinese sections. The players section gives the p2p result
// font alone among the result fonts, and the expectation is that even this one is not taken.
TEST(TableGraphicsPlayers, ChineseResultFontsStopAtTheFirstMissing) {
    initEnumConverters();
    const std::string players =
        "<players><chinese-p2p-result-text><font face='Roboto' size='12'/>"
        "</chinese-p2p-result-text><player/></players>";
    // The matched text is repeated at the end of the replacement, so the new elements are inserted
    // before the card set instead of overwriting its start.
    std::string cards =
        replaced(kCards, "<set cols",
                 "<second_set_chinese cols='14' rows='4'><img src='/cards.png'/>"
                 "</second_set_chinese><cards-expand-chinese x='1' y='1'/><set cols");
    FixtureSkins skins;
    const auto loaded = skins.load(description("table", "", cards, kSeats, players), "/table", 'N');
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    // The field belongs to the derived class. A reference cast throws on a wrong type, so the test
    // cannot pass with other data.
    const auto& poker = dynamic_cast<const CTableGraphicsData&>(*loaded.data);
    EXPECT_NE(poker.chineseP2pResultFont.face(), "Roboto");
}

TEST(TableGraphicsPlayers, ChinesePointLabelsAreAllRequired) {
    initEnumConverters();
    const std::string cards = replaced(kCards, "<set cols",
                                       "<second_set_chinese cols='14' rows='4'><img "
                                       "src='/cards.png'/></second_set_chinese>"
                                       "<cards-expand-chinese x='1' y='1'/><set cols");
    // Builds three rows under each of two signs, six labels in all, each at x 1.
    std::string labels;
    for (const char* sign : {"positive", "negative"}) {
        labels += std::string("<") + sign + ">";
        for (const char* row : {"hand", "bonus", "extra"})
            labels += std::string("<") + row + "><pos x='1' y='2'/></" + row + ">";
        labels += std::string("</") + sign + ">";
    }
    // Both loads share this wrapper, so they differ only in the labels passed in.
    const auto players = [&](const std::string& info) {
        return "<players><player><chinese-hand-points-info>" + info +
               "</chinese-hand-points-info></player></players>";
    };
    FixtureSkins skins;
    const auto whole =
        skins.load(description("table", "", cards, kSeats, players(labels)), "/table", 'N');
    ASSERT_TRUE(whole.error.empty()) << whole.error;
    const auto& poker = dynamic_cast<const CTableGraphicsData&>(*whole.data);
    // The own labels follow the others' when the element has none of its own.
    EXPECT_EQ(poker.chinesePointsTextsOf(0).second.pointsLabels[5].rect.x, 1);
    // The search text includes the closing negative tag because the same extra row also stands in
    // the positive group. Only the last of the six labels is removed, and that alone must fail the
    // load.
    const auto broken = skins.load(
        description("table", "", cards, kSeats,
                    players(replaced(labels, "<extra><pos x='1' y='2'/></extra></negative>",
                                     "</negative>"))),
        "/table", 'N');
    EXPECT_NE(broken.error.find("Access to Null Xml Node"), std::string::npos) << broken.error;
}
