#pragma once

#include "handhistory/window/HandHistoryDialog.h"

namespace Zevaz::cc {
class CAppManager;
}

namespace Zevaz::forms {

// The hand history window's host over the running application manager.
class CAppHandHistoryHost : public IHandHistoryHost {
public:
    explicit CAppHandHistoryHost(cc::CAppManager& manager) : m_manager(manager) {}

    void requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo) override;
    void openTournamentLobby(std::uint32_t tournamentId) override;
    void openReplay(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                    std::uint32_t gameId) override;

    cc::CAppManager& manager() const { return m_manager; }

private:
    cc::CAppManager& m_manager;
};

}  // namespace Zevaz::forms
