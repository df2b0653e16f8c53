/*
 * Reads and writes the text values of the hot-key block as switches and colours; a write to a key
 * the block does not have is dropped.
 */
#include "settings/pages/HotKeyCopy.h"

#include <cstdlib>
#include <string>

namespace Zevaz::forms::hotkeys {

namespace {

void set(gui::CTableHotKeysOptions& block, const char* key, const std::string& text) {
    const int index = block.indexOf(key);
    if (index >= 0)
        block.setValue(static_cast<std::size_t>(index), text.c_str());
}

}  // namespace

bool flag(const gui::CTableHotKeysOptions& block, const char* key) {
    // Text other than "1" reads as off, empty text included.
    return block.value(key) == "1";
}

void setFlag(gui::CTableHotKeysOptions& block, const char* key, bool on) {
    set(block, key, on ? "1" : "0");
}

std::uint32_t color(const gui::CTableHotKeysOptions& block, const char* key) {
    // The text is decimal: 0xFF0000FF is stored as 4278190335, and text without a number gives 0.
    return static_cast<std::uint32_t>(std::strtoul(block.value(key).c_str(), nullptr, 10));
}

void setColor(gui::CTableHotKeysOptions& block, const char* key, std::uint32_t value) {
    set(block, key, std::to_string(value));
}

}  // namespace Zevaz::forms::hotkeys
