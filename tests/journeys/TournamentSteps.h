#pragma once

// What the tournament journeys read of the sit-and-go, its table and its own lobby.

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

#include "tests/journeys/JourneyDriver.h"

namespace vzjourney::tournamentjourneys {

// The local room's sit-and-go of six seats.
inline const QString kSitAndGo = "Quick Six";

// From the start, logged in, to the registration for the sit-and-go of the name confirmed in the
// lobby; its row is clicked once it is listed and, when given, listedAs holds.
void registerForTheSitAndGo(CJourney& j, const QString& name = kSitAndGo,
                            const char* selected = "a click selects the sit-and-go",
                            std::function<bool()> listedAs = {});
// The tournament's own lobby, or nullptr.
QWidget* tournamentLobby();
// The lobby's tab of the sit-and-go tournaments.
QWidget* sitAndGoTab();
// The tab of the tournament's lobby with the name.
QWidget* tournamentTab(const QString& name);
// The number a text holds, its other characters dropped; -1 when none.
qint64 digitsOf(const QString& text);
// The players seated at the tournament's table with their stacks, as the seats tell them.
QMap<QString, qint64> tableStacks();
// The shown text of the control in the tournament's lobby.
QString lobbyText(const QString& path);
// The player's place as the tournament's lobby tells it ("2 of 5").
QString shownPlace();
// A level's countdown in seconds ("4m 45s" gives 285); -1 when unreadable.
int countdownSeconds(const QString& text);
// The room's sit-and-go blinds at a level (1 for the first: 5 and 10), doubling from level to
// level, with the text between them.
QString levelBlinds(int level, const QString& between);

}  // namespace vzjourney::tournamentjourneys
