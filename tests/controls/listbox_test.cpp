// List box: rows with values, row backgrounds, events only for the user's
// choices, and rows that survive a re-creation of the Qt object.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "controls/form/WidgetForm.h"
#include "controls/listbox/ListBox.h"
#include "controls/listbox/QtCustomListBox.h"

using namespace Zevaz::scl;

namespace {

// Both lists keep every event in order, so a test can tell that nothing came, how many events came
// and which was last.
struct ListSink : IListBoxEvents {
    void onCurrentRowChanged(CListBox* /*list*/, int row) override { rows.push_back(row); }
    void onRowClicked(CListBox* /*list*/, int row) override { clicks.push_back(row); }
    std::vector<int> rows;
    std::vector<int> clicks;
};

// Two 100 x 20 row backgrounds: grey normal, blue selected.
CImage twoRows() {
    // A new pixmap has undefined pixels, so the two fills together cover all of its 40 lines.
    QPixmap pixmap(100, 40);
    QPainter p(&pixmap);
    p.fillRect(0, 0, 100, 20, Qt::gray);
    p.fillRect(0, 20, 100, 20, Qt::blue);
    p.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// The form is created but left hidden; a test that needs real mouse clicks shows it itself.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(300, 300));
        form.createTopLevel(nullptr);
    }
    // Can be called again on the same list to re-create its Qt object. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    void create() {
        list.createControl(form.formWindow(), CPosition(10, 10, 200, 200), CFontInfo("Arial", 9.0),
                           0, 3);
        ASSERT_TRUE(list.isCreated());
    }
    // Asks the list each time instead of keeping the pointer, since a second create() may put
    // another Qt object in its place.
    QtCustomListBox* qt() const { return qobject_cast<QtCustomListBox*>(list.qtObject()); }

    CWidgetForm form;
    ListSink sink;
    // Declared last and so destroyed first, while the sink it points to and the form it was
    // created on still exist.
    CListBox list{&sink};
};

TEST_F(ListBoxTest, RowsWithoutBackgroundAreThirtyHighAndSortDescending) {
    create();
    for (const char* text : {"beta", "alpha", "gamma"}) {
        list.addItem(text, -7);
    }
    EXPECT_EQ(qt()->item(0)->sizeHint().height(), 30);
    // False asks for descending order: beta, alpha, gamma becomes gamma, beta, alpha.
    list.sortItems(false);
    EXPECT_EQ(list.itemText(0), CStringUtf8("gamma"));
    EXPECT_EQ(list.itemText(2), CStringUtf8("alpha"));
    EXPECT_EQ(list.itemData(1), -7);
}

TEST_F(ListBoxTest, SettersRaiseNoEventUserClickRaisesOne) {
    // One column by two rows cuts the 100 x 40 picture into two 100 x 20 pieces, so the rows below
    // are 20 high and not 30.
    ASSERT_TRUE(list.itemBackground.split(twoRows(), 1, 2));
    create();
    for (const char* text : {"one", "two", "three"}) {
        list.addItem(text, 1);
    }
    EXPECT_EQ(qt()->item(0)->sizeHint().height(), 20);
    // Makes row 1 current through the setter, so the click on row 2 further down is a real change
    // of row and raises both events.
    list.setCurrentRow(1);
    list.setItemText(0, "uno");
    list.clearSelection();
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_TRUE(sink.clicks.empty());

    // The click is aimed at the middle of a row's rectangle, which needs a window that is shown
    // and laid out.
    form.formWindow()->show(true);
    const QRect second = qt()->visualItemRect(qt()->item(2));
    QTest::mouseClick(qt()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(sink.rows, std::vector<int>{2});
    EXPECT_EQ(sink.clicks, std::vector<int>{2});
    // The current row shows the selected background, the previous one the normal one.
    EXPECT_EQ(qt()->item(2)->background().texture().toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(qt()->item(1)->background().texture().toImage().pixelColor(5, 5), QColor(Qt::gray));

    // Goes to the Qt object directly and not through the list's own setter, so it is reported like
    // a user's change; no current row arrives as -1.
    qt()->setCurrentItem(nullptr);
    EXPECT_EQ(sink.rows.back(), -1);
}

TEST_F(ListBoxTest, RecreationKeepsRowsAndCurrentRow) {
    create();
    for (const char* text : {"a", "b", "c"}) {
        list.addItem(text, 42);
    }
    list.setCurrentRow(2);
    // Hidden before the second creation, so the check at the end shows that the new Qt object took
    // over this state too.
    list.show(false);
    create();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.itemText(1), CStringUtf8("b"));
    EXPECT_TRUE(list.isHidden());
    // Neither the setter nor the refilling of the new Qt object may look like a user's choice.
    EXPECT_TRUE(sink.rows.empty());
}

TEST_F(ListBoxTest, StyleOptionsCloseTheRule) {
    create();
    list.setTransparentBackground(true);
    // The closing brace must come last after each option. The second one therefore has to land
    // inside the same rule, behind the first, and not after its end.
    EXPECT_TRUE(qt()->styleSheet().endsWith(QStringLiteral("background-color: transparent; }")));
    list.setNoBorder(true);
    EXPECT_TRUE(qt()->styleSheet().endsWith(
        QStringLiteral("background-color: transparent; border: none; }")));
}

}  // namespace

TEST_F(ListBoxTest, AListWithoutEventsSinkTakesClicks) {
    // With no sink there is nobody to tell about the click, yet the row must still change, which
    // is read from the Qt object.
    CListBox bare{nullptr};
    bare.createControl(form.formWindow(), CPosition(10, 10, 200, 200), CFontInfo("Arial", 9.0), 0,
                       3);
    ASSERT_TRUE(bare.isCreated());
    bare.addItem("one", 1);
    bare.addItem("two", 2);
    form.formWindow()->show(true);
    auto* view = qobject_cast<QtCustomListBox*>(bare.qtObject());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->item(1)).center());
    EXPECT_EQ(view->currentRow(), 1);
}
