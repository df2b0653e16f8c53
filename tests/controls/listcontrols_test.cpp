// The list-like controls together: state that survives a second createControl
// (a skin change), and a screenshot of one of each in its states.
#include <gtest/gtest.h>

#include <QPainter>
#include <QStyleFactory>
#include <QTest>
#include <functional>

#include "controls/calendar/Calendar.h"
#include "controls/combobox/ComboBox.h"
#include "controls/datetime/DateTimePicker.h"
#include "controls/form/WidgetForm.h"
#include "controls/grid/Grid.h"
#include "controls/listbox/ListBox.h"
#include "controls/touchlist/TouchedListView.h"
#include "screenshot_support.h"

using namespace Zevaz::scl;

namespace {

// One object serves all six controls. It overrides only what the grid and the touch list ask for
// in order to draw; the other events keep the handling of their interfaces.
struct Sinks : IComboBoxEvents,
               IListBoxEvents,
               IGridEvents,
               ITouchedListViewEvents,
               ICalendarEvents,
               IDateTimePickerEvents {
    // Grid
    int getRowCount(CGrid* /*grid*/) override { return 4; }
    // Any column other than "name" gets a number made from the row: row 2 gives "300". The row
    // indexes a table of four names, so it must stay below the 4 that getRowCount returns.
    CStringUtf8 getCellValue(CGrid* /*grid*/, int row, const CStringUtf8& column) override {
        static const char* const names[] = {"Ann", "Bob", "Cleo", "Dan"};
        return column == CStringUtf8("name") ? CStringUtf8(names[row])
                                             : CStringUtf8(std::to_string(100 * (row + 1)).c_str());
    }
    // Touch list
    int getItemCount(ITouchedListView* /*view*/) override { return 3; }
    // The three names match getItemCount; a larger count there needs more names here, as the row
    // is used as an index unchecked.
    void prepareCell(ITouchedListView* /*view*/, int row, int /*column*/, bool /*selected*/,
                     CTouchedListViewCellData& cell) override {
        static const char* const names[] = {"Lobby", "Tables", "Cashier"};
        cell.leftText = names[row];
    }
};

const CFontInfo kFont("Arial", 9.0);

// The name of a column, not its title, is what getCellValue receives and compares, so "name" here
// and there must stay equal. Called for the first creation and again after the second.
void addGridColumns(CGrid& grid) {
    CGridColumn name;
    name.title = "Player";
    name.name = "name";
    name.width = 110;
    name.alignment = 0;
    grid.addColumn(name);
    CGridColumn chips;
    chips.title = "Chips";
    chips.name = "chips";
    chips.width = 80;
    chips.alignment = 2;
    grid.addColumn(chips);
}

// One control of each kind on one form, created the way the skin loader does.
struct ListControls {
    // Styles and pictures are set before createAll, so the controls find them when their Qt
    // objects are made. Only the cell font comes afterwards.
    explicit ListControls(CWidgetForm& f) : form(f) {
        touch.styleByName("item").cellWidth = 180;
        touch.styleByName("item").cellHeight = 30;
        touch.styleByName("item").backgroundColor = 0xFF5A3A1E;
        touch.styleByName("item").selectedBackgroundColor = 0xFF2080E0;
        touch.styleByName("item").selectedTextColor = 0xFFFFFFFF;
        touch.styleByName("item").leftText.position = CPosition(10, 15, 160, 30, 0, 1);
        // One column by two rows: the 180 x 48 picture gives two rows of 24.
        list.itemBackground.split(rowBackgrounds(), 1, 2);
        // 52 lines cut in two give pictures 26 high, the height the picker is created with.
        picker.images().split(CImage(180, 52, 0xFFE8E8E8), 1, 2);
        createAll();
        // The skin sets the cell fonts after the control font.
        touch.styleByName("item").leftText.font =
            CFontInfo("Arial", 10.0, false, false, false, CFontInfo::ClearType, 0xFFE0E0E0);
    }
    // Two 180 x 24 row pictures: light grey normal, green selected.
    static CImage rowBackgrounds() {
        CImage image(180, 48, 0xFFF0F0F0);
        QPainter p(image.editablePixmap());
        p.fillRect(0, 24, 180, 24, QColor(40, 140, 60));
        return image;
    }
    // The ids 20 to 25 and the places are repeated by the test that creates the controls a second
    // time; a change here belongs there as well.
    void createAll() {
        combo.createControl(form.formWindow(), CPosition(10, 10, 180, 26), kFont, 0, 20);
        list.createControl(form.formWindow(), CPosition(10, 50, 180, 100), kFont, 0, 21);
        grid.create(form.formWindow(), CPosition(210, 10, 260, 140), kFont,
                    CFontInfo("Arial", 9.0, true), 0, 22);
        addGridColumns(grid);
        touch.createControl(form.formWindow(), CPosition(10, 160, 180, 95), kFont, 0, 23);
        createCalendar();
        createPicker();
    }
    void createPicker() {
        picker.createControl(form.formWindow(), CPosition(10, 270, 180, 26), kFont, 0, 25);
    }
    // Kept apart from createAll so that a test can repeat it alone. Caption height and colour are
    // set again on each call, before the control is created.
    void createCalendar() {
        calendar.setCaptionHeight(16);
        calendar.setCaptionColor(40, 90, 160, 255);
        // A calendar takes its Qt size for any dimension the skin leaves open.
        CPosition position(210, 160, 260, 190);
        position.hasWidth = position.hasHeight = true;
        calendar.createControl(form.formWindow(), position, kFont, 0, 24);
    }
    // Only a reference: the form must outlive this object. In the tests it belongs to the fixture,
    // while this object is local to the test body.
    CWidgetForm& form;
    // Declared before the controls, which hold its address, so it is destroyed after them.
    Sinks sinks;
    CWidgetComboBox combo{&sinks};
    CListBox list{&sinks};
    CGrid grid{&sinks};
    CWidgetTouchedListView touch{&sinks, false};
    CCalendar calendar{&sinks, false};
    CWidgetDateTimePicker picker{&sinks, IDateTimePicker::DateAndTime};
};

class ListControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(480, 360));
        form.createTopLevel(nullptr);
    }
    CWidgetForm form;
};

TEST_F(ListControlsTest, StateSurvivesASecondCreateControl) {
    ListControls c(form);
    // One control with its two steps: set runs before the second creation, check after it. The
    // window pointer reaches the state that every kind shares: created, enabled and hidden.
    struct Case {
        const char* kind;
        IWindow* window;
        std::function<void()> set;
        std::function<void()> check;
    };
    // The steps capture by reference, so the table must not outlive the controls in c.
    const std::vector<Case> cases = {
        {"combo box", &c.combo,
         [&] {
             for (const char* text : {"Hold'em", "Omaha", "Stud"}) {
                 c.combo.addItem(text, 7);
             }
             c.combo.setCurrentIndex(1);
             c.combo.setEditable(true);
         },
         [&] {
             EXPECT_EQ(c.combo.count(), 3);
             EXPECT_EQ(c.combo.currentIndex(), 1);
             EXPECT_EQ(c.combo.itemData(2), 7);
             EXPECT_TRUE(c.combo.isEditable());
         }},
        {"list box", &c.list,
         [&] {
             for (const char* text : {"Classic", "Dark", "Night"}) {
                 c.list.addItem(text, -3);
             }
             c.list.setCurrentRow(2);
         },
         [&] {
             EXPECT_EQ(c.list.count(), 3);
             EXPECT_EQ(c.list.currentRow(), 2);
             EXPECT_EQ(c.list.itemData(0), -3);
         }},
        {"grid", &c.grid,
         [&] {
             // The sort is applied before a row is selected, and again before the check, so row 2
             // is counted in the same order both times.
             c.grid.applySort();
             c.grid.selectRow(2);
             c.grid.setHeaderHeight(28);
         },
         [&] {
             addGridColumns(c.grid);  // the skin binding adds the columns again
             c.grid.applySort();
             EXPECT_EQ(c.grid.selectedRow(), 2);
             // The check adds the columns again but does not set the height, so 28 can come only
             // from what the grid kept.
             EXPECT_EQ(c.grid.headerHeight(), 28);
         }},
        {"calendar", &c.calendar, [&] { c.calendar.setSelectedDate("2025-06-14 00:00:00"); },
         [&] { EXPECT_EQ(c.calendar.selectedDateText(), CStringUtf8("2025-06-14 00:00:00")); }},
        {"date-time picker", &c.picker,
         [&] { c.picker.setValueFromUtcText("2024-05-06 07:08:09"); },
         [&] { EXPECT_EQ(c.picker.dateTimeUtcText(), CStringUtf8("2024-05-06 07:08:09")); }},
        {"touch list", &c.touch, [&] { c.touch.setSelectedIndex(1); },
         [&] { EXPECT_EQ(c.touch.view() != nullptr, true); }},
    };
    // All controls are changed before the first one is created again. Disabled and hidden are used
    // because a fresh Qt widget starts enabled, so reading the opposite shows that the state was
    // carried over.
    for (const Case& k : cases) {
        k.set();
        k.window->setEnabled(false);
        k.window->show(false);
    }
    // The calls are written out instead of using createAll, because that adds the grid columns
    // too, and the grid's check adds them itself; together they would be added twice.
    c.combo.createControl(form.formWindow(), CPosition(10, 10, 180, 26), kFont, 0, 20);
    c.list.createControl(form.formWindow(), CPosition(10, 50, 180, 100), kFont, 0, 21);
    c.grid.create(form.formWindow(), CPosition(210, 10, 260, 140), kFont,
                  CFontInfo("Arial", 9.0, true), 0, 22);
    c.touch.createControl(form.formWindow(), CPosition(10, 160, 180, 95), kFont, 0, 23);
    c.createCalendar();
    c.createPicker();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        // Stops the whole test at the first control without a window, before its check reads from
        // it.
        ASSERT_TRUE(k.window->isCreated());
        EXPECT_FALSE(k.window->isEnabled());
        EXPECT_TRUE(k.window->isHidden());
        k.check();
    }
}

TEST_F(ListControlsTest, FormOfListControlsMatchesTheReference) {
    // Style and font are fixed before any control is made, so that the picture does not follow the
    // desktop's own theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(kFont.qfont());
    ListControls c(form);
    // As large as the form's original size, so the opaque picture lies behind all of the controls.
    form.setBackgroundImage(CImage(480, 360, 0xFF303030));
    for (const char* text : {"Hold'em", "Omaha"}) {
        c.combo.addItem(text, 1);
    }
    c.combo.setCurrentIndex(1);
    for (const char* text : {"Classic", "Dark", "Night"}) {
        c.list.addItem(text, 0);
    }
    c.list.setCurrentRow(1);
    c.grid.rowBorderLineColor = 0xFFC0C0C0;
    c.grid.applySort();
    c.grid.selectRow(1);
    c.touch.setSelectedIndex(2);
    // Fixed dates here and for the picker keep the picture the same on whatever day the test runs.
    c.calendar.setSelectedDate("2025-06-14 00:00:00");
    c.picker.setDateFormat("dd.MM.yyyy");
    c.picker.setTimeFormat("hh:mm");
    c.picker.setDateTime(QDateTime(QDate(2025, 6, 14), QTime(20, 30)));
    form.formWindow()->show(true);
    // Layout and first painting depend on the window being on screen, so the picture is taken only
    // after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));

    CImage shot;
    ASSERT_TRUE(form.formWindow()->renderTo(shot, CPoint(0, 0)));
    // RGB32 carries no transparency, so the comparison sees colours alone.
    const QImage image = shot.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    test::expectMatchesReference(image, QStringLiteral("list_controls_form.png"));
}

}  // namespace
