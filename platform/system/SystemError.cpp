#include "platform/system/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// strerror_r comes in two flavours; overloads pick whichever the C library has.
[[maybe_unused]] const char* pickText(int rc, const char* buf) {
    return rc == 0 ? buf : nullptr;
}
[[maybe_unused]] const char* pickText(const char* text, const char*) {
    return text;
}
}  // namespace

std::string errorText(int code) {
    char buf[256] = {};
    const char* text = pickText(strerror_r(code, buf, sizeof buf), buf);
    if (text == nullptr || *text == '\0' || std::strncmp(text, "Unknown error", 13) == 0) {
        return "no description";
    }
    return text;
}

int lastErrorCode() {
    return errno;
}

}  // namespace platform
