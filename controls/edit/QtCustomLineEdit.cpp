/*
 * Connects a Qt line edit to the IEdit that owns its behaviour. Text and focus changes are passed
 * on to the edit, and its image is painted beneath what QLineEdit draws. A key press goes one of
 * three ways: hot-key capture, back to the parent widget when the validator refuses it, or normal
 * typing. After forgetEdit() clears the pointer, the widget goes on as a plain line edit.
 */
#include "controls/edit/QtCustomLineEdit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPalette>
#include <QValidator>

#include "controls/edit/Edit.h"
#include "controls/edit/PlaceholderColor.h"

namespace Zevaz::scl {

QtCustomLineEdit::QtCustomLineEdit(IEdit* edit, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), m_edit(edit) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // Connected after the base constructor has taken the initial text, so that text is not
    // reported as a change.
    connect(this, &QLineEdit::textChanged, this, &QtCustomLineEdit::onTextChanged);
}

QtCustomLineEdit::~QtCustomLineEdit() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomLineEdit::onTextChanged(const QString& text) {
    if (m_edit != nullptr) {
        m_edit->notifyTextChanged(text);
    }
}

void QtCustomLineEdit::focusInEvent(QFocusEvent* e) {
    if (m_edit != nullptr) {
        m_edit->notifyFocus(true);
    }
    QLineEdit::focusInEvent(e);
}

void QtCustomLineEdit::focusOutEvent(QFocusEvent* e) {
    if (m_edit != nullptr) {
        m_edit->notifyFocus(false);
    }
    QLineEdit::focusOutEvent(e);
}

void QtCustomLineEdit::paintEvent(QPaintEvent* e) {
    if (m_edit != nullptr && !m_edit->noImage() && !m_edit->images().isEmpty()) {
        // This painter ends with the block, before QLineEdit opens its own on the same widget.
        QPainter painter(this);
        if ((m_edit->control().visualState() & 2) != 0) {
            painter.setOpacity(painter.opacity() * kDisabledOpacity);
        }
        m_edit->images().cellAt(0, 0).paint(painter, CPosition(rect()));
    }
    QLineEdit::paintEvent(e);
}

void QtCustomLineEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        dimPlaceholder();
    }
}

void QtCustomLineEdit::dimPlaceholder() {
    QPalette dimmed = palette();
    // Set only when it differs: the palette change comes back here once and ends.
    if (scl::dimPlaceholder(dimmed)) {
        setPalette(dimmed);
    }
}

void QtCustomLineEdit::captureHotKey(QKeyEvent* e) {
    e->accept();
    const CHotKeyPress press = hotKeyPress(e->key(), e->modifiers(), m_edit->hotKeyFlags(), true);
    // A key without a name is dropped: it neither names a hot key nor types into the field.
    if (!press.known) {
        return;
    }
    // The key is stored first; setText() then reports the shown name through onTextChanged() if it
    // differs.
    setText(hotKeyShownName(m_edit->takeHotKey(press.text)));
}

bool QtCustomLineEdit::refusesTyped(const QKeyEvent* e) const {
    const QString typed = e->text();
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (typed.isEmpty() || !typed.at(0).isPrint() || (e->modifiers() & commands) != 0 ||
        validator() == nullptr)
        return false;
    // The text as the key would leave it: the selection, or the cursor's place, takes it.
    QString after = text();
    // With "12.5" and "2." selected, typing "7" removes two characters at 1 and inserts there,
    // giving "175" with the cursor at 2.
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        after.remove(at, selectedText().size());
    }
    after.insert(at, typed);
    int pos = at + typed.size();
    // Intermediate does not count as refused, so the beginning of a valid text can still be typed.
    return validator()->validate(after, pos) == QValidator::Invalid;
}

void QtCustomLineEdit::keyPressEvent(QKeyEvent* e) {
    if (m_edit != nullptr && m_edit->hotKeyMode() && m_edit->hotKeyFlags() != 0) {
        captureHotKey(e);
        return;
    }
    if (m_edit != nullptr && m_edit->passesRefusedKeys() && refusesTyped(e)) {
        // An ignored key event is offered by Qt to the parent widget.
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace Zevaz::scl
