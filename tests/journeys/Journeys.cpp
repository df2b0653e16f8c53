// The journeys a player takes through the client, step by step: what the player waits to see,
// then what the player does.

#include <QApplication>
#include <QWindow>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace {

// Registers the journeys as a side effect of initialising a constant, so registration happens
// during static initialisation, normally before main runs. Each registered lambda takes a CJourney
// and builds it in order, mixing shared helpers such as logIn and closeProgram with steps of its
// own. A step pairs a condition with an optional action, and both look their widgets up afresh
// instead of keeping pointers from earlier steps. A step therefore relies on the screen its
// predecessors left behind, which makes the order of calls part of each journey. What steps must
// share is captured by value, or through a shared_ptr when it changes.
const bool registered = [] {
    registerJourney("login", [](CJourney& j) {
        startToLobby(j);
        j.step(
            "no clock warning", [] { return nothingShows({"clock"}); }, [] { dumpShown("lobby"); });
        // The attempt expected to fail comes first: the step after these two waits for the lobby's
        // Log out button, so the login that succeeds has to be the last one.
        logIn(j, "wrong", false);
        logIn(j, "demo", true);
        j.step(
             "Log out logs the player out", [] { return usableControl("/btn_logout", kLobby); },
             [] { click(usableControl("/btn_logout", kLobby)); })
            .step(
                "the lobby shows the player logged out",
                [] { return messageBox() || shownControl("/btn_login", kLobby); },
                [] {
                    // The condition above passes with a question box or with the login button
                    // already back, so the box is optional here. Without one there is nothing to
                    // click and the next step passes directly.
                    if (QWidget* box = messageBox()) {
                        dumpShown("log out question");
                        // A box without a Yes button is left standing, and the next step then
                        // keeps waiting, because it wants the login button shown and no box.
                        if (QWidget* yes = boxButton(box, "Yes"))
                            click(yes);
                    }
                })
            .step("logged out", [] { return shownControl("/btn_login", kLobby) && !messageBox(); })
            .shot("logged out");
        // Logging in a second time shows that the client accepts a login after a log-out in the
        // same run.
        logIn(j, "demo", true);
        closeProgram(j);
    });
    registerJourney("lobby", [](CJourney& j) {
        startToLobby(j);
        j.step("no clock warning", [] { return nothingShows({"clock"}); });
        closeProgram(j);
    });
    // The room's clock set wrong: the player is told once, and the program still closes.
    registerJourney("clock-warning", [](CJourney& j) {
        startToLobby(j);
        j.step(
             "a box says the computer's clock is wrong",
             [] {
                 // The box is tested before its texts are read, since the condition is also asked
                 // while no box is up. Case is ignored, so "Clock" at the start of a sentence
                 // matches too.
                 QWidget* box = messageBox();
                 return box && textsOf(box).contains("clock", Qt::CaseInsensitive);
             },
             [] { click(boxButton(messageBox(), "OK")); })
            .shot("clock warning closed")
            .step("a login window offered meanwhile is cancelled", after(3000),
                  [] {
                      // The step before this action waits for time to pass, not for a window,
                      // because the login may or may not be offered. The button is therefore
                      // looked up here and clicked only if it is found.
                      if (QWidget* cancel = usableControl("/btn_cancel", kLogin))
                          click(cancel);
                  })
            .step("no box is left", [] { return !messageBox() && !shownWindow(kLogin); });
        closeProgram(j);
    });
    registerJourney("table", [](CJourney& j) {
        sitDownAtOrion(j);
        // Many times, ending open: the chat panel holds the chat's edit box.
        for (int i = 0; i < 7; ++i) {
            // The number of clicks must stay odd for the panel to end open: starting closed,
            // clicks 1, 3, 5 and 7 open it and clicks 2, 4 and 6 close it. With six or eight the
            // chat step below would start with the panel closed.
            j.step(
                QString("the chat panel toggles (%1)").arg(i + 1),
                [] { return expandChatButton(); }, [] { click(expandChatButton()); });
        }
        j.step(
             "a chat line is typed and sent with Send", [] { return usableControl("/chatedit"); },
             [] {
                 // The condition waits for the edit box alone; the Send button is looked up after
                 // the text has been typed.
                 typeInto(usableControl("/chatedit"), "gg-wp");
                 click(usableControl("/tablechatpanel/btnsend"));
             })
            .shot("chat");
        leaveTable(j);
        closeProgram(j);
    });
    // Play in a table's row while logged out: the login shows over the lobby, and once he is
    // logged in the table opens with its buy-in, as the lobby's own Play does. The login showed
    // in the screen's corner and the table never opened.
    registerJourney("play-logged-out", [](CJourney& j) {
        startToLobby(j);
        // This first login window has to be closed and seen gone before Play is clicked. Otherwise
        // the later check for a shown login could be met by this window instead of the one Play
        // brings up.
        j.step(
             "the login the room offers at first is closed with Cancel",
             [] { return usableControl("/btn_cancel", kLogin); },
             [] { click(usableControl("/btn_cancel", kLogin)); })
            .step("the login window is gone", [] { return !shownWindow(kLogin); })
            .step(
                "the table Orion is listed with its Play button",
                [] { return rowButton("Orion", "/btn-play"); },
                [] { click(rowButton("Orion", "/btn-play")); })
            .step(
                "Play asks for the login, over the lobby",
                [] {
                    // Only the login's centre has to lie within the lobby's frame, so its edges
                    // may stick out. With the lobby at 200,150 and 1000x700 in size, a 400x300
                    // login at 500,350 has its centre at 699,499 and passes; at 0,0 its centre is
                    // 199,149 and it fails.
                    QWidget* login = shownWindow(kLogin);
                    QWidget* home = lobby();
                    return login && home &&
                           home->frameGeometry().contains(login->frameGeometry().center());
                },
                [] {
                    // Both fields are filled before the next step, which waits until the login
                    // button is usable.
                    typeInto(shownControl("/edt_username", kLogin), "demo");
                    typeInto(shownControl("/edt_password", kLogin), "demo");
                })
            .shot("login over the lobby")
            .step(
                "Log in sends the login", [] { return usableControl("/btn_login", kLogin); },
                [] { click(usableControl("/btn_login", kLogin)); })
            .step("once he is logged in the table opens with its buy-in",
                  [] { return tableWindow() && shownWindow("/seat_cash"); })
            .shot("the table after the login")
            .step(
                "the buy-in is cancelled",
                [] { return usableControl("/btn_cancel", "/seat_cash"); },
                [] { click(usableControl("/btn_cancel", "/seat_cash")); })
            .step("the buy-in is gone", [] { return !shownWindow("/seat_cash"); });
        leaveTable(j);
        closeProgram(j);
    });
    // Seated at two tables, Log out asks first and names both tables; No keeps both seats and
    // the player logged in, Yes logs out and the tables close.
    registerJourney("logout-seated-two-tables", [](CJourney& j) {
        // Counts the sit-out boxes shown across the table windows and wants exactly the given
        // number, with no buy-in window open. With the player's box at Orion alone the count is 1,
        // so seatedAt(2) stays false until Vega shows one as well.
        const auto seatedAt = [](int tables) {
            return !shownWindow("/seat_cash") &&
                   shownControls("/chksitoutnextbb", kTable).size() == std::size_t(tables);
        };
        sitDownAtOrion(j);
        j.step(
            "the lobby's list offers Vega's Play", [] { return rowButton("Vega", "/btn-play"); },
            [] { click(rowButton("Vega", "/btn-play")); });
        takeTheOfferedSeat(j);
        j.step("seated at both: two tables show the player's sit-out box", [seatedAt] {
             return seatedAt(2);
         }).shot("seated at two tables");
        // Adds the click on Log out and the check of its question, but leaves the box open for the
        // caller to answer. The text in what tells the two uses apart in the step names, as in
        // "Log out (answered No)". The click waits until no box is shown, so an earlier question
        // cannot be taken for the new one.
        const auto logOutAsks = [](CJourney& j, const QString& what) {
            j.step(
                 "Log out (" + what + ")",
                 [] { return usableControl("/btn_logout", kLobby) && !messageBox(); },
                 [] { click(usableControl("/btn_logout", kLobby)); })
                .step(
                    "the question names both tables and asks to leave them (" + what + ")",
                    [] {
                        // With no box the texts stay an empty string, and the test of box comes
                        // first in the return, so neither textsOf nor boxButton is called with a
                        // null box.
                        QWidget* box = messageBox();
                        const QString texts = box ? textsOf(box) : QString();
                        return box && texts.contains("You are seated at 2 tables: ") &&
                               texts.contains("Orion") && texts.contains("Vega") &&
                               texts.contains("Log out and leave them?") && boxButton(box, "Yes") &&
                               boxButton(box, "No");
                    },
                    [] { dumpShown("log out question"); });
        };
        logOutAsks(j, "answered No");
        j.shot("log out question")
            .step(
                "No", [] { return messageBox() && boxButton(messageBox(), "No"); },
                [] { click(boxButton(messageBox(), "No")); })
            .step("still logged in and seated at both tables",
                  [seatedAt] {
                      // Checked at once and again after a pause: a log-out or a closing table that
                      // only starts a moment after No would slip past the first check alone.
                      return !messageBox() && seatedAt(2) && shownControl("/btn_logout", kLobby);
                  })
            .step("a moment passes", after(1000))
            .step("nothing was left meanwhile", [seatedAt] {
                return !messageBox() && seatedAt(2) && shownControl("/btn_logout", kLobby);
            });
        logOutAsks(j, "answered Yes");
        j.step(
             "Yes", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
             [] { click(boxButton(messageBox(), "Yes")); })
            .step(
                "logged out, both tables closed",
                [] {
                    // All three must hold together, so a login button that is back while a table
                    // window is still open does not end the wait.
                    return !messageBox() && shownControl("/btn_login", kLobby) && !tableWindow();
                },
                [] { dumpShown("after the log-out"); }, 30000)
            .shot("logged out");
        closeProgram(j);
    });
    // Log out from the Lobby menu asks first: seated at two tables the question names both and
    // No keeps them; Yes logs out. Logged in again and seated nowhere, it asks the plain
    // question and Yes logs out.
    registerJourney("logout-from-menu", [](CJourney& j) {
        const auto seatedAt = [](int tables) {
            return !shownWindow("/seat_cash") &&
                   shownControls("/chksitoutnextbb", kTable).size() == std::size_t(tables);
        };
        // True when the box shown has both Yes and No and its texts contain every entry of the
        // list, in any order but with matching case. If "Orion" were missing from the seated
        // question, the loop would return false at the second entry. An empty list would accept
        // any box with the two buttons.
        const auto asked = [](const QStringList& words) {
            QWidget* box = messageBox();
            if (!box || !boxButton(box, "Yes") || !boxButton(box, "No"))
                return false;
            const QString texts = textsOf(box);
            for (const QString& word : words)
                if (!texts.contains(word))
                    return false;
            return true;
        };
        sitDownAtOrion(j);
        j.step(
            "the lobby's list offers Vega's Play", [] { return rowButton("Vega", "/btn-play"); },
            [] { click(rowButton("Vega", "/btn-play")); });
        takeTheOfferedSeat(j);
        j.step("seated at both tables", [seatedAt] { return seatedAt(2); });
        // Kept in one list because the question is checked twice, before No and before Yes, and
        // must read the same both times. The steps capture copies, so they do not depend on this
        // local variable.
        const QStringList seatedQuestion = {"You are seated at 2 tables: ", "Orion", "Vega",
                                            "Log out and leave them?"};
        chooseFromLobbyMenu(j, {"Lobby", "Log out"});
        j.step(
             "the question names both tables",
             [asked, seatedQuestion] { return asked(seatedQuestion); },
             [] { dumpShown("log out question"); })
            .shot("menu log out question seated")
            .step(
                "No", [] { return messageBox() && boxButton(messageBox(), "No"); },
                [] { click(boxButton(messageBox(), "No")); })
            .step("a moment passes", after(1000))
            .step("still logged in and seated at both tables", [seatedAt] {
                return !messageBox() && seatedAt(2) && shownControl("/btn_logout", kLobby);
            });
        // The same menu entry is chosen again after No, which shows that declining does not stop
        // the question from being asked the next time.
        chooseFromLobbyMenu(j, {"Lobby", "Log out"});
        j.step("asked again, naming both tables",
               [asked, seatedQuestion] { return asked(seatedQuestion); })
            .step(
                "Yes", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
                [] { click(boxButton(messageBox(), "Yes")); })
            .step(
                "logged out, both tables closed",
                [] {
                    return !messageBox() && shownControl("/btn_login", kLobby) && !tableWindow();
                },
                [] { dumpShown("after the log-out"); }, 30000);
        // The log-out above closed both tables, so this login starts with no seat, which the plain
        // question below depends on.
        logIn(j, "demo", true);
        chooseFromLobbyMenu(j, {"Lobby", "Log out"});
        j.step(
             "seated nowhere, the plain question",
             [asked] {
                 // asked runs first and is true only with a box up, so textsOf never gets a null
                 // box here. The second test is needed because asked only looks for words that are
                 // present: a text holding the plain question and a mention of seats would satisfy
                 // it.
                 return asked({"Do you want to log out?"}) &&
                        !textsOf(messageBox()).contains("seated");
             },
             [] { dumpShown("log out question"); })
            .shot("menu log out question not seated")
            .step(
                "Yes", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
                [] { click(boxButton(messageBox(), "Yes")); })
            .step("logged out", [] { return shownControl("/btn_login", kLobby) && !messageBox(); })
            .shot("logged out from the menu");
        closeProgram(j);
    });
    registerJourney("table-double-click", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByDoubleClick(j, "Vega");
        // The program is closed from here without the leaveTable call that the "table" journey
        // makes first.
        closeProgram(j);
    });
    // The table's Lobby button asks where to go; its Lobby answer brings the lobby in front of
    // the table, which stays open behind it. The journeys share one display, where another
    // program's new window may take the focus at any moment: the lobby's activation is
    // recorded when it happens, not looked for afterwards.
    registerJourney("table-lobby-button", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByDoubleClick(j, "Vega");
        // Shared between the signal handler that sets it and the later step that reads it. The
        // handler stays connected after this lambda has returned, so a reference to a local bool
        // would dangle.
        auto lobbyActivated = std::make_shared<bool>(false);
        j.step(
             "the table offers its Lobby button",
             [] { return shownWindow(kTable) && usableControl("/btngoto", kTable); },
             [] { click(usableControl("/btngoto", kTable)); })
            .step(
                "the table asks where to go", [] { return usableControl("/btn_lobby", kTable); },
                [lobbyActivated] {
                    // Connected before the click below, so the focus change that the click causes
                    // cannot come too early to be seen. The handler only ever sets the flag to
                    // true, so losing the focus again does not undo it.
                    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                                     [lobbyActivated](QWindow* focused) {
                                         // The signal delivers a QWindow, while the layout path
                                         // belongs to a widget, so the top-level widget owning
                                         // that window is searched for. The focused window is null
                                         // when no window of the program has the focus; without
                                         // that test, a top-level widget that has no window handle
                                         // yet would compare equal to it.
                                         for (QWidget* top : QApplication::topLevelWidgets())
                                             if (focused && top->windowHandle() == focused &&
                                                 layoutPathOf(top).endsWith("/mainlobby"))
                                                 *lobbyActivated = true;
                                     });
                    click(usableControl("/btn_lobby", kTable));
                })
            .step("the lobby comes in front and the table stays open behind it",
                  [lobbyActivated] {
                      // The recorded activation is not enough by itself: the table must still be
                      // shown, and its Lobby answer must no longer be usable, which means the
                      // question has gone from the table.
                      return *lobbyActivated && shownWindow(kTable) &&
                             !usableControl("/btn_lobby", kTable);
                  })
            .shot("lobby in front");
        closeProgram(j);
    });
    // The value only gives the constant something to hold; the registrations above are the purpose
    // of the lambda.
    return true;
}();

}  // namespace
}  // namespace vzjourney
