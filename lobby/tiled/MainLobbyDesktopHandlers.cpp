/*
 * Opens the lobby's dialogs and acts on their answers. Most operations pack their arguments into
 * one call record, hand it to the window factory through run and read the result, where 1 means
 * accepted. Operations that need a player pass loginGate first: it either lets them go on at once
 * or stores a repetition of the same operation and makes the present call end. Filter answers flow
 * back into the page's filter, its check boxes and the lists, account answers go on to the account
 * requests, and the close check turns an answer into permission to close.
 */
#include "lobby/tiled/MainLobbyDesktopHandlers.h"

#include <exception>

#include "app/manager/AppManager.h"
#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppSession.h"
#include "app/manager/TableWindows.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/account/AccountFormAnswer.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/tiled/MainLobbyTiledBase.h"
#include "protocol/records/TournamentInfo.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr int kFirstInterfaceLanguage = 41000;
constexpr int kFirstNotificationLanguage = 42000;

// The language table's entry for a command id counted from first; null outside the table.
const std::pair<CStringUtf8, CStringUtf8>* languageEntry(std::int32_t commandId, int first) {
    // One unsigned comparison covers both ends of the table: 41002 counted from 41000 gives index
    // 2, while 40999 gives -1, which wraps to 4294967295 and fails the size check.
    const auto index = static_cast<std::uint32_t>(commandId - first);
    const auto& table = gui::languageNameKeys();
    return index < table.size() ? &table[index] : nullptr;
}

}  // namespace

template <class LobbyBase>
cc::CLobbyDialogAnswer CMainLobbyDesktopHandlers<LobbyBase>::run(cc::ELobbyDialog dialog,
                                                                 std::int32_t value, bool flag,
                                                                 utils::TTFilter* filter) {
    cc::CAppManager* manager = this->appManager();
    // The empty answer returned here does not equal 1, so callers that test for acceptance treat a
    // missing factory like a declined dialog.
    if (!manager || !manager->windowFactory())
        return {};
    cc::CLobbyDialogCall call;
    call.dialog = dialog;
    call.model = this->dataModel();
    call.pump = this->pump();
    call.parent = this;
    call.filter = filter;
    call.value = value;
    call.flag = flag;
    return manager->windowFactory()->runLobbyDialog(call);
}

// False means the caller must return at once, even when the login has just succeeded: the
// operation then continues through the stored repetition, and going on as well would run it twice.
template <class LobbyBase>
template <class Repeat>
bool CMainLobbyDesktopHandlers<LobbyBase>::loginGate(Repeat repeat) {
    if (this->dataModel()->session().loggedIn)
        return true;
    cc::CAppManager* manager = this->appManager();
    // The handler is set only after the login dialog reports success, so a declined login leaves
    // whatever handler was there before.
    if (manager && manager->session().showLoginDialog(this))
        this->setHandler(std::move(repeat));
    return false;
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showViewFilterDialog() {
    // A page without a current filter has nothing to edit, so it is only refreshed.
    utils::TTFilter* filter = this->pageFilters().currentFilter();
    if (!filter) {
        this->refresh();
        return;
    }
    bool accepted = false;
    if (this->tabState().isTournamentPage()) {
        // Three page kinds share the sit-and-go dialog; its flag is true only for the player's own
        // tournaments.
        const bool sitAndGo = this->tabState().isSitAndGoPage() ||
                              this->tabState().isSpinAndGoPage() ||
                              this->tabState().isMyTournamentsPage();
        const cc::CLobbyDialogAnswer answer =
            sitAndGo ? run(cc::ELobbyDialog::SitAndGoViewFilter, 0,
                           this->tabState().isMyTournamentsPage(), filter)
                     : run(cc::ELobbyDialog::TournamentsViewFilter, 0, false, filter);
        accepted = answer.result == 1;
        // A control can be absent from the layout or not yet created, so both are tested before
        // its state is touched.
        scl::ICheckBox* showReg = this->controls().checkBoxAt("/chkshowreg");
        if (accepted && showReg && showReg->window().isCreated()) {
            auto* tournaments = dynamic_cast<utils::TTFilterTournaments*>(filter);
            // The dialog's own value wins when it gives one; otherwise the filter's is shown, and
            // a filter of another type counts as unchecked.
            showReg->setChecked(answer.showRegistered.value_or(tournaments && tournaments->showReg),
                                false);
            scl::ICheckBox* hidePlayMoney = this->controls().checkBoxAt("/chkhideplaymoney");
            if (hidePlayMoney && hidePlayMoney->window().isCreated())
                hidePlayMoney->setChecked(answer.hidePlayMoney.value_or(filter->hidePlayMoney),
                                          false);
        }
    } else {
        accepted = run(cc::ELobbyDialog::TablesViewFilter, this->tabState().gameType, false, filter)
                       .result == 1;
        if (accepted) {
            // The cast gives null for a filter of another type; the full and empty boxes then keep
            // their state, while the play money box reads a field of the base filter.
            auto* tables = dynamic_cast<utils::TTFilterTables*>(filter);
            const auto set = [this](const char* path, bool on) {
                scl::ICheckBox* box = this->controls().checkBoxAt(path);
                if (box && box->window().isCreated())
                    box->setChecked(on, false);
            };
            if (tables) {
                set("/chkhidefull", tables->hideFull);
                set("/chk-hide-empty", tables->hideEmpty);
            }
            set("/chkhideplaymoney", filter->hidePlayMoney);
        }
    }
    if (accepted) {
        // The active flag is worked out before saving so that the stored filter carries it, and
        // the lists are filtered again only after that. A declined dialog skips all of this and
        // reaches just the refresh.
        filter->active = filter->isActive();
        filter->save();
        scl::ICheckBox* useFilter = this->controls().checkBoxAt("/chkusefilter");
        if (useFilter && useFilter->window().isCreated())
            useFilter->setChecked(filter->active, false);
        this->refilterLists();
    }
    this->refresh();
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showLuckySpin() {
    // The tiled form binds no lucky-spin button: the repetition is this operation itself.
    if (!loginGate([this] { this->showLuckySpin(); }))
        return;
    run(cc::ELobbyDialog::LuckySpin);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showCashier() {
    scl::IButton* cashier = this->controls().buttonAt("/btn_cashier");
    // The repetition goes through the button's click, as the player's own would.
    if (!loginGate([this, cashier] {
            // This runs after the login, so the button's window is tested again at that time.
            // Without it the operation calls itself, and the gate lets it pass once the player is
            // logged in.
            if (cashier && cashier->window().isCreated())
                this->onButtonClicked(cashier);
            else
                this->showCashier();
        }))
        return;
    run(cc::ELobbyDialog::WebCashier);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showAvatarManager() {
    run(cc::ELobbyDialog::AvatarManager);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showChangeEmailDialog() {
    // The dialog finishes before the sending function is entered, since its answer is an argument.
    // A declined or empty answer is passed on too, and the dialog kind is given twice and must
    // match in both places.
    sendAccountFormAnswer(this->dataModel()->accountRequests(), cc::ELobbyDialog::ChangeEmail,
                          run(cc::ELobbyDialog::ChangeEmail), this);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showChangePasswordDialog() {
    sendAccountFormAnswer(this->dataModel()->accountRequests(), cc::ELobbyDialog::ChangePassword,
                          run(cc::ELobbyDialog::ChangePassword), this);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showChangeAddressDialog() {
    sendAccountFormAnswer(this->dataModel()->accountRequests(), cc::ELobbyDialog::ChangeAddress,
                          run(cc::ELobbyDialog::ChangeAddress), this);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showHandByNumberDialog(std::int32_t value) {
    // The value serves only to repeat the call with the same argument; the dialog itself is run
    // with the default 0.
    if (!loginGate([this, value] { this->showHandByNumberDialog(value); }))
        return;
    // The question asks for the entered hand's report itself.
    run(cc::ELobbyDialog::HandByNumber);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showHandHistoryDialog(std::int32_t value) {
    if (!loginGate([this, value] { this->showHandHistoryDialog(value); }))
        return;
    run(cc::ELobbyDialog::HandHistory);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showConnectionStateDialog() {
    // The flag is true only when the page is none of these four kinds; a single match makes it
    // false.
    const bool gameServerLine =
        !this->tabState().isTournamentPage() && !this->tabState().isMarkedTablesPage() &&
        !this->tabState().isAllTablesPage() && !this->tabState().isPrivatePage();
    run(cc::ELobbyDialog::ConnectionState, this->tabState().gameType, gameServerLine);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showTournamentSearchDialog() {
    // The search opens the found tournament's lobby itself.
    run(cc::ELobbyDialog::TournamentSearch);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showNewAccountDialog() {
    // This dialog belongs to the session and bypasses run, so it needs the manager but no window
    // factory.
    if (cc::CAppManager* manager = this->appManager())
        manager->session().showNewAccountDialog(this, {}, {});
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showPlayerSearchDialog(std::int32_t value) {
    if (!loginGate([this, value] { this->showPlayerSearchDialog(value); }))
        return;
    run(cc::ELobbyDialog::PlayerSearch);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showQuickSeatingDialog() {
    // The answer is not read: the lobby is refreshed whether the dialog was accepted or declined.
    run(cc::ELobbyDialog::QuickSeating);
    this->refresh();
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::showRatesSliderDialog() {
    run(cc::ELobbyDialog::RatesSlider);
    this->refresh();
}

// True lets the close or logout go on. A logged-in player with a registration that can still be
// withdrawn gets the unregistration question, and its answer alone decides, whatever ask says. In
// the other cases ask chooses between the plain quit question and closing silently.
template <class LobbyBase>
bool CMainLobbyDesktopHandlers<LobbyBase>::confirmClose(bool ask, bool logout) {
    cdm::CClientDataModel& model = *this->dataModel();
    if (model.session().loggedIn) {
        const std::uint32_t player = model.currentPlayerId();
        bool registering = false;
        for (const CTournamentInfo& t : model.tournamentsStore().getPlayerTournaments(player))
            if (t.playerRegistered && mayUnregisterInState(t.state)) {
                // One such tournament is enough to need the question, so the search stops here.
                registering = true;
                break;
            }
        if (registering) {
            try {
                // The dialog's flag is the reverse of logout: true when the application closes,
                // false when the player only logs out.
                return run(cc::ELobbyDialog::UnregisterFromTournaments, 0, !logout).result == 1;
            } catch (const std::exception&) {
                // An exception from the dialog counts as consent, so a failing question cannot
                // keep the lobby open.
                return true;
            }
        }
    }
    if (!ask)
        return true;
    cc::CAppManager* manager = this->appManager();
    // The table windows choose the question's text key; without a manager the general closing text
    // is used.
    return this->questionBox(this->getString(manager ? manager->tableWindows().quitQuestionKey()
                                                     : "confirmation-message.application.close"),
                             kProductTitle);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::selectInterfaceLanguage(std::int32_t commandId) {
    const auto* entry = languageEntry(commandId, kFirstInterfaceLanguage);
    if (!entry)
        return;
    const CStringUtf8 code = entry->second;
    const CStringUtf8 current = globalStrings().currentQualifier();
    // Choosing the language already in use ends here, so the locale is not set again.
    if (code == current)
        return;
    if (cc::CAppManager* manager = this->appManager())
        manager->setLocale(code);
}

template <class LobbyBase>
void CMainLobbyDesktopHandlers<LobbyBase>::selectNotificationLanguage(std::int32_t commandId) {
    const auto* entry = languageEntry(commandId, kFirstNotificationLanguage);
    if (!entry)
        return;
    // The current account goes along with the chosen code, and unlike the interface language no
    // comparison with the present setting is made here.
    requestNotificationLanguage(this->dataModel()->account(), this->dataModel()->accountRequests(),
                                entry->second, this);
}

// The member bodies live in this source file, so a lobby over another base needs its own line here
// to link. The login gate is a template of its own and is instantiated only by the calls above.
template class CMainLobbyDesktopHandlers<CMainLobbyTiledBase>;

}  // namespace Zevaz::forms
