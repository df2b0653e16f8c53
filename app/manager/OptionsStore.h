#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

class CAppSettings;

// Where the player's options are kept: the logged-in player, the options the room's server
// stores for him, and the local settings store. The application manager implements it; the
// replies to what is sent come back to the manager's own sink. GUI thread only.
class IOptionsStore {
public:
    virtual ~IOptionsStore() = default;
    virtual bool isLoggedIn() const = 0;
    // 0 while nobody is logged in.
    virtual std::uint32_t playerId() const = 0;
    // A server-stored user option of the player, inserted or replaced; nothing before the data
    // model exists.
    virtual void sendOption(const kel::base::CStringUtf8& key,
                            const kel::base::CStringUtf8& value) = 0;
    virtual void removeOption(const kel::base::CStringUtf8& key) = 0;
    // One store for the manager's run, made where the simple manager placed the settings.
    virtual CAppSettings& settings() = 0;
};

// "PlayerSpecificOptions/<player id>/", the prefix of a player's own local keys.
kel::base::CStringUtf8 playerOptionsPrefix(std::uint32_t playerId);

}  // namespace cc
}  // namespace Zevaz
