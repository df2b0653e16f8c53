#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QWebEngineView>
#include <QWidget>

#include "tests/support/TestPaths.h"

namespace vztest {

// Saves what the lobby window shows under build/screenshots.
template <class Window>
void screenshot(Window& window, const char* name) {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    QWidget* top = window.qtWidget();
    QImage image = top->grab().toImage();
    // A grab of the window puts the pages of its web views at the wrong place; each visible
    // page is drawn again where it stands.
    QPainter painter(&image);
    for (QWebEngineView* view : top->findChildren<QWebEngineView*>()) {
        QWidget* page = view->focusProxy();
        if (page && view->isVisibleTo(top))
            painter.drawPixmap(view->mapTo(top, QPoint(0, 0)), page->grab());
    }
    painter.end();
    EXPECT_TRUE(image.save(dir + "/" + name));
}

}  // namespace vztest
