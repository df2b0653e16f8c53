#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/viewstack/ViewStackController.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// A two-page bar over a row of the lobby's controls: the collapsed page shows "more" and its
// controls, the expanded page "less" and the others. The bar owns only its two buttons; the
// controls stay the lobby's. It is collapsed exactly while "more" is not hidden.
class CToggledControlsBarPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    static constexpr int kMoreId = 10801;
    static constexpr int kLessId = 10802;

    // Skin: the skin reader of the window the bar lives in, asked each time (none: the current
    // client skin).
    using Skin = std::function<gui::CResLoader&()>;
    CToggledControlsBarPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             const kel::base::CStringUtf8& layoutPath, Skin skin = nullptr);
    ~CToggledControlsBarPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    gui::CResLoader& getResLoader() const override {
        return m_skin ? m_skin() : CWidgetZevazPanel::getResLoader();
    }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    // A view of an animated switch finished hiding: it goes back to its place.
    void viewDidHide(scl::IWindow* view);

    // Takes a control made elsewhere into the bar, at its place relative to the bar.
    void addControl(scl::IControl* control, bool onCollapsedPage);
    void clearControls() { m_entries.clear(); }
    bool isCollapsed() const;
    bool isMoreButtonShown() const { return isCollapsed(); }
    bool isOnCollapsedPage(const scl::IControl* control) const;
    bool isOnExpandedPage(const scl::IControl* control) const;
    void expand(bool animated);
    void collapse(bool animated);
    // Shows the page that holds the more controls: expands when the bar has any.
    void showMorePage(bool animated);

    scl::IButton& moreButton() { return *m_more; }
    scl::IButton& lessButton() { return *m_less; }
    bool hasController() const { return static_cast<bool>(m_controller); }
    std::size_t retiredControllers() const { return m_retired.size(); }

private:
    // The bar's ear on its switches' controllers.
    struct SwitchListener : scl::IViewStackControllerEvents {
        explicit SwitchListener(CToggledControlsBarPanel& owner) : bar(owner) {}
        void onViewDidDisappear(scl::CViewStackController*, scl::IWindow* view, bool) override {
            bar.viewDidHide(view);
        }
        CToggledControlsBarPanel& bar;
    };
    struct Entry {
        scl::IControl* control;
        bool onCollapsedPage;
        scl::CPosition position;
    };
    void switchAnimated(bool toExpanded);
    void retireController();

    kel::base::CStringUtf8 m_layoutPath;
    Skin m_skin;
    std::vector<Entry> m_entries;
    scl::CPosition m_morePosition;
    scl::CPosition m_lessPosition;
    std::unique_ptr<scl::IButton> m_more;
    std::unique_ptr<scl::IButton> m_less;
    SwitchListener m_listener{*this};
    std::unique_ptr<scl::CViewStackController> m_controller;
    // Controllers whose switch is over but whose animation groups may still run; each stays
    // until its own group ends, however many switches follow.
    std::vector<std::unique_ptr<scl::CViewStackController>> m_retired;
};

}  // namespace Zevaz::forms
