// The poker window's own notices: the jackpot award, the gold-hand banner and win
// announcement, the standing options told to the server once seated, the jackpot and bank-up
// statics and the insurance label.

#include "table/window/PokerTableNotices.h"

#include <string>
#include <utility>
#include <vector>

#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/GoldHandTablePanel.h"
#include "table/window/TableBinding.h"
#include "table/window/TableNotifications.h"
#include "table/window/TableTournamentMessages.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Turns table notifications into message boxes, the gold-hand banner and the jackpot and bank-up
// controls. Texts for boxes go through tell into m_heldBoxes, and showNextBox takes them out one
// at a time, when no box is open and the player is not in a hand; a new drawn state or an answered
// box tries again. bindControls builds the controls and can be run again. A tournament's result is
// held back while the bank-up display runs and is released by endBankUpDisplay.
constexpr std::int32_t kNoPause = 'N';

// A whole decimal number with an optional sign; false for anything else or out of range.
bool parseWholeNumber(const std::string& text, std::int64_t& value) {
    if (text.empty())
        return false;
    std::size_t used = 0;
    // stoll throws both for text without a number, such as "abc", and for one too large for the
    // type; either way the caller gets false.
    try {
        value = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    // stoll stops quietly at the first character that does not fit, so "12x" gives used 2 of 3 and
    // fails here. It also skips leading blanks and counts them, which is why " 12" needs the
    // second test.
    return used == text.size() && text.find_first_of(" \t") == std::string::npos;
}

}  // namespace

// The last piece after a bar is the amount and the pieces before it are joined, without their
// bars, into winners. "Ann|5000" gives "Ann" and 5000; "5000" alone has too few pieces, and
// "Ann|0" fails for its amount. On false, winners is untouched but amount may already have been
// written.
bool goldHandWinText(const CStringUtf8& message, CStringUtf8& winners, std::int64_t& amount) {
    std::vector<std::string> parts;
    std::string rest = message.c_str();
    for (std::size_t bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|')) {
        parts.push_back(rest.substr(0, bar));
        rest.erase(0, bar + 1);
    }
    parts.push_back(rest);
    if (parts.size() < 2 || !parseWholeNumber(parts.back(), amount) || amount <= 0)
        return false;
    std::string joined;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        joined += parts[i];
    winners = joined.c_str();
    return true;
}

CStringUtf8 jackpotLabelText(const cdm::IDataModelBasics& model) {
    // A copy of the room's figures, taken under the session's lock.
    const cdm::CLobbyStats stats = model.session().stats();
    return utils::formatFunds(stats.badBeatJackpot,
                              model.clientConfig().get(&CMiniConfigValues::JackpotMoneyType));
}

// The statics start as objects without a window. That is why the other methods ask isCreated
// before they set a text or hide one.
CPokerTableNotices::CPokerTableNotices(std::unique_ptr<IPokerTableNoticesHost> host,
                                       const gui::CTableBinding& binding,
                                       const ILocalizedTexts& texts,
                                       CTableTournamentMessages& messages, int kind)
    : m_host(std::move(host)),
      m_binding(binding),
      m_texts(texts),
      m_messages(messages),
      m_jackpotBackground(scl::IStatic::create(kind)),
      m_jackpotLabel(scl::IStatic::create(kind)),
      m_bankUpBackground(scl::IStatic::create(kind)),
      m_bankUpMultiplier(scl::IStatic::create(kind)),
      m_bankUpJackpot(scl::IStatic::create(kind)) {}

CPokerTableNotices::~CPokerTableNotices() {
    // The strip goes with the window.
    m_host->deletePanel(m_jackpotPanel);
}

void CPokerTableNotices::onNotification(const cdm::CNotification& notification) {
    const CTableInfoPermanent& table = m_binding.table();
    switch (notification.kind()) {
        case kJackpotAwarded:
            if (notification.objectId() == table.tableId)
                tell(notification.tag(), m_texts.getString("dlg.table.jackpot-awarded-caption"));
            break;
        case CTableNotifications::kPlayerSeated:
            // The table's id is not enough: the entry must match too, so that another entry's
            // seating at the same table does not send this window's options.
            if (notification.objectId() == table.tableId &&
                notification.uintParam() == m_binding.entry())
                m_host->sendSeatedOptions();
            break;
        case CTableNotifications::kCustomTableText:
            // A scenario must name this table, while a win is also taken with table id 0. In the
            // window of table 42 a win for 42 or 0 is told and one for 43 is ignored.
            if (notification.intParam() == kGoldHandScenarioText &&
                notification.objectId() == table.tableId)
                showGoldHandPanel(notification.tag());
            else if (notification.intParam() == kGoldHandWonText &&
                     (notification.objectId() == table.tableId || notification.objectId() == 0))
                showGoldHandWon(notification.tag());
            break;
        default:
            break;
    }
}

void CPokerTableNotices::showGoldHandPanel(const CStringUtf8& scenario) {
    // A new scenario replaces the banner on show, so the old one is hidden before the next is
    // opened.
    if (CGoldHandTablePanel* open = m_host->goldHandPanel())
        open->hidePanel(0);
    m_host->openGoldHandPanel(scenario);
}

void CPokerTableNotices::showGoldHandWon(const CStringUtf8& message) {
    // The banner tells the winners itself.
    if (m_host->goldHandPanel())
        return;
    CStringUtf8 winners;
    std::int64_t amount = 0;
    // A message that cannot be split into winners and a positive amount is dropped without a box.
    if (!goldHandWinText(message, winners, amount))
        return;
    tell(fillPlaceholders(m_texts.getString("info-message.player-won-gold-hand"),
                          {winners, utils::formatFunds(amount, 'R')}),
         m_texts.getString("dlg.win-game.label-message"));
}

// When kHeldBoxes texts are already waiting, the new one is dropped and the older ones keep their
// places. The text goes through the queue even if it can be shown at once, which keeps the boxes
// in order.
void CPokerTableNotices::tell(const CStringUtf8& text, const CStringUtf8& caption) {
    if (m_heldBoxes.size() < kHeldBoxes)
        m_heldBoxes.emplace_back(text, caption);
    showNextBox();
}

// True from the deal until the player folds or the table returns to state 0. The test for seat 255
// has to come before clientSeat(), as there is no own seat to read then.
bool CPokerTableNotices::playerInHand() const {
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (!drawn || drawn->tableState == 0 || drawn->clientIdx == 255)
        return false;
    const std::uint32_t flags = drawn->clientSeat().flags;
    return (flags & seat_flags::kDealt) != 0 && (flags & seat_flags::kFolded) == 0;
}

void CPokerTableNotices::onStateDrawn() {
    showNextBox();
}

void CPokerTableNotices::showNextBox() {
    if (m_boxOpen || m_heldBoxes.empty() || playerInHand())
        return;
    // The pair is copied, not referenced, because the erase below destroys the queue's element.
    const auto [text, caption] = m_heldBoxes.front();
    m_heldBoxes.erase(m_heldBoxes.begin());
    // Set before the box is asked for, so that a text told while it is open stays in the queue,
    // and so that the callback's reset cannot be overwritten afterwards.
    m_boxOpen = true;
    m_host->infoBox(text, caption, [this, alive = std::weak_ptr<bool>(m_alive)](bool answered) {
        // The box can outlive this object. The weak pointer expires with m_alive, and it has to be
        // tested before any member is touched through this.
        if (alive.expired())
            return;
        m_boxOpen = false;
        // A box the program took away (the window closing, a tournament's result told over
        // it) brings no other at once: the next waits for the table's next state.
        if (answered)
            showNextBox();
    });
}

void CPokerTableNotices::onTablePause(std::int32_t pauseType) {
    if (pauseType == kNoPause)
        m_host->closeGoldHandPanel();
}

void CPokerTableNotices::bindControls() {
    // The strip of an earlier run goes first, so a rebuild neither doubles it nor keeps it at a
    // table that no longer has jackpots.
    m_host->deletePanel(m_jackpotPanel);
    const CTableInfoPermanent& table = m_binding.table();
    const bool jackpotTable = table.tour == 0 && (table.tableFlags & table_flags::kJackpots) != 0;
    if (jackpotTable)
        m_jackpotPanel = m_host->makeJackpotPanel();
    // The label is the fallback for the strip: a non-tournament table with both jackpot flags gets
    // it when makeJackpotPanel returned null, and goes without it when the strip was made.
    const bool labels =
        jackpotTable && !m_jackpotPanel && (table.tableFlags & table_flags::kBadBeatJackpot) != 0;
    for (const auto& [control, path] : {std::pair{m_jackpotBackground.get(), "/jackpot-background"},
                                        std::pair{m_jackpotLabel.get(), "/jackpot-label"}}) {
        // Old windows are destroyed even if no labels are wanted now; otherwise a label from the
        // previous layout would stay on the form.
        if (control->window().isCreated())
            control->window().destroyWindow();
        if (labels && m_host->hasNode(path))
            m_host->createStatic(*control, path);
    }
    for (const auto& [control, path] :
         {std::pair{m_bankUpBackground.get(), "/bank_up_background"},
          std::pair{m_bankUpMultiplier.get(), "/st_bank_up_multiplier"},
          std::pair{m_bankUpJackpot.get(), "/st_bank_up_jackpot"}})
        m_host->bindStatic(*control, path);
    // Fills the new label now instead of leaving it without a figure until the next lobby update.
    onLobbyStateUpdated();
}

void CPokerTableNotices::onLobbyStateUpdated() {
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    if (model && m_jackpotLabel->window().isCreated())
        m_jackpotLabel->window().setText(jackpotLabelText(*model));
}

void CPokerTableNotices::endBankUpDisplay() {
    // The timer is stopped first because bankUpShown goes by it: a result that arrives from here
    // on is shown directly.
    m_host->stopBankUpTimer();
    for (scl::IStatic* control :
         {m_bankUpBackground.get(), m_bankUpMultiplier.get(), m_bankUpJackpot.get()})
        if (control->window().isCreated())
            control->window().show(false);
    // The tournament's result waited for the display.
    if (!m_messages.finishedMessage().isEmpty())
        m_messages.showFinishedMessage();
}

void CPokerTableNotices::onTournamentFinished(const CStringUtf8& text) {
    // Stored in both cases: either it is shown at once below, or endBankUpDisplay finds it as a
    // non-empty message and shows it when the display ends.
    m_messages.storeFinishedMessage(text);
    if (!m_host->bankUpShown())
        m_messages.showFinishedMessage();
}

void CPokerTableNotices::onTableLabelsUpdated() {
    // The cast gives null both when there are no graphics and when they are of another kind, so
    // one test covers the two.
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_binding.graphics());
    if (!graphics || (m_binding.table().tableFlags & table_flags::kInsurance) == 0)
        return;
    const CStringUtf8 text = m_texts.getString("dlg.table.label-table-insurance-enable");
    CStringUtf8 shown;
    graphics->tableInsurance.getText(shown);
    // An unchanged text ends here, which spares the scene a redraw on each update of the labels.
    // After a language change the texts differ and the label is set again.
    if (text == shown)
        return;
    graphics->setTableInsuranceText(text);
    // The inherited labels drew the table's texts before this one was set.
    if (gui::CTableGraphicsSceneBase* scene = m_binding.scene())
        scene->updateTableTexts();
}

}  // namespace Zevaz::forms
