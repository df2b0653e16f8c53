/*
 * Shows a table's chat: a read-only history, an input line with send and emoticons buttons, and a
 * check box for the dealer's messages. It works inside a tabbed panel or on its own, m_embedded
 * telling which. The messages live in a list owned elsewhere; rebuildChatHistory writes the
 * history from it, while new lines are added singly until their number calls for another rebuild.
 * A sent text stays in the input until onNotification sees the server's good reply. Unsent text is
 * kept by onClose and put back by loadLayout.
 */
#include "table/panels/chat/TableChatPanel.h"

#include <QPointer>

#include "app/manager/GameOptionsHolder.h"
#include "config/MiniConfig.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/PanelStyles.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TablePanelPaths.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kChatPanelPath = "/tablechatpanel";
// These equal Qt's modifier flags, so onShortcutKey can test its modifiers argument against them
// directly. Qt's keypad flag is not among them, which matters for the keypad's Enter.
constexpr int kShift = 0x02000000;
constexpr int kControl = 0x04000000;
constexpr int kAlt = 0x08000000;
constexpr int kMeta = 0x10000000;

// The right and bottom edges do not belong to the rectangle: with x = 10 and w = 20, the columns
// 10 to 29 are inside and 30 is outside.
bool contains(const scl::CPosition& rect, const scl::CPoint& p) {
    return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.w && p.y < rect.y + rect.h;
}

// The player's blocked authors, as his table keeps them (the window's own chat and balloons
// read the same).
bool isChatBlocked(const gui::CGameOptionsHolder* tableOptions, std::uint32_t authorId) {
    // Without table options nobody counts as blocked.
    return tableOptions && tableOptions->playerFlag(gui::plBlockPlayerChatMessages, authorId);
}

}  // namespace

void appendToTableChatList(CTableChatList& list, const CChatMessageInfo& message) {
    list.push_back(message);
    // The oldest messages go first, so the list holds the latest kTableChatListMax. On a full list
    // each new message pushes out one.
    while (list.size() > kTableChatListMax)
        list.pop_front();
}

CTableChatPanel::CTableChatPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* owner,
                                 gui::CGameDataHelperBase* gameData,
                                 gui::CGameOptionsHolder* tableOptions,
                                 const gui::CGameOptionsHolder* appOptions,
                                 const CTableChatList* chatList, const CStringUtf8& layoutPath)
    : CWidgetZevazPanel(dataModel, pump, ownerHolder, false),
      m_owner(owner),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_layoutPath(kChatPanelPath),
      m_gameData(gameData),
      m_tableOptions(tableOptions),
      m_appOptions(appOptions),
      m_chatList(chatList),
      m_sendButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_history(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_dealerChatBox(std::make_unique<scl::CWidgetCheckBox>(this)),
      m_closeButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_input(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_emoticonsButton(std::make_unique<scl::CWidgetButton>(this, false, false)) {
    // The orientation must be known before m_layoutPath.set below, which is given it together with
    // the path.
    if (auto* form = dynamic_cast<scl::IForm*>(owner))
        setOrientation(form->orientation());
    m_layoutPath.set(layoutPath, gameData, orientation(), *m_ownerResLoader);
}

CTableChatPanel::~CTableChatPanel() {
    // An open emoticons picker holds pointers to this panel and its input, so it must not outlive
    // them.
    deletePanel(m_emoticonsPanel);
}

CStringUtf8 CTableChatPanel::getLayoutPath() const {
    return m_layoutPath.path(m_gameData, orientation(), *m_ownerResLoader);
}

gui::CResLoader& CTableChatPanel::getResLoader() const {
    return *m_ownerResLoader;
}

CGlobalStrings* CTableChatPanel::skinStrings() const {
    return m_ownerStrings;
}

void CTableChatPanel::setLayoutPath(const CStringUtf8& path) {
    m_layoutPath.set(path, m_gameData, orientation(), *m_ownerResLoader);
}

bool CTableChatPanel::showsDealerMessages() const {
    // The stored option says "disable", hence the negation. With no table options the dealer's
    // messages are shown.
    return !(m_tableOptions && m_tableOptions->option(gui::goDisableDealerChatMessages));
}

void CTableChatPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createRichEdit(this, kInputId, nodePath("/chatedit"), 0, m_input.get());
    // The rich edit starts as a read-only viewer, which takes Space as a page scroll.
    m_input->setReadOnly(false);
    // The length limit comes from the client configuration; without a model the input keeps the
    // limit it has.
    if (cdm::IDataModelBasics* model = modelBasics())
        m_input->setLimit(
            static_cast<int>(model->clientConfig().get(&CMiniConfigValues::MaxChatStringLength)));
    loader.createButton(this, kSendId, nodePath("/btnsend"), kTablePanelButtonStyle,
                        getString("dlg.table.btn-send-chat"), m_sendButton.get());
    loader.createRichEdit(this, kHistoryId, nodePath("/chatwindow"), 0, m_history.get(),
                          {"player", "dealer", "action", "author", "admin"});
    m_history->setReadOnly(true);
    m_history->setDocumentMargin(0);
    m_history->setScrollsByLines(true);
    if (controlExists("/chkdealerchat", *m_dealerChatBox))
        loader.createCheckBox(this, kDealerChatId, nodePath("/chkdealerchat"), 0,
                              getString("dlg.table.chkdealerchat"), m_dealerChatBox.get());
    if (controlExists("/btn_emoticons", *m_emoticonsButton))
        loader.createButton(this, kEmoticonsId, nodePath("/btn_emoticons"), kTablePanelButtonStyle,
                            CStringUtf8(), m_emoticonsButton.get());
    loader.createButton(this, kCloseId, nodePath("/btnclose"), kTablePanelButtonStyle,
                        getString("common-string.button.close"), m_closeButton.get());
    // setEmbedded may have been called before the button existed. The flag was kept then and takes
    // effect here.
    if (m_embedded)
        m_closeButton->window().show(false);
    m_hideParentExpandButton =
        loader.getAttribute(getLayoutPath(), "hideParentExpandButton") == "true";
}

void CTableChatPanel::setEmbedded(bool embedded) {
    m_embedded = embedded;
    // Before the controls are created the flag alone is stored, and createControls applies it.
    if (m_closeButton->window().isCreated())
        m_closeButton->window().show(!embedded);
}

void CTableChatPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (m_dealerChatBox->isCreated()) {
        // Signals are blocked so that showing the option in the box does not count as a click and
        // write the option back.
        const QSignalBlocker blocker(m_dealerChatBox->qtObject());
        m_dealerChatBox->setChecked(showsDealerMessages(), false);
    }
    // Text saved when the panel last closed, including its formatting, as it was taken as HTML.
    if (!m_unsentText.isEmpty()) {
        m_input->setHtml(m_unsentText);
        m_input->scrollToBottom();
    }
    if (m_input->isCreated())
        m_input->setFocus();
    // Posted, so the history is filled after the layout call has returned. By then it may be gone,
    // which rebuildChatHistory checks first.
    postTask([this] { rebuildChatHistory(); }, true);
}

void CTableChatPanel::refresh() {
    CWidgetZevazPanel::refresh();
    gui::CChatMessageFormatter formatter(this, m_gameData, m_appOptions);
    // A skin may have no emoticons button, and the formatter is then given null in its place.
    formatter.updateChatInputEnabled(
        m_input.get(), m_sendButton.get(),
        m_emoticonsButton->isCreated() ? m_emoticonsButton.get() : nullptr);
}

void CTableChatPanel::rebuildChatHistory() {
    if (!m_history->isCreated())
        return;
    const cdm::IDataModelBasics* model = modelBasics();
    // The two ways of emptying the history depend on the client's setting for XML in chat; both
    // come before the first message is written.
    if (model && model->clientConfig().get(&CMiniConfigValues::EnableXMLExtensionInChat))
        m_history->setPlainText(CStringUtf8());
    else
        m_history->clear();
    gui::CChatMessageFormatter formatter(this, m_gameData, m_appOptions);
    // Read once, so all lines of one rebuild are treated alike.
    const bool dealer = showsDealerMessages();
    std::uint32_t count = 0;
    if (m_chatList) {
        for (const CChatMessageInfo& message : *m_chatList) {
            formatter.addMessage(message, dealer, *m_history);
            // Counts every entry of the list, even one the formatter might leave out, so after a
            // rebuild m_shownCount equals the length of the list.
            ++count;
        }
    }
    m_history->scrollToBottom();
    m_shownCount = count;
}

void CTableChatPanel::setDealerChatShown(bool disableDealerChat) {
    if (m_dealerChatBox->isCreated()) {
        // The box is being set to match an option already chosen, so it must not send that choice
        // out again. The rebuild then adds or removes the dealer's lines in the existing history.
        const QSignalBlocker blocker(m_dealerChatBox->qtObject());
        m_dealerChatBox->setChecked(!disableDealerChat, false);
    }
    rebuildChatHistory();
}

void CTableChatPanel::appendMessages(const CMessage& chat) {
    for (const auto& element : chat.get(keys::Chat::chatMessage))
        writeLine(element.second);
    // Lines are written singly and old ones are not removed, so the history would grow without
    // end. The rebuild cuts it back to the bounded list. If, say, the threshold were 300 and the
    // list held 100 messages, the count would fall from 300 to 100. Testing after the loop means
    // one rebuild at most for a whole batch.
    if (m_shownCount >= kRebuildAt)
        rebuildChatHistory();
}

void CTableChatPanel::appendLine(const CChatMessageInfo& line) {
    writeLine(line);
    if (m_shownCount >= kRebuildAt)
        rebuildChatHistory();
}

void CTableChatPanel::writeLine(const CChatMessageInfo& line) {
    // Author 0 is not looked up among the blocked players. A blocked line returns here, so it
    // neither appears nor counts towards the next rebuild.
    if (line.authorId != 0 && isChatBlocked(m_tableOptions, line.authorId))
        return;
    if (m_history->isCreated()) {
        gui::CChatMessageFormatter formatter(this, m_gameData, m_appOptions);
        formatter.addMessage(line, showsDealerMessages(), *m_history);
    }
    // Counted even if the history has no window yet.
    ++m_shownCount;
}

void CTableChatPanel::onNotification(const cdm::CNotification* notification) {
    // Handling a notification may end in this panel being deleted. The QPointer then turns null,
    // and the base handler at the end is not called on a dead object.
    const QPointer<QObject> guard(qtObject());
    const std::uint32_t tableId = m_gameData ? m_gameData->tableInfo.tableId : 0;
    if (notification->kind() == cdm::ntMessage && notification->reply() &&
        notification->reply()->typeId() == cdm::mtChat) {
        const CMessage& chat = *notification->reply();
        // One client may have several tables open, so the chat must match this table's id, and the
        // player's entry as well.
        if (chat.get(keys::Chat::tableId) == tableId &&
            chat.get(keys::Chat::playerEntryIdx) ==
                static_cast<std::uint32_t>(m_gameData->playerEntryIdx))
            appendMessages(chat);
    } else if (notification->kind() == cdm::ntResponse && notification->request() &&
               notification->request()->typeId() == cdm::mtChat &&
               notification->requester() == static_cast<const gui::IZevazDialog*>(this) &&
               notification->request()->get(keys::Chat::tableId) == tableId) {
        const CMessage* reply = notification->reply();
        // The input is emptied on result code 0 alone; after a refusal the player's text stays
        // there to be sent again.
        if (reply && reply->typeId() == cdm::mtResult &&
            reply->get(keys::Result::resultCode) == 0 && m_input->isCreated())
            m_input->clear();
        // Comes before the focus test because it decides whether the input is enabled, and a
        // disabled input is not given the focus.
        refresh();
        if (m_input->isCreated() && m_input->isEnabled() && !m_input->hasFocus())
            m_input->setFocus();
    }
    if (guard)
        CWidgetZevazPanel::onNotification(notification);
}

// The text is not cleared here, since the server may still refuse it; onNotification does that.
// The refresh brings the input and buttons to their state after sending.
void CTableChatPanel::send() {
    if (!m_input->isCreated())
        return;
    gui::CChatMessageFormatter formatter(this, m_gameData, m_appOptions);
    if (formatter.sendChatMessage(*m_input))
        refresh();
}

void CTableChatPanel::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kCloseId:
            // A handler, if set, takes the place of closing, so it has to close the panel itself
            // if that is wanted.
            if (m_closeHandler)
                m_closeHandler();
            else
                closeForm(1);
            return;
        case kSendId:
            send();
            return;
        case kEmoticonsId:
            // With the picker open the same button closes it, so there are never two.
            if (m_emoticonsPanel) {
                closeEmoticons();
                return;
            }
            m_emoticonsPanel = createPanel(
                this,
                [this]() -> gui::IZevazPanel* {
                    return new CEmoticonsPanel(dataModel(), pump(), this, m_gameData, m_owner,
                                               getLayoutPath(), m_input.get());
                },
                true, true);
            // The button is disabled only once a picker really exists. If none was made it stays
            // usable; otherwise unregisterZevazDialog enables it again when the picker goes.
            if (m_emoticonsPanel) {
                m_emoticonsPanel->showPanel();
                m_emoticonsButton->setEnabled(false);
            }
            return;
        default: {
            CStringUtf8 caption;
            button->window().getText(caption);
            errorBoxAsync("Not implemented yet!", caption, {});
        }
    }
}

void CTableChatPanel::closeEmoticons() {
    if (!m_emoticonsPanel)
        return;
    gui::IZevazPanel* picker = m_emoticonsPanel;
    // Cleared before the closing starts: should that call back into unregisterZevazDialog, the
    // member no longer names the picker. The local pointer is kept for the deletion.
    m_emoticonsPanel = nullptr;
    if (picker->panelForm().formWindow()->isCreated())
        picker->panelForm().closeForm(0);
    delete picker;
}

void CTableChatPanel::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                            std::int32_t result) {
    if (m_emoticonsButton->isCreated())
        m_emoticonsButton->setEnabled(true);
    // The picker closed itself (it deletes itself afterwards): forget it.
    if (m_emoticonsPanel && dynamic_cast<gui::IZevazDialog*>(m_emoticonsPanel.get()) == dialog)
        m_emoticonsPanel = nullptr;
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

void CTableChatPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box != m_dealerChatBox.get() || !m_tableOptions)
        return;
    // A ticked box means "show", the option means "disable", so the value is turned round. The
    // history is not redrawn here; setDealerChatShown does that.
    m_tableOptions->setOption(gui::goDisableDealerChatMessages, !m_dealerChatBox->isChecked());
}

// Returns true when the key has been used up and false to leave it to others. A letter typed while
// the focus is elsewhere goes into the input; Enter in the input sends.
bool CTableChatPanel::onShortcutKey(int key, int modifiers, const CStringUtf8& text,
                                    int /*nativeKey*/) {
    // Shift counts here too, so Shift with a letter is not redirected and Shift with Enter does
    // not send.
    if ((modifiers & (kShift | kControl | kAlt | kMeta)) != 0)
        return false;
    if (!m_input->isCreated())
        return false;
    // The test for empty text must come first, as at(0) needs a character. Digits, spaces and
    // signs are not redirected.
    if (!text.isEmpty() && QString::fromUtf8(text.c_str()).at(0).isLetter() &&
        !m_input->hasFocus() && m_input->isEnabled()) {
        const int end = m_input->textLength();
        // An empty selection at the end puts the caret after the present text, so the letter is
        // added and replaces nothing.
        m_input->setSelection(end, end);
        m_input->insertText(text);
        m_input->setFocus();
        return true;
    }
    const bool returnKey = key == Qt::Key_Return;
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter with the keypad flag,
    // which the modifier test above lets through.
    const bool keypadEnter = key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0;
    if ((returnKey || keypadEnter) && m_input->hasFocus()) {
        send();
        return true;
    }
    return false;
}

// Lets a panel standing on its own close when the player presses an empty part of it. With the
// picker open, the first press closes the picker alone and the next one may close the panel.
void CTableChatPanel::onMousePress(const scl::CPoint& point, bool /*left*/, bool /*right*/) {
    if (m_embedded)
        return;
    if (m_emoticonsPanel) {
        closeEmoticons();
        return;
    }
    for (scl::IWindow* control :
         {static_cast<scl::IWindow*>(m_input.get()), static_cast<scl::IWindow*>(m_sendButton.get()),
          static_cast<scl::IWindow*>(m_history.get()),
          static_cast<scl::IWindow*>(m_emoticonsButton.get())}) {
        // A control that the skin left out has no place to compare, so isCreated() is asked first.
        if (control->isCreated() && contains(control->getFrameRect(), point))
            return;
    }
    closeForm(0);
}

void CTableChatPanel::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    // The picker was laid out for the old size, so it is removed before the base handles the new
    // one.
    deletePanel(m_emoticonsPanel);
    CWidgetZevazPanel::onResized(oldSize, newSize);
}

bool CTableChatPanel::canClose(int code) {
    return gui::tablePanelClosesForGood(*this, code);
}

void CTableChatPanel::onClose(int code) {
    // Saved before the base handler runs, while the input still exists. A disabled input is not
    // read, so text kept from an earlier close is not overwritten.
    if (m_input->isCreated() && m_input->isEnabled())
        m_unsentText = m_input->html();
    CWidgetZevazPanel::onClose(code);
}

}  // namespace Zevaz::forms
