/*
 * Derives the rules of a card game variant from a game type letter, a pot type letter and three
 * stakes, then answers queries on the result. Free functions sort the letters into families by
 * testing them against character sets. initBy resets the object, checks its input and fills
 * stakes, antes, card counts and round names in that order, with later blocks overriding what the
 * family blocks set. The queries mostly compare gameType with letters, and a few also use counts
 * taken from the layout table. A new letter therefore has to be added to the sets, the table and
 * the queries together.
 */
#include "game/rules/GameParameters.h"

#include <cstring>
#include <iostream>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"

namespace Zevaz {

namespace {

kel::base::logging::CLogger s_log("Zevaz.Common.Logic.CGameParameters");

// The lower bound matters because strchr also finds the terminating NUL, so letter 0 would
// otherwise belong to every set. The upper bound keeps the cast from folding a larger value such
// as 321 onto 'A'.
bool letterInSet(std::int32_t letter, const char* set) {
    return letter > 0 && letter < 128 && std::strchr(set, static_cast<char>(letter)) != nullptr;
}

// "Unknown game type: %1" with the letter; a NUL reads as "\0" and bytes that are no
// printable ASCII as "\x" and two hex digits, so the text stays valid UTF-8.
kel::base::CStringUtf8 unknownGameTypeText(std::int32_t letter) {
    kel::base::CStringUtf8 text("Unknown game type: ");
    if (letter == 0) {
        text.append("\\0");
    } else if (letter >= 0x20 && letter < 0x7F) {
        text.appendAscii(static_cast<char>(letter));
    } else {
        static const char kHex[] = "0123456789ABCDEF";
        const auto value = static_cast<std::uint32_t>(letter);
        text.append("\\x");
        bool started = false;
        // Walks eight hex digits from the top and skips leading zeros, but prints the last two in
        // any case: 10 gives "\x0A", 300 gives "\x12C" and -1 gives "\xFFFFFFFF".
        for (int shift = 28; shift >= 0; shift -= 4) {
            const auto digit = (value >> shift) & 0xFu;
            if (digit != 0 || started || shift <= 4) {
                text.appendAscii(kHex[digit]);
                started = true;
            }
        }
    }
    return text;
}

// One layout shared by all game types in letters; initBy copies the counts to the fields of the
// same names.
struct SCardLayout {
    const char* letters;
    std::int32_t ownCards, dealtCards, discardCards, boardCards, flopCards, preflopBoardCards,
        boardCardsUsed, ownCardsUsed;
    // Face-up flags: 'u' up, 'd' down, one per pocket card.
    const char* faceUp;
};

// No letter stands in two rows, so the order of the rows has no effect. '#' has no row and keeps
// the zero counts of a fresh object.
const SCardLayout kLayouts[] = {
    {"H6", 2, 2, 0, 5, 3, 0, 5, 2, "dd"},
    {"J", 2, 3, 1, 5, 3, 0, 5, 2, "ddd"},
    {"OP", 4, 4, 0, 5, 3, 0, 3, 2, "dddd"},
    {"23", 6, 6, 0, 5, 3, 0, 3, 2, "dddddd"},
    {"Y", 5, 5, 0, 5, 3, 1, 3, 2, "ddddd"},
    {"4GX", 5, 5, 0, 5, 3, 0, 3, 2, "ddddd"},
    {"1CDEKQ", 5, 5, 0, 0, 0, 0, 0, 5, "ddddd"},
    {"B", 4, 4, 0, 0, 0, 0, 0, 4, "dddd"},
    {"RST", 7, 3, 0, 0, 0, 0, 1, 7, "dduuuud"},
    {"N", 13, 13, 0, 0, 0, 0, 0, 5, "ddddddddddddd"},
    {"FU", 13, 5, 0, 0, 0, 0, 0, 5, "uuuuuuuuuuuuu"},
    {"I", 13, 5, 1, 0, 0, 0, 0, 5, "uuuuuddddddddd"},
    {"L", 13, 5, 1, 0, 0, 0, 0, 5, "uuuuudddddddddd"},
    {"M", 13, 5, 1, 0, 0, 0, 0, 5, "uuuuudddddddddddd"},
    {"AVW", 13, 13, 0, 0, 0, 0, 0, 13, "ddddddddddddd"},
};

// The comma fold appends from left to right, so an argument's position becomes the index of its
// round.
template <class... Names>
void setRoundNames(std::vector<kel::base::CStringUtf8>& list, Names... names) {
    list.clear();
    (list.emplace_back(names), ...);
}

// Keeps integer division from turning a small stake into nothing: 1 / 2 is 0 and comes back as 1.
std::int64_t atLeastOne(std::int64_t value) {
    return value < 1 ? 1 : value;
}

}  // namespace

bool isBlindsGameType(std::int32_t gameType) {
    return letterInSet(gameType, "12346BCDEGHJKOPQXY");
}
bool isChineseGameType(std::int32_t gameType) {
    return letterInSet(gameType, "FILMNU");
}
// These letters are all in the blinds set too. initBy asks for draws only inside its blinds block,
// so a draw letter outside that set would never reach the question.
bool isDrawGameType(std::int32_t gameType) {
    return letterInSet(gameType, "14BCDEKQ");
}
bool isRummyGameType(std::int32_t gameType) {
    return letterInSet(gameType, "AVW");
}

bool namesPotType(std::int32_t gameType) {
    return !letterInSet(gameType, "#FILMU") && !isRummyGameType(gameType);
}
bool isStudGameType(std::int32_t gameType) {
    return letterInSet(gameType, "RST");
}
// Accepts the same letters as initBy: the blinds, stud, Chinese and rummy sets plus '#'. Keep the
// two in step, since the seat limits ask here first to avoid a failed derivation.
bool isKnownGameType(std::int32_t gameType) {
    return gameType == '#' || (gameType >= '1' && gameType <= '4') || gameType == '6' ||
           (gameType >= 'A' && gameType <= 'Y');
}
bool isHoldemLetter(std::int32_t gameType) {
    return gameType == 'H' || gameType == '6';
}

// 'E' and 'C' borrow another letter's rules for each side, and a side other than kHighSide counts
// as low. All other letters stand for themselves on both sides.
std::int32_t gameRuleLetter(std::int32_t gameType, int side) {
    if (gameType == 'E')
        return side == kHighSide ? 'B' : 'D';
    if (gameType == 'C')
        return side == kHighSide ? 'B' : 'R';
    return gameType;
}

// B, C and R hold for either side, the second set for the low side alone: 'T' gives true with
// kLowSide and false with kHighSide.
bool gameIsAceLow(std::int32_t gameType, int side) {
    if (letterInSet(gameType, "BCR"))
        return true;
    return side == kLowSide && letterInSet(gameType, "GPT3");
}

bool gameIsDeuceSeven(std::int32_t gameType, int side) {
    return gameType == 'D' || gameType == '1' || (gameType == 'E' && side == kLowSide);
}

CGameParameters::CGameParameters(std::int32_t gameType_, std::int32_t potType_,
                                 std::int64_t smallBlindStake, std::int64_t bigBlindStake,
                                 std::int64_t anteStake) {
    // Only ELogicError is caught, so a constructor call with bad input still yields an object, one
    // whose isValid() is false. Direct callers of initBy get the exception instead.
    try {
        initBy(gameType_, potType_, smallBlindStake, bigBlindStake, anteStake);
    } catch (const kel::base::ELogicError& e) {
        KEL_LOG_ERROR(s_log, "Exception caught in CGameParameters::initBy(): ", e.what());
        std::cerr << "Exception caught in CGameParameters::initBy(): " << e.what() << std::endl;
    }
}

CGameParameters::CGameParameters(std::int32_t gameType_, std::int32_t potType_)
    : CGameParameters(gameType_, potType_, 100, 200, 0) {}

// Under 'F' these stakes give bets of 100 and 200 and, for a blinds game, blinds of 50 and 100.
CGameParameters CGameParameters::makeDefault(std::int32_t gameType) {
    return CGameParameters(gameType, 'F', 100, 200, 0);
}

void CGameParameters::reinitWithStakes(std::int32_t gameType_, std::int32_t potType_,
                                       std::int64_t smallBlindStake, std::int64_t bigBlindStake,
                                       std::int64_t anteStake, bool quarterStakes,
                                       bool convertStakes) {
    // Conversion takes precedence, so quarterStakes has no effect when both flags are set. The
    // ante is passed on unscaled in either case.
    if (convertStakes) {
        if (potType_ == 'F') {
            // Doubling offsets the halving that initBy does for 'F': stakes 50 and 100 become 100
            // and 200, and the blinds come out as 50 and 100 again.
            smallBlindStake *= 2;
            bigBlindStake *= 2;
        } else if (potType_ == 'P' || potType_ == 'U') {
            smallBlindStake /= 2;
            bigBlindStake /= 2;
        }
    } else if (quarterStakes && isBlindsGameType(gameType_) &&
               (potType_ == 'P' || potType_ == 'U')) {
        // Integer division drops the remainder, so stakes 2 and 4 become 0 and 1. initBy accepts a
        // zero small blind.
        smallBlindStake /= 4;
        bigBlindStake /= 4;
    }
    initBy(gameType_, potType_, smallBlindStake, bigBlindStake, anteStake);
}

void CGameParameters::initBy(std::int32_t gameType_, std::int32_t potType_,
                             std::int64_t smallBlindStake, std::int64_t bigBlindStake,
                             std::int64_t anteStake) {
    // Start from a clean rule book so a second derivation keeps nothing of the first.
    *this = CGameParameters();

    // Zero passes. Together the two checks also rule out a negative big blind. They run before
    // gameType is stored, so bad stakes leave it at 0, while an unknown letter stays readable
    // after its failure.
    if (smallBlindStake < 0)
        throw kel::base::ELogicError("Not positive small blind");
    if (smallBlindStake > bigBlindStake)
        throw kel::base::ELogicError("Small blind is greater than big blind");

    gameType = gameType_;
    potType = potType_;
    const bool blinds = isBlindsGameType(gameType);
    const bool stud = isStudGameType(gameType);
    const bool chinese = isChineseGameType(gameType);
    const bool rummy = isRummyGameType(gameType);
    if (!blinds && !stud && !chinese && !rummy && gameType != '#')
        throw kel::base::ELogicError(unknownGameTypeText(gameType));
    constantTwo = 2;

    // Stakes.
    if (potType == 'F') {
        // Here the big stake is the big bet, and small bet and blinds are halves: 100 and 200 give
        // bets 100 and 200, blinds 50 and 100.
        smallBet = atLeastOne(bigBlindStake / 2);
        bigBet = bigBlindStake;
        smallBlind = atLeastOne(smallBlindStake / 2);
        bigBlind = atLeastOne(bigBlindStake / 2);
    } else if (potType == 'O' || potType == 'T' || potType == 'W') {
        // The big stake goes unused here, and the blinds stay 0 from the reset.
        smallBet = bigBet = smallBlindStake;
    } else {
        smallBlind = smallBlindStake;
        bigBlind = bigBlindStake;
        smallBet = bigBet = bigBlindStake;
    }

    // Antes and bring-in.
    if (blinds) {
        ante = anteStake > 0 ? anteStake : 0;
        bringIn = 0;
    }
    if (stud) {
        smallBlind = bigBlind = 0;
        // Needs smallBet from the stakes block above. With a small bet of 100 and no ante given,
        // the ante is 20 and the bring-in 50.
        ante = anteStake > 0 ? anteStake : atLeastOne(smallBet / 5);
        bringIn = atLeastOne(smallBet / 2);
    }
    // '1' is a blinds game as well, so this must follow the blinds block, which would set a
    // missing ante to 0. A small bet of 100 gives 25.
    if (gameType == '1')
        ante = anteStake > 0 ? anteStake : atLeastOne(smallBet / 4);
    if (chinese)
        smallBlind = bigBlind = ante = bringIn = 0;
    if (rummy) {
        bigBlind = smallBet = bigBet = smallBlindStake;
        ante = bringIn = 0;
    }

    // Card layout.
    discardCards = frontRowCards = middleRowCards = backRowCards = 0;
    faceUpCards.clear();
    for (const auto& layout : kLayouts) {
        if (!letterInSet(gameType, layout.letters))
            continue;
        ownCards = layout.ownCards;
        dealtCards = layout.dealtCards;
        discardCards = layout.discardCards;
        boardCards = layout.boardCards;
        flopCards = layout.flopCards;
        preflopBoardCards = layout.preflopBoardCards;
        boardCardsUsed = layout.boardCardsUsed;
        ownCardsUsed = layout.ownCardsUsed;
        for (const char* f = layout.faceUp; *f; ++f)
            faceUpCards.push_back(*f == 'u');
        break;
    }
    // The three rows add up to 13, the ownCards count of all Chinese layouts.
    if (chinese) {
        frontRowCards = 3;
        middleRowCards = 5;
        backRowCards = 5;
    }

    // Round names.
    if (blinds) {
        // Draw names are interleaved so that draws fall on indexes 2, 4 and 6, the rounds
        // isDrawRound tests. The show-down index is the list size just before its name is added: 8
        // with draws, 5 without.
        const bool draw = isDrawGameType(gameType);
        dealerButton = 1;
        roundNames.clear();
        roundNames.emplace_back("round-name.blinds");
        roundNames.emplace_back("round-name.bring-in");
        if (draw)
            roundNames.emplace_back("round-name.draw1");
        roundNames.emplace_back("round-name.flop");
        if (draw)
            roundNames.emplace_back("round-name.draw2");
        roundNames.emplace_back("round-name.turn");
        if (draw)
            roundNames.emplace_back("round-name.draw3");
        roundNames.emplace_back("round-name.river");
        showdownRound = static_cast<std::int32_t>(roundNames.size());
        roundNames.emplace_back("round-name.show-down");
        roundNames.emplace_back("round-name.finished");
    }
    if (stud) {
        dealerButton = 0;
        setRoundNames(roundNames, "round-name.ante", "round-name.bring-in",
                      "round-name.fourth-street", "round-name.fifth-street",
                      "round-name.sixth-street", "round-name.seventh-street",
                      "round-name.show-down", "round-name.finished");
        showdownRound = 6;
    }
    if (chinese) {
        dealerButton = 1;
        // 'N' keeps the single turn. Turns fill indexes 0 to turns - 1, which makes turns itself
        // the index of the show-down.
        int turns = 1;
        if (gameType == 'U')
            turns = 3;
        else if (isPineappleChinese())
            turns = 5;
        else if (gameType == 'F')
            turns = 9;
        roundNames.clear();
        for (int i = 0; i < turns; ++i)
            roundNames.emplace_back("round-name.turn");
        showdownRound = turns;
        roundNames.emplace_back("round-name.show-down");
        roundNames.emplace_back("round-name.finished");
    }
    // K, Q, 1 and 4 have already been through the blinds block, so their own lists must come after
    // it to replace its names and showdownRound.
    if (gameType == 'K' || gameType == 'Q') {
        setRoundNames(roundNames, "round-name.bring-in", "round-name.draw1", "round-name.river",
                      "round-name.show-down", "round-name.finished");
        showdownRound = 4;
    }
    if (gameType == '1') {
        setRoundNames(roundNames, "round-name.blinds", "round-name.bring-in", "round-name.draw1",
                      "round-name.show-down", "round-name.finished");
        showdownRound = 4;
    }
    if (rummy) {
        dealerButton = 1;
        roundNames.clear();
    }
    if (gameType == '4') {
        setRoundNames(roundNames, "round-name.blinds", "round-name.bring-in", "round-name.flop",
                      "round-name.draw1", "round-name.turn", "round-name.river",
                      "round-name.show-down", "round-name.finished");
        showdownRound = 6;
    }
    // Bets derived from the stakes are kept; blinds, cards and rounds are emptied.
    if (gameType == '#') {
        smallBlind = bigBlind = ante = bringIn = 0;
        ownCards = dealtCards = discardCards = boardCards = flopCards = preflopBoardCards = 0;
        boardCardsUsed = frontRowCards = middleRowCards = backRowCards = ownCardsUsed = 0;
        faceUpCards.clear();
        roundNames.clear();
        showdownRound = 0;
    }
    // Must stay last: an exception anywhere above leaves the flag false from the reset.
    valid = true;
}

bool CGameParameters::isPineappleChinese() const {
    return letterInSet(gameType, "ILM");
}
bool CGameParameters::isShortDeckDraw() const {
    return gameType == 'K' || gameType == 'Q';
}
bool CGameParameters::isSixPlus() const {
    return gameType == '6';
}
std::int32_t CGameParameters::deckKind() const {
    if (gameType == '6' || gameType == 'K')
        return 1;
    return gameType == 'Q' ? 2 : 0;
}
std::int32_t CGameParameters::ruleLetter(int side) const {
    return gameRuleLetter(gameType, side);
}
bool CGameParameters::isDeuceSeven(int side) const {
    return gameIsDeuceSeven(gameType, side);
}
bool CGameParameters::isAceLow(int side) const {
    return gameIsAceLow(gameType, side);
}

// Negative when a ranks below b, positive when above. For B, C and R the ace's rank is replaced by
// -1, which puts it below ranks counted from zero. Suits decide only between equal ranks.
std::int32_t CGameParameters::compareCards(CardCode a, CardCode b) const {
    if (a == b)
        return 0;
    int rankA = cardRank(a);
    int rankB = cardRank(b);
    if (letterInSet(gameType, "BCR")) {
        if (rankA == kRankAce)
            rankA = -1;
        if (rankB == kRankAce)
            rankB = -1;
    }
    if (rankA != rankB)
        return rankA - rankB;
    // Indexed by suit number, so suits must be 0 to 3. For 'K' it swaps the order of suits 2 and
    // 3.
    static const int kTurkishSuitWeight[4] = {0, 1, 3, 2};
    if (gameType == 'K')
        return kTurkishSuitWeight[cardSuit(a)] - kTurkishSuitWeight[cardSuit(b)];
    return cardSuit(a) - cardSuit(b);
}

// Index 2 is where initBy puts the flop name for blinds games with a board, including '4'. -1
// means there is no such round.
std::int32_t CGameParameters::flopRound() const {
    return isBlindsGameType(gameType) && boardCards > 2 ? 2 : -1;
}

std::int32_t CGameParameters::drawCount() const {
    if (letterInSet(gameType, "14KQ"))
        return 1;
    if (letterInSet(gameType, "BCDE"))
        return 3;
    return 0;
}

bool CGameParameters::isDrawRound(std::int32_t round) const {
    if (letterInSet(gameType, "1BCDEKQ"))
        return round == 2 || round == 4 || round == 6;
    if (gameType == '4')
        return round == 3;
    return false;
}

// The current round's draw still counts as left. With three draws, rounds up to 2 give 3, rounds 3
// and 4 give 2, 5 and 6 give 1, and later ones 0. With one draw the subtraction can go negative,
// hence the clamp.
std::int32_t CGameParameters::drawsLeft(std::int32_t round) const {
    const std::int32_t count = drawCount();
    if (count == 0)
        return 0;
    if (gameType == '4')
        return round < 4 ? 1 : 0;
    std::int32_t left = 0;
    if (round <= 2)
        left = count;
    else if (round <= 4)
        left = count - 1;
    else if (round <= 6)
        left = count - 2;
    return left < 0 ? 0 : left;
}

bool CGameParameters::hasDrawAhead(std::int32_t round, bool enabled) const {
    return enabled && drawsLeft(round) > 0;
}

// 'J' is no draw game but gives up one card. Draw games not named here may change the whole hand,
// so the answer depends on ownCards from initBy.
std::int32_t CGameParameters::maxCardsToChange() const {
    if (gameType == 'J')
        return 1;
    if (gameType == 'K')
        return 4;
    if (gameType == 'E')
        return 5;
    return isDrawGameType(gameType) ? ownCards : 0;
}

// Letters without a fixed limit get as many seats as the deck can serve after the board: 'H' gives
// (52 - 5) / 2 = 23 and 'Y' gives 47 / 5 = 9. The dealtCards test prevents a division by zero. '#'
// ends at 0.
std::uint32_t CGameParameters::maxSeats() const {
    if (letterInSet(gameType, "1BCDEKQ"))
        return 6;
    if (letterInSet(gameType, "234GRSTX"))
        return 8;
    if (letterInSet(gameType, "FNU"))
        return 4;
    if (letterInSet(gameType, "ILM"))
        return 3;
    if (isBlindsGameType(gameType)) {
        if (dealtCards <= 0)
            return 0;
        return static_cast<std::uint32_t>(52 - boardCards) / static_cast<std::uint32_t>(dealtCards);
    }
    return isRummyGameType(gameType) ? 6 : 0;
}

}  // namespace Zevaz
