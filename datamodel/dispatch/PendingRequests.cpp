#include "datamodel/dispatch/PendingRequests.h"

#include <atomic>
#include <string>

#include "base/logging/Logger.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/model/Protocol.h"

namespace Zevaz::cdm {

bool CPendingRequests::askDispatchers(
    std::int32_t selector, const std::function<bool(const CMessageDispatcher&)>& question) const {
    if ((selector == 0 || selector == 1) && question(m_lobby))
        return true;
    return (selector == 0 || selector == 2) && question(m_game);
}

bool CPendingRequests::isRequestPending(std::int32_t messageType, std::int32_t selector) const {
    return askDispatchers(selector, [&](const CMessageDispatcher& dispatcher) {
        return dispatcher.isRequestPending(messageType);
    });
}

namespace {

kel::base::logging::CLogger s_log("CDM.Requests");

// What a pending-request query may compare a field as: a number, a flag (compared as
// value != 0), or nothing when the type has no such field of either kind.
enum class EQueryField { none, number, flag };

EQueryField queryFieldKind(std::int32_t messageType, const char* fieldName) {
    const CMessageDescriptor* type = protocolFactory().findType(messageType);
    if (!type || !fieldName || !type->hasField(fieldName))
        return EQueryField::none;
    const std::string kind = type->field(type->fieldIndex(fieldName)).typeName();
    if (kind == "bool")
        return EQueryField::flag;
    return kind == "int" || kind == "uint" ? EQueryField::number : EQueryField::none;
}

// A window that asks of a field the message lacks is told "not pending": a query answers, it
// does not throw into the window. Told in the log once, as such a window asks again and again.
bool comparable(EQueryField kind, std::int32_t messageType, const char* fieldName) {
    if (kind != EQueryField::none)
        return true;
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        KEL_LOG_ERROR(s_log, "A pending-request query names no number or flag field of type ",
                      messageType, ": ", fieldName ? fieldName : "(none)",
                      "; such queries answer not pending");
    return false;
}

}  // namespace

bool CPendingRequests::isRequestPendingWith(std::int32_t messageType, std::uint32_t value,
                                            const char* fieldName, std::int32_t selector) const {
    if (!comparable(queryFieldKind(messageType, fieldName), messageType, fieldName))
        return false;
    return askDispatchers(selector, [&](const CMessageDispatcher& dispatcher) {
        double age = 0;
        return dispatcher.isRequestPendingWith(messageType, value, fieldName, age);
    });
}

bool CPendingRequests::isRequestPendingWithFlag(std::int32_t messageType, std::int32_t value,
                                                const char* fieldName,
                                                std::int32_t selector) const {
    const EQueryField kind = queryFieldKind(messageType, fieldName);
    if (!comparable(kind, messageType, fieldName))
        return false;
    // A boolean field of the type compares as value != 0.
    const std::uint32_t wanted =
        kind == EQueryField::flag ? (value != 0 ? 1u : 0u) : static_cast<std::uint32_t>(value);
    return isRequestPendingWith(messageType, wanted, fieldName, selector);
}

bool CPendingRequests::isRequestPendingWith2(std::int32_t messageType, std::uint32_t value1,
                                             const char* fieldName1, std::int32_t value2,
                                             const char* fieldName2, std::int32_t selector) const {
    if (!comparable(queryFieldKind(messageType, fieldName1), messageType, fieldName1) ||
        !comparable(queryFieldKind(messageType, fieldName2), messageType, fieldName2))
        return false;
    return askDispatchers(selector, [&](const CMessageDispatcher& dispatcher) {
        double age = 0;
        return dispatcher.findPendingRequestAge2(messageType, value1, fieldName1, value2,
                                                 fieldName2, age);
    });
}

bool CPendingRequests::hasPendingRequests(std::int32_t selector) const {
    return askDispatchers(selector, [](const CMessageDispatcher& dispatcher) {
        return dispatcher.hasPendingRequests();
    });
}

}  // namespace Zevaz::cdm
