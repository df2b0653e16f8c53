#pragma once
// The converters and the build's base skins, as a table window starts with them.

#include "config/converters/EnumConverters.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"

namespace vztest {

inline void selectBaseSkins() {
    initEnumConverters();
    const kel::base::CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
    Zevaz::gui::loadSkinLists(content);
    Zevaz::gui::selectStartupSkins(content, "", true);
}

}  // namespace vztest
