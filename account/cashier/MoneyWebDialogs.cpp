#include "account/cashier/MoneyWebDialogs.h"

#include "account/AccountStyles.h"

#include <QApplication>
#include <QTimer>

#include <memory>

#include "base/logging/Logger.h"
#include "dialogs/web/WebFormHost.h"
#include "services/notifications/NotificationPump.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.Cashier");

SupportDialogOpener& supportOpener() {
    static SupportDialogOpener opener;
    return opener;
}

void openSupportWindow(cdm::CClientDataModel* model, cc::CNotificationPump* pump) {
    if (supportOpener())
        supportOpener()(model, pump);
    else
        KEL_LOG_INFO(s_log, "No client support window in this build.");
}

}  // namespace

void setSupportDialogOpener(SupportDialogOpener opener) {
    supportOpener() = std::move(opener);
}

CMoneyWebDialog::CMoneyWebDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 const CStringUtf8& layoutPath, const CStringUtf8& address)
    : CWidgetBanneredDialog(dataModel, pump, layoutPath, address, nullptr, {}, nullptr),
      m_close(scl::IButton::create(kind(), this)) {}

CMoneyWebDialog::~CMoneyWebDialog() = default;

CStringUtf8 CMoneyWebDialog::getLayoutPath() const {
    return gui::layoutVariant(m_layoutPath);
}

void CMoneyWebDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(getLayoutPath() + "/btn-close"))
        loader.createButton(this, kCloseId, getLayoutPath() + "/btn-close", kAccountButtonStyle,
                            getString("common-string.button.close"), m_close.get());
}

bool CMoneyWebDialog::hasCloseButton() const {
    return m_close->window().isCreated();
}

void CMoneyWebDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get())
        onBannerClose(this->banner());
}

COutRealMoneyWebDialog::COutRealMoneyWebDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               const CStringUtf8& address)
    : CMoneyWebDialog(dataModel, pump, "/cash-out", address) {}

CBuyRealMoneyWebDialog::CBuyRealMoneyWebDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               const CStringUtf8& address)
    : CMoneyWebDialog(dataModel, pump, "/cash-in", address) {}

bool CBuyRealMoneyWebDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    if (banner != this->banner() || command != "open-client-support")
        return CMoneyWebDialog::onBannerEvent(banner, command);
    // The support window outlives this page and the cashier, so it opens from the event loop
    // once both are closed.
    // The program's stop deletes the pump before the data model: while the pump lives, both do.
    cdm::CClientDataModel* model = dataModel();
    cc::CNotificationPump* notifications = pump();
    const std::weak_ptr<const void> running =
        notifications ? notifications->lifetime() : std::weak_ptr<const void>();
    QTimer::singleShot(0, qApp, [model, notifications, running] {
        if (!running.expired())
            openSupportWindow(model, notifications);
    });
    onBannerClose(banner);
    if (auto* parent = dynamic_cast<gui::CWidgetZevazDialog*>(this->getParent(true)))
        parent->closeDialog(0);
    return true;
}

void CBuyRealMoneyWebDialog::openSupportDialog() {
    openSupportWindow(dataModel(), pump());
}

}  // namespace Zevaz::forms
