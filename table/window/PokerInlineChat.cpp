// The chat a skin lays out in the poker table's own form: the chat window written as lines
// arrive (and rebuilt from the kept lines), the input sent with Enter and cleared by the
// room's answer, the dealer-chat box and the emoticon picker; beside the table's chat the
// room's lobby chat, one of the two in front, with the lines each missed counted on its tab.

#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {}  // namespace

void CPokerPlayDialog::bindInlineChat() {
    for (scl::IWindow* control : {static_cast<scl::IWindow*>(m_inlineChat.get()),
                                  static_cast<scl::IWindow*>(m_inlineChatEdit.get()),
                                  &m_dealerChatBox->window(), &m_emoticonsButton->window()})
        if (control->isCreated())
            control->destroyWindow();
    closeChildPanel<CEmoticonsPanel>();
    gui::CResLoader& loader = getResLoader();
    const auto has = [&](const char* name) { return loader.hasNode(nodePath(name)); };
    if (has("/chatwindow")) {
        m_inlineChat->setIconSetName("emoticons");
        loader.createRichEdit(this, kChatWindowId, nodePath("/chatwindow"), 0, m_inlineChat.get(),
                              {"player", "dealer", "action", "author", "admin"});
        m_inlineChat->setReadOnly(true);
        m_inlineChat->setDocumentMargin(0);
        m_inlineChat->setScrollsByLines(true);
    }
    if (has("/chatedit")) {
        m_inlineChatEdit->setIconSetName("emoticons");
        loader.createRichEdit(this, kChatEditId, nodePath("/chatedit"), 0, m_inlineChatEdit.get());
        // An input, not the read-only viewer the rich edit starts as; one line high, so no
        // scroll bar, whose arrows took the place of the text's end.
        m_inlineChatEdit->setReadOnly(false);
        m_inlineChatEdit->setVerticalScrollBarVisible(false);
        if (cdm::CClientDataModel* model = dataModel())
            m_inlineChatEdit->setLimit(static_cast<int>(
                model->clientConfig().get(&CMiniConfigValues::MaxChatStringLength)));
        if (has("/btn_emoticons")) {
            loader.createButton(this, kEmoticonsButtonId, nodePath("/btn_emoticons"), 0,
                                CStringUtf8(), m_emoticonsButton.get());
            if (!cc::CAppSettings().getBool("Settings/Chat/UseEmoticons", true))
                m_emoticonsButton->window().show(false);
        }
    }
    if (has("/chkdealerchat")) {
        loader.createCheckBox(this, kDealerChatBox, nodePath("/chkdealerchat"), 0,
                              getString("dlg.table.chkdealerchat"), m_dealerChatBox.get());
        m_dealerChatBox->setChecked(!option(gui::goDisableDealerChatMessages), false);
    }
    bindLobbyChatColumn();
    refillInlineChat();
    updateInlineChatInput();
}

void CPokerPlayDialog::bindLobbyChatColumn() {
    for (scl::IWindow* control : {static_cast<scl::IWindow*>(m_lobbyChatWindow.get()),
                                  &m_tableChatTab->window(), &m_lobbyChatTab->window(),
                                  &m_lobbyChatUnread->window(), &m_tableChatUnreadLabel->window()})
        if (control->isCreated())
            control->destroyWindow();
    m_chatTabs.clear();
    m_lobbyChatView.setOwner(this);
    m_lobbyChatView.setEdit(m_lobbyChatWindow.get());
    m_lobbyChatView.setOptions(this);  // blocked players' lines stay out
    gui::CResLoader& loader = getResLoader();
    const auto has = [&](const char* name) { return loader.hasNode(nodePath(name)); };
    if (has("/lobbychatwindow")) {
        m_lobbyChatWindow->setIconSetName("emoticons");
        loader.createRichEdit(this, kLobbyChatWindowId, nodePath("/lobbychatwindow"),
                              scl::kFlagHidden, m_lobbyChatWindow.get(),
                              {"player", "admin", "system"});
        m_lobbyChatWindow->setReadOnly(true);
        m_lobbyChatWindow->setVerticalScrollBarOn(true);
        m_lobbyChatWindow->setDocumentMargin(0);
        m_lobbyChatView.loadColumns(loader, nodePath("/lobbychatwindow/columns"));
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
        loader.createButton(this, tab.id, nodePath(tab.path), 0, getString(tab.textKey),
                            tab.button);
        scl::IButton* const group[] = {tab.button, nullptr};
        m_chatTabs.addButtons(group);
    }
    for (const auto& [path, label] :
         {std::pair{"/lbl-lobbychat-unread", m_lobbyChatUnread.get()},
          std::pair{"/lbl-tablechat-unread", m_tableChatUnreadLabel.get()}})
        if (has(path))
            loader.createStatic(this, -1, nodePath(path), scl::kFlagHidden, CStringUtf8(), label);
    m_lobbyChatView.reset();
    // The tab in front before a rebuild stays in front.
    if (m_chatTabs.hasLiveButton() || m_lobbyChatWindow->isCreated())
        selectChatTab(m_chatTab);
    if (m_lobbyChatWindow->isCreated())
        m_lobbyChatWindow->scrollToBottom();
    updateLobbyChatUnreadCount();
}

int CPokerPlayDialog::selectedChatTab() const {
    if (m_chatTabs.hasLiveButton())
        return m_chatTab;
    if (const CTableChatSelectorPanel* selector = chatSelectorPanel())
        return selector->checkedChat();
    return kTableChatTab;
}

void CPokerPlayDialog::selectChatTab(int id) {
    if (id != kTableChatTab && id != kLobbyChatTab)
        return;
    m_chatTab = id;
    if (m_chatTabs.hasLiveButton())
        m_chatTabs.checkById(id);
    const bool lobby = id == kLobbyChatTab;
    if (lobby) {
        if (cdm::CClientDataModel* model = dataModel()) {
            model->lobbyChat().resetUnreadCount();
            // Every window shows the count again.
            model->postNotification(CTableChatSelectorPanel::kLobbyUnreadChanged);
        }
    } else {
        m_tableChatUnread = 0;
    }
    if (m_inlineChat->isCreated())
        m_inlineChat->show(!lobby);
    if (m_lobbyChatWindow->isCreated()) {
        m_lobbyChatWindow->show(lobby);
        if (lobby)
            m_lobbyChatWindow->scrollToBottom();
    }
    updateLobbyChatUnreadCount();
}

void CPokerPlayDialog::updateLobbyChatUnreadCount() {
    cdm::CClientDataModel* model = dataModel();
    const auto shown = [](scl::IButton& tab) {
        return tab.window().isCreated() && !tab.window().isHidden();
    };
    const auto apply = [](scl::IStatic& label, std::int64_t count, bool tabShown) {
        if (!label.window().isCreated())
            return;
        if (count != 0)
            label.window().setText(CStringUtf8::fromInt64(count));
        label.window().show(tabShown && count != 0);
    };
    apply(*m_lobbyChatUnread, model ? model->lobbyChat().unreadCount() : 0, shown(*m_lobbyChatTab));
    apply(*m_tableChatUnreadLabel, m_tableChatUnread, shown(*m_tableChatTab));
}

void CPokerPlayDialog::onLobbyChatLines() {
    cdm::CClientDataModel* model = dataModel();
    // Read as they come while the lobby chat is in front.
    if (model && m_chatTabs.hasLiveButton() && m_chatTab == kLobbyChatTab)
        model->lobbyChat().resetUnreadCount();
    updateLobbyChatUnreadCount();
    if (!m_lobbyChatWindow->isCreated())
        return;
    m_lobbyChatView.update();
    m_lobbyChatWindow->scrollToBottom();
}

void CPokerPlayDialog::updateInlineChatInput() {
    if (!m_inlineChatEdit->isCreated())
        return;
    gui::CChatMessageFormatter formatter(this, m_helper.get());
    formatter.updateChatInputEnabled(
        m_inlineChatEdit.get(),
        m_emoticonsButton->window().isCreated() ? &m_emoticonsButton->window() : nullptr, nullptr);
}

void CPokerPlayDialog::refreshChatInput() {
    updateInlineChatInput();
    // Another tab of the tab area keeps it hidden.
    if (m_emoticonsButton->window().isCreated() && (!hasTabArea() || shownTab() == kChatTabId) &&
        cc::CAppSettings().getBool("Settings/Chat/UseEmoticons", true))
        m_emoticonsButton->window().show(true);
}

void CPokerPlayDialog::showTabChat(int tabId) {
    const auto show = [](scl::IWindow& control, bool shown) {
        if (control.isCreated())
            control.show(shown);
    };
    const bool chat = tabId == kChatTabId;
    if (chat) {
        selectChatTab(m_chatTab);  // the table's or the lobby's, as the player left it
    } else {
        show(*m_inlineChat, false);
        show(*m_lobbyChatWindow, false);
    }
    show(*m_inlineChatEdit, chat);
    show(m_dealerChatBox->window(), chat);
    show(m_emoticonsButton->window(),
         chat && cc::CAppSettings().getBool("Settings/Chat/UseEmoticons", true));
    if (m_expandChat->window().isCreated()) {
        scl::IWindow& indicator = m_expandChatIndicator->window();
        const bool withIndicator = indicator.isCreated() && !indicator.controlTag().isEmpty();
        const bool shown = (chat && hasTabArea()) || isChatPanelShown();
        show(indicator, shown && withIndicator);
        show(m_expandChat->window(), shown && !withIndicator);
        show(m_lobbyChatTab->window(), shown);
        show(m_tableChatTab->window(), shown);
    }
    updateLobbyChatUnreadCount();
}

void CPokerPlayDialog::writeInlineChatLine(const CChatMessageInfo& line, bool dealerLines) {
    if (!m_inlineChat->isCreated())
        return;
    gui::CChatMessageFormatter formatter(this, m_helper.get());
    formatter.addMessage(line, dealerLines, *m_inlineChat);
    m_inlineChat->scrollToBottom();
}

void CPokerPlayDialog::refillInlineChat() {
    if (!m_inlineChat->isCreated())
        return;
    const cdm::CClientDataModel* model = dataModel();
    if (model && model->clientConfig().get(&CMiniConfigValues::EnableXMLExtensionInChat))
        m_inlineChat->setPlainText(CStringUtf8());
    else
        m_inlineChat->clear();
    m_inlineChat->setReadOnly(true);
    gui::CChatMessageFormatter formatter(this, m_helper.get());
    const bool dealerLines = !option(gui::goDisableDealerChatMessages);
    for (const CChatMessageInfo& line : m_chatLines)
        formatter.addMessage(line, dealerLines, *m_inlineChat);
    m_inlineChat->scrollToBottom();
}

bool CPokerPlayDialog::sendChatInput() {
    if (!m_inlineChatEdit->isCreated() || !m_inlineChatEdit->isEnabled())
        return false;
    gui::CChatMessageFormatter formatter(this, m_helper.get());
    return m_inlineChatEdit->textLength() != 0 && formatter.sendChatMessage(*m_inlineChatEdit);
}

void CPokerPlayDialog::onChatReply(const cdm::CNotification& notification) {
    const CMessage* request = notification.request();
    if (!request || request->typeId() != cdm::mtChat ||
        notification.requester() != static_cast<const gui::IZevazDialog*>(this) ||
        request->get(keys::Chat::tableId) != m_table.tableId || !m_inlineChatEdit->isCreated())
        return;
    const CMessage* reply = notification.reply();
    if (reply && reply->typeId() == cdm::mtResult && reply->get(keys::Result::resultCode) == 0)
        m_inlineChatEdit->clear();
    updateInlineChatInput();
    if (isActiveWindow(false) && m_inlineChatEdit->isEnabled())
        m_inlineChatEdit->setFocus();
}

void CPokerPlayDialog::onDealerChatBoxClicked() {
    setOption(gui::goDisableDealerChatMessages, !option(gui::goDisableDealerChatMessages));
}

void CPokerPlayDialog::onDealerChatOptionChanged(bool disableDealerChat) {
    if (m_dealerChatBox->window().isCreated())
        m_dealerChatBox->setChecked(!disableDealerChat, false);
    m_chatLinesSinceRefill = 0;
    refillInlineChat();
    if (CTableChatSelectorPanel* selector = chatSelectorPanel())
        selector->setDealerChatShown(disableDealerChat);
    else if (CTableChatPanel* panel = tableChatPanel())
        panel->setDealerChatShown(disableDealerChat);
}

void CPokerPlayDialog::toggleEmoticonsPanel() {
    if (closeChildPanel<CEmoticonsPanel>() || !m_inlineChatEdit->isCreated())
        return;
    openChildPanel([this]() -> gui::IZevazPanel* {
        return new CEmoticonsPanel(dataModel(), pump(), &childPanelRegistry(), m_helper.get(), this,
                                   getLayoutPath(), m_inlineChatEdit.get());
    });
}

}  // namespace Zevaz::forms
