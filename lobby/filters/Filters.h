#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "config/rules/TableCashConfig.h"

namespace Zevaz {
class CTableInfo;
class CTournamentInfo;
}  // namespace Zevaz

namespace Zevaz::utils {

// The six operations every criterion set offers; 0 stands for "any value" and is never stored.
template <class T>
T firstValue(const std::set<T>& set) {
    return set.empty() ? T(0) : *set.begin();
}
template <class T>
void addValue(std::set<T>& set, T value) {
    if (value == T(0))
        set.clear();
    else
        set.insert(value);
}
template <class T>
bool acceptsValue(const std::set<T>& set, T value) {
    return set.empty() || set.count(value) != 0;
}
template <class T>
bool matchesValue(const std::set<T>& set, T value) {
    return set.empty() ? value == T(0) : set.count(value) != 0;
}
template <class T>
void removeValue(std::set<T>& set, T value) {
    if (value != T(0))
        set.erase(value);
}
template <class T>
void setSingleValue(std::set<T>& set, T value) {
    set.clear();
    if (value != T(0))
        set.insert(value);
}

// An ascending set of criterion values with the operations above as members, so editors write
// filter.gameTypes.add(x).
template <class T>
class TTCriterionSet : public std::set<T> {
public:
    using std::set<T>::set;
    T first() const { return firstValue<T>(*this); }
    void add(T value) { addValue<T>(*this, value); }
    bool accepts(T value) const { return acceptsValue<T>(*this, value); }
    bool matches(T value) const { return matchesValue<T>(*this, value); }
    void remove(T value) { removeValue<T>(*this, value); }
    void setSingle(T value) { setSingleValue<T>(*this, value); }
};

using TTSignedSet = TTCriterionSet<std::int32_t>;
using TTUnsignedSet = TTCriterionSet<std::uint32_t>;

// What the filters and the list texts read of the rest of the client. The application installs
// it once the data model exists; until then there is no default money type ('_'), no table-cash
// rules, no buy-in ranges (0, 0), no time correction and the system clock.
struct TTFilterEnvironment {
    std::function<std::int32_t()> defaultMoneyType;
    std::function<CTableCashTableConfig()> tableCashTable;
    std::function<kel::base::CStringUtf8()> utcNow;
    // The data model's (minimum, maximum) buy-in of a table.
    std::function<std::pair<std::int64_t, std::int64_t>(std::uint32_t)> buyInRange;
    // Seconds subtracted from the UTC clock to get the server's time.
    std::function<std::int32_t()> timeCorrection;
};
void setFilterEnvironment(TTFilterEnvironment environment);
std::int32_t filterDefaultMoneyType();
CTableCashTableConfig filterTableCashTable();
kel::base::CStringUtf8 filterUtcNow();
std::pair<std::int64_t, std::int64_t> filterBuyInRange(std::uint32_t tableId);
std::int32_t filterTimeCorrection();

// Stakes class 1 (highest) to 4 of a table's small blind, 5 for 0 or less.
std::int32_t tableStakesClass(std::int64_t smallBlind, std::int32_t moneyType);
// Buy-in class 1, 2, 3 or 5 (free) of a tournament's buy-in plus entry fee.
std::int32_t tournamentBuyInClass(std::int64_t amount);
// The stakes classes editors offer: "any" first, then lowest to highest.
const std::vector<std::int32_t>& stakesClassChoices(bool flag);

class TTFilter {
public:
    TTFilter(kel::base::CStringUtf8 section, bool useMoneyType = false,
             std::int32_t moneyType = '_', bool hidePlayMoney = false);
    virtual ~TTFilter() = default;
    TTFilter(const TTFilter&) = default;
    TTFilter& operator=(const TTFilter&) = default;

    virtual bool acceptsTournament(const CTournamentInfo& tournament) const;
    virtual bool acceptsTable(const CTableInfo& table) const;
    virtual bool isActive() const;
    virtual void load();
    virtual void save() const;
    virtual void reset();
    virtual void rebuildDerivedSets() {}

    bool acceptsMoneyType(std::int32_t moneyType) const;

    kel::base::CStringUtf8 section;
    bool useMoneyType;
    std::int32_t moneyType;
    bool hidePlayMoney;
    TTSignedSet gameTypes;
    TTSignedSet potTypes;
    TTSignedSet stakeTypes;
    TTUnsignedSet maxPlayersSet;
    TTUnsignedSet baseTimeouts;
    bool active = false;
    kel::base::CStringUtf8 nameFilter;

protected:
    // "Filters/<section>/<name>".
    kel::base::CStringUtf8 key(const char* name) const;
    // The legacy single key of the stakes classes, which differs by class.
    virtual const char* legacyStakesKey() const { return "StakesType"; }
    bool baseIsActive() const;
    void baseReset();
    // TTFilter::load, then the data model's default money type over the stored one.
    void loadWithDefaultMoneyType();
};

class TTFilterTables : public TTFilter {
public:
    explicit TTFilterTables(kel::base::CStringUtf8 section, bool useMoneyType = false,
                            std::int32_t moneyType = '_', bool hidePlayMoney = false,
                            bool hideFull = false, bool hideEmpty = false);
    ~TTFilterTables() override;
    TTFilterTables(const TTFilterTables&) = default;
    TTFilterTables& operator=(const TTFilterTables&) = default;

    bool acceptsTable(const CTableInfo& table) const override;
    bool isActive() const override;
    void load() override;
    void save() const override;
    void reset() override;
    void rebuildDerivedSets() override;

    static TTFilterTables* tablesInstance();
    static TTFilterTables* chineseTablesInstance();
    static TTFilterTables* chineseOFTablesInstance();
    static TTFilterTables* privateTablesInstance();

    // One minimum-buy-in range: lower bound included, upper excluded.
    using Range = std::pair<std::int64_t, std::int64_t>;

    bool hideFull;
    bool hideEmpty;
    std::int64_t baseStake = 0;
    std::int32_t potTypeAdvancedOption = 0;
    std::uint32_t groupActivity = 0;
    TTSignedSet minBuyInTypes;
    // Four ranges per pot type 'F', 'P' and 'U'; range 4 - t serves class t.
    std::map<std::int32_t, std::vector<Range>> minBuyInRanges;
    kel::base::CStringUtf8 tableNameText;

private:
    void loadOwn();
};

class TTFilterPlayerTables : public TTFilterTables {
public:
    explicit TTFilterPlayerTables(kel::base::CStringUtf8 section);

    bool acceptsTable(const CTableInfo& table) const override;
    void setTableIds(const std::vector<std::uint32_t>& ids);

    static TTFilterPlayerTables* instance();

    std::unordered_set<std::uint32_t> tableIds;
};

class TTFilterTournaments : public TTFilter {
public:
    explicit TTFilterTournaments(kel::base::CStringUtf8 section, bool useMoneyType = false,
                                 std::int32_t moneyType = '_', bool hidePlayMoney = false,
                                 bool showReg = false);
    ~TTFilterTournaments() override;
    TTFilterTournaments(const TTFilterTournaments&) = default;
    TTFilterTournaments& operator=(const TTFilterTournaments&) = default;

    bool acceptsTournament(const CTournamentInfo& tournament) const override;
    bool isActive() const override;
    void load() override;
    void save() const override;
    void reset() override;

    static TTFilterTournaments* tournamentsInstance();

    static bool isProDuel(const CTournamentInfo& tournament);
    static bool isSuperProBattle(const CTournamentInfo& tournament);
    static bool isSpecial(const CTournamentInfo& tournament);

    bool showReg;
    TTSignedSet scheduledTypes;
    std::int32_t specialTournType = 0;
    TTSignedSet tournamentStatesEx;
    TTSignedSet buyInTypes;
    std::int32_t satelliteType = 0;
    kel::base::CStringUtf8 tournamentNameText;

protected:
    const char* legacyStakesKey() const override { return "ScheduledStakesType"; }
    // The special-tournament test that kind 5 and the sit-and-go kind 5 share.
    bool acceptsSpecialKind(const CTournamentInfo& tournament) const;

private:
    void loadOwn();
    void saveOwn() const;
};

class TTFilterSitAngGoTournaments : public TTFilterTournaments {
public:
    explicit TTFilterSitAngGoTournaments(kel::base::CStringUtf8 section);
    ~TTFilterSitAngGoTournaments() override;
    TTFilterSitAngGoTournaments(const TTFilterSitAngGoTournaments&) = default;
    TTFilterSitAngGoTournaments& operator=(const TTFilterSitAngGoTournaments&) = default;

    bool acceptsTournament(const CTournamentInfo& tournament) const override;
    void load() override;
    void save() const override;
    void reset() override;

    static TTFilterSitAngGoTournaments* instance();
    static bool isSatellite(const CTournamentInfo& tournament);

    std::int32_t sngType = 0;

protected:
    const char* legacyStakesKey() const override { return "SngStakesType"; }
    bool acceptsSngKind(const CTournamentInfo& tournament) const;

private:
    void loadOwn();
};

class TTFilterPlayerTournaments : public TTFilterSitAngGoTournaments {
public:
    explicit TTFilterPlayerTournaments(kel::base::CStringUtf8 section);

    bool acceptsTournament(const CTournamentInfo& tournament) const override;
    bool isActive() const override;
    void load() override;
    void setTournamentIds(const std::vector<std::uint32_t>& ids);

    static TTFilterPlayerTournaments* instance();

    std::unordered_set<std::uint32_t> tournamentIds;
};

class TTFilterSpinAndGoTournaments : public TTFilterTournaments {
public:
    explicit TTFilterSpinAndGoTournaments(kel::base::CStringUtf8 section);

    bool acceptsTournament(const CTournamentInfo& tournament) const override;

    static TTFilterSpinAndGoTournaments* instance();
};

// The process-wide current tables game type (0 = all); re-read from the settings while it
// reads -1 or 0. Callers assign through the reference.
std::int32_t& currentTablesGameType();
void saveTablesGameType();
TTFilterTables* tablesFilterForGameType(std::int32_t gameType);
TTFilterTables* currentTablesFilter();
// "Tables", "ChineseTables", "ChineseOFTables".
const std::vector<TTFilterTables*>& tablesFilterList();
// The filters that follow the player's currency: the tables filters above, then the
// tournaments, sit-and-go, spin-and-go and player's tournaments filters.
std::vector<TTFilter*> moneyTypeFilters(bool tables);
// Makes the letter the filter's active money-type criterion; false when it was already.
// A change is saved.
bool giveMoneyType(TTFilter& filter, std::int32_t letter);
// The filter's letter is no longer offered: it takes the fallback, and the criterion goes off
// when that is '_'. Saved; true when the criterion was on.
bool fallBackMoneyType(TTFilter& filter, std::int32_t fallback);

}  // namespace Zevaz::utils
