/*
 * Answers a change to one player's limits, or a request for a seat, with text: empty means
 * allowed, anything else is the refusal to show. A change picks the record's fields for its
 * operation, is weighed against what is held there, and writes them only once no check has refused
 * it. The seat check reads that same record, so an accepted change counts from the next seat
 * asked.
 */
#include "tests/support/room/RoomLimits.h"

#include "base/system/DateTime.h"

namespace vztest {

namespace {

constexpr std::int32_t kRealMoney = 'R';
const char* const kNoDate = "0000-00-00 00:00:00";

// The remainder is padded by hand, since to_string(5) gives one digit: 1005 cents become "$10.05",
// 1050 "$10.50" and 1000 plain "$10". The amount must be zero or more, as a negative remainder
// would bring its own minus sign.
std::string dollars(std::int64_t cents) {
    const std::int64_t whole = cents / 100;
    const std::int64_t rest = cents % 100;
    return "$" + std::to_string(whole) +
           (rest == 0 ? std::string() : (rest < 10 ? ".0" : ".") + std::to_string(rest));
}

std::string money(std::int64_t cents) {
    const std::int64_t rest = cents % 100;
    return "$" + std::to_string(cents / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

// One money limit: (active, amount) held, and the change asked. The limit of amount 0 is a ban.
struct CMoneyLimit {
    // These refer into the record itself, so writing through the chosen limit changes what the
    // room holds.
    bool& active;
    std::int64_t& amount;
    kel::base::CStringUtf8& since;
};

}  // namespace

CRoomLimits::CRoomLimits(std::uint32_t playerId) {
    m_limits.playerId = playerId;
    m_limits.moneyType = kRealMoney;
    m_limits.selfExcludeStartDate = kNoDate;
    m_limits.selfExcludeEndDate = kNoDate;
}

std::string CRoomLimits::stakes(std::int64_t smallBlind) {
    // Whole dollars without cents, as the lobby names its stakes.
    const bool whole = smallBlind % 100 == 0;
    // A whole small blind has a whole double, so both halves take the same form: 100 gives
    // "$1/$2", while 50 gives "$0.50/$1.00".
    return whole ? dollars(smallBlind) + "/" + dollars(2 * smallBlind)
                 : money(smallBlind) + "/" + money(2 * smallBlind);
}

std::string CRoomLimits::change(std::int32_t operation, bool active, std::int64_t value,
                                const std::string& now) {
    Zevaz::CPlayerLimitsInfo& held = m_limits;
    if (operation == kSelfExclusion) {
        if (!active) {
            if (!held.selfExcludeActive)
                return {};
            return std::string("A self-exclusion ends only at its end, on ") +
                   held.selfExcludeEndDate.c_str() + " (UTC).";
        }
        // The upper bound is 87600 hours, or 315360000 seconds, so the product still fits the
        // 32-bit count it is cast to below.
        if (value <= 0 || value > 24 * 365 * 10)
            return "A self-exclusion lasts from one hour to ten years.";
        held.selfExcludeActive = true;
        held.selfExcludeStartDate = now.c_str();
        held.selfExcludeEndDate =
            Zevaz::addSecondsToDateTime(now.c_str(), static_cast<std::int32_t>(value * 3600));
        return {};
    }
    // The value matters only when a limit is switched on; switching one off ignores it and stores
    // 0.
    if (active && value < 0)
        return "A limit cannot be below nothing.";
    const char* name = nullptr;
    CMoneyLimit* limit = nullptr;
    CMoneyLimit cash{held.lowBetLimitNLPLActive, held.lowBetLimitNLPLAmount,
                     held.lowBetLimitNLPLStartDate};
    CMoneyLimit scheduled{held.mttBuyinLimitActive, held.mttBuyinLimitAmount,
                          held.mttBuyinLimitStartDate};
    CMoneyLimit sitAndGo{held.sngBuyinLimitActive, held.sngBuyinLimitAmount,
                         held.sngBuyinLimitStartDate};
    CMoneyLimit deposit{held.weeklyDepositLimitActive, held.weeklyDepositLimitAmount,
                        held.weeklyDepositLimitStartDate};
    switch (operation) {
        case kCashStakes:
            name = "stake limit";
            limit = &cash;
            break;
        case kScheduledBuyIn:
            name = "tournament buy-in limit";
            limit = &scheduled;
            break;
        case kSitAndGoBuyIn:
            name = "sit-and-go buy-in limit";
            limit = &sitAndGo;
            break;
        case kWeeklyDeposit:
            name = "deposit limit";
            limit = &deposit;
            break;
        default:
            return "The room keeps no such limit.";
    }
    if (operation == kCashStakes && active && value == 0)
        return "Choose the highest stakes for the stake limit.";
    // Looser than what holds: removed, or raised.
    if (limit->active && (!active || value > limit->amount)) {
        // With a limit of 500 held, asking for 800 or for none ends here, while 500 or 200 goes
        // on.
        const std::string shown = operation == kCashStakes ? stakes(limit->amount)
                                  : limit->amount == 0     ? std::string("no play")
                                                           : money(limit->amount);
        return std::string("A ") + name + " is raised or removed only seven days after it is " +
               "asked: your limit stays " + shown + ".";
    }
    // Asking again for the amount already held also arrives here, and renews the start date.
    limit->active = active;
    limit->amount = active ? value : 0;
    limit->since = active ? now.c_str() : "";
    // The fixed-limit tables follow the same stakes.
    if (operation == kCashStakes) {
        // This copy has to follow the writes above, because they went through references to the
        // very fields read here.
        held.lowBetLimitFLActive = held.lowBetLimitNLPLActive;
        held.lowBetLimitFLAmount = held.lowBetLimitNLPLAmount;
        held.lowBetLimitFLStartDate = held.lowBetLimitNLPLStartDate;
    }
    return {};
}

std::string CRoomLimits::seatRefusal(const Zevaz::CTableInfo& table, const std::string& now) const {
    // Both times have the same fixed-width form with the year first, so comparing them as text
    // orders them by time. At the end moment itself the seat is free again.
    if (m_limits.selfExcludeActive && std::string(m_limits.selfExcludeEndDate.c_str()) > now)
        return std::string("You have excluded yourself from play until ") +
               m_limits.selfExcludeEndDate.c_str() + " (UTC).";
    if (table.MT == kRealMoney && m_limits.lowBetLimitNLPLActive &&
        table.smallBlind > m_limits.lowBetLimitNLPLAmount)
        return "Your stake limit of " + stakes(m_limits.lowBetLimitNLPLAmount) +
               " does not allow a seat at " + stakes(table.smallBlind) + ".";
    return {};
}

}  // namespace vztest
