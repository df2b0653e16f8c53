#pragma once

#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// A web dialog on an address the server configuration names; one at a time in the process.
// The address is taken when the instance is made; closing ends the instance.
template <class Self>
class CConfiguredWebDialog : public CWidgetBanneredDialog {
public:
    CConfiguredWebDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const char* layoutPath, const char* urlKey)
        : CWidgetBanneredDialog(dataModel, pump, layoutPath, {}, nullptr, {}, nullptr) {
        // The configuration is asked through the dialog's own link to the model, now made.
        const CStringUtf8 address = configuredAddress(modelBasics(), urlKey);
        banner()->setConfiguredUrl(address);
        banner()->setUrl(address);
    }
    ~CConfiguredWebDialog() override {
        if (s_instance == this)
            s_instance = nullptr;
    }
    static Self* instance() { return s_instance; }

    // Makes the instance on the first show and shows it window-modal over the parent; while
    // its window exists, it is returned as it is.
    static Self* showOver(gui::IZevazDialog* parent, cdm::CClientDataModel* dataModel,
                          cc::CNotificationPump* pump) {
        if (s_instance == nullptr)
            s_instance = new Self(dataModel, pump);
        Self* dialog = s_instance;
        if (dialog->isCreated())
            return dialog;
        dialog->createTopLevel(dynamic_cast<scl::IForm*>(parent));
        if (s_instance == dialog)
            dialog->showWindowModal();
        return s_instance;
    }

private:
    static CStringUtf8 configuredAddress(const cdm::IDataModelBasics* dataModel,
                                         const char* urlKey);
    static inline Self* s_instance = nullptr;
};

class CLuckySpinDialog : public CConfiguredWebDialog<CLuckySpinDialog> {
public:
    CLuckySpinDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
};

class CLuckySpinLightDialog : public CConfiguredWebDialog<CLuckySpinLightDialog> {
public:
    CLuckySpinLightDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
};

// Special offers to settle. The page's confirmation closes with 1; closing it otherwise while
// an offer must be settled asks the player and logs out on yes (the client never quits
// under a seated player), and stays open on no.
class CSpecialOffersManagementDialog : public CConfiguredWebDialog<CSpecialOffersManagementDialog> {
public:
    CSpecialOffersManagementDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;
    bool canClose(int code) override;

protected:
    // The player's answer to leaving the room; a question box.
    virtual bool confirmLeaving();
};

CLuckySpinDialog* showLuckySpinDialog(gui::IZevazDialog* parent);
CLuckySpinLightDialog* showLuckySpinLightDialog(gui::IZevazDialog* parent);
CSpecialOffersManagementDialog* showSpecialOffersManagementDialog(gui::IZevazDialog* parent);

}  // namespace Zevaz::forms
