// The lobby as a player reads it: what it lists and counts, the balance it shows while the
// player sits at a table and after he leaves, and the hands he opens by their number.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest/QTest>

#include <map>
#include <memory>

#include "controls/touchlist/QtTouchedListView.h"
#include "services/common/QtText.h"
#include "tests/journeys/HandReportSteps.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbyjourneys {

// The tables the local room deals, as its lobby lists them.
const QStringList kRoomTables = {
    "Ursa",     "Lynx",   "Orion",      "Vega",      "Draco",  "Lyra",     "Cygnus", "Fuji",
    "Hotaka",   "Iwaki",  "Aso",        "Zao",       "Kita",   "Tate",     "Pavo",   "Grus",
    "Norikura", "Ananas", "Sextans",    "Pictor",    "Pyxis",  "Lupus",    "Hydra",  "Tucana",
    "Columba",  "Antlia", "Dorado",     "Fornax",    "Bootes", "Eridanus", "Caelum", "Corvus",
    "Kepler",   "Scutum", "Triangulum", "Reticulum", "Carina", "Aquila"};
// The room lists its fast-fold pool beside them, which the list of every table and its own Fast
// Fold section list, and the status bar counts.
const QString kRoomFastFoldPool = "Comet";
const int kListedTables = kRoomTables.size() + 1;

// The amount a text shows ("$2,490.00" is 2490), or -1 when it shows none.
double amountIn(const QString& text) {
    const QRegularExpressionMatch match =
        QRegularExpression("([0-9][0-9,]*(\\.[0-9]+)?)").match(text);
    if (!match.hasMatch())
        return -1;
    QString digits = match.captured(1);
    digits.remove(',');
    return digits.toDouble();
}

double lobbyBalance() {
    return amountIn(shownText(shownControl("/lbl-balance", kLobby)));
}

// The money the lobby's player area shows in play at tables, or -1.
double lobbyInPlay() {
    return amountIn(shownText(shownControl("/player-balance-ingame", kLobby)));
}

QString cents(double amount) {
    return QString::number(amount, 'f', 2);
}

// The number a status figure of the lobby shows, or -1.
int figure(const QString& path) {
    const QString text = shownText(shownControl(path, kLobby));
    const QRegularExpressionMatch match = QRegularExpression("([0-9]+)").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The room's tables at low stakes: all but Lyra.
// Every table but Lyra ($1/$2) plays low stakes.
const QStringList kLowTables = [] {
    QStringList low = kRoomTables;
    low.removeAll("Lyra");
    return low;
}();

// The header of the grid's column titled title: the header and the title's centre.
QHeaderView* columnTitle(const QString& gridSuffix, const QString& title, QPoint* at) {
    for (QWidget* grid : shownControls(gridSuffix, kLobby)) {
        QList<QTableView*> views = grid->findChildren<QTableView*>();
        if (auto* itself = qobject_cast<QTableView*>(grid))
            views.prepend(itself);
        for (QTableView* view : views) {
            QHeaderView* header = view->horizontalHeader();
            if (!view->isVisible() || !view->model() || !header->isVisible())
                continue;
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                if (view->model()->headerData(column, Qt::Horizontal).toString() != title)
                    continue;
                *at = QPoint(
                    header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
                return header;
            }
        }
    }
    return nullptr;
}

// A window chosen from the lobby's menu comes in front as the active window, and its close box
// closes it. The journeys share one display, where another program's new window may take the
// focus at any moment: the window's activation is recorded when it happens.
void openFromMenuInFront(CJourney& j, const QStringList& path, const QString& window) {
    auto activated = std::make_shared<bool>(false);
    j.step(
        "no " + window + " window is open",
        [window] { return !shownWindow(window) && !messageBox(); },
        [activated, window] {
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                             [activated, window](QWindow* focused) {
                                 for (QWidget* top : QApplication::topLevelWidgets())
                                     if (focused && top->windowHandle() == focused &&
                                         layoutPathOf(top).endsWith(window))
                                         *activated = true;
                             });
        });
    chooseFromLobbyMenu(j, path);
    j.step("the window " + path.join(" > ") + " opened is the active one, in front",
           [activated, window] { return *activated && shownWindow(window); })
        .shot(QString(path.back()).remove(QChar(0x2e)) + " in front")
        .step(
            "Escape closes it", [window] { return shownWindow(window); },
            [window] {
                QWidget* shown = shownWindow(window);
                QWidget* focused = QApplication::focusWidget();
                note(QString("escape to %1")
                         .arg(focused && shown->isAncestorOf(focused) ? layoutPathOf(focused)
                                                                      : QString("the window")));
                pressKey(focused && shown->isAncestorOf(focused) ? focused : shown, Qt::Key_Escape);
            })
        .step("closed", [window] { return !shownWindow(window); });
}

// Opens "Hand by number" from the lobby's menu and asks for the number.
void askForHand(CJourney& j, const QString& what, std::shared_ptr<QString> number) {
    j.step("no hand-number box is open (" + what + ")",
           [] { return !messageBox() && !shownWindow("/search-hand"); });
    chooseFromLobbyMenu(j, {"Game", "Hand by number..."});
    j.step(
         "the hand-number box asks for the number (" + what + ")",
         [] { return usableControl("/edit-number", "/search-hand"); },
         [number] { typeInto(usableControl("/edit-number", "/search-hand"), *number); })
        .shot("hand number " + what)
        .step(
            "Search asks the room (" + what + ")",
            [] { return usableControl("/button-search", "/search-hand"); },
            [] { click(usableControl("/button-search", "/search-hand")); });
}

// The filter row of a list and every control on it lie over the list's width, not over the
// details beside it.
bool filterRowOverTheList(const QString& row, const QString& grid) {
    QWidget* window = lobby();
    QWidget* list = shownControl(grid, kLobby);
    if (!window || !list)
        return false;
    const QRect listRect(list->mapTo(window, QPoint(0, 0)), list->size());
    int controls = 0;
    for (QWidget* control : shownControls("", kLobby)) {
        if (!control->property("skinPath").toString().contains(row))
            continue;
        ++controls;
        const QRect rect(control->mapTo(window, QPoint(0, 0)), control->size());
        if (rect.left() < listRect.left() || rect.right() > listRect.right()) {
            note("over the list's edge: " + control->property("skinPath").toString());
            return false;
        }
    }
    return controls > 0;
}

// The hand's report closed, and gone.
void closeTheReport(CJourney& j) {
    j.step(
         "the report closes", [] { return shownWindow("/report_skinnable"); },
         [] { closeWindow(shownWindow("/report_skinnable")); })
        .step("the report is gone", [] { return !shownWindow("/report_skinnable"); });
}

// The hand's report closed, then the hand history's button pressed.
void closeTheReportAndPress(CJourney& j, const QString& what, const QString& button) {
    closeTheReport(j);
    j.step(
        what, [button] { return usableControl(button, "/handshistory"); },
        [button] { click(usableControl(button, "/handshistory")); });
}

// The text the web page of a window shows, as last read: the page answers later, so each
// call asks again and gives what the page said before.
QString pageTextOf(QWidget* window) {
    static QString lastText;
    if (!window)
        return {};
    for (QWebEngineView* view : window->findChildren<QWebEngineView*>()) {
        if (!view->isVisible() || !view->page())
            continue;
        // Guarded as a plain object: the answer may come while the view is being destroyed.
        QPointer<QObject> alive(view);
        view->page()->toPlainText([alive](const QString& text) {
            if (alive)
                lastText = text;
        });
    }
    return lastText;
}

// The text the casino's games list shows, as last read (the page answers later).
QString casinoPageText() {
    static QString lastText;
    auto* view = qobject_cast<QWebEngineView*>(shownControl("/casino_panel/banner", kLobby));
    if (!view || !view->page())
        return {};
    QPointer<QObject> alive(view);
    view->page()->toPlainText([alive](const QString& text) {
        if (alive)
            lastText = text;
    });
    return lastText;
}

// The casino's games list fills the place the skin gives it (684 x 420 at the design size).
bool casinoListFillsItsPlace() {
    QWidget* view = shownControl("/casino_panel/banner", kLobby);
    return view && view->width() >= 600 && view->height() >= 380;
}

// The message boxes shown.
std::vector<QWidget*> boxes() {
    std::vector<QWidget*> shown;
    for (QWidget* window : shownWindows()) {
        const QString path = layoutPathOf(window);
        if (path.endsWith("/message_box") ||
            (path.isEmpty() && (controlWithText("OK", window) || controlWithText("&Yes", window))))
            shown.push_back(window);
    }
    return shown;
}

// Only the table's leave question shows, over a table and a lobby still open.
bool onlyTheLeaveQuestion() {
    const std::vector<QWidget*> shown = boxes();
    return shown.size() == 1 && textsOf(shown[0]).contains("leave the table") && lobby() &&
           shownWindow(kTable);
}

// Asks to leave the table by its Leave button, then closes the lobby while the table asks:
// the program's exit waits for the table's answer.
void closeWhileTheTableAsks(CJourney& j, const QString& what) {
    j.step(
         "Leave asks whether to leave the table (" + what + ")",
         [] { return usableControl("/btnleave", kTable) && boxes().empty(); },
         [] { click(usableControl("/btnleave", kTable)); })
        .step("the leave question shows (" + what + ")", onlyTheLeaveQuestion)
        .step(
            "the lobby's close box while the table asks (" + what + ")", [] { return lobby(); },
            [] { closeWindow(lobby()); })
        .step("a moment passes (" + what + ")", after(1000))
        .step("no close question covers the table's, and the lobby stays (" + what + ")",
              onlyTheLeaveQuestion)
        .shot("exit waits for the table " + what);
}

// The room's tables the shown list of every table holds.
QStringList listedTables() {
    QStringList listed;
    for (const QString& name : kRoomTables) {
        QWidget* viewport = nullptr;
        QPoint at;
        if (findGridRow("/game-tables-all-grid", name, &viewport, &at))
            listed << name;
    }
    return listed;
}

// The list holds exactly these of the room's tables.
Ready listsOnly(const QStringList& names) {
    return [names] {
        QStringList expected = names;
        expected.sort();
        QStringList listed = listedTables();
        listed.sort();
        return listed == expected;
    };
}

// A row of a list in the tables filter panel (unfolded), as a player clicks it: the list's rows
// are as high as the skin's cell.
void clickListRow(const QString& listPath, int row) {
    QWidget* list = shownControl("/tables_filter_combined_panel" + listPath, kLobby);
    if (!list)
        return;
    // The list draws its rows in a view: the mouse lands on the view's viewport.
    auto* view = qobject_cast<QAbstractScrollArea*>(list);
    QWidget* target = view ? view->viewport() : list;
    constexpr int kRowHeight = 20;
    clickAt(target, QPoint(target->width() / 2, row * kRowHeight + kRowHeight / 2));
}

// The rows a list of the tables filter panel shows at rest: none fading in or out, none
// sliding, so that a click lands on the row it aims at.
int restingRows(const QString& listPath) {
    auto* view = qobject_cast<QGraphicsView*>(
        shownControl("/tables_filter_combined_panel" + listPath, kLobby));
    if (!view || !view->scene())
        return -1;
    int rows = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
        QGraphicsObject* cell = item->toGraphicsObject();
        if (!cell ||
            QString(cell->metaObject()->className()) != "Zevaz::scl::QtTouchedListViewCell")
            continue;
        if (!cell->isVisible() || !cell->isEnabled() || cell->opacity() < 1.0 ||
            int(cell->y()) % 20 != 0)
            return -1;
        ++rows;
    }
    return rows;
}

// The texts of the rows a list of the tables filter panel shows at rest, top to bottom; empty
// while any row still moves.
QStringList restingRowTexts(const QString& listPath) {
    auto* view = qobject_cast<QGraphicsView*>(
        shownControl("/tables_filter_combined_panel" + listPath, kLobby));
    if (!view || !view->scene() || restingRows(listPath) < 0)
        return {};
    std::map<int, QString> rows;
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* cell = qobject_cast<Zevaz::scl::QtTouchedListViewCell*>(item->toGraphicsObject()))
            if (QString(cell->metaObject()->className()) == "Zevaz::scl::QtTouchedListViewCell")
                rows[int(cell->y())] = Zevaz::cc::toQString(cell->cellData().leftText);
    QStringList texts;
    for (const auto& [y, text] : rows)
        texts << text;
    return texts;
}

bool useFilterChecked() {
    auto* box = qobject_cast<QAbstractButton*>(shownControl("/chkusefilter", kLobby));
    return box && box->isChecked();
}

// The tables filter dialog's seat count reads nine: OK keeps it.
CJourney& nineSeatsChosenWithOk(CJourney& j) {
    return j.step(
        "nine seats chosen, OK",
        [] {
            return shownText(shownControl("/cmb-max-players", "/tables_view_filters")) == "9" &&
                   usableControl("/btn-ok", "/tables_view_filters");
        },
        [] { click(usableControl("/btn-ok", "/tables_view_filters")); });
}

// Whether a shown lobby control lies clear of every other control shown over the window (the
// backgrounds it lies on aside).
bool clearOfOthers(const QString& path) {
    QWidget* control = shownControl(path, kLobby);
    QWidget* window = lobby();
    if (!control || !window)
        return false;
    const QRect rect(control->mapTo(window, QPoint(0, 0)), control->size());
    for (QWidget* other : shownControls("", kLobby)) {
        const QRect otherRect(other->mapTo(window, QPoint(0, 0)), other->size());
        if (other == control || other->isAncestorOf(control) || control->isAncestorOf(other) ||
            otherRect.contains(rect) || !otherRect.intersects(rect))
            continue;
        // Said once: the step asks again at every poll.
        static QSet<QString> said;
        const QString what = path + " lies under " + other->property("skinPath").toString();
        if (!said.contains(what)) {
            said.insert(what);
            note(what);
        }
        return false;
    }
    return true;
}

// The lobby's shown list at that path: its view and model.
QTableView* listView(const QString& path) {
    QWidget* grid = shownControl(path, kLobby);
    auto* view = qobject_cast<QTableView*>(grid);
    if (!view && grid)
        view = grid->findChild<QTableView*>();
    return view && view->isVisible() && view->model() ? view : nullptr;
}

// The grid's column titled title, made narrow as a player drags its edge, then hovered name by
// name: at least one name is cut, and every cut one reads whole in its tool tip. The column
// gets its width back after.
bool cutNamesReadWholeInTheirTips(const QString& gridSuffix, const QString& title) {
    QPoint at;
    QHeaderView* header = columnTitle(gridSuffix, title, &at);
    if (!header)
        return false;
    const int column = header->logicalIndexAt(at);
    const int width = header->sectionSize(column);
    header->resizeSection(column, 36);
    const QStringList hovered = hoveredCutCells(gridSuffix, title);
    header->resizeSection(column, width);
    QStringList wrong;
    for (const QString& cell : hovered)
        if (cell.contains(": ") || cell.isEmpty())
            wrong << cell;
    if (hovered.isEmpty() || !wrong.isEmpty()) {
        note(QString("%1 of %2: %3 cut, tips wrong for %4")
                 .arg(title, gridSuffix)
                 .arg(hovered.size())
                 .arg(wrong.join(" | ")));
        return false;
    }
    return true;
}

// The players the lobby shows for the table, its row chosen in the list of every table.
QStringList tablePlayersShown(const QString& table) {
    QWidget* viewport = nullptr;
    QPoint at;
    if (!findGridRow("/game-tables-all-grid", table, &viewport, &at))
        return {};
    QTableView* view = qobject_cast<QTableView*>(viewport->parentWidget());
    if (view && view->currentIndex().data().toString() != table)
        clickAt(viewport, at);
    return gridColumn("/game-table-info-grid", "Player");
}

// The players the lobby shows for the chosen table, without choosing it again; none while
// another table is chosen.
QStringList chosenTablePlayers(const QString& table) {
    if (shownText(shownControl("/lbltablename", kLobby)) != table)
        return {};
    return gridColumn("/game-table-info-grid", "Player");
}

// The lobby's preview of the selected table's players.
QTableView* previewView() {
    return listView("/game-table-info-grid");
}

// Every column of a list lies inside its view: none under the vertical scroll bar, and no
// horizontal bar to reach one.
bool columnsAllShow(QTableView* view) {
    if (!view)
        return false;
    QHeaderView* header = view->horizontalHeader();
    const int width = view->viewport()->width();
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const int left = header->sectionViewportPosition(column);
        if (left < 0 || left + header->sectionSize(column) > width) {
            note(QString("column %1 at %2 to %3 of %4")
                     .arg(column)
                     .arg(left)
                     .arg(left + header->sectionSize(column))
                     .arg(width));
            return false;
        }
    }
    return !view->horizontalScrollBar()->isVisible();
}

bool previewColumnsAllShow() {
    return columnsAllShow(previewView());
}

bool tablesListColumnsAllShow() {
    return columnsAllShow(listView("/game-tables-all-grid"));
}

// The preview's seated players as the room's log names them: "Pavo AT 50.00, Ulric DE 49.50";
// empty while a row lacks its country or chips.
QString previewPlayers() {
    QStringList players;
    for (const QString& row : gridRows("/game-table-info-grid")) {
        const QStringList cells = row.split('\t');
        if (cells.size() != 3 || cells[1].size() != 2 || amountIn(cells[2]) < 0)
            return {};
        players << QString("%1 %2 %3").arg(cells[0], cells[1]).arg(amountIn(cells[2]), 0, 'f', 2);
    }
    return players.join(", ");
}

// The average pot the list of every table shows for the table, or -1.
double listedAveragePot(const QString& table) {
    for (const QString& row : gridRows("/game-tables-all-grid")) {
        const QStringList cells = row.split('\t');
        if (cells.isEmpty() || cells[0] != table)
            continue;
        for (const QString& cell : cells)
            if (QRegularExpression("^\\$[0-9,]+(\\.[0-9]+)?$").match(cell).hasMatch())
                return amountIn(cell);
    }
    return -1;
}

// The Play buttons of the table rows that a player sees.
// A button of the mixed table's row in the Mixed tab's list.
QWidget* mixedRowButton(const QString& buttonPath) {
    return rowButton("Carina", buttonPath, "/game-tables-mixed-grid");
}

int shownPlayButtons() {
    return static_cast<int>(shownControls("/btn-play", kLobby).size());
}

// The rows of the list of every table in the grid's view now: each shows its Play button.
int tableRowsInView() {
    QWidget* grid = shownControl("/game-tables-all-grid", kLobby);
    auto* view = grid ? qobject_cast<QTableView*>(grid) : nullptr;
    if (!view && grid)
        view = grid->findChild<QTableView*>();
    if (!view || !view->model())
        return 0;
    int rows = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        rows += view->visualRect(view->model()->index(row, 0)).intersects(view->viewport()->rect())
                    ? 1
                    : 0;
    return rows;
}

const bool registered = [] {
    // The lists: every table the room deals, the status figures as the list counts them, the
    // players column sorted, and the sit-and-go filter row with its popups under their buttons.
    registerJourney("lobby-lists", [](CJourney& j) {
        startToLobby(j);
        j.step("the game-type banner's page fills in after the lobby shows", [] {
            QWidget* window = lobby();
            if (!window)
                return false;
            for (QWebEngineView* view : window->findChildren<QWebEngineView*>())
                if (view->isVisible())
                    return true;
            return false;
        });
        logIn(j, "demo", true);
        j.step(
             "every table the room deals is listed, rummy included",
             [] {
                 for (const QString& name : kRoomTables) {
                     QWidget* viewport = nullptr;
                     QPoint at;
                     if (!findGridRow("/game-tables-all-grid", name, &viewport, &at))
                         return false;
                 }
                 return true;
             },
             [] { dumpShown("lists"); })
            .step("the status bar counts the listed tables, and as many seated as they hold",
                  [] {
                      return figure("/lbltables") == kListedTables &&
                             figure("/lblseated") >= kRoomTables.size() &&
                             figure("/lblonline") > figure("/lblseated");
                  })
            .step(
                "the list of every table counts what the status bar counts, the fast-fold pool "
                "listed too",
                [] {
                    QWidget* viewport = nullptr;
                    QPoint at;
                    return figure("/lbltableslist") == kListedTables &&
                           figure("/lbltableslist") == figure("/lbltables") &&
                           findGridRow("/game-tables-all-grid", kRoomFastFoldPool, &viewport, &at);
                },
                [] { dumpShown("counts"); })
            .shot("all tables")
            .step(
                "no game's name is cut in the list but an open-face variant's",
                [] {
                    const QStringList cut = hoveredCutCells("/game-tables-all-grid", "Game");
                    return cut.filter(QRegularExpression("^Open Face Chinese .")).size() ==
                           cut.size();
                },
                [] { note(hoveredCutCells("/game-tables-all-grid", "Game").join(" | ")); })
            .step("a table's name and its game cut in the list read whole in their tool tips",
                  [] {
                      return cutNamesReadWholeInTheirTips("/game-tables-all-grid", "Table") &&
                             cutNamesReadWholeInTheirTips("/game-tables-all-grid", "Game");
                  })
            .step(
                "a table with players chosen",
                [] { return gridRowListed("/game-tables-all-grid", "Vega"); },
                [] { clickGridRow("/game-tables-all-grid", "Vega"); })
            .step("its players' names cut in the preview read whole in their tool tips",
                  [] {
                      return !gridRows("/game-table-info-grid").isEmpty() &&
                             cutNamesReadWholeInTheirTips("/game-table-info-grid", "Player");
                  })
            .step(
                "the Players column sorts by a click on its title",
                [] {
                    QPoint at;
                    return columnTitle("/game-tables-all-grid", "Players", &at) != nullptr;
                },
                [] {
                    QPoint at;
                    if (QHeaderView* header = columnTitle("/game-tables-all-grid", "Players", &at))
                        clickAt(header->viewport(), at);
                })
            .step("sorted by players",
                  [] {
                      QPoint at;
                      QHeaderView* header = columnTitle("/game-tables-all-grid", "Players", &at);
                      return header && header->isSortIndicatorShown() &&
                             header->sortIndicatorSection() == header->logicalIndexAt(at);
                  })
            .shot("sorted by players")
            .step(
                "the sit-and-go page", [] { return gameTypeTab("Sit"); },
                [] { click(gameTypeTab("Sit")); })
            .step("the sit-and-go filter row shows, and the room's sit-and-go is listed",
                  [] {
                      QWidget* viewport = nullptr;
                      QPoint at;
                      return shownControl("/sit_and_go_tournaments_filter_panel/btn_buy_in",
                                          kLobby) &&
                             findGridRow("/sitandgo-grid", "Quick Six", &viewport, &at);
                  })
            .step("a sit-and-go's name cut in the list reads whole in its tool tip",
                  [] { return cutNamesReadWholeInTheirTips("/sitandgo-grid", "Sit and Go"); })
            .step("the rummy sit-and-gos read Points Rummy, no pot type letter after it",
                  [] {
                      const QStringList games = gridColumn("/sitandgo-grid", "Game");
                      return games.count("Points Rummy") == 2 &&
                             games.filter(QRegularExpression("Rummy .|^. ")).isEmpty();
                  })
            .step("the sit-and-go filter row is as wide as the list under it",
                  [] {
                      return filterRowOverTheList("/sit_and_go_tournaments_filter_panel",
                                                  "/sitandgo-grid");
                  })
            .shot("sit and go");
        // The row's game and money popups open under their buttons, over the list and clear of
        // the banner beside it, their caption the button's and nothing lying over it.
        const std::pair<QString, QString> popups[] = {
            {"/btn_game_type", "/tournament_game_type_panel"},
            {"/btn_currencies", "/currency_filter_alternate_panel"}};
        for (const auto& buttonAndPopup : popups) {
            const QString button = buttonAndPopup.first;
            const QString popup = buttonAndPopup.second;
            const QString row = "/sit_and_go_tournaments_filter_panel";
            j.step(
                 "the row's " + button + " button",
                 [row, button] { return usableControl(row + button, kLobby); },
                 [row, button] { click(usableControl(row + button, kLobby)); })
                .step(
                    "its popup opens under it, over the list, its caption shown",
                    [row, button, popup] {
                        QWidget* window = lobby();
                        QWidget* opener = shownControl(row + button, kLobby);
                        QWidget* caption = shownControl(popup + "/btn_close", kLobby);
                        QWidget* bar = opener ? opener->parentWidget() : nullptr;
                        if (!window || !bar || !caption || !caption->parentWidget())
                            return false;
                        const QWidget* form = caption->parentWidget();
                        const QRect at(form->mapTo(window, QPoint(0, 0)), form->size());
                        const int barRight = bar->mapTo(window, QPoint(bar->width(), 0)).x();
                        const int barBottom = bar->mapTo(window, QPoint(0, bar->height())).y();
                        const int left = std::min(opener->mapTo(window, QPoint(0, 0)).x(),
                                                  barRight - at.width());
                        QWidget* shown =
                            window->childAt(caption->mapTo(window, caption->rect().center()));
                        return at.left() == left && at.top() == barBottom &&
                               at.left() + at.width() <= barRight &&
                               shownText(caption) == shownText(opener) &&
                               (shown == caption || caption->isAncestorOf(shown));
                    },
                    [button] { dumpShown("popup of " + button); })
                .shot("sit and go popup " + button.mid(5))
                .step(
                    "its caption closes it",
                    [popup] { return usableControl(popup + "/btn_close", kLobby); },
                    [popup] { click(usableControl(popup + "/btn_close", kLobby)); })
                .step("the popup is gone, its slide over and the bar told", [popup] {
                    // A click while it slides away would only close it.
                    QWidget* window = lobby();
                    if (!window)
                        return false;
                    for (const QWidget* control : window->findChildren<QWidget*>())
                        if (control->property("skinPath").toString().startsWith(popup))
                            return false;
                    return true;
                });
        }
        closeProgram(j);
    });

    // The balance: the buy-in leaves it while the player sits, and comes back when he leaves.
    registerJourney("lobby-balance", [](CJourney& j) {
        auto before = std::make_shared<double>(-1);
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("the lobby shows the balance", [before] {
            *before = lobbyBalance();
            return *before > 0;
        });
        openTableByPlay(j, "Orion");
        takeTheOfferedSeat(j);
        j.step(
             "seated, the lobby shows the balance less the chips at the table",
             [before] {
                 const double now = lobbyBalance();
                 return !shownWindow("/seat_cash") && now > 0 && now < *before;
             },
             [before] {
                 note(QString("balance before %1, seated %2").arg(*before).arg(lobbyBalance()));
             })
            .shot("seated balance");
        auto seated = std::make_shared<double>(-1);
        j.step("the balance while seated is noted", [seated] {
             *seated = lobbyBalance();
             return *seated > 0;
         }).step("seated, the lobby lists him among the table's players", [] {
            return tablePlayersShown("Orion").contains("demo");
        });
        leaveTable(j);
        j.step("after leaving the chips are back in the balance", [seated] {
             return lobbyBalance() > *seated;
         }).shot("balance after leaving");
        // Once the room has him off the table (at the hand's end when he left during one), not
        // when he next chooses the table: the table stays chosen, as choosing it again would
        // ask the room afresh.
        j.step(
             "after leaving, the lobby no longer lists him among the table's players",
             [] {
                 const QStringList shown = chosenTablePlayers("Orion");
                 return !shown.isEmpty() && !shown.contains("demo");
             },
             [] { note("players shown: " + chosenTablePlayers("Orion").join(", ")); }, 30000)
            .shot("the table's players after leaving");
        closeProgram(j);
    });

    // Leaving during a hand: at once the lobby lists the player no longer and shows the chips
    // still in the hand as in play, the balance as it was; once the hand is over they are back
    // in the balance and nothing is in play. What it showed goes to the report ("left ...",
    // "after the hand ...") for the test to hold against the room's log.
    registerJourney("lobby-left-mid-hand", [](CJourney& j) {
        auto seated = std::make_shared<double>(-1);
        auto leaveClicks = std::make_shared<CPace>(3000);
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        takeTheOfferedSeat(j);
        j.step(
             "seated, the lobby lists him at the table and shows his chips in play",
             [seated] {
                 *seated = lobbyBalance();
                 return !shownWindow("/seat_cash") && tablePlayersShown("Orion").contains("demo") &&
                        lobbyInPlay() > 0 && *seated > 0;
             },
             [] { note("seated, in play " + cents(lobbyInPlay())); })
            .shot("seated, chips in play")
            .step(
                "his turn comes in a hand: Leave is pressed during it",
                [] {
                    for (int b = 1; b <= 3; ++b)
                        if (usableControl(QString("/btnaction%1").arg(b), kTable))
                            return usableControl("/btnleave", kTable) != nullptr;
                    return false;
                },
                [] { click(usableControl("/btnleave", kTable)); }, 3 * 60 * 1000)
            .step("the leave question is answered Yes and the table closes", [leaveClicks] {
                if (answerAnyBoxYes())
                    return false;
                if (!shownWindow(kTable))
                    return true;
                if (QWidget* leave = usableControl("/btnleave", kTable);
                    leave && leaveClicks->due())
                    click(leave);
                return false;
            });
        j.step(
             "at once the lobby lists him no longer and shows his chips in play, the balance "
             "as it was",
             [seated] {
                 const QStringList shown = chosenTablePlayers("Orion");
                 return !shown.isEmpty() && !shown.contains("demo") && lobbyInPlay() > 0 &&
                        lobbyBalance() == *seated;
             },
             [] {
                 note("left, in play " + cents(lobbyInPlay()) + ", balance " +
                      cents(lobbyBalance()));
                 note("left, players " + previewPlayers());
             },
             15000)
            .shot("left during the hand");
        j.step(
             "after the hand the chips are back in the balance and nothing is in play",
             [seated] {
                 const QStringList shown = chosenTablePlayers("Orion");
                 return lobbyBalance() > *seated && lobbyInPlay() == 0 && !shown.isEmpty() &&
                        !shown.contains("demo");
             },
             [] { note("after the hand, balance " + cents(lobbyBalance())); }, 2 * 60 * 1000)
            .shot("after the hand");
        closeProgram(j);
    });

    // Hands by number: the table's previous-hand link opens its replay; the lobby's Hand by
    // number opens its report, and says so when the room has no such hand.
    registerJourney("hands-by-number", [](CJourney& j) {
        auto number = std::make_shared<QString>();
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByDoubleClick(j, "Vega");
        j.step(
             "the table shows the previous hand's number",
             [number] {
                 const QString value = shownText(shownControl("/lblprevhandval", kTable));
                 const QRegularExpressionMatch match = QRegularExpression("([0-9]+)").match(value);
                 if (!match.hasMatch())
                     return false;
                 *number = match.captured(1);
                 return true;
             },
             [number] {
                 note("previous hand " + *number);
                 click(shownControl("/lblprevhandval", kTable));
             })
            .step(
                "the link opens the hand's replay", [] { return replayWindow() != nullptr; },
                [] { dumpShown("replay"); })
            .shot("replay")
            .step(
                "the replay's close box closes it", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step("the replay is gone", [] { return replayWindow() == nullptr; });
        askForHand(j, "a played hand", number);
        j.step(
             "the hand's report opens",
             [number] {
                 QWidget* report = shownWindow("/report_skinnable");
                 return report && !shownWindow("/search-hand");
             },
             [] { dumpShown("report"); })
            .shot("report");
        closeTheReport(j);
        askForHand(j, "an unknown hand", std::make_shared<QString>("7"));
        j.step(
             "a box says there is no such hand",
             [] {
                 QWidget* box = messageBox();
                 return box && textsOf(box).contains("no hand", Qt::CaseInsensitive);
             },
             [] { dumpShown("no such hand"); })
            .shot("no such hand")
            .step(
                "the box closes with OK", [] { return messageBox(); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone", [] { return !messageBox(); });
        closeProgram(j);
    });
    // The hand history lists the hands just played: a few hands at Orion, up from the table and
    // the stack back in the balance (so the last hand is over), then Game > Hand history... and
    // Request list each hand the player was dealt into by its number (the test compares them with
    // the room's).
    registerJourney("hand-history", [](CJourney& j) {
        sitDownAtOrion(j);
        playHands(j, 3);
        auto seated = std::make_shared<double>(-1);
        j.step("the balance while seated is noted", [seated] {
            *seated = lobbyBalance();
            return *seated >= 0;
        });
        leaveTable(j);
        j.step("after leaving the chips are back in the balance",
               [seated] { return lobbyBalance() > *seated; });
        chooseFromLobbyMenu(j, {"Game", "Hand history..."});
        j.step(
             "the hand history opens with its Request button",
             [] { return usableControl("/btn_request", "/handshistory"); },
             [] { click(usableControl("/btn_request", "/handshistory")); })
            .step(
                "Request lists the hands played",
                [] { return !gridRows("/lst_cash_tables").isEmpty(); },
                [] {
                    for (const QString& row : gridRows("/lst_cash_tables"))
                        note("history hand " + row.section('\t', 0, 0));
                    dumpShown("hand history");
                })
            .step(
                "each hand's Result reads in dollars, as its Pot does",
                [] {
                    const QRegularExpression dollars("^[+-]?\\$[0-9,]+(\\.[0-9]{2})?$");
                    const QStringList results = gridColumn("/lst_cash_tables", "Result");
                    const QStringList pots = gridColumn("/lst_cash_tables", "Pot");
                    if (results.isEmpty() || results.size() != pots.size())
                        return false;
                    for (int i = 0; i < results.size(); ++i)
                        if (!dollars.match(results[i]).hasMatch() ||
                            !dollars.match(pots[i]).hasMatch())
                            return false;
                    return true;
                },
                [] { note("results " + gridColumn("/lst_cash_tables", "Result").join(" ")); })
            .shot("hand history")
            .step(
                "Close closes the hand history",
                [] { return usableControl("/btn_close", "/handshistory"); },
                [] { click(usableControl("/btn_close", "/handshistory")); })
            .step("the hand history is gone", [] { return !shownWindow("/handshistory"); });
        closeProgram(j);
    });
    // Hand histories end to end: Game > Hand history options... switches saving on into a
    // folder of the player's; a few hands at Orion, until the felt showed a hand's rake; the
    // hand history's Request lists them; View
    // opens the newest by its number as the room's report, read whole (the test holds it and
    // the file written to the folder against the room's account of each hand).
    registerJourney("hand-history-saved", [](CJourney& j) {
        const QString folder = QDir::temp().filePath(
            QString("vz-journey-hands-%1").arg(QCoreApplication::applicationPid()));
        startToLobby(j);
        logIn(j, "demo", true);
        saveHandHistoriesInto(j, folder);
        openTableByPlay(j, "Orion");
        takeTheOfferedSeat(j);
        j.step("seated: the table shows the player's sit-out box",
               [] { return shownControl("/chksitoutnextbb", kTable) != nullptr; });
        playHandsUntilARakeShows(j, 3);
        leaveTable(j);
        chooseFromLobbyMenu(j, {"Game", "Hand history..."});
        auto newest = std::make_shared<QString>();
        j.step(
             "the hand history opens with its Request button",
             [] { return usableControl("/btn_request", "/handshistory"); },
             [] { click(usableControl("/btn_request", "/handshistory")); })
            .step(
                "Request lists the hands played, the newest selected",
                [newest] {
                    const QStringList rows = gridRows("/lst_cash_tables");
                    if (rows.isEmpty())
                        return false;
                    *newest = rows.front().section('\t', 0, 0);
                    return usableControl("/btn_view", "/handshistory") != nullptr;
                },
                [newest] {
                    for (const QString& row : gridRows("/lst_cash_tables"))
                        note("history row " + row);
                    click(usableControl("/btn_view", "/handshistory"));
                })
            .shot("hand history listed")
            .step(
                "View opens the hand's report, read whole",
                [newest] {
                    const QString text = pageTextOf(shownWindow("/report_skinnable"));
                    return text.contains("Hand #" + *newest) && text.contains("won ");
                },
                [newest] {
                    const QString text = pageTextOf(shownWindow("/report_skinnable"));
                    note("report of " + *newest + ": " +
                         text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
                })
            .shot("hand report");
        closeTheReportAndPress(j, "Close closes the hand history", "/btn_close");
        j.step("the hand history is gone", [] { return !shownWindow("/handshistory"); });
        closeProgram(j);
    });
    // Closing the program while a table asks whether to leave it: the exit waits for the
    // table's answer; No keeps both, the last Yes leaves the table and ends the program.
    registerJourney("lobby-exit-while-seated", [](CJourney& j) {
        sitDownAtOrion(j);
        // The seat is the player's once the chips left the balance the lobby shows.
        j.step("seated: the lobby's balance gave the chips to the table", [] {
            const double balance = lobbyBalance();
            return balance > 0 && balance < 2500;
        });
        closeWhileTheTableAsks(j, "answered No");
        j.step(
             "No keeps the seat", [] { return boxes().size() == 1; },
             [] { click(boxButton(boxes()[0], "No")); })
            .step("the table and the lobby stay",
                  [] { return boxes().empty() && lobby() && shownWindow(kTable); })
            .step("a moment passes", after(1000))
            .step("the exit was called off: the table and the lobby are still there",
                  [] { return boxes().empty() && lobby() && shownWindow(kTable); });
        closeWhileTheTableAsks(j, "answered Yes");
        j.step(
            "Yes leaves the table and the program ends", [] { return boxes().size() == 1; },
            [] { click(boxButton(boxes()[0], "Yes")); });
    });
    // The cashier: the lobby's cashier button opens the room's cashier site, which shows the
    // balance the lobby shows.
    registerJourney("lobby-cashier", [](CJourney& j) {
        auto balance = std::make_shared<double>(-1);
        startToLobby(j);
        logIn(j, "demo", true);
        // The cashier corner shows its wide button while the player is logged in.
        const auto cashierButton = [] {
            QWidget* wide = usableControl("/btn-cashier-ex", kLobby);
            return wide ? wide : usableControl("/btn-cashier", kLobby);
        };
        j.step(
             "the lobby's Cashier button beside the balance",
             [cashierButton] { return cashierButton() && lobbyBalance() > 0; },
             [balance, cashierButton] {
                 *balance = lobbyBalance();
                 click(cashierButton());
             })
            .step("the cashier window opens", [] { return shownWindow("/web-cashier"); })
            .step(
                "the cashier's site shows the balance the lobby shows",
                [balance] {
                    const QString text = pageTextOf(shownWindow("/web-cashier"));
                    const QRegularExpressionMatch real =
                        QRegularExpression("Real money\\s*\\$([0-9,.]+)").match(text);
                    return real.hasMatch() && *balance > 0 &&
                           amountIn(real.captured(1)) == *balance && text.contains("Play money");
                },
                [] { note("cashier: " + pageTextOf(shownWindow("/web-cashier")).simplified()); },
                30000)
            .shot("cashier")
            .step(
                "Leave cashier closes it",
                [] { return usableControl("/btn-exit-cashier", "/web-cashier"); },
                [] { click(usableControl("/btn-exit-cashier", "/web-cashier")); })
            .step("the cashier is gone", [] { return !shownWindow("/web-cashier"); });
        closeProgram(j);
    });

    // The player's level beside the nick once logged in, and the players of a selected table
    // with their flags and the waiting list's title.
    registerJourney("lobby-level-and-players", [](CJourney& j) {
        startToLobby(j);
        j.step("logged out, no level caption shows",
               [] { return lobby() && !shownControl("/player-level-label", kLobby); });
        logIn(j, "demo", true);
        j.step(
             "logged in, the level caption shows over the room's level of the player",
             [] {
                 return shownControl("/player-level-label", kLobby) &&
                        shownText(shownControl("/player-level-txt", kLobby)) == "Regular";
             },
             [] { dumpShown("level"); })
            .shot("player level");
        j.step(
             "a click on Orion's row",
             [] { return gridRowListed("/game-tables-all-grid", "Orion"); },
             [] { clickGridRow("/game-tables-all-grid", "Orion"); })
            .step("the players grid lists Orion's players",
                  [] {
                      QWidget* grid = shownControl("/game-table-info-grid", kLobby);
                      auto* view = grid ? qobject_cast<QTableView*>(grid) : nullptr;
                      if (!view && grid)
                          view = grid->findChild<QTableView*>();
                      return view && view->model() && view->model()->rowCount() > 0;
                  })
            .shot("table players");
        closeProgram(j);
    });

    // The preview of a table's players: every column in view, each player with the country
    // and the chips the room lists (the test holds them against the room's log); the list's
    // average pot starts from the room's earlier hands and follows the hands dealt there.
    registerJourney("lobby-table-preview", [](CJourney& j) {
        auto average = std::make_shared<double>(-1);
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("every column of the tables list shows whole, its rows' Watch buttons too",
               tablesListColumnsAllShow)
            .step(
                "a click on Vega's row",
                [] { return gridRowListed("/game-tables-all-grid", "Vega"); },
                [] { clickGridRow("/game-tables-all-grid", "Vega"); })
            .step(
                "the preview lists Vega's seven players, each with a country and chips",
                [] { return previewPlayers().count(',') == 6; },
                [] { note("preview lists: " + previewPlayers()); })
            .step("every column of the preview shows whole, with no horizontal bar",
                  previewColumnsAllShow)
            .shot("table preview")
            .step(
                "before any hand here, Vega's average pot is the room's from its earlier hands",
                [average] {
                    *average = listedAveragePot("Vega");
                    return *average > 0;
                },
                [average] {
                    note(QString("average pot before any hand: %1").arg(*average, 0, 'f', 2));
                });
        openTableByDoubleClick(j, "Vega");
        j.step(
             "with hands dealt at Vega, the list's average pot takes them in",
             [average] {
                 const double now = listedAveragePot("Vega");
                 if (now <= 0 || now == *average)
                     return false;
                 *average = now;
                 return true;
             },
             [average] { note(QString("average pot shown: %1").arg(*average, 0, 'f', 2)); },
             3 * 60 * 1000)
            .step(
                "more hands dealt, the average pot follows them",
                [average] {
                    const double now = listedAveragePot("Vega");
                    return now > 0 && now != *average;
                },
                [] {
                    note(QString("average pot shown: %1").arg(listedAveragePot("Vega"), 0, 'f', 2));
                },
                3 * 60 * 1000)
            .shot("average pot");
        closeProgram(j);
    });

    // The room's certificate is not from the authority the program trusts: one box says so in
    // the player's words while the lobby's pane says the certificate was not verified, and the
    // program ends once the box is closed.
    registerJourney("bad-certificate", [](CJourney& j) {
        j.step("the lobby is shown", [] { return lobby() != nullptr; })
            .step(
                "a box says the server's certificate is not signed by a trusted authority",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains(
                                      "The server's certificate is not signed by a trusted "
                                      "authority.");
                },
                [] { dumpShown("certificate refused"); })
            .step(
                "under the box the lobby's pane says the certificate was not verified",
                [] { return messageBox() && paneSays("Lobby server", "Certificate not verified"); })
            .shot("certificate refused")
            .step(
                "the box closes with OK, and the program ends",
                [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); });
    });

    // The room goes away and comes back: the status bar's panes say so, the room's figures
    // leave and come back, and so does the list. The player keeps his logged-in look while the
    // client logs him in again, and is told when it has.
    registerJourney("lobby-room-down-and-up", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the status bar says both servers are connected, the figures count the tables",
             [] {
                 return paneSays("Lobby server", "Connected") &&
                        paneSays("Game server", "Connected") &&
                        figure("/lbltables") == kListedTables &&
                        listedTables().size() == kRoomTables.size();
             },
             [] { dumpShown("connected"); })
            .shot("room up")
            .step(
                "the room stops", [] { return true; }, [] { note("room stop"); })
            .step(
                "the lobby pane says it reconnects; the player keeps his logged-in look, told "
                "of no logout; the room's figures and its tables are gone",
                [] {
                    return paneSays("Lobby server", "Reconnecting...") && loggedInLook() &&
                           !toldLoggedOut() && figure("/lbltables") < 0 &&
                           figure("/lblonline") < 0 && figure("/lblseated") < 0 &&
                           listedTables().isEmpty() && shownPlayButtons() == 0;
                },
                [] { dumpShown("room down"); })
            .step("the game server's pane says it is not connected either",
                  [] {
                      return !statusPane("Game server").isEmpty() &&
                             !paneSays("Game server", "Connected");
                  })
            .shot("room down")
            .step(
                "a few attempts later the lobby pane says the room does not answer, the look "
                "still kept",
                [] {
                    return paneSays("Lobby server", "Not answering. Still trying...") &&
                           loggedInLook() && !toldLoggedOut();
                },
                {}, 2 * 60 * 1000)
            .shot("room not answering")
            .step(
                "the room starts again", [] { return true; }, [] { note("room start"); })
            .step(
                "the panes say connected again, the status bar that the player is logged in "
                "again, the figures and the list are back",
                [] {
                    return paneSays("Lobby server", "Connected") &&
                           paneSays("Game server", "Connected") && loggedInLook() &&
                           !statusPane("You are logged in again.").isEmpty() &&
                           figure("/lbltables") == kListedTables &&
                           listedTables().size() == kRoomTables.size();
                },
                {}, 2 * 60 * 1000)
            .shot("room up again");
        closeProgram(j);
    });

    // The filters of the list of tables: the stakes chosen in the filter panel, the seats chosen
    // in the Filter button's dialog, and the use-filter box that turns the seats (not the
    // stakes) off and on.
    registerJourney("lobby-filters", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("every table is listed, the use-filter box unticked",
               [] { return listedTables().size() == kRoomTables.size() && !useFilterChecked(); })
            .step(
                "the filter panel unfolded (Show filters, when folded)",
                [] {
                    return usableControl("/tables_filter_combined_panel/btn-expand", kLobby) ||
                           shownControl("/tables_filter_combined_panel/stakes-list", kLobby);
                },
                [] {
                    if (QWidget* unfold =
                            usableControl("/tables_filter_combined_panel/btn-expand", kLobby))
                        click(unfold);
                })
            .step("the stakes list offers its rows",
                  [] { return shownControl("/tables_filter_combined_panel/stakes-list", kLobby); })
            .step("the seats list offers every size the room deals: 2, 3, 4, 6 and 9",
                  [] {
                      return restingRowTexts("/num-players-list") ==
                             QStringList{"Any size", "2", "3", "4", "6", "9"};
                  })
            .shot("filters unfolded")
            .step(
                "Low stakes chosen", [] { return restingRows("/stakes-list") == 5; },
                [] { clickListRow("/stakes-list", 1); })
            .step(
                "the tables but the medium one are listed; the use-filter box is for other "
                "criteria, and stays unticked",
                [] { return listsOnly(kLowTables)() && !useFilterChecked(); })
            .shot("low stakes")
            .step(
                "the Filter button opens the filter dialog",
                [] { return usableControl("/btn_filter", kLobby); },
                [] { click(usableControl("/btn_filter", kLobby)); })
            .step(
                "the filter dialog offers the tables' sizes",
                [] { return usableControl("/cmb-max-players", "/tables_view_filters"); },
                [] {
                    dumpShown("filter dialog");
                    QWidget* sizes = usableControl("/cmb-max-players", "/tables_view_filters");
                    sizes->setFocus(Qt::MouseFocusReason);
                    pressKey(sizes, Qt::Key_9);
                })
            .shot("filter dialog");
        nineSeatsChosenWithOk(j)
            .step("only the nine-seat low tables are listed, the use-filter box ticked",
                  [] {
                      return !shownWindow("/tables_view_filters") &&
                             listsOnly({"Orion", "Vega"})() && useFilterChecked();
                  })
            .shot("low stakes nine seats")
            .step(
                "the use-filter box unticked",
                [] { return usableControl("/chkusefilter", kLobby); },
                [] { click(usableControl("/chkusefilter", kLobby)); })
            .step("the seats no longer count: the low tables are listed",
                  [] { return listsOnly(kLowTables)() && !useFilterChecked(); })
            .shot("filter off")
            .step(
                "the use-filter box ticked again",
                [] { return usableControl("/chkusefilter", kLobby); },
                [] { click(usableControl("/chkusefilter", kLobby)); })
            .step("the nine-seat low tables again",
                  [] {
                      return listsOnly({"Orion", "Vega"})() && useFilterChecked();
                  })
            .shot("nine seats again");
        closeProgram(j);
    });

    // The use-filter box before any filter is made: ticking it opens the filter dialog, and
    // the filter made there is the one the box then uses.
    registerJourney("lobby-use-filter-first", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("every table is listed, the use-filter box unticked and open to a click",
               [] {
                   return listedTables().size() == kRoomTables.size() && !useFilterChecked() &&
                          usableControl("/chkusefilter", kLobby);
               })
            .shot("no filter yet")
            .step(
                "the use-filter box ticked", [] { return usableControl("/chkusefilter", kLobby); },
                [] { click(usableControl("/chkusefilter", kLobby)); })
            .step(
                "the filter dialog opens over the lobby, the box unticked while no filter is made",
                [] {
                    return usableControl("/cmb-max-players", "/tables_view_filters") &&
                           !useFilterChecked();
                },
                [] {
                    QWidget* sizes = usableControl("/cmb-max-players", "/tables_view_filters");
                    sizes->setFocus(Qt::MouseFocusReason);
                    pressKey(sizes, Qt::Key_9);
                })
            .shot("filter dialog from the box");
        nineSeatsChosenWithOk(j)
            .step("only the room's nine-seat tables are listed, the use-filter box ticked",
                  [] {
                      return !shownWindow("/tables_view_filters") &&
                             listsOnly({"Orion", "Vega"})() && useFilterChecked();
                  })
            .shot("nine seats used")
            .step(
                "the use-filter box unticked",
                [] { return usableControl("/chkusefilter", kLobby); },
                [] { click(usableControl("/chkusefilter", kLobby)); })
            .step("every table is listed again",
                  [] { return listedTables().size() == kRoomTables.size() && !useFilterChecked(); })
            .shot("filter off");
        closeProgram(j);
    });

    // Cash games, tournaments, sit-and-go, casino and back: each shows its own list and
    // panels, nothing of the section left drawn over it.
    // The Lowball tab's games read whole in their own tabs, side by side inside the list's
    // width; the Stud tab lists its family and its games read in its filter panel as in its list;
    // the Mixed tab lists the mixed table with its Play and Watch buttons, and Play opens it.
    registerJourney("lobby-family-tabs", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        const QStringList lowball = {"2-7 Single Draw", "2-7 Triple Draw", "Badugi", "Badeucy",
                                     "Badacey"};
        j.step(
             "the Lowball tab", [] { return gameTypeTab("Lowball"); },
             [] { click(gameTypeTab("Lowball")); })
            .step(
                "its five games' tabs lie side by side inside the list's width, each wide enough "
                "for its name",
                [lowball] {
                    QWidget* grid = shownControl("/game-tables-grid", kLobby);
                    if (!grid)
                        grid = shownControl("/game-tables-all-grid", kLobby);
                    if (!grid)
                        return false;
                    const int right = grid->mapTo(lobby(), QPoint(grid->width(), 0)).x();
                    int previousRight = -1;
                    for (const QString& name : lowball) {
                        QWidget* tab = gameTypeTab(name);
                        if (!tab)
                            return false;
                        const QRect at(tab->mapTo(lobby(), QPoint(0, 0)), tab->size());
                        // The caption at the tab's own font, with a margin each side.
                        const int needed =
                            QFontMetrics(tab->font()).horizontalAdvance(shownText(tab)) + 8;
                        if (at.left() <= previousRight || at.right() > right || at.width() < needed)
                            return false;
                        previousRight = at.right();
                    }
                    return true;
                },
                [] { dumpShown("lowball"); })
            .shot("lowball tabs")
            .step(
                "the Lowball list holds the family's six tables, the 5-Card Draw 7-A one too",
                [] {
                    const QStringList rows = gridRows("/game-tables-grid");
                    return rows.size() == 6 &&
                           rows.filter(QRegularExpression(
                                           "^(Fornax|Dorado|Bootes|Eridanus|Caelum|Corvus)\t"))
                                   .size() == 6 &&
                           rows.filter(QRegularExpression("^Corvus\t.*\t5-Card Draw 7-A\t"))
                                   .size() == 1;
                },
                [] { dumpShown("lowball family"); });
        // Each game's tab names its game in the filter panel's Game list, where it stood empty.
        for (const QString& name : lowball)
            j.step(
                 "the " + name + " tab", [name] { return gameTypeTab(name); },
                 [name] { click(gameTypeTab(name)); })
                .step(
                    "the Game list names " + name + " alone",
                    [name] { return restingRowTexts("/game-type-list") == QStringList{name}; },
                    [] { dumpShown("lowball game"); });
        j.shot("lowball game list");
        // A stud game reads the same in the filter panel's Game list as in the list's Game
        // column: the room's name for it, not a shorter one beside the list's.
        const auto namedAlike = [](const QString& game) {
            return restingRowTexts("/game-type-list") == QStringList{game} &&
                   gridColumn("/game-tables-grid", "Game") +
                           gridColumn("/game-tables-all-grid", "Game") ==
                       QStringList{game};
        };
        // The Stud tab lists the whole family, as the room deals it; its hi/lo game's tab then
        // narrows the list to that game.
        const QStringList studGames = {"Razz", "Seven Card Stud", "Seven Card Stud Hi/Lo"};
        j.step(
             "the Stud tab", [] { return gameTypeTab("Stud"); }, [] { click(gameTypeTab("Stud")); })
            .step(
                "its three tables, each game in the Game list and a row",
                [studGames] {
                    QStringList column = gridColumn("/game-tables-grid", "Game");
                    column.sort();
                    return column == studGames &&
                           restingRowTexts("/game-type-list") ==
                               QStringList{"All games"} +
                                   QStringList{"Seven Card Stud", "Seven Card Stud Hi/Lo", "Razz"};
                },
                [] { dumpShown("stud"); })
            .shot("stud family")
            .step(
                "the Stud H/L tab", [] { return gameTypeTab("Stud H/L"); },
                [] { click(gameTypeTab("Stud H/L")); })
            .step(
                "its table, named Seven Card Stud Hi/Lo in the Game list and its row",
                [namedAlike] { return namedAlike("Seven Card Stud Hi/Lo"); },
                [] { dumpShown("stud hi/lo"); })
            .shot("Seven Card Stud Hi/Lo");
        j.step(
             "the Chinese tab", [] { return gameTypeTab("Chinese"); },
             [] { click(gameTypeTab("Chinese")); })
            .step(
                "the Chinese tables are listed under headers that all read (the Play and Watch "
                "column's has no words)",
                [] {
                    QWidget* grid = shownControl("/game-tables-chinese-grid", kLobby);
                    auto* view = qobject_cast<QTableView*>(grid);
                    const QStringList rows = gridRows("/game-tables-chinese-grid");
                    if (!view || !view->model() ||
                        rows.filter(QRegularExpression("^(Fuji|Iwaki|Norikura)")).size() != 3)
                        return false;
                    const QAbstractItemModel& model = *view->model();
                    for (int c = 0; c < model.columnCount(); ++c)
                        if (model.headerData(c, Qt::Horizontal).toString().startsWith("dlg."))
                            return false;
                    return true;
                },
                [] { dumpShown("chinese"); })
            .shot("chinese list")
            // The open-face tab lists the turbo table beside the plain one, each game named
            // whole in the list's Game column.
            .step(
                "the Open face tab", [] { return gameTypeTab("Open face"); },
                [] { click(gameTypeTab("Open face")); })
            .step(
                "Hotaka and Aso are listed, their games Open Face Chinese and Open Face Chinese "
                "Turbo, whole",
                [] {
                    const QString grid = "/game-tables-chinese-openface-grid";
                    QStringList games = gridColumn(grid, "Game");
                    games.sort();
                    return games == QStringList{"Open Face Chinese", "Open Face Chinese Turbo"} &&
                           gridRows(grid).filter(QRegularExpression("^(Hotaka|Aso)\t")).size() ==
                               2 &&
                           hoveredCutCells(grid, "Game").isEmpty();
                },
                [] { dumpShown("open face"); })
            .shot("open face list")
            .step(
                "the Mixed tab", [] { return gameTypeTab("Mixed"); },
                [] { click(gameTypeTab("Mixed")); })
            .step(
                "the mixed table is listed with its Play and Watch buttons",
                [] { return mixedRowButton("/btn-play") && mixedRowButton("/btn-watch"); },
                [] { dumpShown("mixed"); })
            .shot("mixed tab")
            .step(
                "Play opens the mixed table", [] { return mixedRowButton("/btn-play"); },
                [] { click(mixedRowButton("/btn-play")); })
            .step("the mixed table's window opens", [] {
                QWidget* table = tableWindow();
                return table && table->windowTitle().startsWith("Carina");
            });
        takeTheOfferedSeat(j);
        j.step("the dialog closes", [] { return !shownWindow("/seat_cash"); }).shot("mixed table");
        closeProgram(j);
    });
    registerJourney("lobby-sections", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("cash games: the tables listed with their Play buttons",
               [] {
                   return listedTables().size() == kRoomTables.size() &&
                          shownPlayButtons() >= tableRowsInView() && tableRowsInView() > 0;
               })
            .shot("cash games")
            .step(
                "the Tournaments tab", [] { return gameTypeTab("Tourn"); },
                [] { click(gameTypeTab("Tourn")); })
            .step(
                "tournaments: their list, no table row's button nor the tables list",
                [] {
                    return shownControl("/tournaments-grid", kLobby) && shownPlayButtons() == 0 &&
                           !shownControl("/game-tables-all-grid", kLobby) &&
                           !shownControl("/tables_filter_combined_panel", kLobby) &&
                           // The "Note:" caption and its comment show only for a
                           // tournament that has one.
                           (!shownControl("/mainlobby/label-comment", kLobby) ||
                            clearOfOthers("/mainlobby/label-comment")) &&
                           (!shownControl("/mainlobby/comment", kLobby) ||
                            clearOfOthers("/mainlobby/comment"));
                },
                [] { dumpShown("tournaments"); })
            .shot("tournaments")
            .step(
                "the Sit & Go tab", [] { return gameTypeTab("Sit"); },
                [] { click(gameTypeTab("Sit")); })
            .step(
                "sit-and-go: its list and filter row, nothing of the tournaments'",
                [] {
                    return shownControl("/sitandgo-grid", kLobby) &&
                           !shownControl("/tournaments-grid", kLobby) && shownPlayButtons() == 0 &&
                           !shownControl("/tournaments_filter_combined_panel", kLobby);
                },
                [] { dumpShown("sit and go"); })
            .shot("sit and go")
            .step(
                "the Casino tab", [] { return usableControl("/lobby_type_tabs/casino", kLobby); },
                [] { click(usableControl("/lobby_type_tabs/casino", kLobby)); })
            .step(
                "casino: no list of the poker lobby, nor its filters",
                [] {
                    return !shownControl("/sitandgo-grid", kLobby) &&
                           !shownControl("/tournaments-grid", kLobby) &&
                           !shownControl("/game-tables-all-grid", kLobby) &&
                           !shownControl("/sit_and_go_tournaments_filter_panel", kLobby) &&
                           !shownControl("/chkusefilter", kLobby) && shownPlayButtons() == 0 &&
                           !shownControl("/chatwindow", kLobby);
                },
                [] { dumpShown("casino"); })
            .step(
                "the page's categories became the casino's tabs, in their own row under the "
                "Poker and Casino tabs",
                [] {
                    QWidget* slotsTab = controlWithText("Slots", lobby());
                    QWidget* casino = usableControl("/lobby_type_tabs/casino", kLobby);
                    return slotsTab && controlWithText("Table games", lobby()) && casino &&
                           slotsTab->mapTo(lobby(), QPoint(0, 0)).y() >=
                               casino->mapTo(lobby(), QPoint(0, casino->height())).y();
                })
            .step("casino: the room's games list fills its place and lists every game",
                  [] {
                      const QString text = casinoPageText();
                      return casinoListFillsItsPlace() && text.contains("Lucky Sevens") &&
                             text.contains("Blackjack");
                  })
            .shot("casino")
            .step(
                "the Slots tab", [] { return controlWithText("Slots", lobby()); },
                [] { click(controlWithText("Slots", lobby())); })
            .step("the list shows the slots only",
                  [] {
                      const QString text = casinoPageText();
                      return casinoListFillsItsPlace() && text.contains("Lucky Sevens") &&
                             !text.contains("Blackjack");
                  })
            .shot("casino slots")
            .step(
                "the Table games tab", [] { return controlWithText("Table games", lobby()); },
                [] { click(controlWithText("Table games", lobby())); })
            .step("the list shows the table games only",
                  [] {
                      const QString text = casinoPageText();
                      return casinoListFillsItsPlace() && text.contains("Blackjack") &&
                             !text.contains("Lucky Sevens");
                  })
            .shot("casino table games")
            .step(
                "back to poker", [] { return usableControl("/lobby_type_tabs/zevaz", kLobby); },
                [] { click(usableControl("/lobby_type_tabs/zevaz", kLobby)); })
            .step(
                "the poker lobby as it was left: the sit-and-go list, the lobby chat back",
                [] {
                    return shownControl("/sitandgo-grid", kLobby) &&
                           shownControl("/chatwindow", kLobby);
                },
                [] { dumpShown("poker again"); })
            .step(
                "the Cash games tab", [] { return gameTypeTab("Cash"); },
                [] { click(gameTypeTab("Cash")); })
            .step(
                "cash games again: the tables with their Play buttons, nothing of the others",
                [] {
                    return listedTables().size() == kRoomTables.size() &&
                           shownPlayButtons() >= tableRowsInView() && tableRowsInView() > 0 &&
                           !shownControl("/sitandgo-grid", kLobby) &&
                           !shownControl("/sit_and_go_tournaments_filter_panel", kLobby);
                },
                [] { dumpShown("cash again"); })
            .shot("cash games again");
        closeProgram(j);
    });

    // The logged-in player's More menu lies over the lobby until he opens a menu of the bar:
    // then it goes, and does not stay open under that menu.
    registerJourney("more-menu-gives-way-to-the-menu-bar", [](CJourney& j) {
        const auto moreMenuRows = [] {
            QStringList texts;
            auto* view =
                qobject_cast<QGraphicsView*>(shownControl("/mainlobby_more_menu/lst-menu", kLobby));
            if (!view || !view->scene())
                return texts;
            std::map<int, QString> rows;
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* cell =
                        qobject_cast<Zevaz::scl::QtTouchedListViewCell*>(item->toGraphicsObject()))
                    rows[int(cell->y())] = Zevaz::cc::toQString(cell->cellData().leftText);
            for (const auto& [y, text] : rows)
                texts << text;
            return texts;
        };
        const auto lobbyMenu = [] { return shownMenuWith("Exit"); };
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the lobby's More button is offered",
             [] { return usableControl("/btn_more", kLobby); },
             [] { click(usableControl("/btn_more", kLobby)); })
            .step("the More menu lists the player's entries, hand history, support and log out",
                  [moreMenuRows] {
                      const QStringList rows = moreMenuRows();
                      return rows.contains(inShownLanguage("Hand history...")) &&
                             rows.contains(inShownLanguage("Support")) &&
                             rows.contains(inShownLanguage("Log out"));
                  })
            .shot("more menu open")
            .step(
                "the menu bar's Lobby menu opens",
                [] {
                    QMenuBar* bar = lobby() ? lobby()->findChild<QMenuBar*>() : nullptr;
                    return bar && bar->isVisible() && entryOf(bar, "Lobby");
                },
                [] {
                    QMenuBar* bar = lobby()->findChild<QMenuBar*>();
                    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                      bar->actionGeometry(entryOf(bar, "Lobby")).center());
                })
            .step("with the Lobby menu open the More menu is gone",
                  [lobbyMenu, moreMenuRows] {
                      return lobbyMenu() && moreMenuRows().isEmpty() &&
                             !shownControl("/mainlobby_more_menu/btn-cancel", kLobby);
                  })
            .shot("lobby menu without the more menu")
            .step(
                "Escape closes the Lobby menu", [lobbyMenu] { return lobbyMenu() != nullptr; },
                [lobbyMenu] { pressKey(lobbyMenu(), Qt::Key_Escape); })
            .step("the lobby shows neither menu",
                  [lobbyMenu, moreMenuRows] { return !lobbyMenu() && moreMenuRows().isEmpty(); });
        closeProgram(j);
    });

    // The settings and the hand history, each chosen from the lobby's menu, open in front of the
    // lobby and active (they opened behind it), and Escape closes each.
    registerJourney("menu-windows-in-front", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        // The menu bar and its menus are drawn in the lobby's colours (they came in the
        // platform's light look inside the dark lobby).
        const auto bar = [] {
            QWidget* window = lobby();
            QMenuBar* found = window ? window->findChild<QMenuBar*>() : nullptr;
            return found && found->isVisible() ? found : nullptr;
        };
        j.step(
             "the Options menu opened from the bar", [bar] { return bar() != nullptr; },
             [bar] {
                 QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier,
                                   bar()->actionGeometry(entryOf(bar(), "Options")).center());
             })
            .step("the bar and the menu are drawn in the lobby's dark colours",
                  [bar] {
                      QMenu* menu = shownMenuWith("Settings...");
                      return menu && drawnDark(bar()) && drawnDark(menu);
                  })
            .shot("the Options menu")
            .step(
                "Escape closes the menu", [] { return shownMenuWith("Settings...") != nullptr; },
                [] { pressKey(shownMenuWith("Settings..."), Qt::Key_Escape); })
            .step("the menu is closed", [] { return !shownMenuWith("Settings..."); });
        openFromMenuInFront(j, {"Options", "Settings..."}, "/options");
        openFromMenuInFront(j, {"Game", "Hand history..."}, "/handshistory");
        closeProgram(j);
    });
    return true;
}();

}  // namespace lobbyjourneys
}  // namespace vzjourney
