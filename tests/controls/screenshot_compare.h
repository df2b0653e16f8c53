#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdlib>

namespace Zevaz::scl::test {

// Share of pixels whose channels differ by more than the tolerance.
inline double differingShare(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) {
        return 1.0;
    }
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            if (std::abs(qRed(pa) - qRed(pb)) > tolerance ||
                std::abs(qGreen(pa) - qGreen(pb)) > tolerance ||
                std::abs(qBlue(pa) - qBlue(pb)) > tolerance) {
                ++differing;
            }
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

// Writes the shot to build/screenshots/<name>, and to the reference with
// VZ_UPDATE_SCREENSHOTS=1; answers the reference (null when missing).
inline QImage saveShot(const QImage& image, const QString& name, const QString& reference) {
    const QString outDir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(outDir);
    image.save(outDir + QLatin1Char('/') + name);
    if (qEnvironmentVariableIntValue("VZ_UPDATE_SCREENSHOTS") == 1) {
        image.save(reference);
    }
    return QImage(reference).convertToFormat(QImage::Format_RGB32);
}

}  // namespace Zevaz::scl::test
