#pragma once

#include <QPixmap>
#include <QRegion>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "controls/geometry/Geometry.h"

class QPainter;
class QSvgRenderer;

namespace Zevaz::scl {

// A skin picture: a raster pixmap or a shared SVG renderer, with its logical size,
// the part of its file it shows, brightness, opacity and overlays drawn onto it.
class CImage {
public:
    CImage() = default;
    CImage(int w, int h);
    CImage(int w, int h, std::uint32_t color);
    CImage(const CImage& other) = default;  // copies share the SVG renderer
    CImage& operator=(const CImage& other) = default;
    virtual ~CImage();

    bool load(const QString& path, const CPosition& sourceRect = CPosition());
    bool loadFromData(const char* bytes, int length);
    void setPixmap(const QPixmap& pixmap);
    void clear();

    bool isNull() const { return !m_svg && m_pixmap.isNull() && !m_released; }
    bool isSvg() const { return static_cast<bool>(m_svg); }
    bool isReleased() const { return m_released; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    CSize size() const { return {m_width, m_height}; }
    CPosition rect() const { return CPosition(0, 0, m_width, m_height); }
    const QString& name() const { return m_name; }
    int scale() const { return m_scale; }
    const CPosition& sourceRect() const { return m_sourceRect; }
    double horizontalScale() const;
    double verticalScale() const;
    int brightness() const { return m_brightness; }
    int opacity() const { return m_opacity; }
    // Set before the image is scaled or restored: those bake both into the pixmap.
    void setBrightness(int value) { m_brightness = static_cast<std::uint8_t>(value); }
    void setOpacity(int value) { m_opacity = static_cast<std::uint8_t>(value); }
    std::size_t overlayCount() const { return m_overlays.size(); }

    const QPixmap& pixmap();
    // The pixmap to paint on (rendered or restored first); null when there is none.
    QPixmap* editablePixmap();
    // The pixmap as it is, without rendering (for painters that only read it).
    const QPixmap& currentPixmap() const { return m_pixmap; }
    void render();

    void paint(QPainter& painter, const CPosition& target) const;
    void paint(QPainter& painter) const { paint(painter, CPosition()); }
    void paint(QPainter& painter, const CPoint& at) const {
        paint(painter, CPosition(at.x, at.y, 0, 0));
    }

    void drawInto(const CPosition& part, CImage& target, int x, int y) const;
    void drawAt(int x, int y, CImage& target, int brightness) const;
    void drawAtWithOpacity(int x, int y, CImage& target, int opacity) const;
    void compose(const CImage& mask, CImage& out) const;
    void placeOnCanvas(int x, int width, int y, int height, CImage& out) const;
    void scaled(int w, int h, CImage& out) const;
    void scaledLike(const CImage& reference, CImage& out) const;
    void recolored(CImage& out, std::uint32_t from, std::uint32_t to, bool exactOnly) const;
    void setMaskFrom(const CImage& image);
    void setSourceRect(const CPosition& rect);
    void setRenderEagerly(bool on);
    bool rendersEagerly() const { return m_renderEagerly; }
    QRegion opaqueRegion() const;
    QByteArray encode(bool png) const;
    void release();
    void restore();

    static bool isHighDpi();
    static double devicePixelRatio();
    static int screenLogicalDpiX();

private:
    struct Overlay;
    struct Sources;
    enum class Value { Brightness, Opacity };

    void drawPart(const CPosition& part, CImage& target, int x, int y, Value kind, int value) const;
    void drawOverlays(QPainter& painter) const;
    void paintSvg(QPainter& painter, const QRect& target) const;
    void paintPixmap(QPainter& painter, const QRect& target) const;
    static void darken(QPainter& painter, const QRect& rect, int brightness);
    QString renderKey() const;
    bool plain() const { return m_overlays.empty() && m_brightness == 255 && m_opacity == 255; }

    QPixmap m_pixmap;
    std::shared_ptr<QSvgRenderer> m_svg;
    QString m_name;
    int m_scale = 1;
    CPosition m_sourceRect;
    int m_width = 0;
    int m_height = 0;
    std::vector<Overlay> m_overlays;
    std::uint8_t m_brightness = 255;
    std::uint8_t m_opacity = 255;
    bool m_released = false;
    bool m_renderEagerly = true;
    // The pixmap already carries the brightness and opacity (a scaled or restored raster
    // image): painting must not apply them a second time.
    bool m_adjustmentsBaked = false;
    // The pixels read for this picture (its part of the file, its high-DPI variants), shared
    // by its copies, so that scaling again works from memory and never from the disk.
    std::shared_ptr<Sources> m_sources;
};

struct CImage::Overlay {
    int x;
    int y;
    CImage image;
};

// An image with the point where it is placed.
class CImageWithPoint : public CImage, public CPoint {
public:
    CImageWithPoint() = default;
    explicit CImageWithPoint(const CPoint& p) : CPoint(p) {}
    CImageWithPoint(const CPoint& p, const CImage& image) : CImage(image), CPoint(p) {}
    CImageWithPoint(int px, int py, int w, int h) : CImage(w, h), CPoint(px, py) {}
    CImageWithPoint& operator=(const CImage& image) {
        CImage::operator=(image);
        return *this;
    }
    void setPoint(const CPoint& p) {
        x = p.x;
        y = p.y;
    }
};

// One image cut into a grid of equal cells (the state images of a control).
// A cell outside the grid reads as a null image.
class CImageMatrix {
public:
    bool split(const CImage& image, int columns, int rows);
    bool load(const QString& path, int columns, int rows);
    void replaceImage(const CImage& image);
    // Null image for a cell outside the grid.
    CImage& cell(int column, int row);
    const CImage& cellAt(int column, int row) const;
    bool hasCell(int column, int row) const;
    void scale(int cellWidth, int cellHeight);
    void fitCellSize();
    void trimCell(int column, int row, int left, int top, int right, int bottom);
    void renderCells();
    QRegion cellRegion(int column, int row) const;
    void clear();

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    bool isEmpty() const { return m_cells.empty(); }
    const CImage& source() const { return m_source; }

private:
    void cut();

    int m_rows = 0;
    int m_columns = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    CImage m_source;
    std::vector<CImage> m_cells;
    CImage m_outside;  // handed out for cells outside the grid; reset on each use
};

QSize imageFileSize(const QString& path);
void clearImageCaches();
void evictImageCaches(const QString& prefix);

}  // namespace Zevaz::scl
