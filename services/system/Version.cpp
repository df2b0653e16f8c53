#include "services/system/Version.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {
constexpr const char* kShortVersion = "6.9.9";
constexpr const char* kRevision = "13a3eaf3";
}  // namespace

const CStringUtf8& getFullVersion() {
    static const CStringUtf8 text = CStringUtf8(kShortVersion) + "." + kRevision;
    return text;
}

const CStringUtf8& getBuildVersion() {
    return getFullVersion();
}

const CStringUtf8& getReportedVersion() {
    return getFullVersion();
}

const CStringUtf8& getShortVersion() {
    static const CStringUtf8 text(kShortVersion);
    return text;
}

const CStringUtf8& getRevisionText() {
    static const CStringUtf8 text(kRevision);
    return text;
}

}  // namespace cc
}  // namespace Zevaz
