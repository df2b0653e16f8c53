#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// What a link of a server text message asks for. The command is the link without its
// "zevaz://" prefix and trailing slashes: a type, then "/" id "/" parent id "/" game type.
struct CServerMessageLink {
    enum EAction {
        kIgnored,          // not a command the message panel acts on
        kNothing,          // a command of the panel that names nothing to open
        kCashier,          // the web cashier at its default page
        kTournamentLobby,  // id: the tournament
        kTournamentTable,  // id: the table, parent: its tournament
        kCashTable,        // id: the table, gameType: the list it is in
    };
    EAction action = kIgnored;
    std::int32_t id = 0;
    std::int32_t parentId = 0;
    std::uint32_t gameType = 0;
};

CServerMessageLink parseServerMessageLink(const kel::base::CStringUtf8& command);

// The command of a "zevaz://" address (case-insensitive scheme), else an empty text.
kel::base::CStringUtf8 serverMessageCommand(const kel::base::CStringUtf8& url);

}  // namespace Zevaz::forms
