// The financial history's CSV file and its amount texts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "lobby/account/FinancialHistoryExport.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::forms;

// Quoting and defusing are separate steps. A comma, a double quote or a newline brings surrounding
// quotes, with inner quotes doubled; a leading =, +, - or @ brings an apostrophe, so that a
// spreadsheet reads the cell as text instead of a formula. The apostrophe goes in before the
// quoting, so =a,b ends up with it inside the quotes, and an apostrophe by itself calls for no
// quotes.
TEST(FinancialHistoryExport, TextFieldsAreQuotedAndDefusedOnlyWhenNeeded) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Deposit", "Deposit"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=SUM(A1:A2)", "'=SUM(A1:A2)"},
        {"+1", "'+1"},
        {"-cmd", "'-cmd"},
        {"@x", "'@x"},
        {"=a,b", "\"'=a,b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvTextField(c.in), c.out) << c.in;
}

TEST(FinancialHistoryExport, GoldenFile) {
    CFinancialHistoryCsvHead head;
    head.caption = "Financial history";
    head.period = "Range: From 2024-03-01 00:00:00 To 2024-03-15 10:11:12";
    head.moneyTypes = "Money: Real Play";
    head.columns = {"Number", "Date", "Kind", "Amount", "Comment"};
    std::vector<CFinancialHistoryCsvRow> rows(3);
    // 4294967295 and 2147483648 lie above the signed 32-bit maximum of 2147483647, so an id that
    // passed through a signed int would print as a negative number.
    rows[0] = {4294967295u, "3/1/24 10:00 AM", "Deposit", "12.50", "card, visa"};
    // The comment is defused and quoted, but the amount keeps its leading minus without an
    // apostrophe, so the file still holds it as a number.
    rows[1] = {2147483648u, "3/2/24 11:00 AM", "Withdrawal", "-5.00", "=HYPERLINK(\"x\")"};
    rows[2] = {0u, "3/3/24 12:00 PM", "Bonus", "0.00", ""};
    // The text starts with the UTF-8 byte order mark, and lines end in a bare newline. The empty
    // comment of the last row still leaves its comma, which keeps five columns in that row.
    const std::string expected =
        "\xEF\xBB\xBF"
        "Financial history\n"
        "Range: From 2024-03-01 00:00:00 To 2024-03-15 10:11:12\n"
        "Money: Real Play\n"
        "Number,Date,Kind,Amount,Comment\n"
        "4294967295,3/1/24 10:00 AM,Deposit,12.50,\"card, visa\"\n"
        "2147483648,3/2/24 11:00 AM,Withdrawal,-5.00,\"'=HYPERLINK(\"\"x\"\")\"\n"
        "0,3/3/24 12:00 PM,Bonus,0.00,\n";
    EXPECT_EQ(financialHistoryCsv(head, rows), expected);
}

TEST(FinancialHistoryExport, FileNamesAndSuffix) {
    // Month and day are not padded with zeros: 2024, 3, 15 gives 2024315.
    EXPECT_EQ(financialHistoryFileName(2024, 3, 15), "fh_2024315.csv");
    EXPECT_EQ(financialHistoryFileName(2025, 1, 5), "fh_202515.csv");
    // The suffix is added to a name without an extension; another extension, such as .txt, stays
    // as the user typed it.
    EXPECT_EQ(withCsvSuffix("/tmp/report"), "/tmp/report.csv");
    EXPECT_EQ(withCsvSuffix("/tmp/report.txt"), "/tmp/report.txt");
}

TEST(FinancialHistoryExport, AFailedWriteLeavesNoFile) {
    QTemporaryDir dir;
    QString error;
    const QString good = dir.path() + "/fh.csv";
    ASSERT_TRUE(saveFileAtomically(good, "abc\n", error));
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("abc\n"));
    // None of these folders exist, so the save has to report failure through both its result and
    // the error text.
    const QString missingFolder = dir.path() + "/no/such/folder/fh.csv";
    EXPECT_FALSE(saveFileAtomically(missingFolder, "abc\n", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
    // The listing covers the folder of the successful save, so a temporary file left behind by
    // that save would show up here too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"fh.csv"}) << "no leftovers";
}

TEST(FinancialHistoryExport, SignedAmounts) {
    // The sign is decided by the number, not the text: a positive amount gets a plus in front,
    // even before a currency symbol, while zero and negative amounts return the text as formatted.
    // That is why "5.00" with -500 gains no minus.
    const struct {
        const char* formatted;
        std::int64_t amount;
        const char* out;
    } cases[] = {
        {"12.50", 1250, "+12.50"}, {"$12.50", 1250, "+$12.50"}, {"0", 0, "0"},
        {"-$5", -500, "-$5"},      {"-5.00", -500, "-5.00"},    {"5.00", -500, "5.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(signedAmountText(c.formatted, c.amount).c_str()), c.out)
            << c.formatted;
}

}  // namespace
