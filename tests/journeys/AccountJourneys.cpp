// The lobby's entries that open the room's pages and windows, and a stake limit: each entry
// brings forward what it opens, or says why it cannot (a page in the browser, where the program
// finds none, names its address); the support desk takes a message; a stake limit the room
// confirms is said so, and a seat above it is refused with the room's reason. An automatic
// login the room refuses is told.

#include <QApplication>
#include <QWidget>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace accountjourneys {

const QString kTwoFactor = "/tfa_settings";
const QString kSupport = "/support";
const QString kResponsibleGaming = "/responsible_gaming";
const QString kChangeAddress = "/change_address";
// The box shown now whose texts hold the words.
QWidget* boxSaying(const QString& words) {
    QWidget* box = messageBox();
    return box && textsOf(box).contains(words) ? box : nullptr;
}

// A lobby button, found by its text.
void pageFromButton(CJourney& j, const QString& text, const QString& path) {
    j.step(
        "the lobby's " + text + " button",
        [text] {
            QWidget* button = controlWithText(text, lobby());
            return button && button->isEnabled() && !messageBox();
        },
        [text] { click(controlWithText(text, lobby())); });
    expectPageNamed(j, text, path);
}

void registerAll() {
    // Account information, Offers, Promotions and the Help centre open the room's pages; Create
    // table says that players create no tables here; Two-factor authentication brings its
    // window forward; Support sends a message the room takes.
    registerJourney("room-pages", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        chooseFromLobbyMenu(j, {"Account", "Account information..."});
        expectPageNamed(j, "Account information", "/account");
        pageFromButton(j, "Offers", "/offers");
        pageFromButton(j, "Promotions", "/promotions/current");
        pageFromButton(j, "Help centre", "/help");

        // Logged out, a web button brings up the login first and its page opens once the
        // player has logged in, without a second click.
        j.step(
             "Log out", [] { return usableControl("/btn_logout", kLobby) && !messageBox(); },
             [] { click(usableControl("/btn_logout", kLobby)); })
            .step(
                "the lobby shows the player logged out",
                [] { return messageBox() || shownControl("/btn_login", kLobby); },
                [] {
                    if (QWidget* yes = boxButton(messageBox(), "Yes"))
                        click(yes);
                })
            .step("logged out", [] { return shownControl("/btn_login", kLobby) && !messageBox(); })
            .step(
                "the lobby's Promotions button, logged out",
                [] {
                    QWidget* button = controlWithText("Promotions", lobby());
                    return button && button->isEnabled() && !messageBox();
                },
                [] { click(controlWithText("Promotions", lobby())); })
            .step("the login window comes first, no page yet",
                  [] { return shownWindow(kLogin) && !messageBox(); })
            .shot("login for Promotions");
        logIn(j, "demo", true);
        expectPageNamed(j, "Promotions after the login", "/promotions/current");

        chooseFromLobbyMenu(j, {"Game", "Create table..."});
        j.step("Create table says that players create no tables here",
               [] { return boxSaying("Players do not create tables here"); })
            .shot("create table")
            .step(
                "its OK closes the box", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone", [] { return !messageBox(); });

        chooseFromLobbyMenu(j, {"Account", "Two-factor authentication..."});
        j.step("the two-factor window comes forward with its caption",
               [] {
                   QWidget* window = shownWindow(kTwoFactor);
                   return window && window->windowTitle() == "Two-factor authentication";
               })
            .step("the room's page has loaded in it", after(1500))
            .shot("two-factor settings")
            .step(
                "its close box closes it", [] { return shownWindow(kTwoFactor); },
                [] { closeWindow(shownWindow(kTwoFactor)); })
            .step("closed", [] { return !shownWindow(kTwoFactor); });
        // Escape closes it as it closes every other window, whatever in it has the focus.
        chooseFromLobbyMenu(j, {"Account", "Two-factor authentication..."});
        j.step("the two-factor window is in front again",
               [] {
                   QWidget* window = shownWindow(kTwoFactor);
                   return window && window->isActiveWindow();
               })
            .step("the room's page has the keys",
                  [] {
                      QWidget* window = shownWindow(kTwoFactor);
                      QWidget* focused = QApplication::focusWidget();
                      return window && focused && window->isAncestorOf(focused) &&
                             QString(focused->metaObject()->className()).contains("RenderWidget");
                  })
            .step(
                "Escape closes it", [] { return shownWindow(kTwoFactor); },
                [] {
                    QWidget* window = shownWindow(kTwoFactor);
                    QWidget* focused = QApplication::focusWidget();
                    const bool inside = focused && window->isAncestorOf(focused);
                    note(QString("escape to %1")
                             .arg(inside ? focused->metaObject()->className() : "the window"));
                    pressKey(inside ? focused : window, Qt::Key_Escape);
                })
            .step("closed by Escape", [] { return !shownWindow(kTwoFactor); });

        // The room serves the verification window: the documents' state, the rules page it
        // names and the phone number's services, without a box.
        chooseFromLobbyMenu(j, {"Account", "Verification..."});
        j.step("the verification window offers each document and the phone number",
               [] {
                   QWidget* upload = usableControl("/btn_upload_document1", "/verification");
                   return upload && shownControl("/edt_phone_number", "/verification") &&
                          shownControl("/btn_send_code", "/verification") && !messageBox();
               })
            .step("it names the room's rules page",
                  [] {
                      QWidget* rules = shownControl("/st_info2", "/verification");
                      if (!rules || !shownText(rules).contains("/verification/rules"))
                          return false;
                      note("rules: " + shownText(rules));
                      return true;
                  })
            .shot("verification")
            .step("no box came with it", [] { return !messageBox(); })
            .step(
                "its Close closes it", [] { return usableControl("/btn_cancel", "/verification"); },
                [] { click(usableControl("/btn_cancel", "/verification")); })
            .step("closed", [] { return !shownWindow("/verification"); });

        chooseFromLobbyMenu(j, {"Help", "Support"});
        j.step(
             "the support window offers its message box",
             [] { return usableControl("/ed_message", kSupport); },
             [] { typeInto(usableControl("/ed_message", kSupport), "My table froze at Orion."); })
            .shot("support message")
            .step(
                "Send sends it", [] { return usableControl("/btn_send", kSupport); },
                [] { click(usableControl("/btn_send", kSupport)); })
            .step("the room took it: the window says it was sent",
                  [] { return boxSaying("Your message has been sent. Thank you."); })
            .shot("support sent")
            .step(
                "its OK closes the box", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step(
                "the support window closes by its close box",
                [] { return !messageBox() && shownWindow(kSupport); },
                [] { closeWindow(shownWindow(kSupport)); })
            .step("closed", [] { return !shownWindow(kSupport); });
        closeProgram(j);
    });

    // A stake limit of $0.10/$0.20 set in the responsible gaming window: the window says it
    // waits for the room, then that the room confirmed it; a seat at the $1/$2 table Lyra is
    // then refused with the room's reason.
    registerJourney("stake-limit", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        chooseFromLobbyMenu(j, {"Account", "Responsible gaming..."});
        j.step(
             "the cash tables page offers its limit",
             [] { return usableControl("/chk-limit", kResponsibleGaming); },
             [] { click(usableControl("/chk-limit", kResponsibleGaming)); })
            .step(
                "the stakes list is open to a choice",
                [] { return usableControl("/cmb-limit", kResponsibleGaming); },
                [] { pressKey(usableControl("/cmb-limit", kResponsibleGaming), Qt::Key_Down); })
            .step("the list shows blinds up to $0.10/$0.20",
                  [] {
                      return shownText(shownControl("/cmb-limit", kResponsibleGaming)) ==
                             "Blinds up to $0.10/$0.20";
                  })
            .shot("stake limit chosen")
            .step(
                "Send sends it", [] { return usableControl("/btn-send", kResponsibleGaming); },
                [] { click(usableControl("/btn-send", kResponsibleGaming)); })
            .step("the window said it waits for the room",
                  [] { return textWasShown("Sent: waiting for the room to confirm your limits."); })
            .step("the room confirmed it, and the window says so",
                  [] {
                      return boxSaying(
                                 "The room has confirmed your limits: they hold from now on.") &&
                             !shownWindow(kResponsibleGaming);
                  })
            .shot("stake limit confirmed")
            .step(
                "its OK closes the box", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone", [] { return !messageBox(); });
        openTableByPlay(j, "Lyra");
        // Refused before he chooses what to bring: no buy-in dialog opens.
        auto buyInShown = std::make_shared<bool>(false);
        j.step(
             "the room refuses the seat above the limit before any buy-in, and the table "
             "says why",
             [buyInShown] {
                 *buyInShown = *buyInShown || shownWindow("/seat_cash");
                 return boxSaying(
                     "Your stake limit of $0.10/$0.20 does not allow a seat at $1/$2.");
             })
            .step("no buy-in dialog was opened", [buyInShown] { return !*buyInShown; })
            .shot("seat refused")
            .step(
                "its OK closes the box", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            // The limit would refuse any buy-in: none is offered again.
            .step("the table has had its turn to offer the buy-in again", after(1500))
            .step("no buy-in dialog comes back, the table is watched only",
                  [] {
                      return !messageBox() && !shownWindow("/seat_cash") &&
                             usableControl("/btnleave", kTable);
                  })
            .shot("no buy-in after the refusal")
            .step(
                "the table, watched only, closes by its Leave",
                [] { return !shownWindow("/seat_cash") && usableControl("/btnleave", kTable); },
                [] { click(usableControl("/btnleave", kTable)); })
            .step("the table is gone", [] {
                if (answerAnyBoxYes())
                    return false;
                return !shownWindow(kTable) && !messageBox();
            });
        closeProgram(j);
    });
    // The address form shows the account's address as the room holds it; a new street, once
    // the room confirms it, is what the form shows when it opens again.
    registerJourney("change-address", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        chooseFromLobbyMenu(j, {"Account", "Change address..."});
        j.step("the form shows the account's address, the street to change in focus",
               [] {
                   QWidget* street = usableControl("/street", kChangeAddress);
                   return street && shownText(street) == "1 Harbour Street" &&
                          shownText(shownControl("/city", kChangeAddress)) == "Hamburg" &&
                          shownText(shownControl("/zip", kChangeAddress)) == "20457" &&
                          shownText(shownControl("/country", kChangeAddress)) == "Germany" &&
                          street->isAncestorOf(QApplication::focusWidget());
               })
            .shot("address form")
            .step(
                "a new street is typed and OK pressed",
                [] { return usableControl("/btn_ok", kChangeAddress); },
                [] {
                    typeInto(usableControl("/street", kChangeAddress), "2 Harbour Street");
                    click(usableControl("/btn_ok", kChangeAddress));
                })
            .step("the room's confirmation is said",
                  [] {
                      return boxSaying("Your mailing address has been changed.") &&
                             !shownWindow(kChangeAddress);
                  })
            .step(
                "its OK closes the box", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone", [] { return !messageBox(); });
        chooseFromLobbyMenu(j, {"Account", "Change address..."});
        j.step("opened again, the form shows the new street",
               [] {
                   QWidget* street = usableControl("/street", kChangeAddress);
                   return street && shownText(street) == "2 Harbour Street" &&
                          shownText(shownControl("/city", kChangeAddress)) == "Hamburg";
               })
            .shot("address form again")
            .step(
                "Cancel closes it", [] { return usableControl("/btn_cancel", kChangeAddress); },
                [] { click(usableControl("/btn_cancel", kChangeAddress)); })
            .step("closed", [] { return !shownWindow(kChangeAddress); });
        closeProgram(j);
    });
    // Log in with a field left empty: the box names the field the player has to fill, and the
    // login window stays for him to fill it. Logged in, the player panel shows who he is.
    registerJourney("login-empty-field", [](CJourney& j) {
        startToLobby(j);
        const auto submit = [&j](const QString& name, const QString& password) {
            j.step(
                "the login window takes \"" + name + "\" and \"" + password + "\"",
                [] { return usableControl("/btn_login", kLogin) && !messageBox(); },
                [name, password] {
                    typeInto(shownControl("/edt_username", kLogin), name);
                    typeInto(shownControl("/edt_password", kLogin), password);
                    click(usableControl("/btn_login", kLogin));
                });
        };
        const auto refused = [&j](const QString& words, const QString& shot) {
            j.step("a box says \"" + words + "\"", [words] { return boxSaying(words); })
                .shot(shot)
                .step(
                    "its OK closes the box and the login window stays",
                    [] { return boxButton(messageBox(), "OK"); },
                    [] { click(boxButton(messageBox(), "OK")); })
                .step("the box is gone", [] { return !messageBox() && shownWindow(kLogin); });
        };
        j.step(
             "Log in opens the login window",
             [] { return shownWindow(kLogin) || usableControl("/btn_login", kLobby); },
             [] {
                 if (!shownWindow(kLogin))
                     click(usableControl("/btn_login", kLobby));
             })
            .step("the login window is shown", [] { return shownWindow(kLogin) != nullptr; });
        submit("", "demo");
        refused("Enter your login name.", "login name left empty");
        submit("demo", "");
        refused("Enter your password.", "password left empty");
        submit("demo", "demo");
        j.step("the lobby shows the player's nick, level and balances", [] {
             QWidget* nick = shownControl("/player-nick", kLobby);
             QWidget* money = shownControl("/player-real-money", kLobby);
             return nick && shownText(nick) == "demo" &&
                    shownControl("/player-level-label", kLobby) && money &&
                    !shownText(money).isEmpty() && usableControl("/btn_logout", kLobby) &&
                    !shownControl("/btn_login", kLobby);
         }).shot("logged in player panel");
        closeProgram(j);
    });
    // The room comes back with another password for the account: the kept credentials log in
    // again on their own and are refused. Until then the player keeps his logged-in look; then
    // the lobby's status bar says he is logged out and why, in the room's words, with no box (the
    // login was the client's, not his), and the lobby offers the login again, which takes the
    // word away once he is logged in.
    registerJourney("automatic-login-refused", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        const QString told = "You are logged out. " + kLoginRefused + " Please log in again.";
        j.step(
             "the room comes back with another password for the account", [] { return true; },
             [] { note("room restart with another password"); })
            .step(
                "the status bar says he is logged out and why, the lobby offers Log in, and no "
                "box is shown",
                [told] {
                    return !statusPane(told).isEmpty() && shownControl("/btn_login", kLobby) &&
                           !shownControl("/btn_logout", kLobby) && !messageBox();
                },
                [] { dumpShown("automatic login refused"); }, 2 * 60 * 1000)
            .shot("automatic login refused")
            .step("it stays said, once, with no box coming", after(3000), [told] {
                if (statusPane(told).isEmpty() || messageBox())
                    note("FAIL the word went or a box came");
            });
        logIn(j, "changed", true);
        j.step("logged in again, the word is gone", [told] {
             return statusPane(told).isEmpty();
         }).shot("logged in after the refusal");
        closeProgram(j);
    });
}

const bool registered = [] {
    registerAll();
    return true;
}();

}  // namespace accountjourneys
}  // namespace vzjourney
