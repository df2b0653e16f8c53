/*
 * Shows a form's background picture, sizes the form to it, and draws texts that have no window of
 * their own into images. CFormBackground keeps the picture as a one-cell matrix and hands it to a
 * widget that paints it; a top-level window gets a second widget beneath that one, which stretches
 * the picture's edge pixels out to the window's edges. A new picture raises the first widget's
 * generation count, which tells the second that its cached pixmap is stale. Both widgets belong to
 * their Qt parent, so the form side holds them through QPointer and tests for null before use.
 */
#include "controls/form/FormBackground.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "controls/form/Form.h"
#include "controls/geometry/Scaler.h"
#include "controls/paint/TextPainter.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

// Where the picture, painted over a widget of the given size as the widget paints it (with what
// it draws over itself), has a pixel that is not wholly transparent: each row from its first
// such pixel to its last, neighbouring rows of one reach merged. Coarse (a gap within a row
// counts as drawn) but never short of a pixel.
QRegion drawnRegion(const CImage& image, const QSize& size) {
    if (size.isEmpty() || image.isNull())
        return {};
    // At the screen's pixel ratio, as the widget draws it.
    const double ratio = std::max(1.0, CImage::devicePixelRatio());
    // Device pixels, not widget units: a 100 by 50 widget at ratio 1.5 gives an image of 150 by
    // 75. Setting the ratio on the image below lets the painter go on working in widget units.
    QImage pixels(size * ratio, QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; without the fill the alpha test below would take
    // leftovers for drawing.
    pixels.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&pixels);
        image.paint(painter, CPosition(0, 0, size.width(), size.height()));
    }
    std::vector<QRect> rows;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // A wholly transparent row adds nothing, and leaves a gap that can keep the rows above and
        // below it from merging.
        if (first < 0)
            continue;
        // Back to widget units, rounded outward. At ratio 1.5, pixel row 1 spans 0.67 to 1.33 and
        // so covers widget rows 0 and 1. Neighbouring rows may therefore overlap, which is why the
        // merge accepts any row starting no lower than one past the last bottom, and keeps the
        // greater bottom.
        const QRect row =
            QRectF(first / ratio, y / ratio, (last - first + 1) / ratio, 1 / ratio).toAlignedRect();
        if (!rows.empty() && rows.back().left() == row.left() &&
            rows.back().right() == row.right() && rows.back().bottom() + 1 >= row.top())
            rows.back().setBottom(std::max(rows.back().bottom(), row.bottom()));
        else
            rows.push_back(row);
    }
    QRegion drawn;
    for (const QRect& row : rows)
        drawn += row;
    return drawn;
}

}  // namespace

QtFormBackgroundWidget::QtFormBackgroundWidget(QWidget* parent) : QWidget(parent) {
    // The picture lies over part of its parent; mouse events go past it to what is beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("sclObjAddress", QVariant::fromValue<qulonglong>(0));
}

void QtFormBackgroundWidget::setImage(const CImage& image) {
    m_image = image;
    // A default QSize is -1 by -1, which no widget has, so the next paint finds the drawn region
    // anew even though the widget kept its size.
    m_drawnSize = QSize();
    ++m_generation;
    update();
    if (m_follower) {
        m_follower->update();
    }
}

void QtFormBackgroundWidget::paintEvent(QPaintEvent* event) {
    if (m_image.isNull()) {
        return;
    }
    // Repaints that touch only transparent parts of the picture end here, before a painter is
    // opened.
    const QRegion part = event->region() & drawnRegion();
    if (part.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // The picture is laid over the whole widget each time, so that its scale does not depend on
    // the part being repainted; the clip limits what is actually drawn.
    painter.setClipRegion(part);
    m_image.paint(painter, CPosition(0, 0, width(), height()));
}

// Cached by widget size: a resize is noticed here by comparison, a new picture through the size
// setImage resets.
const QRegion& QtFormBackgroundWidget::drawnRegion() {
    if (m_drawnSize != size()) {
        m_drawnSize = size();
        m_drawn = scl::drawnRegion(m_image, m_drawnSize);
    }
    return m_drawn;
}

// Needs a window, but accepts a null picture and then paints nothing. The geometry is set here
// because the filter only hears of later resizes; the filter on the picture reports when it moves,
// resizes, shows or hides.
QtFormBackdropWidget::QtFormBackdropWidget(QWidget* window, QtFormBackgroundWidget* picture)
    : QWidget(window), m_picture(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("sclObjAddress", QVariant::fromValue<qulonglong>(0));
    setGeometry(window->rect());
    window->installEventFilter(this);
    if (picture != nullptr) {
        picture->installEventFilter(this);
        picture->setFollower(this);
    }
}

bool QtFormBackdropWidget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            // The picture's resizes arrive here too and need just the repaint. A window already
            // has its new size when Qt delivers the event, so rect() is current.
            if (watched == parentWidget()) {
                setGeometry(parentWidget()->rect());
            }
            update();
            break;
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched == m_picture.data()) {
                update();
            }
            break;
        default:
            break;
    }
    // Watching only: the window and the picture still handle their own events.
    return false;
}

void QtFormBackdropWidget::paintEvent(QPaintEvent* /*event*/) {
    QtFormBackgroundWidget* picture = m_picture.data();
    if (picture == nullptr || picture->isHidden() || picture->image().isNull()) {
        return;
    }
    const QRect at = picture->geometry();
    // This widget starts at the window's origin, so the picture's geometry and rect() share
    // coordinates. A picture that covers the window leaves nothing to fill.
    if (at.isEmpty() || rect().isEmpty() || at.contains(rect())) {
        return;
    }
    // A move of the picture alone reuses the pixmap. The stored generation starts at -1 while the
    // picture counts from 0, so the first paint always builds it.
    if (m_drawn.size() != at.size() || m_drawnGeneration != picture->generation()) {
        m_drawn = QPixmap(at.size());
        m_drawn.fill(Qt::transparent);
        QPainter onto(&m_drawn);
        picture->image().paint(onto, CPosition(0, 0, at.width(), at.height()));
        m_drawnGeneration = picture->generation();
    }
    QPainter painter(this);
    const int w = at.width();
    const int h = at.height();
    // Right and bottom are one past the last pixel, unlike QRect::right(). A picture 800 wide at x
    // 100 in a window 1000 wide has right = 900, leaving a strip of 1000 - 900 = 100.
    const int left = at.left();
    const int right = at.left() + w;
    const int top = at.top();
    const int bottom = at.top() + h;
    // Beside the picture its first and last columns; above and below it its first and last
    // rows, their end pixels drawn into the corners.
    if (left > 0) {
        painter.drawPixmap(QRect(0, top, left, h), m_drawn, QRect(0, 0, 1, h));
    }
    if (right < width()) {
        painter.drawPixmap(QRect(right, top, width() - right, h), m_drawn, QRect(w - 1, 0, 1, h));
    }
    // Fills one horizontal strip, corners included, from a single pixel row of the picture. A
    // height of zero or less means the picture reaches that edge or passes it.
    const auto band = [&](int y, int height, int row) {
        if (height <= 0) {
            return;
        }
        painter.drawPixmap(QRect(left, y, w, height), m_drawn, QRect(0, row, w, 1));
        if (left > 0) {
            painter.drawPixmap(QRect(0, y, left, height), m_drawn, QRect(0, row, 1, 1));
        }
        if (right < width()) {
            painter.drawPixmap(QRect(right, y, width() - right, height), m_drawn,
                               QRect(w - 1, row, 1, 1));
        }
    };
    band(0, top, 0);
    band(bottom, height() - bottom, h - 1);
}

CFormBackground::~CFormBackground() = default;

// Zero stands for "no picture", which applyBackgroundSize takes as nothing to size to.
int CFormBackground::backgroundWidth() const {
    if (m_matrix.isEmpty()) {
        return 0;
    }
    return m_matrix.cellAt(0, 0).width() + extraWidth();
}

int CFormBackground::backgroundHeight() const {
    if (m_matrix.isEmpty()) {
        return 0;
    }
    return m_matrix.cellAt(0, 0).height() + extraHeight();
}

// May come before attachBackground: the picture is then only kept, and handed to the widget when
// that is made.
void CFormBackground::setBackgroundImage(const CImage& image) {
    m_matrix.clear();
    m_matrix.split(image, 1, 1);
    if (!m_view.isNull()) {
        m_view->setImage(m_matrix.cellAt(0, 0));
    }
    applyBackgroundSize();
}

// Does nothing for a window without a QWidget. A repeated call keeps the widgets it finds and only
// applies the size again.
void CFormBackground::attachBackground() {
    IWindow* w = m_form->formWindow();
    QWidget* parent = w->qtWidget();
    if (parent == nullptr) {
        return;
    }
    if (m_view.isNull()) {
        m_view = new QtFormBackgroundWidget(parent);
        m_view->lower();
        m_view->setImage(m_matrix.cellAt(0, 0));
        m_view->show();
        if (parent->isWindow()) {
            m_backdrop = new QtFormBackdropWidget(parent, m_view.data());
            // Lowered after the picture, so it ends up beneath it; the other order would put the
            // stretched edges over the picture.
            m_backdrop->lower();
            m_backdrop->show();
        }
    }
    applyBackgroundSize();
}

// A widget already deleted by its parent reads as null here, and deleting null does nothing, so a
// second call is harmless.
void CFormBackground::destroyBackground() {
    delete m_backdrop.data();
    m_backdrop.clear();
    delete m_view.data();
    m_view.clear();
}

void CFormBackground::applyBackgroundSize() {
    const int w = backgroundWidth();
    const int h = backgroundHeight();
    if (w <= 0 || h <= 0) {
        return;
    }
    IWindow* window = m_form->formWindow();
    // The minimum goes down first, so that one left from a larger picture does not hold the window
    // above the new size.
    window->setMinSize(10, 10);
    // A window the window system holds maximized keeps the frame it was given: a size of ours
    // would be refused, or taken from the maximized window (without a window manager).
    const QWidget* widget = window->qtWidget();
    const Qt::WindowStates held = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Asks both the widget and its native window, either of which may report the state; the native
    // handle is null until that window exists.
    const bool maximized =
        widget != nullptr && widget->isWindow() &&
        ((widget->windowState() & held) ||
         (widget->windowHandle() && (widget->windowHandle()->windowStates() & held)));
    if (!maximized) {
        window->setClientSize(w, h);
    }
    if (!m_view.isNull()) {
        const CImage& cell = m_matrix.cellAt(0, 0);
        placeBackground(CPosition(0, 0, cell.width(), cell.height()));
    }
}

void CFormBackground::placeBackground(const CPosition& rect) {
    if (m_view.isNull())
        return;
    // Remembers the bar height used, as followMenuBar shifts by the difference from it.
    m_placedBelow = extraHeight();
    m_view->setGeometry(rect.x, m_placedBelow + rect.y, rect.w, rect.h);
}

void CFormBackground::followMenuBar() {
    const int bar = extraHeight();
    if (m_view.isNull() || bar == m_placedBelow)
        return;
    // Placed under a bar of 20 that is now 28, the picture moves down 8; if the bar goes away it
    // moves up 20. Its size stays.
    m_view->move(m_view->x(), m_view->y() + bar - m_placedBelow);
    m_placedBelow = bar;
}

void CFormBackground::setBackgroundRules(std::optional<CScalingInfo> rule,
                                         std::optional<CScalingInfo> altRule) {
    m_rule = std::move(rule);
    m_altRule = std::move(altRule);
}

// Without a rule, or with an empty picture, the answer is the whole content. The alternative rule
// counts only if one is set; otherwise the normal rule serves, but still without centring.
CPosition CFormBackground::backgroundRectFor(const CSize& content, bool alt) const {
    const std::optional<CScalingInfo>& rule = alt && m_altRule ? m_altRule : m_rule;
    const CSize picture = m_matrix.isEmpty() ? CSize() : m_matrix.cellAt(0, 0).size();
    if (!rule || picture.w <= 0 || picture.h <= 0)
        return CPosition(0, 0, content.w, content.h);
    // The picture is the size the skin laid the form out for. In a window, kept at its aspect,
    // it lies centred, as the controls laid out by the same rule do (the backdrop fills
    // around it); a panel's picture keeps the panel's top left.
    const CSize scaled = !alt && rule->forceAspectRatio && !m_backdrop.isNull()
                             ? fittedToAspect(content, picture)
                             : content;
    CPosition rect(0, 0, picture.w, picture.h);
    CScaler(picture, scaled, *rule).scaleRect(rect);
    // Half the space left over on each axis: a fitted width of 800 in content 1000 wide shifts the
    // picture right by 100. Where nothing was fitted both shifts are zero.
    rect.x += (content.w - scaled.w) / 2;
    rect.y += (content.h - scaled.h) / 2;
    return rect;
}

CGraphicsText::CGraphicsText(const CPosition& position) {
    m_position = position;
    m_originalPosition = position;
    applyGeometry();
}

CGraphicsText::CGraphicsText(const CStringUtf8& text) : m_text(text) {
    applyGeometry();
}

CGraphicsText::CGraphicsText(const CStringUtf8& text, const CPosition& position) : m_text(text) {
    m_position = position;
    m_originalPosition = position;
    applyGeometry();
}

void CGraphicsText::assign(const CGraphicsText& other) {
    m_text = other.text();
    m_ownAdjustFont = other.m_ownAdjustFont;
    m_rich = other.m_rich;
    m_lineCount = other.m_lineCount;
    m_font = other.m_font;
    m_altFont = other.m_altFont;
    m_capitalized = other.m_capitalized;
    m_adjustFont = other.m_adjustFont;
    m_textMargins = other.m_textMargins;
    m_textOffset = other.m_textOffset;
    setPosition(other.position());
}

void CGraphicsText::setFont(const CFontInfo& font) {
    m_font = font;
    // -1 marks the count as not measured; preferredSize fills it in. Text, font and position all
    // affect wrapping, so each of their setters resets it.
    m_lineCount = -1;
    applyGeometry();
}

// Passes the text through displayText first; setTextRaw stores it as given.
void CGraphicsText::setText(const CStringUtf8& text) {
    setTextRaw(displayText(text));
}

void CGraphicsText::setTextRaw(const CStringUtf8& text) {
    m_text = text;
    m_lineCount = -1;
    applyGeometry();
}

void CGraphicsText::setPosition(const CPosition& p) {
    m_lineCount = -1;
    CControlPosition::setPosition(p);
}

bool CGraphicsText::preferredSize(CSize& size) {
    int lines = 0;
    size = measureText(m_text, m_position.hasWidth ? m_position.w : 0, lines, nullptr);
    m_lineCount = lines;
    return true;
}

// Where the text starts inside its box. In a box 100 wide, a text of 40 starts at 30 with anchor 1
// and at 60 with anchor 2. A text wider than the box gives a negative offset: 120 with anchor 1
// gives -10.
CPoint CGraphicsText::textMarginsTopLeft() const {
    if (m_position.hAnchor == 0 && m_position.vAnchor == 0) {
        return {};
    }
    const CSize text = measureText(m_text, m_position.hasWidth ? m_position.w : 0, nullptr);
    CPoint offset;
    if (m_position.hAnchor == 1) {
        offset.x = (m_position.w - text.w) / 2;
    } else if (m_position.hAnchor == 2) {
        offset.x = m_position.w - text.w;
    }
    if (m_position.vAnchor == 1) {
        offset.y = (m_position.h - text.h) / 2;
    } else if (m_position.vAnchor == 2) {
        offset.y = m_position.h - text.h;
    }
    return offset;
}

// Common frame of the drawing methods: an empty text or an image without an editable pixmap leaves
// the picture as it is. The painter ends with its block, before the pixmap is copied.
void CGraphicsText::paintInto(CImage& image, const std::function<void(QPainter&)>& paint) const {
    if (m_text.isEmpty() || image.isNull()) {
        return;
    }
    QPixmap* pixmap = image.editablePixmap();
    if (pixmap == nullptr) {
        return;
    }
    {
        QPainter painter(pixmap);
        paint(painter);
    }
    if (image.isSvg()) {
        image.setPixmap(QPixmap(*pixmap));  // the text stays in a raster picture
    }
}

void CGraphicsText::drawInto(CImage& image) const {
    paintInto(image, [this](QPainter& painter) {
        drawControlText(toQString(m_text), m_font, m_position.toRect(), m_position.hAnchor,
                        m_position.vAnchor, this, &painter, isAdjustFont(), m_rich);
    });
}

// Uses the caller's rectangle and anchors instead of the text's own position, and ignores the rich
// text and font adjustment settings that drawInto honours.
void CGraphicsText::drawPlain(CImage& image, const CPosition& rect) const {
    paintInto(image, [this, &rect](QPainter& painter) {
        painter.setPen(colorFromWord(m_font.color()));
        painter.setFont(m_font.qfont());
        painter.drawText(rect.toRect(), static_cast<int>(toQtAlignment(rect.hAnchor, rect.vAnchor)),
                         toQString(m_text));
    });
}

}  // namespace Zevaz::scl
