/*
 * Decides which cash tables and tournaments a lobby list shows, and keeps the choices behind that
 * decision in the application settings. The accepts methods test one record at a time, running the
 * shared base checks before those of the derived class. Table and tournament filters load their
 * settings section when built and save it when destroyed, but the shared instances live as long as
 * the process, so their changes reach the store through explicit save calls. Loading reads the
 * default money type from the hooks given to setFilterEnvironment, so these must be installed
 * before the first instance is requested.
 */
#include "lobby/filters/Filters.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::utils {

using kel::base::CStringUtf8;

namespace {

// Being local to the function, the hooks are built on first use, so they can be set or read at
// start-up whatever the order in which other static objects are initialized.
TTFilterEnvironment& environment() {
    static TTFilterEnvironment env;
    return env;
}

// The largest 32-bit value lies above the limits of 3600 and 86400 seconds that acceptsTournament
// puts on a start time, so a tournament without a start falls in neither window.
constexpr std::int32_t kNoStart = 2147483647;

// Going through QString makes the match ignore case for letters beyond ASCII as well. An empty
// pattern would match any text; the callers test for an empty filter text first.
bool containsIgnoringCase(const CStringUtf8& text, const CStringUtf8& pattern) {
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.byteSize()))
        .contains(QString::fromUtf8(pattern.c_str(), static_cast<int>(pattern.byteSize())),
                  Qt::CaseInsensitive);
}

// Only the name is lowered, so the pattern must be given in lower case. find reports a miss as the
// byte length of the searched string, hence the comparison with the size of the same lowered copy.
bool nameContains(const CTournamentInfo& t, const char* what) {
    return t.name.toLower().find(what) != t.name.toLower().byteSize();
}

// How a list item is read and written: through a converter's entry names or as decimal.
enum class ItemForm { Signed, Unsigned, GameTypeName, PotTypeName };

// Fills a set from a ";"-separated list, or from the single value under the older key when the
// list is absent or empty. Values are inserted into the set as it stands; nothing is cleared
// first, so loading into a filled set merges the two.
template <class T>
void readList(const cc::CAppSettings& store, const CStringUtf8& listKey,
              const CStringUtf8& legacyKey, ItemForm form, std::set<T>& set,
              std::initializer_list<std::int64_t> ignored = {}) {
    // Zero means "no choice" in the store and must not become a member: a set holding it would no
    // longer be empty, and the filters take a non-empty set as a restriction. Callers can name
    // further values to drop, such as -1 for pot types.
    auto keep = [&](std::int64_t value) {
        if (value == 0)
            return;
        for (std::int64_t skip : ignored)
            if (value == skip)
                return;
        set.insert(static_cast<T>(value));
    };
    const CStringUtf8 text = store.getString(listKey, CStringUtf8());
    // Any text under the list key wins over the older key, even if none of its items can be read.
    if (!text.isEmpty()) {
        for (const CStringUtf8& item : text.split(";")) {
            // The try block sits inside the loop so that a bad item costs only itself: "3;x;5;"
            // still yields 3 and 5.
            try {
                switch (form) {
                    case ItemForm::GameTypeName:
                        keep(gameTypeConverter().byName(item).value);
                        break;
                    case ItemForm::PotTypeName:
                        keep(potTypeConverter().byName(item).value);
                        break;
                    case ItemForm::Signed:
                        keep(item.toInt32());
                        break;
                    case ItemForm::Unsigned:
                        keep(item.toUInt32());
                        break;
                }
            } catch (const std::exception&) {
                // An unreadable item (the empty one after the last ";" among them) is skipped.
            }
        }
        return;
    }
    // The older key holds one plain number for every form, game and pot types included, so no name
    // converter is involved here.
    if (form == ItemForm::Unsigned || form == ItemForm::GameTypeName)
        keep(store.getUInt(legacyKey, 0));
    else
        keep(store.getInt(legacyKey, 0));
}

// Writes the set in the form readList reads back, with ";" after each item: the signed set {3, 5}
// becomes "3;5;". std::set iterates in ascending order, so equal sets give equal text.
template <class T>
void writeList(cc::CAppSettings& store, const CStringUtf8& listKey, const CStringUtf8& legacyKey,
               ItemForm form, const std::set<T>& set) {
    // The older key has to go even when the set is empty. Otherwise the next readList would find
    // no list, turn to the older key and bring back a choice that had been cleared.
    store.remove(legacyKey);
    if (set.empty()) {
        store.remove(listKey);
        return;
    }
    CStringUtf8 text;
    for (T value : set) {
        switch (form) {
            case ItemForm::GameTypeName:
                text.append(gameTypeConverter().byValue(static_cast<std::int32_t>(value)).key);
                break;
            case ItemForm::PotTypeName:
                text.append(potTypeConverter().byValue(static_cast<std::int32_t>(value)).key);
                break;
            case ItemForm::Signed:
                text.appendInt(static_cast<std::int32_t>(value));
                break;
            case ItemForm::Unsigned:
                text.appendUInt(static_cast<std::uint32_t>(value));
                break;
        }
        text.append(";");
    }
    store.setString(listKey, text);
}

// The minimum-buy-in factor of the first entry covering (pot type, amount); 0.0 when none does,
// which leaves the amount unscaled.
double minBuyInFactor(const CTableCashConfig& config, std::int32_t potType, std::int64_t amount) {
    // Both ends of an entry's span are inclusive and the first match wins, so where two entries
    // share an edge, their order in the configuration decides.
    for (const CTableCashEntry& entry : config.entries())
        if (entry.potType == potType && entry.bbFrom <= amount && amount <= entry.bbTo)
            return entry.minRate;
    return 0.0;
}

// amount × factor truncated toward zero; a product beyond the 64-bit range saturates, so the
// top range keeps holding every amount above its lower bound.
std::int64_t scaleAmount(std::int64_t amount, double factor) {
    // Written as a negated test so that a NaN factor leaves the amount unscaled too, along with
    // zero and negative factors.
    if (!(factor > 0.0))
        return amount;
    // The product is formed in double, so amounts beyond 2^53 can lose their lowest digits. For
    // ordinary values the fraction is simply cut: 333 × 0.5 is 166.5 and gives 166.
    const double product = static_cast<double>(amount) * factor;
    // As a double this limit is exactly 2^63, one more than the largest 64-bit value. The test
    // must include equality, because casting 2^63 to a signed 64-bit integer is undefined.
    if (product >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (product <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(product);
}

// Seconds until a scheduled tournament starts; kNoStart when it has no readable start.
std::int32_t secondsToStart(const CTournamentInfo& t) {
    // An empty or zero start is sorted out before timeDiff is called; a start it cannot parse ends
    // in the catch below with the same result. A start already past gives a negative number, which
    // the callers have to exclude themselves.
    if (t.TT != 'S' || t.start.isEmpty() || t.start == zeroDateTime())
        return kNoStart;
    try {
        return timeDiff(t.start, filterUtcNow());
    } catch (const std::exception&) {
        return kNoStart;
    }
}

// Storage for a process-wide filter that is never destroyed: a destructor's save at exit could
// run after the settings store has gone.
template <class F>
class TNeverDestroyed {
public:
    // Placement new builds the filter inside the union, and the constructor of the filter loads
    // its settings at that moment.
    explicit TNeverDestroyed(const char* sectionName) { new (&m_value) F(sectionName); }
    ~TNeverDestroyed() {}
    TNeverDestroyed(const TNeverDestroyed&) = delete;
    TNeverDestroyed& operator=(const TNeverDestroyed&) = delete;
    F* get() { return &m_value; }

private:
    // A union does not construct or destroy a member with a non-trivial constructor or destructor
    // by itself. That leaves construction to the placement new above and lets the empty destructor
    // skip the filter's own.
    union {
        F m_value;
    };
};

}  // namespace

// Replaces all hooks at once. A hook left empty in the new set falls back to the default of its
// accessor below, not to the hook installed before.
void setFilterEnvironment(TTFilterEnvironment env) {
    environment() = std::move(env);
}

// '_' stands for "no money type"; loadWithDefaultMoneyType switches the money type check off when
// it gets this value.
std::int32_t filterDefaultMoneyType() {
    const auto& f = environment().defaultMoneyType;
    return f ? f() : '_';
}

CTableCashTableConfig filterTableCashTable() {
    const auto& f = environment().tableCashTable;
    return f ? f() : CTableCashTableConfig();
}

CStringUtf8 filterUtcNow() {
    const auto& f = environment().utcNow;
    return f ? f() : utcNowAsString();
}

std::pair<std::int64_t, std::int64_t> filterBuyInRange(std::uint32_t tableId) {
    const auto& f = environment().buyInRange;
    return f ? f(tableId) : std::pair<std::int64_t, std::int64_t>(0, 0);
}

std::int32_t filterTimeCorrection() {
    const auto& f = environment().timeCorrection;
    return f ? f() : 0;
}

// Sorts a small blind into classes from 1, the highest, to 4, with 5 for zero or less. For money
// type 'f' the limits are a hundred times higher: a small blind of 1000 is class 2 in other money
// types but class 4 in 'f', where class 3 begins at 10000.
std::int32_t tableStakesClass(std::int64_t smallBlind, std::int32_t moneyType) {
    const std::int64_t scale = moneyType == 'f' ? 100 : 1;
    if (smallBlind >= 10000 * scale)
        return 1;
    if (smallBlind >= 1000 * scale)
        return 2;
    if (smallBlind >= 100 * scale)
        return 3;
    if (smallBlind > 0)
        return 4;
    return 5;
}

// Uses limits of its own, with no scaling by money type, and returns 1, 2, 3 or 5. An amount of
// 249999 is class 3, 250000 is class 2, and a free entry is class 5.
std::int32_t tournamentBuyInClass(std::int64_t amount) {
    if (amount >= 1000000)
        return 1;
    if (amount >= 250000)
        return 2;
    if (amount >= 1)
        return 3;
    return 5;
}

// The choices run from the lowest class to the highest after a leading 0, the value that readList
// never lets into a set.
const std::vector<std::int32_t>& stakesClassChoices(bool) {
    static const std::vector<std::int32_t> choices{0, 4, 3, 2, 1};
    return choices;
}

// ---- TTFilter

TTFilter::TTFilter(CStringUtf8 sectionName, bool useMoney, std::int32_t money, bool hidePlay)
    : section(std::move(sectionName)),
      useMoneyType(useMoney),
      moneyType(money),
      hidePlayMoney(hidePlay) {}

// Builds the full settings path, for example "Filters/Tables/HideFull" for section "Tables".
// Renaming a section therefore cuts a filter off from its stored choices.
CStringUtf8 TTFilter::key(const char* name) const {
    return CStringUtf8("Filters/") + section + "/" + name;
}

bool TTFilter::acceptsMoneyType(std::int32_t money) const {
    return !useMoneyType || money == moneyType;
}

// Covers the choices that count only while active is set. Pot types, stakes and money type are
// left out because acceptsTable applies them regardless of that flag.
bool TTFilter::baseIsActive() const {
    return hidePlayMoney || !gameTypes.empty() || !maxPlayersSet.empty() || !baseTimeouts.empty();
}

bool TTFilter::isActive() const {
    return baseIsActive();
}

// Money type, pot type, stakes and the name text are tested always; play money, game type, seats
// and speed only while active is set.
bool TTFilter::acceptsTable(const CTableInfo& table) const {
    bool r = acceptsMoneyType(table.MT);
    // Tested outside the active block, unlike in acceptsTournament, where the pot type belongs to
    // the advanced choices.
    if (r && !potTypes.empty())
        r = potTypes.count(table.PType) != 0;
    if (r)
        r = stakeTypes.accepts(tableStakesClass(table.smallBlind, table.MT));
    if (active) {
        if (!r)
            return false;
        if (hidePlayMoney && table.MT == 'P')
            return false;
        if (!gameTypes.accepts(table.GT))
            return false;
        if (!maxPlayersSet.accepts(table.seats))
            return false;
        r = baseTimeouts.accepts(table.speed);
    }
    if (!r)
        return false;
    if (nameFilter.isEmpty())
        return true;
    // With a non-zero tour the text may also match the decimal table number: "123" finds table
    // 51234. A miss here is not final, since the table name is tried next.
    if (table.tour != 0 && CStringUtf8::fromUInt32(table.tableId).find(nameFilter) !=
                               CStringUtf8::fromUInt32(table.tableId).byteSize())
        return true;
    return containsIgnoringCase(table.name, nameFilter);
}

// The stakes check uses the class of buyIn and entryFee taken together. Pot types count only while
// active is set, which is why TTFilterTournaments::isActive looks at potTypes itself.
bool TTFilter::acceptsTournament(const CTournamentInfo& t) const {
    bool r = acceptsMoneyType(t.MT);
    if (r)
        r = stakeTypes.accepts(tournamentBuyInClass(rec::satAdd(t.buyIn, t.entryFee)));
    if (active) {
        if (!r)
            return false;
        if (hidePlayMoney && t.MT == 'P')
            return false;
        if (!gameTypes.accepts(t.GT) || !potTypes.accepts(t.PT) || !maxPlayersSet.accepts(t.maxPl))
            return false;
        r = baseTimeouts.accepts(t.speed);
    }
    if (!r)
        return false;
    return nameFilter.isEmpty() || containsIgnoringCase(t.name, nameFilter);
}

// A filter without a section name is never loaded or saved and exists in memory alone. If the
// money type keys are missing, the values present before the call stay in force.
void TTFilter::load() {
    if (section.isEmpty())
        return;
    cc::CAppSettings store;
    useMoneyType = store.getBool(key("UseMoneyType"), useMoneyType);
    moneyType = store.getInt(key("MoneyType"), moneyType);
    readList(store, key("GameTypes"), key("GameType"), ItemForm::GameTypeName, gameTypes);
    // -1 is dropped on reading, so a stored -1 does not turn into a pot type restriction.
    readList(store, key("PotTypes"), key("PotType"), ItemForm::PotTypeName, potTypes, {-1});
    readList(store, key("StakeTypes"), key(legacyStakesKey()), ItemForm::Signed, stakeTypes);
    readList(store, key("MaxPlayersSet"), key("MaxPlayers"), ItemForm::Unsigned, maxPlayersSet);
    readList(store, key("BaseTimeouts"), key("BaseTimeout"), ItemForm::Unsigned, baseTimeouts);
    active = store.getBool(key("UseAdvancedOptions"), false);
    hidePlayMoney = store.getBool(key("HidePlayMoney"), false);
    // '_' names no money type, and a check against it would compare each record with that
    // placeholder, so the check is turned off.
    if (useMoneyType && moneyType == '_')
        useMoneyType = false;
}

void TTFilter::loadWithDefaultMoneyType() {
    // The qualified call reads just the base fields and does not dispatch to the load of a derived
    // class.
    TTFilter::load();
    // The money type follows the currencies the room offers now, not the stored one.
    moneyType = filterDefaultMoneyType();
    useMoneyType = moneyType != '_';
}

void TTFilter::save() const {
    if (section.isEmpty())
        return;
    cc::CAppSettings store;
    store.setBool(key("UseMoneyType"), useMoneyType);
    store.setInt(key("MoneyType"), moneyType);
    store.setBool(key("UseAdvancedOptions"), active);
    store.setBool(key("HidePlayMoney"), hidePlayMoney);
    writeList(store, key("GameTypes"), key("GameType"), ItemForm::GameTypeName, gameTypes);
    writeList(store, key("PotTypes"), key("PotType"), ItemForm::PotTypeName, potTypes);
    writeList(store, key("StakeTypes"), key(legacyStakesKey()), ItemForm::Signed, stakeTypes);
    writeList(store, key("MaxPlayersSet"), key("MaxPlayers"), ItemForm::Unsigned, maxPlayersSet);
    writeList(store, key("BaseTimeouts"), key("BaseTimeout"), ItemForm::Unsigned, baseTimeouts);
}

void TTFilter::baseReset() {
    gameTypes.clear();
    potTypes.clear();
    stakeTypes.clear();
    maxPlayersSet.clear();
    baseTimeouts.clear();
    // Must come last, because isActive looks at the sets just cleared. hidePlayMoney is not reset,
    // so a filter with that option stays active.
    active = isActive();
}

void TTFilter::reset() {
    baseReset();
}

// ---- TTFilterTables

TTFilterTables::TTFilterTables(CStringUtf8 sectionName, bool useMoney, std::int32_t money,
                               bool hidePlay, bool full, bool empty)
    : TTFilter(std::move(sectionName), useMoney, money, hidePlay),
      hideFull(full),
      hideEmpty(empty) {
    // While this constructor runs, the object is not yet of a derived type, so a derived class
    // with settings of its own has to load them in its own constructor.
    TTFilterTables::load();
}

// Each object saves its section when destroyed, so of two objects with the same section the one
// destroyed last leaves its values in the store.
TTFilterTables::~TTFilterTables() {
    TTFilterTables::save();
}

// Minimum buy-in classes, group activity and the name texts are absent because acceptsTable
// applies them even when active is off.
bool TTFilterTables::isActive() const {
    return baseIsActive() || hideFull || hideEmpty || baseStake > 0 || potTypeAdvancedOption != 0;
}

void TTFilterTables::load() {
    if (section.isEmpty())
        return;
    loadWithDefaultMoneyType();
    loadOwn();
}

void TTFilterTables::loadOwn() {
    cc::CAppSettings store;
    hideFull = store.getBool(key("HideFull"), false);
    hideEmpty = store.getBool(key("HideEmpty"), false);
    baseStake = store.getLongLong(key("BaseStake"), 0);
    potTypeAdvancedOption = store.getInt(key("PotTypeAdvancedOption"), 0);
    // A stored -1 is treated as "no choice"; left alone, it would be compared with the pot type of
    // each table as a real restriction.
    if (potTypeAdvancedOption == -1)
        potTypeAdvancedOption = 0;
    groupActivity = store.getUInt(key("GroupActivity"), 0);
    readList(store, key("MinBuyInTypes"), key("MinBuyInType"), ItemForm::Signed, minBuyInTypes);
}

void TTFilterTables::save() const {
    if (section.isEmpty())
        return;
    TTFilter::save();
    cc::CAppSettings store;
    store.setBool(key("HideFull"), hideFull);
    store.setBool(key("HideEmpty"), hideEmpty);
    store.setLongLong(key("BaseStake"), baseStake);
    store.setInt(key("PotTypeAdvancedOption"), potTypeAdvancedOption);
    store.setUInt(key("GroupActivity"), groupActivity);
    writeList(store, key("MinBuyInTypes"), key("MinBuyInType"), ItemForm::Signed, minBuyInTypes);
}

// The class's own fields are cleared before baseReset, since that call ends by deriving active
// from them through isActive. hideFull and hideEmpty are kept, and nothing is written to the
// store.
void TTFilterTables::reset() {
    baseStake = 0;
    potTypeAdvancedOption = 0;
    groupActivity = 0;
    minBuyInTypes.clear();
    baseReset();
}

// Translates the four big blind spans into minimum buy-in ranges for each pot type, using the
// default configuration. With a factor of 40 the span 200 to 2000 becomes 8000 to 80000.
// acceptsTable relies on the result whenever minBuyInTypes is not empty.
void TTFilterTables::rebuildDerivedSets() {
    minBuyInRanges.clear();
    if (minBuyInTypes.empty())
        return;
    // The spans are stored from lowest to highest, while class 1 is the highest, so class n sits
    // at index 4 - n. Neighbouring spans share a bound, which scales to the same number on both
    // sides and leaves no gap.
    static const Range kBounds[4] = {
        {0, 200}, {200, 2000}, {2000, 20000}, {20000, std::numeric_limits<std::int64_t>::max()}};
    const CTableCashTableConfig cash = filterTableCashTable();
    const CTableCashConfig& defaults = cash.configByName(CStringUtf8());
    for (std::int32_t potType : {'F', 'P', 'U'}) {
        std::vector<Range>& ranges = minBuyInRanges[potType];
        for (const Range& bound : kBounds)
            ranges.emplace_back(
                scaleAmount(bound.first, minBuyInFactor(defaults, potType, bound.first)),
                scaleAmount(bound.second, minBuyInFactor(defaults, potType, bound.second)));
    }
}

// Adds the table-specific checks to the base ones. Minimum buy-in, group activity and
// tableNameText apply in any case; the checks after the active test are the advanced ones.
bool TTFilterTables::acceptsTable(const CTableInfo& table) const {
    bool r = TTFilter::acceptsTable(table);
    if (r && !minBuyInTypes.empty()) {
        const CTableCashTableConfig cash = filterTableCashTable();
        // The table's own configuration gives this factor, whereas the ranges come from the
        // default one. With default factor 40 and table factor 100, a big blind of 100 needs 10000
        // and lands in class 3 (8000 to 80000), though the default factor would give 4000 and
        // class 4.
        const double factor =
            minBuyInFactor(cash.configByName(table.cashTableName), table.PType, table.bigBlind);
        const std::int64_t minBuyIn = scaleAmount(table.bigBlind, factor);
        const auto ranges = minBuyInRanges.find(table.PType);
        // From here the table has to earn acceptance: a pot type without ranges, which means
        // anything but 'F', 'P' and 'U', is rejected as long as a class is chosen.
        r = false;
        if (ranges != minBuyInRanges.end()) {
            for (std::int32_t type : minBuyInTypes) {
                // A class outside 1 to 4 (only from an edited settings text) matches nothing.
                if (type < 1 || type > 4)
                    continue;
                const Range& range = ranges->second[static_cast<std::size_t>(4 - type)];
                // The upper end is exclusive, so a minimum buy-in exactly on a shared bound
                // belongs to the higher class alone.
                if (range.first <= minBuyIn && minBuyIn < range.second) {
                    r = true;
                    break;
                }
            }
        }
    }
    if (r) {
        // groupActivity is counted from 1, with 0 for no restriction, so 5 asks the table about
        // index 4. Values above 32 match no table that uses this check, and tables that do not use
        // it are let through.
        if (groupActivity != 0 && table.useGroupActivityFilter &&
            (groupActivity > 32 || !table.hasGroupActivity(groupActivity - 1)))
            r = false;
        else
            r = tableNameText.isEmpty() || containsIgnoringCase(table.name, tableNameText);
    }
    if (!active)
        return r;
    if (!r)
        return false;
    if (hideFull && table.plrs >= table.seats)
        return false;
    if (hideEmpty && table.plrs == 0)
        return false;
    if (baseStake != 0 && table.smallBlind != baseStake)
        return false;
    if (potTypeAdvancedOption != 0 && table.PType != potTypeAdvancedOption)
        return false;
    return true;
}

TTFilterTables* TTFilterTables::tablesInstance() {
    static TNeverDestroyed<TTFilterTables> filter("Tables");
    return filter.get();
}

TTFilterTables* TTFilterTables::chineseTablesInstance() {
    static TNeverDestroyed<TTFilterTables> filter("ChineseTables");
    return filter.get();
}

TTFilterTables* TTFilterTables::chineseOFTablesInstance() {
    static TNeverDestroyed<TTFilterTables> filter("ChineseOFTables");
    TTFilterTables* f = filter.get();
    // Open-face games have no pot-type choice; an editor may still have stored one.
    if (!f->potTypes.empty() || f->potTypeAdvancedOption != 0) {
        f->potTypes.clear();
        f->potTypeAdvancedOption = 0;
        f->active = f->isActive();
        f->save();
    }
    return f;
}

TTFilterTables* TTFilterTables::privateTablesInstance() {
    static TNeverDestroyed<TTFilterTables> filter("TablesPrivate");
    TTFilterTables* f = filter.get();
    // Empty tables are always shown in this list. Only the value in memory changes here; the store
    // follows at the next save.
    if (f->hideEmpty) {
        f->hideEmpty = false;
        f->active = f->isActive();
    }
    return f;
}

// ---- TTFilterPlayerTables

TTFilterPlayerTables::TTFilterPlayerTables(CStringUtf8 sectionName)
    : TTFilterTables(std::move(sectionName)) {}

// The table must also be in tableIds, so before setTableIds supplies numbers this filter accepts
// nothing.
bool TTFilterPlayerTables::acceptsTable(const CTableInfo& table) const {
    return TTFilterTables::acceptsTable(table) && tableIds.count(table.tableId) != 0;
}

void TTFilterPlayerTables::setTableIds(const std::vector<std::uint32_t>& ids) {
    tableIds = std::unordered_set<std::uint32_t>(ids.begin(), ids.end());
}

TTFilterPlayerTables* TTFilterPlayerTables::instance() {
    static TNeverDestroyed<TTFilterPlayerTables> filter("MyTables");
    TTFilterPlayerTables* f = filter.get();
    if (f->hideEmpty) {
        f->hideEmpty = false;
        f->active = f->isActive();
    }
    return f;
}

// ---- TTFilterTournaments

TTFilterTournaments::TTFilterTournaments(CStringUtf8 sectionName, bool useMoney, std::int32_t money,
                                         bool hidePlay, bool reg)
    : TTFilter(std::move(sectionName), useMoney, money, hidePlay), showReg(reg) {
    TTFilterTournaments::load();
}

TTFilterTournaments::~TTFilterTournaments() {
    TTFilterTournaments::save();
}

// potTypes is included because tournaments test it only while active is set. scheduledTypes is
// not, since acceptsTournament applies it regardless.
bool TTFilterTournaments::isActive() const {
    return baseIsActive() || showReg || !potTypes.empty() || !tournamentStatesEx.empty() ||
           !buyInTypes.empty() || satelliteType != 0;
}

void TTFilterTournaments::load() {
    if (section.isEmpty())
        return;
    loadWithDefaultMoneyType();
    loadOwn();
}

void TTFilterTournaments::loadOwn() {
    cc::CAppSettings store;
    showReg = store.getBool(key("ShowReg"), false);
    specialTournType = store.getInt(key("SpecialTournType"), 0);
    satelliteType = store.getInt(key("SatelliteType"), 0);
    readList(store, key("ScheduledTypes"), key("ScheduledType"), ItemForm::Signed, scheduledTypes);
    readList(store, key("TournamentStatesEx"), key("TournamentStateEx"), ItemForm::Signed,
             tournamentStatesEx, {'a'});
    readList(store, key("BuyInTypes"), key("BuyInType"), ItemForm::Signed, buyInTypes);
}

void TTFilterTournaments::save() const {
    if (section.isEmpty())
        return;
    TTFilter::save();
    saveOwn();
}

void TTFilterTournaments::saveOwn() const {
    cc::CAppSettings store;
    store.setBool(key("ShowReg"), showReg);
    store.setInt(key("SpecialTournType"), specialTournType);
    store.setInt(key("SatelliteType"), satelliteType);
    writeList(store, key("ScheduledTypes"), key("ScheduledType"), ItemForm::Signed, scheduledTypes);
    writeList(store, key("TournamentStatesEx"), key("TournamentStateEx"), ItemForm::Signed,
              tournamentStatesEx);
    writeList(store, key("BuyInTypes"), key("BuyInType"), ItemForm::Signed, buyInTypes);
}

void TTFilterTournaments::reset() {
    scheduledTypes.clear();
    tournamentStatesEx.clear();
    buyInTypes.clear();
    specialTournType = 0;
    satelliteType = 0;
    baseReset();
}

bool TTFilterTournaments::isProDuel(const CTournamentInfo& t) {
    return nameContains(t, "pro duel");
}

bool TTFilterTournaments::isSuperProBattle(const CTournamentInfo& t) {
    return nameContains(t, "super pro battle");
}

bool TTFilterTournaments::isSpecial(const CTournamentInfo& t) {
    return isProDuel(t) || isSuperProBattle(t);
}

// specialTournType narrows the special kinds: 0 takes both, 1 and 2 one each, and any other value
// takes none.
bool TTFilterTournaments::acceptsSpecialKind(const CTournamentInfo& t) const {
    switch (specialTournType) {
        case 0:
            return isSpecial(t);
        case 1:
            return isProDuel(t);
        case 2:
            return isSuperProBattle(t);
        default:
            return false;
    }
}

bool TTFilterTournaments::acceptsTournament(const CTournamentInfo& t) const {
    if (!TTFilter::acceptsTournament(t))
        return false;
    if (!scheduledTypes.empty()) {
        // Type 5 overrides the rest: with {1, 5} chosen only the special kinds pass, and type 1
        // has no effect. Without 5, special tournaments are shut out before the other types are
        // tried, and matching any one chosen type is enough.
        if (scheduledTypes.count(5) != 0) {
            if (!acceptsSpecialKind(t))
                return false;
        } else {
            if (isSpecial(t))
                return false;
            const std::uint32_t f = t.tournamentFlags;
            const bool fits =
                (scheduledTypes.count(1) &&
                 (f & (tournament_flags::kRegular | tournament_flags::kRegular2)) && t.TT == 'S') ||
                (scheduledTypes.count(2) && t.buyIn == 0 && t.entryFee == 0 && t.TT == 'S') ||
                (scheduledTypes.count(3) && t.TT == 'G' && t.prizeDistribution != 'P') ||
                (scheduledTypes.count(4) &&
                 (f & (tournament_flags::kSatellite | tournament_flags::kSatellite2)));
            if (!fits)
                return false;
        }
    }
    const bool r = tournamentNameText.isEmpty() || containsIgnoringCase(t.name, tournamentNameText);
    if (!active || !r)
        return r;
    const std::uint32_t f = t.tournamentFlags;
    const bool lateRegistration = t.state == 'R' && (f & tournament_flags::kLateRegistration);
    // Keeps states 'G' and 'S', and 'R' only if the late registration flag is set.
    if (showReg && t.state != 'G' && t.state != 'S' && !lateRegistration)
        return false;
    if (!tournamentStatesEx.empty()) {
        // 'N' takes precedence over any other chosen state and tests the tournament's type and
        // prize distribution instead of its state.
        if (tournamentStatesEx.count('N') != 0) {
            if (!(t.TT == 'G' && t.prizeDistribution != 'P'))
                return false;
        } else {
            // The set mixes real states with the pseudo-states 'l', 'h' and 'd', and one match
            // suffices. A start 5400 seconds away passes 'd' but not 'h'; negative values, for
            // starts already past, pass neither.
            const std::int32_t s = secondsToStart(t);
            const bool passes =
                tournamentStatesEx.count(t.state) != 0 ||
                (tournamentStatesEx.count('l') && (t.state == 'S' || lateRegistration)) ||
                (tournamentStatesEx.count('h') && s >= 0 && s < 3600) ||
                (tournamentStatesEx.count('d') && s >= 0 && s < 86400);
            if (!passes)
                return false;
        }
    }
    if (!buyInTypes.empty()) {
        // Type 1 requires that none of the three flags is set, while 2 and 3 can overlap: a
        // tournament with rebuys and an add-on passes under either of them.
        const bool passes = (buyInTypes.count(1) &&
                             !(f & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys |
                                    tournament_flags::kAddOn))) ||
                            (buyInTypes.count(2) &&
                             (f & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys))) ||
                            (buyInTypes.count(3) && (f & tournament_flags::kAddOn));
        if (!passes)
            return false;
    }
    switch (satelliteType) {
        case 0:
            return true;
        case 1:
            return !(f & (tournament_flags::kSatellite | tournament_flags::kSatellite2));
        case 2:
            return (f & (tournament_flags::kSatellite | tournament_flags::kSatellite2)) != 0;
        default:
            return false;
    }
}

TTFilterTournaments* TTFilterTournaments::tournamentsInstance() {
    static TNeverDestroyed<TTFilterTournaments> filter("Tournaments");
    return filter.get();
}

// ---- TTFilterSitAngGoTournaments

TTFilterSitAngGoTournaments::TTFilterSitAngGoTournaments(CStringUtf8 sectionName)
    : TTFilterTournaments(std::move(sectionName)) {
    sngType = 0;
    // The base constructor ran the base load, which does not read sngType, so this class has to
    // load again itself.
    TTFilterSitAngGoTournaments::load();
}

TTFilterSitAngGoTournaments::~TTFilterSitAngGoTournaments() {
    TTFilterSitAngGoTournaments::save();
}

void TTFilterSitAngGoTournaments::load() {
    if (section.isEmpty())
        return;
    TTFilterTournaments::load();
    loadOwn();
}

void TTFilterSitAngGoTournaments::loadOwn() {
    cc::CAppSettings store;
    sngType = store.getInt(key("SngType"), 0);
}

void TTFilterSitAngGoTournaments::save() const {
    if (section.isEmpty())
        return;
    TTFilterTournaments::save();
    cc::CAppSettings store;
    store.setInt(key("SngType"), sngType);
}

void TTFilterSitAngGoTournaments::reset() {
    // Cleared before the base reset, which finishes by recomputing active.
    sngType = 0;
    TTFilterTournaments::reset();
}

bool TTFilterSitAngGoTournaments::isSatellite(const CTournamentInfo& t) {
    return nameContains(t, "satellite");
}

// Kinds 1 to 3 leave out satellites and special tournaments, then compare sizes: 18 players at
// tables of 9 is kind 2, 9 at a table of 9 is kind 1. Two players at a table of 2 fit both 1 and
// 3.
bool TTFilterSitAngGoTournaments::acceptsSngKind(const CTournamentInfo& t) const {
    switch (sngType) {
        case 0:
            return !isSpecial(t);
        case 1:
        case 2:
        case 3:
            if (isSpecial(t) || isSatellite(t))
                return false;
            if (sngType == 1)
                return t.maxPl <= t.tblSize;
            if (sngType == 2)
                return t.maxPl > t.tblSize;
            return t.maxPl == 2;
        case 4:
            return isSatellite(t) && !isSpecial(t);
        case 5:
            return acceptsSpecialKind(t);
        default:
            return false;
    }
}

bool TTFilterSitAngGoTournaments::acceptsTournament(const CTournamentInfo& t) const {
    return TTFilterTournaments::acceptsTournament(t) && acceptsSngKind(t);
}

TTFilterSitAngGoTournaments* TTFilterSitAngGoTournaments::instance() {
    static TNeverDestroyed<TTFilterSitAngGoTournaments> filter("SitAndGoTournaments");
    return filter.get();
}

// ---- TTFilterPlayerTournaments

TTFilterPlayerTournaments::TTFilterPlayerTournaments(CStringUtf8 sectionName)
    : TTFilterSitAngGoTournaments(std::move(sectionName)) {}

bool TTFilterPlayerTournaments::isActive() const {
    return TTFilterTournaments::isActive();
}

void TTFilterPlayerTournaments::load() {
    if (section.isEmpty())
        return;
    // Only this filter keeps the money type stored in its own section.
    TTFilter::load();
    const bool keptUse = useMoneyType;
    const std::int32_t keptMoney = moneyType;
    // This chain ends in loadWithDefaultMoneyType, which overwrites both money fields. The stored
    // values must therefore be copied before it and put back after it.
    TTFilterSitAngGoTournaments::load();
    useMoneyType = keptUse;
    moneyType = keptMoney;
}

bool TTFilterPlayerTournaments::acceptsTournament(const CTournamentInfo& t) const {
    // Calls the version two levels up on purpose: the sit-and-go one would apply acceptsSngKind to
    // every tournament, while here it concerns type 'G' alone.
    if (!TTFilterTournaments::acceptsTournament(t))
        return false;
    if (t.TT == 'G' && !acceptsSngKind(t))
        return false;
    return tournamentIds.count(t.id) != 0;
}

void TTFilterPlayerTournaments::setTournamentIds(const std::vector<std::uint32_t>& ids) {
    tournamentIds = std::unordered_set<std::uint32_t>(ids.begin(), ids.end());
}

TTFilterPlayerTournaments* TTFilterPlayerTournaments::instance() {
    static TNeverDestroyed<TTFilterPlayerTournaments> filter("PlayerTournaments");
    return filter.get();
}

// ---- TTFilterSpinAndGoTournaments

TTFilterSpinAndGoTournaments::TTFilterSpinAndGoTournaments(CStringUtf8 sectionName)
    : TTFilterTournaments(std::move(sectionName)) {}

// Replaces the inherited checks altogether, so money type, stakes and name text have no influence
// on this list.
bool TTFilterSpinAndGoTournaments::acceptsTournament(const CTournamentInfo& t) const {
    return t.state == 'R' || t.playerRegistered;
}

TTFilterSpinAndGoTournaments* TTFilterSpinAndGoTournaments::instance() {
    static TNeverDestroyed<TTFilterSpinAndGoTournaments> filter("SpinAndGoTournaments");
    return filter.get();
}

// ---- current tables game type

namespace {

std::int32_t g_tablesGameType = -1;

}  // namespace

// Returns a reference that callers can assign through. As long as the value is -1 or 0 each call
// reads the store again, so an assigned 0 lasts only if saveTablesGameType runs before the next
// call here: with 'N' stored, an unsaved 0 turns back into 'N'.
std::int32_t& currentTablesGameType() {
    if (g_tablesGameType == -1 || g_tablesGameType == 0) {
        cc::CAppSettings store;
        g_tablesGameType = store.getInt("Filters/TablesGameType", 0);
    }
    return g_tablesGameType;
}

void saveTablesGameType() {
    // The value as assigned: reading it through currentTablesGameType would bring back the
    // stored type in place of an assigned 0 ("all"), which could then never be saved.
    cc::CAppSettings store;
    // std::max keeps the "not loaded yet" marker -1 out of the store.
    store.setInt("Filters/TablesGameType", std::max(g_tablesGameType, 0));
}

// 0 means all game types and is answered before makeDefault, which is asked only for a specific
// type. Letters without a case of their own share the general tables filter.
TTFilterTables* tablesFilterForGameType(std::int32_t gameType) {
    if (gameType == 0)
        return TTFilterTables::tablesInstance();
    switch (CGameParameters::makeDefault(gameType).gameType) {
        case 'N':
            return TTFilterTables::chineseTablesInstance();
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'U':
            return TTFilterTables::chineseOFTablesInstance();
        default:
            return TTFilterTables::tablesInstance();
    }
}

TTFilterTables* currentTablesFilter() {
    return tablesFilterForGameType(currentTablesGameType());
}

const std::vector<TTFilterTables*>& tablesFilterList() {
    // The pointers can be kept in a static list because the instances are never destroyed. The
    // list is built once, so walking it does not repeat the pot type clean-up in
    // chineseOFTablesInstance.
    static const std::vector<TTFilterTables*> list{TTFilterTables::tablesInstance(),
                                                   TTFilterTables::chineseTablesInstance(),
                                                   TTFilterTables::chineseOFTablesInstance()};
    return list;
}

std::vector<TTFilter*> moneyTypeFilters(bool tables) {
    if (tables)
        return {TTFilterTables::tablesInstance(), TTFilterTables::chineseTablesInstance(),
                TTFilterTables::chineseOFTablesInstance()};
    return {TTFilterTournaments::tournamentsInstance(), TTFilterSitAngGoTournaments::instance(),
            TTFilterSpinAndGoTournaments::instance(), TTFilterPlayerTournaments::instance()};
}

// Returns false and writes nothing when the filter already restricts to this letter, so callers
// can tell from the result whether anything was changed.
bool giveMoneyType(TTFilter& filter, std::int32_t letter) {
    if (filter.useMoneyType && filter.moneyType == letter)
        return false;
    filter.useMoneyType = true;
    filter.moneyType = letter;
    filter.active = filter.isActive();
    filter.save();
    return true;
}

// Returns whether the filter was restricting by money type before the call, not whether the letter
// differs. A real fallback letter leaves useMoneyType as it was; only '_' switches it off.
bool fallBackMoneyType(TTFilter& filter, std::int32_t fallback) {
    const bool changed = filter.useMoneyType;
    filter.moneyType = fallback;
    if (fallback == '_')
        filter.useMoneyType = false;
    filter.save();
    return changed;
}

}  // namespace Zevaz::utils
