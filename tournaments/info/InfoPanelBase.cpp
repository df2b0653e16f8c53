/*
 * Common ground of the tournament info panels: it reads the tournament's record, and keeps the
 * rows as pairs of key and label. Text and visibility changes go through rowLabel, which gives
 * null for a label that is missing or has no window yet, so panels can write rows their layout
 * lacks. Changing the tournament id restarts the refresh timer when the panel's window exists.
 */
#include "tournaments/info/InfoPanelBase.h"

#include <QFontMetrics>

#include <algorithm>

#include "base/logging/Logger.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TournamentTexts.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {
kel::base::logging::CLogger s_log("Forms.TournamentInfoPanels");
}

void ITournamentLobbyInfoPanelBase::fitCaptionWidth(scl::IStatic* label) {
    // Only a label with images is fitted; other labels keep the width from their layout.
    if (!label || label->images().isEmpty())
        return;
    scl::IWindow& window = label->window();
    const CStringUtf8 text = window.text();
    if (text.isEmpty())
        return;
    scl::CPosition position = label->control().position();
    position.hasWidth = true;
    position.w = window.measureText(text, position.w, nullptr).w;
    label->control().setPosition(position);
}

void ITournamentLobbyInfoPanelBase::refreshGuarded() {
    try {
        // An exception stops the refresh halfway: rows already written keep their new texts, and
        // the rest keep the old ones.
        refresh();
    } catch (const std::exception& e) {
        KEL_LOG_WARN(s_log, "Tournament ", tournamentId, ": info panel not refreshed: ", e.what());
    }
}

void ITournamentLobbyInfoPanelBase::setTournamentId(std::uint32_t id) {
    // Returning early for the same id avoids a restart, which panels may use to forget what they
    // tracked.
    if (id == tournamentId)
        return;
    tournamentId = id;
    if (panelWindowExists())
        startRefreshTimer();
}

// Without a store the result is a default record, so callers need no null test.
CTournamentInfoEx ITournamentLobbyInfoPanelBase::tournamentRecord() const {
    return parts.tournaments ? parts.tournaments->getTournamentInfo(tournamentId)
                             : CTournamentInfoEx();
}

CTournamentInfoEx ITournamentLobbyInfoPanelBase::readTournament() {
    CTournamentInfoEx record = tournamentRecord();
    if (displayState == 'U')
        displayState = tournamentLobbyState(record);
    return record;
}

void ITournamentLobbyInfoPanelBase::addRow(const CStringUtf8& key) {
    // A repeated key is ignored, and a new one starts with a null label.
    if (std::none_of(rows.begin(), rows.end(),
                     [&key](const auto& row) { return row.first == key; }))
        rows.emplace_back(key, nullptr);
}

scl::IStatic* ITournamentLobbyInfoPanelBase::rowLabel(const CStringUtf8& key) const {
    for (const auto& row : rows)
        if (row.first == key)
            return row.second && row.second->window().isCreated() ? row.second.get() : nullptr;
    return nullptr;
}

// With a line spacing of 16, a label 32 high gets word wrap and one 31 high does not. Wrapping is
// not switched off again here.
void ITournamentLobbyInfoPanelBase::setRowText(const CStringUtf8& key, const CStringUtf8& text) {
    scl::IStatic* label = rowLabel(key);
    if (!label)
        return;
    scl::IWindow& window = label->window();
    window.setText(text);
    // A label the skin made two lines tall or more breaks a long text into them (a German
    // announcement ran past the panel's edge).
    if (window.isCreated() &&
        window.getClientRect().h >= 2 * QFontMetrics(window.font().qfont()).lineSpacing())
        label->setWordWrap(true);
}

void ITournamentLobbyInfoPanelBase::showRow(const CStringUtf8& key, bool show) {
    if (scl::IStatic* label = rowLabel(key))
        label->window().show(show);
}

void ITournamentLobbyInfoPanelBase::setAndShow(const CStringUtf8& valueKey,
                                               const CStringUtf8& captionKey,
                                               const CStringUtf8& text) {
    // Without a value label the caption is left untouched too.
    if (!rowLabel(valueKey))
        return;
    setRowText(valueKey, text);
    showRow(valueKey, !text.isEmpty());
    showRow(captionKey, !text.isEmpty());
}

CStringUtf8 ITournamentLobbyInfoPanelBase::orNone(const CStringUtf8& text) const {
    return text.isEmpty() ? panelDialog().getString("common-string.none-value") : text;
}

CStringUtf8 ITournamentLobbyInfoPanelBase::rebuysAndReEntriesText(const CTournamentInfoEx& t,
                                                                  const CStringUtf8& key) const {
    const gui::IZevazDialog& texts = panelDialog();
    const CStringUtf8 none = orNone({});
    // maxEntries includes the first entry, so 3 gives 2 re-entries; the test for 0 prevents an
    // unsigned wrap. The flag without a time limit reads as none.
    const CStringUtf8 reEntries =
        (t.tournamentFlags & tournament_flags::kReEntry) && t.reEntryTimeLimit != 0
            ? CStringUtf8::fromUInt32(t.maxEntries > 0 ? t.maxEntries - 1 : 0)
            : none;
    CStringUtf8 rebuys = none;
    // An allowed number of 0 is shown as a text of its own, not as the digit.
    if (t.tournamentFlags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys))
        rebuys = t.numRebuyAllowed != 0
                     ? CStringUtf8::fromUInt32(t.numRebuyAllowed)
                     : texts.getString("dlg.tournament-lobby.lbl-rebuy-number-value");
    return texts.getStringWithArgs2(key, rebuys, reEntries);
}

}  // namespace Zevaz::forms
