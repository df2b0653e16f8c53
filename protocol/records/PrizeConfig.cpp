#include "protocol/records/PrizeConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/Exceptions.h"
#include "protocol/records/Currency.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/RecordIo.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

const CStringUtf8& defaultRulesTableName() {
    static const CStringUtf8 name("Default");
    return name;
}

namespace {

constexpr std::uint32_t kOpen = PrizeRange::kOpenEnd;

// Place ranges of the built-in table and its shares, one line per place range and one column
// per size range (stored transposed: one row per size range).
const PrizeRange kDefaultPlaces[] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},    {5, 5},     {6, 6},
    {7, 7},   {8, 8},   {9, 9},   {10, 14}, {15, 19},  {20, 29},   {30, 39},
    {40, 49}, {50, 59}, {60, 69}, {70, 89}, {90, 109}, {110, 149}, {150, kOpen},
};
const PrizeRange kDefaultSizes[] = {
    {0, 3},     {4, 7},     {8, 20},     {21, 30},     {31, 50},
    {51, 100},  {101, 200}, {201, 300},  {301, 400},   {401, 500},
    {501, 600}, {601, 800}, {801, 1000}, {1001, 1500}, {1501, kOpen},
};
constexpr std::size_t kDefaultPlaceCount = sizeof(kDefaultPlaces) / sizeof(kDefaultPlaces[0]);
constexpr std::size_t kDefaultSizeCount = sizeof(kDefaultSizes) / sizeof(kDefaultSizes[0]);

const double kDefaultShares[kDefaultPlaceCount][kDefaultSizeCount] = {
    {1, 0.65, 0.46, 0.43, 0.36, 0.3, 0.275, 0.27, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.23},
    {0, 0.35, 0.29, 0.24, 0.21, 0.2, 0.17, 0.165, 0.16, 0.15, 0.15, 0.145, 0.14, 0.14, 0.13},
    {0, 0, 0.16, 0.15, 0.14, 0.12, 0.115, 0.11, 0.105, 0.1, 0.095, 0.0925, 0.09, 0.085, 0.08},
    {0, 0, 0.09, 0.1, 0.11, 0.0925, 0.085, 0.08, 0.08, 0.075, 0.07, 0.0675, 0.065, 0.065, 0.06},
    {0, 0, 0, 0.05, 0.08, 0.075, 0.0725, 0.07, 0.07, 0.065, 0.06, 0.0575, 0.055, 0.0525, 0.0525},
    {0, 0, 0, 0.03, 0.05, 0.0625, 0.0575, 0.055, 0.055, 0.055, 0.05, 0.0475, 0.045, 0.0425, 0.0425},
    {0, 0, 0, 0, 0.03, 0.0525, 0.045, 0.045, 0.045, 0.045, 0.04, 0.0375, 0.035, 0.0325, 0.0325},
    {0, 0, 0, 0, 0.02, 0.0425, 0.03, 0.03, 0.03, 0.03, 0.03, 0.0275, 0.025, 0.0225, 0.0225},
    {0, 0, 0, 0, 0, 0.0325, 0.02, 0.0175, 0.0175, 0.0175, 0.0175, 0.0175, 0.015, 0.015, 0.015},
    {0, 0, 0, 0, 0, 0.0225, 0.015, 0.0125, 0.0125, 0.0125, 0.0125, 0.0125, 0.01, 0.01, 0.01},
    {0, 0, 0, 0, 0, 0, 0.012, 0.0095, 0.0095, 0.0095, 0.0095, 0.0095, 0.009, 0.0085, 0.0085},
    {0, 0, 0, 0, 0, 0, 0.011, 0.0075, 0.0075, 0.0075, 0.0075, 0.0075, 0.007, 0.0065, 0.0065},
    {0, 0, 0, 0, 0, 0, 0, 0.006, 0.005, 0.005, 0.005, 0.005, 0.005, 0.0045, 0.0045},
    {0, 0, 0, 0, 0, 0, 0, 0, 0.004, 0.0035, 0.0035, 0.0035, 0.0035, 0.0035, 0.0035},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.003, 0.003, 0.003, 0.003, 0.003, 0.003},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0025, 0.0025, 0.0025, 0.0025, 0.0025},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.002, 0.002, 0.002, 0.002},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0015, 0.0015, 0.0015},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.00125, 0.00125},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.001},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

PrizeTable builtInTable() {
    PrizeTable table;
    table.placeRanges.assign(std::begin(kDefaultPlaces), std::end(kDefaultPlaces));
    table.sizeRanges.assign(std::begin(kDefaultSizes), std::end(kDefaultSizes));
    table.shares.resize(kDefaultSizeCount);
    for (std::size_t s = 0; s < kDefaultSizeCount; ++s) {
        table.shares[s].resize(kDefaultPlaceCount);
        for (std::size_t p = 0; p < kDefaultPlaceCount; ++p)
            table.shares[s][p] = kDefaultShares[p][s];
    }
    return table;
}

void putRanges(COutStream& out, const std::vector<PrizeRange>& ranges) {
    putU32(out, static_cast<std::uint32_t>(ranges.size()));
    for (const PrizeRange& r : ranges) {
        putU32(out, r.from);
        putU32(out, r.to);
    }
}

void getRanges(CInStream& in, std::vector<PrizeRange>& ranges) {
    const std::uint32_t count = getU32(in);
    if (count > CPrizeConfig::kMaxRanges)
        throw EProtocolError("CPrizeConfig: too many ranges");
    checkCount(in, count, 8);
    ranges.resize(count);
    for (PrizeRange& r : ranges) {
        r.from = getU32(in);
        r.to = getU32(in);
    }
}

// Number of places of a range, in 32-bit arithmetic (a range over every value counts 0).
std::uint32_t placeCount(const PrizeRange& r) {
    return r.to - r.from + 1u;
}

double shareAt(const std::vector<double>& row, std::size_t index) {
    return index < row.size() ? row[index] : 0.0;
}

std::vector<double> rowFor(const PrizeTable& table, std::uint32_t entrants) {
    const std::size_t index = CPrizeConfig::rangeIndex(entrants, table.sizeRanges);
    return index < table.shares.size() ? table.shares[index] : std::vector<double>();
}

// Last place p' >= p up to which the place index stays the one of p (the walk below adds whole
// runs of equal shares at once instead of counting places one by one).
std::uint32_t runEnd(const std::vector<PrizeRange>& ranges, std::uint32_t p, std::size_t index,
                     bool contained) {
    std::uint32_t end = contained ? ranges[index].to : kOpen;
    for (std::size_t j = 0; j < ranges.size(); ++j) {
        if (contained && j >= index)
            break;
        if (ranges[j].from > p)
            end = std::min(end, ranges[j].from - 1u);
    }
    return end;
}

// Sum of the shares of places first..last (first <= last). With jumpOnZero a zero share skips
// to the end of its range, as the average share does.
double sumShares(const PrizeTable& table, const std::vector<double>& row, std::uint32_t first,
                 std::uint32_t last, bool jumpOnZero) {
    const auto& ranges = table.placeRanges;
    double sum = 0;
    std::uint32_t p = first;
    for (;;) {
        const std::size_t i = CPrizeConfig::rangeIndex(p, ranges);
        const bool contained = i < ranges.size() && ranges[i].contains(p);
        const double v = shareAt(row, i);
        if (v == 0.0) {
            std::uint32_t target = p;
            if (jumpOnZero && i < ranges.size() && ranges[i].to > p)
                target = ranges[i].to;
            // Zeros all the way: skip the run at once.
            const std::uint32_t run = std::min(runEnd(ranges, p, i, contained), last);
            if (!jumpOnZero || !contained)
                target = std::max(target, run);
            p = target;
        } else {
            const std::uint32_t end = std::min(runEnd(ranges, p, i, contained), last);
            const std::uint64_t length = static_cast<std::uint64_t>(end) - p + 1u;
            if (length <= 1024) {
                for (std::uint64_t k = 0; k < length; ++k)
                    sum += v;
            } else {
                sum += v * static_cast<double>(length);
            }
            p = end;
        }
        if (p == kOpen)
            break;
        ++p;
        if (p > last)
            break;
    }
    return sum;
}

std::int64_t divOrZero(std::int64_t a, std::int64_t b) {
    if (b == 0)
        return 0;
    if (b == -1)
        return satSub(0, a);
    return a / b;
}

}  // namespace

CPrizeConfig::CPrizeConfig() {
    tables.emplace(defaultRulesTableName(), builtInTable());
    names.push_back(defaultRulesTableName());
}

void CPrizeConfig::write(COutStream& out) const {
    putU32(out, static_cast<std::uint32_t>(tables.size()));
    for (const CStringUtf8& name : names) {
        const auto it = tables.find(name);
        if (it == tables.end())
            continue;
        const PrizeTable& table = it->second;
        putText(out, name);
        putRanges(out, table.placeRanges);
        putRanges(out, table.sizeRanges);
        putU32(out, static_cast<std::uint32_t>(table.shares.size()));
        for (const auto& row : table.shares) {
            putU32(out, static_cast<std::uint32_t>(row.size()));
            for (double v : row)
                putDouble(out, v);
        }
    }
}

void CPrizeConfig::read(CInStream& in) {
    std::map<CStringUtf8, PrizeTable> newTables;
    std::vector<CStringUtf8> newNames;
    const std::uint32_t count = getU32(in);
    // Name, two range counts and a row count at the least.
    checkCount(in, count, 14);
    for (std::uint32_t t = 0; t < count; ++t) {
        CStringUtf8 name;
        getText(in, name);
        PrizeTable table;
        getRanges(in, table.placeRanges);
        getRanges(in, table.sizeRanges);
        const std::uint32_t rows = getU32(in);
        // Every size range needs its row and every row a value per place range: a table that
        // lacks one would make the lookups read past their lists.
        if (rows != table.sizeRanges.size())
            throw EProtocolError("CPrizeConfig: prize table rows do not match its size ranges");
        checkCount(in, rows, 4);
        table.shares.resize(rows);
        for (auto& row : table.shares) {
            const std::uint32_t values = getU32(in);
            if (values != table.placeRanges.size())
                throw EProtocolError(
                    "CPrizeConfig: prize table row does not match its place ranges");
            checkCount(in, values, 8);
            row.resize(values);
            for (double& v : row)
                v = getDouble(in);
        }
        // A repeated name keeps its first table, so that the count written stays the number of
        // tables written.
        if (newTables.emplace(name, std::move(table)).second)
            newNames.push_back(std::move(name));
    }
    tables.swap(newTables);
    names.swap(newNames);
}

std::uint32_t CPrizeConfig::size() const {
    std::uint32_t total = 4;
    for (const CStringUtf8& name : names) {
        const auto it = tables.find(name);
        if (it == tables.end())
            continue;
        const PrizeTable& table = it->second;
        total += sizeText(name) + 4 + 8 * static_cast<std::uint32_t>(table.placeRanges.size()) + 4 +
                 8 * static_cast<std::uint32_t>(table.sizeRanges.size()) + 4;
        for (const auto& row : table.shares)
            total += 4 + 8 * static_cast<std::uint32_t>(row.size());
    }
    return total;
}

CStringUtf8 CPrizeConfig::toString() const {
    CStringUtf8 s(256);
    s.append("CPrizeConfig(");
    for (const auto& [name, table] : tables) {
        s.append(name);
        s.append(" placeRanges=");
        appendUInt(s, static_cast<std::uint32_t>(table.placeRanges.size()));
        s.append(", sizeRanges");
        appendUInt(s, static_cast<std::uint32_t>(table.sizeRanges.size()));
    }
    s.append(")");
    return s;
}

PrizeTable CPrizeConfig::prizeTable(const CStringUtf8& name) const {
    auto it = tables.find(name);
    if (it == tables.end())
        it = tables.find(defaultRulesTableName());
    return it == tables.end() ? PrizeTable() : it->second;
}

std::vector<PrizeRange> CPrizeConfig::placeRanges(const CTournamentInfoEx& t) const {
    return prizeTable(t.prizeTableName).placeRanges;
}

std::vector<PrizeRange> CPrizeConfig::sizeRanges(const CTournamentInfoEx& t) const {
    return prizeTable(t.prizeTableName).sizeRanges;
}

std::vector<double> CPrizeConfig::placeShares(const CTournamentInfoEx& t,
                                              std::uint32_t entrants) const {
    return rowFor(prizeTable(t.prizeTableName), entrants);
}

void CPrizeConfig::tableNames(std::vector<CStringUtf8>& out) const {
    out = names;
}

bool CPrizeConfig::hasTable(const CStringUtf8& name) const {
    return name.isEmpty() || tables.count(name) != 0;
}

std::size_t CPrizeConfig::rangeIndex(std::uint32_t value, const std::vector<PrizeRange>& ranges) {
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].contains(value))
            return i;
    }
    return 0;
}

std::uint32_t CPrizeConfig::prizeEntrants(const CTournamentInfoEx& t) const {
    return t.entrantBasis() - t.numPlayersKicked - t.numPlayersNotParticipated;
}

double CPrizeConfig::totalShare(const CTournamentInfoEx& t, std::uint32_t entrants) const {
    const PrizeTable table = prizeTable(t.prizeTableName);
    const std::vector<double> row = rowFor(table, entrants);
    double sum = 0;
    for (std::size_t i = 0; i < table.placeRanges.size(); ++i)
        sum += static_cast<double>(placeCount(table.placeRanges[i])) * shareAt(row, i);
    if (std::fabs(sum - 1.0) < 0.000001)
        sum = 1.0;
    return sum;
}

bool CPrizeConfig::isFullyDistributed(const CTournamentInfoEx& t, std::uint32_t entrants) const {
    return std::fabs(totalShare(t, entrants) - 1.0) < 0.000001;
}

double CPrizeConfig::averageShare(const CTournamentInfoEx& t, std::uint32_t first,
                                  std::uint32_t last, std::uint32_t entrants) const {
    const PrizeTable table = prizeTable(t.prizeTableName);
    const std::vector<double> row = rowFor(table, entrants);
    const double sum = first <= last ? sumShares(table, row, first, last, true) : 0.0;
    const std::uint32_t n = last - first + 1u;
    return n == 0 ? 0.0 : sum / n;
}

std::uint32_t CPrizeConfig::entrantsForPaidPlaces(const CTournamentInfoEx& t,
                                                  std::uint32_t places) const {
    const PrizeTable table = prizeTable(t.prizeTableName);
    for (std::size_t i = 0; i < table.sizeRanges.size(); ++i) {
        const std::vector<double>& row = table.shares[i];
        std::uint64_t paid = 0;
        for (std::size_t j = 0; j < table.placeRanges.size(); ++j) {
            if (shareAt(row, j) > 0)
                paid += placeCount(table.placeRanges[j]);
            if (paid >= places)
                return table.sizeRanges[i].from;
        }
    }
    return table.sizeRanges.empty() ? 1 : table.sizeRanges.back().from;
}

std::uint32_t CPrizeConfig::prizePlaces(const CTournamentInfoEx& t, std::uint32_t entrants) const {
    switch (t.prizeDistribution) {
        case 'D':
        case 'F':
            return entrants / 2;
        case 'S':
            return std::min<std::uint32_t>(entrants, 3);
        case 'W':
            return 1;
        case 'T': {
            const PrizeTable table = prizeTable(t.prizeTableName);
            const std::vector<double> row = rowFor(table, entrants);
            if (row.empty())
                return 0;
            std::size_t k = 0;
            for (std::size_t j = 0; j < row.size() && row[j] > 0; ++j)
                k = j;
            if (k >= table.placeRanges.size())
                return 0;
            return table.placeRanges[k].to + 1u;
        }
        default:
            return 0;
    }
}

std::int64_t CPrizeConfig::mainPrize(const CTournamentInfoEx& t, const PrizeOptions& options,
                                     std::int64_t pool, std::uint32_t first, std::uint32_t last,
                                     double& share, std::int64_t factor,
                                     const PrizeResultEntries& entries) const {
    if (t.ticketDistribution == 'G') {
        share = 0;
        return ticketRangeAmountWithRest(t, first, last);
    }
    if (t.ticketDistribution == 'T') {
        share = 0;
        return ticketRangeAmount(t, first, last);
    }
    switch (t.prizeDistribution) {
        case 'T': {
            share = averageShare(t, first, last, prizeEntrants(t));
            return roundToInt64(static_cast<double>(pool) * share);
        }
        case 'S': {
            const std::uint32_t e = prizeEntrants(t);
            if (last > 2 || e == 0)
                return 0;
            const std::int64_t b = t.buyIn;
            std::int64_t places[3] = {0, 0, 0};
            switch (std::min<std::uint32_t>(e, 5)) {
                case 2:
                    places[0] = pool;
                    break;
                case 3:
                case 4:
                    places[0] = satSub(pool, b);
                    places[1] = b;
                    break;
                case 5:
                    places[0] = satSub(pool, satMul(3, b));
                    places[1] = satMul(2, b);
                    places[2] = b;
                    break;
                default:
                    break;
            }
            std::int64_t sum = 0;
            for (std::uint32_t p = first; p <= last; ++p)
                sum = satAdd(sum, places[p]);
            return sum;
        }
        case 'W':
            return first == 0 && last == 0 ? pool : 0;
        case 'D': {
            std::int64_t f = t.maxPl / 2;
            if (first >= f)
                return 0;
            for (const PrizeResultEntry& e : entries) {
                if (e.position < f) {
                    f = static_cast<std::int64_t>(e.lastPosition) + 1;
                    break;
                }
            }
            return divOrZero(pool, f);
        }
        case 'F': {
            const std::int64_t f = t.maxPl / 2;
            if (first >= f)
                return 0;
            std::int64_t g = f;
            for (const PrizeResultEntry& e : entries) {
                if (e.position < f) {
                    g = static_cast<std::int64_t>(e.lastPosition) + 1;
                    break;
                }
            }
            const std::int64_t half = pool / 2;
            const std::int64_t equal = divOrZero(half, g);
            std::int64_t s = 0;
            for (const PrizeResultEntry& e : entries) {
                if (e.position < f)
                    s = satAdd(s, e.amount);
            }
            if (s == 0)
                return equal;
            return satAdd(divOrZero(satMul(half, factor), s), equal);
        }
        case 'P': {
            const std::int64_t w = t.spinTotalPrizeAmount;
            if (w == 0)
                return 0;
            const std::int64_t a = options.splitSpinPrize ? satMul(10, w) / 12 : w;
            const std::int64_t h = satSub(w, a) / 2;
            if (first == last) {
                if (first == 0)
                    return a;
                return first <= 2 ? h : 0;
            }
            if (first == 0)
                return last - first == 1 ? satAdd(a, h) : satAdd(a, satMul(2, h));
            return first <= 2 ? h : 0;
        }
        default:
            return 0;
    }
}

std::int64_t CPrizeConfig::mainPrize(const CTournamentInfoEx& t, const PrizeOptions& options,
                                     std::uint32_t first, std::uint32_t last) const {
    double share = 0;
    return mainPrize(t, options, t.nominalPrizePool(), first, last, share, 0, {});
}

std::int64_t CPrizeConfig::mainPrize(const CTournamentInfoEx& t, const PrizeOptions& options,
                                     std::int64_t pool, std::uint32_t first,
                                     std::uint32_t last) const {
    double share = 0;
    return mainPrize(t, options, pool, first, last, share, 0, {});
}

std::int64_t CPrizeConfig::mainPrizeWithTickets(const CTournamentInfoEx& t,
                                                const PrizeOptions& options, std::int64_t pool,
                                                std::uint32_t first, std::uint32_t last,
                                                double& share, std::int64_t factor,
                                                const PrizeResultEntries& entries) const {
    const std::int64_t r = mainPrize(t, options, pool, first, last, share, factor, entries);
    if (t.ticketDistribution != 'G' && t.ticketDistribution != 'T')
        return r;
    if ((first != 0 && r <= 0) || t.lateRegistrationTimeLimit != 0)
        return r;
    const std::uint32_t c = ticketPlaces(t);
    const std::int64_t u = t.ticketDistribution == 'G' ? ticketRangeAmountWithRest(t, c, c)
                                                       : ticketRangeAmount(t, c, c);
    std::uint32_t s = 0;
    if (t.state == 'R')
        s = t.numRegistered;
    else if ((t.state == 'A' || t.state == 'G' || t.state == 'S') && t.TT == 'G')
        s = t.maxPl;
    else
        return r;
    if (s == 0 || c != s || u <= 0)
        return r;
    if (t.prizeDistribution == 'T' && !isFullyDistributed(t, prizeEntrants(t)))
        return r;
    if (first == 0)
        return u / (static_cast<std::int64_t>(std::min(last, s)) + 1);
    return r > 0 ? 0 : r;
}

std::int64_t CPrizeConfig::secondPrize(const CTournamentInfoEx& t, std::uint32_t first,
                                       std::uint32_t last, std::uint32_t entrants,
                                       double& share) const {
    const std::int64_t v = t.secondPrizeAmount;
    switch (t.prizeDistribution) {
        case 'S':
        case 'W':
        case 'F':
        case 'D':
            return first == 0 ? v : 0;
        default:
            break;
    }
    switch (t.secondPrizeKind) {
        case 'P': {
            const std::uint32_t h = t.secondPrizePlaces == 0 ? 1 : t.secondPrizePlaces;
            const double step = 1.0 / h;
            std::uint64_t places = 0;
            if (first <= last && first < h)
                places = static_cast<std::uint64_t>(std::min(last, h - 1)) - first + 1;
            const double sum = step * static_cast<double>(places);
            const std::uint32_t n = last - first + 1u;
            if (n == 0)
                return 0;
            share = sum / n;
            return roundToInt64(static_cast<double>(v) * share);
        }
        case 'S': {
            const std::uint32_t e =
                t.secondPrizePlaces != 0
                    ? t.secondPrizePlaces
                    : t.numRegistered - t.numPlayersKicked - t.numPlayersNotParticipated;
            share = averageShare(t, first, last, e);
            return roundToInt64(static_cast<double>(v) * share);
        }
        case 'W': {
            const std::uint32_t e =
                entrants != 0 ? entrants : entrantsForPaidPlaces(t, t.secondPrizePlaces);
            share = averageShare(t, first, last, e);
            return roundToInt64(static_cast<double>(v) * share);
        }
        default:
            return 0;
    }
}

namespace {

std::size_t listLength(std::uint32_t first, std::uint32_t last) {
    if (last < first)
        return 0;
    const std::uint64_t n = static_cast<std::uint64_t>(last) - first + 1;
    return static_cast<std::size_t>(std::min<std::uint64_t>(n, CPrizeConfig::kMaxPrizeListLength));
}

}  // namespace

void CPrizeConfig::mainPrizeList(std::vector<std::int64_t>& out, const CTournamentInfoEx& t,
                                 const PrizeOptions& options, std::int64_t pool,
                                 std::int64_t targetTotal, std::int64_t deduct, std::uint32_t first,
                                 std::uint32_t last, std::int64_t factor,
                                 const PrizeResultEntries& entries) const {
    double share = 0;
    const std::int64_t v = mainPrize(t, options, pool, first, last, share, factor, entries);
    out.assign(listLength(first, last), v);
    if (first == 0 && (t.prizeDistribution != 'T' || isFullyDistributed(t, prizeEntrants(t)))) {
        const std::int64_t cap =
            t.ticketDistribution == 'T' || t.ticketDistribution == 'G' ? pool : 100;
        out = spreadDifference(out, satSub(targetTotal, deduct), cap);
    }
}

void CPrizeConfig::secondPrizeList(std::vector<std::int64_t>& out, const CTournamentInfoEx& t,
                                   std::int64_t deduct, std::uint32_t first, std::uint32_t last,
                                   std::uint32_t entrants) const {
    double share = 0;
    const std::int64_t v = secondPrize(t, first, last, entrants, share);
    out.assign(listLength(first, last), v);
    if (first == 0)
        out = spreadDifference(out, satSub(t.secondPrizeAmount, deduct), 100);
}

std::vector<std::int64_t> CPrizeConfig::spreadDifference(const std::vector<std::int64_t>& list,
                                                         std::int64_t target, std::int64_t cap) {
    std::vector<std::int64_t> result = list;
    if (result.empty())
        return result;
    std::int64_t sum = 0;
    for (std::int64_t v : result)
        sum = satAdd(sum, v);
    const std::int64_t d = satSub(target, sum);
    if (d == 0 || cap <= 0)
        return result;
    const std::uint64_t magnitude =
        d < 0 ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
    const std::uint64_t k = std::min<std::uint64_t>(magnitude, static_cast<std::uint64_t>(cap));
    // k single steps round the list: every element gets k / n, the first k % n one more.
    const std::uint64_t n = result.size();
    const std::int64_t each = static_cast<std::int64_t>(k / n);
    const std::uint64_t extra = k % n;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::int64_t step = each + (i < extra ? 1 : 0);
        result[i] = d > 0 ? satAdd(result[i], step) : satSub(result[i], step);
    }
    return result;
}

double CPrizeConfig::shareOfTopPlaces(const CTournamentInfoEx& t, std::uint32_t places) const {
    switch (t.prizeDistribution) {
        case 'D':
        case 'F':
        case 'S':
        case 'W':
            return 1.0;
        default:
            break;
    }
    const PrizeTable table = prizeTable(t.prizeTableName);
    const std::vector<double> row = rowFor(table, t.entrantBasis());
    const double sum = places == 0 ? 0.0 : sumShares(table, row, 0, places - 1, false);
    return 1.0 - totalShare(t, prizeEntrants(t)) + sum;
}

std::int64_t CPrizeConfig::poolForPaidAmount(const CTournamentInfoEx& t, std::uint32_t places,
                                             std::int64_t paid) const {
    const std::int64_t pool = t.prizePool();
    if (t.prizeDistribution != 'T' || pool <= t.guaranteedPrizePool || paid <= 0)
        return pool;
    const double q = shareOfTopPlaces(t, places);
    return truncToInt64(static_cast<double>(satSub(pool, paid)) / q);
}

void CPrizeConfig::futurePrizeDistribution(
    const CTournamentInfoEx& t, std::vector<CTournamentFuturePrizeDistribution>& rows) const {
    rows.clear();
    CTournamentInfoEx copy(t);
    std::vector<PrizeRange> bands;
    switch (t.prizeDistribution) {
        case 'D':
        case 'F':
            return;
        case 'W':
            bands.push_back({0, kOpen});
            break;
        default:
            bands = sizeRanges(t);
            break;
    }
    for (const PrizeRange& band : bands) {
        CTournamentFuturePrizeDistribution row;
        const std::uint32_t a = band.to == kOpen ? band.from : band.to;
        row.playersFrom = band.from;
        row.playersTo = band.to;
        row.numPrizePlaces = prizePlaces(t, a);
        copy.shadowCopyPrizePool = satMul(band.from, t.buyIn);
        row.numTicketPlacesFrom = ticketPlaces(copy);
        if (band.to != kOpen) {
            copy.shadowCopyPrizePool = satMul(band.to, t.buyIn);
            row.numTicketPlacesTo = ticketPlaces(copy);
        } else {
            row.numTicketPlacesTo = kOpen;
        }
        rows.push_back(row);
    }
}

}  // namespace Zevaz
