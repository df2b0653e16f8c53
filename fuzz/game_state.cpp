// Arbitrary bytes as the body of a game state message.
//
// Input: the first byte picks the record (bit 0: poker or rummy state; bit 1: the state is read
// over a previous one built from the same bytes); the rest is the record's body, followed by
// animation events. Whatever reads is dumped, measured, written, read back and cloned, and the
// events that read are replayed on it in both phases.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "game/events/AnimationEvent.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"

namespace {

using namespace Zevaz;

void setUp() {
    static const bool done = [] {
        // Skipped events are logged; nothing needs to see that here.
        kel::base::logging::CLoggingManager::instance().configureFromText(
            "<logging appenders=\"\" level=\"none\"/>");
        initEnumConverters();
        return true;
    }();
    (void)done;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// What a state that was read must always allow.
void exercise(const CClientGameStateBase& state) try {
    const std::uint32_t size = state.size();
    COutStream out;
    state.write(out);
    if (out.size() != size)
        fail("size() differs from the bytes written");
    (void)state.toString();
    const auto copy = state.clone();
    COutStream again;
    copy->write(again);
    if (again.bytes() != out.bytes())
        fail("a clone writes other bytes");
    auto back = state.clone();
    CInStream in(out.data(), out.size());
    back->read(in);
    COutStream third;
    back->write(third);
    if (!in.atEnd() || third.bytes() != out.bytes())
        fail("written bytes do not read back");
} catch (const kel::base::EException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fail("a state that was read cannot be dumped, written or cloned");
}

// Replays the events on a clone, with the state as its own target: the way the data model walks
// a step. Errors the replay may raise are the desk's refusals; anything else is a fault.
void replay(const CClientGameStateBase& state, const std::vector<CAnimationEvent>& events) {
    if (state.seats.empty())
        return;
    const auto picture = state.clone();
    const bool flag = events.size() % 2 == 0;
    for (CAnimationEvent event : events) {
        // Give some events grouped values, as the data model folds them.
        if (event.funds % 3 == 0)
            event.extraValues = {
                event.funds, event.action, static_cast<std::int64_t>(event.seatIdx), 1, 0, 2};
        try {
            picture->applyEvent(event, state, &flag);
            picture->applyEventFrom(event, state);
        } catch (const kel::base::ELogicError&) {
        }
    }
    (void)picture->toString();
    COutStream out;
    try {
        picture->write(out);
    } catch (const kel::base::ELogicError&) {
        return;  // a replay may grow a list past what one count byte holds
    }
    if (out.size() != picture->size())
        fail("size() differs after a replay");
}

std::unique_ptr<CClientGameStateBase> makeState(bool rummy) {
    if (rummy)
        return std::make_unique<CRummyClientGameState>();
    return std::make_unique<CClientGameState>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    setUp();
    const bool rummy = (data[0] & 1) != 0;
    const bool overPrevious = (data[0] & 2) != 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto state = makeState(rummy);
    CInStream in(body);
    if (overPrevious) {
        // A previous state from the tail of the input, then the body over it.
        try {
            CInStream tail(body.data() + body.size() / 2, body.size() - body.size() / 2);
            state->read(tail);
        } catch (const kel::base::EException&) {
        }
    }
    const std::string before = [&] {
        COutStream out;
        try {
            state->write(out);
        } catch (const kel::base::EException&) {
        }
        return out.bytes();
    }();
    try {
        state->read(in);
    } catch (const kel::base::EException&) {
        COutStream out;
        try {
            state->write(out);
        } catch (const kel::base::EException&) {
        }
        if (out.bytes() != before)
            fail("a failed read changed the state");
        return 0;
    }
    exercise(*state);

    std::vector<CAnimationEvent> events;
    while (!in.atEnd() && events.size() < 64) {
        CAnimationEvent event;
        try {
            event.read(in);
        } catch (const kel::base::EException&) {
            break;
        }
        events.push_back(std::move(event));
    }
    replay(*state, events);
    return 0;
}
