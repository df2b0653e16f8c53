// The extended lobby's lists: the filter of the current view, reloads, requests, timers, the
// room's replies that change the lists, and the counters above them.

#include "lobby/extended/ExtendedLobbyLists.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/manager/TournamentNavigation.h"
#include "config/MiniConfig.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "controls/timers/Timers.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/shared/LobbyGameTypeBanner.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "lobby/shared/LobbyStatusStrip.h"
#include "lobby/shared/LobbyTimerTable.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Places of the tabs in their groups that change what the filter asks.
enum : int { kScheduledAll = 0, kScheduledFreeroll = 2, kScheduledSpecial = 5 };
// These are places within a row of tabs, not control ids, so they must agree with the order of
// kScheduledTypeTabs and kSngTypeTabs. Satellite, for instance, is the fifth sit-and-go entry and
// therefore place 4.
enum : int { kSngAll = 0, kSngSatellite = 4, kSngSpecial = 5 };

// The game letters each cash-games type takes from a tables reply (0: the list of all).
const std::vector<std::int32_t> kCashTypeLetters[] = {
    {0, 'H'},
    {0, 'O', 'P', 'X', 'Y'},
    {0, 'N', 'F', 'I', 'M', 'L'},
    {0, 'S', 'T', 'R', 'D', 'B', 'E', 'C'},
};

}  // namespace

// Only references and the requester pointer are kept, so nothing here is owned. No list is asked
// for and no timer is set until a method does it.
CExtendedLobbyLists::CExtendedLobbyLists(IExtendedLobbyListsHost& host, Parts parts)
    : m_host(host), m_parts(parts) {}

// Rows hold indexes into items in the order shown, so a row is resolved in two steps, both
// range-checked: with ten items and rows {7, 2}, row 1 gives items[2] and row 2 gives null. The
// pointer leads into the list's own storage, so copy what is needed before the list is changed.
const CTableInfo* CExtendedLobbyLists::tableAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_tablesList.rows.size())
        return nullptr;
    const std::uint32_t index = m_tablesList.rows[static_cast<std::size_t>(row)];
    return index < m_tablesList.items.size() ? &m_tablesList.items[index] : nullptr;
}

// Resolves the row as tableAt does, against the tournaments list. Callers pass the grid's selected
// row unchecked, so -1 for no selection has to end in null here.
const CTournamentInfo* CExtendedLobbyLists::tournamentAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_tournamentsList.rows.size())
        return nullptr;
    const std::uint32_t index = m_tournamentsList.rows[static_cast<std::size_t>(row)];
    return index < m_tournamentsList.items.size() ? &m_tournamentsList.items[index] : nullptr;
}

// A grid whose window is not created counts as no grid. Callers then still change the lists and
// merely skip the sorting and selecting.
scl::CGrid* CExtendedLobbyLists::liveGrid() {
    scl::CGrid* grid = m_host.currentGrid();
    return grid && grid->isCreated() ? grid : nullptr;
}

// ---- the filter ----

bool CExtendedLobbyLists::boxChecked(const char* path, bool fallback) {
    // When the box is absent or has no window yet, the fallback decides. Most calls pass the
    // filter's present value, so a missing box leaves that setting as it was.
    scl::ICheckBox* box = m_host.checkBox(path);
    return box && box->window().isCreated() ? box->isChecked() : fallback;
}

// The result is a shared instance changed in place, not a fresh object, so values written for one
// view survive into the next call. That is why the type sets are cleared before anything is
// inserted, and why the pointer must not be deleted.
utils::TTFilter* CExtendedLobbyLists::currentFilter() {
    const CExtendedListView view = m_host.view();
    if (!view.tabShown)
        return nullptr;
    const cdm::IDataModelBasics& basics = m_parts.basics;
    std::int32_t moneyType = m_parts.currencies.getDefaultMoneyType();
    // On the special tab of the scheduled row the money type is 'P' whatever the default currency
    // says. The place alone is not enough, because the row can keep its checked tab while another
    // game-type tab is current.
    if (view.scheduledTab && view.scheduledIndex == kScheduledSpecial)
        moneyType = 'P';
    static constexpr std::int32_t kPotTypes[] = {'F', 'P', 'U'};
    // Places 0 to 2 give 'F', 'P' or 'U'. Place 3, the row's default, and -1 both give 0, which
    // puts no pot type into the filter further down.
    const std::int32_t potType =
        view.potIndex >= 0 && view.potIndex < 3 ? kPotTypes[view.potIndex] : 0;
    // With no button of the row on show, or none checked, the choice falls back to place 0, so a
    // hidden tab cannot narrow the list. The promotions view overrides either result with the
    // special place.
    int scheduled = view.scheduledLive ? std::max(view.scheduledIndex, 0) : 0;
    if (view.promotions)
        scheduled = kScheduledSpecial;
    const int sng = std::max(view.sngIndex, 0);
    utils::TTSignedSet stakes;
    // Place 0 and -1 leave the set empty, which sets no stakes; place 3 gives {3}.
    if (view.stakesIndex >= 1 && view.stakesIndex <= 4)
        stakes.insert(view.stakesIndex);
    const bool useFilter = boxChecked("/chkusefilter", false);
    const CStringUtf8 nameText = m_host.nameFilterText();

    if (view.tournaments) {
        if (view.myTournaments) {
            utils::TTFilterPlayerTournaments* filter = utils::TTFilterPlayerTournaments::instance();
            filter->useMoneyType = true;
            filter->moneyType = moneyType;
            filter->showReg = boxChecked("/chkshowreg", filter->showReg);
            filter->hidePlayMoney = boxChecked("/chkhideplaymoney", filter->hidePlayMoney);
            std::vector<std::uint32_t> ids;
            // The ids are gathered from the store on each call, so a change in the player's
            // tournaments reaches the rows only when they are filtered again after the store has
            // changed.
            for (const CTournamentInfo& t :
                 m_parts.tournamentsStore.getPlayerTournaments(basics.currentPlayerId()))
                ids.push_back(t.id);
            filter->setTournamentIds(ids);
            filter->nameFilter = nameText;
            filter->active = useFilter;
            return filter;
        }
        // Handed out as it stands: the name text, the boxes and the money type are not put into
        // this filter.
        if (view.spinAndGo)
            return utils::TTFilterSpinAndGoTournaments::instance();
        utils::TTFilterTournaments* filter = nullptr;
        if (view.sitAndGo) {
            utils::TTFilterSitAngGoTournaments* sitAndGo =
                utils::TTFilterSitAngGoTournaments::instance();
            sitAndGo->scheduledTypes.clear();
            sitAndGo->sngType = sng;
            // The sit-and-go tabs at these places hide the stakes row, so a stake chosen earlier
            // must not go on filtering unseen. Stakes place 2 counts for heads-up (place 3) but is
            // dropped for satellite (place 4).
            const bool noStakes = sng == kSngAll || sng == kSngSatellite || sng == kSngSpecial;
            sitAndGo->stakeTypes = noStakes ? utils::TTSignedSet() : stakes;
            filter = sitAndGo;
        } else {
            filter = utils::TTFilterTournaments::tournamentsInstance();
            filter->scheduledTypes.clear();
            if (scheduled != kScheduledAll)
                filter->scheduledTypes.insert(scheduled);
            // The same rule for the scheduled row, with other places: regular (1) and satellite
            // (4) keep the chosen stakes, while all, freeroll and special drop them.
            const bool noStakes = scheduled == kScheduledAll || scheduled == kScheduledFreeroll ||
                                  scheduled == kScheduledSpecial;
            filter->stakeTypes = noStakes ? utils::TTSignedSet() : stakes;
        }
        filter->useMoneyType = true;
        filter->moneyType = moneyType;
        filter->specialTournType = 0;
        filter->showReg = boxChecked("/chkshowreg", filter->showReg);
        filter->nameFilter = nameText;
        filter->active = useFilter;
        return filter;
    }

    // Each of the three grids' views has its own instance, so a box setting kept as a fallback is
    // not carried from one to another. The letter 'N' is tested before the open-face flag.
    utils::TTFilterTables* filter =
        view.letter == 'N' ? utils::TTFilterTables::chineseTablesInstance()
        : view.openFace    ? utils::TTFilterTables::chineseOFTablesInstance()
                           : utils::TTFilterTables::tablesInstance();
    filter->useMoneyType = true;
    filter->moneyType = moneyType;
    // A pot type counts only on the hold'em tab or on a tab without a letter. Clearing first keeps
    // a choice made under hold'em from emptying the list of another game.
    filter->potTypes.clear();
    if ((view.holdemTab || view.letter == 0) && potType != 0) {
        filter->potTypes.insert(potType);
        filter->potTypeAdvancedOption = 0;
    }
    filter->stakeTypes = stakes;
    filter->hideFull = boxChecked("/chkhidefull", filter->hideFull);
    filter->hideEmpty = boxChecked("/chk-hide-empty", filter->hideEmpty);
    filter->hidePlayMoney = boxChecked("/chkhideplaymoney", filter->hidePlayMoney);
    filter->active = useFilter;
    return filter;
}

// ---- refresh, requests and timers ----

void CExtendedLobbyLists::refreshList() {
    const CExtendedListView view = m_host.view();
    if (!view.tabShown)
        return;
    scl::CGrid* grid = liveGrid();
    // The selection goes before the rows are rebuilt, since the old row number could name another
    // record afterwards. The host is told -1 even without a live grid.
    if (grid)
        grid->clearSelection();
    m_host.selectionChanged(m_host.currentGrid(), -1);
    utils::TTFilter* filter = currentFilter();
    if (view.tournaments)
        m_tournamentsList.rebuildRows(filter);
    else
        m_tablesList.rebuildRows(filter);
    // Rebuilding the rows does not keep the order chosen by column, so the grid's sort is applied
    // on top of it.
    if (grid)
        grid->applySort();
    updateCounters();
}

void CExtendedLobbyLists::requestList(bool beforeConfig) {
    const CExtendedListView view = m_host.view();
    if (!view.tabShown)
        return;
    const cdm::IDataModelBasics& basics = m_parts.basics;
    if (view.tournaments) {
        // The tournaments list is held back only when beforeConfig is set and the configuration
        // has not come; the other three combinations ask. Tables, further down, are asked for in
        // either case.
        if (!(beforeConfig && !basics.isConfigured()))
            m_parts.lobbyRequests.requestTournamentsList(-1, m_parts.requester);
        // This request needs a known player, hence the login test. It comes on top of the full
        // list, because the rows are taken from the full list and merely picked out by the
        // player's ids.
        if (view.myTournaments && basics.isConfigured() && basics.session().loggedIn)
            m_parts.tournamentRequests.requestPlayerTournaments(basics.currentPlayerId(),
                                                                m_parts.requester);
        return;
    }
    // The "other" cash games come from the list of every game.
    const std::int32_t letter = view.cashType == 3 ? 0 : view.letter;
    m_parts.lobbyRequests.requestTablesList(letter, false, m_parts.requester);
}

void CExtendedLobbyLists::restartListTimer() {
    // The interval follows the view at the moment of the call, so a switch between tables and
    // tournaments needs another call to take the right one. The flag set afterwards lets
    // applyUpdateIntervals know that a timer is wanted.
    m_parts.timers.setTimer(
        LobbyTimerIds::kLists,
        m_host.view().tournaments ? m_tournamentsIntervalMs : m_tablesIntervalMs, true);
    m_refreshPending = true;
}

void CExtendedLobbyLists::stopRefreshTimer() {
    m_parts.timers.killTimer(LobbyTimerIds::kLists);
    m_refreshPending = false;
}

void CExtendedLobbyLists::applyUpdateIntervals() {
    const CMiniConfig& config = m_parts.basics.clientConfig();
    m_tablesIntervalMs = listUpdateIntervalMs(config, kTablesListUpdateInterval);
    m_tournamentsIntervalMs = listUpdateIntervalMs(config, kTournamentsListUpdateInterval);
    m_statsIntervalMs = listUpdateIntervalMs(config, kLobbyStatsUpdateInterval);
    // A stats timer that already exists is left alone and keeps its earlier interval; the new
    // value is used only when none is set.
    if (!m_parts.timers.findTimer(LobbyTimerIds::kStats))
        m_parts.timers.setTimer(LobbyTimerIds::kStats, m_statsIntervalMs, false);
    // The intervals are stored before this restart, which reads them. Without the flag a list
    // timer that was stopped on purpose would start again here.
    if (m_refreshPending)
        restartListTimer();
}

// Drops the flag but does not kill the timer, which stopRefreshTimer does. Afterwards new
// intervals no longer restart it.
void CExtendedLobbyLists::clear() {
    m_refreshPending = false;
    m_tablesList.clear();
    clearTournaments();
}

void CExtendedLobbyLists::clearTournaments() {
    m_tournamentsList.clear();
    m_tournamentRecords.clear();
}

// ---- tournaments ----

void CExtendedLobbyLists::reloadTournaments(bool sort) {
    // The map is filled anew before the grid sorts, because sortTournaments passes it on by
    // pointer and a sort in between would work from an empty or half-filled map.
    m_tournamentRecords.clear();
    for (const CTournamentInfoEx& t : m_parts.tournamentsStore.getDetailedTournaments())
        m_tournamentRecords[t.id] = t;
    if (sort && m_host.view().tournaments)
        if (scl::CGrid* grid = liveGrid())
            grid->applySort();
}

// Returns the tournament's id, not its row number. Rows move when the list is filtered or sorted,
// so callers take the id first and look up its row afterwards.
std::uint32_t CExtendedLobbyLists::selectedTournamentRow() {
    scl::CGrid* grid = liveGrid();
    const CTournamentInfo* row = grid ? tournamentAt(grid->selectedRow()) : nullptr;
    return row ? row->id : 0;
}

void CExtendedLobbyLists::showTournamentRows(std::uint32_t keepSelected) {
    m_tournamentsList.rebuildRows(currentFilter());
    scl::CGrid* grid = liveGrid();
    if (grid)
        grid->applySort();
    // A zero id leaves the grid's selection untouched. Otherwise the row is looked up after the
    // sort, when its place is final; a tournament that the filter dropped has no row, and the host
    // hears of that as well.
    if (grid && keepSelected != 0) {
        const int row = m_tournamentsList.rowOfId(static_cast<std::int32_t>(keepSelected));
        grid->selectRow(row);
        m_host.selectionChanged(grid, row);
    }
    updateCounters();
}

void CExtendedLobbyLists::refilterTournaments() {
    showTournamentRows(selectedTournamentRow());
}

void CExtendedLobbyLists::requestSelectedDetails() {
    scl::CGrid* grid = liveGrid();
    // Without a live grid the row is -1, for which tableAt and tournamentAt give null, so nothing
    // is asked.
    const int row = grid ? grid->selectedRow() : -1;
    if (m_host.view().tournaments) {
        if (const CTournamentInfo* tournament = tournamentAt(row)) {
            m_parts.tournaments.requestTournamentInfo(tournament->id, m_parts.requester);
            m_parts.tournaments.requestTournamentPrizes(tournament->id, m_parts.requester);
        }
    } else if (const CTableInfo* table = tableAt(row)) {
        m_parts.tableRequests.requestTableState(table->tableId, m_parts.requester);
    }
}

void CExtendedLobbyLists::onSelectedTournamentInfo() {
    scl::CGrid* grid = liveGrid();
    const int row = grid ? grid->selectedRow() : -1;
    if (row < 0) {
        reloadTournaments(true);
        return;
    }
    const CTournamentInfo* shown = tournamentAt(row);
    if (!shown)
        return;
    const std::uint32_t id = shown->id;
    const CTournamentInfoEx record = m_parts.tournamentsStore.getTournamentInfo(id);
    // The store's answer counts only if it carries the id that was asked for. A mismatch means the
    // tournament is not there, and the panel keeps what it shows.
    if (record.id != id)
        return;
    // The records are renewed without sorting, so the rows stay where they are under the
    // selection.
    reloadTournaments(false);
    onTournamentUpdated(record);
}

void CExtendedLobbyLists::rebuildTournamentsList() {
    const CExtendedListView view = m_host.view();
    if (!view.tournaments)
        return;
    // The id has to be read before the list is cleared, since it is found through the selected
    // row.
    const std::uint32_t selected = selectedTournamentRow();
    m_tournamentsList.clear();
    for (const CTournamentInfo& t : m_parts.tournamentsStore.getTournaments()) {
        if ((t.tournamentFlags & (tournament_flags::kRegular | tournament_flags::kBa)) != 0)
            continue;
        // A prize distribution of 'P' marks the spin kind. It shows only in the spin-and-go view
        // and the others only outside it, except that the player's own tournaments take both.
        const bool spin = t.prizeDistribution == 'P';
        if (!view.myTournaments && spin != view.spinAndGo)
            continue;
        m_tournamentsList.append(t);
    }
    showTournamentRows(selected);
    if (const CTournamentInfoEx& shown = m_parts.details.selected(); shown.id != 0) {
        const CTournamentInfoEx stored = m_parts.tournamentsStore.getTournamentInfo(shown.id);
        // A changed number of registered players shows that the panel's record is out of date, so
        // the full record is asked for. Equal numbers cause no request, which spares one on every
        // list reply.
        if (stored.id == shown.id && stored.numRegistered != shown.numRegistered)
            m_parts.tournaments.requestTournamentInfo(stored.id, m_parts.requester);
    }
}

void CExtendedLobbyLists::onTournamentUpdated(const CTournamentInfoEx& tournament) {
    m_host.showTournament(tournament);
}

void CExtendedLobbyLists::sortTables(const CStringUtf8& column, bool ascending) {
    // An unfiltered list (no rows yet) sorts its records themselves.
    m_tablesList.sort(utils::TablesListPresentationManager(column, ascending, m_parts.texts));
}

void CExtendedLobbyLists::sortTournaments(const CStringUtf8& column, bool ascending) {
    m_tournamentsList.sort(utils::TournamentsListPresentationManager(
        column, ascending, m_parts.texts, false, &m_tournamentRecords));
}

// ---- tables and the room's replies ----

void CExtendedLobbyLists::removeTablesOfGameType(std::int32_t gameType) {
    // Last to first, so that the indexes still to visit stay valid.
    for (std::size_t i = m_tablesList.items.size(); i-- > 0;) {
        const CTableInfo& table = m_tablesList.items[i];
        // Records with id 0 stay in the list whatever their game.
        if (table.GT == gameType && table.tableId != 0)
            m_tablesList.eraseAt(static_cast<std::uint32_t>(i));
    }
}

void CExtendedLobbyLists::onTablesList(const cdm::CNotification& notification) {
    const CExtendedListView view = m_host.view();
    if (view.tournaments)
        return;
    // The game is taken from the request that the reply answers. Without such a request only
    // object id 0 is accepted, and it stands for the list of every game.
    std::int32_t gameType = 0;
    if (const CMessage* request = notification.request();
        request && request->typeId() == LobbyMessages::kGetTablesList)
        gameType = request->get(keys::GetTablesList::gameType);
    else if (notification.objectId() != 0)
        return;
    const bool cashView = view.cashType >= 0 && view.cashType < 4;
    if (cashView) {
        const std::vector<std::int32_t>& letters = kCashTypeLetters[view.cashType];
        if (std::find(letters.begin(), letters.end(), gameType) == letters.end())
            return;
    }
    // Outside the cash-games types the reply must be for exactly the tab's own letter. A reply
    // with every game is refused there, as it would replace one game's rows with all of them.
    if (!cashView && !(gameType != 0 && view.letter == gameType))
        return;
    // Replies carry no requester of their own: the list changes only for a reply it shows.
    if (gameType != 0)
        removeTablesOfGameType(gameType);
    else
        m_tablesList.clear();
    // Only the replied game's tables are exchanged. In the Omaha type a reply for 'P' replaces the
    // 'P' tables and leaves those of 'O', 'X' and 'Y' alone.
    for (const CTableInfo& table : m_parts.tables.getTables(gameType)) {
        if ((table.tableFlags & table_flags::kFastFold) != 0)
            continue;
        m_tablesList.append(table);
    }
    m_tablesList.rebuildRows(currentFilter());
    if (scl::CGrid* grid = liveGrid())
        grid->applySort();
    // The rows have changed under the selection, so the selection timer is set with no delay and
    // the selected table's details are asked for again.
    m_parts.timers.setTimer(LobbyTimerIds::kSelection, 0, false);
    updateCounters();
}

void CExtendedLobbyLists::onTableUpdated(const cdm::CNotification& notification) {
    if (m_host.view().tournaments)
        return;
    const std::uint32_t id = notification.objectId();
    const CTableInfo stored = m_parts.tables.getTableInfo(id);
    if (stored.tableId != id || id == 0)
        return;
    const auto record = std::find_if(m_tablesList.items.begin(), m_tablesList.items.end(),
                                     [id](const CTableInfo& table) { return table.tableId == id; });
    // The record is renewed even when the filter hides the table, so that a later rebuild judges
    // it by fresh values. The filter is not run here: a shown table keeps its row until the next
    // rebuild.
    if (record != m_tablesList.items.end())
        *record = stored;
    scl::CGrid* grid = liveGrid();
    if (!grid)
        return;
    if (m_tablesList.rowOfId(static_cast<std::int32_t>(id)) >= 0)
        grid->applySort();
    if (const CTableInfo* selected = tableAt(grid->selectedRow());
        selected && selected->tableId == id) {
        // Only the room's state of the table stands for the details the selection asks for;
        // other news of it (the player's own waiting-list place) carries no seats.
        if (notification.intParamNamed(cdm::kTableUpdateWithSeats) != 0)
            m_parts.timers.killTimer(LobbyTimerIds::kSelection);
        updateCounters();
        m_host.fillPlayers();
    }
}

void CExtendedLobbyLists::onTableClosed(const CMessage& message) {
    if (m_host.view().tournaments || m_tablesList.rows.empty())
        return;
    const std::uint32_t id = message.get(keys::TableClosed::tableId);
    scl::CGrid* grid = liveGrid();
    int row = grid ? grid->selectedRow() : -1;
    const CTableInfo* selected = tableAt(row);
    // The id is copied now because the erasing below leaves the record pointer unusable.
    const std::uint32_t selectedId = selected ? selected->tableId : 0;
    if (const auto style = m_tablesList.findById(static_cast<std::int32_t>(id));
        style != m_tablesList.styles.end())
        m_tablesList.eraseNode(style);
    const auto record = std::find_if(m_tablesList.items.begin(), m_tablesList.items.end(),
                                     [id](const CTableInfo& table) { return table.tableId == id; });
    if (record == m_tablesList.items.end())
        return;
    if (!m_tablesList.eraseAt(static_cast<std::uint32_t>(record - m_tablesList.items.begin()))) {
        updateCounters();
        return;
    }
    if (grid)
        grid->applySort();
    bool moved = false;
    // Closing the last row moves the selection up: with five rows and row 4 selected, four remain
    // and row 3 is taken. If the list becomes empty the row is -1. The cast to int matters, as an
    // unsigned comparison would treat -1 as beyond the end.
    if (row >= static_cast<int>(m_tablesList.rowCount())) {
        row = static_cast<int>(m_tablesList.rowCount()) - 1;
        moved = true;
        if (grid)
            grid->selectRow(row);
    }
    if (selectedId == id || moved) {
        // The selection now names another table, or none: its texts, its details and its
        // players follow.
        if (grid)
            m_parts.selection.onSelectionChanged(grid, row);
        else
            m_parts.selection.forgetTable();
    }
    updateCounters();
}

// ---- counters ----

void CExtendedLobbyLists::updateCounters() {
    const cdm::IDataModelBasics& basics = m_parts.basics;
    // Before the configuration the figures are cleared rather than left standing.
    if (!basics.isConfigured()) {
        resetCounters();
        return;
    }
    const std::int32_t money = m_host.playMoneyShown() ? 'P' : 'R';
    const std::optional<cdm::CLobbyStats> shown = m_parts.statusStrip.showFigures(money);
    // Without figures for this money type the jackpot label and the banner keep what they last
    // showed.
    if (!shown)
        return;
    const cdm::CLobbyStats& stats = *shown;
    if (scl::IStatic* jackpot = m_host.label("/jackpot-label"))
        jackpot->window().setText(formatFunds(
            stats.badBeatJackpot, basics.clientConfig().get(&CMiniConfigValues::JackpotMoneyType),
            true, true, false));
    m_parts.banner.tellJackpot(stats.smartJackpot);
}

void CExtendedLobbyLists::resetCounters() {
    m_parts.statusStrip.clearFigures();
    for (const char* path : {"/lbltablename", "/lbltableinfo"})
        if (scl::IStatic* label = m_host.label(path))
            label->window().setText({});
}

}  // namespace Zevaz::forms
