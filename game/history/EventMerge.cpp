/*
 * Shrinks a batch of animation events in place, in passes that run in a fixed order. Bets, antes
 * and player actions fold first, then dealer and active-seat changes get the seat they come from,
 * and last the remaining kinds fold, pauses among them. Folding appends the later event's values
 * to the first one's extra values and erases the later event, so the survivors keep their relative
 * order. Readers of the extra values depend on the order and number of values pushed per folded
 * event, so both are part of the format.
 */
#include "game/history/EventMerge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Zevaz {

namespace {

using Events = std::vector<CAnimationEvent>;

// Widens without a sign, so a seat index with its top bit set stays positive in the list.
std::int64_t asValue(std::uint32_t value) {
    return static_cast<std::int64_t>(value);
}
// Goes through the unsigned type first: -1 is listed as 4294967295, not as -1.
std::int64_t asUnsigned(std::int32_t value) {
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(value));
}
std::int64_t asFlag(bool value) {
    return value ? 1 : 0;
}

// The first event after k that matches, or events.size().
template <typename Match>
std::size_t findLater(const Events& events, std::size_t k, Match match) {
    // Events of other kinds in between are stepped over, so the two events folded need not be
    // neighbours.
    for (std::size_t j = k + 1; j < events.size(); ++j) {
        if (match(events[j]))
            return j;
    }
    return events.size();
}

// Folds into event k every later event that takes(k, later) accepts, one at a time, taking
// the first match each round: take appends the later event's values and returns true, or
// returns false to stop examining k.
template <typename Match, typename Take>
void foldLater(Events& events, std::size_t k, Match match, Take take) {
    for (;;) {
        const std::size_t j = findLater(events, k, match);
        // The take runs before the erase, while both references are still valid. When it refuses,
        // that event and everything after it stay as they are.
        if (j == events.size() || !take(events[k], events[j]))
            return;
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

// The type is captured by value, so the matcher may outlive this call.
auto ofType(std::int32_t type) {
    return [type](const CAnimationEvent& e) { return e.type == type; };
}

// A bet of 50 by seat 2 and a later one of 100 by seat 4 become one event with funds 50 and extra
// values (100, 4). The size is read again each round because folding shortens the list, and k + 1
// keeps an empty batch from wrapping below zero.
void mergeBetsAndActions(Events& events) {
    for (std::size_t k = 0; k + 1 < events.size(); ++k) {
        const std::int32_t type = events[k].type;
        if (type == anim::kChangeBet || type == anim::kChangeAnte) {
            foldLater(events, k, ofType(type),
                      [](CAnimationEvent& first, const CAnimationEvent& later) {
                          first.extraValues.push_back(later.funds);
                          first.extraValues.push_back(asValue(later.seatIdx));
                          return true;
                      });
        } else if (type == anim::kPlayerAction) {
            // Only equal actions fold together, so different actions of one batch remain separate
            // events.
            const std::int32_t action = events[k].action;
            foldLater(
                events, k,
                [action](const CAnimationEvent& e) {
                    return e.type == anim::kPlayerAction && e.action == action;
                },
                [](CAnimationEvent& first, const CAnimationEvent& later) {
                    first.extraValues.push_back(later.action);
                    first.extraValues.push_back(asValue(later.seatIdx));
                    first.extraValues.push_back(later.funds);
                    first.extraValues.push_back(asFlag(later.isTimeout()));
                    return true;
                });
        }
    }
}

// Every change in the batch gets the same origin, as ref does not move along with the events.
void noteMarkerOrigins(Events& events, const CClientGameStateBase& ref) {
    for (CAnimationEvent& event : events) {
        if (event.type == anim::kChangeDealer)
            event.extraValues.push_back(asValue(ref.dealerIdx));
        else if (event.type == anim::kChangeActive)
            event.extraValues.push_back(asValue(ref.activeIdx));
    }
}

// One merged card-to-player event deals one card to each of several seats in turn, or several
// cards to one seat; a single walk over the later events.
void mergeCardsToPlayers(Events& events, std::size_t k) {
    // Seats 1, 2, 3, 1, 2, 3 become two events, each for seat 1 with the list (2, 3): the second
    // card to seat 1 finds other seats listed and waits for its own event. Seats 1, 1, 1 become
    // one event with the list (1, 1).
    for (std::size_t j = k + 1; j < events.size();) {
        CAnimationEvent& first = events[k];
        const CAnimationEvent& later = events[j];
        bool take = false;
        if (later.type == anim::kCardToPlayer) {
            const std::int64_t seat = asValue(later.seatIdx);
            const auto& list = first.extraValues;
            if (later.seatIdx != first.seatIdx) {
                take = std::find(list.begin(), list.end(), seat) == list.end();
            } else {
                const std::int64_t own = asValue(first.seatIdx);
                // True for an empty list as well, which lets a second card to the same seat start
                // one.
                take = std::all_of(list.begin(), list.end(),
                                   [own](std::int64_t v) { return v == own; });
            }
        }
        if (take) {
            first.extraValues.push_back(asValue(later.seatIdx));
            // The next event slides into place j, so j moves on only when nothing was taken.
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            ++j;
        }
    }
}

// A run of pauses collapses into the first, and a pause that follows the same kind of event as
// the first pause did is dropped.
void mergePauses(Events& events, std::size_t k) {
    // Type of the event in front of the first pause, or 0 when the pause opens the batch.
    const std::int32_t before = k == 0 ? 0 : events[k - 1].type;
    // Only the low 32 bits of the funds are compared.
    const auto lowFunds = [](const CAnimationEvent& e) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(e.funds));
    };
    // Each erase gives the events behind it a new neighbour, so the search starts over. A pause
    // right after k goes whatever its funds, since its predecessor is k itself; nothing is added
    // up, so funds 500 and then 300 leave 500.
    for (;;) {
        std::size_t found = events.size();
        for (std::size_t j = k + 1; j < events.size(); ++j) {
            if (events[j].type != anim::kPause)
                continue;
            const CAnimationEvent& preceding = events[j - 1];
            if (preceding.type == before ||
                (preceding.type == anim::kPause && lowFunds(preceding) == lowFunds(events[k]))) {
                found = j;
                break;
            }
        }
        if (found == events.size())
            return;
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(found));
    }
}

void mergeRuns(Events& events) {
    for (std::size_t k = 0; k + 1 < events.size(); ++k) {
        const std::int32_t type = events[k].type;
        switch (type) {
            case anim::kCardToTable:
                foldLater(events, k, ofType(type),
                          [](CAnimationEvent& first, const CAnimationEvent& later) {
                              first.extraValues.push_back(asFlag(later.action != 0));
                              return true;
                          });
                break;
            case anim::kCardToPlayer:
                mergeCardsToPlayers(events, k);
                break;
            case anim::kCardToWidow:
                foldLater(events, k, ofType(type),
                          [](CAnimationEvent& first, const CAnimationEvent& later) {
                              first.extraValues.push_back(asValue(later.seatIdx));
                              first.extraValues.push_back(asUnsigned(later.action));
                              return true;
                          });
                break;
            case anim::kPause:
                mergePauses(events, k);
                break;
            case anim::kHighlightSeat:
            case anim::kMarkSeat:
                // Stops at the first event with the opposite state, so switching on and off is not
                // reordered: 1 on, 2 on, 1 off, 3 on leaves three events, the first listing (2,
                // 1).
                foldLater(events, k, ofType(type),
                          [](CAnimationEvent& first, const CAnimationEvent& later) {
                              if ((later.action != 0) != (first.action != 0))
                                  return false;
                              first.extraValues.push_back(asValue(later.seatIdx));
                              first.extraValues.push_back(asFlag(later.action != 0));
                              return true;
                          });
                break;
            case anim::kPotToPlayer:
            case anim::kPotToRake:
            case anim::kPotToCash:
            case anim::kBetToWinner:
            case anim::kBetToRake:
                // The group size depends on the type: four values for kPotToPlayer, three for
                // kPotToRake, kPotToCash and kBetToWinner, two for kBetToRake.
                // computeHandStatistics reads the groups of four by position, seat first and the
                // uncalled flag last.
                foldLater(events, k, ofType(type),
                          [type](CAnimationEvent& first, const CAnimationEvent& later) {
                              first.extraValues.push_back(asValue(later.seatIdx));
                              first.extraValues.push_back(later.funds);
                              if (type == anim::kPotToPlayer || type == anim::kPotToRake ||
                                  type == anim::kBetToWinner)
                                  first.extraValues.push_back(asUnsigned(later.action));
                              if (type == anim::kPotToPlayer || type == anim::kPotToCash)
                                  first.extraValues.push_back(asFlag(later.isUncalledBet()));
                              return true;
                          });
                break;
            default:
                break;
        }
    }
}

}  // namespace

void mergeAnimationEvents(std::vector<CAnimationEvent>& events, const CClientGameStateBase& ref) {
    // Runs before mergeRuns, so pauses are judged by the neighbours left once bets and actions
    // have folded.
    mergeBetsAndActions(events);
    noteMarkerOrigins(events, ref);
    if (events.size() >= 2)
        mergeRuns(events);
}

}  // namespace Zevaz
