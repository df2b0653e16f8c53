#include "controls/edit/QtCustomLineEdit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>

#include "controls/edit/Edit.h"

namespace Zevaz::scl {

QtCustomLineEdit::QtCustomLineEdit(IEdit* edit, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), m_edit(edit) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    connect(this, &QLineEdit::textChanged, this, &QtCustomLineEdit::onTextChanged);
}

QtCustomLineEdit::~QtCustomLineEdit() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomLineEdit::onTextChanged(const QString& /*text*/) {
    if (m_edit != nullptr) {
        m_edit->notifyTextChanged();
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
        QPainter painter(this);
        if ((m_edit->control().visualState() & 2) != 0) {
            painter.setOpacity(painter.opacity() * kDisabledOpacity);
        }
        m_edit->images().cellAt(0, 0).paint(painter, CPosition(rect()));
    }
    QLineEdit::paintEvent(e);
}

namespace {

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
           key == Qt::Key_Alt;
}

bool isArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Whether the flags refuse this key (its press then empties the text).
bool refusedByFlags(int key, int flags) {
    if ((flags & kHotKeyAny) != 0) {
        return false;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return (flags & kHotKeyLetters) == 0;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return (flags & kHotKeyDigits) == 0;
    }
    if (isArrow(key)) {
        return (flags & kHotKeyArrows) == 0;
    }
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        return (flags & kHotKeyPlusMinus) == 0;
    }
    return key == Qt::Key_Escape;
}

}  // namespace

bool QtCustomLineEdit::captureHotKey(QKeyEvent* e) {
    const int flags = m_edit->hotKeyFlags();
    const int key = e->key();
    if (key == 0 || key == Qt::Key_unknown) {
        return false;
    }
    const Qt::KeyboardModifiers held = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                         Qt::AltModifier | Qt::MetaModifier);
    const bool modifiersAllowed = (flags & kHotKeyModifiers) != 0;
    if (refusedByFlags(key, flags) || key == Qt::Key_Backspace ||
        (isModifierKey(key) && !modifiersAllowed) || (held != 0 && !modifiersAllowed)) {
        clear();
        e->accept();
        return true;
    }
    QString text;
    if (isModifierKey(key)) {
        text = QKeySequence(key).toString(QKeySequence::NativeText);
    } else {
        text = QKeySequence(key | static_cast<int>(held)).toString(QKeySequence::NativeText);
    }
    setText(text);
    if (const QValidator* v = validator()) {
        QString probe = text;
        int pos = 0;
        if (v->validate(probe, pos) != QValidator::Acceptable) {
            clear();
        }
    }
    e->accept();
    return true;
}

void QtCustomLineEdit::keyPressEvent(QKeyEvent* e) {
    if (m_edit != nullptr && m_edit->hotKeyMode() && m_edit->hotKeyFlags() != 0 &&
        captureHotKey(e)) {
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace Zevaz::scl
