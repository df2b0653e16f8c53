// Journeys at a table: hands played with every kind of action, the room going down and coming
// back during a hand, the program closed while the player sits, a rummy table left during a
// hand, a rummy turn played from its buttons, a note on another player kept over a restart, and
// a player's chat blocked from his menu.

#include <QColor>
#include <QFontInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>

#include "controls/touchlist/QtTouchedListView.h"
#include "services/common/QtText.h"
#include "table/graphics/SceneItems.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace tablejourneys {

const QString kRummyLeaveWords = "The hand is not over yet";
const QString kRummyTable = "/table_rummy";

QString handShown() {
    return shownText(shownControl("/lblcurhandval", kTable));
}

// The hands the table shows, one after another.
class CHandsSeen {
public:
    void look() {
        const QString hand = handShown();
        if (!hand.isEmpty())
            m_seen.insert(hand);
    }
    int count() const { return m_seen.size(); }
    bool contains(const QString& hand) const { return m_seen.contains(hand); }
    void clear() { m_seen.clear(); }

private:
    QSet<QString> m_seen;
};

const QString kNoteText = "Bluffs the river";
// The note's second line, typed after Return.
const QString kNoteSecondLine = "Folds to a 3-bet";
const QString kNoteLines = kNoteText + "\n" + kNoteSecondLine;

// The centres of the other eight seats of a nine-seat table, the player's own drawn at the
// bottom, as parts of the table window's width and height.
const QPointF kOtherSeats[] = {{0.225, 0.631},  {0.13, 0.431},   {0.1375, 0.231}, {0.3625, 0.117},
                               {0.6375, 0.117}, {0.8625, 0.231}, {0.87, 0.431},   {0.775, 0.631}};

// The felt between the seats and the board, where a click opens no seat's menu.
QPoint besideTheSeats(QWidget* table) {
    return QPoint(table->width() / 2, table->height() * 2 / 5);
}

QWidget* playerMenuNote() {
    return usableControl(kPlayerMenu + "/note_window", kTable);
}

// Where the row of the list at the path that names (or, with `named` false, does not name) the
// player lies in its viewport, once its rows are at rest; nothing while none is.
std::optional<QPoint> listRowOf(const QString& path, const QString& player, bool named) {
    auto* view = qobject_cast<QGraphicsView*>(shownControl(path, kTable));
    if (!view || !view->scene() || player.isEmpty())
        return std::nullopt;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* cell = qobject_cast<Zevaz::scl::QtTouchedListViewCell*>(item->toGraphicsObject());
        if (!cell || !cell->isVisible() || cell->isAnimating() || cell->opacity() < 1.0)
            continue;
        const QString text = Zevaz::cc::toQString(cell->cellData().leftText).trimmed();
        if (!text.isEmpty() && (text == player) == named)
            return view->mapFromScene(cell->sceneBoundingRect().center());
    }
    return std::nullopt;
}

// A click on that row, on the list's viewport as the mouse clicks it.
void clickListRow(const QString& path, const QString& player, bool named) {
    auto* view = qobject_cast<QGraphicsView*>(shownControl(path, kTable));
    if (const std::optional<QPoint> at = listRowOf(path, player, named); view && at)
        clickAt(view->viewport(), *at);
}

// The note's editor at the path: the control or the text editor inside it.
QTextEdit* noteEditor(const QString& path) {
    QWidget* control = usableControl(path, kTable);
    if (!control)
        return nullptr;
    if (auto* editor = qobject_cast<QTextEdit*>(control))
        return editor;
    return control->findChild<QTextEdit*>();
}

// Clicks the seats round the table, one a while, until another player's menu opens.
class CSeatClicker {
public:
    bool menuOpen() {
        if (playerMenuNote())
            return true;
        QWidget* table = tableWindow();
        if (!table || messageBox() || !m_pace.due())
            return false;
        const QPointF& at = kOtherSeats[m_next++ % std::size(kOtherSeats)];
        m_clicked = QPoint(static_cast<int>(at.x() * table->width()),
                           static_cast<int>(at.y() * table->height()));
        clickAt(table, m_clicked);
        return false;
    }
    // Where the seat whose menu opened was clicked, in the table window.
    QPoint clicked() const { return m_clicked; }

private:
    QPoint m_clicked;
    std::size_t m_next = 0;
    CPace m_pace{2000};
};

// At the rummy table: a free seat taken with the whole buy-in, then the next hand dealt with
// the player in it (its participation question answered Yes).
void seatAtRummyForAHand(CJourney& j) {
    auto lastSeat = std::make_shared<int>(-1);
    auto seatClicks = std::make_shared<CPace>(3000);
    auto seatedHand = std::make_shared<QString>();
    j.step(
         "a click on a free seat offers it: the buy-in dialog",
         [lastSeat, seatClicks] {
             if (shownWindow("/seat_cash"))
                 return true;
             if (!seatClicks->due())
                 return false;
             // The free seats show "Sit here": left, right and top of the table.
             static const QPointF kSeats[] = {{0.143, 0.643}, {0.858, 0.643}, {0.5, 0.148}};
             QWidget* table = shownWindow(kRummyTable);
             if (table && !messageBox()) {
                 *lastSeat = (*lastSeat + 1) % 3;
                 const QPointF& at = kSeats[*lastSeat];
                 clickAt(table, QPoint(static_cast<int>(at.x() * table->width()),
                                       static_cast<int>(at.y() * table->height())));
             }
             return false;
         },
         [] { chooseTheMostChips(); })
        .step(
            "OK takes the seat", [] { return usableControl("/btn_ok", "/seat_cash"); },
            [] { click(usableControl("/btn_ok", "/seat_cash")); })
        .step(
            "the dialog closes", [] { return !shownWindow("/seat_cash"); },
            [seatedHand] { *seatedHand = shownText(shownControl("/lblcurhandval", kRummyTable)); })
        .shot("buy-in taken")
        .step(
            "the next hand starts with the player at the table",
            [seatedHand] {
                if (answerNextGame())
                    return false;
                const QString hand = shownText(shownControl("/lblcurhandval", kRummyTable));
                return !hand.isEmpty() && hand != *seatedHand;
            },
            {}, 4 * 60 * 1000)
        .step("the hand is dealt", after(3000));
}

void closePlayerMenu(CJourney& j) {
    j.step(
         "the menu's Close closes it",
         [] { return usableControl(kPlayerMenu + "/btn-close", kTable); },
         [] { click(usableControl(kPlayerMenu + "/btn-close", kTable)); })
        .step("the menu is closed", [] { return !playerMenuNote(); });
}

// The table chat's lines by author ("12:04 Mirel: gg" is Mirel's "gg"), as the chat panel of
// the table window shows them; the dealer's lines and the player's own left out.
QMap<QString, QStringList> chatByAuthor() {
    static const QRegularExpression line("^(?:\\S+ )?([^>\\s]+)>\\s*(.*)$");
    QMap<QString, QStringList> lines;
    const QString chat = shownText(shownControl("/chatwindow", kTable));
    for (const QString& text : chat.split('\n')) {
        const QRegularExpressionMatch found = line.match(text.trimmed());
        if (found.hasMatch() && found.captured(1) != "Dealer" && found.captured(1) != "demo")
            lines[found.captured(1)] << found.captured(2).trimmed();
    }
    return lines;
}

// The texts of the chat balloons the table window draws over its seats now.
QStringList balloonTexts() {
    QStringList texts;
    QWidget* table = shownWindow(kTable);
    const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!text || !text->isVisible() || text->zValue() != 2147483647.0)
            continue;
        kel::base::CStringUtf8 shown;
        text->text().getText(shown);
        if (!shown.isEmpty())
            texts << QString::fromUtf8(shown.c_str());
    }
    return texts;
}

// Opens the table's chat panel when it is not shown; ready once it shows.
bool tableChatShown() {
    if (shownControl("/chatwindow", kTable))
        return true;
    if (QWidget* expand = expandChatButton())
        click(expand);
    return false;
}

// What the table shows of the room players' chat while one of them is blocked: his lines
// must show neither in the chat nor in a balloon, while the others' come on.
class CBlockedChatWatch {
public:
    QString blocked;  // his name
    QString line;     // what he says after each hand
    bool shownBlocked = false;
    QString whatShowed;
    // Every player's lines the chat showed so far.
    QMap<QString, QStringList> heard;

    void hear() {
        const QMap<QString, QStringList> lines = chatByAuthor();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            heard[it.key()] = it.value();
    }

    // From now on: the lines in the chat count as seen.
    void start() {
        m_seenAtStart = 0;
        const QMap<QString, QStringList> lines = chatByAuthor();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (it.key() != blocked)
                m_seenAtStart += it.value().size();
        m_blockedAtStart = lines.value(blocked).size();
        m_othersBalloon = false;
    }

    // True once others said lines after two hands and one of them showed in a balloon, or as
    // soon as something of the blocked player showed.
    bool look() {
        const QMap<QString, QStringList> lines = chatByAuthor();
        int others = 0;
        int speakers = 0;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (it.key() == blocked)
                continue;
            others += it.value().size();
            ++speakers;
        }
        if (lines.value(blocked).size() > m_blockedAtStart) {
            shownBlocked = true;
            whatShowed = "a new chat line of " + blocked;
        }
        for (const QString& text : balloonTexts()) {
            if (text == line) {
                shownBlocked = true;
                whatShowed = "a balloon with \"" + line + "\"";
                continue;
            }
            for (auto it = lines.begin(); it != lines.end(); ++it)
                if (it.key() != blocked && it.value().contains(text))
                    m_othersBalloon = true;
        }
        return shownBlocked ||
               (speakers >= 2 && others >= m_seenAtStart + 2 * speakers && m_othersBalloon);
    }

private:
    int m_seenAtStart = 0;
    int m_blockedAtStart = 0;
    bool m_othersBalloon = false;
};

// Over the next hands: the other players' lines come into the chat and their balloons, the
// blocked player's do not.
void othersChatButNotTheBlocked(CJourney& j, const std::shared_ptr<CBlockedChatWatch>& watch,
                                const QString& where) {
    j.step(
         "the table's chat panel is open " + where, [] { return tableChatShown(); }, {}, 60 * 1000)
        .step(
            "the other players chat on " + where, [watch] { return watch->look(); },
            [watch] {
                QStringList said;
                const QMap<QString, QStringList> lines = chatByAuthor();
                for (auto it = lines.begin(); it != lines.end(); ++it)
                    said << it.key() + " " + QString::number(it.value().size());
                note("lines by player: " + said.join(", ") +
                     "; balloons now: " + balloonTexts().join(" | "));
            },
            3 * 60 * 1000)
        .step(
            "nothing of the blocked player shows " + where,
            [watch] {
                if (watch->shownBlocked)
                    note("shown: " + watch->whatShowed);
                return !watch->shownBlocked;
            },
            {}, 1000)
        .shot("chat " + where);
}

// The table menu's Animation entry chosen, then the menu opened again until it shows the
// entry ticked as asked.
void switchTableAnimation(CJourney& j, bool on) {
    chooseFromTableMenu(j, "Animation");
    auto looks = std::make_shared<CPace>(2000);
    j.step(QString("the table's menu shows Animation %1").arg(on ? "on" : "off"), [looks, on] {
        QAction* entry = nullptr;
        if (QMenu* menu = menuOffering("Animation", &entry)) {
            const bool shown = entry->isChecked() == on;
            menu->close();
            return shown;
        }
        if (QWidget* table = shownWindow(kTable); table && looks->due())
            rightClickAt(table, besideTheSeats(table));
        return false;
    });
}

const QString kConnectionLost = "Connection lost. Reconnecting...";

// The centre of the player's own seat on the table, or (-1, -1) when it is not drawn.
QPointF ownSeatCentre() {
    QWidget* table = shownWindow(kTable);
    const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return {-1, -1};
    QRectF seat;
    for (QGraphicsItem* item : view->scene()->items()) {
        const QString tip = item->toolTip();
        if (!item->isVisible() || (tip != "Player: demo" && !tip.startsWith("Player: demo<")))
            continue;
        const QRectF rect = item->sceneBoundingRect();
        if (rect.width() * rect.height() > seat.width() * seat.height())
            seat = rect;
    }
    return seat.isEmpty() ? QPointF(-1, -1) : seat.center();
}

// The move clocks the table's seats show now ("26 s"), as one text.
QString moveClocks() {
    QWidget* table = shownWindow(kTable);
    const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return {};
    static const QRegularExpression kClock("^\\d+ s$");
    QStringList clocks;
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!text || !text->isVisible())
            continue;
        kel::base::CStringUtf8 raw;
        text->text().getText(raw);
        const QString shown = QString::fromUtf8(raw.c_str()).simplified();
        if (kClock.match(shown).hasMatch())
            clocks << shown;
    }
    clocks.sort();
    return clocks.join(", ");
}

QWidget* ownTurnButton() {
    QWidget* table = shownWindow(kTable);
    for (const char* path : {"/btnaction2", "/btnaction1", "/btnaction6"})
        if (QWidget* button = table ? controlIn(table, path) : nullptr;
            button && button->isEnabled())
            return button;
    return nullptr;
}

// What the player had at his turn before the room went away.
struct CBeforeAway {
    QPointF seat;
    QString clocks;
    QString clocksAway;
    QString hand;
};

const bool registered = [] {
    registerJourney("play", [](CJourney& j) {
        sitDownAtOrion(j);
        playHands(j, 5);
        // Then as a player at many tables plays: the table's animations switched off from its
        // menu, the hands come as fast as the room deals them; on again for what follows.
        switchTableAnimation(j, false);
        playHands(j, 15);
        switchTableAnimation(j, true);
        j.shot("hands played")
            .step(
                "the chat button opens the table's chat",
                [] {
                    // A buy-in the table offers after the last hand is declined first.
                    if (QWidget* buyIn = shownWindow("/seat_cash")) {
                        if (QWidget* cancel = controlWithText("Cancel", buyIn))
                            click(cancel);
                        return false;
                    }
                    return expandChatButton() != nullptr;
                },
                [] { click(expandChatButton()); })
            // Shown is not yet seen: the chat slides in from the window's top, and a strip
            // left there or under the option boxes would show the player nothing.
            .step("the chat lies in the strip below the table, over the option boxes",
                  [] { return tableChatInStrip() != nullptr; })
            .step("the chat tells who won",
                  [] {
                      const QString chat = shownText(tableChatInStrip());
                      return chat.contains("won", Qt::CaseInsensitive) ||
                             chat.contains("wins", Qt::CaseInsensitive);
                  })
            .shot("chat");
        // Out of his hand the table offers chips (below). Nobody acts for him from here on, so
        // he would be dealt into every hand and out of one only for the moment between the
        // room's clock folding him and the next deal: he sits out first, folding at his turn.
        chooseFromTableMenu(j, "Sit out on all tables");
        auto folds = std::make_shared<CPace>(1000);
        j.step(
            "the player sits out: the table offers I'm back",
            [folds] {
                // The question a fold asks when a check is free: fold anyway.
                if (answerAnyBoxYes())
                    return false;
                if (QWidget* fold = usableControl("/btnaction1", kTable); fold && folds->due())
                    clickApart(fold);
                return shownControl("/btnback", kTable) != nullptr;
            },
            {}, 3 * 60 * 1000);
        // The table's own button offers chips whenever the seat may take more; a seat that won
        // its way to the table's maximum is told so instead (it sits out: its stack stays).
        auto atMaximum = std::make_shared<bool>(false);
        j.step(
             "the table offers its Add chips button",
             [] { return usableControl("/btn-add-money", kTable) != nullptr; },
             [] { click(usableControl("/btn-add-money", kTable)); })
            .step(
                "the Add chips button opens the add-chips dialog, or says the seat holds the "
                "maximum",
                [atMaximum] {
                    if (shownWindow("/seat_cash"))
                        return true;
                    QWidget* box = messageBox();
                    *atMaximum =
                        box && textsOf(box).contains("You already have the maximum buy-in");
                    return *atMaximum;
                })
            .shot("add chips button")
            .step(
                "its Cancel (or the box's OK) closes it", [] { return true; },
                [] {
                    if (QWidget* dialog = shownWindow("/seat_cash"))
                        click(controlWithText("Cancel", dialog));
                    else if (QWidget* box = messageBox())
                        click(boxButton(box, "OK"));
                })
            .step("the add-chips dialog is closed",
                  [] { return !shownWindow("/seat_cash") && !messageBox(); });
        // A click on the table beside the seats goes to the cashier where the seat may take
        // more: the add-chips dialog. At the maximum it offers nothing: two clicks open nothing.
        auto feltClicks = std::make_shared<CPace>(3000);
        auto clicks = std::make_shared<int>(0);
        j.step(
             "a click on the table beside the seats offers chips, or nothing at the maximum",
             [feltClicks, clicks, atMaximum] {
                 if (shownWindow("/seat_cash") || messageBox())
                     return !*atMaximum;
                 if (*atMaximum && *clicks >= 2 && feltClicks->due())
                     return true;
                 if (QWidget* table = shownWindow(kTable); table && feltClicks->due()) {
                     clickAt(table, besideTheSeats(table));
                     ++*clicks;
                 }
                 return false;
             },
             [] { dumpShown("chips offered"); })
            .shot("chips offered")
            .step(
                "its Cancel closes it", [] { return true; },
                [] {
                    if (QWidget* dialog = shownWindow("/seat_cash"))
                        click(controlWithText("Cancel", dialog));
                })
            .step("the offer is closed",
                  [] { return !shownWindow("/seat_cash") && !messageBox(); });
        leaveTable(j);
        closeProgram(j);
    });

    // The room ends as a crash ends it and starts again on the same ports: the table says the
    // connection is lost, then tells the player his seat went with it (the room started again
    // knows none) and follows the room's hands again, the lobby listing the tables and showing
    // the wallet the room holds, his chips back in it.
    registerJourney("room-restart", [](CJourney& j) {
        sitDownAtOrion(j);
        auto before = std::make_shared<QString>();
        auto after = std::make_shared<CHandsSeen>();
        auto seatedBalance = std::make_shared<qint64>(-1);
        j.step(
             "a hand is being played", [] { return !handShown().isEmpty(); },
             [before, seatedBalance] {
                 *before = handShown();
                 *seatedBalance = shownBalanceCents();
                 note("balance seated " + QString::number(*seatedBalance));
                 note("room restart");
             })
            .step("the table tells the connection is lost",
                  [] { return textWasShown("Connection lost. Reconnecting..."); })
            .shot("connection lost")
            .step("the table is connected again",
                  [] { return controlWithText("Connection lost. Reconnecting...") == nullptr; })
            .step(
                "the table tells him his seat was lost, its chips back in his account",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains(kSeatLost) && boxButton(box, "OK");
                },
                {}, 2 * 60 * 1000)
            .shot("seat lost")
            .step(
                "OK closes the box", [] { return true; },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is closed", [] { return messageBox() == nullptr; })
            .step(
                "the table follows the room's hands again",
                [before, after] {
                    after->look();
                    // Two new hands: the table moves from one to the next.
                    return after->count() >= 3 ||
                           (after->count() >= 2 && !after->contains(*before));
                },
                {}, 5 * 60 * 1000)
            .shot("table again")
            .step("the lobby lists the tables again",
                  [] { return rowButton("Orion", "/btn-play") || rowButton("Vega", "/btn-play"); })
            .step(
                "the lobby's wallet has his chips back",
                [seatedBalance] { return shownBalanceCents() > *seatedBalance; },
                [] { note("balance after " + QString::number(shownBalanceCents())); })
            .shot("lobby again")
            .step("the table told the lost seat once: no box over it again",
                  [] { return messageBox() == nullptr; });
        closeProgram(j);
    });

    // The room goes away at the player's turn and stays away a while: the table says so plainly
    // over the board, keeps his seat where it was and the layout he had, and his clock stands
    // still; when the room is back (started again, without his seat) the table tells him the
    // seat was lost and follows its hands again.
    registerJourney("room-away", [](CJourney& j) {
        sitDownAtOrion(j);
        auto before = std::make_shared<CBeforeAway>();
        j.step(
             "the player's turn comes",
             [] {
                 if (answerAnyBoxYes())
                     return false;
                 return ownTurnButton() != nullptr && !ownSeatCentre().isNull() &&
                        ownSeatCentre().x() >= 0;
             },
             [before] {
                 before->seat = ownSeatCentre();
                 before->clocks = moveClocks();
                 before->hand = handShown();
             },
             5 * 60 * 1000)
            .step("his clock runs", after(2100),
                  [before] {
                      const QString clocks = moveClocks();
                      note("the clocks: " + before->clocks + " then " + clocks);
                      if (clocks.isEmpty() || clocks == before->clocks)
                          note("FAIL no clock runs at the player's turn");
                      note("room stop");
                  })
            .step(
                "the table shows plainly over the board that the connection is lost",
                [] {
                    QWidget* table = shownWindow(kTable);
                    QWidget* notice = controlWithText(kConnectionLost, table);
                    if (!notice)
                        return false;
                    const QRect at(notice->mapTo(table, QPoint(0, 0)), notice->size());
                    note(QString("the notice: %1x%2 at %3,%4 in a table of %5x%6")
                             .arg(at.width())
                             .arg(at.height())
                             .arg(at.x())
                             .arg(at.y())
                             .arg(table->width())
                             .arg(table->height()));
                    const QFont font = notice->font();
                    if (at.height() < 36 || QFontInfo(font).pixelSize() < 16)
                        note("FAIL the notice is small");
                    if (std::abs(at.center().x() - table->width() / 2) > table->width() / 10 ||
                        at.top() < table->height() / 5 || at.bottom() > table->height() * 4 / 5)
                        note("FAIL the notice is not over the board");
                    return true;
                },
                {}, 60 * 1000)
            .step("the notice has settled", after(500),
                  [before] { before->clocksAway = moveClocks(); })
            .shot("connection lost")
            .step("while the room is away the seat, the layout and the clock stay as they were",
                  after(2000),
                  [before] {
                      const QPointF seat = ownSeatCentre();
                      if (seat.x() < 0 || (seat - before->seat).manhattanLength() > 2)
                          note(QString("FAIL the player's seat moved from %1,%2 to %3,%4")
                                   .arg(before->seat.x())
                                   .arg(before->seat.y())
                                   .arg(seat.x())
                                   .arg(seat.y()));
                      QWidget* table = shownWindow(kTable);
                      if (!controlWithText("demo", table))
                          note("FAIL the table no longer names the player: " +
                               textsOf(table).simplified());
                      if (!controlWithText(kConnectionLost, table))
                          note("FAIL the notice went while the room is away");
                      const QString clocks = moveClocks();
                      note("the clocks away: " + before->clocksAway + " then " + clocks);
                      if (clocks.isEmpty() || clocks != before->clocksAway)
                          note("FAIL the clock runs on while the room is away");
                  })
            .shot("room away")
            .step(
                "the room starts again", [] { return true; }, [] { note("room start"); })
            .step(
                "the table is connected again: the notice goes",
                [] { return controlWithText(kConnectionLost) == nullptr; }, {}, 2 * 60 * 1000)
            // The room started again knows no seat of his: the table tells him so.
            .step(
                "the table tells him his seat was lost, its chips back in his account",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains(kSeatLost) && boxButton(box, "OK");
                },
                [] { click(boxButton(messageBox(), "OK")); }, 2 * 60 * 1000)
            .step(
                "the table follows the room's hands again",
                [before] {
                    answerAnyBoxYes();
                    const QString hand = handShown();
                    return !hand.isEmpty() && hand != before->hand;
                },
                {}, 5 * 60 * 1000)
            .shot("table again");
        closeProgram(j);
    });

    // Closed while seated: the program asks, the player leaves the table and the program ends.
    registerJourney("close-seated", [](CJourney& j) {
        sitDownAtOrion(j);
        j.step(
             "the lobby's close box asks to close the program", [] { return lobby(); },
             [] { closeWindow(lobby()); })
            .step(
                "the program asks before it closes, telling him he is seated",
                [] {
                    return messageBox() &&
                           textsOf(messageBox())
                               .contains("You are seated at a table. Do you want to quit anyway?");
                },
                [] {
                    dumpShown("close question");
                    note("question: " + textsOf(messageBox()).replace('\n', ' '));
                })
            .shot("close question")
            .step(
                "Yes answers it", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
                [] { click(boxButton(messageBox(), "Yes")); });
    });
    // Leaving a rummy table during a hand the player is dealt into asks with the rummy words;
    // No keeps him at the table, Yes leaves it.
    registerJourney("rummy-leave", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Cygnus");
        auto leaveClicks = std::make_shared<CPace>(3000);
        seatAtRummyForAHand(j);
        j.shot("seated at rummy")
            .step(
                "Leave during a hand asks with the rummy words",
                [leaveClicks] {
                    QWidget* box = messageBox();
                    if (!box) {
                        QWidget* leave = usableControl("/btnleave", kRummyTable);
                        if (leave && leaveClicks->due())
                            click(leave);
                        return false;
                    }
                    const QString text = textsOf(box);
                    if (text.contains(kRummyLeaveWords))
                        return true;
                    // The next game's question is answered Yes; between hands the common
                    // leave question No.
                    const bool nextGame = text.contains("Play the next game");
                    if (QWidget* answer = boxButton(box, nextGame ? "Yes" : "No"))
                        click(answer);
                    return false;
                },
                [] { note("question: " + textsOf(messageBox()).replace('\n', ' ')); },
                4 * 60 * 1000)
            .shot("rummy leave question")
            .step(
                "No keeps the player at the table",
                [] { return messageBox() && boxButton(messageBox(), "No"); },
                [] { click(boxButton(messageBox(), "No")); })
            .step("the table stays open", [] { return !messageBox() && shownWindow(kRummyTable); })
            .shot("still at rummy")
            .step("Leave again asks, and Yes leaves the table",
                  [leaveClicks] {
                      if (answerAnyBoxYes())
                          return false;
                      if (!shownWindow(kRummyTable))
                          return true;
                      QWidget* leave = usableControl("/btnleave", kRummyTable);
                      if (leave && leaveClicks->due())
                          click(leave);
                      return false;
                  })
            .step("the table window is closed", [] { return !shownWindow(kRummyTable); });
        closeProgram(j);
    });
    // The player's turn at rummy shows the draw buttons; a click on "Draw from closed" takes a
    // card and the buttons turn to Discard and Finish. Leaving then asks with the rummy words.
    registerJourney("rummy-turn", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Cygnus");
        seatAtRummyForAHand(j);
        const auto drawButton = [] {
            QWidget* draw = usableControl("/btnaction3", kRummyTable);
            return draw && shownText(draw).contains("Draw from closed") ? draw : nullptr;
        };
        auto leaveClicks = std::make_shared<CPace>(3000);
        j.step(
             "the player's turn shows the draw buttons",
             [drawButton] {
                 if (answerNextGame())
                     return false;
                 return drawButton() != nullptr;
             },
             [] {
                 QStringList shown;
                 for (int i = 1; i <= 7; ++i)
                     if (QWidget* button =
                             shownControl(QString("/btnaction%1").arg(i), kRummyTable))
                         shown << shownText(button).simplified();
                 note("buttons: " + shown.join(", "));
             },
             4 * 60 * 1000)
            .shot("rummy turn")
            .step(
                "Draw from closed takes a card", [drawButton] { return drawButton() != nullptr; },
                [drawButton] { click(drawButton()); })
            .step("the buttons turn to Discard and Finish",
                  [] {
                      QWidget* discard = shownControl("/btnaction4", kRummyTable);
                      QWidget* finish = shownControl("/btnaction5", kRummyTable);
                      return discard && finish && shownText(discard).contains("Discard") &&
                             shownText(finish).contains("Finish") &&
                             !shownControl("/btnaction3", kRummyTable);
                  })
            .shot("rummy card drawn")
            .step("Leave asks with the rummy words, and Yes leaves the table",
                  [leaveClicks] {
                      if (QWidget* box = messageBox()) {
                          if (textsOf(box).contains(kRummyLeaveWords))
                              if (QWidget* yes = boxButton(box, "Yes"))
                                  click(yes);
                          return false;
                      }
                      if (!shownWindow(kRummyTable))
                          return true;
                      QWidget* leave = usableControl("/btnleave", kRummyTable);
                      if (leave && leaveClicks->due())
                          click(leave);
                      return false;
                  })
            .step("the table window is closed", [] { return !shownWindow(kRummyTable); });
        closeProgram(j);
    });
    // A note typed in another player's menu is kept when the menu closes: it shows when the
    // menu opens again, and after the program is started again (the next journey).
    registerJourney("player-note", [](CJourney& j) {
        sitDownAtOrion(j);
        auto clicker = std::make_shared<CSeatClicker>();
        j.step(
             "a click on another player's seat opens his menu",
             [clicker] { return clicker->menuOpen(); }, {}, 60 * 1000)
            .shot("player menu")
            .step(
                "a note of two lines is typed in the menu", [] { return playerMenuNote(); },
                [] {
                    typeInto(playerMenuNote(), kNoteText);
                    pressKey(playerMenuNote(), Qt::Key_Return);
                    QTest::keyClicks(playerMenuNote(), kNoteSecondLine);
                })
            .step("the note reads as typed, over two lines",
                  [] { return shownText(playerMenuNote()).trimmed() == kNoteLines; })
            .shot("note typed");
        closePlayerMenu(j);
        auto again = std::make_shared<CSeatClicker>();
        j.step(
             "the same seat opens the menu again", [again] { return again->menuOpen(); }, {},
             60 * 1000)
            .step("the menu shows the note with its line break",
                  [] { return shownText(playerMenuNote()).trimmed() == kNoteLines; })
            .shot("note shown");
        closePlayerMenu(j);
        closeProgram(j);
    });
    // A note and a colour label given in another player's menu show on his seat once the menu
    // closes: a ring in the label's colour round his plate and a note sheet on it.
    registerJourney("player-note-label-seat", [](CJourney& j) {
        sitDownAtOrion(j);
        auto clicker = std::make_shared<CSeatClicker>();
        j.step(
             "a click on another player's seat opens his menu",
             [clicker] { return clicker->menuOpen(); }, {}, 60 * 1000)
            .step(
                "a note is typed in the menu", [] { return playerMenuNote(); },
                [] { typeInto(playerMenuNote(), "Calls every raise"); })
            .step(
                "the red colour label is picked",
                [] { return usableControl(kPlayerMenu + "/chk-color-label-7", kTable); },
                [] { click(usableControl(kPlayerMenu + "/chk-color-label-7", kTable)); })
            .shot("note and label chosen");
        closePlayerMenu(j);
        j.step("his seat is ringed in red and carries the note's sheet", [clicker] {
             QWidget* table = tableWindow();
             if (!table)
                 return false;
             const QImage image = table->grab().toImage();
             // The plate is about 120 by 44 of an 800 by 700 table round the clicked point.
             const QPoint at = clicker->clicked();
             const int dx = table->width() * 80 / 800;
             const int dy = table->height() * 36 / 700;
             int red = 0;
             int sheet = 0;
             for (int y = std::max(0, at.y() - dy); y < std::min(image.height(), at.y() + dy); ++y)
                 for (int x = std::max(0, at.x() - dx); x < std::min(image.width(), at.x() + dx);
                      ++x) {
                     const QColor c = image.pixelColor(x, y);
                     red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                     sheet += c.red() > 220 && c.green() > 200 && c.blue() > 130 && c.blue() < 190;
                 }
             return red > 50 && sheet > 10;
         }).shot("note and label on the seat");
        closeProgram(j);
    });
    // The room's players chat after each hand; one of them is blocked from his menu. His lines
    // then show nowhere: not in the table's chat, not in a balloon, not at the table opened
    // again after the player left it; the others' lines still do.
    registerJourney("chat-block", [](CJourney& j) {
        sitDownAtOrion(j);
        auto watch = std::make_shared<CBlockedChatWatch>();
        j.step(
             "the table's chat panel is open", [] { return tableChatShown(); }, {}, 60 * 1000)
            .step(
                "the room's players chat after a hand", [] { return chatByAuthor().size() >= 2; },
                [watch] { watch->hear(); }, 3 * 60 * 1000)
            .shot("players chat");
        auto clicker = std::make_shared<CSeatClicker>();
        j.step(
             "a click on another player's seat opens his menu",
             [clicker] { return clicker->menuOpen(); }, {}, 60 * 1000)
            .step(
                "the menu names a player whose line the chat showed",
                [watch] {
                    const QString name = playerMenuName();
                    // The menu may stand over the chat: its lines were read before.
                    watch->hear();
                    if (name.isEmpty() || watch->heard.value(name).isEmpty())
                        return false;
                    watch->blocked = name;
                    watch->line = watch->heard.value(name).last();
                    return true;
                },
                [watch] {
                    note("blocking " + watch->blocked + ", who says \"" + watch->line + "\"");
                },
                60 * 1000)
            .step(
                "the menu's block button blocks his chat",
                [] { return usableControl(kPlayerMenu + "/btn-block-messages", kTable); },
                [watch] { click(usableControl(kPlayerMenu + "/btn-block-messages", kTable)); })
            .shot("blocked in the menu");
        closePlayerMenu(j);
        j.step(
            "the chat panel is open again", [] { return tableChatShown(); },
            [watch] { watch->start(); }, 60 * 1000);
        othersChatButNotTheBlocked(j, watch, "at the table");
        leaveTable(j);
        openTableByDoubleClick(j, "Orion");
        j.step(
            "the table opened again shows its chat", [] { return tableChatShown(); },
            [watch] { watch->start(); }, 60 * 1000);
        othersChatButNotTheBlocked(j, watch, "at the table opened again");
        closeProgram(j);
    });
    registerJourney("player-note-kept", [](CJourney& j) {
        sitDownAtOrion(j);
        auto clicker = std::make_shared<CSeatClicker>();
        j.step(
             "a click on the same player's seat opens his menu",
             [clicker] { return clicker->menuOpen(); }, {}, 60 * 1000)
            .step(
                "the menu shows the note typed before the restart, line break kept",
                [] { return shownText(playerMenuNote()).trimmed() == kNoteLines; },
                [] { note("note: " + shownText(playerMenuNote())); })
            .shot("note kept");
        // Minimised and restored, the table closes the menu beside it.
        j.step(
             "the table window is minimised", [] { return shownWindow(kTable); },
             [] { shownWindow(kTable)->showMinimized(); })
            .step(
                "and restored",
                [] {
                    QWidget* table = shownWindow(kTable);
                    return table && table->isMinimized();
                },
                [] { shownWindow(kTable)->showNormal(); })
            .step("the player's menu is closed",
                  [] {
                      QWidget* table = shownWindow(kTable);
                      return table && !table->isMinimized() && !playerMenuNote();
                  })
            .shot("menu closed by a minimise");
        closeProgram(j);
    });
    // The table's window asked to close while its buy-in dialog is up takes the dialog down,
    // leaving no dialog for a table that goes; the table goes with it or at the next close,
    // and the lobby opens it anew.
    registerJourney("buy-in-closed-with-table", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        j.step(
             "Play offers a seat: the buy-in dialog", [] { return shownWindow("/seat_cash"); },
             [] { closeWindow(tableWindow()); })
            .step(
                "the close took the buy-in dialog down",
                [] { return !shownWindow("/seat_cash") && !messageBox(); },
                [] {
                    // The table may have gone with it; if not, a second close takes it.
                    if (QWidget* table = tableWindow())
                        closeWindow(table);
                })
            .step("closed again, the table's window goes",
                  [] { return !tableWindow() && !shownWindow("/seat_cash") && !messageBox(); })
            .shot("table and buy-in closed")
            .step(
                "the lobby still opens the table", [] { return rowButton("Orion", "/btn-play"); },
                [] { click(rowButton("Orion", "/btn-play")); })
            .step(
                "the table opens again with its buy-in dialog",
                [] { return tableWindow() && usableControl("/btn_cancel", "/seat_cash"); },
                [] { click(usableControl("/btn_cancel", "/seat_cash")); })
            .step("the dialog cancelled, the table stays",
                  [] { return tableWindow() && !shownWindow("/seat_cash"); });
        closeProgram(j);
    });
    // A double click on another player's seat shows his note, with the list of the table's
    // players beside it, and nothing else: the menu its first click asked for stays closed.
    // Escape closes the note and its list. It once left the menu, the note and the list
    // overlapping, and Escape closed none of them.
    registerJourney("seat-double-click", [](CJourney& j) {
        sitDownAtOrion(j);
        auto clicker = std::make_shared<CSeatClicker>();
        auto noted = std::make_shared<QString>();
        const QString note = "/notes-panel/note_window";
        const QString list = "/notes-panel/players-list/list";
        j.step(
             "a click on another player's seat opens his menu",
             [clicker] { return clicker->menuOpen(); }, {}, 60 * 1000)
            .step(
                "his menu names him", [] { return !playerMenuName().isEmpty(); },
                [noted] { *noted = playerMenuName(); });
        closePlayerMenu(j);
        j.step(
             "his seat is double-clicked", [] { return tableWindow() && !messageBox(); },
             [clicker] { doubleClickAt(tableWindow(), clicker->clicked()); })
            .step("his note shows with the players list, and his menu does not",
                  [note, list] {
                      return usableControl(note, kTable) && shownControl(list, kTable) &&
                             !playerMenuNote();
                  })
            .shot("note from a double click")
            .step(
                "a note is written", [note] { return noteEditor(note) != nullptr; },
                [note] {
                    QTextEdit* editor = noteEditor(note);
                    editor->setFocus(Qt::MouseFocusReason);
                    QTest::keyClicks(editor, kNoteText);
                })
            .step("the note reads what was written",
                  [note] { return noteEditor(note)->toPlainText() == kNoteText; })
            // A row of the list once closed the note's panel and left the list over a seat.
            .step(
                "another player's row of the players list is clicked",
                [list, noted] { return listRowOf(list, *noted, false).has_value(); },
                [list, noted] { clickListRow(list, *noted, false); })
            .step("the note stays open on that player's note (none yet), the list beside it",
                  [note, list, noted] {
                      QTextEdit* editor = noteEditor(note);
                      return editor && editor->toPlainText().isEmpty() &&
                             shownControl(list, kTable) && listRowOf(list, *noted, true);
                  })
            .shot("another player's note from the list")
            .step(
                "his row of the list is clicked",
                [list, noted] { return listRowOf(list, *noted, true).has_value(); },
                [list, noted] { clickListRow(list, *noted, true); })
            .step("his note shows again with what was written, the list beside it",
                  [note, list] {
                      QTextEdit* editor = noteEditor(note);
                      return editor && editor->toPlainText() == kNoteText &&
                             shownControl(list, kTable);
                  })
            .step(
                "Escape is pressed in the note", [note] { return usableControl(note, kTable); },
                [note] { pressKey(usableControl(note, kTable), Qt::Key_Escape); })
            .step("the note and its list are closed, and no menu opened meanwhile",
                  [note, list] {
                      return tableWindow() && !shownControl(note, kTable) &&
                             !shownControl(list, kTable) && !playerMenuNote();
                  })
            .shot("note closed by Escape")
            .step(
                "his seat is double-clicked again", [] { return tableWindow() && !messageBox(); },
                [clicker] { doubleClickAt(tableWindow(), clicker->clicked()); })
            // Once it opened empty while his seat's tip still had the note.
            .step("his note shows again with what was written",
                  [note] {
                      QTextEdit* editor = noteEditor(note);
                      return editor && editor->toPlainText() == kNoteText && !playerMenuNote();
                  })
            .shot("note opened again")
            .step(
                "Escape closes it again", [note] { return usableControl(note, kTable); },
                [note] { pressKey(usableControl(note, kTable), Qt::Key_Escape); })
            .step("closed", [note] { return tableWindow() && !shownControl(note, kTable); });
        closeProgram(j);
    });
    // The welcome closed by a click on it as a player dismisses it, at the table's own size
    // and maximized: on its corner, beside its words, or on its Close button. Nothing else
    // opens, and the table plays on with nothing over it. That click once went on to the table
    // under the panel, as a click on the felt, and opened the add-chips dialog or the box that
    // refuses it.
    struct WelcomeClick {
        const char* journey;
        bool maximize;
        bool onClose;
    };
    for (const WelcomeClick& each :
         {WelcomeClick{"welcome-closed-by-a-click", false, false},
          WelcomeClick{"welcome-closed-by-a-click-maximized", true, false},
          WelcomeClick{"welcome-closed-by-its-button-maximized", true, true}})
        registerJourney(each.journey, [each](CJourney& j) {
            startToLobby(j);
            logIn(j, "demo", true);
            openTableByPlay(j, "Orion");
            if (each.maximize)
                j.step(
                     "the buy-in offered, Tile on the only table",
                     [] {
                         return shownWindow("/seat_cash") &&
                                usableControl("/btn-tables-tile", kTable);
                     },
                     [] { click(usableControl("/btn-tables-tile", kTable)); })
                    .step("the table is maximized, its buy-in still offered", [] {
                        const std::vector<QWidget*> tables = tableWindows();
                        return tables.size() == 1 && maximized(tables[0]) &&
                               shownWindow("/seat_cash");
                    });
            takeTheOfferedSeat(j);
            const QString message = "/table_welcome_panel/st_message";
            const QString close = "/table_welcome_panel/btn_close";
            auto hand = std::make_shared<QString>();
            j.step(
                 "the table welcomes the player over the middle of the table",
                 [message, close] {
                     QWidget* words = shownControl(message, kTable);
                     if (!words || !shownText(words).contains("demo") || !words->parentWidget() ||
                         !usableControl(close, kTable))
                         return false;
                     // The drawn table is centred in the window at every size, the panel on it.
                     QWidget* panel = words->parentWidget();
                     const QRect at(panel->mapTo(panel->window(), QPoint()), panel->size());
                     return std::abs(at.center().x() - panel->window()->width() / 2) <= 8;
                 },
                 [each, message, close, hand] {
                     *hand = shownText(shownControl("/lblcurhandval", kTable));
                     QWidget* panel = shownControl(message, kTable)->parentWidget();
                     QWidget* button = usableControl(close, kTable);
                     if (each.onClose)
                         clickThroughWindow(button, button->rect().center());
                     else  // the corner: off its words' background and off its Close button
                         clickThroughWindow(panel, QPoint(4, panel->height() - 4));
                 })
                .step("the welcome closes", [message] { return !shownControl(message, kTable); })
                .shot("welcome closed")
                .step("no dialog opened, and the table deals on with nothing over it", [hand] {
                    return tableWindow() && !shownWindow("/seat_cash") && !messageBox() &&
                           shownText(shownControl("/lblcurhandval", kTable)) != *hand;
                });
            leaveTable(j);
            closeProgram(j);
        });
    return true;
}();

}  // namespace tablejourneys
}  // namespace vzjourney
