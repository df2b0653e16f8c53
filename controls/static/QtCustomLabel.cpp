/*
 * Draws a static's image, caption or tip panel and passes mouse and link events on to the static,
 * which it reaches through m_control. That pointer becomes null once the static lets the label go,
 * so the event handlers test it before use. Tool tips of info statics take a detour: hovering and
 * clicking set m_tipVisible and post a help event, and event() then shows or hides the tip.
 * Painting runs in two stages, first the label's own drawing and then a base class handler chosen
 * by whether the text is rich.
 */
#include "controls/static/QtCustomLabel.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include "controls/hyperlink/ExternalUrl.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/infotip/InfoTip.h"
#include "controls/paint/TextPainter.h"
#include "controls/static/Static.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

QtCustomLabel::QtCustomLabel(IStatic* control, QWidget* parent)
    : QLabel(parent), m_control(control) {
    connect(this, &QLabel::linkActivated, this, &QtCustomLabel::onLinkClicked);
}

QtCustomLabel::~QtCustomLabel() {
    m_control = nullptr;
    // Cuts the label's connection to its own slot, so no link signal reaches onLinkClicked while
    // the base classes are torn down.
    disconnect(this, nullptr, this, nullptr);
}

// Gives null for a static that is not a hyperlink and also for a null m_control, since
// dynamic_cast passes null through.
IHyperLink* QtCustomLabel::hyperLink() const {
    return dynamic_cast<IHyperLink*>(m_control);
}

void QtCustomLabel::onLinkClicked(const QString& link) {
    if (m_control == nullptr) {
        return;
    }
    if (IHyperLink* hyper = hyperLink()) {
        hyper->click();
        return;
    }
    IStaticEvents* events = m_control->events();
    // The link is opened externally when there is no sink or the sink answers false; a sink that
    // answers true has dealt with it.
    if (events == nullptr || !events->onStaticLinkActivated(m_control, fromQString(link))) {
        openExternalUrl(QUrl(link, QUrl::TolerantMode));
    }
}

void QtCustomLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (m_control != nullptr) {
        IHyperLink* hyper = hyperLink();
        // Set before notifyClicked, which runs the sink's code; nothing of the label is touched
        // after that call.
        m_bareLinkPressed =
            e->button() == Qt::LeftButton && hyper != nullptr && hyper->currentUrl().isEmpty();
        m_control->notifyClicked();
    }
}

void QtCustomLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A link without an address is an anchor Qt never activates: its owner acts on the click.
    const bool bareLinkClicked =
        m_bareLinkPressed && e->button() == Qt::LeftButton && rect().contains(e->pos());
    m_bareLinkPressed = false;
    if (bareLinkClicked && m_control != nullptr) {
        if (IHyperLink* hyper = hyperLink()) {
            hyper->click();
            return;  // the click may have closed the window and this label with it
        }
    }
    if (m_control != nullptr && m_control->isInfo()) {
        // Each click flips the tip, and the posted event then shows or hides it to match.
        m_tipVisible = !m_tipVisible;
        postToolTip();
    }
}

void QtCustomLabel::enterEvent(QEvent* e) {
    QLabel::enterEvent(e);
    if (m_control == nullptr) {
        return;
    }
    if (IHyperLink* hyper = hyperLink()) {
        hyper->updateHoverFont(true);
        setCursor(Qt::PointingHandCursor);
    }
    if (m_control->isInfo()) {
        m_tipVisible = true;
        postToolTip();
    }
}

void QtCustomLabel::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    if (m_control == nullptr) {
        return;
    }
    if (IHyperLink* hyper = hyperLink()) {
        hyper->updateHoverFont(false);
        unsetCursor();
    }
}

void QtCustomLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (m_control != nullptr && e->size() != e->oldSize()) {
        // The width decides where a caption is cut, so the text is applied again. The widget
        // static ignores the argument and uses its stored text; setText would return early because
        // that text has not changed.
        m_control->window().applyText(CStringUtf8());
    }
}

void QtCustomLabel::postToolTip() {
    if (m_control == nullptr || !m_control->isInfo() || m_control->control().toolTip().isEmpty()) {
        return;
    }
    // Qt's event queue takes ownership of the event and deletes it after delivery. Posting it
    // brings the tip up without the usual hover delay.
    QApplication::postEvent(this, new QHelpEvent(QEvent::ToolTip, pos(), QCursor::pos()));
}

bool QtCustomLabel::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip || m_control == nullptr || !m_control->isInfo()) {
        return QLabel::event(e);
    }
    auto* help = static_cast<QHelpEvent*>(e);
    CStringUtf8 text = m_control->control().toolTip();
    if (m_tipVisible) {
        IStaticEvents* events = m_control->events();
        const CPoint global(help->globalPos().x(), help->globalPos().y());
        // The sink may rewrite the text as well as refuse it. Without a sink, a text that is not
        // empty is enough.
        const bool show =
            events != nullptr ? events->onStaticToolTip(m_control, global, text) : !text.isEmpty();
        if (show) {
            QToolTip::showText(help->globalPos(), toQString(text), this);
            return true;
        }
    }
    // Reached when a click has switched the tip off or the sink refused it. Returning true keeps
    // QLabel from showing a tip of its own.
    QToolTip::hideText();
    e->ignore();
    return true;
}

void QtCustomLabel::paintImage(QPainter& painter) {
    const CImageMatrix& images = m_control->images();
    const CImage& image = images.cellAt(m_control->imageColumn(), m_control->imageRow());
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return;
    }
    QRect target = rect();
    QRect source(0, 0, image.width(), image.height());
    if (target.size() != source.size()) {
        if (m_control->keepAspectRatio()) {
            // Fits the whole image and centres it: 200 by 100 in a label of 100 by 100 would need
            // a width of 200, so the target becomes (0, 25, 100, 50).
            const double ratio = static_cast<double>(image.width()) / image.height();
            const int w = roundToInt(target.height() * ratio);
            if (w > target.width()) {
                const int h = roundToInt(target.width() / ratio);
                target = QRect(0, (target.height() - h) / 2, target.width(), h);
            } else {
                target = QRect((target.width() - w) / 2, 0, w, target.height());
            }
        } else if (m_control->cropToFit()) {
            // Fills the label and cuts the overhang evenly. An image of 100 by 200 in 100 by 100
            // uses the source (0, 50, 100, 100); one of 200 by 100 is not too tall at full width,
            // so its sides are cut to (50, 0, 100, 100).
            double scale = static_cast<double>(target.width()) / image.width();
            const int h = roundToInt(target.height() / scale);
            if (h < image.height()) {
                source = QRect(0, (image.height() - h) / 2, image.width(), h);
            } else {
                scale = static_cast<double>(target.height()) / image.height();
                const int w = roundToInt(target.width() / scale);
                source = QRect((image.width() - w) / 2, 0, w, image.height());
            }
        }
    }
    if (target.size() != image.size().toQSize()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (source == QRect(0, 0, image.width(), image.height())) {
        image.paint(painter, CPosition(target));
    } else {
        // The cropped part is copied into an image of its own first, because paint is given a
        // target but no source rectangle.
        CImage part(source.width(), source.height());
        image.drawInto(CPosition(source), part, 0, 0);
        part.paint(painter, CPosition(target));
    }
}

void QtCustomLabel::paintEvent(QPaintEvent* e) {
    if (m_control == nullptr) {
        QWidget::paintEvent(e);
        return;
    }
    IWindow& window = m_control->window();
    QRect textRect = rect();
    {
        // The inner block ends this painter before the base handler runs, as QLabel opens its own
        // and a widget takes one painter at a time.
        QPainter painter(this);
        if (auto* tip = dynamic_cast<IInfoTip*>(m_control); tip != nullptr && tip->look()) {
            // The skin's panel: its background inside a frame, corners rounded.
            const CInfoTipLook& look = *tip->look();
            constexpr qreal kFrame = 2;
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(colorFromWord(look.frame), kFrame));
            painter.setBrush(colorFromWord(look.background));
            // A pen is centred on its path, so moving the rectangle in by half the pen width keeps
            // the whole frame inside the label.
            painter.drawRoundedRect(
                QRectF(rect()).adjusted(kFrame / 2, kFrame / 2, -kFrame / 2, -kFrame / 2), 4, 4);
            textRect = contentsRect();
        } else if (tip != nullptr) {
            const int w = width();
            const int h = height();
            // A shadow: the fill lies 2 pixels right of and below the panel drawn next, which has
            // the same size, so a strip shows along those two edges.
            painter.fillRect(QRect(2, 2, w - 4, h - 4), QColor(0, 0, 0, 96));
            QStyleOptionFrame option;
            option.initFrom(this);
            option.rect = QRect(0, 0, w - 4, h - 4);
            style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
            textRect = contentsRect();
        } else {
            if ((m_control->control().visualState() & 2) != 0) {
                // Stays set on the painter, so it applies to the image and to the caption drawn
                // with the same painter.
                painter.setOpacity(painter.opacity() * kDisabledOpacity);
            }
            if (!m_control->images().isEmpty()) {
                paintImage(painter);
            }
        }
        // Left empty for rich text, which QLabel draws below; otherwise the caption would appear
        // twice.
        const CStringUtf8 caption =
            m_control->drawsCaption() && !paintsRichText() ? window.text() : CStringUtf8();
        if (!caption.isEmpty()) {
            const CMargins m = window.textMargins();
            if (m != CMargins()) {
                textRect.adjust(m.left, m.top, -m.right, -m.bottom);
            }
            const CFontInfo* font = &window.font();
            IHyperLink* hyper = hyperLink();
            if (hyper != nullptr && hyper->isHovered()) {
                font = &hyper->hoverFont();
            }
            const CPosition& p = m_control->control().position();
            // A label set to wrap breaks its caption into lines instead of cutting it.
            drawControlText(toQString(caption), *font, textRect, p.hAnchor, p.vAnchor, &window,
                            &painter, window.isAdjustFont(), false, wordWrap());
        }
    }
    // A plain label skips QLabel's painting because applyText also stores the caption there, and
    // it would be drawn over the one above.
    if (paintsRichText())
        QLabel::paintEvent(e);
    else
        QWidget::paintEvent(e);
}

bool QtCustomLabel::paintsRichText() const {
    // A rich text (a server message with its links) is laid out by the label itself; links
    // draw their own caption.
    return textFormat() == Qt::RichText && hyperLink() == nullptr;
}

}  // namespace Zevaz::scl
