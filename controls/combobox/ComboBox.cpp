#include "controls/combobox/ComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/combobox/QtCustomComboBox.h"
#include "controls/qml/QuickComboBox.h"
#include "controls/text/FontInfo.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

template class CComboBoxImpl<CWidgetControl>;

int IComboBox::imageRowCount(int flags) {
    return 2 + ((flags & 0x8) != 0 ? 1 : 0) + ((flags & 0x20) != 0 ? 1 : 0);
}

std::unique_ptr<IComboBox> IComboBox::create(int kind, IComboBoxEvents* events) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetComboBox>(events);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickComboBox>(events);
    }
    return nullptr;
}

void IComboBox::changed(int& field, int value) {
    if (field == value) {
        return;
    }
    field = value;
    redraw();
}

void IComboBox::redraw() {
    IWindow* w = comboWindow();
    if (w->isCreated()) {
        w->relayout();
        w->refresh();
    }
}

void IComboBox::setPressed(bool on) {
    if (m_pressed != on) {
        m_pressed = on;
        redraw();
    }
}

void IComboBox::setAlign(int align) {
    changed(m_align, align);
}

void IComboBox::setVAlign(int valign) {
    changed(m_valign, valign);
}

void IComboBox::createTail(const CPosition& position, const CFontInfo& font) {
    IWindow* w = comboWindow();
    if (w->isCreated()) {
        w->setFont(font);
        dynamic_cast<IControl*>(w)->setPosition(position);
    }
}

CWidgetComboBox::~CWidgetComboBox() {
    // The line edit is a child of the Qt combo box and goes with it.
    destroyWindow();
}

QtCustomComboBox* CWidgetComboBox::combo() const {
    return qobject_cast<QtCustomComboBox*>(qtObject());
}

void CWidgetComboBox::createControl(IWindow* parent, const CPosition& position,
                                    const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    CControlState state = saveState(flags);
    auto* widget = new QtCustomComboBox(this, parent != nullptr ? parent->qtWidget() : nullptr);
    {
        // Setters run while the owner may still be building: its sink hears nothing.
        const QSignalBlocker blocker(widget);
        recreate(widget, id, state);
    }
    if (isCreated()) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        createTail(position, font);
    }
}

int CWidgetComboBox::count() const {
    return combo() != nullptr ? combo()->count() : 0;
}

int CWidgetComboBox::currentIndex() const {
    return combo() != nullptr ? combo()->currentIndex() : -1;
}

void CWidgetComboBox::setCurrentIndex(int index) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->setCurrentIndex(index);
    }
}

CStringUtf8 CWidgetComboBox::itemText(int index) const {
    QtCustomComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return {};
    }
    return fromQString(c->itemText(index));
}

void CWidgetComboBox::setItemText(int index, const CStringUtf8& text) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->setItemText(index, toQString(text));
    }
}

qint64 CWidgetComboBox::itemData(int index) const {
    QtCustomComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return 0;
    }
    return c->itemData(index, Qt::UserRole).toLongLong();
}

void CWidgetComboBox::setItemData(int index, qint64 value) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->setItemData(index, QVariant::fromValue<qlonglong>(value), Qt::UserRole);
    }
}

void CWidgetComboBox::addItem(const CStringUtf8& text, qint64 data) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->addItem(toQString(text), data == 0 ? QVariant() : QVariant::fromValue<qlonglong>(data));
    }
}

void CWidgetComboBox::removeItem(int index) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->removeItem(index);
    }
}

void CWidgetComboBox::setItemImage(int index, const CImage& image) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        CImage copy = image;
        c->setItemIcon(index, image.isNull() ? QIcon() : QIcon(copy.pixmap()));
    }
}

void CWidgetComboBox::setMaxVisibleItems(int n) {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->setMaxVisibleItems(n);
    }
}

void CWidgetComboBox::clear() {
    if (QtCustomComboBox* c = combo()) {
        const QSignalBlocker blocker(c);
        c->clear();
    }
}

bool CWidgetComboBox::isEditable() const {
    return combo() != nullptr && combo()->isEditable();
}

QLineEdit* CWidgetComboBox::lineEdit() const {
    return combo() != nullptr ? combo()->lineEdit() : nullptr;
}

void CWidgetComboBox::setEditable(bool on) {
    QtCustomComboBox* c = combo();
    if (c == nullptr) {
        return;
    }
    const QSignalBlocker blocker(c);
    if (c->isEditable()) {
        // Qt deletes its line edit here, so no edit outlives the editable state.
        c->setEditable(false);
    }
    if (!on) {
        return;
    }
    auto* edit = new QLineEdit(c);
    edit->setFont(font().qfont());
    // The text lies on the combo box's own picture, in the combo box's colour: a plain line
    // edit would paint a white field over a dark skin.
    if (!hasNoImage() && !images().isEmpty()) {
        edit->setFrame(false);
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { background-color: transparent; color: %1; }")
                .arg(colorToRgbaText(font().color())));
    }
    const CMargins m = textMargins();
    edit->setTextMargins(m.left, m.top, m.right, m.bottom);
    edit->setAlignment(toQtAlignment(align(), valign()));
    c->setLineEdit(edit);
    c->setEditable(true);
}

void CWidgetComboBox::getText(CStringUtf8& text) const {
    text = combo() != nullptr ? fromQString(combo()->currentText()) : CStringUtf8();
}

void CWidgetComboBox::setText(const CStringUtf8& text) {
    QtCustomComboBox* c = combo();
    if (c == nullptr) {
        return;
    }
    const QString value = toQString(text);
    const int found = c->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        const QSignalBlocker blocker(c);
        c->setCurrentIndex(found);
    } else if (c->isEditable() && c->lineEdit() != nullptr) {
        const QSignalBlocker blocker(c->lineEdit());
        c->lineEdit()->setText(value);
    }
}

QString CWidgetComboBox::updateStyle() {
    return toQString(m_styleSheet);
}

}  // namespace Zevaz::scl
