#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {

// format with "%1" replaced by first and "%2" by second; "%x" gives x and a "%" at the very
// end is dropped.
kel::base::CStringUtf8 replaceTextArgs(const kel::base::CStringUtf8& format,
                                       const kel::base::CStringUtf8& first,
                                       const kel::base::CStringUtf8& second = {});

}  // namespace Zevaz::gui
