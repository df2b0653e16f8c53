/*
 * Keeps the fixed table of jackpot kinds 0 to 5 and answers questions about it: which text suffix
 * a kind has, how much money it holds and which funded kind comes next or before. Both directions
 * share one circular search, which gets the amounts through a callback and so never touches the
 * data model itself. Table flags are turned into a kind list that can serve as the search's
 * filter.
 */
#include "tournaments/jackpot/JackpotKinds.h"

#include <algorithm>

#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

namespace {

bool contains(const std::vector<std::int32_t>& kinds, std::int32_t kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Walks allJackpotKinds from current in the step's direction, once round.
bool searchFunded(std::int32_t current, const std::vector<std::int32_t>& kinds,
                  const JackpotAmountOf& amountOf, int step, std::int32_t& target) {
    const std::vector<std::int32_t>& all = allJackpotKinds();
    const int count = static_cast<int>(all.size());
    const auto at = std::find(all.begin(), all.end(), current);
    // An unknown current starts the search as if it stood just before the first kind.
    const int start =
        at == all.end() ? (step > 0 ? count - 1 : 0) : static_cast<int>(at - all.begin());
    // A known current is left out, so 5 of the 6 kinds are tried; an unknown one adds a sixth
    // step. From 4 going forward the order is 5, 0, 1, 2, 3; from 1 going back it is 0, 5, 4, 3,
    // 2. target is written only on a hit, so callers can preset it.
    for (int i = 1; i < count + (at == all.end() ? 1 : 0); ++i) {
        const std::int32_t kind =
            all[static_cast<std::size_t>(((start + step * i) % count + count) % count)];
        if (contains(kinds, kind) && amountOf(kind) > 0) {
            target = kind;
            return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<std::int32_t>& allJackpotKinds() {
    static const std::vector<std::int32_t> kinds{0, 1, 2, 3, 4, 5};
    return kinds;
}

kel::base::CStringUtf8 jackpotSuffix(std::int32_t kind) {
    static const char* const suffixes[] = {".badbeat", ".montecarloboard", ".smart",
                                           ".winup",   ".jacktwin",        ".topspins"};
    if (kind < 0 || kind >= static_cast<std::int32_t>(std::size(suffixes)))
        return {};
    return suffixes[kind];
}

// Kinds 3 to 5 fall to the default, so a search fed by this function can stop only at 0, 1 or 2.
std::int64_t jackpotAmount(std::int32_t kind, const cdm::IDataModelBasics* model) {
    if (!model || !model->isConfigured())
        return 0;
    const cdm::CLobbyStats stats = model->session().stats();
    switch (kind) {
        case 0:
            return stats.badBeatJackpot;
        case 1:
            return stats.monteCarloBoardJackpot;
        case 2:
            return stats.smartJackpot;
        default:
            // The lobby state carries no fourth amount.
            return 0;
    }
}

bool nextFundedJackpot(std::int32_t current, const std::vector<std::int32_t>& kinds,
                       const JackpotAmountOf& amountOf, std::int32_t& target) {
    return searchFunded(current, kinds, amountOf, 1, target);
}

bool previousFundedJackpot(std::int32_t current, const std::vector<std::int32_t>& kinds,
                           const JackpotAmountOf& amountOf, std::int32_t& target) {
    return searchFunded(current, kinds, amountOf, -1, target);
}

std::vector<std::int32_t> tableJackpotKinds(std::uint32_t tableFlags) {
    std::vector<std::int32_t> kinds;
    const std::pair<std::uint32_t, std::int32_t> bits[] = {{table_flags::kBadBeatJackpot, 0},
                                                           {table_flags::kMonteCarloJackpot, 1},
                                                           {table_flags::kSmartJackpot, 2}};
    // The kinds come out in the order of the table above, each at most once.
    for (const auto& [bit, kind] : bits)
        if ((tableFlags & bit) != 0)
            kinds.push_back(kind);
    return kinds;
}

}  // namespace Zevaz::forms
