// The room operators' commands: moderation, servers and tables, tournaments, configuration
// files and players' accounts. The client checks nothing the server decides; each command goes
// to the lobby as it is given and none throws at the caller.

#include "datamodel/clubs/LobbyFields.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

constexpr int mtStopServer = 87;
constexpr int mtUpdateConfiguration = 98;
constexpr int mtDisableLobbyChat = 99;
constexpr int mtEnableLobbyChat = 100;

}  // namespace

// ---- players and chats ------------------------------------------------------------------------

void CClientDataModel::requestBanPlayerChat(std::uint32_t playerId, std::int32_t clockLimit,
                                            const void* requester) {
    namespace k = keys::BanPlayerChat;
    sendLobbyFields(*this, "CClientDataModel::requestBanPlayerChat(", requester,
                    CField{k::playerId, playerId}, CField{k::clockLimit, clockLimit});
}

void CClientDataModel::requestUnbanPlayerChat(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestUnbanPlayerChat(", requester,
                    CField{keys::UnbanPlayerChat::playerId, playerId});
}

void CClientDataModel::requestBlockPlayer(std::uint32_t playerId, std::int32_t clockLimit,
                                          const void* requester) {
    namespace k = keys::BlockPlayer;
    sendLobbyFields(*this, "CClientDataModel::requestBlockPlayer(", requester,
                    CField{k::playerId, playerId}, CField{k::clockLimit, clockLimit});
}

void CClientDataModel::requestUnblockPlayer(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestUnblockPlayer(", requester,
                    CField{keys::UnblockPlayer::playerId, playerId});
}

void CClientDataModel::requestKickPlayer(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestKickPlayer(", requester,
                    CField{keys::KickPlayer::playerId, playerId});
}

void CClientDataModel::requestPlayersList(const CStringUtf8& pattern, bool unapprovedOnly,
                                          const void* requester) {
    namespace k = keys::GetPlayersList;
    sendLobbyFields(*this, "CClientDataModel::requestPlayersList(", requester,
                    CField{k::pattern, pattern}, CField{k::unapprovedOnly, unapprovedOnly});
}

void CClientDataModel::requestPlayerBalance(std::uint32_t playerId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestPlayerBalance(", requester,
                    CField{keys::GetPlayerBalance::playerId, playerId});
}

void CClientDataModel::requestSetPassword(std::uint32_t playerId, const CStringUtf8& newPassword,
                                          const void* requester) {
    namespace k = keys::SetPassword;
    sendLobbyFields(*this, "CClientDataModel::requestSetPassword(", requester,
                    CField{k::playerId, playerId}, CField{k::newPassword, newPassword});
}

void CClientDataModel::requestChangePlayerDetails(CPlayerDetailsChange change,
                                                  const void* requester) {
    namespace k = keys::SrvChangeDetails;
    const CUserDetails& d = change.details;
    sendLobbyFields(*this, "CClientDataModel::requestChangePlayerDetails(", requester,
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

void CClientDataModel::requestMoneyOperation(std::int32_t transactionType, std::int32_t moneyType,
                                             std::uint32_t playerId, std::int64_t amount,
                                             const CStringUtf8& paramNotes, const void* requester) {
    namespace k = keys::ExternalMoneyOperation;
    sendLobbyFields(*this, "CClientDataModel::requestMoneyOperation(", requester,
                    CField{k::transactionType, transactionType}, CField{k::moneyType, moneyType},
                    CField{k::playerId, playerId}, CField{k::amount, amount},
                    CField{k::paramNotes, paramNotes});
}

void CClientDataModel::requestDisableLobbyChat(const void* requester) {
    sendLobbyEmpty(*this, "CClientDataModel::requestDisableLobbyChat(", mtDisableLobbyChat,
                   requester);
}

void CClientDataModel::requestEnableLobbyChat(const void* requester) {
    sendLobbyEmpty(*this, "CClientDataModel::requestEnableLobbyChat(", mtEnableLobbyChat,
                   requester);
}

void CClientDataModel::requestDisableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                               const void* requester) {
    namespace k = keys::DisableTableChat;
    sendLobbyFields(*this, "CClientDataModel::requestDisableTableChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void CClientDataModel::requestEnableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                              const void* requester) {
    namespace k = keys::EnableTableChat;
    sendLobbyFields(*this, "CClientDataModel::requestEnableTableChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void CClientDataModel::requestDisablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                                std::int32_t seatIdx, const void* requester) {
    namespace k = keys::DisablePlayerChat;
    sendLobbyFields(*this, "CClientDataModel::requestDisablePlayerChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId},
                    CField{k::seatIdx, seatIdx});
}

void CClientDataModel::requestEnablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                               std::int32_t seatIdx, const void* requester) {
    namespace k = keys::EnablePlayerChat;
    sendLobbyFields(*this, "CClientDataModel::requestEnablePlayerChat(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId},
                    CField{k::seatIdx, seatIdx});
}

void CClientDataModel::requestPostTableBroadcast(const CStringUtf8& message,
                                                 const void* requester) {
    namespace k = keys::TableBroadcastChat;
    guardRequest("CClientDataModel::requestPostTableBroadcast(", std::string(), [&] {
        CChatMessageInfo line;
        line.message = message;
        std::unique_ptr<CMessage> request = newMessage(k::chatMessage.typeId);
        request->holder(k::chatMessage).add(line);
        return m_routes->sendLobbyRequest(std::move(request), requester);
    });
}

// ---- servers, tables and configuration --------------------------------------------------------

void CClientDataModel::requestStopServer(const void* requester) {
    sendLobbyEmpty(*this, "CClientDataModel::requestStopServer(", mtStopServer, requester);
}

void CClientDataModel::requestStopGameServer(std::uint32_t serverId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestStopGameServer(", requester,
                    CField{keys::StopGameServer::serverId, serverId});
}

void CClientDataModel::requestStopTable(std::uint32_t serverId, std::uint32_t tableId,
                                        const void* requester) {
    namespace k = keys::StopTable;
    sendLobbyFields(*this, "CClientDataModel::requestStopTable(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void CClientDataModel::requestBreakTable(std::uint32_t serverId, std::uint32_t tableId,
                                         const void* requester) {
    namespace k = keys::BreakTable;
    sendLobbyFields(*this, "CClientDataModel::requestBreakTable(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void CClientDataModel::requestResumeTable(std::uint32_t serverId, std::uint32_t tableId,
                                          const void* requester) {
    namespace k = keys::ResumeTable;
    sendLobbyFields(*this, "CClientDataModel::requestResumeTable(", requester,
                    CField{k::serverId, serverId}, CField{k::tableId, tableId});
}

void CClientDataModel::requestChangeSoftPauseState(bool paused, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestChangeSoftPauseState(", requester,
                    CField{keys::SetGameserverSoftPauseState::paused, paused});
}

void CClientDataModel::requestUpdateConfiguration(const void* requester) {
    sendLobbyEmpty(*this, "CClientDataModel::requestUpdateConfiguration(", mtUpdateConfiguration,
                   requester);
}

void CClientDataModel::requestConfigFile(std::int32_t fileType, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestConfigFile(", requester,
                    CField{keys::GetConfigFile::fileType, fileType});
}

void CClientDataModel::requestChangeConfigFile(std::int32_t fileType, const CStringUtf8& fileText,
                                               const void* requester) {
    namespace k = keys::SetConfigFile;
    sendLobbyFields(*this, "CClientDataModel::requestChangeConfigFile(", requester,
                    CField{k::fileType, fileType}, CField{k::fileText, fileText});
}

// ---- tournaments ------------------------------------------------------------------------------

void CClientDataModel::requestStartTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestStartTournament(", requester,
                    CField{keys::StartTournamentCommand::tournamentId, tournamentId});
}

void CClientDataModel::requestPauseTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestPauseTournament(", requester,
                    CField{keys::PauseTournament::tournamentId, tournamentId});
}

void CClientDataModel::requestResumeTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestResumeTournament(", requester,
                    CField{keys::ResumeTournament::tournamentId, tournamentId});
}

void CClientDataModel::requestCancelTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestCancelTournament(", requester,
                    CField{keys::CancelTournament::tournamentId, tournamentId});
}

void CClientDataModel::requestDeleteTournament(std::uint32_t tournamentId, const void* requester) {
    sendLobbyFields(*this, "CClientDataModel::requestDeleteTournament(", requester,
                    CField{keys::DeleteTournament::tournamentId, tournamentId});
}

void CClientDataModel::requestUpdateTournament(const CTournamentInfoEx& tournament,
                                               const CStringUtf8& password, const void* requester) {
    namespace k = keys::UpdateTournament;
    sendLobbyFields(*this, "CClientDataModel::requestUpdateTournament(", requester,
                    CField{k::info, tournament}, CField{k::password, password});
}

void CClientDataModel::requestRegisterPlayerInTournament(
    CTournamentManagerRegistration registration, const void* requester) {
    namespace k = keys::TournamentManagerRegister;
    sendLobbyFields(*this, "CClientDataModel::requestRegisterPlayerInTournament(", requester,
                    CField{k::tournamentId, registration.tournamentId},
                    CField{k::playerId, registration.playerId},
                    CField{k::playerEntryIdx, registration.playerEntryIdx},
                    CField{k::nickName, registration.nickName},
                    CField{k::withoutPayment, registration.withoutPayment});
}

void CClientDataModel::requestUnregisterPlayerInTournament(std::uint32_t tournamentId,
                                                           std::uint32_t playerId,
                                                           std::uint32_t playerEntryIdx,
                                                           const void* requester) {
    namespace k = keys::TournamentManagerUnregister;
    sendLobbyFields(*this, "CClientDataModel::requestUnregisterPlayerInTournament(", requester,
                    CField{k::tournamentId, tournamentId}, CField{k::playerId, playerId},
                    CField{k::playerEntryIdx, playerEntryIdx});
}

}  // namespace Zevaz::cdm
