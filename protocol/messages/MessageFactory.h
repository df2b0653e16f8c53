#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocol/messages/Message.h"
#include "protocol/messages/MessageDescriptor.h"
#include "protocol/serialization/ByteStream.h"

namespace Zevaz {

// Message ids: 1, 2, ... 0xFFFFFFFF, then 1 again; 0 is never given out. Safe to share between
// threads.
class CMessageIdSequence {
public:
    explicit CMessageIdSequence(std::uint32_t last = 0) : m_last(last) {}
    std::uint32_t next();
    std::uint32_t last() const { return m_last.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint32_t> m_last;
};

// The registry of message types and the only place where messages come into being. The
// process-wide instance is filled once, by the protocol set-up, and only read afterwards;
// factories of their own (tests, tools) are built empty and filled by their owner.
class CMessageFactory {
public:
    // The process-wide factory, with every type of the protocol. Read-only: types are added
    // only by the set-up. Used before the set-up ran, it raises kel::base::ELogicError.
    static const CMessageFactory& instance();

    // Fills the process-wide factory: the first call runs fill and then makes the factory
    // available; later calls, from any thread, change nothing. Meant for the protocol set-up
    // alone (setUpProtocol() in game/catalogue/ProtocolSetup.h). Should fill raise, the factory
    // is emptied again, stays unavailable and the error passes on.
    static void setUpShared(const std::function<void(CMessageFactory&)>& fill);

    // Empty; catalogue::registerCatalogue() adds the protocol's types.
    CMessageFactory();
    CMessageFactory(const CMessageFactory&) = delete;
    CMessageFactory& operator=(const CMessageFactory&) = delete;
    ~CMessageFactory();

    // Registers a type and owns its descriptor. An id already present raises
    // kel::base::ELogicError "ERROR: Message type already exists!!!" and changes nothing (the
    // descriptor passed in is then destroyed). A name already present is taken over by the
    // later type.
    void addType(std::unique_ptr<CMessageDescriptor> descriptor);
    void registerType(std::unique_ptr<CMessageDescriptor> descriptor) {
        addType(std::move(descriptor));
    }

    const CMessageDescriptor* findType(int typeId) const;
    const CMessageDescriptor* findTypeByName(const char* name) const;

    // A new message with every field in its initial state and the next message id. An unknown
    // type raises "ERROR: Trying create message of unknown type" without using an id.
    std::unique_ptr<CMessage> create(const CConnectionSessionPtr& connection, int typeId) const;
    // Reads a message (type id, message id, fields) from the stream; the id is the one read.
    // Bad bytes raise EProtocolError, an unknown type with "ERROR: Trying restore from stream
    // message of unknown type".
    std::unique_ptr<CMessage> restore(const CConnectionSessionPtr& connection, CInStream& in) const;
    // As restore, but a body of spare's type is read into spare, which is then handed back:
    // every field is read anew (holders reset to what the body says) while lists and texts
    // keep their room, so a stream of one type allocates nothing per message once the spare
    // has grown. A body of another type gets a new message and leaves spare untouched. On an
    // error spare keeps its message (partly overwritten: only fit to be read into again).
    std::unique_ptr<CMessage> restore(const CConnectionSessionPtr& connection, CInStream& in,
                                      std::unique_ptr<CMessage>& spare) const;
    // As restore, then gives the message the next message id.
    std::unique_ptr<CMessage> restoreAsNew(const CConnectionSessionPtr& connection,
                                           CInStream& in) const;

    std::uint32_t nextMessageId() const { return m_sequence.next(); }
    // Destroys every registered type.
    void clear();
    std::size_t typeCount() const { return m_types.size(); }

private:
    std::unordered_map<int, std::unique_ptr<CMessageDescriptor>> m_types;
    // Direct index by id for the ids the wire can carry (0 to 0x7FFF): one probe per restore.
    std::vector<const CMessageDescriptor*> m_byId;
    std::unordered_map<std::string, const CMessageDescriptor*> m_names;
    // Handing out ids does not change the types: allowed on the read-only shared factory.
    mutable CMessageIdSequence m_sequence;
};

}  // namespace Zevaz
