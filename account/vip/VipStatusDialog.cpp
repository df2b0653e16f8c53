#include "account/vip/VipStatusDialog.h"

#include "account/AccountStyles.h"

#include <QPointer>

#include "account/profile/AccountChecks.h"
#include "base/system/DateTime.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kAccountWindowsRefresh = 75;

}  // namespace

CVipStatusDialog::CVipStatusDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   const cdm::CPlayerAccountStore& account,
                                   const cdm::CCurrenciesStore& currencies, Clock clock)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_clock(clock ? std::move(clock) : Clock([] { return utcNowAsString(); })),
      m_view(kind(), account, currencies),
      m_infoLink(scl::IHyperLink::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CVipStatusDialog::~CVipStatusDialog() = default;

CStringUtf8 CVipStatusDialog::getLayoutPath() const {
    return gui::layoutVariant("/vip_status");
}

std::vector<CRateItem> CVipStatusDialog::rateTable() const {
    return clientConfigValues(modelBasics()).rateTable;
}

void CVipStatusDialog::loadLayout() {
    m_view.reserveLines(rateTable().size());
    if (layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        updateTexts();
}

void CVipStatusDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.vip-status.caption"));
    m_view.create(*this, rateTable().size());
    loader.createHyperLink(this, kInfoLinkId, nodePath("/lnk_info"), 0,
                           getString("dlg.vip-status.btn-buy-qtv.lnk-info"), m_infoLink.get());
    loader.createButton(this, 0, nodePath("/btn_close"), kAccountButtonStyle,
                        getString("common-string.button.close"), m_close.get());
    updateTexts();
}

void CVipStatusDialog::updateTexts() {
    m_view.fill(*this, rateTable(), m_clock());
}

void CVipStatusDialog::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    const std::int32_t kind = notification->kind();
    if (kind == cdm::ntAuthorizationStateUpdated && !gui::isLoggedIn(modelBasics()))
        closeDialog(0);
    else if (kind == cdm::ntAccountUpdated || kind == kAccountWindowsRefresh)
        updateTexts();
    if (!guard.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

bool CVipStatusDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    if (link->linkWindow().controlId() != kInfoLinkId)
        return true;
    CVipStatusView::openInfoPage(*this);
    return true;
}

}  // namespace Zevaz::forms
