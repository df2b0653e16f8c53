/*
 * Backs two dialogs over the player's table layouts: one takes a name and refuses to close on an
 * unusable one, the other lists the stored layouts and applies, renames or deletes the selected
 * one. A rename runs the first dialog from within the second and reads the name back once it has
 * closed with 1. The list rests on one sorted vector of names whose index is both the grid row and
 * the index of that row's radio. After a rename or a delete the names are loaded again before the
 * rows are rebuilt, because the radios are made from the new names. Both dialogs close with 0 when
 * a notification arrives that leaves the player logged out.
 */
#include "settings/layouts/TablesLayoutDialogs.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "app/manager/TableLayouts.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "settings/layouts/TablesLayoutsStore.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kAuthorizationStateUpdated = 15;
constexpr int kMaxNameLength = 30;

// A missing model counts as logged out, so rename() and remove() stop before playerId() could give
// them the 0 it returns without a model.
bool loggedOut(const cdm::IDataModelBasics* model) {
    return !model || !model->session().loggedIn;
}

}  // namespace

// ---- the name ----

CTablesLayoutNameDialog::CTablesLayoutNameDialog(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump, int mode)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_mode(mode),
      m_prompt(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // The caller still reads layoutName() after doModal() has returned, so closing must not
    // destroy the object.
    setDeleteWhenFinished(false);  // built on its caller's stack
    // The default refusal: once the box is done, the focus goes back to the edit with its text
    // selected, so that typing replaces the refused name.
    m_warning = [this](const CStringUtf8& text) {
        warningBox(text, getCaption());
        if (QWidget* widget = m_edit->window().qtWidget())
            widget->setFocus();
        m_edit->selectAll();
    };
}

CTablesLayoutNameDialog::~CTablesLayoutNameDialog() = default;

CStringUtf8 CTablesLayoutNameDialog::getCaption() const {
    return getString(m_mode == 0 ? "dlg.tables-layout-name.save-caption"
                                 : "dlg.tables-layout-name.rename-caption");
}

void CTablesLayoutNameDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st_enter_layout_name"), 0,
                        getString("dlg.tables-layout-name.st-enter-layout-name"), m_prompt.get());
    loader.createEdit(this, kNameEdit, nodePath("/layout_name"), 0, {}, m_edit.get());
    m_edit->setMaxLength(kMaxNameLength);
    // The ids matter: 1 is the code for which canClose() checks the name and which the rename
    // accepts, 0 is the code of a cancel.
    loader.createButton(this, 1, nodePath("/btn_ok"), 0,
                        getString("dlg.tables-layout-name.btn-apply"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), 0,
                        getString("common-string.button.cancel"), m_cancel.get());
}

void CTablesLayoutNameDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
        // Puts m_name into the edit, which has to come before selectAll() so that the selection
        // covers the text just set.
        updateData(false);
        if (QWidget* widget = m_edit->window().qtWidget())
            widget->setFocus();
        m_edit->selectAll();
    } catch (const std::exception& e) {
        // The exception's text is used as a string key, not shown as it is.
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
    }
}

// Moves the text between the edit and m_name: into m_name with true, into the edit with false.
// While the edit is not created nothing moves, m_name keeps its value and the result is still
// true.
bool CTablesLayoutNameDialog::updateData(bool save) {
    if (!m_edit->window().isCreated())
        return true;
    if (save)
        m_name = m_edit->window().text();
    else
        m_edit->window().setText(m_name);
    return true;
}

CStringUtf8 CTablesLayoutNameDialog::layoutName() const {
    return layouts::trimmedName(m_name);
}

// Only code 1 is held back by a bad name. Any other code passes at once, so a cancel or the
// closing after a logout cannot get stuck on an empty edit.
bool CTablesLayoutNameDialog::canClose(int code) {
    if (code != 1)
        return true;
    // layoutName() works on m_name, so the edit's text has to be fetched first or the check would
    // judge an older name.
    updateData(true);
    const CStringUtf8 name = layoutName();
    if (name.isEmpty()) {
        m_warning(getString("dlg.tables-layout-name.msg-empty-layout-name"));
        return false;
    }
    // The name becomes one part of a settings key.
    if (!layouts::isAcceptableName(name)) {
        m_warning(getString("dlg.tables-layout-name.msg-invalid-layout-name"));
        return false;
    }
    return true;
}

// Closes with 0 rather than 1, which skips the name check in canClose(). The base still gets the
// notification afterwards.
void CTablesLayoutNameDialog::onNotification(const cdm::CNotification* notification) {
    if (notification && notification->kind() == kAuthorizationStateUpdated &&
        loggedOut(modelBasics()))
        closeDialog(0);
    CWidgetZevazDialog::onNotification(notification);
    refresh();
}

// ---- the management ----

CTablesLayoutManagementDialog::CTablesLayoutManagementDialog(cdm::CClientDataModel* model,
                                                             cc::CNotificationPump* notifications,
                                                             cc::CTableLayouts& layouts)
    : CWidgetZevazDialog(model, notifications, nullptr, false),
      m_layouts(layouts),
      m_close(scl::IButton::create(kind(), this)),
      m_apply(scl::IButton::create(kind(), this)),
      m_rename(scl::IButton::create(kind(), this)),
      m_delete(scl::IButton::create(kind(), this)),
      m_grid(std::make_unique<scl::CGrid>(this)) {
    setDeleteWhenFinished(false);  // built on its caller's stack
    // The default asker runs the name dialog in mode 1 over this one. The caller's string is
    // written only for result 1; with any other result it stays untouched and false is returned.
    m_askName = [this](CStringUtf8& name) {
        CTablesLayoutNameDialog dialog(dataModel(), pump(), 1);
        if (dialog.doModal(this, false) != 1)
            return false;
        name = dialog.layoutName();
        return true;
    };
    m_question = [this](const CStringUtf8& text) { return questionBox(text, "Vostra Zevaz"); };
    // The names are loaded before any control exists, so getRowCount() already has its answer when
    // the grid is created.
    loadNames();
}

CTablesLayoutManagementDialog::~CTablesLayoutManagementDialog() {
    // The radios' widgets sit in cells of the grid's view, so they are released while the grid
    // still exists.
    m_radios.clear();
}

CStringUtf8 CTablesLayoutManagementDialog::getCaption() const {
    return getString("dlg.tables-layout-management.caption");
}

std::uint32_t CTablesLayoutManagementDialog::playerId() const {
    return modelBasics() ? modelBasics()->currentPlayerId() : 0;
}

// Reads the names anew and sorts them byte by byte, so case counts: "Zeta" comes before "alpha"
// because Z is 90 and a is 97. Equal names give false in both directions, as std::sort requires.
// Row numbers taken before this call may point to other names after it.
void CTablesLayoutManagementDialog::loadNames() {
    m_names = m_layouts.tablesLayoutNames();
    std::sort(m_names.begin(), m_names.end(), [this](const CStringUtf8& a, const CStringUtf8& b) {
        const int order = std::string(a.c_str()).compare(b.c_str());
        return m_ascending ? order < 0 : order > 0;
    });
}

void CTablesLayoutManagementDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kClose, nodePath("/button-close"), 0,
                        getString("common-string.button.close"), m_close.get());
    loader.createButton(this, kApply, nodePath("/button-apply"), 0,
                        getString("dlg.tables-layout-management.btn-apply"), m_apply.get());
    loader.createButton(this, kRename, nodePath("/button-rename"), 0,
                        getString("dlg.tables-layout-management.btn-rename"), m_rename.get());
    loader.createButton(this, kDelete, nodePath("/button-delete"), 0,
                        getString("dlg.tables-layout-management.btn-delete"), m_delete.get());
    loader.createGrid(this, kGrid, nodePath("/grid-layouts"), 0, m_grid.get());
    // The column's own name ends the string key, so the column "name" takes its title from the key
    // ending in "hdr.name".
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(
            column, getString("dlg.tables-layout-management.grid-layouts.hdr." + column));
    m_grid->setSortColumn("name", true);
    rebuildRows();
}

void CTablesLayoutManagementDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
        refresh();
        // The current layout is marked, not selected.
        for (std::size_t i = 0; i < m_names.size() && i < m_radios.size(); ++i)
            m_radios[i]->setChecked(m_names[i] == m_layouts.layoutName(), false);
        if (QWidget* widget = m_grid->qtWidget())
            widget->setFocus();
    } catch (const std::exception& e) {
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
    }
}

// Makes one radio per name, in the order of m_names, so it has to run after loadNames() when the
// number of names has changed. Without a created grid it leaves m_radios empty.
void CTablesLayoutManagementDialog::rebuildRows() {
    m_radios.clear();
    if (!m_grid->isCreated())
        return;
    m_grid->applySort();
    QTableView* view = m_grid->view();
    const int column = m_grid->columnIndex("radio-button");
    for (std::size_t row = 0; row < m_names.size(); ++row) {
        m_radios.push_back(scl::ICheckBox::create(kind(), this));
        scl::ICheckBox& radio = *m_radios.back();
        getResLoader().createCheckBox(this, kRadio, nodePath("/chk-radio-button"), 0, {}, &radio);
        // A radio that cannot be placed stays in m_radios, otherwise the later radios would slip
        // to the wrong rows.
        if (!view || column < 0 || !radio.window().qtWidget())
            continue;
        // Centred in a holder of its own in the row's mark cell.
        auto* holder = new QWidget();
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        const scl::CImageMatrix& images = radio.images();
        holder->setMinimumSize(images.cellWidth(), images.cellHeight());
        layout->addWidget(radio.window().qtWidget());
        // The view takes ownership of the holder, and the layout has made the radio's widget a
        // child of it. The ICheckBox object itself still belongs to m_radios.
        view->setIndexWidget(view->model()->index(static_cast<int>(row), column), holder);
    }
    refresh();
}

scl::IButton* CTablesLayoutManagementDialog::buttonById(int id) {
    for (scl::IButton* button : {m_close.get(), m_apply.get(), m_rename.get(), m_delete.get()})
        if (button->window().isCreated() && button->window().controlId() == id)
            return button;
    return nullptr;
}

// Gives a row that is valid for m_names, or -1 without a grid, without a selection or past the
// end: with three names, a grid row of 3 gives -1. Callers index m_names with it after testing the
// sign alone.
int CTablesLayoutManagementDialog::selectedRow() const {
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    return row >= 0 && row < static_cast<int>(m_names.size()) ? row : -1;
}

void CTablesLayoutManagementDialog::refresh() {
    CWidgetZevazDialog::refresh();
    const bool selected = selectedRow() >= 0;
    for (scl::IButton* button : {m_apply.get(), m_rename.get(), m_delete.get()})
        if (button->window().isCreated())
            button->window().setEnabled(selected);
}

int CTablesLayoutManagementDialog::getRowCount(scl::CGrid* /*grid*/) {
    return static_cast<int>(m_names.size());
}

// The mark column gets an empty text, since its cells hold the radios.
CStringUtf8 CTablesLayoutManagementDialog::getCellValue(scl::CGrid* grid, int row,
                                                        const CStringUtf8& column) {
    if (grid != m_grid.get() || column != "name" || row < 0 ||
        row >= static_cast<int>(m_names.size()))
        return {};
    return m_names[static_cast<std::size_t>(row)];
}

// Only the name column orders the list. A sort on another column, such as the radios', hides the
// indicator, drops the selection and leaves m_names and m_ascending as they were.
void CTablesLayoutManagementDialog::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                                  bool ascending) {
    if (column != "name") {
        grid->setSortIndicatorShown(false);
        grid->clearSelection();
        return;
    }
    grid->setSortIndicatorShown(true);
    m_ascending = ascending;
    loadNames();
}

// Makes the radios mirror the grid: with three rows and row 1 selected they become off, on, off. A
// row of -1 matches no index and so clears them all.
void CTablesLayoutManagementDialog::onSelectionChanged(scl::CGrid* /*grid*/, int row,
                                                       int /*previous*/) {
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setChecked(static_cast<int>(i) == row, false);
    refresh();
}

// The opposite direction: the clicked radio selects its row. The loop runs on after the match to
// clear the other radios; should the grid report the new selection, onSelectionChanged() sets the
// same single mark.
void CTablesLayoutManagementDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        m_radios[i]->setChecked(m_radios[i].get() == box, false);
        if (m_radios[i].get() == box && i < m_names.size())
            m_grid->selectRow(static_cast<int>(i));
    }
    refresh();
}

void CTablesLayoutManagementDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kApply:
            apply();
            break;
        case kRename:
            rename();
            break;
        case kDelete:
            remove();
            break;
        case kClose:
            closeDialog(0);
            break;
        default:
            break;
    }
}

void CTablesLayoutManagementDialog::apply() {
    const int row = selectedRow();
    if (row < 0)
        return;
    m_layouts.applyTablesLayout(m_names[static_cast<std::size_t>(row)]);
    // Closes with 11502 instead of 0, so the caller can tell an applied layout from a plain close.
    closeDialog(kApply);
}

void CTablesLayoutManagementDialog::rename() {
    const int row = selectedRow();
    if (loggedOut(modelBasics()) || row < 0)
        return;
    // A copy rather than a reference, because the asker runs a dialog in between and a loadNames()
    // during it would replace the strings.
    const CStringUtf8 from = m_names[static_cast<std::size_t>(row)];
    CStringUtf8 to;
    // An unchanged name ends here, before the lookup below could take the layout itself for
    // another one of that name.
    if (!m_askName(to) || to == from)
        return;
    // Another stored layout of that name is replaced only when the player agrees.
    if (layouts::exists(playerId(), to) &&
        !m_question(getString("dlg.tables-layout-management.msg-replace-layout")))
        return;
    // When the store reports a failure, the list and its radios stay as they are.
    if (!layouts::rename(playerId(), from, to))
        return;
    loadNames();
    rebuildRows();
}

void CTablesLayoutManagementDialog::remove() {
    const int row = selectedRow();
    if (loggedOut(modelBasics()) || row < 0)
        return;
    // Asked only once there is a login and a row, so the player never confirms a delete that has
    // no target.
    if (!m_question(getString("dlg.tables-layout-management.msg-delete-layout")))
        return;
    layouts::remove(playerId(), m_names[static_cast<std::size_t>(row)]);
    loadNames();
    rebuildRows();
}

void CTablesLayoutManagementDialog::onNotification(const cdm::CNotification* notification) {
    if (notification && notification->kind() == kAuthorizationStateUpdated &&
        loggedOut(modelBasics()))
        closeDialog(0);
    CWidgetZevazDialog::onNotification(notification);
    refresh();
}

}  // namespace Zevaz::forms
