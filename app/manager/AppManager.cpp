/*
 * Builds, starts and stops the running client around one data model. A start makes the model, then
 * the pump on it, then the sink through which notifications reach the manager, and then the
 * services that hold pointers to them; stopping and destruction take these down the other way
 * round. The collaborators live as long as the manager and reach it through small host objects.
 * Host calls that need the data model or the window factory look it up each time and, where it is
 * missing, do nothing or give an empty answer.
 */
#include "app/manager/AppManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogHosts.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppManagerHosts.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/PlayerLimits.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/ServerStoredOptions.h"
#include "app/manager/SpinPrizePools.h"
#include "app/manager/TableWindows.h"
#include "app/manager/WebCommands.h"
#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "controls/images/Image.h"
#include "controls/window/Window.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/connection/SendingOut.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/FormatterServices.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/common/QtText.h"
#include "services/files/LocalFileStore.h"
#include "services/notifications/NotificationPump.h"
#include "services/purchasing/ClubPurchasingService.h"
#include "services/session/SessionDurationManager.h"
#include "services/settings/AppSettings.h"
#include "services/system/RoomWebSite.h"
#include "services/update/UpdateFileList.h"
#include "services/web/NetworkClient.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

// The lobby when Client.ini names none.
constexpr const char* kDefaultLobbyHost = "lobby.vostrazevaz.com";
constexpr std::uint32_t kDefaultLobbyPort = 20001;
// How long a close waits at most for the lobby's last messages to be written.
constexpr int kLastMessagesMs = 500;

// Sleeps, yet lets the thread's event loop run (the HTTP client needs it) when there is one.
// Keeps the events flowing while busy() holds, for milliseconds at most. Between events the
// thread waits for the next one (a wake-up timer bounds each wait) instead of spinning, which
// would keep a core busy all the while.
void pauseAlertableWhile(const std::function<bool()>& busy, int milliseconds) {
    // The limit is measured from here by a monotonic clock. It is tested only between events, so a
    // slow event handler can stretch the wait past it.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QTimer> wake;
    // A QTimer needs Qt's event dispatcher, so without an application object the loop below falls
    // back to plain sleeping.
    if (QCoreApplication::instance()) {
        wake = std::make_unique<QTimer>();
        wake->start(10);
    }
    // busy() is asked first, so nothing is waited for when the work is already done. With no other
    // events and a limit of 500 ms, the 10 ms wake-up gives about 50 checks.
    while (busy() && timer.elapsed() < milliseconds) {
        // WaitForMoreEvents blocks until something arrives, which the wake-up timer guarantees.
        // User input is held back rather than lost: Qt delivers it at a later call without the
        // exclusion, so no click is handled in the middle of a shutdown.
        if (wake)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// The table holds text keys, not texts, so each call answers in the language set at that moment.
// Letters are matched by case: 'V' finds the VIP card label, 'v' finds nothing.
CStringUtf8 accountFeatureLabel(std::int32_t letter) {
    static const std::map<std::int32_t, const char*> kLabels = {
        {'R', "dlg.account.label-features-rabbit-hunting"},
        {'B', "dlg.account.label-features-number-of-timebanks"},
        {'E', "dlg.account.label-features-number-of-emojies"},
        {'N', "dlg.account.label-features-number-of-change-user-name"},
        {'C', "dlg.account.label-features-number-of-extra-clubs"},
        {'O', "dlg.account.label-features-show-opponent-statistics"},
        {'V', "dlg.account.label-features-vip-card"},
    };
    const auto found = kLabels.find(letter);
    return found == kLabels.end() ? CStringUtf8() : globalStrings().text(found->second);
}

// When the factory is not an IAppWindows as well, or is null, the cast gives null and the manager
// runs without the windows' companion.
CAppManager::CAppManager(IAppManagerHelper* windowFactory, CAppFolders folders)
    : CAppManager(windowFactory, dynamic_cast<IAppWindows*>(windowFactory), std::move(folders)) {}

// Members are built in the order the header declares them, whatever the order of this list. Each
// collaborator takes references to earlier ones, so moving a declaration in the header can hand
// out a reference made from a null pointer.
CAppManager::CAppManager(IAppManagerHelper* windowFactory, IAppWindows* windows,
                         CAppFolders folders)
    : CSimpleAppManager(std::move(folders), ESkins::withTables),
      m_windowFactory(windowFactory),
      m_windows(windows),
      m_deferred(std::make_unique<QObject>()),
      m_dialogHosts(std::make_unique<CAppDialogHosts>(*this)),
      m_hosts(std::make_unique<Hosts>(*this)),
      m_dialogs(std::make_unique<CAppDialogs>(*m_hosts->dialogs, *this)),
      m_tableWindows(std::make_unique<CTableWindows>(*m_dialogs, *m_hosts->tableWindows)),
      m_tableOpener(std::make_unique<CTableOpener>(*m_hosts->tableOpener, *m_tableWindows)),
      m_webCommands(std::make_unique<CWebCommands>(*m_hosts->webCommands)),
      m_webServices(std::make_unique<CAppWebServices>(*m_hosts->webServices, *m_webCommands)),
      m_limits(std::make_unique<CPlayerLimits>(*m_hosts->limits)),
      m_analytics(std::make_unique<CAppAnalytics>(*m_hosts->analytics)),
      m_spinPrizePools(std::make_unique<CSpinPrizePools>()),
      m_layouts(std::make_unique<CTableLayouts>(*m_hosts->layouts)),
      m_notes(std::make_unique<CPlayerNotesService>(*m_hosts->options)),
      m_gameOptions(std::make_unique<CGameOptions>(*m_hosts->options, *m_hosts->gameOptions)),
      m_storedOptions(std::make_unique<CServerStoredOptions>(*m_hosts->storedOptions,
                                                             *m_gameOptions, *m_notes)),
      m_tournaments(std::make_unique<CTournamentNavigation>(*m_hosts->tournaments, *m_dialogs,
                                                            *m_tableWindows, *m_tableOpener,
                                                            *m_gameOptions, *m_spinPrizePools)),
      m_session(std::make_unique<CAppSession>(*m_hosts->session, *m_dialogs, *m_tableWindows,
                                              *m_layouts, *m_gameOptions, *m_analytics,
                                              *m_webServices, *m_notes, *m_tournaments)) {
    // The libraries are only listed here. startApp initialises them before anything else, and
    // stopApp shuts them down last, once the data model is gone.
    m_libraries.add(std::make_unique<kel::base::config::CSocketInitializer>());
    m_libraries.add(std::make_unique<kel::base::config::CSSLInitializer>());
    m_libraries.add(std::make_unique<kel::base::config::CLegacyInit>());
    // The pages' commands that their own window does not take come here.
    scl::IBanner::setFallbackEvents(m_webCommands.get());
}

// Defined in this file because the header only forward-declares most of the owned types, and
// unique_ptr needs them complete to delete them.
CAppManager::~CAppManager() {
    // The banners keep a plain pointer to m_webCommands, which must not outlive the object behind
    // it.
    scl::IBanner::setFallbackEvents(nullptr);
    m_dialogHosts.reset();
    // Deleting the context cancels the calls showServerMessageLater still has waiting, which would
    // otherwise use m_dialogs.
    m_deferred.reset();
    // Hosts that are still called during the teardown below now find no window factory and skip
    // the window work.
    m_windows = nullptr;
    m_windowFactory = nullptr;
    // After a stop these are gone already; otherwise the services go before the sink, the
    // sink before the pump, the pump before the model whose worker runs its passes.
    m_analytics->drop();
    // Run in the body, while m_webServices still exists: the members themselves are destroyed only
    // after it.
    deleteServices();
    m_sink.reset();
    m_pump.reset();
    m_dataModel.reset();
}

bool CAppManager::startApp(bool installContent, bool lobbyFromSettings) {
    m_libraries.initLibraries();
    if (!CSimpleAppManager::startApp(installContent, lobbyFromSettings))
        return false;
    // The steps that follow depend on this one: the avatar downloader is given the model and the
    // pump, and the hand history settings are written straight into the model without a null
    // check.
    initDataModel(lobbyFromSettings);
    m_dialogHosts->install();
    // Made afresh where the simple manager placed the settings.
    m_optionSettings.reset();
    m_gameOptions->loadGameOptions();
    loadPlayerNotes();
    applyHandsHistorySettings();
    KEL_LOG_INFO(managerLog(), "The app manager has been started.");
    // The new one is in place before an earlier one goes.
    auto server =
        makeDataModelSessionServer(m_dataModel->accountRequests(), m_dataModel->sessionRequests(),
                                   m_dataModel->account(), m_dataModel->session());
    // The duration manager keeps a plain pointer to the server made just above, so the two are
    // always replaced as a pair.
    auto sessionDuration = std::make_unique<CSessionDurationManager>(server.get(), m_dialogs.get());
    // After the swaps the locals hold the earlier pair. Locals are destroyed in reverse order of
    // declaration, so the earlier duration manager goes before the server it points to.
    std::swap(m_sessionServer, server);
    std::swap(m_sessionDuration, sessionDuration);
    return true;
}

void CAppManager::deleteServices() {
    // The duration manager goes first, as it points to the session server. The downloader likewise
    // goes before the folder it writes to. Calling this again is harmless for the pointers, which
    // are simply empty by then.
    m_sessionDuration.reset();
    m_sessionServer.reset();
    m_webServices->drop();
    m_avatarDownloader.reset();
    m_avatarsFolder.reset();
}

// Two waits can add up here: at most about 500 ms for the lobby and 5000 ms for the analytics, so
// a stop on a dead network takes some five and a half seconds.
void CAppManager::stopApp() {
    KEL_LOG_INFO(managerLog(), "The app manager is being stopped");
    m_dialogHosts->uninstall();
    // Ended before the waits, so that its last batch can already be on its way while the lobby is
    // served. The service itself is kept until drop(), because isSending() is asked of it
    // meanwhile.
    m_analytics->endSession();
    deleteServices();
    // With the sink gone, the events run during the waits below bring no more notifications to the
    // manager.
    m_sink.reset();
    if (m_dataModel) {
        // Sent while the model and its worker still run; the reset further down would take the
        // message with it.
        m_dataModel->accountRequests().requestAppWillBeClosed(requester());
        // The worker writes the lobby's last messages out; once its socket has them there is
        // nothing to wait for, and a lobby that is down would never take them.
        pauseAlertableWhile([this] { return cdm::isSendingOut(m_dataModel->lobbyServer()); },
                            kLastMessagesMs);
    }
    // A slow network or a busy machine: the last batch gets a few seconds to go out.
    if (m_analytics->service())
        pauseAlertableWhile([this] { return m_analytics->isSending(); }, 5000);
    m_analytics->drop();
    CSimpleAppManager::stopApp();
    m_notes->clear();
    // A later start begins a new run: no seat, table or entry of this one is followed there.
    m_tournaments->clear();
    // A find-tables answer is recognised by its request id, so an id left over from this run could
    // match a reply in the next one.
    m_pendingFindTablesRequest = 0;
    m_pendingSeats.clear();
    m_optionSettings.reset();
    // The screen connections end before the model they report to.
    m_screenWatch.reset();
    m_pump.reset();
    m_dataModel.reset();
    m_libraries.shutdownLibraries();
}

CStringUtf8 CAppManager::readCertificate(const char* name) const {
    // The content's own copy first, then the one built into the program; none means the
    // system's authorities.
    for (const CStringUtf8& path :
         {contentFolderPath() + "certs/" + name, CStringUtf8(":/certs/") + name}) {
        // A path starting with ":/" is read by QFile from the resources compiled into the program,
        // so both places go through the same code.
        QFile file(toQString(path));
        // Only a failed open moves on to the next place. A file that opens but is empty ends the
        // search with an empty text.
        if (file.open(QIODevice::ReadOnly))
            return fromQString(QString::fromUtf8(file.readAll()));
    }
    return CStringUtf8();
}

void CAppManager::initDataModel(bool lobbyFromSettings) {
    const CStringUtf8 caCertificate = readCertificate("ca-certificate.crt");
    // A client certificate is used only with its key beside it.
    CStringUtf8 clientCertificate;
    const CStringUtf8 clientKey = readCertificate("client_certificate.key");
    // Certificate and key are passed on as one text, the certificate first. Without a key the text
    // stays empty and the model gets no client certificate.
    if (!clientKey.isEmpty())
        clientCertificate = readCertificate("client_certificate.crt") + "\n" + clientKey;
    const CStringUtf8 locale = globalStrings().currentQualifier();
    // The room's own authority vouches for its web services as for its lobby (its support
    // desk, say); taken once, as the program's HTTP client lives on.
    if (!caCertificate.isEmpty() && !m_roomAuthorityTrusted) {
        networkClient()->addTrustedAuthorities(QByteArray(caCertificate.c_str()));
        // Stays set across stopApp, so a second start does not add the same authority again. While
        // no certificate has been found it stays false, and a later start can still add one.
        m_roomAuthorityTrusted = true;
    }

    // Emptied before the new model is made: assigning over the old model would destroy it while
    // the pump and the sink still point to it.
    m_sink.reset();
    m_pump.reset();
    m_dataModel.reset();
    if (lobbyFromSettings)
        m_dataModel = std::make_unique<cdm::CClientDataModel>(lobbyAddress(), locale,
                                                              clientCertificate, caCertificate);
    else
        m_dataModel =
            std::make_unique<cdm::CClientDataModel>(locale, clientCertificate, caCertificate);
    // Needs the model, as updateScreenSizes does nothing without one; done before the start so
    // that the model has the sizes from the beginning.
    watchScreens();
    m_dataModel->setStarted(true);
    m_pump = std::make_unique<CNotificationPump>(m_dataModel.get(), false);
    // The host is set before the sink is attached, so the pump already has its window services
    // when the manager becomes a receiver.
    m_pump->setSinkHost(m_dialogs.get());
    m_sink = std::make_unique<CNotificationSink>(m_dataModel.get(), m_pump.get(), true);
    m_sink->attach(this);
    const CStringUtf8 lastSessionAuth = m_session->loadLastSessionAuth();
    // The stored text fills both places: it is the current session until a login changes it, and
    // the previous one to compare or resume from.
    m_dataModel->session().setSessionText(lastSessionAuth);
    m_dataModel->session().setPreviousSessionText(lastSessionAuth);
}

ILoginOutcomes* CAppManager::loginOutcomes() {
    return m_session.get();
}

void CAppManager::watchScreens() {
    // Replacing the context deletes the earlier one and its connections with it, so a second start
    // does not report each change twice.
    m_screenWatch = std::make_unique<QObject>();
    // Null for a console application or none at all; then there are no screens to follow and none
    // are reported.
    auto* const app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject* const context = m_screenWatch.get();
    // Captures by value, because the screenAdded handler keeps a copy that runs long after this
    // method has returned.
    const auto watch = [this, context](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, context,
                         [this] { updateScreenSizes(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, context, [this, watch](QScreen* screen) {
        watch(screen);
        updateScreenSizes();
    });
    // The departing screen is passed along so that its size is left out even if screens() still
    // lists it.
    QObject::connect(app, &QGuiApplication::screenRemoved, context,
                     [this](QScreen* screen) { updateScreenSizes(screen); });
    updateScreenSizes();
}

void CAppManager::updateScreenSizes(const QScreen* leaving) {
    // A screen signal can still arrive while the destructor has dropped the model but not yet the
    // watch.
    if (!m_dataModel || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The list is built whole each time and replaces the former one. With screens of 1920x1080 and
    // 2560x1440 and the second one leaving, only (1920, 1080) is sent. Qt gives these sizes in
    // device-independent pixels, so a scaled display reports less than its physical resolution.
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != leaving)
            sizes.emplace_back(screen->size().width(), screen->size().height());
    }
    m_dataModel->setScreenSizes(std::move(sizes));
}

cdm::CServerAddress CAppManager::lobbyAddress() const {
    // The file is opened anew at each call, which is how reloadResources picks up an edited
    // address.
    CAppSettings settings(clientIniPath());
    cdm::CServerAddress address;
    // Host and port fall back separately: a file that names only a host gives that host with port
    // 20001.
    address.host = settings.getString("Connection/LobbyAddress", kDefaultLobbyHost);
    address.port = settings.getUInt("Connection/LobbyClientPort", kDefaultLobbyPort);
    return address;
}

void CAppManager::loadPlayerNotes() {
    const CStringUtf8 avatars = appDataFolderPath() + "avatars";
    // The exception leaves startApp, so a start does not go on without a folder for the pictures.
    if (!kel::base::directoryExists(avatars) && !kel::base::createDirectories(avatars))
        throw kel::base::EOSError("Cannot create " + avatars);
    // The downloader goes before the folder it writes to.
    m_avatarDownloader.reset();
    m_avatarsFolder = std::make_unique<CLocalFileStore>(avatars + "/");
    // Takes plain pointers to the model, the pump and the folder, so it has to be deleted before
    // each of them; deleteServices sees to that on a stop.
    m_avatarDownloader = std::make_unique<CAvatarDownloader>(
        m_dataModel.get(), m_pump.get(), networkClient(), m_avatarsFolder.get());
    m_notes->loadNotesFile(applicationFolderPath() + "PlayerNotes.xml");
}

void CAppManager::applyHandsHistorySettings() {
    CAppSettings settings;
    const CStringUtf8 folder = settings.getString("HandsHistoryDir", "");
    const std::int32_t days = settings.getInt("HandsHistoryDays", 30);
    // Saving needs both a folder and the switch: SaveHandsHistory set to true with an empty
    // HandsHistoryDir still gives false. A missing HandsHistoryDays means 30.
    const bool enabled = !folder.isEmpty() && settings.getBool("SaveHandsHistory", false);
    m_dataModel->handHistory().setHandHistorySettings(enabled, folder, days);
}

void CAppManager::setLocale(const CStringUtf8& code) {
    // Set first, because applyLocale reads the current qualifier back to tag its notification.
    globalStrings().setQualifier(code);
    applyLocale();
}

bool CAppManager::isActive() {
    const bool recorded = CSimpleAppManager::isActive();
    // A forced orientation returns the simple manager's answer even when it is false; without one,
    // a true answer needs no look at the window.
    if (forcedOrientationCode() != 0 || recorded)
        return recorded;
    scl::IForm* form = gui::toForm(m_dialogs->mainWindow());
    // The null test must stay first, as there is no form before a main window is set. A window
    // laid out for the other orientation does not count, even when it is in front.
    if (!form || !form->formWindow()->isCreated() || form->formWindow()->isHidden() ||
        form->orientation() != screenOrientation())
        return false;
    const QWidget* main = form->formWindow()->qtWidget();
    // Null while another program has the focus, which makes the answer false.
    const QWidget* active = QApplication::activeWindow();
    return main && active && (active == main || active->window() == main);
}

void CAppManager::applyLocale() {
    CSimpleAppManager::applyLocale();
    // Before the model exists only the simple manager's part applies; initDataModel later hands
    // the current qualifier to the new model's constructor.
    if (!m_dataModel)
        return;
    auto notification = std::make_unique<cdm::CNotification>(cdm::ntLocaleChanged);
    // The new qualifier travels as the tag, so a receiver can read the language from the
    // notification itself.
    notification->setTag(globalStrings().currentQualifier());
    m_dataModel->postNotification(std::move(notification));
    m_dataModel->requestChangeLocale();
}

void CAppManager::checkInstallation() {
    CSimpleAppManager::checkInstallation();
    CInstallFolders folders;
    folders.applicationFolder = applicationFolderPath();
    folders.contentFolder = contentFolderPath();
    folders.updateListPath = appDataFolderPath() + "update.filelist";
    // The sleep is passed in as a function and blocks the calling thread; no events are handled
    // during it.
    applyPendingUpdates(
        [](std::int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
        folders);
}

void CAppManager::reloadResources() {
    // The caches go first, so that what is read next cannot be answered from the old images or
    // from remembered lookups of which files exist.
    scl::clearImageCaches();
    gui::clearExistenceCaches();
    // The enum texts are not rebuilt here (the manager's own loadStrings does that).
    CSimpleAppManager::loadStrings();
    initSkins();
    if (m_dataModel)
        m_dataModel->setLobbyAddress(lobbyAddress());
}

utils::ILoginPromptHost& CAppManager::loginPrompts() {
    return *m_dialogHosts;
}

namespace {

// The data model's country records as the list takes them (it copies each).
std::vector<std::shared_ptr<CCountryInfo>> countryRecords(const cdm::CClientDataModel& model) {
    std::vector<std::shared_ptr<CCountryInfo>> records;
    // Null records are skipped, so the result can be shorter than the model's list.
    for (const auto& country : model.accountQueries().countries())
        if (country)
            records.push_back(std::make_shared<CCountryInfo>(*country));
    return records;
}

}  // namespace

const CCountryList& CAppManager::countries() {
    // While the model has no countries either, the list stays empty and the next call tries again.
    // The returned reference is to the member, so a later onCountries changes what its holder
    // sees.
    if (m_countries.isEmpty() && m_dataModel)
        m_countries.fill(countryRecords(*m_dataModel));
    return m_countries;
}

void CAppManager::onCountries(const cdm::CNotification*) {
    // Refills even a list that already has entries, unlike countries(), which fills only an empty
    // one.
    if (m_dataModel)
        m_countries.fill(countryRecords(*m_dataModel));
}

void CAppManager::showServerMessageLater(const CStringUtf8& text, int delayMs) {
    // The call holds its own copy of the text; it goes unrun with the manager's context.
    QTimer::singleShot(delayMs, m_deferred.get(), [this, text] {
        // The caption is looked up when the call runs, so it follows a language change made during
        // the delay; the text stays as it was given.
        m_dialogs->showInfoBox(text, globalStrings().text("common-string.server"));
    });
}

void CAppManager::loadStrings() {
    CSimpleAppManager::loadStrings();
    // Comes after the strings are loaded, so that the enum texts match the language just read.
    initEnumConverters();
}

// Each host is given the manager while it is still being built and most of its members are empty.
// They may only be used once a host is called, not while it is constructed.
CAppManager::Hosts::Hosts(CAppManager& app)
    : layouts(std::make_unique<LayoutsHost>(app)),
      options(std::make_unique<OptionsHost>(app)),
      gameOptions(std::make_unique<GameOptionsHost>(app)),
      storedOptions(std::make_unique<StoredOptionsHost>(app)),
      tableWindows(std::make_unique<TableWindowsHost>(app)),
      webCommands(std::make_unique<WebCommandsHost>(app)),
      analytics(std::make_unique<AnalyticsHost>(app)),
      webServices(std::make_unique<WebServicesHost>(app)),
      limits(std::make_unique<LimitsHost>(app)),
      tableOpener(std::make_unique<TableOpenerHost>(app)),
      tournaments(std::make_unique<TournamentsHost>(app)),
      dialogs(std::make_unique<DialogsHost>(app)),
      session(std::make_unique<SessionHost>(app)) {}

// Out of line because deleting the hosts through unique_ptr needs their complete types.
CAppManager::Hosts::~Hosts() = default;

void CAppManager::Hosts::WebServicesHost::showReleaseNotes(const kel::base::CStringUtf8& html) {
    if (m_app.m_windowFactory)
        m_app.m_windowFactory->showReleaseNotes(m_app.m_dataModel.get(), m_app.m_pump.get(),
                                                m_app.m_dialogs->mainWindow(), html);
}

void CAppManager::Hosts::LimitsHost::requestSavePlayerLimit(std::int32_t operation, bool active,
                                                            std::int64_t value,
                                                            const void* requester) {
    // A null requester stands for the manager, so the reply then comes back to its own sink; a
    // page that passes itself gets the reply instead.
    if (m_app.m_dataModel)
        m_app.m_dataModel->accountRequests().requestSavePlayerLimit(
            operation, active, value, requester ? requester : m_app.requester());
}

void CAppManager::Hosts::OptionsHost::sendOption(const CStringUtf8& key, const CStringUtf8& value) {
    // Without a model the change is not queued for later: it simply does not reach the server.
    if (m_app.m_dataModel)
        m_app.m_dataModel->accountRequests().requestSaveCustomOption(key, value, m_app.requester());
}

void CAppManager::Hosts::OptionsHost::removeOption(const CStringUtf8& key) {
    if (m_app.m_dataModel)
        m_app.m_dataModel->accountRequests().requestDeleteCustomOption(key, m_app.requester());
}

CAppSettings& CAppManager::Hosts::OptionsHost::settings() {
    // startApp and stopApp drop this store, so a reference obtained here must not be kept across
    // either of them.
    if (!m_app.m_optionSettings)
        m_app.m_optionSettings = std::make_unique<CAppSettings>();
    return *m_app.m_optionSettings;
}

bool CAppManager::Hosts::TableWindowsHost::isSeatedAt(std::uint32_t tableId) const {
    if (!m_app.m_dataModel)
        return false;
    // Read at each call, so the answer follows the player who is current now. One seat with his id
    // is enough.
    const std::uint32_t me = m_app.m_dataModel->currentPlayerId();
    for (const auto& seat : m_app.m_dataModel->tablesStore().getSeats(tableId)) {
        if (seat.playerId == me)
            return true;
    }
    return false;
}

std::size_t CAppManager::Hosts::TableWindowsHost::countTournamentLobbies(
    std::uint32_t tournamentId) {
    return m_app.m_windowFactory
               ? m_app.m_windowFactory->listTournamentLobbies(tournamentId, m_app.m_dialogs.get())
                     .size()
               : 0;
}

const gui::CTableHotKeysOptions& CAppManager::Hosts::TableWindowsHost::hotKeys() const {
    return m_app.m_gameOptions->tableHotKeys();
}

void CAppManager::Hosts::DialogsHost::postNotification(
    std::unique_ptr<cdm::CNotification> notification) {
    if (m_app.m_dataModel)
        m_app.m_dataModel->postNotification(std::move(notification));
}

void CAppManager::Hosts::StoredOptionsHost::postOptionsApplied() {
    if (m_app.m_dataModel)
        m_app.m_dataModel->postNotification(ntPlayerOptionsApplied);
}

const CMiniConfig* CAppManager::loadedConfig() const {
    // The pointer leads into the model and is dead after a stop or a new initDataModel; ask again
    // rather than keep it.
    return m_dataModel ? &m_dataModel->clientConfig() : nullptr;
}

CStringUtf8 CAppManager::Hosts::WebCommandsHost::roomWebSite() const {
    return roomWebSiteAddress(m_app.clientIniPath());
}

std::vector<gui::CGameOptionsHolder*> CAppManager::Hosts::GameOptionsHost::mirrors() const {
    std::vector<gui::CGameOptionsHolder*> found;
    for (const auto& [key, dialog] : m_app.m_dialogs->dialogs()) {
        // A cross-cast: only dialogs that are also option holders are taken. The pointers are not
        // owned and hold only while those dialogs stay open, so the list is for use at once.
        if (auto* mirror = dynamic_cast<gui::CGameOptionsHolder*>(dialog))
            found.push_back(mirror);
    }
    return found;
}

bool CAppManager::Hosts::GameOptionsHost::mayChangeChatColour() const {
    // Without a model there is no player level to ask, and the answer is no.
    return m_app.m_dataModel &&
           m_app.m_dataModel->accountQueries().getPlayerLevelInfo().allowChangeChatColor();
}

}  // namespace cc
}  // namespace Zevaz
