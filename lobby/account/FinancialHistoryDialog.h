/*
 * Declares a dialog that is the listener of its own controls: buttons, check boxes, date pickers
 * and the grid report to this one object through the event interfaces it implements. The grid asks
 * it for the row count and for each cell's text, colour and font, while records() exposes
 * m_records read-only. The dialog owns its controls through unique pointers and lends them out as
 * references, so such a reference is good only while the dialog keeps that control.
 */
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/datetime/DateTimePicker.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/AccountStores.h"
#include "protocol/records/HistoryRecords.h"

namespace Zevaz::forms {

// The player's money transactions of the chosen money types and period, in a sortable grid,
// with their export to a CSV file. Run modally by the cashier.
class CFinancialHistoryDialog : public gui::CWidgetZevazDialog,
                                public scl::IButtonEvents,
                                public scl::ICheckBoxEvents,
                                public scl::IGridEvents,
                                public scl::IDateTimePickerEvents {
public:
    // The gap between kFirstMoneyId and kTodayId holds exactly four ids, 13703 to 13706, which
    // matches kMoneyBoxes. A fifth id counted on from there would be 13707 and clash with
    // kTodayId.
    enum : int {
        kFromLabelId = 13701,
        kToLabelId = 13702,
        kFirstMoneyId = 13703,
        kTodayId = 13707,
        kWeekId = 13708,
        kMonthId = 13709,
        kRangeId = 13710,
        kFromDateId = 13711,
        kToDateId = 13712,
        kUpdateId = 13713,
        kSaveId = 13714,
        kGridId = 13715,
    };
    static constexpr int kMoneyBoxes = 4;

    CFinancialHistoryDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            const CAccountStores& account);
    ~CFinancialHistoryDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/financialhistory"; }
    // The type follows the virtual layout path, so a subclass that overrides the path changes the
    // type too.
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onDateTimeChanged(scl::IDateTimePicker* picker) override;
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    // The colour and font callbacks get a column as an index, whereas getCellValue gets its name;
    // logic shared between them has to map one to the other.
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord defaultColor) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;

    void requestHistory();
    std::vector<std::int32_t> collectMoneyTypes() const;
    void storeRecords(const std::vector<CTransHistoryRec>& records);
    kel::base::CStringUtf8 cellText(int row, const kel::base::CStringUtf8& column) const;
    kel::base::CStringUtf8 amountText(std::int64_t amount, std::int32_t moneyType) const;
    // The file content of the current rows.
    std::string csvContent() const;
    void exportCsv();

    // A reference to the live vector, not a snapshot: copy it to compare the rows before and after
    // a change.
    const std::vector<CTransHistoryRec>& records() const { return m_records; }
    const kel::base::CStringUtf8& fromStamp() const { return m_fromStamp; }
    const kel::base::CStringUtf8& toStamp() const { return m_toStamp; }
    scl::CGrid& grid() { return *m_grid; }
    // Takes a zero-based position in m_money, not a control id: moneyBox(0), not moneyBox(13703).
    // The index must be below the vector's size.
    scl::ICheckBox& moneyBox(int index) { return *m_money[static_cast<std::size_t>(index)]; }
    scl::ICheckBox& periodBox(int id);

    // The save-file question; tests answer it themselves.
    std::function<QString(const QString& proposed)> askFileName;

protected:
    // A box of the dialog (the caption is the program's name); tests record them.
    virtual void dialogBox(int icon, const kel::base::CStringUtf8& text);

private:
    void updateDateControls();
    void takeFromDate();
    void takeToDate();
    void setPeriod(int id);
    // The currencies' money types in ascending order.
    std::vector<std::int32_t> knownMoneyTypes() const;
    std::int32_t preferredMoneyType() const;

    std::vector<CTransHistoryRec> m_records;
    kel::base::CStringUtf8 m_fromStamp;
    kel::base::CStringUtf8 m_toStamp;
    // Both amount colours start out equal, so they tell a loss from a gain only once other values
    // are set.
    scl::ColorWord m_negativeColor = 0xFF000000u;
    scl::ColorWord m_positiveColor = 0xFF000000u;
    // The dialog keeps its own CAccountStores object; whatever that object refers to must still
    // outlive the dialog.
    CAccountStores m_account;
    // Members are destroyed in reverse order, so the controls from here on go before m_records,
    // the stamps and m_account.
    std::unique_ptr<scl::IStatic> m_title;
    std::unique_ptr<scl::IStatic> m_showCurrency;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_money;
    std::unique_ptr<scl::ICheckBox> m_today;
    std::unique_ptr<scl::ICheckBox> m_week;
    std::unique_ptr<scl::ICheckBox> m_month;
    std::unique_ptr<scl::ICheckBox> m_range;
    std::unique_ptr<scl::IStatic> m_fromLabel;
    std::unique_ptr<scl::IDateTimePicker> m_fromDate;
    std::unique_ptr<scl::IStatic> m_toLabel;
    std::unique_ptr<scl::IDateTimePicker> m_toDate;
    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IButton> m_update;
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::IButton> m_save;
};

}  // namespace Zevaz::forms
