#pragma once

#include "protocol/catalogue/FieldKindRegistry.h"

namespace Zevaz {

// Adds the message field kinds whose record classes live in this library (game states, seats,
// events, chat lines, statistics, card sets, replay records) to the message catalogue's kinds.
void addGameFieldKinds(catalogue::CFieldKindRegistry& kinds);

}  // namespace Zevaz
