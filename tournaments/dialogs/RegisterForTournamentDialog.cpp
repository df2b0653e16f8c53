/*
 * Asks the player to confirm a tournament registration and works out whether a ticket, the balance
 * in the tournament's currency or converted account money can pay for it. Laying out the dialog
 * sends the requests for tickets, balance, currencies and exchange rates. Each answer comes back
 * as a notification, changes the members it concerns and has the texts worked out again, after
 * which a refresh decides whether the OK button is enabled. Currencies and rates may come in
 * either order, since a rate can be looked up only once both currencies are known. After
 * confirmation, the tickets and conversion figures kept in the dialog object are passed on to the
 * registration.
 */
#include "tournaments/dialogs/RegisterForTournamentDialog.h"

#include <algorithm>

#include "app/manager/GameOptions.h"
#include "app/manager/TournamentEntries.h"
#include "config/converters/EnumConverters.h"
#include "controls/static/Static.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/dialogs/CashierLink.h"
#include "tournaments/dialogs/TicketOrders.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kRegisterButtonStyle = 3;
// Looked up among the pending requests in loadLayout, so that the currency list is not asked for
// again while an answer is still due.
constexpr std::int32_t kGetCurrencyList = 443;

// Does nothing for a control whose window was never created, so createControls can call it for a
// node the layout lacks, whatever was there before.
void dropWindow(scl::IWindow& window) {
    if (window.isCreated())
        window.destroyWindow();
}

// The statics in creation order; the conditional ones come last.
const char* const kStaticNames[] = {
    "/st-tournament-name",
    "/st-tournament-info",
    "/st-available-caption",
    "/st-available",
    "/st-conversion-caption",
    "/st-exchange-rate-caption",
    "/st-exchange-rate",
    "/st-price-caption",
    "/st-price",
    "/st-ticket-price",
    "/st-buy-in",
    "/st-entry-fee",
    "/st-knockout",
    "/st-ticket-required",
    "/st-no-money",
    "/st-available-no-money-caption",
    "/st-available-no-money",
    "/st-fast-registration-info",
};
// Hidden together once registration becomes possible; the cashier link belongs with them but is
// not a static, so updateState handles it separately.
const char* const kNoMoneyGroup[] = {"/st-no-money", "/st-available-no-money-caption",
                                     "/st-available-no-money"};
// Shown or hidden as one, following useCurrencyConversion.
const char* const kConversionGroup[] = {"/st-conversion-caption", "/st-exchange-rate-caption",
                                        "/st-exchange-rate"};

}  // namespace

// The controls are only made as objects here; their windows come in createControls, and until then
// exists() is false for each static. The account store may be null, in which case the account
// currency and the balances keep their initial values.
CRegisterForTournamentDialog::CRegisterForTournamentDialog(
    const CTournamentRegistrationParts& parts, cc::CGameOptions& options,
    const CTournamentInfo& tournament, const CGrantTicketInfo& ticket, std::int32_t spins)
    : CWidgetZevazDialog(parts.model, parts.pump, nullptr, false),
      spinCount(spins),
      m_account(parts.account),
      m_currencies(parts.currencies),
      m_rates(parts.rates),
      m_accountRequests(parts.accountRequests),
      m_tournamentRequests(parts.tournamentRequests),
      m_options(options),
      m_tournament(tournament),
      m_cashier(scl::IHyperLink::create(kind(), this)),
      m_fastBox(scl::ICheckBox::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // registerAsConfirmed reads the tickets, the entry count and the exchange rate from this
    // object, so it must not be deleted along with its window.
    setDeleteWhenFinished(false);
    for (const char* name : kStaticNames)
        m_statics.push_back({name, scl::IStatic::create(kind())});
    if (m_account)
        m_accountCurrencyId = m_account->details().preferedCurrencyId;
    // An id of 0 stands for no ticket. A ticket given here counts at once, until a ticket list
    // from the server replaces it.
    if (ticket.id != 0)
        tickets.push_back(ticket);
}

CRegisterForTournamentDialog::~CRegisterForTournamentDialog() = default;

CStringUtf8 CRegisterForTournamentDialog::getLayoutPath() const {
    return gui::layoutVariant("/register-for-tournament");
}

// A linear search by layout name; null for a name that is not in kStaticNames.
scl::IStatic* CRegisterForTournamentDialog::staticAt(const CStringUtf8& name) const {
    for (const CNamedStatic& named : m_statics)
        if (name == named.name)
            return named.control.get();
    return nullptr;
}

// True only when the name is known and its window was created. The layout may lack a node, so code
// that uses staticAt() without a null check has to ask this first.
bool CRegisterForTournamentDialog::exists(const char* name) const {
    const scl::IStatic* control = staticAt(name);
    return control && control->window().isCreated();
}

// Silently skips a line that the layout does not have, so callers can set every text without
// asking.
void CRegisterForTournamentDialog::setStatic(const char* name, const CStringUtf8& text) {
    if (exists(name))
        staticAt(name)->window().setText(text);
}

void CRegisterForTournamentDialog::showStatic(const char* name, bool on) {
    if (exists(name))
        staticAt(name)->window().show(on);
}

CStringUtf8 CRegisterForTournamentDialog::money(std::int64_t amount, std::int32_t moneyType) const {
    return formatFunds(amount, moneyType, true, true, false);
}

void CRegisterForTournamentDialog::loadLayout() {
    // Read before the layout is loaded, because createControls ends by copying this member into
    // the check box.
    m_fastRegistration = m_options.isFastTournamentRegistration();
    // When the layout cannot be used there are no controls to fill, so no request is sent either.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    const cdm::IDataModelBasics* model = modelBasics();
    if (!model || !m_accountRequests || !m_tournamentRequests)
        return;
    // The cast to void gives the address of the complete object, the same from whichever base
    // class it is taken, so it can identify this dialog as the sender of its requests.
    const void* self = dynamic_cast<const void*>(this);
    // 'T' takes tickets only and 'B' takes tickets or money. A 'B' tournament therefore sends both
    // this request and the balance request below, a 'T' one only this, and any other entry method
    // only the balance request.
    if (m_tournament.entryMethod == 'T' || m_tournament.entryMethod == 'B')
        m_tournamentRequests->requestGrantTicketListForTournament(m_tournament.id, self);
    if (m_tournament.entryMethod != 'T')
        m_accountRequests->requestBalance(self);
    // Shows what the account store already holds, so the dialog has figures before the replies
    // arrive; each reply then updates them.
    refreshBalances();
    updateState();
    if (!model->pendingRequests().isRequestPending(kGetCurrencyList, 0))
        m_accountRequests->requestCurrencyList(self);
    m_accountRequests->requestCurrencyExchangeRateList(self);
}

void CRegisterForTournamentDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString(spinCount != 0 ? "dlg.register-for-tournament.spin-and-go-caption"
                                     : "dlg.register-for-tournament.caption"));

    // A spin-and-go registration shows a general name instead of the tournament's own. Any
    // non-zero spinCount selects it, here as in the caption and the info line.
    CStringUtf8 name =
        spinCount != 0 ? getString("dlg.register-for-tournament.spin-and-go") : m_tournament.name;
    if (m_tournament.MT == 'P')
        name = name + getString("common-string.play-money-shortcut");
    CStringUtf8 info;
    if (spinCount != 0) {
        info = fillPlaceholders(getString("dlg.register-for-tournament.spin-and-go-info"),
                                {CStringUtf8::fromInt32(spinCount)});
    } else {
        // "Sit&Go" as the lists name it: its ampersand is the name's, not a mnemonic, and the
        // label draws a lone one as an underline ("SitGo").
        const CStringUtf8 when =
            m_tournament.TT == 'G'
                ? scl::escapeAmpersands(tournamentTypeConverter().byValue('G').text)
                : formatDate(m_tournament.start, {}, {});
        info = fillPlaceholders(getString("dlg.register-for-tournament.tournament-info"),
                                {CStringUtf8::fromUInt32(m_tournament.id), when});
    }

    for (CNamedStatic& named : m_statics) {
        const CStringUtf8 path = nodePath(named.name);
        const CStringUtf8 node = named.name;
        // These two lines accompany "/st-no-money" and are dropped when it is absent. The test
        // relies on kStaticNames listing "/st-no-money" before them, since its window must already
        // have been created or dropped by now.
        const bool noMoneyPart =
            node == "/st-available-no-money-caption" || node == "/st-available-no-money";
        if (noMoneyPart && !exists("/st-no-money")) {
            dropWindow(named.control->window());
            continue;
        }
        // A layout may leave a line out. Dropping the window also removes one left from an earlier
        // layout, so that exists() answers for the current one.
        if (!loader.hasNode(path)) {
            dropWindow(named.control->window());
            continue;
        }
        loader.createStatic(this, -1, path, 0, {}, named.control.get());
    }
    // The name comes from the server: shown as it stands, never as markup, and its ampersands
    // are its own ("Spin & Go"), not mnemonics the label would draw as underlines.
    if (exists("/st-tournament-name"))
        showAsPlainText(*staticAt("/st-tournament-name"));
    setStatic("/st-tournament-name", scl::escapeAmpersands(name));
    setStatic("/st-tournament-info", info);
    setStatic("/st-ticket-required", getString("dlg.register-for-tournament.ticket-required"));
    setStatic("/st-available-no-money-caption",
              getString("dlg.register-for-tournament.available-no-money-caption"));
    // These start hidden, and updateState shows those that fit once it knows the state.
    for (const char* hidden : {"/st-ticket-required", "/st-no-money",
                               "/st-available-no-money-caption", "/st-available-no-money"})
        showStatic(hidden, false);
    for (const char* conversion : kConversionGroup)
        showStatic(conversion, false);
    if (exists("/st-fast-registration-info"))
        staticAt("/st-fast-registration-info")
            ->control()
            .setToolTip(getString("common-string.tournament.fast-registration-info"));

    // The link is offered only beside the no-money message, so it needs both nodes. Like that
    // message it starts hidden, and updateState shows it in the NoMoney state.
    if (exists("/st-no-money") && loader.hasNode(nodePath("/lnk-cashier"))) {
        loader.createHyperLink(this, -1, nodePath("/lnk-cashier"), 0,
                               getString("dlg.register-for-tournament.lnk-cashier"),
                               m_cashier.get());
        m_cashier->linkWindow().show(false);
    } else {
        dropWindow(m_cashier->linkWindow());
    }
    loader.createCheckBox(this, kFastRegistrationId, nodePath("/chk_fast_registration"), 0,
                          getString("dlg.register-for-tournament.chk-fast-registration"),
                          m_fastBox.get());
    loader.createButton(this, 1, nodePath("/btn_ok"), kRegisterButtonStyle,
                        getString("dlg.register-for-tournament.btn-register"), m_ok.get());
    // Starts disabled; refresh() enables it when registerAllowed() agrees, and gives it the focus
    // at that moment.
    m_ok->window().setEnabled(false);
    loader.createButton(this, 0, nodePath("/btn_cancel"), kRegisterButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    updateData(false);
}

// Copies between the fast registration box and its member: true reads the box, false sets it.
// Without a box window the member keeps its value and the call still succeeds.
bool CRegisterForTournamentDialog::updateData(bool toMembers) {
    if (!m_fastBox->window().isCreated())
        return true;
    if (toMembers)
        m_fastRegistration = m_fastBox->isChecked();
    else
        m_fastBox->setChecked(m_fastRegistration, false);
    return true;
}

// Only a confirming close (result 1) takes over the state of the box; any other result leaves the
// member as it was.
bool CRegisterForTournamentDialog::canClose(int result) {
    if (result == 1)
        updateData(true);
    return CWidgetZevazDialog::canClose(result);
}

std::int64_t CRegisterForTournamentDialog::totalPrice() const {
    return forms::totalPrice(m_tournament, tickets, spinCount);
}

// The price goes in along with both balances, their precisions and the rate, so the result belongs
// to the current tickets and spin count and must be worked out again when they change. It is
// stated in the tournament's money type, as updateState displays it.
std::int64_t CRegisterForTournamentDialog::availableFunds() const {
    CRegisterFundsDef funds;
    funds.balance = m_balance;
    funds.accountBalance = m_accountBalance;
    funds.accountPrecision = m_accountPrecision;
    funds.tournamentPrecision = m_precision;
    funds.rateKnown = m_rateKnown;
    funds.rate = exchangeRate;
    return forms::availableFunds(funds, totalPrice());
}

ERegisterState CRegisterForTournamentDialog::state() const {
    return registerState(m_tournament, tickets, availableFunds(), totalPrice());
}

// '_' marks an account money type not yet known. Until onCurrencies finds it, the account balance
// counts as 0 and adds nothing to the available funds.
void CRegisterForTournamentDialog::refreshBalances() {
    if (!m_account)
        return;
    m_balance = m_account->getBalance(m_tournament.MT);
    m_accountBalance = m_accountMoneyType == '_' ? 0 : m_account->getBalance(m_accountMoneyType);
}

// Works out the state anew and adjusts the texts to it. It must run after every change to the
// balances, tickets, currencies or rate, as the handlers here do. It does not touch the OK button,
// which refresh() handles.
void CRegisterForTournamentDialog::updateState() {
    const bool fastControls = state() == ERegisterState::CanRegister;
    switch (state()) {
        case ERegisterState::TicketRequired:
            setStatic("/st-ticket-required",
                      getString("dlg.register-for-tournament.ticket-required"));
            showStatic("/st-ticket-required", true);
            break;
        case ERegisterState::NoMoney:
            setStatic("/st-no-money", getString("dlg.register-for-tournament.no-money"));
            showStatic("/st-no-money", true);
            if (m_cashier->linkWindow().isCreated())
                m_cashier->linkWindow().show(true);
            showStatic("/st-available-no-money-caption", true);
            setStatic("/st-available-no-money", money(m_balance, m_tournament.MT));
            showStatic("/st-available-no-money", true);
            break;
        case ERegisterState::CanRegister:
            break;
    }
    showStatic("/st-fast-registration-info", fastControls);
    if (m_fastBox->window().isCreated())
        m_fastBox->window().show(fastControls);
    // The other two states need only their message. The price, ticket and conversion lines below
    // are filled for a registration that can go ahead.
    if (!fastControls)
        return;

    // An earlier call may have shown these messages, for instance before an account update raised
    // the balance, so they have to be taken away again.
    showStatic("/st-ticket-required", false);
    for (const char* name : kNoMoneyGroup)
        showStatic(name, false);
    if (m_cashier->linkWindow().isCreated())
        m_cashier->linkWindow().show(false);

    const bool withTickets = !tickets.empty();
    const std::int64_t price = totalPrice();
    // Conversion is used only when the tournament-currency balance alone falls short and a rate is
    // known. With a balance of 500 and a price of 1000 it is true once the rate is there; with a
    // balance of 1000 it is false. registerAsConfirmed passes this value on, so it decides more
    // than the display.
    useCurrencyConversion = m_balance < price && m_rateKnown;
    // Lines of a conversion no longer needed go, so that they never describe a payment that
    // will not happen.
    for (const char* name : kConversionGroup)
        showStatic(name, useCurrencyConversion);
    if (useCurrencyConversion) {
        setStatic("/st-conversion-caption",
                  getString("dlg.register-for-tournament.conversion-caption"));
        setStatic("/st-exchange-rate-caption",
                  getString("dlg.register-for-tournament.exchange-rate-caption"));
        setStatic("/st-exchange-rate",
                  fillPlaceholders(getString("dlg.register-for-tournament.exchange-rate"),
                                   {m_accountCurrencyCode, m_currencyCode, "1",
                                    cdm::exchangeRateText(exchangeRate)}));
    }
    setStatic("/st-available-caption",
              getString(withTickets ? "dlg.register-for-tournament.available-tickets-caption"
                                    : "dlg.register-for-tournament.available-money-caption"));
    // With tickets this is their number, so three tickets show "3"; without any it is the amount
    // of money available.
    setStatic("/st-available", withTickets ? CStringUtf8::fromUInt64(tickets.size())
                                           : money(availableFunds(), m_tournament.MT));
    setStatic("/st-price-caption",
              getString(withTickets ? "dlg.register-for-tournament.price-tickets-caption"
                                    : "dlg.register-for-tournament.price-money-caption"));
    setStatic("/st-price", withTickets ? getString("dlg.register-for-tournament.one-ticket")
                                       : money(price, m_tournament.MT));
    if (exists("/st-ticket-price"))
        showAsPlainText(*staticAt("/st-ticket-price"));
    // The first ticket is the one named; after a server list that is the first in
    // TicketAmountExpiryLess order. Without tickets the line is emptied, so no name stays behind
    // when a new list comes back empty.
    setStatic("/st-ticket-price", withTickets ? tickets.front().name + "\n" : CStringUtf8());
    setStatic("/st-buy-in", withTickets
                                ? CStringUtf8()
                                : fillPlaceholders(getString("dlg.register-for-tournament.buy-in"),
                                                   {money(m_tournament.buyIn, m_tournament.MT)}));
    // A knockout counts only when it is both switched on and not zero.
    const bool knockout = m_tournament.bnty_useKnockout && m_tournament.bnty_knockoutValue != 0;
    // The fee line also appears for a zero fee when there is a knockout: fee 0 with knockout 200
    // shows both lines, fee 0 without a knockout shows neither.
    const bool feeLine = !withTickets && (m_tournament.entryFee != 0 || knockout);
    setStatic("/st-entry-fee",
              feeLine
                  ? fillPlaceholders(getString("dlg.register-for-tournament.entry-fee"),
                                     {money(m_tournament.entryFee, m_tournament.entryFeeMoneyType)})
                  : CStringUtf8());
    setStatic("/st-knockout",
              !withTickets && knockout
                  ? fillPlaceholders(
                        getString("dlg.register-for-tournament.knockout"),
                        {money(m_tournament.bnty_knockoutValue, m_tournament.bnty_MoneyType)})
                  : CStringUtf8());
}

// A single ticket is enough, whatever the funds. Without one, a 'T' tournament is refused, and for
// the others the available funds must reach the price: 1000 against 1000 passes, 999 does not.
bool CRegisterForTournamentDialog::registerAllowed() const {
    if (m_tournament.entryMethod == 'T' && tickets.empty())
        return false;
    if (tickets.empty() && availableFunds() < totalPrice())
        return false;
    const cdm::IDataModelBasics* model = modelBasics();
    // While the ticket list for a 'B' tournament is still due, the button waits even if the money
    // suffices; otherwise the player could confirm before the tickets are known.
    if (tickets.empty() && m_tournament.entryMethod == 'B' && model &&
        model->pendingRequests().isRequestPendingWith(kTicketListRequest, m_tournament.id,
                                                      "tournamentId", 1))
        return false;
    return true;
}

// Runs after every notification while the window exists, so it acts only when the answer changes.
// Without that early return, each notification would pull the focus back to the OK button.
void CRegisterForTournamentDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (!m_ok->window().isCreated())
        return;
    const bool allowed = registerAllowed();
    if (m_ok->window().isEnabled() == allowed)
        return;
    m_ok->window().setEnabled(allowed);
    if (allowed)
        m_ok->window().setFocus();
}

void CRegisterForTournamentDialog::onGrantTicketList(const CMessage& reply) {
    // A request can be answered by a message of another type; the tickets held so far then stay.
    if (reply.typeId() != kTicketListReply)
        return;
    // The server's list replaces everything, including a ticket given to the constructor, so an
    // empty list leaves the dialog without tickets.
    tickets.clear();
    for (const auto& item : reply.get(keys::GrantTicketListForTournamentResponse::items))
        tickets.push_back(item.second);
    // updateState shows the front ticket, so the sorting has to come before it.
    std::sort(tickets.begin(), tickets.end(), TicketAmountExpiryLess());
    updateState();
}

// Does its work until the account's money type is found; after that, further currency updates
// change nothing here.
void CRegisterForTournamentDialog::onCurrencies() {
    if (!m_currencies || m_accountMoneyType != '_')
        return;
    const cdm::CCurrenciesStore& currencies = *m_currencies;
    m_currencyId = currencies.getCurrencyId(m_tournament.MT);
    m_currencyCode = currencies.getIsoCode(m_tournament.MT);
    m_precision = currencies.getPrecision(m_tournament.MT);
    // The ISO code and precision below are looked up by this money type, and refreshBalances()
    // reads the account balance only once it is no longer '_', so it has to be set before them.
    m_accountMoneyType =
        currencies.getMoneyTypeOfCurrency(static_cast<std::int32_t>(m_accountCurrencyId));
    m_accountCurrencyCode = currencies.getIsoCode(m_accountMoneyType);
    m_accountPrecision = currencies.getPrecision(m_accountMoneyType);
    refreshBalances();
    // Rates that came before the currencies were of no use until now.
    if (!m_rateKnown)
        onExchangeRates();
    else
        updateState();
}

// Once a rate is found it is kept, and later rate updates are ignored. The rate shown to the
// player is thus the one registerAsConfirmed passes on.
void CRegisterForTournamentDialog::onExchangeRates() {
    if (!m_rates || m_rateKnown)
        return;
    // The tests run from left to right, so getRate is asked only when the account currency is
    // known and differs from the tournament's. For equal money types no rate is ever known, and
    // conversion stays off.
    m_rateKnown = m_accountMoneyType != '_' && m_accountMoneyType != m_tournament.MT &&
                  m_rates->getRate(m_accountCurrencyId, static_cast<std::uint32_t>(m_currencyId),
                                   exchangeRate);
    updateState();
}

// The dialog's own members are brought up to date first, then the base class gets the
// notification, and refresh() comes last so that the button is judged by the new values.
void CRegisterForTournamentDialog::onNotification(const cdm::CNotification* notification) {
    switch (notification->kind()) {
        case cdm::ntResponse: {
            const CMessage* request = notification->request();
            const CMessage* reply = notification->reply();
            // Only the answer for this tournament: the reply itself names none.
            if (request && reply && request->typeId() == kTicketListRequest &&
                sink().isAddressed(notification) &&
                request->get(keys::GrantTicketListForTournamentRequest::tournamentId) ==
                    m_tournament.id)
                onGrantTicketList(*reply);
            break;
        }
        // A logged-out player cannot register, so the dialog closes with 0, the same result as the
        // cancel button's id.
        case cdm::ntAuthorizationStateUpdated:
            if (modelBasics() && !modelBasics()->session().loggedIn)
                closeDialog(0);
            break;
        case cdm::ntAccountUpdated:
            refreshBalances();
            updateState();
            break;
        case cdm::ntCurrenciesUpdate:
            onCurrencies();
            break;
        case cdm::ntCurrencyExchangeRatesUpdate:
            onExchangeRates();
            break;
        default:
            break;
    }
    CWidgetZevazDialog::onNotification(notification);
    // The handling above may have closed the dialog, so the window is checked before its controls
    // are used.
    if (isCreated())
        refresh();
}

// The choice is stored in the options at the click, so it stays even when the dialog is then
// cancelled.
void CRegisterForTournamentDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box != m_fastBox.get())
        return;
    updateData(true);
    m_options.setFastTournamentRegistration(m_fastRegistration);
}

// True tells the caller that the click was handled; links other than the cashier's are left to it.
bool CRegisterForTournamentDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    if (link != m_cashier.get())
        return false;
    showWebCashier({}, {});
    return true;
}

void registerAsConfirmed(cc::CTournamentNavigation& navigation,
                         const CRegisterForTournamentDialog& dialog,
                         const CTournamentInfoEx& tournament, gui::IZevazDialog* parent) {
    // With no entries nothing is sent. The test also protects the cast below, where a count of -1
    // would turn into 4294967295.
    if (dialog.entryCount > 0)
        cc::registerTournamentEntries(navigation, parent, tournament, dialog.tickets,
                                      static_cast<std::uint32_t>(dialog.entryCount),
                                      dialog.useCurrencyConversion, dialog.exchangeRate.cf,
                                      dialog.exchangeRate.er, dialog.exchangeRate.prec);
}

}  // namespace Zevaz::forms
