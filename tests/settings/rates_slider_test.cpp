// The bet slider page: the stored presets as shown, the big-blind and percent checks of OK,
// the wheel-step radio pair and what OK stores.

#include <QWidget>

#include <string>
#include <vector>

#include "app/manager/GameOptions.h"
#include "config/strings/GlobalStrings.h"
#include "room_fixture.h"
#include "screenshot.h"
#include "settings/pages/RatesSliderDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CutCaptions.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CRatesSliderDialog;

// Copies the text into a std::string, so the result outlives the local CStringUtf8 and can be
// compared with a literal.
std::string textOf(Zevaz::scl::IWindow& window) {
    CStringUtf8 text;
    window.getText(text);
    return text.c_str();
}

// The tests open the page with openPage(), change it through choose() or its controls, press OK
// with pressOk() and then read the stored options from the manager. Error texts land in a vector,
// so a refused OK can be told from an accepted one without a box on screen.
class RatesSliderTest : public vztest::RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        logIn();
    }
    CRatesSliderDialog* openPage() {
        COptionsDialog& window = open();
        window.selectTabById(COptionsDialog::kRatesSlider);
        auto* page = dynamic_cast<CRatesSliderDialog*>(window.page(COptionsDialog::kRatesSlider));
        if (page)
            page->setErrorBox([this](const char* text, const char*) { errors.push_back(text); });
        return page;
    }
    // Picks an item by its data and not by its position, since the pre-flop and post-flop lists
    // hold different numbers of kinds. The index is set first and the page told afterwards, so the
    // page finds the new selection when it reacts.
    static void choose(CRatesSliderDialog& page, Zevaz::scl::IComboBox& combo, qint64 data) {
        for (int i = 0; i < combo.count(); ++i) {
            if (combo.itemData(i) == data) {
                combo.setCurrentIndex(i);
                page.onComboSelChanged(&combo, i);
                return;
            }
        }
        // This failure does not end the test: the caller goes on with the old selection, and later
        // expectations may fail because of it.
        ADD_FAILURE() << "no item " << data;
    }
    // Returns true when OK was accepted, seen by the window being gone after the events have run.
    // A refused OK leaves it open and gives false.
    bool pressOk() {
        COptionsDialog& window = *COptionsDialog::instance();
        window.onButtonClicked(window.buttonById(1));
        turn();
        return !window.isCreated();
    }
    std::vector<std::string> errors;
};

TEST_F(RatesSliderTest, TheStoredPresetsShowAsTheirKinds) {
    // The presets are edited in a local variable and handed back as a whole. setValue() takes a
    // position, so both keys have to be in the list already.
    auto presets = manager.gameOptions().changeCashButtons();
    presets.setValue(static_cast<std::size_t>(presets.indexOf("ChangeCashBtn3PreKey")), "cbt.12");
    presets.setValue(static_cast<std::size_t>(presets.indexOf("ChangeCashBBValue2")), "7");
    manager.gameOptions().setChangeCashButtons(presets);
    CRatesSliderDialog* page = openPage();
    ASSERT_NE(page, nullptr);
    turn();
    // Pre-flop: minimum, big blinds, none (a post-flop kind), all-in.
    const qint64 pre[] = {1, 4, 0, 3};
    const qint64 post[] = {1, 5, 2, 3};
    for (int i = 0; i < CRatesSliderDialog::kButtons; ++i) {
        // The item's data tells the kind; the index alone would depend on the order of the list.
        EXPECT_EQ(page->preKind(i).itemData(page->preKind(i).currentIndex()), pre[i]) << i;
        EXPECT_EQ(page->postKind(i).itemData(page->postKind(i).currentIndex()), post[i]) << i;
        // Of the four pre-flop buttons only the second has the big-blinds kind (4), so only its
        // value box may be visible.
        EXPECT_EQ(page->preValue(i).comboWindow()->isVisible(), i == 1) << i;
        EXPECT_FALSE(page->postValue(i).window().isVisible()) << i;
    }
    EXPECT_EQ(page->preKind(0).count(), 5);
    EXPECT_EQ(page->postKind(0).count(), 8);
    // 7 big blinds is not in the list: the text shows it.
    EXPECT_EQ(textOf(*page->preValue(1).comboWindow()), "7");
    EXPECT_TRUE(
        vztest::saveScreenshot(COptionsDialog::instance()->qtWidget(), "options_bet_slider.png"));
    // OK is pressed with nothing changed, so it writes back what the page shows: the "cbt.12" that
    // has no pre-flop item returns as "cbt.none", while the 7 outside the list survives.
    ASSERT_TRUE(pressOk());
    const auto stored = manager.gameOptions().changeCashButtons();
    EXPECT_EQ(stored.value("ChangeCashBtn3PreKey"), "cbt.none");
    EXPECT_EQ(stored.value("ChangeCashBBValue2"), "7");
}

// Each refused row has one bad value: the first four pair a bad big-blind value with a good 60
// percent, the next four a good 99.9 with a bad percent. So the single error names the check that
// failed. 99.9 passes and 100 does not.
TEST_F(RatesSliderTest, OkChecksOnlyTheValuesTheKindsUse) {
    const struct {
        const char* bigBlinds;
        const char* percent;
        const char* error;  // null: accepted
    } cases[] = {
        {"0.04", "60", "dlg.rates-slider.bb-value-is-invalid"},
        {"100", "60", "dlg.rates-slider.bb-value-is-invalid"},
        {"abc", "60", "dlg.rates-slider.bb-value-is-invalid"},
        {"", "60", "dlg.rates-slider.bb-value-is-invalid"},
        {"99.9", "0", "dlg.rates-slider.percent-value-must-be-positive-message"},
        {"99.9", "-5", "dlg.rates-slider.percent-value-must-be-positive-message"},
        {"99.9", "", "dlg.rates-slider.percent-value-must-be-positive-message"},
        {"99.9", "5000", "dlg.rates-slider.percent-value-must-be-positive-message"},
        {"3.26", "150", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bigBlinds) + " / " + c.percent);
        errors.clear();
        CRatesSliderDialog* page = openPage();
        ASSERT_NE(page, nullptr);
        // The kind is picked before the value is typed, because picking a kind can refill its
        // value, as the big-blinds kind does in the wheel-step test.
        choose(*page, page->postKind(3), 8);  // percent of the pot
        // A hidden value of a kind without one is never read.
        page->postValue(0).window().setText("");
        // The second pre-flop button already has the big-blinds kind among the default presets, so
        // its text is read without choosing a kind first.
        page->preValue(1).comboWindow()->setText(c.bigBlinds);
        page->postValue(3).window().setText(c.percent);
        const bool closed = pressOk();
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
            EXPECT_FALSE(closed);
            // A refused window is still open with the bad texts in it. Button 0 cancels it, so
            // that the next row starts from a newly opened page.
            COptionsDialog::instance()->onButtonClicked(COptionsDialog::instance()->buttonById(0));
            turn();
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(closed);
        }
    }
    // Buttons count from 0 on the page and from 1 in the keys: postKind(3) is stored under
    // "ChangeCashBtn4PostKey" and preValue(1) under "ChangeCashBBValue2".
    const auto stored = manager.gameOptions().changeCashButtons();
    EXPECT_EQ(stored.value("ChangeCashBtn4PostKey"), "cbt.percent");
    EXPECT_EQ(stored.value("ChangeCashPercent4"), "150");
    // The typed 3.26 is rounded, not cut, on its way to the store.
    EXPECT_EQ(stored.value("ChangeCashBBValue2"), "3.3");  // one decimal
}

// In a comma locale the big blinds are typed, shown and read with a decimal comma.
TEST_F(RatesSliderTest, BigBlindsTypedWithADecimalCommaInAGermanLocale) {
    struct Locale {
        // The member initializer runs before the constructor's body, so this is the qualifier from
        // before the switch to "de". The destructor puts it back even if an assertion leaves the
        // test early.
        CStringUtf8 before = globalStrings().currentQualifier();
        Locale() { globalStrings().setQualifier("de"); }
        ~Locale() { globalStrings().setQualifier(before); }
    } german;
    // The store keeps a decimal point in each locale: "7.5" goes in here, shows as "7,5", and the
    // typed "2,5" comes back as "2.5".
    auto presets = manager.gameOptions().changeCashButtons();
    presets.setValue(static_cast<std::size_t>(presets.indexOf("ChangeCashBBValue2")), "7.5");
    manager.gameOptions().setChangeCashButtons(presets);
    CRatesSliderDialog* page = openPage();
    ASSERT_NE(page, nullptr);
    turn();
    EXPECT_EQ(textOf(*page->preValue(1).comboWindow()), "7,5");
    page->preValue(1).comboWindow()->setText("2,5");
    const bool closed = pressOk();
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(closed);
    EXPECT_EQ(manager.gameOptions().changeCashButtons().value("ChangeCashBBValue2"), "2.5");
}

// Covers the pair of wheel-step boxes, the refill on a change of kind, the box that disables the
// presets, and finally that Cancel leaves the stored options alone.
TEST_F(RatesSliderTest, WheelStepBoxesDisagreeAndTheShowBoxDisablesThePresets) {
    CRatesSliderDialog* page = openPage();
    ASSERT_NE(page, nullptr);
    Zevaz::scl::ICheckBox& bigBlind = page->checkBox(CRatesSliderDialog::kWheelStepBb);
    Zevaz::scl::ICheckBox& smallBlind = page->checkBox(CRatesSliderDialog::kWheelStepSb);
    ASSERT_TRUE(bigBlind.isChecked());
    // The box is set before the handler is called, so the page sees the new state when it unticks
    // the other box of the pair.
    smallBlind.setChecked(true, false);
    page->onCheckBoxClicked(&smallBlind);
    EXPECT_FALSE(bigBlind.isChecked());
    EXPECT_FALSE(page->wheelStepEqualBb());

    // Kind "big blinds" refills its values from 2 to 6 and takes 2.
    choose(*page, page->preKind(0), 4);
    // Nine values from 2 to 6 fit a step of one half: 2, 2.5, 3 and so on up to 6.
    EXPECT_EQ(page->preValue(0).count(), 9);
    // This is read from the page itself; OK has not been pressed yet.
    EXPECT_EQ(page->presets().value("ChangeCashBBValue1"), "2");

    Zevaz::scl::ICheckBox& show = page->checkBox(CRatesSliderDialog::kShowButtons);
    show.setChecked(false, false);
    page->onCheckBoxClicked(&show);
    // One pre-flop kind and one post-flop value, from the first and the last button, stand for the
    // whole group.
    EXPECT_FALSE(page->preKind(0).comboWindow()->isEnabled());
    EXPECT_FALSE(page->postValue(3).window().isEnabled());
    ASSERT_TRUE(pressOk());
    EXPECT_FALSE(manager.gameOptions().option(Zevaz::gui::goShowRatesSliderButtons));
    EXPECT_FALSE(manager.gameOptions().option(Zevaz::gui::goRatesSliderWheelStepEqualBB));
    // The kind chosen before the presets were disabled is stored all the same.
    EXPECT_EQ(manager.gameOptions().changeCashButtons().value("ChangeCashBtn1PreKey"), "cbt.bb");

    // Cancel stores nothing.
    page = openPage();
    ASSERT_NE(page, nullptr);
    page->checkBox(CRatesSliderDialog::kShowButtons).setChecked(true, false);
    COptionsDialog::instance()->onButtonClicked(COptionsDialog::instance()->buttonById(0));
    turn();
    // The option is still false from the OK above, although the box was ticked when Cancel was
    // pressed.
    EXPECT_FALSE(manager.gameOptions().option(Zevaz::gui::goShowRatesSliderButtons));
}

}  // namespace

namespace {

// The visible controls of the bet slider page with their skin paths, in the window's terms.
std::vector<std::pair<QString, QRect>> shownPageControls(QWidget* window) {
    std::vector<std::pair<QString, QRect>> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString path = child->property("skinPath").toString();
        // isVisible() is also false when a parent is hidden, so controls on a page that is not
        // showing are left out.
        if (!path.contains("/rates-slider-panel/") || !child->isVisible())
            continue;
        // Controls may have different parents. Mapping their corners to the window puts the
        // rectangles in one coordinate system, without which they could not be compared.
        controls.emplace_back(path, QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
    }
    return controls;
}

}  // namespace

// Laid out as the skin places it, in English and German, no control of the page covers another
// and each control of a column stays under its column's header: the big-blind box showing "2.5"
// keeps clear of the post-flop column and its labels.
TEST_F(RatesSliderTest, NoControlOfThePageCoversAnother) {
    const vztest::CScopedGlobalStrings keep;
    vztest::addClientTexts(vztest::inBuild(VZ_BASE_SKIN_CONTENT));
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        manager.setLocale(language);
        turn();
        // Only the opening matters here. The page is looked up again after the events have run,
        // and asserted there.
        openPage();
        turn();
        auto* page = dynamic_cast<CRatesSliderDialog*>(
            COptionsDialog::instance()->page(COptionsDialog::kRatesSlider));
        ASSERT_NE(page, nullptr);
        // The big-blind box is the control most likely to reach into the next column; were it
        // hidden, the overlap check would pass without testing it.
        ASSERT_TRUE(page->preValue(1).comboWindow()->isVisible());
        QWidget* window = COptionsDialog::instance()->qtWidget();
        const auto controls = shownPageControls(window);
        // Too short a list would let the pairwise check below pass with little or nothing
        // compared.
        ASSERT_GT(controls.size(), 20u);
        QRect preHeader;
        QRect postHeader;
        for (const auto& [path, rect] : controls) {
            if (path.endsWith("/st_pre_flop_header"))
                preHeader = rect;
            else if (path.endsWith("/st_post_flop_header"))
                postHeader = rect;
        }
        // An empty rectangle means that the header was not found. The gap is then measured with
        // QRect::right(), which is the last column inside the rectangle: a header ending at 200
        // and the next starting at 212 differ by 12 and leave 11 free pixels.
        ASSERT_FALSE(preHeader.isEmpty());
        ASSERT_FALSE(postHeader.isEmpty());
        // The columns themselves are apart.
        EXPECT_GE(postHeader.left() - preHeader.right(), 12);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QString& path = controls[i].first;
            const QRect& rect = controls[i].second;
            const bool post = path.contains("/st_button_post_") || path.contains("/cmb_post_") ||
                              path.contains("/ed_post_val_");
            // "/st_button_post_" also contains "/st_button_", so the post-flop test goes first and
            // its matches are excluded here. Otherwise the post-flop labels would be held against
            // the pre-flop header.
            const bool pre = !post && (path.contains("/st_button_") || path.contains("/cmb_pre_"));
            if (pre || post) {
                const QRect& header = pre ? preHeader : postHeader;
                EXPECT_TRUE(rect.left() >= header.left() && rect.right() <= header.right())
                    << path.toStdString() << " leaves its column";
            }
            // Starting at i + 1 compares each pair once and no control with itself. Rectangles
            // that merely touch do not intersect.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(rect.intersects(controls[j].second))
                    << path.toStdString() << " over " << controls[j].first.toStdString();
        }
        // Joining the cut captions and comparing with an empty text makes a failure print which
        // captions they are.
        EXPECT_EQ(vztest::cutTexts(window).join("; ").toStdString(), "");
        EXPECT_TRUE(vztest::saveScreenshot(
            window, (std::string("options_bet_slider_page_") + language + ".png").c_str()));
        // The window is deleted so that the next language builds a new one, with its layout made
        // from that language's texts.
        delete COptionsDialog::instance();
        turn();
    }
    manager.setLocale("en");
}
