// Journeys about the seats drawn on a table: the pointer resting on the player's own seat after
// a fold peeks at his cards of the hand; the table's menu on another player's seat, with the
// seats drawn turned from the game's, acts on that player.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QMap>
#include <QMenu>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "protocol/cards/CardText.h"
#include "table/graphics/SceneItems.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "tests/journeys/HandReportSteps.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TableParts.h"

namespace vzjourney {

namespace tablelookjourneys {
// The table's chat opened in the strip below it; the text it shows.
void chatBelowTheTable(CJourney& j);
QString chatShown();
}  // namespace tablelookjourneys

namespace tableoptionsjourneys {
// The options window opened on the tab; a box ticked or cleared.
void openOptionsOn(CJourney& j, const QString& tabPath);
void setTicked(QWidget* box, bool wanted);
}  // namespace tableoptionsjourneys

namespace tableseatjourneys {

const QString kOmahaTable = "Draco";
const QString kOwnNick = "demo";
// How a seat's tooltip begins: the player's name.
const QString kNickTip = "Player: ";

QGraphicsView* tableView() {
    QWidget* table = shownWindow(kTable);
    return table ? table->findChild<QGraphicsView*>() : nullptr;
}

// What the table's scene draws at the seats: the centre of each occupied seat (its items
// carry the player's tooltip), which of them is the player's own, and the cards drawn at each:
// within the length of the seat's base from its centre, nearest to it.
struct CSeatsDrawn {
    std::vector<QPointF> seats;
    std::vector<QString> tips;
    std::vector<double> reach;
    int own = -1;
    std::vector<int> cards;
    int cardsElsewhere = 0;
    // The centres of the own seat's cards in the scene, left to right.
    std::vector<QPointF> ownCardCentres;
    // The cards the own seat's faces show, left to right.
    std::vector<int> ownFaces;

    static CSeatsDrawn look() {
        CSeatsDrawn drawn;
        QGraphicsView* view = tableView();
        if (!view || !view->scene())
            return drawn;
        const QList<QGraphicsItem*> items = view->scene()->items();
        // A seat's items share its tooltip (the player's name first); its centre is that of
        // the largest of them, the seat's base.
        std::vector<double> areas;
        for (QGraphicsItem* item : items) {
            const QString tip = item->toolTip();
            if (!item->isVisible() || !tip.startsWith(kNickTip))
                continue;
            const QRectF rect = item->sceneBoundingRect();
            const double area = rect.width() * rect.height();
            const auto known = std::find(drawn.tips.begin(), drawn.tips.end(), tip);
            if (known != drawn.tips.end()) {
                const auto i = static_cast<std::size_t>(known - drawn.tips.begin());
                if (area > areas[i]) {
                    areas[i] = area;
                    drawn.seats[i] = rect.center();
                    drawn.reach[i] = std::max(rect.width(), rect.height());
                }
                continue;
            }
            if (tip.startsWith(kNickTip + kOwnNick + "<"))
                drawn.own = static_cast<int>(drawn.seats.size());
            drawn.seats.push_back(rect.center());
            drawn.tips.push_back(tip);
            drawn.reach.push_back(std::max(rect.width(), rect.height()));
            areas.push_back(area);
        }
        drawn.cards.assign(drawn.seats.size(), 0);
        std::vector<std::pair<double, int>> faces;
        for (QGraphicsItem* item : items) {
            // The seats' card layers: face down and face up, each card a step above.
            const double z = item->zValue();
            const bool card = (z >= 5500 && z < 5530) || (z >= 6500 && z < 6530);
            if (!card || !item->isVisible())
                continue;
            const QPointF centre = item->sceneBoundingRect().center();
            int nearest = -1;
            double best = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < drawn.seats.size(); ++i) {
                const double d = QLineF(drawn.seats[i], centre).length();
                if (d < best && d <= drawn.reach[i]) {
                    best = d;
                    nearest = static_cast<int>(i);
                }
            }
            if (nearest >= 0)
                ++drawn.cards[static_cast<std::size_t>(nearest)];
            else
                ++drawn.cardsElsewhere;
            if (nearest >= 0 && nearest == drawn.own) {
                drawn.ownCardCentres.push_back(centre);
                const int face = Zevaz::gui::CTableGraphicsSceneBase::cardShownBy(item);
                if (face >= 0)
                    faces.emplace_back(centre.x(), face);
            }
        }
        std::sort(drawn.ownCardCentres.begin(), drawn.ownCardCentres.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        std::sort(faces.begin(), faces.end());
        for (const auto& face : faces)
            drawn.ownFaces.push_back(face.second);
        return drawn;
    }

    int ownCards() const { return own < 0 ? -1 : cards[static_cast<std::size_t>(own)]; }

    // The own faces as a hand history writes them: "[Ah Td 2c]".
    QString ownFacesText() const {
        static const char kRanks[] = "23456789TJQKA";
        static const char kSuits[] = "cdhs";
        QStringList names;
        for (const int card : ownFaces)
            names << (card < 52 ? QString("%1%2").arg(kRanks[card / 4]).arg(kSuits[card % 4])
                                : QString("##"));
        return "[" + names.join(' ') + "]";
    }

    // A seat's centre in the table window's coordinates.
    QPoint inWindow(int seat) const {
        QGraphicsView* view = tableView();
        if (!view || seat < 0 || static_cast<std::size_t>(seat) >= seats.size())
            return {};
        return view->viewport()->mapTo(view->window(),
                                       view->mapFromScene(seats[static_cast<std::size_t>(seat)]));
    }
    QPoint ownSeatInWindow() const { return inWindow(own); }
};

void noteCards(const QString& when) {
    const CSeatsDrawn drawn = CSeatsDrawn::look();
    QStringList counts;
    for (std::size_t i = 0; i < drawn.cards.size(); ++i)
        counts << QString("%1 %2").arg(drawn.tips[i].section("<br>", 0, 0)).arg(drawn.cards[i]);
    note(QString("%1: %2 seats, own %3, cards %4, elsewhere %5")
             .arg(when)
             .arg(drawn.seats.size())
             .arg(drawn.own)
             .arg(counts.join(','))
             .arg(drawn.cardsElsewhere));
}

QString handShown() {
    return shownText(shownControl("/lblcurhandval", kTable));
}

QWidget* actionButton(const QString& word) {
    for (int i = 1; i <= 3; ++i) {
        QWidget* button = usableControl(QString("/btnaction%1").arg(i), kTable);
        if (button && shownText(button).simplified().startsWith(word))
            return button;
    }
    return nullptr;
}

// Right-clicks a drawn seat, one click a while, until the table's menu shows the entry.
class CSeatMenuOpener {
public:
    explicit CSeatMenuOpener(QPoint at) : m_at(at) {}
    bool open(const QString& entry) {
        if (shownMenuWith(entry))
            return true;
        QWidget* table = shownWindow(kTable);
        if (!table || messageBox() || !m_pace.due())
            return false;
        rightClickAt(table, m_at);
        return false;
    }

private:
    QPoint m_at;
    CPace m_pace{2000};
};

void closeShownMenu(const QString& entry) {
    if (QMenu* menu = shownMenuWith(entry))
        menu->close();
}

// The seats the journey right-clicks: two other players', as the scene draws them.
struct CTargets {
    QPoint first;
    QString firstTip;
    QPoint second;
    // Every seat's tooltip as the journey first looked.
    std::vector<QString> tips;
};

// The table's menu opened on the seat at the point, and whether its Block chat is checked.
void lookAtBlockChat(CJourney& j, const QString& why, std::function<QPoint()> at, bool checked) {
    auto opener = std::make_shared<std::unique_ptr<CSeatMenuOpener>>();
    j.step(
         "a right click on " + why + " opens the table's menu",
         [opener, at] {
             if (!*opener)
                 *opener = std::make_unique<CSeatMenuOpener>(at());
             return (*opener)->open("Block chat");
         },
         {}, 30 * 1000)
        .step(QString("its Block chat is ") + (checked ? "checked" : "not checked"),
              [checked] {
                  QMenu* menu = shownMenuWith("Block chat");
                  QAction* entry = menu ? entryOf(menu, "Block chat") : nullptr;
                  return entry && entry->isEnabled() && entry->isChecked() == checked;
              })
        .shot("block chat " + QString(checked ? "checked" : "not checked") + " on " + why)
        .step(
            "the menu closes", [] { return shownMenuWith("Block chat"); },
            [] { closeShownMenu("Block chat"); })
        .step("the menu is closed", [] { return !shownMenuWith("Block chat"); });
}

// The buy-in dialog's slider, as the player drags it.
QSlider* buyInSlider() {
    QWidget* control = shownControl("/money_slider", "/seat_cash");
    if (auto* slider = qobject_cast<QSlider*>(control))
        return slider;
    return control ? control->findChild<QSlider*>() : nullptr;
}

// The amount a buy-in button names ("Min $5" is 5), or -1 when it names none in dollars.
double buttonDollars(const QString& path, const QString& word) {
    static const QRegularExpression dollars("^(\\S+) \\$([0-9,]+(?:\\.[0-9]+)?)$");
    const QRegularExpressionMatch found =
        dollars.match(shownText(shownControl(path, "/seat_cash")).simplified());
    if (!found.hasMatch() || found.captured(1) != word)
        return -1;
    return found.captured(2).remove(',').toDouble();
}

struct CBuyInRange {
    double min = -1;
    double max = -1;
};

// The big blind the dialog's stakes name ("$0.05/$0.10" gives 0.10); -1 when unreadable.
double dialogBigBlind() {
    const QString stakes = shownText(shownControl("/label_blinds", "/seat_cash")).simplified();
    bool ok = false;
    const double big = stakes.section('/', 1).remove('$').remove(',').toDouble(&ok);
    return ok ? big : -1;
}

// The big blinds a preset button names ("60 BB" gives 60); -1 when it names none.
int presetBigBlinds(const QString& path) {
    static const QRegularExpression counted("^([0-9]+) BB$");
    const QRegularExpressionMatch found =
        counted.match(shownText(shownControl(path, "/seat_cash")).simplified());
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

// Both presets name a number of the table's big blinds, in order, whose amounts lie strictly
// between the minimum and the maximum.
bool presetsWithinTheRange(const CBuyInRange& range, QString* why) {
    const double big = dialogBigBlind();
    const int first = presetBigBlinds("/btn_money_intermediate1");
    const int second = presetBigBlinds("/btn_money_intermediate2");
    *why = QString("big blind %1, presets %2 and %3 BB, range %4 to %5")
               .arg(big)
               .arg(first)
               .arg(second)
               .arg(range.min)
               .arg(range.max);
    return big > 0 && first > 0 && second > first && first * big > range.min &&
           second * big < range.max;
}

const bool registered = [] {
    // Omaha deals four cards; while he acts his blinking seat keeps its tooltip; folded, his
    // seat shows the four cards he gave up, dimmed, for the rest of the hand, whether the
    // pointer rests on it or not, and the next hand's deal takes them away.
    registerJourney("own-cards-peek", [](CJourney& j) {
        sitDownAt(j, kOmahaTable);
        // The hand folded and the cards he held in it: what his seat shows is looked for in
        // that hand, not in a hand dealt after.
        auto folded = std::make_shared<QString>();
        auto held = std::make_shared<std::vector<int>>();
        // His turn is watched past a blink of the acting seat (500 ms each way): his seat keeps
        // its tooltip, by which the journey tells it, in both phases.
        auto turn = std::make_shared<QElapsedTimer>();
        const auto sameHand = [folded] {
            if (handShown() == *folded)
                return true;
            note("FAIL the hand ended before his folded cards were seen");
            return false;
        };
        j.step(
             "dealt four cards, his seat keeps its tooltip while he acts; he folds",
             [turn] {
                 // A question about the fold (a check was free) is answered Yes: fold anyway.
                 if (answerAnyBoxYes())
                     return false;
                 if (!actionButton("Fold")) {
                     turn->invalidate();
                     return false;
                 }
                 if (!turn->isValid())
                     turn->start();
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 if (drawn.own < 0) {
                     note("FAIL his seat shows no tooltip while he acts");
                     return true;
                 }
                 return drawn.ownCards() == 4 && drawn.ownFaces.size() == 4 &&
                        turn->elapsed() >= 1200;
             },
             [folded, held] {
                 *folded = handShown();
                 *held = CSeatsDrawn::look().ownFaces;
                 noteCards("before the fold in hand " + *folded);
                 click(actionButton("Fold"));
             },
             120 * 1000)
            .step(
                "folded: his seat shows the four cards he gave up",
                [held, sameHand] {
                    if (answerAnyBoxYes())
                        return false;
                    if (!sameHand())
                        return true;
                    return !actionButton("Fold") && CSeatsDrawn::look().ownFaces == *held;
                },
                [] { noteCards("folded"); }, 20 * 1000)
            .shot("folded")
            .step(
                "the pointer on his seat and off it leaves them there",
                [held, sameHand] {
                    if (!sameHand())
                        return true;
                    QWidget* table = shownWindow(kTable);
                    if (!table)
                        return false;
                    const CSeatsDrawn on = CSeatsDrawn::look();
                    hoverAt(table, on.ownSeatInWindow());
                    const bool kept = CSeatsDrawn::look().ownFaces == *held;
                    hoverAt(table, QPoint(4, table->height() / 2));
                    return kept && CSeatsDrawn::look().ownFaces == *held;
                },
                [] { noteCards("hovered"); }, 10 * 1000)
            .shot("own cards kept")
            .step(
                "the next hand takes them away",
                [folded, held] {
                    return handShown() != *folded && CSeatsDrawn::look().ownFaces != *held;
                },
                [] { noteCards("next hand"); }, 120 * 1000);
        leaveTable(j);
        closeProgram(j);
    });
    // The buy-in dialog states the range it takes, its ends in dollars on the Min and Max
    // buttons, and its slider runs over that range; an amount typed in its box moves the slider
    // there, and Max puts both at the maximum.
    registerJourney("buy-in-range", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        auto range = std::make_shared<CBuyInRange>();
        j.step(
             "the buy-in dialog names its minimum and maximum in dollars",
             [] {
                 return shownWindow("/seat_cash") && buttonDollars("/btn_money_min", "Min") > 0 &&
                        buttonDollars("/btn_money_max", "Max") > 0 && buyInSlider();
             },
             [range] {
                 range->min = buttonDollars("/btn_money_min", "Min");
                 range->max = buttonDollars("/btn_money_max", "Max");
                 note(QString("range $%1 to $%2").arg(range->min).arg(range->max));
             },
             30 * 1000)
            .shot("buy-in range")
            .step(
                "the presets between them count the table's big blinds",
                [range] {
                    QString why;
                    return presetsWithinTheRange(*range, &why);
                },
                [range] {
                    QString why;
                    presetsWithinTheRange(*range, &why);
                    note(why);
                })
            .step(
                "the first preset is clicked",
                [] { return usableControl("/btn_money_intermediate1", "/seat_cash"); },
                [] { click(usableControl("/btn_money_intermediate1", "/seat_cash")); })
            .step("the box shows its big blinds in dollars and the slider stands there",
                  [] {
                      QSlider* slider = buyInSlider();
                      const double amount =
                          presetBigBlinds("/btn_money_intermediate1") * dialogBigBlind();
                      const QString shown =
                          shownText(shownControl("/edt_money", "/seat_cash")).trimmed();
                      return slider && std::abs(shown.toDouble() - amount) < 0.005 &&
                             slider->value() == qRound(amount * 100);
                  })
            .step(
                "the slider runs from the minimum to the maximum, in cents, and the box "
                "offers the amount the slider stands at",
                [range] {
                    QSlider* slider = buyInSlider();
                    const QString offered =
                        shownText(shownControl("/edt_money", "/seat_cash")).trimmed();
                    return slider && slider->minimum() == qRound(range->min * 100) &&
                           slider->maximum() == qRound(range->max * 100) &&
                           qRound(offered.toDouble() * 100) == slider->value();
                },
                [] {
                    note("offered " +
                         shownText(shownControl("/edt_money", "/seat_cash")).trimmed());
                })
            .step(
                "an amount between them is typed in the box",
                [] { return usableControl("/edt_money", "/seat_cash"); },
                [range] {
                    const double typed = (range->min + range->max) / 2;
                    typeInto(usableControl("/edt_money", "/seat_cash"),
                             QString::number(typed, 'f', 2));
                })
            .step("the slider follows the typed amount",
                  [range] {
                      QSlider* slider = buyInSlider();
                      return slider &&
                             slider->value() == qRound((range->min + range->max) / 2 * 100);
                  })
            .shot("typed amount")
            .step(
                "Max is clicked", [] { return usableControl("/btn_money_max", "/seat_cash"); },
                [] { click(usableControl("/btn_money_max", "/seat_cash")); })
            .step("the box shows the maximum and the slider stands at its end",
                  [range] {
                      QSlider* slider = buyInSlider();
                      const QString shown =
                          shownText(shownControl("/edt_money", "/seat_cash")).trimmed();
                      return slider && slider->value() == slider->maximum() &&
                             std::abs(shown.toDouble() - range->max) < 0.005;
                  })
            .step(
                "Cancel closes the dialog",
                [] { return usableControl("/btn_cancel", "/seat_cash"); },
                [] { click(usableControl("/btn_cancel", "/seat_cash")); })
            .step("the dialog is closed", [] { return !shownWindow("/seat_cash"); });
        closeProgram(j);
    });
    // At Orion the player takes the room's fourth seat and is drawn at the bottom, so the
    // seats drawn differ from the seats of the game: a right click on another player's seat
    // gives a menu whose entries act on that player.
    registerJourney("seat-menu-rotated", [](CJourney& j) {
        sitDownAtOrion(j);
        auto targets = std::make_shared<CTargets>();
        j.step(
             "the scene draws the player's seat and six others",
             [] {
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 return drawn.own >= 0 && drawn.seats.size() >= 7;
             },
             [targets] {
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 for (std::size_t i = 0; i < drawn.seats.size(); ++i) {
                     const QPoint at = drawn.inWindow(static_cast<int>(i));
                     note(QString("seat at %1,%2%3: %4")
                              .arg(at.x())
                              .arg(at.y())
                              .arg(static_cast<int>(i) == drawn.own ? " (own)" : "")
                              .arg(drawn.tips[i].simplified()));
                 }
                 // Two other players' seats, as the scene lists them.
                 const int others[] = {(drawn.own + 1) % static_cast<int>(drawn.seats.size()),
                                       (drawn.own + 2) % static_cast<int>(drawn.seats.size())};
                 targets->first = drawn.inWindow(others[0]);
                 targets->firstTip = drawn.tips[static_cast<std::size_t>(others[0])];
                 targets->second = drawn.inWindow(others[1]);
                 targets->tips = drawn.tips;
             })
            .shot("seats drawn");
        auto opener = std::make_shared<std::unique_ptr<CSeatMenuOpener>>();
        j.step(
             "a right click on another player's seat opens the table's menu with Note",
             [opener, targets] {
                 if (!*opener)
                     *opener = std::make_unique<CSeatMenuOpener>(targets->first);
                 return (*opener)->open("Note");
             },
             {}, 30 * 1000)
            .shot("table menu");
        // A menu closed before the click is opened again on the same seat.
        const auto rightClickFirst = [targets] {
            if (QWidget* table = shownWindow(kTable))
                rightClickAt(table, targets->first);
        };
        chooseFromMenu(j, "Note is chosen", "Note", {}, rightClickFirst);
        j.step(
             "the player's menu opens for the player clicked",
             [targets] {
                 const QString name = playerMenuName();
                 const auto naming =
                     std::count_if(targets->tips.begin(), targets->tips.end(),
                                   [&name](const QString& tip) { return tip.contains(name); });
                 return !name.isEmpty() && targets->firstTip.contains(name) && naming == 1;
             },
             [targets] {
                 note(
                     "the menu names " +
                     shownText(shownControl(kPlayerMenu + "/user-info-panel/player-nick", kTable)) +
                     "; the seat clicked shows " + targets->firstTip.simplified());
             },
             20 * 1000)
            .shot("player menu of the seat clicked")
            .step(
                "the menu's Close closes it",
                [] { return usableControl(kPlayerMenu + "/btn-close", kTable); },
                [] { click(usableControl(kPlayerMenu + "/btn-close", kTable)); })
            .step("the player's menu is closed", [] {
                return !shownControl(kPlayerMenu + "/user-info-panel/player-nick", kTable);
            });
        // Block chat is the clicked player's: checked on his seat, not on the next one.
        auto blockOpener = std::make_shared<std::unique_ptr<CSeatMenuOpener>>();
        j.step(
            "a right click on the same seat opens the menu again",
            [blockOpener, targets] {
                if (!*blockOpener)
                    *blockOpener = std::make_unique<CSeatMenuOpener>(targets->first);
                return (*blockOpener)->open("Block chat");
            },
            {}, 30 * 1000);
        chooseFromMenu(j, "Block chat is chosen", "Block chat", {}, rightClickFirst);
        j.step("the menu closes", [] { return !shownMenuWith("Block chat"); });
        lookAtBlockChat(
            j, "the same seat", [targets] { return targets->first; }, true);
        lookAtBlockChat(
            j, "the next seat", [targets] { return targets->second; }, false);
        closeProgram(j);
    });
    return true;
}();

// The table's label of the player's own hand, with its low half when the game has one.
QString ownHandText() {
    QStringList parts;
    for (const QString& path : {QString("/high_combination"), QString("/low_combination")}) {
        const QString text = shownText(shownControl(path, kTable));
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(" | ");
}

// Clicks the own card at the left end of the hand (its left edge: the next card covers the
// rest).
void clickFirstOwnCard() {
    const CSeatsDrawn drawn = CSeatsDrawn::look();
    QGraphicsView* view = tableView();
    if (!view || drawn.ownCardCentres.empty())
        return;
    clickThroughWindow(view->viewport(),
                       view->mapFromScene(drawn.ownCardCentres.front() - QPointF(8, 0)));
}

// Any action button, the draw's too, whose text starts with the word.
QWidget* anyActionButton(const QString& word) {
    for (int i = 1; i <= 10; ++i) {
        QWidget* button = usableControl(QString("/btnaction%1").arg(i), kTable);
        if (button && shownText(button).simplified().startsWith(word))
            return button;
    }
    return nullptr;
}

// The action button shown with the word, whether it can be pressed or not.
QWidget* shownActionButton(const QString& word) {
    for (int i = 1; i <= 10; ++i) {
        QWidget* button = shownControl(QString("/btnaction%1").arg(i), kTable);
        if (button && shownText(button).simplified().startsWith(word))
            return button;
    }
    return nullptr;
}

// The first of the buttons that lets the hand go on: check, call, else stand pat. A bet over
// his stack is called with All-in (offered then with Fold alone): left alone, the turn would
// wait for the room's clock.
bool betAlong() {
    for (const QString& word :
         {QString("Check"), QString("Call"), QString("Stand"), QString("All-in")}) {
        if (QWidget* button = anyActionButton(word)) {
            click(button);
            return true;
        }
    }
    return false;
}

// The digits of a hand number label ("#13100002" is 13100002), or empty.
QString handNumberIn(const QString& path) {
    const QRegularExpressionMatch match =
        QRegularExpression("([0-9]+)").match(shownText(shownControl(path, kTable)));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The draws the other seats tell while they change cards: each player's name (his seat's
// tooltip) with the number his seat's text gives ("DISCARDS 3").
std::vector<std::pair<QString, int>> drawsTold() {
    std::vector<std::pair<QString, int>> told;
    QGraphicsView* view = tableView();
    if (!view || !view->scene())
        return told;
    const CSeatsDrawn drawn = CSeatsDrawn::look();
    static const QRegularExpression counted("^DISCARDS (\\d+)$",
                                            QRegularExpression::CaseInsensitiveOption);
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!text || !item->isVisible())
            continue;
        kel::base::CStringUtf8 words;
        text->text().getText(words);
        const QRegularExpressionMatch match = counted.match(QString::fromUtf8(words.c_str()));
        if (!match.hasMatch())
            continue;
        const QPointF centre = item->sceneBoundingRect().center();
        for (std::size_t i = 0; i < drawn.seats.size(); ++i) {
            if (static_cast<int>(i) == drawn.own ||
                QLineF(drawn.seats[i], centre).length() > drawn.reach[i] / 2)
                continue;
            const QString name = drawn.tips[i].mid(kNickTip.size()).section('<', 0, 0).trimmed();
            told.emplace_back(name, match.captured(1).toInt());
        }
    }
    return told;
}

// A step's condition: boxes answered, he bets along until what the step waits for shows.
std::function<bool()> bettingAlongUntil(std::function<bool()> reached) {
    return [reached = std::move(reached)] {
        if (answerAnyBoxYes())
            return false;
        if (reached())
            return true;
        betAlong();
        return false;
    };
}

// He bets along until the next hand is dealt.
void betAlongToTheHandsEnd(CJourney& j, std::shared_ptr<QString> before) {
    j.step(
        "he bets along to the hand's end: the next hand is dealt",
        bettingAlongUntil([before] { return handShown() != *before; }),
        [] { noteCards("at the end"); }, 240 * 1000);
}

const bool drawRegistered = [] {
    // At the 2-7 triple draw table he bets along; at the first draw a click on his first card
    // raises it and the Draw button counts one card, Draw changes it and five cards show again;
    // another player's hand shows short of the cards he changes while they go to the muck;
    // later draws he stands pat, and the hand ends.
    registerJourney("triple-draw", [](CJourney& j) {
        sitDownAt(j, "Dorado");
        auto before = std::make_shared<QString>();
        j.step(
             "at the first draw Draw and Stand pat are offered; he clicks his first card",
             [] {
                 if (answerAnyBoxYes())
                     return false;
                 if (anyActionButton("Stand") || anyActionButton("Draw"))
                     return CSeatsDrawn::look().ownCards() == 5;
                 betAlong();
                 return false;
             },
             [before] {
                 *before = handShown();
                 noteCards("at the draw");
                 clickFirstOwnCard();
             },
             120 * 1000)
            .step(
                "the Draw button counts the one card selected",
                [] {
                    QWidget* draw = anyActionButton("Draw");
                    return draw && shownText(draw).contains("1");
                },
                [] { note("draw button: " + shownText(anyActionButton("Draw"))); })
            .shot("one card selected")
            .step(
                "Draw changes it: five cards again, the draw buttons gone",
                [] { return anyActionButton("Draw") != nullptr; },
                [] { click(anyActionButton("Draw")); })
            .step("five cards again and the draw buttons gone",
                  [] {
                      return !anyActionButton("Draw") && !anyActionButton("Stand") &&
                             CSeatsDrawn::look().ownCards() == 5;
                  })
            .shot("drawn")
            .step(
                "another player's draw shows how many cards he changes: his hand is short of "
                "them while they go to the muck, before the new ones come",
                bettingAlongUntil([] {
                    const CSeatsDrawn drawn = CSeatsDrawn::look();
                    for (std::size_t i = 0; i < drawn.cards.size(); ++i) {
                        if (static_cast<int>(i) != drawn.own && drawn.cards[i] > 0 &&
                            drawn.cards[i] < 5)
                            return true;
                    }
                    return false;
                }),
                [] { noteCards("an opponent's draw"); }, 240 * 1000)
            .shot("an opponent changing cards");
        // The seat tells how many cards he changes, as the room's record of the hand does.
        auto told = std::make_shared<std::vector<std::pair<QString, int>>>();
        auto number = std::make_shared<QString>();
        j.step(
             "another player's seat says how many cards he changes",
             bettingAlongUntil([told, number] {
                 *told = drawsTold();
                 *number = handNumberIn("/lblcurhandval");
                 return !told->empty() && !number->isEmpty();
             }),
             [told] {
                 for (const auto& [name, count] : *told)
                     note(QString("%1 tells %2 cards changed").arg(name).arg(count));
             },
             240 * 1000)
            .shot("an opponent's draw told");
        betAlongToTheHandsEnd(j, before);
        j.shot("hand over");
        lobbyjourneys::askForHand(j, "the triple draw hand", number);
        j.step(
            "the hand's report has each draw the seats told",
            [told, number] {
                QWidget* report = shownWindow("/report_skinnable");
                const QString text = report ? lobbyjourneys::pageTextOf(report) : QString();
                if (!text.contains("Hand #" + *number))
                    return false;
                for (const auto& [name, count] : *told)
                    if (!text.contains(QString("%1: discards %2 card").arg(name).arg(count)))
                        return false;
                return true;
            },
            [] {
                const QString text = lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"));
                note("report: " + text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
            },
            60 * 1000);
        lobbyjourneys::closeTheReport(j);
        closeProgram(j);
    });
    // At six-card omaha his six cards stand far enough apart that each rank reads by itself:
    // a 10's rank with a gap (22 of the table's pixels) before the next card's edge.
    registerJourney("six-card-omaha", [](CJourney& j) {
        sitDownAt(j, "Hydra");
        j.step(
             "six cards dealt to him, each at least a rank's width from the next",
             [] {
                 if (answerAnyBoxYes())
                     return false;
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 if (drawn.ownCards() != 6 || drawn.ownCardCentres.size() != 6) {
                     betAlong();
                     return false;
                 }
                 for (std::size_t i = 1; i < drawn.ownCardCentres.size(); ++i) {
                     if (drawn.ownCardCentres[i].x() - drawn.ownCardCentres[i - 1].x() < 22)
                         return false;
                 }
                 return true;
             },
             [] {
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 QStringList steps;
                 for (std::size_t i = 1; i < drawn.ownCardCentres.size(); ++i)
                     steps << QString::number(drawn.ownCardCentres[i].x() -
                                              drawn.ownCardCentres[i - 1].x());
                 note("own cards " + drawn.ownFacesText() + " steps " + steps.join(' '));
             },
             120 * 1000)
            .shot("six cards");
        closeProgram(j);
    });
    return true;
}();

// The label of the draws left, as the table shows it (empty when hidden).
QString drawsLeftShown() {
    return shownText(shownControl("/lbl-draws-remained", kTable)).simplified();
}

// At a draw: the draw buttons offered with the hand's cards held, as the label counts the draws
// left; else he bets along.
bool drawOffered(int cards, const QString& drawsLeft) {
    if (answerAnyBoxYes())
        return false;
    if (anyActionButton("Stand") || anyActionButton("Draw"))
        return CSeatsDrawn::look().ownCards() == cards && drawsLeftShown() == drawsLeft;
    betAlong();
    return false;
}

// Seated at a table without blinds (stud, Turkish poker's antes): the table shows the sit-out
// box alone.
void sitDownWithoutBlinds(CJourney& j, const QString& name) {
    startToLobby(j);
    logIn(j, "demo", true);
    openTableByPlay(j, name);
    takeTheOfferedSeat(j);
    j.step("seated: the dialog closes and the table shows his sit-out box", [] {
        return !shownWindow("/seat_cash") && shownControl("/chksitout", kTable) != nullptr;
    });
}

// He bets along to a game's one draw, offered with five cards and one draw left, and clicks
// his first card; the hand's number goes to before.
void reachTheDrawAndSelect(CJourney& j, const QString& when, std::shared_ptr<QString> before) {
    j.step(
        when + " Draw and Stand pat are offered with five cards and one draw left",
        [] { return drawOffered(5, "1 draw left"); },
        [before] {
            *before = handShown();
            note("own hand: " + ownHandText());
            noteCards("at the draw");
            clickFirstOwnCard();
        },
        240 * 1000);
}

// He clicks his first card at the draw: the Draw button counts it, Draw changes it, and the
// hand holds as many cards again with the draw buttons gone and no draw left.
void drawTheFirstCard(CJourney& j, const QString& game, int cards) {
    j.step(
         "the Draw button counts the one card selected",
         [] {
             QWidget* draw = anyActionButton("Draw");
             return draw && shownText(draw).contains("1");
         },
         [] { note("draw button: " + shownText(anyActionButton("Draw"))); })
        .shot(game + ": one card selected")
        .step(
            "Draw changes it", [] { return anyActionButton("Draw") != nullptr; },
            [] { click(anyActionButton("Draw")); })
        .step(
            "as many cards again, the draw buttons gone and no draw left",
            [cards] {
                return !anyActionButton("Draw") && !anyActionButton("Stand") &&
                       CSeatsDrawn::look().ownCards() == cards &&
                       (drawsLeftShown().isEmpty() || drawsLeftShown() == "0 draws left");
            },
            [] { note("after the draw: " + drawsLeftShown()); })
        .shot(game + ": drawn");
}

// Before the flop Discard is offered with three cards held: a click on the first card and
// Discard throw it, leaving the other two.
void throwTheFirstOwnCard(CJourney& j) {
    auto held = std::make_shared<std::vector<int>>();
    j.step(
         "before the flop Discard is offered with three cards held; he clicks one",
         [] {
             if (answerAnyBoxYes())
                 return false;
             if (shownActionButton("Discard")) {
                 // Dealt and at rest: the three lie level, none still sliding in.
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 const auto& at = drawn.ownCardCentres;
                 return drawn.ownCards() == 3 && at.size() == 3 &&
                        std::abs(at[0].y() - at[1].y()) <= 1 &&
                        std::abs(at[0].y() - at[2].y()) <= 1;
             }
             betAlong();
             return false;
         },
         [] {
             noteCards("at the discard");
             note("dealt " + CSeatsDrawn::look().ownFacesText());
         },
         180 * 1000)
        .step(
            "with no card chosen Discard cannot be pressed; he clicks one",
            [] {
                QWidget* discard = shownActionButton("Discard");
                return discard && !discard->isEnabled();
            },
            [] { clickFirstOwnCard(); }, 5000)
        .step(
            "the clicked card stands out of the hand, and Discard can be pressed",
            [] {
                const CSeatsDrawn drawn = CSeatsDrawn::look();
                QWidget* discard = anyActionButton("Discard");
                return drawn.ownCardCentres.size() == 3 &&
                       drawn.ownCardCentres[0].y() < drawn.ownCardCentres[1].y() - 4 &&
                       drawn.ownCardCentres[0].y() < drawn.ownCardCentres[2].y() - 4 && discard &&
                       discard->isEnabled();
            },
            [held] {
                *held = CSeatsDrawn::look().ownFaces;
                note(QString("thrown [%1]").arg(Zevaz::cardText(held->front()).c_str()));
            })
        .shot("card to throw selected")
        .step("Discard throws it: two cards left and the Discard button gone, no message",
              [pace = std::make_shared<CPace>(1500)] {
                  if (messageBox())
                      return false;
                  QWidget* discard = shownActionButton("Discard");
                  if (!discard && CSeatsDrawn::look().ownCards() == 2)
                      return true;
                  // An action click in the guard time of a table just come forward is
                  // not taken; the player clicks again, as he would.
                  if (discard && discard->isEnabled() && pace->due())
                      click(discard);
                  return false;
              })
        .shot("two cards left")
        .step("the two he kept are the ones not clicked", [held] {
            const std::vector<int> kept = CSeatsDrawn::look().ownFaces;
            return held->size() == 3 && kept.size() == 2 &&
                   std::is_permutation(kept.begin(), kept.end(), held->begin() + 1);
        });
}

// A hand he is dealt into is played along to its end, one that reached its second street: at a
// draw game he changes his first card at the first draw, at stud he sees the fourth street (a
// hand over before that is not taken). Game > Hand by number... then shows the room's report
// of it, whose text goes to the journey's report for the test to read against the room's
// account of the hand.
void playAHandAndReadItBack(CJourney& j, const QString& game, bool draw) {
    auto number = std::make_shared<QString>();
    auto reached = std::make_shared<bool>(false);
    // The faces his seat showed in the hand, each time they changed.
    auto faces = std::make_shared<QStringList>();
    auto sinceClick = std::make_shared<QElapsedTimer>();
    auto drawClicked = std::make_shared<bool>(false);
    j.step(
         "he plays along a hand he is dealt into, to its second street and its end",
         [number, reached, draw, faces, sinceClick, drawClicked] {
             if (answerAnyBoxYes())
                 return false;
             if (!number->isEmpty() && handNumberIn("/lblprevhandval") == *number) {
                 if (*reached)
                     return true;
                 number->clear();  // over too soon: the next one
                 faces->clear();
             }
             const QString current = handNumberIn("/lblcurhandval");
             if (!number->isEmpty() && current == *number) {
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 if (!drawn.ownFaces.empty() &&
                     (faces->isEmpty() || faces->back() != drawn.ownFacesText()))
                     faces->append(drawn.ownFacesText());
             }
             if (!draw && !number->isEmpty() && CSeatsDrawn::look().ownCards() >= 4)
                 *reached = true;
             if (draw && !*reached && !number->isEmpty()) {
                 // A click the table did not take (it may have just come forward on his turn)
                 // is made again, but not at every look: a second click on the card would
                 // take it back before the Draw button counted it.
                 const bool again = !sinceClick->isValid() || sinceClick->elapsed() > 1500;
                 if (QWidget* button = anyActionButton("Draw");
                     button && shownText(button).contains("1")) {
                     if (again) {
                         sinceClick->start();
                         click(button);
                         *drawClicked = true;
                     }
                     return false;
                 }
                 if (anyActionButton("Stand")) {
                     if (again) {
                         sinceClick->start();
                         clickFirstOwnCard();
                     }
                     return false;
                 }
                 // The draw buttons went after his Draw: the card was changed.
                 if (*drawClicked)
                     *reached = true;
             }
             if (betAlong() && number->isEmpty()) {
                 *number = current;
                 *reached = false;
             }
             return false;
         },
         [number, faces] {
             note("hand read back " + *number);
             note("faces shown in " + *number + ": " + faces->join(" | "));
             noteCards("after the hand");
         },
         300 * 1000)
        .shot(game + " hand over");
    lobbyjourneys::askForHand(j, "the " + game + " hand", number);
    // Not asked to be active: he is seated, and his turn brings the table to the front.
    j.step(
         "the hand's report opens with the player's cards",
         [] {
             QWidget* report = shownWindow("/report_skinnable");
             return report && !shownWindow("/search-hand") &&
                    lobbyjourneys::pageTextOf(report).contains("Dealt to demo");
         },
         [number] {
             const QString text = lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"));
             note("report of " + *number + ": " +
                  text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
         })
        .shot(game + " hand report");
    lobbyjourneys::closeTheReport(j);
}

// His hand named (and its low half at a split game): no name lies over a card, a text of the
// table or a control of the window, nor over the other name. Looked at while he is named, not
// after the hand took the names away.
void theHandsNamesLieApart(CJourney& j, const QString& game) {
    auto told = std::make_shared<QString>();
    j.step(
         "his hand's names lie apart from every card, text and control",
         [told] {
             QWidget* table = shownWindow(kTable);
             if (!table)
                 return false;
             const std::vector<cardgamejourneys::CShownPart> parts =
                 cardgamejourneys::tableParts(table);
             const bool named = std::any_of(parts.begin(), parts.end(), [](const auto& part) {
                 return part.what.contains("/high_combination '") && !part.what.endsWith("''");
             });
             if (!named)
                 return false;
             QStringList overlaps;
             for (const QString& pair : cardgamejourneys::overlapsAmong(parts))
                 if (pair.contains("_combination '"))
                     overlaps << pair;
             const QString seen = QString("hand names: %1 overlaps").arg(overlaps.size());
             if (*told != seen) {
                 for (const QString& line : overlaps)
                     note("overlap: " + line);
                 note(*told = seen);
             }
             return overlaps.isEmpty();
         },
         {}, 120 * 1000)
        .shot(game + ": hand named apart");
}

const bool moreFamiliesRegistered = [] {
    // Drawmaha: five cards; on the flop one draw is offered, the label counting it; a click
    // on his first card and Draw change it; his hand is named by its omaha and its draw half
    // (no low), and the hand ends. Read back by its number, the hand's report names the winner
    // of each half when it was shown down: it once named the draw half's alone.
    registerJourney("drawmaha-draw", [](CJourney& j) {
        sitDownAt(j, "Antlia");
        auto before = std::make_shared<QString>();
        reachTheDrawAndSelect(j, "on the flop", before);
        auto number = std::make_shared<QString>();
        j.step(
            "the hand is named by its omaha and its draw half on the flop",
            [] {
                const QString draw = shownText(shownControl("/low_combination", kTable));
                return !shownText(shownControl("/high_combination", kTable)).isEmpty() &&
                       draw.startsWith("Draw: ") && draw.size() > 6;
            },
            [number] { *number = handNumberIn("/lblcurhandval"); });
        theHandsNamesLieApart(j, "drawmaha");
        drawTheFirstCard(j, "drawmaha", 5);
        betAlongToTheHandsEnd(j, before);
        j.shot("drawmaha hand over");
        lobbyjourneys::askForHand(j, "the drawmaha hand", number);
        j.step(
             "the hand's report names each half's winner of the hand shown down",
             [number] {
                 QWidget* report = shownWindow("/report_skinnable");
                 const QString text = report ? lobbyjourneys::pageTextOf(report) : QString();
                 if (!text.contains("Hand #" + *number) || !text.contains("*** SUMMARY ***"))
                     return false;
                 // Without a show down (all but one folded) there are no halves to tell.
                 if (!text.contains(": shows ["))
                     return true;
                 return text.contains(" wins the board half") &&
                        text.contains(" wins the draw half") && !text.contains(" low half");
             },
             [number] {
                 const QString text = lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"));
                 note("report of " + *number + ": " +
                      text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
             },
             60 * 1000)
            .shot("drawmaha hand report");
        lobbyjourneys::closeTheReport(j);
        closeProgram(j);
    });
    // Turkish poker: five cards of the short deck; at its one draw a click on his first card
    // and Draw change it, and the hand ends.
    registerJourney("turkish-draw", [](CJourney& j) {
        sitDownWithoutBlinds(j, "Kepler");
        auto before = std::make_shared<QString>();
        reachTheDrawAndSelect(j, "at the draw", before);
        drawTheFirstCard(j, "turkish", 5);
        betAlongToTheHandsEnd(j, before);
        j.shot("turkish hand over");
        closeProgram(j);
    });
    // A hand of the triple draw and one of seven-card stud, each played along and read back
    // by its number.
    registerJourney("draw-hand-by-number", [](CJourney& j) {
        sitDownAt(j, "Dorado");
        playAHandAndReadItBack(j, "triple draw", true);
        closeProgram(j);
    });
    registerJourney("stud-hand-by-number", [](CJourney& j) {
        sitDownWithoutBlinds(j, "Scutum");
        playAHandAndReadItBack(j, "stud", false);
        closeProgram(j);
    });
    // The hand history opened while he still plays at a stud table: Request lists the hands
    // played there; when his turn comes, View opens the selected hand as the room's report at
    // its first click. What lies under View's centre on the screen at that moment (the table
    // comes to the front on his turn) and the report's wait are noted.
    registerJourney("stud-hand-history-view-seated", [](CJourney& j) {
        sitDownWithoutBlinds(j, "Scutum");
        playHands(j, 2);
        chooseFromLobbyMenu(j, {"Game", "Hand history..."});
        auto clicked = std::make_shared<QElapsedTimer>();
        auto number = std::make_shared<QString>();
        j.step(
             "the hand history opens with its Request button",
             [] { return usableControl("/btn_request", "/handshistory"); },
             [] { click(usableControl("/btn_request", "/handshistory")); })
            .step("Request lists the hands played, one selected",
                  [number] {
                      const QStringList rows = gridRows("/lst_cash_tables");
                      if (rows.isEmpty() || !usableControl("/btn_view", "/handshistory"))
                          return false;
                      *number = rows.front().section('\t', 0, 0);
                      return true;
                  },
                  {})
            .step(
                "his turn comes while the hand history lies open",
                [] { return usableControl("/btnaction1", kTable) != nullptr; },
                [clicked] {
                    QWidget* view = usableControl("/btn_view", "/handshistory");
                    const QPoint centre = view->mapToGlobal(view->rect().center());
                    QWidget* under = QApplication::widgetAt(centre);
                    note(QString("under View: %1")
                             .arg(under == nullptr ? QString("nothing")
                                  : under->window() == view->window()
                                      ? QString("the hand history")
                                      : under->window()->windowTitle()));
                    clicked->start();
                    click(view);
                },
                120 * 1000)
            .shot("hand history while seated")
            .step(
                "View opens the hand's report at its first click",
                [number] {
                    return lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"))
                        .contains("Hand #" + *number);
                },
                [clicked] { note(QString("report shown after %1 ms").arg(clicked->elapsed())); },
                60 * 1000)
            .shot("hand report while seated");
        lobbyjourneys::closeTheReportAndPress(j, "Close closes the hand history", "/btn_close");
        closeProgram(j);
    });
    // Six-plus hold'em: two cards and a board of the short deck; he bets along until his hand
    // is named on the board, and the hand ends.
    registerJourney("six-plus", [](CJourney& j) {
        sitDownAt(j, "Sextans");
        auto before = std::make_shared<QString>();
        j.step(
             "two cards dealt; on the board his hand is named", bettingAlongUntil([] {
                 return CSeatsDrawn::look().ownCards() == 2 &&
                        !shownText(shownControl("/high_combination", kTable)).isEmpty();
             }),
             [before] {
                 *before = handShown();
                 note("own hand: " + ownHandText());
                 noteCards("named");
             },
             240 * 1000)
            .shot("six-plus hand named");
        betAlongToTheHandsEnd(j, before);
        closeProgram(j);
    });
    return true;
}();

const bool familiesRegistered = [] {
    // Omaha hi/lo: four cards dealt; he bets along until his hand, board out, is named with
    // its low half under the high one; then the hand plays out.
    registerJourney("omaha-hi-lo", [](CJourney& j) {
        sitDownAt(j, "Pictor");
        auto before = std::make_shared<QString>();
        j.step(
             "four cards dealt; on the board his hand is named high and low", bettingAlongUntil([] {
                 // Named once the flop is out, the low half under the high one.
                 const QString high = shownText(shownControl("/high_combination", kTable));
                 const QString low = shownText(shownControl("/low_combination", kTable));
                 return CSeatsDrawn::look().ownCards() == 4 && !high.isEmpty() &&
                        low.startsWith("Low: ") && low.size() > 5;
             }),
             [before] {
                 *before = handShown();
                 note("own hand: " + ownHandText());
                 noteCards("named");
             },
             180 * 1000)
            .shot("high and low named");
        theHandsNamesLieApart(j, "omaha hi-lo");
        betAlongToTheHandsEnd(j, before);
        closeProgram(j);
    });
    // Omaha hi/lo played to a pot paid to two players: he calls along, hand after hand, until
    // the dealer names two winners of one hand. What the chat said each took goes to the
    // report, for the test to read against what the room paid.
    registerJourney("omaha-hi-lo-split", [](CJourney& j) {
        sitDownAt(j, "Pictor");
        tablelookjourneys::chatBelowTheTable(j);
        struct CPlayed {
            QString number;
            int winsBefore = 0;
        };
        auto played = std::make_shared<CPlayed>();
        j.step(
             "he calls along until a hand's pot goes to two players",
             [played] {
                 // Names may hold blanks ("Ulric 2").
                 static const QRegularExpression win("Dealer>([^\\n]+?) wins ([0-9.,]+)");
                 if (answerAnyBoxYes())
                     return false;
                 QStringList wins;
                 for (auto found = win.globalMatch(tablelookjourneys::chatShown());
                      found.hasNext();) {
                     const QRegularExpressionMatch line = found.next();
                     wins << line.captured(1) + " " + line.captured(2);
                 }
                 if (!played->number.isEmpty() &&
                     handNumberIn("/lblprevhandval") == played->number) {
                     const QStringList paid = wins.mid(played->winsBefore);
                     QSet<QString> winners;
                     for (const QString& line : paid)
                         winners << line.section(' ', 0, -2);
                     note("hand " + played->number + " paid in the chat: " + paid.join(" | "));
                     if (winners.size() >= 2) {
                         note("split hand " + played->number);
                         return true;
                     }
                     played->number.clear();
                 }
                 const QString current = handNumberIn("/lblcurhandval");
                 if (betAlong() && played->number.isEmpty()) {
                     played->number = current;
                     played->winsBefore = wins.size();
                 }
                 return false;
             },
             {}, 300 * 1000)
            .shot("omaha hi-lo pot split");
        closeProgram(j);
    });
    // Seven-card stud: three cards dealt, then a card a street up to the seventh down; he
    // calls or checks along and holds seven cards at the last street.
    registerJourney("seven-card-stud", [](CJourney& j) {
        sitDownWithoutBlinds(j, "Scutum");
        j.step(
             "three cards dealt to him at the start of a hand",
             [] { return CSeatsDrawn::look().ownCards() == 3; }, [] { noteCards("third street"); },
             180 * 1000)
            .shot("third street")
            .step(
                "he bets along: a card a street, seven at the last",
                bettingAlongUntil([] { return CSeatsDrawn::look().ownCards() == 7; }),
                [] {
                    noteCards("seventh street");
                    note("own hand: " + ownHandText());
                },
                240 * 1000)
            .shot("seventh street");
        closeProgram(j);
    });
    // Hand histories saved, a hand of seven card stud: the dealer says in the chat, once, that
    // only hold'em and omaha hands are saved and the stud hands are not (the test finds no file
    // for them).
    registerJourney("stud-hands-not-saved", [](CJourney& j) {
        const QString folder = QDir::temp().filePath(
            QString("vz-journey-stud-hands-%1").arg(QCoreApplication::applicationPid()));
        startToLobby(j);
        logIn(j, "demo", true);
        saveHandHistoriesInto(j, folder);
        openTableByPlay(j, "Scutum");
        takeTheOfferedSeat(j);
        j.step("seated: the dialog closes and the table shows his sit-out box", [] {
            return !shownWindow("/seat_cash") && shownControl("/chksitout", kTable) != nullptr;
        });
        tablelookjourneys::chatBelowTheTable(j);
        const QString told =
            "Only hold'em and omaha hands are saved to your hand history files: "
            "the hands of Seven Card Stud played here are not.";
        auto number = std::make_shared<QString>();
        j.step(
             "dealt in, the dealer says once that these hands are not saved",
             [told, number] {
                 answerAnyBoxYes();
                 *number = handNumberIn("/lblcurhandval");
                 return !number->isEmpty() && CSeatsDrawn::look().ownCards() >= 3 &&
                        tablelookjourneys::chatShown().count(told) == 1;
             },
             [] { note("chat: " + tablelookjourneys::chatShown().split('\n').join(" | ")); },
             180 * 1000)
            .shot("not saved told")
            .step(
                "he bets along to the hand's end, and nothing more is said of it",
                bettingAlongUntil([told, number] {
                    return handNumberIn("/lblprevhandval") == *number &&
                           tablelookjourneys::chatShown().count(told) == 1;
                }),
                [number] { note("played hand " + *number); }, 240 * 1000);
        closeProgram(j);
    });
    // Pineapple: three cards dealt; before the flop Discard is offered; a click on a card and
    // Discard leave two.
    registerJourney("pineapple-discard", [](CJourney& j) {
        sitDownAt(j, "Ananas");
        throwTheFirstOwnCard(j);
        closeProgram(j);
    });
    // Hand histories saved, a pineapple hand played with the card he chose thrown, along to
    // its end: the test reads the saved hand against the cards he was dealt and threw.
    registerJourney("pineapple-hand-history", [](CJourney& j) {
        const QString folder = QDir::temp().filePath(
            QString("vz-journey-pineapple-hands-%1").arg(QCoreApplication::applicationPid()));
        startToLobby(j);
        logIn(j, "demo", true);
        saveHandHistoriesInto(j, folder);
        openTableByPlay(j, "Ananas");
        takeTheOfferedSeat(j);
        throwTheFirstOwnCard(j);
        auto number = std::make_shared<QString>();
        j.step("the hand's number is shown",
               [number] {
                   *number = handNumberIn("/lblcurhandval");
                   return !number->isEmpty();
               })
            .step(
                "he bets along to the hand's end",
                bettingAlongUntil([number] { return handNumberIn("/lblprevhandval") == *number; }),
                [number] { note("played hand " + *number); }, 240 * 1000)
            .shot("pineapple hand over");
        closeProgram(j);
    });
    // Pineapple on a short clock: he lets the Discard turn pass. The room's clock throws a card
    // for him, and the table names the one that went of the three he held.
    registerJourney("pineapple-discard-on-time", [](CJourney& j) {
        sitDownAt(j, "Ananas");
        tablelookjourneys::chatBelowTheTable(j);
        auto held = std::make_shared<std::vector<int>>();
        j.step(
             "before the flop Discard is offered with three cards held, a button a click "
             "reaches beside the open chat; he lets it be",
             [held] {
                 if (answerAnyBoxYes())
                     return false;
                 if (QWidget* discard = shownActionButton("Discard")) {
                     *held = CSeatsDrawn::look().ownFaces;
                     QWidget* table = discard->window();
                     QWidget* top = table->childAt(discard->mapTo(table, discard->rect().center()));
                     if (top != discard && !discard->isAncestorOf(top)) {
                         note("Discard lies under " +
                              (top ? top->property("skinPath").toString() : QString("nothing")));
                         return false;
                     }
                     return held->size() == 3;
                 }
                 betAlong();
                 return false;
             },
             [] { noteCards("at the discard"); }, 180 * 1000)
            .shot("discard offered beside the chat")
            .step(
                "the room's clock throws a card, and the chat names the one that went",
                [held] {
                    const std::vector<int> kept = CSeatsDrawn::look().ownFaces;
                    if (held->size() != 3 || kept.size() != 2)
                        return false;
                    std::vector<int> thrown;
                    for (const int card : *held)
                        if (std::find(kept.begin(), kept.end(), card) == kept.end())
                            thrown.push_back(card);
                    if (thrown.size() != 1)
                        return false;
                    // As a room plays for a player out of time: the pair is kept, then the
                    // high card; the lowest card that pairs nothing goes.
                    const auto rank = [](int card) { return card / 4; };
                    int expected = -1;
                    for (const int card : *held) {
                        const bool paired = std::count_if(held->begin(), held->end(), [&](int o) {
                                                return rank(o) == rank(card);
                                            }) > 1;
                        if (!paired && (expected < 0 || rank(card) < rank(expected)))
                            expected = card;
                    }
                    if (expected >= 0 && rank(thrown[0]) != rank(expected)) {
                        note(QString("the clock threw %1 where %2 was the card to go")
                                 .arg(Zevaz::cardText(thrown[0]).c_str(),
                                      Zevaz::cardText(expected).c_str()));
                        return false;
                    }
                    const QString line = QString("Your time ran out: %1 was discarded for you.")
                                             .arg(Zevaz::cardText(thrown[0]).c_str());
                    // In the chat, and over the table while the chat may be closed.
                    return tablelookjourneys::chatShown().count(line) == 1 &&
                           shownText(shownControl("/popup-info", kTable)) == line;
                },
                [] { note("chat: " + tablelookjourneys::chatShown().split('\n').join(" | ")); })
            .shot("the card the clock threw named");
        closeProgram(j);
    });
    // The mixed table: hold'em first, then after its hands omaha, four cards a seat, the
    // window's title naming the game dealt. Played in a window larger than its layout, the
    // next game keeps the window's layout: its felt fills the window and the controls stand
    // where hold'em's stood (the action buttons in the strip below the table, the notes tab
    // and the hand number beside them).
    registerJourney("mixed-rotation", [](CJourney& j) {
        sitDownAt(j, "Carina");
        // A size of another shape than the layout's, as a drag of the window's corner gives:
        // the window keeps its layout's shape and is laid out for its size (its picture there
        // the larger of its two resolutions).
        auto settled = std::make_shared<std::pair<QSize, QElapsedTimer>>();
        j.step(
             "the table window given 1200x950", [] { return shownWindow(kTable) != nullptr; },
             [] { shownWindow(kTable)->resize(1200, 950); })
            .step("the window settles at its layout's shape, its felt filling it", [settled] {
                QWidget* table = shownWindow(kTable);
                if (!table)
                    return false;
                if (table->size() != settled->first || !settled->second.isValid()) {
                    settled->first = table->size();
                    settled->second.start();
                    return false;
                }
                return table->width() > 1000 && settled->second.elapsed() >= 2000 &&
                       feltMisfit(table).isEmpty();
            });
        j.step("the title names hold'em, the first game", [] {
            QWidget* table = shownWindow(kTable);
            return table && table->windowTitle().contains("Hold'em");
        });
        // Where the controls lie at a hold'em turn, the window at its size then.
        auto holdem = std::make_shared<std::pair<QSize, QMap<QString, QRect>>>();
        j.step(
             "a hand of omaha follows the hold'em ones: four cards a seat, the title naming it",
             [holdem] {
                 if (answerAnyBoxYes())
                     return false;
                 const CSeatsDrawn drawn = CSeatsDrawn::look();
                 QWidget* table = shownWindow(kTable);
                 if (table && table->windowTitle().contains("Hold'em") &&
                     (anyActionButton("Check") || anyActionButton("Fold")) &&
                     feltMisfit(table).isEmpty())
                     *holdem = {table->size(), controlPlaces(table)};
                 if (std::count(drawn.cards.begin(), drawn.cards.end(), 4) >= 2 && table &&
                     table->windowTitle().contains("Omaha") &&
                     !table->windowTitle().contains("Hold'em"))
                     return true;
                 // He checks, or folds a bet: his chips last the hold'em hands.
                 if (QWidget* check = anyActionButton("Check"))
                     click(check);
                 else if (QWidget* fold = anyActionButton("Fold"))
                     click(fold);
                 return false;
             },
             [] {
                 noteCards("omaha");
                 if (QWidget* table = shownWindow(kTable))
                     note("title: " + table->windowTitle());
             },
             300 * 1000)
            .shot("omaha at the mixed table");
        j.step(
             "at omaha's turn the felt fills the window and the controls stand where they "
             "stood at hold'em's",
             [holdem] {
                 if (answerAnyBoxYes())
                     return false;
                 QWidget* table = shownWindow(kTable);
                 if (!table || holdem->second.isEmpty() || !anyActionButton("Fold"))
                     return false;
                 const QString misfit = feltMisfit(table);
                 const QStringList moved =
                     table->size() == holdem->first
                         ? controlsMoved(holdem->second, controlPlaces(table))
                         : QStringList{QString("the window's size changed from %1x%2 to %3x%4")
                                           .arg(holdem->first.width())
                                           .arg(holdem->first.height())
                                           .arg(table->width())
                                           .arg(table->height())};
                 static QString told;
                 const QString why = (QStringList(misfit) + moved).join(" | ");
                 if (why != told && !(misfit.isEmpty() && moved.isEmpty()))
                     note(told = why);
                 return misfit.isEmpty() && moved.isEmpty();
             },
             [holdem] {
                 if (holdem->second.isEmpty())
                     note("no hold'em turn was seen");
             },
             120 * 1000)
            .shot("omaha's turn laid out as hold'em's");
        closeProgram(j);
    });
    return true;
}();

// The fast-fold pool: the lobby's Fast Fold tab lists it under its own filter bar; a free
// seat and the buy-in seat the player, and each fast fold deals him the next hand at once in
// the same window, at another of the pool's tables. Each hand's number, his cards and the
// window in front are noted for the test to hold against the room's account; so are the
// balances before he sat and after he left.
const QString kPool = "Comet";
const QString kOptions = "/options";

// From the lobby's Fast Fold tab to a seat at the pool, the most chips bought in.
void sitAtThePool(CJourney& j) {
    j.step(
         "the lobby's Fast Fold tab", [] { return controlWithText("Fast Fold", lobby()); },
         [] {
             note("balance before " + shownText(shownControl("/player-real-money", kLobby)));
             click(controlWithText("Fast Fold", lobby()));
         })
        .step(
            "it lists the pool under the fast-fold bar, its game chosen there",
            [] {
                return rowButton(kPool, "/btn-play", "/game-tables-grid") &&
                       shownControl("/rapid_tables_filter_panel/btn_game_type", kLobby);
            },
            [] {
                for (const QString& row : gridRows("/game-tables-grid"))
                    note("pool row " + row);
            })
        .shot("fast-fold list");
    // The pool seats whoever comes: selected, it opens by Go to table but offers no waiting list,
    // however full it is.
    auto rowClicks = std::make_shared<CPace>(1000);
    j.step(
         "a click on the pool's row selects it: Go to table opens it, no waiting list is offered",
         [rowClicks] {
             QWidget* viewport = nullptr;
             QPoint at;
             if (usableControl("/btn_goto", kLobby))
                 return true;
             if (findGridRow("/game-tables-grid", kPool, &viewport, &at) && rowClicks->due())
                 clickAt(viewport, at);
             return false;
         },
         [] {
             QWidget* waitList = shownControl("/btn_waitlist", kLobby);
             note("pool wait list " +
                  (waitList ? (waitList->isEnabled() ? "open " : "greyed ") + shownText(waitList)
                            : QString("not shown")));
         })
        .shot("pool selected")
        .step(
            "Play opens the pool's window",
            [] { return rowButton(kPool, "/btn-play", "/game-tables-grid"); },
            [] { click(rowButton(kPool, "/btn-play", "/game-tables-grid")); })
        .step("the pool's window shows its seats free",
              [] { return tableWindow() && tableWindow()->windowTitle().contains(kPool); })
        .shot("pool window");
    auto seatClicks = std::make_shared<CPace>(3000);
    j.step(
         "a click on the free seat at the bottom offers it: the buy-in dialog",
         [seatClicks] {
             if (shownWindow("/seat_cash"))
                 return true;
             QWidget* table = shownWindow(kTable);
             if (table && !messageBox() && seatClicks->due())
                 clickAt(table,
                         QPoint(table->width() / 2, static_cast<int>(table->height() * 0.686)));
             return false;
         },
         [] { chooseTheMostChips(); })
        .shot("buy-in")
        .step(
            "OK takes the seat", [] { return usableControl("/btn_ok", "/seat_cash"); },
            [] { click(usableControl("/btn_ok", "/seat_cash")); })
        .step("the dialog closes", [] { return !shownWindow("/seat_cash"); });
}

const bool fastFoldRegistered = [] {
    registerJourney("fast-fold", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        sitAtThePool(j);
        auto hands = std::make_shared<QStringList>();
        // A click on a table just brought forward does nothing (it was meant for the window the
        // table came over): while the hand he fast-folded still shows with its Fast Fold, he
        // clicks it again, as a player would.
        auto again = std::make_shared<CPace>(2000);
        const auto foldAgain = [hands, again] {
            if (hands->isEmpty() || handShown() != hands->back())
                return;
            if (QWidget* button = anyActionButton("Fast Fold"); button && again->due())
                click(button);
        };
        for (int move = 0; move < 3; ++move) {
            j.step(
                 QString("hand %1: dealt his two cards, his turn offers Fast Fold").arg(move + 1),
                 [hands, foldAgain] {
                     if (answerAnyBoxYes())
                         return false;
                     foldAgain();
                     const QString hand = handShown();
                     if (hand.isEmpty() || hands->contains(hand))
                         return false;
                     // The window in front is read once some window is: while the window
                     // system hands the focus on, none may be active for a moment.
                     return CSeatsDrawn::look().ownFaces.size() == 2 &&
                            anyActionButton("Fast Fold") && QApplication::activeWindow();
                 },
                 [hands, again] {
                     const std::vector<QWidget*> tables = tableWindows();
                     const CSeatsDrawn drawn = CSeatsDrawn::look();
                     *hands << handShown();
                     note("fast-fold hand " + handShown().mid(1) + " cards " +
                          drawn.ownFacesText());
                     note(QString("fast-fold windows %1, in front %2")
                              .arg(tables.size())
                              .arg(tables.size() == 1 && tables.front()->isActiveWindow()
                                       ? tables.front()->windowTitle()
                                       : QString("none")));
                     click(anyActionButton("Fast Fold"));
                     again->due();
                 },
                 120 * 1000)
                .shot(QString("hand %1").arg(move + 1));
        }
        j.step("the next hand is dealt", [hands, foldAgain] {
            foldAgain();
            return !handShown().isEmpty() && !hands->contains(handShown());
        });
        leaveTable(j);
        j.step(
            "the lobby shows his balance",
            [] { return shownControl("/player-real-money", kLobby); },
            [] { note("balance after " + shownText(shownControl("/player-real-money", kLobby))); });
        closeProgram(j);
    });
    // A second entry at the pool: with the table hot keys on, the extra-entry key (S) at the
    // first entry's table asks for it; a window of its own opens with the buy-in for its seat,
    // and both windows are dealt hands and fast-fold on, each for its own entry.
    registerJourney("fast-fold-two-entries", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        tableoptionsjourneys::openOptionsOn(j, "/btn-hotkeys");
        j.step(
             "Use hot keys is ticked",
             [] { return usableControl("/chk-use-hot-keys", kOptions) != nullptr; },
             [] {
                 tableoptionsjourneys::setTicked(usableControl("/chk-use-hot-keys", kOptions),
                                                 true);
             })
            .step(
                "OK closes the options window",
                [] { return usableControl("/btn_ok", kOptions) != nullptr; },
                [] { click(usableControl("/btn_ok", kOptions)); })
            .step("the options window is closed",
                  [] { return !shownWindow(kOptions) && !messageBox(); });
        sitAtThePool(j);
        auto keyPresses = std::make_shared<CPace>(5000);
        j.step(
             "the first entry is dealt a hand", [] { return !handShown().isEmpty(); }, {},
             120 * 1000)
            .step(
                "the extra-entry key S at its table opens a second window with the buy-in",
                [keyPresses] {
                    if (tableWindows().size() == 2 && shownWindow("/seat_cash"))
                        return true;
                    QWidget* table = tableWindow();
                    if (tableWindows().size() == 1 && table && !messageBox() && keyPresses->due()) {
                        table->activateWindow();
                        pressKey(table, Qt::Key_S);
                    }
                    return false;
                },
                [] { chooseTheMostChips(); }, 60 * 1000)
            .shot("second entry buy-in")
            .step(
                "OK takes the second entry's seat",
                [] { return usableControl("/btn_ok", "/seat_cash"); },
                [] { click(usableControl("/btn_ok", "/seat_cash")); })
            .step("the dialog closes", [] { return !shownWindow("/seat_cash"); });
        auto seen = std::make_shared<std::map<int, QStringList>>();
        auto clicks = std::make_shared<std::vector<CPace>>(2, CPace(1500));
        j.step(
             "each window is dealt its own hands and fast-folds two of them",
             [seen, clicks] {
                 if (answerAnyBoxYes())
                     return false;
                 const std::vector<QWidget*> tables = tableWindows();
                 if (tables.size() != 2)
                     return false;
                 for (int i = 0; i < 2; ++i) {
                     QWidget* table = tables[static_cast<std::size_t>(i)];
                     QWidget* hand = controlIn(table, "/lblcurhandval");
                     const QString shown = hand ? shownText(hand) : QString();
                     QStringList& hands = (*seen)[i];
                     // A hand counts once he fast-folds it: one he was dealt into.
                     for (int b = 1; b <= 10 && !shown.isEmpty() && !hands.contains(shown); ++b) {
                         QWidget* button = controlIn(table, QString("/btnaction%1").arg(b));
                         if (button && button->isEnabled() &&
                             shownText(button).simplified().startsWith("Fast Fold") &&
                             (*clicks)[static_cast<std::size_t>(i)].due()) {
                             hands << shown;
                             click(button);
                             break;
                         }
                     }
                 }
                 return (*seen)[0].size() >= 2 && (*seen)[1].size() >= 2;
             },
             [seen] {
                 for (const auto& [window, hands] : *seen)
                     note(QString("entry window %1 hands %2").arg(window).arg(hands.join(',')));
             },
             180 * 1000)
            .shot("both entries");
        closeProgram(j);
    });
    return true;
}();

}  // namespace tableseatjourneys
}  // namespace vzjourney
