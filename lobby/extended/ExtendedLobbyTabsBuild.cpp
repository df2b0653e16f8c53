// The extended lobby's game-type rows with their family bars and the layout sections they stack.

#include <algorithm>
#include <iterator>

#include "lobby/extended/ExtendedLobbyTabs.h"
#include "lobby/shared/ToggledControlsBar.h"

namespace Zevaz::forms {

namespace {

// The game-type tabs by tab key: caption and the grid whose section the tab shows first.
struct ExtendedGameTabDef {
    int key;
    const char* caption;
    const char* grid;  // null for a family's menu tab
};
// A key listed here also needs a place in kGroupKeys, because the build dereferences both the
// definition and the button it looks up by key.
const ExtendedGameTabDef kExtendedGameTabs[] = {
    {3, "dlg.mainlobby.btn-gt-holdem", "/game-tables-grid"},
    {4, "dlg.mainlobby.btn-omaha-menu", nullptr},
    {5, "dlg.mainlobby.btn-gt-omaha", "/game-tables-grid"},
    {6, "dlg.mainlobby.btn-gt-omaha-hl", "/game-tables-grid"},
    {7, "dlg.mainlobby.btn-gt-omaha-5", "/game-tables-grid"},
    {11, "dlg.mainlobby.btn-gt-courchevel", "/game-tables-grid"},
    {13, "dlg.mainlobby.btn-stud-menu", nullptr},
    {14, "dlg.mainlobby.btn-gt-stud7", "/game-tables-grid"},
    {15, "dlg.mainlobby.btn-gt-stud7-hl", "/game-tables-grid"},
    {16, "dlg.mainlobby.btn-gt-razz", "/game-tables-grid"},
    {17, "dlg.mainlobby.btn-chinese-menu", nullptr},
    {18, "dlg.mainlobby.btn-gt-chinese", "/game-tables-chinese-grid"},
    {19, "dlg.mainlobby.btn-gt-chinese-of", "/game-tables-chinese-openface-grid"},
    {21, "dlg.mainlobby.btn-gt-chinese-of-pineapple", "/game-tables-chinese-openface-grid"},
    {22, "dlg.mainlobby.btn-gt-chinese-of-27-pineapple", "/game-tables-chinese-openface-grid"},
    {23, "dlg.mainlobby.btn-gt-chinese-of-pineapple-progr", "/game-tables-chinese-openface-grid"},
    {24, "dlg.mainlobby.btn-lowball-menu", nullptr},
    {26, "dlg.mainlobby.btn-gt-27td", "/game-tables-grid"},
    {27, "dlg.mainlobby.btn-gt-badugi", "/game-tables-grid"},
    {28, "dlg.mainlobby.btn-gt-badeucy", "/game-tables-grid"},
    {29, "dlg.mainlobby.btn-gt-badacey", "/game-tables-grid"},
    {33, "dlg.mainlobby.btn-gt-tourn", "/tournaments-grid"},
    {34, "dlg.mainlobby.btn-gt-sit-n-go", "/sitandgo-grid"},
};
// The families: the menu key (also the bar key) and the family's tab keys.
struct FamilyDef {
    int menuKey;
    std::vector<int> keys;
};
// Each family has at least two tabs, so each gets its menu tab in the main row and a row of its
// own. A menu key needs its own entry in kExtendedGameTabs for the caption.
const FamilyDef kExtendedFamilies[] = {
    {4, {5, 6, 7, 11}}, {13, {14, 15, 16}}, {17, {18, 19, 21, 22, 23}}, {24, {26, 27, 28, 29}}};
// The bars in the order they are tried: key, node, the keys of the rows they take; their more
// pages take no keys here.
struct ExtendedBarDef {
    int key;
    const char* node;
    std::vector<int> keys;
};
const ExtendedBarDef kExtendedBars[] = {
    {-1, "/gtype-tab-bar-root", {}},
    {4, "/gtype-tab-bar-omaha", {5, 6, 7, 8, 9, 10, 11, 12}},
    {13, "/gtype-tab-bar-stud", {14, 15, 16}},
    {17, "/gtype-tab-bar-chinese", {18, 19, 21, 22, 23}},
    {24, "/gtype-tab-bar-lowball", {25, 26, 27, 28, 29}},
};
// Has static lifetime because BarMatch keeps a pointer to it after matchBar returns.
const std::vector<int> kNoMoreKeys;
// The group of game-type buttons by tab key; the negative keys stand for the lobby-mode
// buttons and 20 for a button that no row makes.
constexpr int kGroupKeys[] = {3,  5,  6,  7,  11, 14, 15, 16, 18, 19, 20, 21, 22, 23,
                              26, 27, 28, 29, 33, 34, -1, -2, -3, -4, 4,  13, 17, 24};

}  // namespace

// Works on the map entry by reference, so what placeBar or the deletion leaves there is what
// matchBar later hands to the rows. An entry may stay null, and its row then does without a bar.
void CExtendedLobbyTabs::placeGameTypeBar(const char* path, int barKey) {
    CToggledControlsBarPanel*& bar = m_tabBars[barKey];
    if (m_host.hasNode(path)) {
        if (bar) {
            // The page has to be read before the controls are cleared and the bar is placed again.
            // A shown More button counts as the main page. A bar made in this build leaves no
            // record.
            m_barMainPage[barKey] = bar->isMoreButtonShown();
            bar->clearControls();
        }
        m_host.placeBar(path, bar);
        return;
    }
    if (!bar)
        return;
    // The row's section stops using the bar before it goes.
    for (const auto& section : m_layoutSections.groups()) {
        gui::CVLayoutGroup* group = m_layoutSections.findGroup(section.id());
        if (const gui::CVLayoutItem* item = group->findItem(bar))
            group->removeItem(item);
    }
    CToggledControlsBarPanel* doomed = bar;
    // The entry is emptied before the host deletes the bar, so the map at no point holds a pointer
    // to a deleted panel.
    bar = nullptr;
    m_host.deleteBar(doomed);
}

// A row is recognised by its first key alone: the stud row starts with 14 and so takes bar 13. A
// match whose bar is null still returns true, which ends the search and leaves the tabs to stand
// directly in the section.
bool CExtendedLobbyTabs::matchBar(int firstKey, const std::vector<int>& keys, int barKey,
                                  BarMatch& out) {
    if (std::find(keys.begin(), keys.end(), firstKey) == keys.end())
        return false;
    out.more = &kNoMoreKeys;
    out.bar = m_tabBars[barKey];
    // Without a record, as for a bar made in this build, mainPage keeps its default of true.
    if (const auto saved = m_barMainPage.find(barKey); saved != m_barMainPage.end())
        out.mainPage = saved->second;
    return true;
}

void CExtendedLobbyTabs::registerSections(const std::vector<SectionDef>& sections) {
    for (const SectionDef& def : sections) {
        gui::CVLayoutGroupSpec content;
        // Null controls are skipped, but the section is added even if none remain, so each
        // definition still gets an id and an entry under its name.
        for (scl::IWindow* control : def.controls)
            if (control)
                content.items.emplace_back(control, def.stretch, true);
        const int id = m_layoutSections.addGroup(std::move(content));
        m_sectionOf[def.name] = id;
        m_sectionIds.push_back(id);
    }
}

// Runs in a fixed order: bars, then on a first build the lobby's sections, then items grouped into
// rows, then buttons and row sections. A rebuild makes temporary items just to place and caption
// the buttons again; the items and section ids of the first build stay in use.
void CExtendedLobbyTabs::createGameTypeTabs(bool rebuild, const std::vector<SectionDef>& sections) {
    // Page records last for one build only; placeGameTypeBar fills them again for the bars it
    // places anew.
    m_barMainPage.clear();
    for (const ExtendedBarDef& bar : kExtendedBars)
        placeGameTypeBar(bar.node, bar.key);
    if (!rebuild) {
        // A window laid out again after a close starts its tab state afresh.
        m_gameTypeItems.clear();
        m_sectionOf.clear();
        // Has to come before the items are made, since makeItem looks up the grid's section id by
        // name.
        registerSections(sections);
    }

    // The items of this build, by tab key, and the rows in building order.
    std::map<int, std::unique_ptr<CGameTypeTab>> items;
    const auto defOf = [](int key) -> const ExtendedGameTabDef* {
        for (const ExtendedGameTabDef& def : kExtendedGameTabs)
            if (def.key == key)
                return &def;
        return nullptr;
    };
    const auto tabButton = [this](int key) -> scl::IButton* {
        // A button's index in m_gameTabs is its key's index in kGroupKeys, so the two must keep
        // the same order. Key 33, for example, is at index 18, which is kTournamentsTabIndex.
        for (std::size_t i = 0; i < std::size(kGroupKeys); ++i)
            if (kGroupKeys[i] == key)
                return m_gameTabs.at(i).get();
        return nullptr;
    };
    const auto makeItem = [&](int key) {
        const ExtendedGameTabDef* def = defOf(key);
        auto item = std::make_unique<CGameTypeTab>();
        item->tabButton = tabButton(key);
        item->caption = m_host.text(def->caption);
        // The grid's section comes first in groupIds and the row's section is appended later. A
        // menu tab has no grid and ends up with its row's section alone.
        if (def->grid)
            item->groupIds.push_back(m_sectionOf[def->grid]);
        return item;
    };
    std::vector<GameTypeTabRow> rows;
    GameTypeTabRow mainRow;
    // The map owns the item while the rows hold plain pointers. These stay valid when ownership
    // moves on to m_gameTypeItems, as the object itself does not move.
    const auto own = [&](std::unique_ptr<CGameTypeTab> item, int key) {
        CGameTypeTab* raw = item.get();
        items[key] = std::move(item);
        return raw;
    };
    mainRow[3] = own(makeItem(3), 3);
    for (const FamilyDef& family : kExtendedFamilies) {
        GameTypeTabRow row;
        for (const int key : family.keys)
            row[key] = own(makeItem(key), key);
        if (row.size() >= 2) {
            CGameTypeTab* menu = own(makeItem(family.menuKey), family.menuKey);
            // The menu points to the family's lowest key: the omaha menu 4 gets the button of key
            // 5.
            menu->firstChildButton = row.begin()->second->tabButton;
            mainRow[family.menuKey] = menu;
            rows.push_back(row);
        } else if (row.size() == 1) {
            // A family with a single tab would put that tab straight into the main row, without a
            // menu or a row of its own.
            mainRow[row.begin()->first] = row.begin()->second;
        }
    }
    for (const int key : {33, 34})
        mainRow[key] = own(makeItem(key), key);
    for (auto& [key, item] : mainRow)
        item->ownerButton = item->tabButton;
    // The main row must come last: lastRow identifies it below, and the control ids depend on it.
    rows.push_back(mainRow);

    // Control ids run on across the rows. The four families take 4 + 3 + 5 + 4 = 16 ids, 10823 to
    // 10838, so the main row's first tab, key 3, gets 10839, which is kHoldemTab. Changing a
    // family's size or the row order shifts these ids.
    int created = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const bool lastRow = r + 1 == rows.size();
        BarMatch match;
        for (const ExtendedBarDef& bar : kExtendedBars)
            if (matchBar(row.begin()->first, bar.keys, bar.key, match))
                break;
        // With no keys on the more page, all tabs of a row count as main ones: the omaha row gives
        // mainCount 4 and moreCount 0. The main row starts with key 3, which no bar lists, so its
        // tabs go directly into the section.
        const std::vector<int>& more = match.bar && match.more ? *match.more : kNoMoreKeys;
        const auto isMore = [&](int key) {
            return std::find(more.begin(), more.end(), key) != more.end();
        };
        const std::size_t moreCount = static_cast<std::size_t>(
            std::count_if(row.begin(), row.end(), [&](const auto& e) { return isMore(e.first); }));
        const std::size_t mainCount = row.size() - moreCount;
        std::size_t mainNumber = 0;
        std::size_t moreNumber = 0;
        gui::CVLayoutGroupSpec content;
        for (const auto& [key, item] : row) {
            const bool moreTab = isMore(key);
            // Each page numbers its tabs from 1, and only the counter of the tab's own page
            // advances.
            const std::string path = gameTypeTabNode(moreTab, moreTab ? ++moreNumber : ++mainNumber,
                                                     mainCount, moreCount, lastRow);
            m_host.createTab(kFirstGameTypeTab + created++, path.c_str(), *item->tabButton);
            item->tabButton->window().setText(item->caption);
            if (match.bar)
                match.bar->addControl(&item->tabButton->control(), !moreTab);
            else
                content.items.emplace_back(&item->tabButton->window(), false, true);
        }
        if (match.bar) {
            content.items.emplace_back(match.bar, false, true);
            // Done once the row's tabs are in the bar, so that a bar left on its more page before
            // the rebuild returns to it.
            if (!match.mainPage)
                match.bar->showMorePage(false);
        }
        // The index r finds the right section because the constant tables give the same rows in
        // the same order on every build. The section keeps its id, so the groupIds stored in the
        // first build's items stay valid.
        if (rebuild) {
            // The row's section takes this build's entries: a bar placed anew, or the tabs
            // themselves when the bar is gone.
            if (r < m_rowSections.size())
                if (gui::CVLayoutGroup* section = m_layoutSections.findGroup(m_rowSections[r]))
                    section->items() = std::move(content.items);
            continue;
        }
        // Each new section goes in front of the earlier ones, so the main row, built last, ends up
        // ahead of the family rows, and all rows ahead of the lobby's own sections.
        const int sectionId = m_layoutSections.insertGroupFirst(std::move(content));
        m_sectionIds.push_back(sectionId);
        m_rowSections.push_back(sectionId);
        if (lastRow)
            m_mainRowSection = sectionId;
        // Tabs of a family row get their family's menu tab as opener; main row tabs have none.
        CGameTypeTab* const parent = lastRow ? nullptr : menuOfRow(mainRow, row);
        for (const auto& [key, item] : row) {
            item->opener = parent;
            item->groupIds.push_back(sectionId);
        }
    }
    if (rebuild)
        return;
    // The items live from the first build on: the main row's last, every other row first.
    for (auto& [key, item] : items)
        m_gameTypeItems.push_back(std::move(item));
    // The buttons outlive a closed window, so a later first build finds the group already filled
    // and must not add them twice.
    if (m_gameTypeTabs.isEmpty()) {
        std::vector<scl::IButton*> buttons;
        for (auto& button : m_gameTabs)
            buttons.push_back(button.get());
        // addButtons receives only a pointer, so the null entry marks the end of the array.
        buttons.push_back(nullptr);
        m_gameTypeTabs.addButtons(buttons.data());
    }
}

}  // namespace Zevaz::forms
