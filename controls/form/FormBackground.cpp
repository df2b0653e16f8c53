#include "controls/form/FormBackground.h"

#include <QPainter>
#include <QVariant>
#include <QWindow>

#include "controls/form/Form.h"
#include "controls/geometry/Scaler.h"
#include "controls/paint/TextPainter.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

QtFormBackgroundWidget::QtFormBackgroundWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("sclObjAddress", QVariant::fromValue<qulonglong>(0));
}

void QtFormBackgroundWidget::setImage(const CImage& image) {
    m_image = image;
    update();
}

void QtFormBackgroundWidget::paintEvent(QPaintEvent* /*event*/) {
    if (m_image.isNull()) {
        return;
    }
    QPainter painter(this);
    m_image.paint(painter, CPosition(0, 0, width(), height()));
}

CFormBackground::~CFormBackground() = default;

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

void CFormBackground::setBackgroundImage(const CImage& image) {
    m_matrix.clear();
    m_matrix.split(image, 1, 1);
    if (!m_view.isNull()) {
        m_view->setImage(m_matrix.cellAt(0, 0));
    }
    applyBackgroundSize();
}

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
    }
    applyBackgroundSize();
}

void CFormBackground::destroyBackground() {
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
    window->setMinSize(10, 10);
    // A window the window system holds maximized keeps the frame it was given: a size of ours
    // would be refused, or taken from the maximized window (without a window manager).
    const QWidget* widget = window->qtWidget();
    const Qt::WindowStates held = Qt::WindowMaximized | Qt::WindowFullScreen;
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
    m_placedBelow = extraHeight();
    m_view->setGeometry(rect.x, m_placedBelow + rect.y, rect.w, rect.h);
}

void CFormBackground::followMenuBar() {
    const int bar = extraHeight();
    if (m_view.isNull() || bar == m_placedBelow)
        return;
    m_view->move(m_view->x(), m_view->y() + bar - m_placedBelow);
    m_placedBelow = bar;
}

void CFormBackground::setBackgroundRules(std::optional<CScalingInfo> rule,
                                         std::optional<CScalingInfo> altRule) {
    m_rule = std::move(rule);
    m_altRule = std::move(altRule);
}

CPosition CFormBackground::backgroundRectFor(const CSize& content, bool alt) const {
    const std::optional<CScalingInfo>& rule = alt && m_altRule ? m_altRule : m_rule;
    const CSize picture = m_matrix.isEmpty() ? CSize() : m_matrix.cellAt(0, 0).size();
    if (!rule || picture.w <= 0 || picture.h <= 0)
        return CPosition(0, 0, content.w, content.h);
    // The picture is the size the skin laid the form out for.
    CPosition rect(0, 0, picture.w, picture.h);
    CScaler(picture, content, *rule).scaleRect(rect);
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
    m_lineCount = -1;
    applyGeometry();
}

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

void CGraphicsText::drawPlain(CImage& image, const CPosition& rect) const {
    paintInto(image, [this, &rect](QPainter& painter) {
        painter.setPen(colorFromWord(m_font.color()));
        painter.setFont(m_font.qfont());
        painter.drawText(rect.toRect(), static_cast<int>(toQtAlignment(rect.hAnchor, rect.vAnchor)),
                         toQString(m_text));
    });
}

}  // namespace Zevaz::scl
