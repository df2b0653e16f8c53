#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "table/window/TableSeatClicks.h"

class QWidget;

namespace Zevaz {
class CClientGameStateBase;
}

namespace Zevaz::forms {

// The other players as the table offers them: a seat's player menu (a click's, or the first
// click of a double click's, which the note then answers), his note in the window's notes
// editor, and the colour chooser for his label. GUI thread only.
class CTablePlayerMenu : public ITablePlayerMenuOpener {
public:
    struct Host {
        // The drawn state; null before the window is bound.
        std::function<const CClientGameStateBase*()> drawnState;
        // An anonymous table shows no notes.
        std::function<bool()> isAnonymous;
        // The seat's player menu panel opened (a second call closes it); true when it opened,
        // and whether it is open now.
        std::function<bool(std::uint32_t seat)> openMenu;
        std::function<bool()> isMenuOpen;
        std::function<void()> closeMenu;
        // The plain pointer again over the window.
        std::function<void()> plainPointer;
        // The window kind's notes editor shows the player's note; false when it cannot.
        std::function<bool(std::uint32_t playerId)> openNote;
        // Runs the task on a later turn of the event loop.
        std::function<void(const char* what, std::function<void()> task)> post;
        // The window the colour chooser opens over.
        std::function<QWidget*()> chooserParent;
    };
    using LabelPicked = std::function<void(std::optional<std::uint32_t>)>;
    // The colour chooser, starting at the label; done gets the choice, or none when cancelled.
    // It never blocks.
    using Chooser = std::function<void(std::uint32_t label, LabelPicked done)>;

    explicit CTablePlayerMenu(Host host);

    // The seat's player menu (a second call closes it).
    void show(std::uint32_t seat);
    // The same, true when the menu is open after.
    bool toggle(std::uint32_t seat);
    // Shown on a later turn, unless dropped before.
    void showLater(std::uint32_t seat) override;
    // A menu shown or posted before stays closed.
    void drop();
    // The seat's player's note (not the player's own, nor a free seat's); false when none shows.
    bool showNote(std::uint32_t seat);
    // A double click at the seat: its note answers both clicks, and the menu the first one
    // asked for stays closed.
    void onDoubleClick(std::uint32_t seat);
    void pickLabelColor(std::uint32_t label, LabelPicked done);
    // Tests give their own chooser; an empty one brings back the window's colour dialog.
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

private:
    void openColorDialog(std::uint32_t label, LabelPicked done);

    Host m_host;
    Chooser m_chooser;
    // A menu posted before the count moved stays closed.
    std::uint32_t m_drops = 0;
};

}  // namespace Zevaz::forms
