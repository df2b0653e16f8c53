// The program's own pages a player reaches from the login window (creating an account,
// restoring a forgotten password) and from the lobby (the cashier, open as the program closes).

#include <QWidget>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace {

const QString kNewAccount = "/create-new-account";
const QString kRestorePassword = "/restore-password";
const QString kCashier = "/web-cashier";

// The login window's link or button of that name, whichever the skin shows.
QWidget* loginAction(const QString& name) {
    if (QWidget* link = usableControl("/lbl_" + name, kLogin))
        return link;
    return usableControl("/btn_" + name, kLogin);
}

// The lobby's cashier button: the cashier corner's, or the lobby's own.
QWidget* cashierButton() {
    for (const QString& path :
         {QString("/btn-cashier-ex"), QString("/btn-cashier"), QString("/btn_cashier")}) {
        if (QWidget* button = usableControl(path, kLobby))
            return button;
    }
    return nullptr;
}

// The login window shown: offered by itself at the first start, or opened from the lobby.
void openLoginWindow(CJourney& j) {
    j.step(
        "Log in opens the login window",
        [] { return shownWindow(kLogin) || usableControl("/btn_login", kLobby); },
        [] {
            if (!shownWindow(kLogin))
                click(usableControl("/btn_login", kLobby));
        });
}

const bool registered = [] {
    registerJourney("account-pages", [](CJourney& j) {
        startToLobby(j);
        openLoginWindow(j);
        j.step(
             "Create account opens the registration page",
             [] { return shownWindow(kLogin) && loginAction("signup"); },
             [] { click(loginAction("signup")); })
            .step("the registration page is shown",
                  [] { return shownWindow(kNewAccount) != nullptr; })
            .shot("registration page")
            .step(
                "the registration page closes by its close box",
                [] { return shownWindow(kNewAccount); },
                [] { closeWindow(shownWindow(kNewAccount)); })
            .step(
                "Forgot password opens the restore page",
                [] { return !shownWindow(kNewAccount) && loginAction("forgot"); },
                [] { click(loginAction("forgot")); })
            .step("the restore page is shown",
                  [] { return shownWindow(kRestorePassword) != nullptr; })
            .shot("restore page")
            .step(
                "the restore page closes by its close box",
                [] { return shownWindow(kRestorePassword); },
                [] { closeWindow(shownWindow(kRestorePassword)); })
            .step(
                "the login window closes with Cancel",
                [] {
                    return !shownWindow(kRestorePassword) && usableControl("/btn_cancel", kLogin);
                },
                [] { click(usableControl("/btn_cancel", kLogin)); })
            .step("the login window is gone", [] { return !shownWindow(kLogin); });
        closeProgram(j);
    });
    // The program closed while the cashier is open: the cashier goes with it and the program
    // ends cleanly.
    registerJourney("cashier-open-close", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the lobby's Cashier opens the cashier", [] { return cashierButton(); },
             [] { click(cashierButton()); })
            .step("the cashier is shown", [] { return shownWindow(kCashier) != nullptr; })
            .shot("cashier open");
        closeProgram(j);
    });
    return true;
}();

}  // namespace
}  // namespace vzjourney
