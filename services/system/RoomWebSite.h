#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// The room's web site, which both programs offer when the installation must be renewed:
// Client.ini's "Settings/WebSite" when it is an https address, else the built-in one.
kel::base::CStringUtf8 roomWebSiteAddress(const kel::base::CStringUtf8& clientIniPath);

}  // namespace cc
}  // namespace Zevaz
