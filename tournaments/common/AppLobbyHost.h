#pragma once

#include "tournaments/common/LobbyHost.h"

namespace Zevaz::cc {
class CAppManager;
}

namespace Zevaz::forms {

// The lobby panels' view of the application manager; the program installs it with
// setTournamentLobbyHost once the manager exists.
class CAppTournamentLobbyHost : public ITournamentLobbyHost {
public:
    explicit CAppTournamentLobbyHost(cc::CAppManager& manager) : m_manager(manager) {}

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
    cc::CAppManager& m_manager;
};

}  // namespace Zevaz::forms
