/*
 * Keeps a list's search text and sort choice, mirrors them in the edit field and the combo box,
 * and hands changes to the processor. Each sortable column takes two neighbouring combo entries,
 * ascending then descending, and fillColumns(), selectCurrentEntry() and onComboSelChanged() all
 * depend on that order. A choice made in the combo box also goes into a map shared by all headers,
 * from which restoreSort() reads it back; a sort given through setSort() is not stored there.
 */
#include "lobby/menu/ItemsListHeaderPanel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "dialogs/web/WebFormHost.h"
#include "lobby/menu/MainMenuPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Dialog type -> (column, ascending), for the rest of the run (GUI thread only).
std::map<CStringUtf8, std::pair<CStringUtf8, bool>>& rememberedSorts() {
    // Built at the first call and shared, so two headers with the same dialog type use the same
    // entry.
    static std::map<CStringUtf8, std::pair<CStringUtf8, bool>> sorts;
    return sorts;
}

}  // namespace

IItemsListHeaderPanel::IItemsListHeaderPanel(int kind,
                                             IItemsListHeaderPanelDataProcessor* processor,
                                             CStringUtf8 layoutPath)
    : m_processor(processor),
      m_layoutPath(std::move(layoutPath)),
      m_search(scl::IEdit::create(kind, this)),
      m_sortBy(scl::IStatic::create(kind)),
      m_columns(scl::IComboBox::create(kind, this)) {}

IItemsListHeaderPanel::~IItemsListHeaderPanel() = default;

std::unique_ptr<IItemsListHeaderPanel> IItemsListHeaderPanel::create(
    int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
    IItemsListHeaderPanelDataProcessor* processor, const CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return std::make_unique<CItemsListHeaderPanelImpl<gui::CWidgetZevazPanel>>(
            dataModel, pump, processor, layoutPath);
    if (kind == scl::IWindow::Quick)
        return std::make_unique<CItemsListHeaderPanelImpl<gui::CQuickZevazPanel>>(
            dataModel, pump, processor, layoutPath);
    return nullptr;
}

void IItemsListHeaderPanel::clearRememberedSorts() {
    rememberedSorts().clear();
}

CStringUtf8 IItemsListHeaderPanel::headerLayoutPath() const {
    // The header's own path counts only if the skin has that node. As the path is also the dialog
    // type, headers that fall back to the common layout share one remembered sort.
    if (!m_layoutPath.isEmpty() && headerDialog().getResLoader().hasNode(m_layoutPath))
        return m_layoutPath;
    return gui::layoutVariant("/items_list_header_panel");
}

void IItemsListHeaderPanel::restoreSort() {
    const auto found = rememberedSorts().find(headerDialog().getDialogType());
    if (found == rememberedSorts().end())
        return;
    m_sortColumn = found->second.first;
    m_ascending = found->second.second;
}

void IItemsListHeaderPanel::rememberSort() {
    const CStringUtf8 type = headerDialog().getDialogType();
    // An empty column means no sort, so the entry is removed instead of being stored empty.
    if (m_sortColumn.isEmpty())
        rememberedSorts().erase(type);
    else
        rememberedSorts()[type] = {m_sortColumn, m_ascending};
}

void IItemsListHeaderPanel::createHeaderControls() {
    gui::IZevazDialog& dialog = headerDialog();
    gui::CResLoader& loader = dialog.getResLoader();
    scl::IWindow* form = headerPanel().panelForm().formWindow();
    // The search field is required, the other two controls are optional. The field starts with
    // m_searchText, which keeps a text set before the controls existed.
    loader.createEdit(form, -1, dialog.nodePath("/e-search"), 0, m_searchText, m_search.get());
    if (loader.hasNode(dialog.nodePath("/st-sort-by")))
        loader.createStatic(form, -1, dialog.nodePath("/st-sort-by"), 0,
                            dialog.getString("dlg.items-list-header.sort-by"), m_sortBy.get());
    if (loader.hasNode(dialog.nodePath("/cmb-columns")))
        loader.createComboBox(form, -1, dialog.nodePath("/cmb-columns"), 0, m_columns.get());
    // Needed even without a combo box, because it also checks the restored sort against the
    // processor's columns.
    fillColumns();
}

int IItemsListHeaderPanel::columnIndex(const CStringUtf8& column) const {
    const auto found = std::find(m_sortable.begin(), m_sortable.end(), column);
    return found == m_sortable.end() ? -1 : static_cast<int>(found - m_sortable.begin());
}

void IItemsListHeaderPanel::fillColumns() {
    // Without a processor the list is empty, so the loop below never reaches the null pointer.
    m_sortable = m_processor ? m_processor->sortableColumns() : std::vector<CStringUtf8>{};
    // A remembered column may no longer be offered. The sort then falls back to none, without
    // telling the processor or changing the remembered entry.
    if (!m_sortColumn.isEmpty() && columnIndex(m_sortColumn) < 0) {
        m_sortColumn = CStringUtf8();
        m_ascending = true;
    }
    if (!m_columns->comboWindow()->isCreated())
        return;
    gui::IZevazDialog& dialog = headerDialog();
    m_columns->clear();
    const CStringUtf8 ascending = dialog.getString("dlg.items-list-header.asc-sorting");
    const CStringUtf8 descending = dialog.getString("dlg.items-list-header.desc-sorting");
    for (const CStringUtf8& column : m_sortable) {
        const CStringUtf8 title = m_processor->columnTitle(column);
        // The item data holds the direction, 1 for ascending and 0 for descending;
        // onComboSelChanged() reads it back.
        m_columns->addItem(formatPlaceholders(ascending, {title}), 1);
        m_columns->addItem(formatPlaceholders(descending, {title}), 0);
    }
    selectCurrentEntry();
    m_columns->setMaxVisibleItems(static_cast<int>(2 * m_sortable.size()));
}

void IItemsListHeaderPanel::selectCurrentEntry() {
    if (!m_columns->comboWindow()->isCreated())
        return;
    const int index = columnIndex(m_sortColumn);
    // Column 2 is entry 4 when ascending and entry 5 when descending; an unknown or empty column
    // clears the selection with -1.
    m_columns->setCurrentIndex(index < 0 ? -1 : 2 * index + (m_ascending ? 0 : 1));
}

void IItemsListHeaderPanel::setSort(const CStringUtf8& column, bool ascending) {
    m_sortColumn = column;
    m_ascending = ascending;
    // The column is not checked against the sortable ones: an unknown one still reaches the
    // processor and leaves the combo box with nothing selected.
    if (m_processor)
        m_processor->onSortChanged(column, ascending);
    selectCurrentEntry();
}

void IItemsListHeaderPanel::setSearchText(const CStringUtf8& text) {
    if (text != m_searchText) {
        m_searchText = text;
        if (m_search->window().isCreated())
            m_search->window().setText(text);
    }
    // Told even when the text is unchanged, so a repeated call applies the search again.
    if (m_processor)
        m_processor->onSearchTextChanged(m_searchText);
}

void IItemsListHeaderPanel::onEditTextChanged(scl::IEdit* edit) {
    // The controls are all created with the id -1, so the sender is recognised by its pointer.
    if (edit != m_search.get())
        return;
    edit->window().getText(m_searchText);
    if (m_processor)
        m_processor->onSearchTextChanged(m_searchText);
}

void IItemsListHeaderPanel::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (combo != m_columns.get())
        return;
    const int column = index / 2;
    // Entry 5 belongs to column 2. The test for a negative index is needed on its own, since -1 /
    // 2 is 0 and would pass for the first column.
    if (index < 0 || column >= static_cast<int>(m_sortable.size())) {
        m_sortColumn = CStringUtf8();
    } else {
        m_sortColumn = m_sortable[static_cast<std::size_t>(column)];
        m_ascending = combo->itemData(index) > 0;
    }
    rememberSort();
    // A cleared choice is forgotten above but not reported to the processor.
    if (!m_sortColumn.isEmpty() && m_processor)
        m_processor->onSortChanged(m_sortColumn, m_ascending);
}

}  // namespace Zevaz::forms
