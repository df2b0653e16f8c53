/*
 * Turns the store's level record into the texts and visibility of the level labels, and announces
 * a raised level. updateStakesTexts() measures how long ago the record was received, takes that
 * from each stored offset, writes the labels and passes four remaining times to
 * updateCountdownLabel(), which leaves at most one of them on show. No choice is stored:
 * timeLabelsExist() and timeLabelShown() read it back from the labels themselves.
 * CTableLevelAnnouncement works apart from this, remembering one level number and arming a delayed
 * message when a higher one arrives.
 */
#include "table/window/TableTournamentLevel.h"

#include <algorithm>
#include <utility>

#include "controls/window/Window.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TournamentInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PokerTableRules.h"
#include "table/window/TableBinding.h"
#include "table/window/TournamentCountdown.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The level labels the common window binds: titles and values in pairs.
constexpr int kLevelLabelIds[] = {11636, 11637, 11638, 11639, 11640,
                                  11641, 11642, 11643, 11644, 11645};
constexpr int kBreakTimeTitleId = 11644;
constexpr int kBreakTimeId = 11645;

// The labels and the announcement share this formatting, so the same stake reads alike in both.
CStringUtf8 chips(std::int64_t amount) {
    return utils::formatFunds(amount, 'T', true, true, false);
}

}  // namespace

void CTableTournamentLevel::updateStakesTexts() {
    const auto& parts = m_binding.modelParts();
    const cdm::CTournamentsStore* tournaments = parts.tournamentsStore;
    const std::uint32_t tournamentId = m_binding.table().tour;
    // This must come before gameData() is used, because a host that is not ready may have no game
    // data. Returning here leaves texts, visibility and timer as they were.
    if (tournamentId == 0 || !tournaments || !m_host.isReady())
        return;
    const CTournamentInfoEx tournament = m_binding.gameData()->tournamentInfo();
    const std::int32_t game = m_binding.currentGameType();
    const std::uint32_t tableFlags = m_binding.table().tableFlags;
    const ILocalizedTexts& texts = m_texts;
    CTournamentLevelInfo level = tournaments->getLevelInfo(tournamentId);
    // Works on the local record, before hasLevel and the texts below read it.
    applyLevelStandIns(level, game, tableFlags, m_binding.table().smallBlind,
                       m_binding.table().bigBlind);
    // Both parts are needed: -1 stands for no level, and without a receipt time there is nothing
    // to measure the elapsed time from.
    const bool hasLevel = level.level != -1 && level.receivedAt != 0;
    const bool running = hasLevel && m_binding.gameData()->drawingState->tablePauseType == 'N' &&
                         (tournament.state == 'S' || tournament.state == 'R');
    // A level that tells no break ahead (its offset 0) has no break to count down to.
    const bool breakTold = level.breakTime > 0;
    // Set again on each pass, so the pass that first finds the tournament paused or ended also
    // stops the timer.
    m_host.runStakesTimer(running);
    const std::int64_t now = parts.tournamentTimeNow();
    // Stored times are offsets from the moment of receipt. With receivedAt 1000, now 1120 and
    // levelTime 300, elapsed is 120 and left() gives 180; at now 1400 the difference is -100 and
    // left() gives 0.
    const std::int64_t elapsed = hasLevel ? now - level.receivedAt : 0;
    const auto left = [&](std::int64_t offset) {
        return std::max<std::int64_t>(0, offset - elapsed);
    };
    const auto label = [this](int id) { return m_host.levelLabel(id); };
    const auto setText = [&](int id, const CStringUtf8& text) {
        if (scl::IWindow* w = label(id))
            w->setText(text);
    };
    // Levels count from 0 in the record and from 1 on the label. A missing level would read 0
    // here, but running is then false and the loop below hides the label.
    setText(11637, CStringUtf8::fromInt64(level.level + 1));
    setText(11639, tournamentStakesText(texts, game, tableFlags, chips(level.smallBlind),
                                        chips(level.bigBlind), chips(level.ante), level.ante > 0));
    setText(11641, tournamentStakesText(texts, game, tableFlags, chips(level.nextSmallBlind),
                                        chips(level.nextBigBlind), chips(level.nextAnte),
                                        level.nextAnte > 0));
    setText(11643, formatDurationShort(left(level.levelTime), texts));
    // A bare time for skins that have a separate title label. With the countdown labels present,
    // updateCountdownLabel() writes title and time together when it picks the break.
    setText(kBreakTimeId, formatDurationShort(left(level.breakTime), texts));
    scl::IWindow* playLabel = m_host.playTimeLabel();
    scl::IWindow* lateLabel = m_host.lateRegistrationLabel();
    const bool countdownLabels =
        playLabel && playLabel->isCreated() && lateLabel && lateLabel->isCreated();
    for (const int id : kLevelLabelIds) {
        // Where the skin has the countdowns, the break's countdown reads with its own title
        // ("Break in:4m 0s"): the title label beside it would say it twice.
        if (countdownLabels && id == kBreakTimeTitleId) {
            if (scl::IWindow* w = label(id))
                w->show(false);
            continue;
        }
        // The visibility is left alone here because the AllZero case of updateCountdownLabel()
        // looks for a label still on show; hiding this one first would lose it its place.
        if (!running && countdownLabels && id == kBreakTimeId)
            continue;
        const bool breakLabel = id == kBreakTimeId || id == kBreakTimeTitleId;
        if (scl::IWindow* w = label(id))
            w->show(running && (breakTold || !breakLabel));
    }
    // Without the countdown labels updateCountdownLabel() is not reached, so the two areas it
    // would otherwise refresh are refreshed here.
    if (!countdownLabels) {
        m_host.updatePrizeSharing();
        m_host.updateRebuyInfo();
        return;
    }
    // On a pause the three labels are hidden ahead of the choice, so an AllZero result finds none
    // of them to keep. A countdown picked below can still show its own label again.
    if (!running && m_binding.gameData()->drawingState->tablePauseType != 'N') {
        for (scl::IWindow* w : {label(kBreakTimeId), playLabel, lateLabel})
            if (w)
                w->show(false);
    }
    const cdm::CTournamentEntryStatus entry =
        tournaments->getEntryStatus(tournamentId, m_binding.entry());
    const auto time = static_cast<cdm::TournamentTime>(now);
    // Counts only in state 'S': in state 'R' the result is 0 even if the entry still has seconds
    // left. The max() turns a period already over into 0.
    const std::int64_t lateRegistration =
        (tournament.tournamentFlags & tournament_flags::kLateRegistration) != 0 &&
                tournament.state == 'S' && tournament.lateRegistrationTimeLimit != 0
            ? std::max(0, entry.lateRegistrationSecondsLeft(time))
            : 0;
    const std::int64_t rebuy = (tournament.tournamentFlags & tournament_flags::kRebuys) != 0
                                   ? std::max(0, entry.rebuySecondsLeft(time))
                                   : 0;
    // The play countdown runs on resumeTime, not on the levelTime shown in label 11643.
    updateCountdownLabel(left(level.resumeTime), left(level.breakTime), lateRegistration, rebuy);
}

// Expects times already cut off at 0, as left() and the max() calls deliver them. Each branch
// settles the labels first, and the prize sharing is refreshed last whatever was chosen.
void CTableTournamentLevel::updateCountdownLabel(std::int64_t play, std::int64_t breakTime,
                                                 std::int64_t lateRegistration,
                                                 std::int64_t rebuy) {
    const ILocalizedTexts& texts = m_texts;
    scl::IWindow* breakLabel = m_host.levelLabel(kBreakTimeId);
    scl::IWindow* playLabel = m_host.playTimeLabel();
    scl::IWindow* lateLabel = m_host.lateRegistrationLabel();
    scl::IWindow* rebuyLabel = m_host.rebuyTimer();
    // A countdown of the time labels (or none near) takes the rebuy countdown's place too.
    const auto showOnly = [&](scl::IWindow* shown, const char* titleKey, std::int64_t seconds) {
        for (scl::IWindow* w : {breakLabel, playLabel, lateLabel}) {
            if (!w || !w->isCreated())
                continue;
            // Only the chosen label gets a new text. Nothing is put between title and time, so any
            // space has to come from the localized title.
            if (w == shown)
                w->setText(texts.getString(titleKey) + formatDurationShort(seconds, texts));
            w->show(w == shown);
        }
        for (scl::IWindow* w : {m_host.rebuyTimerTitle(), rebuyLabel})
            if (w && w->isCreated())
                w->show(false);
    };
    switch (chooseCountdown(play, breakTime, lateRegistration, rebuy)) {
        case ECountdown::Play:
            showOnly(playLabel, "dlg.table.play-time-title", play);
            break;
        case ECountdown::Break:
            showOnly(breakLabel, "dlg.table.break-time-title", breakTime);
            break;
        case ECountdown::LateRegistration:
            showOnly(lateLabel, "dlg.table.late-registration-time-title", lateRegistration);
            break;
        case ECountdown::Rebuy:
            // The time labels go first, so that timeLabelShown() no longer claims the place when
            // the rebuy area is refreshed.
            for (scl::IWindow* w : {breakLabel, playLabel, lateLabel})
                if (w && w->isCreated())
                    w->show(false);
            m_host.updateRebuyInfo();
            break;
        case ECountdown::AllZero: {
            // The label on show keeps its place with 0.
            const std::pair<scl::IWindow*, const char*> labels[] = {
                {breakLabel, "dlg.table.break-time-title"},
                {playLabel, "dlg.table.play-time-title"},
                {lateLabel, "dlg.table.late-registration-time-title"}};
            bool kept = false;
            // The first visible label in the order break, play, late registration is kept and the
            // loop stops, so a single label is set to 0.
            for (const auto& [w, key] : labels)
                if (w && w->isCreated() && w->isVisible()) {
                    w->setText(texts.getString(key) + formatDurationShort(0, texts));
                    kept = true;
                    break;
                }
            // Else the rebuy countdown on show keeps its place.
            if (!kept && rebuyLabel && rebuyLabel->isCreated() && rebuyLabel->isVisible())
                rebuyLabel->setText(formatDurationShort(0, texts));
            break;
        }
        case ECountdown::None:
            // Null labels are skipped in showOnly(), so none matches nullptr: all are hidden and
            // the empty key is never looked up.
            showOnly(nullptr, "", 0);
            break;
    }
    m_host.updatePrizeSharing();
}

// Relies on the host never returning null for these two labels; a skin without them is told by
// isCreated().
bool CTableTournamentLevel::timeLabelsExist() const {
    return m_host.playTimeLabel()->isCreated() && m_host.lateRegistrationLabel()->isCreated();
}

// The break label may be null, unlike the other two, and without it the answer is false whatever
// they show.
bool CTableTournamentLevel::timeLabelShown() const {
    scl::IWindow* breakLabel = m_host.levelLabel(kBreakTimeId);
    return breakLabel && (m_host.playTimeLabel()->isVisible() ||
                          m_host.lateRegistrationLabel()->isVisible() || breakLabel->isVisible());
}

void CTableLevelAnnouncement::refresh() {
    const cdm::CTournamentsStore* tournaments = m_host.tournaments();
    const std::uint32_t tournament = m_host.tournamentId();
    // Takes effect once: after a level is adopted, later calls return here. A record not yet
    // received leaves -1 in place, so the next call tries again.
    if (tournament == 0 || m_announcedLevel >= 0 || !tournaments)
        return;
    const CTournamentLevelInfo level = tournaments->getLevelInfo(tournament);
    if (level.receivedAt != 0)
        m_announcedLevel = level.level;
}

void CTableLevelAnnouncement::onLevelChanged() {
    const cdm::CTournamentsStore* tournaments = m_host.tournaments();
    if (!tournaments)
        return;
    const CTournamentLevelInfo level = tournaments->getLevelInfo(m_host.tournamentId());
    // With 2 announced, level 3 arms the timer. With -1, level 3 is only recorded, and a step back
    // from 3 to 2 is recorded silently too, so a later 3 is announced again.
    if (m_announcedLevel >= 0 && m_announcedLevel < level.level) {
        // The stakes, game type and flags are fixed now, while the texts are held by reference, so
        // the sentence is built in the language in use when it is said. The texts object must
        // outlive m_saying.
        m_saying = [&texts = m_host.texts, game = m_host.gameType(), flags = m_host.tableFlags(),
                    small = chips(level.smallBlind), big = chips(level.bigBlind),
                    ante = chips(level.ante), hasAnte = level.ante > 0] {
            return levelRaisedText(texts, game, flags, small, big, ante, hasAnte);
        };
        m_host.armTimer(kDelayMs, m_saying());
    }
    // Recorded even when nothing was announced, so that the next change is compared with this
    // level.
    m_announcedLevel = level.level;
}

CTableLevelAnnouncement::Saying CTableLevelAnnouncement::saying(
    const CStringUtf8& timerText) const {
    // Preferred over the timer's text, which was made when the timer was armed and keeps the
    // language of that moment.
    if (m_saying)
        return m_saying;
    // Captured by value, since the returned function can outlive the argument.
    return [timerText] { return timerText; };
}

}  // namespace Zevaz::forms
