#pragma once

#include <QColor>
#include <QPalette>

namespace Zevaz::scl {

// An edit's hint in the text's colour at half its opacity, in every colour group: it reads on
// the edit's ground as typed text does, yet apart from it. Without a colour each group's own
// text colour is taken. Returns whether the palette changed.
bool dimPlaceholder(QPalette& palette, const QColor& text = QColor());

}  // namespace Zevaz::scl
