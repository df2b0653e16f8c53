/*
 * Gives catalogue tests a second, hand-written source of truth to compare the real table with. For
 * a field row, expectedTypeText answers scalar and plain list kinds from its switch and sends the
 * two record kinds through recordKinds, which finds the class's row in kRecordKinds. That row also
 * carries the field counts, so a test can check how often a class is used as well as what its
 * descriptor says. isCredentialName stands apart from this and answers from its own name list.
 * Everything here is constant data and stateless lookups, so the functions can be called in any
 * order.
 */
#pragma once

// What the message catalogue must hold, written out independently of its table.

#include <cstring>

#include "protocol/catalogue/CatalogueTable.h"

namespace vztest {

// A record class used by the catalogue, the type texts of its list and embedded field kinds and
// how many fields use each (0: the kind does not occur).
struct SRecordKinds {
    // The lookup key, compared as text with the record name of a catalogue row. Keep it unique:
    // the search stops at the first match, so a second row for the same class would never be
    // reached.
    const char* record;
    // Null exactly when listFields is 0. The text cannot be derived from the class name by a rule:
    // CTableInfo lists as "CTablesInfo", CTranslation as "Translations" and CCashInfo under its
    // own name, so each one is spelled out.
    const char* listText;
    // Counts fields over the whole catalogue, not message types. Adding or removing a list field
    // of this class in the catalogue means changing this number too.
    int listFields;
    // Null exactly when selfFields is 0. Usually the class name itself, but not for every row:
    // CLevelsConfig answers "LevelsConfig" and CClubUnionInfo answers "CClubUnion".
    const char* selfText;
    int selfFields;
};

// clang-format off
inline constexpr SRecordKinds kRecordKinds[] = {
    {"CAnimationEvent", "CAnimationEvent", 2, nullptr, 0},
    {"CBountyKnockoutInfo", "CBountyKnockoutList", 1, nullptr, 0},
    {"CBountyPlayerInfo", "CBountyPlayersList", 1, nullptr, 0},
    {"CBuyInAndEntryFeeReturn", "CBuyInAndEntryFeeReturnList", 1, nullptr, 0},
    {"CCardsSet", nullptr, 0, "CCardsSet", 2},
    {"CCashInfo", "CCashInfo", 3, nullptr, 0},
    {"CChatMessageInfo", "CChatMessagesInfo", 10, nullptr, 0},
    {"CClientGameState", nullptr, 0, "CClientGameState", 1},
    {"CClubFeatureInfo", "CClubFeatureInfoList", 1, nullptr, 0},
    {"CClubFinancialHistoryInfo", "CClubFinancialHistoryList", 1, nullptr, 0},
    {"CClubInfo", "CClubInfoList", 2, nullptr, 0},
    {"CClubMembershipInviteInfo", "CClubMembershipInviteList", 1, nullptr, 0},
    {"CClubMembershipRequestInfo", "CClubMembershipRequestList", 1, nullptr, 0},
    {"CClubOwnerHistoryInfoForTable", "CClubOwnerHistoryForTableList", 1, "CClubOwnerHistoryForTable", 1},
    {"CClubOwnerHistoryInfoForTournament", "CClubOwnerHistoryForTournamentList", 1, nullptr, 0},
    {"CClubPlayerHistoryInfoForTable", "CClubPlayerHistoryForTableList", 1, nullptr, 0},
    {"CClubPlayerHistoryInfoForTournament", "CClubPlayerHistoryForTournamentList", 1, nullptr, 0},
    {"CClubTableParticipationRequestInfo", "CClubTableParticipationRequestList", 2, nullptr, 0},
    {"CClubTablePlayerInfoEx", "CClubTablePlayerInfoExList", 1, nullptr, 0},
    {"CClubTournamentRegistrationRequestInfo", "CClubTournamentRegistrationRequestList", 1, nullptr, 0},
    {"CClubUnionFinancialHistoryInfo", "CClubUnionFinancialHistoryList", 1, nullptr, 0},
    {"CClubUnionInfo", "CClubUnionInfoList", 1, "CClubUnion", 1},
    {"CClubUnionMembershipRequestInfo", "CClubUnionMembershipRequestList", 2, nullptr, 0},
    {"CConnectedPlayerInfo", "CConnectedPlayerInfoList", 1, nullptr, 0},
    {"CCountryInfo", "CCountryInfoList", 1, "CCountryInfo", 1},
    {"CCouponInfo", "CCouponInfo", 1, nullptr, 0},
    {"CCurrencyExchangeRateInfo", "CCurrencyExchangeRateList", 1, nullptr, 0},
    {"CCurrencyInfo", "CCurrencyList", 1, "CCurrencyInfo", 1},
    {"CFinancialLimitsInfo", "CFinancialLimitsInfo", 1, nullptr, 0},
    {"CGameDoneCallback", "CGameDoneCallbackListDescriptor", 1, nullptr, 0},
    {"CGameInfo", nullptr, 0, "CGameInfo", 1},
    {"CGameReplayInfo", nullptr, 0, "CGameReplayInfo", 1},
    {"CGrantTicketInfo", "CGrantTicketInfoList", 2, nullptr, 0},
    {"CHandHistoryRec", "CHandHistoryList", 1, nullptr, 0},
    {"CHistoryPlayerInTournamentRec", "CHistoryPlayerInTournamentList", 1, nullptr, 0},
    {"CInsuranceOffer", nullptr, 0, "CInsuranceOffer", 1},
    {"CInterserverAchievement", "InterserverAchievements", 1, nullptr, 0},
    {"CInterserverCurrencyCacheCurrencyInfo", "CInterserverCurrencyCacheCurrencyInfoList", 1, "CInterserverCurrencyCacheCurrencyInfo", 1},
    {"CInterserverTournamentsCacheTournamentInfoEx", "CInterserverTournamentsCacheTournamentInfoExList", 1, "CInterserverTournamentsCacheTournamentInfoEx", 1},
    {"CJackpotCandidateInfo", "CJackpotCandidateList", 2, nullptr, 0},
    {"CJackpotGameInfo", nullptr, 0, "CJackpotGameInfo", 1},
    {"CLevelsConfig", nullptr, 0, "LevelsConfig", 1},
    {"CListenerInfo", "CListenerInfo", 3, nullptr, 0},
    {"CLobbyStatDetail", "CLobbyStatDetail", 1, nullptr, 0},
    {"CNameTranslation", "CNameTranslationList", 1, nullptr, 0},
    {"CParticipationInfo", "CParticipationInfo", 1, nullptr, 0},
    {"CPersonalJackpot", "CPersonalJackpotList", 3, nullptr, 0},
    {"CPlayerAchievement", "PlayerAchievements", 2, nullptr, 0},
    {"CPlayerFeatureInfo", "CPlayerFeatureInfoList", 2, nullptr, 0},
    {"CPlayerGroupAssignment", "PlayerGroupAssignmentList", 1, nullptr, 0},
    {"CPlayerInTournamentInfo", "CPlayersInTournamentInfo", 7, "CPlayerInTournamentInfo", 5},
    {"CPlayerInfo", "CPlayersInfo", 1, "CPlayerInfo", 3},
    {"CPlayerInfoLight", "CPlayerInfoLightList", 1, nullptr, 0},
    {"CPlayerLevelInfo", "CPlayerLevelInfoList", 1, "CPlayerLevelInfo", 1},
    {"CPlayerLimitsInfo", nullptr, 0, "PlayerLimits", 2},
    {"CPlayerOptionInfo", "CPlayerOptionsInfoList", 2, nullptr, 0},
    {"CPlayerStatisticInfo", "CPlayerStatisticInfo", 4, nullptr, 0},
    {"CPrizeConfig", nullptr, 0, "PrizeConfig", 1},
    {"CRndBlock", "RndBlocks", 1, nullptr, 0},
    {"CRummyClientGameState", nullptr, 0, "CRummyClientGameState", 1},
    {"CServerInfo", "CServerInfo", 1, "CServerInfo", 1},
    {"CTableEvent", nullptr, 0, "CTableEvent", 1},
    {"CTableInfo", "CTablesInfo", 9, "CTableInfo", 9},
    {"CTableInfoState", "CTableInfoState", 1, nullptr, 0},
    {"CTablePlayerInfo", "CTablePlayerInfo", 2, nullptr, 0},
    {"CTablePlayerInfoEx", "CTablePlayerInfoEx", 1, nullptr, 0},
    {"CTableSeat", "TableSeatList", 2, nullptr, 0},
    {"CTournamentFuturePrizeDistribution", "TournamentFuturePrizeDistributionList", 1, nullptr, 0},
    {"CTournamentGroupActivityAssignementInfo", "CTournamentGroupActivityAssignementInfoList", 1, "CTournamentGroupActivityAssignementInfo", 1},
    {"CTournamentInfo", "CTournamentsInfo", 4, nullptr, 0},
    {"CTournamentInfoEx", nullptr, 0, "CTournamentInfoEx", 12},
    {"CTournamentPlayerSeatedDown", "CTournamentPlayerSeatedDownList", 3, nullptr, 0},
    {"CTournamentPrizeDistribution", "TournamentPrizeDistributionList", 1, nullptr, 0},
    {"CTournamentPrizeScheme", "CTournamentPrizeSchemeList", 1, nullptr, 0},
    {"CTransHistoryRec", "CTransHistoryList", 1, nullptr, 0},
    {"CTranslation", "Translations", 3, nullptr, 0},
};
// clang-format on

inline const SRecordKinds* recordKinds(const char* record) {
    // A linear scan, so the order of the rows does not affect the result. The pointer returned
    // refers to a row of the constant array and stays valid for the whole run.
    for (const SRecordKinds& kinds : kRecordKinds) {
        // Compares characters, because equal names in two tables need not share an address. The
        // argument must not be null, as strcmp requires a string on both sides.
        if (std::strcmp(kinds.record, record) == 0)
            return &kinds;
    }
    // Null means the class has no row, and callers have to test for it before reading a text or a
    // count.
    return nullptr;
}

// The type text a field's descriptor must answer.
inline const char* expectedTypeText(const Zevaz::catalogue::SFieldRow& row) {
    using K = Zevaz::catalogue::EFieldKind;
    // There is no default label: a kind without a case of its own leaves the switch and gets the
    // "?" at the end.
    switch (row.kind) {
        case K::UInt:
            return "uint";
        case K::Int:
        // Shares the answer of Int, so the type text alone cannot tell these two kinds apart.
        case K::IntAsChar:
            return "int";
        case K::Bool:
            return "bool";
        case K::Funds:
            return "Funds";
        case K::Double:
            return "double";
        case K::String:
            return "string";
        case K::PasswordString:
            return "PasswordString";
        case K::IntList:
            return "IntList";
        case K::UIntList:
            return "UIntList";
        case K::FundsList:
            return "FundsList";
        case K::StringList:
            return "StringList";
        case K::ClientSeatList:
            return "CClientSeatList";
        // For the two record kinds the text depends on the class as well as on the kind, so these
        // are the cases that read row.record.
        case K::RecordList:
        case K::Record: {
            const SRecordKinds* kinds = recordKinds(row.record);
            if (!kinds)
                return "?";
            // The same class can answer differently by kind: with CPlayerInfo a RecordList row
            // gives "CPlayersInfo" and a Record row gives "CPlayerInfo".
            const char* text = row.kind == K::RecordList ? kinds->listText : kinds->selfText;
            // A class may have a row but not this kind. A list of CCardsSet, for example, finds a
            // null listText and yields "?", so the caller always receives a printable string,
            // which then fails to match a real type text.
            return text ? text : "?";
        }
    }
    return "?";
}

// Field names whose values are credentials or session tokens: never shown in a dump.
inline constexpr const char* kCredentialNames[] = {
    "password", "oldPassword", "newPassword", "davPassword",    "auth",
    "oldAuth",  "tfaAuth",     "clientAuth",  "activationCode",
};

// The match is exact and case-sensitive: "oldAuth" is found, while "OldAuth" or a longer name that
// merely contains "auth" is not. A credential field under a new name therefore needs its own entry
// in the list. The name must not be null.
inline bool isCredentialName(const char* name) {
    for (const char* credential : kCredentialNames) {
        if (std::strcmp(credential, name) == 0)
            return true;
    }
    return false;
}

}  // namespace vztest
