// The change-nick button: enabled on a valid answer, the collected points drawn over its
// pictures, the service's error as its tooltip, polling until the answer is yes.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "dialog_fixture.h"
#include "dialogs/utils/CanChangeNickDataProcessor.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"

namespace {

using Zevaz::cc::CWebDataTree;
using Zevaz::utils::CCanChangeNickDataProcessor;
using Zevaz::utils::nickChangeState;

// The button needs a receiver for its clicks; these tests press nothing, so it does nothing.
struct Clicks : Zevaz::scl::IButtonEvents {
    void onButtonClicked(Zevaz::scl::IButton*) override {}
};

// Builds a service reply of the shape the processor reads. The values are texts, as in a real
// answer, so a test can also pass numbers out of range such as "-5".
CWebDataTree answer(const char* canChange, const char* required, const char* remaining) {
    CWebDataTree tree;
    tree.child("data").child("canChange").setValue(canChange);
    tree.child("data").child("requiredPoints").setValue(required);
    tree.child("data").child("remainingPoints").setValue(remaining);
    return tree;
}

class CanChangeNickTest : public ::testing::Test {
protected:
    CanChangeNickTest() {
        // The last answer is kept in one global state. Without this reset a test would inherit the
        // answer of the one before, and its new button would start enabled.
        nickChangeState() = Zevaz::cc::CNickChangeInfo();
        auto* host = new QWidget();
        host->resize(300, 200);
        form.setObject(host, 0);
        // Green for the button and red for the indicator, so the red channel alone tells them
        // apart.
        skin.writePicture("strip.png", 40, 40, QColor(0, 255, 0));
        skin.writePicture("bar.png", 80, 20, QColor(255, 0, 0));
    }
    // The argument goes inside the button's node and sets the side the indicator grows from; an
    // empty one leaves the node out, for the default.
    void layout(const char* indicatorNode) {
        skin.loadLayout(
            (QByteArray(R"(<skin><rpath src="/"/><dlg><btn-change-nick indicator="bar.png">
            <pos x="10" y="10" w="40" h="20"/><img src="strip.png" hasHot="false"/>)") +
             indicatorNode + "</btn-change-nick></dlg></skin>")
                .constData());
    }
    std::unique_ptr<CCanChangeNickDataProcessor> make(bool polling) {
        auto processor =
            std::make_unique<CCanChangeNickDataProcessor>(owner, form, &clicks, nullptr, polling);
        // Constructing the processor makes no button yet; this call lays it out from the owner's
        // skin.
        processor->createControls();
        return processor;
    }
    // How many pixel columns of the first state cell the indicator covers (its middle row).
    int filledColumns(CCanChangeNickDataProcessor& processor) {
        const QImage cell = processor.button()->images().cell(0, 0).pixmap().toImage();
        int red = 0;
        for (int x = 0; x < cell.width(); ++x)
            red += cell.pixelColor(x, cell.height() / 2).red() > 128 ? 1 : 0;
        // Counts red columns wherever they are, so it gives the size of the filled part but not
        // its side. The anchor is checked separately.
        return red;
    }
    void reply(CCanChangeNickDataProcessor& processor, const CWebDataTree& tree,
               bool success = true) {
        // Hands the reply straight to the handler, so no request goes out and the effect can be
        // checked on the next line.
        processor.onWebRequestCompleted(nullptr, 1, 1, success, tree);
    }

    // The order matters: owner is built from the loader of skin, so skin has to be declared before
    // it.
    vztest::SkinFixture skin;
    Zevaz::scl::CWidgetWindow form;
    vztest::TestDialog owner{skin.loader(), nullptr, nullptr, nullptr, "/dlg"};
    Clicks clicks;
};

TEST_F(CanChangeNickTest, IndicatorShowsTheCollectedShare) {
    layout(R"(<indicator align="0"/>)");
    auto processor = make(false);
    ASSERT_TRUE(processor->button()->isCreated());
    // The value 0 of align anchors the bar at the left.
    EXPECT_EQ(processor->anchor(), CCanChangeNickDataProcessor::kLeft);
    EXPECT_FALSE(processor->button()->qtWidget()->isEnabled());  // no answer yet
    EXPECT_EQ(filledColumns(*processor), 0);

    struct Case {
        const char* required;
        const char* remaining;
        int filled;
    };
    // 0 required counts as 100; the remaining count is clamped to 0..required.
    const Case cases[] = {{"0", "30", 28}, {"10", "5", 20}, {"100", "150", 0}, {"100", "-5", 40}};
    // The width is 40 * (required - remaining) / required. With 0 required the count is 100, so 30
    // remaining gives 40 * 70 / 100 = 28. For 100 required, 150 remaining is cut to 100 and fills
    // nothing, and -5 is raised to 0 and fills all 40 columns.
    for (const Case& c : cases) {
        reply(*processor, answer("false", c.required, c.remaining));
        EXPECT_EQ(filledColumns(*processor), c.filled) << c.required << "/" << c.remaining;
    }
    // The button is enabled although each answer said "false": a valid answer is enough, whatever
    // it says.
    EXPECT_TRUE(processor->button()->qtWidget()->isEnabled());
    EXPECT_FALSE(processor->hasPendingTimer());  // not polling
}

TEST_F(CanChangeNickTest, SameAnswerDoesNotRedraw) {
    layout(R"(<indicator valign="0"/>)");
    auto processor = make(false);
    EXPECT_EQ(processor->anchor(), CCanChangeNickDataProcessor::kTop);
    reply(*processor, answer("false", "100", "50"));
    // Paints over the cell as a marker that any redraw would wipe out. The colour value has red in
    // its lowest byte, so this one is blue, as the check below reads it.
    processor->button()->images().cell(0, 0) = Zevaz::scl::CImage(40, 20, 0xFFFF0000u);
    reply(*processor, answer("false", "100", "50"));
    EXPECT_EQ(processor->button()->images().cell(0, 0).pixmap().toImage().pixelColor(5, 15),
              QColor(0, 0, 255));
    // One changed number, 50 to 40, is enough to draw again, and the marker is gone.
    reply(*processor, answer("false", "100", "40"));
    EXPECT_NE(processor->button()->images().cell(0, 0).pixmap().toImage().pixelColor(5, 15),
              QColor(0, 0, 255));
}

TEST_F(CanChangeNickTest, PollingStopsAtTheFirstYes) {
    layout("");
    nickChangeState().loaded = true;  // an answer from before: the new button shows it
    auto processor = make(true);
    EXPECT_TRUE(processor->button()->qtWidget()->isEnabled());
    // With no indicator node the bar grows from the bottom.
    EXPECT_EQ(processor->anchor(), CCanChangeNickDataProcessor::kBottom);
    // Without a configured interval the processor asks every five minutes.
    EXPECT_EQ(processor->requestIntervalMs(), 300000);
    reply(*processor, answer("false", "100", "50"));
    // A "no" sets the timer for the next request; the "yes" below must leave none, as there is
    // nothing more to wait for.
    EXPECT_TRUE(processor->hasPendingTimer());
    reply(*processor, answer("true", "100", "0"));
    EXPECT_FALSE(processor->hasPendingTimer());
    EXPECT_TRUE(nickChangeState().canChange);
}

TEST_F(CanChangeNickTest, ErrorShowsAsTooltipOnlyBeforeAValidAnswer) {
    layout("");
    auto processor = make(false);
    CWebDataTree failure;
    failure.setResult(5, "Service down");
    reply(*processor, failure, false);
    EXPECT_EQ(processor->button()->toolTip(), "Service down");
    reply(*processor, answer("false", "100", "50"));
    // A valid answer clears the error. From then on a failing request stays silent, since the
    // button already has something to show.
    EXPECT_EQ(processor->button()->toolTip(), "");
    failure.setResult(5, "Again down");
    reply(*processor, failure, false);
    EXPECT_EQ(processor->button()->toolTip(), "");
}

TEST_F(CanChangeNickTest, LoggingOutStartsOver) {
    layout(R"(<indicator align="2"/>)");
    auto processor = make(false);
    EXPECT_EQ(processor->anchor(), CCanChangeNickDataProcessor::kRight);
    reply(*processor, answer("false", "100", "50"));
    EXPECT_EQ(filledColumns(*processor), 20);
    // Notification 15 is the logout. It has to clear the shared state as well as the pictures, or
    // the next player would see the points of the last one.
    const Zevaz::cdm::CNotification loggedOut(15);
    processor->onNotification(&loggedOut);
    EXPECT_FALSE(nickChangeState().loaded);
    EXPECT_EQ(filledColumns(*processor), 0);  // the button's own pictures again
    // The same numbers as before the logout. They would be skipped as unchanged if the processor
    // still remembered what it had drawn, so logging out must forget that too.
    reply(*processor, answer("false", "100", "50"));
    EXPECT_EQ(filledColumns(*processor), 20);  // a new answer draws again
}

TEST_F(CanChangeNickTest, ReadyRereadsTheInterval) {
    layout("");
    // This test needs a configuration, so it has a model and a lobby of its own; the fixture's
    // owner has no model.
    Zevaz::cdm::CClientDataModel model{Zevaz::cdm::CClientDataModelOptions{}};
    vztest::TestDialog lobby{skin.loader(), &model, nullptr, nullptr, "/dlg"};
    CCanChangeNickDataProcessor processor(lobby, form, &clicks, nullptr, false);
    // The model has loaded no configuration yet, so the default applies.
    EXPECT_EQ(processor.requestIntervalMs(), 300000);
    // The option is given in seconds: 60 becomes 60000 ms. Loading the text alone is not relied
    // on; the value is read again on the notification that follows.
    model.clientConfig().loadText(R"(<mini-config><rate-table/><spin-prize-table/>
        <custom-options><option name="CanChangeNickRequestInterval" value="60"/></custom-options>
        </mini-config>)");
    const Zevaz::cdm::CNotification ready(6);
    processor.onNotification(&ready);
    EXPECT_EQ(processor.requestIntervalMs(), 60000);
}

TEST_F(CanChangeNickTest, MissingNodeLeavesNoButton) {
    // The dialog's node exists but has no button in it.
    skin.loadLayout(R"(<skin><dlg/></skin>)");
    auto processor = make(true);
    EXPECT_FALSE(processor->button()->isCreated());
    reply(*processor, answer("false", "100", "50"));  // nothing to draw on; no crash
    // Polling does not depend on the button: the "no" sets the timer even with nothing to show.
    EXPECT_TRUE(processor->hasPendingTimer());
}

TEST_F(CanChangeNickTest, BaseSkinButtonAndTexts) {
    Zevaz::gui::loadSkinLists(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/"));
    // The skin managers are global, so the shipped skin has to be selected before its loader is
    // taken.
    Zevaz::gui::selectStartupSkins(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/"), "", true);
    Zevaz::gui::CResLoader& base = Zevaz::gui::CClientSkinsManager::instance().resLoader();
    vztest::TestDialog lobby{base, nullptr, nullptr, nullptr, "/mainlobby"};
    CCanChangeNickDataProcessor processor(lobby, form, &clicks, nullptr, false);
    processor.createControls();
    ASSERT_TRUE(processor.button()->isCreated());
    EXPECT_EQ(processor.button()->window().text(), "Change nick");
    EXPECT_EQ(processor.anchor(), CCanChangeNickDataProcessor::kLeft);
    // Half of the points are collected, so the bar should end in the middle of the cell.
    reply(processor, answer("false", "100", "50"));
    const QImage cell = processor.button()->images().cell(0, 0).pixmap().toImage();
    // The bar under the caption is drawn over the left half only.
    const int y = cell.height() * 28 / 32;
    // One quarter of the width lies inside the filled half and three quarters outside it, so the
    // two pixels must differ.
    EXPECT_NE(cell.pixelColor(cell.width() / 4, y), cell.pixelColor(cell.width() * 3 / 4, y));
    for (const char* key : {"dlg.avatar-mngr.file-dialog.caption",
                            "dlg.options.sound.file-dialog.sound-files-filter"})
        EXPECT_NE(lobby.getString(key), key) << key;
}

}  // namespace
