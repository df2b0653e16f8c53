// Table creation: the template rules (game type changes, seats, stakes and buy-ins from the
// configuration), and the creation window against a test room: checks before sending, the
// request, and the reply chain of a private and of a club table.

#include <QLineEdit>

#include "config/MiniConfig.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/tables/TablesStore.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/tablecreation/TableCreationDialog.h"
#include "lobbydialogs/tablecreation/TableCreationPanel.h"
#include "lobbydialogs/tablecreation/TableCreationRules.h"
#include "protocol/records/TableInfo.h"

namespace {

using kel::base::CStringUtf8;
using vztest::BoxAnswerer;
using vztest::CTestRoom;
using Zevaz::CTableInfo;
using Zevaz::forms::CQuickTableCreationPanel;
using Zevaz::forms::CTableCreationConfig;
using Zevaz::forms::CTableCreationDesktopPanel;
using Zevaz::forms::CTableCreationDialog;
using Zevaz::forms::CTableCreationPanel;
namespace keys = Zevaz::keys;
namespace forms = Zevaz::forms;

// Feeds single game changes to the rule function, without a window. Each row gives the new game,
// the old game and the pot type before the change, and names the pot type that must come out.
TEST(TableCreationRules, GameTypeChangesSetThePotType) {
    // The scoring list holds the methods the room allows, and pot is the value chosen under the
    // old game. The flag named family is expected only where 'H' turns into 'N'. The flag named
    // seats is also expected for 'F' from 'N' and for 'I' from 'F', where the number of seats
    // follows another rule although family stays false.
    struct Case {
        char to;
        char from;
        char pot;
        std::vector<std::int32_t> scoring;
        char expected;
        bool family;
        bool seats;
    };
    const std::vector<std::int32_t> all = {'O', 'T', 'W'};
    // The three rows from 'H' to 'N' show the order of preference for the scoring method: with all
    // allowed it is 'O', without 'O' it is 'T', and 'W' is taken only when it stands alone. The
    // method shares the pot type field, which is why a change into these games overwrites it.
    const Case cases[] = {
        {'O', 'H', 'U', all, 'P', false, false},  // to omaha: pot limit
        {'H', 'O', 'P', all, 'U', false, false},  // back: no limit
        {'S', 'H', 'U', all, 'F', false, false},  // to stud: fixed limit
        {'H', 'S', 'F', all, 'U', false, false},  // back: no limit
        {'#', 'H', 'F', all, 'U', false, false},  // mixed games: no limit
        {'N', 'H', 'U', {'W'}, 'W', true, true},  // only 'W' allowed
        {'N', 'H', 'U', {'T', 'W'}, 'T', true, true}, {'N', 'H', 'U', all, 'O', true, true},
        {'U', 'F', 'T', all, 'T', false, false},  // between open-face games: kept
        {'F', 'N', 'W', all, 'O', false, true},   // into open face: 'O'
        {'I', 'F', 'O', all, 'O', false, true},   // three-handed: other seat rules
        {'H', 'D', 'F', all, 'F', false, false},  // blinds to blinds: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.from) + " to " + c.to);
        // The rule gets a question it can ask about one method, not the list itself, so the test
        // can answer from the row.
        const forms::CGameTypeChange change =
            forms::adjustForGameTypeChange(c.to, c.from, c.pot, [&](std::int32_t m) {
                return std::find(c.scoring.begin(), c.scoring.end(), m) != c.scoring.end();
            });
        EXPECT_EQ(change.potType, c.expected);
        EXPECT_EQ(change.familyChanged, c.family);
        EXPECT_EQ(change.seatRulesChanged, c.seats);
    }
}

// The first half passes a configuration without any lists, where each value needs a fallback. The
// second half fills the lists and checks which entry is taken from each.
TEST(TableCreationRules, TheTemplateSurvivesEmptyListsAndSeatsChineseGames) {
    CTableCreationConfig empty;
    // Game type 0 stands for no choice and turns into 'H' with its pot type 'U'. Without low bets
    // the blinds fall back to 1 and 2.
    const CTableInfo bare = forms::initialTableTemplate(empty, 'R', 0, 0);
    EXPECT_EQ(bare.GT, 'H');
    EXPECT_EQ(bare.PType, 'U');
    EXPECT_EQ(bare.smallBlind, 1);
    EXPECT_EQ(bare.bigBlind, 2);
    EXPECT_EQ(bare.MT, 'R');
    EXPECT_EQ(bare.minBuyinAmount, 0);  // no buy-ins configured: the record's own
    // Compared with a fresh record and not with a number, so the test holds when the record's
    // default changes.
    EXPECT_EQ(bare.seats, CTableInfo().seats);
    EXPECT_TRUE(bare.name.isEmpty());
    const CTableInfo club = forms::initialTableTemplate(empty, 'R', 'O', 7);
    EXPECT_EQ(club.club, 7u);
    EXPECT_EQ(club.playTimeLimit, CTableInfo().playTimeLimit);

    CTableCreationConfig config;
    // Seats, speeds and buy-ins have three entries, and the second one is expected: 6, 5 and 100.
    // Play time, low bets and mixed games have two, and the first one is expected: 1800, 25 and
    // HORSE.
    config.seats = {2, 6, 9};
    config.speeds = {3, 5, 8};
    config.buyInsInBB = {40, 100, 200};
    config.playTimeSeconds = {1800, 3600};
    config.lowBets = {25, 50};
    config.mixedGames = {"HORSE", "8-Game"};
    config.clubMoneyType = 'C';
    const CTableInfo made = forms::initialTableTemplate(config, 'R', 'H', 3);
    EXPECT_EQ(made.seats, 6u);
    EXPECT_EQ(made.speed, 5u);
    EXPECT_EQ(made.smallBlind, 25);
    // Buy-ins are configured in big blinds. The low bet of 25 gives a big blind of 50, so 100 big
    // blinds make 5000, used for both ends of the range.
    EXPECT_EQ(made.minBuyinAmount, 100 * 50);
    EXPECT_EQ(made.maxBuyinAmount, 100 * 50);
    // The call asks for 'R', but the table belongs to club 3, and the club money type of the
    // configuration wins.
    EXPECT_EQ(made.MT, 'C');
    EXPECT_EQ(made.playTimeLimit, 1800u);
    EXPECT_EQ(made.mixedGameTypeName, "HORSE");
    // The open-face and three-handed games have a fixed number of seats, even though neither 4 nor
    // 3 is in the configured list. 'O' stands for the other games and takes 6 from the list.
    for (const auto& [type, seats] : std::vector<std::pair<char, std::uint32_t>>{
             {'F', 4}, {'N', 4}, {'U', 4}, {'I', 3}, {'L', 3}, {'M', 3}, {'O', 6}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(forms::seatsForGameType(type, config.seats), seats);
    }
    // Names are counted in characters.
    EXPECT_EQ(forms::codePointCount("\xC3\xA9\xC3\xA9\xC3\xA9"), 3u);
    EXPECT_EQ(forms::codePointCount("ab"), 2u);
}

// Runs the creation forms against the test room. The requests are read back through sent() and
// count() by message type, and the replies come from handlers that the single tests install.
class TableCreationTest : public vztest::LobbyRoomTest {
protected:
    void SetUp() override {
        // The base goes first, because configure() needs the running manager.
        vztest::LobbyRoomTest::SetUp();
        configure(true);
    }
    // The room's table rules, with or without the lists of choices.
    void configure(bool withLists) {
        // The minimum name length of 3 is set in both variants; the form's name check depends on
        // it.
        std::string text =
            "<m><custom-options/><rate-table/><spin-prize-table/>"
            "<property-uint name=\"MinNameLength\" value=\"3\"/>";
        // SetUp() has already loaded the full lists when a test asks for the empty ones. So they
        // are written out here as lists without items, and the test can tell whether they take the
        // place of the earlier values.
        if (withLists)
            text += list("TableAllowedSeats", {2, 6, 9}) + list("TableAllowedSpeeds", {3, 5}) +
                    list("TableAllowedLowBets", {50, 100, 200}) +
                    list("TableAllowedBuyInsInBB", {50, 100});
        else
            text += list("TableAllowedSeats", {}) + list("TableAllowedSpeeds", {}) +
                    list("TableAllowedLowBets", {});
        manager.dataModel()->clientConfig().loadText((text + "</m>").c_str());
    }
    // Writes one list property: the values 3 and 5 become two item elements inside it, and an
    // empty list becomes an element with nothing in it.
    static std::string list(const char* name, std::initializer_list<int> values) {
        std::string text = std::string("<property-uint-list name=\"") + name + "\">";
        for (int value : values)
            text += "<item value=\"" + std::to_string(value) + "\"/>";
        return text + "</property-uint-list>";
    }
    // What the program hands a table's creation, from the running manager's model.
    Zevaz::forms::CTableCreationParts parts() {
        // The braces fill the parts by position, so the order here has to follow the declaration
        // of the struct. Everything but the table opener comes from the one data model.
        Zevaz::cdm::CClientDataModel& data = *manager.dataModel();
        return {manager.tableOpener(), data.currencies(), data.clubRequests(),
                data.tablesStore(),    data.clubs(),      data.lobbyRequests(),
                data.serverManager()};
    }
    // Game type 0 leaves the choice to the template, which then starts with 'H'. The window is
    // owned by the returned pointer and must not delete itself as well.
    std::unique_ptr<CTableCreationDialog> open(std::int32_t gameType = 0) {
        auto dialog = std::make_unique<CTableCreationDialog>(
            manager.dataModel(), manager.notificationPump(), parts(), gameType, 0);
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->show(true);
        vztest::settle();
        return dialog;
    }
    // The text is UTF-8, so accented names can be written as bytes. A control that is not a
    // QLineEdit is left as it is.
    static void type(Zevaz::scl::IEdit& edit, const char* text) {
        if (auto* line = qobject_cast<QLineEdit*>(edit.window().qtObject()))
            line->setText(QString::fromUtf8(text));
    }
    // Hands out shared pointers, so a message stays alive for the caller after the returned vector
    // is gone.
    std::vector<std::shared_ptr<const Zevaz::CMessage>> sent(int typeId) const {
        std::vector<std::shared_ptr<const Zevaz::CMessage>> found;
        for (const auto& m : room.received())
            if (m.message->typeId() == typeId)
                found.push_back(m.message);
        return found;
    }
    std::size_t count(int typeId) const { return sent(typeId).size(); }
};

TEST_F(TableCreationTest, TheFormChecksTheNameAndThePasswordsBeforeSending) {
    BoxAnswerer boxes(QMessageBox::Ok);
    auto dialog = open();
    CTableCreationDesktopPanel* panel = dialog->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tableTemplate().GT, 'H');
    EXPECT_TRUE(dialog->createButton().window().isEnabled());
    vztest::saveScreenshot(dialog->qtWidget(), "table_creation.png");
    struct Case {
        const char* name;
        const char* password;
        const char* confirm;
        const char* box;
    };
    // The second row is two characters in four bytes. A check that counted bytes would let it pass
    // the minimum of 3, so the refusal proves that characters are counted. The third row has a
    // good name, so the check goes on to the passwords.
    const Case cases[] = {
        {"ab", "", "", "The table name needs at least 3 characters."},
        {"\xC3\xA9\xC3\xA9", "", "", "The table name needs at least 3 characters."},
        {"Friday", "secret1", "secret2", "The new passwords do not match."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        type(panel->nameEdit(), c.name);
        type(panel->passwordEdit(), c.password);
        type(panel->confirmEdit(), c.confirm);
        dialog->createButton().click();
        ASSERT_TRUE(vztest::processUntil([&] { return !boxes.texts.isEmpty(); }));
        EXPECT_EQ(boxes.texts.front(), c.box);
    }
    // Lets anything still on its way reach the room, so the count of zero also covers a request
    // sent late.
    vztest::settle();
    EXPECT_EQ(count(18), 0u);
    dialog->closeForm(0);
}

TEST_F(TableCreationTest, ChoosingAGameRefillsTheFormAndAPrivateTableIsCreated) {
    // Answers a creation request with success. The source id ties the answer to its request, and
    // the text carries the number of the new table, which is looked up below as 777.
    room.setHandler(18, [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& m) {
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::srcMsgId, m.id());
        result->set(keys::Result::resultCode, 0);
        result->set(keys::Result::text, "777");
        r.send(session, *result);
    });
    // Asked again when the room's application server is connected.
    room.setHandler(15, [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& m) {
        auto list = CTestRoom::make(keys::TablesList::srcMsgId.typeId);
        list->set(keys::TablesList::srcMsgId, m.id());
        r.send(session, *list);
    });
    auto dialog = open();
    CTableCreationDesktopPanel* panel = dialog->panel();
    ASSERT_NE(panel, nullptr);
    Zevaz::scl::IComboBox& games = panel->combo(CTableCreationDesktopPanel::cGameType);
    // Selects the entry holding the game type and then hands the change to the panel directly.
    // Returns false when the combo does not offer that game, so a caller can skip its checks.
    const auto choose = [&](char gameType) {
        for (int i = 0; i < games.count(); ++i)
            if (games.itemData(i) == gameType) {
                games.setCurrentIndex(i);
                panel->onComboSelChanged(&games, i);
                return true;
            }
        return false;
    };
    // The checks for 'O' and 'N' run only if the combo offers those games. 'H' is required further
    // down, because the request is built on it.
    if (choose('O')) {
        // The template and the combo are checked separately: the rule changes the record, and the
        // refilled combo must then point at the same value.
        EXPECT_EQ(panel->tableTemplate().PType, 'P');
        EXPECT_EQ(panel->combo(CTableCreationDesktopPanel::cPotType)
                      .itemData(panel->combo(CTableCreationDesktopPanel::cPotType).currentIndex()),
                  'P');
    }
    if (choose('N')) {
        // In this game the pot type field holds a scoring method, so the form swaps the two labels
        // and counts the stake in units.
        EXPECT_EQ(panel->tableTemplate().seats, 4u);
        EXPECT_FALSE(panel->label(CTableCreationPanel::lPotType).window().isVisible());
        EXPECT_TRUE(panel->label(CTableCreationPanel::lScoringMethod).window().isVisible());
        EXPECT_EQ(panel->label(CTableCreationPanel::lLowBet).window().text(), "Unit cost:");
    }
    ASSERT_TRUE(choose('H'));
    // Coming back must also undo the scoring method, otherwise its letter would be sent as the pot
    // type of a hold'em table.
    EXPECT_EQ(panel->tableTemplate().PType, 'U');
    // An emptied combo's "selection" changes nothing.
    panel->onComboSelChanged(&games, -1);
    EXPECT_EQ(panel->tableTemplate().GT, 'H');

    type(panel->nameEdit(), "Friday game");
    type(panel->passwordEdit(), "open-sesame");
    type(panel->confirmEdit(), "open-sesame");
    panel->box(CTableCreationPanel::bStraddle).setChecked(true, false);
    // A click on a label toggles its box.
    panel->onStaticClicked(&panel->label(CTableCreationPanel::lAnonymous));
    EXPECT_TRUE(panel->box(CTableCreationPanel::bAnonymous).isChecked());
    dialog->createButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return count(18) == 1; }));
    // The vector returned by sent() ends with this statement. Keeping the pointer lets the
    // reference below stay valid without relying on the room's own list.
    const auto requestPtr = sent(18).front();
    const Zevaz::CMessage& request = *requestPtr;
    const CTableInfo info = request.get(keys::CreateTable::info);
    EXPECT_EQ(info.name, "Friday game");
    EXPECT_EQ(info.GT, 'H');
    // One box was checked directly and the other through its label; both have to arrive in the
    // same flags field.
    EXPECT_NE(info.tableFlags & Zevaz::table_flags::kStraddle, 0u);
    EXPECT_NE(info.tableFlags & Zevaz::table_flags::kAnonymous, 0u);
    EXPECT_EQ(request.get(keys::CreateTable::password), "open-sesame");
    // The password never shows in a dump of the request.
    EXPECT_EQ(std::string(request.toString().c_str()).find("open-sesame"), std::string::npos);
    // The room's answer names the table: it is recorded and the window closes.
    ASSERT_TRUE(vztest::processUntil([&] {
        // Neither reply carries a table name, so the recorded one must come from what the form
        // sent, filed under the number in the reply.
        return manager.dataModel()->tablesStore().getTableInfo(777).name == "Friday game";
    }));
    // The window may be destroyed or only hidden. isCreated() is asked first, so visibility is
    // asked only of a window that still exists.
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog->isCreated() || !dialog->isVisible(); }));
}

TEST_F(TableCreationTest, AClubTableIsRecordedResumedAndTheClubListsAsked) {
    // Creating a club table has its own message type, but it is answered in the same way, here
    // with table 901.
    room.setHandler(505, [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& m) {
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::srcMsgId, m.id());
        result->set(keys::Result::resultCode, 0);
        result->set(keys::Result::text, "901");
        r.send(session, *result);
    });
    auto dialog = open();
    // A club's panel in the same window: Create and start.
    CTableCreationPanel* club = nullptr;
    // The window builds its panel through the function it is given, which also keeps the pointer
    // for the checks below. Club 5 is what makes this panel send the club request instead of the
    // private one.
    dialog->createPanel(
        dialog.get(),
        [&]() -> Zevaz::gui::IZevazPanel* {
            club = new CTableCreationPanel(manager.dataModel(), manager.notificationPump(), parts(),
                                           dialog.get(), 'H', 5);
            return club;
        },
        false, false);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->tableTemplate().club, 5u);
    type(club->nameEdit(), "Club night");
    // The argument true asks for the table to be started as well. It leads to the resume request
    // below; the QML test passes false.
    club->create(true);
    ASSERT_TRUE(vztest::processUntil([&] { return count(505) == 1; }));
    const auto requestPtr = sent(505).front();
    const Zevaz::CMessage& request = *requestPtr;
    EXPECT_EQ(request.get(keys::createTableForClub::clubId), 5u);
    EXPECT_EQ(request.get(keys::createTableForClub::creatorPlayerId), 12345u);
    EXPECT_EQ(request.get(keys::createTableForClub::info).name, "Club night");
    // The answer names table 901: recorded for the club, the club's lists asked again and the
    // table resumed, since Create and start was pressed.
    ASSERT_TRUE(vztest::processUntil([&] {
        // Resuming must happen exactly once, while the club's list may be asked for more than
        // once.
        return received(keys::resumeClubTableByOwner::tableId, 901u) == 1 &&
               received(keys::getClubTablesList::clubId, 5u) >= 1;
    }));
    EXPECT_EQ(manager.dataModel()->tablesStore().getTableInfo(901).name, "Club night");
    EXPECT_TRUE(club->shouldOpenCreatedTable());
    EXPECT_EQ(count(keys::getOwerClubsList::ownerPlayerId.typeId), 1u);
    // The panel is deleted while its window still exists, and club is not used after this point.
    Zevaz::gui::IZevazPanel* doomed = club;
    Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
    dialog->closeForm(0);
}
TEST_F(TableCreationTest, EmptyListsLeaveTheChoicesEmptyAndTheRecordsOwnValues) {
    // Has to come before open(), because the template and the combos are filled from the
    // configuration.
    configure(false);
    auto dialog = open();
    CTableCreationDesktopPanel* panel = dialog->panel();
    ASSERT_NE(panel, nullptr);
    // No entry may be invented for an empty list. The template below still holds usable values:
    // blinds of 1 and 2 and the seats of a fresh record.
    EXPECT_EQ(panel->combo(CTableCreationDesktopPanel::cStakes).count(), 0);
    EXPECT_EQ(panel->combo(CTableCreationDesktopPanel::cSeats).count(), 0);
    EXPECT_EQ(panel->tableTemplate().smallBlind, 1);
    EXPECT_EQ(panel->tableTemplate().bigBlind, 2);
    EXPECT_EQ(panel->tableTemplate().seats, CTableInfo().seats);
    dialog->closeForm(0);
}

// A QML window hosting the QML form of the panel.
class CQuickCreationHost : public Zevaz::gui::CQuickZevazDialog {
public:
    CQuickCreationHost(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump)
        : CQuickZevazDialog(model, pump, nullptr, false) {
        // The host is a local variable of the test, so deleting itself would destroy an object on
        // the stack.
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return "/createtabledialog"; }
    CStringUtf8 getDialogType() const override { return "quick-table-creation"; }
};

// Drives the QML form through the same calls as the widget form, and expects the same template
// rules and the same request.
TEST_F(TableCreationTest, TheQmlPanelBindsTheFormAndSendsTheSameRequest) {
    CQuickCreationHost host(manager.dataModel(), manager.notificationPump());
    host.createTopLevel(nullptr);
    ASSERT_TRUE(host.isCreated());
    host.show(true);
    CQuickTableCreationPanel* panel = nullptr;
    host.createPanel(
        &host,
        [&]() -> Zevaz::gui::IZevazPanel* {
            panel = new CQuickTableCreationPanel(manager.dataModel(), manager.notificationPump(),
                                                 parts(), &host, 'H', 0);
            return panel;
        },
        false, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind(), Zevaz::scl::IWindow::Quick);
    ASSERT_TRUE(panel->isCreated());
    // The same controls as the widget form, bound from the same nodes.
    EXPECT_TRUE(panel->nameEdit().window().isCreated());
    EXPECT_EQ(panel->nameEdit().window().controlId(), CQuickTableCreationPanel::kNameId);
    EXPECT_TRUE(panel->box(CQuickTableCreationPanel::bStraddle).window().isCreated());
    EXPECT_FALSE(panel->createAndStartButton().window().isCreated()) << "a private table";
    // The same rules: omaha turns to pot limit; Chinese poker shows the scoring method and
    // counts in units.
    panel->tableTemplate().GT = 'O';
    // The test writes the game straight into the template and then reports a change. The panel has
    // to notice by itself that the game differs from the one it last handled: first 'H' to 'O',
    // then 'O' to 'N'.
    panel->onSettingsChanged();
    EXPECT_EQ(panel->tableTemplate().PType, 'P');
    panel->tableTemplate().GT = 'N';
    panel->onSettingsChanged();
    EXPECT_EQ(panel->tableTemplate().seats, 4u);
    EXPECT_TRUE(panel->label(CQuickTableCreationPanel::lPotType).window().isHidden());
    EXPECT_FALSE(panel->label(CQuickTableCreationPanel::lScoringMethod).window().isHidden());
    EXPECT_EQ(panel->label(CQuickTableCreationPanel::lLowBet).window().text(), "Unit cost:");
    panel->nameEdit().window().setText("Quick table");
    panel->create(false);
    // The request has type 18, as with the widget form. No handler is installed here, so the test
    // ends with the request and expects no table to be recorded.
    ASSERT_TRUE(vztest::processUntil([&] { return count(18) == 1; }));
    EXPECT_EQ(sent(18).front()->get(keys::CreateTable::info).name, "Quick table");
    Zevaz::gui::IZevazPanel* doomed = panel;
    // The panel goes first, since it was built with a pointer to the host.
    Zevaz::gui::CQuickZevazDialog::deletePanel(doomed);
    host.destroyWindow();
}

}  // namespace
