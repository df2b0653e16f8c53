#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// Links read from translations or skin texts leave the client only as web or mail addresses.
bool isAllowedTextLink(const kel::base::CStringUtf8& url);
// Hands an allowed link to the system; false (and nothing opened) for any other.
bool openTextLink(const kel::base::CStringUtf8& url);

}  // namespace Zevaz::forms
