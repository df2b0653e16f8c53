/*
 * Shows one of two child panels at a time, the registration panel or a list of buy-in levels to
 * watch, and keeps two checkable buttons in step with the choice. The watch list takes its rows
 * from the prize table in the client configuration and makes them anew when the model reports
 * ready. Both pages are constructed with the main panel and get their windows in createControls.
 */
#include "lobby/spingo/SpinAndGoMainPanel.h"

#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "lobby/shared/ControlStyles.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// ---- the watch page ----

CSpinAndGoWatchPanel::CSpinAndGoWatchPanel(cdm::CClientDataModel* model,
                                           cc::CNotificationPump* pump)
    : CWidgetZevazPanel(model, pump, nullptr, true) {}

CSpinAndGoWatchPanel::~CSpinAndGoWatchPanel() = default;

void CSpinAndGoWatchPanel::createControls() {
    CWidgetZevazPanel::createControls();
    rebuildWatchRows();
}

// Clears before the window test, so a call made too early leaves an empty list; createControls and
// the ready notification both come through here.
void CSpinAndGoWatchPanel::rebuildWatchRows() {
    m_rows.clear();
    m_amounts.clear();
    if (!isCreated())
        return;
    try {
        m_amounts =
            spinRowAmounts(modelBasics()->clientConfig().get(&CMiniConfigValues::spinPrizeTable));
        const CSpinBuyInRow::Texts texts{getString("dlg.spin-and-go-watch-panel.st-buy-in-caption"),
                                         getString("dlg.spin-and-go-watch-panel.st-prize-caption"),
                                         getString("dlg.spin-and-go-watch-panel.btn-watch")};
        gui::CResLoader& loader = getResLoader();
        // Row numbers in the layout start at 1 and button ids at kFirstWatchId: with three
        // amounts, index 0 uses the nodes ending in _1_out_of_3 and id 10001.
        for (std::size_t i = 0; i < m_amounts.size(); ++i) {
            auto row = std::make_unique<CSpinBuyInRow>(kind(), nullptr, this);
            // Watching is open to every money: the amounts are always real money.
            row->create(this, loader, getLayoutPath(), i + 1, m_amounts.size(),
                        kFirstWatchId + static_cast<int>(i), m_amounts[i], 'R', texts, nullptr);
            m_rows.push_back(std::move(row));
        }
    } catch (const std::exception&) {
        // A failure half way drops the rows already made, so the page is either complete or empty.
        m_rows.clear();
        m_amounts.clear();
    }
}

void CSpinAndGoWatchPanel::onButtonClicked(scl::IButton* button) {
    for (const auto& row : m_rows)
        if (row->watchButton() == button) {
            infoBoxAsync(getString("dlg.spin-and-go-watch-panel.coming-soon"), "Vostra Zevaz", {});
            return;
        }
}

void CSpinAndGoWatchPanel::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() == cdm::ntReady)
        rebuildWatchRows();
    if (!isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

// ---- the two pages ----

CSpinAndGoMainPanel::CSpinAndGoMainPanel(const CSpinAndGoParts& parts)
    : CWidgetZevazPanel(parts.model, parts.pump, nullptr, true),
      m_play(scl::IButton::create(kind(), this)),
      m_watch(scl::IButton::create(kind(), this)),
      m_playPage(std::make_unique<CSpinAndGoPanel>(parts, nullptr)),
      m_watchPage(std::make_unique<CSpinAndGoWatchPanel>(parts.model, parts.pump)) {
    // The unique_ptr members own the pages; a page that deleted itself on closing would be deleted
    // a second time with this panel.
    m_playPage->setDeleteWhenFinished(false);
    m_watchPage->setDeleteWhenFinished(false);
}

CSpinAndGoMainPanel::~CSpinAndGoMainPanel() = default;

void CSpinAndGoMainPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kPlayId, nodePath("/btn_play"), kLobbyButtonStyle,
                        getString("dlg.spin-and-go-main-panel.btn-play"), m_play.get());
    m_play->setCheckable(true);
    loader.createButton(this, kWatchId, nodePath("/btn_watch"), kLobbyButtonStyle,
                        getString("dlg.spin-and-go-main-panel.btn-watch"), m_watch.get());
    m_watch->setCheckable(true);
    loader.createPanel(this, -1, 0, m_playPage.get());
    loader.createPanel(this, -1, 0, m_watchPage.get());
    // Opens the first page by the same path as a real click, so it has to follow the creation of
    // both buttons and both pages.
    onButtonClicked(m_play.get());
}

void CSpinAndGoMainPanel::onButtonClicked(scl::IButton* button) {
    if (button != m_play.get() && button != m_watch.get())
        return;
    // The state follows from which button was clicked, not from its tick, so a second click on the
    // current page's button leaves it checked and its page shown.
    const bool play = button == m_play.get();
    m_play->setChecked(play);
    m_watch->setChecked(!play);
    m_playPage->show(play);
    m_watchPage->show(!play);
}

}  // namespace Zevaz::forms
