#pragma once

#include <cstddef>

namespace Zevaz::cdm {

// How the failure of a request (a Result of code 1: refused, timed out, answered unreadably,
// lost with its connection) reaches the player.
enum class EFailureNotice {
    Told,    // the player asked for it: a box says why it failed
    Quiet,   // the client asked by itself (or its window shows the outcome): logged once, no
             // box; it is asked again at its next turn
    Window,  // the asking window takes the failed Result as its answer and tells the player
};

struct SRequestNotice {
    const char* typeName;  // the request's message type as the catalogue names it
    EFailureNotice notice;
};

// Every request kind whose failure is not told in a box; any other request is one the player
// made.
const SRequestNotice* requestNoticesBegin();
const SRequestNotice* requestNoticesEnd();

EFailureNotice failureNoticeOf(const char* typeName);

}  // namespace Zevaz::cdm
