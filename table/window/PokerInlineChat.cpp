// The chat a skin lays out in the poker table's own form: the chat window written as lines
// arrive (and rebuilt from the kept lines), the input sent with Enter and cleared by the
// room's answer, the dealer-chat box and the emoticon picker.

#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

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
        loader.createRichEdit(this, kChatWindowId, nodePath("/chatwindow"), 0, m_inlineChat.get(),
                              {"player", "dealer", "action", "author", "admin"});
        m_inlineChat->setReadOnly(true);
        m_inlineChat->setDocumentMargin(0);
    }
    if (has("/chatedit")) {
        loader.createRichEdit(this, kChatEditId, nodePath("/chatedit"), 0, m_inlineChatEdit.get());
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
    refillInlineChat();
    updateInlineChatInput();
}

void CPokerPlayDialog::updateInlineChatInput() {
    if (!m_inlineChatEdit->isCreated())
        return;
    gui::CChatMessageFormatter formatter(this, m_helper.get());
    formatter.updateChatInputEnabled(
        m_inlineChatEdit.get(),
        m_emoticonsButton->window().isCreated() ? &m_emoticonsButton->window() : nullptr, nullptr);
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
    refillChatWindow();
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
