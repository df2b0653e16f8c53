#pragma once

#include <cstdint>

#include "protocol/records/TableInfo.h"

namespace Zevaz::scl {
class CGrid;
}

namespace Zevaz::forms {

class CLobbyTabs;

// The one lobby operation the views need: the grid at a path of the lobby's form.
class ILobbyViewsHost {
public:
    virtual ~ILobbyViewsHost() = default;
    virtual scl::CGrid* gridAt(const char* path) = 0;
};

// Which list the main lobby shows: the section the game-type tabs chose (-1 before any), what
// kind of list it is, the grid that shows it and the game type it lists. GUI thread only.
class CLobbyViews {
public:
    // The sections of the tournament lists; the player's own tournaments lie above the last.
    static constexpr int kTournamentsSection = 32;
    static constexpr int kSitAndGoSection = 33;
    static constexpr int kSpinAndGoSection = 34;

    CLobbyViews(ILobbyViewsHost& host, const CLobbyTabs& tabs);

    // The shown section, -1 before the tabs chose one.
    int current() const { return m_section; }
    // Shows the section; true when it is another than the one shown.
    bool show(int section);

    // The promotions and rewards pages, which show no list.
    bool isBannerView() const;
    bool isTablesView() const;
    bool isTournamentView() const;
    // A list of either kind shows (the poker lobby, not a banner page).
    bool isListView() const;
    // The player's own tournaments, in the sections after the spin-and-go one.
    bool isMyTournamentsView() const { return isTournamentView() && m_section > kSpinAndGoSection; }

    // The grid of the shown list, null outside one.
    scl::CGrid* currentGrid();
    // Whether the grid is one of the tables lists' grids.
    bool isTablesGrid(const scl::CGrid* grid) const;

    // Whether a table of the store belongs in a tables section's list: fast-fold tables only
    // (and only they) in the rapid section, a family section only its family.
    bool listsTableInSection(const CTableInfo& table, int section) const;
    // The game type letter of a list page (0 for none) and of the shown tables section.
    static std::int32_t gameTypeLetterOfPage(int page);
    std::int32_t sectionGameType() const;
    // The game type the shown list asks the room for: 0 (every table) for a list of several.
    std::int32_t listRequestGameType() const;

private:
    // The grid at the path when the skin made it, else null.
    scl::CGrid* madeGrid(const char* path) const;

    ILobbyViewsHost& m_host;
    const CLobbyTabs& m_tabs;
    int m_section = -1;
};

}  // namespace Zevaz::forms
