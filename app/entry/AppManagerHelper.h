#pragma once

#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppWindows.h"
#include "dialogs/framework/DialogForm.h"

namespace Zevaz {

namespace scl {
class IForm;
class IWindow;
}  // namespace scl

namespace main {

// The window factory of the client program. The windows that exist in this build are made
// here; the others give null or false (the two-factor question: true, the server's text is
// shown instead) until their classes land. Boxes without a window of their own are plain Qt
// boxes; the main window is the one the manager was told of. GUI thread only.
class CAppManagerHelper : public cc::IAppManagerHelper, public cc::IAppWindows {
public:
    gui::IZevazDialog* createTableWindow(cdm::CClientDataModel*, cc::CNotificationPump*,
                                         const CTableInfoPermanent&, std::uint32_t,
                                         gui::CZevazDialogsHolder*) override {
        return nullptr;
    }
    gui::IZevazDialog* openTournamentLobby(cdm::CClientDataModel*, cc::CNotificationPump*,
                                           std::uint32_t, bool,
                                           gui::CZevazDialogsHolder*) override {
        return nullptr;
    }
    std::vector<gui::IZevazDialog*> listTournamentLobbies(std::uint32_t,
                                                          gui::CZevazDialogsHolder*) override {
        return {};
    }
    bool showLoginDialog(cdm::CClientDataModel*, cc::CNotificationPump*,
                         gui::IZevazDialog*) override {
        return false;
    }
    bool canRegister(cdm::CClientDataModel*, cc::CNotificationPump*, const CTournamentInfoEx&,
                     gui::IZevazDialog*) override {
        return true;
    }
    void showActivateAccountDialog(cdm::CClientDataModel*, cc::CNotificationPump*,
                                   gui::IZevazDialog*) override {}
    // The registration page, run modally over the parent's form.
    void showNewAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                              gui::IZevazDialog* parent, const kel::base::CStringUtf8& first,
                              const kel::base::CStringUtf8& second) override;
    void reserved(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IZevazDialog*,
                  std::int32_t) override {}
    bool showTfaCodeDialog(cdm::CClientDataModel*, cc::CNotificationPump*) override { return true; }
    bool showLoginDialogEx(cdm::CClientDataModel*, cc::CNotificationPump*,
                           gui::IZevazDialog*) override {
        return false;
    }
    bool isGameTypeAvailable(cdm::CClientDataModel* model, std::int32_t moneyType) override;
    // The room's password-restore page, a window of its own over the parent's form.
    void showForgotPasswordPage(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                gui::IZevazDialog* parent, const kel::base::CStringUtf8& nick,
                                bool resetMode) override;
    // Shutdown, after the main window and before the manager stops: the web cashier (a web
    // view) goes while the application and the data model still exist.
    virtual void destroyWebCashier() {}

    // ---- the companion ----
    void showBox(EBox kind, const kel::base::CStringUtf8& caption,
                 const kel::base::CStringUtf8& text, bool modal) override;
    void showBoxThen(EBox kind, const kel::base::CStringUtf8& caption,
                     const kel::base::CStringUtf8& text, std::function<void()> closed) override;
    void askYesNo(const kel::base::CStringUtf8& caption, const kel::base::CStringUtf8& text,
                  std::function<void(bool)> answered) override;
    bool hasMainWindow() const override;
    void closeMainWindow(int result) override;
    void openInBrowser(const kel::base::CStringUtf8& address) override;
    void showActivateAccountDialog() override {}
    bool showTfaCodeDialog() override { return true; }
    // The page in reset mode, over the main window (a login the server refused until the
    // password is reset).
    void showForgotPasswordPage(const kel::base::CStringUtf8& nick) override;
    void setBusyCursor(bool busy) override;
    gui::IZevazDialog* createCasinoGameWindow(cdm::CClientDataModel* model,
                                              cc::CNotificationPump* pump,
                                              gui::CZevazDialogsHolder* registry,
                                              const kel::base::CStringUtf8& gameId,
                                              const kel::base::CStringUtf8& title,
                                              bool demo) override;
    // ---- the windows of web-page commands ----
    gui::IZevazDialog* webPageDialogOf(scl::IBanner* banner) override;
    gui::IZevazDialog* outermostDialogOf(scl::IBanner* banner) override;
    void closeWebPage(scl::IBanner* banner) override;
    void closeWebPageWindow(gui::IZevazDialog* page) override;
    void showWebPageDialog(const kel::base::CStringUtf8& layout,
                           const kel::base::CStringUtf8& address,
                           gui::IZevazDialog* owner) override;
    void showWebWindow(const kel::base::CStringUtf8& command, gui::IZevazDialog* owner) override;
};

// The form and window of a dialog; null when it has none.
using gui::toForm;
scl::IWindow* toWindow(gui::IZevazDialog* dialog);

}  // namespace main
}  // namespace Zevaz
