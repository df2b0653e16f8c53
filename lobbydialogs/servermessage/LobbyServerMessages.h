#pragma once

#include <memory>

#include "lobbydialogs/servermessage/CustomTextMessagePanel.h"
#include "services/notifications/NotificationSink.h"

namespace Zevaz::forms {

// Shows the lobby server's text messages meant for the lobby (kind 72 with the lobby bit) in
// the lobby window; the newest replaces the shown one. Lives no longer than the window.
class CLobbyServerMessages : public cc::IQueuedNotificationSink {
public:
    CLobbyServerMessages(cc::CAppManager& manager, gui::CWidgetZevazDialog& lobby,
                         gui::CZevazDialogsHolder* lobbyHolder);
    ~CLobbyServerMessages() override;
    CLobbyServerMessages(const CLobbyServerMessages&) = delete;
    CLobbyServerMessages& operator=(const CLobbyServerMessages&) = delete;

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 0; }

    CServerMessageHolder& holder() { return m_holder; }

private:
    CServerMessageHolder m_holder;
    std::unique_ptr<cc::CNotificationSink> m_sink;
};

}  // namespace Zevaz::forms
