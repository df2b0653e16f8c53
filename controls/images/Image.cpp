/*
 * Loads skin pictures from raster or SVG files, scales, recolours and combines them, and cuts them
 * into grids of cells. Loading by path goes through shared hashes of sizes, renderers and pixmaps,
 * which have no lock, so calls must stay on one thread. An image keeps its logical size and source
 * rectangle apart from its pixels, which may be absent: an SVG not rendered yet or a raster that
 * was released gets them back when its pixmap is asked for. Drawing one image onto another
 * normally both paints the target's pixels and records an overlay, so the result can be rebuilt
 * after a release or a change of size. The grid class builds on this by drawing parts of one
 * source image into separate cells.
 */
#include "controls/images/Image.h"

#include <QBitmap>
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <cmath>
#include <map>

#include "controls/text/FontInfo.h"

namespace Zevaz::scl {

namespace {

// The pixmap hash holds two kinds of key: the file path for a raster as read, and the text from
// renderKey() for a rendered SVG. Both begin with a path, which is what lets evictImageCaches()
// find them by prefix.
struct Caches {
    QHash<QString, QSize> sizes;
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QHash<QString, QPixmap> pixmaps;
};

Caches& caches() {
    static Caches c;
    return c;
}

// Counts entries, not bytes. Only load() checks it, so entries added by render() can take the hash
// past the limit until the next load.
constexpr int kPixmapCacheLimit = 2048;

bool isSvgPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix == QLatin1String("SVG") || suffix == QLatin1String("SVGZ");
}

QString variantPath(const QString& path, int n) {
    const QString tag = QStringLiteral("@%1x").arg(n);
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last slash belongs to a directory, so "a.d/b" has no suffix and becomes
    // "a.d/b@2x".
    if (dot < 0 || dot < slash) {
        return path + tag;
    }
    return path.left(dot) + tag + path.mid(dot);
}

// Takes a logical size and allocates device pixels, truncated: a width of 33 at ratio 1.5 gives
// 49. At least one pixel each way is kept because QPainter cannot paint on a null pixmap. The fill
// is needed since a new QPixmap has undefined contents.
QPixmap transparentCanvas(int w, int h, double ratio) {
    QPixmap canvas(std::max(1, static_cast<int>(w * ratio)),
                   std::max(1, static_cast<int>(h * ratio)));
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

bool loadRaster(const QString& path, QPixmap& out) {
    if (out.load(path)) {
        return true;
    }
    // A missing file cannot succeed with another format, so the retries below are kept for files
    // that exist but were not recognised.
    if (!QFileInfo::exists(path)) {
        return false;
    }
    for (const char* format : {"JPG", "GIF", "BMP"}) {
        if (out.load(path, format)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Held through a shared pointer, so a variant read while scaling one copy is there for the others
// too.
struct CImage::Sources {
    QPixmap original;
    // By density: the variant's pixels, null when it has none (asked once each).
    std::map<int, QPixmap> variants;

    // Returns a reference into the map, which later insertions leave valid.
    const QPixmap& variant(int n, const QString& name, const CPosition& sourceRect) {
        const auto known = variants.find(n);
        if (known != variants.end()) {
            return known->second;
        }
        // The entry is created before the file is tried. When the file is missing or unreadable it
        // stays null, and that null answers later requests without touching the disk.
        QPixmap& pixels = variants[n];
        const QString path = variantPath(name, n);
        CImage read;
        // The variant is loaded under its own name, so its rectangle must be given in its own
        // pixels: a part at left 10, 40 wide, becomes left 20, 80 wide, for n = 2.
        if (QFileInfo::exists(path) &&
            read.load(path, CPosition(sourceRect.left() * n, sourceRect.top() * n, sourceRect.w * n,
                                      sourceRect.h * n))) {
            pixels = read.m_pixmap;
        }
        return pixels;
    }
};

// Without an application object there is no screen to ask, so the ratio is then 1.0.
double CImage::devicePixelRatio() {
    return qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
}

// Screens at 1.5 count as ordinary here and those at 2.0 as high density; load() uses the same
// limit when it looks for variants.
bool CImage::isHighDpi() {
    return devicePixelRatio() > 1.9;
}

int CImage::screenLogicalDpiX() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
}

// A blank picture at the screen's density: width 10 at ratio 2 has 20 pixels across while width()
// stays 10. It has no name, so release() leaves its pixels alone, as they could not be read again.
CImage::CImage(int w, int h) : m_sourceRect(0, 0, w, h), m_width(w), m_height(h) {
    const double ratio = devicePixelRatio();
    m_pixmap = QPixmap(static_cast<int>(w * ratio), static_cast<int>(h * ratio));
    m_pixmap.setDevicePixelRatio(ratio);
    m_pixmap.fill(Qt::transparent);
}

// Holds exactly w by h pixels at density 1, unlike the transparent canvas above.
CImage::CImage(int w, int h, std::uint32_t color)
    : m_pixmap(w, h), m_sourceRect(0, 0, w, h), m_width(w), m_height(h) {
    m_pixmap.fill(colorFromWord(color));
}

CImage::~CImage() = default;

// Brightness, opacity, overlays and the eager rendering flag return to their defaults along with
// the picture, so they have to be set after a load, not before. In a CImageWithPoint the point is
// kept, since only the CImage part is assigned.
void CImage::clear() {
    *this = CImage();
}

// How far the shown width departs from the source part: 40 source units shown 60 wide give 1.5. An
// empty source gives 1.0 instead of a division by zero.
double CImage::horizontalScale() const {
    if (m_width != m_sourceRect.w && m_sourceRect.w > 0) {
        return static_cast<double>(m_width) / m_sourceRect.w;
    }
    return 1.0;
}

double CImage::verticalScale() const {
    if (m_height != m_sourceRect.h && m_sourceRect.h > 0) {
        return static_cast<double>(m_height) / m_sourceRect.h;
    }
    return 1.0;
}

// The source rectangle is in logical units, and one without a size means the whole picture. On
// failure the image is left cleared, not with its former contents.
bool CImage::load(const QString& requested, const CPosition& sourceRect) {
    clear();
    Caches& c = caches();
    // The whole hash is dropped at once. Images in use keep their pixels, because QPixmap shares
    // its data by reference count.
    if (c.pixmaps.size() > kPixmapCacheLimit) {
        c.pixmaps = QHash<QString, QPixmap>();
    }
    QString path = requested;
    int scale = 1;
    const double ratio = devicePixelRatio();
    if (ratio > 1.9) {
        // Tries the densest variant first: at ratio 3 the "@3x" file, then "@2x", and failing both
        // the requested file with scale 1.
        for (int n = roundToInt(ratio); n >= 2; --n) {
            const QString candidate = variantPath(requested, n);
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                scale = n;
                break;
            }
        }
    }
    CPosition s = sourceRect;
    if (isSvgPath(path)) {
        std::shared_ptr<QSvgRenderer> renderer = c.renderers.value(path);
        if (renderer && !renderer->isValid()) {
            c.renderers.remove(path);
            renderer.reset();
        }
        if (!renderer) {
            renderer = std::make_shared<QSvgRenderer>();
            if (!renderer->load(path) || !renderer->isValid()) {
                return false;
            }
            c.renderers.insert(path, renderer);
            c.sizes.insert(path, renderer->viewBox().size());
        }
        // The renderer is shared by the images of this file, so code that changes its state, as
        // paintSvg() does, must put it back.
        m_svg = renderer;
        if (s.w <= 0 || s.h <= 0) {
            const QSize box = renderer->viewBox().size();
            s = CPosition(0, 0, box.width(), box.height());
        }
    } else {
        QPixmap pixmap;
        auto cached = c.pixmaps.constFind(path);
        if (cached != c.pixmaps.constEnd()) {
            pixmap = *cached;
        } else {
            if (!loadRaster(path, pixmap)) {
                return false;
            }
            c.pixmaps.insert(path, pixmap);
            c.sizes.insert(path, pixmap.size());
        }
        // The density is set on this copy after the cache insertion, which detaches it and leaves
        // the cached entry as it was. With scale 2, a file 80 pixels wide becomes a picture 40
        // wide.
        pixmap.setDevicePixelRatio(ratio > 1.9 ? scale : 1);
        const double pr = pixmap.devicePixelRatio();
        if (s.w > 0 && s.h > 0) {
            // Converts the logical part to pixels: left 10, width 40 at density 2 copies 80 pixels
            // starting at pixel 20.
            pixmap = pixmap.copy(static_cast<int>(s.left() * pr), static_cast<int>(s.top() * pr),
                                 static_cast<int>(s.w * pr), static_cast<int>(s.h * pr));
        } else {
            s = CPosition(0, 0, static_cast<int>(pixmap.width() / pr),
                          static_cast<int>(pixmap.height() / pr));
        }
        m_pixmap = pixmap;
        // Each load starts its own set of sources, because the pixels kept there are already cut
        // to this source rectangle.
        m_sources = std::make_shared<Sources>();
        m_sources->original = pixmap;
    }
    m_scale = scale;
    m_sourceRect = s;
    m_width = s.w;
    m_height = s.h;
    // The requested name is kept, not the variant's, so that a later restore chooses again by the
    // density of the moment.
    m_name = requested;
    // Has to follow the assignments above, since render() uses the size, source rectangle and
    // name. The clear() at the start has switched eager rendering on, so a loaded SVG is drawn
    // here.
    if (m_svg && m_renderEagerly) {
        render();
    }
    return true;
}

// Data counts as SVG only when it begins with an XML declaration; everything else goes to the
// raster decoders. The image gets no name, so its renders are not cached and a raster stays in
// memory through release().
bool CImage::loadFromData(const char* bytes, int length) {
    clear();
    if (bytes == nullptr || length <= 0) {
        return false;
    }
    const QByteArray data(bytes, length);
    if (data.startsWith("<?xml")) {
        auto renderer = std::make_shared<QSvgRenderer>(data);
        if (!renderer->isValid()) {
            return false;
        }
        m_svg = renderer;
        const QSize box = renderer->viewBox().size();
        m_sourceRect = CPosition(0, 0, box.width(), box.height());
        m_width = box.width();
        m_height = box.height();
        if (m_renderEagerly) {
            render();
        }
        return true;
    }
    QPixmap pixmap;
    if (!pixmap.loadFromData(data)) {
        return false;
    }
    setPixmap(pixmap);
    return true;
}

// The result is a raster without name, overlays or adjustments, whose logical size is the pixel
// size divided by the density. Only the eager rendering flag is carried across clear().
void CImage::setPixmap(const QPixmap& pixmap) {
    const bool eager = m_renderEagerly;
    clear();
    m_renderEagerly = eager;
    m_pixmap = pixmap;
    if (pixmap.isNull()) {
        return;
    }
    const double pr = pixmap.devicePixelRatio();
    m_scale = roundToInt(pr);
    m_width = static_cast<int>(pixmap.width() / pr);
    m_height = static_cast<int>(pixmap.height() / pr);
    m_sourceRect = CPosition(0, 0, m_width, m_height);
}

// Fills in absent pixels before handing them out, which is why it is not const. The result can
// still be null when the file can no longer be read or the size is empty.
const QPixmap& CImage::pixmap() {
    if (m_svg && m_pixmap.isNull()) {
        render();
    } else if (m_released) {
        restore();
    }
    return m_pixmap;
}

// Painting here changes this image alone, as QPixmap detaches from its copies. Such edits are not
// recorded as overlays, so they are lost when the pixels are rendered or restored again.
QPixmap* CImage::editablePixmap() {
    pixmap();
    return m_pixmap.isNull() ? nullptr : &m_pixmap;
}

// Joins what decides the look of a plain render: name, source part, shown size and variant scale,
// as in "a.svg (0,0 16x16) (32x32) 2".
QString CImage::renderKey() const {
    return m_name + QStringLiteral(" (%1,%2 %3x%4) (%5x%6) %7")
                        .arg(m_sourceRect.left())
                        .arg(m_sourceRect.top())
                        .arg(m_sourceRect.w)
                        .arg(m_sourceRect.h)
                        .arg(m_width)
                        .arg(m_height)
                        .arg(m_scale);
}

void CImage::render() {
    if (!m_svg || m_width <= 0 || m_height <= 0) {
        return;
    }
    // Brightness, opacity and overlays are not part of the key, so an image with any of them must
    // not share a cached render. Unnamed SVGs would collide, as their keys could differ only by
    // size.
    const bool cacheable = plain() && !m_name.isEmpty();
    if (cacheable) {
        auto it = caches().pixmaps.constFind(renderKey());
        if (it != caches().pixmaps.constEnd()) {
            m_pixmap = *it;
            return;
        }
    }
    QPixmap canvas = transparentCanvas(m_width, m_height, devicePixelRatio());
    {
        // The inner block ends the painter before the canvas is stored and cached. Overlays are
        // drawn after the picture so that they lie on top of it.
        QPainter painter(&canvas);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        paintSvg(painter, QRect(0, 0, m_width, m_height));
        drawOverlays(painter);
    }
    m_pixmap = canvas;
    if (cacheable) {
        caches().pixmaps.insert(renderKey(), canvas);
    }
}

// Lays dark grey over the rectangle, more opaque as brightness falls. At 155 the alpha is 100, so
// at full opacity white goes to about 180 and black rises to about 25.
void CImage::darken(QPainter& painter, const QRect& rect, int brightness) {
    if (brightness >= 255) {
        return;
    }
    // Keeps the grey off the transparent surroundings of the picture by clipping to the target's
    // mask. This relies on the picture having been drawn already. The mask starts at the pixmap's
    // origin, so it is used only when the painter has no transformation.
    if (auto* target = dynamic_cast<QPixmap*>(painter.device());
        target != nullptr && painter.transform().isIdentity() && target->hasAlphaChannel()) {
        const QBitmap mask = target->mask();
        if (!mask.isNull()) {
            painter.setClipRegion(QRegion(mask));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64, 255 - brightness));
    painter.drawRect(rect);
}

// Needs a renderer; callers check isSvg() or m_svg first. It draws straight from the vector data,
// so the target can have any size without loss.
void CImage::paintSvg(QPainter& painter, const QRect& target) const {
    painter.save();
    if (m_opacity < 255) {
        painter.setOpacity(m_opacity / 255.0);
    }
    // Shapes outside the chosen source part are still in the document and would otherwise spill
    // over the edges of the target.
    painter.setClipRect(target);
    const QRectF oldBox = m_svg->viewBoxF();
    const QRectF source(m_sourceRect.left(), m_sourceRect.top(), m_sourceRect.w, m_sourceRect.h);
    const bool changeBox = !m_sourceRect.isNull() && oldBox != source;
    // The view box selects the part of the document that fills the target. It belongs to the
    // shared renderer, so the old one is set back after drawing; otherwise other images of the
    // same file would show this part.
    if (changeBox) {
        m_svg->setViewBox(source);
    }
    m_svg->render(&painter, target);
    if (changeBox) {
        m_svg->setViewBox(oldBox);
    }
    darken(painter, target, m_brightness);
    painter.restore();
}

// Draws only pixels that are present, stretched to the target, so callers restore a released image
// first.
void CImage::paintPixmap(QPainter& painter, const QRect& target) const {
    if (m_pixmap.isNull()) {
        return;
    }
    painter.save();
    if (m_opacity < 255 && !m_adjustmentsBaked) {
        painter.setOpacity(m_opacity / 255.0);
    }
    painter.drawPixmap(target, m_pixmap);
    if (!m_adjustmentsBaked) {
        darken(painter, target, m_brightness);
    }
    painter.restore();
}

// Draws in the order of recording, so later overlays cover earlier ones. Positions count from the
// painter's origin, which paint() moves to the image's corner beforehand.
void CImage::drawOverlays(QPainter& painter) const {
    for (const Overlay& o : m_overlays) {
        if (o.image.isSvg()) {
            o.image.paintSvg(painter, QRect(o.x, o.y, o.image.m_width, o.image.m_height));
            continue;
        }
        // This method is const, so a released overlay is restored in a copy and the stored one
        // stays released.
        CImage image = o.image;
        if (image.m_released) {
            image.restore();
        }
        image.paintPixmap(painter, QRect(o.x, o.y, image.m_width, image.m_height));
    }
}

// A target without width or height takes the image's own, which is how the overloads taking only a
// point work.
void CImage::paint(QPainter& painter, const CPosition& target) const {
    painter.save();
    const CPoint at = target.topLeft();
    const int w = target.w > 0 ? target.w : m_width;
    const int h = target.h > 0 ? target.h : m_height;
    if (m_svg) {
        paintSvg(painter, QRect(at.x, at.y, w, h));
    } else if (m_released) {
        // Restoring a copy keeps the image itself released, so painting it repeatedly repeats the
        // load, from the cache when the pixels are still there.
        CImage restored = *this;
        restored.restore();
        restored.paintPixmap(painter, QRect(at.x, at.y, w, h));
    } else {
        paintPixmap(painter, QRect(at.x, at.y, w, h));
    }
    painter.translate(at.x, at.y);
    drawOverlays(painter);
    painter.restore();
}

// The position (-1, -1) is a signal, not a place: the target is replaced by the part instead of
// being drawn on. Asking for the whole image this way gives a full copy, overlays included.
void CImage::drawInto(const CPosition& part, CImage& target, int x, int y) const {
    if (x == -1 && y == -1) {
        if (part == CPosition(0, 0, m_width, m_height) && !isNull()) {
            target = *this;
            return;
        }
        target.clear();
        x = 0;
        y = 0;
    }
    drawPart(part, target, x, y, Value::Opacity, m_opacity);
}

void CImage::drawAt(int x, int y, CImage& target, int brightness) const {
    drawPart(CPosition(0, 0, m_width, m_height), target, x, y, Value::Brightness, brightness);
}

void CImage::drawAtWithOpacity(int x, int y, CImage& target, int opacity) const {
    drawPart(CPosition(0, 0, m_width, m_height), target, x, y, Value::Opacity, opacity);
}

// The common path of the drawing methods. It builds a copy narrowed to the requested part, with
// one adjustment replaced, then uses that copy both for painting and as the recorded overlay.
void CImage::drawPart(const CPosition& r, CImage& t, int x, int y, Value kind, int value) const {
    if (isNull() || r.isNull()) {
        return;
    }
    const int dx = std::max(0, x);
    const int dy = std::max(0, y);
    const int dw = r.w - (x < 0 ? -x : 0);
    const int dh = r.h - (y < 0 ? -y : 0);
    if (dw <= 0 || dh <= 0) {
        return;
    }
    CImage copy = *this;
    // Overlays stay one level deep. Those of a raster source are already in the pixels copied
    // below.
    copy.m_overlays.clear();
    copy.m_adjustmentsBaked = false;
    if (kind == Value::Brightness) {
        copy.m_brightness = static_cast<std::uint8_t>(value);
    } else {
        copy.m_opacity = static_cast<std::uint8_t>(value);
    }
    // Translates the part from shown size to source units. For a source 40 wide shown at 80, sx is
    // 0.5, so a part at left 20, 40 wide, maps to source left 10, 20 wide.
    const double sx = m_width > 0 ? static_cast<double>(m_sourceRect.w) / m_width : 1.0;
    const double sy = m_height > 0 ? static_cast<double>(m_sourceRect.h) / m_height : 1.0;
    copy.m_sourceRect = CPosition(m_sourceRect.left() + static_cast<int>(r.left() * sx),
                                  m_sourceRect.top() + static_cast<int>(r.top() * sy),
                                  static_cast<int>(r.w * sx), static_cast<int>(r.h * sy));
    copy.m_width = dw;
    copy.m_height = dh;
    if (!m_svg && !m_pixmap.isNull()) {
        // The drawn copy holds only its part of the pixels.
        const double pr = m_pixmap.devicePixelRatio();
        copy.m_pixmap =
            m_pixmap.copy(static_cast<int>(r.left() * pr), static_cast<int>(r.top() * pr),
                          static_cast<int>(dw * pr), static_cast<int>(dh * pr));
    } else if (m_svg) {
        // The old render shows the former part; the copy is drawn from the renderer through its
        // new source rectangle.
        copy.m_pixmap = QPixmap();
    }
    const auto paintCopy = [&copy, dx, dy, dw, dh](QPixmap& pixmap) {
        QPainter painter(&pixmap);
        if (copy.m_svg) {
            copy.paintSvg(painter, QRect(dx, dy, dw, dh));
        } else {
            copy.paintPixmap(painter, QRect(dx, dy, dw, dh));
        }
    };
    // An empty target takes over the copy's name and source rectangle, so it can later be
    // released, restored or scaled from its file like a loaded image.
    if (t.isNull() && dx == 0 && dy == 0) {
        // The target becomes the drawn copy itself, holding only its own pixels.
        t = copy;
        t.m_pixmap = QPixmap();
        // Pixels stay absent when the source is released, since there is nothing to paint from,
        // and for an SVG that renders on demand.
        if (!m_released && !(t.m_svg && !t.m_renderEagerly)) {
            t.m_pixmap = transparentCanvas(dw, dh, devicePixelRatio());
            paintCopy(t.m_pixmap);
        }
        return;
    }
    if (t.isNull()) {
        t = CImage(dw, dh);
    }
    // Dropping the old render makes the next pixmap() call draw the SVG again, with the overlay
    // added below.
    if (t.m_svg && !t.m_renderEagerly) {
        t.m_pixmap = QPixmap();
    }
    if (!m_released && !t.m_pixmap.isNull()) {
        paintCopy(t.m_pixmap);
    }
    // Recorded even when nothing could be painted now, so that the next rebuild of the target
    // shows it.
    t.m_overlays.push_back(Overlay{dx, dy, copy});
}

// Keeps the picture where the mask is opaque and fades it by the mask's alpha elsewhere. Working
// copies are used throughout, so out may be this image or the mask. The result is an unnamed
// raster.
void CImage::compose(const CImage& mask, CImage& out) const {
    CImage source = *this;
    if (mask.size() != size()) {
        scaled(mask.width(), mask.height(), source);
    }
    // The picture needs an alpha channel here, or DestinationIn would have nowhere to store the
    // transparency.
    QImage picture = source.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    CImage maskCopy = mask;
    QImage alpha = maskCopy.pixmap().toImage().scaled(picture.size());
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, alpha);
    }
    QPixmap result = QPixmap::fromImage(picture);
    // Without the density, 80 pixels of a picture 40 wide would be taken for a width of 80.
    result.setDevicePixelRatio(source.m_pixmap.devicePixelRatio());
    out.setPixmap(result);
}

// Mind the parameter order: x, width, y, height. Only pixels already present are drawn, so a
// released image or an SVG not yet rendered gives a blank canvas. Whatever falls outside the
// canvas is cut off.
void CImage::placeOnCanvas(int x, int width, int y, int height, CImage& out) const {
    CImage canvas(width, height);
    if (!m_pixmap.isNull()) {
        QPainter painter(&canvas.m_pixmap);
        painter.drawPixmap(x, y, m_pixmap);
    }
    out = canvas;
}

// Give out a different image: this one's size and pixels are still read after those of out have
// been replaced. An unchanged size yields a plain copy.
void CImage::scaled(int w, int h, CImage& out) const {
    out = *this;
    if (w == m_width && h == m_height) {
        return;
    }
    out.m_pixmap = QPixmap();
    out.m_width = w;
    out.m_height = h;
    // Overlays keep their relative place and size: going from width 20 to 30, one at x 10 and 8
    // wide moves to 15 and becomes 12 wide.
    for (Overlay& o : out.m_overlays) {
        if (m_width > 0 && m_height > 0) {
            o.x = o.x * w / m_width;
            o.y = o.y * h / m_height;
            CImage scaledOverlay;
            o.image.scaled(o.image.m_width * w / m_width, o.image.m_height * h / m_height,
                           scaledOverlay);
            o.image = scaledOverlay;
        }
    }
    if (m_svg) {
        if (out.m_renderEagerly) {
            out.render();
        }
        return;
    }
    // A released image takes on only the new size; restore() reads the file and scales to it.
    if (m_pixmap.isNull() || m_released || w < 1 || h < 1) {
        return;
    }
    const double ratio = devicePixelRatio();
    // A large enlargement on an ordinary screen takes the file's high-DPI variant, so that
    // the picture is not blown up from its small copy.
    if (ratio <= 1.9 && !m_name.isEmpty() && m_width > 0 && m_height > 0) {
        const double pr = m_pixmap.devicePixelRatio();
        // The smaller of the two enlargements decides. A 16x16 picture of density 1, scaled to
        // 48x32 at ratio 1, needs 3 across but 2 down, so the "@2x" file is asked for.
        const double needed = std::min(h * ratio / (pr * m_height), w * ratio / (pr * m_width));
        if (needed > 1.5) {
            const int n = roundToInt(needed);
            QPixmap variant;
            if (m_sources) {
                variant = m_sources->variant(n, m_name, m_sourceRect);
            }
            if (!variant.isNull()) {
                out.m_pixmap =
                    variant.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                out.m_pixmap.setDevicePixelRatio(1.0);
            }
        }
    }
    if (out.m_pixmap.isNull()) {
        // A copy already scaled is scaled again from the picture as read, not from its own
        // pixels.
        QPixmap source = m_pixmap;
        if (m_sources && !m_sources->original.isNull() &&
            (m_width != m_sourceRect.w || m_height != m_sourceRect.h)) {
            source = m_sources->original;
        }
        // Pictures are drawn at the screen's density; only large ones are held to the density
        // of their source, so that a big low-resolution background does not take four times
        // the memory.
        const double f = ratio >= 1.9 && w >= 320 && h >= 320
                             ? std::min(source.devicePixelRatio(), ratio)
                             : ratio;
        // At ratio 2, a 400x400 result from a source of density 1 gets 400x400 pixels, while a
        // 300x400 one gets 600x800.
        out.m_pixmap = source.scaled(static_cast<int>(w * f), static_cast<int>(h * f),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        out.m_pixmap.setDevicePixelRatio(f);
    }
    // Brightness and opacity go into the pixels, so that readers of the pixmap see them.
    out.m_adjustmentsBaked = false;
    if (m_brightness < 255 || m_opacity < 255) {
        QPixmap adjusted = transparentCanvas(w, h, out.m_pixmap.devicePixelRatio());
        {
            QPainter painter(&adjusted);
            out.paintPixmap(painter, QRect(0, 0, w, h));
        }
        out.m_pixmap = adjusted;
        // Set only after painting, because paintPixmap() applies the adjustments just while this
        // flag is off.
        out.m_adjustmentsBaked = true;
    }
    // Comes after the adjustments so that the picture's brightness and opacity do not fall on the
    // overlays, which carry their own.
    if (!out.m_overlays.empty()) {
        QPainter painter(&out.m_pixmap);
        out.drawOverlays(painter);
    }
}

// Keeps the proportions and follows the longer side, or the width of a square. A 20x40 image
// against a 30x80 reference gets factor 2 and becomes 40x80, so the other side may exceed the
// reference.
void CImage::scaledLike(const CImage& reference, CImage& out) const {
    if (m_width <= 0 || m_height <= 0) {
        out = *this;
        return;
    }
    const double factor = m_width < m_height ? static_cast<double>(reference.height()) / m_height
                                             : static_cast<double>(reference.width()) / m_width;
    scaled(static_cast<int>(m_width * factor), static_cast<int>(m_height * factor), out);
}

// Works only for images with a file name, as the new part may lie outside the pixels held. The
// shown size becomes that of the rectangle, which undoes earlier scaling.
void CImage::setSourceRect(const CPosition& rect) {
    if (rect == m_sourceRect || rect.isNull() || m_name.isEmpty()) {
        return;
    }
    m_sourceRect = rect;
    m_width = rect.w;
    m_height = rect.h;
    if (isNull() || m_released) {
        return;
    }
    // The release and restore pair reads the new part and draws the overlays over it again. An SVG
    // only loses its render here and is drawn at the next pixmap() call.
    if (!m_overlays.empty()) {
        release();
        restore();
    } else if (m_svg) {
        if (!m_pixmap.isNull()) {
            m_pixmap = QPixmap();
            render();
        }
    } else {
        CImage whole;
        if (whole.load(m_name, rect)) {
            m_pixmap = whole.m_pixmap;
            // Later scaling starts from these sources, so they must change together with the
            // pixels.
            m_sources = whole.m_sources;
        }
    }
}

// Replaces a colour and, unless exactOnly is set, its lighter and darker shades, keeping each
// pixel's alpha. A changed result is an unnamed raster. The source is read in full before out is
// written, so out may be this image.
void CImage::recolored(CImage& out, std::uint32_t from, std::uint32_t to, bool exactOnly) const {
    CImage source = *this;
    // This format is not premultiplied, so colours compare the same whatever their alpha, and its
    // 32-bit pixels allow each line to be read as QRgb.
    QImage picture = source.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor a = colorFromWord(from);
    const QColor b = colorFromWord(to);
    const int ac[3] = {a.red(), a.green(), a.blue()};
    const int bc[3] = {b.red(), b.green(), b.blue()};
    constexpr double kTiny = 0.000001;
    bool changed = false;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb px = line[x];
            const int pc[3] = {qRed(px), qGreen(px), qBlue(px)};
            if (pc[0] == ac[0] && pc[1] == ac[1] && pc[2] == ac[2]) {
                line[x] = qRgba(bc[0], bc[1], bc[2], qAlpha(px));
                changed = true;
                continue;
            }
            if (exactOnly) {
                continue;
            }
            // The pixel may be a lighter or darker shade of the colour to replace.
            double c = 1.0;
            // The first non-zero channel of the old colour gives the shade factor. For old colour
            // (200,100,0), a pixel (150,75,0) has c = 0.75.
            for (int i = 0; i < 3; ++i) {
                if (ac[i] != 0) {
                    c = std::max(pc[i] / 255.0, kTiny) / (ac[i] / 255.0);
                    break;
                }
            }
            if (c < 0.5 || c > 2.0) {
                continue;
            }
            bool matches = true;
            // Divides the pixel by the factor and compares it with the old colour. Here (150,75,0)
            // / 0.75 gives (200,100,0), a match. A channel fails when the old value is 1.2 times
            // the result or more; the tiny minimum avoids dividing by zero.
            for (int i = 0; i < 3 && matches; ++i) {
                const double divided = std::max(pc[i] / c, kTiny);
                matches = ac[i] == 0 || ac[i] / divided < 1.2;
            }
            if (!matches) {
                continue;
            }
            int out3[3];
            for (int i = 0; i < 3; ++i) {
                // The new colour gets the same shade: (40,80,120) at 0.75 becomes (30,60,90).
                // Lighter shades can overflow, as 200 at 1.5 would give 300, hence the cap.
                out3[i] = std::min(255, roundToInt(bc[i] * c));
            }
            line[x] = qRgba(out3[0], out3[1], out3[2], qAlpha(px));
            changed = true;
        }
    }
    // With no pixel touched, the copy keeps its name, renderer and overlays, which setPixmap()
    // would drop.
    if (!changed) {
        out = *this;
        return;
    }
    QPixmap result = QPixmap::fromImage(picture);
    result.setDevicePixelRatio(source.m_pixmap.devicePixelRatio());
    out.setPixmap(result);
}

// Uses the pixels both images hold at the moment and does nothing if either has none. The mask
// goes into the pixels only, so rendering or restoring afterwards loses it.
void CImage::setMaskFrom(const CImage& image) {
    if (m_pixmap.isNull() || image.isNull() || image.m_released || image.m_pixmap.isNull()) {
        return;
    }
    QPixmap maskSource = image.m_pixmap;
    if (image.size() != size()) {
        maskSource =
            maskSource.scaled(m_pixmap.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_pixmap.setMask(maskSource.mask());
}

// Switching this off drops an SVG's render, and pixmap() then draws it on demand. For a raster
// only the flag is stored.
void CImage::setRenderEagerly(bool on) {
    m_renderEagerly = on;
    if (!m_svg) {
        return;
    }
    if (on && m_pixmap.isNull()) {
        render();
    } else if (!on) {
        m_pixmap = QPixmap();
    }
}

// Does not load or render, so absent pixels give an empty region. A null mask means no
// transparency, hence the full rectangle.
QRegion CImage::opaqueRegion() const {
    if (m_pixmap.isNull() || m_released) {
        return QRegion();
    }
    const QBitmap mask = m_pixmap.mask();
    return mask.isNull() ? QRegion(0, 0, m_width, m_height) : QRegion(mask);
}

QByteArray CImage::encode(bool png) const {
    QByteArray bytes;
    if (m_pixmap.isNull() || m_released) {
        return bytes;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality -1 leaves PNG at its default. JPEG stores no transparency, so images that need it
    // have to be saved as PNG.
    m_pixmap.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 75);
    return bytes;
}

// Drops only what can be made again. An SVG needs no released flag because its renderer remains,
// and an unnamed raster keeps its pixels. Memory shared with the pixmap cache is freed only once
// the cache lets go of it too.
void CImage::release() {
    if (m_svg) {
        m_pixmap = QPixmap();
    } else if (!m_name.isEmpty()) {
        m_pixmap = QPixmap();
        m_sources.reset();  // what it read goes too; a restore reads again
        m_released = true;
        m_adjustmentsBaked = false;
    }
    for (Overlay& o : m_overlays) {
        o.image.release();
    }
}

void CImage::restore() {
    if (!m_released) {
        // An image that kept its own pixels, such as an unnamed canvas, can still have overlays
        // that were released with it.
        for (Overlay& o : m_overlays) {
            if (o.image.m_released && !o.image.isSvg()) {
                o.image.restore();
            }
        }
        return;
    }
    if (m_name.isEmpty()) {
        return;
    }
    // A separate image does the loading, because load() clears the object it is called on,
    // including the size, adjustments and overlays needed below.
    CImage fresh;
    if (!fresh.load(m_name, m_sourceRect)) {
        return;  // stays released
    }
    CImage picture;
    // The fresh image has full brightness and opacity and no overlays, so this yields the bare
    // picture. The adjustments and then the overlays are put on afterwards, in the same order as
    // in scaled().
    fresh.scaled(m_width, m_height, picture);
    m_pixmap = picture.m_pixmap;
    m_sources = fresh.m_sources;
    m_released = false;
    m_adjustmentsBaked = false;
    if (!m_pixmap.isNull() && (m_brightness < 255 || m_opacity < 255)) {
        QPixmap adjusted = transparentCanvas(m_width, m_height, m_pixmap.devicePixelRatio());
        {
            QPainter painter(&adjusted);
            paintPixmap(painter, QRect(0, 0, m_width, m_height));
        }
        m_pixmap = adjusted;
        m_adjustmentsBaked = true;
    }
    if (!m_overlays.empty() && !m_pixmap.isNull()) {
        QPainter painter(&m_pixmap);
        drawOverlays(painter);
    }
}

// Reports the size of exactly this file, without looking for a high-density variant. The readers
// are asked for the size alone, so the picture is not loaded for it. Failures are not cached, so a
// file that appears later is found.
QSize imageFileSize(const QString& path) {
    Caches& c = caches();
    auto it = c.sizes.constFind(path);
    if (it != c.sizes.constEnd()) {
        return *it;
    }
    if (!QFileInfo::exists(path)) {
        return QSize();
    }
    QSize size;
    if (isSvgPath(path)) {
        QImageReader reader(path, "SVG");
        size = reader.size();
        // When the reader gives no usable size, the document itself is loaded and its view box
        // used; the renderer is kept for a later load().
        if (!size.isValid() || size.isEmpty()) {
            auto renderer = std::make_shared<QSvgRenderer>(path);
            if (renderer->isValid()) {
                c.renderers.insert(path, renderer);
                size = renderer->viewBox().size();
            }
        }
    } else {
        for (const char* format : {"PNG", "JPG", "GIF", "BMP"}) {
            QImageReader reader(path, format);
            // Makes each reader try just the named format, so the loop really tests them one by
            // one whatever the file's suffix.
            reader.setAutoDetectImageFormat(false);
            size = reader.size();
            if (size.width() > 0 && size.height() > 0) {
                break;
            }
        }
    }
    if (size.width() > 0 && size.height() > 0) {
        c.sizes.insert(path, size);
    }
    return size;
}

// Images already loaded keep working, since they share ownership of their pixels and renderers.
void clearImageCaches() {
    Caches& c = caches();
    c.sizes.clear();
    c.renderers.clear();
    c.pixmaps.clear();
}

// Compares the start of each key, case included, so a directory path removes everything read below
// it, rendered SVGs as well.
void evictImageCaches(const QString& prefix) {
    Caches& c = caches();
    auto evict = [&prefix](auto& hash) {
        for (auto it = hash.begin(); it != hash.end();) {
            // erase() returns the following entry, so the loop must not advance again after a
            // removal.
            it = it.key().startsWith(prefix) ? hash.erase(it) : std::next(it);
        }
    };
    evict(c.sizes);
    evict(c.renderers);
    evict(c.pixmaps);
}

// Cell sizes are rounded down: width 100 in 3 columns gives cells of 33 and leaves the last pixel
// column unused. Invalid input returns false and keeps the former grid.
bool CImageMatrix::split(const CImage& image, int columns, int rows) {
    if (columns <= 0 || rows <= 0 || image.isNull()) {
        return false;
    }
    m_source = image;
    m_columns = columns;
    m_rows = rows;
    m_cellWidth = static_cast<int>(static_cast<float>(image.width()) / columns);
    m_cellHeight = static_cast<int>(static_cast<float>(image.height()) / rows);
    cut();
    return true;
}

// Cells lie row by row, so column 2, row 1 of a grid with 4 columns has index 6. The position (-1,
// -1) makes each cell become its part of the source, and former changes to cells, such as
// trimming, are lost.
void CImageMatrix::cut() {
    m_cells.assign(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns),
                   CImage());
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            m_source.drawInto(
                CPosition(c * m_cellWidth, r * m_cellHeight, m_cellWidth, m_cellHeight),
                m_cells[static_cast<std::size_t>(c + r * m_columns)], -1, -1);
        }
    }
}

bool CImageMatrix::load(const QString& path, int columns, int rows) {
    CImage image;
    return image.load(path) && split(image, columns, rows);
}

// A picture of another size is first scaled to the old source, so that the existing cell size
// still fits. With a null image the source becomes null but the cells stay as they are.
void CImageMatrix::replaceImage(const CImage& image) {
    if (!m_source.isNull() && !image.isNull() && image.size() != m_source.size()) {
        CImage scaledImage;
        image.scaled(m_source.width(), m_source.height(), scaledImage);
        m_source = scaledImage;
    } else {
        m_source = image;
    }
    if (m_columns > 0 && m_rows > 0 && !m_source.isNull()) {
        cut();
    }
}

// The index is checked against the list too, because clear() empties the cells while the row and
// column counts remain.
bool CImageMatrix::hasCell(int column, int row) const {
    return column >= 0 && row >= 0 && column < m_columns && row < m_rows &&
           static_cast<std::size_t>(column + row * m_columns) < m_cells.size();
}

CImage& CImageMatrix::cell(int column, int row) {
    if (!hasCell(column, row)) {
        m_outside.clear();
        return m_outside;
    }
    return m_cells[static_cast<std::size_t>(column + row * m_columns)];
}

const CImage& CImageMatrix::cellAt(int column, int row) const {
    static const CImage kNull;
    return hasCell(column, row) ? m_cells[static_cast<std::size_t>(column + row * m_columns)]
                                : kNull;
}

// A trimmed cell keeps its proportion: 30 wide in a grid of 40, scaled to 80, it becomes 60.
void CImageMatrix::scale(int cellWidth, int cellHeight) {
    for (CImage& c : m_cells) {
        int w = cellWidth;
        int h = cellHeight;
        if (c.width() != m_cellWidth && m_cellWidth != 0) {
            w = cellWidth * c.width() / m_cellWidth;
        }
        if (c.height() != m_cellHeight && m_cellHeight != 0) {
            h = cellHeight * c.height() / m_cellHeight;
        }
        CImage scaledCell;
        c.scaled(w, h, scaledCell);
        c = scaledCell;
    }
    // Updated only after the loop, which divides by the old cell size.
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    const int sw = cellWidth * m_columns;
    const int sh = cellHeight * m_rows;
    // The source follows the new grid size, so that a later replaceImage() cuts cells of the right
    // measure.
    if (m_source.width() != sw || m_source.height() != sh) {
        CImage scaledSource;
        m_source.scaled(sw, sh, scaledSource);
        m_source = scaledSource;
    }
}

void CImageMatrix::fitCellSize() {
    // The largest cell as it is now: cells trimmed on every side shrink the cell size.
    if (m_cells.empty()) {
        return;
    }
    int width = 0;
    int height = 0;
    for (const CImage& c : m_cells) {
        width = std::max(width, c.width());
        height = std::max(height, c.height());
    }
    m_cellWidth = width;
    m_cellHeight = height;
}

void CImageMatrix::trimCell(int column, int row, int left, int top, int right, int bottom) {
    if (!hasCell(column, row) || (left == 0 && top == 0 && right == 0 && bottom == 0)) {
        return;
    }
    CImage& c = cell(column, row);
    CImage part;
    // Margins are in the cell's logical units: a cell 20 wide with left 3 and right 5 keeps 12
    // units from 3 on. The part goes to a separate image because drawInto() clears its target
    // before drawing. The grid's cell size stays unchanged until fitCellSize() is called.
    c.drawInto(CPosition(left, top, c.width() - left - right, c.height() - top - bottom), part, -1,
               -1);
    c = part;
}

// Calling pixmap() for its side effect gives the cells their pixels, which cellRegion() and other
// const readers do not produce themselves.
void CImageMatrix::renderCells() {
    for (CImage& c : m_cells) {
        c.pixmap();
    }
}

QRegion CImageMatrix::cellRegion(int column, int row) const {
    return hasCell(column, row) ? cellAt(column, row).opaqueRegion() : QRegion();
}

// The source and the grid counts are kept, so replaceImage() can fill the grid again.
void CImageMatrix::clear() {
    m_cells.clear();
}

}  // namespace Zevaz::scl
