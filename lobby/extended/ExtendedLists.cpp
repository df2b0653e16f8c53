// The extended lobby's views, tab groups, current list with its filter, sorting and refresh, and
// the counters above the lists.

#include <QString>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

bool isOpenFaceLetter(std::int32_t letter) {
    return letter == 'F' || letter == 'U' || letter == 'I' || letter == 'L' || letter == 'M';
}

// Positions of the tabs in their groups.
enum : int { kScheduledAll = 0, kScheduledFreeroll = 2, kScheduledSpecial = 5 };
enum : int { kSngAll = 0, kSngSatellite = 4, kSngSpecial = 5 };

}  // namespace

bool CMainLobbyExtended::hasAppServer() const {
    return dataModel()->serverManager().findAppServer() != nullptr;
}

bool CMainLobbyExtended::gameServerStateIs(std::int32_t state) const {
    return dataModel()->serverInfos().getFirstGameServer().connectionState == state;
}

scl::CGrid* CMainLobbyExtended::currentGrid() {
    if (m_tabs->currentTabIndex() < 0)
        return nullptr;
    if (m_tabs->isTournamentsView()) {
        if (m_tabs->isPromotionsView())
            return gridAt("/promotions-grid");
        if (m_tabs->isMyTournamentsView())
            return gridAt("/my-tournaments-grid");
        if (m_tabs->isSpinAndGoView())
            return gridAt("/spin-and-go-grid");
        return gridAt(m_tabs->isSitAndGoView() ? "/sitandgo-grid" : "/tournaments-grid");
    }
    const std::int32_t letter = m_tabs->currentGameType();
    if (letter == 'N')
        return gridAt("/game-tables-chinese-grid");
    if (isOpenFaceLetter(letter))
        return gridAt("/game-tables-chinese-openface-grid");
    return gridAt("/game-tables-grid");
}

void CMainLobbyExtended::stopRefreshTimer() {
    killTimer(kListsTimerId);
    m_refreshPending = false;
}

// ---- the current list ----

bool CMainLobbyExtended::boxChecked(const char* path, bool fallback) {
    scl::ICheckBox* box = checkBoxAt(path);
    return box && box->window().isCreated() ? box->isChecked() : fallback;
}

utils::TTFilter* CMainLobbyExtended::currentFilter() {
    if (m_tabs->currentTabIndex() < 0)
        return nullptr;
    cdm::CClientDataModel& model = *dataModel();
    std::int32_t moneyType = model.currencies().getDefaultMoneyType();
    const int scheduledChecked = m_tabs->scheduledTypeGroup().checkedIndex();
    if (m_tabs->isTabAt(CExtendedLobbyTabs::kTournamentsTabIndex) &&
        scheduledChecked == kScheduledSpecial)
        moneyType = 'P';
    static constexpr std::int32_t kPotTypes[] = {'F', 'P', 'U'};
    const int potIndex = m_tabs->potTypeGroup().checkedIndex();
    const std::int32_t potType = potIndex >= 0 && potIndex < 3 ? kPotTypes[potIndex] : 0;
    int scheduled =
        m_tabs->scheduledTypeGroup().hasLiveButton() ? std::max(scheduledChecked, 0) : 0;
    if (m_tabs->isPromotionsView())
        scheduled = kScheduledSpecial;
    const int sng = std::max(m_tabs->sngTypeGroup().checkedIndex(), 0);
    utils::TTSignedSet stakes;
    if (const int index = m_tabs->stakesGroup().checkedIndex(); index >= 1 && index <= 4)
        stakes.insert(index);
    const bool useFilter = boxChecked("/chkusefilter", false);
    const CStringUtf8 nameText = m_filters->nameText();

    if (m_tabs->isTournamentsView()) {
        if (m_tabs->isMyTournamentsView()) {
            utils::TTFilterPlayerTournaments* filter = utils::TTFilterPlayerTournaments::instance();
            filter->useMoneyType = true;
            filter->moneyType = moneyType;
            filter->showReg = boxChecked("/chkshowreg", filter->showReg);
            filter->hidePlayMoney = boxChecked("/chkhideplaymoney", filter->hidePlayMoney);
            std::vector<std::uint32_t> ids;
            for (const CTournamentInfo& t :
                 model.tournamentsStore().getPlayerTournaments(model.playerId()))
                ids.push_back(t.id);
            filter->setTournamentIds(ids);
            filter->nameFilter = nameText;
            filter->active = useFilter;
            return filter;
        }
        if (m_tabs->isSpinAndGoView())
            return utils::TTFilterSpinAndGoTournaments::instance();
        utils::TTFilterTournaments* filter = nullptr;
        if (m_tabs->isSitAndGoView()) {
            utils::TTFilterSitAngGoTournaments* sitAndGo =
                utils::TTFilterSitAngGoTournaments::instance();
            sitAndGo->scheduledTypes.clear();
            sitAndGo->sngType = sng;
            const bool noStakes = sng == kSngAll || sng == kSngSatellite || sng == kSngSpecial;
            sitAndGo->stakeTypes = noStakes ? utils::TTSignedSet() : stakes;
            filter = sitAndGo;
        } else {
            filter = utils::TTFilterTournaments::tournamentsInstance();
            filter->scheduledTypes.clear();
            if (scheduled != kScheduledAll)
                filter->scheduledTypes.insert(scheduled);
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

    const std::int32_t letter = m_tabs->currentGameType();
    utils::TTFilterTables* filter = letter == 'N' ? utils::TTFilterTables::chineseTablesInstance()
                                    : isOpenFaceLetter(letter)
                                        ? utils::TTFilterTables::chineseOFTablesInstance()
                                        : utils::TTFilterTables::tablesInstance();
    filter->useMoneyType = true;
    filter->moneyType = moneyType;
    filter->potTypes.clear();
    if ((letter == 'H' || letter == 0) && potType != 0) {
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

void CMainLobbyExtended::refreshList() {
    if (m_tabs->currentTabIndex() < 0)
        return;
    scl::CGrid* grid = currentGrid();
    if (grid && grid->isCreated())
        grid->clearSelection();
    onSelectionChanged(grid, -1, -1);
    utils::TTFilter* filter = currentFilter();
    if (m_tabs->isTournamentsView())
        m_tournamentsList.rebuildRows(filter);
    else
        m_tablesList.rebuildRows(filter);
    if (grid && grid->isCreated())
        grid->applySort();
    updateCounters();
}

void CMainLobbyExtended::requestList(bool beforeConfig) {
    if (m_tabs->currentTabIndex() < 0)
        return;
    cdm::CClientDataModel& model = *dataModel();
    if (m_tabs->isTournamentsView()) {
        if (!(beforeConfig && !model.isConfigured()))
            model.requestTournamentsList(-1, this);
        if (m_tabs->isMyTournamentsView() && model.isConfigured() && model.session().loggedIn)
            model.requestPlayerTournaments(model.playerId(), this);
        return;
    }
    std::int32_t letter = m_tabs->currentGameType();
    if (m_tabs->isCashGamesOther())
        letter = 0;
    model.requestTablesList(letter, false, this);
}

void CMainLobbyExtended::restartListTimer() {
    setTimer(kListsTimerId,
             m_tabs->isTournamentsView() ? m_tournamentsIntervalMs : m_tablesIntervalMs, true);
    m_refreshPending = true;
}

void CMainLobbyExtended::applyUpdateIntervals() {
    const CMiniConfig& config = dataModel()->clientConfig();
    m_tablesIntervalMs = listUpdateIntervalMs(config, kTablesListUpdateInterval);
    m_tournamentsIntervalMs = listUpdateIntervalMs(config, kTournamentsListUpdateInterval);
    m_statsIntervalMs = listUpdateIntervalMs(config, kLobbyStatsUpdateInterval);
    if (!findTimer(kStatsTimerId))
        setTimer(kStatsTimerId, m_statsIntervalMs, false);
    if (m_refreshPending)
        restartListTimer();
}

void CMainLobbyExtended::reloadTournaments(bool sort) {
    m_tournamentRecords.clear();
    for (const CTournamentInfoEx& t : dataModel()->tournamentsStore().getDetailedTournaments())
        m_tournamentRecords[t.id] = t;
    if (sort && m_tabs->isTournamentsView())
        if (scl::CGrid* grid = currentGrid(); grid && grid->isCreated())
            grid->applySort();
}

void CMainLobbyExtended::rebuildTournamentsList() {
    if (!m_tabs->isTournamentsView())
        return;
    scl::CGrid* grid = currentGrid();
    const bool live = grid && grid->isCreated();
    std::uint32_t selected = 0;
    bool hadSelection = false;
    if (live)
        if (const CTournamentInfo* row = tournamentAt(grid->selectedRow())) {
            selected = row->id;
            hadSelection = true;
        }
    m_tournamentsList.clear();
    cdm::CClientDataModel& model = *dataModel();
    for (const CTournamentInfo& t : model.tournamentsStore().getTournaments()) {
        if ((t.tournamentFlags & (tournament_flags::kRegular | tournament_flags::kBa)) != 0)
            continue;
        const bool spin = t.prizeDistribution == 'P';
        if (!m_tabs->isMyTournamentsView() && spin != m_tabs->isSpinAndGoView())
            continue;
        m_tournamentsList.items.push_back(t);
        const utils::CLabelStyle style(t.style);
        if (style.valid)
            m_tournamentsList.styles[recordIdOf(t)] = style;
        else
            m_tournamentsList.styles.erase(recordIdOf(t));
    }
    m_tournamentsList.rebuildRows(currentFilter());
    if (live)
        grid->applySort();
    if (hadSelection && live) {
        const int row = m_tournamentsList.rowOfId(static_cast<std::int32_t>(selected));
        grid->selectRow(row);
        onSelectionChanged(grid, row, -1);
    }
    updateCounters();
    if (const CTournamentInfoEx& shown = m_details->selected(); shown.id != 0) {
        const CTournamentInfoEx stored = model.tournamentsStore().getTournamentInfo(shown.id);
        if (stored.id == shown.id && stored.numRegistered != shown.numRegistered)
            m_manager.requestTournamentInfo(stored.id, this);
    }
}

void CMainLobbyExtended::onTournamentUpdated(const CTournamentInfoEx& tournament) {
    m_details->showSelectedTournament(tournament);
    showSelectedTournamentInfo();
}

void CMainLobbyExtended::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                       bool ascending) {
    if (!grid || !grid->isCreated())
        return;
    const int id = grid->controlId();
    // An unfiltered list (no rows yet) sorts its records themselves.
    if (id == 10933 || id == 10934 || id == 10935) {
        m_tablesList.sort(utils::TablesListPresentationManager(column, ascending, *this));
    } else if (id == 10936) {
        m_tablePlayers.sort(column, ascending);
    } else if (id == 10937 || id == 10939 || id == 10940 || id == 10941 || id == 10955) {
        m_tournamentsList.sort(utils::TournamentsListPresentationManager(
            column, ascending, *this, false, &m_tournamentRecords));
    }
}

// ---- counters ----

void CMainLobbyExtended::updateCounters() {
    cdm::CClientDataModel& model = *dataModel();
    if (!model.isConfigured()) {
        resetCounters();
        return;
    }
    const std::int32_t money =
        has("/btn_play_money") && btn("/btn_play_money").isChecked() ? 'P' : 'R';
    const std::optional<cdm::CLobbyStats> shown = m_statusStrip->showFigures(money);
    if (!shown)
        return;
    const cdm::CLobbyStats& stats = *shown;
    if (has("/jackpot-label"))
        st("/jackpot-label")
            .window()
            .setText(formatFunds(stats.badBeatJackpot,
                                 model.clientConfig().get(&CMiniConfigValues::JackpotMoneyType),
                                 true, true, false));
    m_gameTypeBanner->tellJackpot(stats.smartJackpot);
}

}  // namespace Zevaz::forms
