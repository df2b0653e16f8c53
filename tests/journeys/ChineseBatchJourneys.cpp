// The Chinese table's batch: a player who sits down is asked whether he plays the coming
// batch. He sees "I play" and his place not ready while the room's player beside him is ready;
// he clicks it, his place reads ready, and the batch's first game is dealt to him.

#include <QRectF>
#include <QRegularExpression>

#include <cmath>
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
}  // namespace cardgamejourneys

namespace chinesebatchjourneys {

using cardgamejourneys::CShownPart;

const QString kChinese = "/table_chinese";
const QString kConfirm = "/btn-confirm-playing";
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
                {}, 60 * 1000);
        cardgamejourneys::leaveTheChineseTable(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace chinesebatchjourneys
}  // namespace vzjourney
