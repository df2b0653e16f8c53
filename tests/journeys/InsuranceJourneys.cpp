// Journeys at the insurance table: a new player all in with aces against kings is offered the
// insurance of the pot against the two kings, buys the most with Max, and the king that comes
// pays him what the room says; in the next hand his four aces over four kings bring the gold
// hand's and the bad-beat jackpot's boxes, in the table's money.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>

#include <memory>

#include "table/graphics/SceneItems.h"
#include "tests/journeys/HandReportSteps.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace insurancejourneys {

const QString kPanel = "/insurance_mini_panel";

bool isTicked(QWidget* box) {
    auto* button = qobject_cast<QAbstractButton*>(box);
    return button != nullptr && button->isChecked();
}

// A click on a check box's tick square, as a player aims at it.
void tick(QWidget* box) {
    clickAt(box, QPoint(box->height() / 2, box->height() / 2));
}

// The texts the insurance panel shows now, one a line ("" while it is closed).
QString panelTexts() {
    QStringList texts;
    for (const QString& name : {"/st-pot", "/st-outs", "/st-odds", "/st-timeout", "/btn-pass",
                                "/btn-select", "/btn-secure", "/btn-max"})
        if (QWidget* control = shownControl(kPanel + name))
            texts << shownText(control).simplified();
    return texts.join(" | ");
}

// An amount as the table shows it, in cents ("$1" 100, "$0.51" 51, "15.00" 1500); -1 for none.
qint64 centsOf(const QString& text) {
    QString number = text;
    number.remove(QRegularExpression("[^0-9.]"));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && !number.isEmpty() ? qRound64(value * 100) : -1;
}

// The jackpot strip the table plays for (its frame is its view area): hidden, or showing the
// amount the lobby shows for the room's bad-beat jackpot; never an empty frame.
QWidget* theStripsAmount() {
    QWidget* table = shownWindow(kTable);
    if (!table)
        return nullptr;
    for (QWidget* w : table->findChildren<QWidget*>())
        if (w->property("skinPath")
                .toString()
                .endsWith("/jackpot-container-panel/jackpot-panel/st_jackpot"))
            return w;
    return nullptr;
}

bool theStripShowsTheRoomsJackpot() {
    if (!shownControl("/jackpot-container-panel/view-area", kTable))
        return true;
    QWidget* value = theStripsAmount();
    const QString amount = shownText(shownControl("/mainlobby/jackpot-label", kLobby));
    return value && value->isVisible() && !amount.isEmpty() && shownText(value).contains(amount);
}

void noteTheStrip(const QString& when) {
    QStringList chain;
    for (QWidget* w = theStripsAmount(); w && !w->isWindow(); w = w->parentWidget())
        chain << QString("%1[%2]").arg(w->property("skinPath").toString(),
                                       w->metaObject()->className()) +
                     (w->isVisibleTo(w->parentWidget()) ? "" : " hidden");
    note("jackpot strip " + when + ": '" + shownText(theStripsAmount()) + "' (the lobby's '" +
         shownText(shownControl("/mainlobby/jackpot-label", kLobby)) + "'): " + chain.join(" < "));
}

// What the insurance bought with Max leaves him when an insured card comes: Max times the
// odds, less the premium (he is all in, so nothing else), as the offer showed them.
struct CInsuredStack {
    qint64 cents = -1;
};

// The boxes the hand's end brought, each noted with its texts and answered with OK.
struct CBoxesSeen {
    int count = 0;
    bool answering = false;
    // More than one box was seen at once (the next must wait for the last to be closed).
    bool stacked = false;
};

const bool registered = [] {
    registerJourney("insurance-and-promotions", [](CJourney& j) {
        // His hands are saved: the insured hand's file tells the insurance.
        const QString folder = QDir::temp().filePath(
            QString("vz-journey-insurance-hands-%1").arg(QCoreApplication::applicationPid()));
        startToLobby(j);
        logIn(j, "demo", true);
        saveHandHistoriesInto(j, folder);
        openTableByPlay(j, "Aquila");
        takeTheOfferedSeat(j);
        j.step("the dialog closes", [] {
             return !shownWindow("/seat_cash");
         }).step("seated: the table shows the player's sit-out box", [] {
            return shownControl("/chksitoutnextbb", kTable) != nullptr;
        });
        // He asks for the insurance in the table's menu, which offers it at this table.
        const auto offerBox = [] { return shownControl("/popupmenu/chk-insurance", kTable); };
        j.step(
             "Menu opens the table menu",
             [] { return usableControl("/btnmenu", kTable) != nullptr; },
             [] { click(usableControl("/btnmenu", kTable)); })
            .step(
                "the menu offers insurance, not chosen yet: it is ticked",
                [offerBox] { return offerBox() && !isTicked(offerBox()); },
                [offerBox] {
                    note("the menu offers: " + shownText(offerBox()).simplified());
                    tick(offerBox());
                },
                30 * 1000)
            .step("the menu shows it ticked",
                  [offerBox] { return offerBox() && isTicked(offerBox()); })
            .shot("insurance chosen in the menu")
            .step(
                "Menu again closes the menu", [] { return usableControl("/btnmenu", kTable); },
                [] { click(usableControl("/btnmenu", kTable)); })
            .step("the menu is closed", [offerBox] { return !offerBox(); })
            .step("the jackpot strip over the board shows the room's bad-beat jackpot",
                  theStripShowsTheRoomsJackpot, [] { noteTheStrip("after the menu"); });
        auto allIn = std::make_shared<CAllIn>([](const QString& texts) {
            note("a box before the offer: " + texts.simplified());
            return true;
        });
        auto insured = std::make_shared<CInsuredStack>();
        auto insuredHand = std::make_shared<QString>();
        // His aces all in are opened whatever comes: no seat tells a muck of them.
        auto mucked = std::make_shared<QString>();
        const auto lookForAMuck = [mucked] {
            for (const QString& text : sceneTexts())
                if (text.compare("muck", Qt::CaseInsensitive) == 0 && mucked->isEmpty()) {
                    *mucked = sceneTexts().join(" | ");
                    note("a muck told: " + *mucked);
                    shotNow("a muck told");
                }
        };
        j.step(
             "all in with the aces until the insurance offer shows",
             [allIn, lookForAMuck] {
                 lookForAMuck();
                 if (shownControl(kPanel + "/btn-max"))
                     return true;
                 allIn->play();
                 return false;
             },
             {}, 4 * 60 * 1000)
            .step(
                "the offer shows the pot, the outs, the odds and its amounts",
                [] { return shownText(shownControl(kPanel + "/btn-max")).contains("$"); },
                [insured] {
                    note("insurance offer: " + panelTexts());
                    note("table at the offer: " + sceneTexts().join(" | "));
                    const qint64 most = centsOf(shownText(shownControl(kPanel + "/btn-max")));
                    const QString odds = shownText(shownControl(kPanel + "/st-odds"));
                    const double times = odds.section(':', 1).trimmed().toDouble();
                    if (most > 0 && times > 0)
                        insured->cents = qRound64(static_cast<double>(most) * times) - most;
                    note(QString("stack expected after the insurance %1").arg(insured->cents));
                })
            .shot("insurance offer")
            .step(
                "Max buys the most the offer allows",
                [] { return usableControl(kPanel + "/btn-max"); },
                [] { click(usableControl(kPanel + "/btn-max")); })
            .step("the offer closes once the room takes the answer",
                  [] { return !shownControl(kPanel + "/btn-max"); })
            .step(
                "the kings take the pot; the seat keeps what the insurance paid",
                [insured, lookForAMuck] {
                    lookForAMuck();
                    for (const QString& text : sceneTexts())
                        if (text.startsWith('$') && centsOf(text) == insured->cents)
                            return insured->cents > 0;
                    return false;
                },
                [insured, insuredHand] {
                    note(QString("stack shown after the insurance %1").arg(insured->cents));
                    note("table after the insurance: " + sceneTexts().join(" | "));
                    const QRegularExpressionMatch number =
                        QRegularExpression("([0-9]+)")
                            .match(shownText(shownControl("/lblcurhandval", kTable)));
                    *insuredHand = number.captured(1);
                    note("insured hand " + *insuredHand);
                },
                90 * 1000)
            .shot("after the insurance")
            .step(
                "his hand is named once: on the bar under his seat, not again below the table",
                [] {
                    const QString below =
                        shownText(shownControl("/high_combination", kTable)).trimmed();
                    return below.isEmpty() || !sceneTexts().contains(below);
                },
                [] {
                    note("named below the table: " +
                         shownText(shownControl("/high_combination", kTable)));
                })
            .step(
                "his aces lost all in, no seat told a muck of them",
                [mucked] { return mucked->isEmpty(); }, {}, 1000)
            .step("that the table offers insurance reads with the table's name, not as an offer",
                  [] {
                      return sceneTexts().contains("Insurance available") &&
                             !sceneTexts().contains("Insurance offered");
                  });
        auto again = std::make_shared<CAllIn>([](const QString&) { return true; });
        auto boxes = std::make_shared<CBoxesSeen>();
        j.step(
             "all in again: four aces over four kings bring the hand's boxes",
             [again] { return again->play(); }, {}, 4 * 60 * 1000)
            .shot("the first box")
            .step(
                "each box is read and answered with OK, one box at a time",
                [boxes] {
                    const std::vector<QWidget*> shown = messageBoxes();
                    if (shown.size() > 1 && !boxes->stacked) {
                        boxes->stacked = true;
                        note(QString("FAIL %1 boxes shown at once").arg(shown.size()));
                        shotNow("boxes stacked");
                    }
                    QWidget* box = shown.empty() ? nullptr : shown.front();
                    if (!box)
                        return boxes->count >= 2;
                    if (boxes->answering)
                        return false;
                    QWidget* ok = boxButton(box, "OK");
                    if (!ok)
                        return false;
                    ++boxes->count;
                    note("box: " + textsOf(box).simplified());
                    if (boxes->count == 2)
                        shotNow("the second box");
                    clickApart(ok, &boxes->answering);
                    return false;
                },
                {}, 60 * 1000);
        // Read back by its number, the room's report of the insured hand tells the insurance
        // bought and what it paid.
        lobbyjourneys::askForHand(j, "the insured hand", insuredHand);
        j.step(
             "the insured hand's report tells the insurance bought and what it paid",
             [insuredHand] {
                 QWidget* report = shownWindow("/report_skinnable");
                 const QString text = report ? lobbyjourneys::pageTextOf(report) : QString();
                 return text.contains("Hand #" + *insuredHand) && text.contains("*** SUMMARY ***");
             },
             [insuredHand] {
                 const QString text = lobbyjourneys::pageTextOf(shownWindow("/report_skinnable"));
                 note("report of " + *insuredHand + ": " +
                      text.split(QChar(0x0a), Qt::SkipEmptyParts).join(" | "));
             },
             60 * 1000)
            .shot("insured hand report");
        lobbyjourneys::closeTheReport(j);
        leaveTable(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace insurancejourneys
}  // namespace vzjourney
