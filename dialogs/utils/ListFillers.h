#pragma once

#include <QLocale>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "base/text/StringUtf8.h"

class QComboBox;

namespace Zevaz {
class CCurrencyInfo;
class CMiniConfig;
class CTableInfoPermanent;
}  // namespace Zevaz
namespace Zevaz::cdm {
class CCurrenciesStore;
}
namespace Zevaz::scl {
class IComboBox;
}

namespace Zevaz::utils {

// Combo boxes of the forms that pick a game, money, limit, stakes, seats or speed: each fill
// clears the box, adds the not-set entry ("common-string.list.value-not-set") first when asked,
// then the items in a fixed order. A Qt box keeps its signals blocked for the whole fill.

void fillGameTypes(scl::IComboBox& combo, bool withNotSet);
void fillGameTypes(QComboBox& combo, bool withNotSet);
// The configuration's mixed games in their order; the control-library box carries 0 as data,
// the Qt box the name.
void fillMixedGames(scl::IComboBox& combo, const CMiniConfig& config, bool withNotSet);
void fillMixedGames(QComboBox& combo, const CMiniConfig& config, bool withNotSet);
// With tableCreation only the money types whose currency the store knows and allows tables.
void fillMoneyTypes(scl::IComboBox& combo, const std::set<std::int32_t>& moneyTypes,
                    bool withNotSet, bool tableCreation, const cdm::CCurrenciesStore& currencies);
void fillMoneyTypes(QComboBox& combo, const std::set<std::int32_t>& moneyTypes, bool withNotSet,
                    bool tableCreation, const cdm::CCurrenciesStore& currencies);
void fillLimitPotTypes(QComboBox& combo, bool withNotSet);
void fillOtherPotTypes(QComboBox& combo, bool withNotSet);
// Small blind / big blind per item; the item data is the small blind.
void fillStakes(QComboBox& combo, const std::vector<std::int64_t>& smallBlinds, bool withNotSet);
// Stakes and, when the translations have "common-string.table-buyin-fmt", the buy-in range of
// the configuration's default cash rules on a second line. textMoneyType '_' writes amounts
// without a currency; cashRulesType selects the cash rules' entry.
void fillStakesWithBuyIn(QComboBox& combo, const std::vector<std::int64_t>& smallBlinds,
                         bool withNotSet, std::int32_t gameType, std::int32_t textMoneyType,
                         std::int32_t cashRulesType, const CMiniConfig& config);
// Chinese games offer their own seat counts whatever the list.
void fillSeatCounts(QComboBox& combo, const std::vector<std::uint32_t>& seatCounts, bool withNotSet,
                    std::int32_t gameType);
void fillGameSpeeds(QComboBox& combo, const std::vector<std::int32_t>& speeds, bool withNotSet);
void fillNumbers(QComboBox& combo, const std::vector<std::int64_t>& numbers, bool withNotSet);

// The current item's data; -1 when none is current or its data is no number.
std::int64_t comboSelectedData(const QComboBox& combo);
// Selects the first item carrying value without signalling; false (selection unchanged) when
// none does.
bool comboSelectByData(QComboBox& combo, std::int64_t value);
bool comboSelectByDataOr(QComboBox& combo, std::int64_t value, std::int64_t otherValue);

// The locale of an interface language code ("en" for the empty one; "cz" and "ge" name the
// Czech and Georgian locales).
QLocale languageLocale(const kel::base::CStringUtf8& languageCode);
// Money texts without the currency's template; a currency that asks for the system locale
// takes the separators of the current language. Tournament chips keep their own decimal
// separator.
kel::base::CStringUtf8 formatMoneyLocal(std::int64_t amount, std::int32_t moneyType);
kel::base::CStringUtf8 formatMoneyLocalUngrouped(std::int64_t amount, std::int32_t moneyType);

// A table's amounts: in big blinds when the table shows them so (bigBlindDisplay, which the
// table's graphics data decides), written by bigBlindsText over the currency adjusted to the
// language; otherwise formatMoneyLocal. bigBlind 0 or less takes the table's.
using BigBlindsText = std::function<kel::base::CStringUtf8(
    std::int64_t amount, std::int64_t bigBlind, const CCurrencyInfo& currency)>;
kel::base::CStringUtf8 formatTableMoney(std::int64_t amount, const CTableInfoPermanent& table,
                                        std::int64_t bigBlind, bool bigBlindDisplay,
                                        const BigBlindsText& bigBlindsText);
kel::base::CStringUtf8 formatTableMoneyUngrouped(std::int64_t amount,
                                                 const CTableInfoPermanent& table,
                                                 std::int64_t bigBlind, bool bigBlindDisplay,
                                                 const BigBlindsText& bigBlindsText);

}  // namespace Zevaz::utils
