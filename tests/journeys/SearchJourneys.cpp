// Finding players and tournaments from the lobby's menu, and the table's statistics tab: the
// search finds the seated player himself and the room's players at their tables, a tournament
// number the room does not know is said so, the statistics tab and the player's own statistics
// show their figures, and none of the windows shows a text's key instead of the text.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace searchjourneys {

const QString kPlayerSearch = "/player-search";
const QString kFindTournament = "/find-tournament";
const QString kConnectionState = "/connection_state";
const QString kPersonalStatistics = "/game-personal-statistic";
// A player of the room who sits at Orion from the room's start.
const QString kRoomPlayer = "Kestra";

// A line that is a text's key, not its text ("dlg.table.stat.won-pots.total").
bool showsAKey(const QString& texts) {
    static const QRegularExpression key(QStringLiteral("(^|\\s)dlg\\.[a-z0-9.-]+"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = key.match(texts);
    if (match.hasMatch())
        note("a key shows: " + match.captured(0).trimmed());
    return match.hasMatch();
}

bool windowShowsNoKey(const QString& layout) {
    QWidget* window = shownWindow(layout);
    return window &&
           !showsAKey(textsOf(window) + "\n" + gridRows("/grid-result").join(QChar(0x0a)));
}

// The search for a nick: typed into the search window and Find pressed.
void searchFor(CJourney& j, const QString& nick) {
    j.step(
        "the search window takes the nick " + nick,
        [] { return usableControl("/edit-nick", kPlayerSearch) != nullptr; },
        [nick] {
            typeInto(usableControl("/edit-nick", kPlayerSearch), nick);
            click(usableControl("/button-find", kPlayerSearch));
        });
}

bool resultRowWith(const QString& first, const QString& second) {
    for (const QString& row : gridRows("/grid-result")) {
        if (row.contains(first, Qt::CaseInsensitive) && row.contains(second))
            return true;
    }
    return false;
}

QString statisticsText() {
    QWidget* window = shownControl("/statwindow");
    if (!window)
        return {};
    if (auto* edit = window->findChild<QTextEdit*>())
        return edit->toPlainText();
    return shownText(window);
}

const bool registered = [] {
    // Seated at Orion, the player finds himself there, a player of the room at the same table,
    // and nobody for a nick no one has.
    registerJourney("find-player", [](CJourney& j) {
        sitDownAtOrion(j);
        chooseFromLobbyMenu(j, {"Game", "Find player..."});
        searchFor(j, "demo");
        j.step(
             "the seated player is found at his table",
             [] { return resultRowWith("demo", "Orion"); }, [] { dumpShown("found himself"); })
            .shot("found himself");
        searchFor(j, kRoomPlayer);
        j.step("a player of the room is found at his table",
               [] { return resultRowWith(kRoomPlayer, "Orion"); })
            .step("the search window shows no key", [] { return windowShowsNoKey(kPlayerSearch); })
            .shot("found a room player")
            .step(
                "Profile opens the found player's page",
                [] {
                    QWidget* view = usableControl("/button-view", kPlayerSearch);
                    return view && view->isEnabled();
                },
                [] { click(usableControl("/button-view", kPlayerSearch)); });
        // Over whichever window is in front when it comes: the search window, the table the
        // player's turn brought forward meanwhile, or the lobby.
        expectPageNamed(j, "Profile", "/players/profile", [] {
            QWidget* box = messageBox();
            return box ? box->parentWidget() : nullptr;
        });
        searchFor(j, "nobody-of-this-name");
        j.step("a nick nobody has finds no one",
               [] { return resultRowWith("not found", "") && !resultRowWith("", "Orion"); })
            .step(
                "the search window closes",
                [] { return usableControl("/button-cancel", kPlayerSearch) != nullptr; },
                [] { click(usableControl("/button-cancel", kPlayerSearch)); })
            .step("closed", [] { return !shownWindow(kPlayerSearch); });
        closeProgram(j);
    });
    // Find tournament opens ready for the number, for a guest as well, with no login asked; a
    // number the room has no tournament of is said so, and the room's own tournament then opens
    // its lobby.
    registerJourney("find-tournament", [](CJourney& j) {
        startToLobby(j);
        // The room's first ready state offers the login once a run: the guest declines it.
        j.step(
             "the offered login window closes with Cancel",
             [] { return usableControl("/btn_cancel", kLogin) != nullptr; },
             [] { click(usableControl("/btn_cancel", kLogin)); })
            .step("the guest stays in the lobby",
                  [] { return !shownWindow(kLogin) && usableControl("/btn_login", kLobby); });
        chooseFromLobbyMenu(j, {"Game", "Find tournament..."});
        j.step("the window opens with the focus in its number's field, no login asked first",
               [] {
                   if (shownWindow(kLogin))
                       return false;
                   QWidget* edit = usableControl("/edit-id-tournament", kFindTournament);
                   auto* line = edit ? qobject_cast<QLineEdit*>(edit) : nullptr;
                   if (!line && edit)
                       line = edit->findChild<QLineEdit*>();
                   return line && QApplication::focusWidget() == line;
               })
            .step("the window shows no key", [] { return windowShowsNoKey(kFindTournament); })
            .step(
                "OK asks for a number no tournament has",
                [] { return usableControl("/button-ok", kFindTournament) != nullptr; },
                [] {
                    typeInto(usableControl("/edit-id-tournament", kFindTournament), "999");
                    click(usableControl("/button-ok", kFindTournament));
                })
            .step(
                "a box says there is no such tournament",
                [] {
                    QWidget* box = messageBox();
                    return box && textsOf(box).contains("no tournament with the number 999");
                },
                [] { dumpShown("no such tournament"); })
            .shot("no such tournament")
            .step(
                "the box closes with OK", [] { return messageBox(); },
                [] { click(boxButton(messageBox(), "OK")); })
            .step("the window stays for another number",
                  [] { return !messageBox() && shownWindow(kFindTournament); })
            .step(
                "OK asks for the room's sit-and-go",
                [] { return usableControl("/button-ok", kFindTournament) != nullptr; },
                [] {
                    typeInto(usableControl("/edit-id-tournament", kFindTournament), "301");
                    click(usableControl("/button-ok", kFindTournament));
                })
            .step("the tournament found, the window closes",
                  [] { return !shownWindow(kFindTournament) && !messageBox(); });
        closeProgram(j);
    });
    // After a few hands at Orion the statistics tab shows the player's figures, each line a
    // text and none a key.
    registerJourney("table-statistics", [](CJourney& j) {
        sitDownAtOrion(j);
        playHands(j, 3);
        j.step(
             "the notes button opens the panel with the statistics tab",
             [] { return usableControl("/btnchatnotes", kTable) != nullptr; },
             [] { click(usableControl("/btnchatnotes", kTable)); })
            .step(
                "the statistics tab opens", [] { return usableControl("/tab-stat") != nullptr; },
                [] { click(usableControl("/tab-stat")); })
            .step(
                "the tab shows the hands played and the flops seen, with figures",
                [] {
                    const QString text = statisticsText();
                    return text.contains("Flops seen") && text.contains(" of ") &&
                           text.contains("Pots won");
                },
                [] { note("statistics: " + statisticsText()); })
            .shot("statistics")
            .step("the statistics show no key", [] { return !showsAKey(statisticsText()); })
            .step("the table and its panel show no key", [] {
                return !showsAKey(textsOf(tableWindow())) &&
                       !showsAKey(textsOf(shownWindow("/tablechatnotesstatinfopanel")));
            });
        closeProgram(j);
    });
    // Seated at Orion from the lobby's whole list, the player asks for the connection state:
    // the window shows the game server's line beside the lobby's, both connected.
    registerJourney("connection-state", [](CJourney& j) {
        sitDownAtOrion(j);
        chooseFromLobbyMenu(j, {"Help", "Connection state"});
        j.step(
             "the window shows the lobby and the game server connected",
             [] {
                 QWidget* window = shownWindow(kConnectionState);
                 const QString texts = window ? textsOf(window) : QString();
                 return texts.contains("Lobby server Connected") &&
                        texts.contains("Game server Connected");
             },
             [] { dumpShown("connection state"); })
            .shot("connection state")
            .step("the window shows no key", [] { return windowShowsNoKey(kConnectionState); })
            .step(
                "OK closes it", [] { return usableControl("/btn-ok", kConnectionState); },
                [] { click(usableControl("/btn-ok", kConnectionState)); })
            .step("closed", [] { return !shownWindow(kConnectionState); });
        closeProgram(j);
    });
    // The Game menu's statistics and the Account menu's avatar manager wait for the login;
    // logged in, the statistics open over the lobby and tell that a new session has no hands
    // counted yet in either family, with no section of won pots. The avatar manager stays
    // greyed: the local room's levels do not let a player change his picture.
    registerJourney("personal-statistics", [](CJourney& j) {
        startToLobby(j);
        j.step("logged out, Statistics and Avatar are greyed", [] {
            QAction* statistics = lobbyMenuEntry("Statistics");
            QAction* avatar = lobbyMenuEntry("Avatar");
            return statistics && avatar && !statistics->isEnabled() && !avatar->isEnabled();
        });
        logIn(j, "demo", true);
        j.step("logged in, Statistics are offered and Avatar stays greyed", [] {
            QAction* statistics = lobbyMenuEntry("Statistics");
            QAction* avatar = lobbyMenuEntry("Avatar");
            return statistics && avatar && statistics->isEnabled() && !avatar->isEnabled();
        });
        chooseFromLobbyMenu(j, {"Game", "Statistics"});
        j.step(
             "the statistics tell both families still collecting and no pots won",
             [] {
                 QWidget* window = shownWindow(kPersonalStatistics);
                 const QString texts = window ? textsOf(window) : QString();
                 return texts.contains("Hold'em and Omaha") && texts.contains("Stud") &&
                        texts.count("Statistics are being collected...") == 2 &&
                        !texts.contains("Pots won");
             },
             [] { dumpShown("personal statistics"); })
            .shot("personal statistics")
            .step("the statistics show no key",
                  [] {
                      QWidget* window = shownWindow(kPersonalStatistics);
                      return window && !showsAKey(textsOf(window));
                  })
            .step(
                "Close closes them",
                [] { return usableControl("/button-close", kPersonalStatistics); },
                [] { click(usableControl("/button-close", kPersonalStatistics)); })
            .step("closed", [] { return !shownWindow(kPersonalStatistics); });
        closeProgram(j);
    });

    // The name filter over the scheduled tournaments: the room's tournaments whose name holds the
    // typed text, whatever its case, counted in the list's caption; over the cash tables it is
    // not shown.
    registerJourney("tournament-name-filter", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        const auto listed = [] {
            QStringList names = gridColumn("/tournaments-grid", "Tournament");
            names.sort();
            return names;
        };
        const auto caption = [] {
            QWidget* label = shownControl("/lbltournamentslist", kLobby);
            return label ? shownText(label) : QString();
        };
        j.step(
             "the Tournaments page", [] { return gameTypeTab("Tournaments") != nullptr; },
             [] { click(gameTypeTab("Tournaments")); })
            .step("the room's two tournaments are listed and counted",
                  [=] {
                      return listed() == QStringList{"Evening Cup", "Morning Freeroll"} &&
                             caption() == "Tournaments: 2";
                  })
            .step(
                "FREE typed in the name filter",
                [] { return usableControl("/edt_name_filter", kLobby) != nullptr; },
                [] { typeInto(usableControl("/edt_name_filter", kLobby), "FREE"); })
            .step("only the freeroll is listed, and counted",
                  [=] {
                      return listed() == QStringList{"Morning Freeroll"} &&
                             caption() == "Tournaments: 1";
                  })
            .shot("name filter FREE")
            .step(
                "a name no tournament has", [] { return true; },
                [] { typeInto(usableControl("/edt_name_filter", kLobby), "Sunday"); })
            .step("nothing is listed",
                  [=] { return listed().isEmpty() && caption() == "Tournaments: 0"; })
            .step(
                "the name filter emptied", [] { return true; },
                [] { typeInto(usableControl("/edt_name_filter", kLobby), ""); })
            .step("both tournaments again", [=] { return caption() == "Tournaments: 2"; })
            .step(
                "the Cash games tab", [] { return gameTypeTab("Cash") != nullptr; },
                [] { click(gameTypeTab("Cash")); })
            .step("the tables are listed and the name filter is not shown",
                  [] {
                      return (shownControl("/game-tables-grid", kLobby) ||
                              shownControl("/game-tables-all-grid", kLobby)) &&
                             !shownControl("/edt_name_filter", kLobby);
                  })
            .shot("name filter off the tables");
        closeProgram(j);
    });
    return true;
}();

}  // namespace searchjourneys
}  // namespace vzjourney
