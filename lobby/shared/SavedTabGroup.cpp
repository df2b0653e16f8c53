/*
 * Ties a radio row's checked tab to the settings store. The tables supply each tab's path and
 * control id; filling turns the paths into buttons, loads them into the group and checks the id
 * stored under the row's key. Choosing a tab checks it and writes its id back, so filling and
 * choosing must be given the same key for a choice to survive.
 */
#include "lobby/shared/SavedTabGroup.h"

#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

// The order matters to potTypeAtPlace, which reads the checked place: place 1, id 10930, gives
// 'P', and place 3 gives 0 for any. The ids are what the settings store keeps, so a renumbered tab
// no longer matches a choice saved earlier.
const CSavedTabDef kPotTypeTabRow[4] = {
    {"/pot_type_tabs/fixed", 10929, "dlg.mainlobby.btn-pot-type-fixed"},
    {"/pot_type_tabs/pot_limit", 10930, "dlg.mainlobby.btn-pot-type-pot-limit"},
    {"/pot_type_tabs/unlimited", 10931, "dlg.mainlobby.btn-pot-type-unlimited"},
    {"/pot_type_tabs/all", 10932, "dlg.mainlobby.btn-pot-type-all"},
};
const CSavedTabDef kSngTypeTabRow[6] = {
    {"/sng_type_tabs/all", 10972, "dlg.mainlobby.btn-sng-type-all"},
    {"/sng_type_tabs/single_table", 10973, "dlg.mainlobby.btn-sng-type-single-table"},
    {"/sng_type_tabs/multiple_tables", 10974, "dlg.mainlobby.btn-sng-type-multiple-tables"},
    {"/sng_type_tabs/heads_up", 10975, "dlg.mainlobby.btn-sng-type-heads-up"},
    {"/sng_type_tabs/satellite", 10976, "dlg.mainlobby.btn-sng-type-satellite"},
    {"/sng_type_tabs/special", 10977, "dlg.mainlobby.btn-sng-type-special"},
};
const CSavedTabDef kSpecialTournTypeTabRow[3] = {
    {"/special_tourn_type_tabs/all", 10978, "dlg.mainlobby.btn-special-tourn-type.all"},
    {"/special_tourn_type_tabs/pro_duel", 10979, "dlg.mainlobby.btn-special-tourn-type.pro-duel"},
    {"/special_tourn_type_tabs/super_pro_battle", 10980,
     "dlg.mainlobby.btn-special-tourn-type.super-pro-battle"},
};
const CSavedTabDef kStakesTabRow[5] = {
    {"/stakes_tabs/all", 10958, "dlg.mainlobby.btn-stakes-all"},
    {"/stakes_tabs/high", 10959, "dlg.mainlobby.btn-stakes-high"},
    {"/stakes_tabs/medium", 10960, "dlg.mainlobby.btn-stakes-medium"},
    {"/stakes_tabs/low", 10961, "dlg.mainlobby.btn-stakes-low"},
    {"/stakes_tabs/micro", 10962, "dlg.mainlobby.btn-stakes-micro"},
};

void fillSavedTabGroupOnce(scl::CButtonsGroup& group, const std::vector<scl::IButton*>& buttons,
                           const char* key, bool firstWhenUnset) {
    if (!group.isEmpty())
        return;
    // The group is handed a bare pointer without a count, so a copy of the row gets a null at its
    // end to mark where it stops.
    std::vector<scl::IButton*> row = buttons;
    row.push_back(nullptr);
    group.addButtons(row.data());
    // Zero stands for nothing saved, which works because the tab ids in the tables are all
    // positive.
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
    // With false here, a row without a saved id starts with no tab checked.
    fillSavedTabGroupOnce(group, buttons, key, false);
}

bool chooseSavedTab(scl::CButtonsGroup& group, int id, const char* key, bool evenWhenChecked) {
    // With 10959 checked, choosing 10959 again returns false and writes nothing, unless
    // evenWhenChecked is set.
    if (!evenWhenChecked && group.checkedId() == id)
        return false;
    group.checkById(id);
    cc::CAppSettings().setInt(key, id);
    return true;
}

}  // namespace Zevaz::forms
