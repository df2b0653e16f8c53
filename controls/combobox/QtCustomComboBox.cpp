/*
 * Draws a combo box from its owner's state images and passes the user's actions on to the owner. A
 * mouse press marks the owner pressed; closing the popup or activating an item clears the mark,
 * and paintEvent picks the image row from it. Popup opening and selection changes go to the
 * owner's event sink. Without images the painting is left to QComboBox.
 */
#include "controls/combobox/QtCustomComboBox.h"

#include <QPainter>

#include "controls/combobox/ComboBox.h"
#include "controls/paint/StateImage.h"
#include "controls/paint/TextPainter.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

QtCustomComboBox::QtCustomComboBox(IComboBox* owner, QWidget* parent)
    : QComboBox(parent), m_owner(owner) {
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &QtCustomComboBox::onActivated);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtCustomComboBox::onSelChanged);
}

// Cuts the connections from this widget to itself before the QComboBox destructor runs; those to
// other objects are untouched here.
QtCustomComboBox::~QtCustomComboBox() {
    disconnect(this, nullptr, this, nullptr);
}

// The mark is set first because the base handler can open the popup within this call.
void QtCustomComboBox::mousePressEvent(QMouseEvent* event) {
    m_owner->setPressed(true);
    QComboBox::mousePressEvent(event);
}

// The sink is told before the list opens, so items it changes now are in the list shown.
void QtCustomComboBox::showPopup() {
    if (m_owner->comboWindow()->isCreated()) {
        m_owner->events()->onComboPopup(m_owner);
    }
    QComboBox::showPopup();
}

void QtCustomComboBox::hidePopup() {
    m_owner->setPressed(false);
    QComboBox::hidePopup();
}

void QtCustomComboBox::onActivated(int /*index*/) {
    m_owner->setPressed(false);
}

// Qt emits this for changes made by code too, and with index -1 when no item is current, as after
// clearing the list.
void QtCustomComboBox::onSelChanged(int index) {
    m_owner->events()->onComboSelChanged(m_owner, index);
}

void QtCustomComboBox::paintEvent(QPaintEvent* event) {
    const CImageMatrix& images = m_owner->images();
    if (m_owner->hasNoImage() || images.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    IWindow* window = m_owner->comboWindow();
    const auto* control = dynamic_cast<const IControl*>(window);
    qreal opacity = 1.0;
    const int row = stateImageRow(control != nullptr ? control->flags() : 0, isEnabled(),
                                  m_owner->isPressed(), underMouse(), &opacity);
    QPainter painter(this);
    painter.setOpacity(painter.opacity() * opacity);
    images.cellAt(0, row).paint(painter, CPosition(0, 0, width(), height()));

    CStringUtf8 text;
    window->getText(text);
    // An editable box shows its text in its own line edit, so a caption here would be drawn twice.
    if (text.isEmpty() || isEditable()) {
        return;
    }
    QRect rect = this->rect();
    const CMargins margins = window->textMargins();
    if (margins.left > 0 || margins.top > 0 || margins.right > 0 || margins.bottom > 0) {
        rect.adjust(margins.left, margins.top, -margins.right, -margins.bottom);
    } else if (rect.width() > 10) {
        rect.adjust(5, 0, -5, 0);
    }
    // The caption is always plain: item texts may come from the server.
    drawControlText(toQString(text), window->font(), rect, m_owner->align(), m_owner->valign(),
                    window, &painter, false, false);
}

}  // namespace Zevaz::scl
