#pragma once

#include <cstddef>

namespace Zevaz::cdm {

// Who a request is sent for. Only the player's own requests may end in a box: what the client
// asks by itself (at a login, on a timer, for a window it opens, in answer to the room's news,
// from the data model's worker) fails with a WARN line and is asked again, by the dispatcher
// (an unreadable answer) or at its next turn or connection.
enum class EInitiative {
    Client,  // the client's own
    Player,  // the player's click or key, or the carrying out of what he asked
};

// The initiative this thread sends its requests under now: the client's unless a scope says
// otherwise.
EInitiative currentInitiative();

// Sends this thread's requests under the initiative while it lives (scopes nest).
class CInitiativeScope {
public:
    explicit CInitiativeScope(EInitiative initiative);
    ~CInitiativeScope();
    CInitiativeScope(const CInitiativeScope&) = delete;
    CInitiativeScope& operator=(const CInitiativeScope&) = delete;

private:
    EInitiative m_before;
};

// How the failure of a request the player made (a Result of code 1: refused, timed out,
// answered unreadably) reaches him.
enum class EFailureNotice {
    Told,      // a box says why it failed, in the request's own words when it has any
    Shown,     // the window that asked shows how it went (a list, the table): logged, no box
    Window,    // the asking window takes the failed Result as its answer and tells the player
    ReadBack,  // its effect may have happened: an answer lost (unreadable, unanswered) is no
               // box; the client reads back from the room what it did and tells that
};

struct SRequestNotice {
    const char* typeName;  // the request's message type as the catalogue names it
    EFailureNotice notice;
    // Told: the words its failure is told in, "%1" the reason; null for the reason alone.
    const char* wordsKey = nullptr;
    // It changes nothing in the room (it reads, subscribes or logs in): sent by the client
    // itself, it is asked again when its answer cannot be read.
    bool askedAgain = false;
};

// Every request kind whose failure is not told in the reason's words alone, or that may be
// asked again; any other is told, and never sent twice.
const SRequestNotice* requestNoticesBegin();
const SRequestNotice* requestNoticesEnd();

EFailureNotice failureNoticeOf(const char* typeName);
// The key of the words the failure of a request of the type is told in; null for none.
const char* failureWordsOf(const char* typeName);
bool isAskedAgainSafely(const char* typeName);

}  // namespace Zevaz::cdm
