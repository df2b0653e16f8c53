// Renders one control of each of these kinds in its states and compares the
// picture with the checked-in reference. Set VZ_UPDATE_SCREENSHOTS=1 to write a
// new reference after review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStyleFactory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/infotip/InfoTip.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "kinds_fixture.h"
#include "screenshot_support.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// A rounded skin cell per state colour, stacked as a strip.
CImage skinStrip(int w, int h, std::initializer_list<QColor> rows) {
    CImage image(w, h * static_cast<int>(rows.size()));
    QPainter p(image.editablePixmap());
    // Antialiasing smooths the rounded corners drawn below.
    p.setRenderHint(QPainter::Antialiasing);
    int y = 0;
    for (const QColor& c : rows) {
        p.setBrush(c);
        p.setPen(QPen(c.darker(160), 1));
        // The half-pixel inset puts the one-pixel pen on pixel centres, so an outline stays inside
        // its own cell. With h = 26 the second cell is outlined from y 26.5 to 51.5, which touches
        // pixel rows 26 to 51 and leaves the cells above and below alone.
        p.drawRoundedRect(QRectF(0.5, y + 0.5, w - 1, h - 1), 4, 4);
        y += h;
    }
    return image;
}

// Marks width and height as given by the caller. The controls below that have a skin picture pass
// 0 by 0 in a plain CPosition instead.
CPosition fixed(int x, int y, int w, int h) {
    CPosition p(x, y, w, h);
    p.hasWidth = p.hasHeight = true;
    return p;
}

TEST(KindsScreenshotTest, OneOfEachKindMatchesTheReference) {
    // Style and font are application-wide, so they are set before the first widget exists. Naming
    // Fusion keeps the picture independent of the platform's native style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    CFontInfo font("Arial", 9.0);
    QApplication::setFont(font.qfont());
    // A copy, so that font keeps its own colour for the edits and the info tip.
    CFontInfo white = font;
    white.setColor(0xFFFFFFFF);

    ControlHost host(480, 240);
    // With auto fill the widget paints its palette's Window colour first, which gives the white
    // captions a dark ground. The palette is copied, changed and set back because palette() hands
    // out a read-only one.
    host.widget()->setAutoFillBackground(true);
    QPalette palette = host.widget()->palette();
    palette.setColor(QPalette::Window, QColor(24, 70, 40));
    host.widget()->setPalette(palette);
    IWindow* parent = host.window();

    // Each control is declared after host, and locals are destroyed in reverse order, so the
    // controls go before the window that holds them.
    CWidgetStatic caption;
    caption.createControl(parent, fixed(10, 10, 200, 18), "Table 7 - <b>Hold'em</b>", white, 0, 1);
    CWidgetStatic avatar;
    // The last two arguments are columns and rows, so the rows must match the number of colours in
    // the strip. Skin pictures are split before createControl throughout this test, so the control
    // is created with its skin in place.
    avatar.images().split(skinStrip(32, 32, {QColor(200, 160, 60)}), 1, 1);
    avatar.createControl(parent, CPosition(220, 6, 0, 0), "", font, 0, 2);
    IHyperLinkEvents linkSink;
    // The link keeps company with a sink declared just before it, which therefore outlives it.
    CWidgetHyperLink link(&linkSink);
    CFontInfo linkFont = font;
    linkFont.setColor(0xFFFFD080);
    link.createControl(parent, CPosition(270, 10, 0, 0), escapeAmpersands("Rules & help"),
                       "https://room.example/rules", linkFont, linkFont, 0, 3);

    // Four cells of 26 pixels make a strip 80 by 104, which all three buttons split into one
    // column of four rows.
    const CImage buttonImage = skinStrip(
        80, 26,
        {QColor(60, 120, 200), QColor(30, 70, 140), QColor(90, 150, 230), QColor(120, 120, 120)});
    CWidgetButton normal(nullptr, false, false);
    CWidgetButton pressed(nullptr, false, false);
    CWidgetButton disabled(nullptr, false, false);
    int x = 10;
    for (CWidgetButton* b : {&normal, &pressed, &disabled}) {
        b->images().split(buttonImage, 1, 4);
        b->createControl(parent, CPosition(x, 40, 0, 0), "Call 40", white, 0x8 | 0x20, 10);
        // Puts the buttons at x 10, 100 and 190: an 80 pixel cell plus a gap of 10.
        x += 90;
    }
    // The three buttons are created alike; only these two calls make their states differ.
    pressed.setGroupPressed(true);
    disabled.setEnabled(false);
    CWidgetButton plain(nullptr, false, false);
    plain.createControl(parent, fixed(280, 40, 80, 26), "Text only", white, 0, 11);

    const CImage boxImage = skinStrip(14, 14, {QColor(240, 240, 240), QColor(60, 200, 90)});
    CWidgetCheckBox unchecked(nullptr);
    CWidgetCheckBox checked(nullptr);
    unchecked.images().split(boxImage, 1, 2);
    checked.images().split(boxImage, 1, 2);
    unchecked.createControl(parent, CPosition(10, 80, 0, 0), "Auto post", white, 0, 20);
    checked.createControl(parent, CPosition(120, 80, 0, 0), "Sit out", white, 0, 21);
    checked.setChecked(true, false);
    CWidgetCheckBox radio(nullptr);
    // Style 0x2000 makes the check box a radio button. It gets no pictures, so the reference also
    // holds an unskinned indicator.
    radio.createControl(parent, CPosition(230, 80, 0, 0), "Fold", white, 0x2000, 22);
    radio.setChecked(true, false);

    CWidgetEdit edit(nullptr, false);
    edit.createControl(parent, fixed(10, 110, 150, 22), "", font, 0, 30);
    edit.setText("Alice <b>");
    CWidgetEdit password(nullptr, true);
    password.images().split(skinStrip(150, 22, {QColor(250, 240, 200)}), 1, 1);
    password.createControl(parent, CPosition(170, 110, 0, 0), "", font, 0, 31);
    password.setText("secret");

    CWidgetTrackBar track(nullptr);
    track.images().split(skinStrip(200, 20, {QColor(40, 40, 40)}), 1, 1);
    track.thumbImages().split(skinStrip(12, 20, {QColor(230, 200, 90)}), 1, 1);
    track.progressImages().split(skinStrip(20, 20, {QColor(200, 60, 60)}), 1, 1);
    track.createControl(parent, CPosition(10, 145, 0, 0), 0, 40);
    // The range comes before the value, so that 40 is placed within 0 to 100.
    track.setMaximum(100);
    track.setValue(40);
    track.relayout();

    CWidgetProgressBar progress(1);
    // Two rows, one for the empty bar and one for the filled part.
    progress.images().split(skinStrip(200, 16, {QColor(40, 40, 40), QColor(60, 180, 220)}), 1, 2);
    progress.createControl(parent, CPosition(10, 180, 0, 0), white, 0, 50);
    progress.setValue(65);
    progress.setTextVisible(true);

    CWidgetInfoTip tip;
    tip.createControl(parent, CPosition(360, 200, 0, 0), "Paused", font, 0, 60);
    tip.setPosition(CPosition(360, 200, 0, 0, 1, 1));

    host.widget()->show();
    // Delivers the pending show and layout events before the widget is grabbed.
    QApplication::processEvents();
    // A fixed pixel format without alpha keeps the comparison independent of the format the grab
    // happens to return.
    QImage image = host.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    expectMatchesReference(image, QStringLiteral("controls_kinds_a.png"));
}

}  // namespace
