// Journeys at the player's turn: the fold question goes with its turn, the All-in hot key
// shows the amount it arms, and a bet is made by the keys alone.

#include <QAbstractSlider>
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QWidget>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {

namespace tableoptionsjourneys {
// The options window opened on the tab; a box ticked or cleared.
void openOptionsOn(CJourney& j, const QString& tabPath);
void setTicked(QWidget* box, bool wanted);
}  // namespace tableoptionsjourneys

namespace tableturnjourneys {

using tableoptionsjourneys::openOptionsOn;
using tableoptionsjourneys::setTicked;

const QString kOptions = "/options";

const QString kFoldQuestion = "You can check for free. Do you really want to fold?";

// The table's usable action button whose action is the word ("Fold", "Check", "Call").
QWidget* turnButtonSaying(const QString& word) {
    QWidget* table = shownWindow(kTable);
    for (int i = 1; table && i <= 8; ++i)
        if (QWidget* button = controlIn(table, QString("/btnaction%1").arg(i));
            button && button->isVisible() && button->isEnabled() && actionWord(button) == word)
            return button;
    return nullptr;
}

// The fold question shown: a box that asks it.
QWidget* foldQuestion() {
    for (QWidget* window : shownWindows())
        if (window->isVisible() && textsOf(window).contains(kFoldQuestion))
            return window;
    return nullptr;
}

// The table's third action button offers a raise or a bet.
bool raiseOffered() {
    const QString word = actionWord(usableControl("/btnaction3", kTable));
    return word == "Raise" || word == "Bet";
}

// Logged in, the player switches the table hot keys on with "the all-in key also bets" off (and
// "Bet or raise with Enter" on when asked), then sits at Orion.
void sitWithTheHotKeys(CJourney& j, bool betOnEnter) {
    startToLobby(j);
    logIn(j, "demo", true);
    openOptionsOn(j, "/btn-hotkeys");
    j.step(
        "the hot keys are switched on, the all-in key not betting",
        [] { return usableControl("/chk-use-hot-keys", kOptions) != nullptr; },
        [betOnEnter] {
            setTicked(usableControl("/chk-use-hot-keys", kOptions), true);
            if (QWidget* autoBet = usableControl("/chk-use-auto-bet", kOptions))
                setTicked(autoBet, false);
            click(usableControl(betOnEnter ? "/btn-table-settings" : "/btn_ok", kOptions));
        });
    if (betOnEnter)
        j.step(
            "\"Bet or raise with Enter\" is ticked and OK clicked",
            [] { return usableControl("/chk-bet-on-enter-pressed", kOptions) != nullptr; },
            [] {
                setTicked(usableControl("/chk-bet-on-enter-pressed", kOptions), true);
                click(usableControl("/btn_ok", kOptions));
            });
    j.step("the options window is closed", [] { return !shownWindow(kOptions) && !messageBox(); });
    openTableByPlay(j, "Orion");
    takeTheOfferedSeat(j);
    j.step("the dialog closes", [] { return !shownWindow("/seat_cash"); });
}

// The raise offered leaves him an amount to choose: its least is below his stack, or the bet
// box names the amount (the button then names none). A raise that can only take everything
// opens no bet box, and the All-in key has nothing to show there.
bool raiseLeavesAChoice() {
    QWidget* raise = usableControl("/btnaction3", kTable);
    if (!raise)
        return false;
    const qint64 least = shownCents(shownText(raise));
    if (least < 0)
        return true;
    const qint64 stack = shownCents(ownStackText());
    return stack > 0 && least < stack;
}

// Calls along (a box answered Yes) until a turn offers a raise with an amount to choose and
// ready holds.
Ready aRaiseTurn(Ready ready) {
    auto acting = std::make_shared<CPace>(1500);
    return [acting, ready] {
        if (answerAnyBoxYes())
            return false;
        if (raiseOffered() && raiseLeavesAChoice() && ready())
            return true;
        if (QWidget* call = usableControl("/btnaction2", kTable); call && acting->due())
            clickApart(call);
        return false;
    };
}

const bool registered = [] {
    // The fold question left unanswered: the room's clock acts, the question goes with the
    // turn, and the next turn shows its Fold and Check or Call with nothing over them.
    registerJourney("fold-question-turn", [](CJourney& j) {
        sitDownAtOrion(j);
        auto acting = std::make_shared<CPace>(1500);
        j.step(
             "a turn comes where checking is free: Fold asks first",
             [acting] {
                 if (foldQuestion())
                     return true;
                 if (QWidget* box = messageBox(); box && answerAnyBoxYes())
                     return false;
                 // A bet to call is called, to reach a street where checking is free.
                 QWidget* check = turnButtonSaying("Check");
                 QWidget* fold = turnButtonSaying("Fold");
                 if (check && fold && acting->due())
                     clickApart(fold);
                 else if (QWidget* call = turnButtonSaying("Call"); call && acting->due())
                     clickApart(call);
                 return false;
             },
             {}, 5 * 60 * 1000)
            .shot("fold question");
        // The clock runs down to "0 s" with the question open: the turn ends there, within the
        // room's grace of two seconds, not a minute later.
        auto zero = std::make_shared<QElapsedTimer>();
        j.step(
             "his clock runs down to 0 s with the question still open",
             [zero] {
                 if (!sceneTexts().contains("0 s"))
                     return false;
                 zero->start();
                 if (!foldQuestion())
                     note("the question went before the clock showed 0 s");
                 return true;
             },
             {}, 2 * 60 * 1000)
            .shot("clock at 0 s")
            .step(
                "left unanswered, it closes once the room's clock checks for him",
                [zero] {
                    // The room checks where checking is free: his seat says so.
                    if (foldQuestion() || sceneTexts().contains("0 s") ||
                        !sceneTexts().contains("Check", Qt::CaseInsensitive))
                        return false;
                    note(QString("the turn ended %1 ms after the clock showed 0 s")
                             .arg(zero->elapsed()));
                    if (zero->elapsed() > 6000)
                        note("FAIL the clock stood at 0 s while his turn went on");
                    return true;
                },
                {}, 2 * 60 * 1000)
            .shot("turn over")
            .step(
                "his next turn shows Fold and Check or Call, with no question over them",
                [] {
                    if (foldQuestion())
                        note("FAIL the fold question came back by itself");
                    return turnButtonSaying("Fold") &&
                           (turnButtonSaying("Check") || turnButtonSaying("Call"));
                },
                [] {
                    if (QWidget* box = messageBox())
                        note("FAIL a box stands at his turn: " + textsOf(box));
                },
                5 * 60 * 1000)
            .shot("next turn");
        closeProgram(j);
    });
    // His turn comes while he works in the options window: the table only flashes, the window
    // he works in stays in front and keeps the keys; once he closes it, the table comes forward
    // for the turn.
    registerJourney("turn-waits-for-the-players-dialog", [](CJourney& j) {
        sitDownAtOrion(j);
        openOptionsOn(j, "/btn-hotkeys");
        j.step("the options window is the one he works in", [] {
            QWidget* options = shownWindow(kOptions);
            return options && options->isActiveWindow();
        });
        auto turn = std::make_shared<QElapsedTimer>();
        j.step(
             "his turn comes while the options window is open: it stays the window in front",
             [turn] {
                 QWidget* options = shownWindow(kOptions);
                 if (!options)
                     return false;
                 if (!turnButtonSaying("Fold"))
                     return false;
                 if (!turn->isValid())
                     turn->start();
                 // Another program's window in front (the journeys beside this one share the
                 // display) is not the program's doing: only a window of its own counts.
                 static bool told = false;
                 QWidget* active = QApplication::activeWindow();
                 if (active && active != options && !told) {
                     told = true;
                     note("the table came over the options window at his turn, in front: " +
                          active->windowTitle());
                 }
                 return turn->elapsed() >= 1500 && !told;
             },
             {}, 5 * 60 * 1000)
            .shot("turn while the options window is open")
            .step(
                "he closes the options window",
                [] { return usableControl("/btn_cancel", kOptions) != nullptr; },
                [] { click(usableControl("/btn_cancel", kOptions)); })
            .step("the table comes forward for his turn", [] {
                QWidget* table = shownWindow(kTable);
                return !shownWindow(kOptions) && table && table->isActiveWindow() &&
                       turnButtonSaying("Fold");
            });
        j.shot("the table in front at his turn");
        closeProgram(j);
    });
    // With the table hot keys on and "the all-in key also bets" off, the All-in key puts the
    // all-in amount where the player sees it (the slider at its top, the amount shown); the
    // room's clock then ends the turn, and the next one starts from its own amount again.
    registerJourney("all-in-key-shows", [](CJourney& j) {
        const auto slider = [] {
            return qobject_cast<QAbstractSlider*>(shownControl("/cashslider", kTable));
        };
        sitWithTheHotKeys(j, false);
        const Ready raiseTurn = aRaiseTurn([] { return true; });
        j.step(
             "a turn comes that offers a raise: he presses the All-in key", raiseTurn,
             [] { pressKey(shownWindow(kTable), Qt::Key_A); }, 5 * 60 * 1000)
            .step("the all-in amount shows: the amount slider stands at its top",
                  [slider] {
                      QAbstractSlider* s = slider();
                      return s && s->isVisible() && s->value() == s->maximum();
                  })
            .shot("all-in armed")
            .step(
                "the room's clock ends the turn: the amount goes with it",
                [] { return !raiseOffered(); }, {}, 2 * 60 * 1000)
            .step(
                "his next turn with a raise starts from its own amount, not the all-in", raiseTurn,
                [slider] {
                    QAbstractSlider* s = slider();
                    if (s && s->isVisible() && s->value() == s->maximum())
                        note("FAIL the all-in of the turn before is still armed");
                },
                5 * 60 * 1000)
            .shot("next turn");
        closeProgram(j);
    });

    // With the table hot keys and "Bet or raise with Enter" on, the player bets by keys alone:
    // the Raise key opens the bet box at its one place (no frame of it shows elsewhere), the
    // digits he types show in its box and Enter raises that amount; at a later turn the All-in
    // key opens the box with the most, digits typed replace it, and the Raise key raises what he
    // typed. Each amount typed is noted ("amount typed 0.40") for the room's log to confirm.
    registerJourney("bet-keys", [](CJourney& j) {
        const auto amountBox = [] { return shownControl("/stake_controls/cash_edit", kTable); };
        sitWithTheHotKeys(j, true);
        // A turn whose bet box is not open yet.
        const auto raiseTurn = [amountBox] {
            return aRaiseTurn([amountBox] { return !amountBox(); });
        };
        // An amount other than the one the box opened with and within the turn's range: twice
        // the least raise it opens with, half the most the All-in key puts in it.
        auto typed = std::make_shared<QString>();
        const auto chooseAmount = [amountBox, typed](double factor) {
            return [amountBox, typed, factor] {
                const double opened = shownText(amountBox()).toDouble();
                *typed = QString::number(factor * opened, 'f', 2);
                note("amount typed " + *typed);
                typeAtFocus(shownWindow(kTable), *typed);
            };
        };
        const auto showsTyped = [amountBox, typed] {
            QWidget* box = amountBox();
            return box && shownText(box).toDouble() == typed->toDouble();
        };
        // Every place the bet box was seen at, from the key that opened it.
        auto places = std::make_shared<QList<QRect>>();
        auto firstSeen = std::make_shared<QElapsedTimer>();
        const auto boxSettles = [amountBox, places, firstSeen] {
            QWidget* box = amountBox();
            if (!box)
                return false;
            places->append(QRect(box->mapTo(box->window(), QPoint(0, 0)), box->size()));
            if (!firstSeen->isValid())
                firstSeen->start();
            return firstSeen->elapsed() >= 600;
        };
        const auto boxStoodStill = [places] {
            for (const QRect& seen : *places)
                if (seen != places->back())
                    note(QString("FAIL the bet box was seen at %1,%2 before its place %3,%4")
                             .arg(seen.x())
                             .arg(seen.y())
                             .arg(places->back().x())
                             .arg(places->back().y()));
        };
        // The player turns to the table to type at it: it is the window in front.
        const auto bringForward = [] {
            if (QWidget* table = shownWindow(kTable); table && !table->isActiveWindow())
                table->activateWindow();
        };
        // Another program's window may take the focus meanwhile (the journeys beside this one
        // share the display): he turns to the table again.
        const auto inFront = [] {
            auto turns = std::make_shared<CPace>(3000);
            return heldFor(
                [turns] {
                    QWidget* table = shownWindow(kTable);
                    if (table && !table->isActiveWindow() && turns->due())
                        table->activateWindow();
                    return table && table->isActiveWindow();
                },
                700);
        };
        j.step("a turn comes that offers a raise", raiseTurn(), bringForward, 5 * 60 * 1000)
            .step("the table in front, he presses the Raise key", inFront(),
                  [] { pressKeyAtFocus(shownWindow(kTable), Qt::Key_R); })
            .step("the bet box opens at its place and stays there", boxSettles, boxStoodStill)
            .shot("bet box open")
            .step(
                "he types an amount", [] { return true; }, chooseAmount(2))
            .step("the typed amount shows in the box: he presses Enter", showsTyped,
                  [] { pressKeyAtFocus(shownWindow(kTable), Qt::Key_Return); })
            .shot("typed amount")
            .step("Enter raises it: the box closes", [amountBox] { return !amountBox(); })
            .step("a later turn offers a raise", raiseTurn(), bringForward, 5 * 60 * 1000)
            .step("the table in front, he presses the All-in key", inFront(),
                  [] { pressKeyAtFocus(shownWindow(kTable), Qt::Key_A); })
            .step("the bet box opens with the most he may bet",
                  heldFor([amountBox] { return amountBox() != nullptr; }, 600))
            .shot("all-in in the box")
            .step(
                "he types an amount in its place", [] { return true; }, chooseAmount(0.5))
            .step("the typed amount shows in the box: he presses the Raise key", showsTyped,
                  [] { pressKeyAtFocus(shownWindow(kTable), Qt::Key_R); })
            .step("the Raise key raises it: the box closes", [amountBox] { return !amountBox(); })
            .shot("raised by the key");
        closeProgram(j);
    });
    return true;
}();

}  // namespace tableturnjourneys
}  // namespace vzjourney
