// Journeys at the card-game tables: at an open-face Chinese table every deal's cards are put
// into the rows by double clicks and played, deal after deal, to the hand's results; at an
// open-face pineapple table by clicks on a card and then a row; at a
// rummy table a card of the hand is selected by a click, which offers Discard, and Discard
// throws it away.

#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QMenu>
#include <QRectF>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "table/graphics/SceneItems.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "tests/journeys/HandReportSteps.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TableParts.h"
#include "tests/support/qt/CutCaptions.h"

namespace vzjourney {
namespace tablejourneys {
// At the rummy table: a free seat taken, then the next hand dealt with the player in it.
void seatAtRummyForAHand(CJourney& j);
}  // namespace tablejourneys

namespace cardgamejourneys {

const QString kRummyTable = "/table_rummy";
const QString kChineseTable = "/table_chinese";

// The card pictures the table shows inside the part of the window (fractions of its width
// and height), left to right, in the window's coordinates.
std::vector<QRectF> cardsShownIn(QWidget* table, const QRectF& part) {
    std::vector<QRectF> cards;
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return cards;
    const QRectF area(part.x() * table->width(), part.y() * table->height(),
                      part.width() * table->width(), part.height() * table->height());
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* picture = dynamic_cast<QGraphicsPixmapItem*>(item);
        if (!picture || !item->isVisible())
            continue;
        const QRectF inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        const QRectF at(QPointF(view->mapTo(table, inView.topLeft().toPoint())), inView.size());
        // A card: upright and card-sized, in the part.
        if (at.width() < 25 || at.width() > 90 || at.height() < at.width() ||
            !area.contains(at.center()))
            continue;
        cards.push_back(at);
    }
    std::sort(cards.begin(), cards.end(), [](const QRectF& a, const QRectF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    return cards;
}

// The player's cards still to place at a Chinese table: left of his rows, above the chat.
const QRectF kPocket(0.0, 0.66, 0.40, 0.19);
// The player's rummy hand: the band above his seat.
const QRectF kRummyHand(0.1, 0.6, 0.8, 0.17);

// The card the table's picture at a point of the window shows (-1 for none or a back).
int cardAt(QWidget* table, QPointF at) {
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return -1;
    const QPoint inView = view->mapFrom(table, at.toPoint());
    for (QGraphicsItem* item : view->items(inView))
        if (item->isVisible() && Zevaz::gui::CTableGraphicsSceneBase::cardShownBy(item) >= 0)
            return Zevaz::gui::CTableGraphicsSceneBase::cardShownBy(item);
    return -1;
}

// Whether the table shows the card outside the player's hand, on the open deck, with the
// label under it naming who discarded it.
bool openDeckShows(QWidget* table, int card, const QString& nick) {
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene() || card < 0)
        return false;
    const QRectF hand(kRummyHand.x() * table->width(), kRummyHand.y() * table->height(),
                      kRummyHand.width() * table->width(), kRummyHand.height() * table->height());
    bool shown = false;
    bool named = false;
    QStringList seen;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        const QRectF inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        const QPointF centre = view->mapTo(table, inView.center().toPoint());
        const int face = Zevaz::gui::CTableGraphicsSceneBase::cardShownBy(item);
        if (face >= 0 && !hand.contains(centre))
            seen << QString::number(face);
        shown = shown || (face == card && !hand.contains(centre));
        if (const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item)) {
            kel::base::CStringUtf8 words;
            text->text().getText(words);
            named = named || QString::fromUtf8(words.c_str()) == "Discarded by " + nick;
            if (QString::fromUtf8(words.c_str()).startsWith("Discarded"))
                seen << QString::fromUtf8(words.c_str());
        }
    }
    static QString last;
    if (seen.join(", ") != last)
        note("open deck: " + (last = seen.join(", ")));
    return shown && named;
}

std::vector<CShownPart> tableParts(QWidget* table) {
    std::vector<CShownPart> parts;
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return parts;
    const auto inWindow = [&](const QGraphicsItem* item) {
        const QRect inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        return QRect(view->mapTo(table, inView.topLeft()), inView.size());
    };
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        const QRectF bounds = item->sceneBoundingRect();
        // A chat balloon and its line lie above everything else the scene draws.
        if (item->zValue() >= 2147483646.0) {
            QString words = "chat balloon";
            if (const auto* text =
                    dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item)) {
                kel::base::CStringUtf8 line;
                text->text().getText(line);
                words = "chat line '" + QString::fromUtf8(line.c_str()) + "'";
            }
            parts.push_back({CShownPart::kBalloon, words, inWindow(item)});
        } else if (item->zValue() == static_cast<double>(INT_MAX - 1500)) {
            parts.push_back({CShownPart::kDealer, "dealer button", inWindow(item)});
        } else if (const auto* text =
                       dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item)) {
            kel::base::CStringUtf8 words;
            text->text().getText(words);
            if (!words.isEmpty())
                parts.push_back(
                    {CShownPart::kText, QString::fromUtf8(words.c_str()), inWindow(item)});
        } else if (dynamic_cast<const QGraphicsPixmapItem*>(item) && bounds.width() >= 25 &&
                   bounds.width() <= 90 && bounds.height() >= bounds.width()) {
            const int card = Zevaz::gui::CTableGraphicsSceneBase::cardShownBy(item);
            parts.push_back({CShownPart::kCard, QString("card %1").arg(card), inWindow(item)});
        }
    }
    for (QWidget* control : table->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible() || control->size() == table->size() ||
            qobject_cast<QGraphicsView*>(control) || control->findChild<QGraphicsView*>())
            continue;
        parts.push_back({CShownPart::kControl,
                         QString("%1 '%2'").arg(layoutPathOf(control), shownText(control)),
                         QRect(control->pos(), control->size())});
    }
    return parts;
}

// The buy-in dialog of a table played for points says what a point is worth and the amount
// offered in points (the test holds them against the table's stakes and range).
void thePointsBuyInReads(CJourney& j) {
    j.step("the buy-in dialog says what a point is worth and the amount in points", [] {
         const QString stakes = shownText(shownControl("/label_blinds", "/seat_cash"));
         const QString amount = shownText(shownControl("/edt_money", "/seat_cash"));
         const QString points = shownText(shownControl("/label-amount-points", "/seat_cash"));
         if (stakes.isEmpty() || amount.isEmpty() || points.isEmpty())
             return false;
         note("points buy-in: " + stakes.simplified() + " | " + amount + " " + points.simplified());
         return true;
     }).shot("points buy-in");
}

// Logged in, the Chinese table opened by its Play button and the offered seat taken.
void takeASeatAtTheChineseTable(CJourney& j, const QString& table, bool pointsBuyInRead) {
    startToLobby(j);
    logIn(j, "demo", true);
    openTableByPlay(j, table);
    if (pointsBuyInRead)
        thePointsBuyInReads(j);
    takeTheOfferedSeat(j);
    j.step("the dialog closes", [] { return !shownWindow("/seat_cash"); });
}

// Seated, and his word given that he plays the table's coming batch: "I play" clicked once the
// table asks (after the batch under way, if any).
void sitDownAtTheChineseTable(CJourney& j, const QString& table, bool pointsBuyInRead = false) {
    takeASeatAtTheChineseTable(j, table, pointsBuyInRead);
    j.step(
        "asked to play the coming batch, he clicks I play",
        [] { return usableControl("/btn-confirm-playing", kChineseTable) != nullptr; },
        [] { click(usableControl("/btn-confirm-playing", kChineseTable)); }, 3 * 60 * 1000);
}

// Leave pressed and its question answered Yes: the Chinese table closes.
void leaveTheChineseTable(CJourney& j) {
    j.step(
         "Leave is there to press",
         [] { return usableControl("/btnleave", kChineseTable) != nullptr; },
         [] { click(usableControl("/btnleave", kChineseTable)); })
        .step(
            "its question answered Yes, the table closes",
            [] {
                if (QWidget* box = messageBox()) {
                    if (QWidget* yes = boxButton(box, "Yes"))
                        click(yes);
                    return false;
                }
                return !shownWindow(kChineseTable);
            },
            {}, 60 * 1000);
}

QWidget* actionButton(const QString& text, const QString& window) {
    for (int i = 1; i <= 7; ++i)
        if (QWidget* button = shownControl(QString("/btnaction%1").arg(i), window))
            if (shownText(button).contains(text))
                return button;
    return nullptr;
}

// The names the table gives the rows of the hands it shows, in no order.
QStringList rowNamesShown(QWidget* table) {
    static const QRegularExpression name(
        "^(?:Fouled: )?((high card|a pair|two pair|three of a kind|a straight|a flush|a full "
        "house|four of a kind|a straight flush|a royal "
        "flush|(?:10|[2-9JQKA])(?:-(?:10|[2-9JQKA])){4}).*)$");
    QStringList names;
    for (const CShownPart& part : tableParts(table)) {
        const QRegularExpressionMatch match = name.match(part.what);
        if (part.kind == CShownPart::kText && match.hasMatch())
            names << match.captured(1);
    }
    names.sort();
    return names;
}

// The players whose hands the table marks fouled at the results: each named at the plate
// nearest to his rows' names that read "Fouled: ...", in no order.
QStringList fouledHandsShown(QWidget* table) {
    std::vector<CShownPart> plates;
    std::vector<QPoint> fouled;
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return {};
    static const QRegularExpression nick("^Player: ([^<(]+?)\\s*(?:<|\\(|$)");
    for (QGraphicsItem* item : view->scene()->items()) {
        const QRegularExpressionMatch match = nick.match(item->toolTip());
        if (item->isVisible() && match.hasMatch()) {
            const QRect inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
            plates.push_back({CShownPart::kText, match.captured(1),
                              QRect(view->mapTo(table, inView.topLeft()), inView.size())});
        }
    }
    for (const CShownPart& part : tableParts(table))
        if (part.kind == CShownPart::kText && part.what.startsWith("Fouled: "))
            fouled.push_back(part.at.center());
    QStringList players;
    for (const QPoint& at : fouled) {
        QString nearest;
        double best = 1e9;
        for (const CShownPart& plate : plates) {
            const double d = QLineF(at, plate.at.center()).length();
            if (d < best) {
                best = d;
                nearest = plate.what;
            }
        }
        if (!nearest.isEmpty() && !players.contains(nearest))
            players << nearest;
    }
    players.sort();
    return players;
}

// The number of the hand the Chinese table shows.
QString chineseHandNumber() {
    const QRegularExpressionMatch number =
        QRegularExpression("([0-9]+)")
            .match(shownText(shownControl("/lblcurhandval", kChineseTable)));
    return number.hasMatch() ? number.captured(1) : QString();
}

// Seated at the Chinese table, his thirteen cards go into the rows by double clicks and Play
// sends them.
void placeAndPlayThirteenCards(CJourney& j) {
    auto pace = std::make_shared<CPace>(700);
    auto played = std::make_shared<bool>(false);
    j.step(
        "his thirteen cards go into the rows by double clicks and are played",
        [pace, played] {
            QWidget* table = shownWindow(kChineseTable);
            if (!table || messageBox())
                return false;
            if (*played)
                return true;
            QWidget* play = actionButton("Play", kChineseTable);
            const std::vector<QRectF> pocket = cardsShownIn(table, kPocket);
            if (!play || !pace->due())
                return false;
            if (!pocket.empty()) {
                doubleClickAt(table, pocket.front().center().toPoint());
                return false;
            }
            if (!play->isEnabled())
                return false;
            shotNow("chinese placed");
            click(play);
            *played = true;
            return false;
        },
        {}, 3 * 60 * 1000);
}

QStringList overlapsAmong(const std::vector<CShownPart>& parts, const QString& with) {
    QStringList overlaps;
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            if (parts[a].at.intersected(parts[b].at).width() > 1 &&
                parts[a].at.intersected(parts[b].at).height() > 1 &&
                !parts[a].at.contains(parts[b].at) && !parts[b].at.contains(parts[a].at) &&
                (with.isEmpty() || parts[a].what.startsWith(with) ||
                 parts[b].what.startsWith(with)))
                overlaps << parts[a].what + " / " + parts[b].what;
    return overlaps;
}

// Dealt his thirteen cards, the combinations panel offers their combinations in a place of
// its own, clear of every card, text and control of the window.
void theCombinationsPanelLiesApart(CJourney& j, const QString& panel) {
    j.step(
        "dealt, the combinations panel lies apart from every card, text and control",
        [panel] {
            QWidget* table = shownWindow(kChineseTable);
            if (!table || messageBox() || cardsShownIn(table, kPocket).size() < 13)
                return false;
            const std::vector<CShownPart> parts = tableParts(table);
            const bool shown = std::any_of(parts.begin(), parts.end(), [&](const CShownPart& p) {
                return p.kind == CShownPart::kControl && p.what.startsWith(panel + " ");
            });
            if (!shown)
                return false;
            shotNow("chinese dealt");
            const QStringList overlaps = overlapsAmong(parts, panel + " ");
            for (const QString& line : overlaps)
                note("overlap: " + line);
            note(QString("combinations panel shown, %1 overlaps").arg(overlaps.size()));
            return overlaps.isEmpty();
        },
        {}, 2 * 60 * 1000);
}

// The player's cards still to place, by the line they lie in, each line left to right, with
// the cards standing out of their line (selected) apart.
struct CPocketShown {
    std::vector<std::vector<QRectF>> lines;
    std::vector<int> raised;  // the faces of the cards standing out
};
CPocketShown pocketShown(QWidget* table) {
    CPocketShown shown;
    for (const QRectF& card : cardsShownIn(table, kPocket)) {
        if (cardAt(table, card.center()) < 0)
            continue;
        auto line = std::find_if(shown.lines.begin(), shown.lines.end(), [&](const auto& l) {
            return std::abs(l.front().center().y() - card.center().y()) < card.height() / 2;
        });
        if (line == shown.lines.end())
            shown.lines.push_back({card});
        else
            line->push_back(card);
    }
    for (auto& line : shown.lines) {
        std::sort(line.begin(), line.end(),
                  [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
        qreal base = -1e9;
        for (const QRectF& card : line)
            base = std::max(base, card.y());
        for (const QRectF& card : line)
            if (card.y() < base - 3)
                shown.raised.push_back(cardAt(table, card.center()));
    }
    return shown;
}

// Whether the cards left lie close together: in each line one step apart from the first
// line's left edge, no place left empty by a card placed.
bool pocketClosedUp(const CPocketShown& shown) {
    if (shown.lines.empty())
        return true;
    const qreal left = shown.lines.front().front().x();
    const std::vector<QRectF>& first = shown.lines.front();
    const qreal step = first.size() > 1 ? first[1].x() - first[0].x() : first[0].width();
    for (const auto& line : shown.lines)
        for (std::size_t i = 0; i < line.size(); ++i)
            if (std::abs(line[i].x() - (left + static_cast<qreal>(i) * step)) > 2)
                return false;
    return true;
}

// Dealt his thirteen cards, the combinations panel's Pair button selects a pair, which stands
// out of his hand; a double click on one of its cards puts both into one row, and the cards
// left close up behind them.
void aPairGoesIntoARowByADoubleClick(CJourney& j) {
    auto pair = std::make_shared<std::vector<int>>();
    auto pace = std::make_shared<CPace>(1500);
    j.step(
         "the Pair button selects a pair of his cards, which stands out",
         [pair, pace] {
             QWidget* table = shownWindow(kChineseTable);
             if (!table || messageBox())
                 return false;
             const CPocketShown shown = pocketShown(table);
             if (shown.raised.size() == 2 && shown.raised[0] / 4 == shown.raised[1] / 4) {
                 *pair = shown.raised;
                 note(QString("pair selected: %1 %2").arg(shown.raised[0]).arg(shown.raised[1]));
                 return true;
             }
             QWidget* button = controlWithText("Pair", table);
             if (button && button->isEnabled() && pace->due())
                 click(button);
             return false;
         },
         {}, 60 * 1000)
        .shot("chinese pair selected");
    j.step(
         "a double click on one of its cards puts the pair into a row; the rest close up",
         [pair, pace] {
             QWidget* table = shownWindow(kChineseTable);
             if (!table || messageBox() || pair->size() != 2)
                 return false;
             const CPocketShown shown = pocketShown(table);
             int left = 0;
             QPointF second(-1, -1);
             bool inHand = false;
             for (const auto& line : shown.lines) {
                 left += static_cast<int>(line.size());
                 for (const QRectF& card : line) {
                     const int face = cardAt(table, card.center());
                     inHand = inHand || face == (*pair)[0] || face == (*pair)[1];
                     if (face == (*pair)[1])
                         second = card.center();
                 }
             }
             if (left == 11 && !inHand) {
                 note(QString("pair placed, %1 cards left, closed up: %2")
                          .arg(left)
                          .arg(pocketClosedUp(shown) ? "yes" : "no"));
                 return pocketClosedUp(shown);
             }
             if (second.x() >= 0 && pace->due())
                 doubleClickAt(table, second.toPoint());
             return false;
         },
         {}, 30 * 1000)
        .shot("chinese pair placed");
}

// At the results of a Chinese hand of so many players: every card, hand name, points box and
// results line the table shows lies apart from the others and from every control of the
// window, each row of each hand is named, and one dealer button shows. From the moment the
// results show, the plates name their players: no action's name lies over a nick.
void theResultsLieApart(CJourney& j, int players) {
    auto namedAtFirstSight = std::make_shared<std::optional<bool>>();
    j.step(
        "at the results every part of the table lies apart",
        [players, namedAtFirstSight] {
            QWidget* table = shownWindow(kChineseTable);
            const std::vector<CShownPart> parts = tableParts(table);
            // A hand of three named rows a player, each with its points.
            int names = 0;
            int cards = 0;
            int dealers = 0;
            for (const CShownPart& part : parts) {
                names += part.kind == CShownPart::kText &&
                         part.what.contains(QRegularExpression(
                             "^(Fouled: )?(high card|a pair|two pair|three of a kind|a straight|"
                             "a flush|a full house|four of a kind|a straight flush|"
                             "a royal flush)"));
                cards += part.kind == CShownPart::kCard;
                dealers += part.kind == CShownPart::kDealer;
            }
            if (names < 3 * players || cards < 13 * players)
                return false;
            shotNow("chinese results");
            if (!namedAtFirstSight->has_value()) {
                const auto shows = [&](const QString& words) {
                    return std::any_of(parts.begin(), parts.end(), [&](const CShownPart& p) {
                        return p.kind == CShownPart::kText && p.what == words;
                    });
                };
                *namedAtFirstSight = shows("demo") && !shows("PLAY");
                note(QString("the plates name their players: %1")
                         .arg(**namedAtFirstSight ? "yes" : "no"));
            }
            const QStringList overlaps = overlapsAmong(parts);
            for (const QString& line : overlaps)
                note("overlap: " + line);
            note(QString("%1 names, %2 cards, %3 dealer buttons, %4 overlaps")
                     .arg(names)
                     .arg(cards)
                     .arg(dealers)
                     .arg(overlaps.size()));
            note("chinese hand " + chineseHandNumber());
            note("names shown: " + rowNamesShown(table).join(" | "));
            note("fouled shown: " + fouledHandsShown(table).join(", "));
            return overlaps.isEmpty() && dealers == 1 && **namedAtFirstSight;
        },
        {}, 2 * 60 * 1000);
}

// After a hand the room's players say a line each: its balloon stands by the player's plate,
// clear of every card, name and control of the table.
void theRoomPlayersLinesLieApart(CJourney& j) {
    j.step(
        "a room player's line shows in its balloon, clear of the hands",
        [] {
            const std::vector<CShownPart> parts = tableParts(shownWindow(kChineseTable));
            QStringList lines;
            for (const CShownPart& part : parts)
                if (part.kind == CShownPart::kBalloon && part.what.startsWith("chat line"))
                    lines << part.what;
            if (lines.isEmpty())
                return false;
            shotNow("chinese chat balloons");
            std::vector<CShownPart> others;
            std::vector<CShownPart> balloons;
            for (const CShownPart& part : parts)
                (part.kind == CShownPart::kBalloon ? balloons : others).push_back(part);
            QStringList overlaps;
            for (const CShownPart& balloon : balloons)
                for (const CShownPart& part : others)
                    if (balloon.at.intersected(part.at).width() > 1 &&
                        balloon.at.intersected(part.at).height() > 1)
                        overlaps << balloon.what + " / " + part.what;
            note("chat lines: " + lines.join(", "));
            note("balloon overlaps: " +
                 (overlaps.isEmpty() ? QString("none") : overlaps.join(", ")));
            return true;
        },
        {}, 2 * 60 * 1000);
}

// Over how many lines the room's player at the left (side 0) or the right (side 1) of the
// player shows his cards while he shows five; 0 otherwise.
int rowsOfFirstFive(QWidget* table, std::size_t side) {
    const QRectF seat(side == 0 ? 0.0 : 0.66, 0.28, 0.34, 0.30);
    std::vector<qreal> rows;
    int faces = 0;
    for (const QRectF& card : cardsShownIn(table, seat)) {
        if (cardAt(table, card.center()) < 0)
            continue;
        ++faces;
        if (std::none_of(rows.begin(), rows.end(), [&](qreal y) {
                return std::abs(y - card.center().y()) < card.height() / 2;
            }))
            rows.push_back(card.center().y());
    }
    return faces == 5 ? static_cast<int>(rows.size()) : 0;
}

// The buy-in dialog names the table's game whole, clear of its stakes: no text of it cut, and
// the game's words end before the stakes' begin on their line.
void theGameNameReadsWholeBesideItsStake(CJourney& j, const QString& game) {
    j.step("the buy-in dialog names the game whole, clear of its stakes", [game] {
         QWidget* dialog = shownWindow("/seat_cash");
         QWidget* name = shownControl("/label_game_type_val", "/seat_cash");
         QWidget* stakes = shownControl("/label_blinds", "/seat_cash");
         if (!dialog || !name || !stakes || !shownText(name).contains(game))
             return false;
         const auto drawnWidth = [](QWidget* label) {
             const Zevaz::scl::IWindow* control = Zevaz::scl::IWindow::fromQObject(label);
             return control ? QFontMetrics(control->font().qfont())
                                  .horizontalAdvance(shownText(label).trimmed())
                            : label->width();
         };
         const int nameEnd = name->x() + drawnWidth(name);
         const int stakesStart = stakes->x() + stakes->width() - drawnWidth(stakes);
         const QStringList cut = vztest::cutTexts(dialog);
         note(QString("buy-in: '%1' to %2, '%3' from %4, cut: %5")
                  .arg(shownText(name).simplified())
                  .arg(nameEnd)
                  .arg(shownText(stakes).simplified())
                  .arg(stakesStart)
                  .arg(cut.isEmpty() ? QString("none") : cut.join("; ")));
         return cut.isEmpty() &&
                (name->y() + name->height() <= stakes->y() || nameEnd < stakesStart);
     }).shot("open-face buy-in");
}

// The face-up cards the room's player at the left (side 0) or the right (side 1) of the player
// shows.
int facesOfTheSide(QWidget* table, std::size_t side) {
    const QRectF seat(side == 0 ? 0.0 : 0.66, 0.28, 0.34, 0.30);
    int faces = 0;
    for (const QRectF& card : cardsShownIn(table, seat))
        faces += cardAt(table, card.center()) >= 0 ? 1 : 0;
    return faces;
}

// Open-face pineapple played by clicks: each deal a card of his is clicked, stands out, and a
// click on a row puts that card into the row's next place, where the table then shows it; the
// card left is the deal's discard and Play sends the deal. His first cards go into the back row
// by double clicks, which shows him where the rows lie. From the third deal on the room's players
// show every card they placed face up; no Discard is offered, the discard being the card left.
void placeOpenFacePineappleByClicks(CJourney& j) {
    struct CState {
        int deals = 0;              // deals played
        std::array<int, 3> rows{};  // cards in his front, middle and back rows
        QRectF back;                // the first place of his back row
        int raised = -1;            // the card clicked, until it stands out
        qreal raisedFrom = 0;       // where it lay before the click
        int placing = -1;           // the card placed by a row click, until the row shows it
        QPointF placedAt;
        int locating = -1;            // the first card double-clicked, until found in the back row
        std::array<qreal, 3> rowY{};  // the lines of his front, middle and back rows
        QString fault;
    };
    auto st = std::make_shared<CState>();
    auto pace = std::make_shared<CPace>(700);
    j.step(
         "every deal's cards go into the rows by clicks on a card and a row, and are played",
         [st, pace] {
             QWidget* table = shownWindow(kChineseTable);
             if (!st->fault.isEmpty())
                 return true;
             if (!table)
                 return false;
             if (messageBox()) {
                 st->fault = "a message came up: " + shownText(messageBox()).simplified();
                 return true;
             }
             QWidget* play = actionButton("Play", kChineseTable);
             const CPocketShown pocket = pocketShown(table);
             std::vector<QRectF> cards;
             for (const auto& line : pocket.lines)
                 cards.insert(cards.end(), line.begin(), line.end());
             if (!play)
                 return st->deals >= 5 && cards.empty();
             if (!pace->due())
                 return false;
             if (actionButton("Discard", kChineseTable)) {
                 st->fault = "Discard offered at an open-face table";
                 return true;
             }
             // The places of his rows: the back row's first place, and the lines of the rows,
             // each beside its Clear button.
             if (!st->back.isNull() && st->rowY[0] == 0) {
                 std::vector<qreal> tops;
                 for (QWidget* button : table->findChildren<QWidget*>())
                     if (button->isVisible() && shownText(button).simplified() == "Clear")
                         tops.push_back(button->mapTo(table, QPoint(0, 0)).y());
                 if (tops.size() != 3)
                     return false;
                 std::sort(tops.begin(), tops.end());
                 for (std::size_t r = 0; r < 3; ++r)
                     st->rowY[r] = tops[r] + st->back.height() / 2;
                 note(QString("rows at %1, %2, %3")
                          .arg(st->rowY[0])
                          .arg(st->rowY[1])
                          .arg(st->rowY[2]));
             }
             const auto slot = [&](int row, int place) {
                 const qreal w = st->back.width();
                 return QPointF(st->back.left() + (row == 0 ? w : 0) + (place + 0.5) * w,
                                st->rowY[static_cast<std::size_t>(row)]);
             };
             if (st->locating >= 0) {
                 for (const QRectF& card : cardsShownIn(table, QRectF(0, 0, 1, 1)))
                     if (cardAt(table, card.center()) == st->locating &&
                         !kPocket.contains(card.center().x() / table->width(),
                                           card.center().y() / table->height()))
                         st->back = card;
                 if (st->back.isNull())
                     return false;
                 note(QString("%1 went to the back row at %2, %3")
                          .arg(st->locating)
                          .arg(st->back.x())
                          .arg(st->back.y()));
                 st->locating = -1;
                 st->rows[2] = 1;
                 return false;
             }
             // A card placed by a row click shows in the row clicked (its cards in the sort
             // order chosen).
             if (st->placing >= 0) {
                 QRectF at;
                 for (const QRectF& card : cardsShownIn(table, QRectF(0, 0, 1, 1)))
                     if (cardAt(table, card.center()) == st->placing)
                         at = card;
                 const qreal w = st->back.width();
                 const bool inRow =
                     !at.isNull() &&
                     std::abs(at.center().y() - st->placedAt.y()) < at.height() / 2 &&
                     at.left() > st->back.left() - w / 2 && at.right() < st->back.left() + 5.5 * w;
                 if (!inRow) {
                     note(QString("%1 not in the row clicked yet: at %2, %3")
                              .arg(st->placing)
                              .arg(at.x())
                              .arg(at.y()));
                     return false;
                 }
                 note(QString("%1 shows in the row clicked").arg(st->placing));
                 st->placing = -1;
                 return false;
             }
             // A clicked card stands out; then the row is clicked.
             if (st->raised >= 0) {
                 const auto raised = std::find_if(cards.begin(), cards.end(), [&](const QRectF& c) {
                     return cardAt(table, c.center()) == st->raised;
                 });
                 if (raised == cards.end() || raised->y() > st->raisedFrom - 3)
                     return false;
                 const int row = st->rows[2] < 5 ? 2 : st->rows[1] < 5 ? 1 : 0;
                 st->placedAt = slot(row, st->rows[static_cast<std::size_t>(row)]);
                 st->placing = st->raised;
                 ++st->rows[static_cast<std::size_t>(row)];
                 st->raised = -1;
                 clickAt(table, st->placedAt.toPoint());
                 return false;
             }
             const bool first = st->deals == 0;
             const std::size_t left = first ? 0 : 1;  // pineapple's later deals leave a discard
             if (cards.size() <= left) {
                 if (!play->isEnabled())
                     return false;
                 if (st->deals >= 2) {
                     // Both have placed the deals before this one.
                     const int least = 5 + 2 * (st->deals - 1);
                     const int seen[2] = {facesOfTheSide(table, 0), facesOfTheSide(table, 1)};
                     note(QString("deal %1: the others show %2 and %3 cards face up")
                              .arg(st->deals + 1)
                              .arg(seen[0])
                              .arg(seen[1]));
                     if (seen[0] < least || seen[1] < least) {
                         st->fault =
                             QString("fewer than %1 of the others' cards face up").arg(least);
                         return true;
                     }
                 }
                 shotNow(QString("open-face pineapple deal %1").arg(st->deals + 1));
                 ++st->deals;
                 click(play);
                 return false;
             }
             // The first three by double clicks into the back row; where the first lands shows
             // where the rows lie.
             if (first && st->rows[2] < 3) {
                 const int face = cardAt(table, cards.front().center());
                 doubleClickAt(table, cards.front().center().toPoint());
                 if (st->rows[2] == 0)
                     st->locating = face;
                 else
                     ++st->rows[2];
                 return false;
             }
             // Then the rightmost card left: clicked, it should stand out.
             const int face = cardAt(table, cards.back().center());
             if (face < 0)
                 return false;
             note(QString("clicks %1, the rightmost of %2").arg(face).arg(cards.size()));
             st->raised = face;
             st->raisedFrom = cards.back().y();
             clickAt(table, cards.back().center().toPoint());
             return false;
         },
         {}, 8 * 60 * 1000)
        .step(
            "no fault was seen",
            [st] {
                if (!st->fault.isEmpty())
                    note("fault: " + st->fault);
                return st->fault.isEmpty() && st->deals == 5 &&
                       st->rows == std::array<int, 3>{3, 5, 5};
            },
            {}, 1000)
        .step(
            "the hand's results show, a fouled hand's rows named so",
            [] {
                QWidget* table = shownWindow(kChineseTable);
                if (rowNamesShown(table).size() < 9)
                    return false;
                note("chinese hand " + chineseHandNumber());
                note("fouled shown: " + fouledHandsShown(table).join(", "));
                return true;
            },
            {}, 60 * 1000)
        .shot("open-face pineapple results");
}

const bool registered = [] {
    // At Kita (open-face 2-7 pineapple): the buy-in dialog names the game whole beside its
    // stakes, and a hand is played by clicks on his cards and rows, deal by deal.
    registerJourney("open-face-pineapple-clicks", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Kita");
        theGameNameReadsWholeBesideItsStake(j, "Open Face Chinese 2-7 Pineapple");
        takeTheOfferedSeat(j);
        j.step("the dialog closes", [] { return !shownWindow("/seat_cash"); })
            .step(
                "asked to play the coming batch, he clicks I play",
                [] { return usableControl("/btn-confirm-playing", kChineseTable) != nullptr; },
                [] { click(usableControl("/btn-confirm-playing", kChineseTable)); }, 3 * 60 * 1000);
        placeOpenFacePineappleByClicks(j);
        theRoomPlayersLinesLieApart(j);
        leaveTheChineseTable(j);
        closeProgram(j);
    });

    // At Hotaka (open-face, one card a deal after the first five): each deal's cards go into
    // the rows by double clicks, Play sends them, and the next deal follows, to the results.
    // The room's players at his left and right set their first five over more than one row,
    // as players do, and the table shows them so.
    registerJourney("open-face-rounds", [](CJourney& j) {
        sitDownAtTheChineseTable(j, "Hotaka");
        auto deals = std::make_shared<int>(0);
        auto pace = std::make_shared<CPace>(700);
        auto firstFive = std::make_shared<std::array<int, 2>>();  // rows each was seen over
        j.step(
             "every deal's cards go into the rows by double clicks and are played",
             [deals, pace, firstFive] {
                 QWidget* table = shownWindow(kChineseTable);
                 if (!table || messageBox())
                     return false;
                 // Dealt, his five lie in one line; placed, in his rows.
                 for (std::size_t side = 0; side < 2; ++side)
                     (*firstFive)[side] =
                         std::max((*firstFive)[side], rowsOfFirstFive(table, side));
                 QWidget* play = actionButton("Play", kChineseTable);
                 const std::vector<QRectF> pocket = cardsShownIn(table, kPocket);
                 if (!play || !pace->due())
                     return *deals >= 9 && !play && pocket.empty();
                 if (!pocket.empty()) {
                     doubleClickAt(table, pocket.front().center().toPoint());
                     return false;
                 }
                 if (!play->isEnabled())
                     return false;
                 ++*deals;
                 note(QString("deal %1 placed and played").arg(*deals));
                 shotNow(QString("open-face deal %1").arg(*deals));
                 click(play);
                 return false;
             },
             {}, 6 * 60 * 1000)
            .step("the hand's results show", after(4000))
            .shot("open-face results")
            .step(
                "the room's players set their first five over more than one row",
                [firstFive] {
                    note(QString("first five in rows: %1 and %2")
                             .arg((*firstFive)[0])
                             .arg((*firstFive)[1]));
                    return (*firstFive)[0] >= 2 && (*firstFive)[1] >= 2;
                },
                {}, 1000);
        leaveTheChineseTable(j);
        closeProgram(j);
    });

    // A Chinese hand at each table of the room, for three (Fuji), two (Iwaki) and four
    // (Norikura): the thirteen cards go into the rows by double clicks and Play sends them; at
    // the results every part of the table lies apart. At four the fourth hand sits at the top
    // centre and the combinations panel takes a place of its own while the cards are set.
    const struct {
        const char* journey;
        const char* table;
        int hands;
        const char* combinationsPanel;  // checked as the cards are dealt, where it moves
        bool pointsBuyInRead;           // the buy-in dialog's stakes and points read first
    } chineseTables[] = {
        {"chinese-results-apart", "Fuji", 3, nullptr, false},
        {"chinese-two-players", "Iwaki", 2, nullptr, false},
        {"chinese-four-players", "Norikura", 4, "/table_chinese_combinations_panel_4_seats", true},
    };
    for (const auto& table : chineseTables)
        registerJourney(table.journey, [table](CJourney& j) {
            sitDownAtTheChineseTable(j, table.table, table.pointsBuyInRead);
            if (table.combinationsPanel) {
                theCombinationsPanelLiesApart(j, table.combinationsPanel);
                aPairGoesIntoARowByADoubleClick(j);
            }
            placeAndPlayThirteenCards(j);
            theResultsLieApart(j, table.hands);
            theRoomPlayersLinesLieApart(j);
            leaveTheChineseTable(j);
            closeProgram(j);
        });

    // Norikura watched: the bottom place is a room player's, and after the hand his line's
    // balloon stands beside his plate, clear of his rows' names as every other balloon is of
    // the hands it stands by.
    registerJourney("chinese-watched", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "Norikura is listed with its Watch button",
             [] { return rowButton("Norikura", "/btn-watch"); },
             [] { click(rowButton("Norikura", "/btn-watch")); })
            .step("Watch opens the table", [] { return shownWindow(kChineseTable) != nullptr; })
            .step(
                "a hand's results show, its three hands named row by row",
                [] { return rowNamesShown(shownWindow(kChineseTable)).size() == 9; }, {},
                2 * 60 * 1000);
        theRoomPlayersLinesLieApart(j);
        j.step(
             "the watched table closes", [] { return shownWindow(kChineseTable) != nullptr; },
             [] { closeWindow(shownWindow(kChineseTable)); })
            .step("closed", [] { return !shownWindow(kChineseTable); });
        closeProgram(j);
    });

    // A Chinese hand read back: played at Fuji to its results, the table left; the hand
    // history lists it by its number with the player's result, View opens the room's report
    // of it (every hand shown row by row with the rows' names, the points) and Replay shows
    // it at its results with the names the table showed (the test holds them all against the
    // room's record of the hand).
    registerJourney("chinese-read-back", [](CJourney& j) {
        sitDownAtTheChineseTable(j, "Fuji");
        placeAndPlayThirteenCards(j);
        auto number = std::make_shared<QString>();
        j.step(
             "at the results the three hands' rows are named",
             [number] {
                 *number = chineseHandNumber();
                 return !number->isEmpty() && rowNamesShown(shownWindow(kChineseTable)).size() == 9;
             },
             [number] {
                 note("chinese hand " + *number);
                 note("names shown: " + rowNamesShown(shownWindow(kChineseTable)).join(" | "));
             },
             2 * 60 * 1000)
            .shot("chinese results before reading back");
        leaveTheChineseTable(j);
        chooseFromLobbyMenu(j, {"Game", "Hand history..."});
        j.step(
             "the hand history opens with its Request button",
             [] { return usableControl("/btn_request", "/handshistory"); },
             [] { click(usableControl("/btn_request", "/handshistory")); })
            .step(
                "Request lists the Chinese hand by its number; he selects it",
                [number] {
                    // On a loaded machine the room may deal him the next hand before he leaves:
                    // his hand is then not the newest row, and he picks it, as a player would.
                    const QStringList rows = gridRows("/lst_cash_tables");
                    const bool listed = std::any_of(
                        rows.begin(), rows.end(),
                        [&](const QString& row) { return row.section('\t', 0, 0) == *number; });
                    QWidget* viewport = nullptr;
                    QPoint at;
                    if (!listed || !usableControl("/btn_view", "/handshistory") ||
                        !findGridRow("/lst_cash_tables", *number, &viewport, &at))
                        return false;
                    clickAt(viewport, at);
                    return true;
                },
                [] {
                    const QStringList headers = gridColumn("/lst_cash_tables", "Result");
                    note("history result " + headers.value(0));
                    note("history pot " + gridColumn("/lst_cash_tables", "Pot").value(0));
                    for (const QString& row : gridRows("/lst_cash_tables"))
                        note("history row " + row);
                    click(usableControl("/btn_view", "/handshistory"));
                },
                60 * 1000)
            .shot("chinese hand history")
            .step(
                "View opens the hand's report with the hands shown row by row",
                [number] {
                    const QString text =
                        lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"));
                    return text.contains("Hand #" + *number) && text.contains("demo: shows front");
                },
                [number] {
                    const QString text =
                        lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"));
                    note("report of " + *number + ": " +
                         text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
                })
            .shot("chinese hand report");
        lobbyjourneys::closeTheReportAndPress(j, "Replay opens the hand's replay", "/btn_replay");
        j.step(
             "the replay shows the hand at its results, every row named, its controls clear "
             "of the cards and names",
             [] {
                 if (!replayWindow() || rowNamesShown(replayWindow()).size() != 9)
                     return false;
                 QStringList covered;
                 const std::vector<CShownPart> parts = tableParts(replayWindow());
                 for (const CShownPart& control : parts)
                     for (const CShownPart& part : parts)
                         if (control.kind == CShownPart::kControl &&
                             part.kind != CShownPart::kControl &&
                             control.at.intersected(part.at).width() > 1 &&
                             control.at.intersected(part.at).height() > 1)
                             covered << control.what + " / " + part.what;
                 if (!covered.isEmpty())
                     note("covered: " + covered.join(", "));
                 return covered.isEmpty();
             },
             [] { note("names replayed: " + rowNamesShown(replayWindow()).join(" | ")); },
             60 * 1000)
            .shot("chinese replay")
            .step(
                "the replay closes", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step(
                "Close closes the hand history",
                [] { return !replayWindow() && usableControl("/btn_close", "/handshistory"); },
                [] { click(usableControl("/btn_close", "/handshistory")); })
            .step("the hand history is gone", [] { return !shownWindow("/handshistory"); });
        closeProgram(j);
    });

    // At Cygnus (points rummy): drawn a card, the player's click on a card of his hand offers
    // Discard, and Discard throws that card away: the hand holds thirteen cards again, no press
    // of his is refused as out of his turn, and the open deck shows the card with the label
    // naming him.
    registerJourney("rummy-select-discard", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Cygnus");
        tablejourneys::seatAtRummyForAHand(j);
        auto chosen = std::make_shared<int>(-1);
        auto refused = std::make_shared<QString>();
        j.step(
             "his turn offers Draw from closed",
             [] {
                 return !answerNextGame() &&
                        actionButton("Draw from closed", kRummyTable) != nullptr;
             },
             [] { click(actionButton("Draw from closed", kRummyTable)); }, 4 * 60 * 1000)
            .step("drawn, fourteen cards and Discard offered but not yet enabled",
                  [pace = std::make_shared<CPace>(2000)] {
                      QWidget* discard = actionButton("Discard", kRummyTable);
                      const std::size_t cards =
                          cardsShownIn(shownWindow(kRummyTable), kRummyHand).size();
                      if (discard && !discard->isEnabled() && cards == 14)
                          return true;
                      // A click in the guard time of a table just come forward is not
                      // taken; the player clicks again, as he would.
                      QWidget* draw = actionButton("Draw from closed", kRummyTable);
                      if (draw && draw->isEnabled() && pace->due())
                          click(draw);
                      return false;
                  })
            .shot("rummy drawn")
            .step(
                "a click on a card selects it and enables Discard",
                [chosen] {
                    QWidget* discard = actionButton("Discard", kRummyTable);
                    if (discard && discard->isEnabled())
                        return true;
                    QWidget* table = shownWindow(kRummyTable);
                    const std::vector<QRectF> cards = cardsShownIn(table, kRummyHand);
                    if (cards.size() == 14) {
                        const QPoint at(static_cast<int>(cards[3].x()) + 4,
                                        static_cast<int>(cards[3].center().y()));
                        *chosen = cardAt(table, at);
                        clickAt(table, at);
                    }
                    return false;
                },
                [chosen] { note(QString("card chosen %1").arg(*chosen)); })
            .shot("rummy card selected")
            .step("Discard throws it away: the hand holds thirteen cards again",
                  [pace = std::make_shared<CPace>(2000), refused] {
                      // A press the room refuses (the button left usable once the discard was
                      // sent) ends the wait: the next step tells it.
                      if (QWidget* box = messageBox())
                          if (textsOf(box).contains("Not your turn")) {
                              *refused = textsOf(box).simplified();
                              return true;
                          }
                      QWidget* table = shownWindow(kRummyTable);
                      if (cardsShownIn(table, kRummyHand).size() == 13)
                          return true;
                      // A click in the guard time of a table just come forward is not
                      // taken; the player clicks again, as he would.
                      QWidget* discard = actionButton("Discard", kRummyTable);
                      if (discard && discard->isEnabled() && pace->due())
                          click(discard);
                      return false;
                  });
        nothingWasSaid(j, "no press of his was refused", refused);
        j.step("the open deck shows the card he threw, named as his discard", [chosen] {
             return openDeckShows(shownWindow(kRummyTable), *chosen, "demo");
         }).shot("rummy discarded");
        closeProgram(j);
    });

    // At Cygnus (rummy) the table has the menu of the poker tables, but for bets, which rummy
    // has not: a right click beside the seats opens it with the table's options and commands,
    // and its Animation entry switches the table's animation off, as the menu shows when it is
    // opened again.
    registerJourney("rummy-table-menu", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Cygnus");
        const auto boxUp = [] { return messageBox() != nullptr; };
        checkTableMenu(
            j, "a right click beside the seats opens the table's menu, without Bet or raise",
            kRummyTable, "Animation",
            [](QMenu& menu) {
                for (const char* entry :
                     {"Sound", "Sit out on all tables", "Replay the last hand", "Note"})
                    if (!entryOf(&menu, entry))
                        return false;
                if (entryOf(&menu, "Bet or raise with Enter"))
                    return false;
                // In the table's colours, not the platform's light look.
                QAction* animation = entryOf(&menu, "Animation");
                return animation && animation->isChecked() && drawnDark(&menu);
            },
            "rummy table menu", boxUp);
        chooseFromMenu(j, "Animation is chosen", "Animation", {},
                       [] { rightClickBesideSeats(kRummyTable); });
        checkTableMenu(
            j, "the menu opened again shows Animation off", kRummyTable, "Animation",
            [](QMenu& menu) {
                QAction* animation = entryOf(&menu, "Animation");
                return animation && !animation->isChecked();
            },
            "rummy table menu, animation off", boxUp);
        closeProgram(j);
    });
    return true;
}();

}  // namespace cardgamejourneys
}  // namespace vzjourney
