// The lobby as a player reads it: what it lists and counts, the balance it shows while the
// player sits at a table and after he leaves, and the hands he opens by their number.

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace {

// The tables the local room deals, as its lobby lists them.
const QStringList kRoomTables = {"Ursa",  "Lynx", "Orion",  "Vega",
                                 "Draco", "Lyra", "Cygnus", "Fuji"};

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

// The number a status figure of the lobby shows, or -1.
int figure(const QString& path) {
    const QString text = shownText(shownControl(path, kLobby));
    const QRegularExpressionMatch match = QRegularExpression("([0-9]+)").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The lobby's menu entry whose text starts with the words, through the menu bar as a player
// opens it: the menu's title, then the entry.
QMenu* openMenuHolding(const QString& words, QAction** entry) {
    QWidget* window = lobby();
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (bar == nullptr || !bar->isVisible())
        return nullptr;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (menu == nullptr)
            continue;
        for (QAction* action : menu->actions()) {
            if (!action->text().remove('&').startsWith(words))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              bar->actionGeometry(title).center());
            *entry = action;
            return menu;
        }
    }
    return nullptr;
}

// The replay window: a table window whose title says it replays.
QWidget* replayWindow() {
    for (QWidget* window : shownWindows())
        if (window->windowTitle().startsWith("Replay"))
            return window;
    return nullptr;
}

// The lobby's game-type tab whose text holds the word.
QWidget* gameTypeTab(const QString& word) {
    for (QWidget* tab : shownControls("", kLobby)) {
        if (tab->property("skinPath").toString().contains("/gtype_tabs/") && tab->isEnabled() &&
            shownText(tab).contains(word, Qt::CaseInsensitive))
            return tab;
    }
    return nullptr;
}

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

// Opens "Hand by number" from the lobby's menu and asks for the number.
void askForHand(CJourney& j, const QString& what, std::shared_ptr<QString> number) {
    j.step(
         "the Game menu offers Hand by number (" + what + ")",
         [] {
             QWidget* window = lobby();
             QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
             return bar && bar->isVisible() && !messageBox() && !shownWindow("/search-hand");
         },
         [] {
             QAction* entry = nullptr;
             if (QMenu* menu = openMenuHolding("Hand by number", &entry)) {
                 QTest::qWait(100);
                 if (menu->isVisible())
                     QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                       menu->actionGeometry(entry).center());
                 else
                     entry->trigger();
             }
         })
        .step(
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

const bool registered = [] {
    // The lists: every table the room deals, the status figures as the list counts them, the
    // players column sorted, and the sit-and-go filter row.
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
                      return figure("/lbltables") == kRoomTables.size() &&
                             figure("/lblseated") >= kRoomTables.size() &&
                             figure("/lblonline") > figure("/lblseated");
                  })
            .shot("all tables")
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
            .step("sorted", after(500))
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
            .step("the sit-and-go filter row is as wide as the list under it",
                  [] {
                      return filterRowOverTheList("/sit_and_go_tournaments_filter_panel",
                                                  "/sitandgo-grid");
                  })
            .shot("sit and go");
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
        j.step(
             "Play offers a seat: the buy-in dialog", [] { return shownWindow("/seat_cash"); },
             [] { click(usableControl("/btn_money_max", "/seat_cash")); })
            .step(
                "OK takes the seat", [] { return usableControl("/btn_ok", "/seat_cash"); },
                [] { click(usableControl("/btn_ok", "/seat_cash")); })
            .step(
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
        });
        leaveTable(j);
        j.step("after leaving the chips are back in the balance", [seated] {
             return lobbyBalance() > *seated;
         }).shot("balance after leaving");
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
            .shot("report")
            .step(
                "the report closes", [] { return shownWindow("/report_skinnable"); },
                [] { closeWindow(shownWindow("/report_skinnable")); });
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
             "the lobby's Cashier button", [cashierButton] { return cashierButton(); },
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
             [] {
                 QWidget* viewport = nullptr;
                 QPoint at;
                 return findGridRow("/game-tables-all-grid", "Orion", &viewport, &at);
             },
             [] {
                 QWidget* viewport = nullptr;
                 QPoint at;
                 if (findGridRow("/game-tables-all-grid", "Orion", &viewport, &at))
                     clickAt(viewport, at);
             })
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
    return true;
}();

}  // namespace
}  // namespace vzjourney
