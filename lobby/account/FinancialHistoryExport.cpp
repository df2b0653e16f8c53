/*
 * Builds the text of a CSV transaction history, proposes a file name and writes the result to
 * disk. financialHistoryCsv assembles the content line by line and sends the titles and the text
 * cells through csvTextField; saveFileAtomically takes the finished bytes. The functions share no
 * state.
 */
#include "lobby/account/FinancialHistoryExport.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Zevaz::forms {

using kel::base::CStringUtf8;

std::string csvTextField(const CStringUtf8& text) {
    std::string field(text.c_str(), text.byteSize());
    // The apostrophe goes in before the check for special characters, so it ends up inside the
    // quotes: =1,2 becomes "'=1,2".
    if (!field.empty() &&
        (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@'))
        field.insert(field.begin(), '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string financialHistoryCsv(const CFinancialHistoryCsvHead& head,
                                const std::vector<CFinancialHistoryCsvRow>& rows) {
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&out](const std::string& text) {
        out += text;
        out += '\n';
    };
    line(head.caption.c_str());
    line(head.period.c_str());
    line(head.moneyTypes.c_str());
    std::string titles;
    for (std::size_t i = 0; i < head.columns.size(); ++i)
        titles += (i ? "," : "") + csvTextField(head.columns[i]);
    line(titles);
    // The amount bypasses csvTextField, which would turn -5.00 into the text '-5.00; it must
    // therefore arrive without commas or line breaks.
    for (const CFinancialHistoryCsvRow& row : rows)
        line(std::to_string(row.transactionId) + "," + csvTextField(row.dateTime) + "," +
             csvTextField(row.type) + "," + std::string(row.amount.c_str()) + "," +
             csvTextField(row.notes));
    return out;
}

CStringUtf8 financialHistoryFileName(int year, int month, int day) {
    return CStringUtf8(
        ("fh_" + std::to_string(year) + std::to_string(month) + std::to_string(day) + ".csv")
            .c_str());
}

QString withCsvSuffix(const QString& path) {
    // Any suffix counts: "may" becomes "may.csv", but "may.old" stays.
    return QFileInfo(path).suffix().isEmpty() ? path + ".csv" : path;
}

bool saveFileAtomically(const QString& path, const std::string& content, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(content.data(), static_cast<qint64>(content.size())) !=
        static_cast<qint64>(content.size())) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // QSaveFile keeps the data in a temporary file until commit() moves it over the target, so
    // this result decides success.
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

CStringUtf8 signedAmountText(const CStringUtf8& formatted, std::int64_t amount) {
    // Zero gets no sign.
    return amount > 0 ? "+" + formatted : formatted;
}

}  // namespace Zevaz::forms
