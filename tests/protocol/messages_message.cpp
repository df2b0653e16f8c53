#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/messages/Message.h"
#include "protocol/messages/MessageFactory.h"
#include "protocol/messages/MessageQueue.h"
#include "protocol_test_util.h"
#include "test_messages.h"

using kel::base::CStringUtf8;
using namespace Zevaz;
using vztest::hexBytes;
using vztest::toHex;

namespace {

std::string written(const CMessage& m) {
    COutStream out;
    m.write(out);
    EXPECT_EQ(out.size(), m.size());
    return toHex(out);
}

std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const kel::base::ELogicError& e) {
        return e.what();
    }
    return "(no error)";
}

class Session : public IConnectionSession {
public:
    Session(std::uint32_t sid, std::uint32_t srid) : m_sid(sid), m_srid(srid) {}
    std::uint32_t sessionId() const override { return m_sid; }
    std::uint32_t secondarySessionId() const override { return m_srid; }

private:
    std::uint32_t m_sid, m_srid;
};

// A factory of its own, so ids and registrations start from a known state.
class MessageTest : public ::testing::Test {
protected:
    MessageTest() {
        factory.addType(vztest::resultDescriptor());
        factory.addType(std::make_unique<CMessageDescriptor>(8, "Ping"));
        vztest::registerTestTypes(factory);
    }
    CMessageFactory factory;
};

TEST_F(MessageTest, ResultExampleBytesAndDump) {
    CMessage m(factory.findType(1), nullptr, 12);
    m.uintHolder("srcMsgId").set(7);
    m.intHolder("resultCode").set(0);
    m.stringHolder("text").set("ok");
    EXPECT_EQ(written(m), "01 00 0C 00 00 00 07 00 00 00 00 02 00 6F 6B");
    EXPECT_EQ(m.toString(),
              "MESSAGE Result[id=12 size=15]\n"
              "  srcMsgId=[unsigned int] 7\n"
              "  resultCode=[int] 0\n"
              "  text=ok");
    EXPECT_EQ(m.shortText(), "MSG[t=1;id=12;size=15]");

    auto session = std::make_shared<Session>(5, 0);
    m.connectionRef = session;
    EXPECT_EQ(std::string(m.toString().c_str()), std::string("MESSAGE Result[id=12 sid=5 size=15]\n"
                                                             "  srcMsgId=[unsigned int] 7\n"
                                                             "  resultCode=[int] 0\n"
                                                             "  text=ok"));
    auto relayed = std::make_shared<Session>(5, 9);
    m.connectionRef = relayed;
    EXPECT_EQ(m.shortText(), "MSG[t=1;id=12;size=15;sid=5]");
    EXPECT_EQ(m.toString().mid(0, 36), "MESSAGE Result[id=12 sid=5 srid=9 si");

    // Restored from its body, the message keeps the id it carries.
    const std::string bytes = hexBytes("01 00 0C 00 00 00 07 00 00 00 00 02 00 6F 6B");
    CInStream in(bytes);
    auto back = factory.restore(nullptr, in);
    EXPECT_EQ(back->typeId(), 1);
    EXPECT_EQ(back->id(), 12u);
    EXPECT_EQ(back->uintHolder("srcMsgId").m_value, 7u);
    EXPECT_EQ(back->stringHolder("text").m_value, "ok");
    EXPECT_TRUE(back->uintHolder("srcMsgId").isSet());
}

TEST_F(MessageTest, PasswordsAreMaskedInTheMessageDump) {
    auto m = factory.create(nullptr, vztest::kScalarsType);
    m->holder<CPasswordStringHolder>("password").set("hunter2hunter2");
    m->stringHolder("name").set("n");
    const std::string dump = m->toString().c_str();
    EXPECT_EQ(dump.find("hunter"), std::string::npos);
    EXPECT_NE(dump.find("\n  password=***"), std::string::npos);
    // The password field is a text field for every other purpose.
    EXPECT_EQ(m->stringHolder("password").m_value, "hunter2hunter2");
}

TEST_F(MessageTest, FreshMessageWritesEveryField) {
    auto m = factory.create(nullptr, vztest::kScalarsType);
    // i, u, flag, small, funds, ratio, name, password: 4 + 4 + 1 + 1 + 1 + 8 + 2 + 2.
    EXPECT_EQ(m->size(), 6u + 23u);
    EXPECT_EQ(written(*m).substr(0, 5), "6A 02");
    for (std::size_t i = 0; i < m->holderCount(); ++i)
        EXPECT_FALSE(m->holderAt(i).isSet());
    EXPECT_TRUE(m->holderAt(0).toString() == "[int] 0");

    auto empty = factory.create(nullptr, vztest::kEmptyType);
    EXPECT_EQ(written(*empty).size(), std::string("00 00 00 00 00 00").size());
    EXPECT_EQ(std::string(empty->toString().c_str()),
              std::string("MESSAGE TestEmpty[id=") + std::to_string(empty->id()) + " size=6]");
}

TEST_F(MessageTest, FieldAccessErrors) {
    auto m = factory.create(nullptr, vztest::kScalarsType);
    EXPECT_EQ(errorText([&] { m->uintHolder("nope"); }), "ERROR: unknown field: TestScalars.nope");
    EXPECT_EQ(errorText([&] { m->intHolder("I"); }), "ERROR: unknown field: TestScalars.I");
    EXPECT_EQ(errorText([&] { m->uintHolder("i"); }), "Wrong holder type:i");
    EXPECT_EQ(errorText([&] { m->stringHolder("funds"); }), "Wrong holder type:funds");
    auto empty = factory.create(nullptr, vztest::kEmptyType);
    EXPECT_EQ(errorText([&] { empty->intHolder("i"); }), "ERROR: unknown field: TestEmpty.i");
    // An int carried in one byte is an int holder; a password is a text holder.
    EXPECT_NO_THROW(m->intHolder("small"));
    EXPECT_NO_THROW(m->stringHolder("password"));
    EXPECT_TRUE(m->hasField("flag"));
    EXPECT_FALSE(m->hasField("Flag"));
}

TEST_F(MessageTest, CloneCopiesValuesAndMarksEveryFieldSet) {
    auto m = factory.create(nullptr, vztest::kListsType);
    m->vectorHolder<int, CListSpecificSerializer<int>>("ints").add(-3);
    m->vectorHolder<vztest::CTestPoint>("points").add(vztest::CTestPoint(4, "four"));
    m->recordHolder<vztest::CTestPoint>("origin").m_value.m_label = "o";
    auto session = std::make_shared<Session>(1, 2);
    m->connectionRef = session;

    auto copy = m->clone();
    EXPECT_EQ(copy->id(), m->id());
    EXPECT_EQ(copy->connectionRef.lock(), session);
    EXPECT_EQ(written(*copy), written(*m));
    EXPECT_EQ(copy->toString(), m->toString());
    for (std::size_t i = 0; i < copy->holderCount(); ++i)
        EXPECT_TRUE(copy->holderAt(i).isSet()) << i;
    EXPECT_FALSE(m->holderAt(5).isSet());
}

// A clone holds what a peer reading the message would hold: values as they are, a value
// carried in a narrower form as that form carries it.
TEST_F(MessageTest, CloneHoldsWhatTheWireCarries) {
    auto m = factory.create(nullptr, vztest::kScalarsType);
    m->intHolder("i").set(-70000);
    m->intHolder("small").set(300);
    m->fundsHolder("funds").set(1LL << 40);
    m->doubleHolder("ratio").set(0.25);
    m->stringHolder("name").set("na\xC3\xAFve");
    m->stringHolder("password").set("pw");
    COutStream out;
    m->write(out);
    CInStream in(out.data(), out.size());
    const auto read = factory.restore(nullptr, in);

    const auto copy = m->clone();
    for (std::size_t i = 0; i < copy->holderCount(); ++i)
        EXPECT_EQ(copy->holderAt(i).toString(), read->holderAt(i).toString()) << i;
    EXPECT_EQ(copy->intHolder("small").m_value, read->intHolder("small").m_value);
    EXPECT_EQ(copy->stringHolder("password").m_value, "pw");
    EXPECT_EQ(written(*copy), written(*m));
}

// Messages outlive their session when they wait in queues or travel to another thread: once
// the session is gone they have no connection, and their dumps no session ids.
TEST_F(MessageTest, MessageWhoseSessionIsGoneHasNoConnection) {
    auto session = std::make_shared<Session>(5, 9);
    const std::string bytes = hexBytes("01 00 0C 00 00 00 07 00 00 00 00 02 00 6F 6B");
    CInStream in(bytes);
    auto restored = factory.restore(session, in);
    auto created = factory.create(session, 8);
    EXPECT_EQ(restored->connectionRef.lock(), session);
    EXPECT_EQ(std::string(created->shortText().c_str()),
              "MSG[t=8;id=" + std::to_string(created->id()) + ";size=6;sid=5]");
    auto clone = restored->clone();

    session.reset();
    for (const CMessage* m : {restored.get(), created.get(), clone.get()}) {
        EXPECT_TRUE(m->connectionRef.expired());
        EXPECT_EQ(m->connectionRef.lock(), nullptr);
        EXPECT_EQ(std::string(m->toString().c_str()).find("sid="), std::string::npos);
        EXPECT_EQ(std::string(m->shortText().c_str()).find("sid="), std::string::npos);
    }
    // A clone of such a message has none either.
    EXPECT_EQ(clone->clone()->connectionRef.lock(), nullptr);
}

TEST_F(MessageTest, BodyBoundsOnRestore) {
    const std::string good = hexBytes("01 00 0C 00 00 00 07 00 00 00 00 02 00 6F 6B");
    // Cut anywhere inside the body: refused.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        CInStream in(good.data(), cut);
        EXPECT_THROW(factory.restore(nullptr, in), kel::base::ELogicError);
    }
    // Bytes after the last field are left unread.
    const std::string longer = good + hexBytes("AA BB");
    CInStream in(longer);
    EXPECT_NO_THROW(factory.restore(nullptr, in));
    EXPECT_EQ(in.remaining(), 2u);
}

TEST_F(MessageTest, FactoryIdsAndRegistry) {
    EXPECT_EQ(factory.create(nullptr, 8)->id(), 1u);
    EXPECT_EQ(errorText([&] { factory.create(nullptr, 9999); }),
              "ERROR: Trying create message of unknown type");
    EXPECT_EQ(factory.create(nullptr, vztest::kEmptyType)->id(), 2u);

    // Restoring an unknown type: ids from 0x8000 up read as negative numbers.
    for (const char* body : {"FF FF 00 00 00 00", "0F 27 00 00 00 00"}) {
        const std::string bytes = hexBytes(body);
        CInStream in(bytes);
        EXPECT_EQ(errorText([&] { factory.restore(nullptr, in); }),
                  "ERROR: Trying restore from stream message of unknown type");
        EXPECT_EQ(in.remaining(), 4u);
    }

    const std::string body = hexBytes("08 00 63 00 00 00");
    CInStream in(body);
    EXPECT_EQ(factory.restoreAsNew(nullptr, in)->id(), 3u);

    EXPECT_EQ(errorText([&] { factory.addType(std::make_unique<CMessageDescriptor>(8, "Other")); }),
              "ERROR: Message type already exists!!!");
    EXPECT_EQ(factory.findType(8)->name(), "Ping");
    EXPECT_EQ(factory.findTypeByName("Other"), nullptr);

    // A name registered twice maps to the later type; ids keep both.
    factory.addType(std::make_unique<CMessageDescriptor>(700, "Twice"));
    factory.addType(std::make_unique<CMessageDescriptor>(701, "Twice"));
    EXPECT_EQ(factory.findTypeByName("Twice")->typeId(), 701);
    EXPECT_EQ(factory.findType(700)->name(), "Twice");

    factory.clear();
    EXPECT_EQ(factory.findType(8), nullptr);
}

TEST(MessageIdSequence, WrapsPastZeroAndIsSharedSafely) {
    CMessageIdSequence wrap(0xFFFFFFFEu);
    EXPECT_EQ(wrap.next(), 0xFFFFFFFFu);
    EXPECT_EQ(wrap.next(), 1u);
    EXPECT_EQ(wrap.next(), 2u);

    CMessageIdSequence shared(0xFFFFFFFFu - 5000);
    std::vector<std::uint32_t> ids[4];
    std::vector<std::thread> threads;
    for (auto& list : ids)
        threads.emplace_back([&shared, &list] {
            for (int i = 0; i < 5000; ++i)
                list.push_back(shared.next());
        });
    for (auto& t : threads)
        t.join();
    std::vector<std::uint32_t> all;
    for (auto& list : ids)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(std::count(all.begin(), all.end(), 0u), 0);
}

TEST_F(MessageTest, QueueOwnsItsMessages) {
    CMessageQueue queue;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.popFront(), nullptr);
    EXPECT_FALSE(queue.pushBack(nullptr));
    EXPECT_FALSE(queue.pushFront(nullptr));
    EXPECT_EQ(queue.size(), 0u);

    auto a = factory.create(nullptr, 8);
    auto b = factory.create(nullptr, 8);
    auto c = factory.create(nullptr, 8);
    const std::uint32_t ida = a->id(), idb = b->id(), idc = c->id();
    EXPECT_TRUE(queue.pushBack(std::move(a)));
    EXPECT_TRUE(queue.pushBack(std::move(b)));
    EXPECT_TRUE(queue.pushFront(std::move(c)));
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.popFront()->id(), idc);
    EXPECT_EQ(queue.popFrontUnlocked()->id(), ida);
    EXPECT_EQ(queue.size(), 1u);
    auto last = queue.popFront();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id(), idb);
    // The one left is destroyed with the queue (the leak checker of the sanitizer build watches).
    queue.pushBack(factory.create(nullptr, vztest::kListsType));
}

}  // namespace
