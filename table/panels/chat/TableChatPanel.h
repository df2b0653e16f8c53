#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/richedit/RichEdit.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "game/chat/ChatRecords.h"
#include "table/panels/chat/TablePanelPaths.h"

namespace Zevaz::gui {
class CGameDataHelperBase;
class CGameOptionsHolder;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// The chat messages a table window keeps for its chat views, oldest first.
using CTableChatList = std::deque<CChatMessageInfo>;
constexpr std::size_t kTableChatListMax = 100;
// Appends and drops the oldest beyond kTableChatListMax.
void appendToTableChatList(CTableChatList& list, const CChatMessageInfo& message);

// The chat of one table window: the read-only history of the window's chat list, the input
// with its Send button, the dealer-chat box, the emoticon picker and Close. Close and clicks
// beside the controls only hide it (it keeps its unsent text); a close with -1 ends it.
class CTableChatPanel : public gui::CWidgetZevazPanel,
                        public scl::IButtonEvents,
                        public scl::IRichEditEvents,
                        public scl::ICheckBoxEvents,
                        public gui::CZevazDialogsHolder {
public:
    enum : int {
        kInputId = 11604,
        kSendId = 11605,
        kHistoryId = 11634,
        kDealerChatId = 11631,
        kEmoticonsId = 11719,
        kCloseId = 7,
    };
    // The history is rebuilt from the window's list once this many lines were appended.
    static constexpr std::uint32_t kRebuildAt = 150;

    // tableOptions: the table window's copy of the player's options (the blocked authors; null:
    // none is blocked); appOptions: the application's (the chat colour; null: none).
    CTableChatPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* owner,
                    gui::CGameDataHelperBase* gameData, gui::CGameOptionsHolder* tableOptions,
                    const gui::CGameOptionsHolder* appOptions, const CTableChatList* chatList,
                    const kel::base::CStringUtf8& layoutPath);
    ~CTableChatPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;

    bool onShortcutKey(int key, int modifiers, const kel::base::CStringUtf8& text,
                       int nativeKey) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;

    void onButtonClicked(scl::IButton* button) override;
    void onRichEditTextChanged(scl::IRichEdit* /*edit*/) override {}
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    void rebuildChatHistory();
    // A line the table window says itself (no chat message of the room carries it).
    void appendLine(const CChatMessageInfo& line);
    void setDealerChatShown(bool disableDealerChat);
    void setLayoutPath(const kel::base::CStringUtf8& path);
    // An embedded chat shows no Close of its own: the selector's closes the chat.
    void setEmbedded(bool embedded);
    // What Close does instead of hiding this panel: an embedded chat closes the selector that
    // holds it, which would otherwise stay behind as an empty strip.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }
    bool isEmbedded() const { return m_embedded; }
    bool hideParentExpandButton() const { return m_hideParentExpandButton; }
    std::uint32_t shownCount() const { return m_shownCount; }

    scl::CWidgetRichEdit& input() { return *m_input; }
    scl::CWidgetRichEdit& history() { return *m_history; }
    scl::CWidgetButton& sendButton() { return *m_sendButton; }
    scl::CWidgetCheckBox& dealerChatBox() { return *m_dealerChatBox; }
    scl::CWidgetButton& emoticonsButton() { return *m_emoticonsButton; }
    scl::CWidgetButton& closeButton() { return *m_closeButton; }
    gui::IZevazPanel* emoticonsPanel() const { return m_emoticonsPanel; }

private:
    void send();
    bool showsDealerMessages() const;
    void appendMessages(const CMessage& chat);
    void writeLine(const CChatMessageInfo& line);
    void closeEmoticons();

    gui::IZevazDialog* m_owner;
    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    gui::CTablePanelLayoutPath m_layoutPath;
    gui::CGameDataHelperBase* m_gameData;
    gui::CGameOptionsHolder* m_tableOptions;
    const gui::CGameOptionsHolder* m_appOptions;
    const CTableChatList* m_chatList;
    kel::base::CStringUtf8 m_unsentText;
    bool m_hideParentExpandButton = false;
    bool m_embedded = false;
    std::function<void()> m_closeHandler;
    std::uint32_t m_shownCount = 0;
    std::unique_ptr<scl::CWidgetButton> m_sendButton;
    std::unique_ptr<scl::CWidgetRichEdit> m_history;
    std::unique_ptr<scl::CWidgetCheckBox> m_dealerChatBox;
    std::unique_ptr<scl::CWidgetButton> m_closeButton;
    std::unique_ptr<scl::CWidgetRichEdit> m_input;
    std::unique_ptr<scl::CWidgetButton> m_emoticonsButton;
    gui::CPanelRef<gui::IZevazPanel> m_emoticonsPanel;
};

}  // namespace Zevaz::forms
