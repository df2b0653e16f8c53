#pragma once

#include <cstdint>

namespace Zevaz::forms {

// Where a click pressed and released on a seat goes, straight from the window's control events.

// Another player's seat: that player's menu, once this event is over.
class ITablePlayerMenuOpener {
public:
    virtual ~ITablePlayerMenuOpener() = default;
    virtual void showLater(std::uint32_t seat) = 0;
};

// A free seat or the player's own (right: the right button).
class ITableSeatReleases {
public:
    virtual ~ITableSeatReleases() = default;
    virtual void onSeatReleased(std::uint32_t seat, bool right) = 0;
};

}  // namespace Zevaz::forms
