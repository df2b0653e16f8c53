// Across the control kinds: state that survives a second createControl (a skin
// change), and events raised by the user only, never by setters.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/datetime/DateTimePicker.h"
#include "controls/edit/Edit.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/trackbar/TrackBar.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// One sink for every kind, counting what it hears.
class Sink : public IButtonEvents,
             public ICheckBoxEvents,
             public IEditEvents,
             public ITrackBarEvents,
             public IHyperLinkEvents,
             public IComboBoxEvents,
             public ITouchedListViewEvents {
public:
    // All handlers add to one counter, so a test reads a running total over every control that
    // shares the sink, not a count per control.
    void onButtonClicked(IButton* /*b*/) override { ++events; }
    void onCheckBoxClicked(ICheckBox* /*b*/) override { ++events; }
    void onEditTextChanged(IEdit* /*e*/) override { ++events; }
    void onTrackBarChanged(ITrackBar* /*t*/, int value) override {
        ++events;
        lastValue = value;
    }
    bool onHyperLinkClicked(IHyperLink* /*l*/) override {
        ++events;
        return true;
    }
    // No base is named for statics: this handler is inherited through one of the bases above,
    // which is also why a Sink can be passed to a static's setEvents().
    void onStaticClicked(IStatic* /*s*/) override { ++events; }
    void onComboSelChanged(IComboBox* /*c*/, int /*index*/) override { ++events; }
    // A question from the list and not an event, so it is left out of the count.
    int getItemCount(ITouchedListView* /*view*/) override { return 4; }
    void onSelectionChanged(ITouchedListView* /*view*/, int /*row*/, int /*column*/) override {
        ++events;
    }
    int events = 0;
    int lastValue = 0;
};

// Cells are 24 high and callers place them 30 apart, so neighbours in a column do not overlap.
CPosition at(int x, int y) {
    return CPosition(x, y, 120, 24);
}

// A kind: creates itself (again), changes its state through setters, checks it.
struct Kind {
    const char* name;
    // Called twice with the same parent and the same arguments. The lambdas capture the controls
    // by reference, so a Kind must not outlive the function that builds the table.
    std::function<void(IWindow*)> create;
    // Runs once, between the two creations. It may use silent setters only, since the table ends
    // by expecting no event at all.
    std::function<void()> change;
    std::function<void()> check;
    // Not owned. It is taken before the first creation and used after the second, so it must be
    // the control's lasting window object and not the Qt object behind it.
    IWindow* window;
};

// Runs the table for controls of one kind on a parent of that kind.
void expectStateSurvivesRecreation(int kind, IWindow* parent) {
    const bool quick = kind == IWindow::Quick;
    // Declared before the controls that hold its address, so it outlives them.
    Sink sink;
    const std::unique_ptr<IStatic> label = IStatic::create(kind);
    // A widget in both runs, but created only in the widget run; the same goes for creating the
    // radio button below.
    CWidgetHyperLink link(&sink);
    const std::unique_ptr<IButton> button = IButton::create(kind, &sink);
    const std::unique_ptr<ICheckBox> check = ICheckBox::create(kind, &sink);
    const std::unique_ptr<ICheckBox> radio = ICheckBox::create(kind, &sink);
    const std::unique_ptr<IEdit> edit = IEdit::create(kind, &sink);
    const std::unique_ptr<ITrackBar> track = ITrackBar::create(kind, &sink);
    const std::unique_ptr<IProgressBar> progress = IProgressBar::create(kind, 1);
    const std::unique_ptr<IComboBox> combo = IComboBox::create(kind, &sink);
    // The widget picker's setters raise its change events: it gets no sink here.
    const std::unique_ptr<IDateTimePicker> picker =
        IDateTimePicker::create(kind, nullptr, IDateTimePicker::DateAndTime);
    const std::unique_ptr<ITouchedListView> touch = ITouchedListView::create(kind, &sink, false);
    // A factory can return null for a kind it does not know. The assertion leaves this function
    // before the table dereferences any of these.
    ASSERT_TRUE(label && button && check && radio && edit && track && progress && combo && picker &&
                touch);
    const CFontInfo font = testFont();

    // Each row gives the name, create, change, check and the window, in the order of the fields of
    // Kind.
    std::vector<Kind> kinds = {
        {"static", [&](IWindow* p) { label->createControl(p, at(0, 0), "", font, 0, 1); },
         [&] { label->window().setText("Blinds 10/20\nAnte 2"); },
         [&] {
             // The second createControl passes an empty text again, so this text can only come
             // from the earlier setText. The button row works the same way.
             EXPECT_EQ(label->window().text(), "Blinds 10/20\nAnte 2");
             // Nothing in the change step sets wrapping, so the control must have it of its own
             // accord after a re-creation.
             EXPECT_TRUE(label->wordWrap());
         },
         &label->window()},
        {"button", [&](IWindow* p) { button->createControl(p, at(0, 60), "", font, 0, 3); },
         [&] { button->window().setText("Call 40"); },
         [&] { EXPECT_EQ(button->window().text(), "Call 40"); }, &button->window()},
        {"check box",
         [&](IWindow* p) { check->createControl(p, at(0, 90), "Auto post", font, 0, 4); },
         [&] { check->setChecked(true, false); },
         [&] {
             EXPECT_TRUE(check->isChecked());
             // Here the text is an argument of both creations; the state that has to be carried
             // over is the check mark.
             EXPECT_EQ(check->window().text(), "Auto post");
         },
         &check->window()},
        {"edit", [&](IWindow* p) { edit->createControl(p, at(0, 150), "", font, 0, 6); },
         [&] {
             edit->window().setText("Alice");
             edit->setMaxLength(12);
             // Selects "li" in "Alice". It has to follow setText, because setting the text of a
             // line edit drops its selection.
             edit->setSelection(1, 2);
             // "Alice" is no integer. A validator restricts typing, not text set by code, so the
             // name must still be there after the re-creation, with the validator in place.
             edit->setIntValidator(true, "", 0, 100000);
         },
         [&] {
             EXPECT_EQ(edit->window().text(), "Alice");
             EXPECT_EQ(edit->maxLength(), 12);
             EXPECT_EQ(edit->selectionStart(), 1);
             EXPECT_EQ(edit->selectionLength(), 2);
             // The QML control offers its validator as a property, while the widget is a QLineEdit
             // that can be asked directly. Only its presence is checked, not its range.
             const QObject* validator =
                 quick ? edit->window().qtObject()->property("validator").value<QObject*>()
                       : static_cast<QLineEdit*>(edit->window().qtWidget())->validator();
             EXPECT_NE(validator, nullptr);
         },
         &edit->window()},
        {"track bar", [&](IWindow* p) { track->createControl(p, at(0, 180), 0, 7); },
         [&] {
             // A bet slider: its range lies beyond a fresh slider's 0 to 99.
             track->setMaximum(5000);
             // The maximum is raised first: on a range of 0 to 99 a minimum of 200 would drag the
             // maximum along.
             track->setMinimum(200);
             track->setSingleStep(20);
             track->setPageStep(400);
             // The value goes last because a slider clamps it to the current range: on a fresh one
             // 1800 would end as 99. A re-created slider has to be refilled with the same care.
             track->setValue(1800);
         },
         [&] {
             EXPECT_EQ(track->minimum(), 200);
             EXPECT_EQ(track->maximum(), 5000);
             // The QML slider has one step: the page step replaced the single one.
             EXPECT_EQ(track->singleStep(), quick ? 400 : 20);
             EXPECT_EQ(track->pageStep(), 400);
             EXPECT_EQ(track->value(), 1800);
         },
         track->control().controlWindow()},
        {"progress bar", [&](IWindow* p) { progress->createControl(p, at(0, 210), font, 0, 8); },
         [&] {
             progress->setMaximum(250);
             progress->setMinimum(50);
             // 120 lies above a fresh bar's maximum of 100, and a QProgressBar ignores a value
             // outside its range, so the range must be in place first.
             progress->setValue(120);
             progress->setTextVisible(true);
         },
         [&] {
             EXPECT_EQ(progress->minimum(), 50);
             EXPECT_EQ(progress->maximum(), 250);
             EXPECT_EQ(progress->value(), 120);
             // A new bar hides its text, so true must have been carried over.
             EXPECT_TRUE(progress->isTextVisible());
         },
         progress->control().controlWindow()},
        {"combo box", [&](IWindow* p) { combo->createControl(p, at(130, 0), font, 0, 9); },
         [&] {
             for (const char* text : {"Hold'em", "Omaha", "Stud"}) {
                 combo->addItem(text, 7);
             }
             // A combo box that receives its first item selects index 0, so 1 tells a kept
             // selection from a default one.
             combo->setCurrentIndex(1);
             combo->setEditable(true);
         },
         [&] {
             EXPECT_EQ(combo->count(), 3);
             EXPECT_EQ(combo->currentIndex(), 1);
             EXPECT_EQ(combo->itemText(2), "Stud");
             EXPECT_EQ(combo->itemData(2), 7);
             EXPECT_TRUE(combo->isEditable());
         },
         combo->comboWindow()},
        {"date-time picker",
         [&](IWindow* p) { picker->createControl(p, at(130, 30), font, 0, 10); },
         [&] { picker->setValueFromUtcText("2024-05-06 07:08:09"); },
         [&] { EXPECT_EQ(picker->dateTimeUtcText(), "2024-05-06 07:08:09"); },
         picker->pickerWindow()},
        {"touch list",
         [&](IWindow* p) { touch->createControl(p, CPosition(260, 0, 120, 90), font, 0, 11); },
         [&] { touch->reloadAll(); }, [&] { EXPECT_EQ(touch->selectedIndex(), -1); },
         touch->listWindow()},
    };
    if (!quick) {
        // Hyperlinks and radio buttons exist as widgets only.
        kinds.push_back(
            {"hyperlink",
             [&](IWindow* p) { link.createControl(p, at(0, 30), "", "", font, font, 0, 2); },
             [&] { link.setLink("Rules", "https://room.example/rules"); },
             [&] {
                 EXPECT_EQ(link.text(), "Rules");
                 EXPECT_EQ(link.currentUrl(), "https://room.example/rules");
             },
             &link});
        kinds.push_back(
            {"radio",
             [&](IWindow* p) { radio->createControl(p, at(0, 120), "Fold", font, 0x2000, 5); },
             [&] { radio->setChecked(true, false); },
             [&] {
                 EXPECT_TRUE(radio->isChecked());
                 EXPECT_TRUE(radio->isRadio());
             },
             &radio->window()});
    }
    // For each kind: create, change, disable and hide, create again, then check.
    for (Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        k.create(parent);
        // Stops here on failure, since the steps below need a live Qt object.
        ASSERT_TRUE(k.window->isCreated());
        EXPECT_EQ(k.window->kind(), kind);
        k.change();
        k.window->setEnabled(false);
        k.window->show(false);
        // A QPointer turns null when its object is destroyed, which tells a real re-creation from
        // a reuse of the old object.
        const QPointer<QObject> first = k.window->qtObject();
        k.create(parent);
        ASSERT_TRUE(k.window->isCreated());
        // No events are processed in between, so the old object must already be gone when
        // createControl returns; a deletion left to the event loop would fail here.
        EXPECT_TRUE(first.isNull());
        k.check();
        // Disabled and hidden were set on the first object and must be applied to the second one
        // too.
        EXPECT_FALSE(k.window->isEnabled());
        EXPECT_TRUE(k.window->isHidden());
    }
    // Covers the setters as well as both creations of every control that has the sink.
    EXPECT_EQ(sink.events, 0) << "a re-creation raised an event";
}

TEST(ControlKindsTest, StateSurvivesASecondCreateControl) {
    ControlHost host;
    // Runs eleven kinds: the nine common ones plus hyperlink and radio button.
    expectStateSurvivesRecreation(IWindow::Widget, host.window());
}

TEST(ControlKindsTest, StateSurvivesASecondCreateControlOfAQmlControl) {
    QuickHost host;
    // Runs the nine kinds that exist in QML, with the same expectations except where the helper
    // asks for quick.
    expectStateSurvivesRecreation(IWindow::Quick, host.window());
}

TEST(ControlKindsTest, SettersRaiseNoEventAUserActionRaisesOne) {
    ControlHost host(400, 300);
    host.widget()->show();
    // Each block below first shows that setters leave the total alone, then that one user action
    // adds exactly one, so the expected total climbs from 0 to 6. A new block in the middle shifts
    // all the numbers after it.
    Sink sink;
    const CFontInfo font = testFont();

    CWidgetButton button(&sink, false, false);
    button.createControl(host.window(), at(0, 0), "Raise", font, 0, 3);
    button.setText("Raise to 80");
    button.setChecked(true);
    EXPECT_EQ(sink.events, 0);
    QTest::mouseClick(button.qtWidget(), Qt::LeftButton);
    EXPECT_EQ(sink.events, 1);

    CWidgetCheckBox check(&sink);
    check.createControl(host.window(), at(0, 30), "Auto muck", font, 0, 4);
    check.setChecked(true, false);
    check.setText("Auto muck losing hands");
    EXPECT_EQ(sink.events, 1);
    // Clicks near the left edge, where the indicator is drawn, instead of the centre that
    // mouseClick uses by default.
    QTest::mouseClick(check.qtWidget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(sink.events, 2);
    // The setter had checked the box, so a single click clears it.
    EXPECT_FALSE(check.isChecked());

    CWidgetEdit edit(&sink, false);
    edit.createControl(host.window(), at(0, 60), "", font, 0, 6);
    edit.setText("10");
    // Appending makes "100" and must be as silent as setText; only the typed 5 counts.
    edit.appendText("0");
    EXPECT_EQ(sink.events, 2);
    QTest::keyClick(edit.qtWidget(), Qt::Key_5);
    EXPECT_EQ(sink.events, 3);

    CWidgetTrackBar track(&sink);
    track.createControl(host.window(), CPosition(0, 90, 200, 24), 0, 7);
    track.setMaximum(100);
    track.setValue(40);
    // Releasing the slider from code counts as a setter too.
    track.setSliderDown(false);
    EXPECT_EQ(sink.events, 3);
    track.qtWidget()->setFocus();
    QTest::keyClick(track.qtWidget(), Qt::Key_Right);
    EXPECT_EQ(sink.events, 4);
    // The Right key moves a slider by its single step, which is 1 here as none was set: 40 becomes
    // 41.
    EXPECT_EQ(sink.lastValue, 41);

    CWidgetStatic label;
    // A static takes its sink through a setter instead of the constructor.
    label.setEvents(&sink);
    label.createControl(host.window(), at(0, 120), "Table 7", font, 0, 1);
    label.setText("Table 8");
    EXPECT_EQ(sink.events, 4);
    QTest::mouseClick(label.qtWidget(), Qt::LeftButton);
    EXPECT_EQ(sink.events, 5);

    CWidgetHyperLink link(&sink);
    link.createControl(host.window(), CPosition(0, 150, 0, 0), "Cashier",
                       "https://room.example/cashier", font, font, 0, 2);
    link.setUrl("https://room.example/cashier?tab=1");
    EXPECT_EQ(sink.events, 5);
    // The label's link activation: the press and the owner's click.
    emit static_cast<QLabel*>(link.qtWidget())->linkActivated(QStringLiteral("x"));
    // The sink counts both hyperlink and static clicks, so a total of 6 means that one activation
    // is reported once and not through both handlers.
    EXPECT_EQ(sink.events, 6);
}

TEST(TrackBarTest, FactoryStyleAndRowCounts) {
    // 2 is a kind the factory does not know, and it answers with null.
    EXPECT_EQ(ITrackBar::create(2, nullptr), nullptr);
    EXPECT_EQ(ITrackBar::thumbRowCount(0x8), 2);
    ControlHost host;
    CWidgetTrackBar plain(nullptr);
    plain.createControl(host.window(), CPosition(0, 0, 100, 20), 0, 1);
    // Without pictures or margins the style sheet stays empty, which leaves the slider to the
    // application's style.
    EXPECT_TRUE(plain.updateStyle().isEmpty());
    EXPECT_TRUE(plain.qtWidget()->styleSheet().isEmpty());
    CWidgetTrackBar skinned(nullptr);
    skinned.thumbImages().split(colourStrip(12, 18, {Qt::white}), 1, 1);
    skinned.setTextMargins(1, 2, 3, 4);
    skinned.createControl(host.window(), CPosition(0, 0, 100, 20), 0, 1);
    // The width is that of the 12 by 18 thumb cell and margin-left is the first text margin. The
    // match is on exact text, including the double space.
    EXPECT_TRUE(skinned.updateStyle().contains(QStringLiteral("width: 12px;  margin-left: 1px;")));
    skinned.setVertical(true);
    // The vertical style takes the cell's height, 18, for the thumb.
    EXPECT_TRUE(skinned.updateStyle().contains(QStringLiteral("height: 18px;")));
}

TEST(ProgressBarTest, TextFillAndFirstCreation) {
    EXPECT_EQ(IProgressBar::create(2, 1), nullptr);
    EXPECT_EQ(progressBarImageRows(0x4000), 1);
    // Style 0 needs an empty and a filled row; 0x4000 needs one row only.
    EXPECT_EQ(progressBarImageRows(0), 2);
    struct Case {
        const char* format;
        int value;
        const char* text;
    };
    // Every %1 is replaced by the value and %% gives one percent sign. A lone percent sign is
    // dropped, whether at the end ("%1%" with 5 gives "5") or before another letter ("x%y" gives
    // "xy").
    for (const Case& c : {Case{"%1%%", 7, "7%"}, Case{"%1 of %1", 3, "3 of 3"}, Case{"%1%", 5, "5"},
                          Case{"x%y", 1, "xy"}}) {
        EXPECT_EQ(progressText(c.format, c.value), c.text) << c.format;
    }
    // The arguments are extent, minimum, maximum and value: 200 pixels * 57 / 200 = 57.
    EXPECT_EQ(progressFillExtent(200, 0, 200, 57), 57);
    EXPECT_EQ(progressFillExtent(100, 10, 10, 10), 0);  // empty range: empty fill
    // 100 * 1 / 3 is 33.3, and the fill is a whole number of pixels.
    EXPECT_EQ(progressFillExtent(100, 0, 3, 1), 33);

    ControlHost host;
    CWidgetProgressBar bar(1);
    bar.createControl(host.window(), CPosition(0, 0, 100, 12), testFont(), 0, 1);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(bar.isTextVisible());
    bar.setMaximum(200);
    bar.setValue(57);
    // The text shows the value itself and not its share of the range, which would be about 28
    // percent at 57 of 200.
    EXPECT_EQ(static_cast<QProgressBar*>(bar.qtWidget())->text(), QStringLiteral("57%"));
    // The orientation is passed as a number; 2 is the value of Qt::Vertical.
    bar.setOrientation(2);
    EXPECT_EQ(static_cast<QProgressBar*>(bar.qtWidget())->orientation(), Qt::Vertical);
}

// A fill picture red on its left half and blue on its right half.
CImage halvedFill(int w, int h) {
    CImage image(w, h);
    QPainter p(image.editablePixmap());
    p.fillRect(QRect(0, 0, w / 2, h), Qt::red);
    // w - w / 2 gives the right half the spare column when w is odd, so no column stays unpainted.
    p.fillRect(QRect(w / 2, 0, w - w / 2, h), Qt::blue);
    return image;
}

TEST(ProgressBarTest, TheFillUncoversItsPictureUpToTheValue) {
    struct Case {
        const char* what;
        int cellWidth, cellHeight;
        int width, height;
        QColor left, right;  // at a fifth and four fifths of the filled part
    };
    // The red half of the picture ends at the middle of the bar, x = 50. A fill 50 wide is sampled
    // at 10 and 40, both red; one 75 wide at 15 and 60, red and blue. The 50 by 6 picture must be
    // scaled to 100 by 12 before it is cut: cut first, it would be blue at 40. The vertical fill
    // keeps the full width, so 20 is red and 80 blue.
    const Case cases[] = {
        {"half filled", 100, 12, 50, 12, Qt::red, Qt::red},
        {"three quarters", 100, 12, 75, 12, Qt::red, Qt::blue},
        {"small picture brought to the bar first", 50, 6, 50, 12, Qt::red, Qt::red},
        {"vertical, half", 100, 12, 100, 6, Qt::red, Qt::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImage fill =
            progressFillImage(halvedFill(c.cellWidth, c.cellHeight), 100, 12, c.width, c.height);
        // The samples below are only meaningful, and inside the image, if the size is right.
        ASSERT_EQ(fill.size(), CSize(c.width, c.height));
        const QImage pixels = fill.pixmap().toImage();
        EXPECT_EQ(pixels.pixelColor(c.width / 5, c.height / 2), c.left);
        EXPECT_EQ(pixels.pixelColor(c.width * 4 / 5, c.height / 2), c.right);
    }
    // A fill without width gives a null image.
    EXPECT_TRUE(progressFillImage(halvedFill(100, 12), 100, 12, 0, 12).isNull());

    // The widget paints the same: at half the range the bar is red up to its middle.
    ControlHost host;
    CWidgetProgressBar bar(1);
    bar.images().split(halvedFill(100, 12), 1, 1);
    bar.createControl(host.window(), CPosition(0, 0, 100, 12), testFont(), 0, 1);
    // The default range is 0 to 100 and the bar is 100 wide, so the fill ends at x = 50.
    bar.setValue(50);
    const QImage shown = bar.qtWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 6), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(45, 6), QColor(Qt::red));
    // Just past the fill the picture's blue half must not show. What is painted there instead is
    // left open.
    EXPECT_NE(shown.pixelColor(55, 6), QColor(Qt::blue));
}

}  // namespace
