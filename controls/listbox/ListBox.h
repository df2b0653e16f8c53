#pragma once

#include <QtGlobal>

#include "controls/control/Control.h"
#include "controls/images/Image.h"

namespace Zevaz::scl {

class CListBox;
class QtCustomListBox;

// What a list box tells its owner; only the user's actions reach it.
class IListBoxEvents {
public:
    virtual ~IListBoxEvents() = default;
    // Row -1: no current row.
    virtual void onCurrentRowChanged(CListBox* /*list*/, int /*row*/) {}
    virtual void onRowClicked(CListBox* /*list*/, int /*row*/) {}
};

// A single-selection list of text rows with 64-bit values, drawn with skin row backgrounds.
class CListBox : public CWidgetControl {
public:
    explicit CListBox(IListBoxEvents* events) : m_events(events) {}
    ~CListBox() override;

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id);
    void addItem(const CStringUtf8& text, qint64 value);
    void clear();
    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    bool hasSelection() const;
    void clearSelection();
    CStringUtf8 itemText(int row) const;
    void setItemText(int row, const CStringUtf8& text);
    qint64 itemData(int row) const;
    void setItemData(int row, qint64 value);
    void setItemImage(int row, int n);
    void removeItemWidget(int row);
    void sortItems(bool ascending);
    void setTransparentBackground(bool on);
    void setNoBorder(bool on);
    void setRightToLeft(bool on);

    bool preferredSize(CSize& size) override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;
    QString updateStyle() override;

    IListBoxEvents* events() const { return m_events; }
    // Normal row background (0, 0) and, when there are two rows, the selected one (0, 1).
    QBrush rowBackground(bool selected);

    // Skin fields, filled by the skin loader before createControl.
    CImageMatrix itemBackground;
    CImageMatrix itemImages;
    CFontInfo itemFont;
    CFontInfo selectedItemFont;

private:
    QtCustomListBox* list() const;

    IListBoxEvents* m_events;  // not owned
    bool m_transparentBackground = false;
    bool m_rightToLeft = false;
    bool m_noBorder = false;
};

}  // namespace Zevaz::scl
