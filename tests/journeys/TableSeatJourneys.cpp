// Journeys about the seats drawn on a table: the pointer resting on the player's own seat after
// a fold peeks at his cards of the hand.

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace {

const QString kOmahaTable = "Draco";
const QString kOwnNick = "demo";

QGraphicsView* tableView() {
    QWidget* table = shownWindow(kTable);
    return table ? table->findChild<QGraphicsView*>() : nullptr;
}

// What the table's scene draws at the seats: the centre of each occupied seat (its items
// carry the player's tooltip), which of them is the player's own, and the cards drawn nearest
// to each.
struct CSeatsDrawn {
    std::vector<QPointF> seats;
    int own = -1;
    std::vector<int> cards;

    static CSeatsDrawn look() {
        CSeatsDrawn drawn;
        QGraphicsView* view = tableView();
        if (!view || !view->scene())
            return drawn;
        const QList<QGraphicsItem*> items = view->scene()->items();
        for (QGraphicsItem* item : items) {
            const QString tip = item->toolTip();
            if (!item->isVisible() || tip.isEmpty())
                continue;
            const QPointF centre = item->sceneBoundingRect().center();
            bool known = false;
            for (const QPointF& seat : drawn.seats)
                known = known || QLineF(seat, centre).length() < 20;
            if (known)
                continue;
            if (tip.contains(kOwnNick, Qt::CaseInsensitive))
                drawn.own = static_cast<int>(drawn.seats.size());
            drawn.seats.push_back(centre);
        }
        drawn.cards.assign(drawn.seats.size(), 0);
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
                if (d < best) {
                    best = d;
                    nearest = static_cast<int>(i);
                }
            }
            if (nearest >= 0)
                ++drawn.cards[static_cast<std::size_t>(nearest)];
        }
        return drawn;
    }

    int ownCards() const { return own < 0 ? -1 : cards[static_cast<std::size_t>(own)]; }

    // The own seat's centre in the table window's coordinates.
    QPoint ownSeatInWindow() const {
        QGraphicsView* view = tableView();
        if (!view || own < 0)
            return {};
        return view->viewport()->mapTo(view->window(),
                                       view->mapFromScene(seats[static_cast<std::size_t>(own)]));
    }
};

void noteCards(const QString& when) {
    const CSeatsDrawn drawn = CSeatsDrawn::look();
    QStringList counts;
    for (int c : drawn.cards)
        counts << QString::number(c);
    note(QString("%1: %2 seats, own %3, cards %4")
             .arg(when)
             .arg(drawn.seats.size())
             .arg(drawn.own)
             .arg(counts.join(',')));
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

const bool registered = [] {
    // Omaha deals four cards; folded, the player's seat holds none, and the pointer resting on
    // it shows the four again until it moves off the seat.
    registerJourney("own-cards-peek", [](CJourney& j) {
        sitDownAt(j, kOmahaTable);
        // The hand folded: the peek is looked for in it, not in a hand dealt after.
        auto folded = std::make_shared<QString>();
        j.step(
             "dealt four cards, the player folds when his turn comes",
             [] {
                 // A question about the fold (a check was free) is answered Yes: fold anyway.
                 if (QWidget* box = messageBox()) {
                     if (QWidget* yes = boxButton(box, "Yes"))
                         click(yes);
                     return false;
                 }
                 return CSeatsDrawn::look().ownCards() == 4 && actionButton("Fold");
             },
             [folded] {
                 *folded = handShown();
                 noteCards("before the fold in hand " + *folded);
                 click(actionButton("Fold"));
             },
             120 * 1000)
            .step("folded, the own seat shows no cards",
                  [] {
                      if (QWidget* box = messageBox()) {
                          if (QWidget* yes = boxButton(box, "Yes"))
                              click(yes);
                          return false;
                      }
                      return CSeatsDrawn::look().ownCards() == 0;
                  })
            .shot("folded")
            .step(
                "the pointer rests on the own seat: his four cards show there",
                [folded] {
                    if (handShown() != *folded) {
                        note("a new hand came before the peek was seen");
                        return true;
                    }
                    const CSeatsDrawn drawn = CSeatsDrawn::look();
                    if (drawn.ownCards() == 4)
                        return true;
                    if (QWidget* table = shownWindow(kTable)) {
                        // Off the seat first, then onto it, as a pointer moves.
                        hoverAt(table, QPoint(4, table->height() / 2));
                        hoverAt(table, drawn.ownSeatInWindow());
                    }
                    return false;
                },
                [folded] {
                    if (handShown() != *folded)
                        note("FAIL the own seat peeked: the hand ended first");
                    noteCards("hovered");
                },
                10 * 1000)
            .shot("own cards peeked")
            .step(
                "the pointer leaves the seat: the cards go",
                [] {
                    if (CSeatsDrawn::look().ownCards() == 0)
                        return true;
                    if (QWidget* table = shownWindow(kTable))
                        hoverAt(table, QPoint(4, table->height() / 2));
                    return false;
                },
                [] { noteCards("left"); }, 10 * 1000)
            .shot("peek cleared");
        leaveTable(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace
}  // namespace vzjourney
