// The base table skin as the build renders it, loaded into poker, Chinese-poker and rummy
// graphics data. Each load is dumped as text and compared with a golden file under data/
// (VZ_UPDATE_GOLDEN=1 rewrites them after a deliberate change of the skin).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "config/strings/StringBundle.h"
#include "game/format/ILocalizedTexts.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/ChipStack.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/graphics/TableGraphicsLoader.h"
#include "table/graphics/TimeBar.h"
#include "table/panels/info/TableMenuRules.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TestPaths.h"
#include "tests/table/table_currencies.h"
#include "tests/table/table_skin_rig.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

std::string text(const scl::CPosition& p) {
    std::ostringstream out;
    out << p.x << "," << p.y << " " << p.w << "x" << p.h << " a" << p.hAnchor << p.vAnchor;
    return out.str();
}

std::string text(const scl::CImage& image) {
    std::ostringstream out;
    out << image.width() << "x" << image.height();
    return out.str();
}

std::string text(const scl::CImageWithPoint& image) {
    std::ostringstream out;
    out << text(static_cast<const scl::CImage&>(image)) << " at " << image.x << "," << image.y;
    return out.str();
}

std::string text(const scl::CImageMatrix& m) {
    std::ostringstream out;
    out << m.columns() << "x" << m.rows() << " cells " << m.cellWidth() << "x" << m.cellHeight();
    return out.str();
}

std::string text(const scl::CGraphicsText& t) {
    CStringUtf8 value;
    t.getText(value);
    return "'" + std::string(value.c_str()) + "' " + text(t.position()) + " " +
           t.font().face().c_str() + " " + std::to_string(static_cast<int>(t.font().size()));
}

std::string text(const scl::CFontInfo& f) {
    return std::string(f.face().c_str()) + " " + std::to_string(static_cast<int>(f.size())) +
           (f.bold() ? " bold" : "");
}

std::string barText(const std::shared_ptr<CTimeBar>& bar) {
    if (!bar)
        return "none";
    const bool round = dynamic_cast<const CRoundedTimeBar*>(bar.get()) != nullptr;
    return std::string(round ? "round" : "bar") + " bar " + text(bar->barRect) + " cells " +
           text(bar->cells) + " bg " + text(bar->backgroundRect) +
           (bar->showTimeText ? " time " + text(bar->timeTextRect) : std::string());
}

std::string dump(const CTableGraphicsDataBase& d) {
    std::ostringstream o;
    o << "window " << text(static_cast<const scl::CImage&>(d)) << "\n";
    o << "table background " << text(d.tableBackgroundImage) << "\n";
    o << "felt " << text(d.feltImage) << "\n";
    o << "rail " << text(d.tableImage) << "\n";
    o << "widow " << d.widowPoint.x << "," << d.widowPoint.y << "\n";
    o << "dealer button " << text(d.dealerButtonImage) << "\n";
    o << "balloons " << d.balloonImages.size() << "\n";
    o << "table name " << text(d.tableName) << "\n";
    o << "table stakes " << text(d.tableStakes) << "\n";
    o << "pot label " << text(d.potLabel) << "\n";
    o << "rake label " << text(d.rakeLabel) << "\n";
    o << "pot background " << text(d.potBackgroundImage) << "\n";
    o << "winner popup " << text(d.winnerPopupImage) << " " << text(d.winnerPopupFont) << "\n";
    o << "table message " << text(d.tableMessage) << "\n";
    o << "common time bar " << barText(d.commonTimeBar) << "\n";
    o << "seat cards " << text(d.seatCardsMatrix) << " back "
      << text(d.seatCardsMatrix.cellAt(13, 0)) << "\n";
    o << "own cards " << text(d.ownCardsMatrix) << "\n";
    o << "card faces " << text(d.cardFacesMatrix) << "\n";
    o << "card back " << text(d.cardBackImage) << "\n";
    o << "board cards " << d.boardCardsPoint.x << "," << d.boardCardsPoint.y << "\n";
    const CCardParams& p = d.cardParams;
    o << "card params " << p.tableCardSpace << " " << p.downCardSpace << " " << p.upCardSpace << " "
      << p.ownUpCardSpace << " " << int(p.combinationAlpha) << " " << p.markCombination << " "
      << p.cardsAngleAlignment << "\n";
    o << "chips " << text(d.chipParams.chipImages) << " step " << d.chipParams.chipStep << " gap "
      << d.chipParams.columnGap << " shadow " << text(d.chipParams.shadow) << "\n";
    o << "bet chips " << text(d.betChips.font) << " v" << d.betChips.vSpace << "; win "
      << text(d.winChips.font) << "; ante " << text(d.anteChips.font) << "\n";
    o << "rake chips " << text(d.rakeChipsRect) << " placement " << d.rakeTextPlacement << "\n";
    for (std::size_t i = 0; i < d.potRects.size(); ++i)
        o << "pot " << i << " " << text(d.potRects[i]) << " placement " << d.potTextPlacements[i]
          << "\n";
    o << "multi-pot " << d.hasMultiPot << " '" << d.multiPot.divider.c_str() << "' "
      << d.multiPot.spacing << "\n";
    o << "client place " << d.preferredClientPlace << "\n";
    for (const CSeatGraphicsData& s : d.seats) {
        o << "seat " << s.id << " player " << s.playerId << " at " << text(s) << "\n";
        o << "  cards " << text(s.positions.cardsRect) << " own shown "
          << text(s.ownPositions.shownCardsRect) << "\n";
        o << "  chips " << text(s.positions.chipsRect) << " dealer "
          << text(s.positions.dealerButtonRect) << "\n";
        o << "  nick " << text(s.positions.nickTextRect) << " money "
          << text(s.positions.moneyTextRect) << "\n";
        o << "  balloon "
          << (s.positions.balloonRects.count(0) ? text(s.positions.balloonRects.at(0)) : "none")
          << "\n";
        o << "  time bar " << barText(s.positions.timeBar) << "\n";
    }
    std::vector<int> ids;
    for (const auto& entry : d.seatTemplates)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        const CSeatTemplate& t = d.seatTemplates.at(id);
        o << "template " << id << " active " << text(t.othersLook.activeImage) << " own active "
          << text(t.ownLook.activeImage) << " empty " << text(t.emptySeatImage) << " text "
          << text(t.emptySeatText.position()) << " nick " << text(t.othersLook.nickFont)
          << " time bar kind " << t.othersLook.timeBarLook.kind << "\n";
    }
    o << "opacity folded " << d.foldedOpacity << " avatar " << d.foldedAvatarOpacity << "\n";
    if (const auto* poker = dynamic_cast<const CTableGraphicsData*>(&d)) {
        o << "grid " << text(poker->grid) << " inactive " << text(poker->gridInactive) << "\n";
        o << "insurance label " << text(poker->insuranceLabel) << "\n";
        o << "expand " << text(poker->cardsExpandChineseRect) << " max "
          << poker->cardsExpandMaxWidth << "\n";
        o << "comb font " << text(poker->chineseCombFont) << "\n";
        for (int id : ids) {
            const auto& pair = poker->chinesePointsTextsOf(id);
            o << "points " << id << " " << text(pair.first.pointsFont) << " label "
              << text(pair.first.pointsLabels[5].rect) << "\n";
        }
    }
    if (const auto* rummy = dynamic_cast<const CTableGraphicsDataRummy*>(&d)) {
        o << "finish label " << text(rummy->finishSlotLabel) << "\n";
        o << "new group label " << text(rummy->newGroupSlotLabel) << "\n";
        o << "joker " << text(rummy->jokerCardImage) << " closed deck "
          << text(rummy->closedDeckRect) << "\n";
    }
    return o.str();
}

void compareWithGolden(const std::string& name, const std::string& actual) {
    const QString path =
        QString(vztest::inSource(VZ_TEST_DATA_DIR "/")) + QString::fromStdString(name);
    if (qEnvironmentVariableIsSet("VZ_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.data(), static_cast<qint64>(actual.size()));
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(actual, in.readAll().toStdString()) << name;
}

// The base skin's table windows: the layout, a game it deals, the kind of its graphics data,
// every seat count it lays out, and the size a test of one table of each takes.
struct TableWindow {
    const char* layout;
    char letter;
    vztest::DataKind kind;
    std::vector<int> seats;
    int usualSeats;
};
const TableWindow kPokerWindow{"/table", 'H', vztest::DataKind::Poker, {2, 3, 6, 9}, 6};
const TableWindow kChineseWindow{"/table_chinese", 'F', vztest::DataKind::Poker, {2, 3, 4}, 3};
const TableWindow kRummyWindow{"/table_rummy", 'A', vztest::DataKind::Rummy, {2, 6}, 6};
const TableWindow kTableWindows[] = {kPokerWindow, kChineseWindow, kRummyWindow};

// The poker window dealing another game.
TableWindow dealing(TableWindow window, char letter) {
    window.letter = letter;
    return window;
}

struct BaseSkinCase {
    const char* golden;
    const char* layout;
    char letter;
    int seats;
    vztest::DataKind kind;
};

}  // namespace

TEST(TableGraphicsBaseSkin, LoadsIntoEachKindOfGraphicsData) {
    initEnumConverters();
    const BaseSkinCase cases[] = {
        {"base_holdem_9.golden", "/table", 'H', 9, vztest::DataKind::Poker},
        {"base_omaha_6.golden", "/table", 'O', 6, vztest::DataKind::Poker},
        {"base_holdem_2.golden", "/table", 'H', 2, vztest::DataKind::Poker},
        {"base_chinese_3.golden", "/table_chinese", 'F', 3, vztest::DataKind::Poker},
        {"base_rummy_6.golden", "/table_rummy", 'A', 6, vztest::DataKind::Rummy},
    };
    for (const BaseSkinCase& c : cases) {
        SCOPED_TRACE(c.golden);
        vztest::BaseTableSkin skin;
        auto rig = skin.load(c.layout, c.letter, c.seats, c.kind);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        // Every seat of the layout was read and drawn by a template with a time bar.
        for (const CSeatGraphicsData& seat : rig.data->seats) {
            EXPECT_NE(seat.id, 0);
            EXPECT_TRUE(seat.positions.timeBar);
        }
        EXPECT_GE(rig.data->preferredClientPlace, 0);
        EXPECT_FALSE(rig.data->cardBackImage.isNull());
        compareWithGolden(c.golden, dump(*rig.data));
    }
}

TEST(TableGraphicsBaseSkin, FourColourDeckComesFromItsOwnFolder) {
    vztest::BaseTableSkin skin;
    skin.cardsFolder = "four_color";
    auto four = skin.load("/table", 'H', 6, vztest::DataKind::Poker);
    ASSERT_TRUE(four.error.empty()) << four.error;
    vztest::BaseTableSkin plainSkin;
    auto plain = plainSkin.load("/table", 'H', 6, vztest::DataKind::Poker);
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    // A diamond: blue in the four-colour deck, red in the plain one.
    scl::CImage fourCell = four.data->cardFacesMatrix.cellAt(12, 1);
    scl::CImage plainCell = plain.data->cardFacesMatrix.cellAt(12, 1);
    const QImage fourDiamond = fourCell.pixmap().toImage();
    const QImage plainDiamond = plainCell.pixmap().toImage();
    const QColor a = fourDiamond.pixelColor(30, 44);
    const QColor b = plainDiamond.pixelColor(30, 44);
    EXPECT_GT(a.blue(), a.red());
    EXPECT_GT(b.red(), b.blue());
}

namespace {

bool overlap(const scl::CPosition& a, const scl::CPosition& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether any pixel of r shows the table's rail.
bool showsRail(const CTableGraphicsDataBase& d, const scl::CPosition& r) {
    scl::CImageWithPoint railPicture = d.tableImage;
    const QImage rail = railPicture.pixmap().toImage();
    EXPECT_FALSE(rail.isNull());
    for (int y = std::max(r.y, railPicture.y);
         y < std::min(r.y + r.h, railPicture.y + rail.height()); ++y)
        for (int x = std::max(r.x, railPicture.x);
             x < std::min(r.x + r.w, railPicture.x + rail.width()); ++x)
            if (qAlpha(rail.pixel(x - railPicture.x, y - railPicture.y)) != 0)
                return true;
    return false;
}

// Where the window puts a control: an aligned control's x and y are its centre or its right
// and bottom edges, not its top left corner.
scl::CPosition placed(const scl::CPosition& p) {
    return scl::CPosition(p.left(), p.top(), p.w, p.h);
}

struct Part {
    int place;  // -1: the table's own parts
    std::string name;
    scl::CPosition at;
};

// What the scene draws for each place of a hold'em table, at the sizes it draws them: the
// plate, another player's two cards (face down and shown), the own two cards at the own place,
// the bet with its amount below it, the dealer button, the countdown of a player's turn; and
// the board, the pot and the pots.
std::vector<Part> drawnParts(const CTableGraphicsDataBase& d) {
    const CCardParams& p = d.cardParams;
    const scl::CImage hidden = d.hiddenCardImage();
    std::vector<Part> parts;
    for (std::size_t i = 0; i < d.seats.size(); ++i) {
        const int place = static_cast<int>(i);
        const CSeatGraphicsData& seat = d.seats[i];
        const CSeatPositions& other = seat.positions;
        scl::CPosition hiddenCards = other.cardsRect;
        hiddenCards.w = hidden.width() + p.downCardSpace;
        hiddenCards.h = hidden.height();
        scl::CPosition shownCards = other.shownCardsRect;
        shownCards.w = p.upCardSpace + d.seatCardsMatrix.cellWidth();
        shownCards.h = d.seatCardsMatrix.cellHeight();
        scl::CPosition bet = other.chipsRect;
        bet.h += 14;  // the amount, centred below the chips
        parts.push_back({place, "plate", seat});
        parts.push_back({place, "cards", hiddenCards});
        parts.push_back({place, "shown cards", shownCards});
        parts.push_back({place, "bet", bet});
        parts.push_back({place, "dealer", other.dealerButtonRect});
        // The acting player's countdown beside his plate.
        if (other.timeBar)
            parts.push_back({place, "time bar", other.timeBar->backgroundRect});
        if (place == d.preferredClientPlace) {
            scl::CPosition own = seat.ownPositions.shownCardsRect;
            own.w = p.ownUpCardSpace + d.ownCardsMatrix.cellWidth();
            own.h = d.ownCardsMatrix.cellHeight();
            parts.push_back({place, "own cards", own});
        }
    }
    const int cardW = d.cardFacesMatrix.cellWidth();
    const int boardW = 5 * cardW + 4 * p.tableCardSpace;
    parts.push_back({-1, "board",
                     scl::CPosition(d.boardCardsPoint.x - boardW / 2, d.boardCardsPoint.y, boardW,
                                    d.cardFacesMatrix.cellHeight())});
    const scl::CImageWithPoint& pot = d.potBackgroundImage;
    parts.push_back({-1, "pot", scl::CPosition(pot.x, pot.y, pot.width(), pot.height())});
    for (const scl::CPosition& pots : d.potRects) {
        scl::CPosition withAmount = pots;
        withAmount.h += 14;
        parts.push_back({-1, "pots", withAmount});
    }
    return parts;
}

// The bars a showdown names each place's hand on (one, or two at a hi/lo game or a hand run
// twice), with the names written over them.
void addHandNames(std::vector<Part>& parts, const CTableGraphicsDataBase& d) {
    for (std::size_t i = 0; i < d.seats.size(); ++i) {
        const int place = static_cast<int>(i);
        const CSeatGraphicsData& at = d.seats[i];
        const CSeatTemplate& look = d.seatTemplate(at.playerId);
        parts.push_back({place, "one combination",
                         scl::CPosition(at.combinationOneBarRect.x, at.combinationOneBarRect.y,
                                        look.combinationOneBarImage.width(),
                                        look.combinationOneBarImage.height())});
        parts.push_back({place, "two combinations",
                         scl::CPosition(at.combinationTwoBarRect.x, at.combinationTwoBarRect.y,
                                        look.combinationTwoBarImage.width(),
                                        look.combinationTwoBarImage.height())});
        parts.push_back({place, "one combination's name", placed(at.combinationOneBarTextRect)});
        parts.push_back({place, "two combinations' names", placed(at.combinationTwoBarTextRect)});
    }
}

}  // namespace

// Nothing the table shows at one place lies over what it shows at another, over the board and
// the pots, nor over the chat that opens in the strip below the table or the window's controls
// on the table: at two, three (a spin-and-go), six and nine seats. Within a place only the cards
// may lie over their own plate's edge.
TEST(TableGraphicsBaseSkin, EveryPlacesPartsLieApartFromTheOthersAndTheChat) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    CResLoader& loader = skin.tableSkin().resLoader();
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        std::vector<Part> parts = drawnParts(*rig.data);
        const scl::CPosition chat = readPosition(loader.findNode("/tablechatselectorpanel/pos"));
        const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
        ASSERT_GT(chat.w, 0);
        // The chat opens below the table, inside the window.
        EXPECT_LE(chat.x + chat.w, window.w);
        EXPECT_LE(chat.y + chat.h, window.h);
        parts.push_back({-2, "chat", chat});
        // The window's own controls on the table: the button of the chat, notes, statistics
        // and information panel, the replay button, the sit-down hint and the wait list's state.
        for (const char* control :
             {"btnchatnotes", "btnreplay", "hint_sitdown", "label-wait-list-state"})
            parts.push_back(
                {-3, control,
                 placed(readPosition(loader.findNode(CStringUtf8("/table/") + control + "/pos")))});
        const auto cardsOrPlate = [](const std::string& name) {
            return name == "plate" || name.find("cards") != std::string::npos;
        };
        // A place's own hand may reach over its plate; the cards of another player's hand,
        // dealt or shown, lie beside it: under it their ranks are hidden.
        const auto mayOverlap = [cardsOrPlate](const Part& a, const Part& b) {
            if (a.place != b.place)
                return false;
            if (a.place < 0)
                return true;
            const bool plateAndOthersCards =
                (a.name == "plate" && (b.name == "cards" || b.name == "shown cards")) ||
                (b.name == "plate" && (a.name == "cards" || a.name == "shown cards"));
            return cardsOrPlate(a.name) && cardsOrPlate(b.name) && !plateAndOthersCards;
        };
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Part& a = parts[i];
            EXPECT_TRUE(a.at.x >= 0 && a.at.y >= 0 && a.at.x + a.at.w <= window.w &&
                        a.at.y + a.at.h <= window.h)
                << a.place << " " << a.name << " " << text(a.at);
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Part& b = parts[j];
                if (mayOverlap(a, b))
                    continue;
                EXPECT_FALSE(overlap(a.at, b.at))
                    << a.place << " " << a.name << " " << text(a.at) << " / " << b.place << " "
                    << b.name << " " << text(b.at);
            }
        }
    }
}

// A bet stands on the felt: its chips and its amount below them lie on no pixel of the rail,
// whose painted edge lines would run through the figures, and apart from what every other
// place shows, from the board and from the pots. Real stacks, from a blind to a raise of
// many chips with a long amount, at every place of two, three, six and nine seats.
TEST(TableGraphicsBaseSkin, TheBetsAndTheirAmountsLieOnTheFeltClearOfTheRail) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    struct Bet {
        std::int64_t amount;
        const char* text;
    };
    const Bet bets[] = {{10, "$0.10"},
                        {2499, "$24.99"},
                        {12240, "12.24 BB"},
                        {123456, "$1,234.56"},
                        {2777777, "$27,777.77"}};
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        const auto onRail = [&d](const scl::CPosition& r) { return showsRail(d, r); };
        std::vector<Part> others;
        for (const Part& part : drawnParts(d))
            if (part.name != "bet")
                others.push_back(part);
        CChipKind kind = d.betChips;
        kind.metrics = d.chipParams;
        std::vector<Part> betPictures;
        for (std::size_t i = 0; i < d.seats.size(); ++i) {
            const int place = static_cast<int>(i);
            const CSeatGraphicsData& seat = d.seats[i];
            std::vector<const CSeatPositions*> looks = {&seat.positions};
            if (place == d.preferredClientPlace)
                looks.push_back(&seat.ownPositions);
            for (const CSeatPositions* look : looks) {
                for (const Bet& bet : bets) {
                    SCOPED_TRACE(std::to_string(seat.id) + " " + bet.text);
                    const CChipStack stack(bet.amount, 'R', 5, 0, bet.text, kind, true,
                                           look->chipsTextPlacement, true);
                    ASSERT_FALSE(stack.isEmpty());
                    // Where the scene puts the picture: at the place's top left.
                    const scl::CPoint at = look->chipsRect.topLeft();
                    const scl::CPosition picture(at.x, at.y, stack.image->width(),
                                                 stack.image->height());
                    const scl::CPosition amount(at.x, at.y + picture.h - stack.textHeight,
                                                picture.w, stack.textHeight);
                    EXPECT_FALSE(onRail(amount)) << "amount " << text(amount);
                    EXPECT_FALSE(onRail(picture)) << "chips " << text(picture);
                    betPictures.push_back({place, bet.text, picture});
                    for (const Part& other : others) {
                        EXPECT_FALSE(overlap(picture, other.at))
                            << text(picture) << " / " << other.place << " " << other.name << " "
                            << text(other.at);
                    }
                }
            }
        }
        // Nor does one place's bet lie over another's.
        for (const Part& a : betPictures)
            for (const Part& b : betPictures)
                if (a.place < b.place)
                    EXPECT_FALSE(overlap(a.at, b.at))
                        << a.place << " " << a.name << " " << text(a.at) << " / " << b.place << " "
                        << b.name << " " << text(b.at);
    }
}

// At a table that insures, "Insurance available" and the amount insured read apart from
// everything the table draws (the board, the pots, every place's plate, cards and bet) and from
// each other (the first lay over the board cards' foot and the pot's chips).
TEST(TableGraphicsBaseSkin, TheInsuranceTextsLieApartFromWhatTheTableDraws) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const auto& d = dynamic_cast<const CTableGraphicsData&>(*rig.data);
        const std::pair<const char*, scl::CPosition> texts[] = {
            {"insurance available", placed(d.tableInsurance.position())},
            {"insured", placed(d.insuranceLabel.position())},
            {"amount", placed(d.insuranceValue.position())}};
        const std::vector<Part> parts = drawnParts(d);
        for (const auto& [name, at] : texts) {
            ASSERT_GT(at.w, 0) << name;
            for (const Part& part : parts)
                EXPECT_FALSE(overlap(at, part.at)) << name << " " << text(at) << " / " << part.place
                                                   << " " << part.name << " " << text(part.at);
        }
        EXPECT_FALSE(overlap(texts[0].second, texts[1].second));
        EXPECT_FALSE(overlap(texts[0].second, texts[2].second));
    }
}

// Face-up cards overlap, each leaving the rank in its corner to show: a 10 (the widest rank)
// beside the next card must end short of that card's edge, or "10" and a 5 read "105". At
// omaha's four cards and the six-card games' six, the other places' and the player's own.
TEST(TableGraphicsBaseSkin, StackedFaceUpCardsShowEachRankApart) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    // The rightmost column of ink in the rank corner (the top fifth, left half) of a card.
    const auto rankInkRight = [](const scl::CImage& card) {
        scl::CImage copy = card;
        const QImage image = copy.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        int right = -1;
        for (int y = 2; y < image.height() / 5 + 2; ++y)
            for (int x = 2; x < image.width() / 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 128 && std::min({c.red(), c.green(), c.blue()}) < 120)
                    right = std::max(right, x);
            }
        return right;
    };
    for (const char letter : {'O', '2', '3'}) {
        SCOPED_TRACE(std::string(1, letter));
        auto rig = skin.load("/table", letter, 6, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        const CCardParams& p = d.cardParams;
        constexpr int kTen = 8;
        const int seatInk = rankInkRight(d.seatCardsMatrix.cellAt(kTen, 0));
        const int ownInk = rankInkRight(d.ownCardsMatrix.cellAt(kTen, 0));
        ASSERT_GT(seatInk, 0);
        ASSERT_GT(ownInk, 0);
        // Two pixels of the card underneath between the "0" and the next card's edge.
        EXPECT_GE(p.upCardSpace, seatInk + 3) << "other places' cards";
        EXPECT_GE(p.ownUpCardSpace, ownInk + 3) << "own cards";
    }
}

// A stud hand lies in one row at its place: seven cards at the seventh street (two down,
// four up raised by the ledge, one down), all seven face up at the showdown. The row keeps
// clear of every bet and its amount, its own and its neighbours', of the other places'
// plates and rows, of every place's action balloon and hand names, and of the pots: at
// two, three, six and nine seats. The bets stay on the felt.
TEST(TableGraphicsBaseSkin, SevenStudCardsLieClearOfTheBetsAndTheOtherPlaces) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    const std::pair<std::int64_t, const char*> bets[] = {
        {10, "$0.10"}, {252, "$2.52"}, {2499, "$24.99"}, {123456, "$1,234.56"}};
    for (const char letter : {'S', 'T', 'R'}) {
        for (const int seats : kPokerWindow.seats) {
            SCOPED_TRACE(std::string(1, letter) + " " + std::to_string(seats));
            auto rig = skin.load("/table", letter, seats, vztest::DataKind::Poker);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const CTableGraphicsDataBase& d = *rig.data;
            const CCardParams& p = d.cardParams;
            ASSERT_TRUE(p.studCardsAtShownPos);
            ASSERT_EQ(d.gameData->gameParameters.ownCards, 7u);
            // The row as the scene lays it: each card one step right of the one before, a
            // face-down card's step narrower; the face-up ones raised by the ledge.
            const auto row = [&](const scl::CPosition& from, const scl::CImageMatrix& matrix,
                                 int upSpace, const std::vector<bool>& down) {
                int width = matrix.cellWidth();
                for (std::size_t i = 0; i + 1 < down.size(); ++i)
                    width += down[i] ? p.downCardSpace : upSpace;
                return scl::CPosition(from.x, from.y - p.cardsLedge, width,
                                      matrix.cellHeight() + p.cardsLedge);
            };
            const std::vector<bool> seventhStreet = {true, true, false, false, false, false, true};
            const std::vector<bool> showdown(7, false);
            std::vector<Part> rows;
            std::vector<Part> others;
            CChipKind kind = d.betChips;
            kind.metrics = d.chipParams;
            for (std::size_t i = 0; i < d.seats.size(); ++i) {
                const int place = static_cast<int>(i);
                const CSeatGraphicsData& seat = d.seats[i];
                std::vector<const CSeatPositions*> looks = {&seat.positions};
                const scl::CPosition& shown = seat.positions.shownCardsRect;
                rows.push_back({place, "seventh street",
                                row(shown, d.seatCardsMatrix, p.upCardSpace, seventhStreet)});
                rows.push_back(
                    {place, "showdown", row(shown, d.seatCardsMatrix, p.upCardSpace, showdown)});
                if (place == d.preferredClientPlace) {
                    looks.push_back(&seat.ownPositions);
                    // The player sees his own down cards: every step is a face-up one.
                    rows.push_back({place, "own seventh street",
                                    row(seat.ownPositions.shownCardsRect, d.ownCardsMatrix,
                                        p.ownUpCardSpace, showdown)});
                }
                others.push_back({place, "plate", seat});
                for (const CSeatPositions* look : looks) {
                    for (const auto& [amount, label] : bets) {
                        const CChipStack stack(amount, 'R', 5, 0, label, kind, true,
                                               look->chipsTextPlacement, true);
                        ASSERT_FALSE(stack.isEmpty());
                        const scl::CPoint at = look->chipsRect.topLeft();
                        const scl::CPosition picture(at.x, at.y, stack.image->width(),
                                                     stack.image->height());
                        // Moved for the rows, a bet still stands on the felt.
                        EXPECT_FALSE(showsRail(d, picture)) << label << " " << text(picture);
                        others.push_back({place, std::string("bet ") + label, picture});
                    }
                    for (const auto& [action, at] : look->balloonRects) {
                        const auto picture = d.balloonImages.find(action);
                        if (picture != d.balloonImages.end() && !picture->second.isNull())
                            others.push_back({place, "balloon",
                                              scl::CPosition(at.x, at.y, picture->second.width(),
                                                             picture->second.height())});
                    }
                }
            }
            addHandNames(others, d);
            const scl::CImageWithPoint& pot = d.potBackgroundImage;
            others.push_back({-1, "pot", scl::CPosition(pot.x, pot.y, pot.width(), pot.height())});
            for (const scl::CPosition& pots : d.potRects) {
                scl::CPosition withAmount = pots;
                withAmount.h += 14;
                others.push_back({-1, "pots", withAmount});
            }
            for (const Part& cards : rows) {
                for (const Part& other : others) {
                    // A hand may reach over its own plate's edge, as a hold'em hand does.
                    if (other.place == cards.place && other.name == "plate")
                        continue;
                    EXPECT_FALSE(overlap(cards.at, other.at))
                        << cards.place << " " << cards.name << " " << text(cards.at) << " / "
                        << other.place << " " << other.name << " " << text(other.at);
                }
                for (const Part& another : rows)
                    if (another.place > cards.place)
                        EXPECT_FALSE(overlap(cards.at, another.at))
                            << cards.place << " " << cards.name << " " << text(cards.at) << " / "
                            << another.place << " " << another.name << " " << text(another.at);
            }
        }
    }
}

// The scene lays the window's own picture over the felt: the poker, Chinese-poker and rummy
// windows' pictures leave the table's oval open, so that the felt shows inside the rail, and
// the rail lies round the felt.
TEST(TableGraphicsBaseSkin, TheWindowsPictureLeavesTheFeltInView) {
    initEnumConverters();
    for (const TableWindow& c : kTableWindows) {
        SCOPED_TRACE(c.layout);
        vztest::BaseTableSkin skin;
        auto rig = skin.load(c.layout, c.letter, c.usualSeats, c.kind);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        CTableGraphicsDataBase& d = *rig.data;
        const QImage window = d.pixmap().toImage();
        scl::CImageWithPoint feltPicture = d.feltImage;
        const QImage felt = feltPicture.pixmap().toImage();
        ASSERT_FALSE(window.isNull());
        ASSERT_FALSE(felt.isNull());
        scl::CImageWithPoint railPicture = d.tableImage;
        const QImage rail = railPicture.pixmap().toImage();
        // Across the oval's middle row and down its middle column, from one inner edge of the
        // rail to the other: the felt fills the rail, with no gap between them either.
        const int midX = railPicture.x + rail.width() / 2;
        const int midY = railPicture.y + rail.height() / 2;
        std::vector<QPoint> line;
        for (int x = railPicture.x; x < railPicture.x + rail.width(); ++x)
            line.emplace_back(x, midY);
        for (int y = railPicture.y; y < railPicture.y + rail.height(); ++y)
            line.emplace_back(midX, y);
        int open = 0;
        int covered = 0;
        int notFelt = 0;
        for (const QPoint& at : line) {
            if (qAlpha(rail.pixel(at.x() - railPicture.x, at.y() - railPicture.y)) != 0)
                continue;
            ++open;
            covered += qAlpha(window.pixel(at)) != 0;
            const QPoint inFelt(at.x() - feltPicture.x, at.y() - feltPicture.y);
            const QColor green = felt.valid(inFelt) ? felt.pixelColor(inFelt) : QColor();
            notFelt += green.alpha() == 0 || green.green() <= green.red() + 20;
        }
        EXPECT_GT(open, rail.width() / 2);
        EXPECT_EQ(covered, 0) << "of " << open << " pixels inside the rail";
        EXPECT_EQ(notFelt, 0) << "of " << open << " pixels inside the rail";
    }
}

// The coloured-frames option tints the skin's frame pictures round a table that waits for the
// player: every kind of table has one, ringing the felt on all four sides and leaving the
// table inside it clear.
TEST(TableGraphicsBaseSkin, EveryKindOfTableHasAFrameToColour) {
    initEnumConverters();
    for (const TableWindow& c : kTableWindows) {
        SCOPED_TRACE(c.layout);
        vztest::BaseTableSkin skin;
        auto rig = skin.load(c.layout, c.letter, c.usualSeats, c.kind);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        CTableGraphicsDataBase& d = *rig.data;
        ASSERT_EQ(d.coloredFrames.size(), 1u);
        scl::CImageWithPoint frame = d.coloredFrames.front();
        ASSERT_FALSE(frame.isNull());
        const QImage picture = frame.pixmap().toImage();
        // The felt is the drawn table; the strip below it holds the window's controls.
        scl::CImageWithPoint felt = d.feltImage;
        ASSERT_FALSE(felt.isNull());
        EXPECT_EQ(QPoint(frame.x, frame.y), QPoint(felt.x, felt.y));
        ASSERT_EQ(picture.size(), QSize(felt.width(), felt.height()));
        const int w = picture.width();
        const int h = picture.height();
        for (const QPoint& edge :
             {QPoint(w / 2, 3), QPoint(w / 2, h - 4), QPoint(3, h / 2), QPoint(w - 4, h / 2)})
            EXPECT_EQ(qAlpha(picture.pixel(edge)), 255) << edge.x() << "," << edge.y();
        for (const QPoint& inside :
             {QPoint(w / 2, h / 2), QPoint(20, 20), QPoint(w - 21, h - 21), QPoint(w / 2, 12)})
            EXPECT_EQ(qAlpha(picture.pixel(inside)), 0) << inside.x() << "," << inside.y();
    }
}

// Every kind of window, at every seat count, is covered edge to edge by its pictures: the table
// background under the felt, the window's own open picture over them and the rail. Where none
// of them lies the window shows white, and the grey table texts on it all but vanish.
TEST(TableGraphicsBaseSkin, EveryKindOfWindowIsCoveredRoundTheFelt) {
    initEnumConverters();
    // The skins the program lists: a spin-and-go table's background is named by its table
    // background's place in the list.
    const CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
    loadSkinLists(content);
    ASSERT_EQ(tableBackgroundSkinsList().findSkinIndex(content + "skins/table_background/base"), 0);
    CTournamentInfoEx sitAndGo;
    sitAndGo.id = 77;
    sitAndGo.TT = 'G';
    sitAndGo.MT = 'R';
    CTournamentInfoEx spin = sitAndGo;
    spin.prizeDistribution = 'P';
    const struct {
        const char* name;
        std::optional<CTournamentInfoEx> tournament;
        const char* background;
        bool replay;
    } kinds[] = {{"cash", std::nullopt, "background", false},
                 {"tournament", sitAndGo, "background_tournament", false},
                 {"final table", sitAndGo, "background_final_tournament", false},
                 {"spin-and-go", spin, "background_spin_and_go", false},
                 {"replay", std::nullopt, "background-replay", true},
                 {"spin-and-go replay", spin, "background-replay", true}};
    for (const TableWindow& layout : kTableWindows) {
        for (const int seats : layout.seats) {
            for (const auto& kind : kinds) {
                SCOPED_TRACE(std::string(layout.layout) + " " + std::to_string(seats) + " " +
                             kind.name);
                vztest::BaseTableSkin skin;
                skin.tournament = kind.tournament;
                skin.backgroundName = kind.background;
                skin.replay = kind.replay;
                auto rig = skin.load(layout.layout, layout.letter, seats, layout.kind);
                ASSERT_TRUE(rig.error.empty()) << rig.error;
                CTableGraphicsDataBase& d = *rig.data;
                ASSERT_FALSE(d.pixmap().isNull());
                QImage window(d.pixmap().size(), QImage::Format_ARGB32_Premultiplied);
                window.fill(Qt::transparent);
                {
                    QPainter painter(&window);
                    for (scl::CImageWithPoint* layer : {&d.tableBackgroundImage, &d.feltImage})
                        if (!layer->isNull())
                            painter.drawPixmap(layer->x, layer->y, layer->pixmap());
                    painter.drawPixmap(0, 0, d.pixmap());
                    if (!d.tableImage.isNull())
                        painter.drawPixmap(d.tableImage.x, d.tableImage.y, d.tableImage.pixmap());
                }
                int open = 0;
                QPoint first(-1, -1);
                for (int y = 0; y < window.height(); ++y)
                    for (int x = 0; x < window.width(); ++x)
                        if (qAlpha(window.pixel(x, y)) != 255 && open++ == 0)
                            first = QPoint(x, y);
                EXPECT_EQ(open, 0) << "of " << window.width() << "x" << window.height()
                                   << " pixels, the first at " << first.x() << "," << first.y();
            }
        }
    }
}

// No line of the Chinese-poker window's picture runs through a place's rows of cards: the
// player's own back row lies on the window's floor, whose edge line read as a stroke through
// his hand.
TEST(TableGraphicsBaseSkin, NoLineOfTheChineseWindowRunsThroughTheRowsOfCards) {
    initEnumConverters();
    for (const int seats : kChineseWindow.seats) {
        SCOPED_TRACE(seats);
        vztest::BaseTableSkin skin;
        auto rig = skin.load("/table_chinese", 'F', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        CTableGraphicsDataBase& d = *rig.data;
        const QImage window = d.pixmap().toImage();
        ASSERT_FALSE(window.isNull());
        const auto lineAt = [&](int x, int y) {
            const QRgb here = window.pixel(x, y);
            return here != window.pixel(x, y - 1) && here != window.pixel(x, y + 1);
        };
        for (const CSeatGraphicsData& seat : d.seats) {
            SCOPED_TRACE(seat.id);
            for (const CSeatPositions* look : {&seat.positions, &seat.ownPositions}) {
                for (const scl::CPosition& cards : {look->gridRect, look->shownCardsRect}) {
                    if (cards.w <= 0 || cards.h <= 0)
                        continue;
                    const int x = cards.x + cards.w / 2;
                    for (int y = std::max(cards.y, 1);
                         y < std::min(cards.y + cards.h, window.height() - 1); ++y)
                        EXPECT_FALSE(lineAt(x, y))
                            << "at " << x << "," << y << " in " << text(cards);
                }
            }
        }
    }
}

// At a Chinese-poker table of two, three and four seats each place's dealer button lies off
// every plate and off its own countdown, so that the seconds left read whole.
TEST(TableGraphicsBaseSkin, TheChineseDealerButtonsLeaveThePlatesAndTheCountdownsInView) {
    initEnumConverters();
    for (const int seats : kChineseWindow.seats) {
        SCOPED_TRACE(seats);
        vztest::BaseTableSkin skin;
        auto rig = skin.load("/table_chinese", 'F', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        for (const CSeatGraphicsData& seat : d.seats) {
            SCOPED_TRACE(seat.id);
            for (const CSeatPositions* look : {&seat.positions, &seat.ownPositions}) {
                const scl::CPosition& button = look->dealerButtonRect;
                ASSERT_GT(button.w, 0);
                if (look->timeBar)
                    EXPECT_FALSE(overlap(button, look->timeBar->backgroundRect))
                        << text(button) << " / " << text(look->timeBar->backgroundRect);
                for (const CSeatGraphicsData& plate : d.seats)
                    EXPECT_FALSE(overlap(button, plate)) << text(button) << " / " << text(plate);
            }
        }
    }
}

// The player's hand named, and a split game's low half under it, lie on the felt clear of the
// window's controls at the table's foot (the hand numbers, the replay and notes buttons, the
// rake and the connection's quality) and of what the table shows at every place, the showdown's
// combination bars too, at two, three, six and nine seats. The sit-down hint and the pause's
// notice stand in the table's middle.
TEST(TableGraphicsBaseSkin, TheOwnHandsNamesLieOnTheFeltApartFromTheControlsAndThePlaces) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table", 'O', 6, vztest::DataKind::Poker).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    const auto control = [&](const char* name) {
        const auto node = loader.findNode(CStringUtf8("/table/") + name + "/pos");
        EXPECT_FALSE(node.isNull()) << name;
        return node.isNull() ? scl::CPosition() : placed(readPosition(node));
    };
    const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
    const scl::CPosition chat = readPosition(loader.findNode("/tablechatselectorpanel/pos"));
    const std::vector<Part> names = {{-3, "high_combination", control("high_combination")},
                                     {-3, "low_combination", control("low_combination")}};
    std::vector<Part> others;
    for (const char* name :
         {"btnchatnotes", "btnreplay", "lblcurhand", "lblcurhandval", "lblprevhand",
          "lblprevhandval", "st_connection_state", "hint_sitdown", "tablegraphics/rake-label",
          "tablegraphics/rake-value", "tablegraphics/chips/rake"})
        others.push_back({-3, name, control(name)});
    EXPECT_FALSE(overlap(names[0].at, names[1].at));
    for (const Part& name : names) {
        // On the felt: inside the window and above the strip the chat opens in.
        EXPECT_TRUE(name.at.x >= 0 && name.at.x + name.at.w <= window.w && name.at.y >= 0 &&
                    name.at.y + name.at.h <= chat.y)
            << name.name << " " << text(name.at);
        for (const Part& other : others)
            EXPECT_FALSE(overlap(name.at, other.at)) << name.name << " " << text(name.at) << " / "
                                                     << other.name << " " << text(other.at);
    }
    for (const char* centred : {"hint_sitdown", "pause-info"}) {
        const scl::CPosition at = control(centred);
        EXPECT_EQ(at.x + at.w / 2, window.w / 2) << centred << " " << text(at);
    }
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'O', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        std::vector<Part> places = drawnParts(*rig.data);
        addHandNames(places, *rig.data);
        for (const Part& name : names)
            for (const Part& place : places)
                EXPECT_FALSE(overlap(name.at, place.at))
                    << name.name << " " << text(name.at) << " / place " << place.place << " "
                    << place.name << " " << text(place.at);
    }
}

// A draw game's own hand is five cards at the own place, laid out as the scene lays the own
// cards: the dealer button there lies clear of them, at two, three (a spin-and-go), six and nine
// seats. At every place the last action's text lies on its balloon, so that a long name ("Discard
// Cards") shrinks to the balloon instead of running past it.
TEST(TableGraphicsBaseSkin, TheDealerButtonAndTheActionTextsLeaveADrawHandInView) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'D', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        ASSERT_GE(d.preferredClientPlace, 0);
        const auto balloon = d.balloonImages.find(0);
        ASSERT_NE(balloon, d.balloonImages.end());
        for (std::size_t i = 0; i < d.seats.size(); ++i) {
            SCOPED_TRACE(i);
            const CSeatPositions& at = d.seats[i].positions;
            ASSERT_EQ(at.balloonRects.count(0), 1u);
            const scl::CPosition& plate = at.balloonRects.at(0);
            const scl::CPosition drawn(plate.x, plate.y, balloon->second.width(),
                                       balloon->second.height());
            // The text's place is anchored at its centre.
            const scl::CPosition& textRect = at.actionTextRect;
            EXPECT_TRUE(textRect.left() >= drawn.left() && textRect.top() >= drawn.top() &&
                        textRect.right() <= drawn.right() && textRect.bottom() <= drawn.bottom())
                << text(textRect) << " on " << text(drawn);
        }
        const CSeatGraphicsData& own = d.seats[static_cast<std::size_t>(d.preferredClientPlace)];
        scl::CPosition five = own.ownPositions.shownCardsRect;
        five.w = 4 * d.cardParams.ownUpCardSpace + d.ownCardsMatrix.cellWidth();
        five.h = d.ownCardsMatrix.cellHeight();
        EXPECT_FALSE(overlap(five, own.positions.dealerButtonRect))
            << text(five) << " / " << text(own.positions.dealerButtonRect);
        EXPECT_FALSE(overlap(five, own.ownPositions.dealerButtonRect))
            << text(five) << " / " << text(own.ownPositions.dealerButtonRect);
    }
}

// At a showdown every place may name its hand on its bar (one bar, or two at a hi/lo game): no
// dealer button lies over a bar's name, which it hid ("a straight, D… to Six"), at two, three,
// six and nine seats.
TEST(TableGraphicsBaseSkin, NoDealerButtonLiesOverAHandsName) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        for (std::size_t b = 0; b < d.seats.size(); ++b) {
            const scl::CPosition& button = d.seats[b].positions.dealerButtonRect;
            for (std::size_t n = 0; n < d.seats.size(); ++n) {
                const CSeatGraphicsData& at = d.seats[n];
                for (const scl::CPosition* name :
                     {&at.combinationOneBarTextRect, &at.combinationTwoBarTextRect})
                    EXPECT_FALSE(overlap(button, placed(*name)))
                        << "the button of place " << b << " " << text(button)
                        << " over the hand name of place " << n << " " << text(placed(*name));
            }
        }
    }
}

// At a tournament table the window adds its level and blinds, the countdowns, the rebuy
// block with its automatic boxes, the rebuy buttons and the prize-sharing offer, beside the
// tournament's information line: none of them lies over what the table shows at a place (its
// plate and time bar, cards, bet, dealer button), nor over another of them, at two, six and
// nine seats.
TEST(TableGraphicsBaseSkin, TheTournamentControlsLieApartFromThePlaces) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table", 'H', 6, vztest::DataKind::Poker).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    const char* const controls[] = {"btnhome",
                                    "level_title",
                                    "level",
                                    "cur_blind_title",
                                    "cur_blind",
                                    "next_blind_title",
                                    "next_blind",
                                    "level_time_title",
                                    "level_time",
                                    "break_time_title",
                                    "break_time",
                                    "play_time",
                                    "late_registration_time",
                                    "lbl-rebuy-timer-title",
                                    "lbl-rebuy-timer",
                                    "lbl-rebuy-number-title",
                                    "lbl-rebuy-number",
                                    "chk-auto-rebuy",
                                    "chk-auto-rebuy2x",
                                    "chk-auto-addon",
                                    "btn_rebuy_addon_1",
                                    "btn_rebuy_addon_2",
                                    "btn_rebuy_addon_3",
                                    "chk-share-prize",
                                    "lbl-share-prize-comment",
                                    "lbl-share-prize",
                                    "lbl-ready-to-share-prize-comment",
                                    "lbl-ready-to-share-prize"};
    std::vector<Part> window;
    for (const char* name : controls) {
        const auto node = loader.findNode(CStringUtf8("/table/") + name + "/pos");
        ASSERT_FALSE(node.isNull()) << name;
        window.push_back({-3, name, placed(readPosition(node))});
    }
    // The tournament's information line at the table's top: the buttons stay off it.
    const auto info = loader.findNode("/table/tablegraphics/table-info-tournament/pos");
    ASSERT_FALSE(info.isNull());
    window.push_back({-3, "table-info-tournament", readPosition(info)});
    // The countdowns share one place and show one at a time. Each reads with its title
    // ("Break in:4m 0s"); the break's title label, which the window keeps hidden there, lies
    // at the same place.
    const auto together = [](const std::string& a, const std::string& b) {
        const auto countdown = [](const std::string& n) {
            return n == "play_time" || n == "late_registration_time" || n == "break_time" ||
                   n == "break_time_title";
        };
        return countdown(a) && countdown(b);
    };
    for (std::size_t i = 0; i < window.size(); ++i)
        for (std::size_t j = i + 1; j < window.size(); ++j)
            if (!together(window[i].name, window[j].name))
                EXPECT_FALSE(overlap(window[i].at, window[j].at))
                    << window[i].name << " " << text(window[i].at) << " / " << window[j].name << " "
                    << text(window[j].at);
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        std::vector<Part> places = drawnParts(*rig.data);
        for (std::size_t i = 0; i < rig.data->seats.size(); ++i) {
            const std::shared_ptr<CTimeBar> bar = rig.data->seats[i].positions.timeBar;
            if (!bar)
                continue;
            bar->totalMs = 20000;
            bar->remainingMs = 5000;
            scl::CImageWithPoint barImage;
            scl::CGraphicsText barText;
            bar->render(nullptr, barImage, barText);
            places.push_back(
                {static_cast<int>(i), "time bar",
                 scl::CPosition(barImage.x, barImage.y, barImage.width(), barImage.height())});
        }
        for (const Part& control : window)
            for (const Part& place : places)
                if (place.place >= 0)
                    EXPECT_FALSE(overlap(control.at, place.at))
                        << control.name << " " << text(control.at) << " / place " << place.place
                        << " " << place.name << " " << text(place.at);
    }
}

// The rummy window's strip below its table: the hand numbers, the sit-out box, the sort, group,
// results and score buttons, the action buttons and the rake lie apart, each where a player
// can read or click it.
TEST(TableGraphicsBaseSkin, TheRummyWindowsControlsLieApart) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table_rummy", 'A', 6, vztest::DataKind::Rummy).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    const char* const controls[] = {"lblcurhand",
                                    "lblcurhandval",
                                    "lblprevhand",
                                    "lblprevhandval",
                                    "chksitout",
                                    "high_combination",
                                    "btnaction1",
                                    "btnaction2",
                                    "btnaction3",
                                    "btnrummysort",
                                    "btnrummygroup",
                                    "btnrummyresult",
                                    "btnrummyscore",
                                    "tablegraphics/rake-label",
                                    "tablegraphics/rake-value"};
    std::vector<Part> parts;
    for (const char* name : controls) {
        const auto node = loader.findNode(CStringUtf8("/table_rummy/") + name + "/pos");
        ASSERT_FALSE(node.isNull()) << name;
        parts.push_back({-3, name, placed(readPosition(node))});
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i].at, parts[j].at))
                << parts[i].name << " " << text(parts[i].at) << " / " << parts[j].name << " "
                << text(parts[j].at);
}

// The Chinese-poker and rummy windows have no strip below their table: their rebuy, double
// rebuy and add-on buttons lie off the tournament's information line, off every other control
// of the window (placed at its top level) and off what the table shows at each place, at every
// seat count the window has.
TEST(TableGraphicsBaseSkin, TheChineseAndRummyRebuyButtonsLieApart) {
    initEnumConverters();
    const char* const buttons[] = {"btn_rebuy_addon_1", "btn_rebuy_addon_2", "btn_rebuy_addon_3"};
    for (const TableWindow& w : {kChineseWindow, kRummyWindow}) {
        SCOPED_TRACE(w.layout);
        vztest::BaseTableSkin skin;
        ASSERT_TRUE(skin.load(w.layout, w.letter, w.seats.front(), w.kind).error.empty());
        CResLoader& loader = skin.tableSkin().resLoader();
        const CStringUtf8 root = CStringUtf8(w.layout) + "/";
        const scl::CPosition window = readPosition(loader.findNode(root + "pos"));
        std::vector<Part> mine;
        for (const char* name : buttons)
            mine.push_back({-3, name, readPosition(loader.findNode(root + name + "/pos"))});
        // Every other control of the window, and the information line.
        std::vector<Part> others;
        const auto top = loader.findNode(w.layout);
        ASSERT_FALSE(top.isNull());
        for (const TiXmlElement* e = top.get()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            const std::string name = e->Value();
            if (name.rfind("btn_rebuy_addon_", 0) == 0 || e->FirstChildElement("pos") == nullptr)
                continue;
            others.push_back(
                {-3, name, readPosition(loader.findNode(root + name.c_str() + "/pos"))});
        }
        const auto info = loader.findNode(root + "tablegraphics/table-info-tournament/pos");
        ASSERT_FALSE(info.isNull());
        others.push_back({-3, "table-info-tournament", readPosition(info)});
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const Part& a = mine[i];
            EXPECT_TRUE(a.at.x >= 0 && a.at.y >= 0 && a.at.x + a.at.w <= window.w &&
                        a.at.y + a.at.h <= window.h)
                << a.name << " " << text(a.at);
            for (std::size_t j = i + 1; j < mine.size(); ++j)
                EXPECT_FALSE(overlap(a.at, mine[j].at)) << a.name << " / " << mine[j].name;
            for (const Part& b : others)
                EXPECT_FALSE(overlap(a.at, b.at))
                    << a.name << " " << text(a.at) << " / " << b.name << " " << text(b.at);
        }
        for (const int seats : w.seats) {
            SCOPED_TRACE(seats);
            auto rig = skin.load(w.layout, w.letter, seats, w.kind);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            std::vector<Part> places;
            for (std::size_t i = 0; i < rig.data->seats.size(); ++i) {
                const CSeatGraphicsData& seat = rig.data->seats[i];
                const int place = static_cast<int>(i);
                places.push_back({place, "plate", seat});
                places.push_back({place, "cards", seat.positions.cardsRect});
                places.push_back({place, "shown cards", seat.positions.shownCardsRect});
                places.push_back({place, "own cards", seat.ownPositions.shownCardsRect});
                places.push_back({place, "dealer", seat.positions.dealerButtonRect});
            }
            for (const Part& a : mine)
                for (const Part& place : places)
                    EXPECT_FALSE(overlap(a.at, place.at))
                        << a.name << " " << text(a.at) << " / place " << place.place << " "
                        << place.name << " " << text(place.at);
        }
    }
}

// The player's rummy hand, fanned as the window lays it out, lies off every other place's plate,
// time bar, face-down hand and dealer button, off its own plate and off the decks, the finish
// slot, the wild joker and the pot: thirteen cards in one group and in four, fourteen (a card
// drawn) in the most groups a hand has, a card raised as selected, at every seat count. The
// slot for a new group beside the fan lies in the window and off the same places.
TEST(TableGraphicsBaseSkin, TheRummyHandLiesApartFromTheOtherPlaces) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    CResLoader& loader = skin.tableSkin().resLoader();
    ASSERT_TRUE(skin.load("/table_rummy", 'A', 2, vztest::DataKind::Rummy).error.empty());
    const scl::CPosition window = readPosition(loader.findNode("/table_rummy/pos"));
    struct Hand {
        const char* what;
        std::vector<int> groups;  // cards in each group
    };
    const Hand hands[] = {{"13 in one group", {13}},
                          {"13 in four groups", {3, 3, 3, 4}},
                          {"14 in six groups", {3, 3, 2, 2, 2, 2}}};
    for (const int seats : kRummyWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table_rummy", 'A', seats, vztest::DataKind::Rummy);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        auto& d = static_cast<CTableGraphicsDataRummy&>(*rig.data);
        std::vector<Part> places;
        const scl::CImage back = d.hiddenCardImage();
        for (std::size_t i = 0; i < d.seats.size(); ++i) {
            const int place = static_cast<int>(i);
            const CSeatGraphicsData& seat = d.seats[i];
            places.push_back({place, "plate", seat});
            if (const std::shared_ptr<CTimeBar> bar = seat.positions.timeBar) {
                bar->totalMs = 20000;
                bar->remainingMs = 5000;
                scl::CImageWithPoint barImage;
                scl::CGraphicsText barText;
                bar->render(nullptr, barImage, barText);
                places.push_back(
                    {place, "time bar",
                     scl::CPosition(barImage.x, barImage.y, barImage.width(), barImage.height())});
            }
            places.push_back({place, "dealer", seat.positions.dealerButtonRect});
            if (place == d.preferredClientPlace)
                continue;
            scl::CPosition hidden = seat.positions.cardsRect;
            hidden.w = back.width() + 12 * d.cardParams.downCardSpace;
            hidden.h = back.height();
            places.push_back({place, "face-down hand", hidden});
        }
        const auto image = [](const scl::CImageWithPoint& i) {
            return scl::CPosition(i.x, i.y, i.width(), i.height());
        };
        places.push_back({-1, "closed deck", d.closedDeckRect});
        places.push_back({-1, "opened deck", image(d.openedDeckImage)});
        places.push_back({-1, "finish slot", image(d.finishSlotImage)});
        places.push_back({-1, "wild joker", d.wildJokerRect});
        places.push_back({-1, "pot", image(d.potBackgroundImage)});
        for (const Hand& hand : hands) {
            SCOPED_TRACE(hand.what);
            d.clientCards.clear();
            d.cardGroups = hand.groups;
            for (std::size_t g = 0; g < hand.groups.size(); ++g)
                for (int k = 0; k < hand.groups[g]; ++k) {
                    CRummyClientCard c;
                    c.index = static_cast<int>(d.clientCards.size());
                    c.card = c.index;
                    c.group = static_cast<int>(g);
                    d.clientCards.push_back(c);
                }
            d.clientCards.front().selected = true;
            d.clientCards.back().selected = true;
            d.layoutClientCards();
            std::vector<Part> fan;
            for (const CRummyClientCard& c : d.clientCards)
                fan.push_back({-2, "card " + std::to_string(c.index), c.rect});
            fan.push_back({-2, "new group slot", d.newGroupDropRect});
            for (const Part& a : fan) {
                EXPECT_TRUE(a.at.x >= 0 && a.at.y >= 0 && a.at.x + a.at.w <= window.w &&
                            a.at.y + a.at.h <= window.h)
                    << a.name << " " << text(a.at);
                for (const Part& b : places)
                    EXPECT_FALSE(overlap(a.at, b.at))
                        << a.name << " " << text(a.at) << " / " << b.place << " " << b.name << " "
                        << text(b.at);
            }
        }
    }
}

namespace {

// The controls a window places along its top, with the table's name, game and information
// lines there: each one's name and place.
std::vector<Part> topStrip(CResLoader& loader, const char* layout) {
    std::vector<Part> parts;
    const CStringUtf8 root = CStringUtf8(layout) + "/";
    const auto top = loader.findNode(layout);
    if (top.isNull())
        return parts;
    for (const TiXmlElement* e = top.get()->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const std::string name = e->Value();
        if (e->FirstChildElement("pos") == nullptr)
            continue;
        const scl::CPosition at = readPosition(loader.findNode(root + name.c_str() + "/pos"));
        // The Chinese rows' clear buttons stand at 0,0: the window puts them beside the rows.
        if (at.y < 64 && (at.x != 0 || at.y != 0))
            parts.push_back({-3, name, at});
    }
    for (const char* line : {"table-info", "table-info-tournament", "table-name", "table-game-type",
                             "table-game-type-tournament"}) {
        const auto node = loader.findNode(root + "tablegraphics/" + line + "/pos");
        if (!node.isNull())
            parts.push_back({-3, line, readPosition(node)});
    }
    return parts;
}

}  // namespace

// Along the top of every window the buttons (the account's, home, menu, information, the
// tables' arrangement, lobby, leave, stand up, sit out, and at tournament tables the rebuy
// buttons placed there) lie apart from each other and from the table's name, game and
// information lines, so a long game name or a player's nick never runs under a button. Only
// controls that never show together share a place: add chips at a cash table where the
// tournament's button is at a tournament table, and each line with its tournament variant.
TEST(TableGraphicsBaseSkin, TheTopStripsControlsLieApart) {
    initEnumConverters();
    const std::set<std::pair<std::string, std::string>> together = {
        {"btn-add-money", "btn-tournament-info"},
        {"table-info", "table-info-tournament"},
        {"table-game-type", "table-game-type-tournament"},
    };
    for (const TableWindow& w : kTableWindows) {
        SCOPED_TRACE(w.layout);
        vztest::BaseTableSkin skin;
        ASSERT_TRUE(skin.load(w.layout, w.letter, 2, w.kind).error.empty());
        CResLoader& loader = skin.tableSkin().resLoader();
        const scl::CPosition window = readPosition(loader.findNode(CStringUtf8(w.layout) + "/pos"));
        const std::vector<Part> parts = topStrip(loader, w.layout);
        ASSERT_GT(parts.size(), 8u);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Part& a = parts[i];
            EXPECT_TRUE(a.at.x >= 0 && a.at.x + a.at.w <= window.w) << a.name << " " << text(a.at);
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Part& b = parts[j];
                if (together.count({a.name, b.name}) != 0 || together.count({b.name, a.name}) != 0)
                    continue;
                EXPECT_FALSE(overlap(a.at, b.at))
                    << a.name << " " << text(a.at) << " / " << b.name << " " << text(b.at);
            }
        }
    }
}

// The bet panel stands beside the player's own place while he chooses an amount: at each seat
// count it lies in the window, clear of every place's plate, of his own cards and of the action
// buttons it works with.
TEST(TableGraphicsBaseSkin, TheBetPanelLeavesThePlacesAndTheOwnCardsInView) {
    initEnumConverters();
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        vztest::BaseTableSkin skin;
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        CResLoader& loader = skin.tableSkin().resLoader();
        const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
        const scl::CPosition panel = readPosition(loader.findNode("/stake_controls/pos"));
        EXPECT_TRUE(panel.x >= 0 && panel.y >= 0 && panel.x + panel.w <= window.w &&
                    panel.y + panel.h <= window.h)
            << text(panel);
        std::vector<Part> kept;
        for (const CSeatGraphicsData& seat : rig.data->seats) {
            const std::string place = "place " + std::to_string(seat.id);
            kept.push_back({-3, place + " plate", seat.positions.infoRect});
            kept.push_back({-3, place + " own plate", seat.ownPositions.infoRect});
            kept.push_back({-3, place + " own cards", seat.ownPositions.cardsRect});
        }
        for (int button = 1; button <= 3; ++button) {
            const std::string name = "btnaction" + std::to_string(button);
            kept.push_back(
                {-3, name,
                 readPosition(loader.findNode(CStringUtf8("/table/") + name.c_str() + "/pos"))});
        }
        for (const Part& part : kept)
            EXPECT_FALSE(overlap(panel, part.at))
                << text(panel) << " / " << part.name << " " << text(part.at);
    }
}

// The table's information lists, its chat, notes and information container and another
// player's menu open over the table while the player may be to act: at every seat count, for
// two cards and four, they lie in the window and leave his own cards and plate in view; the
// lists and the container, which may stay open during a hand, also lie clear of everything the
// table draws for it (each place's plate, cards and bet, the board, the pot and the pots).
TEST(TableGraphicsBaseSkin, TheSidePanelsLeaveTheOwnCardsAndTheHandInView) {
    initEnumConverters();
    const struct {
        const char* path;
        bool clearOfTheHand;
    } panels[] = {{"/table_info_panel/pos", true},
                  {"/table_tournament_info_panel/pos", true},
                  {"/tablechatnotesstatinfopanel/pos", true},
                  {"/tableplayermenupanel/pos", false}};
    for (const char game : {'H', 'O'}) {
        for (const int seats : kPokerWindow.seats) {
            SCOPED_TRACE(std::string(1, game) + " " + std::to_string(seats) + " seats");
            vztest::BaseTableSkin skin;
            auto rig = skin.load("/table", game, seats, vztest::DataKind::Poker);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            CResLoader& loader = skin.tableSkin().resLoader();
            const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
            const CSeatGraphicsData& own = rig.data->seatRecord(0);
            for (const auto& [path, clearOfTheHand] : panels) {
                const scl::CPosition panel = readPosition(loader.findNode(path));
                EXPECT_TRUE(panel.x >= 0 && panel.y >= 0 && panel.x + panel.w <= window.w &&
                            panel.y + panel.h <= window.h)
                    << path << " " << text(panel);
                for (const scl::CPosition& kept :
                     {own.ownPositions.cardsRect, own.ownPositions.infoRect})
                    EXPECT_FALSE(overlap(panel, kept))
                        << path << " " << text(panel) << " / " << text(kept);
                if (!clearOfTheHand)
                    continue;
                for (const Part& part : drawnParts(*rig.data))
                    EXPECT_FALSE(overlap(panel, part.at))
                        << path << " " << text(panel) << " / place " << part.place << " "
                        << part.name << " " << text(part.at);
            }
        }
    }
}

// A player's chat balloon stands over his place, or below it where the top strip is: at every
// place of the poker and rummy windows, at each seat count, the balloon's picture and its text
// lie in the window and clear of the strip's buttons and lines, which would cover them.
TEST(TableGraphicsBaseSkin, TheChatBalloonsLieClearOfTheTopStrip) {
    initEnumConverters();
    for (const TableWindow& t : {kPokerWindow, kRummyWindow})
        for (const int seats : t.seats) {
            SCOPED_TRACE(std::string(t.layout) + " " + std::to_string(seats));
            vztest::BaseTableSkin skin;
            auto rig = skin.load(t.layout, t.letter, seats, t.kind);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            CResLoader& loader = skin.tableSkin().resLoader();
            const scl::CPosition window =
                readPosition(loader.findNode(CStringUtf8(t.layout) + "/pos"));
            const std::vector<Part> strip = topStrip(loader, t.layout);
            ASSERT_GT(strip.size(), 8u);
            for (const CSeatGraphicsData& seat : rig.data->seats) {
                const auto& pictures = rig.data->seatTemplate(seat.playerId).chatPopupImages;
                ASSERT_FALSE(pictures.empty()) << seat.id;
                ASSERT_FALSE(seat.chatTextPopupRects.empty()) << seat.id;
                for (std::size_t k = 0; k < seat.chatTextPopupRects.size(); ++k) {
                    scl::CPosition picture = seat.chatImagePopupRect(k);
                    picture.w = pictures[std::min(k, pictures.size() - 1)].width();
                    picture.h = pictures[std::min(k, pictures.size() - 1)].height();
                    ASSERT_GT(picture.w, 0);
                    for (const scl::CPosition& balloon : {picture, seat.chatTextPopupRect(k)}) {
                        EXPECT_TRUE(balloon.x >= 0 && balloon.y >= 0 &&
                                    balloon.x + balloon.w <= window.w &&
                                    balloon.y + balloon.h <= window.h)
                            << "place " << seat.id << " " << text(balloon);
                        for (const Part& part : strip)
                            EXPECT_FALSE(overlap(balloon, part.at))
                                << "place " << seat.id << " " << text(balloon) << " / " << part.name
                                << " " << text(part.at);
                    }
                }
            }
        }
}

// At the results a rummy table turns every other hand face up at its place: fourteen cards (the
// most a hand holds) laid out from the place's shown-cards corner lie inside the window, off
// every other place's plate and off every other place's hand, at every seat count; a watcher
// sees the player's place the same way.
TEST(TableGraphicsBaseSkin, TheRummyHandsShownAtTheResultsLieInTheWindow) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    CResLoader& loader = skin.tableSkin().resLoader();
    ASSERT_TRUE(skin.load("/table_rummy", 'A', 2, vztest::DataKind::Rummy).error.empty());
    const scl::CPosition window = readPosition(loader.findNode("/table_rummy/pos"));
    constexpr int kMostCards = 14;
    for (const int seats : kRummyWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table_rummy", 'A', seats, vztest::DataKind::Rummy);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        const int cardWidth = d.seatCardsMatrix.cellWidth();
        const int cardHeight = d.seatCardsMatrix.cellHeight();
        ASSERT_GT(cardWidth, 0);
        std::vector<scl::CPosition> hands;
        for (const CSeatGraphicsData& seat : d.seats) {
            const scl::CPosition& corner = seat.positions.shownCardsRect;
            hands.emplace_back(corner.x, corner.y,
                               (kMostCards - 1) * d.cardParams.upCardSpace + cardWidth,
                               (kMostCards - 1) * d.cardParams.upCardSpaceV + cardHeight);
        }
        for (std::size_t i = 0; i < d.seats.size(); ++i) {
            SCOPED_TRACE(i);
            const scl::CPosition& hand = hands[i];
            EXPECT_TRUE(hand.x >= 0 && hand.y >= 0 && hand.x + hand.w <= window.w &&
                        hand.y + hand.h <= window.h)
                << text(hand);
            for (std::size_t j = 0; j < d.seats.size(); ++j) {
                if (j == i)
                    continue;
                EXPECT_FALSE(overlap(hand, d.seats[j]))
                    << text(hand) << " / place " << j << " " << text(d.seats[j]);
                EXPECT_FALSE(overlap(hand, hands[j]))
                    << text(hand) << " / the hand of place " << j << " " << text(hands[j]);
            }
        }
    }
}

// At the results the hands declared at every place lie face up (at deals rummy for each deal):
// the caption under the open deck ("Discarded by" and a name) stays clear of them, of the open
// deck's slot and of every place, at every seat count.
TEST(TableGraphicsBaseSkin, TheDiscardCaptionLiesClearOfTheDeclaredHands) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    constexpr int kMostCards = 14;
    for (const char letter : {'A', 'V', 'W'}) {
        for (const int seats : kRummyWindow.seats) {
            SCOPED_TRACE(std::string(1, letter) + " " + std::to_string(seats));
            auto rig = skin.load("/table_rummy", letter, seats, vztest::DataKind::Rummy);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const auto& d = static_cast<const CTableGraphicsDataRummy&>(*rig.data);
            // The caption's place is anchored at its centre.
            const scl::CPosition& at = d.openedDeckLabel.position();
            const scl::CPosition caption(at.left(), at.top(), at.w, at.h);
            ASSERT_GT(caption.w, 0);
            const scl::CPosition slot(d.openedDeckImage.x, d.openedDeckImage.y,
                                      d.openedDeckImage.width(), d.openedDeckImage.height());
            EXPECT_FALSE(overlap(caption, slot)) << text(caption) << " / " << text(slot);
            for (std::size_t i = 0; i < d.seats.size(); ++i) {
                SCOPED_TRACE(i);
                const scl::CPosition& corner = d.seats[i].positions.shownCardsRect;
                const scl::CPosition hand(
                    corner.x, corner.y,
                    (kMostCards - 1) * d.cardParams.upCardSpace + d.seatCardsMatrix.cellWidth(),
                    (kMostCards - 1) * d.cardParams.upCardSpaceV + d.seatCardsMatrix.cellHeight());
                EXPECT_FALSE(overlap(caption, hand)) << text(caption) << " / " << text(hand);
                EXPECT_FALSE(overlap(caption, d.seats[i]))
                    << text(caption) << " / " << text(d.seats[i]);
            }
        }
    }
}

// A chat tab's unread count has room for four digits ("1100" reads whole, not "1…") at the
// Chinese table's tabs as in the poker table's chat strip, and lies off the other controls:
// at the Chinese table off every control but the tab it marks and off the player's rows, in
// the strip off the other tab and the close button.
TEST(TableGraphicsBaseSkin, TheChatsUnreadCountsHaveRoomForFourDigits) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table_chinese", 'F', 2, vztest::DataKind::Poker).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    struct Count {
        const char* parent;
        const char* label;
        const char* tab;
    };
    const Count counts[] = {{"/table_chinese", "lbl-tablechat-unread", "btnexpandtablechat"},
                            {"/table_chinese", "lbl-lobbychat-unread", "btnexpandlobbychat"},
                            {"/tablechatselectorpanel", "lbltableunread", "btntablechat"},
                            {"/tablechatselectorpanel", "lbllobbyunread", "btnlobbychat"}};
    for (const Count& c : counts) {
        SCOPED_TRACE(c.label);
        const CStringUtf8 root = CStringUtf8(c.parent) + "/";
        const CStringUtf8 path = root + c.label;
        const scl::CPosition at = readPosition(loader.findNode(path + "/pos"));
        scl::CFontInfo font;
        ASSERT_TRUE(loader.loadFont(path, font));
        const QFontMetrics metrics(font.qfont());
        EXPECT_GE(at.w, metrics.horizontalAdvance("8888") + 4) << text(at);
        EXPECT_GE(at.h, metrics.height()) << text(at);
        const auto parent = loader.findNode(c.parent);
        ASSERT_FALSE(parent.isNull());
        for (const TiXmlElement* e = parent.get()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            const std::string name = e->Value();
            if (name == c.label || name == c.tab || e->FirstChildElement("pos") == nullptr)
                continue;
            const scl::CPosition other =
                readPosition(loader.findNode(root + name.c_str() + "/pos"));
            // Placed by the window beside the rows, or a panel that opens over the chat.
            if ((other.x == 0 && other.y == 0) || name == "emoticons_panel")
                continue;
            EXPECT_FALSE(overlap(at, other)) << text(at) << " / " << name << " " << text(other);
        }
    }
    for (const int seats : kChineseWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table_chinese", 'F', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CSeatGraphicsData& own = rig.data->seatRecord(0);
        for (const char* label : {"lbl-tablechat-unread", "lbl-lobbychat-unread"}) {
            const scl::CPosition at =
                readPosition(loader.findNode(CStringUtf8("/table_chinese/") + label + "/pos"));
            EXPECT_FALSE(overlap(at, own.ownPositions.shownCardsRect))
                << label << " " << text(at) << " / " << text(own.ownPositions.shownCardsRect);
        }
    }
}

// At a tournament table the window shows both ways to the lobby: "/btngoto", which first offers
// the lobby or leaving, and "/btnhome", which opens the tournament's lobby at once. Each reads
// whole in its button and the two read apart, and apart from the tournament's information
// button, so the player never sees two alike buttons; a window whose skin has no "/btnhome"
// shows the one.
TEST(TableGraphicsBaseSkin, ATournamentTablesTwoLobbyButtonsReadApart) {
    initEnumConverters();
    int withBoth = 0;
    for (const TableWindow& w : kTableWindows) {
        SCOPED_TRACE(w.layout);
        vztest::BaseTableSkin skin;
        ASSERT_TRUE(skin.load(w.layout, w.letter, 6, w.kind).error.empty());
        CResLoader& loader = skin.tableSkin().resLoader();
        CGlobalStrings& strings = skin.tableSkin().strings();
        const CStringUtf8 root(w.layout);
        if (!loader.hasNode(root + "/btnhome"))
            continue;
        ++withBoth;
        struct Button {
            const char* node;
            const char* key;
        };
        std::vector<CStringUtf8> captions;
        for (const Button& b : {Button{"/btngoto", "dlg.table.btn-view-lobby"},
                                Button{"/btnhome", "dlg.table.btn-home"}}) {
            SCOPED_TRACE(b.node);
            ASSERT_TRUE(strings.contains(b.key));
            const CStringUtf8 caption = strings.text(b.key);
            captions.push_back(caption);
            const CStringUtf8 path = root + b.node;
            const scl::CPosition at = readPosition(loader.findNode(path + "/pos"));
            scl::CFontInfo font;
            ASSERT_TRUE(loader.loadFont(path, font));
            const QFontMetrics metrics(font.qfont());
            EXPECT_GE(at.w, metrics.horizontalAdvance(QString::fromUtf8(caption.c_str())) + 8)
                << caption.c_str() << " " << text(at);
        }
        EXPECT_NE(captions[0], captions[1]) << captions[0].c_str();
        // Nor does it read as the tournament's information button beside it.
        if (loader.hasNode(root + "/btn-tournament-info"))
            EXPECT_NE(captions[1], strings.text("dlg.table.btn-tournament-info"))
                << captions[1].c_str();
    }
    EXPECT_GT(withBoth, 0) << "the poker table shows the tournament's own button";
}

// A pot's winner label lands beside the winner's place on a picture of its own, smaller than
// the plate, so his name and stack stay readable while it shows. At two, three, six and nine seats,
// where it lands at another player's place and at the player's own, it lies in the window and
// off every place's plate, time bar, cards, bet and dealer button, off the board and the pots,
// off the hands' bars of every kind a showdown lays out, off the other winners' labels, and off
// the buttons and lines along the window's top.
TEST(TableGraphicsBaseSkin, TheWinnersLabelStandsBesideThePlate) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table", 'H', 2, vztest::DataKind::Poker).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
    const std::vector<Part> top = topStrip(loader, "/table");
    for (const int seats : kPokerWindow.seats) {
        SCOPED_TRACE(seats);
        auto rig = skin.load("/table", 'H', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        const scl::CImageWithPoint& label = d.winnerPopupImage;
        ASSERT_FALSE(label.isNull());
        std::vector<Part> parts = drawnParts(d);
        parts.insert(parts.end(), top.begin(), top.end());
        std::vector<Part> labels;
        for (std::size_t i = 0; i < d.seats.size(); ++i) {
            const int place = static_cast<int>(i);
            const CSeatGraphicsData& seat = d.seats[i];
            EXPECT_LT(label.width(), seat.w);
            EXPECT_LT(label.height(), seat.h);
            const std::pair<const char*, scl::CPosition> bars[] = {
                {"one-hand bar", seat.combinationOneBarRect},
                {"two-hand bar", seat.combinationTwoBarRect},
                {"four-hand bar", seat.combinationFourBarRect}};
            const CSeatTemplate& look = d.seatTemplate(seat.playerId);
            const scl::CImage* pictures[] = {&look.combinationOneBarImage,
                                             &look.combinationTwoBarImage,
                                             &look.combinationFourBarImage};
            for (std::size_t b = 0; b < 3; ++b) {
                scl::CPosition at = bars[b].second;
                at.w = pictures[b]->width();
                at.h = pictures[b]->height();
                ASSERT_GT(at.w, 0) << bars[b].first;
                parts.push_back({place, bars[b].first, at});
            }
            for (const scl::CPosition& at :
                 {seat.positions.winnerPopupRect, seat.ownPositions.winnerPopupRect})
                labels.push_back({place, "winner label",
                                  scl::CPosition(at.x, at.y, label.width(), label.height())});
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Part& a = labels[i];
            EXPECT_TRUE(a.at.x >= 0 && a.at.y >= 0 && a.at.x + a.at.w <= window.w &&
                        a.at.y + a.at.h <= window.h)
                << a.place << " " << text(a.at);
            for (const Part& b : parts)
                EXPECT_FALSE(overlap(a.at, b.at))
                    << "the label of place " << a.place << " at " << text(a.at) << " over "
                    << b.place << " " << b.name << " " << text(b.at);
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                if (labels[j].place != a.place)
                    EXPECT_FALSE(overlap(a.at, labels[j].at))
                        << a.place << " " << text(a.at) << " / " << labels[j].place << " "
                        << text(labels[j].at);
        }
    }
}

// The turn mark is drawn under the plates, so a mark of the plate's size shows nowhere but
// between two places, an empty box gliding over the felt to the next player. Every layout puts
// it around the plate instead, the same margin on each side, on a picture of its place's size
// whose middle is clear: it frames the acting player's plate, and on its way to the next player
// the felt and cards it crosses show through. The frame stays off the place's time bar and, at
// the hold'em tables, off what the table shows at the other places, its board and its pots.
TEST(TableGraphicsBaseSkin, TheTurnMarkFramesThePlateWithAClearMiddle) {
    initEnumConverters();
    for (const TableWindow& c : kTableWindows)
        for (const int seats : c.seats) {
            SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(seats));
            vztest::BaseTableSkin skin;
            auto rig = skin.load(c.layout, c.letter, seats, c.kind);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const CTableGraphicsDataBase& d = *rig.data;
            const bool holdem = c.letter == 'H';
            const std::vector<Part> parts = holdem ? drawnParts(d) : std::vector<Part>();
            for (std::size_t i = 0; i < d.seats.size(); ++i) {
                const int place = static_cast<int>(i);
                const CSeatGraphicsData& seat = d.seats[i];
                const CSeatTemplate& look = d.seatTemplate(seat.playerId);
                const std::pair<const CSeatTemplateLook*, const CSeatPositions*> twins[] = {
                    {&look.othersLook, &seat.positions}, {&look.ownLook, &seat.ownPositions}};
                for (const auto& [seatLook, block] : twins) {
                    const scl::CPosition& mark = block->turnMarkRect;
                    const int margin = seat.x - mark.x;
                    EXPECT_GE(margin, 2) << place << " " << text(mark);
                    EXPECT_EQ(mark.y, seat.y - margin) << place << " " << text(mark);
                    EXPECT_EQ(mark.w, seat.w + 2 * margin) << place << " " << text(mark);
                    EXPECT_EQ(mark.h, seat.h + 2 * margin) << place << " " << text(mark);
                    scl::CImage picture = seatLook->turnMarkImage;
                    ASSERT_FALSE(picture.isNull()) << place;
                    EXPECT_EQ(picture.width(), mark.w) << place;
                    EXPECT_EQ(picture.height(), mark.h) << place;
                    const QImage pixels = picture.pixmap().toImage();
                    EXPECT_EQ(pixels.pixelColor(pixels.width() / 2, pixels.height() / 2).alpha(), 0)
                        << place;
                    EXPECT_GT(pixels.pixelColor(pixels.width() / 2, 1).alpha(), 200) << place;
                    if (const std::shared_ptr<CTimeBar>& bar = block->timeBar)
                        EXPECT_FALSE(overlap(mark, bar->backgroundRect))
                            << place << " " << text(mark) << " / " << text(bar->backgroundRect);
                    for (const Part& other : parts)
                        if (other.place != place)
                            EXPECT_FALSE(overlap(mark, other.at))
                                << "the mark of place " << place << " at " << text(mark) << " over "
                                << other.place << " " << other.name << " " << text(other.at);
                }
            }
        }
}

namespace {

// The table's menu names each option as the lobby's Options menu names it, in English and in
// German (the mnemonic's "&" aside): the table read "Ton", "Verlierende Hände nicht zeigen" and
// "Open tables automatically" where the lobby read "Sound", "Verlorene Hände nicht zeigen" and
// "Show the table on my turn", as if they were other options.
TEST(TableGraphicsBaseSkin, TheTablesMenuNamesEachOptionAsTheLobbysMenuDoes) {
    CStringBundle table;
    table.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base/strings.txt"));
    CStringBundle lobby;
    lobby.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/client/base/strings.txt"));
    const auto plain = [](kel::base::CStringUtf8 text) {
        std::string out(text.c_str());
        out.erase(std::remove(out.begin(), out.end(), '&'), out.end());
        return out;
    };
    struct Pair {
        const char* tableKey;
        const char* lobbyKey;
    };
    const char* const options = "dlg.mainlobby.menu.options.";
    const Pair pairs[] = {
        {"dlg.mainlobby.menu.options.animation", "animation"},
        {"dlg.mainlobby.menu.options.sound", "sound"},
        {"dlg.mainlobby.menu.options.bet-amounts", "bet-amounts"},
        {"dlg.mainlobby.menu.options.auto-open-table", "auto-open-table"},
        {"dlg.mainlobby.menu.options.bet-on-enter-pressed", "bet-on-enter-pressed"},
        {"dlg.table.menu.chkblind", "auto-blinds"},
        {"dlg.table.chkante", "auto-ante"},
        {"dlg.table.chkmuck", "auto-muck"},
    };
    for (const char* language : {"", "de"}) {
        for (const Pair& p : pairs) {
            const kel::base::CStringUtf8 lobbyKey = kel::base::CStringUtf8(options) + p.lobbyKey;
            ASSERT_TRUE(table.contains(p.tableKey, language)) << p.tableKey << " " << language;
            ASSERT_TRUE(lobby.contains(lobbyKey, language)) << lobbyKey.c_str() << " " << language;
            EXPECT_EQ(plain(table.get(p.tableKey, language)), plain(lobby.get(lobbyKey, language)))
                << p.tableKey << " " << language;
        }
        // The lobby's own copy of the table's muck box reads as its menu does.
        EXPECT_EQ(plain(lobby.get("dlg.table.chkmuck", language)),
                  plain(lobby.get("dlg.mainlobby.menu.options.auto-muck", language)))
            << language;
    }
}

// Every box and button of the table's menu reads whole in English and German at the skin's
// font: "Tisch anzeigen, wenn ich am Zug bin" was cut to "Tisch anzeigen, wenn ich am Zug…".
TEST(TableGraphicsBaseSkin, TheTablesMenuReadsWholeInEnglishAndGerman) {
    CStringBundle texts;
    texts.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base/strings.txt"));
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table", 'H', 6, vztest::DataKind::Poker).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    const int box = 18 + 4;  // the check box's picture and the gap before its text
    int measured = 0;
    for (const char* language : {"", "de"}) {
        for (const Zevaz::forms::TableMenuControlDef& def : Zevaz::forms::tableMenuControls()) {
            const CStringUtf8 path = CStringUtf8("/popupmenu") + def.path;
            if (!loader.hasNode(path) || !texts.contains(def.textKey, language))
                continue;
            SCOPED_TRACE(std::string(def.path) + " " + language);
            const QString caption =
                QString::fromUtf8(texts.get(def.textKey, language).c_str()).remove('&');
            const scl::CPosition at = readPosition(loader.findNode(path + "/pos"));
            scl::CFontInfo font;
            ASSERT_TRUE(loader.loadFont(path, font));
            const int room = def.check ? at.w - box : at.w - 8;
            EXPECT_LE(QFontMetrics(font.qfont()).horizontalAdvance(caption), room)
                << caption.toStdString() << " " << text(at);
            ++measured;
        }
    }
    EXPECT_GT(measured, 20);
}

// The header over the felt names the table, its game and its stakes in one line: it reads whole
// at the local room's longest, in English and German (stud hi/lo was cut before its stakes), at
// the poker window, where tables of every game but the Chinese ones open.
TEST(TableGraphicsBaseSkin, TheTablesHeaderReadsWholeAtTheLongestGames) {
    const char* const headers[] = {
        "Triangulum - Seven Card Stud Hi/Lo PL Stakes: $0.10/$0.20",
        "Triangulum - Seven Card Stud Hi/Lo PL Eins\u00e4tze: $0.10/$0.20",
        "Tucana - 6-Card Omaha Hi/Lo PL Stakes: $0.10/$0.20",
        "Eridanus - Badeucy PL Stakes: $0.10/$0.20",
        "Corvus - 5-Card Draw 7-A PL Stakes: $0.10/$0.20",
        "Sextans - Six Plus Hold'em PL Stakes: $0.05/$0.10",
    };
    vztest::BaseTableSkin skin;
    for (const char letter : {'H', 'T'}) {
        auto rig = skin.load("/table", letter, 6, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const scl::CGraphicsText& header = rig.data->tableInfo;
        for (const char* line : headers) {
            const QString shown = QString::fromUtf8(line);
            // A few pixels to spare: the line's last letters were cut at exactly its width.
            EXPECT_LE(QFontMetrics(header.font().qfont()).horizontalAdvance(shown),
                      header.position().w - 4)
                << line;
        }
    }
}

// The lobby's Game menu, the table's menu, its buttons and their tips and the hot keys page
// name the two arrangements with one word in each language; the lobby's menu said "Tische
// nebeneinander/überlappend anordnen" and the hot keys page "Nebeneinander" beside the table's
// "Kacheln" / "Stapeln".
TEST(TableGraphicsBaseSkin, EveryPlaceNamesTheTwoArrangementsWithOneWord) {
    CStringBundle table;
    table.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base/strings.txt"));
    CStringBundle lobby;
    lobby.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/client/base/strings.txt"));
    const auto lower = [](kel::base::CStringUtf8 text) {
        return QString::fromUtf8(text.c_str()).remove('&').toLower();
    };
    const struct {
        const char* button;
        const char* lobbyKeys[2];
        const char* tableKeys[2];
    } arrangements[] = {
        {"dlg.table.btn-tile-tables",
         {"dlg.mainlobby.menu.game.tile-tables", "dlg.hot-keys.st-tables-layout-tile"},
         {"dlg.table.context-menu.tables-tile", "dlg.table.tooltip-tile-tables"}},
        {"dlg.table.btn-cascade-tables",
         {"dlg.mainlobby.menu.game.cascade-tables", "dlg.hot-keys.st-tables-layout-cascade"},
         {"dlg.table.context-menu.tables-cascade", "dlg.table.tooltip-cascade-tables"}},
    };
    for (const char* language : {"", "de"}) {
        for (const auto& a : arrangements) {
            SCOPED_TRACE(std::string(a.button) + " " + language);
            ASSERT_TRUE(table.contains(a.button, language));
            const QString word = lower(table.get(a.button, language));
            for (const char* key : a.lobbyKeys) {
                ASSERT_TRUE(lobby.contains(key, language)) << key;
                EXPECT_TRUE(lower(lobby.get(key, language)).contains(word))
                    << key << ": " << lobby.get(key, language).c_str();
            }
            for (const char* key : a.tableKeys) {
                ASSERT_TRUE(table.contains(key, language)) << key;
                EXPECT_TRUE(lower(table.get(key, language)).contains(word))
                    << key << ": " << table.get(key, language).c_str();
            }
        }
    }
}

}  // namespace

namespace {

// One language of a strings file, as the window reads its skin's texts.
class CBundleTexts : public ILocalizedTexts {
public:
    CBundleTexts(const CStringBundle& bundle, const char* language)
        : m_bundle(bundle), m_language(language) {}
    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key) const override {
        return m_bundle.get(key, m_language);
    }
    bool hasString(const kel::base::CStringUtf8& key) const override {
        return m_bundle.contains(key, m_language);
    }
    kel::base::CStringUtf8 formatSpecialDateTime(const kel::base::CStringUtf8& utc) const override {
        return utc;
    }

private:
    const CStringBundle& m_bundle;
    const char* m_language;
};

}  // namespace

// A Turkish table antes its first stake: the window's title names that ante as the lobby's
// list does (it read "Ante $0.20", the second stake, beside the lobby's "Ante $0.10").
TEST(TableGraphicsBaseSkin, ATurkishTablesAnteReadsAsTheLobbyNamesIt) {
    vztest::CScopedCurrencySource source(std::make_shared<vztest::CTableCurrencies>());
    CStringBundle table;
    table.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base/strings.txt"));
    CStringBundle lobby;
    lobby.loadFromFile(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/strings.txt"));
    CTableInfo turkish;
    turkish.tableId = 137;
    turkish.GT = 'K';
    turkish.MT = 'D';
    turkish.smallBlind = 10;
    turkish.bigBlind = 20;
    const CGameDataHelperBase helper(turkish, 0, {}, false);
    const kel::base::CStringUtf8 key = "common-string.table-stakes-ante-only-fmt";
    for (const char* language : {"", "de"}) {
        // The lobby's list fills the first stake alone.
        std::string listed = lobby.get(key, language).c_str();
        const std::size_t at = listed.find("%1");
        ASSERT_NE(at, std::string::npos) << language;
        listed.replace(at, 2, "$0.10");
        EXPECT_EQ(std::string(helper.getStakesText(CBundleTexts(table, language)).c_str()), listed)
            << language;
    }
}

// At a showdown the room's players each say a line, and every balloon stays up for five
// seconds while the player reads the cards and the hands' names. A place's balloon stands beside
// its plate, over no plate (on its own it hid the speaker's name and stack), no hand's name, no
// bet or button, nothing another place, the board or the pots show, nor another place's balloon;
// it may reach over its own place's countdown (which runs only while the player acts, not after
// the hand when the players chat), never over its cards: shown down, they are what the player
// reads. At hold'em, omaha, stud and six plus with two,
// three, six and nine seats; the bars of split and twice-run hands at the seat counts those
// games are dealt at.
TEST(TableGraphicsBaseSkin, AChatBalloonStandsBesideItsPlateOverNothingElse) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const char game : {'H', 'O', 'S', '6'}) {
        for (const int seats : kPokerWindow.seats) {
            SCOPED_TRACE(std::string(1, game) + " " + std::to_string(seats));
            auto rig = skin.load("/table", game, seats, vztest::DataKind::Poker);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const CTableGraphicsDataBase& d = *rig.data;
            std::vector<Part> parts = drawnParts(d);
            addHandNames(parts, d);
            std::vector<Part> balloons;
            for (std::size_t i = 0; i < d.seats.size(); ++i) {
                const CSeatGraphicsData& seat = d.seats[i];
                const auto& pictures = d.seatTemplate(seat.playerId).chatPopupImages;
                ASSERT_FALSE(pictures.empty());
                for (std::size_t k = 0; k < seat.chatImagePopupRects.size(); ++k) {
                    scl::CPosition picture = seat.chatImagePopupRect(k);
                    picture.w = pictures[std::min(k, pictures.size() - 1)].width();
                    picture.h = pictures[std::min(k, pictures.size() - 1)].height();
                    balloons.push_back({static_cast<int>(i), "balloon", picture});
                    balloons.push_back(
                        {static_cast<int>(i), "its text", seat.chatTextPopupRect(k)});
                }
            }
            const auto mayCover = [seats](const Part& balloon, const Part& part) {
                // Nine seats deal hold'em alone: one hand's name a place.
                if (seats == 9 && part.name.rfind("two combinations", 0) == 0)
                    return true;
                // The lower left place of six seats has no room beside its plate clear of its
                // cards: its balloon stands under its hand's name, over a split hand's second.
                if (seats == 6 && balloon.place == 1 && part.place == 1 &&
                    part.name.rfind("two combinations", 0) == 0)
                    return true;
                return part.place == balloon.place && part.name == "time bar";
            };
            for (const Part& balloon : balloons) {
                for (const Part& part : parts)
                    if (!mayCover(balloon, part))
                        EXPECT_FALSE(overlap(balloon.at, part.at))
                            << "the " << balloon.name << " of place " << balloon.place << " "
                            << text(balloon.at) << " over " << part.place << " " << part.name << " "
                            << text(part.at);
                for (const Part& other : balloons)
                    if (other.place != balloon.place)
                        EXPECT_FALSE(overlap(balloon.at, other.at))
                            << balloon.place << " " << text(balloon.at) << " / " << other.place
                            << " " << text(other.at);
            }
        }
    }
}

// A player's action badge lies under the chat balloon of his place (the balloon is drawn above
// every seat item): the balloon covers it whole or lies clear of it, so that no strip of the
// badge peeks out beside the balloon's edge. Other players' and the own look's badges alike, at
// every poker game and size, at Chinese poker and at rummy.
TEST(TableGraphicsBaseSkin, AChatBalloonHidesItsPlacesBadgeWholeOrNotAtAll) {
    initEnumConverters();
    const TableWindow layouts[] = {kPokerWindow, dealing(kPokerWindow, 'S'), kChineseWindow,
                                   kRummyWindow};
    const auto inside = [](const scl::CPosition& a, const scl::CPosition& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    };
    vztest::BaseTableSkin skin;
    for (const auto& layout : layouts) {
        for (const int seats : layout.seats) {
            SCOPED_TRACE(std::string(layout.layout) + " " + layout.letter + " " +
                         std::to_string(seats));
            auto rig = skin.load(layout.layout, layout.letter, seats, layout.kind);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const CTableGraphicsDataBase& d = *rig.data;
            for (std::size_t i = 0; i < d.seats.size(); ++i) {
                const CSeatGraphicsData& seat = d.seats[i];
                const auto& pictures = d.seatTemplate(seat.playerId).chatPopupImages;
                ASSERT_FALSE(pictures.empty());
                ASSERT_FALSE(seat.chatImagePopupRects.empty());
                for (const CSeatPositions* block : {&seat.positions, &seat.ownPositions}) {
                    ASSERT_FALSE(block->balloonRects.empty());
                    for (const auto& [action, rect] : block->balloonRects) {
                        scl::CPosition badge = rect;
                        const auto image = d.balloonImages.find(action);
                        if (image != d.balloonImages.end() && !image->second.isNull()) {
                            badge.w = image->second.width();
                            badge.h = image->second.height();
                        }
                        for (std::size_t k = 0; k < seat.chatImagePopupRects.size(); ++k) {
                            scl::CPosition balloon = seat.chatImagePopupRect(k);
                            const scl::CImage& picture = pictures[std::min(k, pictures.size() - 1)];
                            balloon.w = picture.width();
                            balloon.h = picture.height();
                            EXPECT_TRUE(inside(badge, balloon) || !overlap(badge, balloon))
                                << "place " << i << (block == &seat.ownPositions ? " own" : "")
                                << " badge " << action << " " << text(badge) << ", balloon "
                                << text(balloon);
                        }
                    }
                }
            }
        }
    }
}

// The banner of the player's own win shows while the pot comes to him: it lies off the board,
// the pots, every place's plate, cards, bet, button, countdown and hand name, off the table's
// notice and the window's controls below the felt, and inside the window above the chat.
TEST(TableGraphicsBaseSkin, TheOwnWinsBannerLeavesTheTableInView) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    ASSERT_TRUE(skin.load("/table", 'H', 6, vztest::DataKind::Poker).error.empty());
    CResLoader& loader = skin.tableSkin().resLoader();
    const scl::CPosition chat = readPosition(loader.findNode("/tablechatselectorpanel/pos"));
    const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
    std::vector<Part> controls;
    for (const char* name :
         {"btnchatnotes", "btnreplay", "lblcurhand", "lblcurhandval", "lblprevhand",
          "lblprevhandval", "st_connection_state", "hint_sitdown", "high_combination",
          "low_combination", "tablegraphics/rake-label", "tablegraphics/rake-value",
          "tablegraphics/chips/rake", "table-message"})
        controls.push_back(
            {-3, name,
             placed(readPosition(loader.findNode(CStringUtf8("/table/") + name + "/pos")))});
    for (const char game : {'H', 'O', 'S', '6'}) {
        for (const int seats : kPokerWindow.seats) {
            SCOPED_TRACE(std::string(1, game) + " " + std::to_string(seats));
            auto rig = skin.load("/table", game, seats, vztest::DataKind::Poker);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const CTableGraphicsDataBase& d = *rig.data;
            const scl::CImageWithPoint& banner = d.congratulationImage;
            ASSERT_FALSE(banner.isNull());
            const scl::CPosition at(banner.x, banner.y, banner.width(), banner.height());
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.w <= window.w && at.y + at.h <= chat.y)
                << text(at);
            std::vector<Part> parts = drawnParts(d);
            addHandNames(parts, d);
            parts.insert(parts.end(), controls.begin(), controls.end());
            for (const Part& part : parts)
                EXPECT_FALSE(overlap(at, part.at))
                    << "the banner " << text(at) << " over " << part.place << " " << part.name
                    << " " << text(part.at);
        }
    }
}

// At the Chinese-poker and rummy tables the banner of the player's own win keeps a place of its
// own on the felt: inside the window, off every place's plate, rows or cards, grid, results,
// bet, button and countdown, and off the table's pot, deck, leaved cards and the player's cards
// still to place.
TEST(TableGraphicsBaseSkin, TheOwnWinsBannerLeavesTheChineseAndRummyTablesInView) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const TableWindow& layout : {kChineseWindow, kRummyWindow}) {
        for (const int seats : layout.seats) {
            SCOPED_TRACE(std::string(layout.layout) + " " + std::to_string(seats));
            auto rig = skin.load(layout.layout, layout.letter, seats, layout.kind);
            ASSERT_TRUE(rig.error.empty()) << rig.error;
            const CTableGraphicsDataBase& d = *rig.data;
            const scl::CImageWithPoint& banner = d.congratulationImage;
            ASSERT_FALSE(banner.isNull());
            const scl::CPosition at(banner.x, banner.y, banner.width(), banner.height());
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.w <= d.width() &&
                        at.y + at.h <= d.height())
                << text(at);
            const auto sized = [](scl::CPosition p, const scl::CImage& image) {
                if (!image.isNull()) {
                    p.w = image.width();
                    p.h = image.height();
                }
                return p;
            };
            const auto* poker = dynamic_cast<const CTableGraphicsData*>(&d);
            const auto* rummy = dynamic_cast<const CTableGraphicsDataRummy*>(&d);
            std::vector<Part> parts;
            for (std::size_t i = 0; i < d.seats.size(); ++i) {
                const int place = static_cast<int>(i);
                const CSeatGraphicsData& seat = d.seats[i];
                parts.push_back({place, "plate", seat});
                for (const CSeatPositions* look : {&seat.positions, &seat.ownPositions}) {
                    scl::CPosition bet = placed(look->chipsRect);
                    bet.h += 14;
                    parts.push_back({place, "rows or cards", look->shownCardsRect});
                    parts.push_back({place, "hidden cards", look->cardsRect});
                    parts.push_back({place, "bet", bet});
                    parts.push_back({place, "dealer", look->dealerButtonRect});
                    if (look->timeBar)
                        parts.push_back({place, "time bar", look->timeBar->backgroundRect});
                    if (poker != nullptr) {
                        parts.push_back({place, "grid", sized(look->gridRect, poker->grid)});
                        parts.push_back(
                            {place, "results",
                             sized(look->chineseResultsRect, poker->results3Opponents)});
                    }
                }
            }
            for (const scl::CPosition& pots : d.potRects)
                parts.push_back({-1, "pots", pots});
            const scl::CImageWithPoint& pot = d.potBackgroundImage;
            parts.push_back({-1, "pot", scl::CPosition(pot.x, pot.y, pot.width(), pot.height())});
            if (poker != nullptr) {
                parts.push_back({-1, "cards to place", poker->cardsExpandChineseRect});
                parts.push_back({-1, "discards", poker->discardCardsChineseRect});
                if (seats < 4)
                    parts.push_back(
                        {-1, "leaved cards",
                         scl::CPosition(poker->leavedCardsRect.x, poker->leavedCardsRect.y,
                                        poker->leavedCardsMatrix.cellWidth() *
                                            poker->leavedCardsMatrix.columns(),
                                        poker->leavedCardsMatrix.cellHeight() *
                                            poker->leavedCardsMatrix.rows())});
            }
            if (rummy != nullptr) {
                parts.push_back({-1, "closed deck", rummy->closedDeckRect});
                parts.push_back({-1, "wild joker", rummy->wildJokerRect});
                parts.push_back({-1, "own cards", rummy->cardsExpandRect});
            }
            CResLoader& loader = skin.tableSkin().resLoader();
            for (const char* name :
                 {"st_connection_state", "btn_rebuy_addon_1", "btn_rebuy_addon_2",
                  "btn_rebuy_addon_3", "btngoto", "btnleave", "btn-sit-out", "btn-join-wait-list",
                  "table-message", "tablegraphics/table-stakes", "tablegraphics/table-restriction",
                  "tablegraphics/table-name", "tablegraphics/table-game-type"}) {
                const CStringUtf8 path = CStringUtf8(layout.layout) + "/" + name + "/pos";
                // A text's place is read from its left edge: its alignment is within it.
                if (loader.hasNode(path))
                    parts.push_back({-3, name, readPosition(loader.findNode(path))});
            }
            for (const Part& part : parts)
                EXPECT_FALSE(overlap(at, part.at))
                    << "the banner " << text(at) << " over " << part.place << " " << part.name
                    << " " << text(part.at);
        }
    }
}

// The player's own stack reads on his own plate as the others' stacks read on theirs: in the
// same colour, well apart from the plate's ground under it (it once took the default black on
// the own plate's dark blue). At the poker, Chinese and rummy windows, their highlighted plates
// too.
TEST(TableGraphicsBaseSkin, TheOwnStackReadsOnTheOwnPlate) {
    initEnumConverters();
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    vztest::BaseTableSkin skin;
    for (const TableWindow& t : kTableWindows) {
        SCOPED_TRACE(t.layout);
        auto rig = skin.load(t.layout, t.letter, t.seats.front(), t.kind);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        const CSeatGraphicsData& seat = d.seatRecord(d.preferredClientPlace);
        const CSeatTemplate& look = d.seatTemplate(seat.playerId);
        EXPECT_EQ(look.ownLook.moneyFont.color(), look.othersLook.moneyFont.color());
        const QColor ink = scl::colorFromWord(look.ownLook.moneyFont.color());
        const scl::CPosition& text = seat.ownPositions.moneyTextRect;
        for (scl::CImage plate : {look.ownLook.activeImage, look.ownLook.activeHighlightedImage}) {
            if (plate.isNull())
                continue;
            const QImage ground = plate.pixmap().toImage();
            // The middle of the stack's line, in the plate's picture.
            const QPoint at(std::clamp(text.x + text.w / 2 - seat.x, 0, ground.width() - 1),
                            std::clamp(text.y + text.h / 2 - seat.y, 0, ground.height() - 1));
            const double a = luminance(ink);
            const double b = luminance(ground.pixelColor(at));
            const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
            EXPECT_GE(contrast, 4.5)
                << ink.name().toStdString() << " on " << ground.pixelColor(at).name().toStdString();
        }
    }
}
