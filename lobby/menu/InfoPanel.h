#pragma once

#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// A small popup with an icon, one localized information text and a close button. Unless
// pinned it closes itself a second after the pointer left it (and did not come back).
class CInfoPanel : public gui::CWidgetZevazPanel,
                   public scl::IStaticEvents,
                   public scl::IBannerEvents,
                   public scl::IButtonEvents {
public:
    static constexpr int kAutoCloseTimerId = 7701;
    static constexpr int kAutoCloseMs = 1000;
    static constexpr int kCloseButtonId = 7;
    static constexpr int kCloseResult = 7;

    // The owner (may be null) is told when the panel closes (its dialogs holder).
    CInfoPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
               gui::CZevazDialogsHolder* owner, kel::base::CStringUtf8 layoutPath,
               kel::base::CStringUtf8 captionKey, kel::base::CStringUtf8 infoKey,
               std::function<void()> onClosed, bool pinned);
    ~CInfoPanel() override;

    kel::base::CStringUtf8 getCaption() const override { return getString(m_captionKey); }
    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;

    void onButtonClicked(scl::IButton* button) override;
    bool onStaticLinkActivated(scl::IStatic* control, const kel::base::CStringUtf8& link) override;
    bool onBannerEvent(scl::IBanner* /*banner*/,
                       const kel::base::CStringUtf8& /*command*/) override {
        return false;
    }
    void onMouseEnter(const scl::CPoint& p) override;
    void onMouseLeave() override;
    void onTimer(scl::CTimer* timer) override;

    scl::IStatic& icon() { return *m_icon; }
    scl::IStatic& info() { return *m_info; }
    scl::IButton& closeButton() { return *m_close; }
    bool isPinned() const { return m_pinned; }

private:
    kel::base::CStringUtf8 m_layoutPath;
    kel::base::CStringUtf8 m_captionKey;
    kel::base::CStringUtf8 m_infoKey;
    std::function<void()> m_onClosed;
    bool m_pinned;
    std::unique_ptr<scl::IStatic> m_icon;
    std::unique_ptr<scl::IStatic> m_info;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
