#include "tests/support/TestPaths.h"

#include <mutex>
#include <set>
#include <string>

namespace vztest {

extern const char* const kSourceRoot;
extern const char* const kBuildRoot;

namespace {

// Each path made once and kept: a set's strings never move.
const char* kept(const char* root, const char* relative) {
    static std::mutex mutex;
    static std::set<std::string> paths;
    const std::lock_guard<std::mutex> lock(mutex);
    return paths.insert(std::string(root) + "/" + relative).first->c_str();
}

}  // namespace

const char* inSource(const char* relative) {
    return kept(kSourceRoot, relative);
}

const char* inBuild(const char* relative) {
    return kept(kBuildRoot, relative);
}

}  // namespace vztest
