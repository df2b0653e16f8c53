#pragma once

#include "base/text/Exceptions.h"

namespace Zevaz {

// Bad input from a peer: bytes that end too early or go on too long, counts or lengths that
// cannot be, unknown message types, frames out of step. Raised by every reader of peer bytes
// so that a connection can drop exactly the peer that sent them; programming errors stay plain
// kel::base::ELogicError. Derived from it, so existing catches keep working.
class EProtocolError : public kel::base::ELogicError {
public:
    using kel::base::ELogicError::ELogicError;
};

}  // namespace Zevaz
