/*
 * Checks the conversions between cards and text in both directions, the plain number lists, and
 * the code lists that hold a card set with its groups. A card code is rank times four plus suit,
 * so 51 is rank 12, suit 3, the As. The parsers that fill a CCardsSet replace what it held. They
 * differ on bad input: card names raise an exception, while code lists stop quietly at the first
 * number they cannot use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/cards/CardsSet.h"

using kel::base::CStringUtf8;
using namespace Zevaz;

namespace {

std::string str(const CStringUtf8& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(CardText, CardNamesBothWays) {
    struct Case {
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"As; 10h;;Joker", {51, 34, 52}}, {"10s", {35}},
        {"Joker;As", {52, 51}},           {"2c;2d;2h;2s", {0, 1, 2, 3}},
        {" Kd \t;\nQc ", {45, 40}},       {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The set starts with two cards that must be gone afterwards, even when the text is empty.
        CCardsSet set({9, 9});
        parseCardNames(CStringUtf8(c.text), set);
        EXPECT_EQ(set.cards(), c.codes);
    }
    EXPECT_EQ(str(cardNamesText({51, 34, 52})), "As;10h;Joker");

    // Names are matched exactly, case included, and need a separator between them. The masks ##
    // and **, which cardText writes, cannot be read back.
    const char* bad[] = {"Ax", "as", "##", "**", "1s", "A", "AsKd", "As;x"};
    for (const char* text : bad) {
        CCardsSet set;
        try {
            parseCardNames(CStringUtf8(text), set);
            ADD_FAILURE() << text;
        } catch (const kel::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), "Decode card name error");
        }
    }
    CCardsSet partial;
    EXPECT_THROW(parseCardNames(CStringUtf8("As;x"), partial), kel::base::ELogicError);
    EXPECT_EQ(partial.cards(), (std::vector<int>{51}));  // cards before the bad token stay
}

TEST(CardText, CardTexts) {
    struct Case {
        int code;
        bool masked;
        const char* text;
    } cases[] = {
        {-1, false, "##"},  {-1, true, "##"},  {0, true, "**"},      {0, false, "2c"},
        {34, false, "10h"}, {51, false, "As"}, {52, false, "Joker"}, {55, false, "Joker"},
        {56, false, "c"},   {-2, false, "h"},
    };
    // Rank and suit are looked up separately, and one without a symbol adds nothing: 56 is rank
    // 14, suit 0, which leaves just "c". Code -1 gives ## whether masked or not.
    for (const auto& c : cases)
        EXPECT_EQ(str(cardText(c.code, c.masked)), c.text) << c.code;
    EXPECT_EQ(str(cardsText({51, 45})), "{As Kd}");
    EXPECT_EQ(str(cardsText({})), "{}");
    EXPECT_EQ(str(cardsTextBracketed({51, 45})), "[As Kd]");
    EXPECT_EQ(str(cardsTextBracketed({})), "[]");

    EXPECT_STREQ(rankNamePlural(4), "Sixes");
    EXPECT_STREQ(rankNamePlural(12), "Aces");
    EXPECT_STREQ(rankNamePlural(13), "");
    EXPECT_STREQ(rankSymbol(13), "Joker");
    EXPECT_STREQ(rankSymbol(-1), "");
    EXPECT_STREQ(suitName(3), "spades");
    EXPECT_STREQ(suitLetter(4), "");
    EXPECT_EQ(rankIndexOfSymbol(CStringUtf8("10")), 8);
    EXPECT_EQ(rankIndexOfSymbol(CStringUtf8("Joker")), -1);
    EXPECT_EQ(suitIndexOfLetter(CStringUtf8("h")), 2);
    EXPECT_EQ(suitIndexOfLetter(CStringUtf8("H")), -1);
}

TEST(CardText, NumberLists) {
    EXPECT_EQ(str(intListText({-1, 5})), "-1;5");
    // Index lists count from 1 in text and from 0 in memory, so 2 is written as 3 and -1 as 0.
    EXPECT_EQ(str(indexListText({0, 2})), "1;3");
    EXPECT_EQ(str(indexListText({-1})), "0");

    struct Case {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"4,5 7", {4, 5, 7}},  {"4;;5", {4}},     {"", {}},
        {"-3;+2", {-3, 2}},    {" 1; 2", {1, 2}}, {"x1", {}},
        {"99999999999;1", {}}, {"7;", {7}},
    };
    // Reading ends at the first item that is no usable number and keeps what came before: "4;;5"
    // stops at the empty item, and 99999999999 does not fit an int, so the 1 after it is lost.
    for (const auto& c : cases)
        EXPECT_EQ(parseIntList(CStringUtf8(c.text)), c.values) << c.text;
    EXPECT_EQ(parseIndexList(CStringUtf8("1;3")), (std::vector<int>{0, 2}));
}

TEST(CardText, CodeListsOfCardSets) {
    CCardsSet grouped({12, 45, 33});
    grouped.addGroup(1);
    grouped.addGroup(2);
    // A minus after a card starts a group size; a minus where a card is expected is its sign, as
    // in "-1;7" below.
    EXPECT_EQ(str(cardsSetCodesText(grouped)), "12;45;33-1-2");
    EXPECT_EQ(str(cardsSetCodesText(CCardsSet({-1, 7}))), "-1;7");

    CCardsSet back;
    parseCardsSetCodes(cardsSetCodesText(grouped), back);
    EXPECT_EQ(back, grouped);

    // Without cards the first number is still read as a card.
    CCardsSet noCards;
    noCards.addGroup(2);
    noCards.addGroup(3);
    EXPECT_EQ(str(cardsSetCodesText(noCards)), "-2-3");
    // Such a set does not survive the round trip: -2 becomes a card and just the 3 stays a group.
    parseCardsSetCodes(CStringUtf8("-2-3"), back);
    EXPECT_EQ(back.cards(), (std::vector<int>{-2}));
    EXPECT_EQ(back.groups(), (std::vector<int>{3}));

    // An unreadable group size ends the groups but leaves the cards already read.
    parseCardsSetCodes(CStringUtf8("1;2-x"), back);
    EXPECT_EQ(back.cards(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(back.groups().empty());
}

TEST(CardText, NumbersNoCardCanCarryEndTheCardList) {
    const struct {
        const char* text;
        std::vector<int> cards;
    } cases[] = {
        {"-2147483648;5", {}},
        {"5;-2147483647;6", {5}},
        {"-128;127;128", {-128, 127}},
        {"2147483647", {}},
    };
    CCardsSet set;
    // A card code must lie in -128 to 127. The first one outside ends the list, so the 6 after
    // -2147483647 is dropped although it would fit.
    for (const auto& c : cases) {
        parseCardsSetCodes(CStringUtf8(c.text), set);
        EXPECT_EQ(set.cards(), c.cards) << c.text;
        EXPECT_TRUE(set.groups().empty()) << c.text;
    }
    // Any 32-bit value has a rank and a text, none of them from overflowing arithmetic.
    for (const int code : {INT32_MIN, INT32_MIN + 1, -129, 128, INT32_MAX}) {
        EXPECT_TRUE(cardRank(code) < 0 || cardRank(code) > kRankJoker) << code;
        EXPECT_EQ(str(cardText(code)), suitLetter(cardSuit(code))) << code;
    }
    // Ranks round down, not towards zero: -5 gives -2. The codes -128 to 127 span ranks -32 to 31,
    // and the 32-bit extremes give -33 and 32, one step past either end, not the true quotient.
    EXPECT_EQ(cardRank(INT32_MIN), -33);
    EXPECT_EQ(cardRank(INT32_MAX), 32);
    EXPECT_EQ(cardRank(-128), -32);
    EXPECT_EQ(cardRank(-5), -2);
    EXPECT_EQ(cardRank(127), 31);
}
