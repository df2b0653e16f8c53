/*
 * Names fields of the hot-key block and declares typed access to them, so that callers share one
 * text form for switches and colours.
 */
#pragma once

#include <cstdint>

#include "app/manager/OptionBlocks.h"

namespace Zevaz::forms {

// The fields of the table hot-key block that the option pages edit.
namespace hotkeys {
constexpr const char* kUseMoveCursorOnActiveTable = "TableHotKeys_UseMoveCursorOnActiveTable";
constexpr const char* kUseColoredFrames = "TableHotKeys_UseColoredFrames";
constexpr const char* kActivateTableOnMouseMove = "TableHotKeys_ActivateTableOnMouseMove";
// Colours are held as the decimal text of the 32-bit word, so they go through color() and
// setColor(), not the flag functions.
constexpr const char* kActiveFrameColor = "TableHotKeys_ActiveFrameColor";
constexpr const char* kNextFrameColor = "TableHotKeys_NextFrameColor";
constexpr const char* kInsistentFrameColor = "TableHotKeys_InsistentFrameColor";

bool flag(const gui::CTableHotKeysOptions& block, const char* key);
// A key that the block lacks is ignored, with no sign to the caller.
void setFlag(gui::CTableHotKeysOptions& block, const char* key, bool on);
std::uint32_t color(const gui::CTableHotKeysOptions& block, const char* key);
void setColor(gui::CTableHotKeysOptions& block, const char* key, std::uint32_t color);
}  // namespace hotkeys

}  // namespace Zevaz::forms
