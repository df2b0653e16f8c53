#include "protocol/serialization/FieldHolders.h"

#include "base/text/Exceptions.h"

namespace Zevaz {

namespace detail {

void throwVectorTooLong() {
    throw kel::base::ELogicError("ERROR: The maximum length of serialized vector exceed");
}

}  // namespace detail

// Neither the characters nor the length of a password may reach a log.
kel::base::CStringUtf8 CPasswordStringHolder::toString() const {
    return kel::base::CStringUtf8(kMask);
}

}  // namespace Zevaz
