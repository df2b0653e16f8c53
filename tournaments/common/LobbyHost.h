#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CTableInfoPermanent;
}
namespace Zevaz::cc {
class CCountryList;
}
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::forms {

// What the tournament lobby panels ask of the application: opening lobbies and tables, the
// tournament information request, the player's colour labels and notes. The application
// installs one at start; without one the panels show what the data model holds and open
// nothing.
class ITournamentLobbyHost {
public:
    virtual ~ITournamentLobbyHost() = default;

    virtual void openTournamentLobby(std::uint32_t tournamentId) = 0;
    virtual void openTable(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                           gui::IZevazDialog* requester) = 0;
    virtual void requestTournamentInfo(std::uint32_t tournamentId, const void* requester) = 0;
    // Player id to label colour (0x00RRGGBB as the player chose it).
    virtual std::map<std::uint32_t, std::uint32_t> playerColorLabels() const = 0;
    // The player's note and its change time (UTC), false when there is none.
    virtual bool findPlayerNote(std::uint32_t playerId, kel::base::CStringUtf8& note,
                                kel::base::CStringUtf8& modified) const = 0;
    // True while a window is registered under the key.
    virtual bool isDialogOpen(const kel::base::CStringUtf8& key) const = 0;
    // The room's countries (their flags and names in the player lists); none by default.
    virtual const cc::CCountryList* countries() { return nullptr; }
};

ITournamentLobbyHost* tournamentLobbyHost();
void setTournamentLobbyHost(ITournamentLobbyHost* host);

}  // namespace Zevaz::forms
