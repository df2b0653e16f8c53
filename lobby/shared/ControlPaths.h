#pragma once

// The lobby windows keep their controls in maps keyed by skin path.

namespace Zevaz::forms {

// The control kept under the path, or null when the window keeps none there.
template <class Map>
auto* controlAtPath(const Map& controls, const char* path) {
    const auto found = controls.find(path);
    return found == controls.end() ? nullptr : found->second.get();
}

}  // namespace Zevaz::forms
