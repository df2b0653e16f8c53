#include "account/vip/VipStatusPanel.h"

#include <QPointer>

#include "account/profile/AccountChecks.h"
#include "app/manager/AppNotificationKinds.h"
#include "base/system/DateTime.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CVipStatusPanel::CVipStatusPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::CZevazDialogsHolder* owner,
                                 const cdm::CPlayerAccountStore& account,
                                 const cdm::CCurrenciesStore& currencies, Clock clock)
    : CWidgetZevazPanel(dataModel, pump, owner, true),
      m_clock(clock ? std::move(clock) : Clock([] { return utcNowAsString(); })),
      m_view(kind(), account, currencies),
      m_infoLink(scl::IHyperLink::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CVipStatusPanel::~CVipStatusPanel() = default;

void CVipStatusPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (!isCreated())
        return;
    refresh();
    fill();
}

void CVipStatusPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    m_view.create(*this, clientConfigValues(modelBasics()).rateTable.size());
    loader.createHyperLink(this, kInfoLinkId, nodePath("/lnk_info"), 0,
                           getString("dlg.vip-status.btn-buy-qtv.lnk-info"), m_infoLink.get());
    if (loader.hasNode(nodePath("/btn_close")))
        loader.createButton(this, kCloseId, nodePath("/btn_close"), 3, {}, m_close.get());
    fill();
}

void CVipStatusPanel::fill() {
    m_view.fill(*this, clientConfigValues(modelBasics()).rateTable, m_clock());
}

void CVipStatusPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get() && isLiveDialog(this) && isCreated())
        hidePanel(kCloseId);
}

bool CVipStatusPanel::onHyperLinkClicked(scl::IHyperLink* link) {
    if (link != m_infoLink.get())
        return true;
    CVipStatusView::openInfoPage(*this);
    return true;
}

void CVipStatusPanel::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    const std::int32_t kind = notification->kind();
    if (kind == cdm::ntAuthorizationStateUpdated && !gui::isLoggedIn(modelBasics())) {
        if (isLiveDialog(this) && isCreated())
            hidePanel(kCloseId);
    } else if (kind == cdm::ntAccountUpdated || kind == cc::ntPlayerOptionsApplied) {
        fill();
    }
    if (guard.isNull())
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
