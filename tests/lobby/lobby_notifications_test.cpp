// The main lobby's dispatch of data-model notifications to its actions.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/model/Notification.h"
#include "lobby/shared/LobbyNotifications.h"
#include "tests/support/testroom/TestRoom.h"

namespace {

using Zevaz::cdm::CNotification;
using Zevaz::forms::CLobbyNotificationState;
using Zevaz::forms::ELobbyAction;
using Zevaz::forms::lobbyActionFor;

// Checks two pure lookups of the lobby: which action a data-model notification leads to, and which
// text and image a server's connection state shows. Table rows are turned into notifications by
// make() and passed to lobbyActionFor() with a state describing the lobby, its player and the page
// shown. The connection test fills a server entry from each row and reads the result of
// connectionLook(). No lobby window is built, so the address of this constant serves as the
// lobby's identity.
const int kLobby = 0;  // the lobby's own address stands for it as requester

// One row of the dispatch table: the notification's content, the page the lobby shows, and the
// action expected.
struct Case {
    const char* name;
    std::int32_t kind;
    int message;  // received (ntMessage) or reply (ntResponse) type; -1 none
    int request;  // request type of a response; -1 none
    const char* tag;
    std::uint32_t objectId;
    std::int32_t intParam;
    bool fromLobby;
    bool tablesShown;
    bool tournamentsShown;
    ELobbyAction action;
};

// Builds the notification a row describes, leaving out the parts the row marks as absent.
std::unique_ptr<CNotification> make(const Case& c) {
    // The requester is compared as an address, so a row not from the lobby carries null, which
    // cannot equal &kLobby.
    auto n = std::make_unique<CNotification>(
        c.kind, c.objectId, c.fromLobby ? static_cast<const void*>(&kLobby) : nullptr);
    n->setTag(c.tag);
    // Zero means the parameter is not set at all, so a row cannot express a parameter that is
    // present with value 0.
    if (c.intParam != 0)
        n->setIntParamNamed("intParam", c.intParam);
    // Type 0 is a real message, used by the lobby chat row, so absence is -1 and the test is >= 0.
    // A received message travels in the reply slot just as a response does.
    if (c.message >= 0)
        n->setReply(vztest::CTestRoom::make(c.message));
    if (c.request >= 0)
        n->setRequest(vztest::CTestRoom::make(c.request));
    return n;
}

TEST(LobbyNotificationsTest, EachKindReachesItsAction) {
    using A = ELobbyAction;
    namespace cdm = Zevaz::cdm;
    // Many rows come in pairs that change little, to pin down what decides. Kind 60 with object 7
    // matches the player and gives kTournamentsList, while object 9 gives kNone. Message 89 counts
    // with the tag "game" but not "lobby". For kind 72, 0x10003 and 3 differ only in bit 0x10000,
    // and only the first is shown. Response 195 needs the lobby as requester, whereas response 15
    // is taken from anyone.
    const Case cases[] = {
        {"connecting", cdm::ntConnecting, -1, -1, "lobby", 0, 0, false, true, false,
         A::kConnectionState},
        {"game server received", cdm::ntGameServerReceived, -1, -1, "game", 0, 0, false, true,
         false, A::kConnectionState},
        {"disconnected", cdm::ntDisconnected, -1, -1, "game", 0, 0, false, true, false,
         A::kDisconnected},
        {"ready", cdm::ntReady, -1, -1, "", 0, 0, false, false, false, A::kReady},
        {"authorization", cdm::ntAuthorizationStateUpdated, -1, -1, "", 0, 0, false, false, false,
         A::kAuthorizationChanged},
        {"player options", 75, -1, -1, "", 0, 0, false, false, false, A::kPlayerArea},
        {"own avatar", 58, -1, -1, "", 7, 0, false, false, false, A::kAvatarPicture},
        {"another avatar", 59, -1, -1, "", 8, 0, false, false, false, A::kNone},
        {"tournament, tables shown", cdm::ntTournamentUpdated, -1, -1, "", 3, 0, false, true, false,
         A::kNone},
        {"tournament, tournaments shown", cdm::ntTournamentUpdated, -1, -1, "", 3, 0, false, false,
         true, A::kTournamentUpdated},
        {"own tournaments", 60, -1, -1, "", 7, 0, false, false, true, A::kTournamentsList},
        {"another player's tournaments", 60, -1, -1, "", 9, 0, false, false, true, A::kNone},
        {"custom text shown", 72, -1, -1, "", 0, 0x10003, false, false, false, A::kCustomText},
        {"custom text not for showing", 72, -1, -1, "", 0, 3, false, false, false, A::kNone},
        {"tables filter on a tournaments page", 63, -1, -1, "", 0, 0, false, false, true, A::kNone},
        {"tables filter on a tables page", 63, -1, -1, "", 0, 0, false, true, false,
         A::kTablesFilterChanged},
        {"lobby chat", cdm::ntMessage, 0, -1, "lobby", 0, 0, false, true, false, A::kChat},
        {"game server down", cdm::ntMessage, 89, -1, "game", 0, 0, false, true, false,
         A::kSwitchSection},
        {"lobby server down", cdm::ntMessage, 89, -1, "lobby", 0, 0, false, true, false, A::kNone},
        {"table closed", cdm::ntMessage, 62, -1, "game", 0, 0, false, true, false, A::kTableClosed},
        {"tables list for any window", cdm::ntResponse, 24, 15, "lobby", 0, 0, false, true, false,
         A::kTablesList},
        {"prize distribution asked by the lobby", cdm::ntResponse, 1, 195, "lobby", 0, 0, true,
         false, true, A::kPrizeDistribution},
        {"prize distribution asked by another", cdm::ntResponse, 1, 195, "lobby", 0, 0, false,
         false, true, A::kNone},
        {"unknown kind", 97, -1, -1, "", 0, 0, false, true, false, A::kNone},
    };
    for (const Case& c : cases) {
        // A fresh state for each row, so nothing carries over. Player and avatar are both 7, which
        // is what makes object 7 the player's own in the table.
        CLobbyNotificationState state;
        state.lobby = &kLobby;
        state.loggedIn = true;
        state.playerId = 7;
        state.avatarId = 7;
        state.tablesShown = c.tablesShown;
        state.tournamentsShown = c.tournamentsShown;
        // The temporary notification lives until the end of this full expression, long enough for
        // the call.
        EXPECT_EQ(lobbyActionFor(*make(c), state), c.action) << c.name;
    }
}

TEST(LobbyNotificationsTest, AnAvatarIsTakenOnlyWhileLoggedIn) {
    CNotification n(58, 7u);
    // The login flag is left at its default. The avatar id already matches, so the missing login
    // is the only reason for kNone.
    CLobbyNotificationState state;
    state.avatarId = 7;
    EXPECT_EQ(lobbyActionFor(n, state), ELobbyAction::kNone);
    state.loggedIn = true;
    EXPECT_EQ(lobbyActionFor(n, state), ELobbyAction::kAvatarPicture);
}

// A server being reached again says so, whether a working connection went or the first one
// brought no answer (a room silent from the first connection), and one that let two attempts
// in a row pass without an answer says it does not answer; a connected one, a first connect
// and a refused certificate read as before.
TEST(LobbyNotificationsTest, AServerBeingReachedAgainReadsReconnectingThenNotAnswering) {
    struct LookCase {
        const char* name;
        std::int32_t state;
        bool reconnecting;
        std::int32_t unanswered;
        bool certificateRefused;
        const char* key;
        const char* image;
    };
    // With no lost connection, the count of unanswered attempts moves the text: 0 reads
    // connecting, 1 reconnecting, 2 no-answer. State 3 normally has the image "unknown", but two
    // silent attempts make it "bad". A refused certificate wins over a count of 5, and state 4
    // reads connected even with the reconnecting flag still set.
    const LookCase cases[] = {
        {"first connect", 3, false, 0, false, "common-string.connection-state.connecting",
         "unknown"},
        {"first connect unanswered", 6, false, 1, false,
         "common-string.connection-state.reconnecting", "bad"},
        {"connecting again after it", 3, false, 1, false,
         "common-string.connection-state.reconnecting", "unknown"},
        {"lost", 6, true, 0, false, "common-string.connection-state.reconnecting", "bad"},
        {"connecting again", 3, true, 1, false, "common-string.connection-state.reconnecting",
         "unknown"},
        {"silent twice", 3, true, 2, false, "common-string.connection-state.no-answer", "bad"},
        {"never reached twice", 6, false, 2, false, "common-string.connection-state.no-answer",
         "bad"},
        {"certificate refused", 6, true, 5, true, "common-string.connection-state.bad-certificate",
         "bad"},
        {"answered", 4, true, 0, false, "common-string.connection-state.connected", "good"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zevaz::cdm::CServerInfoEntry server;
        server.connectionState = c.state;
        server.reconnecting = c.reconnecting;
        server.unansweredAttempts = c.unanswered;
        server.certificateRefused = c.certificateRefused;
        Zevaz::forms::CConnectionLook look{};
        // Fatal on false, so the text and image are not read from a look that was not filled in.
        ASSERT_TRUE(Zevaz::forms::connectionLook(server, look));
        // Wrapped in std::string so that the characters are compared and not the pointers.
        EXPECT_EQ(std::string(look.textKey), c.key);
        EXPECT_EQ(std::string(look.image), c.image);
    }
}

}  // namespace
