/*
 * Turns connection states, login results and notifications into what a lobby shows or does. The
 * two connectionLook overloads build on each other: the one for a server entry starts from the
 * look of the bare state and refines it, and showConnectionPane puts such a look into a pane.
 * buildConnectionStatusBar has to have made the bar first, because the pane functions do nothing
 * on a bar that is not created. lobbyActionFor only chooses an action from the notification and
 * the given state; carrying it out is left to the caller.
 */
#include "lobby/shared/LobbyNotifications.h"

#include "controls/form/Form.h"
#include "controls/statusbar/StatusBar.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/model/Notification.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/messages/Message.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

namespace {

// A missing message gives -1, which equals none of the LobbyMessages values. Zero could not serve
// here, as it is the type of kChat.
int typeOf(const CMessage* message) {
    return message ? message->typeId() : -1;
}

}  // namespace

// The refused certificate is tested first because it replaces the ordinary text of states 1, 3, 5
// and 6. States 0 and 4 keep their own look even with the flag set. When the result is false, look
// is left untouched, so a caller must not show it.
bool connectionLook(std::int32_t state, CConnectionLook& look, bool certificateRefused) {
    if (certificateRefused && (state == 1 || state == 3 || state == 5 || state == 6)) {
        look = {"common-string.connection-state.bad-certificate", "bad"};
        return true;
    }
    switch (state) {
        case 0:
            look = {"common-string.connection-state.inactive", "unknown"};
            return true;
        case 1:
        case 5:
        case 6:
            look = {"common-string.connection-state.disconnected", "bad"};
            return true;
        case 3:
            look = {"common-string.connection-state.connecting", "unknown"};
            return true;
        case 4:
            look = {"common-string.connection-state.connected", "good"};
            return true;
        default:
            return false;
    }
}

bool connectionLook(const cdm::CServerInfoEntry& server, CConnectionLook& look) {
    const std::int32_t state = server.connectionState;
    if (!connectionLook(state, look, server.certificateRefused))
        return false;
    // Only these states can be refined below; 0 and 4 keep the look already set, and so does a
    // refused certificate. The unanswered count is tested before the reconnecting flag, or a
    // silent server would go on reading as reconnecting. Below that limit, one unanswered attempt
    // gives the reconnecting text, with "unknown" in state 3 and "bad" in states 1, 5 and 6.
    const bool down = state == 1 || state == 3 || state == 5 || state == 6;
    if (!down || server.certificateRefused)
        return true;
    // After an attempt that brought no answer the client is trying again, whether or not the
    // server ever answered: a room silent from the first connection reads so as well.
    if (server.unansweredAttempts >= cdm::kUnansweredAttemptsToTell)
        look = {"common-string.connection-state.no-answer", "bad"};
    else if (server.reconnecting || server.unansweredAttempts > 0)
        look = {"common-string.connection-state.reconnecting", state == 3 ? "unknown" : "bad"};
    return true;
}

void showSessionPane(scl::CStatusBar& bar, const kel::base::CStringUtf8& text, const char* image) {
    if (!bar.isCreated())
        return;
    // An empty text hides the pane and leaves its old value and picture alone; both are set anew
    // when a text comes.
    bar.setPaneVisible("session", !text.isEmpty());
    if (text.isEmpty())
        return;
    bar.setPaneValue("session", text);
    bar.setPaneImage("session", image);
}

kel::base::CStringUtf8 loginLostText(const ILocalizedTexts& texts,
                                     const kel::base::CStringUtf8& roomText,
                                     bool answerUnreadable) {
    // Takes precedence over roomText, which is ignored in this case.
    if (answerUnreadable)
        return texts.getString("info-message.logged-out.login-answer-unreadable");
    if (roomText.isEmpty())
        return texts.getString("info-message.logged-out.login-failed");
    // The room's words stand as a sentence of their own between ours.
    kel::base::CStringUtf8 words = roomText;
    // The text goes into the middle of a longer message, so "Account closed" becomes "Account
    // closed." while "Try later!" stays as it is. The change is made on a copy.
    if (!words.endsWith(".") && !words.endsWith("!") && !words.endsWith("?"))
        words.append(".");
    return texts.getStringWithArg1("info-message.logged-out.login-refused", words);
}

void showConnectionPane(scl::CStatusBar& bar, const ILocalizedTexts& texts, const char* pane,
                        bool lobby, const CConnectionLook& look) {
    // The pane name selects where to write, while the lobby flag only selects the caption, so the
    // caller has to pass a matching pair.
    if (!bar.isCreated())
        return;
    bar.setPaneCaption(
        pane,
        texts.getString(lobby ? "common-string.lobbyserver" : "common-string.gameserver") + ":");
    bar.setPaneValue(pane, texts.getString(look.textKey));
    bar.setPaneImage(pane, look.image);
}

bool buildConnectionStatusBar(gui::CResLoader& loader, scl::IWindow* parent, const char* path,
                              scl::CStatusBar& bar, bool withSessionPane) {
    if (!loader.hasNode(path)) {
        // A bar left from an earlier build goes too, so that changing to a skin without the node
        // does not leave it standing.
        if (bar.isCreated())
            bar.destroyWindow();
        return false;
    }
    loader.createStatusBar(parent, -1, path, 0, &bar);
    if (withSessionPane) {
        bar.setPanes({"lobbyserver", "gameserver", "session"});
        // Stays hidden until showSessionPane is given a text.
        bar.setPaneVisible("session", false);
    } else {
        bar.setPanes({"lobbyserver", "gameserver"});
    }
    // Made after the form's content moved down under its menu bar: as far down as the rest.
    if (auto* form = dynamic_cast<scl::IForm*>(parent); form && form->controlsShift() != 0) {
        // The shift is added to the original position and the result is set both as the new
        // original and as the actual rectangle, so the two agree: y 700 with a shift of 20 gives
        // 720 in both. A parent that is null or no form skips this step.
        scl::CPosition place = bar.originalPosition();
        place.y += form->controlsShift();
        bar.setOriginalPosition(place);
        bar.setRect(place);
    }
    return true;
}

ELobbyAction lobbyActionFor(const cdm::CNotification& n, const CLobbyNotificationState& state) {
    const std::int32_t kind = n.kind();
    // Compares requester identity, so that answers to another window's requests are not taken for
    // the lobby's own.
    const bool own = n.requester() == state.lobby;
    switch (kind) {
        case cdm::ntConnecting:
        case cdm::ntConnected:
        case cdm::ntGameServerReceived:
            return ELobbyAction::kConnectionState;
        case cdm::ntDisconnected:
            return ELobbyAction::kDisconnected;
        case cdm::ntReady:
            return ELobbyAction::kReady;
        case cdm::ntAuthorizationStateUpdated:
            return ELobbyAction::kAuthorizationChanged;
        case cdm::ntAccountUpdated:
            return ELobbyAction::kAccountUpdated;
        case LobbyKinds::kPlayerOptionsApplied:
            return ELobbyAction::kPlayerArea;
        case LobbyKinds::kAvatarDownloaded:
        case LobbyKinds::kAvatarFailed:
            // The login is checked as well because avatarId is 0 by default and could otherwise
            // match an object id of 0.
            return state.loggedIn && n.objectId() == state.avatarId ? ELobbyAction::kAvatarPicture
                                                                    : ELobbyAction::kNone;
        case cdm::ntConfigUpdated:
            return ELobbyAction::kConfigUpdated;
        case cdm::ntLobbyStateUpdated:
            return ELobbyAction::kLobbyStatistics;
        case cdm::ntGameServerProblem:
            return ELobbyAction::kGameServerProblem;
        case cdm::ntTableUpdated:
        case cdm::ntTablesListUpdated:
            return ELobbyAction::kTableUpdated;
        case cdm::ntTournamentUpdated:
            // News of a single tournament matters only while tournaments are shown, whereas a
            // changed list is passed on in any section.
            return state.tournamentsShown ? ELobbyAction::kTournamentUpdated : ELobbyAction::kNone;
        case cdm::ntTournamentsListUpdated:
            return ELobbyAction::kTournamentsList;
        case LobbyKinds::kPlayerTournamentsChanged:
            // Changes to another player's tournaments are ignored.
            return n.objectId() == state.playerId ? ELobbyAction::kTournamentsList
                                                  : ELobbyAction::kNone;
        case LobbyKinds::kCustomText:
            // Tests one bit and ignores the others: 0x10001 gives kCustomText, 0x00001 gives
            // kNone.
            return (n.intParam() & LobbyKinds::kCustomTextShown) != 0 ? ELobbyAction::kCustomText
                                                                      : ELobbyAction::kNone;
        case LobbyKinds::kTablesFilterChanged:
            return state.tablesShown ? ELobbyAction::kTablesFilterChanged : ELobbyAction::kNone;
        case LobbyKinds::kTournamentsFilterChanged:
            return state.tournamentsShown ? ELobbyAction::kTournamentsFilterChanged
                                          : ELobbyAction::kNone;
        case cdm::ntMessage:
            // A notification without a reply gets type -1 and ends in the default case.
            switch (typeOf(n.reply())) {
                case LobbyMessages::kChat:
                    return ELobbyAction::kChat;
                case LobbyMessages::kServerDown:
                    // The lobby server's own going down is told by its disconnection.
                    return n.tag() == "lobby" ? ELobbyAction::kNone : ELobbyAction::kSwitchSection;
                case LobbyMessages::kLobbyTournamentInfo:
                    return state.tournamentsShown ? ELobbyAction::kTournamentInfo
                                                  : ELobbyAction::kNone;
                case LobbyMessages::kTableClosed:
                    return ELobbyAction::kTableClosed;
                case LobbyMessages::kCountries:
                    return ELobbyAction::kCountries;
                default:
                    return ELobbyAction::kNone;
            }
        case cdm::ntResponse:
            // The lobby's own requests are recognised by the request's type, before the reply is
            // looked at. The same request from another window falls through to the reply test
            // below and gives kNone unless the reply is a tables list.
            if (own && typeOf(n.request()) == LobbyMessages::kPrizeDistributionRequest)
                return ELobbyAction::kPrizeDistribution;
            if (own && typeOf(n.request()) == LobbyMessages::kTicketListRequest)
                return ELobbyAction::kTicketList;
            // Any window's tables list refreshes the lobby's.
            return typeOf(n.reply()) == LobbyMessages::kTablesList ? ELobbyAction::kTablesList
                                                                   : ELobbyAction::kNone;
        // Kinds not listed above are ignored, so a new kind has no effect on the lobby until it
        // gets a case here.
        default:
            return ELobbyAction::kNone;
    }
}

}  // namespace Zevaz::forms
