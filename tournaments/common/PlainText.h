#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// Server and player texts are shown as they are: never read as markup.
kel::base::CStringUtf8 htmlEscaped(const kel::base::CStringUtf8& text);
// A created widget label shows its text literally (QML labels always do).
void showAsPlainText(scl::IStatic& label);

}  // namespace Zevaz::forms
