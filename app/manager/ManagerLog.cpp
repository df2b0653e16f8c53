#include "app/manager/ManagerLog.h"

namespace Zevaz {
namespace cc {

namespace {

// Built before main with the other categories, so that the configured level reaches it.
kel::base::logging::CLogger s_managerLog("CC.AppManager");

}  // namespace

kel::base::logging::CLogger& managerLog() {
    return s_managerLog;
}

}  // namespace cc
}  // namespace Zevaz
