#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Version texts of both programs; each lives until the program ends.
// Version and build: the about box, menus, crash-dump names.
const kel::base::CStringUtf8& getFullVersion();
// The same text, sent with crash reports and analytics.
const kel::base::CStringUtf8& getBuildVersion();
const kel::base::CStringUtf8& getReportedVersion();
// Version without the build: the about box, menus.
const kel::base::CStringUtf8& getShortVersion();
// The build part alone ("13a3eaf3"), kept as the last running revision.
const kel::base::CStringUtf8& getRevisionText();

}  // namespace cc
}  // namespace Zevaz
