// Journeys at the showdowns of the poker tables: at drawmaha, whose every pot is split between
// the best omaha hand and the best draw hand, each winner's label names the half he took, as
// the room's report of the hand says.

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QMap>
#include <QRegularExpression>

#include <memory>

#include "table/scene/TableGraphicsSceneBase.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbyjourneys {
void askForHand(CJourney& j, const QString& what, std::shared_ptr<QString> number);
QString pageTextOf(QWidget* window);
}  // namespace lobbyjourneys

namespace showdownjourneys {

// How a seat's tooltip begins: the player's name.
const QString kNickTip = "Player: ";

QGraphicsView* tableView() {
    QWidget* table = shownWindow(kTable);
    return table ? table->findChild<QGraphicsView*>() : nullptr;
}

// The digits of a hand number label of the table ("#13100002" is 13100002), or empty.
QString handNumberIn(const QString& path) {
    const QRegularExpressionMatch match =
        QRegularExpression("([0-9]+)").match(shownText(shownControl(path, kTable)));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The seats' plates in the scene: each player's name (his seat's tooltip) with the centre of
// the largest item carrying it.
QMap<QString, QRectF> platesShown() {
    QMap<QString, QRectF> plates;
    QGraphicsView* view = tableView();
    if (!view || !view->scene())
        return plates;
    static const QRegularExpression nick("^Player: ([^<(]+?)\\s*(?:<|\\(|$)");
    for (QGraphicsItem* item : view->scene()->items()) {
        const QRegularExpressionMatch match = nick.match(item->toolTip());
        if (!item->isVisible() || !match.hasMatch())
            continue;
        const QRectF at = item->sceneBoundingRect();
        QRectF& plate = plates[match.captured(1)];
        if (at.width() * at.height() > plate.width() * plate.height())
            plate = at;
    }
    return plates;
}

// The winner labels the table shows, each by the player at the plate nearest to it: his name
// with the label's words.
QMap<QString, QString> winnerLabelsShown() {
    QMap<QString, QString> labels;
    QGraphicsView* view = tableView();
    if (!view || !view->scene())
        return labels;
    const QMap<QString, QRectF> plates = platesShown();
    for (QGraphicsItem* item : view->scene()->items()) {
        const QString words = Zevaz::gui::CTableGraphicsSceneBase::winnerLabelOf(item);
        if (!item->isVisible() || words.isEmpty())
            continue;
        QString nearest;
        qreal best = 1e9;
        for (auto plate = plates.begin(); plate != plates.end(); ++plate) {
            const qreal distance =
                QLineF(item->sceneBoundingRect().center(), plate.value().center()).length();
            if (distance < best) {
                best = distance;
                nearest = plate.key();
            }
        }
        if (!nearest.isEmpty())
            labels[nearest] = words;
    }
    return labels;
}

QString labelsText(const QMap<QString, QString>& labels) {
    QStringList out;
    for (auto it = labels.begin(); it != labels.end(); ++it)
        out << it.key() + ": " + it.value();
    return out.join(", ");
}

// His turn taken as a player who sees his hands through takes it: a check or a call, and at a
// draw he stands pat.
bool playAlong() {
    for (const QString& word : {QString("Check"), QString("Call"), QString("Stand")}) {
        for (int i = 1; i <= 7; ++i) {
            QWidget* button = shownControl(QString("/btnaction%1").arg(i), kTable);
            if (button && button->isEnabled() && shownText(button).contains(word)) {
                click(button);
                return true;
            }
        }
    }
    return false;
}

// What the room's report of a drawmaha hand says each winner took: the board half, the draw
// half or both (the pot whole), as the winner label should name it.
QMap<QString, QString> halvesReported(const QString& report) {
    QMap<QString, QString> halves;
    static const QRegularExpression line("^\\s*(\\S.*?) wins the (board|draw) half\\s*$",
                                         QRegularExpression::MultilineOption);
    for (auto found = line.globalMatch(report); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QString who = match.captured(1).trimmed();
        const QString half = match.captured(2) == "board" ? "High half" : "Draw half";
        halves[who] = halves.contains(who) && halves[who] != half ? "Main pot" : half;
    }
    return halves;
}

const bool registered = [] {
    // Drawmaha: he plays hands along until one is shown down and its winner labels stand at
    // two players' seats (the halves went apart). The labels then name the half each took, and
    // the room's report of the hand, read back by its number, says the same: "High half" for
    // the board half's winner, "Draw half" for the draw half's, "Main pot" only for a player
    // who took both. Two labels "Main pot" once stood at two seats for one pot.
    registerJourney("drawmaha-halves", [](CJourney& j) {
        sitDownAt(j, "Antlia");
        auto number = std::make_shared<QString>();
        auto labels = std::make_shared<QMap<QString, QString>>();
        auto playing = std::make_shared<QString>();
        auto seen = std::make_shared<QMap<QString, QString>>();
        j.step(
             "he plays along until a hand's halves are labelled at two seats",
             [number, labels, playing, seen] {
                 if (answerAnyBoxYes())
                     return false;
                 const QString current = handNumberIn("/lblcurhandval");
                 if (!playing->isEmpty() && current != *playing) {
                     // The hand is over: labels at two seats end the wait.
                     if (seen->size() >= 2 && !labelsText(*seen).contains("Side pot")) {
                         *number = *playing;
                         *labels = *seen;
                         return true;
                     }
                     if (!seen->isEmpty())
                         note("hand " + *playing + " labelled " + labelsText(*seen));
                     seen->clear();
                 }
                 *playing = current;
                 const QMap<QString, QString> now = winnerLabelsShown();
                 if (now.size() > seen->size()) {
                     *seen = now;
                     shotNow("drawmaha labels");
                 }
                 playAlong();
                 return false;
             },
             [number, labels] { note("hand " + *number + " labelled " + labelsText(*labels)); },
             8 * 60 * 1000)
            .shot("drawmaha halves labelled");
        lobbyjourneys::askForHand(j, "the drawmaha hand", number);
        auto told = std::make_shared<QString>();
        j.step(
             "the labels name the half the room's report gives each winner",
             [number, labels, told] {
                 QWidget* report = shownWindow("/report_skinnable");
                 const QString text = report ? lobbyjourneys::pageTextOf(report) : QString();
                 if (!text.contains("Hand #" + *number) || !text.contains("*** SUMMARY ***"))
                     return false;
                 const QString halves = labelsText(halvesReported(text));
                 if (*told != halves) {
                     note("report of " + *number + ": " +
                          text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
                     note(*told = halves);
                 }
                 return halves == labelsText(*labels);
             },
             {}, 60 * 1000)
            .shot("drawmaha halves report")
            .step(
                "the report closes", [] { return shownWindow("/report_skinnable"); },
                [] { closeWindow(shownWindow("/report_skinnable")); })
            .step("the report is gone", [] { return !shownWindow("/report_skinnable"); });
        closeProgram(j);
    });
    return true;
}();

}  // namespace showdownjourneys
}  // namespace vzjourney
