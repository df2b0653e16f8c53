#include "protocol/catalogue/PrizeHistoryFieldTypes.h"

#include "protocol/catalogue/FieldKindRegistry.h"

namespace Zevaz {

void addPrizeHistoryRecordKinds(catalogue::CFieldKindRegistry& kinds) {
    kinds.addRecord<CClubOwnerHistoryInfoForTable>("CClubOwnerHistoryInfoForTable");
    kinds.addRecord<CGameInfo>("CGameInfo");
    kinds.addRecord<CJackpotGameInfo>("CJackpotGameInfo");
    kinds.addRecord<CLevelsConfig>("CLevelsConfig");
    kinds.addRecord<CPrizeConfig>("CPrizeConfig");
    kinds.addRecord<CTournamentGroupActivityAssignementInfo>(
        "CTournamentGroupActivityAssignementInfo");

    kinds.addRecordList<CBountyKnockoutInfo>("CBountyKnockoutInfo");
    kinds.addRecordList<CBountyPlayerInfo>("CBountyPlayerInfo");
    kinds.addRecordList<CBuyInAndEntryFeeReturn>("CBuyInAndEntryFeeReturn");
    kinds.addRecordList<CClubFeatureInfo>("CClubFeatureInfo");
    kinds.addRecordList<CClubFinancialHistoryInfo>("CClubFinancialHistoryInfo");
    kinds.addRecordList<CClubMembershipInviteInfo>("CClubMembershipInviteInfo");
    kinds.addRecordList<CClubOwnerHistoryInfoForTable>("CClubOwnerHistoryInfoForTable");
    kinds.addRecordList<CClubOwnerHistoryInfoForTournament>("CClubOwnerHistoryInfoForTournament");
    kinds.addRecordList<CClubPlayerHistoryInfoForTable>("CClubPlayerHistoryInfoForTable");
    kinds.addRecordList<CClubPlayerHistoryInfoForTournament>("CClubPlayerHistoryInfoForTournament");
    kinds.addRecordList<CClubUnionFinancialHistoryInfo>("CClubUnionFinancialHistoryInfo");
    kinds.addRecordList<CCouponInfo>("CCouponInfo");
    kinds.addRecordList<CGameDoneCallback>("CGameDoneCallback");
    kinds.addRecordList<CHandHistoryRec>("CHandHistoryRec");
    kinds.addRecordList<CHistoryPlayerInTournamentRec>("CHistoryPlayerInTournamentRec");
    kinds.addRecordList<CInterserverAchievement>("CInterserverAchievement");
    kinds.addRecordList<CJackpotCandidateInfo>("CJackpotCandidateInfo");
    kinds.addRecordList<CListenerInfo>("CListenerInfo");
    kinds.addRecordList<CParticipationInfo>("CParticipationInfo");
    kinds.addRecordList<CPersonalJackpot>("CPersonalJackpot");
    kinds.addRecordList<CPlayerAchievement>("CPlayerAchievement");
    kinds.addRecordList<CPlayerFeatureInfo>("CPlayerFeatureInfo");
    kinds.addRecordList<CPlayerGroupAssignment>("CPlayerGroupAssignment");
    kinds.addRecordList<CPlayerInfoLight>("CPlayerInfoLight");
    kinds.addRecordList<CTournamentFuturePrizeDistribution>("CTournamentFuturePrizeDistribution");
    kinds.addRecordList<CTournamentGroupActivityAssignementInfo>(
        "CTournamentGroupActivityAssignementInfo");
    kinds.addRecordList<CTournamentPlayerSeatedDown>("CTournamentPlayerSeatedDown");
    kinds.addRecordList<CTournamentPrizeDistribution>("CTournamentPrizeDistribution");
    kinds.addRecordList<CTournamentPrizeScheme>("CTournamentPrizeScheme");
    kinds.addRecordList<CTransHistoryRec>("CTransHistoryRec");
    kinds.addRecordList<CTranslation>("CTranslation");
}

}  // namespace Zevaz
