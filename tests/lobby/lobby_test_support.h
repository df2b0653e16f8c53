#pragma once

#include <string>

#include "base/text/StringUtf8.h"
#include "lobby/filters/Filters.h"

namespace vztest {

inline std::string str(const kel::base::CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

// Installs a filter environment for a scope and puts the empty one back at its end.
class CScopedFilterEnvironment {
public:
    explicit CScopedFilterEnvironment(Zevaz::utils::TTFilterEnvironment env) {
        Zevaz::utils::setFilterEnvironment(std::move(env));
    }
    ~CScopedFilterEnvironment() { Zevaz::utils::setFilterEnvironment({}); }
    CScopedFilterEnvironment(const CScopedFilterEnvironment&) = delete;
    CScopedFilterEnvironment& operator=(const CScopedFilterEnvironment&) = delete;
};

}  // namespace vztest
