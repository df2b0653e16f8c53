#pragma once

// The window and screen pointers carried in QVariants (a window's properties, queued signals),
// declared once for every source that carries them.
#include <QMetaType>
#include <QScreen>
#include <QWindow>

Q_DECLARE_METATYPE(QWindow*)
Q_DECLARE_METATYPE(QScreen*)
