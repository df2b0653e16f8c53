/*
 * Keeps the lobby's web pages back until its window has painted once, then has the window place
 * its page panels and shows the game-type banner. A banner request made too early starts that
 * wait, and allowNow, reached from the paint watch or from the posted fallback, opens the gate a
 * single time. The banner's page follows from a word worked out from the section number. The
 * promotions and rewards panels are made with the object, placed hidden, and switched by
 * showPromotions as the section changes.
 */
#include "lobby/mainlobby/LobbyWebPages.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

#include "base/xml/Xml.h"
#include "lobby/mainlobby/LobbyTabs.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr int kPagesFirstFrameLatestMs = 3000;
// The promotions pages are placed hidden until their view is chosen.
constexpr std::uint32_t kHiddenPromotionsPage = 0x40;

// Runs its task once, on the turn after the first paint of the widget it watches: once the
// frame is on the screen.
class CFirstFrameWatch : public QObject {
public:
    // The widget is also the QObject parent, so a watch that sees no paint goes with its widget.
    CFirstFrameWatch(QWidget* widget, std::function<void()> painted)
        : QObject(widget), m_widget(widget), m_painted(std::move(painted)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint && m_painted) {
            // The widget is the timer's context: if it is destroyed before the next turn, the task
            // is dropped instead of running on a dead window.
            QTimer::singleShot(0, m_widget, std::move(m_painted));
            m_painted = nullptr;
            m_widget->removeEventFilter(this);
            // Deferred, because the object is still running its own eventFilter here.
            deleteLater();
        }
        // False passes the event on, so the widget still paints.
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_painted;
};

}  // namespace

CLobbyWebPages::CLobbyWebPages(ILobbyWebPagesHost& host, gui::CWidgetZevazDialog& window)
    : m_host(host), m_window(window), m_gameTypeBanner(window) {
    const auto skin = [this]() -> gui::CResLoader& { return m_window.getResLoader(); };
    m_promotions = std::make_unique<CPromotionsBannerPanel>(
        window.dataModel(), window.pump(), nullptr, window.getLayoutPath() + "/promotions_panel",
        skin);
    m_rewards =
        std::make_unique<CPromotionsBannerPanel>(window.dataModel(), window.pump(), nullptr,
                                                 window.getLayoutPath() + "/rewards_panel", skin);
    // Held here; closing the window never deletes them.
    m_promotions->setDeleteWhenFinished(false);
    m_rewards->setDeleteWhenFinished(false);
}

// Defined here because the header knows CPromotionsBannerPanel by a forward declaration alone, and
// unique_ptr needs the full type to delete it.
CLobbyWebPages::~CLobbyWebPages() = default;

void CLobbyWebPages::allowAfterFirstFrame() {
    if (m_allowed || m_firstFrameAwaited)
        return;
    QWidget* widget = m_window.qtWidget();
    if (!widget) {
        // With no Qt widget there is no paint to watch, so the gate opens at once; the panels are
        // not placed from this path.
        m_allowed = true;
        return;
    }
    m_firstFrameAwaited = true;
    new CFirstFrameWatch(widget, [this] { allowNow(); });
    // A window still not shown has no frame to wait for; a shown one that is never painted
    // (covered, minimised) gets its pages a little later all the same.
    m_window.postTask(
        [this] {
            if (!m_window.qtWidget()->isVisible())
                allowNow();
            else
                QTimer::singleShot(kPagesFirstFrameLatestMs, m_window.qtWidget(),
                                   [this] { allowNow(); });
        },
        true);
}

void CLobbyWebPages::allowNow() {
    // Both the paint watch and the fallback may arrive. If the paint comes after 200 ms, the timer
    // set for 3000 ms ends here and nothing is placed twice.
    if (m_allowed)
        return;
    // Set before the banner call below, which would otherwise take its not-allowed branch and
    // return without showing anything.
    m_allowed = true;
    if (!m_window.isCreated())
        return;
    m_host.placePagePanels();
    showGameTypeBanner(!m_window.getResLoader().isScaled());
}

CStringUtf8 CLobbyWebPages::wordOfSection(int section) const {
    const CLobbyTabs& tabs = m_host.tabs();
    // The special sections are asked for before the plain number tests, since their numbers are
    // assigned by the tabs and could otherwise fall into a range such as 35 and above.
    if (tabs.isSpecialSection(section, CLobbyTabs::kPromotionsSection))
        return "promo";
    if (tabs.isSpecialSection(section, CLobbyTabs::kRewardsSection))
        return "rewards";
    if (tabs.isTablesSection(section)) {
        if (tabs.isSpecialSection(section, CLobbyTabs::kRapidSection))
            return "rapid";
        // The bounds are inclusive: 13 and 18 give "chinese", 12 and 19 give "cash".
        return section >= 13 && section <= 18 ? "chinese" : "cash";
    }
    if (section >= 35)
        return "mytourns";
    if (section == 34)
        return "spins";
    if (section == 33)
        return "sng";
    if (section == 32)
        return "mtt";
    // Reached by a section below 32 that is no tables section, such as -1 before any choice.
    return "cash";
}

void CLobbyWebPages::showGameTypeBanner(bool scale) {
    const CLobbyTabs& tabs = m_host.tabs();
    if (!tabs.gameTypeGroup().checkedButton() || tabs.isCasinoLobby()) {
        m_gameTypeBanner.remove();
        return;
    }
    if (!m_allowed) {
        allowAfterFirstFrame();
        return;
    }
    m_gameTypeBanner.showForWord(wordOfSection(m_host.section()), scale);
}

void CLobbyWebPages::placePromotions() {
    gui::CResLoader& loader = m_window.getResLoader();
    for (CPromotionsBannerPanel* panel : {m_promotions.get(), m_rewards.get()}) {
        scl::IWindow& window = *panel->formWindow();
        if (loader.hasNode(panel->getLayoutPath())) {
            try {
                // Hidden until its view is chosen: its page loads on the first showing.
                loader.createPanel(&m_window, -1, kHiddenPromotionsPage, panel);
                continue;
            } catch (const kel::base::xml::EXmlException&) {
            }
        }
        // Reached when the skin has no node for the panel or creating it threw. A panel still
        // there from an earlier layout is hidden.
        if (window.isCreated())
            window.show(false);
    }
}

void CLobbyWebPages::showPromotions() {
    const CLobbyTabs& tabs = m_host.tabs();
    const std::pair<CPromotionsBannerPanel*, CLobbyTabs::SpecialSection> panels[] = {
        {m_promotions.get(), CLobbyTabs::kPromotionsSection},
        {m_rewards.get(), CLobbyTabs::kRewardsSection}};
    for (const auto& [panel, view] : panels) {
        if (!panel->isCreated())
            continue;
        const bool shown = !tabs.isCasinoLobby() && tabs.isSpecialSection(m_host.section(), view);
        // Equal values mean the panel is in the wrong state: wanted and hidden (true, true) shows
        // it, unwanted and visible (false, false) hides it. The two other pairs need no change.
        if (shown == panel->formWindow()->isHidden())
            panel->show(shown);
        if (shown)
            panel->formWindow()->raise();
    }
}

std::vector<scl::IBanner*> CLobbyWebPages::pages() const {
    std::vector<scl::IBanner*> pages;
    // The banner has no page until one is shown, hence the test.
    if (scl::IBanner* banner = m_gameTypeBanner.page())
        pages.push_back(banner);
    pages.push_back(m_promotions->banner());
    pages.push_back(m_rewards->banner());
    return pages;
}

}  // namespace Zevaz::forms
