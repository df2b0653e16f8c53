// The add-on question: what each close asks of the data model, its owner's child list, and
// its comment shown whole.

#include <QLabel>

#include "../dialogs/dialog_fixture.h"
#include "lobby_dialogs_fixture.h"
#include "table/panels/money/QuestionDialog.h"

namespace {

using Zevaz::forms::CQuestionDialog;

// The table window a question belongs to, with the question's own layout.
struct QuestionOwner : vztest::TestDialog {
    QuestionOwner()
        : vztest::TestDialog(Zevaz::gui::CClientSkinsManager::instance().resLoader(), nullptr,
                             nullptr, nullptr, "/addon_with_not_enough_money") {
        setDeleteWhenFinished(false);
        createTopLevel(nullptr);
    }
    ~QuestionOwner() override { destroyWindow(); }
};

class QuestionDialogTest : public vztest::LobbyDialogsTest {
protected:
    // A question for the owner, kept by the test after it closes.
    std::unique_ptr<CQuestionDialog> openQuestion(QuestionOwner& owner) {
        auto question = std::make_unique<CQuestionDialog>(
            model.get(), pump.get(), &model->tournamentRequests(), 901, 0, &owner);
        question->setDeleteWhenFinished(false);
        question->createDialog(nullptr);
        return question;
    }
};

TEST_F(QuestionDialogTest, WithoutAServerEveryCloseStillEndsTheDialog) {
    QuestionOwner owner;
    for (int code : {1, 0, -1}) {
        SCOPED_TRACE(code);
        auto question = openQuestion(owner);
        ASSERT_TRUE(question->isCreated());
        EXPECT_TRUE(owner.hasChildDialogs());
        EXPECT_EQ(vztest::shownText(question->commentStatic()),
                  "You do not have enough money for the add-on. Take it from your tournament "
                  "chips?");
        question->showWindowModal();
        question->closeForm(code);
        vztest::settle();
        EXPECT_FALSE(question->isCreated() && question->isVisible());
        EXPECT_FALSE(owner.hasChildDialogs());
    }
}

// The comment is a sentence longer than its box is wide: it breaks into lines, never cut off.
TEST_F(QuestionDialogTest, TheCommentIsShownWholeOnSeveralLines) {
    QuestionOwner owner;
    auto question = openQuestion(owner);
    ASSERT_TRUE(question->isCreated());
    auto* label = qobject_cast<QLabel*>(question->commentStatic().window().qtWidget());
    ASSERT_NE(label, nullptr);
    const QString whole =
        "You do not have enough money for the add-on. Take it from your tournament chips?";
    ASSERT_GT(label->fontMetrics().horizontalAdvance(whole), label->width());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->text(), whole);
    question->closeForm(-1);
    vztest::settle();
}

TEST_F(QuestionDialogTest, ClosingTheOwnersChildDialogsClosesTheQuestion) {
    QuestionOwner owner;
    auto question = openQuestion(owner);
    question->showWindowModal();
    owner.closeChildDialogs();
    vztest::settle();
    EXPECT_FALSE(question->isCreated() && question->isVisible());
}

}  // namespace
