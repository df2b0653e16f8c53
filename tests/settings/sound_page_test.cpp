// The sound page: live switches that Cancel brings back, one row per table sound in the
// scrolling container, plays through the sound back-end, and the reset.

#include <QWidget>
#include <algorithm>

#include "dialogs/utils/DateUtils.h"
#include "lobbydialogs/scrollable/ScrollableContentContainerPanel.h"
#include "options_fixture.h"
#include "screenshot.h"
#include "services/notifications/NotificationPump.h"
#include "services/settings/AppSettings.h"
#include "settings/pages/SoundOptionsPanel.h"
#include "skins/services/Sounds.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CSoundOptionsPanel;
using Container = Zevaz::forms::CScrollableContentContainerPanelImpl<Zevaz::gui::CWidgetZevazPanel>;

// Stands in for real playback and records the file and the final volume of each play. It reports
// success, so the caller sees a sound that was played. The file name is copied into a std::string
// and stays valid after the call.
class RecordingBackEnd : public Zevaz::cc::ISoundBackEnd {
public:
    bool play(const CStringUtf8& file, int volume) override {
        plays.emplace_back(file.c_str(), volume);
        return true;
    }
    std::vector<std::pair<std::string, int>> plays;
};

// Collects the kinds of all notifications in order of arrival. saw() searches the whole list, so a
// test can wait for one kind whatever else arrives before it.
class KindRecorder : public Zevaz::cc::INotificationListener {
public:
    void onNotification(const Zevaz::cdm::CNotification* n) override { kinds.push_back(n->kind()); }
    bool saw(std::int32_t kind) const {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
    std::vector<std::int32_t> kinds;
};

// Fixture that connects the page to a recording back-end, a real scrolling container and a
// notification listener. Tests open the window, get the page from openSounds() and drive its
// controls or handlers directly.
class SoundPageTest : public vztest::OptionsFixture {
protected:
    // Mute, master volume and the back-end are global state, so they are put to known values
    // before a test opens the window. The tests count on starting unmuted at volume 100.
    void SetUp() override {
        OptionsFixture::SetUp();
        CAppSettings().remove("Sounds");
        Zevaz::cc::setSoundsMuted(false);
        Zevaz::cc::setMasterVolume(100);
        Zevaz::cc::setSoundBackEnd(&backEnd);
        // The page gets its scrolling container from this factory, so it must be set before the
        // page is opened. The first argument is not needed here.
        CSoundOptionsPanel::setContainerFactory(
            [](int, Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
               const CStringUtf8& path) { return new Container(model, pump, path); });
        // Tells the page which window inside the container its rows belong to. The cast is to a
        // reference, so a container of another type throws; a container without a content panel
        // yet gives null.
        CSoundOptionsPanel::setContainerContent([](Zevaz::gui::IZevazPanel& container) {
            auto& scrolling = dynamic_cast<Container&>(container);
            return scrolling.contentPanel ? scrolling.contentPanel->panelForm().formWindow()
                                          : nullptr;
        });
        manager.notificationPump()->addListener(kindsOwned);
        manager.notificationPump()->resume();
    }
    // The back-end is a member of this fixture and was registered by address, so it has to be
    // unregistered before the fixture is destroyed, or the sound service would keep a dangling
    // pointer.
    void TearDown() override {
        manager.notificationPump()->removeListener(kindsOwned.get());
        CSoundOptionsPanel::setContainerFactory(nullptr);
        CSoundOptionsPanel::setContainerContent(nullptr);
        Zevaz::cc::setSoundBackEnd(nullptr);
        CAppSettings().remove("Sounds");
        OptionsFixture::TearDown();
    }
    // Returns null when the page is missing or of another type, which the tests assert on first.
    CSoundOptionsPanel* openSounds(COptionsDialog& window) {
        window.selectTabById(COptionsDialog::kSoundSettings);
        return dynamic_cast<CSoundOptionsPanel*>(window.page(COptionsDialog::kSoundSettings));
    }

    RecordingBackEnd backEnd;
    std::shared_ptr<KindRecorder> kindsOwned = std::make_shared<KindRecorder>();
    // Bound to the object owned by the pointer above, so the two members must keep this order.
    KindRecorder& kinds = *kindsOwned;
};

TEST_F(SoundPageTest, OneRowPerTableSoundStackedInTheScrollingContainer) {
    COptionsDialog& window = open();
    CSoundOptionsPanel* page = openSounds(window);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->container(), nullptr);
    ASSERT_EQ(page->rows().size(), 25u);  // every sound but the lobby's error sound
    // Positions are compared relative to the first row, so the test does not depend on where the
    // list begins. With a step of 30 the last row, index 24, lies 720 below the first.
    const int top = page->rows()[0]->position().y;
    for (std::size_t i = 0; i < page->rows().size(); ++i)
        EXPECT_EQ(page->rows()[i]->position().y, top + 30 * static_cast<int>(i)) << i;
    EXPECT_EQ(page->row(0)->record().name, "smallblind");
    EXPECT_EQ(page->row(24)->record().name, "gamechange");
    turn();
    EXPECT_TRUE(vztest::saveScreenshot(window.qtWidget(), "options_sound_settings.png"));

    // The play button plays the skin's file at the row's and the master volume.
    Zevaz::forms::CCustomSoundOptionsPanel& fold = *page->row(3);
    // The rest of the test relies on row 3 being "fold", so a changed row order stops it here.
    ASSERT_EQ(fold.record().name, "fold");
    // The handlers are called directly, as if the track bars had been moved. The volume played is
    // the row's share of the master volume: 50 percent of 40 gives the 20 expected below.
    fold.onTrackBarChanged(&fold.volume(), 50);
    page->onTrackBarChanged(&page->masterVolume(), 40);
    fold.playButton().click();
    ASSERT_EQ(backEnd.plays.size(), 1u);
    EXPECT_NE(backEnd.plays[0].first.find("click.wav"), std::string::npos);
    EXPECT_EQ(backEnd.plays[0].second, 20);
    // A switched-off sound plays nothing.
    fold.enabledBox().click();
    EXPECT_FALSE(fold.playButton().window().isEnabled());
    // The row is tried a second time past its disabled button: playSound() itself must refuse, and
    // the count of plays stays at 1.
    EXPECT_FALSE(fold.playSound());
    EXPECT_EQ(backEnd.plays.size(), 1u);
}

TEST_F(SoundPageTest, MuteAndVolumeAreLiveCancelBringsThemBackOkStoresThem) {
    COptionsDialog& window = open();
    CSoundOptionsPanel* page = openSounds(window);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->rows().empty());
    // Clicking the page's own switch mutes at once, before anything is confirmed, and disables the
    // master caption and the rows' controls with it.
    page->enabledBox().click();
    EXPECT_TRUE(Zevaz::cc::soundsMuted());
    EXPECT_FALSE(page->masterCaption().window().isEnabled());
    EXPECT_FALSE(page->row(0)->enabledBox().window().isEnabled());
    page->onTrackBarChanged(&page->masterVolume(), 40);
    EXPECT_EQ(Zevaz::cc::masterVolume(), 40);
    // Button 0 cancels and button 1 confirms. Cancel has to put back both the mute and the volume
    // of 100 from before the changes, and must leave no volume in the settings.
    window.onButtonClicked(window.buttonById(0));
    turn();
    EXPECT_FALSE(Zevaz::cc::soundsMuted());
    EXPECT_EQ(Zevaz::cc::masterVolume(), 100);
    EXPECT_FALSE(CAppSettings().contains("Sounds/MasterVolume"));

    COptionsDialog& reopened = open();  // Cancel ended the first window
    // The page pointer belonged to the cancelled window, so it is fetched again from the new one.
    page = openSounds(reopened);
    ASSERT_NE(page, nullptr);
    page->onTrackBarChanged(&page->masterVolume(), 40);
    // Row 5 is the sound "call", whose stored switch is read below.
    page->row(5)->enabledBox().click();
    reopened.onButtonClicked(reopened.buttonById(1));
    turn();
    // The default passed in these three reads is the opposite of the expected value or differs
    // from it, so a key that was not written fails the test.
    EXPECT_EQ(CAppSettings().getInt("Sounds/MasterVolume", 0), 40);
    EXPECT_FALSE(CAppSettings().getBool("Sounds/Custom/call/enabled", true));
    EXPECT_TRUE(CAppSettings().getBool("Sound", false));
    EXPECT_TRUE(
        vztest::processUntil([&] { return kinds.saw(CSoundOptionsPanel::kSoundsChanged); }));
}

TEST_F(SoundPageTest, TheResetStoresAtOnceAndSurvivesCancel) {
    COptionsDialog& window = open();
    CSoundOptionsPanel* page = openSounds(window);
    ASSERT_NE(page, nullptr);
    // The callback captures this variable by reference, so setting it later changes the reply to
    // the next question without installing a new callback.
    bool answer = false;
    int questions = 0;
    page->setQuestion([&](const CStringUtf8&, const CStringUtf8& title) {
        ++questions;
        EXPECT_EQ(title, "Vostra Zevaz");
        return answer;
    });
    // The handler on the next line changes just the live volume, so the stored value is written by
    // hand. The reset then has both a stored key to remove and a live value to bring back.
    CAppSettings().setInt("Sounds/MasterVolume", 30);
    page->onTrackBarChanged(&page->masterVolume(), 30);
    page->onButtonClicked(&page->resetButton());
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(CAppSettings().contains("Sounds/MasterVolume"));  // No
    answer = true;
    // After a Yes the stored key goes immediately, and the global volume and the track bar both
    // return to 100 while the window is still open.
    page->onButtonClicked(&page->resetButton());
    EXPECT_FALSE(CAppSettings().contains("Sounds/MasterVolume"));
    EXPECT_EQ(Zevaz::cc::masterVolume(), 100);
    EXPECT_EQ(page->masterVolume().value(), 100);
    window.onButtonClicked(window.buttonById(0));
    turn();
    EXPECT_EQ(Zevaz::cc::masterVolume(), 100);  // the reset's values stay
    // The change is announced although the window was cancelled, because the reset does not wait
    // for OK.
    EXPECT_TRUE(
        vztest::processUntil([&] { return kinds.saw(CSoundOptionsPanel::kSoundsChanged); }));
}

// A file chosen for a sound is named on its button (cut to the button's width), where only a
// tool tip named it.
TEST_F(SoundPageTest, AChosenFileIsNamedOnItsButton) {
    // Replaces the file dialog, which would otherwise wait for a user. The chooser is global, so
    // it is set back to null right after the click, ahead of the assertion on the record.
    Zevaz::utils::setFileOpenChooser([](QWidget*, const QString&, const QString&, const QString&) {
        return QStringLiteral("/tmp/sounds/ding.wav");
    });
    COptionsDialog& window = open();
    CSoundOptionsPanel* page = openSounds(window);
    ASSERT_NE(page, nullptr);
    Zevaz::forms::CCustomSoundOptionsPanel& fold = *page->row(3);
    EXPECT_EQ(fold.markedBrowseButton().window().text(), "File...");
    fold.browseButton().click();
    turn();
    Zevaz::utils::setFileOpenChooser(nullptr);
    ASSERT_TRUE(fold.record().custom);
    // Two buttons share the job: the plain one shows while the skin's sound is used, and the
    // marked one takes its place once a file is chosen.
    EXPECT_TRUE(fold.browseButton().window().isHidden());
    EXPECT_FALSE(fold.markedBrowseButton().window().isHidden());
    const std::string shown = fold.markedBrowseButton().window().text().c_str();
    // How much of the name fits depends on the width of the text, so the test compares just the
    // first two letters. The tool tip carries the full file name.
    EXPECT_EQ(shown.substr(0, 2), "di") << shown;
    EXPECT_EQ(fold.markedBrowseButton().control().toolTip(), "ding.wav");
    // Reset: the plain button again.
    fold.resetCustomButton().click();
    turn();
    EXPECT_FALSE(fold.record().custom);
    EXPECT_FALSE(fold.browseButton().window().isHidden());
}

}  // namespace
