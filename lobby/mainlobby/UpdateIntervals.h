#pragma once

namespace Zevaz {
class CMiniConfig;
}

namespace Zevaz::forms {

// A list's refresh interval as the server configures it ("TablesListUpdateInterval" and the
// like), in milliseconds: whole seconds from one to a day; an unreadable value keeps 30.
int listUpdateIntervalMs(const CMiniConfig& config, const char* name);

}  // namespace Zevaz::forms
