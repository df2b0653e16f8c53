#pragma once

#include <QLocale>
#include <QValidator>
#include <memory>

#include "controls/control/ControlBitmap.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

class IEdit;
class QtCustomLineEdit;

class IEditEvents {
public:
    virtual ~IEditEvents() = default;
    virtual void onEditTextChanged(IEdit* /*edit*/) {}
    virtual void onEditFocusIn(IEdit* /*edit*/) {}
    virtual void onEditFocusOut(IEdit* /*edit*/) {}
};

// Validator kinds of an edit.
enum EditValidatorKind {
    kValidatorNone = 0,
    kValidatorDouble = 1,
    kValidatorInt = 2,
    kValidatorEmail = 3,
    kValidatorDashedNumber = 4,
    kValidatorFreeText = 5,
    kValidatorHotKey = 6,
    kValidatorInputMask = 7,
};

// Keys a hot-key edit may capture.
enum HotKeyFlags {
    kHotKeyAny = 0x01,
    kHotKeyLetters = 0x02,
    kHotKeyDigits = 0x04,
    kHotKeyArrows = 0x08,
    kHotKeyPlusMinus = 0x10,
    kHotKeyModifiers = 0x20,
};

// What a hot-key edit makes of a key press: the text it then shows (empty when the key
// is refused) and whether the key was a modifier alone. An unknown key is not known.
struct CHotKeyPress {
    bool known = false;
    bool cleared = false;
    bool modifierAlone = false;
    QString text;
};
// Backspace empties the text; with backspaceClears false a capture of any key takes it
// as any other key.
CHotKeyPress hotKeyPress(int key, Qt::KeyboardModifiers modifiers, int flags, bool backspaceClears);
// A hot key is stored by its key name ("Up", "PgUp", "C"), which the tables match against; the
// player sees and types it in his language. The shown name of a stored one ("Hoch" in German),
// the name itself where the language has none of its own.
QString hotKeyShownName(const QString& key);
// The stored name of a text shown or typed in the player's language (the stored names count
// too); empty when it names no key.
QString hotKeyFromShown(const QString& shown);

// The maximum length of a fresh edit.
constexpr int kEditDefaultMaxLength = 32767;

// The single-line text input, with at most one validator of a fixed set of kinds.
class IEdit : public CControlBitmap {
public:
    ~IEdit() override;

    // Kind 0 makes a widget edit, kind 1 a QML one; other kinds give null.
    static std::unique_ptr<IEdit> create(int kind, IEditEvents* events, bool password = false);

    virtual void setInputMask(const CStringUtf8& mask) = 0;
    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id) = 0;
    void createControlWithImage(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                const CFontInfo& font, const CImage& image, int flags, int id);
    virtual CStringUtf8 placeholderText() const = 0;
    virtual void setPlaceholderText(const CStringUtf8& text) = 0;
    virtual int maxLength() const = 0;
    virtual void setMaxLength(int length) = 0;
    virtual void appendText(const CStringUtf8& text) = 0;
    virtual void clear() = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    // Gives the Qt edit the current validator and its input-method hints.
    virtual void setValidator() = 0;

    virtual IControl& control() = 0;
    const IControl& control() const { return const_cast<IEdit*>(this)->control(); }
    IWindow& window() { return *control().controlWindow(); }
    const IWindow& window() const { return *control().controlWindow(); }

    void setDoubleValidator(bool enable, const CStringUtf8& locale, int decimals);
    void setIntValidator(bool enable, const CStringUtf8& locale, int bottom, int top);
    void setEmailValidator(bool enable, const CStringUtf8& locale);
    void setDashedNumberValidator(bool enable, const CStringUtf8& locale);
    void setFreeTextValidator(bool enable);
    void setHotKeyValidator(bool enable, const CStringUtf8& locale);
    void setHotKeyMode(bool enable, int flags);
    // A key whose character the validator refuses goes on to the form that holds the edit,
    // as if the edit were not there (an amount box leaves the letters to its table's keys).
    void setPassesRefusedKeys(bool pass) { m_passesRefusedKeys = pass; }
    bool passesRefusedKeys() const { return m_passesRefusedKeys; }

    void setBackgroundColor(ColorWord color);
    ColorWord backgroundColor() const { return m_backgroundColor; }
    // The text shown changed; in hot-key mode a text the player typed names the stored key.
    void notifyTextChanged(const QString& shown);
    // In hot-key mode: a captured key name becomes the stored key (none when the validator
    // refuses it); answers the stored key.
    QString takeHotKey(const QString& key);
    void notifyFocus(bool in);

    bool isPassword() const { return m_password; }
    bool hotKeyMode() const { return m_hotKeyMode; }
    int hotKeyFlags() const { return m_hotKeyFlags; }
    int validatorKind() const { return m_validatorKind; }
    const QValidator* validator() const { return m_validator.get(); }
    QLocale validatorLocale() const;
    // The validator (when there is one) takes the text as it stands.
    bool acceptsText(const QString& text) const;

protected:
    // Replaces the validator by a regular-expression one of the given kind.
    void setPatternValidator(bool enable, int kind, const QString& pattern,
                             const CStringUtf8& locale);
    void dropValidator(int kind);
    // The validator the player's typing meets: in hot-key mode the one of shown names.
    QValidator* inputValidator() const;

    bool m_password = false;
    bool m_hotKeyMode = false;
    bool m_passesRefusedKeys = false;
    // In hot-key mode what text() answers; the field shows its name in the player's language.
    QString m_hotKey;
    int m_hotKeyFlags = 1;
    ColorWord m_backgroundColor = 0;
    IEditEvents* m_events = nullptr;
    int m_validatorKind = kValidatorNone;
    CStringUtf8 m_locale;
    int m_decimals = 0;
    int m_bottom = 0;
    int m_top = 0;
    std::unique_ptr<QValidator> m_validator;
    std::unique_ptr<QValidator> m_shownValidator;
};

template <typename Base>
class CEditImpl : public IEdit, public Base {
public:
    IControl& control() override { return *this; }

    bool preferredSize(CSize& size) override {
        size = preferredImageSize(*this);
        return true;
    }

    // A number follows the validator locale's decimal point; a hot key is kept and shown by its
    // name in the player's language; other texts are shown as given.
    void setText(const CStringUtf8& text) override {
        QString shown = toQString(text);
        if (m_hotKeyMode) {
            m_hotKey = shown;
            shown = hotKeyShownName(m_hotKey);
        } else if (m_validatorKind == kValidatorDouble && m_validator) {
            const QChar point = validatorLocale().decimalPoint();
            if (point == QLatin1Char(',')) {
                shown.replace(QLatin1Char('.'), QLatin1Char(','));
            } else if (point == QLatin1Char('.')) {
                shown.replace(QLatin1Char(','), QLatin1Char('.'));
            }
        }
        this->applyText(fromQString(shown));
        Base::refresh();
        Base::applyGeometry();
    }

    CControlState saveState(int flags) override {
        const bool created = Base::isCreated();
        const int length = created ? maxLength() : kEditDefaultMaxLength;
        const int start = created ? selectionStart() : -1;
        const int selected = created ? selectionLength() : 0;
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            state.emplace_front(selected);
            state.emplace_front(start);
            state.emplace_front(length);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        int length = kEditDefaultMaxLength;
        int start = -1;
        int selected = 0;
        if (state.size() >= 3 &&
            !(takeControlState(state, length) && takeControlState(state, start) &&
              takeControlState(state, selected))) {
            length = kEditDefaultMaxLength;
            start = -1;
            selected = 0;
        }
        Base::recreate(object, id, state);
        if (!Base::isCreated()) {
            return;
        }
        if (m_validator || m_validatorKind != kValidatorNone) {
            setValidator();
        }
        // The length first: setting it re-applies the text, which drops a selection.
        if (length != maxLength()) {
            setMaxLength(length);
        }
        if (start >= 0 && (start != selectionStart() || selected != selectionLength())) {
            setSelection(start, selected);
        }
    }
};

class CWidgetEdit : public CEditImpl<CWidgetControl> {
public:
    CWidgetEdit(IEditEvents* events, bool password);
    ~CWidgetEdit() override;

    void setInputMask(const CStringUtf8& mask) override;
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
    CStringUtf8 placeholderText() const override;
    void setPlaceholderText(const CStringUtf8& text) override;
    int maxLength() const override;
    void setMaxLength(int length) override;
    void appendText(const CStringUtf8& text) override;
    void clear() override;
    int selectionStart() const override;
    int selectionLength() const override;
    void setSelection(int start, int length) override;
    void selectAll() override;
    void deselect() override;
    void setValidator() override;

    void getText(CStringUtf8& text) const override;
    void applyText(const CStringUtf8& text) override;
    void setTextMargins(const CMargins& margins) override;
    using CEditImpl<CWidgetControl>::setTextMargins;
    QString updateStyle() override;
    void recreate(QObject* object, int id, CControlState& state) override;
    QtCustomLineEdit* lineEdit() const;
};

}  // namespace Zevaz::scl
