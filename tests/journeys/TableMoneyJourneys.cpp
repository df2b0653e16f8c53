// Journeys about the money at a table: a player who brought less than the table's maximum is
// not asked to add chips while he plays, and the leave question's Yes leaves the table; a stack
// lost at the showdown is offered chips only after the table has shown the winner; a bet chosen
// with a preset of the stake panel goes out as chosen, as the seat and the room tell.

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QSet>

#include <memory>

#include "table/graphics/SceneItems.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace tablemoneyjourneys {

// The stake panel's preset button whose caption begins with the text, when shown.
QWidget* presetReading(const QString& caption) {
    for (int n = 1; n <= 4; ++n)
        for (QWidget* preset : shownControls(QString("/btn_change_cash_%1").arg(n), kTable))
            if (shownText(preset).simplified().startsWith(caption) && preset->isEnabled())
                return preset;
    return nullptr;
}

// The bet chosen with "1/2 pot": its hand and the amount the panel showed.
struct CPresetBet {
    QString hand;
    QString amount;
};

// The hands the table showed by number while the step watched it.
struct CHandsSeen {
    QSet<QString> numbers;
    bool addChipsShown = false;
};

// The winner's hand as the table names it at the showdown: the room's insurance table deals
// the player's first hand aces against kings, and the board gives the kings a set.
const QString kWinningHand = "three of a kind, Kings";

// What the player saw of the hand he lost his stack in, in the order it came.
struct CBustSeen {
    bool winnerShown = false;
    bool winnerUnderDialog = false;
    bool addChipsShown = false;
};

const bool registered = [] {
    // A new player takes the amount the buy-in dialog offers (less than the table's maximum).
    // Hands are dealt; no add-chips dialog comes up by itself, and Leave's question, answered
    // Yes, leaves the table.
    registerJourney("seated-below-the-maximum", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        j.step(
             "Play offers a seat: the buy-in dialog", [] { return shownWindow("/seat_cash"); },
             [] { note("buy-in offered: " + textsOf(shownWindow("/seat_cash")).simplified()); })
            .shot("buy-in as offered")
            .step(
                "OK takes the seat with the amount offered",
                [] { return usableControl("/btn_ok", "/seat_cash"); },
                [] { click(usableControl("/btn_ok", "/seat_cash")); })
            .step(
                "seated: the table shows the player's sit-out box",
                [] {
                    return !shownWindow("/seat_cash") &&
                           shownControl("/chksitoutnextbb", kTable) != nullptr;
                },
                // Seated, he is no longer asked to click a free seat.
                [] {
                    note(QString("sit-down hint while seated %1")
                             .arg(shownControl("/hint_sitdown", kTable) ? "yes" : "no"));
                })
            .shot("seated");
        auto seen = std::make_shared<CHandsSeen>();
        auto passes = std::make_shared<CPace>(1000);
        j.step(
             "three hands are dealt and no add-chips dialog opens by itself",
             [seen, passes] {
                 if (shownWindow("/seat_cash") && !seen->addChipsShown) {
                     seen->addChipsShown = true;
                     dumpShown("add chips opened by itself");
                     shotNow("add chips by itself");
                 }
                 if (QWidget* box = messageBox()) {
                     dumpShown("a box came up");
                     if (QWidget* yes = boxButton(box, "Yes"))
                         clickApart(yes);
                     return false;
                 }
                 if (QWidget* hand = shownControl("/lblcurhandval", kTable))
                     seen->numbers.insert(shownText(hand));
                 // The turn is passed with a check, else a fold: the chips stay at the seat.
                 QWidget* check = usableControl("/btnaction2", kTable);
                 QWidget* pass = check && actionWord(check) == "Check"
                                     ? check
                                     : usableControl("/btnaction1", kTable);
                 if (pass && passes->due())
                     clickApart(pass);
                 return seen->numbers.size() >= 4;
             },
             [seen] {
                 note(QString("hands seen %1, add chips by itself %2")
                          .arg(seen->numbers.size())
                          .arg(seen->addChipsShown ? "yes" : "no"));
             },
             6 * 60 * 1000)
            .step("no add-chips dialog is open",
                  [seen] { return !seen->addChipsShown && !shownWindow("/seat_cash"); });
        leaveTable(j);
        closeProgram(j);
    });
    // All in with aces against kings at the insurance table, he loses the stack to the kings'
    // set: the table shows the winner first, and the add-chips offer comes only once that is
    // over, not over the showdown.
    registerJourney("a-lost-stack-sees-the-winner-before-add-chips", [](CJourney& j) {
        sitDownAt(j, "Aquila");
        auto seen = std::make_shared<CBustSeen>();
        auto allIn = std::make_shared<CAllIn>([](const QString& texts) {
            note("a box: " + texts.simplified());
            return false;
        });
        j.step(
             "all in until the hand is lost and chips are offered",
             [seen, allIn] {
                 const QStringList texts = sceneTexts();
                 const bool winner = texts.contains(kWinningHand);
                 if (winner && !seen->winnerShown) {
                     seen->winnerShown = true;
                     note("winner shown: " + texts.join(" | "));
                     shotNow("the winner shown");
                 }
                 if (shownWindow("/seat_cash")) {
                     seen->addChipsShown = true;
                     seen->winnerUnderDialog = winner;
                     note(QString("add chips offered, the winner under it %1")
                              .arg(winner ? "yes" : "no"));
                     return true;
                 }
                 if (!seen->winnerShown)
                     allIn->play();
                 return false;
             },
             {}, 4 * 60 * 1000)
            .shot("add chips offered")
            .step("the winner was shown before the offer, which came after it",
                  [seen] {
                      return seen->winnerShown && seen->addChipsShown && !seen->winnerUnderDialog;
                  })
            .step(
                "Cancel closes the offer",
                [] { return usableControl("/btn_cancel", "/seat_cash"); },
                [] { click(usableControl("/btn_cancel", "/seat_cash")); })
            .step("the offer is closed", [] { return !shownWindow("/seat_cash"); });
        leaveTable(j);
        closeProgram(j);
    });
    // At the player's turn with a bet offered (after the flop), Bet opens the stake panel,
    // "1/2 pot" puts half the pot into its amount and OK bets it: the seat shows BET, and the
    // room's account of the hand (read by the test) has the player betting that amount. Turns
    // before are passed with a check, a call of the big blind or a fold.
    registerJourney("a-pot-preset-bet", [](CJourney& j) {
        sitDownAtOrion(j);
        auto bet = std::make_shared<CPresetBet>();
        auto passes = std::make_shared<CPace>(1000);
        j.step(
             "a turn offers a bet: Bet opens the stake panel with its 1/2 pot preset",
             [bet, passes] {
                 if (QWidget* box = messageBox()) {
                     dumpShown("a box came up");
                     if (QWidget* no = boxButton(box, "No"))
                         clickApart(no);
                     else if (QWidget* ok = boxButton(box, "OK"))
                         clickApart(ok);
                     return false;
                 }
                 if (presetReading("1/2 pot"))
                     return true;
                 // Out of chips, the table offers them again: the most it offers.
                 if (shownWindow("/seat_cash")) {
                     if (QWidget* most = usableControl("/btn_money_max", "/seat_cash"))
                         click(most);
                     if (QWidget* ok = usableControl("/btn_ok", "/seat_cash"))
                         clickApart(ok);
                     return false;
                 }
                 QWidget* active = usableControl("/btnaction3", kTable);
                 QWidget* check = usableControl("/btnaction2", kTable);
                 if (active && actionWord(active) == "Bet") {
                     if (passes->due()) {
                         bet->hand = shownText(shownControl("/lblcurhandval", kTable));
                         clickApart(active);
                     }
                     return false;
                 }
                 // Pre-flop presets (no 1/2 pot) or no bet offered: passed, with a check, a
                 // call of the big blind to see a flop, else a fold.
                 if (QWidget* cancel = usableControl("/stake_controls/btn_cancel", kTable))
                     click(cancel);
                 QString owed = shownText(check).simplified().section(' ', 1);
                 owed.remove(QRegularExpression("[^0-9]"));
                 const bool cheap =
                     check && actionWord(check) == "Call" && !owed.isEmpty() && owed.toInt() <= 10;
                 QWidget* pass = check && (actionWord(check) == "Check" || cheap)
                                     ? check
                                     : usableControl("/btnaction1", kTable);
                 if (pass && passes->due())
                     clickApart(pass);
                 return false;
             },
             {}, 8 * 60 * 1000)
            .shot("stake panel")
            .step(
                "1/2 pot puts half the pot into the amount",
                [] { return presetReading("1/2 pot"); }, [] { click(presetReading("1/2 pot")); })
            .step(
                "the amount shows, and OK is clicked",
                [] {
                    QWidget* amount = shownControl("/cash_edit", kTable);
                    return amount && !shownText(amount).isEmpty() &&
                           usableControl("/stake_controls/btn_ok", kTable);
                },
                [bet] {
                    bet->amount = shownText(shownControl("/cash_edit", kTable)).simplified();
                    note("bet chosen " + bet->hand.mid(bet->hand.startsWith('#') ? 1 : 0) + " " +
                         bet->amount);
                    click(usableControl("/stake_controls/btn_ok", kTable));
                })
            .step(
                "the seat shows BET, the stake panel closed",
                [] {
                    const QStringList texts = sceneTexts();
                    static QString last;
                    if (texts.join(" | ") != last)
                        note("scene: " + (last = texts.join(" | ")));
                    return texts.contains("BET") && !shownControl("/cash_edit", kTable);
                },
                {}, 30 * 1000)
            .shot("bet shown");
        // The hand plays out (his later turns passed) so that the room tells it whole.
        j.step(
            "the hand plays out and the next one begins",
            [bet, passes] {
                if (QWidget* box = messageBox()) {
                    if (QWidget* no = boxButton(box, "No"))
                        clickApart(no);
                    return false;
                }
                const QString hand = shownText(shownControl("/lblcurhandval", kTable));
                if (!hand.isEmpty() && hand != bet->hand)
                    return true;
                QWidget* check = usableControl("/btnaction2", kTable);
                QWidget* pass = check && actionWord(check) == "Check"
                                    ? check
                                    : usableControl("/btnaction1", kTable);
                if (pass && passes->due())
                    clickApart(pass);
                return false;
            },
            {}, 3 * 60 * 1000);
        leaveTable(j);
        closeProgram(j);
    });
    // The room's answers with the buy-in range arrive unreadable: Play asks for the range
    // twice, then a box says it could not be read and to try again. Answered, the seat is free
    // again: the table asks for a free seat to be clicked, and no buy-in dialog is open.
    registerJourney("buy-in-range-lost", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        j.step(
             "the range, lost twice, is told in a box",
             [] {
                 QWidget* box = messageBox();
                 return box && textsOf(box).contains("buy-in range could not be read; try again");
             },
             [] { note("range box: " + textsOf(messageBox()).simplified()); })
            .shot("the range could not be read")
            .step(
                "OK closes the box", [] { return boxButton(messageBox(), "OK") != nullptr; },
                [] { clickApart(boxButton(messageBox(), "OK")); })
            .step("the seat is free again: the table asks for a free seat to be clicked",
                  [] {
                      return !messageBox() && !shownWindow("/seat_cash") &&
                             shownControl("/hint_sitdown", kTable) != nullptr &&
                             shownControl("/chksitoutnextbb", kTable) == nullptr;
                  })
            .shot("the seat free again");
        closeProgram(j);
    });
    return true;
}();

}  // namespace tablemoneyjourneys
}  // namespace vzjourney
