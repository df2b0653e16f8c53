#pragma once

#include "dialogs/texts/SkinLS.h"

namespace Zevaz::gui {

inline constexpr const char* kNotImplementedKey = "common-string.not-implemented";

// The box of a button that no branch takes: the translation's text where it has the key, the
// English one otherwise.
inline kel::base::CStringUtf8 notImplementedText(const CSkinLS& texts) {
    return texts.hasString(kNotImplementedKey) ? texts.getString(kNotImplementedKey)
                                               : kel::base::CStringUtf8("Not implemented yet!");
}

}  // namespace Zevaz::gui
