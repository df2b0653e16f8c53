// The player's own cards at the poker games that pick some of them: the cards to change at a
// draw, the one to throw away at pineapple, the cards to show at the showdown.

#include "base/logging/Logger.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

int CPokerPlayDialog::selectableCardsNow() const {
    if (!m_helper || !m_graphics)
        return 0;
    const CClientGameStateBase& state = *m_helper->drawingState;
    if (state.clientIdx >= state.seats.size() || !anyPlayerDealt(state) || isPlayExPending())
        return 0;
    const CGameParameters& rules = m_helper->gameParameters;
    const std::int32_t letter = rules.gameType;
    const auto round = static_cast<std::int32_t>(state.roundN);
    const auto held = static_cast<std::int32_t>(state.seats[state.clientIdx].cards.cardCount());
    const std::set<std::int32_t>& offered = state.availableActions;
    // A draw game picks the cards to change while draws are left; pineapple the cards it holds
    // beyond the game's own.
    if (isDrawGameType(letter) && rules.drawsLeft(round) > 0)
        return rules.maxCardsToChange();
    if (letter == 'J' && held > rules.ownCards)
        return held - rules.ownCards;
    if (offered.count(pa::kShowCards) != 0 && hasString("dlg.table.btn-show-n-cards"))
        return held;
    return 0;
}

void CPokerPlayDialog::onTableMousePress(const scl::CPoint& point) {
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (!data || !m_helper || isChineseGameType(currentGameType()) ||
        !m_helper->isClientInCurrentHand(true))
        return;
    const int most = selectableCardsNow();
    if (most <= 0 || !data->toggleCardAt(point, most))
        return;
    // The selected cards stand out of the hand.
    if (!isSceneAnimating())
        redrawSeatCards();
    stampActivity();
    setActionControls(true);
}

}  // namespace Zevaz::forms
