#pragma once

#include <cstdint>
#include <optional>

#include "base/text/StringUtf8.h"
#include "controls/edit/Edit.h"
#include "game/format/ILocalizedTexts.h"

#include "controls/trackbar/TrackBar.h"

namespace Zevaz::forms {

// Amount edits show, validate and read their numbers in one locale: the translations' current
// one ("en" when none is set). Reading in another locale than the one that wrote the text
// would turn "1,5" into 15 in comma locales.
kel::base::CStringUtf8 amountEditLocale();

// Minor units as the edit shows them: whole units with the currency's decimals, without group
// separators and without a zero fraction ("80" for 80.00, "12.5" for 12.50).
kel::base::CStringUtf8 formatMoneyEditAmount(std::int64_t amount, std::int32_t moneyType);
// The edit's number in whole units; nothing for text that is no number in amountEditLocale.
// An empty text reads as 0.
std::optional<double> parseEditNumber(const kel::base::CStringUtf8& text);
// A decimal validator with the precision when it is above 0, else an integer one over the
// 32-bit range; both in amountEditLocale.
void setAmountValidator(scl::IEdit& edit, std::int32_t precision);

// Decimal places of a money type's amounts (0 for tournament chips and unknown types).
std::int32_t moneyTypePrecision(std::int32_t moneyType);

// The window of a slider.
inline scl::IWindow& trackWindow(scl::ITrackBar& bar) {
    return *bar.control().controlWindow();
}

// Sliders run in scaled positions: amount ÷ step clamped to the int range, so that amounts
// beyond 32 bits never wrap.
int sliderPosition(std::int64_t amount, std::int64_t step);
std::int64_t sliderAmount(int position, std::int64_t step);
// The step that keeps every amount up to max within the int range (at least 1).
std::int64_t sliderStepFor(std::int64_t max);
// Sets the slider over [min, max] in steps of one hundred minor units, standing at value.
void setSliderRange(scl::ITrackBar& bar, std::int64_t step, std::int64_t min, std::int64_t max,
                    std::int64_t value);
// The amount a dragged slider stands for: the ends exactly, anything between rounded down to
// hundreds of minor units (amounts below one hundred too unless keepSmall).
std::int64_t draggedAmount(const scl::ITrackBar& bar, int position, std::int64_t step,
                           bool keepSmall);

// The two intermediate amount buttons and the maximum button of a buy-in chooser: captions in
// big blinds when bigBlind is not 0 (else as money), which of them offer an amount no other
// button does (the rest are hidden), and which of those may be pressed.
struct CAmountButtons {
    kel::base::CStringUtf8 firstCaption;
    kel::base::CStringUtf8 secondCaption;
    bool firstShown = false;
    bool secondShown = false;
    bool maxShown = false;
    bool firstEnabled = false;
    bool secondEnabled = false;
    bool maxEnabled = false;
};
CAmountButtons amountButtons(const ILocalizedTexts& texts, std::int64_t min, std::int64_t max,
                             std::int64_t first, std::int64_t second, std::int64_t bigBlind,
                             std::int32_t moneyType);

// The bet presets' values as typed. Big blinds: a number in amountEditLocale, rounded to one
// decimal, above 0 and at most 99.9 (an empty text is 0 and fails). Percent: an unsigned
// decimal number above 0, held at most at kMaxPotPercent.
std::optional<double> readPresetBigBlinds(const kel::base::CStringUtf8& text);
std::optional<std::uint32_t> readPresetPercent(const kel::base::CStringUtf8& text);

}  // namespace Zevaz::forms
