// The tournament journeys: registering through the register dialog from the lobby's list, the
// tournament's own lobby, unregistering from either window, and closing the program while
// registered, with and without unregistering from everything first. The figures of the running
// sit-and-go (counts, the player's place, prizes, paid places, level and stakes) are read in
// the lobby, the tournament's lobby and at its table against what its table shows.

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TournamentSteps.h"
#include "tests/support/qt/CutCaptions.h"

namespace vzjourney {
namespace tournamentjourneys {

// The local room's scheduled tournament: it takes registrations for an hour.
const QString kCup = "Evening Cup";
// Its buy-in with the fee, in dollars.
constexpr double kCupPrice = 55.0;
// The demo account's balance at the room's start, in dollars.
constexpr double kDemoBalance = 2500.0;
// The lookups find grids and windows by these layout paths rather than by their captions, so they
// work the same after a journey has switched the program to German.
const QString kTournamentsGrid = "/tournaments-grid";
const QString kRegisterDialog = "/register-for-tournament";
// One dialog serves two questions: the journeys meet it when the program is closed while
// registered and again when the player logs out while registered.
const QString kCloseDialog = "/unregister_from_tournaments";
const QString kMyTournaments = "/mytournaments";

// The row of the My tournaments grid that holds the text, clicked; whether it is listed.
bool cellRowOf(const QString& text) {
    // The viewport and the point are required by the lookup but thrown away here; a step's
    // condition needs just the answer.
    QWidget* viewport = nullptr;
    QPoint at;
    return findGridRow("/grid-tournaments", text, &viewport, &at);
}
void clickCellRow(const QString& text) {
    // The row is looked up again at the moment of the click, since it may have moved after the
    // condition found it. A row no longer listed is passed over without a click.
    QWidget* viewport = nullptr;
    QPoint at;
    if (findGridRow("/grid-tournaments", text, &viewport, &at))
        clickAt(viewport, at);
}

// What the player read before acting, to compare with what shows after.
struct CSeen {
    // The readers below also give -1 for a figure they cannot read, so an unfilled record would
    // equal an unlisted cup with no balance shown. selectCup waits until both figures are readable
    // before it fills this in.
    double balance = -1;
    int registered = -1;
};

// The amount a text shows ("$2,445.00" gives 2445).
double amountOf(const QString& text) {
    // Keeps digits and the decimal point; the currency sign and the thousands commas fall away.
    // The point must be the decimal mark: a text with two points does not convert and gives -1.
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() || c == '.')
            digits += c;
    }
    // The flag tells a real zero from a failed conversion: "$0.00" gives 0, while a text with no
    // digits gives -1.
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : -1;
}

double shownBalance() {
    // Read afresh from the lobby's label on each call, so a condition that calls it sees the
    // balance as it is shown at that moment. A label without a readable amount gives -1.
    return amountOf(shownText(shownControl("/lbl-balance", kLobby)));
}

// The text of the row's cell under the column headed header, in the lobby's shown grid.
QString cellOf(const QString& gridSuffix, const QString& rowText, const QString& header) {
    // The path may belong to the table itself or to a panel around it, so both the control and the
    // tables inside it are tried, the control first.
    for (QWidget* grid : shownControls(gridSuffix, kLobby)) {
        QList<QTableView*> views = grid->findChildren<QTableView*>();
        if (auto* itself = qobject_cast<QTableView*>(grid))
            views.prepend(itself);
        for (QTableView* view : views) {
            // A hidden table is passed over, so the figures of a list on another page are not
            // mistaken for what the player sees.
            QAbstractItemModel* model = view->model();
            if (!view->isVisible() || model == nullptr)
                continue;
            // Stays -1 when no column carries the header; the row loop below tests it and then
            // does not run, and the search goes on with the next table.
            int column = -1;
            for (int c = 0; c < model->columnCount(); ++c) {
                if (model->headerData(c, Qt::Horizontal).toString() == header)
                    column = c;
            }
            for (int row = 0; column >= 0 && row < model->rowCount(); ++row) {
                for (int c = 0; c < model->columnCount(); ++c) {
                    // Any cell of the row may hold the text, but it must equal it in full; a cell
                    // that merely contains the text does not match. The first matching row wins.
                    if (model->data(model->index(row, c)).toString() == rowText)
                        return model->data(model->index(row, column)).toString();
                }
            }
        }
    }
    // Empty stands for no such table, column or row, and an empty cell reads the same way to the
    // caller.
    return {};
}

// The players the list shows registered in the cup ("3" or "3/90" read as 3); -1 when unlisted.
int registeredInCup() {
    // The header is looked up by its English caption, so this count can be read while the lobby's
    // column is headed "Players".
    const QString cell = cellOf(kTournamentsGrid, kCup, "Players");
    if (cell.isEmpty())
        return -1;
    bool ok = false;
    // The part before the slash is the count and the part after it the seats: "3/90" gives "3". A
    // text without a slash comes back whole, so "3" gives 3 as well.
    const int count = cell.section('/', 0, 0).trimmed().toInt(&ok);
    return ok ? count : -1;
}

bool sameAmount(double a, double b) {
    // Half a cent of slack: the balance is parsed from text and the expected one computed, so the
    // two doubles need not be equal bit for bit, while a difference of one cent still counts.
    return std::abs(a - b) < 0.005;
}

// Both figures where they were before the registration.
bool figuresAsBefore(const CSeen& seen) {
    // Both figures are read again here and must hold together, so a count that has come back while
    // the refund is still to show does not pass.
    return registeredInCup() == seen.registered && sameAmount(shownBalance(), seen.balance);
}

// The registration shown: one more player listed, the balance down by the price.
bool figuresRegistered(const CSeen& seen) {
    // From 0 registered and $2,500.00 this wants 1 registered and $2,445.00 at the same moment.
    return registeredInCup() == seen.registered + 1 &&
           sameAmount(shownBalance(), seen.balance - kCupPrice);
}

void noteFigures(const QString& when) {
    // The balance goes into the report as the text on the screen, not as the parsed number, so an
    // unreadable amount can be seen for what it is.
    note(QString("%1: %2 registered, balance %3")
             .arg(when)
             .arg(registeredInCup())
             .arg(shownText(shownControl("/lbl-balance", kLobby))));
}

// The text fits its control: nothing of it is cut off.
bool textWhole(QWidget* control) {
    // An empty text counts as not whole, so a caption that has not been filled in yet does not
    // pass. The width is measured for a single line in the control's own font.
    const QString text = shownText(control);
    return control && !text.isEmpty() &&
           control->fontMetrics().horizontalAdvance(text) <= control->width();
}

QWidget* tournamentLobby() {
    // The window is known by its layout path, which makes the result independent of its title and
    // of the program's language. Null when it is not open, which the journeys also use to check
    // that it has gone.
    for (QWidget* window : shownWindows()) {
        if (layoutPathOf(window).contains("tournamentlobby"))
            return window;
    }
    return nullptr;
}

// Every shown control lies inside the window, and what they cover reaches its edges: no panel
// cut off, no empty band.
bool laidOutWhole(QWidget* window, QString* why) {
    // Starts as a null rectangle, and uniting with a null rectangle gives the other one, so the
    // first control sets the area and the later ones widen it.
    QRect covered;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Widgets without a skin path are Qt's own inner parts, such as a scroll area's viewport,
        // or otherwise not placed by the layout; neither these nor hidden controls are judged.
        if (!child->isVisible() || child->property("skinPath").toString().isEmpty())
            continue;
        // The search goes down through nested panels, whose children have positions relative to
        // their own parent, so each area is first brought into the window's coordinates.
        const QRect area(child->mapTo(window, QPoint(0, 0)), child->size());
        // One control reaching past any edge of the window is enough to fail, and it is the one
        // named in the reason.
        if (!window->rect().contains(area)) {
            *why = child->property("skinPath").toString() + " is cut off";
            return false;
        }
        covered = covered.united(area);
    }
    const QRect all = window->rect();
    // A twentieth of the size is allowed as margin at the right and the bottom: in a window 800
    // wide the controls must reach at least x = 759 (799 less 40). With no controls at all the
    // covered edge is -1, which fails too.
    if (covered.right() < all.right() - all.width() / 20 ||
        covered.bottom() < all.bottom() - all.height() / 20) {
        *why = QString("the controls cover %1x%2 of %3x%4")
                   .arg(covered.right())
                   .arg(covered.bottom())
                   .arg(all.width())
                   .arg(all.height());
        return false;
    }
    // On success the reason is left as the caller passed it, so a caller may put its own text
    // there beforehand.
    return true;
}

// Logged in, on the tournaments page, the cup selected; its figures read.
// The cup's row in the lobby's tournaments list: whether it is listed, and a click or a double
// click on it.
bool cupListed() {
    // Shares its lookup with clickTheCup, so a step that waits for this finds the same row when it
    // clicks.
    QWidget* viewport = nullptr;
    QPoint at;
    return findGridRow(kTournamentsGrid, kCup, &viewport, &at);
}

void clickTheCup(bool twice) {
    QWidget* viewport = nullptr;
    QPoint at;
    // Looks the row up again rather than trusting an earlier position, and does nothing if the cup
    // has left the list in the meantime.
    if (!findGridRow(kTournamentsGrid, kCup, &viewport, &at))
        return;
    // A single click selects the cup and fills the details beside the list; the double click is
    // what opens the tournament's own lobby.
    if (twice)
        doubleClickAt(viewport, at);
    else
        clickAt(viewport, at);
}

// The record is shared by pointer because the steps' functions outlive this call's locals: each
// holds its own copy of the pointer, and they fill and read the same figures.
void selectCup(CJourney& j, const std::shared_ptr<CSeen>& seen) {
    startToLobby(j);
    logIn(j, "demo", true);
    j.step(
         "the Tournaments tab", [] { return controlWithText("Tournaments", lobby()); },
         [] { click(controlWithText("Tournaments", lobby())); })
        .step(
            "the cup is listed with its players and the balance shows",
            [] { return registeredInCup() >= 0 && shownBalance() > kCupPrice; },
            [seen] {
                // The baseline is taken before anything is clicked. The condition above has
                // already ruled out -1 for both figures and a balance too small for the $55 price.
                seen->registered = registeredInCup();
                seen->balance = shownBalance();
                noteFigures("before registering");
                clickTheCup(false);
            });
}

// After Unregister: the question names the cup and the buy-in it gives back; Yes answers it.
void askedToUnregisterFromTheCup(CJourney& j) {
    // The question is checked and recorded in one step and answered in the next, so the picture
    // taken between them shows it still open.
    j.step(
         "the lobby asks first, naming the cup and the buy-in refunded",
         [] {
             // The Yes button is asked for as well as the wording, so the step does not pass on a
             // notice that merely speaks of the cup.
             QWidget* box = messageBox();
             return box && textsOf(box).contains("Unregister from " + kCup) &&
                    textsOf(box).contains("is refunded") && boxButton(box, "Yes");
         },
         [] { dumpShown("unregister question"); })
        .shot("unregister question")
        .step(
            "Yes", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
            [] { click(boxButton(messageBox(), "Yes")); });
}

// Register in the details beside the list, the register dialog's confirmation, the figures.
void registerForCup(CJourney& j, const std::shared_ptr<CSeen>& seen) {
    // Must come first: it fills the baseline that figuresRegistered compares with in the last step
    // here.
    selectCup(j, seen);
    j.step(
         "Register beside the list",
         [] { return usableControl("/btn_register_for_tournament", kLobby); },
         [] { click(usableControl("/btn_register_for_tournament", kLobby)); })
        .step(
            "the register dialog asks to confirm at the price paid",
            [] {
                // The price is compared as an amount, so its formatting is free. While the label
                // has no amount yet, amountOf gives -1 and the step goes on waiting.
                return shownWindow(kRegisterDialog) &&
                       sameAmount(amountOf(shownText(shownControl("/st-price", kRegisterDialog))),
                                  kCupPrice);
            },
            [] { dumpShown("register dialog"); })
        .shot("register dialog")
        .step(
            "Register confirms", [] { return usableControl("/btn_ok", kRegisterDialog); },
            [] { click(usableControl("/btn_ok", kRegisterDialog)); })
        .step(
            "the list shows one more player and the balance the buy-in less",
            [seen] { return !shownWindow(kRegisterDialog) && figuresRegistered(*seen); },
            [] { noteFigures("registered"); })
        .shot("registered");
}

// Closing the program while registered: the close box lists the registration whole.
void closeWhileRegistered(CJourney& j) {
    // Ends with the box still open and unanswered, so that each caller chooses its own way on,
    // with or without ticking to leave every tournament.
    j.step(
         "the lobby's close box", [] { return lobby(); }, [] { closeWindow(lobby()); })
        .step(
            "the close box lists the one registration, its text whole",
            [] {
                // The caption carries the number of registrations, so one left over from before,
                // which would make it "(2)", fails here as surely as a missing one.
                QWidget* caption = controlWithText("My tournaments (1)", shownWindow(kCloseDialog));
                return caption && textWhole(caption) &&
                       usableControl("/button-ok", kCloseDialog) != nullptr;
            },
            [] { dumpShown("close box"); })
        .shot("close box");
}

// ---- the running sit-and-go's figures ----

void registerForTheSitAndGo(CJourney& j, const QString& name, const char* selected,
                            std::function<bool()> listedAs) {
    // The caller gives the row's text, the caption of the step that selects it and, if wanted, a
    // further condition on how it must be listed. Nothing here waits for the tournament to start;
    // that is left to the caller.
    startToLobby(j);
    logIn(j, "demo", true);
    j.step(
         "the Tournaments tab", [] { return controlWithText("Tournaments", lobby()); },
         [] { click(controlWithText("Tournaments", lobby())); })
        .step(
            "the Sit & Go tab", [] { return sitAndGoTab(); }, [] { click(sitAndGoTab()); })
        .step(
            selected,
            [name, listedAs] {
                // An empty listedAs counts as no further condition, so being listed is then
                // enough. The point found here is dropped; the action looks the row up again.
                QWidget* viewport = nullptr;
                QPoint at;
                return findGridRow("/sitandgo-grid", name, &viewport, &at) &&
                       (!listedAs || listedAs());
            },
            [name] {
                QWidget* viewport = nullptr;
                QPoint at;
                // Fills in the viewport and the point for the click. It relies on the condition
                // just met, by which the row is in the list.
                findGridRow("/sitandgo-grid", name, &viewport, &at);
                clickAt(viewport, at);
            })
        .step(
            "Register beside the list",
            [] { return usableControl("/btn_register_for_tournament", kLobby); },
            [] { click(usableControl("/btn_register_for_tournament", kLobby)); })
        .step(
            "the register dialog confirms",
            [] { return usableControl("/btn_ok", kRegisterDialog); },
            [] { click(usableControl("/btn_ok", kRegisterDialog)); });
}

// The lobby's tab of the sit-and-go tournaments.
QWidget* sitAndGoTab() {
    // Goes through the lobby's shown controls instead of asking for one path, and narrows them by
    // path, state and caption. Part of the caption is enough, which lets the German journey use
    // the same lookup.
    for (QWidget* tab : shownControls("", kLobby)) {
        if (tab->property("skinPath").toString().contains("/gtype_tabs/") && tab->isEnabled() &&
            shownText(tab).contains("Sit", Qt::CaseInsensitive))
            return tab;
    }
    return nullptr;
}

// The number a text holds, its other characters dropped ("1,200" gives 1200); -1 when none.
qint64 digitsOf(const QString& text) {
    QString digits = text;
    // Unlike amountOf this drops the point as well, so it suits whole chip counts: "290.50" would
    // give 29050. A text that joins two numbers would run them together, "5/6" giving 56.
    digits.remove(QRegularExpression("[^0-9]"));
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : -1;
}

// The players seated at the tournament's table, each with his stack, as the seats' tooltips
// tell them ("Player: Ansel<br>...Stack: 290"): the room's players in play.
QMap<QString, qint64> tableStacks() {
    // Keyed by name, so a player whose tooltip sits on several items of the scene is counted once,
    // and the names come out sorted.
    QMap<QString, qint64> stacks;
    QWidget* table = shownWindow(kTable);
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    // With no table open the result is empty. Callers must not take that for agreement with an
    // equally empty list, which is why they ask for seated players too.
    if (!view || !view->scene())
        return stacks;
    // The first group is the name up to a "<" or "(", without the spaces before it; the third is
    // the stack with its commas, after any sign that stands before the number. "Player:
    // Ansel<br>...Stack: 1,200" gives Ansel and 1200.
    static const QRegularExpression seat(
        "^Player: ([^<(]+?)\\s*(<|\\().*Stack: [^0-9<]*([0-9][0-9,]*)");
    for (QGraphicsItem* item : view->scene()->items()) {
        const QRegularExpressionMatch found = seat.match(item->toolTip());
        // Items hidden in the scene keep their tooltips, so visibility is tested too; otherwise a
        // seat no longer shown would still count.
        if (item->isVisible() && found.hasMatch())
            stacks[found.captured(1)] = digitsOf(found.captured(3));
    }
    return stacks;
}

int inPlay() {
    // The measure that the lobby's and the tournament lobby's counts are held against. It is 0
    // when no table is shown.
    return tableStacks().size();
}

// The shown text of the control in the tournament's lobby.
QString lobbyText(const QString& path) {
    // The window's own layout path limits the search, so a control of the same name in the main
    // lobby is not read by mistake. With the window closed the text is empty and the comparisons
    // simply fail.
    QWidget* window = tournamentLobby();
    return window ? shownText(shownControl(path, layoutPathOf(window))) : QString();
}

// The player's place as the tournament's lobby tells it ("2 of 5"), from whichever of its rank
// rows shows.
QString shownPlace() {
    // The first row with a text wins; an empty result tells the caller that no place is shown yet.
    for (const char* path : {"/st-rank", "/st-rank-positive", "/st-rank-negative"}) {
        const QString text = lobbyText(path);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// A level's countdown in seconds ("4m 45s" gives 285, "15 s" 15); -1 when unreadable.
int countdownSeconds(const QString& text) {
    // Minutes and seconds are each optional, so the pattern also matches nothing at all at the
    // start of any text. The match alone therefore proves nothing, and the test below asks that at
    // least one number was caught.
    static const QRegularExpression parts("(?:(\\d+)\\s*m)?\\s*(?:(\\d+)\\s*s)?");
    const QRegularExpressionMatch m = parts.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return -1;
    // A part left out converts to 0: "4m 45s" is 4 * 60 + 45 = 285, and "15 s" is 0 * 60 + 15. "0
    // s" gives 0, which stays distinct from the -1 of an unreadable text.
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

// The room's blinds at a level (1 for the first: 5 and 10), doubling from level to level.
QString levelBlinds(int level, const QString& between) {
    // Level 1 shifts by 0 and gives 5 and 10, level 2 gives 10 and 20, level 4 gives 40 and 80.
    // The level must be at least 1, since a negative shift is undefined; callers test the level
    // before they call.
    const int small = 5 << (level - 1);
    return QString("%1%2%3").arg(small).arg(between).arg(2 * small);
}

// The cup's prize table as the room shares its $1,000 guarantee.
const QStringList kCupPrizes = {"1\t$650 (65%)", "2\t$350 (35%)"};

// Every header and cell of the shown grid fits its column: nothing ends in an ellipsis.
bool gridCellsWhole(const QString& gridSuffix, QString* why) {
    QWidget* window = tournamentLobby();
    QWidget* grid = window ? shownControl(gridSuffix, layoutPathOf(window)) : nullptr;
    // As in the lobby's lists, the path may name the table itself or a panel that holds it.
    auto* view = grid ? qobject_cast<QTableView*>(grid) : nullptr;
    if (view == nullptr && grid != nullptr)
        view = grid->findChild<QTableView*>();
    // A missing grid is a failure with its own reason, so a condition cannot pass just because
    // there was nothing to measure.
    if (view == nullptr || view->model() == nullptr) {
        *why = gridSuffix + " not shown";
        return false;
    }
    QAbstractItemModel* model = view->model();
    // The cell's margins and the header's sort mark.
    constexpr int kPadding = 8;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = view->columnWidth(column);
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        // The header is measured in bold whatever its present weight, so the column must have room
        // for it in that form as well.
        QFont bold = view->horizontalHeader()->font();
        bold.setBold(true);
        // The padding is added to the text, so a header 50 px wide needs a column of at least 58
        // px.
        if (QFontMetrics(bold).horizontalAdvance(header) + kPadding > width) {
            *why = QString("header %1 cut in %2 px").arg(header).arg(width);
            return false;
        }
        // The model's rows are measured, not the rows in sight, so a long figure further down the
        // list is caught without scrolling to it.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->data(model->index(row, column)).toString();
            if (view->fontMetrics().horizontalAdvance(text) + kPadding > width) {
                *why = QString("cell %1 cut in %2 px").arg(text).arg(width);
                return false;
            }
        }
    }
    // And the columns fit the list: no part of them scrolled away.
    if (view->horizontalScrollBar()->isVisible()) {
        *why = gridSuffix + " scrolls sideways";
        return false;
    }
    // Reaching this leaves the reason untouched; on failure it names the first misfit met, going
    // column by column, with the header before the cells.
    return true;
}

QWidget* tournamentTab(const QString& name) {
    QWidget* window = tournamentLobby();
    // Null both when the window is closed and when no control in it has that caption, so it can
    // serve directly as a step's condition.
    return window ? controlWithText(name, window) : nullptr;
}

// The Players tab lists with chips exactly the players at the table, and their chips add up to
// all the tournament's chips (six entries of 300): a list of the first hand's chips, or one
// that still gives chips to players out, does not.
bool playersTabShowsTheTablesPlayers(QString* why) {
    QStringList withChips;
    qint64 chips = 0;
    // Registering, the list of players; running, the list with the prizes.
    for (const QString& row : gridRows("/lstplayers") + gridRows("/lstprize")) {
        // Each row comes as its cells joined by tabs: the name is taken from the second cell and
        // the chips from the third.
        const QStringList cells = row.split('\t');
        // A row too short to have chips gives -1 and is passed over below together with those at
        // 0, so players who are out may stay in the list without disturbing the comparison.
        const qint64 listed = cells.size() >= 3 ? digitsOf(cells[2]) : -1;
        if (listed > 0) {
            withChips << cells[1].trimmed();
            chips += listed;
        }
    }
    // The list stands in its own order and the table's names in another; both are sorted so that
    // only who is in them counts. A name listed twice makes the lists differ.
    withChips.sort();
    QStringList seated = tableStacks().keys();
    seated.sort();
    *why = QString("listed with chips %1 (%2 in all), at the table %3")
               .arg(withChips.join(","))
               .arg(chips)
               .arg(seated.join(","));
    // The names alone would agree even with stale chip counts, so the sum must be 1800 as well. An
    // empty table does not pass, even against an empty list.
    return !seated.isEmpty() && withChips == seated && chips == 6 * 300;
}

// The Tables tab lists one table, counting the players the table shows of its six seats, and
// the players list under it names exactly those players.
bool tablesTabShowsTheTable(QString* why) {
    const QStringList tables = gridRows("/lsttables");
    QStringList listed;
    // Here the name is the first cell, unlike in the Players tab's lists, where it is the second.
    for (const QString& row : gridRows("/lstdetails"))
        listed << row.section('\t', 0, 0).trimmed();
    listed.sort();
    QStringList seated = tableStacks().keys();
    seated.sort();
    *why = QString("tables %1, players %2, at the table %3")
               .arg(tables.join(" | "))
               .arg(listed.join(","))
               .arg(seated.join(","));
    // With five players seated the table's second cell must read "5/6". The size is tested first,
    // so the first row is not touched when the list is empty.
    return tables.size() == 1 &&
           tables[0].section('\t', 1, 1) == QString("%1/6").arg(seated.size()) &&
           !seated.isEmpty() && listed == seated;
}

// A date that names its month in German ("31 Dez. 20:00"): the English names differ from all
// of the German ones.
bool namesAGermanMonth(const QString& date) {
    // The names come from Qt's own German locale rather than a list kept here, in the short form;
    // "31 Dez. 20:00" is recognised when the loop reaches month 12.
    const QLocale german(QLocale::German);
    for (int month = 1; month <= 12; ++month)
        if (date.contains(german.monthName(month, QLocale::ShortFormat)))
            return true;
    return false;
}

// The lobby's texts that do not read whole, noted once.
bool lobbyReadsWhole() {
    QWidget* window = lobby();
    if (!window)
        return false;
    // Each entry describes one text that is cut, with its measurements in brackets after it, which
    // is the form the pattern below relies on.
    QStringList cut = vztest::cutTexts(window);
    // The details' game line ends in a line feed that draws no second line.
    static const QRegularExpression oneLineAndFeed("^[^\\n]*\\n \\(\\d+ px high in \\d+\\)$");
    // Drops just the entries whose text is one line with a closing line feed, cut in height. A
    // text with words after the line feed does not match and stays in the list as really cut.
    cut.erase(
        std::remove_if(cut.begin(), cut.end(),
                       [](const QString& text) { return oneLineAndFeed.match(text).hasMatch(); }),
        cut.end());
    // Kept between calls because a step's condition may be evaluated again and again: the report
    // gets a line when the list of cut texts changes, not one for each look.
    static QString noted;
    if (!cut.isEmpty() && cut.join("; ") != noted) {
        noted = cut.join("; ");
        note("cut: " + noted);
    }
    return cut.isEmpty();
}

// The journeys register themselves while the program's static objects are set up, so nothing has
// to call into this file. The string constants above are ready by then because they are defined
// earlier in the same file.
const bool registered = [] {
    // In German the tournaments page tells the cup's figures, its state and its start in the
    // player's words, and the sit-and-go filter bar reads whole.
    registerJourney("tournaments-in-german", [](CJourney& j) {
        // This journey looks at the cup without registering, so it leaves no registration or spent
        // buy-in behind.
        startToLobby(j);
        logIn(j, "demo", true);
        chooseFromLobbyMenu(j, {"Language", "Program language", "Deutsch"});
        // Waits for any box to close as well as for the translated tab. From here on the captions
        // searched for are the German ones.
        j.step("the lobby speaks German",
               [] { return lobby() && !messageBox() && controlWithText("Turniere", lobby()); })
            .step(
                "the Turniere tab", [] { return controlWithText("Turniere", lobby()); },
                [] { click(controlWithText("Turniere", lobby())); })
            .step(
                "the cup's start names its month in German",
                [] {
                    // The cup's name is not translated, so it still finds the row; the start is
                    // the row's first cell. If the cup is not listed the step goes on waiting.
                    for (const QString& row : gridRows(kTournamentsGrid))
                        if (row.contains(kCup))
                            return namesAGermanMonth(row.section('\t', 0, 0));
                    return false;
                },
                [] { note("rows: " + gridRows(kTournamentsGrid).join(" | ")); })
            .step(
                "a click selects the cup", [] { return cupListed(); }, [] { clickTheCup(false); })
            .step(
                "the details beside the list tell the room's pool, entries and the two places "
                "paid, and its state in German",
                [] {
                    const auto shown = [](const char* path) {
                        return shownText(shownControl(path, kLobby));
                    };
                    // The amounts keep the dollar form in German too; the state is the text here
                    // that has to be translated. The number registered may be any, so it need only
                    // be there.
                    return shown("/st_prize_pool") == "$1,000" &&
                           !shown("/st_players_registered").isEmpty() &&
                           shown("/st_prize_positions") == "2" && shown("/st_state") == "Anmeldung";
                },
                [] { dumpShown("details"); })
            .step("the tournaments page reads whole", [] { return lobbyReadsWhole(); })
            .shot("tournaments in German")
            .step(
                "the Sit and Go tab", [] { return sitAndGoTab(); }, [] { click(sitAndGoTab()); })
            .step("its filter bar reads whole",
                  [] { return controlWithText("Ohne Spielgeld", lobby()) && lobbyReadsWhole(); })
            .shot("sit-and-go bar in German");
        closeProgram(j);
    });
    registerJourney("tournament-register", [](CJourney& j) {
        // The journey's steps share this one record: selectCup fills it, and the checks after
        // registering and after unregistering both measure against it.
        auto seen = std::make_shared<CSeen>();
        registerForCup(j, seen);
        // The room's word on the registration (its fresh record of the cup) shows in the
        // cup's row and in the details beside it alike.
        j.step(
             "the details beside the list tell the row's new count of players registered",
             [seen] {
                 // The row and the details are separate displays of the same count, so each is
                 // compared with the baseline plus one; from 0 registered both must tell 1.
                 return registeredInCup() == seen->registered + 1 &&
                        shownText(shownControl("/st_players_registered", kLobby)) ==
                            QString::number(seen->registered + 1);
             },
             [] {
                 note("details: " + shownText(shownControl("/st_players_registered", kLobby)) +
                      " registered");
                 dumpShown("details");
             })
            .shot("registered count in the details");
        // The same place beside the list now offers the way out again. The question it raises is
        // checked and answered by the shared steps that follow.
        j.step(
            "Unregister beside the list",
            [] { return usableControl("/btn_unregister_from_tournament", kLobby); },
            [] { click(usableControl("/btn_unregister_from_tournament", kLobby)); });
        askedToUnregisterFromTheCup(j);
        // Checks the refund as well as the count: from 1 registered and $2,445.00 back to 0 and
        // $2,500.00.
        j.step(
             "the room takes the player off: the count and the balance come back",
             [seen] { return figuresAsBefore(*seen); }, [] { noteFigures("unregistered"); })
            .shot("unregistered");
        closeProgram(j);
    });
    registerJourney("tournament-lobby", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        registerForCup(j, seen);
        j.step(
             "a double click on the cup opens its lobby", [] { return cupListed(); },
             [] { clickTheCup(true); })
            .step(
                "the tournament's lobby is shown, laid out whole",
                [] {
                    // The usable Unregister button shows that the window already knows of the
                    // registration, not just that it has opened.
                    QWidget* window = tournamentLobby();
                    QString why;
                    return window && usableControl("/btn_unregister", layoutPathOf(window)) &&
                           laidOutWhole(window, &why);
                },
                [] {
                    // The layout is measured a second time because the condition's reason is local
                    // to it. The reason is normally empty here, as the step gets this far when the
                    // layout passed.
                    QString why;
                    laidOutWhole(tournamentLobby(), &why);
                    dumpShown("tournament lobby " + why);
                })

            .shot("tournament lobby")
            .step(
                "the lobby's details pay the two places the room's prize table pays",
                [] { return shownText(shownControl("/st_prize_positions", kLobby)) == "2"; },
                [] { dumpShown("details"); })
            .step(
                "the Prizes tab", [] { return tournamentTab("Prizes"); },
                [] { click(tournamentTab("Prizes")); })
            .step(
                "the $1,000 guarantee is shared as the room shares it: 65% and 35%",
                [] { return gridRows("/lst_prize_distribution") == kCupPrizes; },
                [] { note(gridRows("/lst_prize_distribution").join(" | ")); })
            .shot("prizes")
            .step(
                "the Levels tab", [] { return tournamentTab("Levels"); },
                [] { click(tournamentTab("Levels")); })
            .step(
                "the levels list every level whole, up to blinds of millions, beside the "
                "structure and the prizes, all inside the window",
                [] {
                    QWidget* window = tournamentLobby();
                    QString why;
                    const QStringList levels = gridRows("/lst_level");
                    // A default reason for when the first comparisons fail: the tests below stop
                    // at the first failure, so the layout checks would not have run to write one.
                    // If they do fail, theirs replaces it.
                    why = QString("%1 levels, prizes %2")
                              .arg(levels.size())
                              .arg(gridRows("/lst_prize_distribution").join(" | "));
                    // The prizes and the structure are asked for together with the levels because
                    // the tab shows them side by side; a wide level list must not push them out of
                    // the window.
                    const bool shown = window && levels.size() > 20 &&
                                       gridRows("/lst_prize_distribution") == kCupPrizes &&
                                       controlWithText("Structure", window) &&
                                       gridCellsWhole("/lst_level", &why) &&
                                       laidOutWhole(window, &why);
                    // Survives between evaluations, so the reason for waiting is reported when it
                    // changes and not at every look.
                    static QString told;
                    if (!shown && why != told)
                        note(told = why);
                    return shown;
                },
                [] {
                    QString why;
                    gridCellsWhole("/lst_level", &why);
                    if (QWidget* window = tournamentLobby())
                        laidOutWhole(window, &why);
                    note(why);
                })
            .shot("levels")
            .step("the Tables tab, before the cup seats its players, is disabled and says why",
                  [] {
                      // The tab must be there but disabled; its absence would not pass. The
                      // tooltip is what tells the player why he cannot open it.
                      QWidget* tab = tournamentTab("Tables");
                      return tab && !tab->isEnabled() && tab->toolTip().contains("seated");
                  })
            .step(
                "the Status tab", [] { return tournamentTab("Status"); },
                [] { click(tournamentTab("Status")); })
            .step(
                "Unregister in the tournament's lobby",
                [] { return usableControl("/btn_unregister", layoutPathOf(tournamentLobby())); },
                [] { click(usableControl("/btn_unregister", layoutPathOf(tournamentLobby()))); })
            .step(
                "the count and the balance come back", [seen] { return figuresAsBefore(*seen); },
                [] { noteFigures("unregistered"); })
            .shot("unregistered in the tournament lobby")
            .step(
                "the tournament's lobby closes by its close box", [] { return tournamentLobby(); },
                [] { closeWindow(tournamentLobby()); })
            .step("the tournament's lobby is gone", [] { return !tournamentLobby(); });
        // By now the registration is undone and the extra window closed, so the program closes
        // from the plain lobby.
        closeProgram(j);
    });
    registerJourney("tournament-close-registered", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        registerForCup(j, seen);
        closeWhileRegistered(j);
        // The tick to leave every tournament is left alone, so the player goes while still
        // registered. There is no closeProgram here: this Yes is itself the close.
        j.step(
            "Yes closes the program", [] { return usableControl("/button-ok", kCloseDialog); },
            [] { click(usableControl("/button-ok", kCloseDialog)); });
    });
    // My tournaments lists the cup; ticked to leave every tournament, its Close asks first over
    // the window. No leaves the window open and the player registered; Yes takes him off the
    // cup and the window goes.
    // The sit-and-go starts with the registration: My tournaments lists it running and offers
    // no unregister for it, neither its cross nor its details' button, since the room keeps it.
    registerJourney("tournament-my-tournaments-running", [](CJourney& j) {
        // This is a different tournament from the cup, and it needs no record of earlier figures:
        // the journey is about what is offered, not about money.
        registerForTheSitAndGo(j);
        // The table's window is the sign that play has begun; looking at My tournaments sooner
        // could show the sit-and-go while it can still be left.
        j.step("the sit-and-go starts and its table opens",
               [] { return shownWindow(kTable) != nullptr; });
        chooseFromLobbyMenu(j, {"Game", "My tournaments"});
        j.step(
             "My tournaments lists the running sit-and-go",
             [] {
                 // The caption's count and the grid's row are both asked for, so neither a right
                 // number over an empty list nor a row without its count passes.
                 QWidget* window = shownWindow(kMyTournaments);
                 return window && controlWithText("My tournaments (1)", window) &&
                        gridRows("/grid-tournaments").join("\n").contains(kSitAndGo);
             },
             [] { dumpShown("my tournaments"); })
            .step(
                "a click selects its row", [] { return cellRowOf(kSitAndGo); },
                [] { clickCellRow(kSitAndGo); })
            .step("a moment passes", after(1500))
            .step(
                "no cross and no unregister button is offered for it",
                [] {
                    // The window itself must still be shown, or the two absences would hold for
                    // want of any window. The cross must not be there at all, while the button may
                    // be visible as long as it cannot be used. The pause before gives a late one
                    // time to appear.
                    return shownWindow(kMyTournaments) &&
                           !shownControl("/btn-unregister", kMyTournaments) &&
                           !usableControl("/btn_unregister_from_tournament", kMyTournaments);
                },
                [] { dumpShown("my tournaments"); })
            .shot("running sit-and-go without a cross")
            .step(
                "Close", [] { return usableControl("/btn_close", kMyTournaments); },
                [] { click(usableControl("/btn_close", kMyTournaments)); })
            .step("the window goes", [] { return !shownWindow(kMyTournaments); });
        closeProgram(j);
    });
    registerJourney("tournament-my-tournaments-unregister-all", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        registerForCup(j, seen);
        chooseFromLobbyMenu(j, {"Game", "My tournaments"});
        j.step(
             "My tournaments lists the cup",
             [] {
                 // The tick box must be usable too, since the rest of the journey depends on
                 // ticking it.
                 QWidget* window = shownWindow(kMyTournaments);
                 return window && controlWithText("My tournaments (1)", window) &&
                        gridRows("/grid-tournaments").join("\n").contains(kCup) &&
                        usableControl("/chk_unregister_from_all_tournaments", kMyTournaments);
             },
             [] { dumpShown("my tournaments"); })
            .step(
                "its details pay the two places the room's prize table pays, as the lobby's do",
                [] {
                    // Compared within this window's own path, so the lobby's field of the same
                    // name, which shows the same figure, cannot stand in for it.
                    return shownText(shownControl("/st_prize_positions", kMyTournaments)) == "2";
                },
                [] { dumpShown("my tournaments' details"); })
            .shot("my tournaments");
        // Used twice, for the No and for the Yes; the text passed in keeps the step names apart in
        // the report. It waits until no box is open, so the second round does not mistake the
        // first question for its own.
        const auto closeAsks = [](CJourney& j, const QString& what) {
            j.step(
                 "Close (" + what + ")",
                 [] { return usableControl("/btn_close", kMyTournaments) && !messageBox(); },
                 [] { click(usableControl("/btn_close", kMyTournaments)); })
                .step("the question to unregister from all shows over the window (" + what + ")",
                      [] {
                          // The window must still be behind the question: it may go after the Yes,
                          // not before the player has answered.
                          QWidget* box = messageBox();
                          return box &&
                                 textsOf(box).contains(
                                     "Unregister from all the listed tournaments?") &&
                                 boxButton(box, "Yes") && boxButton(box, "No") &&
                                 shownWindow(kMyTournaments);
                      });
        };
        // Ticked once for both rounds. A click toggles the box, so ticking again after the No
        // would clear it and the second Close would have nothing to ask.
        j.step(
            "unregister from all is ticked",
            [] { return usableControl("/chk_unregister_from_all_tournaments", kMyTournaments); },
            [] { click(usableControl("/chk_unregister_from_all_tournaments", kMyTournaments)); });
        closeAsks(j, "answered No");
        j.shot("unregister from all question")
            .step(
                "No", [] { return messageBox() && boxButton(messageBox(), "No"); },
                [] { click(boxButton(messageBox(), "No")); })
            .step("the window stays with the cup and the player registered",
                  [seen] {
                      // The window, the list and the figures must all be unchanged: the No has to
                      // stop the unregistering, not merely put the question away.
                      return !messageBox() && shownWindow(kMyTournaments) &&
                             gridRows("/grid-tournaments").join("\n").contains(kCup) &&
                             figuresRegistered(*seen);
                  })
            .step("a moment passes", after(1000))
            .step("nothing was unregistered meanwhile", [seen] {
                // The same state is checked again after a pause, because an unregistration sent in
                // spite of the No would show in the figures a little later.
                return !messageBox() && shownWindow(kMyTournaments) && figuresRegistered(*seen);
            });
        closeAsks(j, "answered Yes");
        j.step(
             "Yes", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
             [] { click(boxButton(messageBox(), "Yes")); })
            .step(
                "the window goes, the cup counts the player no more and the buy-in is back",
                [seen] {
                    // All of it must hold at once: the question answered, the window gone, and the
                    // count and the balance back at the baseline.
                    return !messageBox() && !shownWindow(kMyTournaments) && figuresAsBefore(*seen);
                },
                [] { noteFigures("unregistered from My tournaments"); }, 30000)
            .shot("unregistered from my tournaments");
        closeProgram(j);
    });
    registerJourney("tournament-close-unregister-all", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        registerForCup(j, seen);
        closeWhileRegistered(j);
        // The difference from the plain close: with the tick set, the dialog's button leads to a
        // further question before the program goes.
        j.step(
             "unregister from all is ticked",
             [] { return usableControl("/chk_unregister_from_all_tournaments", kCloseDialog); },
             [] { click(usableControl("/chk_unregister_from_all_tournaments", kCloseDialog)); })
            .shot("unregister from all")
            .step(
                "Yes", [] { return usableControl("/button-ok", kCloseDialog); },
                [] { click(usableControl("/button-ok", kCloseDialog)); })
            .step(
                "the question to unregister from all is answered Yes",
                [] { return messageBox() || !lobby(); },
                [] {
                    // The condition also lets the step through when the lobby has already gone, so
                    // there may be no box left to answer. It is looked up again here and its Yes
                    // tested before the click.
                    if (QWidget* box = messageBox()) {
                        dumpShown("unregister from all question");
                        if (QWidget* yes = boxButton(box, "Yes"))
                            click(yes);
                    }
                });
    });
    // Logging out while registered in the cup: the lobby asks first in the log-out words. No
    // keeps the player logged in and registered; ticked to leave every tournament, Yes takes
    // the player off the cup before the log-out, and the next login finds the buy-in back.
    registerJourney("tournament-logout-registered", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        registerForCup(j, seen);
        // Shared by the round answered No and the round answered Yes. It stops with the question
        // open, so the caller can tick the box or cancel.
        const auto logOutAsks = [](CJourney& j, const QString& what) {
            j.step(
                 "Log out (" + what + ")", [] { return usableControl("/btn_logout", kLobby); },
                 [] { click(usableControl("/btn_logout", kLobby)); })
                .step(
                    "the question lists the registration and asks to log out anyway (" + what + ")",
                    [] {
                        // The same dialog as at the close of the program; the words "Log out
                        // anyway" are what tell that it was opened for the log-out.
                        QWidget* dialog = shownWindow(kCloseDialog);
                        return dialog && controlWithText("My tournaments (1)", dialog) &&
                               textsOf(dialog).contains("Log out anyway") &&
                               usableControl("/button-ok", kCloseDialog);
                    },
                    [] { dumpShown("log out question"); });
        };
        logOutAsks(j, "answered No");
        j.shot("log out question")
            .step(
                "No", [] { return usableControl("/button-cancel", kCloseDialog); },
                [] { click(usableControl("/button-cancel", kCloseDialog)); })
            .step("still logged in and registered: the question is gone, Log out still offered",
                  [seen] {
                      // A Log out button still on show means that the player is still logged in,
                      // and the figures show that the cancel did not cost him the registration.
                      return !shownWindow(kCloseDialog) && shownControl("/btn_logout", kLobby) &&
                             figuresRegistered(*seen);
                  })
            .step("a moment passes", after(1000))
            .step("the player was not logged out meanwhile",
                  [] { return shownControl("/btn_logout", kLobby) && !messageBox(); });
        logOutAsks(j, "leaving every tournament");
        // The question has been opened anew, so the tick belongs to this round; the round answered
        // No left the box alone.
        j.step(
             "unregister from all is ticked",
             [] { return usableControl("/chk_unregister_from_all_tournaments", kCloseDialog); },
             [] { click(usableControl("/chk_unregister_from_all_tournaments", kCloseDialog)); })
            .step(
                "Yes", [] { return usableControl("/button-ok", kCloseDialog); },
                [] { click(usableControl("/button-ok", kCloseDialog)); })
            .step(
                "every question that follows is answered Yes, and the player is logged out",
                [] {
                    // This condition also acts: it answers a box if there is one and reports not
                    // finished, so the next look finds either another box or the end state. That
                    // way the number of questions need not be known.
                    if (answerAnyBoxYes())
                        return false;
                    // The Log in button on show is the proof that the log-out is complete, which
                    // the closed dialog alone would not give.
                    return !shownWindow(kCloseDialog) && shownControl("/btn_login", kLobby);
                },
                {}, 30000)
            .shot("logged out");
        // The balance can be compared with the baseline once the player is back in his account, so
        // the journey logs in again before it judges the refund.
        logIn(j, "demo", true);
        j.step(
             "logged in again, the cup counts the player no more and the buy-in is back",
             [seen] {
                 // The baseline is still the one read before registering, in the first login of
                 // this journey. Register being usable again shows that the lobby too no longer
                 // takes the player for registered.
                 return figuresAsBefore(*seen) &&
                        usableControl("/btn_register_for_tournament", kLobby);
             },
             [] { noteFigures("after the log-out"); }, 30000)
            .shot("unregistered by the log-out");
        closeProgram(j);
    });
    // After a close: the cup is listed as before the registration, the buy-in back.
    registerJourney("tournament-not-registered", [](CJourney& j) {
        // selectCup needs a record to fill, but this journey does not compare with it: the figures
        // were read after the close, so they would agree with themselves. The checks use fixed
        // values instead.
        auto before = std::make_shared<CSeen>();
        selectCup(j, before);
        j.step(
             "the cup shows no registration and the full balance",
             [] {
                 // Both buttons are tested: Register must be offered and Unregister must not, so a
                 // lobby that offers the two together fails even with the right figures.
                 return registeredInCup() == 0 && sameAmount(shownBalance(), kDemoBalance) &&
                        usableControl("/btn_register_for_tournament", kLobby) &&
                        !usableControl("/btn_unregister_from_tournament", kLobby);
             },
             [] { noteFigures("after the close"); })
            .shot("not registered");
        closeProgram(j);
    });
    // After a close that left the registration: the cup still counts the player.
    registerJourney("tournament-still-registered", [](CJourney& j) {
        auto before = std::make_shared<CSeen>();
        // The registration was made before this start of the program, so the count selectCup reads
        // here already includes the player.
        selectCup(j, before);
        j.step(
             "the cup still counts the player, the buy-in spent",
             [] {
                 // Fixed figures again: 1 registered and $2,500 less $55, that is $2,445.
                 // Unregister being usable shows that the lobby knows the registration is this
                 // player's own.
                 return registeredInCup() == 1 &&
                        sameAmount(shownBalance(), kDemoBalance - kCupPrice) &&
                        usableControl("/btn_unregister_from_tournament", kLobby);
             },
             [] { noteFigures("after the close"); })
            // Unregistered again, the program closes with its plain question.
            .step(
                "Unregister beside the list",
                [] { return usableControl("/btn_unregister_from_tournament", kLobby); },
                [] { click(usableControl("/btn_unregister_from_tournament", kLobby)); });
        askedToUnregisterFromTheCup(j);
        // Waits until Register is offered again, so the program is not closed while the
        // registration still stands.
        j.step("the registration is gone",
               [] { return usableControl("/btn_register_for_tournament", kLobby); });
        closeProgram(j);
    });
    // The running sit-and-go, its levels 40 s long: every count, the player's place, the prizes,
    // the places paid, the level and the stakes shown agree with the table the room deals.
    registerJourney("tournament-figures", [](CJourney& j) {
        registerForTheSitAndGo(j);
        // Nothing is compared until the table can serve as the measure: the player must be among
        // the seats read from it, with at least one opponent.
        j.step(
             "the sit-and-go starts and its table seats the player among the room's",
             [] { return tableStacks().contains("demo") && inPlay() > 1; },
             [] { note(QString("%1 in play at the table").arg(inPlay())); })
            .step(
                "the details beside the list count the players in play at the table, of 6, "
                "and the two places paid",
                [] {
                    // The table is read in the same evaluation as the details, so with five in
                    // play the text must be "5 of 6 left" at that moment. If a player has just
                    // gone out, the next look can find the two in step again.
                    return shownText(shownControl("/st_players_registered", kLobby)) ==
                               QString("%1 of 6 left").arg(inPlay()) &&
                           shownText(shownControl("/st_prize_positions", kLobby)) == "2";
                },
                [] { dumpShown("details"); })
            .step(
                "the details tell how long it has run, counted from when its table filled",
                [] {
                    // A digit must follow "for", so the words without a time do not pass. The time
                    // itself keeps running and is not compared.
                    return shownText(shownControl("/st_running", kLobby))
                        .contains(QRegularExpression("^for [0-9]"));
                },
                [] { note("running: " + shownText(shownControl("/st_running", kLobby))); })
            .step(
                "seated at its table, the details offer the way to it, not a seat",
                [] {
                    // The button keeps its layout name and changes its caption, so the caption is
                    // what tells the two offers apart. No other control may still say "Take seat".
                    return shownText(shownControl("/btn_take_seat", kLobby)) == "Go to table" &&
                           !controlWithText("Take seat", lobby());
                },
                [] { dumpShown("details actions"); })
            .shot("details of the running sit-and-go")
            .step(
                "the details open the tournament's lobby",
                [] { return usableControl("/btn_goto_tournament_lobby", kLobby); },
                [] { click(usableControl("/btn_goto_tournament_lobby", kLobby)); })
            .step(
                "its status counts 6 registered and those in play, the two places paid, and "
                "places the player among those in play",
                [] {
                    // "2 of 5" is taken apart at " of ": 2 is the place and 5 the number in play,
                    // with any words after the 5 cut off. A text without " of " gives 0 in play
                    // and cannot pass.
                    const QString place = shownPlace();
                    const int of = place.section(" of ", 1).section(' ', 0, 0).toInt();
                    const int rank = place.section(" of ", 0, 0).toInt();
                    // The registered count stays at 6 while the seated count follows the table.
                    // The place must lie between 1 and the number in play, so a place among those
                    // already out fails.
                    return tournamentLobby() && lobbyText("/lblonline") == "6" &&
                           lobbyText("/lblseated") == QString::number(inPlay()) &&
                           lobbyText("/st-places-paid") == "2" && of == inPlay() && rank >= 1 &&
                           rank <= of;
                },
                [] { dumpShown("tournament lobby status"); })
            .step(
                "seated at its table, the player is offered the way to it, not a seat, and the "
                "head tells the running time whole",
                [] {
                    QWidget* window = tournamentLobby();
                    QWidget* running =
                        window ? shownControl("/lblrunningtime", layoutPathOf(window)) : nullptr;
                    // A lone dash is a text that would fit its label, so it is ruled out by name:
                    // a running time has to be there as well as whole.
                    return window && lobbyText("/btn_takeseat") == "Go to table" &&
                           !controlWithText("Take seat", window) && running && textWhole(running) &&
                           shownText(running) != "—";
                },
                [] { dumpShown("tournament lobby actions"); })
            .shot("tournament lobby status")
            .step(
                "the Prizes tab", [] { return tournamentTab("Prizes"); },
                [] { click(tournamentTab("Prizes")); })
            .step(
                "the first place wins 65% of the $60 pool, the second 35%",
                [] {
                    // Of $60 the first place gets 65%, $39, and the second 35%, $21, which
                    // together use up the pool. The row count is tested before the rows are read.
                    const QStringList rows = gridRows("/lst_prize_distribution");
                    return rows.size() == 2 && rows[0] == "1\t$39 (65%)" &&
                           rows[1] == "2\t$21 (35%)";
                },
                [] { note(gridRows("/lst_prize_distribution").join(" | ")); })
            .shot("prizes")
            .step(
                "the Players tab", [] { return tournamentTab("Players"); },
                [] { click(tournamentTab("Players")); })
            .step(
                "it counts the players in play and lists the table's players with all the chips",
                [] {
                    // The caption's count and the list are checked in the same look. If the
                    // caption does not match, the list is not examined and the reason stays empty,
                    // so the rows are added to the report below.
                    QString why;
                    const bool shown = lobbyText("/lblcapresultslist") ==
                                           QString("Players in play: %1").arg(inPlay()) &&
                                       playersTabShowsTheTablesPlayers(&why);
                    // What differs, told once each time it changes, for the report.
                    static QString told;
                    const QString now = why + " | " + gridRows("/lstprize").join(" | ");
                    if (!shown && now != told)
                        note(told = now);
                    return shown;
                },
                [] {
                    // Run again for its reason alone, which this check writes whether it passes or
                    // not: the report then shows the agreeing names and the sum of the chips.
                    QString why;
                    playersTabShowsTheTablesPlayers(&why);
                    note(why);
                })
            .shot("players")
            .step(
                "the Tables tab", [] { return tournamentTab("Tables"); },
                [] { click(tournamentTab("Tables")); })
            .step(
                "it lists the one table the room deals, with the players seated there",
                [] {
                    QString why;
                    const bool shown = tablesTabShowsTheTable(&why);
                    static QString told;
                    // The reason holds both sides of the comparison, so a new line appears
                    // whenever the list or the table changes while they disagree.
                    if (!shown && why != told)
                        note(told = why);
                    return shown;
                },
                [] {
                    QString why;
                    tablesTabShowsTheTable(&why);
                    note(why);
                })
            .shot("tables")
            .step(
                "the Status tab", [] { return tournamentTab("Status"); },
                [] { click(tournamentTab("Status")); });
        // The level at its time: its clock run out, the table and the tournament's lobby tell
        // the next level within a few seconds, not the level ending in 0 s until the next hand.
        auto ended = std::make_shared<std::pair<int, QElapsedTimer>>(-1, QElapsedTimer());
        // Works in two stages over repeated looks: first it waits for a level to run out and
        // remembers which one and when, then it measures how soon the next one is told.
        j.step(
             "the level's clock runs out and the next level shows at once at the table and in "
             "the tournament's lobby",
             [ended] {
                 const int left = countdownSeconds(shownText(shownControl("/level_time", kTable)));
                 const int level = shownText(shownControl("/level", kTable)).toInt();
                 // An unreadable clock or level settles nothing in either stage, so the look is
                 // simply passed over.
                 if (left < 0 || level < 1)
                     return false;
                 // -1 means that no level has been seen to run out yet. The timer is not started
                 // until then, so it must not be read before this test.
                 if (ended->first < 0) {
                     // One second left is taken as the end, because a look may fall just before or
                     // after 0 and miss it. The measured time can thus include about a second of
                     // the old level.
                     if (left <= 1) {
                         ended->first = level;
                         ended->second.start();
                     }
                     // The look that catches the end does not pass the step; the new level has to
                     // be seen in a later one.
                     return false;
                 }
                 QWidget* window = tournamentLobby();
                 // More than 20 s left shows that the new level's own clock of 40 s is running,
                 // not the old one's last seconds under a new number. With level 1 ended, "2" and
                 // 39 s at the table and "Level 2" in the lobby pass.
                 const bool told = level > ended->first && left > 20 && window &&
                                   controlWithText(QString("Level %1").arg(level), window);
                 // Set after the first report, so a level that comes late is told once however
                 // many looks follow.
                 static bool noted = false;
                 if (!told && ended->second.elapsed() > 4000 && !noted) {
                     noted = true;
                     note(QString("4 s after level %1 ran out the table shows level %2 ending "
                                  "in %3 s")
                              .arg(ended->first)
                              .arg(level)
                              .arg(left));
                 }
                 // The time is measured from the end of the level, so a change that is told later
                 // than 4 s does not pass, and neither do later looks.
                 return told && ended->second.elapsed() <= 4000;
             },
             {}, 150000)
            .shot("the next level at its time")
            .step(
                "a later level comes, the table dealing its blinds, its clock counting a level "
                "of 40 s",
                [] {
                    // Level, clock and blinds are read together, so they describe the same moment.
                    // The upper bound of 40 rejects a clock counting a level of some other length.
                    const int left =
                        countdownSeconds(shownText(shownControl("/level_time", kTable)));
                    const int level = shownText(shownControl("/level", kTable)).toInt();
                    // Level 2 must show "10/20" and level 3 "20/40". The level is tested first,
                    // which also keeps an unreadable one, read as 0, from reaching levelBlinds.
                    return level >= 2 && left >= 0 && left <= 40 &&
                           shownText(shownControl("/cur_blind", kTable)) == levelBlinds(level, "/");
                },
                [] {
                    note(QString("level %1, blinds %2, level ends %3")
                             .arg(shownText(shownControl("/level", kTable)))
                             .arg(shownText(shownControl("/cur_blind", kTable)))
                             .arg(shownText(shownControl("/level_time", kTable))));
                },
                150000)
            .step(
                "the tournament's lobby tells the table's level and blinds",
                [] {
                    QWidget* window = tournamentLobby();
                    const int level = shownText(shownControl("/level", kTable)).toInt();
                    // The table's level is the measure for both texts here. The blinds are the
                    // same numbers as at the table, but this window puts spaces around the slash,
                    // "10 / 20".
                    return window && level >= 2 &&
                           controlWithText(QString("Level %1").arg(level), window) &&
                           lobbyText("/st-blinds") == levelBlinds(level, " / ");
                },
                [] { dumpShown("level in the tournament lobby"); })
            .step(
                "the table's title names the tournament, then its level",
                [] {
                    QWidget* table = shownWindow(kTable);
                    // The start of the title is compared, so the level's number may be any. A
                    // title that tells of a coming break fails, as this tournament is expected to
                    // show none.
                    return table && table->windowTitle().startsWith(kSitAndGo + " - Level") &&
                           !table->windowTitle().contains("Break in");
                },
                [] {
                    // The table may close between the check and this note, so it is looked up and
                    // tested again.
                    if (QWidget* table = shownWindow(kTable))
                        note("title: " + table->windowTitle());
                })
            .shot("second level");
        closeProgram(j);
    });
    // The value carries no meaning; it gives the constant something to be initialised with, which
    // is what makes the registrations run.
    return true;
}();

}  // namespace tournamentjourneys
}  // namespace vzjourney
