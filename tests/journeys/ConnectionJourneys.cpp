// A room that hangs with its connections open: the table tells the player the connection is
// lost within 20 s of the room's last frame, and goes on once the room does; so does the lobby,
// whose player keeps his logged-in look while the client logs him in again, and a room silent
// from the first connection is named as quickly. The game server
// lost twice in quick succession (the room hung, then its game server's connections cut when
// the table asks to follow it again): the table the player watches or sits at stays, says the
// connection is lost, and follows the room's hands again, the lobby listing its tables again.
// A room that accepts each reconnect and then says nothing is never shown connected: the table
// and the lobby say they reconnect, then that the room does not answer, the player keeping his
// logged-in look. A room whose game server alone shows a certificate the program does not
// trust: the box that says so stays in front, within the player's reach.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QString>
#include <QWindow>

#include <functional>
#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace connectionjourneys {

const QString kConnectionLost = "Connection lost. Reconnecting...";

const QString kNoAnswer = "The room does not answer. Reconnecting...";
const QString kLoggedInAgain = "You are logged in again.";

QString handShown() {
    return shownText(shownControl("/lblcurhandval", kTable));
}

// The count the list of tables says it holds ("Tables: 38" gives 38), or -1.
int listedTables() {
    const QString text = shownText(shownControl("/lbltableslist", kLobby));
    const QRegularExpressionMatch match = QRegularExpression("([0-9]+)").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The table's window stays through the losses: one shown all along.
bool tableStays() {
    if (tableWindows().size() == 1)
        return true;
    note(QString("FAIL %1 table windows shown").arg(tableWindows().size()));
    return false;
}

// From a hand at Orion on: the room hangs, and its game server cuts its connections at the
// table's first selection after that; the table says the connection is lost, comes back and
// follows the hands again, a seated player seated still.
void loseTheGameServerTwice(CJourney& j, bool seated) {
    auto before = std::make_shared<QString>();
    j.step(
         "a hand is being played", [] { return !handShown().isEmpty(); },
         [before] {
             *before = handShown();
             note("listed tables before " + QString::number(listedTables()));
             note("room cut game at next selection");
             note("room freeze");
         })
        .step(
            "the table tells the connection is lost",
            [] {
                return tableStays() &&
                       controlWithText(kConnectionLost, shownWindow(kTable)) != nullptr;
            },
            [] { note("listed tables while lost " + QString::number(listedTables())); }, 60 * 1000)
        .shot("lost once")
        .step(
            "the room goes on; its game server cuts the table's return", [] { return true; },
            [] { note("room thaw"); })
        .step(
            "the table is connected again: the notice goes",
            [] {
                return tableStays() && controlWithText(kConnectionLost) == nullptr &&
                       controlWithText(kNoAnswer) == nullptr;
            },
            {}, 3 * 60 * 1000)
        .step(
            "the table follows the room's hands again",
            [before] {
                answerAnyBoxYes();
                const QString hand = handShown();
                return tableStays() && !hand.isEmpty() && hand != *before;
            },
            [] { note("table again at hand " + handShown()); }, 5 * 60 * 1000)
        .shot("table again")
        .step(
            "the lobby lists the tables again",
            [] {
                return (rowButton("Orion", "/btn-play") || rowButton("Vega", "/btn-play")) &&
                       listedTables() > 0;
            },
            [] { note("listed tables after " + QString::number(listedTables())); }, 60 * 1000)
        .shot("lobby again");
    if (seated)
        j.step("the player is seated still: the table shows his sit-out box", [] {
            return tableStays() && shownControl("/chksitoutnextbb", kTable) != nullptr &&
                   !(messageBox() && textsOf(messageBox()).contains(kSeatLost));
        });
}

// A pane of the lobby's status bar reads the text, whatever its caption.
bool statusShows(const QString& text) {
    QWidget* window = lobby();
    QStatusBar* bar = window ? window->findChild<QStatusBar*>() : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    for (QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisible() && label->text().trimmed().endsWith(text))
            return true;
    return false;
}

// The level the lobby's connection bars show, 0 (all bars) to 4 (one red bar); -1 unshown.
int barsLevel() {
    QWidget* bars = shownControl("/st_connection_state", kLobby);
    return bars && bars->property("connectionQuality").isValid()
               ? bars->property("connectionQuality").toInt()
               : -1;
}

// While the login lost with the connection is made again the player keeps his look and is
// told of no logout: noted once when a look at the lobby finds otherwise.
struct CLookWatch {
    bool lost = false;
    void look() {
        if (lost || (loggedInLook() && !toldLoggedOut()))
            return;
        lost = true;
        note("FAIL the lobby dropped the logged-in look or told a logout while logging in again");
        dumpShown("look lost");
    }
};

// Notes how long after since (the note that stopped or silenced the room) what was told came;
// past 20 s it fails. Counted from the note, which the room follows a moment after: the bound
// leaves that moment and the notice's way to the window some seconds.
void noteToldWithinTwentySeconds(const QElapsedTimer& since, const QString& what) {
    const qint64 ms = since.elapsed();
    note(QString("%1 was told %2 ms after the room went quiet").arg(what).arg(ms));
    if (ms > 24000)
        note("FAIL " + what + " was told after 20 s");
}

// The lobby's pane names a room gone silent: within 20 s of since (the note that silenced it,
// or the lobby's first showing) it says it reconnects, after the next silent attempt that the
// room does not answer; meanwhile() runs at every look, for what must hold all along. Then the
// room speaks again.
void lobbyNamesTheSilence(CJourney& j, std::shared_ptr<QElapsedTimer> since,
                          std::function<void()> meanwhile) {
    j.step(
         "within 20 s the lobby's pane says it reconnects",
         [meanwhile] {
             meanwhile();
             return paneSays("Lobby server", "Reconnecting...");
         },
         [since] { noteToldWithinTwentySeconds(*since, "the silent room"); }, 40 * 1000)
        .shot("room silent")
        .step(
            "after the next silent attempt the pane says the room does not answer",
            [meanwhile] {
                meanwhile();
                return paneSays("Lobby server", "Not answering. Still trying...");
            },
            [since] {
                note(QString("not answering told %1 ms after the room went silent")
                         .arg(since->elapsed()));
            },
            90 * 1000)
        .shot("room not answering")
        .step(
            "the room speaks again", [] { return true; }, [] { note("room speak"); });
}

const bool registered = [] {
    // The room hangs during a hand: no byte comes and none is refused. The table went on
    // showing the hand as if connected, with the acting player's clock run out.
    registerJourney("room-frozen", [](CJourney& j) {
        sitDownAtOrion(j);
        auto before = std::make_shared<QString>();
        auto frozen = std::make_shared<QElapsedTimer>();
        j.step(
             "a hand is being played", [] { return !handShown().isEmpty(); },
             [before, frozen] {
                 *before = handShown();
                 note("room freeze");
                 frozen->start();
             })
            .step(
                "within 20 s the table tells the connection is lost, and the lobby's game "
                "server pane that it reconnects",
                [] {
                    return controlWithText(kConnectionLost, shownWindow(kTable)) != nullptr &&
                           paneSays("Game server", "Reconnecting...");
                },
                [frozen] { noteToldWithinTwentySeconds(*frozen, "the lost connection"); },
                30 * 1000)
            .shot("room hung")
            .step(
                "the room goes on", [] { return true; }, [] { note("room thaw"); })
            .step(
                "the table is connected again: the notice goes",
                [] {
                    return controlWithText(kConnectionLost) == nullptr &&
                           controlWithText(kNoAnswer) == nullptr;
                },
                {}, 2 * 60 * 1000)
            .step(
                "the table follows the room's hands again",
                [before] {
                    answerAnyBoxYes();
                    const QString hand = handShown();
                    return !hand.isEmpty() && hand != *before;
                },
                {}, 5 * 60 * 1000)
            .shot("table again");
        closeProgram(j);
    });

    // The game server's certificate is signed by an authority the program does not trust; the
    // lobby's is sound. The refusal comes about when the room is first ready: the box must take
    // the player's clicks, owned by the login window when that is shown (under it the player
    // could not reach it), and no login window opens over it (the program ends after it).
    registerJourney("game-certificate-refused", [](CJourney& j) {
        j.step("the lobby is shown", [] { return lobby() != nullptr; })
            .step(
                "a box says the server's certificate is not signed by a trusted authority",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains(
                                      "The server's certificate is not signed "
                                      "by a trusted authority.");
                },
                [] { dumpShown("certificate refused"); }, 60 * 1000)
            .step(
                "the box is in front: it takes the clicks, over the login window when shown",
                [] {
                    QWidget* box = messageBox();
                    QWidget* login = shownWindow(kLogin);
                    return box && QApplication::activeModalWidget() == box &&
                           (!login ||
                            (box->windowHandle() &&
                             box->windowHandle()->transientParent() == login->windowHandle()));
                },
                [] {
                    note(shownWindow(kLogin) ? "login window under the box" : "no login window");
                })
            .shot("certificate refused")
            .step(
                "under the box the lobby's pane says the game server's certificate was not "
                "verified",
                [] { return paneSays("Game server", "Certificate not verified"); })
            .step(
                "the box closes with OK clicked through the window system, and the program "
                "ends",
                [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] {
                    QWidget* ok = boxButton(messageBox(), "OK");
                    clickThroughWindow(ok, ok->rect().center());
                });
    });

    registerJourney("game-server-lost-twice-watching", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the table Orion is listed with its Watch button",
             [] { return rowButton("Orion", "/btn-watch"); },
             [] { click(rowButton("Orion", "/btn-watch")); })
            .step("Watch opens the table's window, no seat offered",
                  [] { return tableWindow() != nullptr && !shownWindow("/seat_cash"); })
            .shot("watching");
        loseTheGameServerTwice(j, false);
        closeProgram(j);
    });

    registerJourney("game-server-lost-twice-seated", [](CJourney& j) {
        sitDownAtOrion(j);
        loseTheGameServerTwice(j, true);
        closeProgram(j);
    });

    // The room goes on accepting and reading during a hand but sends nothing, and accepts each
    // reconnect the same way. The table was shown "Connected" 19 s of every 20 over a frozen
    // hand, and the lobby fell to the logged-out look with no word.
    registerJourney("room-mute", [](CJourney& j) {
        sitDownAtOrion(j);
        auto connectedShown = std::make_shared<bool>(false);
        const auto watchGamePane = [connectedShown] {
            if (paneSays("Game server", "Connected"))
                *connectedShown = true;
        };
        j.step(
             "a hand is being played", [] { return !handShown().isEmpty(); },
             [] { note("room mute"); })
            .step(
                "the table tells the connection is lost and the game server's pane that it "
                "reconnects",
                [] {
                    return controlWithText(kConnectionLost, shownWindow(kTable)) != nullptr &&
                           paneSays("Game server", "Reconnecting...");
                },
                {}, 40 * 1000)
            .shot("room mute lost")
            .step(
                "a few silent reconnects later the table and the game server's pane say the "
                "room does not answer; the pane never said connected meanwhile",
                [watchGamePane] {
                    watchGamePane();
                    return controlWithText(kNoAnswer, shownWindow(kTable)) != nullptr &&
                           paneSays("Game server", "Not answering. Still trying...");
                },
                [connectedShown] {
                    if (*connectedShown)
                        note(
                            "FAIL the game server's pane said connected while the room was "
                            "silent");
                },
                3 * 60 * 1000)
            .shot("room mute no answer")
            .step(
                "the lobby's pane says the room does not answer; the player keeps his logged-in "
                "look, told of no logout, while the client logs him in again",
                [watchGamePane] {
                    watchGamePane();
                    return paneSays("Lobby server", "Not answering. Still trying...") &&
                           loggedInLook() && !toldLoggedOut();
                },
                [connectedShown] {
                    if (*connectedShown)
                        note(
                            "FAIL the game server's pane said connected while the room was "
                            "silent");
                    if (!controlWithText(kNoAnswer, shownWindow(kTable)))
                        note("FAIL the table no longer says the room does not answer");
                },
                3 * 60 * 1000)
            .shot("room mute lobby not answering")
            .step(
                "the room speaks again", [] { return true; }, [] { note("room speak"); })
            .step(
                "the table's notice goes, the panes say connected and the player is logged in "
                "again",
                [] {
                    answerAnyBoxYes();
                    return controlWithText(kNoAnswer) == nullptr &&
                           controlWithText(kConnectionLost) == nullptr &&
                           paneSays("Lobby server", "Connected") &&
                           paneSays("Game server", "Connected") && !toldLoggedOut() &&
                           loggedInLook();
                },
                {}, 3 * 60 * 1000)
            .shot("room speaks again");
        closeProgram(j);
    });

    // The room goes silent while the player is in the lobby, its connections open: the lobby
    // names it within 20 s, as a table does, then says the room does not answer; the player
    // keeps his logged-in look all along, told of no logout, and once the room speaks he is
    // logged in again, told so, and the bars follow the connection back. The lobby took
    // 38-43 s, fell to its logged-out look and kept one red bar for minutes.
    registerJourney("lobby-room-silent", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        auto muted = std::make_shared<QElapsedTimer>();
        auto watch = std::make_shared<CLookWatch>();
        j.step(
             "the lobby's pane says connected and the bars show a working connection",
             [] {
                 return paneSays("Lobby server", "Connected") && barsLevel() >= 0 &&
                        barsLevel() <= 1;
             },
             [muted] {
                 note(QString("bars at level %1").arg(barsLevel()));
                 note("room mute");
                 muted->start();
             },
             60 * 1000)
            .shot("connected");
        // The player keeps his look all along, told of no logout.
        lobbyNamesTheSilence(j, muted, [watch] { watch->look(); });
        j.step(
             "the pane says connected and the status bar that he is logged in again, his "
             "look kept",
             [watch] {
                 watch->look();
                 return paneSays("Lobby server", "Connected") && statusShows(kLoggedInAgain) &&
                        loggedInLook();
             },
             {}, 2 * 60 * 1000)
            .shot("logged in again")
            .step(
                "the bars follow the connection back",
                [] { return barsLevel() >= 0 && barsLevel() <= 1; },
                [] { note(QString("bars at level %1").arg(barsLevel())); }, 60 * 1000)
            .step(
                "a while later the word that he is logged in again goes, the look stays",
                [] { return !statusShows(kLoggedInAgain) && loggedInLook(); }, {}, 60 * 1000)
            .shot("bars back");
        closeProgram(j);
    });

    // A room that accepts the very first connection and never says a word: the lobby said
    // "Connecting" for 51 s, then "Disconnected", never that it reconnects or that the room
    // does not answer, and no login window came. Now each silent attempt is ended within 20 s:
    // the pane says it reconnects, then that the room does not answer; once the room speaks
    // it says connected and the login window is offered.
    registerJourney("room-silent-from-start", [](CJourney& j) {
        auto shown = std::make_shared<QElapsedTimer>();
        j.step(
             "the lobby is shown; its pane says it connects",
             [] { return lobby() != nullptr && paneSays("Lobby server", "Connecting"); },
             [shown] { shown->start(); })
            .shot("connecting");
        // No login window is offered for a room that says nothing.
        lobbyNamesTheSilence(j, shown, [] {
            if (shownWindow(kLogin))
                note("FAIL a login window while the room said nothing");
        });
        j.step(
             "the pane says connected and the login window is offered",
             [] { return paneSays("Lobby server", "Connected") && shownWindow(kLogin); }, {},
             2 * 60 * 1000)
            .shot("login offered");
        logIn(j, "demo", true);
        closeProgram(j);
    });

    // The room stops outright during a hand: its connections end with it, and the table says
    // the connection is lost as soon as that is seen, not after the 20 s that a silent room
    // takes to be found out.
    registerJourney("room-stop-at-table", [](CJourney& j) {
        sitDownAtOrion(j);
        auto stopped = std::make_shared<QElapsedTimer>();
        j.step(
             "a hand is being played", [] { return !handShown().isEmpty(); },
             [stopped] {
                 note("room stop");
                 stopped->start();
             })
            .step(
                "the table tells the connection is lost at once",
                [] { return controlWithText(kConnectionLost, shownWindow(kTable)) != nullptr; },
                [stopped] {
                    const qint64 ms = stopped->elapsed();
                    note(QString("the notice came %1 ms after the room was stopped").arg(ms));
                    // The room's end takes a moment; the silence watch would take 20 s.
                    if (ms > 10000)
                        note("FAIL the stopped room was told as a silent one");
                },
                30 * 1000)
            .shot("room stopped")
            .step(
                "the room starts again", [] { return true; }, [] { note("room start"); })
            .step(
                "the table is connected again: the notice goes",
                [] {
                    answerAnyBoxYes();
                    return controlWithText(kConnectionLost) == nullptr &&
                           controlWithText(kNoAnswer) == nullptr;
                },
                {}, 2 * 60 * 1000)
            .shot("room back");
        closeProgram(j);
    });
    return true;
}();

}  // namespace connectionjourneys
}  // namespace vzjourney
