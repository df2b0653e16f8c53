#include "protocol/messages/MessageDescriptor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/text/Exceptions.h"
#include "protocol/messages/Message.h"

namespace Zevaz {

CMessageDescriptor::CMessageDescriptor(int typeId, const char* name)
    : m_typeId(typeId), m_name(name) {
    layOutHolders();
}

CMessageDescriptor::CMessageDescriptor(int typeId, const char* name, int fieldCount,
                                       CFieldDescriptor* const* fields)
    : m_typeId(typeId), m_name(name) {
    // Take ownership of every given descriptor first, so none leaks if something throws below.
    if (fieldCount > 0) {
        m_fields.reserve(static_cast<std::size_t>(fieldCount));
        for (int i = 0; i < fieldCount; ++i)
            m_fields.emplace_back(fields[i]);
    }
    layOutHolders();
}

CMessageDescriptor::CMessageDescriptor(int typeId, const char* name,
                                       std::vector<std::unique_ptr<CFieldDescriptor>> fields)
    : m_typeId(typeId), m_name(name), m_fields(std::move(fields)) {
    layOutHolders();
}

CMessageDescriptor::~CMessageDescriptor() = default;

void CMessageDescriptor::layOutHolders() {
    std::size_t offset = m_fields.size() * sizeof(CHolder*);
    m_holderOffsets.reserve(m_fields.size());
    for (const auto& field : m_fields) {
        const std::size_t align = field->holderAlign();
        offset = (offset + align - 1) / align * align;
        m_holderOffsets.push_back(offset);
        offset += field->holderSize();
        m_blockAlign = std::max(m_blockAlign, align);
    }
    m_blockSize = offset;
}

void CMessageDescriptor::createHolders(CMessage& message) const {
    std::size_t created = 0;
    try {
        for (; created < m_fields.size(); ++created) {
            void* place = reinterpret_cast<char*>(message.m_holders) + m_holderOffsets[created];
            message.m_holders[created] = m_fields[created]->constructHolder(place);
        }
    } catch (...) {
        message.destroyHolders(created);
        throw;
    }
}

std::size_t CMessageDescriptor::findField(const char* fieldName) const {
    if (!fieldName)
        return kNotFound;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (std::strcmp(m_fields[i]->m_name, fieldName) == 0)
            return i;
    }
    return kNotFound;
}

std::size_t CMessageDescriptor::fieldIndex(const char* fieldName) const {
    const std::size_t index = findField(fieldName);
    if (index == kNotFound) {
        kel::base::CStringUtf8 text("ERROR: unknown field: ");
        text.append(m_name);
        text.append(".");
        if (fieldName)
            text.append(kel::base::CStringUtf8(fieldName));
        throw kel::base::ELogicError(text);
    }
    return index;
}

bool CMessageDescriptor::hasField(const char* fieldName) const {
    return findField(fieldName) != kNotFound;
}

}  // namespace Zevaz
