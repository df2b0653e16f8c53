#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "config/converters/ValueTextConverter.h"

namespace Zevaz::rec {

// The mnemonic of a value in a value-text converter; never throws short of running out of memory
// (a failing lookup gives the converter's default mnemonic), so that a dump always completes.
void appendConverterKey(kel::base::CStringUtf8& out, CValueTextConverter& converter,
                        std::int32_t value);

}  // namespace Zevaz::rec
