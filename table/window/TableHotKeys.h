#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The text of a key as the table hot keys name it: "Shift+", "Ctrl+", "Alt+" and "Meta+" for
// the held modifiers, then the key's name; empty after the modifiers for a key without one.
// The key and modifiers are the toolkit's (the keypad bit tells the numeric block apart).
kel::base::CStringUtf8 hotKeyText(int key, int modifiers);

}  // namespace Zevaz::forms
