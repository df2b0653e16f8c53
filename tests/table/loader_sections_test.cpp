// The card parameters and the chips section of a table description, case by case.
#include <gtest/gtest.h>

#include "config/converters/EnumConverters.h"
#include "tests/table/fixture_table_skin.h"

using namespace Zevaz;
using namespace Zevaz::gui;
using namespace vztest::fixture;

namespace {

// The attribute text doubles as the trace label of its case.
struct ParamsCase {
    const char* params;  // the attributes of the "params" element
    // The game letter matters because some attributes count only at certain games, as the stud and
    // omaha cases show.
    char letter;
    std::function<void(const CCardParams&)> check;
};

// The whole params element is replaced, so the fixture's upcardspace of 30 is gone unless a case
// gives it again.
std::string cardsWith(const std::string& params) {
    return replaced(kCards, "<params upcardspace='30'/>", "<params " + params + "/>");
}

// One chips section with the check of what it loads to. Every case here expects a load without
// errors.
struct ChipsCase {
    const char* name;
    std::string chips;  // the inside of the chips element
    std::function<void(const CTableGraphicsDataBase&)> check;
};

}  // namespace

// Each case writes only the attributes it is about, so the other fields show their defaults, and
// own values show whether they follow the plain ones.
TEST(TableGraphicsCardParams, ReadWithTheirDefaultsAndOwnTwins) {
    initEnumConverters();
    const ParamsCase cases[] = {
        {"", 'H',
         [](const CCardParams& p) {
             // With no attributes the space is 23, and the own space has the same value.
             EXPECT_EQ(p.upCardSpace, 23);
             EXPECT_EQ(p.ownUpCardSpace, 23);
             EXPECT_EQ(p.combinationAlpha, 95);
             EXPECT_TRUE(p.divideHidden);
             EXPECT_EQ(p.cardsAngleAlignment, 1);
         }},
        {"upcardspace='30' upcardspace-v='4' own-upcardspace-v='6'", 'H',
         [](const CCardParams& p) {
             EXPECT_EQ(p.ownUpCardSpace, 30);  // the plain value when the own one is absent
             EXPECT_EQ(p.upCardSpaceV, 4);
             EXPECT_EQ(p.ownUpCardSpaceV, 6);
         }},
        {"combinationalpha='300' markcombination='true'", 'H',
         [](const CCardParams& p) {
             // 300 does not fit into eight bits: 300 - 256 leaves 44.
             EXPECT_EQ(p.combinationAlpha, 44);  // the low eight bits
             EXPECT_TRUE(p.markCombination);
         }},
        {"cards-angle-alignment='Center' own-cards-angle-alignment='right' "
         "draw-full-height='TRUE'",
         'H',
         [](const CCardParams& p) {
             // 'Center' is not recognised and leaves the default 1, while the lower-case 'right'
             // gives 2 for the own side.
             EXPECT_EQ(p.cardsAngleAlignment, 1);  // exact texts only
             EXPECT_EQ(p.ownCardsAngleAlignment, 2);
             // 'TRUE' does not count as true for this attribute.
             EXPECT_FALSE(p.drawFullHeight);
         }},
        {"upcardspace='30' upcardspace-stud='12' stud-cards-at-shown-pos='true' "
         "use-table-hidden-card='false'",
         'S',
         [](const CCardParams& p) {
             // At a stud table the stud value 12 wins over the plain 30.
             EXPECT_EQ(p.upCardSpace, 12);
             EXPECT_TRUE(p.studCardsAtShownPos);
             EXPECT_TRUE(p.useTableHiddenCard);  // not read at stud tables
         }},
        {"use-card-space-width='TRUE' upcard-space-width='130'", 'O',
         [](const CCardParams& p) {
             // (130 - the seat card width 10) / the four cards of an omaha hand.
             EXPECT_EQ(p.upCardSpace, 30);
             // No own width is given, so the own space follows the computed one. Here 'TRUE' does
             // switch the option on, unlike for draw-full-height; otherwise the space would be 23.
             EXPECT_EQ(p.ownUpCardSpace, 30);
         }},
    };
    for (const ParamsCase& c : cases) {
        SCOPED_TRACE(c.params);
        FixtureSkins skins;
        const auto loaded =
            skins.load(description("table", "", cardsWith(c.params)), "/table", c.letter);
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        c.check(loaded.data->cardParams);
    }
}

TEST(TableGraphicsChips, SectionCases) {
    initEnumConverters();
    // Put first in every case, because the replacement below takes the fixture's own rake element
    // out.
    const std::string rake = "<rake text-placement='Right'><pos x='1' y='2'/></rake>";
    const ChipsCase cases[] = {
        {"win and ante texts follow the bet text",
         rake + "<bet-chips><text vSpace='4'><font face='Roboto' size='9'/></text></bet-chips>",
         [](const CTableGraphicsDataBase& d) {
             // Only the bet chips describe a text, so the win font and the ante spacing can come
             // from nowhere else.
             EXPECT_EQ(d.winChips.font.face(), "Roboto");
             EXPECT_EQ(d.anteChips.vSpace, 4);
             EXPECT_EQ(d.rakeTextPlacement, 1);  // "Right" is not "right" here
             EXPECT_FALSE(d.hasMultiPot);
             // These are the values used when there is no multi-pot element at all.
             EXPECT_EQ(d.multiPot.divider, "|");
             EXPECT_EQ(d.multiPot.spacing, 5);
             EXPECT_TRUE(d.multiPot.drawChips);
         }},
        {"pots in document order",
         rake + "<pots><pot x='1' y='1'/><pot x='2' y='2' text-placement='right'/>"
                "<side-pot x='3' y='3' text-placement='Left'/></pots>",
         [](const CTableGraphicsDataBase& d) {
             // The side pot is counted with the pots and, being last in the document, has index 2.
             ASSERT_EQ(d.potRects.size(), 3u);
             EXPECT_EQ(d.potRects[2].x, 3);
             // A pot without a placement gets 1, 'right' gives 2, and 'Left' with its capital
             // falls back to 1.
             EXPECT_EQ(d.potTextPlacements, (std::vector<int>{1, 2, 1}));
         }},
        {"multi-pot",
         rake + "<multi-pot vertical='true' draw-chips='True' divider='/' spacing='7' "
                "align='left' valign='bottom'/>",
         [](const CTableGraphicsDataBase& d) {
             EXPECT_TRUE(d.hasMultiPot);
             EXPECT_TRUE(d.multiPot.vertical);
             // The default is true, as the first case shows, yet 'True' is not the exact word and
             // turns it off.
             EXPECT_FALSE(d.multiPot.drawChips);
             EXPECT_EQ(d.multiPot.divider, "/");
             EXPECT_EQ(d.multiPot.spacing, 7);
             // 'left' is 0 and 'bottom' is 2.
             EXPECT_EQ(d.multiPot.align, 0);
             EXPECT_EQ(d.multiPot.valign, 2);
         }},
        {"spacing and chip pictures",
         rake + "<imgm cols='14' rows='1'><img src='Cards/face/base/cards.png'/></imgm>"
                "<params chip_v_spacing='3' chip_h_spacing='2x' animate-with-amounts='FALSE'/>",
         [](const CTableGraphicsDataBase& d) {
             EXPECT_EQ(d.chipParams.chipImages.columns(), 14);
             EXPECT_EQ(d.chipParams.chipStep, 3);
             EXPECT_EQ(d.chipParams.columnGap, 2);  // the leading number
             EXPECT_FALSE(d.animateChipsWithAmounts);
             // The spacing from params also reaches the metrics of the bet chips, not just the
             // common chip parameters.
             EXPECT_EQ(d.betChips.metrics.chipStep, 3);
         }},
    };
    for (const ChipsCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSkins skins;
        // Matching the opening tag together with the rake places the case's text at the start of
        // the section. The tag is written back, and the rest of the fixture's section stays behind
        // it.
        const std::string xml =
            replaced(description("table", ""), "<chips><rake><pos x='1' y='2'/></rake>",
                     "<chips>" + c.chips);
        const auto loaded = skins.load(xml, "/table", 'H');
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        c.check(*loaded.data);
    }
}
