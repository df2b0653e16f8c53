#include "app/manager/OptionsStore.h"

#include <string>

namespace Zevaz {
namespace cc {

kel::base::CStringUtf8 playerOptionsPrefix(std::uint32_t playerId) {
    return kel::base::CStringUtf8("PlayerSpecificOptions/") + std::to_string(playerId).c_str() +
           "/";
}

}  // namespace cc
}  // namespace Zevaz
