// The base skin as the build renders it: its first content is there, and a form with one
// control of each kind is created from it offscreen (the screenshot goes to build/screenshots).
#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include "controls/button/Button.h"
#include "controls/calendar/Calendar.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/datetime/DateTimePicker.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/images/Image.h"
#include "controls/infotip/InfoTip.h"
#include "controls/listbox/ListBox.h"
#include "controls/progress/ProgressBar.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/statusbar/StatusBar.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/trackbar/TrackBar.h"
#include "controls/web/Banner.h"
#include "controls/window/WidgetWindow.h"
#include "services/common/QtText.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/services/Sounds.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::scl;
using Zevaz::gui::CResLoader;

// The slash is joined to the macro by the preprocessor's literal concatenation, so the macro must
// stay a string literal. Both tests load from this one folder.
const CStringUtf8 kContent = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");

// One object stands in for the listeners of all the controls below, so a single address can be
// handed to each create call. The controls get it by pointer; the form test declares it before
// them, so it is destroyed after them.
struct Sink : IButtonEvents,
              ICheckBoxEvents,
              IHyperLinkEvents,
              IComboBoxEvents,
              IDateTimePickerEvents,
              ITrackBarEvents,
              IRichEditEvents,
              IListBoxEvents,
              ICalendarEvents,
              IGridEvents,
              ITouchedListViewEvents {
    void onButtonClicked(IButton*) override {}
    void onCheckBoxClicked(ICheckBox*) override {}
    void onTrackBarChanged(ITrackBar*, int) override {}
    int getRowCount(CGrid*) override { return 3; }
    // The answer depends on the column name alone: "name" gives "Table 1" for row 0, since rows
    // count from zero, and another column gives "1/2" whatever the row.
    CStringUtf8 getCellValue(CGrid*, int row, const CStringUtf8& column) override {
        return column == "name" ? CStringUtf8("Table ") + CStringUtf8::fromInt32(row + 1)
                                : CStringUtf8("1/2");
    }
    int getItemCount(ITouchedListView*) override { return 3; }
};

TEST(BaseSkinTest, EveryKindIsListedAndTheClientSkinHasItsFirstContent) {
    // The lists are global and empty until this call fills them, so it has to come before the loop
    // that reads their first entries.
    Zevaz::gui::loadSkinLists(kContent);
    for (Zevaz::gui::CSkinsList* list :
         {&Zevaz::gui::clientSkinsList(), &Zevaz::gui::clientBackgroundSkinsList(),
          &Zevaz::gui::tableSkinsList(), &Zevaz::gui::tableBackgroundSkinsList(),
          &Zevaz::gui::feltSkinsList(), &Zevaz::gui::cardsSkinsList(),
          &Zevaz::gui::cardBackSkinsList()}) {
        // An empty list ends the test here, because the next check indexes the first skin. The
        // folder path in the message tells which of the seven lists failed.
        ASSERT_FALSE(list->skins().empty()) << list->folderPath().c_str();
        // The default skin has to be the first entry of its list, and its folder must hold the
        // layout that the loader reads.
        EXPECT_EQ(list->skins()[0].path, list->defaultSkinPath());
        EXPECT_TRUE(Zevaz::gui::hasResXml(list->defaultSkinPath()));
    }
    // The checks after this read singletons that this call is expected to have filled: the
    // background manager, the card back managers, the client skin's loader and the sound provider.
    Zevaz::gui::selectStartupSkins(kContent, "", true);
    EXPECT_TRUE(Zevaz::gui::CClientBackgroundSkinsManager::instance().loaded);
    EXPECT_NE(Zevaz::gui::cardBackSkinsManagers().getManager(12), nullptr);
    CResLoader& r = Zevaz::gui::CClientSkinsManager::instance().resLoader();
    // These nodes are looked up by path; a part in brackets picks an element by its attribute, so
    // "/sounds/sound[type=error]" needs a sound whose type is "error". A missing node is reported
    // by name and the loop goes on.
    for (const char* node : {"/icon", "/default-size", "/message_box", "/avatars",
                             "/texts/text[type=languages]", "/sounds/sound[type=error]"}) {
        EXPECT_TRUE(r.hasNode(node)) << node;
    }
    CImage icon;
    EXPECT_TRUE(r.loadIcon(icon));
    CFontInfo root;
    r.loadFont("/message_box", root);
    EXPECT_EQ(root.face(), "Arial");
    std::vector<CStringUtf8> languages;
    CStringUtf8 main;
    // The lines are returned through the first argument, and the comparison below is by order as
    // well as content: "Deutsch" before "English" would fail.
    r.loadTextLines(languages, "/texts/text[type=languages]", main);
    // The languages the program has texts for.
    EXPECT_EQ(languages, (std::vector<CStringUtf8>{"English", "Deutsch"}));
    EXPECT_FALSE(Zevaz::cc::CSoundProvider::instance().soundFiles().empty());
}

TEST(BaseSkinTest, FormWithOneControlOfEachKind) {
    // This test does not rely on the startup selection of the other one. The list must be loaded
    // first, as its default path is what setSkin takes, and the loader is then used for that skin.
    Zevaz::gui::clientSkinsList().load(kContent);
    Zevaz::gui::CClientSkinsManager& client = Zevaz::gui::CClientSkinsManager::instance();
    client.setSkin(Zevaz::gui::clientSkinsList().defaultSkinPath());
    CResLoader& r = client.resLoader();

    auto* host = new QWidget();
    host->resize(640, 480);
    CWidgetWindow form;
    form.setObject(host, 0);
    Sink sink;
    // Node paths are made by appending a name to this prefix, as in "/demo/button", so the
    // trailing slash is needed.
    const CStringUtf8 p = "/demo/";

    auto background = IStatic::create(0);
    // This call takes an element already found, where the others take a path: the background is
    // described by the "/demo" node itself, the parent of the other controls' nodes.
    r.createStaticFromElement(&form, -1, r.findNode("/demo"), 0, "", background.get());
    // The pattern for the controls below: the test creates and keeps the object, and the loader
    // gets a plain pointer to set it up from the skin node. The number after the form is the
    // control's id, different for each one here.
    auto button = IButton::create(0, &sink);
    r.createButton(&form, 1, p + "button", 0x0B, "Play", button.get());
    auto label = IStatic::create(0);
    r.createStatic(&form, 2, p + "static", 0, "Vostra Zevaz", label.get());
    auto picture = IStatic::create(0);
    r.createStatic(&form, 3, p + "picture", 0, "", picture.get());
    auto check = ICheckBox::create(0, &sink);
    r.createCheckBox(&form, 4, p + "checkbox", 0, "Remember me", check.get());
    auto edit = IEdit::create(0, nullptr);
    r.createEdit(&form, 5, p + "edit", 0, "player", edit.get());
    auto link = IHyperLink::create(0, &sink);
    r.createHyperLink(&form, 6, p + "link", 0, "", link.get());
    auto tip = IInfoTip::create(0);
    r.createInfoTip(&form, 7, p + "infotip", 0, "?", tip.get());
    auto combo = IComboBox::create(0, &sink);
    r.createComboBox(&form, 8, p + "combo", 0, combo.get());
    combo->addItem("Hold'em", 1);
    auto date = IDateTimePicker::create(0, &sink, 0);
    r.createDateTimePicker(&form, 9, p + "date", 0, date.get());
    auto progress = IProgressBar::create(0, 1);
    r.createProgressBar(&form, 10, p + "progress", 0, progress.get());
    // The value fixes where the fill ends in the screenshot, so the two pixel checks at the end of
    // the test have to change with it.
    progress->setValue(60);
    auto track = ITrackBar::create(0, &sink);
    r.createTrackBar(&form, 11, p + "track", 0, track.get());
    auto rich = IRichEdit::create(0, &sink);
    r.createRichEdit(&form, 12, p + "richedit", 0, rich.get(), {"player", "dealer"});
    CListBox list(&sink);
    r.createListBox(&form, 13, p + "list", 0, &list);
    list.addItem("First", 1);
    CCalendar calendar(&sink, false);
    r.createCalendar(&form, 14, p + "calendar", 0, &calendar);
    CGrid grid(&sink);
    r.createGrid(&form, 15, p + "grid", 0, &grid);
    auto touch = ITouchedListView::create(0, &sink, false);
    r.createTouchedListView(&form, 16, p + "touchlist", 0, touch.get());
    CWidgetBanner banner;
    r.createBanner(&form, 18, p + "banner", 0, &banner);
    // The start page is read before destroyWindow is called on the banner.
    EXPECT_TRUE(banner.startPage().endsWith("pages/banner.html"));
    // The offscreen platform has no GL context for the web engine: the banner stays out of
    // the screenshot.
    banner.destroyWindow();
    CStatusBar status;
    r.createStatusBar(&form, 17, p + "statusbar", 0, &status);

    EXPECT_FALSE(button->images().isEmpty());
    EXPECT_EQ(button->images().rows(), 4);           // normal, pressed, hot, disabled
    EXPECT_EQ(picture->control().position().w, 32);  // the picture's own size
    EXPECT_EQ(grid.columnCount(), 2);
    host->show();
    // Showing a widget only queues part of its layout and paint work; handling the events here
    // lets the picture be taken of a settled form.
    QCoreApplication::processEvents();
    const QImage shot = host->grab().toImage();
    // Equal sizes also mean that one widget unit is one image pixel, which the fixed coordinates
    // below depend on.
    EXPECT_EQ(shot.size(), QSize(640, 480));
    // The bar at 60 of 100 (x 420..620): the fill row up to 540, the background row after it.
    const QColor fill(0xF2, 0xA9, 0x00);
    // Adds up the differences of the three channels, so small drawing differences pass: (230, 160,
    // 10) is 12 + 9 + 10 = 31 away from the fill colour and counts as near.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               60;
    };
    // The bar is 200 wide, and 60 percent of it is 120, so the fill ends at 420 + 120 = 540. The
    // point at 480 lies before that edge and the one at 600 after it.
    EXPECT_TRUE(near(shot.pixelColor(480, 126), fill));
    EXPECT_FALSE(near(shot.pixelColor(600, 126), fill));
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    // QImage::save does not create folders, so on a fresh build the save would fail without this.
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/base_skin_controls.png")));
}

}  // namespace
