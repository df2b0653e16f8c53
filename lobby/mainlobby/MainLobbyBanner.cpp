// The main lobby's game-type banner: the web banner over the lists that follows the section.

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr int kFirstFrameLatestMs = 3000;

// Runs its task once, on the turn after the first paint of the widget it watches: once the
// frame is on the screen.
class CFirstFrameWatch : public QObject {
public:
    CFirstFrameWatch(QWidget* widget, std::function<void()> painted)
        : QObject(widget), m_widget(widget), m_painted(std::move(painted)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint && m_painted) {
            QTimer::singleShot(0, m_widget, std::move(m_painted));
            m_painted = nullptr;
            m_widget->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_painted;
};

}  // namespace

CStringUtf8 CMainLobby::gameTypeBannerWord(int section) const {
    if (m_tabs->isSpecialSection(section, CLobbyTabs::kPromotionsSection))
        return "promo";
    if (m_tabs->isSpecialSection(section, CLobbyTabs::kRewardsSection))
        return "rewards";
    if (m_tabs->isTablesSection(section)) {
        if (m_tabs->isSpecialSection(section, CLobbyTabs::kRapidSection))
            return "rapid";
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
    return "cash";
}

void CMainLobby::allowWebPagesAfterFirstFrame() {
    if (m_webPagesAllowed || m_firstFrameAwaited)
        return;
    QWidget* widget = qtWidget();
    if (!widget) {
        m_webPagesAllowed = true;
        return;
    }
    m_firstFrameAwaited = true;
    new CFirstFrameWatch(widget, [this] { allowWebPages(); });
    // A window still not shown has no frame to wait for; a shown one that is never painted
    // (covered, minimised) gets its pages a little later all the same.
    postTask(
        [this] {
            if (!qtWidget()->isVisible())
                allowWebPages();
            else
                QTimer::singleShot(kFirstFrameLatestMs, qtWidget(), [this] { allowWebPages(); });
        },
        true);
}

void CMainLobby::allowWebPages() {
    if (m_webPagesAllowed)
        return;
    m_webPagesAllowed = true;
    if (!isCreated())
        return;
    placeEmbeddedPanels();
    showGameTypeBanner(!getResLoader().isScaled());
}

void CMainLobby::showGameTypeBanner(bool scale) {
    if (!m_tabs->gameTypeGroup().checkedButton() || m_tabs->isCasinoLobby()) {
        deletePanel(m_gameTypeBannerPanel);
        return;
    }
    if (!m_webPagesAllowed) {
        allowWebPagesAfterFirstFrame();
        return;
    }
    const CStringUtf8 word = gameTypeBannerWord(m_currentView);
    gui::CResLoader& loader = getResLoader();
    CStringUtf8 path =
        nodePath(("/gametype_banner[type=" + std::string(word.c_str()) + "]").c_str());
    const bool common = !loader.hasNode(path);
    if (common)
        path = nodePath("/gametype_banner[type=common]");
    auto* shown = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel.get());
    // A banner of another node goes; the common one stays and is told the new word, which
    // loads its page again only when the word changed.
    if (m_gameTypeBannerPanel && (!shown || shown->getLayoutPath() != path))
        deletePanel(m_gameTypeBannerPanel);
    if (!loader.hasNode(path))
        return;
    if (!m_gameTypeBannerPanel) {
        m_gameTypeBannerPanel = createPanel(
            this,
            [this, path] {
                return new CGameTypeBannerPanel(
                    dataModel(), pump(), path,
                    [this]() -> gui::CResLoader& { return getResLoader(); });
            },
            scale, true);
        // A new banner's page shows the jackpot known so far.
        if (auto* panel = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel.get());
            panel && m_bannerJackpot != 0)
            panel->setJackPot(CStringUtf8(std::to_string(m_bannerJackpot).c_str()));
    }
    if (!m_gameTypeBannerPanel)
        return;
    scl::IWindow* window = m_gameTypeBannerPanel->panelForm().formWindow();
    if (window->isCreated() && window->isHidden())
        window->show(true);
    if (common && !word.isEmpty())
        if (auto* panel = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel.get()))
            panel->setPanelType(word);
}

void CMainLobby::tellBannerJackpot(std::int64_t amount) {
    if (amount == m_bannerJackpot)
        return;
    m_bannerJackpot = amount;
    if (auto* panel = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel.get()))
        panel->setJackPot(CStringUtf8(std::to_string(amount).c_str()));
}

}  // namespace Zevaz::forms
