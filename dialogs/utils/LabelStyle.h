#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::utils {

// The look of a table's or tournament's display label, from the server's small JSON text
// ("background-color", "text-color", "is-bold", "is-italic", "label"). Members that are
// missing, null or of another type keep their cleared values; malformed text leaves the style
// invalid. Colours have red in the low byte and alpha in the top byte.
class CLabelStyle {
public:
    CLabelStyle() = default;
    explicit CLabelStyle(const kel::base::CStringUtf8& json);

    bool hasBackgroundColor() const { return (backgroundColor >> 24) != 0; }
    bool hasTextColor() const { return (textColor >> 24) != 0; }
    bool hasLabel() const { return !label.isEmpty(); }

    bool valid = false;  // a non-empty JSON object
    std::uint32_t backgroundColor = 0;
    std::uint32_t textColor = 0;
    bool bold = false;
    bool italic = false;
    kel::base::CStringUtf8 label;
};

}  // namespace Zevaz::utils
