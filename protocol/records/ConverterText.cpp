/*
 * Looks the key up inside a try block, so a throwing lookup appends the default item's key.
 */
#include "protocol/records/ConverterText.h"

namespace Zevaz::rec {

void appendConverterKey(kel::base::CStringUtf8& out, CValueTextConverter& converter,
                        std::int32_t value) {
    try {
        out.append(converter.byValue(value).key);
    } catch (...) {
        out.append(defaultValueTextItem().key);
    }
}

}  // namespace Zevaz::rec
