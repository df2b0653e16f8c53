#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The player's stored table layouts in the settings store, under
// "PlayerSpecificOptions/<player>/TablesLayouts/<name>/Table<i>/{x,y,w,h}". Listing, saving and
// applying belong to the application manager; renaming and deleting are done here.
namespace layouts {

// Saving is refused while this many layouts are stored.
constexpr std::size_t kMaxLayouts = 7;
constexpr int kMaxNameLength = 30;

kel::base::CStringUtf8 layoutsGroup(std::uint32_t playerId);
// Blanks (tab, line feed, vertical tab, carriage return, space) cut from both ends.
kel::base::CStringUtf8 trimmedName(const kel::base::CStringUtf8& text);
// A trimmed name that can be stored: not empty, at most 30 characters, no group separator
// ("/" or "\", which would nest the keys), and not the current-layout key.
bool isAcceptableName(const kel::base::CStringUtf8& name);
bool exists(std::uint32_t playerId, const kel::base::CStringUtf8& name);
// Moves every table entry of the layout to the new name, replacing a layout stored under that
// name (the caller asks first). False when the old layout had no entry; nothing changes then.
bool rename(std::uint32_t playerId, const kel::base::CStringUtf8& from,
            const kel::base::CStringUtf8& to);
void remove(std::uint32_t playerId, const kel::base::CStringUtf8& name);

}  // namespace layouts

}  // namespace Zevaz::forms
