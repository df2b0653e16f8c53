#pragma once

#include <cstdint>

namespace platform {

// The hot keys are named by the virtual-key codes of the system the room's clients were first
// written for; X11 key events carry key symbols instead. This maps the toolkit's key code (its
// numeric value) and whether the key lies on the numeric keypad to that virtual-key code, as a
// US keyboard would give it: shifted symbols map to the key that carries them. 0 for a key
// without a code.
std::int32_t virtualKeyOfToolkitKey(std::int32_t toolkitKey, bool keypad);

}  // namespace platform
