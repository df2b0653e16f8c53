// Controls created from a fixture skin: state cells, texts, style bits, margins and sizes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "base/text/Exceptions.h"
#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/form/WidgetForm.h"
#include "controls/grid/Grid.h"
#include "controls/progress/ProgressBar.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/web/Banner.h"
#include "controls/window/WidgetWindow.h"
#include "skin_fixture.h"
#include "skins/panels/SkinActionButton.h"
#include "tests/support/TestPaths.h"

namespace vztest::controls {

using kel::base::CStringUtf8;
using namespace Zevaz::scl;
using vztest::SkinFixture;
using Zevaz::gui::joinResPath;

// The lists are left empty on purpose of these checks: the fixture's tests read what the loader
// set on a control, not rows drawn from a data source.
struct Sink : IButtonEvents, IGridEvents, ITouchedListViewEvents {
    void onButtonClicked(IButton*) override {}
    int getRowCount(CGrid*) override { return 0; }
    CStringUtf8 getCellValue(CGrid*, int, const CStringUtf8&) override { return ""; }
    int getItemCount(ITouchedListView*) override { return 0; }
};

// A new fixture is built for each test, so the layouts and pictures of one test do not reach
// another. Controls are locals of the test body and are therefore destroyed before the skin, form
// and sink they were created with.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() {
        auto* host = new QWidget();
        host->resize(800, 600);
        form.setObject(host, 0);
        // The height of 80 divides evenly by the row counts used below: four rows of 20, two of 40
        // or one of 80.
        skin.writePicture("strip.png", 40, 80);
        // This size is expected back by the static's test, whose node gives no width or height.
        skin.writePicture("pic.png", 40, 20);
    }
    SkinFixture skin;
    CWidgetWindow form;
    Sink sink;
};

TEST_F(ControlsTest, ButtonStateCellsFollowTheStyleAndThePictureFlags) {
    skin.loadLayout(R"(<skin><f>
        <both><pos x="0" y="0" w="40" h="20"/><img src="strip.png" hasHot="true" hasDisabled="true"/></both>
        <nohot><pos x="0" y="0" w="40" h="20"/><img src="strip.png" hasHot="false"/></nohot>
        <bare tabStop="false" visible="false"/>
        <skintext useText="true"><img src="strip.png"/></skintext></f></skin>)");
    struct Case {
        const char* node;
        std::uint32_t style;
        int rows;
    };
    // The same picture is cut by flags and style together. Both flags give 4 rows, and
    // hasHot="false" leaves 2. Adding 0x4000 to the style gives a single row even though the node
    // still has both flags.
    for (const Case& c :
         {Case{"/f/both", 0x0B, 4}, Case{"/f/both", 0x4000 | 0x0B, 1}, Case{"/f/nohot", 0x0B, 2}}) {
        // A new button for each case, so that rows left from the case before cannot make a check
        // pass.
        auto button = IButton::create(0, &sink);
        skin.loader().createButton(&form, 1, c.node, c.style, "OK", button.get());
        EXPECT_EQ(button->images().rows(), c.rows) << c.node << " " << c.style;
    }
    auto bare = IButton::create(0, &sink);
    skin.loader().createButton(&form, 2, "/f/bare", 0, "OK", bare.get());
    // A button without a picture shows where its node is instead of the caller's "OK", which makes
    // the gap in the skin visible on screen.
    EXPECT_EQ(bare->window().text(), "../f/bare");  // the whole path when it is short
    // tabStop="false" in the node shows up as the 0x800 bit of the control's flags, though the
    // caller passed a style of 0.
    EXPECT_NE(bare->control().flags() & 0x800, 0);
    EXPECT_TRUE(bare->window().isHidden());
    auto useText = IButton::create(0, &sink);
    // With useText="true" in the node, the last argument is shown in place of the caller's text.
    skin.loader().createButton(&form, 3, "/f/skintext", 0, "Caller", useText.get(), "Skin");
    EXPECT_EQ(useText->window().text(), "Skin");
    skin.loader().createButton(&form, 3, "/f/skintext", 0, "Caller", useText.get(), "");
    EXPECT_EQ(useText->window().text(), "Caller");
    auto hidden = IButton::create(0, &sink);
    // The node says nothing about visibility here, so the button is hidden by the 0x40 in the
    // caller's style alone. Either the skin or the caller can hide a button.
    skin.loader().createButton(&form, 4, "/f/both", 0x40, "OK", hidden.get());
    EXPECT_TRUE(hidden->window().isHidden());
    // A missing node is an error and not an empty control, so a caller has to be ready for the
    // exception.
    EXPECT_THROW(skin.loader().createButton(&form, 5, "/f/none", 0, "", hidden.get()),
                 kel::base::xml::EElementNotFound);
}

// The icon's "resize" goes to both icon rules and its "resize-alt" to the alternative one;
// a rebuild from a node without an icon leaves no rule behind.
TEST_F(ControlsTest, ButtonIconTakesItsResizeRules) {
    skin.writePicture("icon.png", 16, 32);
    // Three nodes for one button: an icon with both rules, an icon with none, and no icon at all.
    // The steps below move the same button between them to show what is replaced.
    skin.loadLayout(R"(<skin><f>
        <b><pos x="0" y="0" w="40" h="20"/><img src="strip.png"/>
          <icon><img src="icon.png"/><pos x="4" y="2"/><resize x="K" y="K" w="K" h="K"/>
            <resize-alt x="D" y="D"/></icon></b>
        <plain><img src="strip.png"/><icon><img src="icon.png"/><pos x="4" y="2"/></icon></plain>
        <bare><img src="strip.png"/></bare></f></skin>)");
    auto button = IButton::create(0, &sink);
    skin.loader().createButton(&form, 1, "/f/b", 0, "", button.get());
    EXPECT_EQ(button->iconImages().cellWidth(), 16);
    const CScalingInfo& rule = button->iconScaling();
    // The letter "K" is read as mode 2 on each of the four axes, listed here as x, y, w, h.
    EXPECT_EQ((std::vector<int>{rule.xMode, rule.yMode, rule.wMode, rule.hMode}),
              (std::vector<int>{2, 2, 2, 2}));
    // The letter "D" is mode 1. The alternative element names only x and y, and its width mode is
    // 0 rather than the 2 of the main rule: once "resize-alt" is given, the axes it leaves out are
    // not filled in from "resize".
    EXPECT_EQ(button->iconScalingAlt().xMode, 1);
    EXPECT_EQ(button->iconScalingAlt().wMode, 0);
    // The rule of the earlier build must go although this node has an icon too; otherwise the new
    // icon would be resized by the old node's rule.
    skin.loader().createButton(&form, 1, "/f/plain", 0, "", button.get());
    EXPECT_TRUE(button->iconScaling().isEmpty());
    EXPECT_FALSE(button->iconImages().isEmpty());
    // Built from the full node once more, because the step before had already emptied the rule.
    // Without this the checks on the bare node would pass with nothing to clear.
    skin.loader().createButton(&form, 1, "/f/b", 0, "", button.get());
    skin.loader().createButton(&form, 1, "/f/bare", 0, "", button.get());
    EXPECT_TRUE(button->iconScaling().isEmpty());
    EXPECT_TRUE(button->iconScalingAlt().isEmpty());
    EXPECT_TRUE(button->iconImages().isEmpty());
}

TEST_F(ControlsTest, ActionButtonKeepsEachActionOnce) {
    skin.loadLayout(R"(<skin><f><a><img src="strip.png"/><action type="fold"/>
        <action type="fold"/><action/><action type="call"/></a></f></skin>)");
    // Records the calls the loader makes. The list starts with "stale", which can only vanish if
    // the loader calls clearActions before it adds names.
    struct Action : Zevaz::gui::ISkinActionButton {
        std::unique_ptr<IButton> button;
        std::vector<CStringUtf8> names{"stale"};
        IButton* actionButton() override { return button.get(); }
        void clearActions() override { names.clear(); }
        // Repeats are dropped here, in the receiver, so the loader may pass the same name twice.
        // An implementation without this check could end up with "fold" two times.
        void addActionName(const CStringUtf8& type) override {
            if (std::find(names.begin(), names.end(), type) == names.end()) {
                names.push_back(type);
            }
        }
    } action;
    // The button has to exist before the loader runs, since actionButton hands out this pointer
    // and would give null until then.
    action.button = IButton::create(0, &sink);
    skin.loader().createActionButton(&form, 1, "/f/a", 0, &action);
    // Of the four action elements, the second "fold" is a repeat and the one without a type adds
    // no name, which leaves two in the order of the skin.
    EXPECT_EQ(action.names, (std::vector<CStringUtf8>{"fold", "call"}));
    EXPECT_FALSE(action.button->images().isEmpty());
}

TEST_F(ControlsTest, BannerAddressesFromParamsOrASiblingUrl) {
    skin.write("page.html", "<html/>");
    skin.loadLayout(R"(<skin><f><url src="page.html"/><plain><pos x="0" y="0"/></plain>
        <web><params url="https://room.invalid/x" base-url="https://b.invalid/"
        url-options-key="Key" scrollbars="true"/></web>
        <away><params default="../../../../outside.html"/></away></f></skin>)");
    CWidgetBanner banner;
    skin.loader().createBanner(&form, 1, "/f/plain", 0, &banner);
    // This node has no params of its own, so the address comes from the "url" element beside it.
    // The relative name is resolved against the skin's folder, written as a file address, and gets
    // the webview option appended.
    EXPECT_EQ(banner.url(), "file:///" + joinResPath(skin.root(), "page.html") + "?webview=true");
    CWidgetBanner web;
    skin.loader().createBanner(&form, 2, "/f/web", 0, &web);
    // The node's own params win over the "url" sibling, which is still there. A web address is
    // kept as it is apart from the same option at its end.
    EXPECT_EQ(web.url(), "https://room.invalid/x?webview=true");
    EXPECT_EQ(web.baseUrl(), "https://b.invalid/");
    EXPECT_EQ(web.urlOptionsKey(), "");
    CWidgetBanner away;
    // The default page of this node climbs four folders up and so leaves the skin's folder; the
    // banner ends up with no start page, and creating it does not throw.
    skin.loader().createBanner(&form, 3, "/f/away", 0, &away);
    EXPECT_EQ(away.startPage(), "");
}

TEST_F(ControlsTest, MarginsScaleByWidthForButtonsAndByHeightForEdits) {
    skin.loadLayout(R"(<skin><f><resize w="K" h="K"/>
        <b><img src="strip.png"/><offset l="10" t="4" r="10" b="4"/></b>
        <e><offset l="10" t="4" r="10" b="4"/></e></f></skin>)");
    // The first size is the design and the second the current one, so widths grow by 1600 / 800 =
    // 2 and heights by 900 / 600 = 1.5. The resize rule stands on the parent node; neither control
    // has one.
    skin.loader().setScaling({800, 600}, {1600, 900});
    auto button = IButton::create(0, &sink);
    skin.loader().createButton(&form, 1, "/f/b", 0, "", button.get());
    // Left and right follow the width, 10 * 2 = 20, while top and bottom follow the height, 4 *
    // 1.5 = 6.
    EXPECT_EQ(button->window().textMargins(), (CMargins{20, 6, 20, 6}));
    auto edit = IEdit::create(0, nullptr);
    skin.loader().createEdit(&form, 2, "/f/e", 0, "", edit.get());
    // An edit scales all four margins by the height: 10 * 1.5 = 15 at the sides and 4 * 1.5 = 6
    // above and below. The cast is needed because the margins are read through the window
    // interface, and the edit must implement it.
    EXPECT_EQ(dynamic_cast<IWindow*>(edit.get())->textMargins(), (CMargins{15, 6, 15, 6}));
    skin.loader().clearScaling();
}

TEST_F(ControlsTest, StaticTakesItsPictureSizeAndPutsTheScalingStateBack) {
    skin.loadLayout(
        R"(<skin><f><s><pos x="0" y="0"/><img src="pic.png"/><resize w="K" apply-to-scaled="true"/></s>
        </f></skin>)");
    auto label = IStatic::create(0);
    skin.loader().createStatic(&form, 1, "/f/s", 0, "", label.get());
    // No scaling is set yet, and the position gives only x and y, so the size is that of pic.png.
    EXPECT_EQ(label->control().position().size(), CSize(40, 20));
    // Only the width changes, by 1200 / 800 = 1.5, so the 40 x 20 picture is expected at 60 x 20.
    skin.loader().setScaling({800, 600}, {1200, 600});
    skin.loader().createStatic(&form, 1, "/f/s", 0, "", label.get());
    // The picture is loaded at the static's scaled size.
    EXPECT_EQ(label->images().cellAt(0, 0).size(), CSize(60, 20));
    // Both sizes must read as they were set before the static was created. If creating one control
    // left them changed, the next control from this loader would be scaled from the wrong sizes.
    EXPECT_EQ(skin.loader().scalingState().design, CSize(800, 600));
    EXPECT_EQ(skin.loader().scalingState().current, CSize(1200, 600));
    skin.loader().clearScaling();
}

TEST_F(ControlsTest, ProgressBarCellsFromHasState) {
    skin.writePicture("bar.png", 100, 20);
    skin.loadLayout(R"(<skin><f><one><img src="bar.png"/></one>
        <two><img src="bar.png" hasState="true"/></two></f></skin>)");
    auto bar = IProgressBar::create(0, 1);
    skin.loader().createProgressBar(&form, 1, "/f/one", 0, bar.get());
    // Without hasState the whole picture is a single cell, and the control's flags carry 0x4000
    // although the caller's style is 0.
    EXPECT_EQ(bar->images().rows(), 1);
    EXPECT_NE(bar->control().flags() & 0x4000, 0);
    // The same bar is set up again, so the two rows have to replace the single one. The picture is
    // 20 high, which makes each row 10.
    skin.loader().createProgressBar(&form, 1, "/f/two", 0, bar.get());
    EXPECT_EQ(bar->images().rows(), 2);
}

TEST_F(ControlsTest, RichEditColoursComeFromTheColourSetInNameOrder) {
    skin.loadLayout(R"(<skin><f><r><colorset player="#FF0000"/></r></f></skin>)");
    CWidgetRichEdit edit(nullptr);
    // The names give the colours their indexes: "player" is 0 and "dealer" is 1, whatever the
    // order in the colour set.
    skin.loader().createRichEdit(&form, 1, "/f/r", 0, &edit, {"player", "dealer"});
    // Colours are stored with alpha in the top byte, then blue, green and red, so the skin's
    // #FF0000 has its FF in the lowest byte.
    EXPECT_EQ(edit.colorAt(0), 0xFF0000FFu);
    // A name that the colour set does not have still takes its index and gets opaque black.
    EXPECT_EQ(edit.colorAt(1), 0xFF000000u);
}

// The owner names a shared icon set: a sibling of the edit's node, one picture cut into rows;
// each child with "id" and "imgIndex" adds that row as an icon. Rows outside the picture and
// children without both attributes add nothing.
TEST_F(ControlsTest, RichEditTakesItsSharedIconSet) {
    skin.writePicture("smiles.png", 16, 48);
    // The raw string has its own delimiter because the text contains a bracket followed by a
    // quote, in id=":)", which would end a plain raw string there.
    skin.loadLayout(R"xml(<skin><f><r><icons/></r>
        <smiles cols="1" rows="3"><img src="smiles.png"/><smile id=":)" imgIndex="0"/>
          <smile id=":(" imgIndex="2"/><smile id="far" imgIndex="7"/><smile imgIndex="1"/>
          <smile id="none"/></smiles></f></skin>)xml");
    // Without a set name no icons are taken, though the node has an "icons" element and the set
    // stands beside it.
    CWidgetRichEdit plain(nullptr);
    skin.loader().createRichEdit(&form, 1, "/f/r", 0, &plain, {});
    EXPECT_TRUE(plain.icons().empty());
    CWidgetRichEdit edit(nullptr);
    // The name must be given before createRichEdit, which looks the set up while it builds the
    // edit.
    edit.setIconSetName("smiles");
    skin.loader().createRichEdit(&form, 2, "/f/r", 0, &edit, {});
    // Rows 0 and 2 exist in a picture of three rows and row 7 does not. The last two children lack
    // an id or an index, so two icons remain of five.
    ASSERT_EQ(edit.icons().size(), 2u);
    // The picture is 16 x 48 and is cut into three rows, so each icon is 16 x 16.
    EXPECT_EQ(edit.icons().at(":)").size(), CSize(16, 16));
    EXPECT_EQ(edit.icons().count(":("), 1u);
    CWidgetRichEdit missing(nullptr);
    missing.setIconSetName("absent");
    // A set name with no matching node is accepted: the edit is created without icons, unlike a
    // missing control node, which throws.
    skin.loader().createRichEdit(&form, 3, "/f/r", 0, &missing, {});
    EXPECT_TRUE(missing.icons().empty());
}

TEST_F(ControlsTest, GridColumnsDefaultsAndSharedBackgrounds) {
    skin.loadLayout(R"(<skin><f><g><font bold="true" color="#00FF00"/>
        <col/><col id="name"/><col id="a" align="right" width="70"><bkgnd-img src="pic.png"/></col>
        <col id="b"><bkgnd-img src="pic.png"/></col>
        <col id="c"><bkgnd-img w="2" h="2" color="#FFFFFF"/></col>
        <col id="d"><bkgnd-img w="2" h="2" color="#FFFFFF"/></col>
        <settings row-height="24"/></g></f></skin>)");
    CGrid grid(&sink);
    skin.loader().createGrid(&form, 1, "/f/g", 0, &grid);
    // The checks below index columns up to 5, so a wrong count has to stop the test here. The
    // column without an id is counted too.
    ASSERT_EQ(grid.columnCount(), 6);
    // The first column has no attributes and shows the defaults: a placeholder name, no title and
    // a width of 50. Its font is not a default but comes from the grid's own font element.
    EXPECT_EQ(grid.columnAt(0).name, "n/a");
    EXPECT_EQ(grid.columnAt(0).title, "");
    EXPECT_EQ(grid.columnAt(0).width, 50);
    EXPECT_EQ(grid.columnAt(0).alignment, 0);
    EXPECT_TRUE(grid.columnAt(0).bold);
    EXPECT_EQ(grid.columnAt(0).textColor, 0xFF00FF00u);
    // With no title in the skin, the id serves as the title.
    EXPECT_EQ(grid.columnAt(1).title, "name");
    EXPECT_EQ(grid.columnAt(2).headerAlignment, 2);
    // Columns with the same picture get an equal background, and so do columns with the same size
    // and colour, as the next check shows.
    EXPECT_EQ(grid.columnBackground(2), grid.columnBackground(3));
    EXPECT_EQ(grid.columnBackground(4), grid.columnBackground(5));
    EXPECT_EQ(grid.configuredRowHeight(), 24);
    EXPECT_FALSE(grid.keepColumnsWidth);
}

// "keep-columns-width" turns the grid's flag on; a later skin without it leaves it on.
TEST_F(ControlsTest, GridHeaderKeepsColumnWidthsWhenTheSkinSaysSo) {
    skin.loadLayout(R"(<skin><f><g><header keep-columns-width="true"/><col id="a" width="70"/>
        <col id="b" width="90"/></g><plain><header/><col id="a"/></plain></f></skin>)");
    CGrid grid(&sink);
    skin.loader().createGrid(&form, 1, "/f/g", 0, &grid);
    EXPECT_TRUE(grid.keepColumnsWidth);
    // Qt would otherwise widen the last column to fill the view, and its width from the skin would
    // be lost.
    EXPECT_FALSE(grid.view()->horizontalHeader()->stretchLastSection());
    CGrid plain(&sink);
    skin.loader().createGrid(&form, 2, "/f/plain", 0, &plain);
    EXPECT_FALSE(plain.keepColumnsWidth);
    // The first grid is set up again from a node without the attribute. The separate grid above
    // shows that this node does not turn the flag on by itself, so the value seen here is the one
    // kept from before.
    skin.loader().createGrid(&form, 1, "/f/plain", 0, &grid);
    EXPECT_TRUE(grid.keepColumnsWidth);
}

TEST_F(ControlsTest, TouchListCellSizeComesFromItsBackgroundMatrix) {
    skin.writePicture("cell.png", 280, 88);
    skin.loadLayout(R"(<skin><f><t><cell id="row"><pos w="300" h="40"/>
        <bg><imgm cols="1" rows="2"><img src="cell.png"/></imgm></bg>
        <left><text><pos x="1" y="1"/></text><sub-text/></left></cell></t></f></skin>)");
    auto list = ITouchedListView::create(0, &sink, false);
    skin.loader().createTouchedListView(&form, 1, "/f/t", 0, list.get());
    auto* impl = dynamic_cast<CWidgetTouchedListView*>(list.get());
    ASSERT_NE(impl, nullptr);
    // The style is found by the cell's id, "row".
    const CTouchedListViewCellStyle& style = impl->findStyle("row");
    // The picture decides over the 300 x 40 in the node: it is 280 x 88 in one column and two
    // rows, so a cell is 280 wide and 88 / 2 = 44 high.
    EXPECT_EQ(style.cellWidth, 280);
    EXPECT_EQ(style.cellHeight, 44);
}

// The header row starts from the list's default style and font, then takes what its
// "header-cell" gives; the picture's size wins over the "pos" height; "bg" is required.
TEST_F(ControlsTest, TouchListHeaderCellFromTheSkin) {
    skin.writePicture("head.png", 320, 40);
    // The four lists cover a header that inherits, one that sets its own values, one with a
    // picture, and one without "bg". The cells are otherwise plain, so that a header value can be
    // traced to its source.
    skin.loadLayout(R"(<skin><f><font face="Arial" size="9" color="#E8ECEF"/>
        <t><pos x="10" y="56" w="320" h="200" abs="true"/>
          <cell><pos w="300" h="36"/><resize w="K"/><bg><normal color="#2A3038"/></bg><left/></cell>
          <header-cell><pos h="28"/><bg/></header-cell></t>
        <c><cell><pos w="300" h="36"/><bg/><left/></cell>
          <header-cell><pos h="28"/><resize x="D"/><bg><normal color="#3A424C"/></bg>
            <text><pos x="8" y="4" w="200" h="20"/><font face="Arial" size="11" bold="true"
            color="#F2A900"/></text></header-cell></c>
        <p><cell><pos w="300" h="36"/><bg/><left/></cell>
          <header-cell><pos h="28"/><bg><img src="head.png"/></bg></header-cell></p>
        <bad><cell><pos w="300" h="36"/><bg/><left/></cell><header-cell><pos h="28"/></header-cell></bad>
        </f></skin>)");
    auto list = ITouchedListView::create(0, &sink, false);
    skin.loader().createTouchedListView(&form, 1, "/f/t", 0, list.get());
    // The header gives only a height. Its width is the cell's 300 and not the list's 320, and its
    // resize mode and colour below come from the cell as well.
    EXPECT_EQ(list->headerCellWidth, 300);
    EXPECT_EQ(list->headerCellHeight, 28);
    EXPECT_EQ(list->headerScaling.wMode, 2);
    // The cell's #2A3038 with its bytes in stored order: alpha, then 38, 30 and 2A.
    EXPECT_EQ(list->headerColor, 0xFF38302Au);
    EXPECT_EQ(list->headerText.font.color(), 0xFFEFECE8u);  // the list's font

    auto coloured = ITouchedListView::create(0, &sink, false);
    skin.loader().createTouchedListView(&form, 2, "/f/c", 0, coloured.get());
    EXPECT_EQ(coloured->headerColor, 0xFF4C423Au);
    // The header's own resize element is used here; "D" is read as mode 1.
    EXPECT_EQ(coloured->headerScaling.xMode, 1);
    EXPECT_EQ(coloured->headerText.position.toRect(), QRect(8, 4, 200, 20));
    EXPECT_TRUE(coloured->headerText.font.bold());
    EXPECT_EQ(coloured->headerText.font.color(), 0xFF00A9F2u);

    auto pictured = ITouchedListView::create(0, &sink, false);
    skin.loader().createTouchedListView(&form, 3, "/f/p", 0, pictured.get());
    // The picture is 320 x 40, so it replaces the width taken from the cell as well as the height
    // of 28.
    EXPECT_EQ(pictured->headerCellWidth, 320);
    EXPECT_EQ(pictured->headerCellHeight, 40);

    auto bad = ITouchedListView::create(0, &sink, false);
    // An empty "bg" is enough, as the first list shows, but leaving the element out throws while
    // the list is being created.
    EXPECT_THROW(skin.loader().createTouchedListView(&form, 4, "/f/bad", 0, bad.get()),
                 kel::base::xml::EElementNotFound);
}

// A list placed inside a panel: its cells' texts and pictures stay where the cell puts them,
// not shifted by the list's or the panel's place (else they are drawn outside the cell).
TEST_F(ControlsTest, TouchListCellPartsArePlacedInTheCell) {
    skin.loadLayout(R"(<skin><f><pos x="30" y="40" w="300" h="300"/>
        <t><pos x="10" y="56" w="180" h="90" abs="true"/>
        <cell><pos w="180" h="22"/><bg><normal color="#2A3038"/></bg><left><text><pos x="8" y="3" w="140" h="16"/></text></left>
        <right><img><pos x="156" y="2" w="18" h="18"/></img></right></cell></t></f></skin>)");
    auto list = ITouchedListView::create(0, &sink, false);
    skin.loader().createTouchedListView(&form, 1, "/f/t", 0, list.get());
    // The cell has no id, so its style is looked up with an empty name.
    const CTouchedListViewCellStyle& style = list->findStyle({});
    // Added to the list's place the x would be 18, and with the panel's as well 48; the value has
    // to stay the 8 that the cell gives.
    EXPECT_EQ(style.leftText.position.x, 8);
    EXPECT_EQ(style.leftText.position.y, 3);
    EXPECT_EQ(style.rightImage.position.x, 156);
    EXPECT_EQ(style.rightImage.position.y, 2);
}

// What a skin gives these controls shows when they are drawn (the pictures go to
// build/screenshots to be looked at): a grid keeping its column widths, a touch list's header
// colour and text, and a button's icon resized by its own rule once the form is laid out at
// twice its size (the icon's place is given in the button, so it says "abs").
TEST(SkinRenderedControls, KeptColumnWidthsTouchListHeaderAndResizedIcon) {
    // Unlike the fixture's sink, this one supplies data, because these controls are drawn. Two
    // columns of 200 fill the list's width of 400, and hasHeader has to be true for a header row
    // to appear.
    struct RenderSink : IButtonEvents, IGridEvents, ITouchedListViewEvents {
        void onButtonClicked(IButton*) override {}
        int getRowCount(CGrid*) override { return 3; }
        CStringUtf8 getCellValue(CGrid*, int row, const CStringUtf8& column) override {
            // The text names its own cell: column "tip" in row 0 gives "tip1".
            return column + CStringUtf8(std::to_string(row + 1).c_str());
        }
        int getItemCount(ITouchedListView*) override { return 2; }
        int getColumnCount(ITouchedListView*) override { return 2; }
        bool hasHeader(ITouchedListView*) override { return true; }
        void prepareHeaderCell(ITouchedListView*, int column,
                               CTouchedListViewHeaderCellData& cell) override {
            cell.text = column == 0 ? "Hand" : "Points";
        }
    } sink;
    SkinFixture skin;
    // The face colour is 195 + 1 + 79 = 275 away from the icon's amber, far above the tolerance of
    // 60, so counting amber pixels later does not count the face.
    skin.writePicture("face.png", 120, 40, QColor(0x2F, 0xA8, 0x4F));
    skin.writePicture("icon.png", 16, 16, QColor(0xF2, 0xA9, 0x00));
    skin.loadLayout(R"(<skin><f><font face="Arial" size="9" color="#E8ECEF"/>
        <g><pos x="0" y="0" w="400" h="110"/><header keep-columns-width="true"><font bold="true"/>
          <gradient><stops><stop position="0" color="#3A424C"/><stop position="1" color="#2A3038"/>
          </stops></gradient></header><bkgnd-color value="#1E2329"/>
          <col id="name" width="70"/><col id="tip" width="90"/></g>
        <t><pos x="0" y="0" w="400" h="110"/>
          <cell><pos w="200" h="36"/><bg><normal color="#2A3038"/></bg><left/></cell>
          <header-cell><pos h="28"/><bg><normal color="#3A424C"/></bg>
            <text><pos x="8" y="4" w="180" h="20"/><font face="Arial" size="11" bold="true"
            color="#F2A900"/></text></header-cell></t>
        <b><pos x="10" y="10" w="120" h="40"/><resize x="K" y="K" w="K" h="K"/><img src="face.png"/>
          <icon><img src="icon.png"/><pos x="6" y="4" w="16" h="16" abs="true"/>
            <resize x="K" y="K" w="K" h="K"/></icon></b>
        </f></skin>)");
    const QString shots = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(shots);
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               60;
    };
    // Looks for one matching pixel and stops at the first. QRect's bottom and right are the last
    // row and column inside the area, hence the inclusive loops; the area must lie within the
    // image.
    const auto shows = [&near](const QImage& image, QRect area, QColor colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (near(image.pixelColor(x, y), colour))
                    return true;
            }
        }
        return false;
    };
    const QColor amber(0xF2, 0xA9, 0x00);

    {
        // Each block has its own form, and the control is declared after it, so the control is
        // destroyed before the form it was created on.
        CWidgetForm form;
        form.setOriginalSize(CSize(400, 110));
        form.createTopLevel(nullptr);
        CGrid grid(&sink);
        skin.loader().createGrid(form.formWindow(), 1, "/f/g", 0, &grid);
        grid.applySort();
        form.formWindow()->show(true);
        QCoreApplication::processEvents();
        const QImage shot = grid.view()->grab().toImage();
        EXPECT_TRUE(shot.save(shots + "/skin_grid_kept_column_widths.png"));
        const QHeaderView* header = grid.view()->horizontalHeader();
        // The two columns use 70 + 90 = 160 of the 400 available. The widths are read after the
        // form was shown, when a stretching header would have taken up the other 240.
        EXPECT_EQ(header->sectionSize(0), 70);
        EXPECT_EQ(header->sectionSize(1), 90);  // not stretched over the rest of the view
        // In this mode Qt does not let the user drag the column to another width.
        EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Fixed);
    }
    {
        CWidgetForm form;
        form.setOriginalSize(CSize(400, 110));
        form.createTopLevel(nullptr);
        auto list = ITouchedListView::create(0, &sink, false);
        skin.loader().createTouchedListView(form.formWindow(), 2, "/f/t", 0, list.get());
        form.formWindow()->show(true);
        QCoreApplication::processEvents();
        const QImage shot = list->listWindow()->qtWidget()->grab().toImage();
        EXPECT_TRUE(shot.save(shots + "/skin_touchlist_header.png"));
        // The point is inside the first column, which ends at 199, but above the text's top of 4
        // and right of its end at 188, so only the header's background can be there.
        EXPECT_TRUE(near(shot.pixelColor(195, 2), QColor(0x3A, 0x42, 0x4C)));  // header colour
        // The second column starts at 200 and its text is 8 further in, which gives the 208.
        // Smoothed letters have few pixels of the pure colour, so one near match is enough.
        EXPECT_TRUE(shows(shot, QRect(208, 4, 180, 20), amber));  // "Points" in the text colour
    }
    {
        CWidgetForm form;
        form.setOriginalSize(CSize(200, 60));
        form.createTopLevel(nullptr);
        // Sets the client area to the design size, so the first icon position is read at a scale
        // of 1 and matches the skin's numbers.
        form.formWindow()->setClientSize(200, 60);
        auto button = IButton::create(0, &sink);
        skin.loader().createButton(form.formWindow(), 3, "/f/b", 0, "Play", button.get());
        EXPECT_EQ(button->currentIconPosition().toRect(), QRect(6, 4, 16, 16));
        form.formWindow()->setClientSize(400, 120);
        // Twice the size in both directions doubles all four values, and the position follows the
        // form's new size before anything is shown or painted.
        EXPECT_EQ(button->currentIconPosition().toRect(), QRect(12, 8, 32, 32));
        // The skin's 10, 10, 120, 40 doubled, so that the face and the icon are drawn at the same
        // scale.
        button->control().setPosition(
            CPosition(20, 20, 240, 80));  // as the form's layout places it
        form.formWindow()->show(true);
        QCoreApplication::processEvents();
        const QImage shot = button->window().qtWidget()->grab().toImage();
        EXPECT_TRUE(shot.save(shots + "/skin_button_icon_resized.png"));
        int iconPixels = 0;  // the icon drawn at its new size: 32 x 32 of its colour
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                iconPixels += near(shot.pixelColor(x, y), amber) ? 1 : 0;
        }
        // The count may be from 960 to 1088, which leaves room for blended edges. An icon left at
        // 16 x 16 would give about 256. The width in the message helps to tell a wrongly sized
        // button from a wrongly sized icon.
        EXPECT_NEAR(iconPixels, 32 * 32, 64) << button->window().qtWidget()->width();
    }
}

}  // namespace vztest::controls
