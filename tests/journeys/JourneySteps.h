#pragma once

// The steps the journeys share, built on the driver's waits and acts. The local room's
// account is "demo" with the password "demo".

#include <QString>
#include <QStringList>
#include <QWidget>

#include "tests/journeys/JourneyDriver.h"

namespace vzjourney {

// The layout paths of the windows the journeys meet.
inline const QString kLobby = "/mainlobby";
inline const QString kLogin = "/login";
inline const QString kTable = "/table";

QWidget* lobby();
// True when no window shows text containing any of the words.
bool nothingShows(const QStringList& words);
// A message box: the skinned one, or a plain one.
QWidget* messageBox();
// The box's button with the text (or its "&" form).
QWidget* boxButton(QWidget* box, const QString& text);
// The table windows open: any shown window that is not the lobby, the login window nor a box.
QWidget* tableWindow();
// The row's own button (Play, Watch) in the lobby's list of tables.
QWidget* rowButton(const QString& name, const QString& buttonPath);

void startToLobby(CJourney& j);
// Logs in as "demo" with the password; accepted tells whether the room takes it.
void logIn(CJourney& j, const QString& password, bool accepted);
// Leaves the table by its Leave button, answering its question Yes.
void leaveTable(CJourney& j);
// Closes the program by the lobby's close box, answering its question Yes.
void closeProgram(CJourney& j);
void openTableByPlay(CJourney& j, const QString& name);
void openTableByDoubleClick(CJourney& j, const QString& name);
// Plays hands at the table with every kind of action.
void playHands(CJourney& j, int hands);
// From the start to a seat at the hold'em table Orion.
void sitDownAtOrion(CJourney& j);

}  // namespace vzjourney
