/*
 * Keeps the active currencies in a list and finds them through three indexes: by id, by money type
 * letter and by lower-case code. Updates enter through applyCurrency, which takes the old record
 * out of the indexes, changes the list and indexes the record again, so no index entry is left
 * pointing to an erased record. Lookups copy what they need under the same lock and answer a miss
 * with a default record, an empty code, 0, '_' or false. The currency source for money texts reads
 * this store but answers for tournament chips itself, and free helpers put numbers into texts.
 */
#include "datamodel/account/CurrenciesStore.h"

#include <string>

#include "config/strings/GlobalStrings.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// Both bits have to be set, so the test compares the masked flags with this whole value instead of
// checking for non-zero.
constexpr std::uint32_t kActiveAndDefault = CCurrencyInfo::kActive | CCurrencyInfo::kDefault;

// Changes only the bytes A to Z, so the result does not depend on the locale and the bytes of
// multi-byte characters stay as they are. Index keys and searched codes must both pass through
// here, or "Eur" would miss "eur".
std::string lowerAscii(const CStringUtf8& text) {
    std::string out(text.c_str(), text.byteSize());
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

template <class Map, class Key>
const CCurrencyInfo* lookUp(const Map& map, const Key& key) {
    // The maps hold list iterators, so the pointer returned leads to the record in the list
    // itself. It stays good only while the lock is held, because an update may overwrite or erase
    // that record.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &*found->second;
}

// Money types travel as 32-bit values that carry one character.
std::int32_t asLetter(std::int32_t moneyType) {
    // Keeps the low byte only: 0x152 and 0x52 both give 0x52, the letter 'R'. The unsigned cast
    // keeps bytes above 127 from turning negative.
    return static_cast<unsigned char>(moneyType);
}

// With the number 7, "%1 of 50%%" becomes "7 of 50%". Only one character after '%' is read, so
// "%12" gives "72".
CStringUtf8 fillTemplate(const CStringUtf8& text, const std::string& number) {
    // Multi-byte characters never contain '%' or '1', so a byte walk keeps them whole.
    std::string out;
    const char* p = text.c_str();
    const char* const end = p + text.byteSize();
    for (; p < end; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // Steps onto the character after '%'. A '%' that ends the text has none and is dropped,
        // and the check keeps the walk from reading past the end.
        if (++p == end)
            break;
        if (*p == '1')
            out += number;
        else
            out += *p;
    }
    return CStringUtf8(out.data(), out.size());
}

}  // namespace

namespace {

// Erases the key's entry only while it still names this currency: another currency may have
// taken the money type or code since (the server swaps them in one list).
template <class Map, class Key>
void eraseIfItIs(Map& map, const Key& key, const CCurrencyInfo* currency) {
    const auto found = map.find(key);
    if (found != map.end() && &*found->second == currency)
        map.erase(found);
}

}  // namespace

// Must be given the record inside the list, not a copy, because the index entries are compared by
// address. If currencies 1 and 2 swap types 'A' and 'B', applying 1 points 'B' to 1; applying 2
// then leaves that entry alone and takes 'A'.
void CCurrenciesStore::unindex(const CCurrencyInfo& info) {
    eraseIfItIs(m_byId, static_cast<std::int32_t>(info.id), &info);
    eraseIfItIs(m_byMoneyType, asLetter(info.moneyType), &info);
    eraseIfItIs(m_byIsoCode, lowerAscii(info.isoCode), &info);
}

void CCurrenciesStore::applyCurrency(const CCurrencyInfo& info) {
    CCriticalSectionLock lock(m_lock);
    const bool active = info.hasFlag(CCurrencyInfo::kActive);
    List::iterator stored = m_currencies.end();
    for (auto it = m_currencies.begin(); it != m_currencies.end(); ++it) {
        if (it->id == info.id) {
            stored = it;
            break;
        }
    }
    if (stored != m_currencies.end()) {
        // Has to run before the record is overwritten or erased, since the old keys are read from
        // it and the maps still hold iterators to it.
        unindex(*stored);
        if (active) {
            *stored = info;
        } else {
            m_currencies.erase(stored);
            return;
        }
    } else if (active) {
        // A std::list keeps its other iterators valid on insert and erase, which lets the maps
        // store them. An update in place keeps the currency's position, while one removed and
        // added again goes to the end.
        stored = m_currencies.insert(m_currencies.end(), info);
    } else {
        return;
    }
    // Done on the stored record before it is indexed, so the code index gets "usd" and a later
    // unindex computes the same key.
    if (asLetter(stored->moneyType) == 'R' && stored->isoCode == "R")
        stored->isoCode = "USD";
    m_byId[static_cast<std::int32_t>(stored->id)] = stored;
    m_byMoneyType[asLetter(stored->moneyType)] = stored;
    m_byIsoCode[lowerAscii(stored->isoCode)] = stored;
}

// Returns a pointer into the list, so the caller holds the lock and copies what it needs before
// letting go.
const CCurrencyInfo* CCurrenciesStore::findByMoneyType(std::int32_t moneyType) const {
    return lookUp(m_byMoneyType, asLetter(moneyType));
}

const CCurrencyInfo* CCurrenciesStore::findById(std::int32_t id) const {
    return lookUp(m_byId, id);
}

CCurrencyInfo CCurrenciesStore::getCurrencyInfo(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found ? *found : CCurrencyInfo();
}

CCurrencyInfo CCurrenciesStore::getCurrencyInfoById(std::int32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findById(id);
    return found ? *found : CCurrencyInfo();
}

std::int32_t CCurrenciesStore::getCurrencyId(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found ? static_cast<std::int32_t>(found->id) : 0;
}

std::int32_t CCurrenciesStore::getMoneyTypeOfCurrency(std::int32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findById(id);
    return found ? found->moneyType : '_';
}

CStringUtf8 CCurrenciesStore::getIsoCode(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found ? found->isoCode : CStringUtf8();
}

CStringUtf8 CCurrenciesStore::getIsoCodeById(std::int32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findById(id);
    return found ? found->isoCode : CStringUtf8();
}

std::int32_t CCurrenciesStore::getCurrencyIdByIsoCode(const CStringUtf8& isoCode) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = lookUp(m_byIsoCode, lowerAscii(isoCode));
    return found ? static_cast<std::int32_t>(found->id) : 0;
}

std::int32_t CCurrenciesStore::getMoneyTypeByIsoCode(const CStringUtf8& isoCode) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = lookUp(m_byIsoCode, lowerAscii(isoCode));
    return found ? found->moneyType : '_';
}

std::int32_t CCurrenciesStore::getPrecision(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found ? found->prec : 0;
}

std::int32_t CCurrenciesStore::getPrecisionShown(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found ? found->precShow : 0;
}

// Only active currencies are stored, so this also tells whether the money type is known at all.
bool CCurrenciesStore::isActive(std::int32_t moneyType) const {
    return hasFlag(moneyType, CCurrencyInfo::kActive);
}

bool CCurrenciesStore::isRealMoneyType(std::int32_t moneyType) const {
    return hasFlag(moneyType, CCurrencyInfo::kRealMoney);
}

bool CCurrenciesStore::isPlayMoneyType(std::int32_t moneyType) const {
    return hasFlag(moneyType, CCurrencyInfo::kPlayMoney);
}

bool CCurrenciesStore::isCustomMoneyType(std::int32_t moneyType) const {
    return hasFlag(moneyType, CCurrencyInfo::kCustomMoneyType);
}

bool CCurrenciesStore::hasFlag(std::int32_t moneyType, std::uint32_t flag) const {
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found && found->hasFlag(flag);
}

// List order decides between several matches. With alsoNeeded 0 the second test holds for every
// record, which leaves just the active and default bits to satisfy.
std::int32_t CCurrenciesStore::firstDefault(std::uint32_t alsoNeeded) const {
    CCriticalSectionLock lock(m_lock);
    for (const CCurrencyInfo& info : m_currencies) {
        if ((info.flags & kActiveAndDefault) == kActiveAndDefault &&
            (info.flags & alsoNeeded) == alsoNeeded)
            return info.moneyType;
    }
    return '_';
}

std::int32_t CCurrenciesStore::getDefaultMoneyType() const {
    return firstDefault(0);
}

std::int32_t CCurrenciesStore::getDefaultMoneyTypeFor(bool forTables) const {
    return firstDefault(forTables ? CCurrencyInfo::kAllowTableCreation
                                  : CCurrencyInfo::kAllowTournamentCreation);
}

// The function must not apply currencies to this store: the lock would let the same thread in, and
// erasing the visited record would break the loop.
void CCurrenciesStore::forEachCurrency(
    const std::function<void(const CCurrencyInfo&)>& function) const {
    CCriticalSectionLock lock(m_lock);
    for (const CCurrencyInfo& info : m_currencies)
        function(info);
}

bool CCurrenciesStore::isEmpty() const {
    CCriticalSectionLock lock(m_lock);
    return m_currencies.empty();
}

bool CCClientDataModelCurrencySource::getCurrencyInfo(CCurrencyInfo& info, std::int32_t moneyType,
                                                      CStringUtf8&, CStringUtf8&) {
    // Chips are described here without asking the store. The separator switch is read on each
    // call, so a change shows in the next text.
    if (moneyType == 'T') {
        info = CCurrencyInfo();
        info.moneyType = 'T';
        if (*m_tournamentSeparator) {
            info.digitGroupSeparator = globalStrings().text("common-format.num-thousand-separator");
            info.digitGroupType = 'A';
        }
        return true;
    }
    info = m_store->getCurrencyInfo(moneyType);
    // A miss in the store comes back as a default record, so the id tells the two cases apart.
    return info.id != 0;
}

CStringUtf8 fillTemplateInt(const CStringUtf8& text, std::int32_t value) {
    return fillTemplate(text, std::to_string(value));
}

CStringUtf8 fillTemplateInt64(const CStringUtf8& text, std::int64_t value) {
    return fillTemplate(text, std::to_string(value));
}

// The separator goes between values only: 3, 5 and 8 with ", " give "3, 5, 8", and an empty list
// gives an empty text.
CStringUtf8 joinInts(const std::vector<std::int32_t>& values, const CStringUtf8& separator) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0)
            out.append(separator.c_str(), separator.byteSize());
        out += std::to_string(values[i]);
    }
    return CStringUtf8(out.data(), out.size());
}

}  // namespace Zevaz::cdm
