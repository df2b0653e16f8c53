#pragma once

namespace Zevaz {

// Makes the protocol ready: gathers the field kinds of every library (the protocol's own, then
// this library's records) and registers the whole message catalogue with the process-wide
// message factory, which is read-only from then on. The program and every test main call it
// before the first message is made; later calls, from any thread, change nothing. A kind missing
// from the catalogue raises kel::base::ELogicError and leaves the factory unavailable.
void setUpProtocol();

}  // namespace Zevaz
