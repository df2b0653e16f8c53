#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "controls/control/Control.h"
#include "controls/images/Image.h"
#include "controls/paint/StateImage.h"

class QLineEdit;

namespace Zevaz::scl {

class IComboBox;

// What a combo box tells its owner; only the user's actions reach it.
class IComboBoxEvents {
public:
    virtual ~IComboBoxEvents() = default;
    // The user chose another item.
    virtual void onComboSelChanged(IComboBox* /*combo*/, int /*index*/) {}
    // The list is about to drop down; the owner may still fill it.
    virtual void onComboPopup(IComboBox* /*combo*/) {}
};

// A drop-down list of items (text, 64-bit data, optional icon) over a state image.
class IComboBox {
public:
    explicit IComboBox(IComboBoxEvents* events) : m_events(events) {}
    IComboBox(const IComboBox&) = delete;
    IComboBox& operator=(const IComboBox&) = delete;
    virtual ~IComboBox() = default;

    // Common tail of the concrete classes: font, then position.
    virtual void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                               int flags, int id) = 0;
    virtual int count() const = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;
    virtual CStringUtf8 itemText(int index) const = 0;
    virtual void setItemText(int index, const CStringUtf8& text) = 0;
    virtual qint64 itemData(int index) const = 0;
    virtual void setItemData(int index, qint64 value) = 0;
    virtual void addItem(const CStringUtf8& text, qint64 data) = 0;
    virtual void removeItem(int index) = 0;
    virtual void setItemImage(int index, const CImage& image) = 0;
    virtual void setMaxVisibleItems(int n) = 0;
    virtual void clear() = 0;
    virtual bool isEditable() const = 0;
    virtual void setEditable(bool on) = 0;
    virtual void setStyleSheet(const CStringUtf8& text) = 0;

    // The window and control of this object (the same object).
    virtual IWindow* comboWindow() = 0;

    void setPressed(bool on);
    void setAlign(int align);
    void setVAlign(int valign);
    bool isPressed() const { return m_pressed; }
    int align() const { return m_align; }
    int valign() const { return m_valign; }
    IComboBoxEvents* events() const { return m_events; }
    // The skin image: one column of state rows (normal, pressed, hot, disabled).
    CImageMatrix& images() { return m_images; }
    const CImageMatrix& images() const { return m_images; }
    // True when created without image cells: the standard Qt look is drawn.
    bool hasNoImage() const { return m_noImage; }

    // 2 rows, plus the hot row (flag 0x8) and the disabled row (flag 0x20).
    static int imageRowCount(int flags);
    // Kind 0 gives a widget combo box, kind 1 a QML one; any other kind null.
    static std::unique_ptr<IComboBox> create(int kind, IComboBoxEvents* events);

protected:
    void createTail(const CPosition& position, const CFontInfo& font);

    CImageMatrix m_images;
    bool m_noImage = true;

private:
    void changed(int& field, int value);
    void redraw();

    int m_align = 1;
    int m_valign = 1;
    bool m_pressed = false;
    IComboBoxEvents* m_events;
};

// Sizing, state flags and the state carried across a re-creation, shared by both worlds.
template <typename Base>
class CComboBoxImpl : public IComboBox, public Base {
public:
    explicit CComboBoxImpl(IComboBoxEvents* events) : IComboBox(events) {}

    IWindow* comboWindow() override { return this; }

    bool preferredSize(CSize& size) override {
        if (m_noImage || m_images.isEmpty()) {
            const int frameHeight = Base::getFrameRect().h;
            size = CSize(Base::m_position.w, frameHeight > 0 ? frameHeight : Base::m_position.h);
            return true;
        }
        imageCellSize(*this, m_images, size);
        return true;
    }

    int visualState() const override { return Base::visualState() + (isPressed() ? 8 : 0); }

    CControlState saveState(int flags) override {
        std::vector<std::pair<CStringUtf8, qint64>> items;
        int index = -1;
        bool editable = false;
        const bool created = Base::isCreated();
        if (created) {
            for (int i = 0; i < count(); ++i) {
                items.emplace_back(itemText(i), itemData(i));
            }
            index = currentIndex();
            editable = isEditable();
        }
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            state.emplace_front(std::move(items));
            state.emplace_front(index);
            state.emplace_front(editable);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        bool editable = false;
        int index = -1;
        std::vector<std::pair<CStringUtf8, qint64>> items;
        const bool haveItems = takeControlState(state, editable) &&
                               takeControlState(state, index) && takeControlState(state, items);
        Base::recreate(object, id, state);
        // The new Qt object starts non-editable; the restored flag then builds a new edit.
        setEditable(false);
        if (haveItems) {
            if (static_cast<int>(items.size()) != count()) {
                clear();
                for (const auto& [text, data] : items) {
                    addItem(text, data);
                }
            }
            if (index != currentIndex() && index <= count() - 1) {
                setCurrentIndex(index);
            }
        }
        setEditable(editable);
    }
};

// Instantiated once, in ComboBox.cpp: the inline constructor needs the vtable, so every source
// that includes this header would otherwise instantiate all of its members again.
extern template class CComboBoxImpl<CWidgetControl>;

class QtCustomComboBox;

// The widget combo box, drawn by a QtCustomComboBox.
class CWidgetComboBox : public CComboBoxImpl<CWidgetControl> {
public:
    explicit CWidgetComboBox(IComboBoxEvents* events) : CComboBoxImpl(events) {}
    ~CWidgetComboBox() override;

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    int count() const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    CStringUtf8 itemText(int index) const override;
    void setItemText(int index, const CStringUtf8& text) override;
    qint64 itemData(int index) const override;
    void setItemData(int index, qint64 value) override;
    void addItem(const CStringUtf8& text, qint64 data) override;
    void removeItem(int index) override;
    void setItemImage(int index, const CImage& image) override;
    void setMaxVisibleItems(int n) override;
    void clear() override;
    bool isEditable() const override;
    void setEditable(bool on) override;
    void setStyleSheet(const CStringUtf8& text) override { m_styleSheet = text; }

    void getText(CStringUtf8& text) const override;
    void setText(const CStringUtf8& text) override;
    // The skin's style sheet replaces the colour rule built from the font.
    QString updateStyle() override;

    // The inner line edit while editable; null otherwise.
    QLineEdit* lineEdit() const;

private:
    QtCustomComboBox* combo() const;

    CStringUtf8 m_styleSheet;
};

}  // namespace Zevaz::scl
