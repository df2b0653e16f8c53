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

// ---- the registry of open dialogs ----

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

}  // namespace cc
}  // namespace Zevaz
