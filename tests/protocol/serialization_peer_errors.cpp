// Bad bytes from a peer raise EProtocolError at every level that reads them (streams, codecs,
// holders, records), with the texts they always had; the same mistakes made by our own writers
// stay plain logic errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "base/text/Exceptions.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/records/GameResult.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/RecordIo.h"
#include "protocol/serialization/FieldHolders.h"
#include "protocol/serialization/ProtocolError.h"
#include "protocol/serialization/Serializers.h"
#include "protocol_test_util.h"

using namespace Zevaz;
using vztest::hexBytes;
using vztest::peerErrorOf;

namespace {

// The bytes are captured by value because the action runs later, when the temporary passed by the
// caller is gone. A new record is made on each run, so no earlier state can influence the result.
template <class R>
std::function<void()> readRecord(const std::string& bytes) {
    return [bytes] {
        R record;
        CInStream in(bytes);
        record.read(in);
    };
}

}  // namespace

// Handlers written for ELogicError must keep catching these errors as well.
static_assert(std::is_base_of_v<kel::base::ELogicError, EProtocolError>);

// Compares exact texts, so a row fails if a different check fires first, even when that check also
// raises a protocol error.
TEST(PeerErrors, EveryReaderRaisesProtocolErrors) {
    const std::string kTruncated = "ERROR: Unexpected end of serialized data";
    // A prize table count of 1, an empty name, then the place ranges.
    const std::string prizeHead = hexBytes("01 00 00 00 00 00");
    // Keeps a reader from running out of bytes before it reaches the check under test; otherwise
    // the row could report truncation instead of its own message.
    const std::string padding(16, '\0');
    // A callback without participations, its count byte made negative.
    std::string negativeCount = vztest::bytesOf(CGameDoneCallback());
    // The count is the last byte written, and FF read as a signed byte is -1.
    negativeCount.back() = '\xFF';
    // The count rows are little-endian too: the range row asks for E9 03, which is 1001, and the
    // card row announces 5 with two bytes behind it.
    const struct {
        const char* what;
        std::function<void()> action;
        std::string error;
    } cases[] = {
        {"read past the end",
         [] {
             const std::string two = hexBytes("01 02");
             CInStream in(two);
             in.getLE<std::uint32_t>();
         },
         kTruncated},
        {"bytes after the end",
         [] {
             const std::string one = hexBytes("01");
             CInStream(one).expectEnd();
         },
         "ERROR: Unexpected bytes after the end of serialized data"},
        {"variable-length integer too long",
         [] {
             // Seven groups, while a 32-bit number never needs more than five.
             const std::string bytes = hexBytes("FF FF FF FF FF FF 01");
             CInStream in(bytes);
             rec::getVarU32(in);
         },
         "ERROR: Variable-length integer is too long"},
        {"list count over the limit",
         [] {
             // 11 27 is 10001 with no elements behind it. Both the limit and the shortage apply,
             // and the limit's text is expected, so that check has to come first.
             const std::string bytes = hexBytes("11 27");
             CInStream in(bytes);
             CVecHolder<int, CListSpecificSerializer<int>> holder;
             holder.read(in);
         },
         "ERROR: The maximum length of serialized vector exceed"},
        {"list count beyond the bytes",
         [] {
             // 10 27 is 10000, which passes the limit, so here the four remaining bytes are what
             // makes it fail.
             const std::string bytes = hexBytes("10 27 01 00 00 00");
             CInStream in(bytes);
             CVecHolder<int, CListSpecificSerializer<int>> holder;
             holder.read(in);
         },
         kTruncated},
        {"card set count beyond the bytes", readRecord<CCardsSet>(hexBytes("05 01 02")),
         kTruncated},
        {"record count beyond the bytes", readRecord<CPrizeConfig>(hexBytes("FF 00 00 00")),
         kTruncated},
        {"prize ranges over the limit",
         readRecord<CPrizeConfig>(prizeHead + hexBytes("E9 03 00 00") + padding),
         "CPrizeConfig: too many ranges"},
        {"prize rows not matching the ranges",
         readRecord<CPrizeConfig>(prizeHead + hexBytes("00 00 00 00 00 00 00 00 01 00 00 00") +
                                  padding),
         "CPrizeConfig: prize table rows do not match its size ranges"},
        {"negative participation count", readRecord<CGameDoneCallback>(negativeCount + padding),
         "CGameDoneCallback: negative participation count"},
    };
    // The description is added to the failure message, since several rows share the same error
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(peerErrorOf(c.action), c.error) << c.what;
}

// Bad input can be blamed on the peer, but a value that our own code cannot express must not be.
// peerErrorOf() reports the two differently, and here it has to give the marker instead of an
// error text.
TEST(PeerErrors, OwnWritingMistakesStayLogicErrors) {
    CVecHolder<int, CListSpecificSerializer<int>> holder;
    // 65536 elements, one more than the 2-byte count can express.
    holder.m_value.resize(0x10000);
    COutStream out;
    EXPECT_EQ(peerErrorOf([&] { holder.write(out); }), "(logic error)");
    // 256 is the first length that does not fit in one byte.
    EXPECT_EQ(peerErrorOf([&] { rec::putCardList(out, std::vector<std::int32_t>(256, 1)); }),
              "(logic error)");
}
