#pragma once

#include <memory>

#include "controls/control/ControlBitmap.h"
#include "controls/paint/Gradient.h"

namespace Zevaz::scl {

class IStatic;
class QtCustomLabel;

// A static's events; the defaults answer neutrally.
class IStaticEvents {
public:
    virtual ~IStaticEvents() = default;
    virtual void onStaticClicked(IStatic* /*control*/) {}
    // A link of the label's rich text was activated; true when the sink handled it.
    virtual bool onStaticLinkActivated(IStatic* /*control*/, const CStringUtf8& /*link*/) {
        return false;
    }
    // Asked before an info static shows its tool tip, which the sink may change.
    virtual bool onStaticToolTip(IStatic* /*control*/, const CPoint& /*global*/,
                                 CStringUtf8& text) {
        return !text.isEmpty();
    }
};

// Style flag of a static whose rows include a hover image; 0x20 (disabled image) is the base's.
constexpr int kFlagHoverImage = 0x8;

// The label of the library: a text, or one cell of an image.
class IStatic : public CControlBitmap {
public:
    ~IStatic() override = default;

    // Kind 0 makes a widget static, kind 1 a QML one; other kinds give null.
    static std::unique_ptr<IStatic> create(int kind, const CImageFont* characterImages = nullptr);

    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id) = 0;
    void createControlWithImage(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                const CFontInfo& font, const CImage& image, int flags, int id);
    virtual bool wordWrap() const = 0;
    virtual void setWordWrap(bool on) = 0;
    // The measure of a text as the static lays it out (info tips add their margins).
    virtual CSize textSize(const CStringUtf8& text, int maxWidth, const CFontInfo* font) const = 0;

    // The static as a control and as a window (the same object).
    virtual IControl& control() = 0;
    const IControl& control() const { return const_cast<IStatic*>(this)->control(); }
    IWindow& window() { return *control().controlWindow(); }
    const IWindow& window() const { return *control().controlWindow(); }

    void setImageCell(int column, int row);
    void updateImageCell() { setImageCell(m_column, m_row); }
    int imageColumn() const { return m_column; }
    int imageRow() const { return m_row; }
    void setKeepAspectRatio(bool on);
    void setCropToFit(bool on);
    bool keepAspectRatio() const { return m_keepAspectRatio; }
    bool cropToFit() const { return m_cropToFit; }
    // The client rectangle fitted to the shown cell.
    CPosition imageRect() const;
    CPosition imageRectInParent() const;
    void notifyClicked();
    void setCharacterImages(const CImageFont* images);
    const CImageFont* characterImages() const { return m_characterImages; }
    // Whether the label draws the text over the image (not when the image shows it).
    virtual bool drawsCaption() const { return m_characterImages == nullptr; }
    IStaticEvents* events() const { return m_events; }
    void setEvents(IStaticEvents* events) { m_events = events; }
    bool isInfo() const { return m_info; }
    void setInfo(bool on) { m_info = on; }

protected:
    const CImageFont* m_characterImages = nullptr;
    IStaticEvents* m_events = nullptr;
    CStringUtf8 m_displayText;
    int m_column = 0;
    int m_row = 0;
    bool m_keepAspectRatio = false;
    bool m_cropToFit = false;
    bool m_info = false;
};

// Doubles every lone "&" so that Qt shows it instead of taking it for a mnemonic.
CStringUtf8 escapeAmpersands(const CStringUtf8& text);
CStringUtf8 removeFirstAmpersand(const CStringUtf8& text);

// The logic of the static over a control base.
template <typename Base>
class CStaticImpl : public IStatic, public Base {
public:
    explicit CStaticImpl(const CImageFont* characterImages) { m_characterImages = characterImages; }

    IControl& control() override { return *this; }

    void getText(CStringUtf8& text) const override { text = m_displayText; }

    CSize textSize(const CStringUtf8& text, int maxWidth, const CFontInfo* font) const override {
        return Base::measureText(text, maxWidth, font);
    }

    void setText(const CStringUtf8& text) override {
        const CStringUtf8 display = Base::displayText(text);
        if (display == m_displayText && m_characterImages == nullptr) {
            return;
        }
        m_displayText = display;
        if (m_characterImages != nullptr) {
            m_images.split(m_characterImages->renderText(text), 1, 1);
        }
        setWordWrap(hasLineFeed(m_displayText));
        this->applyText(m_displayText);
        const CPosition before = Base::getFrameRect();
        Base::applyGeometry();
        const CPosition after = Base::getFrameRect();
        if (after.w < before.w || after.h < before.h) {
            if (IWindow* parent = Base::getParent(false)) {
                parent->invalidate();
            }
        }
    }

    void setEnabled(bool on) override {
        Base::setEnabled(on);
        if (!m_images.isEmpty() && m_images.rows() >= 2 &&
            (Base::flags() & kFlagDisabledImage) != 0) {
            m_row = on ? 0 : ((Base::flags() & kFlagHoverImage) != 0 ? 2 : 1);
        }
    }

    bool preferredSize(CSize& size) override {
        if (m_images.isEmpty()) {
            const CPosition& p = Base::position();
            size = textSize(m_displayText, p.hasWidth ? p.w : 0, nullptr);
        } else {
            size = scaledCellSize(*this, m_images.cellWidth(), m_images.cellHeight());
        }
        return true;
    }

    void onPreferredSizeApplied() override {
        const IWindow* parent = Base::getParent(false);
        if (parent == nullptr || !parent->isCreated()) {
            return;
        }
        clipToParent(parent->getClientRect());
    }

    CControlState saveState(int flags) override {
        const bool created = Base::isCreated();
        const bool wrap = created && wordWrap();
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            state.emplace_front(wrap);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        bool wrap = false;
        takeControlState(state, wrap);
        Base::recreate(object, id, state);
        if (Base::isCreated()) {
            if (wordWrap() != wrap) {
                setWordWrap(wrap);
            }
            // The stored text outlives the old label; the new one shows it too.
            this->applyText(m_displayText);
        }
    }

protected:
    // Steps after the Qt object exists: text, image cell, font and position.
    void finishCreation(const CPosition& position, const CStringUtf8& text, const CFontInfo& font) {
        if (!text.isEmpty()) {
            setText(text);
        } else if (m_characterImages != nullptr) {
            setText(m_displayText);
        }
        if (!m_images.isEmpty()) {
            setImageCell(m_column, m_row);
        }
        this->setFont(font);
        this->setPosition(position);
    }

    // Shrinks an open size so that the static stays inside its parent.
    void clipToParent(const CPosition& parentRect) {
        CPosition& p = Base::m_position;
        const int left = p.left();
        const int top = p.top();
        const int pl = parentRect.left();
        const int pt = parentRect.top();
        const int pr = parentRect.right();
        const int pb = parentRect.bottom();
        if (p.hAnchor != 0 && left < pl && left + p.w > pl) {
            p.w -= p.hAnchor == 1 ? 2 * (pl - left) : (pl - left);
        }
        if (p.vAnchor != 0 && top < pt && top + p.h > pt) {
            p.h -= p.vAnchor == 1 ? 2 * (pt - top) : (pt - top);
        }
        const int l2 = p.left();
        if (!p.hasWidth && p.hAnchor != 2 && l2 < pr && l2 + p.w > pr) {
            const int over = l2 + p.w - pr;
            p.w -= p.hAnchor == 1 ? 2 * over + 1 : over;
        }
        const int t2 = p.top();
        if (!p.hasHeight && p.vAnchor != 2 && t2 < pb && t2 + p.h > pb) {
            const int over = t2 + p.h - pb;
            p.h -= p.vAnchor == 1 ? 2 * over + 1 : over;
        }
        p.w = std::max(p.w, 0);
        p.h = std::max(p.h, 0);
    }
};

// Instantiated once, in Static.cpp, for the same reason as the combo box's.
extern template class CStaticImpl<CWidgetControl>;

// The widget static over a custom label.
class CWidgetStatic : public CStaticImpl<CWidgetControl> {
public:
    explicit CWidgetStatic(const CImageFont* characterImages = nullptr)
        : CStaticImpl<CWidgetControl>(characterImages) {}
    ~CWidgetStatic() override;

    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
    bool wordWrap() const override;
    void setWordWrap(bool on) override;
    void applyText(const CStringUtf8& text) override;
    void detach() override;
    void destroyWindow() override;
    QString updateStyle() override;
    QtCustomLabel* label() const;

protected:
    // Builds the label; a hyperlink sets it up as a link.
    void createLabel(IWindow* parent, int flags, int id);
    void forgetLabel();
};

}  // namespace Zevaz::scl
