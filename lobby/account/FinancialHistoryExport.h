#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// One transaction as the export writes it: the texts already made for the player's locale.
struct CFinancialHistoryCsvRow {
    std::uint32_t transactionId = 0;
    kel::base::CStringUtf8 dateTime;
    kel::base::CStringUtf8 type;
    kel::base::CStringUtf8 amount;  // plain number, fraction always written
    kel::base::CStringUtf8 notes;
};

// The lines above the rows and the five column titles, localized.
struct CFinancialHistoryCsvHead {
    kel::base::CStringUtf8 caption;
    kel::base::CStringUtf8 period;      // "<range>: <from> <stamp> <to> <stamp>"
    kel::base::CStringUtf8 moneyTypes;  // "<label>: <names>"
    std::vector<kel::base::CStringUtf8> columns;
};

// A text field for a CSV line: quoted (quotes doubled) when it holds a comma, a quote or a line
// break; a text that a spreadsheet would take for a formula ("=", "+", "-", "@") gets a
// leading "'" first.
std::string csvTextField(const kel::base::CStringUtf8& text);
// The whole file: UTF-8 byte-order mark, the three head lines, the column titles and one line
// per row, each ended by a line feed.
std::string financialHistoryCsv(const CFinancialHistoryCsvHead& head,
                                const std::vector<CFinancialHistoryCsvRow>& rows);
// "fh_" + year + month + day (no leading zeros) + ".csv".
kel::base::CStringUtf8 financialHistoryFileName(int year, int month, int day);
// Appends ".csv" to a name without a suffix.
QString withCsvSuffix(const QString& path);
// Writes all or nothing: a failure leaves no file (and the old one, if any, as it was).
// The reason of a failure goes to error.
bool saveFileAtomically(const QString& path, const std::string& content, QString& error);
// The grid's signed amount: "+" before a positive amount; a negative one keeps the minus its
// money text starts with.
kel::base::CStringUtf8 signedAmountText(const kel::base::CStringUtf8& formatted,
                                        std::int64_t amount);

}  // namespace Zevaz::forms
