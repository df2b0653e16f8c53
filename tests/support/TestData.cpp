/*
 * Joins a name to the data folder's path in the sources and reads the file whole, in binary mode
 * so that no byte is altered.
 */
#include "tests/support/TestData.h"
#include "tests/support/TestPaths.h"

#include <fstream>
#include <sstream>

namespace vztest {

std::string dataPath(const std::string& name) {
    return std::string(vztest::inSource(VZ_TEST_SUPPORT_DATA_DIR)) + "/" + name;
}

std::string readData(const std::string& name) {
    std::ifstream in(dataPath(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace vztest
