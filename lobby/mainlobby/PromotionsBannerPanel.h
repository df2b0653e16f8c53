#pragma once

#include <functional>

#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// A web page of the main lobby that needs no data from it (the promotions and the rewards
// pages). Where the skin gives the panel a picture, the picture stands in its place until the
// panel is first shown, and only then is the web view made.
class CPromotionsBannerPanel : public CWidgetBanneredPanel {
public:
    // Skin: the skin reader of the window the panel lives in (none: the current client skin).
    using Skin = std::function<gui::CResLoader&()>;
    CPromotionsBannerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           gui::CZevazDialogsHolder* parent, const CStringUtf8& layoutPath,
                           Skin skin = nullptr);
    ~CPromotionsBannerPanel() override;

    gui::CResLoader& getResLoader() const override {
        return m_skin ? m_skin() : CWidgetBanneredPanel::getResLoader();
    }

    // The web view comes with the controls only when the layout node has no picture.
    bool isBannerWanted() override;
    void show(bool on) override;

private:
    Skin m_skin;
};

}  // namespace Zevaz::forms
