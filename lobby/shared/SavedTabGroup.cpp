#include "lobby/shared/SavedTabGroup.h"

#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

void fillSavedTabGroupOnce(scl::CButtonsGroup& group, const std::vector<scl::IButton*>& buttons,
                           const char* key, bool firstWhenUnset) {
    if (!group.isEmpty())
        return;
    std::vector<scl::IButton*> row = buttons;
    row.push_back(nullptr);
    group.addButtons(row.data());
    const std::int32_t saved = cc::CAppSettings().getInt(key, 0);
    if (saved > 0)
        group.checkById(saved);
    else if (firstWhenUnset)
        group.checkByIndex(0);
}

}  // namespace Zevaz::forms
