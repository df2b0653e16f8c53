// The manager's services over the open windows: the table-window query and counters, the
// registry's closing notification, boxes over a sensible parent, the casino-game and lobby-chat
// windows, the all-tables commands and the coloured frames of the waiting tables.

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableLayouts.h"
#include "base/logging/Logger.h"
#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/framework/DialogForm.h"
#include "services/common/WaitCursor.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

namespace {

bool passes(const ITableWindow& window, const TableWindowFilter& filter) {
    if (filter.playingTablesOnly && window.isReplay())
        return false;
    if (filter.cashTablesOnly && window.tournamentId() != 0)
        return false;
    return filter.onlyTournamentId == 0 || window.tournamentId() == filter.onlyTournamentId;
}

std::uint32_t colourOf(const gui::CTableHotKeysOptions& keys, const char* key) {
    return static_cast<std::uint32_t>(std::strtoul(keys.value(key).c_str(), nullptr, 10));
}

}  // namespace

// ---- the registry of open dialogs ----

std::vector<gui::IZevazDialog*> CAppManager::collectTableWindows(
    const TableWindowFilter& filter) const {
    std::vector<gui::IZevazDialog*> found;
    for (const auto& [key, dialog] : dialogs()) {
        if (ITableWindow* table = asTableWindow(dialog)) {
            if (passes(*table, filter))
                found.push_back(dialog);
        } else if (filter.includeCasinoGames && filter.onlyTournamentId == 0 &&
                   isCasinoGameDialogKey(key)) {
            // A casino window belongs to no tournament.
            found.push_back(dialog);
        }
    }
    return found;
}

std::vector<ITableWindow*> CAppManager::tableWindows(const TableWindowFilter& filter) const {
    TableWindowFilter tablesOnly = filter;
    tablesOnly.includeCasinoGames = false;
    std::vector<ITableWindow*> windows;
    for (gui::IZevazDialog* dialog : collectTableWindows(tablesOnly))
        windows.push_back(asTableWindow(dialog));
    return windows;
}

int CAppManager::countCashTableWindows() const {
    return static_cast<int>(collectTableWindows({false, 0, true, true}).size());
}

int CAppManager::countGameWindows(bool excludeCasino) const {
    return static_cast<int>(collectTableWindows({!excludeCasino, 0, true, false}).size());
}

int CAppManager::countTournamentWindows(std::uint32_t tournamentId) {
    int count = static_cast<int>(collectTableWindows({false, tournamentId, true, false}).size());
    if (m_windowFactory)
        count +=
            static_cast<int>(m_windowFactory->listTournamentLobbies(tournamentId, this).size());
    return count;
}

std::int32_t CAppManager::openTableLimit() const {
    return std::min(m_localTableLimit, m_serverTableLimit);
}

void CAppManager::registerZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key) {
    if (ITableWindow* table = asTableWindow(dialog))
        m_registeredTables[dialog] = {static_cast<std::int32_t>(table->tableId()),
                                      static_cast<std::int32_t>(table->playerEntryIndex()),
                                      table->isReplay()};
    CZevazDialogsHolder::registerZevazDialog(dialog, key);
}

void CAppManager::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                        std::int32_t result) {
    std::unique_ptr<CNotification> closed;
    const auto table = m_registeredTables.find(dialog);
    if (table != m_registeredTables.end()) {
        // A switched entry is read again while the window still is one.
        TableWindowEntry entry = table->second;
        if (ITableWindow* live = asTableWindow(dialog))
            entry.playerEntryIdx = static_cast<std::int32_t>(live->playerEntryIndex());
        m_registeredTables.erase(table);
        closed = std::make_unique<CNotification>(ntTableWindowClosed,
                                                 static_cast<std::uint32_t>(entry.tableId));
        closed->setUintParam(static_cast<std::uint32_t>(entry.playerEntryIdx));
        if (entry.isReplay)
            closed->setParam("isReplay", "1");
    }
    if (dialog == m_rememberedDialog)
        m_rememberedDialog = nullptr;
    if (dialog == m_mainWindow)
        m_mainWindow = nullptr;
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
    // The arrangement is looked at once the window has left it.
    if (closed || isCasinoGameDialogKey(key))
        m_layouts->checkTablesLayout(nullptr);
    if (closed && m_dataModel)
        m_dataModel->postNotification(std::move(closed));
}

bool CAppManager::closeAllDialogs() {
    while (!dialogs().empty()) {
        const std::size_t before = dialogs().size();
        gui::IZevazDialog* first = dialogs().begin()->second;
        const CStringUtf8 key = dialogs().begin()->first;
        if (scl::IForm* form = gui::toForm(first))
            form->closeForm(7);
        else
            unregisterZevazDialog(first, key, 7);
        if (dialogs().size() == before)
            return false;
    }
    return true;
}

scl::IForm* CAppManager::activeForm() {
    scl::IForm* form = nullptr;
    if (QWidget* active = QApplication::activeWindow())
        form = scl::IForm::fromWindow(scl::IWindow::fromQObject(active));
    if (!form)
        form = gui::toForm(m_mainWindow);
    if (form)
        form->bringToForeground(false);
    return form;
}

void CAppManager::setActionTable(std::uint32_t tableId, bool on) {
    if (on && tableId != m_currentActionTable)
        m_currentActionTable = tableId;
    else if (!on && tableId == m_currentActionTable)
        m_currentActionTable = 0;
    else
        return;
    updateTableFrameColours();
}

// ---- boxes and other windows ----

void CAppManager::showBox(IAppWindows::EBox kind, const CStringUtf8& text,
                          const CStringUtf8& caption, bool preferMainWindow) {
    scl::IForm* form = activeForm();
    if (preferMainWindow && m_mainWindow)
        form = gui::toForm(m_mainWindow);
    if (form) {
        switch (kind) {
            case IAppWindows::EBox::Error:
                form->errorBoxAsync(text, caption, {});
                return;
            case IAppWindows::EBox::Warning:
                form->warningBoxAsync(text, caption, {});
                return;
            case IAppWindows::EBox::Information:
                form->infoBoxAsync(text, caption, {});
                return;
        }
    }
    // No window at all: the companion hosts the box.
    if (m_windows)
        m_windows->showBox(kind, caption, text, false);
}

void CAppManager::showErrorBox(const CStringUtf8& text, const CStringUtf8& caption,
                               bool preferMainWindow) {
    showBox(IAppWindows::EBox::Error, text, caption, preferMainWindow);
}

void CAppManager::showInfoBox(const CStringUtf8& text, const CStringUtf8& caption,
                              bool preferMainWindow) {
    showBox(IAppWindows::EBox::Information, text, caption, preferMainWindow);
}

void CAppManager::showWarningBox(const CStringUtf8& text, const CStringUtf8& caption,
                                 bool preferMainWindow) {
    showBox(IAppWindows::EBox::Warning, text, caption, preferMainWindow);
}

gui::IZevazDialog* CAppManager::openCasinoGame(const CStringUtf8& gameId,
                                               const CStringUtf8& address, bool flag) {
    if (!isLoggedIn() || !m_windows)
        return nullptr;
    const CStringUtf8 key = casinoGameDialogKey(gameId);
    if (gui::IZevazDialog* open = findZevazDialog(key, true))
        return open;
    CWaitCursor waitCursor;
    m_windows->createCasinoGameWindow(m_dataModel.get(), m_pump.get(), this, gameId, address, flag);
    gui::IZevazDialog* window = findZevazDialog(key, false);
    if (window) {
        if (scl::IForm* form = gui::toForm(window))
            form->formWindow()->show(true);
        m_layouts->placeInTablesLayout(window);
    }
    return window;
}

void CAppManager::showLobbyChat(gui::IZevazDialog* dialog) {
    if (dialog)
        m_rememberedDialog = dialog;
    scl::IForm* form = gui::toForm(m_rememberedDialog);
    if (!form)
        return;
    if (!form->formWindow()->isCreated())
        form->createTopLevel(nullptr);  // a window of its own, owned by no other
    form->bringToForeground(false);
}

void CAppManager::setTableWindowsVisible(bool visible) {
    for (gui::IZevazDialog* dialog : collectTableWindows({}))
        if (scl::IForm* form = gui::toForm(dialog))
            form->formWindow()->show(visible);
}

// ---- services over the open table windows ----

void CAppManager::sitInOnAllTables() {
    for (ITableWindow* window : tableWindows({false, 0, true, false}))
        if (window->isPlayerSeated())
            window->sitIn();
}

void CAppManager::sitOutOnAllTables() {
    for (ITableWindow* window : tableWindows({false, 0, true, false}))
        if (window->isPlayerSeated())
            window->sitOut();
}

void CAppManager::sitOutAtNextBigBlindOnAllTables() {
    if (!isLoggedIn())
        return;
    for (ITableWindow* window : tableWindows({false, 0, true, false}))
        if (!window->isRummy() && window->isPlayerSeated())
            window->setSitOutNextBigBlind(true);
}

bool CAppManager::isSittingOutAtTables(bool atLeastOne) const {
    const int wanted = atLeastOne ? 1 : 2;
    int count = 0;
    for (ITableWindow* window : tableWindows({false, 0, true, false})) {
        if (!window->isPlayerSeated())
            continue;
        if (window->isPlayerSittingOut() || window->isSitOutChecked() ||
            (!window->isRummy() && window->isSitOutNextBigBlindChecked()))
            if (++count >= wanted)
                return true;
    }
    return false;
}

bool CAppManager::hasSitOutNextBigBlindTable() const {
    for (ITableWindow* window : tableWindows({false, 0, true, false}))
        if (!window->isRummy() && window->isPlayerSeated() && window->isSitOutNextBigBlindChecked())
            return true;
    return false;
}

bool CAppManager::isPlayingAtAnyTable() const {
    for (ITableWindow* window : tableWindows({false, 0, true, false}))
        if (window->isPlayerSeated() && !window->isPlayerSittingOut())
            return true;
    return false;
}

const char* CAppManager::quitQuestionKey() const {
    bool seated = false;
    for (ITableWindow* window : tableWindows({false, 0, true, false})) {
        if (!window->isReplay() && window->isPlayerSeated()) {
            if (window->tournamentId() != 0)
                return "confirmation-message.application.close-in-tournament";
            seated = true;
        }
    }
    return seated ? "confirmation-message.application.close-seated"
                  : "confirmation-message.application.close";
}

std::vector<TableWindowEntry> CAppManager::openTableEntries(bool onlyTournament) const {
    std::vector<TableWindowEntry> entries;
    for (ITableWindow* window : tableWindows({false, 0, true, false})) {
        if (onlyTournament && window->tournamentId() == 0)
            continue;
        entries.push_back({static_cast<std::int32_t>(window->tableId()),
                           static_cast<std::int32_t>(window->playerEntryIndex()),
                           window->isReplay()});
    }
    return entries;
}

std::vector<TableWindowEntry> CAppManager::tableWindowEntries() const {
    return openTableEntries(false);
}

std::vector<std::uint32_t> CAppManager::openTableIds(bool onlyTournament) const {
    std::vector<std::uint32_t> ids;
    for (const TableWindowEntry& entry : openTableEntries(onlyTournament))
        ids.push_back(static_cast<std::uint32_t>(entry.tableId));
    return ids;
}

std::vector<std::uint32_t> CAppManager::seatedTableIds(bool includeTournament) const {
    std::vector<std::uint32_t> ids;
    if (!isLoggedIn())
        return ids;
    const std::uint32_t me = m_dataModel->playerId();
    for (ITableWindow* window : tableWindows({false, 0, true, false})) {
        if (!includeTournament && window->tournamentId() != 0)
            continue;
        for (const auto& seat : m_dataModel->tablesStore().getSeats(window->tableId())) {
            if (seat.playerId == me) {
                ids.push_back(window->tableId());
                break;
            }
        }
    }
    return ids;
}

void CAppManager::updateTableFrameColours() {
    std::uint32_t next = 0;
    for (const auto& [table, time] : m_actionTables) {
        if (table != m_currentActionTable) {
            next = table;
            break;
        }
    }
    const gui::CTableHotKeysOptions& keys = m_gameOptions->tableHotKeys();
    const bool coloured = keys.value("TableHotKeys_UseColoredFrames") == "1";
    for (ITableWindow* window : tableWindows({})) {
        const std::uint32_t id = window->tableId();
        std::uint32_t colour = 0;
        if (!coloured)
            colour = 0;
        else if (m_currentActionTable != 0 && id == m_currentActionTable)
            colour = colourOf(keys, "TableHotKeys_ActiveFrameColor");
        else if (next != 0 && id == next)
            colour = colourOf(keys, "TableHotKeys_NextFrameColor");
        else if (std::any_of(m_actionTables.begin(), m_actionTables.end(),
                             [id](const auto& pair) { return pair.first == id; }))
            colour = colourOf(keys, "TableHotKeys_InsistentFrameColor");
        window->setFrameColour(colour);
    }
}

void CAppManager::setActionTableTime(std::uint32_t tableId, std::int32_t timeLeft) {
    if (tableId == 0)
        return;
    const auto it = std::find_if(m_actionTables.begin(), m_actionTables.end(),
                                 [tableId](const auto& pair) { return pair.first == tableId; });
    if (it != m_actionTables.end()) {
        if (timeLeft < 1)
            m_actionTables.erase(it);
        else
            it->second = timeLeft;
    } else if (timeLeft > 0) {
        m_actionTables.emplace_back(tableId, timeLeft);
    }
    updateTableFrameColours();
}

}  // namespace cc
}  // namespace Zevaz
