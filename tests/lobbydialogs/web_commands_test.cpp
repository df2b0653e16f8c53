// Page commands the web page's own form does not take reach the application manager, which
// acts on them through the program's windows: a question's answer goes back into the page,
// and the page form closes or stays as each command says.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "../app/app_test_support.h"
#include "../dialogs/web_fixture.h"
#include "dialogs/web/BanneredForm.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "tests/support/qt/RunScript.h"

namespace {

using kel::base::CStringUtf8;
using Dialog = vztest::OnSkin<Zevaz::forms::CWidgetBanneredDialog>;

// The page keeps the client's answer to its question in its title.
const char* const kPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><script>
function send(command) { location.href = 'zevaz://' + command; }
window.processYesNoAlertResult = function(yes) { document.title = 'answer ' + yes; };
</script></head><body>room page</body></html>)";

class ProgramWebCommandsTest : public vztest::NotificationFixture {
protected:
    ProgramWebCommandsTest() {
        skin.write("page.html", kPage);
        skin.loadLayout(R"(<skin><rpath src="/"/>
            <web title="web.caption">
              <banner><pos x="0" y="0" w="320" h="240"/><params url="page.html"/></banner>
            </web></skin>)");
        skin.loader().setAspectRatio(0);
        pump->resume();
    }
    ~ProgramWebCommandsTest() override { vztest::closeBoxes(); }

    std::unique_ptr<Dialog> openPage() {
        auto dialog = std::make_unique<Dialog>(skin.loader(), model.get(), pump.get(), "/web", "",
                                               nullptr, "", nullptr);
        dialog->createTopLevel(nullptr);
        dialog->show(true);
        EXPECT_TRUE(vztest::processUntil(
            [&] { return vztest::runScript(*dialog->banner(), "typeof send") == "function"; }));
        return dialog;
    }
    static CStringUtf8 title(Dialog& dialog) {
        return vztest::runScript(*dialog.banner(), "document.title");
    }
    // Answers the next question box, noting its caption and text. Polled by a timer: the box
    // runs its own modal loop.
    void answerNextQuestion(bool yes) {
        auto* poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, poll, [this, yes, poll] {
            const std::vector<QMessageBox*> boxes = vztest::openBoxes();
            if (boxes.empty())
                return;
            asked.push_back((boxes[0]->windowTitle() + ": " + boxes[0]->text()).toStdString());
            boxes[0]->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            poll->deleteLater();
        });
        poll->start(20);
    }

    vztest::SkinFixture skin;
    vztest::RecordingHost host;  // points the banner at the skin's page
    vztest::Installation installation{1};
    Zevaz::forms::CLobbyWindows windows;
    Zevaz::cc::CAppManager manager{&windows, &windows, installation.folders()};
    std::vector<std::string> asked;
};

TEST_F(ProgramWebCommandsTest, AQuestionsAnswerGoesBackIntoThePage) {
    auto page = openPage();
    const struct {
        bool yes;
        const char* title;
    } cases[] = {{true, "answer true"}, {false, "answer false"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        answerNextQuestion(c.yes);
        page->banner()->postJavaScript("send('alert/Leave%2Fstay?/Room/question')");
        ASSERT_TRUE(vztest::processUntil([&] { return title(*page) == c.title; }));
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Room: Leave/stay?", "Room: Leave/stay?"}));
    EXPECT_TRUE(page->isCreated());  // an alert keeps the page
}

TEST_F(ProgramWebCommandsTest, EachCommandKeepsOrClosesThePageForm) {
    // A window this build lacks still closes the page that asked for it.
    auto page = openPage();
    page->banner()->postJavaScript("send('open-client-support')");
    vztest::settle();
    EXPECT_TRUE(page->isCreated());
    page->banner()->postJavaScript("send('open-tickets')");
    ASSERT_TRUE(vztest::processUntil([&] { return !page->isCreated(); }));
}

}  // namespace
