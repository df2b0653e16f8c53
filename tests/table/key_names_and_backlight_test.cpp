// Hot-key names by virtual-key code, the toolkit-key mapping that feeds them, and the colour
// labels of the player menu's palette.
#include <gtest/gtest.h>

#include <Qt>

#include "../skins/skin_fixture.h"
#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "platform/system/VirtualKeys.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/info/KeyNameTable.h"

namespace {

using Zevaz::forms::CAvatarBacklightColors;
using Zevaz::forms::CKeyNameTable;
using Zevaz::gui::CGameOptionsHolder;

TEST(KeyNameTable, NamesByCode) {
    const CKeyNameTable table;
    // The size covers the named codes. A new key name must change this number too.
    EXPECT_EQ(table.size(), 96u);
    // Several codes may share a name: 189 and 109 both read "-", one from the main block and one
    // from the keypad. Codes without a name, including 0 and -1, give an empty text, so callers
    // need no range check first.
    const std::pair<int, const char*> cases[] = {
        {27, "Esc"},   {112, "F1"},    {123, "F12"}, {65, "A"},        {97, "1"},    {96, "0"},
        {189, "-"},    {109, "-"},     {191, "/"},   {111, "/"},       {192, "`"},   {220, "\\"},
        {13, "Enter"}, {34, "PgDown"}, {110, "."},   {144, "NumLock"}, {93, "Menu"}, {9, ""},
        {0, ""},       {91, ""},       {44, ""},     {223, ""},        {-1, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(table.keyName(code), name) << code;
}

TEST(KeyNameTable, ToolkitKeysMapToTheCodesThatNameThem) {
    struct Case {
        int key;
        bool keypad;
        int code;
        const char* name;
    };
    // The keypad flag matters where both blocks have the key: Key_1 gives 97 on the keypad and 49
    // elsewhere. Enter gives 13 from both Qt keys. Shifted characters go back to their physical
    // key, so "!" becomes 49 and "_" becomes 189. Qt's Meta key has a code but no name, and
    // unmapped keys give 0.
    const Case cases[] = {
        {Qt::Key_1, true, 97, "1"},
        {Qt::Key_1, false, 49, "1"},
        {Qt::Key_0, true, 96, "0"},
        {Qt::Key_9, true, 105, "9"},
        {Qt::Key_Tab, false, 9, ""},
        {Qt::Key_Escape, false, 27, "Esc"},
        {Qt::Key_F1, false, 112, "F1"},
        {Qt::Key_F12, false, 123, "F12"},
        {Qt::Key_Minus, false, 189, "-"},
        {Qt::Key_Minus, true, 109, "-"},
        {Qt::Key_Slash, true, 111, "/"},
        {Qt::Key_Asterisk, true, 106, "*"},
        {Qt::Key_Plus, true, 107, "+"},
        {Qt::Key_Period, true, 110, "."},
        {Qt::Key_Enter, true, 13, "Enter"},
        {Qt::Key_Return, false, 13, "Enter"},
        {Qt::Key_Home, true, 36, "Home"},
        {Qt::Key_PageDown, false, 34, "PgDown"},
        {Qt::Key_A, false, 65, "A"},
        {Qt::Key_Z, false, 90, "Z"},
        {Qt::Key_Space, false, 32, "Space"},
        {Qt::Key_QuoteLeft, false, 192, "`"},
        {Qt::Key_Backslash, false, 220, "\\"},
        {Qt::Key_Exclam, false, 49, "1"},
        {Qt::Key_Underscore, false, 189, "-"},
        {Qt::Key_Control, false, 17, "Ctrl"},
        {Qt::Key_Alt, false, 18, "Alt"},
        {Qt::Key_Shift, false, 16, "Shift"},
        {Qt::Key_Meta, false, 91, ""},
        {Qt::Key_ScrollLock, false, 145, "ScrollLock"},
        {Qt::Key_Menu, false, 93, "Menu"},
        {Qt::Key_unknown, false, 0, ""},
        {Qt::Key_Eacute, false, 0, ""},
    };
    const CKeyNameTable table;
    for (const Case& c : cases) {
        const int code = platform::virtualKeyOfToolkitKey(c.key, c.keypad);
        EXPECT_EQ(code, c.code) << std::hex << c.key << " keypad " << c.keypad;
        EXPECT_EQ(table.keyName(code), c.name) << std::hex << c.key;
    }
}

// A player menu's palette over a fixture table skin.
class BacklightColorsTest : public ::testing::Test {
protected:
    // Must run before palette(), which reads the layout through the same skin. An empty argument
    // leaves the panel without a colour node.
    void loadPalette(const char* colors) {
        m_skin.loadLayout((std::string("<skin><tableplayermenupanel>") + colors +
                           "</tableplayermenupanel></skin>")
                              .c_str());
    }
    // Player 7 is the default, and 0 stands for no player.
    CAvatarBacklightColors palette(std::int32_t player = 7) {
        return CAvatarBacklightColors(player, m_skin.loader(), "/tableplayermenupanel");
    }

    vztest::SkinFixture m_skin{"table", "fix"};
    CGameOptionsHolder m_options;
};

TEST_F(BacklightColorsTest, BuiltInColoursWithoutTheSkinNode) {
    loadPalette("");
    const CAvatarBacklightColors colors = palette();
    // Commands 42101 to 42112 belong to the ids 1 to 12. From 42109 on, the ones checked here have
    // no built-in colour and give 0, as do the neighbours 42100 and 42113 outside the range.
    const std::pair<int, std::uint32_t> cases[] = {
        {42101, 0xFF00FFFF}, {42103, 0xFFFFFF00}, {42107, 0xFF0000FF},
        {42108, 0xFF00A5FF}, {42109, 0},          {42110, 0},
        {42112, 0},          {42100, 0},          {42113, 0},
    };
    for (const auto& [command, color] : cases)
        EXPECT_EQ(colors.colorOfCommand(command), color) << command;
}

TEST_F(BacklightColorsTest, TheSkinReplacesAndAddsColours) {
    loadPalette(
        "<avatar_backlight_colors>"
        "<color id='3' color=' #FF123456 '/>"
        "<color id='10' color='#0000ff'/>"
        "<color id='11' color=''/>"
        "<color id='12'/>"
        "<color color='#ffffff'/>"
        "<color id='1' color='not a colour'/>"
        "</avatar_backlight_colors>");
    const CAvatarBacklightColors colors = palette();
    // Id 3 belongs to command 42103. The surrounding spaces are ignored, and red and blue change
    // places: the text has 12 34 56, the stored value 56 34 12, with alpha still on top.
    EXPECT_EQ(colors.colorOfCommand(42103), 0xFF563412u);
    // A six-digit colour gets full alpha, and blue ends up in the third byte: #0000ff becomes
    // 0xFFFF0000.
    EXPECT_EQ(colors.colorOfCommand(42110), 0xFFFF0000u);
    EXPECT_EQ(colors.colorOfCommand(42111), 0u);
    EXPECT_EQ(colors.colorOfCommand(42112), 0u);
    EXPECT_EQ(colors.colorOfCommand(42101), 0u);  // unreadable text: 0
    // Id 2 is not listed in the skin, so its built-in colour remains. The skin changes single
    // entries and does not replace the whole palette.
    EXPECT_EQ(colors.colorOfCommand(42102), 0xFF008000u);
}

TEST_F(BacklightColorsTest, AnIdThatIsNoNumberIsRefused) {
    loadPalette(
        "<avatar_backlight_colors><color id='x3' color='#ffffff'/>"
        "</avatar_backlight_colors>");
    // The error appears when the palette is built, not when the layout is loaded. Bad colour text
    // gives 0, but a bad id stops the construction.
    EXPECT_THROW(palette(), kel::base::EConversionException);
}

TEST_F(BacklightColorsTest, LabelsThroughTheCommands) {
    // 42110 takes the colour of 42104 (blue): the lower command is the current one.
    loadPalette(
        "<avatar_backlight_colors><color id='10' color='#0000ff'/>"
        "</avatar_backlight_colors>");
    const CAvatarBacklightColors colors = palette();
    EXPECT_EQ(colors.currentCommand(m_options), -1);
    EXPECT_FALSE(colors.playerColor(m_options));

    // The options keep a colour for the player, not the command that was chosen. Looking up the
    // command afterwards is therefore a search by colour.
    colors.setPlayerColorByCommand(m_options, 42110);
    std::uint32_t color = 0;
    EXPECT_TRUE(colors.playerColor(m_options, &color));
    EXPECT_EQ(color, 0xFFFF0000u);
    EXPECT_EQ(colors.currentCommand(m_options), 42104);

    // A second choice overwrites the first, since a player has one label.
    colors.setPlayerColorByCommand(m_options, 42106);
    EXPECT_EQ(colors.currentCommand(m_options), 42106);

    // A label no command has: a colour, but no command.
    m_options.setPlayerColorLabel(7, 0xFF010203);
    // The colour argument is optional, so a caller may ask just whether a label exists.
    EXPECT_TRUE(colors.playerColor(m_options));
    EXPECT_EQ(colors.currentCommand(m_options), -1);

    // This command has no colour, and setting it removes the label instead of storing 0.
    colors.setPlayerColorByCommand(m_options, 42113);
    EXPECT_FALSE(colors.playerColor(m_options));

    colors.setPlayerColorByCommand(m_options, 42101);
    colors.clearPlayerColor(m_options);
    EXPECT_FALSE(colors.playerColor(m_options));
    // The entry itself is gone from the options, so no empty labels pile up for players once
    // marked.
    EXPECT_TRUE(m_options.playerColorLabels().empty());
}

TEST_F(BacklightColorsTest, WithoutAPlayerTheOptionsStayAsTheyAre) {
    loadPalette("");
    m_options.setPlayerColorLabel(0, 0xFF0000FF);
    m_options.setPlayerColorLabel(7, 0xFF0000FF);
    const CAvatarBacklightColors colors = palette(0);
    colors.setPlayerColorByCommand(m_options, 42101);
    // For a real player a command without a colour would remove the label. With player 0 it must
    // not touch the options.
    colors.setPlayerColorByCommand(m_options, 42200);
    colors.clearPlayerColor(m_options);
    // The labels of players 0 and 7 were written directly and both survive. The colour of 42101 is
    // 0xFF00FFFF, so a write for player 0 would show in the next check.
    EXPECT_EQ(m_options.playerColorLabels().size(), 2u);
    EXPECT_EQ(m_options.playerColorLabels().at(0), 0xFF0000FFu);
}

}  // namespace
