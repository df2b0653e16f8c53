#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"

namespace Zevaz::cdm {
class CTablesStore;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::cc {
class CNotificationPump;
}
namespace Zevaz::gui {
class IZevazPanel;
}

namespace Zevaz::forms {

struct CTournamentPanelParts;

// The tables tab: the tournament's tables and the players still in the tournament at the
// selected one. Half a second after a selection the table's state is asked for (only while the
// tournament's server is connected) and the tournament's information; the go-to button or a
// double-click opens the table, for the player's own entries there when he sits at it.
class ITournamentLobbyTablesPanel : public scl::IGridEvents, public scl::IButtonEvents {
public:
    static constexpr int kTablesGridId = 11701;
    static constexpr int kPlayersGridId = 11702;
    static constexpr int kGoToButtonId = 11703;
    static constexpr int kSelectionTimerId = 1002;

    ITournamentLobbyTablesPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    ~ITournamentLobbyTablesPanel() override;

    static ITournamentLobbyTablesPanel* create(int kind, const CTournamentPanelParts& parts,
                                               std::uint32_t tournamentId,
                                               const kel::base::CStringUtf8& layoutPath);
    virtual gui::IZevazPanel* panel() = 0;
    virtual void reloadTables() = 0;
    virtual void reloadPlayers() = 0;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    std::vector<CTableInfo> tables;
    std::vector<CTablePlayerInfo> players;
    std::uint32_t selectedTableId = 0;
    std::unique_ptr<scl::IStatic> tablesBackground;
    std::unique_ptr<scl::IStatic> tablesCaption;
    scl::CGrid tablesGrid{this};
    std::unique_ptr<scl::IStatic> playersBackground;
    std::unique_ptr<scl::IStatic> playersCaption;
    scl::CGrid playersGrid{this};
    std::unique_ptr<scl::IButton> goToButton;
    scl::ColorWord activatedItemColor = 0xFFFF0000;
    scl::ColorWord userItemColor = 0xFFFF6A36;
};

// The seats of a tournament table whose players are still in the tournament, each with its
// entry's chips; seats without a shown name are left out. The basics may be null.
std::vector<CTablePlayerInfo> tablePlayersInPlay(const cdm::IDataModelBasics* basics,
                                                 const cdm::CTournamentsStore& tournaments,
                                                 const cdm::CTablesStore& tableStore,
                                                 std::uint32_t tournamentId, std::uint32_t tableId);

}  // namespace Zevaz::forms
