#include "protocol/serialization/PrizeHistoryFieldTypes.h"

#include "protocol/catalogue/FieldKindRegistry.h"

// The descriptors and holders of these kinds are built once here, so that a record that cannot
// serve as a field (no default constructor, no copy) fails this library's build, not a caller's.
namespace Zevaz {

template class CSelfFieldDescriptor<CClubOwnerHistoryInfoForTable>;
template class CSelfFieldDescriptor<CGameInfo>;
template class CSelfFieldDescriptor<CJackpotGameInfo>;
template class CSelfFieldDescriptor<CLevelsConfig>;
template class CSelfFieldDescriptor<CPrizeConfig>;
template class CSelfFieldDescriptor<CTournamentGroupActivityAssignementInfo>;

template class CVectorFieldDescriptor<CBountyKnockoutInfo>;
template class CVectorFieldDescriptor<CBountyPlayerInfo>;
template class CVectorFieldDescriptor<CBuyInAndEntryFeeReturn>;
template class CVectorFieldDescriptor<CClubFeatureInfo>;
template class CVectorFieldDescriptor<CClubFinancialHistoryInfo>;
template class CVectorFieldDescriptor<CClubMembershipInviteInfo>;
template class CVectorFieldDescriptor<CClubOwnerHistoryInfoForTable>;
template class CVectorFieldDescriptor<CClubOwnerHistoryInfoForTournament>;
template class CVectorFieldDescriptor<CClubPlayerHistoryInfoForTable>;
template class CVectorFieldDescriptor<CClubPlayerHistoryInfoForTournament>;
template class CVectorFieldDescriptor<CClubUnionFinancialHistoryInfo>;
template class CVectorFieldDescriptor<CCouponInfo>;
template class CVectorFieldDescriptor<CGameDoneCallback>;
template class CVectorFieldDescriptor<CHandHistoryRec>;
template class CVectorFieldDescriptor<CHistoryPlayerInTournamentRec>;
template class CVectorFieldDescriptor<CInterserverAchievement>;
template class CVectorFieldDescriptor<CJackpotCandidateInfo>;
template class CVectorFieldDescriptor<CListenerInfo>;
template class CVectorFieldDescriptor<CParticipationInfo>;
template class CVectorFieldDescriptor<CPersonalJackpot>;
template class CVectorFieldDescriptor<CPlayerAchievement>;
template class CVectorFieldDescriptor<CPlayerFeatureInfo>;
template class CVectorFieldDescriptor<CPlayerGroupAssignment>;
template class CVectorFieldDescriptor<CPlayerInfoLight>;
template class CVectorFieldDescriptor<CTournamentFuturePrizeDistribution>;
template class CVectorFieldDescriptor<CTournamentGroupActivityAssignementInfo>;
template class CVectorFieldDescriptor<CTournamentPlayerSeatedDown>;
template class CVectorFieldDescriptor<CTournamentPrizeDistribution>;
template class CVectorFieldDescriptor<CTournamentPrizeScheme>;
template class CVectorFieldDescriptor<CTransHistoryRec>;
template class CVectorFieldDescriptor<CTranslation>;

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
