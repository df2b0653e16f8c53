#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;
class CServerCB;
struct CDroppedMessage;

// Binds the session's messages: greeting, configuration, login results, authorization token,
// forced sign-out, lost connections, lobby statistics and the texts the servers push.
void registerSessionHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                             CMessageDispatcher& game);

// A message from server that could not be read: the request it answered fails now (one the
// client sent by itself is first asked again), and a lost login answer or configuration holds
// nothing back.
void onMessageDropped(CClientDataModel& model, CServerCB& server, CMessageDispatcher& dispatcher,
                      const CDroppedMessage& dropped);

// What a lobby custom text becomes: the display text with its links and the values the
// windows need.
struct CLobbyCustomText {
    std::uint32_t objectId = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t flags = 0;
    kel::base::CStringUtf8 text;
};

// Parses the server's XML body (within the XML size and depth limits). Server text is escaped
// before it becomes rich text; only "link" elements become links. XML errors raise
// kel::base::xml::EXmlException.
CLobbyCustomText parseLobbyCustomText(std::int32_t type, const kel::base::CStringUtf8& message);

}  // namespace Zevaz::cdm
