// The journey scripts/footprint.sh plays while it measures the client: logged in, then 1, 4 and
// 8 tables open, seated at half of them. At each count it notes "footprint tables N" and holds,
// looking only once a second, until the script writes the file "go-N" (N the next count) into
// VZ_FOOTPRINT_DIR; "go-end" closes the program. With VZ_FOOTPRINT_HIDDEN set, at 1 and 4 tables
// the file "go-minimised-N" first has the player minimise every table ("footprint tables N
// minimised"), then "go-covered-N" restore them and maximise the lobby over them ("footprint
// tables N covered"); the lobby is restored before more tables open. A seated table still comes
// to the front at the player's turn, as it does for him. At a seated table the player checks
// when he may and folds otherwise, a few seconds into his turn, as a player at several tables
// does. Not one of the tests: nothing in journeys_test.cpp plays it.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <iterator>
#include <memory>

#include "tests/journeys/FootprintPaints.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace {

struct CFootprintTable {
    const char* name;
    bool seated;
};

// Hold'em and omaha tables (free seats at the seated ones), in the order they open.
const CFootprintTable kFootprintTables[] = {
    {"Ursa", true},  {"Vega", false},   {"Orion", true}, {"Lynx", false},
    {"Draco", true}, {"Ananas", false}, {"Lyra", true},  {"Sextans", false},
};
const int kFootprintCounts[] = {1, 4, 8};

bool goFileExists(const QString& name) {
    return QFileInfo::exists(qEnvironmentVariable("VZ_FOOTPRINT_DIR") + "/go-" + name);
}

// Answers the player's turn at any seated table a few seconds after it came: Check when the
// table offers it, else Fold; a question about it (a fold when a check is free) is answered No.
class CTurnTaker {
public:
    void look() {
        if (QWidget* box = messageBox()) {
            if (QWidget* no = boxButton(box, "No"))
                click(no);
            else if (QWidget* ok = boxButton(box, "OK"))
                click(ok);
            return;
        }
        QWidget* fold = usableControl("/btnaction1", kTable);
        QWidget* passive = usableControl("/btnaction2", kTable);
        if (!fold && !passive) {
            m_turn.invalidate();
            return;
        }
        if (!m_turn.isValid()) {
            m_turn.start();
            return;
        }
        if (m_turn.elapsed() < 2500 || m_acting)
            return;
        const bool check = passive && shownText(passive).simplified().startsWith("Check");
        clickApart(check ? passive : fold, &m_acting);
        m_turn.invalidate();
    }

private:
    QElapsedTimer m_turn;
    bool m_acting = false;
};

// The lobby brought in front, the table's row clicked (Play or Watch) and its window waited
// for; a seat is bought in with the most chips.
void openFootprintTable(CJourney& j, const CFootprintTable& table, std::size_t before) {
    const QString name = table.name;
    const QString button = table.seated ? "/btn-play" : "/btn-watch";
    j.step(
         "the lobby in front, " + name + " listed",
         [name, button, before] {
             if (lobby() && tableWindows().size() == before && !lobby()->isActiveWindow())
                 lobby()->activateWindow();
             return tableWindows().size() == before && rowButton(name, button);
         },
         [name, button] { click(rowButton(name, button)); })
        .step(name + "'s window opens", [before] { return tableWindows().size() == before + 1; });
    if (!table.seated)
        return;
    j.step(
         "the buy-in dialog for " + name, [] { return usableControl("/btn_ok", "/seat_cash"); },
         [] {
             chooseTheMostChips();
             click(usableControl("/btn_ok", "/seat_cash"));
         })
        .step("seated at " + name, [] { return !shownWindow("/seat_cash"); });
}

// Held for as long as the script measures: well past any step's own limit.
constexpr int kHoldMs = 60 * 60 * 1000;

const bool registered = [] {
    registerJourney("footprint", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
            "footprint tables 0", [] { return true; },
            [] {
                startPaintCount();
                note("footprint tables 0");
            });
        j.hold(
            "footprint tables 0 held until go-1", [] { return goFileExists("1"); }, 1000, kHoldMs);
        j.step(
            "paints tables 0", [] { return true; }, [] { notePaintCount("paints tables 0"); });
        std::size_t open = 0;
        for (std::size_t c = 0; c < std::size(kFootprintCounts); ++c) {
            const int count = kFootprintCounts[c];
            for (; open < static_cast<std::size_t>(count); ++open)
                openFootprintTable(j, kFootprintTables[open], open);
            const QString next = c + 1 < std::size(kFootprintCounts)
                                     ? QString::number(kFootprintCounts[c + 1])
                                     : QString("end");
            j.step(
                "footprint tables " + QString::number(count), [] { return true; },
                [count] {
                    restartPaintCount();
                    note("footprint tables " + QString::number(count));
                });
            auto player = std::make_shared<CTurnTaker>();
            const QString tables = "footprint tables " + QString::number(count);
            if (qEnvironmentVariableIsSet("VZ_FOOTPRINT_HIDDEN") && count <= 4) {
                const QString minimised = "minimised-" + QString::number(count);
                const QString covered = "covered-" + QString::number(count);
                j.hold(
                     tables + " held until go-" + minimised,
                     [player, minimised] {
                         player->look();
                         return goFileExists(minimised);
                     },
                     1000, kHoldMs)
                    .step(
                        tables + " minimised", [] { return true; },
                        [tables] {
                            for (QWidget* table : tableWindows())
                                table->showMinimized();
                            note(tables + " minimised");
                        })
                    .hold(
                        tables + " minimised held until go-" + covered,
                        [player, covered] {
                            player->look();
                            return goFileExists(covered);
                        },
                        1000, kHoldMs)
                    .step(
                        tables + " covered", [] { return lobby() != nullptr; },
                        [tables] {
                            for (QWidget* table : tableWindows())
                                table->showNormal();
                            lobby()->showMaximized();
                            lobby()->raise();
                            lobby()->activateWindow();
                            note(tables + " covered");
                        });
            }
            j.hold(
                tables + " held until go-" + next,
                [player, next] {
                    player->look();
                    return goFileExists(next);
                },
                1000, kHoldMs);
            j.step(
                "paints " + tables, [] { return true; },
                [count] { notePaintCount("paints tables " + QString::number(count)); });
            if (qEnvironmentVariableIsSet("VZ_FOOTPRINT_HIDDEN") && count <= 4)
                j.step(
                    "the lobby restored", [] { return lobby() != nullptr; },
                    [] { lobby()->showNormal(); });
        }
        closeProgram(j);
    });
    return true;
}();

}  // namespace

}  // namespace vzjourney
