#pragma once

#include <array>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CServerInfoStore;
class CServerManager;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What a server line shows for a connection state: the text key and the picture (0 good,
// 1 bad, 2 unknown). A state that changes nothing (2, above 6) has no key.
struct CConnectionStateLook {
    const char* textKey = nullptr;
    int image = 2;
};
CConnectionStateLook connectionStateLook(std::int32_t state);

// The state of the lobby and, when wanted, the game server connection, followed while open.
class CConnectionStateDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    // servers: the servers' states; connections: whether a game server is in use.
    CConnectionStateDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const cdm::CServerInfoStore& servers,
                           const cdm::CServerManager& connections, bool showGameServer);

    kel::base::CStringUtf8 getLayoutPath() const override { return "/connection_state"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    scl::IStatic& lobbyText() { return *m_lobbyText; }
    scl::IStatic& gameText() { return *m_gameText; }
    // Good, bad and unknown, in that order.
    scl::IStatic& lobbyImage(int index) { return *m_lobbyImages.at(index); }
    scl::IStatic& gameImage(int index) { return *m_gameImages.at(index); }

private:
    using Images = std::array<std::unique_ptr<scl::IStatic>, 3>;
    void update();
    void showState(std::int32_t state, const kel::base::CStringUtf8& label, scl::IStatic& text,
                   Images& images);

    const cdm::CServerInfoStore& m_servers;
    const cdm::CServerManager& m_connections;
    bool m_showGameServer;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IStatic> m_lobbyText;
    std::unique_ptr<scl::IStatic> m_gameText;
    Images m_lobbyImages;
    Images m_gameImages;
};

}  // namespace Zevaz::forms
