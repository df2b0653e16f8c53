// The table windows' layouts: the table's layout button opens its menu; saving asks for a
// name in a dialog of its own, and the saved layout is then listed and ticked in the menu and
// in the layouts window that "Manage layouts..." opens. Tiled tables keep their controls inside
// their windows, and a tiled table's Lobby button takes its click.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <utility>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/support/qt/CutCaptions.h"

namespace vzjourney {
namespace layoutjourneys {

const QString kNameDialog = "/tables_layout_name";
const QString kManagement = "/tables_layout_management";
const QString kLayoutName = "Evening";

bool menuShows(const QString& text) {
    return shownMenuWith(text) != nullptr;
}

// The layout button clicked apart, when the table shows it: a step may poll inside the loop of
// the name dialog that just closed, and the layout it saves is listed once that loop has
// returned.
void clickLayoutButton() {
    if (QWidget* button = usableControl("/btn_tables_layout", kTable))
        clickApart(button);
}

// The layout button opens the layout menu, clicked again while no menu shows (a window coming
// forward closes it, as it would under the player's pointer); ready once the menu shows what is
// looked for.
void openLayoutMenu(CJourney& j, const QString& what, std::function<bool()> shows) {
    auto clicks = std::make_shared<CPace>(2000);
    j.step("the layout button opens the layout menu, which lists " + what, [clicks, shows] {
        if (menuShows("Manage layouts..."))
            return shows();
        if (clicks->due())
            clickLayoutButton();
        return false;
    });
}

// The tables the player watches for the tile, from the lobby's list.
const QStringList kWatched = {"Orion", "Vega", "Lynx", "Ursa"};

// The table windows' frames lie inside the screen's free area and no two overlap, unless the
// tables are at their least size (the screen cannot hold them all side by side then); the tile
// starts at the area's top left corner. Under a window manager, only once it has framed every
// table: before, a frame is its client rectangle, wherever the manager then puts the title bar
// (a table placed by the margins of a frame it no longer had lay a title bar off its slot).
bool tablesTiled(QString* why, int count = static_cast<int>(kWatched.size())) {
    const std::vector<QWidget*> tables = tableWindows();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || tables.size() != static_cast<std::size_t>(count)) {
        *why = QString("%1 tables").arg(tables.size());
        return false;
    }
    const bool framedByAManager = QGuiApplication::platformName() == "xcb";
    const QRect area = screen->availableGeometry();
    QStringList frames;
    bool whole = true;
    QPoint corner(INT_MAX, INT_MAX);
    const bool atLeastSize = std::any_of(tables.begin(), tables.end(), [](QWidget* table) {
        return table->width() <= table->minimumWidth() + 1 ||
               table->height() <= table->minimumHeight() + 1;
    });
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const QRect a = tables[i]->frameGeometry();
        frames << QString("%1,%2 %3x%4").arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
        if (framedByAManager && tables[i]->windowHandle() &&
            tables[i]->windowHandle()->frameMargins().isNull()) {
            frames.back() += " (not framed yet)";
            whole = false;
        }
        whole = whole && area.contains(a);
        corner = QPoint(std::min(corner.x(), a.x()), std::min(corner.y(), a.y()));
        for (std::size_t k = i + 1; k < tables.size() && !atLeastSize; ++k)
            whole = whole && !a.intersects(tables[k]->frameGeometry());
    }
    whole = whole && (corner - area.topLeft()).manhattanLength() <= 2;
    *why = QString("on %1x%2: %3").arg(area.width()).arg(area.height()).arg(frames.join(" | "));
    return whole;
}

// The shown controls of the table windows that reach outside their window's client area.
QStringList controlsOutsideTables() {
    QStringList outside;
    for (QWidget* table : tableWindows()) {
        const QRect client = table->rect();
        for (QWidget* control : table->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(table) || control->window() != table)
                continue;
            const QRect at(control->mapTo(table, QPoint(0, 0)), control->size());
            if (!client.contains(at))
                outside << QString("%1 at %2,%3 %4x%5 in %6x%7")
                               .arg(shownText(control).isEmpty()
                                        ? control->metaObject()->className()
                                        : shownText(control))
                               .arg(at.x())
                               .arg(at.y())
                               .arg(at.width())
                               .arg(at.height())
                               .arg(client.width())
                               .arg(client.height());
        }
    }
    return outside;
}

// The one-line button captions of the table windows drawn cut ("Casca…").
QStringList cutCaptions() {
    QStringList cut;
    for (QWidget* table : tableWindows())
        cut << vztest::cutCaptions(table);
    return cut;
}

// The tables smaller than their smallest usable size, or whose action buttons (shown or not)
// reach outside them or show their captions cut.
QStringList tablesTooSmall() {
    QStringList small;
    for (QWidget* table : tableWindows()) {
        const QRect client = table->rect();
        const QSize least = table->minimumSize();
        const QString name = QString("%1x%2 (least %3x%4)")
                                 .arg(client.width())
                                 .arg(client.height())
                                 .arg(least.width())
                                 .arg(least.height());
        if (client.width() < least.width() || client.height() < least.height())
            small << "table " + name;
        for (QWidget* control : table->findChildren<QWidget*>()) {
            if (!control->property("skinPath").toString().contains("/btnaction") ||
                control->window() != table)
                continue;
            const QRect at(control->mapTo(table, QPoint(0, 0)), control->size());
            if (!client.contains(at))
                small << QString("%1 at %2,%3 %4x%5 in %6")
                             .arg(control->property("skinPath").toString())
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height())
                             .arg(name);
        }
        small << vztest::cutCaptions(table);
    }
    return small;
}

// A control of the given table window (not of another one).
QWidget* controlOf(QWidget* table, const QString& pathSuffix) {
    for (QWidget* control : shownControls(pathSuffix, kTable))
        if (control->window() == table && control->isEnabled())
            return control;
    return nullptr;
}

// A click at the control's middle as the window system delivers it: it reaches whatever lies
// there.
void clickMiddle(QWidget* control) {
    clickThroughWindow(control, control->rect().center());
}

// Watch on the table's row of the lobby opens its window beside the before ones open.
void watchTable(CJourney& j, const QString& name, std::size_t before) {
    j.step(
         "the lobby in front, " + name + " listed with its Watch button",
         [name, before] {
             if (lobby() && tableWindows().size() == before && !lobby()->isActiveWindow())
                 lobby()->activateWindow();
             return tableWindows().size() == before && rowButton(name, "/btn-watch");
         },
         [name] { click(rowButton(name, "/btn-watch")); })
        .step("Watch opens " + name + "'s window",
              [before] { return tableWindows().size() == before + 1; });
}

// The table windows of every family (poker, rummy, Chinese) shown.
std::vector<QWidget*> tablesOfEveryFamily() {
    std::vector<QWidget*> found;
    for (QWidget* window : shownWindows()) {
        const QString path = layoutPathOf(window);
        if (path.endsWith(kTable) || path.endsWith("/table_rummy") ||
            path.endsWith("/table_chinese"))
            found.push_back(window);
    }
    return found;
}

QWidget* tableNamed(const QString& name) {
    for (QWidget* table : tablesOfEveryFamily())
        if (table->windowTitle().startsWith(name))
            return table;
    return nullptr;
}

// Watch on the table's row of the lobby opens its window (of any family) beside the before
// ones open.
void watchAnyTable(CJourney& j, const QString& name, std::size_t before) {
    j.step(
         "the lobby in front, " + name + " listed with its Watch button",
         [name, before] {
             if (lobby() && tablesOfEveryFamily().size() == before && !lobby()->isActiveWindow())
                 lobby()->activateWindow();
             return tablesOfEveryFamily().size() == before && rowButton(name, "/btn-watch");
         },
         [name] { click(rowButton(name, "/btn-watch")); })
        .step("Watch opens " + name + "'s window", [name, before] {
            return tablesOfEveryFamily().size() == before + 1 && tableNamed(name);
        });
}

// The table's action buttons (shown or not) that lie outside its window or, when the windows'
// stacking counts, under another window: the player could not reach them. Under a window
// manager the window shown at a button's corners is asked of the window system, which knows
// the stacking.
QStringList actionButtonsHidden(QWidget* table, bool stackingCounts = true) {
    QStringList hidden;
    const bool stacked = stackingCounts && QGuiApplication::platformName() == "xcb";
    for (QWidget* control : table->findChildren<QWidget*>()) {
        if (!control->property("skinPath").toString().contains("/btnaction") ||
            control->window() != table)
            continue;
        const QRect at(control->mapTo(table, QPoint(0, 0)), control->size());
        const QString name = control->property("skinPath").toString();
        if (!table->rect().contains(at)) {
            hidden << name + " outside " + table->windowTitle();
            continue;
        }
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        for (const QPoint& corner : {onScreen.topLeft(), onScreen.bottomRight()}) {
            QWidget* shown = stacked ? QApplication::topLevelAt(corner) : table;
            // A tip or a popup of the table's own comes and goes over it: only another window
            // of the program (a table, the lobby) keeps a button from the player. No window of
            // ours there means another program's lies on top, which the program does not
            // stack: the journeys running beside this one share its display.
            if (!shown || (shown != table && shown->windowType() != Qt::Window &&
                           shown->windowType() != Qt::Dialog))
                shown = table;
            if (shown != table) {
                hidden << name + " of " + table->windowTitle() + " under " + shown->windowTitle();
                break;
            }
        }
    }
    return hidden;
}

// A step that waits until the table's felt fills its window, noting each new misfit.
void feltFillsTheWindow(CJourney& j, const QString& name, const QString& after) {
    j.step(
        name + "'s drawn table fills its window " + after,
        [name] {
            const QString why = feltMisfit(tableNamed(name));
            // One table alone: its buttons within its window. Whatever else the window manager
            // raises meanwhile is the tiling's question.
            const QString hidden = actionButtonsHidden(tableNamed(name), false).join(" | ");
            static QString told;
            if (!why.isEmpty() && why != told)
                note(told = name + ": " + why);
            static QString toldHidden;
            if (!hidden.isEmpty() && hidden != toldHidden)
                note(toldHidden = name + ": hidden " + hidden);
            return why.isEmpty() && hidden.isEmpty();
        },
        [name] { note(actionButtonsHidden(tableNamed(name), false).join(" | ")); });
}

// Steps that give the table's window the size, as the window system does on the player's drag
// or a tool's resize: the window then keeps its layout's shape (a size of another shape is
// brought back to it), and its drawn table fills it.
void resizeKeepingShape(CJourney& j, const QString& name, const QSize& size) {
    const QString wanted = QString("%1x%2").arg(size.width()).arg(size.height());
    j.step(
        name + " given " + wanted, [name] { return tableNamed(name) != nullptr; },
        [name, size] { tableNamed(name)->resize(size); });
    // Settled: the window lays itself out again a moment after the last change of its size,
    // so the size is held for two seconds before the felt is looked at.
    auto settled = std::make_shared<std::pair<QSize, QElapsedTimer>>();
    j.step(
        name + " keeps its layout's shape within " + wanted + ", settled", [name, size, settled] {
            QWidget* table = tableNamed(name);
            if (!table)
                return false;
            const QSize now = table->size();
            if (now != settled->first || !settled->second.isValid()) {
                settled->first = now;
                settled->second.start();
                return false;
            }
            // One side takes the size given, the other follows the layout's aspect (a few pixels
            // apart from a size of the layout's shape).
            const bool shaped =
                (std::abs(now.width() - size.width()) <= 2 && now.height() <= size.height() + 2) ||
                (std::abs(now.height() - size.height()) <= 2 && now.width() <= size.width() + 2);
            return shaped && settled->second.elapsed() >= 2000;
        });
    feltFillsTheWindow(j, name, "given " + wanted);
}

const bool registered = [] {
    registerJourney("table-layouts", [](CJourney& j) {
        sitDownAtOrion(j);
        openLayoutMenu(j, "tile, cascade, save and manage", [] {
            return menuShows("Save the layout...") && menuShows("Manage layouts...");
        });
        j.shot("layout menu");
        // A menu closed before the click is opened again by the layout button.
        chooseFromMenu(j, "Save the layout... asks for a name", "Save the layout...", {},
                       clickLayoutButton);
        // What the player types goes into the name, not to the table, whose keys act.
        j.step("the name dialog opens in front with the focus in its name",
               [] {
                   QWidget* edit = usableControl("/layout_name", kNameDialog);
                   QWidget* focused = QApplication::focusWidget();
                   return edit && focused && (focused == edit || edit->isAncestorOf(focused)) &&
                          edit->window()->isActiveWindow();
               })
            .step(
                "the name dialog shows its edit box",
                [] { return usableControl("/layout_name", kNameDialog) != nullptr; },
                [] { typeInto(usableControl("/layout_name", kNameDialog), kLayoutName); })
            .step(
                "the name is typed",
                [] { return shownText(shownControl("/layout_name", kNameDialog)) == kLayoutName; })
            .shot("name dialog")
            .step(
                "OK saves the layout", [] { return usableControl("/btn_ok", kNameDialog); },
                [] { click(usableControl("/btn_ok", kNameDialog)); })
            .step("the name dialog closes, no box",
                  [] { return !shownWindow(kNameDialog) && !messageBox(); });
        openLayoutMenu(j, "the saved layout, ticked", [] {
            QMenu* menu = shownMenuWith(kLayoutName);
            QAction* entry = menu ? entryOf(menu, kLayoutName) : nullptr;
            return entry && entry->isChecked();
        });
        j.shot("saved layout in the menu");
        chooseFromMenu(j, "Manage layouts... opens the layouts window", "Manage layouts...", {},
                       clickLayoutButton);
        j.step("the layouts window lists the saved layout",
               [] {
                   QWidget* viewport = nullptr;
                   QPoint at;
                   return shownWindow(kManagement) &&
                          findGridRow("/grid-layouts", kLayoutName, &viewport, &at);
               })
            .shot("layouts window")
            .step(
                "Close closes the layouts window",
                [] { return usableControl("/button-close", kManagement); },
                [] { click(usableControl("/button-close", kManagement)); })
            .step("the layouts window is closed, the table still shown",
                  [] { return !shownWindow(kManagement) && shownWindow(kTable); });
        leaveTable(j);
        closeProgram(j);
    });
    // Four tables watched, then Tile on one of them: side by side, none over another, all on
    // the screen.
    registerJourney("tables-tiled", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        for (const QString& name : kWatched)
            watchTable(j, name, static_cast<std::size_t>(kWatched.indexOf(name)));
        j.shot("four tables opened");
        clickTile(j, "Tile on a table")
            .step(
                "the four tables lie side by side on the screen, none over another unless "
                "the screen is too small for them at their least size",
                [] {
                    QString why;
                    const bool tiled = tablesTiled(&why);
                    static QString told;
                    if (!tiled && why != told)
                        note(told = why);
                    return tiled;
                },
                [] {
                    QString why;
                    tablesTiled(&why);
                    note(why);
                })
            .shot("four tables tiled")
            .step(
                "every control of the tiled tables lies inside its window",
                [] { return controlsOutsideTables().isEmpty(); },
                [] { note(controlsOutsideTables().join(" | ")); })
            .step("every caption of the tiled tables reads whole (Tile, Cascade, Layouts)", [] {
                const QStringList cut = cutCaptions();
                static QString told;
                if (!cut.isEmpty() && cut.join(" | ") != told)
                    note(told = cut.join(" | "));
                return cut.isEmpty();
            });
        // The last table's Lobby button, clicked where it is drawn, asks where to go inside
        // that window, and its Lobby brings the lobby in front.
        auto lobbyActivated = std::make_shared<bool>(false);
        auto table = std::make_shared<QPointer<QWidget>>();
        j.step(
             "a tiled table's Lobby button",
             [table] {
                 if (!tableWindows().empty())
                     *table = tableWindows().back();
                 return *table && controlOf(*table, "/btngoto");
             },
             [table] { clickMiddle(controlOf(*table, "/btngoto")); })
            .step(
                "that table asks where to go, inside its window",
                [table] {
                    return *table && controlOf(*table, "/btn_lobby") &&
                           controlsOutsideTables().isEmpty();
                },
                [lobbyActivated, table] {
                    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                                     [lobbyActivated](QWindow* focused) {
                                         for (QWidget* top : QApplication::topLevelWidgets())
                                             if (focused && top->windowHandle() == focused &&
                                                 layoutPathOf(top).endsWith("/mainlobby"))
                                                 *lobbyActivated = true;
                                     });
                    clickMiddle(controlOf(*table, "/btn_lobby"));
                })
            .shot("tiled table asks where to go")
            .step("the lobby comes in front and the four tables stay open", [lobbyActivated] {
                return *lobbyActivated &&
                       tableWindows().size() == static_cast<std::size_t>(kWatched.size()) &&
                       !usableControl("/btn_lobby", kTable);
            });
        closeProgram(j);
    });
    // More tables than the screen holds side by side at their smallest usable size: Tile keeps
    // every table at that size at least, with its action buttons inside it, the tables then
    // overlapping where the screen is short.
    registerJourney("many-tables-tiled", [](CJourney& j) {
        sitDownAtOrion(j);
        const QStringList others = {"Ursa", "Lynx", "Vega", "Draco", "Lyra"};
        for (const QString& name : others)
            watchTable(j, name, static_cast<std::size_t>(others.indexOf(name)) + 1);
        clickTile(j, "Tile on a table")
            .step(
                "every table keeps at least its smallest usable size, its action buttons inside",
                [] {
                    const QStringList why = tablesTooSmall();
                    static QString told;
                    if (!why.isEmpty() && why.join(" | ") != told)
                        note(told = why.join(" | "));
                    QString where;
                    return why.isEmpty() && tablesTiled(&where, 6);
                },
                [] {
                    QString where;
                    tablesTiled(&where, 6);
                    note(where);
                })
            .shot("six tables tiled")
            // Overlapped, the table where the player sits comes in front (as the turn brings
            // it) and shows its action buttons whole at his turn.
            .step("Orion in front shows its action buttons whole at the player's turn",
                  [] {
                      QWidget* orion = nullptr;
                      for (QWidget* table : tableWindows())
                          if (table->windowTitle().startsWith("Orion"))
                              orion = table;
                      if (!orion)
                          return false;
                      if (!orion->isActiveWindow()) {
                          orion->raise();
                          orion->activateWindow();
                      }
                      QWidget* fold = controlIn(orion, "/btnaction1");
                      return fold && orion->isActiveWindow() &&
                             orion->rect().contains(
                                 QRect(fold->mapTo(orion, QPoint(0, 0)), fold->size())) &&
                             vztest::cutCaptions(orion).isEmpty();
                  })
            .shot("the seated table in front at the turn");
        closeProgram(j);
    });
    // Tile with one table maximizes it; a second table watched and Tile again take it out of
    // the whole screen: the two lie side by side, neither maximized.
    registerJourney("maximized-table-tiled", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        watchTable(j, "Orion", 0);
        clickTile(j, "Tile on the only table")
            .step("the only table is maximized",
                  [] { return tableWindows().size() == 1 && maximized(tableWindows()[0]); })
            .shot("one table tiled");
        watchTable(j, "Vega", 1);
        clickTile(j, "Tile on a table")
            .step(
                "the two tables lie side by side on the screen, neither maximized",
                [] {
                    QString why;
                    const std::vector<QWidget*> tables = tableWindows();
                    return tablesTiled(&why, 2) &&
                           std::none_of(tables.begin(), tables.end(), maximized);
                },
                [] {
                    QString why;
                    tablesTiled(&why, 2);
                    for (QWidget* table : tableWindows())
                        why += maximized(table) ? " maximized" : " not maximized";
                    note(why);
                })
            .shot("two tables tiled");
        closeProgram(j);
    });
    // A table of each family resized by the window system, maximized and restored: each time
    // the drawn table and the controls follow the window's size; then eight tables watched and
    // tiled lie side by side, no table's action buttons under another window.
    registerJourney("tables-resized-and-tiled", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        const QStringList families = {"Orion", "Cygnus", "Fuji"};
        for (const QString& name : families) {
            watchAnyTable(j, name, 0);
            j.step("the drawn table at its own size",
                   [name] { return feltMisfit(tableNamed(name)).isEmpty(); });
            // The size before each change: the window system's screen decides how large a
            // maximized window is (an offscreen one is small).
            auto before = std::make_shared<QSize>();
            const auto remember = [name, before] {
                if (QWidget* table = tableNamed(name))
                    *before = table->size();
            };
            j.step(
                 name + " made larger, as a drag of its corner does",
                 [name] { return tableNamed(name) != nullptr; },
                 [name, remember] {
                     remember();
                     QWidget* table = tableNamed(name);
                     table->resize(table->width() + 300, table->height() + 120);
                 })
                .step(name + " is larger", [name, before] {
                    QWidget* table = tableNamed(name);
                    return table && table->width() >= before->width() + 300;
                });
            feltFillsTheWindow(j, name, "made larger");
            j.shot(name + " made larger");
            // A size of another shape, taller than the screen: the window keeps its shape, and
            // its felt is drawn at that size whole (the window's picture there is the larger
            // of its two resolutions).
            resizeKeepingShape(j, name, QSize(1000, 875));
            resizeKeepingShape(j, name, QSize(1200, 950));
            j.shot(name + " given 1200x950");
            j.step(
                 name + " maximized", [name] { return tableNamed(name) != nullptr; },
                 [name, remember] {
                     remember();
                     tableNamed(name)->showMaximized();
                 })
                .step(name + " is maximized", [name, before] {
                    QWidget* table = tableNamed(name);
                    return table && maximized(table) && table->size() != *before;
                });
            feltFillsTheWindow(j, name, "maximized");
            j.shot(name + " maximized");
            j.step(
                 name + " restored", [name] { return tableNamed(name) != nullptr; },
                 [name, remember] {
                     remember();
                     tableNamed(name)->showNormal();
                 })
                .step(name + " is no longer maximized", [name, before] {
                    QWidget* table = tableNamed(name);
                    return table && !maximized(table) && table->size() != *before;
                });
            feltFillsTheWindow(j, name, "restored");
            resizeKeepingShape(j, name, QSize(1200, 950));
            j.shot(name + " restored and given 1200x950");
            j.step(
                 name + " made smaller", [name] { return tableNamed(name) != nullptr; },
                 [name] {
                     QWidget* table = tableNamed(name);
                     table->resize(table->minimumWidth() + 40, table->minimumHeight() + 30);
                 })
                .step(name + " is smaller", [name] {
                    QWidget* table = tableNamed(name);
                    return table && table->width() <= table->minimumWidth() + 40;
                });
            feltFillsTheWindow(j, name, "made smaller");
            j.shot(name + " made smaller");
            j.step(
                 "Leave closes " + name, [name] { return tableNamed(name) != nullptr; },
                 [name] {
                     if (QWidget* leave = controlIn(tableNamed(name), "/btnleave"))
                         click(leave);
                 })
                .step(name + " is closed", [name] {
                    answerAnyBoxYes();
                    return tablesOfEveryFamily().empty();
                });
        }
        const QStringList eight = {"Ursa",  "Lynx", "Orion",  "Vega",
                                   "Draco", "Lyra", "Cygnus", "Fuji"};
        // Tile says nothing while the tables fit side by side (two on the 1440x900 display);
        // when they do not (eight there), it says how many of them the screen holds so, as
        // many as fit there at the tables' least size.
        const auto fitting = [] {
            const std::vector<QWidget*> tables = tablesOfEveryFamily();
            if (tables.empty())
                return 0;
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            const QWidget* table = tables.front();
            const int decorationsW = table->frameGeometry().width() - table->width();
            const int decorationsH = table->frameGeometry().height() - table->height();
            return std::max(1, (area.width() / (table->minimumWidth() + decorationsW)) *
                                   (area.height() / (table->minimumHeight() + decorationsH)));
        };
        const auto tileTold = [&j, fitting](int count) {
            clickTile(j, QString("Tile on one of %1 tables").arg(count))
                .step(QString("with %1 tables, the note only when they cannot lie apart, "
                              "naming how many the screen holds side by side")
                          .arg(count),
                      [count, fitting] {
                          if (static_cast<int>(tablesOfEveryFamily().size()) != count)
                              return false;
                          QWidget* box = messageBox();
                          const int fit = fitting();
                          if (fit >= count) {
                              QString why;
                              return !box && tablesTiled(&why, count);
                          }
                          if (!box)
                              return false;
                          const QString told = QString(
                                                   "Side by side, this screen holds %1 of "
                                                   "your %2 tables, so they overlap.")
                                                   .arg(fit)
                                                   .arg(count);
                          const QList<QLabel*> labels = box->findChildren<QLabel*>();
                          const bool says =
                              std::any_of(labels.begin(), labels.end(), [&told](QLabel* label) {
                                  return label->isVisible() && label->text().contains(told);
                              });
                          static bool noted = false;
                          if (!says && !noted) {
                              noted = true;
                              note("expected: " + told);
                          }
                          return says;
                      })
                .shot(QString("%1 tables tiled").arg(count))
                .step(
                    "OK closes any note",
                    [] { return !messageBox() || boxButton(messageBox(), "OK"); },
                    [] {
                        if (messageBox())
                            click(boxButton(messageBox(), "OK"));
                    })
                .step("no note is left", [] { return !messageBox(); });
        };
        for (int i = 0; i < 2; ++i)
            watchAnyTable(j, eight[i], static_cast<std::size_t>(i));
        tileTold(2);
        // The tile kept runs again as each further table opens, without a word.
        for (int i = 2; i < eight.size(); ++i)
            watchAnyTable(j, eight[i], static_cast<std::size_t>(i));
        j.step("eight tables open, and nothing said",
               [] { return tablesOfEveryFamily().size() == 8 && !messageBox(); });
        tileTold(8);
        j.step(
             "the eight tables lie side by side on the screen, none over another unless "
             "the screen is too small for them at their least size, and no table's action "
             "buttons lie under another table",
             [] {
                 const std::vector<QWidget*> tables = tablesOfEveryFamily();
                 const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
                 QStringList why;
                 if (tables.size() != 8)
                     why << QString("%1 tables").arg(tables.size());
                 const bool atLeastSize =
                     std::any_of(tables.begin(), tables.end(), [](QWidget* table) {
                         return table->width() <= table->minimumWidth() + 1 ||
                                table->height() <= table->minimumHeight() + 1;
                     });
                 for (std::size_t i = 0; i < tables.size(); ++i) {
                     const QRect a = tables[i]->frameGeometry();
                     if (!area.contains(a))
                         why << tables[i]->windowTitle() + " off the screen";
                     for (std::size_t k = i + 1; k < tables.size() && !atLeastSize; ++k)
                         if (a.intersects(tables[k]->frameGeometry()))
                             why << tables[i]->windowTitle() + " over " + tables[k]->windowTitle();
                     why << actionButtonsHidden(tables[i]);
                 }
                 static QString told;
                 if (!why.isEmpty() && why.join(" | ") != told)
                     note(told = why.join(" | "));
                 return why.isEmpty();
             })
            .shot("eight tables tiled");
        for (const QString& name : eight)
            feltFillsTheWindow(j, name, "tiled");
        j.step(
             "Cascade on a table", [] { return usableControl("/btn-tables-cascade", kTable); },
             [] { click(usableControl("/btn-tables-cascade", kTable)); })
            .step("the tables lie cascaded, each a step right of the one before",
                  [] {
                      const std::vector<QWidget*> tables = tablesOfEveryFamily();
                      if (tables.size() != 8)
                          return false;
                      std::vector<int> lefts;
                      for (QWidget* table : tables)
                          lefts.push_back(table->frameGeometry().x());
                      std::sort(lefts.begin(), lefts.end());
                      return std::adjacent_find(lefts.begin(), lefts.end()) == lefts.end();
                  })
            .shot("eight tables cascaded");
        for (const QString& name : eight)
            j.step(name + "'s drawn table fills its window cascaded",
                   [name] { return feltMisfit(tableNamed(name)).isEmpty(); });
        closeProgram(j);
    });
    return true;
}();

}  // namespace layoutjourneys
}  // namespace vzjourney
