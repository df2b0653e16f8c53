#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "lobby/mainlobby/GameTypeTabTree.h"
#include "lobby/shared/TabRowGroups.h"

namespace Zevaz::gui {
class CVLayout;
}

namespace Zevaz::forms {

// The keys of the lobby's saved tab choices.
struct LobbySettingKeys {
    static constexpr const char* kPotType = "Lobby/PotType";
    static constexpr const char* kScheduledType = "Lobby/ScheduledType";
    static constexpr const char* kSnGType = "Lobby/SnGType";
    static constexpr const char* kSpecialTournType = "Lobby/SpecialTournType";
    static constexpr const char* kStakes = "Lobby/Stakes";
    static constexpr const char* kGroupActivity = "Lobby/GroupActivity";
    static constexpr const char* kMoneyType = "Lobby/MoneyType";
    static constexpr const char* kLobbyType = "Lobby/LobbyType";
    static constexpr const char* kGameType = "Lobby/GameType";
    static constexpr const char* kShowChat = "Lobby/ShowLobbyChatOnStartup";
};

// What the lobby's tab rows say for the list filter.
struct CLobbyTabValues {
    std::int32_t moneyType = 0;
    bool moneyTypeSet = true;
    bool noMoneyTabs = false;
    std::int32_t potType = 0;  // 'F', 'P', 'U' or 0 for any
    int scheduledKind = 0;
    int sngKind = 0;
    int specialKind = 0;
    bool stakesChecked = false;
    int stakesClass = 0;  // 1 to 4, 0 for any
    int groupActivity = 0;
};

// The few lobby facts the tab rows' rules read beyond their own groups.
class ILobbyTabsHost {
public:
    virtual ~ILobbyTabsHost() = default;
    // A tab button made for the lobby, its clicks going to the lobby.
    virtual std::unique_ptr<scl::IButton> newTab() = 0;
    // Whether the skin made the lobby's control at the path.
    virtual bool hasControl(const char* path) const = 0;
    // The room's money type where no money tab is checked.
    virtual std::int32_t defaultMoneyType() const = 0;
    // Whether the stakes row shows in the lobby's layout.
    virtual bool stakesRowShown() const = 0;
    // The lobby's button at the path (one never made for a path outside its tables).
    virtual scl::IButton& button(const char* path) = 0;
    // Whether the skin has the node under the lobby's layout path.
    virtual bool hasNode(const char* path) const = 0;
    // Makes the button at the skin node; throws the skin's XML exception when it is missing.
    virtual void createTab(int id, const char* path, std::uint32_t style,
                           const kel::base::CStringUtf8& defaultText, scl::IButton& button) = 0;
    virtual kel::base::CStringUtf8 text(const char* key) const = 0;
    // A bar of tab rows laid out at the skin node, not placed yet.
    virtual std::unique_ptr<CToggledControlsBarPanel> newBar(const char* path) = 0;
    // Places the bar in the lobby where the skin lays it out.
    virtual void placeBar(CToggledControlsBarPanel& bar) = 0;
    virtual gui::CVLayout& layout() = 0;
};

// The lobby's tab rows: the shared rows' groups with the lobby-type one and the game-type tabs
// with their tree, and the rules that read the section and the list filter's values from what is
// checked. GUI thread only.
class CLobbyTabs : public CTabRowGroups {
public:
    enum : int {
        kLobbyPokerTab = 11998,
        kLobbyCasinoTab = 11999,
        kFirstGameTypeTab = 10823,
        kScheduledSngTab = 10072,
    };
    static constexpr int kGameTypeTabCount = 50;
    // The place of the top row's first tab, the cash-games menu.
    static constexpr int kRootFirstTab = 45;
    static constexpr int kSpecialViewCount = 10;
    // The special sections by their place among the ten special section numbers.
    enum SpecialSection : int {
        kAllGamesSection,
        kOmahaGamesSection,
        kStudGamesSection,
        kLowballGamesSection,
        kGroupActivitySection,
        kRapidSection,
        kPromotionsSection,
        kRewardsSection,
        kMixedGamesSection,
        kReservedSection,
    };

    // The filter tab rows, in the order the lobby lays them out.
    enum class Row { kPot, kScheduled, kSng, kSpecialTourn, kStakes, kGroupActivity, kMoney };
    // What a click on a tab changed.
    enum class Click {
        kNoTab,      // the button is no tab of these rows
        kUnchanged,  // the tab was already checked
        kLobbyType,  // the poker or casino page was chosen
        kSection,    // the scheduled row's choice changed the section
        kKind,       // a scheduled or sit-and-go kind: the special kinds' row may show or hide
        kFilter,     // another filter tab
    };

    explicit CLobbyTabs(ILobbyTabsHost& host);
    ~CLobbyTabs();

    // The layout groups of the lists each game-type tab opens.
    struct ListGroups {
        int tables = 0;
        int chinese = 0;
        int openFace = 0;
        int allGames = 0;
        int mixed = 0;
        int tournaments = 0;
        int sitAndGo = 0;
        int spinAndGo = 0;
    };

    // ---- the build, in the lobby's order; each row keeps its buttons and choice once filled ----
    // The pot, scheduled, sit-and-go and special rows where the skin has their containers,
    // and the stakes and group-activity buttons (a missing node leaves the rest of its row).
    void createFilterRows();
    // The poker and casino tabs; without a saved choice the poker one is checked.
    void createLobbyTypeTabs();
    // The money tabs; a missing node leaves the row unfilled in this build.
    void createMoneyTypeTabs();
    // The stakes and group-activity groups, filled only when all of their buttons were made.
    void fillStakesAndGroupActivity();
    // The game-type bars placed again (made where the skin has them, closed where it has not)
    // and the tab rows laid out in them, or straight in the lobby, in front of the layout's
    // other groups; the rows' group ids are appended to groupIds. The tab group is filled at
    // the first build only, so that the tabs' places never change.
    void createGameTypeTabs(const ListGroups& lists, std::vector<int>& groupIds);
    // Whether a definition takes a bar (its entries by tab key, not empty).
    bool findToggledBar(const std::map<int, CGameTypeTab*>& bar,
                        const ToggledBarDefinition& definition,
                        const std::map<int, bool>& savedStates, TabPlacement& placement) const;
    // The bar of a tab row, null when the skin has none.
    CToggledControlsBarPanel* toggledBar(int barKey) const;
    // The layout groups of the top row and of the cash-games row, 0 before a build.
    int rootBarGroupId() const { return m_rootBarGroupId; }
    int cashGamesBarGroupId() const { return m_cashGamesBarGroupId; }
    // The shared rows' checked places, then the lobby-type row's.
    std::vector<int> checkedPlaces() const;
    void checkPlaces(const std::vector<int>& places);
    // The lobby's layout is made anew: the tab tree and its rows' groups go.
    void forgetLayoutRows();
    // The bars close with the lobby's window.
    void closeBars();
    // The row's tab windows for the layout: every tab, or only those made. The scheduled row
    // leaves out a sit-and-go tab the skin does not have.
    std::vector<scl::IWindow*> rowWindows(Row row, bool onlyCreated);

    // A tab was clicked: it is checked and its row's choice saved. The lobby-type row saves
    // nothing; a plain filter tab already checked changes nothing. The current section is
    // the lobby's shown one, to tell whether the scheduled row's click changed it.
    Click onTabClicked(scl::IButton* button, int currentSection, bool built);

    // Checks a game-type tab by control id, else the fallback id, else the top row's first tab
    // (a menu tab: the tab chosen under it last), shows the tabs over it as chosen and saves
    // the choice; null when no tab was built.
    CGameTypeTab* chooseGameType(int id, int fallbackId);
    // The saved game-type tab's id and the top row's first tab's as its fallback; none while
    // the top row has no tabs.
    std::optional<std::pair<int, int>> savedGameType() const;

    // ---- the section rules ----
    // Whether the lobby-type row chose the casino page.
    bool isCasinoLobby() const;
    // The section the tabs choose: -1 off the poker page, 33 for the scheduled row's
    // sit-and-go tab on the tournaments page, else the game-type tab's place.
    int computeSection() const;
    // The section of the family a menu tab lists whole; -1 for any other tab.
    int familySectionOfTab(const scl::IButton* tab) const;
    // The family menu tab whose list the section is, -1 for another section.
    int familyTabOfSection(int section) const;
    // Whether a section is that special section; never while its number is -1.
    bool isSpecialSection(int section, SpecialSection which) const;
    // A tables section on the poker page: 0 to 31 or one of the special tables sections.
    bool isTablesSection(int section) const;
    // The game types the tables bar offers in a tables section; null offers every type
    // without a choice.
    const std::vector<std::int32_t>* offeredTableGameTypes(int section) const;
    CLobbyTabValues tabValues() const;
    // The money type of the checked money tab, else the room's default.
    std::int32_t filterMoneyType() const;

    // ---- the groups ----
    scl::IButton* gameTypeTab(int position) const {
        return m_gameTypeTabs.at(static_cast<std::size_t>(position)).get();
    }
    const std::vector<std::unique_ptr<scl::IButton>>& gameTypeTabs() const {
        return m_gameTypeTabs;
    }
    scl::CButtonsGroup& lobbyTypeGroup() { return m_lobbyTypeGroup; }
    const scl::CButtonsGroup& lobbyTypeGroup() const { return m_lobbyTypeGroup; }
    // The section number of each special section, -1 until the game-type tabs are built.
    const std::array<int, kSpecialViewCount>& specialViews() const { return m_specialViews; }
    void setSpecialViews(const std::array<int, kSpecialViewCount>& views) {
        m_specialViews = views;
    }
    // The game-type tab tree of the last build.
    std::vector<std::unique_ptr<CGameTypeTab>>& gameTabEntries() { return m_gameTabEntries; }
    const std::vector<std::unique_ptr<CGameTypeTab>>& gameTabEntries() const {
        return m_gameTabEntries;
    }

private:
    scl::CButtonsGroup& group(Row row);
    // Makes the row's first count tabs; a missing node throws and leaves the rest unmade.
    void createTabs(Row row, std::size_t count);
    // Fills the row's group once and checks its saved tab.
    void fillOnce(Row row);

    void createGameTypeBar(const char* path, int barKey);
    static void closeBar(std::unique_ptr<CToggledControlsBarPanel>& bar);

    ILobbyTabsHost& m_host;
    scl::CButtonsGroup m_lobbyTypeGroup;
    std::vector<std::unique_ptr<scl::IButton>> m_gameTypeTabs;
    std::array<int, kSpecialViewCount> m_specialViews{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<std::unique_ptr<CGameTypeTab>> m_gameTabEntries;
    // The bars of the tab rows by bar key; they outlive a rebuild.
    std::map<int, std::unique_ptr<CToggledControlsBarPanel>> m_toggledBars;
    // Whether each bar showed its more button when this build began.
    std::map<int, bool> m_barMoreShown;
    int m_rootBarGroupId = 0;
    int m_cashGamesBarGroupId = 0;
};

}  // namespace Zevaz::forms
