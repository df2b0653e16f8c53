#pragma once

namespace Zevaz {
class CMessage;
}
namespace Zevaz::gui {
class CSkinLS;
}
namespace Zevaz::scl {
class IRichEdit;
}

namespace Zevaz::forms {

// The lobby chat's transcript, as both lobbies write it: each line of the room's Chat message
// for the lobby (a table's chat is the table's) after its time in bold, the oldest lines
// dropped past kLobbyChatLines. Nothing is written to a chat the skin lays out none of.
constexpr int kLobbyChatLines = 500;
void appendLobbyChat(scl::IRichEdit& chat, const CMessage& message, const gui::CSkinLS& texts);

}  // namespace Zevaz::forms
