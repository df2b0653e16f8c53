#pragma once

namespace vztest {

// A test names what it reads and runs by its place inside the sources (data) or the build
// (the base skin's content, screenshots, programs). Only one generated source holds the
// clone's folders, so no test's compile command does and the compiler cache serves a second
// clone of the same code.
// The path returned lives as long as the program: it stands where a literal stood.
const char* inSource(const char* relative);
const char* inBuild(const char* relative);

}  // namespace vztest
