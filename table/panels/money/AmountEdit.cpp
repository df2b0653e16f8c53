/*
 * Converts money between minor units, edit text and slider positions for the table's amount
 * choosers, and reads the typed bet presets. Text is written and parsed through one locale, so
 * what formatMoneyEditAmount shows can be read back by parseEditNumber. Sliders hold int
 * positions: sliderStepFor picks a step from the largest amount, and that same step must be handed
 * to setSliderRange, sliderPosition and draggedAmount, or positions and amounts drift apart. The
 * functions keep no state of their own.
 */
#include "table/panels/money/AmountEdit.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "config/strings/GlobalStrings.h"
#include "controls/edit/Edit.h"
#include "controls/trackbar/TrackBar.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "services/common/QtText.h"
#include "table/panels/money/StakeRules.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Group separators are left out when writing and refused when reading, so "1,500" in an English
// locale is an error instead of 1500.
QLocale editLocale() {
    QLocale locale(cc::toQString(amountEditLocale()));
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

}  // namespace

// Chips of type 'T' skip the currency lookup; a currency that can't be found counts as having no
// decimals, so its amounts show as whole units.
std::int32_t moneyTypePrecision(std::int32_t moneyType) {
    if (moneyType == 'T')
        return 0;
    CCurrencyInfo currency;
    CStringUtf8 unused1;
    CStringUtf8 unused2;
    if (!callCurrencyInfoSource(currency, moneyType, unused1, unused2))
        return 0;
    return clampPrecision(currency.prec);
}

CStringUtf8 amountEditLocale() {
    const CStringUtf8 code = globalStrings().currentQualifier();
    return code.isEmpty() ? CStringUtf8("en") : code;
}

CStringUtf8 formatMoneyEditAmount(std::int64_t amount, std::int32_t moneyType) {
    const std::int32_t precision = moneyTypePrecision(moneyType);
    const QLocale locale = editLocale();
    const auto unit = static_cast<std::int64_t>(powerOfTen(precision));
    // Whole part and fraction apart, so that large amounts keep every digit.
    const std::int64_t whole = amount / unit;
    std::int64_t fraction = amount % unit;
    QString text = locale.toString(static_cast<qlonglong>(whole));
    // A whole part of 0 loses the sign: -5 at two decimals splits into 0 and -5, and only this
    // line makes it "-0.05".
    if (amount < 0 && whole == 0)
        text.prepend(locale.negativeSign());
    if (fraction != 0) {
        // Padded on the left to the full precision before the trailing zeros go: 1205 gives "05"
        // and "12.05", 1250 gives "50" and then "12.5".
        QString digits = QString::number(std::llabs(fraction)).rightJustified(precision, '0');
        while (digits.endsWith('0'))
            digits.chop(1);
        text += locale.decimalPoint() + digits;
    }
    return cc::fromQString(text);
}

std::optional<double> parseEditNumber(const CStringUtf8& text) {
    const QString trimmed = cc::toQString(text).trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    // The whole text has to be a number; infinities and NaN are turned down as well, so callers
    // can do arithmetic on the result.
    const double value = editLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void setAmountValidator(scl::IEdit& edit, std::int32_t precision) {
    if (precision > 0)
        edit.setDoubleValidator(true, amountEditLocale(), precision);
    else
        edit.setIntValidator(true, amountEditLocale(), INT_MIN, INT_MAX);
}

// A step below 1 counts as 1, which avoids a division by zero. The division drops the remainder,
// so an amount between two positions lands on the one nearer zero.
int sliderPosition(std::int64_t amount, std::int64_t step) {
    const std::int64_t position = amount / std::max<std::int64_t>(step, 1);
    return static_cast<int>(std::clamp<std::int64_t>(position, INT_MIN, INT_MAX));
}

// The product is formed in 128 bits and then clamped, as an int position times a 64-bit step can
// exceed 64 bits.
std::int64_t sliderAmount(int position, std::int64_t step) {
    const __int128 amount = static_cast<__int128>(position) * std::max<std::int64_t>(step, 1);
    if (amount > LLONG_MAX)
        return LLONG_MAX;
    if (amount < LLONG_MIN)
        return LLONG_MIN;
    return static_cast<std::int64_t>(amount);
}

// Rounds the quotient up: a max of INT_MAX + 1 gives step 2, where step 1 would leave the top
// amount one position out of reach.
std::int64_t sliderStepFor(std::int64_t max) {
    if (max <= INT_MAX)
        return 1;
    return max / INT_MAX + (max % INT_MAX != 0 ? 1 : 0);
}

void setSliderRange(scl::ITrackBar& bar, std::int64_t step, std::int64_t min, std::int64_t max,
                    std::int64_t value) {
    constexpr std::int64_t kRound = 100;
    // One hundred minor units expressed in positions: step 1 gives 100, step 7 gives 14, and a
    // step above 100 gives the least move of 1. The step must not be 0 here.
    const int pageStep = static_cast<int>(std::max<std::int64_t>(1, kRound / step));
    bar.setMinimum(sliderPosition(min, step));
    bar.setMaximum(sliderPosition(max, step));
    bar.setSingleStep(pageStep);
    bar.setPageStep(pageStep);
    bar.setValue(sliderPosition(value, step));
}

std::int64_t draggedAmount(const scl::ITrackBar& bar, int position, std::int64_t step,
                           bool keepSmall) {
    constexpr std::int64_t kRound = 100;
    std::int64_t amount = sliderAmount(position, step);
    // The ends skip the rounding, so a maximum of 12345 can still be reached although it is no
    // multiple of one hundred.
    if (position == bar.minimum() || position == bar.maximum())
        return amount;
    if (keepSmall && amount < kRound)
        return amount;
    // With step 1, position 1234 becomes 1200; position 57 stays 57 with keepSmall and becomes 0
    // without it.
    return amount - amount % kRound;
}

CAmountButtons amountButtons(const ILocalizedTexts& texts, std::int64_t min, std::int64_t max,
                             std::int64_t first, std::int64_t second, std::int64_t bigBlind,
                             std::int32_t moneyType) {
    // In big blinds the count is a whole-number division: 4000 at a big blind of 100 reads 40, and
    // 4050 does too.
    const auto caption = [&](const char* key, std::int64_t amount) {
        if (bigBlind == 0)
            return formatFunds(amount, moneyType, true, true, false);
        return fillPlaceholders(texts.getString(key),
                                {CStringUtf8(std::to_string(amount / bigBlind).c_str())});
    };
    CAmountButtons out;
    out.firstCaption = caption("dlg.seat-cash.btn-money-intermediate1", first);
    out.secondCaption = caption("dlg.seat-cash.btn-money-intermediate2", second);
    // A button offering what another does is not shown at all: a "$20" greyed beside "Max $20"
    // read as a fault. The Min button stays; the amounts between give way to the ends.
    out.firstShown = first != min && first != max;
    out.secondShown = second != min && second != first && second != max;
    out.maxShown = max != min;
    // When min equals max there is nothing to choose, so a button whose amount differs from both
    // is shown but greyed.
    out.firstEnabled = out.firstShown && min != max;
    out.secondEnabled = out.secondShown && min != max;
    out.maxEnabled = out.maxShown;
    return out;
}

std::optional<double> readPresetBigBlinds(const CStringUtf8& text) {
    const std::optional<double> typed = parseEditNumber(text);
    if (!typed)
        return std::nullopt;
    // Rounds to one decimal: 12.34 becomes 12.3, 0.04 becomes 0 and is refused below. The limit is
    // tested before rounding, so 99.94 is refused too, not shortened to 99.9.
    double value = *typed > 99.9 ? 0.0 : std::round(*typed * 10.0) / 10.0;
    if (!(value > 0.0) || value > 99.9)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> readPresetPercent(const CStringUtf8& text) {
    const std::string digits = cc::toQString(text).trimmed().toStdString();
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Capped at 2^40 after each digit, so a long run of digits can't overflow 64 bits and wrap
        // round to a small percentage.
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'),
                                        std::uint64_t{1} << 40);
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, kMaxPotPercent));
}

}  // namespace Zevaz::forms
