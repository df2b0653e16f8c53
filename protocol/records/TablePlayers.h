#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/BalanceMap.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One player at a table or in its waiting list.
class CTablePlayerInfo : public ISerializable {
public:
    CTablePlayerInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    virtual kel::base::CStringUtf8 fieldsToString() const;

    bool isWithinEntryCount() const { return playerEntryIdx < entryCnt; }

    std::uint32_t playerId = 0;
    std::uint32_t playerEntryIdx = 0;
    kel::base::CStringUtf8 playerNick;
    kel::base::CStringUtf8 playerCity;
    std::int64_t cash = 0;
    std::uint32_t playerRate = 0;
    std::uint32_t playerAvatar = 0;
    std::uint32_t playerLevel = 0;
    bool pro = false;
    std::int32_t proColor = 16711680;  // 0x00BBGGRR
    kel::base::CStringUtf8 displayName;
    kel::base::CStringUtf8 playerCountry;
    std::uint32_t entryCnt = 1;
    std::uint32_t extraEntryIdx = 1;
    kel::base::CStringUtf8 playerName;
    kel::base::CStringUtf8 playerFamilyName;
    kel::base::CStringUtf8 tag2;
    std::int32_t entryState = 0;
    bool bounty = false;
    std::int64_t bntyKnockoutReward = 0;
    std::uint8_t leavedEntriesMask = 0;
    std::uint32_t seatIdx = 255;  // 255: no seat
    bool isSeatReserved = false;
    kel::base::CStringUtf8 lastPlayerActivity;  // the zero text by default
    bool isRabbitHuntingPurchased = false;

protected:
    virtual const char* classLabel() const { return "CTablePlayerInfo( "; }
};

// A table player with the chat switch, as the servers exchange it.
class CTablePlayerInfoEx : public CTablePlayerInfo {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 fieldsToString() const override;

    bool chatDisabled = false;

protected:
    const char* classLabel() const override { return "CTablePlayerInfoEx( "; }
};

// A club member at a club table, with sums and balances.
class CClubTablePlayerInfoEx : public CTablePlayerInfoEx {
public:
    CClubTablePlayerInfoEx();

    void write(COutStream& out) const override;
    // Replaces every field, the balance list included.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 fieldsToString() const override;

    void setBalance(std::int32_t moneyType, std::int64_t amount) { balances[moneyType] = amount; }
    void clearBalances() { balances.clear(); }

    std::uint8_t clubPlayerRole = 'X';
    std::uint32_t clubAgentPlayerId = 0;
    kel::base::CStringUtf8 clubAgentPlayerNick;
    bool clubCanApproveMemberRequests = false;
    std::int64_t clubSumToTable = 0;
    std::int64_t clubSumCommission = 0;
    std::int64_t clubSumFromTable = 0;
    std::int64_t clubSumRake = 0;
    kel::base::CStringUtf8 clubLastLogin;  // the zero text by default
    std::uint32_t clubSumGames = 0;
    std::uint32_t clubSumHands = 0;
    CBalanceMap balances;

protected:
    const char* classLabel() const override { return "CClubTablePlayerInfoEx( "; }
};

// A game or lobby server.
class CServerInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    // Replaces the game types.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool hasGameType(std::int32_t letter) const;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 slot;
    bool terminating = false;
    bool isAppServer = false;
    std::uint32_t upTime = 0;
    std::vector<std::int32_t> gameTypes;
    kel::base::CStringUtf8 host;
    std::uint32_t port = 0;
};

namespace utils {

// A row of the lobby's players grid: a received player plus the row key that keeps seated
// players, separator, waiting-list header and waiting players in their blocks. The key neither
// travels nor prints.
class CTablePlayerInfoEx : public Zevaz::CTablePlayerInfo {
public:
    CTablePlayerInfoEx() = default;
    explicit CTablePlayerInfoEx(const Zevaz::CTablePlayerInfo& player, std::int32_t key = 0)
        : Zevaz::CTablePlayerInfo(player), rowKey(key) {}

    std::int32_t rowKey = 0;
};

}  // namespace utils

}  // namespace Zevaz
