// Where the base table skin places what a player reads beside a seat: the chat balloons, which
// all the players may fill at once after a hand, and the hands' names on their bars at a
// showdown. Each stands next to its own plate, clear of every name and stack, of the board and
// the pots, and of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "skins/loader/ResLoader.h"
#include "table/graphics/TableGraphicsData.h"
#include "tests/table/table_skin_rig.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

std::string text(const scl::CPosition& p) {
    std::ostringstream out;
    out << p.x << "," << p.y << " " << p.w << "x" << p.h;
    return out.str();
}

bool overlap(const scl::CPosition& a, const scl::CPosition& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The gap between two rectangles (0 when they touch or overlap).
double gap(const scl::CPosition& a, const scl::CPosition& b) {
    const int dx = std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), 0});
    const int dy = std::max({b.y - (a.y + a.h), a.y - (b.y + b.h), 0});
    return std::hypot(dx, dy);
}

// An aligned text's x and y are its centre or far edge: where it is drawn.
scl::CPosition placed(const scl::CPosition& p) {
    return scl::CPosition(p.left(), p.top(), p.w, p.h);
}

struct Part {
    int place;  // -1: the table's own
    std::string name;
    scl::CPosition at;
};

std::string text(const Part& p) {
    return "place " + std::to_string(p.place) + " " + p.name + " " + text(p.at);
}

// The plates with the names and stacks on them, the board and the pots.
std::vector<Part> namesAndBoard(const CTableGraphicsDataBase& d) {
    std::vector<Part> parts;
    for (std::size_t i = 0; i < d.seats.size(); ++i) {
        const int place = static_cast<int>(i);
        parts.push_back({place, "plate", d.seats[i]});
        parts.push_back({place, "name", placed(d.seats[i].positions.nickTextRect)});
        parts.push_back({place, "stack", placed(d.seats[i].positions.moneyTextRect)});
    }
    const int cardW = d.cardFacesMatrix.cellWidth();
    const int boardW = 5 * cardW + 4 * d.cardParams.tableCardSpace;
    parts.push_back({-1, "board",
                     scl::CPosition(d.boardCardsPoint.x - boardW / 2, d.boardCardsPoint.y, boardW,
                                    d.cardFacesMatrix.cellHeight())});
    const scl::CImageWithPoint& pot = d.potBackgroundImage;
    parts.push_back({-1, "pot", scl::CPosition(pot.x, pot.y, pot.width(), pot.height())});
    for (const scl::CPosition& pots : d.potRects) {
        scl::CPosition withAmount = pots;
        withAmount.h += 14;  // the amount below the chips
        parts.push_back({-1, "pots", withAmount});
    }
    return parts;
}

// Each place's chat balloon, as drawn: its picture at its point.
std::vector<Part> balloons(const CTableGraphicsDataBase& d) {
    std::vector<Part> parts;
    for (std::size_t i = 0; i < d.seats.size(); ++i) {
        const CSeatGraphicsData& seat = d.seats[i];
        const auto& pictures = d.seatTemplate(seat.playerId).chatPopupImages;
        EXPECT_FALSE(pictures.empty() || seat.chatTextPopupRects.empty()) << i;
        if (pictures.empty() || seat.chatTextPopupRects.empty())
            continue;
        scl::CPosition picture = seat.chatImagePopupRect(0);
        picture.w = pictures.front().width();
        picture.h = pictures.front().height();
        const scl::CPosition line = seat.chatTextPopupRect(0);
        // The line is written inside its balloon.
        EXPECT_TRUE(line.x >= picture.x && line.y >= picture.y &&
                    line.x + line.w <= picture.x + picture.w &&
                    line.y + line.h <= picture.y + picture.h)
            << i << " " << text(line) << " in " << text(picture);
        parts.push_back({static_cast<int>(i), "chat balloon", picture});
    }
    return parts;
}

// Each place's bar a showdown names its hand on, with the name over it.
std::vector<Part> handNames(const CTableGraphicsDataBase& d) {
    std::vector<Part> parts;
    for (std::size_t i = 0; i < d.seats.size(); ++i) {
        const CSeatGraphicsData& at = d.seats[i];
        const CSeatTemplate& look = d.seatTemplate(at.playerId);
        const int place = static_cast<int>(i);
        parts.push_back({place, "hand's bar",
                         scl::CPosition(at.combinationOneBarRect.x, at.combinationOneBarRect.y,
                                        look.combinationOneBarImage.width(),
                                        look.combinationOneBarImage.height())});
        parts.push_back({place, "hand's name", placed(at.combinationOneBarTextRect)});
    }
    return parts;
}

// The place whose plate lies nearest the part, -1 when two lie as near.
int nearestPlate(const CTableGraphicsDataBase& d, const scl::CPosition& part) {
    int nearest = -1;
    double best = 1e9;
    for (std::size_t i = 0; i < d.seats.size(); ++i) {
        const double g = gap(part, d.seats[i]);
        if (g < best - 0.5) {
            best = g;
            nearest = static_cast<int>(i);
        } else if (std::abs(g - best) <= 0.5) {
            nearest = -1;
        }
    }
    return nearest;
}

struct TableCase {
    char letter;
    int seats;
};

const TableCase kTables[] = {{'H', 2}, {'H', 3}, {'H', 6}, {'H', 9}, {'O', 6}};

}  // namespace

// After a hand every player at the table may say a line at once: each balloon stands by its own
// plate (touching it, or past the cards, name bar or label that take the plate's sides: over
// them it hid the hand shown down) and lies nearer it than any other, inside the table above
// the chat's strip, and hides no name, stack, board card or pot, no hand's name and no other
// balloon. On the plate it hid the speaker's name and stack.
TEST(TableSeatPlacing, ChatBalloonsStandBesideTheirPlatesClearOfNamesBoardAndEachOther) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(std::string(1, t.letter) + " " + std::to_string(t.seats));
        auto rig = skin.load("/table", t.letter, t.seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        CResLoader& loader = skin.tableSkin().resLoader();
        const scl::CPosition chat = readPosition(loader.findNode("/tablechatselectorpanel/pos"));
        const scl::CPosition window = readPosition(loader.findNode("/table/pos"));
        const std::vector<Part> said = balloons(d);
        ASSERT_EQ(said.size(), d.seats.size());
        std::vector<Part> others = namesAndBoard(d);
        for (const Part& name : handNames(d))
            others.push_back(name);
        for (std::size_t i = 0; i < said.size(); ++i) {
            const Part& balloon = said[i];
            const scl::CPosition& plate = d.seats[static_cast<std::size_t>(balloon.place)];
            EXPECT_LE(gap(balloon.at, plate), 34) << text(balloon);
            EXPECT_EQ(nearestPlate(d, balloon.at), balloon.place) << text(balloon);
            EXPECT_TRUE(balloon.at.x >= 0 && balloon.at.y >= 0 &&
                        balloon.at.x + balloon.at.w <= window.w &&
                        balloon.at.y + balloon.at.h <= chat.y)
                << text(balloon);
            for (const Part& other : others)
                EXPECT_FALSE(overlap(balloon.at, other.at))
                    << text(balloon) << " / " << text(other);
            for (std::size_t j = i + 1; j < said.size(); ++j)
                EXPECT_FALSE(overlap(balloon.at, said[j].at))
                    << text(balloon) << " / " << text(said[j]);
        }
    }
}

// At a showdown each place names its hand on a bar next to its own plate, nearer it than any
// other place's, so that the winner's hand is read at the winner; the bar hides no name, stack,
// board card or pot and no other place's bar. The top places' bars lay by their neighbours.
TEST(TableSeatPlacing, EachHandsNameLiesNextToItsOwnPlate) {
    initEnumConverters();
    vztest::BaseTableSkin skin;
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(std::string(1, t.letter) + " " + std::to_string(t.seats));
        auto rig = skin.load("/table", t.letter, t.seats, vztest::DataKind::Poker);
        ASSERT_TRUE(rig.error.empty()) << rig.error;
        const CTableGraphicsDataBase& d = *rig.data;
        const std::vector<Part> names = handNames(d);
        const std::vector<Part> others = namesAndBoard(d);
        for (const Part& name : names) {
            const scl::CPosition& plate = d.seats[static_cast<std::size_t>(name.place)];
            if (name.name == "hand's bar") {
                EXPECT_LE(gap(name.at, plate), 30) << text(name);
                EXPECT_EQ(nearestPlate(d, name.at), name.place) << text(name);
            }
            for (const Part& other : others)
                EXPECT_FALSE(overlap(name.at, other.at)) << text(name) << " / " << text(other);
            for (const Part& another : names)
                if (another.place != name.place)
                    EXPECT_FALSE(overlap(name.at, another.at))
                        << text(name) << " / " << text(another);
        }
    }
}
