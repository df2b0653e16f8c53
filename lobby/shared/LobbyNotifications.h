#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {
class CNotification;
struct CServerInfoEntry;
}  // namespace Zevaz::cdm
namespace Zevaz::scl {
class CStatusBar;
class IWindow;
}  // namespace Zevaz::scl
namespace Zevaz::gui {
class CResLoader;
}
namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::forms {

// How a server's connection state shows: its text key and the picture of its pane ("good",
// "bad", "unknown"). False for states that change nothing (2 and unknown ones). A server whose
// certificate was refused says so until a connection succeeds.
struct CConnectionLook {
    const char* textKey;
    const char* image;
};
bool connectionLook(std::int32_t state, CConnectionLook& look, bool certificateRefused = false);
// The look of a known server: while a lost connection, or one that brought no answer, is being
// made again it reads as reconnecting, and after two attempts in a row without an answer that
// the server does not answer.
bool connectionLook(const cdm::CServerInfoEntry& server, CConnectionLook& look);
// The status bar's pane that tells the player how his login stands (logged out by a lost
// connection, or by a login made again that failed, or logged in again) with its picture;
// hidden for an empty text.
void showSessionPane(scl::CStatusBar& bar, const kel::base::CStringUtf8& text, const char* image);
// "You are logged out" with why the login that the client made again by itself failed: the
// room's words of a refusal, or an answer that could not be read.
kel::base::CStringUtf8 loginLostText(const ILocalizedTexts& texts,
                                     const kel::base::CStringUtf8& roomText, bool answerUnreadable);
// The status bar's pane of the lobby server or of the game server in that look: the server's
// name as caption, the state as value and its picture.
void showConnectionPane(scl::CStatusBar& bar, const ILocalizedTexts& texts, const char* pane,
                        bool lobby, const CConnectionLook& look);
// The lobby's status bar with the two connection panes, made again on every build so that it
// follows the skin, as far below the form's menu bar as the other controls.
// A skin without the node "path" gets none. True when the bar was made. withSessionPane: with
// the lost-login pane as well, hidden.
bool buildConnectionStatusBar(gui::CResLoader& loader, scl::IWindow* parent, const char* path,
                              scl::CStatusBar& bar, bool withSessionPane = false);

// What the main lobby does with a notification.
enum class ELobbyAction {
    kNone,
    kConnectionState,
    kDisconnected,
    kReady,
    kAuthorizationChanged,
    kAccountUpdated,
    kPlayerArea,
    kAvatarPicture,
    kPrizeDistribution,
    kTicketList,
    kConfigUpdated,
    kLobbyStatistics,
    kGameServerProblem,
    kTableUpdated,
    kTournamentUpdated,
    kTournamentsList,
    kCustomText,
    kTablesFilterChanged,
    kTournamentsFilterChanged,
    kChat,
    kSwitchSection,
    kTournamentInfo,
    kTableClosed,
    kCountries,
    kTablesList,
};

// Notification kinds and message types the lobby tells apart besides the named kinds.
struct LobbyKinds {
    static constexpr std::int32_t kAvatarDownloaded = 58;
    static constexpr std::int32_t kAvatarFailed = 59;
    static constexpr std::int32_t kPlayerTournamentsChanged = 60;
    static constexpr std::int32_t kTablesFilterChanged = 63;
    static constexpr std::int32_t kTournamentsFilterChanged = 64;
    static constexpr std::int32_t kCustomText = 72;
    static constexpr std::int32_t kPlayerOptionsApplied = 75;
    static constexpr std::int32_t kCustomTextShown = 0x10000;
};
struct LobbyMessages {
    static constexpr int kChat = 0;
    static constexpr int kGetTablesList = 15;
    static constexpr int kTablesList = 24;
    static constexpr int kLobbyTournamentInfo = 57;
    static constexpr int kTableClosed = 62;
    static constexpr int kServerDown = 89;
    static constexpr int kPrizeDistributionRequest = 195;
    static constexpr int kGetPlayerTournaments = 246;
    static constexpr int kTicketListRequest = 341;
    static constexpr int kCountries = 475;
};

// What the choice depends on besides the notification itself.
struct CLobbyNotificationState {
    const void* lobby = nullptr;  // the requester the lobby's own requests carry
    bool loggedIn = false;
    std::uint32_t playerId = 0;
    std::uint32_t avatarId = 0;
    bool tablesShown = false;
    bool tournamentsShown = false;
};

// The lobby's action for a notification: one row of its dispatch table, tested in order.
ELobbyAction lobbyActionFor(const cdm::CNotification& notification,
                            const CLobbyNotificationState& state);

}  // namespace Zevaz::forms
