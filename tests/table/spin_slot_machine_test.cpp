// The spin-and-go prize reel: its order and wrapping as tables, then the panel over a table
// window built offscreen from the base skins, driven by a test clock of the animations
// (screenshots under build/screenshots).

#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QParallelAnimationGroup>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/records/Currency.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/TableDialog.h"
#include "table/window/TableWindowTexts.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CopyFolder.h"
#include "tests/table/base_skins.h"

namespace {

using namespace Zevaz;
using forms::CSpinAndGoSlotMachinePanel;
using kel::base::CStringUtf8;

// The byte count is passed along, so the copy doesn't depend on where a terminating zero stands.
std::string str(const CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

// In the first row 500 leads and the rest follow as 1000, 200, 100. The cap counts the won amount
// too: with a cap of 3, 500 is joined by 900 and 700, and 300 and 100 drop out.
TEST(SpinReel, TheWonAmountComesFirstThenTheOthersFromTheLargest) {
    struct Case {
        std::int64_t won;
        std::vector<std::int64_t> pools;
        std::size_t cap;
        std::vector<std::int64_t> reel;
    };
    const Case cases[] = {
        {500, {100, 500, 1000, 200}, 64, {500, 1000, 200, 100}},
        {500, {500, 100, 500, 200}, 64, {500, 200, 100}},  // both copies left out
        {500, {500}, 64, {500}},
        {500, {}, 64, {500}},                             // not in the list: still first
        {-5, {-10, 7, 0}, 64, {-5, 7, 0, -10}},           // signed order
        {500, {100, 900, 300, 700}, 3, {500, 900, 700}},  // capped, the won amount kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(forms::spinReelAmounts(c.won, c.pools, c.cap), c.reel) << c.won;
}

// Each result differs from y by whole cycles: -528 + 3 * 192 = 48, and 300 - 192 = 108. A label
// may stand as far up as one item above the view, so -48 stays while -60 becomes 132.
TEST(SpinReel, PositionsWrapWithinOneCycle) {
    struct Case {
        int y, item, cycle, view, wrapped;
    };
    const Case cases[] = {
        {0, 48, 192, 48, 0},      // in view
        {-48, 48, 192, 48, -48},  // just above the top: stays
        {-60, 48, 192, 48, 132},  // past the top: below the others
        {-576, 48, 192, 48, 0},   // three cycles up: back in place
        {-528, 48, 192, 48, 48},  // label 1 after three cycles
        {100, 48, 192, 48, 100},  // below the view: brought into the cycle and back
        {300, 48, 192, 48, 108},  // past the cycle
        {-144, 48, 48, 48, 0},    // a one-label reel
        {-500, 48, 0, 48, -500},  // no cycle: left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(forms::wrapReelY(c.y, c.item, c.cycle, c.view), c.wrapped) << c.y;
}

// The animations' clock, moved by the test.
class ManualAnimationClock : public QAnimationDriver {
public:
    // While installed, this driver replaces Qt's own timing for the animations; the destructor
    // gives it back for the tests that follow.
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }
    void advanceBy(qint64 ms) {
        // The time moves before advance(), because the animations read elapsed() during that call.
        m_now += ms;
        advance();
    }
    qint64 elapsed() const override { return m_now; }

private:
    qint64 m_now = 0;
};

// The panel with its close results recorded.
class ProbeSlotMachine : public CSpinAndGoSlotMachinePanel {
public:
    using CSpinAndGoSlotMachinePanel::CSpinAndGoSlotMachinePanel;
    // Notes the code first, then lets the panel close as usual, so the recording changes nothing
    // in its course.
    void onClose(int code) override {
        closes->push_back(code);
        CSpinAndGoSlotMachinePanel::onClose(code);
    }
    // Must be set before the panel can close, since onClose writes through it unchecked; open()
    // does so right after construction.
    std::vector<int>* closes = nullptr;
};

// The tests share one window over a three-seat tournament table. Each calls open() for a panel,
// moves the clock to run the reel, and settles the event loop to let the queued close arrive in
// closes.
class SpinSlotMachineTest : public vztest::NotificationFixture {
protected:
    static constexpr std::uint32_t kTable = 610;
    static constexpr std::uint32_t kTournament = 88;

    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    void SetUp() override {
        CTableInfoPermanent table;
        table.tableId = kTable;
        table.GT = 'H';
        table.PType = 'N';
        table.seats = 3;
        table.name = "Spin table";
        // Ties the table to the tournament stored below, whose id is the same constant. Both
        // records are in their stores before the window is built.
        table.tour = kTournament;
        model->tablesStore().applyTableInfo(gui::tableRecordOf(table));
        CTournamentInfoEx tournament;
        tournament.id = kTournament;
        tournament.MT = 'R';
        tournament.prizeDistribution = 'P';
        tournament.spinTotalPrizeAmount = 5000;
        model->tournamentsStore().applyTournamentDetails(tournament);
        window = std::make_unique<forms::CTableDialog>(model.get(), pump.get(), nullptr, table);
        // The fixture's unique_ptr owns the window, so the window must not delete itself.
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
    }
    // A null panel means the test has already deleted it. Otherwise it goes before its window, and
    // the last settle runs what is still queued while the fixture is alive.
    void TearDown() override {
        if (panel)
            gui::CWidgetZevazDialog::deletePanel(placed);
        panel = nullptr;
        window->destroyWindow();
        vztest::settle();
    }
    // The factory passed to createPanel fills in panel, while placed keeps the returned interface
    // that deletePanel needs later.
    ProbeSlotMachine& open(std::int64_t won, const std::vector<std::int64_t>& pools) {
        placed = window->createPanel(
            window.get(),
            [&]() -> gui::IZevazPanel* {
                panel = new ProbeSlotMachine(forms::tablePanelContext(*window), won, pools);
                panel->closes = &closes;
                // The panel has to outlive its own close: a test still asks it for its animation
                // group afterwards, and TearDown deletes it.
                panel->setDeleteWhenFinished(false);
                return panel;
            },
            true, false);
        EXPECT_NE(placed, nullptr);
        if (placed)
            placed->panelForm().formWindow()->show(true);
        // The animation timer starts on a later turn of the event loop.
        vztest::settle();
        return *panel;
    }
    static void screenshot(QWidget* widget, const char* name) {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(widget, nullptr);
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
    }
    static std::string text(scl::IStatic& label) {
        CStringUtf8 out;
        label.window().getText(out);
        return out.c_str();
    }
    // The tops come in the order of the labels, the won amount first, not in the order they appear
    // on the screen.
    std::vector<int> labelTops() {
        std::vector<int> tops;
        for (std::size_t i = 0; i < panel->labelCount(); ++i)
            tops.push_back(panel->label(i).window().qtWidget()->y());
        return tops;
    }

    // The texts and the clock are declared before the window, so they outlast it.
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    ManualAnimationClock clock;
    std::unique_ptr<forms::CTableDialog> window;
    gui::IZevazPanel* placed = nullptr;
    ProbeSlotMachine* panel = nullptr;
    std::vector<int> closes;
};

TEST_F(SpinSlotMachineTest, TheReelSpinsThreeCyclesAndRestsOnTheWonAmount) {
    // The pools are given unsorted; the reel's order is 5000, 20000, 2500, 1000.
    ProbeSlotMachine& reel = open(5000, {1000, 5000, 20000, 2500});
    ASSERT_EQ(reel.labelCount(), 4u);
    EXPECT_EQ(text(reel.label(0)), str(formatFunds(5000, 'R', true, true, false)));
    EXPECT_EQ(text(reel.label(1)), str(formatFunds(20000, 'R', true, true, false)));
    EXPECT_EQ(text(reel.label(3)), str(formatFunds(1000, 'R', true, true, false)));
    const int item = reel.label(0).window().qtWidget()->height();
    // The fourth label's own slot is 3 * item; less the cycle of 4 * item that gives -item.
    ASSERT_GT(item, 0);
    // Stacked from the view's top; the reel's wrap keeps the last one waiting just above.
    EXPECT_EQ(labelTops(), (std::vector<int>{0, item, 2 * item, -item}));
    EXPECT_EQ(reel.reelHeight(), 4 * item);
    ASSERT_TRUE(reel.isSpinning());

    clock.advanceBy(1500);
    // Only the test moves the clock, so the time can be compared exactly.
    EXPECT_EQ(reel.animationGroup()->currentTime(), 1500);
    screenshot(window->qtWidget(), "spin_slot_machine_spinning.png");
    EXPECT_NE(labelTops(), (std::vector<int>{0, item, 2 * item, -item}));
    for (int top : labelTops())
        EXPECT_TRUE(top >= -item && top <= reel.reelHeight()) << top;
    EXPECT_NE(reel.label(0).window().qtWidget()->graphicsEffect(), nullptr) << "blurred";

    // Brings the total to 1500 + 6500 = 8000 ms, by which the spin has ended.
    clock.advanceBy(6500);
    EXPECT_FALSE(reel.isSpinning());
    // At rest the last label is at 3 * item instead of -item, one full cycle lower.
    EXPECT_EQ(labelTops(), (std::vector<int>{0, item, 2 * item, 3 * item}));
    EXPECT_EQ(reel.label(0).window().qtWidget()->graphicsEffect(), nullptr) << "sharp";
    screenshot(window->qtWidget(), "spin_slot_machine_at_rest.png");
    EXPECT_TRUE(closes.empty()) << "the close is queued";
    vztest::settle();
    EXPECT_EQ(reel.animationGroup(), nullptr) << "the group deleted itself";
    // Comparing the whole list also shows that the panel closed just once.
    EXPECT_EQ(closes, std::vector<int>{CSpinAndGoSlotMachinePanel::kDoneResult});
}

TEST_F(SpinSlotMachineTest, StoppingEarlyClosesWithTheSameResult) {
    // With no pools the won amount is the only label.
    ProbeSlotMachine& reel = open(5000, {});
    ASSERT_EQ(reel.labelCount(), 1u);
    clock.advanceBy(500);
    reel.stopAnimation();
    EXPECT_FALSE(reel.isSpinning());
    vztest::settle();
    EXPECT_EQ(closes, std::vector<int>{CSpinAndGoSlotMachinePanel::kDoneResult});
}

TEST_F(SpinSlotMachineTest, TheWindowGoingMidSpinLeavesNoCallbackBehind) {
    open(5000, {100, 200});
    clock.advanceBy(500);
    // A QPointer turns null when its object is destroyed, which a plain pointer couldn't show.
    QPointer<QParallelAnimationGroup> group = panel->animationGroup();
    ASSERT_FALSE(group.isNull());
    gui::CWidgetZevazDialog::deletePanel(placed);
    // Keeps TearDown from deleting the panel a second time.
    panel = nullptr;
    EXPECT_TRUE(group.isNull()) << "the reel went with the panel";
    // Runs well past the spin's end, so a callback left behind would have its chance to add a
    // second code.
    clock.advanceBy(8000);
    vztest::settle();
    EXPECT_EQ(closes, std::vector<int>{-1}) << "only the close of its going";
}

TEST_F(SpinSlotMachineTest, AReelWithoutHeightShowsNothingAndCloses) {
    // The base table skin with a zero-height prize label.
    vztest::CTempDir folder("vz-spin-skin-");
    const QString copy = QString::fromStdString(folder.path().string());
    // The skin is changed in a temporary copy, so the built one stays as it is for other tests.
    vztest::copyFolder(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"), copy);
    QFile res(copy + "/res.xml");
    ASSERT_TRUE(res.open(QIODevice::ReadOnly));
    QByteArray xml = res.readAll();
    res.close();
    const QByteArray from = "<st_prize><pos x=\"116\" y=\"23\" w=\"232\" h=\"46\" abs";
    // If the skin's text no longer matches, the test stops here instead of running on a label of
    // normal height.
    ASSERT_TRUE(xml.contains(from));
    xml.replace(from, "<st_prize><pos x=\"116\" y=\"0\" w=\"232\" h=\"0\" abs");
    // The new text is two bytes shorter, so the old contents must be cut off or their tail would
    // remain.
    ASSERT_TRUE(res.open(QIODevice::WriteOnly | QIODevice::Truncate));
    res.write(xml);
    res.close();
    // The skin is switched before open(), since the panel takes its label's size from it when it
    // is built.
    gui::tableSkinsManagers().getManager(kTable)->setSkin(copy.toUtf8().constData());

    ProbeSlotMachine& reel = open(5000, {100, 200});
    EXPECT_EQ(reel.reelHeight(), 0);
    EXPECT_FALSE(reel.isSpinning());
    for (std::size_t i = 0; i < reel.labelCount(); ++i)
        EXPECT_TRUE(reel.label(i).window().isHidden());
    vztest::settle();
    // With nothing to spin the panel still reports the usual result, so its close looks the same
    // as after a full spin.
    EXPECT_EQ(closes, std::vector<int>{CSpinAndGoSlotMachinePanel::kDoneResult});
}

}  // namespace
