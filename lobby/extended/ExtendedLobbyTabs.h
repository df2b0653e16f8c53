#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "dialogs/layout/VLayout.h"
#include "lobby/shared/GameTypeTabTree.h"
#include "lobby/shared/SavedTabGroup.h"

namespace Zevaz::forms {

class CToggledControlsBarPanel;

// The keys of the extended lobby's saved tab choices.
struct LobbyExSettingKeys {
    static constexpr const char* kPotType = "LobbyEx/PotType";
    static constexpr const char* kScheduledType = "LobbyEx/ScheduledType";
    static constexpr const char* kSnGType = "LobbyEx/SnGType";
    static constexpr const char* kSpecialTournType = "LobbyEx/SpecialTournType";
    static constexpr const char* kStakes = "LobbyEx/Stakes";
    static constexpr const char* kCashGamesType = "LobbyEx/CashGamesType";
    static constexpr const char* kGameType = "LobbyEx/GameType";
};

// The few extended-lobby operations its tab rows and views need: the skin's nodes and controls
// for the build, and the lists that follow a choice.
class IExtendedLobbyTabsHost {
public:
    virtual ~IExtendedLobbyTabsHost() = default;
    // Whether the skin has the node under the lobby's layout path.
    virtual bool hasNode(const char* path) const = 0;
    // Places the bar at the skin node, making it first when the entry is null (the entry is
    // set before the placing, so that a placing that throws still leaves the bar to the lobby).
    virtual void placeBar(const char* path, CToggledControlsBarPanel*& bar) = 0;
    virtual void deleteBar(CToggledControlsBarPanel* bar) = 0;
    // Makes the tab button at the skin node; throws the skin's exception when it is missing.
    virtual void createTab(int id, const char* path, scl::IButton& button) = 0;
    virtual kel::base::CStringUtf8 text(const char* key) const = 0;
    // Whether the lobby's window exists, so that its sections can be laid out.
    virtual bool windowCreated() const = 0;
    // The current list filtered again; the current list asked of the room.
    virtual void refreshList() = 0;
    virtual void requestList(bool beforeConfig) = 0;
    // The scheduled row chose or left its sit-and-go tab: only that grid takes part.
    virtual void enableSitAndGoGrid(bool sitAndGo) = 0;
    // The cash-games row chose the game (0 for none): the tables go, the panel follows.
    virtual void showCashGame(std::int32_t letter) = 0;
    // The lists, grids and boxes follow the lobby mode; changed when another tab became current.
    virtual void followLobbyMode(bool changed) = 0;
    // The banner over the lists follows the chosen tab.
    virtual void updateBanner() = 0;
};

// The extended lobby's tab rows and views: the game-type tabs with their family bars and items,
// the six filter tab groups with their saved choices, the layout sections they show and hide,
// and the questions which view is current. GUI thread only.
class CExtendedLobbyTabs {
public:
    enum : int {
        kFirstGameTypeTab = 10823,
        kLastGameTypeTab = 10851,
        kHoldemTab = 10839,
    };
    // Positions in the game-type tab group.
    enum : int {
        kTournamentsTabIndex = 18,
        kSitAndGoTabIndex = 19,
        kSpinAndGoTabIndex = 20,
        kMyTournamentsTabIndex = 21,
        kCashGamesTabIndex = 22,
        kPromotionsTabIndex = 23,
        kGameTypeGroupSize = 28,
    };
    // Bar keys of the game-type rows.
    static constexpr int kBarKeys[5] = {-1, 4, 13, 17, 24};

    // The filter rows, in the order their sections stack.
    enum class Row { kPot, kScheduled, kSng, kSpecialTourn, kStakes, kCashGames };
    struct RowDef {
        Row row;
        const CSavedTabDef* tabs;
        std::size_t count;
        const char* key;
    };
    static const std::vector<RowDef>& filterRows();

    // A layout section the lobby registers: its name (the grid's path for a grid), its
    // controls and whether they share the free height.
    struct SectionDef {
        const char* name;
        std::vector<scl::IWindow*> controls;
        bool stretch;
    };

    // The game-type buttons are made at once, of the lobby's kind, their clicks to its events.
    CExtendedLobbyTabs(IExtendedLobbyTabsHost& host, int kind, scl::IButtonEvents* events);
    ~CExtendedLobbyTabs();
    CExtendedLobbyTabs(const CExtendedLobbyTabs&) = delete;
    CExtendedLobbyTabs& operator=(const CExtendedLobbyTabs&) = delete;

    // ---- the build ----
    // Fills each filter group once with its row's buttons and checks its saved tab.
    void fillFilterGroups(const std::function<scl::IButton*(const char*)>& buttonAt);
    // A group without a checked tab gets its row's default ("all", for cash games hold'em).
    void checkDefaultTabs();
    // The bars placed again, the items and sections made at the first build (sections 1 to 17
    // from the lobby's list, then the rows'), the tabs made with fresh captions on every build.
    void createGameTypeTabs(bool rebuild, const std::vector<SectionDef>& sections);
    // The end of the first build: the saved game type with its row's choice; of a rebuild: the
    // sections measured and laid out again.
    void finishBuild(bool rebuild);
    // Whether the sections exist, that is whether the next build is a rebuild.
    bool built() const { return !m_layoutSections.groups().empty(); }
    // The checked places of the game-type tab (the current one) and of the five filter rows
    // but the cash-games one, and their checking again once the controls are made anew.
    std::vector<int> checkedPlaces() const;
    void checkPlaces(const std::vector<int>& places);
    // After the rebuild's controls: the lobby mode, the tab's sections and the scheduled row.
    void applyAfterRebuild();
    // The window closes: the bars go and the sections are forgotten.
    void closeLayout();

    // ---- choices ----
    // A click on a tab of these rows is handled; false for any other button.
    bool onTabClicked(scl::IButton* button);
    // Makes the game-type tab with this control id current (nothing for the checked one).
    void selectGameTypeTab(int id);
    // Checks the tab (a menu tab its family's current tab), shows its sections and stores it.
    void onGameTypeTab(int id);
    void onPotTypeTab(int id);
    void onScheduledTypeTab(int id);
    void onSitAndGoTypeTab(int id);
    void onSpecialTournamentTypeTab(int id);
    void onStakesTab(int id);
    void onCashGamesTypeTab(int id);
    // The current tab becomes the checked one; the lists follow.
    void refreshLobbyMode();
    // The sections laid out again, once the window exists.
    void relayout();
    // The sections read their rectangles again (the window was resized or built again) before
    // they are laid out.
    void remeasure();

    // ---- views ----
    int currentTabIndex() const { return m_currentTab; }
    bool isTabAt(int index) const { return m_currentTab >= 0 && m_currentTab == index; }
    bool isTournamentsView() const;
    bool isSitAndGoView() const;
    bool isSpinAndGoView() const { return isTabAt(kSpinAndGoTabIndex); }
    bool isPromotionsView() const { return isTabAt(kPromotionsTabIndex); }
    bool isMyTournamentsView() const { return isTabAt(kMyTournamentsTabIndex); }
    bool isCashGamesView() const { return isTabAt(kCashGamesTabIndex); }
    bool isCashGamesHoldem() const { return isCashGamesType(0); }
    bool isCashGamesOmaha() const { return isCashGamesType(1); }
    bool isCashGamesChinese() const { return isCashGamesType(2); }
    bool isCashGamesOther() const { return isCashGamesType(3); }
    bool isCashGamesSubView() const;
    // The game letter of a game tab (0 for none) and the tab of a letter (null for none).
    std::int32_t gameTypeOfTab(const scl::IButton* tab) const;
    scl::IButton* tabOfGameType(std::int32_t letter) const;
    // The letter of the current tab, 0 for none or a lobby-mode tab.
    std::int32_t currentGameType() const;
    // The place of the scheduled row's current tab, -1 before its first choice.
    int currentScheduledPlace() const { return m_currentScheduledTab; }

    // ---- what the lobby and tests read ----
    const scl::CButtonsGroup& gameTypeTabs() const { return m_gameTypeTabs; }
    const scl::CButtonsGroup& potTypeGroup() const { return m_potTypeGroup; }
    const scl::CButtonsGroup& scheduledTypeGroup() const { return m_scheduledTypeGroup; }
    const scl::CButtonsGroup& sngTypeGroup() const { return m_sngTypeGroup; }
    const scl::CButtonsGroup& specialTournTypeGroup() const { return m_specialTournTypeGroup; }
    const scl::CButtonsGroup& stakesGroup() const { return m_stakesGroup; }
    const scl::CButtonsGroup& cashGamesTypeGroup() const { return m_cashGamesTypeGroup; }
    // The game-type group's button at the place, null past its end.
    scl::IButton* gameTab(int index) const;
    const std::vector<std::unique_ptr<CGameTypeTab>>& gameTypeItems() const {
        return m_gameTypeItems;
    }
    const std::vector<int>& sectionIds() const { return m_sectionIds; }
    int mainRowSection() const { return m_mainRowSection; }
    gui::CVLayout& layoutSections() { return m_layoutSections; }
    const std::map<int, CToggledControlsBarPanel*>& tabBars() const { return m_tabBars; }

private:
    // Whether the row's first tab key is in the list; then the bar and its recorded page.
    struct BarMatch {
        const std::vector<int>* more = nullptr;
        CToggledControlsBarPanel* bar = nullptr;
        bool mainPage = true;
    };
    bool isCashGamesType(int place) const;
    scl::CButtonsGroup& group(Row row);
    // Places the bar when the skin has its node, recording the page of a bar placed again;
    // deletes a bar whose node is gone (its section forgets it first).
    void placeGameTypeBar(const char* path, int barKey);
    bool matchBar(int firstKey, const std::vector<int>& keys, int barKey, BarMatch& out);
    void registerSections(const std::vector<SectionDef>& sections);
    void showSection(const char* name, bool shown);
    bool sectionIs(int sectionId, const char* name) const;
    // The group's tab of the id, the list refreshed and the choice saved; nothing for the
    // checked tab.
    void applyTabGroup(scl::CButtonsGroup& group, int id, const char* key);
    // The tab at the place of the game-type group exists and is the checked one.
    bool checkedAt(int index) const;
    void applyCheckedRow();
    void restoreGameType();

    IExtendedLobbyTabsHost& m_host;
    // The game-type group's buttons in group order; the key-20 and lobby-mode buttons among
    // them no row makes.
    std::vector<std::unique_ptr<scl::IButton>> m_gameTabs;
    scl::CButtonsGroup m_gameTypeTabs;
    std::map<int, CToggledControlsBarPanel*> m_tabBars;
    std::map<int, bool> m_barMainPage;
    scl::CButtonsGroup m_potTypeGroup;
    scl::CButtonsGroup m_scheduledTypeGroup;
    scl::CButtonsGroup m_sngTypeGroup;
    scl::CButtonsGroup m_specialTournTypeGroup;
    scl::CButtonsGroup m_stakesGroup;
    scl::CButtonsGroup m_cashGamesTypeGroup;

    gui::CVLayout m_layoutSections;
    std::vector<int> m_sectionIds;
    std::map<std::string, int> m_sectionOf;  // section id by its name ("/tournaments-grid")
    int m_mainRowSection = 0;
    std::vector<int> m_rowSections;  // the sections of the game-type rows, in building order
    std::vector<std::unique_ptr<CGameTypeTab>> m_gameTypeItems;
    int m_currentTab = -1;
    int m_currentScheduledTab = -1;
};

}  // namespace Zevaz::forms
