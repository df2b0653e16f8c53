#pragma once

#include "dialogs/framework/DialogHost.h"
#include "dialogs/utils/LoginPrompts.h"
#include "dialogs/web/WebFormHost.h"

namespace Zevaz {
namespace cc {

class CAppManager;

// What the dialogs below the manager ask of it, answered over the manager: analytics screen
// views, the player's level, Ctrl+F5 and orientation (IDialogHost); the web forms' addresses,
// credentials and windows (IWebFormHost); the login prompts (ILoginPromptHost). The manager
// owns one, installs it once its data model exists and removes it when it stops. GUI thread.
class CAppDialogHosts : public gui::IDialogHost,
                        public gui::IWebFormHost,
                        public utils::ILoginPromptHost {
public:
    explicit CAppDialogHosts(CAppManager& manager) : m_manager(manager) {}
    ~CAppDialogHosts() override;
    CAppDialogHosts(const CAppDialogHosts&) = delete;
    CAppDialogHosts& operator=(const CAppDialogHosts&) = delete;

    // Makes this the process-wide host of the three interfaces; uninstall takes back only what
    // is still this one's.
    void install();
    void uninstall();

    // ---- IDialogHost ----
    void reportScreenView(const kel::base::CStringUtf8& name) override;
    int playerLevel() const override;
    void reloadResources() override;
    void setAppOrientation(int orientation) override;

    // ---- IWebFormHost ----
    void initBanner(scl::IBanner& banner) override;
    kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& address) override;
    gui::CLoginMethods loginMethods() const override;
    bool remembersPassword() const override;
    void saveCredentials(const kel::base::CStringUtf8& login,
                         const kel::base::CStringUtf8& password, bool rememberPassword) override;
    kel::base::CStringUtf8 savedUserNick() const override;
    void loginWith(const kel::base::CStringUtf8& login, const kel::base::CStringUtf8& password,
                   const void* requester) override;
    bool showLoginDialog(gui::IZevazDialog* parent) override;
    void openCasinoGame(const kel::base::CStringUtf8& id, const kel::base::CStringUtf8& title,
                        bool demo) override;
    int countGameWindows(bool withoutCasino) const override;
    gui::IZevazDialog* mainWindow() const override;
    kel::base::CStringUtf8 windowTitle() const override;
    gui::CResLoader* tableResLoader() const override;
    CGlobalStrings* tableStrings() const override;
    bool specialOffersRequired() const override { return false; }
    void logout() override;
    kel::base::CStringUtf8 avatarsFolder() const override;
    // The program's form factor decides (never the phones on the desktop).
    bool isPhoneLayout() const override;

    // ---- ILoginPromptHost ----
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
    void setLoginDialogShown() override;
    std::int32_t currentLoginValue() const override;
    void login(const kel::base::CStringUtf8& userName, const kel::base::CStringUtf8& password,
               const kel::base::CStringUtf8& code, std::int32_t loginValue,
               gui::IZevazDialog* parent) override;

private:
    CAppManager& m_manager;
};

}  // namespace cc
}  // namespace Zevaz
