#pragma once

#include <memory>
#include <vector>

#include "controls/control/Control.h"
#include "controls/images/Image.h"

namespace Zevaz::scl {

class ITouchedListView;

// A placed text or image element of a cell style.
struct CTouchedListElement {
    CPosition position;
    CScalingInfo scaling;
    CFontInfo font;
    // The skin gave the element a font of its own: the list's font (which a window's scaling
    // sets again) never replaces it.
    bool ownFont = false;
    bool capitalize = false;
};

// One named look of a cell, from the skin.
struct CTouchedListViewCellStyle {
    CStringUtf8 name;
    int cellWidth = 0;
    int cellHeight = 0;
    CScalingInfo scaling;
    ColorWord selectedTextColor = 0;
    CImageMatrix background;  // row 0 normal, row 1 selected
    ColorWord backgroundColor = 0;
    ColorWord selectedBackgroundColor = 0;
    CPosition backgroundRect;
    CTouchedListElement leftImage, leftText, leftSubText;
    CTouchedListElement rightImage, rightText, rightSubText;
    CPoint controlCentre{-666, -666};
};

// The content of one cell, filled by the sink on every paint.
struct CTouchedListViewCellData {
    CImage image;
    ColorWord color = 0;
    CImage leftImage;
    CStringUtf8 leftText;
    ColorWord leftTextColor = 0;
    CStringUtf8 leftSubText;
    ColorWord leftSubTextColor = 0;
    CImage rightImage;
    CStringUtf8 rightText;
    ColorWord rightTextColor = 0;
    CStringUtf8 rightSubText;
    ColorWord rightSubTextColor = 0;
    IWindow* control = nullptr;  // not owned
};

// The content of one header cell, filled by the sink on every paint. It starts with the
// header's background colour and the header font's colour.
struct CTouchedListViewHeaderCellData {
    CImage image;
    ColorWord color = 0;
    CStringUtf8 text;
    ColorWord textColor = 0;
};

// The list asks its owner for everything: it stores no items.
class ITouchedListViewEvents {
public:
    virtual ~ITouchedListViewEvents() = default;
    virtual int getItemCount(ITouchedListView* view) = 0;
    virtual int getColumnCount(ITouchedListView* /*view*/) { return 1; }
    virtual CStringUtf8 getCellStyle(ITouchedListView* /*view*/, int /*row*/, int /*column*/) {
        return {};
    }
    virtual void prepareCell(ITouchedListView* /*view*/, int /*row*/, int /*column*/,
                             bool /*selected*/, CTouchedListViewCellData& /*cell*/) {}
    // (-1, -1) when the selection was cleared.
    virtual void onSelectionChanged(ITouchedListView* /*view*/, int /*row*/, int /*column*/) {}
    virtual void onCellClicked(ITouchedListView* /*view*/, int /*row*/, int /*column*/,
                               const CPoint& /*point*/) {}
    virtual bool onCellTapAndHold(ITouchedListView* /*view*/, int /*row*/, int /*column*/,
                                  const CPoint& /*point*/) {
        return false;
    }
    virtual bool hasHeader(ITouchedListView* /*view*/) { return false; }
    virtual void prepareHeaderCell(ITouchedListView* /*view*/, int /*column*/,
                                   CTouchedListViewHeaderCellData& /*cell*/) {}
    virtual void onBeforeReload(ITouchedListView* /*view*/) {}
    virtual void onAfterLayout(ITouchedListView* /*view*/) {}
};

// The finger-friendly list: cells drawn from named styles, scrolled kinetically.
class ITouchedListView {
public:
    ITouchedListView(ITouchedListViewEvents* events, bool standardScrollBars)
        : m_events(events), m_standardScrollBars(standardScrollBars) {
        m_styles.emplace_back();
    }
    ITouchedListView(const ITouchedListView&) = delete;
    ITouchedListView& operator=(const ITouchedListView&) = delete;
    virtual ~ITouchedListView() = default;

    virtual void releaseImages();
    virtual void restoreImages();
    virtual void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                               int flags, int id) = 0;
    virtual void setBackgroundCell(int column, int row) = 0;
    virtual int selectedIndex() const = 0;
    virtual void setSelectedIndex(int index) = 0;
    virtual void clearSelectionNow() = 0;
    virtual void clearSelectionAnimated() { clearSelectionAnimated(-1); }
    virtual void clearSelectionDelayed() = 0;
    virtual void clearSelectionAnimated(int index) = 0;
    virtual void scrollToStart() = 0;
    virtual void reload(int firstChanged) = 0;
    virtual void showBackground() = 0;
    virtual void hideBackground() = 0;
    virtual void updateBackground() = 0;
    virtual IWindow* listWindow() = 0;

    // Kind 0 gives a widget list, kind 1 a QML one; other kinds null.
    static std::unique_ptr<ITouchedListView> create(int kind, ITouchedListViewEvents* events,
                                                    bool standardScrollBars);

    void reloadAll();
    void reloadAllHandler(int /*any*/) { reloadAll(); }
    // The cells' sizes, their parts' places and the parts' own fonts as laid out when the list
    // was made: the form's rule scales them from there, as it scales the list.
    void keepLaidOutCells() { m_laidOutStyles = m_styles; }
    // The cells at the scale that takes the layout's size to scaled, each by its rule; from
    // the laid-out cells, so that no resize scales them twice.
    void scaleCells(const CSize& layout, const CSize& scaled, bool alt);
    void reloadFrom(int item);
    void setHorizontal(bool on);
    bool isHorizontal() const { return m_horizontal; }
    bool standardScrollBars() const { return m_standardScrollBars; }
    // The overshoot mode of kinetic scrolling: 2 lets a drag or fling overshoot the list's
    // ends, 0 stops at them. Read when the view is created.
    int kineticMode() const { return m_kineticMode; }
    void setKineticMode(int mode) { m_kineticMode = mode; }
    // Whether the selected row is drawn as selected; a change clears the selection.
    bool selectionEnabled() const { return m_selectionEnabled; }
    void setSelectionEnabled(bool on);
    std::vector<CStringUtf8> styleNames() const;

    // The first style of that name; an unknown name renames a still unnamed
    // default style, else adds a style.
    CTouchedListViewCellStyle& styleByName(const CStringUtf8& name);
    // The first style of that name, else the default style; adds nothing.
    const CTouchedListViewCellStyle& findStyle(const CStringUtf8& name) const;
    const std::vector<CTouchedListViewCellStyle>& styles() const { return m_styles; }

    ITouchedListViewEvents* events() const { return m_events; }
    CImageMatrix& images() { return m_images; }
    int backgroundColumn() const { return m_backgroundColumn; }
    int backgroundRow() const { return m_backgroundRow; }

    // The header row, from the skin: its size, rule, picture and colour (a cell without a
    // picture is filled with the colour), and where and in which font its text goes (placed
    // in the header cell; the whole cell, centred, when the skin gives no place).
    int headerCellWidth = 0;
    int headerCellHeight = 0;
    CScalingInfo headerScaling;
    CImage headerBackground;
    ColorWord headerColor = 0;
    CTouchedListElement headerText;

protected:
    CImageMatrix m_images;
    ITouchedListViewEvents* m_events;  // not owned
    int m_backgroundColumn = 0;
    int m_backgroundRow = 0;
    std::vector<CTouchedListViewCellStyle> m_styles;
    std::vector<CTouchedListViewCellStyle> m_laidOutStyles;
    bool m_standardScrollBars;
    int m_kineticMode = 2;
    bool m_selectionEnabled = true;
    bool m_horizontal = false;
};

class QtTouchedListView;
class QtQuickListView;

// Logic shared by the list variants over their control base.
template <typename Base>
class CTouchedListViewImpl : public ITouchedListView, public Base {
public:
    CTouchedListViewImpl(ITouchedListViewEvents* events, bool standardScrollBars)
        : ITouchedListView(events, standardScrollBars) {}

    IWindow* listWindow() override { return this; }

    void setFont(const CFontInfo& font) override {
        Base::setFont(font);
        for (CTouchedListViewCellStyle& style : m_styles) {
            if (!style.leftText.ownFont)
                style.leftText.font = font;
        }
        if (Base::isCreated() && Base::isVisible()) {
            Base::refresh();
        }
    }

    bool preferredSize(CSize& size) override {
        if (!m_images.isEmpty() && m_images.hasCell(m_backgroundColumn, m_backgroundRow)) {
            const CImage& picture = m_images.cellAt(m_backgroundColumn, m_backgroundRow);
            size = picture.size();
            if (Base::needsRelayout()) {
                const CScaler scaler = Base::currentScaler();
                size = CSize(scaler.scaleWidth(size.w), scaler.scaleHeight(size.h));
            }
        } else {
            size = Base::m_position.size();
        }
        return true;
    }
};

// The widget list, drawn by a QtTouchedListView.
class CWidgetTouchedListView : public CTouchedListViewImpl<CWidgetControl> {
public:
    CWidgetTouchedListView(ITouchedListViewEvents* events, bool standardScrollBars)
        : CTouchedListViewImpl(events, standardScrollBars) {}
    ~CWidgetTouchedListView() override;

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    void setBackgroundCell(int column, int row) override;
    int selectedIndex() const override;
    void setSelectedIndex(int index) override;
    void clearSelectionNow() override;
    void clearSelectionDelayed() override;
    void clearSelectionAnimated(int index) override;
    using ITouchedListView::clearSelectionAnimated;
    void scrollToStart() override;
    void reload(int firstChanged) override;
    void showBackground() override;
    void hideBackground() override;
    void updateBackground() override;
    void invalidate() override;
    void refresh() override;

    void setStandardScrollBars(bool on);
    QtTouchedListView* view() const;
    // Shows the QML list instead of the graphics view (not for a list with a header, which
    // the QML list does not draw); a created list is made again.
    bool usesQmlList() const { return m_qmlList; }
    void setQmlList(bool on);
    QtQuickListView* quickList() const;

private:
    bool m_qmlList = false;
};

}  // namespace Zevaz::scl
