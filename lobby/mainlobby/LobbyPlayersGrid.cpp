/*
 * Ties the players' grid to the lobby's current view and section: it is handed out or withheld,
 * hidden, and given its country flags. The section is asked anew at each call, so a tab change
 * needs no notice here. Hiding and flag loading look the grid up by path instead of through
 * grid(), which answers null in the rapid section, just where a grid left in view must still be
 * reached.
 */
#include "lobby/mainlobby/LobbyPlayersGrid.h"

#include "controls/grid/Grid.h"
#include "dialogs/framework/ZevazDialog.h"
#include "lobby/mainlobby/LobbyTabs.h"
#include "lobby/mainlobby/LobbyViews.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/TablePlayerRows.h"

namespace Zevaz::forms {

namespace {

constexpr const char* kGridPath = "/game-table-info-grid";

}  // namespace

CLobbyPlayersGrid::CLobbyPlayersGrid(CLobbyControls& controls, const CLobbyViews& views,
                                     const CLobbyTabs& tabs, const gui::IZevazDialog& window,
                                     std::function<const cc::CCountryList&()> countries)
    : m_controls(controls),
      m_views(views),
      m_tabs(tabs),
      m_window(window),
      m_countries(std::move(countries)) {}

bool CLobbyPlayersGrid::rapidSection() const {
    return m_tabs.isSpecialSection(m_views.current(), CLobbyTabs::kRapidSection);
}

scl::CGrid* CLobbyPlayersGrid::grid() {
    return rapidSection() ? nullptr : m_controls.gridAt(kGridPath);
}

void CLobbyPlayersGrid::hideOutsideItsSections() {
    scl::CGrid* players = m_controls.gridAt(kGridPath);
    // A grid without a window yet is left alone.
    if (players && players->isCreated() && (!m_views.isTablesView() || rapidSection()))
        players->show(false);
}

void CLobbyPlayersGrid::loadCountryFlags() {
    if (scl::CGrid* players = m_controls.gridAt(kGridPath))
        utils::registerCountryFlags(*players, m_window.getResLoader(), m_window.getLayoutPath(),
                                    m_countries());
}

}  // namespace Zevaz::forms
