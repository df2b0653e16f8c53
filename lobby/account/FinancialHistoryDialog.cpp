/*
 * Asks the server for the account's transactions in a chosen period and set of money types, shows
 * the reply in a sortable grid and writes it to a CSV file. The period lives in m_fromStamp and
 * m_toStamp, which the period boxes and date pickers write and requestHistory and csvContent read.
 * Choosing a period or money type sends nothing by itself; loadLayout makes the first request and
 * the update button the later ones. Replies come back through onNotification into m_records, the
 * one list behind cell texts, colours, sorting and export. The grid holds no copy that this code
 * fills: it asks for its cells by row and column.
 */
#include "lobby/account/FinancialHistoryDialog.h"

#include <QDateTime>
#include <QFileDialog>

#include <algorithm>

#include "app/manager/GameOptionsHolder.h"
#include "config/converters/EnumConverters.h"
#include "controls/control/Control.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/Notification.h"
#include "dialogs/utils/DateUtils.h"
#include "lobby/account/FinancialHistoryExport.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/shared/LayoutFailure.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kGetTransactions = 142;
constexpr std::int32_t kTransactions = 143;
constexpr std::int32_t kBountyPrize = 592;
constexpr std::uint32_t kHistoryButtonStyle = 10;
constexpr std::uint32_t kRadio = 256;
const char* const kStampFormat = "yyyy-MM-dd HH:mm:ss";

// Gives the date and time in the form used for both ends of the period. csvContent compares such
// texts for equality, so both sides have to be written in this one format.
CStringUtf8 stampOf(const QDateTime& value) {
    return CStringUtf8(value.toString(kStampFormat).toUtf8().constData());
}

CStringUtf8 moneyTypeName(std::int32_t moneyType) {
    return moneyTypeConverter().byValue(moneyType).text;
}

}  // namespace

CFinancialHistoryDialog::CFinancialHistoryDialog(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump,
                                                 const CAccountStores& account)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_account(account),
      m_title(scl::IStatic::create(kind())),
      m_showCurrency(scl::IStatic::create(kind())),
      m_today(scl::ICheckBox::create(kind(), this)),
      m_week(scl::ICheckBox::create(kind(), this)),
      m_month(scl::ICheckBox::create(kind(), this)),
      m_range(scl::ICheckBox::create(kind(), this)),
      m_fromLabel(scl::IStatic::create(kind())),
      m_fromDate(scl::IDateTimePicker::create(kind(), this, 1)),
      m_toLabel(scl::IStatic::create(kind())),
      m_toDate(scl::IDateTimePicker::create(kind(), this, 1)),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_update(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)),
      m_save(scl::IButton::create(kind(), this)) {
    // The boxes are made without a money type. loadLayout later gives box n the n-th entry of
    // knownMoneyTypes.
    for (int i = 0; i < kMoneyBoxes; ++i)
        m_money.push_back(scl::ICheckBox::create(kind(), this));
}

CFinancialHistoryDialog::~CFinancialHistoryDialog() = default;

void CFinancialHistoryDialog::dialogBox(int icon, const CStringUtf8& text) {
    messageBoxAsync(icon, text, "Vostra Zevaz", false, false, {}, false, {});
}

// Any id other than week, month or range gives the today box.
scl::ICheckBox& CFinancialHistoryDialog::periodBox(int id) {
    switch (id) {
        case kWeekId:
            return *m_week;
        case kMonthId:
            return *m_month;
        case kRangeId:
            return *m_range;
        default:
            return *m_today;
    }
}

void CFinancialHistoryDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.financial-history.caption"));
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st_financial_history"), 0,
                        getString("dlg.financial-history.st-financial-history"), m_title.get());
    loader.createStatic(this, -1, nodePath("/st_show_currency"), 0,
                        getString("dlg.financial-history.st-show-currency"), m_showCurrency.get());
    // The boxes start hidden and without text because the number in use is known only in
    // loadLayout. Layout nodes count from 1 and ids from kFirstMoneyId, so i = 0 pairs
    // kFirstMoneyId with "/chk-money-1".
    for (int i = 0; i < kMoneyBoxes; ++i)
        loader.createCheckBox(this, kFirstMoneyId + i,
                              nodePath("/chk-money-" + CStringUtf8::fromInt32(i + 1)),
                              scl::kFlagHidden, {}, m_money[static_cast<std::size_t>(i)].get());
    const struct {
        int id;
        const char* node;
        const char* key;
        scl::ICheckBox* box;
    } periods[] = {
        {kTodayId, "/chk-today", "dlg.financial-history.chk-today", m_today.get()},
        {kWeekId, "/chk-week", "dlg.financial-history.chk-week", m_week.get()},
        {kMonthId, "/chk-month", "dlg.financial-history.chk-month", m_month.get()},
        {kRangeId, "/chk-range", "dlg.financial-history.chk-range", m_range.get()},
    };
    for (const auto& p : periods)
        loader.createCheckBox(this, p.id, nodePath(p.node), kRadio, getString(p.key), p.box);
    loader.createStatic(this, kFromLabelId, nodePath("/label-from"), 0,
                        getString("dlg.financial-history.label-from"), m_fromLabel.get());
    loader.createDateTimePicker(this, kFromDateId, nodePath("/date-from"), 0, m_fromDate.get());
    loader.createStatic(this, kToLabelId, nodePath("/label-to"), 0,
                        getString("dlg.financial-history.label-to"), m_toLabel.get());
    loader.createDateTimePicker(this, kToDateId, nodePath("/date-to"), 0, m_toDate.get());
    loader.createGrid(this, kGridId, nodePath("/lst_report"), 0, m_grid.get());
    // The titles follow the columns the grid reports, so this comes after createGrid. The column
    // name is also the end of the text key: "amount" is looked up as
    // "dlg.financial-history.lst-report.hdr.amount".
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(column, getString("dlg.financial-history.lst-report.hdr." + column));
    loader.createButton(this, kUpdateId, nodePath("/btn_update"), kHistoryButtonStyle,
                        getString("common-string.button.refresh"), m_update.get());
    loader.createButton(this, 0, nodePath("/btn_close"), kHistoryButtonStyle,
                        getString("common-string.button.close"), m_close.get());
    loader.createButton(this, kSaveId, nodePath("/btn-save"), kHistoryButtonStyle,
                        getString("common-string.button.save"), m_save.get());
    const CStringUtf8 colors = nodePath("/lst_report/transaction_amount_colors");
    // The colours are optional in the layout. Without the node, m_negativeColor and
    // m_positiveColor keep the values they had.
    if (loader.hasNode(colors)) {
        const auto read = [&](const char* name, scl::ColorWord& color) {
            try {
                const CStringUtf8 value = loader.getAttribute(colors, name).trimmed();
                // Parsing goes into a local first, so a text that fails to parse cannot leave a
                // partial value in the colour.
                std::uint32_t parsed = 0;
                if (!value.isEmpty() && gui::parseColor(value, parsed))
                    color = parsed;
            } catch (const std::exception&) {
                // An unreadable attribute keeps the colour.
            }
        };
        read("negative", m_negativeColor);
        read("positive", m_positiveColor);
    }
    // No period is chosen yet, so this leaves the date labels and pickers disabled until the range
    // box is checked.
    updateDateControls();
}

// Returns each money type once, in ascending order. Several currencies may share a type: 82, 70,
// 82 becomes 70, 82. The position in this list is what ties a type to its check box, so loadLayout
// and collectMoneyTypes both have to take the list from here and in this order.
std::vector<std::int32_t> CFinancialHistoryDialog::knownMoneyTypes() const {
    std::vector<std::int32_t> out;
    if (!dataModel())
        return out;
    m_account.currencies.forEachCurrency(
        [&out](const CCurrencyInfo& info) { out.push_back(info.moneyType); });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Zero stands for no preference, and is also the answer without a data model. Callers then fall
// back to the check boxes.
std::int32_t CFinancialHistoryDialog::preferredMoneyType() const {
    if (!dataModel())
        return 0;
    const std::uint32_t currency = m_account.queries.preferredCurrencyId();
    return currency == 0
               ? 0
               : m_account.currencies.getMoneyTypeOfCurrency(static_cast<std::int32_t>(currency));
}

void CFinancialHistoryDialog::loadLayout() {
    // The flag is set after the base call returns, so a load that throws leaves it false. The
    // steps below need the loaded controls and are skipped in that case.
    bool loaded = false;
    loadLayoutOrClose(*this, [this, &loaded] {
        CWidgetZevazDialog::loadLayout();
        loaded = true;
    });
    if (!loaded)
        return;
    if (!isCreated())
        return;
    const std::int32_t preferred = preferredMoneyType();
    // With a preferred type there is nothing to choose, so the first box and the currency caption
    // are hidden. collectMoneyTypes returns that type without looking at the boxes.
    if (preferred != 0) {
        m_money[0]->window().setText(moneyTypeName(preferred));
        m_money[0]->setChecked(true, false);
        m_money[0]->window().show(false);
        m_showCurrency->window().show(false);
    } else {
        const std::vector<std::int32_t> types = knownMoneyTypes();
        bool anyChecked = false;
        // Box n stands for types[n]. Types beyond kMoneyBoxes get no box and so cannot be picked.
        for (std::size_t n = 0; n < types.size() && n < kMoneyBoxes; ++n) {
            scl::ICheckBox& box = *m_money[n];
            box.window().setText(moneyTypeName(types[n]));
            box.window().show(true);
            if (types[n] == 'R') {
                box.setChecked(true, false);
                anyChecked = true;
            }
        }
        // 'R' may be missing from the list or lie beyond the last box. The first box is then
        // checked, so that the first request has a type to ask for when at least one is known.
        if (!anyChecked)
            m_money[0]->setChecked(true, false);
    }
    m_today->setChecked(true, true);
    // The stamps have to be filled before requestHistory, which sends them as they are.
    setPeriod(kTodayId);
    updateDateControls();
    requestHistory();
    if (m_grid->isCreated())
        m_grid->setFocus();
}

void CFinancialHistoryDialog::setPeriod(int id) {
    const QDate today = QDate::currentDate();
    // Runs from midnight at the start of the day daysBack ago to the last second of today, in
    // local time. On the 20th, fixed(7) gives the 13th 00:00:00 to the 20th 23:59:59, which is
    // eight calendar days; fixed(0) is today alone.
    const auto fixed = [&](int daysBack) {
        m_fromStamp = stampOf(QDateTime(today.addDays(-daysBack), QTime(0, 0, 0)));
        m_toStamp = stampOf(QDateTime(today, QTime(23, 59, 59)));
    };
    switch (id) {
        case kTodayId:
            fixed(0);
            break;
        case kWeekId:
            fixed(7);
            break;
        case kMonthId:
            fixed(30);
            break;
        case kRangeId:
            // Choosing the range takes over what the pickers hold, widened to whole days: the
            // first from 00:00:00, the last up to 23:59:59.
            takeFromDate();
            takeToDate();
            break;
        default:
            break;
    }
}

void CFinancialHistoryDialog::takeFromDate() {
    m_fromDate->setTime(QTime(0, 0, 0));
    // The picker's ISO text has a T between date and time. Replacing it with a space gives the
    // same form as stampOf, so a stamp looks alike whichever way it was set.
    m_fromStamp = m_fromDate->dateTimeIsoText().replaced(U'T', U' ');
}

void CFinancialHistoryDialog::takeToDate() {
    m_toDate->setTime(QTime(23, 59, 59));
    m_toStamp = m_toDate->dateTimeIsoText().replaced(U'T', U' ');
}

void CFinancialHistoryDialog::updateDateControls() {
    // The pickers matter only for the range period. The box is asked for its state only once it
    // has a window, and a picker window may be null, hence the tests in the loop.
    const bool range = m_range->window().isCreated() && m_range->isChecked();
    for (scl::IWindow* window : {&m_fromLabel->window(), m_fromDate->pickerWindow(),
                                 &m_toLabel->window(), m_toDate->pickerWindow()})
        if (window && window->isCreated())
            window->setEnabled(range);
}

void CFinancialHistoryDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
    const int id = box->window().controlId();
    // The test relies on the four period ids being consecutive, with today first and range last,
    // and on the money box ids lying outside them. A money box needs no work here, since
    // collectMoneyTypes reads its state when a request is made.
    if (id >= kTodayId && id <= kRangeId)
        setPeriod(id);
    updateDateControls();
}

void CFinancialHistoryDialog::onDateTimeChanged(scl::IDateTimePicker* picker) {
    // Keeps the time of day the picker holds, unlike takeFromDate and takeToDate, which set it
    // first. The new stamp goes out with the next request.
    if (picker == m_fromDate.get())
        m_fromStamp = m_fromDate->dateTimeIsoText().replaced(U'T', U' ');
    else if (picker == m_toDate.get())
        m_toStamp = m_toDate->dateTimeIsoText().replaced(U'T', U' ');
}

std::vector<std::int32_t> CFinancialHistoryDialog::collectMoneyTypes() const {
    const std::int32_t preferred = preferredMoneyType();
    if (preferred != 0)
        return {preferred};
    std::vector<std::int32_t> out;
    const std::vector<std::int32_t> types = knownMoneyTypes();
    // Repeats the pairing made in loadLayout: a checked box n adds types[n]. The result is empty
    // when no box with a known type is checked.
    for (std::size_t n = 0; n < types.size() && n < kMoneyBoxes; ++n)
        if (m_money[n]->window().isCreated() && m_money[n]->isChecked())
            out.push_back(types[n]);
    return out;
}

void CFinancialHistoryDialog::requestHistory() {
    const std::vector<std::int32_t> types = collectMoneyTypes();
    // An empty choice is answered with a message, and no request goes out.
    if (types.empty()) {
        dialogBox(1, getString("dlg.financial-history.msg-select-money"));
        return;
    }
    // Passing this as the requester lets onNotification pick out the replies to this dialog's own
    // requests.
    if (dataModel())
        m_account.requests.requestTransactions(types, m_fromStamp, m_toStamp, this);
}

void CFinancialHistoryDialog::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (id == kUpdateId)
        requestHistory();
    else if (id == kSaveId)
        exportCsv();
}

void CFinancialHistoryDialog::onNotification(const cdm::CNotification* notification) {
    // The null tests come before the type ids are read, and the type ids before the records are
    // taken out of the reply. An object with several bases can have several addresses;
    // dynamic_cast to const void* gives the start of the whole object, so the comparison uses one
    // fixed address.
    if (notification->kind() == cdm::ntResponse &&
        notification->requester() == dynamic_cast<const void*>(this) && notification->request() &&
        notification->reply() && notification->request()->typeId() == kGetTransactions &&
        notification->reply()->typeId() == kTransactions) {
        const auto& holder =
            notification->reply()->holder<CVecHolder<CTransHistoryRec, CSerializer<ISerializable>>>(
                "recs");
        std::vector<CTransHistoryRec> records;
        records.reserve(holder.m_value.size());
        // The holder keeps pairs, and the record is the second half of each.
        for (const auto& element : holder.m_value)
            records.push_back(element.second);
        storeRecords(records);
    }
    CWidgetZevazDialog::onNotification(notification);
    if (isCreated())
        refresh();
}

void CFinancialHistoryDialog::storeRecords(const std::vector<CTransHistoryRec>& records) {
    // The row is read before the records change. It is a position, not a transaction, so after an
    // update the same row may show another entry. A negative answer, or a grid without a window,
    // becomes row 0.
    const int selected = std::max(0, m_grid->isCreated() ? m_grid->selectedRow() : 0);
    // A reply replaces the whole list; nothing is appended to older records.
    m_records = records;
    if (!m_grid->isCreated())
        return;
    // New records come in the order of the reply, so they are sorted before the grid is redrawn.
    m_grid->applySort();
    m_grid->refresh();
    m_grid->selectRow(selected);
    m_grid->setFocus();
}

int CFinancialHistoryDialog::getRowCount(scl::CGrid* /*grid*/) {
    return static_cast<int>(m_records.size());
}

CStringUtf8 CFinancialHistoryDialog::getCellValue(scl::CGrid* /*grid*/, int row,
                                                  const CStringUtf8& column) {
    return cellText(row, column);
}

CStringUtf8 CFinancialHistoryDialog::amountText(std::int64_t amount, std::int32_t moneyType) const {
    return signedAmountText(formatFunds(amount, moneyType, true, true, false), amount);
}

CStringUtf8 CFinancialHistoryDialog::cellText(int row, const CStringUtf8& column) const {
    // A row outside the list gives an empty text rather than an access past its end.
    if (row < 0 || row >= static_cast<int>(m_records.size()))
        return {};
    const CTransHistoryRec& rec = m_records[static_cast<std::size_t>(row)];
    // A record with id 0 shows the none text in every column, so this test stands before the
    // column tests.
    if (rec.transactionId == 0)
        return getString("common-string.none-value");
    if (column == "transaction_id")
        return CStringUtf8::fromUInt32(rec.transactionId);
    if (column == "date_time")
        return formatDate(rec.stamp, {}, getString("common-format.time-without-seconds"));
    if (column == "transaction_type") {
        // Without a subtype the name comes from the type alone. Otherwise the subtype number
        // completes a text key: subtype 3 of type 592 looks up
        // "bounty-prize-transaction.subtype_3", and of another type
        // "financial-transaction.subtype_3".
        if (rec.subType == 0)
            return moneyTransactionTypeConverter().byValue(rec.type).text;
        const char* key = rec.type == kBountyPrize ? "bounty-prize-transaction.subtype_%1"
                                                   : "financial-transaction.subtype_%1";
        return getString(formatPlaceholders(key, {CStringUtf8::fromUInt32(rec.subType)}));
    }
    if (column == "amount")
        return amountText(rec.amount, rec.moneyType);
    if (column == "comments")
        return rec.notes;
    return {};
}

scl::ColorWord CFinancialHistoryDialog::getCellTextColor(scl::CGrid* grid, int row, int column,
                                                         scl::ColorWord defaultColor) {
    const std::vector<CStringUtf8> names = grid->columnNames();
    // The column arrives as a number but is recognised by name, so the amount column may stand
    // anywhere in the layout. Both indexes are checked before use.
    if (column < 0 || column >= static_cast<int>(names.size()) ||
        names[static_cast<std::size_t>(column)] != "amount" || row < 0 ||
        row >= static_cast<int>(m_records.size()))
        return defaultColor;
    const std::int64_t amount = m_records[static_cast<std::size_t>(row)].amount;
    // An amount of zero keeps the grid's own colour.
    return amount < 0 ? m_negativeColor : amount > 0 ? m_positiveColor : defaultColor;
}

scl::CFontInfo CFinancialHistoryDialog::getCellFont(scl::CGrid* grid, int /*row*/, int column,
                                                    const scl::CFontInfo& font) {
    const std::vector<CStringUtf8> names = grid->columnNames();
    if (column < 0 || column >= static_cast<int>(names.size()) ||
        names[static_cast<std::size_t>(column)] != "amount")
        return font;
    // The given font is read-only, so a copy is made bold. It applies to the amount column in each
    // row.
    scl::CFontInfo bold = font;
    bold.setBold(true);
    return bold;
}

void CFinancialHistoryDialog::onSortChanged(scl::CGrid* /*grid*/, const CStringUtf8& column,
                                            bool ascending) {
    // Stamps are compared as text, which follows time only while they are written year first with
    // fixed widths. Amounts are compared as raw numbers, whatever their money type. A column not
    // named here is ordered by the notes, which is how "comments" is handled.
    const auto less = [&column](const CTransHistoryRec& a, const CTransHistoryRec& b) {
        if (column == "transaction_id")
            return a.transactionId < b.transactionId;
        if (column == "date_time")
            return std::string(a.stamp.c_str()) < std::string(b.stamp.c_str());
        if (column == "transaction_type")
            return std::string(moneyTransactionTypeConverter().byValue(a.type).text.c_str()) <
                   std::string(moneyTransactionTypeConverter().byValue(b.type).text.c_str());
        if (column == "amount")
            return a.amount < b.amount;
        return std::string(a.notes.c_str()) < std::string(b.notes.c_str());
    };
    std::sort(m_records.begin(), m_records.end(),
              [&](const CTransHistoryRec& a, const CTransHistoryRec& b) {
                  // Descending order swaps the arguments instead of negating the result. Negation
                  // would report two equal records as each before the other, which std::sort does
                  // not allow. Sorting m_records itself keeps cell texts, colours and the export
                  // in the same order.
                  return ascending ? less(a, b) : less(b, a);
              });
}

std::string CFinancialHistoryDialog::csvContent() const {
    CFinancialHistoryCsvHead head;
    head.caption = getString("dlg.financial-history.caption");
    // The clock is read once, so the end of today and the present moment belong to the same day
    // even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const CStringUtf8 endOfToday = stampOf(QDateTime(now.date(), QTime(23, 59, 59)));
    // A period that ends with today is written up to the present moment: exported at 14:05:10, it
    // ends in 14:05:10 and not in 23:59:59. An earlier end is written as it stands.
    head.period = formatPlaceholders("%1: %2 %3 %4 %5",
                                     {getString("dlg.financial-history.chk-range"),
                                      getString("dlg.financial-history.label-from"), m_fromStamp,
                                      getString("dlg.financial-history.label-to"),
                                      m_toStamp == endOfToday ? stampOf(now) : m_toStamp});
    CStringUtf8 names;
    for (std::int32_t type : collectMoneyTypes()) {
        if (!names.isEmpty())
            names.append(" ");
        names.append(moneyTypeName(type));
    }
    head.moneyTypes =
        formatPlaceholders("%1: %2", {getString("dlg.financial-history.label-money-types"), names});
    // The headings are listed in the order in which the row values are filled in below. Changing
    // one list means changing the other. The grid's own column order plays no part.
    for (const char* column :
         {"transaction_id", "date_time", "transaction_type", "amount", "comments"})
        head.columns.push_back(
            getString(CStringUtf8("dlg.financial-history.lst-report.hdr.") + column));
    std::vector<CFinancialHistoryCsvRow> rows;
    rows.reserve(m_records.size());
    // The type column takes the name of the type alone, and the amount uses formatFundsPlain
    // instead of the signed text shown in the grid.
    for (const CTransHistoryRec& rec : m_records)
        rows.push_back({rec.transactionId, formatDate(rec.stamp, {}, {}),
                        moneyTransactionTypeConverter().byValue(rec.type).text,
                        formatFundsPlain(rec.amount, rec.moneyType), rec.notes});
    return financialHistoryCsv(head, rows);
}

void CFinancialHistoryDialog::exportCsv() {
    const QDate today = QDate::currentDate();
    QString folder;
    // The slash is added only to a folder that lacks one. With an empty folder the proposal is the
    // bare file name.
    if (utils::documentsFolder(folder) && !folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    const QString proposed =
        folder + QString::fromUtf8(
                     financialHistoryFileName(today.year(), today.month(), today.day()).c_str());
    QString chosen;
    // When askFileName is set it supplies the name in place of the file dialog.
    if (askFileName) {
        chosen = askFileName(proposed);
    } else {
        const QString filter =
            "Comma-Separated Values (*.csv);;" +
            QString::fromUtf8(getString("dlg.game-report.save-as-dlg-all-files").c_str()) +
            " (*.*)";
        chosen = QFileDialog::getSaveFileName(qtWidget(), QString(), proposed, filter);
    }
    // An empty name means the choice was cancelled, so nothing is written and no message appears.
    if (chosen.isEmpty())
        return;
    QString error;
    // The content is built after the name is chosen, so the file gets the records and order held
    // at that moment. On failure the reason in error is added to the message.
    if (!saveFileAtomically(withCsvSuffix(chosen), csvContent(), error)) {
        dialogBox(3, CStringUtf8(("Unable to create\\write file! " + error).toUtf8().constData()));
        return;
    }
    dialogBox(1, getString("dlg.financial-history.msg-file-saved"));
}

}  // namespace Zevaz::forms
