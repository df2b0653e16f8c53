#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Zevaz::cc {

// The player's registrations and unregistrations whose answer was lost (it could not be read,
// or it never came): the room may well have done them. The player's tournaments are read back
// from the room, and he is told what it holds, never a failure it did not make.
class CRegistrationReadBack {
public:
    struct COutcome {
        std::uint32_t tournamentId = 0;
        bool registered = false;    // the room lists him in it
        const char* key = nullptr;  // the words he is told in, "%1" the tournament's name
        bool asked = false;         // what he asked for happened (an information box)
    };

    // A registration (registering) or unregistration whose answer was lost. True when the
    // player's tournaments are still to be asked for: none is on its way yet.
    bool expect(std::uint32_t tournamentId, bool registering);
    bool awaits() const { return !m_awaited.empty(); }
    // The player's tournaments as the room lists them now; none when that answer failed too.
    // Each awaited tournament's outcome, then none is awaited.
    std::vector<COutcome> settle(const std::optional<std::vector<std::uint32_t>>& listed);

private:
    std::map<std::uint32_t, bool> m_awaited;  // tournament -> registering
};

}  // namespace Zevaz::cc
