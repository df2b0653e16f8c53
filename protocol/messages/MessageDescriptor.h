#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace Zevaz {

class CMessage;

// One message type: its id, its name and its fields in wire order. Immutable once built; owns
// its field descriptors.
class CMessageDescriptor {
public:
    // A type without fields.
    CMessageDescriptor(int typeId, const char* name);
    // Takes fieldCount descriptors from the array, in array order, and owns them.
    CMessageDescriptor(int typeId, const char* name, int fieldCount,
                       CFieldDescriptor* const* fields);
    CMessageDescriptor(int typeId, const char* name,
                       std::vector<std::unique_ptr<CFieldDescriptor>> fields);
    CMessageDescriptor(const CMessageDescriptor&) = delete;
    CMessageDescriptor& operator=(const CMessageDescriptor&) = delete;
    ~CMessageDescriptor();

    // Creates one holder per field, in field order, inside the message.
    void createHolders(CMessage& message) const;

    // Index of the first field of that name (byte comparison); an unknown name raises
    // kel::base::ELogicError "ERROR: unknown field: <type>.<field>".
    std::size_t fieldIndex(const char* fieldName) const;
    bool hasField(const char* fieldName) const;

    std::size_t fieldCount() const { return m_fields.size(); }
    const CFieldDescriptor& field(std::size_t index) const { return *m_fields[index]; }

    int typeId() const { return m_typeId; }
    const kel::base::CStringUtf8& name() const { return m_name; }

    const int m_typeId;
    const kel::base::CStringUtf8 m_name;

private:
    friend class CMessage;

    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    std::size_t findField(const char* fieldName) const;
    void layOutHolders();

    std::vector<std::unique_ptr<CFieldDescriptor>> m_fields;
    // Where each holder sits in a message's holder block; the block starts with the table of
    // holder pointers.
    std::vector<std::size_t> m_holderOffsets;
    std::size_t m_blockSize = 0;
    std::size_t m_blockAlign = alignof(void*);
};

}  // namespace Zevaz
