/*
 * Runs the lobby chat window: a history drawn from the data model's chat store, a line to type in,
 * buttons and a menu for single lines. The controls are built first, then the layout is loaded,
 * the history filled and its lines marked as read. After that, notifications drive the window: new
 * lobby lines are rendered, and replies to its own posts clear the input. Posting goes through one
 * method for both the send button and Return, and a single-shot timer enables the input again once
 * a waiting time has passed.
 */
#include "lobbydialogs/chat/LobbyChatDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

#include "account/cashier/CashierHTMLDialog.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TournamentNavigation.h"
#include "config/MiniConfig.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/chat/ChatRecords.h"
#include "game/format/Placeholders.h"
#include "lobby/base/LobbyParts.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "lobbydialogs/common/ControlWindow.h"
#include "lobbydialogs/playersearch/PlayerSearchDialog.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "services/common/QtText.h"
#include "settings/options/OptionsDialog.h"
#include "tournaments/dialogs/TournamentWindows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kCloseButtonStyle = 67;
// Type ids that onNotification compares: the first is a chat line, incoming or as a posted
// request, the second the reply on which the input is cleared.
constexpr std::int32_t kChatMessage = 0;
constexpr std::int32_t kResultMessage = 1;

}  // namespace

// Only the control objects are made here. Their windows come with createControls, and two of the
// buttons depend on the skin, so later code asks isCreated before it touches a window.
CLobbyChatDialog::CLobbyChatDialog(cc::CAppManager& manager, int orientation,
                                   const CStringUtf8& layoutPath)
    : CWidgetZevazDialog(manager.dataModel(), manager.notificationPump(), &manager.appDialogs(),
                         true),
      m_manager(manager),
      m_orientation(orientation),
      m_layoutOverride(layoutPath),
      m_send(scl::IButton::create(kind(), this)),
      m_options(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)),
      m_history(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_menu(scl::CWidgetMenu::create(kind(), {})),
      m_input(std::make_unique<scl::CWidgetRichEdit>(this)) {
    setOrientation(orientation);
    m_menu->setEvents(this);
    m_view.setOwner(this);
    // The view keeps working on this edit without owning it. It is declared after m_history in the
    // class and so is destroyed before it.
    m_view.setEdit(m_history.get());
    // Blocked authors are read from the player's options as the manager keeps them.
    m_view.setOptions(&manager.gameOptions());
    m_blockTimer.setSingleShot(true);
    // The lambda captures this without a context object, which holds because the timer is a member
    // and dies with the dialog. The isCreated check covers a dialog whose window is already gone.
    QObject::connect(&m_blockTimer, &QTimer::timeout, [this] {
        if (isCreated())
            refresh();
    });
}

CLobbyChatDialog::~CLobbyChatDialog() {
    m_blockTimer.stop();
}

void CLobbyChatDialog::destroyWindow() {
    // Stopped before the window goes, so that no refresh stays pending for it.
    m_blockTimer.stop();
    CWidgetZevazDialog::destroyWindow();
}

// A given path wins, then the vertical node for orientation 1, then the plain path. With
// orientation 1 and a skin without "/lobbychat_vertical" the result is "/lobbychat". It is also
// the dialog type, so a window under some other path is not found by the two keys showLobbyChat
// tries.
CStringUtf8 CLobbyChatDialog::getLayoutPath() const {
    if (!m_layoutOverride.isEmpty())
        return m_layoutOverride;
    const CStringUtf8 vertical = CStringUtf8(kLayoutPath) + "_vertical";
    if (m_orientation == 1 && getResLoader().hasNode(vertical))
        return vertical;
    return kLayoutPath;
}

CStringUtf8 CLobbyChatDialog::getCaption() const {
    return getString("dlg.lobby-chat.title");
}

void CLobbyChatDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getCaption());
    // Send, input and history are created without asking the skin; the options and close buttons
    // only where it has a node for them.
    loader.createButton(this, kSendId, nodePath("/btnsend"), kLobbyDialogButtonStyle,
                        getString("dlg.lobby-chat.btn-send"), m_send.get());
    if (loader.hasNode(nodePath("/btnoptions")))
        loader.createButton(this, kOptionsId, nodePath("/btnoptions"), kLobbyDialogButtonStyle,
                            getString("dlg.lobby-chat.btn-options"), m_options.get());
    if (loader.hasNode(nodePath("/btnclose")))
        loader.createButton(this, kCloseId, nodePath("/btnclose"), kCloseButtonStyle, {},
                            m_close.get());
    loader.createRichEdit(this, kInputId, nodePath("/chatedit"), 0, m_input.get());
    m_input->setVerticalScrollBarVisible(false);
    // The length limit comes from the client configuration; without a data model none is set here.
    if (cdm::CClientDataModel* model = dataModel())
        m_input->setLimit(
            static_cast<int>(model->clientConfig().get(&CMiniConfigValues::MaxChatStringLength)));
    loader.createRichEdit(this, kHistoryId, nodePath("/chatwindow"), 0, m_history.get(),
                          {"player", "admin", "system"});
    m_history->setReadOnly(true);
    m_history->setDocumentMargin(0);
    m_history->setCustomContextMenu(true);
    // The history writes its own links; none leaves the client.
    m_history->setOpenLinks(false);
    // Emptied first, so that creating the controls again does not append the items a second time.
    m_menu->clear();
    const auto item = [this](int id, const char* key) {
        m_menu->appendItem(scl::IMenuItem::create(kind(), getString(key), id));
    };
    item(kCopyText, "dlg.lobby-chat.menu.copy-text");
    m_menu->appendSeparator();
    item(kBlockPlayer, "dlg.lobby-chat.menu.block-player");
    item(kSearchPlayer, "dlg.lobby-chat.menu.search-player");
    item(kTransferToPlayer, "dlg.lobby-chat.menu.transfer-to-player");
    m_view.loadColumns(loader, nodePath("/chatwindow/columns"));
}

void CLobbyChatDialog::loadLayout() {
    // On false the rest is skipped, since the steps below need the input and the history in place.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    windowOf(*m_input).setFocus();
    // A fresh load resets the view before showing it; rebuildLayout only shows it again and keeps
    // the scroll position.
    m_view.reset();
    m_view.show();
    // Once shown, the lines are read.
    postTask(
        [this] {
            // This runs as a posted task, so visibility is asked when it runs: a window still
            // hidden then leaves the unread count as it is.
            m_history->scrollToBottom();
            if (isVisible())
                if (cdm::CClientDataModel* model = dataModel())
                    model->lobbyChat().resetUnreadCount();
        },
        true);
    armBlockTimer();
    refresh();
}

void CLobbyChatDialog::rebuildLayout(bool applyScaling) {
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    // Saved and restored around show(), so that a rebuild, for instance with new scaling, leaves
    // the reader at the same place.
    m_history->saveScrollPosition();
    m_view.show();
    m_history->restoreScrollPosition();
}

void CLobbyChatDialog::armBlockTimer() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || model->lobbyChat().canSendChat())
        return;
    // The extra second lets the timer fire after the wait has ended and not just before it: 5
    // seconds left give 6000 ms. Starting a running timer restarts it, so repeated calls leave one
    // pending refresh.
    m_blockTimer.start(static_cast<int>((model->lobbyChat().chatWaitSeconds() + 1) * 1000));
}

void CLobbyChatDialog::refresh() {
    CWidgetZevazDialog::refresh();
    // A refresh can come before the controls exist; there is nothing to enable then.
    if (!windowOf(*m_input).isCreated())
        return;
    // One answer from the view governs the input, the send button and the options button, so they
    // change together.
    const bool canPost = m_view.canPostToLobby();
    windowOf(*m_input).setEnabled(canPost);
    if (m_send->window().isCreated())
        m_send->window().setEnabled(canPost);
    if (m_options->window().isCreated())
        m_options->window().setEnabled(canPost);
    if (m_close->window().isCreated()) {
        m_close->window().setText(m_closeText);
        // The close button is visible only while it has a caption to show.
        m_close->window().show(!m_closeText.isEmpty());
    }
}

// The typed text stays in the input here. It is cleared in onNotification when the result reply
// arrives, so a line that is not answered that way can be sent again.
void CLobbyChatDialog::post() {
    if (m_view.canPostToLobby()) {
        CStringUtf8 text;
        windowOf(*m_input).getText(text);
        m_view.postToLobby(text);
        // Posting can change whether the player may post, so the controls are brought up to date
        // at once.
        refresh();
        m_history->scrollToBottom();
    }
    // Armed even when nothing was posted: a refused attempt during the wait still makes sure that
    // a refresh follows when it ends.
    armBlockTimer();
}

void CLobbyChatDialog::renderNew() {
    // Asked before the update, because added lines can move the end of the history away from a
    // reader who was there.
    if (!m_history->isScrolledToBottom()) {
        // A reader who scrolled back keeps his place.
        m_history->saveScrollPosition();
        m_view.update();
        m_history->restoreScrollPosition();
        return;
    }
    m_view.update();
    m_history->scrollToBottom();
}

bool CLobbyChatDialog::isOwnRequest(const cdm::CNotification* notification) {
    const void* requester = notification->requester();
    // The requester is an untyped pointer and this class has several bases whose addresses can
    // differ, so the dialog is cast to IZevazDialog before comparing. A request addressed through
    // the sink counts as its own too; one without a requester does not.
    return requester && (requester == static_cast<const gui::IZevazDialog*>(this) ||
                         sink().isAddressed(notification));
}

void CLobbyChatDialog::onNotification(const cdm::CNotification* notification) {
    // Handling a notification may delete the window. The guarded pointer turns null then, and it
    // is checked before members are used again.
    const QPointer<QObject> window(qtObject());
    const bool created = windowOf(*m_history).isCreated();
    if (notification->kind() == cdm::ntMessage && created) {
        const CMessage* message = notification->reply();
        // Table id 0 marks the lobby's own chat; lines from a table do not touch this history.
        if (message && message->typeId() == kChatMessage && message->get(keys::Chat::tableId) == 0)
            renderNew();
    } else if (notification->kind() == cdm::ntResponse && created) {
        const CMessage* request = notification->request();
        // Three conditions keep other traffic out: the request was a chat line, it was meant for
        // the lobby, and this dialog sent it. Otherwise a reply to another window's post could
        // clear the text typed here.
        if (request && request->typeId() == kChatMessage &&
            request->get(keys::Chat::tableId) == 0 && isOwnRequest(notification)) {
            const CMessage* reply = notification->reply();
            if (reply && reply->typeId() == kResultMessage)
                m_input->clear();
            // Comes before the focus step, since it decides whether the input is enabled, and
            // focus goes back only to an enabled line.
            refresh();
            if (windowOf(*m_input).isEnabled() && !windowOf(*m_input).hasFocus())
                windowOf(*m_input).setFocus();
        }
    }
    if (!window)
        return;
    CWidgetZevazDialog::onNotification(notification);
    // Checked once more, because the base handler may have closed or deleted the window.
    if (window && isCreated())
        refresh();
}

bool CLobbyChatDialog::onRichEditLinkClicked(scl::IRichEdit* /*edit*/, const CStringUtf8& link) {
    CStringUtf8 type;
    std::uint32_t id = 0;
    cdm::CClientDataModel* model = dataModel();
    // False reports the link as not handled, when there is no data model or the text does not
    // parse as a chat link.
    if (!model || !gui::parseChatLink(link, type, id))
        return false;
    // Each parsed type other than "table" is opened as a tournament lobby under the same id.
    if (type == "table") {
        // A table the data model does not know goes to the manager as an empty record.
        CTableInfo table = model->tablesStore().getTableInfo(id);
        // Written in either case, so that an empty record still names the table to open.
        table.tableId = id;
        m_manager.tableOpener().openTable(table, 0, this, true);
    } else {
        m_manager.tournaments().openTournamentLobby(id, false);
    }
    return true;
}

void CLobbyChatDialog::onRichEditContextMenu(scl::IRichEdit* edit, const scl::CPoint& global,
                                             const scl::CPoint& local) {
    if (edit != m_history.get())
        return;
    // The local point finds the row and from it the message, while the global point places the
    // menu on the screen.
    openMessageMenu(m_view.messageIndexOfRow(m_history->tableRowAt(local)), global);
}

void CLobbyChatDialog::openMessageMenu(int messageIndex, const scl::CPoint& global) {
    cdm::CClientDataModel* model = dataModel();
    // Stored before the check, so a click beside the messages also drops an earlier selection.
    m_selectedMessage = messageIndex;
    if (messageIndex < 0 || !model)
        return;
    const CChatMessageInfo message =
        model->lobbyChat().getMessage(static_cast<std::uint32_t>(messageIndex));
    const bool loggedIn = gui::isLoggedIn(model);
    m_menu->setItemEnabled(kCopyText, true);
    // Blocking needs a login and is off for the player's own lines.
    m_menu->setItemEnabled(kBlockPlayer, loggedIn && message.authorId != model->currentPlayerId());
    // The caption is filled from the translated template each time, so the nick of an earlier
    // message does not remain.
    if (scl::IMenuItem* block = m_menu->findItem(kBlockPlayer))
        block->setText(
            fillPlaceholders(getString("dlg.lobby-chat.menu.block-player"), {message.author}));
    m_menu->setItemEnabled(kSearchPlayer, loggedIn);
    m_menu->setItemEnabled(kTransferToPlayer, loggedIn);
    if (m_menuPopups)
        m_menu->popup(global);
}

void CLobbyChatDialog::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* /*item*/, int id) {
    cdm::CClientDataModel* model = dataModel();
    // The selection is taken and cleared before anything else, so each opening of the menu serves
    // one command; a further one finds -1 and does nothing.
    const int selected = m_selectedMessage;
    m_selectedMessage = -1;
    if (menu != m_menu.get() || selected < 0 || !model)
        return;
    const CChatMessageInfo message =
        model->lobbyChat().getMessage(static_cast<std::uint32_t>(selected));
    switch (id) {
        case kCopyText:
            QApplication::clipboard()->setText(cc::toQString(message.message));
            break;
        case kBlockPlayer:
            // Rows shown stay; the author's next lines are left out.
            m_manager.gameOptions().setPlayerFlag(gui::plBlockPlayerChatMessages, message.authorId,
                                                  true);
            break;
        case kSearchPlayer: {
            CPlayerSearchDialog search({model, m_manager.notificationPump(),
                                        m_manager.tournaments(), *m_manager.networkClient()},
                                       m_manager.tableOpener(), m_manager.webServices(),
                                       message.author);
            // The search lives on the stack, so it must not delete itself when finished; doModal
            // returns before it goes out of scope.
            search.setDeleteWhenFinished(false);
            search.doModal(this, false);
            break;
        }
        case kTransferToPlayer:
            // The call may yield null, and then there is no window to raise. The callback captures
            // the manager and not this dialog, so it does not depend on the chat staying open.
            if (CCashierHTMLDialog* cashier = showWebCashier(
                    m_manager.dataModel(), m_manager.notificationPump(),
                    {*m_manager.networkClient(), m_manager.webServices(),
                     m_manager.appDataFolderPath()},
                    accountStoresOf(*m_manager.dataModel()), m_manager.dataModel()->lobbyRequests(),
                    [&manager = m_manager](gui::IZevazDialog* owner) {
                        showTournamentTicketsDialog(manager, owner);
                    },
                    4, message.author))
                cashier->bringToForeground();
            break;
        default:
            break;
    }
}

void CLobbyChatDialog::onButtonClicked(scl::IButton* button) {
    // A null button maps to -1, which matches no case.
    switch (button ? button->window().controlId() : -1) {
        case kSendId:
            post();
            break;
        case kOptionsId: {
            COptionsDialog& options = showOptionsDialog(
                {m_manager.dataModel(), m_manager.notificationPump(), m_manager.gameOptions()},
                m_manager.appDialogs(), m_manager.contentFolderPath(), 0);
            options.show(true);
            options.bringToForeground();
            options.selectTabById(COptionsDialog::kChatSettings);
            break;
        }
        case kCloseId:
            closeDialog(7);
            break;
        default:
            break;
    }
}

bool CLobbyChatDialog::filterKeyPress(int key, int modifiers, const CStringUtf8& text) {
    // Shift, Ctrl, Alt and Meta leave the key to the usual handling. The keypad flag is not among
    // them, because the Enter test below needs it.
    if ((modifiers &
         (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    scl::IWindow& input = windowOf(*m_input);
    if (!input.isCreated())
        return false;
    const QString typed = cc::toQString(text);
    // Only a leading letter moves the focus; digits and spaces typed elsewhere stay where they
    // are. Returning true uses up the key, so its text is inserted by hand.
    if (!typed.isEmpty() && typed.at(0).isLetter() && input.isEnabled() && !input.hasFocus()) {
        m_input->insertText(text);
        input.setFocus();
        return true;
    }
    const bool enter =
        key == Qt::Key_Return || (key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0);
    if (enter && input.hasFocus()) {
        post();
        return true;
    }
    return false;
}

// The text passed on is empty, so only the Return branch of filterKeyPress can apply. Letters
// arrive through onShortcutKey, which has their text.
bool CLobbyChatDialog::onKeyPressed(int key, int modifiers) {
    // Return has no text of its own to wait for.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && filterKeyPress(key, modifiers, {}))
        return true;
    return CWidgetZevazDialog::onKeyPressed(key, modifiers);
}

bool CLobbyChatDialog::onShortcutKey(int key, int modifiers, const CStringUtf8& text,
                                     int nativeKey) {
    return filterKeyPress(key, modifiers, text) ||
           CWidgetZevazDialog::onShortcutKey(key, modifiers, text, nativeKey);
}

void CLobbyChatDialog::setOption(gui::EGameOption option, bool value) {
    CGameOptionsHolder::setOption(option, value);
    // The chat page was saved: its text size and weight apply to the history.
    if (option != gui::goDisableDealerChatMessages || !windowOf(*m_history).isCreated())
        return;
    // A new text size changes the height of the lines, so the position is carried across the
    // change.
    m_history->saveScrollPosition();
    m_view.applyFontSettings();
    m_history->restoreScrollPosition();
}

// Both layout keys are tried whatever orientation is asked for, so a window already open in the
// other orientation is reused and the argument has no effect on it.
CLobbyChatDialog& showLobbyChat(cc::CAppManager& manager, int orientation) {
    // The open window is registered under its layout path.
    for (const char* key : {"/lobbychat", "/lobbychat_vertical"})
        if (auto* open =
                dynamic_cast<CLobbyChatDialog*>(manager.appDialogs().findZevazDialog(key, false))) {
            manager.appDialogs().showLobbyChat(open);
            open->show(true);
            return *open;
        }
    // Deletes itself when its window closes; the manager forgets it then.
    auto* chat = new CLobbyChatDialog(manager, orientation);
    manager.appDialogs().showLobbyChat(chat);
    // The manager makes the window and raises it; a new window is shown here.
    if (chat->isCreated())
        chat->show(true);
    return *chat;
}

}  // namespace Zevaz::forms
