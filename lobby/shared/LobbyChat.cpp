/*
 * Appends the lobby's lines of a Chat message to the transcript box, leaving out messages that
 * carry a table's id and boxes without a created window.
 */
#include "lobby/shared/LobbyChat.h"

#include <QTextDocument>
#include <QTextEdit>

#include "controls/richedit/RichEdit.h"
#include "dialogs/texts/SkinLS.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

void appendLobbyChat(scl::IRichEdit& chat, const CMessage& message, const gui::CSkinLS& texts) {
    auto* window = dynamic_cast<scl::IWindow*>(&chat);
    // The window test comes before any writing, and also covers a box that is no window.
    if (message.get(keys::Chat::tableId) != 0 || !window || !window->isCreated())
        return;
    // A room that talks all day keeps the transcript at its last lines.
    if (auto* edit = qobject_cast<QTextEdit*>(window->qtObject()))
        edit->document()->setMaximumBlockCount(kLobbyChatLines);
    for (const auto& [present, line] : message.get(keys::Chat::chatMessage)) {
        if (!present)
            continue;
        // Bold is switched off again before the text, so only the time stands out.
        chat.setBold(true);
        chat.appendText("[" + texts.formatTime(line.creationTime, {}) + "] ");
        chat.setBold(false);
        chat.appendText(line.message + "\r\n");
    }
}

}  // namespace Zevaz::forms
