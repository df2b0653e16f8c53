// Every record of the prize, level, history, result, jackpot, coupon and listener families:
// write, read back, write again; and every shortened body is refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/catalogue/PrizeHistoryFieldTypes.h"
#include "protocol_test_util.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;

// Pairs a record's class name, used in failure traces, with a factory for it. The factory answers
// through the ISerializable base, so one loop can write, read and dump records of unrelated types.
struct RecordCase {
    const char* name;
    // Builds a new object on each call and hands it to the caller. With filled false the record is
    // as its constructor leaves it; with true the fill function has run over that default record,
    // so members the fill does not name keep their defaults.
    std::function<std::unique_ptr<ISerializable>(bool filled)> make;
};

// T has to be named at the call, because it cannot be deduced from a lambda passed as
// std::function<void(T&)>. The name is passed as text beside it, and nothing ties the two
// together, so keep them equal when adding an entry.
template <class T>
RecordCase recordCase(const char* name, std::function<void(T&)> fill) {
    // fill is captured by value because the factory runs long after this call has returned; a
    // captured reference would dangle by then.
    return {name, [fill](bool filled) {
                auto r = std::make_unique<T>();
                if (filled)
                    fill(*r);
                // The move turns a unique_ptr to T into one to ISerializable, which compiles just
                // for types derived from it. That is the condition for being listed below.
                return std::unique_ptr<ISerializable>(std::move(r));
            }};
}

// Four cards split into two groups of two, so the group sizes add up to the number of cards. The
// values include the negative card -1 as well as 0, which a check for "no card" could easily
// confuse.
CCardsSet someCards() {
    CCardsSet set({-1, 51, 12, 0});
    set.setGroups({2, 2});
    return set;
}

// The single list that both round trip tests walk, built anew on each call. A new record type gets
// the write, read and shortened-body checks by one entry here. Fill values should differ from the
// defaults, and lists and texts should hold something, or the filled form tests little more than
// the default one.
std::vector<RecordCase> allRecords() {
    return {
        recordCase<CPrizeConfig>("CPrizeConfig",
                                 [](CPrizeConfig& r) {
                                     PrizeTable t;
                                     // Two place ranges and two size ranges go with the two by two
                                     // share table. The ranges have different widths, so mixing up
                                     // the two lists would change the bytes.
                                     t.placeRanges = {{0, 0}, {1, 4}};
                                     // The second range ends in the open-end marker rather than a
                                     // number of players, so the marker itself has to survive the
                                     // trip.
                                     t.sizeRanges = {{2, 9}, {10, PrizeRange::kOpenEnd}};
                                     // Taking {1, 4} as four places, both rows add up to one: 0.6
                                     // + 4 * 0.1 and 0.5 + 4 * 0.125. So a row belongs to a size
                                     // range and a column to a place range.
                                     t.shares = {{0.6, 0.1}, {0.5, 0.125}};
                                     r.tables.emplace("Turbo", t);
                                     // The name is listed separately from the table stored under
                                     // it, and both use the same key here. Keep them in step when
                                     // adding a table to this case.
                                     r.names.push_back("Turbo");
                                 }),
        recordCase<CLevelsConfig>("CLevelsConfig",
                                  [](CLevelsConfig& r) {
                                      // The second row starts with a negative number, so the sign
                                      // of a level value has to come back too.
                                      r.tables.push_back({"Fast", {{10, 0}, {-20, 5}}});
                                      // A named table without rows: its row count of zero must be
                                      // read as an empty list and not as the end of the record.
                                      r.tables.push_back({"Empty", {}});
                                  }),
        recordCase<CTournamentPrizeDistribution>("CTournamentPrizeDistribution",
                                                 [](CTournamentPrizeDistribution& r) {
                                                     r.placeFrom = 3;
                                                     r.placeTo = 7;
                                                     // Needs more than 32 bits. Cut to 32 it would come
                                                     // back as 3197704724, so this value shows whether
                                                     // the amount keeps its full width.
                                                     r.mainPrizeAmount = 123456789012;
                                                     // Percentages are held as text, so "12.5" comes back
                                                     // with the same characters and no rounding takes
                                                     // part.
                                                     r.mainPrizePercent = "12.5";
                                                     r.secondPrizeAmount = -3;
                                                     r.secondPrizePercent = "0.1";
                                                     r.satteliteTicket = true;
                                                     r.payed = true;
                                                     r.fiftyFiftyPrizePer100Chips = 3333;
                                                 }),
        recordCase<CPlayerInfoLight>("CPlayerInfoLight",
                                     [](CPlayerInfoLight& r) {
                                         r.id = 7;
                                         // Above 65535, so two bytes are not enough for this
                                         // avatar number.
                                         r.avatar = 300000;
                                         // The last two bytes are one UTF-8 letter: two
                                         // characters, three bytes. A text length counted in
                                         // characters would lose the final byte.
                                         r.nick = "n\xC3\xBC";
                                     }),
        recordCase<CPlayerFeatureInfo>("CPlayerFeatureInfo",
                                       [](CPlayerFeatureInfo& r) {
                                           r.plr = 1;
                                           r.FT = 'Q';
                                           r.on = true;
                                           r.exp = "2024-01-01 10:00:00";
                                           r.expc = 4;
                                           r.icon = "i.png";
                                           // The largest unsigned 32-bit value. Carried through a
                                           // signed type it would turn into -1 in a dump.
                                           r.param = 0xFFFFFFFF;
                                       }),
        recordCase<CTournamentFuturePrizeDistribution>("CTournamentFuturePrizeDistribution",
                                                       [](CTournamentFuturePrizeDistribution& r) {
                                                           r.playersFrom = 1;
                                                           r.playersTo = 0xFFFFFFFF;
                                                           r.numPrizePlaces = 3;
                                                           r.numTicketPlacesFrom = 4;
                                                           r.numTicketPlacesTo = 5;
                                                       }),
        recordCase<CTranslation>("CTranslation",
                                 [](CTranslation& r) {
                                     r.key = "a.b";
                                     r.text = "text";
                                 }),
        recordCase<CClubPlayerHistoryInfoForTable>("CClubPlayerHistoryInfoForTable",
                                                   [](CClubPlayerHistoryInfoForTable& r) {
                                                       r.tableId = 9;
                                                       r.tableName = "t";
                                                       r.gameType = 'O';
                                                       r.lowBet = -1;
                                                       // The LL suffix is needed: shifting a plain int by
                                                       // 40 is undefined where int has 32 bits. The result,
                                                       // 1099511627776, also lies beyond the 32-bit range.
                                                       r.highBet = 1LL << 40;
                                                       r.startedStamp = "2024-01-01 00:00:00";
                                                       r.potType = 'N';
                                                       r.moneyType = 'R';
                                                       r.sumRake = 77;
                                                   }),
        recordCase<CClubPlayerHistoryInfoForTournament>("CClubPlayerHistoryInfoForTournament",
                                                        [](CClubPlayerHistoryInfoForTournament& r) {
                                                            r.tournamentId = 5;
                                                            r.clubName = "club";
                                                            r.prize = 100;
                                                            r.place = 3;
                                                            r.tournamentType = 'G';
                                                        }),
        recordCase<CClubOwnerHistoryInfoForTable>("CClubOwnerHistoryInfoForTable",
                                                  [](CClubOwnerHistoryInfoForTable& r) {
                                                      r.tableId = 2;
                                                      r.sumInsurance = 5;
                                                      r.playTimeLimit = 60;
                                                      // The player rows are records of their own, listed
                                                      // again further down as a separate case. Here they
                                                      // check that a list of records can be nested inside
                                                      // another record.
                                                      CClubOwnerHistoryPlayerInfoForTable p;
                                                      p.playerId = 11;
                                                      p.playerNick = "p";
                                                      p.sumHands = 40;
                                                      p.sumIns = -2;
                                                      // The same player twice. The list keeps duplicates,
                                                      // so two rows must come back and not one.
                                                      r.players = {p, p};
                                                  }),
        recordCase<CClubOwnerHistoryPlayerInfoForTable>("CClubOwnerHistoryPlayerInfoForTable",
                                                        [](CClubOwnerHistoryPlayerInfoForTable& r) {
                                                            r.playerId = 3;
                                                            r.displayName = "d";
                                                            r.fromTable = 1000;
                                                        }),
        recordCase<CClubOwnerHistoryInfoForTournament>("CClubOwnerHistoryInfoForTournament",
                                                       [](CClubOwnerHistoryInfoForTournament& r) {
                                                           r.tournamentId = 3;
                                                           r.sumBuyIns = 1;
                                                           r.tourType = 'S';
                                                           // Not a date on purpose of the check: stamps travel
                                                           // as plain text, so reading must hand back "x"
                                                           // without trying to parse it.
                                                           r.endedStamp = "x";
                                                       }),
        recordCase<CClubFinancialHistoryInfo>("CClubFinancialHistoryInfo",
                                              [](CClubFinancialHistoryInfo& r) {
                                                  r.amount = -500;
                                                  r.transactionType = 'D';
                                                  // Negative, so the subtype has to be carried as a
                                                  // signed number.
                                                  r.transactionSubtype = -4;
                                                  r.initPlayerDisplayName = "init";
                                              }),
        recordCase<CClubUnionFinancialHistoryInfo>("CClubUnionFinancialHistoryInfo",
                                                   [](CClubUnionFinancialHistoryInfo& r) {
                                                       r.toClubId = 8;
                                                       r.toClubName = "c";
                                                       r.initPlayerAvatarId = 2;
                                                   }),
        recordCase<CHandHistoryRec>("CHandHistoryRec",
                                    [](CHandHistoryRec& r) {
                                        r.gameId = 1;
                                        r.tableName = "T";
                                        r.gameStart = "s";
                                        r.gameEnd = "e";
                                        r.result = "r";
                                        r.gamePot = 99;
                                        r.replayReady = true;
                                        // Five cards against two in the next list. The different
                                        // lengths make a swap of the two lists visible, and 0 and
                                        // 51 are the ends of a 52-card deck.
                                        r.tableCards = {0, 1, 2, 3, 51};
                                        // A real card next to -1, so a negative card must not end
                                        // or shorten the list.
                                        r.handCards = {-1, 13};
                                    }),
        recordCase<CTransHistoryRec>("CTransHistoryRec",
                                     [](CTransHistoryRec& r) {
                                         r.transactionId = 4;
                                         // Does not fit one byte: cut to eight bits, 300 would
                                         // come back as 44.
                                         r.type = 300;
                                         r.subType = 2;
                                         r.amount = -7;
                                         r.notes = "n";
                                         r.moneyType = 'R';
                                         r.bb = 1;
                                         r.ba = 2;
                                     }),
        recordCase<CHistoryPlayerInTournamentRec>("CHistoryPlayerInTournamentRec",
                                                  [](CHistoryPlayerInTournamentRec& r) {
                                                      r.tournamentId = 4;
                                                      r.tournamentType = 'G';
                                                      r.secondPrizeAmount = 5;
                                                      r.placeFrom = 1;
                                                      r.placeTo = 2;
                                                      r.isTicket = true;
                                                  }),
        recordCase<CGameInfo>("CGameInfo",
                              [](CGameInfo& r) {
                                  r.id = 1;
                                  r.rangeStart = "a";
                                  r.rake = 1500;
                                  // This list and the next one filled differ in length and
                                  // content, so cards that land in the wrong list change the
                                  // bytes.
                                  r.cardList1 = {-1, 51};
                                  r.cardList3 = {7};
                                  r.gameType = 'O';
                              }),
        recordCase<CParticipationInfo>("CParticipationInfo",
                                       [](CParticipationInfo& r) {
                                           r.plId = 2;
                                           r.plEntryIdx = 3;
                                           r.isWin = true;
                                           r.outRnd = 2;
                                           r.ratePoints = -250;
                                           r.cards = someCards();
                                           r.isBB = true;
                                           // These two values sit at the edge of seven signed
                                           // bits: -64 still fits and 64 no longer does. A
                                           // variable-length number would change its length
                                           // between them.
                                           r.scorePoints = -64;
                                           r.wonPoints = 64;
                                           r.totalPoints = 1 << 30;
                                       }),
        recordCase<CJackpotGameInfo>("CJackpotGameInfo",
                                     [](CJackpotGameInfo& r) {
                                         // Sets the game through the record's own method instead
                                         // of its members, so that method is exercised together
                                         // with the wire form.
                                         r.assignGame(7, 9);
                                         r.jrp = 1;
                                     }),
        recordCase<CGameDoneCallback>("CGameDoneCallback",
                                      [](CGameDoneCallback& r) {
                                          r.gameId = 1;
                                          r.totalRake = 10;
                                          r.rangeEnd = "z";
                                          CGameDoneCallbackParticipation p;
                                          p.playerId = 5;
                                          p.highComb = someCards();
                                          p.isSB = true;
                                          // A filled participation followed by a default one.
                                          // Reading the second must not carry over the player,
                                          // cards or flag of the first.
                                          r.participations = {p, CGameDoneCallbackParticipation()};
                                      }),
        recordCase<CGameDoneCallbackParticipation>("CGameDoneCallbackParticipation",
                                                   [](CGameDoneCallbackParticipation& r) {
                                                       r.playerId = 6;
                                                       r.outRound = 3;
                                                       r.highComb = someCards();
                                                   }),
        recordCase<CPersonalJackpot>("CPersonalJackpot",
                                     [](CPersonalJackpot& r) {
                                         r.playerId = 1;
                                         r.amount = 10000;
                                         r.jackpotType = 'B';
                                         r.combination = "royal";
                                     }),
        recordCase<CJackpotCandidateInfo>("CJackpotCandidateInfo",
                                          [](CJackpotCandidateInfo& r) {
                                              // Assigns from a braced list, so the values go by
                                              // position. Two different numbers make a swapped
                                              // pair visible.
                                              r = {3, 4};
                                          }),
        recordCase<CInterserverAchievement>("CInterserverAchievement",
                                            [](CInterserverAchievement& r) {
                                                r.command = -1;
                                                r.value = -1;
                                                r.stamp = "s";
                                                r.tableId = 2;
                                            }),
        recordCase<CPlayerAchievement>("CPlayerAchievement",
                                       [](CPlayerAchievement& r) {
                                           r.type = 3;
                                           // 2 to the power of 50, far beyond 32 bits, for the
                                           // same reason as the large amounts above.
                                           r.value = 1LL << 50;
                                       }),
        recordCase<CBountyPlayerInfo>("CBountyPlayerInfo",
                                      [](CBountyPlayerInfo& r) {
                                          r.id = 1;
                                          r.playerId = 2;
                                          r.tournamentId = 3;
                                      }),
        recordCase<CBountyKnockoutInfo>("CBountyKnockoutInfo",
                                        [](CBountyKnockoutInfo& r) {
                                            r.id = 1;
                                            r.winnerPlayerEntryIdx = 2;
                                            r.prizeKind = -23;
                                            r.prizeFunds = 5;
                                        }),
        recordCase<CTournamentPrizeScheme>("CTournamentPrizeScheme",
                                           [](CTournamentPrizeScheme& r) {
                                               r.id = 1;
                                               // A text longer than 32767 bytes but shorter than
                                               // 65536: a length held in a signed 16-bit number
                                               // would turn negative. This one record also makes
                                               // the longest body of the list, which the
                                               // shortened-body test has to take into account.
                                               r.name =
                                                   CStringUtf8(std::string(40000, 'x').c_str());
                                           }),
        recordCase<CCouponInfo>("CCouponInfo",
                                [](CCouponInfo& r) {
                                    r.id = 1;
                                    r.value = 5;
                                    r.type = 'T';
                                    r.used = true;
                                }),
        recordCase<CBuyInAndEntryFeeReturn>("CBuyInAndEntryFeeReturn",
                                            [](CBuyInAndEntryFeeReturn& r) {
                                                r.buyIn = 1000;
                                                r.plEntryIdx = 2;
                                                r.addonFee = 3;
                                            }),
        recordCase<CTournamentPlayerSeatedDown>(
            "CTournamentPlayerSeatedDown",
            [](CTournamentPlayerSeatedDown& r) { r = CTournamentPlayerSeatedDown(1, 2, 3); }),
        recordCase<CTournamentGroupActivityAssignementInfo>(
            "CTournamentGroupActivityAssignementInfo",
            [](CTournamentGroupActivityAssignementInfo& r) {
                r.id = 1;
                r.archived = true;
            }),
        recordCase<CPlayerGroupAssignment>("CPlayerGroupAssignment",
                                           [](CPlayerGroupAssignment& r) {
                                               r.objectId = 3;
                                               r.canPlay = true;
                                           }),
        recordCase<CClubMembershipInviteInfo>("CClubMembershipInviteInfo",
                                              [](CClubMembershipInviteInfo& r) {
                                                  r.clubId = 5;
                                                  r.accepted = true;
                                                  r.comment = "hi";
                                              }),
        recordCase<CClubFeatureInfo>("CClubFeatureInfo",
                                     [](CClubFeatureInfo& r) {
                                         r.clb = 1;
                                         r.FT = 'A';
                                         r.lcmmbr = 4;
                                         r.latju = true;
                                     }),
        recordCase<CListenerInfo>("CListenerInfo",
                                  [](CListenerInfo& r) {
                                      r.channel = "lobby";
                                      r.port = 443;
                                      r.socket = "SSL";
                                      r.protocol = "JSON";
                                      r.sslVersion = "TLSv1_2";
                                      r.frameType = "ws";
                                      r.certData = "cert";
                                  }),
        recordCase<CCardsSet>("CCardsSet", [](CCardsSet& r) { r = someCards(); }),
    };
}

// Works on bytes because the listed types share no comparison. It writes a record, checks the
// announced size, reads the bytes into a record in the opposite state, and writes that one again.
// Equal bytes mean that what the first write put out was read back.
TEST(Records2RoundTrip, WriteReadWriteGivesTheSameBytesAndSizeMatches) {
    for (const RecordCase& c : allRecords()) {
        // Both directions matter. A filled body read into a default record shows that values
        // arrive; a default body read into a filled record shows that old texts, lists and flags
        // are cleared.
        for (bool filled : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (filled ? " filled" : " default"));
            const auto original = c.make(filled);
            const std::string bytes = vztest::bytesOf(*original);
            // size() answers without writing, so it can drift from write() when a field is added
            // to one and forgotten in the other. This line ties the two together for each form.
            EXPECT_EQ(original->size(), bytes.size());

            // Read into a record that holds other values: the read replaces them all.
            auto copy = c.make(!filled);
            CInStream in(bytes);
            copy->read(in);
            // The read has to stop exactly at the end. A byte left over would be taken for the
            // start of whatever follows the record in a longer message.
            EXPECT_TRUE(in.atEnd());
            EXPECT_EQ(vztest::bytesOf(*copy), bytes);
            EXPECT_EQ(copy->size(), bytes.size());
            // Looks at the members by way of the dump, which covers what the byte comparison
            // cannot: a member that the dump prints but that neither write nor read handles would
            // differ here between the filled and the default record.
            EXPECT_EQ(copy->toString(), original->toString());
        }
    }
}

// Cuts a valid body at many lengths, starting with nothing at all, and expects the read to raise.
// It follows that the records have no optional tail: a field appended to one of them makes shorter
// bodies unreadable, and this test fails if the read tolerates them.
TEST(Records2RoundTrip, EveryShortenedBodyIsRefused) {
    for (const RecordCase& c : allRecords()) {
        SCOPED_TRACE(c.name);
        // The filled form is used so that cuts also fall inside texts, counts and nested records
        // and not just between fixed fields.
        const std::string bytes = vztest::bytesOf(*c.make(true));
        // Long texts make long bodies: probe every cut near the ends and a spread in between.
        for (std::size_t cut = 0; cut < bytes.size();
             cut += (cut < 64 || bytes.size() - cut < 64) ? 1 : 997) {
            // A fresh target per cut, since a read that raised may have filled part of the record.
            // Bodies of up to 127 bytes are cut at every length; in a longer one the cut goes from
            // 64 to 1061, 2058 and so on.
            auto target = c.make(false);
            // The stream is told the cut length while the string behind it holds the full body.
            // Reading too far therefore breaks the stream's limit but stays inside valid memory,
            // and the test relies on the stream noticing it.
            CInStream in(bytes.data(), cut);
            // The type matters: another exception, such as a failed allocation, does not satisfy
            // this line.
            EXPECT_THROW(target->read(in), kel::base::ELogicError) << "cut at " << cut;
        }
    }
}

// The kind texts follow no common rule, so they cannot be derived from the class name. Some drop
// the leading C, some add a list ending, and some vector fields answer with the bare record name.
// Each one is pinned by hand.
TEST(Records2FieldTypes, DescriptorsAnswerTheirKindTexts) {
    struct Row {
        std::unique_ptr<CFieldDescriptor> descriptor;
        const char* expected;
    };
    // Filled by push_back because a row owns its descriptor and can only be moved; an initializer
    // list would have to copy it.
    std::vector<Row> rows;
    rows.push_back(
        {std::make_unique<CSelfFieldDescriptor<CLevelsConfig>>("f", ""), "LevelsConfig"});
    rows.push_back({std::make_unique<CSelfFieldDescriptor<CPrizeConfig>>("f", ""), "PrizeConfig"});
    // The same record is asked as a single field here and as a vector field in the next row. The
    // texts differ just by the ending List, and both lack the Info of the class name.
    rows.push_back({std::make_unique<CSelfFieldDescriptor<CClubOwnerHistoryInfoForTable>>("f", ""),
                    "CClubOwnerHistoryForTable"});
    rows.push_back(
        {std::make_unique<CVectorFieldDescriptor<CClubOwnerHistoryInfoForTable>>("f", ""),
         "CClubOwnerHistoryForTableList"});
    rows.push_back({std::make_unique<CVectorFieldDescriptor<CGameDoneCallback>>("f", ""),
                    "CGameDoneCallbackListDescriptor"});
    // Here the vector field answers with the plain record name, without any sign of being a list.
    rows.push_back({std::make_unique<CVectorFieldDescriptor<CCouponInfo>>("f", ""), "CCouponInfo"});
    rows.push_back(
        {std::make_unique<CVectorFieldDescriptor<CListenerInfo>>("f", ""), "CListenerInfo"});
    rows.push_back({std::make_unique<CVectorFieldDescriptor<CParticipationInfo>>("f", ""),
                    "CParticipationInfo"});
    rows.push_back(
        {std::make_unique<CVectorFieldDescriptor<CTranslation>>("f", ""), "Translations"});
    rows.push_back({std::make_unique<CVectorFieldDescriptor<CPlayerAchievement>>("f", ""),
                    "PlayerAchievements"});
    for (const Row& row : rows)
        EXPECT_STREQ(row.descriptor->typeName(), row.expected);
}

// Takes a list of records through the descriptor's own holders: one is filled and written, and a
// second, empty one reads the bytes. Callers of a descriptor see the holder's base type, so this
// also covers the virtual path.
TEST(Records2FieldTypes, VectorFieldCarriesRecordsThroughAHolder) {
    CVectorFieldDescriptor<CTranslation> descriptor("translations", "");
    auto holder = descriptor.createHolder();
    // createHolder answers with a base type, and the static_cast is not checked at run time. The
    // element and serializer types named here must be exactly those the descriptor creates,
    // otherwise the access is undefined.
    auto& vec = static_cast<CVecHolder<CTranslation, CSerializer<ISerializable>>&>(*holder);
    CTranslation t;
    t.key = "a";
    t.text = "b";
    vec.add(t);
    // The same translation again: the holder keeps both, as the count of 2 further down shows.
    vec.add(t);
    COutStream out;
    holder->write(out);
    EXPECT_EQ(holder->size(), out.size());

    auto back = descriptor.createHolder();
    // Kept in a local variable so that the bytes live as long as the stream reading them.
    const std::string body = out.bytes();
    CInStream in(body);
    back->read(in);
    auto& backVec = static_cast<CVecHolder<CTranslation, CSerializer<ISerializable>>&>(*back);
    // ASSERT and not EXPECT, because the next line indexes the second element and must not run on
    // a shorter list.
    ASSERT_EQ(backVec.m_value.size(), 2u);
    // An element is a pair, and the record is its second half. Checking the last one shows that
    // the read was still aligned after the first record.
    EXPECT_EQ(backVec.m_value[1].second.toString(), CStringUtf8("CTranslation( a := b )"));
}

}  // namespace
