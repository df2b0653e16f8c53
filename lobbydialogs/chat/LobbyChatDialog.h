#pragma once

#include <QTimer>

#include <functional>
#include <memory>

#include "app/manager/GameOptionsHolder.h"
#include "controls/button/Button.h"
#include "controls/form/MenuEvents.h"
#include "controls/menu/Menu.h"
#include "controls/richedit/RichEdit.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "table/gamedata/TableModelParts.h"
#include "table/panels/chat/ChatHistoryView.h"

namespace Zevaz::cc {
class CAppDialogs;
class CGameOptions;
class CNotificationPump;
class CTableOpener;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CLobbyChatStore;
class CTablesStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the lobby chat reads, sends and opens through, handed by the window that makes it: the
// dialogs' registry it lives in, the player's options (blocked authors), the chat's store, the
// tables its links name, the table and tournament windows its links open, and the options page
// and the player search its button and menu open.
struct CLobbyChatParts {
    cdm::CClientDataModel* model;
    cc::CNotificationPump* pump;
    cc::CAppDialogs& dialogs;
    cc::CGameOptions& options;
    cdm::CLobbyChatStore& chat;
    const cdm::CTablesStore& tables;
    cc::CTableOpener& opener;
    cc::CTournamentNavigation& tournaments;
    // The model's parts the lines' view reads and posts through.
    gui::CTableModelParts view;
    // The options window on its chat page, in front.
    std::function<void()> openChatOptions;
    // The player search for the nick, modal over the window.
    std::function<void(gui::IZevazDialog& over, const kel::base::CStringUtf8& nick)> findPlayer;
};

// The room-wide chat: the lobby chat lines the data model keeps, a line to post, links to
// tables and tournaments, and a menu per line (copy, block the author, find him, transfer to
// him). One window per run; it deletes itself when closed, and the manager forgets it then.
class CLobbyChatDialog : public gui::CWidgetZevazDialog,
                         public scl::IButtonEvents,
                         public scl::IRichEditEvents,
                         public gui::CGameOptionsHolder {
public:
    enum : int {
        kSendId = 10301,
        kOptionsId = 10302,
        kInputId = 10303,
        kHistoryId = 10304,
        kCloseId = 10305,
    };
    enum : int {
        kCopyText = 43001,
        kBlockPlayer = 43002,
        kSearchPlayer = 43003,
        kTransferToPlayer = 40211,
    };
    static constexpr const char* kLayoutPath = "/lobbychat";

    // orientation 1 takes the "_vertical" layout when the skin has one; a non-empty path
    // replaces the layout path.
    explicit CLobbyChatDialog(const CLobbyChatParts& parts, int orientation = 0,
                              const kel::base::CStringUtf8& layoutPath = {});
    ~CLobbyChatDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaptionControlName() const override { return "/lblcaption"; }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void rebuildLayout(bool applyScaling) override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void destroyWindow() override;
    bool onKeyPressed(int key, int modifiers) override;
    bool onShortcutKey(int key, int modifiers, const kel::base::CStringUtf8& text,
                       int nativeKey) override;

    void onButtonClicked(scl::IButton* button) override;
    bool onRichEditLinkClicked(scl::IRichEdit* edit, const kel::base::CStringUtf8& link) override;
    void onRichEditContextMenu(scl::IRichEdit* edit, const scl::CPoint& global,
                               const scl::CPoint& local) override;
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    void setOption(gui::EGameOption option, bool value) override;

    // The keys the window takes before its controls: a letter typed elsewhere goes to the
    // input line, Return in the input line posts. True when handled.
    bool filterKeyPress(int key, int modifiers, const kel::base::CStringUtf8& text);
    // Posts the typed line when the player may post now.
    void post();
    // The menu for the message at a store index (-1: none opens).
    void openMessageMenu(int messageIndex, const scl::CPoint& global);

    scl::CWidgetRichEdit& input() { return *m_input; }
    scl::CWidgetRichEdit& history() { return *m_history; }
    scl::IButton& sendButton() { return *m_send; }
    scl::CWidgetMenu& messageMenu() { return *m_menu; }
    const gui::CChatHistoryView& historyView() const { return m_view; }
    int selectedMessage() const { return m_selectedMessage; }
    const QTimer& blockTimer() const { return m_blockTimer; }
    // Seam: whether the menu pops up on the screen (tests choose its items themselves).
    void setMenuPopups(bool on) { m_menuPopups = on; }

private:
    void armBlockTimer();
    void renderNew();
    bool isOwnRequest(const cdm::CNotification* notification);

    const CLobbyChatParts m_parts;
    int m_orientation;
    kel::base::CStringUtf8 m_layoutOverride;
    std::unique_ptr<scl::IButton> m_send;
    std::unique_ptr<scl::IButton> m_options;
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::CWidgetRichEdit> m_history;
    std::unique_ptr<scl::CWidgetMenu> m_menu;
    std::unique_ptr<scl::CWidgetRichEdit> m_input;
    gui::CChatHistoryView m_view;
    int m_selectedMessage = -1;
    kel::base::CStringUtf8 m_closeText;
    QTimer m_blockTimer;
    bool m_menuPopups = true;
};

// Shows the program's lobby chat window, made on first use (or again after it was closed).
CLobbyChatDialog& showLobbyChat(const CLobbyChatParts& parts, int orientation);

}  // namespace Zevaz::forms
