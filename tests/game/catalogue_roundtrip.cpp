// The whole catalogue with every kind: each type created, filled, written, read back and compared,
// and every credential kept out of the dumps.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/catalogue/CatalogueGameKinds.h"
#include "game/catalogue/ProtocolSetup.h"
#include "game/state/GameFieldKinds.h"
#include "protocol/catalogue/Catalogue.h"
#include "protocol/catalogue/CatalogueTable.h"
#include "protocol/catalogue/FieldKindRegistry.h"
#include "protocol/messages/MessageFactory.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/CouponRecords.h"
#include "protocol/records/Currency.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "protocol/records/GameResult.h"
#include "protocol/records/HistoryClub.h"
#include "protocol/records/HistoryRecords.h"
#include "protocol/records/JackpotRecords.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/ServerListener.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "tests/protocol/catalogue_expect.h"

namespace {

using namespace Zevaz;
using namespace Zevaz::catalogue;
using kel::base::CStringUtf8;

// Record fields get default records: their own forms are tested with the records; here the
// point is that each kind reaches its place in the message.
template <class T>
void fillList(CHolder& holder) {
    // The reference form of dynamic_cast throws std::bad_cast when the holder is of another class,
    // so a row of kRecordFills that pairs a name with the wrong record type fails the test instead
    // of filling nothing. Two elements are added so that the reader also has to find where one
    // record ends and the next begins.
    auto& list = dynamic_cast<CVecHolder<T, CSerializer<ISerializable>>&>(holder);
    list.add(T{});
    list.add(T{});
}
// Only the set flag is touched; the record keeps the content it had when the message was created.
// As in fillList, a holder of another class makes the cast throw.
template <class T>
void fillSelf(CHolder& holder) {
    dynamic_cast<CSelfHolder<T>&>(holder).m_set = true;
}

// Ties a record name, as the field rows spell it, to the fillers for its two forms: list for a
// field that holds many of them, self for a field that is one. A null filler means the table has
// no entry for that form, and fillField fails the assertion if a field asks for it.
struct SRecordFill {
    const char* record;
    void (*list)(CHolder&);
    void (*self)(CHolder&);
};

// clang-format off
const SRecordFill kRecordFills[] = {
    {"CAnimationEvent", &fillList<CAnimationEvent>, nullptr},
    {"CBountyKnockoutInfo", &fillList<CBountyKnockoutInfo>, nullptr},
    {"CBountyPlayerInfo", &fillList<CBountyPlayerInfo>, nullptr},
    {"CBuyInAndEntryFeeReturn", &fillList<CBuyInAndEntryFeeReturn>, nullptr},
    {"CCardsSet", nullptr, &fillSelf<CCardsSet>},
    {"CCashInfo", &fillList<CCashInfo>, nullptr},
    {"CChatMessageInfo", &fillList<CChatMessageInfo>, nullptr},
    {"CClientGameState", nullptr, &fillSelf<CClientGameState>},
    {"CClubFeatureInfo", &fillList<CClubFeatureInfo>, nullptr},
    {"CClubFinancialHistoryInfo", &fillList<CClubFinancialHistoryInfo>, nullptr},
    {"CClubInfo", &fillList<CClubInfo>, nullptr},
    {"CClubMembershipInviteInfo", &fillList<CClubMembershipInviteInfo>, nullptr},
    {"CClubMembershipRequestInfo", &fillList<CClubMembershipRequestInfo>, nullptr},
    {"CClubOwnerHistoryInfoForTable", &fillList<CClubOwnerHistoryInfoForTable>, &fillSelf<CClubOwnerHistoryInfoForTable>},
    {"CClubOwnerHistoryInfoForTournament", &fillList<CClubOwnerHistoryInfoForTournament>, nullptr},
    {"CClubPlayerHistoryInfoForTable", &fillList<CClubPlayerHistoryInfoForTable>, nullptr},
    {"CClubPlayerHistoryInfoForTournament", &fillList<CClubPlayerHistoryInfoForTournament>, nullptr},
    {"CClubTableParticipationRequestInfo", &fillList<CClubTableParticipationRequestInfo>, nullptr},
    {"CClubTablePlayerInfoEx", &fillList<CClubTablePlayerInfoEx>, nullptr},
    {"CClubTournamentRegistrationRequestInfo", &fillList<CClubTournamentRegistrationRequestInfo>, nullptr},
    {"CClubUnionFinancialHistoryInfo", &fillList<CClubUnionFinancialHistoryInfo>, nullptr},
    {"CClubUnionInfo", &fillList<CClubUnionInfo>, &fillSelf<CClubUnionInfo>},
    {"CClubUnionMembershipRequestInfo", &fillList<CClubUnionMembershipRequestInfo>, nullptr},
    {"CConnectedPlayerInfo", &fillList<CConnectedPlayerInfo>, nullptr},
    {"CCountryInfo", &fillList<CCountryInfo>, &fillSelf<CCountryInfo>},
    {"CCouponInfo", &fillList<CCouponInfo>, nullptr},
    {"CCurrencyExchangeRateInfo", &fillList<CCurrencyExchangeRateInfo>, nullptr},
    {"CCurrencyInfo", &fillList<CCurrencyInfo>, &fillSelf<CCurrencyInfo>},
    {"CFinancialLimitsInfo", &fillList<CFinancialLimitsInfo>, nullptr},
    {"CGameDoneCallback", &fillList<CGameDoneCallback>, nullptr},
    {"CGameInfo", nullptr, &fillSelf<CGameInfo>},
    {"CGameReplayInfo", nullptr, &fillSelf<CGameReplayInfo>},
    {"CGrantTicketInfo", &fillList<CGrantTicketInfo>, nullptr},
    {"CHandHistoryRec", &fillList<CHandHistoryRec>, nullptr},
    {"CHistoryPlayerInTournamentRec", &fillList<CHistoryPlayerInTournamentRec>, nullptr},
    {"CInsuranceOffer", nullptr, &fillSelf<CInsuranceOffer>},
    {"CInterserverAchievement", &fillList<CInterserverAchievement>, nullptr},
    {"CInterserverCurrencyCacheCurrencyInfo", &fillList<CInterserverCurrencyCacheCurrencyInfo>, &fillSelf<CInterserverCurrencyCacheCurrencyInfo>},
    {"CInterserverTournamentsCacheTournamentInfoEx", &fillList<CInterserverTournamentsCacheTournamentInfoEx>, &fillSelf<CInterserverTournamentsCacheTournamentInfoEx>},
    {"CJackpotCandidateInfo", &fillList<CJackpotCandidateInfo>, nullptr},
    {"CJackpotGameInfo", nullptr, &fillSelf<CJackpotGameInfo>},
    {"CLevelsConfig", nullptr, &fillSelf<CLevelsConfig>},
    {"CListenerInfo", &fillList<CListenerInfo>, nullptr},
    {"CLobbyStatDetail", &fillList<CLobbyStatDetail>, nullptr},
    {"CNameTranslation", &fillList<CNameTranslation>, nullptr},
    {"CParticipationInfo", &fillList<CParticipationInfo>, nullptr},
    {"CPersonalJackpot", &fillList<CPersonalJackpot>, nullptr},
    {"CPlayerAchievement", &fillList<CPlayerAchievement>, nullptr},
    {"CPlayerFeatureInfo", &fillList<CPlayerFeatureInfo>, nullptr},
    {"CPlayerGroupAssignment", &fillList<CPlayerGroupAssignment>, nullptr},
    {"CPlayerInTournamentInfo", &fillList<CPlayerInTournamentInfo>, &fillSelf<CPlayerInTournamentInfo>},
    {"CPlayerInfo", &fillList<CPlayerInfo>, &fillSelf<CPlayerInfo>},
    {"CPlayerInfoLight", &fillList<CPlayerInfoLight>, nullptr},
    {"CPlayerLevelInfo", &fillList<CPlayerLevelInfo>, &fillSelf<CPlayerLevelInfo>},
    {"CPlayerLimitsInfo", nullptr, &fillSelf<CPlayerLimitsInfo>},
    {"CPlayerOptionInfo", &fillList<CPlayerOptionInfo>, nullptr},
    {"CPlayerStatisticInfo", &fillList<CPlayerStatisticInfo>, nullptr},
    {"CPrizeConfig", nullptr, &fillSelf<CPrizeConfig>},
    {"CRndBlock", &fillList<CRndBlock>, nullptr},
    {"CRummyClientGameState", nullptr, &fillSelf<CRummyClientGameState>},
    {"CServerInfo", &fillList<CServerInfo>, &fillSelf<CServerInfo>},
    {"CTableEvent", nullptr, &fillSelf<CTableEvent>},
    {"CTableInfo", &fillList<CTableInfo>, &fillSelf<CTableInfo>},
    {"CTableInfoState", &fillList<CTableInfoState>, nullptr},
    {"CTablePlayerInfo", &fillList<CTablePlayerInfo>, nullptr},
    {"CTablePlayerInfoEx", &fillList<CTablePlayerInfoEx>, nullptr},
    {"CTableSeat", &fillList<CTableSeat>, nullptr},
    {"CTournamentFuturePrizeDistribution", &fillList<CTournamentFuturePrizeDistribution>, nullptr},
    {"CTournamentGroupActivityAssignementInfo", &fillList<CTournamentGroupActivityAssignementInfo>, &fillSelf<CTournamentGroupActivityAssignementInfo>},
    {"CTournamentInfo", &fillList<CTournamentInfo>, nullptr},
    {"CTournamentInfoEx", nullptr, &fillSelf<CTournamentInfoEx>},
    {"CTournamentPlayerSeatedDown", &fillList<CTournamentPlayerSeatedDown>, nullptr},
    {"CTournamentPrizeDistribution", &fillList<CTournamentPrizeDistribution>, nullptr},
    {"CTournamentPrizeScheme", &fillList<CTournamentPrizeScheme>, nullptr},
    {"CTransHistoryRec", &fillList<CTransHistoryRec>, nullptr},
    {"CTranslation", &fillList<CTranslation>, nullptr},};
// clang-format on

const SRecordFill* recordFill(const char* record) {
    // The names are compared by content, since the row's text and the table's text are separate C
    // strings whose addresses need not match. The pointer handed back goes into a static array and
    // stays valid for the whole run.
    for (const SRecordFill& fill : kRecordFills) {
        if (std::strcmp(fill.record, record) == 0)
            return &fill;
    }
    // An unknown name gives null, which fillField reports together with the name, so a record
    // newly used in the catalogue needs a row in kRecordFills.
    return nullptr;
}

// A text that differs per field and holds a two-byte character.
CStringUtf8 sampleText(std::size_t n) {
    // For n = 12 this gives "v12-" and one more character: five characters in six bytes. A length
    // counted in characters where bytes are meant would therefore show up.
    return CStringUtf8(("v" + std::to_string(n) + "-\xC5\xBC").c_str());
}

// Gives the field a value of its kind; n makes values differ from field to field, so a field
// read in another's place shows.
void fillField(CHolder& holder, const SFieldRow& row, std::size_t n) {
    using K = EFieldKind;
    // Keeps the value within -100 to 99, which fits one signed byte and so survives the narrow
    // wire form unchanged. For n = 250 it is 50 - 100 = -50; the values repeat after 200 fields.
    const int small = static_cast<int>(n % 200) - 100;
    switch (row.kind) {
        // The base puts a non-zero value in the top byte, so a number cut to fewer than four bytes
        // would not come back the same: n = 5 gives 0x01000005.
        case K::UInt:
            dynamic_cast<CVHolder<unsigned int>&>(holder).set(0x01000000u +
                                                              static_cast<unsigned>(n));
            return;
        case K::Int:
            // Adding 1 keeps the first field away from zero, which could pass for an unfilled one:
            // n = 0 gives -1000 and n = 1 gives -2000.
            dynamic_cast<CVHolder<int>&>(holder).set(-1000 * static_cast<int>(n + 1));
            return;
        case K::IntAsChar:
            dynamic_cast<CVHolder<int>&>(holder).set(small);
            return;
        case K::Bool:
            dynamic_cast<CVHolder<bool>&>(holder).set(n % 2 == 0);
            return;
        // The sign alternates and the size soon leaves the 32-bit range: n = 1 gives -2000000014
        // and n = 2 gives 3000000021, which no longer fits a signed 32-bit integer.
        case K::Funds:
            dynamic_cast<CVHolder<long long>&>(holder).set(
                (n % 2 ? -1 : 1) * static_cast<long long>(n + 1) * 1000000007LL);
            return;
        case K::Double:
            // A quarter is exact in binary, so neither the bytes nor the printed text depends on
            // rounding.
            dynamic_cast<CVHolder<double>&>(holder).set(static_cast<double>(n) + 0.25);
            return;
        case K::String:
        // Both text kinds share one holder class, so the same cast serves them; the kinds part
        // ways in the dump, which CredentialsNeverReachADump tests.
        case K::PasswordString:
            dynamic_cast<CVHolder<CStringUtf8>&>(holder).set(sampleText(n));
            return;
        case K::IntList: {
            auto& list = dynamic_cast<CVecHolder<int, CListSpecificSerializer<int>>&>(holder);
            // add appends, while set in the scalar cases replaces. Filling the same message twice
            // therefore gives lists of four elements but leaves the scalars as they were, and the
            // test for reused messages relies on this.
            list.add(static_cast<int>(n));
            list.add(-7);
            return;
        }
        case K::UIntList: {
            auto& list =
                dynamic_cast<CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>&>(
                    holder);
            list.add(static_cast<unsigned>(n));
            // The largest 32-bit value has its top bit set, so treating it as signed or widening
            // it wrongly would change it.
            list.add(0xFFFFFFFFu);
            return;
        }
        case K::FundsList: {
            auto& list =
                dynamic_cast<CVecHolder<long long, CListSpecificSerializer<long long>>&>(holder);
            list.add(-static_cast<long long>(n));
            // 1 << 40 is 1099511627776, which needs more than 32 bits; the LL suffix makes the
            // shift itself happen in 64 bits.
            list.add(1LL << 40);
            return;
        }
        case K::StringList: {
            auto& list = dynamic_cast<CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>&>(holder);
            list.add(sampleText(n));
            // An empty text as the last element checks that a zero-length entry still counts as an
            // element and is not dropped at the end of the list.
            list.add(CStringUtf8(""));
            return;
        }
        case K::ClientSeatList: {
            auto& list = dynamic_cast<CVecHolder<CClientSeat, CSerializerAsNonObject>&>(holder);
            list.add(CClientSeat{});
            list.add(CClientSeat{});
            return;
        }
        case K::RecordList:
        case K::Record: {
            // The ASSERT macros return from fillField only, and need it to return void. The
            // calling test goes on with this field unfilled, so later expectations may fail for
            // the same cause; look at the message that names the record first.
            const SRecordFill* fill = recordFill(row.record);
            ASSERT_NE(fill, nullptr) << row.record;
            // The row's kind picks the form: CClubInfo has only a list filler, so a single-record
            // field of that type would stop at the second assertion rather than call a null
            // pointer.
            auto filler = row.kind == K::RecordList ? fill->list : fill->self;
            ASSERT_NE(filler, nullptr) << row.record;
            filler(holder);
            return;
        }
    }
}

// Collects the rows of one type in table order. The tests match rows[i] with field(i) and
// holderAt(i), so that order has to be the order in which the fields were registered. The pointers
// go into the table behind fieldRows(), which must outlive the result. A type without fields gives
// an empty vector.
std::vector<const SFieldRow*> fieldsOf(int typeId) {
    std::vector<const SFieldRow*> found;
    for (const SFieldRow& row : fieldRows()) {
        if (row.typeId == typeId)
            found.push_back(&row);
    }
    return found;
}

// Writes one holder to a stream of its own. Comparing these bytes lets the tests treat all kinds
// alike, records included, without knowing the value type behind the holder.
std::string bytesOf(const CHolder& holder) {
    COutStream out;
    holder.write(out);
    return out.bytes();
}

// One factory with the whole catalogue for the suite, built with kinds of its own and with
// EMissingKinds::Skip, so that a missing kind shows as a failed test rather than a raise.
class WholeCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Being static, the registry stays alive after this function returns and for as long as
        // the factory built with it. The kinds have to be added before registerCatalogue runs,
        // because under Skip a type whose kind is absent at that moment is left out and its id
        // lands in s_skipped.
        static CFieldKindRegistry kinds;
        kinds.addBuiltInKinds();
        addGameFieldKinds(kinds);
        s_factory = new CMessageFactory;
        s_skipped = registerCatalogue(*s_factory, kinds, EMissingKinds::Skip);
    }
    static void TearDownTestSuite() {
        // The suite owns the factory through a raw pointer, so it is released here, after the last
        // test. Messages made by the tests are local to them and are gone by then.
        delete s_factory;
        s_factory = nullptr;
    }

    // Shared by all tests of the suite, which only look up types and create or restore messages,
    // so no test depends on another having run.
    static CMessageFactory* s_factory;
    static std::vector<int> s_skipped;
};
CMessageFactory* WholeCatalogue::s_factory = nullptr;
std::vector<int> WholeCatalogue::s_skipped;

TEST_F(WholeCatalogue, EveryKindIsBuiltAndNamed) {
    // front() on an empty vector is undefined, hence the -1 in the failure text when nothing was
    // skipped.
    EXPECT_TRUE(s_skipped.empty()) << s_skipped.size() << " types lack a kind, first "
                                   << (s_skipped.empty() ? -1 : s_skipped.front());
    // An exact count, like the 1864 fields below: adding or removing a catalogue type means
    // changing it here and in CatalogueStartUp as well.
    EXPECT_EQ(s_factory->typeCount(), 591u);
    std::size_t fields = 0;
    for (const STypeRow& type : typeRows()) {
        const CMessageDescriptor* descriptor = s_factory->findType(type.id);
        // A skipped type has already failed the first expectation; passing over it lets the
        // remaining types still be checked.
        if (!descriptor)
            continue;
        const auto rows = fieldsOf(type.id);
        // Fatal on purpose, because the loop below uses one index for both the descriptor and the
        // rows.
        ASSERT_EQ(descriptor->fieldCount(), rows.size()) << type.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_STREQ(descriptor->field(i).typeName(), vztest::expectedTypeText(*rows[i]))
                << type.name << "." << rows[i]->name;
        }
        fields += rows.size();
    }
    EXPECT_EQ(fields, 1864u);
}

TEST_F(WholeCatalogue, EveryTypeRoundTrips) {
    // Runs on across types instead of starting again at zero, so fields at the same place in
    // different messages also get different values.
    std::size_t n = 0;
    for (const STypeRow& type : typeRows()) {
        if (!s_factory->findType(type.id))
            continue;
        SCOPED_TRACE(std::to_string(type.id) + " " + type.name);
        auto message = s_factory->create(nullptr, type.id);
        const auto rows = fieldsOf(type.id);
        // Stops before the loops index holders and rows together; a mismatch would otherwise read
        // past the end of one of them.
        ASSERT_EQ(message->holderCount(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            fillField(message->holderAt(i), *rows[i], n++);

        COutStream out;
        message->write(out);
        // size() is asked of the message, not of the stream, so it has to agree with what write
        // really produced.
        EXPECT_EQ(message->size(), out.size());

        CInStream in(out.data(), out.size());
        // No type is passed in: restore has to find it in the bytes, which is why typeId() is
        // checked afterwards.
        auto back = s_factory->restore(nullptr, in);
        // Bytes left over would mean that some field was read shorter than it was written, even if
        // the values looked right.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(back->typeId(), type.id);
        EXPECT_EQ(back->id(), message->id());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i]->name);
            EXPECT_TRUE(back->holderAt(i).isSet());
            EXPECT_EQ(bytesOf(back->holderAt(i)), bytesOf(message->holderAt(i)));
            // Records may print an unset part differently once read; their bytes are the test.
            if (rows[i]->kind != EFieldKind::RecordList && rows[i]->kind != EFieldKind::Record) {
                // Both texts are copied into std::string so that == compares their content;
                // comparing the c_str() results would compare addresses.
                EXPECT_EQ(std::string(back->holderAt(i).toString().c_str()),
                          std::string(message->holderAt(i).toString().c_str()));
            }
        }
        // Writing the restored message again covers the complete message, including what precedes
        // the fields, which the checks per holder do not reach.
        COutStream again;
        back->write(again);
        EXPECT_EQ(again.bytes(), out.bytes());
        EXPECT_EQ(back->size(), out.size());
    }
}

// Every type read into a message of its type that held other values (and longer lists)
// gives what a new message gives; a body of another type leaves the spare alone.
TEST_F(WholeCatalogue, EveryTypeDecodesIntoAReusedMessage) {
    // Builds the wire form of one message. A second copy uses the same seeds, so scalars are set
    // to the same value again while lists double: with seed 7000 and two copies, the first field,
    // if an integer list, holds 7000, -7, 7000, -7.
    auto bodyOf = [](int typeId, std::size_t seed, int listCopies) {
        auto message = s_factory->create(nullptr, typeId);
        const auto rows = fieldsOf(typeId);
        for (int copy = 0; copy < listCopies; ++copy)
            for (std::size_t i = 0; i < rows.size(); ++i)
                fillField(message->holderAt(i), *rows[i], seed + i);
        COutStream out;
        message->write(out);
        return out.bytes();
    };
    auto bytesOfMessage = [](const CMessage& message) {
        COutStream out;
        message.write(out);
        return out.bytes();
    };
    // Stays in use through the loop as the spare offered to messages of other types, so it must
    // still be owned here after each of those calls.
    std::unique_ptr<CMessage> other = s_factory->create(nullptr, typeRows()[0].id);
    for (const STypeRow& type : typeRows()) {
        if (!s_factory->findType(type.id))
            continue;
        SCOPED_TRACE(std::to_string(type.id) + " " + type.name);
        // The seeds differ in parity, so at any index the booleans and the signs of the funds are
        // opposite in the two bodies. The lists are twice as long in this one, so elements not
        // cleared before the second read would show.
        const std::string before = bodyOf(type.id, 7000, 2);
        const std::string body = bodyOf(type.id, 11, 1);
        CInStream first(before);
        std::unique_ptr<CMessage> spare = s_factory->restore(nullptr, first);
        // The address is noted now because restore empties spare when it takes the message over.
        // It serves only for comparison.
        const CMessage* const held = spare.get();

        CInStream in(body);
        // The spare goes in by reference. When its type matches, the result is that same object
        // and spare is left null, so ownership has moved and nothing is held twice.
        auto reused = s_factory->restore(nullptr, in, spare);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(reused.get(), held);
        EXPECT_FALSE(spare);
        // The fresh message needs a stream of its own, since the first one has been read to its
        // end.
        CInStream again(body);
        const auto fresh = s_factory->restore(nullptr, again);
        EXPECT_EQ(bytesOfMessage(*reused), body);
        EXPECT_EQ(reused->id(), fresh->id());
        for (std::size_t i = 0; i < fresh->holderCount(); ++i) {
            // The set flags are compared apart from the bytes, so a flag left over from the
            // earlier content shows even where the written form is the same.
            EXPECT_EQ(reused->holderAt(i).isSet(), fresh->holderAt(i).isSet());
            EXPECT_EQ(bytesOf(reused->holderAt(i)), bytesOf(fresh->holderAt(i)));
        }

        // For its own type, restore would take other as the result and leave it null, and the next
        // round would then call typeId() through a null pointer.
        if (type.id != other->typeId()) {
            CInStream third(body);
            const CMessage* const otherHeld = other.get();
            const auto made = s_factory->restore(nullptr, third, other);
            // On a type mismatch the spare has to remain owned by the caller at the same address,
            // while the result is a different object.
            EXPECT_EQ(other.get(), otherHeld);
            EXPECT_NE(made.get(), otherHeld);
            EXPECT_EQ(bytesOfMessage(*made), body);
        }
    }
}

TEST_F(WholeCatalogue, NarrowKindsKeepTheirWireForm) {
    // Login: login, password, oldAuth, tfaAuth, then tfaType as one byte.
    auto login = s_factory->create(nullptr, 4);
    // 200 does not fit a signed byte. Writing keeps the low byte 0xC8, and reading takes it as
    // signed: 200 - 256 = -56. The value is thus changed by the trip, and the test pins that down.
    login->intHolder("tfaType").set(200);
    COutStream out;
    login->write(out);
    // Six bytes precede the fields, the four unset texts take two bytes apiece, and tfaType takes
    // one: 6 + 8 + 1 = 15.
    ASSERT_EQ(out.size(), 6u + 4 * 2 + 1);
    EXPECT_EQ(out.data()[out.size() - 1], 0xC8);
    CInStream in(out.data(), out.size());
    EXPECT_EQ(s_factory->restore(nullptr, in)->intHolder("tfaType").m_value, -56);

    // JoinWaitList: tableId, join, password; any non-zero byte is true.
    const unsigned char body[] = {12, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0x7F, 0, 0};
    // The body has 13 bytes: six before the fields, four for tableId with the low byte first (1),
    // one for join (0x7F) and two zero bytes for the empty password.
    CInStream wait(body, sizeof body);
    auto message = s_factory->restore(nullptr, wait);
    EXPECT_TRUE(message->boolHolder("join").m_value);
    EXPECT_EQ(message->uintHolder("tableId").m_value, 1u);
}

TEST_F(WholeCatalogue, CredentialsNeverReachADump) {
    std::size_t masked = 0, shown = 0, n = 0;
    for (const STypeRow& type : typeRows()) {
        if (!s_factory->findType(type.id))
            continue;
        auto message = s_factory->create(nullptr, type.id);
        const auto rows = fieldsOf(type.id);
        // Slots of fields that are not text stay empty, and the checking loop below uses that to
        // pass over them.
        std::vector<std::string> values(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->kind != EFieldKind::String && rows[i]->kind != EFieldKind::PasswordString)
                continue;
            // The ending keeps one value from being found inside another: "Secret1" is part of
            // "Secret12", but "Secret1pw" is not part of "Secret12pw".
            values[i] = "Secret" + std::to_string(n++) + "pw";
            message->stringHolder(rows[i]->name).set(CStringUtf8(values[i].c_str()));
        }
        const std::string dump = message->toString().c_str();
        COutStream out;
        message->write(out);
        const std::string wire = out.bytes();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (values[i].empty())
                continue;
            SCOPED_TRACE(std::string(type.name) + "." + rows[i]->name);
            // The line break and indent anchor the name at the start of its line, so a field whose
            // name ends in this one cannot match by accident.
            const std::string line = std::string("\n  ") + rows[i]->name + "=";
            // Masking must touch the dump only; the bytes sent still carry the real value,
            // credentials included.
            EXPECT_NE(wire.find(values[i]), std::string::npos);
            // A field counts as a credential by its kind or by its name, so a plain String field
            // with such a name has to be masked too.
            if (rows[i]->kind == EFieldKind::PasswordString ||
                vztest::isCredentialName(rows[i]->name)) {
                ++masked;
                EXPECT_EQ(dump.find(values[i]), std::string::npos);
                EXPECT_NE(dump.find(line + "***"), std::string::npos);
                // Senders still read and write the value by name.
                EXPECT_STREQ(message->stringHolder(rows[i]->name).m_value.c_str(),
                             values[i].c_str());
            } else {
                ++shown;
                EXPECT_NE(dump.find(line + values[i]), std::string::npos);
            }
        }
    }
    // 9 password fields and 35 text fields that hold credentials or tokens.
    EXPECT_EQ(masked, 44u);
    // 310 is the number of fields of the plain String kind; 35 of them are masked by name, which
    // leaves 275. The exact counts also prove that the loop really visited the fields, and they
    // need changing when text fields are added.
    EXPECT_EQ(shown, 310u - 35u);
}

// The test main ran the set-up; running it again, from several threads, changes nothing.
TEST(CatalogueStartUp, SetUpGivesTheSharedFactoryTheWholeCatalogue) {
    // Taken before the threads start, so that the address can be compared once they have finished.
    const CMessageFactory& factory = CMessageFactory::instance();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] { setUpProtocol(); });
    // Joining comes before the checks so that they see the finished state; a thread destroyed
    // while still joinable would end the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(&CMessageFactory::instance(), &factory);
    // The same count after four more set-ups shows that no type was added twice or lost.
    EXPECT_EQ(factory.typeCount(), 591u);
    ASSERT_NE(factory.findTypeByName("GameState"), nullptr);
    EXPECT_EQ(factory.findTypeByName("GameState")->typeId(), 22);
    // Read-only: the shared factory hands out a const reference, so addType and clear cannot be
    // reached (the compile-fail check tries it); making messages still works.
    static_assert(std::is_same_v<decltype(CMessageFactory::instance()), const CMessageFactory&>);
    EXPECT_EQ(factory.create(nullptr, 22)->typeId(), 22);
}

}  // namespace
