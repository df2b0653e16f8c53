/*
 * Checks that each record type in the suite survives being written, read and written again,
 * refuses a body that is cut short, and, for some of them, keeps a known size and exact bytes. The
 * fill overloads give a record distinctive contents, and overload resolution picks the right one
 * inside the typed tests; records with a common base share a separately named helper. The typed
 * tests compare a type's writer only with its own reader, so a format change made alike in both
 * would pass them. The golden tests at the end catch that for the records they list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/Currency.h"
#include "protocol/records/Desk.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "protocol_test_util.h"
#include "records_test_support.h"

using kel::base::CStringUtf8;
using namespace Zevaz;
using vztest::bytesOf;

namespace {

// Every record filled with values away from its defaults: negative and large amounts (all four
// compact widths), multi-byte texts, sets and maps with entries.
void fill(CCurrencyInfo& r) {
    r.id = 7;
    r.alias = "EUR";
    r.moneyType = 'f';
    r.name = "Euro";
    r.isoCode = "978";
    r.activateDate = "2024-01-02 03:04:05";
    // The dash takes 3 bytes in UTF-8, so these 13 characters make 15 bytes. A size() that counted
    // characters instead of bytes would disagree with what is written.
    r.fullName = "Euro — common";
    r.format = "%1 €";
    r.prec = 2;
    r.precShow = 1;
    r.round = -3;
    r.decimalSeparator = ",";
    r.digitGroupSeparator = ".";
    r.digitGroupType = 'C';
    r.flags = 0xFFFC0001;
}
void fill(CInterserverCurrencyCacheCurrencyInfo& r) {
    // The cast selects the base overload. A plain fill(r) would pick this same function again and
    // recurse without end.
    fill(static_cast<CCurrencyInfo&>(r));
}
// Has its own name because CTableInfo needs it too: there, fill(r) would resolve to the CTableInfo
// overload and not to the one for this base.
void fillPermanent(CTableInfoPermanent& r) {
    // Above 2147483647, the largest signed 32-bit value, but within unsigned 32 bits.
    r.tableId = 4000000000u;
    r.tour = 12;
    r.GT = 'O';
    r.name = "Überfluss";
    r.smallBlind = 25;
    r.bigBlind = 5000000;
    r.ante = -7;
    r.PType = 'P';
    r.MT = 'R';
    r.speed = 3;
    r.seats = 9;
    r.tableFlags = 0x1801;
    r.tag = "vip";
    r.requirePlayerTag = true;
    r.templateTableId = 5;
    r.numRestraddleAllowed = 2;
    r.creatorId = 77;
    r.rakeTN = "rake-a";
    r.decks = 2;
    r.ffMaxEntries = 3;
    r.ffOccupancy = 60;
    r.ffMinPlayers = 4;
    r.useGroupActivityFilter = true;
    r.style = "dark";
    r.isClubTable = true;
    r.needClubOwnerConfirm = true;
    r.club = 88;
    r.playTimeLimit = 3600;
    r.minBuyinAmount = 100;
    // Needs more than 32 bits, whose unsigned maximum is 4294967295, so an amount cut to 32 bits
    // on the way would come back different.
    r.maxBuyinAmount = 90000000000LL;
    r.mixedGameTypeName = "HORSE";
    r.cashTableName = "cash";
    r.ipRestrictionMode = 'I';
    r.gpsRestrictionMode = 'G';
    r.useFixedRake = true;
    // 0.05 has no exact binary form. The second write has to give the same bytes, so the value may
    // not drift while it is read.
    r.fixedRakePart = 0.05;
    r.fixedRakeCap = 300;
    r.chineseContinuousPlay = 'C';
    r.expectingStopStamp = "2025-05-05 05:05:05";
    r.clubIsAutoResumedByNumPlayers = true;
    r.clubAutoResumedNumPlayers = 4;
    r.runItTwiceMode = 'T';
    r.balancedMode = 'B';
    // Does not fit in one byte, whose largest value is 255.
    r.rummyCardsOnHand = 300;
    r.rummyNumDeals = 2;
    r.rabbitHuntingPrice = 15;
    r.rummyPoolType = -2;
}
void fillState(CTableInfoState& r) {
    // The same id as in fillPermanent, so a CTableInfo that goes through both helpers carries one
    // table id whichever runs last.
    r.tableId = 4000000000u;
    r.plrs = 5;
    // The three slots differ in size and sign, so slots read in the wrong order would change the
    // second write.
    r.cash[0] = 10;
    r.cash[1] = 2000000;
    r.cash[2] = -30;
    r.chDisabled = true;
    r.paused = true;
    r.adminPaused = true;
    r.handsPerHour = 80;
    r.avgPot = 12345;
    r.numAwaitingPlrs = 3;
    r.gameServerId = 9;
    r.clubDoneAutoResumeByNumPlayers = true;
    r.clubDoneManualResume = true;
    r.clubResumeStamp = "2025-01-01 00:00:00";
    r.rummyPrizePool = 99;
}
void fill(CTableInfoPermanent& r) {
    fillPermanent(r);
}
void fill(CTableInfoState& r) {
    fillState(r);
}
void fill(CTableInfo& r) {
    // A CTableInfo converts to both halves, so each helper fills its own part; what follows are
    // the fields that neither half sets.
    fillPermanent(r);
    fillState(r);
    // Highest and lowest of the 32 bits: losing either end of the field would show.
    r.gaFlags = 0x80000001u;
    r.gactivities = {3, 7, 4000000000u};
    r.changeState = 3;
}
// Common part of the three tournament overloads. CTournamentInfo uses it directly, the two
// extended records reach it through fillExtended.
void fillBase(CTournamentInfo& r) {
    r.id = 321;
    r.changeState = 0;
    r.name = "Sunday Million";
    r.state = 'R';
    r.start = "2024-06-01 18:00:00";
    r.buyIn = 1000;
    r.entryFee = 100;
    r.numRegistered = 500;
    r.numPlayers = 480;
    r.GT = 'O';
    r.MT = 'R';
    r.speed = 2;
    r.PT = 'N';
    r.TT = 'G';
    r.maxPl = 1000;
    r.tournamentFlags = 0x02000041;
    r.guaranteedPrizePool = 1000000000000LL;
    r.tblSize = 9;
    r.numPlayersWithTickets = 3;
    r.numPlayersNotParticipated = 4;
    r.numPlayersKicked = 5;
    r.prizeDistribution = 'F';
    r.entryFeeMoneyType = 'R';
    r.entryFeeSharePercent = 50;
    r.playerRegistered = true;
    r.playerReEntryPossible = true;
    r.grantTicketTName = "ticket";
    r.entryMethod = 'T';
    r.colorMark = "#ff0000";
    r.grantTicketTId = 44;
    r.lvlTime = 600;
    r.style = "gold";
    r.bnty_useKnockout = true;
    r.bnty_knockoutValue = 50;
    r.bnty_useProgressiveKnockout = true;
    r.bnty_progressiveKnockoutPart = 0.5;
    r.bnty_useBounty = true;
    r.bnty_bountyValue = -60;
    r.bnty_useBountyPro = true;
    r.bnty_bountyProValue = 70;
    r.bnty_MoneyType = 'R';
    r.maxEntries = 3;
    r.entryUnionNumPlayers = 20;
    r.fastFoldOccupancy = 11;
    r.fastFoldMinPlayers = 3;
    r.fastFoldFinalStageNumPlayers = 19;
    r.reEntryTimeLimit = 100;
    r.gameServerId = 6;
    r.groupActivities = {2, 10, 300};
    r.mixedGameTypeName = "8-game";
    r.ipRestrictionMode = 'I';
    r.gpsRestrictionMode = 'G';
    r.chineseContinuousPlay = 'C';
    r.needClubOwnerConfirm = true;
    r.club = 8;
    r.clubBuyinCommission = 10;
}
void fillExtended(CTournamentInfoEx& r) {
    fillBase(r);
    r.lvl = 4;
    r.le = "le";
    r.seatTime = 91;
    r.playTime = 1801;
    r.brTime = 241;
    r.regPeriod = 5;
    r.minPlrs = 3;
    r.startFunds = 5000;
    r.regDate = "2024-05-01 00:00:00";
    // The largest unsigned 16-bit value; one more would wrap to 0 in a field of that width.
    r.extraCount = 65535;
    r.extraValue1 = 1;
    r.ticketQuantity = 2;
    r.extraValue2 = 3;
    // A single bit at position 30, so the value needs 31 bits and a narrower path would turn it
    // into 0.
    r.extraVarValue = 1u << 30;
    r.secondPrizeMoneyType = 'T';
    r.secondPrizeAmount = 7;
    r.secondPrizePlaces = 8;
    r.extraText = "x";
    r.secondPrizeKind = 'W';
    r.requirePlayerTag = true;
    r.tag = "tag";
    r.levelsFirstValue = 10;
    r.levelsGrowthFactor = 2;
    r.numRebuyAllowed = 3;
    r.rebuyTimeLimit = 4;
    r.rebuyHiChipsAmountThreshold = 5;
    r.rebuyChipsAmount = 6;
    r.rebuyChipsCost = 7;
    r.addonTimeLimit = 8;
    r.addonChipsAmount = 9;
    r.addonChipsCost = 10;
    r.extraBuyIn = 11;
    r.virtualPrizePool = 12;
    r.numberOfRebuyMade = 13;
    r.numberOfAddonMade = 14;
    r.lateRegistrationTimeLimit = 15;
    r.ticketDistribution = 'G';
    r.ticketPrice = 16;
    r.prizeTableName = "Top10";
    r.specialPrizeDescription = "car";
    r.sharedPrizeType = 'S';
    r.playingTimeoutPrizeType = 'P';
    r.ownerId = 17;
    r.ownerGuaranteedPrizeTransactionId = 18;
    r.ownerPrize2TransactionId = 19;
    // Unlike the next flag on purpose of the check: two flags that are both true could be read in
    // swapped order without any byte changing, while false and true swapped give different bytes.
    r.finishLRAfterFPLT = false;
    r.finishLRAfterBubble = true;
    r.templateTournamentId = 20;
    r.lstBegDate = "2024-05-02 00:00:00";
    r.lstEndDuration = -21;
    r.lstCancelDuration = 22;
    r.shadowCopyPrizePool = 23;
    r.spinTotalPrizeAmount = 24;
    r.spinSelectedPrizeItemIndex = 2;
    r.rebuyFee = 25;
    r.addonFee = 26;
    r.levelTableName = "Turbo";
    r.bountyPrizePool = 27;
}
void fill(CTournamentInfo& r) {
    fillBase(r);
}
void fill(CTournamentInfoEx& r) {
    fillExtended(r);
}
void fill(CInterserverTournamentsCacheTournamentInfoEx& r) {
    fillExtended(r);
    r.originalStartDate = "2024-01-01 00:00:00";
    r.originalCreatedStamp = "a";
    r.originalStartedStamp = "b";
    r.originalEndedStamp = "c";
}
void fill(CCurrencyExchangeRateInfo& r) {
    r.id = 1;
    r.cf = 2;
    r.ct = 3;
    r.mtf = 'R';
    r.mtt = 'f';
    r.er = 123456789;
    r.cdt = "2024-01-01 00:00:00";
    r.prec = 6;
}
void fill(CGrantTicketInfo& r) {
    r.id = 9;
    r.name = "free roll";
    r.status = 'A';
    r.expirationDate = "2030-01-01 00:00:00";
    r.amount = -5;
    r.moneyType = 'R';
    r.isConvertible = true;
}
void fill(CLobbyStatDetail& r) {
    r.dt = -1;
    r.mt = 'R';
    r.n_tables = 1;
    r.n_players = 2;
    r.n_countries = 3;
}
void fill(CPlayerOptionInfo& r) {
    r.key = "sound";
    r.value = "off";
}
void fill(CCountryInfo& r) {
    r.id = 276;
    r.isoCode = "DE";
    r.phoneFormat = "+49 ###";
    r.name = "Deutschland";
    r.registrationEnabled = true;
    r.loginEnabled = true;
    r.minAgeToPlay = 21;
    r.dialCode = 49;
}
void fill(CClubInfo& r) {
    r.id = 1;
    r.name = "Club";
    r.groupActivityId = 2;
    r.ownerPlayerId = 3;
    r.clubPlayerId = 4;
    r.tableBuyinCommission = 0.1;
    r.tournamentBuyinCommission = 0.2;
    r.transferCommission = 0.3;
    r.archived = true;
    r.searchId = 5;
    r.numberOfClubMembers = 6;
    r.numberOfClubTables = 7;
    r.numberOfClubTournaments = 8;
    r.avatarId = 9;
    r.ownerNick = "boss";
    r.maxTablesPerClub = 10;
    r.maxTournamentsPerClub = 11;
    r.lastPlayerActivity = "2024-01-01 00:00:00";
    r.playerRole = 'A';
    r.unionId = 12;
    r.levelIsOn = true;
    r.level = 13;
    r.levelExpirationDate = "2025-01-01 00:00:00";
    // Neighbouring fields hold different numbers so that a mix-up shows. If read stored
    // unionSumGames (18) and unionSumHands (19) the wrong way round, the second write would put 19
    // before 18 and the byte comparison would fail. Keep the values distinct when adding a sum.
    r.unionSumToTable = 14;
    r.unionSumCommission = -15;
    r.unionSumFromTable = 1600000;
    r.unionSumRake = 17;
    r.unionSumGames = 18;
    r.unionSumHands = 19;
    r.unionSumInsurance = 20;
    r.unionWeekSumToTable = 21;
    r.unionWeekSumCommission = 22;
    r.unionWeekSumFromTable = 23;
    r.unionWeekSumRake = 24;
    r.unionWeekSumGames = 25;
    r.unionWeekSumHands = 26;
    r.unionWeekSumInsurance = 27;
    r.unionLastWeekSumToTable = 28;
    r.unionLastWeekSumCommission = 29;
    r.unionLastWeekSumFromTable = 30;
    r.unionLastWeekSumRake = 31;
    r.unionLastWeekSumGames = 32;
    r.unionLastWeekSumHands = 33;
    r.unionLastWeekSumInsurance = 34;
    // Balances are set per money type. Two types go into the first group, one of them negative,
    // and one each into the union and player groups, so entries that land in the wrong group
    // change the bytes.
    r.setBalance('R', 150);
    r.setBalance('f', -2);
    r.setUnionBalance('R', 9000000000LL);
    r.setPlayerBalance('T', 1);
}
void fill(CClubUnionInfo& r) {
    r.id = 1;
    r.name = "Union";
    r.unionOwnerClubId = 2;
    r.unionJackpot = 3000;
    r.gamePermissionSchema = 0xC8;
    r.archived = true;
    r.searchId = 4;
    r.maxClubsPerUnion = 5;
    r.tableCreationComissionPart = 0.25;
    r.tournamentCreationComissionPart = 0.5;
    r.groupActivityId = 6;
    r.maxRoleForUnionMembers = 'M';
}
void fill(CClubMembershipRequestInfo& r) {
    r.id = 1;
    r.clubId = 2;
    r.playerId = 3;
    r.reviewed = true;
    r.accepted = true;
    r.requestTimestamp = "2024-01-01 00:00:00";
    r.decisionTimestamp = "2024-01-02 00:00:00";
    r.comment = "ok";
    r.requestText = "let me in";
    r.playerNick = "nick";
    r.playerAvatarId = 4;
}
void fill(CClubTableParticipationRequestInfo& r) {
    r.id = 1;
    r.clubId = 2;
    r.playerId = 3;
    r.reviewed = true;
    // The stamps are plain texts here and need not look like dates; they only have to differ from
    // each other so that a swap is noticed.
    r.requestTimestamp = "t1";
    r.decisionTimestamp = "t2";
    r.buyIn = -500;
    r.playerNick = "nick";
    r.playerAvatarId = 4;
}
void fill(CClubTournamentRegistrationRequestInfo& r) {
    r.id = 1;
    r.clubId = 2;
    r.tournamentId = 3;
    r.playerId = 4;
    r.playerEntryIdx = 5;
    r.accepted = true;
    r.requestTimestamp = "t1";
    r.decisionTimestamp = "t2";
    r.playerNick = "nick";
    r.playerAvatarId = 6;
}
void fill(CClubUnionMembershipRequestInfo& r) {
    r.id = 1;
    r.clubId = 2;
    r.playerId = 3;
    r.reviewed = true;
    r.accepted = true;
    r.requestTimestamp = "t1";
    r.decisionTimestamp = "t2";
    r.comment = "c";
    r.requestText = "r";
    r.clubName = "club";
    r.clubAvatarId = 4;
    r.clubSearchId = 5;
}
void fill(CDesk& r) {
    // The two lists differ in length, 5 and 2, so a count used for the wrong list would throw off
    // all that follows. The -1 shows that a negative entry survives as well.
    r.cards = {2, 51, -1, 52, 0};
    r.secondCards = {13, 14};
    r.m_pot = 123456;
    r.rake = 7;
    r.rh = true;
}
// Common part of the four player overloads that follow. The derived ones call it by this name,
// since fill(r) would lead each back to itself.
void fillPlayer(CTablePlayerInfo& r) {
    r.playerId = 11;
    r.playerEntryIdx = 2;
    r.playerNick = "Ärger";
    r.playerCity = "Town";
    r.cash = -99;
    r.playerRate = 5;
    r.playerAvatar = 300;
    r.playerLevel = 127;
    r.pro = true;
    r.proColor = -1;
    r.displayName = "Display";
    r.playerCountry = "AT";
    r.entryCnt = 3;
    r.extraEntryIdx = 2;
    r.playerName = "Anna";
    r.playerFamilyName = "Berg";
    r.tag2 = "t";
    r.entryState = -3;
    r.bounty = true;
    r.bntyKnockoutReward = 5000;
    r.leavedEntriesMask = 0x81;
    r.seatIdx = 4;
    r.isSeatReserved = true;
    r.lastPlayerActivity = "2024-01-01 00:00:00";
    r.isRabbitHuntingPurchased = true;
}
void fill(CTablePlayerInfo& r) {
    fillPlayer(r);
}
// A different type from the unqualified CTablePlayerInfoEx: this one carries rowKey, the other
// chatDisabled. The qualifier keeps the two overloads apart.
void fill(utils::CTablePlayerInfoEx& r) {
    fillPlayer(r);
    r.rowKey = 3;
}
void fill(CTablePlayerInfoEx& r) {
    fillPlayer(r);
    r.chatDisabled = true;
}
void fill(CClubTablePlayerInfoEx& r) {
    fillPlayer(r);
    r.chatDisabled = true;
    r.clubPlayerRole = 'M';
    r.clubAgentPlayerId = 5;
    r.clubAgentPlayerNick = "agent";
    r.clubCanApproveMemberRequests = true;
    r.clubSumToTable = 1;
    r.clubSumCommission = 2;
    r.clubSumFromTable = 3;
    r.clubSumRake = 4;
    r.clubLastLogin = "2024-02-02 00:00:00";
    r.clubSumGames = 5;
    r.clubSumHands = 6;
    r.setBalance('R', 7);
    r.setBalance('T', -8);
}
void fill(CServerInfo& r) {
    r.id = 3;
    r.slot = "game-1";
    r.terminating = true;
    r.isAppServer = true;
    r.upTime = 100;
    r.gameTypes = {'H', 'O', '#'};
    r.host = "10.0.0.1";
    r.port = 7000;
}
void fill(CPlayerInTournamentInfo& r) {
    r.entryKey = 1;
    r.id = 2;
    r.tournamentId = 3;
    r.plEntryIdx = 4;
    r.entryCnt = 5;
    r.changeState = 0;
    r.nick = "nick";
    r.city = "city";
    r.level = 200;
    r.outLevel = 7;
    r.cash = 8000;
    // -300 is too large for one signed byte, and 32767 on the next line is the largest signed
    // 16-bit value.
    r.place = -300;
    r.placeTo = 32767;
    r.participated = true;
    r.playerRate = 9;
    r.tableId = 10;
    r.mainPrizeAmount = 11;
    r.secondPrizeAmount = 12;
    r.extraBuyIn = 13;
    r.rebuyFee = 14;
    r.addonFee = 15;
    r.numberRebuy = 16;
    r.numberAddon = 17;
    r.expectedPlace = 18;
    r.expectedPlaceTo = 19;
    r.withTicket = true;
    r.pro = true;
    r.proColor = 20;
    r.satelliteId = 21;
    r.displayName = "d";
    r.playerCountry = "c";
    r.playerName = "n";
    r.playerFamilyName = "f";
    r.tag2 = "t";
    r.tableIdAtLeavingTournament = 22;
    r.wonTicket = true;
    r.avatar = 128;
    r.gender = 'F';
    r.entryFeeTransactionId = 23;
    r.secondEntryFeeTransactionId = 24;
    r.wonGrantTicket = true;
    r.bounty = true;
    r.tournamentKnockout = true;
    r.bntyKnockoutReward = 25;
    r.bntyPrize = 26;
    r.isRabbitHuntingPurchased = true;
}
void fill(CPlayerLevelInfo& r) {
    r.id = 300;
    r.order = 2;
    r.name = "Gold";
    r.minCashAmount = 100000;
    r.flags = 5;
}
void fill(CPlayerInfo& r) {
    r.id = 1;
    r.namePart1 = "Ann";
    // An empty text between two filled ones: if it were skipped on writing, the third part would
    // be read into the second.
    r.namePart2 = "";
    r.namePart3 = "Lee";
    r.nick = "annlee";
    r.city = "Oslo";
    r.extraInfo = "x";
    r.chatDisabled = true;
    r.blocked = true;
    r.upTime = 2;
    r.avatar = 128;
    r.gender = 'M';
    r.lvl = 3;
    r.needApprove = true;
    r.rate = 4;
    r.chatBanned = true;
    r.chatBanningLimit = "2030-01-01 00:00:00";
    r.affiliate = true;
    r.tag = "tag";
    r.pro = true;
    r.proColor = 5;
    r.displayName = "Ann L.";
    r.country = "NO";
    r.blockingReason = 'F';
    r.tag2 = "t2";
    r.preferedCurrencyId = 6;
    r.isRabbitHuntingPurchased = true;
}
void fill(CConnectedPlayerInfo& r) {
    r.id = 5;
    r.nick = "n";
    r.ip = "127.0.0.1";
}
void fill(CTableSeat& r) {
    // The arguments are positional, so a change in the constructor's parameter order changes what
    // this record holds without a compile error.
    r = CTableSeat(1, 2, 'R', 40000, 100, 3);
}
void fill(CTableEvent& r) {
    r.tableId = 8;
    r.playerEntryIdx = 1;
    r.eventType = -1;
    r.text = "closed";
}
void fill(CNameTranslation& r) {
    r.skin = "base";
    r.lang = "de";
    r.text = "Tisch";
}
void fill(CCashInfo& r) {
    // The same contents as the "cash R -1" golden case, which fixes their bytes as 52 21.
    r = CCashInfo('R', -1);
}
void fill(CFinancialLimitsInfo& r) {
    r.mt = 'R';
    r.lcsh = 1;
    r.lsng = 2;
    r.lmtt = 3000000;
    r.lp2p = 4;
    r.lwd = 5;
    r.la = 6;
    r.tranml = 7;
    r.tournml = -8;
}
void fill(CPlayerLimitsInfo& r) {
    r.playerId = 7;
    r.weeklyDepositLimitActive = true;
    r.weeklyDepositLimitAmount = 100;
    r.weeklyDepositLimitStartDate = "2024-01-01 00:00:00";
    r.selfExcludeActive = true;
    r.selfExcludeEndDate = "2024-02-01 00:00:00";
    r.lowBetLimitFLActive = true;
    r.lowBetLimitFLAmount = 200;
    r.lowBetLimitNLPLAmount = 300;
    r.mttBuyinLimitActive = true;
    r.mttBuyinLimitAmount = 400;
    r.sngBuyinLimitAmount = 500;
    r.moneyType = 'R';
}

// One instantiation per record type; inside a test body TypeParam names the type being run.
template <class T>
class RecordRoundTrip : public ::testing::Test {
protected:
    // Runs before each typed test body. The golden tests use no fixture, so they do not get this
    // call; they ask only for bytes and sizes, not for the text dump.
    void SetUp() override { vztest::useBuiltInConverters(); }
};

using AllRecords = ::testing::Types<
    CCurrencyInfo, CInterserverCurrencyCacheCurrencyInfo, CTableInfoPermanent, CTableInfoState,
    CTableInfo, CTournamentInfo, CTournamentInfoEx, CInterserverTournamentsCacheTournamentInfoEx,
    CCurrencyExchangeRateInfo, CGrantTicketInfo, CLobbyStatDetail, CPlayerOptionInfo, CCountryInfo,
    CClubInfo, CClubUnionInfo, CClubMembershipRequestInfo, CClubTableParticipationRequestInfo,
    CClubTournamentRegistrationRequestInfo, CClubUnionMembershipRequestInfo, CDesk,
    CTablePlayerInfo, CTablePlayerInfoEx, CClubTablePlayerInfoEx, utils::CTablePlayerInfoEx,
    CServerInfo, CPlayerInTournamentInfo, CPlayerLevelInfo, CPlayerInfo, CConnectedPlayerInfo,
    CTableSeat, CTableEvent, CNameTranslation, CCashInfo, CFinancialLimitsInfo, CPlayerLimitsInfo>;
// Runs each typed test for each type in AllRecords. A new type needs a fill overload of its own:
// without one the suite does not compile, or, if the type derives from a listed record, it quietly
// takes the base overload and its added fields stay at their defaults.
TYPED_TEST_SUITE(RecordRoundTrip, AllRecords);

// Write, read into a fresh record, write again: the same bytes, size() equal to them, the same
// dump; and a record read from the bytes of another one replaces all it carried (sets and maps
// included).
TYPED_TEST(RecordRoundTrip, WriteReadWriteGivesTheSameBytes) {
    TypeParam defaults;
    TypeParam filled;
    fill(filled);
    // The default record matters as much as the filled one, because empty texts, empty lists and
    // zero amounts take the shortest encodings.
    for (const TypeParam* original : {&defaults, &filled}) {
        const std::string bytes = bytesOf(*original);
        EXPECT_EQ(original->size(), bytes.size());
        TypeParam copy;
        CInStream in(bytes);
        copy.read(in);
        // Reading must use up exactly what was written. A reader that stops too early would
        // otherwise pass unnoticed whenever the unread rest holds default values.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(bytesOf(copy), bytes);
        EXPECT_EQ(copy.size(), bytes.size());
        EXPECT_EQ(std::string(copy.toString().c_str()), std::string(original->toString().c_str()));
    }
    // Guards the test itself: with a fill that changed nothing, both rounds would check the same
    // bytes. One differing byte is enough to pass, so this does not prove that each field was
    // filled.
    EXPECT_NE(bytesOf(defaults), bytesOf(filled));

    // The target starts full and receives a default body. A read that added to a list or map
    // instead of replacing it would leave, for a CDesk, the five old cards behind, and they would
    // show in the next write.
    TypeParam target;
    fill(target);
    const std::string defaultBytes = bytesOf(defaults);
    CInStream in(defaultBytes);
    target.read(in);
    EXPECT_EQ(bytesOf(target), defaultBytes);
}

// A body that ends early raises and is never taken half-read as success.
TYPED_TEST(RecordRoundTrip, EveryTruncatedBodyRaises) {
    TypeParam filled;
    fill(filled);
    const std::string bytes = bytesOf(filled);
    // Tries each proper prefix, from no bytes up to one less than the full body; the full length
    // is left to the round trip test. No prefix may be a valid body, so a record cannot gain an
    // optional tail: the prefix that ends just before the tail would read without raising and fail
    // here.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        TypeParam target;
        CInStream in(bytes.data(), length);
        EXPECT_THROW(target.read(in), kel::base::ELogicError) << "length " << length;
    }
}

// Holds the record through its interface, so one array can mix types.
struct GoldenSize {
    const char* name;
    std::unique_ptr<ISerializable> record;
    std::size_t size;
};

// Lets a default record of a chosen type stand in a table of interface pointers.
template <class T>
std::unique_ptr<ISerializable> make() {
    return std::make_unique<T>();
}

TEST(RecordGoldenSizes, DefaultRecordsHaveTheirWireSizes) {
    // A plain array, since its elements are built in place. A vector made from the same braces
    // would have to copy them, and unique_ptr cannot be copied. The sums show how a text counts: 2
    // bytes of length plus its own bytes, so "%1" takes 4 and "." takes 3, and the currency comes
    // to 22 + 12 + 4 + 3 = 41.
    GoldenSize cases[] = {
        {"player info", make<CPlayerInfo>(), 53},
        {"table seat", make<CTableSeat>(), 18},
        {"player limits", make<CPlayerLimitsInfo>(), 163},
        {"financial limits", make<CFinancialLimitsInfo>(), 9},
        {"cash info", make<CCashInfo>(), 2},
        {"exchange rate", make<CCurrencyExchangeRateInfo>(), 23},
        {"desk", make<CDesk>(), 5},
        {"name translation", make<CNameTranslation>(), 6},
        {"table event", make<CTableEvent>(), 8},
        {"lobby statistics", make<CLobbyStatDetail>(), 14},
        // 5 + permanent 116 + state 41 + group activities 8.
        {"table", make<CTableInfo>(), 170},
        // Six empty texts, "%1" and ".".
        {"currency", make<CCurrencyInfo>(), 22 + 6 * 2 + 4 + 3},
    };
    // Checks the bytes really written and the size() the record reports separately, so an error in
    // one is not hidden by the other.
    for (const GoldenSize& c : cases) {
        EXPECT_EQ(bytesOf(*c.record).size(), c.size) << c.name;
        EXPECT_EQ(c.record->size(), c.size) << c.name;
    }
}

// Two fields swapped in both write and read keep the round trip and the size intact; only the
// literal bytes reveal it.
TEST(RecordGoldenBytes, SmallRecordsWriteTheirExactBytes) {
    struct Case {
        const char* name;
        std::unique_ptr<ISerializable> record;
        const char* hex;
    };
    auto cash = std::make_unique<CCashInfo>('R', -1);
    auto seat = std::make_unique<CTableSeat>();
    auto level = std::make_unique<CPlayerLevelInfo>();
    // 300 is 2 * 128 + 44. The low seven bits go first with the high bit set to say that more
    // follows, 44 + 128 = 0xAC, and then comes 0x02.
    level->id = 300;
    auto event = std::make_unique<CTableEvent>();
    // Written as the single byte FF, the sixth of eight.
    event->eventType = -1;
    // 5F is the ASCII code of '_', which the default records write as their money type; 'R' is 52.
    // A zero amount takes one byte, so the default limits are 5F and eight zeros.
    Case cases[] = {
        {"default cash", make<CCashInfo>(), "5F 00"},
        {"cash R -1", std::move(cash), "52 21"},
        {"default seat", std::move(seat), "00 00 00 00 5F 00 00 00 00 00 FF 00 00 00 00 00 00 00"},
        {"level 300", std::move(level), "AC 02 00 00 00 00 00"},
        {"event -1", std::move(event), "00 00 00 00 00 FF 00 00"},
        {"empty desk", make<CDesk>(), "00 00 00 00 00"},
        {"default limits", make<CFinancialLimitsInfo>(), "5F 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vztest::toHex(bytesOf(*c.record)), c.hex) << c.name;
}

}  // namespace
