#include "tournaments/common/LevelRows.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <string>

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/TournamentInfo.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.TournamentLevels");

bool anteSortsForGame(std::int32_t gameType) {
    static const char kAnteGames[] = "HOPDBECXGYJ6KQ1234";
    return gameType > 0 && gameType < 128 &&
           std::char_traits<char>::find(kAnteGames, sizeof kAnteGames - 1,
                                        static_cast<char>(gameType)) != nullptr;
}

}  // namespace

std::vector<CLevelRow> loadLevelRows(const cdm::IDataModelBasics* model, const CTournamentInfoEx& t,
                                     std::uint32_t maxRows) {
    CLevelsConfig config;
    if (model) {
        const std::any held = model->clientConfig().levelsConfig();
        if (const auto* stored = std::any_cast<CLevelsConfig>(&held))
            config = *stored;
    }
    std::uint32_t count = config.levelCount(t);
    if (count > maxRows) {
        KEL_LOG_WARN(s_log, "Tournament ", t.id, " has ", count,
                     " levels; the list shows the first ", maxRows);
        count = maxRows;
    }
    std::vector<CLevelRow> rows;
    rows.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const LevelStakes stakes = config.levelStakes(i, t);
        rows.push_back({stakes.smallBlind, stakes.ante, static_cast<std::int32_t>(i)});
    }
    return rows;
}

namespace {

// The big blind of a level from its small blind; a server's amount near the limit must not
// overflow.
std::int64_t doubledBlind(std::int64_t smallBlind) {
    std::int64_t doubled = 0;
    if (__builtin_mul_overflow(smallBlind, std::int64_t{2}, &doubled))
        return smallBlind < 0 ? INT64_MIN : INT64_MAX;
    return doubled;
}

}  // namespace

CStringUtf8 levelCellText(const CLevelRow& level, const CStringUtf8& column,
                          const CTournamentInfoEx& t) {
    auto chips = [](std::int64_t amount) { return moneyText(amount, 'T'); };
    if (column == "level")
        return CStringUtf8::fromInt64(std::int64_t{level.levelIndex} + 1);
    if (column == "bets")
        return isUnitCostGameType(t.GT) ? chips(level.smallBlind)
                                        : formatWithStrings("%1 / %2", chips(level.smallBlind),
                                                            chips(doubledBlind(level.smallBlind)));
    if (column == "ante")
        return chips(level.anteAmount);
    if (column == "min")
        return CStringUtf8::fromUInt32(t.lvlTime / 60);
    return {};
}

void sortLevelRows(std::vector<CLevelRow>& rows, const CStringUtf8& column, bool ascending,
                   std::int32_t gameType) {
    std::int64_t CLevelRow::*key = nullptr;
    if (column == "bets")
        key = &CLevelRow::smallBlind;
    else if (column == "ante" && anteSortsForGame(gameType))
        key = &CLevelRow::anteAmount;
    else if (!(column == "level"))
        return;  // no order
    std::sort(rows.begin(), rows.end(), [key, ascending](const CLevelRow& a, const CLevelRow& b) {
        const std::int64_t x = key ? a.*key : a.levelIndex;
        const std::int64_t y = key ? b.*key : b.levelIndex;
        return ascending ? x < y : x > y;
    });
}

}  // namespace Zevaz::forms
