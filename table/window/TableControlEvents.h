#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "controls/geometry/Geometry.h"
#include "table/window/TableSeatClicks.h"

namespace Zevaz::scl {
class IButton;
class ICheckBox;
}  // namespace Zevaz::scl

namespace Zevaz::gui {
class IZevazPanel;
}

namespace Zevaz::forms {

// The press the window's mouse handling remembers, as the player's cards read it: its point on
// the drawn table, whether the pointer has left it by the system's drag distance, whether the
// release being handled ends a double click, and the mark of a click that placed cards (the
// double click it may start is none).
class ITablePress {
public:
    virtual ~ITablePress() = default;
    virtual const scl::CPoint& pressPoint() const = 0;
    virtual bool isDragDistanceExceeded(const scl::CPoint& tablePoint) const = 0;
    virtual bool releaseEndsDoubleClick() const = 0;
    virtual void markMovedByClick() = 0;
};

class ITableActionPlayer;

// What a table window's control events need of it: the clicks on the window's buttons and links.
struct CTableControlClicks {
    // The button that opens and closes the table menu: its click leaves the menu to itself.
    const scl::IButton* menuButton = nullptr;
    std::function<void()> closeTableMenu;
    std::function<void()> closeEmoticons;
    // The action code of an action button; none for any other button.
    std::function<std::optional<std::int32_t>(const scl::IButton* button)> actionOf;
    // Just after the window came forward action clicks do nothing.
    std::function<bool()> actionsGuarded;
    // The kind's player of its actions (null where it has none) takes an action's click; the
    // click of action 0 renews the option boxes and hides the buttons.
    std::function<ITableActionPlayer*()> actionPlayer;
    std::function<void()> hideActions;
    // The tab area's own buttons; true when the click was one of them.
    std::function<bool(scl::IButton* button)> tabAreaButton;
    // The previous hand's replay.
    std::function<void()> openPreviousHandReplay;
};

// What a table window's control events need of it: the side panels over the table.
struct CTableControlPanels {
    std::function<bool(const scl::CPoint& point)> isInOpenPanel;
    // Hides the open panels the point misses.
    std::function<void(const scl::CPoint& point)> closePanelsOutside;
    std::function<bool()> closeFrontPanel;
    std::function<void(const std::function<bool(gui::IZevazPanel&)>& which)> hidePanels;
    // The panels a press on the table and a minimise leave open.
    std::function<bool(gui::IZevazPanel& panel)> keepsPanel;
};

// What a table window's control events need of it: the seats under the pointer.
struct CTableControlSeats {
    std::function<std::uint32_t(const scl::CPoint& point)> seatAtPoint;
    std::function<scl::CPoint(const scl::CPoint& point)> tablePointOf;
    std::function<bool(const scl::CPoint& point)> isPointOnTable;
    // Another player sits on the seat.
    std::function<bool(std::uint32_t seat)> isOtherPlayersSeat;
    // The seat's click goes to the player menu or to the seating.
    ITablePlayerMenuOpener* playerMenu = nullptr;
    ITableSeatReleases* seating = nullptr;
};

// What a table window's control events need of it: the table under the pointer, and the player's
// cards on it.
struct CTableControlTable {
    std::function<void(const scl::CPoint& tablePoint)> onTableMousePress;
    // The player's hot keys are on: a left press on the table gives the window the keys.
    std::function<bool()> usesHotKeys;
    std::function<void()> takeKeyboardFocus;
    std::function<void(const scl::CPoint& tablePoint)> onTableDoubleClick;
    // A click on the table adds chips here now, and the player is not in the hand.
    std::function<bool()> addsChipsOverTable;
    std::function<void()> addMoneyLater;
    // The player's cards take the release of a press on the table (the point on the
    // drawn table); false when it was not theirs.
    std::function<bool(const scl::CPoint& tablePoint)> releaseCards;
    std::function<bool()> isDraggingCard;
    std::function<void(bool cancel, const scl::CPoint& point)> endCardDrag;
};

// What a table window's control events need of it: the window among the program's windows.
struct CTableControlActivation {
    // The window system activated the window (the waiting focus, no more flashing).
    std::function<void()> onWindowActivated;
    std::function<void()> onActivated;
    // Another of the program's windows took the activation (no modal box is up).
    std::function<bool()> leftForAnotherWindow;
};

// How the clicks, keys and activations of a playing table window become its commands: the
// button and check box commands as tables the window hands in, the press and release of the
// mouse on seats and panels, the double click, the previous-hand links, Escape over the side
// panels, and what activation and a minimise do to the panels over the table. The commands
// themselves stay with the collaborators that own them. Shared by the poker and rummy
// windows; GUI thread only.
class CTableControlEvents : public ITablePress {
public:
    static constexpr std::uint32_t kNoSeat = 255;
    static constexpr int kEmoticonsButtonId = 11719;
    static constexpr int kPreviousHandId = 11623;
    static constexpr int kPreviousHandValueId = 11696;
    // A double click this near the click that placed cards is that click's second half.
    static constexpr int kSecondClickSlack = 10;

    // A button and what its click does: matched by the control itself, or by its control id
    // (id 0: by the control only). A null command takes the click and does nothing.
    struct ButtonCommand {
        const scl::IButton* button;
        int id;
        std::function<void()> command;
    };
    struct BoxCommand {
        const scl::ICheckBox* box;
        int id;
        std::function<void(scl::ICheckBox& box)> command;
    };

    // What the events need of the window, by the events that use it.
    struct Host {
        CTableControlClicks clicks;
        CTableControlPanels panels;
        CTableControlSeats seats;
        CTableControlTable table;
        CTableControlActivation activation;
    };

    explicit CTableControlEvents(Host host);
    ~CTableControlEvents() override;

    void setButtonCommands(std::vector<ButtonCommand> commands);
    // A playing kind's own buttons, looked at before those set so far.
    void addButtonCommandsFirst(std::vector<ButtonCommand> commands);
    void setBoxCommands(std::vector<BoxCommand> commands);

    // False when the click is none of the window's (the base window's handling follows).
    bool onButtonClicked(scl::IButton* button);
    // Any click first closes the table menu and the emoticons, but the button that toggles
    // the one (its own click does that).
    void closeMenuPanelsFor(const scl::IButton* clicked);
    void onCheckBoxClicked(scl::ICheckBox* box);
    // The previous-hand links; false for any other link.
    bool onHyperLinkClicked(int linkId);
    // Escape closes the front side panel; false when the key is not taken.
    bool onKeyPressed(int key, int modifiers);

    // The press is remembered for its release (before the base window's handling); then a
    // left press outside the panels goes to the table, and with the hot keys on the window
    // takes the keyboard (from the chat input, say), so that the next key is a hot key.
    void beginPress(const scl::CPoint& point, bool left);
    void onMousePress(const scl::CPoint& point, bool left);
    // A release on the seat it was pressed on acts on it; a press or release in an open panel
    // is the panel's. Then a left release of the window's own press goes to the player's
    // cards, and one beside them on the table adds chips.
    void onMouseRelease(const scl::CPoint& point, bool left, bool right);
    // A move of the pointer: a click that placed cards is over.
    void onMouseMove() { m_movedByClick = false; }
    void onMouseDoubleClick(const scl::CPoint& point, bool left);
    // The release being handled ends a press (or double click) the window received. A box
    // over the table that closes at the press leaves its release to the window under it, and
    // that lone release is no click of the window's.
    bool releaseEndsOwnPress() const { return m_releaseEndsOwnPress; }
    // A left click pressed and released on the table, beside the seats and outside the open
    // panels: the add-money command.
    void addChipsOnTableClick(const scl::CPoint& point);
    // The left button's press point on the drawn table.
    const scl::CPoint& pressPoint() const override { return m_pressTablePoint; }
    bool isDragDistanceExceeded(const scl::CPoint& tablePoint) const override;
    // From a double click to the end of its release.
    bool releaseEndsDoubleClick() const override { return m_noteClick; }
    void markMovedByClick() override { m_movedByClick = true; }

    void formActivated(bool active, bool reason);
    // The window's state changed (minimised now or not): going to or coming back from the
    // taskbar, the side panels close but those kept through a press; a maximise or its undoing
    // leaves them.
    void onWindowStateChanged(bool minimised);

private:
    void releaseOnSeat(const scl::CPoint& point, bool left, bool right);

    Host m_host;
    std::vector<ButtonCommand> m_buttons;
    std::vector<BoxCommand> m_boxes;
    scl::CPoint m_pressPoint;
    scl::CPoint m_pressTablePoint;
    std::uint32_t m_pressedSeat = kNoSeat;
    bool m_pressInPanel = false;
    bool m_ownPress = false;
    bool m_releaseEndsOwnPress = false;
    bool m_noteClick = false;
    bool m_movedByClick = false;
    bool m_minimised = false;
};

}  // namespace Zevaz::forms
