/*
 * Declares the records for clubs, unions of clubs and four kinds of request, all serialised
 * through the ISerializable interface. Members are public and are filled either by the caller or
 * by a read. The order of declaration here does not set the wire order; the field lists in the
 * source file do, and a member they omit stays local. Text members start empty and numbers start
 * at zero, apart from a few letter codes.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/records/BalanceMap.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// A club, with its union sums and balances.
class CClubInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    // Replaces every field, the three balance maps included.
    void read(CInStream& in) override;
    // Comes from the same field list as write, so a field added to that list is counted as well as
    // written.
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // Replaces the amount for that money type or adds an entry; it does not add up. Setting 500
    // and then 300 for one type leaves 300. An amount of 0 is stored as an entry, not treated as a
    // removal, so it still counts in the map's size.
    void setBalance(std::int32_t moneyType, std::int64_t amount) {
        balanceList[moneyType] = amount;
    }
    void setPlayerBalance(std::int32_t moneyType, std::int64_t amount) {
        playerBalanceList[moneyType] = amount;
    }
    void setUnionBalance(std::int32_t moneyType, std::int64_t amount) {
        unionBalanceList[moneyType] = amount;
    }
    // Empties the club's own map alone; the union and player maps each have their own call, and no
    // call here clears all three.
    void clearBalance() { balanceList.clear(); }
    void clearPlayerBalance() { playerBalanceList.clear(); }
    void clearUnionBalance() { unionBalanceList.clear(); }

    std::uint32_t id = 0;
    kel::base::CStringUtf8 name;
    std::uint32_t groupActivityId = 0;
    std::uint32_t ownerPlayerId = 0;
    std::uint32_t clubPlayerId = 0;
    double tableBuyinCommission = 0.0;
    double tournamentBuyinCommission = 0.0;
    double transferCommission = 0.0;
    bool archived = false;
    std::uint32_t searchId = 0;
    std::uint32_t numberOfClubMembers = 0;
    std::uint32_t numberOfClubTables = 0;
    std::uint32_t numberOfClubTournaments = 0;
    std::uint32_t avatarId = 0;
    kel::base::CStringUtf8 ownerNick;
    std::uint32_t maxTablesPerClub = 0;
    std::uint32_t maxTournamentsPerClub = 0;
    kel::base::CStringUtf8 lastPlayerActivity;
    // A letter code in one byte, 'X' until set or read.
    std::uint8_t playerRole = 'X';
    std::uint32_t unionId = 0;
    bool levelIsOn = false;
    std::uint32_t level = 0;
    // Kept as text and not interpreted here. It starts empty, not as the zero date text that the
    // player limits record uses.
    kel::base::CStringUtf8 levelExpirationDate;
    // The sums come in three sets of seven that differ only in period: overall, unionWeek and
    // unionLastWeek. They are stored values; nothing in this record derives one set from another
    // or moves this week's into last week's.
    std::int64_t unionSumToTable = 0;
    std::int64_t unionSumCommission = 0;
    std::int64_t unionSumFromTable = 0;
    std::int64_t unionSumRake = 0;
    std::uint32_t unionSumGames = 0;
    std::uint32_t unionSumHands = 0;
    std::int64_t unionSumInsurance = 0;
    std::int64_t unionWeekSumToTable = 0;
    std::int64_t unionWeekSumCommission = 0;
    std::int64_t unionWeekSumFromTable = 0;
    std::int64_t unionWeekSumRake = 0;
    std::uint32_t unionWeekSumGames = 0;
    std::uint32_t unionWeekSumHands = 0;
    std::int64_t unionWeekSumInsurance = 0;
    std::int64_t unionLastWeekSumToTable = 0;
    std::int64_t unionLastWeekSumCommission = 0;
    std::int64_t unionLastWeekSumFromTable = 0;
    std::int64_t unionLastWeekSumRake = 0;
    std::uint32_t unionLastWeekSumGames = 0;
    std::uint32_t unionLastWeekSumHands = 0;
    std::int64_t unionLastWeekSumInsurance = 0;
    // Three separate maps of one type, so the compiler will not notice if one is passed where
    // another is meant.
    CBalanceMap balanceList;
    CBalanceMap unionBalanceList;
    CBalanceMap playerBalanceList;
};

// A union of clubs.
class CClubUnionInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 name;
    std::uint32_t unionOwnerClubId = 0;
    std::int64_t unionJackpot = 0;
    // Held as one byte, as is maxRoleForUnionMembers below; both start as a letter, not as zero.
    std::uint8_t gamePermissionSchema = 'U';
    bool archived = false;
    std::uint32_t searchId = 0;
    std::uint32_t maxClubsPerUnion = 0;
    double tableCreationComissionPart = 0.0;
    double tournamentCreationComissionPart = 0.0;
    std::uint32_t groupActivityId = 0;
    std::uint8_t maxRoleForUnionMembers = 'X';
};

// A player's request to join a club.
class CClubMembershipRequestInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t playerId = 0;
    // Two independent flags: the record does not enforce that an accepted request is also
    // reviewed, so code that sets one must set the other where it matters.
    bool reviewed = false;
    bool accepted = false;
    kel::base::CStringUtf8 requestTimestamp;
    kel::base::CStringUtf8 decisionTimestamp;
    kel::base::CStringUtf8 comment;
    kel::base::CStringUtf8 requestText;
    kel::base::CStringUtf8 playerNick;
    std::uint32_t playerAvatarId = 0;
};

// A member's request to play at a club table.
class CClubTableParticipationRequestInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    // Leaves tableId as it was, because that member is not in the field list. When an object is
    // reused for another request, the caller has to set tableId again.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t playerId = 0;
    bool reviewed = false;
    bool accepted = false;
    kel::base::CStringUtf8 requestTimestamp;
    kel::base::CStringUtf8 decisionTimestamp;
    std::int64_t buyIn = 0;
    kel::base::CStringUtf8 playerNick;
    std::uint32_t playerAvatarId = 0;
    // The client files the request under this table; neither sent nor read nor dumped.
    std::uint32_t tableId = 0;
};

// A member's request to register for a club tournament.
class CClubTournamentRegistrationRequestInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    // Omits tournamentId, so two requests that differ only in their tournament give the same text.
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t playerId = 0;
    // Wider than its wire form, which is a single byte: 255 is the highest index that can be sent.
    std::uint32_t playerEntryIdx = 0;
    bool reviewed = false;
    bool accepted = false;
    kel::base::CStringUtf8 requestTimestamp;
    kel::base::CStringUtf8 decisionTimestamp;
    kel::base::CStringUtf8 playerNick;
    std::uint32_t playerAvatarId = 0;
};

// A club's request to join a union.
class CClubUnionMembershipRequestInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    // Does not touch unionId, so a reused object keeps the union it was filed under before until
    // the caller changes it.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t playerId = 0;
    bool reviewed = false;
    bool accepted = false;
    kel::base::CStringUtf8 requestTimestamp;
    kel::base::CStringUtf8 decisionTimestamp;
    kel::base::CStringUtf8 comment;
    kel::base::CStringUtf8 requestText;
    // Describes the club that asks to join, together with the avatar and search ids below;
    // playerId in the head has no nick beside it in this record.
    kel::base::CStringUtf8 clubName;
    std::uint32_t clubAvatarId = 0;
    std::uint32_t clubSearchId = 0;
    // The client files the request under this union; neither sent nor read nor dumped.
    std::uint32_t unionId = 0;
};

}  // namespace Zevaz
