/*
 * Builds a complete little table skin on disk and loads it for tests. description() pastes the
 * constant XML pieces into one skin text, replaced() derives variants of such a text, and
 * FixtureSkins owns the folder: its constructor writes the pictures and base folders once, then
 * load() writes the given text as res.xml and loads it. Picture names in the XML have to match the
 * files the constructor writes, so a change on one side needs the other.
 */
#pragma once
// A fixture table skin in a temporary content folder: the smallest description each kind of
// table loads, with pictures for its cards, felt and table background.
#include <QColor>
#include <string>

#include "tests/skins/skin_fixture.h"
#include "tests/table/table_skin_rig.h"

namespace vztest::fixture {

inline const std::string kCards =
    "<cards>"
    "<second_set cols='14' rows='4'><img src='/cards.png'/></second_set>"
    "<set cols='14' rows='4'><img src='/cards.png'/></set>"
    "<minicard src='/back.png'/>"
    "<params upcardspace='30'/>"
    "</cards>";
inline const std::string kSeats =
    "<tables><table seats='2' client-seat-id='2'><seats><seat id='1'/><seat id='2'/></seats>"
    "</table></tables>"
    "<seats>"
    "<seat id='1'><pos x='10' y='20' w='100' h='40'/><down-card-angle>0</down-card-angle></seat>"
    "<seat id='2'><pos x='10' y='300' w='100' h='40'/><down-card-angle>5</down-card-angle></seat>"
    "</seats>";
inline const std::string kPlayers = "<players><player><active src='seat.png'/></player></players>";

// The smallest description each kind of table loads.
inline std::string description(const std::string& layout, const std::string& extra,
                               const std::string& cards = kCards, const std::string& seats = kSeats,
                               const std::string& players = kPlayers) {
    // The layout name becomes both the opening and the closing element, so it must be a valid XML
    // name. The extra text goes last inside tablegraphics, after the players, where a test can add
    // nodes without replacing a default piece.
    return "<skin><rpath src='/'/><" + layout +
           "><img name='background' src='seat.png'/><tablegraphics>"
           "<felt><img src='felt.png'/></felt>"
           "<table_bg><img src='bg.png'/></table_bg>" +
           cards + "<chips><rake><pos x='1' y='2'/></rake><rake-chinese><pos x='3' y='4'/>" +
           "</rake-chinese></chips>" + seats + players + extra + "</tablegraphics></" + layout +
           "></skin>";
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Replacing at npos would throw std::out_of_range. A missing piece has already failed the test
    // above, and the text then comes back unchanged. Only the first match is replaced.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A content folder with a fixture table skin and the other four kinds' base folders.
class FixtureSkins {
public:
    FixtureSkins() : skins(fixture.content()) {
        skins.tableRoot = fixture.root();
        for (const char* kind : {"table_background", "felt", "cards", "card_back"})
            fixture.writeContent(CStringUtf8("skins/") + kind + "/base/res.xml", "<skin/>");
        fixture.write("strings.txt", "table-graphics-loader.error:=Broken table skin %1: %2\n");
        fixture.writePicture("seat.png", 20, 10);
        fixture.writePicture("Felt/base/felt.png", 30, 20);
        fixture.writePicture("table_backgrounds/base/bg.png", 40, 30);
        // A card matrix: 14 columns of 10 x 14 cells, 4 rows.
        fixture.writePicture("Cards/face/base/cards.png", 140, 56, QColor(250, 250, 250));
        fixture.writePicture("Cards/back/base/back.png", 10, 14, QColor(30, 60, 140));
    }

    vztest::LoadedTable load(const std::string& xml, const char* layout, char letter,
                             vztest::DataKind kind = vztest::DataKind::Poker, int seats = 2) {
        fixture.write("res.xml", QByteArray::fromStdString(xml));
        return skins.load(layout, letter, seats, kind);
    }

    // Has to stay declared before skins: members are initialised in declaration order, and the
    // constructor passes fixture.content() to skins.
    vztest::SkinFixture fixture{"table", "fix"};
    vztest::TableSkins skins;
};

}  // namespace vztest::fixture
