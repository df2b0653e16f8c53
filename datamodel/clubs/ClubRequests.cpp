// Club and union requests: clubs, members, roles, club money, club tables and tournaments,
// private tables and tournaments, and unions. All go through the lobby; none throws at the
// calling window.

#include "datamodel/clubs/ClubRequests.h"

#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/clubs/LobbyFields.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

// Making a player an agent and putting a player under an agent share one message, ClubAssignAgent,
// and this operation value tells them apart. It is 1 with a zero agent id when the player becomes
// an agent, and 0 when an existing agent's id goes along.
constexpr std::uint32_t kMakeAgent = 1;
constexpr std::uint32_t kSetAgent = 0;

}  // namespace

// ---- clubs and members ------------------------------------------------------------------------

void CClubRequests::requestCreateClub(const CStringUtf8& name, const void* requester) {
    namespace k = keys::createClub;
    // The send call gets no message type of its own: the keys carry a typeId, so the keys of one
    // send must come from one message's namespace. That is why k is aliased anew inside the
    // function. The owner id is written as 0u and not taken from the account store, and the
    // unsigned literal gives the field the same type as other ids.
    sendLobbyFields(m_routes, "CClientDataModel::requestCreateClub(", requester,
                    CField{k::name, name}, CField{k::ownerPlayerId, 0u});
}

void CClubRequests::requestClubRename(std::uint32_t clubId, const CStringUtf8& name,
                                      const void* requester) {
    namespace k = keys::updateClub;
    // Carries just the id and the new name, unlike a union rename, which has to send the whole
    // record. The local clubs store is not touched here, so the old name stays in it after this
    // call returns.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubRename(", requester,
                    CField{k::clubId, clubId}, CField{k::name, name});
}

void CClubRequests::requestClubDestroy(std::uint32_t clubId, const void* requester) {
    // Goes out at once with no confirmation step, so a calling window that wants to ask the user
    // must do so first.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubDestroy(", requester,
                    CField{keys::destroyClub::clubId, clubId});
}

// With force false, a call made while such a request is pending ends here without sending, and
// since nothing is returned the caller cannot tell. With force true the pending check is skipped,
// so two requests of this type can be open together.
void CClubRequests::requestOwnerClubsList(bool force, const void* requester) {
    namespace k = keys::getOwerClubsList;
    // One list at a time unless forced.
    if (!force && m_routes.lobbyDispatcher().isRequestPending(k::ownerPlayerId.typeId))
        return;
    sendLobbyFields(m_routes, "CClientDataModel::requestOwnerClubsList(", requester,
                    CField{k::ownerPlayerId, 0u});
}

void CClubRequests::requestPlayerClubsList(bool force, const void* requester) {
    namespace k = keys::getPlayerClubsList;
    // The test looks at the message type alone, and this type differs from the owner's list, so a
    // pending owner list does not hold back the player's list.
    if (!force && m_routes.lobbyDispatcher().isRequestPending(k::playerId.typeId))
        return;
    sendLobbyFields(m_routes, "CClientDataModel::requestPlayerClubsList(", requester,
                    CField{k::playerId, 0u});
}

void CClubRequests::requestPlayerClubInfo(std::uint32_t clubId, const void* requester) {
    namespace k = keys::getPlayerClubInfo;
    // The club is named by the caller but the player goes as zero, so this call cannot be used to
    // ask about another member.
    sendLobbyFields(m_routes, "CClientDataModel::requestPlayerClubInfo(", requester,
                    CField{k::playerId, 0u}, CField{k::clubId, clubId});
}

void CClubRequests::requestClubSearch(std::uint32_t searchId, const void* requester) {
    namespace k = keys::searchClub;
    // The search is by number, not by club name. The source message id is sent as zero because the
    // caller has no say in it.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubSearch(", requester,
                    CField{k::searchId, searchId}, CField{k::srcMsgId, 0u});
}

void CClubRequests::requestClubInvitationText(std::uint32_t clubId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestClubInvitationText(", requester,
                    CField{keys::getClubInvitationText::clubId, clubId});
}

void CClubRequests::requestClubMembersList(std::uint32_t clubId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestClubMembersList(", requester,
                    CField{keys::getClubMembersList::clubId, clubId});
}

void CClubRequests::requestClubMembership(std::uint32_t clubId, const CStringUtf8& requestText,
                                          const void* requester) {
    namespace k = keys::clubMembershipRequest;
    // The applicant is sent as player 0; the caller supplies just the club and the text that goes
    // with the application.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubMembership(", requester,
                    CField{k::clubId, clubId}, CField{k::requestText, requestText},
                    CField{k::playerId, 0u});
}

void CClubRequests::requestClubMembershipRequests(std::uint32_t clubId, const void* requester) {
    sendLobbyFields(m_routes, "CClientDataModel::requestClubMembershipRequests(", requester,
                    CField{keys::getClubMembershipRequestList::clubId, clubId});
}

void CClubRequests::requestClubMembershipDecision(std::uint32_t clubId, std::uint32_t playerId,
                                                  bool decision, const CStringUtf8& decisionComment,
                                                  const void* requester) {
    namespace k = keys::decisionForClubMembershipRequest;
    // Approval and refusal travel in the same message, told apart by the decision flag, and the
    // comment is attached in both cases. Here playerId is the applicant being decided on, not the
    // local player.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubMembershipDecision(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::decision, decision}, CField{k::decisionComment, decisionComment});
}

void CClubRequests::requestClubDeleteMember(std::uint32_t clubId, std::uint32_t playerId,
                                            const void* requester) {
    namespace k = keys::delClubMember;
    // Removes by the pair of club and player; both come from the caller, and the local player's
    // own id is not part of the message.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubDeleteMember(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId});
}

void CClubRequests::requestClubAssignRole(std::uint32_t clubId, std::uint32_t playerId, char role,
                                          const void* requester) {
    namespace k = keys::ClubAssignRole;
    // Two players appear here: playerId receives the role, and assignRolePlayerId is the local
    // player who gives it, read from the account at the moment of the call. The role is cast
    // because plain char may be signed: a byte of 200 would otherwise widen to -56 instead of
    // staying 200.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubAssignRole(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::assignRolePlayerId, m_account.playerId()},
                    CField{k::role, static_cast<unsigned char>(role)});
}

void CClubRequests::requestClubMakeAgent(std::uint32_t clubId, std::uint32_t playerId,
                                         const void* requester) {
    namespace k = keys::ClubAssignAgent;
    // The agent id is zero because the player becomes an agent and is not placed under one. For
    // club 7 and player 42 the message holds playerId 42, agentPlayerId 0 and operation 1.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubMakeAgent(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::assignAgentPlayerId, m_account.playerId()},
                    CField{k::agentPlayerId, 0u}, CField{k::operation, kMakeAgent});
}

void CClubRequests::requestClubSetAgent(std::uint32_t clubId, std::uint32_t playerId,
                                        std::uint32_t agentPlayerId, const void* requester) {
    namespace k = keys::ClubAssignAgent;
    // Same message as requestClubMakeAgent, but with a real agent id and the other operation
    // value. Placing player 42 of club 7 under agent 9 sends playerId 42, agentPlayerId 9 and
    // operation 0. Changing the operation without the agent id, or the reverse, would mix up the
    // two requests.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubSetAgent(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::assignAgentPlayerId, m_account.playerId()},
                    CField{k::agentPlayerId, agentPlayerId}, CField{k::operation, kSetAgent});
}

void CClubRequests::requestClubSetAgentOptions(std::uint32_t clubId, std::uint32_t playerId,
                                               bool canApproveMemberRequests,
                                               const void* requester) {
    namespace k = keys::ClubSetAgentOptions;
    // The local player is again the one who acts, but under this message's own key,
    // assignOptionsPlayerId. The flag is sent as the wanted state, not as a toggle, so false
    // withdraws the right and a repeated call asks for the same result.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubSetAgentOptions(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::assignOptionsPlayerId, m_account.playerId()},
                    CField{k::canApproveMemberRequests, canApproveMemberRequests});
}

void CClubRequests::requestClubTransferToOwner(std::uint32_t clubId, std::uint32_t playerId,
                                               std::int32_t moneyType, std::int64_t amount,
                                               bool fromAgentTransfer,
                                               const CStringUtf8& paramNotes,
                                               const void* requester) {
    namespace k = keys::clubPlayerToOwnerTransfer;
    // The direction, player to owner, lies in the message type and not in the sign of the amount.
    // The amount goes out exactly as given, so the caller must have it in its final form, in the
    // units that belong to moneyType.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTransferToOwner(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::moneyType, moneyType}, CField{k::amount, amount},
                    CField{k::fromAgentTransfer, fromAgentTransfer},
                    CField{k::paramNotes, paramNotes});
}

void CClubRequests::requestClubTransferToPlayer(std::uint32_t clubId, std::uint32_t playerId,
                                                std::int32_t moneyType, std::int64_t amount,
                                                bool toAgentTransfer, const CStringUtf8& paramNotes,
                                                const void* requester) {
    namespace k = keys::clubOwnerToPlayerTransfer;
    // Mirror of requestClubTransferToOwner with its own message type, and its agent flag is
    // toAgentTransfer where the other has fromAgentTransfer. The keys are not interchangeable even
    // though the remaining fields match.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTransferToPlayer(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, playerId},
                    CField{k::moneyType, moneyType}, CField{k::amount, amount},
                    CField{k::toAgentTransfer, toAgentTransfer}, CField{k::paramNotes, paramNotes});
}

void CClubRequests::requestClubFinancialHistory(std::uint32_t clubId, const CStringUtf8& dateFrom,
                                                const CStringUtf8& dateTo, bool onlyAgentsCredits,
                                                const void* requester) {
    namespace k = keys::GetClubFinancialHistory;
    // Both dates are passed on as text without being parsed, compared or put in order here, so the
    // caller is responsible for their format and for dateFrom coming before dateTo. The owner is
    // sent as zero.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubFinancialHistory(", requester,
                    CField{k::dateFrom, dateFrom}, CField{k::dateTo, dateTo},
                    CField{k::clubId, clubId}, CField{k::ownerPlayerId, 0u},
                    CField{k::onlyAgentsCredits, onlyAgentsCredits});
}

void CClubRequests::requestOwnerClubHistory(std::uint32_t clubId, const CStringUtf8& dateFrom,
                                            const CStringUtf8& dateTo, const void* requester) {
    namespace k = keys::GetClubOwnerHistory;
    // Takes the same period and club as requestClubFinancialHistory but is a separate message
    // without the agents' credits filter.
    sendLobbyFields(m_routes, "CClientDataModel::requestOwnerClubHistory(", requester,
                    CField{k::dateFrom, dateFrom}, CField{k::dateTo, dateTo},
                    CField{k::clubId, clubId}, CField{k::ownerPlayerId, 0u});
}

void CClubRequests::requestOwnerClubTableHistory(std::uint32_t clubId, std::uint32_t tableId,
                                                 const void* requester) {
    namespace k = keys::GetClubOwnerTableHistory;
    // Selects by table instead of by period, so there are no dates to supply.
    sendLobbyFields(m_routes, "CClientDataModel::requestOwnerClubTableHistory(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId});
}

void CClubRequests::requestPlayerClubHistory(const CStringUtf8& dateFrom, const CStringUtf8& dateTo,
                                             const void* requester) {
    namespace k = keys::GetClubPlayerHistory;
    // Names no club: the period and a zero player id are all that is sent, so the request is not
    // narrowed to one club.
    sendLobbyFields(m_routes, "CClientDataModel::requestPlayerClubHistory(", requester,
                    CField{k::dateFrom, dateFrom}, CField{k::dateTo, dateTo},
                    CField{k::playerId, 0u});
}

// ---- club tables and tournaments --------------------------------------------------------------

void CClubRequests::requestCreateTable(const CTableInfo& table, const CStringUtf8& password,
                                       const void* requester) {
    // A club of 0 marks a table outside any club and picks the message. With table.club 0,
    // CreateTable carries the record and password; with table.club 15, createTableForClub also
    // carries clubId 15 and the local player as creator.
    if (table.club == 0) {
        namespace k = keys::CreateTable;
        sendLobbyFields(m_routes, "CClientDataModel::requestCreateTable(", requester,
                        CField{k::info, table}, CField{k::password, password});
        // Without this return a private table would fall through and be requested a second time as
        // a table of club 0. The alias k above ends with its block, which lets the same short name
        // stand for the club message below.
        return;
    }
    namespace k = keys::createTableForClub;
    // The club id is taken from the record itself, so the separate field and the record cannot
    // disagree.
    sendLobbyFields(m_routes, "CClientDataModel::requestCreateTable(", requester,
                    CField{k::clubId, table.club}, CField{k::info, table},
                    CField{k::password, password},
                    CField{k::creatorPlayerId, m_account.playerId()});
}

void CClubRequests::requestCreateTournament(const CTournamentInfoEx& tournament,
                                            const CStringUtf8& password, const void* requester) {
    // Same choice as in requestCreateTable: a tournament with club 0 goes out as a private one,
    // any other value as a tournament of that club with the local player as creator.
    if (tournament.club == 0) {
        namespace k = keys::CreateTournament;
        sendLobbyFields(m_routes, "CClientDataModel::requestCreateTournament(", requester,
                        CField{k::tournament, tournament}, CField{k::password, password});
        // Ends the private case, so that one call sends one creation request and not two.
        return;
    }
    namespace k = keys::CreateTournamentForClub;
    sendLobbyFields(m_routes, "CClientDataModel::requestCreateTournament(", requester,
                    CField{k::tournament, tournament}, CField{k::password, password},
                    CField{k::clubId, tournament.club},
                    CField{k::creatorPlayerId, m_account.playerId()});
}

void CClubRequests::requestCreateClubGameValidation(std::uint32_t clubId,
                                                    std::uint32_t creatorPlayerId,
                                                    const void* requester) {
    namespace k = keys::CreateClubGameValidation;
    // Here the creator is a parameter, whereas the creation requests read the local player from
    // the account. Neither requestCreateTable nor requestCreateTournament sends this check, so a
    // window that wants it must ask for it first.
    sendLobbyFields(m_routes, "CClientDataModel::requestCreateClubGameValidation(", requester,
                    CField{k::clubId, clubId}, CField{k::creatorPlayerId, creatorPlayerId});
}

void CClubRequests::requestClubTablesList(std::uint32_t clubId, bool force, const void* requester) {
    namespace k = keys::getClubTablesList;
    // An unforced call is dropped while the throttle holds for this message type and this club,
    // with kTablesListUpdateInterval as the interval. The club id takes part in the check, which
    // the pending test for the clubs lists has no need of. Because of the short circuit, a forced
    // call does not consult the throttle at all.
    if (!force && m_routes.isThrottled(m_routes.lobbyDispatcher(), k::clubId.typeId, clubId,
                                       k::clubId.name, kTablesListUpdateInterval))
        return;
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTablesList(", requester,
                    CField{k::clubId, clubId}, CField{k::playerId, 0u});
}

void CClubRequests::requestClubTableUpdate(const CTableInfo& table, const void* requester) {
    namespace k = keys::updateTableForClub;
    // Both ids are read from the record, so the caller must pass a table whose club and tableId
    // are already filled in. The whole record is sent and not just the changed settings, so fields
    // meant to stay as they are must hold their current values. Unlike creation, there is no
    // separate path for club 0.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTableUpdate(", requester,
                    CField{k::clubId, table.club}, CField{k::tableId, table.tableId},
                    CField{k::info, table});
}

void CClubRequests::requestClubTableResume(std::uint32_t clubId, std::uint32_t tableId,
                                           const void* requester) {
    namespace k = keys::resumeClubTableByOwner;
    // Table ids are sent together with their club in the club table requests, so the caller has to
    // know both.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTableResume(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId});
}

void CClubRequests::requestClubTableDestroy(std::uint32_t clubId, std::uint32_t tableId,
                                            const void* requester) {
    namespace k = keys::destroyTableForClub;
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTableDestroy(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId});
}

void CClubRequests::requestClubTableExtend(std::uint32_t clubId, std::uint32_t tableId,
                                           std::uint32_t extraTimeValue, const void* requester) {
    namespace k = keys::extendClubTableDuration;
    // The extra time is an amount to add, not a new end or total, and it is passed on without
    // conversion.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTableExtend(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId},
                    CField{k::extraTimeValue, extraTimeValue});
}

void CClubRequests::requestClubTableParticipationRequests(std::uint32_t clubId,
                                                          std::uint32_t tableId,
                                                          const void* requester) {
    namespace k = keys::getClubTableParticipationRequestList;
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTableParticipationRequests(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId});
}

void CClubRequests::requestClubTableParticipationDecision(std::uint32_t clubId,
                                                          std::uint32_t tableId,
                                                          std::uint32_t playerId, bool decision,
                                                          const void* requester) {
    namespace k = keys::decisionForClubTableParticipationRequest;
    // The same flag covers both answers, as for club membership, but there is no comment field
    // here, so a refusal cannot carry a reason.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTableParticipationDecision(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId},
                    CField{k::playerId, playerId}, CField{k::decision, decision});
}

void CClubRequests::requestClubKickOutPlayerFromTable(std::uint32_t clubId, std::uint32_t tableId,
                                                      std::uint32_t playerId,
                                                      const void* requester) {
    namespace k = keys::ClubKickOutPlayerFromTable;
    // playerId is the player to be removed from the table. The similar looking kickoutPlayerId is
    // not that player: it is sent as zero, and swapping the two would lose the target.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubKickOutPlayerFromTable(", requester,
                    CField{k::clubId, clubId}, CField{k::tableId, tableId},
                    CField{k::playerId, playerId}, CField{k::kickoutPlayerId, 0u});
}

void CClubRequests::requestClubTournamentsList(std::uint32_t clubId, const void* requester) {
    namespace k = keys::GetClubTournamentsList;
    // Written out by hand instead of through sendLobbyFields because the connection has to be
    // tested before sending. The lambda captures by reference, so it is valid just while this call
    // runs. It has no declared return type, so both returns must agree: the early one is 0u, as a
    // plain 0 would be an int and fail to compile.
    guardRequest("CClientDataModel::requestClubTournamentsList(", std::string(), [&] {
        std::unique_ptr<CMessage> message =
            fieldsMessage(k::clubId.typeId, CField{k::clubId, clubId});
        // A list young enough is awaited; without the lobby the request is dropped, not queued.
        if (m_routes.isThrottled(m_routes.lobbyDispatcher(), k::clubId.typeId, clubId,
                                 k::clubId.name, kTournamentsListUpdateInterval) ||
            !m_routes.lobbyServer().isConnected())
            return 0u;
        // Ownership of the message moves into the send, so it must not be used after this line. On
        // the early return above nothing has taken it, and the unique_ptr frees it.
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CClubRequests::requestClubTournamentRegistrationRequests(std::uint32_t clubId,
                                                              std::uint32_t tournamentId,
                                                              const void* requester) {
    namespace k = keys::ClubTournamentRegistrationRequestList_568;
    // The list is asked for one tournament of one club; unlike the tournaments list above, there
    // is no throttle, so repeated calls send repeated requests.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTournamentRegistrationRequests(",
                    requester, CField{k::clubId, clubId}, CField{k::tournamentId, tournamentId});
}

void CClubRequests::requestClubTournamentRegistrationDecision(std::uint32_t clubId,
                                                              std::uint32_t tournamentId,
                                                              std::uint32_t playerId, bool decision,
                                                              const void* requester) {
    namespace k = keys::DecisionForClubTournamentRegistrationRequest;
    // Tournament counterpart of the table participation decision: club, tournament and applicant
    // together identify the registration being answered.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubTournamentRegistrationDecision(",
                    requester, CField{k::clubId, clubId}, CField{k::tournamentId, tournamentId},
                    CField{k::playerId, playerId}, CField{k::decision, decision});
}

// ---- unions -----------------------------------------------------------------------------------

void CClubRequests::requestCreateClubUnion(std::uint32_t unionOwnerClubId, const CStringUtf8& name,
                                           const void* requester) {
    namespace k = keys::ClubUnionCreate;
    // A union is founded by a club, so the caller names that club, while the owning player is the
    // local one, read from the account. Later union requests send a zero owner instead.
    sendLobbyFields(m_routes, "CClientDataModel::requestCreateClubUnion(", requester,
                    CField{k::unionOwnerClubId, unionOwnerClubId},
                    CField{k::unionOwnerPlayerId, m_account.playerId()}, CField{k::name, name});
}

void CClubRequests::requestCreateClubUnionValidation(std::uint32_t unionOwnerClubId,
                                                     const void* requester) {
    namespace k = keys::ClubUnionCreateValidation;
    // Sends the same two owner ids as requestCreateClubUnion but no name, so it can be asked
    // before the user has typed one. Creation does not trigger it by itself.
    sendLobbyFields(m_routes, "CClientDataModel::requestCreateClubUnionValidation(", requester,
                    CField{k::unionOwnerClubId, unionOwnerClubId},
                    CField{k::unionOwnerPlayerId, m_account.playerId()});
}

// Shared path of the union edits: read the stored record, let the caller's function alter it, send
// it whole. Here name is the label of the public request passed to the send, not the union's name,
// which can change just through the function.
void CClubRequests::updateClubUnion(std::uint32_t unionId, const char* name,
                                    const std::function<void(CClubUnionInfo&)>& change,
                                    const void* requester) {
    // The server takes the whole record: an unknown union cannot be sent.
    CClubUnionInfo info = m_clubs.getUnion(unionId);
    // The id comparison catches a lookup that gave back some other record, such as an empty one.
    // The zero test is needed as well: asking for union 0 and getting a record with id 0 would
    // pass the comparison. In both cases the call ends with nothing sent.
    if (info.id != unionId || unionId == 0)
        return;
    // The change is made on the local record and nothing is written back to m_clubs. A second edit
    // made before the store is refreshed therefore starts from the stored values and sends the
    // first edit's field in its old state.
    change(info);
    namespace k = keys::ClubUnionUpdate;
    sendLobbyFields(m_routes, name, requester, CField{k::unionOwnerPlayerId, 0u},
                    CField{k::union_, info});
}

void CClubRequests::requestClubUnionRename(std::uint32_t unionId, const CStringUtf8& name,
                                           const void* requester) {
    // Capturing the name by reference is enough because updateClubUnion calls the function before
    // it returns and does not keep it. If the edit were ever deferred, the name would have to be
    // captured by value.
    updateClubUnion(
        unionId, "CClientDataModel::requestClubUnionRename(",
        [&name](CClubUnionInfo& info) { info.name = name; }, requester);
}

void CClubRequests::requestClubUnionChangePermissions(std::uint32_t unionId,
                                                      std::uint8_t gamePermissionSchema,
                                                      const void* requester) {
    // Replaces the whole permission value, so a caller that wants to alter one part must first
    // combine it with the current value. The other fields go out as the store holds them.
    updateClubUnion(
        unionId, "CClientDataModel::requestClubUnionChangePermissions(",
        [gamePermissionSchema](CClubUnionInfo& info) {
            info.gamePermissionSchema = gamePermissionSchema;
        },
        requester);
}

void CClubRequests::requestClubUnionDestroy(std::uint32_t unionId, const void* requester) {
    namespace k = keys::ClubUnionDestroy;
    // Needs just the id, so unlike rename it works for a union that is not in the local store.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionDestroy(", requester,
                    CField{k::unionOwnerPlayerId, 0u}, CField{k::unionId, unionId});
}

void CClubRequests::requestClubUnionInfo(std::uint32_t unionId, const void* requester) {
    // Does not look in the clubs store first, so it can be used for a union that updateClubUnion
    // would turn away as unknown.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionInfo(", requester,
                    CField{keys::getClubUnionInfo::unionId, unionId});
}

void CClubRequests::requestClubUnionMembersList(std::uint32_t unionId, const void* requester) {
    namespace k = keys::getClubUnionMembersList;
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionMembersList(", requester,
                    CField{k::unionId, unionId}, CField{k::unionOwnerPlayerId, 0u});
}

void CClubRequests::requestClubUnionSearch(std::uint32_t searchId, const void* requester) {
    namespace k = keys::searchClubUnion;
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionSearch(", requester,
                    CField{k::searchId, searchId}, CField{k::srcMsgId, 0u});
}

void CClubRequests::requestClubUnionMembership(std::uint32_t unionId, std::uint32_t requestedClubId,
                                               const CStringUtf8& requestText,
                                               const void* requester) {
    namespace k = keys::ClubUnionMembershipRequest;
    // A club joins a union, not a player: requestedClubId is the club that applies, and the player
    // behind the application is sent as zero.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionMembership(", requester,
                    CField{k::unionId, unionId}, CField{k::requestText, requestText},
                    CField{k::requestedPlayerId, 0u}, CField{k::requestedClubId, requestedClubId});
}

void CClubRequests::requestClubUnionMembershipValidation(std::uint32_t requestedClubId,
                                                         const void* requester) {
    namespace k = keys::ClubUnionMembershipRequestValidation;
    // Asks about the applying club alone; no union is named, so the answer cannot depend on which
    // union is chosen later. requestClubUnionMembership does not send it.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionMembershipValidation(", requester,
                    CField{k::requestedPlayerId, 0u}, CField{k::requestedClubId, requestedClubId});
}

void CClubRequests::requestClubUnionMembershipRequests(std::uint32_t unionId,
                                                       const void* requester) {
    namespace k = keys::getClubUnionMembershipRequestList;
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionMembershipRequests(", requester,
                    CField{k::unionId, unionId}, CField{k::unionOwnerPlayerId, 0u});
}

void CClubRequests::requestClubUnionMembershipDecision(std::uint32_t unionId,
                                                       std::uint32_t requestedClubId, bool decision,
                                                       const CStringUtf8& decisionComment,
                                                       const void* requester) {
    namespace k = keys::decisionForClubUnionMembershipRequest;
    // The applicant is identified by its club, where the club membership decision uses a player
    // id. The comment goes along with approval and refusal alike.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionMembershipDecision(", requester,
                    CField{k::unionOwnerPlayerId, 0u}, CField{k::unionId, unionId},
                    CField{k::requestedClubId, requestedClubId}, CField{k::decision, decision},
                    CField{k::decisionComment, decisionComment});
}

void CClubRequests::requestClubUnionDeleteMember(std::uint32_t unionId, std::uint32_t clubId,
                                                 const void* requester) {
    namespace k = keys::delClubUnionMember;
    // clubId is the member club to remove from the union, not the club that owns it.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionDeleteMember(", requester,
                    CField{k::unionId, unionId}, CField{k::clubId, clubId},
                    CField{k::unionOwnerPlayerId, 0u});
}

void CClubRequests::requestClubUnionFinancialHistory(std::uint32_t unionId,
                                                     const CStringUtf8& dateFrom,
                                                     const CStringUtf8& dateTo,
                                                     const void* requester) {
    namespace k = keys::GetClubUnionFinancialHistory;
    // Period and union select the history; the dates are plain text passed on as given, as in the
    // club histories.
    sendLobbyFields(m_routes, "CClientDataModel::requestClubUnionFinancialHistory(", requester,
                    CField{k::dateFrom, dateFrom}, CField{k::dateTo, dateTo},
                    CField{k::unionId, unionId}, CField{k::ownerPlayerId, 0u});
}

void CClubRequests::requestUnionToClubTransfer(std::uint32_t unionId, std::uint32_t clubId,
                                               std::int32_t moneyType, std::int64_t amount,
                                               bool negate, const void* requester) {
    namespace k = keys::unionToClubTransfer;
    // The most negative amount has no negative: it saturates.
    const std::int64_t sent = negate ? rec::satSub(0, amount) : amount;
    // One message serves both directions, with the sign of the amount telling them apart, unlike
    // the club transfers with their two message types. With negate set, 500 is sent as -500 and
    // -200 as 200; without it the amount is unchanged. The lowest 64-bit value,
    // -9223372036854775808, becomes 9223372036854775807, where a plain minus would overflow. The
    // notes are sent empty because this request takes none from the caller.
    sendLobbyFields(m_routes, "CClientDataModel::requestUnionToClubTransfer(", requester,
                    CField{k::unionId, unionId}, CField{k::clubId, clubId},
                    CField{k::moneyType, moneyType}, CField{k::amount, sent},
                    CField{k::paramNotes, CStringUtf8()});
}

}  // namespace Zevaz::cdm
