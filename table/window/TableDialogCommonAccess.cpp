// The common table window's accessors and its one-line forwarders to its collaborators.
#include <memory>
#include <utility>
#include <vector>

#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

const cdm::CServerRef& CTableDialogCommon::gameServerRef() const {
    return m_gameServer;
}

void CTableDialogCommon::sitOut() {
    m_parts->sitOutControls->sitOutIfChecked();
}

void CTableDialogCommon::sitIn() {
    m_parts->sitOutControls->resetSitOutCheckBoxes();
}

int CTableDialogCommon::hoverCursor() const {
    return m_parts->hoverCursor;
}

CTableBoundControls& CTableDialogCommon::boundControls() {
    return m_parts->bound;
}

CTableMoneyFlows& CTableDialogCommon::moneyFlows() {
    return *m_parts->money;
}

CTableRebuyButtons& CTableDialogCommon::rebuyButtons() const {
    return *m_parts->rebuyButtons;
}

CTableTabArea& CTableDialogCommon::tabArea() {
    return *m_parts->tabArea;
}

CTableCommonControls& CTableDialogCommon::commonControls() const {
    return *m_parts->controls;
}

CTableActionArea& CTableDialogCommon::actionArea() {
    return *m_parts->actionArea;
}

CTableWindowActivation& CTableDialogCommon::windowActivation() {
    return *m_parts->activation;
}

void CTableDialogCommon::setTableChat(ITableChat* chat) {
    m_parts->chat = chat;
    m_parts->notifications->setChat(chat);
}

CTableNotifications& CTableDialogCommon::tableNotifications() {
    return *m_parts->notifications;
}

CTablePanelsHost& CTableDialogCommon::panelsHost() const {
    return *m_parts->panels;
}

CTableSidePanels& CTableDialogCommon::sidePanels() {
    return *m_parts->sidePanels;
}

CTableMiniGames& CTableDialogCommon::miniGames() {
    return *m_parts->miniGames;
}

CTableAwayState& CTableDialogCommon::awayState() {
    return *m_parts->away;
}

CTableSitOut& CTableDialogCommon::sitOutControls() {
    return *m_parts->sitOutControls;
}

void CTableDialogCommon::onActionsChanged() {
    m_parts->actionArea->onActionsChanged();
}

bool CTableDialogCommon::updateAwayState() {
    return m_parts->away->updateAwayState();
}

void CTableDialogCommon::reclaimHeldSeat() {
    m_parts->away->reclaimHeldSeat();
}

void CTableDialogCommon::hideActionButtons() {
    m_parts->actionArea->hideButtons();
}

bool CTableDialogCommon::isSitOutChecked() const {
    return m_parts->sitOutControls->isSitOutChecked();
}

CTableTournamentMessages& CTableDialogCommon::tournamentMessages() {
    return *m_parts->tournamentMessages;
}

void CTableDialogCommon::onComboPopup(scl::IComboBox* combo) {
    m_parts->tabArea->onComboPopup(combo);
}

void CTableDialogCommon::requestRebuy() {
    m_parts->rebuyButtons->requestRebuy();
}

CTableControlEvents& CTableDialogCommon::controlEvents() const {
    return *m_parts->controlEvents;
}

void CTableDialogCommon::labelActionControls(bool silent) {
    m_parts->actionArea->labelControls(silent);
}

bool CTableDialogCommon::canRebuy() const {
    return m_parts->rebuyButtons->canRebuy();
}

bool CTableDialogCommon::checkClubPause(const CClientGameStateBase& state, CStringUtf8& text) {
    return m_parts->sitOutControls->checkClubPause(state, text);
}

void CTableDialogCommon::CTableParts::onTournamentLevelChanged(CTableDialogCommon& w) {
    w.updateStakesTexts();
    w.m_parts->levelAnnouncement->onLevelChanged();
}

void CTableDialogCommon::setClock(Clock clock) {
    m_clock = std::move(clock);
    m_parts->controls->forgetRefresh();
}

void CTableDialogCommon::onComboSelChanged(scl::IComboBox* combo, int index) {
    m_parts->tabArea->onComboSelChanged(combo, index);
}

void CTableDialogCommon::onRichEditTextChanged(scl::IRichEdit* edit) {
    m_parts->tabArea->onRichEditTextChanged(edit);
}

bool CTableDialogCommon::isServerMessagePanel(const gui::IZevazPanel* panel) const {
    return panel && panel == m_parts->serverMessagePanel;
}

void CTableDialogCommon::onSeatActions(const CAnimationEvent& event) {
    m_parts->actionArea->onSeatActions(event);
}

bool CTableDialogCommon::openSeatCashDialog(const CSitDownBuyInRange& range) {
    return m_parts->money->showBuyInDialog(range);
}

}  // namespace Zevaz::forms
