#pragma once

#include <vector>

#include "protocol/catalogue/FieldKindRegistry.h"
#include "protocol/messages/MessageFactory.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace Zevaz::catalogue {

// What registerCatalogue does with a type whose field kind is not in the registry.
enum class EMissingKinds {
    Raise,  // nothing is registered; kel::base::ELogicError names the first missing kind
    Skip,   // the type is left out (for programs built without the game library)
};

// Registers every message type of the catalogue table with the factory, in table order, each
// with its field descriptors in wire order, made through the kinds. Returns the ids of the
// types left out (empty unless Skip). Run once per factory: a type id already present raises
// the factory's error. The process-wide factory gets it from setUpProtocol(), with the kinds of
// every library.
std::vector<int> registerCatalogue(CMessageFactory& factory, const CFieldKindRegistry& kinds,
                                   EMissingKinds missing = EMissingKinds::Raise);

// Text fields whose value is a credential or a session token: their dumps show only the mask.
bool isCredentialFieldName(const char* name);

// A plain text field ("string" on every count) that carries a credential: same wire form and
// accessors as a text field, masked in dumps like a password field.
class CCredentialStringDescriptor : public CPasswordStringDescriptor {
public:
    using CPasswordStringDescriptor::CPasswordStringDescriptor;
    const char* typeName() const override { return "string"; }
};

}  // namespace Zevaz::catalogue
