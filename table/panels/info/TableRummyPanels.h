#pragma once

#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/grid/Grid.h"
#include "table/panels/info/ResultsBoards.h"
#include "table/panels/info/TablePanelBase.h"

namespace Zevaz::forms {

// The grid and close button the two rummy panels share; rows come from the window's rummy
// game state.
class CTableRummyGridPanel : public CTablePanelBase,
                             public scl::IGridEvents,
                             public scl::IButtonEvents {
public:
    static constexpr int kCloseButton = 7;

    explicit CTableRummyGridPanel(const TablePanelContext& context);
    ~CTableRummyGridPanel() override;

    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    scl::CGrid& grid() { return *m_grid; }

protected:
    const CRummyClientGameState* rummyState() const;
    std::int32_t moneyType() const;

    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IButton> m_closeButton;
};

// The players of the last finished rummy hand: name, result, cards, points, winnings and, but at
// points rummy, the game's total.
class CTableRummyResultsPanel : public CTableRummyGridPanel {
public:
    explicit CTableRummyResultsPanel(const TablePanelContext& context);
    ~CTableRummyResultsPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/table_rummy_results"; }
    void loadLayout() override;
    void createControls() override;
    void setVisible(bool on) override;
    void onButtonClicked(scl::IButton* button) override;
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;

    void rebuildResultRows();
    const std::vector<RummyResultRow>& rows() const { return m_rows; }

private:
    bool isPointsRummy() const;

    std::vector<RummyResultRow> m_rows;
};

// The score board of the table's current game: a row per hand result between a start row
// and a total row, a column per occupied seat.
class CTableRummyScoreBoardPanel : public CTableRummyGridPanel {
public:
    explicit CTableRummyScoreBoardPanel(const TablePanelContext& context);
    ~CTableRummyScoreBoardPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/table_rummy_scoreboard"; }
    void loadLayout() override;
    void onButtonClicked(scl::IButton* button) override;
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;

    void rebuildScoreBoard();
    const RummyScoreBoard& board() const { return m_board; }

private:
    RummyScoreBoard m_board;
};

}  // namespace Zevaz::forms
