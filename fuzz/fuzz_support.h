#pragma once

// Shared by the fuzz targets of the text parsers: quiet logging, a hard failure, the input
// cut into pieces.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "base/text/StringUtf8.h"

namespace fuzzing {

// Runs setUp once in the process, before the first input that reaches it (one static per
// call site, each site passing its own lambda).
template <class SetUp>
void once(SetUp setUp) {
    static const bool done = (setUp(), true);
    (void)done;
}

// The parsers log what they refuse; nothing needs to see that here.
inline void quietLogging() {
    once([] {
        kel::base::logging::CLoggingManager::instance().configureFromText(
            "<logging appenders=\"\" level=\"none\"/>");
    });
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes cut at every separator, into at most limit pieces (the last keeps the rest).
inline std::vector<std::string> splitInput(const std::string& bytes, char separator,
                                           std::size_t limit) {
    std::vector<std::string> out(1);
    for (const char c : bytes) {
        if (c == separator && out.size() < limit)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// A text object holding the bytes unchecked, as the raw appends build one: what a parser
// gets from a caller that skipped the UTF-8 check.
inline kel::base::CStringUtf8 uncheckedText(const std::string& bytes) {
    kel::base::CStringUtf8 text;
    text.appendRange(bytes.data(), bytes.data() + bytes.size());
    return text;
}

}  // namespace fuzzing
