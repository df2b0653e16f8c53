// The panels of the windows above the lobby that the lobby places in its layout: the jackpot
// container, the cashier and language buttons, the wallet and the server's custom text.

#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/extended/GameTypeBannerPanel.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/mainlobby/MoreMenu.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "lobby/mainlobby/TournamentDetailsPanel.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

void destroyIfCreated(scl::IWindow& window) {
    if (window.isCreated())
        window.destroyWindow();
}

}  // namespace

void CMainLobby::deleteLobbyPanels() {
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_jackpotContainerPanel, &m_languageButtonPanel, &m_cashierButtonPanel, &m_walletPanel,
          &m_customTextPanel, &m_moreMenuPanel, &m_gameTypeBannerPanel})
        deletePanel(*panel);
    gui::IZevazPanel* details = m_tournamentDetailsPanel;
    m_tournamentDetailsPanel = nullptr;
    deletePanel(details);
}

void CMainLobby::dropPanelsWithoutNode() {
    const gui::CResLoader& loader = getResLoader();
    for (gui::CPanelRef<gui::IZevazPanel>* panel : {&m_walletPanel, &m_customTextPanel}) {
        const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(panel->get());
        if (dialog && !loader.hasNode(dialog->getLayoutPath()))
            deletePanel(*panel);
    }
}

bool CMainLobby::placeJackpotContainer() {
    deletePanel(m_jackpotContainerPanel);
    const CStringUtf8 path = nodePath("/jackpot-container-panel");
    if (m_panelMakers.jackpotContainer && getResLoader().hasNode(path))
        m_jackpotContainerPanel = createPanel(
            this, [this, path] { return m_panelMakers.jackpotContainer(path); }, false, true);
    if (!m_jackpotContainerPanel)
        return false;
    // Statics left from a build without the panel go.
    destroyIfCreated(st("/jackpot-label").window());
    destroyIfCreated(st("/jackpot-background").window());
    return true;
}

bool CMainLobby::placeCashierButton() {
    // A rebuild makes the panel anew: it opens as the player had the one before it.
    std::optional<CCashierButtonPanel::CState> previous;
    if (auto* old = dynamic_cast<CCashierButtonPanel*>(m_cashierButtonPanel.get()))
        previous = old->state();
    deletePanel(m_cashierButtonPanel);
    const auto carried = [previous](gui::IZevazPanel* panel) {
        if (auto* made = dynamic_cast<CCashierButtonPanel*>(panel); made && previous)
            made->takeState(*previous);
        return panel;
    };
    if (m_panelMakers.cashierButton)
        m_cashierButtonPanel = createPanel(
            this, [this, carried] { return carried(m_panelMakers.cashierButton()); }, false, true);
    else if (getResLoader().hasNode("/cashier_button_panel"))
        m_cashierButtonPanel = createPanel(
            this, [this, carried] { return carried(new CCashierButtonPanel(m_manager)); }, false,
            true);
    if (!m_cashierButtonPanel)
        return false;
    destroyIfCreated(btn("/btn_cashier").window());
    m_cashierButtonPanel->panelForm().formWindow()->show(true);
    return true;
}

void CMainLobby::placeLanguageButton() {
    deletePanel(m_languageButtonPanel);
    const CStringUtf8 path = nodePath("/language_button_panel");
    if (!m_panelMakers.languageButton || !getResLoader().hasNode(path))
        return;
    m_languageButtonPanel = createPanel(
        this, [this, path] { return m_panelMakers.languageButton(path); }, false, true);
    if (m_languageButtonPanel)
        m_languageButtonPanel->panelForm().formWindow()->show(true);
}

void CMainLobby::toggleWallet() {
    if (!m_walletPanel && !m_panelMakers.wallet)
        return;
    togglePanel(false, m_walletPanel, [this] { return m_panelMakers.wallet(this); });
}

void CMainLobby::showCustomText(const CStringUtf8& text, int number) {
    deletePanel(m_customTextPanel);
    if (!m_panelMakers.customText)
        return;
    m_customTextPanel = createPanel(
        this, [this, text, number] { return m_panelMakers.customText(this, text, number); }, true,
        true);
    if (m_customTextPanel)
        m_customTextPanel->showPanel();
}

void CMainLobby::createBannerAt(scl::IForm& owner, int id, const CStringUtf8& path,
                                scl::IBanner& banner) {
    CBannerContainer::createBannerAt(owner, id, path, banner);
    if (banner.bannerWindow() && banner.bannerWindow()->isCreated())
        gui::initBanner(banner, dataModel());
}

void CMainLobby::toggleMoreMenu() {
    if (m_moreMenuPanel) {
        deletePanel(m_moreMenuPanel);
        return;
    }
    m_moreMenuPanel = createPanel(
        this, [this] { return new CMainLobbyMoreMenuPanel(dataModel(), pump(), this, this, {}); },
        true, true);
    if (m_moreMenuPanel)
        m_moreMenuPanel->showPanel();
}

void CMainLobby::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                       std::int32_t result) {
    // Every panel the lobby keeps a handle to is forgotten as it closes.
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_walletPanel, &m_customTextPanel, &m_moreMenuPanel, &m_jackpotContainerPanel,
          &m_languageButtonPanel, &m_cashierButtonPanel, &m_gameTypeBannerPanel})
        if (*panel && dynamic_cast<gui::IZevazDialog*>(panel->get()) == dialog)
            *panel = nullptr;
    if (m_tournamentDetailsPanel &&
        static_cast<gui::IZevazDialog*>(m_tournamentDetailsPanel) == dialog)
        m_tournamentDetailsPanel = nullptr;
    for (auto it = m_rowPanels.begin(); it != m_rowPanels.end(); ++it)
        if (static_cast<gui::IZevazDialog*>(it->second) == dialog) {
            m_rowPanels.erase(it);
            break;
        }
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

// ---- embedded panels ----

void CMainLobby::paintGround() {
    if (m_matrix.isEmpty())
        return;
    scl::CImage picture = m_matrix.cellAt(0, 0);
    const QImage image = picture.pixmap().toImage();
    if (image.isNull())
        return;
    m_ground = image.pixelColor(0, image.height() / 2);
    formWindow()->relayout();
}

QString CMainLobby::updateStyle() {
    // A form's own style paints what its picture leaves bare in black.
    if (!m_ground.isValid() || isEmbedded() || isBorderless())
        return CWidgetZevazDialog::updateStyle();
    const QString style = scl::CWidgetWindow::updateStyle();
    if (style.isEmpty())
        return style;
    return style + QStringLiteral("background-color: %1; }").arg(m_ground.name());
}

void CMainLobby::placeEmbeddedPanels() {
    gui::CResLoader& loader = getResLoader();
    gui::CScalingStateGuard guard(loader);  // puts back what this applies
    if (!loader.isScaled())
        applyScaling();
    const auto place = [this, &loader](auto& panel) {
        scl::IWindow& window = *panel.formWindow();
        if (!loader.hasNode(panel.getLayoutPath())) {
            if (window.isCreated())
                window.show(false);
            return;
        }
        try {
            loader.createPanel(this, -1, 0, &panel);
            panel.refresh();
        } catch (const kel::base::xml::EXmlException&) {
            if (window.isCreated())
                window.show(false);
        }
    };
    place(*m_spinAndGoPanel);
    // The news box survives a rebuild: it goes again where the skin lays it beside the tabs
    // made anew, not where it lay at the size before.
    if (auto* banner = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel.get()))
        place(*banner);
    // The casino list is a web page: it waits for the lobby's first frame.
    if (m_webPagesAllowed)
        place(*m_casinoPanel);
    else
        allowWebPagesAfterFirstFrame();
    placePromotionPanels();
    showEmbeddedPanels();
}

void CMainLobby::showEmbeddedPanels() {
    if (scl::IWindow* spin = m_spinAndGoPanel->formWindow(); spin->isCreated())
        spin->show(!m_tabs->isCasinoLobby() && m_currentView == 34);
    if (scl::IWindow* casino = m_casinoPanel->formWindow(); casino->isCreated()) {
        casino->show(m_tabs->isCasinoLobby());
        // The list lies under its tabs.
        if (!m_casinoTabs->tabs().empty())
            casino->stackUnder(&m_casinoTabs->tabs().front()->window());
    }
    showPromotionPanels();
}

void CMainLobby::restackPanels() {
    // A rebuild makes the controls anew above the panels that outlive it.
    if (scl::IWindow* casino = m_casinoPanel->formWindow();
        casino->isCreated() && !casino->isHidden()) {
        const auto& tabs = m_casinoTabs->tabs();
        for (const auto& tab : tabs)
            tab->window().raise();
        if (tabs.empty())
            casino->raise();
        else
            casino->stackUnder(&tabs.front()->window());
    }
    const auto raise = [](scl::IWindow* window) {
        if (window && window->isCreated() && !window->isHidden())
            window->raise();
    };
    raise(m_spinAndGoPanel->formWindow());
    raise(m_promotionsPanel->formWindow());
    raise(m_rewardsPanel->formWindow());
    for (gui::IZevazPanel* panel :
         {m_gameTypeBannerPanel.get(), m_customTextPanel.get(), m_walletPanel.get()})
        if (panel)
            raise(panel->panelForm().formWindow());
}

// ---- row panels of the table grids ----

bool CMainLobby::isTablesGrid(const scl::CGrid* grid) const {
    for (const char* path :
         {"/game-tables-grid", "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
          "/game-tables-all-grid", "/game-tables-mixed-grid", "/game-tables-rummy-grid"})
        if (const auto found = m_grids.find(path);
            found != m_grids.end() && found->second.get() == grid)
            return true;
    return false;
}

CTablesListItemBuiltInPanel* CMainLobby::rowPanel(std::uint32_t tableId) const {
    const auto found = m_rowPanels.find(tableId);
    return found == m_rowPanels.end() ? nullptr : found->second;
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

// The cell size a row's panel was made for.
constexpr const char* kMadeForCell = "vzMadeForCell";

// A panel made for a larger cell (before the list shrank) no longer fits its row; one made for
// the cell as it is now is taken as it came out.
bool fitsCell(const QWidget* panel, const QTableView& view, int row, int column) {
    const QSize cell(view.columnWidth(column), view.rowHeight(row));
    return (panel->width() <= cell.width() && panel->height() <= cell.height()) ||
           panel->property(kMadeForCell).toSize() == cell;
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

void CMainLobby::onAfterRefresh(scl::CGrid* grid) {
    if (!isTablesGrid(grid) || grid != currentGrid())
        return;
    const int column = grid->columnIndex("control");
    const int rows = column < 0 ? 0 : getRowCount(grid);
    std::map<std::uint32_t, int> rowOf;
    for (int row = 0; row < rows; ++row)
        rowOf.emplace(m_tablesList.rowAt(static_cast<std::uint32_t>(row)).tableId, row);
    // Tables that left the list take their panels with them.
    std::vector<CTablesListItemBuiltInPanel*> gone;
    for (const auto& [id, panel] : m_rowPanels)
        if (rowOf.count(id) == 0)
            gone.push_back(panel);
    for (CTablesListItemBuiltInPanel* panel : gone) {
        m_rowPanels.erase(panel->tableId());
        gui::IZevazPanel* doomed = panel;
        deletePanel(doomed);
    }
    // The refresh took the cells: the panels made so far go back into their rows' new cells at
    // once, and the rows on the screen get theirs now, before they are painted without them.
    // Rows scrolled to later ask for theirs as they are painted.
    QTableView* view = grid->view();
    if (view && column >= 0)
        fitColumnsIntoView(*view, column, rowPanelWidth(view->columnWidth(column)));
    for (const auto& [id, panel] : m_rowPanels)
        placeRowPanel(*grid, rowOf[id], column);
    const int height = view && view->viewport() ? view->viewport()->height() : 0;
    if (rows == 0 || height <= 0)
        return;
    const int first = std::max(view->rowAt(0), 0);
    const int last = view->rowAt(height - 1) < 0 ? rows - 1 : view->rowAt(height - 1);
    for (int row = first; row <= last; ++row)
        placeRowPanel(*grid, row, column);
}

int CMainLobby::rowPanelWidth(int cellWidth) const {
    // Only panels made for the cell as it is: one made for a larger cell is made again instead.
    int width = 0;
    for (const auto& [id, panel] : m_rowPanels)
        if (const QWidget* widget = panel ? panel->qtWidget() : nullptr)
            if (widget->property(kMadeForCell).toSize().width() == cellWidth)
                width = std::max(width, widget->width());
    return width;
}

void CMainLobby::wantRowPanel(scl::CGrid& grid, int row) {
    QTableView* view = grid.view();
    const int column = grid.columnIndex("control");
    if (!view || !view->model() || column < 0 || row < 0 || row >= view->model()->rowCount())
        return;
    // The list may have narrowed since the last refresh (its scroll bar came, the window shrank).
    fitColumnsIntoView(*view, column, rowPanelWidth(view->columnWidth(column)));
    const std::uint32_t tableId = m_tablesList.rowAt(static_cast<std::uint32_t>(row)).tableId;
    if (view->indexWidget(view->model()->index(row, column))) {
        const CTablesListItemBuiltInPanel* panel = rowPanel(tableId);
        if (!panel || !panel->qtWidget() || fitsCell(panel->qtWidget(), *view, row, column))
            return;
    }
    // A painted cell asks for its panel; the panel is placed after the paint, once per turn
    // for every cell that asked. The placing runs whatever became of the window meanwhile (it
    // looks for the grid itself): a task dropped with a rebuilt window left the cells that
    // asked before it waiting, and every cell that asked after it too, without their panels.
    m_wantedRowPanels.insert(tableId);
    if (m_wantedRowPanels.size() == 1)
        postTask([this] { placeWantedRowPanels(); }, false);
}

void CMainLobby::placeWantedRowPanels() {
    std::set<std::uint32_t> wanted;
    wanted.swap(m_wantedRowPanels);
    scl::CGrid* grid = currentGrid();
    if (!isTablesView() || !grid || !isTablesGrid(grid) || !grid->isCreated())
        return;
    const int column = grid->columnIndex("control");
    const int rows = column < 0 ? 0 : getRowCount(grid);
    for (int row = 0; row < rows && !wanted.empty(); ++row)
        if (wanted.erase(m_tablesList.rowAt(static_cast<std::uint32_t>(row)).tableId) != 0)
            placeRowPanel(*grid, row, column);
}

void CMainLobby::placeRowPanel(scl::CGrid& grid, int row, int column) {
    QTableView* view = grid.view();
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount() || column < 0)
        return;
    const QModelIndex cell = view->model()->index(row, column);
    const std::uint32_t tableId = m_tablesList.rowAt(static_cast<std::uint32_t>(row)).tableId;
    CTablesListItemBuiltInPanel* panel = rowPanel(tableId);
    if (panel && panel->qtWidget() && !fitsCell(panel->qtWidget(), *view, row, column)) {
        // Made again at the size the cell has now.
        m_rowPanels.erase(tableId);
        gui::IZevazPanel* doomed = panel;
        deletePanel(doomed);
        panel = nullptr;
    }
    if (panel && panel->qtWidget() && view->indexWidget(cell) &&
        view->indexWidget(cell)->isAncestorOf(panel->qtWidget()))
        return;
    if (!panel) {
        const CStringUtf8 path = nodePath("/tables_list_builtin_panel");
        if (!getResLoader().hasNode(path))
            return;
        // Every row's panel is laid out at the lobby's scale, whether it is made within a
        // rebuild (scaled) or at a later paint (not): else rows show two sizes of buttons.
        gui::CResLoader& loader = getResLoader();
        gui::CScalingStateGuard guard(loader);
        if (!loader.isScaled())
            applyScaling();
        fitScalingInto(loader, path, view->columnWidth(column), view->rowHeight(row));
        CTablesListItemBuiltInPanel::Actions actions;
        actions.selectRow = [this](std::uint32_t id) { selectTableRow(id); };
        actions.toggleWaitList = [this](const CTableInfo& table) { waitListButtonPressed(table); };
        panel = dynamic_cast<CTablesListItemBuiltInPanel*>(createPanel(
            this,
            [&]() -> gui::IZevazPanel* {
                auto made = std::make_unique<CTablesListItemBuiltInPanel>(m_manager, this, path,
                                                                          tableId, actions);
                made->setDeleteWhenFinished(false);
                return made.release();
            },
            false, false));
        if (!panel)
            return;
        m_rowPanels[tableId] = panel;
    }
    QWidget* widget = panel->qtWidget();
    if (!widget)
        return;
    // The panel keeps the size its skin gives it.
    widget->setFixedSize(widget->size());
    if (!widget->property(kMadeForCell).isValid())
        widget->setProperty(kMadeForCell, QSize(view->columnWidth(column), view->rowHeight(row)));
    auto* holder = new CRowPanelHolder(widget, qtWidget());
    widget->show();
    view->setIndexWidget(cell, holder);
}

void CMainLobby::deleteRowPanels() {
    std::map<std::uint32_t, CTablesListItemBuiltInPanel*> doomed;
    doomed.swap(m_rowPanels);
    for (auto& [id, panel] : doomed) {
        gui::IZevazPanel* taken = panel;
        deletePanel(taken);
    }
}

void CMainLobby::selectTableRow(std::uint32_t tableId) {
    scl::CGrid* grid = currentGrid();
    if (!isTablesView() || !grid || !grid->isCreated())
        return;
    const int rows = getRowCount(grid);
    for (int row = 0; row < rows; ++row)
        if (m_tablesList.rowAt(static_cast<std::uint32_t>(row)).tableId == tableId) {
            const int previous = grid->selectedRow();
            if (row != previous) {
                grid->selectRow(row);
                onSelectionChanged(grid, row, previous);
            }
            return;
        }
}

void CMainLobby::applyManualResize(bool manualResize) {
    CWidgetZevazDialog::applyManualResize(manualResize);
    if (!manualResize && m_statusBar->isCreated())
        m_statusBar->setSizeGripEnabled(false);
}

}  // namespace Zevaz::forms
