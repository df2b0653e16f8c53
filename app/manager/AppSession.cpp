// The player's login and session: the login and logout, the dialogs that lead to them, the
// answers to a failed login, and what the configuration, a login, a logout and the account's
// updates set going.

#include "app/manager/AppSession.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/AppWindows.h"
#include "app/manager/GameOptions.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "app/manager/TournamentNavigation.h"
#include "config/EndpointUrl.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TournamentInfo.h"
#include "services/account/SavedCredentials.h"
#include "services/crypto/TextCipher.h"
#include "services/notifications/NotificationSink.h"
#include "services/session/SessionDurationManager.h"
#include "services/settings/AppSettings.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

namespace {

constexpr const char* kLastSessionAuth = "LastSessionAuth";
constexpr std::int32_t mtLogout = 5;
// The lobby's filter changes.
constexpr std::int32_t kTablesFilterChanged = 63;
constexpr std::int32_t kTournamentsFilterChanged = 64;
constexpr std::int32_t kTablesGameTypeChanged = 65;
// Login answers that end an automatic login without leaving the player untold.
constexpr std::int32_t kLoginAccepted = 2;
constexpr std::int32_t kLoginActivationRequired = 7;
constexpr std::int32_t kLoginVersionRefused = 9;
constexpr std::int32_t kLoginCodeRequired = 10;
constexpr std::int32_t kLoginPasswordResetRequired = 14;

bool isLoginResult(const CNotification* n, std::int32_t code) {
    const CMessage* reply = n->reply();
    return n->kind() == cdm::ntResponse && reply && reply->typeId() == cdm::mtResult &&
           reply->get(keys::Result::resultCode) == code && n->tag() == "lobby";
}

}  // namespace

CAppSession::CAppSession(IAppSessionHost& host, CAppDialogs& dialogs, CTableWindows& tableWindows,
                         CTableLayouts& layouts, CGameOptions& gameOptions,
                         CAppAnalytics& analytics, CAppWebServices& webServices,
                         CPlayerNotesService& notes, CTournamentNavigation& tournaments)
    : m_host(host),
      m_dialogs(dialogs),
      m_tableWindows(tableWindows),
      m_layouts(layouts),
      m_gameOptions(gameOptions),
      m_analytics(analytics),
      m_webServices(webServices),
      m_notes(notes),
      m_tournaments(tournaments),
      m_deferred(std::make_unique<QObject>()) {}

CAppSession::~CAppSession() = default;

bool CAppSession::isLoggedIn() const {
    return model() && model()->session().loggedIn;
}

std::uint32_t CAppSession::playerId() const {
    return model() ? model()->currentPlayerId() : 0;
}

void CAppSession::login(const CStringUtf8& name, const CStringUtf8& password,
                        const CStringUtf8& tfaCode, std::int32_t tfaType, const void* replyTo) {
    if (!model() || isLoggedIn())
        return;
    model()->sessionRequests().requestLogin(name, password, tfaCode, tfaType, replyTo);
}

void CAppSession::saveCredentials(const CStringUtf8& nick, const CStringUtf8& password,
                                  bool savePassword, bool saveUser, const CStringUtf8& guestNick,
                                  const CStringUtf8& guestPassword) {
    CSavedCredentials credentials;
    credentials.nick = nick;
    credentials.password = password;
    credentials.savePassword = savePassword;
    credentials.saveNick = saveUser;
    credentials.guestNick = guestNick;
    credentials.guestPassword = guestPassword;
    credentials.save();
}

CStringUtf8 CAppSession::loadLastSessionAuth() const {
    return CAppSettings().getString(kLastSessionAuth, "");
}

void CAppSession::saveLastSessionAuth(const CStringUtf8& auth) {
    CAppSettings().setString(kLastSessionAuth, auth);
}

std::vector<CStringUtf8> CAppSession::tablesLeftByLogout() const {
    std::vector<CStringUtf8> names;
    if (!model())
        return names;
    const auto add = [&names](const CStringUtf8& name) {
        if (!name.isEmpty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    std::vector<std::uint32_t> tournamentsSeen;
    for (ITableWindow* window : m_tableWindows.windows({})) {
        if (!window->isPlayerSeated())
            continue;
        if (const std::uint32_t tournament = window->tournamentId()) {
            tournamentsSeen.push_back(tournament);
            add(model()->tournamentsStore().getTournamentInfo(tournament).name);
        } else {
            add(model()->tablesStore().getTableInfo(window->tableId()).name);
        }
    }
    // A tournament under way plays on without the player, whether its table is open or not.
    for (const CTournamentInfo& t :
         model()->tournamentsStore().getPlayerTournaments(model()->currentPlayerId()))
        if (t.playerRegistered && (t.state == 'S' || t.state == 'R') &&
            std::find(tournamentsSeen.begin(), tournamentsSeen.end(), t.id) ==
                tournamentsSeen.end())
            add(t.name);
    return names;
}

CStringUtf8 CAppSession::logoutQuestion(const std::vector<CStringUtf8>& left) {
    if (left.size() == 1)
        return translateWithArgs("confirmation-message.logout.seated-table", {left.front()});
    CStringUtf8 joined;
    for (const CStringUtf8& name : left) {
        if (!joined.isEmpty())
            joined.append(", ");
        joined.append(name);
    }
    return translateWithArgs("confirmation-message.logout.seated-tables",
                             {static_cast<std::uint32_t>(left.size()), joined});
}

bool CAppSession::logout(gui::IZevazDialog* parent, bool confirm) {
    if (!isLoggedIn() || model()->pendingRequests().isRequestPending(mtLogout, 1))
        return false;
    if (!parent)
        parent = m_dialogs.mainWindow();
    if (confirm) {
        const std::vector<CStringUtf8> left = tablesLeftByLogout();
        if (!left.empty()) {
            const CStringUtf8 text = logoutQuestion(left);
            const CStringUtf8 caption = globalStrings().text("dlg.messagebox-caption.logout");
            bool yes = false;
            if (auto* form = dynamic_cast<scl::IForm*>(parent)) {
                form->bringToForeground(true);
                yes = form->questionBox(text, caption);
            } else if (m_host.windows()) {
                yes = m_host.windows()->askYesNoNow(caption, text);
            }
            if (!yes)
                return false;
        }
    }
    for (gui::IZevazDialog* window : m_tableWindows.collectTableWindows({}))
        if (auto* form = dynamic_cast<scl::IForm*>(window)) {
            if (ITableWindow* table = asTableWindow(window))
                table->noteCloseReason("the player logs out");
            form->closeForm(7);
        }
    m_layouts.clearBrokenTablesLayout();
    if (m_host.sessionDuration())
        m_host.sessionDuration()->stopCounting();
    model()->sessionRequests().requestLogout(
        parent ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(parent))
               : m_host.requester());
    return true;
}

bool CAppSession::showLoginDialog(gui::IZevazDialog* parent) {
    m_newAccount = false;
    return m_host.windowFactory() &&
           m_host.windowFactory()->showLoginDialog(model(), m_host.notificationPump(), parent);
}

void CAppSession::showNewAccountDialog(gui::IZevazDialog* parent, const CStringUtf8& first,
                                       const CStringUtf8& second) {
    if (!parent)
        parent = m_dialogs.mainWindow();
    if (!parent || !m_host.windowFactory())
        return;
    m_newAccount = true;
    m_host.windowFactory()->showNewAccountDialog(model(), m_host.notificationPump(), parent, first,
                                                 second);
}

bool CAppSession::isLoginFailedActivationRequired(const CNotification* n) {
    return isLoginResult(n, kLoginActivationRequired);
}

bool CAppSession::isLoginFailedTfaRequired(const CNotification* n) {
    return isLoginResult(n, kLoginCodeRequired);
}

bool CAppSession::isLoginFailedPasswordResetRequired(const CNotification* n) {
    return isLoginResult(n, kLoginPasswordResetRequired);
}

void CAppSession::onLoginFailed(const CNotification* n) {
    if (m_host.notificationSink())
        m_host.notificationSink()->showServerMessage(n);
}

void CAppSession::onLoginFailedActivationRequired(const CNotification*) {
    if (m_host.windows())
        m_host.windows()->showActivateAccountDialog();
}

void CAppSession::onLoginFailedTfaRequired(const CNotification* n) {
    if (!m_host.windows())
        return;
    // Then the player enters the code: in the open login dialog, else in a login dialog with
    // its code step, made on the next turn (never a modal run inside this handler).
    const auto askForCode = [this] {
        if (isLoggedIn() || m_host.windows()->bringLoginDialogToFront(true))
            return;
        QTimer::singleShot(0, m_deferred.get(), [this] {
            if (!isLoggedIn() && m_host.windowFactory())
                m_host.windowFactory()->showLoginDialogEx(model(), m_host.notificationPump(),
                                                          m_dialogs.mainWindow());
        });
    };
    // A box first, and the code once the player has read it and closed the box.
    const auto boxThenCode = [this, askForCode](IAppWindows::EBox kind, const CStringUtf8& text) {
        const CStringUtf8 caption = globalStrings().text("dlg.login.caption");
        scl::IForm* form = m_dialogs.activeForm();
        if (!form) {
            // No window to hold the box and wait for it: the code is asked for beside it.
            m_host.windows()->showBox(kind, caption, text, false);
            askForCode();
            return;
        }
        QPointer<QObject> alive(m_deferred.get());
        const scl::ModalCallback closed = [alive, askForCode](int, bool) {
            if (alive)
                askForCode();
        };
        if (kind == IAppWindows::EBox::Error)
            form->errorBoxAsync(text, caption, closed);
        else
            form->infoBoxAsync(text, caption, closed);
    };
    if (m_tfaInfo.isEmpty()) {
        const CMessage* reply = n->reply();
        const CStringUtf8 text = reply ? reply->get(keys::Result::text) : CStringUtf8();
        if (text.isEmpty())
            askForCode();
        else
            boxThenCode(IAppWindows::EBox::Error, text);
        return;
    }
    // Without a code dialog in the skin, the challenge's text is told in a box once.
    if (m_host.windows()->showTfaCodeDialog()) {
        const CStringUtf8 info = m_tfaInfo;
        m_tfaInfo = CStringUtf8();
        boxThenCode(IAppWindows::EBox::Information, info);
        return;
    }
    askForCode();
}

void CAppSession::onLoginFailedPasswordResetRequired(const CNotification* n) {
    CStringUtf8 login;
    if (n->request() && n->request()->typeId() == cdm::mtLogin)
        login = n->request()->get(keys::Login::login);
    if (login.isEmpty() && model())
        login = model()->session().getLoginName();
    if (m_host.windows())
        m_host.windows()->showForgotPasswordPage(login);
}

void CAppSession::onTfaLoginDetails(const CNotification* n) {
    const CMessage& m = *n->reply();
    m_tfaType = m.get(keys::TFALoginDetailsMD::tfaType);
    if (m_tfaType == 'E')
        m_tfaInfo = translateWithArgs("info-message.tfa.email-sent",
                                      {m.get(keys::TFALoginDetailsMD::email)});
    else if (m_tfaType == 'G')
        m_tfaInfo = globalStrings().text("info-message.tfa.gauth-sent");
    else if (m_tfaType == 'S')
        m_tfaInfo =
            translateWithArgs("info-message.tfa.sms-sent", {m.get(keys::TFALoginDetailsMD::phone)});
    else
        m_tfaInfo = CStringUtf8();
}

void CAppSession::onReady(const CNotification*) {
    m_readySeen = true;
    m_gameOptions.loadGameOptions();
    m_analytics.create();
    m_tableWindows.setServerTableLimit(static_cast<std::int32_t>(std::min<std::uint32_t>(
        model()->clientConfig().getUInt("MaxTableDialogsNumber", 2147483647u), INT_MAX)));
    storeUpdateServers();
    m_webServices.requestTooltipRates();
}

void CAppSession::storeUpdateServers() {
    // The loader reads the update servers back from "InfoData".
    const CStringUtf8 list = updateServerList(model()->clientConfig());
    CAppSettings settings;
    if (list.isEmpty()) {
        settings.remove("InfoData");
        return;
    }
    const std::optional<std::string> enciphered = CTextCipher().encrypt(list.c_str());
    if (enciphered)
        settings.setByteArray("InfoData", enciphered->data(), static_cast<int>(enciphered->size()));
}

void CAppSession::onNTAuthorizationStateUpdated(const CNotification* n) {
    if (n->tag() == "fake")
        return;
    if (!isLoggedIn()) {
        resetAfterLogout();
        return;
    }
    saveLastSessionAuth(model()->session().sessionText());
    model()->lobbyRequests().requestLobbyState(m_host.requester());
    m_notes.uploadAfterLogin(model()->currentPlayerId());
    m_gameOptions.loadPlayerOptions();
    m_gameOptions.uploadLocalCopies();
    model()->accountRequests().requestPlayerOptionsList(m_host.requester());
    model()->accountRequests().requestPlayerLimits(m_host.requester());
    model()->accountRequests().requestBalance(m_host.requester());
    // The tables where the player already sits open again (their answer is the one awaited),
    // the player's tournaments are listed, and then the arrangement comes back.
    m_host.awaitPlayerTables(model()->lobbyRequests().requestPlayerTablesById(
        model()->currentPlayerId(), m_host.requester()));
    model()->tournamentRequests().requestPlayerTournaments(model()->currentPlayerId(),
                                                           m_host.requester());
    m_layouts.restoreTablesLayout();
    m_webServices.requestReleaseNotes();
}

void CAppSession::resetAfterLogout() {
    m_host.forgetSessionTables();
    m_tournaments.forgetLoginEntries();
    m_layouts.forgetArrangement();
    m_accountSeen = false;
    if (m_host.sessionDuration())
        m_host.sessionDuration()->reset();
    m_newAccount = false;
    m_gameOptions.resetServerKeptSettings();
}

void CAppSession::onNTAccountUpdated(const CNotification*) {
    if (!m_accountSeen) {
        const cdm::CUserDetails details = model()->account().details();
        const bool display =
            model()->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
        m_analytics.setClientId(display && !details.displayName.isEmpty() ? details.displayName
                                                                          : details.nickName);
        if (m_newAccount)
            m_analytics.trackSignupComplete();
        m_analytics.trackLogin();
    }
    giveFiltersAccountCurrency();
    m_accountSeen = true;
}

void CAppSession::giveFiltersAccountCurrency() {
    // The first account update of a login (or of a new account) picks the lobby's currency.
    const std::uint32_t currency = model()->accountQueries().preferredCurrencyId();
    if (!isLoggedIn() || currency == 0 || (!m_newAccount && m_accountSeen) ||
        !m_host.windowFactory())
        return;
    const CCurrencyInfo info =
        model()->currencies().getCurrencyInfoById(static_cast<std::int32_t>(currency));
    if (!info.hasFlag(CCurrencyInfo::kActive) || info.moneyType == '_' ||
        !m_host.windowFactory()->isGameTypeAvailable(model(), info.moneyType))
        return;
    if (m_host.windowFactory()->giveFiltersMoneyType(
            info.moneyType, info.hasFlag(CCurrencyInfo::kAllowTableCreation),
            info.hasFlag(CCurrencyInfo::kAllowTournamentCreation)))
        postFiltersChanged();
}

void CAppSession::onNTCurrenciesUpdate(const CNotification*) {
    if (!model() || !m_host.windowFactory())
        return;
    const cdm::CCurrenciesStore& store = model()->currencies();
    std::map<std::int32_t, std::uint32_t> offered;
    store.forEachCurrency(
        [&offered](const CCurrencyInfo& info) { offered[info.moneyType] = info.flags; });
    if (offered.empty())
        return;
    const auto isOffered = [&offered](std::int32_t letter, bool forTables) {
        const auto found = offered.find(letter);
        const std::uint32_t bit = forTables ? CCurrencyInfo::kAllowTableCreation
                                            : CCurrencyInfo::kAllowTournamentCreation;
        return found != offered.end() && (found->second & bit) != 0;
    };
    if (m_host.windowFactory()->fallBackFiltersMoneyType(
            isOffered, store.getDefaultMoneyTypeFor(true), store.getDefaultMoneyTypeFor(false)))
        postFiltersChanged();
}

void CAppSession::postFiltersChanged() {
    for (const std::int32_t kind :
         {kTablesFilterChanged, kTournamentsFilterChanged, kTablesGameTypeChanged})
        model()->postNotification(std::make_unique<CNotification>(kind));
}

// An automatic login (the kept credentials, after a reconnect) is the client's own: an end
// that leaves the player logged out is a WARN line here, no box. The lobby tells him, once,
// that he is logged out and why (the session's end carries it); one left unanswered goes with
// its connection, and the next connection logs in again, as after a lost one; the answers
// that open a window of their own (activation, code, password reset) and a refused version
// are told there.
void CAppSession::onAutomaticLoginEnded(const CNotification* n) {
    const CMessage* reply = n->reply();
    if (n->tag() != "lobby" || !reply || reply->typeId() != cdm::mtResult)
        return;
    if (cdm::isClientMadeFailure(*n)) {
        KEL_LOG_WARN(managerLog(),
                     "The client's own login failed: ", reply->get(keys::Result::text));
        return;
    }
    switch (reply->get(keys::Result::resultCode)) {
        case kLoginAccepted:
        case kLoginActivationRequired:
        case kLoginCodeRequired:
        case kLoginPasswordResetRequired:
        case kLoginVersionRefused:
            return;
        default:
            break;
    }
    // A refusal in the room's words.
    CStringUtf8 text = reply->get(keys::Result::text);
    if (text.isEmpty())
        text = globalStrings().text("dlg.login.msg-refused");
    KEL_LOG_WARN(managerLog(), "The automatic login left the player logged out: ", text);
}

CStringUtf8 updateServerList(const CMiniConfig& config) {
    std::string list;
    // The "UpdateURL" option's path on each server of its group, with the server's probe.
    for (const CUrlPair& pair : config.endpointUrls("UpdateURL"))
        list += std::string(pair.first.c_str()) + "\n" + pair.second.c_str() + "|";
    if (!list.empty())
        return CStringUtf8(list.c_str());
    const CHttpEndpointGroup group = config.endpointGroup("update");
    if (group.type.isEmpty())
        return CStringUtf8();
    for (const CHttpEndpoint& endpoint : group.endpoints) {
        // Whole addresses, as the loader asks for them; without a probe address of its own a
        // server is probed at its own address.
        const CStringUtf8 server = buildEndpointUrl(endpoint.url, CStringUtf8());
        const CStringUtf8 probe = buildEndpointUrl(endpoint.url, endpoint.ping);
        // An address the client may not open is no server for the loader either.
        if (server.isEmpty() || probe.isEmpty())
            continue;
        list += std::string(server.c_str()) + "\n" + probe.c_str() + "|";
    }
    return CStringUtf8(list.c_str());
}

}  // namespace cc
}  // namespace Zevaz
