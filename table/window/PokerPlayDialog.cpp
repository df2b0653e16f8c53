#include "table/window/PokerPlayDialog.h"

#include <QWidget>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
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
#include "table/window/TableControlEvents.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

constexpr std::uint32_t kStyleHiddenChinese = 0x41;

constexpr std::uint32_t kBankUpInfoStyle = 0x4a;

template <class Work>
void guarded(const char* where, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, where, ": ", e.what());
    }
}

// A box the skin names: its path, id, text key, and whether a press is guarded.
struct CPokerBoxDef {
    const char* path;
    int id;
    const char* textKey;
    bool guarded;
};

}  // namespace

// The standing choices reach the window through this.
class CPokerPlayDialog::CPokerParts::OptionCommandsHost : public ITableOptionCommandsHost {
public:
    explicit OptionCommandsHost(CPokerPlayDialog& window) : m_window(window) {}
    void sendCommand(std::int32_t command) override { m_window.sendCommand(command); }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    const CTableInfoPermanent& table() const override { return m_window.m_table; }
    scl::ICheckBox* box(Box which) const override {
        static constexpr int kIds[] = {
            kAnteBox,        kBlindBox,    kMuckBox,         kRunItTwiceBox,
            kBankUpBox,      kStraddleBox, kWaitBigBlindBox, kSitOutNextBigBlindBox,
            kAutoConfirmBox, kInsuranceBox};
        return m_window.m_pokerParts->actionBoxes->box(kIds[static_cast<int>(which)]);
    }
    bool runItTwiceChoice() const override { return m_window.isRunItTwiceChoice(false); }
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
    m_pokerParts->waitBigBlindHelp = scl::IStatic::create(kind());
    m_pokerParts->drawHint = scl::IStatic::create(kind());
    m_pokerParts->toggleSort = scl::IButton::create(kind(), this);
    m_pokerParts->clearFront = scl::IButton::create(kind(), this);
    m_pokerParts->clearMiddle = scl::IButton::create(kind(), this);
    m_pokerParts->clearBack = scl::IButton::create(kind(), this);
    m_pokerParts->bankUpInfo = scl::IButton::create(kind(), this);
    m_pokerParts->optionCommandsHost = std::make_unique<CPokerParts::OptionCommandsHost>(*this);
    m_pokerParts->optionCommands =
        std::make_unique<CTableOptionCommands>(*m_pokerParts->optionCommandsHost);
    m_pokerParts->actionBoxes = std::make_unique<CPokerActionAreaBoxes>(
        [this] { return scl::ICheckBox::create(kind(), this); });
    m_pokerParts->makePreActions(*this);
    m_pokerParts->makeTableChat(*this);
    m_pokerParts->makeOptionBoxRules(*this);
    m_pokerParts->makeFormChat(*this);
    m_pokerParts->makeOwnCards(*this);
    m_pokerParts->makeNotices(*this);
    m_pokerParts->makeBetAmount(*this);
    m_pokerParts->makeActionButtons(*this);
    m_pokerParts->makeBatchControls(*this);
    m_pokerParts->seatQuestions = std::make_unique<CPokerSeatQuestions>(
        [this] { return drawnPokerState(); }, [this] { return currentGameType(); });
    m_ownDrawing = std::make_unique<OwnDrawing>(*this);
    seats().setOwnDrawing(m_ownDrawing.get());
    m_peek = std::make_unique<gui::CTableOwnCardsPeek>(seats());
    seats().hoverFollowers().push_back(m_peek.get());
    m_kindParts = std::make_unique<KindParts>(*this);
    // Before the common window's own follower: the stake and the cards first.
    auto& actions = walk().followers().playerActions;
    actions.insert(actions.begin(), m_kindParts.get());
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
    CPokerParts& p = *m_pokerParts;
    controlEvents().addButtonCommandsFirst({
        {&p.tableChat->expandChatButton(), 0, [&p] { p.tableChat->toggleChatPanel(false); }},
        {&p.tableChat->expandChatIndicator(), 0, [&p] { p.tableChat->toggleChatPanel(false); }},
        {&p.formChat->emoticonsButton(), 0, [this] { toggleEmoticonsPanel(); }},
        {&p.formChat->tableChatTab(), 0,
         [&p] { p.formChat->selectTab(p.formChat->tableChatTab().window().controlId()); }},
        {&p.formChat->lobbyChatTab(), 0,
         [&p] { p.formChat->selectTab(p.formChat->lobbyChatTab().window().controlId()); }},
        {p.clearFront.get(), 0, [this] { clearChineseLine(0); }},
        {p.clearMiddle.get(), 0, [this] { clearChineseLine(1); }},
        {p.clearBack.get(), 0, [this] { clearChineseLine(2); }},
        {&p.batchControls->confirmButton(), 0, [&p] { p.batchControls->confirmPlaying(); }},
        {p.bankUpInfo.get(), 0, [this] { openBankUpInfo(); }},
        // None → suit → value → suit: the toggle only moves between the two orders.
        {p.toggleSort.get(), 0,
         [this] {
             if (m_graphics)
                 m_graphics->clearSelectedCards();
             const std::int32_t next = chinesePocketCardsSortOrder() == 1 ? 2 : 1;
             masterOptions().setChinesePocketCardsSortOrder(next);
             setChinesePocketCardsSortOrder(next);
         }},
    });
}

CPokerPlayDialog::~CPokerPlayDialog() {
    labels().setFollower(nullptr);
    playParts() = {};
    auto& actions = walk().followers().playerActions;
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
    return dynamic_cast<const CClientGameState*>(m_helper->drawingState.get());
}

std::shared_ptr<const CClientGameStateBase> CPokerPlayDialog::latestState() const {
    if (!m_helper)
        return nullptr;
    auto latest = std::make_shared<CClientGameState>();
    if (copyLatestPokerState(*latest))
        return latest;
    return m_helper->drawingState;
}

bool CPokerPlayDialog::copyLatestPokerState(CClientGameState& state) const {
    const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_helper.get());
    return helper && helper->copyLatestState(state);
}

CStringUtf8 CPokerPlayDialog::amountText(std::int64_t amount) const {
    const std::int64_t bigBlind = m_helper ? m_helper->currentBigBlind() : 0;
    return gui::formatTableAmount(amount, m_table, bigBlind, true,
                                  option(gui::goConvertTableFundsToBB));
}

void CPokerPlayDialog::sendCommand(std::int32_t command) {
    if (cdm::CClientDataModel* model = dataModel())
        model->tableRequests().requestPlayerGameCommand(
            m_table.tableId, m_entry, command, static_cast<const gui::IZevazDialog*>(this));
}

// ---- binding ------------------------------------------------------------------------------

void CPokerPlayDialog::bindBox(const char* path, int id, const CStringUtf8& text,
                               bool guardedNode) {
    scl::ICheckBox& slot = m_pokerParts->actionBoxes->rebind(id);
    const CStringUtf8 node = nodePath(path);
    if (guardedNode && !getResLoader().hasNode(node))
        return;
    getResLoader().createCheckBox(this, id, node, scl::kFlagHidden, text, &slot);
}

void CPokerPlayDialog::bindStatic(scl::IStatic& control, const char* path, int id,
                                  const CStringUtf8& text) {
    if (control.window().isCreated())
        control.window().destroyWindow();
    if (getResLoader().hasNode(nodePath(path)))
        getResLoader().createStatic(this, id, nodePath(path), scl::kFlagHidden, text, &control);
}

void CPokerPlayDialog::bindButton(scl::IButton& control, const char* path, int id,
                                  std::uint32_t style, const CStringUtf8& text) {
    if (control.window().isCreated())
        control.window().destroyWindow();
    if (getResLoader().hasNode(nodePath(path)))
        getResLoader().createButton(this, id, nodePath(path), style, text, &control);
}

void CPokerPlayDialog::createControls() {
    CTableDialogCommon::createControls();
    m_pokerParts->hideCheckBoxesOnAction = false;
    if (getResLoader().hasNode(getLayoutPath())) {
        const kel::base::xml::CXmlElem node = getResLoader().findNode(getLayoutPath());
        if (node.hasAttribute("hide-checkboxes-on-action")) {
            const CStringUtf8 text =
                kel::base::xml::xmlNodeText(node.attribute("hide-checkboxes-on-action"));
            m_pokerParts->hideCheckBoxesOnAction = text == "true" || text == "1";
        }
    }
    bindTableControls();
    m_pokerParts->tableChat->bind();
    if (m_table.tour != 0)
        bindRebuyAndShareControls();
    levelArea().updateStakesTexts();
    m_kindParts->update();
    actionArea().setActionControls(false);
}

void CPokerPlayDialog::loadLayout() {
    CTableDialogCommon::loadLayout();
    if (!isCreated())
        return;
    cdm::CClientDataModel* model = dataModel();
    // An all-in-or-fold table posts the blinds for every seat.
    const bool postBlinds = masterOptions().option(gui::goAutoPostBlinds) ||
                            (m_table.tableFlags & table_flags::kAllInOrFold) != 0;
    CTableDialogCommon::setOption(gui::goAutoPostBlinds, postBlinds);
    m_pokerParts->actionBoxes->setChecked(kBlindBox, postBlinds);
    // Blinds posted for him (his option, or a table that posts them) play him in now: the box
    // waits for the big blind only where the room offers it and nothing posts for him, and its
    // help line says the same.
    m_pokerParts->optionBoxRules->setWaitForBigBlind(
        !postBlinds && model && model->clientConfig().get(&CMiniConfigValues::WaitBBActionEnabled));
    m_pokerParts->actionBoxes->setChecked(kStraddleBox, option(gui::goAutoStraddle));
    if (m_table.club != 0) {
        m_pokerParts->actionBoxes->setChecked(kAutoConfirmBox, true);
        m_pokerParts->actionBoxes->setChecked(kInsuranceBox,
                                              (m_table.tableFlags & table_flags::kInsurance) != 0);
    }
}

void CPokerPlayDialog::bindTableControls() {
    // The game being dealt: a mixed table's record names only the mix.
    const std::int32_t letter = currentGameType();
    const bool chinese = isChineseGameType(letter);
    if (!chinese && (m_table.tableFlags & table_flags::kAnteOnly) == 0 && letter != 'K' &&
        getResLoader().hasNode(nodePath("/chksitoutnextbb")))
        bindBox("/chksitoutnextbb", kSitOutNextBigBlindBox, getString("dlg.table.chksitoutnextbb"),
                false);
    else
        m_pokerParts->actionBoxes->drop(kSitOutNextBigBlindBox);

    // The boxes in binding order; guarded ones are left out when the skin lacks them.
    const CPokerBoxDef boxes[] = {
        {"/chkante", kAnteBox, "dlg.table.chkante", false},
        {"/chkblind", kBlindBox, "dlg.table.chkblind", false},
        {"/chkwaitbb", kWaitBigBlindBox, "dlg.table.chkwaitbb", false},
    };
    for (const CPokerBoxDef& def : boxes)
        bindBox(def.path, def.id, getString(def.textKey), def.guarded);
    // Built again for another language, the line still says what the box chose.
    bindStatic(*m_pokerParts->waitBigBlindHelp, "/label-wait-bb-help", kWaitBigBlindHelp,
               m_pokerParts->optionBoxRules->waitForBigBlindHelp(
                   m_pokerParts->actionBoxes->checked(kWaitBigBlindBox)));
    const CPokerBoxDef more[] = {
        {"/chkmuck", kMuckBox, "dlg.table.chkmuck", false},
        {"/chk-run-it-twice", kRunItTwiceBox, "dlg.table.chk-run-it-twice", false},
        {"/chk-bank-up", kBankUpBox, "dlg.table.chk-bank-up", true},
        {"/chk-straddle", kStraddleBox, "dlg.table.chk-straddle", true},
        {"/chkcheckfold", kCheckFoldBox, "dlg.table.chkcheckfold", false},
        {"/chkfold", kFoldBox, "dlg.table.chkfold", false},
    };
    for (const CPokerBoxDef& def : more)
        bindBox(def.path, def.id, getString(def.textKey), def.guarded);
    // A player sees what the rest of the board costs before he asks for it.
    if (scl::IWindow& rabbit = boundControls().rabbitHunting->window(); rabbit.isCreated()) {
        CStringUtf8 text = getString("dlg.table.btn-rabbit-hunting");
        if ((m_table.tableFlags & table_flags::kRabbitHuntingForAll) != 0 &&
            m_table.rabbitHuntingPrice > 0)
            text = formatWithArg1(
                getString("dlg.table.btn-rabbit-hunting-with-price"),
                utils::formatFunds(m_table.rabbitHuntingPrice, m_table.MT, true, true, false));
        rabbit.setText(text);
    }
    // Only a table that offers insurance has the choice (the table menu relays to this box).
    if ((m_table.tableFlags & table_flags::kInsurance) != 0)
        bindBox("/chk-insurance", kInsuranceBox, getString("dlg.table.chk-insurance"), true);
    else
        m_pokerParts->actionBoxes->drop(kInsuranceBox);
    bindBox("/chkcheckcallany", kCheckCallAnyBox, CStringUtf8(), false);
    bindBox("/chkcheckcall", kCheckCallBox, CStringUtf8(), false);
    if (m_table.PType == 'F')
        bindBox("/chkbetraiseany", kBetRaiseAnyBox, getString("dlg.table.chkbetraiseany"), false);
    else
        m_pokerParts->actionBoxes->drop(kBetRaiseAnyBox);
    bindBox("/chkbetraise", kBetRaiseBox, CStringUtf8(), false);
    bindBox("/chkstandpat", kStandPatBox, getString("dlg.table.chkstandpat"), true);

    bindButton(*m_pokerParts->bankUpInfo, "/btn_bank_up_info", kBankUpInfo, kBankUpInfoStyle,
               CStringUtf8());
    if (QWidget* widget = m_pokerParts->bankUpInfo->window().qtWidget())
        widget->setCursor(Qt::PointingHandCursor);
    bindButton(m_pokerParts->batchControls->confirmButton(), "/btn-confirm-playing",
               kConfirmPlaying, scl::kFlagHidden, getString("dlg.table.btn-confirm-playing"));
    bindStatic(m_pokerParts->batchControls->drawsLeftLabel(), "/lbl-draws-remained", kDrawsRemained,
               CStringUtf8());
    bindStatic(*m_pokerParts->drawHint, "/lbl-draw-hint", kDrawHint,
               getString(letter == 'J' ? "dlg.table.draw-hint-pineapple" : "dlg.table.draw-hint"));

    if (chinese) {
        const CPokerBoxDef sorts[] = {
            {"/btn-sort-cards-none", kSortNoneBox, "dlg.table.no-order", false},
            {"/btn-sort-cards-suit", kSortSuitBox, "dlg.table.order-by-suit", false},
            {"/btn-sort-cards-value", kSortValueBox, "dlg.table.order-by-value", false},
        };
        for (const CPokerBoxDef& def : sorts)
            bindBox(def.path, def.id, getString(def.textKey), def.guarded);
        bindButton(*m_pokerParts->toggleSort, "/btn-toggle-sort-cards", kToggleSort,
                   kStyleHiddenChinese, CStringUtf8());
        setChinesePocketCardsSortOrder(chinesePocketCardsSortOrder());
        bindButton(*m_pokerParts->clearFront, "/btn-clear-front", kClearFront, kStyleHiddenChinese,
                   getString("dlg.table.clear-front"));
        bindButton(*m_pokerParts->clearMiddle, "/btn-clear-middle", kClearMiddle,
                   kStyleHiddenChinese, getString("dlg.table.clear-middle"));
        bindButton(*m_pokerParts->clearBack, "/btn-clear-back", kClearBack, kStyleHiddenChinese,
                   getString("dlg.table.clear-back"));
        if (m_table.chineseContinuousPlay == 'D')
            bindBox("/chkautoconfirm", kAutoConfirmBox, getString("dlg.table.chk-auto-ready"),
                    true);
    }

    m_pokerParts->notices->bindControls();
    bindStakeControls();
}

void CPokerPlayDialog::bindStakeControls() {
    gui::CResLoader& loader = getResLoader();
    bool hasNode = false;
    bool hasVertical = false;
    CTableStakeControlsPanel::layoutPathFor(loader, orientation(), &hasNode, &hasVertical);
    CStakeAmountControls::Binding binding;
    binding.model = dataModel();
    binding.pump = pump();
    binding.window = this;
    binding.texts = this;
    binding.tableId = m_table.tableId;
    binding.options = this;
    binding.money.moneyType = m_table.MT;
    binding.money.bigBlindDisplay =
        option(gui::goConvertTableFundsToBB) && (m_table.tableFlags & table_flags::kAnteOnly) == 0;
    binding.money.bigBlind = m_helper ? m_helper->currentBigBlind() : m_table.bigBlind;
    binding.money.bigBlindNow = [this] {
        return m_helper ? m_helper->currentBigBlind() : m_table.bigBlind;
    };
    binding.money.tableAmount = [this](std::int64_t amount) { return amountText(amount); };
    binding.facts = [this] {
        const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_helper.get());
        return helper && helper->drawingState ? stakeFactsOf(*helper, *this) : CStakeFacts();
    };
    // The stake panel's confirm plays the action as its button would.
    binding.confirm = [this](std::int32_t action) {
        bool sent = false;
        guarded("stake confirm",
                [&] { sent = m_pokerParts->actionButtonsPart->playAction(action, true, false); });
        return sent;
    };
    m_pokerParts->betAmount->controls().bind(binding, loader, getLayoutPath(),
                                             stakeControlsInOwnForm(hasNode, hasVertical));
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
        const bool changed = state.availableActions != w.m_pokerParts->lastActions ||
                             state.gameId != w.m_pokerParts->lastActionsGame;
        w.m_pokerParts->lastActions = state.availableActions;
        w.m_pokerParts->lastActionsGame = state.gameId;
        w.m_pokerParts->batchControls->updateDrawsLeft();
        w.m_pokerParts->formChat->updateInput();
        w.m_pokerParts->antiBot.onRoundInfo();
        if (changed && w.m_helper->isClientToAct() && w.m_pokerParts->preActions->playPreselected())
            return;
        w.actionArea().setActionControls(false);
    });
}

void CPokerPlayDialog::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    guarded("onNotification", [&] {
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
    CTableDialogCommon::onNotification(notification);
}

bool CPokerPlayDialog::isActionEnabled(std::int32_t action) const {
    if (action == 0)
        return false;
    const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(m_graphics.get());
    if (isChineseGameType(currentGameType())) {
        if (action != pa::kChinesePlay || !graphics || !m_helper)
            return true;
        const CGameParameters& rules = m_helper->gameParameters;
        const int unplaced = static_cast<int>(graphics->pocketCards.size());
        const int placed = graphics->placedCardCount();
        if (unplaced == 0)
            return true;
        if (placed + unplaced <= rules.dealtCards)
            return false;  // the first deal is placed completely
        return unplaced <= rules.discardCards ||
               placed >= rules.frontRowCards + rules.middleRowCards + rules.backRowCards;
    }
    if (action == pa::kDiscard)
        return !discardWaitsForCards(currentGameType(),
                                     graphics ? graphics->selectedCardCount() : 0);
    return true;
}

void CPokerPlayDialog::openBankUpInfo() {
    cc::CAppManager* manager = appManager();
    if (!manager || !dataModel())
        return;
    const CStringUtf8 address = dataModel()->clientConfig().endpointUrl("BankUpInfoURL", false);
    if (!address.isEmpty())
        manager->webServices().openWebPage(address);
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
        return helper ? helper->drawsLeft() : -1;
    }
    bool isLoggedIn() const override {
        const cdm::CClientDataModel* model = m_window.dataModel();
        return model && model->session().loggedIn;
    }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    void dropStandPat() override {
        if (!m_window.m_pokerParts->actionBoxes->shown(kStandPatBox))
            return;
        m_window.m_pokerParts->actionBoxes->setChecked(kStandPatBox, false);
        m_window.m_pokerParts->actionBoxes->show(kStandPatBox, false);
    }
    CStringUtf8 drawsLeftText(int left) const override {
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
        const cdm::CClientDataModel* model = m_window.dataModel();
        return !model || model->pendingRequests().isRequestPendingWith2(
                             cdm::mtPlayerCommand, m_window.m_table.tableId, "tableId",
                             CPlayerCommandCodes::kConfirmPlayingCommand, "command", 0);
    }
    void sendConfirmPlaying() override {
        if (cdm::CClientDataModel* model = m_window.dataModel())
            model->tableRequests().requestPlayerGameCommand(
                m_window.m_table.tableId, m_window.m_entry,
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

void CPokerPlayDialog::clearChineseLine(int line) {
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (!data || line < 0 || line >= static_cast<int>(data->arrangedRows.size()))
        return;
    data->arrangedRows[static_cast<std::size_t>(line)].clear();
    seats().redrawClientCards();
    refreshChineseCombinationsPanel();
    stampActivity();
}

void CPokerPlayDialog::onCheckBoxClicked(scl::ICheckBox* clicked) {
    if (!clicked)
        return;
    guarded("onCheckBoxClicked", [&] {
        if (!m_pokerParts->optionBoxRules->onBoxClicked(*clicked))
            onTableBoxClicked(clicked);
    });
}

bool CPokerPlayDialog::onTableBoxClicked(scl::ICheckBox* clicked) {
    const int id = clicked->window().controlId();
    switch (id) {
        case kSortNoneBox:
        case kSortSuitBox:
        case kSortValueBox: {
            const std::int32_t order = id - kSortNoneBox;
            masterOptions().setChinesePocketCardsSortOrder(order);
            setChinesePocketCardsSortOrder(order);
            return true;
        }
        case kAutoConfirmBox:
            m_pokerParts->optionCommands->sendAutoConfirm();
            return true;
        case kInsuranceBox:
            m_pokerParts->optionCommands->sendInsurance();
            return true;
        case kSharePrizeBox:
            onSharePrizeToggled(clicked->isChecked());
            return true;
        case CTableInlineChat::kDealerChatBox:
            onDealerChatBoxClicked();
            return true;
        case kAutoRebuyBox:
        case kAutoRebuy2xBox:
        case kAutoAddOnBox:
            rebuyArea().onAutoBoxClicked(id, clicked->isChecked());
            return true;
        case kStraddleBox:
            setOption(gui::goAutoStraddle, clicked->isChecked());
            return true;
        case kSitOutNextBigBlindBox:
            m_pokerParts->optionCommands->setSitOutNextBigBlind(clicked->isChecked());
            return true;
        default:
            CTableDialogCommon::onCheckBoxClicked(clicked);
            return false;
    }
}

void CPokerPlayDialog::onTimer(scl::CTimer* timer) {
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
    return *m_pokerParts->optionCommands;
}

void CPokerPlayDialog::setChangeCashButtons(const gui::CChangeCashButtonsOptions& options) {
    CTableDialogCommon::setChangeCashButtons(options);
    if (windowExists())
        m_pokerParts->betAmount->controls().applyPresets();
}

// An option that the server keeps for the seat goes there while the player sits here.
void CPokerPlayDialog::setOption(gui::EGameOption which, bool value) {
    const bool before = option(which);
    CTableDialogCommon::setOption(which, value);
    if (!windowExists() ||
        (m_pokerParts->optionCommands && m_pokerParts->optionCommands->optionChanged(which, value)))
        return;
    switch (which) {
        case gui::goUseFoldAsFastFold:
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
    if (!windowExists() || !isChineseGameType(currentGameType()))
        return;
    if (auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get())) {
        data->pocketCardsSortOrder = order;
        data->sortCards();
    }
    m_pokerParts->actionBoxes->setChecked(kSortNoneBox, order == 0);
    m_pokerParts->actionBoxes->setChecked(kSortSuitBox, order == 1);
    m_pokerParts->actionBoxes->setChecked(kSortValueBox, order == 2);
    if (m_pokerParts->toggleSort->window().isCreated()) {
        const char* key = order == 1   ? "dlg.table.order-state.by-suit"
                          : order == 2 ? "dlg.table.order-state.by-value"
                                       : "dlg.table.order-state.none";
        m_pokerParts->toggleSort->window().setText(
            formatWithArg1(getString("dlg.table.order-state"), getString(key)));
    }
    seats().redrawClientCards();
    stampActivity();
}

bool CPokerPlayDialog::isRunItTwiceChoice(bool playerDecides) const {
    if (!m_helper || !isClientSeated())
        return false;
    static const std::string kGames = "HOP6XGYJ23";
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    const std::int32_t pot = drawn.potType;
    return kGames.find(static_cast<char>(drawn.gameType)) != std::string::npos &&
           (pot == 'U' || pot == 'P') &&
           (playerDecides ? m_table.runItTwiceMode == 'P' : m_table.runItTwiceMode != '_');
}

std::uint32_t furtherEntryOf(const CTablePlayerInfo& own) {
    for (std::uint32_t entry = 0; entry < own.entryCnt && entry < 8; ++entry)
        if ((own.leavedEntriesMask & (1u << entry)) != 0)
            return entry;
    return own.extraEntryIdx;
}

void CPokerPlayDialog::reenter() {
    CTableDialogCommon::reenter();
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tour != 0 || !cc::isFastFoldTable(m_table))
        return;
    const std::uint32_t playerId = model->loggedInPlayerId();
    for (const CTablePlayerInfo& seat : model->tablesStore().getSeats(m_table.tableId)) {
        if (seat.playerId != playerId)
            continue;
        const std::uint32_t entry = furtherEntryOf(seat);
        if (entry >= m_table.ffMaxEntries)
            return;
        // Its reserved seat is then bought in, not taken back.
        model->openedEntry().rememberOpenedEntry(m_table.tableId, entry);
        model->tableRequests().requestSubscribeTable(
            m_table.tableId, entry, model->tablesStore().getTablePassword(m_table.tableId),
            static_cast<const gui::IZevazDialog*>(this));
        return;
    }
}

// ---- accessors and forwarders to the window's parts ----

CPokerOwnCards& CPokerPlayDialog::ownCards() {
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

scl::IStatic& CPokerPlayDialog::waitBigBlindHelp() {
    return *m_pokerParts->waitBigBlindHelp;
}

scl::IStatic& CPokerPlayDialog::drawHint() {
    return *m_pokerParts->drawHint;
}

scl::IButton& CPokerPlayDialog::toggleSortButton() {
    return *m_pokerParts->toggleSort;
}

CPokerActionAreaBoxes& CPokerPlayDialog::actionBoxes() const {
    return *m_pokerParts->actionBoxes;
}

CPokerBetAmount& CPokerPlayDialog::betAmount() const {
    return *m_pokerParts->betAmount;
}

CTableAntiBotPrompt& CPokerPlayDialog::antiBotPrompt() {
    return m_pokerParts->antiBot;
}

scl::IButton& CPokerPlayDialog::clearRowButton(int row) {
    return row == 0   ? *m_pokerParts->clearFront
           : row == 1 ? *m_pokerParts->clearMiddle
                      : *m_pokerParts->clearBack;
}

}  // namespace Zevaz::forms
