// The table's texts that belong to no seat: the pause information, as the table window built
// from the base table skin shows it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../services/notification_test_support.h"
#include "game/state/ClientGameState.h"
#include "table/window/TableDialog.h"
#include "tests/table/base_skins.h"

namespace vztest::tablelabels {

using namespace Zevaz;
using kel::base::CStringUtf8;

class TableLabelsTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    void SetUp() override {
        CTableInfoPermanent table;
        table.tableId = 612;
        table.GT = 'H';
        table.PType = 'N';
        table.seats = 6;
        table.name = "Label table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        window = std::make_unique<forms::CTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
    }

    void TearDown() override {
        if (window)
            window->destroyWindow();
        window.reset();
    }

    std::unique_ptr<forms::CTableDialog> window;
};

// Each kind of pause names itself (the pre-add-on break, which the base skin does not word, as
// the break before the tournament's); an unnamed pause counts its seconds down, and only a
// count above zero runs the countdown; an administrator's pause (negative seconds) says so;
// a rabbit hunt the desk already runs keeps its text hidden.
TEST_F(TableLabelsTest, ThePauseLabelSaysWhyTheTableWaits) {
    struct Case {
        std::int32_t type;
        std::int32_t seconds;
        bool rabbitHunting;
        const char* text;
        bool shown;
        bool countsDown;
    };
    const Case cases[] = {
        {'B', 0, false, "A break follows this hand", true, false},
        {'Z', 0, false, "Break: 00:00:00", true, false},
        {'Z', 3725, false, "Break: 01:02:05", true, true},
        {'Z', -5, false, "The table is paused by the administrator", true, false},
        {'r', 0, false, "Rabbit hunting", true, false},
        {'r', 0, true, "Rabbit hunting", false, false},
    };
    scl::IWindow& label = window->pauseInfoStatic().window();
    ASSERT_TRUE(label.isCreated());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.type)) + " " + std::to_string(c.seconds));
        window->killTimer(gui::CTableDialogBase::kPauseTimer);
        CClientGameState state(6);
        state.tableId = 612;
        state.tablePauseType = c.type;
        state.pausedSec = c.seconds;
        state.desk.rh = c.rabbitHunting;
        window->labels().showPauseInfo(state);
        CStringUtf8 text;
        label.getText(text);
        EXPECT_EQ(std::string(text.c_str()), c.text);
        EXPECT_EQ(!label.isHidden(), c.shown);
        EXPECT_EQ(window->findTimer(gui::CTableDialogBase::kPauseTimer) != nullptr, c.countsDown);
    }
}

}  // namespace vztest::tablelabels
