// Journeys at the rummy cash table Cygnus opened by the lobby's Play button: a free seat taken
// through the buy-in dialog, sitting out and coming back, and the table's menu with the items
// rummy has.

#include <QMenu>
#include <QRectF>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace tablejourneys {
void seatAtRummyForAHand(CJourney& j);
}  // namespace tablejourneys
namespace cardgamejourneys {
std::vector<QRectF> cardsShownIn(QWidget* table, const QRectF& part);
}  // namespace cardgamejourneys

namespace rummyseatjourneys {
namespace {

const QString kRummyTable = "/table_rummy";
// The player's own hand, as the card journeys read it (fractions of the window).
const QRectF kRummyHand(0.1, 0.6, 0.8, 0.17);

std::size_t handCards() {
    return cardgamejourneys::cardsShownIn(shownWindow(kRummyTable), kRummyHand).size();
}

QString handShown() {
    return shownText(shownControl("/lblcurhandval", kRummyTable));
}

}  // namespace

const bool registered = [] {
    // Play opens Cygnus and a free seat takes the player through the buy-in dialog; "Sit out
    // next hand" ticked, the table offers "I'm back" and deals the next hand without him; "I'm
    // back" returns him to the next hand. The table's menu offers the all-tables sit-out and
    // sit-in, and no sit-out at a big blind rummy has not.
    registerJourney("rummy-sit-out-and-back", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Cygnus");
        tablejourneys::seatAtRummyForAHand(j);
        auto awayHand = std::make_shared<QString>();
        j.step(
             "the table offers Sit out next hand",
             [] { return !answerNextGame() && usableControl("/chksitout", kRummyTable); },
             [] { click(usableControl("/chksitout", kRummyTable)); }, 60 * 1000)
            .step(
                "sitting out: the table offers I'm back instead of the box",
                [] {
                    answerNextGame();
                    return shownControl("/btnback", kRummyTable) != nullptr &&
                           !shownControl("/chksitout", kRummyTable);
                },
                [awayHand] { *awayHand = handShown(); }, 3 * 60 * 1000)
            .shot("rummy sitting out")
            .step(
                "a hand dealt while he sits out deals him no cards",
                [awayHand] {
                    answerNextGame();
                    const QString hand = handShown();
                    return !hand.isEmpty() && hand != *awayHand && handCards() == 0 &&
                           shownControl("/btnback", kRummyTable) != nullptr;
                },
                [] { note("hand while away: " + handShown()); }, 3 * 60 * 1000)
            .shot("rummy hand without him")
            .step(
                "I'm back is clicked", [] { return usableControl("/btnback", kRummyTable); },
                [] { click(usableControl("/btnback", kRummyTable)); })
            .step(
                "back: the table offers Sit out next hand again",
                [] {
                    answerNextGame();
                    return !shownControl("/btnback", kRummyTable) &&
                           shownControl("/chksitout", kRummyTable) != nullptr;
                },
                [awayHand] { *awayHand = handShown(); }, 60 * 1000)
            .step(
                "the next hand deals him his thirteen cards",
                [awayHand] {
                    answerNextGame();
                    const QString hand = handShown();
                    return !hand.isEmpty() && hand != *awayHand && handCards() >= 13;
                },
                [] { note("hand dealt back: " + handShown()); }, 4 * 60 * 1000)
            .shot("rummy back");
        checkTableMenu(
            j, "the table's menu offers the all-tables sit-out and sit-in, no big blind's",
            kRummyTable, "Sit out on all tables",
            [](QMenu& menu) {
                for (QAction* action : menu.actions())
                    if (action->text().contains("big blind"))
                        return false;
                return entryOf(&menu, "Sit in on all tables") != nullptr;
            },
            "rummy table menu", [] { return answerNextGame(); });
        closeProgram(j);
    });
    return true;
}();

}  // namespace rummyseatjourneys
}  // namespace vzjourney
