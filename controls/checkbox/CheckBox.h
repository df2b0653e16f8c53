#pragma once

#include <cmath>
#include <memory>

#include "controls/control/ControlBitmap.h"

namespace Zevaz::scl {

class ICheckBox;

class ICheckBoxEvents {
public:
    virtual ~ICheckBoxEvents() = default;
    // The user changed the box (a radio button: only when it became checked).
    virtual void onCheckBoxClicked(ICheckBox* box) = 0;
};

// Style flags of a check box.
enum CheckBoxFlags {
    kCheckHoverImage = 0x8,
    kCheckDisabledImage = 0x20,
    kRadioJoinsGroup = 0x100,
    kRadioStartsGroup = 0x2000,
    kRadioFlags = kRadioJoinsGroup | kRadioStartsGroup,
};

// The two-state control, also the radio button: one image row per state and a caption.
class ICheckBox : public CControlBitmap {
public:
    ~ICheckBox() override = default;

    // Kind 0 makes a widget check box, kind 1 a QML one; other kinds give null.
    static std::unique_ptr<ICheckBox> create(int kind, ICheckBoxEvents* events);
    // Rows of the state image: unchecked, checked, then hover and disabled when flagged.
    static int imageRowCount(int flags);

    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id,
                               const CFontInfo* altFont = nullptr) = 0;
    // Cuts the skin image into its state rows, then creates the control.
    void createControlWithImage(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                const CFontInfo& font, const CImage& image, int flags, int id,
                                const CFontInfo* altFont = nullptr);
    virtual bool isDown() const = 0;
    virtual bool isChecked() const = 0;
    // With byClick on an enabled box the change is a click the sink hears; otherwise silent.
    virtual void setChecked(bool checked, bool byClick) = 0;
    virtual void click() = 0;

    virtual IControl& control() = 0;
    const IControl& control() const { return const_cast<ICheckBox*>(this)->control(); }
    IWindow& window() { return *control().controlWindow(); }
    const IWindow& window() const { return *control().controlWindow(); }

    bool isRadio() const;
    void fireClicked();

protected:
    bool m_radio = false;
    ICheckBoxEvents* m_events = nullptr;
};

template <typename Base>
class CCheckBoxImpl : public ICheckBox, public Base {
public:
    IControl& control() override { return *this; }

    int visualState() const override {
        int state = Base::visualState();
        if (Base::isCreated() && (isDown() || isChecked())) {
            state |= kStateDown;
        }
        return state;
    }

    CPoint textMarginsTopLeft() const override {
        if (m_noImage) {
            return {20, 0};
        }
        const CMargins m = Base::textMargins();
        if (m.left != 0 || m.top != 0) {
            return {m.left, m.top};
        }
        // The caption follows the picture as it is drawn: a form stretched out of its layout's
        // shape keeps the box square, and a gap scaled by the wider factor stranded the text.
        const int cell = m_images.cellWidth();
        if (cell <= 0) {
            return {2, 0};
        }
        const CPosition client = Base::isCreated() ? Base::getClientRect() : CPosition();
        const CSize picture =
            stateImageSize(*this, cell, m_images.cellHeight(), CSize(client.w, client.h));
        return {picture.w + static_cast<int>(std::lround(2.0 * picture.w / cell)), 0};
    }

    bool preferredSize(CSize& size) override {
        const CPosition& p = Base::position();
        const CSize text = Base::measureText(Base::text(), p.hasWidth ? p.w : 0, nullptr);
        const CPoint at = textMarginsTopLeft();
        if (m_noImage) {
            size = CSize(at.x + text.w, std::max(text.h, 20));
        } else {
            const CSize cell = scaledCellSize(*this, m_images.cellWidth(), m_images.cellHeight());
            size = CSize(std::max(cell.w, at.x + text.w), std::max(cell.h, at.y + text.h));
        }
        return true;
    }

    void setText(const CStringUtf8& text) override {
        this->applyText(Base::displayText(text));
        Base::refresh();
        Base::applyGeometry();
    }

    CControlState saveState(int flags) override {
        const bool checked = Base::isCreated() && isChecked();
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            state.emplace_front(checked);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        bool checked = false;
        takeControlState(state, checked);
        Base::recreate(object, id, state);
        if (Base::isCreated() && isChecked() != checked) {
            setChecked(checked, false);
        }
    }

protected:
    void finishCreation(const CPosition& position, const CStringUtf8& text, const CFontInfo& font,
                        const CFontInfo* altFont) {
        m_noImage = m_images.isEmpty();
        Base::setFont(font);
        Base::setAltFont(altFont != nullptr ? *altFont : font);
        Base::setPosition(position);
        setText(text);
    }
};

class CWidgetCheckBox : public CCheckBoxImpl<CWidgetControl> {
public:
    explicit CWidgetCheckBox(ICheckBoxEvents* events) { m_events = events; }

    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id,
                       const CFontInfo* altFont = nullptr) override;
    bool isDown() const override;
    bool isChecked() const override;
    void setChecked(bool checked, bool byClick) override;
    void click() override;
    void getText(CStringUtf8& text) const override;
    void applyText(const CStringUtf8& text) override;
    QString updateStyle() override;
};

}  // namespace Zevaz::scl
