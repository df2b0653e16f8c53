#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// Commands of the table layout menu and its buttons.
enum ELayoutMenuId : int {
    kLayoutButtonId = 31690,
    kTileButtonId = 31691,
    kCascadeButtonId = 31692,
    kTileCommand = 40150,
    kCascadeCommand = 40151,
    kSaveLayoutCommand = 47686,
    kManageLayoutsCommand = 47687,
    kFirstLayoutCommand = 47688,
    kLastLayoutCommand = 47694,
};

struct LayoutMenuItemDef {
    kel::base::CStringUtf8 text;
    int id = 0;
    const char* shortcut = "";
    bool checked = false;
};

// The menu as it is built at each opening: tile, cascade, save, manage, then at most seven
// saved layouts by name. mode: 1 tiled, 2 cascaded, 3 the named layout current.
std::vector<LayoutMenuItemDef> layoutMenuItems(
    const std::function<kel::base::CStringUtf8(const char*)>& localized,
    const std::vector<kel::base::CStringUtf8>& names, int mode,
    const kel::base::CStringUtf8& currentName);
// How many saved layouts a built menu lists.
int listedLayoutCount(const std::vector<LayoutMenuItemDef>& items);
// Another layout may be saved while the menu lists fewer than seven.
bool canSaveAnotherLayout(int listedLayouts);

// A layout name is one part of a settings key: not empty, at most 64 characters, without
// "/", "\" or control characters.
bool isStorableLayoutName(const kel::base::CStringUtf8& name);

}  // namespace Zevaz::forms
