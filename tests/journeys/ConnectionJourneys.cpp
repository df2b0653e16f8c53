// A room that hangs with its connections open: the table tells the player the connection is
// lost within 20 s of the room's last frame, and goes on once the room does.

#include <QElapsedTimer>
#include <QString>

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
    return true;
}();

}  // namespace connectionjourneys
}  // namespace vzjourney
