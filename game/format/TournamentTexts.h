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

// Bits of CTournamentInfo::tournamentFlags (two-letter marks as the record's dump prints them).
namespace tournament_flags {
constexpr std::uint32_t kOnBreak = 1u << 0;  // "Br": the level clock stands
constexpr std::uint32_t kPrivate = 1u << 1;  // "Pr": registration asks a password
// "Re": a regular tournament; the entry and satellite lists leave "Re" and "Ba" ones out.
constexpr std::uint32_t kRegular = 1u << 2;
constexpr std::uint32_t kBa = 1u << 3;           // "Ba"
constexpr std::uint32_t kAdminCancel = 1u << 4;  // "Ac": cancelled by the room
constexpr std::uint32_t kSatellite = 1u << 6;    // "Sa"
constexpr std::uint32_t kSpecialPrize = 1u << 8;
constexpr std::uint32_t kLateRegistration = 1u << 9;  // "Lr": registration open while running
constexpr std::uint32_t kShootout = 1u << 10;         // "So"
constexpr std::uint32_t kRebuys = 1u << 12;           // "Rb"
constexpr std::uint32_t kDoubleRebuys = 1u << 13;     // "R2"
constexpr std::uint32_t kAddOn = 1u << 14;            // "Ad"
constexpr std::uint32_t kRegular2 = 1u << 15;         // the filters: regular, as bit 2
constexpr std::uint32_t kSatellite2 = 1u << 16;       // the filters: satellite, as bit 6
constexpr std::uint32_t kSynchronizedBreaks = 1u << 19;
constexpr std::uint32_t kRapid = 1u << 20;  // registration always through the dialog
constexpr std::uint32_t kReEntry = 1u << 21;
constexpr std::uint32_t kAnteOnly = 1u << 25;  // "Ah": not a blinds game after all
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
