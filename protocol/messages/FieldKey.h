#pragma once

#include <cstdint>

namespace Zevaz {

// Names one field of one message type when compiling: the holder class fixes the value type and
// the index finds the holder without a name lookup. The build generates one key per field of
// the catalogue in "protocol/catalogue/FieldKeys.h" (Zevaz::keys::<Type>::<field>); the texts
// serve error messages.
template <class H>
struct CFieldKey {
    using Holder = H;

    int typeId;
    std::uint32_t index;
    const char* typeName;
    const char* name;
};

}  // namespace Zevaz
