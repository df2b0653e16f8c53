#include "protocol/messages/Message.h"

#include <new>

#include "base/text/Exceptions.h"
#include "protocol/messages/BadMessage.h"

using kel::base::CStringUtf8;

namespace Zevaz {

void CMessage::CBlockDeleter::operator()(void* block) const {
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(block, std::align_val_t(align));
    else
        ::operator delete(block);
}

CMessage::CMessage(const CMessageDescriptor* descriptor, const CConnectionSessionPtr& connection)
    : CMessage(descriptor, connection, 0, nullptr) {}

CMessage::CMessage(const CMessageDescriptor* descriptor, const CConnectionSessionPtr& connection,
                   std::uint32_t messageId)
    : CMessage(descriptor, connection, messageId, nullptr) {}

CMessage::CMessage(const CMessageDescriptor* descriptor, const CConnectionSessionPtr& connection,
                   std::uint32_t messageId, void* holderBlock)
    : connectionRef(connection),
      m_descriptor(descriptor),
      m_id(messageId),
      m_block(nullptr, CBlockDeleter{descriptor->m_blockAlign}) {
    if (descriptor->m_blockSize == 0)
        return;
    if (!holderBlock) {
        // All holders live in one block: one allocation instead of one per field.
        holderBlock = descriptor->m_blockAlign > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                          ? ::operator new(descriptor->m_blockSize,
                                           std::align_val_t(descriptor->m_blockAlign))
                          : ::operator new(descriptor->m_blockSize);
        m_block.reset(holderBlock);
    }
    m_holders = static_cast<CHolder**>(holderBlock);
    descriptor->createHolders(*this);
}

std::size_t CMessage::trailingOffset() {
    constexpr std::size_t align = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    return (sizeof(CMessage) + align - 1) / align * align;
}

std::unique_ptr<CMessage> CMessage::make(const CMessageDescriptor* descriptor,
                                         const CConnectionSessionPtr& connection,
                                         std::uint32_t messageId) {
    if (descriptor->m_blockSize == 0 || descriptor->m_blockAlign > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return std::make_unique<CMessage>(descriptor, connection, messageId);
    const std::size_t offset = trailingOffset();
    // The holders go right behind the message object, in the same allocation.
    void* raw = ::operator new(offset + descriptor->m_blockSize);
    CMessage* message = nullptr;
    try {
        message = ::new (raw)
            CMessage(descriptor, connection, messageId, static_cast<char*>(raw) + offset);
    } catch (...) {
        ::operator delete(raw);
        throw;
    }
    return std::unique_ptr<CMessage>(message);
}

CMessage::~CMessage() {
    destroyHolders(m_descriptor->fieldCount());
}

void CMessage::destroyHolders(std::size_t count) {
    for (std::size_t i = count; i-- > 0;)
        m_holders[i]->~CHolder();
}

void CMessage::throwWrongHolder(const char* fieldName) {
    CStringUtf8 text("Wrong holder type:");
    if (fieldName)
        text.append(CStringUtf8(fieldName));
    throw kel::base::ELogicError(text);
}

void CMessage::throwWrongKey(const char* keyTypeName, const char* fieldName) const {
    CStringUtf8 text("ERROR: field key ");
    text.append(keyTypeName);
    text.append(".");
    text.append(fieldName);
    text.append(" used on ");
    text.append(m_descriptor->m_name);
    text.append(" message");
    throw kel::base::ELogicError(text);
}

void CMessage::write(COutStream& out) const {
    out.putLE<std::uint16_t>(static_cast<std::uint16_t>(m_descriptor->m_typeId));
    out.putLE<std::uint32_t>(m_id);
    for (std::size_t i = 0; i < holderCount(); ++i)
        m_holders[i]->write(out);
}

std::optional<std::uint32_t> CMessage::readSrcMsgId(std::size_t readUpTo) const {
    if (!m_descriptor->hasField("srcMsgId"))
        return std::nullopt;
    const std::size_t index = m_descriptor->fieldIndex("srcMsgId");
    if (index >= readUpTo)
        return std::nullopt;
    const auto* holder = dynamic_cast<const CVHolder<unsigned int>*>(m_holders[index]);
    if (!holder || !holder->isSet())
        return std::nullopt;
    return holder->m_value;
}

// Out of line and marked cold: what only a failed read needs (the field's name, the request a
// reply quotes) is looked up here, so that the loop over the holders carries none of it.
[[gnu::cold, gnu::noinline]] void CMessage::throwBadMessage(const CStringUtf8& reason, bool idRead,
                                                            std::size_t failedField,
                                                            std::size_t offset) const {
    CBadMessagePlace place;
    place.typeId = m_descriptor->m_typeId;
    place.typeName = m_descriptor->m_name;
    if (idRead)
        place.messageId = m_id;
    if (idRead && failedField < holderCount())
        place.field = m_descriptor->field(failedField).m_name;
    place.srcMsgId = readSrcMsgId(failedField);
    place.offset = offset;
    throw EBadMessage(reason, std::move(place));
}

void CMessage::read(CInStream& in) {
    // The type id (2 bytes) came before: offsets count from the start of the body.
    const std::uint8_t* const start = in.current() - 2;
    const auto offset = [&in, start] { return static_cast<std::size_t>(in.current() - start); };
    try {
        m_id = in.getLE<std::uint32_t>();
    } catch (const EProtocolError& e) {
        throwBadMessage(e.message(), false, 0, offset());
    }
    // Locals, not members: the holders' virtual reads would otherwise make the compiler load
    // them again for every field.
    CHolder* const* const holders = m_holders;
    const std::size_t count = holderCount();
    std::size_t i = 0;
    try {
        for (; i < count; ++i)
            holders[i]->read(in);
    } catch (const EBadMessage&) {
        throw;
    } catch (const EProtocolError& e) {
        throwBadMessage(e.message(), true, i, offset());
    } catch (const kel::base::EEncodingException& e) {
        // A text that is not UTF-8 is the peer's fault as much as a short body.
        throwBadMessage(e.message(), true, i, offset());
    }
}

std::uint32_t CMessage::size() const {
    std::uint32_t total = 6;
    for (std::size_t i = 0; i < holderCount(); ++i)
        total += m_holders[i]->size();
    return total;
}

CStringUtf8 CMessage::toString() const {
    CStringUtf8 text(static_cast<std::size_t>(256));
    text.append("MESSAGE ");
    text.append(m_descriptor->m_name);
    text.append("[id=");
    text.append(CStringUtf8::fromUInt32(m_id));
    if (const CConnectionSessionPtr connection = connectionRef.lock()) {
        text.append(" sid=");
        text.append(CStringUtf8::fromUInt32(connection->sessionId()));
        if (const std::uint32_t second = connection->secondarySessionId()) {
            text.append(" srid=");
            text.append(CStringUtf8::fromUInt32(second));
        }
    }
    text.append(" size=");
    text.append(CStringUtf8::fromUInt32(size()));
    text.append("]");
    for (std::size_t i = 0; i < holderCount(); ++i) {
        text.append("\n  ");
        text.append(m_descriptor->field(i).m_name);
        text.append("=");
        text.append(m_holders[i]->toString());
    }
    return text;
}

CStringUtf8 CMessage::shortText() const {
    CStringUtf8 text(static_cast<std::size_t>(64));
    text.append("MSG[t=");
    text.append(CStringUtf8::fromInt32(m_descriptor->m_typeId));
    text.append(";id=");
    text.append(CStringUtf8::fromUInt32(m_id));
    text.append(";size=");
    text.append(CStringUtf8::fromUInt32(size()));
    if (const CConnectionSessionPtr connection = connectionRef.lock()) {
        text.append(";sid=");
        text.append(CStringUtf8::fromUInt32(connection->sessionId()));
    }
    text.append("]");
    return text;
}

std::unique_ptr<CMessage> CMessage::clone() const {
    // Field by field, without the wire form where the holders can copy their values.
    auto copy = make(m_descriptor, nullptr, m_id);
    copy->connectionRef = connectionRef;
    for (std::size_t i = 0; i < holderCount(); ++i)
        copy->holderAt(i).copyFrom(holderAt(i));
    return copy;
}

}  // namespace Zevaz
