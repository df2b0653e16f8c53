/*
 * Adds up the player's counters into a hold'em and a stud sum, turns them into coloured text
 * pieces and writes these into a read-only view. personalStatisticsText does the adding and
 * wording without touching the window; fillStatistics calls it and replaces the view's content.
 * This happens once the layout has loaded and again on a notification of a new game or of the
 * start of waiting. The view's window has to exist by then, else fillStatistics does nothing.
 */
#include "lobbydialogs/statistics/GamePersonalStatisticsDialog.h"

#include <QPointer>

#include <algorithm>
#include <cstring>
#include <utility>

#include "dialogs/utils/GameTexts.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "table/panels/text/PlayerStatisticsText.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kCloseStyle = 11;

// std::strchr also finds the terminating zero, so a letter of 0 would match any list. The range
// check rules this out and keeps the cast to char from changing the value.
bool isStatisticsLetterOf(std::int32_t letter, const char* letters) {
    return letter > 0 && letter < 128 && std::strchr(letters, static_cast<char>(letter));
}

// Both the family sums and the total are built with this, so a counter left out here would be
// missing from all of them.
void add(TableGameStats& sum, const TableGameStats& s) {
    sum.handsSmallBlind += s.handsSmallBlind;
    sum.handsBigBlind += s.handsBigBlind;
    sum.handsOther += s.handsOther;
    sum.flopsSmallBlind += s.flopsSmallBlind;
    sum.flopsBigBlind += s.flopsBigBlind;
    sum.flopsOther += s.flopsOther;
    sum.potsWon += s.potsWon;
    sum.potsWonShown += s.potsWonShown;
    sum.fourthStreet += s.fourthStreet;
    sum.fifthStreet += s.fifthStreet;
    sum.sixthStreet += s.sixthStreet;
    sum.seventhStreet += s.seventhStreet;
}

// Hands or streets counted: the family has something to show.
bool hasCounts(const TableGameStats& s) {
    // Flops and pots are not looked at: a sum with only potsWon set counts as empty.
    return s.handsSmallBlind != 0 || s.handsBigBlind != 0 || s.handsOther != 0 ||
           s.fourthStreet != 0 || s.fifthStreet != 0 || s.sixthStreet != 0 || s.seventhStreet != 0;
}

void appendLines(std::vector<CStatisticsPiece>& out, int color,
                 const std::vector<CStatTextLine>& lines) {
    // A caption value other than 0 makes the line bold.
    for (const CStatTextLine& line : lines)
        out.push_back({color, line.caption != 0, line.text + "\n"});
}

void appendFamily(std::vector<CStatisticsPiece>& out, const ILocalizedTexts& texts,
                  const TableGameStats& sum, bool holdem) {
    if (!hasCounts(sum)) {
        // The first key is optional in the texts; without it the second one supplies the line for
        // an empty family.
        const char* key = texts.hasString("dlg.player.stat") ? "dlg.player.stat"
                                                             : "dlg.table.stat.still-collecting";
        out.push_back({1, false, texts.getString(key) + "\n"});
        return;
    }
    std::vector<CStatTextLine> lines;
    formatTableStatFlops(texts, lines, holdem, false, gui::tableStatCountersOf(sum));
    appendLines(out, 1, lines);
}

}  // namespace

std::vector<CStatisticsPiece> personalStatisticsText(const ILocalizedTexts& texts,
                                                     const GameStatisticsOf& statisticsOf) {
    TableGameStats holdem;
    TableGameStats stud;
    for (const std::int32_t letter : utils::gameTypeLetterSet()) {
        // The gameType of the letter's default parameters decides the family, while the counters
        // are asked for by the letter itself.
        const std::int32_t type = CGameParameters::makeDefault(letter).gameType;
        // Chinese poker, draw, Turkish and drawmaha games have no line here.
        if (!gui::isStatisticsGameType(type))
            continue;
        if (gui::isHoldemStatisticsFamily(type))
            add(holdem, statisticsOf(letter));
        else if (isStatisticsLetterOf(type, "STR"))
            add(stud, statisticsOf(letter));
    }
    std::vector<CStatisticsPiece> out;
    out.push_back(
        {0, true, texts.getString("dlg.game-personal-statistic.stat.caption.holdem") + "\n"});
    appendFamily(out, texts, holdem, true);
    out.push_back(
        {0, true, "\n" + texts.getString("dlg.game-personal-statistic.stat.caption.stud") + "\n"});
    appendFamily(out, texts, stud, false);
    // The total is made of the two family sums, so a game in neither family does not reach the
    // pots lines either.
    TableGameStats total = holdem;
    add(total, stud);
    if (hasCounts(total)) {
        // The line feed keeps the weight and colour of the text before it.
        out.push_back({out.back().color, out.back().bold, "\n"});
        std::vector<CStatTextLine> lines;
        formatTableStatWonPots(texts, lines, gui::tableStatCountersOf(total));
        appendLines(out, 2, lines);
    }
    return out;
}

CGamePersonalStatisticsDialog::CGamePersonalStatisticsDialog(cdm::CClientDataModel* dataModel,
                                                             cc::CNotificationPump* pump,
                                                             GameStatisticsOf statisticsOf)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_close(scl::IButton::create(kind(), this)),
      m_view(scl::IRichEdit::create(kind(), this)),
      m_statisticsOf(std::move(statisticsOf)) {}

void CGamePersonalStatisticsDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.game-personal-statistic.caption"));
    loader.createButton(this, 0, nodePath("/button-close"), kCloseStyle, {}, m_close.get());
    m_close->window().setText(getString("common-string.button.close"));
    // The names stand in the order of the colour indices the pieces carry: 0 caption, 1 flop, 2
    // pot.
    loader.createRichEdit(this, kViewId, nodePath("/statwindow"), 0, m_view.get(),
                          {"caption", "flop", "pot"});
}

void CGamePersonalStatisticsDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    m_view->setReadOnly(true);
    fillStatistics();
}

void CGamePersonalStatisticsDialog::fillStatistics() {
    // A notification that comes before the view has its window is dropped here; loadLayout fills
    // the view later.
    auto* window = dynamic_cast<scl::IWindow*>(m_view.get());
    if (!window || !window->isCreated())
        return;
    const std::vector<CStatisticsPiece> pieces =
        personalStatisticsText(*this, [this](std::int32_t letter) {
            // Calling an empty std::function would throw std::bad_function_call, so without a
            // source the counters are zero.
            return m_statisticsOf ? m_statisticsOf(letter) : TableGameStats();
        });
    QObject* view = window->qtObject();
    // Signals stay blocked during the rebuild. The former state is put back at the end, so a block
    // that was already set survives.
    const bool blocked = view && view->blockSignals(true);
    // Saved before clear() and restored after the last piece, so that a refill does not lose the
    // reader's place.
    m_view->saveScrollPosition();
    m_view->clear();
    for (const CStatisticsPiece& piece : pieces) {
        m_view->useColor(piece.color);
        m_view->setBold(piece.bold);
        m_view->appendText(piece.text);
    }
    m_view->restoreScrollPosition();
    if (view)
        view->blockSignals(blocked);
}

void CGamePersonalStatisticsDialog::onNotification(const cdm::CNotification* notification) {
    // The pointer becomes null if the dialog is destroyed during the refill, and the base class is
    // then not called on a dead object.
    const QPointer<QObject> window(qtObject());
    if (notification->kind() == cdm::ntGameNew || notification->kind() == cdm::ntGameWaitStarted)
        fillStatistics();
    if (window)
        CWidgetZevazDialog::onNotification(notification);
}

}  // namespace Zevaz::forms
