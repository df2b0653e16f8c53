#pragma once

#include <functional>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazPanel.h"

namespace Zevaz::cc {
struct CMainWindowFlags;
}
namespace Zevaz::cdm {
class CNotification;
class CTournamentRequests;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CWidgetZevazDialog;
class IZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// The few extended-lobby operations the room's news needs.
class IExtendedRoomNoticesHost {
public:
    virtual ~IExtendedRoomNoticesHost() = default;
    // The player's panel shows while he is logged in.
    virtual void showUserPanel(bool loggedIn) = 0;
    virtual bool tournamentsShown() const = 0;
    virtual bool myTournamentsShown() const = 0;
    // The shown list again through its filter, or asked of the room again.
    virtual void refreshList() = 0;
    virtual void askList() = 0;
    // The room's figures asked after the delay.
    virtual void askLobbyFiguresIn(int delayMs) = 0;
    // The lobby's login button pressed, where the skin lays it out.
    virtual void pressLogin() = 0;
    // The room ready: the lobby mode, its layout, the cash games family and the banners again.
    virtual void lobbyReady() = 0;
};

// The extended lobby's answers to the room's news about the player and itself: the login
// state, the room's first readiness (the login asked once per program run, whichever main
// window hears it first) and the server's text message panel. GUI thread only.
class CExtendedRoomNotices {
public:
    // The server's text panel in the skin's layout for the lobby; null where the skin has none.
    using TextMessagePanelMaker = std::function<gui::IZevazPanel*(
        gui::IZevazDialog& owner, const kel::base::CStringUtf8& text, int number)>;

    CExtendedRoomNotices(IExtendedRoomNoticesHost& host, gui::CWidgetZevazDialog& lobby,
                         cc::CMainWindowFlags& mainWindowFlags,
                         cdm::CTournamentRequests& tournaments);
    ~CExtendedRoomNotices();
    CExtendedRoomNotices(const CExtendedRoomNotices&) = delete;
    CExtendedRoomNotices& operator=(const CExtendedRoomNotices&) = delete;

    void onAuthorizationStateUpdated();
    void onReady();
    // A text the server marks for show replaces the shown one; without a maker, none.
    void onTextMessage(const cdm::CNotification& notification);
    void setTextMessagePanelMaker(TextMessagePanelMaker maker) { m_maker = std::move(maker); }
    // The server's text panel on show, null for none.
    gui::CPanelRef<gui::IZevazPanel>& messagePanel() { return m_messagePanel; }

private:
    IExtendedRoomNoticesHost& m_host;
    gui::CWidgetZevazDialog& m_lobby;
    cc::CMainWindowFlags& m_mainWindowFlags;
    cdm::CTournamentRequests& m_tournaments;
    TextMessagePanelMaker m_maker;
    gui::CPanelRef<gui::IZevazPanel> m_messagePanel;
};

}  // namespace Zevaz::forms
