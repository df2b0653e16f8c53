#include "controls/checkbox/CheckBox.h"

#include <QSignalBlocker>

#include "controls/checkbox/QtCheckControls.h"
#include "controls/qml/QuickCheckBox.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

std::unique_ptr<ICheckBox> ICheckBox::create(int kind, ICheckBoxEvents* events) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetCheckBox>(events);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickCheckBox>(events);
    }
    return nullptr;
}

int ICheckBox::imageRowCount(int flags) {
    return 2 + ((flags & kCheckHoverImage) != 0 ? 1 : 0) +
           ((flags & kCheckDisabledImage) != 0 ? 1 : 0);
}

void ICheckBox::createControlWithImage(IWindow* parent, const CPosition& position,
                                       const CStringUtf8& text, const CFontInfo& font,
                                       const CImage& image, int flags, int id,
                                       const CFontInfo* altFont) {
    if (!image.isNull()) {
        m_images.split(image, 1, imageRowCount(flags));
    }
    createControl(parent, position, text, font, flags, id, altFont);
}

bool ICheckBox::isRadio() const {
    return window().isCreated() && (control().flags() & kRadioFlags) != 0;
}

void ICheckBox::fireClicked() {
    if (m_events != nullptr) {
        m_events->onCheckBoxClicked(this);
    }
}

void CWidgetCheckBox::createControl(IWindow* parent, const CPosition& position,
                                    const CStringUtf8& text, const CFontInfo& font, int flags,
                                    int id, const CFontInfo* altFont) {
    m_noImage = m_images.isEmpty();
    m_radio = isCreated() ? (this->flags() & kRadioFlags) != 0 : (flags & kRadioFlags) != 0;
    if (auto* old = qobject_cast<QtCustomCheckBox*>(qtObject())) {
        old->forgetOwner();
    } else if (auto* oldRadio = qobject_cast<QtCustomRadioButton*>(qtObject())) {
        oldRadio->forgetOwner();
    }
    CControlState state = saveState(flags);
    QWidget* parentWidget = parentWidgetOf(parent);
    QAbstractButton* widget = nullptr;
    if (m_radio) {
        widget = new QtCustomRadioButton(this, parentWidget, (flags & kRadioStartsGroup) != 0);
    } else {
        widget = new QtCustomCheckBox(this, parentWidget);
    }
    recreate(widget, id, state);
    if (isCreated()) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        finishCreation(position, text, font, altFont);
    }
}

bool CWidgetCheckBox::isDown() const {
    auto* b = qobject_cast<QAbstractButton*>(qtObject());
    return b != nullptr && b->isDown();
}

bool CWidgetCheckBox::isChecked() const {
    if (auto* box = qobject_cast<QCheckBox*>(qtObject())) {
        return box->checkState() == Qt::Checked;
    }
    auto* b = qobject_cast<QAbstractButton*>(qtObject());
    return b != nullptr && b->isChecked();
}

void CWidgetCheckBox::setChecked(bool checked, bool byClick) {
    if (!isCreated() || isChecked() == checked) {
        return;
    }
    if (byClick && isEnabled()) {
        click();
    } else {
        QObject* object = qtObject();
        const QSignalBlocker blocker(object);
        if (auto* box = qobject_cast<QCheckBox*>(object)) {
            box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        } else if (auto* radio = qobject_cast<QAbstractButton*>(object)) {
            radio->setChecked(checked);
        }
    }
    refresh();
}

void CWidgetCheckBox::click() {
    auto* b = qobject_cast<QAbstractButton*>(qtObject());
    if (b != nullptr && isEnabled()) {
        b->click();
    }
}

void CWidgetCheckBox::getText(CStringUtf8& text) const {
    auto* b = qobject_cast<QAbstractButton*>(qtObject());
    text = b != nullptr ? fromQString(b->text()) : CStringUtf8();
}

void CWidgetCheckBox::applyText(const CStringUtf8& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(qtObject())) {
        b->setText(toQString(text));
    }
}

QString CWidgetCheckBox::updateStyle() {
    return CWidgetControl::updateStyle() + QStringLiteral("background-color: transparent; }");
}

}  // namespace Zevaz::scl
