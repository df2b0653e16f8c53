/*
 * Swaps one environment variable and restores it, telling a variable that was unset from an empty
 * one.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

namespace vztest {

CScopedEnv::CScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* previous = std::getenv(name)) {
        m_had = true;
        // Copied at once, since setenv may invalidate the pointer getenv gave.
        m_previous = previous;
    }
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

CScopedEnv::~CScopedEnv() {
    if (m_had)
        ::setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

}  // namespace vztest
