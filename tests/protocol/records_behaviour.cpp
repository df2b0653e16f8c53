/*
 * Pins how single records behave: their exact dump texts, the short form for unchanged records,
 * chosen byte positions on the wire, and the results of their computing and checking methods. Most
 * tests build a record from its defaults, change a few members, and compare text, bytes or a
 * number, so a changed default shows up here as well. The helpers at the top turn texts into
 * std::string and read a body while checking that it is used up. Many expectations sit in local
 * tables whose rows hold a name and a function, and one loop runs them, so a failure names its
 * row. The dump tests share a fixture, and the remaining tests need no common state or order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/Desk.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol_test_util.h"
#include "records_test_support.h"

using kel::base::CStringUtf8;
using kel::base::ELogicError;
using namespace Zevaz;
using vztest::bytesOf;
using vztest::hexBytes;

namespace vztest::recordsbehaviour {

// Goes by the byte size and not by the terminating zero, so a zero byte inside a text would stay
// visible in a comparison.
std::string str(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

// Reads on top of whatever the record already holds, which is what the tests on kept and replaced
// members need. Leftover bytes are reported but do not stop the test; an exception from the read
// passes through to the caller.
template <class T>
void readFrom(T& record, const std::string& bytes) {
    CInStream in(bytes);
    record.read(in);
    EXPECT_TRUE(in.atEnd());
}

// Needs no length check: compare clamps to the end of the text. The text "ab" against the prefix
// "abc" compares "ab" with "abc" and is unequal.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
// The length check must come first. Without it the unsigned subtraction would wrap for a suffix
// longer than the text, and compare would throw out_of_range.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using RecordDumps = vztest::RegisteredCurrencies;

// ---- Dumps

TEST_F(RecordDumps, TableRecordTexts) {
    CTableInfo table;
    // The text of an untouched table is checked in three pieces: start, middle and end. What lies
    // between them is not pinned, but the default values inside the pieces are.
    const std::string text = str(table.toString());
    EXPECT_TRUE(startsWith(text,
                           "Table[0], tour=0, name=Unnamed table, GT=gt.holdem, "
                           "PType=pt.fixed, MT=mt.money-17, blinds=1/2, speed=gs.normal, "
                           "seats=6 ante=0 decks=1 tag= requirePlayerTag=0"))
        << text;
    EXPECT_TRUE(contains(text,
                         " expectingStopStamp=0000-00-00 00:00:00 "
                         "clubIsAutoResumedByNumPlayers=0 clubAutoResumedNumPlayers=0 "
                         "runItTwiceMode=_ balancedMode=_ rummyCardsOnHand=13 "
                         "rummyNumDeals=1 rummyPoolType=1 rabbitHuntingPrice=0 "
                         "[______Rj], plrs=0, cash=0-0-0, chDisabled=false"))
        << text;
    EXPECT_TRUE(endsWith(text,
                         ", clubResumeStamp=0000-00-00 00:00:00, rummyPrizePool=0, "
                         "gaFlags=0, gactivities=0"))
        << text;

    // With money type R amounts are dumped in hundredths: 50 becomes 0.50 and 100 becomes 1,
    // without decimals when the amount is whole. The default money type above prints its blinds
    // 1/2 unscaled.
    table.MT = 'R';
    table.smallBlind = 50;
    table.bigBlind = 100;
    // Bits 0, 11 and 12. The assignment also drops the flags a table starts with, so the Rj of the
    // default text gives way to an underscore while P and J appear.
    table.tableFlags = 0x1801;
    // Held in a set, so the dump lists 3 before 7 although 7 is given first. The count comes first
    // and the entries follow on lines of their own.
    table.gactivities = {7, 3};
    const std::string filled = str(table.toString());
    EXPECT_TRUE(contains(filled, ", blinds=0.50/1, ")) << filled;
    EXPECT_TRUE(contains(filled, " [P_J____]")) << filled;
    EXPECT_TRUE(endsWith(filled, ", gactivities=2\n[0] (3)\n[1] (7)\n")) << filled;

    CTableInfoState state;
    state.tableId = 9;
    EXPECT_TRUE(startsWith(str(state.toString()), "Table[9], plrs=0, cash=0-0-0"))
        << str(state.toString());
}

TEST_F(RecordDumps, TournamentTexts) {
    CTournamentInfo base;
    const std::string text = str(base.toString());
    EXPECT_TRUE(startsWith(text, "CTournamentInfo( id=0 name= state=A plrs=0/0 gameServerId=0"))
        << text;
    // Some letter codes are dumped as numbers: 84 is 'T', and 77 in the next check is 'M'. The
    // state, in contrast, is printed as the letter A.
    EXPECT_TRUE(contains(text, " prizeDistribution=84 ")) << text;
    EXPECT_TRUE(contains(text, " entryMethod=77 ")) << text;
    EXPECT_TRUE(endsWith(text, " groupActivities= [______________] )")) << text;

    // Printed as 2,10: the set orders by number, where an order by text would put 10 first.
    base.groupActivities = {10, 2};
    // Bit 1 fills the first place of the bracket with Pr and bit 25 the last with Ah. Places whose
    // flag is not set show an underscore.
    base.tournamentFlags = (1u << 1) | (1u << 25);
    EXPECT_TRUE(endsWith(str(base.toString()), " groupActivities=2,10 [Pr____________Ah] )"));

    CTournamentInfoEx ex;
    EXPECT_TRUE(startsWith(str(ex.toString()), "CTournamentInfoEx( id=0 name="));
    EXPECT_TRUE(contains(str(ex.toString()), " levelChange=84 numRebuyAllowed="));
    EXPECT_TRUE(contains(str(ex.toString()),
                         " ticketDistribution=32 ticketPrice=0 "
                         "prizeTableName=Default levelTableName=Default "));
    // levelChange in the dump follows from the growth factor: the default gives 84, the letter
    // 'T', and a factor of 2 gives 67, the letter 'C'.
    ex.levelsGrowthFactor = 2;
    EXPECT_TRUE(contains(str(ex.toString()), " levelChange=67 "));

    CInterserverTournamentsCacheTournamentInfoEx cache;
    // The uneven spaces around the equals signs belong to the expected text, so tidying them in
    // the dump breaks this check.
    cache.originalEndedStamp = "e";
    EXPECT_TRUE(endsWith(str(cache.toString()),
                         " bountyPrizePool=0 originalStartDate = originalCreatedStamp = "
                         "originalStartedStamp = originalEndedStamp =e )"));
}

TEST_F(RecordDumps, SmallRecordTexts) {
    // The records are declared ahead of the table because its functions capture them by reference
    // and run later, in the loop.
    CClubUnionMembershipRequestInfo request;
    request.id = 4;
    request.clubId = 5;
    CClubTournamentRegistrationRequestInfo registration;
    // The dump of a registration request has no tournament id, so 77 appears nowhere in the
    // expected text.
    registration.tournamentId = 77;
    CPlayerLimitsInfo limits;
    limits.playerId = 7;
    CPlayerLevelInfo level;
    // 5 is binary 101: the first and third permission print as 1 and the one between them as 0.
    level.flags = 5;
    CNameTranslation translation;
    CDesk desk;
    // Dumped as 2h and As. A card number divided by four gives the rank, counted from the two, and
    // the remainder gives the suit: 2 is 0 * 4 + 2 and 51 is 12 * 4 + 3.
    desk.cards = {2, 51};
    desk.m_pot = 150;
    CTableEvent event;
    event.eventType = -1;
    CGrantTicketInfo ticket;
    CCurrencyExchangeRateInfo rate;
    CFinancialLimitsInfo finance;
    finance.mt = 'R';
    // Shown as 1,234.56: hundredths again, here also with a comma between the thousands.
    finance.lcsh = 123456;
    // The cash dump prints the raw amount, so -1 stays -1 and does not become a fraction as in the
    // limits record.
    CCashInfo cash('R', -1);
    CServerInfo server;
    server.gameTypes = {'H', 'O'};

    const struct {
        const char* name;
        // Wrapped in a function so that records without a common type fit one table, and so that
        // the text is made inside the loop, where a failure carries the row's name.
        std::function<CStringUtf8()> dump;
        // Letter codes show as numbers in several of these texts: 85 is 'U', 88 is 'X', 95 is an
        // underscore and 80 is 'P'.
        const char* expected;
    } cases[] = {
        {"union request", [&] { return request.toString(); },
         "ClubUnionMembershipRequestInfo( id=4,clubId=5,playerId=0,reviewed=0,accepted=0,"
         "requestTimestamp=,decisionTimestamp=,comment=,requestText=,clubName=,clubAvatarId=0,"
         "clubSearchId=0 )"},
        {"tournament registration", [&] { return registration.toString(); },
         "ClubTournamentRegistrationRequestInfo( id=0,clubId=0,playerId=0,playerEntryIdx=0,"
         "reviewed=0,accepted=0,requestTimestamp=,decisionTimestamp=,playerNick=,"
         "playerAvatarId=0 )"},
        {"union", [] { return CClubUnionInfo().toString(); },
         "ClubUnionInfo( id=0, name=, unionOwnerClubId=0, unionJackpot=0, "
         "gamePermissionSchema=85, archived=0, searchId=0, maxClubsPerUnion=0, "
         "tableCreationComissionPart=0, tournamentCreationComissionPart=0, groupActivityId=0, "
         "maxRoleForUnionMembers=88 )"},
        {"limits", [&] { return limits.toString(); },
         "CPlayerLimitsInfo(playerId=7,weeklyDepositLimitActive=0,weeklyDepositLimitAmount=0,"
         "weeklyDepositLimitStartDate=0000-00-00 00:00:00,selfExcludeActive=0,"
         "selfExcludeStartDate=0000-00-00 00:00:00,selfExcludeEndDate=0000-00-00 00:00:00,"
         "lowBetLimitFLActive=0,lowBetLimitFLAmount=0,lowBetLimitFLStartDate=0000-00-00 "
         "00:00:00,lowBetLimitNLPLActive=0,lowBetLimitNLPLAmount=0,lowBetLimitNLPLStartDate="
         "0000-00-00 00:00:00,mttBuyinLimitActive=0,mttBuyinLimitAmount=0,"
         "mttBuyinLimitStartDate=0000-00-00 00:00:00,sngBuyinLimitActive=0,"
         "sngBuyinLimitAmount=0,sngBuyinLimitStartDate=0000-00-00 00:00:00,)"},
        {"level", [&] { return level.toString(); },
         "CPlayerLevelInfo( id = 0, order=0, name = , minCashAmount = 0, allowUseChat = 1, "
         "allowChangeChatColor = 0, allowChangeAvatar = 1 )"},
        {"translation", [&] { return translation.toString(); },
         "CNameTranslation( skin = , lang = , text = \"\" )"},
        {"desk", [&] { return desk.toString(); }, "CDesk({2h As}, {} pot = 150, rake = 0, rh = 0)"},
        {"event", [&] { return event.toString(); },
         "CTableEvent( tableId=0, playerEntryIdx=0, eventType=-1, text= )"},
        {"ticket", [&] { return ticket.toString(); },
         "CGrantTicketInfo( id=0, name=, status=95, expirationDate=0000-00-00 00:00:00, "
         "amount=0, moneyType=95, isConvertible=0 )"},
        {"statistics", [] { return CLobbyStatDetail().toString(); },
         "CLobbyStatDetail( dt=0 mt=80 n_tables=0 n_players=0 n_countries=0 )"},
        {"country", [] { return CCountryInfo().toString(); },
         "CCountryInfo( id = 0, name = , isoCode = , phoneFormat = , registrationEnabled = 0, "
         "loginEnabled = 0, minAgeToPlay = 18, dialCode = 0 )"},
        {"exchange rate", [&] { return rate.toString(); },
         "CurrencyExchangeRateInfo( id=0, cf=0, ct=0, mtf=mt.unknown, mtt=mt.unknown, "
         "er=100000, cdt=, prec=5 )"},
        {"financial limits", [&] { return finance.toString(); },
         "finLimInfo( mt=mt.money-01, lcsh=1,234.56, lsng=0, lmtt=0, lp2p=0, lwd=0, la=0, "
         "tranml=0, tournml=0 )"},
        {"cash", [&] { return cash.toString(); }, "cashInfo( mt=mt.money-01, ma=-1 )"},
        {"seat", [] { return CTableSeat().toString(); },
         "CTableSeat( tableId=0, tableMT=mt.unknown, buyInAmount=0, buyInBBMult=0, "
         "seatIdx=255, serverId=0 )"},
        {"server", [&] { return server.toString(); },
         "CServerInfo( id=0, slot=, terminating=no, upTime=0, isAppServer=no, host=, port=0, "
         "gameTypes=gt.holdem,gt.omaha )"},
        {"connected", [] { return CConnectedPlayerInfo().toString(); },
         "CConnectedPlayerInfo( id=0, nick=, ip= )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(c.dump()), c.expected) << c.name;
}

TEST_F(RecordDumps, PlayerTexts) {
    const std::string player = str(CTablePlayerInfo().toString());
    EXPECT_EQ(player,
              "CTablePlayerInfo( playerId=0, playerNick=, playerCity=, cash=0, playerRate=0, "
              "playerAvatar=0, playerLevel=0, pro=false, proColor=16711680, displayName=, "
              "playerCountry=, bounty=false, bntyKnockoutReward=0, playerEntryIdx=0, "
              "entryState=0, leavedEntriesMask=0, entryCnt=1, extraEntryIdx=1, seatIdx=255, "
              "isSeatReserved=false, playerName=, playerFamilyName=, tag2=, "
              "lastPlayerActivity=0000-00-00 00:00:00, is-rabbit-hunting-purchased=0 )");
    // The extra member stands in front of the closing bracket, so the extended dump is one text
    // and not the base dump with something appended.
    EXPECT_TRUE(endsWith(str(CTablePlayerInfoEx().toString()),
                         "is-rabbit-hunting-purchased=0, chatDisabled=false )"));
    // This class of the same name in utils keeps the base record's dump, including its name. The
    // row key it adds is local and does not reach the wire either.
    EXPECT_TRUE(startsWith(str(utils::CTablePlayerInfoEx().toString()), "CTablePlayerInfo( "));

    CClubTablePlayerInfoEx member;
    EXPECT_TRUE(endsWith(str(member.toString()), ", clubSumHands=0, balanceListSize=0 )"));
    // Type R is scaled to 1.50 while type T prints its plain 2. The entries come in the order of
    // their letters, each on its own line.
    member.setBalance('R', 150);
    member.setBalance('T', 2);
    EXPECT_TRUE(endsWith(str(member.toString()),
                         ", balanceListSize=2\n[0] (mt.money-01, 1.50)\n[1] (mt.tour, 2)\n )"))
        << str(member.toString());

    CClubInfo club;
    club.setBalance('R', 150);
    EXPECT_TRUE(contains(str(club.toString()),
                         ", balanceListSize=1\n[0] (mt.money-01, 1.50)\n, "
                         "unionBalanceListSize=0, playerBalanceListSize=0 )"))
        << str(club.toString());
    EXPECT_TRUE(contains(str(club.toString()), ", playerRole=88, "));

    CPlayerInfo info;
    const std::string infoText = str(info.toString());
    EXPECT_TRUE(contains(infoText, ", gender= , avatar=0")) << infoText;
    EXPECT_TRUE(contains(infoText, ", proColor=16711680, ")) << infoText;
    EXPECT_TRUE(contains(infoText, ", blocking-reason= , tag2=")) << infoText;
    // The dump must not mention extraInfo. Adding it to toString() fails here.
    EXPECT_FALSE(contains(infoText, "extraInfo"));

    CPlayerInTournamentInfo entry;
    const std::string entryText = str(entry.toString());
    EXPECT_TRUE(contains(entryText, ", outLevel=-1, cash=0, place=-1, placeTo=-1, ")) << entryText;
    EXPECT_TRUE(contains(entryText,
                         ", expectedPlace=-1, expectedPlaceTo=-1, withTicket=0, "
                         "pro=false, proColor=16711680, "))
        << entryText;
    EXPECT_TRUE(contains(entryText, ", gender= , ")) << entryText;
}

// Dumps go into log lines and never throw: a letter that is no printable text is escaped.
TEST_F(RecordDumps, OddLetterBytesAreEscaped) {
    // A zero letter would end a C string in the middle of the dump, so it has to come out as a
    // backslash and a 0.
    CPlayerInfo info;
    info.gender = 0;
    // The byte 0x80 as a signed letter becomes -128 in the 32-bit member. The dump must cut it
    // back to one byte and print \x80, not a row of leading F digits.
    info.blockingReason = static_cast<std::int32_t>(static_cast<signed char>(0x80));
    std::string text;
    // Stops the test if the dump throws, since the checks below would then look at an empty text.
    ASSERT_NO_THROW(text = str(info.toString()));
    EXPECT_TRUE(contains(text, ", gender=\\0, ")) << text;
    EXPECT_TRUE(contains(text, ", blocking-reason=\\x80, ")) << text;

    CTableInfo table;
    // A raw line break would split one log line into two, so it is printed as \x0A.
    table.runItTwiceMode = '\n';
    EXPECT_TRUE(contains(str(table.toString()), " runItTwiceMode=\\x0A ")) << str(table.toString());

    CTournamentInfo tournament;
    // Here the member holds 255, without a sign. Together with the -128 above this shows that both
    // ways of storing a high byte end in a two-digit escape.
    tournament.state = 0xFF;
    EXPECT_TRUE(contains(str(tournament.toString()), " state=\\xFF "))
        << str(tournament.toString());
}

// ---- Change state 2: only the keys travel, a read keeps everything else.

template <class T>
void expectUnchangedForm(const char* name, std::size_t bytes, const std::string& dump,
                         std::function<void(T&)> setKeys) {
    T unchanged;
    // Keys are set by the caller because their names differ, tableId for tables and id for
    // tournaments. T also needs the members name and changeState used below.
    setKeys(unchanged);
    unchanged.changeState = 2;
    const std::string wire = bytesOf(unchanged);
    // The same number is expected from the written bytes and from size(), so both have to know the
    // short form.
    EXPECT_EQ(wire.size(), bytes) << name;
    EXPECT_EQ(unchanged.size(), bytes) << name;
    EXPECT_EQ(str(unchanged.toString()), dump) << name;

    T stored;
    // A name that is not on the wire. If the read reset the record first or went on to read a full
    // body, it would be lost or the read would fail.
    stored.name = "kept";
    readFrom(stored, wire);
    EXPECT_EQ(str(stored.name), "kept") << name;
    // The change state itself does travel, so the reader can tell that the rest of the record was
    // not sent.
    EXPECT_EQ(stored.changeState, 2) << name;
}

TEST(RecordChangeState, UnchangedRecordsTravelShort) {
    // Five bytes: four for the id and one for the change state. The extended tournament types
    // below keep to the same five, so none of their additional members may slip into the short
    // form.
    expectUnchangedForm<CTableInfo>("table", 5, "Table[42] [UNCHANGED]",
                                    [](CTableInfo& r) { r.tableId = 42; });
    expectUnchangedForm<CTournamentInfo>("tournament", 5, "CTournamentInfo( id=42 [UNCHANGED] )",
                                         [](CTournamentInfo& r) { r.id = 42; });
    expectUnchangedForm<CTournamentInfoEx>("extended", 5, "CTournamentInfoEx( id=42 [UNCHANGED] )",
                                           [](CTournamentInfoEx& r) { r.id = 42; });
    expectUnchangedForm<CInterserverTournamentsCacheTournamentInfoEx>(
        "cache", 5, "CInterserverTournamentsCacheTournamentInfoEx( id=42 [UNCHANGED] )",
        [](CInterserverTournamentsCacheTournamentInfoEx& r) { r.id = 42; });

    // Written out by hand because this record has no name member for the helper to use, and its
    // short form takes 15 bytes.
    CPlayerInTournamentInfo entry;
    entry.id = 9;
    entry.plEntryIdx = 2;
    entry.changeState = 2;
    EXPECT_EQ(bytesOf(entry).size(), 15u);
    EXPECT_EQ(str(entry.toString()), "CPlayerInTournamentInfo( id=9, plEntryIdx=2 [UNCHANGED] )");
    CPlayerInTournamentInfo stored;
    stored.nick = "kept";
    stored.cash = 500;
    readFrom(stored, bytesOf(entry));
    EXPECT_EQ(str(stored.nick), "kept");
    EXPECT_EQ(stored.cash, 500);
    EXPECT_EQ(stored.id, 9u);
}

TEST(RecordWireDetails, PlacesAvatarsAndFlags) {
    CPlayerInTournamentInfo entry;
    // The first 15 bytes are the part that the short form consists of. Two empty texts at two
    // bytes and three default numbers at one byte follow, so the places start at byte 22. Both are
    // -1 in two bytes, which gives FF four times.
    const std::string bytes = bytesOf(entry);
    // place and placeTo follow the texts, level, outLevel and cash.
    EXPECT_EQ(vztest::toHex(bytes.substr(15 + 2 + 2 + 1 + 1 + 1, 4)), "FF FF FF FF");

    CPlayerInfo player;
    // 127 is the largest avatar number that takes one byte and 128 the first that takes two.
    // Nothing else changes, so the whole record grows by exactly one byte.
    player.avatar = 128;
    const std::size_t withTwoByteAvatar = bytesOf(player).size();
    player.avatar = 127;
    EXPECT_EQ(bytesOf(player).size() + 1, withTwoByteAvatar);

    // A flag byte of 2 reads as set and is written back as 1.
    CPlayerLimitsInfo limits;
    std::string wire = bytesOf(limits);
    // Offset 27 of the flag: four bytes for the player id, one for the first flag, one for a zero
    // amount and 21 for a date, which is a two-byte length and 19 characters.
    const std::size_t selfExclude = 4 + 1 + 1 + 21;
    // Guards the offset: if the layout moves and this byte is no longer a cleared flag, the test
    // stops here instead of overwriting something else.
    ASSERT_EQ(wire[selfExclude], '\0');
    wire[selfExclude] = 2;
    readFrom(limits, wire);
    EXPECT_TRUE(limits.selfExcludeActive);
    EXPECT_EQ(static_cast<int>(bytesOf(limits)[selfExclude]), 1);
    EXPECT_EQ(bytesOf(limits).back(), 'P');

    CClubInfo club;
    club.setBalance('R', 150);
    const std::string clubBytes = bytesOf(club);
    // Counted from the end: the last eight bytes are the two empty balance lists at four bytes
    // each. Before them stand the count 1 with its low byte first, 0x52 for the letter R, and the
    // amount.
    EXPECT_EQ(vztest::toHex(clubBytes.substr(clubBytes.size() - 4 - 4 - 8, 8)),
              "01 00 00 00 52 56 04 00");
}

// ---- Reads are bounded and replace what the record carries.

TEST(RecordReads, CountsBeyondTheBodyRaiseBeforeAllocating) {
    // A default member ends in its balance count of zero. Overwriting those four bytes yields a
    // body that is valid up to a count of 4294967295 with nothing behind it.
    std::string hugeBalanceCount = bytesOf(CClubTablePlayerInfoEx());
    hugeBalanceCount.replace(hugeBalanceCount.size() - 4, 4, hexBytes("FF FF FF FF"));
    const struct {
        const char* name;
        std::function<void(CInStream&)> read;
        std::string body;
    } cases[] = {
        {"group activities",
         [](CInStream& in) {
             // The count claims 4294967295 activities while four bytes remain.
             CTableInfoGroupActivity ga;
             ga.read(in);
         },
         hexBytes("00 00 00 00 FF FF FF FF 01 00 00 00")},
        {"server game types",
         [](CInStream& in) {
             // The count here is 0x7FFFFFFF, the largest signed 32-bit value, followed by a single
             // letter. A check that merely refuses negative counts would let it pass.
             CServerInfo s;
             s.read(in);
         },
         hexBytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF 7F 48")},
        {"desk cards",
         [](CInStream& in) {
             // A one-byte count: 255 cards are announced and two bytes follow.
             CDesk d;
             d.read(in);
         },
         hexBytes("FF 01 02")},
        {"club member balances",
         [](CInStream& in) {
             CClubTablePlayerInfoEx m;
             m.read(in);
         },
         hugeBalanceCount},
    };
    for (const auto& c : cases) {
        CInStream in(c.body);
        // ELogicError shows that the count was held against the remaining bytes. Reserving room
        // first would end in an allocation failure, which is a different exception.
        EXPECT_THROW(c.read(in), ELogicError) << c.name;
    }
}

TEST(RecordReads, SetsAndMapsAreReplacedNotMerged) {
    CTableInfo table;
    table.gactivities = {3, 7};
    const std::string wire = bytesOf(table);
    CTableInfo stored;
    // 5 is not on the wire, so it must be gone after the read. A read that just inserts into the
    // set would leave 3, 5 and 7.
    stored.gactivities = {5};
    readFrom(stored, wire);
    EXPECT_EQ(stored.gactivities, (std::set<std::uint32_t>{3, 7}));

    CTournamentInfo tournament;
    tournament.groupActivities = {2, 10};
    CTournamentInfo storedTournament;
    storedTournament.groupActivities = {5};
    readFrom(storedTournament, bytesOf(tournament));
    EXPECT_EQ(storedTournament.groupActivities, (std::set<std::uint32_t>{2, 10}));

    // The same money type twice: the last amount wins.
    CClubInfo club;
    std::string clubWire = bytesOf(club);
    // The last 12 bytes are three empty lists at four bytes each. They are replaced by a list of
    // two entries, both for the letter R (0x52) with the amounts 1 and 2, and by two empty lists
    // again.
    clubWire.resize(clubWire.size() - 12);
    clubWire += hexBytes("02 00 00 00 52 01 52 02 00 00 00 00 00 00 00 00");
    CClubInfo stored2;
    // An entry of another money type, which has to disappear although the body does not mention
    // it.
    stored2.setBalance('f', 9);
    readFrom(stored2, clubWire);
    EXPECT_EQ(stored2.balanceList, (CBalanceMap{{'R', 2}}));

    CServerInfo server;
    server.gameTypes = {'H'};
    CServerInfo storedServer;
    // Two stored types against one on the wire, so the list has to shrink and not just overwrite
    // its first place.
    storedServer.gameTypes = {'O', 'S'};
    readFrom(storedServer, bytesOf(server));
    EXPECT_EQ(storedServer.gameTypes, (std::vector<std::int32_t>{'H'}));
}

// ---- Table record operations

TEST(TableRecord, GroupActivityAndClubOperations) {
    CTableInfo table;
    // 32 is the highest number accepted, since the flags have 32 bits. It lands in the lowest bit,
    // which is why gaFlags is 1 below.
    EXPECT_THROW(table.setGroupActivity(33), ELogicError);
    table.setGroupActivity(32);
    EXPECT_EQ(table.gaFlags, 1u);
    EXPECT_TRUE(table.hasGroupActivity(32));
    table.setGroupActivity(5);
    EXPECT_TRUE(table.hasGroupActivity(5));
    table.clearGroupActivityFlags();
    EXPECT_EQ(table.gaFlags, 0u);
    EXPECT_EQ(str(joinUnsignedSet({9, 1, 5}, ", ")), "1, 5, 9");

    CTableInfo copy = table;
    copy.changeState = 2;
    EXPECT_TRUE(copy == table);  // change state does not count
    copy.ante = 1;
    EXPECT_FALSE(copy == table);

    // Without a mixed game name the call leaves the game type alone.
    table.applyMixedGameType();
    EXPECT_EQ(table.GT, 'H');
    table.mixedGameTypeName = "HORSE";
    // Set to N first so that the change is visible: with a mixed game name the call overwrites
    // both the game type, with '#', and the pot type, with 'F'.
    table.PType = 'N';
    table.applyMixedGameType();
    EXPECT_EQ(table.GT, '#');
    EXPECT_EQ(table.PType, 'F');

    table.isClubTable = true;
    table.club = 4;
    table.clubDoneManualResume = true;
    table.clubResumeStamp = "2024-01-01 00:00:00";
    // Resets the club flag, the club id and the resume members together. The stamp goes back to
    // the zero date, not to an empty text.
    table.clearClubState();
    EXPECT_FALSE(table.isClubTable);
    EXPECT_EQ(table.club, 0u);
    EXPECT_FALSE(table.clubDoneManualResume);
    EXPECT_EQ(str(table.clubResumeStamp), "0000-00-00 00:00:00");

    CTableInfoState state;
    state.tableId = 5;
    EXPECT_EQ(bytesOf(state).substr(0, 4), hexBytes("05 00 00 00"));
    // Four bytes for the table id, low byte first, and 41 for the rest of the default state.
    EXPECT_EQ(bytesOf(state).size(), 4u + 41u);
}

// ---- Tournament computations

TEST(TournamentComputations, PrizePoolCases) {
    const struct {
        const char* name;
        std::function<void(CTournamentInfoEx&)> setup;
        std::int64_t prizePool;
    } cases[] = {
        {"spin",
         [](CTournamentInfoEx& t) {
             t.prizeDistribution = 'P';
             // With prize distribution P the pool is this amount as it stands; entrants and buy-in
             // do not enter into it.
             t.spinTotalPrizeAmount = 777;
         },
         777},
        {"ten registered",
         [](CTournamentInfoEx& t) {
             t.numRegistered = 10;
             t.buyIn = 1000;
             t.numPlayersKicked = 1;
             // Kicked players and those with tickets pay nothing into the pool: (10 - 1 - 2) *
             // 1000 = 7000.
             t.numPlayersWithTickets = 2;
         },
         7000},
        {"guarantee",
         [](CTournamentInfoEx& t) {
             t.numRegistered = 10;
             t.buyIn = 1000;
             t.numPlayersKicked = 1;
             t.numPlayersWithTickets = 2;
             // The guarantee is a lower bound: the entrants bring 7000 as before, and the larger
             // 9000 wins.
             t.guaranteedPrizePool = 9000;
         },
         9000},
        {"commission above buy-in",
         [](CTournamentInfoEx& t) {
             t.numRegistered = 10;
             t.buyIn = 100;
             t.club = 1;
             // The commission exceeds the buy-in, so the paid part stops at 0 instead of -50 per
             // head. The pool is 10 * 0 + 40 = 40, above the guarantee of 30. With a negative part
             // the guarantee would have won.
             t.clubBuyinCommission = 150;
             t.extraBuyIn = 40;
             t.guaranteedPrizePool = 30;
         },
         40},
        // More players left out than entered: no paying entrants instead of a wrapped count.
        {"more excluded than entrants",
         [](CTournamentInfoEx& t) {
             t.numRegistered = 2;
             t.buyIn = 1000;
             // 2 - 3 counts as 0 entrants, so just the extra 5 remains. In unsigned arithmetic the
             // difference would be 4294967295.
             t.numPlayersKicked = 3;
             t.extraBuyIn = 5;
         },
         5},
        {"ticket distribution G",
         [](CTournamentInfoEx& t) {
             t.numRegistered = 10;
             t.buyIn = 1000;
             t.ticketDistribution = 'G';
             // Ticket distribution G takes the pool from this stored amount, not from 10 * 1000.
             t.shadowCopyPrizePool = 1234;
         },
         1234},
        {"G with seats left keeps the pool",
         [](CTournamentInfoEx& t) {
             t.TT = 'G';
             // Type G counts the seats and not the registrations: 6 * 10 = 60. While seats are
             // free, 4 of 6 being taken, the stored amount of 1234 is not used yet.
             t.maxPl = 6;
             t.numRegistered = 4;
             t.buyIn = 10;
             t.ticketDistribution = 'G';
             t.shadowCopyPrizePool = 1234;
         },
         60},
        {"saturates",
         [](CTournamentInfoEx& t) {
             t.numRegistered = 4000000000u;
             // The product is far beyond 64 bits and has to stop at the largest value. The extra
             // 10 then must not push the sum over into the negative.
             t.buyIn = std::numeric_limits<std::int64_t>::max() / 2;
             t.extraBuyIn = 10;
         },
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        CTournamentInfoEx t;
        c.setup(t);
        EXPECT_EQ(t.prizePool(), c.prizePool) << c.name;
    }
}

TEST(TournamentComputations, FeesChipsAndCosts) {
    CTournamentInfoEx t;
    t.numRegistered = 10;
    t.buyIn = 100;
    t.numPlayersKicked = 5;
    t.club = 1;
    t.clubBuyinCommission = 50;
    EXPECT_EQ(t.nominalPrizePool(), 1000);  // kicked players and commission do not count
    t.prizeDistribution = 'P';
    EXPECT_EQ(t.nominalPrizePool(), 0);

    t.entryFeeSharePercent = 50;
    EXPECT_EQ(t.entryFeeShare(), 0);  // -1 * 50 / 100 truncates toward zero
    EXPECT_EQ(t.entryFeeRest(), -1);
    // 301 * 50 / 100 is 150.5 and is cut to 150. The rest is the fee minus the share, 151, so the
    // two parts add up to the fee again.
    t.entryFee = 301;
    EXPECT_EQ(t.entryFeeShare(), 150);
    EXPECT_EQ(t.entryFeeRest(), 151);

    // From here on the head count is the 6 seats and not the 10 registrations: 6 * 25 = 150 for
    // the bounty and 6 * 1500 = 9000 for the chips.
    t.TT = 'G';
    t.maxPl = 6;
    t.bnty_knockoutValue = 25;
    // The bounty value alone does nothing until the knockout switch is on.
    EXPECT_EQ(t.totalKnockoutBounty(), 0);
    t.bnty_useKnockout = true;
    EXPECT_EQ(t.totalKnockoutBounty(), 150);
    t.startFunds = 1500;
    EXPECT_EQ(t.totalStartingChips(), 9000);

    t.rebuyChipsAmount = 1000;
    t.rebuyChipsCost = 50;
    t.rebuyFee = 5;
    t.addonChipsAmount = 2000;
    t.addonChipsCost = 80;
    t.addonFee = 8;
    // 'R' is one rebuy, '2' doubles its chips, fee and cost, and 'A' uses the add-on values. A
    // letter outside these, such as 'X', gives 0 throughout and does not raise.
    const struct {
        std::int32_t kind;
        std::int64_t chips, fee, cost;
    } kinds[] = {{'R', 1000, 5, 50}, {'2', 2000, 10, 100}, {'A', 2000, 8, 80}, {'X', 0, 0, 0}};
    for (const auto& k : kinds) {
        EXPECT_EQ(t.rebuyChips(k.kind), k.chips) << char(k.kind);
        EXPECT_EQ(t.rebuyFeeFor(k.kind), k.fee) << char(k.kind);
        EXPECT_EQ(t.rebuyCost(k.kind), k.cost) << char(k.kind);
    }
    // In proportion to the full package: 500 * 80 / 2000 = 20 for the add-on, and 500 * 50 / 1000
    // = 25 for the rebuy in the next line.
    EXPECT_EQ(t.addonCostForChips(500), 20);
    EXPECT_EQ(t.rebuyCostForChips(500), 25);
    // A zero chips amount from the server gives 0, not a division by zero.
    t.rebuyChipsAmount = 0;
    t.addonChipsAmount = 0;
    // The cost is worked out from the chips, so it drops to 0 with the chips amount even though
    // rebuyChipsCost is still 50.
    EXPECT_EQ(t.rebuyCost('R'), 0);
    EXPECT_EQ(t.addonCostForChips(500), 0);
    EXPECT_EQ(t.rebuyCostForChips(500), 0);

    t.virtualPrizePool = 0;
    t.extraBuyIn = 0;
    t.prizeDistribution = 'T';
    t.guaranteedPrizePool = 0;
    EXPECT_EQ(t.distributablePrizePool(), t.prizePool());
    // Any extra buy-in switches the answer from the computed pool to the virtual one; with 0 the
    // two methods agreed just above.
    t.extraBuyIn = 3;
    EXPECT_EQ(t.distributablePrizePool(), 0);  // the virtual pool, even when 0
    EXPECT_TRUE(t.exceedsGuarantee());

    // An extended tournament built from a base record takes its second prize money type from the
    // base's MT. The cast below compares just the base part, which must be copied unchanged.
    CTournamentInfo base;
    base.MT = 'R';
    const CTournamentInfoEx fromBase(base);
    EXPECT_EQ(fromBase.secondPrizeMoneyType, 'R');
    EXPECT_TRUE(static_cast<const CTournamentInfo&>(fromBase) == base);
}

// ---- Desk

TEST(DeskRecord, CheckedMovesRefuseAndLeaveTheDeskAsItWas) {
    // Amounts below zero need a refusal of their own: taking -5 is not more than the pot of 100,
    // so a bare upper limit would let it through and raise the pot to 105. The limit itself is
    // inclusive, since 100 may be taken and 101 may not.
    const struct {
        const char* name;
        std::function<void(CDesk&)> move;
        const char* error;  // nullptr: allowed
        std::int64_t pot, rake;
    } cases[] = {
        {"add 0", [](CDesk& d) { d.addFundsToPot(0); }, nullptr, 100, 10},
        {"add -1", [](CDesk& d) { d.addFundsToPot(-1); }, "CDesk::addFundsToPot funds < 0", 100,
         10},
        {"take all", [](CDesk& d) { d.moveFundsFromPot(100); }, nullptr, 0, 10},
        {"take one more", [](CDesk& d) { d.moveFundsFromPot(101); },
         "CDesk::moveFundsFromPot funds > m_pot", 100, 10},
        {"take negative", [](CDesk& d) { d.moveFundsFromPot(-5); },
         "CDesk::moveFundsFromPot funds < 0", 100, 10},
        {"rake 30", [](CDesk& d) { d.moveFundsFromPotToRake(30); }, nullptr, 70, 40},
        {"rake beyond pot", [](CDesk& d) { d.moveFundsFromPotToRake(101); },
         "CDesk::moveFundsFromPotToRake funds > m_pot", 100, 10},
        {"rake negative", [](CDesk& d) { d.moveFundsFromPotToRake(-5); },
         "CDesk::moveFundsFromPotToRake funds < 0", 100, 10},
        {"add to rake", [](CDesk& d) { d.addFundsToRake(5); }, nullptr, 100, 15},
    };
    for (const auto& c : cases) {
        // A fresh desk with pot 100 and rake 10 for each row, so the expected sums do not depend
        // on earlier rows. Moving 30 to the rake gives 70 and 40.
        CDesk desk;
        desk.m_pot = 100;
        desk.rake = 10;
        if (c.error == nullptr) {
            EXPECT_NO_THROW(c.move(desk)) << c.name;
        } else {
            // Caught by hand instead of with EXPECT_THROW, because the message is compared too. It
            // tells which of the two limits refused the move.
            try {
                c.move(desk);
                ADD_FAILURE() << c.name << " did not raise";
            } catch (const ELogicError& e) {
                EXPECT_STREQ(e.what(), c.error) << c.name;
            }
        }
        // Checked after refused moves as well: a method that changed the pot before finding the
        // error would fail here.
        EXPECT_EQ(desk.m_pot, c.pot) << c.name;
        EXPECT_EQ(desk.rake, c.rake) << c.name;
    }
}

TEST(DeskRecord, CardsClearAndWriteLimits) {
    CDesk desk;
    desk.cards = {2, 51};
    desk.rh = true;
    EXPECT_FALSE(desk.hasSecondCards());
    desk.copyCardsToSecond();
    EXPECT_TRUE(desk.hasSecondCards());
    EXPECT_EQ(desk.secondCards, desk.cards);
    desk.clear();
    EXPECT_TRUE(desk.cards.empty());
    // clear() empties the cards but leaves this flag as it was, so whoever reuses a desk has to
    // reset the flag separately.
    EXPECT_TRUE(desk.rh);

    // The dump shows the cards the way the card codec writes them.
    desk.cards = {-1, 52, 35, 0, -2};
    // 35 is 8 * 4 + 3, the ten of spades, and 0 is the two of clubs. Values outside the deck still
    // print: -1 as ##, 52 as Joker, and -2 with a suit but no rank.
    EXPECT_EQ(str(desk.toString()), "CDesk({## Joker 10s 2c h}, {} pot = 0, rake = 0, rh = 1)");

    // A list too long for its one-byte count is refused before anything is written.
    desk.secondCards.assign(256, 0);
    COutStream out;
    EXPECT_THROW(desk.write(out), ELogicError);
    EXPECT_TRUE(out.empty());
}

// ---- Players

TEST(PlayerRecord, FullNameAndChatBan) {
    CPlayerInfo player;
    player.namePart1 = "Ann";
    player.namePart3 = "Lee";
    // The middle part is empty and adds no second space.
    EXPECT_EQ(str(player.fullName()), "Ann Lee");
    player.namePart1 = "";
    player.namePart2 = "B";
    player.namePart3 = "";
    // The space belongs to the part that follows it, so a middle part alone starts with one. The
    // text is not trimmed.
    EXPECT_EQ(str(player.fullName()), " B");

    player.chatBanningLimit = "0000-00-00 00:00:00";
    EXPECT_FALSE(player.isChatBanned());
    // Taken from the current UTC time, so the limit lies ahead whenever the test runs.
    player.chatBanningLimit = addHoursToDateTime(utcNowAsString(), 1);
    EXPECT_TRUE(player.isChatBanned());
    player.chatBanningLimit = "2001-01-01 00:00:00";
    EXPECT_FALSE(player.isChatBanned());
    // A limit that is no date counts as no ban and does not raise.
    player.chatBanningLimit = "garbage";
    EXPECT_FALSE(player.isChatBanned());
    // The flag bans by itself, whatever the limit says; the limit is still the unreadable text
    // here.
    player.chatBanned = true;
    EXPECT_TRUE(player.isChatBanned());

    CTablePlayerInfo seat;
    EXPECT_TRUE(seat.isWithinEntryCount());
    // Entry indexes start at 0 and the default entry count is 1, so index 1 is already outside.
    seat.playerEntryIdx = 1;
    EXPECT_FALSE(seat.isWithinEntryCount());
    CTablePlayerInfoEx ex;
    // The extended seat adds one byte, while the row built from a seat and a key below adds none:
    // its key stays local.
    EXPECT_EQ(bytesOf(ex).size(), bytesOf(seat).size() + 1);
    const utils::CTablePlayerInfoEx row(seat, 3);
    EXPECT_EQ(row.rowKey, 3);
    EXPECT_EQ(bytesOf(row), bytesOf(seat));

    CServerInfo server;
    server.gameTypes = {'H', 'O'};
    EXPECT_TRUE(server.hasGameType('O'));
    EXPECT_FALSE(server.hasGameType('S'));
}

// The room takes a registration back only while the tournament registers: an announced one
// has none yet, and from seating on the entry is in play or over.
TEST(TournamentStates, OnlyARegisteringTournamentTakesARegistrationBack) {
    // Just 'G' allows it. The rows 0 and 'X' stand for values outside the listed states, and they
    // must be refused too, so the method has to name what it allows rather than what it forbids.
    const struct {
        std::int32_t state;
        bool may;
    } cases[] = {{'A', false}, {'G', true},  {'S', false}, {'R', false},
                 {'C', false}, {'D', false}, {0, false},   {'X', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(Zevaz::mayUnregisterInState(c.state), c.may);
    }
}

}  // namespace vztest::recordsbehaviour
