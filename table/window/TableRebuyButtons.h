#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"

class QObject;

namespace Zevaz {
class ILocalizedTexts;
class CClientGameStateBase;
class CTournamentInfoEx;
namespace cdm {
class CNotification;
}
namespace gui {
struct CTableModelParts;
class IZevazDialog;
}  // namespace gui
namespace scl {
class IButton;
}
}  // namespace Zevaz

namespace Zevaz::forms {

// What the rebuy and add-on buttons need of their table window (poker and rummy alike).
class ITableRebuyHost {
public:
    virtual ~ITableRebuyHost() = default;
    // The model's parts the buttons use; all null without a model.
    virtual const gui::CTableModelParts& modelParts() const = 0;
    // 0 at a cash table.
    virtual std::uint32_t tournamentId() const = 0;
    virtual std::uint32_t tableId() const = 0;
    virtual std::uint32_t playerEntry() const = 0;
    // The shown game state; null while the window has no game data.
    virtual const CClientGameStateBase* drawingState() const = 0;
    // The tournament as the window's game data knows it.
    virtual CTournamentInfoEx tournament() const = 0;
    virtual bool isClientSeated() const = 0;
    // The back buttons of an away player are shown: the tournament buttons give them the place.
    virtual bool awayButtonsShown() const = 0;
    virtual void bringToForeground() = 0;
    virtual void stampActivity() = 0;
    virtual const gui::IZevazDialog* requester() const = 0;
};

// The questions and boxes of the rebuy and add-on buttons over their window.
class ITableRebuyQuestions {
public:
    virtual ~ITableRebuyQuestions() = default;
    // A question over the window that does not block; answered gets the box's code.
    virtual void askQuestion(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption,
                             std::function<void(int code)> answered) = 0;
    // The room's word in an information box under the window's caption.
    virtual void tell(const kel::base::CStringUtf8& text) = 0;
    // Why nothing is sent, in a warning box under the window's caption.
    virtual void warn(const kel::base::CStringUtf8& text) = 0;
    // A question that waits for its answer: true for Yes, false too when the window went
    // meanwhile (its loop runs the table's events).
    virtual bool confirm(const kel::base::CStringUtf8& text) = 0;
    // The add-on the player cannot pay from his money: the question whether to pay it anyway.
    virtual void openAddonQuestion() = 0;
    // Guards the answers of the questions: null once the window is gone.
    virtual QObject* windowObject() const = 0;
};

// A tournament table's three rebuy and add-on buttons ("/btn_rebuy_addon_1" to "_3"): which
// ones show and with which command, what a click sends, the room's answers to the rebuys, and
// the rebuy checks the context menu and the threshold button share. GUI thread only.
class CTableRebuyButtons {
public:
    static constexpr int kButtons = 3;
    // What a button does; its label follows from it and a click reads it (never the label).
    enum class Command { None, LeaveTournament, Rebuy, DoubleRebuy, Addon };
    // The room's kinds of rebuy ("type" of the request and of its answer).
    static constexpr std::int32_t kRebuy = 'R';
    static constexpr std::int32_t kDoubleRebuy = '2';
    static constexpr std::int32_t kAddon = 'A';

    // The buttons are the window's controls, bound by its form; threshold is
    // "/btn-rebuy-threashold", shown where none of the three is offered.
    CTableRebuyButtons(ITableRebuyHost& host, ITableRebuyQuestions& questions,
                       const ILocalizedTexts& texts,
                       std::array<std::unique_ptr<scl::IButton>, kButtons> buttons,
                       scl::IButton& threshold);
    ~CTableRebuyButtons();

    scl::IButton& button(int index) { return *m_buttons.at(static_cast<std::size_t>(index)); }
    // The index of one of the three; -1 for any other button.
    int indexOf(const scl::IButton* button) const;
    Command command(int index) const {
        return index >= 0 && index < kButtons ? m_commands[static_cast<std::size_t>(index)]
                                              : Command::None;
    }
    // A new form: the buttons carry no command until the next refresh.
    void forgetCommands() { m_commands.fill(Command::None); }

    // Seated with a personal rebuy left, the seat not held, no sit-down waiting, and stack
    // plus bet not above the tournament's rebuy threshold.
    bool canRebuy() const;
    // The same, where the tournament offers the double rebuy and the entry has two left.
    bool canDoubleRebuy() const;
    // Leave, rebuy, double rebuy and add-on as the tournament and the entry allow; all hidden
    // while the player is away.
    void refresh();
    // A choice the room asked for waits for the hand being drawn: each drawn step refreshes
    // the buttons until it is offered.
    bool choiceAwaitsHandEnd() const { return m_choiceAwaitsHandEnd; }
    // A click: the button's command goes to the tournament's server, after the skin's
    // question when it has one; these requests go without the rebuy checks.
    void onClicked(int index);
    // The menu's rebuy and double rebuy (and the threshold button's rebuy): a question first;
    // where the checks refuse, a warning tells why nothing is sent.
    void requestRebuy();
    void requestDoubleRebuy();
    // A rebuy of that type the player asked for (and answered Yes to): it waits for the room.
    void sendRebuy(std::int32_t type);
    // The room's answer to a rebuy or add-on (kinds 42, 43 and 56) for the window's entry.
    void onResult(const cdm::CNotification& notification);

    bool rebuyAnswered() const { return m_rebuyAnswered; }
    bool addonAnswered() const { return m_addonAnswered; }
    // Going away drops the add-on's wait along with its dialogs.
    void forgetAddonRequest() { m_addonAnswered = true; }

private:
    void show(int index, Command command);
    void send(Command command);
    void askRebuy(bool allowed, std::int32_t type, const char* question, const char* refusal);

    ITableRebuyHost& m_host;
    ITableRebuyQuestions& m_questions;
    const ILocalizedTexts& m_texts;
    std::array<std::unique_ptr<scl::IButton>, kButtons> m_buttons;
    scl::IButton& m_threshold;
    std::array<Command, kButtons> m_commands{};
    bool m_choiceAwaitsHandEnd = false;
    // Cleared while a request waits for the room's answer.
    bool m_rebuyAnswered = true;
    bool m_addonAnswered = true;
};

}  // namespace Zevaz::forms
