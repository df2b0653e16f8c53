#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/manager/AppNotificationKinds.h"
#include "app/manager/MainWindowFlags.h"
#include "app/manager/RegistrationReadBack.h"
#include "app/manager/SimpleAppManager.h"
#include "app/manager/TableWindow.h"
#include "base/config/LibraryList.h"
#include "services/notifications/QueuedNotificationSink.h"
#include "skins/services/CountryList.h"

class QObject;
class QScreen;

namespace Zevaz {

class CMessage;
class CMiniConfig;
class CTableInfo;
class CTableInfoPermanent;

namespace cdm {
class CClientDataModel;
struct CServerAddress;
}  // namespace cdm

namespace gui {
class IZevazDialog;
}

namespace scl {
class CPosition;
class IForm;
}  // namespace scl

namespace utils {
class ILoginPromptHost;
}

namespace cc {

class CAppDialogHosts;
class CAppDialogs;
class CAppSession;
class CAppWebServices;
class CPlayerLimits;
class CGameOptions;
class CPlayerNotesService;
class CServerStoredOptions;
class CTableLayouts;
class CTableOpener;
class CTableWindows;
class CTournamentNavigation;
class CWebCommands;
class CSpinPrizePools;
class CAppSettings;
class CAvatarDownloader;
class CClubPurchasingService;
class CAppAnalytics;
class CLocalFileStore;
class CSessionDurationManager;
class ISessionDurationServer;
class CNotificationPump;
class CNotificationSink;
class IAppManagerHelper;
class IAppWindows;

// The label of a player feature the account shows, by the feature's letter; empty for a
// letter the client has no label for.
kel::base::CStringUtf8 accountFeatureLabel(std::int32_t letter);

// The client's application manager: owns the data model, the notification pump and its own
// sink, keeps the master copy of the game options and the registry of open dialogs, and
// handles the notifications meant for the application as a whole. Windows are reached through
// the window factory. GUI thread only.
class CAppManager : public CSimpleAppManager, public IQueuedNotificationSink {
public:
    static constexpr std::uint32_t kHandlerFlags = 0x1E0C6;

    // The window factory and its companion; an object that is both may be given once.
    explicit CAppManager(IAppManagerHelper* windowFactory, CAppFolders folders = {});
    CAppManager(IAppManagerHelper* windowFactory, IAppWindows* windows, CAppFolders folders = {});
    ~CAppManager() override;

    bool startApp(bool installContent, bool lobbyFromSettings) override;
    void stopApp() override;
    // Also true while the main window, laid out for the screen's orientation, is shown and
    // active (or owns the active window); a forced orientation decides alone.
    bool isActive() override;
    void applyLocale() override;
    void checkInstallation() override;
    void loadStrings() override;

    // Start-up steps.
    void initDataModel(bool lobbyFromSettings);
    // The screens' sizes for the device description, again whenever the screens change.
    void watchScreens();
    void updateScreenSizes(const QScreen* leaving = nullptr);
    void loadPlayerNotes();
    void applyHandsHistorySettings();
    cdm::CServerAddress lobbyAddress() const;
    void setLocale(const kel::base::CStringUtf8& code);

    // Ctrl+F5: image and skin caches dropped, strings and skins read again, the lobby address
    // taken again from Client.ini.
    void reloadResources();
    // What the dialogs below ask of the manager; installed between start and stop.
    CAppDialogHosts& dialogHosts() { return *m_dialogHosts; }
    utils::ILoginPromptHost& loginPrompts();
    IAppWindows* appWindows() const { return m_windows; }
    // The room's countries, filled from the data model when asked while empty.
    const CCountryList& countries();
    // A server text in a non-blocking information box on a later turn of the event loop (after
    // delayMs); dropped unshown when the manager goes first.
    void showServerMessageLater(const kel::base::CStringUtf8& text, int delayMs = 0);

    cdm::CClientDataModel* dataModel() const { return m_dataModel.get(); }
    CNotificationPump* notificationPump() const { return m_pump.get(); }
    CNotificationSink* notificationSink() const { return m_sink.get(); }
    CAvatarDownloader* avatarDownloader() const { return m_avatarDownloader.get(); }
    CSessionDurationManager* sessionDurationManager() const { return m_sessionDuration.get(); }

    // The manager as the requester of its own requests: replies come back to its sink.
    const void* requester() const { return static_cast<const IQueuedNotificationSink*>(this); }

    // ---- notifications ----
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return kHandlerFlags; }
    // The login failures the manager's word names are the session's to answer.
    ILoginOutcomes* loginOutcomes() override;
    void onNTDisconnected(const cdm::CNotification* n);
    // The new-version question; the program ends after the answer.
    void onVersionRejected(const cdm::CNotification* n);
    void onBadCertificate(const cdm::CNotification* n);
    void onServerDown(const cdm::CNotification* n);
    void checkSystemTime();
    void onNotifyFromServer(const cdm::CNotification* n);
    // A Countries reply: the list is taken again from the data model.
    void onCountries(const cdm::CNotification* n);
    void onAccountResponse(const cdm::CNotification* n);
    // The player's tournaments read back after a registration's answer was lost: he is told
    // what the room holds.
    void onRegistrationsReadBack(const cdm::CNotification* n);
    IAppManagerHelper* windowFactory() const { return m_windowFactory; }

    // ---- the main window ----
    // What the lobby windows and the table windows share about the main window's close and
    // the first automatic login (GUI thread).
    CMainWindowFlags& mainWindowFlags() { return m_mainWindowFlags; }
    // A refused certificate was told: the program ends once the player closes that box.
    bool certificateRefusalTold() const { return m_badCertificateTold; }

    // ---- other windows ----
    // The game's one casino window: brought forward when open, else made and placed.
    gui::IZevazDialog* openCasinoGame(const kel::base::CStringUtf8& gameId,
                                      const kel::base::CStringUtf8& address, bool flag);

    // ---- tables and their windows ----
    gui::IZevazDialog* openTableWindow(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                       bool bringForward, std::int32_t seat,
                                       const scl::CPosition* frame,
                                       const AutoActionStates* autoActions, bool windowFlag);
    gui::IZevazDialog* openReplay(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                  std::uint32_t gameId);
    // The notification's table from the tables store, else the copy its seating kept.
    CTableInfo seatedTableOf(const cdm::CNotification* n);
    void onNTGoToTable(const cdm::CNotification* n);
    void onNTPlayerFoundTablesUpdated(const cdm::CNotification* n);
    void onPlayNowResponse(const cdm::CNotification* n);
    void onNTTablesListUpdated(const cdm::CNotification* n);
    void onNTTableSeatReserved(const cdm::CNotification* n);
    void onWaitListAnswer(const cdm::CNotification* n);
    // The player's seat at a table has become a seated one: the window's muck and run-it-twice
    // choices go to the table.
    void onSeatTaken(const cdm::CNotification* n);
    // A stored replay (kind 80): a replay window opens on it.
    void onReplayReady(const cdm::CNotification* n);
    // The player's own picture is gone from the server: its file and cached images go too.
    void dropOwnAvatar(const cdm::CNotification* n);
    // The client skin's sounds re-read the player's adjustments.
    void reloadSoundSettings();
    const std::map<std::uint32_t, std::int32_t>& pendingSeats() const { return m_pendingSeats; }
    // The request whose answer (kind 50) reopens the player's tables at login.
    void setPendingFindTablesRequest(std::uint32_t id) { m_pendingFindTablesRequest = id; }
    std::uint32_t pendingFindTablesRequest() const { return m_pendingFindTablesRequest; }

    // ---- collaborators ----
    // The player's login and session: logging in and out, the login dialogs, the answers to a
    // failed login, and what the configuration, a login and a logout set going.
    CAppSession& session() { return *m_session; }
    const CAppSession& session() const { return *m_session; }
    // The open dialogs, the main window among them, and the boxes over them.
    CAppDialogs& appDialogs() { return *m_dialogs; }
    const CAppDialogs& appDialogs() const { return *m_dialogs; }
    CTableLayouts& layouts() { return *m_layouts; }
    const CTableLayouts& layouts() const { return *m_layouts; }
    CPlayerNotesService& notes() { return *m_notes; }
    CGameOptions& gameOptions() { return *m_gameOptions; }
    const CGameOptions& gameOptions() const { return *m_gameOptions; }
    CTableWindows& tableWindows() { return *m_tableWindows; }
    const CTableWindows& tableWindows() const { return *m_tableWindows; }
    // Opening a table under the client-wide rules.
    CTableOpener& tableOpener() { return *m_tableOpener; }
    // Registration, the tournament lobby and the tables tournaments seat the player at.
    CTournamentNavigation& tournaments() { return *m_tournaments; }
    const CTournamentNavigation& tournaments() const { return *m_tournaments; }
    CWebCommands& webCommands() { return *m_webCommands; }
    // The web services and addresses: requestors made on first use once the data model exists.
    CAppWebServices& webServices() { return *m_webServices; }
    const CAppWebServices& webServices() const { return *m_webServices; }
    // The player's responsible-gaming limits and the changes the limit pages ask for.
    CPlayerLimits& limits() { return *m_limits; }
    const CPlayerLimits& limits() const { return *m_limits; }
    CAppAnalytics& analytics() { return *m_analytics; }
    const CAppAnalytics& analytics() const { return *m_analytics; }
    const CSpinPrizePools& spinPrizePools() const { return *m_spinPrizePools; }
    const CWebCommands& webCommands() const { return *m_webCommands; }
    const CPlayerNotesService& notes() const { return *m_notes; }

private:
    void showTooManyTablesBox(const CTableInfoPermanent& table);
    // The server configuration; null before the data model is made.
    const CMiniConfig* loadedConfig() const;
    ITablePlayWindow* findTableWindow(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                      bool bringForward);
    void requestTablesFor(const CMessage& playNowRequest);
    kel::base::CStringUtf8 readCertificate(const char* name) const;
    void deleteServices();

    struct Hosts;

    IAppManagerHelper* m_windowFactory;
    IAppWindows* m_windows;
    CMainWindowFlags m_mainWindowFlags;
    kel::base::config::CLibraryList m_libraries;
    std::unique_ptr<cdm::CClientDataModel> m_dataModel;
    bool m_roomAuthorityTrusted = false;
    // The refused certificate's box is up or was shown: a second server's refusal adds none.
    bool m_badCertificateTold = false;
    // A server's shutdown box stands until the player closes it; another shutdown meanwhile
    // adds none. Shared with the box's completion, which may run after the manager is gone.
    std::shared_ptr<bool> m_serverDownBoxOpen = std::make_shared<bool>(false);
    std::unique_ptr<CNotificationPump> m_pump;
    std::unique_ptr<CNotificationSink> m_sink;
    // Context of the screen connections: they end with it.
    std::unique_ptr<QObject> m_screenWatch;
    std::map<std::uint32_t, std::int32_t> m_pendingSeats;
    std::uint32_t m_pendingFindTablesRequest = 0;
    // The settings store every option read and write goes through: one for the manager's run,
    // made on first use where the simple manager placed the settings.
    std::unique_ptr<CAppSettings> m_optionSettings;

    CRegistrationReadBack m_registrationReadBack;

    // Services, deleted in this order's reverse only by the destructor: stopApp deletes them
    // in the order the shutdown needs (deleteServices).
    std::unique_ptr<CLocalFileStore> m_avatarsFolder;
    std::unique_ptr<CAvatarDownloader> m_avatarDownloader;
    std::unique_ptr<ISessionDurationServer> m_sessionServer;
    std::unique_ptr<CSessionDurationManager> m_sessionDuration;
    CCountryList m_countries;
    // Context of the deferred calls: they go with it.
    std::unique_ptr<QObject> m_deferred;
    std::unique_ptr<CAppDialogHosts> m_dialogHosts;
    // The hosts go after the collaborators that reach the manager through them.
    std::unique_ptr<Hosts> m_hosts;
    // The registry the collaborators below reach; it goes after them.
    std::unique_ptr<CAppDialogs> m_dialogs;
    std::unique_ptr<CTableWindows> m_tableWindows;
    std::unique_ptr<CTableOpener> m_tableOpener;
    std::unique_ptr<CWebCommands> m_webCommands;
    std::unique_ptr<CAppWebServices> m_webServices;
    std::unique_ptr<CPlayerLimits> m_limits;
    std::unique_ptr<CAppAnalytics> m_analytics;
    std::unique_ptr<CSpinPrizePools> m_spinPrizePools;
    std::unique_ptr<CTableLayouts> m_layouts;
    std::unique_ptr<CPlayerNotesService> m_notes;
    std::unique_ptr<CGameOptions> m_gameOptions;
    std::unique_ptr<CServerStoredOptions> m_storedOptions;
    // After the collaborators it reaches.
    std::unique_ptr<CTournamentNavigation> m_tournaments;
    std::unique_ptr<CAppSession> m_session;
};

}  // namespace cc
}  // namespace Zevaz
