// The main lobby's reactions to the data model: notifications, server connection states, list
// replies, lobby statistics and the lobby chat.

#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "controls/grid/GridQt.h"
#include "controls/paint/TextPainter.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/mainlobby/ListCells.h"
#include "lobby/mainlobby/LobbyNotifications.h"
#include "lobby/mainlobby/MainLobby.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/RecordMath.h"
#include "services/avatars/AvatarDownloader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The game type letter of each list page below 32; 0 for the all-games page.
constexpr std::int32_t kPageLetters[32] = {0,   'H', 'O', 'P', 'X', 'G', '2', '3', 'Y', '4', 'S',
                                           'T', 'R', 'N', 'F', 'U', 'I', 'L', 'M', '1', 'D', 'B',
                                           'E', 'C', 'Q', 'J', '#', '6', 'K', 'A', 'V', 'W'};
constexpr int kChatBlockLimit = 500;

// One row of the connection state table: text key and which picture shows.
struct StateRow {
    const char* textKey;
    int picture;  // 0 good, 1 bad, 2 unknown
};
bool stateRow(std::int32_t state, StateRow& row) {
    switch (state) {
        case 0:
            row = {"common-string.connection-state.inactive", 2};
            return true;
        case 1:
        case 5:
        case 6:
            row = {"common-string.connection-state.disconnected", 1};
            return true;
        case 3:
            row = {"common-string.connection-state.connecting", 2};
            return true;
        case 4:
            row = {"common-string.connection-state.connected", 0};
            return true;
        default:
            return false;
    }
}

}  // namespace

std::int32_t CMainLobby::gameTypeLetterOfPage(int page) {
    return page >= 0 && page < 32 ? kPageLetters[page] : 0;
}

std::int32_t CMainLobby::sectionGameType() const {
    return isTablesView() ? gameTypeLetterOfPage(m_currentView) : 0;
}

void CMainLobby::appendListedTables(std::int32_t gameType) {
    for (const CTableInfo& table : dataModel()->tablesStore().getTables(gameType)) {
        if (!listsTableInSection(table, m_currentView))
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
    CWidgetZevazDialog::onNotification(notification);
    if (!notification || !m_built)
        return;
    cdm::CClientDataModel& model = *dataModel();
    CLobbyNotificationState state;
    state.lobby = this;
    state.loggedIn = model.isConfigured() && model.session().loggedIn;
    state.playerId = model.playerId();
    state.avatarId = state.loggedIn ? model.playerId() : 0;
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
            applyUpdateIntervals();
            if (!m_listsTimerStarted) {
                m_listsTimerStarted = true;
                applyUpdateIntervals();
            }
            requestLists();
            updatePlayerInfo();
            // A new client configuration may bring other spin-and-go levels.
            placeEmbeddedPanels();
            break;
        case ELobbyAction::kAuthorizationChanged:
            updatePlayerInfo();
            if (isTournamentView())
                requestLists();
            // The room's figures follow the login almost at once.
            if (model.isConfigured())
                setTimer(kStatsTimerId, 5, false);
            break;
        case ELobbyAction::kAccountUpdated:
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
                rebuildLists();
                if (notification->kind() == cdm::ntTableUpdated)
                    onSelectedTableUpdated(notification->objectId());
            }
            break;
        case ELobbyAction::kTournamentUpdated:
        case ELobbyAction::kTournamentInfo:
            updateSelectedTournamentInfo();
            break;
        case ELobbyAction::kTournamentsList:
        case ELobbyAction::kTablesFilterChanged:
        case ELobbyAction::kTournamentsFilterChanged:
            rebuildLists();
            updateSelectedTournamentInfo();
            break;
        case ELobbyAction::kChat:
            onChatMessage(*notification->reply());
            break;
        case ELobbyAction::kSwitchSection:
            rebuildLists();
            requestLists();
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
            onTicketListReceived(*notification);
            break;
        case ELobbyAction::kPrizeDistribution:
            onPrizeDistributionReceived(*notification);
            break;
        case ELobbyAction::kCountries:
        case ELobbyAction::kNone:
            break;
    }
    refresh();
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
    if (requested != sectionGameType())
        return;
    m_tablesList.clear();
    appendListedTables(requested);
    m_tablesList.rebuildRows(currentFilter());
    reloadShownGrid(true);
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
    if (removeTablesIf([tableId](const CTableInfo& table) { return table.tableId == tableId; }))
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
        m_ticketWaitTournamentId = 0;
        if (isTournamentView()) {
            killTimer(kListsTimerId);
            m_listsTimerStarted = false;
            m_tournamentsList.clear();
            m_selectedTournamentId = 0;
            m_prizeRows.clear();
            rebuildLists();
            updateSelectedTournamentInfo();
        }
        clearLobbyStatistics();
    } else if (isTablesView()) {
        const std::int32_t shown = sectionGameType();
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
    const std::int32_t shown = sectionGameType();
    const auto& types = notification.values();
    bool showIt = false;
    if (shown != 0)
        showIt = appServer && std::find(types.begin(), types.end(), shown) != types.end();
    else
        showIt = !(appServer && model.serverInfos().getFirstGameServer().connectionState == 4);
    if (showIt)
        warningBox(notification.tag(), "Vostra Zevaz");
}

void CMainLobby::showServerStates(const cdm::CNotification* notification) {
    cdm::CClientDataModel& model = *dataModel();
    const auto prefix = [this](const char* key) {
        CStringUtf8 text = getString(key);
        return text.isEmpty() ? text : text + " ";
    };
    const auto apply = [this](const char* textPath, const char* const pictures[3],
                              const CStringUtf8& lead, std::int32_t connection) {
        StateRow row{};
        if (!stateRow(connection, row) || !m_serverStatesShown)
            return;
        if (has(textPath))
            st(textPath).window().setText(lead + getString(row.textKey));
        for (int i = 0; i < 3; ++i)
            if (has(pictures[i]))
                st(pictures[i]).window().show(i == row.picture);
    };
    static const char* const kLobbyPictures[3] = {"/st_lobby_server_good_state_image",
                                                  "/st_lobby_server_bad_state_image",
                                                  "/st_lobby_server_unknown_state_image"};
    static const char* const kGamePictures[3] = {"/st_game_server_good_state_image",
                                                 "/st_game_server_bad_state_image",
                                                 "/st_game_server_unknown_state_image"};
    const bool connectedNow = !notification || notification->kind() == cdm::ntConnected;
    if (!notification || notification->tag() == "lobby") {
        const std::int32_t lobbyState = model.serverInfos().findByKind("lobby").connectionState;
        apply("/st_lobby_server_state_text", kLobbyPictures, prefix("common-string.lobbyserver"),
              lobbyState);
        if (lobbyState == 4 && isTournamentView() && connectedNow) {
            requestLists();
            startListTimer();
        }
    }
    if (!notification || (notification->tag() == "game" && notification->objectId() == 0)) {
        const bool appServer = model.serverManager().findAppServer() != nullptr;
        if (appServer || isTablesView()) {
            const std::int32_t gameState =
                appServer ? model.serverInfos().getFirstGameServer().connectionState : 0;
            if (m_serverStatesShown && has("/st_game_server_state_text"))
                st("/st_game_server_state_text").window().show(true);
            apply("/st_game_server_state_text", kGamePictures, prefix("common-string.gameserver"),
                  gameState);
            if (isTablesView() && connectedNow) {
                requestLists();
                startListTimer();
            }
        } else if (m_serverStatesShown) {
            for (const char* path : {"/st_game_server_state_text", kGamePictures[0],
                                     kGamePictures[1], kGamePictures[2]})
                if (has(path))
                    st(path).window().show(false);
        }
    }
    refresh();
}

void CMainLobby::startListTimer() {
    setTimer(kListsTimerId,
             isTournamentView() ? m_tournamentsListIntervalMs : m_tablesListIntervalMs, true);
    m_listsTimerStarted = true;
}

void CMainLobby::clearLobbyStatistics() {
    for (const char* path : {"/lbltables", "/lblonline", "/lblseated", "/lbltablesnonempty"})
        if (has(path))
            st(path).window().setText({});
}

void CMainLobby::updateLobbyStatistics() {
    cdm::CClientDataModel& model = *dataModel();
    if (!model.isConfigured()) {
        clearLobbyStatistics();
        return;
    }
    const cdm::CLobbyStats stats = model.session().stats();
    const auto put = [this](const char* path, std::int64_t value) {
        if (has(path))
            st(path).window().setText(CStringUtf8(std::to_string(value).c_str()));
    };
    put("/lbltables", stats.tablesEffective);
    put("/lblonline", stats.sessionsEffective);
    put("/lblseated", stats.playingPlayersEffective);
    if (has("/jackpot-label")) {
        const std::int32_t moneyType = model.currencies().getDefaultMoneyType();
        st("/jackpot-label").window().setText(moneyText(stats.badBeatJackpot, moneyType));
        st("/jackpot-label")
            .control()
            .setToolTip(m_manager.tooltipRates().formatAmount(stats.badBeatJackpot));
    }
    tellBannerJackpot(stats.badBeatJackpot);
}

void CMainLobby::onChatMessage(const CMessage& message) {
    auto* window = dynamic_cast<scl::IWindow*>(m_chatWindow.get());
    if (message.get(keys::Chat::tableId) != 0 || !window || !window->isCreated())
        return;
    // The transcript keeps its last lines only.
    if (auto* edit = qobject_cast<QTextEdit*>(window->qtObject()))
        edit->document()->setMaximumBlockCount(kChatBlockLimit);
    for (const auto& [present, line] : message.get(keys::Chat::chatMessage)) {
        if (!present)
            continue;
        m_chatWindow->setBold(true);
        m_chatWindow->appendText("[" + formatTime(line.creationTime, {}) + "] ");
        m_chatWindow->setBold(false);
        m_chatWindow->appendText(line.message + "\r\n");
    }
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

const CTournamentInfo* CMainLobby::tournamentRow(scl::CGrid* grid, int row) {
    if (!isTournamentView() || grid != currentGrid() || row < 0 || row >= getRowCount(grid))
        return nullptr;
    return &m_tournamentsList.rowAt(static_cast<std::uint32_t>(row));
}

CStringUtf8 CMainLobby::columnAt(scl::CGrid* grid, int column) {
    const std::vector<CStringUtf8> names = grid->columnNames();
    return column >= 0 && static_cast<std::size_t>(column) < names.size()
               ? names[static_cast<std::size_t>(column)]
               : CStringUtf8();
}

scl::ColorWord CMainLobby::getCellTextColor(scl::CGrid* grid, int row, int column,
                                            scl::ColorWord color) {
    const CTournamentInfo* t = tournamentRow(grid, row);
    if (!t)
        return color;
    const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
    if (grid != gridAt("/my-tournaments-grid") && loggedIn && t->playerRegistered)
        return m_userTournamentItemColor;
    if (!t->style.isEmpty() && columnAt(grid, column) == "tournament") {
        const CTournamentStyle style = parseTournamentStyle(t->style);
        if (style.hasColor)
            return style.color;
    }
    return color;
}

scl::CFontInfo CMainLobby::getCellFont(scl::CGrid* grid, int row, int column,
                                       const scl::CFontInfo& font) {
    const CTournamentInfo* t = tournamentRow(grid, row);
    if (!t || t->style.isEmpty() || columnAt(grid, column) != "tournament")
        return font;
    const CTournamentStyle style = parseTournamentStyle(t->style);
    scl::CFontInfo styled = font;
    if (style.bold)
        styled.setBold(true);
    if (style.italic)
        styled.setItalic(true);
    return styled;
}

std::vector<scl::CGridCellData> CMainLobby::getCellImages(scl::CGrid* grid, int row,
                                                          const CStringUtf8& column) {
    std::vector<scl::CGridCellData> images;
    if (column == "style") {
        // The row's label, drawn from the kind's label picture.
        const bool tables = isTablesView();
        const ImageLabel& picture = tables ? m_tableImageLabel : m_tournamentImageLabel;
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
    // Texts of players and servers never reach a tool tip as markup.
    const CStringUtf8 value = getCellValue(grid, row, column);
    return CStringUtf8(QString::fromUtf8(value.c_str()).toHtmlEscaped().toUtf8().constData());
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

bool CMainLobby::registerFastWithTickets(std::uint32_t tournamentId) {
    cdm::CClientDataModel& model = *dataModel();
    const CTournamentInfoEx tournament = model.tournamentsStore().getTournamentInfo(tournamentId);
    if (!m_manager.isFastTournamentRegistration() || tournament.id != tournamentId ||
        (tournament.maxEntries > 1 && (tournament.tournamentFlags & kReEntryFlag) == 0))
        return false;
    if (tournament.MT == 'M') {
        cdm::CCurrencyExchangeRateInfoEx rate;
        const bool converts = model.getTournamentExchangeRate(tournament, rate);
        registerWithTickets(tournament, {}, 1, converts, rate);
        return true;
    }
    // Which tickets may pay is asked first; the reply registers.
    m_ticketWaitTournamentId = tournamentId;
    m_ticketWaitEntries = 1;
    model.requestGrantTicketListForTournament(tournamentId, this);
    return true;
}

void CMainLobby::registerWithTickets(const CTournamentInfoEx& tournament,
                                     const std::vector<CGrantTicketInfo>& tickets,
                                     std::uint32_t entries, bool convert,
                                     const cdm::CCurrencyExchangeRateInfoEx& rate) {
    for (std::uint32_t i = 0; i < entries; ++i)
        m_manager.registerInTournamentEx(tournament, i, i < tickets.size() ? tickets[i].id : 0,
                                         this, convert, rate.cf, rate.er, rate.prec);
}

void CMainLobby::onTicketListReceived(const cdm::CNotification& notification) {
    const CMessage* request = notification.request();
    const CMessage* reply = notification.reply();
    if (!request || !reply || m_ticketWaitTournamentId == 0 ||
        request->get(keys::GrantTicketListForTournamentRequest::tournamentId) !=
            m_ticketWaitTournamentId)
        return;
    const std::uint32_t tournamentId = m_ticketWaitTournamentId;
    m_ticketWaitTournamentId = 0;
    std::vector<CGrantTicketInfo> tickets;
    for (const auto& item : reply->get(keys::GrantTicketListForTournamentResponse::items))
        tickets.push_back(item.second);
    // The cheapest tickets first, the sooner expiring of equal ones.
    std::sort(
        tickets.begin(), tickets.end(), [](const CGrantTicketInfo& a, const CGrantTicketInfo& b) {
            return a.amount != b.amount ? a.amount < b.amount : a.expirationDate < b.expirationDate;
        });
    cdm::CClientDataModel& model = *dataModel();
    const CTournamentInfoEx tournament = model.tournamentsStore().getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId)
        return;
    cdm::CCurrencyExchangeRateInfoEx rate;
    const bool converts = tickets.empty() && model.getTournamentExchangeRate(tournament, rate);
    registerWithTickets(tournament, tickets, m_ticketWaitEntries, converts, rate);
}

bool CMainLobby::makeLabelPicture(const ImageLabel& picture, const utils::CLabelStyle& style,
                                  scl::CImage& out, std::map<std::uint32_t, scl::CImage>& cache) {
    if (!style.valid || picture.image.isNull() ||
        (!style.hasLabel() && !style.hasBackgroundColor()))
        return false;
    const auto base = static_cast<std::uint32_t>(picture.baseColor);
    if (style.hasBackgroundColor() && style.backgroundColor != base) {
        auto found = cache.find(style.backgroundColor);
        if (found == cache.end()) {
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
