// The poker window's table chat: lines received for its table and entry (kept, shown as seat
// bubbles, counted for the unread indicator) and the chat panel opened by "/btnexpandchat".

#include <QCursor>
#include <QPointer>
#include <QUrl>

#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "game/format/Placeholders.h"
#include "services/web/NetworkClient.h"

#include "config/converters/EnumConverters.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

constexpr int kBubbleMs = 5000;
constexpr int kReportLockMs = 300000;
constexpr const char* kAdminPrivate = "ADMIN_PRIVATE";
constexpr const char* kIndicatorTag = "V";

}  // namespace

void CPokerPlayDialog::bindChatControls() {
    gui::CResLoader& loader = getResLoader();
    m_chatSelector = loader.hasNode(selectorLayoutPath(orientation(), loader, false, false));
    m_chatLog.setMessageFormat(getString("dlg.table.chat-history-one-message-format"));
    // A new language: the window's own lines read in it, in the chat refilled below.
    sayOwnDealerLinesAgain();
    m_formChat->bind();
    // A rebuilt form makes its chat panel anew: one the player had open opens again, on the
    // chat it showed, once the form is built (a live switch of the language closed it).
    const bool wasShown = isChatPanelShown();
    const CTableChatSelectorPanel* selector = chatSelectorPanel();
    const int chat = selector ? selector->checkedChat() : -1;
    deletePanel(m_chatPanel);
    for (scl::IButton* button : {m_expandChat.get(), m_expandChatIndicator.get()})
        if (button->window().isCreated())
            button->window().destroyWindow();
    const CStringUtf8 expand = getLayoutPath() + "/btnexpandchat";
    if (!loader.hasNode(expand))
        return;
    loader.createButton(this, kExpandChatId, expand, 0, getString("dlg.table.btn-expand-chat"),
                        m_expandChat.get());
    if (loader.hasNode(expand + "-with-indicator"))
        loader.createButton(this, kExpandChatId, expand + "-with-indicator", scl::kFlagHidden,
                            getString("dlg.table.btn-expand-chat"), m_expandChatIndicator.get());
    if (wasShown)
        postTask(
            [this, chat] {
                if (isChatPanelShown())
                    return;
                toggleChatPanel(false);
                if (CTableChatSelectorPanel* reopened = chatSelectorPanel();
                    reopened && chat == CTableChatSelectorPanel::kLobbyChatId)
                    reopened->selectChat(chat);
            },
            true);
}

bool CPokerPlayDialog::isChatPanelShown() const {
    if (!m_chatPanel)
        return false;
    const scl::IWindow* window = m_chatPanel->panelForm().formWindow();
    return window->isCreated() && !window->isHidden() && !m_chatPanel->isPanelHidden();
}

CTableChatSelectorPanel* CPokerPlayDialog::chatSelectorPanel() const {
    return dynamic_cast<CTableChatSelectorPanel*>(m_chatPanel.get());
}

CTableChatPanel* CPokerPlayDialog::tableChatPanel() const {
    if (CTableChatSelectorPanel* selector = chatSelectorPanel())
        return selector->tableChat();
    return dynamic_cast<CTableChatPanel*>(m_chatPanel.get());
}

void CPokerPlayDialog::onChatMessage(const CMessage& chat) {
    const std::uint32_t tableId = chat.get(keys::Chat::tableId);
    if (tableId == 0) {
        m_formChat->onLobbyChatLines();  // the data model keeps the lobby's lines
        return;
    }
    if (tableId != m_table.tableId ||
        chat.get(keys::Chat::playerEntryIdx) != static_cast<std::uint32_t>(m_entry))
        return;  // another table or entry
    const bool history = chat.get(keys::Chat::history);
    const bool dealerLines = !option(gui::goDisableDealerChatMessages);
    cdm::CClientDataModel* model = dataModel();
    const std::uint32_t me = model ? model->loggedInPlayerId() : 0;
    const bool lobbyTabSelected = selectedChatTab() == kLobbyChatTab;
    for (const auto& element : chat.get(keys::Chat::chatMessage)) {
        const CChatMessageInfo& line = element.second;
        const bool dealer = line.authorId == 0 && line.author != kAdminPrivate;
        if (lobbyTabSelected && !dealer)
            m_formChat->countTableUnread();
        if (line.authorId != 0) {
            m_chatLog.append(line);
            if (playerFlag(gui::plBlockPlayerChatMessages, line.authorId))
                continue;  // kept for a report, never shown
        }
        addChatLine(line, dealerLines);
        if (!history)
            showChatBubble(line, me, dealerLines);
        if (line.authorId != 0 && (me == 0 || line.authorId != me))
            lightChatIndicator();
    }
    updateLobbyChatUnreadCount();
    if (m_chatLinesSinceRefill >= CTableChatPanel::kRebuildAt)
        refillChatWindow();
    // The table's chat in use, for the room's analytics (once a session).
    if (cc::CAppManager* manager = appManager())
        manager->trackChatSent();
}

void CPokerPlayDialog::addChatLine(const CChatMessageInfo& line, bool dealerLines) {
    appendToTableChatList(m_chatLines, line);
    m_formChat->writeLine(line, dealerLines);
    ++m_chatLinesSinceRefill;
}

void CPokerPlayDialog::onBlindsRaised(const Saying& say) {
    addOwnDealerLine(say);
}

void CPokerPlayDialog::addOwnDealerLine(const Saying& say) {
    CChatMessageInfo line;  // no author: a dealer line
    line.message = say();
    m_ownDealerLines.push_back({line.message, say});
    while (m_ownDealerLines.size() > kTableChatListMax)
        m_ownDealerLines.pop_front();
    line.creationTime = utcNowAsString();
    addChatLine(line, !option(gui::goDisableDealerChatMessages));
    // The open chat panel takes the room's lines as they come; this one comes from no message.
    if (CTableChatPanel* panel = tableChatPanel())
        panel->appendLine(line);
    if (m_chatLinesSinceRefill >= CTableChatPanel::kRebuildAt)
        refillChatWindow();
}

void CPokerPlayDialog::tellHandsNotSaved() {
    cdm::CClientDataModel* model = dataModel();
    if (m_toldHandsNotSaved || m_replay || !model || !m_helper ||
        cdm::isHandHistoryGameType(m_table.GT) || !m_helper->isClientInCurrentHand(false) ||
        !model->handHistoryEnabled() || model->playerHandHistoryFolder().isEmpty())
        return;
    m_toldHandsNotSaved = true;
    // The game as the lobby's list names it.
    const CValueTextItem game = gameTypeConverter().byValue(m_table.GT);
    const CStringUtf8 listed = CStringUtf8("common-string.table-game.") + game.key;
    addOwnDealerLine([this, listed, game] {
        return fillPlaceholders(getString("dlg.table.hand-history-not-saved"),
                                {hasString(listed) ? getString(listed) : game.text});
    });
}

void CPokerPlayDialog::sayOwnDealerLinesAgain() {
    for (COwnDealerLine& own : m_ownDealerLines) {
        const CStringUtf8 now = own.say();
        if (now == own.said)
            continue;
        for (CChatMessageInfo& line : m_chatLines)
            if (line.authorId == 0 && line.author.isEmpty() && line.message == own.said)
                line.message = now;
        own.said = now;
    }
}

void CPokerPlayDialog::showChatBubble(const CChatMessageInfo& line, std::uint32_t me,
                                      bool dealerLines) {
    if (!m_graphics || !m_helper)
        return;
    if (line.authorId == 0) {
        if (!dealerLines)
            return;
        m_graphics->setDealerChatText(line.message);
        if (scene() && !isSceneAnimating())
            scene()->refresh(false);
        setTimer(kTableBubbleTimer, kBubbleMs, true);
        return;
    }
    if (line.authorId == me)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    for (std::uint32_t seat = 0; seat < state.seats.size() && seat < 10; ++seat) {
        if (!state.seats[seat].isOccupied() || state.seats[seat].id != line.authorId)
            continue;
        const int place = m_graphics->seatToPlace(static_cast<int>(seat));
        m_graphics->setSeatChatMessage(place, line.message);
        redrawSeat(seat);
        // The balloon is drawn apart from the seat.
        if (scene())
            scene()->updateChatBalloon(place);
        // The seat's timer: a turn of the seats moves its balloon to another place.
        setTimer(kFirstSeatBubbleTimer + static_cast<int>(seat), kBubbleMs, true);
        return;
    }
}

void CPokerPlayDialog::lightChatIndicator() {
    scl::IWindow& indicator = m_expandChatIndicator->window();
    if (!indicator.isCreated() || !indicator.controlTag().isEmpty())
        return;
    if (!isChatPanelShown())
        indicator.setControlTag(kIndicatorTag);
    scl::IWindow& expand = m_expandChat->window();
    if (expand.isCreated() && expand.isVisible()) {
        indicator.show(true);
        expand.show(false);
    }
}

void CPokerPlayDialog::refillChatWindow() {
    m_chatLinesSinceRefill = 0;
    m_formChat->refill();
    if (CTableChatPanel* panel = tableChatPanel())
        panel->rebuildChatHistory();
}

void CPokerPlayDialog::toggleChatPanel(bool close) {
    // A panel whose form closed (its close button, a click beside it) is made anew.
    if (m_chatPanel && !m_chatPanel->panelForm().formWindow()->isCreated())
        deletePanel(m_chatPanel);
    if (m_chatPanel) {
        if (close) {
            deletePanel(m_chatPanel);
            return;
        }
        if (isChatPanelShown()) {
            m_chatPanel->panelForm().formWindow()->show(false);
            return;
        }
    } else {
        m_chatPanel = createPanel(
            this,
            [this]() -> gui::IZevazPanel* {
                gui::IZevazPanel* made = nullptr;
                if (m_chatSelector)
                    made = new CTableChatSelectorPanel(dataModel(), pump(), nullptr, this,
                                                       m_helper.get(), this, &m_chatLines);
                else
                    made = new CTableChatPanel(dataModel(), pump(), nullptr, this, m_helper.get(),
                                               this, &m_chatLines, CStringUtf8());
                made->panelForm().setDeleteWhenFinished(false);
                return made;
            },
            true, !close);
        if (!m_chatPanel)
            return;
    }
    if (close) {
        m_chatPanel->panelForm().formWindow()->show(false);
        return;
    }
    if (m_expandChat->window().isCreated())
        m_expandChat->window().show(true);
    scl::IWindow& indicator = m_expandChatIndicator->window();
    if (indicator.isCreated() && !indicator.controlTag().isEmpty()) {
        indicator.setControlTag(CStringUtf8());
        indicator.show(false);
    }
    if (CTableChatSelectorPanel* selector = chatSelectorPanel()) {
        selector->selectChat(CTableChatSelectorPanel::kTableChatId);
        selector->setTableUnread(m_formChat->tableUnread());
    }
    m_formChat->clearTableUnread();
    m_chatPanel->showPanel();
    m_chatPanel->panelForm().formWindow()->show(true);
}

}  // namespace Zevaz::forms

// ---- reporting a player's chat ----------------------------------------------------------------

namespace Zevaz::forms {

bool isChatReportAddressAllowed(const CStringUtf8& url,
                                const std::function<bool(const CStringUtf8&)>& isRoomHost) {
    const QUrl parsed(QString::fromUtf8(url.c_str()), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != "https" || parsed.host().isEmpty())
        return false;
    return isRoomHost && isRoomHost(CStringUtf8(parsed.host().toUtf8().constData()));
}

bool CPokerPlayDialog::reportPlayerChat(std::uint32_t seat) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !m_helper || seat >= m_helper->drawingState->seats.size())
        return false;
    const CClientSeat& reported = m_helper->drawingState->seats[seat];
    if (reported.isEmpty())
        return false;
    cc::CAppManager* manager = appManager();
    const CStringUtf8 url = model->clientConfig().endpointUrl("SupportMessageURL", false);
    // The form carries the session's token: only over https to one of the room's hosts.
    // The manager knows the room's hosts by address.
    if (!manager || !isChatReportAddressAllowed(url, [manager](const CStringUtf8& host) {
            return manager->isRoomHost("https://" + host + "/");
        })) {
        KEL_LOG_WARN(s_log, "table ", m_table.tableId, ": no chat report, no https support URL");
        return false;
    }
    CStringUtf8 lines;
    const CStringUtf8 format = getString("dlg.table.chat-history-one-message-format");
    for (const CChatMessageInfo& line : m_chatLog.messages())
        if (line.authorId == reported.id)
            lines.append(fillPlaceholders(format, {line.creationTime, line.author, line.message}) +
                         "\n");
    const CStringUtf8 subject =
        formatWithArg1(getString("dlg.table.report-player-chat-messages.subject"), reported.nk);
    const CStringUtf8 body =
        fillPlaceholders(getString("dlg.table.report-player-chat-messages.body"),
                         {model->session().getLoginName(), reported.nk, lines});
    auto request = std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindPost, url);
    request->addFormField("message", subject + "\n" + body);
    request->addFormField("auth", model->session().sessionText());
    request->addFormField("channel", "clients");
    cc::CNetworkClient* client = manager->networkClient();
    if (!client) {
        onChatReportCompleted(false);
        return false;
    }
    // The box waits for the room's answer: the busy cursor shows meanwhile.
    setCursor(QCursor(Qt::BusyCursor));
    client->executeRequest(request.release(), &m_reportEvents, true);
    setTimer(kFirstChatReportTimer + static_cast<int>(seat), kReportLockMs, false);
    return true;
}

void CPokerPlayDialog::onChatReportCompleted(bool success) {
    if (!isCreated())
        return;
    unsetCursor();
    const CStringUtf8 caption = getString("dlg.table.report-player-chat-messages.msgbox-caption");
    if (success)
        infoBoxAsync(getString("dlg.table.report-player-chat-messages.msgbox-message"), caption,
                     {});
    else
        errorBoxAsync(getString("error-message.operation-failed"), caption, {});
}

}  // namespace Zevaz::forms
