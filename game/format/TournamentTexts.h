#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/format/FormatterRecords.h"
#include "game/format/ILocalizedTexts.h"

namespace Zevaz {

class CTournamentInfo;
class CTournamentInfoEx;
class CPlayerInTournamentInfo;
class CTournamentPrizeDistribution;
class CPrizeConfig;
class IFormatterDataModel;

// Bits of a tournament's flags word read by the texts.
namespace tournament_flags {
constexpr std::uint32_t kPrivate = 1u << 1;
constexpr std::uint32_t kSpecialPrize = 1u << 8;
constexpr std::uint32_t kLateRegistration = 1u << 9;
constexpr std::uint32_t kRapid = 1u << 20;
constexpr std::uint32_t kReEntry = 1u << 21;
}  // namespace tournament_flags

// Functions without a skin argument use the client skin (see FormatterServices.h).

kel::base::CStringUtf8 formatTournamentBuyIn(const CTournamentInfo& t, const ILocalizedTexts& skin,
                                             const kel::base::CStringUtf8& keyPrefix);
kel::base::CStringUtf8 formatTournamentInfoBuyIn(const CTournamentInfo& t);
kel::base::CStringUtf8 formatTournamentSummary(const CTournamentInfo& t);
kel::base::CStringUtf8 formatTournamentGame(const CTournamentInfo& t);
kel::base::CStringUtf8 formatTournamentGameAndBuyIn(const CTournamentInfo& t);
kel::base::CStringUtf8 formatKnockoutReward(const CTournamentInfo& t, bool withCaption);

kel::base::CStringUtf8 formatTournamentPrizePool(const CTournamentInfoEx& t);
kel::base::CStringUtf8 formatTournamentPrizePoolShort(const CTournamentInfoEx& t);
kel::base::CStringUtf8 formatPlacePrize(const CTournamentInfoEx& t,
                                        const CPlayerInTournamentInfo& player);
// The prize of a place for a number of entries by the tournament's prize configuration.
kel::base::CStringUtf8 formatPlacePrizeByConfig(const CPrizeConfig& config,
                                                const CTournamentInfoEx& t, std::uint32_t place,
                                                std::uint32_t entries);
// Ticket text, then the amount with its share: "100 (25%)".
kel::base::CStringUtf8 formatPlacePrizeShare(const kel::base::CStringUtf8& ticketText,
                                             std::int64_t amount, std::int32_t moneyType,
                                             double sharePercent);
// "50%", or "50% + 10%" when the second share is above 0.
kel::base::CStringUtf8 formatPercentPair(double first, double second);

// Distinct places in the inclusive ranges (first, last), overlaps counted once.
std::uint64_t countMergedPlaces(std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges);
// Distinct places that the rows with a prize pay.
std::uint64_t placesPaidCount(const std::vector<CTournamentPrizeDistribution>& rows);
kel::base::CStringUtf8 formatPlacesPaid(const std::vector<CTournamentPrizeDistribution>& rows,
                                        const ILocalizedTexts& skin);

void formatTournamentStatLines(const ILocalizedTexts& skin, std::vector<CStatTextLine>& lines,
                               const CTournamentStatRecord& stat, std::int32_t moneyType);

kel::base::CStringUtf8 askTournamentRegisterText(const CTournamentInfo& t, std::uint32_t entries);
kel::base::CStringUtf8 askTournamentUnregisterText(const CTournamentInfo& t, std::uint32_t entries);

// The start or state text. The first form reads the registered data model and clock.
kel::base::CStringUtf8 formatTournamentTime(const CTournamentInfo& t, const ILocalizedTexts& skin);
// serverNow: the server's current time; dataModel may be null (nothing known).
kel::base::CStringUtf8 formatTournamentTime(const CTournamentInfo& t, const ILocalizedTexts& skin,
                                            const kel::base::CStringUtf8& serverNow,
                                            const IFormatterDataModel* dataModel);

}  // namespace Zevaz
