#pragma once

#include <QtGlobal>
#include <map>
#include <memory>
#include <vector>

#include "controls/control/Control.h"
#include "controls/images/Image.h"
#include "controls/paint/Gradient.h"

class QTableView;

namespace Zevaz::scl {

class CGrid;
class QtTableDataModel;
class QtCustomHeaderView;

// One icon: in the grid's registry all three are set; in the lists a sink returns
// only the name and the tool tip count.
struct CGridCellData {
    CStringUtf8 name;
    std::shared_ptr<CImage> image;
    CStringUtf8 toolTip;  // plain text; the grid shows it as it stands
};

struct CGridColumn {
    CStringUtf8 title;
    CStringUtf8 name;
    int width = 0;
    int alignment = 1;       // 0 left, 2 right, else centred
    int iconsAlignment = 1;  // 0 left, 1 centred, else right
    int headerAlignment = 1;
    ColorWord textColor = 0xFF000000;
    bool bold = false;
};

// The owner of a grid answers every question about its rows; the grid stores none.
class IGridEvents {
public:
    virtual ~IGridEvents() = default;
    virtual int getRowCount(CGrid* grid) = 0;
    virtual CStringUtf8 getCellValue(CGrid* grid, int row, const CStringUtf8& column) = 0;
    virtual ColorWord getCellTextColor(CGrid* /*grid*/, int /*row*/, int /*column*/,
                                       ColorWord color) {
        return color;
    }
    virtual ColorWord getCellBackgroundColor(CGrid* /*grid*/, int /*row*/, int /*column*/,
                                             ColorWord color) {
        return color;
    }
    virtual CFontInfo getCellFont(CGrid* /*grid*/, int /*row*/, int /*column*/,
                                  const CFontInfo& font) {
        return font;
    }
    virtual bool isSortable(CGrid* /*grid*/) { return false; }
    virtual void onSortChanged(CGrid* /*grid*/, const CStringUtf8& /*column*/, bool /*ascending*/) {
    }
    virtual void onSelectionChanged(CGrid* /*grid*/, int /*row*/, int /*previous*/) {}
    virtual void onCellClicked(CGrid* /*grid*/, int /*row*/, int /*column*/) {}
    virtual void onRowDoubleClicked(CGrid* /*grid*/, int /*row*/, int /*column*/) {}
    virtual std::vector<CGridCellData> getCellImages(CGrid* /*grid*/, int /*row*/,
                                                     const CStringUtf8& /*column*/) {
        return {};
    }
    virtual void adjustCellIcon(CGrid* /*grid*/, int /*row*/, const CStringUtf8& /*column*/,
                                CGridCellData& /*icon*/) {}
    virtual void onBeforeRefresh(CGrid* /*grid*/) {}
    virtual void onAfterRefresh(CGrid* /*grid*/) {}
    virtual bool hasRowHeights(CGrid* /*grid*/) { return false; }
    virtual int getRowHeight(CGrid* /*grid*/, int /*row*/, int /*defaultHeight*/) { return -1; }
    virtual CStringUtf8 getColumnToolTip(CGrid* grid, const CStringUtf8& column);
    virtual CStringUtf8 getCellTooltip(CGrid* grid, int row, const CStringUtf8& column) {
        return getCellValue(grid, row, column);
    }
};

// The table control: a header over rows that the sink describes.
class CGrid : public CWidgetControl {
public:
    explicit CGrid(IGridEvents* events);
    ~CGrid() override;

    void create(IWindow* parent, const CPosition& position, const CFontInfo& font,
                const CFontInfo& headerFont, int flags, int id);

    // Columns.
    void addColumn(const CGridColumn& column);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const CGridColumn& columnAt(int index) const { return m_columns.at(index); }
    int columnIndex(const CStringUtf8& name) const;
    std::vector<CStringUtf8> columnNames() const;
    void setColumnTitle(const CStringUtf8& name, const CStringUtf8& title);
    CStringUtf8 columnTitle(const CStringUtf8& name) const;
    int columnAlignment(const CStringUtf8& name) const;
    ColorWord columnTextColor(const CStringUtf8& name) const;
    int columnWidth(const CStringUtf8& name) const;
    int columnWidthAt(int index) const { return m_columns.at(index).width; }
    int columnSectionWidth(const CStringUtf8& name) const;
    int sectionWidth(int index) const;
    void resizeColumn(const CStringUtf8& name, int width);
    // The column's own width, which the form's rules scale from at every resize, and its
    // section with it.
    void setColumnWidth(const CStringUtf8& name, int width);
    void resizeSection(int index, int width);
    void setColumnBackground(int index, std::shared_ptr<CImage> image);
    std::shared_ptr<CImage> columnBackground(int index) const;

    // Icons.
    // Registering a name again replaces its picture and tooltip.
    void addIcon(const CGridCellData& icon);
    CGridCellData findIcon(const CStringUtf8& name) const;
    void clearIcons() { m_icons.clear(); }

    // Settings that repaint.
    void setSpaceBetweenIcons(int pixels);
    int spaceBetweenIcons() const { return m_spaceBetweenIcons; }
    void setCellTextPadding(int pixels);
    int cellTextPadding() const { return m_cellTextPadding; }
    void setRowSelectionColor(ColorWord color);
    void setRowSelectionTextColor(ColorWord color);
    void setRowBorderLineColor(ColorWord color);
    void setHeaderGradient(std::unique_ptr<CGradient> gradient) {
        m_gradient = std::move(gradient);
    }
    const CGradient* headerGradient() const { return m_gradient.get(); }

    // Sorting: the sink orders its rows in onSortChanged.
    void setSortColumn(const CStringUtf8& name, bool ascending);
    const CStringUtf8& sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    void applySort();
    template <typename T>
    void refreshSort(const T& /*any*/) {
        applySort();
    }
    void setSortIndicatorShown(bool on);
    bool isSortIndicatorShown() const;

    // Selection and scrolling; changes made here are not reported.
    int selectedRow() const;
    void selectRow(int row);
    void clearSelection();
    void scrollToRow(int row);

    // Geometry.
    int rowHeight() const;
    int configuredRowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    void applyRowHeight(int height);
    int headerHeight() const;
    int configuredHeaderHeight() const { return m_headerHeight; }
    void setHeaderHeight(int height);
    void applyHeaderHeight(int height);
    void setHeaderFont(const CFontInfo& font);
    const CFontInfo& headerFont() const { return m_headerFont; }
    void setHeaderTextPadding(int pixels);
    int headerTextPadding() const { return m_headerTextPadding; }
    bool applyHeaderSectionStyle();
    void setHeaderVisible(bool show);
    CPosition cellTextRect(int row, const CStringUtf8& column);

    void setFont(const CFontInfo& font) override;
    void destroyWindow() override;
    QString updateStyle() override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;

    IGridEvents* events() const { return m_events; }
    QTableView* view() const;
    QtCustomHeaderView* header() const;
    QtTableDataModel* model() const { return m_model.get(); }

    // Skin fields, written directly by the skin loader.
    CImage headerBackground;
    CImageMatrix headerFace;  // row 0 pressed, row 1 hovered
    CImageMatrix sectionSeparator;
    CImageMatrix sortImage;  // row 0 ascending, row 1 descending
    bool sectionSeparatorEnabled = true;
    // The columns keep the widths they are given: the last one does not stretch over the
    // rest of the view and the player does not drag section edges. Read at creation.
    bool keepColumnsWidth = false;
    CStringUtf8 sortUpPath;
    CStringUtf8 sortDownPath;
    ColorWord backgroundColor = 0;
    bool backgroundColorSet = false;
    ColorWord oddRowColor = 0;
    ColorWord evenRowColor = 0;
    bool oddRowColorSet = false;
    bool evenRowColorSet = false;
    bool drawFocus = true;
    bool cellToolTips = true;
    ColorWord rowSelectionColor = 0;
    ColorWord rowSelectionTextColor = 0;
    ColorWord rowBorderLineColor = 0;

private:
    void applyHeaderPaddingStyle();
    void repaintIfCreated();

    std::vector<CGridColumn> m_columns;
    CFontInfo m_headerFont;
    CStringUtf8 m_sortColumn;
    bool m_sortAscending = true;
    std::map<int, std::shared_ptr<CImage>> m_columnBackgrounds;
    std::vector<CGridCellData> m_icons;
    int m_spaceBetweenIcons = 0;
    int m_headerTextPadding = 5;
    int m_cellTextPadding = 5;
    std::unique_ptr<CGradient> m_gradient;
    IGridEvents* m_events;  // not owned
    int m_headerHeight = 0;
    int m_rowHeight = 0;
    std::unique_ptr<QtTableDataModel> m_model;
};

}  // namespace Zevaz::scl
