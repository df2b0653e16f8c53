// The application's open dialogs and the boxes over them: the registry with the main window and
// the lobby chat, the table windows' leaving, and the boxes the sinks and the services ask for.

#include "app/manager/AppDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "app/manager/TableWindow.h"
#include "controls/form/Form.h"
#include "datamodel/model/Notification.h"
#include "dialogs/framework/DialogForm.h"
#include "game/format/FormatterServices.h"
#include "services/notifications/QueuedNotificationSink.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

void CAppDialogs::registerZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key) {
    if (ITableWindow* table = asTableWindow(dialog))
        m_registeredTables[dialog] = {static_cast<std::int32_t>(table->tableId()),
                                      static_cast<std::int32_t>(table->playerEntryIndex()),
                                      table->isReplay()};
    CZevazDialogsHolder::registerZevazDialog(dialog, key);
}

void CAppDialogs::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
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
        m_host.checkTablesLayout();
    if (closed)
        m_host.postNotification(std::move(closed));
}

bool CAppDialogs::closeAllDialogs() {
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

scl::IForm* CAppDialogs::activeForm() {
    scl::IForm* form = nullptr;
    if (QWidget* active = QApplication::activeWindow())
        form = scl::IForm::fromWindow(scl::IWindow::fromQObject(active));
    if (!form)
        form = gui::toForm(m_mainWindow);
    if (form)
        form->bringToForeground(false);
    return form;
}

void CAppDialogs::showBox(IAppWindows::EBox kind, const CStringUtf8& text,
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
    if (m_host.windows())
        m_host.windows()->showBox(kind, caption, text, false);
}

void CAppDialogs::showErrorBox(const CStringUtf8& text, const CStringUtf8& caption,
                               bool preferMainWindow) {
    showBox(IAppWindows::EBox::Error, text, caption, preferMainWindow);
}

void CAppDialogs::showInfoBox(const CStringUtf8& text, const CStringUtf8& caption,
                              bool preferMainWindow) {
    showBox(IAppWindows::EBox::Information, text, caption, preferMainWindow);
}

void CAppDialogs::showWarningBox(const CStringUtf8& text, const CStringUtf8& caption,
                                 bool preferMainWindow) {
    showBox(IAppWindows::EBox::Warning, text, caption, preferMainWindow);
}

void CAppDialogs::showLobbyChat(gui::IZevazDialog* dialog) {
    if (dialog)
        m_rememberedDialog = dialog;
    scl::IForm* form = gui::toForm(m_rememberedDialog);
    if (!form)
        return;
    if (!form->formWindow()->isCreated())
        form->createTopLevel(nullptr);  // a window of its own, owned by no other
    form->bringToForeground(false);
}

QObject* CAppDialogs::windowObject(IQueuedNotificationSink* receiver) {
    // A panel answers its own widget; the manager itself is no window.
    auto* const dialog = dynamic_cast<gui::IZevazDialog*>(receiver);
    return dialog ? dialog->windowObject() : nullptr;
}

namespace {

// The form of the top-level window the form lies in: a panel's box stands over its window
// (over the panel of a lobby row the box stood at the screen's corner, and a list refresh may
// take the panel away).
scl::IForm* windowFormOf(scl::IForm* form) {
    QWidget* widget =
        form && form->formWindow()->isCreated() ? form->formWindow()->qtWidget() : nullptr;
    QWidget* top = widget ? widget->window() : nullptr;
    if (!top || top == widget)
        return form;
    scl::IForm* outer = scl::IForm::fromWindow(scl::IWindow::fromQObject(top));
    return outer ? outer : form;
}

}  // namespace

void CAppDialogs::showErrorBox(IQueuedNotificationSink* receiver, const CStringUtf8& text,
                               const CStringUtf8& caption) {
    // A refusal goes over the window that asked. Owned by the lobby, the box of a modal dialog's
    // request (the login window's) was blocked by that dialog: its OK only raised the dialog,
    // and the box stayed over the lobby once the dialog was gone.
    scl::IForm* form = windowFormOf(gui::toForm(dynamic_cast<gui::IZevazDialog*>(receiver)));
    if (form && form->formWindow()->isCreated() && form->formWindow()->isVisible()) {
        m_serverBoxes.showErrorBox(*form, text, caption);
        return;
    }
    // The window that asked is gone (the hand-number box closes with its Search): the refusal
    // goes over the main window, in the program's own look, not in the toolkit's plain box.
    if (scl::IForm* main = gui::toForm(m_mainWindow);
        main && main->formWindow()->isCreated() && main->formWindow()->isVisible()) {
        m_serverBoxes.showErrorBox(*main, text, caption);
        return;
    }
    if (m_host.windows())
        m_host.windows()->showBox(IAppWindows::EBox::Error, caption, text, false);
}

void CAppDialogs::showInfoBox(const CStringUtf8& text, const CStringUtf8& caption) {
    if (m_host.windows())
        m_host.windows()->showBox(IAppWindows::EBox::Information, caption, text, false);
}

void CAppDialogs::trackException(const CStringUtf8& text) {
    trackException(text, false);
}

void CAppDialogs::showErrorBox(const CStringUtf8& text, const CStringUtf8& caption) {
    showErrorBox(nullptr, text, caption);
}

const ILocalizedTexts* CAppDialogs::mainWindowTexts() {
    if (!m_host.windows() || !m_host.windows()->hasMainWindow())
        return nullptr;
    // Held here so that the texts outlive the caller's use of them.
    m_mainTexts = clientSkinTexts();
    return m_mainTexts.get();
}

void CAppDialogs::setBusyCursor(IQueuedNotificationSink* receiver, bool busy) {
    // A form waiting for its own requests shows it on itself, and the player may go on in the
    // other windows; anything else waits for the whole application.
    if (auto* form = dynamic_cast<scl::IForm*>(receiver)) {
        if (busy)
            form->formWindow()->setCursor(QCursor(Qt::BusyCursor));
        else
            form->formWindow()->unsetCursor();
        return;
    }
    if (m_host.windows())
        m_host.windows()->setBusyCursor(busy);
}

void CAppDialogs::trackException(const CStringUtf8& text, bool fatal) {
    m_host.trackException(text, fatal);
}

CAppManager* applicationOf(gui::CZevazDialogsHolder* registry) {
    auto* dialogs = dynamic_cast<CAppDialogs*>(registry);
    return dialogs ? &dialogs->application() : nullptr;
}

}  // namespace cc
}  // namespace Zevaz
