#pragma once

#include <cstdint>
#include <utility>

#include "base/text/StringUtf8.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz {
class CMessage;
class CTableInfo;
}  // namespace Zevaz
namespace Zevaz::gui {
struct CTableModelParts;
}

namespace Zevaz::forms {

// The buy-in range the server gave for one sit-down, with the moment it arrived. It binds for
// secondsRangeValid seconds; 0 never binds. A negative maxAmount means no maximum.
struct CSitDownBuyInRange {
    std::int64_t minAmount = 0;
    std::int64_t maxAmount = 0;
    std::uint32_t secondsRangeValid = 0;
    kel::base::CStringUtf8 receivedAt;

    // now is a UTC date-time text; an unreadable receivedAt never binds.
    bool isValid(const kel::base::CStringUtf8& now) const;
    std::int32_t secondsLeft(const kel::base::CStringUtf8& now) const;
};

// The player's money as the buy-in windows know it: the balance in the table's money, and the
// account currency's balance with the rate that converts it into table money.
struct CBuyInMoney {
    std::int64_t balanceInTableMoney = 0;
    std::int64_t balanceInAccountMoney = 0;
    bool exchangeRateFound = false;
    CCurrencyExchangeRateInfo exchangeRate;
    std::int32_t accountCurrencyPrecision = 0;
    std::int32_t tableCurrencyPrecision = 0;
};

// The range of a buy-in range reply, taken at receivedAt (a UTC date-time text).
CSitDownBuyInRange buyInRangeFromReply(const CMessage& reply,
                                       const kel::base::CStringUtf8& receivedAt);

// The currencies of a buy-in: the table's, the account's and the rate between them. They only
// move forward: the account money type leaves '_' once (with the first currency list), the
// rate is found once.
struct CBuyInCurrencies {
    std::int32_t tableMoneyType = '_';
    std::int32_t tableCurrencyId = 0;
    kel::base::CStringUtf8 tableCurrencyCode;
    std::int32_t accountCurrencyId = 0;
    std::int32_t accountMoneyType = '_';
    kel::base::CStringUtf8 accountCurrencyCode;
    CBuyInMoney money;

    // The currency list arrived: false (nothing read) once the account money type is known.
    bool onCurrenciesUpdated(const gui::CTableModelParts& model);
    // The rate list arrived: false (nothing read) once the rate was found.
    bool onExchangeRatesUpdated(const gui::CTableModelParts& model);
    void refreshBalances(const gui::CTableModelParts& model);
    void refreshExchangeRate(const gui::CTableModelParts& model);
};

// Everything the amount rules read at one moment: the range, the table, the own seat and the
// money. readBuyInFacts fills the table and seat parts from the data model.
struct CBuyInFacts {
    bool addMode = false;
    CSitDownBuyInRange range;
    kel::base::CStringUtf8 now;
    std::pair<std::int64_t, std::int64_t> tableRange{0, 0};
    std::int64_t ownChips = 0;
    std::int32_t entryCount = 1;
    // The own seat takes part in a running cash hand with no sit-down pending: nothing is due.
    bool inHandExempt = false;
    CBuyInMoney money;
    // For the intermediate amounts.
    std::int32_t gameType = 'H';
    std::uint32_t tableFlags = 0;
    std::int64_t bigBlind = 0;
    std::uint32_t minorUnitsPerUnit = 1;
};

// The range in effect: the server's while it binds, else the table's own pair.
std::pair<std::int64_t, std::int64_t> effectiveRange(const CBuyInFacts& facts);
// The least amount the player must bring; minRaised tells that a binding server minimum lies
// above the table's own (the player left the table with more recently).
std::int64_t minimumAmount(const CBuyInFacts& facts, bool* minRaised = nullptr);
// The least amount the dialog accepts and offers as its minimum: the minimum, but never below
// one minor unit. Chips at or above the table's minimum (or a seat in a hand) leave a minimum
// of 0, and an amount of nothing adds no chips: the room refuses it.
std::int64_t lowestAmount(const CBuyInFacts& facts);
// rate × account balance rescaled from the account to the table precision, in 128 bits and
// saturated to the 64-bit range; 0 for a rate precision above 9.
std::int64_t convertAccountBalance(const CBuyInMoney& money);
// True when the buy-in is paid from the account currency through the rate: the table-money
// balance does not cover the minimum and a rate is known.
bool conversionUsed(const CBuyInMoney& money, std::int64_t minimum);
bool conversionUsed(const CBuyInFacts& facts);
// What can pay: the table-money balance, or the converted account balance (which replaces it)
// when conversion is used.
std::int64_t availableBalance(const CBuyInMoney& money, std::int64_t minimum);
std::int64_t availableBalance(const CBuyInFacts& facts);
std::int64_t maximumAmount(const CBuyInFacts& facts);
bool hasEnoughFor(const CBuyInFacts& facts, std::int64_t amount);
bool isAtMaximum(const CBuyInFacts& facts);
bool isAmountInRange(const CBuyInFacts& facts, std::int64_t amount);
// Intermediate amounts are counted in big blinds unless the table has antes only, no big
// blind, or is of game type 'K'.
bool isBigBlindMode(const CBuyInFacts& facts);
// The big blind the amounts may count in: the game's own (none at a Chinese table), and none at
// a rummy table, whose stakes are a point's worth and whose amounts stay money.
std::int64_t buyInBigBlind(const CTableInfo& table);
// Whether the intermediate amounts between min and max count big blinds: in big-blind mode,
// while a third of the range holds a big blind at least. A narrower range (chips added up to
// near the maximum) would offer "0 BB" and "1 BB"; it offers money amounts instead.
bool presetsInBigBlinds(std::int64_t bigBlind, std::int64_t min, std::int64_t max);
bool presetsInBigBlinds(const CBuyInFacts& facts);
// k is 1 or 2: a third and two thirds of the way from the minimum to the maximum, rounded to
// tens (of big blinds, or of whole currency units). Unless inner, the truncated value stands
// when both round alike or either rounds to 0. In big-blind mode the result counts big blinds.
std::int64_t intermediateAmount(const CBuyInFacts& facts, int k, bool inner);
// The intermediate amount as money (big blinds times the big blind).
std::int64_t intermediateMoney(const CBuyInFacts& facts, int k);
// The amount first offered: the minimum; with no minimum, the maximum, or the range's minimum
// when that is positive and smaller.
std::int64_t proposedAmount(const CBuyInFacts& facts);

// Reads the table's pair, the own seat (chips, entry count) and the in-hand exemption of the
// player's entry from the data model. range, now, addMode and money stay as given.
void readBuyInFacts(const gui::CTableModelParts& model, std::uint32_t tableId,
                    std::int32_t playerEntryIndex, CBuyInFacts& facts);

}  // namespace Zevaz::forms
