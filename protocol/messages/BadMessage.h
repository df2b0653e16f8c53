#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ProtocolError.h"

namespace Zevaz {

// Where in a received body reading stopped. Each part is filled where the reader knew it.
struct CBadMessagePlace {
    std::optional<int> typeId;
    kel::base::CStringUtf8 typeName;  // empty for a type the catalogue does not know
    std::optional<std::uint32_t> messageId;
    kel::base::CStringUtf8 field;
    std::optional<std::size_t> offset;  // of the failed read, from the start of the body
    std::optional<std::size_t> bodyLength;
    // The request a reply quotes, when its "srcMsgId" was read whole before reading stopped.
    std::optional<std::uint32_t> srcMsgId;
};

// A body that could not be restored: what() is the reason alone, as the readers raise it; the
// place says which message and field it was, for the one log line that drops it.
class EBadMessage : public EProtocolError {
public:
    EBadMessage(const kel::base::CStringUtf8& reason, CBadMessagePlace place)
        : EProtocolError(reason), m_place(std::move(place)) {}

    const CBadMessagePlace& place() const { return m_place; }
    CBadMessagePlace& place() { return m_place; }

    // "type Result (1), id 7, field text at offset 13 of 15: <reason>"; the parts not known
    // are left out.
    kel::base::CStringUtf8 describe() const {
        kel::base::CStringUtf8 text;
        const auto separate = [&text] {
            if (!text.isEmpty())
                text.append(", ");
        };
        if (m_place.typeId) {
            text.append("type ");
            if (m_place.typeName.isEmpty()) {
                text.appendInt(*m_place.typeId);
                text.append(" (unknown)");
            } else {
                text.append(m_place.typeName);
                text.append(" (");
                text.appendInt(*m_place.typeId);
                text.append(")");
            }
        }
        if (m_place.messageId) {
            separate();
            text.append("id ");
            text.appendUInt(*m_place.messageId);
        }
        if (!m_place.field.isEmpty()) {
            separate();
            text.append("field ");
            text.append(m_place.field);
        }
        if (m_place.offset) {
            if (text.isEmpty())
                text.append("at offset ");
            else
                text.append(m_place.field.isEmpty() ? ", at offset " : " at offset ");
            text.appendUInt(static_cast<std::uint32_t>(*m_place.offset));
            if (m_place.bodyLength) {
                text.append(" of ");
                text.appendUInt(static_cast<std::uint32_t>(*m_place.bodyLength));
            }
        }
        if (!text.isEmpty())
            text.append(": ");
        text.append(what());
        return text;
    }

private:
    CBadMessagePlace m_place;
};

}  // namespace Zevaz
