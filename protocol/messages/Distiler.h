#pragma once

#include <cstdint>
#include <memory>

#include "base/net/NetBuffer.h"
#include "base/net/Socket.h"
#include "base/text/Exceptions.h"
#include "protocol/messages/Message.h"
#include "protocol/messages/MessageFactory.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ProtocolError.h"

namespace Zevaz {

// Raised for a frame length of 0 or above the limit. The bytes that follow can no longer be
// cut into frames, so the connection must be closed rather than read on.
class EFrameOutOfStep : public EProtocolError {
public:
    EFrameOutOfStep(const char* reason, std::uint32_t length)
        : EProtocolError(reason), m_length(length) {}
    std::uint32_t length() const { return m_length; }

private:
    std::uint32_t m_length;
};

// Cuts a byte stream into messages and back. A frame: the body length (4 bytes,
// little-endian), then the message body. Works with non-blocking sockets: each call moves what
// the socket takes or gives at once and remembers where it stopped.
class IDistiler {
public:
    virtual ~IDistiler() = default;
    // A new message once a whole frame has arrived and was restored, else none. Whatever is
    // wrong with the peer's bytes raises EProtocolError.
    virtual std::unique_ptr<CMessage> readMessage(kel::base::net::ISocket& socket,
                                                  const CConnectionSessionPtr& connection) = 0;
    virtual bool hasPendingWrite() const = 0;
    // Sends what waits; returns the bytes still waiting.
    virtual std::uint32_t flush(kel::base::net::ISocket& socket) = 0;
    // Frames the message (the write side must be empty) and sends what the socket takes;
    // returns the bytes still waiting. The message stays the caller's.
    virtual std::uint32_t writeMessage(kel::base::net::ISocket& socket,
                                       const CMessage& message) = 0;
    virtual void resetRead() = 0;
    virtual void resetWrite() = 0;
};

class CBaseDistiler : public IDistiler {
public:
    bool hasPendingWrite() const override { return m_writeBuffer.unread() != 0; }
    std::uint32_t flush(kel::base::net::ISocket& socket) override;
    std::uint32_t writeMessage(kel::base::net::ISocket& socket, const CMessage& message) override;
    void resetWrite() override { m_writeBuffer.reset(); }

protected:
    virtual void serialize(const CMessage& message) = 0;

    kel::base::net::CNetBuffer m_writeBuffer;
};

class CRawDistiler : public CBaseDistiler {
public:
    // Frame lengths accepted on reading.
    static constexpr std::uint32_t kMaxFrameLength = 0x200000;

    // Restores messages through the factory given, which must outlive the distiler.
    explicit CRawDistiler(const CMessageFactory& factory);

    std::unique_ptr<CMessage> readMessage(kel::base::net::ISocket& socket,
                                          const CConnectionSessionPtr& connection) override;
    // As readMessage, but a frame of spare's type is decoded into spare and handed back (see
    // CMessageFactory::restore): a reader that gives each message back as the next spare
    // allocates nothing per message.
    std::unique_ptr<CMessage> readMessage(kel::base::net::ISocket& socket,
                                          const CConnectionSessionPtr& connection,
                                          std::unique_ptr<CMessage>& spare);
    void resetRead() override;

    // What the read side is doing: 0 gathering a length, 1 gathering a body.
    std::int32_t readState() const { return m_readState; }
    // Part of a frame (of its length or its body) has arrived and the rest has not.
    bool midFrame() const { return m_readState == 1 || m_readBuffer.unread() != 0; }
    // Bytes of the current frame gathered so far, and the frame's length (0 before it is known).
    std::uint32_t gathered() const { return m_readBuffer.unread(); }
    std::uint32_t frameLength() const { return m_bodyLength; }
    // Every byte taken from sockets since construction: a reader that sees it move knows the
    // peer is still sending, whole frames or not.
    std::uint64_t bytesReceived() const { return m_bytesReceived; }
    // Bytes that followed the last field of the last message returned. They are ignored: a
    // newer server may append fields that this client does not know.
    std::uint32_t trailingBytes() const { return m_trailingBytes; }

protected:
    void serialize(const CMessage& message) override;

private:
    std::unique_ptr<CMessage> restoreBody(const CConnectionSessionPtr& connection,
                                          std::unique_ptr<CMessage>& spare);
    void endFrame();

    const CMessageFactory& m_factory;
    std::int32_t m_readState = 0;
    std::uint32_t m_bodyLength = 0;
    std::uint64_t m_bytesReceived = 0;
    std::uint32_t m_trailingBytes = 0;
    kel::base::net::CNetBuffer m_readBuffer;
    COutStream m_body;  // reused for every message written
};

}  // namespace Zevaz
