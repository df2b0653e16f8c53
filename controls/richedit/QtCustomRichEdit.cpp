#include "controls/richedit/QtCustomRichEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include "controls/richedit/RichEdit.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

QtCustomRichEdit::QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent)
    : QTextBrowser(parent), m_owner(owner) {
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QTextBrowser::textChanged, this, &QtCustomRichEdit::onTextChanged);
    connect(this, &QTextBrowser::anchorClicked, this, &QtCustomRichEdit::onAnchorClicked);
    connect(this, &QWidget::customContextMenuRequested, this,
            &QtCustomRichEdit::onCustomContextMenuRequested);
}

QtCustomRichEdit::~QtCustomRichEdit() = default;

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
    return QTextBrowser::event(e);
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
