#include "services/files/TextHelpers.h"

#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

CStringUtf8 replaceArg1(const CStringUtf8& format, const CStringUtf8& text) {
    return formatWithArg1(format, text);
}

CStringUtf8 translateWithNumber(const CStringUtf8& key, std::int32_t number) {
    // The translation is copied under the strings' lock; the substitution runs outside it.
    return formatWithArg1(globalStrings().text(key), CStringUtf8::fromInt32(number));
}

}  // namespace cc
}  // namespace Zevaz
