#pragma once

#include <filesystem>
#include <string>

namespace vztest {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Throws when the folder cannot be made, so a test never runs on a path that is
// not there.
class CTempDir {
public:
    // prefix starts the folder's name; six random characters end it.
    explicit CTempDir(const std::string& prefix = "vz-test-");
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of name inside the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Makes the folder the current directory for a scope and goes back to the previous one.
class CScopedCurrentPath {
public:
    explicit CScopedCurrentPath(const std::filesystem::path& path);
    ~CScopedCurrentPath();
    CScopedCurrentPath(const CScopedCurrentPath&) = delete;
    CScopedCurrentPath& operator=(const CScopedCurrentPath&) = delete;

private:
    std::filesystem::path m_previous;
};

}  // namespace vztest
