// The rummy sit-and-go at its table: the level area tells the level, the blinds of this level
// and the next and the level's countdown the room sends, and follows the room to its next
// level; the table's menu offers Replay, which opens the previous game; the tournament's Levels
// tab lists the blinds the table deals.

#include <QWidget>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TournamentSteps.h"

namespace vzjourney {
namespace rummytournamentjourneys {

using tournamentjourneys::countdownSeconds;
using tournamentjourneys::levelBlinds;

// The name selects the tournament in the lobby and is later matched against the start of the
// replay window's title, so both uses depend on the same spelling.
const QString kRummySitAndGo = "Rummy Six";
const QString kRummyTable = "/table_rummy";
const QString kGameSelector = "/tablegameselector";
// The journey's room plays levels of 40 s.
constexpr int kLevelSeconds = 40;

// Reads a label of the rummy table for the conditions below. A control that is not shown gives an
// empty string, so a condition can ask before the table is open and simply not hold yet. Runs of
// whitespace collapse to one space, which lets callers compare with exact strings.
QString rummyText(const char* path) {
    QWidget* control = shownControl(path, kRummyTable);
    return control ? shownText(control).simplified() : QString();
}

// The level area shows the level's figures as the room deals them, its clock within a level.
bool levelAreaShows(int level) {
    const int left = countdownSeconds(rummyText("/level_time"));
    // The next blinds are checked against the level after this one: for level 1 the area must read
    // 5/10 now and 10/20 next. The clock may read anything from 0 to 40 seconds, both ends
    // included, and each of the four captions must have some text.
    return rummyText("/level") == QString::number(level) &&
           rummyText("/cur_blind") == levelBlinds(level, "/") &&
           rummyText("/next_blind") == levelBlinds(level + 1, "/") && left >= 0 &&
           left <= kLevelSeconds && !rummyText("/level_title").isEmpty() &&
           !rummyText("/cur_blind_title").isEmpty() && !rummyText("/next_blind_title").isEmpty() &&
           !rummyText("/level_time_title").isEmpty();
}

// Rummy posts no blinds: the level's two amounts are its stakes, in the level area and in the
// window's title.
bool stakesNamedNotBlinds(int level) {
    // With no table shown the title stays empty, so the search for "Stakes: " fails instead of a
    // null window being read.
    QWidget* table = shownWindow(kRummyTable);
    const QString title = table ? table->windowTitle() : QString();
    return rummyText("/cur_blind_title") == "Stakes:" &&
           title.contains("Stakes: " + levelBlinds(level, "/")) && !title.contains("Blinds");
}

void noteLevelArea() {
    // All five texts go to one arg() call, which fills the places in a single pass, so a percent
    // sign inside a label's text is not taken for another placeholder.
    note(QString("level %1, blinds %2, next %3, level ends in %4, break %5")
             .arg(rummyText("/level"), rummyText("/cur_blind"), rummyText("/next_blind"),
                  rummyText("/level_time"), rummyText("/break_time")));
}

// The replay window of the tournament's table (its title names the tournament first).
QWidget* rummyReplay() {
    // The layout path alone does not tell a replay, so the title must also contain "Replay"; any
    // other window found under that path counts as no replay.
    QWidget* replay = shownWindow("/table");
    return replay && replay->windowTitle().contains("Replay") ? replay : nullptr;
}

// The lambda runs during static initialization, after the constants above it in this file, and the
// bool exists to give it a place to run.
const bool registered = [] {
    registerJourney("rummy-sit-and-go-level", [](CJourney& j) {
        // Shared by the steps' lambdas, which hold copies of the pointer: the step that waits for
        // a deal to end writes the game's number, and the replay steps read it.
        auto previous = std::make_shared<QString>();
        tournamentjourneys::registerForTheSitAndGo(
            j, kRummySitAndGo, "the rummy sit-and-go is listed; a click selects it");
        j.step(
             "the rummy table opens at the first level: level 1, stakes 5/10 and next 10/20 "
             "(named stakes, in the title too: rummy has no blinds), the level's clock counting "
             "within its 40 s, no break told",
             [] {
                 return shownWindow(kRummyTable) && levelAreaShows(1) && stakesNamedNotBlinds(1) &&
                        rummyText("/break_time").isEmpty();
             },
             [] {
                 noteLevelArea();
                 note("title: " + shownWindow(kRummyTable)->windowTitle());
             },
             2 * 60 * 1000)
            .shot("rummy level area")
            .step(
                "the room's next level comes: the area tells it with its stakes, its clock "
                "counting again",
                [] {
                    // Empty text converts to 0, so a hidden label cannot pass. Any level from 2 up
                    // is accepted, so missing the change to level 2 does no harm; the 150 seconds
                    // allowed span more than three levels of 40 seconds.
                    const int level = rummyText("/level").toInt();
                    return level >= 2 && levelAreaShows(level);
                },
                [] { noteLevelArea(); }, 150000)
            .shot("rummy next level")
            .step(
                "a deal ends: the table names it as the previous game",
                [previous] {
                    *previous = rummyText("/lblprevhandval");
                    // Each check overwrites the stored text, and the wait ends with the first one
                    // that is not empty.
                    return !previous->isEmpty();
                },
                [] { note("hand " + rummyText("/lblcurhandval")); }, 5 * 60 * 1000)
            .shot("rummy previous game");
        chooseFromMenu(j, "the table's menu offers Replay the last hand", "Replay the last hand",
                       "rummy menu replay", [] { rightClickBesideSeats(kRummyTable); });
        j.step(
             "Replay opens the replay of the game the table named as the previous one",
             [previous] {
                 // The tournament's name and the hand number must both match, so a replay of some
                 // other game does not satisfy the step.
                 QWidget* replay = rummyReplay();
                 return replay && replay->windowTitle().startsWith(kRummySitAndGo) &&
                        shownText(shownControl("/replay/lblcurhandval", "/table")) == *previous;
             },
             [previous] {
                 note("previous game: " + *previous);
                 note(QString("replay %1, game selector %2")
                          .arg(rummyReplay() ? rummyReplay()->windowTitle() : "none")
                          .arg(shownWindow(kGameSelector) ? "open" : "none"));
                 dumpShown("replay");
             })
            .shot("rummy replay")
            .step(
                "a click on the replay brings it to the front",
                [] { return rummyReplay() && rummyReplay()->isActiveWindow(); },
                [] {
                    if (QWidget* replay = rummyReplay())
                        clickAt(replay, QPoint(replay->width() / 2, 30));
                })
            .shot("rummy replay in front")
            .step(
                "the replay closes", [] { return rummyReplay() != nullptr; },
                [] { closeWindow(rummyReplay()); })
            .step(
                "the lobby's details open the tournament's lobby",
                [] { return usableControl("/btn_goto_tournament_lobby", kLobby); },
                [] { click(usableControl("/btn_goto_tournament_lobby", kLobby)); })
            .step(
                "the Levels tab", [] { return tournamentjourneys::tournamentTab("Levels"); },
                [] { click(tournamentjourneys::tournamentTab("Levels")); })
            .step(
                "it lists the blinds the table deals: 5 / 10 first, and the table's level with "
                "the table's blinds",
                [] {
                    // Each row is tab-separated, with the level and its blinds as the first two
                    // columns. The table's level is read afresh at each check, so the row compared
                    // moves along with the room's levels.
                    const QStringList rows = gridRows("/lst_level");
                    const int level = rummyText("/level").toInt();
                    // The table writes blinds without spaces and the tab with them, so "10/20"
                    // becomes "10 / 20" before the comparison.
                    const QString blinds = rummyText("/cur_blind").replace("/", " / ");
                    // These two bounds come first because level n is looked up at index n - 1. At
                    // level 2 with 10/20, the second row must begin with "2", a tab and "10 / 20".
                    return level >= 1 && rows.size() >= level &&
                           rows[0].section('\t', 0, 1) == "1\t5 / 10" &&
                           rows[level - 1].section('\t', 0, 1) ==
                               QString("%1\t%2").arg(level).arg(blinds);
                },
                [] {
                    note("table: level " + rummyText("/level") + ", " + rummyText("/cur_blind"));
                    note("levels: " + gridRows("/lst_level").mid(0, 4).join(" | "));
                })
            .shot("rummy levels tab");
        closeProgram(j);
    });
    return true;
}();

}  // namespace rummytournamentjourneys
}  // namespace vzjourney
