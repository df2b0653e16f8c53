#pragma once

#include <functional>
#include <utility>

#include "handhistory/window/HandHistoryDialog.h"

namespace Zevaz::cc {
class CTournamentNavigation;
}

namespace Zevaz::forms {

// The hand history window's host over the running application: the tournament navigation for a
// tournament's details and lobby, and what opens a hand's replay.
class CAppHandHistoryHost : public IHandHistoryHost {
public:
    using OpenReplay = std::function<void(const CTableInfoPermanent& table,
                                          std::uint32_t entryIndex, std::uint32_t gameId)>;

    CAppHandHistoryHost(cc::CTournamentNavigation& tournaments, OpenReplay openReplay)
        : m_tournaments(tournaments), m_openReplay(std::move(openReplay)) {}

    void requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo) override;
    void openTournamentLobby(std::uint32_t tournamentId) override;
    void openReplay(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                    std::uint32_t gameId) override;

    const cc::CTournamentNavigation& tournaments() const { return m_tournaments; }

private:
    cc::CTournamentNavigation& m_tournaments;
    OpenReplay m_openReplay;
};

}  // namespace Zevaz::forms
