// What the player is told when an answer of the room is lost: a box only for what he asked for,
// in that request's own words and over the window he asked from. What the client asks by
// itself (the requests after a login, its own login again after a dropped connection, the
// tables it joins again) is logged and asked again, no box; his own login's lost answer is
// told. A registration whose answer is lost is told by what the room did, and a table whose
// answer is lost says it could not be opened, over the lobby.

#include <QElapsedTimer>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TournamentSteps.h"

namespace vzjourney {
namespace noticejourneys {

const QString kUnreadable = "The server's answer could not be read.";
const QString kOwnLoginUnreadable =
    "The server's answer to your login could not be read: you are not logged in. Please log in "
    "again.";
const QString kRegistered = "You are registered in Quick Six.";
const QString kTableNotOpened =
    "The table could not be opened: The server's answer could not "
    "be read.";

// The lobby shows the player logged in, connected to the lobby server.
bool loggedIn() {
    return shownControl("/btn_logout", kLobby) && !shownWindow(kLogin) &&
           paneSays("Lobby server", "Connected");
}

// A step that holds for ms, failing at once on any box shown meanwhile.
void noBoxFor(CJourney& j, const QString& name, int ms) {
    auto since = std::make_shared<QElapsedTimer>();
    j.step(
        name,
        [since, ms] {
            if (!since->isValid())
                since->start();
            return messageBox() != nullptr || since->elapsed() >= ms;
        },
        [] {
            if (QWidget* box = messageBox())
                note("FAIL a box: " + textsOf(box).simplified());
        },
        ms + 30 * 1000);
}

// The box stands over the window: its centre within a tenth of the size of the window's part
// on the screen of that part's centre (a box is kept on the screen). The offscreen screen is
// smaller than the lobby.
bool centredOver(QWidget* box, QWidget* window) {
    if (!box || !window || !window->screen())
        return false;
    const QRect shown = window->frameGeometry() & window->screen()->availableGeometry();
    const QPoint off = box->frameGeometry().center() - shown.center();
    note(QString("box %1,%2 %3x%4 over %5,%6 %7x%8")
             .arg(box->frameGeometry().x())
             .arg(box->frameGeometry().y())
             .arg(box->frameGeometry().width())
             .arg(box->frameGeometry().height())
             .arg(shown.x())
             .arg(shown.y())
             .arg(shown.width())
             .arg(shown.height()));
    return std::abs(off.x()) <= shown.width() / 10 && std::abs(off.y()) <= shown.height() / 10;
}

// The room drops every connection at once; a moment later the client has seen it.
CJourney& dropTheConnections(CJourney& j) {
    return j
        .step(
            "the room drops every connection", [] { return true; },
            [] { note("room drop connections"); })
        .step("a moment for the client to see it", after(3000));
}

// The room drops every connection, and the client logs in again by itself.
void dropAndLogInAgain(CJourney& j) {
    dropTheConnections(j).step(
        "the client logs in again by itself", [] { return loggedIn(); }, {}, 90 * 1000);
}

const bool registered = [] {
    // The answers to the client's own requests after a login (the player's limits, the tables
    // where he sits) arrive unreadable, after his login and after the client's own login again
    // when the room drops the connection: they are asked again, and no box comes.
    registerJourney("answers-lost-after-login", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        noBoxFor(j, "no box while the client asks for the limits and the tables after the login",
                 8000);
        j.shot("logged in, no box");
        dropAndLogInAgain(j);
        noBoxFor(j, "no box while the client asks for them again after its own login", 8000);
        j.shot("logged in again, no box");
        closeProgram(j);
    });

    // The connection drops; the answers to the client's own login again then arrive
    // unreadable, each time it tries: no box, and the lobby shows him logged out. His own login
    // after that, answered unreadably too, is told in a box over the login window.
    registerJourney("relogin-answer-lost", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        dropTheConnections(j).step(
            "no box while the client tries its login again; the lobby then offers Log in",
            [] {
                if (QWidget* box = messageBox()) {
                    note("FAIL a box: " + textsOf(box).simplified());
                    return true;
                }
                return usableControl("/btn_login", kLobby) != nullptr &&
                       !shownControl("/btn_logout", kLobby) &&
                       paneSays("Lobby server", "Connected");
            },
            {}, 3 * 60 * 1000);
        noBoxFor(j, "and no box after it", 6000);
        j.shot("logged out, no box")
            .step(
                "Log in opens the login window", [] { return usableControl("/btn_login", kLobby); },
                [] { click(usableControl("/btn_login", kLobby)); })
            .step(
                "the login window is shown", [] { return shownWindow(kLogin) != nullptr; },
                [] {
                    typeInto(shownControl("/edt_username", kLogin), "demo");
                    typeInto(shownControl("/edt_password", kLogin), "demo");
                })
            .step(
                "Log in sends the player's own login",
                [] { return usableControl("/btn_login", kLogin); },
                [] { click(usableControl("/btn_login", kLogin)); })
            .step(
                "its lost answer is told in a box",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains(kOwnLoginUnreadable);
                },
                [] { note("own login box: " + textsOf(messageBox()).simplified()); }, 60 * 1000)
            .shot("own login told")
            .step(
                "OK closes it", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step(
                "the login window closes by its Cancel",
                [] { return !messageBox() && shownWindow(kLogin); },
                [] {
                    if (QWidget* cancel = usableControl("/btn_cancel", kLogin))
                        click(cancel);
                    else
                        closeWindow(shownWindow(kLogin));
                })
            .step("the login window is gone", [] { return !shownWindow(kLogin); });
        closeProgram(j);
    });

    // The answer to the registration for the sit-and-go arrives unreadable while the room took
    // it: the client reads the registration back from the room and says so, and the table
    // opens with the player seated.
    registerJourney("registration-answer-lost", [](CJourney& j) {
        tournamentjourneys::registerForTheSitAndGo(j);
        j.step(
             "a box says he is registered, over the lobby; none says an answer was lost",
             [] {
                 QWidget* box = messageBox();
                 if (box && textsOf(box).contains(kUnreadable)) {
                     note("FAIL " + textsOf(box).simplified());
                     return true;
                 }
                 return box && textsOf(box).contains(kRegistered);
             },
             [] {
                 note("registration box: " + textsOf(messageBox()).simplified());
                 if (!centredOver(messageBox(), lobby()))
                     note("FAIL the box is not over the lobby");
             },
             60 * 1000)
            .shot("registered told")
            .step(
                "OK closes it", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step(
                "the sit-and-go's table opens with the player seated",
                [] {
                    if (QWidget* box = messageBox())
                        if (textsOf(box).contains(kUnreadable)) {
                            note("FAIL " + textsOf(box).simplified());
                            return true;
                        }
                    return shownWindow(kTable) &&
                           tournamentjourneys::tableStacks().contains("demo");
                },
                {}, 2 * 60 * 1000)
            .shot("table open");
        closeProgram(j);
    });

    // The answer to the table's subscription arrives unreadable: a box over the lobby says
    // the table could not be opened and why, and no table window stays.
    registerJourney("table-answer-lost", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the table Orion is listed with its Play button",
             [] { return rowButton("Orion", "/btn-play"); },
             [] { click(rowButton("Orion", "/btn-play")); })
            .step(
                "a box says the table could not be opened, centred over the lobby",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains("The table could not be opened");
                },
                [] {
                    QWidget* box = messageBox();
                    note("table box: " + textsOf(box).simplified());
                    if (!textsOf(box).contains(kTableNotOpened))
                        note("FAIL the box's text: " + textsOf(box).simplified());
                    if (!centredOver(box, lobby()))
                        note("FAIL the box is not centred over the lobby");
                },
                60 * 1000)
            .shot("table not opened")
            .step(
                "no table window stays", [] { return !tableWindow(); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone, the lobby stays", [] { return !messageBox() && lobby(); });
        noBoxFor(j, "no other box follows", 5000);
        closeProgram(j);
    });

    // He wins the sit-and-go and stays at its table; then the room drops every connection,
    // and the client connects and logs in again by itself, and later the room hangs for 30 s:
    // the finished tournament's table is not joined again, and no box comes.
    registerJourney("finished-sit-and-go-after-reconnect", [](CJourney& j) {
        auto allIn = std::make_shared<CAllIn>([](const QString& box) {
            return box.contains("You finished the tournament in place");
        });
        tournamentjourneys::registerForTheSitAndGo(j);
        j.step("the sit-and-go's table seats the player",
               [] {
                   return shownWindow(kTable) && tournamentjourneys::tableStacks().contains("demo");
               })
            .step(
                "all in at each turn until the table tells he won",
                [allIn] { return allIn->play(); }, {}, 10 * 60 * 1000)
            .step(
                "OK closes the result", [] { return boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box gone, his table stays",
                  [] { return !messageBox() && shownWindow(kTable); });
        noBoxFor(j, "no box while the finished table stays", 5000);
        dropAndLogInAgain(j);
        noBoxFor(j, "no box after the client's own login again", 15000);
        j.shot("logged in again, no box")
            .step(
                "the room hangs for 30 s", [] { return true; }, [] { note("room freeze"); })
            .step(
                "30 s on", after(30 * 1000), [] { note("room thaw"); }, 60 * 1000)
            .step(
                "the client is connected and logged in again",
                [] { return loggedIn() && paneSays("Game server", "Connected"); }, {},
                3 * 60 * 1000);
        noBoxFor(j, "no box after the hang either", 15000);
        j.shot("after the hang, no box");
        closeProgram(j);
    });
    return true;
}();

}  // namespace noticejourneys
}  // namespace vzjourney
