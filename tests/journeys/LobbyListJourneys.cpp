// The lobby's lists as a player sorts them by their titles and walks their rows with the mouse
// and the keys: the order each click gives, and the chosen table's players following the row.

#include <QHeaderView>
#include <QPoint>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <algorithm>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbylistjourneys {

// Registers one journey that logs in, sorts the tables list by clicking its titles, then chooses a
// table and walks the rows with the keys, checking the lists after each move. The helpers find a
// visible list, turn a column title into a point to click and read cells back as text or counts,
// so the checks compare what the lists hold and keep no copy of earlier states. The steps share
// the lobby's state and depend on their order: a second click on a title reverses the first, and
// the later key presses start from the row chosen by mouse under the sort left in force.
const QString kAllTables = "/game-tables-all-grid";
const QString kPlayers = "/game-table-info-grid";

QTableView* shownList(const QString& path) {
    QWidget* grid = shownControl(path, kLobby);
    auto* view = qobject_cast<QTableView*>(grid);
    // The control at the path may be the table itself or a widget that holds it, so a failed cast
    // falls back to a search among its descendants.
    if (!view && grid)
        view = grid->findChild<QTableView*>();
    // A missing, hidden or model-less list gives null, so the steps can use the result as a
    // condition and callers can use the model unchecked.
    return view && view->isVisible() && view->model() ? view : nullptr;
}

// The header of the list's column titled title, and the title's centre.
QHeaderView* titleOf(const QString& path, const QString& title, QPoint* at) {
    QTableView* view = shownList(path);
    if (!view)
        return nullptr;
    // The titles are compared exactly and the first match wins. The point is written only on a
    // match, so it means nothing when null is returned.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (view->model()->headerData(column, Qt::Horizontal).toString() != title)
            continue;
        // The point is in the header viewport's coordinates and allows for sideways scrolling: a
        // section at 120 that is 80 wide gives x = 160.
        QHeaderView* header = view->horizontalHeader();
        *at = QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                     header->height() / 2);
        return header;
    }
    return nullptr;
}

// A title that isn't found makes no click and reports nothing; only the order checked in the next
// step can show it.
void clickTitle(const QString& path, const QString& title) {
    QPoint at;
    if (QHeaderView* header = titleOf(path, title, &at))
        clickAt(header->viewport(), at);
}

// The texts read in the order asked: ascending, or descending; at least two to tell.
bool inOrder(const QStringList& texts, bool ascending) {
    if (texts.size() < 2)
        return false;
    QStringList sorted = texts;
    // Comparing UTF-8 bytes makes the order case-sensitive and independent of locale: "Zeta" comes
    // before "alpha" when ascending. Repeated texts do no harm, since swapping equal ones leaves
    // the list the same.
    std::sort(sorted.begin(), sorted.end(), [ascending](const QString& a, const QString& b) {
        return ascending ? a.toUtf8() < b.toUtf8() : b.toUtf8() < a.toUtf8();
    });
    return sorted == texts;
}

// The seated count of each row of the tables list ("7/9" seats 7, a pool's "12" 12).
QList<int> seatedCounts() {
    QList<int> counts;
    // A cell that doesn't start with a number counts as 0.
    for (const QString& cell : gridColumn(kAllTables, "Players"))
        counts << cell.section('/', 0, 0).toInt();
    return counts;
}

// As many rows as the caption over the list counts ("Tables: 39").
bool everyListedRowShown() {
    const QString caption = shownText(shownControl("/lbltableslist", kLobby));
    const QRegularExpressionMatch count = QRegularExpression("(\\d+)").match(caption);
    // A caption without digits fails the check, even if the list is empty too.
    return count.hasMatch() && gridColumn(kAllTables, "Table").size() == count.captured(1).toInt();
}

// The table chosen now, by its name beside the list.
QString chosenTable() {
    return shownText(shownControl("/lbltablename", kLobby));
}

// The seated players listed for the chosen table.
QStringList chosenPlayers() {
    return gridColumn(kPlayers, "Player");
}

// The lambda is called at once to initialise this constant, so the journey is registered during
// static initialisation without anyone calling it; the value itself only gives the initialiser a
// result.
const bool registered = [] {
    registerJourney("lobby-sort-and-select", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "every table is listed, most players first",
             [] {
                 const QList<int> counts = seatedCounts();
                 // Read from the back, the counts must not fall, which means most first: 9 7 7 2
                 // passes as 2 7 7 9. Ties are allowed, and three rows at least are needed.
                 return everyListedRowShown() && counts.size() > 2 &&
                        std::is_sorted(counts.rbegin(), counts.rend());
             },
             [] { note(gridColumn(kAllTables, "Players").join(" ")); })
            .step(
                "a click on the Table title", [] { return shownList(kAllTables); },
                [] { clickTitle(kAllTables, "Table"); })
            .step("the tables read A to Z, every one still listed",
                  [] {
                      // The row count is checked with the order because a list that lost rows
                      // could still read in order.
                      return everyListedRowShown() &&
                             inOrder(gridColumn(kAllTables, "Table"), true);
                  })
            .step(
                "a second click on it", [] { return shownList(kAllTables); },
                [] { clickTitle(kAllTables, "Table"); })
            .step("the tables read Z to A",
                  [] { return inOrder(gridColumn(kAllTables, "Table"), false); })
            .shot("tables Z to A")
            .step(
                "a click on the Players title", [] { return shownList(kAllTables); },
                [] { clickTitle(kAllTables, "Players"); })
            .step("the tables read fewest players first",
                  [] {
                      const QList<int> counts = seatedCounts();
                      // Both iterators must come from the one stored list, as each call to
                      // seatedCounts builds a new one.
                      return counts.size() > 2 && std::is_sorted(counts.begin(), counts.end());
                  })
            .step(
                "a click on Vega's row", [] { return gridRowListed(kAllTables, "Vega"); },
                [] { clickGridRow(kAllTables, "Vega"); })
            .step("Vega is chosen and its players are listed beside the list",
                  [] { return chosenTable() == "Vega" && chosenPlayers().size() > 1; })
            .step(
                "a click on the players' Player title", [] { return shownList(kPlayers); },
                [] { clickTitle(kPlayers, "Player"); })
            .step("Vega's players read A to Z", [] { return inOrder(chosenPlayers(), true); })
            .step(
                "a second click on it", [] { return shownList(kPlayers); },
                [] { clickTitle(kPlayers, "Player"); })
            .step("Vega's players read Z to A", [] { return inOrder(chosenPlayers(), false); })
            .step(
                "the Down key in the list", [] { return shownList(kAllTables); },
                [] { pressKey(shownList(kAllTables), Qt::Key_Down); })
            .step(
                "the next row's table is chosen, its players listed Z to A too",
                [] {
                    // The row under Vega's in the list as it is sorted now.
                    const QStringList names = gridColumn(kAllTables, "Table");
                    const int vega = names.indexOf("Vega");
                    // With six names and Vega at index 4, the chosen table must be names[5]; with
                    // Vega last or absent the step can't pass, and the index stays in range.
                    return vega >= 0 && vega + 1 < names.size() &&
                           chosenTable() == names[vega + 1] && inOrder(chosenPlayers(), false);
                },
                [] { note(chosenTable() + ": " + chosenPlayers().join(", ")); })
            .shot("next table players Z to A")
            .step(
                "the Up key in the list", [] { return shownList(kAllTables); },
                [] { pressKey(shownList(kAllTables), Qt::Key_Up); })
            .step("Vega is chosen again, its players still Z to A",
                  [] { return chosenTable() == "Vega" && inOrder(chosenPlayers(), false); });
        closeProgram(j);
    });
    return true;
}();

}  // namespace lobbylistjourneys
}  // namespace vzjourney
