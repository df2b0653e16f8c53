#include "services/notes/FavoriteSeats.h"

#include "base/text/Exceptions.h"
#include "services/settings/AppSettings.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

std::uint32_t FavoriteSeats::favoriteSeat(std::int32_t tableSize) const {
    const auto it = m_seats.find(tableSize);
    return it == m_seats.end() ? kNoSeat : it->second;
}

void FavoriteSeats::setFavoriteSeat(std::int32_t tableSize, std::uint32_t seat) {
    if (seat == kNoSeat) {
        m_seats.erase(tableSize);
    } else {
        m_seats[tableSize] = seat;
    }
}

CStringUtf8 FavoriteSeats::toText() const {
    CStringUtf8 text;
    for (const auto& [size, seat] : m_seats) {
        if (!text.isEmpty()) {
            text.append(" ");
        }
        text.appendInt(size).append(":").appendUInt(seat);
    }
    return text;
}

void FavoriteSeats::fromText(const CStringUtf8& text) {
    m_seats.clear();
    CStringUtf8 source = text;
    if (source.isEmpty()) {
        source = CAppSettings().getString("FavoriteSeat", CStringUtf8());
    }
    for (const CStringUtf8& part : source.split(" ")) {
        const std::vector<CStringUtf8> pieces = part.split(":");
        if (pieces.size() < 2) {
            continue;
        }
        try {
            const std::int32_t size = pieces[0].toInt32(10);
            const std::uint32_t seat = pieces[1].toUInt32(10);
            setFavoriteSeat(size, seat);
        } catch (const kel::base::EConversionException&) {
            // a part that is not two numbers is skipped
        }
    }
}

}  // namespace cc
}  // namespace Zevaz
