/*
 * Runs the chat controls a skin may lay out in the table form: the table's chat view, its input,
 * the dealer box, the emoticons button, and a lobby chat view reached by two tabs. bind() creates
 * a control only where the skin has its node, so code that uses one later asks isCreated() first.
 * Table lines arrive one at a time through writeLine() or all together through refill(). Typed
 * text leaves through sendInput() and stays in the input until onChatReply() sees it accepted. The
 * chosen tab and the table's unread count belong to the object, not to its controls, so they
 * outlive a rebuild; selectTab() keeps them in step with what is shown.
 */
#include "table/window/TableInlineChat.h"

#include "app/manager/GameOptionsHolder.h"
#include "config/MiniConfig.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Read from the settings at each call, so a change is seen the next time the button is bound,
// refreshed or shown with its tab. Without a stored value the emoticons are on.
bool useEmoticons() {
    return cc::CAppSettings().getBool("Settings/Chat/UseEmoticons", true);
}

}  // namespace

// Makes the control objects; the loader gives them their windows in bind(). The host is owned, but
// the binding, texts and options are kept by reference and must outlive this object.
CTableInlineChat::CTableInlineChat(std::unique_ptr<ITableInlineChatHost> host,
                                   const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                                   const gui::CGameOptionsHolder& options,
                                   const gui::CGameOptionsHolder* appOptions, int kind,
                                   scl::IButtonEvents* buttons, scl::ICheckBoxEvents* boxes)
    : m_host(std::move(host)),
      m_binding(binding),
      m_texts(texts),
      m_options(options),
      m_appOptions(appOptions),
      m_window(std::make_unique<scl::CWidgetRichEdit>(nullptr)),
      m_edit(std::make_unique<scl::CWidgetRichEdit>(nullptr)),
      m_dealerChatBox(scl::ICheckBox::create(kind, boxes)),
      m_emoticonsButton(scl::IButton::create(kind, buttons)),
      m_lobbyChatWindow(std::make_unique<scl::CWidgetRichEdit>(nullptr)),
      m_tableChatTab(scl::IButton::create(kind, buttons)),
      m_lobbyChatTab(scl::IButton::create(kind, buttons)),
      m_lobbyChatUnread(scl::IStatic::create(kind)),
      m_tableChatUnreadLabel(scl::IStatic::create(kind)) {}

CTableInlineChat::~CTableInlineChat() = default;

// The order matters: old windows go first, then the table's controls are made, then the lobby
// column, whose tab choice shows or hides the chat window made before it. The lines and the input
// state come last, as they need the finished controls.
void CTableInlineChat::bind() {
    // The new layout may lack a node the old one had. Destroying the window here makes isCreated()
    // false for it, and the control object stays for the next layout.
    for (scl::IWindow* control :
         {static_cast<scl::IWindow*>(m_window.get()), static_cast<scl::IWindow*>(m_edit.get()),
          &m_dealerChatBox->window(), &m_emoticonsButton->window()})
        if (control->isCreated())
            control->destroyWindow();
    // An open picker writes into the input, whose window has just gone.
    m_host->closeEmoticons();
    gui::CResLoader& loader = m_host->loader();
    scl::IWindow* form = m_host->form();
    const auto has = [&](const char* name) { return loader.hasNode(m_host->nodePath(name)); };
    if (has("/chatwindow")) {
        m_window->setIconSetName("emoticons");
        loader.createRichEdit(form, kChatWindowId, m_host->nodePath("/chatwindow"), 0,
                              m_window.get(), {"player", "dealer", "action", "author", "admin"});
        m_window->setReadOnly(true);
        m_window->setDocumentMargin(0);
        m_window->setScrollsByLines(true);
    }
    if (has("/chatedit")) {
        m_edit->setIconSetName("emoticons");
        loader.createRichEdit(form, kChatEditId, m_host->nodePath("/chatedit"), 0, m_edit.get());
        // An input, not the read-only viewer the rich edit starts as; one line high, so no
        // scroll bar, whose arrows took the place of the text's end.
        m_edit->setReadOnly(false);
        m_edit->setVerticalScrollBarVisible(false);
        // The length limit comes from the client configuration; without a model the input keeps
        // the limit it has.
        if (const cdm::IDataModelBasics* model = m_binding.modelParts().basics)
            m_edit->setLimit(static_cast<int>(
                model->clientConfig().get(&CMiniConfigValues::MaxChatStringLength)));
        // Looked for only beside an input: without one the picker would have nothing to write
        // into.
        if (has("/btn_emoticons")) {
            loader.createButton(form, kEmoticonsButtonId, m_host->nodePath("/btn_emoticons"), 0,
                                CStringUtf8(), m_emoticonsButton.get());
            // Created even when emoticons are off, just hidden, so refreshInput() can show it once
            // the setting is on.
            if (!useEmoticons())
                m_emoticonsButton->window().show(false);
        }
    }
    if (has("/chkdealerchat")) {
        loader.createCheckBox(form, kDealerChatBox, m_host->nodePath("/chkdealerchat"), 0,
                              m_texts.getString("dlg.table.chkdealerchat"), m_dealerChatBox.get());
        // The box says the opposite of the option: "disable dealer messages" set means unchecked.
        m_dealerChatBox->setChecked(!m_options.option(gui::goDisableDealerChatMessages), false);
    }
    bindLobbyChatColumn();
    // A rebuilt chat window starts empty, so the kept lines are written into it again.
    refill();
    updateInput();
}

void CTableInlineChat::bindLobbyChatColumn() {
    for (scl::IWindow* control : {static_cast<scl::IWindow*>(m_lobbyChatWindow.get()),
                                  &m_tableChatTab->window(), &m_lobbyChatTab->window(),
                                  &m_lobbyChatUnread->window(), &m_tableChatUnreadLabel->window()})
        if (control->isCreated())
            control->destroyWindow();
    // The tabs are added again below, so a button the new layout lacks does not stay in the group.
    m_chatTabs.clear();
    m_lobbyChatView.setOwner(m_host->dialog());
    m_lobbyChatView.setModelParts(m_binding.modelParts());
    m_lobbyChatView.setEdit(m_lobbyChatWindow.get());
    m_lobbyChatView.setOptions(&m_options);  // blocked players' lines stay out
    m_lobbyChatView.setAppOptions(m_appOptions);
    gui::CResLoader& loader = m_host->loader();
    scl::IWindow* form = m_host->form();
    const auto has = [&](const char* name) { return loader.hasNode(m_host->nodePath(name)); };
    if (has("/lobbychatwindow")) {
        m_lobbyChatWindow->setIconSetName("emoticons");
        // Created hidden; selectTab() decides below which of the two chats is in front.
        loader.createRichEdit(form, kLobbyChatWindowId, m_host->nodePath("/lobbychatwindow"),
                              scl::kFlagHidden, m_lobbyChatWindow.get(),
                              {"player", "admin", "system"});
        m_lobbyChatWindow->setReadOnly(true);
        m_lobbyChatWindow->setVerticalScrollBarVisible(true);
        m_lobbyChatWindow->setDocumentMargin(0);
        m_lobbyChatView.loadColumns(loader, m_host->nodePath("/lobbychatwindow/columns"));
    }
    const struct {
        const char* path;
        int id;
        const char* textKey;
        scl::IButton* button;
    } tabs[] = {
        {"/btnexpandlobbychat", kLobbyChatTab, "dlg.table.btn-expand-lobby-chat",
         m_lobbyChatTab.get()},
        {"/btnexpandtablechat", kTableChatTab, "dlg.table.btn-expand-table-chat",
         m_tableChatTab.get()},
    };
    for (const auto& tab : tabs) {
        if (!has(tab.path))
            continue;
        loader.createButton(form, tab.id, m_host->nodePath(tab.path), 0,
                            m_texts.getString(tab.textKey), tab.button);
        // A list of one button, ended by a null pointer. Both tabs go into the same group, so that
        // checkById() can choose between them.
        scl::IButton* const group[] = {tab.button, nullptr};
        m_chatTabs.addButtons(group);
    }
    // The counts start hidden and appear when updateUnreadCounts() finds something to count.
    for (const auto& [path, label] :
         {std::pair{"/lbl-lobbychat-unread", m_lobbyChatUnread.get()},
          std::pair{"/lbl-tablechat-unread", m_tableChatUnreadLabel.get()}})
        if (has(path))
            loader.createStatic(form, -1, m_host->nodePath(path), scl::kFlagHidden, CStringUtf8(),
                                label);
    // Only now are the window and its columns there for the view to fill.
    m_lobbyChatView.reset();
    // The tab in front before a rebuild stays in front.
    if (m_chatTabs.hasLiveButton() || m_lobbyChatWindow->isCreated())
        selectTab(m_chatTab);
    // selectTab() scrolls the lobby chat only when it is in front; this also brings a hidden one
    // to its last line.
    if (m_lobbyChatWindow->isCreated())
        m_lobbyChatWindow->scrollToBottom();
    // Needed for a layout with neither tabs nor a lobby window, where selectTab() was not called.
    updateUnreadCounts();
}

int CTableInlineChat::selectedTab() const {
    if (m_chatTabs.hasLiveButton())
        return m_chatTab;
    if (const CTableChatSelectorPanel* selector = m_host->chatSelectorPanel())
        return selector->checkedChat();
    return kTableChatTab;
}

void CTableInlineChat::selectTab(int id) {
    const auto& parts = m_binding.modelParts();
    // Any other id changes nothing: 11769, the lobby window's own id, is neither 11765 nor 11766
    // and returns here.
    if (id != kTableChatTab && id != kLobbyChatTab)
        return;
    // Kept even when there are no tab buttons to check, so that bind() and showOnTab() can return
    // to it.
    m_chatTab = id;
    if (m_chatTabs.hasLiveButton())
        m_chatTabs.checkById(id);
    const bool lobby = id == kLobbyChatTab;
    if (lobby) {
        if (cdm::IDataModelBasics* model = parts.basics) {
            parts.lobbyChat->resetUnreadCount();
            // Every window shows the count again.
            model->postNotification(CTableChatSelectorPanel::kLobbyUnreadChanged);
        }
    } else {
        // This count belongs to this window alone, so no other window needs to hear of it.
        m_tableUnread = 0;
    }
    if (m_window->isCreated())
        m_window->show(!lobby);
    if (m_lobbyChatWindow->isCreated()) {
        m_lobbyChatWindow->show(lobby);
        if (lobby)
            m_lobbyChatWindow->scrollToBottom();
    }
    updateUnreadCounts();
}

void CTableInlineChat::updateUnreadCounts() {
    const cdm::CLobbyChatStore* lobbyChat = m_binding.modelParts().lobbyChat;
    // A count is shown only beside a tab the player can see; a tab that was never created counts
    // as hidden.
    const auto shown = [](scl::IButton& tab) {
        return tab.window().isCreated() && !tab.window().isHidden();
    };
    const auto apply = [](scl::IStatic& label, std::int64_t count, bool tabShown) {
        if (!label.window().isCreated())
            return;
        // At 0 the old text stays in the hidden label: after a count of 3 it still holds "3", and
        // the next count other than 0 replaces it before the label is shown.
        if (count != 0)
            label.window().setText(CStringUtf8::fromInt64(count));
        label.window().show(tabShown && count != 0);
    };
    apply(*m_lobbyChatUnread, lobbyChat ? lobbyChat->unreadCount() : 0, shown(*m_lobbyChatTab));
    apply(*m_tableChatUnreadLabel, m_tableUnread, shown(*m_tableChatTab));
}

void CTableInlineChat::onLobbyChatLines() {
    cdm::CLobbyChatStore* lobbyChat = m_binding.modelParts().lobbyChat;
    // Read as they come while the lobby chat is in front.
    if (lobbyChat && m_chatTabs.hasLiveButton() && m_chatTab == kLobbyChatTab)
        lobbyChat->resetUnreadCount();
    // After the reset above, so lines read as they come never show a count on the tab.
    updateUnreadCounts();
    if (!m_lobbyChatWindow->isCreated())
        return;
    // The view takes in the new lines before the scroll, or the bottom reached would be the old
    // one.
    m_lobbyChatView.update();
    m_lobbyChatWindow->scrollToBottom();
}

void CTableInlineChat::updateInput() {
    if (!m_edit->isCreated())
        return;
    // The formatter decides whether the player may chat; it gets the button only if the skin made
    // one, otherwise null.
    gui::CChatMessageFormatter formatter(m_host->dialog(), m_binding.gameData(), m_appOptions);
    formatter.updateChatInputEnabled(
        m_edit.get(),
        m_emoticonsButton->window().isCreated() ? &m_emoticonsButton->window() : nullptr, nullptr);
}

void CTableInlineChat::refreshInput() {
    updateInput();
    // Another tab of the tab area keeps it hidden.
    if (m_emoticonsButton->window().isCreated() && m_host->chatTabShown() && useEmoticons())
        m_emoticonsButton->window().show(true);
}

void CTableInlineChat::showOnTab(bool chat) {
    const auto show = [](scl::IWindow& control, bool shown) {
        if (control.isCreated())
            control.show(shown);
    };
    if (chat) {
        // Goes through selectTab(), so coming back to the chat also marks the chat in front as
        // read.
        selectTab(m_chatTab);  // the table's or the lobby's, as the player left it
    } else {
        // Hides both views without touching m_chatTab, which is what lets the chat return as it
        // was left.
        show(*m_window, false);
        show(*m_lobbyChatWindow, false);
    }
    show(*m_edit, chat);
    show(m_dealerChatBox->window(), chat);
    show(m_emoticonsButton->window(), chat && useEmoticons());
}

void CTableInlineChat::showTabButtons(bool shown) {
    for (scl::IButton* tab : {m_lobbyChatTab.get(), m_tableChatTab.get()})
        if (tab->window().isCreated())
            tab->window().show(shown);
}

void CTableInlineChat::writeLine(const CChatMessageInfo& line, bool dealerLines) {
    if (!m_window->isCreated())
        return;
    // A formatter is made for each use, so it works with the game data the binding has at that
    // moment.
    gui::CChatMessageFormatter formatter(m_host->dialog(), m_binding.gameData(), m_appOptions);
    formatter.addMessage(line, dealerLines, *m_window);
    m_window->scrollToBottom();
}

void CTableInlineChat::refill() {
    if (!m_window->isCreated())
        return;
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    if (model && model->clientConfig().get(&CMiniConfigValues::EnableXMLExtensionInChat))
        m_window->setPlainText(CStringUtf8());
    else
        m_window->clear();
    m_window->setReadOnly(true);
    gui::CChatMessageFormatter formatter(m_host->dialog(), m_binding.gameData(), m_appOptions);
    // Read once for the whole refill: a changed option therefore applies to old lines too, not
    // just to new ones.
    const bool dealerLines = !m_options.option(gui::goDisableDealerChatMessages);
    for (const CChatMessageInfo& line : m_host->chatLines())
        formatter.addMessage(line, dealerLines, *m_window);
    // One scroll after the last line is enough for the whole refill.
    m_window->scrollToBottom();
}

bool CTableInlineChat::sendInput() {
    if (!m_edit->isCreated() || !m_edit->isEnabled())
        return false;
    gui::CChatMessageFormatter formatter(m_host->dialog(), m_binding.gameData(), m_appOptions);
    // An empty input never reaches the formatter. The text is not cleared here, as the room may
    // still refuse it.
    return m_edit->textLength() != 0 && formatter.sendChatMessage(*m_edit);
}

void CTableInlineChat::onChatReply(const cdm::CNotification& notification) {
    const CMessage* request = notification.request();
    // Only the answer to a chat request made by this window for the table it is bound to now may
    // touch the input. Answers to other windows, or for another table, are passed over.
    if (!request || request->typeId() != cdm::mtChat ||
        notification.requester() != static_cast<const gui::IZevazDialog*>(m_host->dialog()) ||
        request->get(keys::Chat::tableId) != m_binding.table().tableId || !m_edit->isCreated())
        return;
    // Result code 0 clears the input; with another code, or no reply at all, the text stays for
    // the player to send again.
    const CMessage* reply = notification.reply();
    if (reply && reply->typeId() == cdm::mtResult && reply->get(keys::Result::resultCode) == 0)
        m_edit->clear();
    updateInput();
    focusInput();
}

void CTableInlineChat::focusInput() {
    if (!m_edit->isCreated())
        return;
    // Taking the focus now would not suit a window that is not active, so the host keeps the
    // widget for the next activation.
    if (!m_host->isActiveWindow())
        m_host->focusOnActivation(m_edit->qtWidget());
    else if (m_edit->isEnabled())
        m_edit->setFocus();
}

void CTableInlineChat::toggleEmoticons() {
    // closeEmoticons() runs first and returns true if it closed a picker, which makes a second
    // press of the button end here.
    if (m_host->closeEmoticons() || !m_edit->isCreated())
        return;
    m_host->openEmoticons(*m_edit);
}

void CTableInlineChat::onDealerLinesOption(bool disableDealerChat) {
    if (m_dealerChatBox->window().isCreated())
        m_dealerChatBox->setChecked(!disableDealerChat, false);
    // Lines already written followed the old option. refill() reads m_options, not the argument,
    // so the option must be stored before this call.
    refill();
}

}  // namespace Zevaz::forms
