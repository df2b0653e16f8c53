// Navigation services the windows ask of the manager: tournament registration and data,
// logout with its confirmation, the login and new-account dialogs, a tournament's entries.

#include <algorithm>

#include "app/manager/AppManager.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/TournamentInfo.h"
#include "services/session/SessionDurationManager.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t mtLogout = 5;
constexpr std::int32_t mtGetLobbyTournamentInfo = 48;
constexpr std::int32_t mtTournamentPrizeDistributionRequest = 195;

}  // namespace

void CAppManager::registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                                       gui::IZevazDialog* parent) {
    if (!m_dataModel)
        return;
    const CTournamentInfoEx tournament =
        m_dataModel->tournamentsStore().getTournamentInfo(tournamentId);
    const std::uint32_t entry =
        m_dataModel->tournamentsStore().countPlayerEntries(tournamentId, playerId);
    if (entry >= tournament.maxEntries)
        return;
    cdm::CCurrencyExchangeRateInfoEx rate;
    const bool convert = m_dataModel->accountQueries().getTournamentExchangeRate(tournament, rate);
    registerInTournamentEx(tournament, entry, 0, parent, convert, rate.cf, rate.er, rate.prec);
}

void CAppManager::registerInTournamentEx(const CTournamentInfoEx& tournament,
                                         std::uint32_t entryIndex, std::uint32_t grantTicketId,
                                         gui::IZevazDialog* parent, bool useCurrencyConversion,
                                         std::uint32_t sourceCurrencyId, std::int64_t acceptedRate,
                                         std::uint32_t acceptedPrecision) {
    if (!m_dataModel)
        return;
    // A club tournament is paid through the club kept for it; any other through none.
    const std::uint32_t payingClub =
        tournament.club != 0 ? m_dataModel->clubs().getTournamentPaymentClub(tournament.id) : 0;
    const void* replyTo =
        parent ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(parent))
               : requester();
    auto registerWith = [this, tournament, entryIndex, grantTicketId, parent, replyTo,
                         useCurrencyConversion, sourceCurrencyId, acceptedRate, acceptedPrecision,
                         payingClub](const CStringUtf8& password) {
        if (!m_dataModel ||
            (m_windowFactory &&
             !m_windowFactory->canRegister(m_dataModel.get(), m_pump.get(), tournament, parent)))
            return;
        m_dataModel->tournamentRequests().requestRegisterInTournament(
            tournament.id, entryIndex, password, grantTicketId, replyTo, useCurrencyConversion,
            sourceCurrencyId, acceptedRate, acceptedPrecision, payingClub);
    };
    if ((tournament.tournamentFlags & tournament_flags::kPrivate) == 0) {
        registerWith(CStringUtf8());
        return;
    }
    if (m_windows)
        m_windows->askTournamentPassword(m_dataModel.get(), m_pump.get(), tournament, parent,
                                         [registerWith](bool accepted, const CStringUtf8& text) {
                                             if (accepted)
                                                 registerWith(text);
                                         });
}

bool CAppManager::tournamentInfoThroughServer(std::uint32_t tournamentId) const {
    const CTournamentInfoEx tournament =
        m_dataModel->tournamentsStore().getTournamentInfo(tournamentId);
    const bool finished =
        tournament.id == tournamentId && (tournament.state == 'D' || tournament.state == 'C');
    return m_dataModel->serverManager().isTournamentServerConnected(tournamentId) && !finished;
}

void CAppManager::requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo) {
    // Id 0 names no tournament (a list row read while its records were being replaced): the
    // room would refuse it, and the refusal's box would tell the player of a tournament he
    // never asked about.
    if (!m_dataModel || tournamentId == 0)
        return;
    const bool intervalRule =
        m_dataModel->clientConfig().getUInt(kTournamentTablesUpdateInterval, 30) == 0;
    if (tournamentInfoThroughServer(tournamentId)) {
        if (intervalRule || !m_dataModel->pendingRequests().isRequestPendingWith(
                                mtGetLobbyTournamentInfo, tournamentId, "tournamentId", 2))
            m_dataModel->tournamentRequests().requestServerTournamentInfo(tournamentId, replyTo);
        return;
    }
    if (intervalRule ||
        (m_readySeen && !m_dataModel->pendingRequests().isRequestPendingWith(
                            mtGetLobbyTournamentInfo, tournamentId, "tournamentId", 1)))
        m_dataModel->tournamentRequests().requestLobbyTournamentInfo(tournamentId, replyTo);
}

void CAppManager::requestTournamentPrizes(std::uint32_t tournamentId, const void* replyTo) {
    if (!m_dataModel || tournamentId == 0)
        return;
    const bool server = tournamentInfoThroughServer(tournamentId);
    if (m_dataModel->pendingRequests().isRequestPendingWith(
            mtTournamentPrizeDistributionRequest, tournamentId, "tournamentId", server ? 2 : 1))
        return;
    if (server)
        m_dataModel->tournamentRequests().requestTournamentPrizeDistribution(tournamentId, replyTo);
    else
        m_dataModel->tournamentRequests().requestLobbyTournamentPrizeDistribution(tournamentId,
                                                                                  replyTo);
}

std::vector<CStringUtf8> CAppManager::tablesLeftByLogout() const {
    std::vector<CStringUtf8> names;
    if (!m_dataModel)
        return names;
    const auto add = [&names](const CStringUtf8& name) {
        if (!name.isEmpty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    std::vector<std::uint32_t> tournamentsSeen;
    for (ITableWindow* window : m_tableWindows->windows({})) {
        if (!window->isPlayerSeated())
            continue;
        if (const std::uint32_t tournament = window->tournamentId()) {
            tournamentsSeen.push_back(tournament);
            add(m_dataModel->tournamentsStore().getTournamentInfo(tournament).name);
        } else {
            add(m_dataModel->tablesStore().getTableInfo(window->tableId()).name);
        }
    }
    // A tournament under way plays on without the player, whether its table is open or not.
    for (const CTournamentInfo& t :
         m_dataModel->tournamentsStore().getPlayerTournaments(m_dataModel->playerId()))
        if (t.playerRegistered && (t.state == 'S' || t.state == 'R') &&
            std::find(tournamentsSeen.begin(), tournamentsSeen.end(), t.id) ==
                tournamentsSeen.end())
            add(t.name);
    return names;
}

CStringUtf8 CAppManager::logoutQuestion(const std::vector<CStringUtf8>& left) {
    if (left.size() == 1)
        return translateWithArgs("confirmation-message.logout.seated-table", {left.front()});
    CStringUtf8 joined;
    for (const CStringUtf8& name : left) {
        if (!joined.isEmpty())
            joined.append(", ");
        joined.append(name);
    }
    return translateWithArgs("confirmation-message.logout.seated-tables",
                             {static_cast<std::uint32_t>(left.size()), joined});
}

bool CAppManager::logout(gui::IZevazDialog* parent, bool confirm) {
    if (!isLoggedIn() || m_dataModel->pendingRequests().isRequestPending(mtLogout, 1))
        return false;
    if (!parent)
        parent = m_mainWindow;
    if (confirm) {
        const std::vector<CStringUtf8> left = tablesLeftByLogout();
        if (!left.empty()) {
            const CStringUtf8 text = logoutQuestion(left);
            const CStringUtf8 caption = globalStrings().text("dlg.messagebox-caption.logout");
            bool yes = false;
            if (auto* form = dynamic_cast<scl::IForm*>(parent)) {
                form->bringToForeground(true);
                yes = form->questionBox(text, caption);
            } else if (m_windows) {
                yes = m_windows->askYesNoNow(caption, text);
            }
            if (!yes)
                return false;
        }
    }
    for (gui::IZevazDialog* window : m_tableWindows->collectTableWindows({}))
        if (auto* form = dynamic_cast<scl::IForm*>(window)) {
            if (ITableWindow* table = asTableWindow(window))
                table->noteCloseReason("the player logs out");
            form->closeForm(7);
        }
    m_layouts->clearBrokenTablesLayout();
    if (m_sessionDuration)
        m_sessionDuration->stopCounting();
    m_dataModel->sessionRequests().requestLogout(
        parent ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(parent))
               : requester());
    return true;
}

bool CAppManager::showLoginDialog(gui::IZevazDialog* parent) {
    m_newAccount = false;
    return m_windowFactory &&
           m_windowFactory->showLoginDialog(m_dataModel.get(), m_pump.get(), parent);
}

void CAppManager::showNewAccountDialog(gui::IZevazDialog* parent, const CStringUtf8& first,
                                       const CStringUtf8& second) {
    if (!parent)
        parent = m_mainWindow;
    if (!parent || !m_windowFactory)
        return;
    m_newAccount = true;
    m_windowFactory->showNewAccountDialog(m_dataModel.get(), m_pump.get(), parent, first, second);
}

void CAppManager::promptTournamentStart(std::uint32_t tournamentId) {
    const auto pending = std::find_if(
        m_pendingTournamentStarts.begin(), m_pendingTournamentStarts.end(),
        [tournamentId](const CTournamentInfoEx& record) { return record.id == tournamentId; });
    if (pending == m_pendingTournamentStarts.end() || !m_dataModel)
        return;
    const CTournamentInfoEx tournament = *pending;
    m_pendingTournamentStarts.erase(pending);
    const std::uint32_t me = m_dataModel->playerId();
    const auto players = m_dataModel->tournamentsStore().getPlayers(tournamentId);
    const auto mine = std::find_if(players.begin(), players.end(),
                                   [me](const CPlayerInTournamentInfo& p) { return p.id == me; });
    if (mine == players.end())
        return;
    const bool withTicket = mine->withTicket;
    const std::uint32_t entries =
        m_dataModel->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
    const CStringUtf8 buyIn = formatFunds(tournament.buyIn, tournament.MT, true, true, false);
    const CStringUtf8 money = moneyTypeConverter().byValue(tournament.MT).text;
    CStringUtf8 question;
    if (entries < 2 && withTicket)
        question = translateWithArgs("confirmation-message.tournament.play-registered-with-ticket",
                                     {tournament.name, tournamentId});
    else if (entries < 2)
        question = translateWithArgs("confirmation-message.tournament.play-registered",
                                     {tournament.name, tournamentId, buyIn, money});
    else if (withTicket)
        question = translateWithArgs(
            "confirmation-message.tournament.play-registered-multy-entry-with-ticket",
            {tournament.name, tournamentId, entries});
    else
        question = translateWithArgs("confirmation-message.tournament.play-registered-multy-entry",
                                     {tournament.name, tournamentId, entries, buyIn, money});
    gui::IZevazDialog* parent = findZevazDialog(gui::intToText(tournamentId), false);
    if (!parent)
        parent = m_mainWindow;
    auto* form = dynamic_cast<scl::IForm*>(parent);
    const CStringUtf8 caption = globalStrings().text("dlg.messagebox-caption.tournament-start");
    bool yes = false;
    if (form) {
        form->bringToForeground(true);
        yes = form->questionBox(question, caption);
    } else if (m_windows) {
        yes = m_windows->askYesNoNow(caption, question);
    }
    if (!yes)
        return;
    gui::IZevazDialog* lobby = openTournamentLobby(tournamentId, tournament.playerRegistered);
    const void* replyTo =
        lobby ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(lobby))
              : requester();
    const std::uint32_t now =
        m_dataModel->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
    for (std::uint32_t i = 0; i < now; ++i)
        m_dataModel->tournamentRequests().requestTournamentConfirm(tournamentId, i, replyTo);
}

void CAppManager::updateTournamentEntries(std::uint32_t tournamentId, std::uint32_t playerId,
                                          std::vector<CPlayerInTournamentInfo>& entries) const {
    if (m_dataModel)
        m_dataModel->tournamentsStore().getPlayerEntries(tournamentId, playerId, entries);
}

}  // namespace cc
}  // namespace Zevaz
