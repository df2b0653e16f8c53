#include "controls/richedit/QtCustomRichEdit.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "controls/edit/PlaceholderColor.h"
#include "controls/richedit/RichEdit.h"
#include "controls/text/FontInfo.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

QtCustomRichEdit::QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent)
    : QTextBrowser(parent), m_owner(owner) {
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QTextBrowser::textChanged, this, &QtCustomRichEdit::onTextChanged);
    connect(this, &QTextBrowser::anchorClicked, this, &QtCustomRichEdit::onAnchorClicked);
    connect(this, &QWidget::customContextMenuRequested, this,
            &QtCustomRichEdit::onCustomContextMenuRequested);
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this, &QtCustomRichEdit::onScrollAction);
    connect(bar, &QAbstractSlider::rangeChanged, this, &QtCustomRichEdit::onScrollRangeChanged);
    connect(bar, &QAbstractSlider::valueChanged, this, &QtCustomRichEdit::onScrollValueChanged);
}

QtCustomRichEdit::~QtCustomRichEdit() = default;

namespace {

// The first line start at or past the value, else the last one.
int lineTopAtOrAfter(const std::vector<int>& tops, int value) {
    const auto it = std::lower_bound(tops.begin(), tops.end(), value);
    return it != tops.end() ? *it : tops.back();
}

// The last line start at or before the value, else the first one.
int lineTopAtOrBefore(const std::vector<int>& tops, int value) {
    const auto it = std::upper_bound(tops.begin(), tops.end(), value);
    return it != tops.begin() ? *(it - 1) : tops.front();
}

}  // namespace

std::vector<int> QtCustomRichEdit::lineTops() const {
    std::vector<int> tops{0};
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines == nullptr)
            continue;
        const double blockTop = layout->blockBoundingRect(block).top();
        // Rounded up: a pixel row of the line above would show at the top edge.
        for (int i = 0; i < lines->lineCount(); ++i)
            tops.push_back(static_cast<int>(std::ceil(blockTop + lines->lineAt(i).y())));
    }
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    return tops;
}

void QtCustomRichEdit::setScrollsByLines(bool on) {
    if (on == m_scrollsByLines)
        return;
    m_scrollsByLines = on;
    if (!on)
        return;
    QScrollBar* bar = verticalScrollBar();
    onScrollRangeChanged(bar->minimum(), bar->maximum());
    onScrollValueChanged(bar->value());
}

void QtCustomRichEdit::onScrollAction(int action) {
    if (!m_scrollsByLines)
        return;
    QScrollBar* bar = verticalScrollBar();
    const std::vector<int> tops = lineTops();
    const int value = bar->value();
    int position = bar->sliderPosition();
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            position = lineTopAtOrAfter(tops, value + 1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            position = lineTopAtOrBefore(tops, value - 1);
            break;
        default:
            // The wheel, a page or a drag: whole lines in the direction it went.
            if (position > value)
                position = lineTopAtOrAfter(tops, position);
            else if (position < value)
                position = lineTopAtOrBefore(tops, position);
            break;
    }
    bar->setSliderPosition(std::clamp(position, bar->minimum(), bar->maximum()));
}

void QtCustomRichEdit::onScrollRangeChanged(int /*minimum*/, int maximum) {
    if (!m_scrollsByLines)
        return;
    QScrollBar* bar = verticalScrollBar();
    // The wheel moves three steps: about three lines.
    bar->setSingleStep(std::max(1, fontMetrics().lineSpacing()));
    const std::vector<int> tops = lineTops();
    // The text's own end would cut the top line: the end is the next line start instead,
    // with a little room under the last line. Setting it reports the range once more.
    const int end = lineTopAtOrAfter(tops, maximum);
    if (end > maximum)
        bar->setMaximum(end);
}

void QtCustomRichEdit::onScrollValueChanged(int value) {
    if (!m_scrollsByLines)
        return;
    QScrollBar* bar = verticalScrollBar();
    if (bar->isSliderDown())
        return;
    // A place put back or scrolled to by the text (a cursor made visible) may fall inside a
    // line: the nearest line start.
    const std::vector<int> tops = lineTops();
    const int before = lineTopAtOrBefore(tops, value);
    const int after = lineTopAtOrAfter(tops, value);
    const int nearest = value - before <= after - value ? before : after;
    if (nearest != value)
        bar->setValue(std::clamp(nearest, bar->minimum(), bar->maximum()));
}

void QtCustomRichEdit::onTextChanged() {
    if (m_owner != nullptr) {
        m_owner->onTextChanged();
    }
}

void QtCustomRichEdit::onAnchorClicked(const QUrl& url) {
    if (m_owner != nullptr) {
        m_owner->linkClicked(fromQString(url.toString()));
    }
}

void QtCustomRichEdit::onCustomContextMenuRequested(const QPoint& point) {
    if (m_owner != nullptr) {
        const QPoint global = mapToGlobal(point);
        m_owner->onContextMenu(CPoint(global.x(), global.y()), CPoint(point.x(), point.y()));
    }
}

// The skin picture covers the whole box, text margins included: painted on the box itself,
// under the transparent viewport the text is drawn on, which the margins inset.
bool QtCustomRichEdit::event(QEvent* e) {
    if (e->type() == QEvent::Paint && m_owner != nullptr) {
        const CImageMatrix& images = m_owner->images();
        if (!images.isEmpty() && images.hasCell(0, 0)) {
            QPainter painter(this);
            painter.setOpacity(painter.opacity() * (m_owner->isEnabled() ? 1.0 : kDisabledOpacity));
            images.cellAt(0, 0).paint(painter, CPosition(0, 0, width(), height()));
        }
    }
    const bool handled = QTextBrowser::event(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        dimPlaceholder();
    }
    return handled;
}

void QtCustomRichEdit::dimPlaceholder() {
    QPalette dimmed = palette();
    const QColor text = m_owner != nullptr ? colorFromWord(m_owner->font().color()) : QColor();
    // Set only when it differs: the palette change comes back here once and ends.
    if (scl::dimPlaceholder(dimmed, text)) {
        setPalette(dimmed);
    }
}

void QtCustomRichEdit::keyPressEvent(QKeyEvent* e) {
    const bool returnKey = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (returnKey && (m_owner == nullptr || !m_owner->isEnterAllowed())) {
        e->ignore();
        return;
    }
    QTextBrowser::keyPressEvent(e);
    switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (m_owner != nullptr) {
                m_owner->ensureVisibleTextColor();
            }
            break;
        default:
            break;
    }
}

QMimeData* QtCustomRichEdit::createMimeDataFromSelection() const {
    auto* mime = new QMimeData();
    mime->setText(selectionTextWithCodes(*this));
    return mime;
}

void QtCustomRichEdit::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) {
        textCursor().insertText(source->text());
    }
}

}  // namespace Zevaz::scl
