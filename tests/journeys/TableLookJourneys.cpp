// How the table window looks to a player and its chat: the chat opening below the table, not
// over the seats; a line typed with its blanks, sent and shown back in the chat; the table
// menu ticking the options as they stand, its ground hiding the table under it; a second
// table opening beside the first; a title bar of the window manager's over each table window;
// a hand's replay opening beside its table, and one stepped a state back and on and played
// again; the replay's list of the table's games; an omaha table's four cards a seat; the player's
// initial on a plain avatar.

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineF>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "table/graphics/SceneItems.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace tablelookjourneys {

const QString kChatLine = "good game";

// The chat's history as the player reads it.
QString chatShown() {
    return shownText(shownControl("/tablechatpanel/chatwindow", kTable));
}

bool ticked(const QString& path) {
    auto* box = qobject_cast<QAbstractButton*>(shownControl(path, kTable));
    return box != nullptr && box->isChecked();
}

// A click on a check box's tick square, as a player aims at it.
void clickBox(QWidget* box) {
    clickAt(box, QPoint(box->height() / 2, box->height() / 2));
}

// On a display a window manager frames the window: its frame is larger than its inside.
bool framedOrOffscreen(QWidget* window) {
    if (QApplication::platformName() == "offscreen")
        return true;
    return window->frameGeometry().height() > window->geometry().height();
}

// A button of the replay window the player can click: shown and enabled.
QWidget* replayButton(const QString& path) {
    QWidget* replay = replayWindow();
    QWidget* button = replay ? controlIn(replay, path) : nullptr;
    return button && button->isEnabled() ? button : nullptr;
}

// The players the dealer's chat lines name as taking a pot ("Dealer>Vesna wins 12.50").
QSet<QString> chatWinners() {
    static const QRegularExpression win("(?:^|\n)(?:\\S+ )?Dealer>(\\S+) wins [0-9.,]+");
    QSet<QString> nicks;
    for (auto found = win.globalMatch(chatShown()); found.hasNext();)
        nicks << found.next().captured(1);
    return nicks;
}

// What the replay's table shows of a hand's winners: the player at the plate nearest each
// winner label, and the count of chip stacks lying by the seats.
struct ShownWinners {
    QStringList players;
    int chipStacks = 0;
};

ShownWinners replayWinners() {
    ShownWinners shown;
    QWidget* replay = replayWindow();
    const auto* view = replay ? replay->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return shown;
    static const QRegularExpression player("^Player: ([^<(]+?)\\s*(?:<|\\(|$)");
    QList<QPair<QPointF, QString>> plates;
    QList<QPointF> labels;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        const QRegularExpressionMatch nick = player.match(item->toolTip());
        if (nick.hasMatch())
            plates << qMakePair(item->sceneBoundingRect().center(), nick.captured(1));
        if (!dynamic_cast<QGraphicsPixmapItem*>(item))
            continue;
        // The winner labels lie above everything; the chips by the seats at the bets' level.
        if (item->zValue() == 2147483647.0)
            labels << item->sceneBoundingRect().center();
        else if (item->zValue() == 6000.0)
            ++shown.chipStacks;
    }
    for (const QPointF& label : labels) {
        QString nearest;
        qreal best = 1e9;
        for (const auto& [at, nick] : plates) {
            const qreal distance = QLineF(label, at).length();
            if (distance < best) {
                best = distance;
                nearest = nick;
            }
        }
        if (best < 160)
            shown.players << nearest;
    }
    return shown;
}

// Pixels of the lobby's avatar in the default picture's figure colour: a figure under the
// initial shows as hundreds of them, the initial's soft edges as a few.
int figurePixels() {
    QWidget* avatar = shownControl("/player-avatar", kLobby);
    if (!avatar)
        return -1;
    const QImage picture = avatar->grab().toImage();
    const QColor figure(0x9A, 0xA4, 0xAE);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - figure.red()) + std::abs(c.green() - figure.green()) +
                    std::abs(c.blue() - figure.blue()) <
                12)
                ++count;
        }
    return count;
}

// The lobby's money captions ("Play Money:") that do not fit their place, as the player
// reads them cut off.
QStringList cutCaptions() {
    QStringList cut;
    for (QWidget* label : shownControls("-money-label", kLobby)) {
        const QString text = shownText(label);
        if (!text.isEmpty() && label->fontMetrics().horizontalAdvance(text) > label->width())
            cut << text;
    }
    return cut;
}

// The hands named at the table's seats, each read off a bar drawn under it: the texts of the
// scene's combination layer that lie on a picture of the bar layer.
QStringList handsOnBars() {
    QStringList hands;
    QWidget* table = shownWindow(kTable);
    const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return hands;
    const QList<QGraphicsItem*> items = view->scene()->items();
    for (QGraphicsItem* item : items) {
        const auto* text = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!text || !text->isVisible() || text->zValue() != 7113)
            continue;
        kel::base::CStringUtf8 shown;
        text->text().getText(shown);
        for (QGraphicsItem* bar : items)
            if (bar->isVisible() && bar->zValue() == 7110 &&
                bar->sceneBoundingRect().contains(text->sceneBoundingRect()) && !shown.isEmpty())
                hands << QString::fromUtf8(shown.c_str());
    }
    return hands;
}

// The colours of an open panel's ground, the panel being the one that holds the control: those
// drawn at its bare places (clear of its controls and of its rounded corners). An opaque ground is
// one colour wherever it lies over the table; a see-through one takes the felt, seats and
// cards under it.
QStringList groundColoursOf(const QString& controlPath) {
    QWidget* table = shownWindow(kTable);
    QWidget* control = shownControl(controlPath, kTable);
    QWidget* panel = control ? control->parentWidget() : nullptr;
    if (!table || !panel)
        return {"no panel"};
    const QImage shot = table->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect at(panel->mapTo(table, QPoint(0, 0)), panel->size());
    std::vector<QRect> controls;
    for (QWidget* child : panel->findChildren<QWidget*>())
        if (child->isVisibleTo(panel) &&
            (child->width() < panel->width() || child->height() < panel->height()))
            controls.emplace_back(child->mapTo(table, QPoint(0, 0)) - QPoint(2, 2),
                                  child->size() + QSize(4, 4));
    QSet<QRgb> colours;
    for (int y = at.top() + 12; y < at.bottom() - 12; y += 3)
        for (int x = at.left() + 12; x < at.right() - 12; x += 3) {
            const QPoint point(x, y);
            bool bare = true;
            for (const QRect& box : controls)
                bare = bare && !box.contains(point);
            if (bare)
                colours.insert(
                    shot.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) &
                    0xffffff);
        }
    QStringList names;
    if (colours.isEmpty())
        names << "no bare place";
    for (QRgb colour : colours)
        names << QColor(colour).name();
    names.sort();
    return names;
}

// The turn marks the table shows, read against its seats at every look: a mark lies around a
// seat's name or stack, one seat at a time, and while a clock runs around the seat it runs for;
// none crosses the felt between two seats. Ready once the mark has rested on enough seats.
class CTurnMarkWatch {
public:
    explicit CTurnMarkWatch(int turns) : m_turns(turns) {}

    bool look() {
        QWidget* table = shownWindow(kTable);
        auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
        if (!view || !view->scene())
            return false;
        const QList<QGraphicsItem*> items = view->scene()->items();
        std::vector<QRectF> seatTexts;
        // The acting player's clock: its seconds ("27 s") beside his seat.
        std::vector<QRectF> clocks;
        static const QRegularExpression seconds("^\\d+ s$");
        for (QGraphicsItem* item : items) {
            const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
            kel::base::CStringUtf8 words;
            if (!text || !item->isVisible())
                continue;
            text->text().getText(words);
            if (item->zValue() == 7003 && !words.isEmpty())
                seatTexts.push_back(item->sceneBoundingRect());
            else if (seconds.match(QString::fromUtf8(words.c_str()).trimmed()).hasMatch())
                clocks.push_back(item->sceneBoundingRect());
        }
        // The seat the one clock shown runs for: the seat text nearest to it.
        std::optional<QRectF> acting;
        if (clocks.size() == 1)
            for (const QRectF& t : seatTexts)
                if (!acting || QLineF(t.center(), clocks[0].center()).length() <
                                   QLineF(acting->center(), clocks[0].center()).length())
                    acting = t;
        int resting = 0;
        for (QGraphicsItem* item : items) {
            const int seat = Zevaz::gui::CTableGraphicsSceneBase::turnMarkOf(item);
            if (!item->isVisible() || seat == -1)
                continue;
            ++resting;
            const QRectF mark = item->sceneBoundingRect();
            const bool onPlate =
                std::any_of(seatTexts.begin(), seatTexts.end(),
                            [&](const QRectF& t) { return mark.contains(t.center()); });
            if (!onPlate)
                fault(QString("the turn mark of seat %1 at %2,%3 %4x%5 lies on no seat's name")
                          .arg(seat)
                          .arg(mark.x())
                          .arg(mark.y())
                          .arg(mark.width())
                          .arg(mark.height()));
            else if (acting && !mark.contains(acting->center()))
                fault(QString("the turn mark of seat %1 at %2,%3 rests away from the seat whose "
                              "clock runs, at %4,%5")
                          .arg(seat)
                          .arg(mark.x())
                          .arg(mark.y())
                          .arg(acting->x())
                          .arg(acting->y()));
            else if (seat != m_lastSeat) {
                m_lastSeat = seat;
                ++m_seen;
            }
        }
        if (resting > 1)
            fault(QString("%1 turn marks at once").arg(resting));
        return m_faults.isEmpty() && m_seen >= m_turns;
    }

private:
    void fault(const QString& what) {
        if (!m_faults.contains(what)) {
            m_faults << what;
            note(what);
        }
    }

    int m_turns;
    int m_seen = 0;
    int m_lastSeat = -1;
    QStringList m_faults;
};

// The turn mark watched over several turns, the table as it is shown now. The player's own
// turns are played as they come (a free check, else a fold), so that the hands go on instead
// of waiting for his clock.
void turnMarkStaysOnItsSeat(CJourney& j, const QString& where) {
    auto watch = std::make_shared<CTurnMarkWatch>(4);
    auto pace = std::make_shared<CPace>(1000);
    j.step(
         "over four turns " + where + " the turn mark rests only on the acting seat's plate",
         [watch, pace] {
             const bool ready = watch->look();
             QWidget* check = usableControl("/btnaction2", kTable);
             QWidget* fold = usableControl("/btnaction1", kTable);
             const QString word = check ? actionWord(check) : QString();
             QWidget* play = check && (word == "Check" || word == "Checken") ? check : fold;
             if (!ready && play && !QApplication::activeModalWidget() && pace->due())
                 clickApart(play);
             return ready;
         },
         {}, 3 * 60 * 1000)
        .shot("turn mark " + where);
}

void chatBelowTheTable(CJourney& j) {
    j.step(
         "the chat button opens the chat", [] { return expandChatButton() != nullptr; },
         [] { click(expandChatButton()); })
        .step(
            "the chat opens in the strip below the table, clear of the seats, with one close",
            [] {
                QWidget* table = shownWindow(kTable);
                QWidget* history = shownControl("/tablechatpanel/chatwindow", kTable);
                if (!table || !history)
                    return false;
                const int top = history->mapTo(table, QPoint(0, 0)).y();
                // The chat's tabs and its close box lie inside the window, where a player
                // can click them.
                for (const char* path :
                     {"/tablechatselectorpanel/btntablechat", "/tablechatselectorpanel/btnclose"}) {
                    QWidget* control = shownControl(path, kTable);
                    if (!control || !table->rect().contains(QRect(
                                        control->mapTo(table, QPoint(0, 0)), control->size())))
                        return false;
                }
                // One close for the chat, on its tabs' row: the chat inside shows none of its
                // own (two X buttons stood one above the other).
                if (shownControl("/tablechatpanel/btnclose", kTable))
                    return false;
                return top >= table->height() * 78 / 100;
            },
            [] { dumpShown("chat open"); })
        .shot("chat open");
}

const bool registered = [] {
    registerJourney("table-look", [](CJourney& j) {
        sitDownAtOrion(j);
        j.shot("chat closed");
        chatBelowTheTable(j);
        auto typed = std::make_shared<QString>();
        j.step(
             "a line with blanks is typed into the chat",
             [] { return usableControl("/tablechatpanel/chatedit", kTable) != nullptr; },
             [] { typeInto(usableControl("/tablechatpanel/chatedit", kTable), kChatLine); })
            .step(
                "the chat's input shows the line as typed",
                [] {
                    return shownText(shownControl("/tablechatpanel/chatedit", kTable)) == kChatLine;
                },
                [] { click(usableControl("/tablechatpanel/btnsend", kTable)); })
            .step(
                "Send: the room sends the line back and the chat shows it",
                [] { return chatShown().contains(kChatLine); },
                [] { note("chat: " + chatShown().simplified()); })
            .shot("chat line shown")
            .step(
                "the chat closes with its close button",
                [] { return usableControl("/tablechatselectorpanel/btnclose", kTable); },
                [] { click(usableControl("/tablechatselectorpanel/btnclose", kTable)); })
            .step("the chat is closed",
                  [] { return !shownControl("/tablechatpanel/chatwindow", kTable); })
            // The closed panel went with its own close: the button makes a new one.
            .step(
                "the chat button opens the chat again",
                [] { return expandChatButton() != nullptr; }, [] { click(expandChatButton()); })
            .step("the chat is open again",
                  [] { return shownControl("/tablechatpanel/chatwindow", kTable) != nullptr; })
            .step(
                "the chat closes with its close button again",
                [] { return usableControl("/tablechatselectorpanel/btnclose", kTable); },
                [] { click(usableControl("/tablechatselectorpanel/btnclose", kTable)); })
            .step("the chat is closed again",
                  [] { return !shownControl("/tablechatpanel/chatwindow", kTable); })
            .step(
                "Menu opens the table menu",
                [] { return usableControl("/btnmenu", kTable) != nullptr; },
                [] { click(usableControl("/btnmenu", kTable)); })
            .step(
                "the menu ticks Animation and Sound, on as the options start",
                [] { return ticked("/popupmenu/chk-animation") && ticked("/popupmenu/chk-sound"); })
            .shot("table menu")
            .step(
                "the table menu's ground is opaque: one colour wherever it lies over the table",
                [] {
                    const QStringList colours = groundColoursOf("/popupmenu/chk-animation");
                    static QString told;
                    if (colours.join(" ") != told)
                        note("menu ground: " + (told = colours.join(" ")));
                    return colours.size() == 1 && colours.front().startsWith('#');
                },
                {}, 10 * 1000)
            .step(
                "a click on Sound switches it off in the menu",
                [] { return usableControl("/popupmenu/chk-sound", kTable) != nullptr; },
                [] { clickBox(usableControl("/popupmenu/chk-sound", kTable)); })
            .step(
                "Sound is unticked, Animation still ticked, no box",
                [] {
                    return !ticked("/popupmenu/chk-sound") && ticked("/popupmenu/chk-animation") &&
                           !messageBox();
                },
                [] { clickBox(usableControl("/popupmenu/chk-sound", kTable)); })
            .step(
                "the window has a title bar",
                [] { return shownWindow(kTable) && framedOrOffscreen(shownWindow(kTable)); },
                [] {
                    QWidget* table = shownWindow(kTable);
                    note(QString("table window frame %1x%2, inside %3x%4")
                             .arg(table->frameGeometry().width())
                             .arg(table->frameGeometry().height())
                             .arg(table->width())
                             .arg(table->height()));
                });
        leaveTable(j);
        closeProgram(j);
    });
    // The turn mark on the acting seat, whatever the table's seats and size: a 9-seat table at
    // its own size with the welcome panel and the layout name dialog over it, then enlarged;
    // a 6-seat table at its own size.
    registerJourney("turn-mark", [](CJourney& j) {
        sitDownAtOrion(j);
        turnMarkStaysOnItsSeat(j, "at nine seats");
        chooseFromMenu(j, "Save the layout... asks for a name", "Save the layout...", {}, [] {
            if (QWidget* button = usableControl("/btn_tables_layout", kTable))
                clickApart(button);
        });
        j.step("the layout name dialog is shown",
               [] { return usableControl("/layout_name", "/tables_layout_name") != nullptr; });
        turnMarkStaysOnItsSeat(j, "under the name dialog");
        j.step(
             "Cancel closes the name dialog",
             [] { return usableControl("/btn_cancel", "/tables_layout_name"); },
             [] { click(usableControl("/btn_cancel", "/tables_layout_name")); })
            .step("the name dialog is closed", [] { return !shownWindow("/tables_layout_name"); });
        enlargeTheTable(j);
        turnMarkStaysOnItsSeat(j, "enlarged");
        leaveTable(j);
        openTableByPlay(j, "Ursa");
        takeTheOfferedSeat(j);
        j.step("seated at Ursa",
               [] { return shownControl("/chksitoutnextbb", kTable) != nullptr; });
        turnMarkStaysOnItsSeat(j, "at six seats");
        leaveTable(j);
        closeProgram(j);
    });
    registerJourney("two-tables", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        auto first = std::make_shared<QPoint>();
        j.step(
             "the lobby is brought forward again", [] { return lobby() != nullptr; },
             [first] {
                 *first = tableWindows().front()->pos();
                 lobby()->activateWindow();
             })
            .step(
                "the table Vega is listed with its Play button",
                [] { return rowButton("Vega", "/btn-play"); },
                [] { click(rowButton("Vega", "/btn-play")); })
            .step(
                "the second table opens beside the first, not over it",
                [] { return tableWindows().size() == 2; },
                [first] {
                    const std::vector<QWidget*> tables = tableWindows();
                    note(QString("first at %1,%2; second at %3,%4")
                             .arg(tables[0]->x())
                             .arg(tables[0]->y())
                             .arg(tables[1]->x())
                             .arg(tables[1]->y()));
                })
            .step("the two windows' corners lie apart",
                  [] {
                      const std::vector<QWidget*> tables = tableWindows();
                      return tables.size() == 2 &&
                             (tables[0]->pos() - tables[1]->pos()).manhattanLength() >= 40;
                  })
            .shot("two tables");
        closeProgram(j);
    });
    // The chat keeps the player's own line while hands go on and the room's players and the
    // dealer fill it; the dealer's lines show while "Dealer messages" is ticked, and go and
    // come back with the box.
    registerJourney("chat-kept", [](CJourney& j) {
        sitDownAtOrion(j);
        chatBelowTheTable(j);
        j.step(
             "the player's own line is typed and sent",
             [] { return usableControl("/tablechatpanel/chatedit", kTable) != nullptr; },
             [] { typeInto(usableControl("/tablechatpanel/chatedit", kTable), kChatLine); })
            .step(
                "the chat's input shows the line as typed",
                [] {
                    return shownText(shownControl("/tablechatpanel/chatedit", kTable)) == kChatLine;
                },
                [] { click(usableControl("/tablechatpanel/btnsend", kTable)); })
            .step("the room sends it back: the chat shows it as the player's",
                  [] { return chatShown().contains("demo>" + kChatLine); })
            .step(
                "hands later the chat holds the lines of several hands, the player's still among "
                "them",
                [] {
                    const QStringList lines = chatShown().split('\n', Qt::SkipEmptyParts);
                    return lines.size() >= 30 && chatShown().contains("demo>" + kChatLine);
                },
                [] { note(QString("chat lines %1").arg(chatShown().split('\n').size())); },
                5 * 60 * 1000)
            .step("the dealer's lines show while Dealer messages is ticked",
                  [] {
                      return ticked("/tablechatpanel/chkdealerchat") &&
                             QRegularExpression("(^|\n)Dealer>\\S+ wins [0-9.,]+")
                                 .match(chatShown())
                                 .hasMatch();
                  })
            .shot("chat kept")
            .step(
                "Dealer messages is unticked",
                [] { return usableControl("/tablechatpanel/chkdealerchat", kTable) != nullptr; },
                [] { clickBox(usableControl("/tablechatpanel/chkdealerchat", kTable)); })
            .step("the dealer's lines are gone, the players' stay",
                  [] {
                      return !ticked("/tablechatpanel/chkdealerchat") &&
                             !chatShown().contains("Dealer>") &&
                             chatShown().contains("demo>" + kChatLine);
                  })
            .shot("no dealer lines")
            .step(
                "Dealer messages is ticked again",
                [] { return usableControl("/tablechatpanel/chkdealerchat", kTable) != nullptr; },
                [] { clickBox(usableControl("/tablechatpanel/chkdealerchat", kTable)); })
            .step("the dealer's lines are back", [] {
                return ticked("/tablechatpanel/chkdealerchat") && chatShown().contains("Dealer>");
            });
        leaveTable(j);
        closeProgram(j);
    });
    // The previous hand's replay opens beside the live table, not over it.
    registerJourney("replay-beside", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Vega");
        j.step(
             "the table shows the previous hand's link",
             [] {
                 const QString value = shownText(shownControl("/lblprevhandval", kTable));
                 return QRegularExpression("[0-9]+").match(value).hasMatch();
             },
             [] { click(shownControl("/lblprevhandval", kTable)); })
            .step("the link opens the hand's replay", [] { return replayWindow() && liveTable(); })
            .step(
                "the replay opens beside the table, not over it",
                [] {
                    QWidget* replay = replayWindow();
                    QWidget* live = liveTable();
                    return replay && live && (replay->pos() - live->pos()).manhattanLength() >= 40;
                },
                [] {
                    note(QString("table at %1,%2; replay at %3,%4")
                             .arg(liveTable()->x())
                             .arg(liveTable()->y())
                             .arg(replayWindow()->x())
                             .arg(replayWindow()->y()));
                })
            .shot("replay beside the table")
            .step(
                "the replay's close box closes it", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step("the replay is gone", [] { return replayWindow() == nullptr; });
        closeProgram(j);
    });

    // A hand's replay at its result still tells who won: the pots are given out, so the
    // table shows each winner's label at his seat and the chips he took, the winners the
    // dealer named in the chat.
    registerJourney("replay-winner", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByDoubleClick(j, "Vega");
        chatBelowTheTable(j);
        auto firstHand = std::make_shared<QString>();
        j.step("the table shows the previous hand's link",
               [firstHand] {
                   *firstHand = shownText(shownControl("/lblprevhandval", kTable));
                   return QRegularExpression("[0-9]+").match(*firstHand).hasMatch();
               })
            .step(
                "a hand is played out while the player watches, the dealer naming its winner",
                [firstHand] {
                    const QString hand = shownText(shownControl("/lblprevhandval", kTable));
                    return hand != *firstHand && !hand.isEmpty() && !chatWinners().isEmpty();
                },
                [] { click(shownControl("/lblprevhandval", kTable)); }, 3 * 60 * 1000)
            .step(
                "the replay at the hand's result shows a winner's label at the seat of a player "
                "the dealer named, and the chips he took",
                [] {
                    if (!replayButton("/replay/btnrepeat"))
                        return false;
                    const ShownWinners shown = replayWinners();
                    if (shown.players.isEmpty() || shown.chipStacks < shown.players.size())
                        return false;
                    const QSet<QString> named = chatWinners();
                    for (const QString& nick : shown.players)
                        if (!named.contains(nick))
                            return false;
                    return true;
                },
                [] {
                    const ShownWinners shown = replayWinners();
                    note(QString("labels at %1, %2 chip stacks; the dealer named %3")
                             .arg(shown.players.join(", "))
                             .arg(shown.chipStacks)
                             .arg(QStringList(chatWinners().values()).join(", ")));
                })
            .shot("replay names the winner")
            .step(
                "the replay's close box closes it", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step("the replay is gone", [] { return replayWindow() == nullptr; });
        closeProgram(j);
    });
    // The previous hand's replay opens at the hand's result: a state back and on again, then
    // repeat plays the hand from its start, and pause stops it.
    registerJourney("replay-steps", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByDoubleClick(j, "Vega");
        j.step(
             "the table shows the previous hand's link",
             [] {
                 const QString value = shownText(shownControl("/lblprevhandval", kTable));
                 return QRegularExpression("[0-9]+").match(value).hasMatch();
             },
             [] { click(shownControl("/lblprevhandval", kTable)); })
            .step(
                "the replay opens at the hand's result: repeat and a state back are offered, "
                "no state on",
                [] {
                    return replayButton("/replay/btnrepeat") &&
                           replayButton("/replay/btnprevstate") &&
                           !replayButton("/replay/btnnextstate");
                },
                [] { click(replayButton("/replay/btnprevstate")); })
            .shot("replay at the result")
            .step(
                "a state back: a state on is offered, and play in repeat's place",
                [] {
                    return replayButton("/replay/btnnextstate") &&
                           replayButton("/replay/btnplay") && !replayButton("/replay/btnrepeat");
                },
                [] { click(replayButton("/replay/btnnextstate")); })
            .shot("a state back")
            .step(
                "a state on: the result again, repeat offered",
                [] {
                    return replayButton("/replay/btnrepeat") &&
                           !replayButton("/replay/btnnextstate");
                },
                [] { click(replayButton("/replay/btnrepeat")); })
            .step(
                "repeat plays the hand from its start: pause is offered",
                [] { return replayButton("/replay/btnpause") != nullptr; },
                [] { click(replayButton("/replay/btnpause")); })
            .step("paused, or the hand played to its end: play or repeat is offered",
                  [] {
                      return !replayButton("/replay/btnpause") &&
                             (replayButton("/replay/btnplay") || replayButton("/replay/btnrepeat"));
                  })
            .shot("replay paused")
            .step(
                "the replay's close box closes it", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step("the replay is gone", [] { return replayWindow() == nullptr; });
        closeProgram(j);
    });

    // Seated at a table after a few hands, the previous hand's replay offers Select game: the
    // table's hands the player was dealt into, newest first, each with his cards (the test
    // holds them against the room's); View replays the chosen one.
    registerJourney("replay-game-list", [](CJourney& j) {
        sitDownAtOrion(j);
        playHands(j, 2);
        auto replayed = std::make_shared<QString>();
        auto chosen = std::make_shared<QString>();
        const QString list = "/tablegameselector/list-view";
        j.step(
             "the table shows the previous hand's link",
             [replayed] {
                 const QRegularExpressionMatch number = QRegularExpression("[0-9]+").match(
                     shownText(shownControl("/lblprevhandval", kTable)));
                 *replayed = number.captured(0);
                 return number.hasMatch();
             },
             [] { click(shownControl("/lblprevhandval", kTable)); })
            .step(
                "the hand's replay opens and offers Select game",
                [] { return replayButton("/replay/btnselect") != nullptr; },
                [] { click(replayButton("/replay/btnselect")); })
            .step(
                "the table's game list shows the replayed hand among the hands played, newest "
                "first, each with the player's cards",
                [replayed, list] {
                    const QStringList games = gridColumn(list, "Game");
                    const QStringList cards = gridColumn(list, "Your cards");
                    if (!shownWindow("/tablegameselector") || !games.contains(*replayed) ||
                        cards.size() != games.size() || cards.contains(QString()))
                        return false;
                    for (int i = 1; i < games.size(); ++i)
                        if (games[i - 1].toLongLong() <= games[i].toLongLong())
                            return false;
                    return !usableControl("/button-show", "/tablegameselector");
                },
                [replayed, chosen, list] {
                    const QStringList games = gridColumn(list, "Game");
                    for (const QString& game : games)
                        note("listed hand " + game);
                    // Another hand than the one replayed, where there is one.
                    *chosen = games.first() != *replayed ? games.first() : games.last();
                    QWidget* viewport = nullptr;
                    QPoint at;
                    if (findGridRow(list, *chosen, &viewport, &at))
                        clickAt(viewport, at);
                })
            .shot("replay game list")
            .step(
                "the chosen hand's row offers View",
                [] { return usableControl("/button-show", "/tablegameselector") != nullptr; },
                [] { click(usableControl("/button-show", "/tablegameselector")); })
            .step(
                "the list closes and the replay shows the chosen hand",
                [chosen] {
                    QWidget* replay = replayWindow();
                    QWidget* number = replay ? controlIn(replay, "/lblcurhandval") : nullptr;
                    return !shownWindow("/tablegameselector") && number &&
                           shownText(number).contains(*chosen);
                },
                [chosen] { note("replayed hand " + *chosen); })
            .shot("replay of the chosen hand")
            .step(
                "the replay's close box closes it", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step("the replay is gone", [] { return replayWindow() == nullptr; });
        leaveTable(j);
        closeProgram(j);
    });

    // The lobby's account corner: the player's initial on a plain avatar, the money captions
    // whole. Then, watched from the rail, an omaha table deals four cards a seat; they show
    // clear of the neighbours' bets (the shots).
    registerJourney("omaha-look", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the lobby's avatar shows the initial without a figure under it",
             [] { return figurePixels() >= 0 && figurePixels() < 40; },
             [] { note(QString("figure pixels %1").arg(figurePixels())); })
            .step("the lobby's money captions show whole",
                  [] {
                      return !shownControls("-money-label", kLobby).empty() &&
                             cutCaptions().isEmpty();
                  })
            .shot("lobby account");
        openTableByPlay(j, "Draco");
        j.step("a hand is dealt at the omaha table",
               [] { return !shownText(shownControl("/lblcurhandval", kTable)).isEmpty(); })
            .step("the cards are out", after(4000))
            .shot("omaha cards")
            .step("a later moment of the hand", after(6000))
            .shot("omaha later");
        closeProgram(j);
    });

    // Watched from the rail, a hold'em hand goes to a showdown: the seats that show their
    // cards name their hands, each on the bar the table draws under it.
    registerJourney("showdown-bars", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        j.step(
             "Play offers a seat: the buy-in dialog, declined with Cancel",
             [] { return usableControl("/btn_cancel", "/seat_cash"); },
             [] { click(usableControl("/btn_cancel", "/seat_cash")); })
            .step(
                "a showdown names the hands on the seats' bars",
                [] { return !shownWindow("/seat_cash") && !handsOnBars().isEmpty(); },
                [] { note("hands on bars: " + handsOnBars().join(" / ")); }, 5 * 60 * 1000)
            .shot("showdown");
        closeProgram(j);
    });
    return true;
}();

}  // namespace tablelookjourneys
}  // namespace vzjourney
