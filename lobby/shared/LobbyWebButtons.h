#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CMiniConfig;
}
namespace Zevaz::gui {
class CWidgetZevazDialog;
}
namespace Zevaz::scl {
class IButton;
class IButtonEvents;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// What the web buttons need of their lobby.
class ILobbyWebButtonsHost {
public:
    virtual ~ILobbyWebButtonsHost() = default;
    // Runs nothing and answers false when logged in; otherwise shows the login and keeps the
    // action for after it (true).
    virtual bool loginFirst(std::function<void()> action) = 0;
    // Opens the room's page in the browser; an empty address tells the player none is offered.
    virtual void openPage(const kel::base::CStringUtf8& address) = 0;
};

// The skin's web buttons ("/web-buttons/button[num=%1]", numbered from 0 without gaps, at most
// eleven), each opening the page its "url-key" names in the room's configuration. GUI thread
// only.
class CLobbyWebButtons {
public:
    static constexpr int kFirstId = 12851;
    static constexpr int kLastId = 12861;

    struct CItem {
        std::unique_ptr<scl::IButton> button;
        kel::base::CStringUtf8 urlKey;
    };

    // The buttons are made in the window and report to the events, which hand their clicks
    // back through onButtonClicked.
    CLobbyWebButtons(ILobbyWebButtonsHost& host, gui::CWidgetZevazDialog& window,
                     const CMiniConfig& config, scl::IButtonEvents& events);
    ~CLobbyWebButtons();
    CLobbyWebButtons(const CLobbyWebButtons&) = delete;
    CLobbyWebButtons& operator=(const CLobbyWebButtons&) = delete;

    // The buttons made anew from the skin; a skin without them leaves none.
    void build();
    // A click on one of the buttons opens its page (after a login): true when it was one.
    bool onButtonClicked(scl::IButton* button);
    // The page of the button with this control id; logged out, the login comes first and the
    // page opens after it.
    void open(int controlId);
    const std::vector<CItem>& items() const { return m_items; }

private:
    ILobbyWebButtonsHost& m_host;
    gui::CWidgetZevazDialog& m_window;
    const CMiniConfig& m_config;
    scl::IButtonEvents& m_events;
    std::vector<CItem> m_items;
};

}  // namespace Zevaz::forms
