#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "dialogs/utils/LoginPrompts.h"

namespace Zevaz {
class CMessage;
class CTableInfoPermanent;
class CTournamentInfoEx;
namespace cdm {
class CClientDataModel;
}
namespace scl {
class IBanner;
}
namespace gui {
class IZevazDialog;
class CZevazDialogsHolder;
}  // namespace gui
namespace cc {

class CNotificationPump;

// The windows the application manager needs besides those of the window factory: boxes and
// questions without a window of their own, the browser, the main window and the cursor. The
// entry implements it over the real windows; tests put a double in its place. GUI thread only.
class IAppWindows {
public:
    enum class EBox { Information, Warning, Error };

    virtual ~IAppWindows() = default;

    // A box over the main window when there is one, else over the active window, else hosted
    // by a window made for it. Modal boxes return when closed; the others at once.
    virtual void showBox(EBox kind, const kel::base::CStringUtf8& caption,
                         const kel::base::CStringUtf8& text, bool modal) = 0;
    // A box that does not block; closed runs once the player closed it (at once when the box
    // cannot tell).
    virtual void showBoxThen(EBox kind, const kel::base::CStringUtf8& caption,
                             const kel::base::CStringUtf8& text, std::function<void()> closed) {
        showBox(kind, caption, text, false);
        if (closed)
            closed();
    }
    // A non-blocking Yes/No question; answered calls back with true for Yes.
    virtual void askYesNo(const kel::base::CStringUtf8& caption, const kel::base::CStringUtf8& text,
                          std::function<void(bool)> answered) = 0;
    virtual bool hasMainWindow() const = 0;
    // Closes the main window as the player would; the program then stops.
    virtual void closeMainWindow(int result) = 0;
    virtual void openInBrowser(const kel::base::CStringUtf8& address) = 0;
    virtual void showActivateAccountDialog() = 0;
    // False when the skin has a two-factor code dialog and it was opened.
    virtual bool showTfaCodeDialog() = 0;
    virtual void showForgotPasswordPage(const kel::base::CStringUtf8& login) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    // A casino game's web window, registered in the registry under casinoGameDialogKey while
    // it is open; null in a build without it.
    virtual gui::IZevazDialog* createCasinoGameWindow(
        cdm::CClientDataModel* model, CNotificationPump* pump, gui::CZevazDialogsHolder* registry,
        const kel::base::CStringUtf8& gameId, const kel::base::CStringUtf8& address, bool flag) {
        (void)model, (void)pump, (void)registry, (void)gameId, (void)address, (void)flag;
        return nullptr;
    }
    // A table's password prompt over the parent (null: the main window); answered runs once
    // with whether the player confirmed and the password.
    virtual void askTablePassword(
        cdm::CClientDataModel* model, CNotificationPump* pump, const CTableInfoPermanent& table,
        gui::IZevazDialog* parent,
        std::function<void(bool, const kel::base::CStringUtf8&)> answered) {
        (void)model, (void)pump, (void)table, (void)parent;
        answered(false, kel::base::CStringUtf8());
    }
    // A tournament's password prompt; answered runs once.
    virtual void askTournamentPassword(
        cdm::CClientDataModel* model, CNotificationPump* pump, const CTournamentInfoEx& tournament,
        gui::IZevazDialog* parent,
        std::function<void(bool, const kel::base::CStringUtf8&)> answered) {
        (void)model, (void)pump, (void)tournament, (void)parent;
        answered(false, kel::base::CStringUtf8());
    }
    // A modal Yes/No question without a window of its own; true for Yes.
    virtual bool askYesNoNow(const kel::base::CStringUtf8& caption,
                             const kel::base::CStringUtf8& text) {
        (void)caption, (void)text;
        return false;
    }
    // The question whether to take a seat the server holds; the answer comes back as
    // notification 62 (tag "OK" when accepted).
    virtual void showSeatReservedQuestion(cdm::CClientDataModel* model, CNotificationPump* pump,
                                          std::int32_t timeoutSeconds, std::uint32_t tableId,
                                          std::int32_t seat) {
        (void)model, (void)pump, (void)timeoutSeconds, (void)tableId, (void)seat;
    }
    // A hand replay window for the table (not yet bound, shown or registered); null when none.
    virtual gui::IZevazDialog* createReplayWindow(cdm::CClientDataModel* model,
                                                  CNotificationPump* pump,
                                                  const CTableInfoPermanent& table,
                                                  gui::CZevazDialogsHolder* registry) {
        (void)model, (void)pump, (void)table, (void)registry;
        return nullptr;
    }
    // ---- the windows of web-page commands ----
    // The web-page dialog a banner lies in, and the outermost dialog around it; null when none.
    virtual gui::IZevazDialog* webPageDialogOf(scl::IBanner* banner) {
        (void)banner;
        return nullptr;
    }
    virtual gui::IZevazDialog* outermostDialogOf(scl::IBanner* banner) {
        (void)banner;
        return nullptr;
    }
    // The banner's web-page dialog closes (as its page asked).
    virtual void closeWebPage(scl::IBanner* banner) { (void)banner; }
    // The window that holds a web-page dialog closes with result 0.
    virtual void closeWebPageWindow(gui::IZevazDialog* page) { (void)page; }
    // A modeless web-page dialog of that skin layout showing the address.
    virtual void showWebPageDialog(const kel::base::CStringUtf8& layout,
                                   const kel::base::CStringUtf8& address,
                                   gui::IZevazDialog* owner) {
        (void)layout, (void)address, (void)owner;
    }
    // The windows the pages name by their command: "open-luckyspin", "open-luckyspin-lite",
    // "open-client-support" (modal), "open-tickets".
    virtual void showWebWindow(const kel::base::CStringUtf8& command, gui::IZevazDialog* owner) {
        (void)command, (void)owner;
    }
    // ---- the tournament dialogs (they lie above the manager) ----
    // The player's tournaments, or spin-and-go tournaments, brought forward when open.
    virtual void showMyTournaments(bool spinTournaments, gui::IZevazDialog* owner) {
        (void)spinTournaments, (void)owner;
    }
    // Before a log-out (mode 0) or closing the program (mode 1): true when it may go on.
    virtual bool confirmLeavingTournaments(std::int32_t mode, gui::IZevazDialog* parent) {
        (void)mode, (void)parent;
        return true;
    }
    // The confirmation before registering for count spin-and-go games of the template's buy-in
    // (the registration dialog), modal to the parent's window without a loop of its own:
    // answered runs once with whether to go on (false when closed unanswered), and not at all
    // when the dialog goes with its owner. Without it the registration goes on at once.
    virtual void confirmSpinRegistration(const CTournamentInfoEx& tournament, std::int32_t count,
                                         gui::IZevazDialog* parent,
                                         std::function<void(bool)> answered) {
        (void)tournament, (void)count, (void)parent;
        answered(true);
    }
    // ---- the login prompts (the account windows lie above the manager) ----
    // The login dialog as the prompts drive it; null in a build without it.
    virtual std::unique_ptr<utils::ILoginDialogPrompt> createLoginPrompt(
        cdm::CClientDataModel* model, void* context, bool tablePrompt, int mode) {
        (void)model, (void)context, (void)tablePrompt, (void)mode;
        return nullptr;
    }
    virtual std::unique_ptr<utils::ITfaCodeDialogPrompt> createTfaCodePrompt(
        cdm::CClientDataModel* model, void* context, bool tablePrompt) {
        (void)model, (void)context, (void)tablePrompt;
        return nullptr;
    }
    // The open login dialog (or two-factor panel) brought forward; false when none is open.
    virtual bool bringLoginDialogToFront(bool toCodeStep) {
        (void)toCodeStep;
        return false;
    }
    virtual bool bringTfaPanelToFront() { return false; }
    // A hand's report from the lobby (GameReport) in a window of its own, one per report.
    virtual void showGameReport(const CMessage& report) { (void)report; }
    // A skinned box of that layout on the parent, without a modal loop.
    virtual void showSkinnedMessageBox(gui::IZevazDialog* parent,
                                       const kel::base::CStringUtf8& layout,
                                       const kel::base::CStringUtf8& text,
                                       const kel::base::CStringUtf8& caption) {
        (void)parent, (void)layout;
        showBox(EBox::Information, caption, text, false);
    }
    // The same box with a "don't show again" check box whose choice OK stores under the
    // settings key.
    virtual void showSkinnedMessageBoxWithCheck(gui::IZevazDialog* parent,
                                                const kel::base::CStringUtf8& layout,
                                                const kel::base::CStringUtf8& text,
                                                const kel::base::CStringUtf8& caption,
                                                const kel::base::CStringUtf8& settingsKey,
                                                const kel::base::CStringUtf8& checkText) {
        (void)settingsKey, (void)checkText;
        showSkinnedMessageBox(parent, layout, text, caption);
    }
    // The same box; closed runs once it is answered (at once when the box cannot say).
    virtual void showSkinnedMessageBoxThen(gui::IZevazDialog* parent,
                                           const kel::base::CStringUtf8& layout,
                                           const kel::base::CStringUtf8& text,
                                           const kel::base::CStringUtf8& caption,
                                           std::function<void()> closed) {
        showSkinnedMessageBox(parent, layout, text, caption);
        if (closed)
            closed();
    }
};

}  // namespace cc
}  // namespace Zevaz
