// The rebuy tournament journeys: the room's sit-and-go played as a rebuy tournament (the room
// started with --rebuy-tournament). The player registers from the lobby, is seated at its
// table, and in the add-on break after the first hand buys a rebuy and the add-on from the
// table's tournament buttons (a single or a double rebuy); short of money for the add-on, he
// is asked whether he wants it. Played as a re-entry tournament (--reentry-tournament), the
// player goes all in until he is out, and enters again from the question his table asks. At
// the room's rummy rebuy tournament the table shows the rebuys the room sells, takes the
// automatic rebuy, and its menu sells the double rebuy.

#include <QAbstractButton>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QRectF>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "table/graphics/SceneItems.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TournamentSteps.h"

namespace vzjourney {
namespace rebuyjourneys {

using tournamentjourneys::kSitAndGo;
const QString kAddOnQuestion = "/addon_with_not_enough_money";
// The room's rebuy brings the starting chips, its add-on 500.
constexpr qint64 kRebuyChips = 300;
constexpr qint64 kAddOnChips = 500;
// In cents: the rebuy costs the buy-in; the add-on what the journey's room is started with.
constexpr qint64 kRebuyPrice = 1000;
constexpr qint64 kAddOnPrice = 500;

// The table's tournament button showing text, when usable.
QWidget* tournamentButton(const QString& text) {
    for (int i = 1; i <= 3; ++i) {
        QWidget* button = usableControl(QString("/btn_rebuy_addon_%1").arg(i), kTable);
        if (button && shownText(button) == text)
            return button;
    }
    return nullptr;
}

// The texts of the three tournament buttons shown, for the report.
QString tournamentButtons() {
    QStringList texts;
    for (int i = 1; i <= 3; ++i) {
        QWidget* button = shownControl(QString("/btn_rebuy_addon_%1").arg(i), kTable);
        texts << (button ? shownText(button) : QString("-"));
    }
    return texts.join(" | ");
}

// The player's own stack in chips as his seat's tooltip tells it ("Stack: 300"); -1 when not
// shown.
qint64 ownStack() {
    QString digits = ownStackText();
    digits.remove(QRegularExpression("[^0-9]"));
    bool ok = false;
    const qint64 chips = digits.toLongLong(&ok);
    return ok ? chips : -1;
}

// The level and the break's countdown as the table shows them, for the report.
QString levelArea() {
    QWidget* level = shownControl("/level", kTable);
    QWidget* countdown = shownControl("/break_time", kTable);
    return QString("level %1, countdown \"%2\"")
        .arg(level ? shownText(level) : QString("-"))
        .arg(countdown ? shownText(countdown) : QString("-"));
}

// The table tells the first level as 1, and the break once, with the time the room gave
// ("Break in:4m 58s"), not beside a title that says it again, nor at 0 s.
bool firstLevelShowsItsBreakOnce() {
    QWidget* table = shownWindow(kTable);
    QWidget* level = shownControl("/level", kTable);
    QWidget* countdown = shownControl("/break_time", kTable);
    static const QRegularExpression counting("^Break in:\\s*[1-9]");
    return table && level && countdown && shownText(level) == "1" &&
           counting.match(shownText(countdown)).hasMatch() && textsOf(table).count("Break in") == 1;
}

void noteTable(const QString& when) {
    note(QString("%1: stack %2, buttons %3, balance %4")
             .arg(when)
             .arg(ownStack())
             .arg(tournamentButtons())
             .arg(shownBalanceCents()));
}

// What the player saw before buying: his stack and the lobby's balance.
struct CBefore {
    qint64 stack = -1;
    qint64 balance = -1;
    void read() {
        stack = ownStack();
        balance = shownBalanceCents();
    }
};

// The box the room's answer opens at the table, closed by its OK.
void answerBoxSays(CJourney& j, const QString& words, const QString& shot) {
    j.step(
         "the table tells the room's answer: " + words,
         [words] {
             QWidget* box = messageBox();
             return box && textsOf(box).contains(words) && boxButton(box, "OK");
         },
         [] { dumpShown("answer box"); })
        .shot(shot)
        .step(
            "OK closes it", [] { return messageBox() && boxButton(messageBox(), "OK"); },
            [] { click(boxButton(messageBox(), "OK")); })
        .step("the box is gone", [] { return messageBox() == nullptr; });
}

// Whether the lobby lists the sit-and-go with the game its table deals, no-limit hold'em.
bool sitAndGoListedAsNoLimitHoldem() {
    for (const QString& row : gridRows("/sitandgo-grid"))
        if (row.contains(kSitAndGo) && row.contains("No Limit Hold'em"))
            return true;
    return false;
}

// From the start to the sit-and-go's table, registered from the lobby.
void toTheSitAndGoTable(CJourney& j) {
    tournamentjourneys::registerForTheSitAndGo(
        j, kSitAndGo, "the sit-and-go is listed, as no-limit hold'em; a click selects it",
        sitAndGoListedAsNoLimitHoldem);
    j.step(
         "the sit-and-go starts and its table opens with the player seated",
         [] { return shownWindow(kTable) && ownStack() > 0; }, [] { noteTable("seated"); })
        .shot("tournament table");
}

// From the start to the sit-and-go's table in its add-on break, registered from the lobby.
void toTheAddOnBreak(CJourney& j) {
    toTheSitAndGoTable(j);
    j.step(
         "the first level reads 1, and the break comes in the minutes the room told",
         [] { return firstLevelShowsItsBreakOnce(); }, [] { note(levelArea()); })
        // The first hand is played (the room acts for the player when his time is up), then
        // the add-on break: the table offers the rebuys and the add-on.
        .step(
            "the add-on break: the table offers Rebuy, Rebuy 2x and Add-on",
            [] {
                return tournamentButton("Rebuy") && tournamentButton("Rebuy 2x") &&
                       tournamentButton("Add-on");
            },
            [] { noteTable("the add-on break"); })
        .shot("add-on break");
}

// What an entry of the sit-and-go costs in cents (its buy-in and fee), and its chips.
constexpr qint64 kEntryPrice = 1100;
constexpr qint64 kEntryChips = 300;

// The player's call at a turn of his: checks are made meanwhile; the stack before and the
// amount called.
struct CCall {
    qint64 stack = -1;
    qint64 amount = 0;
    QWidget* button = nullptr;
    bool ready() {
        if (m_checking || messageBox())
            return false;
        button = usableControl("/btnaction2", kTable);
        const QString word = button ? actionWord(button) : QString();
        if (word == "Check") {
            clickApart(button, &m_checking);
            return false;
        }
        bool ok = false;
        amount = shownText(button).simplified().section(' ', 1).remove(',').toLongLong(&ok);
        stack = ownStack();
        return word == "Call" && ok && amount > 0 && stack > amount;
    }
    void act() {
        note("action " + shownText(button).simplified() + ", stack " + QString::number(stack));
        click(button);
    }

private:
    bool m_checking = false;
};

const QString kRummyRebuy = "Rummy Rebuy";
const QString kRummyTable = "/table_rummy";

// The text of the rummy table's control, empty when it is not shown.
QString rummyText(const char* path) {
    QWidget* control = shownControl(path, kRummyTable);
    return control ? shownText(control).simplified() : QString();
}

// The rummy table's text under the player's own name on his seat (his chips at a
// tournament), empty when not shown.
QString ownRummySeatText() {
    QWidget* table = shownWindow(kRummyTable);
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return QString();
    struct CText {
        QString words;
        QRectF at;
    };
    std::vector<CText> texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        kel::base::CStringUtf8 words;
        // The seats' name and amount texts lie on the layer of their own.
        if (!text || !item->isVisible() || item->zValue() != 7003)
            continue;
        text->text().getText(words);
        texts.push_back({QString::fromUtf8(words.c_str()).simplified(), item->sceneBoundingRect()});
    }
    const auto name =
        std::find_if(texts.begin(), texts.end(), [](const CText& t) { return t.words == "demo"; });
    if (name == texts.end())
        return QString();
    const CText* below = nullptr;
    for (const CText& t : texts)
        if (&t != &*name && t.at.center().y() > name->at.center().y() &&
            std::abs(t.at.center().x() - name->at.center().x()) < name->at.width() &&
            (!below || t.at.top() < below->at.top()))
            below = &t;
    return below ? below->words : QString();
}

// The texts of the rummy table's three tournament buttons shown, "-" for a hidden one.
QString rummyTournamentButtons() {
    QStringList texts;
    for (int i = 1; i <= 3; ++i) {
        QWidget* button = shownControl(QString("/btn_rebuy_addon_%1").arg(i), kRummyTable);
        texts << (button ? shownText(button) : QString("-"));
    }
    return texts.join(" | ");
}

// The chips the player's own seat shows: the digits of its amount; -1 while it shows none, or
// shows a score instead.
qint64 ownSeatChips() {
    const QString shown = ownRummySeatText();
    QString digits;
    for (const QChar c : shown)
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty() || shown.contains("Score"))
        return -1;
    return digits.toLongLong();
}

// The rummy table's rebuy area, for the report.
void noteRummyRebuys(const QString& when) {
    note(QString("%1: \"%2\" %3, \"%4\" %5; boxes: %6 | %7 | %8")
             .arg(when, rummyText("/lbl-rebuy-number-title"), rummyText("/lbl-rebuy-number"),
                  rummyText("/lbl-rebuy-timer-title"), rummyText("/lbl-rebuy-timer"),
                  rummyText("/chk-auto-rebuy"), rummyText("/chk-auto-rebuy2x"),
                  rummyText("/chk-auto-addon")));
}

// The box over the table whose text holds words, with its button.
QWidget* boxSaying(const QString& words, const QString& button) {
    QWidget* box = messageBox();
    return box && textsOf(box).contains(words) ? boxButton(box, button) : nullptr;
}

const bool registered = [] {
    registerJourney("tournament-rebuy-addon", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        toTheAddOnBreak(j);
        j.step(
            "Rebuy",
            [] { return tournamentButton("Rebuy") && ownStack() > 0 && shownBalanceCents() > 0; },
            [before] {
                before->read();
                click(tournamentButton("Rebuy"));
            });
        answerBoxSays(j, "Rebuy: 300 chips", "rebuy done");
        j.step(
             "the stack grew by the rebuy's chips, the balance paid the buy-in",
             [before] {
                 return ownStack() == before->stack + kRebuyChips &&
                        shownBalanceCents() == before->balance - kRebuyPrice;
             },
             [] { noteTable("after the rebuy"); })
            .shot("after the rebuy")
            .step(
                "Add-on", [] { return tournamentButton("Add-on") && ownStack() > 0; },
                [before] {
                    before->read();
                    click(tournamentButton("Add-on"));
                });
        answerBoxSays(j, "Add-on: 500 chips", "add-on done");
        j.step(
             "the stack grew by the add-on's chips, the balance paid it, and it is offered no "
             "more",
             [before] {
                 return ownStack() == before->stack + kAddOnChips &&
                        shownBalanceCents() == before->balance - kAddOnPrice &&
                        !tournamentButton("Add-on");
             },
             [] { noteTable("after the add-on"); })
            .shot("after the add-on");
        closeProgram(j);
    });
    // All in through the first hand, the player loses his chips while rebuys are sold: he is
    // not out, the table asks him to rebuy (Leave, Rebuy, Rebuy 2x) and keeps his seat, and
    // Rebuy brings him the starting chips. Once he was told out in place 3 with three rebuys
    // left and no rebuy offered.
    registerJourney("tournament-rebuy-when-out", [](CJourney& j) {
        auto allIn = std::make_shared<CAllIn>([](const QString& box) {
            return box.contains("out of the tournament") || box.contains("finished the tournament");
        });
        auto told = std::make_shared<QString>();
        // Whether the table asked while it still drew the hand that took his chips (his seat
        // reading All-in): the room asks as the chips go, before the board is dealt out.
        auto askedEarly = std::make_shared<bool>(false);
        toTheSitAndGoTable(j);
        j.step(
            "all in until his chips are gone: the table asks him to rebuy, with his seat kept",
            [allIn, told, askedEarly] {
                // Once the hand is over his seat shows no chips at all.
                if (ownStack() <= 0 && tournamentButton("Rebuy") && tournamentButton("Leave")) {
                    const QStringList texts = sceneTexts();
                    *askedEarly = texts.contains("All-in", Qt::CaseInsensitive);
                    note("the felt when asked: " + texts.join(" | "));
                    return true;
                }
                if (allIn->play()) {
                    *told = textsOf(messageBox()).simplified();
                    return true;
                }
                return false;
            },
            [] { noteTable("out of chips"); }, 5 * 60 * 1000);
        nothingWasSaid(j, "no box told him out", told);
        j.step(
            "asked once the hand was drawn out", [askedEarly] { return !*askedEarly; }, {}, 1000);
        j.shot("asked to rebuy")
            .step(
                "Rebuy", [] { return tournamentButton("Rebuy") && shownBalanceCents() > 0; },
                [] { click(tournamentButton("Rebuy")); });
        answerBoxSays(j, "Rebuy: 300 chips", "rebuy when out done");
        j.step(
             "his seat holds the rebuy's chips and the table asks no more",
             [] { return ownStack() == kRebuyChips && !tournamentButton("Leave"); },
             [] { noteTable("after the rebuy"); })
            .shot("back with the rebuy");
        closeProgram(j);
    });
    // Rebuy 2x buys two rebuys at once: twice the chips for twice the price; the stack is then
    // above the rebuy threshold, and the table offers the add-on alone.
    registerJourney("tournament-rebuy-2x", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        toTheAddOnBreak(j);
        j.step(
            "Rebuy 2x",
            [] {
                return tournamentButton("Rebuy 2x") && ownStack() > 0 && shownBalanceCents() > 0;
            },
            [before] {
                before->read();
                click(tournamentButton("Rebuy 2x"));
            });
        answerBoxSays(j, "Double rebuy: 600 chips", "double rebuy done");
        j.step(
             "the stack grew by two rebuys' chips, the balance paid two buy-ins, and the "
             "table offers the add-on but no rebuy any more",
             [before] {
                 return ownStack() == before->stack + 2 * kRebuyChips &&
                        shownBalanceCents() == before->balance - 2 * kRebuyPrice &&
                        tournamentButton("Add-on") && !tournamentButton("Rebuy") &&
                        !tournamentButton("Rebuy 2x");
             },
             [] { noteTable("after the double rebuy"); })
            .shot("after the double rebuy");
        closeProgram(j);
    });
    // The add-on costs more than the player has: the room says so and the table asks.
    registerJourney("tournament-addon-short", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        auto first = std::make_shared<QPointer<QWidget>>();
        toTheAddOnBreak(j);
        j.step(
             "Add-on",
             [] { return tournamentButton("Add-on") && ownStack() > 0 && shownBalanceCents() > 0; },
             [before] {
                 before->read();
                 click(tournamentButton("Add-on"));
             })
            .step(
                "the add-on question shows over the table",
                [] {
                    QWidget* question = shownWindow(kAddOnQuestion);
                    return question && usableControl("/btn_ok", kAddOnQuestion) &&
                           textsOf(question).contains("not have enough money");
                },
                [first] {
                    *first = shownWindow(kAddOnQuestion);
                    dumpShown("add-on question");
                })
            .shot("add-on question")
            // OK asks the room for the add-on again; still short, it is asked once more.
            .step(
                "OK", [] { return usableControl("/btn_ok", kAddOnQuestion); },
                [] { click(usableControl("/btn_ok", kAddOnQuestion)); })
            .step("the room is asked again and the question comes back",
                  [first] {
                      QWidget* question = shownWindow(kAddOnQuestion);
                      return question && question != first->data() &&
                             usableControl("/btn_cancel", kAddOnQuestion);
                  })
            .shot("asked again")
            // Cancel declines the add-on: the table offers it no more, the stack unchanged.
            .step(
                "Cancel", [] { return usableControl("/btn_cancel", kAddOnQuestion); },
                [] { click(usableControl("/btn_cancel", kAddOnQuestion)); })
            .step(
                "the add-on is declined: the question is gone, the add-on no more offered",
                [before] {
                    return !shownWindow(kAddOnQuestion) && !tournamentButton("Add-on") &&
                           ownStack() == before->stack && shownBalanceCents() == before->balance;
                },
                [] { noteTable("declined"); })
            .shot("add-on declined");
        closeProgram(j);
    });
    // A re-entry tournament: out of it, the player enters again from his table's question,
    // and the same window goes on as the new entry's.
    registerJourney("tournament-reentry", [](CJourney& j) {
        auto allIn = std::make_shared<CAllIn>(
            [](const QString& box) { return box.contains("out of the tournament"); });
        auto before = std::make_shared<CBefore>();
        auto window = std::make_shared<QPointer<QWidget>>();
        auto call = std::make_shared<CCall>();
        toTheSitAndGoTable(j);
        j.step(
             "one table window", [] { return tableWindows().size() == 1; },
             [window] {
                 *window = tableWindows().front();
                 note("title: " + (*window)->windowTitle());
             })
            .step(
                "all in at each turn until the table tells him he is out",
                [allIn] { return allIn->play(); }, {}, 10 * 60 * 1000)
            .step(
                "the room's words: out of the tournament in his place",
                [] { return boxSaying("You are out of the tournament in place", "OK"); },
                [] { note("out: " + textsOf(messageBox()).simplified()); })
            .shot("out")
            .step(
                "OK", [] { return boxSaying("You are out of the tournament in place", "OK"); },
                [] { click(boxSaying("You are out of the tournament in place", "OK")); })
            .step(
                "the table asks whether he re-enters",
                [] {
                    return boxSaying("Do you want to re-enter?", "Yes") && shownBalanceCents() > 0;
                },
                [before] {
                    before->read();
                    note("question: " + textsOf(messageBox()).simplified());
                })
            .shot("re-entry question")
            .step(
                "Yes", [] { return boxSaying("Do you want to re-enter?", "Yes"); },
                [] { click(boxSaying("Do you want to re-enter?", "Yes")); })
            .step(
                "the same window shows the new entry: the player seated with the entry's chips "
                "and his sit-out box, the balance paid for it",
                [window, before] {
                    const std::vector<QWidget*> tables = tableWindows();
                    const qint64 stack = ownStack();
                    return messageBox() == nullptr && tables.size() == 1 &&
                           tables.front() == window->data() && stack > 0 && stack <= kEntryChips &&
                           shownControl("/chksitout", kTable) != nullptr &&
                           shownBalanceCents() == before->balance - kEntryPrice;
                },
                [window] {
                    noteTable("the new entry");
                    note("title: " + (*window)->windowTitle());
                })
            .shot("new entry")
            // The room takes only the entry now: a call that goes through is the new entry's.
            .step(
                "at a turn facing a bet, Call (a check before it is checked)",
                [call] { return call->ready(); }, [call] { call->act(); }, 5 * 60 * 1000)
            .step("the room takes the call: his stack is less by it",
                  [call] { return ownStack() == call->stack - call->amount; })
            .shot("the new entry's call");
        closeProgram(j);
    });
    // The rummy rebuy tournament: its table tells the rebuys the room allows and
    // their countdown, offers the automatic boxes, takes the automatic rebuy (the room answers
    // the command), and its menu sells the double rebuy, which leaves one rebuy.
    registerJourney("rummy-tournament-rebuy", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        tournamentjourneys::registerForTheSitAndGo(
            j, kRummyRebuy, "the rummy rebuy tournament is listed; a click selects it");
        j.step(
             "the list's caption counts the rows it shows",
             [] { return shownControl("/lbltournamentslist") != nullptr; },
             [] {
                 note("sit-and-go list: " + shownText(shownControl("/lbltournamentslist")) +
                      " over " + QString::number(gridRows("/sitandgo-grid").size()) + " rows");
             })
            // The room sells three rebuys until the end of its add-on break.
            .step(
                "the rummy table opens with the rebuys the room sells: 3 left, and when they end",
                [] {
                    static const QRegularExpression time("^[0-9]+m( [0-9]+s)?$|^[0-9]+s$");
                    return shownWindow(kRummyTable) &&
                           rummyText("/lbl-rebuy-number-title") == "Rebuys left" &&
                           rummyText("/lbl-rebuy-number") == "3" &&
                           rummyText("/lbl-rebuy-timer-title") == "Rebuys end in" &&
                           time.match(rummyText("/lbl-rebuy-timer")).hasMatch() &&
                           ownSeatChips() > 0;
                },
                [] {
                    noteRummyRebuys("seated");
                    // The test reads it against the chips the room lists for the player.
                    note("own seat's chips: " + QString::number(ownSeatChips()));
                },
                2 * 60 * 1000)
            .step(
                "the automatic boxes: rebuy, double rebuy and add-on",
                [] {
                    return usableControl("/chk-auto-rebuy", kRummyTable) &&
                           rummyText("/chk-auto-rebuy") == "Automatic rebuy" &&
                           rummyText("/chk-auto-rebuy2x") == "Automatic double rebuy" &&
                           rummyText("/chk-auto-addon") == "Automatic add-on";
                },
                [] { noteRummyRebuys("boxes"); })
            .shot("rummy rebuy tournament")
            .step(
                "Automatic rebuy is ticked",
                [] { return usableControl("/chk-auto-rebuy", kRummyTable); },
                [] {
                    QWidget* box = usableControl("/chk-auto-rebuy", kRummyTable);
                    clickAt(box, QPoint(box->height() / 2, box->height() / 2));
                })
            .step("the room takes it: the box stays ticked and the boxes are usable again",
                  [] {
                      auto* box = qobject_cast<QAbstractButton*>(
                          usableControl("/chk-auto-rebuy", kRummyTable));
                      return box && box->isChecked() &&
                             usableControl("/chk-auto-rebuy2x", kRummyTable);
                  })
            .shot("automatic rebuy ticked");
        chooseFromMenu(j, "the table's menu sells the double rebuy: Rebuy twice", "Rebuy twice",
                       "rummy menu double rebuy", [] {
                           if (QWidget* table = shownWindow(kRummyTable))
                               rightClickAt(table,
                                            QPoint(table->width() / 2, table->height() * 2 / 5));
                       });
        j.step(
             "the table asks first", [] { return boxSaying("Do you want a double rebuy?", "Yes"); },
             [] { note("question: " + textsOf(messageBox()).simplified()); })
            .shot("double rebuy question")
            .step(
                "Yes",
                [] {
                    return boxSaying("Do you want a double rebuy?", "Yes") &&
                           shownBalanceCents() > 0;
                },
                [before] {
                    before->read();
                    click(boxSaying("Do you want a double rebuy?", "Yes"));
                });
        // While the room's answer is read, the entry's new status reaches the table: one rebuy
        // left, so its buttons no longer sell the double rebuy.
        j.step(
             "the table tells the room's answer: Double rebuy: 600 chips; it tells one rebuy "
             "left and its buttons sell the add-on but no double rebuy",
             [] {
                 QWidget* box = messageBox();
                 return box && textsOf(box).contains("Double rebuy: 600 chips") &&
                        boxButton(box, "OK") && rummyText("/lbl-rebuy-number") == "1" &&
                        !rummyTournamentButtons().contains("Rebuy 2x") &&
                        rummyTournamentButtons().contains("Add-on");
             },
             [] {
                 dumpShown("answer box");
                 note("buttons: " + rummyTournamentButtons());
             })
            .shot("rummy double rebuy done")
            .step(
                "OK closes it", [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone", [] { return messageBox() == nullptr; });
        j.step(
             "the table tells the one rebuy left, and no automatic double rebuy nor double rebuy "
             "button any more; the balance paid two buy-ins; the seat shows his chips",
             [before] {
                 return rummyText("/lbl-rebuy-number") == "1" &&
                        !shownControl("/chk-auto-rebuy2x", kRummyTable) &&
                        shownBalanceCents() == before->balance - 2 * kRebuyPrice &&
                        !rummyTournamentButtons().contains("Rebuy 2x") && ownSeatChips() > 0;
             },
             [] {
                 noteRummyRebuys("after the double rebuy");
                 note("own seat's chips after the double rebuy: " +
                      QString::number(ownSeatChips()));
             },
             2 * 60 * 1000)
            .shot("rummy after the double rebuy");
        closeProgram(j);
    });
    return true;
}();

}  // namespace rebuyjourneys
}  // namespace vzjourney
