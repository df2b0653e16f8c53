#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "controls/control/Control.h"
#include "controls/images/Image.h"
#include "controls/paint/Gradient.h"

using namespace Zevaz::scl;

namespace {

// A 2 x 3 strip of solid 10 x 20 cells, each a distinct colour.
QColor cellColour(int c, int r) {
    return QColor(40 + 100 * c, 30 + 60 * r, 200);
}

QString writeStrip(const QTemporaryDir& dir) {
    QImage image(20, 60, QImage::Format_ARGB32);
    QPainter p(&image);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            p.fillRect(c * 10, r * 20, 10, 20, cellColour(c, r));
        }
    }
    p.end();
    const QString path = dir.filePath(QStringLiteral("strip.png"));
    image.save(path);
    return path;
}

TEST(ImageMatrixTest, CellsAreCutFromTheirOwnPart) {
    QTemporaryDir dir;
    const QString path = writeStrip(dir);
    CImageMatrix matrix;
    ASSERT_TRUE(matrix.load(path, 2, 3));
    EXPECT_EQ(matrix.cellWidth(), 10);
    EXPECT_EQ(matrix.cellHeight(), 20);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(c * 10 + r);
            CImage& cell = matrix.cell(c, r);
            ASSERT_EQ(cell.size(), CSize(10, 20));
            const QImage pixels = cell.pixmap().toImage();
            EXPECT_EQ(pixels.size(), QSize(10, 20));
            EXPECT_EQ(QColor(pixels.pixel(0, 0)), cellColour(c, r));
            EXPECT_EQ(QColor(pixels.pixel(9, 19)), cellColour(c, r));
        }
    }
}

// A malformed skin asks for cells the image does not have: a null image, never
// an access outside the grid.
TEST(ImageMatrixTest, OutOfRangeCellsAreNull) {
    QTemporaryDir dir;
    CImageMatrix matrix;
    ASSERT_TRUE(matrix.load(writeStrip(dir), 2, 3));
    const int outside[][2] = {{2, 0}, {0, 3}, {-1, 0}, {0, -1}, {100, 100}};
    for (const auto& cell : outside) {
        EXPECT_TRUE(matrix.cell(cell[0], cell[1]).isNull());
        EXPECT_TRUE(matrix.cellAt(cell[0], cell[1]).isNull());
        EXPECT_TRUE(matrix.cellRegion(cell[0], cell[1]).isEmpty());
    }
    // The fall-back cell handed out is reset each time, so writes do not stick.
    matrix.cell(5, 5) = matrix.cell(0, 0);
    EXPECT_TRUE(matrix.cell(5, 5).isNull());
    CImageMatrix empty;
    EXPECT_TRUE(empty.cellAt(0, 0).isNull());
    EXPECT_FALSE(empty.split(CImage(), 1, 1));
    EXPECT_FALSE(empty.split(CImage(4, 4), 0, 1));
}

TEST(ImageMatrixTest, ScaleAndTrim) {
    QTemporaryDir dir;
    CImageMatrix matrix;
    ASSERT_TRUE(matrix.load(writeStrip(dir), 2, 3));
    matrix.scale(20, 40);
    EXPECT_EQ(matrix.cell(1, 2).size(), CSize(20, 40));
    EXPECT_EQ(matrix.source().size(), CSize(40, 120));
    matrix.trimCell(0, 0, 2, 3, 4, 5);
    EXPECT_EQ(matrix.cell(0, 0).size(), CSize(14, 32));
    matrix.fitCellSize();
    EXPECT_EQ(matrix.cellWidth(), 20);
    // Every cell trimmed: the cell size is the largest trimmed cell, smaller than before.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            matrix.trimCell(column, row, 1, 2, 1 + column, 2 + row);
        }
    }
    matrix.fitCellSize();
    EXPECT_EQ(matrix.cellWidth(), 18);
    EXPECT_EQ(matrix.cellHeight(), 36);
}

TEST(ImageTest, LoadsPartsAndSizes) {
    QTemporaryDir dir;
    const QString path = writeStrip(dir);
    CImage part;
    ASSERT_TRUE(part.load(path, CPosition(10, 20, 10, 20)));
    EXPECT_EQ(part.size(), CSize(10, 20));
    EXPECT_EQ(QColor(part.pixmap().toImage().pixel(5, 5)), cellColour(1, 1));
    EXPECT_EQ(imageFileSize(path), QSize(20, 60));
    CImage missing;
    EXPECT_FALSE(missing.load(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(imageFileSize(dir.filePath(QStringLiteral("none.png"))), QSize());
}

TEST(ImageTest, ReleaseAndRestoreFromFile) {
    QTemporaryDir dir;
    CImage image;
    ASSERT_TRUE(image.load(writeStrip(dir)));
    image.release();
    EXPECT_TRUE(image.isReleased());
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.opaqueRegion().isEmpty());
    const QImage restored = image.pixmap().toImage();
    EXPECT_FALSE(image.isReleased());
    EXPECT_EQ(restored.size(), QSize(20, 60));
}

QString writeSolid(const QTemporaryDir& dir, const char* name, int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(QString::fromLatin1(name));
    image.save(path);
    return path;
}

// Scaling takes the picture from the file where its own pixels fall short: the high-DPI
// variant for a large enlargement, the file again for a copy already scaled down; a released
// image gives no pixels until restored.
TEST(ImageScalingTest, VariantsAndTheFileServeEnlargements) {
    ASSERT_LE(CImage::devicePixelRatio(), 1.9);
    QTemporaryDir dir;
    const QString path = writeSolid(dir, "chip.png", 10, 10, QColor(0x2F, 0xA8, 0x4F));
    writeSolid(dir, "chip@2x.png", 20, 20, QColor(0xF2, 0xA9, 0x00));
    CImage chip;
    ASSERT_TRUE(chip.load(path));
    CImage big;
    chip.scaled(20, 20, big);
    EXPECT_EQ(QColor(big.pixmap().toImage().pixel(10, 10)), QColor(0xF2, 0xA9, 0x00));
    CImage slightly;
    chip.scaled(12, 12, slightly);  // a factor of 1.2: the plain file
    EXPECT_EQ(QColor(slightly.pixmap().toImage().pixel(6, 6)), QColor(0x2F, 0xA8, 0x4F));

    // A checked picture shrunk to 4 x 4 blurs; scaled back up it comes from the file.
    QImage checked(40, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            checked.setPixelColor(x, y, (x + y) % 2 == 0 ? Qt::black : Qt::white);
        }
    }
    const QString checkedPath = dir.filePath(QStringLiteral("checked.png"));
    ASSERT_TRUE(checked.save(checkedPath));
    CImage original;
    ASSERT_TRUE(original.load(checkedPath));
    CImage small;
    original.scaled(4, 4, small);
    CImage again;
    small.scaled(40, 40, again);
    const QImage pixels = again.pixmap().toImage();
    EXPECT_EQ(QColor(pixels.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(pixels.pixel(1, 0)), QColor(Qt::white));

    CImage released;
    ASSERT_TRUE(released.load(path));
    released.release();
    CImage scaledReleased;
    released.scaled(30, 30, scaledReleased);
    EXPECT_TRUE(scaledReleased.isReleased());
    EXPECT_TRUE(scaledReleased.currentPixmap().isNull());
    scaledReleased.restore();
    EXPECT_EQ(scaledReleased.pixmap().size(), QSize(30, 30));
}

// A picture scaled again (each resize of its window) works from what was read at its load: the
// files are not read again, so their later change or loss does not reach it.
TEST(ImageScalingTest, ScalingAgainWorksFromThePictureAsRead) {
    ASSERT_LE(CImage::devicePixelRatio(), 1.9);
    QTemporaryDir dir;
    const QColor green(0x2F, 0xA8, 0x4F);
    const QColor amber(0xF2, 0xA9, 0x00);
    const QString path = writeSolid(dir, "seat.png", 10, 10, green);
    const QString variant = writeSolid(dir, "seat@2x.png", 20, 20, amber);
    CImage seat;
    ASSERT_TRUE(seat.load(path));
    CImage first;
    seat.scaled(20, 20, first);
    ASSERT_EQ(QColor(first.pixmap().toImage().pixel(10, 10)), amber);
    CImage shrunk;
    seat.scaled(5, 5, shrunk);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::remove(variant));
    const struct {
        const CImage* from;
        int size;
        QColor colour;
    } cases[] = {
        {&seat, 21, amber},   // the variant as read
        {&first, 40, amber},  // a scaled copy shares it
        {&shrunk, 7, green},  // from the picture as read, not its own 5 x 5 pixels
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        CImage again;
        c.from->scaled(c.size, c.size, again);
        ASSERT_EQ(again.pixmap().size(), QSize(c.size, c.size));
        EXPECT_EQ(QColor(again.pixmap().toImage().pixel(c.size / 2, c.size / 2)), c.colour);
    }
}

// On a screen of density 2 a scaled picture is drawn at that density unless it is at least
// 320 pixels both ways, where it keeps the density of its source.
TEST(ImageScalingTest, HighDensityScreenScalesSmallPicturesAtItsRatio) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VZ_TEST_SCALE_FACTOR", "2");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ImageOnHighDensityScreen.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// Run by the test above in a second process on a screen of density 2; skipped on its own.
TEST(ImageOnHighDensityScreen, ScaledDensityFollowsThe320PixelRule) {
    if (CImage::devicePixelRatio() < 1.9) {
        GTEST_SKIP() << "started by HighDensityScreenScalesSmallPicturesAtItsRatio";
    }
    ASSERT_DOUBLE_EQ(CImage::devicePixelRatio(), 2.0);
    QTemporaryDir dir;
    const QString plain = writeSolid(dir, "plate.png", 100, 100, QColor(0x2F, 0xA8, 0x4F));
    const QString sharp = writeSolid(dir, "felt.png", 100, 100, QColor(0x2F, 0xA8, 0x4F));
    writeSolid(dir, "felt@2x.png", 200, 200, QColor(0x2F, 0xA8, 0x4F));
    struct Case {
        QString path;
        int w, h;
        double ratio;
    };
    const Case cases[] = {
        {plain, 50, 50, 2.0},    // small: the screen's density
        {plain, 400, 100, 2.0},  // large one way only
        {plain, 400, 400, 1.0},  // large: the source's density
        {sharp, 400, 400, 2.0},  // large from the high-density variant
        {sharp, 50, 50, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(c.path).arg(c.w).arg(c.h).toStdString());
        CImage image;
        ASSERT_TRUE(image.load(c.path));
        CImage out;
        image.scaled(c.w, c.h, out);
        EXPECT_DOUBLE_EQ(out.pixmap().devicePixelRatio(), c.ratio);
        EXPECT_EQ(out.pixmap().size(),
                  QSize(static_cast<int>(c.w * c.ratio), static_cast<int>(c.h * c.ratio)));
        EXPECT_EQ(out.size(), CSize(c.w, c.h));
    }
}

// A darkened, half-transparent image keeps its look through a scale: the pixmap carries
// brightness and opacity, and painting applies them once, not twice.
TEST(ImageScalingTest, BrightnessAndOpacityGoIntoTheScaledPixels) {
    QTemporaryDir dir;
    const QString path = writeSolid(dir, "plate.png", 10, 10, QColor(200, 200, 200));
    CImage plate;
    ASSERT_TRUE(plate.load(path));
    plate.setBrightness(128);
    plate.setOpacity(128);
    const auto painted = [](const CImage& image) {
        QImage canvas(20, 20, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        image.paint(painter, CPosition(0, 0, 20, 20));
        painter.end();
        return QColor(canvas.pixel(10, 10));
    };
    const QColor expected = painted(plate);
    ASSERT_LT(expected.red(), 150);
    CImage scaled;
    plate.scaled(20, 20, scaled);
    const QColor read = scaled.pixmap().toImage().pixelColor(10, 10);
    EXPECT_LT(read.alpha(), 200);
    EXPECT_LT(read.red(), 200);
    const QColor shown = painted(scaled);
    EXPECT_NEAR(shown.red(), expected.red(), 6);
    EXPECT_NEAR(shown.green(), expected.green(), 6);

    CImage released = plate;
    released.release();
    EXPECT_NEAR(painted(released).red(), expected.red(), 6);
}

TEST(ImageTest, SvgImagesRenderAtTheirViewBox) {
    const QByteArray svg =
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
        "height=\"8\" viewBox=\"0 0 16 8\"><rect width=\"16\" height=\"8\" "
        "fill=\"#ff0000\"/></svg>";
    CImage image;
    ASSERT_TRUE(image.loadFromData(svg.constData(), svg.size()));
    EXPECT_TRUE(image.isSvg());
    EXPECT_EQ(image.size(), CSize(16, 8));
    EXPECT_EQ(QColor(image.pixmap().toImage().pixel(8, 4)), QColor(255, 0, 0));
    CImage big;
    image.scaled(32, 16, big);
    EXPECT_EQ(big.size(), CSize(32, 16));
    EXPECT_EQ(big.pixmap().toImage().size(), QSize(32, 16));
}

TEST(GradientTest, StyleSheetText) {
    CLinearGradient gradient(CPoint(0, 0), CPoint(0, 1));
    EXPECT_TRUE(gradient.isEmpty());
    EXPECT_FALSE(gradient.applyToWidget(nullptr));
    gradient.addStop(0.0, 255, 0, 0, 255);
    gradient.addStop(1.0, 0, 0, 255, 128);
    EXPECT_EQ(gradient.styleSheet(),
              "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop: 0 rgba( 255, 0, 0, 1 ), stop: 1 "
              "rgba( 0, 0, 255, 0.5019607843137 ))");
}

TEST(ImageFontTest, GlyphsLaidOutLeftToRightTopAligned) {
    CImageFont font;
    font.setGlyph("1", CImage(10, 20, 0xFF0000FF));
    font.setGlyph("2", CImage(10, 14, 0xFF00FF00));
    font.setGlyph("3", CImage(10, 20, 0xFFFF0000));
    const CImage text = font.renderText("12:3");
    EXPECT_EQ(text.size(), CSize(30, 20));
    const QImage pixels = CImage(text).pixmap().toImage();
    EXPECT_EQ(QColor(pixels.pixel(15, 2)), QColor(0, 255, 0));
    EXPECT_EQ(qAlpha(pixels.pixel(15, 18)), 0);
    EXPECT_EQ(QColor(pixels.pixel(25, 18)), QColor(0, 0, 255));
    EXPECT_TRUE(font.renderText("::").isNull());
}

TEST(FormatTest, PercentPatterns) {
    EXPECT_EQ(formatWithInts("%1x%2", 3, 4), "3x4");
    EXPECT_EQ(formatWithInts("100%%", 0, 0), "100%");
    EXPECT_EQ(formatWithInts("end%", 0, 0), "end");
    EXPECT_EQ(formatWithInts("é%1ü", 7, 0), "é7ü");
    EXPECT_EQ(formatLinkMarkup("%3|%2|%1", "s", "u", "t"), "t|u|s");
    EXPECT_EQ(formatLinkMarkup("%%%4%", "s", "u", "t"), "%4");
}

}  // namespace
