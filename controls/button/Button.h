#pragma once

#include <memory>

#include "controls/control/ControlBitmap.h"

namespace Zevaz::scl {

class IButton;
class QtImageButton;

class IButtonEvents {
public:
    virtual ~IButtonEvents() = default;
    virtual void onButtonClicked(IButton* button) = 0;
};

// Style flags of a button's image strip.
enum ButtonFlags {
    kButtonHoverImage = 0x8,
    kButtonDisabledImage = 0x20,
    kButtonPressedHoverImage = 0x1000,
    kButtonSingleImage = 0x4000,
};

// The push button: a strip of state images, an optional icon strip and a caption.
class IButton : public CControlBitmap {
public:
    ~IButton() override = default;

    // Kind 0 makes a widget button, kind 1 a QML button; other kinds give null.
    static std::unique_ptr<IButton> create(int kind, IButtonEvents* events,
                                           bool holdToClick = false, bool adjustWidth = false);
    // Rows of a state strip for these style flags.
    static int stateImageCount(int flags);

    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id,
                               const CFontInfo* altFont = nullptr) = 0;
    virtual bool isDown() const = 0;
    virtual void setDown(bool on) = 0;
    virtual bool isCheckable() const = 0;
    virtual void setCheckable(bool on) = 0;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool on) = 0;
    // Clicks as the user would (the sink hears it); a disabled button ignores it.
    virtual void click() = 0;

    virtual IControl& control() = 0;
    const IControl& control() const { return const_cast<IButton*>(this)->control(); }
    IWindow& window() { return *control().controlWindow(); }
    const IWindow& window() const { return *control().controlWindow(); }
    // The style flags, which a button group changes while it holds the button pressed.
    virtual void setStyleFlags(int flags) = 0;

    void setAlign(int align);
    void setVAlign(int align);
    int hAlign() const { return m_hAlign; }
    int vAlign() const { return m_vAlign; }
    void setGroupPressed(bool on);
    bool groupPressed() const { return m_groupPressed; }
    void notifyClicked();
    // Where the caption goes inside r (the client rectangle when r is empty).
    CPosition textRect(const CPosition& r) const;
    bool holdToClick() const { return m_holdToClick; }
    bool adjustWidth() const { return m_adjustWidth; }
    void setAdjustWidth(bool on) { m_adjustWidth = on; }
    CImageMatrix& iconImages() { return m_icons; }
    const CImageMatrix& iconImages() const { return m_icons; }
    const CPosition& iconPosition() const { return m_iconPosition; }
    const CPosition& iconLoadedPosition() const { return m_iconLoadedPosition; }
    void setIconPosition(const CPosition& p) {
        m_iconPosition = p;
        m_iconLoadedPosition = p;
    }
    // The icon's own resize rules: both at once, then the alternative one alone.
    void setIconResizeRules(const CScalingInfo& rule) {
        m_iconScaling = rule;
        m_iconScalingAlt = rule;
    }
    void setIconAltResizeRule(const CScalingInfo& rule) { m_iconScalingAlt = rule; }
    const CScalingInfo& iconScaling() const { return m_iconScaling; }
    const CScalingInfo& iconScalingAlt() const { return m_iconScalingAlt; }
    // Where the icon is drawn, relative to the caption rectangle: the position as loaded,
    // with the icon cell's size where it gives none, scaled by the icon's rule in force while
    // the form is away from its layout size.
    CPosition currentIconPosition() const;
    // Widens every state image to fit the text, stretching the middle column.
    void adjustWidthToText(const CStringUtf8& text);

protected:
    CImageMatrix m_icons;
    CPosition m_iconPosition;
    CPosition m_iconLoadedPosition;
    CScalingInfo m_iconScaling;
    CScalingInfo m_iconScalingAlt;
    bool m_holdToClick = false;
    bool m_adjustWidth = false;
    int m_hAlign = 1;
    int m_vAlign = 1;
    bool m_groupPressed = false;
    IButtonEvents* m_events = nullptr;
};

// The logic of the button over a control base.
template <typename Base>
class CButtonImpl : public IButton, public Base {
public:
    IControl& control() override { return *this; }
    void setStyleFlags(int flags) override { Base::m_flags = flags; }

    int visualState() const override {
        int state = Base::visualState();
        if (m_groupPressed || (Base::isCreated() && (isDown() || isChecked()))) {
            state |= kStateDown;
        }
        return state;
    }

    void setText(const CStringUtf8& text) override {
        const CStringUtf8 display = Base::displayText(text);
        this->applyText(display);
        if (m_adjustWidth && !hasLineFeed(display)) {
            adjustWidthToText(display);
        }
    }

    bool preferredSize(CSize& size) override {
        size = preferredImageSize(*this);
        return true;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        Base::recreate(object, id, state);
        if (Base::isCreated() && m_groupPressed && !isDown()) {
            Base::relayout();
            Base::refresh();
        }
    }

protected:
    // The part of creation shared by every kind, once the Qt object exists.
    void finishCreation(const CPosition& position, const CStringUtf8& text, const CFontInfo& font,
                        const CFontInfo* altFont) {
        Base::setFont(font);
        Base::setAltFont(altFont != nullptr ? *altFont : font);
        Base::setPosition(position);
        if (m_adjustWidth && !hasLineFeed(text)) {
            adjustWidthToText(Base::displayText(text));
        }
    }
};

class CWidgetButton : public CButtonImpl<CWidgetControl> {
public:
    CWidgetButton(IButtonEvents* events, bool holdToClick, bool adjustWidth);

    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id,
                       const CFontInfo* altFont = nullptr) override;
    bool isDown() const override;
    void setDown(bool on) override;
    bool isCheckable() const override;
    void setCheckable(bool on) override;
    bool isChecked() const override;
    void setChecked(bool on) override;
    void click() override;
    void getText(CStringUtf8& text) const override;
    void applyText(const CStringUtf8& text) override;
    QString updateStyle() override;
    QtImageButton* button() const;
};

// The state-image row a button shows: pressed, hover and disabled rows as its style has
// them; a hold-to-click button shows its normal row while its press timer runs.
int buttonImageRow(const IButton& button, bool pressTimerRunning);

// Keeps one button of a set pressed (tab bars, radio choices made of buttons).
class CButtonsGroup {
public:
    // Appends the buttons of a null-terminated list.
    void addButtons(IButton* const* buttons);
    void check(IButton* button);
    void checkById(int id);
    void checkByIndex(int index);
    void setHighlighted(IButton* button, bool on);
    void setHighlightedById(int id, bool on);
    void setHighlightedByIndex(int index, bool on);
    void uncheckAll();
    IButton* checkedButton() const;
    int checkedIndex() const;
    int checkedId() const;
    bool isPressedById(int id) const;
    void setEnabled(bool on);
    bool hasLiveButton() const;
    bool isEmpty() const { return m_entries.empty(); }
    int size() const { return static_cast<int>(m_entries.size()); }
    // Throws std::out_of_range past the end.
    IButton* buttonAt(int index) const;
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        IButton* button;
        bool held;
        int savedFlags;
    };
    static bool isLive(const Entry& e) { return e.button->window().isCreated(); }
    Entry* findLive(IButton* button);
    IButton* findById(int id) const;
    static void press(Entry& e);
    static void release(Entry& e);

    std::vector<Entry> m_entries;
};

}  // namespace Zevaz::scl
