// The status bar's panes, images and style.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>

#include "controls/statusbar/StatusBar.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// Counts the labels parented straight to the bar, leaving out deeper ones. A shown pane owns two,
// one for its icon and one for its text, so two shown panes give 4.
int barLabels(const CStatusBar& bar) {
    return bar.qtWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size();
}

TEST(StatusBarTest, PanesTextsAndImages) {
    ControlHost host;
    CStatusBar bar;
    CPosition p(0, 270, 400, 30);
    p.hasWidth = p.hasHeight = true;
    bar.createControl(host.window(), p, testFont(), 0, 1);
    ASSERT_TRUE(bar.isCreated());
    bar.setPanes({"connection", "players"});
    // An empty list takes no pane away: the two added by the call before are still counted next.
    bar.setPanes({});
    ASSERT_EQ(bar.paneNames().size(), 2u);
    bar.setPaneCaption("players", "Players:");
    // One space follows the caption even while no value is set, and the value goes after it:
    // "Players:" and "1204" give "Players: 1204".
    EXPECT_EQ(bar.paneTextLabel("players")->text(), QStringLiteral("Players: "));
    bar.setPaneValue("players", "1204");
    EXPECT_EQ(bar.paneTextLabel("players")->text(), QStringLiteral("Players: 1204"));
    // A name that matches no pane has to be tolerated; nothing is compared afterwards.
    bar.setPaneValue("unknown", "x");

    bar.setImage("online", colourStrip(8, 8, {Qt::green}));
    bar.setPaneImage("connection", "online");
    EXPECT_FALSE(bar.paneIconLabel("connection")->pixmap(Qt::ReturnByValue).isNull());
    // An image name that was never registered leaves the pane with a picture rather than blanking
    // it.
    bar.setPaneImage("connection", "not-registered");
    EXPECT_FALSE(bar.paneIconLabel("connection")->pixmap(Qt::ReturnByValue).isNull());

    // Hiding drops the labels; showing again adds new ones after the others.
    bar.setPaneVisible("connection", false);
    EXPECT_EQ(bar.paneTextLabel("connection"), nullptr);
    // No event loop runs between hiding and counting, so both labels must leave the bar within the
    // call itself: 4 - 2 = 2.
    EXPECT_EQ(barLabels(bar), 2);
    bar.setPaneVisible("connection", true);
    ASSERT_NE(bar.paneTextLabel("connection"), nullptr);
    EXPECT_EQ(barLabels(bar), 4);

    // A skin change keeps the panes and their texts.
    bar.setSizeGripEnabled(false);
    // Creating the control again on the same object must bring back more than the panes. The size
    // grip was turned off just before, so the last check shows that this setting is carried over
    // too.
    bar.createControl(host.window(), p, testFont(), 0, 1);
    ASSERT_NE(bar.paneTextLabel("players"), nullptr);
    EXPECT_EQ(bar.paneTextLabel("players")->text(), QStringLiteral("Players: 1204"));
    EXPECT_FALSE(static_cast<QStatusBar*>(bar.qtWidget())->isSizeGripEnabled());
}

// A picture made for a larger scale than the bar's (the loader's choice in a maximized window)
// is drawn whole inside the bar; one that fits keeps its size.
TEST(StatusBarTest, APaneTallerThanTheBarIsFittedInWhole) {
    ControlHost host;
    CStatusBar bar;
    CPosition p(0, 270, 400, 24);
    p.hasWidth = p.hasHeight = true;
    bar.createControl(host.window(), p, testFont(), 0, 1);
    ASSERT_TRUE(bar.isCreated());
    bar.setPanes({"lobbyserver"});
    bar.qtWidget()->show();
    const struct {
        int side;
        // The bar is 24 high and leaves 19 for a picture. Sides of 12 and 19 stay as they are,
        // while 26 and 40 both come down to 19.
        int shown;
    } cases[] = {{12, 12}, {19, 19}, {26, 19}, {40, 19}};
    for (const auto& c : cases) {
        bar.setImage("good", colourStrip(c.side, c.side, {Qt::green}));
        bar.setPaneImage("lobbyserver", "good");
        const QPixmap shown = bar.paneIconLabel("lobbyserver")->pixmap(Qt::ReturnByValue);
        EXPECT_EQ(shown.height(), c.shown) << c.side;
        EXPECT_EQ(shown.width(), c.shown) << c.side << ": the picture keeps its shape";
    }
}

TEST(StatusBarTest, BackgroundFromGradientOrPalette) {
    ControlHost host;
    CStatusBar bar;
    bar.createControl(host.window(), CPosition(0, 0, 100, 20), testFont(), 0, 1);
    EXPECT_TRUE(bar.updateStyle().contains(QStringLiteral(" background-color: rgba(")));
    EXPECT_TRUE(
        bar.updateStyle().endsWith(QStringLiteral(" } QStatusBar::item { border: none; }")));
    // The lowest byte of the colour word is red and the highest is alpha, so 0xFF0000FF becomes
    // rgba( 255, 0, 0, 1 ). The top colour is not set here and appears as fully transparent black
    // at stop 0.
    bar.setGradientBottom(0xFF0000FF);
    EXPECT_TRUE(bar.updateStyle().contains(
        QStringLiteral("stop:0 rgba( 0, 0, 0, 0 ), stop:1 rgba( 255, 0, 0, 1 )")));
}

}  // namespace
