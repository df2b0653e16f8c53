#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "protocol/records/TournamentInfo.h"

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

// The satellites tab: the tournaments that grant tickets to this one, asked of the server
// while it is announced or registering and takes tickets; a double-click opens a satellite's
// own lobby.
class ITournamentLobbySatellitesPanel : public scl::IGridEvents {
public:
    static constexpr int kGridId = 12001;

    ITournamentLobbySatellitesPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    ~ITournamentLobbySatellitesPanel() override;

    static ITournamentLobbySatellitesPanel* create(int kind, const CTournamentPanelParts& parts,
                                                   std::uint32_t tournamentId,
                                                   const kel::base::CStringUtf8& layoutPath);
    virtual gui::IZevazPanel* panel() = 0;
    // The list from the stored satellites: neither re-buy nor balance tournaments, not this
    // one, and only announced, registering, seating or running ones.
    virtual void refreshSatellites() = 0;
    // Asks the server for the satellites when the tournament qualifies and none is pending.
    virtual void requestSatellites() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    std::vector<CTournamentInfo> satellites;
    std::vector<std::size_t> rowIndex;  // the shown records, in display order
    std::unique_ptr<scl::IStatic> background;
    std::unique_ptr<scl::IStatic> caption;
    scl::CGrid grid{this};
};

// Whether a satellite is listed for the tournament.
bool isListedSatellite(const CTournamentInfo& satellite, std::uint32_t tournamentId);

}  // namespace Zevaz::forms
