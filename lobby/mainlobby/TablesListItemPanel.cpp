/*
 * Drives the button cell of one table's row. Notifications lead to updateButtons(), which reads
 * the player's state from the tables store and the pending requests, lets rowPanelButtons()
 * decide, and applies the result to the four buttons. A click travels the other way:
 * onButtonClicked() picks an action and posts it, and the action looks the table up again before
 * it uses the opener or the owner's callbacks. Only the table's id is kept here, so no copy of the
 * record can go stale between events.
 */
#include "lobby/mainlobby/TablesListItemPanel.h"

#include <QPointer>

#include <string>

#include "app/manager/AppDialogs.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/texts/NotImplementedText.h"
#include "lobby/mainlobby/RowPanelButtons.h"
#include "table/window/TableDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Message type looked up among the pending requests; while one waits, both the join and the leave
// button are disabled.
constexpr std::int32_t kJoinWaitListRequest = 12;
constexpr std::uint32_t kHiddenButtonStyle = 0x4B;
constexpr std::uint8_t kAnySeat = 255;

}  // namespace

CTablesListItemBuiltInPanel::CTablesListItemBuiltInPanel(const Parts& parts,
                                                         gui::CZevazDialogsHolder* owner,
                                                         const CStringUtf8& layoutPath,
                                                         std::uint32_t tableId, Actions actions)
    : CWidgetZevazPanel(parts.model, parts.pump, owner, false),
      m_tables(parts.tables),
      m_opener(parts.opener),
      m_dialogs(parts.dialogs),
      m_layoutPath(layoutPath),
      m_tableId(tableId),
      m_actions(std::move(actions)),
      m_play(scl::IButton::create(kind(), this)),
      m_join(scl::IButton::create(kind(), this)),
      m_leave(scl::IButton::create(kind(), this)),
      m_watch(scl::IButton::create(kind(), this)) {}

CTablesListItemBuiltInPanel::~CTablesListItemBuiltInPanel() = default;

CStringUtf8 CTablesListItemBuiltInPanel::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8("/tables_list_builtin_panel") : m_layoutPath;
}

CStringUtf8 CTablesListItemBuiltInPanel::getDialogType() const {
    // With the default path and table 57 this gives "/tables_list_builtin_panel_57".
    return getLayoutPath() + "_" + CStringUtf8(std::to_string(m_tableId).c_str());
}

scl::IButton& CTablesListItemBuiltInPanel::button(int id) {
    switch (id) {
        case kPlayId:
            return *m_play;
        case kJoinWaitListId:
            return *m_join;
        case kLeaveWaitListId:
            return *m_leave;
        default:
            // Any id other than the three above yields the watch button, so an unknown id does not
            // fail here.
            return *m_watch;
    }
}

void CTablesListItemBuiltInPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // Comes after the base call, because updateButtons() passes over buttons that have no window
    // yet.
    updateButtons();
}

void CTablesListItemBuiltInPanel::createControls() {
    CWidgetZevazPanel::createControls();
    struct Def {
        int id;
        const char* element;
        const char* key;
    };
    static constexpr Def kButtons[] = {
        {kPlayId, "/btn-play", "dlg.tables-list-built-in-panel.btn-play"},
        {kJoinWaitListId, "/btn-join-wait-list",
         "dlg.tables-list-built-in-panel.btn-join-wait-list"},
        {kLeaveWaitListId, "/btn-leave-wait-list",
         "dlg.tables-list-built-in-panel.btn-leave-wait-list"},
        {kWatchId, "/btn-watch", "dlg.tables-list-built-in-panel.btn-watch"},
    };
    // All four are created whatever the table's state, so a later change only has to show, hide or
    // enable them.
    for (const Def& def : kButtons)
        getResLoader().createButton(this, def.id, nodePath(def.element), kHiddenButtonStyle,
                                    getString(def.key), &button(def.id));
}

CTableInfo CTablesListItemBuiltInPanel::table() const {
    return m_tables.getTableInfo(m_tableId);
}

void CTablesListItemBuiltInPanel::updateButtons() {
    const cdm::IDataModelBasics& model = *modelBasics();
    const CTableInfo record = table();
    const std::uint32_t player = model.currentPlayerId();
    const bool seated = m_tables.isSeated(m_tableId, player);
    // Being seated overrides a wait-list entry: at a table with a list, a seated player gets play
    // and neither join nor leave.
    const bool waiting = !seated && m_tables.isInWaitList(m_tableId, player);
    const CRowPanelButtons shown = rowPanelButtons(
        record, seated, waiting, model.pendingRequests().isRequestPending(kJoinWaitListRequest, 0));
    const auto put = [](scl::IButton& b, bool visible, bool enabled) {
        if (!b.window().isCreated())
            return;
        b.window().show(visible);
        b.window().setEnabled(enabled);
    };
    put(*m_watch, shown.watch, shown.watch);
    put(*m_join, shown.join, shown.joinEnabled);
    put(*m_leave, shown.leave, shown.leaveEnabled);
    put(*m_play, shown.play, shown.play);
}

void CTablesListItemBuiltInPanel::onNotification(const cdm::CNotification* notification) {
    // Taken before the update, so that the base handler runs only if this panel still exists
    // afterwards.
    const QPointer<QObject> alive(qtObject());
    if (notification &&
        (notification->kind() == cdm::ntTablesListUpdated ||
         (notification->kind() == cdm::ntTableUpdated && notification->objectId() == m_tableId)))
        updateButtons();
    if (!alive.isNull())
        CWidgetZevazPanel::onNotification(notification);
}

void CTablesListItemBuiltInPanel::onButtonClicked(scl::IButton* clicked) {
    void (CTablesListItemBuiltInPanel::*action)() = nullptr;
    switch (clicked->window().controlId()) {
        case kPlayId:
            action = &CTablesListItemBuiltInPanel::onPlay;
            break;
        // Both buttons share one action, since toggleWaitList receives just the table and no
        // direction.
        case kJoinWaitListId:
        case kLeaveWaitListId:
            action = &CTablesListItemBuiltInPanel::onWaitList;
            break;
        case kWatchId:
            action = &CTablesListItemBuiltInPanel::onWatch;
            break;
        default:
            // Without a loop of its own: a list refresh may delete the row while it is up.
            infoBoxAsync(gui::notImplementedText(*this), clicked->window().text(), {});
            return;
    }
    // The row's state may change before the task runs, so the task carries only the action and not
    // a table record from the time of the click.
    postTask([this, action] { (this->*action)(); }, true);
}

bool CTablesListItemBuiltInPanel::ensureLoggedIn(void (CTablesListItemBuiltInPanel::*action)()) {
    // An owner that supplies no login callback lets the action go ahead at once.
    if (!m_actions.loginFirst)
        return true;
    // The lobby keeps the action: a row's panel is no window to centre the login over, and the
    // lobby's rule also runs it when the room took the login while the login window was up.
    const QPointer<QObject> alive(qtObject());
    // loginFirst returns false when the player is logged in, so the negation means "go on now".
    // Otherwise the action is run later from its start and passes through this check again; if the
    // row has been deleted by then, it is dropped.
    return !m_actions.loginFirst([this, alive, action] {
        if (alive)
            (this->*action)();
    });
}

void CTablesListItemBuiltInPanel::onWatch() {
    const CTableInfo record = table();
    if (m_actions.selectRow)
        m_actions.selectRow(m_tableId);
    // The store's answer counts only if it carries this panel's id. Otherwise the row is still
    // selected, but no window opens.
    if (record.tableId == m_tableId)
        m_opener.openTable(record, 0, this, true);
}

void CTablesListItemBuiltInPanel::onPlay() {
    if (!ensureLoggedIn(&CTablesListItemBuiltInPanel::onPlay))
        return;
    const CTableInfo record = table();
    // Selects the row and opens the table; this has to precede the search for the window below,
    // which would have nothing to find for a table not yet open.
    onWatch();
    // A fast-fold table is opened like the others, but no seat is requested at it.
    if (record.tableId != m_tableId || cc::isFastFoldTable(record))
        return;
    // A rummy window is no poker table: it takes no seat from here.
    if (auto* window = dynamic_cast<CTableDialog*>(
            m_dialogs.findZevazDialog(cc::makeTableDialogKey(false, m_tableId, false, 0), true)))
        window->seating().takeSeat(kAnySeat, false);
}

void CTablesListItemBuiltInPanel::onWaitList() {
    if (!ensureLoggedIn(&CTablesListItemBuiltInPanel::onWaitList))
        return;
    const CTableInfo record = table();
    if (m_actions.selectRow)
        m_actions.selectRow(m_tableId);
    // The row is selected in either case; the list is toggled only for a record that still matches
    // and when the owner gave a callback.
    if (record.tableId == m_tableId && m_actions.toggleWaitList)
        m_actions.toggleWaitList(record);
}

}  // namespace Zevaz::forms
