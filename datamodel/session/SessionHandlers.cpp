/*
 * Turns messages from the lobby and the game servers into changes of the client data model and
 * into notifications. registerSessionHandlers binds the functions to two dispatchers, and a login
 * result goes to a different function on each of them. A new connection is greeted first; the
 * configuration that follows logs the lobby in with the kept credentials, and an accepted lobby
 * login is passed on to the other servers. Login state lives both in the flags of each CServerCB
 * and in the session store, so the handlers change the two together. onMessageDropped is the
 * second way in, for messages that could not be read, and it falls back on kept settings or a
 * refused login so that nothing stays waiting.
 */
#include "datamodel/session/SessionHandlers.h"

#include <string>
#include <typeinfo>

#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "base/text/HtmlText.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/Caught.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/GeoLocation.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/PrizeConfig.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::logging::LEVEL_WARN;

namespace {

kel::base::logging::CLogger s_log("CDM.Handlers");

constexpr int mtCurrencyList = 443;
constexpr int mtCurrencyExchangeRateList = 446;
constexpr int mtServerDown = 89;
constexpr std::int32_t kLoginAccepted = 2;
constexpr std::int32_t kProtocolMismatch = 9;
constexpr std::int32_t kForcedSignOut = 4;
// Sent as the second-factor type together with an empty second-factor text when the client logs in
// by itself.
constexpr std::int32_t kNoTfa = '_';
constexpr std::int32_t ntProtocolMismatch = 48;
constexpr std::int32_t ntLobbyCustomText = 72;
constexpr std::int32_t ntCustomText = 73;
constexpr std::int32_t kLobbyTextType = 1911;
constexpr std::int32_t kLobbyAndTableTextType = 1912;

// Refusals of a login; only a bad name or password (4, 5) drops the saved credentials. The
// others (a login to retry, an account to activate, a second factor, a password to reset) go
// on with them: the next login, and the reset page, take the saved name.
bool dropsCredentials(std::int32_t code) {
    // Asked only once isLoginRefusal has accepted the code, so a code added here must be in that
    // list too or it has no effect.
    return code == 4 || code == 5;
}

// A code outside this list is not treated as a refusal: login flags, queued requests and
// credentials stay as they are. The accepted code 2 and the lobby's protocol mismatch 9 have
// branches of their own in the result handlers.
bool isLoginRefusal(std::int32_t code) {
    switch (code) {
        case 3:
        case 4:
        case 5:
        case 7:
        case 10:
        case 11:
        case 14:
            return true;
        default:
            return false;
    }
}

// Compares addresses, so it holds only for the model's own lobby object; a copy of it would count
// as another server.
bool isLobby(CClientDataModel& model, const CServerCB& server) {
    return &server == &model.lobbyServer();
}

// Configuration may come only from the lobby or the application server.
bool isConfigurationSource(CClientDataModel& model, CServerCB& server) {
    // Without an application server the pointer is null, which equals no server's address, so only
    // the lobby passes then.
    return isLobby(model, server) || model.serverManager().findAppServer().get() == &server;
}

// Logs a server in with the kept credentials; nothing when no password is kept.
void autoLogin(CClientDataModel& model, CServerCB& server, CMessageDispatcher& dispatcher,
               bool immediate) {
    // Used for the lobby once its configuration is dealt with, and for a game server as soon as
    // its connection opens. It does not look at the login flags itself; a caller that could repeat
    // a login checks them first.
    CLobbySessionStore& session = model.session();
    const CStringUtf8 password = session.getLoginPassword();
    if (password.isEmpty())
        return;
    // The current session text goes along, whereas a login asked for by the player sends the
    // previous one. The requester is null because no window asked for this login.
    server.login(dispatcher, session.getLoginName(), password, CStringUtf8(), kNoTfa,
                 session.sessionText(), nullptr, immediate);
}

// The lobby's first requests: currencies, rates, the device and the countries.
void greetLobby(CClientDataModel& model, CServerCB& server) {
    server.sendNow(newMessage(mtCurrencyList));
    server.sendNow(newMessage(mtCurrencyExchangeRateList));
    std::unique_ptr<CMessage> label = newMessage(keys::SetDeviceLabel::deviceLabel.typeId);
    // The label must be filled before the move below, which hands the message over to the server.
    label->set(keys::SetDeviceLabel::deviceLabel, model.deviceInfo());
    server.sendNow(std::move(label));
    model.lobbyRequests().requestCountries();
}

// The client version goes out before anything else on every new connection. The lobby is greeted
// here but not logged in: its login waits for the configuration, in onConfigureClient. A game
// server logs in at once, provided the lobby session is already logged in.
void onConnectionOpened(CClientDataModel& model, CServerCB& server) {
    server.sendNow(model.clientVersionMessage());
    if (isLobby(model, server))
        greetLobby(model, server);
    model.geoLocation().sendGeoLocation(&server);
    if (!isLobby(model, server) && model.session().loggedIn)
        autoLogin(model, server, model.gameDispatcher(), true);
    // The server is marked ready before its queue is looked at. If a login is under way the queue
    // is left alone, and the result handler flushes it once the login is accepted.
    server.setReady(true);
    if (!server.isLoginPending())
        server.flushPending();
}

// Declared ahead because onConfigureClient falls back on it when settings fail to load in an
// already configured model.
void onConfigureClientDropped(CClientDataModel& model, CServerCB& server);

void onConfigureClient(CClientDataModel& model, CServerCB& server, CMessage& message) {
    if (!isConfigurationSource(model, server)) {
        KEL_LOG_INFO(s_log, "ConfigureClient is not from Lobby or App Server - skip");
        return;
    }
    // A failure in any of these steps ends in the handler below. Steps finished before the throw
    // are not undone there, and ntReady is not posted by this block.
    try {
        configureEnumConvertersFromText(message.get(keys::ConfigureClient::convertersXML));
        model.clientConfig().loadText(message.get(keys::ConfigureClient::miniConfigXML));
        model.setTournamentDigitGroupSeparator(
            model.clientConfig().get(&CMiniConfigValues::UseTournamentDigitGroupSeparator));
        model.setServerTimeOffset(
            timeDiff(model.utcNow(), message.get(keys::ConfigureClient::serverUTCTime)));
        // The kept credentials log in again before the model says it is configured: a login
        // asked for as soon as it is would otherwise go out twice.
        CServerCB& lobby = model.lobbyServer();
        // Configuration can come from either of two servers and can come again, so a lobby already
        // logged in, or about to be, is not logged in a second time.
        if (!lobby.isLoggedIn() && !lobby.isLoginPending())
            autoLogin(model, lobby, model.lobbyDispatcher(), false);
        // Both flags are set before ntReady is posted, so whoever reacts to it finds the session
        // and the model configured.
        model.session().configured = true;
        model.setConfigured(true);
        model.postNotification(ntReady);
    } catch (const std::exception&) {
        // Without a first configuration there are no settings to go on with, so the sender is
        // disconnected. If that was the application server, the lobby is disconnected as well.
        if (!model.isConfigured()) {
            KEL_LOG_INFO(s_log, "Before server->disconnect() due to exception. gs server=",
                         server.toString());
            server.disconnect();
            if (!isLobby(model, server)) {
                KEL_LOG_INFO(s_log, "Before server->disconnect() due to exception. ls server=",
                             model.lobbyServer().toString());
                model.lobbyServer().disconnect();
            }
        } else {
            // Settings that could be read but not taken in are no better than unreadable
            // ones: the kept settings serve and the kept password logs in again. Otherwise the
            // player, logged in before the reconnect, would be left logged out without a word.
            onConfigureClientDropped(model, server);
        }
        // Rethrown in both cases, after the connection or the kept settings have been dealt with,
        // so the caller still learns that the message failed.
        throw;
    }
}

// Concerns this one server: the lobby session and the kept credentials are not touched, so other
// servers stay logged in.
void refuseGameServerLogin(CClientDataModel& model, CServerCB& server) {
    server.setLoginPending(false);
    server.setLoggedIn(false);
    // The queue is given up only while the lobby's own login is pending too; otherwise just the
    // two flags change and the queued requests stay.
    if (model.lobbyServer().isLoginPending()) {
        std::vector<std::uint32_t> ids;
        // Fills ids with the requests it dropped, which the dispatcher must then forget as well.
        server.dropPending(ids);
        // Their requests would otherwise wait for a reply that never comes.
        model.gameDispatcher().removeRequests(ids);
    }
}

// The room's settings came but could not be read. Once configured, the kept settings serve
// and the login goes on without them; before that the connection starts over, and the room
// sends them again.
void onConfigureClientDropped(CClientDataModel& model, CServerCB& server) {
    // The same rule as for a readable message: an unreadable configuration from an ordinary game
    // server changes nothing.
    if (!isConfigurationSource(model, server))
        return;
    if (!model.isConfigured()) {
        KEL_LOG_INFO(s_log, "The room's settings could not be read; connecting again. server=",
                     server.toString());
        // The server may have no connection object at the moment; then there is nothing to
        // restart.
        if (std::shared_ptr<CConnection> connection = server.connection())
            connection->reconnect();
        return;
    }
    CServerCB& lobby = model.lobbyServer();
    // With the lobby gone no login could go out, so neither the session flag nor ntReady is set
    // off here.
    if (!lobby.isConnected())
        return;
    KEL_LOG_INFO(s_log, "The room's settings could not be read; going on with those kept");
    if (!lobby.isLoggedIn() && !lobby.isLoginPending())
        autoLogin(model, lobby, model.lobbyDispatcher(), false);
    // Ends as a successful configuration does. The model's own flag needs no setting, since this
    // point is reached only when it is already set.
    model.session().configured = true;
    model.postNotification(ntReady);
}

// A login's answer came but could not be read (the client's own login: each time it was
// asked): the login is taken as refused, credentials kept, so that nothing waits for it. The
// player's own login tells him by its failed response; a login the client made again by itself
// ends the session with why, which the lobby tells, and the client's first one ends in the
// logged-out state the windows follow; neither with a box.
void onLoginAnswerDropped(CClientDataModel& model, CServerCB& server, EInitiative initiative) {
    if (isLobby(model, server)) {
        // Both values are read before resetSession, which clears them; read afterwards they would
        // be false and the test below would take every loss for a first login.
        const bool wasLoggedIn = model.session().loggedIn;
        const bool resumed = model.session().loginResumes;
        model.sessionRequests().resetSession(false, CLoginLoss{CStringUtf8(), true});
        model.session().clearLogin();
        // resetSession posts the authorization change itself when the session was logged in or
        // being resumed. With both false it posts nothing, so the client's first login is
        // announced here, and no case is announced twice.
        if (initiative == EInitiative::Client && !wasLoggedIn && !resumed) {
            KEL_LOG_WARN(s_log,
                         "The answers to the client's own login could not be read: logged out");
            model.postNotification(ntAuthorizationStateUpdated);
        }
        return;
    }
    // A game server's lost answer refuses that server alone; the lobby session goes on.
    refuseGameServerLogin(model, server);
}

void onRulesConfig(CClientDataModel& model, CServerCB& server, CMessage& message) {
    if (!isConfigurationSource(model, server)) {
        KEL_LOG_INFO(s_log, "RulesConfig is not from Lobby or App Server - skip");
        return;
    }
    // Prizes and levels are replaced in one call, before the notification, so a listener does not
    // find one new and the other old.
    model.clientConfig().setRulesConfig(message.get(keys::RulesConfig::prizeConfig),
                                        message.get(keys::RulesConfig::levelsConfig));
    model.postNotification(ntConfigUpdated);
}

// Gives 0 for text that holds no usable id. "42" gives 42 and "4294967295" still fits, while
// "4294967296" is over the 32-bit limit and gives 0. Empty or non-numeric text makes stoull throw,
// which also ends as 0. Digits followed by other characters are read up to the first of these, so
// "42abc" gives 42.
std::uint32_t playerIdFromText(const CStringUtf8& text) {
    try {
        const unsigned long long value = std::stoull(std::string(text.c_str()));
        return value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void onLobbyResult(CClientDataModel& model, CServerCB& server, CMessage& message) {
    const std::int32_t code = message.get(keys::Result::resultCode);
    CLobbySessionStore& session = model.session();
    if (code == kLoginAccepted) {
        // The flags change before the flush, so the requests held back during the login go out on
        // a server already marked as logged in.
        server.setLoginPending(false);
        server.setLoggedIn(true);
        server.flushPending();
        session.markLoggedIn();
        // Read and cleared in one step, so a resumed login is reported as such once and the next
        // ordinary login is not mistaken for one.
        const bool again = session.loginResumes.exchange(false);
        // The result's text field holds the player's id when the login is accepted; in a refusal
        // the same field holds the room's words for the player.
        model.setPlayerId(playerIdFromText(message.get(keys::Result::text)));
        // The other servers are logged in with the same name, password and session text, so one
        // login by the player covers them all.
        const CStringUtf8 password = session.getLoginPassword();
        if (!password.isEmpty())
            model.serverManager().loginAll(session.getLoginName(), password, session.sessionText(),
                                           nullptr);
        auto notification = std::make_unique<CNotification>(ntAuthorizationStateUpdated);
        if (again)
            notification->setIntParamNamed(kAuthorizationLoggedInAgain, 1);
        model.postNotification(std::move(notification));
        if (model.handHistory().handHistoryEnabled())
            model.handHistory().removeOldHandHistory();
    } else if (isLoginRefusal(code)) {
        // The room's text reaches a notification only if this login was resuming a lost session.
        // For an ordinary refusal while logged out, resetSession clears the pending login and its
        // queue but announces nothing.
        model.sessionRequests().resetSession(false,
                                             CLoginLoss{message.get(keys::Result::text), false});
        if (dropsCredentials(code))
            session.dropCredentials();
        session.clearLogin();
    } else if (code == kProtocolMismatch) {
        // A failure while disconnecting is logged and swallowed, so that the notification about
        // the mismatch still goes out.
        try {
            model.serverManager().disconnectAll();
            model.lobbyServer().disconnect();
        } catch (...) {
            logCaught(s_log, LEVEL_WARN, "Protocol inconsistence:");
        }
        auto notification = std::make_unique<CNotification>(ntProtocolMismatch);
        notification->setTag(message.get(keys::Result::text));
        model.postNotification(std::move(notification));
    }
}

// Acceptance changes only this server's flags and queue; player id, session and notifications
// belong to the lobby's result. A protocol mismatch code is not acted on here.
void onGameServerResult(CClientDataModel& model, CServerCB& server, CMessage& message) {
    const std::int32_t code = message.get(keys::Result::resultCode);
    if (code == kLoginAccepted) {
        server.setLoginPending(false);
        server.setLoggedIn(true);
        server.flushPending();
    } else if (isLoginRefusal(code)) {
        refuseGameServerLogin(model, server);
    }
}

void onNotifyFromServer(CClientDataModel& model, CServerCB&, CMessage& message) {
    if (message.get(keys::NotifyFromServer::resultCode) != kForcedSignOut)
        return;
    // Secrets go before the sign-out is announced, so no reader sees them after it; the token
    // stays only as the previous one, for the next login.
    if (model.session().loggedIn)
        model.session().keepSessionTextAsPrevious();
    model.session().dropCredentials();
    // Must come after the token has been kept as the previous one; emptied earlier, there would be
    // nothing left for requestLogin to send with the next login.
    model.session().setSessionText(CStringUtf8());
    model.session().clearLogin();
    model.sessionRequests().resetSession();
}

void onLobbyState(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::LobbyState;
    CLobbyStats stats;
    stats.upTime = message.get(k::upTime);
    stats.sessions = message.get(k::sessions);
    stats.activePlayers = message.get(k::activePlayers);
    stats.activeTables = message.get(k::activeTables);
    stats.activeTournaments = message.get(k::activeTournaments);
    stats.softPaused = message.get(k::softPaused);
    stats.chatDisabled = message.get(k::chatDisabled);
    stats.badBeatJackpot = message.get(k::badBeatJackpot);
    stats.monteCarloBoardJackpot = message.get(k::monteCarloBoardJackpot);
    stats.smartJackpot = message.get(k::smartJackpot);
    stats.tablesEffective = message.get(k::tablesEffective);
    stats.sessionsEffective = message.get(k::sessionsEffective);
    stats.playingPlayersEffective = message.get(k::playingPlayersEffective);
    // Only the values of the message's map are kept; its keys are left out.
    std::vector<CLobbyStatDetail> details;
    for (const auto& detail : message.get(k::lobbyStatDetails))
        details.push_back(detail.second);
    model.session().setStats(stats, std::move(details), message.get(k::tablesNonEmpty));
    model.postNotification(ntLobbyStateUpdated);
    // Before any configuration the room's game servers are still to be learned.
    double age = 0;
    // All three conditions must hold: no configuration yet, no application server known, and no
    // such request already waiting. Without the last one, each further lobby state would send the
    // same request again.
    if (!model.isConfigured() && model.serverManager().findAppServer() == nullptr &&
        !model.lobbyDispatcher().isRequestPendingWith(mtGetGameServer, 0, "gameType", age))
        model.lobbyRequests().requestGameServer(0, &model);
}

void onChangePasswordResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                              const CMessage& reply, const void*) {
    // Success is code 0 here, unlike a login, where it is 2. On any other answer the old password
    // stays, as it is still the one the room accepts.
    if (reply.typeId() != mtResult || reply.get(keys::Result::resultCode) != 0)
        return;
    // The new password is taken from the request, since the reply brings only a result. Without
    // this the next automatic login would use the old one.
    model.session().setLoginPassword(request.get(keys::ChangePassword::newPassword));
}

// The lobby's answer to a logout ends the session: a room need not send anything more.
void onLogoutResponse(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply,
                      const void*) {
    // requestLogout has already dropped the credentials, so what is left for this answer is to
    // reset the session.
    if (reply.typeId() == mtResult && reply.get(keys::Result::resultCode) == 0)
        model.sessionRequests().resetSession();
}

// Stores a server's info and, for the application server, makes an entry of it the model's
// application server. True when the info names the application server.
bool applyServerInfo(CClientDataModel& model, const CServerInfo& info) {
    const CServerAddress address{info.host, info.port};
    model.serverInfos().update(info, "game", address);
    model.postNotification(std::make_unique<CNotification>(ntServerUpdated, info.id));
    if (!info.isAppServer)
        return false;
    CServerManager& servers = model.serverManager();
    // Both entries are looked up before any flag changes. The order of choice is: an entry already
    // at this address, then the current application server if it has no address yet, then a new
    // entry.
    const auto current = servers.findAppServer();
    auto chosen = servers.findByAddress(address);
    // The flag is taken away first and given to the chosen entry below. If the same server is
    // announced again, it loses the flag here and gets it back.
    if (current)
        current->setAppServer(false);
    if (!chosen && current && !current->address().isSet()) {
        // Reuses the entry that was waiting for an address rather than making a second one beside
        // it.
        current->connectTo(address, false);
        chosen = current;
    }
    if (!chosen)
        chosen = servers.getOrCreateServerByAddress(address, 0, true, false);
    chosen->setGameTypes(info.gameTypes);
    chosen->setAppServer(true);
    model.setAppServerRef(CServerRef(chosen));
    return true;
}

void onActiveServersList(CClientDataModel& model, CServerCB&, CMessage& message) {
    model.serverInfos().clearAppServerFlags();
    // In the loop applyServerInfo stands on the left of the "or", so it runs for each entry. The
    // other way round, servers listed after the application server would not be stored.
    bool anyAppServer = false;
    for (const auto& entry : message.get(keys::ActiveServersList::servers))
        anyAppServer = applyServerInfo(model, entry.second) || anyAppServer;
    // The list is taken as complete: if it names no application server, the one known so far loses
    // its role and the model lets go of its reference.
    if (!anyAppServer) {
        if (const auto app = model.serverManager().findAppServer()) {
            app->setAppServer(false);
            model.releaseAppServerRef();
        }
    }
    model.postNotification(ntGameServerReceived);
}

// A single server's info can name a new application server but, unlike the full list, does not
// retire the current one when it names none.
void onGameServer(CClientDataModel& model, CServerCB&, CMessage& message) {
    applyServerInfo(model, message.get(keys::GameServer::info));
}

void onServerDown(CClientDataModel& model, CServerCB& server, CMessage&) {
    // Only the application server's going down matters here. Its flag and the model's reference
    // are given up together, so that neither points to it alone.
    if (!server.isAppServer())
        return;
    server.setAppServer(false);
    model.releaseAppServerRef();
}

void onCustomTextMessage(CClientDataModel& model, CServerCB&, CMessage& message) {
    auto notification = std::make_unique<CNotification>(
        ntCustomText, message.get(keys::CustomTextMessage::tableId));
    notification->setIntParam(message.get(keys::CustomTextMessage::type));
    notification->setTag(message.get(keys::CustomTextMessage::message));
    model.postNotification(std::move(notification));
}

void onLobbyCustomTextMessage(CClientDataModel& model, CServerCB&, CMessage& message) {
    const std::int32_t type = message.get(keys::LobbyCustomTextMessage::type);
    // Checked before parsing, because the type decides how parseLobbyCustomText builds the flags.
    if (type != kLobbyTextType && type != kLobbyAndTableTextType) {
        KEL_LOG_ERROR(s_log, "LobbyCustomText message of unsupported type received: ", type);
        return;
    }
    CLobbyCustomText parsed;
    try {
        // Bad XML costs only this one text: it is logged and no notification goes out. Exceptions
        // of other kinds pass on to the caller.
        parsed = parseLobbyCustomText(type, message.get(keys::LobbyCustomTextMessage::message));
    } catch (const kel::base::xml::EXmlException& error) {
        KEL_LOG_ERROR(s_log, "Error parsing XML of LobbyCustomText message: ", error.what());
        return;
    }
    auto notification = std::make_unique<CNotification>(ntLobbyCustomText, parsed.objectId);
    notification->setUintParamNamed("tournamentId", parsed.tournamentId);
    // The cast keeps the value, since the flags never go above 0x6FFFF.
    notification->setIntParam(static_cast<std::int32_t>(parsed.flags));
    notification->setTag(parsed.text);
    model.postNotification(std::move(notification));
}

// ---- lobby custom text ----------------------------------------------------------------------

void appendEscaped(std::string& out, const char* text) {
    if (text != nullptr)
        out += kel::base::htmlEscaped(text).c_str();
}

// An attribute of a link, "0" when absent.
void appendLinkPart(std::string& out, const TiXmlElement& link, const char* name) {
    // The "0" keeps the parts of a link in their places, so the id, parentId and gt can be told
    // apart by position even when one is absent.
    const char* value = link.Attribute(name);
    if (value == nullptr)
        out += '0';
    else
        appendEscaped(out, value);
}

// GetText gives null for an empty element or one that does not begin with text, which becomes ""
// here. Only the leading text is taken: "<b>one<i>two</i></b>" gives "one".
const char* elementText(const TiXmlElement& element) {
    const char* text = element.GetText();
    return text != nullptr ? text : "";
}

}  // namespace

CLobbyCustomText parseLobbyCustomText(std::int32_t type, const CStringUtf8& message) {
    using kel::base::xml::CXmlElem;
    // Owns the nodes that element refers to, so it has to live until the text has been built.
    TiXmlDocument document;
    const CStringUtf8 wrapped = CStringUtf8("<xml>") + message + "</xml>";
    CXmlElem element = kel::base::xml::CXmlParser::parse(document, wrapped);
    // The body may start with the text element or have a root of its own around it. "<text>" is
    // found directly under the added "<xml>"; for "<msg><text>" the search first steps down into
    // "msg".
    if (!element.hasChild("text"))
        element = element.firstChild();
    element = element.child("text");

    CLobbyCustomText result;
    if (element.hasAttribute("objectId"))
        result.objectId = element.attribute("objectId").toUInt32();
    if (element.hasAttribute("tournamentId"))
        result.tournamentId = element.attribute("tournamentId").toUInt32();
    std::uint32_t timeout = 0;
    // The timeout takes the low 16 bits, and the mask keeps it out of the place bits above: 30
    // stays 30, 65541 becomes 5 and -1 becomes 65535.
    if (element.hasAttribute("timeout"))
        timeout = static_cast<std::uint32_t>(element.attribute("timeout").toInt32()) & 0xFFFFu;
    if (type == kLobbyAndTableTextType) {
        // This type has fixed upper bits, and the "lobby" and "table" attributes are not looked
        // at. A timeout of 30 gives 0x6001E.
        result.flags = timeout | 0x60000u;
    } else {
        const auto isTrue = [&](const char* name) {
            return element.hasAttribute(name) &&
                   CXmlElem::textIsTrue(kel::base::xml::xmlNodeText(element.attribute(name)));
        };
        // A missing attribute counts as false. If neither place is chosen, both are: with a
        // timeout of 30, lobby="true" alone gives 0x1001E, while no attribute at all gives
        // 0x3001E.
        std::uint32_t places = (isTrue("lobby") ? 0x10000u : 0) | (isTrue("table") ? 0x20000u : 0);
        result.flags = timeout | (places != 0 ? places : 0x30000u);
    }

    std::string text;
    for (const TiXmlNode* node = element.get()->FirstChild(); node != nullptr;
         node = node->NextSibling()) {
        // Keeps words of neighbouring nodes apart, so "Join", a link and "now" do not run
        // together. Nothing is added at the start or after a space or line break. A node that
        // yields no text, such as an XML comment, therefore causes no double space.
        if (!text.empty() && text.back() != '\n' && text.back() != ' ')
            text += ' ';
        if (const TiXmlText* textNode = node->ToText()) {
            appendEscaped(text, textNode->Value());
        } else if (const TiXmlElement* child = node->ToElement()) {
            if (child->ValueStr() == "link") {
                text += "<a href=\"zevaz://";
                const char* linkType = child->Attribute("type");
                appendEscaped(text, linkType != nullptr ? linkType : "");
                text += '/';
                appendLinkPart(text, *child, "id");
                text += '/';
                appendLinkPart(text, *child, "parentId");
                text += '/';
                appendLinkPart(text, *child, "gt");
                text += "\">";
                appendEscaped(text, elementText(*child));
                text += "</a>";
            } else {
                // Other elements lose their tags and give only their escaped leading text, so no
                // markup of the server's gets through except links built above.
                appendEscaped(text, elementText(*child));
            }
        }
    }
    result.text = CStringUtf8(text.data(), text.size());
    return result;
}

void onMessageDropped(CClientDataModel& model, CServerCB& server, CMessageDispatcher& dispatcher,
                      const CDroppedMessage& dropped) {
    if (dropped.srcMsgId) {
        // Fails the request this message would have answered. Only a failed login needs more,
        // because flags and queued requests hang on its answer.
        const auto failed =
            dispatcher.failUnreadableReply(server, *dropped.srcMsgId, dropped.typeId);
        if (failed && failed->type == mtLogin)
            onLoginAnswerDropped(model, server, failed->initiative);
    }
    // Checked apart from the request above, so a configuration is handled whether or not it
    // answered one.
    if (dropped.typeId == keys::ConfigureClient::convertersXML.typeId)
        onConfigureClientDropped(model, server);
}

void registerSessionHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                             CMessageDispatcher& game) {
    (void)model;
    // These messages mean the same from either kind of server. Those limited to the lobby and the
    // application server check the sender in their handlers.
    for (CMessageDispatcher* dispatcher : {&lobby, &game}) {
        dispatcher->addMessageHandler(mtConnectionOpened,
                                      [](CClientDataModel& m, CServerCB& server, CMessage&) {
                                          onConnectionOpened(m, server);
                                      });
        dispatcher->addMessageHandler(keys::ConfigureClient::convertersXML.typeId,
                                      onConfigureClient);
        dispatcher->addMessageHandler(keys::RulesConfig::prizeConfig.typeId, onRulesConfig);
        dispatcher->addMessageHandler(keys::CustomTextMessage::tableId.typeId, onCustomTextMessage);
    }
    lobby.addMessageHandler(mtResult, onLobbyResult);
    game.addMessageHandler(mtResult, onGameServerResult);
    // Losing the lobby also resets the lobby data; losing a game server, below, only updates the
    // connection indicator.
    lobby.addMessageHandler(mtConnectionClosed, [](CClientDataModel& m, CServerCB&, CMessage&) {
        m.connectionIndicator().onDisconnected();
        m.resetLobbyData();
    });
    game.addMessageHandler(mtConnectionClosed, [](CClientDataModel& m, CServerCB&, CMessage&) {
        m.connectionIndicator().onDisconnected();
    });
    lobby.addMessageHandler(keys::AuthState::auth.typeId,
                            [](CClientDataModel& m, CServerCB&, CMessage& message) {
                                m.session().setSessionText(message.get(keys::AuthState::auth));
                            });
    // A game server's token is accepted and ignored, so the session text comes from the lobby
    // alone.
    game.addMessageHandler(keys::AuthState::auth.typeId,
                           [](CClientDataModel&, CServerCB&, CMessage&) {});
    lobby.addMessageHandler(keys::NotifyFromServer::resultCode.typeId, onNotifyFromServer);
    lobby.addMessageHandler(keys::LobbyState::upTime.typeId, onLobbyState);
    // Bound as a response handler because it needs the request as well as the reply.
    lobby.addResponseHandler(keys::ChangePassword::newPassword.typeId, onChangePasswordResponse);
    lobby.addResponseHandler(mtLogout, onLogoutResponse);
    game.addMessageHandler(mtServerDown, onServerDown);
    lobby.addMessageHandler(keys::LobbyCustomTextMessage::type.typeId, onLobbyCustomTextMessage);
    lobby.addMessageHandler(keys::ActiveServersList::servers.typeId, onActiveServersList);
    lobby.addMessageHandler(keys::GameServer::info.typeId, onGameServer);
}

}  // namespace Zevaz::cdm
