#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "table/panels/info/AntiBotCode.h"

namespace Zevaz::gui {
class CTableBinding;
class CWidgetZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// When a table window asks the anti-bot prompt: after a full minute of hands, never while
// the player is to act or another prompt is open, at most three times per window, and no
// more anywhere once one was passed in this run of the program.
class CAntiBotRounds {
public:
    static constexpr int kPrompts = 3;
    static constexpr std::int64_t kWaitMs = 60000;

    explicit CAntiBotRounds(AntiBotClock clock = steadyAntiBotClock());

    // A new clock starts a new minute with the next hand.
    void setClock(AntiBotClock clock) {
        m_clock = std::move(clock);
        m_stampMs = 0;
    }
    // A shown game step: the prompt's attempt number (the prompts left) when one is due,
    // else 0. A due prompt ends this window's prompts unless enabled, even when none is asked.
    int onRound(bool inHand, bool toAct, bool enabled);
    // The prompt of that attempt number ended; the next minute starts with the next hand.
    void onAnswered(int attempt, bool passed);

    int promptsLeft() const { return m_left; }
    static bool passedThisRun();
    // Tests start from a run without a passed prompt.
    static void setPassedThisRun(bool passed);

private:
    AntiBotClock m_clock;
    std::int64_t m_stampMs;
    int m_left = kPrompts;
};

// A playing table window's prompts: after each shown game step it looks whether one is due
// and asks it after the current event, modally over the window (the window may be gone when
// the prompt returns: its third failure closes it).
class CTableAntiBotPrompt {
public:
    // The modal prompt for the attempt index (0, 1, 2); its result, 5 when passed.
    using Prompt = std::function<int(std::int32_t attemptIndex)>;

    // binding: the table whose rounds count; window: the form the prompt shows over.
    CTableAntiBotPrompt(const gui::CTableBinding& binding, gui::CWidgetZevazDialog& window);

    void onRoundInfo();
    CAntiBotRounds& rounds() { return m_rounds; }
    void setPrompt(Prompt prompt) { m_prompt = std::move(prompt); }

private:
    void ask(int attempt);
    int runPrompt(std::int32_t attemptIndex);

    const gui::CTableBinding& m_binding;
    gui::CWidgetZevazDialog& m_window;
    CAntiBotRounds m_rounds;
    Prompt m_prompt;
};

}  // namespace Zevaz::forms
