#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"
#include "tournaments/tabs/EmbeddedInfoPanels.h"

namespace Zevaz::forms {

// The status tab of a tournament lobby: the tournament's comment, and the prize pool, entries,
// level and stacks info panels where the skin puts them. The skin may lay the tab out per
// display state ("[state=R]") and per place of the comment ("[atTop=true]" when an announced
// tournament's comment shows at the top); a change of state rebuilds the info panels from the
// nodes of the new state.
class ITournamentLobbyStatusPanel {
public:
    ITournamentLobbyStatusPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    virtual ~ITournamentLobbyStatusPanel();

    // Kind 0 the widget variant, 1 the QML one, else null. The host owns the tab.
    static ITournamentLobbyStatusPanel* create(int kind, const CTournamentPanelParts& parts,
                                               std::uint32_t tournamentId,
                                               const kel::base::CStringUtf8& layoutPath);
    virtual gui::IZevazPanel* panel() = 0;
    // Nothing for the current id; else the tab shows the other tournament.
    virtual void setTournamentId(std::uint32_t id) = 0;
    // The comment, then the prize pool, entries, level and stacks panels.
    virtual void updateAll() = 0;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    bool commentAtTop = false;
    std::unique_ptr<scl::IStatic> commentLabel;
    CEmbeddedInfoPanel prizePoolPanel;
    CEmbeddedInfoPanel entriesPanel;
    CEmbeddedInfoPanel levelPanel;
    CEmbeddedInfoPanel stacksPanel;
};

}  // namespace Zevaz::forms
