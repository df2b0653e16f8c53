/*
 * Passes matching notifications on to the message holder, through a sink that stays attached for
 * the object's whole life.
 */
#include "lobbydialogs/servermessage/LobbyServerMessages.h"

#include "app/manager/AppManager.h"
#include "datamodel/model/Notification.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kServerTextKind = 72;
constexpr std::int32_t kSecondsMask = 0xFFFF;

}  // namespace

CLobbyServerMessages::CLobbyServerMessages(cc::CAppManager& manager, gui::CWidgetZevazDialog& lobby,
                                           gui::CZevazDialogsHolder* lobbyHolder)
    : m_holder(manager, lobby, lobbyHolder, nullptr),
      m_sink(std::make_unique<cc::CNotificationSink>(manager.dataModel(),
                                                     manager.notificationPump(), false)) {
    m_sink->attach(this);
}

CLobbyServerMessages::~CLobbyServerMessages() {
    // Detaching first stops deliveries before m_sink and then m_holder are destroyed.
    m_sink->detach();
}

void CLobbyServerMessages::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() != kServerTextKind || !lobbyTakesServerMessage(*notification))
        return;
    // Only the low 16 bits of the parameter are the seconds: 0x1001E gives 0x1E, which is 30.
    m_holder.show(notification->tag(), notification->intParam() & kSecondsMask, false);
}

}  // namespace Zevaz::forms
