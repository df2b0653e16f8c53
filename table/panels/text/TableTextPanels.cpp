/*
 * Runs two table panels that each show a rich edit filled by a text builder. Both use the owner
 * dialog's resource loader and strings, create their controls from the skin in createControls, and
 * have the builder write the first text in loadLayout, once the base class has done its part.
 * After that the statistics are rebuilt on game notifications and the information text on refresh,
 * with a one-second timer for texts that change with the clock. The reset button restarts the
 * count in this panel and passes the click on to the table's own window.
 */
#include "table/panels/text/TableTextPanels.h"

#include <QPointer>

#include "app/manager/TableWindow.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "game/history/GameHistory.h"
#include "services/notifications/NotificationPump.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/PanelStyles.h"
#include "table/panels/chat/TablePanelPaths.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kStatBase = "/tablestatpanel";
constexpr const char* kInfoBase = "/tableinformationpanel";
// Table flag: the window is registered with its entry.
constexpr std::uint32_t kEntryKeyFlag = 0x100;

}  // namespace

CTableStatPanel::CTableStatPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::IZevazDialog* owner, gui::CGameDataHelperBase* gameData,
                                 const CStringUtf8& layoutPath,
                                 gui::CZevazDialogsHolder* tableWindows)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_gameData(gameData),
      m_tableWindows(tableWindows),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_layoutPath(kStatBase),
      m_text(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_resetButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_builder(gameData, this, m_text.get()) {
    // Comes before the layout path is set, because the path is resolved for the panel's
    // orientation.
    gui::copyOrientation(*this, owner);
    setLayoutPath(layoutPath);
}

void CTableStatPanel::setLayoutPath(const CStringUtf8& path) {
    m_layoutPath.set(path, m_gameData, orientation(), *m_ownerResLoader);
}

CStringUtf8 CTableStatPanel::getLayoutPath() const {
    return m_layoutPath.path(m_gameData, orientation(), *m_ownerResLoader);
}

void CTableStatPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    // The order of the style names matches the colour indexes the statistics text writes with: 0
    // caption, 1 flop, 2 pot.
    loader.createRichEdit(this, kTextId, nodePath("/statwindow"), 0, m_text.get(),
                          {"caption", "flop", "pot"});
    m_text->setReadOnly(true);
    // A skin may leave the button out. The object then exists without being created, so the
    // pointer comparison in onButtonClicked still holds.
    if (controlExists("/btnresetstat", *m_resetButton))
        loader.createButton(this, kResetId, nodePath("/btnresetstat"), kTablePanelButtonStyle,
                            getString("dlg.table.btn-reset"), m_resetButton.get());
}

void CTableStatPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // Where the skin lacks this string no timer is started, and the text follows layout loads,
    // notifications and refreshStatistics() calls.
    if (hasString("dlg.tournament.stat.next-level.starts"))
        setTimer(kTimerId, 1000, true);
    m_builder.build();
    if (m_text->isCreated())
        m_text->scrollToTop();
}

void CTableStatPanel::onTimer(scl::CTimer* timer) {
    if (timer->id() == kTimerId)
        m_builder.build();
    CWidgetZevazPanel::onTimer(timer);
}

// The panel's own count restarts first and does not depend on the table window being found.
void CTableStatPanel::onButtonClicked(scl::IButton* button) {
    if (button != m_resetButton.get())
        return;
    m_builder.restartFromCurrentGame();
    if (!m_tableWindows || !m_gameData)
        return;
    // The key has to be formed as it was at registration, with the entry index taken into account
    // just for tables that carry the flag; otherwise the lookup misses the window.
    const bool withEntry = (m_gameData->tableInfo.tableFlags & kEntryKeyFlag) != 0;
    const CStringUtf8 key =
        cc::makeTableDialogKey(m_gameData->tableInfo.tableId,
                               static_cast<std::uint32_t>(m_gameData->playerEntryIdx), withEntry);
    // A window that is not found, or that takes no button events, gives null here and the click
    // ends.
    if (auto* sink = dynamic_cast<scl::IButtonEvents*>(m_tableWindows->findZevazDialog(key, false)))
        sink->onButtonClicked(button);
}

// A notification rebuilds the text when it is one of the three game events, names this table, and
// comes either without a requester or from this entry's own history cursor. Two entries at one
// table thus do not react to each other's cursor.
void CTableStatPanel::onNotification(const cdm::CNotification* notification) {
    // The pointer turns null if the panel is destroyed during the rebuild, and the base class must
    // not be called on a dead object.
    const QPointer<QObject> guard(qtObject());
    const std::int32_t kind = notification->kind();
    if ((kind == cdm::ntGameNew || kind == cdm::ntGameWaitStarted ||
         kind == cdm::ntGameShowResultsStarted) &&
        m_gameData && notification->objectId() == m_gameData->tableInfo.tableId &&
        (notification->requester() == nullptr ||
         notification->requester() == &m_gameData->historyCursor))  // this entry's game only
        m_builder.build();
    if (guard)
        CWidgetZevazPanel::onNotification(notification);
}

CTableInformationPanel::CTableInformationPanel(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               gui::IZevazDialog* owner,
                                               gui::CGameDataHelperBase* gameData,
                                               const CStringUtf8& layoutPath)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_gameData(gameData),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_layoutPath(kInfoBase),
      m_text(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_builder(gameData, m_ownerResLoader, this, m_text.get()) {
    gui::copyOrientation(*this, owner);
    setLayoutPath(layoutPath);
}

void CTableInformationPanel::setLayoutPath(const CStringUtf8& path) {
    m_layoutPath.set(path, m_gameData, orientation(), *m_ownerResLoader);
}

CStringUtf8 CTableInformationPanel::getLayoutPath() const {
    return m_layoutPath.path(m_gameData, orientation(), *m_ownerResLoader);
}

void CTableInformationPanel::createControls() {
    CWidgetZevazPanel::createControls();
    getResLoader().createRichEdit(this, kTextId, nodePath("/infowindow"), 0, m_text.get());
    m_text->setReadOnly(true);
}

void CTableInformationPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    m_builder.build();
}

// A cash table returns early and keeps the text that loadLayout wrote. At a tournament table the
// text is rebuilt, and the timer is started or stopped to fit the tournament's state.
void CTableInformationPanel::refresh() {
    CWidgetZevazPanel::refresh();
    if (!m_gameData || m_gameData->tableInfo.tour == 0 || !m_gameData->modelParts.tournamentsStore)
        return;
    m_builder.build();
    const std::uint32_t id = m_gameData->tableInfo.tour;
    const cdm::CTournamentsStore& tournaments = *m_gameData->modelParts.tournamentsStore;
    const CTournamentInfoEx t = tournaments.getTournamentInfo(id);
    const CTournamentLevelInfo level = tournaments.getLevelInfo(id);
    // The clock is worth following once level data has arrived, the table's pause type is 'N' and
    // the tournament is in state 'S' or 'R'. Otherwise the text rests until the next refresh.
    const bool running = level.receivedAt != 0 && m_gameData->drawingState &&
                         m_gameData->drawingState->tablePauseType == 'N' &&
                         (t.state == 'S' || t.state == 'R');
    // The timer is touched only when the state changed, so repeated refreshes do not start the
    // running second over.
    const scl::CTimer* timer = findTimer(kTimerId);
    if (running && !timer)
        setTimer(kTimerId, 1000, true);
    else if (!running && timer)
        killTimer(kTimerId);
}

void CTableInformationPanel::onTimer(scl::CTimer* timer) {
    if (timer->id() == kTimerId)
        m_builder.build();
    CWidgetZevazPanel::onTimer(timer);
}

}  // namespace Zevaz::forms
