#pragma once

#include <functional>

namespace Zevaz::forms {

// A lobby's own close (not a forced one) while table windows may be asking whether to leave:
// refused while a table's question is open, the exit then waiting for its answer; otherwise
// agree decides, asked to put the close question only when no exit is already under way.
// The exit's state is the one every table window shares.
bool mayCloseLobby(const std::function<bool(bool ask)>& agree);

}  // namespace Zevaz::forms
