/*
 * Builds the entries of the table layout menu and holds the limits that go with them: how many
 * saved layouts fit and which names may be stored. Both follow from the command range in the
 * header, so widening that range raises the limit everywhere here.
 */
#include "table/panels/info/LayoutMenuItems.h"

#include <string>

namespace Zevaz::forms {

namespace {

// 47694 - 47688 + 1 = 7.
constexpr int kMaxListed = kLastLayoutCommand - kFirstLayoutCommand + 1;
constexpr std::size_t kMaxNameCharacters = 64;

}  // namespace

std::vector<LayoutMenuItemDef> layoutMenuItems(
    const std::function<kel::base::CStringUtf8(const char*)>& localized,
    const std::vector<kel::base::CStringUtf8>& names, int mode,
    const kel::base::CStringUtf8& currentName) {
    std::vector<LayoutMenuItemDef> items{
        {localized("dlg.table.context-menu.tables-tile"), kTileCommand, "Ctrl+9", mode == 1},
        {localized("dlg.table.context-menu.tables-cascade"), kCascadeCommand, "Ctrl+0", mode == 2},
        {localized("dlg.table.context-menu.save-tables-layout"), kSaveLayoutCommand, "", false},
        {localized("dlg.table.context-menu.manage-tables-layouts"), kManageLayoutsCommand, "",
         false},
    };
    int listed = 0;
    for (const kel::base::CStringUtf8& name : names) {
        if (listed == kMaxListed)
            break;
        // The id encodes the position: the third name gets 47690. Names past the seventh are
        // dropped, even the current one, and then no named entry is checked.
        items.push_back({name, kFirstLayoutCommand + listed, "", mode == 3 && name == currentName});
        ++listed;
    }
    return items;
}

int listedLayoutCount(const std::vector<LayoutMenuItemDef>& items) {
    int count = 0;
    for (const LayoutMenuItemDef& item : items)
        if (item.id >= kFirstLayoutCommand && item.id <= kLastLayoutCommand)
            ++count;
    return count;
}

// With six listed, 47694 is still within the range; with seven, 47695 is not.
bool canSaveAnotherLayout(int listedLayouts) {
    return listedLayouts + kFirstLayoutCommand <= kLastLayoutCommand;
}

bool isStorableLayoutName(const kel::base::CStringUtf8& name) {
    if (name.isEmpty())
        return false;
    std::size_t characters = 0;
    // The unsigned type matters: as a signed char, bytes from 0x80 up would be negative and fail
    // the control-character test.
    for (const unsigned char byte : std::string(name.c_str())) {
        if (byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\')
            return false;
        if ((byte & 0xC0) != 0x80)  // a continuation byte adds no character
            ++characters;
    }
    return characters <= kMaxNameCharacters;
}

}  // namespace Zevaz::forms
