// The poker window's table chat: lines received for its table and entry (kept, shown as seat
// bubbles, counted for the unread indicator) and the chat panel opened by "/btnexpandchat".

#include "table/window/PokerTableChat.h"

#include <QCursor>
#include <QPointer>
#include <QUrl>

#include "app/manager/AppAnalytics.h"
#include "app/manager/SimpleAppManager.h"
#include "app/manager/WebCommands.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "game/format/Placeholders.h"
#include "services/web/NetworkClient.h"

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/history/GameHistory.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/TableAppParts.h"
#include "table/window/TableBinding.h"
#include "table/window/TableCommonTimers.h"
#include "table/window/TableInlineChat.h"
#include "table/window/TableSeatsBridge.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

constexpr int kBubbleMs = 5000;
// 300000 ms is five minutes, run on a timer per reported seat.
constexpr int kReportLockMs = 300000;
constexpr const char* kAdminPrivate = "ADMIN_PRIVATE";
// Only whether the tag is empty matters: a set tag means unread chat, and toggleChatPanel()
// empties it.
constexpr const char* kIndicatorTag = "V";

}  // namespace

CPokerTableChat::CPokerTableChat(std::unique_ptr<IPokerTableChatHost> host,
                                 const gui::CTableBinding& binding, const gui::CTableAppParts& app,
                                 const ILocalizedTexts& texts,
                                 const gui::CGameOptionsHolder& options,
                                 gui::CTableSeatsBridge& seats, int kind,
                                 scl::IButtonEvents* buttons, int expandChatId)
    : m_host(std::move(host)),
      m_binding(binding),
      m_app(app),
      m_texts(texts),
      m_options(options),
      m_seats(seats),
      m_expandChatId(expandChatId),
      m_chatLog(binding.table().tableId),
      m_expandChat(scl::IButton::create(kind, buttons)),
      m_expandChatIndicator(scl::IButton::create(kind, buttons)) {}

CPokerTableChat::~CPokerTableChat() = default;

// Runs for the first form and again for each rebuilt one, so it has to remove what an earlier run
// made before creating anything.
void CPokerTableChat::bind() {
    gui::CResLoader& loader = m_host->loader();
    m_chatSelector = m_host->skinHasChatSelector();
    m_chatLog.setMessageFormat(m_texts.getString("dlg.table.chat-history-one-message-format"));
    // A new language: the window's own lines read in it, in the chat refilled below.
    sayOwnDealerLinesAgain();
    m_host->formChat().bind();
    // A rebuilt form makes its chat panel anew: one the player had open opens again, on the
    // chat it showed, once the form is built (a live switch of the language closed it).
    const bool wasShown = isChatPanelShown();
    // Both the open state and the selected chat must be read before deletePanel() below, which
    // takes the panel they come from. -1 stands for a panel without a selector.
    const CTableChatSelectorPanel* selector = chatSelectorPanel();
    const int chat = selector ? selector->checkedChat() : -1;
    m_host->deletePanel(m_chatPanel);
    for (scl::IButton* button : {m_expandChat.get(), m_expandChatIndicator.get()})
        if (button->window().isCreated())
            button->window().destroyWindow();
    const CStringUtf8 expand = m_host->layoutPath() + "/btnexpandchat";
    // A skin without this node gets neither button, and a panel that was open is not reopened.
    if (!loader.hasNode(expand))
        return;
    loader.createButton(m_host->form(), m_expandChatId, expand, 0,
                        m_texts.getString("dlg.table.btn-expand-chat"), m_expandChat.get());
    // Both buttons carry the same control id, so a click on either arrives as the same command.
    // The indicator starts hidden until a line lights it.
    if (loader.hasNode(expand + "-with-indicator"))
        loader.createButton(m_host->form(), m_expandChatId, expand + "-with-indicator",
                            scl::kFlagHidden, m_texts.getString("dlg.table.btn-expand-chat"),
                            m_expandChatIndicator.get());
    if (wasShown)
        m_host->post([this, chat] {
            // The player may have opened the panel before this posted call runs.
            // toggleChatPanel(false) would then hide it again.
            if (isChatPanelShown())
                return;
            // Opening always selects the table chat, so a lobby chat shown before has to be
            // selected again afterwards.
            toggleChatPanel(false);
            if (CTableChatSelectorPanel* reopened = chatSelectorPanel();
                reopened && chat == CTableChatSelectorPanel::kLobbyChatId)
                reopened->selectChat(chat);
        });
}

// m_chatPanel can outlive its form: after the form closes, the pointer stays set until the next
// toggle or bind. All three tests are needed to call the panel shown.
bool CPokerTableChat::isChatPanelShown() const {
    if (!m_chatPanel)
        return false;
    const scl::IWindow* window = m_chatPanel->panelForm().formWindow();
    return window->isCreated() && !window->isHidden() && !m_chatPanel->isPanelHidden();
}

CTableChatSelectorPanel* CPokerTableChat::chatSelectorPanel() const {
    return dynamic_cast<CTableChatSelectorPanel*>(m_chatPanel.get());
}

// The panel comes in two shapes: a selector holding a table chat, or the table chat alone. Callers
// that append or rebuild lines use this and need not know which one is open.
CTableChatPanel* CPokerTableChat::tableChatPanel() const {
    if (CTableChatSelectorPanel* selector = chatSelectorPanel())
        return selector->tableChat();
    return dynamic_cast<CTableChatPanel*>(m_chatPanel.get());
}

// Table id 0 marks lobby chat, which is only announced to the inline chat. Other messages must
// match both this table and this entry. Each line is then logged, filtered, shown and signalled,
// in that order.
void CPokerTableChat::onChatMessage(const CMessage& chat) {
    CTableInlineChat& formChat = m_host->formChat();
    const std::uint32_t tableId = chat.get(keys::Chat::tableId);
    if (tableId == 0) {
        formChat.onLobbyChatLines();  // the data model keeps the lobby's lines
        return;
    }
    if (tableId != m_binding.table().tableId ||
        chat.get(keys::Chat::playerEntryIdx) != m_binding.entry())
        return;  // another table or entry
    // Replayed history is listed like new chat but raises no bubbles, which would present old
    // lines as just spoken.
    const bool history = chat.get(keys::Chat::history);
    const bool dealerLines = !m_options.option(gui::goDisableDealerChatMessages);
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    const std::uint32_t me = model ? model->currentPlayerId() : 0;
    const bool lobbyTabSelected = formChat.selectedTab() == CTableInlineChat::kLobbyChatTab;
    for (const auto& element : chat.get(keys::Chat::chatMessage)) {
        const CChatMessageInfo& line = element.second;
        // Lines without an author id are the dealer's, except those with the private admin author,
        // which count as unread chat like a player's.
        const bool dealer = line.authorId == 0 && line.author != kAdminPrivate;
        if (lobbyTabSelected && !dealer)
            formChat.countTableUnread();
        if (line.authorId != 0) {
            m_chatLog.append(line);
            if (m_options.playerFlag(gui::plBlockPlayerChatMessages, line.authorId))
                continue;  // kept for a report, never shown
        }
        addChatLine(line, dealerLines);
        if (!history)
            showChatBubble(line, me, dealerLines);
        // The player's own lines do not light the indicator. With me at 0 the player is unknown,
        // so any authored line does.
        if (line.authorId != 0 && (me == 0 || line.authorId != me))
            lightChatIndicator();
    }
    formChat.updateUnreadCounts();
    // Checked after the loop, so a message with many lines causes one refill at most.
    if (m_chatLinesSinceRefill >= CTableChatPanel::kRebuildAt)
        refillChatWindow();
    // The table's chat in use, for the room's analytics (once a session).
    if (cc::CAppAnalytics* analytics = m_app.analytics)
        analytics->trackChatSent();
}

// The line is stored even when dealer lines are switched off; the option only reaches the inline
// chat's output. The counter drives the periodic refill.
void CPokerTableChat::addChatLine(const CChatMessageInfo& line, bool dealerLines) {
    appendToTableChatList(m_chatLines, line);
    m_host->formChat().writeLine(line, dealerLines);
    ++m_chatLinesSinceRefill;
}

void CPokerTableChat::addDealerLine(const Saying& say) {
    CChatMessageInfo line;  // no author: a dealer line
    line.message = say();
    // Both the text and the way to produce it are kept: the text finds the line again in
    // m_chatLines, and the call gives it in a new language.
    m_ownDealerLines.push_back({line.message, say});
    // The oldest entries go first, so this list never exceeds the chat list's limit.
    while (m_ownDealerLines.size() > kTableChatListMax)
        m_ownDealerLines.pop_front();
    line.creationTime = utcNowAsString();
    addChatLine(line, !m_options.option(gui::goDisableDealerChatMessages));
    // The open chat panel takes the room's lines as they come; this one comes from no message.
    if (CTableChatPanel* panel = tableChatPanel())
        panel->appendLine(line);
    if (m_chatLinesSinceRefill >= CTableChatPanel::kRebuildAt)
        refillChatWindow();
}

// Lines are recognised by having no author id, no author name and exactly the text said last time.
// Lines from the room that carry an author name are therefore not rewritten.
void CPokerTableChat::sayOwnDealerLinesAgain() {
    for (COwnDealerLine& own : m_ownDealerLines) {
        const CStringUtf8 now = own.say();
        if (now == own.said)
            continue;
        for (CChatMessageInfo& line : m_chatLines)
            if (line.authorId == 0 && line.author.isEmpty() && line.message == own.said)
                line.message = now;
        // Remembers the new wording; without it the next change of language would search for a
        // text that is no longer in the list.
        own.said = now;
    }
}

void CPokerTableChat::showChatBubble(const CChatMessageInfo& line, std::uint32_t me,
                                     bool dealerLines) {
    gui::CTableGraphicsDataBase* graphics = m_binding.graphics();
    gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (!graphics || !helper)
        return;
    gui::CTableGraphicsSceneBase* scene = m_binding.scene();
    // The dealer has one shared text and one timer. With dealer lines switched off, no bubble
    // appears either.
    if (line.authorId == 0) {
        if (!dealerLines)
            return;
        graphics->setDealerChatText(line.message);
        // During an animation no extra refresh is asked for.
        if (scene && !m_binding.isSceneAnimating())
            scene->refresh(false);
        m_host->setTimer(CTableTimerIds::kTableBubbleTimer, kBubbleMs, true);
        return;
    }
    // The player gets no bubble for his own words.
    if (line.authorId == me)
        return;
    const CClientGameStateBase& state = *helper->drawingState;
    // Looks for the author among the first ten seats, 0 to 9. An author without a seat there gets
    // no bubble.
    for (std::uint32_t seat = 0; seat < state.seats.size() && seat < 10; ++seat) {
        if (!state.seats[seat].isOccupied() || state.seats[seat].id != line.authorId)
            continue;
        // Seat and place differ when the seats are turned: the message and balloon go by place,
        // the redraw and the timer by seat.
        const int place = graphics->seatToPlace(static_cast<int>(seat));
        graphics->setSeatChatMessage(place, line.message);
        m_seats.redrawSeat(seat);
        // The balloon is drawn apart from the seat.
        if (scene)
            scene->updateChatBalloon(place);
        // The seat's timer: a turn of the seats moves its balloon to another place.
        m_host->setTimer(CTableTimerIds::kFirstSeatBubbleTimer + static_cast<int>(seat), kBubbleMs,
                         true);
        return;
    }
}

void CPokerTableChat::lightChatIndicator() {
    scl::IWindow& indicator = m_expandChatIndicator->window();
    // A tag already set means the indicator is lit, and further lines change nothing until the
    // chat is opened.
    if (!indicator.isCreated() || !indicator.controlTag().isEmpty())
        return;
    if (!isChatPanelShown())
        indicator.setControlTag(kIndicatorTag);
    scl::IWindow& expand = m_expandChat->window();
    // The two buttons are swapped only while the plain one is on screen. On another tab just the
    // tag is set, and the tab switch later picks the button by it.
    if (expand.isCreated() && expand.isVisible()) {
        indicator.show(true);
        expand.show(false);
    }
}

void CPokerTableChat::refillChatWindow() {
    // Starts the count towards the next refill anew; otherwise every further line would trigger
    // one.
    m_chatLinesSinceRefill = 0;
    m_host->formChat().refill();
    if (CTableChatPanel* panel = tableChatPanel())
        panel->rebuildChatHistory();
}

// The list of own dealer lines goes together with the lines it refers to. m_chatLog is not
// emptied, so a report can still quote what was said before.
void CPokerTableChat::clearTableChat() {
    m_chatLines.clear();
    m_ownDealerLines.clear();
    refillChatWindow();
}

void CPokerTableChat::onDealerLinesOption(bool disableDealerChat) {
    m_chatLinesSinceRefill = 0;
    m_host->formChat().onDealerLinesOption(disableDealerChat);
    // The selector is asked first, because tableChatPanel() would return the table chat inside it
    // and pass the selector by.
    if (CTableChatSelectorPanel* selector = chatSelectorPanel())
        selector->setDealerChatShown(disableDealerChat);
    else if (CTableChatPanel* panel = tableChatPanel())
        panel->setDealerChatShown(disableDealerChat);
}

// With close false, a missing panel is made and shown, a visible one is hidden and a hidden one is
// shown. With close true, an existing panel is deleted, while a missing one is made but kept
// hidden.
void CPokerTableChat::toggleChatPanel(bool close) {
    // A panel whose form closed (its close button, a click beside it) is made anew.
    if (m_chatPanel && !m_chatPanel->panelForm().formWindow()->isCreated())
        m_host->deletePanel(m_chatPanel);
    if (m_chatPanel) {
        if (close) {
            m_host->deletePanel(m_chatPanel);
            return;
        }
        if (isChatPanelShown()) {
            m_chatPanel->panelForm().formWindow()->show(false);
            return;
        }
    } else {
        // The panel is given the address of m_chatLines, so that list must stay in place while the
        // panel exists. The host may return no panel, and nothing else changes then.
        m_chatPanel = m_host->makeChatPanel(m_chatSelector, &m_chatLines, !close);
        if (!m_chatPanel)
            return;
    }
    // Only a newly made panel gets here with close set, as an existing one was deleted above.
    if (close) {
        m_chatPanel->panelForm().formWindow()->show(false);
        return;
    }
    if (m_expandChat->window().isCreated())
        m_expandChat->window().show(true);
    scl::IWindow& indicator = m_expandChatIndicator->window();
    // Opening the chat counts as reading it: the unread tag is emptied, the indicator hidden, and
    // the plain button shown above takes its place again.
    if (indicator.isCreated() && !indicator.controlTag().isEmpty()) {
        indicator.setControlTag(CStringUtf8());
        indicator.show(false);
    }
    CTableInlineChat& formChat = m_host->formChat();
    // The unread count has to reach the selector before clearTableUnread() below resets it.
    if (CTableChatSelectorPanel* selector = chatSelectorPanel()) {
        selector->selectChat(CTableChatSelectorPanel::kTableChatId);
        selector->setTableUnread(formChat.tableUnread());
    }
    formChat.clearTableUnread();
    m_chatPanel->showPanel();
    m_chatPanel->panelForm().formWindow()->show(true);
}

// ---- reporting a player's chat ----------------------------------------------------------------

bool isChatReportAddressAllowed(const CStringUtf8& url,
                                const std::function<bool(const CStringUtf8&)>& isRoomHost) {
    // Strict parsing rejects malformed addresses instead of repairing them. QUrl gives the scheme
    // in lower case, so the plain comparison with "https" is enough.
    const QUrl parsed(QString::fromUtf8(url.c_str()), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != "https" || parsed.host().isEmpty())
        return false;
    // Without a host test nothing is allowed. Only the bare host is passed on, without port or
    // path.
    return isRoomHost && isRoomHost(CStringUtf8(parsed.host().toUtf8().constData()));
}

// Returns true only when a request was handed to the network client; the room's answer arrives
// later in onChatReportCompleted().
bool CPokerTableChat::reportPlayerChat(std::uint32_t seat) {
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (!model || !helper || seat >= helper->drawingState->seats.size())
        return false;
    const CClientSeat& reported = helper->drawingState->seats[seat];
    if (reported.isEmpty())
        return false;
    cc::CWebCommands* commands = m_app.webCommands;
    const CStringUtf8 url = model->clientConfig().endpointUrl("SupportMessageURL", false);
    // The form carries the session's token: only over https to one of the room's hosts.
    // The web commands know the room's hosts by address.
    if (!commands || !m_app.program ||
        !isChatReportAddressAllowed(url, [commands](const CStringUtf8& host) {
            return commands->isRoomHost("https://" + host + "/");
        })) {
        KEL_LOG_WARN(s_log, "table ", m_binding.table().tableId,
                     ": no chat report, no https support URL");
        return false;
    }
    CStringUtf8 lines;
    const CStringUtf8 format = m_texts.getString("dlg.table.chat-history-one-message-format");
    // Quotes from m_chatLog, which also holds lines of players whose chat is blocked, and picks
    // them by author id. A player who said nothing gives an empty quote, and the report is still
    // sent.
    for (const CChatMessageInfo& line : m_chatLog.messages())
        if (line.authorId == reported.id)
            lines.append(fillPlaceholders(format, {line.creationTime, line.author, line.message}) +
                         "\n");
    const CStringUtf8 subject = formatWithArg1(
        m_texts.getString("dlg.table.report-player-chat-messages.subject"), reported.nk);
    const CStringUtf8 body =
        fillPlaceholders(m_texts.getString("dlg.table.report-player-chat-messages.body"),
                         {model->session().getLoginName(), reported.nk, lines});
    auto request = std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindPost, url);
    request->addFormField("message", subject + "\n" + body);
    request->addFormField("auth", model->session().sessionText());
    request->addFormField("channel", "clients");
    cc::CNetworkClient* client = m_app.program->networkClient();
    // This failure shows the player the error box at once, whereas the refusals above just return
    // false.
    if (!client) {
        onChatReportCompleted(false);
        return false;
    }
    // The box waits for the room's answer: the busy cursor shows meanwhile.
    m_host->beginReport();
    // release() gives up ownership of the request here. The events object is a member of this
    // chat, so it must still exist when the answer comes in.
    client->executeRequest(request.release(), &m_reportEvents, true);
    // Each seat has a timer id of its own: seat 3 uses the first id plus 3, so reports on
    // different seats do not share a timer.
    m_host->setTimer(CTableTimerIds::kFirstChatReportTimer + static_cast<int>(seat), kReportLockMs,
                     false);
    return true;
}

// Success and failure end the same way, through endReport() with one caption; only the message
// differs.
void CPokerTableChat::onChatReportCompleted(bool success) {
    const CStringUtf8 caption =
        m_texts.getString("dlg.table.report-player-chat-messages.msgbox-caption");
    m_host->endReport(
        success,
        success ? m_texts.getString("dlg.table.report-player-chat-messages.msgbox-message")
                : m_texts.getString("error-message.operation-failed"),
        caption);
}

}  // namespace Zevaz::forms
