#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::scl {
class IBanner;
}

namespace Zevaz::forms {

class CGameTypeBannerPanel;

// The web banner over a lobby's lists that follows the lobby page the player is on, and the
// jackpot its page shows. The lobbies find its node differently: the main lobby by the page's
// word ("/gametype_banner[type=cash]"), falling back on the common banner told the word; the
// extended lobby has one "/gametype_banner" that reloads with the lobby mode's type. GUI thread
// only.
class CLobbyGameTypeBanner {
public:
    // Makes the unplaced panel for the layout path (null: none); without one the panel is a
    // CGameTypeBannerPanel over the window's skin.
    using Maker = std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& layoutPath)>;

    explicit CLobbyGameTypeBanner(gui::CWidgetZevazDialog& window, Maker maker = nullptr);
    ~CLobbyGameTypeBanner();
    CLobbyGameTypeBanner(const CLobbyGameTypeBanner&) = delete;
    CLobbyGameTypeBanner& operator=(const CLobbyGameTypeBanner&) = delete;

    // The main lobby's rule: the skin's banner of the word, else the common one told the word;
    // none without either node. A banner of another node goes, the same one stays.
    void showForWord(const kel::base::CStringUtf8& word, bool scale);
    // The extended lobby's rule: its one banner, made hidden where the skin lays it out (an
    // error box when it does not), moved under the menu bar, then shown and, for a lobby mode
    // (type not empty), reloaded with the mode's type.
    void showForMode(const kel::base::CStringUtf8& type, int menuBarHeight);
    void remove();

    // The jackpot the banner's page shows; told only when it changed, and to a banner made later.
    void tellJackpot(std::int64_t amount);
    std::int64_t jackpot() const { return m_jackpot; }

    gui::IZevazPanel* panel() const { return m_panel; }
    // The panel's place among the window's panels (its teardown and its registry).
    gui::CPanelRef<gui::IZevazPanel>& place() { return m_panel; }
    // The banner's page, null without a banner: panels shown over it cover it.
    scl::IBanner* page() const;
    // The extended lobby's covering: frozen when the shown panel's area overlaps it, thawed
    // when the last panel hides.
    void freeze(bool show, const scl::CPosition& area);

private:
    CGameTypeBannerPanel* banner() const;
    gui::IZevazPanel* make(const kel::base::CStringUtf8& path);
    void tellKnownJackpot();

    gui::CWidgetZevazDialog& m_window;
    Maker m_maker;
    gui::CPanelRef<gui::IZevazPanel> m_panel;
    std::int64_t m_jackpot = 0;
};

}  // namespace Zevaz::forms
