#pragma once

namespace Zevaz {

class CMessageFactory;

// Registers every message type of the protocol with the factory being built; run once, by the
// construction of the process-wide factory.
void registerMessageTypes(CMessageFactory& factory);

}  // namespace Zevaz
