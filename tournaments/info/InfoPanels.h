#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {
class IZevazPanel;
}
namespace Zevaz::scl {
class IProgressBar;
}

namespace Zevaz::forms {

class ITournamentLobbyInfoPanelBase;
struct CTournamentPanelParts;

// What a host holds of an embedded info panel: the panel to place and delete, and its rows.
class ITournamentLobbyInfoPanel {
public:
    virtual ~ITournamentLobbyInfoPanel() = default;
    virtual gui::IZevazPanel* panel() = 0;
    virtual ITournamentLobbyInfoPanelBase& info() = 0;
};

// Each factory: kind 0 builds the widget variant, kind 1 the QML one, any other kind null. An
// empty layout path makes the panel use its own default node. The caller owns the panel.

// Total, regular and bounty pools, buy-in, re-buys and re-entries, bounty per player.
class ITournamentLobbyPrizePoolInfoPanel : public ITournamentLobbyInfoPanel {
public:
    static ITournamentLobbyPrizePoolInfoPanel* create(int kind, const CTournamentPanelParts& parts,
                                                      std::uint32_t tournamentId,
                                                      const kel::base::CStringUtf8& layoutPath);
};

// Stacks over the tournament's tables: largest, smallest, average; an announcement before.
class ITournamentLobbyStacksInfoPanel : public ITournamentLobbyInfoPanel {
public:
    static ITournamentLobbyStacksInfoPanel* create(int kind, const CTournamentPanelParts& parts,
                                                   std::uint32_t tournamentId,
                                                   const kel::base::CStringUtf8& layoutPath);
};

// Structure: bounty, breaks, table size, late registration, re-buys, add-on, minimum players.
class ITournamentLobbyStructureInfoPanel : public ITournamentLobbyInfoPanel {
public:
    static ITournamentLobbyStructureInfoPanel* create(int kind, const CTournamentPanelParts& parts,
                                                      std::uint32_t tournamentId,
                                                      const kel::base::CStringUtf8& layoutPath);
};

// Registration date, entries registered and in play, the logged-in player's rank with its
// trend, re-entries and re-buys made, places paid.
class ITournamentLobbyEntriesInfoPanel : public ITournamentLobbyInfoPanel {
public:
    static ITournamentLobbyEntriesInfoPanel* create(int kind, const CTournamentPanelParts& parts,
                                                    std::uint32_t tournamentId,
                                                    const kel::base::CStringUtf8& layoutPath);
    // The rank of the previous refresh that found the player (-1: none), and +1 when the rank
    // number grew at its last change, -1 when it fell, 0 unchanged or out.
    std::int32_t lastRank = -1;
    std::int32_t rankTrend = 0;
};

// The level: countdowns to the next level and break, starting stack, blinds (unit costs for
// Chinese poker) and antes, and the elapsed part of the level in a progress bar.
class ITournamentLobbyLevelInfoPanel : public ITournamentLobbyInfoPanel {
public:
    static ITournamentLobbyLevelInfoPanel* create(int kind, const CTournamentPanelParts& parts,
                                                  std::uint32_t tournamentId,
                                                  const kel::base::CStringUtf8& layoutPath);
    virtual scl::IProgressBar* progressBar() = 0;
};

}  // namespace Zevaz::forms
