/*
 * Keeps at most one banner panel for a lobby window and passes it the game type and the jackpot.
 * showForWord picks a skin node on each call and swaps the panel when the node differs, while
 * showForMode makes its panel once and afterwards only shows and retypes it. Both get panels from
 * make and finish a new one with tellKnownJackpot, so an amount told earlier reaches it. m_panel
 * is the shared state; tellJackpot, page and freeze reach it through banner() and accept that
 * there may be none.
 */
#include "lobby/shared/LobbyGameTypeBanner.h"

#include <string>

#include "base/xml/Xml.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/shared/ScreenAreas.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The extended lobby's banner is made hidden and shown once placed.
constexpr std::uint32_t kHiddenModeBanner = 0x40;

CStringUtf8 jackpotText(std::int64_t value) {
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

CLobbyGameTypeBanner::CLobbyGameTypeBanner(gui::CWidgetZevazDialog& window, Maker maker)
    : m_window(window), m_maker(std::move(maker)) {}

CLobbyGameTypeBanner::~CLobbyGameTypeBanner() = default;

// Null without a panel and also when the Maker supplied a panel of another class, so callers test
// the result before using it.
CGameTypeBannerPanel* CLobbyGameTypeBanner::banner() const {
    return dynamic_cast<CGameTypeBannerPanel*>(m_panel.get());
}

gui::IZevazPanel* CLobbyGameTypeBanner::make(const CStringUtf8& path) {
    if (m_maker)
        return m_maker(path);
    // The lambda asks the window for its loader at each call instead of storing it. It holds this,
    // so this object has to outlive any call the panel makes to it.
    return new CGameTypeBannerPanel(
        m_window.dataModel(), m_window.pump(), path,
        [this]() -> gui::CResLoader& { return m_window.getResLoader(); });
}

void CLobbyGameTypeBanner::showForWord(const CStringUtf8& word, bool scale) {
    gui::CResLoader& loader = m_window.getResLoader();
    CStringUtf8 path =
        m_window.nodePath(("/gametype_banner[type=" + std::string(word.c_str()) + "]").c_str());
    const bool common = !loader.hasNode(path);
    if (common)
        path = m_window.nodePath("/gametype_banner[type=common]");
    // A banner of another node goes; the common one stays and is told the new word, which
    // loads its page again only when the word changed.
    const auto* shown = dynamic_cast<const gui::IZevazDialog*>(m_panel.get());
    if (m_panel && (!shown || shown->getLayoutPath() != path))
        remove();
    // Comes after the removal above, so a skin with neither node ends with no banner instead of
    // the previous word's.
    if (!loader.hasNode(path))
        return;
    if (!m_panel) {
        m_panel = m_window.createPanel(
            &m_window, [this, path] { return make(path); }, scale, true);
        tellKnownJackpot();
    }
    if (!m_panel)
        return;
    scl::IWindow* window = m_panel->panelForm().formWindow();
    if (window->isCreated() && window->isHidden())
        window->show(true);
    if (common && !word.isEmpty())
        if (CGameTypeBannerPanel* panel = banner())
            panel->setPanelType(word);
}

void CLobbyGameTypeBanner::showForMode(const CStringUtf8& type, int menuBarHeight) {
    if (!m_panel) {
        gui::IZevazPanel* panel = make(m_window.getLayoutPath() + "/gametype_banner");
        if (!panel)
            return;
        gui::CResLoader& loader = m_window.getResLoader();
        const bool scaled = loader.isScaled();
        // Applied only when the loader was not scaled yet, and cleared again below, also after a
        // caught EXmlException. A loader that was already scaled stays so.
        if (!scaled)
            m_window.applyScaling();
        try {
            loader.createPanel(&m_window, -1, kHiddenModeBanner, panel);
            m_panel = panel;
            if (menuBarHeight > 0) {
                scl::IWindow* window = panel->panelForm().formWindow();
                scl::CPosition rect = window->getFrameRect();
                // Happens only at creation, so later calls do not push the banner further down: y
                // 10 under a bar of 20 becomes 30 once.
                rect.y += menuBarHeight;
                window->setRect(rect);
            }
            tellKnownJackpot();
        } catch (const kel::base::xml::EXmlException& e) {
            // Not modal: the window may be gone when a modal box returned.
            m_window.errorBoxAsync(m_window.getString(e.what()), kProductTitle, {});
            gui::CWidgetZevazDialog::deletePanel(panel);
        }
        if (!scaled)
            loader.clearScaling();
    }
    if (!m_panel)
        return;
    scl::IWindow* window = m_panel->panelForm().formWindow();
    if (!window->isCreated())
        return;
    if (window->isHidden())
        window->show(true);
    if (!type.isEmpty())
        if (CGameTypeBannerPanel* panel = banner())
            panel->setBannerType(type);
}

void CLobbyGameTypeBanner::remove() {
    gui::CWidgetZevazDialog::deletePanel(m_panel);
}

void CLobbyGameTypeBanner::tellJackpot(std::int64_t amount) {
    if (amount == m_jackpot)
        return;
    // Stored before looking for a banner, so an amount told while none exists is kept for the next
    // one. The field starts at 0, so a first amount of 0 counts as unchanged.
    m_jackpot = amount;
    if (CGameTypeBannerPanel* panel = banner())
        panel->setJackPot(jackpotText(amount));
}

void CLobbyGameTypeBanner::tellKnownJackpot() {
    // A new banner's page shows the jackpot known so far.
    if (CGameTypeBannerPanel* panel = banner(); panel && m_jackpot != 0)
        panel->setJackPot(jackpotText(m_jackpot));
}

scl::IBanner* CLobbyGameTypeBanner::page() const {
    const CGameTypeBannerPanel* panel = banner();
    return panel ? panel->banner() : nullptr;
}

void CLobbyGameTypeBanner::freeze(bool show, const scl::CPosition& area) {
    CGameTypeBannerPanel* panel = banner();
    // Thawing ignores the area; only freezing depends on the overlap.
    if (panel && panel->isCreated() && (!show || windowOverlaps(*panel, area)))
        panel->freeze(show);
}

}  // namespace Zevaz::forms
