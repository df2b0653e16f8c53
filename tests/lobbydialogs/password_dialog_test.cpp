// The table and tournament password prompt over the base skin.

#include "datamodel/tables/TablesStore.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/password/PasswordDialog.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CTableInfoPermanent;
using Zevaz::CTournamentInfoEx;
using Zevaz::forms::CPasswordDialog;

// Each test asks for a password or builds a dialog itself, and the helpers here supply fixed data
// for both. The prompt is looked up as the application's active modal window because the asking
// functions hand no pointer back to the caller.
class PasswordDialogTest : public vztest::LobbyDialogsTest {
protected:
    // Later checks depend on these values: 7001 is the id under which the first test keeps a
    // password, the tags in the name must reach the screen as plain characters, and 6 seats read
    // "6 players max".
    static CTableInfoPermanent table() {
        CTableInfoPermanent t;
        t.tableId = 7001;
        t.name = "Harbour <i>Lights</i>";
        t.smallBlind = 50;
        t.bigBlind = 100;
        t.MT = 'D';
        t.seats = 6;
        return t;
    }
    // The counts 12 and 90 come back in the last test as "12 of 90 players".
    static CTournamentInfoEx tournament() {
        CTournamentInfoEx t;
        t.id = 901;
        t.name = "Sunday Cup";
        t.buyIn = 1000;
        t.entryFee = 100;
        t.MT = 'D';
        t.numRegistered = 12;
        t.maxPl = 90;
        return t;
    }
    // The prompt the functions left open (the form framework owns it).
    static CPasswordDialog* openPrompt() {
        // Null comes back both when no window is modal and when the modal one is of another type,
        // so callers test the pointer before using it.
        QWidget* modal = QApplication::activeModalWidget();
        return modal ? dynamic_cast<CPasswordDialog*>(Zevaz::scl::IWindow::fromQObject(modal))
                     : nullptr;
    }
};

TEST_F(PasswordDialogTest, AKeptPasswordAnswersAtOnceWithoutAWindow) {
    model->tablesStore().setTablePassword(7001, "kept-secret");
    int calls = 0;
    Zevaz::forms::askTablePassword(
        model.get(), pump.get(), model->tablesStore(), table(), nullptr,
        [&](bool accepted, const CStringUtf8& password, const CTableInfoPermanent& t) {
            ++calls;
            EXPECT_TRUE(accepted);
            EXPECT_EQ(password, "kept-secret");
            EXPECT_EQ(t.tableId, 7001u);
        });
    // No event loop has run since the call, so a count of 1 proves that the callback ran before
    // askTablePassword returned.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(openPrompt(), nullptr);
}

TEST_F(PasswordDialogTest, OkNeedsAPasswordAndHandsItOver) {
    // Collecting the answers in a list, not a flag, also exposes a callback that runs twice.
    std::vector<std::pair<bool, CStringUtf8>> answers;
    Zevaz::forms::askTablePassword(
        model.get(), pump.get(), model->tablesStore(), table(), nullptr,
        [&](bool accepted, const CStringUtf8& password, const CTableInfoPermanent&) {
            answers.emplace_back(accepted, password);
        });
    CPasswordDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->isTournamentMode());
    // Empty: refused, the prompt stays with a warning.
    prompt->okButton().click();
    // Queued events are run first, so that an answer arriving late would still be caught by the
    // next check.
    vztest::settle();
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(vztest::openBoxes().size(), 1u);
    vztest::closeBoxes();
    prompt->passwordEdit().window().setText("open sesame");
    prompt->okButton().click();
    // The answer may come after the click has returned, so the loop is run until it arrives.
    ASSERT_TRUE(vztest::processUntil([&] { return !answers.empty(); }));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, "open sesame");
}

// The table callback carries an accepted flag, so a cancel is reported as false. The tournament
// callback has no such flag, and a cancel shows only in its not being called.
TEST_F(PasswordDialogTest, CancelAnswersFalseForTablesAndNothingForTournaments) {
    std::vector<std::pair<bool, CStringUtf8>> tableAnswers;
    Zevaz::forms::askTablePassword(
        model.get(), pump.get(), model->tablesStore(), table(), nullptr,
        [&](bool accepted, const CStringUtf8& password, const CTableInfoPermanent&) {
            tableAnswers.emplace_back(accepted, password);
        });
    CPasswordDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    // Text is typed before the cancel to prove that it is not handed over: the answer must hold an
    // empty password.
    prompt->passwordEdit().window().setText("typed");
    prompt->closeForm(0);
    ASSERT_TRUE(vztest::processUntil([&] { return !tableAnswers.empty(); }));
    EXPECT_FALSE(tableAnswers[0].first);
    EXPECT_EQ(tableAnswers[0].second, "");
    // The closed table prompt gets time to go away, so that the next openPrompt finds the
    // tournament one.
    vztest::settle();

    int tournamentCalls = 0;
    Zevaz::forms::askTournamentPassword(
        model.get(), pump.get(), model->tablesStore(), tournament(), nullptr,
        [&](const CStringUtf8&, const CTournamentInfoEx&) { ++tournamentCalls; });
    prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isTournamentMode());
    prompt->closeForm(0);
    vztest::settle();
    EXPECT_EQ(tournamentCalls, 0);
    EXPECT_EQ(openPrompt(), nullptr);
}

// Line feeds inside the text turn into blanks and one is added at the end, but only when the text
// had any: two feeds in the first case give two blanks and a closing feed, while the other two
// cases stay as they are.
TEST_F(PasswordDialogTest, MessageLineFeedsBecomeBlanks) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"one\ntwo\nthree", "one two three\n"},
        {"no line feeds", "no line feeds"},
        {"", ""},
    };
    CPasswordDialog dialog(model.get(), pump.get(), model->tablesStore());
    for (const auto& c : cases) {
        dialog.setMessage(c.in);
        EXPECT_EQ(dialog.message(), c.out) << c.in;
    }
}

TEST_F(PasswordDialogTest, NameStakesAndPlayersFromTheBaseSkin) {
    CPasswordDialog dialog(model.get(), pump.get(), model->tablesStore());
    // The dialog lives on the stack and must not delete itself when it finishes.
    dialog.setDeleteWhenFinished(false);
    dialog.setTable(table(), {});
    dialog.setMessage("This table is protected.\nEnter its password.");
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    EXPECT_EQ(vztest::shownText(dialog.nameStatic()), "Harbour <i>Lights</i>");
    EXPECT_EQ(vztest::shownText(dialog.playersStatic()), "6 players max");
    EXPECT_FALSE(vztest::shownText(dialog.stakesStatic()).isEmpty());
    // Thirty characters go in and twenty remain, so the limit also holds for text set by code.
    dialog.passwordEdit().window().setText(CStringUtf8(std::string(30, 'x').c_str()));
    EXPECT_EQ(vztest::shownText(dialog.passwordEdit()).length(), 20u);  // "MaxPasswordLength"
    dialog.show(true);
    dialog.passwordEdit().window().setText("secret");
    screenshot(dialog.qtWidget(), "password_prompt.png");
    dialog.destroyWindow();

    CPasswordDialog forTournament(model.get(), pump.get(), model->tablesStore());
    forTournament.setDeleteWhenFinished(false);
    forTournament.setTournament(tournament(), {});
    // The players' text is available without createDialog, from the tournament data alone.
    EXPECT_EQ(forTournament.playersText(), "12 of 90 players");
}

}  // namespace
