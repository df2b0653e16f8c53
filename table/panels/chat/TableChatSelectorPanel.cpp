/*
 * Lets the player of a table window switch between table chat and lobby chat, and counts what
 * arrives unseen in each. createControls builds what the skin offers and embeds a CTableChatPanel
 * when there is a table button. Clicks and loadLayout end in selectChat, which shows one page and
 * hides the other. Chat notifications raise the table count, while the lobby count lives in the
 * lobby store. Both routes finish in updateCounters, which clears the count of a visible chat and
 * then refreshes the labels.
 */
#include "table/panels/chat/TableChatSelectorPanel.h"

#include <QPointer>

#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/TablePanelPaths.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr const char* kSelectorBasePath = "/tablechatselectorpanel";
constexpr int kHiddenStatic = 64;
}  // namespace

// The variants are appended in a fixed order, so orientation 1 with both flags looks for
// "/tablechatselectorpanel_vertical_chinese_xphone" and otherwise gives
// "/tablechatselectorpanel_chinese_xphone".
CStringUtf8 selectorLayoutPath(int orientation, const gui::CResLoader& res, bool phone,
                               bool chinese) {
    CStringUtf8 suffix;
    if (chinese)
        suffix.append("_chinese");
    if (phone)
        suffix.append("_xphone");
    return gui::tablePanelLayoutPath(kSelectorBasePath, suffix, orientation, res);
}

// The owner must not be null, as the initialisers already take its resource loader and strings.
// The game data may be null: the Chinese and phone variants are then off.
CTableChatSelectorPanel::CTableChatSelectorPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
    gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* owner,
    gui::CGameDataHelperBase* gameData, gui::CGameOptionsHolder* tableOptions,
    const gui::CGameOptionsHolder* appOptions, const CTableChatList* chatList,
    cdm::CLobbyChatStore* lobbyChat)
    : CWidgetZevazPanel(dataModel, pump, ownerHolder, false),
      m_owner(owner),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_gameData(gameData),
      m_tableOptions(tableOptions),
      m_appOptions(appOptions),
      m_chatList(chatList),
      m_lobbyChatStore(lobbyChat),
      m_closeButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_tableButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_lobbyButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_tableUnreadLabel(std::make_unique<scl::CWidgetStatic>()),
      m_lobbyUnreadLabel(std::make_unique<scl::CWidgetStatic>()) {
    if (auto* form = dynamic_cast<scl::IForm*>(owner))
        setOrientation(form->orientation());
    // Needs the orientation set just above. The answer is kept for the panel's life, whereas
    // getLayoutPath reads the orientation and the phone flag afresh on each call.
    m_chineseLayout =
        gui::tablePanelChineseLayout(gameData, orientation(), *m_ownerResLoader, kSelectorBasePath);
}

// createControls switches off the page's self-deletion, so the selector has to delete it.
// m_tableChat refers to the same object and is cleared along with it.
CTableChatSelectorPanel::~CTableChatSelectorPanel() {
    deletePanel(m_tableChatPanel);
    m_tableChat = nullptr;
}

CStringUtf8 CTableChatSelectorPanel::getLayoutPath() const {
    return selectorLayoutPath(orientation(), *m_ownerResLoader,
                              m_gameData && m_gameData->phoneLayout, m_chineseLayout);
}

gui::CResLoader& CTableChatSelectorPanel::getResLoader() const {
    return *m_ownerResLoader;
}

CGlobalStrings* CTableChatSelectorPanel::skinStrings() const {
    return m_ownerStrings;
}

// Each control is made only if controlExists finds it in the skin. Without the table button no
// chat page is made either, which is why the other methods test m_tableChat before using it.
void CTableChatSelectorPanel::createControls() {
    CWidgetZevazPanel::createControls();
    // Starts from an empty group, so that buttons added by an earlier run do not stay in it.
    m_chatGroup = scl::CButtonsGroup();
    gui::CResLoader& loader = getResLoader();
    if (controlExists("/btnclose", *m_closeButton))
        loader.createButton(this, kCloseId, nodePath("/btnclose"), 0,
                            getString("dlg.table.chat-selector.btn-close"), m_closeButton.get());
    if (controlExists("/btntablechat", *m_tableButton)) {
        loader.createButton(this, kTableChatId, nodePath("/btntablechat"), 0,
                            getString("dlg.table.chat-selector.btn-table"), m_tableButton.get());
        // A page from an earlier run goes first; otherwise the assignment below would lose the
        // only reference through which the selector deletes it.
        deletePanel(m_tableChatPanel);
        m_tableChat = nullptr;
        m_tableChatPanel = createPanel(
            this,
            [this]() -> gui::IZevazPanel* {
                auto* made =
                    new CTableChatPanel(dataModel(), pump(), nullptr, m_owner, m_gameData,
                                        m_tableOptions, m_appOptions, m_chatList, CStringUtf8());
                // The selector deletes it: closing the selector's window ends the page with
                // it, and a page that deleted itself then would be deleted twice.
                made->setDeleteWhenFinished(false);
                return made;
            },
            true, true);
        m_tableChat = dynamic_cast<CTableChatPanel*>(m_tableChatPanel.get());
        // Embedded in the selector's page: shown in place, never slid in from the top (a
        // slide cut short by a tab switch left the chat standing too high).
        if (m_tableChat) {
            m_tableChat->setEmbedded(true);
            // Its Close closes the whole chat, after the click that asked for it is over.
            m_tableChat->setCloseHandler([this] { postTask([this] { closeForm(1); }, true); });
            m_tableChat->show(true);
        }
        // The array ends with a null entry. Both choices join the same group, whose checkedId
        // later tells onNotification which chat is selected.
        scl::IButton* buttons[] = {m_tableButton.get(), nullptr};
        m_chatGroup.addButtons(buttons);
    }
    if (controlExists("/btnlobbychat", *m_lobbyButton)) {
        loader.createButton(this, kLobbyChatId, nodePath("/btnlobbychat"), 0,
                            getString("dlg.table.chat-selector.btn-lobby"), m_lobbyButton.get());
        scl::IButton* buttons[] = {m_lobbyButton.get(), nullptr};
        m_chatGroup.addButtons(buttons);
    }
    // Both unread labels start without text; updateCounters gives them their number and decides
    // whether they show.
    if (controlExists("/lbltableunread", *m_tableUnreadLabel))
        loader.createStatic(this, -1, nodePath("/lbltableunread"), kHiddenStatic, CStringUtf8(),
                            m_tableUnreadLabel.get());
    if (controlExists("/lbllobbyunread", *m_lobbyUnreadLabel))
        loader.createStatic(this, -1, nodePath("/lbllobbyunread"), kHiddenStatic, CStringUtf8(),
                            m_lobbyUnreadLabel.get());
}

// The selection comes after the base's loading because it checks a button, shows a page and writes
// to the labels.
void CTableChatSelectorPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    selectChat(kTableChatId);
}

// Any id other than kLobbyChatId selects the table chat. Buttons and pages are tested one by one,
// since a skin may lack a button and either page may be absent.
void CTableChatSelectorPanel::selectChat(int id) {
    if (id == kLobbyChatId) {
        if (m_lobbyButton->isCreated())
            m_chatGroup.check(m_lobbyButton.get());
        if (m_lobbyChat)
            m_lobbyChat->showPanel();
        if (m_tableChat)
            m_tableChat->show(false);
        // The count is reset before the notification is posted, so whoever reads the store in
        // response finds 0.
        if (m_lobbyChatStore && modelBasics()) {
            m_lobbyChatStore->resetUnreadCount();
            modelBasics()->postNotification(kLobbyUnreadChanged);
        }
    } else {
        if (m_tableButton->isCreated())
            m_chatGroup.check(m_tableButton.get());
        if (m_lobbyChat)
            m_lobbyChat->panelForm().formWindow()->show(false);
        if (m_tableChat)
            m_tableChat->show(true);
    }
    // Has to follow the showing and hiding above, because updateCounters takes a visible chat as
    // read.
    updateCounters();
}

// The given count lasts only while the table chat is hidden: setTableUnread(5) with the chat
// visible ends at 0.
void CTableChatSelectorPanel::setTableUnread(std::uint32_t count) {
    m_tableUnread = count;
    updateCounters();
}

void CTableChatSelectorPanel::setDealerChatShown(bool disableDealerChat) {
    if (m_tableChat)
        m_tableChat->setDealerChatShown(disableDealerChat);
}

// Visible chats are zeroed before their labels are written, so a label never shows messages the
// player has in view. A count of 0 hides the label and leaves its old text; a missing lobby store
// counts as 0.
void CTableChatSelectorPanel::updateCounters() {
    if (m_lobbyChatStore && m_lobbyChat && m_lobbyChat->panelForm().formWindow()->isVisible())
        m_lobbyChatStore->resetUnreadCount();
    const std::int32_t lobby = m_lobbyChatStore ? m_lobbyChatStore->unreadCount() : 0;
    if (m_lobbyUnreadLabel->isCreated()) {
        if (lobby != 0)
            m_lobbyUnreadLabel->setText(CStringUtf8::fromInt64(lobby));
        m_lobbyUnreadLabel->show(lobby != 0);
    }
    if (m_tableChat && m_tableChat->isCreated() && m_tableChat->isVisible())
        m_tableUnread = 0;
    if (m_tableUnreadLabel->isCreated()) {
        if (m_tableUnread != 0)
            m_tableUnreadLabel->setText(CStringUtf8::fromInt64(m_tableUnread));
        m_tableUnreadLabel->show(m_tableUnread != 0);
    }
}

void CTableChatSelectorPanel::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == kCloseId) {
        closeForm(1);
    } else if (id == kTableChatId || id == kLobbyChatId) {
        selectChat(id);
    } else {
        CStringUtf8 caption;
        button->window().getText(caption);
        infoBoxAsync("Not implemented yet!", caption, {});
    }
}

// The guard becomes null if handling the notification destroys this panel, and the base is then
// not called on a dead object.
void CTableChatSelectorPanel::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard(qtObject());
    if (notification->kind() == kLobbyUnreadChanged) {
        updateCounters();
    } else if (notification->kind() == cdm::ntMessage && notification->reply() &&
               notification->reply()->typeId() == cdm::mtChat) {
        const CMessage& chat = *notification->reply();
        const std::uint32_t tableId = chat.get(keys::Chat::tableId);
        // Table id 0 takes the lobby route: nothing is counted here, the labels just follow the
        // store. Chat of any table other than this window's changes nothing.
        if (tableId == 0) {
            updateCounters();
        } else if (m_gameData && tableId == m_gameData->tableInfo.tableId) {
            // Table messages add to the count only while the lobby choice is checked.
            if (m_chatGroup.checkedId() == kLobbyChatId) {
                for (const auto& element : chat.get(keys::Chat::chatMessage)) {
                    const CChatMessageInfo& message = element.second;
                    // Lines with author id 0 do not count unless they come from
                    // kAdminPrivateAuthor. Three lines with ids 12, 0 and 0, the last from that
                    // author, add 2.
                    if (message.authorId != 0 || message.author == gui::kAdminPrivateAuthor)
                        ++m_tableUnread;
                }
            }
            updateCounters();
        }
    }
    if (guard)
        CWidgetZevazPanel::onNotification(notification);
}

}  // namespace Zevaz::forms
