#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "table/panels/chat/TableChatPanel.h"

namespace Zevaz::cdm {
class CLobbyChatStore;
}

namespace Zevaz::forms {

// The layout path of the chat selector for a table window's form.
kel::base::CStringUtf8 selectorLayoutPath(int orientation, const gui::CResLoader& res, bool phone,
                                          bool chinese);

// The chat of a table window whose skin offers the choice between the table chat (an embedded
// table chat panel) and the lobby chat, with an unread counter beside each choice.
class CTableChatSelectorPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    enum : int { kCloseId = 7, kTableChatId = 11765, kLobbyChatId = 11766 };
    // Posted when the lobby chat's unread count changed.
    static constexpr std::int32_t kLobbyUnreadChanged = 92;

    CTableChatSelectorPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* owner,
                            gui::CGameDataHelperBase* gameData,
                            gui::CGameOptionsHolder* tableOptions,
                            const gui::CGameOptionsHolder* appOptions,
                            const CTableChatList* chatList, cdm::CLobbyChatStore* lobbyChat);
    ~CTableChatSelectorPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    void selectChat(int id);
    void setTableUnread(std::uint32_t count);
    void setDealerChatShown(bool disableDealerChat);
    void updateCounters();

    std::uint32_t tableUnread() const { return m_tableUnread; }
    int checkedChat() const { return m_chatGroup.checkedId(); }
    CTableChatPanel* tableChat() const { return m_tableChat; }
    scl::CWidgetButton& closeButton() { return *m_closeButton; }
    scl::CWidgetStatic& tableUnreadLabel() { return *m_tableUnreadLabel; }
    scl::CWidgetStatic& lobbyUnreadLabel() { return *m_lobbyUnreadLabel; }

private:
    gui::IZevazDialog* m_owner;
    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    gui::CGameDataHelperBase* m_gameData;
    bool m_chineseLayout = false;
    gui::CGameOptionsHolder* m_tableOptions;
    const gui::CGameOptionsHolder* m_appOptions;
    const CTableChatList* m_chatList;
    cdm::CLobbyChatStore* m_lobbyChatStore;
    std::uint32_t m_tableUnread = 0;
    std::unique_ptr<scl::CWidgetButton> m_closeButton;
    std::unique_ptr<scl::CWidgetButton> m_tableButton;
    std::unique_ptr<scl::CWidgetButton> m_lobbyButton;
    scl::CButtonsGroup m_chatGroup;
    std::unique_ptr<scl::CWidgetStatic> m_tableUnreadLabel;
    std::unique_ptr<scl::CWidgetStatic> m_lobbyUnreadLabel;
    gui::CPanelRef<gui::IZevazPanel> m_tableChatPanel;
    gui::CPanelRef<CTableChatPanel> m_tableChat;
    // Never made here: the lobby view is a panel of its own that a window may hand in.
    gui::CPanelRef<gui::IZevazPanel> m_lobbyChat;
};

}  // namespace Zevaz::forms
