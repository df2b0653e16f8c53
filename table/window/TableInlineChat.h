#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "table/panels/chat/ChatHistoryView.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz::cdm {
class CClientDataModel;
class CNotification;
}  // namespace Zevaz::cdm

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::gui {
class CGameDataHelperBase;
class CGameOptionsHolder;
class CTableBinding;
class CResLoader;
class IZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CTableChatSelectorPanel;

// What the chat in the table form needs of its table window beside the table it is bound to.
class ITableInlineChatHost {
public:
    virtual ~ITableInlineChatHost() = default;
    // The window's form, where the controls are made.
    virtual scl::IWindow* form() = 0;
    // The window as requester, owner of the chat views and their game options.
    virtual gui::IZevazDialog* dialog() = 0;
    virtual gui::CResLoader& loader() = 0;
    // The skin path of a node under the window's layout path.
    virtual kel::base::CStringUtf8 nodePath(const char* name) const = 0;
    // The table's chat lines the window keeps, oldest first.
    virtual const CTableChatList& chatLines() const = 0;
    // The chat panel's selector, while the panel is one.
    virtual CTableChatSelectorPanel* chatSelectorPanel() const = 0;
    // Closes an open emoticon picker; true when one was open.
    virtual bool closeEmoticons() = 0;
    // Opens the emoticon picker, writing into the input.
    virtual void openEmoticons(scl::CWidgetRichEdit& input) = 0;
    // The tab area shows the chat, or the window has none.
    virtual bool chatTabShown() const = 0;
    virtual bool isActiveWindow() = 0;
    // The control takes the keyboard focus when the window is next activated.
    virtual void focusOnActivation(QWidget* widget) = 0;
};

// The chat a skin lays out in the table form: the chat window written as lines arrive (and
// rebuilt from the kept lines), the input sent with Enter and cleared by the room's answer, the
// dealer-chat box and the emoticons button; beside the table's chat the room's lobby chat, one
// of the two in front, with the lines each missed counted on its tab. GUI thread only.
class CTableInlineChat : public ITableChatInput {
public:
    enum InlineChatId : int {
        kChatEditId = 11604,
        kDealerChatBox = 11631,
        kChatWindowId = 11634,
        kEmoticonsButtonId = 11719,
    };
    enum ChatTabId : int {
        kTableChatTab = 11765,
        kLobbyChatTab = 11766,
        kLobbyChatWindowId = 11769,
    };

    // The controls are made of the window's kind and report their clicks to it.
    // binding: the table whose chat it is; texts and options: the window's (the dealer lines
    // shown, the blocked players); appOptions: the application's (the chat colour; null: none).
    CTableInlineChat(std::unique_ptr<ITableInlineChatHost> host, const gui::CTableBinding& binding,
                     const ILocalizedTexts& texts, const gui::CGameOptionsHolder& options,
                     const gui::CGameOptionsHolder* appOptions, int kind,
                     scl::IButtonEvents* buttons, scl::ICheckBoxEvents* boxes);
    ~CTableInlineChat() override;

    // Binds the form's chat controls and the lobby chat column; runs again on every rebuild.
    void bind();
    scl::CWidgetRichEdit& window() { return *m_window; }
    scl::CWidgetRichEdit& edit() { return *m_edit; }
    scl::ICheckBox& dealerChatBox() const { return *m_dealerChatBox; }
    scl::IButton& emoticonsButton() { return *m_emoticonsButton; }
    scl::CWidgetRichEdit& lobbyChatWindow() { return *m_lobbyChatWindow; }
    scl::IButton& tableChatTab() { return *m_tableChatTab; }
    scl::IButton& lobbyChatTab() { return *m_lobbyChatTab; }
    scl::IStatic& lobbyChatUnreadLabel() { return *m_lobbyChatUnread; }
    scl::IStatic& tableChatUnreadLabel() { return *m_tableChatUnreadLabel; }
    const gui::CChatHistoryView& lobbyChatView() const { return m_lobbyChatView; }

    // A line of the table's chat written at the end of the chat window.
    void writeLine(const CChatMessageInfo& line, bool dealerLines);
    // The chat window rebuilt from the kept lines.
    void refill();
    // The input's text goes to the table (logged in, not empty); false when nothing was sent.
    bool sendInput();
    // The room's answer to the window's chat line: a success clears the input.
    void onChatReply(const cdm::CNotification& notification);
    // The input takes the keys: now in the active window, else once the window is activated.
    void focusInput() override;
    // The input and the emoticons button are enabled while the player may chat here.
    void updateInput();
    // The input again, and the emoticons button shown where the chat is.
    void refreshInput() override;
    // The emoticon picker under the input: opens it, or closes the open one.
    void toggleEmoticons();
    // The dealer-lines option changed: the box follows, the chat window is rebuilt.
    void onDealerLinesOption(bool disableDealerChat);
    // The tab area shows another tab (chat false) or the chat tab.
    void showOnTab(bool chat);
    // The two tab buttons, shown or hidden with the expand button.
    void showTabButtons(bool shown);

    // Shows the tab's chat: the lobby's clears the lobby's unread count (every window hears
    // of it), the table's its own.
    void selectTab(int id);
    // The chat tab in front: the form's own tabs, else the chat selector panel's choice.
    int selectedTab() const;
    // The unread labels: shown beside a visible tab while its count is not 0.
    void updateUnreadCounts();
    // New lines of the lobby chat.
    void onLobbyChatLines();
    // The table's lines the player has not seen (the lobby chat in front).
    std::uint32_t tableUnread() const { return m_tableUnread; }
    void countTableUnread() { ++m_tableUnread; }
    void clearTableUnread() { m_tableUnread = 0; }

private:
    void bindLobbyChatColumn();

    std::unique_ptr<ITableInlineChatHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const gui::CGameOptionsHolder& m_options;
    const gui::CGameOptionsHolder* m_appOptions;
    std::unique_ptr<scl::CWidgetRichEdit> m_window;
    std::unique_ptr<scl::CWidgetRichEdit> m_edit;
    std::unique_ptr<scl::ICheckBox> m_dealerChatBox;
    std::unique_ptr<scl::IButton> m_emoticonsButton;
    // The lobby chat column.
    std::unique_ptr<scl::CWidgetRichEdit> m_lobbyChatWindow;
    std::unique_ptr<scl::IButton> m_tableChatTab;
    std::unique_ptr<scl::IButton> m_lobbyChatTab;
    scl::CButtonsGroup m_chatTabs;
    std::unique_ptr<scl::IStatic> m_lobbyChatUnread;
    std::unique_ptr<scl::IStatic> m_tableChatUnreadLabel;
    gui::CChatHistoryView m_lobbyChatView;
    int m_chatTab = kTableChatTab;  // kept over a rebuild of the form
    std::uint32_t m_tableUnread = 0;
};

}  // namespace Zevaz::forms
