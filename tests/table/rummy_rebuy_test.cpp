// A rummy tournament table's rebuys, as the poker window's: the entry's status shows the
// rebuys left and the rebuy countdown with the automatic boxes, the boxes' commands take the
// room's answer, and the context menu offers the double rebuy where the tournament sells one
// (screenshot under build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "controls/menu/Menu.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/state/RummyClientGameState.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableRebuyArea.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;
using Ids = forms::CPokerActionAreaIds;

class RummyRebuyWindow : public forms::CTableDialogRummy {
public:
    using forms::CTableDialogRummy::CTableDialogRummy;
    int answer = scl::kBoxYes;
    std::vector<std::string> questions;
    int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        questions.push_back(text.c_str());
        return answer;
    }
    void messageBoxAsync(int, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                         const CStringUtf8&, bool, scl::ModalCallback) override {
        questions.push_back(text.c_str());
    }
};

class RummyRebuyTest : public PokerActionsTest {
protected:
    static constexpr std::uint32_t kTournament = 970;

    // A running rummy rebuy tournament (double rebuys and an add-on as the flags say) whose
    // player may rebuy twice more within 200 seconds.
    void storeTournament(std::uint32_t flags, std::uint32_t countLimit, std::int32_t left) {
        addRebuyTournament(kTournament, 0);
        CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(kTournament);
        tournament.tournamentFlags = flags;
        tournament.numRebuyAllowed = countLimit;
        tournament.rebuyHiChipsAmountThreshold = 2000;
        model->tournamentsStore().applyTournamentDetails(tournament);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = true;
        status.isRebuyPeriodActive = true;
        status.numberOfRebuyAllowed = left;
        status.secondsToRebuyPeriodEnd = 200;
        status.receivedAt = static_cast<cdm::TournamentTime>(model->tournamentTimeNow());
        model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    }

    // The logged-in player seated at seat 0 of a rummy table of the tournament (0: a cash
    // table), with 1500 chips.
    void openSeated(std::uint32_t tournament) {
        model->setPlayerId(kPlayer);
        CTableInfo table = roomTable(0, 'N', 'A');
        table.tour = tournament;
        model->tablesStore().applyTableInfo(table);
        rummy = std::make_unique<RummyRebuyWindow>(model.get(), pump.get(), nullptr, table);
        rummy->setDeleteWhenFinished(false);
        rummy->setOption(gui::goAnimation, false);
        rummy->openTable(table, 0, false);
        rummy->createTopLevel(nullptr);
        ASSERT_TRUE(rummy->isCreated());
        rummy->show(true);
        auto state = std::make_shared<CRummyClientGameState>(6);
        state->tableId = kTable;
        state->gameId = 97001;
        state->clientIdx = 0;
        state->seats[0].id = kPlayer;
        state->seats[0].flags = 0x2;
        state->seats[0].stack = 1500;
        state->seats[1].id = kPlayer + 1;
        state->seats[1].flags = 0x2;
        state->seats[1].stack = 2500;
        rummy->gameData()->drawingState = state;
        seated = state;
    }

    void TearDown() override {
        rummy.reset();
        PokerActionsTest::TearDown();
    }

    scl::ICheckBox* box(int id) const {
        scl::IWindow* found = rummy->findChildById(id);
        return found ? dynamic_cast<scl::ICheckBox*>(found) : nullptr;
    }

    std::unique_ptr<RummyRebuyWindow> rummy;
    std::shared_ptr<CRummyClientGameState> seated;
};

// The entry's status (kind 40) of the table's tournament shows what the player may buy now:
// the rebuys left, the countdown and the automatic boxes (the add-on's once the tournament
// sells one).
TEST_F(RummyRebuyTest, TheEntryStatusShowsTheRebuysLeftTheCountdownAndTheAutomaticBoxes) {
    storeTournament(0x1000, 3, 5);
    openSeated(kTournament);
    forms::CTableRebuyArea& area = rummy->rebuyArea();
    ASSERT_TRUE(area.rebuyNumber().window().isCreated());
    ASSERT_TRUE(box(Ids::kAutoRebuyBox) && box(Ids::kAutoRebuy2xBox) && box(Ids::kAutoAddOnBox));
    const struct {
        const char* name;
        std::uint32_t flags;
        std::uint32_t countLimit;
        std::int32_t left;
        const char* number;
        bool twice;
        bool addOn;
    } cases[] = {
        {"no count limit", 0x1000 | 0x2000, 0, 2, "Unlimited", true, false},
        {"one rebuy left: no double rebuy", 0x1000 | 0x2000, 3, 1, "1", false, false},
        {"rebuys only", 0x1000, 3, 2, "2", false, false},
        {"rebuys, double rebuys and an add-on", 0x1000 | 0x2000 | 0x4000, 3, 2, "2", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeTournament(c.flags, c.countLimit, c.left);
        const cdm::CNotification status(cdm::ntTournamentEntryStatusUpdated, kTournament, nullptr);
        rummy->onNotification(&status);
        EXPECT_TRUE(area.rebuyNumber().window().isVisible());
        EXPECT_TRUE(area.rebuyTimer().window().isVisible());
        EXPECT_EQ(std::string(area.rebuyNumber().window().text().c_str()), c.number);
        EXPECT_EQ(std::string(area.rebuyTimer().window().text().c_str()),
                  std::string(formatDurationShort(200, *rummy).c_str()));
        EXPECT_TRUE(box(Ids::kAutoRebuyBox)->window().isVisible());
        EXPECT_EQ(box(Ids::kAutoRebuy2xBox)->window().isVisible(), c.twice);
        EXPECT_EQ(box(Ids::kAutoAddOnBox)->window().isVisible(), c.addOn);
        if (c.addOn) {
            vztest::settle();
            const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
            QDir().mkpath(dir);
            EXPECT_TRUE(rummy->qtWidget()->grab().toImage().save(dir + "/rummy_window_rebuys.png"));
        }
    }
    // No longer allowed to rebuy: the area goes.
    cdm::CTournamentEntryStatus over;
    model->tournamentsStore().setEntryStatus(kTournament, 0, over);
    const cdm::CNotification status(cdm::ntTournamentEntryStatusUpdated, kTournament, nullptr);
    rummy->onNotification(&status);
    EXPECT_FALSE(area.rebuyNumber().window().isVisible());
    EXPECT_FALSE(box(Ids::kAutoRebuyBox)->window().isVisible());
}

// An automatic box's click sends its tournament command; the room's answer (kind 44 done, 45
// refused) enables the boxes again, and a refusal puts the clicked box back.
TEST_F(RummyRebuyTest, TheAutomaticBoxesTakeTheRoomsAnswerToTheirCommands) {
    storeTournament(0x1000 | 0x2000 | 0x4000, 3, 2);
    pump->resume();
    std::atomic<std::int32_t> code{0};
    const vztest::CScopedHandler answering(game, 183, vztest::CTestRoom::answersWithCode(code));
    openSeated(kTournament);
    rummy->rebuyArea().updateRebuyInfo();
    const struct {
        const char* name;
        int box;
        std::int32_t answer;
        std::uint32_t command;
        bool checked;  // the clicked box after the answer
    } cases[] = {
        {"automatic rebuy on", Ids::kAutoRebuyBox, 0, 1, true},
        {"automatic double rebuy on", Ids::kAutoRebuy2xBox, 0, 2, true},
        {"automatic double rebuy off", Ids::kAutoRebuy2xBox, 0, 3, false},
        {"automatic add-on on, refused", Ids::kAutoAddOnBox, 7, 4, false},
        {"automatic rebuy on, refused", Ids::kAutoRebuyBox, 7, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scl::ICheckBox* clicked = box(c.box);
        ASSERT_NE(clicked, nullptr);
        ASSERT_TRUE(clicked->window().isVisible());
        code = c.answer;
        game.clearReceived();
        clicked->click();
        EXPECT_FALSE(box(Ids::kAutoRebuyBox)->window().isEnabled());  // waiting for the answer
        const auto sent = game.waitForType(183);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::TournamentPlayerCommand::command), c.command);
        EXPECT_EQ(sent[0].message->get(keys::TournamentPlayerCommand::tournamentId), kTournament);
        EXPECT_TRUE(vztest::eventually([&] {
            QCoreApplication::processEvents();
            return box(Ids::kAutoRebuyBox)->window().isEnabled();
        }));
        EXPECT_EQ(clicked->isChecked(), c.checked);
    }
}

// The context menu offers the double rebuy at a rummy tournament table that sells it, enabled
// while the player may buy it; chosen and confirmed, it goes to the room as a rebuy of type '2'.
TEST_F(RummyRebuyTest, TheContextMenuOffersTheDoubleRebuyWhereTheTournamentSellsIt) {
    const struct {
        const char* name;
        std::uint32_t tournament;
        std::uint32_t flags;
        std::int32_t left;
        std::int64_t stack;
        bool listed;
        bool enabled;
    } cases[] = {
        {"double rebuys sold", kTournament, 0x1000 | 0x2000, 2, 1500, true, true},
        {"one rebuy left", kTournament, 0x1000 | 0x2000, 1, 1500, true, false},
        {"no double rebuys", kTournament, 0x1000, 2, 1500, true, false},
        {"the stack above the threshold", kTournament, 0x1000 | 0x2000, 2, 2001, true, false},
        {"a cash table", 0, 0x1000 | 0x2000, 2, 1500, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeTournament(c.flags, 3, c.left);
        openSeated(c.tournament);
        seated->seats[0].stack = c.stack;
        scl::CWidgetMenu* menu = rummy->contextMenu()->menu();
        ASSERT_NE(menu, nullptr);
        rummy->contextMenu()->update(scl::CPoint(1, 1));
        scl::IMenuItem* item = menu->findItem(forms::CTableMenuIds::kMenuDoubleRebuy);
        ASSERT_EQ(item != nullptr, c.listed);
        if (!item) {
            rummy.reset();
            continue;
        }
        EXPECT_EQ(std::string(item->text().c_str()),
                  std::string(rummy->getString("dlg.table.context-menu.rebuy-2x").c_str()));
        EXPECT_EQ(item->isEnabled(), c.enabled);
        rummy->questions.clear();
        game.clearReceived();
        rummy->contextMenu()->run(forms::CTableMenuIds::kMenuDoubleRebuy, 255);
        ASSERT_EQ(rummy->questions.size(), 1u);
        EXPECT_EQ(rummy->questions[0],
                  rummy
                      ->getString(c.enabled ? "confirmation-message.tournament.rebuy-2x"
                                            : "error-message.table.maynot-make-rebuy-2x")
                      .c_str());
        const auto rebuys =
            game.waitForType(176, 1, std::chrono::milliseconds(c.enabled ? 5000 : 50));
        ASSERT_EQ(rebuys.size(), c.enabled ? 1u : 0u);
        if (c.enabled) {
            EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), '2');
            EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::tournamentId), kTournament);
        }
        rummy.reset();
    }
}

// The entry's new status (kind 40) decides at once what the tournament buttons offer, without
// waiting for a later refresh of the window: a double rebuy that left one rebuy is not offered
// again. In the add-on period the buttons read rebuy, double rebuy and add-on.
TEST_F(RummyRebuyTest, TheEntryStatusDecidesWhatTheTournamentButtonsOffer) {
    model->session().loggedIn = true;
    const struct {
        const char* name;
        std::uint32_t flags;
        std::int32_t left;  // 0: no rebuy allowed any more
        std::vector<std::string> shown;
    } cases[] = {
        {"double rebuys sold, two left",
         0x1000 | 0x2000 | 0x4000,
         2,
         {"dlg.table.btn-rebuy", "dlg.table.btn-rebuy-2x", "dlg.table.btn-addon"}},
        {"double rebuys sold, one left",
         0x1000 | 0x2000 | 0x4000,
         1,
         {"", "dlg.table.btn-rebuy", "dlg.table.btn-addon"}},
        {"double rebuys sold, none left",
         0x1000 | 0x2000 | 0x4000,
         0,
         {"", "", "dlg.table.btn-addon"}},
        {"no double rebuys, two left",
         0x1000 | 0x4000,
         2,
         {"", "dlg.table.btn-rebuy", "dlg.table.btn-addon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three left at first: the window's refresh offers what the tournament sells.
        storeTournament(c.flags, 3, 3);
        cdm::CTournamentEntryStatus status =
            model->tournamentsStore().getEntryStatus(kTournament, 0);
        status.isAddonPeriodActive = true;
        status.addonAllowedPersonal = true;
        model->tournamentsStore().setEntryStatus(kTournament, 0, status);
        openSeated(kTournament);
        // One moment for the whole case: a refresh of the window within it is held back.
        rummy->setClock([] { return std::int64_t{0}; });
        rummy->refresh();
        ASSERT_TRUE(rummy->rebuyButtons().button(1).window().isVisible());
        status.numberOfRebuyAllowed = c.left;
        status.rebuyAllowedPersonal = c.left > 0;
        model->tournamentsStore().setEntryStatus(kTournament, 0, status);
        const cdm::CNotification changed(cdm::ntTournamentEntryStatusUpdated, kTournament, nullptr);
        rummy->onNotification(&changed);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const scl::IWindow& button = rummy->rebuyButtons().button(i).window();
            const std::string& key = c.shown[static_cast<std::size_t>(i)];
            EXPECT_EQ(button.isVisible(), !key.empty());
            if (!key.empty())
                EXPECT_EQ(std::string(button.text().c_str()),
                          std::string(rummy->getString(key.c_str()).c_str()));
        }
        rummy.reset();
    }
}

// A tournament is played for its chips: its rummy seats show them where a cash table's seats
// show the score (0 as well before the first result).
TEST_F(RummyRebuyTest, ATournamentsSeatsShowTheirChipsACashTablesTheirScore) {
    const struct {
        const char* name;
        std::uint32_t tournament;
        std::int32_t points;
        bool chips;
    } cases[] = {
        {"tournament, no result yet", kTournament, 0, true},
        {"tournament, after a hand", kTournament, -80, true},
        {"cash table, no result yet", 0, 0, false},
        {"cash table, after a hand", 0, 35, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeTournament(0x1000, 3, 3);
        openSeated(c.tournament);
        seated->seats[0].auxValue = c.points;
        seated->seats[1].auxValue = c.points;
        rummy->seats().parseGraphicData(false);
        const gui::CTableGraphicsDataBase* data = rummy->graphicsData();
        ASSERT_NE(data, nullptr);
        for (std::size_t seat = 0; seat < 2; ++seat) {
            SCOPED_TRACE(seat);
            const std::string shown = data->seatStackTexts.at(seat).text.c_str();
            if (c.chips) {
                // The chips as a table amount: their digits, whatever the separators.
                std::string digits;
                for (const char ch : shown)
                    if (ch >= '0' && ch <= '9')
                        digits += ch;
                EXPECT_EQ(digits, std::to_string(seated->seats[seat].stack)) << shown;
            } else {
                EXPECT_EQ(shown, formatWithArg1(rummy->getString("dlg.table.rummy.seat-score"),
                                                CStringUtf8::fromInt64(c.points))
                                     .c_str());
            }
        }
        rummy.reset();
    }
}

}  // namespace
