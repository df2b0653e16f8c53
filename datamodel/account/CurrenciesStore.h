#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "protocol/records/Currency.h"

namespace Zevaz::cdm {

// The room's currencies, one per money type, in order of first arrival. Only active
// currencies are kept: an inactive entry of a list removes the currency it names.
class CCurrenciesStore {
public:
    CCurrenciesStore() = default;
    CCurrenciesStore(const CCurrenciesStore&) = delete;
    CCurrenciesStore& operator=(const CCurrenciesStore&) = delete;

    void applyCurrency(const CCurrencyInfo& info);

    CCurrencyInfo getCurrencyInfo(std::int32_t moneyType) const;
    CCurrencyInfo getCurrencyInfoById(std::int32_t id) const;
    std::int32_t getCurrencyId(std::int32_t moneyType) const;
    std::int32_t getMoneyTypeOfCurrency(std::int32_t id) const;
    kel::base::CStringUtf8 getIsoCode(std::int32_t moneyType) const;
    kel::base::CStringUtf8 getIsoCodeById(std::int32_t id) const;
    // The code is compared in lower case.
    std::int32_t getCurrencyIdByIsoCode(const kel::base::CStringUtf8& isoCode) const;
    std::int32_t getMoneyTypeByIsoCode(const kel::base::CStringUtf8& isoCode) const;
    std::int32_t getPrecision(std::int32_t moneyType) const;
    std::int32_t getPrecisionShown(std::int32_t moneyType) const;
    bool isActive(std::int32_t moneyType) const;
    bool isRealMoneyType(std::int32_t moneyType) const;
    bool isPlayMoneyType(std::int32_t moneyType) const;
    bool isCustomMoneyType(std::int32_t moneyType) const;
    // The first active and default currency to arrive; '_' when none.
    std::int32_t getDefaultMoneyType() const;
    // The same among those allowed for tables (or for tournaments).
    std::int32_t getDefaultMoneyTypeFor(bool forTables) const;
    // Under the store lock, which the function may take again on the same thread.
    void forEachCurrency(const std::function<void(const CCurrencyInfo&)>& function) const;
    bool isEmpty() const;

private:
    using List = std::list<CCurrencyInfo>;
    const CCurrencyInfo* findByMoneyType(std::int32_t moneyType) const;  // under the lock
    const CCurrencyInfo* findById(std::int32_t id) const;                // under the lock
    std::int32_t firstDefault(std::uint32_t alsoNeeded) const;
    bool hasFlag(std::int32_t moneyType, std::uint32_t flag) const;
    void unindex(const CCurrencyInfo& stored);  // a record of the list, under the lock

    mutable kel::base::system::CCriticalSection m_lock;
    List m_currencies;
    std::map<std::int32_t, List::iterator> m_byId;
    std::map<std::int32_t, List::iterator> m_byMoneyType;
    std::map<std::string, List::iterator> m_byIsoCode;
};

// The money texts' source of currencies: the store's, and one of its own for tournament chips.
class CCClientDataModelCurrencySource : public ICurrencyInfoSource {
public:
    // tournamentSeparator: chips are grouped with the translated thousands separator.
    CCClientDataModelCurrencySource(std::shared_ptr<const CCurrenciesStore> store,
                                    std::shared_ptr<const std::atomic<bool>> tournamentSeparator)
        : m_store(std::move(store)), m_tournamentSeparator(std::move(tournamentSeparator)) {}
    bool getCurrencyInfo(CCurrencyInfo& info, std::int32_t moneyType, kel::base::CStringUtf8&,
                         kel::base::CStringUtf8&) override;

private:
    const std::shared_ptr<const CCurrenciesStore> m_store;
    const std::shared_ptr<const std::atomic<bool>> m_tournamentSeparator;
};

// Template helpers: "%1" becomes the number, "%%" one '%', a '%' before anything else is dropped.
kel::base::CStringUtf8 fillTemplateInt(const kel::base::CStringUtf8& text, std::int32_t value);
kel::base::CStringUtf8 fillTemplateInt64(const kel::base::CStringUtf8& text, std::int64_t value);
kel::base::CStringUtf8 joinInts(const std::vector<std::int32_t>& values,
                                const kel::base::CStringUtf8& separator);

}  // namespace Zevaz::cdm
