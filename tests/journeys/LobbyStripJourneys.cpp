// The lobby's strips and panels as a player meets them: the news box on its place and its page
// on the box's frame, the status figures on their strip, at the design's size, maximized,
// restored and made larger; the figures tell the room's count of tables and the clock the
// room's time; a cut connection empties the figures and its return brings them back.

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QSize>
#include <QTableView>
#include <QTime>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "controls/form/FormBackground.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbystripjourneys {

const QString kNews = "/gametype_banner[type=common]/banner";
// Each figure of the strip under the list with its caption before it.
const std::pair<QString, QString> kFigures[] = {{"/lblcaptables", "/lbltables"},
                                                {"/lblcaponline", "/lblonline"},
                                                {"/lblcapseated", "/lblseated"},
                                                {"/lblcaptime", "/lbltime"}};

QRect rectIn(QWidget* window, QWidget* control) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

QString describe(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The news box lies where the layout puts it, under the offers button and at its left edge,
// its frame is drawn over the whole box, and its page covers the box from its top left,
// neither shrunk inside it nor moved off it (a rounding pixel or two at any scale).
bool theNewsLiesOnItsFrame() {
    QWidget* window = lobby();
    QWidget* view = shownControl(kNews, kLobby);
    QWidget* offers = shownControl("/btn_offers", kLobby);
    if (!window || !view || !offers || !view->parentWidget())
        return false;
    const QRect page = rectIn(window, view);
    const QRect box = rectIn(window, view->parentWidget());
    const QRect button = rectIn(window, offers);
    const bool onTheBox = std::abs(page.left() - box.left()) <= 2 &&
                          std::abs(page.top() - box.top()) <= 2 &&
                          page.width() >= box.width() - 2 && page.height() >= box.height() - 2;
    const bool inPlace =
        std::abs(box.left() - button.left()) <= 3 && box.top() >= button.bottom() - 2;
    // The box's own picture, its frame, is drawn over the whole box.
    QRect frame;
    for (QWidget* child : view->parentWidget()->findChildren<QWidget*>())
        if (dynamic_cast<Zevaz::scl::QtFormBackgroundWidget*>(child) && child->isVisible())
            frame = rectIn(window, child);
    const bool framed = std::abs(frame.left() - box.left()) <= 2 &&
                        std::abs(frame.top() - box.top()) <= 2 &&
                        frame.width() >= box.width() - 2 && frame.height() >= box.height() - 2;
    if (!onTheBox || !inPlace || !framed)
        note(QString("the news page at %1 on its box at %2 framed at %3, the offers button at %4 "
                     "in %5x%6")
                 .arg(describe(page), describe(box), describe(frame), describe(button))
                 .arg(window->width())
                 .arg(window->height()));
    return onTheBox && inPlace && framed;
}

// Each figure stands on one line with its caption, after it, inside the window and below the
// list of tables.
bool theFiguresLieOnTheirStrip() {
    QWidget* window = lobby();
    QWidget* list = shownControl("/game-tables-all-grid", kLobby);
    if (!window || !list)
        return false;
    const QRect listRect = rectIn(window, list);
    for (const auto& [captionPath, figurePath] : kFigures) {
        QWidget* caption = shownControl(captionPath, kLobby);
        QWidget* figure = shownControl(figurePath, kLobby);
        if (!caption || !figure)
            return false;
        const QRect c = rectIn(window, caption);
        const QRect f = rectIn(window, figure);
        if (std::abs(c.center().y() - f.center().y()) > 2 || f.left() < c.right() - 2 ||
            !window->rect().contains(f) || c.top() <= listRect.bottom()) {
            note(QString("%1 at %2 beside %3 at %4, the list down to %5")
                     .arg(figurePath, describe(f), captionPath, describe(c))
                     .arg(listRect.bottom()));
            return false;
        }
    }
    return true;
}

QString figure(const QString& path) {
    QWidget* label = shownControl(path, kLobby);
    return label ? shownText(label) : QString();
}

// The tables figure is the count of rows in the list of every table, the players online and
// seated are numbers, and the clock shows the room's time (the local room's clock is the
// computer's) to a few seconds.
bool theFiguresTellTheRoom() {
    const int rows = static_cast<int>(gridRows("/game-tables-all-grid").size());
    bool online = false;
    bool seated = false;
    figure("/lblonline").toInt(&online);
    figure("/lblseated").toInt(&seated);
    const QTime shown = QTime::fromString(figure("/lbltime"), "HH:mm:ss");
    const int apart = shown.isValid() ? (shown.secsTo(QTime::currentTime()) + 86400) % 86400 : -1;
    const bool clock = apart >= 0 && (apart <= 3 || apart >= 86397);
    return rows > 0 && figure("/lbltables") == QString::number(rows) && online && seated && clock;
}

bool theFiguresAreEmpty() {
    return figure("/lbltables").isEmpty() && figure("/lblonline").isEmpty() &&
           figure("/lblseated").isEmpty();
}

QTableView* allTables() {
    return qobject_cast<QTableView*>(shownControl("/game-tables-all-grid", kLobby));
}

// The tooltip shown now, or nullptr.
QWidget* shownTip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}

// The pointer rests on the first row's table name: its tip reads the name, in the skin's dark
// colours, not the desktop's light ones.
bool aCellsTipReadsItsTableInTheSkinsColours() {
    QTableView* view = allTables();
    if (!view || view->model()->rowCount() == 0)
        return false;
    const QModelIndex index = view->model()->index(0, 0);
    const QString name = index.data().toString();
    const QRect rect = view->visualRect(index);
    if (name.isEmpty() || rect.isEmpty())
        return false;
    QToolTip::hideText();
    const QPoint at = rect.center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    QWidget* tip = shownTip();
    if (!tip || !QToolTip::text().contains(name))
        return false;
    if (!drawnDark(tip)) {
        note("the tip over " + name + " is drawn light: " + QToolTip::text());
        return false;
    }
    shotNow("a table's tip");
    return true;
}

// The list of every table, scrolled, shows its scroll bar in the skin's dark colours.
bool theListsScrollBarIsScrolledAndDark() {
    QTableView* view = allTables();
    QScrollBar* bar = view ? view->verticalScrollBar() : nullptr;
    if (!bar || !bar->isVisible() || bar->value() == 0)
        return false;
    if (!drawnDark(bar)) {
        note("the list's scroll bar is drawn light");
        return false;
    }
    return true;
}

// What the strips show at a size, once it holds.
void checkTheStripsAt(CJourney& j, const QString& at) {
    j.step("at " + at + " the news box lies in its place and its page on its frame",
           theNewsLiesOnItsFrame, {}, 10000)
        .step("at " + at + " every figure lies on its strip beside its caption",
              theFiguresLieOnTheirStrip, {}, 10000)
        .shot("strips " + at);
}

// A step that waits until the lobby's size has held for a second.
void waitForTheSizeToHold(CJourney& j, const QString& at) {
    struct CHold {
        QSize seen;
        QElapsedTimer held;
    };
    auto hold = std::make_shared<CHold>();
    j.step("the lobby's size holds " + at, [hold] {
        QWidget* window = lobby();
        if (!window)
            return false;
        if (window->size() != hold->seen || !hold->held.isValid()) {
            hold->seen = window->size();
            hold->held.start();
            return false;
        }
        return hold->held.elapsed() >= 1000;
    });
}

// The local room's bad-beat jackpot ($50, the prize of its insurance table) as its lobby state
// tells it.
const QString kRoomJackpot = "$50";

// The jackpot pill of the strip shows the room's jackpot: its picture and its amount, nothing
// else ("$0" showed on the tournaments and casino pages once the room's next figures came).
bool theJackpotShowsTheRooms() {
    QWidget* label = shownControl("/jackpot-label", kLobby);
    return label && shownControl("/jackpot-background", kLobby) && shownText(label) == kRoomJackpot;
}

// On a page, the pill shows the room's jackpot and keeps showing it over the room's next
// figures (the lobby asks for them again within half a minute).
void watchTheJackpotOn(CJourney& j, const QString& page) {
    auto since = std::make_shared<QElapsedTimer>();
    j.step(
         "on the " + page + " page the strip shows the room's jackpot", theJackpotShowsTheRooms,
         [since] { since->start(); }, 20000)
        .shot("jackpot on " + page)
        .step(
            "on the " + page + " page the jackpot stays the room's over its next figures",
            [since] {
                if (!theJackpotShowsTheRooms()) {
                    note("the jackpot pill reads \"" +
                         shownText(shownControl("/jackpot-label", kLobby)) + "\"");
                    since->start();
                    return false;
                }
                return since->elapsed() >= 35000;
            },
            {}, 60000)
        .shot("jackpot on " + page + " later");
}

const bool registered = [] {
    // Every page of the lobby shows the room's jackpot in its strip, before and after the
    // room's next figures.
    registerJourney("lobby-jackpot", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        watchTheJackpotOn(j, "Cash games");
        j.step(
            "the Tournaments page", [] { return gameTypeTab("Tournaments") != nullptr; },
            [] { click(gameTypeTab("Tournaments")); });
        watchTheJackpotOn(j, "Tournaments");
        j.step(
            "the Casino tab", [] { return usableControl("/lobby_type_tabs/casino", kLobby); },
            [] { click(usableControl("/lobby_type_tabs/casino", kLobby)); });
        watchTheJackpotOn(j, "Casino");
        closeProgram(j);
    });
    registerJourney("lobby-strips", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("the figures tell the room's tables, players and time", theFiguresTellTheRoom, {},
               20000);
        checkTheStripsAt(j, "the design's size");
        j.step(
             "a table's tip reads its name in the skin's colours",
             aCellsTipReadsItsTableInTheSkinsColours, [] { QToolTip::hideText(); }, 10000)
            .step(
                "the first table chosen, then End in the list of every table",
                [] { return allTables() != nullptr; },
                [] {
                    // Without a current row End goes to the first.
                    QTableView* view = allTables();
                    clickAt(view->viewport(),
                            view->visualRect(view->model()->index(0, 0)).center());
                    pressKey(view, Qt::Key_End);
                })
            .step("the list scrolled, its scroll bar in the skin's colours",
                  theListsScrollBarIsScrolledAndDark, {}, 10000)
            .shot("the list scrolled");
        j.step(
             "the lobby maximized", [] { return lobby() != nullptr; },
             [] { lobby()->showMaximized(); })
            .step("the lobby is maximized", [] {
                QWidget* window = lobby();
                // Offscreen the screen is the window's own: maximized is the state alone.
                const bool bounded = QGuiApplication::platformName() != "offscreen";
                return window && window->isMaximized() &&
                       (!bounded ||
                        (window->screen() && window->frameGeometry().width() >=
                                                 window->screen()->availableGeometry().width()));
            });
        waitForTheSizeToHold(j, "maximized");
        checkTheStripsAt(j, "maximized");
        j.step(
             "the lobby restored", [] { return lobby() != nullptr; }, [] { lobby()->showNormal(); })
            .step("the lobby is restored", [] { return lobby() && !lobby()->isMaximized(); });
        waitForTheSizeToHold(j, "restored");
        checkTheStripsAt(j, "restored");
        j.step(
            "the lobby made 1200x800", [] { return lobby() != nullptr; },
            [] { lobby()->resize(1200, 800); });
        waitForTheSizeToHold(j, "at 1200x800");
        checkTheStripsAt(j, "1200x800");
        j.step("the figures still tell the room", theFiguresTellTheRoom, {}, 20000)
            .step(
                "the room stops", [] { return true; }, [] { note("room stop"); })
            .step(
                "the lobby's pane says the connection is lost and the figures are empty",
                [] {
                    return !statusPane("Lobby server").isEmpty() &&
                           !paneSays("Lobby server", "Connected") && theFiguresAreEmpty();
                },
                {}, 60000)
            .shot("connection cut")
            .step(
                "the room starts again", [] { return true; }, [] { note("room start"); })
            .step(
                "the lobby's pane says connected again and the figures tell the room again",
                [] {
                    answerAnyBoxYes();
                    return paneSays("Lobby server", "Connected") && theFiguresTellTheRoom();
                },
                {}, 120000)
            .shot("connection back");
        checkTheStripsAt(j, "after the connection's return");
        closeProgram(j);
    });
    return true;
}();

}  // namespace lobbystripjourneys
}  // namespace vzjourney
