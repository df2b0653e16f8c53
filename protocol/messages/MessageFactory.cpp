#include "protocol/messages/MessageFactory.h"

#include <mutex>

#include "base/text/Exceptions.h"
#include "protocol/messages/BadMessage.h"
#include "protocol/serialization/ProtocolError.h"

namespace Zevaz {

std::uint32_t CMessageIdSequence::next() {
    std::uint32_t last = m_last.load(std::memory_order_relaxed);
    std::uint32_t id = 0;
    do {
        id = last + 1;
        if (id == 0)
            id = 1;
    } while (!m_last.compare_exchange_weak(last, id, std::memory_order_relaxed));
    return id;
}

namespace {

struct SSharedFactory {
    CMessageFactory factory;
    std::mutex fillLock;
    std::atomic<bool> ready{false};
};

SSharedFactory& shared() {
    // Built on first use (thread-safe), lives until exit.
    static SSharedFactory instance;
    return instance;
}

}  // namespace

const CMessageFactory& CMessageFactory::instance() {
    SSharedFactory& s = shared();
    if (!s.ready.load(std::memory_order_acquire))
        throw kel::base::ELogicError(
            "ERROR: message factory used before the protocol set-up (setUpProtocol)");
    return s.factory;
}

void CMessageFactory::setUpShared(const std::function<void(CMessageFactory&)>& fill) {
    SSharedFactory& s = shared();
    if (s.ready.load(std::memory_order_acquire))
        return;
    // A plain lock, not std::call_once: an exception through call_once is not reliable
    // everywhere (it can hang the next caller), and a failed fill must allow another try.
    std::lock_guard<std::mutex> lock(s.fillLock);
    if (s.ready.load(std::memory_order_relaxed))
        return;
    try {
        fill(s.factory);
    } catch (...) {
        s.factory.clear();
        throw;
    }
    s.ready.store(true, std::memory_order_release);
}

CMessageFactory::CMessageFactory() = default;

CMessageFactory::~CMessageFactory() = default;

void CMessageFactory::addType(std::unique_ptr<CMessageDescriptor> descriptor) {
    if (!descriptor)
        return;
    const int typeId = descriptor->m_typeId;
    if (m_types.count(typeId) != 0)
        throw kel::base::ELogicError("ERROR: Message type already exists!!!");
    std::string name(descriptor->m_name.c_str(), descriptor->m_name.byteSize());
    const CMessageDescriptor* registered = descriptor.get();
    // Room first, so that nothing can fail once the first index holds the type.
    m_names.reserve(m_names.size() + 1);
    if (typeId >= 0 && typeId <= 0x7FFF && static_cast<std::size_t>(typeId) >= m_byId.size())
        m_byId.resize(static_cast<std::size_t>(typeId) + 1, nullptr);
    m_types.emplace(typeId, std::move(descriptor));
    m_names[std::move(name)] = registered;
    if (typeId >= 0 && typeId <= 0x7FFF)
        m_byId[static_cast<std::size_t>(typeId)] = registered;
}

const CMessageDescriptor* CMessageFactory::findType(int typeId) const {
    if (typeId >= 0 && static_cast<std::size_t>(typeId) < m_byId.size())
        return m_byId[static_cast<std::size_t>(typeId)];
    const auto it = m_types.find(typeId);
    return it == m_types.end() ? nullptr : it->second.get();
}

const CMessageDescriptor* CMessageFactory::findTypeByName(const char* name) const {
    if (!name)
        return nullptr;
    const auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

std::unique_ptr<CMessage> CMessageFactory::create(const CConnectionSessionPtr& connection,
                                                  int typeId) const {
    const CMessageDescriptor* descriptor = findType(typeId);
    if (!descriptor)
        throw kel::base::ELogicError("ERROR: Trying create message of unknown type");
    return CMessage::make(descriptor, connection, m_sequence.next());
}

std::unique_ptr<CMessage> CMessageFactory::restore(const CConnectionSessionPtr& connection,
                                                   CInStream& in) const {
    std::unique_ptr<CMessage> none;
    return restore(connection, in, none);
}

std::unique_ptr<CMessage> CMessageFactory::restore(const CConnectionSessionPtr& connection,
                                                   CInStream& in,
                                                   std::unique_ptr<CMessage>& spare) const {
    int typeId = 0;
    try {
        typeId = in.getLE<std::int16_t>();
    } catch (const EProtocolError& e) {
        CBadMessagePlace place;
        place.offset = 0;
        throw EBadMessage(e.message(), std::move(place));
    }
    const CMessageDescriptor* descriptor = findType(typeId);
    if (!descriptor) {
        CBadMessagePlace place;
        place.typeId = typeId;
        place.offset = 0;
        if (in.remaining() >= 4) {
            const std::uint8_t* p = in.current();
            place.messageId =
                static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        }
        throw EBadMessage("ERROR: Trying restore from stream message of unknown type",
                          std::move(place));
    }
    if (!spare || &spare->descriptor() != descriptor) {
        auto message = CMessage::make(descriptor, connection);
        message->read(in);
        return message;
    }
    spare->read(in);
    spare->connectionRef = connection;
    return std::move(spare);
}

std::unique_ptr<CMessage> CMessageFactory::restoreAsNew(const CConnectionSessionPtr& connection,
                                                        CInStream& in) const {
    auto message = restore(connection, in);
    message->setId(m_sequence.next());
    return message;
}

void CMessageFactory::clear() {
    m_byId.clear();
    m_names.clear();
    m_types.clear();
}

}  // namespace Zevaz
