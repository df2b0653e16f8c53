#pragma once

// One lobby request written as its field values: the message type comes from the first key,
// each value is converted to its field's type and marked as given.

#include <memory>
#include <string>

#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"

namespace Zevaz::cdm {

template <class H>
struct CField {
    template <class V>
    CField(const CFieldKey<H>& fieldKey, const V& fieldValue)
        : key(fieldKey), value(static_cast<typename H::value_type>(fieldValue)) {}

    const CFieldKey<H>& key;
    typename H::value_type value;
};
template <class H, class V>
CField(const CFieldKey<H>&, const V&) -> CField<H>;

template <class... H>
std::unique_ptr<CMessage> fieldsMessage(int typeId, const CField<H>&... fields) {
    std::unique_ptr<CMessage> message = newMessage(typeId);
    (message->set(fields.key, fields.value), ...);
    return message;
}

// Builds and sends on the lobby route; what fails is logged as "<name>( ): <error>" and never
// reaches the caller.
template <class H, class... More>
void sendLobbyFields(CRequestRoutes& routes, const char* name, const void* requester,
                     const CField<H>& first, const CField<More>&... more) {
    guardRequest(name, std::string(), [&] {
        return routes.sendLobbyRequest(fieldsMessage(first.key.typeId, first, more...), requester);
    });
}

// A request without fields.
inline void sendLobbyEmpty(CRequestRoutes& routes, const char* name, int typeId,
                           const void* requester) {
    guardRequest(name, std::string(),
                 [&] { return routes.sendLobbyRequest(newMessage(typeId), requester); });
}

}  // namespace Zevaz::cdm
