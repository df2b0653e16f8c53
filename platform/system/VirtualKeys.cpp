#include "platform/system/VirtualKeys.h"

#include <iterator>

namespace platform {

namespace {

struct KeyCode {
    std::int32_t key;
    std::int32_t code;
};

// The toolkit's codes of the keys outside the printable range.
constexpr std::int32_t kSpecial = 0x01000000;

constexpr KeyCode kSpecialKeys[] = {
    {kSpecial + 0x00, 27},   // escape
    {kSpecial + 0x01, 9},    // tab
    {kSpecial + 0x02, 9},    // back-tab (shift+tab)
    {kSpecial + 0x03, 8},    // backspace
    {kSpecial + 0x04, 13},   // return
    {kSpecial + 0x05, 13},   // enter
    {kSpecial + 0x06, 45},   // insert
    {kSpecial + 0x07, 46},   // delete
    {kSpecial + 0x08, 19},   // pause
    {kSpecial + 0x09, 44},   // print
    {kSpecial + 0x0b, 12},   // clear (keypad 5 without num lock)
    {kSpecial + 0x10, 36},   // home
    {kSpecial + 0x11, 35},   // end
    {kSpecial + 0x12, 37},   // left
    {kSpecial + 0x13, 38},   // up
    {kSpecial + 0x14, 39},   // right
    {kSpecial + 0x15, 40},   // down
    {kSpecial + 0x16, 33},   // page up
    {kSpecial + 0x17, 34},   // page down
    {kSpecial + 0x20, 16},   // shift
    {kSpecial + 0x21, 17},   // control
    {kSpecial + 0x22, 91},   // meta (the system key)
    {kSpecial + 0x23, 18},   // alt
    {kSpecial + 0x24, 20},   // caps lock
    {kSpecial + 0x25, 144},  // num lock
    {kSpecial + 0x26, 145},  // scroll lock
    {kSpecial + 0x55, 93},   // menu
};

// Printable keys of the main block: the key's character, or a shifted symbol, to the code of
// the key that carries it.
constexpr KeyCode kMainBlock[] = {
    {' ', 32},   {'!', 49},  {'"', 222}, {'#', 51},   {'$', 52},  {'%', 53},  {'&', 55},
    {'\'', 222}, {'(', 57},  {')', 48},  {'*', 56},   {'+', 187}, {',', 188}, {'-', 189},
    {'.', 190},  {'/', 191}, {':', 186}, {';', 186},  {'<', 188}, {'=', 187}, {'>', 190},
    {'?', 191},  {'@', 50},  {'[', 219}, {'\\', 220}, {']', 221}, {'^', 54},  {'_', 189},
    {'`', 192},  {'{', 219}, {'|', 220}, {'}', 221},  {'~', 192},
};

// Keys of the numeric keypad that have codes of their own.
constexpr KeyCode kKeypad[] = {
    {'*', 106}, {'+', 107}, {'-', 109}, {'.', 110}, {',', 110}, {'/', 111},
};

std::int32_t find(const KeyCode* begin, const KeyCode* end, std::int32_t key) {
    for (const KeyCode* entry = begin; entry != end; ++entry)
        if (entry->key == key)
            return entry->code;
    return 0;
}

}  // namespace

std::int32_t virtualKeyOfToolkitKey(std::int32_t toolkitKey, bool keypad) {
    if (toolkitKey >= '0' && toolkitKey <= '9')
        return keypad ? 96 + (toolkitKey - '0') : toolkitKey;
    if (toolkitKey >= 'A' && toolkitKey <= 'Z')
        return toolkitKey;
    const std::int32_t f1 = kSpecial + 0x30;
    if (toolkitKey >= f1 && toolkitKey < f1 + 24)
        return 112 + (toolkitKey - f1);
    if (toolkitKey >= kSpecial)
        return find(std::begin(kSpecialKeys), std::end(kSpecialKeys), toolkitKey);
    if (keypad) {
        if (const std::int32_t code = find(std::begin(kKeypad), std::end(kKeypad), toolkitKey))
            return code;
    }
    return find(std::begin(kMainBlock), std::end(kMainBlock), toolkitKey);
}

}  // namespace platform
