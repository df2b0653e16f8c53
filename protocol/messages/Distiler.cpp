#include "protocol/messages/Distiler.h"

#include <cstring>

#include "protocol/messages/BadMessage.h"

namespace Zevaz {

namespace {

// The body buffer of the writer keeps up to this much between messages.
constexpr std::size_t kKeptBodyCapacity = 64 * 1024;

}  // namespace

std::uint32_t CBaseDistiler::flush(kel::base::net::ISocket& socket) {
    const std::uint32_t pending = m_writeBuffer.unread();
    if (pending != 0) {
        const std::size_t sent = socket.send(m_writeBuffer.readPtr(), pending);
        m_writeBuffer.advanceRead(static_cast<std::uint32_t>(sent));
    }
    const std::uint32_t left = m_writeBuffer.unread();
    if (left != 0)
        return left;
    m_writeBuffer.reset();  // both positions 0, any block back to the pool
    return 0;
}

std::uint32_t CBaseDistiler::writeMessage(kel::base::net::ISocket& socket,
                                          const CMessage& message) {
    if (m_writeBuffer.writePosition() != 0 || m_writeBuffer.readPosition() != 0)
        throw kel::base::ELogicError("Wrong state of writeBuffer");
    serialize(message);
    return flush(socket);
}

CRawDistiler::CRawDistiler(const CMessageFactory& factory) : m_factory(factory) {}

void CRawDistiler::serialize(const CMessage& message) {
    const std::uint32_t length = message.size();
    const std::uint64_t needed = static_cast<std::uint64_t>(length) + 4;
    if (m_writeBuffer.room() < needed)
        m_writeBuffer.makeRoom();
    if (m_writeBuffer.room() < needed)
        throw kel::base::ELogicError("write: Binary message is too long");

    std::uint8_t* head = m_writeBuffer.writePtr();
    for (int i = 0; i < 4; ++i)
        head[i] = static_cast<std::uint8_t>(length >> (8 * i));
    m_writeBuffer.advanceWrite(4);

    m_body.clear();
    message.write(m_body);
    if (m_body.size() != length) {
        m_body = COutStream();
        throw kel::base::ELogicError("write: serialized size not equal calculated msg size");
    }
    std::memcpy(m_writeBuffer.writePtr(), m_body.data(), length);
    m_writeBuffer.advanceWrite(length);
    if (m_body.capacity() > kKeptBodyCapacity)
        m_body = COutStream();
}

std::unique_ptr<CMessage> CRawDistiler::readMessage(kel::base::net::ISocket& socket,
                                                    const CConnectionSessionPtr& connection) {
    std::unique_ptr<CMessage> none;
    return readMessage(socket, connection, none);
}

std::unique_ptr<CMessage> CRawDistiler::readMessage(kel::base::net::ISocket& socket,
                                                    const CConnectionSessionPtr& connection,
                                                    std::unique_ptr<CMessage>& spare) {
    if (m_readState == 0) {
        const std::uint32_t missing = 4 - m_readBuffer.unread();
        const std::size_t got = socket.recv(m_readBuffer.writePtr(), missing);
        m_readBuffer.advanceWrite(static_cast<std::uint32_t>(got));
        m_bytesReceived += got;
        if (m_readBuffer.unread() < 4)
            return nullptr;
        const std::uint8_t* p = m_readBuffer.readPtr();
        const std::uint32_t length =
            static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        m_readBuffer.reset();
        if (length == 0)
            throw EFrameOutOfStep("read: Binary message size is zero", length);
        if (length > kMaxFrameLength)
            throw EFrameOutOfStep("read: Binary message is too long", length);
        if (length > m_readBuffer.room())
            m_readBuffer.makeRoom();
        m_bodyLength = length;
        m_readState = 1;
    }

    const std::uint32_t missing = m_bodyLength - m_readBuffer.unread();
    if (missing != 0) {
        const std::size_t got = socket.recv(m_readBuffer.writePtr(), missing);
        m_readBuffer.advanceWrite(static_cast<std::uint32_t>(got));
        m_bytesReceived += got;
        if (m_readBuffer.unread() < m_bodyLength)
            return nullptr;
    }
    return restoreBody(connection, spare);
}

std::unique_ptr<CMessage> CRawDistiler::restoreBody(const CConnectionSessionPtr& connection,
                                                    std::unique_ptr<CMessage>& spare) {
    // The body is read in place: the reader cannot go past the frame.
    CInStream in(m_readBuffer.readPtr(), m_bodyLength);
    std::unique_ptr<CMessage> message;
    try {
        message = m_factory.restore(connection, in, spare);
    } catch (EBadMessage& e) {
        // The reader of the frame logs it, with the connection it came on.
        e.place().bodyLength = m_bodyLength;
        endFrame();
        throw;
    } catch (const std::exception&) {
        endFrame();
        throw;
    }
    m_trailingBytes = static_cast<std::uint32_t>(in.remaining());
    endFrame();
    return message;
}

void CRawDistiler::endFrame() {
    m_readBuffer.reset();
    m_readState = 0;
    m_bodyLength = 0;
}

void CRawDistiler::resetRead() {
    endFrame();
}

}  // namespace Zevaz
