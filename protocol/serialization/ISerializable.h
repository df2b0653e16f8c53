#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ByteStream.h"

namespace Zevaz {

// Every protocol record, field holder and message. size() must equal the number of bytes that
// write() appends: the framing rejects a message where the two disagree.
class ISerializable {
public:
    virtual void write(COutStream& out) const = 0;
    // Replaces the value from the stream; a body that ends too early or announces impossible
    // counts raises EProtocolError (see CInStream), a text that is not UTF-8
    // kel::base::EUtf8EncodingException (the framing passes it on as an EProtocolError).
    virtual void read(CInStream& in) = 0;
    virtual std::uint32_t size() const = 0;
    virtual kel::base::CStringUtf8 toString() const = 0;
    virtual ~ISerializable() = default;
};

}  // namespace Zevaz
