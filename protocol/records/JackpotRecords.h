/*
 * Declares the records for jackpot shares and candidates, achievements, and bounty players and
 * knockouts. They are plain public fields with defaults, filled by callers or by read() and passed
 * on through the ISerializable methods. Only the two bounty records can be compared, and they
 * compare by value over all their fields.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One player's share of a jackpot.
class CPersonalJackpot : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playerId = 0;
    // Held in 32 bits but sent as a single byte, so keep it between 0 and 255.
    std::uint32_t playerEntryIdx = 0;
    kel::base::CStringUtf8 playerNickOrDisplayName;
    std::int64_t amount = 0;
    // Letter code in an integer; '_' is the starting value until a real letter is set.
    std::int32_t jackpotType = '_';
    std::int32_t jackpotPlayerType = '_';
    kel::base::CStringUtf8 combination;
};

// A player who may take part in a jackpot.
class CJackpotCandidateInfo : public ISerializable {
public:
    // Has to be spelled out, because the constructor below suppresses the implicit one and a
    // record to be read into starts out empty.
    CJackpotCandidateInfo() = default;
    // Both arguments have the same type, so the compiler does not notice a swap: (7, 12) means
    // player 7 at table 12.
    CJackpotCandidateInfo(std::uint32_t player, std::uint32_t table)
        : playerId(player), tableId(table) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playerId = 0;
    std::uint32_t tableId = 0;
};

// An achievement event passed between servers.
class CInterserverAchievement : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::int32_t command = 0;
    std::uint32_t playerId = 0;
    std::int32_t type = 0;
    std::int64_t value = 0;
    kel::base::CStringUtf8 stamp;
    std::uint32_t tableId = 0;
};

// One achievement of a player.
class CPlayerAchievement : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::int32_t type = 0;
    std::int64_t value = 0;
    kel::base::CStringUtf8 stamp;
};

// A player of a bounty tournament.
class CBountyPlayerInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // The id counts as well: the same player in the same tournament under ids 1 and 2 gives two
    // unequal records.
    bool operator==(const CBountyPlayerInfo& o) const {
        return id == o.id && playerId == o.playerId && tournamentId == o.tournamentId;
    }
    // Defined through operator==, so the two cannot disagree when a field is added.
    bool operator!=(const CBountyPlayerInfo& o) const { return !(*this == o); }

    std::uint32_t id = 0;
    std::uint32_t playerId = 0;
    std::uint32_t tournamentId = 0;
};

// One knockout in a bounty tournament.
class CBountyKnockoutInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CBountyKnockoutInfo& o) const;
    bool operator!=(const CBountyKnockoutInfo& o) const { return !(*this == o); }

    std::uint32_t id = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t winnerPlayerId = 0;
    std::uint32_t winnerPlayerEntryIdx = 0;
    std::uint32_t looserPlayerId = 0;
    std::uint32_t looserPlayerEntryIdx = 0;
    // A lower-case letter, and case matters in comparisons: 'k' is 107 and 'K' is 75.
    std::int32_t prizeKind = 'k';
    std::int64_t prizeFunds = 0;
    // Starts at 'P', not at the '_' that the jackpot letters above use.
    std::int32_t moneyType = 'P';
};

}  // namespace Zevaz
