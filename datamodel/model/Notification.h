#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/messages/Message.h"

namespace Zevaz::cdm {

// Notification kinds with a name (the others are known by their number to their senders).
enum ENotificationKind : std::int32_t {
    ntUnknown = 0,
    ntConnecting = 1,
    ntConnected = 2,
    ntDisconnected = 3,
    ntLocaleChanged = 4,
    ntSkinChanged = 5,
    ntReady = 6,
    ntGameServerReceived = 7,
    ntGameServerProblem = 8,
    ntMessage = 9,
    ntResponse = 10,
    ntBeginRequest = 11,
    ntEndRequest = 12,
    ntConfigUpdated = 13,
    ntLobbyStateUpdated = 14,
    ntAuthorizationStateUpdated = 15,
    ntAccountUpdated = 16,
    ntTableUpdated = 17,
    ntTableClosed = 18,
    ntTableGoto = 19,
    ntTablesListUpdated = 20,
    ntTableSeatReserved = 21,
    ntGameUpdated = 23,
    ntGameNew = 24,
    ntGameNewRound = 25,
    ntGameActionsChanged = 26,
    ntGameAvatarChanged = 27,
    ntGameWaitStarted = 28,
    ntGameDealStarted = 29,
    ntGameShowDownStarted = 30,
    ntGameShowResultsStarted = 31,
    ntTournamentUpdated = 32,
    ntTournamentClosed = 33,
    ntTournamentStarted = 34,
    ntTournamentInvite = 35,
    ntTournamentsListUpdated = 36,
    ntTournamentSitDown = 38,
    ntTournamentLevelUpdate = 39,
    ntTournamentServerReceived = 41,
    ntServerUpdated = 46,
    ntServerRemoved = 47,
    // A server's certificate did not verify: its connection was closed ("tag", "serverId",
    // "check" the check that failed, "host" the server's host and port).
    ntBadCertificate = 49,
    ntPlayerFoundTablesUpdated = 50,
    ntTournamentResultAfterLateRegistrationFinished = 53,
    ntCurrenciesUpdate = 78,
    ntCurrencyExchangeRatesUpdate = 79,
    // ---- clubs ----
    ntClubUpdated = 82,
    ntClubsListUpdated = 83,
    ntClubMembersUpdated = 84,
    ntClubMembershipRequestsUpdated = 85,
    ntClubTablesUpdated = 86,
    ntClubTableParticipationRequestsUpdated = 87,
    ntClubTournamentsUpdated = 88,
    ntClubTournamentRegistrationRequestsUpdated = 89,
    ntClubBalanceUpdated = 90,
    ntClubPlayerBalanceUpdated = 91,
    ntClubUnionMembershipRequestsUpdated = 93,
    ntClubUnionMembersUpdated = 94,
    ntClubUnionsListUpdated = 95,
    ntClubUnionMembershipDecision = 96,
    // ---- end clubs ----
    // ---- tournaments ----
    ntTournamentSatellitesUpdated = 37,
    ntTournamentEntryStatusUpdated = 40,
    ntTournamentRebuyDone = 42,
    ntTournamentRebuyFailed = 43,
    ntTournamentCommandDone = 44,
    ntTournamentCommandFailed = 45,
    ntTournamentPlayersUpdated = 54,
    ntTournamentPrizesUpdated = 55,
    ntTournamentRebuyNotAllowed = 56,
    ntPlayerTournamentsUpdated = 60,
    ntPlayersAwaitingRebuy = 71,
    // ---- end tournaments ----
    ntLast = 97,
};

// The named parameter, 1, of a table's news (ntTableUpdated) that is the room's state of the
// table with its seats and waiting list.
inline constexpr const char* kTableUpdateWithSeats = "withSeats";
// The named parameter, 1, of the synthetic failure Result (ntResponse) of a request whose
// connection closed before it was answered.
inline constexpr const char* kResponseConnectionLost = "connectionLost";
// Set to 1 on the ntResponse of a request whose reply came but could not be read.
inline constexpr const char* kResponseAnswerUnreadable = "answerUnreadable";
// Set to 1 on the synthetic failure Result of a request its server left unanswered too long
// (and of the others failed with it on that server).
inline constexpr const char* kResponseTimedOut = "timedOut";
// Set to 1 on the ntResponse of a request the player made (his click or key, or what he asked
// for carried out); absent on those the client sent by itself.
inline constexpr const char* kResponseAskedByPlayer = "askedByPlayer";

// Named parameters of ntAuthorizationStateUpdated, each 1 when set: the login went with the
// lobby connection ("connectionLost") and is being made again; the login made again succeeded;
// it failed, for the room's words in "loginLostText" or, with kResponseAnswerUnreadable, for an
// answer that could not be read.
inline constexpr const char* kAuthorizationLoginResumes = "loginResumes";
inline constexpr const char* kAuthorizationLoggedInAgain = "loggedInAgain";
inline constexpr const char* kAuthorizationLoginLost = "loginLost";
inline constexpr const char* kAuthorizationLoginLostText = "loginLostText";

// The text name of a kind for logs; other numbers in decimal.
kel::base::CStringUtf8 notificationKindName(std::int32_t kind);

class CNotification;
// The failure Result of an ntResponse is the client's own, not the server's word: the request
// was lost with its connection, left unanswered too long or answered unreadably.
bool isClientMadeFailure(const CNotification& response);
// The ntResponse answers a request the player made.
bool isAskedByPlayer(const CNotification& response);

// One change that the windows must see. Built and filled by one thread, then posted; never
// changed after posting. Parameters are kept as text and converted on each read; a missing or
// unreadable number reads 0.
class CNotification {
public:
    explicit CNotification(std::int32_t kind);
    CNotification(std::int32_t kind, std::uint32_t objectId);
    CNotification(std::int32_t kind, std::uint32_t objectId, const void* requester);
    CNotification(std::int32_t kind, const void* requester);
    CNotification(const CNotification&) = delete;
    CNotification& operator=(const CNotification&) = delete;
    ~CNotification();

    std::int32_t kind() const { return m_kind; }
    const void* requester() const { return m_requester; }
    void setRequester(const void* requester) { m_requester = requester; }

    std::uint32_t objectId() const { return uintParamNamed("objectId"); }
    std::int32_t intParam() const { return intParamNamed("intParam"); }
    std::uint32_t uintParam() const { return uintParamNamed("uintParam"); }
    std::int64_t fundsParam() const { return int64ParamNamed("fundsParam"); }
    kel::base::CStringUtf8 tag() const { return param("tag"); }
    void setObjectId(std::uint32_t value) { setUintParamNamed("objectId", value); }
    void setIntParam(std::int32_t value) { setIntParamNamed("intParam", value); }
    void setUintParam(std::uint32_t value) { setUintParamNamed("uintParam", value); }
    void setFundsParam(std::int64_t value) { setInt64ParamNamed("fundsParam", value); }
    void setTag(const kel::base::CStringUtf8& value) { setParam("tag", value); }

    kel::base::CStringUtf8 param(const kel::base::CStringUtf8& name) const;
    std::int32_t intParamNamed(const kel::base::CStringUtf8& name) const;
    std::uint32_t uintParamNamed(const kel::base::CStringUtf8& name) const;
    std::int64_t int64ParamNamed(const kel::base::CStringUtf8& name) const;
    void setParam(const kel::base::CStringUtf8& name, const kel::base::CStringUtf8& value);
    void setIntParamNamed(const kel::base::CStringUtf8& name, std::int32_t value);
    void setUintParamNamed(const kel::base::CStringUtf8& name, std::uint32_t value);
    void setInt64ParamNamed(const kel::base::CStringUtf8& name, std::int64_t value);
    const std::map<kel::base::CStringUtf8, kel::base::CStringUtf8>& params() const {
        return m_params;
    }

    const std::vector<std::int32_t>& values() const { return m_values; }
    void setValues(std::vector<std::int32_t> values) { m_values = std::move(values); }
    bool containsValue(std::int32_t value) const;
    // The same question under the name the game-type notifications are read with.
    bool hasId(std::int32_t id) const { return containsValue(id); }

    // Owned clones of the message the notification is about and of the request it answers.
    const CMessage* reply() const { return m_reply.get(); }
    const CMessage* request() const { return m_request.get(); }
    void setReply(std::unique_ptr<CMessage> reply) { m_reply = std::move(reply); }
    void setRequest(std::unique_ptr<CMessage> request) { m_request = std::move(request); }

private:
    std::int32_t m_kind;
    std::map<kel::base::CStringUtf8, kel::base::CStringUtf8> m_params;
    std::unique_ptr<CMessage> m_reply;
    std::unique_ptr<CMessage> m_request;
    const void* m_requester = nullptr;
    std::vector<std::int32_t> m_values;
};

}  // namespace Zevaz::cdm
