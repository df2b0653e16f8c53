#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {

// Game type tests on a game type letter.
bool isBlindsGameType(std::int32_t gameType);
bool isChineseGameType(std::int32_t gameType);
bool isDrawGameType(std::int32_t gameType);
bool isRummyGameType(std::int32_t gameType);
// Whether a table's game is named with its pot type: not a mixed table's, nor open-face
// Chinese poker's, nor rummy's, whose pot type letter means nothing to the player.
bool namesPotType(std::int32_t gameType);
bool isStudGameType(std::int32_t gameType);
bool isKnownGameType(std::int32_t gameType);
bool isHoldemLetter(std::int32_t gameType);

// Sides of a split game.
constexpr int kHighSide = 0;
constexpr int kLowSide = 1;

// The rule book of one poker variant: bets and blinds from the stakes, the card layout,
// round names and the draw and seat queries. An object whose derivation failed (bad
// stakes, unknown letter) is not valid; callers test isValid() before relying on it.
class CGameParameters {
public:
    // Every field zero or empty; not valid.
    CGameParameters() = default;
    // Derives the rules; a failure is logged and leaves the object invalid.
    CGameParameters(std::int32_t gameType, std::int32_t potType, std::int64_t smallBlindStake,
                    std::int64_t bigBlindStake, std::int64_t anteStake);
    // Stakes 100 and 200, no ante.
    CGameParameters(std::int32_t gameType, std::int32_t potType);

    // Fixed limit with stakes 100 and 200: the usual way to ask for a game type's rules.
    static CGameParameters makeDefault(std::int32_t gameType);

    // Throws kel::base::ELogicError; on failure the object is left invalid with the fields
    // set so far.
    void initBy(std::int32_t gameType, std::int32_t potType, std::int64_t smallBlindStake,
                std::int64_t bigBlindStake, std::int64_t anteStake);
    // Converts or quarters the stakes, then derives the rules again (throws as initBy).
    void reinitWithStakes(std::int32_t gameType, std::int32_t potType, std::int64_t smallBlindStake,
                          std::int64_t bigBlindStake, std::int64_t anteStake, bool quarterStakes,
                          bool convertStakes);

    bool isValid() const { return valid; }

    bool isPineappleChinese() const;
    bool isShortDeckDraw() const;
    bool isSixPlus() const;
    std::int32_t deckKind() const;
    std::int32_t ruleLetter(int side) const;
    bool isDeuceSeven(int side) const;
    bool isAceLow(int side) const;
    std::int32_t compareCards(CardCode a, CardCode b) const;
    std::int32_t flopRound() const;
    std::int32_t drawCount() const;
    bool isDrawRound(std::int32_t round) const;
    std::int32_t drawsLeft(std::int32_t round) const;
    bool hasDrawAhead(std::int32_t round, bool enabled) const;
    std::int32_t maxCardsToChange() const;
    std::uint32_t maxSeats() const;

    std::int32_t gameType = 0;
    std::int32_t potType = 0;
    std::int32_t constantTwo = 0;
    std::int64_t smallBet = 0;
    std::int64_t bigBet = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::int64_t ante = 0;
    std::int64_t bringIn = 0;
    std::int32_t boardCards = 0;
    std::int32_t flopCards = 0;
    std::int32_t preflopBoardCards = 0;
    std::int32_t boardCardsUsed = 0;
    std::int32_t ownCards = 0;
    std::int32_t dealtCards = 0;
    std::int32_t discardCards = 0;
    std::int32_t frontRowCards = 0;
    std::int32_t middleRowCards = 0;
    std::int32_t backRowCards = 0;
    std::int32_t ownCardsUsed = 0;
    std::vector<bool> faceUpCards;
    std::int32_t dealerButton = 0;
    std::vector<kel::base::CStringUtf8> roundNames;
    std::int32_t showdownRound = 0;

private:
    bool valid = false;
};

// Rule letter of one side without building the whole rule book (hot paths).
std::int32_t gameRuleLetter(std::int32_t gameType, int side);
bool gameIsAceLow(std::int32_t gameType, int side);
bool gameIsDeuceSeven(std::int32_t gameType, int side);

}  // namespace Zevaz
