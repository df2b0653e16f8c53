#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cc {
class IAppWindows;
}
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::cdm {
class CPlayerAccountStore;
class CServerManager;
class CTableRequests;
class CTablesStore;
class CTournamentQueries;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::scl {
class IWindow;
}

namespace Zevaz::forms {

// The rules of the lobbies' action buttons that both lobbies follow.

// Whether the table offers a place on its waiting list: it is full (a table without seats never
// is) and keeps a list (no balancing mode, no fast-fold pool, which seats whoever comes: the room
// answers a join there with "No waiting list"). The one rule of every wait-list control.
bool offersWaitList(const CTableInfo& table);

// The wait-list button over a selected table (null: none): open to a logged-in player while the
// table offers its waiting list, its game server is connected and no wait-list request is on
// the way; it offers to leave the list the player is on.
struct CWaitListButton {
    bool enabled = false;
    bool leaves = false;
    const char* textKey() const {
        return leaves ? "dlg.mainlobby.btn-leave-wait-list" : "dlg.mainlobby.btn-join-wait-list";
    }
};
CWaitListButton waitListButton(const cdm::IDataModelBasics& basics,
                               const cdm::CServerManager& servers, const cdm::CTablesStore& tables,
                               const CTableInfo* table);

// What a wait-list click reads and sends: the tables' store that tells whether the player is on
// the table's list, and the tables' requests that join or leave it.
struct CWaitListRequests {
    const cdm::CTablesStore& tables;
    cdm::CTableRequests& requests;
};

// Leaves the table's waiting list when the window's player is on it, else joins it with the
// password; the requester is the window that hears the answer.
void toggleWaitListPlace(gui::IZevazDialog& window, const CWaitListRequests& waitList,
                         const CTableInfo& table, const kel::base::CStringUtf8& password,
                         const void* requester);

// What the tournament buttons read of the selected tournament (0: none) and the player's
// entries in it, for detailsButtons.
// The wait-list button pressed over the table: a password-protected table's list, joined or
// left, takes its password first from the windows' companion when there is one (a stored one is
// taken at once); a cancel, or a window closed while the prompt was open, sends nothing. Whether to
// join or to leave is read when the request goes; the window is the requester as named.
void toggleWaitListAsked(cc::IAppWindows* windows, gui::IZevazDialog& window,
                         const CWaitListRequests& waitList, const CTableInfo& table,
                         const void* requester);

CDetailsButtonsInput tournamentButtonsInput(const cdm::IDataModelBasics& basics,
                                            const cdm::CTournamentQueries& registrations,
                                            const cdm::CTournamentsStore& tournaments,
                                            std::uint32_t selectedId,
                                            const CTournamentInfoEx& selected);

// The lobby window's title: the room's brand (the product's name while it names none), with
// the logged-in player's shown name.
kel::base::CStringUtf8 lobbyWindowTitle(const cdm::IDataModelBasics& basics,
                                        const cdm::CPlayerAccountStore& account,
                                        const ILocalizedTexts& texts);
// Gives the window the title, only when it differs from the shown one.
void showLobbyWindowTitle(const cdm::IDataModelBasics& basics,
                          const cdm::CPlayerAccountStore& account, const ILocalizedTexts& texts,
                          scl::IWindow& window);

}  // namespace Zevaz::forms
