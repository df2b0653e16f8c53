/*
 * Declares the records that carry club history through the protocol: table stays and tournaments
 * as one player sees them, tables and tournaments as the club's owner sees them, and money
 * transactions of a club or a club union. Callers set and read the public fields directly, while
 * the ISerializable overrides move a record through a stream, give its size and build a text from
 * it. The owner's table record is the only nested one and holds its player records by value.
 * Nothing here checks an assignment, so a field keeps its default until a caller or read()
 * replaces it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The asking player's stay at a club table.
class CClubPlayerHistoryInfoForTable : public ISerializable {
public:
    void write(COutStream& out) const override;
    // Of the four overrides this is the one that is not const, so a record has to be writable to
    // be received into.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tableId = 0;
    kel::base::CStringUtf8 tableName;
    std::uint32_t clubId = 0;
    kel::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    std::int64_t lowBet = 0;
    std::int64_t highBet = 0;
    kel::base::CStringUtf8 startedStamp;
    kel::base::CStringUtf8 endedStamp;
    // Signed 64-bit like the other money fields, so a difference can go below zero without
    // wrapping: 300 from the table less 500 to it gives -200.
    std::int64_t toTable = 0;
    std::int64_t commission = 0;
    std::int64_t fromTable = 0;
    // A letter kept as its character code in a 32-bit integer. Code that prints it as a number
    // shows 70 for the default.
    std::int32_t potType = 'F';
    std::int32_t moneyType = '_';
    std::int64_t sumRake = 0;
};

// A club tournament of the asking player.
class CClubPlayerHistoryInfoForTournament : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tournamentId = 0;
    kel::base::CStringUtf8 tournamentName;
    std::uint32_t clubId = 0;
    kel::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    std::int32_t potType = 'F';
    kel::base::CStringUtf8 startedStamp;
    kel::base::CStringUtf8 endedStamp;
    std::int64_t buyin = 0;
    std::int64_t prize = 0;
    std::int32_t moneyType = '_';
    // The default of -1 keeps a record that was never filled in distinct from one holding place 0.
    std::int32_t place = -1;
    std::int32_t tournamentType = -1;
};

// One player at a club table, for the club's owner.
class CClubOwnerHistoryPlayerInfoForTable : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playerId = 0;
    kel::base::CStringUtf8 playerNick;
    std::int64_t toTable = 0;
    std::int64_t commission = 0;
    std::int64_t fromTable = 0;
    kel::base::CStringUtf8 startedStamp;
    kel::base::CStringUtf8 endedStamp;
    std::uint32_t avatarId = 0;
    kel::base::CStringUtf8 displayName;
    std::int64_t sumRake = 0;
    // Unsigned, unlike the 64-bit sums beside it, so subtracting a larger count wraps around to a
    // huge value instead of going negative.
    std::uint32_t sumHands = 0;
    std::int64_t sumIns = 0;
};

// One club table, for the club's owner, with its players.
class CClubOwnerHistoryInfoForTable : public ISerializable {
public:
    void write(COutStream& out) const override;
    // Raises kel::base::ELogicError for a player count beyond the bytes received.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tableId = 0;
    kel::base::CStringUtf8 tableName;
    std::uint32_t clubId = 0;
    kel::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    std::int64_t lowBet = 0;
    std::int64_t highBet = 0;
    std::int64_t sumToTable = 0;
    std::int64_t sumCommission = 0;
    kel::base::CStringUtf8 resumeStamp;
    std::uint32_t playTimeLimit = 0;
    std::int32_t potType = 'F';
    std::int32_t moneyType = '_';
    kel::base::CStringUtf8 endedStamp;
    std::int64_t sumRake = 0;
    std::int64_t sumInsurance = 0;
    // The elements belong to this record: copying it copies each player with its strings, and
    // pointers into the vector go stale when it grows.
    std::vector<CClubOwnerHistoryPlayerInfoForTable> players;
};

// One club tournament, for the club's owner.
class CClubOwnerHistoryInfoForTournament : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tournamentId = 0;
    kel::base::CStringUtf8 tournamentName;
    std::uint32_t clubId = 0;
    kel::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    std::int32_t potType = 'F';
    std::int64_t sumBuyIns = 0;
    std::int64_t sumCommission = 0;
    std::int32_t moneyType = '_';
    kel::base::CStringUtf8 endedStamp;
    std::int32_t tourType = -1;
};

// One money transaction of a club.
class CClubFinancialHistoryInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    kel::base::CStringUtf8 transactionStamp;
    std::int64_t amount = 0;
    std::int64_t commission = 0;
    std::int32_t moneyType = '_';
    std::int32_t transactionType = '_';
    // A plain number that starts at 0, while the two fields above start at the letter code of '_'.
    std::int32_t transactionSubtype = 0;
    // Three groups of the same shape begin here, for the from, to and init players: id, nick,
    // avatar id and display name. Keep an id together with the other three fields of its own
    // group.
    std::uint32_t fromPlayerId = 0;
    kel::base::CStringUtf8 fromPlayerNick;
    std::uint32_t fromPlayerAvatarId = 0;
    kel::base::CStringUtf8 fromPlayerDisplayName;
    std::uint32_t toPlayerId = 0;
    kel::base::CStringUtf8 toPlayerNick;
    std::uint32_t toPlayerAvatarId = 0;
    kel::base::CStringUtf8 toPlayerDisplayName;
    std::uint32_t initPlayerId = 0;
    kel::base::CStringUtf8 initPlayerNick;
    std::uint32_t initPlayerAvatarId = 0;
    kel::base::CStringUtf8 initPlayerDisplayName;
};

// One money transaction of a club union.
class CClubUnionFinancialHistoryInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    kel::base::CStringUtf8 transactionStamp;
    std::int64_t amount = 0;
    std::int32_t moneyType = '_';
    std::int32_t transactionType = '_';
    std::int32_t transactionSubtype = 0;
    // The receiving side is a club here, not a player, and there is neither a from group nor a
    // commission. Code that handles both financial records cannot count on those fields.
    std::uint32_t toClubId = 0;
    kel::base::CStringUtf8 toClubName;
    std::uint32_t initPlayerId = 0;
    kel::base::CStringUtf8 initPlayerNick;
    std::uint32_t initPlayerAvatarId = 0;
    kel::base::CStringUtf8 initPlayerDisplayName;
};

}  // namespace Zevaz
