/*
 * Holds named tables of blind levels and answers which small blind and ante apply at a level. A
 * tournament takes its levels either from a named table or, when it carries growth settings, from
 * a series computed on demand that is never stored in the tables. The overloads taking a
 * tournament make that choice and hand over to the by-name or the computed methods. A name that is
 * not found falls back to the default table, which the constructor and reset() put in place but
 * read() may replace.
 */
#include "protocol/records/LevelsConfig.h"

#include <limits>

#include "base/text/Exceptions.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/RecordIo.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using kel::base::ELogicError;
using namespace rec;

namespace {

// The small blinds repeat the steps 1, 1.5, 2.5, 4 and 6 per power of ten. The first five levels
// have no ante; from 4000 up it is a tenth of the small blind.
const LevelStakes kDefaultLevels[] = {
    {100, 0},
    {150, 0},
    {250, 0},
    {400, 0},
    {600, 0},
    {1000, 100},
    {1500, 100},
    {2500, 200},
    {4000, 400},
    {6000, 600},
    {10000, 1000},
    {15000, 1500},
    {25000, 2500},
    {40000, 4000},
    {60000, 6000},
    {100000, 10000},
    {150000, 15000},
    {250000, 25000},
    {400000, 40000},
    {600000, 60000},
    {1000000, 100000},
    {1500000, 150000},
    {2500000, 250000},
    {4000000, 400000},
    {6000000, 600000},
    {10000000, 1000000},
    {15000000, 1500000},
    {25000000, 2500000},
    {40000000, 4000000},
    {60000000, 6000000},
    {100000000, 10000000},
};

// One non-zero setting is enough to leave the named tables, even if the other is 0.
bool usesComputedLevels(const CTournamentInfoEx& t) {
    return t.levelsFirstValue != 0 || t.levelsGrowthFactor != 0;
}

// The series ends at the starting funds times the entrant basis: 1000 with a basis of 50 gives a
// limit of 50000.
std::int64_t computedLimit(const CTournamentInfoEx& t) {
    return satMul(t.startFunds, t.entrantBasis());
}

}  // namespace

CLevelsConfig::CLevelsConfig() {
    reset();
}

void CLevelsConfig::reset() {
    tables.clear();
    LevelTable table;
    table.name = defaultRulesTableName();
    table.levels.assign(std::begin(kDefaultLevels), std::end(kDefaultLevels));
    tables.push_back(std::move(table));
}

void CLevelsConfig::write(COutStream& out) const {
    putU32(out, static_cast<std::uint32_t>(tables.size()));
    for (const LevelTable& table : tables) {
        putText(out, table.name);
        putU32(out, static_cast<std::uint32_t>(table.levels.size()));
        for (const LevelStakes& level : table.levels) {
            putI64(out, level.smallBlind);
            putI64(out, level.ante);
        }
    }
}

void CLevelsConfig::read(CInStream& in) {
    // Decoded into a local list, so an exception halfway leaves the current tables untouched.
    std::vector<LevelTable> newTables;
    const std::uint32_t count = getU32(in);
    // A name and a level count at the least.
    checkCount(in, count, 6);
    newTables.resize(count);
    for (LevelTable& table : newTables) {
        getText(in, table.name);
        const std::uint32_t levels = getU32(in);
        // A level is two numbers of at least one byte each. The check comes before resize() so
        // that a false count cannot cause a huge allocation.
        checkCount(in, levels, 2);
        table.levels.resize(levels);
        for (LevelStakes& level : table.levels) {
            level.smallBlind = getI64(in);
            level.ante = getI64(in);
        }
    }
    tables.swap(newTables);
}

std::uint32_t CLevelsConfig::size() const {
    // Four bytes for the table count. This sum has to mirror write() field by field, including the
    // four bytes of each table's level count.
    std::uint32_t total = 4;
    for (const LevelTable& table : tables) {
        total += sizeText(table.name) + 4;
        for (const LevelStakes& level : table.levels)
            total += sizeI64(level.smallBlind) + sizeI64(level.ante);
    }
    return total;
}

CStringUtf8 CLevelsConfig::toString() const {
    CStringUtf8 s(256);
    s.append("CLevelsConfig( numberOfLevelTables=");
    appendUInt(s, static_cast<std::uint32_t>(tables.size()));
    s.append(")");
    return s;
}

std::vector<LevelStakes> CLevelsConfig::levels(const CStringUtf8& name) const {
    // The first match wins if a name occurs twice. A matching table without levels is returned as
    // it is, with no fallback.
    for (const LevelTable& table : tables) {
        if (table.name == name)
            return table.levels;
    }
    for (const LevelTable& table : tables) {
        if (table.name == defaultRulesTableName())
            return table.levels;
    }
    // Reached when a received configuration has neither the name nor the default table;
    // levelStakes() turns the empty list into an exception.
    return {};
}

std::vector<LevelStakes> CLevelsConfig::levels(const CTournamentInfoEx& t) const {
    if (usesComputedLevels(t))
        return computedLevels(t.levelsFirstValue, t.levelsGrowthFactor, computedLimit(t));
    return levels(t.levelTableName);
}

LevelStakes CLevelsConfig::levelStakes(const CStringUtf8& name, std::uint32_t index) const {
    const std::vector<LevelStakes> list = levels(name);
    if (list.empty()) {
        CStringUtf8 text("CLevelsConfig::levelStakes: No level table with the name '");
        text.append(defaultRulesTableName());
        text.append("' has been found.");
        throw ELogicError(text);
    }
    // Past the end the last level stays in force: index 40 in the 31 default levels gives
    // 100000000 with ante 10000000.
    return index < list.size() ? list[index] : list.back();
}

LevelStakes CLevelsConfig::levelStakes(std::uint32_t index, const CTournamentInfoEx& t) const {
    if (!usesComputedLevels(t))
        return levelStakes(t.levelTableName, index);
    return computedLevelStakes(index, t.levelsFirstValue, t.levelsGrowthFactor, computedLimit(t));
}

std::uint32_t CLevelsConfig::levelCount(const CTournamentInfoEx& t) const {
    if (usesComputedLevels(t))
        return computedLevelCount(t.levelsFirstValue, t.levelsGrowthFactor, computedLimit(t));
    return static_cast<std::uint32_t>(levels(t.levelTableName).size());
}

std::uint32_t CLevelsConfig::computedLevelCount(std::int64_t first, std::uint32_t growth,
                                                std::int64_t limit) {
    // A growth below 2 would never climb to the limit, and a first value already at or above the
    // limit leaves no series to build.
    if (first <= 0 || growth < 2 || first >= limit)
        return 0;
    std::uint32_t count = 1;
    std::int64_t value = first;
    // The level that reaches the limit is still counted. With first 100, growth 2 and limit 1000
    // the values are 100, 200, 400, 800 and 1600, so the count is 5. The value stays below the
    // limit on each pass, and the cap bounds the loop.
    while (count < kMaxComputedLevels) {
        std::int64_t next = 0;
        const bool overflow =
            __builtin_mul_overflow(value, static_cast<std::int64_t>(growth), &next);
        ++count;
        // A product past the 64-bit range has certainly reached the limit.
        if (overflow || next >= limit)
            break;
        value = next;
    }
    return count;
}

LevelStakes CLevelsConfig::computedLevelStakes(std::uint32_t index, std::int64_t first,
                                               std::uint32_t growth, std::int64_t limit) {
    const std::uint32_t n = computedLevelCount(first, growth, limit);
    // Later indexes stay on the last level, and an empty series uses the first value. In the
    // example of 5 levels, index 7 becomes 4, giving 1600 and a small blind of 800.
    if (index >= n)
        index = n == 0 ? 0 : n - 1;
    std::int64_t value = first;
    for (std::uint32_t k = 0; k < index; ++k)
        value = satMul(value, growth);
    // Half the value in single precision, as the levels have always been shown.
    const float half = static_cast<float>(value) * 0.5f;
    LevelStakes stakes;
    // The fraction is dropped, so 75 gives 37. Above 2^24 a float no longer holds every integer:
    // 33554435 is rounded to 33554436 and gives 16777218, where integer halving would give
    // 16777217.
    stakes.smallBlind = truncToInt64(static_cast<double>(half));
    stakes.ante = 0;
    return stakes;
}

std::vector<LevelStakes> CLevelsConfig::computedLevels(std::int64_t first, std::uint32_t growth,
                                                       std::int64_t limit) {
    const std::uint32_t n = computedLevelCount(first, growth, limit);
    std::vector<LevelStakes> list;
    // The list has at least one level even when the count is 0: first 5000 with limit 3000 yields
    // a single small blind of 2500.
    list.reserve(n == 0 ? 1 : n);
    for (std::uint32_t k = 0; k < (n == 0 ? 1u : n); ++k)
        list.push_back(computedLevelStakes(k, first, growth, limit));
    return list;
}

// Replaces the caller's content and keeps table order; repeated names are not merged.
void CLevelsConfig::tableNames(std::vector<CStringUtf8>& out) const {
    out.clear();
    for (const LevelTable& table : tables)
        out.push_back(table.name);
}

}  // namespace Zevaz
