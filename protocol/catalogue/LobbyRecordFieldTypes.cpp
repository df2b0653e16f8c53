#include "protocol/catalogue/LobbyRecordFieldTypes.h"

#include "protocol/catalogue/FieldKindRegistry.h"

namespace Zevaz::catalogue {

void addLobbyRecordKinds(CFieldKindRegistry& kinds) {
    kinds.addRecord<CClubUnionInfo>("CClubUnionInfo");
    kinds.addRecord<CCountryInfo>("CCountryInfo");
    kinds.addRecord<CCurrencyInfo>("CCurrencyInfo");
    kinds.addRecord<CInterserverCurrencyCacheCurrencyInfo>("CInterserverCurrencyCacheCurrencyInfo");
    kinds.addRecord<CInterserverTournamentsCacheTournamentInfoEx>(
        "CInterserverTournamentsCacheTournamentInfoEx");
    kinds.addRecord<CPlayerInTournamentInfo>("CPlayerInTournamentInfo");
    kinds.addRecord<CPlayerInfo>("CPlayerInfo");
    kinds.addRecord<CPlayerLevelInfo>("CPlayerLevelInfo");
    kinds.addRecord<CPlayerLimitsInfo>("CPlayerLimitsInfo");
    kinds.addRecord<CServerInfo>("CServerInfo");
    kinds.addRecord<CTableEvent>("CTableEvent");
    kinds.addRecord<CTableInfo>("CTableInfo");
    kinds.addRecord<CTournamentInfoEx>("CTournamentInfoEx");

    kinds.addRecordList<CCashInfo>("CCashInfo");
    kinds.addRecordList<CClubInfo>("CClubInfo");
    kinds.addRecordList<CClubMembershipRequestInfo>("CClubMembershipRequestInfo");
    kinds.addRecordList<CClubTableParticipationRequestInfo>("CClubTableParticipationRequestInfo");
    kinds.addRecordList<CClubTablePlayerInfoEx>("CClubTablePlayerInfoEx");
    kinds.addRecordList<CClubTournamentRegistrationRequestInfo>(
        "CClubTournamentRegistrationRequestInfo");
    kinds.addRecordList<CClubUnionInfo>("CClubUnionInfo");
    kinds.addRecordList<CClubUnionMembershipRequestInfo>("CClubUnionMembershipRequestInfo");
    kinds.addRecordList<CConnectedPlayerInfo>("CConnectedPlayerInfo");
    kinds.addRecordList<CCountryInfo>("CCountryInfo");
    kinds.addRecordList<CCurrencyExchangeRateInfo>("CCurrencyExchangeRateInfo");
    kinds.addRecordList<CCurrencyInfo>("CCurrencyInfo");
    kinds.addRecordList<CFinancialLimitsInfo>("CFinancialLimitsInfo");
    kinds.addRecordList<CGrantTicketInfo>("CGrantTicketInfo");
    kinds.addRecordList<CInterserverCurrencyCacheCurrencyInfo>(
        "CInterserverCurrencyCacheCurrencyInfo");
    kinds.addRecordList<CInterserverTournamentsCacheTournamentInfoEx>(
        "CInterserverTournamentsCacheTournamentInfoEx");
    kinds.addRecordList<CLobbyStatDetail>("CLobbyStatDetail");
    kinds.addRecordList<CNameTranslation>("CNameTranslation");
    kinds.addRecordList<CPlayerInTournamentInfo>("CPlayerInTournamentInfo");
    kinds.addRecordList<CPlayerInfo>("CPlayerInfo");
    kinds.addRecordList<CPlayerLevelInfo>("CPlayerLevelInfo");
    kinds.addRecordList<CPlayerOptionInfo>("CPlayerOptionInfo");
    kinds.addRecordList<CServerInfo>("CServerInfo");
    kinds.addRecordList<CTableInfo>("CTableInfo");
    kinds.addRecordList<CTableInfoState>("CTableInfoState");
    kinds.addRecordList<CTablePlayerInfo>("CTablePlayerInfo");
    kinds.addRecordList<CTablePlayerInfoEx>("CTablePlayerInfoEx");
    kinds.addRecordList<CTableSeat>("CTableSeat");
    kinds.addRecordList<CTournamentInfo>("CTournamentInfo");
}

}  // namespace Zevaz::catalogue
