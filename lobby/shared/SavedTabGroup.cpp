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

void fillSavedTabRowOnce(scl::CButtonsGroup& group, const CSavedTabDef* tabs, std::size_t count,
                         const char* key,
                         const std::function<scl::IButton*(const char*)>& buttonAt) {
    std::vector<scl::IButton*> buttons;
    for (std::size_t i = 0; i < count; ++i)
        buttons.push_back(buttonAt(tabs[i].path));
    fillSavedTabGroupOnce(group, buttons, key, false);
}

bool chooseSavedTab(scl::CButtonsGroup& group, int id, const char* key, bool evenWhenChecked) {
    if (!evenWhenChecked && group.checkedId() == id)
        return false;
    group.checkById(id);
    cc::CAppSettings().setInt(key, id);
    return true;
}

}  // namespace Zevaz::forms
