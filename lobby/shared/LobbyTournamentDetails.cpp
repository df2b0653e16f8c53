/*
 * Keeps the lobby's details of the selected tournament current and registers or unregisters the
 * player for it. A selection or a change in the store leads to updateArea(), which reads the
 * record afresh and hands it to the details panel or, without a panel, to the skin's labels. Fast
 * registration may take a round trip: it asks for the usable tickets, and onTicketListReceived()
 * completes it if the reply matches the id in m_ticketWaitId. The answers to message boxes hold a
 * weak pointer to m_alive and do nothing once it has expired.
 */
#include "lobby/shared/LobbyTournamentDetails.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/manager/GameOptions.h"
#include "app/manager/TournamentEntries.h"
#include "base/system/DateTime.h"
#include "base/text/HtmlText.h"
#include "config/converters/EnumConverters.h"
#include "controls/form/Form.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/texts/SkinLS.h"
#include "dialogs/utils/DateUtils.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/TournamentDetails.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

void CLobbyDetailsHostBoxes::informAsync(const kel::base::CStringUtf8& text,
                                         const kel::base::CStringUtf8& caption,
                                         std::function<void()> closed) {
    // The box reports a code and a flag, which say nothing for a plain message, so only the
    // closing is passed on. closed is called without a test and must hold a function.
    m_form.infoBoxAsync(text, caption, [closed = std::move(closed)](int, bool) { closed(); });
}

void CLobbyDetailsHostBoxes::askAsync(const kel::base::CStringUtf8& text,
                                      const kel::base::CStringUtf8& caption,
                                      std::function<void(bool yes)> answer) {
    // Only kModalYes counts as yes; any other code the box reports reaches the caller as false.
    m_form.questionBoxAsync(text, caption, [answer = std::move(answer)](int code, bool) {
        answer(code == scl::kModalYes);
    });
}

using kel::base::CStringUtf8;

namespace {

// Whether the tournament may still take a registration, so that its time to the registration
// means something.
bool takesRegistrations(const CTournamentInfoEx& t) {
    // 'A', 'G' and 'S' count whatever the flags say; 'R' counts only with the late-registration
    // flag.
    return t.state == 'A' || t.state == 'G' || t.state == 'S' ||
           (t.state == 'R' && (t.tournamentFlags & tournament_flags::kLateRegistration) != 0);
}

}  // namespace

// The amount decides first: a ticket of 500 comes before one of 1000 whatever their dates, and
// only two of 500 are compared by date. Equal tickets give false both ways round, as
// std::stable_sort needs.
bool grantTicketLess(const CGrantTicketInfo& a, const CGrantTicketInfo& b) {
    if (a.amount != b.amount)
        return a.amount < b.amount;
    // The dates are compared as text, which follows the calendar only when they share one format
    // written from the year down.
    const std::string da(a.expirationDate.c_str(), a.expirationDate.byteSize());
    const std::string db(b.expirationDate.c_str(), b.expirationDate.byteSize());
    // Unsigned bytes up to the end of the text: the earlier date first, an empty one before all.
    return std::lexicographical_compare(
        da.begin(), da.end(), db.begin(), db.end(), [](char x, char y) {
            // Plain char may be signed, and a byte above 127 would then sort before the ASCII
            // ones.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

CLobbyTournamentDetails::CLobbyTournamentDetails(
    ILobbyTournamentDetailsHost& host, const Sources& sources,
    cc::CTournamentNavigation& navigation, const cc::CGameOptions& options,
    const gui::CSkinLS& texts, gui::IZevazDialog* requester, CTournamentLabelWording wording)
    : m_host(host),
      m_sources(sources),
      m_navigation(navigation),
      m_options(options),
      m_texts(texts),
      m_requester(requester),
      m_wording(wording) {}

void CLobbyTournamentDetails::select(std::uint32_t tournamentId) {
    // Another tournament's prize places are not this one's.
    if (tournamentId != m_selectedId)
        m_prizeRows.clear();
    // The id is stored first because updateArea() loads the record by it. An id of 0 selects
    // nothing.
    m_selectedId = tournamentId;
    updateArea();
}

void CLobbyTournamentDetails::onLobbyLost() {
    // With the wait cleared, a ticket reply that still arrives fails the test in
    // onTicketListReceived() and registers nothing. The selection is left as it is.
    m_ticketWaitId = 0;
    m_playerTournaments.clear();
}

void CLobbyTournamentDetails::updateArea() {
    // The store is not asked for id 0. The default record stands in for it, and the methods below
    // take a record id of 0 to mean that nothing is selected.
    m_selected = m_selectedId == 0 ? CTournamentInfoEx()
                                   : m_sources.tournaments.getTournamentInfo(m_selectedId);
    // The comment labels are written with either layout, so this comes before the panel's early
    // return.
    showComment();
    if (CMainLobbyTournamentDetailsPanel* panel = m_host.detailsPanel()) {
        scl::CGrid* grid = m_host.currentGrid();
        // The id alone is not enough: it can stay set while another page is shown or the grid has
        // no selected row. The panel is then hidden and given 0, so that it does not keep the
        // former tournament.
        const bool selected = m_host.tournamentsShown() && grid && grid->isCreated() &&
                              grid->selectedRow() >= 0 && m_selectedId != 0;
        panel->panelForm().formWindow()->show(selected);
        panel->setTournament(selected ? m_selectedId : 0);
        return;
    }
    updateLabels();
}

void CLobbyTournamentDetails::showComment() {
    // The selected tournament's comment under the list, the room's text as it stands.
    if (scl::IStatic* comment = m_host.label("/comment")) {
        // The conditional gives a temporary string, which the const reference keeps alive to the
        // end of the block.
        const CStringUtf8& text = m_selected.id != 0 ? m_selected.extraText : CStringUtf8();
        // The line break is added only to a real text: the caption below tests this label for
        // emptiness, and a lone "\n" would count as a comment.
        comment->window().setText(text.isEmpty() ? text : text + "\n");
        comment->control().setToolTip(literalToolTip(text));
    }
    // Alone, without a comment after it, the caption read as a note with nothing in it.
    if (scl::IStatic* caption = m_host.label("/label-comment")) {
        // The label's text is read back here, so the block above must have run first. A skin
        // without the comment label keeps the caption hidden.
        const scl::IStatic* comment = m_host.label("/comment");
        const bool commented = comment && !comment->window().text().isEmpty();
        caption->window().show(m_host.tournamentsShown() && commented);
    }
}

void CLobbyTournamentDetails::updateLabels() {
    const CTournamentInfoEx& t = m_selected;
    const bool shown = t.id != 0;
    const auto put = [this](const char* path, const CStringUtf8& value) {
        if (scl::IStatic* label = m_host.label(path))
            label->window().setText(value);
    };
    // The name and the line under it go to the tables list's labels where the skin has no
    // tournament labels of its own.
    const bool tournamentPage = m_host.tournamentsShown();
    // The skin's own label wins. The tables list's label is borrowed only on the tournament page,
    // because on another page it belongs to the selected table.
    const auto putLabel = [&](const char* own, const char* tablesLabel, const CStringUtf8& value) {
        if (m_host.label(own))
            put(own, value);
        else if (tournamentPage)
            put(tablesLabel, value);
    };
    putLabel("/lbltournamentname", "/lbltablename", shown ? t.name : CStringUtf8());
    putLabel("/lbltournamentinfo", "/lbltableinfo",
             shown ? tournamentInformationLine(m_texts, t) : CStringUtf8());
    put("/st_prize_pool", shown ? utils::listMoneyText(t.prizePool(), t.MT) : CStringUtf8());
    put("/st_players_registered",
        shown ? CStringUtf8(std::to_string(t.numRegistered).c_str()) : CStringUtf8());
    // The prize rows arrive in a reply of their own, so until onPrizeDistributionReceived() has
    // stored them this counts an empty list.
    put("/st_prize_positions",
        shown ? CStringUtf8(std::to_string(paidPlaces(m_prizeRows)).c_str()) : CStringUtf8());
    // With nothing selected labelTexts() is not called, and the default texts replace those of the
    // last tournament.
    const CLabelTexts more = shown ? labelTexts(t) : CLabelTexts();
    put("/st_start", more.start);
    put("/st_start_utc", more.startDate);
    put("/st_registration_start", more.registrationStart);
    put("/st_registration_start_utc", more.registrationDate);
    put("/st_game_type", more.gameType);
    put("/st_speed", more.speed);
    put("/st_progressive_knockout", more.knockout);
    // The texts above are written on whichever page is shown; only the visibility depends on the
    // page. The knockout labels also need a progressive knockout, and their loop comes last so
    // that this narrower condition decides for a path in both lists.
    const bool details = shown && tournamentPage;
    for (const char* path : kTournamentDetailLabels)
        if (scl::IStatic* label = m_host.label(path))
            label->window().show(details);
    for (const char* path : kKnockoutInfoStatics)
        if (scl::IStatic* label = m_host.label(path))
            label->window().show(details && more.knockoutShown);
}

CLobbyTournamentDetails::CLabelTexts CLobbyTournamentDetails::labelTexts(
    const CTournamentInfoEx& t) const {
    CLabelTexts texts;
    const bool sitAndGos = m_host.sitAndGosShown();
    // The start and the registration start: a countdown to each, or word that it has passed;
    // none for sit-and-go lists, for a tournament that is over and for one without the date.
    const CStringUtf8 now = utcNowAsString();
    // Both countdowns are measured from the same now, so the start and the registration start
    // agree with each other.
    const auto countdown = [&](const CStringUtf8& date, const char* passedKey) {
        if (sitAndGos || t.state == 'C' || t.state == 'D' || !isDateTimeSet(date))
            return CStringUtf8();
        // These are the seconds still to go: 90 and 0 are worded as a countdown, -1 gives the
        // passed text. The sign is tested before the cast to unsigned, which would turn -1 into
        // more than four billion seconds.
        std::int64_t seconds = -1;
        try {
            seconds = timeDiff(date, now);
        } catch (const std::exception&) {
            // An unreadable date counts as passed.
        }
        // The countdown as the other lobby forms word it, without the seconds.
        return seconds < 0 ? m_texts.getString(passedKey)
                           : utils::secondsToString(static_cast<std::uint32_t>(seconds), 2);
    };
    texts.start = countdown(t.start, "dlg.mainlobby.selected-tournament-info.already-started");
    // With registrationTimeWhileOpen set, a tournament that takes no more registrations leaves
    // this text empty. Otherwise the countdown's own conditions decide alone.
    if (!m_wording.registrationTimeWhileOpen || takesRegistrations(t))
        texts.registrationStart = countdown(
            t.regDate, "dlg.mainlobby.selected-tournament-info.registration-already-started");
    const auto localDate = [this](const CStringUtf8& date) {
        return isDateTimeSet(date) ? m_texts.formatSpecialDateTime(date) : CStringUtf8();
    };
    // Sit-and-gos are tested first, so their wording wins even where tournamentsShown() holds as
    // well. On a page that is neither, both dates stay empty.
    if (sitAndGos) {
        texts.startDate = texts.registrationDate =
            m_texts.getString("dlg.mainlobby.selected-tournament-info.sit-and-go");
    } else if (m_host.tournamentsShown()) {
        texts.startDate = localDate(t.start);
        texts.registrationDate = localDate(t.regDate);
    }
    // The game with its pot type in front, where the game has one.
    texts.gameType = gameTypeConverter().byValue(t.GT).text;
    if (!withoutPotType(t.GT))
        texts.gameType = potTypeConverter().byValue(t.PT).text + " " + texts.gameType;
    const bool reEntry = (t.tournamentFlags & kReEntryTournament) != 0;
    // The parts are appended with nothing between them, so any space or comma has to be in the
    // texts themselves.
    std::string speed;
    if ((t.tournamentFlags & kRapidTournament) != 0)
        speed += m_texts.getString("dlg.mainlobby.selected-tournament-info.rapid").c_str();
    // The re-entry flag decides how maxEntries is read, so at most one of the two entry texts
    // appears. Here the number is named whole: 3 gives a text for 3 entries.
    if (t.maxEntries > 1 && !reEntry)
        speed += m_texts
                     .getStringWithNumber("dlg.mainlobby.selected-tournament-info.multi-entry",
                                          t.maxEntries)
                     .c_str();
    // The first entry is not a re-entry, so a maxEntries of 3 is worded as 2 and one of 1 as 0.
    // The test keeps 0 at 0 instead of subtracting from it.
    if (reEntry)
        speed += m_texts
                     .getStringWithNumber("dlg.mainlobby.selected-tournament-info.re-entry",
                                          t.maxEntries > 0 ? t.maxEntries - 1 : 0)
                     .c_str();
    // The speed words are moved behind the game, not copied: once they are cleared, the speed
    // label gets the none text.
    if (m_wording.speedAfterGame) {
        texts.gameType = texts.gameType + CStringUtf8(speed.c_str());
        speed.clear();
    }
    texts.speed =
        speed.empty() ? m_texts.getString("common-string.none-value") : CStringUtf8(speed.c_str());
    // updateLabels() also uses this flag to show or hide the knockout labels; without it the
    // knockout text stays empty.
    texts.knockoutShown = t.bnty_useProgressiveKnockout;
    if (texts.knockoutShown)
        texts.knockout = m_texts.getStringWithArg1(
            "dlg.mainlobby.selected-tournament-info.progressive-knockout.value",
            moneyText(t.bnty_knockoutValue, t.bnty_MoneyType));
    return texts;
}

void CLobbyTournamentDetails::showSelectedTournament(const CTournamentInfoEx& record) {
    CTournamentsInfoList& list = m_host.tournamentsList();
    // The list holds the base records, so only the CTournamentInfo part of the record is copied
    // over the entry found here. The entry keeps its place in the items.
    const auto listed =
        std::find_if(list.items.begin(), list.items.end(),
                     [&record](const CTournamentInfo& t) { return t.id == record.id; });
    // An update never adds a row: an empty record, or one whose id is not in the list, ends here
    // without touching the grid or the details.
    if (record.id == 0 || listed == list.items.end())
        return;
    *listed = static_cast<const CTournamentInfo&>(record);
    // The row's label look follows the record, as a list reply's would.
    list.keepStyleOf(record);
    if (m_host.tournamentsShown()) {
        // The rows go through the filter and the grid's order again; the selected tournament
        // stays selected on its new row (the selection change is signalled as the player's).
        m_host.refreshTournamentRows();
        scl::CGrid* grid = m_host.currentGrid();
        // The row is asked for after the refresh, because the filter and the order may have moved
        // it or taken it out. -1 stands for no grid or no selection, and nothing is scrolled.
        const int row = grid && grid->isCreated() ? grid->selectedRow() : -1;
        if (row >= 0)
            grid->scrollToRow(row);
    }
    // This comes last because the panel's visibility depends on the grid's selected row, which the
    // refresh may have changed.
    updateArea();
}

void CLobbyTournamentDetails::reloadPlayerTournaments(bool refresh) {
    // The map is built anew, so a tournament the player has left drops out of it. Without a
    // current player it stays empty, and a registered id whose record the store does not hold is
    // left out.
    m_playerTournaments.clear();
    const std::uint32_t player = m_sources.basics.currentPlayerId();
    const cdm::CTournamentsStore& store = m_sources.tournaments;
    if (player != 0)
        for (const std::uint32_t id : store.getRegisteredTournamentIds(player))
            if (const CTournamentInfoEx t = store.getTournamentInfo(id); t.id == id)
                m_playerTournaments[id] = t;
    // onTournamentInfoArrived() passes false on its way to showSelectedTournament(), which
    // refreshes the rows itself, so they are not rebuilt twice.
    if (refresh && m_host.tournamentsShown())
        m_host.refreshTournamentRows();
}

// The id need not be the selected one: the row of any listed tournament is brought up to date, and
// the selection stays as it is.
void CLobbyTournamentDetails::onTournamentUpdated(std::uint32_t tournamentId) {
    // The store hands an empty record for a tournament it does not hold.
    showSelectedTournament(m_sources.tournaments.getTournamentInfo(tournamentId));
}

void CLobbyTournamentDetails::onTournamentInfoArrived() {
    scl::CGrid* grid = m_host.currentGrid();
    const int row = grid && grid->isCreated() ? grid->selectedRow() : -1;
    // Without a selected row there is no record to show, so only the player's own tournaments and
    // the rows are renewed.
    if (row < 0) {
        reloadPlayerTournaments(true);
        m_host.stampActivity();
        return;
    }
    // The grid's row decides which tournament is meant, not m_selectedId. Where the two differ,
    // the stored id follows the grid below.
    const std::uint32_t id = m_host.tournamentsList().rowAt(static_cast<std::uint32_t>(row)).id;
    const CTournamentInfoEx record = m_sources.tournaments.getTournamentInfo(id);
    if (id != 0 && record.id == id) {
        // The ids are compared before m_selectedId is overwritten; afterwards the former
        // tournament's prize rows could no longer be told apart.
        if (id != m_selectedId)
            m_prizeRows.clear();
        m_selectedId = id;
        m_selected = record;
        // This runs before the rows are refreshed, so that the refresh finds the player's
        // tournaments already renewed.
        reloadPlayerTournaments(false);
        showSelectedTournament(record);
    }
    // The register buttons follow the tournament's new state at once.
    m_host.stampActivity();
}

void CLobbyTournamentDetails::onPrizeDistributionReceived(const cdm::CNotification& notification) {
    namespace k = keys::TournamentPrizeDistributionResponse;
    const CMessage* reply = notification.reply();
    const CMessage* request = notification.request();
    // The reply must be of the message type the table field belongs to before that field is read
    // from it.
    if (!reply || !request || reply->typeId() != k::distributionTable.typeId)
        return;
    // A reply for a tournament no longer selected changes nothing.
    if (request->get(keys::TournamentPrizeDistributionRequest::tournamentId) != m_selectedId)
        return;
    // The reply replaces the rows as a whole, so a repeated one does not double the number of paid
    // places.
    m_prizeRows.clear();
    for (const auto& item : reply->get(k::distributionTable))
        m_prizeRows.push_back(item.second);
    updateArea();
}

void CLobbyTournamentDetails::registerForSelected() {
    const std::uint32_t id = m_selectedId;
    // This copy serves to the end of the method: what the player accepts in the dialog is
    // registered for the tournament it showed, even if the selection has changed meanwhile.
    const CTournamentInfoEx tournament = m_sources.tournaments.getTournamentInfo(id);
    if (id == 0 || tournament.id != id)
        return;
    // When the host answers true this call ends. The work handed to it is the whole method, so the
    // selection and the record are read anew when it runs.
    if (m_host.loginFirst([this] { registerForSelected(); }))
        return;
    // A modal box or dialog may see the window, and this with it, go.
    const std::weak_ptr<char> alive = m_alive;
    // This is tested before both ways of registering, so a player who is already in gets the
    // message and no request is sent.
    if (m_sources.registrations.isRegisteredInTournament(id)) {
        m_host.informAsync(
            m_texts.formatTournamentText(
                "dlg.tournament-lobby.msg-tournament-registration.already-registered",
                getTournamentName(tournament), id,
                utils::formatFunds(tournament.buyIn, tournament.MT, true, true, false)),
            m_texts.getString("dlg.tournament-lobby.msg-tournament-registration"), [this, alive] {
                if (!alive.expired())
                    m_host.focusGrid();
            });
        return;
    }
    // True means that the fast way has taken over. Otherwise the dialog is next, and where none
    // was set the press ends here.
    if (registerFastWithTickets(id) || !m_registerDialog)
        return;
    const CTournamentRegisterChoice choice = m_registerDialog(tournament);
    if (alive.expired())
        return;
    if (!choice.accepted) {
        m_host.focusGrid();
        return;
    }
    registerWithTickets(tournament, choice.tickets, choice.entries, choice.convert, choice.rate);
}

// False means that nothing was sent and the caller should go on to the dialog. True means that a
// registration or the request for tickets has been handed on.
bool CLobbyTournamentDetails::registerFastWithTickets(std::uint32_t tournamentId) {
    const CTournamentInfoEx tournament = m_sources.tournaments.getTournamentInfo(tournamentId);
    // Where several entries can be bought, their number has to be chosen in the dialog: a
    // maxEntries of 3 without the re-entry flag is refused here, while with the flag the fast way
    // takes one entry.
    if (!m_options.isFastTournamentRegistration() || tournament.id != tournamentId ||
        (tournament.maxEntries > 1 &&
         (tournament.tournamentFlags & tournament_flags::kReEntry) == 0))
        return false;
    // For this money type no tickets are asked for: one entry is registered at once with an empty
    // ticket list, converted if the query finds a rate.
    if (tournament.MT == 'M') {
        cdm::CCurrencyExchangeRateInfoEx rate;
        const bool converts = m_sources.accountQueries.getTournamentExchangeRate(tournament, rate);
        registerWithTickets(tournament, {}, 1, converts, rate);
        return true;
    }
    // Which tickets may pay is asked first; the reply registers.
    m_ticketWaitId = tournamentId;
    // The wait is noted before the request goes out, since a reply is accepted only for the noted
    // id. A second call overwrites it, and the reply for the earlier tournament is then ignored.
    m_ticketWaitEntries = 1;
    m_sources.requests.requestGrantTicketListForTournament(tournamentId, m_requester);
    return true;
}

void CLobbyTournamentDetails::registerWithTickets(const CTournamentInfoEx& tournament,
                                                  const std::vector<CGrantTicketInfo>& tickets,
                                                  std::uint32_t entries, bool convert,
                                                  const cdm::CCurrencyExchangeRateInfoEx& rate) {
    // The dialog, the fast way and the ticket reply all end in this call.
    cc::registerTournamentEntries(m_navigation, m_requester, tournament, tickets, entries, convert,
                                  rate.cf, rate.er, rate.prec);
}

void CLobbyTournamentDetails::onTicketListReceived(const cdm::CNotification& notification) {
    const CMessage* request = notification.request();
    const CMessage* reply = notification.reply();
    // The pointers are tested before they are read, and the reply's type before its items. The
    // test for 0 is needed because 0 means that no reply is awaited, and a request with id 0 would
    // otherwise match it.
    if (!request || !reply ||
        reply->typeId() != keys::GrantTicketListForTournamentResponse::items.typeId ||
        m_ticketWaitId == 0 ||
        request->get(keys::GrantTicketListForTournamentRequest::tournamentId) != m_ticketWaitId)
        return;
    // The wait is ended before anything is registered, so the same reply arriving twice leads to
    // one registration.
    const std::uint32_t tournamentId = m_ticketWaitId;
    m_ticketWaitId = 0;
    std::vector<CGrantTicketInfo> tickets;
    for (const auto& item : reply->get(keys::GrantTicketListForTournamentResponse::items))
        tickets.push_back(item.second);
    // The cheapest tickets first, the sooner expiring of equal ones.
    std::stable_sort(tickets.begin(), tickets.end(), grantTicketLess);
    // The record is read again because it may have changed while the reply was on its way. If the
    // store no longer holds it, nothing is registered.
    const CTournamentInfoEx tournament = m_sources.tournaments.getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId)
        return;
    // A conversion is considered only when no ticket can pay: with one or more tickets the rate is
    // not even asked for, and the default one is passed along with convert false.
    cdm::CCurrencyExchangeRateInfoEx rate;
    const bool converts =
        tickets.empty() && m_sources.accountQueries.getTournamentExchangeRate(tournament, rate);
    registerWithTickets(tournament, tickets, m_ticketWaitEntries, converts, rate);
}

void CLobbyTournamentDetails::unregisterFromSelected() {
    const CTournamentInfoEx tournament = m_sources.tournaments.getTournamentInfo(m_selectedId);
    // The session is read only when the model is configured; before that the player counts as not
    // logged in.
    const bool loggedIn = m_sources.basics.isConfigured() && m_sources.basics.session().loggedIn;
    // The test for 0 is needed because with nothing selected the empty record's id equals
    // m_selectedId.
    if (tournament.id != 0 && tournament.id == m_selectedId &&
        mayUnregisterInState(tournament.state) && loggedIn &&
        m_sources.registrations.isRegisteredInTournament(tournament.id)) {
        m_host.bringToForeground();
        // The answer acts on the tournament's id alone, and only while these details stand.
        const std::uint32_t id = tournament.id;
        const std::weak_ptr<char> alive = m_alive;
        // The request is sent from the answer, not from here. One yes asks for all the player's
        // entries in the tournament to be taken back.
        m_host.askAsync(
            unregisterQuestionText(m_sources.tournaments, m_sources.registrations,
                                   m_sources.basics.currentPlayerId(), tournament, m_texts),
            m_texts.getString("dlg.messagebox-caption.unregister"), [this, alive, id](bool yes) {
                if (yes && !alive.expired())
                    m_sources.registrations.requestUnregisterAllEntries(id, m_requester);
            });
    }
    // Registered or not, the press counts as the player's doing, and the list stays his to
    // move in by the keys.
    m_host.stampActivity();
    m_host.focusGrid();
}

}  // namespace Zevaz::forms
