#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
class CMiniConfig;
}

namespace Zevaz::forms {

// The message type of the request that creates a table.
constexpr std::int32_t kCreateTable = 18;

// The game families the table creation rules tell apart, by game type letter.
bool isChineseGame(std::int32_t gameType);
bool isOpenFaceChinese(std::int32_t gameType);
bool isThreeHandedChinese(std::int32_t gameType);
bool isOmahaFamily(std::int32_t gameType);
bool isStudFamily(std::int32_t gameType);
bool isGameWithBlinds(std::int32_t gameType);

// What a change of game type changes: the pot type (a scoring method for Chinese games) and
// whether the family, the kind or the seat rules changed.
struct CGameTypeChange {
    bool familyChanged = false;
    bool kindChanged = false;
    bool seatRulesChanged = false;
    std::int32_t potType = 'U';
};
CGameTypeChange adjustForGameTypeChange(std::int32_t newType, std::int32_t oldType,
                                        std::int32_t potType,
                                        const std::function<bool(std::int32_t)>& scoringAllowed);

// The configuration the table template is made from, copied once under the configuration's
// lock. Every list may be empty.
struct CTableCreationConfig {
    std::vector<std::uint32_t> seats;
    std::vector<std::uint32_t> speeds;
    std::vector<std::uint32_t> buyInsInBB;
    std::vector<std::uint32_t> playTimeSeconds;
    std::vector<std::int64_t> lowBets;
    std::vector<kel::base::CStringUtf8> mixedGames;
    std::vector<std::int32_t> scoringMethods;
    // The money type configured for club tables ('_' none).
    std::int32_t clubMoneyType = '_';
    std::uint32_t minNameLength = 0;

    static CTableCreationConfig from(const CMiniConfig& config);
    bool allowsScoringMethod(std::int32_t method) const;
};

// The seats of a new table of the game type: 4 for the four-handed Chinese games, 3 for the
// three-handed ones, else the middle entry of the allowed seats (0 when there is none).
std::uint32_t seatsForGameType(std::int32_t gameType, const std::vector<std::uint32_t>& allowed);
// The template a new table starts from; game type 0 is hold'em, club 0 a private table.
CTableInfo initialTableTemplate(const CTableCreationConfig& config, std::int32_t defaultMoneyType,
                                std::int32_t gameType, std::uint32_t clubId);
// Which labels the game type shows.
bool showsPotTypeRow(std::int32_t gameType);
bool showsScoringMethodRow(std::int32_t gameType);
bool showsMixedGameRow(std::int32_t gameType);
// Characters as the player counts them: code points, not bytes.
std::size_t codePointCount(const kel::base::CStringUtf8& text);

}  // namespace Zevaz::forms
