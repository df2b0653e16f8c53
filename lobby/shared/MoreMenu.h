#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/form/MenuEvents.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// Whether the client's menu offers a command: the lobby's menu commands. Personal statistics
// (40122) is not among them.
bool isMenuCommandAvailable(int commandId);

// One entry of the lobby's "more" menu.
struct CMoreMenuEntry {
    int commandId;
    const char* textKey;
    bool enabled;
};
// The entries in display order for the player's state; pending(type) tells whether a request
// of that message type waits for its answer.
std::vector<CMoreMenuEntry> moreMenuEntries(bool configured, bool loggedIn,
                                            const std::function<bool(std::int32_t)>& pending);

// The lobby's "more" menu: a touch list of account and help commands over the lobby, those that
// do not fit the player's state greyed out. A tap on an enabled entry closes the panel and hands
// the command to the menu sink; the cancel button or a press outside the menu area closes it.
class CMainLobbyMoreMenuPanel : public gui::CWidgetZevazPanel,
                                public scl::ITouchedListViewEvents,
                                public scl::IButtonEvents {
public:
    static constexpr const char* kDefaultLayoutPath = "/mainlobby_more_menu";

    // An empty path is the default one.
    CMainLobbyMoreMenuPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            gui::CZevazDialogsHolder* owner, scl::IMenuEvents* sink,
                            kel::base::CStringUtf8 layoutPath);
    ~CMainLobbyMoreMenuPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onButtonClicked(scl::IButton* button) override;

    int getItemCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;

    // The entries again from the data model's state.
    void rebuildMenu();
    // What a tap on a row does, at once: a disabled entry only loses the selection.
    void chooseEntry(const CMoreMenuEntry& entry);
    void closePanel(int result) { hidePanel(result); }
    const std::vector<CMoreMenuEntry>& entries() const { return m_entries; }
    scl::ITouchedListView& list() { return *m_list; }
    scl::IStatic& textBackground() { return *m_textBackground; }

private:
    scl::IMenuEvents* m_sink;  // not owned
    kel::base::CStringUtf8 m_layoutPath;
    std::vector<CMoreMenuEntry> m_entries;
    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::ITouchedListView> m_list;
    std::unique_ptr<scl::IStatic> m_version;
    std::unique_ptr<scl::IButton> m_cancel;
};

}  // namespace Zevaz::forms
