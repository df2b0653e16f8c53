#pragma once

// The lobby's hand report, as the table journeys reach it: asked for by number, read, closed.

#include <QString>
#include <QWidget>

#include <memory>

#include "tests/journeys/JourneyDriver.h"

namespace vzjourney {
namespace lobbyjourneys {
// Game > Hand by number... with the number typed and Search clicked.
void askForHand(CJourney& j, const QString& what, std::shared_ptr<QString> number);
// The text the web page of a window shows, as last read.
QString pageTextOf(QWidget* window);
// The report window closed, and gone.
void closeTheReport(CJourney& j);
void closeTheReportAndPress(CJourney& j, const QString& what, const QString& button);
}  // namespace lobbyjourneys
}  // namespace vzjourney
