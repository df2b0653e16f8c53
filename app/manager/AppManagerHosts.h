/*
 * Adapts the application manager to the host interfaces its collaborators work against. A call on
 * an interface is forwarded to the manager or to one of its parts, which is looked up through the
 * manager at the moment of the call. The adapters hold nothing but a reference to the manager, so
 * collaborators reach one another without knowing each other's types. Building them therefore
 * needs no part to exist yet, but a forwarded call does: the part it names must have been made by
 * then.
 */
#pragma once

#include <memory>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptions.h"
#include "app/manager/OptionsStore.h"
#include "app/manager/PlayerLimits.h"
#include "app/manager/ServerStoredOptions.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentNavigation.h"
#include "app/manager/WebCommands.h"

namespace Zevaz {
namespace cc {

// The hosts the manager hands its collaborators, each the few operations of the application
// its collaborator reaches. Made before the collaborators and gone after them.
struct CAppManager::Hosts {
    // Declared ahead so that the struct can hold owning pointers to classes defined further down.
    // Being nested in CAppManager, they may use its private members, which is how they forward
    // without public accessors on the manager.
    class LayoutsHost;
    class OptionsHost;
    class GameOptionsHost;
    class StoredOptionsHost;
    class TableWindowsHost;
    class WebCommandsHost;
    class AnalyticsHost;
    class WebServicesHost;
    class LimitsHost;
    class TableOpenerHost;
    class TournamentsHost;
    class DialogsHost;
    class SessionHost;

    // The manager is kept by reference in the adapters, so it must outlive them. Making an adapter
    // needs its full class, so the body belongs after the definitions below.
    explicit Hosts(CAppManager& app);
    // Defined where the adapter classes are complete: std::unique_ptr needs the full type to
    // delete its object, and at this point the classes are merely declared.
    ~Hosts();

    // The pointers are destroyed in reverse order of declaration. The adapters refer to the
    // manager and not to one another, so a new one may be added at any place in the list.
    std::unique_ptr<LayoutsHost> layouts;
    std::unique_ptr<OptionsHost> options;
    std::unique_ptr<GameOptionsHost> gameOptions;
    std::unique_ptr<StoredOptionsHost> storedOptions;
    std::unique_ptr<TableWindowsHost> tableWindows;
    std::unique_ptr<WebCommandsHost> webCommands;
    std::unique_ptr<AnalyticsHost> analytics;
    std::unique_ptr<WebServicesHost> webServices;
    std::unique_ptr<LimitsHost> limits;
    std::unique_ptr<TableOpenerHost> tableOpener;
    std::unique_ptr<TournamentsHost> tournaments;
    std::unique_ptr<DialogsHost> dialogs;
    std::unique_ptr<SessionHost> session;
};

// What the table arrangement reaches: the windows to arrange, the player it arranges them for, and
// a box to tell him something.
class CAppManager::Hosts::LayoutsHost final : public ITableLayoutsHost {
public:
    explicit LayoutsHost(CAppManager& app) : m_app(app) {}
    std::vector<gui::IZevazDialog*> arrangedWindows() const override {
        // The filter's fields are given by position, so reordering them in their struct would
        // change which windows are arranged without an error here.
        return m_app.m_tableWindows->collectTableWindows({true, 0, false, false});
    }
    bool isLoggedIn() const override { return m_app.m_session->isLoggedIn(); }
    std::uint32_t playerId() const override { return m_app.m_session->playerId(); }
    void showInfoBox(const kel::base::CStringUtf8& text,
                     const kel::base::CStringUtf8& caption) override {
        // The last argument is false here, while TournamentsHost passes true for its information
        // box; the two forwards are not interchangeable.
        m_app.m_dialogs->showInfoBox(text, caption, false);
    }

private:
    CAppManager& m_app;
};

// The logged-in player and where his options are kept.
class CAppManager::Hosts::OptionsHost final : public IOptionsStore {
public:
    explicit OptionsHost(CAppManager& app) : m_app(app) {}
    bool isLoggedIn() const override { return m_app.m_session->isLoggedIn(); }
    std::uint32_t playerId() const override { return m_app.m_session->playerId(); }
    // This and removeOption work on one key at a time; the text key identifies the option in both.
    void sendOption(const kel::base::CStringUtf8& key,
                    const kel::base::CStringUtf8& value) override;
    void removeOption(const kel::base::CStringUtf8& key) override;
    // Returns a reference, so there must be a settings object to return whenever a collaborator
    // asks; there is no null answer to test for.
    CAppSettings& settings() override;

private:
    CAppManager& m_app;
};

// The configuration, the mirrors and the frames the master copy of the game options reaches.
class CAppManager::Hosts::GameOptionsHost final : public IGameOptionsHost {
public:
    explicit GameOptionsHost(CAppManager& app) : m_app(app) {}
    const CMiniConfig* clientConfig() const override { return m_app.loadedConfig(); }
    // Gives the holders by pointer in a fresh list: the list belongs to the caller, the holders do
    // not.
    std::vector<gui::CGameOptionsHolder*> mirrors() const override;
    bool mayChangeChatColour() const override;
    // Passes from the game options to the open table windows through the manager, so the options
    // need not know of the windows.
    void updateTableFrameColours() override { m_app.m_tableWindows->updateTableFrameColours(); }

private:
    CAppManager& m_app;
};

// The session counters and the notice of applied options the server-stored options reach.
class CAppManager::Hosts::StoredOptionsHost final : public IServerStoredOptionsHost {
public:
    explicit StoredOptionsHost(CAppManager& app) : m_app(app) {}
    // Lends the counters without giving them away. The pointer is null while the manager has none,
    // which is why logout tests it before stopping them.
    CSessionDurationManager* sessionDuration() override { return m_app.m_sessionDuration.get(); }
    void postOptionsApplied() override;

private:
    CAppManager& m_app;
};

// The player, his seats and the lobbies and hot keys the table windows' services reach.
class CAppManager::Hosts::TableWindowsHost final : public ITableWindowsHost {
public:
    explicit TableWindowsHost(CAppManager& app) : m_app(app) {}
    bool isLoggedIn() const override { return m_app.m_session->isLoggedIn(); }
    // Asks about the player's seat by table id, so the caller needs no window pointer to put the
    // question.
    bool isSeatedAt(std::uint32_t tableId) const override;
    std::size_t countTournamentLobbies(std::uint32_t tournamentId) override;
    const gui::CTableHotKeysOptions& hotKeys() const override;

private:
    CAppManager& m_app;
};

// The windows, the configured addresses and the session's parameters the pages' commands reach.
class CAppManager::Hosts::WebCommandsHost final : public IWebCommandsHost {
public:
    explicit WebCommandsHost(CAppManager& app) : m_app(app) {}
    IAppWindows* windows() const override { return m_app.m_windows; }
    gui::IZevazDialog* mainWindow() const override { return m_app.m_dialogs->mainWindow(); }
    const CMiniConfig* clientConfig() const override { return m_app.loadedConfig(); }
    kel::base::CStringUtf8 roomWebSite() const override;
    kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& base) const override {
        // Addresses are built by the web services, so a page's command and the other callers of
        // makeWebUrl get theirs from one place.
        return m_app.m_webServices->makeWebUrl(base);
    }
    bool openExternalAddress(const kel::base::CStringUtf8& address) override {
        // The answer is that of the web services, passed back unchanged so that the command can
        // tell whether the address was opened.
        return m_app.m_webServices->openExternalAddress(address);
    }
    void trackException(const kel::base::CStringUtf8& text, bool fatal) override {
        m_app.m_analytics->trackException(text, fatal);
    }

private:
    CAppManager& m_app;
};

// The player, the configuration and the network client the usage analytics reach.
class CAppManager::Hosts::AnalyticsHost final : public IAppAnalyticsHost {
public:
    explicit AnalyticsHost(CAppManager& app) : m_app(app) {}
    bool isLoggedIn() const override { return m_app.m_session->isLoggedIn(); }
    const CMiniConfig* clientConfig() const override { return m_app.loadedConfig(); }
    // Not const, unlike the two queries above: the caller receives a client it may act on.
    CNetworkClient* networkClient() override { return m_app.networkClient(); }

private:
    CAppManager& m_app;
};

// The data model, the pump, the browser and the release notes' window the web services reach.
class CAppManager::Hosts::WebServicesHost final : public IAppWebServicesHost {
public:
    explicit WebServicesHost(CAppManager& app) : m_app(app) {}
    cdm::CClientDataModel* dataModel() const override { return m_app.m_dataModel.get(); }
    // The pump stays owned by the manager, so the pointer must not be deleted or kept beyond the
    // manager's life.
    CNotificationPump* notificationPump() const override { return m_app.m_pump.get(); }
    CNetworkClient* networkClient() override { return m_app.networkClient(); }
    IAppWindows* windows() const override { return m_app.m_windows; }
    void showReleaseNotes(const kel::base::CStringUtf8& html) override;
    kel::base::CStringUtf8 tooltipCurrency() const override {
        return m_app.m_gameOptions->tooltipCurrency();
    }
    // An opaque identity that goes along with requests, the same one the manager uses for its own.
    // It is meant for passing on, not for dereferencing.
    const void* requester() const override { return m_app.requester(); }

private:
    CAppManager& m_app;
};

// The player, the server's limit request and the session counters the limits reach.
class CAppManager::Hosts::LimitsHost final : public IPlayerLimitsHost {
public:
    explicit LimitsHost(CAppManager& app) : m_app(app) {}
    bool isLoggedIn() const override { return m_app.m_session->isLoggedIn(); }
    // The requester travels with the request as an untyped pointer; pass the same identity the
    // answer is expected under.
    void requestSavePlayerLimit(std::int32_t operation, bool active, std::int64_t value,
                                const void* requester) override;
    CSessionDurationManager* sessionDuration() const override {
        return m_app.m_sessionDuration.get();
    }

private:
    CAppManager& m_app;
};

// The data model, the open dialogs, the windows, the boxes and the go-to-table handling a
// table's opening reaches.
class CAppManager::Hosts::TableOpenerHost final : public ITableOpenerHost {
public:
    explicit TableOpenerHost(CAppManager& app) : m_app(app) {}
    cdm::CClientDataModel* dataModel() const override { return m_app.m_dataModel.get(); }
    CNotificationPump* notificationPump() const override { return m_app.m_pump.get(); }
    IAppWindows* windows() const override { return m_app.m_windows; }
    gui::IZevazDialog* mainWindow() const override { return m_app.m_dialogs->mainWindow(); }
    const void* requester() const override { return m_app.requester(); }
    bool bringForward(const kel::base::CStringUtf8& key) override {
        // The lookup does the raising: true is the same flag findTableWindow hands on as
        // bringForward. The answer is false when no dialog is registered under the key, and then
        // nothing is raised.
        return m_app.m_dialogs->findZevazDialog(key, true) != nullptr;
    }
    void showErrorBox(const kel::base::CStringUtf8& text,
                      const kel::base::CStringUtf8& caption) override {
        m_app.m_dialogs->showErrorBox(text, caption, true);
    }
    // Runs the handler of the server's own go-to, so a table opened from here gets the same checks
    // and limit. A notification made locally carries kLocalGoToSeat as its integer parameter. The
    // call is direct, not queued, so the reference need only last until it returns.
    void goToTable(const cdm::CNotification& goTo) override { m_app.onNTGoToTable(&goTo); }

private:
    CAppManager& m_app;
};

// The data model, the windows, the readiness and the table windows' opening the tournament
// navigation reaches.
class CAppManager::Hosts::TournamentsHost final : public ITournamentNavigationHost {
public:
    explicit TournamentsHost(CAppManager& app) : m_app(app) {}
    cdm::CClientDataModel* dataModel() const override { return m_app.m_dataModel.get(); }
    CNotificationPump* notificationPump() const override { return m_app.m_pump.get(); }
    IAppManagerHelper* windowFactory() const override { return m_app.m_windowFactory; }
    IAppWindows* windows() const override { return m_app.m_windows; }
    gui::IZevazDialog* mainWindow() const override { return m_app.m_dialogs->mainWindow(); }
    const void* requester() const override { return m_app.requester(); }
    bool readySeen() const override { return m_app.m_session->readySeen(); }
    // Taking the table also takes the copy cached for this seating, so ask once for a notification
    // and keep the result.
    CTableInfo seatedTableOf(const cdm::CNotification& n) override {
        return m_app.seatedTableOf(&n);
    }
    gui::IZevazDialog* openTableWindow(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                       bool bringForward, std::int32_t seat,
                                       const scl::CPosition* frame,
                                       const AutoActionStates* autoActions,
                                       bool windowFlag) override {
        // The arguments go through unchanged, null frame and null autoActions included;
        // openTableWindow reads null as no frame given and no states to set.
        return m_app.openTableWindow(table, entryIndex, bringForward, seat, frame, autoActions,
                                     windowFlag);
    }
    ITablePlayWindow* findTableWindow(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                      bool bringForward) override {
        // Gives live table windows and not replays, since the manager's method filters those out.
        return m_app.findTableWindow(table, entryIndex, bringForward);
    }
    void showTooManyTablesBox(const CTableInfoPermanent& table) override {
        m_app.showTooManyTablesBox(table);
    }
    void showInfoBox(const kel::base::CStringUtf8& text,
                     const kel::base::CStringUtf8& caption) override {
        m_app.m_dialogs->showInfoBox(text, caption, true);
    }

private:
    CAppManager& m_app;
};

// The windows' companion, the arrangement, the data model's queue and the analytics the
// open dialogs' registry and its boxes reach.
class CAppManager::Hosts::DialogsHost final : public IAppDialogsHost {
public:
    explicit DialogsHost(CAppManager& app) : m_app(app) {}
    IAppWindows* windows() const override { return m_app.m_windows; }
    // Null stands for no particular window: the registry asks for the check without naming one.
    void checkTablesLayout() override { m_app.m_layouts->checkTablesLayout(nullptr); }
    // Takes ownership of the notification, so the caller's pointer is empty after the call.
    void postNotification(std::unique_ptr<cdm::CNotification> notification) override;
    void trackException(const kel::base::CStringUtf8& text, bool fatal) override {
        m_app.m_analytics->trackException(text, fatal);
    }

private:
    CAppManager& m_app;
};

// The data model, the windows, the manager's requests and sink, the session counters and the
// tables a session follows, which the login and the session reach.
class CAppManager::Hosts::SessionHost final : public IAppSessionHost {
public:
    explicit SessionHost(CAppManager& app) : m_app(app) {}
    cdm::CClientDataModel* dataModel() const override { return m_app.m_dataModel.get(); }
    CNotificationPump* notificationPump() const override { return m_app.m_pump.get(); }
    IAppManagerHelper* windowFactory() const override { return m_app.m_windowFactory; }
    IAppWindows* windows() const override { return m_app.m_windows; }
    const void* requester() const override { return m_app.requester(); }
    CNotificationSink* notificationSink() const override { return m_app.m_sink.get(); }
    CSessionDurationManager* sessionDuration() const override {
        return m_app.m_sessionDuration.get();
    }
    // Remembers which answer to act on. onNTPlayerFoundTablesUpdated compares the notification's
    // object id with this number, so a second call replaces the first and the earlier answer is
    // then ignored. Zero means that none is awaited.
    void awaitPlayerTables(std::uint32_t requestId) override {
        m_app.m_pendingFindTablesRequest = requestId;
    }
    // Both must go together. A seat left pending would be taken when its table next opens, and a
    // request id left standing would let a late answer open tables for a session that is over.
    void forgetSessionTables() override {
        m_app.m_pendingSeats.clear();
        m_app.m_pendingFindTablesRequest = 0;
    }

private:
    CAppManager& m_app;
};

}  // namespace cc
}  // namespace Zevaz
