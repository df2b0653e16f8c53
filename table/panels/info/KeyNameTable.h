#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The names of the table's hot keys, by the virtual-key code of the key (see
// platform::virtualKeyOfToolkitKey). The keypad's digits and operators carry the names of the
// main block's keys, so a hot-key text does not tell them apart.
class CKeyNameTable {
public:
    CKeyNameTable();

    // The key's name; empty for a code without one.
    kel::base::CStringUtf8 keyName(std::int32_t code) const;
    std::size_t size() const { return m_names.size(); }

private:
    std::unordered_map<std::int32_t, kel::base::CStringUtf8> m_names;
};

}  // namespace Zevaz::forms
