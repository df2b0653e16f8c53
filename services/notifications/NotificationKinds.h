#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "datamodel/model/Notification.h"

namespace Zevaz {
namespace cc {

// The name of a notification kind for log texts ("ntReady"); unnamed kinds in decimal.
inline kel::base::CStringUtf8 notificationTypeName(std::int32_t kind) {
    return cdm::notificationKindName(kind);
}

}  // namespace cc
}  // namespace Zevaz
