/*
 * Makes the lobby's web banners from the skin, points them at their pages and freezes those that
 * lie under panels. The fixed banners' objects live as long as this object and only their windows
 * come and go, while the row's objects are rebuilt on each load. A banner can exist without a
 * window, so bannerMade is asked before a window is touched. The mode given at construction picks
 * one of two covering rules; only the overlap rule keeps state, in m_covered, whose raw pointers
 * must not outlive the row.
 */
#include "lobby/shared/LobbyBanners.h"

#include <algorithm>
#include <string>

#include "base/xml/Xml.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/ScreenAreas.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Pairs a node path, taken under the window's own path, with the id its banner is created with.
struct CLobbyFixedBanner {
    const char* path;
    int id;
};
// A place in this table is also the place in m_fixed: "/banner2" stands at index 2 and is created
// into m_fixed[2].
const CLobbyFixedBanner kLobbyFixedBanners[] = {{"/banner_info", 10943},
                                                {"/banner1", 10944},
                                                {"/banner2", 10945},
                                                {"/banner3", 10946},
                                                {"/banner4", 10947}};

// The row's banners are made hidden and shown once placed.
constexpr std::uint32_t kBannerRowStyle = 0x40;

// The pointer, its window and the created state are tested in that order, so a null banner or one
// without a window gives false and is never dereferenced.
bool bannerMade(scl::IBanner* banner) {
    return banner && banner->bannerWindow() && banner->bannerWindow()->isCreated();
}

// Only the window goes. The banner object stays, so createFixedBanners can later create into the
// same object again.
void destroyBannerWindow(scl::IBanner& banner) {
    if (bannerMade(&banner))
        banner.bannerWindow()->destroyWindow();
}

}  // namespace

CLobbyBanners::CLobbyBanners(gui::CWidgetZevazDialog& window, gui::CBannerContainer& container,
                             Covering covering, PanelPages panelPages, MenuBarHeight menuBarHeight)
    : m_window(window),
      m_container(container),
      m_covering(covering),
      m_panelPages(std::move(panelPages)),
      m_menuBarHeight(std::move(menuBarHeight)) {
    // One object for each table row, still without a window, lets createFixedBanners index both by
    // the same number.
    for (std::size_t i = 0; i < std::size(kLobbyFixedBanners); ++i)
        m_fixed.push_back(std::make_unique<scl::CWidgetBanner>());
}

CLobbyBanners::~CLobbyBanners() = default;

void CLobbyBanners::createContainerBanners(int firstId, int secondId) {
    m_container.createFirstBanner(m_window, firstId, m_window.nodePath("/banner_one"));
    m_container.createSecondBanner(m_window, secondId, m_window.nodePath("/banner_two"));
    // The pointers are read from the container only after both create calls, so the banners just
    // made are the ones pointed at their pages.
    for (scl::IBanner* banner : {m_container.firstBanner(), m_container.secondBanner()})
        if (bannerMade(banner))
            gui::initBanner(*banner, m_window.modelBasics());
}

void CLobbyBanners::createFixedBanners() {
    gui::CResLoader& loader = m_window.getResLoader();
    for (std::size_t i = 0; i < std::size(kLobbyFixedBanners); ++i) {
        const CLobbyFixedBanner& fixed = kLobbyFixedBanners[i];
        scl::IBanner& banner = *m_fixed[i];
        // A banner of a skin used before goes with its node.
        if (!loader.hasNode(m_window.nodePath(fixed.path))) {
            destroyBannerWindow(banner);
            continue;
        }
        try {
            loader.createBanner(&m_window, fixed.id, m_window.nodePath(fixed.path), kPlainStyle,
                                &banner);
            if (bannerMade(&banner))
                gui::initBanner(banner, m_window.modelBasics());
        } catch (const kel::base::xml::EXmlException&) {
            // That banner goes without its page; the others are made as usual.
        }
    }
}

void CLobbyBanners::loadRow(int id, scl::IBannerEvents* events) {
    // The old row goes before the skin is asked, so a skin without "/banners" leaves the row
    // empty.
    dropRow();
    gui::CResLoader& loader = m_window.getResLoader();
    if (!loader.hasNode(m_window.nodePath("/banners")))
        return;
    // Scaling is applied here only when the loader has none yet, and cleared at the end only in
    // that case; a scaling set by the caller stays in force.
    const bool scaled = loader.isScaled();
    if (!scaled)
        m_window.applyScaling();
    const int menuHeight = m_menuBarHeight ? m_menuBarHeight() : 0;
    // Numbered from 0; the first gap ends the row.
    for (int num = 0;; ++num) {
        // With nodes numbered 0, 1 and 3 the row gets two banners: the query for 2 finds nothing
        // and 3 is never reached.
        const CStringUtf8 path = m_window.nodePath(CStringUtf8("/banners/banner[num=") +
                                                   CStringUtf8::fromInt64(num) + "]");
        if (!loader.hasNode(path))
            break;
        std::unique_ptr<scl::IBanner> banner = scl::IBanner::create(m_window.kind());
        loader.createBanner(&m_window, id, path, kBannerRowStyle, banner.get());
        // A banner that got no window ends the row as a gap does; it was not stored yet, so it is
        // destroyed here.
        if (!bannerMade(banner.get()))
            break;
        banner->setEvents(events);
        gui::initBanner(*banner, m_window.modelBasics());
        // The shift comes before show, so the banner first appears in its final place: a frame at
        // y 10 under a menu bar of height 20 moves to y 30.
        if (menuHeight > 0) {
            scl::CPosition rect = banner->bannerWindow()->getFrameRect();
            rect.y += menuHeight;
            banner->bannerWindow()->setRect(rect);
        }
        banner->bannerWindow()->show(true);
        m_row.push_back(std::move(banner));
    }
    if (!scaled)
        loader.clearScaling();
}

void CLobbyBanners::dropRow() {
    for (const auto& banner : m_row) {
        // m_covered holds raw pointers, so the row's entries must leave it before m_row.clear()
        // destroys the banners they point to.
        m_covered.erase(std::remove(m_covered.begin(), m_covered.end(), banner.get()),
                        m_covered.end());
        destroyBannerWindow(*banner);
    }
    m_row.clear();
}

// Goes by its own order, not that of all(), and leaves out the panels' pages. A container banner
// that is still null is skipped by bannerMade.
void CLobbyBanners::pointAtPages() {
    std::vector<scl::IBanner*> order;
    for (const auto& banner : m_fixed)
        order.push_back(banner.get());
    order.push_back(m_container.firstBanner());
    order.push_back(m_container.secondBanner());
    for (const auto& banner : m_row)
        order.push_back(banner.get());
    for (scl::IBanner* banner : order)
        if (bannerMade(banner))
            gui::initBanner(*banner, m_window.modelBasics());
}

std::vector<scl::IBanner*> CLobbyBanners::all() const {
    std::vector<scl::IBanner*> banners{m_container.firstBanner(), m_container.secondBanner()};
    for (const auto& banner : m_fixed)
        banners.push_back(banner.get());
    for (const auto& banner : m_row)
        banners.push_back(banner.get());
    if (m_panelPages)
        for (scl::IBanner* page : m_panelPages())
            banners.push_back(page);
    return banners;
}

bool CLobbyBanners::owns(const scl::IBanner* banner) const {
    // Without this test null would count as owned whenever a container banner is null too.
    if (!banner)
        return false;
    if (banner == m_container.firstBanner() || banner == m_container.secondBanner())
        return true;
    return std::any_of(m_row.begin(), m_row.end(),
                       [banner](const auto& mine) { return mine.get() == banner; });
}

void CLobbyBanners::cover(bool show, const std::vector<scl::CPosition>& areas) {
    if (m_covering == Covering::kWhileOverlapped)
        coverWhileOverlapped(show, areas);
    else
        coverUntilLastHides(show, areas);
}

void CLobbyBanners::coverWhileOverlapped(bool show, const std::vector<scl::CPosition>& areas) {
    for (scl::IBanner* banner : all()) {
        if (!bannerMade(banner))
            continue;
        scl::IWindow& window = *banner->bannerWindow();
        // An empty list of areas overlaps nothing, which is how hiding the last panel releases the
        // banners.
        const bool overlapped = std::any_of(areas.begin(), areas.end(), [&window](const auto& a) {
            return windowOverlaps(window, a);
        });
        const auto covered = std::find(m_covered.begin(), m_covered.end(), banner);
        // A banner already hidden is neither frozen nor recorded, so hiding the panel later leaves
        // it alone.
        if (show && overlapped && !window.isHidden()) {
            banner->freeze(true);
            // Say panels A and B both lie over this banner. Hiding A passes B's area, which still
            // overlaps, so the banner stays frozen; hiding B passes no area, and it is released.
            m_covered.push_back(banner);
        } else if (!show && !overlapped && covered != m_covered.end()) {
            // Only what was covered here comes back: a banner the skin hides stays hidden.
            banner->freeze(false);
            m_covered.erase(covered);
        }
    }
}

// Takes the container's two and the row, without the fixed banners and the panels' pages, and
// leaves m_covered untouched.
void CLobbyBanners::coverUntilLastHides(bool show, const std::vector<scl::CPosition>& areas) {
    std::vector<scl::IBanner*> banners{m_container.firstBanner(), m_container.secondBanner()};
    for (const auto& banner : m_row)
        banners.push_back(banner.get());
    for (scl::IBanner* banner : banners) {
        if (!bannerMade(banner))
            continue;
        const bool overlapped = std::any_of(areas.begin(), areas.end(), [banner](const auto& area) {
            return windowOverlaps(*banner->bannerWindow(), area);
        });
        // The areas count only when showing. On a hide each made banner here is released, whether
        // or not an area still overlaps it.
        if (!show || overlapped)
            banner->freeze(show);
    }
}

}  // namespace Zevaz::forms
