// The financial history dialog against a scripted lobby room: the request it sends, the grid
// filled by the reply, sorting and the exported file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/Notification.h"
#include "lobby/account/FinancialHistoryDialog.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notifications/NotificationPump.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/TestPaths.h"

namespace vztest {
namespace {

using kel::base::CStringUtf8;
using Zevaz::CMessage;
using Zevaz::CTransHistoryRec;
using Zevaz::forms::CFinancialHistoryDialog;
namespace keys = Zevaz::keys;

// Catches the dialog's message boxes in a list, so that a test can check their texts and runs on
// without anyone closing a window.
class RecordingHistory : public CFinancialHistoryDialog {
public:
    using CFinancialHistoryDialog::CFinancialHistoryDialog;
    // An entry is the icon number, a colon and the text, as in "1:Saved", in the order the boxes
    // came up.
    std::vector<std::string> boxes;

protected:
    void dialogBox(int icon, const CStringUtf8& text) override {
        boxes.push_back(std::to_string(icon) + ":" + text.c_str());
    }
};

// Type and money type are the same for any amount, so a sign shown in the grid can come from the
// amount alone.
CTransHistoryRec record(std::uint32_t id, const char* stamp, std::int64_t amount,
                        const char* notes) {
    CTransHistoryRec r;
    r.transactionId = id;
    r.stamp = stamp;
    r.type = 'D';
    r.amount = amount;
    r.notes = notes;
    r.moneyType = 'R';
    return r;
}

class FinancialHistoryTest : public ModelTest {
protected:
    // Runs once, before the first SetUp of the suite, so the skins are chosen by the time a dialog
    // is created.
    static void SetUpTestSuite() {
        const CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        Zevaz::gui::loadSkinLists(content);
        Zevaz::gui::selectStartupSkins(content, "", true);
    }
    void SetUp() override {
        // The handler is in place before the model connects. It answers a 142 with a 143 that
        // names the request by its message id. The records are read when the request arrives, so a
        // test has to fill served before it opens the dialog.
        lobby.setHandler(142, [this](CTestRoom& room, CTestRoom::Session s, const CMessage& m) {
            auto reply = CTestRoom::make(143);
            reply->set(keys::Transactions::srcMsgId, m.id());
            for (const CTransHistoryRec& r : served)
                reply->holder(keys::Transactions::recs).add(r);
            room.send(s, *reply);
        });
        model = connectTo(lobby, options());
        // The connection completes in the background. If it does not become ready, the fatal
        // failure ends SetUp and the test body is skipped.
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        pump = std::make_unique<Zevaz::cc::CNotificationPump>(model.get(), false);
        take(*model);
        // Forgets the messages of the connection phase, so that the tests count just what the
        // dialog sends.
        lobby.clearReceived();
    }
    void TearDown() override {
        // The pump was given a plain pointer to the model, so it has to go before the model does.
        pump.reset();
        model.reset();
        lobby.stop();  // the handlers reach members that go before the room
    }
    // Gives the model two active currencies: id 1 for 'P' and id 2 for 'R'. A test that skips this
    // call opens the dialog with no money type to choose.
    void addCurrencies() {
        std::uint32_t id = 0;
        for (std::int32_t letter : {'P', 'R'}) {
            Zevaz::CCurrencyInfo info;
            info.id = ++id;
            info.moneyType = letter;
            info.name = letter == 'R' ? "Dollars" : "Play";
            info.setFlag(Zevaz::CCurrencyInfo::kActive, true);
            model->currencies().applyCurrency(info);
        }
    }
    Zevaz::forms::CAccountStores accountStores() {
        return {model->account(), model->accountQueries(), model->currencies(),
                model->accountRequests()};
    }
    // Hands the queued notifications to the dialog and then looks at the condition, again and
    // again until it holds or the wait gives up. A notification is owned by the loop variable and
    // is gone after its pass, so the dialog must take what it needs during the call.
    bool deliverUntil(CFinancialHistoryDialog& dialog, const std::function<bool()>& condition) {
        return eventually([&] {
            while (auto n = model->notificationQueue().takeFront())
                dialog.onNotification(n.get());
            return condition();
        });
    }

    CTestRoom lobby;
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model;
    std::unique_ptr<Zevaz::cc::CNotificationPump> pump;
    // The records of the next reply, sent in this order.
    std::vector<CTransHistoryRec> served;
};

TEST_F(FinancialHistoryTest, OpeningAsksForTodayAndTheReplyFillsTheGrid) {
    addCurrencies();
    // One record for each sign of amount: negative, positive and zero. The ids add an unsigned
    // value beyond the signed range and a zero, which the grid shows in a special way.
    served = {record(7, "2024-03-01 10:00:00", -500, "cash out"),
              record(4294967295u, "2024-03-02 11:00:00", 1250, "card, visa"),
              record(0, "2024-03-03 12:00:00", 0, "")};
    RecordingHistory dialog(model.get(), pump.get(), accountStores());
    // The dialog lives on the stack, so it must not delete itself when it finishes.
    dialog.setDeleteWhenFinished(false);
    // Creating the window is enough to send the first request; the test presses no button.
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    EXPECT_TRUE(dialog.boxes.empty());

    const auto got = lobby.waitForType(142);
    ASSERT_EQ(got.size(), 1u);
    const CMessage& request = *got.back().message;
    std::vector<int> types;
    // The holder yields pairs, and the money type is the second part.
    for (const auto& element : request.holder(keys::GetTransactions::moneyTypes).m_value)
        types.push_back(element.second);
    EXPECT_EQ(types, (std::vector<int>{'R'})) << "the real-money box starts checked";
    // The period that the dialog opens with is the whole current day, from its first second to its
    // last.
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    EXPECT_EQ(std::string(request.get(keys::GetTransactions::fromStamp).c_str()),
              today + " 00:00:00");
    EXPECT_EQ(std::string(request.get(keys::GetTransactions::toStamp).c_str()),
              today + " 23:59:59");
    // The money boxes show the two currencies, the range's date controls are off.
    EXPECT_TRUE(dialog.moneyBox(1).isChecked());
    // The boxes follow the order of addCurrencies: index 0 is 'P' and index 1 is 'R'. Index 2 has
    // no currency behind it, so its window stays hidden.
    EXPECT_FALSE(dialog.moneyBox(0).isChecked());
    EXPECT_FALSE(dialog.moneyBox(2).window().isVisible());

    // The reply reaches the dialog through the model's queue, so the rows must be waited for
    // before anything is sorted.
    ASSERT_TRUE(deliverUntil(dialog, [&] { return dialog.records().size() == 3; }));
    EXPECT_EQ(dialog.getRowCount(&dialog.grid()), 3);
    dialog.onSortChanged(&dialog.grid(), "transaction_id", true);  // 0, 7, 4294967295
    // Read as a signed 32-bit number this id would be -1 and would sort into row 0 instead of row
    // 2.
    EXPECT_EQ(dialog.cellText(2, "transaction_id"), "4294967295") << "ids are unsigned";
    EXPECT_EQ(dialog.cellText(2, "comments"), "card, visa");
    // Just the first character is compared, which leaves the currency format out of the check.
    EXPECT_EQ(std::string(dialog.cellText(2, "amount").c_str()).substr(0, 1), "+");
    const std::string negative = dialog.cellText(1, "amount").c_str();
    // A find from position 0 backwards acts as a "starts with" test. Both the ASCII hyphen and the
    // Unicode minus sign, three bytes in UTF-8, are accepted.
    EXPECT_TRUE(negative.rfind("-", 0) == 0 || negative.rfind("\xE2\x88\x92", 0) == 0)
        << negative << ": the sign in front";
    // An id of 0 reads as the "none" text in the grid, while the exported file further down keeps
    // the 0.
    EXPECT_EQ(dialog.cellText(0, "transaction_id"), dialog.getString("common-string.none-value"));
    // Lets pending layout and paint events run before the window is grabbed as a picture.
    QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.qtWidget()->grab().toImage().save(dir + "/financial_history.png"));

    // Amounts rise as -500, 0, 1250, which puts the ids in the order 7, 0, 4294967295. Sorting
    // reorders records() itself, so its indices match the grid's rows.
    dialog.onSortChanged(&dialog.grid(), "amount", true);
    EXPECT_EQ(dialog.records()[0].transactionId, 7u);
    EXPECT_EQ(dialog.records()[2].transactionId, 4294967295u);
    dialog.onSortChanged(&dialog.grid(), "transaction_id", false);
    EXPECT_EQ(dialog.records()[0].transactionId, 4294967295u);

    // The export: the chosen name gets its suffix, the content its quoting.
    QTemporaryDir folder;
    QString proposed;
    // Stands in for the file chooser: it keeps the proposed name and answers with one that lacks a
    // suffix, so the export has to add .csv.
    dialog.askFileName = [&](const QString& name) {
        proposed = name;
        return folder.path() + "/report";
    };
    dialog.exportCsv();
    const QDate now = QDate::currentDate();
    // Only the end is compared, since a folder may stand in front of the name.
    EXPECT_TRUE(proposed.endsWith(
        QString("fh_%1%2%3.csv").arg(now.year()).arg(now.month()).arg(now.day())));
    QFile file(folder.path() + "/report.csv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string content = file.readAll().toStdString();
    EXPECT_EQ(content.substr(0, 3), "\xEF\xBB\xBF");
    // The newline in front ties the number to the start of a row, so the same digits elsewhere
    // would not match.
    EXPECT_NE(content.find("\n4294967295,"), std::string::npos);
    EXPECT_NE(content.find(",\"card, visa\"\n"), std::string::npos);
    EXPECT_NE(content.find("\n0,"), std::string::npos) << "the none row keeps its number";
    ASSERT_FALSE(dialog.boxes.empty());
    // The last box is the one the export raised; its text comes from the same string table as the
    // dialog's.
    EXPECT_EQ(dialog.boxes.back(),
              "1:" + std::string(dialog.getString("dlg.financial-history.msg-file-saved").c_str()));
    dialog.destroyWindow();
}

// No currencies are added here, so opening the dialog finds no money type selected. It answers
// with a message box instead of a request.
TEST_F(FinancialHistoryTest, WithoutMoneyTypesNothingIsSent) {
    RecordingHistory dialog(model.get(), pump.get(), accountStores());
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(
        dialog.boxes[0],
        "1:" + std::string(dialog.getString("dlg.financial-history.msg-select-money").c_str()));
    QCoreApplication::processEvents();
    // Proving that nothing was sent takes a wait; 200 milliseconds keeps it short.
    EXPECT_TRUE(lobby.waitForType(142, 1, std::chrono::milliseconds(200)).empty());
    // The range enables the date controls.
    dialog.periodBox(CFinancialHistoryDialog::kRangeId).setChecked(true, true);
    // The handler is called directly, in place of a user's click on the box.
    dialog.onCheckBoxClicked(&dialog.periodBox(CFinancialHistoryDialog::kRangeId));
    EXPECT_TRUE(dialog.toStamp().endsWith(" 23:59:59"));
    EXPECT_TRUE(dialog.fromStamp().endsWith(" 00:00:00"));
    dialog.destroyWindow();
}

}  // namespace
}  // namespace vztest
