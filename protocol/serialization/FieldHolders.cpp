/*
 * Holds the non-template parts of the field holders: the list length errors, the generic copy
 * through wire bytes, and the password mask with its descriptor.
 */
#include "protocol/serialization/FieldHolders.h"

#include "protocol/serialization/FieldDescriptors.h"

#include "base/text/Exceptions.h"
#include "protocol/serialization/ProtocolError.h"

namespace Zevaz {

namespace detail {

namespace {
const char kVectorTooLong[] = "ERROR: The maximum length of serialized vector exceed";
}  // namespace

void throwVectorTooLong() {
    throw kel::base::ELogicError(kVectorTooLong);
}

void throwReadVectorTooLong() {
    throw EProtocolError(kVectorTooLong);
}

}  // namespace detail

// The size only reserves the buffer, which grows if it falls short. The reader borrows that
// buffer, so out must live until read returns; read also marks this holder given.
void CHolder::copyFrom(const CHolder& other) {
    COutStream out(other.size());
    other.write(out);
    CInStream in(out.data(), out.size());
    read(in);
}

// Neither the characters nor the length of a password may reach a log.
kel::base::CStringUtf8 CPasswordStringHolder::toString() const {
    return kel::base::CStringUtf8(kMask);
}

template class detail::CFieldDescriptorFor<CPasswordStringHolder>;

const char* CPasswordStringDescriptor::typeName() const {
    return "PasswordString";
}

}  // namespace Zevaz
