// The extended lobby's selected-tournament panel, registration and unregistration for the
// selected tournament, and the wait-list button of the selected table.

#include "app/manager/AppManager.h"
#include "app/manager/AppWindows.h"
#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/DateUtils.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/mainlobby/TournamentDetails.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

const char* const kValueStatics[] = {
    "/st_prize_pool", "/st_players_registered", "/st_prize_positions",        "/st_start",
    "/st_start_utc",  "/st_registration_start", "/st_registration_start_utc", "/st_game_type",
    "/st_speed",
};
const char* const kFrameStatics[] = {
    "/st_selected_tournament_info_background",
    "/st_prize_pool_caption",
    "/st_players_registered_caption",
    "/st_prize_positions_caption",
    "/st_start_caption",
    "/st_registration_start_caption",
    "/st_game_type_caption",
    "/st_speed_caption",
};

}  // namespace

void CMainLobbyExtended::showSelectedTournamentInfo() {
    const auto setText = [this](const char* path, const CStringUtf8& text) {
        if (has(path))
            st(path).window().setText(text);
    };
    for (const char* path : kValueStatics)
        setText(path, {});
    const bool view = isTournamentsView();
    for (const char* const* list : {kValueStatics, kFrameStatics}) {
        const std::size_t count =
            list == kValueStatics ? std::size(kValueStatics) : std::size(kFrameStatics);
        for (std::size_t i = 0; i < count; ++i)
            if (has(list[i]))
                st(list[i]).window().show(view);
    }
    if (!view)
        return;
    scl::CGrid* grid = currentGrid();
    const CTournamentInfoEx& t = m_selectedTournament;
    if (!grid || !grid->isCreated() || grid->selectedRow() < 0 || t.id == 0)
        return;

    const bool sitAndGo = isSitAndGoView();
    const CStringUtf8 now = utcNowAsString();
    // Seconds from now to a moment, as the panel words them; empty when there is no moment.
    const auto countdown = [this, &now](const CStringUtf8& when, const char* passedKey) {
        if (!isDateTimeSet(when))
            return CStringUtf8();
        std::int32_t seconds = 0;
        try {
            seconds = timeDiff(when, now);
        } catch (const std::exception&) {
            return CStringUtf8();
        }
        if (seconds < 0)
            return getString(passedKey);
        return utils::secondsToString(static_cast<std::uint32_t>(seconds), 2);
    };
    CStringUtf8 start;
    if (!sitAndGo && t.state != 'C' && t.state != 'D')
        start = countdown(t.start, "dlg.mainlobby.selected-tournament-info.already-started");
    CStringUtf8 registration;
    const bool registering =
        t.state == 'A' || t.state == 'G' || t.state == 'S' ||
        (t.state == 'R' && (t.tournamentFlags & tournament_flags::kLateRegistration));
    if (registering)
        registration = countdown(t.regDate,
                                 "dlg.mainlobby.selected-tournament-info.registration-already-"
                                 "started");
    const CStringUtf8 sitAndGoText = getString("dlg.mainlobby.selected-tournament-info.sit-and-go");

    setText("/st_prize_pool", formatTournamentPrizePool(t));
    setText("/st_players_registered", CStringUtf8::fromInt64(t.numRegistered));
    setText("/st_prize_positions", CStringUtf8::fromInt64(paidPlaces(m_prizeDistribution)));
    setText("/st_start", start);
    setText("/st_start_utc", sitAndGo ? sitAndGoText : formatSpecialDateTime(t.start));
    setText("/st_registration_start", registration);
    setText("/st_registration_start_utc",
            sitAndGo ? sitAndGoText : formatSpecialDateTime(t.regDate));

    CStringUtf8 game = gameTypeConverter().byValue(t.GT).text;
    if (namesPotType(t.GT))
        game = potTypeConverter().byValue(t.PT).text + " " + game;
    const bool reEntry = (t.tournamentFlags & kReEntryTournament) != 0;
    if ((t.tournamentFlags & kRapidTournament) != 0)
        game = game + getString("dlg.mainlobby.selected-tournament-info.rapid");
    if (t.maxEntries > 1 && !reEntry)
        game = game + getStringWithNumber("dlg.mainlobby.selected-tournament-info.multi-entry",
                                          t.maxEntries);
    if (reEntry)
        game = game + getStringWithNumber("dlg.mainlobby.selected-tournament-info.re-entry",
                                          t.maxEntries > 0 ? t.maxEntries - 1 : 0);
    setText("/st_game_type", game);
    setText("/st_speed", getString("common-string.none-value"));
}

void CMainLobbyExtended::registerForSelectedTournament() {
    if (m_selectedTournamentId == 0)
        return;
    cdm::CClientDataModel& model = *dataModel();
    const CTournamentInfoEx t = model.tournamentsStore().getTournamentInfo(m_selectedTournamentId);
    if (!model.session().loggedIn) {
        // After the login the click is repeated.
        if (m_manager.showLoginDialog(this))
            setHandler([this] { clickButtonLater(&btn("/btn_register_for_tournament")); });
        return;
    }
    const auto focusGrid = [this] {
        if (scl::CGrid* grid = currentGrid(); grid && grid->isCreated())
            grid->setFocus();
    };
    bringToForeground();
    if (model.isRegisteredInTournament(t.id)) {
        infoBox(
            formatWithStrings3(
                getString("dlg.tournament-lobby.msg-tournament-registration.already-registered"),
                getTournamentName(t), CStringUtf8::fromInt64(t.id),
                utils::formatFunds(t.buyIn, t.MT, true, true, false)),
            getString("dlg.tournament-lobby.msg-tournament-registration"));
        focusGrid();
        return;
    }
    const bool multiEntry = t.maxEntries > 1 && (t.tournamentFlags & kReEntryTournament) == 0;
    if (!m_manager.isFastTournamentRegistration() || multiEntry) {
        CRegistrationChoice choice;
        if (!m_registerDialog || !m_registerDialog(*this, t, choice)) {
            focusGrid();
            return;
        }
        registerEntries(t, choice.tickets, choice.entries, choice.convert, choice.rate);
    } else if (t.entryMethod == 'M') {
        cdm::CCurrencyExchangeRateInfoEx rate;
        const bool convert = model.getTournamentExchangeRate(t, rate);
        registerEntries(t, {}, 1, convert, rate);
    } else {
        // The granted tickets decide how the entry is paid; their list continues the
        // registration.
        m_ticketWaitTournamentId = t.id;
        m_ticketWaitEntry = 1;
        model.requestGrantTicketListForTournament(t.id, this);
    }
    focusGrid();
}

void CMainLobbyExtended::registerEntries(const CTournamentInfoEx& tournament,
                                         const std::vector<CGrantTicketInfo>& tickets,
                                         std::uint32_t entries, bool convert,
                                         const CCurrencyExchangeRateInfo& rate) {
    for (std::uint32_t i = 0; i < entries; ++i)
        m_manager.registerInTournamentEx(tournament, i, i < tickets.size() ? tickets[i].id : 0,
                                         this, convert, rate.cf, rate.er, rate.prec);
}

void CMainLobbyExtended::unregisterFromSelectedTournament() {
    cdm::CClientDataModel& model = *dataModel();
    const CTournamentInfoEx t = model.tournamentsStore().getTournamentInfo(m_selectedTournamentId);
    if (t.id != 0 && t.state == 'G' && model.session().loggedIn &&
        model.isRegisteredInTournament(t.id)) {
        bringToForeground();
        model.requestUnregisterAllEntries(t.id, this);
    } else {
        refresh();
    }
    if (scl::CGrid* grid = currentGrid(); grid && grid->isCreated())
        grid->setFocus();
}

void CMainLobbyExtended::toggleWaitList() {
    if (isTournamentsView())
        return;
    const CTableInfo* row = selectedTableRow();
    if (!row)
        return;
    const CTableInfo table = *row;
    if (!dataModel()->session().loggedIn) {
        if (m_manager.showLoginDialog(this))
            setHandler([this] { clickButtonLater(&btn("/btn_waitlist")); });
        return;
    }
    if ((table.tableFlags & table_flags::kPrivate) == 0) {
        toggleWaitListPlace(table, {});
        return;
    }
    cc::IAppWindows* windows = m_manager.appWindows();
    if (!windows)
        return;
    // A password table asks first, whichever way the button goes.
    windows->askTablePassword(dataModel(), pump(), table, this,
                              [this, table](bool accepted, const CStringUtf8& password) {
                                  if (accepted)
                                      toggleWaitListPlace(table, password);
                              });
}

}  // namespace Zevaz::forms
