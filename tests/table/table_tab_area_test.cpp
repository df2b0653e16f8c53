// The tab area of a table skin that lays out the tab buttons in the table form: each tab shows
// its own controls and hides the others', the notes player choice follows who sits at the
// table, a note typed for a player is kept for him, and the chat's unread counters go with
// the chat tab.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/managers/SkinsManagers.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableDialog.h"
#include "table/window/TablePlayerMenu.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/table/base_skins.h"
#include "tests/table/memory_notes.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;
using Common = forms::CTableDialogCommon;

class TabAreaTableDialog : public forms::CTableDialog {
public:
    using forms::CTableDialog::CTableDialog;
    using forms::CTableDialog::onDrawingGameStateChanged;
    vztest::MemoryNotes notes;
    forms::ITablePlayerNotes* playerNotes() const override {
        return const_cast<vztest::MemoryNotes*>(&notes);
    }
    void setTableFlags(std::uint32_t flags) { m_table.tableFlags = flags; }
    std::string error;

protected:
    void showErrorBox(const CStringUtf8& text) override { error = text.c_str(); }
};

// The tab buttons, the notes, statistics and information controls, and the chat with its two
// chat tabs and their unread labels, laid out in the poker table's form.
const char* const kTabAreaNodes =
    "<btntabchat><pos x=\"12\" y=\"330\" w=\"60\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btntabchat>"
    "<btntabnotes><pos x=\"76\" y=\"330\" w=\"60\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btntabnotes>"
    "<btntabstat><pos x=\"140\" y=\"330\" w=\"60\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btntabstat>"
    "<btntabinfo><pos x=\"204\" y=\"330\" w=\"60\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btntabinfo>"
    "<note_window><pos x=\"12\" y=\"380\" w=\"220\" h=\"50\"/><font size=\"8\"/>"
    "<colors><col name=\"text\" color=\"#E8ECEF\"/></colors></note_window>"
    "<cmb_players><pos x=\"12\" y=\"356\" w=\"220\" h=\"20\"/><font size=\"8\"/></cmb_players>"
    "<statwindow><pos x=\"12\" y=\"356\" w=\"220\" h=\"50\"/><font size=\"8\"/></statwindow>"
    "<btnresetstat><pos x=\"236\" y=\"356\" w=\"60\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btnresetstat>"
    "<infowindow><pos x=\"12\" y=\"356\" w=\"220\" h=\"50\"/><font size=\"8\"/></infowindow>"
    "<chatwindow><pos x=\"12\" y=\"356\" w=\"220\" h=\"50\"/><font size=\"8\"/>"
    "<colorset player=\"#E8ECEF\" dealer=\"#9AA4AE\" action=\"#F2A900\" author=\"#7FB3E6\" "
    "admin=\"#E5484D\"/></chatwindow>"
    "<chatedit><pos x=\"12\" y=\"410\" w=\"172\" h=\"22\"/><font size=\"8\"/></chatedit>"
    "<chkdealerchat><pos x=\"236\" y=\"356\" w=\"130\" h=\"18\"/><img src=\"checkbox.png\"/>"
    "</chkdealerchat>"
    "<lobbychatwindow><pos x=\"12\" y=\"356\" w=\"220\" h=\"50\"/><font size=\"8\"/>"
    "<colorset player=\"#E8ECEF\" admin=\"#F2A900\" system=\"#9AA4AE\"/>"
    "<columns><col id=\"nick\" width=\"30%\"/><col id=\"text\" width=\"70%\"/></columns>"
    "</lobbychatwindow>"
    "<btnexpandtablechat><pos x=\"236\" y=\"380\" w=\"70\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btnexpandtablechat>"
    "<lbl-tablechat-unread><pos x=\"294\" y=\"376\" w=\"16\" h=\"14\"/><img src=\"unread.png\"/>"
    "</lbl-tablechat-unread>"
    "<btnexpandlobbychat><pos x=\"236\" y=\"404\" w=\"70\" h=\"20\"/><img src=\"chat_tab.png\"/>"
    "</btnexpandlobbychat>"
    "<lbl-lobbychat-unread><pos x=\"294\" y=\"400\" w=\"16\" h=\"14\"/><img src=\"unread.png\"/>"
    "</lbl-lobbychat-unread>";

class TableTabAreaTest : public vztest::NotificationFixture {
protected:
    static constexpr std::uint32_t kMe = 501;
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    void TearDown() override {
        if (window)
            window->destroyWindow();
        window.reset();
        vztest::settle();
        for (std::uint32_t id : m_edited)
            gui::tableSkinsManagers().removeManager(id);
    }

    // Fails the test (fatally) when the form did not build with its tab area. The skin may give
    // the tabs' place to the action while the player acts.
    void open(std::uint32_t tableId, char letter, bool hideTabsOnAction = false) {
        const auto tabs = vztest::addedNode(kTabAreaNodes, "btnchatnotes");
        vztest::useEditedTableSkin(m_folder.path(), tableId, [&](QString& text) {
            tabs(text);
            if (hideTabsOnAction)
                text.replace(text.indexOf("<table>"), 7, "<table hide-tabs-on-action=\"true\">");
        });
        m_edited.push_back(tableId);
        model->setPlayerId(kMe);
        model->session().loggedIn = true;
        pump->resume();
        CTableInfoPermanent table;
        table.tableId = tableId;
        table.GT = letter;
        table.PType = 'N';
        table.seats = 6;
        table.name = "Tab table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        window = std::make_unique<TabAreaTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated()) << window->error;
        ASSERT_TRUE(window->tabArea().hasTabs());
    }

    // Me in seat 0, the others as given (seat, id, nick).
    struct Seated {
        std::uint32_t seat;
        std::uint32_t id;
        const char* nick;
    };
    void seat(std::uint32_t tableId, const std::vector<Seated>& others) {
        auto state = std::make_shared<CClientGameState>(6);
        state->tableId = tableId;
        state->gameId = 1;
        state->seats[0].id = kMe;
        state->seats[0].nk = "Me";
        for (const Seated& other : others) {
            state->seats[other.seat].id = other.id;
            state->seats[other.seat].nk = other.nick;
        }
        state->clientIdx = 0;
        window->gameData()->drawingState = state;
    }

    void click(int tabId) { window->onButtonClicked(&window->tabArea().tabButton(tabId)); }
    // The player's own choice and typing, through the Qt controls (the window's setters are
    // silent).
    void choose(int index) {
        auto* combo =
            qobject_cast<QComboBox*>(window->tabArea().notePlayers().comboWindow()->qtObject());
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    }
    void type(const char* text) {
        auto* edit = qobject_cast<QTextEdit*>(window->tabArea().noteWindow().qtObject());
        ASSERT_NE(edit, nullptr);
        edit->setPlainText(QString::fromUtf8(text));
    }

    std::vector<std::string> listedPlayers() {
        std::vector<std::string> names;
        for (int i = 0; i < window->tabArea().notePlayers().count(); ++i)
            names.emplace_back(window->tabArea().notePlayers().itemText(i).c_str());
        return names;
    }
    std::string noteShown() {
        CStringUtf8 text;
        window->tabArea().noteWindow().getText(text);
        return text.c_str();
    }

    QTemporaryDir m_folder;
    std::vector<std::uint32_t> m_edited;
    std::unique_ptr<TabAreaTableDialog> window;
};

TEST_F(TableTabAreaTest, EachTabShowsItsOwnControlsAndHidesTheOthers) {
    ASSERT_NO_FATAL_FAILURE(open(301, 'H'));
    // The first form shows the chat tab.
    EXPECT_EQ(window->tabArea().tabGroup().checkedId(), Common::kChatTabId);
    CStringUtf8 caption;
    window->tabArea().tabButton(Common::kNotesTabId).window().getText(caption);
    EXPECT_FALSE(caption.isEmpty());

    struct Group {
        const char* name;
        std::vector<scl::IWindow*> controls;
        int tab;
    };
    const std::vector<Group> groups = {
        {"chat",
         {&window->formChat().window(), &window->formChat().edit(),
          &window->formChat().dealerChatBox().window()},
         Common::kChatTabId},
        {"notes",
         {&window->tabArea().noteWindow(), window->tabArea().notePlayers().comboWindow()},
         Common::kNotesTabId},
        {"statistics",
         {&window->tabArea().statWindow(), &window->tabArea().resetStatButton().window()},
         Common::kStatTabId},
        {"information", {&window->tabArea().infoWindow()}, Common::kInfoTabId},
    };
    const auto expectShown = [&](int tab, const char* when) {
        for (const Group& group : groups)
            for (scl::IWindow* control : group.controls) {
                ASSERT_TRUE(control->isCreated()) << group.name;
                EXPECT_EQ(control->isHidden(), group.tab != tab)
                    << group.name << " controls on tab " << tab << " " << when;
            }
    };
    expectShown(Common::kChatTabId, "at first");
    for (int tab : {Common::kNotesTabId, Common::kStatTabId, Common::kInfoTabId, Common::kChatTabId,
                    Common::kStatTabId}) {
        click(tab);
        EXPECT_EQ(window->tabArea().tabGroup().checkedId(), tab);
        expectShown(tab, "after its click");
    }
    // A new form (another skin or language) keeps the tab that was shown.
    window->rebuildLayout(false);
    EXPECT_EQ(window->tabArea().tabGroup().checkedId(), Common::kStatTabId);
    expectShown(Common::kStatTabId, "after a rebuild");
    // No tab: every tab's controls hide (the skin's place for the action while the player acts).
    window->tabArea().selectTab(-1);
    for (const Group& group : groups)
        for (scl::IWindow* control : group.controls)
            EXPECT_TRUE(control->isHidden()) << group.name;
    // The tab area is the form's own: the tabbed panel stays closed.
    EXPECT_EQ(window->chatNotesPanel(), nullptr);
}

TEST_F(TableTabAreaTest, AGameWithoutStatisticsClosesTheGapOfItsTab) {
    ASSERT_NO_FATAL_FAILURE(open(302, 'D'));  // 2-7 triple draw counts no statistics
    EXPECT_FALSE(window->tabArea().tabButton(Common::kStatTabId).window().isCreated());
    EXPECT_FALSE(window->tabArea().statWindow().isCreated());
    EXPECT_FALSE(window->tabArea().resetStatButton().window().isCreated());
    // The information tab moved into the statistics tab's place on the same row.
    const auto* info =
        dynamic_cast<scl::IControl*>(&window->tabArea().tabButton(Common::kInfoTabId).window());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->position().x, 140);
    EXPECT_EQ(info->position().y, 330);
    click(Common::kInfoTabId);
    EXPECT_FALSE(window->tabArea().infoWindow().isHidden());
}

TEST_F(TableTabAreaTest, ThePlayerChoiceKeepsASeatedPlayerAndFallsBackToTheFirst) {
    ASSERT_NO_FATAL_FAILURE(open(303, 'H'));
    seat(303, {{3, 777, "Villain"}, {1, 778, "Ann"}});
    window->tabArea().fillNotePlayers();
    // The others by name, never the player himself; with nobody chosen the first is shown.
    EXPECT_EQ(listedPlayers(), (std::vector<std::string>{"Ann", "Villain"}));
    EXPECT_EQ(window->tabArea().notePlayers().currentIndex(), 0);
    EXPECT_EQ(window->tabArea().notePlayerId(), 778u);
    choose(1);
    EXPECT_EQ(window->tabArea().notePlayerId(), 777u);

    // Ann left and Bob sat down: the drawn state refills the choice, Villain stays chosen.
    seat(303, {{3, 777, "Villain"}, {4, 779, "Bob"}});
    window->walk().onDrawingGameStateChanged(false);
    EXPECT_EQ(listedPlayers(), (std::vector<std::string>{"Bob", "Villain"}));
    EXPECT_EQ(window->tabArea().notePlayers().currentIndex(), 1);
    EXPECT_EQ(window->tabArea().notePlayerId(), 777u);

    // Villain left: the first one is chosen and shown.
    seat(303, {{4, 779, "Bob"}});
    window->tabArea().fillNotePlayers();
    EXPECT_EQ(listedPlayers(), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(window->tabArea().notePlayers().currentIndex(), 0);
    EXPECT_EQ(window->tabArea().notePlayerId(), 779u);

    // A table that hides its players lists nobody new.
    window->setTableFlags(0x40);
    seat(303, {{4, 779, "Bob"}, {2, 780, "Cid"}});
    window->tabArea().fillNotePlayers();
    EXPECT_EQ(listedPlayers(), (std::vector<std::string>{"Bob"}));
}

TEST_F(TableTabAreaTest, ANoteTypedForAPlayerIsKeptForHimAndShownAgain) {
    ASSERT_NO_FATAL_FAILURE(open(304, 'H'));
    seat(304, {{3, 777, "Villain"}, {1, 778, "Ann"}});
    window->notes.store.put(std::make_unique<cc::CPlayerNote>(778, "Ann", "tight"));
    // A double click on Villain's seat: the notes tab with his (empty) note.
    ASSERT_TRUE(window->playerMenu().showNote(3));
    EXPECT_EQ(window->tabArea().tabGroup().checkedId(), Common::kNotesTabId);
    EXPECT_FALSE(window->tabArea().noteWindow().isHidden());
    EXPECT_EQ(window->tabArea().notePlayerId(), 777u);
    EXPECT_EQ(noteShown(), "");
    EXPECT_EQ(window->findTimer(Common::kNoteSaveTimer), nullptr);  // showing is no edit

    // Typed, then another player chosen before the save delay: the text is Villain's.
    type("limps a lot");
    ASSERT_NE(window->findTimer(Common::kNoteSaveTimer), nullptr);
    choose(0);
    EXPECT_EQ(window->tabArea().notePlayerId(), 778u);
    EXPECT_EQ(noteShown(), "tight");
    ASSERT_NE(window->notes.find(777), nullptr);
    EXPECT_STREQ(window->notes.find(777)->note().c_str(), "limps a lot");
    EXPECT_STREQ(window->notes.find(778)->note().c_str(), "tight");
    const int saves = window->notes.saves;

    // Back to Villain: his note again. Nothing typed, nothing saved on the way.
    choose(1);
    EXPECT_EQ(noteShown(), "limps a lot");
    EXPECT_EQ(window->notes.saves, saves);

    // An edit is saved at once when the pointer moves over a seat.
    type("limps a lot, folds to 3-bets");
    for (gui::ITableSeatHover* hover : window->seats().hoverFollowers())
        hover->onSeatHover(4);
    EXPECT_EQ(window->findTimer(Common::kNoteSaveTimer), nullptr);
    EXPECT_STREQ(window->notes.find(777)->note().c_str(), "limps a lot, folds to 3-bets");
}

TEST_F(TableTabAreaTest, TheUnreadCountShowsBesideTheChatTabOnlyAndNotAtZero) {
    ASSERT_NO_FATAL_FAILURE(open(305, 'H'));
    scl::IWindow& tableUnread = window->formChat().tableChatUnreadLabel().window();
    scl::IWindow& lobbyUnread = window->formChat().lobbyChatUnreadLabel().window();
    ASSERT_TRUE(tableUnread.isCreated());
    ASSERT_TRUE(lobbyUnread.isCreated());
    EXPECT_TRUE(tableUnread.isHidden());
    EXPECT_TRUE(lobbyUnread.isHidden());
    EXPECT_FALSE(window->formChat().tableChatTab().window().isHidden());

    // Behind the lobby chat a player's table line is counted.
    window->formChat().lobbyChatTab().click();
    auto chat = cdm::newMessage(cdm::mtChat);
    chat->set(keys::Chat::tableId, 305u);
    chat->set(keys::Chat::playerEntryIdx, 0u);
    CChatMessageInfo line;
    line.authorId = 900;
    line.author = "Someone";
    line.message = "hi";
    chat->holder(keys::Chat::chatMessage).add(line);
    window->tableChat().onChatMessage(*chat);
    EXPECT_FALSE(tableUnread.isHidden());
    EXPECT_STREQ(tableUnread.text().c_str(), "1");
    EXPECT_TRUE(lobbyUnread.isHidden());  // nothing unread there

    // Another tab hides the chat's tabs and their counts; the chat tab brings them back.
    click(Common::kNotesTabId);
    EXPECT_TRUE(window->formChat().tableChatTab().window().isHidden());
    EXPECT_TRUE(tableUnread.isHidden());
    click(Common::kChatTabId);
    EXPECT_FALSE(window->formChat().tableChatTab().window().isHidden());
    EXPECT_FALSE(tableUnread.isHidden());
    EXPECT_STREQ(tableUnread.text().c_str(), "1");
    // The table chat read: the count goes.
    window->formChat().tableChatTab().click();
    EXPECT_TRUE(tableUnread.isHidden());
}

// A skin that gives the tabs' place to the action: the chat tab's controls go while the
// player's buttons show and come back once they are hidden; they stayed away after the turn.
TEST_F(TableTabAreaTest, TheTabsGiveWayToTheActionAndComeBackAfterIt) {
    ASSERT_NO_FATAL_FAILURE(open(307, 'H', true));
    ASSERT_TRUE(window->tabArea().hidesTabsOnAction());
    seat(307, {{1, 502, "Other"}});
    auto turn = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    turn->tableState = 1;
    turn->activeIdx = 0;
    turn->secPerMove = 20;
    turn->seats[0].flags = 0x2;
    turn->seats[0].stack = 5000;
    turn->availableActions = {1, 2};
    window->gameData()->drawingState = turn;
    window->gameData()->timeLeftMs = 15000;
    scl::IWindow& chat = window->formChat().window();
    ASSERT_TRUE(chat.isCreated());
    EXPECT_FALSE(chat.isHidden());
    window->actionArea().setActionControls(true);
    EXPECT_TRUE(chat.isHidden()) << "the action takes the tabs' place";
    window->actionArea().hideButtons();
    EXPECT_FALSE(chat.isHidden()) << "the tabs come back with the turn over";
}

}  // namespace
