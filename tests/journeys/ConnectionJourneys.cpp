// A room that hangs with its connections open: the table tells the player the connection is
// lost within 20 s of the room's last frame, and goes on once the room does. A room whose game
// server alone shows a certificate the program does not trust: the box that says so stays in
// front, within the player's reach.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QWindow>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace connectionjourneys {

const QString kConnectionLost = "Connection lost. Reconnecting...";

QString handShown() {
    return shownText(shownControl("/lblcurhandval", kTable));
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
                "within 20 s the table tells the connection is lost, and so does the lobby's "
                "game server pane",
                [] {
                    return controlWithText(kConnectionLost, shownWindow(kTable)) != nullptr &&
                           paneSays("Game server", "Disconnected");
                },
                [frozen] {
                    // Counted from the note, which the room hangs a moment after: the bound
                    // leaves that moment and the notice's way to the window some seconds.
                    const qint64 ms = frozen->elapsed();
                    note(QString("the notice came %1 ms after the room hung").arg(ms));
                    if (ms > 24000)
                        note("FAIL the lost connection was told after 20 s");
                },
                30 * 1000)
            .shot("room hung")
            .step(
                "the room goes on", [] { return true; }, [] { note("room thaw"); })
            .step(
                "the table is connected again: the notice goes",
                [] { return controlWithText(kConnectionLost) == nullptr; }, {}, 2 * 60 * 1000)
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
    return true;
}();

}  // namespace connectionjourneys
}  // namespace vzjourney
