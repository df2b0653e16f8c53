// The room operators' commands: moderation, servers and tables, tournaments, configuration
// files and players' accounts. The client checks nothing the server decides; each command goes
// to the lobby as it is given and none throws at the caller.

#include "datamodel/clubs/OperatorRequests.h"

#include "datamodel/clubs/LobbyFields.h"
#include "datamodel/requests/RequestRoutes.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

constexpr int mtStopServer = 87;
constexpr int mtUpdateConfiguration = 98;
constexpr int mtDisableLobbyChat = 99;
constexpr int mtEnableLobbyChat = 100;

}  // namespace

// ---- players and chats ------------------------------------------------------------------------

void COperatorRequests::requestBanPlayerChat(std::uint32_t playerId, std::int32_t clockLimit,
                                             const void* requester) {
    namespace k = keys::BanPlayerChat;
    sendLobbyFields(m_routes, "CClientDataModel::requestBanPlayerChat(", requester,
                    CField{k::playerId, playerId}, CField{k::clockLimit, clockLimit});
}

void COperatorRequests::requestUnbanPlayerChat(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestUnbanPlayerChat(", requester,
                    CField{keys::UnbanPlayerChat::playerId, playerId});
}

void COperatorRequests::requestBlockPlayer(std::uint32_t playerId, std::int32_t clockLimit,
                                           const void* requester) {
    namespace k = keys::BlockPlayer;
    sendLobbyFields(m_routes, "CClientDataModel::requestBlockPlayer(", requester,
                    CField{k::playerId, playerId}, CField{k::clockLimit, clockLimit});
}

void COperatorRequests::requestUnblockPlayer(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestUnblockPlayer(", requester,
                    CField{keys::UnblockPlayer::playerId, playerId});
}

void COperatorRequests::requestKickPlayer(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestKickPlayer(", requester,
                    CField{keys::KickPlayer::playerId, playerId});
}

void COperatorRequests::requestPlayersList(const CStringUtf8& pattern, bool unapprovedOnly,
                                           const void* requester) {
    namespace k = keys::GetPlayersList;
    sendLobbyFields(m_routes, "CClientDataModel::requestPlayersList(", requester,
                    CField{k::pattern, pattern}, CField{k::unapprovedOnly, unapprovedOnly});
}

void COperatorRequests::requestPlayerBalance(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestPlayerBalance(", requester,
                    CField{keys::GetPlayerBalance::playerId, playerId});
}

void COperatorRequests::requestSetPassword(std::uint32_t playerId, const CStringUtf8& newPassword,
                                           const void* requester) {
    namespace k = keys::SetPassword;
    sendLobbyFields(m_routes, "CClientDataModel::requestSetPassword(", requester,
                    CField{k::playerId, playerId}, CField{k::newPassword, newPassword});
}

void COperatorRequests::requestChangePlayerDetails(CPlayerDetailsChange change,
                                                   const void* requester) {
    namespace k = keys::SrvChangeDetails;
    const CUserDetails& d = change.details;
    sendLobbyFields(m_routes, "CClientDataModel::requestChangePlayerDetails(", requester,
                    CField{k::playerId, change.playerId}, CField{k::nickName, d.nickName},
                    CField{k::firstName, d.firstName}, CField{k::familyName, d.familyName},
                    CField{k::middleName, d.middleName}, CField{k::country, d.country},
                    CField{k::state, d.state}, CField{k::zipCode, d.zipCode},
                    CField{k::city, d.city}, CField{k::phoneNumber, d.phoneNumber},
                    CField{k::eMail, d.eMail}, CField{k::tag, d.tag}, CField{k::address, d.address},
                    CField{k::gender, d.gender}, CField{k::bonusCode, d.bonusCode},
                    CField{k::referredBy, d.referredBy}, CField{k::pre, d.pre},
                    CField{k::dob, d.dob}, CField{k::playerLevel, d.playerLevel},
                    CField{k::needApprove, d.needApprove}, CField{k::affiliate, d.affiliate},
                    CField{k::pro, d.pro}, CField{k::proColor, d.proColor},
                    CField{k::displayName, d.displayName}, CField{k::notes, d.notes},
                    CField{k::pendedEmail, d.pendedEmail}, CField{k::verified, d.verified},
                    CField{k::playerRateFloor, d.playerRateFloor});
}

void COperatorRequests::requestMoneyOperation(std::int32_t transactionType, std::int32_t moneyType,
                                              std::uint32_t playerId, std::int64_t amount,
                                              const CStringUtf8& paramNotes,
                                              const void* requester) {
    namespace k = keys::ExternalMoneyOperation;
    sendLobbyFields(m_routes, "CClientDataModel::requestMoneyOperation(", requester,
                    CField{k::transactionType, transactionType}, CField{k::moneyType, moneyType},
                    CField{k::playerId, playerId}, CField{k::amount, amount},
                    CField{k::paramNotes, paramNotes});
}

void COperatorRequests::requestDisableLobbyChat(const void* requester) {
    sendLobbyEmpty(m_routes, "CClientDataModel::requestDisableLobbyChat(", mtDisableLobbyChat,
                   requester);
}

void COperatorRequests::requestEnableLobbyChat(const void* requester) {
    sendLobbyEmpty(m_routes, "CClientDataModel::requestEnableLobbyChat(", mtEnableLobbyChat,
                   requester);
}

void COperatorRequests::requestDisableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                                const void* requester) {
    namespace k = keys::DisableTableChat;
    sendLobbyFields(m_routes, "CClientDataModel::requestDisableTableChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void COperatorRequests::requestEnableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                               const void* requester) {
    namespace k = keys::EnableTableChat;
    sendLobbyFields(m_routes, "CClientDataModel::requestEnableTableChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void COperatorRequests::requestDisablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                                 std::int32_t seatIdx, const void* requester) {
    namespace k = keys::DisablePlayerChat;
    sendLobbyFields(m_routes, "CClientDataModel::requestDisablePlayerChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId},
                    CField{k::seatIdx, seatIdx});
}

void COperatorRequests::requestEnablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                                std::int32_t seatIdx, const void* requester) {
    namespace k = keys::EnablePlayerChat;
    sendLobbyFields(m_routes, "CClientDataModel::requestEnablePlayerChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId},
                    CField{k::seatIdx, seatIdx});
}

void COperatorRequests::requestPostTableBroadcast(const CStringUtf8& message,
                                                  const void* requester) {
    namespace k = keys::TableBroadcastChat;
    guardRequest("CClientDataModel::requestPostTableBroadcast(", std::string(), [&] {
        CChatMessageInfo line;
        line.message = message;
        std::unique_ptr<CMessage> request = newMessage(k::chatMessage.typeId);
        request->holder(k::chatMessage).add(line);
        return m_routes.sendLobbyRequest(std::move(request), requester);
    });
}

// ---- servers, tables and configuration --------------------------------------------------------

void COperatorRequests::requestStopServer(const void* requester) {
    sendLobbyEmpty(m_routes, "CClientDataModel::requestStopServer(", mtStopServer, requester);
}

void COperatorRequests::requestStopGameServer(std::uint32_t serverId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestStopGameServer(", requester,
                    CField{keys::StopGameServer::serverId, serverId});
}

void COperatorRequests::requestStopTable(std::uint32_t serverId, std::uint32_t tableId,
                                         const void* requester) {
    namespace k = keys::StopTable;
    sendLobbyFields(m_routes, "CClientDataModel::requestStopTable(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void COperatorRequests::requestBreakTable(std::uint32_t serverId, std::uint32_t tableId,
                                          const void* requester) {
    namespace k = keys::BreakTable;
    sendLobbyFields(m_routes, "CClientDataModel::requestBreakTable(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void COperatorRequests::requestResumeTable(std::uint32_t serverId, std::uint32_t tableId,
                                           const void* requester) {
    namespace k = keys::ResumeTable;
    sendLobbyFields(m_routes, "CClientDataModel::requestResumeTable(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void COperatorRequests::requestChangeSoftPauseState(bool paused, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestChangeSoftPauseState(", requester,
                    CField{keys::SetGameserverSoftPauseState::paused, paused});
}

void COperatorRequests::requestUpdateConfiguration(const void* requester) {
    sendLobbyEmpty(m_routes, "CClientDataModel::requestUpdateConfiguration(", mtUpdateConfiguration,
                   requester);
}

void COperatorRequests::requestConfigFile(std::int32_t fileType, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestConfigFile(", requester,
                    CField{keys::GetConfigFile::fileType, fileType});
}

void COperatorRequests::requestChangeConfigFile(std::int32_t fileType, const CStringUtf8& fileText,
                                                const void* requester) {
    namespace k = keys::SetConfigFile;
    sendLobbyFields(m_routes, "CClientDataModel::requestChangeConfigFile(", requester,
                    CField{k::fileType, fileType}, CField{k::fileText, fileText});
}

// ---- tournaments ------------------------------------------------------------------------------

void COperatorRequests::requestStartTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestStartTournament(", requester,
                    CField{keys::StartTournamentCommand::tournamentId, tournamentId});
}

void COperatorRequests::requestPauseTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestPauseTournament(", requester,
                    CField{keys::PauseTournament::tournamentId, tournamentId});
}

void COperatorRequests::requestResumeTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestResumeTournament(", requester,
                    CField{keys::ResumeTournament::tournamentId, tournamentId});
}

void COperatorRequests::requestCancelTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestCancelTournament(", requester,
                    CField{keys::CancelTournament::tournamentId, tournamentId});
}

void COperatorRequests::requestDeleteTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestDeleteTournament(", requester,
                    CField{keys::DeleteTournament::tournamentId, tournamentId});
}

void COperatorRequests::requestUpdateTournament(const CTournamentInfoEx& tournament,
                                                const CStringUtf8& password,
                                                const void* requester) {
    namespace k = keys::UpdateTournament;
    sendLobbyFields(m_routes, "CClientDataModel::requestUpdateTournament(", requester,
                    CField{k::info, tournament}, CField{k::password, password});
}

void COperatorRequests::requestRegisterPlayerInTournament(
    CTournamentManagerRegistration registration, const void* requester) {
    namespace k = keys::TournamentManagerRegister;
    sendLobbyFields(m_routes, "CClientDataModel::requestRegisterPlayerInTournament(", requester,
                    CField{k::tournamentId, registration.tournamentId},
                    CField{k::playerId, registration.playerId},
                    CField{k::playerEntryIdx, registration.playerEntryIdx},
                    CField{k::nickName, registration.nickName},
                    CField{k::withoutPayment, registration.withoutPayment});
}

void COperatorRequests::requestUnregisterPlayerInTournament(std::uint32_t tournamentId,
                                                            std::uint32_t playerId,
                                                            std::uint32_t playerEntryIdx,
                                                            const void* requester) {
    namespace k = keys::TournamentManagerUnregister;
    sendLobbyFields(m_routes, "CClientDataModel::requestUnregisterPlayerInTournament(", requester,
                    CField{k::tournamentId, tournamentId}, CField{k::playerId, playerId},
                    CField{k::playerEntryIdx, playerEntryIdx});
}

}  // namespace Zevaz::cdm
