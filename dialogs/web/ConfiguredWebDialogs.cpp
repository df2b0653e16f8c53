/*
 * Ties three single-instance web dialogs to their layout paths and configuration keys, and gives
 * each a function that shows it. A show function takes the model and pump from the parent and
 * hands them to showOver, which needs them only when it makes the instance; the constructor then
 * turns the key into the page address. The special offers dialog also handles its page's
 * confirmation and decides in canClose whether the player may leave.
 */
#include "dialogs/web/ConfiguredWebDialogs.h"

namespace Zevaz::forms {

// Defined here rather than in the header because the constructors below, which instantiate it, are
// in this file too.
template <class Self>
CStringUtf8 CConfiguredWebDialog<Self>::configuredAddress(const cdm::IDataModelBasics* dataModel,
                                                          const char* urlKey) {
    return gui::makeWebUrl(gui::endpointUrl(dataModel, urlKey), dataModel);
}

CLuckySpinDialog::CLuckySpinDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
    : CConfiguredWebDialog(dataModel, pump, "/lucky-spin", "LuckySpinLotteryURL") {}

CLuckySpinLightDialog::CLuckySpinLightDialog(cdm::CClientDataModel* dataModel,
                                             cc::CNotificationPump* pump)
    : CConfiguredWebDialog(dataModel, pump, "/lucky-spin-light", "LuckySpinLiteURL") {}

CSpecialOffersManagementDialog::CSpecialOffersManagementDialog(cdm::CClientDataModel* dataModel,
                                                               cc::CNotificationPump* pump)
    : CConfiguredWebDialog(dataModel, pump, "/special-offers-management",
                           "SpecialOffersManagementURL") {}

bool CSpecialOffersManagementDialog::onBannerEvent(scl::IBanner* banner,
                                                   const CStringUtf8& command) {
    // Code 1 skips the question in canClose, which is asked for code 0 only.
    if (command == "close-ok" || command == "close/ok") {
        closeDialog(1);
        return true;
    }
    return CConfiguredWebDialog::onBannerEvent(banner, command);
}

bool CSpecialOffersManagementDialog::canClose(int code) {
    gui::IWebFormHost* host = gui::webFormHost();
    if (code != 0 || host == nullptr || !gui::isLoggedIn(modelBasics()) ||
        !host->specialOffersRequired())
        return CConfiguredWebDialog::canClose(code);
    // Asked before the logout, so that a refusal leaves both the dialog and the session as they
    // were.
    if (!confirmLeaving())
        return false;
    host->logout();
    return CConfiguredWebDialog::canClose(code);
}

bool CSpecialOffersManagementDialog::confirmLeaving() {
    return questionBox(getString("dlg.special-offers.leave-question"),
                       getString("dlg.special-offers.caption"));
}

namespace {

template <class Dialog>
Dialog* showInstance(gui::IZevazDialog* parent) {
    // A null parent gives a null model, for which endpointUrl returns an empty address.
    cdm::CClientDataModel* model = parent != nullptr ? parent->dataModel() : nullptr;
    cc::CNotificationPump* pump = parent != nullptr ? parent->pump() : nullptr;
    return Dialog::showOver(parent, model, pump);
}

}  // namespace

CLuckySpinDialog* showLuckySpinDialog(gui::IZevazDialog* parent) {
    return showInstance<CLuckySpinDialog>(parent);
}

CLuckySpinLightDialog* showLuckySpinLightDialog(gui::IZevazDialog* parent) {
    return showInstance<CLuckySpinLightDialog>(parent);
}

CSpecialOffersManagementDialog* showSpecialOffersManagementDialog(gui::IZevazDialog* parent) {
    return showInstance<CSpecialOffersManagementDialog>(parent);
}

}  // namespace Zevaz::forms
