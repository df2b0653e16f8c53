#pragma once

// Field kinds of the table, tournament, player, club, currency and lobby records: the kind text
// each embedded record and each vector of records answers.

#include "protocol/records/BalanceRecords.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/Currency.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace Zevaz {

namespace catalogue {
class CFieldKindRegistry;
// Adds the kinds below to the catalogue's kind registry, by record class name.
void addLobbyRecordKinds(CFieldKindRegistry& kinds);
}  // namespace catalogue

// Embedded records.
VZ_SELF_FIELD_TYPE_NAME(CClubUnionInfo, "CClubUnion");
VZ_SELF_FIELD_TYPE_NAME(CCountryInfo, "CCountryInfo");
VZ_SELF_FIELD_TYPE_NAME(CCurrencyInfo, "CCurrencyInfo");
VZ_SELF_FIELD_TYPE_NAME(CInterserverCurrencyCacheCurrencyInfo,
                        "CInterserverCurrencyCacheCurrencyInfo");
VZ_SELF_FIELD_TYPE_NAME(CInterserverTournamentsCacheTournamentInfoEx,
                        "CInterserverTournamentsCacheTournamentInfoEx");
VZ_SELF_FIELD_TYPE_NAME(CPlayerInTournamentInfo, "CPlayerInTournamentInfo");
VZ_SELF_FIELD_TYPE_NAME(CPlayerInfo, "CPlayerInfo");
VZ_SELF_FIELD_TYPE_NAME(CPlayerLevelInfo, "CPlayerLevelInfo");
VZ_SELF_FIELD_TYPE_NAME(CPlayerLimitsInfo, "PlayerLimits");
VZ_SELF_FIELD_TYPE_NAME(CServerInfo, "CServerInfo");
VZ_SELF_FIELD_TYPE_NAME(CTableEvent, "CTableEvent");
VZ_SELF_FIELD_TYPE_NAME(CTableInfo, "CTableInfo");
VZ_SELF_FIELD_TYPE_NAME(CTournamentInfoEx, "CTournamentInfoEx");

// Vectors of records.
VZ_VECTOR_FIELD_TYPE_NAME(CCashInfo, "CCashInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CClubInfo, "CClubInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubMembershipRequestInfo, "CClubMembershipRequestList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubTableParticipationRequestInfo, "CClubTableParticipationRequestList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubTablePlayerInfoEx, "CClubTablePlayerInfoExList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubTournamentRegistrationRequestInfo,
                          "CClubTournamentRegistrationRequestList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubUnionInfo, "CClubUnionInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubUnionMembershipRequestInfo, "CClubUnionMembershipRequestList");
VZ_VECTOR_FIELD_TYPE_NAME(CConnectedPlayerInfo, "CConnectedPlayerInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CCountryInfo, "CCountryInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CCurrencyExchangeRateInfo, "CCurrencyExchangeRateList");
VZ_VECTOR_FIELD_TYPE_NAME(CCurrencyInfo, "CCurrencyList");
VZ_VECTOR_FIELD_TYPE_NAME(CFinancialLimitsInfo, "CFinancialLimitsInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CGrantTicketInfo, "CGrantTicketInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CInterserverCurrencyCacheCurrencyInfo,
                          "CInterserverCurrencyCacheCurrencyInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CInterserverTournamentsCacheTournamentInfoEx,
                          "CInterserverTournamentsCacheTournamentInfoExList");
VZ_VECTOR_FIELD_TYPE_NAME(CLobbyStatDetail, "CLobbyStatDetail");
VZ_VECTOR_FIELD_TYPE_NAME(CNameTranslation, "CNameTranslationList");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerInTournamentInfo, "CPlayersInTournamentInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerInfo, "CPlayersInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerLevelInfo, "CPlayerLevelInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerOptionInfo, "CPlayerOptionsInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CServerInfo, "CServerInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CTableInfo, "CTablesInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CTableInfoState, "CTableInfoState");
VZ_VECTOR_FIELD_TYPE_NAME(CTablePlayerInfo, "CTablePlayerInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CTablePlayerInfoEx, "CTablePlayerInfoEx");
VZ_VECTOR_FIELD_TYPE_NAME(CTableSeat, "TableSeatList");
VZ_VECTOR_FIELD_TYPE_NAME(CTournamentInfo, "CTournamentsInfo");

}  // namespace Zevaz
