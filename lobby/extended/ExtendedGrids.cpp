// The extended lobby's chat line from the room.

#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/shared/LobbyChat.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

void CMainLobbyExtended::onLobbyChat(const CMessage& message) {
    appendLobbyChat(*m_chatWindow, message, *this);
}

}  // namespace Zevaz::forms
