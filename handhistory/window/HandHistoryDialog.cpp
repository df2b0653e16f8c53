/*
 * Lists the player's past hands and tournaments in grids, one tab for each kind, and opens
 * reports, lobbies and replays from them. A tab choice or the request button leads to
 * requestHistory; the reply arrives in onNotification and fills the vectors that the grids read
 * through getRowCount and getCellValue. After a vector changes, resort is called for its grid so
 * that the rows follow. Choosing a tournament starts a short timer, after which its hands are
 * asked for. Controls depend on the skin, so most methods test whether one was created before
 * using it.
 */
#include "handhistory/window/HandHistoryDialog.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "controls/grid/GridQt.h"
#include "controls/timers/Timers.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "handhistory/window/HandHistoryFilterPanel.h"
#include "handhistory/window/HandHistoryRowPanel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Message type numbers of the requests and their replies. onNotification matches them in pairs;
// two of the request numbers also serve to ask whether a request is still pending.
constexpr std::int32_t kGetHandsHistory = 138;
constexpr std::int32_t kHandsHistory = 139;
constexpr std::int32_t kGetLobbyTournamentInfo = 48;
constexpr std::int32_t kLobbyTournamentInfo = 57;
constexpr std::int32_t kTournamentHistoryRequest = 356;
constexpr std::int32_t kTournamentHistoryResponse = 357;
constexpr std::uint32_t kTabStyle = 11;
// In seconds: 30 * 86400 = 2592000.
constexpr std::int64_t kThirtyDays = 2592000;

// The one open window, or null. openHandHistoryDialog sets it and the destructor clears it, so it
// never points to a deleted window.
CHandHistoryDialog* g_window = nullptr;

kel::base::logging::CLogger s_handHistoryWindowLog("Forms.HandHistory");

// The newest kMaxKeptHands of a reply (by the hand's end, then its number), in the order sent.
std::vector<CHandHistoryRec> newestHands(const std::vector<CHandHistoryRec>& hands) {
    constexpr std::size_t kept = CHandHistoryDialog::kMaxKeptHands;
    // A short reply goes back as it is. Past this point there are more than kept hands, which the
    // nth_element call relies on.
    if (hands.size() <= kept)
        return hands;
    // Indexes are ranked instead of the hands, so the order sent can be restored afterwards and
    // only the kept records are copied.
    std::vector<std::size_t> order(hands.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A later end is newer; at equal ends the higher hand number is, so the choice does not depend
    // on the order sent.
    const auto newer = [&hands](std::size_t a, std::size_t b) {
        const int byEnd = kel::base::compare(hands[a].gameEnd, hands[b].gameEnd);
        return byEnd != 0 ? byEnd > 0 : hands[a].gameId > hands[b].gameId;
    };
    // Brings the newest indexes to the front, in no order, without sorting the whole list. The
    // pivot is the last place kept: with five hands and three to keep it is place 2, and places 0
    // to 2 then hold the three newest. Sorting those indexes by number below brings back the order
    // sent.
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept) - 1,
                     order.end(), newer);
    order.resize(kept);
    std::sort(order.begin(), order.end());
    std::vector<CHandHistoryRec> out;
    out.reserve(kept);
    for (const std::size_t i : order)
        out.push_back(hands[i]);
    KEL_LOG_INFO(s_handHistoryWindowLog, "The hand history reply lists ", hands.size(),
                 " hands; the newest ", kept, " are kept.");
    return out;
}

// Copies the records out of a message holder whose container stores pairs, with the record as the
// second member; the container's order is kept.
template <class Holder>
std::vector<typename Holder::value_type> elementsOf(const Holder& holder) {
    std::vector<typename Holder::value_type> out;
    out.reserve(holder.m_value.size());
    for (const auto& element : holder.m_value)
        out.push_back(element.second);
    return out;
}

// A column the skin leaves out has a negative index. For the "control" column this also decides
// whether rows get panels and what a double click does.
bool hasColumn(const scl::CGrid& grid, const char* name) {
    return grid.columnIndex(name) >= 0;
}

// A date picker's format as the player reads it: its day, month and year letters in his
// language ("T MMM JJJJ" in German), where the format's own letters are English.
QString dateFormatHint(const CStringUtf8& format, const CStringUtf8& letters) {
    // The letters must be exactly three, for day, month and year in that order: with "TMJ" the
    // format "dd.MM.yyyy" becomes "TT.MM.JJJJ". Any other length falls back to the format in
    // capitals, "DD.MM.YYYY".
    const QString shown = QString::fromUtf8(letters.c_str());
    QString hint = QString::fromUtf8(format.c_str());
    if (shown.size() != 3)
        return hint.toUpper();
    // Each character is looked at once, so a letter just put in is not taken for one of the
    // format's own.
    for (QChar& c : hint) {
        if (c == 'd')
            c = shown[0];
        else if (c == 'M')
            c = shown[1];
        else if (c == 'y')
            c = shown[2];
    }
    return hint;
}

}  // namespace

// The controls are made here as objects without windows; createControls gives them windows where
// the skin has a place for them. m_moneyType passes tableMoneyType on to the sorting functions.
CHandHistoryDialog::CHandHistoryDialog(const gui::CTableModelParts& model,
                                       cc::CNotificationPump* pump, IHandHistoryHost* host)
    : CWidgetZevazDialog(model.model, pump, nullptr, false),
      m_model(model),
      m_host(host),
      m_moneyType([this](std::uint32_t tableId) { return tableMoneyType(tableId); }),
      m_cashTab(scl::IButton::create(kind(), this)),
      m_scheduledTab(scl::IButton::create(kind(), this)),
      m_sngTab(scl::IButton::create(kind(), this)),
      m_from(scl::IDateTimePicker::create(kind(), this, scl::IDateTimePicker::DateOnly)),
      m_fromLabel(scl::IStatic::create(kind())),
      m_to(scl::IDateTimePicker::create(kind(), this, scl::IDateTimePicker::DateOnly)),
      m_toLabel(scl::IStatic::create(kind())),
      m_request(scl::IButton::create(kind(), this)),
      m_cashGrid(std::make_unique<scl::CGrid>(this)),
      m_scheduledGrid(std::make_unique<scl::CGrid>(this)),
      m_sngGrid(std::make_unique<scl::CGrid>(this)),
      m_tournamentHandsGrid(std::make_unique<scl::CGrid>(this)),
      m_view(scl::IButton::create(kind(), this)),
      m_replay(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    setCloseOnEscape(true);
}

// The panels go in the body, while the grids that hold their widgets still exist, as members are
// destroyed only afterwards. The pointer is cleared only when it is this window, since a dialog
// built directly was never stored there.
CHandHistoryDialog::~CHandHistoryDialog() {
    deleteRowPanels(m_cashPanels);
    deleteRowPanels(m_tournamentPanels);
    deletePanel(m_filterPanel);
    if (g_window == this)
        g_window = nullptr;
}

CHandHistoryDialog* openHandHistoryDialog(const gui::CTableModelParts& model,
                                          cc::CNotificationPump* pump, IHandHistoryHost* host) {
    // An open window is reused, and the model, pump and host of the later call are then ignored.
    // When a new one cannot be created it is deleted by the unique_ptr, and g_window stays null
    // for the next try.
    if (!g_window) {
        auto window = std::make_unique<CHandHistoryDialog>(model, pump, host);
        window->createTopLevel(nullptr);
        if (!window->isCreated())
            return nullptr;
        g_window = window.release();  // deletes itself after closing
    }
    g_window->show(true);
    // In front and active: the player asked for it (only put in front for a turn, the window
    // manager kept the focused lobby above it).
    g_window->bringToForeground(true);
    return g_window;
}

// ---- building ----

void CHandHistoryDialog::createGrid(scl::CGrid& grid, int id, const char* name, std::uint32_t style,
                                    const char* headerPrefix) {
    getResLoader().createGrid(this, id, nodePath(name), style, &grid);
    // The skin decides on the columns, so each title is looked up by prefix and column name: "pot"
    // in the cash grid reads "dlg.hands-history.lst-report.hdr.pot".
    for (const CStringUtf8& column : grid.columnNames())
        grid.setColumnTitle(column, getString(CStringUtf8(headerPrefix) + column));
}

void CHandHistoryDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.hands-history.caption"));
    gui::CResLoader& loader = getResLoader();
    const struct {
        scl::IButton* button;
        int id;
        const char* path;
        const char* key;
    } tabs[] = {
        {m_cashTab.get(), kCashTabId, "/history_type_tabs/cash-tables",
         "dlg.hands-history.tab.cash-tables"},
        {m_scheduledTab.get(), kScheduledTabId, "/history_type_tabs/scheduled",
         "dlg.hands-history.tab.scheduled"},
        {m_sngTab.get(), kSngTabId, "/history_type_tabs/sng", "dlg.hands-history.tab.sng"},
    };
    for (const auto& tab : tabs) {
        // A tab left out here keeps a button without a window; selectTab refuses it, and
        // loadLayout starts with the first tab that has one.
        if (!controlExists(tab.path, tab.button->window()))
            continue;
        loader.createButton(this, tab.id, nodePath(tab.path), kTabStyle, getString(tab.key),
                            tab.button);
        tab.button->setCheckable(true);
    }
    const struct {
        scl::IDateTimePicker* picker;
        scl::IStatic* label;
        int id;
        const char* path;
        const char* labelPath;
        const char* key;
    } dates[] = {
        {m_from.get(), m_fromLabel.get(), kFromId, "/date_from", "/lbl_from",
         "dlg.hands-history.lbl-from"},
        {m_to.get(), m_toLabel.get(), kToId, "/date_to", "/lbl_to", "dlg.hands-history.lbl-to"},
    };
    bool anyPicker = false;
    for (const auto& date : dates) {
        const bool made = getResLoader().hasNode(nodePath(date.path));
        if (made) {
            loader.createDateTimePicker(this, date.id, nodePath(date.path), 0, date.picker);
            anyPicker = true;
        }
        // The picker must have been created before its label, because the label names the picker's
        // date format. A text "From (%1)" with the hint "TT.MM.JJJJ" reads "From (TT.MM.JJJJ)".
        if (made && controlExists(date.labelPath, date.label->window())) {
            const QString format = dateFormatHint(date.picker->dateFormat(),
                                                  getString("dlg.hands-history.date-hint-letters"));
            CStringUtf8 text = getString(date.key);
            const QString filled =
                QString::fromUtf8(text.c_str()).replace(QLatin1String("%1"), format);
            loader.createStatic(this, -1, nodePath(date.labelPath), 0,
                                CStringUtf8(filled.toUtf8().constData()), date.label);
        } else if (date.label->window().isCreated()) {
            // The label has a window from an earlier run of createControls and would otherwise
            // stay visible without its picker.
            date.label->window().show(false);
        }
    }
    // Without a picker there is no period to choose and so no request button; selectTab then asks
    // for the history by itself.
    if (anyPicker && controlExists("/btn_request", m_request->window()))
        loader.createButton(this, kRequestId, nodePath("/btn_request"), kTabStyle,
                            getString("dlg.hands-history.btn-request"), m_request.get());
    else if (m_request->window().isCreated())
        m_request->window().show(false);

    createGrid(*m_cashGrid, kCashGridId, "/lst_cash_tables", 0,
               "dlg.hands-history.lst-report.hdr.");
    createGrid(*m_scheduledGrid, kScheduledGridId, "/lst_scheduled", 64,
               "dlg.hands-history.lst-report-scheduled.hdr.");
    createGrid(*m_sngGrid, kSngGridId, "/lst_sng", 64, "dlg.hands-history.lst-report-sng.hdr.");
    // Optional: without this grid, choosing a tournament asks for no hands, and the tournament
    // tabs have no replay button.
    if (getResLoader().hasNode(nodePath("/lst_tourn_tables")))
        createGrid(*m_tournamentHandsGrid, kTournamentHandsGridId, "/lst_tourn_tables", 0,
                   "dlg.hands-history.lst-report.hdr.");
    if (controlExists("/btn_view", m_view->window()))
        loader.createButton(this, kViewId, nodePath("/btn_view"), kTabStyle,
                            getString("common-string.button.view"), m_view.get());
    if (controlExists("/btn_replay", m_replay->window()))
        loader.createButton(this, kReplayId, nodePath("/btn_replay"), kTabStyle,
                            getString("dlg.hands-history.button.replay"), m_replay.get());
    loader.createButton(this, 0, nodePath("/btn_close"), kTabStyle,
                        getString("common-string.button.close"), m_close.get());
    createFilterPanel();
    // Emptied first, so that a skin without a cards node does not go on with the pictures loaded
    // for an earlier layout.
    m_cardImages.clear();
    if (loader.hasNode(nodePath("/cards"))) {
        CStringUtf8 file;
        loader.getAttributeIfPresent(nodePath("/cards"), "cards", file);
        loader.loadImageMatrix(getLayoutPath(), m_cardImages, "cards", file);
    }
}

void CHandHistoryDialog::createFilterPanel() {
    // The former panel goes before the node is looked for, so none is left over when the present
    // layout has no place for one. applyCashFilter then shows every hand.
    deletePanel(m_filterPanel);
    const CStringUtf8 path = getLayoutPath() + "/handhistory_filter_panel";
    if (!getResLoader().hasNode(path))
        return;
    m_filterPanel = createPanel(
        this,
        [this, path]() -> gui::IZevazPanel* {
            // Two callbacks tie the panel to the window: a changed filter picks the shown hands
            // anew, and opening or closing the panel moves the cash grid.
            return new CHandHistoryFilterCombinedPanel(  // owned through m_filterPanel
                dataModel(), pump(), [this](utils::TTFilter*) { applyCashFilter(); },
                [this](IFilterPanel*) { onFilterPanelToggled(); }, path);
        },
        true, false);
    // Closed as the player left it; built open.
    if (CHandHistoryFilterCombinedPanel* panel = filterPanel()) {
        if (!panel->loadExpandedState() && panel->isExpanded())
            panel->toggleControlGroup(false);
        // While m_tab is 0 no tab has been chosen yet. The panel is shown then, and selectTab
        // hides it if the first tab turns out not to be the cash one.
        panel->panelForm().formWindow()->show(m_tab == 0 || m_tab == kCashTabId);
    }
}

CHandHistoryFilterCombinedPanel* CHandHistoryDialog::filterPanel() const {
    // The cast of a null pointer is null as well, so callers need a single test for a missing
    // panel.
    return dynamic_cast<CHandHistoryFilterCombinedPanel*>(m_filterPanel.get());
}

void CHandHistoryDialog::onFilterPanelToggled() {
    CHandHistoryFilterCombinedPanel* panel = filterPanel();
    if (!panel || !gridExists(*m_cashGrid))
        return;
    // The grid gives the opened lists their room and takes it back when they close.
    const int height = panel->expansionHeight();
    // The top edge moves and the height changes by the same amount, so the bottom edge stays. With
    // an expansion of 80, a grid at y 100 with height 400 goes to y 180 with height 320, and
    // closing the panel gives 100 and 400 again.
    const int moved = panel->isExpanded() ? height : -height;
    scl::CPosition position = m_cashGrid->position();
    position.y += moved;
    position.h -= moved;
    m_cashGrid->setPosition(position);
    // The closed panel keeps only its button row, so it covers none of the grid.
    scl::IWindow* window = panel->panelForm().formWindow();
    scl::CPosition frame = window->getFrameRect();
    frame.h += moved;
    window->setRect(frame);
}

void CHandHistoryDialog::loadLayout() {
    // When the layout fails, the rest is left out, since it uses the three main grids without
    // testing for them.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // Descending by date, so the newest rows stand on top. This comes before selectTab, which may
    // already send the first request.
    m_cashGrid->setSortColumn("game_stamp", false);
    m_scheduledGrid->setSortColumn("start", false);
    m_sngGrid->setSortColumn("start", false);
    if (hasTournamentHandsGrid())
        m_tournamentHandsGrid->setSortColumn("game_stamp", false);
    // The period starts thirty days before now, counted in UTC; the end picker keeps its own
    // value.
    if (m_from->pickerWindow() && m_from->pickerWindow()->isCreated())
        m_from->setValueFromUtcText(addSecondsToDateTime(utcNowAsString(), -kThirtyDays));
    // The first tab the skin has becomes the current one. selectTab does the rest: it shows the
    // right grids and, without a request button, asks for the history.
    for (scl::IButton* tab : {m_cashTab.get(), m_scheduledTab.get(), m_sngTab.get()}) {
        if (tab->window().isCreated()) {
            selectTab(tab->window().controlId());
            break;
        }
    }
    if (m_request->window().isCreated()) {
        m_request->window().setFocus();
    } else if (scl::CGrid* grid = gridOfTab(checkedTab())) {
        grid->setFocus();
    }
}

void CHandHistoryDialog::rebuildLayout(bool applyScaling) {
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    // After a rebuild the history is asked for again, with the period read from the pickers as
    // they now stand.
    requestHistory();
}

// ---- helpers ----

scl::IButton& CHandHistoryDialog::tabButton(int tabId) {
    switch (tabId) {
        case kScheduledTabId:
            return *m_scheduledTab;
        case kSngTabId:
            return *m_sngTab;
        default:
            return *m_cashTab;
    }
}

bool CHandHistoryDialog::gridExists(const scl::CGrid& grid) const {
    return grid.isCreated();
}

// Null for anything but the three tab ids, such as 0 when no tab is chosen, so the result must be
// tested before use.
scl::CGrid* CHandHistoryDialog::gridOfTab(int tabId) const {
    switch (tabId) {
        case kCashTabId:
            return m_cashGrid.get();
        case kScheduledTabId:
            return m_scheduledGrid.get();
        case kSngTabId:
            return m_sngGrid.get();
        default:
            return nullptr;
    }
}

// Null for the two tournament lists. getCellValue and onRowDoubleClicked rely on this to tell rows
// of hands from rows of tournaments.
const std::vector<CHandHistoryRec>* CHandHistoryDialog::handsOf(scl::CGrid* grid) const {
    if (grid == m_cashGrid.get())
        return &m_shownCashHands;
    if (grid == m_tournamentHandsGrid.get())
        return &m_tournamentHands;
    return nullptr;
}

std::int32_t CHandHistoryDialog::tableMoneyType(std::uint32_t tableId) const {
    if (!m_model.tablesStore)
        return 'R';
    const CTableInfoPermanent table = m_model.tablesStore->getTablePermanentInfo(tableId);
    // The store's record counts only when it carries the id asked for, and id 0 is excluded
    // because an empty record could match it. An unknown table is treated as 'R'.
    return table.tableId == tableId && tableId != 0 ? table.MT : 'R';
}

void CHandHistoryDialog::resort(scl::CGrid& grid) {
    if (gridExists(grid))
        grid.applySort();
}

void CHandHistoryDialog::selectFirstRow(scl::CGrid& grid, std::size_t rows) {
    // A row already selected is left alone, so a new reply or filter does not take the player's
    // choice away.
    if (rows == 0 || !gridExists(grid) || grid.selectedRow() >= 0)
        return;
    grid.selectRow(0);
    grid.scrollToRow(0);
}

bool CHandHistoryDialog::tournamentHandsTimerRunning() const {
    const scl::CTimer* timer = findTimer(kTournamentHandsTimer);
    return timer && timer->isRunning();
}

// Called when the tab changes or the selection is lost, so that a delayed request for a tournament
// no longer chosen is not sent.
void CHandHistoryDialog::stopTournamentHandsTimer() {
    if (findTimer(kTournamentHandsTimer))
        killTimer(kTournamentHandsTimer);
}

void CHandHistoryDialog::showEmptyNote(scl::CGrid& grid, const char* key) {
    QTableView* view = gridExists(grid) ? grid.view() : nullptr;
    if (!view)
        return;
    QWidget* rows = view->viewport();
    // One label per grid, found by the grid's address. The QPointer turns null when Qt deletes the
    // label with its parent, and a grid with a new view has another viewport; in either case a new
    // label is made.
    QPointer<QLabel>& note = m_emptyNotes[&grid];
    if (!note || note->parentWidget() != rows) {
        // Over the rows, wherever the grid goes (the filter panel moves the cash grid), and
        // in the colour of the grid's own texts.
        note = new QLabel(rows);  // owned by the grid's view
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        // Mouse events pass through the note to the rows beneath it.
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The rows take their columns' colours, and the grid's style sheet outweighs a palette:
        // the note's own sheet names the colour, else it was drawn black on the dark rows.
        const auto text = grid.columnCount() > 0 ? grid.columnAt(0).textColor : grid.font().color();
        note->setStyleSheet(QStringLiteral("color: %1;").arg(scl::colorToRgbaText(text)));
        note->setFont(view->font());
        if (!rows->layout())
            new QVBoxLayout(rows);  // owned by the rows' widget
        rows->layout()->addWidget(note);
    }
    note->setText(QString::fromUtf8(getString(key).c_str()));
    note->show();
}

void CHandHistoryDialog::hideEmptyNote(const scl::CGrid& grid) {
    // A grid that never had a note, or whose label Qt has deleted, is left alone, so callers need
    // not know whether a note exists.
    const auto found = m_emptyNotes.find(&grid);
    if (found != m_emptyNotes.end() && found->second)
        found->second->hide();
}

QString CHandHistoryDialog::emptyNote(const scl::CGrid& grid) const {
    const auto found = m_emptyNotes.find(&grid);
    // isHidden asks about the label's own state, so a shown note counts even while its tab or the
    // window is not on screen.
    if (found == m_emptyNotes.end() || !found->second || found->second->isHidden())
        return {};
    return found->second->text();
}

CStringUtf8 CHandHistoryDialog::pickerText(scl::IDateTimePicker& picker) const {
    // A missing picker gives an empty text, and requestHistory sends it on like that.
    if (!picker.pickerWindow() || !picker.pickerWindow()->isCreated())
        return {};
    return picker.dateTimeIsoText();
}

// ---- tabs and requests ----

void CHandHistoryDialog::selectTab(int tabId) {
    scl::IButton& chosen = tabButton(tabId);
    if (!chosen.window().isCreated())
        return;
    // A click toggles the button itself: the checked look always follows the tab.
    for (scl::IButton* tab : {m_cashTab.get(), m_scheduledTab.get(), m_sngTab.get()})
        if (tab->window().isCreated())
            tab->setChecked(tab == &chosen);
    // A click on the current tab comes only this far: its checked look is restored, while the rows
    // stay and no request is sent.
    if (m_tab == tabId)
        return;
    m_tab = tabId;
    // A request still waiting for the former tab's tournament must not go out. Setting the id to 0
    // makes the next selection count as new, even when it is the same tournament.
    stopTournamentHandsTimer();
    m_selectedTournament = 0;

    const bool cash = tabId == kCashTabId;
    const bool tournaments = !cash;
    if (gridExists(*m_cashGrid))
        m_cashGrid->show(cash);
    if (m_filterPanel)
        m_filterPanel->panelForm().formWindow()->show(cash);
    if (gridExists(*m_scheduledGrid))
        m_scheduledGrid->show(tabId == kScheduledTabId);
    if (gridExists(*m_sngGrid))
        m_sngGrid->show(tabId == kSngTabId);
    if (hasTournamentHandsGrid())
        m_tournamentHandsGrid->show(tournaments);
    if (m_replay->window().isCreated())
        m_replay->window().show(cash || hasTournamentHandsGrid());
    // One grid shows the hands for both tournament tabs, so it is emptied here: its rows belong to
    // a tournament chosen on the tab just left.
    if (hasTournamentHandsGrid()) {
        hideEmptyNote(*m_tournamentHandsGrid);
        m_tournamentHands.clear();
        resort(*m_tournamentHandsGrid);
    }
    const cdm::IDataModelBasics* model = modelBasics();
    // Without a request button the tab asks by itself, but only when it has nothing to show and no
    // such request is under way. After an empty reply the next visit to the tab therefore asks
    // again.
    if (!m_request->window().isCreated() && model) {
        if (cash && m_shownCashHands.empty() &&
            !model->pendingRequests().isRequestPendingWith(kGetHandsHistory, 0, "tableId", 1))
            requestHistory();
        else if (tournaments && m_tournaments.empty() &&
                 !model->pendingRequests().isRequestPending(kTournamentHistoryRequest, 1))
            requestHistory();
    }
    // The list may still have a selected row from an earlier visit. As the remembered id was reset
    // above, this call starts the wait for that tournament's hands.
    if (tournaments && hasTournamentHandsGrid()) {
        scl::CGrid* grid = gridOfTab(tabId);
        if (grid && gridExists(*grid) && grid->selectedRow() >= 0)
            onTournamentSelected(*grid, grid->selectedRow());
    }
    stampActivity();
}

void CHandHistoryDialog::requestHistory() {
    const CStringUtf8 from = pickerText(*m_from);
    const CStringUtf8 to = pickerText(*m_to);
    // The two texts are kept because onTimer later asks for a tournament's hands over the same
    // period. A changed period makes the rows of every tab outdated, so all of them are cleared;
    // otherwise only those of the kind being asked for.
    const bool changed = from != m_fromText || to != m_toText;
    m_fromText = from;
    m_toText = to;
    const int tab = checkedTab();
    const bool cash = tab == kCashTabId;
    if (changed || cash)
        clearCashHands(true);
    // One reply fills both tournament lists, so they are cleared together, along with the hands of
    // the tournament chosen in them.
    if (changed || (tab != 0 && !cash)) {
        hideEmptyNote(*m_scheduledGrid);
        hideEmptyNote(*m_sngGrid);
        m_tournaments.clear();
        if (!m_scheduled.empty()) {
            m_scheduled.clear();
            resort(*m_scheduledGrid);
        }
        if (!m_sitAndGo.empty()) {
            m_sitAndGo.clear();
            resort(*m_sngGrid);
        }
        clearTournamentHands(true);
    }
    if (!m_model.lobbyRequests || !m_model.tournamentRequests)
        return;
    // The cast to void gives the address of the whole object, whichever base class it is seen
    // through. onNotification compares the reply's requester with the same expression, so the two
    // must stay alike.
    const void* self = dynamic_cast<const void*>(this);
    // The second argument is the tournament: 0 here for the cash hands, while onTimer gives the
    // chosen tournament's id in the same place.
    if (cash)
        m_model.lobbyRequests->requestHandsHistory(0, 0, from, to, self);
    else
        m_model.tournamentRequests->requestTournamentsHistory(from, to, self);
}

void CHandHistoryDialog::clearCashHands(bool forced) {
    hideEmptyNote(*m_cashGrid);
    if (m_shownCashHands.empty() || !gridExists(*m_cashGrid))
        return;
    // Unforced, the rows are dropped only where the grid has a "control" column, which holds row
    // panels. onClose uses this form after it has deleted those panels.
    if (forced || hasColumn(*m_cashGrid, "control")) {
        m_shownCashHands.clear();
        resort(*m_cashGrid);
    }
}

void CHandHistoryDialog::clearTournamentHands(bool forced) {
    hideEmptyNote(*m_tournamentHandsGrid);
    if (m_tournamentHands.empty() || !hasTournamentHandsGrid())
        return;
    // The same rule as in clearCashHands.
    if (forced || hasColumn(*m_tournamentHandsGrid, "control")) {
        m_tournamentHands.clear();
        resort(*m_tournamentHandsGrid);
    }
}

// ---- replies ----

void CHandHistoryDialog::onNotification(const cdm::CNotification* notification) {
    // Only a response to a request made by this very window is taken, and only with both messages
    // present. Everything else goes straight to the base class.
    if (notification->kind() == cdm::ntResponse &&
        notification->requester() == dynamic_cast<const void*>(this) && notification->request() &&
        notification->reply()) {
        const CMessage& request = *notification->request();
        const CMessage& reply = *notification->reply();
        if (request.typeId() == kGetHandsHistory && reply.typeId() == kHandsHistory) {
            const std::vector<CHandHistoryRec> recs = elementsOf(
                reply.holder<CVecHolder<CHandHistoryRec, CSerializer<ISerializable>>>("recs"));
            // Cash hands and a tournament's hands come in the same kind of message, so the tab
            // chosen at this moment decides which grid receives them.
            if (checkedTab() == kCashTabId)
                fillCashHands(recs);
            else if (hasTournamentHandsGrid())
                fillTournamentHands(recs);
        } else if (request.typeId() == kTournamentHistoryRequest &&
                   reply.typeId() == kTournamentHistoryResponse) {
            fillTournaments(elementsOf(
                reply.holder<CVecHolder<CHistoryPlayerInTournamentRec, CSerializer<ISerializable>>>(
                    "items")));
        } else if (request.typeId() == kGetLobbyTournamentInfo &&
                   reply.typeId() == kLobbyTournamentInfo && m_host) {
            // The second half of viewing a tournament: viewRow asked for its details, and the
            // lobby opens now by the id in the reply.
            m_host->openTournamentLobby(
                reply.holder<CSelfHolder<CTournamentInfoEx>>("info").m_value.id);
        }
    }
    // The base class gets every notification, including those handled above.
    CWidgetZevazDialog::onNotification(notification);
    stampActivity();
}

void CHandHistoryDialog::fillCashHands(const std::vector<CHandHistoryRec>& hands) {
    // The received hands are kept apart from the shown ones, so a changed filter can be applied
    // without a new request.
    m_cashHands = newestHands(hands);
    applyCashFilter();
    // The note goes by the received hands: when the filter alone hides them all, the grid is empty
    // without a note.
    if (m_cashHands.empty())
        showEmptyNote(*m_cashGrid, "dlg.hands-history.no-hands");
    else
        hideEmptyNote(*m_cashGrid);
}

void CHandHistoryDialog::applyCashFilter() {
    // Without a filter panel every received hand is shown.
    CHandHistoryFilterCombinedPanel* panel = filterPanel();
    const cdm::CTablesStore* tables = m_model.tablesStore;
    if (!panel || !tables) {
        m_shownCashHands = m_cashHands;
    } else {
        m_shownCashHands.clear();
        for (const CHandHistoryRec& hand : m_cashHands) {
            CTableInfo table = tables->getTableInfo(hand.tableId);
            // The id is compared because the store's answer may be a record that is not this
            // table's; a record whose GT is 0 counts as unknown too.
            if (table.tableId != hand.tableId || table.GT == 0) {
                // A table the lobby does not list (the history reply only notes its name):
                // judged by what the hand tells of it.
                table = CTableInfo();
                table.tableId = hand.tableId;
                table.name = hand.tableName;
                table.GT = 'H';
                // Estimated as a third of the pot: a pot of 300 gives a small blind of 100.
                table.smallBlind = hand.gamePot / 3;
            }
            if (panel->ownFilter().acceptsTable(table))
                m_shownCashHands.push_back(hand);
        }
    }
    // Sorting comes before the selection, so that row 0 is the first row in the order shown.
    resort(*m_cashGrid);
    selectFirstRow(*m_cashGrid, m_shownCashHands.size());
    stampActivity();
}

void CHandHistoryDialog::fillTournamentHands(const std::vector<CHandHistoryRec>& hands) {
    // onNotification calls this only when the tournament hands grid exists, so the grid is used
    // here without a test.
    m_tournamentHands = newestHands(hands);
    resort(*m_tournamentHandsGrid);
    selectFirstRow(*m_tournamentHandsGrid, m_tournamentHands.size());
    if (m_tournamentHands.empty())
        showEmptyNote(*m_tournamentHandsGrid, "dlg.hands-history.no-hands");
    else
        hideEmptyNote(*m_tournamentHandsGrid);
    stampActivity();
}

void CHandHistoryDialog::fillTournaments(
    const std::vector<CHistoryPlayerInTournamentRec>& tournaments) {
    m_tournaments.clear();
    m_scheduled.clear();
    m_sitAndGo.clear();
    // m_tournaments keeps every record, including types that neither tab lists. selectTab tests
    // this list, so a reply with only such records is not asked for again.
    for (const CHistoryPlayerInTournamentRec& rec : tournaments) {
        m_tournaments.push_back(rec);
        if (rec.tournamentType == 'S')
            m_scheduled.push_back(rec);
        else if (rec.tournamentType == 'G')
            m_sitAndGo.push_back(rec);
    }
    // Both grids are filled whichever tab is in front, so changing between them finds the rows
    // ready.
    for (auto [grid, rows] : {std::pair{m_scheduledGrid.get(), m_scheduled.size()},
                              std::pair{m_sngGrid.get(), m_sitAndGo.size()}}) {
        resort(*grid);
        if (rows == 0)
            showEmptyNote(*grid, "dlg.hands-history.no-tournaments");
        else
            hideEmptyNote(*grid);
        if (rows > 0 && gridExists(*grid) && grid->selectedRow() < 0) {
            grid->selectRow(0);
            // Called directly so that the first tournament's hands are asked for. For the grid of
            // the hidden tab it does nothing, and a second call for the same tournament changes
            // nothing either, because onTournamentSelected compares ids.
            onSelectionChanged(grid, 0, -1);
            grid->scrollToRow(0);
        }
    }
    stampActivity();
}

// ---- grid events ----

int CHandHistoryDialog::getRowCount(scl::CGrid* grid) {
    // Each count must come from the same vector that getCellValue reads for that grid, or rows
    // would stay blank or be missing.
    switch (grid->controlId()) {
        case kCashGridId:
            return static_cast<int>(m_shownCashHands.size());
        case kScheduledGridId:
            return static_cast<int>(m_scheduled.size());
        case kSngGridId:
            return static_cast<int>(m_sitAndGo.size());
        case kTournamentHandsGridId:
            return static_cast<int>(m_tournamentHands.size());
        default:
            return 0;
    }
}

CStringUtf8 CHandHistoryDialog::getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) {
    if (row < 0)
        return {};
    if (const std::vector<CHandHistoryRec>* hands = handsOf(grid)) {
        // A row past the end gives an empty text, so a question about a row just removed does no
        // harm.
        if (static_cast<std::size_t>(row) >= hands->size())
            return {};
        const CHandHistoryRec& hand = (*hands)[static_cast<std::size_t>(row)];
        if (column == "game_id")
            return std::to_string(hand.gameId).c_str();
        if (column == "table_name")
            return hand.tableName;
        if (column == "game_stamp")
            return formatDate(hand.gameEnd, {}, {});
        if (column == "result")
            return hand.result;
        // With card pictures the text stays empty, since placeCardPictures lays a label over the
        // cell. getCellTooltip still gives the cards as text.
        if (column == "hand_cards")
            return hasCardPictures() ? CStringUtf8() : utils::handCardsText(hand);
        if (column == "winners")
            return getString("common-string.none-value");
        if (column == "pot")
            return utils::formatFunds(hand.gamePot, tableMoneyType(hand.tableId), true, true,
                                      false);
        return {};
    }
    const std::vector<CHistoryPlayerInTournamentRec>& list =
        grid == m_scheduledGrid.get() ? m_scheduled : m_sitAndGo;
    // The choice of list above falls to m_sitAndGo for any grid but the scheduled one, so an
    // unrelated grid is turned away here before the list is read.
    if ((grid != m_scheduledGrid.get() && grid != m_sngGrid.get()) ||
        static_cast<std::size_t>(row) >= list.size())
        return {};
    const CHistoryPlayerInTournamentRec& rec = list[static_cast<std::size_t>(row)];
    if (column == "start") {
        CStringUtf8 text;
        // A date that cannot be formatted costs only this cell, which then shows the text for no
        // value; the exception does not reach the grid that asked.
        try {
            text = formatSpecialDateTime(rec.startDate);
        } catch (const std::exception&) {
            text = CStringUtf8();
        }
        return text.isEmpty() ? getString("common-string.none-value") : text;
    }
    if (column == "tournament")
        return rec.tournamentName;
    if (column == "buy-in")
        return utils::formatFunds(rec.totalBuyIn, rec.moneyType, true, true, false);
    if (column == "place")
        return utils::tournamentPlaceText(rec);
    if (column == "prize")
        return utils::tournamentPrizeText(rec, getString("dlg.hands-history.ticket"));
    return {};
}

CStringUtf8 CHandHistoryDialog::getColumnToolTip(scl::CGrid* grid, const CStringUtf8& column) {
    if ((grid == m_scheduledGrid.get() || grid == m_sngGrid.get()) && column == "buy-in")
        return getString("dlg.hands-history.buy-in-tip");
    return IGridEvents::getColumnToolTip(grid, column);
}

void CHandHistoryDialog::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                       bool ascending) {
    if (grid == m_cashGrid.get()) {
        // Both cash lists are sorted: the shown one for the rows, the received one because
        // applyCashFilter copies from it and keeps its order.
        utils::sortHands(m_cashHands, column, ascending, m_moneyType);
        utils::sortHands(m_shownCashHands, column, ascending, m_moneyType);
    } else if (grid == m_tournamentHandsGrid.get()) {
        utils::sortHands(m_tournamentHands, column, ascending, m_moneyType);
    } else if (grid == m_scheduledGrid.get()) {
        utils::sortTournaments(m_scheduled, column, ascending);
    } else if (grid == m_sngGrid.get()) {
        utils::sortTournaments(m_sitAndGo, column, ascending);
    }
}

void CHandHistoryDialog::onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) {
    const int tab = checkedTab();
    // Only a selection in the current tab's tournament list counts; fillTournaments also selects a
    // row in the list of the hidden tab.
    if ((tab != kScheduledTabId && tab != kSngTabId) || grid != gridOfTab(tab) ||
        !hasTournamentHandsGrid())
        return;
    onTournamentSelected(*grid, row);
}

void CHandHistoryDialog::onTournamentSelected(scl::CGrid& grid, int row) {
    const std::vector<CHistoryPlayerInTournamentRec>& list =
        &grid == m_scheduledGrid.get() ? m_scheduled : m_sitAndGo;
    // No valid row means that nothing is chosen: the waiting request is stopped, the tournament
    // forgotten and its hands dropped. When nothing was chosen before, there is nothing to undo.
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) {
        if (m_selectedTournament != 0) {
            stopTournamentHandsTimer();
            m_selectedTournament = 0;
            clearTournamentHands(true);
        }
    } else if (list[static_cast<std::size_t>(row)].tournamentId != m_selectedTournament) {
        // Ids are compared, not rows: after a sort the same tournament may stand in another row,
        // and its hands need not be fetched again.
        m_selectedTournament = list[static_cast<std::size_t>(row)].tournamentId;
        clearTournamentHands(true);
        // The request waits a moment. onTimer reads the chosen id when it fires, so passing over
        // several rows within one delay asks for the last one and not for each.
        setTimer(kTournamentHandsTimer, kTournamentHandsDelayMs, false);
    }
    stampActivity();
}

void CHandHistoryDialog::onTimer(scl::CTimer* timer) {
    if (!timer || timer->id() != kTournamentHandsTimer) {
        CWidgetZevazDialog::onTimer(timer);
        return;
    }
    // Stopped at once, so one choice leads to one request. The period comes from the last
    // requestHistory and not from the pickers as they stand, so the hands fit the tournaments
    // listed.
    killTimer(kTournamentHandsTimer);
    if (m_selectedTournament != 0 && m_model.lobbyRequests)
        m_model.lobbyRequests->requestHandsHistory(0, m_selectedTournament, m_fromText, m_toText,
                                                   dynamic_cast<const void*>(this));
}

void CHandHistoryDialog::onRowDoubleClicked(scl::CGrid* grid, int row, int /*column*/) {
    if (row < 0)
        return;
    const std::vector<CHandHistoryRec>* hands = handsOf(grid);
    if (hands && static_cast<std::size_t>(row) < hands->size()) {
        const CHandHistoryRec& hand = (*hands)[static_cast<std::size_t>(row)];
        // Where rows have a "control" column a double click replays the hand; elsewhere it asks
        // for the hand's report. viewRow goes by the tab and would open the tournament for a hand
        // of the tournament hands grid, so there the report is requested directly.
        if (hasColumn(*grid, "control"))
            replayHand(hand);
        else if (grid == m_cashGrid.get())
            viewRow(row);
        else if (m_model.lobbyRequests)
            m_model.lobbyRequests->requestGameReport(hand.gameId, dynamic_cast<const void*>(this));
        return;
    }
    if (grid == m_scheduledGrid.get() || grid == m_sngGrid.get())
        viewRow(row);
}

void CHandHistoryDialog::onDateChanged(scl::IDateTimePicker* picker) {
    if (!m_from->pickerWindow() || !m_from->pickerWindow()->isCreated() || !m_to->pickerWindow() ||
        !m_to->pickerWindow()->isCreated())
        return;
    // ISO texts run from the year down to the smaller units, so comparing them as text compares
    // the times. The first ten characters are the date: four digits, two and two, with two
    // hyphens.
    const CStringUtf8 from = m_from->dateTimeIsoText();
    const CStringUtf8 to = m_to->dateTimeIsoText();
    // The picker just changed wins and the other follows: a start moved past the end pulls the end
    // to the start's day, and the reverse for an end moved before the start.
    if (picker == m_from.get() && to < from)
        m_to->setDate(QDate::fromString(QString::fromUtf8(from.c_str()).left(10), Qt::ISODate));
    else if (picker == m_to.get() && to < from)
        m_from->setDate(QDate::fromString(QString::fromUtf8(to.c_str()).left(10), Qt::ISODate));
}

// ---- row panels ----

CHandHistoryDialog::RowPanels* CHandHistoryDialog::rowPanelsOf(scl::CGrid* grid) {
    if (grid == m_cashGrid.get())
        return &m_cashPanels;
    if (grid == m_tournamentHandsGrid.get())
        return &m_tournamentPanels;
    return nullptr;
}

void CHandHistoryDialog::onBeforeRefresh(scl::CGrid* grid) {
    // The view owns widgets set on its cells and drops them when its rows are rebuilt. The panels
    // are therefore deleted first, so that the map keeps no pointers to dead ones; onAfterRefresh
    // makes new ones.
    if (RowPanels* panels = rowPanelsOf(grid); panels && hasColumn(*grid, "control"))
        deleteRowPanels(*panels);
}

CStringUtf8 CHandHistoryDialog::getCellTooltip(scl::CGrid* grid, int row,
                                               const CStringUtf8& column) {
    const std::vector<CHandHistoryRec>* hands = handsOf(grid);
    if (column == "hand_cards" && hands && row >= 0 &&
        static_cast<std::size_t>(row) < hands->size())
        return utils::handCardsText((*hands)[static_cast<std::size_t>(row)]);
    return getCellValue(grid, row, column);
}

QPixmap CHandHistoryDialog::handCardsPicture(const scl::CGrid& grid, const CHandHistoryRec& hand) {
    if (m_cardImages.isEmpty() || hand.handCards.empty())
        return {};
    int w = m_cardImages.cellWidth();
    int h = m_cardImages.cellHeight();
    if (w <= 0 || h <= 0)
        return {};
    // A card as high as the row or higher is scaled to leave 4 pixels free. With cards of 20 by 40
    // and a row of 24 the scale is 20 / 40 = 0.5, which gives 10 by 20.
    const int rowHeight = grid.rowHeight();
    if (h >= rowHeight && rowHeight > 4) {
        const double scale = static_cast<double>(rowHeight - 4) / h;
        w = static_cast<int>(std::lround(w * scale));
        h = rowHeight - 4;
    }
    const int space = grid.spaceBetweenIcons();
    const int n = static_cast<int>(hand.handCards.size());
    // The rows hold a card legible whole; a hand longer than the column (a Chinese hand's
    // thirteen) is drawn smaller rather than cut.
    const int room = grid.columnSectionWidth("hand_cards") - 4 - (n - 1) * space;
    if (room > 0 && n * w > room) {
        // For 13 cards of 10 by 20 with gaps of 2 in a column of 150, the room is 150 - 4 - 24 =
        // 122. The cards would need 130, so each becomes 122 / 13 = 9 wide and 20 * 9 / 10 = 18
        // high. The 4 is the left margin that placeCardPictures gives the label.
        const int narrow = std::max(1, room / n);
        h = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * narrow / w)));
        w = narrow;
    }
    QPixmap picture(n * w + (n - 1) * space, h);
    // A new pixmap has undefined content, so the gaps between the cards must be cleared before
    // drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::vector<std::int32_t> codes = utils::shownCardCodes(hand.handCards);
    for (int i = 0; i < n; ++i) {
        const std::int32_t code = codes[static_cast<std::size_t>(i)];
        // Server codes outside the deck were made hidden: the back picture.
        const int row = code < 0 ? 13 : code >> 2;
        // The picture's row is the code divided by four and its column the remainder: code 22
        // gives row 5, column 2. A code below zero takes row 13, column 0.
        const int column = code < 0 ? 0 : code & 3;
        // A missing picture leaves its place empty; the positions go by i, so the other cards do
        // not move up.
        if (!m_cardImages.hasCell(column, row))
            continue;
        scl::CImage& cell = m_cardImages.cell(column, row);
        painter.drawPixmap(QRect(i * (w + space), 0, w, h), cell.pixmap());
    }
    return picture;
}

void CHandHistoryDialog::onAfterRefresh(scl::CGrid* grid) {
    placeCardPictures(*grid);
    const int column = grid->columnIndex("control");
    if (column < 0 || !rowPanelsOf(grid))
        return;
    // Fixed keeps the player from dragging the column to another width than its panels were given.
    if (QHeaderView* header = grid->header())
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    const int rows = getRowCount(grid);
    for (int row = 0; row < rows; ++row)
        placeRowPanel(*grid, row);
}

void CHandHistoryDialog::placeCardPictures(scl::CGrid& grid) {
    const std::vector<CHandHistoryRec>* hands = handsOf(&grid);
    const int column = grid.columnIndex("hand_cards");
    QTableView* view = grid.view();
    if (!hands || column < 0 || !view || !view->model() || m_cardImages.isEmpty())
        return;
    // Every refresh makes new labels; when a cell already has one, the view deletes it as the new
    // one takes its place.
    for (std::size_t row = 0; row < hands->size(); ++row) {
        const QPixmap picture = handCardsPicture(grid, (*hands)[row]);
        if (picture.isNull())
            continue;
        auto* label = new QLabel;  // owned by the view once set
        label->setPixmap(picture);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(4, 0, 0, 0);
        // Clicks on the picture must reach the grid, or they would not select the row.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setIndexWidget(view->model()->index(static_cast<int>(row), column), label);
    }
}

void CHandHistoryDialog::placeRowPanel(scl::CGrid& grid, int row) {
    const std::vector<CHandHistoryRec>* hands = handsOf(&grid);
    RowPanels* panels = rowPanelsOf(&grid);
    const int column = grid.columnIndex("control");
    if (!hands || !panels || column < 0 || static_cast<std::size_t>(row) >= hands->size())
        return;
    const std::uint32_t gameId = (*hands)[static_cast<std::size_t>(row)].gameId;
    // Panels are stored by hand number because rows change with the sort. A hand that already has
    // a panel gets the same one set on its present row.
    auto found = panels->find(gameId);
    if (found == panels->end()) {
        const CStringUtf8 path =
            nodePath(&grid == m_cashGrid.get() ? "/cash_tables_replay_button_panel"
                                               : "/tourn_tables_replay_button_panel");
        if (!getResLoader().hasNode(path))
            return;
        // The callback outlives this call, so it keeps the grid's address, good as long as the
        // window has its grids, and finds the hand by its number instead of its row.
        scl::CGrid* target = &grid;
        gui::IZevazPanel* made = createPanel(
            this,
            [&]() -> gui::IZevazPanel* {
                auto panel = std::make_unique<CHandHistoryCashTablesListItemBuiltInPanel>(
                    dataModel(), pump(), this, path, gameId,
                    [this, target](std::uint32_t id) { replayGame(*target, id); });
                // This window deletes the panels itself, in deleteRowPanels or
                // unregisterZevazDialog. A panel that also deleted itself would be deleted twice.
                panel->setDeleteWhenFinished(false);
                return panel.release();
            },
            true, false);
        auto* panel = dynamic_cast<CHandHistoryCashTablesListItemBuiltInPanel*>(made);
        // Without a panel the row simply has no buttons, and nothing is stored, so the next
        // refresh tries again.
        if (!panel)
            return;
        found = panels->emplace(gameId, panel).first;
    }
    QWidget* widget = found->second->qtWidget();
    QTableView* view = grid.view();
    if (widget && view && view->model())
        view->setIndexWidget(view->model()->index(row, column), widget);
}

CHandHistoryCashTablesListItemBuiltInPanel* CHandHistoryDialog::rowPanel(scl::CGrid& grid,
                                                                         int row) const {
    const std::vector<CHandHistoryRec>* hands = handsOf(&grid);
    const RowPanels& panels = &grid == m_cashGrid.get() ? m_cashPanels : m_tournamentPanels;
    if (!hands || row < 0 || static_cast<std::size_t>(row) >= hands->size())
        return nullptr;
    const auto found = panels.find((*hands)[static_cast<std::size_t>(row)].gameId);
    return found == panels.end() ? nullptr : found->second;
}

void CHandHistoryDialog::deleteRowPanels(RowPanels& panels) {
    // The member map is emptied before any panel closes. Closing may lead back to
    // unregisterZevazDialog, which would otherwise find the panel there and post a second delete
    // of it.
    RowPanels doomed;
    doomed.swap(panels);
    for (auto& entry : doomed) {
        CHandHistoryCashTablesListItemBuiltInPanel* panel = entry.second;
        if (panel->isCreated())
            panel->closeForm(-1);
        delete panel;
    }
}

void CHandHistoryDialog::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                               std::int32_t result) {
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
    for (RowPanels* panels : {&m_cashPanels, &m_tournamentPanels}) {
        for (auto it = panels->begin(); it != panels->end(); ++it) {
            if (static_cast<gui::IZevazDialog*>(it->second) != dialog)
                continue;
            CHandHistoryCashTablesListItemBuiltInPanel* panel = it->second;
            panels->erase(it);
            // The panel is still in the middle of its own closing, so it is deleted later in a
            // posted task. The return right after matters too: the erased iterator must not be
            // used again.
            postTask([panel] { delete panel; }, false);
            return;
        }
    }
}

void CHandHistoryDialog::replayGame(scl::CGrid& grid, std::uint32_t gameId) {
    const std::vector<CHandHistoryRec>* hands = handsOf(&grid);
    if (!hands)
        return;
    // The hand is looked up when the button is pressed, since the list may have been sorted or
    // refilled after the panel was made. A hand no longer listed is ignored.
    for (const CHandHistoryRec& hand : *hands) {
        if (hand.gameId == gameId) {
            replayHand(hand);
            return;
        }
    }
}

void CHandHistoryDialog::onClose(int code) {
    // Row panels go before their rows and before the base class closes the window. The destructor
    // deletes panels again, which covers a window destroyed without having been closed; after a
    // normal close its maps are already empty.
    deleteRowPanels(m_cashPanels);
    deleteRowPanels(m_tournamentPanels);
    clearCashHands(false);
    clearTournamentHands(false);
    deletePanel(m_filterPanel);
    CWidgetZevazDialog::onClose(code);
}

// ---- view and replay ----

void CHandHistoryDialog::viewRow(int row) {
    if (row < 0)
        return;
    const auto index = static_cast<std::size_t>(row);
    // Nothing opens here directly. A cash hand leads to a request for its report, a tournament to
    // one for its details, and onNotification opens the lobby when those arrive.
    switch (checkedTab()) {
        case kCashTabId:
            if (index < m_shownCashHands.size() && m_model.lobbyRequests)
                m_model.lobbyRequests->requestGameReport(m_shownCashHands[index].gameId,
                                                         dynamic_cast<const void*>(this));
            break;
        case kScheduledTabId:
            if (index < m_scheduled.size() && m_host)
                m_host->requestTournamentInfo(m_scheduled[index].tournamentId,
                                              dynamic_cast<const void*>(this));
            break;
        case kSngTabId:
            if (index < m_sitAndGo.size() && m_host)
                m_host->requestTournamentInfo(m_sitAndGo[index].tournamentId,
                                              dynamic_cast<const void*>(this));
            break;
        default:
            break;
    }
}

void CHandHistoryDialog::replayHand(const CHandHistoryRec& hand) {
    if (!m_model.tablesStore || !m_model.gamesStore || !m_model.lobbyRequests)
        return;
    const CTableInfoPermanent table = m_model.tablesStore->getTablePermanentInfo(hand.tableId);
    // The replay opens at once when the table is known and the games store already has steps of
    // this hand. If either is missing, or there is no host, the replay is requested instead.
    if (m_host && table.tableId == hand.tableId && table.GT != 0 &&
        m_model.gamesStore->stepCount(hand.gameId) > 0) {
        m_host->openReplay(table, 0, hand.gameId);
        return;
    }
    m_model.lobbyRequests->requestGameReplay(hand.gameId, dynamic_cast<const void*>(this));
}

bool CHandHistoryDialog::replayReady(const CHandHistoryRec& hand) const {
    // A hand is ready when its record says so or when its steps are already stored; refresh
    // enables the replay button by this.
    return hand.replayReady ||
           (m_model.gamesStore && m_model.gamesStore->stepCount(hand.gameId) > 0);
}

const CHandHistoryRec* CHandHistoryDialog::selectedHand() const {
    const int tab = checkedTab();
    // On a tournament tab the hand comes from the tournament hands grid, not from the list of
    // tournaments.
    scl::CGrid* grid = tab == kCashTabId ? m_cashGrid.get() : m_tournamentHandsGrid.get();
    const std::vector<CHandHistoryRec>* hands = handsOf(grid);
    if (!gridExists(*grid) || !hands)
        return nullptr;
    const int row = grid->selectedRow();
    // The pointer leads into the grid's vector and is good only until that vector is filled,
    // filtered or sorted again, so it must be used at once and not stored.
    return row >= 0 && static_cast<std::size_t>(row) < hands->size()
               ? &(*hands)[static_cast<std::size_t>(row)]
               : nullptr;
}

void CHandHistoryDialog::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    switch (id) {
        case kCashTabId:
        case kScheduledTabId:
        case kSngTabId:
            selectTab(id);
            break;
        case 0:
            closeDialog(0);
            break;
        case kViewId:
            // Without a selection the row is negative, and viewRow ignores it.
            if (scl::CGrid* grid = gridOfTab(checkedTab()); grid && gridExists(*grid))
                viewRow(grid->selectedRow());
            break;
        case kReplayId:
            if (const CHandHistoryRec* hand = selectedHand())
                replayHand(*hand);
            break;
        case kRequestId:
            requestHistory();
            stampActivity();
            break;
        default:
            break;
    }
}

void CHandHistoryDialog::refresh() {
    CWidgetZevazDialog::refresh();
    const int tab = checkedTab();
    scl::CGrid* grid = gridOfTab(tab);
    if (m_view->window().isCreated())
        m_view->window().setEnabled(grid && gridExists(*grid) && grid->selectedRow() >= 0);
    const cdm::IDataModelBasics* model = modelBasics();
    bool replay = false;
    bool request = false;
    // With no tab or no model both buttons stay disabled. Replay needs a selected hand that is
    // ready. The request button is off while a request of the current tab's kind is pending, so
    // that the same one is not sent twice; selectTab makes the same tests before it asks by
    // itself.
    if (tab != 0 && model) {
        const CHandHistoryRec* hand = selectedHand();
        replay = hand && replayReady(*hand);
        request =
            tab == kCashTabId
                ? !model->pendingRequests().isRequestPendingWith(kGetHandsHistory, 0, "tableId", 1)
                : !model->pendingRequests().isRequestPending(kTournamentHistoryRequest, 1);
    }
    if (m_replay->window().isCreated())
        m_replay->window().setEnabled(replay);
    if (m_request->window().isCreated())
        m_request->window().setEnabled(request);
}

}  // namespace Zevaz::forms
