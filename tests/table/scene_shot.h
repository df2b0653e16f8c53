#pragma once
// Saves what a table scene shows to build/screenshots/<name>.png for a look.
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace vztest {

inline void saveSceneShot(QGraphicsScene* scene, int width, int height, const QString& name) {
    QImage shot(width, height, QImage::Format_ARGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    scene->render(&painter);
    painter.end();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    shot.save(dir + "/" + name + ".png");
}

}  // namespace vztest
