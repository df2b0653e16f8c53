/*
 * Keeps the tab buttons in step with one lazily made panel per tab and decides which panel shows.
 * A layout pass creates the existing panels again, then the background and buttons, and restores
 * the checked tab or clicks the default one. A click runs through onTabButtonClicked, which hides
 * the other tabs' panels before selectTab checks the button and finds or makes its panel. Buttons
 * are looked up by control id and panels by tab id, with tabIdForControlId leading from one to the
 * other. The panels are raw pointers owned by m_tabPanels.
 */
#include "dialogs/tabs/TabbedLobbyPanelBase.h"

#include <climits>

namespace Zevaz::forms {

ITabbedLobbyPanelBase::ITabbedLobbyPanelBase(int windowKind)
    : m_background(scl::IStatic::create(windowKind)) {}

// Deletes panels still listed without closing their forms; the host template has run
// closeTabPanels() in its own destructor by then, so the list is normally empty here.
ITabbedLobbyPanelBase::~ITabbedLobbyPanelBase() {
    for (auto& entry : m_tabPanels)
        delete entry.second;
    m_tabPanels.clear();
    m_tabButtons.clear();
    m_group.clear();
}

void ITabbedLobbyPanelBase::deleteTabPanel(gui::IZevazPanel* panel) {
    if (panel->panelForm().formWindow()->isCreated())
        panel->panelForm().closeForm(-1);
    delete panel;
}

// The list is emptied by the swap before the first panel closes, so code that runs during closing
// and looks up a tab finds none instead of a half-deleted panel.
void ITabbedLobbyPanelBase::closeTabPanels() {
    TabPanels panels;
    panels.swap(m_tabPanels);
    for (auto& entry : panels)
        deleteTabPanel(entry.second);
}

void ITabbedLobbyPanelBase::layOutTabs() {
    gui::IZevazDialog& host = hostDialog();
    gui::CResLoader& loader = host.getResLoader();
    for (auto it = m_tabPanels.begin(); it != m_tabPanels.end();) {
        loader.createPanel(&hostWindow(), -1, 0, it->second);
        if (it->second->panelForm().formWindow()->isCreated()) {
            ++it;
            continue;
        }
        // A panel whose window could not be created is dropped from the list, so the next
        // selection of its tab goes through createTabPanel again.
        delete it->second;
        it = m_tabPanels.erase(it);
    }
    // Read before createTabButtons() can touch the buttons, so that the user's tab can be restored
    // below.
    const int checked = m_group.checkedIndex();
    const kel::base::CStringUtf8 background = host.nodePath("/tabbar-bg");
    if (loader.hasNode(background))
        loader.createStatic(&hostWindow(), -1, background, 0, {}, m_background.get());
    else if (m_background->window().isCreated())
        m_background->window().destroyWindow();
    createTabButtons();
    if (m_group.isEmpty()) {
        std::vector<scl::IButton*> list;
        for (const auto& button : m_tabButtons)
            list.push_back(button.get());
        // addButtons takes a bare array without a length; the null entry marks its end.
        list.push_back(nullptr);
        m_group.addButtons(list.data());
        m_group.uncheckAll();
        if (scl::IButton* first = defaultTabButton())
            onTabButtonClicked(first);
        return;
    }
    if (checked >= 0 && checked < static_cast<int>(m_tabPanels.size()))
        m_group.checkByIndex(checked);
    else if (scl::IButton* first = defaultTabButton())
        onTabButtonClicked(first);
}

void ITabbedLobbyPanelBase::onTabButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const std::int32_t id = button->window().controlId();
    // Buttons that are not tabs also arrive here from derived panels; they must not hide anything.
    if (!tabButtonById(id))
        return;
    hideOtherTabPanels(tabIdForControlId(id));
    selectTab(id);
}

void ITabbedLobbyPanelBase::hideOtherTabPanels(std::int32_t tabId) {
    for (const auto& [tab, panel] : m_tabPanels) {
        if (tab == tabId)
            continue;
        const std::int32_t entryTab = tab;  // a structured binding cannot be captured
        // Only panels whose tab has a button are hidden; a panel added under any other tab id
        // stays as it is.
        const bool ofATab = std::any_of(
            m_tabButtons.begin(), m_tabButtons.end(), [&](const std::unique_ptr<scl::IButton>& b) {
                return tabIdForControlId(b->window().controlId()) == entryTab;
            });
        scl::IWindow* window = panel->panelForm().formWindow();
        if (ofATab && window->isCreated())
            window->show(false);
    }
}

void ITabbedLobbyPanelBase::selectTab(std::int32_t controlId) {
    m_group.checkById(controlId);
    gui::IZevazPanel* panel = nullptr;
    const auto found = findTabPanel(controlId);
    if (found != m_tabPanels.end()) {
        panel = found->second;
    } else {
        // A null from createTabPanel passes through addTabPanel, so one check covers both a
        // missing panel and a failed placement.
        panel = addTabPanel(tabIdForControlId(controlId), createTabPanel(controlId));
        if (!panel)
            return;
        onTabPanelCreated(controlId, panel);
    }
    scl::IWindow* window = panel->panelForm().formWindow();
    if (window->isCreated() && window->isHidden())
        window->setVisible(true);
}

gui::IZevazPanel* ITabbedLobbyPanelBase::addTabPanel(std::int32_t tabId, gui::IZevazPanel* panel) {
    if (!panel)
        return nullptr;
    // On failure the panel has already been disposed of, so the passed pointer must not be used
    // after this call.
    gui::IZevazPanel* placed = placeTabPanel(panel);
    if (!placed)
        return nullptr;
    scl::IWindow* window = placed->panelForm().formWindow();
    // The panel goes below the tab bar so that it cannot cover the buttons; without a background
    // the first button serves as the mark.
    if (m_background->window().isCreated())
        window->stackUnder(&m_background->window());
    else if (!m_tabButtons.empty() && m_tabButtons.front()->window().isCreated())
        window->stackUnder(&m_tabButtons.front()->window());
    m_tabPanels.emplace_back(tabId, placed);
    return placed;
}

scl::IButton* ITabbedLobbyPanelBase::tabButtonById(std::int32_t controlId) const {
    for (const auto& button : m_tabButtons)
        if (button->window().controlId() == controlId)
            return button.get();
    return nullptr;
}

ITabbedLobbyPanelBase::TabPanels::iterator ITabbedLobbyPanelBase::findTabPanel(
    std::int32_t controlId) {
    const std::int32_t tab = tabIdForControlId(controlId);
    return std::find_if(m_tabPanels.begin(), m_tabPanels.end(),
                        [tab](const auto& entry) { return entry.first == tab; });
}

gui::IZevazPanel* ITabbedLobbyPanelBase::currentTabPanel() {
    const auto found = findTabPanel(m_group.checkedId());
    return found == m_tabPanels.end() ? nullptr : found->second;
}

scl::IButton* ITabbedLobbyPanelBase::leftmostEnabledTabButton() const {
    scl::IButton* best = nullptr;
    // The comparison is strict, so of buttons at the same place the earlier one wins: lefts 120,
    // 40, 40 give the second button. Null comes back when none is created and enabled.
    int bestLeft = INT_MAX;
    for (int i = 0; i < m_group.size(); ++i) {
        scl::IButton* button = m_group.buttonAt(i);
        if (!button->window().isCreated() || !button->window().isEnabled())
            continue;
        const int left = button->control().position().left();
        if (left < bestLeft) {
            best = button;
            bestLeft = left;
        }
    }
    return best;
}

// Selecting the current tab again does nothing, and an index outside the group is ignored.
void ITabbedLobbyPanelBase::selectTabByIndex(std::int32_t index) {
    if (!hostWindow().isCreated() || index < 0 || index >= m_group.size() ||
        index == m_group.checkedIndex())
        return;
    onTabButtonClicked(m_group.buttonAt(index));
}

}  // namespace Zevaz::forms
