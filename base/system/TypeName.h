#pragma once

#include <string>
#include <typeinfo>

namespace kel::base::system {

// Readable run-time type name, e.g. "kel::base::EOSError", for catch-site log lines.
std::string runtimeTypeName(const std::type_info& type);

}  // namespace kel::base::system
