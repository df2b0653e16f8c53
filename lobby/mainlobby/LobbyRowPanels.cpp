// The tables lists' row panels: the Play, Join and Watch buttons in their rows' cells.

#include "lobby/mainlobby/LobbyRowPanels.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPointer>
#include <QSize>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/grid/Grid.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CLobbyRowPanels::CLobbyRowPanels(ILobbyRowPanelsHost& host,
                                 const CTablesListItemBuiltInPanel::Parts& parts,
                                 gui::CZevazDialogsHolder* owner)
    : m_host(host), m_parts(parts), m_owner(owner) {}

CLobbyRowPanels::~CLobbyRowPanels() = default;

void CLobbyRowPanels::forget(const gui::IZevazDialog* dialog) {
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it)
        if (static_cast<const gui::IZevazDialog*>(it->second) == dialog) {
            m_panels.erase(it);
            return;
        }
}

CTablesListItemBuiltInPanel* CLobbyRowPanels::panel(std::uint32_t tableId) const {
    const auto found = m_panels.find(tableId);
    return found == m_panels.end() ? nullptr : found->second;
}

namespace {

// A row panel's place in its cell. The view owns the holder and deletes it with the cell (a
// refresh, any reset of the view); the panel belongs to the lobby, so it steps out to the
// lobby's window, hidden, before the holder goes, unless it already lodges elsewhere.
class CRowPanelHolder : public QWidget {
public:
    CRowPanelHolder(QWidget* panel, QWidget* home) : m_panel(panel), m_home(home) {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel, 0, 0, Qt::AlignCenter);
    }
    CRowPanelHolder(const CRowPanelHolder&) = delete;
    CRowPanelHolder& operator=(const CRowPanelHolder&) = delete;
    ~CRowPanelHolder() override {
        if (m_panel && m_panel->parentWidget() == this) {
            m_panel->hide();
            m_panel->setParent(m_home);
        }
    }

private:
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_home;
};

// Narrows the loader's scale so that a panel laid out at it fits the width and height given:
// a row's panel never grows past its cell. The list's columns and rows need not grow with the
// window (a wider lobby gives its width to the panes beside the list), so the window's scale
// alone laid out panels wider or taller than their cell.
void fitScalingInto(gui::CResLoader& loader, const CStringUtf8& path, int width, int height) {
    scl::CPosition panel;
    if (!loader.loadRect(path, panel) || panel.w <= 0 || panel.h <= 0 || width <= 0 || height <= 0)
        return;
    gui::CScalingState state = loader.scalingState();
    if (state.design.w <= 0 || state.design.h <= 0 || state.current.w <= 0 || state.current.h <= 0)
        state.design = state.current = scl::CSize(panel.w, panel.h);
    // The panel's scaled size is its skin size times current / design, on each axis.
    const auto fit = [](int& current, int design, int size, int room) {
        if (static_cast<long long>(size) * current > static_cast<long long>(room) * design)
            current = static_cast<int>(static_cast<long long>(room) * design / size);
    };
    fit(state.current.w, state.design.w, panel.w, width);
    fit(state.current.h, state.design.h, panel.h, height);
    if (state.current.w > 0 && state.current.h > 0)
        loader.setScaling(state.design, state.current);
}

// The cell size a row's panel was made for, and the lobby's scale it was laid out at.
constexpr const char* kMadeForCell = "vzMadeForCell";
constexpr const char* kMadeAtScale = "vzMadeAtScale";

// A panel is made for its cell as it is: one made for a larger cell (before the list shrank)
// no longer fits its row, and one made for a smaller cell (before the lobby grew) would show
// beside the panels made for the cells of the new size at another size. So would one made at
// the lobby's scale before a resize.
bool fitsCell(const QWidget* panel, const QTableView& view, int row, int column,
              const QSize& scale) {
    return panel->property(kMadeForCell).toSize() ==
               QSize(view.columnWidth(column), view.rowHeight(row)) &&
           panel->property(kMadeAtScale).toSize() == scale;
}

// The skin's columns may add up to more than the list shows beside its vertical scroll bar:
// the last one, the rows' Play and Watch panel, then lies partly under the bar; and a panel
// that could not be laid out as narrow as its cell (its skin sizes do not scale below some
// width) overlaps its cell's edges. The panels' column takes the width they need and the
// widest other column gives up what the list lacks (it cuts its texts, which read whole in
// their tool tips).
void fitColumnsIntoView(QTableView& view, int controlColumn, int panelWidth) {
    // The centred panel may round a pixel past its cell's edge.
    constexpr int kPanelSlack = 2;
    constexpr int kNarrowest = 40;
    QHeaderView* header = view.horizontalHeader();
    if (controlColumn != header->count() - 1 || !view.viewport())
        return;
    const int control = header->sectionSize(controlColumn);
    const int wanted = panelWidth > 0 ? std::max(control, panelWidth + kPanelSlack) : control;
    const int excess =
        header->length() + (wanted - control) - view.viewport()->width() + kPanelSlack;
    if (excess <= 0 && wanted == control)
        return;
    int widest = -1;
    for (int column = 0; column < controlColumn; ++column)
        if (!header->isSectionHidden(column) &&
            (widest < 0 || header->sectionSize(column) > header->sectionSize(widest)))
            widest = column;
    if (widest < 0)
        return;
    const int given = std::min(std::max(excess, 0), header->sectionSize(widest) - kNarrowest);
    if (given > 0)
        header->resizeSection(widest, header->sectionSize(widest) - given);
    if (wanted != control)
        header->resizeSection(controlColumn, wanted);
}

}  // namespace

void CLobbyRowPanels::onAfterRefresh(scl::CGrid* grid) {
    if (!grid || grid != m_host.shownTablesGrid())
        return;
    const int column = grid->columnIndex("control");
    const int rows = column < 0 ? 0 : static_cast<int>(m_host.tablesList().rowCount());
    std::map<std::uint32_t, int> rowOf;
    for (int row = 0; row < rows; ++row)
        rowOf.emplace(m_host.tablesList().rowAt(static_cast<std::uint32_t>(row)).tableId, row);
    // Tables that left the list take their panels with them.
    std::vector<CTablesListItemBuiltInPanel*> gone;
    for (const auto& [id, panel] : m_panels)
        if (rowOf.count(id) == 0)
            gone.push_back(panel);
    for (CTablesListItemBuiltInPanel* panel : gone) {
        m_panels.erase(panel->tableId());
        gui::IZevazPanel* doomed = panel;
        gui::CWidgetZevazDialog::deletePanel(doomed);
    }
    // The refresh took the cells: the panels made so far go back into their rows' new cells at
    // once, and the rows on the screen get theirs now, before they are painted without them.
    // Rows scrolled to later ask for theirs as they are painted.
    QTableView* view = grid->view();
    if (view && column >= 0)
        fitColumnsIntoView(*view, column, widthFor(view->columnWidth(column)));
    for (const auto& [id, panel] : m_panels)
        place(*grid, rowOf[id], column);
    const int height = view && view->viewport() ? view->viewport()->height() : 0;
    if (rows == 0 || height <= 0)
        return;
    const int first = std::max(view->rowAt(0), 0);
    const int last = view->rowAt(height - 1) < 0 ? rows - 1 : view->rowAt(height - 1);
    for (int row = first; row <= last; ++row)
        place(*grid, row, column);
}

int CLobbyRowPanels::widthFor(int cellWidth) const {
    // Only panels made for the cell as it is: one made for a larger cell is made again instead.
    int width = 0;
    for (const auto& [id, panel] : m_panels)
        if (const QWidget* widget = panel ? panel->qtWidget() : nullptr)
            if (widget->property(kMadeForCell).toSize().width() == cellWidth)
                width = std::max(width, widget->width());
    return width;
}

void CLobbyRowPanels::want(scl::CGrid& grid, int row) {
    QTableView* view = grid.view();
    const int column = grid.columnIndex("control");
    if (!view || !view->model() || column < 0 || row < 0 || row >= view->model()->rowCount())
        return;
    // The list may have narrowed since the last refresh (its scroll bar came, the window shrank).
    fitColumnsIntoView(*view, column, widthFor(view->columnWidth(column)));
    const std::uint32_t tableId =
        m_host.tablesList().rowAt(static_cast<std::uint32_t>(row)).tableId;
    if (view->indexWidget(view->model()->index(row, column))) {
        const CTablesListItemBuiltInPanel* panel = this->panel(tableId);
        if (!panel || !panel->qtWidget() ||
            fitsCell(panel->qtWidget(), *view, row, column, presentScale()))
            return;
    }
    // A painted cell asks for its panel; the panel is placed after the paint, once per turn
    // for every cell that asked. The placing runs whatever became of the window meanwhile (it
    // looks for the grid itself): a task dropped with a rebuilt window left the cells that
    // asked before it waiting, and every cell that asked after it too, without their panels.
    m_wanted.insert(tableId);
    if (m_wanted.size() == 1)
        m_host.postTask([this] { placeWanted(); });
}

void CLobbyRowPanels::placeWanted() {
    std::set<std::uint32_t> wanted;
    wanted.swap(m_wanted);
    scl::CGrid* grid = m_host.shownTablesGrid();
    if (!grid || !grid->isCreated())
        return;
    const int column = grid->columnIndex("control");
    const int rows = column < 0 ? 0 : static_cast<int>(m_host.tablesList().rowCount());
    for (int row = 0; row < rows && !wanted.empty(); ++row)
        if (wanted.erase(m_host.tablesList().rowAt(static_cast<std::uint32_t>(row)).tableId) != 0)
            place(*grid, row, column);
}

void CLobbyRowPanels::place(scl::CGrid& grid, int row, int column) {
    QTableView* view = grid.view();
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount() || column < 0)
        return;
    const QModelIndex cell = view->model()->index(row, column);
    const std::uint32_t tableId =
        m_host.tablesList().rowAt(static_cast<std::uint32_t>(row)).tableId;
    CTablesListItemBuiltInPanel* panel = this->panel(tableId);
    if (panel && panel->qtWidget() &&
        !fitsCell(panel->qtWidget(), *view, row, column, presentScale())) {
        // Made again at the size the cell has now.
        m_panels.erase(tableId);
        gui::IZevazPanel* doomed = panel;
        gui::CWidgetZevazDialog::deletePanel(doomed);
        panel = nullptr;
    }
    if (panel && panel->qtWidget() && view->indexWidget(cell) &&
        view->indexWidget(cell)->isAncestorOf(panel->qtWidget()))
        return;
    if (!panel) {
        panel = make(tableId, view->columnWidth(column), view->rowHeight(row));
        if (!panel)
            return;
        m_panels[tableId] = panel;
    }
    QWidget* widget = panel->qtWidget();
    if (!widget)
        return;
    // The panel keeps the size its skin gives it.
    widget->setFixedSize(widget->size());
    if (!widget->property(kMadeForCell).isValid())
        widget->setProperty(kMadeForCell, QSize(view->columnWidth(column), view->rowHeight(row)));
    auto* holder = new CRowPanelHolder(widget, m_host.home());
    widget->show();
    view->setIndexWidget(cell, holder);
}

void CLobbyRowPanels::followWindowSize() {
    const QSize scale = presentScale();
    for (const auto& [id, panel] : m_panels)
        if (QWidget* widget = panel ? panel->qtWidget() : nullptr)
            if (widget->property(kMadeAtScale).toSize() != scale)
                widget->hide();
}

QSize CLobbyRowPanels::presentScale() const {
    gui::CResLoader& loader = m_host.resLoader();
    gui::CScalingStateGuard guard(loader);
    m_host.applyPresentScaling();
    const scl::CSize current = loader.scalingState().current;
    return QSize(current.w, current.h);
}

void CLobbyRowPanels::deleteAll() {
    std::map<std::uint32_t, CTablesListItemBuiltInPanel*> doomed;
    doomed.swap(m_panels);
    for (auto& [id, panel] : doomed) {
        gui::IZevazPanel* taken = panel;
        gui::CWidgetZevazDialog::deletePanel(taken);
    }
}

CTablesListItemBuiltInPanel* CLobbyRowPanels::make(std::uint32_t tableId, int cellWidth,
                                                   int cellHeight) {
    const CStringUtf8 path = m_host.nodePath("/tables_list_builtin_panel");
    gui::CResLoader& loader = m_host.resLoader();
    if (!loader.hasNode(path))
        return nullptr;
    // Every row's panel is laid out at the lobby's scale, whether it is made within a rebuild
    // (scaled) or at a later paint (not): else rows show two sizes of buttons. Outside a build
    // that is the scale of the lobby's present size: while a resize settles the lobby is not
    // laid out again yet, and panels made for the size before would show until it is.
    gui::CScalingStateGuard guard(loader);
    if (!loader.isScaled())
        m_host.applyPresentScaling();
    const QSize scale(loader.scalingState().current.w, loader.scalingState().current.h);
    fitScalingInto(loader, path, cellWidth, cellHeight);
    CTablesListItemBuiltInPanel::Actions actions;
    actions.selectRow = [this](std::uint32_t id) { m_host.selectTableRow(id); };
    actions.toggleWaitList = [this](const CTableInfo& table) { m_host.toggleWaitList(table); };
    actions.loginFirst = [this](std::function<void()> action) {
        return m_host.loginFirst(std::move(action));
    };
    auto* panel =
        dynamic_cast<CTablesListItemBuiltInPanel*>(m_host.createPanel([&]() -> gui::IZevazPanel* {
            auto made = std::make_unique<CTablesListItemBuiltInPanel>(m_parts, m_owner, path,
                                                                      tableId, actions);
            made->setDeleteWhenFinished(false);
            return made.release();
        }));
    if (panel && panel->qtWidget())
        panel->qtWidget()->setProperty(kMadeAtScale, scale);
    return panel;
}

}  // namespace Zevaz::forms
