/*
 * Joins a list header from two halves: a plain base class that holds the sort, the search text and
 * the controls, and a template that ties it to a widget or a QML panel. The base reaches its panel
 * through headerDialog() and headerPanel(), which the template answers with itself. Input arrives
 * through the edit and combo box events and goes on to the data processor, which supplies the
 * columns in return.
 */
#pragma once

#include <memory>
#include <vector>

#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// What the owner of a list header supplies: its sortable columns and what to do with the
// chosen sort and search text.
class IItemsListHeaderPanelDataProcessor {
public:
    virtual ~IItemsListHeaderPanelDataProcessor() = default;
    // Asked for each sortable column while the combo box is filled; the title is put into the
    // ascending and the descending entry text.
    virtual kel::base::CStringUtf8 columnTitle(const kel::base::CStringUtf8& column) = 0;
    // The order returned is the order of the combo box entries.
    virtual std::vector<kel::base::CStringUtf8> sortableColumns() = 0;
    virtual void onSortChanged(const kel::base::CStringUtf8& column, bool ascending) = 0;
    // May be called with the same text as before, so it should not count on a change.
    virtual void onSearchTextChanged(const kel::base::CStringUtf8& text) = 0;
};

// A search field and a sort choice above a list. The sort chosen in the combo box is
// remembered per layout for the rest of the run.
class IItemsListHeaderPanel : public scl::IEditEvents, public scl::IComboBoxEvents {
public:
    // The edit field and the combo box hold this object as their event receiver, so it must not be
    // duplicated.
    IItemsListHeaderPanel(const IItemsListHeaderPanel&) = delete;
    IItemsListHeaderPanel& operator=(const IItemsListHeaderPanel&) = delete;
    ~IItemsListHeaderPanel() override;

    // Kind 0 widget, 1 QML, other kinds null.
    static std::unique_ptr<IItemsListHeaderPanel> create(
        int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
        IItemsListHeaderPanelDataProcessor* processor, const kel::base::CStringUtf8& layoutPath);

    void onEditTextChanged(scl::IEdit* edit) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;

    // Applies a sort from code: the processor is told, but the choice is not remembered for later
    // headers.
    void setSort(const kel::base::CStringUtf8& column, bool ascending);
    void setSearchText(const kel::base::CStringUtf8& text);
    // Asks the processor for the columns again and refills the combo box.
    void fillColumns();

    const kel::base::CStringUtf8& sortColumn() const { return m_sortColumn; }
    bool ascending() const { return m_ascending; }
    const kel::base::CStringUtf8& searchText() const { return m_searchText; }
    scl::IEdit& searchEdit() { return *m_search; }
    scl::IComboBox& columnsBox() { return *m_columns; }
    scl::IStatic& sortByStatic() { return *m_sortBy; }

    // The run's remembered sorts, by dialog type.
    static void clearRememberedSorts();

    // Answered by the derived class, so these three must not be called from this class's
    // constructor or destructor.
    virtual gui::IZevazDialog& headerDialog() = 0;
    virtual const gui::IZevazDialog& headerDialog() const = 0;
    virtual gui::IZevazPanel& headerPanel() = 0;

protected:
    IItemsListHeaderPanel(int kind, IItemsListHeaderPanelDataProcessor* processor,
                          kel::base::CStringUtf8 layoutPath);

    kel::base::CStringUtf8 headerLayoutPath() const;
    void restoreSort();
    void rememberSort();
    void createHeaderControls();

private:
    void selectCurrentEntry();
    int columnIndex(const kel::base::CStringUtf8& column) const;

    // Not owned and may be null; otherwise it must outlive the header's use, as events call it
    // directly.
    IItemsListHeaderPanelDataProcessor* m_processor;
    kel::base::CStringUtf8 m_layoutPath;
    // The processor's latest answer; a column's position here gives its combo box entries.
    std::vector<kel::base::CStringUtf8> m_sortable;
    // Empty while no sort is chosen; m_ascending then has no effect.
    kel::base::CStringUtf8 m_sortColumn;
    bool m_ascending = true;
    kel::base::CStringUtf8 m_searchText;
    std::unique_ptr<scl::IEdit> m_search;
    std::unique_ptr<scl::IStatic> m_sortBy;
    std::unique_ptr<scl::IComboBox> m_columns;
};

template <class PanelBase>
class CItemsListHeaderPanelImpl : public PanelBase, public IItemsListHeaderPanel {
public:
    // PanelBase stands first in the base list and is therefore built first, which is what allows
    // kind() to be asked for the second base. The panel gets no owner.
    CItemsListHeaderPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                              IItemsListHeaderPanelDataProcessor* processor,
                              kel::base::CStringUtf8 layoutPath)
        : PanelBase(dataModel, pump, nullptr, false),
          IItemsListHeaderPanel(this->kind(), processor, std::move(layoutPath)) {}

    kel::base::CStringUtf8 getLayoutPath() const override { return headerLayoutPath(); }
    // Equal to the layout path, which makes the remembered sort one per layout.
    kel::base::CStringUtf8 getDialogType() const override { return headerLayoutPath(); }
    void loadLayout() override {
        // Restored before the base loads the layout, so that the combo box can be filled with the
        // remembered entry selected.
        restoreSort();
        PanelBase::loadLayout();
    }
    void createControls() override {
        PanelBase::createControls();
        createHeaderControls();
    }
    gui::IZevazDialog& headerDialog() override { return *this; }
    const gui::IZevazDialog& headerDialog() const override { return *this; }
    gui::IZevazPanel& headerPanel() override { return *this; }
};

}  // namespace Zevaz::forms
