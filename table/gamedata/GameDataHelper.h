#pragma once

#include <array>
#include <vector>

#include "game/handeval/Combination.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

// The game data helper of poker tables and of the hand replay: Chinese layouts, the
// evaluated hands of the client and of every seat, mixed games whose rules follow the game
// being dealt, draw counts and the poker captions. Its states are poker states.
class CGameDataHelper : public CGameDataHelperBase {
public:
    using CHandValue = CCombination;
    using CHandValues = std::vector<CHandValue>;

    CGameDataHelper(const CTableInfo& table, int entryIdx, CTableModelParts parts, bool replay);
    ~CGameDataHelper() override;

    bool hasCardsInPlay() const override;
    bool isClientInHand(const CClientGameStateBase& state, bool strict) const override;
    void getCombinationTexts(kel::base::CStringUtf8& high,
                             kel::base::CStringUtf8& low) const override;
    kel::base::CStringUtf8 getStakesText(const ILocalizedTexts& skinTexts) const override;
    kel::base::CStringUtf8 getCaptionText(const ILocalizedTexts& skinTexts,
                                          const kel::base::CStringUtf8& caption) const override;
    kel::base::CStringUtf8 getLayoutPath(const CResLoader& res, int orientation,
                                         bool* verticalAvailable) const override;
    kel::base::CStringUtf8 getHandNumberText(const ILocalizedTexts& skinTexts) const override;
    void setDrawingState(const CGameStatePtr& state) override;

    // Typed views; a state of another class raises std::bad_cast.
    const CClientGameState& drawingZevazState() const;
    const CClientGameState& stepEventZevazState() const;
    const CClientGameState& stepAfterZevazState() const;
    // The newest stored poker state; "GameState casting failed" when it is of another class.
    bool copyLatestState(CClientGameState& state) const;
    bool copyLatestState(CClientGameState& state, std::uint32_t gameId) const;

    std::int64_t potAfterCall() const;
    bool hasChineseLayout(int orientation, const CResLoader& res,
                          const kel::base::CStringUtf8& root) const;
    bool hasHiddenClientCards(std::uint32_t seat) const;
    // Whether the card is in the seat's best hand (seat 255: in any best hand) of the high or
    // the low side, on the first or the second board.
    bool isCardInBestHand(int card, std::uint32_t seat, bool low, bool secondBoard) const;
    bool isChineseSpecialHand() const;
    int drawsLeft() const;
    void updateHandValues();
    bool isClientWaitingWithoutCards(std::uint32_t seat) const;
    // Mixed games: the rules follow the game of the step's state; true when they changed.
    bool refreshGameParameters();

    bool chineseLayout = false;
    CHandValue clientHighHand;
    CHandValue clientLowHand;
    std::array<CHandValues, 2> bestHighHands;
    std::array<CHandValues, 2> bestLowHands;
    std::array<CHandValues, 2> seatHighHands;
    std::array<CHandValues, 2> seatLowHands;

private:
    bool isChinese() const;
    bool hasLowHalf() const;
    void evaluateBoard(std::size_t board);
};

}  // namespace Zevaz::gui
