/*
 * Holds the protocol's message catalogue as two constant tables, one row per message type and one
 * row per field, and hands them out as pointer-and-count views. A field row refers to its type by
 * id, and a reader pairs the tables by walking both once in the same order. A compile-time check
 * stops the build when the field rows do not line up with the type rows. Ids have gaps (73 is
 * followed by 75), so a position in the type table must not be used as an id. A label function
 * turns field kinds into text for messages such as the missing-kind error.
 */
#include "protocol/catalogue/CatalogueTable.h"

#include <iterator>

// The message types of the protocol and their fields in wire order. Types whose ids share a name
// keep id order, so that the name index ends on the higher id.

namespace Zevaz::catalogue {

namespace {

using K = EFieldKind;

// clang-format off
constexpr STypeRow kTypes[] = {
    {0, "Chat"},
    {1, "Result"},
    {2, "ConnectionClosed"},
    {3, "ConnectionOpened"},
    {4, "Login"},
    {5, "Logout"},
    {6, "ClientVersion"},
    {7, "ConfigureClient"},
    {8, "Ping"},
    {9, "SelectTable"},
    {10, "LeaveTable"},
    {11, "SitDown"},
    {12, "JoinWaitList"},
    {13, "Play"},
    {14, "GetTableState"},
    {15, "GetTablesList"},
    {16, "GoToAway"},
    {17, "ReturnFromAway"},
    {18, "CreateTable"},
    {19, "GetTournamentTables"},
    {20, "GetTournamentPlayers"},
    {21, "TournamentConfirm"},
    {22, "GameState"},
    {23, "TableState"},
    {24, "TablesList"},
    {25, "ConnectionClosedConfirm"},
    {26, "TableEvent"},
    {27, "TournamentTables"},
    {28, "TournamentPlayers"},
    {29, "TournamentClosed"},
    {30, "TournamentInvite"},
    {31, "TournamentSeatedDown"},
    {32, "NotifyFromServer"},
    {33, "SeatReserved"},
    {34, "GoToTable"},
    {35, "GetGameServer"},
    {36, "Register"},
    {37, "GetBalance"},
    {38, "AddPlayMoney"},
    {39, "ChangePassword"},
    {40, "ChangeMailingAddress"},
    {41, "ChangeEMail"},
    {42, "GetLobbyState"},
    {43, "GetGameReport"},
    {44, "GetTournamentsList"},
    {45, "RegisterInTournament"},
    {46, "UnregisterInTournament"},
    {47, "GetTournamentServer"},
    {48, "GetLobbyTournamentInfo"},
    {49, "PlayerChangedAvatar"},
    {50, "GameServer"},
    {51, "UserDetails"},
    {52, "LobbyState"},
    {53, "GameReport"},
    {54, "TournamentsList"},
    {55, "TournamentStarted"},
    {56, "TournamentServer"},
    {57, "LobbyTournamentInfo"},
    {58, "AuthState"},
    {59, "VerifyLogin"},
    {60, "GetCash"},
    {61, "ReturnCash"},
    {62, "TableClosed"},
    {63, "GameDone"},
    {64, "GetKeysBlock"},
    {65, "TableCreated"},
    {66, "UpdateActiveTournament"},
    {67, "TournamentCompleted"},
    {68, "ServerConnect"},
    {69, "UpdateTablesStates"},
    {70, "TournamentNotStarted"},
    {71, "LoginVerified"},
    {72, "LoginFailed"},
    {73, "CashDrawn"},
    {75, "KeysBlock"},
    {76, "StartTournament"},
    {78, "LateTournamentUnregister"},
    {79, "DestroyActiveTournament"},
    {80, "ConfigureGameServer"},
    {81, "Start Table"},
    {82, "UpdateServerConfiguration"},
    {83, "SetPlayerAvatar"},
    {84, "LogoutPlayer"},
    {85, "BlockPlayer"},
    {86, "UnblockPlayer"},
    {87, "StopServer"},
    {88, "StopGameServer"},
    {89, "ServerDown"},
    {90, "StopTable"},
    {91, "KickPlayer"},
    {92, "DisablePlayerChat"},
    {93, "EnablePlayerChat"},
    {94, "DisableTableChat"},
    {95, "EnableTableChat"},
    {96, "GetPlayersList"},
    {97, "GetPlayerBalance"},
    {98, "UpdateConfiguration"},
    {99, "DisableLobbyChat"},
    {100, "EnableLobbyChat"},
    {101, "CreateTournament"},
    {102, "UpdateTournament"},
    {103, "DeleteTournament"},
    {104, "CancelTournament"},
    {105, "BreakTable"},
    {106, "ResumeTable"},
    {107, "GetConfigFile"},
    {108, "SetConfigFile"},
    {109, "PlayersList"},
    {110, "ConfigFile"},
    {111, "ExternalMoneyOperation"},
    {112, "VerifyAuth"},
    {113, "CreateUser"},
    {114, "ActivateUser"},
    {115, "DeleteUserClone"},
    {116, "GetUserMoneyBalance"},
    {117, "SrvChangePassword"},
    {118, "SrvChangeEmail"},
    {119, "SrvChangeDetails"},
    {120, "Server Result"},
    {121, "UserMoneyBalanceResult"},
    {122, "CheckAccess"},
    {123, "GetOption"},
    {124, "TournamentManagerRegister"},
    {125, "TournamentManagerUnregister"},
    {126, "CompleteTransaction"},
    {127, "ManagerConfig"},
    {128, "StoreTableHistoryChunk"},
    {129, "ConfirmDeposit"},
    {130, "FailTransaction"},
    {131, "CancelWithdrawal"},
    {132, "TournamentState"},
    {133, "GetPlayerTables"},
    {134, "PlayerTables"},
    {135, "SetGameserverSoftPauseState"},
    {136, "CommandGameserverSoftPauseState"},
    {137, "NotifyGameServerSoftPauseState"},
    {138, "GetHandsHistory"},
    {139, "HandsHistory"},
    {140, "JackpotAwarded"},
    {141, "RequestMoneyTransferToPlayer"},
    {142, "GetTransactions"},
    {143, "Transactions"},
    {144, "PauseTournament"},
    {145, "ResumeTournament"},
    {146, "CreateSessionForPlayer"},
    {151, "SrvResetPassword"},
    {152, "StartTournamentCommand"},
    {153, "ConfigureTranslations"},
    {154, "RulesConfig"},
    {155, "RndBlockRequest"},
    {156, "RndBlockResponse"},
    {157, "GetPlayerTablesByNick"},
    {158, "InterserverGetPlayerTables"},
    {159, "InterserverPlayerTables"},
    {160, "UpdateGameserverPlayerInfo"},
    {161, "PlayerCommand"},
    {162, "ReserveSeat"},
    {163, "UnreserveSeat"},
    {164, "InterserverAchievements"},
    {165, "AchievementPlayerNotify"},
    {166, "GetPlayerAchievements"},
    {167, "PlayerAchievements"},
    {168, "GetPlayerConnectionStatus"},
    {169, "PlayerConnectionStatus"},
    {170, "GetPlayerTablesByPlayerId"},
    {171, "UpdateEffectiveServerInfo"},
    {172, "PlayersLeftTournament"},
    {173, "SendCustomTextMessageToTablePlayers"},
    {174, "InterserverSendCustomTextMessageToTablePlayers"},
    {175, "CustomTextMessage"},
    {176, "RebuyRequest"},
    {177, "RebuyNotification"},
    {178, "GetExtraChips"},
    {179, "GetExtraChipsResult"},
    {180, "RefundExtraChips"},
    {181, "PlayerInTournamentStatusRequest"},
    {182, "PlayerInTournamentStatusNotification"},
    {183, "TournamentPlayerCommand"},
    {184, "SubscribeTournament"},
    {185, "UnsubscribeTournament"},
    {186, "SetPassword"},
    {187, "InterserverRebuyRequest"},
    {188, "InterserverRebuyResponse"},
    {189, "GetActiveServers"},
    {190, "ActiveServersList"},
    {191, "TableSitDownBuyInRangeRequest"},
    {192, "SitDownBuyInRangeResponse"},
    {193, "GetTablesListForServer"},
    {194, "TableBroadcastChat"},
    {195, "TournamentPrizeDistributionRequest"},
    {196, "TournamentPrizeDistributionResponse"},
    {197, "CallbackMessagesSubscribe"},
    {198, "TournamentStartedCallback"},
    {199, "TournamentCompletedCallback"},
    {200, "UserLoggedInCallback"},
    {201, "GameDoneCallback"},
    {202, "WebApiTableChat"},
    {203, "InterserverTablePlayersListRequest"},
    {204, "InterserverTablePlayersListResponse"},
    {205, "InterserverTableChatHistoryRequest"},
    {206, "InterserverTableChatHistoryResponse"},
    {207, "PlayerLeftTournamentCallback"},
    {210, "GetPlayerIdByNick"},
    {211, "CheckIfPlayerExists"},
    {212, "InterserverAddAccumulatedMoneyToJackpot"},
    {213, "InterserverReserveJackpotRequest"},
    {214, "InterserverReserveJackpotResponse"},
    {215, "InterserverReserveJackpotConfirmation"},
    {216, "InterserverTableInfoRequest"},
    {217, "InterserverTableInfoResponse"},
    {218, "DisablePlayerChatByPlayerId"},
    {219, "EnablePlayerChatByPlayerId"},
    {220, "TournamentPrizeSchemeListRequest"},
    {221, "TournamentPrizeSchemeListResponse"},
    {222, "InterserverPrizeCalcRequest"},
    {223, "InterserverPrizeCalcResponse"},
    {224, "BanPlayerChat"},
    {225, "UnbanPlayerChat"},
    {227, "LeaveTableWithoutUnsubsribe"},
    {228, "InterserverLateRegistrationRequest"},
    {229, "InterserverLateRegistrationResponse"},
    {230, "InterserverUpdatePlayerInTournamentInfo"},
    {231, "ClientSeatsForReplay"},
    {232, "PlayerBalanceChangedCallback"},
    {234, "PlayerLeaveTableCallback"},
    {235, "TournamentStateChanged"},
    {236, "PlayersPlacesInTournamentChanged"},
    {237, "RemoveTournament"},
    {238, "ReturnBuyInAndEntryFee"},
    {239, "IssueCoupons"},
    {240, "GiveCouponToPlayer"},
    {241, "TakeCouponFromPlayer"},
    {242, "GetCouponsListForPlayer"},
    {243, "CouponsListForPlayer"},
    {244, "GetTotalBalance"},
    {245, "TotalBalanceResult"},
    {246, "GetPlayerTournaments"},
    {247, "PlayerTournaments"},
    {248, "ActivateAccountByNick"},
    {249, "PlayerRegisteredCallback"},
    {250, "ExternalMoneyGetCashCallback"},
    {251, "ExternalMoneyGetCashResult"},
    {252, "ExternalMoneyReturnCashCallback"},
    {253, "ExternalMoneyReturnCashConfirm"},
    {254, "PlayerAccountChangedCallback"},
    {255, "PlayerWinInTournamentCallback"},
    {256, "p2pTransferCallback"},
    {257, "TournamentPlayerRegisterResultCallback"},
    {258, "TournamentStateChangedCallback"},
    {259, "TournamentForceSeatingEnd"},
    {260, "CheckUserInGroup"},
    {261, "InterserverTournamentLateInviteRequest"},
    {262, "InterserverTournamentLateInviteResponse"},
    {263, "LeaveTournament"},
    {264, "ExternalCustomMoneyOperation"},
    {265, "InterserverTournamentPlayersSeatedDown"},
    {266, "TournamentPlayersSeatedDownCallback"},
    {267, "ClientPlayNowRequest"},
    {268, "ClientPlayNowResponse"},
    {269, "PlayerSeatedDownCallback"},
    {270, "TournamentForceKnockOutUnseatedPlayers"},
    {271, "PlayerSeatedDownNotification"},
    {272, "InterserverTournamentResultAfterLateRegistrationFinished"},
    {273, "TournamentResultAfterLateRegistrationFinished"},
    {274, "ResendActivationCode"},
    {275, "ResendActivationCodeCallback"},
    {276, "ServerReadyToWork"},
    {277, "ClientPing"},
    {278, "InterserverLogoutConfirm"},
    {279, "GetSubsribedTablesByPlayerId"},
    {280, "InterserverSubscribedTablesRequest"},
    {281, "InterserverSubscribedTablesResponse"},
    {282, "GetPlayerBalanceWithTableStacks"},
    {283, "PlayerBalanceWithTableStacks"},
    {284, "InterserverGetPlayerTableStacks"},
    {285, "InterserverPlayerTableStacks"},
    {286, "GetPlayersOnline"},
    {287, "PlayersOnline"},
    {288, "GetPlayersByPartOfNick"},
    {289, "PlayerInfoLightList"},
    {290, "GetLobbyChatHistory"},
    {291, "LobbyChatHistory"},
    {292, "LobbyCustomTextMessage"},
    {293, "SendLobbyCustomTextMessageToPlayer"},
    {294, "FirstAchievementCallback"},
    {295, "GetFirstPartOfTablesList"},
    {296, "GetPartOfTablesList"},
    {297, "PartOfTablesList"},
    {298, "RequestMoneyTransferWebAPIPlayerToPlayer"},
    {299, "ConfirmCustomTransaction"},
    {300, "RulesConfigRequest"},
    {304, "PlayerRateChangedCallback"},
    {307, "PlayEx"},
    {308, "GetFrontEndServersList"},
    {309, "FrontEndServersList"},
    {310, "SubscribeLobbyTournamentChat"},
    {311, "UnsubscribeLobbyTournamentChat"},
    {312, "LobbyTournamentChat"},
    {313, "ReplicatedLobbyTournamentChat"},
    {314, "PlayersToWinTicketPriceInsteadOfTicket"},
    {315, "AccountValidationExternalServiceCallback"},
    {316, "AccountValidationExternalServiceResult"},
    {317, "PlayerUnregisteredFromTournamentCallback"},
    {318, "GetReadyForSynchronizedBreak"},
    {319, "TournamentReadyForSynchronizedBreak"},
    {320, "StartSynchronizedBreak"},
    {321, "ServerConfigurationRequest"},
    {322, "GetServerVersion"},
    {323, "UpdateWaitListSizeMessage"},
    {324, "GetPrizeTablesMessageRequest"},
    {325, "GetPrizeTablesMessageResponse"},
    {326, "emailChangedCallbackMessage"},
    {327, "ExternalJackpotAdd"},
    {328, "TablePlayerStatisticRequest"},
    {329, "TablePlayerStatisticResponse"},
    {330, "InterserverPlayerStatisticRequest"},
    {331, "InterserverPlayerStatisticResponse"},
    {332, "GeoIPLoginProhibitedCallback"},
    {333, "CreateGrantTicket"},
    {334, "GrantTicketOperation"},
    {335, "GrantTicketListRequest"},
    {336, "GrantTicketListResponse"},
    {337, "ConvertGrantTicketToMoney"},
    {338, "GetTournamentsListForGrantTicket"},
    {339, "TournamentsListForGrantTicket"},
    {340, "UpdateTournamentAfterRegistration"},
    {341, "GrantTicketListForTournamentRequest"},
    {342, "GrantTicketListForTournamentResponse"},
    {343, "MakeGrantTicketExpireImmediately"},
    {344, "GetCooperativeBlockRequest"},
    {345, "GetCooperativeBlockResponse"},
    {346, "ChangeCooperativeBlock"},
    {347, "DeleteCooperativeBlock"},
    {348, "ChangeNotificationDetails"},
    {349, "PlayersAwaitingRebuy"},
    {350, "SafeBlockPlayer"},
    {351, "SafeUnblockPlayer"},
    {352, "InterserverSafeBlockPlayerRequest"},
    {353, "InterserverSafeBlockPlayerResponse"},
    {354, "InterserverSafeUnblockPlayerRequest"},
    {355, "InterserverSafeUnblockPlayerResponse"},
    {356, "HistoryPlayerInTournamentReqest"},
    {357, "HistoryPlayerInTournamentResponse"},
    {358, "SetDeviceLabel"},
    {359, "LobbyNumPlayerDisconnectionsExceeded"},
    {360, "LobbyNumPlayerDisconnectionsExceededCallback"},
    {361, "GrantTicketTournamentSatteliteRequest"},
    {362, "GrantTicketTournamentSatteliteResponse"},
    {363, "TournamentSpinPrizeIsKnown"},
    {364, "RegisterInSpinTournamentsRequest"},
    {365, "RegisterInSpinTournamentsResponse"},
    {366, "GetAllPlayersCountRequest"},
    {367, "ConvertGrantTicketToMoneyCallback"},
    {368, "ZevazMoneyTransactioningP2PTransfer"},
    {369, "AppWillBeClosed"},
    {370, "SendUserDetails"},
    {371, "GetPlayerIdByNick"},
    {381, "UpdateRegistrationInfo"},
    {382, "LobbySetPlayerSessionRealIp"},
    {383, "InterserverSetPlayerSessionRealIp"},
    {384, "SpinTournamentExtendedInfo"},
    {385, "CustomOptionsQuery"},
    {386, "CustomOptionsList"},
    {387, "GetFullPlayerOptionsList"},
    {388, "PlayerEntrySeatedDownCallback"},
    {389, "PlayerEntrySeatedDownNotification"},
    {390, "GroupActivityOperation"},
    {391, "GroupActivityInterserverOperation"},
    {394, "MaintenanceCheck"},
    {395, "MaintenanceBroadcast"},
    {397, "BountyPlayersListManagement"},
    {398, "GetBountyPlayersList"},
    {399, "bountyPlayersList"},
    {400, "GetBountyKnockoutList"},
    {401, "bountyKnockoutList"},
    {402, "PlayerMakeBountyKnockout"},
    {403, "ControlBountyNotification"},
    {404, "ExternalSystemTableNotification"},
    {405, "ExternalSystemTournamentNotification"},
    {406, "ExternalSystemPlayerNotification"},
    {407, "ExternalSystemLobbyNotification"},
    {408, "ExternalSystemCashierNotification"},
    {409, "ExternalSystemNotificationControl"},
    {410, "PartialUpdateActiveTable"},
    {411, "SecurityPolicyViolationNotification"},
    {412, "ClientChangePlayerLimits"},
    {413, "GetPlayerLimits"},
    {414, "PlayerLimits"},
    {415, "SetPlayerLimits"},
    {416, "PrepareTableForHoldingGoldHand"},
    {417, "TablePreparedForGoldHand"},
    {418, "TablePreparedForGoldHandCallback"},
    {419, "FinishGoldHand"},
    {420, "CheckTournamentPause"},
    {421, "MaintenanceMode1Start"},
    {422, "MaintenanceMode1Stop"},
    {423, "MaintenanceMode1Check"},
    {424, "MaintenanceMode1Notification"},
    {425, "MaintenanceMode2Start"},
    {426, "MaintenanceMode2Stop"},
    {427, "MaintenanceMode2Check"},
    {428, "InvalidatePlayerFinancialLimits"},
    {429, "InterserverChat"},
    {430, "InterserverTournamentsCacheTournamentsReload"},
    {431, "InterserverTournamentsCachePlayersInTournamentsReload"},
    {432, "InterserverTournamentsCacheTournamentGroupActivityAssignementsReload"},
    {433, "InterserverTournamentsCacheTournamentsModify"},
    {434, "InterserverTournamentsCachePlayersInTournamentsModify"},
    {435, "InterserverTournamentsCacheTournamentGroupActivityAssignementsModify"},
    {436, "InterserverTournamentsCachePlayerGroupActivityAssignementsModify"},
    {437, "InterserverCurrencyCacheCurrencyReload"},
    {438, "InterserverCurrencyCacheCurrencyModify"},
    {439, "MaintenanceMode2ParamsRequest"},
    {440, "MaintenanceMode2ParamsResponse"},
    {441, "StartTableFormManualTemplate"},
    {442, "CurrencyListManagement"},
    {443, "GetCurrencyList"},
    {444, "CurrencyList"},
    {445, "CurrencyExchangeRateListManagement"},
    {446, "GetCurrencyExchangeRateList"},
    {447, "CurrencyExchangeRateList"},
    {448, "CurrencyExchange"},
    {449, "UpdatePlayerInTournamentInfo"},
    {450, "GetLevelTableNames"},
    {451, "LevelTableNames"},
    {452, "SetPersonalGroupActivity"},
    {453, "PlayerAddedMoneyToTableInterserver"},
    {454, "PlayerAddedMoneyToTableCallback"},
    {455, "UserLoggedOutCallback"},
    {456, "LobbySessionDisconnectedCallback"},
    {457, "GetGameReplay"},
    {458, "GameReplay"},
    {459, "InterserverTableMoneyOperation"},
    {460, "TableMoneyReturn"},
    {461, "NickOrEmailPresenceRequest"},
    {462, "NickOrEmailPresenceResponse"},
    {463, "PlayersKnockoutFromTournament"},
    {464, "DeleteTable"},
    {465, "DeleteUser"},
    {466, "ChangeNameTranslation"},
    {467, "DeleteNameTranslation"},
    {468, "GetNameTranslations"},
    {469, "NameTranslations"},
    {470, "ModifyClientSkin"},
    {471, "ExternalMoneyGetBalanceCallback"},
    {472, "ExternalMoneyGetBalanceResult"},
    {473, "ModifyCountry"},
    {474, "GetCountries"},
    {475, "Countries"},
    {476, "StoreTournamentHistoryChunk"},
    {477, "InterserverTournamentPlayersStandUp"},
    {478, "ClientSetPlayerSesssionRealIp"},
    {479, "InterserverPlayNowRequest"},
    {480, "InterserverPlayNowResponse"},
    {481, "TFAPreLoginCallback"},
    {482, "TFALoginCallback"},
    {483, "TFALoginResult"},
    {484, "TFALoginDetailsMD"},
    {485, "TFAClientFlags"},
    {486, "createClub"},
    {487, "updateClub"},
    {488, "destroyClub"},
    {489, "getOwerClubsList"},
    {490, "getPlayerClubsList"},
    {491, "clubsList"},
    {492, "clubMembershipRequest"},
    {493, "clubMembershipRequestStatus"},
    {494, "decisionForClubMembershipRequest"},
    {495, "getClubMembershipRequestList"},
    {496, "clubMembershipRequestList"},
    {497, "clubMembershipInvite"},
    {498, "decisionForClubMembershipInvite"},
    {499, "getClubMembershipInviteList"},
    {500, "clubMembershipInviteList"},
    {501, "addClubMember"},
    {502, "delClubMember"},
    {503, "getClubMembersList"},
    {504, "clubMembersList"},
    {505, "createTableForClub"},
    {506, "destroyTableForClub"},
    {507, "updateTableForClub"},
    {508, "getClubTablesList"},
    {509, "clubTablesList"},
    {510, "searchClub"},
    {511, "clubSystemToOwnerTransfer"},
    {512, "clubOwnerToPlayerTransfer"},
    {513, "clubPlayerToOwnerTransfer"},
    {514, "clubTableParticipationRequest"},
    {515, "clubTableParticipationRequestFromGS"},
    {516, "clubTableParticipationRequestStatus"},
    {517, "clubTableParticipationRequestStatusFromGS"},
    {518, "clubTableParticipationRequestStatusFromGSAnswer"},
    {519, "decisionForClubTableParticipationRequest"},
    {520, "getClubTableParticipationRequestList"},
    {521, "clubTableParticipationRequestList"},
    {522, "clubTableParticipationRequestNotify"},
    {523, "createClubCallback"},
    {524, "updateClubCallback"},
    {525, "destroyClubCallback"},
    {526, "clubMembershipRequestCallback"},
    {527, "decisionForClubMembershipRequestCallback"},
    {528, "addClubMemberCallback"},
    {529, "delClubMemberCallback"},
    {530, "createTableForClubCallback"},
    {531, "destroyTableForClubCallback"},
    {532, "clubTableParticipationRequestCallback"},
    {533, "decisionForClubTableParticipationRequestCallback"},
    {534, "resumeClubTableByOwner"},
    {535, "extendClubTableDuration"},
    {536, "GetClubPlayerHistory"},
    {537, "ClubPlayerHistory"},
    {538, "GetClubOwnerHistory"},
    {539, "ClubOwnerHistory"},
    {540, "GetClubFinancialHistory"},
    {541, "ClubFinancialHistory"},
    {542, "ClubAssignRole"},
    {543, "ClubAssignAgent"},
    {544, "ClubSetAgentOptions"},
    {545, "ClubSetManagerOptions"},
    {546, "InterserverJackpotPlayersOnTablesRequest"},
    {547, "InterserverJackpotPlayersOnTablesResponse"},
    {548, "InterserverJackpotPlayersAwarded"},
    {549, "PlayerGroupActivitiesList"},
    {550, "InvalidateTranslationsCache"},
    {551, "ClientAddMoney"},
    {552, "getClubInvitationText"},
    {553, "clubInvitationText"},
    {554, "JackpotAwardedCallbacke"},
    {555, "SetDeviceGPSCoordinates"},
    {556, "InterserverUpdateTranslations"},
    {557, "PlayerLevels"},
    {558, "PlayerLevelOperation"},
    {559, "CreateTournamentForClub"},
    {560, "GetClubTournamentsList"},
    {561, "ClubTournamentsList"},
    {562, "ActivePlayerCommandsRequest"},
    {563, "ActivePlayerCommandsResponse"},
    {564, "ActiveTournamentPlayerCommandsRequest"},
    {565, "ActiveTournamnetPlayerCommandsResponse"},
    {566, "ClubKickOutPlayerFromTable"},
    {567, "KickOutPlayerFromTable"},
    {568, "ClubTournamentRegistrationRequestList"},
    {569, "ClubTournamentRegistrationRequestList"},
    {570, "DecisionForClubTournamentRegistrationRequest"},
    {571, "PlayerFeatureControl"},
    {572, "PlayerStatisticRequest"},
    {573, "PlayerStatisticResponse"},
    {574, "GetClubOwnerTableHistory"},
    {575, "ClubOwnerTableHistory"},
    {576, "ClubBalance"},
    {577, "ClubPlayerBalance"},
    {578, "GetPlayerFeaturesList"},
    {579, "PlayerFeaturesList"},
    {580, "AccountActivatedCallback"},
    {581, "ExternalLoginValidationCallback"},
    {582, "ExternalLoginValidationResult"},
    {583, "ClubFeatureControl"},
    {584, "ClubUnionCreate"},
    {585, "ClubUnionDestroy"},
    {586, "ClubUnionUpdate"},
    {587, "ClubUnionMembershipRequest"},
    {588, "clubUnionMembershipRequestStatus"},
    {589, "decisionForClubUnionMembershipRequest"},
    {590, "getClubUnionMembershipRequestList"},
    {591, "clubUnionMembershipRequestList"},
    {592, "delClubUnionMember"},
    {593, "getClubUnionMembersList"},
    {594, "clubUnionMembersList"},
    {595, "getClubUnionInfo"},
    {596, "searchClubUnion"},
    {597, "getPlayerClubInfo"},
    {598, "clubUnionList"},
    {599, "GetClubFeaturesList"},
    {600, "ClubFeaturesList"},
    {601, "CheckSessionCapability"},
    {602, "unionToClubTransfer"},
    {603, "CreateClubGameValidation"},
    {604, "InsuranceOffer"},
    {605, "InsuranceDecision"},
    {606, "GetClubUnionFinancialHistory"},
    {607, "ClubUnionFinancialHistory"},
    {608, "clubUnionMembershipRequestDecisionNotify"},
    {609, "ClubUnionCreateValidation"},
    {610, "ClubUnionMembershipRequestValidation"},
    {611, "RummyGameState"},
    {612, "GSExternalDeckRequest"},
    {613, "GSExternalDeckResponse"},
    {614, "ExternalDeckRequestCallback"},
    {615, "ExternalDeckResponse"},
    {616, "RequestAction"},
    {617, "AnnounceNearLateRegEnd"},
};

// Each row gives the type id, field name, kind, record class and description. Record and
// RecordList rows name their class in the fourth column; kinds such as UInt or String have nullptr
// there. Moving a row inside its run changes the wire layout of that message, so both ends must
// agree on it. Types without fields, such as 2, 5 and 8, have no rows at all. The name also
// matters for masking: ManagerConfig.davPassword is a plain String that is masked because its name
// ends in "assword".
constexpr SFieldRow kFields[] = {
    // 0 Chat
    {0, "tableId", K::UInt, nullptr, "table where chat message occurs, NO_OBJECT_ID for lobby chat"},
    {0, "chatMessage", K::RecordList, "CChatMessageInfo", ""},
    {0, "history", K::Bool, nullptr, ""},
    {0, "playerEntryIdx", K::UInt, nullptr, ""},
    // 1 Result
    {1, "srcMsgId", K::UInt, nullptr, ""},
    {1, "resultCode", K::IntAsChar, nullptr, ""},
    {1, "text", K::String, nullptr, ""},
    // 3 ConnectionOpened
    {3, "ip", K::String, nullptr, ""},
    // 4 Login
    {4, "login", K::String, nullptr, ""},
    {4, "password", K::PasswordString, nullptr, ""},
    {4, "oldAuth", K::String, nullptr, ""},
    {4, "tfaAuth", K::String, nullptr, ""},
    {4, "tfaType", K::IntAsChar, nullptr, ""},
    // 6 ClientVersion
    {6, "clientVersion", K::String, nullptr, ""},
    {6, "locale", K::String, nullptr, ""},
    {6, "protocolVersion", K::UInt, nullptr, ""},
    {6, "skinName", K::String, nullptr, ""},
    // 7 ConfigureClient
    {7, "convertersXML", K::String, nullptr, ""},
    {7, "miniConfigXML", K::String, nullptr, ""},
    {7, "serverUTCTime", K::String, nullptr, ""},
    // 9 SelectTable
    {9, "tableId", K::UInt, nullptr, ""},
    {9, "password", K::String, nullptr, ""},
    {9, "playerEntryIdx", K::UInt, nullptr, ""},
    // 10 LeaveTable
    {10, "tableId", K::UInt, nullptr, ""},
    {10, "playerEntryIdx", K::UInt, nullptr, ""},
    {10, "tbtLeaveMethod", K::IntAsChar, nullptr, ""},
    // 11 SitDown
    {11, "tableId", K::UInt, nullptr, ""},
    {11, "seatIdx", K::Int, nullptr, ""},
    {11, "cash", K::Funds, nullptr, ""},
    {11, "password", K::String, nullptr, ""},
    {11, "entryCnt", K::UInt, nullptr, ""},
    {11, "playerEntryIdx", K::UInt, nullptr, ""},
    {11, "useCurrencyConversion", K::Bool, nullptr, ""},
    {11, "srcCurrencyId", K::UInt, nullptr, ""},
    {11, "acceptedExchangeRate", K::Funds, nullptr, ""},
    {11, "acceptedPrecision", K::UInt, nullptr, ""},
    {11, "paymentClubId", K::UInt, nullptr, ""},
    // 12 JoinWaitList
    {12, "tableId", K::UInt, nullptr, ""},
    {12, "join", K::Bool, nullptr, ""},
    {12, "password", K::String, nullptr, ""},
    // 13 Play
    {13, "tableId", K::UInt, nullptr, "table where chat message occurs"},
    {13, "action", K::IntAsChar, nullptr, ""},
    {13, "funds", K::Funds, nullptr, "funds for unlimited games"},
    {13, "playerEntryIdx", K::UInt, nullptr, ""},
    // 14 GetTableState
    {14, "tableId", K::UInt, nullptr, ""},
    {14, "playerEntryIdx", K::UInt, nullptr, ""},
    {14, "isRealTable", K::Bool, nullptr, ""},
    // 15 GetTablesList
    {15, "gameType", K::IntAsChar, nullptr, ""},
    // 16 GoToAway
    {16, "tableId", K::UInt, nullptr, ""},
    {16, "playerEntryIdx", K::UInt, nullptr, ""},
    // 17 ReturnFromAway
    {17, "tableId", K::UInt, nullptr, ""},
    {17, "playerEntryIdx", K::UInt, nullptr, ""},
    // 18 CreateTable
    {18, "info", K::Record, "CTableInfo", ""},
    {18, "password", K::PasswordString, nullptr, ""},
    // 19 GetTournamentTables
    {19, "tournamentId", K::UInt, nullptr, ""},
    // 20 GetTournamentPlayers
    {20, "tournamentId", K::UInt, nullptr, ""},
    // 21 TournamentConfirm
    {21, "tournamentId", K::UInt, nullptr, ""},
    {21, "playerEntryIdx", K::UInt, nullptr, ""},
    // 22 GameState
    {22, "gameState", K::Record, "CClientGameState", ""},
    {22, "events", K::RecordList, "CAnimationEvent", ""},
    {22, "fastFoldRealTableId", K::UInt, nullptr, ""},
    // 23 TableState
    {23, "srcMsgId", K::UInt, nullptr, ""},
    {23, "tableId", K::UInt, nullptr, ""},
    {23, "seats", K::RecordList, "CTablePlayerInfo", ""},
    {23, "waitList", K::RecordList, "CTablePlayerInfo", ""},
    {23, "playerEntryIdx", K::UInt, nullptr, ""},
    {23, "isRealTable", K::Bool, nullptr, ""},
    {23, "summaryState", K::UInt, nullptr, ""},
    // 24 TablesList
    {24, "srcMsgId", K::UInt, nullptr, ""},
    {24, "tables", K::RecordList, "CTableInfo", ""},
    // 26 TableEvent
    {26, "event", K::Record, "CTableEvent", ""},
    // 27 TournamentTables
    {27, "srcMsgId", K::UInt, nullptr, ""},
    {27, "tournamentId", K::UInt, nullptr, ""},
    {27, "tables", K::RecordList, "CTableInfo", ""},
    // 28 TournamentPlayers
    {28, "srcMsgId", K::UInt, nullptr, ""},
    {28, "tournamentId", K::UInt, nullptr, ""},
    {28, "players", K::RecordList, "CPlayerInTournamentInfo", ""},
    // 29 TournamentClosed
    {29, "info", K::Record, "CTournamentInfoEx", ""},
    // 30 TournamentInvite
    {30, "info", K::Record, "CTournamentInfoEx", ""},
    {30, "address", K::String, nullptr, ""},
    {30, "port", K::UInt, nullptr, ""},
    {30, "playerEntryIdx", K::UInt, nullptr, ""},
    // 31 TournamentSeatedDown
    {31, "tournamentId", K::UInt, nullptr, ""},
    {31, "playerEntryIdx", K::UInt, nullptr, ""},
    {31, "info", K::Record, "CTableInfo", ""},
    // 32 NotifyFromServer
    {32, "message", K::String, nullptr, ""},
    {32, "resultCode", K::IntAsChar, nullptr, ""},
    // 33 SeatReserved
    {33, "tableId", K::UInt, nullptr, ""},
    {33, "seatIdx", K::Int, nullptr, ""},
    {33, "tableName", K::String, nullptr, ""},
    {33, "timeout", K::Int, nullptr, ""},
    {33, "playerEntryIdx", K::UInt, nullptr, ""},
    // 34 GoToTable
    {34, "info", K::Record, "CTableInfo", ""},
    {34, "seatIdx", K::Int, nullptr, ""},
    {34, "srcMsgId", K::UInt, nullptr, ""},
    {34, "playerEntryIdx", K::UInt, nullptr, ""},
    // 35 GetGameServer
    {35, "gameType", K::IntAsChar, nullptr, ""},
    // 36 Register
    {36, "nickName", K::String, nullptr, ""},
    {36, "password", K::PasswordString, nullptr, ""},
    {36, "firstName", K::String, nullptr, ""},
    {36, "familyName", K::String, nullptr, ""},
    {36, "middleName", K::String, nullptr, ""},
    {36, "country", K::String, nullptr, ""},
    {36, "state", K::String, nullptr, ""},
    {36, "zipCode", K::String, nullptr, ""},
    {36, "city", K::String, nullptr, ""},
    {36, "phoneNumber", K::String, nullptr, ""},
    {36, "eMail", K::String, nullptr, ""},
    {36, "address", K::String, nullptr, ""},
    {36, "gender", K::IntAsChar, nullptr, ""},
    {36, "bonusCode", K::String, nullptr, ""},
    {36, "referredBy", K::String, nullptr, ""},
    {36, "tag", K::String, nullptr, ""},
    {36, "pre", K::String, nullptr, ""},
    {36, "dob", K::String, nullptr, ""},
    {36, "pro", K::Bool, nullptr, ""},
    {36, "proColor", K::Int, nullptr, ""},
    {36, "displayName", K::String, nullptr, ""},
    {36, "notificationLang", K::String, nullptr, ""},
    {36, "sendInfoNotifications", K::Bool, nullptr, ""},
    {36, "sendSystemNotifications", K::Bool, nullptr, ""},
    {36, "tag2", K::String, nullptr, ""},
    {36, "tfaFlags", K::UInt, nullptr, ""},
    {36, "tfaType", K::IntAsChar, nullptr, ""},
    // 38 AddPlayMoney
    {38, "moneyType", K::Int, nullptr, ""},
    // 39 ChangePassword
    {39, "oldPassword", K::PasswordString, nullptr, ""},
    {39, "newPassword", K::PasswordString, nullptr, ""},
    // 40 ChangeMailingAddress
    {40, "firstName", K::String, nullptr, ""},
    {40, "lastName", K::String, nullptr, ""},
    {40, "country", K::String, nullptr, ""},
    {40, "state", K::String, nullptr, ""},
    {40, "zipCode", K::String, nullptr, ""},
    {40, "city", K::String, nullptr, ""},
    {40, "address", K::String, nullptr, ""},
    {40, "phoneNumber", K::String, nullptr, ""},
    // 41 ChangeEMail
    {41, "eMail", K::String, nullptr, ""},
    // 43 GetGameReport
    {43, "gameId", K::UInt, nullptr, ""},
    // 44 GetTournamentsList
    {44, "tournamentType", K::IntAsChar, nullptr, ""},
    // 45 RegisterInTournament
    {45, "tournamentId", K::UInt, nullptr, ""},
    {45, "password", K::String, nullptr, ""},
    {45, "grantTicketId", K::UInt, nullptr, ""},
    {45, "playerEntryIdx", K::UInt, nullptr, ""},
    {45, "useCurrencyConversion", K::Bool, nullptr, ""},
    {45, "srcCurrencyId", K::UInt, nullptr, ""},
    {45, "acceptedExchangeRate", K::Funds, nullptr, ""},
    {45, "acceptedPrecision", K::UInt, nullptr, ""},
    {45, "paymentClubId", K::UInt, nullptr, ""},
    // 46 UnregisterInTournament
    {46, "tournamentId", K::UInt, nullptr, ""},
    {46, "playerEntryIdx", K::UInt, nullptr, ""},
    // 47 GetTournamentServer
    {47, "tournamentId", K::UInt, nullptr, ""},
    // 48 GetLobbyTournamentInfo
    {48, "tournamentId", K::UInt, nullptr, ""},
    // 50 GameServer
    {50, "srcMsgId", K::UInt, nullptr, ""},
    {50, "info", K::Record, "CServerInfo", ""},
    // 51 UserDetails
    {51, "srcMsgId", K::UInt, nullptr, ""},
    {51, "nickName", K::String, nullptr, ""},
    {51, "firstName", K::String, nullptr, ""},
    {51, "familyName", K::String, nullptr, ""},
    {51, "middleName", K::String, nullptr, ""},
    {51, "country", K::String, nullptr, ""},
    {51, "state", K::String, nullptr, ""},
    {51, "zipCode", K::String, nullptr, ""},
    {51, "city", K::String, nullptr, ""},
    {51, "phoneNumber", K::String, nullptr, ""},
    {51, "eMail", K::String, nullptr, ""},
    {51, "address", K::String, nullptr, ""},
    {51, "gender", K::IntAsChar, nullptr, ""},
    {51, "avatar", K::UInt, nullptr, ""},
    {51, "bonusCode", K::String, nullptr, ""},
    {51, "referredBy", K::String, nullptr, ""},
    {51, "tag", K::String, nullptr, ""},
    {51, "pre", K::String, nullptr, ""},
    {51, "dob", K::String, nullptr, ""},
    {51, "playerLevel", K::Int, nullptr, ""},
    {51, "needApprove", K::Bool, nullptr, ""},
    {51, "playerRate", K::UInt, nullptr, ""},
    {51, "blocked", K::Bool, nullptr, ""},
    {51, "affiliate", K::Bool, nullptr, ""},
    {51, "pro", K::Bool, nullptr, ""},
    {51, "proColor", K::Int, nullptr, ""},
    {51, "active", K::Bool, nullptr, ""},
    {51, "activationCode", K::String, nullptr, ""},
    {51, "chatBanned", K::Bool, nullptr, ""},
    {51, "blockingLimit", K::String, nullptr, ""},
    {51, "chatBanningLimit", K::String, nullptr, ""},
    {51, "displayName", K::String, nullptr, ""},
    {51, "notes", K::String, nullptr, ""},
    {51, "pendedEmail", K::String, nullptr, ""},
    {51, "verified", K::Bool, nullptr, ""},
    {51, "notificationLang", K::String, nullptr, ""},
    {51, "sendInfoNotifications", K::Bool, nullptr, ""},
    {51, "sendSystemNotifications", K::Bool, nullptr, ""},
    {51, "playerRateFloor", K::UInt, nullptr, ""},
    {51, "lobbyShopActionBlocked", K::Bool, nullptr, ""},
    {51, "blockingReason", K::IntAsChar, nullptr, ""},
    {51, "tag2", K::String, nullptr, ""},
    {51, "cashInfoList", K::RecordList, "CCashInfo", ""},
    {51, "financialLimitsInfoList", K::RecordList, "CFinancialLimitsInfo", ""},
    {51, "preferedCurrencyId", K::UInt, nullptr, ""},
    {51, "isKYCDone", K::Bool, nullptr, ""},
    {51, "isEmailVerified", K::Bool, nullptr, ""},
    {51, "isPANVerified", K::Bool, nullptr, ""},
    {51, "isGroupActivityAssigned", K::Bool, nullptr, ""},
    {51, "registerStamp", K::String, nullptr, ""},
    {51, "tfaFlags", K::UInt, nullptr, ""},
    {51, "tfaType", K::IntAsChar, nullptr, ""},
    {51, "tfaAttemptsNumber", K::Int, nullptr, ""},
    {51, "isClubPlayer", K::Bool, nullptr, ""},
    {51, "clubId", K::UInt, nullptr, ""},
    {51, "maxClubsPerUser", K::UInt, nullptr, ""},
    {51, "useExternalLogin", K::Bool, nullptr, ""},
    {51, "requirePasswordReset", K::Bool, nullptr, ""},
    {51, "playerStatisticsByGameTypes", K::RecordList, "CPlayerStatisticInfo", ""},
    {51, "playerFeatures", K::RecordList, "CPlayerFeatureInfo", ""},
    // 52 LobbyState
    {52, "srcMsgId", K::UInt, nullptr, ""},
    {52, "chatDisabled", K::Bool, nullptr, ""},
    {52, "softPaused", K::Bool, nullptr, ""},
    {52, "upTime", K::Int, nullptr, ""},
    {52, "sessions", K::Int, nullptr, ""},
    {52, "loggedInSessions", K::Int, nullptr, ""},
    {52, "activePlayers", K::Int, nullptr, ""},
    {52, "activeTables", K::Int, nullptr, ""},
    {52, "activeTournaments", K::Int, nullptr, ""},
    {52, "badBeatJackpot", K::Funds, nullptr, ""},
    {52, "monteCarloBoardJackpot", K::Funds, nullptr, ""},
    {52, "smartJackpot", K::Funds, nullptr, ""},
    {52, "tablesEffective", K::Int, nullptr, ""},
    {52, "tablesNonEmpty", K::Int, nullptr, ""},
    {52, "sessionsEffective", K::Int, nullptr, ""},
    {52, "playingPlayersEffective", K::Int, nullptr, ""},
    {52, "lobbyStatDetails", K::RecordList, "CLobbyStatDetail", ""},
    // 53 GameReport
    {53, "srcMsgId", K::UInt, nullptr, ""},
    {53, "html", K::String, nullptr, ""},
    // 54 TournamentsList
    {54, "srcMsgId", K::UInt, nullptr, ""},
    {54, "tournaments", K::RecordList, "CTournamentInfo", ""},
    // 55 TournamentStarted
    {55, "info", K::Record, "CTournamentInfoEx", ""},
    {55, "address", K::String, nullptr, ""},
    {55, "port", K::UInt, nullptr, ""},
    // 56 TournamentServer
    {56, "srcMsgId", K::UInt, nullptr, ""},
    {56, "tournamentId", K::UInt, nullptr, ""},
    {56, "address", K::String, nullptr, ""},
    {56, "port", K::UInt, nullptr, ""},
    // 57 LobbyTournamentInfo
    {57, "srcMsgId", K::UInt, nullptr, ""},
    {57, "info", K::Record, "CTournamentInfoEx", ""},
    {57, "tables", K::RecordList, "CTableInfo", ""},
    {57, "players", K::RecordList, "CPlayerInTournamentInfo", ""},
    // 58 AuthState
    {58, "srcMsgId", K::UInt, nullptr, ""},
    {58, "auth", K::String, nullptr, ""},
    // 59 VerifyLogin
    {59, "clientMsgId", K::UInt, nullptr, ""},
    {59, "clientSessionId", K::UInt, nullptr, ""},
    {59, "clientChannel", K::String, nullptr, ""},
    {59, "clientAuth", K::String, nullptr, ""},
    {59, "login", K::String, nullptr, ""},
    {59, "password", K::PasswordString, nullptr, ""},
    {59, "oldAuth", K::String, nullptr, ""},
    // 60 GetCash
    {60, "clientMsgId", K::UInt, nullptr, ""},
    {60, "clientSessionId", K::UInt, nullptr, ""},
    {60, "clientLocale", K::String, nullptr, ""},
    {60, "tableId", K::UInt, nullptr, ""},
    {60, "requestedFunds", K::Funds, nullptr, ""},
    {60, "moneyType", K::IntAsChar, nullptr, ""},
    {60, "playerId", K::UInt, nullptr, ""},
    {60, "interserverTableRebuy", K::Bool, nullptr, ""},
    {60, "playerEntryIdx", K::UInt, nullptr, ""},
    {60, "playNowRequestId", K::UInt, nullptr, ""},
    {60, "useCurrencyConversion", K::Bool, nullptr, ""},
    {60, "srcCurrencyId", K::UInt, nullptr, ""},
    {60, "acceptedExchangeRate", K::Funds, nullptr, ""},
    {60, "acceptedPrecision", K::UInt, nullptr, ""},
    {60, "lobbyDecisionCurrencyConversion", K::Bool, nullptr, ""},
    // 61 ReturnCash
    {61, "tableId", K::UInt, nullptr, ""},
    {61, "returnFunds", K::Funds, nullptr, ""},
    {61, "moneyType", K::IntAsChar, nullptr, ""},
    {61, "playerId", K::UInt, nullptr, ""},
    {61, "reasonType", K::IntAsChar, nullptr, ""},
    {61, "playerEntryIdx", K::UInt, nullptr, ""},
    {61, "tbtLeaveMethod", K::IntAsChar, nullptr, ""},
    // 62 TableClosed
    {62, "tableId", K::UInt, nullptr, ""},
    {62, "byPlayTimeLimit", K::Bool, nullptr, ""},
    {62, "byDisbandCommand", K::Bool, nullptr, ""},
    {62, "chatLog", K::RecordList, "CChatMessageInfo", ""},
    // 63 GameDone
    {63, "game", K::Record, "CGameInfo", ""},
    {63, "participations", K::RecordList, "CParticipationInfo", ""},
    {63, "chatLog", K::RecordList, "CChatMessageInfo", ""},
    {63, "jackpotGameInfo", K::Record, "CJackpotGameInfo", ""},
    // 64 GetKeysBlock
    {64, "preferCount", K::UInt, nullptr, ""},
    // 65 TableCreated
    {65, "info", K::Record, "CTableInfo", ""},
    {65, "creatorId", K::UInt, nullptr, ""},
    {65, "password", K::String, nullptr, ""},
    // 66 UpdateActiveTournament
    {66, "info", K::Record, "CTournamentInfoEx", ""},
    // 67 TournamentCompleted
    {67, "tournamentId", K::UInt, nullptr, ""},
    {67, "players", K::RecordList, "CPlayerInTournamentInfo", ""},
    {67, "info", K::Record, "CTournamentInfoEx", ""},
    // 68 ServerConnect
    {68, "version", K::String, nullptr, ""},
    {68, "slotId", K::String, nullptr, ""},
    {68, "serverType", K::IntAsChar, nullptr, ""},
    {68, "desiredGameTypes", K::IntList, nullptr, ""},
    {68, "protocolVersion", K::UInt, nullptr, ""},
    {68, "serverId", K::UInt, nullptr, ""},
    // 69 UpdateTablesStates
    {69, "tablesStates", K::RecordList, "CTableInfoState", ""},
    // 70 TournamentNotStarted
    {70, "tournamentId", K::UInt, nullptr, ""},
    {70, "players", K::RecordList, "CPlayerInTournamentInfo", ""},
    // 71 LoginVerified
    {71, "srcMsgId", K::UInt, nullptr, ""},
    {71, "clientMsgId", K::UInt, nullptr, ""},
    {71, "clientSessionId", K::UInt, nullptr, ""},
    {71, "lobbySessionId", K::UInt, nullptr, ""},
    {71, "clientChannel", K::String, nullptr, ""},
    {71, "clientAuth", K::String, nullptr, ""},
    {71, "info", K::Record, "CPlayerInfo", ""},
    {71, "reconnect", K::Bool, nullptr, ""},
    // 72 LoginFailed
    {72, "srcMsgId", K::UInt, nullptr, ""},
    {72, "clientMsgId", K::UInt, nullptr, ""},
    {72, "clientSessionId", K::UInt, nullptr, ""},
    {72, "clientChannel", K::String, nullptr, ""},
    {72, "clientAuth", K::String, nullptr, ""},
    {72, "info", K::Record, "CPlayerInfo", ""},
    {72, "login", K::String, nullptr, ""},
    {72, "message", K::String, nullptr, ""},
    {72, "errorCode", K::Int, nullptr, ""},
    // 73 CashDrawn
    {73, "srcMsgId", K::UInt, nullptr, ""},
    {73, "success", K::Bool, nullptr, ""},
    {73, "clientMsgId", K::UInt, nullptr, ""},
    {73, "clientSessionId", K::UInt, nullptr, ""},
    {73, "tableId", K::UInt, nullptr, ""},
    {73, "drawnFunds", K::Funds, nullptr, ""},
    {73, "moneyType", K::IntAsChar, nullptr, ""},
    {73, "playerId", K::UInt, nullptr, ""},
    {73, "cause", K::String, nullptr, ""},
    {73, "interserverTableRebuy", K::Bool, nullptr, ""},
    {73, "playerEntryIdx", K::UInt, nullptr, ""},
    {73, "playNowRequestId", K::UInt, nullptr, ""},
    {73, "causeCode", K::IntAsChar, nullptr, ""},
    // 75 KeysBlock
    {75, "srcMsgId", K::UInt, nullptr, ""},
    {75, "firstId", K::UInt, nullptr, ""},
    {75, "count", K::UInt, nullptr, ""},
    // 76 StartTournament
    {76, "info", K::Record, "CTournamentInfoEx", ""},
    {76, "players", K::RecordList, "CPlayerInTournamentInfo", ""},
    // 78 LateTournamentUnregister
    {78, "tournamentId", K::UInt, nullptr, ""},
    {78, "playerId", K::UInt, nullptr, ""},
    {78, "playerEntryIdx", K::UInt, nullptr, ""},
    // 79 DestroyActiveTournament
    {79, "tournamentId", K::UInt, nullptr, ""},
    // 80 ConfigureGameServer
    {80, "srcMsgId", K::UInt, nullptr, ""},
    {80, "serverId", K::UInt, nullptr, ""},
    {80, "listeners", K::RecordList, "CListenerInfo", ""},
    {80, "supportedGameTypes", K::IntList, nullptr, ""},
    {80, "configXML", K::String, nullptr, ""},
    {80, "rulesXML", K::String, nullptr, ""},
    {80, "customOptionsXML", K::String, nullptr, ""},
    {80, "reservedEndpointsXML", K::String, nullptr, ""},
    {80, "configXMLHash", K::UInt, nullptr, ""},
    {80, "rulesXMLHash", K::UInt, nullptr, ""},
    {80, "translationsHash", K::UInt, nullptr, ""},
    // 81 Start Table
    {81, "info", K::Record, "CTableInfo", ""},
    {81, "password", K::String, nullptr, ""},
    // 82 UpdateServerConfiguration
    {82, "configXML", K::String, nullptr, ""},
    {82, "rulesXML", K::String, nullptr, ""},
    {82, "customOptionsXML", K::String, nullptr, ""},
    {82, "reservedEndpointsXML", K::String, nullptr, ""},
    // 83 SetPlayerAvatar
    {83, "playerId", K::UInt, nullptr, ""},
    {83, "avatar", K::UInt, nullptr, ""},
    // 84 LogoutPlayer
    {84, "playerId", K::UInt, nullptr, ""},
    {84, "reconnect", K::Bool, nullptr, ""},
    {84, "displacingLogin", K::Bool, nullptr, ""},
    {84, "bySessionId", K::UInt, nullptr, ""},
    {84, "internalRequestId", K::UInt, nullptr, ""},
    {84, "needInterserverConfirmation", K::Bool, nullptr, ""},
    // 85 BlockPlayer
    {85, "playerId", K::UInt, nullptr, ""},
    {85, "clockLimit", K::Int, nullptr, "Expiration of blocking"},
    {85, "reason", K::IntAsChar, nullptr, ""},
    {85, "notes", K::String, nullptr, ""},
    // 86 UnblockPlayer
    {86, "playerId", K::UInt, nullptr, ""},
    // 88 StopGameServer
    {88, "serverId", K::UInt, nullptr, ""},
    // 90 StopTable
    {90, "serverId", K::UInt, nullptr, ""},
    {90, "tableId", K::UInt, nullptr, ""},
    // 91 KickPlayer
    {91, "playerId", K::UInt, nullptr, ""},
    // 92 DisablePlayerChat
    {92, "serverId", K::UInt, nullptr, ""},
    {92, "tableId", K::UInt, nullptr, ""},
    {92, "seatIdx", K::Int, nullptr, ""},
    // 93 EnablePlayerChat
    {93, "serverId", K::UInt, nullptr, ""},
    {93, "tableId", K::UInt, nullptr, ""},
    {93, "seatIdx", K::Int, nullptr, ""},
    // 94 DisableTableChat
    {94, "serverId", K::UInt, nullptr, ""},
    {94, "tableId", K::UInt, nullptr, ""},
    // 95 EnableTableChat
    {95, "serverId", K::UInt, nullptr, ""},
    {95, "tableId", K::UInt, nullptr, ""},
    // 96 GetPlayersList
    {96, "pattern", K::String, nullptr, ""},
    {96, "unapprovedOnly", K::Bool, nullptr, ""},
    // 97 GetPlayerBalance
    {97, "playerId", K::UInt, nullptr, ""},
    // 101 CreateTournament
    {101, "tournament", K::Record, "CTournamentInfoEx", ""},
    {101, "password", K::String, nullptr, ""},
    // 102 UpdateTournament
    {102, "info", K::Record, "CTournamentInfoEx", ""},
    {102, "password", K::String, nullptr, ""},
    // 103 DeleteTournament
    {103, "tournamentId", K::UInt, nullptr, ""},
    // 104 CancelTournament
    {104, "tournamentId", K::UInt, nullptr, ""},
    // 105 BreakTable
    {105, "serverId", K::UInt, nullptr, ""},
    {105, "tableId", K::UInt, nullptr, ""},
    // 106 ResumeTable
    {106, "serverId", K::UInt, nullptr, ""},
    {106, "tableId", K::UInt, nullptr, ""},
    {106, "resumeByClubOwner", K::Bool, nullptr, ""},
    // 107 GetConfigFile
    {107, "fileType", K::IntAsChar, nullptr, ""},
    {107, "hash", K::UInt, nullptr, ""},
    // 108 SetConfigFile
    {108, "fileType", K::IntAsChar, nullptr, ""},
    {108, "fileText", K::String, nullptr, ""},
    // 109 PlayersList
    {109, "srcMsgId", K::UInt, nullptr, ""},
    {109, "players", K::RecordList, "CPlayerInfo", ""},
    // 110 ConfigFile
    {110, "srcMsgId", K::UInt, nullptr, ""},
    {110, "fileType", K::IntAsChar, nullptr, ""},
    {110, "isHashMismatch", K::Bool, nullptr, ""},
    {110, "fileText", K::String, nullptr, ""},
    // 111 ExternalMoneyOperation
    {111, "transactionType", K::Int, nullptr, ""},
    {111, "moneyType", K::Int, nullptr, ""},
    {111, "playerId", K::UInt, nullptr, ""},
    {111, "amount", K::Funds, nullptr, ""},
    {111, "paramNotes", K::String, nullptr, ""},
    // 112 VerifyAuth
    {112, "auth", K::String, nullptr, ""},
    {112, "clientChannel", K::String, nullptr, ""},
    // 113 CreateUser
    {113, "id", K::UInt, nullptr, ""},
    {113, "nickName", K::String, nullptr, ""},
    {113, "password", K::String, nullptr, ""},
    {113, "city", K::String, nullptr, ""},
    // 114 ActivateUser
    {114, "id", K::UInt, nullptr, ""},
    {114, "activationCode", K::String, nullptr, ""},
    // 115 DeleteUserClone
    {115, "id", K::UInt, nullptr, ""},
    // 116 GetUserMoneyBalance
    {116, "id", K::UInt, nullptr, ""},
    {116, "moneyType", K::Int, nullptr, ""},
    // 117 SrvChangePassword
    {117, "playerId", K::UInt, nullptr, ""},
    {117, "oldPassword", K::PasswordString, nullptr, ""},
    {117, "newPassword", K::PasswordString, nullptr, ""},
    // 118 SrvChangeEmail
    {118, "playerId", K::UInt, nullptr, ""},
    {118, "eMail", K::String, nullptr, ""},
    // 119 SrvChangeDetails
    {119, "playerId", K::UInt, nullptr, ""},
    {119, "nickName", K::String, nullptr, ""},
    {119, "firstName", K::String, nullptr, ""},
    {119, "familyName", K::String, nullptr, ""},
    {119, "middleName", K::String, nullptr, ""},
    {119, "country", K::String, nullptr, ""},
    {119, "state", K::String, nullptr, ""},
    {119, "zipCode", K::String, nullptr, ""},
    {119, "city", K::String, nullptr, ""},
    {119, "phoneNumber", K::String, nullptr, ""},
    {119, "address", K::String, nullptr, ""},
    {119, "eMail", K::String, nullptr, ""},
    {119, "gender", K::IntAsChar, nullptr, ""},
    {119, "bonusCode", K::String, nullptr, ""},
    {119, "referredBy", K::String, nullptr, ""},
    {119, "tag", K::String, nullptr, ""},
    {119, "pre", K::String, nullptr, ""},
    {119, "dob", K::String, nullptr, ""},
    {119, "playerLevel", K::Int, nullptr, ""},
    {119, "needApprove", K::Bool, nullptr, ""},
    {119, "affiliate", K::Bool, nullptr, ""},
    {119, "pro", K::Bool, nullptr, ""},
    {119, "proColor", K::Int, nullptr, ""},
    {119, "displayName", K::String, nullptr, ""},
    {119, "notes", K::String, nullptr, ""},
    {119, "pendedEmail", K::String, nullptr, ""},
    {119, "verified", K::Bool, nullptr, ""},
    {119, "notificationLang", K::String, nullptr, ""},
    {119, "sendInfoNotifications", K::Bool, nullptr, ""},
    {119, "sendSystemNotifications", K::Bool, nullptr, ""},
    {119, "playerRateFloor", K::UInt, nullptr, ""},
    {119, "lobbyShopActionBlocked", K::Bool, nullptr, ""},
    {119, "tag2", K::String, nullptr, ""},
    {119, "preferedCurrencyId", K::UInt, nullptr, ""},
    {119, "isKYCDone", K::Bool, nullptr, ""},
    {119, "isEmailVerified", K::Bool, nullptr, ""},
    {119, "isPANVerified", K::Bool, nullptr, ""},
    {119, "tfaFlags", K::UInt, nullptr, ""},
    {119, "tfaType", K::IntAsChar, nullptr, ""},
    {119, "tfaAttemptsNumber", K::Int, nullptr, ""},
    {119, "useExternalLogin", K::Bool, nullptr, ""},
    {119, "requirePasswordReset", K::Bool, nullptr, ""},
    // 120 Server Result
    {120, "srcMsgId", K::UInt, nullptr, ""},
    {120, "success", K::Bool, nullptr, ""},
    {120, "objectId", K::UInt, nullptr, ""},
    {120, "text", K::String, nullptr, ""},
    {120, "errorCode", K::Int, nullptr, ""},
    // 121 UserMoneyBalanceResult
    {121, "srcMsgId", K::UInt, nullptr, ""},
    {121, "amount", K::Funds, nullptr, ""},
    // 122 CheckAccess
    {122, "playerId", K::UInt, nullptr, ""},
    {122, "rightName", K::String, nullptr, ""},
    // 123 GetOption
    {123, "optionName", K::String, nullptr, ""},
    // 124 TournamentManagerRegister
    {124, "tournamentId", K::UInt, nullptr, ""},
    {124, "playerId", K::UInt, nullptr, ""},
    {124, "nickName", K::String, nullptr, ""},
    {124, "withoutPayment", K::Bool, nullptr, "Do not take buy in & entry fee from player"},
    {124, "grantTicketId", K::UInt, nullptr, ""},
    {124, "playerEntryIdx", K::UInt, nullptr, ""},
    {124, "useCurrencyConversion", K::Bool, nullptr, ""},
    {124, "srcCurrencyId", K::UInt, nullptr, ""},
    {124, "acceptedExchangeRate", K::Funds, nullptr, ""},
    {124, "acceptedPrecision", K::UInt, nullptr, ""},
    // 125 TournamentManagerUnregister
    {125, "tournamentId", K::UInt, nullptr, ""},
    {125, "playerId", K::UInt, nullptr, ""},
    {125, "playerEntryIdx", K::UInt, nullptr, ""},
    // 126 CompleteTransaction
    {126, "transactionId", K::UInt, nullptr, ""},
    {126, "accepted", K::Bool, nullptr, ""},
    {126, "notes", K::String, nullptr, ""},
    // 127 ManagerConfig
    {127, "davUser", K::String, nullptr, ""},
    {127, "davPassword", K::String, nullptr, ""},
    // 128 StoreTableHistoryChunk
    {128, "tableId", K::UInt, nullptr, ""},
    {128, "chunkStart", K::String, nullptr, ""},
    {128, "events", K::String, nullptr, ""},
    {128, "fastFoldRealTableId", K::UInt, nullptr, ""},
    // 129 ConfirmDeposit
    {129, "transactionId", K::UInt, nullptr, ""},
    {129, "notes", K::String, nullptr, ""},
    // 130 FailTransaction
    {130, "transactionId", K::UInt, nullptr, ""},
    {130, "notes", K::String, nullptr, ""},
    // 131 CancelWithdrawal
    {131, "transactionId", K::UInt, nullptr, ""},
    {131, "notes", K::String, nullptr, ""},
    // 132 TournamentState
    {132, "tournamentId", K::UInt, nullptr, ""},
    {132, "level", K::Int, nullptr, ""},
    {132, "currentBlind", K::Funds, nullptr, ""},
    {132, "currentAnte", K::Funds, nullptr, ""},
    {132, "nextBlind", K::Funds, nullptr, ""},
    {132, "nextAnte", K::Funds, nullptr, ""},
    {132, "levelTime", K::Int, nullptr, ""},
    {132, "breakTime", K::Int, nullptr, ""},
    {132, "resumeTime", K::Int, nullptr, ""},
    {132, "playTime", K::Int, nullptr, ""},
    {132, "pauseType", K::IntAsChar, nullptr, ""},
    // 133 GetPlayerTables
    {133, "playerId", K::UInt, nullptr, ""},
    // 134 PlayerTables
    {134, "srcMsgId", K::UInt, nullptr, ""},
    {134, "playerId", K::UInt, nullptr, ""},
    {134, "tables", K::RecordList, "CTableInfo", ""},
    {134, "playerEntryIdxs", K::UIntList, nullptr, ""},
    // 135 SetGameserverSoftPauseState
    {135, "paused", K::Bool, nullptr, ""},
    // 136 CommandGameserverSoftPauseState
    {136, "paused", K::Bool, nullptr, ""},
    // 137 NotifyGameServerSoftPauseState
    {137, "paused", K::Bool, nullptr, ""},
    // 138 GetHandsHistory
    {138, "tableId", K::UInt, nullptr, ""},
    // 139 HandsHistory
    {139, "srcMsgId", K::UInt, nullptr, ""},
    {139, "recs", K::RecordList, "CHandHistoryRec", ""},
    // 140 JackpotAwarded
    {140, "tableId", K::UInt, nullptr, ""},
    {140, "jackpot", K::RecordList, "CPersonalJackpot", ""},
    {140, "message", K::String, nullptr, ""},
    // 141 RequestMoneyTransferToPlayer
    {141, "playerNick", K::String, nullptr, ""},
    {141, "playerCity", K::String, nullptr, ""},
    {141, "amount", K::Funds, nullptr, ""},
    {141, "moneyType", K::Int, nullptr, ""},
    {141, "notes", K::String, nullptr, ""},
    // 142 GetTransactions
    {142, "moneyTypes", K::IntList, nullptr, ""},
    {142, "fromStamp", K::String, nullptr, ""},
    {142, "toStamp", K::String, nullptr, ""},
    // 143 Transactions
    {143, "srcMsgId", K::UInt, nullptr, ""},
    {143, "recs", K::RecordList, "CTransHistoryRec", ""},
    // 144 PauseTournament
    {144, "tournamentId", K::UInt, nullptr, ""},
    // 145 ResumeTournament
    {145, "tournamentId", K::UInt, nullptr, ""},
    // 146 CreateSessionForPlayer
    {146, "playerId", K::UInt, nullptr, ""},
    {146, "clientChannel", K::String, nullptr, ""},
    // 151 SrvResetPassword
    {151, "email", K::String, nullptr, ""},
    // 152 StartTournamentCommand
    {152, "tournamentId", K::UInt, nullptr, ""},
    // 153 ConfigureTranslations
    {153, "blockNumber", K::UInt, nullptr, ""},
    {153, "blocksTotal", K::UInt, nullptr, ""},
    {153, "translations", K::RecordList, "CTranslation", ""},
    // 154 RulesConfig
    {154, "prizeConfig", K::Record, "CPrizeConfig", ""},
    {154, "levelsConfig", K::Record, "CLevelsConfig", ""},
    // 155 RndBlockRequest
    {155, "count", K::UInt, nullptr, ""},
    // 156 RndBlockResponse
    {156, "rndblocks", K::RecordList, "CRndBlock", ""},
    // 157 GetPlayerTablesByNick
    {157, "nick", K::String, nullptr, ""},
    {157, "synchronous", K::Bool, nullptr, ""},
    // 158 InterserverGetPlayerTables
    {158, "internalRequestId", K::UInt, nullptr, ""},
    {158, "playerId", K::UInt, nullptr, ""},
    // 159 InterserverPlayerTables
    {159, "playerId", K::UInt, nullptr, ""},
    {159, "internalRequestId", K::UInt, nullptr, ""},
    {159, "tables", K::RecordList, "CTableInfo", ""},
    {159, "playerEntryIdxs", K::UIntList, nullptr, ""},
    // 160 UpdateGameserverPlayerInfo
    {160, "playerId", K::UInt, nullptr, ""},
    {160, "nick", K::String, nullptr, ""},
    {160, "city", K::String, nullptr, ""},
    {160, "avatar", K::UInt, nullptr, ""},
    {160, "gender", K::Bool, nullptr, ""},
    {160, "level", K::UInt, nullptr, ""},
    {160, "playerRate", K::UInt, nullptr, ""},
    {160, "chatBanned", K::Bool, nullptr, ""},
    {160, "chatBanningLimit", K::String, nullptr, ""},
    {160, "pro", K::Bool, nullptr, ""},
    {160, "proColor", K::Int, nullptr, ""},
    {160, "displayName", K::String, nullptr, ""},
    {160, "country", K::String, nullptr, ""},
    {160, "isRabbitHuntingPurchased", K::Bool, nullptr, ""},
    // 161 PlayerCommand
    {161, "tableId", K::UInt, nullptr, ""},
    {161, "command", K::IntAsChar, nullptr, ""},
    {161, "playerEntryIdx", K::UInt, nullptr, ""},
    {161, "cardIndexes", K::IntList, nullptr, ""},
    // 162 ReserveSeat
    {162, "tableId", K::UInt, nullptr, ""},
    {162, "seatIdx", K::Int, nullptr, ""},
    // 163 UnreserveSeat
    {163, "tableId", K::UInt, nullptr, ""},
    // 164 InterserverAchievements
    {164, "achievements", K::RecordList, "CInterserverAchievement", ""},
    // 165 AchievementPlayerNotify
    {165, "tableId", K::UInt, nullptr, ""},
    {165, "achievements", K::RecordList, "CPlayerAchievement", ""},
    // 166 GetPlayerAchievements
    {166, "playerId", K::UInt, nullptr, ""},
    // 167 PlayerAchievements
    {167, "srcMsgId", K::UInt, nullptr, ""},
    {167, "achievements", K::RecordList, "CPlayerAchievement", ""},
    // 168 GetPlayerConnectionStatus
    {168, "playerId", K::UInt, nullptr, ""},
    // 169 PlayerConnectionStatus
    {169, "srcMsgId", K::UInt, nullptr, ""},
    {169, "upTime", K::UInt, nullptr, ""},
    // 170 GetPlayerTablesByPlayerId
    {170, "playerId", K::UInt, nullptr, ""},
    {170, "synchronous", K::Bool, nullptr, ""},
    // 171 UpdateEffectiveServerInfo
    {171, "tables", K::UInt, nullptr, ""},
    {171, "sessions", K::UInt, nullptr, ""},
    {171, "playingPlayers", K::UInt, nullptr, ""},
    // 172 PlayersLeftTournament
    {172, "tournamentId", K::UInt, nullptr, ""},
    {172, "players", K::RecordList, "CPlayerInTournamentInfo", ""},
    {172, "tournament", K::Record, "CTournamentInfoEx", ""},
    // 173 SendCustomTextMessageToTablePlayers
    {173, "tournamentId", K::UInt, nullptr, ""},
    {173, "tableId", K::UInt, nullptr, ""},
    {173, "playerId", K::UInt, nullptr, ""},
    {173, "type", K::Int, nullptr, ""},
    {173, "message", K::String, nullptr, ""},
    // 174 InterserverSendCustomTextMessageToTablePlayers
    {174, "tournamentId", K::UInt, nullptr, ""},
    {174, "tableId", K::UInt, nullptr, ""},
    {174, "playerId", K::UInt, nullptr, ""},
    {174, "type", K::Int, nullptr, ""},
    {174, "message", K::String, nullptr, ""},
    // 175 CustomTextMessage
    {175, "tableId", K::UInt, nullptr, ""},
    {175, "type", K::Int, nullptr, ""},
    {175, "message", K::String, nullptr, ""},
    // 176 RebuyRequest
    {176, "tournamentId", K::UInt, nullptr, ""},
    {176, "chipsAmount", K::Funds, nullptr, ""},
    {176, "type", K::IntAsChar, nullptr, ""},
    {176, "playerEntryIdx", K::UInt, nullptr, ""},
    // 177 RebuyNotification
    {177, "srcMsgId", K::UInt, nullptr, ""},
    {177, "tournamentId", K::UInt, nullptr, ""},
    {177, "type", K::IntAsChar, nullptr, ""},
    {177, "success", K::Bool, nullptr, ""},
    {177, "text", K::String, nullptr, ""},
    {177, "cause", K::IntAsChar, nullptr, ""},
    {177, "playerEntryIdx", K::UInt, nullptr, ""},
    // 178 GetExtraChips
    {178, "tournamentId", K::UInt, nullptr, ""},
    {178, "playerId", K::UInt, nullptr, ""},
    {178, "chipsAmount", K::Funds, nullptr, ""},
    {178, "type", K::IntAsChar, nullptr, ""},
    {178, "playerEntryIdx", K::UInt, nullptr, ""},
    // 179 GetExtraChipsResult
    {179, "tournamentId", K::UInt, nullptr, ""},
    {179, "playerId", K::UInt, nullptr, ""},
    {179, "success", K::Bool, nullptr, ""},
    {179, "text", K::String, nullptr, ""},
    {179, "chipsAmount", K::Funds, nullptr, ""},
    {179, "prizePoolIncrease", K::Funds, nullptr, ""},
    {179, "rebuyFee", K::Funds, nullptr, ""},
    {179, "addonFee", K::Funds, nullptr, ""},
    {179, "type", K::IntAsChar, nullptr, ""},
    {179, "playerEntryIdx", K::UInt, nullptr, ""},
    // 180 RefundExtraChips
    {180, "tournamentId", K::UInt, nullptr, ""},
    {180, "playerId", K::UInt, nullptr, ""},
    {180, "playerEntryIdx", K::UInt, nullptr, ""},
    {180, "chipsAmount", K::Funds, nullptr, ""},
    {180, "type", K::IntAsChar, nullptr, ""},
    // 181 PlayerInTournamentStatusRequest
    {181, "tournamentId", K::UInt, nullptr, ""},
    {181, "playerEntryIdx", K::UInt, nullptr, ""},
    // 182 PlayerInTournamentStatusNotification
    {182, "srcMsgId", K::UInt, nullptr, ""},
    {182, "tournamentId", K::UInt, nullptr, ""},
    {182, "playerEntryIdx", K::UInt, nullptr, ""},
    {182, "isRebuyPeriodActive", K::Bool, nullptr, ""},
    {182, "isAddonPeriodActive", K::Bool, nullptr, ""},
    {182, "isReEntryPeriodActive", K::Bool, nullptr, ""},
    {182, "rebuyAllowedPersonal", K::Bool, nullptr, ""},
    {182, "addonAllowedPersonal", K::Bool, nullptr, ""},
    {182, "reEntryAllowedPersonal", K::Bool, nullptr, ""},
    {182, "numberOfRebuyAllowed", K::UInt, nullptr, ""},
    {182, "secondsToRebuyPeriodEnd", K::Int, nullptr, ""},
    {182, "secondsToAddonPeriodEnd", K::Int, nullptr, ""},
    {182, "numberOfRebuyConsumed", K::UInt, nullptr, ""},
    {182, "chipsAmountLessThreshold", K::Bool, nullptr, ""},
    {182, "secondsToLateRegistrationPeriodEnd", K::Int, nullptr, ""},
    {182, "sharedPrizeAvaliable", K::Bool, nullptr, ""},
    {182, "sharedPrizeAmount", K::Funds, nullptr, ""},
    {182, "finalTournamentTableId", K::UInt, nullptr, ""},
    {182, "awaitingPlayerRebuyAddonDecision", K::Bool, nullptr, ""},
    {182, "secondsToReEntryPeriodEnd", K::Int, nullptr, ""},
    // 183 TournamentPlayerCommand
    {183, "tournamentId", K::UInt, nullptr, ""},
    {183, "command", K::UInt, nullptr, ""},
    {183, "playerEntryIdx", K::UInt, nullptr, ""},
    // 184 SubscribeTournament
    {184, "tournamentId", K::UInt, nullptr, ""},
    // 185 UnsubscribeTournament
    {185, "tournamentId", K::UInt, nullptr, ""},
    // 186 SetPassword
    {186, "playerId", K::UInt, nullptr, ""},
    {186, "newPassword", K::PasswordString, nullptr, ""},
    // 187 InterserverRebuyRequest
    {187, "clientMsgId", K::UInt, nullptr, ""},
    {187, "clientSessionId", K::UInt, nullptr, ""},
    {187, "serverCommand", K::UInt, nullptr, ""},
    {187, "tournamentId", K::UInt, nullptr, ""},
    {187, "playerId", K::UInt, nullptr, ""},
    {187, "playerEntryIdx", K::UInt, nullptr, ""},
    {187, "type", K::IntAsChar, nullptr, ""},
    // 188 InterserverRebuyResponse
    {188, "clientMsgId", K::UInt, nullptr, ""},
    {188, "clientSessionId", K::UInt, nullptr, ""},
    {188, "success", K::Bool, nullptr, ""},
    {188, "text", K::String, nullptr, ""},
    {188, "playerEntryIdx", K::UInt, nullptr, ""},
    // 190 ActiveServersList
    {190, "srcMsgId", K::UInt, nullptr, ""},
    {190, "servers", K::RecordList, "CServerInfo", ""},
    // 191 TableSitDownBuyInRangeRequest
    {191, "tableId", K::UInt, nullptr, ""},
    // 192 SitDownBuyInRangeResponse
    {192, "srcMsgId", K::UInt, nullptr, ""},
    {192, "minAmount", K::Funds, nullptr, ""},
    {192, "maxAmount", K::Funds, nullptr, ""},
    {192, "secondsRangeValid", K::UInt, nullptr, ""},
    // 193 GetTablesListForServer
    {193, "serverId", K::UInt, nullptr, ""},
    // 194 TableBroadcastChat
    {194, "chatMessage", K::RecordList, "CChatMessageInfo", ""},
    // 195 TournamentPrizeDistributionRequest
    {195, "tournamentId", K::UInt, nullptr, ""},
    // 196 TournamentPrizeDistributionResponse
    {196, "srcMsgId", K::UInt, nullptr, ""},
    {196, "distributionTable", K::RecordList, "CTournamentPrizeDistribution", ""},
    {196, "futurePrizeDistributionTable", K::RecordList, "CTournamentFuturePrizeDistribution", ""},
    // 197 CallbackMessagesSubscribe
    {197, "types", K::IntList, nullptr, ""},
    // 198 TournamentStartedCallback
    {198, "tournamentId", K::UInt, nullptr, ""},
    // 199 TournamentCompletedCallback
    {199, "tournamentId", K::UInt, nullptr, ""},
    // 200 UserLoggedInCallback
    {200, "playerId", K::UInt, nullptr, ""},
    {200, "playerNick", K::String, nullptr, ""},
    {200, "clientVersion", K::String, nullptr, ""},
    // 201 GameDoneCallback
    {201, "games", K::RecordList, "CGameDoneCallback", ""},
    // 202 WebApiTableChat
    {202, "tableId", K::UInt, nullptr, ""},
    {202, "chatMessage", K::RecordList, "CChatMessageInfo", ""},
    {202, "playerEntryIdx", K::UInt, nullptr, ""},
    {202, "playerId", K::UInt, nullptr, ""},
    // 203 InterserverTablePlayersListRequest
    {203, "clientMsgId", K::UInt, nullptr, ""},
    {203, "clientChannel", K::String, nullptr, ""},
    {203, "clientSessionId", K::UInt, nullptr, ""},
    {203, "tableId", K::UInt, nullptr, ""},
    // 204 InterserverTablePlayersListResponse
    {204, "srcMsgId", K::UInt, nullptr, ""},
    {204, "clientMsgId", K::UInt, nullptr, ""},
    {204, "clientChannel", K::String, nullptr, ""},
    {204, "clientSessionId", K::UInt, nullptr, ""},
    {204, "players", K::RecordList, "CTablePlayerInfoEx", ""},
    // 205 InterserverTableChatHistoryRequest
    {205, "clientMsgId", K::UInt, nullptr, ""},
    {205, "clientChannel", K::String, nullptr, ""},
    {205, "clientSessionId", K::UInt, nullptr, ""},
    {205, "tableId", K::UInt, nullptr, ""},
    // 206 InterserverTableChatHistoryResponse
    {206, "srcMsgId", K::UInt, nullptr, ""},
    {206, "clientMsgId", K::UInt, nullptr, ""},
    {206, "clientChannel", K::String, nullptr, ""},
    {206, "clientSessionId", K::UInt, nullptr, ""},
    {206, "chatMessages", K::RecordList, "CChatMessageInfo", ""},
    // 207 PlayerLeftTournamentCallback
    {207, "tournamentId", K::UInt, nullptr, ""},
    {207, "playerId", K::UInt, nullptr, ""},
    {207, "playerEntryIdx", K::UInt, nullptr, ""},
    {207, "schemeId", K::UInt, nullptr, ""},
    {207, "placeFrom", K::Int, nullptr, ""},
    {207, "placeTo", K::Int, nullptr, ""},
    {207, "prizePlace", K::Bool, nullptr, ""},
    {207, "mainPrizeAmount", K::Funds, nullptr, ""},
    // 210 GetPlayerIdByNick
    {210, "playerNick", K::String, nullptr, ""},
    // 211 CheckIfPlayerExists
    {211, "playerNick", K::String, nullptr, ""},
    // 212 InterserverAddAccumulatedMoneyToJackpot
    {212, "jackpotType", K::IntAsChar, nullptr, ""},
    {212, "accumulatedAmountX100", K::Funds, nullptr, ""},
    // 213 InterserverReserveJackpotRequest
    {213, "jackpotType", K::IntAsChar, nullptr, ""},
    {213, "minAmount", K::Funds, nullptr, ""},
    {213, "tableId", K::UInt, nullptr, ""},
    {213, "gameId", K::UInt, nullptr, ""},
    // 214 InterserverReserveJackpotResponse
    {214, "reserved", K::Bool, nullptr, ""},
    {214, "jackpotType", K::IntAsChar, nullptr, ""},
    {214, "availableAmount", K::Funds, nullptr, ""},
    {214, "tableId", K::UInt, nullptr, ""},
    {214, "gameId", K::UInt, nullptr, ""},
    // 215 InterserverReserveJackpotConfirmation
    {215, "success", K::Bool, nullptr, ""},
    {215, "jackpotType", K::IntAsChar, nullptr, ""},
    {215, "reservedAmount", K::Funds, nullptr, ""},
    {215, "jackpot", K::RecordList, "CPersonalJackpot", ""},
    {215, "tableId", K::UInt, nullptr, ""},
    {215, "gameId", K::UInt, nullptr, ""},
    // 216 InterserverTableInfoRequest
    {216, "clientMsgId", K::UInt, nullptr, ""},
    {216, "clientChannel", K::String, nullptr, ""},
    {216, "clientSessionId", K::UInt, nullptr, ""},
    {216, "tableId", K::UInt, nullptr, ""},
    // 217 InterserverTableInfoResponse
    {217, "srcMsgId", K::UInt, nullptr, ""},
    {217, "clientMsgId", K::UInt, nullptr, ""},
    {217, "clientChannel", K::String, nullptr, ""},
    {217, "clientSessionId", K::UInt, nullptr, ""},
    {217, "tableInfo", K::Record, "CTableInfo", ""},
    // 218 DisablePlayerChatByPlayerId
    {218, "tableId", K::UInt, nullptr, ""},
    {218, "playerId", K::UInt, nullptr, ""},
    // 219 EnablePlayerChatByPlayerId
    {219, "tableId", K::UInt, nullptr, ""},
    {219, "playerId", K::UInt, nullptr, ""},
    // 221 TournamentPrizeSchemeListResponse
    {221, "srcMsgId", K::UInt, nullptr, ""},
    {221, "schemes", K::RecordList, "CTournamentPrizeScheme", ""},
    // 222 InterserverPrizeCalcRequest
    {222, "tournamentId", K::UInt, nullptr, ""},
    {222, "playerId", K::UInt, nullptr, ""},
    {222, "playerEntryIdx", K::UInt, nullptr, ""},
    {222, "schemeId", K::UInt, nullptr, ""},
    {222, "virtualPrizePool", K::Funds, nullptr, ""},
    {222, "placeFrom", K::UInt, nullptr, ""},
    {222, "placeTo", K::UInt, nullptr, ""},
    // 223 InterserverPrizeCalcResponse
    {223, "srcMsgId", K::UInt, nullptr, ""},
    {223, "tournamentId", K::UInt, nullptr, ""},
    {223, "playerId", K::UInt, nullptr, ""},
    {223, "playerEntryIdx", K::UInt, nullptr, ""},
    {223, "mainPrizeAmount", K::Funds, nullptr, ""},
    {223, "secondPrizeAmount", K::Funds, nullptr, ""},
    {223, "success", K::Bool, nullptr, ""},
    {223, "message", K::String, nullptr, ""},
    // 224 BanPlayerChat
    {224, "playerId", K::UInt, nullptr, ""},
    {224, "clockLimit", K::Int, nullptr, "Expiration of ban"},
    // 225 UnbanPlayerChat
    {225, "playerId", K::UInt, nullptr, ""},
    // 227 LeaveTableWithoutUnsubsribe
    {227, "tableId", K::UInt, nullptr, ""},
    {227, "playerEntryIdx", K::UInt, nullptr, ""},
    {227, "tbtLeaveMethod", K::IntAsChar, nullptr, ""},
    // 228 InterserverLateRegistrationRequest
    {228, "clientMsgId", K::UInt, nullptr, ""},
    {228, "clientChannel", K::String, nullptr, ""},
    {228, "clientSessionId", K::UInt, nullptr, ""},
    {228, "tournamentId", K::UInt, nullptr, ""},
    {228, "info", K::Record, "CPlayerInTournamentInfo", ""},
    {228, "withoutPayment", K::Bool, nullptr, ""},
    {228, "withTicket", K::Bool, nullptr, ""},
    {228, "satelliteId", K::UInt, nullptr, ""},
    {228, "playerId", K::UInt, nullptr, ""},
    {228, "couponId", K::UInt, nullptr, ""},
    {228, "grantTicketId", K::UInt, nullptr, ""},
    {228, "spinTournamentMassRegisterRequestId", K::UInt, nullptr, ""},
    {228, "ipAddressRegisteredFrom", K::String, nullptr, ""},
    // 229 InterserverLateRegistrationResponse
    {229, "srcMsgId", K::UInt, nullptr, ""},
    {229, "clientMsgId", K::UInt, nullptr, ""},
    {229, "clientChannel", K::String, nullptr, ""},
    {229, "clientSessionId", K::UInt, nullptr, ""},
    {229, "success", K::Bool, nullptr, ""},
    {229, "withoutPayment", K::Bool, nullptr, ""},
    {229, "withTicket", K::Bool, nullptr, ""},
    {229, "satelliteId", K::UInt, nullptr, ""},
    {229, "tournamentId", K::UInt, nullptr, ""},
    {229, "playerId", K::UInt, nullptr, ""},
    {229, "couponId", K::UInt, nullptr, ""},
    {229, "grantTicketId", K::UInt, nullptr, ""},
    {229, "info", K::Record, "CPlayerInTournamentInfo", ""},
    {229, "spinTournamentMassRegisterRequestId", K::UInt, nullptr, ""},
    {229, "ipAddressRegisteredFrom", K::String, nullptr, ""},
    // 230 InterserverUpdatePlayerInTournamentInfo
    {230, "tournamentId", K::UInt, nullptr, ""},
    {230, "info", K::Record, "CPlayerInTournamentInfo", ""},
    // 231 ClientSeatsForReplay
    {231, "tableId", K::UInt, nullptr, ""},
    {231, "gameId", K::UInt, nullptr, ""},
    {231, "seats", K::ClientSeatList, nullptr, ""},
    // 232 PlayerBalanceChangedCallback
    {232, "playerId", K::UInt, nullptr, ""},
    {232, "moneyType", K::Int, nullptr, ""},
    {232, "newAmount", K::Funds, nullptr, ""},
    {232, "oldAmount", K::Funds, nullptr, ""},
    // 234 PlayerLeaveTableCallback
    {234, "playerId", K::UInt, nullptr, ""},
    {234, "tableId", K::UInt, nullptr, ""},
    {234, "amount", K::Funds, nullptr, ""},
    // 235 TournamentStateChanged
    {235, "tournamentId", K::UInt, nullptr, ""},
    {235, "state", K::IntAsChar, nullptr, ""},
    // 236 PlayersPlacesInTournamentChanged
    {236, "players", K::IntList, nullptr, ""},
    // 237 RemoveTournament
    {237, "tournamentId", K::UInt, nullptr, ""},
    // 238 ReturnBuyInAndEntryFee
    {238, "tournamentId", K::UInt, nullptr, ""},
    {238, "info", K::RecordList, "CBuyInAndEntryFeeReturn", ""},
    // 239 IssueCoupons
    {239, "value", K::Funds, nullptr, ""},
    {239, "type", K::IntAsChar, nullptr, ""},
    {239, "expirationDate", K::String, nullptr, ""},
    {239, "number", K::UInt, nullptr, ""},
    // 240 GiveCouponToPlayer
    {240, "playerId", K::UInt, nullptr, ""},
    {240, "couponId", K::UInt, nullptr, ""},
    // 241 TakeCouponFromPlayer
    {241, "couponId", K::UInt, nullptr, ""},
    // 242 GetCouponsListForPlayer
    {242, "playerId", K::UInt, nullptr, ""},
    // 243 CouponsListForPlayer
    {243, "srcMsgId", K::UInt, nullptr, ""},
    {243, "coupons", K::RecordList, "CCouponInfo", ""},
    // 244 GetTotalBalance
    {244, "moneyType", K::Int, nullptr, ""},
    // 245 TotalBalanceResult
    {245, "srcMsgId", K::UInt, nullptr, ""},
    {245, "amount", K::Funds, nullptr, ""},
    // 246 GetPlayerTournaments
    {246, "playerId", K::UInt, nullptr, ""},
    // 247 PlayerTournaments
    {247, "srcMsgId", K::UInt, nullptr, ""},
    {247, "playerId", K::UInt, nullptr, ""},
    {247, "tournaments", K::IntList, nullptr, ""},
    // 248 ActivateAccountByNick
    {248, "nick", K::String, nullptr, ""},
    {248, "activationCode", K::String, nullptr, ""},
    // 249 PlayerRegisteredCallback
    {249, "playerId", K::UInt, nullptr, ""},
    {249, "activationCode", K::String, nullptr, ""},
    // 250 ExternalMoneyGetCashCallback
    {250, "transactionId", K::UInt, nullptr, ""},
    {250, "playerId", K::UInt, nullptr, ""},
    {250, "playerEntryIdx", K::UInt, nullptr, ""},
    {250, "moneyType", K::IntAsChar, nullptr, ""},
    {250, "amount", K::Funds, nullptr, ""},
    {250, "tableId", K::UInt, nullptr, ""},
    {250, "tournamentId", K::UInt, nullptr, ""},
    {250, "transactionType", K::UInt, nullptr, ""},
    // 251 ExternalMoneyGetCashResult
    {251, "transactionId", K::UInt, nullptr, ""},
    {251, "success", K::Bool, nullptr, ""},
    {251, "cause", K::String, nullptr, ""},
    // 252 ExternalMoneyReturnCashCallback
    {252, "transactionId", K::UInt, nullptr, ""},
    {252, "playerId", K::UInt, nullptr, ""},
    {252, "playerEntryIdx", K::UInt, nullptr, ""},
    {252, "moneyType", K::IntAsChar, nullptr, ""},
    {252, "amount", K::Funds, nullptr, ""},
    {252, "tableId", K::UInt, nullptr, ""},
    {252, "tournamentId", K::UInt, nullptr, ""},
    {252, "transactionType", K::UInt, nullptr, ""},
    // 253 ExternalMoneyReturnCashConfirm
    {253, "transactionId", K::UInt, nullptr, ""},
    // 254 PlayerAccountChangedCallback
    {254, "playerId", K::UInt, nullptr, ""},
    {254, "accountChangedReasonType", K::IntAsChar, nullptr, ""},
    // 255 PlayerWinInTournamentCallback
    {255, "playerId", K::UInt, nullptr, ""},
    {255, "tournId", K::UInt, nullptr, ""},
    {255, "tournName", K::String, nullptr, ""},
    {255, "placeFrom", K::Int, nullptr, ""},
    {255, "placeTo", K::Int, nullptr, ""},
    {255, "amount", K::Funds, nullptr, ""},
    // 256 p2pTransferCallback
    {256, "senderId", K::UInt, nullptr, ""},
    {256, "receiverId", K::UInt, nullptr, ""},
    {256, "moneyType", K::IntAsChar, nullptr, ""},
    {256, "amount", K::Funds, nullptr, ""},
    {256, "request", K::Bool, nullptr, ""},
    {256, "success", K::Bool, nullptr, ""},
    // 257 TournamentPlayerRegisterResultCallback
    {257, "tournamentId", K::UInt, nullptr, ""},
    {257, "playerId", K::UInt, nullptr, ""},
    {257, "playerEntryIdx", K::UInt, nullptr, ""},
    {257, "success", K::Bool, nullptr, ""},
    {257, "cause", K::String, nullptr, ""},
    // 258 TournamentStateChangedCallback
    {258, "tournamentId", K::UInt, nullptr, ""},
    {258, "state", K::IntAsChar, nullptr, ""},
    // 259 TournamentForceSeatingEnd
    {259, "tournamentId", K::UInt, nullptr, ""},
    // 260 CheckUserInGroup
    {260, "userId", K::UInt, nullptr, ""},
    {260, "group", K::String, nullptr, ""},
    // 261 InterserverTournamentLateInviteRequest
    {261, "playerId", K::UInt, nullptr, ""},
    // 262 InterserverTournamentLateInviteResponse
    {262, "srcMsgId", K::UInt, nullptr, ""},
    {262, "playerId", K::UInt, nullptr, ""},
    {262, "tournaments", K::UIntList, nullptr, ""},
    {262, "tournamentsEntryCnt", K::UIntList, nullptr, ""},
    // 263 LeaveTournament
    {263, "tournamentId", K::UInt, nullptr, ""},
    {263, "playerEntryIdx", K::UInt, nullptr, ""},
    // 264 ExternalCustomMoneyOperation
    {264, "transactionType", K::Int, nullptr, ""},
    {264, "moneyType", K::Int, nullptr, ""},
    {264, "playerId", K::UInt, nullptr, ""},
    {264, "amount", K::Funds, nullptr, ""},
    {264, "paramNotes", K::String, nullptr, ""},
    {264, "subtype", K::Int, nullptr, ""},
    {264, "transactionPendedState", K::Int, nullptr, ""},
    // 265 InterserverTournamentPlayersSeatedDown
    {265, "tournamentId", K::UInt, nullptr, ""},
    {265, "firstSeating", K::Bool, nullptr, ""},
    {265, "players", K::RecordList, "CTournamentPlayerSeatedDown", ""},
    // 266 TournamentPlayersSeatedDownCallback
    {266, "tournamentId", K::UInt, nullptr, ""},
    {266, "players", K::RecordList, "CTournamentPlayerSeatedDown", ""},
    // 267 ClientPlayNowRequest
    {267, "gameType", K::IntAsChar, nullptr, ""},
    {267, "strategy", K::String, nullptr, ""},
    {267, "moneyType", K::IntAsChar, nullptr, ""},
    {267, "cashAmount", K::Funds, nullptr, ""},
    {267, "withSitdown", K::Bool, nullptr, ""},
    // 268 ClientPlayNowResponse
    {268, "srcMsgId", K::UInt, nullptr, ""},
    {268, "success", K::Bool, nullptr, ""},
    {268, "text", K::String, nullptr, ""},
    {268, "tableSeats", K::RecordList, "CTableSeat", ""},
    {268, "tables", K::RecordList, "CTableInfo", ""},
    // 269 PlayerSeatedDownCallback
    {269, "playerId", K::UInt, nullptr, ""},
    {269, "tableId", K::UInt, nullptr, ""},
    {269, "entryCnt", K::UInt, nullptr, ""},
    // 270 TournamentForceKnockOutUnseatedPlayers
    {270, "tournamentId", K::UInt, nullptr, ""},
    // 271 PlayerSeatedDownNotification
    {271, "playerId", K::UInt, nullptr, ""},
    {271, "tableId", K::UInt, nullptr, ""},
    {271, "entryCnt", K::UInt, nullptr, ""},
    // 272 InterserverTournamentResultAfterLateRegistrationFinished
    {272, "playerId", K::UInt, nullptr, ""},
    {272, "playerEntryIdx", K::UInt, nullptr, ""},
    {272, "tournamentId", K::UInt, nullptr, ""},
    {272, "fromPlace", K::Int, nullptr, ""},
    {272, "toPlace", K::Int, nullptr, ""},
    {272, "mainPrize", K::Funds, nullptr, ""},
    {272, "secondPrize", K::Funds, nullptr, ""},
    {272, "withPrize", K::Bool, nullptr, ""},
    {272, "wonTicket", K::Bool, nullptr, ""},
    {272, "numberRebuy", K::UInt, nullptr, ""},
    {272, "numberAddon", K::UInt, nullptr, ""},
    {272, "extraBuyInByRebuy", K::Funds, nullptr, ""},
    {272, "extraBuyInByAddon", K::Funds, nullptr, ""},
    {272, "bountyPrize", K::Funds, nullptr, ""},
    // 273 TournamentResultAfterLateRegistrationFinished
    {273, "tournamentId", K::UInt, nullptr, ""},
    {273, "playerEntryIdx", K::UInt, nullptr, ""},
    {273, "withPrize", K::Bool, nullptr, ""},
    {273, "text", K::String, nullptr, ""},
    // 274 ResendActivationCode
    {274, "nick", K::String, nullptr, ""},
    {274, "password", K::PasswordString, nullptr, ""},
    // 275 ResendActivationCodeCallback
    {275, "playerId", K::UInt, nullptr, ""},
    {275, "activationCode", K::String, nullptr, ""},
    // 278 InterserverLogoutConfirm
    {278, "internalRequestId", K::UInt, nullptr, ""},
    // 279 GetSubsribedTablesByPlayerId
    {279, "playerId", K::UInt, nullptr, ""},
    // 280 InterserverSubscribedTablesRequest
    {280, "internalRequestId", K::UInt, nullptr, ""},
    {280, "playerId", K::UInt, nullptr, ""},
    // 281 InterserverSubscribedTablesResponse
    {281, "internalRequestId", K::UInt, nullptr, ""},
    {281, "tables", K::RecordList, "CTableInfo", ""},
    {281, "playerEntryIdxs", K::UIntList, nullptr, ""},
    // 282 GetPlayerBalanceWithTableStacks
    {282, "playerId", K::UInt, nullptr, ""},
    {282, "moneyType", K::Int, nullptr, ""},
    // 283 PlayerBalanceWithTableStacks
    {283, "srcMsgId", K::UInt, nullptr, ""},
    {283, "balance", K::Funds, nullptr, ""},
    {283, "tableStacks", K::Funds, nullptr, ""},
    {283, "cashInfoList", K::RecordList, "CCashInfo", ""},
    // 284 InterserverGetPlayerTableStacks
    {284, "internalRequestId", K::UInt, nullptr, ""},
    {284, "playerId", K::UInt, nullptr, ""},
    {284, "moneyType", K::Int, nullptr, ""},
    // 285 InterserverPlayerTableStacks
    {285, "internalRequestId", K::UInt, nullptr, ""},
    {285, "tableStacks", K::Funds, nullptr, ""},
    {285, "cashInfoList", K::RecordList, "CCashInfo", ""},
    // 287 PlayersOnline
    {287, "srcMsgId", K::UInt, nullptr, ""},
    {287, "players", K::RecordList, "CConnectedPlayerInfo", ""},
    // 288 GetPlayersByPartOfNick
    {288, "pattern", K::String, nullptr, ""},
    // 289 PlayerInfoLightList
    {289, "srcMsgId", K::UInt, nullptr, ""},
    {289, "players", K::RecordList, "CPlayerInfoLight", ""},
    // 291 LobbyChatHistory
    {291, "srcMsgId", K::UInt, nullptr, ""},
    {291, "chatMessages", K::RecordList, "CChatMessageInfo", ""},
    // 292 LobbyCustomTextMessage
    {292, "type", K::Int, nullptr, ""},
    {292, "message", K::String, nullptr, ""},
    // 293 SendLobbyCustomTextMessageToPlayer
    {293, "playerId", K::UInt, nullptr, ""},
    {293, "type", K::Int, nullptr, ""},
    {293, "message", K::String, nullptr, ""},
    // 294 FirstAchievementCallback
    {294, "playerId", K::UInt, nullptr, ""},
    {294, "type", K::UInt, nullptr, ""},
    {294, "stamp", K::String, nullptr, ""},
    {294, "tableId", K::UInt, nullptr, ""},
    // 295 GetFirstPartOfTablesList
    {295, "gameType", K::IntAsChar, nullptr, ""},
    {295, "maxNumberOfTables", K::UInt, nullptr, ""},
    {295, "filter", K::String, nullptr, ""},
    // 296 GetPartOfTablesList
    {296, "gameType", K::IntAsChar, nullptr, ""},
    {296, "tableIndexFrom", K::UInt, nullptr, ""},
    {296, "tableIndexTo", K::UInt, nullptr, ""},
    // 297 PartOfTablesList
    {297, "srcMsgId", K::UInt, nullptr, ""},
    {297, "tableIndexFrom", K::UInt, nullptr, ""},
    {297, "tableIndexTo", K::UInt, nullptr, ""},
    {297, "totalSizeOfTablesList", K::UInt, nullptr, ""},
    {297, "tables", K::RecordList, "CTableInfo", ""},
    {297, "snapshotExpired", K::Bool, nullptr, ""},
    // 298 RequestMoneyTransferWebAPIPlayerToPlayer
    {298, "senderPlayerId", K::UInt, nullptr, ""},
    {298, "recipientPlayerId", K::UInt, nullptr, ""},
    {298, "amount", K::Funds, nullptr, ""},
    {298, "moneyType", K::Int, nullptr, ""},
    {298, "notes", K::String, nullptr, ""},
    {298, "recipientBalanceChangeImmediately", K::Bool, nullptr, ""},
    // 299 ConfirmCustomTransaction
    {299, "transactionId", K::UInt, nullptr, ""},
    {299, "notes", K::String, nullptr, ""},
    // 304 PlayerRateChangedCallback
    {304, "playerId", K::UInt, nullptr, ""},
    {304, "newPlayerRate", K::UInt, nullptr, ""},
    // 307 PlayEx
    {307, "tableId", K::UInt, nullptr, "table where chat message occurs"},
    {307, "action", K::IntAsChar, nullptr, ""},
    {307, "funds", K::Funds, nullptr, "funds for unlimited games"},
    {307, "cardIndexes", K::IntList, nullptr, "card indexes to discard"},
    {307, "playerEntryIdx", K::UInt, nullptr, ""},
    // 309 FrontEndServersList
    {309, "srcMsgId", K::UInt, nullptr, ""},
    {309, "lsProxyListeners", K::RecordList, "CListenerInfo", ""},
    {309, "gsProxyListeners", K::RecordList, "CListenerInfo", ""},
    // 310 SubscribeLobbyTournamentChat
    {310, "tournamentId", K::UInt, nullptr, ""},
    // 311 UnsubscribeLobbyTournamentChat
    {311, "tournamentId", K::UInt, nullptr, ""},
    // 312 LobbyTournamentChat
    {312, "tournamentId", K::UInt, nullptr, ""},
    {312, "chatMessages", K::RecordList, "CChatMessageInfo", ""},
    // 313 ReplicatedLobbyTournamentChat
    {313, "tournamentId", K::UInt, nullptr, ""},
    {313, "chatMessages", K::RecordList, "CChatMessageInfo", ""},
    // 314 PlayersToWinTicketPriceInsteadOfTicket
    {314, "tournamentId", K::UInt, nullptr, ""},
    {314, "players", K::IntList, nullptr, ""},
    {314, "playersEntryIdx", K::UIntList, nullptr, ""},
    // 315 AccountValidationExternalServiceCallback
    {315, "requestId", K::UInt, nullptr, ""},
    {315, "nick", K::String, nullptr, ""},
    // 316 AccountValidationExternalServiceResult
    {316, "requestId", K::UInt, nullptr, ""},
    {316, "success", K::Bool, nullptr, ""},
    {316, "cause", K::String, nullptr, ""},
    // 317 PlayerUnregisteredFromTournamentCallback
    {317, "playerId", K::UInt, nullptr, ""},
    {317, "tournamentId", K::UInt, nullptr, ""},
    {317, "playerEntryIdx", K::UInt, nullptr, ""},
    // 318 GetReadyForSynchronizedBreak
    {318, "tournamentIds", K::UIntList, nullptr, ""},
    // 319 TournamentReadyForSynchronizedBreak
    {319, "tournamentId", K::UInt, nullptr, ""},
    // 320 StartSynchronizedBreak
    {320, "tournamentIds", K::UIntList, nullptr, ""},
    // 323 UpdateWaitListSizeMessage
    {323, "tableId", K::UInt, nullptr, ""},
    {323, "waitListSize", K::UInt, nullptr, ""},
    // 325 GetPrizeTablesMessageResponse
    {325, "srcMsgId", K::UInt, nullptr, ""},
    {325, "list", K::StringList, nullptr, ""},
    // 326 emailChangedCallbackMessage
    {326, "playerId", K::UInt, nullptr, ""},
    {326, "newEmail", K::String, nullptr, ""},
    {326, "activationCode", K::String, nullptr, ""},
    // 327 ExternalJackpotAdd
    {327, "jackpotType", K::IntAsChar, nullptr, ""},
    {327, "amount", K::Funds, nullptr, ""},
    // 328 TablePlayerStatisticRequest
    {328, "tableId", K::UInt, nullptr, ""},
    {328, "playerEntryIdx", K::UInt, nullptr, ""},
    // 329 TablePlayerStatisticResponse
    {329, "srcMsgId", K::UInt, nullptr, ""},
    {329, "playersStatistic", K::RecordList, "CPlayerStatisticInfo", ""},
    // 330 InterserverPlayerStatisticRequest
    {330, "clientMsgId", K::UInt, nullptr, ""},
    {330, "clientSessionId", K::UInt, nullptr, ""},
    {330, "clientChannel", K::String, nullptr, ""},
    {330, "player1Id", K::UInt, nullptr, ""},
    {330, "playersIdxs", K::UIntList, nullptr, ""},
    {330, "isTournamentTable", K::Bool, nullptr, ""},
    // 331 InterserverPlayerStatisticResponse
    {331, "clientMsgId", K::UInt, nullptr, ""},
    {331, "clientSessionId", K::UInt, nullptr, ""},
    {331, "clientChannel", K::String, nullptr, ""},
    {331, "playersStatistic", K::RecordList, "CPlayerStatisticInfo", ""},
    // 332 GeoIPLoginProhibitedCallback
    {332, "playerId", K::UInt, nullptr, ""},
    {332, "ip", K::String, nullptr, ""},
    {332, "country", K::String, nullptr, ""},
    // 333 CreateGrantTicket
    {333, "isTemplate", K::Bool, nullptr, ""},
    {333, "name", K::String, nullptr, ""},
    {333, "ticketTTLInHours", K::UInt, nullptr, ""},
    {333, "status", K::IntAsChar, nullptr, ""},
    {333, "expirationDate", K::String, nullptr, ""},
    {333, "amount", K::Funds, nullptr, ""},
    {333, "moneyType", K::IntAsChar, nullptr, ""},
    {333, "isConvertible", K::Bool, nullptr, ""},
    {333, "playerId", K::UInt, nullptr, ""},
    {333, "hidden", K::Bool, nullptr, ""},
    {333, "autoreg", K::Bool, nullptr, ""},
    {333, "isRakeFree", K::Bool, nullptr, ""},
    {333, "isUnregisterPossible", K::Bool, nullptr, ""},
    {333, "isValidForReentry", K::Bool, nullptr, ""},
    // 334 GrantTicketOperation
    {334, "operation", K::IntAsChar, nullptr, ""},
    {334, "tournamentId", K::UInt, nullptr, ""},
    {334, "grantTicketId", K::UInt, nullptr, ""},
    {334, "activityId", K::UInt, nullptr, ""},
    {334, "playerId", K::UInt, nullptr, ""},
    // 336 GrantTicketListResponse
    {336, "srcMsgId", K::UInt, nullptr, ""},
    {336, "items", K::RecordList, "CGrantTicketInfo", ""},
    // 337 ConvertGrantTicketToMoney
    {337, "grantTicketId", K::UInt, nullptr, ""},
    // 338 GetTournamentsListForGrantTicket
    {338, "grantTicketId", K::UInt, nullptr, ""},
    // 339 TournamentsListForGrantTicket
    {339, "srcMsgId", K::UInt, nullptr, ""},
    {339, "tournaments", K::RecordList, "CTournamentInfo", ""},
    // 340 UpdateTournamentAfterRegistration
    {340, "info", K::Record, "CTournamentInfoEx", ""},
    {340, "playerId", K::UInt, nullptr, ""},
    // 341 GrantTicketListForTournamentRequest
    {341, "tournamentId", K::UInt, nullptr, ""},
    // 342 GrantTicketListForTournamentResponse
    {342, "srcMsgId", K::UInt, nullptr, ""},
    {342, "items", K::RecordList, "CGrantTicketInfo", ""},
    // 343 MakeGrantTicketExpireImmediately
    {343, "grantTicketId", K::UInt, nullptr, ""},
    // 344 GetCooperativeBlockRequest
    {344, "playerId", K::UInt, nullptr, ""},
    {344, "secondId", K::UInt, nullptr, ""},
    // 345 GetCooperativeBlockResponse
    {345, "srcMsgId", K::UInt, nullptr, ""},
    {345, "success", K::Bool, nullptr, ""},
    {345, "block_cash", K::Bool, nullptr, ""},
    {345, "block_mtt", K::Bool, nullptr, ""},
    {345, "block_sng", K::Bool, nullptr, ""},
    {345, "block_transfer", K::Bool, nullptr, ""},
    // 346 ChangeCooperativeBlock
    {346, "playerId", K::UInt, nullptr, ""},
    {346, "secondId", K::UInt, nullptr, ""},
    {346, "block_cash", K::Bool, nullptr, ""},
    {346, "block_mtt", K::Bool, nullptr, ""},
    {346, "block_sng", K::Bool, nullptr, ""},
    {346, "block_transfer", K::Bool, nullptr, ""},
    // 347 DeleteCooperativeBlock
    {347, "playerId", K::UInt, nullptr, ""},
    {347, "secondId", K::UInt, nullptr, ""},
    // 348 ChangeNotificationDetails
    {348, "notificationLang", K::String, nullptr, ""},
    {348, "sendInfoNotifications", K::Bool, nullptr, ""},
    {348, "sendSystemNotifications", K::Bool, nullptr, ""},
    // 349 PlayersAwaitingRebuy
    {349, "tableId", K::UInt, nullptr, ""},
    {349, "secondsLeft", K::UInt, nullptr, ""},
    {349, "playerIdxs", K::UIntList, nullptr, ""},
    {349, "playersEntryIdxs", K::UIntList, nullptr, ""},
    // 350 SafeBlockPlayer
    {350, "playerId", K::UInt, nullptr, ""},
    {350, "clockLimit", K::Int, nullptr, ""},
    {350, "reason", K::IntAsChar, nullptr, ""},
    {350, "notes", K::String, nullptr, ""},
    // 351 SafeUnblockPlayer
    {351, "playerId", K::UInt, nullptr, ""},
    // 352 InterserverSafeBlockPlayerRequest
    {352, "internalRequestId", K::UInt, nullptr, ""},
    {352, "playerId", K::UInt, nullptr, ""},
    {352, "blockExpiration", K::String, nullptr, ""},
    // 353 InterserverSafeBlockPlayerResponse
    {353, "internalRequestId", K::UInt, nullptr, ""},
    {353, "success", K::Bool, nullptr, ""},
    // 354 InterserverSafeUnblockPlayerRequest
    {354, "internalRequestId", K::UInt, nullptr, ""},
    {354, "playerId", K::UInt, nullptr, ""},
    // 355 InterserverSafeUnblockPlayerResponse
    {355, "internalRequestId", K::UInt, nullptr, ""},
    // 357 HistoryPlayerInTournamentResponse
    {357, "srcMsgId", K::UInt, nullptr, ""},
    {357, "items", K::RecordList, "CHistoryPlayerInTournamentRec", ""},
    // 358 SetDeviceLabel
    {358, "deviceLabel", K::String, nullptr, ""},
    // 359 LobbyNumPlayerDisconnectionsExceeded
    {359, "playerId", K::UInt, nullptr, ""},
    {359, "numDisconnections", K::Int, nullptr, "Number of disconnections"},
    // 360 LobbyNumPlayerDisconnectionsExceededCallback
    {360, "playerId", K::UInt, nullptr, ""},
    {360, "numDisconnections", K::Int, nullptr, "Number of disconnections"},
    // 361 GrantTicketTournamentSatteliteRequest
    {361, "tournamentId", K::UInt, nullptr, ""},
    // 362 GrantTicketTournamentSatteliteResponse
    {362, "srcMsgId", K::UInt, nullptr, ""},
    {362, "tournaments", K::RecordList, "CTournamentInfo", ""},
    // 363 TournamentSpinPrizeIsKnown
    {363, "tournamentId", K::UInt, nullptr, ""},
    {363, "totalPrizeAmount", K::Funds, nullptr, ""},
    // 364 RegisterInSpinTournamentsRequest
    {364, "moneyType", K::IntAsChar, nullptr, ""},
    {364, "buyInFrom", K::Funds, nullptr, ""},
    {364, "buyInTo", K::Funds, nullptr, ""},
    {364, "numberOfTournaments", K::UInt, nullptr, ""},
    // 365 RegisterInSpinTournamentsResponse
    {365, "srcMsgId", K::UInt, nullptr, ""},
    {365, "tournamentIdxs", K::UIntList, nullptr, ""},
    {365, "success", K::Bool, nullptr, ""},
    {365, "text", K::String, nullptr, ""},
    // 367 ConvertGrantTicketToMoneyCallback
    {367, "playerId", K::UInt, nullptr, ""},
    {367, "grantTicketId", K::UInt, nullptr, ""},
    // 368 ZevazMoneyTransactioningP2PTransfer
    {368, "srcPlayerId", K::UInt, nullptr, ""},
    {368, "srcMoneyType", K::IntAsChar, nullptr, ""},
    {368, "srcAmount", K::Funds, nullptr, ""},
    {368, "srcSubType", K::Int, nullptr, ""},
    {368, "srcNotes", K::String, nullptr, ""},
    {368, "dstPlayerId", K::UInt, nullptr, ""},
    {368, "dstMoneyType", K::IntAsChar, nullptr, ""},
    {368, "dstAmount", K::Funds, nullptr, ""},
    {368, "dstSubType", K::Int, nullptr, ""},
    {368, "dstNotes", K::String, nullptr, ""},
    // 370 SendUserDetails
    {370, "playerId", K::UInt, nullptr, ""},
    // 371 GetPlayerIdByNick
    {371, "email", K::String, nullptr, ""},
    // 381 UpdateRegistrationInfo
    {381, "firstName", K::String, nullptr, ""},
    {381, "familyName", K::String, nullptr, ""},
    {381, "country", K::String, nullptr, ""},
    {381, "city", K::String, nullptr, ""},
    {381, "dob", K::String, nullptr, ""},
    {381, "gender", K::IntAsChar, nullptr, ""},
    // 382 LobbySetPlayerSessionRealIp
    {382, "auth", K::String, nullptr, ""},
    {382, "ip", K::String, nullptr, ""},
    {382, "clientChannel", K::String, nullptr, ""},
    {382, "serverType", K::String, nullptr, ""},
    // 383 InterserverSetPlayerSessionRealIp
    {383, "auth", K::String, nullptr, ""},
    {383, "ip", K::String, nullptr, ""},
    // 384 SpinTournamentExtendedInfo
    {384, "tournamentId", K::UInt, nullptr, ""},
    {384, "allPossiblePrizePools", K::FundsList, nullptr, ""},
    // 385 CustomOptionsQuery
    {385, "playerId", K::UInt, nullptr, ""},
    {385, "operation", K::UInt, nullptr, ""},
    {385, "optionsList", K::RecordList, "CPlayerOptionInfo", ""},
    // 386 CustomOptionsList
    {386, "srcMsgId", K::UInt, nullptr, ""},
    {386, "optionsList", K::RecordList, "CPlayerOptionInfo", ""},
    // 388 PlayerEntrySeatedDownCallback
    {388, "playerId", K::UInt, nullptr, ""},
    {388, "tableId", K::UInt, nullptr, ""},
    {388, "playerEntryIdx", K::UInt, nullptr, ""},
    // 389 PlayerEntrySeatedDownNotification
    {389, "playerId", K::UInt, nullptr, ""},
    {389, "tableId", K::UInt, nullptr, ""},
    {389, "playerEntryIdx", K::UInt, nullptr, ""},
    // 390 GroupActivityOperation
    {390, "operation", K::IntAsChar, nullptr, ""},
    {390, "name", K::String, nullptr, ""},
    {390, "gaType", K::IntAsChar, nullptr, ""},
    {390, "canObserve", K::Bool, nullptr, ""},
    {390, "canPlay", K::Bool, nullptr, ""},
    {390, "playerId", K::UInt, nullptr, ""},
    {390, "tableId", K::UInt, nullptr, ""},
    {390, "tournamentId", K::UInt, nullptr, ""},
    {390, "groupActivityId", K::UInt, nullptr, ""},
    // 391 GroupActivityInterserverOperation
    {391, "operation", K::IntAsChar, nullptr, ""},
    {391, "playerId", K::UInt, nullptr, ""},
    {391, "items", K::RecordList, "CPlayerGroupAssignment", ""},
    // 395 MaintenanceBroadcast
    {395, "msgText", K::String, nullptr, ""},
    // 397 BountyPlayersListManagement
    {397, "tournamentId", K::UInt, nullptr, ""},
    {397, "playerId", K::UInt, nullptr, ""},
    {397, "operation", K::Int, nullptr, ""},
    // 398 GetBountyPlayersList
    {398, "tournamentId", K::UInt, nullptr, ""},
    // 399 bountyPlayersList
    {399, "srcMsgId", K::UInt, nullptr, ""},
    {399, "tournamentId", K::UInt, nullptr, ""},
    {399, "bountyPlayers", K::RecordList, "CBountyPlayerInfo", ""},
    // 400 GetBountyKnockoutList
    {400, "tournamentId", K::UInt, nullptr, ""},
    {400, "playerId", K::UInt, nullptr, ""},
    // 401 bountyKnockoutList
    {401, "srcMsgId", K::UInt, nullptr, ""},
    {401, "tournamentId", K::UInt, nullptr, ""},
    {401, "playerId", K::UInt, nullptr, ""},
    {401, "bountyKnockouts", K::RecordList, "CBountyKnockoutInfo", ""},
    // 402 PlayerMakeBountyKnockout
    {402, "tournamentOwnerId", K::UInt, nullptr, ""},
    {402, "tournamentType", K::IntAsChar, nullptr, ""},
    {402, "tournamentId", K::UInt, nullptr, ""},
    {402, "tableId", K::UInt, nullptr, ""},
    {402, "winnerPlayerId", K::UInt, nullptr, ""},
    {402, "winnerPlayerEntryIdx", K::UInt, nullptr, ""},
    {402, "looserPlayerId", K::UInt, nullptr, ""},
    {402, "looserPlayerEntryIdx", K::UInt, nullptr, ""},
    {402, "prizeKind", K::Int, nullptr, ""},
    {402, "prizeFunds", K::Funds, nullptr, ""},
    {402, "winnerBountyGain", K::Funds, nullptr, ""},
    {402, "moneyType", K::IntAsChar, nullptr, ""},
    // 403 ControlBountyNotification
    {403, "tournamentId", K::UInt, nullptr, ""},
    {403, "playerId", K::UInt, nullptr, ""},
    {403, "operation", K::Int, nullptr, ""},
    // 404 ExternalSystemTableNotification
    {404, "eventType", K::IntAsChar, nullptr, ""},
    {404, "timeStamp", K::String, nullptr, ""},
    {404, "isAutoAction", K::Bool, nullptr, ""},
    {404, "isTimeoutAction", K::Bool, nullptr, ""},
    {404, "gameType", K::IntAsChar, nullptr, ""},
    {404, "tableId", K::UInt, nullptr, ""},
    {404, "gameId", K::UInt, nullptr, ""},
    {404, "playerId", K::UInt, nullptr, ""},
    {404, "playerEntryIdx", K::UInt, nullptr, ""},
    {404, "seatIdx", K::Int, nullptr, ""},
    {404, "fundsMoneyType", K::IntAsChar, nullptr, ""},
    {404, "funds", K::Funds, nullptr, ""},
    {404, "dealerIdx", K::Int, nullptr, ""},
    {404, "sbIdx", K::Int, nullptr, ""},
    {404, "bbIdx", K::Int, nullptr, ""},
    {404, "card", K::String, nullptr, ""},
    {404, "stack", K::Funds, nullptr, ""},
    {404, "playerCommand", K::IntAsChar, nullptr, ""},
    {404, "potIdx", K::Int, nullptr, ""},
    // 405 ExternalSystemTournamentNotification
    {405, "eventType", K::IntAsChar, nullptr, ""},
    {405, "timeStamp", K::String, nullptr, ""},
    {405, "isAutoAction", K::Bool, nullptr, ""},
    {405, "isTimeoutAction", K::Bool, nullptr, ""},
    {405, "gameType", K::IntAsChar, nullptr, ""},
    {405, "tournamentType", K::IntAsChar, nullptr, ""},
    {405, "tournamentId", K::UInt, nullptr, ""},
    {405, "tableId", K::UInt, nullptr, ""},
    {405, "playerId", K::UInt, nullptr, ""},
    {405, "playerEntryIdx", K::UInt, nullptr, ""},
    {405, "seatIdx", K::Int, nullptr, ""},
    {405, "fundsMoneyType", K::IntAsChar, nullptr, ""},
    {405, "funds", K::Funds, nullptr, ""},
    {405, "feeMoneyType", K::IntAsChar, nullptr, ""},
    {405, "fee", K::Funds, nullptr, ""},
    {405, "chips", K::Funds, nullptr, ""},
    {405, "prizeStructure", K::String, nullptr, ""},
    // 406 ExternalSystemPlayerNotification
    {406, "eventType", K::IntAsChar, nullptr, ""},
    {406, "timeStamp", K::String, nullptr, ""},
    {406, "playerId", K::UInt, nullptr, ""},
    // 407 ExternalSystemLobbyNotification
    {407, "eventType", K::IntAsChar, nullptr, ""},
    {407, "timeStamp", K::String, nullptr, ""},
    {407, "gameType", K::IntAsChar, nullptr, ""},
    {407, "tournamentType", K::IntAsChar, nullptr, ""},
    {407, "tournamentId", K::UInt, nullptr, ""},
    {407, "tableId", K::UInt, nullptr, ""},
    {407, "moneyType", K::IntAsChar, nullptr, ""},
    {407, "numSeats", K::Int, nullptr, ""},
    {407, "stakes", K::Funds, nullptr, ""},
    {407, "blindsGrow", K::Int, nullptr, ""},
    {407, "blindsStructure", K::String, nullptr, ""},
    // 408 ExternalSystemCashierNotification
    {408, "eventType", K::IntAsChar, nullptr, ""},
    {408, "timeStamp", K::String, nullptr, ""},
    {408, "playerId", K::UInt, nullptr, ""},
    {408, "fundsMoneyType", K::IntAsChar, nullptr, ""},
    {408, "funds", K::Funds, nullptr, ""},
    {408, "transactionId", K::UInt, nullptr, ""},
    // 409 ExternalSystemNotificationControl
    {409, "operation", K::Int, nullptr, ""},
    // 410 PartialUpdateActiveTable
    {410, "info", K::Record, "CTableInfo", ""},
    // 411 SecurityPolicyViolationNotification
    {411, "reason", K::IntAsChar, nullptr, ""},
    {411, "nick", K::String, nullptr, ""},
    {411, "email", K::String, nullptr, ""},
    {411, "observedPeriod", K::UInt, nullptr, ""},
    // 412 ClientChangePlayerLimits
    {412, "operation", K::IntAsChar, nullptr, ""},
    {412, "active", K::Bool, nullptr, ""},
    {412, "value", K::Funds, nullptr, ""},
    {412, "moneyType", K::IntAsChar, nullptr, ""},
    // 413 GetPlayerLimits
    {413, "playerId", K::UInt, nullptr, ""},
    {413, "moneyType", K::IntAsChar, nullptr, ""},
    // 414 PlayerLimits
    {414, "srcMsgId", K::UInt, nullptr, ""},
    {414, "playerLimits", K::Record, "CPlayerLimitsInfo", ""},
    {414, "moneyType", K::IntAsChar, nullptr, ""},
    // 415 SetPlayerLimits
    {415, "playerId", K::UInt, nullptr, ""},
    {415, "playerLimits", K::Record, "CPlayerLimitsInfo", ""},
    {415, "moneyType", K::IntAsChar, nullptr, ""},
    // 416 PrepareTableForHoldingGoldHand
    {416, "tableId", K::UInt, nullptr, ""},
    // 417 TablePreparedForGoldHand
    {417, "tableId", K::UInt, nullptr, ""},
    {417, "playerId", K::UInt, nullptr, ""},
    // 418 TablePreparedForGoldHandCallback
    {418, "tableId", K::UInt, nullptr, ""},
    {418, "playerId", K::UInt, nullptr, ""},
    // 419 FinishGoldHand
    {419, "tableId", K::UInt, nullptr, ""},
    // 420 CheckTournamentPause
    {420, "tournamentId", K::UInt, nullptr, ""},
    // 421 MaintenanceMode1Start
    {421, "enableExternalMoneyOperations", K::Bool, nullptr, ""},
    // 424 MaintenanceMode1Notification
    {424, "notificationType", K::UInt, nullptr, ""},
    {424, "notificationValue", K::UInt, nullptr, ""},
    // 425 MaintenanceMode2Start
    {425, "pauseTournaments", K::Bool, nullptr, ""},
    {425, "pauseTables", K::Bool, nullptr, ""},
    // 428 InvalidatePlayerFinancialLimits
    {428, "playerId", K::UInt, nullptr, ""},
    // 429 InterserverChat
    {429, "tableId", K::UInt, nullptr, ""},
    {429, "chatMessage", K::RecordList, "CChatMessageInfo", ""},
    {429, "history", K::Bool, nullptr, ""},
    {429, "playerEntryIdx", K::UInt, nullptr, ""},
    {429, "playerId", K::UInt, nullptr, ""},
    // 430 InterserverTournamentsCacheTournamentsReload
    {430, "tournaments", K::RecordList, "CInterserverTournamentsCacheTournamentInfoEx", ""},
    {430, "blockNumber", K::UInt, nullptr, ""},
    {430, "blocksTotal", K::UInt, nullptr, ""},
    // 431 InterserverTournamentsCachePlayersInTournamentsReload
    {431, "playersInTournaments", K::RecordList, "CPlayerInTournamentInfo", ""},
    {431, "blockNumber", K::UInt, nullptr, ""},
    {431, "blocksTotal", K::UInt, nullptr, ""},
    // 432 InterserverTournamentsCacheTournamentGroupActivityAssignementsReload
    {432, "tournamentGroupActivityAssignements", K::RecordList, "CTournamentGroupActivityAssignementInfo", ""},
    {432, "blockNumber", K::UInt, nullptr, ""},
    {432, "blocksTotal", K::UInt, nullptr, ""},
    // 433 InterserverTournamentsCacheTournamentsModify
    {433, "operation", K::IntAsChar, nullptr, ""},
    {433, "tournament", K::Record, "CInterserverTournamentsCacheTournamentInfoEx", ""},
    // 434 InterserverTournamentsCachePlayersInTournamentsModify
    {434, "operation", K::IntAsChar, nullptr, ""},
    {434, "playerInTournament", K::Record, "CPlayerInTournamentInfo", ""},
    // 435 InterserverTournamentsCacheTournamentGroupActivityAssignementsModify
    {435, "operation", K::IntAsChar, nullptr, ""},
    {435, "tournamentGroupActivityAssignement", K::Record, "CTournamentGroupActivityAssignementInfo", ""},
    // 436 InterserverTournamentsCachePlayerGroupActivityAssignementsModify
    {436, "playerId", K::UInt, nullptr, ""},
    {436, "playerGroupActivityAssignements", K::UIntList, nullptr, ""},
    // 437 InterserverCurrencyCacheCurrencyReload
    {437, "currencies", K::RecordList, "CInterserverCurrencyCacheCurrencyInfo", ""},
    // 438 InterserverCurrencyCacheCurrencyModify
    {438, "operation", K::IntAsChar, nullptr, ""},
    {438, "currency", K::Record, "CInterserverCurrencyCacheCurrencyInfo", ""},
    // 440 MaintenanceMode2ParamsResponse
    {440, "srcMsgId", K::UInt, nullptr, ""},
    {440, "pauseTournaments", K::Bool, nullptr, ""},
    {440, "pauseTables", K::Bool, nullptr, ""},
    // 441 StartTableFormManualTemplate
    {441, "tableId", K::UInt, nullptr, ""},
    {441, "tableName", K::String, nullptr, ""},
    // 442 CurrencyListManagement
    {442, "operation", K::Int, nullptr, ""},
    {442, "currency", K::Record, "CCurrencyInfo", ""},
    // 444 CurrencyList
    {444, "srcMsgId", K::UInt, nullptr, ""},
    {444, "currencies", K::RecordList, "CCurrencyInfo", ""},
    // 445 CurrencyExchangeRateListManagement
    {445, "operation", K::Int, nullptr, ""},
    {445, "currencyFromId", K::UInt, nullptr, ""},
    {445, "currencyToId", K::UInt, nullptr, ""},
    {445, "exchangeRate", K::Funds, nullptr, ""},
    {445, "precision", K::UInt, nullptr, ""},
    // 447 CurrencyExchangeRateList
    {447, "srcMsgId", K::UInt, nullptr, ""},
    {447, "currencyExchangeRates", K::RecordList, "CCurrencyExchangeRateInfo", ""},
    // 448 CurrencyExchange
    {448, "playerId", K::UInt, nullptr, ""},
    {448, "currencyFromId", K::UInt, nullptr, ""},
    {448, "currencyToId", K::UInt, nullptr, ""},
    {448, "exchangeAmount", K::Funds, nullptr, ""},
    {448, "acceptExchangeRate", K::Funds, nullptr, ""},
    {448, "acceptPrecision", K::UInt, nullptr, ""},
    // 449 UpdatePlayerInTournamentInfo
    {449, "playerInTournament", K::Record, "CPlayerInTournamentInfo", ""},
    // 451 LevelTableNames
    {451, "srcMsgId", K::UInt, nullptr, ""},
    {451, "list", K::StringList, nullptr, ""},
    // 452 SetPersonalGroupActivity
    {452, "name", K::String, nullptr, ""},
    // 453 PlayerAddedMoneyToTableInterserver
    {453, "playerId", K::UInt, nullptr, ""},
    {453, "tableId", K::UInt, nullptr, ""},
    {453, "amount", K::Funds, nullptr, ""},
    // 454 PlayerAddedMoneyToTableCallback
    {454, "playerId", K::UInt, nullptr, ""},
    {454, "tableId", K::UInt, nullptr, ""},
    {454, "amount", K::Funds, nullptr, ""},
    // 455 UserLoggedOutCallback
    {455, "playerId", K::UInt, nullptr, ""},
    {455, "playerNick", K::String, nullptr, ""},
    {455, "clientVersion", K::String, nullptr, ""},
    // 456 LobbySessionDisconnectedCallback
    {456, "playerId", K::UInt, nullptr, ""},
    {456, "auth", K::String, nullptr, ""},
    {456, "clientVersion", K::String, nullptr, ""},
    // 457 GetGameReplay
    {457, "gameId", K::UInt, nullptr, ""},
    // 458 GameReplay
    {458, "srcMsgId", K::UInt, nullptr, ""},
    {458, "replay", K::Record, "CGameReplayInfo", ""},
    // 459 InterserverTableMoneyOperation
    {459, "tableMoneyOperationType", K::IntAsChar, nullptr, ""},
    {459, "tableId", K::UInt, nullptr, ""},
    {459, "playerId", K::UInt, nullptr, ""},
    {459, "amount", K::Funds, nullptr, ""},
    // 460 TableMoneyReturn
    {460, "tableId", K::UInt, nullptr, ""},
    {460, "playerId", K::UInt, nullptr, ""},
    {460, "amount", K::Funds, nullptr, ""},
    // 461 NickOrEmailPresenceRequest
    {461, "name", K::String, nullptr, ""},
    {461, "findNick", K::Bool, nullptr, ""},
    {461, "findEmail", K::Bool, nullptr, ""},
    // 462 NickOrEmailPresenceResponse
    {462, "srcMsgId", K::UInt, nullptr, ""},
    {462, "name", K::String, nullptr, ""},
    {462, "foundNick", K::Bool, nullptr, ""},
    {462, "foundEmail", K::Bool, nullptr, ""},
    // 463 PlayersKnockoutFromTournament
    {463, "tournamentId", K::UInt, nullptr, ""},
    {463, "playerIds", K::UIntList, nullptr, ""},
    {463, "playerEntryIdxs", K::UIntList, nullptr, ""},
    {463, "byUnion", K::Bool, nullptr, ""},
    // 464 DeleteTable
    {464, "tableId", K::UInt, nullptr, ""},
    // 465 DeleteUser
    {465, "playerId", K::UInt, nullptr, ""},
    // 466 ChangeNameTranslation
    {466, "type", K::IntAsChar, nullptr, ""},
    {466, "objectId", K::UInt, nullptr, ""},
    {466, "skin", K::String, nullptr, ""},
    {466, "locale", K::String, nullptr, ""},
    {466, "text", K::String, nullptr, ""},
    // 467 DeleteNameTranslation
    {467, "type", K::IntAsChar, nullptr, ""},
    {467, "objectId", K::UInt, nullptr, ""},
    {467, "skin", K::String, nullptr, ""},
    {467, "locale", K::String, nullptr, ""},
    // 468 GetNameTranslations
    {468, "type", K::IntAsChar, nullptr, ""},
    {468, "objectId", K::UInt, nullptr, ""},
    // 469 NameTranslations
    {469, "srcMsgId", K::UInt, nullptr, ""},
    {469, "type", K::IntAsChar, nullptr, ""},
    {469, "objectId", K::UInt, nullptr, ""},
    {469, "localNames", K::RecordList, "CNameTranslation", ""},
    // 470 ModifyClientSkin
    {470, "operationType", K::IntAsChar, nullptr, ""},
    {470, "skinKey", K::String, nullptr, ""},
    {470, "skinName", K::String, nullptr, ""},
    // 471 ExternalMoneyGetBalanceCallback
    {471, "playerId", K::UInt, nullptr, ""},
    {471, "moneyType", K::IntAsChar, nullptr, ""},
    // 472 ExternalMoneyGetBalanceResult
    {472, "playerId", K::UInt, nullptr, ""},
    {472, "moneyType", K::IntAsChar, nullptr, ""},
    {472, "amount", K::Funds, nullptr, ""},
    // 473 ModifyCountry
    {473, "operationType", K::IntAsChar, nullptr, ""},
    {473, "info", K::Record, "CCountryInfo", ""},
    // 474 GetCountries
    {474, "skin", K::String, nullptr, ""},
    {474, "locale", K::String, nullptr, ""},
    // 475 Countries
    {475, "srcMsgId", K::UInt, nullptr, ""},
    {475, "countries", K::RecordList, "CCountryInfo", ""},
    // 476 StoreTournamentHistoryChunk
    {476, "tournamentId", K::UInt, nullptr, ""},
    {476, "chunkStart", K::String, nullptr, ""},
    {476, "events", K::String, nullptr, ""},
    // 477 InterserverTournamentPlayersStandUp
    {477, "tournamentId", K::UInt, nullptr, ""},
    {477, "players", K::RecordList, "CTournamentPlayerSeatedDown", ""},
    // 478 ClientSetPlayerSesssionRealIp
    {478, "ip", K::String, nullptr, ""},
    // 479 InterserverPlayNowRequest
    {479, "internalRequestId", K::UInt, nullptr, ""},
    {479, "gameType", K::IntAsChar, nullptr, ""},
    {479, "strategy", K::String, nullptr, ""},
    {479, "moneyType", K::IntAsChar, nullptr, ""},
    {479, "cashAmount", K::Funds, nullptr, ""},
    {479, "withSitdown", K::Bool, nullptr, ""},
    {479, "numberOfTables", K::UInt, nullptr, ""},
    {479, "playerInfo", K::Record, "CPlayerInfo", ""},
    // 480 InterserverPlayNowResponse
    {480, "internalRequestId", K::UInt, nullptr, ""},
    {480, "success", K::Bool, nullptr, ""},
    {480, "lowCashCounter", K::Int, nullptr, ""},
    {480, "fullSeatsCounter", K::Int, nullptr, ""},
    {480, "rejoinLimitCounter", K::Int, nullptr, ""},
    {480, "gameTypeCounter", K::Int, nullptr, ""},
    {480, "moneyTypeCounter", K::Int, nullptr, ""},
    {480, "alreadySeatCounter", K::Int, nullptr, ""},
    {480, "tableSeats", K::RecordList, "CTableSeat", ""},
    // 481 TFAPreLoginCallback
    {481, "playerId", K::UInt, nullptr, ""},
    {481, "tfaType", K::IntAsChar, nullptr, ""},
    // 482 TFALoginCallback
    {482, "playerId", K::UInt, nullptr, ""},
    {482, "auth", K::String, nullptr, ""},
    {482, "tfaType", K::IntAsChar, nullptr, ""},
    // 483 TFALoginResult
    {483, "playerId", K::UInt, nullptr, ""},
    {483, "tfaType", K::IntAsChar, nullptr, ""},
    {483, "success", K::Bool, nullptr, ""},
    {483, "message", K::String, nullptr, ""},
    // 484 TFALoginDetailsMD
    {484, "tfaType", K::IntAsChar, nullptr, ""},
    {484, "email", K::String, nullptr, ""},
    {484, "phone", K::String, nullptr, ""},
    // 485 TFAClientFlags
    {485, "tfaFlags", K::UInt, nullptr, ""},
    {485, "tfaType", K::IntAsChar, nullptr, ""},
    // 486 createClub
    {486, "name", K::String, nullptr, ""},
    {486, "ownerPlayerId", K::UInt, nullptr, ""},
    // 487 updateClub
    {487, "clubId", K::UInt, nullptr, ""},
    {487, "name", K::String, nullptr, ""},
    // 488 destroyClub
    {488, "clubId", K::UInt, nullptr, ""},
    // 489 getOwerClubsList
    {489, "ownerPlayerId", K::UInt, nullptr, ""},
    // 490 getPlayerClubsList
    {490, "playerId", K::UInt, nullptr, ""},
    // 491 clubsList
    {491, "srcMsgId", K::UInt, nullptr, ""},
    {491, "clubs", K::RecordList, "CClubInfo", ""},
    // 492 clubMembershipRequest
    {492, "clubId", K::UInt, nullptr, ""},
    {492, "playerId", K::UInt, nullptr, ""},
    {492, "requestText", K::String, nullptr, ""},
    // 493 clubMembershipRequestStatus
    {493, "clubId", K::UInt, nullptr, ""},
    {493, "playerId", K::UInt, nullptr, ""},
    // 494 decisionForClubMembershipRequest
    {494, "clubId", K::UInt, nullptr, ""},
    {494, "playerId", K::UInt, nullptr, ""},
    {494, "decision", K::Bool, nullptr, ""},
    {494, "decisionComment", K::String, nullptr, ""},
    // 495 getClubMembershipRequestList
    {495, "clubId", K::UInt, nullptr, ""},
    // 496 clubMembershipRequestList
    {496, "srcMsgId", K::UInt, nullptr, ""},
    {496, "clubId", K::UInt, nullptr, ""},
    {496, "membershipRequests", K::RecordList, "CClubMembershipRequestInfo", ""},
    // 497 clubMembershipInvite
    {497, "clubId", K::UInt, nullptr, ""},
    {497, "playerId", K::UInt, nullptr, ""},
    {497, "inviteComment", K::String, nullptr, ""},
    // 498 decisionForClubMembershipInvite
    {498, "clubId", K::UInt, nullptr, ""},
    {498, "playerId", K::UInt, nullptr, ""},
    {498, "decision", K::Bool, nullptr, ""},
    // 499 getClubMembershipInviteList
    {499, "clubId", K::UInt, nullptr, ""},
    {499, "ownerPlayerId", K::UInt, nullptr, ""},
    // 500 clubMembershipInviteList
    {500, "srcMsgId", K::UInt, nullptr, ""},
    {500, "clubId", K::UInt, nullptr, ""},
    {500, "ownerPlayerId", K::UInt, nullptr, ""},
    {500, "membershipInvites", K::RecordList, "CClubMembershipInviteInfo", ""},
    // 501 addClubMember
    {501, "clubId", K::UInt, nullptr, ""},
    {501, "playerId", K::UInt, nullptr, ""},
    // 502 delClubMember
    {502, "clubId", K::UInt, nullptr, ""},
    {502, "playerId", K::UInt, nullptr, ""},
    // 503 getClubMembersList
    {503, "clubId", K::UInt, nullptr, ""},
    // 504 clubMembersList
    {504, "srcMsgId", K::UInt, nullptr, ""},
    {504, "clubId", K::UInt, nullptr, ""},
    {504, "members", K::RecordList, "CClubTablePlayerInfoEx", ""},
    // 505 createTableForClub
    {505, "clubId", K::UInt, nullptr, ""},
    {505, "info", K::Record, "CTableInfo", ""},
    {505, "password", K::PasswordString, nullptr, ""},
    {505, "creatorPlayerId", K::UInt, nullptr, ""},
    // 506 destroyTableForClub
    {506, "clubId", K::UInt, nullptr, ""},
    {506, "tableId", K::UInt, nullptr, ""},
    // 507 updateTableForClub
    {507, "clubId", K::UInt, nullptr, ""},
    {507, "tableId", K::UInt, nullptr, ""},
    {507, "info", K::Record, "CTableInfo", ""},
    // 508 getClubTablesList
    {508, "clubId", K::UInt, nullptr, ""},
    {508, "playerId", K::UInt, nullptr, ""},
    // 509 clubTablesList
    {509, "srcMsgId", K::UInt, nullptr, ""},
    {509, "clubId", K::UInt, nullptr, ""},
    {509, "tables", K::RecordList, "CTableInfo", ""},
    // 510 searchClub
    {510, "srcMsgId", K::UInt, nullptr, ""},
    {510, "searchId", K::UInt, nullptr, ""},
    // 511 clubSystemToOwnerTransfer
    {511, "clubPlayerId", K::UInt, nullptr, ""},
    {511, "initiatorPlayerId", K::UInt, nullptr, ""},
    {511, "moneyType", K::Int, nullptr, ""},
    {511, "amount", K::Funds, nullptr, ""},
    {511, "paramNotes", K::String, nullptr, ""},
    // 512 clubOwnerToPlayerTransfer
    {512, "clubId", K::UInt, nullptr, ""},
    {512, "playerId", K::UInt, nullptr, ""},
    {512, "moneyType", K::Int, nullptr, ""},
    {512, "amount", K::Funds, nullptr, ""},
    {512, "toAgentTransfer", K::Bool, nullptr, ""},
    {512, "paramNotes", K::String, nullptr, ""},
    // 513 clubPlayerToOwnerTransfer
    {513, "clubId", K::UInt, nullptr, ""},
    {513, "playerId", K::UInt, nullptr, ""},
    {513, "moneyType", K::Int, nullptr, ""},
    {513, "amount", K::Funds, nullptr, ""},
    {513, "fromAgentTransfer", K::Bool, nullptr, ""},
    {513, "paramNotes", K::String, nullptr, ""},
    // 514 clubTableParticipationRequest
    {514, "clubId", K::UInt, nullptr, ""},
    {514, "tableId", K::UInt, nullptr, ""},
    {514, "playerId", K::UInt, nullptr, ""},
    {514, "buyIn", K::Funds, nullptr, ""},
    // 515 clubTableParticipationRequestFromGS
    {515, "clubId", K::UInt, nullptr, ""},
    {515, "tableId", K::UInt, nullptr, ""},
    {515, "playerId", K::UInt, nullptr, ""},
    {515, "buyIn", K::Funds, nullptr, ""},
    {515, "moneyType", K::IntAsChar, nullptr, ""},
    {515, "clientMsgId", K::UInt, nullptr, ""},
    {515, "clientSessionId", K::UInt, nullptr, ""},
    {515, "clientLocale", K::String, nullptr, ""},
    {515, "useCurrencyConversion", K::Bool, nullptr, ""},
    {515, "srcCurrencyId", K::UInt, nullptr, ""},
    {515, "acceptedExchangeRate", K::Funds, nullptr, ""},
    {515, "acceptedPrecision", K::UInt, nullptr, ""},
    {515, "lobbyDecisionCurrencyConversion", K::Bool, nullptr, ""},
    {515, "paymentClubId", K::UInt, nullptr, ""},
    // 516 clubTableParticipationRequestStatus
    {516, "clubId", K::UInt, nullptr, ""},
    {516, "tableId", K::UInt, nullptr, ""},
    {516, "playerId", K::UInt, nullptr, ""},
    // 517 clubTableParticipationRequestStatusFromGS
    {517, "clubId", K::UInt, nullptr, ""},
    {517, "tableId", K::UInt, nullptr, ""},
    {517, "playerId", K::UInt, nullptr, ""},
    {517, "clientMsgId", K::UInt, nullptr, ""},
    {517, "clientSessionId", K::UInt, nullptr, ""},
    // 518 clubTableParticipationRequestStatusFromGSAnswer
    {518, "clubId", K::UInt, nullptr, ""},
    {518, "tableId", K::UInt, nullptr, ""},
    {518, "playerId", K::UInt, nullptr, ""},
    {518, "clientMsgId", K::UInt, nullptr, ""},
    {518, "clientSessionId", K::UInt, nullptr, ""},
    {518, "status", K::Int, nullptr, ""},
    {518, "buyIn", K::Funds, nullptr, ""},
    {518, "playerTableProhibition", K::Bool, nullptr, ""},
    // 519 decisionForClubTableParticipationRequest
    {519, "clubId", K::UInt, nullptr, ""},
    {519, "tableId", K::UInt, nullptr, ""},
    {519, "playerId", K::UInt, nullptr, ""},
    {519, "decision", K::Bool, nullptr, ""},
    // 520 getClubTableParticipationRequestList
    {520, "clubId", K::UInt, nullptr, ""},
    {520, "tableId", K::UInt, nullptr, ""},
    // 521 clubTableParticipationRequestList
    {521, "srcMsgId", K::UInt, nullptr, ""},
    {521, "clubId", K::UInt, nullptr, ""},
    {521, "tableId", K::UInt, nullptr, ""},
    {521, "participationRequests", K::RecordList, "CClubTableParticipationRequestInfo", ""},
    // 522 clubTableParticipationRequestNotify
    {522, "clubId", K::UInt, nullptr, ""},
    {522, "tableId", K::UInt, nullptr, ""},
    {522, "participationRequests", K::RecordList, "CClubTableParticipationRequestInfo", ""},
    // 523 createClubCallback
    {523, "clubId", K::UInt, nullptr, ""},
    // 524 updateClubCallback
    {524, "clubId", K::UInt, nullptr, ""},
    // 525 destroyClubCallback
    {525, "clubId", K::UInt, nullptr, ""},
    // 526 clubMembershipRequestCallback
    {526, "clubId", K::UInt, nullptr, ""},
    {526, "playerId", K::UInt, nullptr, ""},
    // 527 decisionForClubMembershipRequestCallback
    {527, "clubId", K::UInt, nullptr, ""},
    {527, "playerId", K::UInt, nullptr, ""},
    // 528 addClubMemberCallback
    {528, "clubId", K::UInt, nullptr, ""},
    {528, "playerId", K::UInt, nullptr, ""},
    // 529 delClubMemberCallback
    {529, "clubId", K::UInt, nullptr, ""},
    {529, "playerId", K::UInt, nullptr, ""},
    // 530 createTableForClubCallback
    {530, "clubId", K::UInt, nullptr, ""},
    {530, "tableId", K::UInt, nullptr, ""},
    // 531 destroyTableForClubCallback
    {531, "clubId", K::UInt, nullptr, ""},
    {531, "tableId", K::UInt, nullptr, ""},
    // 532 clubTableParticipationRequestCallback
    {532, "clubId", K::UInt, nullptr, ""},
    {532, "tableId", K::UInt, nullptr, ""},
    {532, "playerId", K::UInt, nullptr, ""},
    // 533 decisionForClubTableParticipationRequestCallback
    {533, "clubId", K::UInt, nullptr, ""},
    {533, "tableId", K::UInt, nullptr, ""},
    {533, "playerId", K::UInt, nullptr, ""},
    // 534 resumeClubTableByOwner
    {534, "clubId", K::UInt, nullptr, ""},
    {534, "tableId", K::UInt, nullptr, ""},
    // 535 extendClubTableDuration
    {535, "clubId", K::UInt, nullptr, ""},
    {535, "tableId", K::UInt, nullptr, ""},
    {535, "extraTimeValue", K::UInt, nullptr, ""},
    // 536 GetClubPlayerHistory
    {536, "dateFrom", K::String, nullptr, ""},
    {536, "dateTo", K::String, nullptr, ""},
    {536, "playerId", K::UInt, nullptr, ""},
    // 537 ClubPlayerHistory
    {537, "srcMsgId", K::UInt, nullptr, ""},
    {537, "tables", K::RecordList, "CClubPlayerHistoryInfoForTable", ""},
    {537, "tournaments", K::RecordList, "CClubPlayerHistoryInfoForTournament", ""},
    // 538 GetClubOwnerHistory
    {538, "dateFrom", K::String, nullptr, ""},
    {538, "dateTo", K::String, nullptr, ""},
    {538, "clubId", K::UInt, nullptr, ""},
    {538, "ownerPlayerId", K::UInt, nullptr, ""},
    // 539 ClubOwnerHistory
    {539, "srcMsgId", K::UInt, nullptr, ""},
    {539, "tables", K::RecordList, "CClubOwnerHistoryInfoForTable", ""},
    {539, "tournaments", K::RecordList, "CClubOwnerHistoryInfoForTournament", ""},
    // 540 GetClubFinancialHistory
    {540, "dateFrom", K::String, nullptr, ""},
    {540, "dateTo", K::String, nullptr, ""},
    {540, "clubId", K::UInt, nullptr, ""},
    {540, "ownerPlayerId", K::UInt, nullptr, ""},
    {540, "onlyAgentsCredits", K::Bool, nullptr, ""},
    // 541 ClubFinancialHistory
    {541, "srcMsgId", K::UInt, nullptr, ""},
    {541, "recs", K::RecordList, "CClubFinancialHistoryInfo", ""},
    // 542 ClubAssignRole
    {542, "clubId", K::UInt, nullptr, ""},
    {542, "playerId", K::UInt, nullptr, ""},
    {542, "assignRolePlayerId", K::UInt, nullptr, ""},
    {542, "role", K::UInt, nullptr, ""},
    // 543 ClubAssignAgent
    {543, "clubId", K::UInt, nullptr, ""},
    {543, "playerId", K::UInt, nullptr, ""},
    {543, "assignAgentPlayerId", K::UInt, nullptr, ""},
    {543, "agentPlayerId", K::UInt, nullptr, ""},
    {543, "operation", K::UInt, nullptr, ""},
    // 544 ClubSetAgentOptions
    {544, "clubId", K::UInt, nullptr, ""},
    {544, "playerId", K::UInt, nullptr, ""},
    {544, "assignOptionsPlayerId", K::UInt, nullptr, ""},
    {544, "canApproveMemberRequests", K::Bool, nullptr, ""},
    // 545 ClubSetManagerOptions
    {545, "clubId", K::UInt, nullptr, ""},
    {545, "playerId", K::UInt, nullptr, ""},
    {545, "assignOptionsPlayerId", K::UInt, nullptr, ""},
    {545, "enableBuyinCheckControl", K::Bool, nullptr, ""},
    {545, "enableBuyinRequestManagement", K::Bool, nullptr, ""},
    {545, "enableExtendPlayDuration", K::Bool, nullptr, ""},
    // 546 InterserverJackpotPlayersOnTablesRequest
    {546, "internalRequestId", K::UInt, nullptr, ""},
    {546, "jackpotType", K::IntAsChar, nullptr, ""},
    {546, "initialTableId", K::UInt, nullptr, ""},
    // 547 InterserverJackpotPlayersOnTablesResponse
    {547, "internalRequestId", K::UInt, nullptr, ""},
    {547, "candidates", K::RecordList, "CJackpotCandidateInfo", ""},
    // 548 InterserverJackpotPlayersAwarded
    {548, "jackpotType", K::IntAsChar, nullptr, ""},
    {548, "jackpotAmount", K::Funds, nullptr, ""},
    {548, "personalAmount", K::Funds, nullptr, ""},
    {548, "candidates", K::RecordList, "CJackpotCandidateInfo", ""},
    {548, "winnersAndLosers", K::RecordList, "CPersonalJackpot", ""},
    // 549 PlayerGroupActivitiesList
    {549, "groupActivities", K::UIntList, nullptr, ""},
    // 551 ClientAddMoney
    {551, "moneyType", K::Int, nullptr, ""},
    // 552 getClubInvitationText
    {552, "clubId", K::UInt, nullptr, ""},
    // 553 clubInvitationText
    {553, "srcMsgId", K::UInt, nullptr, ""},
    {553, "clubId", K::UInt, nullptr, ""},
    {553, "invitationTxt", K::String, nullptr, ""},
    // 554 JackpotAwardedCallbacke
    {554, "jackpotType", K::IntAsChar, nullptr, ""},
    {554, "playerId", K::UInt, nullptr, ""},
    {554, "gameId", K::UInt, nullptr, ""},
    {554, "tableId", K::UInt, nullptr, ""},
    {554, "nickOrDisplayName", K::String, nullptr, ""},
    {554, "amount", K::Funds, nullptr, ""},
    {554, "dateStamp", K::String, nullptr, ""},
    {554, "combination", K::String, nullptr, ""},
    // 555 SetDeviceGPSCoordinates
    {555, "latitude", K::Double, nullptr, ""},
    {555, "longitude", K::Double, nullptr, ""},
    // 556 InterserverUpdateTranslations
    {556, "changedTranslations", K::RecordList, "CTranslation", ""},
    {556, "removedTranslations", K::RecordList, "CTranslation", ""},
    // 557 PlayerLevels
    {557, "srcMsgId", K::UInt, nullptr, ""},
    {557, "levels", K::RecordList, "CPlayerLevelInfo", ""},
    // 558 PlayerLevelOperation
    {558, "operation", K::Int, nullptr, ""},
    {558, "info", K::Record, "CPlayerLevelInfo", ""},
    // 559 CreateTournamentForClub
    {559, "tournament", K::Record, "CTournamentInfoEx", ""},
    {559, "password", K::String, nullptr, ""},
    {559, "clubId", K::UInt, nullptr, ""},
    {559, "creatorPlayerId", K::UInt, nullptr, ""},
    // 560 GetClubTournamentsList
    {560, "clubId", K::UInt, nullptr, ""},
    // 561 ClubTournamentsList
    {561, "srcMsgId", K::UInt, nullptr, ""},
    {561, "clubId", K::UInt, nullptr, ""},
    {561, "tournaments", K::RecordList, "CTournamentInfo", ""},
    // 562 ActivePlayerCommandsRequest
    {562, "tableId", K::UInt, nullptr, ""},
    {562, "playerEntryIdx", K::UInt, nullptr, ""},
    // 563 ActivePlayerCommandsResponse
    {563, "srcMsgId", K::UInt, nullptr, ""},
    {563, "commands", K::IntList, nullptr, ""},
    // 564 ActiveTournamentPlayerCommandsRequest
    {564, "tournamentId", K::UInt, nullptr, ""},
    {564, "playerEntryIdx", K::UInt, nullptr, ""},
    // 565 ActiveTournamnetPlayerCommandsResponse
    {565, "srcMsgId", K::UInt, nullptr, ""},
    {565, "commands", K::IntList, nullptr, ""},
    // 566 ClubKickOutPlayerFromTable
    {566, "clubId", K::UInt, nullptr, ""},
    {566, "playerId", K::UInt, nullptr, ""},
    {566, "tableId", K::UInt, nullptr, ""},
    {566, "kickoutPlayerId", K::UInt, nullptr, ""},
    // 567 KickOutPlayerFromTable
    {567, "playerId", K::UInt, nullptr, ""},
    {567, "tableId", K::UInt, nullptr, ""},
    {567, "kickoutReasonAlias", K::String, nullptr, ""},
    // 568 ClubTournamentRegistrationRequestList
    {568, "clubId", K::UInt, nullptr, ""},
    {568, "tournamentId", K::UInt, nullptr, ""},
    // 569 ClubTournamentRegistrationRequestList
    {569, "srcMsgId", K::UInt, nullptr, ""},
    {569, "clubId", K::UInt, nullptr, ""},
    {569, "tournamentId", K::UInt, nullptr, ""},
    {569, "requests", K::RecordList, "CClubTournamentRegistrationRequestInfo", ""},
    // 570 DecisionForClubTournamentRegistrationRequest
    {570, "clubId", K::UInt, nullptr, ""},
    {570, "tournamentId", K::UInt, nullptr, ""},
    {570, "playerId", K::UInt, nullptr, ""},
    {570, "decision", K::Bool, nullptr, ""},
    // 571 PlayerFeatureControl
    {571, "playerId", K::UInt, nullptr, ""},
    {571, "featureType", K::IntAsChar, nullptr, ""},
    {571, "action", K::UInt, nullptr, ""},
    {571, "expiration_date", K::String, nullptr, ""},
    {571, "expiration_cnt", K::UInt, nullptr, ""},
    {571, "icon_url", K::String, nullptr, ""},
    {571, "param", K::UInt, nullptr, ""},
    // 572 PlayerStatisticRequest
    {572, "playerId", K::UInt, nullptr, ""},
    // 573 PlayerStatisticResponse
    {573, "srcMsgId", K::UInt, nullptr, ""},
    {573, "playerStatisticsByGameTypes", K::RecordList, "CPlayerStatisticInfo", ""},
    // 574 GetClubOwnerTableHistory
    {574, "clubId", K::UInt, nullptr, ""},
    {574, "tableId", K::UInt, nullptr, ""},
    // 575 ClubOwnerTableHistory
    {575, "srcMsgId", K::UInt, nullptr, ""},
    {575, "table", K::Record, "CClubOwnerHistoryInfoForTable", ""},
    // 576 ClubBalance
    {576, "clubId", K::UInt, nullptr, ""},
    {576, "mt", K::IntAsChar, nullptr, ""},
    {576, "mtAmount", K::Funds, nullptr, ""},
    {576, "mtUnionAmount", K::Funds, nullptr, ""},
    // 577 ClubPlayerBalance
    {577, "clubId", K::UInt, nullptr, ""},
    {577, "playerId", K::UInt, nullptr, ""},
    {577, "mt", K::IntAsChar, nullptr, ""},
    {577, "mtAmount", K::Funds, nullptr, ""},
    {577, "cmt", K::IntAsChar, nullptr, ""},
    {577, "cmtAmount", K::Funds, nullptr, ""},
    // 578 GetPlayerFeaturesList
    {578, "playerId", K::UInt, nullptr, ""},
    // 579 PlayerFeaturesList
    {579, "srcMsgId", K::UInt, nullptr, ""},
    {579, "playerFeatures", K::RecordList, "CPlayerFeatureInfo", ""},
    // 580 AccountActivatedCallback
    {580, "playerId", K::UInt, nullptr, ""},
    // 581 ExternalLoginValidationCallback
    {581, "auth", K::String, nullptr, ""},
    {581, "login", K::String, nullptr, ""},
    {581, "password", K::String, nullptr, ""},
    // 582 ExternalLoginValidationResult
    {582, "auth", K::String, nullptr, ""},
    {582, "success", K::Bool, nullptr, ""},
    {582, "text", K::String, nullptr, ""},
    {582, "playerId", K::UInt, nullptr, ""},
    // 583 ClubFeatureControl
    {583, "clubId", K::UInt, nullptr, ""},
    {583, "featureType", K::IntAsChar, nullptr, ""},
    {583, "action", K::UInt, nullptr, ""},
    {583, "expiration_date", K::String, nullptr, ""},
    {583, "expiration_cnt", K::UInt, nullptr, ""},
    {583, "level_value", K::UInt, nullptr, ""},
    {583, "level_club_max_managers", K::UInt, nullptr, ""},
    {583, "level_club_max_members", K::UInt, nullptr, ""},
    {583, "level_ability_to_create_unions", K::Bool, nullptr, ""},
    {583, "level_ability_to_join_unions", K::Bool, nullptr, ""},
    // 584 ClubUnionCreate
    {584, "name", K::String, nullptr, ""},
    {584, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {584, "unionOwnerClubId", K::UInt, nullptr, ""},
    // 585 ClubUnionDestroy
    {585, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {585, "unionId", K::UInt, nullptr, ""},
    // 586 ClubUnionUpdate
    {586, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {586, "union", K::Record, "CClubUnionInfo", ""},
    // 587 ClubUnionMembershipRequest
    {587, "requestedPlayerId", K::UInt, nullptr, ""},
    {587, "requestedClubId", K::UInt, nullptr, ""},
    {587, "unionId", K::UInt, nullptr, ""},
    {587, "requestText", K::String, nullptr, ""},
    // 588 clubUnionMembershipRequestStatus
    {588, "requestedPlayerId", K::UInt, nullptr, ""},
    {588, "requestedClubId", K::UInt, nullptr, ""},
    {588, "unionId", K::UInt, nullptr, ""},
    // 589 decisionForClubUnionMembershipRequest
    {589, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {589, "unionId", K::UInt, nullptr, ""},
    {589, "requestedClubId", K::UInt, nullptr, ""},
    {589, "decision", K::Bool, nullptr, ""},
    {589, "decisionComment", K::String, nullptr, ""},
    // 590 getClubUnionMembershipRequestList
    {590, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {590, "unionId", K::UInt, nullptr, ""},
    // 591 clubUnionMembershipRequestList
    {591, "srcMsgId", K::UInt, nullptr, ""},
    {591, "unionId", K::UInt, nullptr, ""},
    {591, "membershipRequests", K::RecordList, "CClubUnionMembershipRequestInfo", ""},
    // 592 delClubUnionMember
    {592, "unionId", K::UInt, nullptr, ""},
    {592, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {592, "clubId", K::UInt, nullptr, ""},
    // 593 getClubUnionMembersList
    {593, "unionId", K::UInt, nullptr, ""},
    {593, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    // 594 clubUnionMembersList
    {594, "srcMsgId", K::UInt, nullptr, ""},
    {594, "unionId", K::UInt, nullptr, ""},
    {594, "members", K::RecordList, "CClubInfo", ""},
    // 595 getClubUnionInfo
    {595, "unionId", K::UInt, nullptr, ""},
    // 596 searchClubUnion
    {596, "srcMsgId", K::UInt, nullptr, ""},
    {596, "searchId", K::UInt, nullptr, ""},
    // 597 getPlayerClubInfo
    {597, "playerId", K::UInt, nullptr, ""},
    {597, "clubId", K::UInt, nullptr, ""},
    // 598 clubUnionList
    {598, "srcMsgId", K::UInt, nullptr, ""},
    {598, "unions", K::RecordList, "CClubUnionInfo", ""},
    // 599 GetClubFeaturesList
    {599, "clubId", K::UInt, nullptr, ""},
    // 600 ClubFeaturesList
    {600, "srcMsgId", K::UInt, nullptr, ""},
    {600, "clubFeatures", K::RecordList, "CClubFeatureInfo", ""},
    // 601 CheckSessionCapability
    {601, "auth", K::String, nullptr, ""},
    {601, "clientChannel", K::String, nullptr, ""},
    {601, "capability", K::Int, nullptr, ""},
    // 602 unionToClubTransfer
    {602, "unionId", K::UInt, nullptr, ""},
    {602, "clubId", K::UInt, nullptr, ""},
    {602, "moneyType", K::Int, nullptr, ""},
    {602, "amount", K::Funds, nullptr, ""},
    {602, "paramNotes", K::String, nullptr, ""},
    // 603 CreateClubGameValidation
    {603, "clubId", K::UInt, nullptr, ""},
    {603, "creatorPlayerId", K::UInt, nullptr, ""},
    // 604 InsuranceOffer
    {604, "tableId", K::UInt, nullptr, ""},
    {604, "offer", K::Record, "CInsuranceOffer", ""},
    // 605 InsuranceDecision
    {605, "tableId", K::UInt, nullptr, ""},
    {605, "potIdx", K::UInt, nullptr, ""},
    {605, "insuranceAmount", K::Funds, nullptr, ""},
    {605, "outs", K::UIntList, nullptr, ""},
    // 606 GetClubUnionFinancialHistory
    {606, "dateFrom", K::String, nullptr, ""},
    {606, "dateTo", K::String, nullptr, ""},
    {606, "unionId", K::UInt, nullptr, ""},
    {606, "ownerPlayerId", K::UInt, nullptr, ""},
    // 607 ClubUnionFinancialHistory
    {607, "srcMsgId", K::UInt, nullptr, ""},
    {607, "recs", K::RecordList, "CClubUnionFinancialHistoryInfo", ""},
    // 608 clubUnionMembershipRequestDecisionNotify
    {608, "unionId", K::UInt, nullptr, ""},
    {608, "clubId", K::UInt, nullptr, ""},
    {608, "unionMembershipRequests", K::RecordList, "CClubUnionMembershipRequestInfo", ""},
    // 609 ClubUnionCreateValidation
    {609, "unionOwnerPlayerId", K::UInt, nullptr, ""},
    {609, "unionOwnerClubId", K::UInt, nullptr, ""},
    // 610 ClubUnionMembershipRequestValidation
    {610, "requestedPlayerId", K::UInt, nullptr, ""},
    {610, "requestedClubId", K::UInt, nullptr, ""},
    // 611 RummyGameState
    {611, "gameState", K::Record, "CRummyClientGameState", ""},
    {611, "events", K::RecordList, "CAnimationEvent", ""},
    // 612 GSExternalDeckRequest
    {612, "numberOfDecks", K::UInt, nullptr, ""},
    {612, "deckType", K::UInt, nullptr, ""},
    // 613 GSExternalDeckResponse
    {613, "deckType", K::UInt, nullptr, ""},
    {613, "deckId", K::String, nullptr, ""},
    {613, "cardsSet", K::Record, "CCardsSet", ""},
    // 614 ExternalDeckRequestCallback
    {614, "requestId", K::UInt, nullptr, ""},
    {614, "numberOfDecks", K::UInt, nullptr, ""},
    {614, "deckType", K::UInt, nullptr, ""},
    // 615 ExternalDeckResponse
    {615, "requestId", K::UInt, nullptr, ""},
    {615, "deckType", K::UInt, nullptr, ""},
    {615, "deckId", K::String, nullptr, ""},
    {615, "cardsSet", K::Record, "CCardsSet", ""},
    // 616 RequestAction
    {616, "tableId", K::UInt, nullptr, ""},
    // 617 AnnounceNearLateRegEnd
    {617, "tournamentId", K::UInt, nullptr, ""},
    {617, "message", K::String, nullptr, ""},
};
// clang-format on

// The fields of each type form one run, and the runs come in the order of the types.
constexpr bool fieldsFollowTypes() {
    // One cursor for the whole table; it never moves back, which is what makes a row in the wrong
    // place detectable.
    std::size_t field = 0;
    // Takes the types in table order and lets each consume its run of rows. For type 0 the cursor
    // goes from 0 to 4 over the Chat rows, type 1 takes the next three, and type 2 takes none
    // because the cursor already rests on a row of type 3.
    for (const STypeRow& type : kTypes) {
        // The bound is tested before the row is read. At the end of the table the cursor equals
        // the row count, and reading there would not be a constant expression, so the check could
        // not be evaluated at compile time.
        while (field < std::size(kFields) && kFields[field].typeId == type.id)
            ++field;
    }
    // True only when each row has been consumed. If a row of type 4 stood after the rows of type
    // 6, type 4 would already have been passed, the cursor would stop at that row for good, and
    // the result would be false. A row with an id that is not in the type table stops the cursor
    // in the same way.
    return field == std::size(kFields);
}
// registerCatalogue depends on this order without testing it at run time: a stray row would make
// it treat later types as having no fields. After adding a type, put its field rows at the
// matching place in the field table, or the build stops here. The check covers ids and their order
// only; kinds, record names and the order of fields inside a run are not examined.
static_assert(fieldsFollowTypes(), "field rows out of step with the type rows");

}  // namespace

// Returns a string literal, so the caller neither frees nor copies it. For the two record kinds
// the label is only the first half of the text, and the caller adds the record class after a
// space, as throwMissingKind does. The labels are not unique identifiers to look kinds up by; the
// registry is searched by the enum value.
const char* fieldKindLabel(EFieldKind kind) {
    // There is no default branch, so a compiler that checks switches over enums can report a newly
    // added kind that has no label yet.
    switch (kind) {
        case K::UInt:
            return "uint";
        case K::Int:
            return "int";
        case K::IntAsChar:
            return "int as char";
        case K::Bool:
            return "bool";
        case K::Funds:
            return "Funds";
        case K::Double:
            return "double";
        // The credential descriptor reports this same text as its type name, so a masked text
        // field is not told apart from a plain one by its type name.
        case K::String:
            return "string";
        // A separate kind from String: it is looked up in the registry under its own enum value,
        // while a String row with a credential name gets its descriptor without a lookup.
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
        // This list has a kind of its own and its row carries no record name, so the label has to
        // contain the full name. ClientSeatsForReplay.seats uses it.
        case K::ClientSeatList:
            return "CClientSeatList";
        // Meant to be followed by the record class: the kind of TablesList.tables is shown as
        // "list of CTableInfo".
        case K::RecordList:
            return "list of";
        // Also followed by the class, as in "record CTableInfo" for CreateTable.info.
        case K::Record:
            return "record";
    }
    // Reached for a value that matches no case, for example an integer cast to the enum. It keeps
    // the result a valid string, so callers can append it without a null test.
    return "?";
}

// Gives a view of the type table in table order, which registerCatalogue keeps when it registers.
// The rows have static storage duration, so the pointer stays valid for callers throughout the run
// of the program.
CRows<STypeRow> typeRows() {
    // The count comes from the array itself, so adding or removing a row needs no second change
    // here.
    return {kTypes, std::size(kTypes)};
}

// Gives a view of all field rows as one flat sequence, without marks between the types. A reader
// finds the end of a run by watching the type id change, and should walk the rows together with
// typeRows(), since types without fields leave no trace here.
CRows<SFieldRow> fieldRows() {
    // The row count is also the size registerCatalogue uses for its list of makers, so a position
    // in this view and a position in that list mean the same field.
    return {kFields, std::size(kFields)};
}

}  // namespace Zevaz::catalogue
