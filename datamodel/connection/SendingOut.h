#pragma once

namespace Zevaz::cdm {

class CServerCB;

// The entry's connection is up and still holds messages its socket has not taken: those kept
// until the server may be sent to (a login waiting for its answer) and those queued for the
// worker. A connection that is down sends nothing, whatever it holds. Any thread.
bool isSendingOut(const CServerCB& server);

}  // namespace Zevaz::cdm
