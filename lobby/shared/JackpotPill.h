#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// The lobby's jackpot pill: the amount over its background, shown only for a jackpot above zero
// from the room's figures. A bare "$0" beside the balances reads as one, and before any figures
// (or once they are lost) the amount is unknown: the pill then stays away instead of showing an
// empty frame. The amount known last survives the statics being made anew (a resize, a language
// switch). GUI thread only.
class CJackpotPill {
public:
    // The amount's tooltip, where the lobby gives one.
    using Tooltip = std::function<kel::base::CStringUtf8(std::int64_t amount)>;

    CJackpotPill(scl::IStatic& label, scl::IStatic& background, Tooltip tooltip = {});

    // After the statics were made (anew): they show the amount known last, or stay hidden.
    void placed();
    // The room's jackpot in the statics (when they are made), shown only when there is one.
    void show(std::int64_t amount, std::int32_t moneyType);
    // Without the room's figures the jackpot is unknown: the pill goes until the next figures.
    void forget();

private:
    void showStatics(bool on);

    scl::IStatic& m_label;
    scl::IStatic& m_background;
    Tooltip m_tooltip;
    // The amount and money type shown last.
    std::optional<std::pair<std::int64_t, std::int32_t>> m_shown;
};

}  // namespace Zevaz::forms
