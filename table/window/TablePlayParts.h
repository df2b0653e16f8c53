#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "table/window/TableCommonControls.h"

class QKeySequence;

namespace Zevaz::gui {
class IActionButton;
class IZevazPanel;
}  // namespace Zevaz::gui

namespace Zevaz::scl {
class IButton;
struct CPoint;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CPokerActionAreaBoxes;
class ITableChat;
class ITableMenuTableOptions;
class ITableRoundFollower;

// A kind's player of its actions: what an action button plays (true when sent, refused because
// it is not the player's turn, or deferred to a question; false when an amount error was
// shown), and whether a shown action button can be pressed now.
class ITableActionPlayer {
public:
    virtual ~ITableActionPlayer() = default;
    virtual bool playAction(std::int32_t action, bool confirmFoldOnCheck, bool automatic) = 0;
    // Enables or disables a shown button by its action (the time bank's is left as it is).
    virtual void updateButtonEnabled(gui::IActionButton& button) = 0;
};

// The control of an action button whose enabling follows its action: created, shown and not
// the time bank's (which stays usable while it runs); null otherwise.
scl::IButton* enablableActionControl(gui::IActionButton& button);

// The option boxes a kind keeps beside its action area (the poker table's boxes, the rummy
// table's sit-out box), shown for the state drawn.
class ITableOptionBoxes {
public:
    virtual ~ITableOptionBoxes() = default;
    virtual void update() = 0;
};

// The poker table's pre-action boxes: shown while the turn is still to come, played when it
// comes (true: a decision was played).
class ITablePreActions {
public:
    virtual ~ITablePreActions() = default;
    virtual void update() = 0;
    virtual void show(bool shown) = 0;
    virtual bool playPreselected() = 0;
};

// The player's own cards under the pointer (a point of the drawn table): moved with the left
// button held (a drag), and the release of a press on the table (false when it was not the
// cards': a click beside them may add chips).
class ITableCardDrag {
public:
    virtual ~ITableCardDrag() = default;
    virtual void onMove(const scl::CPoint& tablePoint) = 0;
    virtual bool onRelease(const scl::CPoint& tablePoint) = 0;
};

// The poker player's own cards picked with a press, or placed with a double click.
class ITableCardPicks {
public:
    virtual ~ITableCardPicks() = default;
    virtual void onPress(const scl::CPoint& tablePoint) = 0;
    virtual void onDoubleClick(const scl::CPoint& tablePoint) = 0;
};

// The chat input the poker table lays out in its own form: it follows whether the player may
// chat here, and takes the keys now (or when the window is next activated).
class ITableChatInput {
public:
    virtual ~ITableChatInput() = default;
    virtual void refreshInput() = 0;
    virtual void focusInput() = 0;
};

// The chat controls of the poker table's form, which show on the chat tab only.
class ITableChatTab {
public:
    virtual ~ITableChatTab() = default;
    virtual void showOnTab(int tabId) = 0;
};

// The poker table's watch on the player's stack between hands: topped up or chips offered, and
// whether the seat still lacks the chips an offer was made for.
class ITableLowStack {
public:
    virtual ~ITableLowStack() = default;
    virtual void check() = 0;
    virtual bool seatLacksChips() const = 0;
};

// The poker table's table chat: a player's chat reported to the room's support (false when
// nothing was sent), and a level's announcement added as a dealer line, worded in the language
// the window speaks when it is written.
class ITableChatLines {
public:
    virtual ~ITableChatLines() = default;
    virtual bool reportPlayerChat(std::uint32_t seat) = 0;
    using Saying = std::function<kel::base::CStringUtf8()>;
    virtual void addDealerLine(const Saying& say) = 0;
};

// What only the poker table answers of the room's news: the lobby's state (its jackpot), and
// the tournament's result for the player (table event 5), shown now or after the bank-up.
class ITableRoomNews {
public:
    virtual ~ITableRoomNews() = default;
    virtual void onLobbyStateUpdated() = 0;
    virtual void onTournamentFinished(const kel::base::CStringUtf8& text) = 0;
};

// The panels a kind keeps over its table: those a press on the table and a minimise leave
// open, and the panel of its action area (the stake panel), whose keys are the table's.
class ITablePanelRules {
public:
    virtual ~ITablePanelRules() = default;
    virtual bool keepsPanel(gui::IZevazPanel& panel) const = 0;
    virtual bool isActionAreaPanel(const gui::IZevazPanel* panel) const = 0;
    // After a rebuild of the form: true keeps the panel, false closes it.
    virtual bool readopt(gui::IZevazPanel& panel) = 0;
};

// What the poker table adds to the action area at a turn: its own labels and amounts on the
// buttons (a kind without them takes the common labelling), and what goes with the buttons
// when they hide (the stake controls, the arrangement's controls, the time bank).
class ITableTurnControls {
public:
    virtual ~ITableTurnControls() = default;
    virtual void label(bool silent) = 0;
    virtual void hide() = 0;
};

// The option boxes' states a kind keeps, with the common ones, in the record carried to another
// table's window.
class ITableCarriedBoxes {
public:
    virtual ~ITableCarriedBoxes() = default;
    using CheckBoxRecord = CTableCommonControls::CheckBoxStates;
    using CarriedBox = CTableCommonControls::CarriedBox;
    virtual void saveStates(CheckBoxRecord& record) const = 0;
    virtual void applyStates(const CheckBoxRecord& record) = 0;
    virtual std::vector<CarriedBox> carriedBoxes() const = 0;
};

// The tabbed panel of chat, notes, statistics and information the poker table opens where its
// form has no tab buttons: shown on a tab (-1 hides it), its note edit saved at once, and a
// player's note shown in it (or in the form's own notes editor first).
class ITableNotesPanel {
public:
    virtual ~ITableNotesPanel() = default;
    virtual void showTab(int tabId) = 0;
    virtual void saveNote() = 0;
    virtual bool showNote(std::uint32_t playerId) = 0;
};

// The keys a kind takes at its table: a table hot key (its action buttons, the bet amount;
// true when taken), and a key the hot keys left (the bet amount's digits and Enter).
class ITableKeys {
public:
    virtual ~ITableKeys() = default;
    virtual bool onHotKey(const QKeySequence& sequence) = 0;
    virtual bool onKeyPress(int key, int modifiers, const kel::base::CStringUtf8& text) = 0;
};

// The player went away at the table: the back button shows now.
class ITableAwayFollower {
public:
    virtual ~ITableAwayFollower() = default;
    virtual void onGoneAway() = 0;
};

// The buttons a kind governs beside Stand up (the Chinese table's confirm button, with Stand
// up and Sit out there), renewed with it.
class ITableSeatButtons {
public:
    virtual ~ITableSeatButtons() = default;
    virtual void updateSeatButtons() = 0;
};

// The questions a kind asks before the player leaves the table or stands up, by the hand it has
// drawn: their text keys, the stand-up's null when he stands up unasked.
class ITableSeatQuestions {
public:
    virtual ~ITableSeatQuestions() = default;
    virtual const char* leaveQuestionKey() const = 0;
    virtual const char* standUpQuestionKey() const = 0;
};

// The questions when nothing of the hand calls for another.
inline constexpr const char* kPlainLeaveQuestion = "confirmation-message.table.leave";
inline constexpr const char* kPlainStandUpQuestion = "confirmation-message.table.standup";

// What a kind of playing table (poker, rummy) brings to the common window, each part made by
// the kind that has it: the common window's collaborators reach them directly, and a part a
// kind lacks stays null.
struct CTablePlayParts {
    ITableActionPlayer* player = nullptr;
    ITableOptionBoxes* optionBoxes = nullptr;
    ITablePreActions* preActions = nullptr;
    ITableCardDrag* cardDrag = nullptr;
    ITableCardPicks* cardPicks = nullptr;
    ITableChatInput* chatInput = nullptr;
    ITableChatTab* chatTab = nullptr;
    ITableLowStack* lowStack = nullptr;
    ITableChatLines* chatLines = nullptr;
    // The table's chat lines the room's news and a rebuild reach.
    ITableChat* chat = nullptr;
    ITableRoomNews* roomNews = nullptr;
    ITablePanelRules* panelRules = nullptr;
    ITableTurnControls* turnControls = nullptr;
    ITableCarriedBoxes* carriedBoxes = nullptr;
    ITableAwayFollower* awayFollower = nullptr;
    ITableSeatButtons* seatButtons = nullptr;
    ITableSeatQuestions* seatQuestions = nullptr;
    ITableNotesPanel* notesPanel = nullptr;
    ITableRoundFollower* round = nullptr;
    ITableKeys* keys = nullptr;
    // The table options the kind keeps for the context menu.
    const ITableMenuTableOptions* menuOptions = nullptr;
    // The automatic rebuy and add-on boxes where the kind keeps them among its own (the poker
    // action area's); null: the common window binds them itself.
    CPokerActionAreaBoxes* tournamentBoxes = nullptr;

    // The steps the common window's collaborators take with the parts a kind may lack.
    void updateOptionBoxes() const {
        if (optionBoxes)
            optionBoxes->update();
    }
    void updatePreActions() const {
        if (preActions)
            preActions->update();
    }
    void hidePreActions() const {
        if (preActions)
            preActions->show(false);
    }
    // True when a ticked pre-action was played for the turn.
    bool playPreselected() const { return preActions && preActions->playPreselected(); }
    void checkLowStack() const {
        if (lowStack)
            lowStack->check();
    }
    // A kind without the watch leaves an offer to open whenever the player comes back.
    bool seatLacksChips() const { return !lowStack || lowStack->seatLacksChips(); }
    const char* leaveQuestionKey() const {
        return seatQuestions ? seatQuestions->leaveQuestionKey() : kPlainLeaveQuestion;
    }
    const char* standUpQuestionKey() const {
        return seatQuestions ? seatQuestions->standUpQuestionKey() : kPlainStandUpQuestion;
    }
    bool keepsPanel(gui::IZevazPanel& panel) const {
        return panelRules && panelRules->keepsPanel(panel);
    }
};

}  // namespace Zevaz::forms
