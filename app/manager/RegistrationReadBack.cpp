/*
 * Collects tournaments whose request got no usable answer and later compares each with the room's
 * list, to choose the message the player is told.
 */
#include "app/manager/RegistrationReadBack.h"

#include <algorithm>

namespace Zevaz::cc {

bool CRegistrationReadBack::expect(std::uint32_t tournamentId, bool registering) {
    const bool first = m_awaited.empty();
    // A second request for the same tournament replaces the first, so only the latest wish is
    // compared.
    m_awaited[tournamentId] = registering;
    return first;
}

std::vector<CRegistrationReadBack::COutcome> CRegistrationReadBack::settle(
    const std::optional<std::vector<std::uint32_t>>& listed) {
    std::vector<COutcome> outcomes;
    for (const auto& [tournamentId, registering] : m_awaited) {
        COutcome outcome;
        outcome.tournamentId = tournamentId;
        // A missing list differs from an empty one: empty means he is in no tournament, so an
        // awaited unregistration counts as done and a registration as not taken.
        if (!listed) {
            outcome.key = "error-message.tournament-registration-unknown";
            outcomes.push_back(outcome);
            continue;
        }
        outcome.registered =
            std::find(listed->begin(), listed->end(), tournamentId) != listed->end();
        outcome.asked = outcome.registered == registering;
        if (registering)
            outcome.key = outcome.asked ? "info-message.tournament-registration-read-back"
                                        : "error-message.tournament-registration-not-taken";
        else
            outcome.key = outcome.asked ? "info-message.tournament-unregistration-read-back"
                                        : "error-message.tournament-unregistration-not-taken";
        outcomes.push_back(outcome);
    }
    m_awaited.clear();
    return outcomes;
}

}  // namespace Zevaz::cc
