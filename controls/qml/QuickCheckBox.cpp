/*
 * Drives a QML check box item from C++ and answers its clicks. The check state, the pressed flag
 * and the text live in the item and are read back from its properties, so a box without an item
 * reports unchecked, not pressed and empty. A click reaches the host through the item's handlers;
 * the host lays the box out again and then fires the event. A layout ends by redrawing the
 * indicator from image row 0 or 1.
 */
#include "controls/qml/QuickCheckBox.h"

#include <QMetaObject>
#include <QQuickItem>

#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
constexpr int kChecked = Qt::Checked;
}  // namespace

QtQuickCheckBox* CQuickCheckBox::boxHost() const {
    return static_cast<QtQuickCheckBox*>(m_host.get());
}

void CQuickCheckBox::createControl(IWindow* parent, const CPosition& position,
                                   const CStringUtf8& text, const CFontInfo& font, int flags,
                                   int id, const CFontInfo* altFont) {
    m_noImage = m_images.isEmpty();
    // Worked out before saveState, which takes the old item and host down: isCreated() must still
    // tell of the old box here.
    m_radio = isRadio() || (!isCreated() && (flags & kRadioFlags) != 0);
    CControlState state = saveState(flags);
    if (m_radio) {
        return;  // no QML radio button
    }
    if (!makeItem(parent, std::make_unique<QtQuickCheckBox>(this))) {
        return;
    }
    if (!text.isEmpty()) {
        boxHost()->setTextWithContent(displayText(text));
    }
    recreate(m_host->item(), id, state);
    if (isCreated()) {
        finishCreation(position, text, font, altFont);
        relayout();
    }
}

bool CQuickCheckBox::isDown() const {
    QQuickItem* i = item();
    return i != nullptr && i->property("pressed").toBool();
}

bool CQuickCheckBox::isChecked() const {
    QQuickItem* i = item();
    return i != nullptr && i->property("checkState").toInt() == kChecked;
}

void CQuickCheckBox::setChecked(bool checked, bool byClick) {
    QQuickItem* i = item();
    if (i == nullptr || isChecked() == checked) {
        return;
    }
    // click() turns the state by itself and invokes the item's clicked; the other branch writes
    // the state without it, so a disabled box can still be set from code.
    if (byClick && isEnabled()) {
        click();
    } else {
        i->setProperty("checkState", checked ? kChecked : Qt::Unchecked);
    }
    relayout();
}

// A partly checked box has checkState 1, which isChecked() takes for unchecked, so a click makes
// it 2 (Qt::Checked) and the next one 0.
void CQuickCheckBox::click() {
    QQuickItem* i = item();
    if (i == nullptr || !isEnabled()) {
        return;
    }
    // A click as the user makes it: the state turns, then the item's handlers run.
    i->setProperty("checkState", isChecked() ? Qt::Unchecked : kChecked);
    QMetaObject::invokeMethod(i, "clicked", Qt::DirectConnection);
}

bool CQuickCheckBox::isAltFontActive() const {
    return boxHost() != nullptr && isCreated() && boxHost()->imageRow() > 0;
}

void CQuickCheckBox::getText(CStringUtf8& text) const {
    QQuickItem* i = item();
    text = i != nullptr ? fromQString(i->property("text").toString()) : CStringUtf8();
}

void CQuickCheckBox::applyText(const CStringUtf8& text) {
    if (QtQuickCheckBox* h = boxHost()) {
        h->setTextWithContent(text);
    }
}

void CQuickCheckBox::relayout() {
    CCheckBoxImpl<CQuickControl>::relayout();
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    const CPoint at = textMarginsTopLeft();
    i->setProperty("leftPadding", at.x);
    // An invalid QVariant resets the padding to the control's default, so a margin of 0 means no
    // override, while 6 is written as 6.
    i->setProperty("topPadding", at.y != 0 ? QVariant(at.y) : QVariant());
    if (QQuickItem* content = m_host->propertyItem("contentItem")) {
        content->setProperty("horizontalAlignment", int(Qt::AlignLeft));
        content->setProperty("verticalAlignment", int(Qt::AlignVCenter));
        content->setProperty("color", i->property("color"));
    }
    m_host->updateImage();
}

int QtQuickCheckBox::imageRow() const {
    return !m_box->noImage() && (m_box->visualState() & kStateDown) != 0 ? 1 : 0;
}

void QtQuickCheckBox::updateImage() {
    QQuickItem* i = m_item.data();
    QQuickItem* indicator = propertyItem("indicator");
    if (m_box->noImage() || i == nullptr || indicator == nullptr) {
        return;
    }
    indicator->setProperty("source", QUrl());
    i->setOpacity(m_box->isEnabled() ? 1.0 : kDisabledOpacity);
    const int row = imageRow();
    const CImage& cell = m_box->images().cellAt(0, row);
    showImage(indicator, row == 0 ? "0" : "1", cell);
    if (CImage::isHighDpi()) {
        indicator->setSize(QSizeF(cell.width(), cell.height()));
    }
}

void QtQuickCheckBox::onClicked() {
    if (!m_item.isNull()) {
        // The layout comes first, so that whatever fireClicked sets off finds the box drawn in its
        // new state.
        m_box->relayout();
        m_box->fireClicked();
    }
}

void QtQuickCheckBox::onCanceled() {
    if (!m_item.isNull()) {
        m_box->relayout();
    }
}

}  // namespace Zevaz::scl
