#include "controls/edit/Edit.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QKeySequence>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <limits>

#include "config/strings/GlobalStrings.h"
#include "controls/edit/QtCustomLineEdit.h"
#include "controls/qml/QuickEdit.h"

namespace Zevaz::scl {

namespace {

const char kEmailPattern[] = R"(\b[a-zA-Z0-9+._-]+@[a-zA-Z0-9._-]+\.[a-zA-Z]{2,}\b)";
const char kDashedNumberPattern[] = R"(\b[0-9]+-[0-9]+-[0-9]+\b)";
const char kFreeTextPattern[] = R"(^[a-zA-Z0-9 ~!@#$%^&*()_+|`="';%:?*/,.-]*$)";
const char kHotKeyPattern[] =
    R"(Right|Left|Up|Down|Del|PgUp|PgDown|Ins|End|Home|[a-zA-Z\+\-\*\/';\.,`\\=])";

// The validator locale: the given name ("en" when empty) with a number option.
QLocale makeLocale(const CStringUtf8& name, QLocale::NumberOption option) {
    QLocale locale(name.isEmpty() ? QStringLiteral("en") : toQString(name));
    locale.setNumberOptions(option);
    return locale;
}

// Values a fresh line edit holds, compared with on a re-creation.

}  // namespace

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

CHotKeyPress hotKeyPress(int key, Qt::KeyboardModifiers modifiers, int flags,
                         bool backspaceClears) {
    CHotKeyPress press;
    if (key == 0 || key == Qt::Key_unknown) {
        return press;
    }
    press.known = true;
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool modifiersAllowed = (flags & kHotKeyModifiers) != 0;
    const bool backspace =
        key == Qt::Key_Backspace && (backspaceClears || (flags & kHotKeyAny) == 0);
    // A keypad key counts as a key without modifiers, whatever else is held with it.
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (refusedByFlags(key, flags) || backspace || (isModifierKey(key) && !modifiersAllowed) ||
        (held != 0 && !modifiersAllowed && !keypad)) {
        press.cleared = true;
        return press;
    }
    if (isModifierKey(key)) {
        press.modifierAlone = true;
        press.text = QKeySequence(key).toString(QKeySequence::NativeText);
    } else {
        press.text = QKeySequence(key | static_cast<int>(held)).toString(QKeySequence::NativeText);
    }
    return press;
}

namespace {

// The key names that have a name of their own in a language; letters and punctuation are
// shown as they are.
const char* const kNamedKeys[] = {"Right", "Left",   "Up",  "Down", "Del",
                                  "PgUp",  "PgDown", "Ins", "End",  "Home"};

CStringUtf8 shownNameKey(const char* key) {
    return CStringUtf8("common-string.hot-key.") + key;
}

// Takes what names a key its edit's validator takes; the start of a name is still being typed.
class CShownHotKeyValidator : public QValidator {
public:
    explicit CShownHotKeyValidator(const IEdit& edit) : m_edit(edit) {}
    State validate(QString& input, int& /*pos*/) const override {
        const QString key = hotKeyFromShown(input);
        if (!key.isEmpty() && m_edit.acceptsText(key)) {
            return Acceptable;
        }
        for (const char* named : kNamedKeys) {
            const QString stored = QLatin1String(named);
            if (stored.startsWith(input) ||
                hotKeyShownName(stored).startsWith(input, Qt::CaseInsensitive)) {
                return Intermediate;
            }
        }
        return Invalid;
    }

private:
    const IEdit& m_edit;
};

}  // namespace

QString hotKeyShownName(const QString& key) {
    for (const char* named : kNamedKeys) {
        if (key == QLatin1String(named)) {
            const CStringUtf8 textKey = shownNameKey(named);
            CGlobalStrings& strings = globalStrings();
            return strings.contains(textKey) ? toQString(strings.text(textKey)) : key;
        }
    }
    return key;
}

QString hotKeyFromShown(const QString& shown) {
    if (shown.isEmpty()) {
        return {};
    }
    for (const char* named : kNamedKeys) {
        const QString key = QLatin1String(named);
        if (shown == key || shown.compare(hotKeyShownName(key), Qt::CaseInsensitive) == 0) {
            return key;
        }
    }
    // One letter or punctuation character stands for itself.
    return shown.size() == 1 ? shown : QString();
}

bool IEdit::acceptsText(const QString& text) const {
    if (!m_validator) {
        return true;
    }
    QString probe = text;
    int pos = 0;
    return m_validator->validate(probe, pos) == QValidator::Acceptable;
}

std::unique_ptr<IEdit> IEdit::create(int kind, IEditEvents* events, bool password) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetEdit>(events, password);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickEdit>(events, password);
    }
    return nullptr;
}

IEdit::~IEdit() {
    m_events = nullptr;
}

void IEdit::createControlWithImage(IWindow* parent, const CPosition& position,
                                   const CStringUtf8& text, const CFontInfo& font,
                                   const CImage& image, int flags, int id) {
    if (!image.isNull()) {
        m_images.split(image, 1, 1);
    }
    createControl(parent, position, text, font, flags, id);
}

QLocale IEdit::validatorLocale() const {
    return m_validator ? m_validator->locale() : QLocale(QStringLiteral("en"));
}

void IEdit::dropValidator(int kind) {
    m_validator.reset();
    m_validatorKind = kind;
}

void IEdit::setDoubleValidator(bool enable, const CStringUtf8& locale, int decimals) {
    dropValidator(kValidatorNone);
    if (enable) {
        auto v = std::make_unique<QDoubleValidator>();
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setDecimals(decimals);
        v->setLocale(makeLocale(locale, QLocale::RejectGroupSeparator));
        m_validator = std::move(v);
        m_validatorKind = kValidatorDouble;
        m_locale = locale;
        m_decimals = decimals;
    }
    setValidator();
}

void IEdit::setIntValidator(bool enable, const CStringUtf8& locale, int bottom, int top) {
    dropValidator(kValidatorNone);
    if (enable) {
        auto v = std::make_unique<QIntValidator>();
        if (bottom != std::numeric_limits<int>::min()) {
            v->setBottom(bottom);
        }
        if (top != std::numeric_limits<int>::max()) {
            v->setTop(top);
        }
        v->setLocale(makeLocale(locale, QLocale::RejectGroupSeparator));
        m_validator = std::move(v);
        m_validatorKind = kValidatorInt;
        m_locale = locale;
        m_bottom = bottom;
        m_top = top;
    }
    setValidator();
}

void IEdit::setPatternValidator(bool enable, int kind, const QString& pattern,
                                const CStringUtf8& locale) {
    dropValidator(kValidatorNone);
    if (enable) {
        auto v = std::make_unique<QRegExpValidator>(QRegExp(pattern, Qt::CaseSensitive));
        v->setLocale(makeLocale(locale, QLocale::OmitGroupSeparator));
        m_validator = std::move(v);
        m_validatorKind = kind;
        m_locale = locale;
    }
    setValidator();
}

void IEdit::setEmailValidator(bool enable, const CStringUtf8& locale) {
    setPatternValidator(enable, kValidatorEmail, QString::fromLatin1(kEmailPattern), locale);
}

void IEdit::setDashedNumberValidator(bool enable, const CStringUtf8& locale) {
    setPatternValidator(enable, kValidatorDashedNumber, QString::fromLatin1(kDashedNumberPattern),
                        locale);
}

void IEdit::setFreeTextValidator(bool enable) {
    setPatternValidator(enable, kValidatorFreeText, QString::fromLatin1(kFreeTextPattern), "en");
}

void IEdit::setHotKeyValidator(bool enable, const CStringUtf8& locale) {
    setPatternValidator(enable, kValidatorHotKey, QString::fromLatin1(kHotKeyPattern), locale);
}

void IEdit::setHotKeyMode(bool enable, int flags) {
    // The text held so far becomes the stored key, shown in the player's language, and back.
    if (enable != m_hotKeyMode) {
        const CStringUtf8 held = window().text();
        m_hotKeyMode = enable;
        window().setText(held);
    }
    m_hotKeyFlags = flags;
    if (enable && !m_shownValidator) {
        m_shownValidator = std::make_unique<CShownHotKeyValidator>(*this);
    }
    setPatternValidator(enable, kValidatorHotKey, QString::fromLatin1(kHotKeyPattern), "en");
}

QValidator* IEdit::inputValidator() const {
    return m_hotKeyMode && m_validatorKind == kValidatorHotKey ? m_shownValidator.get()
                                                               : m_validator.get();
}

QString IEdit::takeHotKey(const QString& key) {
    m_hotKey = !key.isEmpty() && acceptsText(key) ? key : QString();
    return m_hotKey;
}

void IEdit::setBackgroundColor(ColorWord color) {
    m_backgroundColor = color;
    window().relayout();
}

void IEdit::notifyTextChanged(const QString& shown) {
    if (m_hotKeyMode && shown != hotKeyShownName(m_hotKey)) {
        takeHotKey(hotKeyFromShown(shown));
    }
    if (m_events != nullptr) {
        m_events->onEditTextChanged(this);
    }
}

void IEdit::notifyFocus(bool in) {
    if (m_events == nullptr) {
        return;
    }
    if (in) {
        m_events->onEditFocusIn(this);
    } else {
        m_events->onEditFocusOut(this);
    }
}

CWidgetEdit::CWidgetEdit(IEditEvents* events, bool password) {
    m_events = events;
    m_password = password;
}

CWidgetEdit::~CWidgetEdit() {
    if (QtCustomLineEdit* e = lineEdit()) {
        e->forgetEdit();
    }
}

QtCustomLineEdit* CWidgetEdit::lineEdit() const {
    return qobject_cast<QtCustomLineEdit*>(qtObject());
}

void CWidgetEdit::createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    if (QtCustomLineEdit* old = lineEdit()) {
        old->forgetEdit();
    }
    CControlState state = saveState(flags);
    const CStringUtf8 translated = globalStrings().text(text);
    recreate(new QtCustomLineEdit(this, toQString(translated), parentWidgetOf(parent)), id, state);
    QtCustomLineEdit* e = lineEdit();
    if (e == nullptr) {
        return;
    }
    // One line of text stands in the middle of its box: the position's vertical anchor places
    // the box, and a top anchor drew the text against the box's top edge.
    e->setAlignment(toQtHAlignment(position.hAnchor) | Qt::AlignVCenter);
    e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_password) {
        e->setEchoMode(QLineEdit::Password);
    }
    e->setFrame(false);
    setFont(font);
    setPosition(position);
}

void CWidgetEdit::setInputMask(const CStringUtf8& mask) {
    dropValidator(mask.isEmpty() ? kValidatorNone : kValidatorInputMask);
    setValidator();
    if (QtCustomLineEdit* e = lineEdit()) {
        e->setInputMask(toQString(mask));
    }
}

CStringUtf8 CWidgetEdit::placeholderText() const {
    QtCustomLineEdit* e = lineEdit();
    return e != nullptr ? fromQString(e->placeholderText()) : CStringUtf8();
}

void CWidgetEdit::setPlaceholderText(const CStringUtf8& text) {
    if (QtCustomLineEdit* e = lineEdit()) {
        const QSignalBlocker blocker(e);
        e->setPlaceholderText(toQString(text));
    }
    refresh();
}

int CWidgetEdit::maxLength() const {
    QtCustomLineEdit* e = lineEdit();
    return e != nullptr ? e->maxLength() : 0;
}

void CWidgetEdit::setMaxLength(int length) {
    if (QtCustomLineEdit* e = lineEdit()) {
        e->setMaxLength(length);
    }
}

void CWidgetEdit::appendText(const CStringUtf8& text) {
    if (QtCustomLineEdit* e = lineEdit()) {
        const QSignalBlocker blocker(e);
        e->setText(e->text() + toQString(text));
    }
}

void CWidgetEdit::clear() {
    if (QtCustomLineEdit* e = lineEdit()) {
        e->clear();
    }
}

int CWidgetEdit::selectionStart() const {
    QtCustomLineEdit* e = lineEdit();
    return e != nullptr ? e->selectionStart() : -1;
}

int CWidgetEdit::selectionLength() const {
    QtCustomLineEdit* e = lineEdit();
    return e != nullptr ? e->selectedText().size() : 0;
}

void CWidgetEdit::setSelection(int start, int length) {
    if (QtCustomLineEdit* e = lineEdit()) {
        const QSignalBlocker blocker(e);
        e->setSelection(start, length);
    }
}

void CWidgetEdit::selectAll() {
    if (QtCustomLineEdit* e = lineEdit()) {
        const QSignalBlocker blocker(e);
        e->selectAll();
    }
}

void CWidgetEdit::deselect() {
    if (QtCustomLineEdit* e = lineEdit()) {
        const QSignalBlocker blocker(e);
        e->deselect();
    }
}

void CWidgetEdit::setValidator() {
    QtCustomLineEdit* e = lineEdit();
    if (e == nullptr) {
        return;
    }
    e->setValidator(inputValidator());
    Qt::InputMethodHints hints = Qt::ImhNone;
    if (m_validatorKind == kValidatorDouble) {
        hints = Qt::ImhFormattedNumbersOnly;
    } else if (m_validatorKind == kValidatorInt) {
        hints = Qt::ImhPreferNumbers;
    }
    e->setInputMethodHints(hints);
}

void CWidgetEdit::getText(CStringUtf8& text) const {
    if (m_hotKeyMode) {
        text = fromQString(m_hotKey);
        return;
    }
    QtCustomLineEdit* e = lineEdit();
    text = e != nullptr ? fromQString(e->text()) : CStringUtf8();
}

void CWidgetEdit::applyText(const CStringUtf8& text) {
    if (QtCustomLineEdit* e = lineEdit()) {
        const QSignalBlocker blocker(e);
        e->setText(toQString(text));
    }
}

void CWidgetEdit::setTextMargins(const CMargins& margins) {
    CEditImpl<CWidgetControl>::setTextMargins(margins);
    if (QtCustomLineEdit* e = lineEdit()) {
        e->setTextMargins(margins.left, margins.top, margins.right, margins.bottom);
    }
}

QString CWidgetEdit::updateStyle() {
    QtCustomLineEdit* e = lineEdit();
    if (e == nullptr) {
        return {};
    }
    QString style = CWidgetControl::updateStyle();
    const bool inComboBox = qobject_cast<QComboBox*>(e->parentWidget()) != nullptr;
    if ((m_backgroundColor >> 24) != 0) {
        style += QStringLiteral("background-color: %1; }").arg(colorToRgbaText(m_backgroundColor));
    } else if (!m_noImage || inComboBox) {
        style += QStringLiteral("background-color: transparent; }");
    } else {
        style += QStringLiteral(" }");
    }
    const ColorWord disabled = (font().color() & 0x00FFFFFFu) | (144u << 24);
    style += QStringLiteral(" #%1:disabled { color: %2; }")
                 .arg(e->objectName(), colorToRgbaText(disabled));
    return style;
}

void CWidgetEdit::recreate(QObject* object, int id, CControlState& state) {
    CEditImpl<CWidgetControl>::recreate(object, id, state);
    if (QtCustomLineEdit* e = lineEdit()) {
        const CMargins m = textMargins();
        e->setTextMargins(m.left, m.top, m.right, m.bottom);
    }
}

}  // namespace Zevaz::scl
