/*
 * Turns clicks on the cashier's money buttons into windows opened over the cashier. A click's
 * control id is looked up in runCashierAction; web pages then pass through openWebPage, which
 * checks the address and remembers the window in m_pages, while native windows and the financial
 * history are built on the stack and run by runModal. The class finds its own dialog and form by
 * casting itself, so the actions need the fully built cashier and must not run from this class's
 * constructor or destructor.
 */
#include "account/cashier/CashierActions.h"

#include <utility>

#include "account/cashier/CashierPages.h"
#include "account/cashier/MoneyWebDialogs.h"
#include "account/cashier/TransferRealMoneyDialog.h"
#include "account/verification/VerificationDialog.h"
#include "account/vip/VipStatusDialog.h"
#include "app/manager/AppWebServices.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/web/WebAccountDialogs.h"
#include "dialogs/web/WebFormHost.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.Cashier");

// The player's details; none without a model.
cdm::CUserDetails playerDetails(const gui::IZevazDialog& cashier,
                                const cdm::CPlayerAccountStore& account) {
    return cashier.dataModel() ? account.details() : cdm::CUserDetails();
}

}  // namespace

// The players' requests are held by reference only, so they must outlive the cashier.
CCashierButtonEventProcessor::CCashierButtonEventProcessor(CCashierServices services,
                                                           CAccountStores account,
                                                           cdm::CLobbyRequests& players,
                                                           TicketsOpener showTickets)
    : m_services(std::move(services)),
      m_account(account),
      m_players(players),
      m_showTickets(std::move(showTickets)) {}

CCashierButtonEventProcessor::~CCashierButtonEventProcessor() = default;

gui::IZevazDialog* CCashierButtonEventProcessor::cashierDialog() const {
    // A cast across to the dialog base of the same object, null if the derived class has none.
    // openWebPage and the page makers use the result unchecked, so a class that mixes this one in
    // has to be an IZevazDialog. The const_cast lets const methods hand out a changeable owner.
    return dynamic_cast<gui::IZevazDialog*>(const_cast<CCashierButtonEventProcessor*>(this));
}

scl::IForm* CCashierButtonEventProcessor::cashierForm() const {
    // The same cast to the form side, which serves as parent of the opened windows and shows the
    // warnings.
    return dynamic_cast<scl::IForm*>(const_cast<CCashierButtonEventProcessor*>(this));
}

void CCashierButtonEventProcessor::onButtonClicked(scl::IButton* button) {
    // The result is dropped, so a button whose id has no action is ignored.
    runCashierAction(button->window().controlId());
}

bool CCashierButtonEventProcessor::runCashierAction(int controlId) {
    using Action = void (CCashierButtonEventProcessor::*)();
    // A new action needs an id in the header's enum and a row here. The ids must differ, because
    // the search stops at the first match and a second row with the same id would never run.
    static const std::pair<int, Action> kActions[] = {
        {kDepositId, &CCashierButtonEventProcessor::openDeposit},
        {kFinancialHistoryId, &CCashierButtonEventProcessor::openFinancialHistory},
        {kWithdrawalId, &CCashierButtonEventProcessor::openWithdrawal},
        {kTransferId, &CCashierButtonEventProcessor::openTransfer},
        {kStoreId, &CCashierButtonEventProcessor::openStore},
        {kBonusesId, &CCashierButtonEventProcessor::openBonuses},
        {kWithdrawalRequestsId, &CCashierButtonEventProcessor::openWithdrawalRequests},
        {kVipStatusId, &CCashierButtonEventProcessor::openVipStatus},
        {kTournamentTicketsId, &CCashierButtonEventProcessor::openTournamentTickets},
    };
    for (const auto& [id, action] : kActions) {
        if (id == controlId) {
            (this->*action)();
            return true;
        }
    }
    return false;
}

int CCashierButtonEventProcessor::runModal(gui::IZevazDialog& dialog) {
    auto* form = dynamic_cast<scl::IForm*>(&dialog);
    // The modal run must have ended when this returns, because the callers keep their dialogs on
    // the stack. A dialog that is no form is not run and gives 0.
    return form ? form->doModal(cashierForm(), false) : 0;
}

gui::IZevazDialog* CCashierButtonEventProcessor::openPage(int controlId) const {
    // Entries stay in the map after a page closes, so a stored pointer may belong to a window that
    // is gone. isLiveDialog has to be asked first, before anything is called through the pointer.
    const auto it = m_pages.find(controlId);
    if (it == m_pages.end() || !gui::IZevazDialog::isLiveDialog(it->second) ||
        !it->second->windowExists())
        return nullptr;
    return it->second;
}

void CCashierButtonEventProcessor::openWebPage(int controlId, const char* endpoint,
                                               const PageMaker& make) {
    if (gui::IZevazDialog* open = openPage(controlId)) {
        open->bringToForeground();
        return;
    }
    const CStringUtf8 configured = gui::endpointUrl(cashierDialog()->modelBasics(), endpoint);
    // An endpoint without a setting stays empty and is not put through makeWebUrl, so it ends in
    // the same warning as an address of a wrong kind.
    const CStringUtf8 address =
        configured.isEmpty() ? CStringUtf8() : m_services.web.makeWebUrl(configured);
    if (!scl::isOpenableExternalUrl(QUrl(cc::toQString(address)))) {
        KEL_LOG_INFO(s_log, "No web page for ", endpoint, ".");
        cashierForm()->warningBox(cashierDialog()->getString("error-message.url-not-configured"),
                                  "Vostra Zevaz");
        return;
    }
    // The maker creates the window with new and leaves it to delete itself when finished; the
    // dialogs built on the stack further down switch that off.
    gui::IZevazDialog* page = make(address);
    auto* form = dynamic_cast<scl::IForm*>(page);
    if (!form) {
        KEL_LOG_ERROR(s_log, "The page for ", endpoint, " could not be made.");
        return;
    }
    // Stored before the window is created, so a second click during creation can already find it.
    // This also replaces the pointer of a page closed earlier.
    m_pages[controlId] = page;
    form->createTopLevel(cashierForm());
    // Creating the window can end with the page closing itself, so it is checked again before the
    // form is used.
    if (gui::IZevazDialog::isLiveDialog(page) && page->windowExists())
        form->formWindow()->show(true);
}

void CCashierButtonEventProcessor::openDeposit() {
    // The maker is called within openWebPage and not kept, so capturing this is enough.
    openWebPage(kDepositId, "DepositURL", [this](const CStringUtf8& address) {
        return new CBuyRealMoneyWebDialog(cashierDialog()->dataModel(), cashierDialog()->pump(),
                                          address);
    });
}

void CCashierButtonEventProcessor::openWithdrawal() {
    // An unverified player gets the verification window in place of the page. The withdrawal does
    // not follow by itself: the player has to click again once the details say verified.
    if (!playerDetails(*cashierDialog(), m_account.account).verified) {
        openVerification();
        return;
    }
    openWebPage(kWithdrawalId, "WithdrawalURL", [this](const CStringUtf8& address) {
        return new COutRealMoneyWebDialog(cashierDialog()->dataModel(), cashierDialog()->pump(),
                                          address);
    });
}

// The store, the bonuses and the withdrawal requests share one dialog class and differ only in
// control id, endpoint and the path passed to it.
void CCashierButtonEventProcessor::openStore() {
    openWebPage(kStoreId, "CashierOptionalURL_2", [this](const CStringUtf8& address) {
        return new CMoneyWebDialog(cashierDialog()->dataModel(), cashierDialog()->pump(), "/store",
                                   address);
    });
}

void CCashierButtonEventProcessor::openBonuses() {
    openWebPage(kBonusesId, "BonusesInfoURL", [this](const CStringUtf8& address) {
        return new CMoneyWebDialog(cashierDialog()->dataModel(), cashierDialog()->pump(),
                                   "/bonuses", address);
    });
}

void CCashierButtonEventProcessor::openWithdrawalRequests() {
    openWebPage(kWithdrawalRequestsId, "CancelTransactionURL", [this](const CStringUtf8& address) {
        return new CMoneyWebDialog(cashierDialog()->dataModel(), cashierDialog()->pump(),
                                   "/withdrawal-requests", address);
    });
}

void CCashierButtonEventProcessor::openFinancialHistory() {
    CFinancialHistoryWebDialog history(cashierDialog()->dataModel(), cashierDialog()->pump());
    // The dialog lives on the stack, so it must not delete itself at the end. The same holds for
    // the transfer, VIP and verification windows.
    history.setDeleteWhenFinished(false);
    runModal(history);
}

void CCashierButtonEventProcessor::openTransfer() {
    const cdm::IDataModelBasics* model = cashierDialog()->modelBasics();
    // Without a model the restriction counts as off. With it on, an unverified player only gets a
    // warning, unlike in openWithdrawal, which leads to the verification window.
    const bool onlyVerified =
        model && model->clientConfig().values().P2PMoneyTransferOnlyForVerifiedPlayer;
    if (onlyVerified && !playerDetails(*cashierDialog(), m_account.account).verified) {
        cashierForm()->warningBox(
            globalStrings().text("error-message.transfer.player-not-verified"), "Vostra Zevaz");
        return;
    }
    CTransferRealMoneyDialog transfer(cashierDialog()->dataModel(), cashierDialog()->pump(),
                                      m_services, m_account, m_players);
    transfer.setDeleteWhenFinished(false);
    runModal(transfer);
}

void CCashierButtonEventProcessor::openVipStatus() {
    CVipStatusDialog vip(cashierDialog()->dataModel(), cashierDialog()->pump(), m_account.account,
                         m_account.currencies);
    vip.setDeleteWhenFinished(false);
    runModal(vip);
}

void CCashierButtonEventProcessor::openTournamentTickets() {
    // Calling an empty std::function would throw, so a cashier made without an opener ignores this
    // button.
    if (m_showTickets)
        m_showTickets(cashierDialog());
}

// Has no row in the action table; within this class it is reached from openWithdrawal.
void CCashierButtonEventProcessor::openVerification() {
    CVerificationDialog verification(cashierDialog()->dataModel(), cashierDialog()->pump(),
                                     m_services);
    verification.setDeleteWhenFinished(false);
    runModal(verification);
}

}  // namespace Zevaz::forms
