// The main lobby's special tables sections' filter panel.

#include "lobby/mainlobby/SpecialSectionFilterPanel.h"

namespace Zevaz::forms {

const CFilterBarDef& CSpecialSectionFilterPanel::definition() {
    static const CFilterBarDef def = [] {
        CFilterBarDef own = tablesBarDef();
        own.layoutPath = "/special_section_filter_panel";
        return own;
    }();
    return def;
}

}  // namespace Zevaz::forms
