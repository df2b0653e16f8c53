// The older plain table form against a test room: the game type shows limits or scoring
// methods, seats follow the game, the name and the passwords are checked, and the request
// carries the choices.

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "config/MiniConfig.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/tablecreation/CreateTableForm.h"

namespace {

using vztest::BoxAnswerer;
using vztest::CTestRoom;
using Zevaz::CTableInfo;
using Zevaz::forms::CCreateTableDialog;
namespace keys = Zevaz::keys;

// The form is driven through its widgets, with a small configuration loaded in SetUp before any
// form exists. One test switches the game type and reads which radios, groups and seats are
// offered. The other presses OK, first on input the form must refuse and then on valid input, and
// follows the request to the test room and its answer back to the form. Both forms start on game
// 'H'.
class CreateTableFormTest : public vztest::LobbyRoomTest {
protected:
    // The values come back in the checks: 3 in the refusal of a short name, 6 and 9 as the seats
    // of 'H', 5 as the small blind, and the two scoring methods as the ones offered for 'N'.
    void SetUp() override {
        vztest::LobbyRoomTest::SetUp();
        manager.dataModel()->clientConfig().loadText(
            "<m><custom-options/><rate-table/><spin-prize-table/>"
            "<property-uint name=\"MinNameLength\" value=\"3\"/>"
            "<property-uint-list name=\"TableAllowedSeats\"><item value=\"6\"/>"
            "<item value=\"9\"/></property-uint-list>"
            "<property-uint-list name=\"TableAllowedLowBets\"><item value=\"5\"/>"
            "<item value=\"10\"/></property-uint-list>"
            "<property-enum-list name=\"AllowedChineseScoringMethods\"><item "
            "value=\"pt.scoring-2-4\"/>"
            "<item value=\"pt.scoring-2-6\"/></property-enum-list></m>");
    }
    // The entry is found by its data, the game letter, so neither the order nor the wording of the
    // list matters.
    static void choose(CCreateTableDialog& form, char gameType) {
        form.gameTypeCombo()->setCurrentIndex(form.gameTypeCombo()->findData(gameType));
    }
    // The room records other messages too, so only those of type 18, the table request, are
    // counted.
    std::size_t sent() const {
        std::size_t count = 0;
        for (const auto& m : room.received())
            count += m.message->typeId() == 18 ? 1 : 0;
        return count;
    }
};

TEST_F(CreateTableFormTest, TheGameDecidesLimitsScoringAndSeats) {
    CCreateTableDialog form(manager.dataModel(), manager.notificationPump(),
                            manager.dataModel()->currencies(), manager.dataModel()->clubRequests(),
                            manager.dataModel()->lobbyRequests(), 'H', nullptr);
    form.show();
    EXPECT_TRUE(form.limitRadio('U')->isChecked());
    // Index 1 of 6 and 9 is 9. The later seat checks rest on this index staying 1 while the list
    // under it changes: 4 for 'N', 3 for 'I', and 9 again for 'H'.
    form.seatsCombo()->setCurrentIndex(1);
    // Chinese poker: the scoring methods allowed, 2-4 chosen first.
    choose(form, 'N');
    // The same group serves limits and scoring methods, so it stays visible while the limit radios
    // in it are hidden.
    EXPECT_TRUE(form.limitGroup()->isVisible());
    EXPECT_FALSE(form.scoringRadio(0)->isVisible());
    EXPECT_TRUE(form.scoringRadio(1)->isVisible());
    EXPECT_TRUE(form.scoringRadio(1)->isChecked());
    EXPECT_FALSE(form.limitRadio('F')->isVisible());
    EXPECT_EQ(form.seatsCombo()->currentText(), "4");  // the index kept: 2, 4
    // Open face: no group at all; back to hold'em: the limits with the one chosen.
    choose(form, 'F');
    EXPECT_FALSE(form.limitGroup()->isVisible());
    // The limit chosen before stays the limit.
    form.limitRadio('P')->click();
    choose(form, 'I');
    EXPECT_EQ(form.seatsCombo()->currentText(), "3");
    choose(form, 'H');
    EXPECT_TRUE(form.limitGroup()->isVisible());
    EXPECT_TRUE(form.limitRadio('P')->isChecked());
    EXPECT_EQ(form.seatsCombo()->currentText(), "9");
    vztest::saveScreenshot(&form, "create_table_form.png");
}

TEST_F(CreateTableFormTest, ChecksBeforeSendingAndTheRequestCarriesTheChoices) {
    // The answer is set up before anything is sent; without it no result would come back and the
    // wait for the success box would fail.
    room.answerWith(18, Zevaz::cdm::mtResult);
    BoxAnswerer boxes(QMessageBox::Ok);
    CCreateTableDialog form(manager.dataModel(), manager.notificationPump(),
                            manager.dataModel()->currencies(), manager.dataModel()->clubRequests(),
                            manager.dataModel()->lobbyRequests(), 'H', nullptr);
    form.show();
    // "ab" has two characters where three are needed. "Night" is long enough, so the check goes on
    // to the passwords. One box for each shows that a refusal ends the attempt.
    const struct {
        const char* name;
        const char* password;
        const char* confirm;
        const char* box;
    } refused[] = {
        {"ab", "", "", "The table name needs at least 3 characters."},
        {"Night", "a", "b", "The new passwords do not match."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        boxes.texts.clear();
        form.nameEdit()->setText(r.name);
        form.passwordEdit()->setText(r.password);
        form.confirmEdit()->setText(r.confirm);
        form.okButton()->click();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts[0], r.box);
    }
    // Three two-byte letters are three characters.
    form.nameEdit()->setText(QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"));
    // The password field still holds "a" from the last refused case, so this makes the two match,
    // and "a" is what the request must carry.
    form.confirmEdit()->setText("a");
    form.limitRadio('F')->click();
    boxes.texts.clear();
    form.okButton()->click();
    // Read before any events are processed: OK is disabled as soon as the request goes out, so a
    // second click cannot send another while the answer is pending.
    EXPECT_FALSE(form.okButton()->isEnabled());
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 1; }));
    ASSERT_TRUE(vztest::processUntil([&] { return !boxes.texts.isEmpty(); }));
    EXPECT_EQ(boxes.texts[0], "The table has been created.");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    for (const auto& m : room.received()) {
        if (m.message->typeId() != 18)
            continue;
        const CTableInfo info = m.message->get(keys::CreateTable::info);
        // This test picks neither seats nor bets, so the first entries go out: 6 seats and the low
        // bet 5, with 10 as the big blind. Only the limit 'F' was clicked.
        EXPECT_EQ(info.smallBlind, 5);
        EXPECT_EQ(info.bigBlind, 10);
        EXPECT_EQ(info.PType, 'F');
        EXPECT_EQ(info.seats, 6u);
        EXPECT_EQ(m.message->get(keys::CreateTable::password), "a");
    }
}

}  // namespace
