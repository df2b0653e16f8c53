#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"

namespace Zevaz::utils {

// The connection's quality in a five-row picture, the best at the bottom: the lobby's and the
// table's indicator alike. A picture of another height raises EXmlException naming the node.
void checkConnectionStatePicture(const scl::IStatic& state, const kel::base::CStringUtf8& node);
// Shows row 4 - quality; a quality outside 0 to 4 leaves the row as it is.
void showConnectionQuality(scl::IStatic& state, std::int32_t quality);

}  // namespace Zevaz::utils
