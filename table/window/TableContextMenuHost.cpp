// The common window's side of its context menu: what the menu reads of the window, what it
// asks the window to do, and the window's forwarding to the menu.

#include "table/window/TableContextMenuHost.h"
#include "table/window/TableDialogCommonParts.h"

#include <QColor>
#include <QColorDialog>

#include "controls/menu/Menu.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/TablePlayerMenuPanel.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

CTableDialogCommon::AvatarChangeOpener& avatarChangeOpenerSlot() {
    static CTableDialogCommon::AvatarChangeOpener opener;
    return opener;
}

// Labels keep red in the low byte and alpha in the top one; Qt's colours are the other way.
std::uint32_t labelOfColor(const QColor& color) {
    return 0xFF000000u | (static_cast<std::uint32_t>(color.blue()) << 16) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           static_cast<std::uint32_t>(color.red());
}

QColor colorOfLabel(std::uint32_t label) {
    return QColor(static_cast<int>(label & 0xFF), static_cast<int>((label >> 8) & 0xFF),
                  static_cast<int>((label >> 16) & 0xFF));
}

}  // namespace

// ---- the host ---------------------------------------------------------------------------------

CStringUtf8 CTableDialogCommon::ContextMenuHost::text(const CStringUtf8& key) const {
    return m_window.getString(key);
}

bool CTableDialogCommon::ContextMenuHost::hasText(const CStringUtf8& key) const {
    return m_window.hasString(key);
}

const CTableInfoPermanent& CTableDialogCommon::ContextMenuHost::table() const {
    return m_window.m_table;
}

const CClientGameStateBase* CTableDialogCommon::ContextMenuHost::drawnState() const {
    const gui::CGameDataHelperBase* helper = m_window.gameData();
    return helper ? helper->drawingState.get() : nullptr;
}

const gui::CTableGraphicsDataBase* CTableDialogCommon::ContextMenuHost::graphics() const {
    return m_window.graphicsData();
}

std::uint32_t CTableDialogCommon::ContextMenuHost::seatAtPoint(const scl::CPoint& point) const {
    return m_window.seatAtPoint(point);
}

bool CTableDialogCommon::ContextMenuHost::isClientSeated() const {
    return m_window.isClientSeated();
}

std::int32_t CTableDialogCommon::ContextMenuHost::gameType() const {
    return m_window.currentGameType();
}

gui::CGameOptionsHolder& CTableDialogCommon::ContextMenuHost::ownOptions() {
    return m_window;
}

gui::CGameOptionsHolder& CTableDialogCommon::ContextMenuHost::masterOptions() {
    return m_window.masterOptions();
}

cc::CAppManager* CTableDialogCommon::ContextMenuHost::appManager() const {
    return m_window.appManager();
}

cdm::CClientDataModel* CTableDialogCommon::ContextMenuHost::dataModel() const {
    return m_window.dataModel();
}

const ITablePlayerNotes* CTableDialogCommon::ContextMenuHost::playerNotes() const {
    return m_window.playerNotes();
}

const gui::CResLoader& CTableDialogCommon::ContextMenuHost::resources() const {
    return m_window.getResLoader();
}

CStringUtf8 CTableDialogCommon::ContextMenuHost::layoutPath() const {
    return m_window.getLayoutPath();
}

bool CTableDialogCommon::ContextMenuHost::windowExists() const {
    return m_window.windowExists();
}

bool CTableDialogCommon::ContextMenuHost::canAddChips() const {
    return m_window.m_parts->money->canAddChips();
}

bool CTableDialogCommon::ContextMenuHost::canReturnMoney() const {
    return m_window.m_parts->money->canReturnMoney();
}

bool CTableDialogCommon::ContextMenuHost::canRebuy() const {
    return m_window.canRebuy();
}

bool CTableDialogCommon::ContextMenuHost::canDoubleRebuy() const {
    return m_window.canDoubleRebuy();
}

bool CTableDialogCommon::ContextMenuHost::betAmountsOffered() const {
    return m_window.betAmountsCommandOffered();
}

void CTableDialogCommon::ContextMenuHost::registerMenu(scl::CWidgetMenu& menu) {
    m_window.createMenu(menu);
}

void CTableDialogCommon::ContextMenuHost::addMoney() {
    m_window.onAddMoneyCommand();
}

void CTableDialogCommon::ContextMenuHost::returnMoney() {
    m_window.moneyFlows().openReturnMoneyDialog();
}

void CTableDialogCommon::ContextMenuHost::rebuy() {
    m_window.requestRebuy();
}

void CTableDialogCommon::ContextMenuHost::doubleRebuy() {
    m_window.requestDoubleRebuy();
}

void CTableDialogCommon::ContextMenuHost::openReplay() {
    m_window.openGameReplay();
}

void CTableDialogCommon::ContextMenuHost::openTransfer(std::uint32_t seat) {
    m_window.openTransferToSeat(seat);
}

bool CTableDialogCommon::ContextMenuHost::togglePlayerMenu(std::uint32_t seat) {
    m_window.showPlayerMenu(seat);
    return m_window.m_parts->panels->find<CTablePlayerMenuPanel>() != nullptr;
}

bool CTableDialogCommon::ContextMenuHost::showNoteOf(std::uint32_t seat) {
    return m_window.showPlayerNote(seat);
}

void CTableDialogCommon::ContextMenuHost::reportChat(std::uint32_t seat) {
    m_window.reportPlayerChat(seat);
}

bool CTableDialogCommon::ContextMenuHost::mayReportChat(std::uint32_t seat) const {
    return !m_window.findTimer(kFirstChatReportTimer + static_cast<int>(seat));
}

void CTableDialogCommon::ContextMenuHost::openAvatarChange() {
    if (avatarChangeOpenerSlot())
        avatarChangeOpenerSlot()(m_window);
}

void CTableDialogCommon::ContextMenuHost::turnSeats(std::int32_t rotation) {
    m_window.setSeatRotation(rotation);
    m_window.updateTableCheckBoxes();
}

void CTableDialogCommon::ContextMenuHost::pickLabelColor(
    std::uint32_t label, std::function<void(std::optional<std::uint32_t>)> done) {
    m_window.pickLabelColor(label, std::move(done));
}

// ---- the window's forwarding ------------------------------------------------------------------

std::unique_ptr<ITableContextMenuHost> CTableDialogCommon::makeContextMenuHost() {
    return std::make_unique<ContextMenuHost>(*this);
}

void CTableDialogCommon::setAvatarChangeOpener(AvatarChangeOpener opener) {
    avatarChangeOpenerSlot() = std::move(opener);
}

scl::CWidgetMenu* CTableDialogCommon::tableContextMenu() const {
    return m_parts->contextMenu ? m_parts->contextMenu->menu() : nullptr;
}

void CTableDialogCommon::updateOptionsMenu(const scl::CPoint& point) {
    if (m_parts->contextMenu)
        m_parts->contextMenu->update(point);
}

void CTableDialogCommon::onContextMenu(const scl::CPoint& point, const scl::CPoint& global) {
    // A right click on a seat the player may take opens the seat flow (with the buy-in
    // dialog) on its release instead.
    if (!m_parts->contextMenu || (m_helper && m_helper->canTakeSeat(seatAtPoint(point))))
        return;
    m_parts->contextMenu->popup(point, global);
}

void CTableDialogCommon::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    if (m_parts->contextMenu)
        m_parts->contextMenu->onMenuCommand(menu, item, id);
}

void CTableDialogCommon::runMenuCommand(int id, std::uint32_t data) {
    if (m_parts->contextMenu)
        m_parts->contextMenu->run(id, data);
}

bool CTableDialogCommon::onOptionMenuCommand(int id) {
    return m_parts->contextMenu && m_parts->contextMenu->runOptionCommand(id);
}

bool CTableDialogCommon::canChangeAvatar() const {
    return m_parts->contextMenu && m_parts->contextMenu->canChangeAvatar();
}

bool CTableDialogCommon::showPlayerNote(std::uint32_t seat) {
    const CClientGameStateBase* state = m_helper ? m_helper->drawingState.get() : nullptr;
    if (!state || seat >= state->seats.size() || seat == state->clientIdx ||
        !state->seats[seat].isOccupied() || (m_table.tableFlags & table_flags::kAnonymous) != 0)
        return false;
    return m_parts->tabArea->showNote(state->seats[seat].id);
}

void CTableDialogCommon::pickLabelColor(std::uint32_t label, LabelPicked done) {
    auto* chooser = new QColorDialog(colorOfLabel(label), qtWidget());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    QObject::connect(chooser, &QColorDialog::finished, chooser,
                     [chooser, done = std::move(done)](int result) {
                         const QColor chosen = chooser->selectedColor();
                         if (result == QDialog::Accepted && chosen.isValid())
                             done(labelOfColor(chosen));
                         else
                             done(std::nullopt);
                     });
    chooser->open();
}

}  // namespace Zevaz::forms
