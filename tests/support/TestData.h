#pragma once

#include <string>

namespace vztest {

// The path of a file in tests/support/data (the test certificates and keys).
std::string dataPath(const std::string& name);
// Its whole contents; empty when it cannot be read.
std::string readData(const std::string& name);

}  // namespace vztest
