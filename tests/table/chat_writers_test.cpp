// The chat writers of the table: which look a line takes, the bold names, the mark-up whitelist
// with its cards, the chat input rules, the table's chat log and the lobby chat history table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>

#include <memory>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/WidgetForm.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/richedit/RichEdit.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/chat/ChatRecords.h"
#include "game/state/ClientGameState.h"
#include "skins/loader/ResLoader.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/chat/ChatHistoryView.h"
#include "table/panels/chat/ChatMessageFormatter.h"
#include "table/panels/chat/TableChatLog.h"
#include "tests/support/ScopedConfig.h"

namespace vztest::chatwriters {

using namespace Zevaz;
using namespace Zevaz::gui;
using kel::base::CStringUtf8;

// The helper's table gets this id, so a tournament player whose tableId equals it counts as
// sitting at the table under test.
constexpr std::uint32_t kTable = 31;
constexpr std::uint32_t kTournament = 900;
constexpr std::uint32_t kMe = 700;

// Creation time and colour have defaults, so a test names them only when they matter. An empty
// colour stands for an author who sent none.
CChatMessageInfo line(std::uint32_t authorId, const char* author, const char* text,
                      const char* time = "2026-01-01 10:00:00", const char* color = "") {
    CChatMessageInfo m;
    m.authorId = authorId;
    m.author = author;
    m.message = text;
    m.creationTime = time;
    m.color = color;
    return m;
}

// The text of a rich edit as it shows: pictures as [name], bold runs as *...*.
std::string shown(scl::CWidgetRichEdit& edit) {
    auto* widget = qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject());
    std::string out;
    bool first = true;
    for (QTextBlock block = widget->document()->begin(); block.isValid(); block = block.next()) {
        // The line break goes between blocks and not after the last one, which is why the expected
        // texts end without one.
        if (!first)
            out += "\n";
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            std::string piece;
            // Qt keeps an inline picture as one object replacement character, and neighbours of
            // equal format can share a fragment. Going character by character gives each picture
            // its own [name].
            for (const QChar c : fragment.text()) {
                if (c == QChar::ObjectReplacementCharacter && format.isImageFormat())
                    piece += "[" + format.toImageFormat().name().toStdString() + "]";
                else
                    piece += QString(c).toStdString();
            }
            // The stars go round the whole fragment, so a blank written in bold appears inside
            // them, as in "hi* Bob*".
            const bool bold = format.fontWeight() > QFont::Normal;
            out += bold ? "*" + piece + "*" : piece;
        }
    }
    return out;
}

// The owner a formatter reads its skin and texts from.
class OwnerDialog : public IZevazDialog {
public:
    OwnerDialog(cdm::CClientDataModel* model, CResLoader* loader)
        : IZevazDialog(model), m_loader(loader) {}
    CStringUtf8 getDialogType() const override { return "owner"; }
    CStringUtf8 getLayoutPath() const override { return "/table"; }
    CResLoader& getResLoader() const override { return *m_loader; }
    CGlobalStrings* skinStrings() const override { return nullptr; }

private:
    // Held but not owned: the loader has to outlive the dialog. The fixture sees to that by
    // declaring its loader before its owner.
    CResLoader* m_loader;
};

// Builds a real rich edit, skin, model and seated table. Tests write lines through a formatter and
// compare what the edit then holds by way of shown().
class ChatWritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These titles replace the author names of lines with author id 0: a line by
        // "ADMIN_PRIVATE" is expected to begin ">>Admin: ".
        globalStrings().bundle.set("dlg.table.dealer", "Dealer");
        globalStrings().bundle.set("dlg.table.admin", "Admin");
        // Just the ranks that the card tests print are given a text.
        for (const char* rank : {"2", "10", "J", "Q", "K", "A"})
            globalStrings().bundle.set(CStringUtf8("card.value.") + rank, rank);
        writeSkin(
            "<skin><table><chat-properties new-message-start='&gt;&gt;' "
            "author-message-separator=': ' need-message-start-before-author='true'/>"
            "</table></skin>");
        form.setOriginalSize(scl::CSize(400, 300));
        form.createTopLevel(nullptr);
        // The name given here is what shown() prints in brackets. The emoticon is registered under
        // the very text a player types for it.
        for (const char* picture : {"back", "clubs", "diamonds", "hearts", "spades", ":)"})
            edit.addIcon(picture, scl::CImage(10, 10, 0xFF0000FFu));
        edit.createControl(form.formWindow(), scl::CPosition(0, 0, 380, 280), CStringUtf8(),
                           scl::CFontInfo("Arial", 9.0), 0, 11634);
        // The index is the ChatStyle, so each style starts with an opaque colour of its own and a
        // test can tell which entry of the table was changed.
        for (int i = 0; i < kChatStyleCount; ++i)
            edit.appendColor(0xFF000000u + static_cast<std::uint32_t>(i));
        model.setPlayerId(kMe);
        CTableInfo table;
        table.tableId = kTable;
        table.seats = 3;
        helper = std::make_unique<CGameDataHelper>(table, 0, tableModelPartsOf(&model), false);
        // Two seats are taken and the third stays empty. Bob and Élise are thus the nicks known at
        // the table, whoever writes the line.
        seatPlayers({"Bob", "\xC3\x89lise", ""});
    }

    // Replaces the whole skin: WriteOnly truncates the file, so nothing of a longer earlier skin
    // is left behind, and the loader then reads it anew. Tests that change the skin call this
    // before they build their formatter.
    void writeSkin(const std::string& xml) {
        QFile file(m_dir.path() + "/res.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.c_str());
        // Closing flushes Qt's write buffer; the loader opens the file by its path and would
        // otherwise find it incomplete.
        file.close();
        m_provider.setRoot(m_dir.path().toUtf8().constData());
        loader.loadDocument((m_dir.path() + "/res.xml").toUtf8().constData());
    }

    // An empty nick leaves its seat at the defaults but still uses up a seat number. {"Bob",
    // "Élise", ""} gives ids 100 and 101 and a free third seat.
    void seatPlayers(std::initializer_list<const char*> nicks) {
        auto state = std::make_shared<CClientGameState>(nicks.size());
        std::uint32_t seat = 0;
        for (const char* nick : nicks) {
            if (*nick) {
                state->seats[seat].id = 100 + seat;
                state->seats[seat].nk = nick;
            }
            ++seat;
        }
        // Swaps in a new state object instead of editing the old one. Formatters hold the helper,
        // so one built earlier works with the new state too.
        helper->drawingState = state;
    }

    // Turns the mark-up option on or off by loading a complete small configuration. Tests call it
    // before they write their lines.
    void enableMarkup(bool on) {
        model.clientConfig().loadText(
            CStringUtf8((std::string("<m><custom-options/><rate-table/><spin-prize-table/>"
                                     "<property-bool name=\"EnableXMLExtensionInChat\" value=\"") +
                         (on ? "true" : "false") + "\"/></m>")
                            .c_str()));
    }

    CChatMessageFormatter formatter(CChatViewSettings settings = {}) {
        // Emoticons are forced on whatever the caller passes, so a ":)" that stays text is due to
        // the mark-up option and not to this setting.
        settings.useEmoticons = true;
        return CChatMessageFormatter(&owner, helper.get(), nullptr, settings);
    }

    // Declaration order matters from here on: the loader takes the provider's address and the
    // owner takes those of model and loader, so each must be built before its user and destroyed
    // after it.
    vztest::CScopedGlobalStrings m_strings;
    QTemporaryDir m_dir;
    CResFSDataProvider m_provider;
    CResLoader loader{&m_provider, nullptr};
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    OwnerDialog owner{&model, &loader};
    scl::CWidgetForm form;
    scl::CWidgetRichEdit edit{nullptr};
    std::unique_ptr<CGameDataHelper> helper;
};

TEST(ChatLineKinds, ClassificationTable) {
    // Author id 0 means a line of the table itself: the exact name ADMIN_PRIVATE gives the admin
    // look and the other names here the dealer look. For players, a leading \x07 turns the line
    // into an action. dealerShown matters to dealer lines and hidePlayers to plain player lines.
    const struct {
        std::uint32_t authorId;
        const char* author;
        const char* text;
        bool dealerShown, hidePlayers;
        bool shown;
        ChatStyle style;
    } cases[] = {
        {0, "ADMIN_PRIVATE", "hi", false, true, true, csAdmin},   // never filtered
        {0, "admin_private", "hi", true, false, true, csDealer},  // the name is exact
        {0, "Dealer", "Bob wins", true, false, true, csDealer},
        {0, "Dealer", "Bob wins", false, false, false, csDealer},
        {5, "Bob",
         "\x07"
         "raises",
         true, true, true, csAction},  // shown though players hidden
        {5, "Bob", "hello", true, false, true, csPlayer},
        {5, "Bob", "hello", true, true, false, csPlayer},
        {5, "Bob", "", true, false, true, csPlayer},
    };
    for (const auto& c : cases) {
        const CChatLineKind kind =
            classifyChatMessage(line(c.authorId, c.author, c.text), c.dealerShown, c.hidePlayers);
        EXPECT_EQ(kind.shown, c.shown) << c.author << " " << c.text;
        // The style is compared for shown lines alone, so the style given in a hidden row is not
        // checked.
        if (kind.shown) {
            EXPECT_EQ(kind.style, c.style) << c.author << " " << c.text;
        }
    }
}

TEST(ChatLineKinds, NamesAreBoldOnlyAsWholeWords) {
    const std::vector<CStringUtf8> names = {"Bob", "\xC3\x89lise", "Bob Jr"};
    const struct {
        const char* text;
        // Half-open byte offsets into the UTF-8 text, not character positions. "Élise" gives {0,
        // 6} because É takes two bytes; in "Bobby is not (Bob)" the name starts after 14 bytes and
        // ends before byte 17.
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
    } cases[] = {
        {"Bob, nice", {{0, 3}}},       {"Bobby is not (Bob)", {{14, 17}}},
        {"thanks Bob", {{7, 10}}},     {"bob", {}},  // case matters
        {"\xC3\x89lise!", {{0, 6}}},   {"x\xC3\x89lise", {}},
        {"Bob Jr.", {{0, 6}}},  // overlapping names join
        {"Bob-Bob", {{0, 3}, {4, 7}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findNameRanges(c.text, names), c.ranges) << c.text;
}

TEST_F(ChatWritersTest, EveryKindOfLineWithItsPrefixAndLook) {
    enableMarkup(false);
    CChatMessageFormatter f = formatter();
    // The flag after the message says whether dealer chat is shown. It is false here and the
    // admin's line must still come out.
    f.addMessage(line(0, "ADMIN_PRIVATE", "mind your words"), false, edit);
    f.addMessage(line(0, "Dealer", "Bob wins the pot"), false, edit);  // dealer chat off
    f.addMessage(line(0, "Dealer", "Bob wins the pot"), true, edit);
    // The literal is split because a hex escape takes every hex digit that follows: "\x07folds"
    // would swallow the f. The mark itself must not appear in the edit.
    f.addMessage(line(101, "Bob",
                      "\x07"
                      "folds"),
                 true, edit);
    // Carl has no seat; the bold goes to Bob because he is seated. "Bobby" merely starts with the
    // name and stays plain.
    f.addMessage(line(102, "Carl", "gg Bob, and Bobby too :)"), true, edit);
    EXPECT_EQ(shown(edit),
              "*>>Admin: *mind your words\n"
              "*>>Dealer: *Bob wins the pot\n"  // the title alone is bold
              ">>Bob: folds\n"
              ">>Carl: gg *Bob*, and Bobby too :)");  // plain text shows no pictures
    // The font is back to what the control had.
    EXPECT_EQ(edit.font().size(), 9.0);
}

// The table's chat pane (no document margin): at its end it follows new lines; a reader who
// scrolled back keeps his place while they come.
TEST_F(ChatWritersTest, NewLinesFollowTheEndOrLeaveAScrolledBackReaderInPlace) {
    enableMarkup(false);
    edit.setDocumentMargin(0);
    // The form has to be shown and its events processed so that the edit is laid out and its
    // scroll bar gets a real range.
    form.formWindow()->show(true);
    QApplication::processEvents();
    auto* widget = qobject_cast<QTextEdit*>(edit.qtObject());
    QScrollBar* bar = widget->verticalScrollBar();
    for (int i = 0; i < 40; ++i)
        formatter().addMessage(line(5, "Al", "hi there"), true, edit);
    // Makes sure that position 50 lies well short of the end; otherwise the second half would test
    // following the end again.
    ASSERT_GT(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(50);
    for (int i = 0; i < 3; ++i) {
        // Checked after every line, since a jump caused by one line could be hidden by the next.
        formatter().addMessage(line(0, "Dealer", "Bob folds"), true, edit);
        EXPECT_EQ(bar->value(), 50) << i;
    }
}

TEST_F(ChatWritersTest, AuthorColourOnlyWhenItReadsAsOne) {
    enableMarkup(false);
    const std::uint32_t skinColor = edit.colorAt(csPlayer);
    formatter().addMessage(line(5, "Al", "hi", "t", "#112233"), true, edit);
    // The lowest byte is red: "#112233" has red 0x11, green 0x22 and blue 0x33, which with full
    // alpha packs to 0xFF332211.
    EXPECT_EQ(edit.colorAt(csPlayer), 0xFF332211u);
    // Unreadable or absent: the skin's colour again, never a transparent one.
    formatter().addMessage(line(5, "Al", "hi", "t", "red"), true, edit);
    EXPECT_EQ(edit.colorAt(csPlayer), skinColor);
    // Puts the author's colour back first. Without it the entry would already hold the skin's
    // colour and the check for an empty colour would prove nothing.
    formatter().addMessage(line(5, "Al", "hi", "t", "#112233"), true, edit);
    formatter().addMessage(line(5, "Al", "hi", "t", ""), true, edit);
    EXPECT_EQ(edit.colorAt(csPlayer), skinColor);
    // The player's own chat colour wins over the skin's.
    CChatViewSettings own;
    // The player's settings are indexed by style as well. The line written next carries no author
    // colour, so this case sets the player's choice against the skin alone.
    own.colors[csPlayer] = 0xFF00FF00;
    formatter(own).addMessage(line(5, "Al", "hi"), true, edit);
    EXPECT_EQ(edit.colorAt(csPlayer), 0xFF00FF00u);
}

TEST_F(ChatWritersTest, ChatTimeHasNoBlankBeforeTheDealerTitle) {
    enableMarkup(false);
    CChatViewSettings settings;
    settings.showChatTime = true;
    CChatMessageFormatter f = formatter(settings);
    // A time that can't be read is printed as it stands, so the expected text does not depend on
    // how a readable time is formatted.
    f.addMessage(line(0, "Dealer", "deal", "bad time"), true, edit);
    f.addMessage(line(5, "Al", "hi", "bad time"), true, edit);
    // The dealer's time belongs to the bold title and meets the start mark directly, while a
    // player's time is plain and followed by a blank.
    EXPECT_EQ(shown(edit), "*bad time>>Dealer: *deal\nbad time >>Al: hi");
}

// Where no start mark stands between them, the time keeps clear of the dealer's title too.
TEST_F(ChatWritersTest, ChatTimeStaysClearOfTheTitleWithoutAStartMark) {
    // Three ways to end up without a mark: none given, one given but not asked for before the
    // author, and one asked for but empty. Each must leave a single blank after the time.
    const struct {
        const char* properties;
        const char* expected;
    } cases[] = {
        {"author-message-separator=': '", "*bad time Dealer: *deal\nbad time Al: hi"},
        {"new-message-start='&gt;&gt;' author-message-separator=': '",
         "*bad time Dealer: *deal\nbad time Al: hi"},
        {"new-message-start='' author-message-separator=': ' "
         "need-message-start-before-author='true'",
         "*bad time Dealer: *deal\nbad time Al: hi"},
    };
    enableMarkup(false);
    CChatViewSettings settings;
    settings.showChatTime = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        writeSkin(std::string("<skin><table><chat-properties ") + c.properties +
                  "/></table></skin>");
        // Emptied each round so that the expected text is the whole content of the edit.
        edit.clear();
        CChatMessageFormatter f = formatter(settings);
        f.addMessage(line(0, "Dealer", "deal", "bad time"), true, edit);
        f.addMessage(line(5, "Al", "hi", "bad time"), true, edit);
        EXPECT_EQ(shown(edit), c.expected);
    }
}

TEST_F(ChatWritersTest, MarkupNicksCombinationsAndCards) {
    enableMarkup(true);
    CChatMessageFormatter f = formatter();
    // Groups 5 and 2: a separator between them only.
    f.addMessage(line(5, "Al", "<combination cs='48,44,40,36,32,0,1-5-2'/>"), true, edit);
    // Without group sizes the cards simply follow one another.
    f.addMessage(line(5, "Al", "<combination cs='48,44,40'/>"), true, edit);
    // A hidden card at the group boundary: that separator is left out.
    f.addMessage(line(5, "Al", "<combination cs='48,-1,0-1-1-1'/>"), true, edit);
    // Codes out of the deck are skipped; a nick element is bold, a comma takes no blank.
    f.addMessage(line(5, "Al", "hi <NICK>Bob</NICK>, see <combination cs='100,51'/>"), true, edit);
    // With mark-up on the emoticon becomes a picture, unlike in the plain text test.
    f.addMessage(line(5, "Al", "nice :)"), true, edit);
    EXPECT_EQ(shown(edit),
              ">>Al: A[clubs]K[clubs]Q[clubs]J[clubs]10[clubs] | 2[clubs]2[diamonds]\n"
              ">>Al: A[clubs]K[clubs]Q[clubs]\n"
              ">>Al: A[clubs][back]2[clubs]\n"
              ">>Al: hi* Bob*, see A[spades]\n"  // the parser drops the blank: the piece gets one
              ">>Al: nice [:)]");
}

TEST_F(ChatWritersTest, CombinationAttributesInOrderWithoutTheirContent) {
    enableMarkup(true);
    globalStrings().bundle.set("card.comb.pair", "Pair");
    CChatMessageFormatter f = formatter();
    const std::string code = "H.1:";  // too short: the empty hold'em combination, no cards
    f.addMessage(
        line(5, "Al", ("<combination ch='" + code + "' cs='0'>inner</combination>").c_str()), true,
        edit);
    const std::string text = shown(edit);
    // The element's own text is dropped; its attributes alone supply what is shown.
    EXPECT_EQ(text.find("inner"), std::string::npos) << text;
    // The ch attribute yields no cards, yet cs after it is still handled: code 0 is the two of
    // clubs. Searching for parts leaves the wording of the empty combination open.
    EXPECT_NE(text.find("2[clubs]"), std::string::npos) << text;
}

TEST_F(ChatWritersTest, HostileMarkupShowsAsPlainTextWithoutHarm) {
    enableMarkup(true);
    // 30000 bytes of elements that are never closed. They are not well formed, cut or uncut, so
    // the raw characters are expected up to the limit.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<b>";
    const std::string big(1 << 20, 'x');
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"<img src='http://evil/x.png'/>look", ">>Al: look"},
        {"<a href='http://evil'>click</a>", ">>Al: click"},
        {"<b>bold?</b>", ">>Al: bold?"},  // unknown elements show their text only
        {deep, ">>Al: " + deep.substr(0, kChatMarkupMaxBytes)},
        {"<combination cs='9999'/>", ">>Al: "},
        {"1 < 2", ">>Al: 1 < 2"},  // not well formed: plain
    };
    for (const auto& c : cases) {
        edit.clear();
        formatter().addMessage(line(5, "Al", c.text.c_str()), true, edit);
        EXPECT_EQ(shown(edit), c.expected) << c.text.substr(0, 40);
        // The HTML is searched too, because shown() would not reveal an address kept as a link
        // target.
        EXPECT_EQ(std::string(edit.html().c_str()).find("evil"), std::string::npos)
            << c.text.substr(0, 40);
    }
    edit.clear();
    formatter().addMessage(line(5, "Al", big.c_str()), true, edit);
    // The 6 is the prefix ">>Al: ": two for the mark, two for the name, two for the separator. The
    // text is ASCII, so the byte limit equals the number of characters.
    EXPECT_EQ(edit.textLength(), static_cast<int>(kChatMarkupMaxBytes + 6));  // cut
}

TEST_F(ChatWritersTest, WhoMayChatAtTheTable) {
    model.session().loggedIn = true;
    // One formatter serves the whole test: seat, login, player list and options are changed behind
    // it, and each mayChat() call has to take the present values into account.
    CChatMessageFormatter f = formatter();
    EXPECT_FALSE(f.mayChat()) << "no seat at a cash table";
    auto seated = std::make_shared<CClientGameState>(3);
    // A client index marks the client as seated. A seat is enough at a cash table, provided the
    // client is logged in.
    seated->clientIdx = 1;
    helper->drawingState = seated;
    EXPECT_TRUE(f.mayChat());
    model.session().loggedIn = false;
    EXPECT_FALSE(f.mayChat()) << "logged out";
    model.session().loggedIn = true;

    // Tournament tables without a seat.
    helper->drawingState = std::make_shared<CClientGameState>(3);
    helper->tableInfo.tour = kTournament;
    // A registered player may chat at his present table, and at the one he left if allowLeft is
    // set. Being registered rules out the observer option: the third and fourth cases have it on
    // and are refused. Someone not registered depends on that option alone.
    const struct {
        const char* what;
        bool registered;
        std::uint32_t tableId, leftTableId;
        bool allowLeft, allowObservers;
        bool may;
    } cases[] = {
        {"player of this table", true, kTable, 0, false, false, true},
        {"moved away, left here, allowed", true, 77, kTable, true, false, true},
        {"moved away, left here, not allowed", true, 77, kTable, false, true, false},
        {"player of another table", true, 77, 78, true, true, false},
        {"observer, allowed", false, 0, 0, false, true, true},
        {"observer, not allowed", false, 0, 0, true, false, false},
    };
    for (const auto& c : cases) {
        std::vector<CPlayerInTournamentInfo> players(1);
        // For the unregistered cases the list holds somebody else, so it is the missing id that
        // counts and not an empty list.
        players[0].id = c.registered ? kMe : kMe + 1;
        players[0].tableId = c.tableId;
        players[0].tableIdAtLeavingTournament = c.leftTableId;
        model.tournamentsStore().setPlayers(kTournament, players);
        // Loads both options afresh each round, so none carries over from the case before.
        model.clientConfig().loadText(CStringUtf8(
            (std::string("<m><custom-options/><rate-table/><spin-prize-table/>"
                         "<property-bool name=\"AllowPlayersToChatAtTableTheyLeftTournamentAt\" "
                         "value=\"") +
             (c.allowLeft ? "true" : "false") +
             "\"/><property-bool "
             "name=\"AllowPlayersNotRegisteredInTournamentToChatAtAnyTable\" value=\"" +
             (c.allowObservers ? "true" : "false") + "\"/></m>")
                .c_str()));
        EXPECT_EQ(f.mayChat(), c.may) << c.what;
    }
}

TEST(ChatInput, TypedTextAndColourAsSent) {
    // Players type the nick element in square brackets; it is sent in angle brackets, the form the
    // mark-up reads.
    EXPECT_EQ(outgoingChatText("[nick]Bob[/nick] ok"), "<nick>Bob</nick> ok");
    // Red 0x6B, green 0x8C, blue 0xFF, alpha 0xFF.
    EXPECT_EQ(outgoingChatColor(0xFFFF8C6Bu), "#FF6B8CFF");
    // Zero means that no colour was chosen and is sent as empty text, which a receiving formatter
    // answers with the skin's colour.
    EXPECT_EQ(outgoingChatColor(0), "");
}

TEST(TableChatLogTest, HistoryWalkStopsAtTheFirstOldMessage) {
    CTableChatLog log(kTable);
    // No format has been set yet and none is passed, so there is nothing to build a line from.
    EXPECT_THROW(log.historyText(1800, ""), kel::base::ELogicError);
    const char* now = "2026-01-01 12:00:00";
    log.append(line(5, "a", "ten seconds", "2026-01-01 11:59:50"));
    log.append(line(5, "b", "old", "2026-01-01 10:36:40"));  // 5000 s
    log.append(line(5, "c", "twenty", "2026-01-01 11:59:40"));
    // The walk starts at the newest message and goes back. "twenty" is within 1800 seconds, "old"
    // ends the walk, and "ten seconds" is not reached although it is younger than both: order of
    // arrival decides, not the time. %1 is the time, %2 the author and %3 the text.
    EXPECT_EQ(log.historyTextAt(now, 1800, "%1|%2|%3"), "2026-01-01 11:59:40|c|twenty\n");
    log.setMessageFormat("%2: %3 100%");
    // An empty format argument falls back on the one set before. The lone % at its end is no
    // placeholder and is dropped.
    EXPECT_EQ(log.historyTextAt(now, 1800, ""), "c: twenty 100\n");
    // An unreadable time counts as old instead of escaping.
    log.append(line(5, "d", "garbled", "yesterday"));
    // The garbled message is now the newest, so the walk ends at its first step and "twenty" is no
    // longer reached.
    EXPECT_EQ(log.historyTextAt(now, 1800, ""), "");
    EXPECT_EQ(log.historyTextAt(now, 1800, "x"), "");
}

TEST(TableChatLogTest, KeepsTheNewestThousand) {
    CTableChatLog log(kTable);
    for (int i = 0; i < 1005; ++i)
        log.append(line(5, "a", CStringUtf8::fromInt64(i).c_str()));
    // Asserted rather than expected, because front() and back() below need a log that isn't empty.
    // Of 0 to 1004 the five oldest are gone, so "5" comes first.
    ASSERT_EQ(log.messages().size(), CTableChatLog::kMaxMessages);
    EXPECT_EQ(log.messages().front().message, "5");
    EXPECT_EQ(log.messages().back().message, "1004");
}

class ChatHistoryViewTest : public ChatWritersTest {
protected:
    void SetUp() override {
        // The base set-up must run first: it creates the edit, model and loader used below. Its
        // skin is then replaced by one with chat columns.
        ChatWritersTest::SetUp();
        writeSkin(
            "<skin><chat><col id='nick' width='20%' textColor='#112233' align='left'/>"
            "<col id='text' width='80%' align='left'/><col id='Nick'/></chat></skin>");
        view.setOwner(&owner);
        view.setModelParts(tableModelPartsOf(&model));
        view.setEdit(&edit);
        view.setOptions(&options);
        // Reads the columns from the skin written above, so it has to come after writeSkin().
        view.loadColumns(loader, "/chat");
    }
    // Appends to the model's lobby chat and not to the view; the tests call view.reset() before
    // they look at the rows. Seconds run over into minutes, so 300 becomes 10:05:00, and values
    // below 3600 stay within the hour.
    void add(std::uint32_t authorId, const char* author, const char* text, int second,
             const char* color = "") {
        char time[32];
        std::snprintf(time, sizeof time, "2026-01-01 10:%02d:%02d", second / 60, second % 60);
        model.lobbyChat().appendMessage(line(authorId, author, text, time, color));
    }

    CGameOptionsHolder options;
    CChatHistoryView view;
};

TEST_F(ChatHistoryViewTest, KeepsTheNewest300AndMapsRowsToMessages) {
    ASSERT_EQ(view.columns().size(), 3u);
    for (int i = 0; i < 301; ++i)
        add(5, "a", CStringUtf8::fromInt64(i).c_str(), i);
    view.reset();
    EXPECT_EQ(view.rowCount(), 300u);
    // Of 301 messages the oldest falls out, so row r shows message r + 1.
    EXPECT_EQ(view.messageIndexOfRow(0), 1);
    EXPECT_EQ(view.messageIndexOfRow(299), 300);
    // A row outside the table gives -1, below the first as well as past the last.
    EXPECT_EQ(view.messageIndexOfRow(-1), -1);
    EXPECT_EQ(view.messageIndexOfRow(300), -1);
}

TEST_F(ChatHistoryViewTest, BlockedAuthorsEscapingColoursAndLinks) {
    enableMarkup(true);
    options.setPlayerFlag(plBlockPlayerChatMessages, 9, true);
    add(9, "Troll", "spam", 1);
    add(5, "<i>Al</i>", "<b>x</b>", 2, "red\" onclick=\"x");
    add(5, "Al", "blue", 3, "#FF0000FF");
    // A well-formed link becomes an anchor whose address is built from type and id, here
    // /table/42.
    add(0, "", "Join <customlink type='table' id='42'>Table 42</customlink> now", 4);
    // An id that isn't a number and a type that isn't accepted: neither may leave an anchor or its
    // value in the row.
    add(0, "",
        "<customlink type='table' id='4x'>bad</customlink>"
        "<customlink type='javascript' id='1'>js</customlink>ok",
        5);
    view.reset();
    // The blocked line still counts here but gets no row, so five shown messages make four rows
    // and row 0 belongs to message 1.
    EXPECT_EQ(view.shownCount(), 5u);
    EXPECT_EQ(view.rowCount(), 4u);
    EXPECT_EQ(view.messageIndexOfRow(0), 1);
    const std::string html = view.html().c_str();
    EXPECT_EQ(html.find("spam"), std::string::npos);
    EXPECT_NE(html.find("&lt;i&gt;Al&lt;/i&gt;:"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos) << html;
    EXPECT_EQ(html.find("onclick"), std::string::npos) << html;  // not a colour: ignored
    // A readable colour is passed into the cell's style as it was written, with all eight digits.
    EXPECT_NE(html.find("style=\"color:#FF0000FF\">blue"), std::string::npos) << html;
    EXPECT_NE(html.find("Join <a style='color:white' href='/table/42'>Table 42</a> now"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("4x"), std::string::npos) << html;
    EXPECT_EQ(html.find("js"), std::string::npos) << html;
    // The unnamed column ("Nick" is not "nick") has empty cells.
    EXPECT_NE(html.find("<td width=\"\" align=\"\" style=\"color:\"></td>"), std::string::npos);

    CStringUtf8 type;
    std::uint32_t id = 0;
    // Takes apart the addresses the view writes into its anchors and fills in type and id.
    EXPECT_TRUE(parseChatLink("/table/42", type, id));
    EXPECT_EQ(type, "table");
    EXPECT_EQ(id, 42u);
    // Refused in turn: an id with a letter in it, an empty id, an address that starts with a
    // scheme, and a number larger than 32 bits can hold.
    for (const char* bad : {"/table/4x", "/table/", "http://x/table/1", "/tournament/99999999999"})
        EXPECT_FALSE(parseChatLink(bad, type, id)) << bad;
}

}  // namespace vztest::chatwriters
