/*
 * Shows one selected tournament in the lobby: its texts, countdowns and action buttons. Two tables
 * describe the labels and buttons; the constructor makes one control object per table row,
 * createControls gives them their windows, and later code finds them by path. setTournament, the
 * refresh timer, notifications and prize replies all lead to updateDetails, which reads the record
 * from the store again, rewrites every row and ends with updateButtons. The prize places are the
 * one part not read from the store: they come with a reply and are kept until the tournament
 * changes. Clicks for taking a seat and re-entry are handled here, the others are passed to the
 * owner's sink.
 */
#include "lobby/shared/TournamentDetailsPanel.h"

#include <QPointer>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/RecordMath.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// kOptional controls are made only when the skin's layout has their node; kHidden ones are made
// with the hidden flag and appear when updateDetails shows them.
enum class ECreate { kAlways, kOptional, kHidden };

struct CStaticDef {
    const char* path;
    const char* key;  // the caption's text; null for a value
    ECreate creation;
};

// Row i describes m_statics[i], and updateDetails names the controls by these same path strings. A
// path changed here but not there fails silently, because the setters ignore a path they cannot
// find.
constexpr CStaticDef kStatics[] = {
    {"/lbltournamentdetails", "dlg.mainlobby.lbltournamentdetails", ECreate::kOptional},
    {"/lbltournamentannouncements", "dlg.mainlobby.lbltournamentannouncements", ECreate::kOptional},
    {"/lbltournamentname", nullptr, ECreate::kAlways},
    {"/lbltournamentname_reg_date", nullptr, ECreate::kOptional},
    {"/lbltournamentinfo", nullptr, ECreate::kOptional},
    {"/st_prize_pool_caption", "dlg.mainlobby.selected-tournament-info.prize-pool",
     ECreate::kAlways},
    {"/st_prize_pool", nullptr, ECreate::kAlways},
    {"/st_players_registered_caption", "dlg.mainlobby.selected-tournament-info.players-registered",
     ECreate::kAlways},
    {"/st_players_registered", nullptr, ECreate::kAlways},
    {"/st_prize_positions_caption", "dlg.mainlobby.selected-tournament-info.prize-positions",
     ECreate::kAlways},
    {"/st_prize_positions", nullptr, ECreate::kAlways},
    {"/st_registration_start_caption", "dlg.mainlobby.selected-tournament-info.registration-start",
     ECreate::kHidden},
    {"/st_registration_start", nullptr, ECreate::kHidden},
    {"/st_registration_start_utc", nullptr, ECreate::kHidden},
    {"/st_start_caption", "dlg.mainlobby.selected-tournament-info.start", ECreate::kHidden},
    {"/st_start", nullptr, ECreate::kHidden},
    {"/st_start_utc", nullptr, ECreate::kHidden},
    {"/st_running_caption", "dlg.mainlobby.selected-tournament-info.running", ECreate::kHidden},
    {"/st_running", nullptr, ECreate::kHidden},
    {"/st_finished_caption", "dlg.mainlobby.selected-tournament-info.finished", ECreate::kHidden},
    {"/st_finished_utc", nullptr, ECreate::kHidden},
    {"/st_game_type_caption", "dlg.mainlobby.selected-tournament-info.game-type", ECreate::kAlways},
    {"/st_game_type", nullptr, ECreate::kAlways},
    {"/st_speed_caption", "dlg.mainlobby.selected-tournament-info.speed", ECreate::kAlways},
    {"/st_speed", nullptr, ECreate::kAlways},
    {"/st_state_caption", "dlg.mainlobby.selected-tournament-info.state", ECreate::kAlways},
    {"/st_state", nullptr, ECreate::kAlways},
    {"/st_buy_in_caption", "dlg.mainlobby.selected-tournament-info.buy-in", ECreate::kAlways},
    {"/st_buy_in", nullptr, ECreate::kAlways},
    {"/st_bounty_caption", "dlg.mainlobby.selected-tournament-info.bounty", ECreate::kAlways},
    {"/st_bounty", nullptr, ECreate::kAlways},
    {"/st_late_reg_caption", "dlg.mainlobby.selected-tournament-info.late-reg", ECreate::kAlways},
    {"/st_late_reg", nullptr, ECreate::kAlways},
};

// The id is what onButtonClicked switches on. It need not be unique, so a single button is looked
// up by its path.
struct CButtonDef {
    const char* path;
    int id;
    const char* key;
    bool optional;
};

// The order matters for the optional last row: when its own text is missing, createControls takes
// the key of the row just before it, which must therefore remain the plain go-to-lobby button.
// Both share one id, so a click on either is handled alike.
constexpr CButtonDef kButtons[] = {
    {"/btn_register_for_tournament", CMainLobbyTournamentDetailsPanel::kRegisterId,
     "dlg.mainlobby.btn-register-for-tournament", false},
    {"/btn_unregister_from_tournament", CMainLobbyTournamentDetailsPanel::kUnregisterId,
     "dlg.mainlobby.btn-unregister-from-tournament", false},
    {"/btn_take_seat", CMainLobbyTournamentDetailsPanel::kTakeSeatId, "dlg.mainlobby.btn-take-seat",
     false},
    {"/btn_reentry", CMainLobbyTournamentDetailsPanel::kReEntryId,
     "dlg.mainlobby.btn-reentry-for-tournament", false},
    {"/btn_goto_tournament_lobby", CMainLobbyTournamentDetailsPanel::kGotoLobbyId,
     "dlg.mainlobby.btn-goto-tournament-lobby", false},
    {"/btn_goto_tournament_lobby_alt", CMainLobbyTournamentDetailsPanel::kGotoLobbyId,
     "dlg.mainlobby.btn-goto-tournament-lobby-alt", true},
};

constexpr std::uint32_t kCreateHidden = 0x40;

}  // namespace

CStringUtf8 CMainLobbyTournamentDetailsPanel::defaultLayoutPath() {
    return gui::layoutVariant(kDefaultLayoutPath);
}

CMainLobbyTournamentDetailsPanel::CMainLobbyTournamentDetailsPanel(
    const CTournamentDetailsParts& parts, gui::CZevazDialogsHolder* owner,
    scl::IButtonEvents* ownerSink, CStringUtf8 layoutPath)
    : CWidgetZevazPanel(parts.model, parts.pump, owner, false),
      m_parts(parts),
      m_ownerSink(ownerSink),
      m_layoutPath(layoutPath.isEmpty() ? defaultLayoutPath() : std::move(layoutPath)) {
    // The control objects exist from here on, without windows. Lookups by path thus find an object
    // even before the layout is loaded, and callers have to test isCreated() before they use its
    // window.
    for (std::size_t i = 0; i < std::size(kStatics); ++i)
        m_statics.push_back(scl::IStatic::create(scl::IWindow::Widget));
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        m_buttons.push_back(scl::IButton::create(scl::IWindow::Widget, this));
}

CMainLobbyTournamentDetailsPanel::~CMainLobbyTournamentDetailsPanel() {
    // The controls go in the reverse order of their creation.
    while (!m_buttons.empty())
        m_buttons.pop_back();
    // Popping from the back fixes the order, which the vector's own destructor would leave open.
    while (!m_statics.empty())
        m_statics.pop_back();
}

// Catches up with a tournament chosen before the layout was loaded: setTournament only stores the
// id then, so the first fill and the start of the timer happen here.
void CMainLobbyTournamentDetailsPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    updateDetails();
    if (m_tournamentId != 0)
        setTimer(kRefreshTimerId, kRefreshMs, true);
}

void CMainLobbyTournamentDetailsPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    for (std::size_t i = 0; i < std::size(kStatics); ++i) {
        const CStaticDef& def = kStatics[i];
        scl::IStatic& control = *m_statics[i];
        // A skipped label keeps its object but has no window, and setTextAt, showAt and created()
        // all treat it as absent. Skins may therefore leave these nodes out.
        if (def.creation == ECreate::kOptional && !controlExists(def.path, control.window()))
            continue;
        loader.createStatic(this, -1, nodePath(def.path),
                            def.creation == ECreate::kHidden ? kCreateHidden : 0,
                            def.key ? getString(def.key) : CStringUtf8(), &control);
    }
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const CButtonDef& def = kButtons[i];
        scl::IButton& button = *m_buttons[i];
        if (def.optional && !controlExists(def.path, button.window()))
            continue;
        // The alternative go-to-lobby button falls back to the plain button's text.
        const char* key = def.optional && !hasString(def.key) ? kButtons[i - 1].key : def.key;
        loader.createButton(this, def.id, nodePath(def.path), kLobbyButtonStyle, getString(key),
                            &button);
    }
}

// The table index found by comparing paths is also the index into m_statics, so both must keep the
// same length and order. An unknown path gives null.
scl::IStatic* CMainLobbyTournamentDetailsPanel::staticAt(const char* path) const {
    for (std::size_t i = 0; i < std::size(kStatics); ++i)
        if (std::strcmp(kStatics[i].path, path) == 0)
            return m_statics[i].get();
    return nullptr;
}

scl::IButton* CMainLobbyTournamentDetailsPanel::buttonAt(const char* path) const {
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        if (std::strcmp(kButtons[i].path, path) == 0)
            return m_buttons[i].get();
    return nullptr;
}

// Compares addresses and not control ids, as two of the buttons share an id and a foreign button
// might carry the same one.
bool CMainLobbyTournamentDetailsPanel::ownsButton(const scl::IButton* button) const {
    for (const auto& own : m_buttons)
        if (own.get() == button)
            return true;
    return false;
}

// Labels are searched before buttons; a path in neither table counts as not created.
bool CMainLobbyTournamentDetailsPanel::created(const char* path) const {
    if (scl::IStatic* control = staticAt(path))
        return control->window().isCreated();
    scl::IButton* button = buttonAt(path);
    return button && button->window().isCreated();
}

// Writes to labels only. The path of a button, or of a label without a window, is ignored, so
// callers need not know what the skin contains.
void CMainLobbyTournamentDetailsPanel::setTextAt(const char* path, const CStringUtf8& text) {
    if (scl::IStatic* control = staticAt(path); control && control->window().isCreated())
        control->window().setText(text);
}

// Accepts label and button paths alike and does nothing when the control has no window.
void CMainLobbyTournamentDetailsPanel::showAt(const char* path, bool visible) {
    scl::IWindow* window = nullptr;
    if (scl::IStatic* control = staticAt(path))
        window = &control->window();
    else if (scl::IButton* button = buttonAt(path))
        window = &button->window();
    if (window && window->isCreated())
        window->show(visible);
}

void CMainLobbyTournamentDetailsPanel::setTournament(std::uint32_t tournamentId) {
    // Another tournament's prize places are not this one's: none are counted until its own
    // reply comes.
    if (tournamentId != m_tournamentId) {
        // Setting the same id again keeps the known places, so a mere refresh does not lose a
        // reply that has already come.
        m_prizeDistribution.clear();
        m_prizesKnown = false;
    }
    m_tournamentId = tournamentId;
    // Zero means no tournament. The timer is stopped, as nothing is left to count down, and the
    // update below then empties the panel.
    if (tournamentId == 0) {
        m_prizeDistribution.clear();
        m_prizesKnown = false;
        if (isCreated())
            killTimer(kRefreshTimerId);
    }
    // Before the layout is loaded there is nothing to write to; the stored id is picked up by
    // loadLayout.
    if (!isCreated())
        return;
    updateDetails();
    if (tournamentId != 0)
        setTimer(kRefreshTimerId, kRefreshMs, true);
}

// The countdowns and the running time are computed against the current time, so they move on only
// because this tick rewrites them. The base still gets every timer, including this one.
void CMainLobbyTournamentDetailsPanel::onTimer(scl::CTimer* timer) {
    if (timer->id() == kRefreshTimerId)
        updateDetails();
    CWidgetZevazPanel::onTimer(timer);
}

void CMainLobbyTournamentDetailsPanel::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    // Handling a notification may end with the window gone. The guarded pointer is taken first and
    // tested at the end, so the base handler is not run on a destroyed panel.
    const QPointer<QObject> alive = windowObject();
    const std::int32_t kind = notification->kind();
    if (kind == 32) {
        // This kind names an object, so changes to other tournaments cause no redraw. The next two
        // kinds refresh the panel whatever they are about.
        if (notification->objectId() == m_tournamentId)
            updateDetails();
    } else if (kind == 16 || kind == 15) {
        updateDetails();
    } else if (kind == 10 && notification->request() &&
               notification->request()->typeId() ==
                   keys::TournamentPrizeDistributionRequest::tournamentId.typeId) {
        onPrizeDistribution(*notification);
    }
    if (!alive.isNull())
        CWidgetZevazPanel::onNotification(notification);
}

void CMainLobbyTournamentDetailsPanel::onPrizeDistribution(const cdm::CNotification& notification) {
    namespace k = keys::TournamentPrizeDistributionResponse;
    const CMessage* reply = notification.reply();
    const CMessage* request = notification.request();
    // A reply of another type carries no distribution table. It leaves the places as they were,
    // and unknown stays unknown.
    if (!reply || !request || reply->typeId() != k::distributionTable.typeId)
        return;
    // The request tells which tournament the reply is for. If the player has moved from tournament
    // 7 to 9 meanwhile, the late reply for 7 is dropped here and not counted as the places of 9.
    if (request->get(keys::TournamentPrizeDistributionRequest::tournamentId) != m_tournamentId)
        return;
    m_prizeDistribution.clear();
    for (const auto& item : reply->get(k::distributionTable))
        m_prizeDistribution.push_back(item.second);
    // Keeps an empty distribution apart from one not yet received: after an empty reply the row
    // reads "0", before any reply it shows the none text.
    m_prizesKnown = true;
    updateDetails();
}

// Register, unregister and both go-to-lobby buttons fall to the default branch, so the owner
// decides what they do. Without a sink such a click has no effect.
void CMainLobbyTournamentDetailsPanel::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    switch (button->window().controlId()) {
        case kTakeSeatId:
            takeSeat();
            break;
        case kReEntryId:
            reEnterTournamentOnceAsked(m_parts.navigation, m_parts.tournaments, *this,
                                       m_tournamentId);
            break;
        default:
            if (m_ownerSink)
                m_ownerSink->onButtonClicked(button);
            break;
    }
}

void CMainLobbyTournamentDetailsPanel::takeSeat() {
    takeTournamentSeats(m_parts, m_tournamentId, this);
}

// Works in three groups. Values of the rows that do not depend on the state are emptied but their
// labels keep their visibility; the captions of the time rows are hidden; the values of the time
// rows are both hidden and emptied, so no old time is left in them.
void CMainLobbyTournamentDetailsPanel::showEmpty() {
    for (const char* path :
         {"/lbltournamentname", "/lbltournamentname_reg_date", "/lbltournamentinfo",
          "/st_prize_pool", "/st_players_registered", "/st_prize_positions", "/st_game_type",
          "/st_speed", "/st_state", "/st_buy_in", "/st_bounty", "/st_late_reg"})
        setTextAt(path, {});
    for (const char* path : {"/st_registration_start_caption", "/st_start_caption",
                             "/st_running_caption", "/st_finished_caption"})
        showAt(path, false);
    for (const char* path : {"/st_registration_start", "/st_registration_start_utc", "/st_start",
                             "/st_start_utc", "/st_running", "/st_finished_utc"}) {
        showAt(path, false);
        setTextAt(path, {});
    }
}

void CMainLobbyTournamentDetailsPanel::updateDetails() {
    const cdm::IDataModelBasics* model = modelBasics();
    // No selection and no model both give a default record, which takes the same path as a record
    // with id 0: the texts are emptied and the buttons are still updated.
    const CTournamentInfoEx t = m_tournamentId == 0 || !model
                                    ? CTournamentInfoEx()
                                    : m_parts.tournaments.getTournamentInfo(m_tournamentId);
    if (t.id == 0) {
        showEmpty();
        updateButtons();
        return;
    }
    const char state = static_cast<char>(t.state);
    const char type = static_cast<char>(t.TT);
    // Read once for the whole update, so the countdowns, the same-day test and the running time
    // all refer to the same moment.
    const CStringUtf8 now = utcNowAsString();
    const CStringUtf8 none = getString("common-string.none-value");
    // Gives later minus earlier in seconds: 12:01:00 against 12:00:00 is 60, and the reverse is
    // -60. The catch keeps one bad time text from stopping the update of the remaining rows.
    const auto secondsBetween = [](const CStringUtf8& later, const CStringUtf8& earlier) {
        try {
            return static_cast<std::int64_t>(timeDiff(later, earlier));
        } catch (const std::exception&) {
            return std::int64_t{-1};  // an unreadable time counts as passed
        }
    };
    // Drops the sign of the span, so 90 and -90 seconds give the same text; callers that care
    // about the direction test it first.
    const auto period = [this](std::int64_t seconds) {
        return formatDateTimePeriod(*this, seconds < 0 ? -seconds : seconds, false);
    };

    // 1. The information line.
    if (created("/lbltournamentinfo"))
        setTextAt("/lbltournamentinfo", tournamentInformationLine(*this, t));

    // 2. Registration start of an announced scheduled tournament.
    const bool registration =
        type != 'G' && type != 'M' && isDateTimeSet(t.regDate) && state == 'A';
    CStringUtf8 regCountdown;
    CStringUtf8 regDate;
    if (registration) {
        const std::int64_t d = secondsBetween(t.regDate, now);
        // Once the moment has passed, or cannot be read, the countdown stays empty while the date
        // beside it is still written.
        if (d >= 0)
            regCountdown = period(d);
        regDate = formatSpecialDateTime(t.regDate);
    }
    setTextAt("/st_registration_start_utc", regDate);
    setTextAt("/st_registration_start", regCountdown);
    for (const char* path :
         {"/st_registration_start_caption", "/st_registration_start_utc", "/st_registration_start"})
        showAt(path, registration);

    // 3. The name moves to its registration-date label while that date shows.
    const CStringUtf8 name = getTournamentName(t);
    // When the skin has the second label, one of the two holds the name and the other is emptied
    // and hidden. Without it the ordinary label has to carry the name in every state.
    if (created("/lbltournamentname_reg_date")) {
        setTextAt("/lbltournamentname", registration ? CStringUtf8() : name);
        showAt("/lbltournamentname", !registration);
        setTextAt("/lbltournamentname_reg_date", registration ? name : CStringUtf8());
        showAt("/lbltournamentname_reg_date", registration);
    } else {
        setTextAt("/lbltournamentname", name);
    }

    // 4. Start.
    const CStartRow row = startRow(t, now);
    CStringUtf8 start;
    CStringUtf8 startDate;
    // At most one of start and startDate is filled: a start text needs the same day, and the date
    // cases all leave sameDay false.
    if (row.start == CStartRow::EStart::kInHour)
        start = getStringWithArg1("dlg.mainlobby.selected-tournament-info.start-time.in-hour",
                                  period(row.secondsToStart));
    else if (row.start == CStartRow::EStart::kToday)
        start = getStringWithArg1("dlg.mainlobby.selected-tournament-info.start-time.today",
                                  formatSpecialTime(t.start));
    switch (row.date) {
        case CStartRow::EDate::kDate:
            startDate = formatSpecialDateTime(t.start);
            break;
        case CStartRow::EDate::kSitAndGo:
            startDate = getString("dlg.mainlobby.selected-tournament-info.sit-and-go");
            break;
        case CStartRow::EDate::kManual:
            startDate = getString("dlg.mainlobby.selected-tournament-info.manual");
            break;
        case CStartRow::EDate::kNoneValue:
            startDate = none;
            break;
        case CStartRow::EDate::kNone:
            break;
    }
    setTextAt("/st_start_utc", startDate);
    setTextAt("/st_start", start);
    // The date and the start text exclude each other through sameDay. A start earlier today that
    // has already passed leaves the caption alone, as its start text is empty.
    showAt("/st_start_caption", row.captionShown());
    showAt("/st_start_utc", row.dateShown());
    showAt("/st_start", row.applies && !start.isEmpty() && row.sameDay);

    // 5. Running.
    const bool running = state == 'S' || state == 'R';
    CStringUtf8 runningText;
    if (running && isDateTimeSet(t.start)) {
        // The arguments are the reverse of the countdowns', since here the start lies in the past.
        // A start still ahead or unreadable gives a negative value and an empty text, whereas a
        // start that is not set gives the none text.
        const std::int64_t e = secondsBetween(now, t.start);
        if (e >= 0)
            runningText = getStringWithArg1("dlg.mainlobby.selected-tournament-info.running-period",
                                            period(e));
    } else if (running) {
        runningText = none;
    }
    setTextAt("/st_running", runningText);
    showAt("/st_running_caption", running);
    showAt("/st_running", running);

    // 6. Finished.
    const bool finished = state == 'C' || state == 'D';
    setTextAt("/st_finished_utc", !finished             ? CStringUtf8()
                                  : isDateTimeSet(t.le) ? formatSpecialDateTime(t.le)
                                                        : none);
    showAt("/st_finished_caption", finished);
    showAt("/st_finished_utc", finished);

    // 7. Paid places and prize pool.
    setTextAt("/st_prize_positions",
              m_prizesKnown ? CStringUtf8(std::to_string(paidPlaces(m_prizeDistribution)).c_str())
                            : none);
    setTextAt("/st_prize_pool", formatTournamentPrizePool(t));

    // 8. Players.
    CStringUtf8 players = none;
    // States 'S' and 'R' tell the players left beside those registered, such as 40 and 100; 'G'
    // and 'D' tell only the registered number. The remaining states keep the none text.
    if (running)
        players = fillPercentArgs(
            getString("dlg.mainlobby.selected-tournament-info.players-registered.active"),
            {CStringUtf8(std::to_string(t.numPlayers).c_str()),
             CStringUtf8(std::to_string(t.numRegistered).c_str())});
    else if (state == 'G' || state == 'D')
        players = getStringWithNumber(
            "dlg.mainlobby.selected-tournament-info.players-registered.registered",
            t.numRegistered);
    setTextAt("/st_players_registered", players);

    // 9. Game type.
    std::string game = gameTypeConverter().byValue(t.GT).text.c_str();
    // The pot type goes in front of the game's name, while the rapid and entry suffixes below are
    // appended after it in that order.
    if (!withoutPotType(t.GT))
        game = std::string(potTypeConverter().byValue(t.PT).text.c_str()) + " " + game;
    const bool reEntry = (t.tournamentFlags & kReEntryTournament) != 0;
    if ((t.tournamentFlags & kRapidTournament) != 0)
        game += getString("dlg.mainlobby.selected-tournament-info.rapid").c_str();
    // A re-entry tournament is left out because its maxEntries is told as a number of re-entries
    // below; otherwise it would get both suffixes.
    if (t.maxEntries > 1 && !reEntry)
        game +=
            getStringWithNumber("dlg.mainlobby.selected-tournament-info.multi-entry", t.maxEntries)
                .c_str();
    // The first entry is not a re-entry, so a maxEntries of 4 reads as 3. Zero is kept at zero and
    // not taken below it.
    if (reEntry)
        game += getStringWithNumber("dlg.mainlobby.selected-tournament-info.re-entry",
                                    t.maxEntries > 0 ? t.maxEntries - 1 : 0)
                    .c_str();
    setTextAt("/st_game_type", CStringUtf8((game + "\n").c_str()));

    // 10-12. Speed (not told), state and buy-in.
    setTextAt("/st_speed", noneValueText());
    setTextAt("/st_state", utils::tournamentStateText(
                               t, "dlg.mainlobby.selected-tournament-info.state.", *this));
    setTextAt("/st_buy_in",
              formatTournamentBuyIn(t, *this, "dlg.mainlobby.selected-tournament-info.buy-in."));

    // 13. Bounty.
    if (t.bnty_useKnockout)
        setTextAt("/st_bounty",
                  getStringWithArg1("dlg.mainlobby.selected-tournament-info.bounty.bounty",
                                    moneyText(t.bountyPrizePool, t.bnty_MoneyType)));
    // Without a knockout the label is only hidden and keeps its previous text, which is rewritten
    // before it is shown again.
    showAt("/st_bounty_caption", t.bnty_useKnockout);
    showAt("/st_bounty", t.bnty_useKnockout);

    // 14. Late registration.
    CStringUtf8 late = none;
    if (hasLateRegistration(t)) {
        const bool open = (t.tournamentFlags & kLateRegistrationOpen) != 0;
        // Stays empty when the start is not set or the sum cannot be formed; the branch for open
        // registration then shows a period of zero.
        CStringUtf8 end;
        if (isDateTimeSet(t.start)) {
            try {
                // Registration ends after the seating time plus the limit: a start at 18:00:00
                // with 60 and 1800 seconds gives 18:31:00. The cast widens the first operand so
                // that the addition is done in 64 bits.
                end = addSecondsToDateTime(
                    t.start, static_cast<std::int64_t>(t.seatTime) + t.lateRegistrationTimeLimit);
            } catch (const std::exception&) {
                end = {};
            }
        }
        // The order of the tests matters. Only a running tournament with the open flag counts
        // down, and without the flag it reads as ended. Before the start, the end time is told
        // when the tournament starts today, otherwise just the length. State 'S' also gets the
        // length, because startRow does not apply to it and sameDay is false.
        if (state == 'R' && open)
            late = getStringWithArg1("dlg.mainlobby.selected-tournament-info.late-reg.ends",
                                     period(end.isEmpty() ? 0 : secondsBetween(end, now)));
        else if (state == 'R' || state == 'C' || state == 'D')
            late = getString("dlg.mainlobby.selected-tournament-info.late-reg.ended");
        else if (row.sameDay)
            late = getStringWithArg1("dlg.mainlobby.selected-tournament-info.late-reg.till",
                                     formatSpecialTime(end));
        else
            late = getStringWithArg1("dlg.mainlobby.selected-tournament-info.late-reg.period",
                                     period(t.lateRegistrationTimeLimit));
    }
    setTextAt("/st_late_reg", late);

    updateButtons();
}

void CMainLobbyTournamentDetailsPanel::updateButtons() {
    const cdm::IDataModelBasics* model = modelBasics();
    // Without a model the buttons are left as they are, not hidden.
    if (!model)
        return;
    const CTournamentInfoEx t = m_tournamentId == 0
                                    ? CTournamentInfoEx()
                                    : m_parts.tournaments.getTournamentInfo(m_tournamentId);
    CDetailsButtonsInput input;
    input.configured = model->isConfigured();
    // The conditions run from left to right, so the session and the registrations are asked only
    // once the model is configured and a tournament is selected.
    input.registered = input.configured && model->session().loggedIn && m_tournamentId != 0 &&
                       m_parts.registrations.isRegisteredInTournament(m_tournamentId);
    input.selected = m_tournamentId != 0 && t.id == m_tournamentId;
    // The checks do not name the shown tournament, so a pending request keeps the button disabled
    // whichever one is selected.
    input.registerPending = model->pendingRequests().isRequestPending(45, 0) ||
                            model->pendingRequests().isRequestPending(45, 1);
    input.unregisterPending = model->pendingRequests().isRequestPending(46, 0) ||
                              model->pendingRequests().isRequestPending(46, 1);
    if (input.registered) {
        const std::uint32_t entries =
            m_parts.registrations.countPlayerEntriesInTournament(m_tournamentId);
        // Entries are numbered from 0, so the last of three has index 2. The test for more than
        // zero comes first because 0 - 1 would wrap around in the unsigned count.
        input.lastEntryMayReEnter =
            entries > 0 &&
            m_parts.tournaments.getEntryStatus(m_tournamentId, entries - 1).reEntryAllowedPersonal;
        std::vector<CPlayerInTournamentInfo> own;
        m_parts.tournaments.getPlayerEntries(m_tournamentId, model->currentPlayerId(), own);
        const auto playing = [](const auto& e) { return e.outLevel == -1; };
        // An empty list means that the store holds no entries, not that all are out, so it must
        // not hide the take-seat button.
        input.allEntriesOut = !own.empty() && std::none_of(own.begin(), own.end(), playing);
        // Entries already out are passed over. One out and one playing at table 12 count as
        // seated; a playing entry with tableId 0 makes this false, and the button then offers to
        // take a seat.
        input.everyPlayingEntrySeated =
            !input.allEntriesOut && std::all_of(own.begin(), own.end(), [&](const auto& e) {
                return !playing(e) || e.tableId != 0;
            });
    }
    const CDetailsButtons buttons = detailsButtons(t, input);
    // Sets visibility and enabled state together, and skips a button the layout did not create.
    const auto set = [this](const char* path, bool visible, bool enabled) {
        scl::IButton* button = buttonAt(path);
        if (!button || !button->window().isCreated())
            return;
        button->window().show(visible);
        button->window().setEnabled(enabled);
    };
    set("/btn_register_for_tournament", buttons.registerShown, buttons.registerEnabled);
    set("/btn_unregister_from_tournament", buttons.unregisterShown, buttons.unregisterEnabled);
    set("/btn_reentry", buttons.reEntryShown, buttons.reEntryEnabled);
    // The take-seat button keeps the enabled state the skin gave it.
    showAt("/btn_take_seat", buttons.takeSeatShown);
    if (scl::IButton* seat = buttonAt("/btn_take_seat"); seat && seat->window().isCreated()) {
        const CStringUtf8 wanted = getString(
            buttons.takeSeatGoesToTable ? "dlg.mainlobby.btn-goto" : "dlg.mainlobby.btn-take-seat");
        // This runs on every refresh tick, so the text is written only when it differs from the
        // one on the button.
        if (seat->window().text() != wanted)
            seat->window().setText(wanted);
    }
    // With the alternative button present, one of the two go-to-lobby buttons shows: the plain one
    // beside an action button, the alternative when there is no action. In a skin without it, the
    // plain button's visibility is not touched here.
    if (created("/btn_goto_tournament_lobby_alt")) {
        showAt("/btn_goto_tournament_lobby", buttons.actionShown);
        showAt("/btn_goto_tournament_lobby_alt", !buttons.actionShown);
    }
}

}  // namespace Zevaz::forms
