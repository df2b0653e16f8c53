#include "dialogs/utils/ListFillers.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cmath>
#include <optional>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/combobox/ComboBox.h"
#include "datamodel/account/CurrenciesStore.h"
#include "dialogs/utils/GameTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::utils {
namespace {

constexpr const char* kNotSetKey = "common-string.list.value-not-set";
constexpr const char* kStakesKey = "common-string.table-stakes-fmt";
constexpr const char* kChineseStakesKey = "common-string.table-stakes-chinese-fmt-ext";
constexpr const char* kBuyInKey = "common-string.table-buyin-fmt";

CStringUtf8 converterText(CValueTextConverter& converter, std::int32_t value) {
    return converter.byValue(value).text;
}

CStringUtf8 decimal(std::int64_t value) {
    return CStringUtf8(std::to_string(value).c_str());
}

// Clears the box and adds the not-set entry; signals stay blocked until the fill ends.
class CQtFill {
public:
    CQtFill(QComboBox& combo, bool withNotSet, std::int64_t notSetData)
        : m_combo(combo), m_blocker(&combo) {
        combo.clear();
        if (withNotSet)
            add(globalStrings().text(kNotSetKey), static_cast<qint64>(notSetData));
    }
    void add(const CStringUtf8& text, const QVariant& data) {
        m_combo.addItem(toQString(text), data);
    }

private:
    QComboBox& m_combo;
    const QSignalBlocker m_blocker;
};

void startFill(scl::IComboBox& combo, bool withNotSet, std::int64_t notSetData) {
    combo.clear();
    if (withNotSet)
        combo.addItem(globalStrings().text(kNotSetKey), notSetData);
}

std::vector<std::int32_t> offeredMoneyTypes(const std::set<std::int32_t>& moneyTypes,
                                            bool tableCreation,
                                            const cdm::CCurrenciesStore& currencies) {
    std::vector<std::int32_t> out;
    for (std::int32_t moneyType : moneyTypes) {
        // The store keeps active currencies only, so an inactive one is unknown to it.
        if (tableCreation &&
            (!currencies.isActive(moneyType) ||
             !currencies.getCurrencyInfo(moneyType).hasFlag(CCurrencyInfo::kAllowTableCreation)))
            continue;
        out.push_back(moneyType);
    }
    return out;
}

void fillPotTypes(QComboBox& combo, const char* letters, bool withNotSet) {
    CQtFill fill(combo, withNotSet, -1);
    for (const char* p = letters; *p != 0; ++p)
        fill.add(converterText(potTypeConverter(), *p), static_cast<qint64>(*p));
}

CStringUtf8 stakesMoney(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

// The text of key when the translations have it, else the fallback.
CStringUtf8 textOr(const char* key, const char* fallback) {
    CGlobalStrings& strings = globalStrings();
    return strings.contains(key) ? strings.text(key) : CStringUtf8(fallback);
}

// Whole minor units of an amount computed from configured rates: truncated, and kept inside
// the 64-bit range (an out-of-range conversion would be undefined).
std::int64_t truncatedAmount(double amount) {
    return roundToInt64(std::trunc(amount));
}

// (lowest, highest) buy-in of a small blind under the default cash rules; none when the rules
// set no upper limit (a negative highest multiple), which two amounts cannot show.
std::optional<std::pair<std::int64_t, std::int64_t>> buyInRange(std::int64_t smallBlind,
                                                                bool chinese,
                                                                std::int32_t cashRulesType,
                                                                const CMiniConfig& config) {
    std::pair<double, double> multiples;
    double unit = 0;
    if (chinese) {
        multiples = config.chineseTableCashTable().configByName("").findCashEntry(smallBlind);
        unit = static_cast<double>(smallBlind);
    } else {
        multiples =
            config.tableCashTable().configByName("").findCashEntry(cashRulesType, 2 * smallBlind);
        unit = 2.0 * static_cast<double>(smallBlind);
    }
    if (multiples.second < 0)
        return std::nullopt;
    const double lowest = multiples.first < 0 ? 0 : multiples.first;
    return std::make_pair(truncatedAmount(lowest * unit), truncatedAmount(multiples.second * unit));
}

CCurrencyInfo currencyOf(std::int32_t moneyType) {
    CCurrencyInfo currency;
    CStringUtf8 unused1;
    CStringUtf8 unused2;
    if (!callCurrencyInfoSource(currency, moneyType, unused1, unused2))
        currency = CCurrencyInfo();
    return currency;
}

QLocale currentLanguageLocale() {
    return languageLocale(globalStrings().currentQualifier());
}

// The separators of the current language for a currency that asks for them. The money texts
// keep the tournament chips' own decimal separator; the big-blind texts do not.
void adjustToLanguage(CCurrencyInfo& currency, std::int32_t moneyType, bool grouped,
                      bool chipsKeepDecimal) {
    if (!currency.hasFlag(CCurrencyInfo::kUseSystemLocale))
        return;
    const QLocale locale = currentLanguageLocale();
    const CStringUtf8 point = fromQString(QString(locale.decimalPoint()));
    const bool keepDecimal = chipsKeepDecimal && moneyType == 'T';
    if (grouped) {
        if (!keepDecimal && !currency.decimalSeparator.isEmpty() && !point.isEmpty())
            currency.decimalSeparator = point;
        currency.digitGroupSeparator = fromQString(QString(locale.groupSeparator()));
    } else if (!keepDecimal) {
        currency.decimalSeparator = point;
    }
}

CStringUtf8 formatLocal(std::int64_t amount, std::int32_t moneyType, bool grouped) {
    CCurrencyInfo currency = currencyOf(moneyType);
    if (!grouped)
        currency.digitGroupType = '_';
    adjustToLanguage(currency, moneyType, grouped, true);
    return currency.formatAmount(amount, false, true, false);
}

CStringUtf8 formatTable(std::int64_t amount, const CTableInfoPermanent& table,
                        std::int64_t bigBlind, bool bigBlindDisplay,
                        const BigBlindsText& bigBlindsText, bool grouped) {
    if (!bigBlindDisplay || !bigBlindsText)
        return formatLocal(amount, table.MT, grouped);
    std::int64_t divisor = bigBlind > 0 ? bigBlind : table.bigBlind;
    if (divisor <= 0)
        divisor = 1;
    CCurrencyInfo currency = currencyOf(table.MT);
    if (!grouped)
        currency.digitGroupType = '_';
    adjustToLanguage(currency, table.MT, grouped, false);
    return bigBlindsText(amount, divisor, currency);
}

}  // namespace

void fillGameTypes(scl::IComboBox& combo, bool withNotSet) {
    startFill(combo, withNotSet, 0);
    for (std::int32_t letter : gameTypeLetterSet())
        combo.addItem(converterText(gameTypeConverter(), letter), letter);
}

void fillGameTypes(QComboBox& combo, bool withNotSet) {
    CQtFill fill(combo, withNotSet, 0);
    for (std::int32_t letter : gameTypeLetterSet())
        fill.add(converterText(gameTypeConverter(), letter), static_cast<qint64>(letter));
}

void fillMixedGames(scl::IComboBox& combo, const CMiniConfig& config, bool withNotSet) {
    startFill(combo, withNotSet, -1);
    const CMixedGamesConfig mixedGames = config.mixedGames();
    for (const CMixedGameEntry& entry : mixedGames.entries())
        combo.addItem(entry.name, 0);
}

void fillMixedGames(QComboBox& combo, const CMiniConfig& config, bool withNotSet) {
    CQtFill fill(combo, withNotSet, -1);
    const CMixedGamesConfig mixedGames = config.mixedGames();
    for (const CMixedGameEntry& entry : mixedGames.entries())
        fill.add(entry.name, toQString(entry.name));
}

void fillMoneyTypes(scl::IComboBox& combo, const std::set<std::int32_t>& moneyTypes,
                    bool withNotSet, bool tableCreation, const cdm::CCurrenciesStore& currencies) {
    startFill(combo, withNotSet, 0);
    for (std::int32_t moneyType : offeredMoneyTypes(moneyTypes, tableCreation, currencies))
        combo.addItem(converterText(moneyTypeConverter(), moneyType), moneyType);
}

void fillMoneyTypes(QComboBox& combo, const std::set<std::int32_t>& moneyTypes, bool withNotSet,
                    bool tableCreation, const cdm::CCurrenciesStore& currencies) {
    CQtFill fill(combo, withNotSet, 0);
    for (std::int32_t moneyType : offeredMoneyTypes(moneyTypes, tableCreation, currencies))
        fill.add(converterText(moneyTypeConverter(), moneyType), static_cast<qint64>(moneyType));
}

void fillLimitPotTypes(QComboBox& combo, bool withNotSet) {
    fillPotTypes(combo, "FPU", withNotSet);
}

void fillOtherPotTypes(QComboBox& combo, bool withNotSet) {
    fillPotTypes(combo, "OTW", withNotSet);
}

void fillStakes(QComboBox& combo, const std::vector<std::int64_t>& smallBlinds, bool withNotSet) {
    CQtFill fill(combo, withNotSet, 0);
    const CStringUtf8 format = textOr(kStakesKey, "%1/%2");
    for (std::int64_t smallBlind : smallBlinds)
        fill.add(
            formatWithStrings(format, stakesMoney(smallBlind, -1), stakesMoney(2 * smallBlind, -1)),
            static_cast<qint64>(smallBlind));
}

void fillStakesWithBuyIn(QComboBox& combo, const std::vector<std::int64_t>& smallBlinds,
                         bool withNotSet, std::int32_t gameType, std::int32_t textMoneyType,
                         std::int32_t cashRulesType, const CMiniConfig& config) {
    CQtFill fill(combo, withNotSet, 0);
    const bool chinese = isChineseGameFamily(gameType);
    const std::int32_t moneyType = textMoneyType == '_' ? -1 : textMoneyType;
    CStringUtf8 format = chinese ? textOr(kChineseStakesKey, "%1") : textOr(kStakesKey, "%1/%2");
    const bool withBuyIn = globalStrings().contains(kBuyInKey);
    const CStringUtf8 buyInFormat = withBuyIn ? globalStrings().text(kBuyInKey) : CStringUtf8();
    for (std::int64_t smallBlind : smallBlinds) {
        CStringUtf8 text = formatWithStrings(format, stakesMoney(smallBlind, moneyType),
                                             stakesMoney(2 * smallBlind, moneyType));
        const auto range =
            withBuyIn ? buyInRange(smallBlind, chinese, cashRulesType, config) : std::nullopt;
        if (range)
            text = text + "\n" +
                   formatWithStrings(buyInFormat, stakesMoney(range->first, moneyType),
                                     stakesMoney(range->second, moneyType));
        fill.add(text, static_cast<qint64>(smallBlind));
    }
}

void fillSeatCounts(QComboBox& combo, const std::vector<std::uint32_t>& seatCounts, bool withNotSet,
                    std::int32_t gameType) {
    std::vector<std::uint32_t> offered = seatCounts;
    if (isChineseGameFamily(gameType)) {
        const std::int32_t rules = CGameParameters::makeDefault(gameType).gameType;
        offered = (rules == 'I' || rules == 'L' || rules == 'M') ? std::vector<std::uint32_t>{2, 3}
                                                                 : std::vector<std::uint32_t>{2, 4};
    }
    CQtFill fill(combo, withNotSet, 0);
    for (std::uint32_t count : offered)
        fill.add(decimal(count), static_cast<qint64>(count));
}

void fillGameSpeeds(QComboBox& combo, const std::vector<std::int32_t>& speeds, bool withNotSet) {
    CQtFill fill(combo, withNotSet, 0);
    for (std::int32_t speed : speeds)
        fill.add(converterText(gameSpeedConverter(), speed), static_cast<qint64>(speed));
}

void fillNumbers(QComboBox& combo, const std::vector<std::int64_t>& numbers, bool withNotSet) {
    CQtFill fill(combo, withNotSet, 0);
    for (std::int64_t number : numbers)
        fill.add(decimal(number), static_cast<qint64>(number));
}

std::int64_t comboSelectedData(const QComboBox& combo) {
    if (combo.currentIndex() < 0)
        return -1;
    bool ok = false;
    const qlonglong value = combo.currentData().toLongLong(&ok);
    return ok ? value : -1;
}

bool comboSelectByData(QComboBox& combo, std::int64_t value) {
    for (int i = 0; i < combo.count(); ++i) {
        bool ok = false;
        if (combo.itemData(i).toLongLong(&ok) == value && ok) {
            const QSignalBlocker blocker(&combo);
            combo.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool comboSelectByDataOr(QComboBox& combo, std::int64_t value, std::int64_t otherValue) {
    return comboSelectByData(combo, value) || comboSelectByData(combo, otherValue);
}

QLocale languageLocale(const CStringUtf8& languageCode) {
    if (languageCode.isEmpty())
        return QLocale(QStringLiteral("en"));
    if (languageCode == "cz")
        return QLocale(QLocale::Czech);
    if (languageCode == "ge")
        return QLocale(QLocale::Georgian);
    return QLocale(toQString(languageCode));
}

CStringUtf8 formatMoneyLocal(std::int64_t amount, std::int32_t moneyType) {
    return formatLocal(amount, moneyType, true);
}

CStringUtf8 formatMoneyLocalUngrouped(std::int64_t amount, std::int32_t moneyType) {
    return formatLocal(amount, moneyType, false);
}

CStringUtf8 formatTableMoney(std::int64_t amount, const CTableInfoPermanent& table,
                             std::int64_t bigBlind, bool bigBlindDisplay,
                             const BigBlindsText& bigBlindsText) {
    return formatTable(amount, table, bigBlind, bigBlindDisplay, bigBlindsText, true);
}

CStringUtf8 formatTableMoneyUngrouped(std::int64_t amount, const CTableInfoPermanent& table,
                                      std::int64_t bigBlind, bool bigBlindDisplay,
                                      const BigBlindsText& bigBlindsText) {
    return formatTable(amount, table, bigBlind, bigBlindDisplay, bigBlindsText, false);
}

}  // namespace Zevaz::utils
