/*
 * Gives a test its own folder or working directory for a scope; constructors throw when the set-up
 * fails, while destructors ignore errors.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace vztest {

CTempDir::CTempDir(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    m_path = pattern;
    if (!std::filesystem::is_directory(m_path))
        throw std::runtime_error("temporary folder " + pattern + " is not there");
}

CTempDir::~CTempDir() {
    // An exception leaving a destructor would end the program, so the error goes into a code.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CScopedCurrentPath::CScopedCurrentPath(const std::filesystem::path& path)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
}

CScopedCurrentPath::~CScopedCurrentPath() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

}  // namespace vztest
