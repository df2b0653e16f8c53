/*
 * Turns a tournament record and the player's entries into what a details view shows and does: its
 * texts, the start row, the action buttons, and the flows for taking seats and re-entering. The
 * text, start-row and button helpers keep no state and hand back their results, so a panel can
 * call them again on each refresh. Only takeTournamentSeats and reEnterTournamentOnceAsked act on
 * the program, by opening tables, sending requests or asking the player. Both stop when the
 * store's record does not carry the id they were asked about.
 */
#include "lobby/shared/TournamentDetails.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <QPointer>

#include "app/manager/AppDialogs.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TournamentEntries.h"
#include "app/manager/TournamentNavigation.h"
#include "config/converters/EnumConverters.h"
#include "controls/form/Form.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/RecordMath.h"

#include "base/system/DateTime.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

bool withoutPotType(std::int32_t gameType) {
    return !namesPotType(gameType);
}

CStringUtf8 unregisterQuestionText(const cdm::CTournamentsStore& tournaments,
                                   const cdm::CTournamentQueries& registrations,
                                   std::uint32_t playerId, const CTournamentInfo& t,
                                   const ILocalizedTexts& texts) {
    bool withTicket = t.entryMethod == 'T';
    // The player may hold several entries; one with a ticket is enough for the ticket wording,
    // even when the tournament's own entry method is not 'T'.
    for (const CPlayerInTournamentInfo& player : tournaments.getPlayers(t.id))
        if (player.id == playerId && player.withTicket)
            withTicket = true;
    // A ticket comes back as a ticket, not as the buy-in the price names.
    if (withTicket)
        return fillPlaceholders(
            texts.getString("confirmation-message.tournament.unregister-with-ticket"), {t.name});
    // The count is raised to at least 1, so the question still names one entry when no entry to
    // unregister is counted.
    return askTournamentUnregisterText(
        t, std::max<std::uint32_t>(registrations.countEntriesToUnregister(t.id), 1));
}

CStringUtf8 tournamentInformationLine(const ILocalizedTexts& texts, const CTournamentInfoEx& t) {
    static const char* const kTemplateKey = "dlg.mainlobby.selected-tournament-info-text";
    CStringUtf8 pot;
    const CStringUtf8 potName = potTypeConverter().byValue(t.PT).text;
    // 'N' is tested first, so it gets its own wording whatever withoutPotType says of it. Other
    // games without a pot type leave the text empty, and its placeholder is filled with nothing.
    if (t.GT == 'N')
        pot = texts.getStringWithArg1("dlg.mainlobby.selected-tourn-pot-text-chinese", potName);
    else if (!withoutPotType(t.GT))
        pot = texts.getStringWithArg1("dlg.mainlobby.selected-tourn-pot-text", potName);
    CStringUtf8 bounty;
    if (t.bnty_useKnockout)
        bounty = CStringUtf8(" + ") + moneyText(t.bnty_knockoutValue, t.bnty_MoneyType);
    // The bundle's own wording decides whether the fee is shown apart from the buy-in.
    const bool feeApart = std::strchr(globalText(kTemplateKey).c_str(), '+') != nullptr;
    const std::int64_t fee = t.entryFee > 0 ? t.entryFee : 0;
    // The bounty is attached to the last money argument, and the numbering follows the wording.
    // With a "+", %1 is the buy-in, %2 the fee with the bounty and %3 the pot; without one, %1 is
    // the whole price with the bounty and %2 the pot.
    const std::vector<CStringUtf8> args =
        feeApart
            ? std::vector<CStringUtf8>{moneyText(t.buyIn, t.MT), moneyText(fee, t.MT) + bounty, pot}
            : std::vector<CStringUtf8>{moneyText(rec::satAdd(t.buyIn, fee), t.MT) + bounty, pot};
    return fillPercentArgs(texts.getString(kTemplateKey), args);
}

std::uint32_t paidPlaces(const PrizeRows& rows) {
    std::uint32_t places = 0;
    for (const CTournamentPrizeDistribution& row : rows) {
        const bool pays = row.mainPrizeAmount != 0 || row.secondPrizeAmount != 0 ||
                          row.satteliteTicket || row.specialPrize;
        // Both ends of a row count: paying rows 1-1, 2-3 and 4-10 give 1 + 2 + 7 = 10 places. A
        // row whose end lies before its start is skipped, since its difference could take places
        // away from the unsigned sum.
        if (pays && row.placeTo >= row.placeFrom)
            places += row.placeTo - row.placeFrom + 1;
    }
    return places;
}

bool isDateTimeSet(const CStringUtf8& text) {
    return !text.isEmpty() && text != zeroDateTime();
}

CStartRow startRow(const CTournamentInfo& tournament, const CStringUtf8& nowUtc) {
    CStartRow row;
    const char state = static_cast<char>(tournament.state);
    const char type = static_cast<char>(tournament.TT);
    row.applies = state == 'A' || state == 'G';
    if (!row.applies)
        return row;
    // These cases return before the day is compared, so sameDay stays false and dateShown() lets
    // their wording appear in the date label.
    if (type == 'G' || type == 'M' || !isDateTimeSet(tournament.start)) {
        row.date = type == 'G'   ? CStartRow::EDate::kSitAndGo
                   : type == 'M' ? CStartRow::EDate::kManual
                                 : CStartRow::EDate::kNoneValue;
        return row;
    }
    // The same UTC day: the first ten characters ("YYYY-MM-DD") agree.
    row.sameDay = nowUtc.byteSize() >= 10 && tournament.start.byteSize() >= 10 &&
                  std::memcmp(nowUtc.c_str(), tournament.start.c_str(), 10) == 0;
    std::int32_t seconds = 0;
    // timeDiff throws on text it cannot read. By then sameDay is set while start and date are
    // still kNone, so the row applies but names no text.
    try {
        seconds = timeDiff(tournament.start, nowUtc);
    } catch (const std::exception&) {
        return row;  // unreadable times: nothing more is written
    }
    if (seconds < 0)
        return row;
    row.secondsToStart = seconds;
    // The day is checked before the hour. At 23:50 a start at 00:10 is 1200 seconds away but on
    // another day, so it gives kDate. On the same day 3600 seconds still gives kInHour and 3601
    // gives kToday.
    if (!row.sameDay)
        row.date = CStartRow::EDate::kDate;
    else
        row.start = seconds <= 3600 ? CStartRow::EStart::kInHour : CStartRow::EStart::kToday;
    return row;
}

bool hasLateRegistration(const CTournamentInfoEx& tournament) {
    return tournament.TT == 'S' && tournament.lateRegistrationTimeLimit != 0;
}

CDetailsButtons detailsButtons(const CTournamentInfoEx& tournament,
                               const CDetailsButtonsInput& input) {
    CDetailsButtons out;
    const char state = static_cast<char>(tournament.state);
    const bool lateOpen = (tournament.tournamentFlags & kLateRegistrationOpen) != 0;
    // Re-entry is decided first and returns alone: while the last entry may re-enter, the
    // register, unregister and take-seat flags all stay false.
    if (input.registered && (tournament.tournamentFlags & kReEntryTournament) != 0 &&
        state == 'R' && input.lastEntryMayReEnter) {
        out.reEntryShown = out.reEntryEnabled = true;
        out.actionShown = true;
        return out;
    }
    // Enabling is stricter than showing. In state 'S' the register button is shown for every type
    // but enabled only for type 'S', and a pending request disables it without hiding it.
    out.registerEnabled = input.selected && !input.registered && input.configured &&
                          !input.registerPending &&
                          (state == 'G' || (state == 'S' && tournament.TT == 'S') ||
                           (state == 'R' && hasLateRegistration(tournament) && lateOpen));
    out.unregisterEnabled = input.selected && input.registered && input.configured &&
                            !input.unregisterPending && state == 'G';
    if (input.registered) {
        // A player whose entries are all out has no seat to take.
        out.takeSeatShown = (state == 'S' || state == 'R') && !input.allEntriesOut;
        out.takeSeatGoesToTable = out.takeSeatShown && input.everyPlayingEntrySeated;
        out.unregisterShown = state == 'G';
        out.actionShown = out.takeSeatShown || out.unregisterShown;
    } else {
        out.registerShown = state == 'G' || state == 'S' ||
                            (state == 'R' && hasLateRegistration(tournament) && lateOpen);
        out.actionShown = out.registerShown;
    }
    return out;
}

// Works in one pass over the pattern, so a "%" inside an argument is not expanded again. "%1 of
// %2, 5%%" with "3" and "9" gives "3 of 9, 5%".
CStringUtf8 fillPercentArgs(const CStringUtf8& pattern, const std::vector<CStringUtf8>& args) {
    std::string out;
    const std::string text = pattern.c_str();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;  // a trailing "%" is dropped
        const char next = text[++i];
        // Only one digit is read: "%12" is argument 1 followed by "2". A number beyond the
        // arguments prints as the bare digit, so "%3" with two arguments gives "3".
        const int index = next - '1';
        if (index >= 0 && index < static_cast<int>(args.size()))
            out += args[static_cast<std::size_t>(index)].c_str();
        else
            out += next;
    }
    return CStringUtf8(out.c_str());
}

void takeTournamentSeats(const CTournamentDetailsParts& parts, std::uint32_t tournamentId,
                         gui::IZevazDialog* requester) {
    const CTournamentInfoEx tournament = parts.tournaments.getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId || (tournament.state != 'S' && tournament.state != 'R'))
        return;
    std::vector<CPlayerInTournamentInfo> entries;
    parts.tournaments.getPlayerEntries(tournamentId, parts.basics.currentPlayerId(), entries);
    for (const CPlayerInTournamentInfo& entry : entries) {
        // An outLevel of -1 marks an entry still in play.
        if (entry.outLevel != -1)
            continue;
        if (entry.tableId != 0) {
            const CStringUtf8 key(std::to_string(entry.tableId).c_str());
            if (parts.dialogs.findZevazDialog(key, true))
                continue;
            const CTableInfoPermanent table = parts.tables.getTablePermanentInfo(entry.tableId);
            // Once the table's record is found, the entry is finished here whether or not the
            // table opens; no seating request follows a failed opening.
            if (table.tableId == entry.tableId) {
                if (parts.opener.openTable(table, entry.plEntryIdx, requester, true))
                    parts.dialogs.findZevazDialog(
                        cc::makeTableDialogKey((table.tableFlags & table_flags::kFastFold) != 0,
                                               table.tableId, false, entry.plEntryIdx),
                        true);
                continue;
            }
        }
        // Reached by an entry without a table, and also by one whose table has no matching record
        // in the store.
        parts.requests.requestTournamentConfirm(tournamentId, entry.plEntryIdx, requester);
    }
}

void reEnterTournamentOnceAsked(cc::CTournamentNavigation& navigation,
                                const cdm::CTournamentsStore& tournaments,
                                gui::IZevazDialog& window, std::uint32_t tournamentId) {
    scl::IForm* form = gui::toForm(&window);
    if (!window.modelBasics() || !form || !form->formWindow() || tournamentId == 0)
        return;
    const CTournamentInfoEx t = tournaments.getTournamentInfo(tournamentId);
    if (t.id != tournamentId)
        return;
    const CStringUtf8 price = moneyText(rec::satAdd(t.buyIn, t.entryFee), t.MT);
    const CStringUtf8 question = fillPercentArgs(window.getString("dlg.mainlobby.reentry-question"),
                                                 {getTournamentName(t), price});
    // The answer comes after this function has returned. The guarded pointer turns null when the
    // window's Qt object is destroyed, so the callback tests it before it touches the window. The
    // id is captured by value, so Yes applies to the tournament that was asked about even if
    // another is selected meanwhile.
    const QPointer<QObject> alive(form->formWindow()->qtObject());
    form->questionBoxAsync(question, window.getString("dlg.mainlobby.reentry-caption"),
                           [&navigation, &window, alive, tournamentId](int answer, bool) {
                               cdm::IDataModelBasics* m = alive ? window.modelBasics() : nullptr;
                               if (m && answer == scl::kModalYes)
                                   navigation.registerInTournament(tournamentId,
                                                                   m->currentPlayerId(), &window);
                           });
}

}  // namespace Zevaz::forms
