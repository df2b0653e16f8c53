// The extended lobby's views and tab groups.

#include <QString>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "lobby/shared/SavedTabGroup.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "protocol/records/Currency.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Game letters of the game-type group's positions; 0 where the button is no game tab.
constexpr std::int32_t kGameLetters[] = {'H', 'O', 'P', 'X', 'Y', 'S', 'T', 'R', 'N',
                                         'F', 0,   'I', 'L', 'M', 'D', 'B', 'E', 'C'};

// The sit-and-go place of the scheduled-type group.
constexpr int kScheduledSitAndGo = 3;

constexpr int kScheduledRegularId = 10970;
constexpr int kScheduledSitAndGoId = 10972;
constexpr int kScheduledSatelliteId = 10973;
constexpr int kScheduledSpecialId = 10974;
constexpr int kSngAllId = 10975;
constexpr int kSngSatelliteId = 10979;
constexpr int kSngSpecialId = 10980;
constexpr int kCashHoldemId = 10992;
constexpr int kCashOtherId = 10995;

}  // namespace

// ---- views ----

bool CMainLobbyExtended::isTabAt(int index) const {
    return m_currentTab >= 0 && m_currentTab == index;
}

bool CMainLobbyExtended::isSitAndGoView() const {
    return isTabAt(kSitAndGoTabIndex) ||
           (isTabAt(kTournamentsTabIndex) && m_currentScheduledTab == kScheduledSitAndGo);
}

bool CMainLobbyExtended::isTournamentsView() const {
    return isTabAt(kTournamentsTabIndex) || isSitAndGoView() || isMyTournamentsView() ||
           isSpinAndGoView() || isPromotionsView();
}

bool CMainLobbyExtended::isCashGamesHoldem() const {
    return isCashGamesView() && m_cashGamesTypeGroup.checkedIndex() == 0;
}
bool CMainLobbyExtended::isCashGamesOmaha() const {
    return isCashGamesView() && m_cashGamesTypeGroup.checkedIndex() == 1;
}
bool CMainLobbyExtended::isCashGamesChinese() const {
    return isCashGamesView() && m_cashGamesTypeGroup.checkedIndex() == 2;
}
bool CMainLobbyExtended::isCashGamesOther() const {
    return isCashGamesView() && m_cashGamesTypeGroup.checkedIndex() == 3;
}

bool CMainLobbyExtended::hasAppServer() const {
    return dataModel()->serverManager().findAppServer() != nullptr;
}

bool CMainLobbyExtended::gameServerStateIs(std::int32_t state) const {
    return dataModel()->serverInfos().getFirstGameServer().connectionState == state;
}

std::int32_t CMainLobbyExtended::gameTypeOfTab(const scl::IButton* tab) const {
    for (std::size_t i = 0; tab && i < std::size(kGameLetters); ++i)
        if (m_gameTabs[i].get() == tab)
            return kGameLetters[i];
    return 0;
}

scl::IButton* CMainLobbyExtended::tabOfGameType(std::int32_t letter) const {
    for (std::size_t i = 0; letter != 0 && i < std::size(kGameLetters); ++i)
        if (kGameLetters[i] == letter)
            return m_gameTabs[i].get();
    return nullptr;
}

scl::CGrid* CMainLobbyExtended::currentGrid() {
    if (m_currentTab < 0)
        return nullptr;
    if (isTournamentsView()) {
        if (isPromotionsView())
            return gridAt("/promotions-grid");
        if (isMyTournamentsView())
            return gridAt("/my-tournaments-grid");
        if (isSpinAndGoView())
            return gridAt("/spin-and-go-grid");
        return gridAt(isSitAndGoView() ? "/sitandgo-grid" : "/tournaments-grid");
    }
    const std::int32_t letter = gameTypeOfTab(m_gameTypeTabs.buttonAt(m_currentTab));
    if (letter == 'N')
        return gridAt("/game-tables-chinese-grid");
    if (isOpenFaceLetter(letter))
        return gridAt("/game-tables-chinese-openface-grid");
    return gridAt("/game-tables-grid");
}

// ---- tab groups ----

void CMainLobbyExtended::selectGameTypeTab(int id) {
    if (m_gameTypeTabs.checkedId() == id)
        return;
    onGameTypeTab(id);
    refreshLobbyMode();
    const auto checkedAt = [this](int index) {
        scl::IButton* tab = m_gameTypeTabs.buttonAt(index);
        return tab && tab->window().isCreated() && m_gameTypeTabs.checkedButton() == tab;
    };
    if (checkedAt(kTournamentsTabIndex))
        onScheduledTypeTab(m_scheduledTypeGroup.checkedId());
    else if (checkedAt(kSitAndGoTabIndex))
        onSitAndGoTypeTab(m_sngTypeGroup.checkedId());
    else if (checkedAt(kCashGamesTabIndex))
        onCashGamesTypeTab(m_cashGamesTypeGroup.checkedId());
    updateGameTypeBanner();
}

void CMainLobbyExtended::showSection(const char* name, bool shown) {
    const auto found = m_sectionOf.find(name);
    if (found == m_sectionOf.end())
        return;
    if (shown)
        m_layoutSections.showGroup(found->second);
    else
        m_layoutSections.hideGroup(found->second);
}

void CMainLobbyExtended::onGameTypeTab(int id) {
    CGameTypeTab* chosen = nullptr;
    for (const auto& item : m_gameTypeItems) {
        const int buttonId = item->tabButton && item->tabButton->window().isCreated()
                                 ? item->tabButton->window().controlId()
                                 : -1;
        if (buttonId == id) {
            chosen = item.get();
            break;
        }
    }
    if (!chosen) {
        cc::CAppSettings().remove(LobbyExSettingKeys::kGameType);
        return;
    }
    std::vector<int> shown = chosen->groupIds;
    scl::IButton* target = chosen->tabButton;
    if (chosen->firstChildButton) {
        target = chosen->firstChildButton;
        m_gameTypeTabs.check(target);
        if (target->window().isCreated())
            cc::CAppSettings().setInt(LobbyExSettingKeys::kGameType, target->window().controlId());
        for (const auto& item : m_gameTypeItems)
            if (item->tabButton == target && item.get() != chosen)
                shown = item->groupIds;
    } else {
        m_gameTypeTabs.check(chosen->tabButton);
        if (chosen->opener)
            chosen->opener->firstChildButton = chosen->tabButton;
        cc::CAppSettings().setInt(LobbyExSettingKeys::kGameType, id);
    }
    // The menu tab of the chosen family stays marked beside the checked family tab.
    const CGameTypeTab* menu = chosen->firstChildButton ? chosen : chosen->opener;
    for (const auto& item : m_gameTypeItems)
        if (item->tabButton && item->tabButton->window().isCreated())
            m_gameTypeTabs.setHighlighted(item->tabButton, item.get() == menu);

    // A family tab on the bar's other page turns the bar, without animation.
    for (auto& [key, bar] : m_tabBars) {
        if (!bar || !target->window().isCreated())
            continue;
        const scl::IControl* control = &target->control();
        if (bar->isOnCollapsedPage(control) && !bar->isCollapsed())
            bar->collapse(false);
        else if (bar->isOnExpandedPage(control) && bar->isCollapsed())
            bar->showMorePage(false);
    }

    if (!shown.empty() && !m_sectionIds.empty()) {
        const auto chosenIs = [this, id](int index) {
            scl::IButton* tab = m_gameTypeTabs.buttonAt(index);
            return tab && tab->window().isCreated() && tab->window().controlId() == id;
        };
        const bool holdem = chosenIs(0);
        const bool tournaments = chosenIs(kTournamentsTabIndex);
        const bool sitAndGo = chosenIs(kSitAndGoTabIndex);
        const bool spin = chosenIs(kSpinAndGoTabIndex);
        const bool mine = chosenIs(kMyTournamentsTabIndex);
        const bool cash = chosenIs(kCashGamesTabIndex);
        const bool promotions = chosenIs(kPromotionsTabIndex);
        const auto sectionIs = [this](int sectionId, const char* name) {
            const auto found = m_sectionOf.find(name);
            return found != m_sectionOf.end() && found->second == sectionId;
        };
        for (const int section : m_sectionIds) {
            const bool member = std::find(shown.begin(), shown.end(), section) != shown.end();
            bool on = member;
            if (section == m_mainRowSection)
                on = true;
            else if (sectionIs(section, "pot"))
                on = holdem || mine || member;
            else if (sectionIs(section, "scheduled"))
                on = tournaments || member;
            else if (sectionIs(section, "sng"))
                on = sitAndGo || member;
            else if (sectionIs(section, "cash") || sectionIs(section, "cash-panel"))
                on = cash || member;
            else if (sectionIs(section, "spin-panel"))
                on = spin || member;
            else if (sectionIs(section, "stakes"))
                on = (tournaments || sitAndGo || spin || cash || promotions) ? member : true;
            else if (sectionIs(section, "action"))
                on = (spin || cash) ? member : true;
            if (on)
                m_layoutSections.showGroup(section);
            else
                m_layoutSections.hideGroup(section);
        }
    }
    if (isCreated())
        m_layoutSections.relayout();
}

void CMainLobbyExtended::applyTabGroup(scl::CButtonsGroup& group, int id, const char* key) {
    if (chooseSavedTab(group, id, key, false))
        m_lists->refreshList();
}

void CMainLobbyExtended::onPotTypeTab(int id) {
    applyTabGroup(m_potTypeGroup, id, LobbyExSettingKeys::kPotType);
}

void CMainLobbyExtended::onSpecialTournamentTypeTab(int id) {
    applyTabGroup(m_specialTournTypeGroup, id, LobbyExSettingKeys::kSpecialTournType);
}

void CMainLobbyExtended::onStakesTab(int id) {
    applyTabGroup(m_stakesGroup, id, LobbyExSettingKeys::kStakes);
}

void CMainLobbyExtended::onScheduledTypeTab(int id) {
    chooseSavedTab(m_scheduledTypeGroup, id, LobbyExSettingKeys::kScheduledType, true);
    m_currentScheduledTab = m_scheduledTypeGroup.checkedIndex();
    const bool sitAndGo = id == kScheduledSitAndGoId;
    showSection("/tournaments-grid", !sitAndGo);
    showSection("/sitandgo-grid", sitAndGo);
    if (scl::CGrid* grid = gridAt("/sitandgo-grid"); grid->isCreated())
        grid->setEnabled(sitAndGo);
    if (scl::CGrid* grid = gridAt("/tournaments-grid"); grid->isCreated())
        grid->setEnabled(!sitAndGo);
    if (id == kScheduledRegularId || id == kScheduledSatelliteId) {
        showSection("stakes", true);
        showSection("special", false);
    } else if (id == kScheduledSpecialId) {
        showSection("stakes", false);
    } else {
        showSection("stakes", false);
        showSection("special", false);
    }
    if (isCreated())
        m_layoutSections.relayout();
    m_lists->refreshList();
}

void CMainLobbyExtended::onSitAndGoTypeTab(int id) {
    chooseSavedTab(m_sngTypeGroup, id, LobbyExSettingKeys::kSnGType, true);
    if (id == kSngAllId || id == kSngSatelliteId) {
        showSection("stakes", false);
        showSection("special", false);
    } else if (id == kSngSpecialId) {
        showSection("stakes", false);
    } else if (id > kSngAllId && id < kSngSatelliteId) {
        showSection("special", false);
        showSection("stakes", true);
    }
    if (isCreated())
        m_layoutSections.relayout();
    m_lists->refreshList();
}

void CMainLobbyExtended::onCashGamesTypeTab(int id) {
    chooseSavedTab(m_cashGamesTypeGroup, id, LobbyExSettingKeys::kCashGamesType, true);
    const bool known = id >= kCashHoldemId && id <= kCashOtherId;
    if (known) {
        showSection("cash-panel", id != kCashOtherId);
        showSection("/game-tables-grid", id == kCashOtherId);
    }
    if (isCreated())
        m_layoutSections.relayout();
    m_lists->tablesList().clear();
    m_lists->refreshList();
    static constexpr std::int32_t kPanelGames[] = {'H', 'O', 'I', 'S'};
    m_cashGamesPanel->setGameType(known ? kPanelGames[id - kCashHoldemId] : 0);
    m_lists->requestList(true);
}

}  // namespace Zevaz::forms
