#pragma once

#include <functional>
#include <memory>

#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// The web banner over the extended lobby's lists that follows the chosen lobby mode ("sng",
// "mtt", "cash", ...). Without a display (offscreen) the panel stays a placeholder: no web view
// is made, so a tab change never raises a page's box.
class CGameTypeBannerPanel : public gui::CWidgetZevazPanel {
public:
    // Skin: the skin reader of the window the panel lives in (none: the current client skin).
    using Skin = std::function<gui::CResLoader&()>;
    CGameTypeBannerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         kel::base::CStringUtf8 layoutPath, Skin skin = nullptr);
    ~CGameTypeBannerPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    gui::CResLoader& getResLoader() const override {
        return m_skin ? m_skin() : CWidgetZevazPanel::getResLoader();
    }
    void createControls() override;

    // Loads the banner of that type; the same type again loads nothing.
    void setBannerType(const kel::base::CStringUtf8& type);
    const kel::base::CStringUtf8& bannerType() const { return m_type; }
    int loadCount() const { return m_loads; }
    // The web banner, null for the placeholder.
    scl::IBanner* banner() const { return m_banner.get(); }
    void freeze(bool on);
    // The jackpot the banner page shows; a changed amount is pushed to the page when it has one.
    void setJackpot(const kel::base::CStringUtf8& amount);
    const kel::base::CStringUtf8& jackpot() const { return m_jackpot; }

private:
    kel::base::CStringUtf8 m_layoutPath;
    Skin m_skin;
    kel::base::CStringUtf8 m_type;
    int m_loads = 0;
    kel::base::CStringUtf8 m_jackpot;
    std::unique_ptr<scl::CWidgetBanner> m_banner;
};

}  // namespace Zevaz::forms
