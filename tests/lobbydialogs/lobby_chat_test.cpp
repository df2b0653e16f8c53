// The lobby chat window against a test room: lines pushed by the room, posting and the flood
// lock, the 300-line view and the reader's scroll position, the line menu, links and keys.

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextEdit>

#include "account/cashier/CashierHTMLDialog.h"
#include "account/cashier/CashierPages.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/chat/ChatRecords.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/chat/LobbyChatDialog.h"
#include "lobbydialogs/host/LobbyWindows.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CChatMessageInfo;
using Zevaz::forms::CLobbyChatDialog;
namespace keys = Zevaz::keys;

constexpr int mtChat = 0;

class LobbyChatTest : public vztest::LobbyRoomTest {
protected:
    void SetUp() override {
        vztest::LobbyRoomTest::SetUp();
        Zevaz::CPlayerLevelInfo level;
        level.flags = Zevaz::CPlayerLevelInfo::kAllowUseChat;
        manager.dataModel()->accountQueries().setPlayerLevels({{0u, level}});
        room.answerWith(mtChat, Zevaz::cdm::mtResult);
    }
    void TearDown() override {
        if (chat)
            chat->closeForm(-1);
        vztest::settle();
        vztest::LobbyRoomTest::TearDown();
    }
    CLobbyChatDialog& open() {
        chat = &Zevaz::forms::showLobbyChat(Zevaz::main::lobbyChatParts(manager), 0);
        chat->setMenuPopups(false);
        vztest::settle();
        return *chat;
    }
    // A lobby line from the room (author 0: the room's own).
    void say(std::uint32_t author, const char* nick, const std::string& text) {
        auto message = CTestRoom::make(mtChat);
        message->set(keys::Chat::tableId, 0u);
        CChatMessageInfo line;
        line.authorId = author;
        line.author = nick;
        line.message = text.c_str();
        const int said = ++m_said;
        // Later lines carry later times: the store keeps lines in time order.
        line.creationTime =
            ("2026-01-01 1" + std::to_string(said / 2500) + ":" +
             std::to_string(10 + said / 50 % 50) + ":" + std::to_string(10 + said % 50))
                .c_str();
        message->holder(keys::Chat::chatMessage).add(line);
        room.push(*message);
    }
    bool shown(std::uint32_t count) {
        return vztest::processUntil(
            [&] { return manager.dataModel()->lobbyChat().messageCount() >= count; });
    }
    std::string history() {
        auto* edit = qobject_cast<QTextEdit*>(chat->history().qtObject());
        return edit ? edit->toPlainText().toStdString() : std::string();
    }
    QTextEdit* inputEdit() { return qobject_cast<QTextEdit*>(chat->input().qtObject()); }
    std::size_t posts() {
        std::size_t count = 0;
        for (const auto& m : room.received())
            count += m.message->typeId() == mtChat ? 1 : 0;
        return count;
    }

    CLobbyChatDialog* chat = nullptr;

private:
    int m_said = 0;
};

TEST_F(LobbyChatTest, LinesShowAsTextAndTheLobbyButtonOpensOneWindow) {
    manager.dataModel()->clientConfig().loadText(
        "<m><custom-options/><rate-table/><spin-prize-table/>"
        "<property-bool name=\"EnableXMLExtensionInChat\" value=\"true\"/></m>");
    say(0, "", "Join <customlink type='table' id='42'>the final table</customlink>");
    say(7, "Bob", "<b>bold?</b> & <a href='http://x'>no link</a>");
    say(8, "<i>Eve</i>", "gl all");
    ASSERT_TRUE(shown(3));
    // The lobby's chat button opens the window; a second press shows the same one.
    auto& mainLobby = openLobby();
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 12863));
    chat =
        dynamic_cast<CLobbyChatDialog*>(manager.appDialogs().findZevazDialog("/lobbychat", false));
    ASSERT_NE(chat, nullptr);
    chat->setMenuPopups(false);
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 12863));
    EXPECT_EQ(manager.appDialogs().findZevazDialog("/lobbychat", false), chat);
    vztest::settle();
    EXPECT_EQ(chat->historyView().rowCount(), 3u);
    const std::string text = history();
    // Markup written by players shows literally; only the room's own link is a link.
    EXPECT_NE(text.find("<b>bold?</b> & <a href='http://x'>no link</a>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<i>Eve</i>:"), std::string::npos) << text;
    EXPECT_NE(text.find("the final table"), std::string::npos) << text;
    EXPECT_EQ(manager.dataModel()->lobbyChat().unreadCount(), 0);
    EXPECT_TRUE(chat->sendButton().window().isEnabled());
    inputEdit()->setPlainText("Hello room");
    vztest::saveScreenshot(chat->qtWidget(), "lobby_chat.png");
    // Closed by the player, the window goes with its dialog; the next press makes a new one.
    chat->closeForm(0);
    chat = nullptr;
    vztest::settle();
    EXPECT_EQ(manager.appDialogs().findZevazDialog("/lobbychat", false), nullptr);
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 12863));
    chat =
        dynamic_cast<CLobbyChatDialog*>(manager.appDialogs().findZevazDialog("/lobbychat", false));
    ASSERT_NE(chat, nullptr);
    vztest::settle();
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->historyView().rowCount(), 3u);
}

TEST_F(LobbyChatTest, APostClearsTheLineOnItsResultAndFourPostsLockTheChat) {
    open();
    QTextEdit* input = inputEdit();
    ASSERT_NE(input, nullptr);
    // An empty line sends nothing.
    chat->post();
    vztest::settle();
    EXPECT_EQ(posts(), 0u);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        input->setPlainText(QString("line %1").arg(i));
        chat->post();
        ASSERT_TRUE(vztest::processUntil([&] { return posts() == static_cast<std::size_t>(i); }));
        ASSERT_TRUE(vztest::processUntil([&] { return input->toPlainText().isEmpty(); }));
    }
    vztest::settle();
    // Four posts within 8 seconds: the line and the button wait out the lock, and a timer
    // brings them back when it ends.
    EXPECT_FALSE(chat->sendButton().window().isEnabled());
    EXPECT_FALSE(chat->input().isEnabled());
    ASSERT_TRUE(chat->blockTimer().isActive());
    EXPECT_GE(chat->blockTimer().interval(), 899000);
    EXPECT_LE(chat->blockTimer().interval(), 901000);
    input->setPlainText("fifth");
    chat->post();
    vztest::settle();
    EXPECT_EQ(posts(), 4u);
}

TEST_F(LobbyChatTest, TheViewKeepsThreeHundredLinesAndTheReadersPlace) {
    for (int i = 0; i < 320; ++i)
        say(9, "Bob", "line " + std::to_string(i));
    ASSERT_TRUE(shown(320));
    open();
    EXPECT_EQ(chat->historyView().rowCount(), 300u);
    EXPECT_EQ(history().find("line 19\n"), std::string::npos);
    EXPECT_NE(history().find("line 20"), std::string::npos);
    auto* edit = qobject_cast<QTextEdit*>(chat->history().qtObject());
    ASSERT_NE(edit, nullptr);
    QScrollBar* bar = edit->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // At the end the view follows a new line.
    EXPECT_EQ(bar->value(), bar->maximum());
    say(9, "Bob", "follow me");
    ASSERT_TRUE(shown(321));
    vztest::settle();
    EXPECT_EQ(bar->value(), bar->maximum());
    // Scrolled back it keeps its place.
    bar->setValue(bar->maximum() / 3);
    const int kept = bar->value();
    say(9, "Bob", "stay put");
    ASSERT_TRUE(shown(322));
    vztest::settle();
    EXPECT_EQ(bar->value(), kept);
    EXPECT_NE(history().find("stay put"), std::string::npos);
}

TEST_F(LobbyChatTest, TheLineMenuBlocksTheAuthorAndCopiesItsText) {
    say(9, "Bob", "first from Bob");
    say(12345, "alice", "my own line");
    ASSERT_TRUE(shown(2));
    open();
    // Outside the rows no menu opens.
    chat->openMessageMenu(-1, {});
    EXPECT_EQ(chat->selectedMessage(), -1);
    // The player's own line cannot be blocked.
    chat->openMessageMenu(1, {});
    EXPECT_FALSE(chat->messageMenu().findItem(CLobbyChatDialog::kBlockPlayer)->isEnabled());
    EXPECT_TRUE(chat->messageMenu().findItem(CLobbyChatDialog::kCopyText)->isEnabled());
    chat->openMessageMenu(0, {});
    Zevaz::scl::IMenuItem* block = chat->messageMenu().findItem(CLobbyChatDialog::kBlockPlayer);
    EXPECT_TRUE(block->isEnabled());
    EXPECT_EQ(block->text(), "Block the messages of Bob");
    chat->onMenuCommand(&chat->messageMenu(), nullptr, CLobbyChatDialog::kCopyText);
    EXPECT_EQ(QApplication::clipboard()->text(), "first from Bob");
    EXPECT_EQ(chat->selectedMessage(), -1);
    // A command without a selected line does nothing.
    chat->onMenuCommand(&chat->messageMenu(), nullptr, CLobbyChatDialog::kBlockPlayer);
    EXPECT_FALSE(manager.gameOptions().playerFlag(Zevaz::gui::plBlockPlayerChatMessages, 9));
    chat->openMessageMenu(0, {});
    chat->onMenuCommand(&chat->messageMenu(), nullptr, CLobbyChatDialog::kBlockPlayer);
    EXPECT_TRUE(manager.gameOptions().playerFlag(Zevaz::gui::plBlockPlayerChatMessages, 9));
    // His rows shown stay; his next line does not appear.
    say(9, "Bob", "after the block");
    say(10, "Carl", "still here");
    ASSERT_TRUE(shown(4));
    vztest::settle();
    EXPECT_NE(history().find("first from Bob"), std::string::npos);
    EXPECT_EQ(history().find("after the block"), std::string::npos);
    EXPECT_NE(history().find("still here"), std::string::npos);
}

// The transfer to a line's author opens the program's one web cashier on the transfer page,
// made out to him.
TEST_F(LobbyChatTest, TheLineMenuTransfersToTheAuthorInTheWebCashier) {
    vztest::BoxAnswerer boxes(QMessageBox::Ok);
    say(9, "Bob", "send me chips");
    ASSERT_TRUE(shown(1));
    open();
    chat->openMessageMenu(0, {});
    EXPECT_TRUE(chat->messageMenu().findItem(CLobbyChatDialog::kTransferToPlayer)->isEnabled());
    chat->onMenuCommand(&chat->messageMenu(), nullptr, CLobbyChatDialog::kTransferToPlayer);
    const Zevaz::forms::CCashierHTMLDialog* cashier = Zevaz::forms::CCashierHTMLDialog::current();
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->page(), Zevaz::forms::kCashierTransferPage);
    EXPECT_EQ(cashier->nick(), "Bob");
    Zevaz::forms::destroyWebCashier();
}

TEST_F(LobbyChatTest, LettersGoToTheLineAndReturnPosts) {
    open();
    QTextEdit* input = inputEdit();
    chat->qtWidget()->activateWindow();
    QApplication::setActiveWindow(chat->qtWidget());
    vztest::settle();
    chat->history().setFocus();
    struct Case {
        const char* text;
        int modifiers;
        bool taken;
    };
    const Case cases[] = {
        {"h", 0, true},        {"7", 0, false}, {"?", 0, false}, {"x", Qt::ControlModifier, false},
        {"\xC3\xA9", 0, true},  // a letter beyond ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        input->clear();
        chat->history().setFocus();
        EXPECT_EQ(chat->filterKeyPress(0, c.modifiers, c.text), c.taken);
        EXPECT_EQ(input->toPlainText().toStdString(), c.taken ? std::string(c.text) : "");
    }
    // Return in the line posts it.
    input->setPlainText("hello");
    chat->input().setFocus();
    vztest::settle();
    ASSERT_TRUE(chat->input().hasFocus());
    EXPECT_TRUE(chat->filterKeyPress(Qt::Key_Return, 0, {}));
    ASSERT_TRUE(vztest::processUntil([&] { return posts() == 1; }));
}

TEST_F(LobbyChatTest, OnlyTheChatsOwnLinksAreFollowed) {
    open();
    // Links are read by their exact start; anything else is left alone.
    for (const char* link : {"http://example.com/table/5", "/tables/5", "/table/", "/table/5x",
                             "x/tournament/45", "/tournament/-1"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(chat->onRichEditLinkClicked(&chat->history(), link));
    }
    EXPECT_TRUE(chat->onRichEditLinkClicked(&chat->history(), "/tournament/45"));
    vztest::settle();
}

}  // namespace
