#pragma once

#include "services/common/QtText.h"

namespace Zevaz::scl {

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

}  // namespace Zevaz::scl
