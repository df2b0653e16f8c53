#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "base/text/StringUtf8.h"
#include "table/windows/ForegroundQueue.h"

namespace Zevaz::forms {

// Where the pointer goes when a table comes forward: the table's middle, or nowhere while it is
// already strictly inside the table (screen coordinates).
std::optional<QPoint> pointerToTable(const QRect& table, const QPoint& pointer);

// The table window among the program's other windows, as what must not pull the table over
// the player's work elsewhere asks of it.
class ITableAttention {
public:
    virtual ~ITableAttention() = default;
    // Another window than this table's own is active (a panel or a box over the table counts
    // as the table).
    virtual bool anotherWindowActive() const = 0;
    // The window flashes until the player activates it.
    virtual void flash() = 0;
};

// What a table window's activation needs of the program's other windows.
struct CTableProgramWindows {
    // The program arranges the open tables.
    std::function<void()> tileTables;
    std::function<void()> cascadeTables;
    // The program's main lobby window, over which the table comes at the turn.
    std::function<const QObject*()> lobbyWindow;
};

// A table window among the player's other windows: its place in the foreground queue at the
// player's turn (the turn sound, the queue or the flashing), the moment after the queue brought
// it forward when its action buttons do nothing, the control that takes the focus once the
// window is activated, the activation under the pointer, the pointer brought to the table, and
// the keys that tile and cascade the tables.
// Shared by the poker and rummy windows; GUI thread only.
class CTableWindowActivation : public ITableAttention {
public:
    // What it needs of its window.
    struct Host {
        std::function<bool()> isCreated;
        // The window is the active one (with includeModal, also while a modal window over it
        // is).
        std::function<bool(bool includeModal)> isActiveWindow;
        // The window's own bring-forward (the form's, then the pointer).
        std::function<void(bool activate)> bringToForeground;
        std::function<void(bool on)> flash;
        // Enabled and with AutoOpenTable on: the turn queues the window for the front.
        std::function<bool()> queuesForTurn;
        std::function<void()> playTurnSound;
        std::function<std::int64_t()> clock;
        std::function<QWidget*()> widget;
        std::function<std::uint32_t()> tableId;
        // A value of the player's hot-key options ("TableHotKeys_...").
        std::function<kel::base::CStringUtf8(const char* name)> hotKeyValue;
    };
    using Program = CTableProgramWindows;

    // How long after the queue brought the window forward its action buttons and their keys do
    // nothing: a click or key meant for the window that was in front lands here.
    static constexpr std::int64_t kCameForwardGuardMs = 500;

    CTableWindowActivation(Host host, Program program);
    ~CTableWindowActivation() override;
    CTableWindowActivation(const CTableWindowActivation&) = delete;
    CTableWindowActivation& operator=(const CTableWindowActivation&) = delete;

    // The action controls changed for the player's turn: the turn sound (unless silent), then
    // the window queues for the front, else it flashes while another window is active.
    void announceTurn(bool silent);
    // The player acted, has nothing to act on here, or the window goes: it leaves the queue.
    void leaveForegroundQueue();
    bool isInForegroundQueue() const;
    // Within the guard time after the queue brought the window forward.
    bool actionsGuarded() const;
    // AutoOpenTable also decides whether the queue activates the window it brings forward.
    static void setActivateOnTurn(bool on);

    // A control that takes the keyboard focus when the window is next activated.
    void focusOnActivation(QWidget* widget) { m_focusLater = widget; }
    QWidget* focusLater() const { return m_focusLater.data(); }
    // The window system activated the window: the waiting control takes the focus and the
    // flashing stops.
    void onWindowActivated();

    // The pointer moved over the window: with the player's option it comes forward, unless a
    // window of this table (a dialog over it, its replay, selector or skins page) is the one
    // he works in.
    void activateOnMouseMove();
    // After the window came forward while another stays active: with the player's option the
    // pointer goes to the table's middle.
    void movePointerToTable();
    // The player's tile or cascade key arranges the tables; false for any other key.
    bool onArrangeKey(const QKeySequence& sequence);

    bool anotherWindowActive() const override;
    void flash() override { m_host.flash(true); }

private:
    // The window as the foreground queue sees it.
    class CForegroundEntry : public gui::IForegroundForm {
    public:
        explicit CForegroundEntry(CTableWindowActivation& owner) : m_owner(owner) {}
        bool isCreated() const override { return m_owner.m_host.isCreated(); }
        bool isActiveWindow(bool includeModal) const override {
            return m_owner.m_host.isActiveWindow(includeModal);
        }
        void bringToForeground(bool activate) override;
        void flash(bool on) override { m_owner.m_host.flash(on); }
        QWidget* playersDialog() const override { return m_owner.playersDialog(); }

    private:
        CTableWindowActivation& m_owner;
    };

    bool hotKeyOn(const char* name) const { return m_host.hotKeyValue(name) == "1"; }
    // The active window when it is one the player works in apart from the tables and the
    // lobby (a dialog, a box it asks); nullptr otherwise. A box over a table is that table's.
    QWidget* playersDialog() const;

    Host m_host;
    Program m_program;
    CForegroundEntry m_entry{*this};
    std::optional<std::int64_t> m_cameForwardMs;  // by the queue, on the window's clock
    QPointer<QWidget> m_focusLater;
};

}  // namespace Zevaz::forms
