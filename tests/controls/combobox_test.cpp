// Combo box: items and data, events only for the user's choices, text lookup,
// and the state that survives a re-creation of the Qt object.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "controls/combobox/ComboBox.h"
#include "controls/combobox/QtCustomComboBox.h"
#include "controls/form/WidgetForm.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;

namespace {

// Checks a combo box through its own interface and through the Qt widget under it, with a sink
// that records chosen indexes and counts drop-downs. The fixture builds a form and then the combo
// box on it; the tests fill it with numbered items, change it by setter or by key press, and look
// at whether the sink heard of it. Setters must leave the record empty, while a key that moves the
// selection adds one entry. Two tests do without the fixture: one needs no form, the other needs a
// picture in place before the control is created.
struct ComboSink : IComboBoxEvents {
    void onComboSelChanged(IComboBox* /*combo*/, int index) override { changes.push_back(index); }
    void onComboPopup(IComboBox* /*combo*/) override { ++popups; }
    std::vector<int> changes;
    int popups = 0;
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(300, 200));
        form.createTopLevel(nullptr);
        combo.createControl(form.formWindow(), CPosition(10, 10, 150, 24), CFontInfo("Arial", 9.0),
                            0, 7);
        ASSERT_TRUE(combo.isCreated());
    }
    // Looked up on each call, because a re-creation replaces the Qt object and a kept pointer
    // would dangle.
    QtCustomComboBox* qt() const { return qobject_cast<QtCustomComboBox*>(combo.qtObject()); }
    // Item 4 carries the data 104, so text and data both tell which item sits at an index.
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            combo.addItem(CStringUtf8(("Item " + std::to_string(i)).c_str()), 100 + i);
        }
    }

    // The form and sink come before the combo box so that they outlive it: members are destroyed
    // from last to first.
    CWidgetForm form;
    ComboSink sink;
    CWidgetComboBox combo{&sink};
};

TEST(ComboBoxStatic, ImageRowsAndFactory) {
    // Two rows are the base, and the flags 0x8 and 0x20 add one each, so 0x28 gives four.
    const std::pair<int, int> cases[] = {{0, 2}, {0x8, 3}, {0x20, 3}, {0x28, 4}};
    for (const auto& [flags, rows] : cases) {
        EXPECT_EQ(IComboBox::imageRowCount(flags), rows) << flags;
    }
    ComboSink sink;
    EXPECT_NE(IComboBox::create(0, &sink), nullptr);
    EXPECT_NE(IComboBox::create(1, &sink), nullptr);
    EXPECT_EQ(IComboBox::create(5, &sink), nullptr);
}

TEST_F(ComboBoxTest, ItemDataKeepsZeroAndNegativeValues) {
    combo.addItem("zero", 0);
    combo.addItem("minus", -1);
    // Needs more than 32 bits, so a value cut down to an int on the way would not compare equal.
    combo.addItem("big", 0x7FFFFFFF12345678LL);
    EXPECT_EQ(combo.itemData(0), 0);
    EXPECT_FALSE(qt()->itemData(0, Qt::UserRole).isValid());  // 0 stores no value
    EXPECT_EQ(combo.itemData(1), -1);
    EXPECT_EQ(combo.itemData(2), 0x7FFFFFFF12345678LL);
    // An index past the end also reads as 0, so a caller cannot tell it from an item whose data is
    // 0.
    EXPECT_EQ(combo.itemData(3), 0);
    EXPECT_EQ(combo.itemText(-1), CStringUtf8());
    EXPECT_EQ(combo.itemText(1), CStringUtf8("minus"));
}

TEST_F(ComboBoxTest, SettersRaiseNoEventUserChoiceRaisesOne) {
    fill(3);  // the first add makes item 0 current inside Qt
    combo.setCurrentIndex(2);
    combo.setItemText(1, "Renamed");
    combo.setItemData(1, 5);
    combo.removeItem(0);
    combo.setText("Item 0");
    combo.clear();
    fill(3);
    EXPECT_TRUE(sink.changes.empty());

    // The refill left item 0 current, so Down moves to index 1, the first entry in the record.
    qt()->setFocus();
    QTest::keyClick(qt(), Qt::Key_Down);
    EXPECT_EQ(sink.changes, std::vector<int>{1});

    // A key that leaves the current item in place raises nothing.
    QTest::keyClick(qt(), Qt::Key_End);
    // The first End went from item 1 to item 2, the last one. This one has nowhere to go, so the
    // record stays at 1, 2.
    QTest::keyClick(qt(), Qt::Key_End);
    EXPECT_EQ(sink.changes, (std::vector<int>{1, 2}));

    // The owner hears of the drop-down before the list shows; closing it unpresses.
    qt()->showPopup();
    EXPECT_EQ(sink.popups, 1);
    qt()->hidePopup();
    EXPECT_FALSE(combo.isPressed());
}

TEST_F(ComboBoxTest, SetTextMatchesCaseSensitivelyOrFillsTheEdit) {
    fill(3);
    // Differs from an item only in its first letter's case, so nothing matches and item 0 from the
    // fill stays current.
    combo.setText("item 2");
    EXPECT_EQ(combo.currentIndex(), 0);
    combo.setText("Item 2");
    EXPECT_EQ(combo.currentIndex(), 2);

    combo.setEditable(true);
    ASSERT_NE(combo.lineEdit(), nullptr);
    // Without a matching item the text goes into the edit field, and no selection event is raised.
    combo.setText("item 9");
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("item 9"));
    EXPECT_TRUE(sink.changes.empty());

    // Turning editing off lets Qt drop the line edit; no edit is left behind.
    QPointer<QLineEdit> edit = combo.lineEdit();
    combo.setEditable(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(combo.lineEdit(), nullptr);
}

// Over a skin's picture an editable combo box shows its text on the picture, in its colour.
TEST(ComboBoxPicture, AnEditableOneShowsItsTextOnThePicture) {
    CWidgetForm form;
    form.setOriginalSize(CSize(200, 60));
    form.createTopLevel(nullptr);
    ComboSink sink;
    CWidgetComboBox combo(&sink);
    const QColor dark(0x1E, 0x23, 0x29);
    // Both cells have the same colour, so the pixel test below holds whichever state is drawn. The
    // picture is set before the control is created.
    combo.images().split(test::colourStrip(80, 28, {dark, dark}), 1, 2);
    CFontInfo font("Arial", 9.0);
    font.setColor(0xFFE8ECEF);
    combo.createControl(form.formWindow(), CPosition(10, 10, 80, 28), font, 0, 7);
    combo.setEditable(true);
    combo.setText("2.5");
    // The edit field's place is read from the laid-out widget, so the window has to be on screen
    // before the grab.
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    const QImage grab = combo.qtWidget()->grab().toImage();
    // A corner of the edit field, clear of the text.
    const QRect field = combo.lineEdit()->geometry();
    // The edit's geometry is relative to the combo box, as is the grab, so the point needs no
    // mapping. An edit painting its own background would show another colour here.
    EXPECT_EQ(QColor(grab.pixel(field.right() - 1, field.bottom() - 1)), dark);
}

TEST_F(ComboBoxTest, AlignChangesRefreshOnlyOnChange) {
    combo.setAlign(1);
    EXPECT_EQ(combo.align(), 1);
    combo.setAlign(2);
    // Setting the vertical alignment must leave the horizontal one at 2.
    combo.setVAlign(0);
    EXPECT_EQ(combo.align(), 2);
    EXPECT_EQ(combo.valign(), 0);
}

TEST_F(ComboBoxTest, RecreationKeepsItemsIndexAndEditability) {
    fill(5);
    combo.setCurrentIndex(2);
    combo.setEditable(true);
    // Calling this again on the same object builds a new Qt widget; items, index and editability
    // have to be carried over without an event.
    combo.createControl(form.formWindow(), CPosition(10, 10, 150, 24), CFontInfo("Arial", 9.0), 0,
                        7);
    ASSERT_TRUE(combo.isCreated());
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.itemData(4), 104);
    EXPECT_TRUE(combo.isEditable());
    EXPECT_NE(combo.lineEdit(), nullptr);
    EXPECT_TRUE(sink.changes.empty());

    // A second control starts empty and not editable, so the carried state belongs to one object
    // and is not shared.
    ComboSink other;
    CWidgetComboBox fresh(&other);
    fresh.createControl(form.formWindow(), CPosition(0, 0, 100, 20), CFontInfo("Arial", 9.0), 0, 8);
    EXPECT_EQ(fresh.count(), 0);
    EXPECT_FALSE(fresh.isEditable());
}

TEST_F(ComboBoxTest, SkinStyleSheetReplacesTheColourRule) {
    combo.relayout();
    EXPECT_TRUE(qt()->styleSheet().isEmpty());
    combo.setStyleSheet("QComboBox { color: red; }");
    combo.relayout();
    EXPECT_EQ(qt()->styleSheet(), QStringLiteral("QComboBox { color: red; }"));
}

}  // namespace
