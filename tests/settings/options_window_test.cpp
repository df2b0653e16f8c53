// The options window: tabs and their pages, the OK walk, Up and Down over the tabs, and the
// rebuild of the pages when options change elsewhere.

#include <QDir>
#include <QImage>
#include <QWidget>

#include "app/manager/GameOptions.h"
#include "datamodel/model/Notification.h"
#include "options_fixture.h"
#include "room_fixture.h"
#include "services/settings/AppSettings.h"
#include "settings/pages/FrameColors.h"
#include "settings/pages/SpecialPages.h"
#include "settings/pages/SystemSettingsPanel.h"
#include "settings/pages/TableSettingsPanel.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CutCaptions.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::COptionsDialogPage;
using Zevaz::forms::CTableSettingsPanel;

// A page that records what the OK walk asks of it.
class RecordingPage : public COptionsDialogPage {
public:
    // Takes its data model and notification pump from the host like a real page; refuses decides
    // the answer validateSettings() will give.
    RecordingPage(Zevaz::forms::IOptionsPageHost& host, const CStringUtf8& path, bool refuses)
        : COptionsDialogPage(host.dataModel(), host.notificationPump(), path), m_refuses(refuses) {}
    // Counts first and answers afterwards, so a refused call is counted too.
    bool validateSettings() override {
        ++validated;
        return !m_refuses;
    }
    bool applySettings() override {
        ++applied;
        return true;
    }
    int validated = 0;
    int applied = 0;

private:
    bool m_refuses;
};

class OptionsWindowTest : public vztest::OptionsFixture {
protected:
    // Tab 10001 counts the table settings pages it makes.
    void countTablePages(COptionsDialog& window) {
        // The factory still makes a real table page and just counts it. A page made before this
        // call is not counted, so tests open the window again to start from 1.
        window.setPageFactory(COptionsDialog::kTableSettings,
                              [this](COptionsDialog& w, const CStringUtf8& path) {
                                  ++tablePagesMade;
                                  return new CTableSettingsPanel(w.pageHost(), path);
                              });
    }
    int tablePagesMade = 0;
};

// Pages are made when their tab is selected, not when the window opens, so page() returns null for
// a tab that has not been visited since the last open().
TEST_F(OptionsWindowTest, OpensOnTheTableTabWithTenTabsFromTheBaseSkin) {
    COptionsDialog& window = open();
    ASSERT_TRUE(window.isCreated());
    EXPECT_EQ(window.tabGroup().size(), COptionsDialog::kTabCount);
    EXPECT_EQ(window.tabGroup().checkedId(), COptionsDialog::kTableSettings);
    ASSERT_NE(window.page(COptionsDialog::kTableSettings), nullptr);
    EXPECT_TRUE(window.page(COptionsDialog::kTableSettings)->isVisible());
    EXPECT_EQ(window.getCaption(), "Options");
    // Logged out: the player-specific tabs are disabled.
    for (int index : {6, 7, 8})
        EXPECT_FALSE(window.tabButton(index).window().isEnabled()) << index;

    // A second open reuses the window and makes a fresh page; from a table it opens on the
    // table themes tab.
    countTablePages(window);
    EXPECT_EQ(&open(), &window);
    // One, not two: the page of the first open() was made before the counting factory was set.
    EXPECT_EQ(tablePagesMade, 1);
    // An argument other than the default 0 is taken as coming from a table, and the window opens
    // on the themes tab.
    open(42);
    EXPECT_EQ(window.openArgument(), 42);
    EXPECT_EQ(window.tabGroup().checkedId(), COptionsDialog::kTableThemes);
    // The new opening dropped the old pages, and the table tab has not been selected since.
    EXPECT_EQ(window.page(COptionsDialog::kTableSettings), nullptr);
    window.selectTab(COptionsDialog::kSystemSettings);
    EXPECT_NE(window.page(COptionsDialog::kSystemSettings), nullptr);

    open();
    turn();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/options_table_settings.png"));
    window.selectTab(COptionsDialog::kSystemSettings);
    turn();
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/options_system_settings.png"));
}

// OK first asks the pages to validate and applies after that. If each page were applied right
// after its own check, the table page would already have changed an option when the chat page
// refuses.
TEST_F(OptionsWindowTest, ARefusingPageStopsTheOkWalkBeforeAnythingIsApplied) {
    COptionsDialog& window = open();
    std::vector<RecordingPage*> pages;
    // The factories run later, when the tabs are selected, and the loop's list is gone by then. So
    // refuses is copied into each lambda, while pages is shared by reference and filled as the
    // pages are made.
    for (const auto& [tab, refuses] :
         {std::pair{COptionsDialog::kChatSettings, true}, {COptionsDialog::kSystemSettings, false}})
        window.setPageFactory(tab, [&, refuses = refuses](COptionsDialog& w, const CStringUtf8&) {
            // Both recorders borrow the table panel's layout path, since their own content plays
            // no part in the test.
            pages.push_back(
                new RecordingPage(w.pageHost(), "/options/table-settings-panel", refuses));
            return pages.back();
        });
    auto* table = dynamic_cast<CTableSettingsPanel*>(window.page(COptionsDialog::kTableSettings));
    ASSERT_NE(table, nullptr);
    const bool muck = manager.gameOptions().option(Zevaz::gui::goMuckLosingHand);
    // Control 40113 is the box for mucking a losing hand; the click stays in the page until OK.
    table->box(40113)->click();
    // The order of these two calls fixes the order in pages: the refusing chat page is at index 0
    // and the willing system page at index 1.
    window.selectTab(COptionsDialog::kChatSettings);
    window.selectTab(COptionsDialog::kSystemSettings);
    ASSERT_EQ(pages.size(), 2u);

    window.onButtonClicked(window.buttonById(1));
    EXPECT_EQ(pages[0]->validated, 1);
    // The walk stops at the first refusal, so the page after it is not even asked.
    EXPECT_EQ(pages[1]->validated, 0);
    EXPECT_EQ(pages[0]->applied + pages[1]->applied, 0);
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goMuckLosingHand),
              muck);  // the table page waited
    turn();
    EXPECT_TRUE(window.isCreated());
    // A refused OK leaves the window open, so it must go on following option changes made
    // elsewhere.
    EXPECT_TRUE(window.reloadOnOptionChange());
}

TEST_F(OptionsWindowTest, OkAppliesEveryPageAndCloses) {
    COptionsDialog& window = open();
    auto* table = dynamic_cast<CTableSettingsPanel*>(window.page(COptionsDialog::kTableSettings));
    ASSERT_NE(table, nullptr);
    const bool muck = manager.gameOptions().option(Zevaz::gui::goMuckLosingHand);
    table->box(40113)->click();
    window.onButtonClicked(window.buttonById(1));
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goMuckLosingHand), !muck);
    // The old value is the fallback, so the check fails if the key was not written.
    EXPECT_EQ(Zevaz::cc::CAppSettings().getBool("MuckLosingHand", muck), !muck);
    // The window closes on a later turn of the event loop, not inside the button's handler.
    turn();
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(window.pageCount(), 0u);
}

TEST_F(OptionsWindowTest, UpAndDownSkipDisabledAndWindowlessTabs) {
    COptionsDialog& window = open();
    // These are the values of Qt::Key_Up and Qt::Key_Down, passed as plain numbers.
    constexpr int kUp = 0x01000013;
    constexpr int kDown = 0x01000015;
    // From the themes tab Down passes three disabled tabs and lands on the sound tab, and Up makes
    // the same jump back. At both ends of the row the selection stays where it is.
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {COptionsDialog::kTableSettings, kUp, COptionsDialog::kTableSettings},  // no wrap
        {COptionsDialog::kTableSettings, kDown, COptionsDialog::kChatSettings},
        // Logged out: hot keys, rates slider and seating are disabled.
        {COptionsDialog::kTableThemes, kDown, COptionsDialog::kSoundSettings},
        {COptionsDialog::kSoundSettings, kUp, COptionsDialog::kTableThemes},
        {COptionsDialog::kSoundSettings, kDown, COptionsDialog::kSoundSettings},
    };
    for (const auto& c : cases) {
        // Each row sets its own starting tab, so a wrong step in one row does not spoil the next.
        window.selectTabById(c.from);
        window.onKeyPressed(c.key, 0);
        EXPECT_EQ(window.tabGroup().checkedId(), c.to) << c.from << " " << c.key;
    }
    // The sound tab without a window counts as disabled.
    window.tabButton(9).window().destroyWindow();
    window.selectTabById(COptionsDialog::kTableThemes);
    window.onKeyPressed(kDown, 0);
    // The sound tab was the last one Down could reach from here, so the selection stays on the
    // themes tab.
    EXPECT_EQ(window.tabGroup().checkedId(), COptionsDialog::kTableThemes);
}

// Rebuilding deletes the pages, so it must not happen while one of them may still be running code.
// The window therefore puts it off to the next turn, and skips it for changes made by its own
// pages.
TEST_F(OptionsWindowTest, OutsideChangesRebuildThePagesOnTheNextTurnOwnChangesDoNot) {
    COptionsDialog& window = open();
    countTablePages(window);
    // Opening again replaces the uncounted first page with one from the counting factory, which
    // gives the starting count of 1.
    open();
    ASSERT_EQ(tablePagesMade, 1);

    // Kind 75: not inside the notification, on the next turn.
    Zevaz::cdm::CNotification rebuild(COptionsDialog::kRebuildPagesKind);
    window.onNotification(&rebuild);
    // Still 1 right after the call: the notification has merely asked for the rebuild.
    EXPECT_EQ(tablePagesMade, 1);
    turn();
    EXPECT_EQ(tablePagesMade, 2);

    // An option changed elsewhere, twice in one turn: one rebuild.
    manager.gameOptions().setOption(Zevaz::gui::goAnimation,
                                    !manager.gameOptions().option(Zevaz::gui::goAnimation));
    // The second change puts the option back to its first value, and the pages are rebuilt all the
    // same: what counts is that a change was reported, not the final difference.
    manager.gameOptions().setOption(Zevaz::gui::goAnimation,
                                    !manager.gameOptions().option(Zevaz::gui::goAnimation));
    turn();
    // One page from opening, one from the notification and one for both option changes together
    // make 3.
    EXPECT_EQ(tablePagesMade, 3);

    // The system page's sound box applies at once through the manager: no rebuild, and the
    // clicked page lives on.
    window.selectTab(COptionsDialog::kSystemSettings);
    auto* system = dynamic_cast<Zevaz::forms::CSystemSettingsPanel*>(
        window.page(COptionsDialog::kSystemSettings));
    ASSERT_NE(system, nullptr);
    const bool sound = manager.gameOptions().option(Zevaz::gui::goSound);
    system->soundBox().click();
    turn();
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goSound), !sound);
    // The same pointer means the page was not replaced while its own click was being handled.
    EXPECT_EQ(window.page(COptionsDialog::kSystemSettings), system);
    window.selectTab(COptionsDialog::kTableSettings);
    // Going back to the table tab finds its page still there. A rebuild would have dropped it, and
    // selecting the tab would have made a fourth.
    EXPECT_EQ(tablePagesMade, 3);
}

}  // namespace

namespace {

// Covers both answers to the question: No must leave the settings untouched, and Yes must clear
// the stored keys as well as the options the running manager holds.
TEST_F(OptionsWindowTest, ResetRemovesTheStoredOptionsAfterOneQuestion) {
    COptionsDialog& window = open();
    int questions = 0;
    bool answer = false;
    // The lambda reads answer by reference, so changing the variable below is enough to turn No
    // into Yes for the second press.
    window.setQuestion([&](const CStringUtf8&, const CStringUtf8& title) {
        ++questions;
        EXPECT_EQ(title, "Reset to defaults");
        return answer;
    });
    // All of these must be gone after the reset. The stored value "1" does not matter, as the
    // check asks whether the key exists.
    const char* removed[] = {"MuckLosingHand",
                             "AutoPostBlinds",
                             "DontConfirmFold",
                             "DontOpenTournLobbyOnStart",
                             "Settings/Chat/PlayerColor",
                             "Settings/Chat/ShowChatTime",
                             "HideAvatars",
                             "SelectedTableSkin",
                             "ChineseLeavedCardsDisplayOption"};
    {
        Zevaz::cc::CAppSettings settings;
        for (const char* key : removed)
            settings.setString(key, "1");
        settings.setBool("ConvertTableFundsToBB", true);
        // Stored as false on purpose: the true expected after the reset can then not be a
        // leftover.
        settings.setBool("Animation", false);
    }
    // The manager has its own copy of the option in memory, so removing the stored key alone would
    // leave it switched on.
    manager.gameOptions().setOption(Zevaz::gui::goMuckLosingHand, true);

    window.onButtonClicked(window.buttonById(COptionsDialog::kResetToDefaults));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(Zevaz::cc::CAppSettings().contains("MuckLosingHand"));  // answered No

    answer = true;
    window.onButtonClicked(window.buttonById(COptionsDialog::kResetToDefaults));
    EXPECT_EQ(questions, 2);
    Zevaz::cc::CAppSettings settings;
    for (const char* key : removed)
        EXPECT_FALSE(settings.contains(key)) << key;
    // Logged out, the player's server-side options are left as they are.
    EXPECT_TRUE(settings.contains("ConvertTableFundsToBB"));
    // The fallback is false, here and for the sound, so true means that the reset has written the
    // value and not merely removed the key.
    EXPECT_TRUE(settings.getBool("Animation", false));
    EXPECT_TRUE(settings.getBool("Sound", false));
    EXPECT_FALSE(manager.gameOptions().option(Zevaz::gui::goMuckLosingHand));
    // The page shown before is shown again, built anew.
    EXPECT_EQ(window.tabGroup().checkedId(), COptionsDialog::kTableSettings);
    ASSERT_NE(window.page(COptionsDialog::kTableSettings), nullptr);
    // Just the page on show is built again; other tabs get theirs when they are selected.
    EXPECT_EQ(window.pageCount(), 1u);
}

}  // namespace

namespace {

using Zevaz::forms::CFrameColorRows;
using Zevaz::forms::CSpecialCapabilitiesPanel;

class PagesTest : public OptionsWindowTest {
protected:
    // Clears the global chooser, whose lambda refers to locals of the finished test.
    ~PagesTest() override { Zevaz::forms::setColorChooser(nullptr); }
    // The block keeps colours as decimal text: "4280431428" becomes 0xFF223344. An opaque colour
    // is too large for a signed 32-bit number, hence the unsigned conversion. Text that does not
    // start with a number makes std::stoul throw, which fails the test.
    static std::uint32_t frameColor(const Zevaz::gui::CTableHotKeysOptions& block,
                                    const char* key) {
        return static_cast<std::uint32_t>(std::stoul(block.value(key).c_str()));
    }
};

// The manager keeps the hot-key block only for a logged-in player: a real login, because the
// session of a room that cannot be reached is reset at any moment.
class LoggedInPagesTest : public vztest::RoomFixture {
protected:
    // The room has to be set up before logIn() can reach it.
    void SetUp() override {
        RoomFixture::SetUp();
        logIn();
    }
};

// Both pages write into one block held by the window. With a copy for each page, the one applied
// last would put back the old value of the other's change.
TEST_F(LoggedInPagesTest, TwoPagesEditingTheHotKeyBlockKeepBothChanges) {
    COptionsDialog& window = open();
    auto* table = dynamic_cast<CTableSettingsPanel*>(window.page(COptionsDialog::kTableSettings));
    ASSERT_NE(table, nullptr);
    window.selectTab(COptionsDialog::kSpecialCapabilities);
    auto* special =
        dynamic_cast<CSpecialCapabilitiesPanel*>(window.page(COptionsDialog::kSpecialCapabilities));
    ASSERT_NE(special, nullptr);
    // The values before the clicks are noted and their opposites expected, so the test does not
    // depend on the defaults.
    const bool move = manager.gameOptions().tableHotKeys().value(
                          "TableHotKeys_UseMoveCursorOnActiveTable") == "1";
    const bool colored =
        manager.gameOptions().tableHotKeys().value("TableHotKeys_UseColoredFrames") == "1";
    table->frames().box(0).click();    // move the cursor
    special->frames().box(2).click();  // coloured frames
    // Both changes are already together in the shared block before OK hands it to the manager.
    EXPECT_EQ(window.sharedHotKeys().value("TableHotKeys_UseMoveCursorOnActiveTable") == "1",
              !move);
    EXPECT_EQ(window.sharedHotKeys().value("TableHotKeys_UseColoredFrames") == "1", !colored);
    ASSERT_TRUE(pressOk());
    const auto& stored = manager.gameOptions().tableHotKeys();
    EXPECT_EQ(stored.value("TableHotKeys_UseMoveCursorOnActiveTable") == "1", !move);
    EXPECT_EQ(stored.value("TableHotKeys_UseColoredFrames") == "1", !colored);
}

// Every page of the window reads whole in English and German: each text of the window and of
// the page shown in it fits its control ("Chinesisches Poker: ganzes Deck an…" was cut).
TEST_F(LoggedInPagesTest, EveryPageReadsWholeInEnglishAndGerman) {
    const vztest::CScopedGlobalStrings keep;
    vztest::addClientTexts(vztest::inBuild(VZ_BASE_SKIN_CONTENT));
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        manager.setLocale(language);
        COptionsDialog& window = open();
        // Makes sure the language switch took effect; otherwise the German round could pass by
        // checking English texts.
        ASSERT_EQ(std::string(window.getCaption().c_str()),
                  std::string(language) == "de" ? "Optionen" : "Options");
        // Walks the range of tab ids, which has one gap, right after the system settings.
        for (int tab = COptionsDialog::kTableSettings; tab <= COptionsDialog::kSoundSettings;
             ++tab) {
            if (tab == COptionsDialog::kSystemSettings + 1)
                continue;  // no such tab
            window.selectTab(tab);
            turn();
            ASSERT_NE(window.page(tab), nullptr) << tab;
            // The cut texts are joined into one string, so a failure names them instead of just
            // giving their number.
            EXPECT_EQ(vztest::cutTexts(window.qtWidget()).join("; ").toStdString(), "") << tab;
        }
        // open() would reuse the existing window, so it is deleted to have the next language build
        // everything from the start.
        delete COptionsDialog::instance();
        turn();
    }
    manager.setLocale("en");
}

// The tournaments page: keeping the tournament lobby closed at start is stored at OK; fast
// registration is a logged-in player's, greyed before the login.
TEST_F(LoggedInPagesTest, TheTournamentsPageStoresItsTwoChoicesAtOk) {
    COptionsDialog& window = open();
    window.selectTab(COptionsDialog::kTournamentSettings);
    auto* page = dynamic_cast<Zevaz::forms::CTournamentsSettingsPanel*>(
        window.page(COptionsDialog::kTournamentSettings));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->fastRegistrationBox().window().isEnabled());
    // The starting states are read from the manager, so the test holds whichever way the options
    // are set.
    const bool dontOpen = manager.gameOptions().option(Zevaz::gui::goDontOpenTournLobbyOnStart);
    const bool fast = manager.gameOptions().isFastTournamentRegistration();
    EXPECT_EQ(page->dontOpenLobbyBox().isChecked(), dontOpen);
    EXPECT_EQ(page->fastRegistrationBox().isChecked(), fast);
    page->dontOpenLobbyBox().click();
    page->fastRegistrationBox().click();
    EXPECT_EQ(manager.gameOptions().isFastTournamentRegistration(), fast) << "nothing before OK";
    ASSERT_TRUE(pressOk());
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goDontOpenTournLobbyOnStart), !dontOpen);
    // Falls back to the old value, so a missing key would fail here.
    EXPECT_EQ(Zevaz::cc::CAppSettings().getBool("DontOpenTournLobbyOnStart", dontOpen), !dontOpen);
    EXPECT_EQ(manager.gameOptions().isFastTournamentRegistration(), !fast);
    // Puts the choice back to what it was before the test.
    manager.gameOptions().setFastTournamentRegistration(fast);
}

TEST_F(OptionsWindowTest, FastRegistrationIsGreyedBeforeTheLogin) {
    COptionsDialog& window = open();
    window.selectTab(COptionsDialog::kTournamentSettings);
    auto* page = dynamic_cast<Zevaz::forms::CTournamentsSettingsPanel*>(
        window.page(COptionsDialog::kTournamentSettings));
    ASSERT_NE(page, nullptr);
    // The two boxes differ: fast registration belongs to a player and needs a login, while the
    // lobby choice is stored on this computer and can be changed without one.
    EXPECT_FALSE(page->fastRegistrationBox().window().isEnabled());
    EXPECT_TRUE(page->dontOpenLobbyBox().window().isEnabled());
}

TEST_F(PagesTest, AChosenFrameColourIsOpaqueAndFollowsTheColouredFramesSwitch) {
    std::uint32_t offered = 0;
    Zevaz::forms::setColorChooser([&](QWidget*, std::uint32_t initial, std::uint32_t& chosen) {
        offered = initial;
        // The highest byte is the opacity. The page replaces 0x11 with 0xFF and keeps the rest, so
        // 0x11223344 is kept as 0xFF223344.
        chosen = 0x11223344;
        return true;
    });
    COptionsDialog& window = open();
    auto* table = dynamic_cast<CTableSettingsPanel*>(window.page(COptionsDialog::kTableSettings));
    ASSERT_NE(table, nullptr);
    CFrameColorRows& frames = table->frames();
    const bool colored = frames.box(2).isChecked();
    // Turns the coloured frames to the opposite state; the three colour buttons and their swatches
    // must follow at once, without OK.
    frames.box(2).click();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames.colorButton(i).window().isEnabled(), !colored) << i;
        EXPECT_EQ(frames.swatch(i).window().isEnabled(), !colored) << i;
    }
    // A swatch click opens the same chooser as its button.
    table->onStaticClicked(&frames.swatch(1));
    // The chooser starts on the colour in use. The manager's block can serve for comparison
    // because no colour has been changed in the shared one yet.
    EXPECT_EQ(offered,
              frameColor(manager.gameOptions().tableHotKeys(), "TableHotKeys_NextFrameColor"));
    EXPECT_EQ(frameColor(window.sharedHotKeys(), "TableHotKeys_NextFrameColor"), 0xFF223344u);
    // Cancelled: the colour stays.
    Zevaz::forms::setColorChooser([](QWidget*, std::uint32_t, std::uint32_t&) { return false; });
    table->onButtonClicked(&frames.colorButton(1));
    EXPECT_EQ(frameColor(window.sharedHotKeys(), "TableHotKeys_NextFrameColor"), 0xFF223344u);
    // Nothing reached the manager before OK.
    EXPECT_NE(frameColor(manager.gameOptions().tableHotKeys(), "TableHotKeys_NextFrameColor"),
              0xFF223344u);
}

// The currency is written as soon as it is picked, so Cancel has nothing to take back, unlike the
// boxes on this page that wait for OK.
TEST_F(PagesTest, TheTooltipCurrencyIsStoredAtOnceAndCancelKeepsIt) {
    // A currency left in the settings would hide the first-run default checked below.
    Zevaz::cc::CAppSettings().remove(Zevaz::forms::CSystemSettingsPanel::kCurrencyKey);
    COptionsDialog& window = open();
    window.selectTab(COptionsDialog::kSystemSettings);
    auto* system = dynamic_cast<Zevaz::forms::CSystemSettingsPanel*>(
        window.page(COptionsDialog::kSystemSettings));
    ASSERT_NE(system, nullptr);
    Zevaz::scl::IComboBox& currency = system->currencyBox();
    ASSERT_EQ(currency.count(), 20);
    EXPECT_EQ(currency.itemText(currency.currentIndex()), "BTC");  // first run
    EXPECT_EQ(currency.itemText(13), "USD");
    system->onComboSelChanged(&currency, 13);
    EXPECT_EQ(
        Zevaz::cc::CAppSettings().getString(Zevaz::forms::CSystemSettingsPanel::kCurrencyKey, ""),
        "USD");
    // The running manager must know the new currency too, not just the stored settings.
    EXPECT_EQ(manager.gameOptions().tooltipCurrency(), "USD");
    // Logged out: the notification choices are disabled.
    EXPECT_FALSE(system->systemBox().window().isEnabled());
    window.onButtonClicked(window.buttonById(0));
    turn();
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(manager.gameOptions().tooltipCurrency(), "USD");

    // A stored code that is not offered shows the first one and reaches no address.
    Zevaz::cc::CAppSettings().setString(Zevaz::forms::CSystemSettingsPanel::kCurrencyKey, "X&y=1");
    // Reads the settings again, as at a start, so the unknown code written above passes through
    // the manager's own check and comes out as BTC.
    manager.gameOptions().loadGameOptions();
    EXPECT_EQ(manager.gameOptions().tooltipCurrency(), "BTC");
    open().selectTab(COptionsDialog::kSystemSettings);
    system = dynamic_cast<Zevaz::forms::CSystemSettingsPanel*>(
        window.page(COptionsDialog::kSystemSettings));
    ASSERT_NE(system, nullptr);
    // Index 0 is BTC, so the list and the manager agree on the replacement.
    EXPECT_EQ(system->currencyBox().currentIndex(), 0);
    // Removes the unknown code, so that it does not stay in the stored settings after the test.
    Zevaz::cc::CAppSettings().remove(Zevaz::forms::CSystemSettingsPanel::kCurrencyKey);
}

}  // namespace
