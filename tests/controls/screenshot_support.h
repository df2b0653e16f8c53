#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include "tests/support/TestPaths.h"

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

// Saves the picture under build/screenshots to be looked at; returns where.
inline QString saveScreenshot(const QImage& image, const QString& name) {
    const QString outDir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(outDir);
    const QString outPath = outDir + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(outPath)) << outPath.toStdString();
    return outPath;
}

// Saves the picture under build/screenshots and compares it with the reference of
// that name in the test data; VZ_UPDATE_SCREENSHOTS=1 writes the reference instead.
inline void expectMatchesReference(const QImage& image, const QString& name) {
    const QString outDir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(outDir);
    const QString outPath = outDir + QLatin1Char('/') + name;
    ASSERT_TRUE(image.save(outPath));
    const QString reference = QString(vztest::inSource(VZ_TEST_DATA_DIR "/")) + name;
    if (qEnvironmentVariableIntValue("VZ_UPDATE_SCREENSHOTS") == 1) {
        ASSERT_TRUE(image.save(reference));
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << "missing reference " << reference.toStdString();
    EXPECT_LT(differingShare(image, expected.convertToFormat(QImage::Format_RGB32), 40), 0.005)
        << "compare " << outPath.toStdString() << " with " << reference.toStdString();
}

}  // namespace Zevaz::scl::test
