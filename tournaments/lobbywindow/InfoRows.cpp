/*
 * Builds the captions and values of one tournament's info list from the tournaments store.
 * refresh() copies the record, level and player entries into members, ranks the player and picks a
 * row set, and the row methods then turn row ids into text through captionText() and valueText().
 * Since those methods work from the copied members, refresh() has to run first, and again whenever
 * the store changes. Countdowns use the time at the moment of the call, while table counts, stacks
 * and the running late-registration time are read from the store on each call.
 */
#include "tournaments/lobbywindow/InfoRows.h"

#include <algorithm>

#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/RecordMath.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PlayerOrder.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// One line of a row set. Both numbers are ids that valueText() understands: the first gives the
// row its caption and main value, the second only adds another value beside it.
struct CRowSetEntry {
    std::int32_t id;
    // Zero means the row has no second value; rowValues() then returns an empty text for it.
    std::int32_t alias;
};

}  // namespace

// The owner is kept as a reference, so it has to outlive the helper. No data is loaded here: the
// row list stays empty until refresh() succeeds.
CTournamentInfoTableHelper::CTournamentInfoTableHelper(gui::IZevazDialog& owner,
                                                       CTournamentPanelParts parts,
                                                       std::uint32_t tournamentId)
    : m_owner(owner), m_parts(std::move(parts)), m_tournamentId(tournamentId) {}

CTournamentInfoTableHelper::~CTournamentInfoTableHelper() = default;

// Gives the date-time text that start and end dates are measured against. A clock set with
// setClock() is returned untouched, without the offset correction.
CStringUtf8 CTournamentInfoTableHelper::serverNow() const {
    const CStringUtf8 now = m_clock ? m_clock() : utcNowAsString();
    if (m_clock)
        return now;
    const cdm::IDataModelBasics* basics = m_owner.modelBasics();
    // The offset is subtracted, so it counts how far this machine runs ahead of the server: with
    // an offset of 5, a local 12:00:05 becomes 12:00:00. Without model basics no correction is
    // made.
    return addSecondsToDateTime(now, basics ? -basics->serverTimeOffset() : 0);
}

// A numeric clock, not shifted by serverTimeOffset(). It is the one to compare with the level's
// receivedAt and to pass to the entries' seconds-left methods; date texts are compared with
// serverNow() instead.
std::int64_t CTournamentInfoTableHelper::localNow() const {
    return m_parts.now();
}

CStringUtf8 CTournamentInfoTableHelper::none() const {
    return m_owner.getString("common-string.none-value");
}

// Maps the record's state and type to an index into kSets in refresh(). Every result lies between
// 0 and 9, which that unchecked indexing relies on, so a new result needs a new set there. An
// unknown state gives 0, the empty set.
std::int32_t CTournamentInfoTableHelper::chooseRowSet() const {
    const CTournamentInfoEx& t = m_record;
    switch (t.state) {
        case 'A': {
            if (t.TT == 'G')
                return 5;
            if (t.TT != 'S')
                return 1;
            std::int64_t until = 0;
            // 21600 seconds are six hours. A start 5 hours away (18000) gives set 2 and one 7
            // hours away (25200) gives set 1. A start already past yields a negative number and so
            // also set 2, while an unusable date falls back to 1.
            return isLobbyDate(t.start) && lobbySecondsBetween(t.start, serverNow(), until) &&
                           until <= 21600
                       ? 2
                       : 1;
        }
        case 'G':
            if (t.TT == 'G')
                return 5;
            // Sets 3 and 4 differ only in their first row: set 4 adds the late-registration text
            // as its second value.
            return (t.tournamentFlags & tournament_flags::kLateRegistration) ? 4 : 3;
        case 'S':
        case 'R': {
            const auto now = static_cast<cdm::TournamentTime>(localNow());
            // The flag and a non-zero limit are not enough: at least one of the player's entries
            // must still have time left. The answer therefore changes as time passes, even with an
            // unchanged record, and takes effect at the next refresh(). It also depends on
            // m_entries being filled beforehand.
            const bool open =
                t.TT == 'S' && (t.tournamentFlags & tournament_flags::kLateRegistration) &&
                t.lateRegistrationTimeLimit != 0 &&
                std::any_of(m_entries.begin(), m_entries.end(), [now](const auto& entry) {
                    return entry.lateRegistrationSecondsLeft(now) > 0;
                });
            return open ? 6 : 7;
        }
        case 'D':
            return 8;
        case 'C':
            return 9;
        default:
            return 0;
    }
}

// Reloads everything the rows are made from. The order matters: the old record is saved before it
// is overwritten, the entries are loaded before chooseRowSet() reads them, and the place is
// updated before the early return for an unchanged row list. If the store, the queries or the
// basics are absent, the previous data stays as it was.
void CTournamentInfoTableHelper::refresh() {
    const cdm::CTournamentsStore* store = m_parts.tournaments;
    const cdm::CTournamentQueries* queries = m_parts.queries;
    const cdm::IDataModelBasics* basics = m_owner.modelBasics();
    if (!store || !queries || !basics)
        return;
    // Compared with the new record twice below: to decide whether the place is still valid and
    // whether the rows must be rebuilt.
    const CTournamentInfoEx kept = m_record;
    m_record = store->getTournamentInfo(m_tournamentId);
    // A record with another id means the store has nothing for this tournament. rowCount() makes
    // the same comparison and reports 0, so the rows left over from before are not counted.
    if (m_record.id != m_tournamentId)
        return;
    // Level data is kept only in states 'S' and 'R'; in the others an empty value replaces it, so
    // figures from an earlier state do not linger.
    m_level = (m_record.state == 'S' || m_record.state == 'R') ? store->getLevelInfo(m_tournamentId)
                                                               : CTournamentLevelInfo();
    m_entries.clear();
    const std::uint32_t n = queries->countPlayerEntriesInTournament(m_tournamentId);
    for (std::uint32_t i = 0; i < n; ++i)
        m_entries.push_back(store->getEntryStatus(m_tournamentId, i));
    // The player's place: ranked here, not on every paint, and only when its sources changed.
    PlaceSource source;
    // A place is worked out only in states 'R' and 'D' and only for a registered player. Otherwise
    // m_place stays 0 and placeText() shows the "none" text.
    source.ranked = (m_record.state == 'R' || m_record.state == 'D') &&
                    queries->isRegisteredInTournament(m_tournamentId);
    source.playersRevision = store->playersRevision(m_tournamentId);
    source.playerId = basics->currentPlayerId();
    // The record is compared as well as the source because the ranking takes it as an input.
    const bool placeCurrent = source == m_placeSource && m_record == kept;
    m_placeSource = source;
    if (!placeCurrent)
        m_place = 0;
    if (!placeCurrent && source.ranked) {
        const auto players = store->getPlayers(m_tournamentId);
        const PlayerRanks ranks = computePlayerRanks(players, m_record, false);
        const std::uint32_t me = basics->currentPlayerId();
        // Presumed absent until a rank turns up below, which keeps "ranked but not in the list"
        // (-1) apart from "not ranked" (0).
        m_place = -1;
        std::size_t best = 0;
        // One player can own several keys, so the smallest rank wins: ranks 7 and 3 give place 3.
        // Zero in best means that none has been found yet, which works because ranks count from 1.
        for (const auto& [key, rank] : ranks)
            if (key.first == me && (best == 0 || rank < best))
                best = rank;
        if (best > 0)
            m_place = static_cast<std::int64_t>(best);
    }
    const std::int32_t k = chooseRowSet();
    // Rows depend on the set and the record, so they are rebuilt only when one of these changed.
    // The level, entries and place above have been renewed by then in either case.
    if (k == m_kind && m_record == kept)
        return;
    m_kind = k;
    m_rows.clear();
    // Indexed by the result of chooseRowSet(), so the order of the lines matters. Sets 1 and 2
    // hold the same rows with the main and second values swapped: set 1 leads with the date, set 2
    // with the countdown. Sets 6 and 7 are equal here and differ only through the filter below.
    static const std::vector<CRowSetEntry> kSets[] = {
        {},
        {{1, 2}, {4, 5}, {12, 0}, {14, 0}, {16, 0}, {17, 0}},
        {{2, 1}, {5, 4}, {12, 0}, {14, 0}, {16, 0}, {17, 0}},
        {{2, 0}, {5, 4}, {12, 0}, {14, 0}, {16, 0}, {17, 0}},
        {{2, 3}, {5, 4}, {12, 0}, {14, 0}, {16, 0}, {17, 0}},
        {{6, 0}, {12, 0}, {16, 0}, {17, 0}},
        {{3, 0}, {10, 0}, {13, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {16, 0}},
        {{3, 0}, {10, 0}, {13, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {16, 0}},
        {{7, 10}, {20, 0}, {21, 0}, {8, 11}},
        {{9, 11}, {14, 0}, {15, 0}},
    };
    for (const CRowSetEntry& entry : kSets[k]) {
        // Set 7 also covers tournaments without late registration, and for them row 3 would have
        // nothing to tell. Set 6 needs no such test because chooseRowSet() picks it only when the
        // flag is set.
        if (k == 7 && entry.id == 3 &&
            !(m_record.tournamentFlags & tournament_flags::kLateRegistration))
            continue;
        m_rows.push_back({entry.id, entry.alias});
    }
    const bool timed = playingTimeLimit(m_record) != 0;
    // The optional rows show only when the texts have their captions.
    if (k >= 1 && k <= 7) {
        if (timed && m_owner.hasString("dlg.tournament-lobby.lbl-timed-tourney"))
            m_rows.push_back({37, 0});
        // The end countdown is limited to sets 6 and 7, the ones used in states 'S' and 'R'; the
        // limit itself (row 37) already shows in sets 1 to 5.
        if ((k == 6 || k == 7) && timed &&
            m_owner.hasString("dlg.tournament-lobby.lbl-timed-tourney-ends"))
            m_rows.push_back({38, 0});
    }
    if (k != 0) {
        if (m_record.bnty_useKnockout && m_owner.hasString("dlg.tournament-lobby.lbl-bounty-pool"))
            m_rows.push_back({39, 0});
        if (m_record.bnty_useProgressiveKnockout &&
            m_owner.hasString("dlg.tournament-lobby.lbl-progressive-knockout"))
            m_rows.push_back({40, 0});
    }
}

int CTournamentInfoTableHelper::rowCount() const {
    return m_record.id == m_tournamentId ? static_cast<int>(m_rows.size()) : 0;
}

// Returns 0 for an index outside the list. No row set uses that id, so callers can take it as "no
// such row".
std::int32_t CTournamentInfoTableHelper::rowId(int index) const {
    return index >= 0 && index < static_cast<int>(m_rows.size())
               ? m_rows[static_cast<std::size_t>(index)].id
               : 0;
}

// Looks at second values too, so a text shown only beside another row is still found: in set 1, id
// 5 leads to the row whose main id is 4. Returns -1 when no row carries the id.
int CTournamentInfoTableHelper::findRow(std::int32_t id) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id || m_rows[i].aliasId == id)
            return static_cast<int>(i);
    return -1;
}

CStringUtf8 CTournamentInfoTableHelper::rowCaption(int index) const {
    const std::int32_t id = rowId(index);
    return id ? captionText(id) : CStringUtf8();
}

// First the main value, then the second one. An index outside the list gives two empty texts.
std::pair<CStringUtf8, CStringUtf8> CTournamentInfoTableHelper::rowValues(int index) const {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return {};
    const InfoRow& row = m_rows[static_cast<std::size_t>(index)];
    return {valueText(row.id), row.aliasId ? valueText(row.aliasId) : CStringUtf8()};
}

// Looks the id up in a table of string keys, apart from ids 3, 4 and 18, whose captions depend on
// the available strings or on the data. Any id outside 1 to 40 gives an empty text.
CStringUtf8 CTournamentInfoTableHelper::captionText(std::int32_t id) const {
    // The position in the table is the row id, so entries cannot be moved or dropped. The null
    // entries are ids handled before the lookup; each of them needs its own branch, as the last
    // line passes the pointer straight on.
    static const char* const kCaptions[] = {
        "",
        "dlg.tournament-lobby.lbl-registration-at",
        "dlg.tournament-lobby.lbl-registration-at",
        nullptr,  // 3
        nullptr,  // 4
        "dlg.tournament-lobby.lbl-tournament-start",
        "dlg.tournament-lobby.lbl-tournament-start",
        "dlg.tournament-lobby.lbl-tournament-started-at",
        "dlg.tournament-lobby.lbl-finished-at",
        "dlg.tournament-lobby.lbl-cancelled-at",
        "dlg.tournament-lobby.lbl-running-time",
        "dlg.tournament-lobby.lbl-finished-at",
        "dlg.tournament-lobby.lbl-break-time",
        "dlg.tournament-lobby.lbl-next-break",
        "dlg.tournament-lobby.lbl-min-players",
        "dlg.tournament-lobby.lbl-max-players",
        "dlg.tournament-lobby.lbl-rebuy-addon",
        "dlg.tournament-lobby.lbl-starting-stack",
        nullptr,  // 18
        "dlg.tournament-lobby.lbl-next-level-info",
        "dlg.tournament-lobby.lbl-player-position-info",
        "dlg.tournament-lobby.lbl-entrants",
        "dlg.tournament-lobby.lbl-stacks",
        "dlg.tournament-lobby.lbl-registered-players",
        "dlg.tournament-lobby.lbl-players-left",
        "dlg.tournament-lobby.lbl-table-size",
        "dlg.tournament-lobby.lbl-table-speed",
        "dlg.tournament-lobby.lbl-prize-pool",
        "dlg.tournament-lobby.lbl-entry-method",
        "dlg.tournament-lobby.lbl-level-time",
        "dlg.tournament-lobby.lbl-rebuy-number",
        "dlg.tournament-lobby.lbl-rebuy-price",
        "dlg.tournament-lobby.lbl-rebuy-period",
        "dlg.tournament-lobby.lbl-rebuy-made",
        "dlg.tournament-lobby.lbl-addon-available",
        "dlg.tournament-lobby.lbl-addon-available-in",
        "dlg.tournament-lobby.lbl-addon-made",
        "dlg.tournament-lobby.lbl-timed-tourney",
        "dlg.tournament-lobby.lbl-timed-tourney-ends",
        "dlg.tournament-lobby.lbl-bounty-pool",
        "dlg.tournament-lobby.lbl-progressive-knockout",
    };
    if (id < 1 || id > 40)
        return {};
    if (id == 3) {
        const char* late = "dlg.tournament-lobby.lbl-late-registration";
        return m_owner.getString(
            m_owner.hasString(late) ? late : "dlg.tournament-lobby.lbl-registration-at");
    }
    if (id == 4) {
        const char* at = "dlg.tournament-lobby.lbl-tournament-start-at";
        return m_owner.getString(m_record.TT == 'S' && m_owner.hasString(at)
                                     ? at
                                     : "dlg.tournament-lobby.lbl-tournament-start");
    }
    // The stored level counts from 0 and is shown from 1, so level 0 reads as 1. It is widened
    // before the addition so that the largest value cannot overflow.
    if (id == 18)
        return m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-level-info",
                                         CStringUtf8::fromInt64(std::int64_t{m_level.level} + 1));
    return m_owner.getString(kCaptions[id]);
}

// Shows a UTC date-time in the skin's own date and time formats, put together in the order given
// by a template string.
CStringUtf8 CTournamentInfoTableHelper::dateTimeText(const CStringUtf8& utc) const {
    CStringUtf8 format =
        globalStrings().text("dlg.tournament-lobby.info-table-helper.date-time-td-format");
    // Every "t" stands for the time, every "d" for the date.
    std::string shaped;
    // Turns the template into numbered placeholders: "d, t" becomes "%2, %1", so the date comes
    // first although the time is the first argument below. Every t and d is replaced, which means
    // the template cannot contain words with these letters.
    for (const char c : std::string(format.c_str())) {
        if (c == 't')
            shaped += "%1";
        else if (c == 'd')
            shaped += "%2";
        else
            shaped += c;
    }
    // Called while painting: an owner without the skin's formats shows the server's text.
    const auto* found = dynamic_cast<const gui::CSkinLS*>(&m_owner);
    if (!found)
        return utc;
    const auto& skin = *found;
    const CStringUtf8 date =
        skin.formatDateTime(utc, m_owner.getString("dlg.tournament-lobby.date-format"));
    const CStringUtf8 time =
        skin.formatTime(utc, m_owner.getString("dlg.tournament-lobby.time-format"));
    return formatWithStrings(CStringUtf8(shaped.c_str()), time, date);
}

// Formats a length of time. With wrap, the sign selects a past or a future phrase around the
// period; without it, the signed number goes to the formatter as it is.
CStringUtf8 CTournamentInfoTableHelper::periodText(std::int64_t seconds, bool wrap,
                                                   bool wholeMinutes) const {
    // Integer division cuts towards zero: 125 becomes 120 and -125 becomes -120. Since this
    // happens before the sign is tested, -30 becomes 0 and gets the future phrase.
    if (wholeMinutes)
        seconds = seconds / 60 * 60;
    if (!wrap)
        return formatDateTimePeriod(m_owner, seconds, false);
    // The phrase chosen below already tells past from future, so only the size of the period is
    // formatted.
    const CStringUtf8 period =
        formatDateTimePeriod(m_owner, seconds < 0 ? -seconds : seconds, false);
    return m_owner.getStringWithArg1(seconds < 0
                                         ? "dlg.tournament-lobby.lbl-tournament-time-period-past"
                                         : "dlg.tournament-lobby.lbl-tournament-time-period",
                                     period);
}

// The number is positive while the date is still ahead and negative once it has passed. A text
// that is no usable date gives an empty result rather than the "none" text.
CStringUtf8 CTournamentInfoTableHelper::timeUntilText(const CStringUtf8& utc, bool wrap,
                                                      bool wholeMinutes) const {
    std::int64_t seconds = 0;
    if (!isLobbyDate(utc) || !lobbySecondsBetween(utc, serverNow(), seconds))
        return {};
    return periodText(seconds, wrap, wholeMinutes);
}

// Describes one level's stakes, for both the current and the next level. Three questions pick the
// format: whether there is an ante, whether the game is a Chinese one (only the small amount
// counts there), and whether the game is played with antes alone. The big amount appears only in
// the two blinds formats.
CStringUtf8 CTournamentInfoTableHelper::stakesText(std::int64_t small, std::int64_t big,
                                                   std::int64_t ante) const {
    const CTournamentInfoEx& t = m_record;
    const bool stakesWord = (t.tournamentFlags & tournament_flags::kAnteOnly) || t.GT == 'S' ||
                            t.GT == 'T' || t.GT == 'R' || t.GT == 'K';
    const CStringUtf8 word = globalStrings().text(stakesWord ? "common-string.tournament.stakes"
                                                             : "common-string.tournament.blinds");
    const bool chinese = isChineseGameType(CGameParameters::makeDefault(t.GT).gameType);
    if (ante <= 0) {
        if (chinese)
            return m_owner.getStringWithArg1("common-string.table-stakes-chinese-fmt-ext",
                                             moneyText(small, 'T'));
        if (t.GT != 'K')
            return formatWithStrings(
                "%1 %2", word,
                m_owner.getStringWithArgs2("common-string.tournament.blinds-no-ante-fmt",
                                           moneyText(small, 'T'), moneyText(big, 'T')));
        return m_owner.getStringWithArg1("common-string.tournament.stakes-ante-only-no-ante-fmt",
                                         moneyText(small, 'T'));
    }
    if (chinese)
        return m_owner.getStringWithArgs2(
            "common-string.tournament.unit-cost-ante-fmt",
            m_owner.getStringWithArg1("common-string.table-stakes-chinese-fmt-ext",
                                      moneyText(small, 'T')),
            moneyText(ante, 'T'));
    // Reached only with a positive ante. The ante-only flag matters just here: without an ante,
    // such a tournament takes the plain blinds format above unless its game is 'K'.
    if ((t.tournamentFlags & tournament_flags::kAnteOnly) || t.GT == 'K')
        return m_owner.getStringWithArgs2("common-string.tournament.stakes-ante-only-fmt",
                                          moneyText(small, 'T'), moneyText(ante, 'T'));
    return formatWithStrings(
        "%1 %2", word,
        m_owner.getStringWithArgs3("common-string.tournament.blinds-fmt", moneyText(small, 'T'),
                                   moneyText(big, 'T'), moneyText(ante, 'T')));
}

// Shows the time left while the tournament is in state 'R' with row set 6 or 7, and otherwise the
// length of the late-registration period as configured.
CStringUtf8 CTournamentInfoTableHelper::lateRegistrationText() const {
    const CTournamentInfoEx& t = m_record;
    if (!(t.tournamentFlags & tournament_flags::kLateRegistration))
        return none();
    // The limit is cut to whole minutes, so 3630 seconds show as 3600. The running countdown
    // further down keeps its seconds.
    if ((m_kind != 6 && m_kind != 7) || t.state != 'R')
        return m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-late-registration-availability",
                                         periodText(t.lateRegistrationTimeLimit, false, true));
    const cdm::CTournamentsStore* store = m_parts.tournaments;
    if (t.numRegistered == 0 || !store)
        return none();
    const std::int32_t left =
        store->getEntryStatus(m_tournamentId, 0)
            .lateRegistrationSecondsLeft(static_cast<cdm::TournamentTime>(localNow()));
    return left > 0 ? m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-late-registration-finish",
                                                periodText(left, false, false))
                    : none();
}

// Formats the place that refresh() worked out as "place/count"; nothing is ranked here.
CStringUtf8 CTournamentInfoTableHelper::placeText() const {
    if (m_place == 0)
        return none();
    if (m_place < 0)
        return none();  // not in the list: no "-1/N"
    const CTournamentInfoEx& t = m_record;
    // In state 'D' the count is taken from the registrations minus the kicked players: place 3
    // with 120 registered and 5 kicked reads "3/115". Widening before the subtraction lets a
    // larger kicked count go negative, which max() then turns into 0.
    std::int64_t count = t.numPlayers;
    if (t.state == 'D')
        count = std::max<std::int64_t>(0, std::int64_t{t.numRegistered} - t.numPlayersKicked);
    return formatWithStrings("%1/%2", CStringUtf8::fromInt64(m_place),
                             CStringUtf8::fromInt64(count));
}

// Combines per-table figures into the largest, average and smallest stack, shown in that order. It
// walks over all tables of the tournament on each call, so it costs more than the other values.
CStringUtf8 CTournamentInfoTableHelper::stacksText() const {
    const CTournamentInfoEx& t = m_record;
    const cdm::CTournamentsStore* store = m_parts.tournaments;
    const cdm::CTablesStore* tables = m_parts.tables;
    if ((t.state != 'S' && t.state != 'R') || !store || !tables)
        return none();
    // Starts far above the expected stacks so that the first table's figure replaces it. It is
    // never displayed as such when no table is found, because that case returns earlier.
    std::int64_t smallest = 100000000000000000LL;
    std::int64_t largest = 0;
    std::int64_t sum = 0;
    std::int64_t found = 0;
    for (const std::uint32_t id : store->getTableIds(m_tournamentId)) {
        const CTableInfo table = tables->getTableInfo(id);
        // The returned id tells whether the store really had this table; one that it lacks must
        // not pull the figures towards empty values.
        if (table.tableId != id)
            continue;
        smallest = std::min(smallest, table.cash[0]);
        largest = std::max(largest, table.cash[1]);
        sum += table.cash[2];
        ++found;
    }
    if (found == 0)
        return none();
    // The middle figure is the mean of the tables' own figures, each table weighing the same: 1000
    // and 3000 give 2000 however many players sit at each. The check above keeps found from being
    // zero here.
    return m_owner.getStringWithArgs3("dlg.tournament-lobby.lbl-stacks-val",
                                      moneyText(largest, 'T'), moneyText(sum / found, 'T'),
                                      moneyText(smallest, 'T'));
}

// Gives the value for any row id, including ids that are in no row set, so each case checks its
// own flags and state instead of relying on chooseRowSet(). An unknown id gives an empty text.
CStringUtf8 CTournamentInfoTableHelper::valueText(std::int32_t id) const {
    const CTournamentInfoEx& t = m_record;
    const auto text = [this](const char* key) { return m_owner.getString(key); };
    const CStringUtf8 running = text("dlg.tournament-lobby.lbl-registration-running");
    const std::int64_t now = localNow();
    // Level times are amounts of seconds as they stood at this moment. What is left now is the
    // amount plus received minus now: 300 seconds received at 1000 are 200 at 1100.
    const std::int64_t received = m_level.receivedAt;
    switch (id) {
        case 1:
            return t.state == 'A' ? dateTimeText(t.regDate) : running;
        case 2:
            return t.state == 'A' ? timeUntilText(t.regDate, false, false) : running;
        case 3:
            return lateRegistrationText();
        case 4:
            if (t.TT == 'G')
                return text("dlg.tournament-lobby.sitandgo-tournament");
            return t.TT == 'S' ? dateTimeText(t.start) : text("dlg.tournament-lobby.manual-start");
        case 5:
            return t.TT == 'S' ? timeUntilText(t.start, false, false) : none();
        case 6:
            return m_owner.getStringWithArg1("dlg.tournament-lobby.sitandgo-tournament-start",
                                             CStringUtf8::fromUInt32(t.maxPl));
        case 7:
            return dateTimeText(t.start);
        case 8:
        case 9:
            return dateTimeText(t.le);
        case 10: {
            std::int64_t seconds = 0;
            if (!isLobbyDate(t.start) || !lobbySecondsBetween(serverNow(), t.start, seconds))
                return none();
            // The arguments above are in the order that gives the time since the start. In state
            // 'D' it is negated and wrapped to get the past phrase: a start 7200 seconds ago
            // becomes -7200. In other states it is shown as a plain running time.
            return periodText(t.state == 'D' ? -seconds : seconds, t.state == 'D', false);
        }
        case 11: {
            std::int64_t seconds = 0;
            if (!isLobbyDate(t.le) || !lobbySecondsBetween(t.le, serverNow(), seconds))
                return none();
            return periodText(seconds, true, false);
        }
        case 12: {
            const cdm::IDataModelBasics* basics = m_owner.modelBasics();
            const std::int64_t b =
                basics ? basics->clientConfig().get(&CMiniConfigValues::SynchronizedBreakInSeconds)
                       : 0;
            // The value is what remains of an hour after the break: a break of 300 seconds gives
            // 3300. A setting of 3600 or more would leave nothing, so it counts as no break, as
            // does a missing configuration.
            if (b == 0 || !(t.tournamentFlags & tournament_flags::kSynchronizedBreaks) ||
                3600 - b < 1)
                return none();
            return m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-break-time-val",
                                             periodText(3600 - b, false, false));
        }
        case 13:
            if (t.tournamentFlags & tournament_flags::kOnBreak)
                return m_owner.getStringWithArg1(
                    "dlg.tournament-lobby.lbl-is-on-break",
                    periodText(std::max<std::int64_t>(0, received + m_level.resumeTime - now),
                               false, false));
            if (m_level.breakTime < 1)
                return none();
            return periodText(std::max<std::int64_t>(0, m_level.breakTime + received - now), true,
                              false);
        case 14:
            return CStringUtf8::fromInt64(t.minPlrs);
        // Also reachable outside the list of set 9, the only set that contains this row.
        case 15:
            return CStringUtf8::fromInt64(t.maxPl);
        case 16:
            if ((t.tournamentFlags & tournament_flags::kRebuys) &&
                (t.tournamentFlags & tournament_flags::kAddOn))
                return text("dlg.tournament-lobby.lbl-rebuy-addon-allowed");
            return text((t.tournamentFlags & tournament_flags::kRebuys)
                            ? "dlg.tournament-lobby.lbl-rebuy-allowed"
                            : "dlg.tournament-lobby.lbl-rebuy-addon-disallowed");
        case 17:
            return m_owner.getStringWithArgs2(
                "dlg.tournament-lobby.lbl-tourn-money", moneyText(t.startFunds, 'T'),
                moneyText(rec::satAdd(t.buyIn, std::max<std::int64_t>(0, t.entryFee)), t.MT));
        case 18:
            return stakesText(m_level.smallBlind, m_level.bigBlind, m_level.ante);
        case 19: {
            const CStringUtf8 next =
                stakesText(m_level.nextSmallBlind, m_level.nextBigBlind, m_level.nextAnte);
            if (m_level.levelTime <= 0)
                return next;
            std::int64_t left = m_level.levelTime;
            // The level clock stands still during a break, so the received time is shown
            // unchanged. Otherwise it runs down: 600 seconds received at 1000 leave 350 at 1250.
            if (!(t.tournamentFlags & tournament_flags::kOnBreak))
                left = std::max<std::int64_t>(0, left + received - now);
            return m_owner.getStringWithArgs2("dlg.tournament-lobby.lbl-next-level-info-val",
                                              periodText(left, false, false), next);
        }
        case 20:
            return placeText();
        case 21: {
            const cdm::CTournamentsStore* store = m_parts.tournaments;
            const std::size_t tables = store ? store->getTableIds(m_tournamentId).size() : 0;
            // The longer text, with tables and remaining players, needs at least one known table;
            // until then only the number of registrations is shown.
            if ((t.state == 'S' || t.state == 'R') && tables > 0)
                return m_owner.getStringWithArgs3(
                    "dlg.tournament-lobby.lbl-entrants-val-full",
                    CStringUtf8::fromUInt32(t.numRegistered),
                    CStringUtf8::fromUInt32(static_cast<std::uint32_t>(tables)),
                    CStringUtf8::fromUInt32(t.numPlayers));
            return m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-entrants-val",
                                             CStringUtf8::fromUInt32(t.numRegistered));
        }
        case 22:
            return stacksText();
        case 23:
            return t.state == 'A' ? none() : CStringUtf8::fromUInt32(t.numRegistered);
        case 24:
            return t.state == 'S' || t.state == 'R' ? CStringUtf8::fromUInt32(t.numPlayers)
                                                    : none();
        case 25:
            return CStringUtf8::fromUInt32(t.tblSize);
        case 26:
            return gameSpeedConverter().byValue(static_cast<std::int32_t>(t.speed)).text;
        case 27: {
            const CStringUtf8 pool = formatTournamentPrizePool(t);
            return pool.isEmpty() ? none() : pool;
        }
        case 28:
            switch (t.entryMethod) {
                case 'B':
                    return text("dlg.tournament-lobby.lbl-entry-method.money-and-tickets");
                case 'M':
                    return text("dlg.tournament-lobby.lbl-entry-method.money-only");
                case 'T':
                    return text("dlg.tournament-lobby.lbl-entry-method.tickets-only");
                default:
                    return none();
            }
        case 29:
            return periodText(t.lvlTime, false, true);
        case 30:
            if (!(t.tournamentFlags & tournament_flags::kRebuys))
                return none();
            // Zero is not shown as a number but replaced by a fixed text.
            return t.numRebuyAllowed ? CStringUtf8::fromInt64(t.numRebuyAllowed)
                                     : text("dlg.tournament-lobby.lbl-rebuy-number-value");
        case 31: {
            if (!(t.tournamentFlags & tournament_flags::kRebuys))
                return none();
            CStringUtf8 cost = moneyText(t.rebuyChipsCost, t.MT);
            const char* tip = "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row";
            // The fee is shown apart from the price only if the strings have a text for it;
            // otherwise the cost stands without the fee.
            if (t.rebuyFee != 0 && m_owner.hasString(tip))
                cost = m_owner.getStringWithArgs2(tip, cost, moneyText(t.rebuyFee, t.MT));
            return m_owner.getStringWithArgs2("dlg.tournament-lobby.lbl-rebuy-price-value",
                                              moneyText(t.rebuyChipsAmount, 'T'), cost);
        }
        case 32:
            return (t.tournamentFlags & tournament_flags::kRebuys)
                       ? periodText(t.rebuyTimeLimit, false, false)
                       : none();
        case 33:
            return (t.tournamentFlags & tournament_flags::kRebuys)
                       ? CStringUtf8::fromInt64(t.numberOfRebuyMade)
                       : none();
        case 34:
            if (!(t.tournamentFlags & tournament_flags::kAddOn))
                return text("dlg.tournament-lobby.lbl-addon-available.no");
            // Unlike the rebuy price, the add-on's cost and fee are joined into a single amount.
            return m_owner.getStringWithArgs2(
                "dlg.tournament-lobby.lbl-addon-available.yes", moneyText(t.addonChipsAmount, 'T'),
                moneyText(rec::satAdd(t.addonChipsCost, t.addonFee), t.MT));
        case 35: {
            if (!(t.tournamentFlags & tournament_flags::kAddOn))
                return none();
            // The first entry with a positive time decides and later ones are not looked at.
            // During a break its stored seconds are shown as they are, otherwise the entry works
            // out what is left now.
            for (const auto& entry : m_entries)
                if (entry.secondsToRebuyPeriodEnd > 0)
                    return periodText(
                        (t.tournamentFlags & tournament_flags::kOnBreak)
                            ? entry.secondsToRebuyPeriodEnd
                            : entry.rebuySecondsLeft(static_cast<cdm::TournamentTime>(now)),
                        false, false);
            return none();
        }
        case 36:
            return (t.tournamentFlags & tournament_flags::kAddOn)
                       ? CStringUtf8::fromInt64(t.numberOfAddonMade)
                       : none();
        case 37: {
            const std::uint32_t timed = playingTimeLimit(t);
            // refresh() adds this row only for a non-zero limit, but the value can also be asked
            // for directly. Both outcomes have a fallback for string sets without these texts.
            if (timed == 0)
                return m_owner.hasString("dlg.tournament-lobby.lbl-timed-tourney.no")
                           ? text("dlg.tournament-lobby.lbl-timed-tourney.no")
                           : CStringUtf8("-");
            const CStringUtf8 period = periodText(timed, false, false);
            return m_owner.hasString("dlg.tournament-lobby.lbl-timed-tourney.yes")
                       ? m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-timed-tourney.yes",
                                                   period)
                       : period;
        }
        case 38: {
            const std::uint32_t timed = playingTimeLimit(t);
            if (timed == 0 || !isLobbyDate(t.start))
                return none();
            // The end is the start plus seatTime plus the playing limit: 18:00:00 with 120 and
            // 3600 seconds ends at 19:02:00. Both are widened first so that their sum cannot wrap.
            return timeUntilText(
                addLongSecondsToDateTime(t.start, std::int64_t{t.seatTime} + std::int64_t{timed}),
                false, false);
        }
        case 39:
            return m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-bounty-pool-value",
                                             moneyText(t.bnty_knockoutValue, t.bnty_MoneyType));
        case 40:
            return m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-progressive-knockout-value",
                                             moneyText(t.bnty_knockoutValue, t.bnty_MoneyType));
        default:
            return {};
    }
}

}  // namespace Zevaz::forms
