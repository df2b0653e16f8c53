/*
 * Tests how CRawDistiler turns messages into length-prefixed frames and back over a scripted
 * socket that can split, limit or withhold bytes. The helpers build frames by hand, so expected
 * streams do not come from the writer under test. Reading is covered for partial input, length
 * limits, damaged bodies and extra bytes; writing for its size limit, pending bytes and pooled
 * buffers. The distiler keeps its state between calls, so several tests go on using one after an
 * error or a partial transfer to show that it recovers. CReceivedSequence is tested separately, on
 * ids and trailing byte counts alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "base/net/NetBuffer.h"
#include "base/text/Exceptions.h"
#include "protocol/messages/BadMessage.h"
#include "protocol/messages/Distiler.h"
#include "protocol/messages/ReceivedSequence.h"
#include "protocol_test_util.h"
#include "scripted_socket.h"
#include "test_messages.h"

using kel::base::CStringUtf8;
using kel::base::net::CBigBuffersPool;
using namespace Zevaz;
using vztest::CScriptedSocket;
using vztest::hexBytes;

namespace {

// Lowest byte first, whatever the byte order of the machine: 0x200001 becomes 01 00 20 00.
std::string le32(std::uint32_t n) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(n >> (8 * i));
    return s;
}

// The length counts the body alone and not its own four bytes: a 6-byte body gives 06 00 00 00 and
// then the body, 10 bytes in all.
std::string frame(const std::string& body) {
    return le32(static_cast<std::uint32_t>(body.size())) + body;
}

// The serialized message without a length prefix: two bytes of type id, four of message id, then
// the fields.
std::string bodyOf(const CMessage& m) {
    COutStream out;
    m.write(out);
    return out.bytes();
}

// Turns the outcome into text, so that a missing exception shows up as an ordinary mismatch
// against the expected message.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// A record whose size() does not match what it writes.
class CLyingRecord : public ISerializable {
public:
    void write(COutStream& out) const override { out.putByte(1); }
    void read(CInStream& in) override { in.getByte(); }
    // One more than the single byte write() puts out. WriteLimitsAndPendingBytes relies on this
    // difference.
    std::uint32_t size() const override { return 2; }
    kel::base::CStringUtf8 toString() const override { return "liar"; }
};

}  // namespace

namespace Zevaz {
VZ_SELF_FIELD_TYPE_NAME(CLyingRecord, "Liar");
}

namespace {

// Each test gets its own factory with the test types and type 700, whose only field is the record
// with the wrong size.
class FramingTest : public ::testing::Test {
protected:
    FramingTest() {
        factory.addType(vztest::resultDescriptor());
        vztest::registerTestTypes(factory);
        factory.addType(std::make_unique<CMessageDescriptor>(
            700, "Liar", vztest::fields(vztest::field<CSelfFieldDescriptor<CLyingRecord>>("r"))));
    }

    // Runs after the test body, when its local distilers are already gone, so a block still in use
    // has leaked. The pool is shared by the whole process: a leak in one test also makes the later
    // ones fail here.
    ~FramingTest() override { EXPECT_EQ(CBigBuffersPool::instance().statistics().inUse, 0); }

    // A few messages of different shapes, one of them larger than the inline buffers.
    std::vector<std::unique_ptr<CMessage>> sampleMessages(std::size_t bigText = 0) {
        // The messages carry ids given by the factory, so expected bytes must be taken from the
        // same list that is sent; a second call would not necessarily serialize alike.
        std::vector<std::unique_ptr<CMessage>> list;
        auto result = factory.create(nullptr, vztest::kResultType);
        result->uintHolder("srcMsgId").set(7);
        result->stringHolder("text").set("ok");
        list.push_back(std::move(result));
        auto table = factory.create(nullptr, vztest::kTableType);
        vztest::fillTable(*table);
        list.push_back(std::move(table));
        list.push_back(factory.create(nullptr, vztest::kEmptyType));
        auto lists = factory.create(nullptr, vztest::kListsType);
        lists->vectorHolder<vztest::CTestPoint>("points").add(vztest::CTestPoint(3, "three"));
        lists->vectorHolder<long long, CListSpecificSerializer<long long>>("funds").add(-1);
        // With the default of 0 no text is added and the list message stays small.
        if (bigText != 0) {
            const std::string text(bigText, 'q');
            lists->vectorHolder<CStringUtf8, CSerializer<CStringUtf8>>("texts").add(
                CStringUtf8(text.data(), text.size()));
        }
        list.push_back(std::move(lists));
        return list;
    }

    std::string framesOf(const std::vector<std::unique_ptr<CMessage>>& list) {
        std::string bytes;
        for (const auto& m : list)
            bytes += frame(bodyOf(*m));
        return bytes;
    }

    // Reads frames until the socket has nothing more; returns the bodies of what arrived.
    static void drain(CRawDistiler& distiler, CScriptedSocket& socket,
                      std::vector<std::string>& bodies) {
        // Only a safety stop against a reader that never finishes. It has to stay well above the
        // number of calls needed for a 300,000-byte message that arrives one byte at a time.
        for (int guard = 0; guard < 10000000; ++guard) {
            // Null means that no message is complete yet, not that the input has ended, so the
            // loop also asks the socket before it stops.
            auto m = distiler.readMessage(socket, nullptr);
            if (m)
                bodies.push_back(bodyOf(*m));
            else if (socket.exhausted())
                return;
        }
        // FAIL returns from the current function and needs it to return void, which is why the
        // bodies are handed back through a parameter.
        FAIL() << "the reader did not stop";
    }

    CMessageFactory factory;
};

TEST_F(FramingTest, WriteFramesEachMessage) {
    CRawDistiler distiler(factory);
    CScriptedSocket socket;
    auto list = sampleMessages();
    for (const auto& m : list) {
        // The result is the number of bytes still unsent; 0 means the socket took the whole frame.
        EXPECT_EQ(distiler.writeMessage(socket, *m), 0u);
        EXPECT_FALSE(distiler.hasPendingWrite());
    }
    EXPECT_EQ(socket.sent, framesOf(list));
    // The first frame spelled out: 0F is a body of 15 bytes, made of type id 1 (2), message id
    // (4), srcMsgId 7 (4), one zero byte, the text length 2 (2) and "ok" (2). With the prefix that
    // makes 19.
    EXPECT_EQ(socket.sent.substr(0, 19), hexBytes("0F 00 00 00 01 00") + le32(list[0]->id()) +
                                             hexBytes("07 00 00 00 00 02 00 6F 6B"));
}

TEST_F(FramingTest, FramesSplitAtEveryByte) {
    const auto list = sampleMessages();
    const std::string stream = framesOf(list);
    std::vector<std::string> expected;
    for (const auto& m : list)
        expected.push_back(bodyOf(*m));

    // Includes both ends: at 0 the first drain finds nothing, and at stream.size() the second one
    // has nothing left to read.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        std::vector<std::string> bodies;
        socket.input = stream.substr(0, cut);
        drain(distiler, socket, bodies);
        // Replaces the input with the full stream while the socket keeps its read position, so
        // reading goes on at the cut and does not start over.
        socket.input = stream;
        // Must use the same distiler, since it holds whatever part of a length or body came before
        // the cut.
        drain(distiler, socket, bodies);
        ASSERT_EQ(bodies, expected);
        // State 0 is the state between frames; another value would mean that a frame is still half
        // read.
        EXPECT_EQ(distiler.readState(), 0);
    }
}

TEST_F(FramingTest, FramesInChunksOfAnySize) {
    // The long text makes the last frame far larger than the 65536-byte chunk, so even that size
    // needs several reads.
    const auto list = sampleMessages(300000);
    const std::string stream = framesOf(list);
    std::vector<std::string> expected;
    for (const auto& m : list)
        expected.push_back(bodyOf(*m));

    for (std::size_t chunk :
         {std::size_t(1), std::size_t(3), std::size_t(4096), std::size_t(65536), stream.size()}) {
        SCOPED_TRACE(chunk);
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        socket.input = stream;
        socket.recvChunk = chunk;
        std::vector<std::string> bodies;
        drain(distiler, socket, bodies);
        EXPECT_EQ(bodies, expected);
    }
}

// Covers both ends of the accepted range. Lengths 0 and 0x200001 are refused from the prefix
// alone; length 1 is a valid frame whose body is too short for the two-byte type id.
TEST_F(FramingTest, LengthLimitsOnReading) {
    auto ping = factory.create(nullptr, vztest::kEmptyType);
    const std::string pingFrame = frame(bodyOf(*ping));
    const struct {
        std::uint32_t length;
        const char* error;  // null: accepted
        // True when the error leaves the reader unable to find the next frame. It selects the
        // expected exception type and whether another frame is tried afterwards.
        bool outOfStep;
    } cases[] = {
        {0, "read: Binary message size is zero", true},
        {1, "ERROR: Unexpected end of serialized data", false},
        {0x200000, nullptr, false},
        {0x200001, "read: Binary message is too long", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        // The body: an empty message padded with zero bytes up to the length.
        std::string body = bodyOf(*ping);
        // Length 0 leaves no body and length 1 leaves half a type id. For a length over the pool's
        // block size 16 bytes are enough, because the reader must stop before it touches the body.
        body.resize(c.length > kel::base::net::CBigBuffersPool::kBlockSize ? 16 : c.length, '\0');
        socket.input = le32(c.length) + body;
        std::unique_ptr<CMessage> m;
        if (c.error == nullptr) {
            // A single call may return null while the body is still arriving, so the read is
            // repeated, with a bound in case it never completes.
            for (int i = 0; i < 10 && !m; ++i)
                m = distiler.readMessage(socket, nullptr);
            ASSERT_TRUE(m);
            EXPECT_EQ(m->typeId(), vztest::kEmptyType);
            // The accepted case ends here; what follows concerns the state after an error.
            continue;
        }
        try {
            for (int i = 0; i < 10; ++i)
                distiler.readMessage(socket, nullptr);
            FAIL() << "accepted";
        } catch (const EFrameOutOfStep& e) {
            // This handler must stay ahead of the ELogicError one: EFrameOutOfStep derives from
            // it, and the broader handler would take both kinds.
            EXPECT_TRUE(c.outOfStep);
            EXPECT_STREQ(e.what(), c.error);
            EXPECT_EQ(socket.inputPos, 4u);  // only the length was consumed
        } catch (const kel::base::ELogicError& e) {
            EXPECT_FALSE(c.outOfStep);
            EXPECT_STREQ(e.what(), c.error);
        }
        // Holds after both kinds of error: the reader does not stay in the middle of the refused
        // frame.
        EXPECT_EQ(distiler.readState(), 0);
        // A frame that could be cut off cleanly leaves the stream in step.
        if (!c.outOfStep) {
            // Appended behind the consumed frame and read with the same distiler, which works only
            // if the bad frame was taken off the stream exactly to its end.
            socket.input += pingFrame;
            auto next = distiler.readMessage(socket, nullptr);
            ASSERT_TRUE(next);
            EXPECT_EQ(next->typeId(), vztest::kEmptyType);
        }
    }
}

// A body that cannot be restored is dropped whole and the next frame is read. The error says
// where it went wrong, as far as the reader got: the type (named when the catalogue knows it),
// the message id, the field and the offset in the body, and the request a reply quotes when its
// "srcMsgId" was read whole. The framing logs nothing itself: its caller knows the connection
// and logs the drop once.
TEST_F(FramingTest, BadBodiesAreDroppedAndTheNextFrameIsRead) {
    auto ping = factory.create(nullptr, vztest::kEmptyType);
    const std::string good = frame(bodyOf(*ping));
    // 6B 02 is type 619 and 11 27 is a count of 10,001, both lowest byte first.
    std::string tooManyElements = hexBytes("6B 02 01 00 00 00") + hexBytes("11 27");
    // Supplies all 10,001 four-byte elements, so the count limit is the only reason to fail and
    // not a lack of data. The body is 8 + 40,004 = 40,012 bytes, the total quoted in the expected
    // place.
    tooManyElements += std::string(10001 * 4, '\x01');
    const struct {
        const char* what;
        std::string body;
        const char* error;
        // The offset is where the failing read began. For "text past the body", type id (2),
        // message id (4), srcMsgId (4), one byte and the text length (2) end at 13; the length
        // asks for nine bytes and two are left of 15.
        const char* place;
        // Set only if all four bytes of the field were read: the texts that fail after it report
        // 7, while half a request id reports nothing.
        std::optional<std::uint32_t> srcMsgId;
    } cases[] = {
        {"unknown type", hexBytes("39 30 01 00 00 00"),
         "ERROR: Trying restore from stream message of unknown type",
         "type 12345 (unknown), id 1, at offset 0 of 6", std::nullopt},
        {"half a type id", hexBytes("01"), "ERROR: Unexpected end of serialized data",
         "at offset 0 of 1", std::nullopt},
        {"type id only", hexBytes("01 00"), "ERROR: Unexpected end of serialized data",
         "type Result (1), at offset 2 of 2", std::nullopt},
        {"half a request id", hexBytes("01 00 01 00 00 00 07 00"),
         "ERROR: Unexpected end of serialized data",
         "type Result (1), id 1, field srcMsgId at offset 6 of 8", std::nullopt},
        {"text past the body", hexBytes("01 00 01 00 00 00 07 00 00 00 00 09 00 6F 6B"),
         "ERROR: Unexpected end of serialized data",
         "type Result (1), id 1, field text at offset 13 of 15", 7u},
        {"vector of 10,001", tooManyElements,
         "ERROR: The maximum length of serialized vector exceed",
         "type TestLists (619), id 1, field ints at offset 8 of 40012", std::nullopt},
        {"vector count beyond the body", hexBytes("6B 02 01 00 00 00 10 27 01 00 00 00"),
         "ERROR: Unexpected end of serialized data",
         "type TestLists (619), id 1, field ints at offset 8 of 12", std::nullopt},
        {"invalid UTF-8", hexBytes("01 00 01 00 00 00 07 00 00 00 00 02 00 C3 28"),
         "CStringUtf8: UTF-8 encoding error.",
         "type Result (1), id 1, field text at offset 13 of 15", 7u},
    };
    // Taken before the loop, so the comparison at the end sees only what these cases might have
    // logged.
    const std::size_t logged = kel::base::logging::CLoggingManager::instance().startupText().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        socket.input = frame(c.body) + good;
        try {
            for (int i = 0; i < 3; ++i)
                distiler.readMessage(socket, nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const EBadMessage& e) {
            EXPECT_STREQ(e.what(), c.error);
            // describe() puts the place in front of the same text what() returns, joined by a
            // colon and a space.
            EXPECT_EQ(std::string(e.describe().c_str()), std::string(c.place) + ": " + c.error);
            EXPECT_EQ(e.place().srcMsgId, c.srcMsgId);
        }
        // Read with the distiler that has just thrown: the bad body has to be consumed completely,
        // or its leftover bytes would be taken for the next length.
        auto next = distiler.readMessage(socket, nullptr);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->typeId(), vztest::kEmptyType);
    }
    EXPECT_EQ(kel::base::logging::CLoggingManager::instance().startupText().size(), logged);
}

// Bytes after a message's last field are kept for the reader to see, and the message is
// delivered: a newer server may append fields this client does not know.
TEST_F(FramingTest, BytesAfterTheLastFieldAreCountedAndTheMessageKept) {
    auto result = factory.create(nullptr, vztest::kResultType);
    result->uintHolder("srcMsgId").set(7);
    const std::string body = bodyOf(*result);
    CRawDistiler distiler(factory);
    CScriptedSocket socket;
    // The three extra bytes are counted in the first frame's length, so they belong to that body
    // and do not disturb the frame behind it.
    socket.input = frame(body + "\x01\x02\x03") + frame(body);
    auto first = distiler.readMessage(socket, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uintHolder("srcMsgId").m_value, 7u);
    EXPECT_EQ(distiler.trailingBytes(), 3u);
    ASSERT_TRUE(distiler.readMessage(socket, nullptr));
    // The count describes the latest message only: an exact body sets it back to 0.
    EXPECT_EQ(distiler.trailingBytes(), 0u);
}

// What a connection's messages show beyond their fields: bytes after them, an id that repeats
// the one before (a frame sent twice) or falls behind it (out of order, in the ids' serial
// order, which wraps past 0xFFFFFFFF to 1). Each kind is first once per connection, however
// often it comes, and again after a restart.
TEST(ReceivedSequence, EachFindingIsFirstOncePerConnection) {
    using S = CReceivedSequence;
    // What one message brings and what is expected of it: all holds every finding for the message,
    // and first holds those among them not seen since the last restart.
    struct Step {
        std::uint32_t id;
        std::uint32_t trailing;
        unsigned all;
        unsigned first;
    };
    // Ids are compared by their distance in 32-bit arithmetic. From 9 to 0x80000008 is 0x7FFFFFFF,
    // the longest step that still counts as ahead; from 2 to 0xFFFFFFF0 is 18 steps back, so that
    // id is behind although its number is larger.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"ids ahead, gaps and the wrap are in order",
         {{5, 0, S::kNothing, S::kNothing},
          {9, 0, S::kNothing, S::kNothing},
          {0x80000008u, 0, S::kNothing, S::kNothing},
          {0xFFFFFFFFu, 0, S::kNothing, S::kNothing},
          {1, 0, S::kNothing, S::kNothing}}},
        {"trailing bytes, told once",
         {{1, 3, S::kTrailingBytes, S::kTrailingBytes},
          {2, 1, S::kTrailingBytes, S::kNothing},
          {3, 0, S::kNothing, S::kNothing},
          {4, 9, S::kTrailingBytes, S::kNothing}}},
        {"a repeated id, told once",
         {{7, 0, S::kNothing, S::kNothing},
          {7, 0, S::kRepeatedId, S::kRepeatedId},
          {8, 0, S::kNothing, S::kNothing},
          {8, 0, S::kRepeatedId, S::kNothing}}},
        {"an id behind, told once; the next one ahead of it is in order",
         {{10, 0, S::kNothing, S::kNothing},
          {4, 0, S::kIdBehind, S::kIdBehind},
          {5, 0, S::kNothing, S::kNothing},
          {1, 0, S::kIdBehind, S::kNothing},
          {2, 0, S::kNothing, S::kNothing}}},
        {"behind across the wrap",
         {{2, 0, S::kNothing, S::kNothing}, {0xFFFFFFF0u, 0, S::kIdBehind, S::kIdBehind}}},
        {"kinds together, each first on its own",
         {{3, 0, S::kNothing, S::kNothing},
          {3, 2, S::kTrailingBytes | S::kRepeatedId, S::kTrailingBytes | S::kRepeatedId},
          {1, 2, S::kTrailingBytes | S::kIdBehind, S::kIdBehind}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CReceivedSequence sequence;
        // The second round expects the same results from the same object, so restart() must forget
        // the previous id as well as the findings already told. Without it the repeated-id case
        // would begin with 7 after 8 and be reported as behind.
        for (int round = 0; round < 2; ++round) {
            // A new connection starts afresh: the first message compares with nothing.
            sequence.restart();
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                SCOPED_TRACE(i);
                const CReceivedSequence::CFindings found =
                    sequence.note(c.steps[i].id, c.steps[i].trailing);
                EXPECT_EQ(found.all, c.steps[i].all);
                EXPECT_EQ(found.first, c.steps[i].first);
            }
        }
    }
    CReceivedSequence sequence;
    sequence.note(10, 0);
    sequence.note(4, 0);
    // After 10 and then 4 the answer is 10: the id that the latest one was compared with, not the
    // latest one itself.
    EXPECT_EQ(sequence.previousId(), 10u);
}

// Whatever is wrong with a peer's frames is an EProtocolError (and still an ELogicError, for
// the catches that predate it), so that a connection can drop exactly that peer; mistakes of
// our own, like asking for a type that does not exist, are not.
TEST_F(FramingTest, PeerFaultsAreProtocolErrors) {
    const struct {
        const char* what;
        std::string stream;
        const char* error;
    } cases[] = {
        {"zero length", le32(0), "read: Binary message size is zero"},
        {"length over the limit", le32(0x200001), "read: Binary message is too long"},
        {"unknown type", frame(hexBytes("39 30 01 00 00 00")),
         "ERROR: Trying restore from stream message of unknown type"},
        {"short body", frame(hexBytes("01 00 01 00")), "ERROR: Unexpected end of serialized data"},
        {"vector count over the limit", frame(hexBytes("6B 02 01 00 00 00 11 27")),
         "ERROR: The maximum length of serialized vector exceed"},
        {"invalid UTF-8", frame(hexBytes("01 00 01 00 00 00 07 00 00 00 00 02 00 C3 28")),
         "CStringUtf8: UTF-8 encoding error."},
    };
    // The handler names only the common base EProtocolError. An exception outside that family
    // would escape the loop and fail the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        socket.input = c.stream;
        try {
            for (int i = 0; i < 3; ++i)
                distiler.readMessage(socket, nullptr);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const EProtocolError& e) {
            EXPECT_STREQ(e.what(), c.error);
            EXPECT_NE(dynamic_cast<const kel::base::ELogicError*>(&e), nullptr);
        }
    }
    // Checked at compile time: a handler for EProtocolError also receives the errors that leave
    // the stream out of step.
    static_assert(std::is_base_of_v<EProtocolError, EFrameOutOfStep>);

    // The same id 12345 arrives as 39 30 in the "unknown type" case above and is the peer's fault
    // there; asked for by our own call it is a plain logic error.
    EXPECT_EQ(vztest::peerErrorOf([&] { factory.create(nullptr, 12345); }), "(logic error)");
    auto lists = factory.create(nullptr, vztest::kListsType);
    // 65,536 elements are one more than the two-byte count of the serialized form can express
    // (65,535), so write() has to refuse them.
    lists->vectorHolder<int, CListSpecificSerializer<int>>("ints").m_value.resize(0x10000);
    COutStream out;
    EXPECT_EQ(vztest::peerErrorOf([&] { lists->write(out); }), "(logic error)");
}

// Follows a frame through writing: the largest size, one byte more, a socket that takes bytes
// slowly, a body kept in a pool block, and a record that misstates its size.
TEST_F(FramingTest, WriteLimitsAndPendingBytes) {
    auto big = factory.create(nullptr, vztest::kScalarsType);
    // Body: 6 + 4 + 4 + 1 + 1 + 1 + 8 + (4 + text) + 2 = 31 + text.
    const std::size_t largest = 0x200000 - 4 - 31;
    std::string text(largest, 'w');
    big->stringHolder("name").set(CStringUtf8(text.data(), text.size()));
    // The write limit covers the whole frame, prefix included, so the largest body is 0x1FFFFC
    // bytes. Reading applies its limit to the body alone and accepts 0x200000.
    ASSERT_EQ(big->size(), 0x200000u - 4);
    {
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        EXPECT_EQ(distiler.writeMessage(socket, *big), 0u);
        EXPECT_EQ(socket.sent.size(), 0x200000u);
    }
    // One character more makes the frame 0x200001 bytes, which must be refused with nothing sent.
    text.push_back('w');
    big->stringHolder("name").set(CStringUtf8(text.data(), text.size()));
    {
        CRawDistiler distiler(factory);
        CScriptedSocket socket;
        EXPECT_EQ(errorOf([&] { distiler.writeMessage(socket, *big); }),
                  "write: Binary message is too long");
        distiler.resetWrite();
        EXPECT_TRUE(socket.sent.empty());
    }

    // A socket that takes nothing leaves the whole frame pending; a second message must wait.
    CRawDistiler distiler(factory);
    CScriptedSocket socket;
    socket.sendLimit = 0;
    auto ping = factory.create(nullptr, vztest::kEmptyType);
    // Everything is still unsent: 4 bytes of length and 6 of body.
    EXPECT_EQ(distiler.writeMessage(socket, *ping), 10u);
    EXPECT_TRUE(distiler.hasPendingWrite());
    // Refused because the first frame is still waiting. The comparison of the sent bytes further
    // down shows that the attempt added nothing to it.
    EXPECT_EQ(errorOf([&] { distiler.writeMessage(socket, *ping); }), "Wrong state of writeBuffer");
    socket.sendLimit = 3;
    // The socket took 3 of the 10 bytes, so 7 remain for the next flush.
    EXPECT_EQ(distiler.flush(socket), 7u);
    // The largest std::size_t value, in effect no limit.
    socket.sendLimit = static_cast<std::size_t>(-1);
    EXPECT_EQ(distiler.flush(socket), 0u);
    EXPECT_FALSE(distiler.hasPendingWrite());
    EXPECT_EQ(socket.sent, frame(bodyOf(*ping)));

    // A body larger than the inline area goes through a pool block that comes back.
    auto lists = factory.create(nullptr, vztest::kListsType);
    // The subtracted numbers add up to 24, which leaves 5,093 characters. They account for the
    // rest of the body, so a change to the fields of the lists type has to be matched here; the
    // size check below notices if it is not.
    const std::string filler(5117 - 6 - 2 - 2 - 2 - 2 - 4 - 4 - 2, 'f');
    lists->vectorHolder<CStringUtf8, CSerializer<CStringUtf8>>("texts").add(
        CStringUtf8(filler.data(), filler.size()));
    ASSERT_EQ(lists->size(), 5117u);
    socket.sendLimit = 1000;
    EXPECT_GT(distiler.writeMessage(socket, *lists), 0u);
    // The unsent rest still lives in the pool block, so the block must stay taken until the flush
    // has sent it all.
    EXPECT_EQ(CBigBuffersPool::instance().statistics().inUse, 1);
    socket.sendLimit = static_cast<std::size_t>(-1);
    EXPECT_EQ(distiler.flush(socket), 0u);
    // The block goes back as soon as the frame is out, not only when the distiler is destroyed.
    EXPECT_EQ(CBigBuffersPool::instance().statistics().inUse, 0);

    // size() and write() disagreeing is caught before anything is sent.
    CRawDistiler liarDistiler(factory);
    CScriptedSocket liarSocket;
    auto liar = factory.create(nullptr, 700);
    // size() promises one byte more than write() delivers. If such a frame went out, the peer
    // would wait for the missing byte and take it from the next frame.
    EXPECT_EQ(errorOf([&] { liarDistiler.writeMessage(liarSocket, *liar); }),
              "write: serialized size not equal calculated msg size");
    liarDistiler.resetWrite();
    EXPECT_TRUE(liarSocket.sent.empty());
}

}  // namespace
