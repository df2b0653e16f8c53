#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// An http or https address with a host.
bool isWebAddress(const kel::base::CStringUtf8& address);

}  // namespace Zevaz::forms
