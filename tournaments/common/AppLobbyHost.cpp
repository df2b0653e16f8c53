#include "tournaments/common/AppLobbyHost.h"

#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptions.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TournamentNavigation.h"

namespace Zevaz::forms {

void CAppTournamentLobbyHost::openTournamentLobby(std::uint32_t tournamentId) {
    m_navigation.openTournamentLobby(tournamentId, false);
}

void CAppTournamentLobbyHost::openTable(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                        gui::IZevazDialog* requester) {
    m_opener.openTable(table, entryIndex, requester, true);
}

void CAppTournamentLobbyHost::requestTournamentInfo(std::uint32_t tournamentId,
                                                    const void* requester) {
    m_navigation.requestTournamentInfo(tournamentId, requester);
}

std::map<std::uint32_t, std::uint32_t> CAppTournamentLobbyHost::playerColorLabels() const {
    return m_options.playerColorLabels();
}

bool CAppTournamentLobbyHost::findPlayerNote(std::uint32_t playerId, kel::base::CStringUtf8& note,
                                             kel::base::CStringUtf8& modified) const {
    const cc::CPlayerNote* found = m_notes.findPlayerNote(playerId);
    if (!found)
        return false;
    note = found->note();
    modified = found->modified();
    return true;
}

bool CAppTournamentLobbyHost::isDialogOpen(const kel::base::CStringUtf8& key) const {
    return m_dialogs.findZevazDialog(key, false) != nullptr;
}

const cc::CCountryList* CAppTournamentLobbyHost::countries() {
    return &m_countries();
}

}  // namespace Zevaz::forms
