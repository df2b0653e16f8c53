#include "lobby/mainlobby/LobbyViews.h"

#include <vector>

#include "app/manager/TableWindow.h"
#include "controls/grid/Grid.h"
#include "lobby/mainlobby/GameTypeTabs.h"
#include "lobby/mainlobby/LobbyTabs.h"

namespace Zevaz::forms {

namespace {

// The game type letter of each list page below 32; 0 for the all-games page.
constexpr std::int32_t kPageLetters[32] = {0,   'H', 'O', 'P', 'X', 'G', '2', '3', 'Y', '4', 'S',
                                           'T', 'R', 'N', 'F', 'U', 'I', 'L', 'M', '1', 'D', 'B',
                                           'E', 'C', 'Q', 'J', '#', '6', 'K', 'A', 'V', 'W'};

const char* const kTablesGridPaths[] = {
    "/game-tables-grid",     "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
    "/game-tables-all-grid", "/game-tables-mixed-grid",   "/game-tables-rummy-grid"};

}  // namespace

CLobbyViews::CLobbyViews(ILobbyViewsHost& host, const CLobbyTabs& tabs)
    : m_host(host), m_tabs(tabs) {}

bool CLobbyViews::show(int section) {
    const bool changed = section != m_section;
    m_section = section;
    return changed;
}

bool CLobbyViews::isBannerView() const {
    return m_tabs.isSpecialSection(m_section, CLobbyTabs::kPromotionsSection) ||
           m_tabs.isSpecialSection(m_section, CLobbyTabs::kRewardsSection);
}

bool CLobbyViews::isTablesView() const {
    return m_tabs.isTablesSection(m_section);
}

bool CLobbyViews::isTournamentView() const {
    return !m_tabs.isCasinoLobby() && m_section >= kTournamentsSection && !isTablesView() &&
           !isBannerView();
}

bool CLobbyViews::isListView() const {
    return !m_tabs.isCasinoLobby() && m_section >= 0 && !isBannerView();
}

scl::CGrid* CLobbyViews::madeGrid(const char* path) const {
    scl::CGrid* grid = m_host.gridAt(path);
    return grid && grid->isCreated() ? grid : nullptr;
}

scl::CGrid* CLobbyViews::currentGrid() {
    if (isTournamentView()) {
        const char* path = m_section == kTournamentsSection ? "/tournaments-grid"
                           : m_section == kSitAndGoSection  ? "/sitandgo-grid"
                           : m_section == kSpinAndGoSection ? "/spin-and-go-grid"
                                                            : "/my-tournaments-grid";
        return m_host.gridAt(path);
    }
    if (!isTablesView())
        return nullptr;
    // The all-games and mixed pages have grids of their own only in skins that lay them out;
    // the others list them in the tables grid, whose layout group their tabs show.
    if (m_section == 0)
        if (scl::CGrid* grid = madeGrid("/game-tables-all-grid"))
            return grid;
    if (m_section == 13)
        return m_host.gridAt("/game-tables-chinese-grid");
    if (m_section >= 14 && m_section <= 18)
        return m_host.gridAt("/game-tables-chinese-openface-grid");
    if (m_section == 26)
        if (scl::CGrid* grid = madeGrid("/game-tables-mixed-grid"))
            return grid;
    return m_host.gridAt("/game-tables-grid");
}

bool CLobbyViews::isTablesGrid(const scl::CGrid* grid) const {
    for (const char* path : kTablesGridPaths)
        if (m_host.gridAt(path) == grid)
            return true;
    return false;
}

bool CLobbyViews::listsTableInSection(const CTableInfo& table, int section) const {
    // Rummy tables are listed like any other: the all-games page shows them, or the room's
    // rummy games could never be reached from the lobby.
    const std::int32_t letter = table.GT;
    // The all-games list is every table the room lists, its fast-fold pools too (else its count
    // fell one short of the room's tables the status bar counts); the rapid section lists only
    // the pools, and no other page lists them.
    if (m_tabs.isSpecialSection(section, CLobbyTabs::kAllGamesSection))
        return true;
    if (cc::isFastFoldTable(table) != m_tabs.isSpecialSection(section, CLobbyTabs::kRapidSection))
        return false;
    // A family's list holds its games, a game's page the games its tab lists: every game the
    // room deals is under its family's tab, whether or not it has a tab of its own.
    if (const int family = m_tabs.familyTabOfSection(section); family >= 0)
        return familyTabOfGameType(letter) == family;
    if (section >= 0 && section < kTournamentsSection)
        return listingPageOfGameType(letter) == section;
    return true;
}

std::int32_t CLobbyViews::gameTypeLetterOfPage(int page) {
    return page >= 0 && page < kTournamentsSection ? kPageLetters[page] : 0;
}

std::int32_t CLobbyViews::sectionGameType() const {
    return isTablesView() ? gameTypeLetterOfPage(m_section) : 0;
}

std::int32_t CLobbyViews::listRequestGameType() const {
    // A page that lists one game asks the room for that game's tables; a page of several asks
    // for them all, its own test keeping the others out.
    if (!isTablesView())
        return 0;
    const std::vector<std::int32_t>& games = gameTypesOfPage(m_section);
    return games.size() == 1 && m_tabs.familyTabOfSection(m_section) < 0 ? games.front() : 0;
}

}  // namespace Zevaz::forms
