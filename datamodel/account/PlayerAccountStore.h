#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "game/chat/ChatRecords.h"
#include "protocol/records/FeatureTranslationRecords.h"

namespace Zevaz::cdm {

// The logged-in player's account details as the lobby reports them. Personal data: logged at
// DEBUG only.
struct CUserDetails {
    kel::base::CStringUtf8 nickName, firstName, familyName, middleName, country, state, zipCode,
        city, phoneNumber, eMail, address;
    std::int32_t gender = '_';
    std::uint32_t avatar = 0;
    kel::base::CStringUtf8 bonusCode, referredBy, tag, pre, dob;
    std::int32_t playerLevel = 0;
    bool needApprove = false;
    bool affiliate = false;
    bool pro = false;
    std::int32_t proColor = 0;
    kel::base::CStringUtf8 displayName, notes, pendedEmail;
    bool verified = false;
    kel::base::CStringUtf8 notificationLang;
    bool sendInfoNotifications = false;
    bool sendSystemNotifications = false;
    std::uint32_t playerRateFloor = 0;
    std::uint32_t preferedCurrencyId = 0;
    std::int32_t tfaType = '_';
    std::int32_t tfaAttemptsNumber = 0;
    std::uint32_t tfaFlags = 0;
};

// The logged-in player's money and profile: a balance per money type with the amount on
// tables, features by type and statistics by game type, and the player's id and details.
class CPlayerAccountStore {
public:
    using UtcNow = std::function<kel::base::CStringUtf8()>;

    explicit CPlayerAccountStore(UtcNow utcNow = nullptr);
    CPlayerAccountStore(const CPlayerAccountStore&) = delete;
    CPlayerAccountStore& operator=(const CPlayerAccountStore&) = delete;

    void setBalance(std::int32_t moneyType, std::int64_t amount);
    // Stamps the report time even when the amount is unchanged.
    void setTableStacks(std::int32_t moneyType, std::int64_t amount);
    std::int64_t getBalance(std::int32_t moneyType) const;
    std::int64_t getTableStacks(std::int32_t moneyType) const;
    std::int64_t getTotalBalance(std::int32_t moneyType) const;
    kel::base::CStringUtf8 getTableStacksTime(std::int32_t moneyType) const;

    void setPlayerFeature(const CPlayerFeatureInfo& feature);
    bool getPlayerFeature(std::int32_t featureType, CPlayerFeatureInfo& out) const;
    void setPlayerStatistic(const CPlayerStatisticInfo& statistic);
    bool getPlayerStatistic(std::int32_t gameType, CPlayerStatisticInfo& out) const;

    std::uint32_t playerId() const;
    void setPlayerId(std::uint32_t id);
    CUserDetails details() const;
    void setDetails(const CUserDetails& details);
    std::uint32_t playerRate() const;
    // False when the rate was that already.
    bool updatePlayerRate(std::uint32_t playerRate);
    bool lobbyShopActionBlocked() const;
    bool isGroupActivityAssigned() const;
    void setAccountFlags(std::uint32_t playerRate, bool lobbyShopActionBlocked,
                         bool groupActivityAssigned);

    // The session ended: balances, statistics, features, the player and the details go.
    void clear();
    // The session went with the connection and its login is being made again: nobody is
    // logged in (the player's id is 0), but what he was shown of his account stays until the
    // login made again replaces it, or clear() when it fails.
    void forgetPlayer();

private:
    struct BalanceEntry {
        std::int32_t moneyType;
        std::int64_t balance;
        std::int64_t tableStacks;
        kel::base::CStringUtf8 tableStacksTime;
    };
    BalanceEntry& entry(std::int32_t moneyType);             // under the lock; made if missing
    const BalanceEntry* find(std::int32_t moneyType) const;  // under the lock

    mutable kel::base::system::CCriticalSection m_lock;
    const UtcNow m_utcNow;
    std::vector<BalanceEntry> m_balances;
    std::vector<CPlayerStatisticInfo> m_statistics;
    std::vector<CPlayerFeatureInfo> m_features;
    std::uint32_t m_playerId = 0;
    CUserDetails m_details;
    std::uint32_t m_playerRate = 0;
    bool m_lobbyShopActionBlocked = false;
    bool m_groupActivityAssigned = false;
};

}  // namespace Zevaz::cdm
