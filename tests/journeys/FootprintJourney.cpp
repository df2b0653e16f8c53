// The journey scripts/footprint.sh plays while it measures the client: logged in, then 1, 4 and
// 8 tables open, seated at half of them. At each count it notes "footprint tables N" and holds,
// looking only once a second, until the script writes the file "go-N" (N the next count) into
// VZ_FOOTPRINT_DIR; "go-end" closes the program. At a seated table the player checks when he
// may and folds otherwise, a few seconds into his turn, as a player at several tables does. Not
// one of the tests: nothing in journeys_test.cpp plays it.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <iterator>
#include <memory>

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
            "footprint tables 0", [] { return true; }, [] { note("footprint tables 0"); });
        j.hold(
            "footprint tables 0 held until go-1", [] { return goFileExists("1"); }, 1000, kHoldMs);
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
                [count] { note("footprint tables " + QString::number(count)); });
            auto player = std::make_shared<CTurnTaker>();
            j.hold(
                "footprint tables " + QString::number(count) + " held until go-" + next,
                [player, next] {
                    player->look();
                    return goFileExists(next);
                },
                1000, kHoldMs);
        }
        closeProgram(j);
    });
    return true;
}();

}  // namespace

}  // namespace vzjourney
