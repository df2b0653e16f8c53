#pragma once

#include "base/logging/Logger.h"

namespace Zevaz {
namespace cc {

// The one logger of the application manager and its collaborators ("CC.AppManager").
kel::base::logging::CLogger& managerLog();

}  // namespace cc
}  // namespace Zevaz
