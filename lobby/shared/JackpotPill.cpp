/*
 * Keeps the last jackpot figure and writes it into the two statics, which show only for an amount
 * above zero; placed() replays that figure into newly made statics.
 */
#include "lobby/shared/JackpotPill.h"

#include "controls/control/Control.h"
#include "controls/static/Static.h"
#include "game/format/TextFormatter.h"

namespace Zevaz::forms {

CJackpotPill::CJackpotPill(scl::IStatic& label, scl::IStatic& background, Tooltip tooltip)
    : m_label(label), m_background(background), m_tooltip(std::move(tooltip)) {}

void CJackpotPill::placed() {
    if (m_shown)
        show(m_shown->first, m_shown->second);
    else
        showStatics(false);
}

void CJackpotPill::show(std::int64_t amount, std::int32_t moneyType) {
    // Kept before the check, so a figure that comes before the statics exist is not lost: placed()
    // shows it once they are made.
    m_shown.emplace(amount, moneyType);
    if (!m_label.window().isCreated())
        return;
    m_label.window().setText(moneyText(amount, moneyType));
    if (m_tooltip)
        m_label.control().setToolTip(m_tooltip(amount));
    // A room that runs no jackpot sends none, or a figure below zero.
    showStatics(amount > 0);
}

void CJackpotPill::forget() {
    m_shown.reset();
    showStatics(false);
}

void CJackpotPill::showStatics(bool on) {
    for (scl::IStatic* part : {&m_label, &m_background})
        if (scl::IWindow& window = part->window(); window.isCreated())
            window.show(on);
}

}  // namespace Zevaz::forms
