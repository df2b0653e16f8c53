#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// The player's favourite seat for each table size, kept on the server as the custom option
// "FavoriteSeat" in the text form "6:2 9:4" (ascending table size, single spaces).
class FavoriteSeats {
public:
    // The seat index that means no favourite.
    static constexpr std::uint32_t kNoSeat = 255;

    // kNoSeat when none is stored.
    std::uint32_t favoriteSeat(std::int32_t tableSize) const;
    // kNoSeat removes the entry; any other seat inserts or replaces it.
    void setFavoriteSeat(std::int32_t tableSize, std::uint32_t seat);

    kel::base::CStringUtf8 toText() const;
    // Replaces the map with the entries of text; an empty text reads the settings key
    // "FavoriteSeat" instead. Malformed parts are skipped one by one.
    void fromText(const kel::base::CStringUtf8& text);

    bool isEmpty() const noexcept { return m_seats.empty(); }

private:
    std::map<std::int32_t, std::uint32_t> m_seats;
};

}  // namespace cc
}  // namespace Zevaz
