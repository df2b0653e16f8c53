#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "lobby/shared/LobbyGameTypeBanner.h"

namespace Zevaz::scl {
class IBanner;
}

namespace Zevaz::forms {

class CLobbyTabs;
class CPromotionsBannerPanel;

// What the main lobby's web pages read of the window and hand back to it.
class ILobbyWebPagesHost {
public:
    virtual ~ILobbyWebPagesHost() = default;
    virtual const CLobbyTabs& tabs() const = 0;
    // The section shown (-1: none).
    virtual int section() const = 0;
    // Pages may start now: the window places its panels that hold pages.
    virtual void placePagePanels() = 0;
};

// The main lobby's web pages over its lists: they start only once the window's first frame is
// painted (starting the web engine holds the first frame); the game-type banner follows the
// section by its word; the promotions and rewards pages take the list area's place in their
// two views. GUI thread only.
class CLobbyWebPages {
public:
    CLobbyWebPages(ILobbyWebPagesHost& host, gui::CWidgetZevazDialog& window);
    ~CLobbyWebPages();
    CLobbyWebPages(const CLobbyWebPages&) = delete;
    CLobbyWebPages& operator=(const CLobbyWebPages&) = delete;

    // Whether pages may start: after the first frame (or, for a window not shown by the next
    // turn, then).
    bool allowed() const { return m_allowed; }
    // Asks for the pages to start after the first frame; nothing when asked before.
    void allowAfterFirstFrame();

    // The game-type banner of the shown section; none off the poker page, and none before the
    // pages may start (they start it then).
    void showGameTypeBanner(bool scale);
    // The banner word of a section: "promo", "rewards", "rapid", "chinese", "cash", "mytourns",
    // "spins", "sng" or "mtt".
    kel::base::CStringUtf8 wordOfSection(int section) const;
    CLobbyGameTypeBanner& gameTypeBanner() { return m_gameTypeBanner; }

    CPromotionsBannerPanel& promotions() { return *m_promotions; }
    CPromotionsBannerPanel& rewards() { return *m_rewards; }
    // Placed where the skin lays them out, hidden; hidden again where it no longer does.
    void placePromotions();
    // Each page shows in its own view only, over the list area.
    void showPromotions();
    // The pages of the banner and the promotions, which panels shown over them cover.
    std::vector<scl::IBanner*> pages() const;

private:
    void allowNow();

    ILobbyWebPagesHost& m_host;
    gui::CWidgetZevazDialog& m_window;
    CLobbyGameTypeBanner m_gameTypeBanner;
    std::unique_ptr<CPromotionsBannerPanel> m_promotions;
    std::unique_ptr<CPromotionsBannerPanel> m_rewards;
    bool m_allowed = false;
    bool m_firstFrameAwaited = false;
};

}  // namespace Zevaz::forms
