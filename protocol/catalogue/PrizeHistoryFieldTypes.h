#pragma once

// Field kinds of the prize, level, history, result, jackpot, coupon, club-feature and listener
// records: the kind text each embedded record and each vector of records answers.

#include "protocol/records/CouponRecords.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "protocol/records/GameResult.h"
#include "protocol/records/HistoryClub.h"
#include "protocol/records/HistoryRecords.h"
#include "protocol/records/JackpotRecords.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/ServerListener.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace Zevaz {

namespace catalogue {
class CFieldKindRegistry;
}

// Adds the kinds below to the catalogue's kind registry, by record class name.
void addPrizeHistoryRecordKinds(catalogue::CFieldKindRegistry& kinds);

// Embedded records.
VZ_SELF_FIELD_TYPE_NAME(CClubOwnerHistoryInfoForTable, "CClubOwnerHistoryForTable");
VZ_SELF_FIELD_TYPE_NAME(CGameInfo, "CGameInfo");
VZ_SELF_FIELD_TYPE_NAME(CJackpotGameInfo, "CJackpotGameInfo");
VZ_SELF_FIELD_TYPE_NAME(CLevelsConfig, "LevelsConfig");
VZ_SELF_FIELD_TYPE_NAME(CPrizeConfig, "PrizeConfig");
VZ_SELF_FIELD_TYPE_NAME(CTournamentGroupActivityAssignementInfo,
                        "CTournamentGroupActivityAssignementInfo");

// Vectors of records.
VZ_VECTOR_FIELD_TYPE_NAME(CBountyKnockoutInfo, "CBountyKnockoutList");
VZ_VECTOR_FIELD_TYPE_NAME(CBountyPlayerInfo, "CBountyPlayersList");
VZ_VECTOR_FIELD_TYPE_NAME(CBuyInAndEntryFeeReturn, "CBuyInAndEntryFeeReturnList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubFeatureInfo, "CClubFeatureInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubFinancialHistoryInfo, "CClubFinancialHistoryList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubMembershipInviteInfo, "CClubMembershipInviteList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubOwnerHistoryInfoForTable, "CClubOwnerHistoryForTableList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubOwnerHistoryInfoForTournament, "CClubOwnerHistoryForTournamentList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubPlayerHistoryInfoForTable, "CClubPlayerHistoryForTableList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubPlayerHistoryInfoForTournament,
                          "CClubPlayerHistoryForTournamentList");
VZ_VECTOR_FIELD_TYPE_NAME(CClubUnionFinancialHistoryInfo, "CClubUnionFinancialHistoryList");
VZ_VECTOR_FIELD_TYPE_NAME(CCouponInfo, "CCouponInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CGameDoneCallback, "CGameDoneCallbackListDescriptor");
VZ_VECTOR_FIELD_TYPE_NAME(CHandHistoryRec, "CHandHistoryList");
VZ_VECTOR_FIELD_TYPE_NAME(CHistoryPlayerInTournamentRec, "CHistoryPlayerInTournamentList");
VZ_VECTOR_FIELD_TYPE_NAME(CInterserverAchievement, "InterserverAchievements");
VZ_VECTOR_FIELD_TYPE_NAME(CJackpotCandidateInfo, "CJackpotCandidateList");
VZ_VECTOR_FIELD_TYPE_NAME(CListenerInfo, "CListenerInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CParticipationInfo, "CParticipationInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CPersonalJackpot, "CPersonalJackpotList");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerAchievement, "PlayerAchievements");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerFeatureInfo, "CPlayerFeatureInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerGroupAssignment, "PlayerGroupAssignmentList");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerInfoLight, "CPlayerInfoLightList");
VZ_VECTOR_FIELD_TYPE_NAME(CTournamentFuturePrizeDistribution,
                          "TournamentFuturePrizeDistributionList");
VZ_VECTOR_FIELD_TYPE_NAME(CTournamentGroupActivityAssignementInfo,
                          "CTournamentGroupActivityAssignementInfoList");
VZ_VECTOR_FIELD_TYPE_NAME(CTournamentPlayerSeatedDown, "CTournamentPlayerSeatedDownList");
VZ_VECTOR_FIELD_TYPE_NAME(CTournamentPrizeDistribution, "TournamentPrizeDistributionList");
VZ_VECTOR_FIELD_TYPE_NAME(CTournamentPrizeScheme, "CTournamentPrizeSchemeList");
VZ_VECTOR_FIELD_TYPE_NAME(CTransHistoryRec, "CTransHistoryList");
VZ_VECTOR_FIELD_TYPE_NAME(CTranslation, "Translations");

}  // namespace Zevaz
