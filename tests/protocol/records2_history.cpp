// Wire forms and dumps of the history, result, jackpot, coupon and listener records where they
// are easy to get wrong: field order, one-byte counts, signed places, dump spellings.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/ValueTextConverter.h"
#include "protocol/catalogue/PrizeHistoryFieldTypes.h"
#include "protocol_test_util.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;
using vztest::hexBytes;
using vztest::toHex;

using vztest::bytesOf;

bool contains(const CStringUtf8& text, const char* part) {
    return std::string(text.c_str()).find(part) != std::string::npos;
}

template <class T>
T readBack(const std::string& bytes) {
    T r;
    CInStream in(bytes);
    r.read(in);
    EXPECT_TRUE(in.atEnd());
    return r;
}

TEST(Records2Wire, DefaultRecordsHaveTheirExactForms) {
    const struct {
        const char* name;
        std::string bytes;
        const char* hex;
    } cases[] = {
        {"club player table", bytesOf(CClubPlayerHistoryInfoForTable()),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 46 5F 00"},
        {"hand history", bytesOf(CHandHistoryRec()),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"game info", bytesOf(CGameInfo()),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 48 46"},
        {"participation", bytesOf(CParticipationInfo()),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"personal jackpot", bytesOf(CPersonalJackpot()), "00 00 00 00 00 00 00 00 5F 5F 00 00"},
        {"bounty knockout", bytesOf(CBountyKnockoutInfo()),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 6B 00 50"},
        {"coupon", bytesOf(CCouponInfo()), "00 00 00 00 00 53 00 00 00 00 00 00 00"},
        {"translation", bytesOf([] {
             CTranslation t;
             t.key = "a";
             t.text = "b";
             return t;
         }()),
         "01 00 61 01 00 62"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toHex(c.bytes), c.hex) << c.name;

    const struct {
        const char* name;
        std::size_t size;
        std::size_t written;
    } sizes[] = {
        {"listener", 43, bytesOf(CListenerInfo()).size()},
        {"player feature", 37, bytesOf(CPlayerFeatureInfo()).size()},
        {"club feature", 45, bytesOf(CClubFeatureInfo()).size()},
        {"buy-in return", 19, bytesOf(CBuyInAndEntryFeeReturn()).size()},
        {"future prize row", 20, bytesOf(CTournamentFuturePrizeDistribution()).size()},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(s.written, s.size) << s.name;
}

TEST(Records2Wire, SignedPlacesVariableNumbersAndFourByteTypes) {
    CClubPlayerHistoryInfoForTournament tournament;
    const std::string t = bytesOf(tournament);
    EXPECT_EQ(toHex(t.substr(t.size() - 5)), "FF FF FF FF FF");
    EXPECT_TRUE(contains(tournament.toString(), ", place=-1, tournamentType=-1)"));

    CHistoryPlayerInTournamentRec history;
    EXPECT_TRUE(contains(toHex(bytesOf(history)).c_str(), "FF FF FF FF FF FF FF FF 00"));
    EXPECT_TRUE(contains(history.toString(), "placeFrom=-1,placeTo=-1,isTicket=0,)"));

    CPlayerInfoLight light;
    light.avatar = 300;
    EXPECT_EQ(toHex(bytesOf(light)), "00 00 00 00 AC 02 00 00");
    light.avatar = 127;
    EXPECT_EQ(toHex(bytesOf(light)), "00 00 00 00 7F 00 00");

    const struct {
        std::int32_t points;
        const char* hex;
    } zigzag[] = {{-1, "01"}, {1, "02"}, {-64, "7F"}, {64, "80 01"}};
    for (const auto& z : zigzag) {
        CParticipationInfo p;
        p.scorePoints = z.points;
        const std::string b = bytesOf(p);
        EXPECT_EQ(toHex(b.substr(22, b.size() - 24)), z.hex);
    }

    CTransHistoryRec trans;
    trans.type = 'D';
    EXPECT_EQ(toHex(bytesOf(trans).substr(6, 4)), "44 00 00 00");
    EXPECT_TRUE(contains(trans.toString(), ", type=D, subType=0"));
    trans.type = 300;
    EXPECT_TRUE(contains(trans.toString(), ", type=300, "));
    trans.type = 0;
    EXPECT_TRUE(contains(trans.toString(), ", type=\\0, "));
}

TEST(Records2Wire, HandHistoryTextsComeOutOfFieldOrder) {
    CHandHistoryRec hand;
    hand.tableName = "N";
    hand.gameStart = "S";
    hand.gameEnd = "E";
    hand.result = "R";
    hand.tableCards = {0, 1, 2, 3, 4};
    hand.handCards = {-1, 51};
    const std::string bytes = bytesOf(hand);
    EXPECT_EQ(toHex(bytes.substr(8, 12)), "01 00 4E 01 00 45 01 00 52 01 00 53");
    EXPECT_EQ(toHex(bytes.substr(22)), "05 00 01 02 03 04 02 FF 33");
    const CHandHistoryRec back = readBack<CHandHistoryRec>(bytes);
    EXPECT_EQ(back.gameStart, CStringUtf8("S"));
    EXPECT_EQ(back.handCards, hand.handCards);
    EXPECT_TRUE(contains(back.toString(),
                         "tableCards={2c 2d 2h 2s 3c}, handCards={## As}, replayReady=false"));

    hand.handCards.assign(256, 0);
    COutStream out;
    EXPECT_THROW(hand.write(out), kel::base::ELogicError);
    EXPECT_TRUE(out.empty());
    hand.handCards.assign(255, 0);
    EXPECT_EQ(readBack<CHandHistoryRec>(bytesOf(hand)).handCards.size(), 255u);
}

TEST(Records2Wire, GameDoneCallbackCountByte) {
    CGameDoneCallback done;
    const std::string head = bytesOf(done);
    const struct {
        unsigned char count;
        bool accepted;
    } cases[] = {{0x00, true}, {0x7F, true}, {0x80, false}, {0xFF, false}};
    for (const auto& c : cases) {
        std::string bytes = head;
        bytes.back() = static_cast<char>(c.count);
        for (unsigned i = 0; i < c.count; ++i)
            bytes += bytesOf(CGameDoneCallbackParticipation());
        CGameDoneCallback target;
        target.gameId = 77;
        CInStream in(bytes);
        if (c.accepted) {
            target.read(in);
            EXPECT_EQ(target.participations.size(), c.count);
        } else {
            EXPECT_THROW(target.read(in), kel::base::ELogicError) << int(c.count);
            EXPECT_EQ(target.gameId, 77u);
        }
    }
    done.participations.resize(128);
    COutStream out;
    EXPECT_THROW(done.write(out), kel::base::ELogicError);
}

TEST(Records2Wire, OwnerTableCarriesItsPlayersWithAPlainCount) {
    CClubOwnerHistoryInfoForTable table;
    CClubOwnerHistoryPlayerInfoForTable player;
    player.playerId = 4;
    table.players = {player, player};
    const std::string bytes = bytesOf(table);
    const std::string playerBytes = bytesOf(player);
    EXPECT_EQ(toHex(bytes.substr(bytes.size() - 2 * playerBytes.size() - 4, 4)), "02 00 00 00");
    const CStringUtf8 dump = table.toString();
    EXPECT_TRUE(contains(dump, "playersInfoSize=2, potType="));
    EXPECT_TRUE(contains(dump, "\n[0] (CClubPlayerHandHistoryPlayerInfo(playerId=4, "));
    EXPECT_TRUE(contains(dump, ")\n[1] (CClubPlayerHandHistoryPlayerInfo(playerId=4, "));
    EXPECT_TRUE(contains(dump, "sumIns=0))\n )"));

    // A negative count brings no players; a count beyond the body is refused.
    std::string negative = bytes.substr(0, bytes.size() - 2 * playerBytes.size() - 4);
    negative += hexBytes("FF FF FF FF");
    EXPECT_TRUE(readBack<CClubOwnerHistoryInfoForTable>(negative).players.empty());
    std::string huge = negative.substr(0, negative.size() - 4) + hexBytes("00 00 01 00");
    CClubOwnerHistoryInfoForTable target;
    CInStream in(huge);
    EXPECT_THROW(target.read(in), kel::base::ELogicError);
}

TEST(Records2Dump, LabelsAndSeparators) {
    CParticipationInfo p;
    p.rake = 1500;
    p.ratePoints = -250;
    p.lastCashValid = true;
    p.cards = CCardsSet({51});
    p.cards.setGroups({1});
    const CStringUtf8 dump = p.toString();
    EXPECT_TRUE(contains(dump, ", rake=1.5, ratePoints=-0.25, "));
    EXPECT_TRUE(contains(dump, "lastCashValid=1, isWin=false"));
    EXPECT_TRUE(contains(dump, ", {As (f=1 m=0 b=0)} )"));

    CGameDoneCallback done;
    EXPECT_EQ(done.toString(),
              CStringUtf8("CParticipationInfo gameId=0, tableId=0, totalRake=0, [ - ], "
                          "participations=0"));
    CGameDoneCallbackParticipation part;
    part.highComb = CCardsSet({12, 45});
    part.highComb.setGroups({1, 2});
    done.participations = {part, part};
    EXPECT_TRUE(contains(done.toString(), "participations=2\n[0] (playerId=0, "));
    EXPECT_TRUE(contains(done.toString(), "highComb=12;45-1-2)\n[1] ("));

    CJackpotGameInfo jackpot;
    jackpot.assignGame(7, 9);
    EXPECT_EQ(jackpot.toString(), CStringUtf8("CGameInfo( tableId=7, gameId=9, jpp=0, jrp=0)"));
    jackpot.jrp = -5;
    EXPECT_FALSE(jackpot.hasContribution());
    jackpot.jrp = 1;
    EXPECT_TRUE(jackpot.hasContribution());

    CClubMembershipInviteInfo invite;
    invite.clubId = 5;
    invite.playerId = 7;
    EXPECT_TRUE(contains(invite.toString(), "ClubMembershipInviteInfo( id=0,clubId=5,playerId=7,"));

    CTournamentFuturePrizeDistribution row;
    row.playersTo = 0xFFFFFFFF;
    EXPECT_EQ(row.toString(),
              CStringUtf8("CTournamentFuturePrizeDistribution(playersFrom=0,playersTo=4294967295,"
                          "numPrizePlaces=0,numTicketPlacesFrom=0,numTicketPlacesTo=0,)"));

    CClubFinancialHistoryInfo financial;
    financial.transactionType = '~';
    EXPECT_TRUE(contains(financial.toString(),
                         (std::string(", transactionType=") + defaultValueTextItem().key.c_str() +
                          ", transactionSubtype=0")
                             .c_str()));
    EXPECT_EQ(bytesOf(financial)[5], '~');
}

TEST(Records2Dump, LettersThatAreNotPrintableNeverBreakADump) {
    CBountyKnockoutInfo knockout;
    std::string bytes = bytesOf(knockout);
    bytes[22] = static_cast<char>(0xE9);
    const CBountyKnockoutInfo back = readBack<CBountyKnockoutInfo>(bytes);
    EXPECT_EQ(back.prizeKind, -23);
    EXPECT_TRUE(contains(back.toString(), ", prizeKind=\\xE9, "));

    CCouponInfo coupon;
    coupon.type = -1;
    EXPECT_TRUE(contains(coupon.toString(), " type=\\xFF "));
    CPersonalJackpot jackpot;
    jackpot.jackpotType = 0;
    EXPECT_TRUE(contains(jackpot.toString(), ", jackpotType=\\0, jackpotPlayerType=_, "));

    CBountyPlayerInfo a;
    CBountyPlayerInfo b;
    b.id = 1;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.toString(), b.toString());
}

TEST(Records2Listener, ReadNormalisesKindsAndDumpHidesCertificates) {
    const struct {
        const char* socket;
        const char* protocol;
        const char* ssl;
        const char* frame;
        const char* expected;
    } cases[] = {
        {"SSL", "XML", "SSLv23", "ws", "SSL XML SSLv23 ws"},
        {"ssl", "binary", "TLSv1.3", "WS", "Simple Binary TLSv1 "},
    };
    for (const auto& c : cases) {
        CListenerInfo info;
        info.socket = c.socket;
        info.protocol = c.protocol;
        info.sslVersion = c.ssl;
        info.frameType = c.frame;
        const CListenerInfo back = readBack<CListenerInfo>(bytesOf(info));
        const std::string got = std::string(back.socket.c_str()) + " " + back.protocol.c_str() +
                                " " + back.sslVersion.c_str() + " " + back.frameType.c_str();
        EXPECT_EQ(got, c.expected);
    }
    CListenerInfo info;
    info.certData = "-----BEGIN PRIVATE KEY-----secret";
    const CStringUtf8 dump = info.toString();
    EXPECT_TRUE(contains(dump, ", cert-data=Yes, ca-data=No "));
    EXPECT_FALSE(contains(dump, "secret"));
    EXPECT_STREQ(CListenerInfo::minimumTlsVersion(), "TLSv1.2");
}

std::string writtenConfig(CListenerInfo& info) {
    kel::base::xml::CXmlWriter writer;
    writer.setFormatting(false, ' ', 0);
    writer.writeStartElement("listener");
    info.writeConfig(writer);
    writer.writeEndElement();
    return writer.output().c_str();
}

TEST(Records2Listener, ConfigureAndWriteBack) {
    const vztest::CTempDir temp("records2_listener");
    const std::string dir = temp.path().string();
    const std::string pem = dir + "/records2_listener.pem";
    const std::string cert = dir + "/records2_listener.crt";
    FILE* f = std::fopen(pem.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("PEM", f);
    std::fclose(f);
    f = std::fopen(cert.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("CRT", f);
    std::fclose(f);

    TiXmlDocument doc;
    CListenerInfo info;
    info.configure(kel::base::xml::CXmlParser::parse(
        doc, "<listener port=\"443\" socket-type=\"SSL\" protocol-type=\"Binary\"/>"));
    EXPECT_EQ(info.listenPort, 443u);
    EXPECT_EQ(info.listenAddress, CStringUtf8("::"));
    EXPECT_EQ(info.sslVersion, CStringUtf8("TLSv1"));
    EXPECT_EQ(writtenConfig(info),
              "<listener port=\"443\" socket-type=\"SSL\" protocol-type=\"Binary\"/>");

    const std::string both =
        "<listener port=\"1\" listen-port=\"2\" socket-type=\"x\" "
        "protocol-type=\"JSON\" pem-file=\"" +
        pem + "\" cert-file=\"" + cert + "\"/>";
    info.configure(kel::base::xml::CXmlParser::parse(doc, both.c_str()));
    EXPECT_EQ(info.certData, CStringUtf8("PEM"));
    EXPECT_EQ(info.socket, CStringUtf8("Simple"));
    EXPECT_EQ(info.listenPort, 2u);
    const std::string written = writtenConfig(info);
    EXPECT_NE(written.find("listen-port=\"2\""), std::string::npos);
    EXPECT_NE(written.find("cert-file=\"" + pem + "\""), std::string::npos);
    EXPECT_EQ(written.find("PEM\""), std::string::npos);

    info.reset();
    EXPECT_NE(writtenConfig(info).find("listen-address=\"\""), std::string::npos);

    EXPECT_THROW(info.configure(kel::base::xml::CXmlParser::parse(doc, "<listener port=\"1\"/>")),
                 kel::base::xml::EAttributeNotFound);
    EXPECT_THROW(info.configure(kel::base::xml::CXmlParser::parse(
                     doc, "<listener port=\"x\" socket-type=\"SSL\" protocol-type=\"XML\"/>")),
                 kel::base::EConversionException);
    std::remove(pem.c_str());
    std::remove(cert.c_str());
}

}  // namespace
