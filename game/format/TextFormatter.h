#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/format/FormatterRecords.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/cards/CardCode.h"
#include "protocol/records/Currency.h"

namespace Zevaz {

class CCardsSet;
class CTableInfoPermanent;
class CTournamentInfo;

// Chinese poker letters: their stakes show as a unit cost.
bool isUnitCostGameType(std::int32_t gameType);
// Ante-only flag or game type K.
bool isAnteOnlyTable(const CTableInfoPermanent& table);

// The money text of the windows (formatFunds with the template, a leading zero, no zero
// fraction).
kel::base::CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType);
// part / whole in percent with one truncated decimal; "0.0" for a zero whole.
kel::base::CStringUtf8 percentOfText(std::uint64_t part, std::uint64_t whole);

// key + "-ending" + the plural digit of the locale ("en" or empty, "ru"); other locales
// give the key unchanged.
kel::base::CStringUtf8 pluralEndingKey(const kel::base::CStringUtf8& key,
                                       const kel::base::CStringUtf8& locale, std::int64_t count);

// Durations in the precision that the skin's translations choose.
kel::base::CStringUtf8 formatDateTimePeriod(const ILocalizedTexts& skin, std::int64_t seconds,
                                            bool withCaption);
kel::base::CStringUtf8 formatDurationShort(std::int64_t seconds, const ILocalizedTexts& skin);
kel::base::CStringUtf8 formatDurationMinutes(const ILocalizedTexts& skin, std::int64_t seconds);
// The tables list's time columns: whole days from 7 days on, whole hours from 1 day on,
// whole minutes from 1 hour on.
std::int64_t roundDuration(std::int64_t seconds);

// Cards as value text and suit text, between two cards of a group the text between (none in
// a hand history's text); groups separated by " | ".
kel::base::CStringUtf8 formatCards(const CCardsSet& cards, const char* between = "");
void formatCardCodes(const std::vector<CardCode>& codes, kel::base::CStringUtf8& out,
                     const char* between = "");
kel::base::CStringUtf8 cardCodeText(CardCode code);

kel::base::CStringUtf8 formatTiledTableCell(const CTableInfoPermanent& table, std::int64_t minBuyIn,
                                            std::int64_t maxBuyIn, const ILocalizedTexts& skin);
kel::base::CStringUtf8 formatLevelStakes(const CLevelStakes& level, bool unitCost, bool anteOnly,
                                         const ILocalizedTexts& skin);
// The next-level form of the table's tournament panel.
kel::base::CStringUtf8 formatNextLevelStakes(const CLevelStakes& level, bool unitCost,
                                             bool anteOnly, const ILocalizedTexts& skin);

void formatTableStatFlops(const ILocalizedTexts& skin, std::vector<CStatTextLine>& lines,
                          bool holdemFamily, bool anteOnly, const CTableStatCounters& counters);
void formatTableStatWonPots(const ILocalizedTexts& skin, std::vector<CStatTextLine>& lines,
                            const CTableStatCounters& counters);

kel::base::CStringUtf8 askTablePasswordText();
kel::base::CStringUtf8 noneValueText();
kel::base::CStringUtf8 getTableName(const CTableInfoPermanent& table);
kel::base::CStringUtf8 getTournamentName(const CTournamentInfo& tournament);
// The full name of the money type's currency; empty when no source answers.
kel::base::CStringUtf8 currencyFullName(std::int32_t moneyType);

namespace utils {
inline kel::base::CStringUtf8 formatFunds(std::int64_t amount, std::int32_t moneyType,
                                          bool useTemplate = true, bool leadingZero = true,
                                          bool showZeroFraction = false) {
    return Zevaz::formatFunds(amount, moneyType, useTemplate, leadingZero, showZeroFraction);
}
}  // namespace utils

}  // namespace Zevaz
