/*
 * Writes the information text of a table from scratch on a build() call: the edit is cleared, a
 * tournament or a cash writer fills it depending on whether the table carries a tournament id, and
 * the games of a mixed game follow at the end. Both writers append to the same edit and hand the
 * mixed game's name back through a reference parameter, where an empty name means no list.
 * Tournament figures are read afresh from the store on each build, except the player's place,
 * which placeOf keeps in m_ranked together with the list revision it was counted from. The scroll
 * position is saved before the clear and restored as the last step.
 */
#include "table/panels/text/TableInformationText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/richedit/RichEdit.h"
#include "controls/window/Window.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

CStringUtf8 tournamentChips(std::int64_t amount) {
    return formatFunds(amount, 'T', true, true, false);
}

// The cast crosses from the edit interface to the window interface of the same object. A null edit
// casts to null, so it reads as not created.
bool informationEditCreated(scl::IRichEdit* edit) {
    auto* window = dynamic_cast<scl::IWindow*>(edit);
    return window && window->isCreated();
}

}  // namespace

// The order of the tests matters: a unit-cost game keeps its form even when the table is flagged
// ante-only. Only the blinds forms use second. With first 50, second 100 and ante 10 the blinds
// form gets all three amounts, the ante-only form gets 50 and 10, and the unit-cost form also gets
// 50 and 10.
CStringUtf8 tournamentStakesText(const ILocalizedTexts& texts, std::int32_t letter, bool anteOnly,
                                 std::int64_t first, std::int64_t second, std::int64_t ante) {
    if (isUnitCostGameType(letter)) {
        // The unit cost is a finished text of its own, which becomes the first argument of the
        // form with an ante.
        const CStringUtf8 unit = texts.getStringWithArg1(
            "common-string.table-stakes-chinese-fmt-ext", tournamentChips(first));
        if (ante > 0)
            return texts.getStringWithArgs2("common-string.tournament.unit-cost-ante-fmt", unit,
                                            tournamentChips(ante));
        return unit;
    }
    // Letter K takes the ante-only form even without the table flag.
    if (anteOnly || letter == 'K') {
        if (ante > 0)
            return texts.getStringWithArgs2("common-string.tournament.stakes-ante-only-fmt",
                                            tournamentChips(first), tournamentChips(ante));
        return texts.getStringWithArg1("common-string.tournament.stakes-ante-only-no-ante-fmt",
                                       tournamentChips(first));
    }
    if (ante > 0)
        return texts.getStringWithArgs3("common-string.tournament.blinds-fmt",
                                        tournamentChips(first), tournamentChips(second),
                                        tournamentChips(ante));
    return texts.getStringWithArgs2("common-string.tournament.blinds-no-ante-fmt",
                                    tournamentChips(first), tournamentChips(second));
}

void CTableInformationText::append(const CStringUtf8& text) {
    m_edit->appendText(text);
}

void CTableInformationText::build() {
    // Checked before the clear, so a call that comes too early leaves the edit as it was.
    if (!informationEditCreated(m_edit) || !m_gameData || !m_texts)
        return;
    m_edit->saveScrollPosition();
    m_edit->clear();
    CStringUtf8 mixedName;
    if (m_gameData->tableInfo.tour != 0)
        buildTournament(mixedName);
    else
        buildCash(mixedName);
    // A writer that returned early may have left the name empty, and then no title is written.
    if (!mixedName.isEmpty()) {
        append(m_texts->getStringWithArg1("dlg.table.info.mixed-game-type-list-title", mixedName) +
               "\n");
        m_edit->setItalic(true);
        std::vector<CMixedGameItem> games;
        // Without the basics the title stands alone, with no games below it.
        if (const cdm::IDataModelBasics* basics = m_gameData->modelParts.basics)
            games = basics->clientConfig().mixedGames().gamesOf(mixedName);
        for (const CMixedGameItem& game : games)
            append(fillPlaceholders("  - %1 %2%3",
                                    {gameTypeConverter().byValue(game.gameType).text,
                                     potTypeConverter().byValue(game.potType).text, "\n"}));
        // Later text goes into the same edit, so italic must not outlast the list.
        m_edit->setItalic(false);
    }
    // The cursor left at the end would scroll a text built while hidden to its last line
    // when it is first shown: the player reads it from its start.
    m_edit->setCursorPosition(0);
    // Stays behind the cursor move, which can itself scroll the view away from the saved place.
    m_edit->restoreScrollPosition();
}

// Sets mixedName at the very end, so an unknown tournament yields neither figures nor a list of
// games. Only state 'R' gets stakes, place and level lines; 'S' gets the seating line, and other
// states just the note about the lobby.
void CTableInformationText::buildTournament(CStringUtf8& mixedName) {
    const CTableModelParts& model = m_gameData->modelParts;
    if (!model.tournamentsStore)
        return;
    const std::uint32_t id = m_gameData->tableInfo.tour;
    const CTournamentInfoEx t = model.tournamentsStore->getTournamentInfo(id);
    if (t.id == 0)
        return;
    const std::int32_t letter = m_gameData->tableInfo.GT;
    const bool unitCost = isUnitCostGameType(letter);
    const bool anteOnly = (m_gameData->tableInfo.tableFlags & table_flags::kAnteOnly) != 0;
    const std::uint32_t timeout =
        model.basics->clientConfig().get(&CMiniConfigValues::TmpDisconnectTimeout);
    if (t.state == 'R') {
        const CTournamentLevelInfo level = model.tournamentsStore->getLevelInfo(id);
        append(m_texts->getStringWithArg1(
                   unitCost ? "dlg.table.info.tourn-curr-unit-cost"
                            : "dlg.table.info.tourn-curr-stakes",
                   tournamentStakesText(*m_texts, letter, anteOnly, level.smallBlind,
                                        level.bigBlind, level.ante)) +
               "\n");
        // A client who merely watches has no seat here and gets no place line.
        if (m_gameData->drawingState && m_gameData->drawingState->clientIdx != kNoSeat) {
            if (std::uint64_t place = placeOf(id, model.basics->currentPlayerId()); place != 0) {
                // The place is counted from the player list while numPlayers comes from the
                // tournament's record, and the two may disagree for a moment. A counted place of
                // 12 with 10 players is shown as 10 of 10.
                place = std::min<std::uint64_t>(place, t.numPlayers);
                append(m_texts->getStringWithNumbers2("dlg.table.info.tourn-curr-place", place,
                                                      t.numPlayers) +
                       "\n");
            }
        }
        if (timeout != 0)
            append(m_texts->getStringWithNumber("common-string.table.additional-time", timeout) +
                   "\n");
        // The level's length counts from the moment its data arrived. Length 600 received at 1000
        // leaves 150 at time 1450; at 1700 the result would be -100 and is held at 0 until the
        // next level's data comes.
        const std::int64_t remaining = std::max<std::int64_t>(
            0, std::int64_t{level.levelTime} + level.receivedAt - model.tournamentTimeNow());
        append(m_texts->getStringWithArgs2(
                   unitCost ? "dlg.table.info.tourn-next-level-unit-cost"
                            : "dlg.table.info.tourn-next-level-blinds",
                   formatDurationShort(remaining, *m_texts),
                   tournamentStakesText(*m_texts, letter, anteOnly, level.nextSmallBlind,
                                        level.nextBigBlind, level.nextAnte)) +
               "\n");
    } else if (t.state == 'S') {
        append(m_texts->getString("dlg.table.info.tourn-seating") + "\n");
    }
    append(m_texts->getString("dlg.table.info.tourn-additional-info-is-in-lobby") + "\n");
    mixedName = t.mixedGameTypeName;
}

// The answer is one plus the number of players still in who hold more chips. It is stored even
// when it is 0, so a player missing from the list is not searched for again while the revision
// stands.
std::uint64_t CTableInformationText::placeOf(std::uint32_t tournamentId, std::uint32_t playerId) {
    const cdm::CTournamentsStore& store = *m_gameData->modelParts.tournamentsStore;
    const std::uint64_t revision = store.playersRevision(tournamentId);
    // A revision of 0 never counts as a match, so an unset m_ranked cannot pass for a real result.
    if (m_ranked.tournamentId == tournamentId && m_ranked.playerId == playerId &&
        m_ranked.revision == revision && revision != 0)
        return m_ranked.place;
    const std::vector<CPlayerInTournamentInfo> players = store.getPlayers(tournamentId);
    const auto mine = std::find_if(players.begin(), players.end(),
                                   [playerId](const auto& p) { return p.id == playerId; });
    std::uint64_t place = 0;
    if (mine != players.end()) {
        place = 1;
        for (const CPlayerInTournamentInfo& p : players) {
            // A negative place marks a player still in. The comparison is strict, so equal stacks
            // share a place: with 500 chips against 900, 700 and 500 the player is third, and so
            // is the other holder of 500.
            if (p.id != playerId && p.place < 0 && p.cash > mine->cash)
                ++place;
        }
    }
    m_ranked = {tournamentId, playerId, revision, place};
    return place;
}

// The name is set before the first return, so the list of games appears even when the skin has no
// cash lines.
void CTableInformationText::buildCash(CStringUtf8& mixedName) {
    mixedName = m_gameData->tableInfo.mixedGameTypeName;
    if (!m_resources)
        return;
    std::vector<CStringUtf8> lines;
    CStringUtf8 placeholder;
    try {
        m_resources->loadTextLines(lines, "/texts/text[type=table-info]", placeholder);
    } catch (const kel::base::EException&) {
        return;  // a skin without the text has no cash lines
    }
    // Without the basics the timeout counts as 0, which drops the lines that would show it.
    const std::uint32_t timeout = m_gameData->modelParts.basics
                                      ? m_gameData->modelParts.basics->clientConfig().get(
                                            &CMiniConfigValues::TmpDisconnectTimeout)
                                      : 0;
    // A line holding the placeholder depends on the timeout: with placeholder %t and timeout 30,
    // "Wait %t s" becomes "Wait 30 s", and with timeout 0 the whole line is left out. Lines
    // without it are written as they are.
    for (const CStringUtf8& line : lines) {
        std::string s = std::string(line.c_str()) + "\n";
        if (!placeholder.isEmpty()) {
            const std::size_t at = s.find(placeholder.c_str());
            if (at != std::string::npos) {
                if (timeout == 0)
                    continue;
                // find() gives a byte position, so the length must be in bytes as well. Just the
                // first occurrence in a line is replaced.
                s.replace(at, placeholder.byteSize(), std::to_string(timeout));
            }
        }
        if (!s.empty())
            append(CStringUtf8(s.c_str()));
    }
}

}  // namespace Zevaz::gui
