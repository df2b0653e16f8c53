/*
 * Draws the table's pictures, texts and margins in a Qt graphics scene and tells a host when
 * animation groups start and end. The pixmap and image items may first remake a coarse target
 * pixmap and then paint into it. The text item's setText stores the text with its rectangle and
 * bounds; painting and isCut then use the same cached fitting font and line layout, and
 * CShapedTextLine keeps a shaped layout from one repaint to the next. The view fills the area
 * beside the table from the edges of its margin picture.
 */
#include "table/graphics/SceneItems.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include "controls/text/FontInfo.h"

namespace Zevaz::gui {

namespace {

// On high-density screens a painter may target a pixmap made at ratio 1: it is
// remade at the application's ratio so the item is not drawn blurred.
void fixTargetPixmap(QPainter* painter) {
    // Must run before anything is painted, since the pixmap is replaced by an empty one. A null
    // qApp counts as ratio 1, which leaves the target as it is.
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPaintDevice* device = painter->device();
    // The device type is checked because the cast below is only valid for a QPixmap.
    if (ratio <= 1.9 || !device || device->devType() != QInternal::Pixmap) {
        return;
    }
    auto* pixmap = static_cast<QPixmap*>(device);
    if (pixmap->devicePixelRatio() >= ratio) {
        return;
    }
    // Ending the painter loses its state, so hints and transform are carried over by hand. Pen,
    // brush, font and clip start again from their defaults; callers have to set them afterwards.
    const QPainter::RenderHints hints = painter->renderHints();
    const QTransform transform = painter->worldTransform();
    const QSize logical = pixmap->size();
    painter->end();
    // At ratio 2 a pixmap of 100 x 50 becomes one of 200 x 100 pixels that still measures 100 x 50
    // for the painter, so the saved transform stays right.
    QPixmap fresh(logical * ratio);
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(Qt::transparent);
    *pixmap = fresh;
    painter->begin(pixmap);
    // A painter that has just begun has default hints switched on; they are cleared first so that
    // exactly the saved ones apply.
    painter->setRenderHints(painter->renderHints(), false);
    painter->setRenderHints(hints, true);
    painter->setWorldTransform(transform);
}

Qt::Alignment horizontalAlignment(int anchor) {
    return anchor == 1 ? Qt::AlignHCenter : anchor == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

Qt::Alignment verticalAlignment(int anchor) {
    return anchor == 1 ? Qt::AlignVCenter : anchor == 2 ? Qt::AlignBottom : Qt::AlignTop;
}

// With a room of 100 and 40 used, anchor 1 gives 30, anchor 2 gives 60 and other values give 0.
// When more is used than there is room, the result is negative and the content sticks out;
// paintedBounds counts on that.
double placeAcross(int anchor, double room, double used) {
    return anchor == 1 ? (room - used) / 2 : anchor == 2 ? room - used : 0;
}

}  // namespace

CQtGraphicsCustomPixmapItem::CQtGraphicsCustomPixmapItem(const QPixmap& pixmap)
    : QObject(nullptr), QGraphicsPixmapItem(pixmap) {}

void CQtGraphicsCustomPixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                        QWidget* widget) {
    if (!painter) {
        return;
    }
    // Set before the target is remade, because fixTargetPixmap carries over the hints it finds.
    painter->setRenderHint(QPainter::Antialiasing);
    fixTargetPixmap(painter);
    QGraphicsPixmapItem::paint(painter, option, widget);
}

CQtGraphicsCustomSvgItem::CQtGraphicsCustomSvgItem(const scl::CImage& image) : m_image(image) {}

void CQtGraphicsCustomSvgItem::setImage(const scl::CImage& image) {
    // Has to come before the new image is stored: boundingRect is computed from m_image, and the
    // scene must still see the old size here.
    prepareGeometryChange();
    m_image = image;
    update();
}

QRectF CQtGraphicsCustomSvgItem::boundingRect() const {
    return QRectF(0, 0, m_image.width(), m_image.height());
}

void CQtGraphicsCustomSvgItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!painter || m_image.isNull()) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    fixTargetPixmap(painter);
    if (!transform().isIdentity()) {
        m_image.paint(*painter, scl::CPoint(0, 0));
    } else {
        painter->drawPixmap(QPointF(0, 0), m_image.pixmap());
    }
}

CQtGraphicsCustomTextItem::CQtGraphicsCustomTextItem(QGraphicsItem* parent)
    : QObject(nullptr), QAbstractGraphicsShapeItem(parent) {}

namespace {

// Whether two texts draw alike: the words, the box with its anchors, the font with its colour
// and whether the font shrinks to fit the box.
bool drawsAlike(const scl::CGraphicsText& a, const scl::CGraphicsText& b) {
    // The colour is compared on its own since a QFont does not hold one.
    return a.position() == b.position() && a.isAdjustFont() == b.isAdjustFont() &&
           a.font().color() == b.font().color() && a.text() == b.text() &&
           a.font().qfont() == b.font().qfont();
}

}  // namespace

// Reads the font and direction from the painter, so the font must be set before asking.
// Right-to-left painting, decorated fonts and texts with tabs or line breaks are refused; the
// callers hand those to QPainter::drawText.
bool CShapedTextLine::canShape(const QPainter& painter, const QString& text) {
    const QFont& font = painter.font();
    if (painter.layoutDirection() == Qt::RightToLeft || font.underline() || font.overline() ||
        font.strikeOut())
        return false;
    for (const QChar c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.unicode() == 0x9c)
            return false;
    return true;
}

void CShapedTextLine::draw(QPainter& painter, const QPointF& topLeft, const QString& text) {
    // The empty box does no harm, because with left and top alignment neither its width nor its
    // height is read.
    drawInBox(painter, QRectF(topLeft, QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop, text);
}

// Keeps the shaped layout between calls and builds it again only when the text, font, resolution,
// direction or line width differs. Position and alignment are applied while drawing, so a text
// that only moves is not shaped again.
void CShapedTextLine::drawInBox(QPainter& painter, const QRectF& box, int flags,
                                const QString& text) {
    const QFont& font = painter.font();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    const bool wrap = (flags & Qt::TextWordWrap) != 0;
    // Without wrapping, the line gets a width far beyond ordinary texts, so that it does not
    // break.
    const qreal lineWidth = wrap ? qMax<qreal>(0, box.width()) : 0x01000000;
    if (!m_layout || m_text != text || m_font != font || m_dpi != dpi ||
        m_direction != painter.layoutDirection() || m_lineWidth != lineWidth) {
        // The layout drawText makes: its lines from the left, each on a whole pixel.
        m_layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
        const qreal leading = QFontMetricsF(font).leading();
        m_height = -leading;
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid();
             line = m_layout->createLine()) {
            line.setLineWidth(lineWidth);
            m_height = qCeil(m_height + leading);
            line.setPosition(QPointF(0, m_height));
            m_height += line.ascent() + line.descent();
        }
        m_layout->endLayout();
        m_text = text;
        m_font = font;
        m_dpi = dpi;
        m_direction = painter.layoutDirection();
        m_lineWidth = lineWidth;
    }
    // A text taller than the box gets a negative y when centred or at the bottom, and sticks out
    // of the box, as nothing is clipped here.
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = box.height() - m_height;
    else if (flags & Qt::AlignVCenter)
        y = (box.height() - m_height) / 2;
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = box.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            x = (box.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(box.x() + x, box.y() + y));
    }
}

void CQtGraphicsCustomTextItem::setText(const scl::CGraphicsText& text) {
    // A redraw of the table hands most texts in as they are: they keep their font and layout,
    // and their place on the screen is not painted again.
    if (m_hasText && drawsAlike(m_text, text))
        return;
    m_hasText = true;
    m_text.assign(text);
    // The fitting font depends on text, font and rectangle, and nothing checks it later, so it
    // must be dropped here. The line layout compares its own inputs and needs no reset.
    m_fitting.reset();
    setBrush(QBrush(scl::colorFromWord(text.font().color())));
    const scl::CPosition& p = text.position();
    const scl::CPoint topLeft = p.topLeft();
    setPos(topLeft.x, topLeft.y);
    const QRectF rect(0, 0, p.w, p.h);
    // qFuzzyCompare does not work against zero, so 1 is added to both sides.
    const bool same = qFuzzyCompare(rect.x() + 1, m_rect.x() + 1) &&
                      qFuzzyCompare(rect.y() + 1, m_rect.y() + 1) &&
                      qFuzzyCompare(rect.width() + 1, m_rect.width() + 1) &&
                      qFuzzyCompare(rect.height() + 1, m_rect.height() + 1);
    m_rect = rect;
    // Needs the new m_rect: it may look for the fitting font, and a search in the old rectangle
    // would be kept as the answer for the new text.
    const QRectF bounds = paintedBounds();
    if (!same || bounds != m_bounds) {
        // Read while the old bounds still stand, so that the area left is repainted too.
        prepareGeometryChange();
        m_bounds = bounds;
    }
    update();
}

QRectF CQtGraphicsCustomTextItem::paintedBounds() const {
    const QString shown = shownText();
    if (shown.isEmpty() || adjustedFont(shown))
        return m_rect;
    // Lines are cut to the width; only their height may reach past the rectangle, when the
    // first line alone is taller than it.
    const Lines& lines = layOut(shown);
    const double y = placeAcross(m_text.position().vAnchor, m_rect.height(), lines.total);
    return m_rect.united(QRectF(0, y, m_rect.width(), lines.total));
}

// QTextLayout breaks lines at the Unicode line separator, not at a newline, hence the exchange.
// One separator at the end is dropped so that it makes no empty last line; further ones stay.
QString CQtGraphicsCustomTextItem::shownText() const {
    const kel::base::CStringUtf8 raw = m_text.text();
    if (raw.isEmpty()) {
        return QString();
    }
    QString shown = QString::fromUtf8(raw.c_str());
    shown.replace(QLatin1Char('\n'), QChar(0x2028));
    if (shown.endsWith(QChar(0x2028))) {
        shown.chop(1);
    }
    return shown;
}

// m_fitting has two levels: empty means not searched yet, while a value without a font means that
// no size fits. A failed search is therefore not repeated at each repaint.
std::optional<QFont> CQtGraphicsCustomTextItem::adjustedFont(const QString& shown) const {
    if (!m_text.isAdjustFont()) {
        return std::nullopt;
    }
    if (!m_fitting) {
        m_fitting = fittingFont(shown);
    }
    return *m_fitting;
}

// Tries the font's own size and then one pixel less each time, down to 6. An own size of 9 tries
// 9, 8, 7 and 6. If none fits, or the own size is 5 or less, there is no result, and the text is
// drawn in its own font and cut.
std::optional<QFont> CQtGraphicsCustomTextItem::fittingFont(const QString& shown) const {
    const QFont ownFont = m_text.font().qfont();
    QFont font = ownFont;
    // A font set in points reports no pixel size, so the size it resolves to is used.
    if (font.pixelSize() <= 0) {
        font.setPixelSize(QFontInfo(ownFont).pixelSize());
    }
    while (font.pixelSize() > 5) {
        const QRectF needed = QFontMetricsF(font).boundingRect(m_rect, adjustedFlags(), shown);
        if (m_rect.contains(needed)) {
            return font;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
    return std::nullopt;
}

// Used both for measuring in fittingFont and for drawing in paint. The two must agree, or a text
// found to fit could be drawn beyond the rectangle.
int CQtGraphicsCustomTextItem::adjustedFlags() const {
    const scl::CPosition& position = m_text.position();
    return Qt::TextWordWrap | Qt::TextDontClip | Qt::TextSingleLine |
           horizontalAlignment(position.hAnchor) | verticalAlignment(position.vAnchor);
}

// Breaks the text into the lines that fit the rectangle's height and keeps the result until text,
// size or font differs. The returned reference points into that cache and lasts only until it is
// filled again.
const CQtGraphicsCustomTextItem::Lines& CQtGraphicsCustomTextItem::layOut(
    const QString& shown) const {
    const QFont font = m_text.font().qfont();
    if (m_laidOut && m_laidOut->shown == shown && m_laidOut->size == m_rect.size() &&
        m_laidOut->font == font) {
        return m_laidOut->lines;
    }
    Lines lines;
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(m_rect.width());
        // The first line is kept even when it is too tall, so that something is shown. In a height
        // of 40 with lines of 16, two are kept; a third would need 48, so more is set.
        if (!lines.kept.empty() && lines.total + line.height() > m_rect.height()) {
            lines.more = true;
            break;
        }
        lines.kept.push_back(
            {line.textStart(), line.textLength(), line.naturalTextWidth(), line.height()});
        lines.total += line.height();
    }
    layout.endLayout();
    m_laidOut = LaidOut{shown, font, m_rect.size(), std::move(lines)};
    return m_laidOut->lines;
}

// Answers from the same lines paint uses, and counts as cut what paint would shorten: lines left
// out below, or a kept line wider than the rectangle. A text whose font was shrunk to fit is not
// cut.
bool CQtGraphicsCustomTextItem::isCut() const {
    const QString shown = shownText();
    if (shown.isEmpty() || adjustedFont(shown)) {
        return false;
    }
    const Lines& lines = layOut(shown);
    if (lines.more) {
        return true;
    }
    for (const Line& line : lines.kept) {
        if (line.naturalWidth > m_rect.width()) {
            return true;
        }
    }
    return false;
}

void CQtGraphicsCustomTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                      QWidget*) {
    if (!painter) {
        return;
    }
    const QString shown = shownText();
    if (shown.isEmpty()) {
        return;
    }
    // The text's colour is in the brush, where setText put it; here it becomes the pen, which is
    // what text is drawn with.
    painter->setPen(QPen(brush(), 1));
    if (pen().style() == Qt::NoPen && brush().style() == Qt::SolidPattern) {
        painter->setBrush(Qt::NoBrush);
    }
    const scl::CPosition& position = m_text.position();
    const QFont ownFont = m_text.font().qfont();

    // A fitted text is drawn as one wrapped block in a single cached layout. Without a fitting
    // font it goes on below, line by line.
    if (const std::optional<QFont> font = adjustedFont(shown)) {
        painter->setFont(*font);
        if (CShapedTextLine::canShape(*painter, shown)) {
            if (m_shapedLines.empty()) {
                m_shapedLines.resize(1);
            }
            m_shapedLines.front().drawInBox(*painter, m_rect, adjustedFlags(), shown);
        } else {
            painter->drawText(m_rect, adjustedFlags(), shown);
        }
        return;
    }

    painter->setFont(ownFont);
    const Lines& lines = layOut(shown);
    double y = placeAcross(position.vAnchor, m_rect.height(), lines.total);
    const QFontMetricsF metrics(ownFont);
    // Each kept line has its own cached layout under the same index. When the count is unchanged
    // the layouts stay, and a repaint shapes only lines that differ.
    if (m_shapedLines.size() != lines.kept.size()) {
        m_shapedLines.resize(lines.kept.size());
    }
    for (std::size_t i = 0; i < lines.kept.size(); ++i) {
        const Line& line = lines.kept[i];
        const bool lastWithMore = lines.more && i + 1 == lines.kept.size();
        // The last kept line takes the other branch when more text follows, even if it fits by
        // itself.
        if (line.naturalWidth <= m_rect.width() && !lastWithMore) {
            const double x = placeAcross(position.hAnchor, m_rect.width(), line.naturalWidth);
            const QString part = shown.mid(line.start, line.length);
            if (CShapedTextLine::canShape(*painter, part)) {
                m_shapedLines[i].draw(*painter, QPointF(x, y), part);
            } else {
                painter->drawText(
                    QRectF(x, y, m_rect.width(), line.height),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, part);
            }
        } else {
            // Takes the whole remaining text, not just this line, so that the words left out below
            // run on here until the width ends. Separators become spaces to keep it on one line:
            // with "beta" kept last and "gamma" left out, "beta gamma" is what gets shortened.
            QString rest = shown.mid(line.start);
            rest.replace(QChar(0x2028), QLatin1Char(' '));
            const QString elided = metrics.elidedText(rest, Qt::ElideRight, m_rect.width(),
                                                      Qt::TextExpandTabs | Qt::TextHideMnemonic);
            // The shortened text has a width of its own, so it is measured again before it is
            // anchored.
            const double width = metrics.boundingRect(elided).width();
            const double x = placeAcross(position.hAnchor, m_rect.width(), width);
            painter->drawText(QRectF(x, y, m_rect.width(), m_rect.height()),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                              elided);
        }
        y += line.height;
    }
}

CQtCustomAnimationGroup::CQtCustomAnimationGroup(IAnimationGroupHost* scene) : m_scene(scene) {
    connect(this, &QAbstractAnimation::stateChanged, this,
            &CQtCustomAnimationGroup::onStateChanged);
}

CQtCustomAnimationGroup::~CQtCustomAnimationGroup() {
    // Stopping a running group in the base destructor must not reach a scene going away.
    disconnect(this, nullptr, this, nullptr);
    // Clears the pointer as well, since onStateChanged does nothing without a scene.
    m_scene = nullptr;
}

void CQtCustomAnimationGroup::onStateChanged(QAbstractAnimation::State newState,
                                             QAbstractAnimation::State oldState) {
    if (!m_scene)
        return;
    // Going on after a pause is no new start. Started, paused, resumed and stopped, a group
    // reports one start and one end.
    if (newState == QAbstractAnimation::Running && oldState == QAbstractAnimation::Stopped)
        m_scene->onAnimationGroupStarted(this);
    // Its end, reached or not: Qt also stops a whole group, without its finished signal, when
    // another animation takes over the property one of its children moves.
    if (newState == QAbstractAnimation::Stopped && oldState != QAbstractAnimation::Stopped)
        m_scene->onAnimationGroupFinished(this);
}

QtCustomGraphicsView::QtCustomGraphicsView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent) {}

bool QtCustomGraphicsView::event(QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Back) {
        // Returning false without asking the base class leaves the back key unhandled, so that Qt
        // offers it to the parent widget and the scene does not get it.
        return false;
    }
    return QGraphicsView::event(event);
}

void QtCustomGraphicsView::drawBackground(QPainter* painter, const QRectF& rect) {
    QGraphicsView::drawBackground(painter, rect);
    if (m_marginPicture.isNull())
        return;
    // Each margin reaches one device pixel into the table: an edge inside a pixel leaves it
    // to the table's antialiased edge, which covers it only in part, and a pixel the margin
    // does not fill whole keeps a share of whatever a repaint beside the edge drew there
    // before. The table's picture is drawn over the overlap.
    const QTransform& device = painter->worldTransform();
    // One device pixel in scene units: at a scale of 2 it is 0.5. A scale that is zero or negative
    // gives no overlap.
    const qreal dx = device.m11() > 0 ? 1 / device.m11() : 0;
    const qreal dy = device.m22() > 0 ? 1 / device.m22() : 0;
    const QRectF table = sceneRect();
    // A repaint wholly inside the table, away from the overlap, has no margin to fill.
    if (table.adjusted(dx, dy, -dx, -dy).contains(rect))
        return;
    // The picture's first and last column (row) stretched over the margin beside (above and
    // below) the table, so that its ground runs on to the window's edges.
    const QSizeF size = m_marginPicture.size() / m_marginPicture.devicePixelRatio();
    const qreal w = m_marginPicture.width();
    const qreal h = m_marginPicture.height();
    const auto drawEdge = [&](const QRectF& target, const QRectF& source) {
        // Where the repainted area does not reach a margin, that strip's width or height comes out
        // negative or zero and it is skipped.
        if (target.isValid() && !target.isEmpty())
            painter->drawPixmap(target, m_marginPicture, source);
    };
    const qreal top = table.top();
    const qreal left = table.left();
    const qreal right = left + size.width();
    const qreal bottom = top + size.height();
    // The side strips span only the picture's height and the other two only its width, so the
    // corners outside both keep the plain background.
    drawEdge(QRectF(rect.left(), top, left + dx - rect.left(), size.height()), QRectF(0, 0, 1, h));
    drawEdge(QRectF(right - dx, top, rect.right() - right + dx, size.height()),
             QRectF(w - 1, 0, 1, h));
    drawEdge(QRectF(left, rect.top(), size.width(), top + dy - rect.top()), QRectF(0, 0, w, 1));
    drawEdge(QRectF(left, bottom - dy, size.width(), rect.bottom() - bottom + dy),
             QRectF(0, h - 1, w, 1));
}

}  // namespace Zevaz::gui
