#pragma once

#include <cstdint>
#include <memory>

#include "app/manager/TableWindow.h"
#include "controls/button/Button.h"
#include "controls/grid/Grid.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "table/window/ReplayOpener.h"
#include "table/window/TableBinding.h"
#include "table/window/TableGameSelector.h"

namespace Zevaz::forms {

// The window that lists the player's finished games of a table ("/tablegameselector"): any
// column sorts, View (or a double click) opens the chosen game in the replay window. At most
// one is open in the program; showing it again points the open one at the other table.
class CTableGameSelectorDialog : public gui::CWidgetZevazDialog,
                                 public scl::IGridEvents,
                                 public scl::IButtonEvents,
                                 public cc::ITableBoundWindow {
public:
    enum : int { kGridId = 11501, kCloseId = 0, kViewId = 1 };
    static constexpr std::int32_t kHandsHistoryRequest = 138;

    // The open selector pointed at the table, or a new one shown as a top-level window.
    static CTableGameSelectorDialog* show(const gui::CTableModelParts& model,
                                          cc::CNotificationPump* pump, gui::OpenReplay openReplay,
                                          std::uint32_t tableId, std::int32_t playerEntry,
                                          std::int32_t seatRotation);
    static CTableGameSelectorDialog* openSelector();

    CTableGameSelectorDialog(const gui::CTableModelParts& model, cc::CNotificationPump* pump,
                             gui::OpenReplay openReplay, std::uint32_t tableId,
                             std::int32_t playerEntry, std::int32_t seatRotation);
    ~CTableGameSelectorDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/tablegameselector"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    bool canClose(int code) override;
    void onClose(int code) override;

    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    void onButtonClicked(scl::IButton* button) override;

    // Sorts by the grid's column and has the grid show the order.
    void refreshList();
    // Another table or entry: its games from now on (the list is rebuilt at once).
    void retarget(std::uint32_t tableId, std::int32_t playerEntry, std::int32_t seatRotation);

    CTableGameSelectorData& data() { return *m_data; }
    std::uint32_t boundTableId() const override { return m_data->tableId(); }
    scl::CGrid& grid() { return *m_grid; }
    scl::IButton& viewButton() { return *m_view; }

protected:
    // Opens the game in the replay window, or asks the server for its replay first.
    virtual void openGame(const CGameRecordInfo& game);

private:
    const gui::CTableModelParts m_model;
    const gui::OpenReplay m_openReplay;
    std::unique_ptr<CTableGameSelectorData> m_data;
    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IButton> m_view;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
