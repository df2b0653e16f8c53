/*
 * Shows the selector's list in a grid, keeps it current and opens the chosen game. The grid holds
 * no game data of its own here: it asks for the row count and cell texts, which come from m_data
 * by row index, so sorting m_data and telling the grid must go together. Notifications reload the
 * list when games of the table change or the requested hands arrive. Choosing a game closes the
 * dialog with kViewId, and onClose then opens the replay or requests it. The g_open pointer ties
 * show to the one open dialog.
 */
#include "table/window/TableGameSelectorDialog.h"

#include <string>
#include <utility>

#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

constexpr std::uint32_t kSelectorButtonStyle = 0x0A;
constexpr std::int32_t kGameNew = 24;
constexpr std::int32_t kShowResultsStarted = 31;
const char* const kHeaderPrefix = "dlg.table-game-selector.list-view.hdr.";

// Does not own the dialog; the constructor sets it and the destructor clears it.
CTableGameSelectorDialog* g_open = nullptr;

}  // namespace

CTableGameSelectorDialog* CTableGameSelectorDialog::openSelector() {
    return g_open;
}

CTableGameSelectorDialog* CTableGameSelectorDialog::show(
    const gui::CTableModelParts& model, cc::CNotificationPump* pump, gui::OpenReplay openReplay,
    std::uint32_t tableId, std::int32_t playerEntry, std::int32_t seatRotation) {
    // An open selector keeps the model, pump and opener it was made with; just the table, entry
    // and rotation are taken from this call.
    if (g_open) {
        g_open->retarget(tableId, playerEntry, seatRotation);
        return g_open;
    }
    auto made = std::make_unique<CTableGameSelectorDialog>(model, pump, std::move(openReplay),
                                                           tableId, playerEntry, seatRotation);
    made->createTopLevel(nullptr);
    // On failure the unique_ptr destroys the dialog, whose destructor clears g_open, so the next
    // call starts afresh.
    if (!made->isCreated())
        return nullptr;
    static_cast<scl::IWindow*>(made.get())->show(true);
    return made.release();  // deletes itself after closing
}

CTableGameSelectorDialog::CTableGameSelectorDialog(const gui::CTableModelParts& model,
                                                   cc::CNotificationPump* pump,
                                                   gui::OpenReplay openReplay,
                                                   std::uint32_t tableId, std::int32_t playerEntry,
                                                   std::int32_t seatRotation)
    : CWidgetZevazDialog(model.model, pump, nullptr, false),
      m_model(model),
      m_openReplay(std::move(openReplay)),
      m_data(std::make_unique<CTableGameSelectorData>(model.tablesStore, model.gamesStore, tableId,
                                                      playerEntry, seatRotation)),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_view(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    g_open = this;
}

CTableGameSelectorDialog::~CTableGameSelectorDialog() {
    // The constructor is public and overwrites g_open, so an older dialog must not clear the
    // pointer to a newer one.
    if (g_open == this)
        g_open = nullptr;
}

CStringUtf8 CTableGameSelectorDialog::getCaption() const {
    return getString("dlg.table-game-selector.caption");
}

void CTableGameSelectorDialog::loadLayout() {
    // The exception's text serves as the key of the message shown. After a failed load the grid
    // must not be touched, hence the early return.
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        errorBox(getString(e.what()), "Vostra Zevaz");
        closeForm(0);
        return;
    }
    // Starts with the highest game id on top.
    m_grid->setSortColumn("game_id", false);
    m_grid->applySort();
    m_grid->setFocus();
    // The answer comes back through onNotification, which recognises it by this dialog being the
    // requester; until then the list shows what the stores already hold.
    if (cdm::CLobbyRequests* requests = m_model.lobbyRequests)
        requests->requestHandsHistory(m_data->tableId(), static_cast<gui::IZevazDialog*>(this));
}

void CTableGameSelectorDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    // A Chinese table's own list when the skin has one.
    const CStringUtf8 chinese = getLayoutPath() + "/list-view-chinese";
    // The condition joins both tests before the choice, so a Chinese table whose skin lacks the
    // special node still gets the common list.
    const CStringUtf8 list =
        m_data->isChinese() && loader.hasNode(chinese) ? chinese : getLayoutPath() + "/list-view";
    loader.createGrid(this, kGridId, list, 0, m_grid.get());
    // The skin decides the columns, and each title is looked up by the column's name: "pot" reads
    // "dlg.table-game-selector.list-view.hdr.pot".
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(column, getString(CStringUtf8(kHeaderPrefix) + column));
    loader.createButton(this, kViewId, nodePath("/button-show"), kSelectorButtonStyle,
                        getString("common-string.button.view"), m_view.get());
    loader.createButton(this, kCloseId, nodePath("/button-cancel"), kSelectorButtonStyle,
                        getString("common-string.button.close"), m_close.get());
}

void CTableGameSelectorDialog::refresh() {
    CWidgetZevazDialog::refresh();
    // Checked because a refresh may come before the button has a window. View is enabled just
    // while a row is selected.
    if (m_view->window().isCreated())
        m_view->window().setEnabled(m_grid->isCreated() && m_grid->selectedRow() >= 0);
}

void CTableGameSelectorDialog::refreshList() {
    if (!m_grid->isCreated())
        return;
    // The data is put in order before the grid is told, since the grid reads its cells by row from
    // that data. With no sort column the list keeps the order reload gave it.
    if (!m_grid->sortColumn().isEmpty())
        m_data->sort(m_grid->sortColumn(), m_grid->sortAscending());
    m_grid->applySort();
}

void CTableGameSelectorDialog::retarget(std::uint32_t tableId, std::int32_t playerEntry,
                                        std::int32_t seatRotation) {
    // The games of the entry the caller asked for, opened with its view of the table; the
    // room is asked for the table's hands, which complete the list when they come.
    m_data = std::make_unique<CTableGameSelectorData>(m_model.tablesStore, m_model.gamesStore,
                                                      tableId, playerEntry, seatRotation);
    // The selected row is an index into the old list; kept, it would point at some game of the new
    // table. The later refresh() then disables View.
    if (m_grid->isCreated())
        m_grid->selectRow(-1);
    refreshList();
    refresh();
    if (cdm::CLobbyRequests* requests = m_model.lobbyRequests)
        requests->requestHandsHistory(tableId, static_cast<gui::IZevazDialog*>(this));
}

void CTableGameSelectorDialog::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    try {
        const std::int32_t kind = notification->kind();
        if (kind == cdm::ntAuthorizationStateUpdated) {
            // No reload here: the listed games stay, and the grid is just brought up to date with
            // them.
            refreshList();
        } else if ((kind == kGameNew || kind == kShowResultsStarted) &&
                   notification->objectId() == m_data->tableId()) {
            // reload leaves the games in the table's order, so refreshList has to follow to
            // restore the chosen sort.
            m_data->reload();
            // Answers to hands requests made by other dialogs are ignored, because the requester
            // must be this one. The pointer is cast to the same base as in the request, so that
            // the two addresses compare equal.
            refreshList();
        } else if (kind == cdm::ntResponse && notification->request() &&
                   notification->request()->typeId() == kHandsHistoryRequest &&
                   notification->requester() == static_cast<const gui::IZevazDialog*>(this)) {
            m_data->reload();
            refreshList();
        }
    } catch (const std::exception& e) {
        // A failed update is logged and goes no further, so the base class below still gets the
        // notification.
        KEL_LOG_ERROR(s_log, "game selector: ", e.what());
    }
    CWidgetZevazDialog::onNotification(notification);
}

int CTableGameSelectorDialog::getRowCount(scl::CGrid*) {
    return static_cast<int>(m_data->games().size());
}

CStringUtf8 CTableGameSelectorDialog::getCellValue(scl::CGrid*, int row,
                                                   const CStringUtf8& column) {
    const auto& games = m_data->games();
    // A row outside the list gives an empty text instead of reading past the end, for example row
    // 3 of a list of three.
    if (row < 0 || static_cast<std::size_t>(row) >= games.size())
        return {};
    const CGameRecordInfo& game = games[static_cast<std::size_t>(row)];
    const std::string name = column.c_str();
    if (name == "game_id")
        return CStringUtf8::fromInt64(game.gameId);
    if (name == "begin_stamp")
        return formatTime(game.gameStart, {});
    if (name == "end_stamp")
        return formatTime(game.gameEnd, {});
    if (name == "pot") {
        const cdm::CTablesStore* tables = m_model.tablesStore;
        // The pot is formatted with the money type of the table's record, or with 0 when there is
        // no tables store.
        const std::int32_t money = tables ? tables->getTablePermanentInfo(m_data->tableId()).MT : 0;
        return utils::formatFunds(game.gamePot, money, true, true, false);
    }
    if (name == "units") {
        const cdm::IDataModelBasics* model = m_model.basics;
        const std::uint32_t me = model ? model->currentPlayerId() : 0;
        // The points are shown just for a record of the player now logged in who took part in the
        // game; without a known player the cell shows the "none" text.
        if (me == 0 || game.playerId != me || !game.played)
            return getString("common-string.none-value");
        // Zero counts as not negative, so 5 reads "+5" and 0 reads "+0", while a negative number
        // brings its own sign.
        return (game.chinesePoints >= 0 ? "+" : "") + CStringUtf8::fromInt64(game.chinesePoints);
    }
    if (name == "winner") {
        CStringUtf8 joined;
        // The separator goes before every name but the first, so two winners read "Ann, Bob" and
        // an empty list gives an empty text.
        for (std::size_t i = 0; i < game.winners.size(); ++i) {
            if (i != 0)
                joined.append(", ");
            joined.append(game.winners[i]);
        }
        return joined;
    }
    // The sort order has no column of this name, so sorting by it falls back to game ids.
    if (name == "hand_cards")
        return formatCards(game.handCards);
    return {};
}

void CTableGameSelectorDialog::onSortChanged(scl::CGrid*, const CStringUtf8& column,
                                             bool ascending) {
    m_data->sort(column, ascending);
}

void CTableGameSelectorDialog::onSelectionChanged(scl::CGrid*, int, int) {
    refresh();
}

void CTableGameSelectorDialog::onRowDoubleClicked(scl::CGrid*, int, int) {
    // Takes the same way as the View button, so the game is opened in one place, onClose.
    if (m_grid->selectedRow() >= 0)
        closeDialog(kViewId);
}

void CTableGameSelectorDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_view.get())
        closeDialog(kViewId);
    else if (button == m_close.get())
        closeDialog(kCloseId);
}

bool CTableGameSelectorDialog::canClose(int code) {
    // Closing with View needs a selected row; any other code may close at any time.
    return code != kViewId || m_grid->selectedRow() >= 0;
}

void CTableGameSelectorDialog::onClose(int code) {
    // The row is checked again against the list, which may have been reloaded since it was
    // selected.
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    if (code == kViewId && row >= 0 && static_cast<std::size_t>(row) < m_data->games().size()) {
        // The game is opened before the base class handles the close, while the list is still
        // there to read from. An exception is logged here so that the close is carried through
        // regardless.
        try {
            openGame(m_data->games()[static_cast<std::size_t>(row)]);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "opening a game: ", e.what());
        }
    }
    CWidgetZevazDialog::onClose(code);
}

void CTableGameSelectorDialog::openGame(const CGameRecordInfo& game) {
    // The stores and lobbyRequests are used below without checks of their own, so they must be set
    // whenever model is.
    if (!m_model.model)
        return;
    // Without stored steps the replay is requested instead, and no window opens from this call.
    if (m_model.gamesStore->stepCount(game.gameId) == 0) {
        m_model.lobbyRequests->requestGameReplay(game.gameId,
                                                 static_cast<gui::IZevazDialog*>(this));
        return;
    }
    if (!m_openReplay)
        return;
    const CTableInfoPermanent table = m_model.tablesStore->getTablePermanentInfo(m_data->tableId());
    gui::IZevazDialog* opened =
        m_openReplay(table, static_cast<std::uint32_t>(m_data->playerEntry()), game.gameId);
    // The replay takes the rotation the selector was given, so the seats stand as in the table it
    // was opened from. A null or non-table result is left alone.
    if (auto* replay = dynamic_cast<cc::ITableWindow*>(opened))
        replay->setSeatRotation(m_data->seatRotation());
}

}  // namespace Zevaz::forms
