#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One entry of a player in a tournament. With change state 2 only the five keys and the change
// state travel (15 bytes) and a read leaves every other field as it was.
class CPlayerInTournamentInfo : public ISerializable {
public:
    static constexpr std::int32_t kUnchanged = 2;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // Every field but tournamentId.
    bool operator==(const CPlayerInTournamentInfo& other) const;
    bool operator!=(const CPlayerInTournamentInfo& other) const { return !(*this == other); }

    std::uint32_t entryKey = 0;
    std::uint32_t id = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t plEntryIdx = 0;
    std::int32_t changeState = 1;
    kel::base::CStringUtf8 nick;
    kel::base::CStringUtf8 city;
    std::uint32_t level = 0;
    std::int32_t outLevel = -1;
    std::int64_t cash = 0;
    // Places travel as 16 bits.
    std::int32_t place = -1;
    std::int32_t placeTo = -1;
    bool participated = false;
    std::uint32_t playerRate = 0;
    std::uint32_t tableId = 0;
    std::int64_t extraBuyIn = 0;
    std::int64_t rebuyFee = 0;
    std::int64_t addonFee = 0;
    std::uint32_t numberRebuy = 0;
    std::uint32_t numberAddon = 0;
    std::int64_t mainPrizeAmount = 0;
    std::int64_t secondPrizeAmount = 0;
    std::int32_t expectedPlace = -1;
    std::int32_t expectedPlaceTo = -1;
    bool withTicket = false;
    bool pro = false;
    std::int32_t proColor = 16711680;  // 0x00BBGGRR
    std::uint32_t satelliteId = 0;
    kel::base::CStringUtf8 displayName;
    kel::base::CStringUtf8 playerCountry;
    kel::base::CStringUtf8 playerName;
    kel::base::CStringUtf8 playerFamilyName;
    kel::base::CStringUtf8 tag2;
    std::uint32_t tableIdAtLeavingTournament = 0;
    bool wonTicket = false;
    std::uint32_t avatar = 0;
    char gender = ' ';
    std::uint32_t entryFeeTransactionId = 0;
    std::uint32_t secondEntryFeeTransactionId = 0;
    bool wonGrantTicket = false;
    bool bounty = false;
    std::uint32_t entryCnt = 0;
    bool tournamentKnockout = false;
    std::int64_t bntyKnockoutReward = 0;
    std::int64_t bntyPrize = 0;
    bool isRabbitHuntingPurchased = false;
};

// One player level of the room.
class CPlayerLevelInfo : public ISerializable {
public:
    enum Flag : std::uint32_t {
        kAllowUseChat = 1u << 0,
        kAllowChangeChatColor = 1u << 1,
        kAllowChangeAvatar = 1u << 2,
    };

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool allowUseChat() const { return (flags & kAllowUseChat) != 0; }
    bool allowChangeChatColor() const { return (flags & kAllowChangeChatColor) != 0; }
    bool allowChangeAvatar() const { return (flags & kAllowChangeAvatar) != 0; }

    std::uint32_t id = 0;
    std::uint32_t order = 0;
    kel::base::CStringUtf8 name;
    std::int64_t minCashAmount = 0;
    std::uint32_t flags = 0;
};

}  // namespace Zevaz
