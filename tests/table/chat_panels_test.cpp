// The table chat panels from the base table skin against a test room through the data model:
// sending a line and seeing it come back, the keys that send, the chat selector's counters,
// the emoticon picker and the statistics and information panels; screenshots of the table
// chat, the selector and the lobby chat history go to build/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QWidget>

#include <memory>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/form/WidgetForm.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notifications/NotificationPump.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/chat/ChatHistoryView.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/text/TableTextPanels.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/table/base_skins.h"
#include "tests/table/table_room_setup.h"

namespace vztest::chatpanels {

using namespace Zevaz;
using namespace Zevaz::forms;
using kel::base::CStringUtf8;
using vztest::CTestRoom;

// The tests tell one table's chat from another's by this id: a message for kTable + 1, that is
// 121, must leave the panels alone.
constexpr std::uint32_t kTable = 120;
constexpr std::uint32_t kServerId = 4;
constexpr std::uint32_t kMe = 77;
// These four values equal Qt's Key_Return, Key_Enter, KeypadModifier and ControlModifier, so
// onShortcutKey can be called with them as plain integers and no QKeyEvent is needed.
constexpr int kKeyReturn = 0x01000004;
constexpr int kKeyEnter = 0x01000005;
constexpr int kKeypad = 0x20000000;
constexpr int kControl = 0x04000000;

// Runs the GUI thread's events until the condition holds (or ten seconds passed).
bool settleUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 5000; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The condition is read only after a pass of the event loop, so events already queued get
        // their chance even when the first check decides.
        if (condition())
            return true;
        QThread::msleep(2);
    }
    // A timeout is reported by the return value alone; callers wrap the call in ASSERT_TRUE so
    // that a test stops here and does not go on with a half-updated panel.
    return false;
}

// Runs twenty turns of events, at least 40 ms, with no condition. Use it where the expected result
// is that nothing changes, since there is no event to wait for then; where something must happen,
// settleUntil fails more clearly.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// Returns the text as shown, with formatting dropped, so a tag found in the result was displayed
// literally. The cast result is dereferenced at once: the edit must already have its Qt widget,
// which means its panel or createRichEdit has run.
std::string plain(scl::CWidgetRichEdit& edit) {
    return qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject())->toPlainText().toStdString();
}

// ASSERT_NE leaves only this helper, so the calling test goes on after a null widget but is marked
// failed. The events are run first so that pending layout and painting are done before the grab.
void screenshot(QWidget* widget, const QString& name) {
    ASSERT_NE(widget, nullptr);
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name + ".png"));
}

// Builds a chat line with a fixed creation time, so that text comparisons do not depend on the
// clock. In these tests author id 0 goes with the dealer, administrator and unnamed lines, and
// other ids with players.
CChatMessageInfo line(std::uint32_t authorId, const char* author, const char* text) {
    CChatMessageInfo m;
    m.authorId = authorId;
    m.author = author;
    m.message = text;
    m.creationTime = "2026-01-01 10:00:00";
    return m;
}

// The table window as the panels see it: the table skin and its texts.
class OwnerTable : public gui::IZevazDialog {
public:
    // Keeps a reference to the skin manager, not a copy, so the loader and strings it hands out
    // are usable only until TearDown removes the manager for kTable.
    OwnerTable(cdm::CClientDataModel* model, gui::CTableSkinsManager& skin)
        : IZevazDialog(model), m_skin(skin) {}
    CStringUtf8 getDialogType() const override { return "owner"; }
    CStringUtf8 getLayoutPath() const override { return "/table"; }
    gui::CResLoader& getResLoader() const override { return m_skin.resLoader(); }
    CGlobalStrings* skinStrings() const override { return &m_skin.strings(); }

private:
    gui::CTableSkinsManager& m_skin;
};

// Each test gets a logged-in model connected to a test room, the base skin, a shown host window
// and a game state in which the player sits at seat 1 and Bob at seat 3. Tests put a panel on the
// host with place(), then act on it directly or push room messages, which reach it through the
// model and the pump. As those messages arrive while events run, checks on them come after
// settleUntil or settle.
class ChatPanelsTest : public vztest::ModelTest, protected vztest::CTableRoomConnection {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    void SetUp() override {
        model = connectTo(lobby, options());
        // The table info below names this same server id, which ties the table to the held
        // connection; roomsReady is then awaited before anything is built on it.
        holdGameServer(kServerId);
        CTableInfo table;
        table.tableId = kTable;
        table.gameServerId = kServerId;
        table.seats = 6;
        table.name = "Chat table";
        model->tablesStore().applyTableInfo(table);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // TearDown has to cope with a fixture that is only partly built.
        ASSERT_TRUE(vztest::eventually([&] { return roomsReady(); }));
        // The same id is given to seat 1 below and clientIdx points at that seat, so the model and
        // the drawing state agree on who the player is.
        model->setPlayerId(kMe);
        model->session().loggedIn = true;
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        pump->resume();

        gui::tableSkinsManagers().createManager(kTable);
        // The fixture only borrows this pointer. The manager stays with tableSkinsManagers() until
        // TearDown removes it by table id.
        skin = gui::tableSkinsManagers().getManager(kTable);
        skin->setSkin(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"));
        owner = std::make_unique<OwnerTable>(model.get(), *skin);
        helper = std::make_unique<gui::CGameDataHelper>(table, 0,
                                                        gui::tableModelPartsOf(model.get()), false);
        // Six seats match table.seats. Bob's id 5 is the author id the tests use for his lines, so
        // those lines come from a seated player.
        auto state = std::make_shared<CClientGameState>(6);
        state->seats[1].id = kMe;
        state->seats[1].nk = "Me";
        state->seats[3].id = 5;
        state->seats[3].nk = "Bob";
        state->clientIdx = 1;
        helper->drawingState = state;

        host.setOriginalSize(scl::CSize(800, 560));
        host.createTopLevel(nullptr);
        host.setRect(scl::CPosition(0, 0, 800, 560));
        // Qt gives keyboard focus to widgets in a visible, active window, so the host is shown
        // here and the tests that type also make it the active window.
        host.show(true);
    }

    // The panel goes first because it was built with raw pointers to the pump, owner and helper.
    // The pump follows while the model it was given still exists, and the skin manager is removed
    // only when no panel is left to draw from it.
    void TearDown() override {
        panel.reset();
        pump.reset();
        gameRef.release();
        gui::tableSkinsManagers().removeManager(kTable);
    }

    // Creates the panel's widgets on the host from the skin, hands ownership to the fixture and
    // returns a typed pointer for the test. The fixture holds one panel at a time: a second call
    // destroys the first one, after the new one has been created, and pointers from the earlier
    // call dangle.
    template <class Panel>
    Panel* place(std::unique_ptr<Panel> made) {
        // The unique_ptr is the owner, so a panel that finished and deleted itself would be
        // deleted twice.
        made->setDeleteWhenFinished(false);
        skin->resLoader().createPanel(&host, -1, 0, made.get());
        // Taken before the move, which leaves made empty, and with the concrete type that the
        // panel member, a pointer to the base, does not keep.
        Panel* raw = made.get();
        panel = std::move(made);
        return raw;
    }

    // Loads a client configuration that switches chat markup on. The tests that need it call it
    // first, before any tagged line is added or shown.
    void enableMarkup() {
        model->clientConfig().loadText(
            "<m><custom-options/><rate-table/><spin-prize-table/>"
            "<property-bool name=\"EnableXMLExtensionInChat\" value=\"true\"/></m>");
    }

    // A Chat message of the room for this table.
    std::unique_ptr<CMessage> chat(std::initializer_list<CChatMessageInfo> lines,
                                   std::uint32_t tableId = kTable) {
        auto message = CTestRoom::make(cdm::mtChat);
        // The table id is the only address field a test can vary; the entry index below is 0 in
        // every message made here.
        message->set(keys::Chat::tableId, tableId);
        message->set(keys::Chat::playerEntryIdx, 0u);
        for (const CChatMessageInfo& l : lines)
            message->holder(keys::Chat::chatMessage).add(l);
        return message;
    }

    // Declared ahead of the other members, so the client texts are in place before those are
    // constructed and are taken down after them.
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    gui::CTableSkinsManager* skin = nullptr;
    std::unique_ptr<OwnerTable> owner;
    std::unique_ptr<gui::CGameDataHelper> helper;
    gui::CGameOptionsHolder tableOptions;
    // Passed to the panels by address. A test can therefore fill it before creating a panel, and
    // the panel opens with those lines already in its history.
    CTableChatList chatList;
    scl::CWidgetForm host;
    std::unique_ptr<gui::IZevazPanel> panel;
};

TEST_F(ChatPanelsTest, ALineTypedAndSentComesBackToTheHistory) {
    auto* chatPanel = place(std::make_unique<CTableChatPanel>(
        model.get(), pump.get(), nullptr, owner.get(), helper.get(), &tableOptions, nullptr,
        &chatList, CStringUtf8()));
    ASSERT_TRUE(chatPanel->isCreated());
    EXPECT_TRUE(chatPanel->dealerChatBox().isCreated());
    EXPECT_TRUE(chatPanel->emoticonsButton().isCreated());
    // Without an active window the setFocus below would not give the input focus, and the wait for
    // hasFocus would run out.
    QApplication::setActiveWindow(host.qtWidget());
    chatPanel->refresh();
    ASSERT_TRUE(chatPanel->input().isEnabled());

    // The nick tag is written in square brackets here and must reach the room in angle brackets,
    // so the send path converts it.
    chatPanel->input().setText("hello [nick]Bob[/nick]");
    chatPanel->input().setFocus();
    ASSERT_TRUE(settleUntil([&] { return chatPanel->input().hasFocus(); }));
    // Plain Enter (not the keypad's) and keys with Control held send nothing.
    EXPECT_FALSE(chatPanel->onShortcutKey(kKeyEnter, 0, "", 0));
    EXPECT_FALSE(chatPanel->onShortcutKey(kKeyReturn, kControl, "", 0));
    EXPECT_TRUE(chatPanel->onShortcutKey(kKeyReturn, 0, "", 0));
    const auto sent = game.waitForType(cdm::mtChat);
    // Exactly one message also proves that the two refused key presses sent nothing, as they came
    // before the Return that was accepted.
    ASSERT_EQ(sent.size(), 1u);
    const auto lines = sent[0].message->get(keys::Chat::chatMessage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.message, "hello <nick>Bob</nick>");
    EXPECT_EQ(sent[0].message->get(keys::Chat::tableId), kTable);
    // The pending request keeps the input disabled.
    chatPanel->refresh();
    EXPECT_FALSE(chatPanel->input().isEnabled());

    // The room answers and sends the line to the table.
    game.reply(sent[0].session, *sent[0].message, cdm::mtResult);
    // The reply finishes the request, while this push delivers the line as the room sends it to
    // the whole table. The shown count of 1 checked below means the sender's own line is not shown
    // twice.
    game.push(*chat({line(kMe, "Me", "hello <nick>Bob</nick>")}));
    ASSERT_TRUE(settleUntil(
        [&] { return plain(chatPanel->history()).find("hello") != std::string::npos; }));
    ASSERT_TRUE(settleUntil([&] { return chatPanel->input().isEnabled(); }));
    EXPECT_EQ(plain(chatPanel->input()), "");  // a successful send clears the input
    EXPECT_EQ(chatPanel->shownCount(), 1u);

    // Keypad Enter sends too.
    chatPanel->input().setText("again");
    chatPanel->input().setFocus();
    ASSERT_TRUE(settleUntil([&] { return chatPanel->input().hasFocus(); }));
    EXPECT_TRUE(chatPanel->onShortcutKey(kKeyEnter, kKeypad, "", 0));
    // The count covers the whole test: the first send and this one make 2.
    EXPECT_EQ(game.waitForType(cdm::mtChat, 2).size(), 2u);

    // A line for another table or another entry leaves the history alone.
    const std::string before = plain(chatPanel->history());
    game.push(*chat({line(5, "Bob", "elsewhere")}, kTable + 1));
    settle();
    EXPECT_EQ(plain(chatPanel->history()), before);
}

// What the player types on the keyboard, key by key, lands in the input as typed: blanks and
// punctuation too, not only letters.
TEST_F(ChatPanelsTest, KeysTypedIntoTheInputKeepTheirBlanks) {
    // Real key events are sent to the Qt widget here instead of calling setText, because the path
    // under test is the one from the keyboard into the edit.
    auto* chatPanel = place(std::make_unique<CTableChatPanel>(
        model.get(), pump.get(), nullptr, owner.get(), helper.get(), &tableOptions, nullptr,
        &chatList, CStringUtf8()));
    ASSERT_TRUE(chatPanel->isCreated());
    QApplication::setActiveWindow(host.qtWidget());
    chatPanel->refresh();
    QWidget* input = chatPanel->input().qtWidget();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    ASSERT_TRUE(settleUntil([&] { return chatPanel->input().hasFocus(); }));
    // The last string begins with two blanks and has two more between its words. Text treated as
    // HTML would collapse such runs, so comparing the plain text with the original catches that.
    for (const std::string typed : {"good game", "nh, gl all!", "  two  blanks"}) {
        SCOPED_TRACE(typed);
        chatPanel->input().setText("");
        for (const QChar c : QString::fromStdString(typed)) {
            // Qt names letter keys by their capital, so 'g' is sent with key code 'G' (71), while
            // the event's text still carries the small letter that must appear.
            const int key = c == ' ' ? Qt::Key_Space : c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            // sendEvent delivers before it returns, so the events may live on the stack and the
            // text can be compared without running the event loop.
            QApplication::sendEvent(input, &press);
            QApplication::sendEvent(input, &release);
        }
        EXPECT_EQ(plain(chatPanel->input()), typed);
    }
}

TEST_F(ChatPanelsTest, TableChatWithEveryKindOfLineAndAnEmoticon) {
    enableMarkup();
    // The lines enter the list before the panel exists, so this covers the history built at
    // creation and not lines arriving later.
    for (const CChatMessageInfo& l :
         {line(0, "Dealer", "Bob wins the pot of 1,200"), line(0, "ADMIN_PRIVATE", "Welcome!"),
          line(5, "Bob",
               "\x07"
               "raises to 300"),
          line(5, "Bob", "nice hand <nick>Me</nick> :)"),
          line(0, "Dealer", "Bob shows <combination ch='H.3:48,49,50' cs='48,49,50,0,4-3-2'/>")})
        appendToTableChatList(chatList, l);
    auto* chatPanel = place(std::make_unique<CTableChatPanel>(
        model.get(), pump.get(), nullptr, owner.get(), helper.get(), &tableOptions, nullptr,
        &chatList, CStringUtf8()));
    ASSERT_TRUE(settleUntil([&] { return chatPanel->shownCount() == 5; }));
    const std::string text = plain(chatPanel->history());
    EXPECT_NE(text.find("Dealer>Bob wins"), std::string::npos) << text;
    // The line was added with the author ADMIN_PRIVATE, so the formatter replaces that internal
    // name with one meant for the player.
    EXPECT_NE(text.find("Administrator>Welcome!"), std::string::npos) << text;
    // The message starts with a control character. Finding the text directly after the separator
    // shows that the character is not displayed.
    EXPECT_NE(text.find("Bob>raises to 300"), std::string::npos) << text;
    // Every chat of the skin writes its lines alike: the table form's own at a Chinese-poker
    // table, the chat panel and the container's chat tab, collapsed or expanded.
    for (const char* path :
         {"/table", "/table_chinese", "/tablechatpanel", "/tablechatnotesstatinfopanel/chat-panel",
          "/tablechatnotesstatinfopanel_expanded/chat-panel"}) {
        // Reads the properties straight from the skin by path, so layouts that this test never
        // creates are checked too.
        const gui::CChatProperties properties = gui::readChatProperties(skin->resLoader(), path);
        EXPECT_EQ(properties.separator, ">") << path;
        EXPECT_FALSE(properties.startBeforeAuthor) << path;
    }
    // With markup on, the nick tag must be consumed by the formatting; seeing it in the plain text
    // would mean it was printed literally.
    EXPECT_EQ(text.find("<nick>"), std::string::npos) << text;
    chatPanel->input().setText("typed");
    screenshot(chatPanel->qtWidget(), "table_chat_panel");

    // Dealer chat off: the history is rebuilt without the dealer's lines.
    chatPanel->dealerChatBox().click();
    // The option is the reverse of the box: turning dealer chat off sets it to true. The panel
    // writes to the fixture's tableOptions through the pointer it was given.
    EXPECT_TRUE(tableOptions.option(gui::goDisableDealerChatMessages));
    chatPanel->setDealerChatShown(true);
    EXPECT_EQ(plain(chatPanel->history()).find("Bob wins"), std::string::npos);

    // The emoticon picker puts the code at the input's cursor and closes.
    chatPanel->input().setText("hi ");
    // Position 3 is just after "hi " (two letters and a blank), so inserting ":)" there gives the
    // "hi :)" expected below.
    chatPanel->input().setCursorPosition(3);
    chatPanel->onButtonClicked(&chatPanel->emoticonsButton());
    // The panel hands out its picker through a more general type, so the cast also checks that the
    // right kind of panel was opened.
    auto* picker = dynamic_cast<CEmoticonsPanel*>(chatPanel->emoticonsPanel());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->buttonCount(), 4u);
    // The button stays disabled while the picker is open, which keeps a second picker from being
    // opened over the first.
    EXPECT_FALSE(chatPanel->emoticonsButton().isEnabled());
    picker->onButtonClicked(picker->button(0));
    // Lets the picker finish closing. From here on the picker pointer must not be used: the chat
    // panel no longer has one, as the null check below shows.
    settle();
    // The text is read with its codes, which gives the emoticon back as the ":)" that was chosen.
    EXPECT_EQ(std::string(chatPanel->input().textWithCodes().c_str()), "hi :)");
    EXPECT_EQ(chatPanel->emoticonsPanel(), nullptr);
    EXPECT_TRUE(chatPanel->emoticonsButton().isEnabled());

    // Close only hides: the panel keeps its unsent text.
    chatPanel->input().setText("keep me");
    chatPanel->closeForm(1);
    EXPECT_TRUE(chatPanel->isCreated());
    EXPECT_FALSE(chatPanel->isVisible());
    EXPECT_EQ(plain(chatPanel->input()), "keep me");
}

TEST_F(ChatPanelsTest, SelectorCountsTableLinesWhileTheLobbyIsShown) {
    // The selector gets both sources: chatList for the table chat it embeds and the model's lobby
    // store for the other tab.
    auto* selector = place(std::make_unique<CTableChatSelectorPanel>(
        model.get(), pump.get(), nullptr, owner.get(), helper.get(), &tableOptions, nullptr,
        &chatList, &model->lobbyChat()));
    ASSERT_TRUE(selector->isCreated());
    ASSERT_NE(selector->tableChat(), nullptr);
    EXPECT_EQ(selector->checkedChat(), CTableChatSelectorPanel::kTableChatId);
    EXPECT_TRUE(selector->tableChat()->isEmbedded());
    // The embedded chat fills the selector's page from its top.
    EXPECT_EQ(selector->tableChat()->getFrameRect().y, 0);

    selector->selectChat(CTableChatSelectorPanel::kLobbyChatId);
    EXPECT_FALSE(selector->tableChat()->isVisible());
    // Three lines in one message should add 2 to the counter: Bob's and the administrator's count,
    // the dealer's does not.
    game.push(*chat({line(5, "Bob", "one"), line(0, "ADMIN_PRIVATE", "two"),
                     line(0, "Dealer", "not counted")}));
    ASSERT_TRUE(settleUntil([&] { return selector->tableUnread() == 2; }));
    EXPECT_TRUE(selector->tableUnreadLabel().isVisible());
    CStringUtf8 shown;
    selector->tableUnreadLabel().getText(shown);
    EXPECT_EQ(shown, "2");
    // The two counters are separate, so table lines must not light up the lobby's label.
    EXPECT_FALSE(selector->lobbyUnreadLabel().isVisible());
    screenshot(selector->qtWidget(), "table_chat_selector_lobby");

    selector->selectChat(CTableChatSelectorPanel::kTableChatId);
    // Selecting the table chat clears its counter within the call, with no events run in between.
    EXPECT_EQ(selector->tableUnread(), 0u);
    screenshot(selector->qtWidget(), "table_chat_selector");
    EXPECT_FALSE(selector->tableUnreadLabel().isVisible());
    // While the table chat shows, its lines are not counted.
    game.push(*chat({line(5, "Bob", "three")}));
    settle();
    // A second round gives a wrong increment more time to appear, as a counter that stays at 0
    // offers nothing to wait for.
    settle();
    EXPECT_EQ(selector->tableUnread(), 0u);
}

// The chat the selector embeds shows no X of its own, and its Close closes the whole chat:
// hiding only the embedded chat left the selector's strip standing empty, its tabs the only
// way back.
TEST_F(ChatPanelsTest, TheEmbeddedChatsCloseClosesTheSelector) {
    auto* selector = place(std::make_unique<CTableChatSelectorPanel>(
        model.get(), pump.get(), nullptr, owner.get(), helper.get(), &tableOptions, nullptr,
        &chatList, &model->lobbyChat()));
    ASSERT_NE(selector->tableChat(), nullptr);
    // Shown explicitly so that the later check sees a change from visible to hidden.
    selector->show(true);
    ASSERT_TRUE(settleUntil([&] { return selector->isVisible(); }));
    CTableChatPanel& embedded = *selector->tableChat();
    // One X for the chat: the selector's, on its tabs' row; the embedded chat's stood above it.
    EXPECT_TRUE(selector->closeButton().isVisible());
    EXPECT_FALSE(embedded.closeButton().isVisible());
    // The handler is called directly because the embedded button is hidden and could not be
    // clicked. The embedded chat must pass the close on to the selector and not just hide itself.
    embedded.onButtonClicked(&embedded.closeButton());
    ASSERT_TRUE(settleUntil([&] { return !selector->isVisible(); }));

    // A chat panel of its own still only hides on Close.
    auto* own = place(std::make_unique<CTableChatPanel>(model.get(), pump.get(), nullptr,
                                                        owner.get(), helper.get(), &tableOptions,
                                                        nullptr, &chatList, CStringUtf8()));
    // The place() call above has destroyed the selector together with its embedded chat, so
    // neither selector nor embedded may be used from here on.
    EXPECT_TRUE(own->closeButton().isVisible());
    own->onButtonClicked(&own->closeButton());
    settle();
    EXPECT_TRUE(own->isCreated());
    EXPECT_FALSE(own->isVisible());
}

TEST_F(ChatPanelsTest, StatisticsAndInformationPanels) {
    auto* stat = place(std::make_unique<CTableStatPanel>(model.get(), pump.get(), owner.get(),
                                                         helper.get(), CStringUtf8(), nullptr));
    ASSERT_TRUE(stat->isCreated());
    EXPECT_EQ(stat->getLayoutPath(), "/tablestatpanel");
    // No statistics have been delivered in this test, so the panel must show its waiting text and
    // not an empty box.
    EXPECT_EQ(plain(stat->text()), "Statistics are being collected...");
    stat->setLayoutPath("/elsewhere");
    EXPECT_EQ(stat->getLayoutPath(), "/elsewhere");

    // Replaces the statistics panel in the fixture, so stat is dangling after this line.
    auto* info = place(std::make_unique<CTableInformationPanel>(
        model.get(), pump.get(), owner.get(), helper.get(), CStringUtf8()));
    ASSERT_TRUE(info->isCreated());
    info->refresh();  // a cash table: no timer
    EXPECT_EQ(info->findTimer(CTableInformationPanel::kTimerId), nullptr);
}

TEST_F(ChatPanelsTest, LobbyChatHistoryTable) {
    enableMarkup();
    // The layout comes from a small skin written for this test, so the result does not depend on
    // the base skin's lobby chat. The directory is deleted when the test ends, so everything that
    // reads from it stays inside this scope.
    QTemporaryDir dir;
    QFile res(dir.path() + "/res.xml");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly));
    res.write(
        "<skin><lobbychat><history><pos x='8' y='8' w='324' h='234'/><font size='9'/>"
        "<colorset player='#E8ECEF' dealer='#F2A900'/></history>"
        "<col id='time' width='22%' textColor='#9AA4AE' align='left'/>"
        "<col id='nick' width='20%' textColor='#7FB3E6' align='right'/>"
        "<col id='text' width='58%' align='left'/></lobbychat></skin>");
    // Closing flushes the buffered text; the loader opens the same file by path and could
    // otherwise read it incomplete.
    res.close();
    gui::CResFSDataProvider provider;
    provider.setRoot(dir.path().toUtf8().constData());
    gui::CResLoader loader(&provider, nullptr);
    loader.loadDocument((dir.path() + "/res.xml").toUtf8().constData());
    scl::CWidgetRichEdit edit{nullptr};
    // The names in the list are the attribute names of the colorset element above.
    loader.createRichEdit(&host, -1, "/lobbychat/history", 0, &edit, {"player", "dealer"});
    edit.setBackgroundColor(0xFF29231Eu);
    // The view is given raw pointers to the edit and the options. Being declared after the edit,
    // it is destroyed before it.
    gui::CChatHistoryView view;
    view.setOwner(owner.get());
    view.setModelParts(gui::tableModelPartsOf(model.get()));
    view.setEdit(&edit);
    view.setOptions(&tableOptions);
    view.loadColumns(loader, "/lobbychat");
    int second = 0;
    const auto add = [&](std::uint32_t id, const char* author, const char* text,
                         const char* color = "") {
        CChatMessageInfo m = line(id, author, text);
        char time[32];
        // The counter gives each line its own second, 10:00:01 to 10:00:04, so the time column
        // differs from row to row.
        std::snprintf(time, sizeof time, "2026-01-01 10:00:%02d", ++second);
        m.creationTime = time;
        m.color = color;
        model->lobbyChat().appendMessage(m);
    };
    add(0, "", "Join <customlink type='table' id='42'>Table 42</customlink> now");
    add(5, "Bob", "hi all", "#FF7FB3E6");
    add(6, "<b>x</b>", "<b>not bold</b>");
    add(7, "Carl", "good luck");
    // The lines went into the store before the view looked at it, so reset() has to build all the
    // rows from the stored lines.
    view.reset();
    view.show();
    EXPECT_EQ(view.rowCount(), 4u);
    const std::string text = plain(edit);
    // The tags survive in the plain text only if they were escaped. Player text must never be
    // taken as formatting, unlike the table link above, of which just the caption should show.
    EXPECT_NE(text.find("<b>not bold</b>"), std::string::npos) << text;
    EXPECT_NE(text.find("Table 42"), std::string::npos) << text;
    screenshot(edit.qtWidget(), "lobby_chat_history");
}

// The lobby chat over a Chinese table's felt, past the rows it keeps: each new line rebuilds
// the rows to the height they had, and the chat scrolled to its end still shows its newest
// line, not the blank space past the end of the rows.
TEST_F(ChatPanelsTest, LobbyChatPastItsRowsShowsItsNewestLineAtTheBottom) {
    QTemporaryDir dir;
    QFile res(dir.path() + "/res.xml");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly));
    res.write(
        "<skin><lobbychatwindow><pos x='12' y='356' w='220' h='50'/><font size='8'/>"
        "<colorset player='#E8ECEF' admin='#F2A900' system='#9AA4AE'/>"
        "<columns><col id='nick' width='30%' textColor='#7FB3E6' align='right'/>"
        "<col id='text' width='70%' align='left'/></columns></lobbychatwindow></skin>");
    res.close();
    gui::CResFSDataProvider provider;
    provider.setRoot(dir.path().toUtf8().constData());
    gui::CResLoader loader(&provider, nullptr);
    loader.loadDocument((dir.path() + "/res.xml").toUtf8().constData());
    scl::CWidgetRichEdit edit{nullptr};
    loader.createRichEdit(&host, -1, "/lobbychatwindow", 0, &edit, {"player", "admin", "system"});
    edit.setReadOnly(true);
    edit.setVerticalScrollBarVisible(true);
    edit.setDocumentMargin(0);
    gui::CChatHistoryView view;
    view.setOwner(owner.get());
    view.setModelParts(gui::tableModelPartsOf(model.get()));
    view.setEdit(&edit);
    // The column elements sit under their own columns node in this layout, so the path goes one
    // level deeper than in the previous test.
    view.loadColumns(loader, "/lobbychatwindow/columns");
    const auto add = [&](std::size_t i) {
        CChatMessageInfo m = line(9, "Bob", ("lobby line #" + std::to_string(i)).c_str());
        m.creationTime = "2026-01-01 10:00:00";
        model->lobbyChat().appendMessage(m);
    };
    std::size_t next = 0;
    // Twenty lines more than the view keeps, so rows have already been dropped before the part
    // under test begins, and each further line pushes out another.
    for (; next < gui::CChatHistoryView::kMaxRows + 20; ++next)
        add(next);
    view.reset();
    edit.scrollToBottom();
    settle();
    // The Qt widget itself is needed to ask where the last character is drawn.
    auto* widget = qobject_cast<QTextEdit*>(edit.qtWidget());
    ASSERT_NE(widget, nullptr);
    for (int k = 0; k < 5; ++k, ++next) {
        SCOPED_TRACE(next);
        add(next);
        // As the window takes a line: the rows again, then their end in view.
        view.update();
        // No events run between this call and the measurement below, so the rebuilt rows must
        // already have their full height when the scroll position is set.
        edit.scrollToBottom();
        ASSERT_TRUE(QString::fromStdString(plain(edit))
                        .trimmed()
                        .endsWith(QString("lobby line #%1").arg(next)));
        QTextCursor end(widget->document());
        end.movePosition(QTextCursor::End);
        // cursorRect is relative to the viewport. A bottom of zero or less means the newest line
        // lies above the visible part, which then shows blank space; a bottom beyond the viewport
        // height means it is still below.
        const QRect shown = widget->cursorRect(end);
        EXPECT_GT(shown.bottom(), 0) << "the newest line at " << shown.top() << ", "
                                     << widget->viewport()->height() << " shown";
        EXPECT_LE(shown.bottom(), widget->viewport()->height());
        settle();
    }
    screenshot(edit.qtWidget(), "lobby_chat_past_its_rows");
}

// The store keeps 1,000 lobby lines; a view that showed them all still takes the next ones,
// and its rows name the lines they show.
TEST_F(ChatPanelsTest, LobbyChatHistoryGoesOnPastTheStoreCap) {
    // No edit is attached and no columns are loaded: the view's row bookkeeping is tested without
    // a widget.
    gui::CChatHistoryView view;
    view.setOwner(owner.get());
    view.setModelParts(gui::tableModelPartsOf(model.get()));
    view.setOptions(&tableOptions);
    const auto add = [&](std::size_t i) {
        CChatMessageInfo m = line(9, "Bob", std::to_string(i).c_str());
        m.creationTime = "2026-01-01 10:00:00";
        model->lobbyChat().appendMessage(m);
    };
    const std::size_t cap = cdm::CLobbyChatStore::kMaxMessages;
    for (std::size_t i = 0; i < cap; ++i)
        add(i);
    view.update();
    // The store holds more lines than the view shows, so row numbers and message indexes differ
    // and messageIndexOfRow has to translate between them.
    ASSERT_EQ(view.rowCount(), gui::CChatHistoryView::kMaxRows);
    // Once the store is full, a new line pushes out an old one and the number of stored lines
    // stays the same. A view that judged by that number alone would see nothing new and stop here.
    for (std::size_t i = cap; i < cap + 3; ++i) {
        add(i);
        view.update();
        const int last = view.messageIndexOfRow(static_cast<int>(view.rowCount()) - 1);
        // Each line's text is its own number, so equality proves that the last row points at the
        // line just added and not at a neighbour shifted by the removal.
        EXPECT_EQ(model->lobbyChat().getMessage(static_cast<std::uint32_t>(last)).message,
                  std::to_string(i).c_str());
    }
    EXPECT_EQ(view.rowCount(), gui::CChatHistoryView::kMaxRows);
}

}  // namespace vztest::chatpanels
