/*
 * Declares the requests a caller can make about clubs, their tables and tournaments, and unions.
 * Every method returns void, so a caller learns the outcome elsewhere, not from the call. The
 * object keeps no data of its own: it holds the routes it sends on, the account store for the
 * logged-in player and the clubs store. Both stores are held const, so a request cannot change
 * what they keep. Changes to a union's name or permissions go through one private helper, which
 * starts from the stored union; other requests are built from their arguments.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
// Forward declarations are enough here, as these types appear below only as references. A caller
// that builds one of them needs its full header.
class CClubUnionInfo;
class CTableInfo;
class CTournamentInfoEx;
}  // namespace Zevaz

namespace Zevaz::cdm {

// The class keeps references to these three, so their headers stay out of every file that includes
// this one.
class CClubsStore;
class CPlayerAccountStore;
class CRequestRoutes;

// Club and union requests: clubs, members, roles, club money, club tables and tournaments,
// private tables and tournaments, and unions, all on the lobby route. None throws at the
// caller: what fails is logged. The fields that name the player carry the logged-in player's id.
class CClubRequests {
public:
    // Binds three references and does nothing else, hence noexcept. The routes and both stores
    // must outlive this object, and the reference members also rule out assigning one such object
    // to another.
    CClubRequests(CRequestRoutes& routes, const CClubsStore& clubs,
                  const CPlayerAccountStore& account) noexcept
        : m_routes(routes), m_clubs(clubs), m_account(account) {}

    // The requester is an address without a type, so callers of any class can pass their own
    // pointer.
    void requestCreateClub(const kel::base::CStringUtf8& name, const void* requester);
    void requestClubRename(std::uint32_t clubId, const kel::base::CStringUtf8& name,
                           const void* requester);
    void requestClubDestroy(std::uint32_t clubId, const void* requester);
    // Unless forced, skipped while the same list is awaited.
    void requestOwnerClubsList(bool force, const void* requester);
    // With force false, a second call made before the first list has come in sends nothing; with
    // force true it is sent all the same. The owner's list and the player's list are awaited
    // separately.
    void requestPlayerClubsList(bool force, const void* requester);
    void requestPlayerClubInfo(std::uint32_t clubId, const void* requester);
    void requestClubSearch(std::uint32_t searchId, const void* requester);
    void requestClubInvitationText(std::uint32_t clubId, const void* requester);
    void requestClubMembersList(std::uint32_t clubId, const void* requester);
    void requestClubMembership(std::uint32_t clubId, const kel::base::CStringUtf8& requestText,
                               const void* requester);
    void requestClubMembershipRequests(std::uint32_t clubId, const void* requester);
    // The club id and player id together single out one request, just as CClubsStore files
    // membership requests by player within a club.
    void requestClubMembershipDecision(std::uint32_t clubId, std::uint32_t playerId, bool decision,
                                       const kel::base::CStringUtf8& decisionComment,
                                       const void* requester);
    void requestClubDeleteMember(std::uint32_t clubId, std::uint32_t playerId,
                                 const void* requester);
    // A role is one letter. CClubsStore tests for 'A' as the agent role and answers 'X' when it
    // knows no such member, so 'X' read from there means that no role was found.
    void requestClubAssignRole(std::uint32_t clubId, std::uint32_t playerId, char role,
                               const void* requester);
    void requestClubMakeAgent(std::uint32_t clubId, std::uint32_t playerId, const void* requester);
    // Three ids of the same type stand in a row, so a swap still compiles: the club, the member,
    // then the agent that member gets. CClubsStore keeps the agent's id on the member's record.
    void requestClubSetAgent(std::uint32_t clubId, std::uint32_t playerId,
                             std::uint32_t agentPlayerId, const void* requester);
    void requestClubSetAgentOptions(std::uint32_t clubId, std::uint32_t playerId,
                                    bool canApproveMemberRequests, const void* requester);
    // The amount is a signed 64-bit integer, and moneyType has the type of the key under which
    // CClubsStore looks up balances.
    void requestClubTransferToOwner(std::uint32_t clubId, std::uint32_t playerId,
                                    std::int32_t moneyType, std::int64_t amount,
                                    bool fromAgentTransfer,
                                    const kel::base::CStringUtf8& paramNotes,
                                    const void* requester);
    // Takes the same argument types in the same order as requestClubTransferToOwner, so the
    // compiler cannot tell a call to the wrong one of the two.
    void requestClubTransferToPlayer(std::uint32_t clubId, std::uint32_t playerId,
                                     std::int32_t moneyType, std::int64_t amount,
                                     bool toAgentTransfer, const kel::base::CStringUtf8& paramNotes,
                                     const void* requester);
    // Both dates are strings of one type, so their order at the call matters: first the start,
    // then the end.
    void requestClubFinancialHistory(std::uint32_t clubId, const kel::base::CStringUtf8& dateFrom,
                                     const kel::base::CStringUtf8& dateTo, bool onlyAgentsCredits,
                                     const void* requester);
    void requestOwnerClubHistory(std::uint32_t clubId, const kel::base::CStringUtf8& dateFrom,
                                 const kel::base::CStringUtf8& dateTo, const void* requester);
    void requestOwnerClubTableHistory(std::uint32_t clubId, std::uint32_t tableId,
                                      const void* requester);
    // Takes no club id, unlike the owner's history, so the dates are the one limit a caller can
    // set.
    void requestPlayerClubHistory(const kel::base::CStringUtf8& dateFrom,
                                  const kel::base::CStringUtf8& dateTo, const void* requester);
    // A table or tournament of club 0 is a private one.
    void requestCreateTable(const CTableInfo& table, const kel::base::CStringUtf8& password,
                            const void* requester);
    void requestCreateTournament(const CTournamentInfoEx& tournament,
                                 const kel::base::CStringUtf8& password, const void* requester);
    void requestCreateClubGameValidation(std::uint32_t clubId, std::uint32_t creatorPlayerId,
                                         const void* requester);
    // Unless forced, skipped while the club's list is awaited and younger than its interval.
    void requestClubTablesList(std::uint32_t clubId, bool force, const void* requester);
    // Takes the table's whole record, while resume, destroy and extend name the table by club id
    // and table id.
    void requestClubTableUpdate(const CTableInfo& table, const void* requester);
    void requestClubTableResume(std::uint32_t clubId, std::uint32_t tableId, const void* requester);
    void requestClubTableDestroy(std::uint32_t clubId, std::uint32_t tableId,
                                 const void* requester);
    void requestClubTableExtend(std::uint32_t clubId, std::uint32_t tableId,
                                std::uint32_t extraTimeValue, const void* requester);
    void requestClubTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId,
                                               const void* requester);
    // All three ids are needed, as participation requests are filed by club, then table, then
    // player. Unlike a membership decision, this one has no comment to go with it.
    void requestClubTableParticipationDecision(std::uint32_t clubId, std::uint32_t tableId,
                                               std::uint32_t playerId, bool decision,
                                               const void* requester);
    void requestClubKickOutPlayerFromTable(std::uint32_t clubId, std::uint32_t tableId,
                                           std::uint32_t playerId, const void* requester);
    // Dropped while the club's list is awaited and younger than its interval, and while the
    // lobby is not connected.
    void requestClubTournamentsList(std::uint32_t clubId, const void* requester);
    void requestClubTournamentRegistrationRequests(std::uint32_t clubId, std::uint32_t tournamentId,
                                                   const void* requester);
    void requestClubTournamentRegistrationDecision(std::uint32_t clubId, std::uint32_t tournamentId,
                                                   std::uint32_t playerId, bool decision,
                                                   const void* requester);
    void requestCreateClubUnion(std::uint32_t unionOwnerClubId, const kel::base::CStringUtf8& name,
                                const void* requester);
    void requestCreateClubUnionValidation(std::uint32_t unionOwnerClubId, const void* requester);
    // The stored union with the one value changed; nothing for a union the store lacks.
    void requestClubUnionRename(std::uint32_t unionId, const kel::base::CStringUtf8& name,
                                const void* requester);
    // The caller gives this one value; the rest of the record comes from the store as it stands at
    // the call, so what the store holds is sent back along with the change.
    void requestClubUnionChangePermissions(std::uint32_t unionId, std::uint8_t gamePermissionSchema,
                                           const void* requester);
    void requestClubUnionDestroy(std::uint32_t unionId, const void* requester);
    void requestClubUnionInfo(std::uint32_t unionId, const void* requester);
    void requestClubUnionMembersList(std::uint32_t unionId, const void* requester);
    void requestClubUnionSearch(std::uint32_t searchId, const void* requester);
    // Here the asking side is a club. CClubsStore files these requests by club id within the
    // union, so it holds at most one for each pair.
    void requestClubUnionMembership(std::uint32_t unionId, std::uint32_t requestedClubId,
                                    const kel::base::CStringUtf8& requestText,
                                    const void* requester);
    void requestClubUnionMembershipValidation(std::uint32_t requestedClubId, const void* requester);
    void requestClubUnionMembershipRequests(std::uint32_t unionId, const void* requester);
    void requestClubUnionMembershipDecision(std::uint32_t unionId, std::uint32_t requestedClubId,
                                            bool decision,
                                            const kel::base::CStringUtf8& decisionComment,
                                            const void* requester);
    void requestClubUnionDeleteMember(std::uint32_t unionId, std::uint32_t clubId,
                                      const void* requester);
    void requestClubUnionFinancialHistory(std::uint32_t unionId,
                                          const kel::base::CStringUtf8& dateFrom,
                                          const kel::base::CStringUtf8& dateTo,
                                          const void* requester);
    // negate sends the amount's negative.
    void requestUnionToClubTransfer(std::uint32_t unionId, std::uint32_t clubId,
                                    std::int32_t moneyType, std::int64_t amount, bool negate,
                                    const void* requester);

private:
    // Sends the whole stored record with the change applied: the server takes it whole.
    void updateClubUnion(std::uint32_t unionId, const char* name,
                         const std::function<void(CClubUnionInfo&)>& change, const void* requester);

    // Not const, unlike the two stores.
    CRequestRoutes& m_routes;
    // Read for the stored union that a rename or a permission change starts from.
    const CClubsStore& m_clubs;
    const CPlayerAccountStore& m_account;
};

}  // namespace Zevaz::cdm
