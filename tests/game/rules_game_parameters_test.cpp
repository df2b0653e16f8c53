/*
 * Turns a game type letter, a pot type letter and stakes into CGameParameters and compares the
 * cards, rounds and amounts that come out with expected values. A table drives the defaults. The
 * lists of round names also explain the round numbers that the query checks pass in, because a
 * round is an index into roundNames. Failures are pinned both ways: initBy throws, while the
 * constructor yields an object that isValid rejects. The last test needs no object and compares
 * the free functions that sort letters into classes with plain lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "game/rules/GameParameters.h"

using Zevaz::CGameParameters;

namespace {

// Copies the names in round order, so an index in the result is a round number. The copies outlive
// the temporary parameters the callers pass in.
std::vector<std::string> names(const CGameParameters& p) {
    std::vector<std::string> list;
    for (const auto& name : p.roundNames)
        list.emplace_back(name.c_str());
    return list;
}

std::string faceUp(const CGameParameters& p) {
    std::string text;
    for (bool up : p.faceUpCards)
        text += up ? 'u' : 'd';
    return text;
}

// The rules of each game type with the default stakes.
struct SDefaultCase {
    // The rows fill these fields by position, so a field added or moved here shifts the values in
    // every row of kDefaults.
    char letter;
    std::int64_t smallBlind, bigBlind, smallBet, bigBet, ante, bringIn;
    // own and dealt differ when cards come or go after the deal: 'J' deals 3 and discards 1 to
    // hold 2, while 'S' starts with 3 and reaches 7.
    int own, dealt, discard, board, flop, preflopBoard, boardUsed, ownUsed;
    const char* faceUp;
    // rounds counts the entries of roundNames, while showdown is a zero-based index: 'H' has 7
    // names and its show-down is number 5.
    int rounds, showdown;
    unsigned maxSeats;
};

const SDefaultCase kDefaults[] = {
    {'H', 50, 100, 100, 200, 0, 0, 2, 2, 0, 5, 3, 0, 5, 2, "dd", 7, 5, 23},
    {'6', 50, 100, 100, 200, 0, 0, 2, 2, 0, 5, 3, 0, 5, 2, "dd", 7, 5, 23},
    {'J', 50, 100, 100, 200, 0, 0, 2, 3, 1, 5, 3, 0, 5, 2, "ddd", 7, 5, 15},
    {'O', 50, 100, 100, 200, 0, 0, 4, 4, 0, 5, 3, 0, 3, 2, "dddd", 7, 5, 11},
    {'P', 50, 100, 100, 200, 0, 0, 4, 4, 0, 5, 3, 0, 3, 2, "dddd", 7, 5, 11},
    {'2', 50, 100, 100, 200, 0, 0, 6, 6, 0, 5, 3, 0, 3, 2, "dddddd", 7, 5, 8},
    {'Y', 50, 100, 100, 200, 0, 0, 5, 5, 0, 5, 3, 1, 3, 2, "ddddd", 7, 5, 9},
    {'X', 50, 100, 100, 200, 0, 0, 5, 5, 0, 5, 3, 0, 3, 2, "ddddd", 7, 5, 8},
    {'4', 50, 100, 100, 200, 0, 0, 5, 5, 0, 5, 3, 0, 3, 2, "ddddd", 8, 6, 8},
    {'D', 50, 100, 100, 200, 0, 0, 5, 5, 0, 0, 0, 0, 0, 5, "ddddd", 10, 8, 6},
    {'1', 50, 100, 100, 200, 25, 0, 5, 5, 0, 0, 0, 0, 0, 5, "ddddd", 5, 4, 6},
    {'B', 50, 100, 100, 200, 0, 0, 4, 4, 0, 0, 0, 0, 0, 4, "dddd", 10, 8, 6},
    {'K', 50, 100, 100, 200, 0, 0, 5, 5, 0, 0, 0, 0, 0, 5, "ddddd", 5, 4, 6},
    {'S', 0, 0, 100, 200, 20, 50, 7, 3, 0, 0, 0, 0, 1, 7, "dduuuud", 8, 6, 8},
    {'R', 0, 0, 100, 200, 20, 50, 7, 3, 0, 0, 0, 0, 1, 7, "dduuuud", 8, 6, 8},
    {'N', 0, 0, 100, 200, 0, 0, 13, 13, 0, 0, 0, 0, 0, 5, "ddddddddddddd", 3, 1, 4},
    {'F', 0, 0, 100, 200, 0, 0, 13, 5, 0, 0, 0, 0, 0, 5, "uuuuuuuuuuuuu", 11, 9, 4},
    {'I', 0, 0, 100, 200, 0, 0, 13, 5, 1, 0, 0, 0, 0, 5, "uuuuuddddddddd", 7, 5, 3},
    {'M', 0, 0, 100, 200, 0, 0, 13, 5, 1, 0, 0, 0, 0, 5, "uuuuudddddddddddd", 7, 5, 3},
    {'A', 50, 100, 100, 100, 0, 0, 13, 13, 0, 0, 0, 0, 0, 13, "ddddddddddddd", 0, 0, 6},
    {'#', 0, 0, 100, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0},
};

TEST(RulesGameParameters, DefaultsByGameType) {
    for (const auto& tc : kDefaults) {
        SCOPED_TRACE(std::string(1, tc.letter));
        const auto p = CGameParameters::makeDefault(tc.letter);
        // An invalid result ends the whole test, so the rows after it are not reached.
        ASSERT_TRUE(p.isValid());
        EXPECT_EQ(p.constantTwo, 2);
        EXPECT_EQ(p.smallBlind, tc.smallBlind);
        EXPECT_EQ(p.bigBlind, tc.bigBlind);
        EXPECT_EQ(p.smallBet, tc.smallBet);
        EXPECT_EQ(p.bigBet, tc.bigBet);
        EXPECT_EQ(p.ante, tc.ante);
        EXPECT_EQ(p.bringIn, tc.bringIn);
        EXPECT_EQ(p.ownCards, tc.own);
        EXPECT_EQ(p.dealtCards, tc.dealt);
        EXPECT_EQ(p.discardCards, tc.discard);
        EXPECT_EQ(p.boardCards, tc.board);
        EXPECT_EQ(p.flopCards, tc.flop);
        EXPECT_EQ(p.preflopBoardCards, tc.preflopBoard);
        EXPECT_EQ(p.boardCardsUsed, tc.boardUsed);
        EXPECT_EQ(p.ownCardsUsed, tc.ownUsed);
        EXPECT_EQ(faceUp(p), tc.faceUp);
        EXPECT_EQ(static_cast<int>(p.roundNames.size()), tc.rounds);
        EXPECT_EQ(p.showdownRound, tc.showdown);
        EXPECT_EQ(p.maxSeats(), tc.maxSeats);
        const bool chinese = Zevaz::isChineseGameType(tc.letter);
        // Holding 13 cards does not make a type Chinese: 'A' holds 13 as well and still expects
        // rows that add up to 0.
        EXPECT_EQ(p.frontRowCards + p.middleRowCards + p.backRowCards, chinese ? 13 : 0);
        EXPECT_EQ(p.dealerButton,
                  (tc.letter == 'S' || tc.letter == 'R' || tc.letter == '#') ? 0 : 1);
    }
}

TEST(RulesGameParameters, RoundNames) {
    EXPECT_EQ(names(CGameParameters::makeDefault('H')),
              (std::vector<std::string>{"round-name.blinds", "round-name.bring-in",
                                        "round-name.flop", "round-name.turn", "round-name.river",
                                        "round-name.show-down", "round-name.finished"}));
    // The draws sit at 2, 4 and 6. The betting rounds between them keep the names flop, turn and
    // river although this game has no board cards.
    EXPECT_EQ(names(CGameParameters::makeDefault('D')),
              (std::vector<std::string>{"round-name.blinds", "round-name.bring-in",
                                        "round-name.draw1", "round-name.flop", "round-name.draw2",
                                        "round-name.turn", "round-name.draw3", "round-name.river",
                                        "round-name.show-down", "round-name.finished"}));
    // 'Q' is in the blinds class, yet its list starts at the bring-in: the class of a letter does
    // not tell which round comes first.
    EXPECT_EQ(
        names(CGameParameters::makeDefault('Q')),
        (std::vector<std::string>{"round-name.bring-in", "round-name.draw1", "round-name.river",
                                  "round-name.show-down", "round-name.finished"}));
    EXPECT_EQ(names(CGameParameters::makeDefault('4'))[3], "round-name.draw1");
    EXPECT_EQ(names(CGameParameters::makeDefault('T'))[2], "round-name.fourth-street");
    // One name can stand for several rounds, so a round must be told by its index and not by its
    // name.
    EXPECT_EQ(names(CGameParameters::makeDefault('U')),
              (std::vector<std::string>{"round-name.turn", "round-name.turn", "round-name.turn",
                                        "round-name.show-down", "round-name.finished"}));
}

// What the two stakes mean depends on the pot type. For hold'em, 'F' reads them as the bets and
// derives the blinds, while 'U' reads them as the blinds and derives the bets.
TEST(RulesGameParameters, Stakes) {
    // Fixed limit rounds small amounts up to one.
    const CGameParameters tiny('H', 'F', 1, 1, 0);
    EXPECT_EQ(tiny.smallBlind, 1);
    EXPECT_EQ(tiny.bigBlind, 1);
    EXPECT_EQ(tiny.smallBet, 1);
    EXPECT_EQ(tiny.bigBet, 1);

    const CGameParameters stud('S', 'F', 2, 4, 0);
    EXPECT_EQ(stud.smallBet, 2);
    // The default stud row has an ante of 20 beside a small bet of 100. In that ratio a bet of 2
    // gives 0.4, and the ante is expected to be 1 rather than nothing.
    EXPECT_EQ(stud.ante, 1);
    EXPECT_EQ(stud.bringIn, 1);
    EXPECT_EQ(CGameParameters('S', 'F', 100, 200, 7).ante, 7);

    const CGameParameters noLimit('H', 'U', 10, 20, 5);
    EXPECT_EQ(noLimit.smallBlind, 10);
    EXPECT_EQ(noLimit.bigBlind, 20);
    EXPECT_EQ(noLimit.smallBet, 20);
    EXPECT_EQ(noLimit.bigBet, 20);
    EXPECT_EQ(noLimit.ante, 5);

    const CGameParameters chinese('N', 'T', 30, 60, 0);  // scoring by points
    EXPECT_EQ(chinese.smallBet, 30);
    EXPECT_EQ(chinese.bigBet, 30);
    EXPECT_EQ(chinese.bigBlind, 0);

    const CGameParameters mixed('#', 'U', 10, 20, 0);
    EXPECT_EQ(mixed.smallBet, 20);
    EXPECT_EQ(mixed.bigBet, 20);
    EXPECT_EQ(mixed.smallBlind, 0);
    EXPECT_EQ(mixed.ownCards + mixed.dealtCards + mixed.boardCards, 0);
    EXPECT_TRUE(mixed.roundNames.empty());

    // One object is derived four times in a row, so each call must overwrite what the one before
    // it left.
    CGameParameters p;
    p.reinitWithStakes('H', 'U', 40, 80, 0, true, false);  // quartered
    EXPECT_EQ(p.smallBlind, 10);
    EXPECT_EQ(p.bigBlind, 20);
    p.reinitWithStakes('H', 'F', 40, 80, 0, true, true);  // converted: doubled
    EXPECT_EQ(p.bigBet, 160);
    p.reinitWithStakes('H', 'P', 40, 80, 0, false, true);  // converted: halved
    EXPECT_EQ(p.bigBlind, 40);
    // The flags that quartered the hold'em stakes leave stud alone: the small bet is the full
    // second stake, 80, and not 20.
    p.reinitWithStakes('S', 'U', 40, 80, 0, true, false);  // stud is no blinds game
    EXPECT_EQ(p.smallBet, 80);
    EXPECT_TRUE(p.roundNames.size() == 8 && p.dealerButton == 0);
}

// Each bad input is tried through initBy and through the constructor. The constructor swallows the
// error, so its callers must ask isValid before they rely on the object.
TEST(RulesGameParameters, FailedDerivationIsInvalid) {
    struct SCase {
        char letter;
        std::int64_t small, big;
        const char* message;
    };
    // The doubled backslashes are text in the message: a zero byte is spelled out as a backslash
    // and 0, so it cannot cut the message short.
    const SCase cases[] = {
        {'H', -1, 200, "Not positive small blind"},
        {'H', 300, 200, "Small blind is greater than big blind"},
        {'Z', 100, 200, "Unknown game type: Z"},
        {'\0', 100, 200, "Unknown game type: \\0"},
        {'\x7f', 100, 200, "Unknown game type: \\x7F"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.message);
        CGameParameters p;
        try {
            p.initBy(tc.letter, 'F', tc.small, tc.big, 0);
            ADD_FAILURE();
        } catch (const kel::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), tc.message);
        }
        EXPECT_FALSE(p.isValid());
        const CGameParameters built(tc.letter, 'F', tc.small, tc.big, 0);  // logs, no throw
        EXPECT_FALSE(built.isValid());
    }
    // Both letters are kept even on failure, so a caller can still tell which game was asked for.
    const CGameParameters unknown('Z', 'F');
    EXPECT_EQ(unknown.gameType, 'Z');
    EXPECT_EQ(unknown.potType, 'F');
    EXPECT_TRUE(unknown.roundNames.empty());
    EXPECT_EQ(unknown.maxSeats(), 0u);
    EXPECT_TRUE(CGameParameters('H', 'F', 0, 200, 0).isValid());  // a zero small blind is fine

    // A second derivation on the same object keeps nothing of the first.
    CGameParameters p = CGameParameters::makeDefault('S');
    // The stud ante of 20 and the seven face-up flags must be gone after the throw, so clearing
    // them cannot depend on the new derivation succeeding.
    EXPECT_THROW(p.initBy('Z', 'F', 100, 200, 0), kel::base::ELogicError);
    EXPECT_FALSE(p.isValid());
    EXPECT_EQ(p.ante, 0);
    EXPECT_TRUE(p.faceUpCards.empty());
}

TEST(RulesGameParameters, Queries) {
    const auto d = CGameParameters::makeDefault('D');
    // A draw round counts itself as still to come. With draws at 2, 4 and 6, round 2 has 3 left,
    // round 3 has 2 and round 7 has none.
    const int expectedDraws[] = {3, 3, 3, 2, 2, 1, 1, 0, 0};
    for (int round = 0; round < 9; ++round)
        EXPECT_EQ(d.drawsLeft(round), expectedDraws[round]) << round;
    EXPECT_TRUE(d.isDrawRound(4));
    EXPECT_FALSE(d.isDrawRound(3));
    // The flag says whether the current round counts. Round 6 is the last draw, so the answer is
    // yes with it and no without it.
    EXPECT_TRUE(d.hasDrawAhead(6, true));
    EXPECT_FALSE(d.hasDrawAhead(6, false));
    EXPECT_EQ(d.maxCardsToChange(), 5);

    const auto drawmaha = CGameParameters::makeDefault('4');
    EXPECT_EQ(drawmaha.drawsLeft(3), 1);
    EXPECT_EQ(drawmaha.drawsLeft(4), 0);
    EXPECT_TRUE(drawmaha.isDrawRound(3));
    EXPECT_EQ(CGameParameters::makeDefault('H').drawsLeft(1), 0);
    EXPECT_EQ(CGameParameters::makeDefault('H').flopRound(), 2);
    // 'D' has a round named flop at index 3 but no flop cards, so the name does not decide this;
    // -1 means there is no such round.
    EXPECT_EQ(CGameParameters::makeDefault('D').flopRound(), -1);
    EXPECT_EQ(CGameParameters::makeDefault('J').maxCardsToChange(), 1);
    // The limit is not simply the number of own cards: 'K' holds 5 and may change 4, while 'B'
    // holds 4 and may change them all.
    EXPECT_EQ(CGameParameters::makeDefault('K').maxCardsToChange(), 4);
    EXPECT_EQ(CGameParameters::makeDefault('B').maxCardsToChange(), 4);

    const auto turkish = CGameParameters::makeDefault('K');
    EXPECT_EQ(turkish.compareCards(50, 51), 1);  // hearts above spades
    EXPECT_EQ(turkish.compareCards(48, 49), -1);
    EXPECT_EQ(turkish.deckKind(), 1);
    EXPECT_TRUE(turkish.isShortDeckDraw());
    const auto razz = CGameParameters::makeDefault('R');
    // The same codes, 48 and 0, compare the other way round for 'H', so cards must be ordered
    // through the parameters of their game and not by code.
    EXPECT_LT(razz.compareCards(48, 0), 0);  // the ace is low
    EXPECT_GT(CGameParameters::makeDefault('H').compareCards(48, 0), 0);
    EXPECT_EQ(CGameParameters::makeDefault('H').compareCards(7, 7), 0);

    const auto badeucy = CGameParameters::makeDefault('E');
    // A split game is judged by the rules of another letter on each side, and isDeuceSeven agrees
    // with that letter: 'D' on the low side says yes, 'B' on the high side no.
    EXPECT_EQ(badeucy.ruleLetter(Zevaz::kHighSide), 'B');
    EXPECT_EQ(badeucy.ruleLetter(Zevaz::kLowSide), 'D');
    EXPECT_TRUE(badeucy.isDeuceSeven(Zevaz::kLowSide));
    EXPECT_FALSE(badeucy.isDeuceSeven(Zevaz::kHighSide));
    EXPECT_EQ(CGameParameters::makeDefault('C').ruleLetter(Zevaz::kLowSide), 'R');
    EXPECT_TRUE(CGameParameters::makeDefault('P').isAceLow(Zevaz::kLowSide));
    EXPECT_FALSE(CGameParameters::makeDefault('P').isAceLow(Zevaz::kHighSide));
    EXPECT_TRUE(CGameParameters::makeDefault('B').isAceLow(Zevaz::kHighSide));
    EXPECT_TRUE(CGameParameters::makeDefault('L').isPineappleChinese());

    EXPECT_TRUE(Zevaz::isKnownGameType('#'));
    EXPECT_TRUE(Zevaz::isKnownGameType('Y'));
    EXPECT_FALSE(Zevaz::isKnownGameType('Z'));
    EXPECT_FALSE(Zevaz::isKnownGameType('5'));
    EXPECT_TRUE(Zevaz::isHoldemLetter('6'));
    // 0x148 is 0x100 plus 0x48, the code of 'H'. Narrowing the argument to one byte would turn it
    // into a blinds game.
    EXPECT_FALSE(Zevaz::isBlindsGameType(0x148));  // no letter beyond 7-bit codes
}

// Every known letter against the three classes the table windows and the data model share:
// one answer per letter wherever it is asked.
TEST(RulesGameParameters, GameTypeClassesOfEveryLetter) {
    // Each draw letter is also a blinds letter, and the Chinese letters are in neither list. '#',
    // 'A', 'R', 'S', 'T', 'V' and 'W' belong to no class.
    const std::string blinds = "12346BCDEGHJKOPQXY";
    const std::string draw = "14BCDEKQ";  // not pineapple 'J', although it discards
    const std::string chinese = "FILMNU";
    std::string letters = "#12346";
    for (char c = 'A'; c <= 'Y'; ++c)
        letters += c;
    for (const char letter : letters) {
        EXPECT_EQ(Zevaz::isBlindsGameType(letter), blinds.find(letter) != std::string::npos)
            << letter;
        EXPECT_EQ(Zevaz::isDrawGameType(letter), draw.find(letter) != std::string::npos) << letter;
        EXPECT_EQ(Zevaz::isChineseGameType(letter), chinese.find(letter) != std::string::npos)
            << letter;
    }
}

}  // namespace
