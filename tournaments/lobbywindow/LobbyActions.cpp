/*
 * Carries out the steps a tournament lobby window starts: deciding whether a registration may go
 * on, choosing how it is paid, and bringing a player's entries to their tables.
 * startTournamentRegistration runs mayRegisterInTournament first and then takes one of three ways:
 * a dialog, a direct registration, or a request for the player's tickets. The last way finishes
 * later, when takeTicketListReply accepts the answer. The two are linked by the caller's
 * pendingTicketEntries counter, where nonzero means a registration is waiting. No state is kept
 * here between calls, so each call reads the stores afresh.
 */
#include "tournaments/lobbywindow/LobbyActions.h"

#include <QPointer>

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TournamentEntries.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/button/Button.h"
#include "controls/form/Form.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/texts/SkinLS.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/TicketOrders.h"
#include "tournaments/lobbywindow/CombinedLobby.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// The cast must come before the conversion to a plain pointer. With several base classes the sink
// part can lie at another address than the dialog, and a void pointer can no longer be adjusted.
const void* requesterOf(const gui::IZevazDialog& window) {
    return static_cast<const cc::IQueuedNotificationSink*>(&window);
}

}  // namespace

int tournamentTablesRefreshMs(const cdm::IDataModelBasics* model) {
    // Without a model the period is 30 seconds, so the result is 30000.
    const std::uint32_t seconds =
        model ? model->clientConfig().getUInt(kTournamentTablesUpdateInterval, 30) : 30;
    // A huge server value must not wrap into a busy timer.
    return static_cast<int>(std::min<std::uint32_t>(seconds, 86400) * 1000);
}

CStringUtf8 tournamentLobbyCaption(const cdm::IDataModelBasics* model,
                                   const cdm::CTournamentsStore* tournaments,
                                   const cdm::CPlayerAccountStore* account,
                                   std::uint32_t tournamentId, const gui::CSkinLS& texts) {
    // A null store gives a default record, so a caption is still built from the id that was passed
    // in.
    const CTournamentInfoEx r =
        tournaments ? tournaments->getTournamentInfo(tournamentId) : CTournamentInfoEx();
    // The kind of tournament in the player's language where the texts name it.
    const CValueTextItem type = tournamentTypeConverter().byValue(r.TT);
    // The key is put together at run time, so a type the texts do not know falls back to the
    // converter's own text below instead of a missing string.
    const CStringUtf8 typeKey = CStringUtf8("dlg.tournament-lobby.type.") + type.key;
    CStringUtf8 text = texts.formatTournamentText(
        "dlg.tournament-lobby.caption", getTournamentName(r), tournamentId,
        texts.hasString(typeKey) ? texts.getString(typeKey) : type.text);
    // The session is read only after the null tests and isConfigured have passed; otherwise the
    // caption ends without the logged-in part.
    if (model && account && model->isConfigured() && model->session().loggedIn) {
        const cdm::CUserDetails details = account->details();
        const bool displayName =
            model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
        // The display name needs both the setting and a nonempty value: with the setting on, an
        // empty display name and the nick "ann", the caption shows "ann". The reference points
        // into the local details, which outlives its use.
        const CStringUtf8& shown =
            displayName && !details.displayName.isEmpty() ? details.displayName : details.nickName;
        text = text + " " + texts.getStringWithArg1("dlg.tournament-lobby.logged-as", shown);
    }
    return text;
}

CLobbyActionInputs readLobbyActionInputs(const CTournamentPanelParts& tournaments,
                                         const cdm::IDataModelBasics& model, std::uint32_t id,
                                         bool reEntryButtonExists) {
    // Both pointers are used without a test, so the caller must pass parts that belong to a model.
    const cdm::CTournamentsStore& store = *tournaments.tournaments;
    const cdm::CTournamentQueries& queries = *tournaments.queries;
    const bool registered =
        model.isConfigured() && model.session().loggedIn && queries.isRegisteredInTournament(id);
    const CTournamentInfoEx r = store.getTournamentInfo(id);
    const std::uint32_t entries = queries.countPlayerEntriesInTournament(id);
    CLobbyActionInputs in;
    in.state = r.state;
    in.registered = registered;
    in.registrationOpen = isTournamentRegistrationOpen(tournaments, id);
    // Entries are indexed from 0, so with three entries the status of index 2 decides. The test
    // entries > 0 has to stand before the subtraction: the count is unsigned, and 0 - 1 would ask
    // for entry 4294967295.
    in.reEntryOffered = registered && (r.tournamentFlags & tournament_flags::kReEntry) != 0 &&
                        r.state == 'R' && reEntryButtonExists && entries > 0 &&
                        store.getEntryStatus(id, entries - 1).reEntryAllowedPersonal;
    in.registerPending = model.pendingRequests().isRequestPending(45, 0);
    in.unregisterPending = model.pendingRequests().isRequestPending(46, 0);
    in.confirmPending = model.pendingRequests().isRequestPending(21, 0);
    in.allEntriesConfirmed = queries.areAllEntriesConfirmed(id);
    std::vector<CPlayerInTournamentInfo> own;
    store.getPlayerEntries(id, model.currentPlayerId(), own);
    // An outLevel of -1 marks an entry that is still in play; seatPlayerEntries uses the same
    // rule.
    in.anyEntryPlaying =
        std::any_of(own.begin(), own.end(), [](const auto& entry) { return entry.outLevel == -1; });
    // all_of is true for an empty list, so anyEntryPlaying has to be tested as well. Entries that
    // are out do not count: one with outLevel 3 and no table beside one in play at table 12 gives
    // true, but if the second has tableId 0 the result is false.
    in.everyPlayingEntrySeated =
        in.anyEntryPlaying && std::all_of(own.begin(), own.end(), [](const auto& entry) {
            return entry.outLevel != -1 || entry.tableId != 0;
        });
    return in;
}

void labelTakeSeatButton(scl::IButton& button, const CLobbyAction& action,
                         const gui::CSkinLS& texts) {
    if (!button.window().isCreated())
        return;
    const CStringUtf8 wanted =
        texts.getString(action.goesToTable ? "dlg.tournament-lobby.btn-go-to"
                                           : "dlg.tournament-lobby.btn-take-seat");
    CStringUtf8 shown;
    button.window().getText(shown);
    // The text is set only when it differs, so calling this on every refresh leaves an unchanged
    // button alone.
    if (shown != wanted)
        button.window().setText(wanted);
}

bool mayRegisterInTournament(const cc::CTournamentEntryParts& parts, gui::IZevazDialog& window,
                             scl::IForm& form, std::uint32_t id, std::function<void()> retry,
                             bool raise) {
    const CTournamentPanelParts tournaments = tournamentPanelParts(parts.model, parts.pump);
    const cdm::IDataModelBasics* model = window.modelBasics();
    // Closed registration is tested before the login, so nobody is asked to log in for a
    // tournament that takes no entries.
    if (!model || !isTournamentRegistrationOpen(tournaments, id))
        return false;
    if (!model->session().loggedIn) {
        // This attempt ends with false whatever the login dialog returns. The retry is handed to
        // the window only when showLoginDialog returns true; otherwise it is dropped.
        if (parts.session.showLoginDialog(&window))
            window.setHandler(std::move(retry));
        return false;
    }
    // This happens for every logged-in player, not just ahead of the note below, so the window is
    // also in front when the registration goes on.
    if (raise)
        window.bringToForeground();
    if (tournaments.queries->isRegisteredInTournament(id)) {
        const CTournamentInfoEx r = tournaments.tournaments->getTournamentInfo(id);
        form.infoBoxAsync(
            window.formatTournamentText(
                "dlg.tournament-lobby.msg-tournament-registration.already-registered",
                getTournamentName(r), id, utils::formatFunds(r.buyIn, r.MT, true, true, false)),
            window.getString("dlg.tournament-lobby.msg-tournament-registration"), {});
        return false;
    }
    return true;
}

void startTournamentRegistration(const cc::CTournamentEntryParts& parts, gui::IZevazDialog& window,
                                 scl::IForm& form, std::uint32_t id, const AskRegister& ask,
                                 std::uint32_t& pendingTicketEntries, std::function<void()> retry) {
    if (!mayRegisterInTournament(parts, window, form, id, std::move(retry), true))
        return;
    const CTournamentRegistrationParts registration =
        tournamentRegistrationParts(parts.model, parts.pump);
    const CTournamentInfoEx r =
        tournamentPanelParts(parts.model, parts.pump).tournaments->getTournamentInfo(id);
    // Any one of three reasons leads to the dialog: the rapid flag, several entries without
    // re-entry, or fast registration switched off. With fast registration on and no rapid flag,
    // maxEntries 3 opens the dialog, while maxEntries 3 with the re-entry flag skips it.
    const bool viaDialog =
        (r.tournamentFlags & tournament_flags::kRapid) != 0 ||
        (r.maxEntries > 1 && (r.tournamentFlags & tournament_flags::kReEntry) == 0) ||
        !parts.options.isFastTournamentRegistration();
    if (viaDialog) {
        CRegisterForTournamentDialog dialog(registration, parts.options, r, CGrantTicketInfo(), 0);
        // The dialog runs its own event loop, during which the lobby window may be destroyed. The
        // guarded pointer then turns null, and the window reference must not be touched again.
        const QPointer<QObject> alive(window.windowObject());
        if (ask(dialog) != 1 || !alive)
            return;
        cc::registerTournamentEntries(parts.navigation, &window, r, dialog.tickets, 1,
                                      dialog.useCurrencyConversion, dialog.exchangeRate.cf,
                                      dialog.exchangeRate.er, dialog.exchangeRate.prec);
        return;
    }
    // This way needs no ticket choice, so the single entry is sent with an empty ticket list and
    // the rate looked up here.
    if (r.entryMethod == 'M') {
        cdm::CCurrencyExchangeRateInfoEx rate;
        const bool convert = registration.accountQueries->getTournamentExchangeRate(r, rate);
        cc::registerTournamentEntries(parts.navigation, &window, r, {}, 1, convert, rate.cf,
                                      rate.er, rate.prec);
        return;
    }
    // The counter is set before the request goes out, because takeTicketListReply rejects a reply
    // that arrives while it is 0.
    pendingTicketEntries = 1;
    registration.tournamentRequests->requestGrantTicketListForTournament(id, requesterOf(window));
}

bool takeTicketListReply(const cdm::CNotification& n, std::uint32_t id,
                         std::uint32_t& pendingTicketEntries,
                         std::vector<CGrantTicketInfo>& tickets, std::uint32_t& count) {
    const CMessage* request = n.request();
    const CMessage* reply = n.reply();
    // The order matters: null pointers are ruled out first, then the message types, and only then
    // is a field of the request read. Nothing has been written yet when this returns false.
    if (!request || !reply ||
        request->typeId() != ITournamentLobbyCombinedPanel::kTicketListRequest ||
        reply->typeId() != ITournamentLobbyCombinedPanel::kTicketListReply ||
        request->get(keys::GrantTicketListForTournamentRequest::tournamentId) != id ||
        pendingTicketEntries == 0)
        return false;
    // Taking the count also clears it, so one request serves one registration: a counter of 1
    // gives count 1 and becomes 0, and a second reply is refused.
    count = pendingTicketEntries;
    pendingTicketEntries = 0;
    tickets.clear();
    for (const auto& item : reply->get(keys::GrantTicketListForTournamentResponse::items))
        tickets.push_back(item.second);
    std::sort(tickets.begin(), tickets.end(), TicketAmountExpiryLess());
    return true;
}

void seatPlayerEntries(const cc::CTournamentEntryParts& parts, gui::IZevazDialog& window,
                       std::uint32_t id, const void* requester) {
    const CTournamentPanelParts tournaments = tournamentPanelParts(parts.model, parts.pump);
    const cdm::IDataModelBasics* model = window.modelBasics();
    if (!model || !tournaments.tournaments)
        return;
    std::vector<CPlayerInTournamentInfo> entries;
    tournaments.tournaments->getPlayerEntries(id, model->currentPlayerId(), entries);
    // Each entry is handled on its own. For example, an entry that is out is skipped, one in play
    // without a table is confirmed, and one at a known table with no open window gets that table
    // opened.
    for (const CPlayerInTournamentInfo& entry : entries) {
        if (entry.outLevel != -1)
            continue;
        if (entry.tableId != 0) {
            const CTableInfoPermanent table =
                tournaments.tables->getTablePermanentInfo(entry.tableId);
            // The store's answer counts as known only if it carries the id that was asked for. An
            // unknown table is looked up under a key without the fast-fold property.
            const bool known = table.tableId == entry.tableId;
            // Table windows are registered under their window key, not the bare id.
            const CStringUtf8 key = cc::makeTableDialogKey(known && cc::isFastFoldTable(table),
                                                           entry.tableId, false, entry.plEntryIdx);
            // A window found here settles the entry, so the table is neither opened twice nor
            // confirmed again.
            if (parts.dialogs.findZevazDialog(key, true))
                continue;
            if (known) {
                parts.opener.openTable(table, entry.plEntryIdx, &window, true);
                continue;
            }
        }
        // Two cases arrive here: an entry with no table yet, and one whose table has no open
        // window and is not known to the store.
        tournaments.requests->requestTournamentConfirm(id, entry.plEntryIdx, requester);
    }
}

}  // namespace Zevaz::forms
