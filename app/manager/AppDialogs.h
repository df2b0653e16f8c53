#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/manager/AppWindows.h"
#include "app/manager/OneBoxPerCause.h"
#include "app/manager/TableWindows.h"
#include "base/text/StringUtf8.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "services/common/MainWindowAccess.h"
#include "services/notifications/NotificationSinkHost.h"

class QObject;

namespace Zevaz {

class ILocalizedTexts;

namespace cdm {
class CNotification;
}

namespace scl {
class IForm;
}

namespace cc {

class CAppManager;

// Posted when a table window leaves the registry.
constexpr std::int32_t ntTableWindowClosed = 67;

// What the open dialogs' registry and the boxes reach of the application: the windows' companion,
// the table arrangement, the data model's queue and the usage analytics.
// GUI thread only.
class IAppDialogsHost {
public:
    virtual ~IAppDialogsHost() = default;
    // Null without a window factory.
    virtual IAppWindows* windows() const = 0;
    // A table or casino window has left the arrangement.
    virtual void checkTablesLayout() = 0;
    // Dropped before the data model is made.
    virtual void postNotification(std::unique_ptr<cdm::CNotification> notification) = 0;
    virtual void trackException(const kel::base::CStringUtf8& text, bool fatal) = 0;
};

// The application's open dialogs by key, with the main window and the lobby chat among them,
// and the boxes over a sensible one of them: what the notification sinks and the services ask
// of the windows. A table window's leaving is told on the data model's queue. GUI thread only.
class CAppDialogs : public gui::CZevazDialogsHolder,
                    public INotificationSinkHost,
                    public IMainWindowAccess {
public:
    // The application is the one whose windows register here.
    CAppDialogs(IAppDialogsHost& host, CAppManager& application)
        : m_host(host), m_application(application) {}
    CAppManager& application() const { return m_application; }

    void registerZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    // Closes every registered dialog; false when one of them did not go at once.
    bool closeAllDialogs();
    // The form of the active window, else the main window's; brought to the foreground.
    scl::IForm* activeForm();

    gui::IZevazDialog* mainWindow() const { return m_mainWindow; }
    void setMainLobby(gui::IZevazDialog* dialog) { m_mainWindow = dialog; }
    void showLobbyChat(gui::IZevazDialog* dialog);

    // Non-blocking boxes over the active window, or over the main window when preferred.
    void showErrorBox(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                      bool preferMainWindow);
    void showInfoBox(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                     bool preferMainWindow);
    void showWarningBox(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                        bool preferMainWindow);

    // ---- the notification sinks' host ----
    // The Qt object of a receiver that is a window, so that a handler closing it ends delivery.
    QObject* windowObject(IQueuedNotificationSink* receiver) override;
    void showErrorBox(IQueuedNotificationSink* receiver, const kel::base::CStringUtf8& text,
                      const kel::base::CStringUtf8& caption) override;
    void showInfoBox(const kel::base::CStringUtf8& text,
                     const kel::base::CStringUtf8& caption) override;
    void trackException(const kel::base::CStringUtf8& text) override;
    void setBusyCursor(IQueuedNotificationSink* receiver, bool busy) override;

    // ---- the main window as the services see it ----
    const void* mainWindowRequester() override { return nullptr; }
    const ILocalizedTexts* mainWindowTexts() override;
    void showErrorBox(const kel::base::CStringUtf8& text,
                      const kel::base::CStringUtf8& caption) override;
    void trackException(const kel::base::CStringUtf8& text, bool fatal) override;

private:
    void showBox(IAppWindows::EBox kind, const kel::base::CStringUtf8& text,
                 const kel::base::CStringUtf8& caption, bool preferMainWindow);

    IAppDialogsHost& m_host;
    CAppManager& m_application;
    gui::IZevazDialog* m_mainWindow = nullptr;
    gui::IZevazDialog* m_rememberedDialog = nullptr;
    // What a registered table window was, kept from its registration: a window may leave the
    // registry from its base class's destructor, where it is no table window any more.
    std::map<const gui::IZevazDialog*, TableWindowEntry> m_registeredTables;
    COneBoxPerCause m_serverBoxes;
    // Held here so that the texts outlive the caller's use of them.
    std::shared_ptr<const ILocalizedTexts> m_mainTexts;
};

// The application a window registered with reaches through its registry; null for a registry of
// no application.
CAppManager* applicationOf(gui::CZevazDialogsHolder* registry);

}  // namespace cc
}  // namespace Zevaz
