/*
 * Takes the box's new tick as the filter's on/off state, passes it to the quick boxes that belong
 * to the kind of list shown, and saves it before the list is filtered again.
 */
#include "lobby/shared/UseFilterBox.h"

#include "lobby/filters/Filters.h"

namespace Zevaz::forms {

void useFilterBoxClicked(scl::ICheckBox& use, utils::TTFilter& filter, bool tournaments,
                         const CUseFilterBoxWindow& window) {
    // isActive here asks whether the filter has a criterion, whereas the active member set further
    // down is its on/off switch; a filter can have the first without the second.
    if (!filter.isActive()) {
        // Nothing to use yet: the player makes the filter first.
        if (use.isChecked())
            use.setChecked(false, false);
        filter.active = false;
        if (window.openFilterDialog)
            window.openFilterDialog();
        filter.save();
        return;
    }
    filter.active = use.isChecked();
    const char* const tournamentBoxes[] = {"/chkhideplaymoney", "/chkshowreg"};
    const char* const tableBoxes[] = {"/chkhideplaymoney", "/chkhidefull", "/chk-hide-empty"};
    const auto follow = [&](const auto& paths) {
        for (const char* path : paths)
            if (scl::ICheckBox* box = window.box ? window.box(path) : nullptr;
                box && box->window().isCreated())
                box->setChecked(filter.active, false);
    };
    if (tournaments)
        follow(tournamentBoxes);
    else
        follow(tableBoxes);
    filter.save();
    if (window.refreshList)
        window.refreshList();
}

}  // namespace Zevaz::forms
