/*
 * Builds the poker window on top of the common table dialog: the constructor makes the parts in
 * dependency order, then registers them with the common window as raw pointers, which the
 * destructor takes out again. The host classes are narrow views through which a part reaches the
 * window without knowing its whole type. Events such as round news, notifications, timers, clicks
 * and option changes arrive here, go to the part concerned and, unless that part has dealt with
 * them, on to the common dialog. Controls are bound anew each time createControls runs, while the
 * part objects stay the same for the window's life. Much of the code reads the helper's drawn
 * state, so it has to cope with there being no helper yet.
 */
#include "table/window/PokerPlayDialog.h"

#include <QWidget>

#include <algorithm>

#include "app/manager/AppWebServices.h"
#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/OpenedEntry.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableBinding.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

// Runs one piece of event work and turns a std::exception into a log line made of the given name
// and the exception's text. The rest of that work is skipped, but the caller carries on after the
// call. Anything thrown that does not derive from std::exception still passes through.
template <class Work>
void guarded(const char* where, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, where, ": ", e.what());
    }
}

}  // namespace

// The standing choices reach the window through this.
class CPokerPlayDialog::CPokerParts::OptionCommandsHost : public ITableOptionCommandsHost {
public:
    explicit OptionCommandsHost(CPokerPlayDialog& window) : m_window(window) {}
    void sendCommand(std::int32_t command) override { m_window.sendCommand(command); }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    const CTableInfoPermanent& table() const override { return m_window.m_table; }
    scl::ICheckBox* box(Box which) const override {
        // Indexed by the numeric value of Box, so the order here has to match that enumeration:
        // value 0 gives the ante box and value 9 the insurance box. A new Box value needs its
        // entry at the same position.
        static constexpr int kIds[] = {
            kAnteBox,        kBlindBox,    kMuckBox,         kRunItTwiceBox,
            kBankUpBox,      kStraddleBox, kWaitBigBlindBox, kSitOutNextBigBlindBox,
            kAutoConfirmBox, kInsuranceBox};
        return m_window.m_pokerParts->actionBoxes->box(kIds[static_cast<int>(which)]);
    }
    // A seated player at a table of a game and pot that run it twice, where the table leaves
    // it to the players.
    bool runItTwiceChoice() const override {
        // The helper is tested before the seat because the lines below dereference it; without one
        // the choice is simply not offered.
        const gui::CGameDataHelperBase* helper = m_window.m_helper.get();
        if (!helper || !m_window.isClientSeated())
            return false;
        static const std::string kGames = "HOP6XGYJ23";
        const CClientGameStateBase& drawn = *helper->drawingState;
        const std::int32_t pot = drawn.potType;
        // All three conditions must hold: the game's letter is in the list, the pot type is 'U' or
        // 'P', and the table's mode is not '_'. Game 'H' with pot 'U' and another mode gives true,
        // while the same game with pot 'N' gives false. A game type of 0 is not found either,
        // since the search does not count the string's terminator.
        return kGames.find(static_cast<char>(drawn.gameType)) != std::string::npos &&
               (pot == 'U' || pot == 'P') && m_window.m_table.runItTwiceMode != '_';
    }
    bool straddleChoiceOffered() const override {
        return m_window.optionBoxRules().isStraddleChoiceOffered();
    }
    bool waitForBigBlindActive() const override {
        return m_window.optionBoxRules().isWaitForBigBlindActive();
    }
    bool option(gui::EGameOption which) const override { return m_window.option(which); }
    void setOption(gui::EGameOption which, bool value) override {
        m_window.setOption(which, value);
    }

private:
    CPokerPlayDialog& m_window;
};

CPokerPlayDialog::CPokerPlayDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   gui::CZevazDialogsHolder* registry,
                                   const CTableInfoPermanent& table)
    : CTableDialogCommon(model, pump, registry, table),
      m_pokerParts(std::make_unique<CPokerParts>(*this)) {
    // The order of the steps from here on matters, because later parts are handed references to
    // earlier ones. The host must exist before the option commands that refer to it, and the
    // action boxes and option box rules before the control binder and the tournament boxes that
    // dereference them.
    m_pokerParts->drawHint = scl::IStatic::create(kind());
    m_pokerParts->makeBankUpInfo(*this);
    m_pokerParts->optionCommandsHost = std::make_unique<CPokerParts::OptionCommandsHost>(*this);
    m_pokerParts->optionCommands =
        std::make_unique<CTableOptionCommands>(*m_pokerParts->optionCommandsHost);
    // The boxes are given a factory rather than finished check boxes, so they create each one
    // themselves, with this window passed along.
    m_pokerParts->actionBoxes = std::make_unique<CPokerActionAreaBoxes>(
        [this] { return scl::ICheckBox::create(kind(), this); });
    m_pokerParts->makePreActions(*this);
    m_pokerParts->makeTableChat(*this);
    m_pokerParts->makeOptionBoxRules(*this);
    m_pokerParts->makeControlBinder(*this);
    m_pokerParts->makeChineseRows(*this);
    m_pokerParts->tournamentBoxes = std::make_unique<CPokerTournamentBoxes>(
        binding(), *this, *m_pokerParts->actionBoxes, rebuyArea());
    m_pokerParts->makeFormChat(*this);
    m_pokerParts->makeOwnCards(*this);
    m_pokerParts->makeNotices(*this);
    m_pokerParts->makeBetAmount(*this);
    m_pokerParts->makeActionButtons(*this);
    m_pokerParts->makeStakeBinding(*this);
    m_pokerParts->makeBatchControls(*this);
    // Both questions are passed as functions, so state and game type are read when asked and not
    // frozen at construction, when there may be no drawn state at all.
    m_pokerParts->seatQuestions = std::make_unique<CPokerSeatQuestions>(
        [this] { return drawnPokerState(); }, [this] { return currentGameType(); });
    // Made only after the parts above. The window keeps ownership of this object and of the peek
    // and kind parts below; the seats and the walk receive plain pointers, which the destructor
    // withdraws.
    m_ownDrawing = std::make_unique<OwnDrawing>(*this);
    seats().setOwnDrawing(m_ownDrawing.get());
    m_peek = std::make_unique<gui::CTableOwnCardsPeek>(seats());
    seats().hoverFollowers().push_back(m_peek.get());
    m_kindParts = std::make_unique<KindParts>(*this);
    // Before the common window's own follower: the stake and the cards first.
    auto& actions = walk().followers().playerActions;
    actions.insert(actions.begin(), m_kindParts.get());
    // The common window calls the poker parts through these pointers and does not own them. One
    // object may fill several places: the own cards serve both dragging and picking, and the kind
    // parts answer for everything that needs the window itself, such as keys, round news and turn
    // controls.
    CTablePlayParts& parts = playParts();
    parts.player = m_pokerParts->actionButtonsPart.get();
    parts.optionBoxes = m_kindParts.get();
    parts.preActions = m_pokerParts->preActions.get();
    parts.cardDrag = m_pokerParts->ownCards.get();
    parts.cardPicks = m_pokerParts->ownCards.get();
    parts.chatInput = m_pokerParts->formChat.get();
    parts.chatTab = m_kindParts.get();
    parts.lowStack = m_kindParts.get();
    parts.turnControls = m_kindParts.get();
    parts.awayFollower = m_kindParts.get();
    parts.seatButtons = m_pokerParts->batchControls.get();
    parts.seatQuestions = m_pokerParts->seatQuestions.get();
    parts.keys = m_kindParts.get();
    parts.round = m_kindParts.get();
    parts.chatLines = m_pokerParts->tableChat.get();
    parts.chat = m_pokerParts->tableChat.get();
    parts.roomNews = m_pokerParts->notices.get();
    labels().setFollower(m_pokerParts->notices.get());
    parts.menuOptions = m_pokerParts->optionBoxRules.get();
    parts.carriedBoxes = m_pokerParts->optionBoxRules.get();
    parts.tournamentBoxes = m_pokerParts->actionBoxes.get();
    // The commands below capture this reference. It names the object held by m_pokerParts, not a
    // local, so they stay valid after the constructor returns. They look up the part at the moment
    // of the click.
    CPokerParts& p = *m_pokerParts;
    controlEvents().addButtonCommandsFirst({
        {&p.tableChat->expandChatButton(), 0, [&p] { p.tableChat->toggleChatPanel(false); }},
        {&p.tableChat->expandChatIndicator(), 0, [&p] { p.tableChat->toggleChatPanel(false); }},
        {&p.formChat->emoticonsButton(), 0, [&p] { p.formChat->toggleEmoticons(); }},
        {&p.formChat->tableChatTab(), 0,
         [&p] { p.formChat->selectTab(p.formChat->tableChatTab().window().controlId()); }},
        {&p.formChat->lobbyChatTab(), 0,
         [&p] { p.formChat->selectTab(p.formChat->lobbyChatTab().window().controlId()); }},
        {&p.chineseRows->clearButton(0), 0, [&p] { p.ownCards->clearRow(0); }},
        {&p.chineseRows->clearButton(1), 0, [&p] { p.ownCards->clearRow(1); }},
        {&p.chineseRows->clearButton(2), 0, [&p] { p.ownCards->clearRow(2); }},
        {&p.batchControls->confirmButton(), 0, [&p] { p.batchControls->confirmPlaying(); }},
        {&p.bankUpInfo->button(), 0, [&p] { p.bankUpInfo->open(); }},
        {&p.chineseRows->toggleSortButton(), 0, [&p] { p.chineseRows->toggleSort(); }},
    });
}

CPokerPlayDialog::~CPokerPlayDialog() {
    // The body of a destructor runs before the members are destroyed, so the followers are
    // unhooked here while both sides still exist. Left to the members' own destruction, the
    // labels, play parts, walk and seats would for a time hold pointers to objects already gone.
    labels().setFollower(nullptr);
    playParts() = {};
    auto& actions = walk().followers().playerActions;
    // Takes out only this window's entry and keeps the order of the other followers; if the entry
    // is not in the list, nothing changes.
    actions.erase(std::remove(actions.begin(), actions.end(), m_kindParts.get()), actions.end());
    auto& hover = seats().hoverFollowers();
    hover.erase(std::remove(hover.begin(), hover.end(), m_peek.get()), hover.end());
    seats().setOwnDrawing(nullptr);
    m_pokerParts->tableChat->deletePanel();
    m_pokerParts->actionBoxes->clear();
}

const CClientGameState* CPokerPlayDialog::drawnPokerState() const {
    if (!m_helper || !m_helper->drawingState)
        return nullptr;
    // Gives null when the drawn state is of another type than the poker one, as well as when there
    // is none, so callers test a single result. The pointer is borrowed from the helper and must
    // not be kept beyond the drawn state it points into.
    return dynamic_cast<const CClientGameState*>(m_helper->drawingState.get());
}

std::shared_ptr<const CClientGameStateBase> CPokerPlayDialog::latestState() const {
    if (!m_helper)
        return nullptr;
    // Prefers a fresh copy of the newest state, which belongs to the caller and does not change
    // under him. When no such copy can be had, the drawn state itself is shared instead, so the
    // result may lag behind the room or be null.
    auto latest = std::make_shared<CClientGameState>();
    if (copyLatestPokerState(*latest))
        return latest;
    return m_helper->drawingState;
}

bool CPokerPlayDialog::copyLatestPokerState(CClientGameState& state) const {
    // The cast of an empty helper gives null too, so no helper and a helper of another kind both
    // end in false.
    const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_helper.get());
    return helper && helper->copyLatestState(state);
}

void CPokerPlayDialog::sendCommand(std::int32_t command) {
    // Without the request service the command is dropped silently. The command carries the entry
    // as well as the table, since one player can hold several entries at the same table, and names
    // this window as the one asking.
    if (cdm::CTableRequests* requests = binding().modelParts().tableRequests)
        requests->requestPlayerGameCommand(m_table.tableId, m_entry, command,
                                           static_cast<const gui::IZevazDialog*>(this));
}

// ---- binding ------------------------------------------------------------------------------

// What the binder sees of the window.
class CPokerPlayDialog::CPokerParts::CControlBinderHost : public IPokerControlBinderHost {
public:
    explicit CControlBinderHost(CPokerPlayDialog& window) : m_window(window) {}
    scl::IWindow* form() override { return &m_window; }
    gui::CResLoader& loader() override { return m_window.getResLoader(); }
    CStringUtf8 nodePath(const char* name) const override { return m_window.nodePath(name); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    scl::IButton& rabbitHuntingButton() override { return *m_window.boundControls().rabbitHunting; }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeControlBinder(CPokerPlayDialog& window) {
    binder = std::make_unique<CPokerControlBinder>(
        std::make_unique<CPokerParts::CControlBinderHost>(window), window.binding(), *actionBoxes,
        *optionBoxRules);
}

void CPokerPlayDialog::createControls() {
    CTableDialogCommon::createControls();
    CPokerParts& p = *m_pokerParts;
    // Reset on every rebuild, since the parts outlive the form: a new layout without the attribute
    // would otherwise keep the value of the one before. Only "true" and "1" switch it on; a text
    // such as "yes" leaves it off.
    p.hideCheckBoxesOnAction = false;
    if (getResLoader().hasNode(getLayoutPath())) {
        const kel::base::xml::CXmlElem node = getResLoader().findNode(getLayoutPath());
        if (node.hasAttribute("hide-checkboxes-on-action")) {
            const CStringUtf8 text =
                kel::base::xml::xmlNodeText(node.attribute("hide-checkboxes-on-action"));
            p.hideCheckBoxesOnAction = text == "true" || text == "1";
        }
    }
    // The action area's controls, made again on every rebuild of the form, in their order.
    p.binder->bindActionBoxes();
    // The parts take their controls from the binder in this sequence on each rebuild. The rows for
    // arranging cards are bound only when the current game is a Chinese one.
    p.bankUpInfo->bind(*p.binder);
    p.batchControls->bind(*p.binder);
    p.binder->bindDrawHint(*p.drawHint);
    if (isChineseGameType(currentGameType()))
        p.chineseRows->bind(*p.binder);
    p.notices->bindControls();
    p.stakeBinding->bind();
    p.tableChat->bind();
    p.tournamentBoxes->bind(*p.binder);
    levelArea().updateStakesTexts();
    m_kindParts->update();
    // Comes last, because setting the action controls touches the buttons and boxes that the steps
    // above have just bound.
    actionArea().setActionControls(false);
}

void CPokerPlayDialog::loadLayout() {
    CTableDialogCommon::loadLayout();
    if (!isCreated())
        return;
    cdm::IDataModelBasics* model = binding().modelParts().basics;
    // An all-in-or-fold table posts the blinds for every seat.
    const bool postBlinds = masterOptions().option(gui::goAutoPostBlinds) ||
                            (m_table.tableFlags & table_flags::kAllInOrFold) != 0;
    // Goes straight to the common dialog, past this class's own setOption, so the value is stored
    // without the option commands being told of a change. The box is therefore set by hand on the
    // next line.
    CTableDialogCommon::setOption(gui::goAutoPostBlinds, postBlinds);
    m_pokerParts->actionBoxes->setChecked(kBlindBox, postBlinds);
    // Blinds posted for him (his option, or a table that posts them) play him in now: the box
    // waits for the big blind only where the room offers it and nothing posts for him, and its
    // help line says the same.
    m_pokerParts->optionBoxRules->setWaitForBigBlind(
        !postBlinds && model && model->clientConfig().get(&CMiniConfigValues::WaitBBActionEnabled));
    m_pokerParts->actionBoxes->setChecked(kStraddleBox, option(gui::goAutoStraddle));
    // At a club table automatic confirmation starts ticked whenever the layout is loaded, and
    // insurance follows the table's flag. Elsewhere both boxes are left as they are.
    if (m_table.club != 0) {
        m_pokerParts->actionBoxes->setChecked(kAutoConfirmBox, true);
        m_pokerParts->actionBoxes->setChecked(kInsuranceBox,
                                              (m_table.tableFlags & table_flags::kInsurance) != 0);
    }
}

bool CPokerPlayDialog::stakeControlsInOwnForm(bool hasNode, bool hasVertical) const {
    return CStakeAmountControls::wantsOwnForm(hasNode, hasVertical, orientation());
}

// ---- events -------------------------------------------------------------------------------

void CPokerPlayDialog::KindParts::onRoundInfo() {
    CPokerPlayDialog& w = m_window;
    if (!w.windowExists() || !w.m_helper)
        return;
    guarded("updateRoundInfo", [&] {
        const CClientGameStateBase& state = *w.m_helper->drawingState;
        // Compared before the two remembered values are overwritten; the other way round it would
        // always be false. The game id counts too, so the same set of actions in the next hand is
        // still a change.
        const bool changed = state.availableActions != w.m_pokerParts->lastActions ||
                             state.gameId != w.m_pokerParts->lastActionsGame;
        w.m_pokerParts->lastActions = state.availableActions;
        w.m_pokerParts->lastActionsGame = state.gameId;
        w.m_pokerParts->batchControls->updateDrawsLeft();
        w.m_pokerParts->formChat->updateInput();
        w.m_pokerParts->antiBot.onRoundInfo();
        // A choice made in advance is played only when the actions or the hand changed and it is
        // the client's turn. A second round message with the same actions and game id therefore
        // does not play it again. If it was played, the action controls are not set up for a
        // decision already taken.
        if (changed && w.m_helper->isClientToAct() && w.m_pokerParts->preActions->playPreselected())
            return;
        w.actionArea().setActionControls(false);
    });
}

void CPokerPlayDialog::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    guarded("onNotification", [&] {
        // Both the kind and the table must match. A new round at another table falls through to
        // onPokerEvent and does not clear the choice made in advance here.
        if (notification->kind() == cdm::ntGameNewRound &&
            notification->objectId() == m_table.tableId) {
            m_pokerParts->preActions->forgetSelection();
        } else if (notification->kind() == cdm::ntMessage && notification->reply() &&
                   notification->reply()->typeId() == cdm::mtChat) {
            m_pokerParts->tableChat->onChatMessage(*notification->reply());
        } else if (notification->kind() == CTableChatSelectorPanel::kLobbyUnreadChanged) {
            m_pokerParts->formChat->updateUnreadCounts();
        } else {
            onPokerEvent(*notification);
        }
    });
    // Stands outside the guarded work, so the common dialog hears of every notification, including
    // those handled above and those whose handling threw a std::exception.
    CTableDialogCommon::onNotification(notification);
}

// What the bank-up information sees of the window.
class CPokerPlayDialog::CPokerParts::CBankUpInfoHost : public IPokerBankUpInfoHost {
public:
    explicit CBankUpInfoHost(CPokerPlayDialog& window) : m_window(window) {}
    CStringUtf8 pageAddress() const override {
        const cdm::IDataModelBasics* model = m_window.binding().modelParts().basics;
        // An empty address is the answer when the page could not be opened (no web services) or
        // its address not looked up (no model).
        if (!m_window.appParts().webServices || !model)
            return CStringUtf8();
        return model->clientConfig().endpointUrl("BankUpInfoURL", false);
    }
    void openPage(const CStringUtf8& address) override {
        if (cc::CAppWebServices* services = m_window.appParts().webServices)
            services->openWebPage(address);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeBankUpInfo(CPokerPlayDialog& window) {
    bankUpInfo =
        std::make_unique<CPokerBankUpInfo>(std::make_unique<CPokerParts::CBankUpInfoHost>(window),
                                           scl::IButton::create(window.kind(), &window));
}

// What the batch controls see of the window.
class CPokerPlayDialog::CPokerParts::CBatchControlsHost : public IPokerBatchControlsHost {
public:
    explicit CBatchControlsHost(CPokerPlayDialog& window) : m_window(window) {}
    std::int32_t gameLetter() const override { return m_window.currentGameType(); }
    const CClientGameStateBase* drawnState() const override {
        return m_window.m_helper ? m_window.m_helper->drawingState.get() : nullptr;
    }
    int drawsLeft() const override {
        const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_window.m_helper.get());
        // -1 says that the number of draws is not known, because the helper is absent or of
        // another kind; 0 stays free for a real count of none left.
        return helper ? helper->drawsLeft() : -1;
    }
    bool isLoggedIn() const override {
        const cdm::IDataModelBasics* model = m_window.binding().modelParts().basics;
        return model && model->session().loggedIn;
    }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    void dropStandPat() override {
        // Does nothing unless the box is on display. Otherwise the tick goes first and then the
        // box, so that no hidden choice remains set.
        if (!m_window.m_pokerParts->actionBoxes->shown(kStandPatBox))
            return;
        m_window.m_pokerParts->actionBoxes->setChecked(kStandPatBox, false);
        m_window.m_pokerParts->actionBoxes->show(kStandPatBox, false);
    }
    CStringUtf8 drawsLeftText(int left) const override {
        // The count is used twice: to choose the text whose plural form suits the current
        // language, and then as the number put into that text.
        return formatWithArg1(
            m_window.getString(pluralEndingKey("dlg.table.draws-remain",
                                               globalStrings().currentQualifier(), left)),
            CStringUtf8::fromInt64(left));
    }
    scl::IButton& standUpButton() override { return m_window.commonControls().standUpButton(); }
    scl::IButton& sitOutButton() override { return m_window.commonControls().sitOutButton(); }
    void announceTurn() override { m_window.windowActivation().announceTurn(false); }
    // Only a confirmation still on its way holds the click back: another command of the window
    // waiting for its answer (the automatic confirmation's choice sent as the window opens)
    // swallowed the player's "I play", and the batch was dealt without him.
    bool isConfirmPending() const override {
        const cdm::IDataModelBasics* model = m_window.binding().modelParts().basics;
        // Without a model the answer is true, so a confirmation counts as pending when nothing can
        // be known about it. The search is narrowed by table and by command code, and that code
        // must stay the same as the one sendConfirmPlaying sends.
        return !model || model->pendingRequests().isRequestPendingWith2(
                             cdm::mtPlayerCommand, m_window.m_table.tableId, "tableId",
                             CPlayerCommandCodes::kConfirmPlayingCommand, "command", 0);
    }
    void sendConfirmPlaying() override {
        if (cdm::CTableRequests* requests = m_window.binding().modelParts().tableRequests)
            requests->requestPlayerGameCommand(m_window.m_table.tableId, m_window.m_entry,
                                               CPlayerCommandCodes::kConfirmPlayingCommand,
                                               static_cast<const gui::IZevazDialog*>(&m_window));
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeBatchControls(CPokerPlayDialog& window) {
    batchControls = std::make_unique<CPokerBatchControls>(
        std::make_unique<CPokerParts::CBatchControlsHost>(window),
        scl::IButton::create(window.kind(), &window), scl::IStatic::create(window.kind()));
}

void CPokerPlayDialog::onCheckBoxClicked(scl::ICheckBox* clicked) {
    if (!clicked)
        return;
    guarded("onCheckBoxClicked", [&] {
        // The first handler to return true ends the chain: the option box rules, then the Chinese
        // rows, which go by control id, and last the common dialog.
        if (!m_pokerParts->optionBoxRules->onBoxClicked(*clicked) &&
            !m_pokerParts->chineseRows->onBoxClicked(clicked->window().controlId()))
            CTableDialogCommon::onCheckBoxClicked(clicked);
    });
}

void CPokerPlayDialog::onTimer(scl::CTimer* timer) {
    // The two timers known here end in this method and are not passed on; any other, a null one
    // included, goes to the common dialog.
    if (timer && timer->id() == kTimeBankTimer) {
        guarded("onTimer", [&] { m_pokerParts->actionButtonsPart->refreshTimeBank(); });
        return;
    }
    if (timer && timer->id() == kBankUpTimer) {
        guarded("onTimer", [&] { m_pokerParts->notices->endBankUpDisplay(); });
        return;
    }
    CTableDialogCommon::onTimer(timer);
}

// ---- standing options ---------------------------------------------------------------------

cc::ITableBigBlindSitOut& CPokerPlayDialog::bigBlindSitOut() {
    // The option commands, made in the constructor, also serve as the interface for sitting out at
    // the big blind, so the caller gets that same object and must not keep it beyond the window.
    return *m_pokerParts->optionCommands;
}

void CPokerPlayDialog::setChangeCashButtons(const gui::CChangeCashButtonsOptions& options) {
    // The common dialog takes the new settings first, and only then are the stake presets applied
    // again. Before the window exists there are no controls to refresh.
    CTableDialogCommon::setChangeCashButtons(options);
    if (windowExists())
        m_pokerParts->betAmount->controls().applyPresets();
}

// An option that the server keeps for the seat goes there while the player sits here.
void CPokerPlayDialog::setOption(gui::EGameOption which, bool value) {
    // Read before the common dialog stores the new value, since the cases below act only on a real
    // change and could not recognise one afterwards.
    const bool before = option(which);
    CTableDialogCommon::setOption(which, value);
    // When the option commands report the option as dealt with, the switch below is skipped. The
    // pointer is tested because it is empty until the constructor has filled it.
    if (!windowExists() ||
        (m_pokerParts->optionCommands && m_pokerParts->optionCommands->optionChanged(which, value)))
        return;
    switch (which) {
        case gui::goUseFoldAsFastFold:
            // The buttons are set again only if the value really changed, the table is a fast-fold
            // one and the scene is not animating.
            if (before != value && (m_table.tableFlags & table_flags::kFastFold) &&
                !m_binding.isSceneAnimating())
                actionArea().setActionControls(true);
            break;
        case gui::goDisablePopUpChatMessages:
            seats().redrawChatBalloons();
            break;
        case gui::goDisableDealerChatMessages:
            // Whoever switched it (a chat's box, the menus), every chat of the window follows.
            if (before != value)
                m_pokerParts->tableChat->onDealerLinesOption(value);
            break;
        default:
            break;
    }
}

void CPokerPlayDialog::setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) {
    CTableDialogCommon::setPlayerFlag(list, playerId, value);
    if (windowExists() &&
        (list == gui::plHidePlayerPopupChatMessages || list == gui::plBlockPlayerChatMessages))
        seats().redrawChatBalloons();
}

void CPokerPlayDialog::setChinesePocketCardsSortOrder(std::int32_t order) {
    CTableDialogCommon::setChinesePocketCardsSortOrder(order);
    if (windowExists() && isChineseGameType(currentGameType()))
        m_pokerParts->chineseRows->showSortOrder(order);
}

std::uint32_t furtherEntryOf(const CTablePlayerInfo& own) {
    // The lowest entry whose bit is set in the mask is taken first. With entryCnt 3 and mask 4
    // (binary 100), entries 0 and 1 fail and 2 is returned. With entryCnt 2 the same mask yields
    // extraEntryIdx, as bits at or above the count are ignored. No more than eight entries are
    // looked at.
    for (std::uint32_t entry = 0; entry < own.entryCnt && entry < 8; ++entry)
        if ((own.leavedEntriesMask & (1u << entry)) != 0)
            return entry;
    return own.extraEntryIdx;
}

void CPokerPlayDialog::reenter() {
    const auto& parts = binding().modelParts();
    CTableDialogCommon::reenter();
    cdm::IDataModelBasics* model = parts.basics;
    // The common reentry has already run by now for every table. The rest applies only to
    // fast-fold tables outside tournaments, where the player may take a further entry.
    if (!model || m_table.tour != 0 || !cc::isFastFoldTable(m_table))
        return;
    const std::uint32_t playerId = model->currentPlayerId();
    for (const CTablePlayerInfo& seat : parts.tablesStore->getSeats(m_table.tableId)) {
        if (seat.playerId != playerId)
            continue;
        const std::uint32_t entry = furtherEntryOf(seat);
        // Entries count from 0, so with a maximum of 4 the entries 0 to 3 are allowed and 4 ends
        // the attempt without a request.
        if (entry >= m_table.ffMaxEntries)
            return;
        // Its reserved seat is then bought in, not taken back.
        parts.openedEntry->rememberOpenedEntry(m_table.tableId, entry);
        parts.tableRequests->requestSubscribeTable(
            m_table.tableId, entry, parts.tablesStore->getTablePassword(m_table.tableId),
            static_cast<const gui::IZevazDialog*>(this));
        // Only the first seat found for the player is used; his other seats at the table would
        // otherwise each send a subscription.
        return;
    }
}

// ---- accessors and forwarders to the window's parts ----

CPokerOwnCards& CPokerPlayDialog::ownCards() {
    // The parts behind this and the following accessors are created once in the constructor, so
    // the references hold until the window is destroyed, across rebuilds of the form too.
    return *m_pokerParts->ownCards;
}

CPokerBatchControls& CPokerPlayDialog::batchControls() {
    return *m_pokerParts->batchControls;
}

CPokerPreActions& CPokerPlayDialog::preActions() {
    return *m_pokerParts->preActions;
}

CPokerActionButtons& CPokerPlayDialog::actionButtons() {
    return *m_pokerParts->actionButtonsPart;
}

CPokerTableNotices& CPokerPlayDialog::notices() {
    return *m_pokerParts->notices;
}

CPokerTableChat& CPokerPlayDialog::tableChat() {
    return *m_pokerParts->tableChat;
}

CTableInlineChat& CPokerPlayDialog::formChat() {
    return *m_pokerParts->formChat;
}

scl::IStatic& CPokerPlayDialog::drawHint() {
    return *m_pokerParts->drawHint;
}

CPokerActionAreaBoxes& CPokerPlayDialog::actionBoxes() const {
    // The method is const, yet the boxes can be changed through the result, because constness of
    // the window does not extend to what its pointer refers to. The bet amount below works the
    // same way.
    return *m_pokerParts->actionBoxes;
}

CPokerBetAmount& CPokerPlayDialog::betAmount() const {
    return *m_pokerParts->betAmount;
}

CPokerBankUpInfo& CPokerPlayDialog::bankUpInfo() {
    return *m_pokerParts->bankUpInfo;
}

CTableAntiBotPrompt& CPokerPlayDialog::antiBotPrompt() {
    // Held by value inside the parts, unlike its neighbours, so it exists as soon as the parts do
    // and needs no step of its own in the constructor.
    return m_pokerParts->antiBot;
}

CPokerChineseRows& CPokerPlayDialog::chineseRows() {
    return *m_pokerParts->chineseRows;
}

}  // namespace Zevaz::forms
