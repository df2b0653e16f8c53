#pragma once

// What a table window shows, part by part, for the journeys' checks that nothing lies over
// anything else.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace vzjourney {
namespace cardgamejourneys {

// A part of what a table window shows, in the window's coordinates.
struct CShownPart {
    enum Kind { kCard, kText, kDealer, kControl, kBalloon };
    Kind kind;
    QString what;
    QRect at;
};

// The cards, the texts written on the table and the dealer button the scene shows, and the
// window's own controls in view.
std::vector<CShownPart> tableParts(QWidget* table);

// The pairs of parts that overlap (by more than a line, neither holding the other), those
// with a part whose description starts with the given text only where one is given.
QStringList overlapsAmong(const std::vector<CShownPart>& parts, const QString& with = QString());

}  // namespace cardgamejourneys
}  // namespace vzjourney
