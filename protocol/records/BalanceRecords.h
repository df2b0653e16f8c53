/*
 * Declares three plain records, for a balance, for the limits of one money type and for a player's
 * limits, that share the ISerializable interface. Callers fill the public members directly and
 * write them, or read into them. A member declared here travels only if the matching field list in
 * the source file names it.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The balance held in one money type.
class CCashInfo : public ISerializable {
public:
    CCashInfo() = default;
    CCashInfo(std::int32_t moneyType, std::int64_t amount) : mt(moneyType), ma(amount) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // A letter code kept in a 32-bit integer; '_' stays until a constructor argument, an
    // assignment or a read replaces it.
    std::int32_t mt = '_';
    std::int64_t ma = 0;
};

// The financial limits of one money type.
class CFinancialLimitsInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::int32_t mt = '_';
    // These eight amounts are all in the money type mt, which the dump also uses to format them,
    // so change mt and the amounts together.
    std::int64_t lcsh = 0;
    std::int64_t lsng = 0;
    std::int64_t lmtt = 0;
    std::int64_t lp2p = 0;
    std::int64_t lwd = 0;
    std::int64_t la = 0;
    std::int64_t tranml = 0;
    std::int64_t tournml = 0;
};

// The player's responsible-gaming limits; every date defaults to the zero text.
class CPlayerLimitsInfo : public ISerializable {
public:
    // Needed because the seven date texts have no initialiser here. A new date member must be
    // added to the constructor's list too, or it will start as a default string instead of the
    // zero text.
    CPlayerLimitsInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playerId = 0;
    bool weeklyDepositLimitActive = false;
    std::int64_t weeklyDepositLimitAmount = 0;
    kel::base::CStringUtf8 weeklyDepositLimitStartDate;
    bool selfExcludeActive = false;
    kel::base::CStringUtf8 selfExcludeStartDate;
    kel::base::CStringUtf8 selfExcludeEndDate;
    bool lowBetLimitFLActive = false;
    std::int64_t lowBetLimitFLAmount = 0;
    kel::base::CStringUtf8 lowBetLimitFLStartDate;
    bool lowBetLimitNLPLActive = false;
    std::int64_t lowBetLimitNLPLAmount = 0;
    kel::base::CStringUtf8 lowBetLimitNLPLStartDate;
    bool mttBuyinLimitActive = false;
    std::int64_t mttBuyinLimitAmount = 0;
    kel::base::CStringUtf8 mttBuyinLimitStartDate;
    bool sngBuyinLimitActive = false;
    std::int64_t sngBuyinLimitAmount = 0;
    kel::base::CStringUtf8 sngBuyinLimitStartDate;
    // Starts as 'P', unlike the '_' of the two records above.
    std::int32_t moneyType = 'P';
};

}  // namespace Zevaz
