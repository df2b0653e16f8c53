#pragma once

#include <functional>
#include <utility>

namespace Zevaz::gui {

class CGameDataHelperBase;
class CResLoader;

// The table window's orientation: the layout the table skin has for the screen's (portrait
// only where the skin has the table's portrait layout), and the form laid out again when the
// screen turned while the window is in front, unless the player locked the table's
// orientation. GUI thread only.
class CTableOrientation {
public:
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    // What the orientation asks of its table window.
    struct Links {
        std::function<CGameDataHelperBase*()> gameData;
        std::function<CResLoader&()> loader;
        // The window exists and is the active one.
        std::function<bool()> inFront;
        // "LockTableOrientation": the window keeps its orientation.
        std::function<bool()> locked;
        std::function<int()> orientation;
        std::function<void(int)> setOrientation;
        // The form laid out again for the orientation set; false when that failed (the
        // window told the player and closed) or the window went meanwhile.
        std::function<bool()> relayOut;
        std::function<void(bool on)> waitCursor;
        // The application notes the orientation the tables now have.
        std::function<void(int)> remember;
        // The scene's view fitted to the window now and once more after the events in flight.
        std::function<void()> fitViewNowAndLater;
    };

    explicit CTableOrientation(Links links) : m_links(std::move(links)) {}

    // The layout orientation for the screen's.
    int layoutOrientationFor(int screen) const;
    // The screen turned: true when the window was laid out again.
    bool onScreenTurned(int screen);
    // The window was activated with the screen as it is now: it follows a turn made
    // meanwhile; true when it was laid out again.
    bool onActivated(int screen);

private:
    Links m_links;
};

}  // namespace Zevaz::gui
