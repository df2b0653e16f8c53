#pragma once

#include <mutex>

namespace kel::base::system {

// Re-entrant lock: the holding thread may enter it again.
class CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void enter() { m_mutex.lock(); }
    void leave() { m_mutex.unlock(); }
    bool tryEnter() { return m_mutex.try_lock(); }

    // Satisfies BasicLockable so it can be used with std::lock_guard and
    // std::condition_variable_any.
    void lock() { enter(); }
    void unlock() { leave(); }
    bool try_lock() { return tryEnter(); }

private:
    std::recursive_mutex m_mutex;
};

// Enters the section when made, leaves it when destroyed (every exit path).
class CCriticalSectionLock {
public:
    explicit CCriticalSectionLock(CCriticalSection& section) : m_section(&section) {
        m_section->enter();
    }
    explicit CCriticalSectionLock(CCriticalSection* section) : m_section(section) {
        if (m_section)
            m_section->enter();
    }
    ~CCriticalSectionLock() {
        if (m_section)
            m_section->leave();
    }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

private:
    CCriticalSection* m_section;
};

}  // namespace kel::base::system
