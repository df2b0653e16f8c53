#pragma once

#include "dialogs/utils/LoginPrompts.h"

namespace Zevaz::cc {
class CAppManager;
}

namespace Zevaz::forms {

// The login steps over the application manager and the account windows: the saved
// credentials (the password kept, enciphered, only while remember is ticked), the login and
// two-factor code dialogs, and the login itself. GUI thread.
class CLoginPromptHost : public utils::ILoginPromptHost {
public:
    explicit CLoginPromptHost(cc::CAppManager& manager) : m_manager(manager) {}

    gui::IZevazDialog* mainWindow() override;
    utils::CLoginCredentials loadCredentials() override;
    void saveCredentials(const utils::CLoginCredentials& credentials) override;
    bool bringLoginDialogToFront(bool toCodeStep) override;
    bool bringTfaPanelToFront() override;
    std::unique_ptr<utils::ILoginDialogPrompt> createLoginDialog(cdm::CClientDataModel* model,
                                                                 void* context, bool tablePrompt,
                                                                 int mode) override;
    std::unique_ptr<utils::ITfaCodeDialogPrompt> createTfaCodeDialog(cdm::CClientDataModel* model,
                                                                     void* context,
                                                                     bool tablePrompt) override;
    void setLoginDialogShown() override { m_loginDialogShown = true; }
    bool loginDialogShown() const { return m_loginDialogShown; }
    std::int32_t currentLoginValue() const override;
    void login(const kel::base::CStringUtf8& userName, const kel::base::CStringUtf8& password,
               const kel::base::CStringUtf8& code, std::int32_t loginValue,
               gui::IZevazDialog* parent) override;

private:
    cc::CAppManager& m_manager;
    bool m_loginDialogShown = false;
};

}  // namespace Zevaz::forms
