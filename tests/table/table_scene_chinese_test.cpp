// Chinese-poker hands on the poker scene over the base skin's Chinese layout: rows filled face
// down before the showdown, points boxes, results boxes for three players, the leaved-cards
// grid, pocket cards, the dragged card, insurance sums, and the recorded "F" hand played to a
// showdown with a screenshot under build/screenshots.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/scene_shot.h"
#include "tests/table/table_skin_rig.h"
#include "tests/table/table_skin_texts.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

// The using lines republish the scene's non-public item maps, so the tests can count items and
// read their keys, positions and texts after a refresh. Rows, labels and points boxes are looked
// up by seat, and each entry pairs an item with its key or row.
class ChineseProbe : public CTableGraphicsScene {
public:
    using CTableGraphicsScene::CTableGraphicsScene;
    using CTableGraphicsScene::m_chineseResultItems;
    using CTableGraphicsScene::m_extraPointsItems;
    using CTableGraphicsScene::m_insuranceValueItem;
    using CTableGraphicsScene::m_leavedCardItems;
    using CTableGraphicsScene::m_pointsTextItems;
    using CTableGraphicsScene::m_rowCardItems;
    using CTableGraphicsScene::m_rowCombinationItems;
    using CTableGraphicsScene::m_rowCombinationTextItems;
    using CTableGraphicsScene::m_rowPointsItems;
    using CTableGraphicsScene::m_rowPointsTextItems;
    using CTableGraphicsScene::m_seatGridItems;
};

// The scene takes an events receiver by pointer. The tests look at the items after a direct call
// and wait for no animation, so the finish notice is dropped.
struct NoEvents : ITableGraphicsSceneEvents {
    void onAnimationGroupFinished(CTableGraphicsSceneBase*) override {}
};

// One table with its scene, ready to draw. A test changes the state or the table data, calls
// refresh or drawClientArrangement, and reads the items from the scene. The letter chooses the
// game: 'F' is the open-face table here and 'N' the classic one. The constructor does not judge
// the skin load, so each test asserts on loaded.error first.
struct ChineseRig {
    explicit ChineseRig(char letter, int seats) : texts(skin.tableSkin()) {
        initEnumConverters();
        loaded = skin.load("/table_chinese", letter, seats, vztest::DataKind::Poker);
        CTableInfo table;
        table.tableId = 77;
        table.GT = letter;
        table.PType = 'F';
        table.seats = static_cast<std::uint32_t>(seats);
        table.MT = 'D';
        // The helper reads through the rig's model, and the table data keeps a plain pointer to
        // the helper, so the rig has to own all three for as long as the scene draws.
        helper = std::make_unique<CGameDataHelper>(table, 0, tableModelPartsOf(&model), false);
        loaded.data->gameData = helper.get();
        state = std::make_shared<CClientGameState>(static_cast<std::size_t>(seats));
        // Ids run from 500 by seat and names from player0. The result records of the tests name
        // players by these ids, so 501 is the player of seat 1, and the results boxes print these
        // names.
        for (int i = 0; i < seats; ++i) {
            CClientSeat& seat = state->seats[static_cast<std::size_t>(i)];
            seat.id = 500 + static_cast<std::uint32_t>(i);
            seat.nk = kel::base::CStringUtf8(("player" + std::to_string(i)).c_str());
            seat.flags = seat_flags::kDealt;
            seat.stack = 1000;
        }
        // The starting point is a hand before the showdown: the client sits at seat 0 and seat 1
        // is to act, so the client is not arranging cards. Tests move on by setting tableState to
        // 2, or back by setting it to 1.
        state->gameType = letter;
        state->clientIdx = 0;
        state->activeIdx = 1;
        state->tableState = 1;
        // The helper shares this state object rather than a copy, so a change a test makes through
        // rig.state is what the next refresh draws.
        helper->drawingState = state;
        window.resize(loaded.data->width(), loaded.data->height());
        scene = std::make_unique<ChineseProbe>(loaded.data.get(), &texts, &events,
                                               &model.tablesStore());
        scene->createView(&window);
    }
    // The scene holds pointers to the data, texts, events and the model's store, and its view was
    // made on the window. Resetting it in the destructor body ends it before any member is
    // destroyed, whatever their order of declaration.
    ~ChineseRig() { scene.reset(); }

    // The cast holds because the constructor loads the skin with DataKind::Poker.
    CTableGraphicsData& data() { return static_cast<CTableGraphicsData&>(*loaded.data); }
    // A seat without an entry counts as zero cards, so a test can check that rows were removed
    // without the lookup throwing.
    std::size_t rowCards(int seat) const {
        const auto it = scene->m_rowCardItems.find(seat);
        return it == scene->m_rowCardItems.end() ? 0 : it->second.size();
    }
    // Finds a card item by its key in the seat's list. For laid rows the keys count from the back
    // row: 0 to 4 back, 5 to 9 middle, 10 to 12 front. A missing key gives null, but a seat with
    // no entry makes at() throw, so tests check rowCards first where the seat may be empty.
    QGraphicsItem* rowCard(int seat, int key) const {
        for (const auto& entry : scene->m_rowCardItems.at(seat))
            if (entry.second == key)
                return entry.first;
        return nullptr;
    }
    // An item that is null or not a custom text item yields an empty string, the same as an item
    // whose text is empty.
    static QString text(const QGraphicsItem* item) {
        const auto* t = dynamic_cast<const CQtGraphicsCustomTextItem*>(item);
        kel::base::CStringUtf8 value;
        if (t)
            t->text().getText(value);
        return QString::fromUtf8(value.c_str());
    }

    // texts is built from skin in the constructor's initializer list, and members are initialized
    // in order of declaration, so skin has to stay above texts.
    vztest::BaseTableSkin skin;
    vztest::TableSkinTexts texts;
    vztest::LoadedTable loaded;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelper> helper;
    std::shared_ptr<CClientGameState> state;
    QWidget window;
    NoEvents events;
    std::unique_ptr<ChineseProbe> scene;
};

// Builds a hand as a showdown state holds it: the cards front row first, then one group size per
// row. A 13-card hand gets groups 3, 5 and 5. Cards in rest follow the rows and belong to no
// group. Note that the order is the reverse of the item keys, which begin at the back row.
CCardsSet rows(const std::vector<CardCode>& front, const std::vector<CardCode>& middle,
               const std::vector<CardCode>& back, const std::vector<CardCode>& rest = {}) {
    CCardsSet set;
    set.append(front);
    set.append(middle);
    set.append(back);
    set.append(rest);
    set.addGroup(static_cast<std::int32_t>(front.size()));
    set.addGroup(static_cast<std::int32_t>(middle.size()));
    set.addGroup(static_cast<std::int32_t>(back.size()));
    return set;
}

}  // namespace

TEST(TableSceneChinese, ClassicOpponentRowsFaceDownBeforeTheShowdown) {
    ChineseRig rig('N', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    // Thirteen cards of -1 are unknown ones, and no groups are given, so the scene itself has to
    // split them into rows of 5, 5 and 3.
    rig.state->seats[1].cards = CCardsSet(std::vector<CardCode>(13, -1));
    rig.scene->refresh(false);
    ASSERT_EQ(rig.rowCards(1), 13u);
    // Back row (5) lowest, then middle (5), then the front row over the middle three places.
    const scl::CImageMatrix& matrix = rig.data().seatCardsMatrix;
    const int cw = matrix.cellWidth();
    const int ch = matrix.cellHeight();
    // A row's height and the gap below it for its name.
    const int pitch = rig.data().rowPitch(matrix);
    const scl::CPoint origin = rig.data().seatRecord(1).positions.shownCardsRect.topLeft();
    // Keys 0, 5 and 10 are the first cards of the back, middle and front rows. The three front
    // cards take columns 1 to 3 of the five, so key 10 stands one cell in from the left and key 12
    // three cells in.
    EXPECT_EQ(rig.rowCard(1, 0)->pos(), QPointF(origin.x, origin.y + 2 * pitch));
    EXPECT_EQ(rig.rowCard(1, 5)->pos(), QPointF(origin.x, origin.y + pitch));
    EXPECT_EQ(rig.rowCard(1, 10)->pos(), QPointF(origin.x + cw, origin.y));
    EXPECT_EQ(rig.rowCard(1, 12)->pos(), QPointF(origin.x + 3 * cw, origin.y));
    // Face down: every item shows the back cell.
    const QSize size = CTableGraphicsSceneBase::itemPixmapSize(rig.rowCard(1, 0));
    EXPECT_EQ(size, QSize(cw, ch));
    // The opponent's grid is drawn under the rows; no combination labels before the showdown.
    EXPECT_EQ(rig.scene->m_seatGridItems.count(1), 1u);
    EXPECT_TRUE(rig.scene->m_rowCombinationTextItems.empty());

    // The seat folds: its rows go.
    rig.state->seats[1].flags |= Zevaz::seat_flags::kFolded;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.rowCards(1), 0u);
}

// At an open-face table the five cards an opponent holds face down before he sets them lie at
// his open-face place, below his rows, not in his back row as if he had placed them there.
TEST(TableSceneChinese, AnOpenFaceOpponentsUnplacedCardsLieApartFromHisRows) {
    ChineseRig rig('F', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.state->seats[1].cards = CCardsSet(std::vector<CardCode>(5, -1));
    rig.scene->refresh(false);
    ASSERT_EQ(rig.rowCards(1), 5u);
    // The skin gives this place its own record, apart from shownCardsRect where the rows start.
    // Card key stands key cells to the right of it, so key 4 is four cell widths along.
    const scl::CPosition& place = rig.data().seatRecord(1).openFaceCardsRect;
    const int cw = rig.data().seatCardsMatrix.cellWidth();
    for (int key = 0; key < 5; ++key)
        EXPECT_EQ(rig.rowCard(1, key)->pos(), QPointF(place.x + key * cw, place.y)) << key;
}

// At the showdown a fouled hand (its middle row below its front) says so on each row's name,
// where it showed only its rows' losses; a sound hand keeps its plain names.
TEST(TableSceneChinese, AFouledHandSaysSoOnEachRowsName) {
    ChineseRig rig('N', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.state->tableState = 2;
    rig.state->activeIdx = kNoSeat;
    // Ah Ad 2c over Kh Kd 7s 5c 3d over 9h 8h 6h 4h 2h; the sound hand has the pairs swapped.
    const std::vector<CardCode> back = {30, 26, 18, 10, 2};
    // A card code is rank times four plus suit, with the deuce as rank 0. So 46 and 45 are kings
    // (rank 11) and 50 and 49 aces (rank 12). Seat 0 has kings in front of aces and is sound; seat
    // 1 has aces in front of kings and is the fouled hand spelled out above.
    rig.state->seats[0].cards = rows({46, 45, 0}, {50, 49, 23, 12, 5}, back);
    rig.state->seats[1].cards = rows({50, 49, 0}, {46, 45, 23, 12, 5}, back);
    // One line per seat in seat order, and within a line one name per row, front to back, parted
    // by tabs. The names carry no mark of a foul, so the prefix expected below has to come from
    // the cards.
    rig.state->highCName =
        "Kings\tAces\tFlush\n"
        "Aces\tKings\tFlush";
    rig.scene->refresh(false);
    // Collects a seat's three names by row number, so the comparison does not hang on the order in
    // which the scene keeps its items.
    const auto names = [&](int seat) {
        QStringList out = {"", "", ""};
        for (const auto& [item, row] : rig.scene->m_rowCombinationTextItems.at(seat))
            out[row] = ChineseRig::text(item);
        return out.join(" | ").toStdString();
    };
    EXPECT_EQ(names(0), "Kings | Aces | Flush");
    EXPECT_EQ(names(1), "Fouled: Aces | Fouled: Kings | Fouled: Flush");
}

TEST(TableSceneChinese, ShowdownLabelsAndPointsBoxes) {
    ChineseRig rig('F', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.state->tableState = 2;
    rig.state->activeIdx = kNoSeat;
    rig.state->seats[1].cards = rows({0, 4, 8}, {12, 16, 20, 24, 28}, {32, 36, 40, 44, 48});
    // The first line belongs to seat 0 and is left empty, since that seat has no cards here.
    // Without the line break the names would move up to seat 0.
    rig.state->highCName =
        "\n"
        "Three\tStraight\tFlush";
    CChinesePlayerHandResults results(501);
    results.results[0].points = -3;
    results.results[1].points = 0;
    results.results[2].points = 3;
    // Not zero, so that the missing extra-points box checked further down is due to the skin
    // having no picture for it and not to a sum of nothing.
    results.extraPoints = 2;
    rig.state->chinesePlayerResults = {results};
    rig.scene->refresh(false);

    ASSERT_EQ(rig.rowCards(1), 13u);
    // Labels per row (front 0 .. back 2) carry the state's names.
    const auto& labels = rig.scene->m_rowCombinationTextItems.at(1);
    ASSERT_EQ(labels.size(), 3u);
    for (const auto& [item, row] : labels)
        EXPECT_EQ(ChineseRig::text(item), (QStringList{"Three", "Straight", "Flush"}).at(row));
    struct Case {
        int row;
        const char* text;
        QSize picture;
    };
    // The points pictures are chosen by the seat's playerId. Entry 0 of pointsLabels is the
    // picture for a gain and entry 1 the one for a loss.
    const CChinesePointsTexts& points =
        rig.data().chinesePointsTextsOf(rig.data().seatRecord(1).playerId).first;
    const QSize negative(points.pointsLabels[1].image.width(),
                         points.pointsLabels[1].image.height());
    const QSize positive(points.pointsLabels[0].image.width(),
                         points.pointsLabels[0].image.height());
    ASSERT_FALSE(positive.isEmpty());
    // A loss and a gain get their own picture and a signed text. A row of zero points still has
    // both items, but with an empty text and a 1x1 picture, so the lookups below must succeed for
    // it as well.
    for (const Case& c :
         {Case{0, "-3", negative}, Case{1, "", QSize(1, 1)}, Case{2, "+3", positive}}) {
        const auto& boxes = rig.scene->m_rowPointsItems.at(1);
        const auto& texts = rig.scene->m_rowPointsTextItems.at(1);
        const auto box = std::find_if(boxes.begin(), boxes.end(),
                                      [&](const auto& e) { return e.second == c.row; });
        const auto text = std::find_if(texts.begin(), texts.end(),
                                       [&](const auto& e) { return e.second == c.row; });
        ASSERT_NE(box, boxes.end()) << c.row;
        ASSERT_NE(text, texts.end()) << c.row;
        EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(box->first), c.picture) << c.row;
        EXPECT_EQ(ChineseRig::text(text->first), QString(c.text)) << c.row;
    }
    // The skin has no extra-points pictures: no box.
    EXPECT_TRUE(rig.scene->m_extraPointsItems.empty());

    // Back to a new hand: labels and points go.
    rig.state->tableState = 1;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_rowCombinationTextItems.empty());
    EXPECT_TRUE(rig.scene->m_rowPointsItems.empty());
}

// Writes a rectangle as position and size for failure messages: one at 10,20 that is 30 wide and 5
// high reads "10,20 30x5".
std::string boundsText(const QRectF& r) {
    return QString("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// At the showdown of three players each row's name lies in the gap below its own row, over
// no card of any seat, and a name longer than its label shrinks into it rather than running
// past it; each seat's points boxes stand beside its own rows, off every seat's cards.
TEST(TableSceneChinese, RowNamesAndPointsLieOffTheCards) {
    ChineseRig rig('F', 3);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.state->tableState = 2;
    rig.state->activeIdx = kNoSeat;
    // No seat is the client's, so the three hands are drawn as those of a table that is being
    // watched, and the same checks fit each seat.
    rig.state->clientIdx = kNoSeat;
    for (int seat = 0; seat < 3; ++seat)
        rig.state->seats[static_cast<std::size_t>(seat)].cards =
            rows({0 + seat, 4 + seat, 8 + seat}, {12 + seat, 16 + seat, 20 + seat, 24 + seat, 28},
                 {32 + seat, 36 + seat, 40 + seat, 44 + seat, 48 + seat});
    // Longer than its label at the normal font size, which is what forces the name to shrink. It
    // is the back row's name for each of the three seats.
    const QString longest = "a full house, Deuces full of Queens";
    const QString line = "Three\tStraight\t" + longest;
    rig.state->highCName = QStringList{line, line, line}.join("\n").toUtf8().constData();
    std::vector<CChinesePlayerHandResults> results;
    for (int seat = 0; seat < 3; ++seat) {
        CChinesePlayerHandResults r(500 + static_cast<std::uint32_t>(seat));
        // None of the three is zero, because a zero row has a 1x1 picture that would pass the
        // overlap checks without proving anything.
        r.results[0].points = -3;
        r.results[1].points = 2;
        r.results[2].points = 1;
        results.push_back(r);
    }
    rig.state->chinesePlayerResults = results;
    rig.scene->refresh(false);

    // Card rectangles of all seats are gathered first, in scene coordinates, so that a label or
    // box of one seat can be tested against the cards of the others too.
    std::vector<std::pair<int, QRectF>> cards;
    for (int seat = 0; seat < 3; ++seat) {
        ASSERT_EQ(rig.rowCards(seat), 13u) << seat;
        for (const auto& entry : rig.scene->m_rowCardItems.at(seat))
            cards.emplace_back(seat, entry.first->sceneBoundingRect());
    }
    // The block around a seat's cards. Uniting an empty QRectF with a rectangle gives that
    // rectangle, so the block starts at the first card and not at the scene's origin.
    const auto rowsOf = [&](int seat) {
        QRectF block;
        for (const auto& [owner, rect] : cards)
            if (owner == seat)
                block = block.united(rect);
        return block;
    };
    for (int seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        const auto& pictures = rig.scene->m_rowCombinationItems.at(seat);
        const auto& names = rig.scene->m_rowCombinationTextItems.at(seat);
        ASSERT_EQ(pictures.size(), 3u);
        ASSERT_EQ(names.size(), 3u);
        for (const auto& [picture, row] : pictures) {
            const QRectF label = picture->sceneBoundingRect();
            // QRectF::intersects is false for rectangles that merely share an edge, so a label may
            // touch the card above it.
            for (const auto& [owner, card] : cards)
                EXPECT_FALSE(label.intersects(card)) << "row " << row << " of seat " << owner;
            // Right below a card of its own row.
            const QRectF above(label.left(), label.top() - 2, label.width(), 2);
            // The strip is the two units just above the label. Some card of the same seat must
            // reach into it, which rules out a label that avoids the cards by lying far from them.
            EXPECT_TRUE(std::any_of(
                cards.begin(), cards.end(),
                [&](const auto& c) { return c.first == seat && c.second.intersects(above); }))
                << "row " << row;
        }
        for (const auto& [name, key] : names) {
            const auto* text = dynamic_cast<const CQtGraphicsCustomTextItem*>(name);
            ASSERT_NE(text, nullptr);
            // A plain copy, because a name from a structured binding cannot be captured by a
            // lambda before C++20.
            const int row = key;
            const auto picture = std::find_if(pictures.begin(), pictures.end(),
                                              [row](const auto& e) { return e.second == row; });
            ASSERT_NE(picture, pictures.end());
            EXPECT_TRUE(picture->first->sceneBoundingRect().contains(name->sceneBoundingRect()))
                << ChineseRig::text(name).toStdString() << " "
                << boundsText(name->sceneBoundingRect()) << " in "
                << boundsText(picture->first->sceneBoundingRect());
            EXPECT_TRUE(text->text().isAdjustFont());
        }
        const QRectF own = rowsOf(seat);
        for (const auto& [box, row] : rig.scene->m_rowPointsItems.at(seat)) {
            const QRectF at = box->sceneBoundingRect();
            for (const auto& [owner, card] : cards)
                EXPECT_FALSE(at.intersects(card)) << "row " << row << " of seat " << owner;
            // Beside its own rows: level with them and nearer to them than to any other seat's.
            EXPECT_TRUE(at.top() >= own.top() && at.bottom() <= own.bottom()) << row;
            // The horizontal distance between the box and a block of cards, zero when they overlap
            // in x. For a box from 90 to 110 and a block from 130 to 300 the terms are 20, -210
            // and 0, which gives 20.
            const auto gap = [&](const QRectF& block) {
                return std::max({block.left() - at.right(), at.left() - block.right(), 0.0});
            };
            for (int other = 0; other < 3; ++other)
                if (other != seat)
                    EXPECT_LT(gap(own), gap(rowsOf(other))) << "row " << row << ", seat " << other;
        }
    }
}

TEST(TableSceneChinese, ResultsBoxForThreePlayers) {
    ChineseRig rig('F', 3);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.state->tableState = 2;
    // Each record holds two player ids and the points of the first against the second. Seat 0 is
    // first in two of them, so its total is -2 + 5 = 3. A seat that stands second reads the points
    // with the sign turned.
    rig.state->chineseP2PResults = {{500, 501, -2}, {500, 502, 5}, {501, 502, 0}};
    rig.scene->refresh(false);

    ASSERT_EQ(rig.scene->m_chineseResultItems.size(), 3u);
    QGraphicsItem* box = rig.scene->m_chineseResultItems.at(0);
    const scl::CImage& picture = rig.data().results2Opponents;
    EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(box),
              QSize(picture.width(), picture.height()));
    EXPECT_EQ(box->zValue(), 8000);
    // Two opponent lines (name, suffix, points) and the total line (two texts).
    QStringList texts;
    for (QGraphicsItem* child : box->childItems())
        texts << ChineseRig::text(child);
    // The children come in the order they are made: points, name and suffix for each opponent,
    // then the two texts of the total. Opponents' points carry a sign, the total does not.
    EXPECT_EQ(texts, (QStringList{"-2", "player1", ":", "+5", "player2", ":", "Total won", "3"}));
    // Seat 1: -2 reversed to +2 against seat 0, 0 against seat 2; total +2.
    QStringList second;
    for (QGraphicsItem* child : rig.scene->m_chineseResultItems.at(1)->childItems())
        second << ChineseRig::text(child);
    EXPECT_EQ(second, (QStringList{"+2", "player0", ":", "+0", "player2", ":", "Total won", "2"}));
    // One band per line, top to bottom.
    const QList<QGraphicsItem*> children = box->childItems();
    // Children 0, 3 and 6 are the first items of the three lines, and child 7 is the total's
    // number, whose lower edge must still be inside the picture.
    EXPECT_LT(children[0]->pos().y(), children[3]->pos().y());
    EXPECT_LT(children[3]->pos().y(), children[6]->pos().y());
    EXPECT_LT(children[7]->pos().y() + children[7]->boundingRect().height(), picture.height());

    // A folded player has no box and is no opponent of the others.
    rig.state->seats[2].flags |= Zevaz::seat_flags::kFolded;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_chineseResultItems.count(2), 0u);
    ASSERT_EQ(rig.scene->m_chineseResultItems.count(0), 1u);
    // The records that name seat 2 are still in the state, so the fold alone takes that opponent
    // out. Seat 0 is left with one line and gets the picture made for one opponent.
    EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(rig.scene->m_chineseResultItems.at(0)),
              QSize(rig.data().results1Opponent.width(), rig.data().results1Opponent.height()));
    rig.state->tableState = 1;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_chineseResultItems.empty());
}

TEST(TableSceneChinese, LeavedCardsGridHidesSeenCards) {
    ChineseRig rig('F', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CTableGraphicsData& data = rig.data();
    ASSERT_FALSE(data.leavedCardsMatrix.isEmpty());
    data.setChineseLeavedCardsDisplayOption(1);
    data.seenCards = {0, 51, 17};
    rig.scene->refresh(false);
    // The deck's 52 cards less the three seen ones. The items are keyed by card code, so a seen
    // card is missing by its key, while the others keep their cells and do not close up.
    EXPECT_EQ(rig.scene->m_leavedCardItems.size(), 49u);
    for (int seen : {0, 51, 17})
        EXPECT_EQ(rig.scene->m_leavedCardItems.count(seen), 0u) << seen;
    // Card 5 (rank 1, suit 1) keeps its cell.
    QGraphicsItem* five = rig.scene->m_leavedCardItems.at(5);
    const scl::CPoint origin = data.leavedCardsRect.topLeft();
    EXPECT_EQ(five->pos(), QPointF(origin.x + data.leavedCardsMatrix.cellWidth(),
                                   origin.y + data.leavedCardsMatrix.cellHeight()));
    EXPECT_EQ(five->zValue(), 4000 + 1 + 13 + 1);
    // The option off removes the grid.
    data.setChineseLeavedCardsDisplayOption(0);
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_leavedCardItems.empty());
}

// The display option is on here as in the test before, so it is the game letter that keeps the
// grid away.
TEST(TableSceneChinese, ClassicGameHasNoLeavedCardsGrid) {
    ChineseRig rig('N', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.data().setChineseLeavedCardsDisplayOption(1);
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_leavedCardItems.empty());
}

TEST(TableSceneChinese, PocketCardsOverlapWithinTheMaximumWidth) {
    ChineseRig rig('F', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CTableGraphicsData& data = rig.data();
    rig.state->activeIdx = 0;  // the client arranges
    data.cardsExpandChineseRect = scl::CPosition(10, 440, 0, 0);
    data.cardsExpandMaxWidth = 300;
    data.pocketCards.clear();
    // Card i * 4 is the card of rank i in one suit, so the card's place in the hand can be read
    // from its code.
    for (int i = 0; i < 13; ++i)
        data.pocketCards.push_back(i * 4);
    rig.scene->drawClientArrangement();
    ASSERT_EQ(rig.rowCards(0), 13u);
    const int cw = data.ownCardsMatrix.cellWidth();
    const QGraphicsItem* last = rig.rowCard(0, 12);
    const int right = static_cast<int>(last->pos().x()) + cw;
    EXPECT_LE(right, 10 + 300);
    // Thirteen cards take twelve steps and one cell width, and the step is a whole number, so
    // rounding down loses at most 11. With a cell 50 wide the step is 250 / 12 = 20 and the last
    // card ends at 10 + 240 + 50 = 300, ten short of the limit.
    EXPECT_GE(right, 10 + 300 - 11);

    // A dragged card leaves its slot empty and lies above everything else.
    const int step = (300 - cw) / 12;
    // Card 20 is the sixth in the hand, in slot 5. While it is dragged, the other twelve take keys
    // 0 to 11 in order and the dragged card gets key 12, so the count stays at 13.
    data.draggedCard = 4 * 5;
    rig.scene->drawClientArrangement();
    ASSERT_EQ(rig.rowCards(0), 13u);
    QGraphicsItem* dragged = rig.rowCard(0, 12);
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->zValue(), 2147483647.0 + 12);
    for (int key = 0; key < 12; ++key)
        EXPECT_NE(rig.rowCard(0, key)->pos().x(), 10 + 5 * step) << key;
    // The cards after the gap keep their slots though their keys drop by one: key 5 now stands in
    // slot 6.
    EXPECT_EQ(rig.rowCard(0, 5)->pos().x(), 10 + 6 * step);
}

TEST(TableSceneChinese, InsuranceSumsThatCancelShowNothing) {
    ChineseRig rig('F', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    struct Case {
        std::vector<std::int64_t> amounts;
        bool shown;
    };
    // The sum decides, not the number of entries: 5 - 5 is 0 and shows nothing, 5 + 7 is 12 and
    // shows. The cases share one scene, so the last one also proves that an item already shown is
    // taken away again.
    for (const Case& c : {Case{{5, -5}, false}, Case{{5, 7}, true}, Case{{}, false}}) {
        rig.state->insurances = c.amounts;
        rig.scene->refresh(false);
        EXPECT_EQ(rig.scene->m_insuranceValueItem != nullptr, c.shown) << c.amounts.size();
    }
}

// Plays a stored hand through the helper step by step, as opposed to the other tests, which set a
// state by hand. It builds its own parts without ChineseRig because the table's letter and seats
// come from the recording.
TEST(TableSceneChinese, RecordedHandToTheShowdown) {
    initEnumConverters();
    const vztest::CRecordedHand& hand = vztest::chineseFHand();
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table_chinese", static_cast<char>(hand.table.GT),
                            static_cast<int>(hand.table.seats), vztest::DataKind::Poker);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    // The hand goes into the model before the helper is made over it; the helper then steps
    // through the states it finds there.
    vztest::storeHand(model, hand);
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    auto& data = static_cast<CTableGraphicsData&>(*loaded.data);
    data.gameData = &helper;
    data.setChineseLeavedCardsDisplayOption(1);
    vztest::TableSkinTexts texts(skin.tableSkin());
    NoEvents events;
    QWidget window;
    // Declared after all it points to, so it is destroyed first.
    ChineseProbe scene(&data, &texts, &events, &model.tablesStore());
    scene.createView(&window);

    helper.resetCursorToStart(hand.states.front().state->gameId);
    // Each step shows its end state, adds the cards seen so far, draws, then starts the step's
    // animation and stops it at once, so no event loop is needed. The guard bounds the loop should
    // the end event never come.
    for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
        helper.showStepAfterState();
        data.collectSeenCards(helper.drawingState->gameId);
        scene.refresh(false);
        scene.playAnimations(helper.step.event);
        scene.stopAnimation();
        if (helper.step.event.type == anim::kEndData)
            break;
    }
    // The last state shows both hands; the room adds the row names and the results.
    auto showdown = std::make_shared<CClientGameState>(
        static_cast<const CClientGameState&>(*helper.drawingState));
    // The names and results are put into a copy, which leaves the helper's own state of the last
    // step as it was played.
    showdown->tableState = 3;
    showdown->highCName = "Pair\tTwo pair\tStraight\nHigh card\tPair\tFlush";
    showdown->chineseP2PResults = {{showdown->seats[0].id, showdown->seats[1].id, 4}};
    CChinesePlayerHandResults mine(showdown->seats[0].id);
    // The two players' rows mirror each other: a row won by one is lost by the other, and no row
    // is zero, so each has a full box.
    mine.results[0].points = 1;
    mine.results[1].points = 1;
    mine.results[2].points = -1;
    CChinesePlayerHandResults theirs(showdown->seats[1].id);
    theirs.results[0].points = -1;
    theirs.results[1].points = -1;
    theirs.results[2].points = 1;
    showdown->chinesePlayerResults = {mine, theirs};
    helper.drawingState = showdown;
    scene.refresh(false);

    for (int seat : {0, 1}) {
        ASSERT_TRUE(scene.m_rowCardItems.count(seat)) << seat;
        EXPECT_EQ(scene.m_rowCardItems.at(seat).size(), 13u) << seat;
        EXPECT_EQ(scene.m_rowCombinationTextItems.at(seat).size(), 3u) << seat;
        EXPECT_EQ(scene.m_rowPointsItems.at(seat).size(), 3u) << seat;
        ASSERT_EQ(scene.m_chineseResultItems.count(seat), 1u) << seat;
    }
    // The grid no longer offers a card the client has seen.
    ASSERT_FALSE(scene.m_leavedCardItems.empty());
    // The check above that the grid has items matters: with an empty grid these counts would be
    // zero for any card.
    for (const CardCode card : showdown->seats[0].cards.cards())
        EXPECT_EQ(scene.m_leavedCardItems.count(card), 0u) << card;

    vztest::saveSceneShot(scene.graphicsScene(), data.width(), data.height(),
                          "table_scene_stored_chinese");
}

TEST(TableSceneChinese, DiscardsShowDimmedUntilCleared) {
    ChineseRig rig('F', 2);
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CTableGraphicsData& data = rig.data();
    ASSERT_TRUE(data.hasDiscardCardsChinese);
    // Discards are kept among seat 0's row cards, with keys counting up from kDiscardKey, so they
    // do not mix with the keys of the rows.
    data.discardedCards = {4, 8};
    rig.scene->refresh(false);
    for (int key : {CTableGraphicsScene::kDiscardKey, CTableGraphicsScene::kDiscardKey + 1}) {
        QGraphicsItem* item = rig.rowCard(0, key);
        ASSERT_NE(item, nullptr) << key;
        // The alpha runs from 0 to 255 while Qt's opacity runs from 0 to 1, hence the division; an
        // alpha of 51 would give 0.2.
        EXPECT_DOUBLE_EQ(item->opacity(), data.cardParams.combinationAlpha / 255.0);
    }
    EXPECT_EQ(rig.rowCard(0, CTableGraphicsScene::kDiscardKey)->pos(),
              QPointF(data.discardCardsChineseRect.x, data.discardCardsChineseRect.y));
    data.clearDiscardedCards();
    rig.scene->refresh(false);
    // The seat was given no cards in the state, so once the discards are gone nothing is left
    // under it.
    EXPECT_EQ(rig.rowCards(0), 0u);
}
