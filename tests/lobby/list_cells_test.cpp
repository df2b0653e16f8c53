// What the main lobby's list cells show: tournament style texts, icons and label pictures.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <map>
#include <string>
#include <vector>

#include "dialogs/utils/LabelStyle.h"
#include "lobby/mainlobby/LobbyListCells.h"
#include "lobby/shared/ListCells.h"
#include "lobby_test_support.h"

namespace {

using Zevaz::forms::parseTournamentStyle;
using Zevaz::forms::tournamentIcons;

// The digit before the hash sign works as two bits, 1 for bold and 2 for italic, so 3 sets both;
// another character there sets neither and the colour still counts. A colour needs six or eight
// hex digits. Eight start with alpha, and the result keeps red in the low byte: 80FF0000 becomes
// 0x800000FF, and six digits get alpha FF.
TEST(ListCellsTest, TournamentStyleTexts) {
    const struct {
        const char* text;
        bool hasColor;
        std::uint32_t color;
        bool bold;
        bool italic;
    } cases[] = {
        {"3#00FF00", true, 0xFF00FF00u, true, true},
        {"#00FF00", true, 0xFF00FF00u, false, false},
        {"3#0F0", false, 0, true, true},
        {"1#80FF0000", true, 0x800000FFu, true, false},
        {"2#", false, 0, false, true},
        {"x#00FF00", true, 0xFF00FF00u, false, false},
        {"#GG0000", false, 0, false, false},
        {"bold", false, 0, false, false},
        {"", false, 0, false, false},
    };
    for (const auto& c : cases) {
        const auto style = parseTournamentStyle(c.text);
        EXPECT_EQ(style.hasColor, c.hasColor) << c.text;
        // The colour is compared only where one is expected, so its value without hasColor stays
        // open.
        if (c.hasColor) {
            EXPECT_EQ(style.color, c.color) << c.text;
        }
        EXPECT_EQ(style.bold, c.bold) << c.text;
        EXPECT_EQ(style.italic, c.italic) << c.text;
    }
}

// Both lobbies' tournament rows: the style text decides the "tournament" cell alone, the
// label style every other cell and a tournament without style text; a style that sets
// nothing leaves the grid's look.
TEST(ListCellsTest, TournamentCellsTakeTheirStyleTextOrTheRowsLabel) {
    Zevaz::utils::CLabelStyle label(
        R"({"text-color": "#FF0000FF", "background-color": "#FF00FF00", "is-bold": true})");
    ASSERT_TRUE(label.valid && label.hasTextColor() && label.hasBackgroundColor());
    // This label parses but sets neither colour nor weight. It tells a label that has nothing to
    // say apart from having no label at all; both must end in the grid's look.
    const Zevaz::utils::CLabelStyle unset(R"({"label": "New"})");
    ASSERT_TRUE(unset.valid);
    // Differs from the label's and the style text's colours, so a cell that falls back to the grid
    // can't be mistaken for one that took a style.
    constexpr Zevaz::scl::ColorWord kGrid = 0xFF123456u;
    // The rows pair up. With the same style text, the tournament column takes its green while the
    // state column takes the label's colour and bold. With an empty style text the tournament
    // column uses the label too. A style of 2 without a hash sign gives no italic, yet it still
    // keeps the label out, so the cell shows kGrid.
    const struct {
        const char* style;
        const char* column;
        const Zevaz::utils::CLabelStyle* label;
        Zevaz::scl::ColorWord text;
        bool bold;
        bool italic;
    } cases[] = {
        {"3#00FF00", "tournament", &label, 0xFF00FF00u, true, true},
        {"#00FF00", "tournament", &label, 0xFF00FF00u, false, false},
        {"2", "tournament", &label, kGrid, false, false},  // no hash sign: the grid's look
        {"3#00FF00", "state", &label, label.textColor, true, false},
        {"", "tournament", &label, label.textColor, true, false},
        {"", "tournament", &unset, kGrid, false, false},
        {"", "state", nullptr, kGrid, false, false},
    };
    // The starting font is neither bold nor italic, so a true in the results comes from the style
    // text or the label.
    Zevaz::scl::CFontInfo font;
    for (const auto& c : cases) {
        Zevaz::CTournamentInfo t = vztest::makeTournament(1, "Styled");
        t.style = c.style;
        const std::string what = std::string(c.style) + " / " + c.column;
        EXPECT_EQ(Zevaz::forms::tournamentCellTextColor(t, c.column, c.label, kGrid), c.text)
            << what;
        const Zevaz::scl::CFontInfo shown =
            Zevaz::forms::tournamentCellFont(t, c.column, c.label, font);
        EXPECT_EQ(shown.bold(), c.bold) << what;
        EXPECT_EQ(shown.italic(), c.italic) << what;
    }
    // The background takes no column and no style text: the label alone decides, and a label
    // without a background or a null one gives back the grid's colour.
    EXPECT_EQ(Zevaz::forms::labelBackgroundColor(&label, kGrid), label.backgroundColor);
    EXPECT_EQ(Zevaz::forms::labelBackgroundColor(&unset, kGrid), kGrid);
    EXPECT_EQ(Zevaz::forms::labelBackgroundColor(nullptr, kGrid), kGrid);
}

// Keeps only the icon names, in the order they come, and drops the numbers; the tests that need a
// number call tournamentIcons themselves.
std::vector<std::string> names(const Zevaz::CTournamentInfo& t, std::uint32_t limit = 0,
                               std::int32_t special = 0) {
    std::vector<std::string> out;
    for (const auto& icon : tournamentIcons(t, limit, special))
        out.emplace_back(icon.name);
    return out;
}

TEST(ListCellsTest, TournamentIconsInTheirOrder) {
    // The buy-in and fee keep the freeroll icon away, so the copies made from this record show
    // only the icons their own changes bring.
    Zevaz::CTournamentInfo plain = vztest::makeTournament(1, "Plain");
    plain.buyIn = 100;
    plain.entryFee = 10;
    EXPECT_TRUE(names(plain).empty());

    Zevaz::CTournamentInfo free = plain;
    free.buyIn = free.entryFee = 0;
    EXPECT_EQ(names(free), (std::vector<std::string>{"freeroll"}));

    // Both knockout switches are set, yet one icon comes out, the progressive one. The four flag
    // bits, the bounty, the limit of 600 and the 'D' bring the other seven.
    Zevaz::CTournamentInfo many = plain;
    many.tournamentFlags = 0x400 | 0x1000 | 0x2 | 0x100000;
    many.bnty_useKnockout = true;
    many.bnty_useProgressiveKnockout = true;
    many.bnty_useBounty = true;
    EXPECT_EQ(names(many, 600, 'D'),
              (std::vector<std::string>{"shootout", "rebuy", "knockout-prog", "bounty", "private",
                                        "time-limit", "double-or-nothing", "rapid"}));

    Zevaz::CTournamentInfo entries = plain;
    entries.maxEntries = 3;
    auto icons = tournamentIcons(entries, 0, 0);
    // Stops the test here if the list is empty, since icons[0] would then read past its end.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_STREQ(icons[0].name, "multi-entry");
    EXPECT_EQ(icons[0].number, 3);
    // The flag changes the number as well as the name: with maxEntries at 3, multi-entry shows 3
    // and re-entry shows 2, one less.
    entries.tournamentFlags = 0x200000;
    icons = tournamentIcons(entries, 0, 0);
    ASSERT_EQ(icons.size(), 1u) << "re-entry replaces multi-entry";
    EXPECT_STREQ(icons[0].name, "re-entry");
    EXPECT_EQ(icons[0].number, 2);
}

TEST(ListCellsTest, TableIconsFromTheFlagsInTheirOrder) {
    const auto icons = [](std::uint32_t flags, std::int64_t ante, char runItTwice,
                          std::int32_t moneyType, const char* column) {
        Zevaz::CTableInfoPermanent t;
        t.tableFlags = flags;
        t.ante = ante;
        t.runItTwiceMode = runItTwice;
        t.MT = moneyType;
        // Copies the names into strings so that the comparison with the expected list goes by
        // their letters and not by pointer.
        std::vector<std::string> out;
        for (const char* name : Zevaz::forms::tableIcons(t, column))
            out.emplace_back(name);
        return out;
    };
    using Names = std::vector<std::string>;
    // The column decides what counts. The flags, a positive ante and the run-it-twice letter add
    // icons under name; under money the letter of the money type picks the picture, and 0x400 adds
    // nothing there. The second row sets six flag bits, an ante of 5 and 'A', and gets eight
    // icons.
    const struct {
        std::uint32_t flags;
        std::int64_t ante;
        char runItTwice;
        std::int32_t moneyType;
        const char* column;
        Names names;
    } cases[] = {
        {0, 0, '_', 'P', "name", {}},
        {0x400 | 0x100 | 0x1 | 0x40 | 0x10 | 0x2000,
         5,
         'A',
         'P',
         "name",
         {"allin", "fastfold", "protect", "anonymous", "run-it-twice", "rake-free", "ante",
          "ante-only"}},
        {0x800, 0, '_', 'P', "name", {"jackpot"}},
        {0x8 | 0x1000, 0, '_', 'P', "name", {"jackpot"}},  // one picture for any jackpot bit
        {0x1, -1, '_', 'P', "name", {"protect"}},          // no ante below zero
        {0x1, 0, '_', 'R', "stakes", {}},
        {0, 0, '_', 'R', "money", {"money-01"}},
        {0, 0, '_', 'f', "money", {"money-02"}},
        {0x400, 0, '_', 'P', "money", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(icons(c.flags, c.ante, c.runItTwice, c.moneyType, c.column), c.names)
            << std::hex << c.flags << " " << c.column;
}

TEST(LobbyListCellsLabelPictures, RecolouredCopiesAreCachedByColourAndTextIsDrawnOnACopy) {
    Zevaz::forms::CLobbyListCells::CLabelLook picture;
    // Qt needs a QGuiApplication before a QPixmap can be made, so the test can't run in a program
    // without one.
    QPixmap plain(40, 16);
    plain.fill(QColor(0, 0, 255));
    picture.image.setPixmap(plain);
    // Has to name the same blue the pixmap is filled with: the case with background #0000FF relies
    // on it being the picture's own colour and leaving the cache empty.
    picture.baseColor = static_cast<int>(0xFFFF0000u);  // blue, red in the low byte
    // Shared by all calls in this test, so the cached counts below are running totals and the
    // order of the cases matters: with a green row moved to the front, the rows that expect 0
    // would fail.
    std::map<std::uint32_t, Zevaz::scl::CImage> cache;
    const auto style = [](const char* json) { return Zevaz::utils::CLabelStyle(json); };
    Zevaz::scl::CImage out;
    const struct {
        const char* json;
        bool drawn;
        std::size_t cached;
    } cases[] = {
        {"", false, 0},                                                // no style
        {"{}", false, 0},                                              // nothing to show
        {R"({"label":"VIP"})", true, 0},                               // the picture's own colour
        {R"({"background-color":"#0000FF"})", true, 0},                // its own colour again
        {R"({"background-color":"#00FF00"})", true, 1},                // recoloured, cached
        {R"({"background-color":"#00FF00","label":"Hot"})", true, 1},  // a cache hit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            Zevaz::forms::CLobbyListCells::makeLabelPicture(picture, style(c.json), out, cache),
            c.drawn)
            << c.json;
        EXPECT_EQ(cache.size(), c.cached) << c.json;
    }
    // The cached copy stays without the text drawn on the row's picture.
    const QImage cached = cache.begin()->second.pixmap().toImage();
    // The point is the middle of the 40 by 16 picture; the cache holds one entry here, the green
    // one.
    EXPECT_EQ(cached.pixelColor(20, 8), QColor(0, 255, 0));
    EXPECT_NE(out.pixmap().toImage(), cached) << "the text is drawn on the row's own copy";
    // Without a picture nothing is drawn.
    EXPECT_FALSE(Zevaz::forms::CLobbyListCells::makeLabelPicture({}, style(R"({"label":"VIP"})"),
                                                                 out, cache));
    // The server's colours are many: the cache keeps a bounded number of pictures.
    for (int colour = 1; colour <= 1000; ++colour) {
        // The number is padded to six hex digits, so 1 gives #000001 and 1000 gives #0003e8. On
        // the way 255 gives #0000ff, the picture's own blue, which is drawn like the rest but
        // needs no entry.
        const std::string json = "{\"background-color\":\"#" +
                                 QString("%1").arg(colour, 6, 16, QChar('0')).toStdString() + "\"}";
        EXPECT_TRUE(Zevaz::forms::CLobbyListCells::makeLabelPicture(picture, style(json.c_str()),
                                                                    out, cache));
        // Checked after each colour, so the limit has to hold all the time and not just at the
        // end.
        ASSERT_LE(cache.size(), Zevaz::forms::CLobbyListCells::kMaxLabelPictures) << colour;
    }
}

}  // namespace
