// The main lobby's reactions to the data model: notifications, server connection states, list
// replies, lobby statistics and the lobby chat.

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/manager/AppManager.h"
#include "app/manager/TableWindow.h"
#include "base/system/Random.h"
#include "controls/grid/GridQt.h"
#include "controls/paint/TextPainter.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/mainlobby/ListCells.h"
#include "lobby/mainlobby/LobbyChat.h"
#include "lobby/mainlobby/LobbyNotifications.h"
#include "lobby/mainlobby/MainLobby.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/RecordMath.h"
#include "services/avatars/AvatarDownloader.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The game type letter of each list page below 32; 0 for the all-games page.
constexpr std::int32_t kPageLetters[32] = {0,   'H', 'O', 'P', 'X', 'G', '2', '3', 'Y', '4', 'S',
                                           'T', 'R', 'N', 'F', 'U', 'I', 'L', 'M', '1', 'D', 'B',
                                           'E', 'C', 'Q', 'J', '#', '6', 'K', 'A', 'V', 'W'};

}  // namespace

std::int32_t CMainLobby::gameTypeLetterOfPage(int page) {
    return page >= 0 && page < 32 ? kPageLetters[page] : 0;
}

std::int32_t CMainLobby::sectionGameType() const {
    return isTablesView() ? gameTypeLetterOfPage(m_currentView) : 0;
}

void CMainLobby::appendListedTables(std::int32_t gameType) {
    cdm::CClientDataModel& model = *dataModel();
    // The tables of a game server whose connection is lost stay out of the list until it is
    // back: the store keeps them, and a rebuild would otherwise offer their Play buttons again.
    std::map<std::uint32_t, bool> lost;
    const auto serverLost = [&model, &lost](std::uint32_t serverId) {
        const auto known = lost.find(serverId);
        if (known != lost.end())
            return known->second;
        const std::int32_t state = model.serverInfos().findById(serverId).connectionState;
        return lost[serverId] = state == 1 || state == 5 || state == 6;
    };
    for (const CTableInfo& table : model.tablesStore().getTables(gameType)) {
        if (!listsTableInSection(table, m_currentView) || serverLost(table.gameServerId))
            continue;
        m_tablesList.items.push_back(table);
        const utils::CLabelStyle style(table.style);
        if (style.valid)
            m_tablesList.styles[recordIdOf(table)] = style;
        else
            m_tablesList.styles.erase(recordIdOf(table));
    }
}

void CMainLobby::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    // The lobby's own handling comes first, so that the framework's closing refresh shows it;
    // a handler may close the window, and then the framework has nothing left to update.
    const QPointer<QObject> alive = qtObject();
    const bool hadObject = !alive.isNull();
    if (m_built)
        handleNotification(notification);
    if (hadObject && !alive.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

void CMainLobby::handleNotification(const cdm::CNotification* notification) {
    cdm::CClientDataModel& model = *dataModel();
    CLobbyNotificationState state;
    state.lobby = this;
    state.loggedIn = model.isConfigured() && model.session().loggedIn;
    state.playerId = model.playerId();
    state.avatarId = state.loggedIn ? model.account().details().avatar : 0;
    state.tablesShown = isTablesView();
    state.tournamentsShown = isTournamentView();
    switch (lobbyActionFor(*notification, state)) {
        case ELobbyAction::kConnectionState:
            showServerStates(notification);
            break;
        case ELobbyAction::kDisconnected:
            onDisconnected(*notification);
            break;
        case ELobbyAction::kReady:
            showServerStates(notification);
            initLobbyBanners();
            applyUpdateIntervals();
            if (!m_listsTimerStarted) {
                m_listsTimerStarted = true;
                applyUpdateIntervals();
            }
            requestCurrentList();
            updatePlayerInfo();
            // The first time the room is ready the login is offered, once per run; not over
            // the close question, whose answer would wait for the login window to end, nor
            // over a refused certificate's box, after which the program ends.
            if (!m_manager.mainWindowFlags().firstReadyLoginDone) {
                m_manager.mainWindowFlags().firstReadyLoginDone = true;
                postTask(
                    [this] {
                        cdm::CClientDataModel& m = *dataModel();
                        if (has("/btn_login") && m.isConfigured() && !m.session().loggedIn &&
                            !tableLeaving().exitRequested && !m_manager.certificateRefusalTold())
                            onButtonClicked(&btn("/btn_login"));
                    },
                    true);
            }
            // A new client configuration may bring other spin-and-go levels.
            placeEmbeddedPanels();
            // The login button and the menu are enabled now, not with a later refresh.
            stampActivity();
            break;
        case ELobbyAction::kAuthorizationChanged:
            // Logged out by a lost connection: said until he is logged in again.
            m_connectionState->onAuthorizationChanged(
                state.loggedIn, notification->intParamNamed("connectionLost") == 1);
            updatePlayerInfo();
            if (isTournamentView() && m_currentView > 34) {
                // The player's own tournaments: the list follows the login at once.
                rebuildLists();
                if (state.loggedIn &&
                    !model.isRequestPending(LobbyMessages::kGetPlayerTournaments, 0))
                    model.requestPlayerTournaments(model.playerId(), this);
            } else if (isTournamentView()) {
                requestCurrentList(true);
            }
            // The room's figures follow the login almost at once, a few milliseconds apart
            // from client to client.
            if (model.isConfigured())
                setTimer(kStatsTimerId,
                         static_cast<int>(std::lround(kel::base::system::randomInRange(5, 10))),
                         false);
            // The buttons, the title and the menu follow a login or a logout at once, even
            // within the half second in which other refreshes wait.
            stampActivity();
            break;
        case ELobbyAction::kAccountUpdated:
            updatePlayerInfo();
            stampActivity();
            break;
        case ELobbyAction::kPlayerArea:
            updatePlayerInfo();
            break;
        case ELobbyAction::kAvatarPicture:
            setAvatarImage(state.loggedIn);
            break;
        case ELobbyAction::kConfigUpdated:
            applyUpdateIntervals();
            break;
        case ELobbyAction::kLobbyStatistics:
            updateLobbyStatistics();
            setTimer(kStatsTimerId, m_statsIntervalMs, false);
            break;
        case ELobbyAction::kGameServerProblem:
            onGameServerProblem(*notification);
            break;
        case ELobbyAction::kTableUpdated:
            if (isTablesView()) {
                followTablesStore();
                if (notification->kind() == cdm::ntTableUpdated)
                    onSelectedTableUpdated(
                        notification->objectId(),
                        notification->intParamNamed(cdm::kTableUpdateWithSeats) != 0);
            }
            break;
        case ELobbyAction::kTournamentUpdated:
            m_details->onTournamentUpdated(notification->objectId());
            break;
        case ELobbyAction::kTournamentInfo:
            m_details->onTournamentInfoArrived();
            break;
        case ELobbyAction::kTournamentsList:
            // The player's registrations changed: the room's figures (the registered count
            // among them) are asked for again.
            if (notification->kind() == LobbyKinds::kPlayerTournamentsChanged && isTournamentView())
                requestCurrentList();
            rebuildLists();
            m_details->updateArea();
            break;
        case ELobbyAction::kTablesFilterChanged:
        case ELobbyAction::kTournamentsFilterChanged:
            rebuildLists();
            m_details->updateArea();
            break;
        case ELobbyAction::kChat:
            onChatMessage(*notification->reply());
            break;
        case ELobbyAction::kSwitchSection:
            rebuildLists();
            requestCurrentList();
            break;
        case ELobbyAction::kTableClosed:
            onTableClosed(*notification->reply());
            break;
        case ELobbyAction::kTablesList:
            onTablesListReceived(*notification);
            break;
        case ELobbyAction::kCustomText:
            showCustomText(notification->tag(), notification->intParam() & 0xFFFF);
            break;
        case ELobbyAction::kTicketList:
            m_details->onTicketListReceived(*notification);
            break;
        case ELobbyAction::kPrizeDistribution:
            m_details->onPrizeDistributionReceived(*notification);
            break;
        case ELobbyAction::kCountries:
            loadCountryFlags();
            reloadTablePlayers();
            break;
        case ELobbyAction::kNone:
            break;
    }
}

void CMainLobby::onTablesListReceived(const cdm::CNotification& notification) {
    if (!isTablesView())
        return;
    std::int32_t requested = 0;
    if (const CMessage* request = notification.request()) {
        if (request->typeId() != LobbyMessages::kGetTablesList)
            return;
        requested = request->get(keys::GetTablesList::gameType);
    } else if (notification.objectId() != 0) {
        return;
    }
    // Matched before anything is dropped: a reply for another type, or for every type while
    // one type is shown, leaves the list as it is.
    if (requested != listRequestGameType())
        return;
    followTablesStore();
    // The selected row's details follow the fresh list at once.
    setTimer(kSelectionTimerId, 0, false);
    updateLobbyStatistics();
}

std::size_t CMainLobby::removeTablesIf(const std::function<bool(const CTableInfo&)>& gone) {
    const auto before = m_tablesList.items.size();
    for (const CTableInfo& table : m_tablesList.items)
        if (gone(table))
            m_tablesList.styles.erase(recordIdOf(table));
    m_tablesList.items.erase(
        std::remove_if(m_tablesList.items.begin(), m_tablesList.items.end(), gone),
        m_tablesList.items.end());
    const std::size_t removed = before - m_tablesList.items.size();
    if (removed != 0) {
        m_tablesList.rebuildRows(currentFilter());
        reloadShownGrid(false);
    }
    return removed;
}

void CMainLobby::onTableClosed(const CMessage& message) {
    if (!isTablesView() || m_tablesList.items.empty())
        return;
    const std::uint32_t tableId = message.get(keys::TableClosed::tableId);
    scl::CGrid* grid = currentGrid();
    const int before = grid && grid->isCreated() ? grid->selectedRow() : -1;
    const bool wasSelected =
        before >= 0 && before < static_cast<int>(m_tablesList.rowCount()) &&
        m_tablesList.rowAt(static_cast<std::uint32_t>(before)).tableId == tableId;
    if (!removeTablesIf([tableId](const CTableInfo& table) { return table.tableId == tableId; }))
        return;
    // The selection stays in the list; its details are asked again, or no longer asked.
    const int rows = static_cast<int>(m_tablesList.rowCount());
    const int row = std::min(before, rows - 1);
    if (grid && grid->isCreated() && (wasSelected || row != before)) {
        if (row >= 0) {
            grid->selectRow(row);
            onSelectionChanged(grid, row, -1);
            setTimer(kSelectionTimerId, kSelectionDelayMs, false);
        } else {
            onSelectionChanged(grid, -1, before);
            killTimer(kSelectionTimerId);
        }
    }
    updateLobbyStatistics();
}

std::size_t CMainLobby::removeTablesOfServer(std::uint32_t serverId) {
    return removeTablesIf(
        [serverId](const CTableInfo& table) { return table.gameServerId == serverId; });
}

void CMainLobby::onDisconnected(const cdm::CNotification& notification) {
    showServerStates(&notification);
    if (notification.tag() == "lobby") {
        killTimer(kStatsTimerId);
        // A ticket list asked of the lost connection never comes.
        m_details->onLobbyLost();
        if (isTournamentView()) {
            killTimer(kListsTimerId);
            m_listsTimerStarted = false;
            m_tournamentsList.clear();
            m_details->select(0);
            rebuildLists();
            m_details->updateArea();
        }
        m_statusStrip->clearFigures();
    } else if (isTablesView()) {
        const std::int32_t shown = listRequestGameType();
        const auto& types = notification.values();
        if (shown != 0 && std::find(types.begin(), types.end(), shown) != types.end()) {
            killTimer(kSelectionTimerId);
            killTimer(kListsTimerId);
            m_listsTimerStarted = false;
            m_tablesList.clear();
            m_tablePlayerRows.clear();
            reloadShownGrid(false);
        } else {
            removeTablesOfServer(notification.uintParamNamed("serverId"));
        }
    }
    refresh();
}

void CMainLobby::onGameServerProblem(const cdm::CNotification& notification) {
    if (!isTablesView())
        return;
    cdm::CClientDataModel& model = *dataModel();
    const bool appServer = model.serverManager().findAppServer() != nullptr;
    const std::int32_t shown = listRequestGameType();
    const auto& types = notification.values();
    bool showIt = false;
    if (shown != 0)
        showIt = appServer && std::find(types.begin(), types.end(), shown) != types.end();
    else
        showIt = !(appServer && model.serverInfos().getFirstGameServer().connectionState == 4);
    if (!showIt)
        return;
    if (m_statusBar->isCreated()) {
        m_statusBar->setPaneValue("gameserver", "- " + notification.tag());
        m_statusBar->setPaneImage("gameserver", "bad");
    }
    warningBox(notification.tag(), "Vostra Zevaz");
}

void CMainLobby::showServerStates(const cdm::CNotification* notification) {
    const CLobbyConnectionState::CChange change =
        m_connectionState->show(notification, isTablesView());
    // A ticket list asked of a lost connection never comes.
    if (change.lobbyLost)
        m_details->onLobbyLost();
    if ((change.lobbyConnected && isTournamentView()) ||
        (change.gameShown && change.gameConnected && isTablesView())) {
        requestCurrentList();
        startListTimer();
    }
    refresh();
}

void CMainLobby::startListTimer() {
    setTimer(kListsTimerId,
             isTournamentView() ? m_tournamentsListIntervalMs : m_tablesListIntervalMs, true);
    m_listsTimerStarted = true;
}

void CMainLobby::updateLobbyStatistics() {
    // The main lobby's skins show no cash-games type counts: the money is the room's own.
    const std::optional<cdm::CLobbyStats> shown = m_statusStrip->showFigures('R');
    if (!shown)
        return;
    const cdm::CLobbyStats& stats = *shown;
    cdm::CClientDataModel& model = *dataModel();
    if (has("/jackpot-label")) {
        const std::int32_t moneyType = model.currencies().getDefaultMoneyType();
        st("/jackpot-label").window().setText(moneyText(stats.badBeatJackpot, moneyType));
        st("/jackpot-label")
            .control()
            .setToolTip(m_manager.tooltipRates().formatAmount(stats.badBeatJackpot));
        // A bare "$0" beside the balances reads as one: without a jackpot the pill stays away.
        for (const char* path : {"/jackpot-label", "/jackpot-background"})
            if (has(path))
                st(path).window().show(stats.badBeatJackpot != 0);
    }
    tellBannerJackpot(stats.badBeatJackpot);
}

void CMainLobby::onChatMessage(const CMessage& message) {
    appendLobbyChat(*m_chatWindow, message, *this);
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

const CTournamentInfo* CMainLobby::tournamentRow(scl::CGrid* grid, int row) {
    if (!isTournamentView() || grid != currentGrid() || row < 0 || row >= getRowCount(grid))
        return nullptr;
    return m_tournamentsList.findRow(static_cast<std::uint32_t>(row));
}

CStringUtf8 CMainLobby::columnAt(scl::CGrid* grid, int column) {
    const std::vector<CStringUtf8> names = grid->columnNames();
    return column >= 0 && static_cast<std::size_t>(column) < names.size()
               ? names[static_cast<std::size_t>(column)]
               : CStringUtf8();
}

bool CMainLobby::isTableWindowOpen(const CTableInfo& table) {
    const bool fastFold = cc::isFastFoldTable(table);
    // A fast-fold table has a window per entry the player may hold there; the room's count
    // is bounded before it drives a loop.
    constexpr std::uint32_t kMostEntries = 16;
    const std::uint32_t entries =
        fastFold ? std::clamp<std::uint32_t>(
                       dataModel()->tablesStore().getTablePermanentInfo(table.tableId).ffMaxEntries,
                       1, kMostEntries)
                 : 1;
    for (std::uint32_t entry = 0; entry < entries; ++entry)
        if (m_manager.findZevazDialog(cc::makeTableDialogKey(fastFold, table.tableId, false, entry),
                                      false))
            return true;
    return false;
}

const CTableInfo* CMainLobby::tableRow(scl::CGrid* grid, int row) {
    if (!isTablesView() || grid != currentGrid() || row < 0 || row >= getRowCount(grid))
        return nullptr;
    return m_tablesList.findRow(static_cast<std::uint32_t>(row));
}

const utils::CTablePlayerInfoEx* CMainLobby::playerRow(scl::CGrid* grid, int row) {
    if (grid != gridAt("/game-table-info-grid") || row < 0 ||
        static_cast<std::size_t>(row) >= m_tablePlayerRows.size())
        return nullptr;
    return &m_tablePlayerRows[static_cast<std::size_t>(row)];
}

const utils::CLabelStyle* CMainLobby::rowStyle(scl::CGrid* grid, int row) {
    // A grid with a "style" column shows the label as a picture there instead.
    if (!grid || grid->columnIndex("style") >= 0)
        return nullptr;
    const utils::CLabelStyle* style = nullptr;
    if (const CTableInfo* table = tableRow(grid, row))
        style = &m_tablesList.styleOf(static_cast<std::int32_t>(table->tableId));
    else if (const CTournamentInfo* t = tournamentRow(grid, row))
        style = &m_tournamentsList.styleOf(static_cast<std::int32_t>(t->id));
    return style && style->valid ? style : nullptr;
}

scl::ColorWord CMainLobby::getCellTextColor(scl::CGrid* grid, int row, int column,
                                            scl::ColorWord color) {
    if (const utils::CTablePlayerInfoEx* player = playerRow(grid, row))
        return utils::nickColor(*player, color);
    if (const CTableInfo* table = tableRow(grid, row)) {
        if (isTableWindowOpen(*table))
            return m_activatedItemColors[0];
        const utils::CLabelStyle* style = rowStyle(grid, row);
        return style && style->hasTextColor() ? style->textColor : color;
    }
    const CTournamentInfo* t = tournamentRow(grid, row);
    if (!t)
        return color;
    const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
    if (grid != gridAt("/my-tournaments-grid") && loggedIn && t->playerRegistered)
        return m_userTournamentItemColor;
    if (!t->style.isEmpty() && columnAt(grid, column) == "tournament") {
        const CTournamentStyle style = parseTournamentStyle(t->style);
        return style.hasColor ? style.color : color;
    }
    const utils::CLabelStyle* style = rowStyle(grid, row);
    return style && style->hasTextColor() ? style->textColor : color;
}

scl::ColorWord CMainLobby::getCellBackgroundColor(scl::CGrid* grid, int row, int /*column*/,
                                                  scl::ColorWord color) {
    if (const CTableInfo* table = tableRow(grid, row)) {
        // An open table's row reads in the open-table colour on the grid's own ground.
        if (isTableWindowOpen(*table))
            return color;
    } else if (const CTournamentInfo* t = tournamentRow(grid, row)) {
        const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
        if (loggedIn && t->playerRegistered)
            return color;
    }
    const utils::CLabelStyle* style = rowStyle(grid, row);
    return style && style->hasBackgroundColor() ? style->backgroundColor : color;
}

scl::CFontInfo CMainLobby::getCellFont(scl::CGrid* grid, int row, int column,
                                       const scl::CFontInfo& font) {
    const auto styled = [&font](bool bold, bool italic) { return styledFont(font, bold, italic); };
    if (const utils::CTablePlayerInfoEx* player = playerRow(grid, row))
        return styled(player->rowKey == utils::kWaitListHeaderRow, false);
    if (const CTournamentInfo* t = tournamentRow(grid, row)) {
        if (!t->style.isEmpty() && columnAt(grid, column) == "tournament") {
            const CTournamentStyle style = parseTournamentStyle(t->style);
            return styled(style.bold, style.italic);
        }
        const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
        if (grid != gridAt("/my-tournaments-grid") && loggedIn && t->playerRegistered)
            return font;
    }
    const utils::CLabelStyle* style = rowStyle(grid, row);
    return style ? styled(style->bold, style->italic) : font;
}

std::vector<scl::CGridCellData> CMainLobby::getCellImages(scl::CGrid* grid, int row,
                                                          const CStringUtf8& column) {
    std::vector<scl::CGridCellData> images;
    if (const utils::CTablePlayerInfoEx* player = playerRow(grid, row)) {
        if (column == "country-flag")
            if (const CStringUtf8 flag = utils::countryFlagIcon(*grid, *player); !flag.isEmpty())
                images.push_back({flag, nullptr, {}});
        return images;
    }
    if (column == "style") {
        // The row's label, drawn from the kind's label picture.
        const bool tables = isTablesView();
        const CLabelLook& picture = tables ? m_tableLabelLook : m_tournamentLabelLook;
        const utils::CLabelStyle* style = nullptr;
        if (row >= 0 && grid == currentGrid()) {
            const auto r = static_cast<std::uint32_t>(row);
            if (tables && r < m_tablesList.rowCount())
                style =
                    &m_tablesList.styleOf(static_cast<std::int32_t>(m_tablesList.rowAt(r).tableId));
            else if (!tables && r < m_tournamentsList.rowCount())
                style = &m_tournamentsList.styleOf(
                    static_cast<std::int32_t>(m_tournamentsList.rowAt(r).id));
        }
        scl::CImage drawn;
        if (style && makeLabelPicture(picture, *style, drawn, m_labelPictures))
            images.push_back({"label", std::make_shared<scl::CImage>(drawn), {}});
        return images;
    }
    if (isTablesGrid(grid)) {
        if (grid != currentGrid() || row < 0 ||
            static_cast<std::size_t>(row) >= m_tablesList.rowCount())
            return images;
        const CTableInfo& table = m_tablesList.rowAt(static_cast<std::uint32_t>(row));
        if (column == "game-link")
            images.push_back(gameLinkIcon(table));
        for (const char* name : tableIcons(table, column))
            images.push_back({name, nullptr, {}});
        return images;
    }
    const CTournamentInfo* t = tournamentRow(grid, row);
    if (!t)
        return images;
    if (column == "money") {
        if (t->MT == 'R' || t->MT == 'f')
            images.push_back({t->MT == 'R' ? "money-01" : "money-02", nullptr, {}});
        return images;
    }
    if (column != "tournament")
        return images;
    const CTournamentInfoEx ex = dataModel()->tournamentsStore().getTournamentInfo(t->id);
    const auto bounty = [t](std::int64_t amount) {
        return utils::formatFunds(amount, t->bnty_MoneyType);
    };
    for (const CTournamentIcon& icon : tournamentIcons(*t, ex.id == t->id ? ex.extraCount : 0, 0)) {
        scl::CGridCellData cell;
        cell.name = icon.name;
        const std::string name = icon.name;
        if (name == "multi-entry") {
            cell.toolTip = getStringWithNumber("icon-tooltip-multi-entry", icon.number);
        } else if (name == "re-entry") {
            cell.toolTip = getStringWithNumber("icon-tooltip-re-entry", icon.number);
        } else if (name == "knockout-prog") {
            // The share of each bounty that grows the winner's own, truncated to minor units.
            const double share = t->bnty_progressiveKnockoutPart;
            const auto value = static_cast<double>(t->bnty_knockoutValue);
            cell.toolTip =
                getString("icon-tooltip-knockout-header") +
                getStringWithArgs2("icon-tooltip-knockout-prog-info",
                                   bounty(static_cast<std::int64_t>(value * share)),
                                   bounty(static_cast<std::int64_t>(value * (1 - share))));
        } else if (name == "knockout") {
            cell.toolTip =
                getString("icon-tooltip-knockout-header") +
                getStringWithArg1("icon-tooltip-knockout-info", bounty(t->bnty_knockoutValue));
        } else if (name == "bounty") {
            cell.toolTip =
                getString("icon-tooltip-bounty-header") +
                getStringWithArg1("icon-tooltip-bounty-info", bounty(t->bnty_bountyValue));
        } else if (name == "pro-bounty") {
            cell.toolTip =
                getString("icon-tooltip-pro-bounty-header") +
                getStringWithArg1("icon-tooltip-bounty-pro-info", bounty(t->bnty_bountyProValue));
        } else if (name == "time-limit") {
            cell.toolTip = getStringWithArg1("icon-tooltip-time-limit",
                                             formatDateTimePeriod(*this, icon.number, false));
        }
        images.push_back(cell);
    }
    return images;
}

CStringUtf8 CMainLobby::getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) {
    // Amounts of the list rows read in the player's tooltip currency.
    const bool listRow =
        grid != gridAt("/game-table-info-grid") && row >= 0 && row < getRowCount(grid);
    const auto r = static_cast<std::uint32_t>(row);
    cc::CTooltipCurrencyRates& rates = m_manager.tooltipRates();
    if (listRow && !isTournamentView() && column == "stakes") {
        const CTableInfo& table = m_tablesList.rowAt(r);
        const CStringUtf8 small = rates.formatAmount(table.smallBlind);
        const CStringUtf8 big = rates.formatAmount(table.bigBlind);
        // Without a rate there is nothing to show, not a lone slash.
        return small.isEmpty() || big.isEmpty() ? CStringUtf8() : small + "/" + big;
    }
    if (listRow && isTournamentView() && column == "buy-in") {
        const CTournamentInfo& t = m_tournamentsList.rowAt(r);
        return rates.formatAmount(
            rec::satAdd(rec::satAdd(t.buyIn, t.entryFee), t.bnty_knockoutValue));
    }
    if (listRow && isTournamentView() && column == "prize")
        return rates.formatAmount(utils::prizeOf(m_tournamentsList.rowAt(r)));
    const utils::CTablePlayerInfoEx* player = playerRow(grid, row);
    // Texts of players and servers never reach a tool tip as markup.
    const CStringUtf8 value = player && column == "country-flag" ? player->playerCountry
                                                                 : getCellValue(grid, row, column);
    return literalToolTip(value);
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

bool CMainLobby::makeLabelPicture(const CLabelLook& picture, const utils::CLabelStyle& style,
                                  scl::CImage& out, std::map<std::uint32_t, scl::CImage>& cache) {
    if (!style.valid || picture.image.isNull() ||
        (!style.hasLabel() && !style.hasBackgroundColor()))
        return false;
    const auto base = static_cast<std::uint32_t>(picture.baseColor);
    if (style.hasBackgroundColor() && style.backgroundColor != base) {
        auto found = cache.find(style.backgroundColor);
        if (found == cache.end()) {
            // The colours come from the server: past a bound the cache starts afresh.
            if (cache.size() >= kMaxLabelPictures)
                cache.clear();
            scl::CImage recoloured;
            picture.image.recolored(recoloured, base, style.backgroundColor, false);
            found = cache.emplace(style.backgroundColor, recoloured).first;
        }
        out = found->second;
    } else {
        out = picture.image;
    }
    if (!style.hasLabel())
        return true;
    // A copy of its own: the cached picture stays without text.
    QPixmap* pixmap = out.editablePixmap();
    if (!pixmap)
        return true;
    QPixmap drawn = pixmap->copy();
    {
        QPainter painter(&drawn);
        scl::CFontInfo font = picture.font;
        if (style.hasTextColor())
            font.setColor(style.textColor);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        scl::drawControlText(QString::fromUtf8(style.label.c_str()), font, drawn.rect(), 1, 1,
                             nullptr, &painter, false);
    }
    out = scl::CImage();
    out.setPixmap(drawn);
    return true;
}

}  // namespace Zevaz::forms
