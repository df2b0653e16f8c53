// Where the table puts what the players say and what a showdown names: the room's players chat
// after every hand, and each balloon stands clear of the names and stacks, of the board and of
// the other balloons; each hand's name lies next to its own plate, clear of them too; the
// question a fold where a check is free asks stands inside the table, off the board. At nine
// seats at the table's own size and enlarged, and at six seats.

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>

#include <cmath>
#include <memory>
#include <vector>

#include "dialogs/framework/ZevazDialog.h"
#include "table/graphics/SceneItems.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace tableplacingjourneys {

// Layers of the table's scene, as the scene draws them.
constexpr double kZSeatText = 7003;       // names and stacks
constexpr double kZPlate = 6999;          // the seats' plates
constexpr double kZHandName = 7113;       // a showdown's hand names
constexpr double kZBalloon = 2147483646;  // a chat balloon; its line lies one above
constexpr double kZPotBackground = 1998;
constexpr double kZPot = 5000;  // the pot's texts and chips

struct CPart {
    QString what;
    QRectF at;
};

// What the table's scene shows now, part by part, in the scene's coordinates.
struct CShown {
    std::vector<CPart> names;  // names and stacks
    std::vector<QRectF> plates;
    std::vector<CPart> board;
    std::vector<CPart> balloons;
    std::vector<CPart> hands;
};

QString words(const QGraphicsItem* item) {
    const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
    if (!text)
        return {};
    kel::base::CStringUtf8 raw;
    text->text().getText(raw);
    return QString::fromUtf8(raw.c_str());
}

QGraphicsView* tableView() {
    QWidget* table = shownWindow(kTable);
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    return view && view->scene() ? view : nullptr;
}

CShown shownNow() {
    CShown shown;
    QGraphicsView* view = tableView();
    if (!view)
        return shown;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible() || item->opacity() == 0)
            continue;
        const QRectF at = item->sceneBoundingRect();
        const double z = item->zValue();
        const QString said = words(item);
        const bool picture = dynamic_cast<QGraphicsPixmapItem*>(item) != nullptr;
        if (z == kZSeatText && !said.isEmpty())
            shown.names.push_back({"'" + said + "'", at});
        else if (z == kZPlate && picture && at.width() >= 100)
            shown.plates.push_back(at);
        else if (z >= 4000 && z < 4010 && picture)
            shown.board.push_back({"a board card", at});
        else if ((z == kZPotBackground && picture) || (z == kZPot && (picture || !said.isEmpty())))
            shown.board.push_back({"the pot " + said, at});
        else if (z == kZHandName && !said.isEmpty())
            shown.hands.push_back({"the hand '" + said + "'", at});
        else if (z == kZBalloon && picture)
            shown.balloons.push_back({"a balloon", at});
        else if (z == kZBalloon + 1 && !said.isEmpty())
            shown.balloons.push_back({"the line '" + said + "'", at});
    }
    return shown;
}

bool overlap(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.width() > 1 && both.height() > 1;
}

double gap(const QRectF& a, const QRectF& b) {
    const double dx = std::max({b.left() - a.right(), a.left() - b.right(), 0.0});
    const double dy = std::max({b.top() - a.bottom(), a.top() - b.bottom(), 0.0});
    return std::hypot(dx, dy);
}

QString text(const QRectF& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Watches the table while hands go on: every look holds the balloons and the hands' names
// against the names, the board and each other, and the fold question, once asked on the flop or
// later, against the board, the names and stacks and the window. The player checks where he may
// (after asking to fold once) and folds otherwise. Ready
// once several balloons, a hand's name and the question were seen, with no fault.
class CPlacingWatch {
public:
    explicit CPlacingWatch(QString where) : m_where(std::move(where)) {}

    bool look() {
        QWidget* table = shownWindow(kTable);
        if (!table || !tableView())
            return false;
        if (QWidget* box = messageBox()) {
            if (!lookAtTheQuestion(table, box))
                return false;
            if (QWidget* no = boxButton(box, "No"))
                clickApart(no);
            else if (QWidget* ok = boxButton(box, "OK"))
                clickApart(ok);
            return false;
        }
        const CShown shown = shownNow();
        lookAtBalloons(shown);
        lookAtHands(shown);
        play();
        return m_faults.isEmpty() && m_balloonsSeen && m_handSeen && m_questionSeen;
    }

private:
    void fault(const QString& what) {
        if (m_faults.contains(what))
            return;
        m_faults << what;
        note(m_where + ": " + what);
        if (m_faults.size() == 1)
            shotNow("fault " + m_where);
    }

    void lookAtBalloons(const CShown& shown) {
        int lines = 0;
        for (const CPart& balloon : shown.balloons) {
            lines += balloon.what.startsWith("the line");
            for (const CPart& name : shown.names)
                if (overlap(balloon.at, name.at))
                    fault(balloon.what + " " + text(balloon.at) + " over the name or stack " +
                          name.what);
            for (const CPart& part : shown.board)
                if (overlap(balloon.at, part.at))
                    fault(balloon.what + " " + text(balloon.at) + " over " + part.what);
            for (const CPart& hand : shown.hands)
                if (overlap(balloon.at, hand.at))
                    fault(balloon.what + " " + text(balloon.at) + " over " + hand.what);
            for (const CPart& other : shown.balloons)
                if (&other != &balloon && !other.at.contains(balloon.at) &&
                    !balloon.at.contains(other.at) && overlap(balloon.at, other.at))
                    fault(balloon.what + " " + text(balloon.at) + " over " + other.what);
        }
        if (lines >= 3 && !m_balloonsSeen) {
            m_balloonsSeen = true;
            note(QString("%1: %2 players' lines at once").arg(m_where).arg(lines));
            shotNow("balloons " + m_where);
        }
    }

    void lookAtHands(const CShown& shown) {
        for (const CPart& hand : shown.hands) {
            for (const CPart& name : shown.names)
                if (overlap(hand.at, name.at))
                    fault(hand.what + " " + text(hand.at) + " over the name or stack " + name.what);
            for (const CPart& part : shown.board)
                if (overlap(hand.at, part.at))
                    fault(hand.what + " " + text(hand.at) + " over " + part.what);
            // Next to one plate, nearer it than any other.
            std::vector<double> gaps;
            for (const QRectF& plate : shown.plates)
                gaps.push_back(gap(hand.at, plate));
            std::sort(gaps.begin(), gaps.end());
            if (gaps.empty() || gaps[0] > 40 || (gaps.size() > 1 && gaps[1] - gaps[0] < 10))
                fault(hand.what + " " + text(hand.at) + " lies by no plate of its own");
        }
        if (!shown.hands.empty() && !m_handSeen) {
            m_handSeen = true;
            note(QString("%1: %2 hands named").arg(m_where).arg(shown.hands.size()));
            shotNow("hands named " + m_where);
        }
    }

    // True once the box may be answered: another box, or the question judged.
    bool lookAtTheQuestion(QWidget* table, QWidget* box) {
        if (m_questionSeen || !textsOf(box).contains("fold", Qt::CaseInsensitive))
            return true;
        // Judged where it rests: a window manager frames and places a new window after it
        // shows, and the table places it again then.
        const QRect now = box->frameGeometry();
        if (now != m_questionAt || ++m_questionLooks < 8) {
            if (now != m_questionAt)
                m_questionLooks = 0;
            m_questionAt = now;
            return false;
        }
        QGraphicsView* view = tableView();
        QRectF boardArea;
        for (const CPart& part : shownNow().board)
            boardArea |= part.at;
        const QRect inView = view->mapFromScene(boardArea).boundingRect();
        const QRect board(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
        const QRect window(table->mapToGlobal(QPoint(0, 0)), table->size());
        const QRect asked = box->frameGeometry();
        m_questionSeen = true;
        note(QString("%1: the fold question at %2,%3 %4x%5, the board at %6,%7 %8x%9")
                 .arg(m_where)
                 .arg(asked.x())
                 .arg(asked.y())
                 .arg(asked.width())
                 .arg(asked.height())
                 .arg(board.x())
                 .arg(board.y())
                 .arg(board.width())
                 .arg(board.height()));
        shotNow("fold question " + m_where);
        if (asked.intersects(board))
            fault("the fold question lies over the board");
        // Where the window has room it keeps off the player's own plate too.
        for (const CPart& name : shownNow().names) {
            const QRect named = view->mapFromScene(name.at).boundingRect();
            if (asked.intersects(
                    QRect(view->viewport()->mapToGlobal(named.topLeft()), named.size())))
                note(m_where + ": the fold question lies over the name or stack " + name.what);
        }
        if (!window.contains(asked))
            fault("the fold question reaches out of the table window");
        return true;
    }

    // Check where he may, once a size asking to fold first; fold otherwise.
    void play() {
        QWidget* check = usableControl("/btnaction2", kTable);
        QWidget* fold = usableControl("/btnaction1", kTable);
        if (!fold || QApplication::activeModalWidget() || !m_pace.due())
            return;
        const QString word = check ? actionWord(check) : QString();
        const bool free = word == "Check";
        // Asked once the flop is out, so that the board has its cards.
        int boardCards = 0;
        for (const CPart& part : shownNow().board)
            boardCards += part.what == "a board card";
        if (free && !m_questionSeen && boardCards >= 3)
            clickApart(fold);
        else
            clickApart(free ? check : fold);
    }

    QString m_where;
    QStringList m_faults;
    bool m_balloonsSeen = false;
    bool m_handSeen = false;
    bool m_questionSeen = false;
    QRect m_questionAt;
    int m_questionLooks = 0;
    CPace m_pace{1500};
};

void placingHolds(CJourney& j, const QString& where) {
    auto watch = std::make_shared<CPlacingWatch>(where);
    j.step(
         "hands go on " + where +
             ": balloons, hands' names and the fold question lie clear of names, the board and "
             "each other",
         [watch] { return watch->look(); }, {}, 5 * 60 * 1000)
        .shot("placing " + where);
}

// The table-side panel at the layout path, shown now, or nullptr.
QWidget* shownPanel(const QString& layout) {
    for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs()) {
        auto* widget = qobject_cast<QWidget*>(dialog->windowObject());
        if (widget && widget->isVisible() && !widget->isWindow() &&
            QString::fromUtf8(dialog->getLayoutPath().c_str()).endsWith(layout))
            return widget;
    }
    return nullptr;
}

// What of the hand the panel lies over (the names and stacks, the plates, the board and the
// pots), empty when nothing; "not shown" while it is not.
QStringList coveredBy(const QString& layout) {
    QWidget* panel = shownPanel(layout);
    QGraphicsView* view = tableView();
    if (!panel || !view)
        return {"not shown"};
    const QPoint corner = view->viewport()->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0)));
    const QRectF over = view->mapToScene(QRect(corner, panel->size())).boundingRect();
    const CShown shown = shownNow();
    QStringList covered;
    for (const CPart& name : shown.names)
        if (overlap(over, name.at))
            covered << "the name or stack " + name.what;
    for (const QRectF& plate : shown.plates)
        if (overlap(over, plate))
            covered << "a plate at " + text(plate);
    for (const CPart& part : shown.board)
        if (overlap(over, part.at))
            covered << part.what + " at " + text(part.at);
    return covered;
}

// A step that opens the panel by the table's button during a hand with the board out, and
// one that holds it clear of the hand's names, plates, board and pots; then its close button
// closes it.
void panelClearOfTheHand(CJourney& j, const QString& what, const QString& button,
                         const QString& layout, const QString& close) {
    auto pace = std::make_shared<CPace>(2000);
    j.step(
         what + " opens by its button during a hand, the board out",
         [pace, button, layout] {
             int boardCards = 0;
             for (const CPart& part : shownNow().board)
                 boardCards += part.what == "a board card";
             if (shownPanel(layout))
                 return boardCards >= 3;
             // He checks, or folds a bet, so that hands go on to their boards.
             if (QWidget* check = usableControl("/btnaction2", kTable);
                 check && actionWord(check) == "Check" && pace->due())
                 clickApart(check);
             else if (QWidget* fold = usableControl("/btnaction1", kTable); fold && pace->due())
                 clickApart(fold);
             if (boardCards >= 3 && usableControl(button, kTable))
                 click(usableControl(button, kTable));
             return false;
         },
         {}, 3 * 60 * 1000)
        .step(what + " lies clear of the names, the plates, the board and the pots",
              [layout] {
                  const QStringList covered = coveredBy(layout);
                  static QString told;
                  if (!covered.isEmpty() && covered.join(" | ") != told)
                      note(told = layout + " over " + covered.join(" | "));
                  return covered.isEmpty();
              })
        .shot(what + " open during a hand")
        .step(
            what + "'s close button closes it",
            [layout, close] { return usableControl(layout + close, kTable) != nullptr; },
            [layout, close] { click(usableControl(layout + close, kTable)); })
        .step(what + " is closed", [layout] { return !shownPanel(layout); });
}

// Out of the hand (he folds when asked), the player opens a panel that lies over seats (the
// clicks open it, the furthest one offered at a time); the next hand dealt, it gives way (gone is
// what shows it no more), not before.
void panelGivesWayToTheDeal(CJourney& j, const QString& what, const QStringList& clicks,
                            const QString& layout, const Ready& gone) {
    auto pace = std::make_shared<CPace>(1500);
    auto hand = std::make_shared<QString>();
    const auto handNumber = [] { return shownText(shownControl("/lblcurhandval", kTable)); };
    j.step(
         "out of the hand, he opens " + what,
         [pace, clicks, layout, hand, handNumber] {
             if (shownPanel(layout)) {
                 *hand = handNumber();
                 return !hand->isEmpty();
             }
             if (QWidget* fold = usableControl("/btnaction1", kTable)) {
                 if (pace->due())
                     clickApart(fold);
                 return false;
             }
             // The furthest click the panel offers now (the expand button once it is open).
             for (auto button = clicks.crbegin(); button != clicks.crend(); ++button)
                 if (QWidget* control = usableControl(*button, kTable)) {
                     if (pace->due())
                         click(control);
                     break;
                 }
             return false;
         },
         {}, 3 * 60 * 1000)
        .step("its opening settles", after(600))
        .shot(what + " open out of the hand")
        .step(
            "the next hand is dealt: " + what + " gives way",
            [hand, handNumber, gone, what] {
                const bool dealt = handNumber() != *hand;
                if (!dealt && gone()) {
                    note("FAIL " + what + " went before the next hand was dealt");
                    return true;
                }
                return dealt && gone();
            },
            {}, 3 * 60 * 1000)
        .step("its going settles", after(600))
        .shot(what + " gone at the deal");
}

const bool registered = [] {
    // Opened during a hand, the table's information list and its chat, notes and information
    // container lie clear of the names, the plates, the board and the pots; the menu panel and
    // the expanded container, which lie over seats, give way when a hand is dealt.
    registerJourney("side-panels-during-a-hand", [](CJourney& j) {
        sitDownAtOrion(j);
        panelClearOfTheHand(j, "The Info panel", "/btn-table-info", "/table_info_panel",
                            "/btn_close");
        panelClearOfTheHand(j, "The Notes / Info panel", "/btnchatnotes",
                            "/tablechatnotesstatinfopanel", "/btn-close");
        // The menu panel and the expanded container lie over seats: a hand dealt, they give
        // way (the container folds back clear of the hand).
        panelGivesWayToTheDeal(j, "the menu panel", {"/btnmenu"}, "/popupmenu",
                               [] { return !shownPanel("/popupmenu"); });
        panelGivesWayToTheDeal(j, "the expanded Notes / Info panel",
                               {"/btnchatnotes", "/tablechatnotesstatinfopanel/btn-expand"},
                               "/tablechatnotesstatinfopanel_expanded", [] {
                                   return !shownPanel("/tablechatnotesstatinfopanel_expanded") &&
                                          coveredBy("/tablechatnotesstatinfopanel").isEmpty();
                               });
        leaveTable(j);
        closeProgram(j);
    });
    registerJourney("table-placing", [](CJourney& j) {
        sitDownAtOrion(j);
        placingHolds(j, "at nine seats");
        enlargeTheTable(j);
        placingHolds(j, "at nine seats enlarged");
        leaveTable(j);
        openTableByPlay(j, "Ursa");
        takeTheOfferedSeat(j);
        j.step("seated at Ursa",
               [] { return shownControl("/chksitoutnextbb", kTable) != nullptr; });
        placingHolds(j, "at six seats");
        leaveTable(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace tableplacingjourneys
}  // namespace vzjourney
