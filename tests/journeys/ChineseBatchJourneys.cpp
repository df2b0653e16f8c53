// The Chinese table's batch: a player who sits down is asked whether he plays the coming
// batch. He sees "I play" and his place not ready while the room's player beside him is ready;
// he clicks it, his place reads ready, and the batch's first game is dealt to him. He then ticks
// the box that answers for him: the next batch is his without the question; he unticks it
// during that batch and is asked again before the one after.

#include <QAbstractButton>
#include <QRectF>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TableParts.h"

namespace vzjourney {
namespace cardgamejourneys {
void takeASeatAtTheChineseTable(CJourney& j, const QString& table, bool pointsBuyInRead);
void leaveTheChineseTable(CJourney& j);
std::vector<QRectF> cardsShownIn(QWidget* table, const QRectF& part);
QWidget* actionButton(const QString& text, const QString& window);
}  // namespace cardgamejourneys

namespace chinesebatchjourneys {

using cardgamejourneys::CShownPart;

const QString kChinese = "/table_chinese";
const QString kConfirm = "/btn-confirm-playing";
const QString kAutoConfirm = "/chkautoconfirm";
const QString kReady = "Ready";
const QString kNotReady = "Not ready";
// The player's cards still to place: left of his rows, above the chat.
const QRectF kPocketPart(0.0, 0.66, 0.40, 0.19);

// Each place's answer as its plate shows it, by the name the plate shows: the status goes with
// the nearest name (a text that starts with a letter and is no status; the stacks start with
// their currency).
std::map<QString, QString> answersShown(QWidget* table) {
    std::map<QString, QString> answers;
    const std::vector<CShownPart> parts = cardgamejourneys::tableParts(table);
    const double reach = 150.0 * (table ? table->height() / 700.0 : 1.0);
    const auto isStatus = [](const QString& text) { return text == kReady || text == kNotReady; };
    const auto distance = [](const QRect& a, const QRect& b) {
        const QPoint d = a.center() - b.center();
        return std::hypot(d.x(), d.y());
    };
    for (const CShownPart& status : parts) {
        if (status.kind != CShownPart::kText || !isStatus(status.what))
            continue;
        const CShownPart* name = nullptr;
        for (const CShownPart& part : parts) {
            if (part.kind != CShownPart::kText || isStatus(part.what) || part.what.isEmpty() ||
                !part.what.front().isLetter() || distance(part.at, status.at) > reach)
                continue;
            if (!name || distance(part.at, status.at) < distance(name->at, status.at))
                name = &part;
        }
        answers[name ? name->what : QString("?")] = status.what;
    }
    return answers;
}

QString answersLine(const std::map<QString, QString>& answers) {
    QStringList line;
    for (const auto& [name, answer] : answers)
        line << name + ": " + answer;
    return line.join(" | ");
}

bool ticked(QWidget* box) {
    auto* button = qobject_cast<QAbstractButton*>(box);
    return button && button->isChecked();
}

// The game of the batch the table shows: "(1/3)" of its hand number, empty between games.
QString gameOfBatch() {
    const QRegularExpressionMatch game =
        QRegularExpression("\\(([0-9]+/[0-9]+)\\)")
            .match(shownText(shownControl("/lblcurhandval", kChinese)));
    return game.hasMatch() ? game.captured(1) : QString();
}

// The player's games go on, each arranged by double clicks and played, until done holds.
void playGamesUntil(CJourney& j, const QString& what, std::function<bool()> done) {
    auto pace = std::make_shared<CPace>(500);
    j.step(
        what,
        [pace, done] {
            QWidget* table = shownWindow(kChinese);
            if (!table || messageBox())
                return false;
            if (done())
                return true;
            QWidget* play = cardgamejourneys::actionButton("Play", kChinese);
            if (!play || !pace->due())
                return false;
            const std::vector<QRectF> pocket = cardgamejourneys::cardsShownIn(table, kPocketPart);
            if (!pocket.empty())
                doubleClickAt(table, pocket.front().center().toPoint());
            else if (play->isEnabled())
                click(play);
            return false;
        },
        {}, 8 * 60 * 1000);
}

const bool registered = [] {
    // At Iwaki, for two, the room's player waits alone: the player's seat makes the batch.
    registerJourney("chinese-batch", [](CJourney& j) {
        cardgamejourneys::takeASeatAtTheChineseTable(j, "Iwaki", false);
        j.step(
             "asked to play the coming batch: I play, his place not ready, the other's ready",
             [] {
                 QWidget* table = shownWindow(kChinese);
                 QWidget* confirm = usableControl(kConfirm, kChinese);
                 if (!table || !confirm || messageBox())
                     return false;
                 const std::map<QString, QString> answers = answersShown(table);
                 if (answers.size() < 2 || answers.count("demo") == 0)
                     return false;
                 note("confirm button: " + shownText(confirm));
                 note("answers asked: " + answersLine(answers));
                 shotNow("chinese batch asked");
                 return true;
             },
             [] { click(usableControl(kConfirm, kChinese)); }, 3 * 60 * 1000)
            .step(
                "his word given, I play is gone and his place reads ready",
                [] {
                    QWidget* table = shownWindow(kChinese);
                    if (!table || shownControl(kConfirm, kChinese))
                        return false;
                    const std::map<QString, QString> answers = answersShown(table);
                    const auto mine = answers.find("demo");
                    if (mine == answers.end() || mine->second != kReady)
                        return false;
                    note("answers after: " + answersLine(answers));
                    shotNow("chinese batch ready");
                    return true;
                },
                {}, 30 * 1000)
            .step(
                "the batch's first game is dealt to him: thirteen cards, its number in the batch",
                [] {
                    QWidget* table = shownWindow(kChinese);
                    if (!table || cardgamejourneys::cardsShownIn(table, kPocketPart).size() < 13)
                        return false;
                    const QString hand = shownText(shownControl("/lblcurhandval", kChinese));
                    if (!hand.contains("("))
                        return false;
                    note("hand shown: " + hand);
                    note("answers dealt: " + answersLine(answersShown(table)));
                    shotNow("chinese batch dealt");
                    return true;
                },
                {}, 60 * 1000)
            .step(
                "he ticks the box that answers the table's question for him",
                [] {
                    QWidget* box = usableControl(kAutoConfirm, kChinese);
                    if (!box || ticked(box))
                        return false;
                    note("auto box in a game: " + shownText(box));
                    shotNow("chinese auto answer offered");
                    return true;
                },
                [] { click(usableControl(kAutoConfirm, kChinese)); }, 30 * 1000)
            .step(
                "ticked",
                [] {
                    if (!ticked(shownControl(kAutoConfirm, kChinese)))
                        return false;
                    shotNow("chinese auto answer ticked");
                    return true;
                },
                {}, 10 * 1000);
        // The batch's games played, the next batch's first game is dealt without I play.
        auto asked = std::make_shared<bool>(false);
        auto left = std::make_shared<QString>();
        playGamesUntil(j, "his batch played, the next one is dealt to him unasked", [asked, left] {
            *asked = *asked || shownControl(kConfirm, kChinese) != nullptr;
            const QString game = gameOfBatch();
            if (game == "3/3")
                *left = game;
            if (left->isEmpty() || game != "1/3")
                return false;
            note(QString("asked between the batches: ") + (*asked ? "yes" : "no"));
            shotNow("chinese next batch unasked");
            return true;
        });
        j.step(
             "he unticks the box",
             [] {
                 QWidget* box = usableControl(kAutoConfirm, kChinese);
                 return box && ticked(box);
             },
             [] { click(usableControl(kAutoConfirm, kChinese)); }, 30 * 1000)
            .step(
                "unticked",
                [] {
                    QWidget* box = shownControl(kAutoConfirm, kChinese);
                    if (!box || ticked(box))
                        return false;
                    note("auto box unticked: " + shownText(box));
                    return true;
                },
                {}, 10 * 1000);
        playGamesUntil(j, "this batch played, the table asks him again: I play", [] {
            QWidget* table = shownWindow(kChinese);
            QWidget* confirm = usableControl(kConfirm, kChinese);
            if (!table || !confirm)
                return false;
            note("asked again: " + shownText(confirm));
            note("answers at the next question: " + answersLine(answersShown(table)));
            QWidget* box = shownControl(kAutoConfirm, kChinese);
            note("auto box between the batches: " + shownText(box) + (ticked(box) ? " [x]" : ""));
            shotNow("chinese batch asked again");
            return true;
        });
        cardgamejourneys::leaveTheChineseTable(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace chinesebatchjourneys
}  // namespace vzjourney
