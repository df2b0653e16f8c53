// The poker window's versions of the round rules (when the player's card selection is cleared,
// what a low stack brings between hands), and what else it brings to the common window.

#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableTabArea.h"

namespace Zevaz::forms {

// In Chinese games the selection is dropped only when no pocket cards are held in the graphics, or
// there are no such graphics. In other games it is kept while draws are left, and throughout game
// type 'J'.
bool CPokerPlayDialog::KindParts::clearsCardSelection() const {
    const CPokerPlayDialog& w = m_window;
    if (isChineseGameType(w.currentGameType())) {
        const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(w.m_graphics.get());
        return !graphics || graphics->pocketCards.empty();
    }
    const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(w.m_helper.get());
    return !(helper && helper->drawsLeft() != 0) && w.currentGameType() != 'J';
}

bool CPokerPlayDialog::lacksChips(const cdm::CTablesStore& tables, const CClientSeat& seat) const {
    // Chips already bet still belong to the player: stack 0 with bet 50 is not a lack of chips,
    // stack 0 with bet 0 is.
    if (seat.stack + seat.bet <= 0)
        return true;
    // Chinese games ask for more: a seat flagged ready to play must also hold at least the first
    // value of the table's buy-in range.
    return isChineseGameType(currentGameType()) && (seat.flags & seat_flags::kReadyToPlay) != 0 &&
           seat.stack < tables.getBuyInRange(m_table.tableId).first;
}

bool CPokerPlayDialog::KindParts::seatLacksChips() const {
    const cdm::CTablesStore* tables = m_window.binding().modelParts().tablesStore;
    // Judges a copy of the latest state, not the drawn one. No store, no state or no seat of the
    // client's own all answer false.
    CClientGameStateBase latest;
    const gui::CGameDataHelperBase* helper = m_window.m_helper.get();
    if (!tables || !helper || !helper->copyLatestState(latest) ||
        latest.clientIdx >= latest.seats.size())
        return false;
    return m_window.lacksChips(*tables, latest.seats[latest.clientIdx]);
}

void CPokerPlayDialog::KindParts::check() {
    const cdm::CTablesStore* tables = m_window.binding().modelParts().tablesStore;
    if (!tables)
        return;
    CPokerPlayDialog& w = m_window;
    // The flow receives the same lacksChips() test that seatLacksChips() uses, so both agree on
    // what a low stack is.
    w.moneyFlows().checkLowStack(
        [&w, tables](const CClientSeat& seat) { return w.lacksChips(*tables, seat); },
        isChineseGameType(w.currentGameType()));
}

void CPokerPlayDialog::KindParts::update() {
    // The option boxes are refreshed only once the window and its game data exist.
    if (m_window.m_helper && m_window.windowExists())
        m_window.m_pokerParts->optionBoxRules->update();
}

void CPokerPlayDialog::KindParts::showOnTab(int tabId) {
    // Skins may leave controls out, so ones that were never created are skipped.
    const auto show = [](scl::IWindow& control, bool shown) {
        if (control.isCreated())
            control.show(shown);
    };
    CPokerParts& parts = *m_window.m_pokerParts;
    const bool chat = tabId == kChatTabId;
    parts.formChat->showOnTab(chat);
    if (scl::IButton& expand = parts.tableChat->expandChatButton(); expand.window().isCreated()) {
        scl::IWindow& indicator = parts.tableChat->expandChatIndicator().window();
        // A non-empty tag marks unread chat. The indicator then stands in for the plain button, so
        // at most one of the two is visible.
        const bool withIndicator = indicator.isCreated() && !indicator.controlTag().isEmpty();
        // The button belongs to the chat tab of a tabbed window, but stays on other tabs too while
        // the chat panel is open.
        const bool shown =
            (chat && m_window.tabArea().hasTabs()) || parts.tableChat->isChatPanelShown();
        show(indicator, shown && withIndicator);
        show(expand.window(), shown && !withIndicator);
        parts.formChat->showTabButtons(shown);
    }
    parts.formChat->updateUnreadCounts();
}

}  // namespace Zevaz::forms
