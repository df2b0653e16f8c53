#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "protocol/records/PlayerInTournament.h"
#include "tournaments/common/PlayerOrder.h"

namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::cc {
class CNotificationPump;
}
namespace Zevaz::gui {
class IZevazPanel;
}

namespace Zevaz::forms {

struct CTournamentPanelParts;

// The players tab: the registered players before the start, the standings with chips or
// prizes once it runs (with a bounty column in knockout and bounty tournaments). A selected
// entry's table is looked up half a second later; a double-click opens it.
class ITournamentLobbyPlayersPanel : public scl::IGridEvents {
public:
    static constexpr int kPlayersGridId = 11701;
    static constexpr int kPrizeGridId = 11702;
    static constexpr int kBountyPrizeGridId = 11703;
    static constexpr int kSelectionTimerId = 1002;
    static constexpr scl::ColorWord kUserItemColor = 0xffff6a36;
    static constexpr scl::ColorWord kInactiveItemColor = 0xffaaa6a3;

    ITournamentLobbyPlayersPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    ~ITournamentLobbyPlayersPanel() override;

    // Kind 0 the widget variant, 1 the QML one, else null. The host owns the tab.
    static ITournamentLobbyPlayersPanel* create(int kind, const CTournamentPanelParts& parts,
                                                std::uint32_t tournamentId,
                                                const kel::base::CStringUtf8& layoutPath);
    virtual gui::IZevazPanel* panel() = 0;
    // Re-reads the store: the grid shown, its rows, the ranks and the caption.
    virtual void refreshPlayers() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;
    // The shown grid's selected entry; false while announced or with nothing selected.
    virtual bool selectedPlayer(std::uint32_t& playerId, std::uint32_t& entryIndex) = 0;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    std::vector<CPlayerInTournamentInfo> players;
    PlayerRanks ranks;  // computed once per refresh
    bool openTableOnAnswer = false;
    std::uint32_t playerTablesRequestId = 0;
    std::uint32_t requestedEntryIdx = 0;
    std::uint32_t selectedPlayerId = 0;
    std::uint32_t selectedEntryIdx = 0;
    std::unique_ptr<scl::IStatic> captionLabel;
    scl::CGrid playersGrid{this};
    scl::CGrid prizeGrid{this};
    scl::CGrid bountyPrizeGrid{this};
    std::unordered_map<int, scl::ColorWord> userItemColors;
    std::unordered_map<int, scl::ColorWord> inactiveItemColors;
};

}  // namespace Zevaz::forms
