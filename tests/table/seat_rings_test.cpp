// The rings of an acting seat over the base table skin, at every place of every layout (each
// game family, each seat count): the turn mark and the player's colour label both ring the
// plate, through both beats of the turn's blink, whether the client watches, sits at the
// bottom place or sits at another seat with the table turned; and the mark gliding to the next
// player lands on his plate.
#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "tests/table/table_skin_rig.h"
#include "tests/table/table_skin_texts.h"
#include "tests/table/turn_mark_pass.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace vztest::seatrings {

// The using lines turn the scene's inherited layer maps public, and the inherited constructors let
// one probe wrap both the poker and the rummy scene without code of its own.
template <class Scene>
class RingsProbe : public Scene {
public:
    using CTableGraphicsSceneBase::m_activeSeatItems;
    using CTableGraphicsSceneBase::m_seatBaseItems;
    using CTableGraphicsSceneBase::m_seatFrameItems;
    using CTableGraphicsSceneBase::m_seatStatusTextItems;
    using Scene::Scene;
};

// The listener the scene is built with. It ignores the end of an animation group, so nothing in
// these tests depends on that call.
struct NoEvents : ITableGraphicsSceneEvents {
    void onAnimationGroupFinished(CTableGraphicsSceneBase*) override {}
};

// A colour label no picture of the skin has.
constexpr scl::ColorWord kLabel = 0xFFFF00FFu;

// The casts cut fractions off, so a failure message can show two equal rectangles that differ by
// less than one unit: 10.6 prints as 10.
std::string rectText(const QRectF& r) {
    return std::to_string(int(r.x())) + "," + std::to_string(int(r.y())) + " " +
           std::to_string(int(r.width())) + "x" + std::to_string(int(r.height()));
}

// The scene item of a seat in a layer, or null.
QGraphicsItem* itemOf(const CTableGraphicsSceneBase::ItemMap& layer, int seat) {
    // A lookup with find adds no entry, so asking for a seat without an item leaves the layer and
    // its size as they were.
    const auto it = layer.find(seat);
    return it == layer.end() ? nullptr : it->second;
}

struct Case {
    const char* layout;
    char game;
    int seats;
};

// One table of a case: the loaded layout, a helper of its game, every seat dealt in and
// labelled, and the scene that draws it.
class RingsTable {
public:
    // A failed load returns before the helper, the state and the scene exist, so a test must check
    // error() before it calls any other accessor. m_texts is built from m_skin, which is why
    // m_skin is declared first.
    RingsTable(const Case& c, std::uint32_t client) : m_texts(m_skin.tableSkin()) {
        initEnumConverters();
        // The layout's path decides the family, not the game letter: V and W both take the rummy
        // branch. The data kind, helper, state and scene must all follow this one flag, since the
        // scene is later given the data through an unchecked cast.
        const bool rummy = std::string(c.layout) == "/table_rummy";
        m_loaded = m_skin.load(c.layout, c.game, c.seats,
                               rummy ? vztest::DataKind::Rummy : vztest::DataKind::Poker);
        if (!m_loaded.error.empty())
            return;
        CTableInfo info;
        info.tableId = 141;
        info.GT = c.game;
        info.PType = 'P';
        info.MT = 'R';
        info.seats = static_cast<std::uint32_t>(c.seats);
        info.smallBlind = 10;
        info.bigBlind = 20;
        const auto count = static_cast<std::size_t>(c.seats);
        if (rummy) {
            m_helper =
                std::make_unique<CGameDataHelperRummy>(info, 0, tableModelPartsOf(&m_model), false);
            m_state = std::make_shared<CRummyClientGameState>(count);
        } else {
            m_helper =
                std::make_unique<CGameDataHelper>(info, 0, tableModelPartsOf(&m_model), false);
            m_state = std::make_shared<CClientGameState>(count);
        }
        CTableGraphicsDataBase& d = *m_loaded.data;
        // The graphics data only borrows the helper, which this table owns. It is set before the
        // scene is made, because drawing reads the game through it.
        d.gameData = m_helper.get();
        for (int s = 0; s < c.seats; ++s) {
            CClientSeat& seat = m_state->seats[static_cast<std::size_t>(s)];
            // Ids and names differ from seat to seat: seat 2 gets id 302 and the name Player3.
            seat.id = 300 + static_cast<std::uint32_t>(s);
            seat.nk = kel::base::CStringUtf8("Player") + kel::base::CStringUtf8::fromInt64(s + 1);
            seat.flags = seat_flags::kDealt;
            seat.stack = 123456;
        }
        m_state->gameType = c.game;
        m_state->tableState = 1;
        // The turn of the table follows from this index: with a preferred place of 3, a client at
        // seat 5 gives a rotation of 3 - 5 = -2. A watching client, or a layout with a negative
        // preferred place, keeps the rotation the data was loaded with.
        m_state->clientIdx = client;
        // The helper is given the same state object the tests change through state(), so a new
        // active seat needs only a refresh to be drawn.
        m_helper->drawingState = m_state;
        // A seated client is drawn at the layout's own place, the table turned to bring him
        // there.
        if (client != kNoSeat && d.preferredClientPlace >= 0)
            d.seatRotation = d.preferredClientPlace - static_cast<int>(client);
        // All the seats are labelled, not just one, because the tests make each seat in turn the
        // acting one and look for its label.
        for (int s = 0; s < c.seats; ++s)
            d.updateSeatFrame(s, kLabel);
        // The window takes the layout's full size before the scene puts its view into it.
        m_window.resize(d.width(), d.height());
        if (rummy)
            m_scene = makeScene<CTableGraphicsSceneRummy>(
                static_cast<CTableGraphicsDataRummy*>(m_loaded.data.get()));
        else
            m_scene = makeScene<CTableGraphicsScene>(m_loaded.data.get());
    }
    // The scene holds pointers to the graphics data, texts, events, tables store and window kept
    // here, so it goes before any of them. The pointers in m_probe lead into the scene and end
    // with it.
    ~RingsTable() { m_scene.reset(); }
    // A copy's scene and probe would still point at the members of the first table, so copying is
    // ruled out.
    RingsTable(const RingsTable&) = delete;
    RingsTable& operator=(const RingsTable&) = delete;

    const std::string& error() const { return m_loaded.error; }
    CTableGraphicsDataBase& data() { return *m_loaded.data; }
    CClientGameStateBase& state() { return *m_state; }
    const std::shared_ptr<CClientGameStateBase>& statePtr() const { return m_state; }
    CGameDataHelperBase& helper() { return *m_helper; }
    CTableGraphicsSceneBase& scene() { return *m_scene; }

    // These accessors take a seat's index in the game state, not its place on the screen, so they
    // hold when the table is turned. They return null when the layer has no item for the seat.
    QGraphicsItem* plate(int seat) const { return itemOf(*m_probe.plates, seat); }
    QGraphicsItem* mark(int seat) const { return itemOf(*m_probe.marks, seat); }
    QGraphicsItem* frame(int seat) const { return itemOf(*m_probe.frames, seat); }
    // Counts the whole layer, so a mark left behind on an earlier acting seat shows up as one too
    // many.
    std::size_t markCount() const { return m_probe.marks->size(); }
    bool hasStatusText(int seat) const { return m_probe.statusTexts->count(seat) != 0; }

private:
    // Pointers to the scene's own maps, not copies: after each refresh the accessors see the new
    // items without being set up again.
    struct Layers {
        const CTableGraphicsSceneBase::ItemMap* plates = nullptr;
        const CTableGraphicsSceneBase::ItemMap* marks = nullptr;
        const CTableGraphicsSceneBase::ItemMap* frames = nullptr;
        const CTableGraphicsSceneBase::TextMap* statusTexts = nullptr;
    };

    // The layers must be noted here, while the probe's full type is known. The caller gets a
    // pointer to the base scene, through which these maps can't be reached.
    template <class Scene, class Data>
    std::unique_ptr<CTableGraphicsSceneBase> makeScene(Data* data) {
        auto scene =
            std::make_unique<RingsProbe<Scene>>(data, &m_texts, &m_events, &m_model.tablesStore());
        scene->createView(&m_window);
        m_probe = {&scene->m_seatBaseItems, &scene->m_activeSeatItems, &scene->m_seatFrameItems,
                   &scene->m_seatStatusTextItems};
        return scene;
    }

    // The order of the members matters: each is built after those it uses, and the scene comes
    // after everything it points to.
    vztest::BaseTableSkin m_skin;
    vztest::TableSkinTexts m_texts;
    vztest::LoadedTable m_loaded;
    cdm::CClientDataModel m_model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelperBase> m_helper;
    std::shared_ptr<CClientGameStateBase> m_state;
    NoEvents m_events;
    QWidget m_window;
    std::unique_ptr<CTableGraphicsSceneBase> m_scene;
    Layers m_probe;
};

// Every layout of the base table skin, through a game of each family that uses it.
const Case kCases[] = {
    {"/table", 'H', 2},         {"/table", 'H', 3},         {"/table", 'H', 6},
    {"/table", 'H', 9},         {"/table", 'O', 6},         {"/table", 'S', 6},
    {"/table", 'R', 6},         {"/table", 'D', 6},         {"/table_chinese", 'F', 2},
    {"/table_chinese", 'N', 3}, {"/table_chinese", 'F', 4}, {"/table_rummy", 'V', 2},
    {"/table_rummy", 'W', 6},
};

std::string caseName(const Case& c, std::uint32_t client) {
    return std::string(c.layout) + " " + c.game + " " + std::to_string(c.seats) +
           " seats, client " +
           (client == kNoSeat ? std::string("watching") : "at seat " + std::to_string(client));
}

// The client watching, at seat 0, and at the last seat (the table turned).
std::vector<std::uint32_t> clients(const Case& c) {
    // A two-seat table gives watching, seat 0 and seat 1, so both seats are covered; a six-seat
    // one gives watching, 0 and 5.
    return {kNoSeat, 0, static_cast<std::uint32_t>(c.seats - 1)};
}

}  // namespace vztest::seatrings

using namespace vztest::seatrings;

// Each case is built anew for each of its three clients, then each seat acts for two beats. A
// missing item ends the test, while a misplaced one is reported and the run goes on.
TEST(SeatRings, TheActingSeatsTurnMarkAndColourLabelRingItsPlate) {
    for (const Case& c : kCases) {
        for (const std::uint32_t client : clients(c)) {
            SCOPED_TRACE(caseName(c, client));
            RingsTable table(c, client);
            ASSERT_TRUE(table.error().empty()) << table.error();
            for (int active = 0; active < c.seats; ++active) {
                table.state().activeIdx = static_cast<std::uint32_t>(active);
                // The blink timer's two beats: highlighted, then plain.
                for (const bool beat : {true, false}) {
                    // The beat is set by hand, so the test waits for no timer.
                    table.data().activeSeatBlinkOn = beat;
                    // Confirms that the flag really switches the highlight; otherwise both beats
                    // would check the same picture.
                    ASSERT_EQ(table.data().isSeatHighlighted(table.state(), active), beat);
                    table.scene().refresh(false);
                    QGraphicsItem* plate = table.plate(active);
                    ASSERT_NE(plate, nullptr) << active;
                    const QRectF at = plate->sceneBoundingRect();
                    ASSERT_FALSE(at.isEmpty()) << active;
                    // Open-face players all place their cards at once: each is marked.
                    EXPECT_EQ(table.markCount(), c.game == 'N' ? std::size_t(c.seats) : 1u)
                        << active;
                    QGraphicsItem* mark = table.mark(active);
                    ASSERT_NE(mark, nullptr) << "seat " << active << " beat " << beat;
                    // Bounding boxes in scene coordinates are compared, so the items may have
                    // different parents. A mark exactly as large as the plate passes too.
                    EXPECT_TRUE(mark->sceneBoundingRect().contains(at))
                        << "the turn mark of seat " << active << " at "
                        << rectText(mark->sceneBoundingRect()) << " off its plate at "
                        << rectText(at) << ", beat " << beat;
                    // The label is looked up on both beats, so one that gives way to the highlight
                    // on either of them fails.
                    QGraphicsItem* frame = table.frame(active);
                    ASSERT_NE(frame, nullptr)
                        << "seat " << active << " lost its colour label, beat " << beat;
                    EXPECT_TRUE(frame->sceneBoundingRect().contains(at))
                        << "the colour label of seat " << active << " at "
                        << rectText(frame->sceneBoundingRect()) << " off its plate at "
                        << rectText(at) << ", beat " << beat;
                }
            }
        }
    }
}

TEST(SeatRings, TheTurnMarkPassesToTheNextPlayersPlate) {
    for (const Case& c : kCases) {
        for (const std::uint32_t client : clients(c)) {
            SCOPED_TRACE(caseName(c, client));
            RingsTable table(c, client);
            ASSERT_TRUE(table.error().empty()) << table.error();
            CTableGraphicsSceneBase& scene = table.scene();
            for (int active = 0; active < c.seats; ++active) {
                // The last seat passes to the first: with six seats, 5 gives (5 + 1) % 6 = 0.
                const int next = (active + 1) % c.seats;
                table.state().activeIdx = static_cast<std::uint32_t>(active);
                // Draws the mark at the giving seat first, so that the pass has somewhere to start
                // from.
                scene.refresh(false);
                ASSERT_NE(table.plate(next), nullptr) << next;
                const QRectF plate = table.plate(next)->sceneBoundingRect();
                const std::optional<QRectF> mark =
                    vztest::passTurnMark(scene, table.helper(), table.statePtr(), active, next);
                ASSERT_TRUE(mark) << active;
                // One unit of slack on each side allows for rounding at the end of the glide: a
                // mark whose left edge is at 100.6 still covers a plate starting at 100.
                EXPECT_TRUE(mark->adjusted(-1, -1, 1, 1).contains(plate))
                    << "the mark passed from seat " << active << " stands at " << rectText(*mark)
                    << " off the plate of seat " << next << " at " << rectText(plate);
            }
        }
    }
}

// A disconnected player's seat says so, except while the action the room played for him is
// shown there: the action's text would be covered.
TEST(SeatRings, ADisconnectedSeatsStatusTextGivesWayToItsAction) {
    // Three refreshes of one table, whose order matters: the same fold keeps the status text away
    // when it comes first, but doesn't remove a text that is already up. Seat 2 is neither the
    // client's seat nor the acting one.
    RingsTable table({"/table", 'H', 6}, 0);
    ASSERT_TRUE(table.error().empty()) << table.error();
    table.state().seats[2].flags |= seat_flags::kConnectionGone;
    table.state().activeIdx = 4;
    // The list needs an entry for seat 2 before it can be written by index.
    table.data().seatActions.resize(6);
    table.data().seatActions[2] = {1, "Fold"};
    table.scene().refresh(false);
    EXPECT_FALSE(table.hasStatusText(2));
    table.data().seatActions[2] = {};
    table.scene().refresh(false);
    EXPECT_TRUE(table.hasStatusText(2));
    table.data().seatActions[2] = {1, "Fold"};
    table.scene().refresh(false);
    EXPECT_TRUE(table.hasStatusText(2)) << "a status text already shown stays";
}
