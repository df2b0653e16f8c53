#pragma once

#include <functional>

namespace Zevaz::cc {
class CCountryList;
}
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class CGrid;
}

namespace Zevaz::forms {

class CLobbyControls;
class CLobbyTabs;
class CLobbyViews;

// The grid of the selected table's players ("/game-table-info-grid"): the sections it serves
// and its country flags. GUI thread only.
class CLobbyPlayersGrid {
public:
    // The room's countries are read when the flags are first needed.
    CLobbyPlayersGrid(CLobbyControls& controls, const CLobbyViews& views, const CLobbyTabs& tabs,
                      const gui::IZevazDialog& window,
                      std::function<const cc::CCountryList&()> countries);

    // The grid; null in the rapid section, whose players have a grid of their own, which this
    // window does not make.
    scl::CGrid* grid();
    // Outside the tables' sections, and in the rapid section, the grid goes from view.
    void hideOutsideItsSections();
    // The country flags, from the skin and the room's country list.
    void loadCountryFlags();

private:
    bool rapidSection() const;

    CLobbyControls& m_controls;
    const CLobbyViews& m_views;
    const CLobbyTabs& m_tabs;
    const gui::IZevazDialog& m_window;
    std::function<const cc::CCountryList&()> m_countries;
};

}  // namespace Zevaz::forms
