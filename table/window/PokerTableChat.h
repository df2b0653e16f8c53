#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "dialogs/framework/ZevazPanel.h"
#include "protocol/messages/Message.h"
#include "services/web/NetworkClient.h"
#include "table/panels/chat/TableChatLog.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/window/TableNotifications.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz::cdm {
class CClientDataModel;
}  // namespace Zevaz::cdm

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::gui {
class CGameDataHelperBase;
class CGameOptionsHolder;
class CTableBinding;
class CTableSeatsBridge;
struct CTableAppParts;
class CResLoader;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CTableChatSelectorPanel;
class CTableInlineChat;

// What the table chat needs of its poker window beside the table it is bound to.
class IPokerTableChatHost {
public:
    virtual ~IPokerTableChatHost() = default;
    // The window's form, parent of the expand buttons.
    virtual scl::IWindow* form() = 0;
    virtual gui::CResLoader& loader() = 0;
    virtual kel::base::CStringUtf8 layoutPath() const = 0;
    // The skin lays the chat panel out as a selector of the table's and the lobby's chat.
    virtual bool skinHasChatSelector() = 0;
    virtual CTableInlineChat& formChat() = 0;
    virtual void setTimer(int id, int ms, bool repeat) = 0;
    // The chat panel: made (a selector or the plain table chat) and placed by the window.
    virtual gui::IZevazPanel* makeChatPanel(bool selector, const CTableChatList* lines,
                                            bool showErrors) = 0;
    virtual void deletePanel(gui::CPanelRef<gui::IZevazPanel>& panel) = 0;
    // Runs task later, while the window exists.
    virtual void post(std::function<void()> task) = 0;
    // The chat report waits: the busy cursor; its answer: the cursor goes and a box tells it
    // (nothing once the window is gone).
    virtual void beginReport() = 0;
    virtual void endReport(bool success, const kel::base::CStringUtf8& text,
                           const kel::base::CStringUtf8& caption) = 0;
};

// The poker window's table chat: the lines of its table and entry (kept, logged for a report,
// shown as seat balloons, counted for the unread indicator), the window's own dealer lines, the
// chat panel opened by "/btnexpandchat" and the report of a player's chat to support.
// GUI thread only.
class CPokerTableChat : public ITableChat, public ITableChatLines {
public:
    // The expand buttons are made of the window's kind and report their clicks to buttons.
    // binding: the table whose chat it is; app: the application's parts the window was given
    // (the analytics told of a line sent, the web commands and the HTTP client of a report);
    // texts and options: the window's (the dealer lines shown, a player's chat blocked); seats:
    // where the balloons show.
    CPokerTableChat(std::unique_ptr<IPokerTableChatHost> host, const gui::CTableBinding& binding,
                    const gui::CTableAppParts& app, const ILocalizedTexts& texts,
                    const gui::CGameOptionsHolder& options, gui::CTableSeatsBridge& seats, int kind,
                    scl::IButtonEvents* buttons, int expandChatId);
    ~CPokerTableChat() override;

    // Binds the expand buttons and remakes the chat panel; runs again on every rebuild.
    void bind();
    void onChatMessage(const CMessage& chat);
    void addChatLine(const CChatMessageInfo& line, bool dealerLines);
    // A line of the window's own, as the dealer's, said again in a new language.
    void addDealerLine(const Saying& say) override;
    void sayOwnDealerLinesAgain();
    void refillChatWindow() override;
    // The kept lines go, and the chat views with them (the window's own dealer lines too).
    void clearTableChat() override;
    // The dealer-lines option changed: the chat views follow.
    void onDealerLinesOption(bool disableDealerChat);

    void toggleChatPanel(bool close);
    // The panel goes with the window.
    void deletePanel() { m_host->deletePanel(m_chatPanel); }
    bool isChatPanelShown() const;
    gui::IZevazPanel* chatPanel() const { return m_chatPanel; }
    CTableChatSelectorPanel* chatSelectorPanel() const;
    CTableChatPanel* tableChatPanel() const;
    const CTableChatList& chatLines() const { return m_chatLines; }
    const gui::CTableChatLog& chatLog() const { return m_chatLog; }
    std::uint32_t chatLinesSinceRefill() const { return m_chatLinesSinceRefill; }
    scl::IButton& expandChatButton() { return *m_expandChat; }
    scl::IButton& expandChatIndicator() { return *m_expandChatIndicator; }

    // Sends the seat's player's chat lines to the room's support ("SupportMessageURL"): only
    // over https to a room host, else nothing is sent (false). The seat's report timer starts
    // with it.
    bool reportPlayerChat(std::uint32_t seat) override;

private:
    void showChatBubble(const CChatMessageInfo& line, std::uint32_t me, bool dealerLines);
    void lightChatIndicator();
    void onChatReportCompleted(bool success);

    // A chat report's completion tells the player whether the room took it; the reply is
    // the room's "ok:0:success" (the network client's own test of a POST reply).
    struct ReportEvents : cc::INetworkClientEvents {
        explicit ReportEvents(CPokerTableChat& owner) : chat(owner) {}
        void onRequestCompleted(cc::CNetworkClient*, cc::CNetworkRequest*, bool success,
                                const kel::base::CStringUtf8&) override {
            chat.onChatReportCompleted(success);
        }
        CPokerTableChat& chat;
    };

    std::unique_ptr<IPokerTableChatHost> m_host;
    const gui::CTableBinding& m_binding;
    const gui::CTableAppParts& m_app;
    const ILocalizedTexts& m_texts;
    const gui::CGameOptionsHolder& m_options;
    gui::CTableSeatsBridge& m_seats;
    const int m_expandChatId;
    gui::CTableChatLog m_chatLog;
    CTableChatList m_chatLines;
    // The window's own lines among them, as said last and how to say them again.
    struct COwnDealerLine {
        kel::base::CStringUtf8 said;
        Saying say;
    };
    std::deque<COwnDealerLine> m_ownDealerLines;
    std::uint32_t m_chatLinesSinceRefill = 0;
    bool m_chatSelector = false;
    std::unique_ptr<scl::IButton> m_expandChat;
    std::unique_ptr<scl::IButton> m_expandChatIndicator;
    gui::CPanelRef<gui::IZevazPanel> m_chatPanel;
    ReportEvents m_reportEvents{*this};
};

}  // namespace Zevaz::forms
