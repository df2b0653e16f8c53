// The standing choices of a poker seat: which option changes and commands reach the room as
// PlayerCommands, and when they stay at the table.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "protocol/records/TableInfo.h"
#include "table/window/TableOptionCommands.h"

namespace table_option_commands_test {

using namespace Zevaz;
using forms::CTableOptionCommands;

// A seat's window without boxes: what the choices send is all there is to see.
class Seat : public forms::ITableOptionCommandsHost {
public:
    void sendCommand(std::int32_t command) override { sent.push_back(command); }
    bool isClientSeated() const override { return seated; }
    const CTableInfoPermanent& table() const override { return record; }
    scl::ICheckBox* box(Box) const override { return nullptr; }
    bool runItTwiceChoice() const override { return runItTwice; }
    bool straddleChoiceOffered() const override { return straddle; }
    bool waitForBigBlindActive() const override { return waitBigBlind; }
    bool option(gui::EGameOption which) const override {
        return which == gui::goAutoPostBlinds ? blinds : which == gui::goAutoStraddle && straddleOn;
    }
    void setOption(gui::EGameOption which, bool value) override {
        if (commands)
            commands->optionChanged(which, value);
    }

    std::vector<std::int32_t> sent;
    CTableOptionCommands* commands = nullptr;
    bool blinds = false;
    bool straddleOn = false;
    bool seated = true;
    bool runItTwice = false;
    bool straddle = false;
    bool waitBigBlind = false;
    CTableInfoPermanent record;
};

TEST(TableOptionCommands, OptionsReachTheRoomOnlyWhereTheyApply) {
    const struct {
        const char* name;
        gui::EGameOption option;
        bool value;
        bool seated;
        bool runItTwice;
        bool straddle;
        std::vector<std::int32_t> sent;
    } cases[] = {
        {"muck on", gui::goMuckLosingHand, true, true, false, false, {12, 3}},
        {"muck off", gui::goMuckLosingHand, false, true, false, false, {13, 4}},
        {"muck while watching", gui::goMuckLosingHand, true, false, false, false, {}},
        // No box shown: the table has no blinds or antes to post.
        {"blinds without their box", gui::goAutoPostBlinds, true, true, false, false, {}},
        {"antes without their box", gui::goAutoPostAnte, true, true, false, false, {}},
        {"run it twice on", gui::goRunItTwice, true, true, true, false, {17}},
        {"run it twice off", gui::goRunItTwice, false, true, true, false, {18}},
        {"run it twice not offered", gui::goRunItTwice, true, true, false, false, {}},
        {"straddle on", gui::goAutoStraddle, true, true, false, true, {26}},
        {"straddle off", gui::goAutoStraddle, false, true, false, true, {28}},
        {"straddle not offered", gui::goAutoStraddle, true, true, false, false, {}},
        {"bank-up stays at the table", gui::goBankUp, true, true, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seat seat;
        seat.seated = c.seated;
        seat.runItTwice = c.runItTwice;
        seat.straddle = c.straddle;
        CTableOptionCommands commands(seat);
        EXPECT_TRUE(commands.optionChanged(c.option, c.value));
        EXPECT_EQ(seat.sent, c.sent);
    }
    Seat seat;
    CTableOptionCommands commands(seat);
    EXPECT_FALSE(commands.optionChanged(gui::goAnimation, false));
    EXPECT_TRUE(seat.sent.empty());
}

TEST(TableOptionCommands, TheSeatsCommandsFollowTheTable) {
    Seat seat;
    CTableOptionCommands commands(seat);
    commands.setSitOutNextBigBlind(true);
    commands.setSitOutNextBigBlind(false);
    seat.waitBigBlind = true;
    commands.sendWaitForBigBlind();
    seat.waitBigBlind = false;
    commands.sendWaitForBigBlind();
    // Without their boxes there is no choice to tell.
    commands.sendAutoConfirm();
    commands.sendInsurance();
    EXPECT_EQ(seat.sent, (std::vector<std::int32_t>{19, 20, 2, 1}));

    // A tournament seat has neither the next big blind's sit-out nor waiting for it.
    seat.sent.clear();
    seat.record.tour = 7;
    commands.setSitOutNextBigBlind(true);
    commands.sendWaitForBigBlind();
    EXPECT_TRUE(seat.sent.empty());
    // Watching, the wait is nobody's.
    seat.record.tour = 0;
    seat.seated = false;
    commands.sendWaitForBigBlind();
    EXPECT_TRUE(seat.sent.empty());
}

// Sat down, the seat's choices go to the room in their order: the blinds, the wait for the big
// blind, then the straddle where the table offers it (no boxes: no auto-confirm, antes or
// insurance).
TEST(TableOptionCommands, TheSeatedPlayersChoicesGoInTheirOrder) {
    const struct {
        const char* name;
        bool blinds;
        bool waitBigBlind;
        bool straddle;
        bool straddleOn;
        std::vector<std::int32_t> sent;
    } cases[] = {
        {"all on", true, true, true, true, {10, 2, 26}},
        {"all off", false, false, true, false, {11, 1, 28}},
        {"no straddle here", true, false, false, true, {10, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seat seat;
        seat.blinds = c.blinds;
        seat.waitBigBlind = c.waitBigBlind;
        seat.straddle = c.straddle;
        seat.straddleOn = c.straddleOn;
        CTableOptionCommands commands(seat);
        seat.commands = &commands;
        commands.sendSeatedOptions();
        EXPECT_EQ(seat.sent, c.sent);
    }
}

}  // namespace table_option_commands_test
