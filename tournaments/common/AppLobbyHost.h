#pragma once

#include <functional>
#include <utility>

#include "tournaments/common/LobbyHost.h"

namespace Zevaz::cc {
class CAppDialogs;
class CGameOptions;
class CPlayerNotesService;
class CTableOpener;
class CTournamentNavigation;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// The lobby panels' view of the application's collaborators; the program installs it with
// setTournamentLobbyHost once the manager exists. The countries come through a function so that
// the list is still filled on its first use, not when the host is made.
class CAppTournamentLobbyHost : public ITournamentLobbyHost {
public:
    using CountriesSource = std::function<const cc::CCountryList&()>;

    CAppTournamentLobbyHost(cc::CTournamentNavigation& navigation, cc::CTableOpener& opener,
                            const cc::CGameOptions& options, const cc::CPlayerNotesService& notes,
                            cc::CAppDialogs& dialogs, CountriesSource countries)
        : m_navigation(navigation),
          m_opener(opener),
          m_options(options),
          m_notes(notes),
          m_dialogs(dialogs),
          m_countries(std::move(countries)) {}

    void openTournamentLobby(std::uint32_t tournamentId) override;
    void openTable(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                   gui::IZevazDialog* requester) override;
    void requestTournamentInfo(std::uint32_t tournamentId, const void* requester) override;
    std::map<std::uint32_t, std::uint32_t> playerColorLabels() const override;
    bool findPlayerNote(std::uint32_t playerId, kel::base::CStringUtf8& note,
                        kel::base::CStringUtf8& modified) const override;
    bool isDialogOpen(const kel::base::CStringUtf8& key) const override;
    const cc::CCountryList* countries() override;

private:
    cc::CTournamentNavigation& m_navigation;
    cc::CTableOpener& m_opener;
    const cc::CGameOptions& m_options;
    const cc::CPlayerNotesService& m_notes;
    cc::CAppDialogs& m_dialogs;
    CountriesSource m_countries;
};

}  // namespace Zevaz::forms
