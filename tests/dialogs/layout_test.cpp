// The vertical layout over placed controls, the rating pictures and names, the banner holder.

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "config/strings/GlobalStrings.h"
#include "controls/control/Control.h"
#include "controls/form/WidgetForm.h"
#include "controls/web/Banner.h"
#include "dialogs/layout/RatingImages.h"
#include "dialogs/layout/VLayout.h"
#include "dialogs/texts/SkinLS.h"
#include "web_fixture.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::gui::CVLayout;
using Zevaz::gui::CVLayoutGroupSpec;
using Zevaz::gui::CVLayoutItem;
using Zevaz::scl::CPosition;

// Controls placed in one parent widget.
class Column {
public:
    // Taller than any column built below, so the expected heights show that the layout works from
    // the extent of its controls and not from the parent's height.
    Column() { m_parent.resize(600, 800); }
    // The column keeps the wrapper and hands out a borrowed pointer, valid as long as the column
    // lives. Later calls do not disturb it, since a growing vector moves the unique pointers and
    // not the controls.
    Zevaz::scl::IWindow* add(int y, int h) {
        auto* widget = new QWidget(&m_parent);
        widget->setGeometry(0, y, 100, h);
        m_controls.push_back(std::make_unique<Zevaz::scl::CWidgetControl>(widget, true));
        return m_controls.back().get();
    }
    static CPosition at(Zevaz::scl::IWindow* control) {
        // The cast result is used unchecked, so pass only controls made by add().
        return dynamic_cast<Zevaz::scl::IControl*>(control)->position();
    }

private:
    // Declared before the wrappers, so it is destroyed after them: the wrappers go while the
    // parent still holds the widgets.
    QWidget m_parent;
    std::vector<std::unique_ptr<Zevaz::scl::CWidgetControl>> m_controls;
};

CVLayoutGroupSpec group(std::vector<CVLayoutItem> items) {
    return CVLayoutGroupSpec{std::move(items), true};
}

TEST(VLayoutTest, StretchingGroupsShareTheFreeHeight) {
    Column column;
    auto* bar = column.add(0, 50);
    auto* list = column.add(50, 100);
    auto* bar2 = column.add(150, 50);
    auto* list2 = column.add(200, 300);
    // Starts at a value no expected shift has, so a callback that never ran would show up.
    int reported = -1;
    CVLayout layout([&](CVLayout*, std::int32_t shift) { reported = shift; });
    // The first flag lets an item take a share of the free height. The second lets an item of
    // fixed height move along with its group; with both off, as in a later test, the item stays
    // where it was placed.
    layout.addGroup(group({CVLayoutItem(bar, false, true)}));
    layout.addGroup(group({CVLayoutItem(list, true, false)}));
    layout.addGroup(group({CVLayoutItem(bar2, false, true)}));
    layout.addGroup(group({CVLayoutItem(list2, true, false)}));
    layout.relayout();
    // 500 high, 100 of fixed groups: 200 each.
    EXPECT_EQ(Column::at(list), CPosition(0, 50, 100, 200));
    EXPECT_EQ(Column::at(bar2), CPosition(0, 250, 100, 50));
    EXPECT_EQ(Column::at(list2), CPosition(0, 300, 100, 200));
    // list grows from 100 to 200, which pushes list2 from 200 down to 300.
    EXPECT_EQ(reported, 100);  // the last group's move
}

TEST(VLayoutTest, StretchItemsShareTheirGroupsHeight) {
    Column column;
    auto* label = column.add(0, 40);
    auto* a = column.add(40, 100);
    auto* b = column.add(140, 60);
    auto* filler = column.add(200, 200);
    CVLayout layout;
    // Two stretchable groups of a 400 column: 200 each; 40 fixed leave 80 per stretch item.
    layout.addGroup(group({CVLayoutItem(label, false, true), CVLayoutItem(a, true, false),
                           CVLayoutItem(b, true, false)}));
    layout.addGroup(group({CVLayoutItem(filler, true, false)}));
    layout.relayout();
    // The group's 200 less the label's 40 leaves 160 for two items. They share it equally whatever
    // their old heights, so a shrinks from 100 to 80 and b grows from 60 to 80.
    EXPECT_EQ(Column::at(a), CPosition(0, 40, 100, 80));
    EXPECT_EQ(Column::at(b), CPosition(0, 120, 100, 80));
    EXPECT_EQ(Column::at(filler), CPosition(0, 200, 100, 200));
}

TEST(VLayoutTest, HiddenGroupsAndFixedItems) {
    Column column;
    auto* top = column.add(100, 30);
    auto* tabs = column.add(130, 40);
    auto* fixed = column.add(170, 50);
    auto* bottom = column.add(220, 30);
    CVLayout layout;
    const auto topId = layout.addGroup(group({CVLayoutItem(top, false, true)}));
    const auto tabsId = layout.addGroup(group({CVLayoutItem(tabs, false, true)}));
    layout.addGroup(group({CVLayoutItem(fixed, false, false)}));
    layout.addGroup(group({CVLayoutItem(bottom, false, true)}));
    // Hiding takes effect on the controls at once, but the gap closes only at the next relayout.
    layout.hideGroup(tabsId);
    layout.hideGroup(999);  // unknown: nothing
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_EQ(Column::at(bottom).y, 220);  // no relayout by itself
    // The cursor starts at 100 and stands at 130 after top. The hidden tabs add nothing, the fixed
    // group adds its 50 without moving, and so bottom lands at 180.
    layout.relayout();
    // Without stretching groups every following group stacks from the top; the fixed
    // group stays but still advances the cursor.
    EXPECT_EQ(Column::at(top).y, 100);
    EXPECT_EQ(Column::at(fixed).y, 170);
    EXPECT_EQ(Column::at(bottom).y, 180);

    // Inserting before an unknown id puts the group first.
    auto* first = column.add(0, 10);
    const auto id = layout.insertGroup(group({CVLayoutItem(first, false, true)}), 12345);
    EXPECT_EQ(layout.groups().front().id(), id);
    // A new id is larger than an earlier one even when its group goes in front, so ids say nothing
    // about the order of groups.
    EXPECT_GT(id, topId);
    layout.removeGroup(id);
    EXPECT_EQ(layout.groups().front().id(), topId);

    // No visible group: nothing moves and the callback hears 0.
    int reported = -1;
    CVLayout empty([&](CVLayout*, std::int32_t shift) { reported = shift; });
    const auto only = empty.addGroup(group({CVLayoutItem(top, false, true)}));
    empty.hideGroup(only);
    // The callback runs even with nothing to lay out, which is why the -1 becomes 0.
    empty.relayout();
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(Column::at(top).y, 100);
}

class Texts : public Zevaz::gui::CSkinLS {
public:
    CGlobalStrings* skinStrings() const override { return &table; }
    // Mutable because the const accessor has to hand out a non-const pointer to it.
    mutable CGlobalStrings table;
};

TEST(RatingImagesTest, CellsAndNames) {
    vztest::SkinFixture skin;
    // Three columns of two rows, each cell its own colour.
    QImage strip(30, 20, QImage::Format_ARGB32);
    // Red encodes the column and green the row, so the colour of a cell tells which one was cut
    // out.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    strip.setPixelColor(col * 10 + x, row * 10 + y,
                                        QColor(col * 100, row * 200, 7));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the colours can be compared exactly after loading.
    strip.save(&buffer, "PNG");
    skin.write("rating.png", bytes);
    skin.loadLayout(R"(<skin><rpath src="/"/><lobby><player-rating-img>
        <imgm cols="3" rows="2"><img src="rating.png"/></imgm></player-rating-img></lobby></skin>)");
    Zevaz::gui::CRatingImages images;
    EXPECT_FALSE(images.isLoaded());
    ASSERT_TRUE(images.loadFromSkin(skin.loader(), "/lobby/player-rating-img"));
    ASSERT_TRUE(images.isLoaded());
    const auto colourOf = [&](int index, int column) {
        // Samples the middle of a 10 x 10 cell, away from its edges.
        Zevaz::scl::CImage cell = images.cellImage(index, column);
        return cell.pixmap().toImage().pixelColor(5, 5);
    };
    // With column -1 the index counts cells from 1, row by row: 5 is the fifth cell, 4 = 1 * 3 +
    // 1, so row 1 and column 1 counted from 0. With a column given, the index is a row counted
    // from 1 instead.
    EXPECT_EQ(colourOf(5, -1), QColor(100, 200, 7));  // column 1, row 1
    EXPECT_EQ(colourOf(1, -1), QColor(0, 0, 7));
    EXPECT_EQ(colourOf(9, -1), QColor(200, 200, 7));  // clamped to the last row
    EXPECT_EQ(colourOf(2, 7), QColor(200, 200, 7));   // row 2, column clamped

    Texts texts;
    images.load(texts);
    // Entry 0 is an empty name, so ratings can index the list directly from 1. Loading stops at
    // the first missing rating, here the very first.
    EXPECT_EQ(images.texts(), std::vector<CStringUtf8>{""});
    texts.table.bundle.set("common-value.rating_1", "Bronze");
    texts.table.bundle.set("common-value.rating_2", "Silver");
    // Rating 3 has no text, so the loop ends before it gets here.
    texts.table.bundle.set("common-value.rating_4", "never reached");
    texts.table.bundle.set("common-value.subrating_2", "%1 (II) 100%%");
    // Loading again replaces the list; appending would leave a second empty entry.
    images.load(texts);
    EXPECT_EQ(images.texts(), (std::vector<CStringUtf8>{"", "Bronze", "Silver"}));
    EXPECT_EQ(images.text(2, -1, &texts), "Silver");
    EXPECT_EQ(images.text(7, -1, &texts), "");
    // The sub-rating text is a format: %1 takes the rating's name and %% becomes one percent sign.
    EXPECT_EQ(images.text(1, 2, &texts), "Bronze (II) 100%");
    // Sub-rating 3 has no format, so the plain name is returned.
    EXPECT_EQ(images.text(1, 3, &texts), "Bronze");
}

// Banners from the fixture skin.
class FixtureBanners : public Zevaz::gui::CBannerContainer {
public:
    explicit FixtureBanners(Zevaz::gui::CResLoader& loader) : m_loader(loader) {}

protected:
    // The container gets its skin through this hook, which lets the test supply its own. The
    // loader is held by reference and must outlive the container.
    Zevaz::gui::CResLoader& bannerLoader() const override { return m_loader; }

private:
    Zevaz::gui::CResLoader& m_loader;
};

TEST(BannerContainerTest, BannersOnlyWhereTheSkinHasThem) {
    vztest::SkinFixture skin;
    skin.loadLayout(R"(<skin><lobby><top-banner><pos x="0" y="0" w="100" h="40"/></top-banner>
        </lobby></skin>)");
    Zevaz::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    // Declared last, so the container is destroyed before the form and the skin it uses.
    FixtureBanners banners(skin.loader());
    banners.createFirstBanner(form, 77, "/lobby/top-banner");
    ASSERT_NE(banners.firstBanner(), nullptr);
    EXPECT_TRUE(banners.firstBanner()->bannerWindow()->isCreated());
    EXPECT_EQ(banners.firstBanner()->bannerWindow()->controlId(), 77);
    banners.createSecondBanner(form, 78, "/lobby/missing");
    ASSERT_NE(banners.secondBanner(), nullptr);
    // A path missing from the skin still yields a banner object, but its window is not created.
    // Test isCreated(), not the pointer, to learn whether a banner is shown.
    EXPECT_FALSE(banners.secondBanner()->bannerWindow()->isCreated());
}

}  // namespace
