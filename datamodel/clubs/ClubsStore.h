#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/system/CriticalSection.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/TablePlayers.h"

namespace Zevaz::cdm {

class IDataModelBasics;

// Everything the server told the client about clubs and club unions: each club's record,
// members, balances, table and tournament ids and open requests; each union's record, member
// clubs and membership requests; and the club that pays for the player at a table or in a
// tournament. The worker's handlers write it, the windows read it. Every operation holds the
// store's re-entrant lock for its whole run and returns copies; an unknown club, union, member
// or request reads as a default (role 'X', 0, false, empty) and a setter that needs an entry
// does nothing without one. Clubs and unions are iterated in ascending id order.
class CClubsStore {
public:
    // basics: the notifications the store posts when it changes.
    explicit CClubsStore(IDataModelBasics& basics);
    ~CClubsStore();
    CClubsStore(const CClubsStore&) = delete;
    CClubsStore& operator=(const CClubsStore&) = delete;

    // ---- clubs ----
    // Creates the club; its record (balances included) is replaced and it is shown again.
    void setClub(const CClubInfo& info);
    void hideClub(std::uint32_t clubId);
    bool showClub(std::uint32_t clubId);
    // The clubs not hidden; those where the player's role is 'U' only when asked for.
    std::vector<CClubInfo> getClubs(bool includeRoleU) const;
    // Hidden clubs too; id 0 when unknown.
    CClubInfo getClub(std::uint32_t clubId) const;
    // The session ended: every club goes with its members, ids and requests (unions and the
    // payment clubs stay); the windows hear of each club that held data, then of the list.
    void clearClubs();

    // ---- members ----
    // Creates the club; the list replaces its members.
    void setMembers(std::uint32_t clubId, const std::vector<CClubTablePlayerInfoEx>& members);
    void setMember(std::uint32_t clubId, const CClubTablePlayerInfoEx& member);
    std::vector<CClubTablePlayerInfoEx> getMembers(std::uint32_t clubId) const;
    CClubTablePlayerInfoEx takeMember(std::uint32_t clubId, std::uint32_t playerId);
    char getMemberRole(std::uint32_t clubId, std::uint32_t playerId) const;
    // Leaving the agent role, or taking any role while an agent, unlinks the agent's players.
    void setMemberRole(std::uint32_t clubId, std::uint32_t playerId, char role);
    bool getMemberCanApproveRequests(std::uint32_t clubId, std::uint32_t playerId) const;
    void setMemberCanApproveRequests(std::uint32_t clubId, std::uint32_t playerId, bool value);
    std::uint32_t getMemberAgentId(std::uint32_t clubId, std::uint32_t playerId) const;
    void setMemberAgent(std::uint32_t clubId, std::uint32_t playerId, std::uint32_t agentId,
                        const kel::base::CStringUtf8& agentNick);
    std::int64_t getMemberBalance(std::uint32_t clubId, std::uint32_t playerId,
                                  std::int32_t moneyType) const;
    // Only a money type the member's balances already list is overwritten.
    void setMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType,
                          std::int64_t amount);

    // ---- club balances: the club's, the player's in the club, the club's in its union ----
    // A setter overwrites a money type already listed and never adds one: the money types come
    // only with a whole club record.
    std::int64_t getClubBalance(std::uint32_t clubId, std::int32_t moneyType) const;
    void setClubBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    std::int64_t getPlayerBalance(std::uint32_t clubId, std::int32_t moneyType) const;
    void setPlayerBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    std::int64_t getUnionBalance(std::uint32_t clubId, std::int32_t moneyType) const;
    void setUnionBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);

    // ---- table and tournament ids ----
    void setClubTables(std::uint32_t clubId, const std::vector<std::uint32_t>& tableIds);
    void addClubTable(std::uint32_t clubId, std::uint32_t tableId);
    // The club that listed the table (0 for none) forgets it.
    std::uint32_t removeTable(std::uint32_t tableId);
    // Club 0: the tables of every shown club. includeUnion: the tables of every shown club of
    // the club's union. Otherwise the club's own, hidden or not.
    std::vector<std::uint32_t> getClubTableIds(std::uint32_t clubId, bool includeUnion) const;
    void setClubTournaments(std::uint32_t clubId, const std::vector<std::uint32_t>& tournamentIds);
    void addClubTournament(std::uint32_t clubId, std::uint32_t tournamentId);
    std::uint32_t removeTournament(std::uint32_t tournamentId);
    std::vector<std::uint32_t> getClubTournamentIds(std::uint32_t clubId, bool includeUnion) const;

    // ---- payment clubs ----
    void setTablePaymentClub(std::uint32_t tableId, std::uint32_t clubId);
    std::uint32_t getTablePaymentClub(std::uint32_t tableId) const;
    void setTournamentPaymentClub(std::uint32_t tournamentId, std::uint32_t clubId);
    std::uint32_t getTournamentPaymentClub(std::uint32_t tournamentId) const;

    // ---- unions ----
    // Creates the union; its record is replaced, its hidden mark and tables stay.
    void setUnion(const CClubUnionInfo& info);
    void hideUnion(std::uint32_t unionId);
    bool showUnion(std::uint32_t unionId);
    std::vector<CClubUnionInfo> getUnions() const;
    CClubUnionInfo getUnion(std::uint32_t unionId) const;
    // Copies of the clubs the union lists; they are not the club entries above.
    void setUnionMembers(std::uint32_t unionId, const std::vector<CClubInfo>& clubs);
    void setUnionMember(std::uint32_t unionId, const CClubInfo& club);
    std::vector<CClubInfo> getUnionMembers(std::uint32_t unionId) const;
    CClubInfo takeUnionMember(std::uint32_t unionId, std::uint32_t clubId);
    // The player's role in the club that owns the club's union and the highest role the union
    // grants its members; 'X' for what is unknown. Three lookups, each atomic on its own.
    void getUnionRoles(std::uint32_t clubId, char& roleInOwnerClub, char& maxRole) const;
    void getUnionRolesOfUnion(std::uint32_t unionId, char& roleInOwnerClub, char& maxRole) const;
    // The player's largest balance over the clubs of the club's union, never below 0; the
    // club's own for a club outside a union.
    std::int64_t getPlayerBalanceInUnion(std::uint32_t clubId, std::int32_t moneyType) const;

    // ---- request tables ----
    // Replace-all creates the owner; set-one needs it (found by the record's club or union
    // id). Lists leave out reviewed requests unless asked; take returns a default record for
    // an unknown key. An empty replace-all of a table or tournament drops its requests.
    void setMembershipRequests(std::uint32_t clubId,
                               const std::vector<CClubMembershipRequestInfo>& requests);
    void setMembershipRequest(const CClubMembershipRequestInfo& request);
    std::vector<CClubMembershipRequestInfo> getMembershipRequests(std::uint32_t clubId,
                                                                  bool includeReviewed) const;
    CClubMembershipRequestInfo takeMembershipRequest(std::uint32_t clubId, std::uint32_t playerId);
    std::size_t countMembershipRequests(std::uint32_t clubId, bool includeReviewed) const;

    void setTableParticipationRequests(
        std::uint32_t clubId, std::uint32_t tableId,
        const std::vector<CClubTableParticipationRequestInfo>& requests);
    void setTableParticipationRequest(const CClubTableParticipationRequestInfo& request);
    std::vector<CClubTableParticipationRequestInfo> getTableParticipationRequests(
        std::uint32_t clubId, std::uint32_t tableId, bool includeReviewed) const;
    CClubTableParticipationRequestInfo takeTableParticipationRequest(std::uint32_t clubId,
                                                                     std::uint32_t tableId,
                                                                     std::uint32_t playerId);
    bool hasUnreviewedTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId) const;

    void setTournamentRegistrationRequests(
        std::uint32_t clubId, std::uint32_t tournamentId,
        const std::vector<CClubTournamentRegistrationRequestInfo>& requests);
    void setTournamentRegistrationRequest(const CClubTournamentRegistrationRequestInfo& request);
    std::vector<CClubTournamentRegistrationRequestInfo> getTournamentRegistrationRequests(
        std::uint32_t clubId, std::uint32_t tournamentId, bool includeReviewed) const;
    CClubTournamentRegistrationRequestInfo takeTournamentRegistrationRequest(
        std::uint32_t clubId, std::uint32_t tournamentId, std::uint32_t playerId);

    void setUnionMembershipRequests(std::uint32_t unionId,
                                    const std::vector<CClubUnionMembershipRequestInfo>& requests);
    void setUnionMembershipRequest(const CClubUnionMembershipRequestInfo& request);
    std::vector<CClubUnionMembershipRequestInfo> getUnionMembershipRequests(
        std::uint32_t unionId, bool includeReviewed) const;
    CClubUnionMembershipRequestInfo takeUnionMembershipRequest(std::uint32_t unionId,
                                                               std::uint32_t clubId);
    std::size_t countUnionMembershipRequests(std::uint32_t unionId, bool includeReviewed) const;

private:
    template <class Record>
    using Table = std::map<std::uint32_t, Record>;
    template <class Record>
    using NestedTable = std::map<std::uint32_t, Table<Record>>;

    struct ClubEntry {
        CClubInfo info;
        bool hidden = false;
        Table<CClubTablePlayerInfoEx> members;
        Table<CClubMembershipRequestInfo> membershipRequests;
        NestedTable<CClubTableParticipationRequestInfo> tableParticipationRequests;
        NestedTable<CClubTournamentRegistrationRequestInfo> tournamentRegistrationRequests;
        std::vector<std::uint32_t> tableIds;
        std::vector<std::uint32_t> tournamentIds;
    };
    struct UnionEntry {
        CClubUnionInfo info;
        bool hidden = false;
        Table<CClubUnionMembershipRequestInfo> membershipRequests;
        Table<CClubInfo> memberClubs;
    };
    template <class Record>
    using NestedOf = NestedTable<Record> ClubEntry::*;
    using IdsOf = std::vector<std::uint32_t> ClubEntry::*;
    using BalancesOf = CBalanceMap CClubInfo::*;

    ClubEntry& clubLocked(std::uint32_t clubId);
    ClubEntry* findClubLocked(std::uint32_t clubId);
    const ClubEntry* findClubLocked(std::uint32_t clubId) const;
    UnionEntry& unionLocked(std::uint32_t unionId);
    const UnionEntry* findUnionLocked(std::uint32_t unionId) const;
    // The member of a known club, added as a default record when absent; null for no club.
    CClubTablePlayerInfoEx* memberForUpdateLocked(std::uint32_t clubId, std::uint32_t playerId);
    const CClubTablePlayerInfoEx* findMemberLocked(std::uint32_t clubId,
                                                   std::uint32_t playerId) const;
    std::int64_t balanceOf(std::uint32_t clubId, BalancesOf table, std::int32_t moneyType) const;
    void setBalanceOf(std::uint32_t clubId, BalancesOf table, std::int32_t moneyType,
                      std::int64_t amount);
    std::uint32_t removeId(IdsOf ids, std::uint32_t id);
    // The two request tables keyed by an outer id, then by player.
    template <class Record>
    void replaceNestedOf(NestedOf<Record> table, std::uint32_t clubId, std::uint32_t outerId,
                         const std::vector<Record>& records);
    template <class Record>
    void setNestedOf(NestedOf<Record> table, std::uint32_t outerId, const Record& record);
    template <class Record>
    std::vector<Record> listNestedOf(NestedOf<Record> table, std::uint32_t clubId,
                                     std::uint32_t outerId, bool includeReviewed) const;
    template <class Record>
    Record takeNestedOf(NestedOf<Record> table, std::uint32_t clubId, std::uint32_t outerId,
                        std::uint32_t playerId);
    std::vector<std::uint32_t> idsOf(IdsOf ids, std::uint32_t clubId, bool includeUnion) const;

    IDataModelBasics& m_basics;
    mutable kel::base::system::CCriticalSection m_lock;
    std::map<std::uint32_t, ClubEntry> m_clubs;
    std::map<std::uint32_t, UnionEntry> m_unions;
    std::map<std::uint32_t, std::uint32_t> m_tablePaymentClubs;
    std::map<std::uint32_t, std::uint32_t> m_tournamentPaymentClubs;
};

}  // namespace Zevaz::cdm
