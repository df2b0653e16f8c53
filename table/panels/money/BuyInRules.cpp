/*
 * Works out how much a player may or must bring to a table, in minor units of the table's money.
 * readBuyInFacts collects the table, seat and hand data, CBuyInCurrencies keeps balances and the
 * rate, and the remaining functions compute from those facts without changing them. The chain runs
 * from the effective range to the minimum, from the minimum to the purse that pays, and from there
 * to the maximum, the presets and the first proposal. Because each function starts again from the
 * facts, the answers agree with each other as long as one set of facts is used throughout.
 */
#include "table/panels/money/BuyInRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/system/DateTime.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/TableModelParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The product of two 64-bit numbers needs at most 127 bits and a sign, so the callers' arithmetic
// is exact in __int128 and is cut to the 64-bit ends here rather than overflowing, which would be
// undefined for signed numbers.
std::int64_t saturate(__int128 value) {
    if (value > kMax)
        return kMax;
    if (value < kMin)
        return kMin;
    return static_cast<std::int64_t>(value);
}

std::int64_t times(std::int64_t a, std::int64_t b) {
    return saturate(static_cast<__int128>(a) * b);
}

std::int64_t minus(std::int64_t a, std::int64_t b) {
    return saturate(static_cast<__int128>(a) - b);
}

// An exponent of 0 or below gives 1. The result leaves 128 bits from 10^39 on, so callers have to
// bound the exponent first.
__int128 tenTo(std::int32_t exponent) {
    __int128 value = 1;
    for (std::int32_t i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

std::int32_t entries(const CBuyInFacts& facts) {
    return facts.entryCount > 0 ? facts.entryCount : 1;
}

// The amount the own seat may hold at most (or must hold at least) for a range bound.
std::int64_t seatBound(const CBuyInFacts& facts, std::int64_t bound) {
    // Outside add mode the bound applies per entry: a bound of 1000 with 2 entries means 2000 for
    // the seat. In add mode it is taken as it stands, 1000.
    return facts.addMode ? bound : times(bound, entries(facts));
}

}  // namespace

bool CSitDownBuyInRange::isValid(const CStringUtf8& now) const {
    if (secondsRangeValid == 0)
        return false;
    try {
        // The last second still counts: a range of 60 seconds binds at an age of 60 and not at 61.
        // Both sides are signed 64-bit numbers, so a negative age is not turned into a huge
        // unsigned one.
        return static_cast<std::int64_t>(timeDiff(now, receivedAt)) <=
               static_cast<std::int64_t>(secondsRangeValid);
    } catch (const std::exception&) {
        return false;
    }
}

std::int32_t CSitDownBuyInRange::secondsLeft(const CStringUtf8& now) const {
    if (!isValid(now))
        return 0;
    // This repeats a timeDiff that has just succeeded inside isValid, so it needs no try of its
    // own. A result of 0 can mean either the final second of a binding range or a range that no
    // longer binds.
    const std::int64_t left = static_cast<std::int64_t>(secondsRangeValid) -
                              static_cast<std::int64_t>(timeDiff(now, receivedAt));
    // secondsRangeValid is unsigned and may exceed what an int32 holds, so the value is clamped
    // before it is narrowed.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

CSitDownBuyInRange buyInRangeFromReply(const CMessage& reply, const CStringUtf8& receivedAt) {
    namespace k = keys::SitDownBuyInRangeResponse;
    // The braces fill CSitDownBuyInRange by position, so this order must follow the order of its
    // fields.
    return {reply.get(k::minAmount), reply.get(k::maxAmount), reply.get(k::secondsRangeValid),
            receivedAt};
}

std::pair<std::int64_t, std::int64_t> effectiveRange(const CBuyInFacts& facts) {
    if (facts.range.isValid(facts.now))
        return {facts.range.minAmount, facts.range.maxAmount};
    return facts.tableRange;
}

std::int64_t minimumAmount(const CBuyInFacts& facts, bool* minRaised) {
    // Cleared before the exemption can return, so the caller's flag is defined on each path.
    if (minRaised)
        *minRaised = false;
    if (facts.inHandExempt)
        return 0;
    if (minRaised)
        *minRaised =
            facts.range.isValid(facts.now) && facts.range.minAmount > facts.tableRange.first;
    // Chips already at the seat count towards the bound. With a minimum of 1000, 2 entries and 700
    // chips, 1300 is due; in add mode 300 is. A seat that holds more than the bound gives a
    // negative number, which the next line turns into 0.
    const std::int64_t due = minus(seatBound(facts, effectiveRange(facts).first), facts.ownChips);
    return std::max<std::int64_t>(due, 0);
}

std::int64_t lowestAmount(const CBuyInFacts& facts) {
    return std::max<std::int64_t>(minimumAmount(facts), 1);
}

std::int64_t convertAccountBalance(const CBuyInMoney& money) {
    const auto& rate = money.exchangeRate;
    // Bounds the power of ten below, and with it the divisor, before anything is computed.
    if (rate.prec > 9)
        return 0;
    // Multiplying before dividing keeps the digits that an early division would lose. With er 125,
    // prec 2 and a balance of 1000 this gives 1250; going from account precision 2 to table
    // precision 0 then yields 12, as integer division drops the rest.
    __int128 value = static_cast<__int128>(rate.er) * money.balanceInAccountMoney /
                     tenTo(static_cast<std::int32_t>(rate.prec));
    const std::int32_t account = clampPrecision(money.accountCurrencyPrecision);
    const std::int32_t table = clampPrecision(money.tableCurrencyPrecision);
    if (account >= table)
        value /= tenTo(account - table);
    else
        value *= tenTo(table - account);  // at most 2^127 / 10^9 before: fits
    return saturate(value);
}

bool conversionUsed(const CBuyInMoney& money, std::int64_t minimum) {
    // An empty table balance does not count as covering a minimum of 0. Without the first test, a
    // player with no table money and nothing due would not be offered the account money.
    if (money.balanceInTableMoney != 0 && money.balanceInTableMoney >= minimum)
        return false;
    return money.exchangeRateFound;
}

bool conversionUsed(const CBuyInFacts& facts) {
    return conversionUsed(facts.money, minimumAmount(facts));
}

std::int64_t availableBalance(const CBuyInMoney& money, std::int64_t minimum) {
    return conversionUsed(money, minimum) ? convertAccountBalance(money)
                                          : money.balanceInTableMoney;
}

std::int64_t availableBalance(const CBuyInFacts& facts) {
    return availableBalance(facts.money, minimumAmount(facts));
}

std::int64_t maximumAmount(const CBuyInFacts& facts) {
    std::int64_t balance = availableBalance(facts);
    const std::int64_t max = effectiveRange(facts).second;
    // A negative maximum leaves the balance as the sole limit. Otherwise the room left at the seat
    // also counts: a balance of 5000, a maximum of 2000 and 700 chips with one entry give 1300.
    // The result may lie below the minimum when the money is short, so callers that need a proper
    // span raise it to the minimum themselves.
    if (max >= 0)
        balance = std::min(balance, minus(seatBound(facts, max), facts.ownChips));
    return std::max<std::int64_t>(balance, 0);
}

bool hasEnoughFor(const CBuyInFacts& facts, std::int64_t amount) {
    const std::int64_t balance = availableBalance(facts);
    // For an amount of 0 the question becomes whether there is any money at all.
    return amount > 0 ? balance >= amount : balance != 0;
}

bool isAtMaximum(const CBuyInFacts& facts) {
    const std::int64_t max = effectiveRange(facts).second;
    return max >= 0 && facts.ownChips >= seatBound(facts, max);
}

bool isAmountInRange(const CBuyInFacts& facts, std::int64_t amount) {
    // When the money does not reach the lowest amount, the span is empty and each amount is
    // refused.
    return lowestAmount(facts) <= amount && amount <= maximumAmount(facts);
}

bool isBigBlindMode(const CBuyInFacts& facts) {
    return facts.bigBlind != 0 && (facts.tableFlags & table_flags::kAnteOnly) == 0 &&
           facts.gameType != 'K';
}

bool presetsInBigBlinds(std::int64_t bigBlind, std::int64_t min, std::int64_t max) {
    // The difference is taken in 128 bits because max minus a negative min may not fit in 64. With
    // a big blind of 10, a span of 30 passes and a span of 29 does not, since its third is cut to
    // 9.
    return bigBlind > 0 && max > min && (static_cast<__int128>(max) - min) / 3 >= bigBlind;
}

bool presetsInBigBlinds(const CBuyInFacts& facts) {
    const std::int64_t m = minimumAmount(facts);
    return isBigBlindMode(facts) &&
           presetsInBigBlinds(facts.bigBlind, m, std::max(maximumAmount(facts), m));
}

std::int64_t intermediateAmount(const CBuyInFacts& facts, int k, bool inner) {
    const std::int64_t m = minimumAmount(facts);
    const std::int64_t M = std::max(maximumAmount(facts), m);
    const bool bigBlinds = presetsInBigBlinds(facts);
    // The span is at most 2^63, so k times it is exact enough in double and cannot overflow.
    double x = static_cast<double>(k) * static_cast<double>(M - m) / 3.0 + static_cast<double>(m);
    if (bigBlinds)
        x /= static_cast<double>(facts.bigBlind);
    // Example in big blinds: minimum 4000, maximum 20000, big blind 100. For k = 1 the point is
    // 9333.3, so w is 93 and z becomes 90; for k = 2 it is 14666.7, so w is 146 and z becomes 150.
    const std::int64_t w = rec::truncToInt64(x);
    std::int64_t z = 0;
    if (bigBlinds) {
        z = times(roundToInt64(static_cast<double>(w) / 10.0), 10);
    } else {
        // At least 1, because it divides in the next line. With 100 minor units per unit, a w of
        // 3333 is rounded to 3000, that is to tens of whole units.
        const std::int64_t u = std::max<std::uint32_t>(facts.minorUnitsPerUnit, 1);
        z = times(roundToInt64(static_cast<double>(w) / 10.0 / static_cast<double>(u)), u * 10);
    }
    // Rounded past an end of the range the preset would offer an amount the seat cannot take:
    // it keeps its unrounded amount. Onto an end it stays rounded (a preset that then offers
    // what the Min or Max button does is not shown).
    const std::int64_t zMoney = bigBlinds ? times(z, facts.bigBlind) : z;
    if (M > m && (zMoney < m || zMoney > M))
        z = w;
    // The inner call rounds the other preset without comparing again, which ends the recursion
    // after one level. With an empty span both presets round alike, so the plain w is returned.
    if (!inner) {
        const std::int64_t other = intermediateAmount(facts, k == 1 ? 2 : 1, true);
        if (z == other || z == 0 || other == 0)
            return w;
    }
    return z;
}

std::int64_t intermediateMoney(const CBuyInFacts& facts, int k) {
    const std::int64_t value = intermediateAmount(facts, k, false);
    // Repeats the test made inside intermediateAmount on the same facts; if the two ever differed,
    // a count of big blinds would be taken for money or the reverse.
    return presetsInBigBlinds(facts) ? times(value, facts.bigBlind) : value;
}

std::int64_t proposedAmount(const CBuyInFacts& facts) {
    const std::int64_t m = minimumAmount(facts);
    if (m != 0)
        return m;
    const std::int64_t M = std::max(maximumAmount(facts), m);
    const std::int64_t rangeMin = effectiveRange(facts).first;
    // With nothing due, a range minimum of 1000 is offered when up to 5000 is possible, and 600
    // when no more than 600 is. A range minimum of 0 or less offers the maximum.
    return rangeMin <= 0 ? M : std::min(rangeMin, M);
}

bool CBuyInCurrencies::onCurrenciesUpdated(const gui::CTableModelParts& model) {
    if (accountMoneyType != '_')
        return false;
    const cdm::CCurrenciesStore& currencies = *model.currencies;
    tableCurrencyId = currencies.getCurrencyId(tableMoneyType);
    tableCurrencyCode = currencies.getIsoCode(tableMoneyType);
    money.tableCurrencyPrecision = currencies.getPrecision(tableMoneyType);
    // The account's money type has to be known before its precision and balance are read below. If
    // the lookup still yields '_', the guard above lets the next currency list try again.
    accountMoneyType = currencies.getMoneyTypeOfCurrency(accountCurrencyId);
    accountCurrencyCode = currencies.getIsoCodeById(accountCurrencyId);
    money.accountCurrencyPrecision = currencies.getPrecision(accountMoneyType);
    refreshBalances(model);
    return true;
}

void CBuyInCurrencies::refreshBalances(const gui::CTableModelParts& model) {
    money.balanceInTableMoney = model.account->getBalance(tableMoneyType);
    money.balanceInAccountMoney =
        accountMoneyType == '_' ? 0 : model.account->getBalance(accountMoneyType);
}

bool CBuyInCurrencies::onExchangeRatesUpdated(const gui::CTableModelParts& model) {
    if (money.exchangeRateFound)
        return false;
    refreshExchangeRate(model);
    return true;
}

void CBuyInCurrencies::refreshExchangeRate(const gui::CTableModelParts& model) {
    // Cleared first, so that the early return and a failed lookup both leave no rate in force.
    // Equal money types need no conversion and therefore find none.
    money.exchangeRateFound = false;
    if (accountMoneyType == '_' || accountMoneyType == tableMoneyType)
        return;
    // A local target keeps a failed lookup from touching the stored rate.
    CCurrencyExchangeRateInfo rate;
    if (model.exchangeRates->getRate(static_cast<std::uint32_t>(accountCurrencyId),
                                     static_cast<std::uint32_t>(tableCurrencyId), rate)) {
        money.exchangeRateFound = true;
        money.exchangeRate = rate;
    }
}

std::int64_t buyInBigBlind(const CTableInfo& table) {
    if (isRummyGameType(table.GT))
        return 0;
    return CGameParameters(table.GT, table.PType, table.smallBlind, table.bigBlind, table.ante)
        .bigBlind;
}

void readBuyInFacts(const gui::CTableModelParts& model, std::uint32_t tableId,
                    std::int32_t playerEntryIndex, CBuyInFacts& facts) {
    cdm::CTablesStore& tables = *model.tablesStore;
    const CTableInfo table = tables.getTableInfo(tableId);
    facts.tableRange = tables.getBuyInRange(tableId);
    facts.gameType = table.GT;
    facts.tableFlags = table.tableFlags;
    facts.bigBlind = buyInBigBlind(table);
    CCurrencyInfo currency;
    CStringUtf8 unused1;
    CStringUtf8 unused2;
    facts.minorUnitsPerUnit = callCurrencyInfoSource(currency, table.MT, unused1, unused2)
                                  ? currency.minorUnitsPerUnit()
                                  : 1;
    // Set back before the search, because the caller may pass facts that were filled earlier and
    // the player may have no seat now.
    facts.ownChips = 0;
    facts.entryCount = 1;
    const std::uint32_t playerId = model.basics->currentPlayerId();
    // At a fast-fold table each entry has a stack of its own: another entry's chips are not
    // this entry's, and a new entry has none.
    const bool ownEntryOnly = (table.tableFlags & table_flags::kFastFold) != 0;
    for (const CTablePlayerInfo& seat : tables.getSeats(tableId)) {
        if (ownEntryOnly && seat.playerEntryIdx != static_cast<std::uint32_t>(playerEntryIndex))
            continue;
        // A player id of 0 matches no seat, so seats that carry 0 are not taken for the player's
        // own.
        if (playerId != 0 && seat.playerId == playerId) {
            facts.ownChips = seat.cash;
            // Capped at 2^30 so that the unsigned count stays positive as an int32; a count of 0
            // is read as 1.
            facts.entryCount =
                seat.entryCnt > 0
                    ? static_cast<std::int32_t>(std::min<std::uint32_t>(seat.entryCnt, 1u << 30))
                    : 1;
            break;
        }
    }
    // The exemption has to be proved: each return below leaves it false, and the minimum then
    // applies.
    facts.inHandExempt = false;
    const std::uint32_t gameKey =
        tables.findGameKey(tableId, static_cast<std::uint32_t>(playerEntryIndex), false);
    if (gameKey == 0 || model.gamesStore->stepCount(gameKey) == 0)
        return;
    const CGameStatePtr state = model.gamesStore->lastState(gameKey, false);
    if (!state || state->clientIdx == kNoSeat || state->clientIdx >= state->seats.size())
        return;
    const std::uint32_t flags = state->clientSeat().flags;
    // Each condition must hold: the seat is dealt in and not merely reserved, the table state is
    // neither 0 nor 3, the game is no tournament, and no sit-down request for this table is
    // waiting for its answer.
    facts.inHandExempt = (flags & seat_flags::kReserved) == 0 &&
                         !model.basics->pendingRequests().isRequestPendingWith(
                             cdm::mtSitDown, tableId, "tableId", 0) &&
                         state->tournId == 0 && state->tableState != 0 && state->tableState != 3 &&
                         (flags & seat_flags::kDealt) != 0;
}

}  // namespace Zevaz::forms
