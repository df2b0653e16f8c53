#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// A created widget label shows its text literally (QML labels always do).
void showAsPlainText(scl::IStatic& label);

}  // namespace Zevaz::forms
