#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/viewstack/ViewStackController.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/tabs/TabbedLobbyPanelBase.h"
#include "table/panels/chat/TableChatPanel.h"

namespace Zevaz::gui {
class CGameDataHelperBase;
class CGameOptionsHolder;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class ITablePlayerNotes;

// A table window's tabbed panel of the chat, the notes on other players, the player's
// statistics and the table information, with Close and (when the skin has them) expand and
// collapse buttons that animate it between the skin's normal and "_expanded" places.
//
// A table window makes it with
//   createPanel(this, [this] { return new CTableChatNotesStatInfoPanel(dataModel(), pump(),
//       this, this, gameData(), this, &chatList, notes, ownerHolder()); }, true, true)
// and shows it with showPanel(); it needs "/tablechatnotesstatinfopanel" in the table skin.
class CTableChatNotesStatInfoPanel : public CTabbedLobbyPanelBaseImpl<gui::CWidgetZevazPanel> {
public:
    enum : int {
        kChatTab = 11648,
        kStatTab = 11649,
        kInfoTab = 11654,
        kNotesTab = 11718,
        kCloseId = 7,
    };

    CTableChatNotesStatInfoPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::IZevazDialog* owner, gui::CZevazDialogsHolder* ownerHolder,
                                 gui::CGameDataHelperBase* gameData,
                                 gui::CGameOptionsHolder* tableOptions,
                                 const gui::CGameOptionsHolder* appOptions,
                                 const CTableChatList* chatList, ITablePlayerNotes* notes,
                                 gui::CZevazDialogsHolder* tableWindows);
    ~CTableChatNotesStatInfoPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    // The layout of the panel folded or expanded.
    kel::base::CStringUtf8 layoutPathFor(bool expanded) const;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override { return *m_ownerResLoader; }
    CGlobalStrings* skinStrings() const override { return m_ownerStrings; }
    void createControls() override;
    void refresh() override;
    bool canClose(int code) override;
    void panelHook() override;
    void onViewDidResize(scl::CViewStackController* controller, scl::IWindow* view,
                         bool animated) override;

    void onTabButtonClicked(scl::IButton* button) override;
    void createTabButtons() override;
    scl::IButton* defaultTabButton() override { return leftmostEnabledTabButton(); }
    gui::IZevazPanel* createTabPanel(std::int32_t tabId) override;
    void onTabPanelCreated(std::int32_t tabId, gui::IZevazPanel* panel) override;
    gui::IZevazPanel* placeTabPanel(gui::IZevazPanel* panel) override;

    // Shown again on the notes tab, the notes open their players list again (it went when the
    // panel was hidden).
    void showPanel() override;
    // Closes with the result: -1 ends the panel, any other result hides it.
    void closePanel(int result);
    void setDealerChatShown(bool disableDealerChat);
    void toggleExpanded();
    // Made again in its window's rebuilt form (another language or size): shown or hidden,
    // folded or expanded and on the tab the player left it.
    void rebuildInWindow();

    bool isExpanded() const { return m_expanded; }
    bool isAnimating() const { return static_cast<bool>(m_controller); }
    const scl::CPosition& normalGeometry() const { return m_normalGeometry; }
    const scl::CPosition& expandedGeometry() const { return m_expandedGeometry; }
    gui::IZevazPanel* tabPanel(std::int32_t tabId) const;
    scl::CWidgetButton& expandButton() { return *m_expandButton; }
    scl::CWidgetButton& collapseButton() { return *m_collapseButton; }

private:
    bool showsStatistics() const;
    scl::CPosition readGeometry(bool expanded) const;
    // A geometry of the skin where the owner's rule puts it at the window's present size.
    scl::CPosition placeOnOwner(const scl::CPosition& geometry) const;
    void relayoutAfterExpand();
    // Places the panel's window anew at its present layout path, on the given tab.
    void placeAnew(std::int32_t checkedTab);
    void stopResize();

    gui::IZevazDialog* m_owner;
    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    gui::CGameDataHelperBase* m_gameData;
    gui::CGameOptionsHolder* m_tableOptions;
    const gui::CGameOptionsHolder* m_appOptions;
    const CTableChatList* m_chatList;
    ITablePlayerNotes* m_notes;
    gui::CZevazDialogsHolder* m_tableWindows;
    bool m_chineseLayout = false;
    bool m_expanded = false;
    // The tab checked when the change began: a resize on the way may rebuild the tab bar.
    std::int32_t m_checkedTab = -1;
    scl::CPosition m_normalGeometry;
    scl::CPosition m_expandedGeometry;
    std::unique_ptr<scl::CViewStackController> m_controller;
    std::unique_ptr<scl::CWidgetButton> m_expandButton;
    std::unique_ptr<scl::CWidgetButton> m_collapseButton;
    std::unique_ptr<scl::CWidgetButton> m_closeButton;
};

}  // namespace Zevaz::forms
