/*
 * Lets the player pick a buy-in level and a number of games and registers for that many
 * spin-and-go tournaments. The levels come from the prize table in the client configuration; one
 * row of controls and one entry of amounts are kept per level under the same index, so the ticked
 * row leads straight to its price. A click on register passes the login test and, unless skipped,
 * a confirmation before the request is sent. The reply returns through onNotification, which asks
 * for the details of the tournaments given and tells the player the outcome.
 */
#include "lobby/spingo/SpinAndGoPanel.h"

#include <algorithm>

#include "app/manager/AppSession.h"
#include "app/manager/AppWindows.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/checkbox/CheckBox.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/LayoutFailure.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TournamentInfo.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Forms.SpinAndGo");

constexpr const char* kRegistrationCaption = "dlg.mainlobby.msg-spin-and-go-registration";

CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

}  // namespace

// Names the layout nodes of one row, counted from 1: row 2 of 4 gives _2_out_of_4. The total is
// part of the name, so a layout needs a separate set of nodes for each number of rows it supports.
CStringUtf8 spinRowSuffix(std::size_t row, std::size_t rows) {
    return CStringUtf8(("_" + std::to_string(row) + "_out_of_" + std::to_string(rows)).c_str());
}

// Brings a typed number into 1 to kMaxGames. An empty rewrite means the number was in range and
// the edit may keep its text; otherwise rewrite is the text to put there. The literal "5" stands
// apart from kMaxGames, so the two must be changed together.
CGamesCount clampGamesCount(std::int32_t typed) {
    if (typed == 0)
        return {1, "1"};
    // The unsigned comparison catches negative numbers as well: -1 becomes 4294967295 and so ends
    // at the maximum, not at 1.
    if (static_cast<std::uint32_t>(typed) > static_cast<std::uint32_t>(CSpinAndGoPanel::kMaxGames))
        return {CSpinAndGoPanel::kMaxGames, "5"};
    return {typed, {}};
}

// Keeps the order of the table, since the callers use the index of an amount as the index of its
// row. The top prize is the whole entry times the largest multiplier: a buy-in of 100 with a fee
// of 10 and a multiplier of 3 gives 330.
std::vector<CSpinRowAmounts> spinRowAmounts(const std::vector<CSpinPrizeItem>& items) {
    std::vector<CSpinRowAmounts> out;
    out.reserve(items.size());
    for (const CSpinPrizeItem& item : items) {
        // The server's amounts: a sum or product past the 64-bit range stops at its end.
        const std::int64_t entry = rec::satAdd(item.buyIn, item.entryFee);
        out.push_back({item.buyIn, item.entryFee,
                       rec::satMul(entry, static_cast<std::int64_t>(item.maxMultiplier))});
    }
    return out;
}

// The filter is read on each call and nothing is remembered here. A money type of '_' counts as no
// choice, just like a filter that does not use the money type, and both give 'R'.
std::int32_t spinMoneyType() {
    const utils::TTFilterSpinAndGoTournaments* filter =
        utils::TTFilterSpinAndGoTournaments::instance();
    return filter->useMoneyType && filter->moneyType != '_' ? filter->moneyType : 'R';
}

// ---- one row ----

CSpinBuyInRow::CSpinBuyInRow(int kind, scl::ICheckBoxEvents* checkEvents,
                             scl::IButtonEvents* buttonEvents)
    : m_background(scl::IStatic::create(kind)),
      m_check(checkEvents ? scl::ICheckBox::create(kind, checkEvents) : nullptr),
      m_buyInCaption(scl::IStatic::create(kind)),
      m_buyIn(scl::IStatic::create(kind)),
      m_prizeCaption(scl::IStatic::create(kind)),
      m_prize(scl::IStatic::create(kind)),
      m_watch(buttonEvents ? scl::IButton::create(kind, buttonEvents) : nullptr) {}

CSpinBuyInRow::~CSpinBuyInRow() = default;

// Creates the windows of controls that the constructor has already made. The check box and the
// watch button exist only if the constructor was given a receiver for their events, and both would
// take choiceId, so a row is meant to have one or the other.
void CSpinBuyInRow::create(scl::IWindow* parent, gui::CResLoader& loader,
                           const CStringUtf8& layoutPath, std::size_t row, std::size_t rows,
                           int choiceId, const CSpinRowAmounts& amounts, std::int32_t moneyType,
                           const Texts& texts, scl::IStaticEvents* textEvents) {
    const CStringUtf8 suffix = spinRowSuffix(row, rows);
    const auto path = [&](const char* name) { return layoutPath + name + suffix; };
    loader.createStatic(parent, -1, path("/st_checkbox_bg"), 0, {}, m_background.get());
    if (m_check)
        loader.createCheckBox(parent, choiceId, path("/chk_checkbox"), scl::kRadioJoinsGroup, {},
                              m_check.get());
    loader.createStatic(parent, -1, path("/st_buy_in_caption"), 0, texts.buyInCaption,
                        m_buyInCaption.get());
    loader.createStatic(parent, -1, path("/st_buy_in"), 0,
                        moneyText(rec::satAdd(amounts.buyIn, amounts.entryFee), moneyType),
                        m_buyIn.get());
    loader.createStatic(parent, -1, path("/st_prize_caption"), 0, texts.prizeCaption,
                        m_prizeCaption.get());
    loader.createStatic(parent, -1, path("/st_prize"), 0, moneyText(amounts.topPrize, moneyType),
                        m_prize.get());
    if (m_watch)
        loader.createButton(parent, choiceId, path("/btn_watch"), kLobbyButtonStyle,
                            texts.buttonText, m_watch.get());
    // The labels report clicks to textEvents, which is null on the watch page. The background is
    // left out here and in holdsText; the two lists of labels have to stay the same.
    for (scl::IStatic* label :
         {m_buyInCaption.get(), m_buyIn.get(), m_prizeCaption.get(), m_prize.get()})
        label->setEvents(textEvents);
}

bool CSpinBuyInRow::holdsText(const scl::IStatic* label) const {
    return label && (label == m_buyInCaption.get() || label == m_buyIn.get() ||
                     label == m_prizeCaption.get() || label == m_prize.get());
}

// ---- the panel ----

CSpinAndGoPanel::CSpinAndGoPanel(const CSpinAndGoParts& parts, std::function<void()> registered)
    : CWidgetZevazPanel(parts.model, parts.pump, nullptr, true),
      m_session(parts.session),
      m_windows(parts.windows),
      m_options(parts.options),
      m_requests(parts.requests),
      m_tournaments(parts.tournaments),
      m_registered(std::move(registered)),
      m_register(scl::IButton::create(kind(), this)),
      m_moreGames(scl::IButton::create(kind(), this)),
      m_fewerGames(scl::IButton::create(kind(), this)),
      m_gamesCaption(scl::IStatic::create(kind())),
      m_gamesEdit(scl::IEdit::create(kind(), this)) {}

CSpinAndGoPanel::~CSpinAndGoPanel() = default;

CStringUtf8 CSpinAndGoPanel::getCaption() const {
    return getString("dlg.spin-and-go-panel.title");
}

void CSpinAndGoPanel::loadLayout() {
    // Loaded in the middle of the lobby's build.
    loadLayoutOrClose(*this, [this] { CWidgetZevazPanel::loadLayout(); });
}

// The order matters towards the end: the edit needs its window and its starting text before
// updateStepButtons reads the number back from it.
void CSpinAndGoPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kRegisterId, nodePath("/btn_register"), kLobbyButtonStyle,
                        getString("dlg.spin-and-go-panel.btn-register"), m_register.get());
    loader.createButton(this, kMoreGamesId, nodePath("/btn_increment_number_of_games"),
                        kLobbyButtonStyle, {}, m_moreGames.get());
    loader.createButton(this, kFewerGamesId, nodePath("/btn_decrement_number_of_games"),
                        kLobbyButtonStyle, {}, m_fewerGames.get());
    loader.createStatic(this, -1, nodePath("/st_number_of_games"), 0,
                        getString("dlg.spin-and-go-panel.st-number-of-games"),
                        m_gamesCaption.get());
    loader.createEdit(this, kGamesEditId, nodePath("/edt_number_of_games"), 0, "1",
                      m_gamesEdit.get());
    m_gamesEdit->setIntValidator(true, globalStrings().currentQualifier(), 1, kMaxGames);
    m_gamesEdit->window().setText("1");
    m_gamesEdit->window().setFocus();
    rebuildBuyInRows();
    updateStepButtons();
}

// Runs after a registration is sent and after each notification the panel lives through, so the
// register button goes grey while the request is pending and comes back once it has ended.
void CSpinAndGoPanel::refresh() {
    CWidgetZevazPanel::refresh();
    if (m_register->window().isCreated())
        m_register->window().setEnabled(
            !modelBasics()->pendingRequests().isRequestPending(kRegisterRequest, 0));
}

CStringUtf8 CSpinAndGoPanel::editText() const {
    CStringUtf8 text;
    m_gamesEdit->window().getText(text);
    return text;
}

// Moves the number of games between the edit and m_gamesCount: from the edit when save is true,
// into it when false. A false result means there is no window or the text is not a number, and
// m_gamesCount then keeps its former value. If the skin made no edit, the call succeeds and the
// count stands as it is.
bool CSpinAndGoPanel::updateData(bool save) {
    if (!isCreated())
        return false;
    if (!m_gamesEdit->window().isCreated())
        return true;
    if (!save) {
        m_gamesEdit->window().setText(CStringUtf8::fromInt32(m_gamesCount));
        return true;
    }
    try {
        m_gamesCount = editText().toInt32(10);
    } catch (const std::exception&) {
        reportBadValue(kGamesEditId);
        return false;
    }
    return true;
}

// Both lists go together, because a row's index is used on m_amounts without a range check.
void CSpinAndGoPanel::clearBuyInRows() {
    m_amounts.clear();
    m_rows.clear();
}

// Called from createControls and again when the model reports ready. The player's choice of row is
// not carried over: the first row is ticked after each successful rebuild.
void CSpinAndGoPanel::rebuildBuyInRows() {
    clearBuyInRows();
    if (!isCreated())
        return;
    try {
        const std::vector<CSpinPrizeItem> items =
            modelBasics()->clientConfig().get(&CMiniConfigValues::spinPrizeTable);
        const std::int32_t moneyType = spinMoneyType();
        m_amounts = spinRowAmounts(items);
        const CSpinBuyInRow::Texts texts{getString("dlg.spin-and-go-panel.st-buy-in-caption"),
                                         getString("dlg.spin-and-go-panel.st-prize-caption"),
                                         {}};
        gui::CResLoader& loader = getResLoader();
        for (std::size_t i = 0; i < m_amounts.size(); ++i) {
            // The panel takes the check box events and passes null for the button events, so these
            // rows have a check box and no watch button.
            auto row = std::make_unique<CSpinBuyInRow>(kind(), this, nullptr);
            row->create(this, loader, getLayoutPath(), i + 1, m_amounts.size(),
                        kFirstRowCheckId + static_cast<int>(i), m_amounts[i], moneyType, texts,
                        this);
            m_rows.push_back(std::move(row));
        }
        if (!m_rows.empty())
            m_rows.front()->check()->setChecked(true, false);
    } catch (const std::exception&) {
        // Rows made before the failure are dropped too; selectedRow then finds nothing and the
        // selected amounts are 0.
        clearBuyInRows();
    }
}

// Gives the index of the first ticked row, or -1 if there is none. A box whose window was not
// created is passed over, whatever its tick.
int CSpinAndGoPanel::selectedRow() const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        scl::ICheckBox* box = m_rows[i]->check();
        if (box && box->control().controlWindow()->isCreated() && box->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

std::int64_t CSpinAndGoPanel::selectedBuyIn() const {
    const int row = selectedRow();
    return row < 0 ? 0 : m_amounts[static_cast<std::size_t>(row)].buyIn;
}

std::int64_t CSpinAndGoPanel::selectedEntryFee() const {
    const int row = selectedRow();
    return row < 0 ? 0 : m_amounts[static_cast<std::size_t>(row)].entryFee;
}

// At 1 game only the increase button is enabled, at kMaxGames only the decrease button. If the
// text cannot be read, both buttons stay as they were.
void CSpinAndGoPanel::updateStepButtons() {
    if (!updateData(true))
        return;
    m_moreGames->window().setEnabled(m_gamesCount < kMaxGames);
    m_fewerGames->window().setEnabled(m_gamesCount > 1);
}

// An empty edit is caught before it is parsed and becomes 1, whichever button was clicked.
// Otherwise a step at the limit changes nothing, and below it 3 with a step of 1 writes 4. Only
// the text is changed here; m_gamesCount follows when updateStepButtons reads the edit again.
void CSpinAndGoPanel::stepGames(int step) {
    if (editText().isEmpty()) {
        m_gamesEdit->window().setText("1");
    } else if (updateData(true) && (step > 0 ? m_gamesCount < kMaxGames : m_gamesCount > 1)) {
        m_gamesEdit->window().setText(CStringUtf8::fromInt32(m_gamesCount + step));
    }
    updateStepButtons();
}

// Corrects the edit as well as returning the count, so the player sees the number that is used: a
// typed 0 returns 1 and the edit shows 1. Text that cannot be read is reported by updateData,
// stays in the edit and counts as 1.
std::int32_t CSpinAndGoPanel::numberOfGames() {
    if (editText().isEmpty())
        m_gamesEdit->window().setText("1");
    if (!updateData(true))
        return 1;
    const CGamesCount games = clampGamesCount(m_gamesCount);
    if (!games.rewrite.isEmpty())
        m_gamesEdit->window().setText(games.rewrite);
    return games.count;
}

void CSpinAndGoPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_register.get())
        registerInSpinTournaments();
    else if (button == m_moreGames.get())
        stepGames(1);
    else if (button == m_fewerGames.get())
        stepGames(-1);
}

void CSpinAndGoPanel::onStaticClicked(scl::IStatic* label) {
    for (const auto& row : m_rows)
        if (row->holdsText(label)) {
            // The rows of this panel are built with check box events, so check() is not null here.
            row->check()->setChecked(true, false);
            return;
        }
}

void CSpinAndGoPanel::registerInSpinTournaments() {
    const cdm::IDataModelBasics& model = *modelBasics();
    if (!(model.isConfigured() && model.session().loggedIn)) {
        // The handler repeats the click from the start, so the login test, the money type and the
        // options are all looked at afresh after the login dialog.
        if (m_session.showLoginDialog(this))
            setHandler([this] { onButtonClicked(m_register.get()); });
        return;
    }
    IForm::bringToForeground(true);
    const std::int32_t moneyType = spinMoneyType();
    cc::IAppWindows* windows = m_windows;
    // Without a window service there is nobody to ask, so the registration goes out at once, as it
    // does with the fast registration option.
    if (m_options.isFastTournamentRegistration() || !windows) {
        sendRegistration(moneyType);
        return;
    }
    CTournamentInfoEx tournament;
    tournament.buyIn = selectedBuyIn();
    tournament.entryFee = selectedEntryFee();
    tournament.MT = moneyType;
    tournament.entryFeeMoneyType = moneyType;
    // The answer comes without a loop of its own and reaches the panel only while it stands.
    IZevazDialog* self = this;
    // The pointer for the liveness test is taken beforehand, so the callback can ask about the
    // panel without touching it. The money type is captured too: a filter changed while the
    // question stands does not alter what is sent.
    windows->confirmSpinRegistration(tournament, numberOfGames(), this,
                                     [this, self, moneyType](bool confirmed) {
                                         if (confirmed && isLiveDialog(self))
                                             sendRegistration(moneyType);
                                     });
}

void CSpinAndGoPanel::sendRegistration(std::int32_t moneyType) {
    const cdm::IDataModelBasics& model = *modelBasics();
    if (!(model.isConfigured() && model.session().loggedIn))
        return;  // logged out while the confirmation stood
    // The request carries the entry as one sum, buy-in and fee together, and names this panel as
    // the one the answer is for.
    m_requests.requestRegisterInSpinTournaments(rec::satAdd(selectedBuyIn(), selectedEntryFee()),
                                                static_cast<std::uint32_t>(numberOfGames()),
                                                moneyType, this);
    // The request is now pending, and this refresh shows it by disabling the register button
    // without waiting for a notification.
    refresh();
}

// Reduces the ids of a reply to those worth asking about: zeros and repeats are dropped, the order
// of first appearance is kept, and the list ends at kMaxGames. For example 7, 0, 7, 9 becomes 7,
// 9.
std::vector<std::uint32_t> spinTournamentsToAsk(const std::vector<std::uint32_t>& given) {
    std::vector<std::uint32_t> out;
    for (const std::uint32_t id : given) {
        if (out.size() == static_cast<std::size_t>(CSpinAndGoPanel::kMaxGames))
            break;
        if (id != 0 && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    }
    return out;
}

void CSpinAndGoPanel::onRegistrationReply(const cdm::CNotification& notification) {
    const CMessage* reply = notification.reply();
    if (!reply || reply->typeId() != kRegisterReply)
        return;  // a timed-out request ends with a synthetic result: nothing to show
    namespace k = keys::RegisterInSpinTournamentsResponse;
    using EIcon = scl::CBoxPerCause::EIcon;
    const CStringUtf8 caption = getString(kRegistrationCaption);
    // A refusal shows the text of the reply itself and ends here, without calling m_registered.
    if (!reply->get(k::success)) {
        m_boxes.show(*this, EIcon::Error, kRegistrationCaption, reply->get(k::text), caption);
        return;
    }
    std::vector<std::uint32_t> given;
    for (const auto& item : reply->get(k::tournamentIdxs))
        given.push_back(item.second);
    const std::vector<std::uint32_t> asked = spinTournamentsToAsk(given);
    if (asked.size() < given.size())
        KEL_LOG_WARN(s_log, "The spin-and-go registration named ", given.size(),
                     " tournaments; asking about ", asked.size(), " of them");
    // The count shown to the player is that of the ids asked about, not of those the reply named.
    // A successful reply with no usable id gets the warning instead.
    for (const std::uint32_t id : asked)
        m_tournaments.requestTournamentInfo(id, this);
    if (asked.empty())
        m_boxes.show(*this, EIcon::Warning, kRegistrationCaption,
                     getString("dlg.mainlobby.msg-spin-and-go-registration.failure"), caption);
    else
        m_boxes.show(*this, EIcon::Information, kRegistrationCaption,
                     getStringWithSignedNumber("dlg.mainlobby.msg-spin-and-go-registration.success",
                                               static_cast<std::int64_t>(asked.size())),
                     caption);
    // Empty when the panel is a page of the two-page area, which passes null. It comes last, after
    // the boxes, and also runs after the warning above.
    if (m_registered)
        m_registered();
}

void CSpinAndGoPanel::onNotification(const cdm::CNotification* notification) {
    const CMessage* request = notification->request();
    if (notification->kind() == cdm::ntReady) {
        rebuildBuyInRows();
    } else if (notification->kind() == cdm::ntResponse && request &&
               request->typeId() == kRegisterRequest && sink().isAddressed(notification)) {
        onRegistrationReply(*notification);
    }
    // The handling above can run m_registered, which may end the panel, so liveness is tested
    // before the base class is called and once more before the refresh.
    if (!isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
