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
    m_sitOut->sitOutIfChecked();
}

void CTableDialogCommon::sitIn() {
    m_sitOut->resetSitOutCheckBoxes();
}

void CTableDialogCommon::setTableChat(ITableChat* chat) {
    m_parts->chat = chat;
    m_notifications->setChat(chat);
}

void CTableDialogCommon::onActionsChanged() {
    m_actionArea->onActionsChanged();
}

bool CTableDialogCommon::updateAwayState() {
    return m_away->updateAwayState();
}

void CTableDialogCommon::reclaimHeldSeat() {
    m_away->reclaimHeldSeat();
}

void CTableDialogCommon::hideActionButtons() {
    m_actionArea->hideButtons();
}

bool CTableDialogCommon::isSitOutChecked() const {
    return m_sitOut->isSitOutChecked();
}

void CTableDialogCommon::onComboPopup(scl::IComboBox* combo) {
    m_tabArea->onComboPopup(combo);
}

void CTableDialogCommon::requestRebuy() {
    m_rebuyButtons->requestRebuy();
}

void CTableDialogCommon::labelActionControls(bool silent) {
    m_actionArea->labelControls(silent);
}

bool CTableDialogCommon::canRebuy() const {
    return m_rebuyButtons->canRebuy();
}

bool CTableDialogCommon::checkClubPause(const CClientGameStateBase& state, CStringUtf8& text) {
    return m_sitOut->checkClubPause(state, text);
}

void CTableDialogCommon::CTableParts::onTournamentLevelChanged(CTableDialogCommon& w) {
    w.updateStakesTexts();
    w.m_parts->levelAnnouncement->onLevelChanged();
}

void CTableDialogCommon::setClock(Clock clock) {
    m_clock = std::move(clock);
    m_commonControls->forgetRefresh();
}

void CTableDialogCommon::onComboSelChanged(scl::IComboBox* combo, int index) {
    m_tabArea->onComboSelChanged(combo, index);
}

void CTableDialogCommon::onRichEditTextChanged(scl::IRichEdit* edit) {
    m_tabArea->onRichEditTextChanged(edit);
}

bool CTableDialogCommon::isServerMessagePanel(const gui::IZevazPanel* panel) const {
    return panel && panel == m_parts->serverMessagePanel;
}

void CTableDialogCommon::onSeatActions(const CAnimationEvent& event) {
    m_actionArea->onSeatActions(event);
}

bool CTableDialogCommon::openSeatCashDialog(const CSitDownBuyInRange& range) {
    return m_money->showBuyInDialog(range);
}

}  // namespace Zevaz::forms
