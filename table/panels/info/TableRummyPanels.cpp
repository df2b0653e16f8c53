/*
 * Fills two rummy grids, one with the results of a deal and one with the score board, from the
 * state the table is currently drawing. Both panels take a snapshot of that state into rows of
 * their own, then ask the grid to sort. The grid pulls its content back through getRowCount and
 * getCellValue, which read mainly from the snapshot. A snapshot doesn't follow the game by itself:
 * it changes only when the panel's rebuild method runs. The shared base class supplies the grid,
 * the close button and the access to the state.
 */
#include "table/panels/info/TableRummyPanels.h"

#include <QTableView>

#include <string>

#include "game/format/TextFormatter.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/InfoRows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The grid and button objects exist from here on, but are set up through the loader only in
// createControls. Code that can run earlier therefore asks m_grid->isCreated() first.
CTableRummyGridPanel::CTableRummyGridPanel(const TablePanelContext& context)
    : CTablePanelBase(context),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_closeButton(scl::IButton::create(kind(), this)) {}

CTableRummyGridPanel::~CTableRummyGridPanel() = default;

void CTableRummyGridPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createGrid(this, -1, nodePath("/list-view"), 0, m_grid.get());
    // The id given here is the one the onButtonClicked handlers compare with, so the two must stay
    // the same.
    loader.createButton(this, kCloseButton, nodePath("/button-close"), 1,
                        getString("common-string.button.close"), m_closeButton.get());
}

// Null without a game data helper, without a drawing state, or when that state belongs to another
// game, since dynamic_cast gives null in the last two cases. The pointer is borrowed from the
// helper, so callers fetch it anew instead of storing it.
const CRummyClientGameState* CTableRummyGridPanel::rummyState() const {
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    return helper ? dynamic_cast<const CRummyClientGameState*>(helper->drawingState.get())
                  : nullptr;
}

// Falls back to 'P' when there is no game data, so the money formatter gets a type in every case.
std::int32_t CTableRummyGridPanel::moneyType() const {
    return m_context.gameData ? m_context.gameData->tableInfo.MT : 'P';
}

// ---- results -----------------------------------------------------------------------------

CTableRummyResultsPanel::CTableRummyResultsPanel(const TablePanelContext& context)
    : CTableRummyGridPanel(context) {}

CTableRummyResultsPanel::~CTableRummyResultsPanel() = default;

void CTableRummyResultsPanel::createControls() {
    CTableRummyGridPanel::createControls();
    // Titles are looked up by column name: "cards" takes the string
    // "dlg.table-rummy-results.list-view.hdr.cards". A column added to the skin needs a string
    // under the matching key.
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(
            column,
            getString(CStringUtf8("dlg.table-rummy-results.list-view.hdr.") + column.c_str()));
}

void CTableRummyResultsPanel::loadLayout() {
    CTableRummyGridPanel::loadLayout();
    // The rows first: the grid's first load sets every column to its skin width.
    rebuildResultRows();
    // Points rummy keeps no running total: its column would stand empty under its title, and
    // the cards, cut the most, take its room. The room is the columns' own widths, which the
    // window's rule scales from when the table is resized or maximized: given to the sections
    // alone, it went at the first resize and the cards were cut.
    const int total = m_grid->columnIndex("total");
    QTableView* view = m_grid->isCreated() ? m_grid->view() : nullptr;
    // A negative index means the skin has no such column. Both are needed, as the width of one is
    // moved to the other.
    if (view && total >= 0 && m_grid->columnIndex("cards") >= 0) {
        const bool points = isPointsRummy();
        // Called for both kinds of game, so the column is shown again when the game is not points
        // rummy.
        view->setColumnHidden(total, points);
        if (points) {
            // The total's width must be read before it is set to zero below. With cards at 200 and
            // total at 80, cards becomes 280 and the sum of the two stays the same.
            m_grid->setColumnWidth("cards",
                                   m_grid->columnWidth("cards") + m_grid->columnWidth("total"));
            m_grid->setColumnWidth("total", 0);
        }
    }
}

// False without game data too, in which case the total column stays.
bool CTableRummyResultsPanel::isPointsRummy() const {
    return m_context.gameData && m_context.gameData->tableInfo.GT == 'A';
}

// Rows are rebuilt before the base shows the panel, so it never appears with those of an earlier
// deal. Hiding leaves the rows alone.
void CTableRummyResultsPanel::setVisible(bool on) {
    if (on)
        rebuildResultRows();
    CTableRummyGridPanel::setVisible(on);
}

void CTableRummyResultsPanel::rebuildResultRows() {
    const CRummyClientGameState* state = rummyState();
    // No rummy state gives an empty list, which clears old results. The sort has to come after
    // this, because cells are served from m_rows.
    m_rows = state ? rummyResultRows(*state) : std::vector<RummyResultRow>();
    if (m_grid->isCreated())
        m_grid->applySort();
}

void CTableRummyResultsPanel::onButtonClicked(scl::IButton* button) {
    // Hidden only: the window shows it again at the next results.
    if (button->window().controlId() == kCloseButton)
        show(false);
}

int CTableRummyResultsPanel::getRowCount(scl::CGrid* grid) {
    return grid == m_grid.get() ? static_cast<int>(m_rows.size()) : 0;
}

CStringUtf8 CTableRummyResultsPanel::getCellValue(scl::CGrid* grid, int row,
                                                  const CStringUtf8& column) {
    // The row is tested for being negative before the cast below, which would turn -1 into a huge
    // index.
    if (grid != m_grid.get() || row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    const RummyResultRow& r = m_rows[static_cast<std::size_t>(row)];
    const bool points = isPointsRummy();
    if (column == "username")
        return r.name;
    if (column == "result") {
        const char* key = rummyResultKey(r.result.type);
        // An empty key stands for a result type without a text: the cell stays blank and no string
        // is looked up.
        return *key ? getString(key) : CStringUtf8();
    }
    // A space between two cards: joined, a hand read as one word ("10♥Joker9♠", a hidden
    // hand "##########").
    if (column == "cards")
        return formatCards(r.cards, " ");
    if (column == "points")
        return decimalText(r.result.score);
    // Points rummy shows the funds as money in the table's money type, other games the won value
    // as a plain number.
    if (column == "funds")
        return points ? utils::formatFunds(r.result.funds, moneyType()) : decimalText(r.result.won);
    if (column == "total") {
        if (points)
            return {};
        const CRummyClientGameState* state = rummyState();
        // Read from the live state, not the snapshot. In deal 2 of 3 the cell shows the running
        // total, in deal 3 of 3 the player's funds as money. Without a state it falls back to the
        // running total.
        if (state && state->batch == state->batchTotal)
            return utils::formatFunds(r.result.funds, moneyType());
        return decimalText(r.total);
    }
    return {};
}

// ---- score board -------------------------------------------------------------------------

CTableRummyScoreBoardPanel::CTableRummyScoreBoardPanel(const TablePanelContext& context)
    : CTableRummyGridPanel(context) {}

CTableRummyScoreBoardPanel::~CTableRummyScoreBoardPanel() = default;

// Splits the skin's single "seat" column into one column per seat on the board. The board is built
// first because its seatColumns gives the number of columns.
void CTableRummyScoreBoardPanel::loadLayout() {
    CTableRummyGridPanel::loadLayout();
    rebuildScoreBoard();
    const std::size_t seats = m_board.seatColumns.size();
    // With fewer than two seats there is nothing to split, and the column keeps its skin width and
    // title. This also covers the empty board made without a state, and keeps zero out of the
    // division below.
    if (seats < 2 || !m_grid->isCreated() || m_grid->columnIndex("seat") < 0)
        return;
    const CRummyClientGameState* state = rummyState();
    // Whole-number division: 301 wide over 3 seats gives 100 each, and the odd pixel is dropped.
    const int width = m_grid->columnWidth("seat") / static_cast<int>(seats);
    m_grid->resizeColumn("seat", width);
    // A missing state or a seat number past the end gives an empty title instead of a read out of
    // range.
    const auto nick = [state](std::uint32_t seat) {
        return state && seat < state->seats.size() ? state->seats[seat].nk : CStringUtf8();
    };
    m_grid->setColumnTitle("seat", nick(m_board.seatColumns[0]));
    // Copied after the resize, by value, so adding columns to the grid can't affect the template.
    const scl::CGridColumn base = m_grid->columnAt(m_grid->columnIndex("seat"));
    for (std::size_t n = 1; n < seats; ++n) {
        scl::CGridColumn column = base;
        // Gives each added column a name of its own: with three seats the columns are "seat", "3"
        // and "4". They are added in the order of seatColumns, which matters because getCellValue
        // finds a seat's cell by column index.
        column.name = decimalText(static_cast<std::int64_t>(n) + 2);
        column.title = nick(m_board.seatColumns[n]);
        column.width = width;
        m_grid->addColumn(column);
    }
    // The sort inside rebuildScoreBoard ran before these columns existed, so it is applied once
    // more.
    m_grid->applySort();
}

// Renews the rows only; the seat columns stay as loadLayout made them.
void CTableRummyScoreBoardPanel::rebuildScoreBoard() {
    const CRummyClientGameState* state = rummyState();
    m_board = state ? rummyScoreBoard(*state) : RummyScoreBoard();
    if (m_grid->isCreated())
        m_grid->applySort();
}

void CTableRummyScoreBoardPanel::onButtonClicked(scl::IButton* button) {
    // Closes the form, where the results panel only hides itself.
    if (button->window().controlId() == kCloseButton)
        closeForm(kCloseButton);
}

int CTableRummyScoreBoardPanel::getRowCount(scl::CGrid* grid) {
    return grid == m_grid.get() ? static_cast<int>(m_board.rows.size()) : 0;
}

CStringUtf8 CTableRummyScoreBoardPanel::getCellValue(scl::CGrid* grid, int row,
                                                     const CStringUtf8& column) {
    if (grid != m_grid.get() || row < 0 || row >= static_cast<int>(m_board.rows.size()))
        return {};
    // The deal text may need translated words, so the helper is handed a way to fetch strings from
    // this panel.
    if (column == "deal")
        return rummyDealText(m_board, static_cast<std::size_t>(row),
                             [this](const char* key) { return getString(key); });
    // Any other column is treated as a seat and passed on by its position in the grid, not by its
    // name.
    return rummySeatCell(m_board, static_cast<std::size_t>(row), m_grid->columnIndex(column));
}

}  // namespace Zevaz::forms
