#pragma once

#include <QString>

namespace vzjourney {

// With VZ_FOOTPRINT_PAINTS set, the footprint journey counts what the client repaints and why:
// each table view's repaints by what changed in its scene since its last one (a move clock,
// an animation's frame, a picture, a text, or nothing of the scene: a widget over it or the
// window), the timer events by what receives them, and each window's compositions.
// Started once; each summary covers the time since the last restart.
void startPaintCount();
void restartPaintCount();
// The counts since the last restart, per second, as report lines starting with the label.
void notePaintCount(const QString& label);

}  // namespace vzjourney
