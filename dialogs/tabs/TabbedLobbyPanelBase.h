#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// A bar of tab buttons over one child panel per tab: a tab's panel is made the first time the
// tab is selected and kept; switching hides and shows. What the tabs hold is the derived
// panel's affair (its buttons, its default tab and the factory of a tab's panel).
class ITabbedLobbyPanelBase : public scl::IButtonEvents {
public:
    using TabPanels = std::vector<std::pair<std::int32_t, gui::IZevazPanel*>>;

    ~ITabbedLobbyPanelBase() override;

    void onButtonClicked(scl::IButton* button) override { onTabButtonClicked(button); }
    // Selects the clicked tab; derived panels pass on every button that is not theirs.
    virtual void onTabButtonClicked(scl::IButton* button);
    void setLinkedObject(void* object) { m_linkedObject = object; }
    void setLinkedData(void* data) { m_linkedData = data; }
    void* linkedObject() const { return m_linkedObject; }
    void* linkedData() const { return m_linkedData; }

    // Creates or binds the tab buttons; new ones are appended to tabButtons().
    virtual void createTabButtons() = 0;
    // The tab selected when none is current; null selects nothing.
    virtual scl::IButton* defaultTabButton() = 0;
    virtual std::int32_t tabIdForControlId(std::int32_t controlId) const { return controlId; }
    // A tab's panel, not yet placed; null for an id without a tab. The host takes it.
    virtual gui::IZevazPanel* createTabPanel(std::int32_t controlId) = 0;
    virtual void selectTab(std::int32_t controlId);
    virtual void onTabPanelCreated(std::int32_t /*controlId*/, gui::IZevazPanel* /*panel*/) {}

    gui::IZevazPanel* addTabPanel(std::int32_t tabId, gui::IZevazPanel* panel);
    scl::IButton* tabButtonById(std::int32_t controlId) const;
    TabPanels::iterator findTabPanel(std::int32_t controlId);
    gui::IZevazPanel* currentTabPanel();
    void hideOtherTabPanels(std::int32_t tabId);
    scl::IButton* leftmostEnabledTabButton() const;
    void selectTabByIndex(std::int32_t index);

    const std::vector<std::unique_ptr<scl::IButton>>& tabButtons() const { return m_tabButtons; }
    const TabPanels& tabPanels() const { return m_tabPanels; }
    const scl::CButtonsGroup& tabGroup() const { return m_group; }
    scl::IStatic& tabBarBackground() { return *m_background; }

protected:
    explicit ITabbedLobbyPanelBase(int windowKind);

    // The host as a dialog of the framework.
    virtual gui::IZevazDialog& hostDialog() = 0;
    virtual scl::IWindow& hostWindow() = 0;
    // Places a tab's panel in the host through its outermost dialog (the host itself when it
    // has none); null when placing failed and the panel was disposed of.
    virtual gui::IZevazPanel* placeTabPanel(gui::IZevazPanel* panel) = 0;
    // The layout pass after the base panel's own part.
    void layOutTabs();
    // Closes and deletes every tab panel.
    void closeTabPanels();
    std::vector<std::unique_ptr<scl::IButton>>& mutableTabButtons() { return m_tabButtons; }

private:
    static void deleteTabPanel(gui::IZevazPanel* panel);

    void* m_linkedObject = nullptr;
    void* m_linkedData = nullptr;
    std::unique_ptr<scl::IStatic> m_background;
    scl::CButtonsGroup m_group;
    std::vector<std::unique_ptr<scl::IButton>> m_tabButtons;
    TabPanels m_tabPanels;
};

// The host over a panel base: the widget panel or the QML one.
template <class T>
class CTabbedLobbyPanelBaseImpl : public T, public ITabbedLobbyPanelBase {
public:
    CTabbedLobbyPanelBaseImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                              gui::CZevazDialogsHolder* owner)
        : T(dataModel, pump, owner, false), ITabbedLobbyPanelBase(T::kind()) {
        this->setDeleteWhenFinished(false);  // its owner deletes it
    }
    ~CTabbedLobbyPanelBaseImpl() override { closeTabPanels(); }

    void createControls() override {
        T::createControls();
        layOutTabs();
    }
    void onClose(int code) override {
        closeTabPanels();
        T::onClose(code);
    }

protected:
    gui::IZevazDialog& hostDialog() override { return *this; }
    scl::IWindow& hostWindow() override { return *this; }
    gui::IZevazPanel* placeTabPanel(gui::IZevazPanel* panel) override {
        using Dialog = std::conditional_t<std::is_base_of_v<gui::CWidgetZevazDialog, T>,
                                          gui::CWidgetZevazDialog, gui::CQuickZevazDialog>;
        Dialog* through = this;
        if (auto* outer = dynamic_cast<Dialog*>(this->topLevelWindow(true)))
            through = outer;
        return through->createPanel(
            this, [panel] { return panel; }, true, true);
    }
};

}  // namespace Zevaz::forms
