#pragma once

#include <memory>
#include <vector>

#include "lobby/spingo/SpinAndGoPanel.h"

namespace Zevaz::forms {

// The watch page of the two-page spin-and-go panel: the same buy-in levels as the
// registration page, each with a watch button that only announces the feature.
class CSpinAndGoWatchPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    static constexpr int kFirstWatchId = 10001;

    CSpinAndGoWatchPanel(cdm::CClientDataModel* model, cc::CNotificationPump* pump);
    ~CSpinAndGoWatchPanel() override;

    void onNotification(const cdm::CNotification* notification) override;
    kel::base::CStringUtf8 getLayoutPath() const override { return "/spin_and_go_watch_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    void rebuildWatchRows();
    std::size_t rowCount() const { return m_rows.size(); }
    CSpinBuyInRow& row(std::size_t index) { return *m_rows.at(index); }

private:
    std::vector<std::unique_ptr<CSpinBuyInRow>> m_rows;
    std::vector<CSpinRowAmounts> m_amounts;
};

// A spin-and-go area of two pages, "play" (the registration panel) and "watch", switched by
// two checkable buttons; it opens on the play page. Only alternative lobby layouts use it.
class CSpinAndGoMainPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    static constexpr int kPlayId = 10001;
    static constexpr int kWatchId = 10002;

    explicit CSpinAndGoMainPanel(const CSpinAndGoParts& parts);
    ~CSpinAndGoMainPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/spin_and_go_main_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    scl::IButton& playButton() { return *m_play; }
    scl::IButton& watchButton() { return *m_watch; }
    CSpinAndGoPanel& playPage() { return *m_playPage; }
    CSpinAndGoWatchPanel& watchPage() { return *m_watchPage; }

private:
    std::unique_ptr<scl::IButton> m_play;
    std::unique_ptr<scl::IButton> m_watch;
    // Kept across closes: the pages go with this panel, not when their windows close.
    std::unique_ptr<CSpinAndGoPanel> m_playPage;
    std::unique_ptr<CSpinAndGoWatchPanel> m_watchPage;
};

}  // namespace Zevaz::forms
