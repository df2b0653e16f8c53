/*
 * Looks up the table's skin manager anew on each call and hands out its loader or strings, or null
 * without a manager, leaving the fallback to the caller.
 */
#include "table/panels/money/TableSkinOf.h"

#include "skins/managers/SkinsManagers.h"

namespace Zevaz::forms {

gui::CResLoader* tableSkinLoader(std::uint32_t tableId) {
    gui::CTableSkinsManager* manager = gui::tableSkinsManagers().getTableSkinsManager(tableId);
    return manager ? &manager->resLoader() : nullptr;
}

CGlobalStrings* tableSkinStrings(std::uint32_t tableId) {
    gui::CTableSkinsManager* manager = gui::tableSkinsManagers().getTableSkinsManager(tableId);
    return manager ? &manager->strings() : nullptr;
}

}  // namespace Zevaz::forms
