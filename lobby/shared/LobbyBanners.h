#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/geometry/Geometry.h"

namespace Zevaz::gui {
class CBannerContainer;
class CWidgetZevazDialog;
}  // namespace Zevaz::gui
namespace Zevaz::scl {
class IBanner;
class IBannerEvents;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The lobby's web banners: the two of the window's banner container ("/banner_one",
// "/banner_two"), the main lobby's five fixed banners ("/banner_info", "/banner1" to
// "/banner4") and the extended lobby's numbered row ("/banners/banner[num=%1]"). It makes them
// from the skin, points them at their pages, and freezes those a panel shown over the lobby
// covers. The lobbies cover by different rules: the main lobby freezes each banner (its panels'
// pages too) while a shown panel overlaps it, the extended lobby freezes its container's two
// that the first shown panel overlaps until the last one hides. GUI thread only.
class CLobbyBanners {
public:
    enum class Covering {
        kWhileOverlapped,
        kUntilLastHides,
    };
    // The pages of the lobby's own panels that a shown panel covers as well (null: none).
    using PanelPages = std::function<std::vector<scl::IBanner*>()>;
    // The menu bar's height where it has items and shows, else 0.
    using MenuBarHeight = std::function<int()>;

    CLobbyBanners(gui::CWidgetZevazDialog& window, gui::CBannerContainer& container,
                  Covering covering, PanelPages panelPages = nullptr,
                  MenuBarHeight menuBarHeight = nullptr);
    ~CLobbyBanners();
    CLobbyBanners(const CLobbyBanners&) = delete;
    CLobbyBanners& operator=(const CLobbyBanners&) = delete;

    // The container's two made anew under these ids, each pointed at its page once made.
    void createContainerBanners(int firstId, int secondId);
    // The main lobby's five: made where the skin has their nodes, gone where it has not any more.
    void createFixedBanners();
    // The extended lobby's row made anew, numbered from 0 up to the first gap, each shown under
    // the menu bar and reporting to the events (its close requests).
    void loadRow(int id, scl::IBannerEvents* events);
    // The row's banners go (closing).
    void dropRow();
    // Every made banner pointed at its page again (an address of the configuration is known
    // only once it has come): the fixed five, then the container's two, then the row.
    void pointAtPages();
    // A build starts: the banners are made anew, none is covered.
    void forgetCovered() { m_covered.clear(); }

    // A panel shown over the lobby (show) or hidden, and the screen areas the shown panels
    // cover: the new one's when shown, those of the panels still shown when hidden.
    void cover(bool show, const std::vector<scl::CPosition>& areas);

    // In their fixed order: the container's two, the fixed five, the row, the panels' pages.
    // Entries may be null (a container banner not made yet, a panel page not there).
    std::vector<scl::IBanner*> all() const;
    const std::vector<std::unique_ptr<scl::IBanner>>& row() const { return m_row; }
    // The container's two and the row: the banners whose close requests the lobby hears.
    bool owns(const scl::IBanner* banner) const;

private:
    void coverWhileOverlapped(bool show, const std::vector<scl::CPosition>& areas);
    void coverUntilLastHides(bool show, const std::vector<scl::CPosition>& areas);

    gui::CWidgetZevazDialog& m_window;
    gui::CBannerContainer& m_container;
    Covering m_covering;
    PanelPages m_panelPages;
    MenuBarHeight m_menuBarHeight;
    std::vector<std::unique_ptr<scl::IBanner>> m_fixed;
    std::vector<std::unique_ptr<scl::IBanner>> m_row;
    // Banners frozen here because a panel lies over them.
    std::vector<scl::IBanner*> m_covered;
};

}  // namespace Zevaz::forms
