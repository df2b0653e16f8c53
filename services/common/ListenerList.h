#pragma once

#include <algorithm>
#include <vector>

namespace Zevaz {
namespace cc {

// The listeners of a service, not owned, each at most once, in the order they came. Calls go
// over a copy of the list, and a listener removed during an earlier call of the same round is
// skipped, so a listener may leave (and go) from inside its call.
template <class Listener>
class CListenerList {
public:
    void add(Listener* listener) {
        if (listener != nullptr && !contains(listener))
            m_listeners.push_back(listener);
    }
    void remove(Listener* listener) {
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it != m_listeners.end())
            m_listeners.erase(it);
    }
    bool contains(const Listener* listener) const {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }
    void clear() { m_listeners.clear(); }

    template <class Fn>
    void forEach(Fn&& fn) {
        const std::vector<Listener*> listeners = m_listeners;
        for (Listener* listener : listeners) {
            if (contains(listener))
                fn(listener);
        }
    }

private:
    std::vector<Listener*> m_listeners;
};

}  // namespace cc
}  // namespace Zevaz
