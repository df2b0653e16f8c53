#pragma once

// Leaves a picture of a window under the build's screenshots folder.

#include <QDir>
#include <QImage>
#include <QWidget>
#include "tests/support/TestPaths.h"

namespace vztest {

inline bool saveScreenshot(QWidget* widget, const char* name) {
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    return widget && widget->grab().toImage().save(dir + "/" + name);
}

}  // namespace vztest
