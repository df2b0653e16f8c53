/*
 * Drives a QML text field: CQuickEdit forwards text, selection, length limit, mask and validator
 * to the hosted item, and QtQuickEdit brings focus, text and key events from QML back to it. The
 * item itself holds these values, so createControl has to run first; before that, writes to the
 * item are dropped and getters return a fallback. Hot key mode is the exception: getText then
 * answers from m_hotKey, and onKeyPressed fills the field.
 */
#include "controls/qml/QuickEdit.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QSignalBlocker>

#include "config/strings/GlobalStrings.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
// Echo mode of a TextField that hides its text.
constexpr int kEchoPassword = 2;
}  // namespace

// The password choice is only noted here; createControl turns it into the item's echo mode once
// there is an item.
CQuickEdit::CQuickEdit(IEditEvents* events, bool password) {
    m_events = events;
    m_password = password;
}

void CQuickEdit::createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    if (!createHostedItem(parent, flags, id, std::make_unique<QtQuickEdit>(this))) {
        return;
    }
    QQuickItem* i = item();
    const CStringUtf8 translated = globalStrings().text(text);
    // The translated text is only a starting value: a field that already holds text after its
    // creation keeps it.
    if (!translated.isEmpty() && this->text().isEmpty()) {
        applyText(translated);
    }
    i->setProperty("horizontalAlignment", quickHAlignment(position.hAnchor));
    i->setProperty("verticalAlignment", quickVAlignment(position.vAnchor));
    if (m_password) {
        i->setProperty("echoMode", kEchoPassword);
    }
    // Font and position come before relayout, which derives the paddings and fits the picture to
    // the control.
    setFont(font);
    setPosition(position);
    relayout();
}

void CQuickEdit::setInputMask(const CStringUtf8& mask) {
    // A mask takes the place of the current validator, and an empty mask leaves the field with
    // neither. The kind is changed first because setValidator reads it to choose the input hints.
    dropValidator(mask.isEmpty() ? kValidatorNone : kValidatorInputMask);
    setValidator();
    if (QQuickItem* i = item()) {
        i->setProperty("inputMask", toQString(mask));
    }
}

CStringUtf8 CQuickEdit::placeholderText() const {
    QQuickItem* i = item();
    return i != nullptr ? fromQString(i->property("placeholderText").toString()) : CStringUtf8();
}

void CQuickEdit::setPlaceholderText(const CStringUtf8& text) {
    if (QQuickItem* i = item()) {
        i->setProperty("placeholderText", toQString(text));
    }
}

int CQuickEdit::maxLength() const {
    QQuickItem* i = item();
    return i != nullptr ? i->property("maximumLength").toInt() : kEditDefaultMaxLength;
}

void CQuickEdit::setMaxLength(int length) {
    if (QQuickItem* i = item()) {
        i->setProperty("maximumLength", length);
    }
}

void CQuickEdit::appendText(const CStringUtf8& text) {
    // The joined text is written as a whole, so the field sees one change of its text property.
    CStringUtf8 current = this->text();
    current.append(text);
    applyText(current);
}

void CQuickEdit::clear() {
    if (QQuickItem* i = item()) {
        // The direct connection makes the call run before this method returns, so text read right
        // afterwards is already empty. The selection methods below rely on the same.
        QMetaObject::invokeMethod(i, "clear", Qt::DirectConnection);
    }
}

// -1 means there is no item. With nothing selected, a QML text input reports its cursor position
// here, so only selectionLength tells whether there is a selection.
int CQuickEdit::selectionStart() const {
    QQuickItem* i = item();
    return i != nullptr ? i->property("selectionStart").toInt() : -1;
}

int CQuickEdit::selectionLength() const {
    QQuickItem* i = item();
    if (i == nullptr) {
        return 0;
    }
    const int length = i->property("selectionEnd").toInt() - i->property("selectionStart").toInt();
    return length > 0 ? length : 0;
}

void CQuickEdit::setSelection(int start, int length) {
    if (QQuickItem* i = item()) {
        // The item's select takes an end position instead of a length: start 2 and length 3 become
        // select(2, 5), which covers characters 2, 3 and 4.
        QMetaObject::invokeMethod(i, "select", Qt::DirectConnection, Q_ARG(int, start),
                                  Q_ARG(int, start + length));
    }
}

void CQuickEdit::selectAll() {
    if (QQuickItem* i = item()) {
        QMetaObject::invokeMethod(i, "selectAll", Qt::DirectConnection);
    }
}

void CQuickEdit::deselect() {
    if (QQuickItem* i = item()) {
        QMetaObject::invokeMethod(i, "deselect", Qt::DirectConnection);
    }
}

void CQuickEdit::setValidator() {
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    QValidator* validator = inputValidator();
    i->setProperty("validator", validator ? QVariant::fromValue(validator) : QVariant());
    // The hints only suggest a keyboard layout to the input method; refusing wrong characters is
    // the validator's work. Kinds other than double and int reset them to none.
    int hints = Qt::ImhNone;
    if (m_validatorKind == kValidatorDouble) {
        hints = Qt::ImhFormattedNumbersOnly;
    } else if (m_validatorKind == kValidatorInt) {
        hints = Qt::ImhPreferNumbers;
    }
    i->setProperty("inputMethodHints", hints);
}

void CQuickEdit::getText(CStringUtf8& text) const {
    if (m_hotKeyMode) {
        text = fromQString(m_hotKey);
        return;
    }
    QQuickItem* i = item();
    text = i != nullptr ? fromQString(i->property("text").toString()) : CStringUtf8();
}

void CQuickEdit::applyText(const CStringUtf8& text) {
    if (QQuickItem* i = item()) {
        i->setProperty("text", toQString(text));
    }
}

void CQuickEdit::relayout() {
    CEditImpl<CQuickControl>::relayout();
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    const CMargins m = textMargins();
    setItemPaddings(i, m);
    // The picture comes last because it is fitted to the control's size.
    m_host->updateImage();
}

bool QtQuickEdit::createItem(QObject* parent) {
    if (!createKindItem(parent)) {
        return false;
    }
    return true;
}

void QtQuickEdit::updateImage() {
    QQuickItem* i = m_item.data();
    if (m_edit->noImage() || i == nullptr) {
        return;
    }
    // There is one picture for all states, so a disabled field differs by its opacity. This is set
    // before the background is looked up and thus works without one.
    i->setOpacity((m_edit->visualState() & 2) != 0 ? kDisabledOpacity : 1.0);
    QQuickItem* bg = backgroundItem();
    if (bg == nullptr) {
        return;
    }
    // Cleared first, so that an empty cell leaves the background without a picture.
    bg->setProperty("source", QUrl());
    const CImage& cell = m_edit->images().cellAt(0, 0);
    if (!cell.isNull()) {
        showImage(bg, "bg", fitImageToControl(cell));
    }
}

void QtQuickEdit::onFocusChanged(bool focused) {
    if (!m_item.isNull()) {
        m_edit->notifyFocus(focused);
    }
}

void QtQuickEdit::onTextChanged() {
    // The text is read from the item at the time of the signal, not passed along by QML.
    if (!m_item.isNull()) {
        m_edit->notifyTextChanged(m_item->property("text").toString());
    }
}

// Tells QML whether the key is used up. Outside hot key mode, without hot key flags or for an
// unknown key it returns false and changes nothing. Otherwise takeHotKey gets the combination and
// the field shows its name; only a clearing key or a lone modifier is then kept from the field.
bool QtQuickEdit::onKeyPressed(const QVariant& event) {
    QObject* keyEvent = event.value<QObject*>();
    if (m_item.isNull() || keyEvent == nullptr || !m_edit->hotKeyMode() ||
        m_edit->hotKeyFlags() == 0) {
        return false;
    }
    const int key = keyEvent->property("key").toInt();
    const auto modifiers =
        static_cast<Qt::KeyboardModifiers>(keyEvent->property("modifiers").toInt());
    const CHotKeyPress press = hotKeyPress(key, modifiers, m_edit->hotKeyFlags(), false);
    if (!press.known) {
        return false;
    }
    // Written as the edit's own text: no edited-by-user notification.
    m_edit->applyText(fromQString(hotKeyShownName(m_edit->takeHotKey(press.text))));
    // A key that names itself goes on to the field as well.
    return press.cleared || press.modifierAlone;
}

}  // namespace Zevaz::scl
