/*
 * Builds a one-button panel for a single hand and turns a click on that button into a call of the
 * callback with the hand's game id.
 */
#include "handhistory/window/HandHistoryRowPanel.h"

#include <string>

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CHandHistoryCashTablesListItemBuiltInPanel::CHandHistoryCashTablesListItemBuiltInPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::CZevazDialogsHolder* owner,
    const CStringUtf8& layoutPath, std::uint32_t gameId, ReplayCallback onReplay)
    : CWidgetZevazPanel(dataModel, pump, owner, false),
      m_layoutPath(layoutPath),
      m_gameId(gameId),
      m_onReplay(std::move(onReplay)),
      m_replay(scl::IButton::create(kind(), this)) {}

CHandHistoryCashTablesListItemBuiltInPanel::~CHandHistoryCashTablesListItemBuiltInPanel() = default;

CStringUtf8 CHandHistoryCashTablesListItemBuiltInPanel::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8("/hand_history_cash_tables_list_builtin_panel")
                                  : m_layoutPath;
}

CStringUtf8 CHandHistoryCashTablesListItemBuiltInPanel::getDialogType() const {
    // The game id keeps panels that share a layout apart: "/row" with game 42 becomes "/row_42".
    return getLayoutPath() + "_" + CStringUtf8(std::to_string(m_gameId).c_str());
}

void CHandHistoryCashTablesListItemBuiltInPanel::createControls() {
    CWidgetZevazPanel::createControls();
    getResLoader().createButton(this, kReplayId, nodePath("/btn-replay"), 11,
                                getString("dlg.hands-history.button.replay"), m_replay.get());
}

void CHandHistoryCashTablesListItemBuiltInPanel::onButtonClicked(scl::IButton* button) {
    if (button->window().controlId() != kReplayId)
        return;
    // The callback goes through postTask instead of being called inside the button's own event.
    // The lambda captures this and reads the members when it runs, so the panel must still exist
    // then.
    postTask(
        [this] {
            // Calling an empty std::function would throw, so a panel without a callback ignores
            // the click.
            if (m_onReplay)
                m_onReplay(m_gameId);
        },
        true);
}

}  // namespace Zevaz::forms
