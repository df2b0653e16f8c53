// A tournament table's rebuy and add-on buttons at the poker window: which ones show with which
// label, the rebuy checks, what a click sends and the room's answers (screenshots under
// build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/button/Button.h"
#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TournamentInfo.h"
#include "table/window/TableBinding.h"
#include "table/window/TableDialog.h"
#include "table/window/TableRebuyButtons.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

// A player asked to decide on a rebuy, and later in the add-on period between hands, sees the
// three tournament buttons at a poker table and at a Chinese one alike, labelled with what each
// one sends.
TEST_F(PokerActionsTest, TheTournamentButtonsShowAtPokerAndChineseTables) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const struct {
        const char* name;
        std::int32_t letter;
    } cases[] = {{"hold'em", 'H'}, {"Chinese poker", 'F'}};
    std::uint32_t tournament = 905;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addRebuyTournament(++tournament, 0);
        open(0, 'N', tournament, c.letter);
        draw(Turn{});
        window->show(true);
        window->setClock([] { return std::int64_t{0}; });
        window->refresh();
        // The room asks as his chips go; the choice waits while the table still draws him
        // dealt into the hand, and comes with its results.
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(window->rebuyButtons().button(i).window().isVisible()) << i;
        auto results = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        results->tableState = 3;
        window->gameData()->drawingState = results;
        window->setClock([] { return std::int64_t{1000}; });
        window->refresh();
        vztest::settle();
        const char* const labels[] = {"dlg.table.btn-leave-tournament", "dlg.table.btn-rebuy",
                                      "dlg.table.btn-rebuy-2x"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const scl::IWindow& button = window->rebuyButtons().button(i).window();
            ASSERT_TRUE(button.isCreated());
            EXPECT_TRUE(button.isVisible());
            EXPECT_EQ(button.text(), window->getString(labels[i]));
        }
        cdm::CTournamentEntryStatus status =
            model->tournamentsStore().getEntryStatus(tournament, 0);
        status.awaitingPlayerRebuyAddonDecision = false;
        status.isAddonPeriodActive = true;
        status.addonAllowedPersonal = true;
        model->tournamentsStore().setEntryStatus(tournament, 0, status);
        auto between = turnState(Turn{}, ++m_gameId);
        between->gameType = c.letter;
        between->tableState = 0;
        window->gameData()->drawingState = between;
        window->setClock([] { return std::int64_t{2000}; });
        window->refresh();
        vztest::settle();
        const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(shots);
        EXPECT_TRUE(window->qtWidget()->grab().toImage().save(
            shots + "/table_window_tournament_addon_" + QChar(c.letter) + ".png"));
        const char* const addon[] = {"dlg.table.btn-rebuy", "dlg.table.btn-rebuy-2x",
                                     "dlg.table.btn-addon"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const scl::IWindow& button = window->rebuyButtons().button(i).window();
            EXPECT_TRUE(button.isVisible());
            EXPECT_EQ(button.text(), window->getString(addon[i]));
        }
    }
}

TEST_F(PokerActionsTest, ARebuyNeedsTheStackAtOrBelowTheThreshold) {
    constexpr std::uint32_t kTournament = 900;
    storeRebuyTournament(kTournament, 2000);
    open(0, 'N', kTournament);
    struct Case {
        const char* name;
        std::int64_t stack;
        bool allowed;
    };
    const Case cases[] = {{"1500 + 500 in the pot", 1500, true}, {"one chip more", 1501, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turn turn;
        turn.stack = c.stack;
        turn.bet = 500;
        draw(turn);
        EXPECT_EQ(window->rebuyButtons().canRebuy(), c.allowed);
        window->questions.clear();
        window->answer = scl::kBoxNo;
        window->rebuyButtons().requestRebuy();
        ASSERT_EQ(window->questions.size(), 1u);
        EXPECT_EQ(window->questions[0],
                  window
                      ->getString(c.allowed ? "confirmation-message.tournament.rebuy"
                                            : "error-message.table.maynot-make-rebuy")
                      .c_str());
        EXPECT_TRUE(window->rebuyButtons().rebuyAnswered());
    }
}

// The rebuy question runs a loop of its own: a window the events of that loop took away (its
// table closed meanwhile) asks for nothing after a Yes and is not touched again.
TEST_F(PokerActionsTest, AYesToTheRebuyAfterItsWindowWentIsNotCarriedOut) {
    constexpr std::uint32_t kTournament = 902;
    storeRebuyTournament(kTournament, 2000);
    open(0, 'N', kTournament);
    Turn turn;
    turn.stack = 1000;
    draw(turn);
    ASSERT_TRUE(window->rebuyButtons().canRebuy());
    window->answer = scl::kBoxYes;
    window->whileAsked = [this] { window.reset(); };
    PokerWindow* asking = window.get();
    asking->rebuyButtons().requestRebuy();
    EXPECT_EQ(window, nullptr);
    vztest::settle();
}

// The three tournament buttons send the command each one shows: leaving the tournament,
// rebuy, double rebuy and add-on, after the skin's question when it has one.
TEST_F(PokerActionsTest, TheTournamentButtonsSendTheirCommands) {
    constexpr std::uint32_t kTournament = 901;
    cdm::CTournamentEntryStatus status = addRebuyTournament(kTournament, 0);
    open(0, 'N', kTournament);
    drawBetweenHands();
    window->show(true);
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    using C = forms::CTableDialogCommon::RebuyCommand;
    ASSERT_EQ(window->rebuyButtons().command(0), C::LeaveTournament);
    ASSERT_EQ(window->rebuyButtons().command(1), C::Rebuy);
    ASSERT_EQ(window->rebuyButtons().command(2), C::DoubleRebuy);
    vztest::settle();
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(shots + "/table_window_tournament_buttons.png"));
    // A question of the skin is answered Yes.
    const auto click = [&](int button) {
        window->boxes.clear();
        window->onButtonClicked(&window->rebuyButtons().button(button));
        for (Box& box : window->boxes)
            if (box.callback)
                box.callback(scl::kModalYes, false);
    };
    click(1);
    click(2);
    auto rebuys = game.waitForType(176, 2);
    ASSERT_EQ(rebuys.size(), 2u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'R');
    EXPECT_EQ(rebuys[1].message->get(keys::RebuyRequest::type), '2');
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::tournamentId), kTournament);
    EXPECT_FALSE(window->rebuyButtons().rebuyAnswered());
    click(0);
    const auto left = game.waitForType(183, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message->get(keys::TournamentPlayerCommand::command), 7u);

    // In the add-on period without a rebuy the last button takes the add-on.
    status.rebuyAllowedPersonal = false;
    status.awaitingPlayerRebuyAddonDecision = false;
    status.isAddonPeriodActive = true;
    status.addonAllowedPersonal = true;
    model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    auto between = turnState(Turn{}, ++m_gameId);
    between->tableState = 0;
    window->gameData()->drawingState = between;
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    ASSERT_EQ(window->rebuyButtons().command(2), C::Addon);
    game.clearReceived();
    click(2);
    rebuys = game.waitForType(176, 1);
    ASSERT_EQ(rebuys.size(), 1u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'A');
    EXPECT_FALSE(window->rebuyButtons().addonAnswered());

    // Short of money for it: the room's refusal opens the add-on question under the table.
    auto refused = std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyNotAllowed,
                                                        kTournament, nullptr);
    refused->setUintParam(0);
    refused->setIntParam('A');
    window->onNotification(refused.get());
    EXPECT_TRUE(window->hasChildDialogs());
    window->closeChildDialogs();
    vztest::settle();
    EXPECT_FALSE(window->hasChildDialogs());
    // A done add-on tells the room's text and is answered.
    auto done =
        std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyDone, kTournament, nullptr);
    done->setUintParam(0);
    done->setIntParam('A');
    done->setTag("Add-on done");
    window->boxes.clear();
    window->onNotification(done.get());
    EXPECT_TRUE(window->rebuyButtons().addonAnswered());
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "Add-on done");
}

// The buttons through their own host: a window whose questions and boxes are recorded.
class RecordingRebuyHost : public forms::ITableRebuyHost,
                           public forms::ITableRebuyQuestions,
                           public ILocalizedTexts,
                           public scl::IButtonEvents {
public:
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::set<std::string> texts{"dlg.table.rebuy-or-addon-shure",
                                "dlg.table.title.rebuy-or-addon-shure"};
    bool seated = true;
    std::vector<std::string> questions;
    std::vector<std::function<void(int)>> answers;
    std::vector<std::string> told;
    int activity = 0;
    int foreground = 0;
    int addonQuestions = 0;
    QObject window;

    const gui::CTableModelParts parts = gui::tableModelPartsOf(&model);
    const gui::CTableModelParts& modelParts() const override { return parts; }
    std::uint32_t tournamentId() const override { return 77; }
    std::uint32_t tableId() const override { return 5; }
    std::uint32_t playerEntry() const override { return 0; }
    std::shared_ptr<CClientGameState> state;
    const CClientGameStateBase* drawingState() const override { return state.get(); }
    CTournamentInfoEx tournament() const override { return {}; }
    bool isClientSeated() const override { return seated; }
    bool awayButtonsShown() const override { return false; }
    bool hasString(const CStringUtf8& key) const override { return texts.count(key.c_str()) != 0; }
    CStringUtf8 getString(const CStringUtf8& key) const override { return key; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }
    void askQuestion(const CStringUtf8& text, const CStringUtf8&,
                     std::function<void(int)> answered) override {
        questions.push_back(text.c_str());
        answers.push_back(std::move(answered));
    }
    void tell(const CStringUtf8& text) override { told.push_back(text.c_str()); }
    void warn(const CStringUtf8& text) override { told.push_back(text.c_str()); }
    bool confirm(const CStringUtf8& text) override {
        questions.push_back(text.c_str());
        return true;
    }
    void bringToForeground() override { ++foreground; }
    void stampActivity() override { ++activity; }
    void openAddonQuestion() override { ++addonQuestions; }
    const gui::IZevazDialog* requester() const override { return nullptr; }
    QObject* windowObject() const override { return const_cast<QObject*>(&window); }
    void onButtonClicked(scl::IButton*) override {}
};

std::unique_ptr<forms::CTableRebuyButtons> makeButtons(RecordingRebuyHost& host,
                                                       scl::IButton& threshold) {
    std::array<std::unique_ptr<scl::IButton>, forms::CTableRebuyButtons::kButtons> buttons;
    for (auto& button : buttons)
        button = scl::IButton::create(0, &host);
    return std::make_unique<forms::CTableRebuyButtons>(host, host, host, std::move(buttons),
                                                       threshold);
}

// A click asks the skin's question when the skin words both its text and its title, and sends
// only on Yes; a skin without either sends at once. A button that offers nothing only counts as
// the player's activity.
TEST(TableRebuyButtonsTest, AClickAsksTheSkinsQuestionWhereItHasOne) {
    using C = forms::CTableRebuyButtons::Command;
    const struct {
        const char* name;
        bool text;
        bool title;
        int answer;  // 0: no question expected
        bool sent;
    } cases[] = {
        {"the question answered Yes", true, true, scl::kModalYes, true},
        {"the question answered No", true, true, scl::kModalNo, false},
        {"no question text", false, true, 0, true},
        {"no question title", true, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRebuyHost host;
        if (!c.text)
            host.texts.erase("dlg.table.rebuy-or-addon-shure");
        if (!c.title)
            host.texts.erase("dlg.table.title.rebuy-or-addon-shure");
        auto threshold = scl::IButton::create(0, &host);
        auto buttons = makeButtons(host, *threshold);
        buttons->onClicked(2);
        EXPECT_EQ(host.activity, 1);
        EXPECT_TRUE(host.questions.empty()) << "a button offering nothing asks nothing";
        EXPECT_TRUE(buttons->rebuyAnswered());

        // The tournament seats its players and the seated player may rebuy: the last button.
        CTournamentInfoEx seating;
        seating.id = host.tournamentId();
        seating.state = 'S';
        host.model.tournamentsStore().applyTournamentDetails(seating);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = true;
        host.model.tournamentsStore().setEntryStatus(host.tournamentId(), 0, status);
        host.state = std::make_shared<CClientGameState>(6);
        host.state->clientIdx = 0;
        host.state->seats[0].id = 1;
        buttons->refresh();
        ASSERT_EQ(buttons->command(2), C::Rebuy);
        buttons->onClicked(2);
        EXPECT_EQ(host.activity, 2);
        ASSERT_EQ(host.questions.size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(host.questions[0], "dlg.table.rebuy-or-addon-shure");
            EXPECT_TRUE(buttons->rebuyAnswered()) << "nothing sent before the answer";
            host.answers[0](c.answer);
        }
        EXPECT_EQ(buttons->rebuyAnswered(), !c.sent);
    }
}

// The room's answers for the window's entry: a rebuy's text is told, and only a done one ends
// the wait; an add-on's text is told and ends its wait done or failed, while the add-on refused
// for money opens the question whether to pay it anyway. A player not seated hears nothing.
TEST(TableRebuyButtonsTest, TheRoomsAnswersToTheRebuys) {
    const struct {
        const char* name;
        int kind;
        std::int32_t type;
        bool seated;
        bool told;
        bool rebuyAnswered;
        bool addonAnswered;
        int addonQuestions;
    } cases[] = {
        {"rebuy done", cdm::ntTournamentRebuyDone, 'R', true, true, true, false, 0},
        {"double rebuy done", cdm::ntTournamentRebuyDone, '2', true, true, true, false, 0},
        {"rebuy failed", cdm::ntTournamentRebuyFailed, 'R', true, true, false, false, 0},
        {"add-on done", cdm::ntTournamentRebuyDone, 'A', true, true, false, true, 0},
        {"add-on failed", cdm::ntTournamentRebuyFailed, 'A', true, true, false, true, 0},
        {"add-on short of money", cdm::ntTournamentRebuyNotAllowed, 'A', true, false, false, false,
         1},
        {"not seated", cdm::ntTournamentRebuyDone, 'R', false, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRebuyHost host;
        host.seated = c.seated;
        auto threshold = scl::IButton::create(0, &host);
        auto buttons = makeButtons(host, *threshold);
        // Both requests wait for the room.
        buttons->sendRebuy(forms::CTableRebuyButtons::kRebuy);
        buttons->sendRebuy(forms::CTableRebuyButtons::kAddon);
        ASSERT_FALSE(buttons->rebuyAnswered());
        ASSERT_FALSE(buttons->addonAnswered());
        cdm::CNotification answer(c.kind, host.tournamentId());
        answer.setUintParam(host.playerEntry());
        answer.setIntParam(c.type);
        answer.setTag("the room's word");
        buttons->onResult(answer);
        EXPECT_EQ(host.told.size(), c.told ? 1u : 0u);
        EXPECT_EQ(buttons->rebuyAnswered(), c.rebuyAnswered);
        EXPECT_EQ(buttons->addonAnswered(), c.addonAnswered);
        EXPECT_EQ(host.addonQuestions, c.addonQuestions);
        EXPECT_EQ(host.foreground, c.seated ? 1 : 0);
        // Another entry's answer is not this window's.
        cdm::CNotification other(c.kind, host.tournamentId());
        other.setUintParam(host.playerEntry() + 1);
        other.setIntParam(c.type);
        buttons->onResult(other);
        EXPECT_EQ(host.foreground, c.seated ? 1 : 0);
    }
}

}  // namespace
