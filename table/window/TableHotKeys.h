#pragma once

#include <QKeySequence>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The text of a key as the table hot keys name it: "Shift+", "Ctrl+", "Alt+" and "Meta+" for
// the held modifiers, then the key's name; empty after the modifiers for a key without one.
// The key and modifiers are the toolkit's (the keypad bit tells the numeric block apart).
kel::base::CStringUtf8 hotKeyText(int key, int modifiers);
// The key sequence of a hot key's text as the options store it ("Ctrl+T").
QKeySequence hotKeySequence(const kel::base::CStringUtf8& text);

}  // namespace Zevaz::forms
