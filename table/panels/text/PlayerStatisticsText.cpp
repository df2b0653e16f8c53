/*
 * Turns the hand counters of a table, or the standing of its tournament, into styled lines in a
 * rich edit. The free functions gather the numbers from the game data and its model parts; build
 * then writes the tournament text when the table belongs to a tournament and the cash text
 * otherwise. Each build clears the edit and writes the whole text again. The cash counters are
 * requested with m_firstGameId, which restartFromCurrentGame sets to the id of the game being
 * drawn.
 */
#include "table/panels/text/PlayerStatisticsText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "controls/richedit/RichEdit.h"
#include "controls/window/Window.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// The range check comes before strchr for two reasons: strchr would find 0 at the string's
// terminator, and a value such as 321 could be cut down to 65, the letter A.
bool gameTypeIn(std::int32_t letter, const char* letters) {
    return letter > 0 && letter < 128 && std::strchr(letters, static_cast<char>(letter));
}

// A null edit fails the cast and counts as not created.
bool statisticsEditCreated(scl::IRichEdit* edit) {
    auto* window = dynamic_cast<scl::IWindow*>(edit);
    return window && window->isCreated();
}

bool endsWithTab(const CStringUtf8& text) {
    return text.byteSize() > 0 && text.c_str()[text.byteSize() - 1] == '\t';
}

}  // namespace

// The list names the types without statistics, so a value outside it, even 0, counts as having
// them.
bool isStatisticsGameType(std::int32_t gameType) {
    return !gameTypeIn(gameType, "14BCDEFIKLMNQU");
}

bool hasTableStatistics(const CGameDataHelperBase& gameData) {
    return isStatisticsGameType(gameData.tableInfo.GT);
}

bool isHoldemStatisticsFamily(std::int32_t gameType) {
    return gameTypeIn(gameType, "12346BCDEGHJKOPQXY");
}

// Negative counts become 0; converted directly, -1 would turn into 4294967295.
CTableStatCounters tableStatCountersOf(const TableGameStats& s) {
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(std::max(v, 0)); };
    CTableStatCounters c;
    c.handsSmallBlind = u(s.handsSmallBlind);
    c.handsBigBlind = u(s.handsBigBlind);
    c.handsOther = u(s.handsOther);
    c.flopsSmallBlind = u(s.flopsSmallBlind);
    c.flopsBigBlind = u(s.flopsBigBlind);
    c.flopsOther = u(s.flopsOther);
    c.potsWon = u(s.potsWon);
    c.potsWonShown = u(s.potsWonShown);
    c.studFourthStreet = u(s.fourthStreet);
    c.studFifthStreet = u(s.fifthStreet);
    c.studSixthStreet = u(s.sixthStreet);
    c.studOtherStreets = u(s.seventhStreet);
    return c;
}

CTableStatCounters tableStatCounters(const CGameDataHelperBase& gameData,
                                     std::uint32_t firstGameId) {
    const CTableModelParts& model = gameData.modelParts;
    if (!model.tableGameStats)
        return {};
    return tableStatCountersOf(model.tableGameStats(gameData.tableInfo.tableId, firstGameId));
}

// A place of 0 or more means the player is out, so the stacks cover only those still playing.
// Without a store or a tournament id the record comes back with its defaults, and hasPlace and
// hasLevel are set only when their data was found.
CTournamentStatRecord tournamentStatistics(const CGameDataHelperBase& gameData) {
    CTournamentStatRecord r;
    const CTableModelParts& model = gameData.modelParts;
    const std::uint32_t tournamentId = gameData.tableInfo.tour;
    if (!model.tournamentsStore || tournamentId == 0)
        return r;
    const CTournamentInfoEx t = model.tournamentsStore->getTournamentInfo(tournamentId);
    r.unitCost = isUnitCostGameType(t.GT);
    r.blinds = !isAnteOnlyTable(gameData.tableInfo);
    r.playersTotal = t.numRegistered;
    const std::vector<CPlayerInTournamentInfo> players =
        model.tournamentsStore->getPlayers(tournamentId);
    const std::uint32_t me = model.basics->currentPlayerId();
    std::int64_t total = 0;
    bool first = true;
    const CPlayerInTournamentInfo* mine = nullptr;
    for (const CPlayerInTournamentInfo& p : players) {
        if (p.place >= 0)
            continue;  // out of the tournament
        ++r.players;
        total += p.cash;
        // The first stack seeds both bounds; the record's initial value could otherwise pass for
        // the smallest one.
        r.minStack = first ? p.cash : std::min(r.minStack, p.cash);
        r.maxStack = first ? p.cash : std::max(r.maxStack, p.cash);
        first = false;
        if (p.id == me && !mine)
            mine = &p;
    }
    if (r.players > 0)
        r.averageStack = total / r.players;
    if (mine) {
        r.hasPlace = true;
        r.place = 1;
        // Only strictly larger stacks count, so equal stacks share a place: with 500, 300 and 300,
        // both holders of 300 are in place 2.
        for (const CPlayerInTournamentInfo& p : players) {
            if (p.id != me && p.place < 0 && p.cash > mine->cash)
                ++r.place;
        }
    }
    const CTournamentLevelInfo level = model.tournamentsStore->getLevelInfo(tournamentId);
    if (level.receivedAt != 0) {
        r.hasLevel = true;
        r.levelIndex = level.level;
        r.level = {level.smallBlind, level.bigBlind, level.ante};
        r.nextLevel = {level.nextSmallBlind, level.nextBigBlind, level.nextAnte};
        // A level of 600 s received at 1000 has 350 s left at 1250; once its time has passed the
        // result stays at 0.
        r.secondsToNextLevel = static_cast<std::int32_t>(std::max<std::int64_t>(
            0, std::int64_t{level.levelTime} + level.receivedAt - model.tournamentTimeNow()));
    }
    return r;
}

void CPlayerStatisticsText::restartFromCurrentGame() {
    m_firstGameId = m_gameData && m_gameData->drawingState ? m_gameData->drawingState->gameId : 0;
    build();
}

bool CPlayerStatisticsText::hasStatistics() const {
    return m_gameData && hasTableStatistics(*m_gameData);
}

// Colour and weight are set before each append, so no line depends on the style the previous one
// left.
void CPlayerStatisticsText::appendStyled(int colorIndex, bool bold, const CStringUtf8& text) {
    m_edit->useColor(colorIndex);
    m_edit->setBold(bold);
    m_edit->appendText(text);
}

void CPlayerStatisticsText::build() {
    if (!hasStatistics() || !statisticsEditCreated(m_edit) || !m_texts)
        return;
    // Clearing the edit would lose the reader's place, so it is saved before and restored after
    // the text is written.
    m_edit->saveScrollPosition();
    m_edit->clear();
    if (m_gameData->tableInfo.tour != 0)
        buildTournament();
    else
        buildCash();
    m_edit->restoreScrollPosition();
}

void CPlayerStatisticsText::buildTournament() {
    const CTournamentStatRecord stats = tournamentStatistics(*m_gameData);
    const CStringUtf8 caption = m_texts->getString("dlg.tournament.stat.caption");
    if (!caption.isEmpty())
        appendStyled(0, true, caption + "\n");
    std::vector<CStatTextLine> lines;
    formatTournamentStatLines(*m_texts, lines, stats, m_gameData->tableInfo.MT);
    for (const CStatTextLine& line : lines)
        appendStyled(1, line.caption != 0, line.text + "\n");
    appendStyled(1, false, "\n");
}

void CPlayerStatisticsText::buildCash() {
    const CTableStatCounters c = tableStatCounters(*m_gameData, m_firstGameId);
    // Summed in 64 bits, as three 32-bit counters can overflow together.
    const std::uint64_t hands = std::uint64_t{c.handsSmallBlind} + c.handsBigBlind + c.handsOther;
    const std::uint64_t streets = std::uint64_t{c.studFourthStreet} + c.studFifthStreet +
                                  c.studSixthStreet + c.studOtherStreets;
    if (hands == 0 && streets == 0) {
        appendStyled(1, false, m_texts->getString("dlg.table.stat.still-collecting"));
        return;
    }
    const std::int32_t letter = m_gameData->tableInfo.GT;
    const CStringUtf8 caption = formatWithArg1(m_texts->getString("dlg.table.stat.caption"),
                                               gameTypeConverter().byValue(letter).text);
    if (!caption.isEmpty())
        appendStyled(0, true, caption + "\n");
    if (m_texts->hasString("dlg.table.stat.total-hands.subcaption")) {
        CStringUtf8 sub = m_texts->getString("dlg.table.stat.total-hands.subcaption");
        // A subcaption ending in a tab puts the number beside it: "Hands\t" gives "Hands\t120".
        // Without the tab the number takes its own line and a blank line follows.
        const bool sameLine = endsWithTab(sub);
        if (!sameLine)
            sub.append("\n");
        appendStyled(0, true, sub);
        appendStyled(1, false,
                     m_texts->getStringWithNumber("dlg.table.stat.total-hands", hands) + "\n");
        if (!sameLine)
            appendStyled(1, false, "\n");
    }
    // Only the first line of a group may stay open for the next one, and only when it ends in a
    // tab; the others get a line break. A line with a nonzero caption is bold.
    const auto writeGroup = [this](const std::vector<CStatTextLine>& lines, int colorIndex) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_edit->useColor(colorIndex);
            m_edit->setBold(lines[i].caption != 0);
            m_edit->appendText(i == 0 && endsWithTab(lines[i].text) ? lines[i].text
                                                                    : lines[i].text + "\n");
        }
    };
    std::vector<CStatTextLine> lines;
    formatTableStatFlops(*m_texts, lines, isHoldemStatisticsFamily(letter),
                         isAnteOnlyTable(m_gameData->tableInfo), c);
    writeGroup(lines, 1);
    // The blank line between the groups is left out in the tab layout. The empty check must come
    // first, as lines[0] needs an entry.
    if (lines.empty() || !endsWithTab(lines[0].text))
        appendStyled(1, false, "\n");
    formatTableStatWonPots(*m_texts, lines, c);
    writeGroup(lines, 2);
}

}  // namespace Zevaz::gui
