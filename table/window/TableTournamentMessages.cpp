/*
 * Shows a player's tournament result, offers him another entry and announces pocket-cards prizes.
 * The result is stored first and then boxed by showFinishedMessage(), whose answer callback may
 * close the window. That path and onTournamentOut() both end in offerReentry(), which posts
 * confirmReentry() when the entry qualifies. A Yes there sets m_reentryRequested, which the
 * result's callback reads to keep a spin-and-go window open. Answers arrive through callbacks that
 * may run after the window is gone, so they test a QPointer before touching any member.
 */
#include "table/window/TableTournamentMessages.h"

#include <QPointer>

#include <string>
#include <utility>

#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/TableModelParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kPocketCardsPrize = 1501;
constexpr std::int32_t kTournamentPocketCardsPrize = 1502;
constexpr std::int32_t kSitAndGo = 'G';
// The record's letter of a spin-and-go's prize pool (the room lists no tournament state 'P').
constexpr std::int32_t kSpinPrizePool = 'P';

// A whole decimal number, an optional minus first; at most 18 digits.
bool readDecimal(const CStringUtf8& text, std::int64_t& value) {
    const std::string digits = text.c_str();
    std::size_t at = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // Rejects an empty text and a lone minus. The largest 18-digit number fits in std::int64_t, so
    // the loop below cannot overflow.
    if (at == digits.size() || digits.size() - at > 18)
        return false;
    value = 0;
    for (; at < digits.size(); ++at) {
        // A failure here can leave a partial number in value: "12ab" returns false with 12 stored.
        // Callers must look at the result first.
        if (digits[at] < '0' || digits[at] > '9')
            return false;
        value = value * 10 + (digits[at] - '0');
    }
    if (digits[0] == '-')
        value = -value;
    return true;
}

}  // namespace

void CTableTournamentMessages::onTournamentOut(const CStringUtf8& text) {
    // A text that is not empty makes endPending() true, so a closing table knows the player's end
    // was told.
    m_outText = text;
    offerReentry();
}

void CTableTournamentMessages::showResult(const CStringUtf8& text) {
    m_finishedMessage = text;
    showFinishedMessage();
}

void CTableTournamentMessages::showFinishedMessage() {
    m_host.stopBoxAutoClose();
    m_host.refreshLevelArea();
    m_boxes.closeChildDialogs();
    // Set before m_finishedMessage is emptied below, so endPending() stays true without a gap
    // until the box is answered.
    m_windowFinished = true;
    const cdm::CTournamentsStore* tournaments = m_model.tournamentsStore;
    const std::uint32_t tournamentId = m_host.tournamentId();
    // A cash table or a missing store gives a default record instead of a lookup.
    const CTournamentInfoEx tournament = tournaments && tournamentId != 0
                                             ? tournaments->getTournamentInfo(tournamentId)
                                             : CTournamentInfoEx();
    // A spin-and-go is over for the player with his result: its window goes with the box,
    // unless he asked to enter again meanwhile.
    const bool spinOver =
        tournament.TT == kSitAndGo && tournament.prizeDistribution == kSpinPrizePool;
    // Becomes null when the window object is destroyed. The callback and the code after the box
    // check it before using this object, which the window owns.
    QPointer<QObject> alive(m_boxes.windowObject());
    // spinOver is fixed now, but m_reentryRequested is read when the box is answered, so a Yes
    // given while the box is open still counts.
    auto answered = [this, alive, spinOver] {
        if (!alive)
            return;
        m_windowFinished = false;
        // A table closed meanwhile told nothing over this box: the window goes with it.
        if ((spinOver && !m_reentryRequested) || m_host.isClosing())
            m_host.post([this] {
                m_host.closeWindow("the tournament is over for the player at this table");
            });
    };
    const CStringUtf8 text = m_finishedMessage;
    // The text moves to a local and the member is emptied before the box opens, so this result no
    // longer counts as waiting to be shown.
    m_finishedMessage = CStringUtf8();
    const CStringUtf8 caption = m_host.text("dlg.tourskinmsgbox.caption");
    // The plain box is the fallback when the skinned one is not shown. Its button code is dropped,
    // as any way of closing it counts as the answer.
    if (!m_boxes.showSkinnedBox("/tourskinmsgbox", text, caption, answered))
        m_boxes.showBox(text, caption, [answered](int) { answered(); });
    if (alive)
        offerReentry();
}

void CTableTournamentMessages::offerReentry() {
    const cdm::IDataModelBasics* model = m_model.basics;
    const std::uint32_t tournamentId = m_host.tournamentId();
    CClientGameStateBase latest;
    if (!model || tournamentId == 0 || !m_host.latestState(latest))
        return;
    const CTournamentInfoEx tournament = m_model.tournamentsStore->getTournamentInfo(tournamentId);
    // A nonzero m_reentryOfferedGame stops every later offer, as nothing in this class sets it
    // back to 0. Being out and then seeing the result therefore does not ask twice.
    if ((tournament.state != 'S' && tournament.state != 'R') || m_reentryOfferedGame != 0 ||
        !m_model.lobbyServer->isConnected() || model->currentPlayerId() == 0 ||
        (tournament.tournamentFlags & tournament_flags::kReEntry) == 0)
        return;
    const std::uint32_t entries =
        m_model.tournamentQueries->countPlayerEntriesInTournament(tournamentId);
    // Entries are numbered from 0, so three entries make the last one number 2. With none, entries
    // - 1 would wrap around to the largest unsigned value.
    if (entries == 0)
        return;
    const cdm::CTournamentEntryStatus status =
        m_model.tournamentsStore->getEntryStatus(tournamentId, entries - 1);
    if (!status.isReEntryPeriodActive || !status.reEntryAllowedPersonal)
        return;
    // Noted before the question is posted, so a second call arriving before it opens is already
    // turned away.
    m_reentryOfferedGame = latest.gameId;
    m_host.post([this] { confirmReentry(); });
}

void CTableTournamentMessages::confirmReentry() {
    // The table plays on while the question waits for its answer.
    QPointer<QObject> alive(m_boxes.windowObject());
    m_boxes.askQuestion(m_host.text("confirmation-message.tournament.reentry"),
                        m_host.text("dlg.messagebox-caption.reentry"), [this, alive](int code) {
                            if (!alive || code != scl::kModalYes)
                                return;
                            // Set before the registration starts, so that a result box answered
                            // from now on leaves the window open. It stays set until
                            // forgetReentryRequest().
                            m_reentryRequested = true;
                            m_host.reenter();
                        });
}

void CTableTournamentMessages::onCustomTableText(const cdm::CNotification& notification) {
    const std::int32_t type = notification.intParam();
    // Other codes are ignored. Trimming turns a text of blanks into an empty one, for which no box
    // is shown.
    if (type == kPocketCardsPrize || type == kTournamentPocketCardsPrize)
        showPocketCardsPrize(notification.tag().trimmed(), type == kTournamentPocketCardsPrize);
}

// The text means different things by kind. At a cash table "5" is a count and gets the wording for
// that number, while other text goes into a general phrase. In a tournament "42" is looked up as a
// player id and replaced by the seated name; at an anonymous table, or when nobody of that id sits
// here, "42" itself is shown.
void CTableTournamentMessages::showPocketCardsPrize(const CStringUtf8& text, bool tournament) {
    if (text.isEmpty())
        return;
    CStringUtf8 prize = text;
    std::int64_t number = 0;
    const bool isNumber = readDecimal(text, number);
    if (!tournament) {
        prize = isNumber
                    ? formatWithArg1(
                          m_host.text(pluralEndingKey("common-string.number-of-additional-keys",
                                                      globalStrings().currentQualifier(), number)),
                          CStringUtf8::fromInt64(number))
                    : formatWithArg1(
                          m_host.text("common-string.pocket-cards-combination-prize.keys"), text);
    } else if (isNumber && number > 0 && (m_host.tableFlags() & table_flags::kAnonymous) == 0) {
        // A seated player's id names him.
        const CStringUtf8 name = m_host.seatedName(static_cast<std::uint64_t>(number));
        if (!name.isEmpty())
            prize = name;
    }
    const CStringUtf8 base = tournament ? "common-string.tournament-pocket-cards-combination-prize"
                                        : "common-string.pocket-cards-combination-prize";
    const CStringUtf8 layout =
        tournament ? "/tournament_pocket_cards_prize_msgbox" : "/pocket_cards_prize_msgbox";
    const CStringUtf8 shown = formatWithArg1(m_host.text(base + ".text"), prize);
    const CStringUtf8 caption = m_host.text(base + ".caption");
    // The layout is looked up before it is opened, and either test failing leads to the plain box,
    // so the prize is told in any skin.
    if (!m_boxes.skinnedBoxExists(layout) || !m_boxes.showSkinnedBox(layout, shown, caption, {}))
        m_boxes.showBox(shown, caption, {});
}

}  // namespace Zevaz::forms
