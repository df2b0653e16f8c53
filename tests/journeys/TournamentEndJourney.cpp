// A sit-and-go played to its end: its table comes to the front when it seats the player; the
// quit question while he plays names the tournament; the tournament's lobby gives each player
// his country, the stacks of the players in play, and, once it is over, the player's place
// among all the entries and the winner, whom the test holds against the room's account. And
// the sit-and-go the player wins: his table's congratulation and his first place.

#include <QAbstractItemModel>
#include <QApplication>
#include <QRegularExpression>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TournamentSteps.h"

namespace vzjourney {
namespace tournamentendjourney {

using namespace tournamentjourneys;

// The two markers tell a message box about the player's own end from other boxes: CAllIn's
// predicate takes a box holding either one. Both texts stop just before the number, so the single
// pattern "in place ([0-9]+)" reads the place from a loss and from a win alike.
const QString kOut = "You are out of the tournament in place";
const QString kWon = "You finished the tournament in place";
const QString kQuitInTournament = "You are playing in a tournament";

// The players grid of the tournament's lobby (the players, later with their places), shown
// or kept filled behind another tab.
QTableView* playersView() {
    // Looked up afresh on each call, and null until the tournament's lobby exists, so conditions
    // may ask for it early.
    QWidget* window = tournamentLobby();
    if (!window)
        return nullptr;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // A widget without a skinPath property gives an empty string here and is passed over.
        // Visibility isn't tested, which lets the Status tab's figures be compared with the grid
        // while another tab is in front.
        if (!child->property("skinPath").toString().endsWith("/lstprize"))
            continue;
        auto* view = qobject_cast<QTableView*>(child);
        // The path may sit on the table view itself or on a widget that contains it. The first
        // widget with the path decides, even if no view is found inside it.
        return view ? view : child->findChild<QTableView*>();
    }
    return nullptr;
}

// The grid's rows, their cells joined by tabs.
QStringList playersRows() {
    // No lobby, no grid or no model all give an empty list, so callers read "nothing yet" rather
    // than an error.
    QStringList rows;
    QTableView* view = playersView();
    QAbstractItemModel* model = view ? view->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->data(model->index(row, column)).toString();
        // Empty cells keep their place between the tabs, so split('\t') in listedChips and
        // winnerRow gives back the same column numbers. A tab inside a cell's text would shift the
        // columns after it.
        rows << cells.join('\t');
    }
    return rows;
}

// Each listed player's nick and the flag his country cell draws ("??" the unknown flag's);
// the nick is the second column's text.
QMap<QString, QString> shownCountries() {
    // Keyed by nick, so the size counts different nicks, not rows: two rows with the same nick, or
    // two with none, make one entry.
    QMap<QString, QString> countries;
    QTableView* view = playersView();
    QAbstractItemModel* model = view ? view->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QString nick = model->data(model->index(row, 1)).toString().trimmed();
        QString flag;
        for (int column = 0; column < model->columnCount(); ++column) {
            // The cell's icons come under a role of their own, as a list whose items are string
            // lists with the icon's name first. An item without strings gives an empty name
            // through value(0) and matches nothing.
            for (const QVariant& icon :
                 model->data(model->index(row, column), Qt::UserRole + 1).toList()) {
                const QString name = icon.toStringList().value(0);
                if (name == "??" || QRegularExpression("^[A-Z]{2}$").match(name).hasMatch())
                    flag = name;
            }
        }
        // A row with no flag is stored with an empty string rather than left out, so the step that
        // checks the countries can tell a missing flag from a missing player.
        countries[nick] = flag;
    }
    return countries;
}

// The chips a row of the Players tab lists, those of a player in play; -1 for a player out,
// whose cell gives his prize in money, or nothing.
qint64 chipsOf(const QStringList& cells) {
    // The dollar sign must be looked for before the digits are read: a cell such as "$30" is a
    // prize, and its digits would otherwise pass for 30 chips.
    if (cells.size() < 3 || cells[2].contains('$'))
        return -1;
    const qint64 chips = digitsOf(cells[2]);
    // Zero and an empty cell become -1 too, so a positive result is the one sign of a player in
    // play.
    return chips > 0 ? chips : -1;
}

// The chips of the players the Players tab lists in play.
QList<qint64> listedChips() {
    // The chips keep the order of the grid's rows; players who are out leave no entry, so the
    // positions here are not row numbers.
    QList<qint64> chips;
    for (const QString& row : playersRows())
        if (const qint64 listed = chipsOf(row.split('\t')); listed > 0)
            chips << listed;
    return chips;
}

// The stacks box tells the largest, smallest and average of the chips the list shows.
bool stacksAgreeWithThePlayersList(QString* why) {
    // The list and the box are read in the same call, as stacks change from hand to hand and
    // figures taken at different moments could disagree.
    const QList<qint64> chips = listedChips();
    const QString largest = lobbyText("/st-largest");
    const QString smallest = lobbyText("/st-smallest");
    const QString average = lobbyText("/st-average");
    *why = QString("box %1 / %2 / %3, listed %4").arg(largest, smallest, average).arg([&] {
        QStringList texts;
        for (qint64 c : chips)
            texts << QString::number(c);
        return texts.join(",");
    }());
    // The reason is already written to *why at this point, so a caller can note it after this
    // early return as well. The return also keeps the code below from dereferencing the end of an
    // empty list and from dividing by zero.
    if (chips.size() < 2)
        return false;
    qint64 sum = 0;
    for (qint64 c : chips)
        sum += c;
    // The average is a whole-number division that drops the remainder: stacks of 2000, 1000 and
    // 500 sum to 3500, and the box must then show 2000, 500 and 1166.
    return digitsOf(largest) == *std::max_element(chips.begin(), chips.end()) &&
           digitsOf(smallest) == *std::min_element(chips.begin(), chips.end()) &&
           digitsOf(average) == sum / chips.size();
}

// Once the sit-and-go is over, the first place's row: none listed in play with chips, the
// first rank's prize given in money; empty before.
QStringList winnerRow() {
    // The whole list has to be read before answering, since a first-place row may come before a
    // row that still has chips.
    QStringList winner;
    int withChips = 0;
    const QStringList rows = playersRows();
    for (const QString& row : rows) {
        const QStringList cells = row.split('\t');
        // A row with chips is never taken as the winner's, whatever its first cell says. The size
        // test also promises callers that a row returned here has cells 1 and 2.
        if (chipsOf(cells) > 0)
            ++withChips;
        else if (cells.size() >= 3 && cells[0].trimmed() == "1" && cells[2].contains('$'))
            winner = cells;
    }
    // One player still listed with chips is enough to hold the winner back. With "1", a nick and
    // "$30" in one row and no chips in the others, that row is returned.
    return withChips == 0 ? winner : QStringList();
}

// The nick of the first place once the sit-and-go is over, empty before.
QString shownWinner() {
    // winnerRow gives either nothing or at least three cells, so cell 1 can be read once the row
    // isn't empty. The steps use an empty nick as "not over yet".
    const QStringList winner = winnerRow();
    return winner.isEmpty() ? QString() : winner[1].trimmed();
}

// Carries the place from the step that reads the result box to the later step that compares it
// with the tournament's lobby. The lambdas share it through a shared_ptr, so it lives as long as
// they do.
struct CEnd {
    // Stays 0 if the box's text holds no number, and the later comparison then looks for "0 of 6
    // (finished)".
    int place = 0;
};

// The lambda is called on the spot to initialize this constant, so the journeys are registered
// during static initialization. Code placed directly in it can't count on a QApplication; the
// journeys' own bodies run only when they are called.
const bool registered = [] {
    registerJourney("sit-and-go-to-its-end", [](CJourney& j) {
        // The shared_ptr is captured by value in the step that plays, which keeps the player's
        // state alive between calls of play().
        auto allIn = std::make_shared<CAllIn>(
            [](const QString& box) { return box.contains(kOut) || box.contains(kWon); });
        auto end = std::make_shared<CEnd>();
        registerForTheSitAndGo(j);
        j.step(
             "the sit-and-go's table seats the player and comes to the front, the active "
             "window, over the lobby where he registered",
             [] {
                 QWidget* table = shownWindow(kTable);
                 return table && tableStacks().contains("demo") && table->isActiveWindow();
             },
             [] {
                 // Qt gives null here when none of the program's windows is active, which the note
                 // tells as "none".
                 QWidget* active = QApplication::activeWindow();
                 note("in front: " + (active ? layoutPathOf(active) : QString("none")));
             })
            .shot("table in front")
            .step(
                "the lobby's close box, while he plays, asks whether to quit with the "
                "tournament named",
                [] { return lobby(); }, [] { closeWindow(lobby()); })
            .step(
                "the question names the tournament he plays in; No keeps the program",
                [] {
                    // The box is found by its "No" button and then checked by its text, so another
                    // box with the same button doesn't satisfy the step.
                    QWidget* box = boxOffering("No");
                    return box && textsOf(box).contains(kQuitInTournament);
                },
                [] {
                    QWidget* box = boxOffering("No");
                    note("quit question: " + textsOf(box).simplified());
                    // No is the answer the rest of the journey depends on: the program has to go
                    // on running for the hands still to be played.
                    click(boxButton(box, "No"));
                })
            .step("the lobby stays", [] { return lobby() && !messageBox(); })
            .step(
                "the details open the tournament's lobby",
                [] { return usableControl("/btn_goto_tournament_lobby", kLobby); },
                [] { click(usableControl("/btn_goto_tournament_lobby", kLobby)); })
            .step(
                "a click on its frame brings the tournament's lobby in front of the table",
                [] { return tournamentLobby(); },
                [] {
                    // raise() changes only the stacking order; activateWindow() asks for the focus
                    // as well.
                    tournamentLobby()->raise();
                    tournamentLobby()->activateWindow();
                })
            .step(
                "the Players tab", [] { return tournamentTab("Players"); },
                [] { click(tournamentTab("Players")); })
            .step(
                "each of the six players is listed with his country's flag, none unknown",
                [] {
                    const QMap<QString, QString> countries = shownCountries();
                    return countries.size() == 6 &&
                           std::none_of(countries.begin(), countries.end(),
                                        [](const QString& f) { return f.isEmpty() || f == "??"; });
                },
                [] {
                    const QMap<QString, QString> countries = shownCountries();
                    for (auto it = countries.begin(); it != countries.end(); ++it)
                        note("country " + it.key() + " " + it.value());
                })
            .shot("players with their countries")
            .step(
                "the Status tab", [] { return tournamentTab("Status"); },
                [] { click(tournamentTab("Status")); })
            .step(
                "its stacks box gives the largest, smallest and average of the players' "
                "chips the Players tab lists",
                [] {
                    QString why;
                    const bool agree = stacksAgreeWithThePlayersList(&why);
                    // Static, so it outlasts one call of the condition: a disagreement is noted
                    // once and again only when its text changes, not at each try.
                    static QString told;
                    if (!agree && why != told)
                        note(told = why);
                    return agree;
                },
                [] {
                    // Read anew for the note, so the figures may be later ones than those the
                    // condition accepted.
                    QString why;
                    stacksAgreeWithThePlayersList(&why);
                    note("stacks " + why);
                })
            .shot("stacks")
            .step(
                "all in at each turn until the table tells his end",
                [allIn] { return allIn->play(); }, {}, 10 * 60 * 1000)
            .step(
                "the table tells his end: his place, or his win and prize",
                [] { return messageBox(); },
                [end] {
                    // simplified() turns line breaks and runs of spaces into single spaces, so the
                    // pattern below matches even where the box's text is wrapped. A text with "in
                    // place 3" gives place 3.
                    const QString told = textsOf(messageBox()).simplified();
                    note("end: " + told);
                    end->place =
                        QRegularExpression("in place ([0-9]+)").match(told).captured(1).toInt();
                    note(QString("final place %1").arg(end->place));
                })
            .shot("end")
            .step(
                "OK", [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step(
                "out while the others play on, the stacks box still agrees with the players' "
                "chips, now unequal (a winner sees the end at once)",
                [] {
                    QString why;
                    const bool agree = stacksAgreeWithThePlayersList(&why);
                    const QList<qint64> chips = listedChips();
                    // While all stacks are equal, largest, smallest and average are one number,
                    // and a box that mixed them up would still agree. With 3000 and 6000 listed,
                    // the three must read 6000, 3000 and 4500.
                    const bool unequal =
                        !chips.isEmpty() && std::any_of(chips.begin(), chips.end(),
                                                        [&](qint64 c) { return c != chips[0]; });
                    static QString told;
                    if (!agree && why != told)
                        note(told = why);
                    // The second half lets the step pass when the tournament is already over: no
                    // chips are listed then, so the stacks can no longer agree.
                    return (agree && unequal) || !shownWinner().isEmpty();
                },
                [] {
                    QString why;
                    stacksAgreeWithThePlayersList(&why);
                    // The prefix tells which of the two ways let the step pass, since the figures
                    // alone say little once no chips are listed.
                    note((shownWinner().isEmpty() ? "stacks in play " : "over: ") + why);
                })
            .shot("stacks in play")
            .step(
                "out while the others play on, his lobby still shows his seat, not to be "
                "taken: Take seat, disabled (a winner sees the end at once)",
                [] {
                    QWidget* window = tournamentLobby();
                    QWidget* seat =
                        window ? shownControl("/btn_takeseat", layoutPathOf(window)) : nullptr;
                    // The winner is asked first, because a finished tournament needs no seat
                    // button. A seat found means the window isn't null, so its layout path can be
                    // used again for the register button, which must not be usable.
                    return !shownWinner().isEmpty() ||
                           (seat && shownText(seat) == "Take seat" && !seat->isEnabled() &&
                            !usableControl("/btn_register", layoutPathOf(window)));
                },
                [] {
                    QWidget* window = tournamentLobby();
                    if (window) {
                        window->raise();
                        window->activateWindow();
                    }
                    QWidget* seat =
                        window ? shownControl("/btn_takeseat", layoutPathOf(window)) : nullptr;
                    // A null seat is expected here when the step passed on the winner alone, so it
                    // is noted instead of being dereferenced.
                    note(seat ? "out: take seat shown, " +
                                    QString(seat->isEnabled() ? "enabled" : "disabled")
                              : QString("over before: no take seat"));
                })
            .shot("out with the seat shown disabled")
            .step(
                "the tournament's lobby brought in front again, its Players tab",
                [] { return tournamentTab("Players"); },
                [] {
                    tournamentLobby()->raise();
                    tournamentLobby()->activateWindow();
                    click(tournamentTab("Players"));
                })
            .step(
                "once the sit-and-go is over, it names the winner at the first place",
                [] {
                    // The list is noted each time it changes while the step waits, which leaves a
                    // trace of the players going out one by one.
                    static QString told;
                    const QString rows = playersRows().join(" | ");
                    if (shownWinner().isEmpty() && rows != told)
                        note("players: " + (told = rows));
                    return !shownWinner().isEmpty();
                },
                [] { note("winner shown: " + shownWinner()); }, 5 * 60 * 1000)
            .shot("winner")
            .step(
                "the Status tab", [] { return tournamentTab("Status"); },
                [] { click(tournamentTab("Status")); })
            .step(
                "it gives his place among the six entries, the tournament over for all",
                [end] { return shownPlace() == QString("%1 of 6 (finished)").arg(end->place); },
                [] { note("place shown: " + shownPlace()); })
            .shot("place over");
        // Called after the whole chain, so that whatever it adds to the journey follows the last
        // check.
        closeProgram(j);
    });
    // The room's players call each of his all-ins and lose to his four aces: he wins the
    // sit-and-go, and is congratulated at his table and placed first in the tournament's lobby.
    registerJourney("sit-and-go-won", [](CJourney& j) {
        // The text of a loss ends the play as well, so a lost game doesn't leave the step waiting
        // for a win; it shows later, when the place isn't "1 of 6 (finished)".
        auto allIn = std::make_shared<CAllIn>(
            [](const QString& box) { return box.contains(kOut) || box.contains(kWon); });
        registerForTheSitAndGo(j);
        j.step("the sit-and-go's table seats the player and comes to the front",
               [] {
                   QWidget* table = shownWindow(kTable);
                   return table && tableStacks().contains("demo") && table->isActiveWindow();
               })
            .step(
                "all in at each turn, the room's players calling, until the table tells his end",
                [allIn] { return allIn->play(); }, {}, 10 * 60 * 1000)
            .step(
                "the table's result box, in front, congratulates him on his first place and its "
                "prize",
                [] {
                    // A box that is merely open isn't enough: it has to be the active window,
                    // ahead of the table.
                    QWidget* box = messageBox();
                    return box && box->isActiveWindow();
                },
                [] {
                    const QString told = textsOf(messageBox()).simplified();
                    note("end: " + told);
                    // Only the matching sentence is noted, with its place and prize; a prize such
                    // as $1,250 or $1,250.50 fits, the cents being optional. Without a match
                    // nothing follows the label.
                    note("congratulation: " +
                         QRegularExpression("Congratulations! You finished the tournament in "
                                            "place [0-9]+ and won \\$[0-9,]+(\\.[0-9]{2})?\\.")
                             .match(told)
                             .captured(0));
                    QWidget* active = QApplication::activeWindow();
                    note("in front with the result: " +
                         (active ? layoutPathOf(active) : QString("none")));
                    // The deciding hand played out behind the box: its pot is his.
                    note(QString("his stack with the result: %1")
                             .arg(tableStacks().value("demo", -1)));
                })
            .shot("won")
            .step(
                "OK", [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step(
                "the box gone, his table stays",
                [] { return !messageBox() && shownWindow(kTable); },
                [] {
                    QWidget* active = QApplication::activeWindow();
                    note("in front after the result: " +
                         (active ? layoutPathOf(active) : QString("none")));
                    // -1 stands for a player the table doesn't list, which keeps him apart from
                    // one listed with 0 chips.
                    note(QString("his stack: %1").arg(tableStacks().value("demo", -1)));
                })
            .shot("table after the win")
            .step(
                "the details open the tournament's lobby",
                [] { return usableControl("/btn_goto_tournament_lobby", kLobby); },
                [] { click(usableControl("/btn_goto_tournament_lobby", kLobby)); })
            .step(
                "its Players tab, the tournament's lobby in front",
                [] { return tournamentTab("Players"); },
                [] {
                    tournamentLobby()->raise();
                    tournamentLobby()->activateWindow();
                    click(tournamentTab("Players"));
                })
            .step(
                "it names him the winner at the first place, with his prize",
                [] {
                    // Each lambda has a static of its own, so this one starts empty even if the
                    // other journey ran earlier in the same process.
                    static QString told;
                    const QString rows = playersRows().join(" | ");
                    if (shownWinner().isEmpty() && rows != told)
                        note("players: " + (told = rows));
                    return !shownWinner().isEmpty();
                },
                [] {
                    note("winner shown: " + shownWinner());
                    // The condition passed on a non-empty winner, and winnerRow returns no row
                    // shorter than three cells, so the prize cell can be indexed.
                    note("winner's prize shown: " + winnerRow()[2].trimmed());
                },
                60 * 1000)
            .shot("winner")
            .step(
                "the Status tab", [] { return tournamentTab("Status"); },
                [] { click(tournamentTab("Status")); })
            .step(
                "it gives his place first of the six entries, the tournament over",
                [] { return shownPlace() == "1 of 6 (finished)"; },
                [] { note("place shown: " + shownPlace()); })
            .shot("place won");
        closeProgram(j);
    });
    // The value itself carries nothing; it gives the constant something to be initialized with.
    return true;
}();

}  // namespace tournamentendjourney
}  // namespace vzjourney
