/*
 * Paints a progress bar from its owner's skin images and caption, asking the owner at each paint
 * instead of keeping copies. Once the owner is forgotten, or while it has no images, painting
 * falls back to QProgressBar.
 */
#include "controls/progress/QtCustomProgressBar.h"

#include <QPainter>

#include "controls/paint/TextPainter.h"
#include "controls/progress/ProgressBar.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

QtCustomProgressBar::QtCustomProgressBar(IProgressBar* owner, QWidget* parent)
    : QProgressBar(parent), m_owner(owner) {}

QString QtCustomProgressBar::text() const {
    if (m_owner == nullptr) {
        return QProgressBar::text();
    }
    return toQString(progressText(m_owner->textFormat(), value()));
}

void QtCustomProgressBar::paintEvent(QPaintEvent* e) {
    if (m_owner == nullptr || m_owner->noImage() || m_owner->images().isEmpty()) {
        QProgressBar::paintEvent(e);
        return;
    }
    QPainter painter(this);
    const QRect r = rect();
    const CImageMatrix& images = m_owner->images();
    int row = 0;
    // With more than one row, row 0 is the background over the whole bar and row 1 the fill; a
    // single row is the fill itself.
    if (images.rows() > 1) {
        images.cellAt(0, 0).paint(painter, CPosition(r));
        row = 1;
    }
    // The fill starts at the top-left corner in both orientations, so a vertical bar grows
    // downwards. At 50 of 0 to 200 a 200 x 20 bar gets a fill of 50 x 20.
    QRect fill = r;
    if (orientation() == Qt::Horizontal) {
        fill.setWidth(progressFillExtent(r.width(), minimum(), maximum(), value()));
    } else {
        fill.setHeight(progressFillExtent(r.height(), minimum(), maximum(), value()));
    }
    if (fill.width() > 0 && fill.height() > 0) {
        const CImage part = progressFillImage(images.cellAt(0, row), r.width(), r.height(),
                                              fill.width(), fill.height());
        part.paint(painter, CPoint(fill.x(), fill.y()));
    }
    if (isTextVisible()) {
        const IWindow& window = *m_owner->control().controlWindow();
        const CFontInfo& font = window.isAltFontActive() ? window.altFont() : window.font();
        drawControlText(text(), font, r, 1, 1, &window, &painter, window.isAdjustFont());
    }
}

}  // namespace Zevaz::scl
