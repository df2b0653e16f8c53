#pragma once

#include <string>

namespace vztest {

// Sets (or, given nullptr, removes) an environment variable for a scope and puts the previous
// value back at its end.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const char* value);
    ~CScopedEnv();
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_had = false;
};

}  // namespace vztest
