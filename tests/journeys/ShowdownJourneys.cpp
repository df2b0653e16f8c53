// Journeys at the showdowns of the poker tables: at drawmaha, whose every pot is split between
// the best omaha hand and the best draw hand, each winner's label names the half he took, as
// the room's report of the hand says; at a sit-and-go the player all in with his aces reads his
// own stack on his plate at his turn, and at the showdown his seat names his hand, never a muck.

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <memory>

#include "table/graphics/SceneItems.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "tests/journeys/HandReportSteps.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TournamentSteps.h"

namespace vzjourney {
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

// A colour's relative luminance, as contrast between text and its ground is measured.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// What the table shows at the player's own seat: its texts (name, stack, action, hand) with
// their places and colours, in the scene's coordinates.
struct COwnSeat {
    QRectF plate;
    struct CText {
        QString words;
        QRectF at;
        QColor ink;
        double z = 0;
    };
    std::vector<CText> texts;
};

COwnSeat ownSeatShown() {
    COwnSeat seat;
    QGraphicsView* view = tableView();
    if (!view || !view->scene())
        return seat;
    seat.plate = platesShown().value("demo");
    if (seat.plate.isEmpty())
        return seat;
    const QRectF around = seat.plate.adjusted(-20, -20, 20, 60);
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!text || !item->isVisible() || !around.contains(item->sceneBoundingRect().center()))
            continue;
        kel::base::CStringUtf8 words;
        text->text().getText(words);
        if (words.isEmpty())
            continue;
        seat.texts.push_back({QString::fromUtf8(words.c_str()).trimmed(), item->sceneBoundingRect(),
                              Zevaz::scl::colorFromWord(text->text().font().color()),
                              item->zValue()});
    }
    return seat;
}

// The contrast between the stack's ink and the plate's ground beside its words: the shown
// view's pixel at the stack line's left edge, where no glyph lies.
double ownStackContrast(const COwnSeat& seat, QString* said) {
    QGraphicsView* view = tableView();
    for (const COwnSeat::CText& text : seat.texts) {
        if (!text.words.startsWith('$') && text.words.toDouble() <= 0 &&
            !text.words.contains(QRegularExpression("^[0-9][0-9,.]*$")))
            continue;
        if (!seat.plate.contains(text.at.center()))
            continue;
        const QImage shown = view->viewport()->grab().toImage();
        const QPoint ground =
            view->mapFromScene(QPointF(seat.plate.left() + 8, text.at.center().y()));
        if (!shown.rect().contains(ground))
            return 0;
        const double a = luminance(text.ink);
        const double b = luminance(shown.pixelColor(ground));
        *said = text.words + " in " + text.ink.name() + " on " + shown.pixelColor(ground).name();
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    }
    return -1;
}

// The player's all-ins watched through a sit-and-go he wins with four aces: at each of his
// turns his stack reads on his plate; at each showdown his shown hand is named at his seat, and
// no muck is ever told there.
struct CAllInWatch {
    QStringList seen;
    bool stackRead = false;
    bool handNamed = false;
    QString fault;

    void look() {
        const COwnSeat seat = ownSeatShown();
        for (const COwnSeat::CText& text : seat.texts) {
            if (!seen.contains(text.words)) {
                seen << text.words;
                note("at his seat: " + text.words);
            }
            if (text.words.compare("muck", Qt::CaseInsensitive) == 0 && fault.isEmpty()) {
                fault = "his seat says " + text.words;
                shotNow("muck at his seat");
            }
            if (text.z == 7113 && !handNamed) {
                handNamed = true;
                note("his hand named: " + text.words);
                shotNow("his hand named");
            }
        }
        if (!stackRead && usableControl("/btnaction3", kTable)) {
            QString said;
            const double contrast = ownStackContrast(seat, &said);
            if (contrast >= 0) {
                stackRead = true;
                note(QString("his stack at his turn: %1, contrast %2").arg(said).arg(contrast));
                shotNow("his stack at his turn");
                if (contrast < 4.5 && fault.isEmpty())
                    fault = "his stack does not read on his plate: " + said;
            }
        }
    }
};

const bool registered = [] {
    // The sit-and-go the player wins with four aces, all in at each turn (the room's players
    // call): at his turn his stack reads on his own dark plate, in the others' amber (it once
    // took the default black there); at the showdowns his aces are named at his seat, never
    // told as a muck.
    registerJourney("all-in-aces-named", [](CJourney& j) {
        auto allIn = std::make_shared<CAllIn>([](const QString& box) {
            return box.contains("Congratulations") || box.contains("finished the tournament");
        });
        auto watch = std::make_shared<CAllInWatch>();
        tournamentjourneys::registerForTheSitAndGo(j);
        j.step("the sit-and-go's table seats the player and comes to the front",
               [] {
                   QWidget* table = shownWindow(kTable);
                   return table && tournamentjourneys::tableStacks().contains("demo");
               })
            .step(
                "all in at each turn until the table tells his end: his stack reads on his plate "
                "and his aces are named, never mucked",
                [allIn, watch] {
                    watch->look();
                    return allIn->play() || !watch->fault.isEmpty();
                },
                {}, 10 * 60 * 1000)
            .step(
                "his stack was read at his turn and his hand named, with no fault",
                [watch] {
                    if (!watch->fault.isEmpty())
                        note("fault: " + watch->fault);
                    return watch->fault.isEmpty() && watch->stackRead && watch->handNamed;
                },
                {}, 1000)
            .step(
                "OK closes the result box",
                [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the box is gone", [] { return !messageBox(); });
        closeProgram(j);
    });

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
            .shot("drawmaha halves report");
        lobbyjourneys::closeTheReport(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace showdownjourneys
}  // namespace vzjourney
