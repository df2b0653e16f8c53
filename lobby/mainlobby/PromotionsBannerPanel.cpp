/*
 * Puts off a panel's web view while a skin picture covers it: isBannerWanted() declines the view
 * for a skinned panel, and show() makes it later.
 */
#include "lobby/mainlobby/PromotionsBannerPanel.h"

#include <utility>

namespace Zevaz::forms {

CPromotionsBannerPanel::CPromotionsBannerPanel(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               gui::CZevazDialogsHolder* parent,
                                               const CStringUtf8& layoutPath, Skin skin)
    : CWidgetBanneredPanel(dataModel, pump, layoutPath, false, parent, {}, nullptr, {}),
      m_skin(std::move(skin)) {}

CPromotionsBannerPanel::~CPromotionsBannerPanel() = default;

bool CPromotionsBannerPanel::isBannerWanted() {
    return !hasSkinBackground();
}

void CPromotionsBannerPanel::show(bool on) {
    CWidgetBanneredPanel::show(on);
    // Hiding makes no view, and the window check keeps a repeated show(true) from making a second
    // one.
    if (on && isCreated() && !bannerWindowExists())
        createBanner();
}

}  // namespace Zevaz::forms
