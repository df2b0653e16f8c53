/*
 * Keeps a QML progress bar's range and value in the item's own properties and draws its fill as an
 * image cut to the current value. Setting a property redraws the fill and rewrites the text, so
 * both follow the value. Without images the host leaves the item's drawing alone.
 */
#include "controls/qml/QuickProgressBar.h"

#include <QQuickItem>

namespace Zevaz::scl {

void CQuickProgressBar::setTextFormat(const CStringUtf8& format) {
    m_textFormat = format;
    if (isCreated()) {
        updateText();
    }
}

void CQuickProgressBar::createControl(IWindow* parent, const CPosition& position,
                                      const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    // Read before the item is created, as isCreated() changes after that. The default range and
    // value are set only the first time, so a repeated creation doesn't reset them.
    const bool first = !isCreated();
    if (!createHostedItem(parent, flags, id, std::make_unique<QtQuickProgressBar>(this))) {
        return;
    }
    setFont(font);
    setPosition(position);
    if (first) {
        setMaximum(100);
        setMinimum(0);
        setValue(0);
    }
    relayout();
    updateText();
}

// QML holds the numbers as doubles; the fraction is cut off, and 0 stands in while there is no
// item.
int CQuickProgressBar::property(const char* name) const {
    QQuickItem* i = item();
    return i != nullptr ? static_cast<int>(i->property(name).toDouble()) : 0;
}

void CQuickProgressBar::setProperty(const char* name, int value) {
    if (QQuickItem* i = item()) {
        i->setProperty(name, static_cast<double>(value));
        m_host->updateImage();
        updateText();
    }
}

QQuickItem* CQuickProgressBar::textItem() const {
    return m_host ? m_host->propertyItem("textItem") : nullptr;
}

bool CQuickProgressBar::isTextVisible() const {
    return textItem() != nullptr && m_textVisible;
}

// Without a text item the request is dropped and not remembered.
void CQuickProgressBar::setTextVisible(bool on) {
    if (QQuickItem* t = textItem()) {
        m_textVisible = on;
        t->setVisible(on);
    }
}

void CQuickProgressBar::relayout() {
    CProgressBarImpl<CQuickControl>::relayout();
    if (QQuickItem* t = textItem()) {
        t->setProperty("color", item()->property("color"));
    }
    if (m_host) {
        m_host->updateImage();
    }
}

void CQuickProgressBar::updateText() {
    if (QQuickItem* t = textItem()) {
        QtQuickControl::setItemText(t, progressText(m_textFormat, value()));
    }
}

bool QtQuickProgressBar::createItem(QObject* parent) {
    if (!createKindItem(parent)) {
        return false;
    }
    return true;
}

void QtQuickProgressBar::updateImage() {
    QQuickItem* i = m_item.data();
    if (m_bar->noImage() || i == nullptr) {
        return;
    }
    i->setOpacity(m_bar->isEnabled() ? 1.0 : kDisabledOpacity);
    const CImageMatrix& images = m_bar->images();
    int row = 0;
    // With one image row, row 0 is the fill. With more, row 0 becomes the background and row 1 the
    // fill.
    if (images.rows() > 1) {
        row = 1;
        if (QQuickItem* bg = backgroundItem()) {
            showImage(bg, "0", images.cellAt(0, 0));
        }
    }
    QQuickItem* content = propertyItem("contentItem");
    if (content == nullptr) {
        return;
    }
    const int barWidth = static_cast<int>(i->width());
    const int barHeight = static_cast<int>(i->height());
    int w = barWidth;
    int h = barHeight;
    const int from = static_cast<int>(i->property("from").toDouble());
    const int to = static_cast<int>(i->property("to").toDouble());
    const int value = static_cast<int>(i->property("value").toDouble());
    // Orientation 1 scales the width with the value, others the height; the other side keeps the
    // bar's full size.
    if (m_bar->orientation() == 1) {
        w = progressFillExtent(w, from, to, value);
    } else {
        h = progressFillExtent(h, from, to, value);
    }
    // Cleared first, so a fill of zero size shows nothing instead of the last picture.
    content->setProperty("source", QUrl());
    content->setSize(QSizeF(std::max(w, 0), std::max(h, 0)));
    if (w > 0 && h > 0) {
        const CImage fill = progressFillImage(images.cellAt(0, row), barWidth, barHeight, w, h);
        // The fill's id is "100" or "101", apart from the background's "0".
        showImage(content, CStringUtf8(std::to_string(100 + row).c_str()), fill);
    }
}

}  // namespace Zevaz::scl
