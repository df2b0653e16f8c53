#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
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
