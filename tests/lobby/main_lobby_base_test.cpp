// The lobby base window opened as a test-only window from "/mainlobby" over the application
// manager, with the list views of a concrete lobby stood in for.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "base_skin_support.h"
#include "controls/images/Image.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/avatars/Avatars.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/LobbyPlayerCard.h"
#include "lobby/base/LobbyServerText.h"
#include "lobby/base/MainLobbyBase.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby_test_support.h"
#include "old_settings_file.h"
#include "recording_lobby.h"
#include "saved_filters.h"
#include "services/files/LocalFileStore.h"
#include "services/settings/AppSettings.h"
#include "table/window/TableLeaving.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/support/qt/WindowText.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CLobbyTabState;
using Zevaz::forms::CMainLobbyBase;
namespace keys = Zevaz::keys;
using vztest::text;

// Each view index is one bit here, and buildTabRowLayout tests the same bits. Three views get a
// group; the others keep the key they had, which is why the tests find no button for the
// all-tables view.
constexpr unsigned kSevenTopViews = (1u << CMainLobbyBase::kCashTablesView) |
                                    (1u << CMainLobbyBase::kTournamentsView) |
                                    (1u << CMainLobbyBase::kSitAndGoView);

// The lobby base with the concrete lobby's views stood in by empty layout groups, and its
// boxes, closes, refreshes, logins and registrations recorded.
class TestLobbyBase : public vztest::RecordingLobby<CMainLobbyBase> {
public:
    // The views mask is kept in a member because the rows are built later, in createTopLevel, and
    // not during construction. A null loader is the default; the skin tests pass the loader of
    // their edited skin, which has to outlive the window.
    TestLobbyBase(Zevaz::cc::CAppManager& manager, unsigned views,
                  Zevaz::gui::CResLoader* loader = nullptr)
        : RecordingLobby(loader, manager.dataModel(), manager.notificationPump()), m_views(views) {
        setAppManager(&manager);
    }

    // hasString and getString have to agree on the count key. While withCount is false both fall
    // through to the base, so the lobby sees the strings as the skin has them. When it is true the
    // key exists and its text is "%1 (%2)", which turns the caption "Omaha" and the count 1 into
    // "Omaha (1)".
    bool hasString(const CStringUtf8& key) const override {
        if (withCount && key == kWithCountKey)
            return true;
        return CMainLobbyBase::hasString(key);
    }
    // The count key is answered here under the same condition as in hasString; a difference
    // between the two would report a key as present and then hand out some other text for it.
    CStringUtf8 getString(const CStringUtf8& key) const override {
        if (withCount && key == kWithCountKey)
            return "%1 (%2)";
        return CMainLobbyBase::getString(key);
    }
    // The base builds its rows first, then one empty group is added for each bit set in the mask
    // and its key is stored under the view's index. The groups have no content: they exist so that
    // the lobby treats those views as present.
    void buildTabRowLayout() override {
        CMainLobbyBase::buildTabRowLayout();
        for (int v = 0; v < kViewCount; ++v)
            if (m_views & (1u << v))
                m_viewKeys[static_cast<std::size_t>(v)] = rowLayout().layout().addGroup({});
    }
    // The base version is not called, so a request to update the list views leaves nothing behind
    // but the count.
    void updateListViews() override { ++listViewUpdates; }
    // The counter is how the tests learn that a posted notification has been handled: they note
    // it, post, and process events until it has grown. The base refresh still runs, so captions
    // and rows are brought up to date as well.
    void refresh() override {
        ++refreshes;
        CMainLobbyBase::refresh();
    }
    // No dialog is opened, so a login offered by the lobby cannot block the test; the count tells
    // how often it was offered.
    void showLoginDialog() override { ++logins; }
    // With throwOnConfig set the exception leaves before the base handler does its work. It stands
    // for a handler that fails, and lets a test check that the notification's refresh still
    // follows.
    void onConfigUpdated(const Zevaz::cdm::CNotification& n) override {
        if (throwOnConfig)
            throw std::runtime_error("broken handler");
        CMainLobbyBase::onConfigUpdated(n);
    }
    // Counts the responses that were delivered to this lobby. One addressed to another requester
    // must leave the count as it was.
    void onResponse(const Zevaz::cdm::CNotification& n) override {
        ++responses;
        CMainLobbyBase::onResponse(n);
    }
    // The base version is not called, so nothing is sent to the room. The id of the first ticket
    // is recorded, which makes the order of the ticket vector the thing under test; an empty
    // vector is recorded as ticket 0.
    void registerTournamentEntries(const Zevaz::CTournamentInfoEx& tournament,
                                   const std::vector<Zevaz::CGrantTicketInfo>& tickets,
                                   std::uint32_t count, bool,
                                   const Zevaz::cdm::CCurrencyExchangeRateInfoEx&) override {
        registered.push_back({tournament.id, count, tickets.empty() ? 0u : tickets.front().id});
    }
    // Pages without a game-type button of their own in these views.
    void setPage(const CLobbyTabState& tab) { m_tab = tab; }
    // Returns the control id of the entry with this key, or -1 when no entry has it. The ids
    // depend on the order in which the buttons are built, so the room tests look them up by key
    // instead of writing the number.
    int idOf(const char* key) const {
        for (const auto& entry : gameTypeEntries())
            if (entry->key == key)
                return entry->tabButton->window().controlId();
        return -1;
    }

    // One recorded call of registerTournamentEntries, with ticket 0 when the call came without
    // tickets.
    struct Registration {
        std::uint32_t tournament;
        std::uint32_t count;
        std::uint32_t ticket;
    };
    std::vector<Registration> registered;
    int listViewUpdates = 0;
    int refreshes = 0;
    int logins = 0;
    int responses = 0;
    bool withCount = false;
    bool throwOnConfig = false;

private:
    // Read while the rows are built, so it is set in the constructor's initializer list and not
    // changed afterwards.
    unsigned m_views;
};

// Pending events are processed a few rounds before the grab, because layout and paint work queued
// by the test would otherwise be missing from the picture. An overload for this window is enough
// here: the grab is saved as it is, without drawing web pages over it as the template in
// lobby_screenshot.h does.
void screenshot(TestLobbyBase& window, const char* name) {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/" + name));
}

// The settings in which the lobby keeps its chosen tabs. Both fixtures remove them before a lobby
// is opened, since a tab saved by one test would otherwise decide on which page the next one
// starts.
const char* const kLobbyKeys[] = {
    "Lobby/PotType",       "Lobby/GameType", "Lobby/MoneyType",        "Lobby/Stakes",
    "Lobby/ScheduledType", "Lobby/SnGType",  "Lobby/SpecialTournType", "Lobby/GroupActivity"};

// ---- page rules, without a window ----

TEST(LobbyBasePageRules, TablesAndTournamentsEnterOnlyTheirPages) {
    // Starts from the common test table and overrides just the letter and the flags, the two
    // properties the page rule is tried with.
    const auto table = [](std::int32_t letter, std::uint32_t flags) {
        Zevaz::CTableInfo t = vztest::makeTable(1, "t", 2);
        t.GT = letter;
        t.tableFlags = flags;
        return t;
    };
    // The rows come in contrasting pairs. The same 'H' table enters page 4 with flag 0x100 and is
    // refused there without it, while that flag keeps it off its own game-type page 1. Page 2
    // refuses the letters U, K, Q and W, yet page 1 asked for 'U' takes a 'U' table.
    const struct {
        int page;
        std::int32_t requested;
        std::int32_t letter;
        std::uint32_t flags;
        bool taken;
    } tables[] = {
        {4, 0, 'H', 0x100, true}, {4, 0, 'H', 0, false}, {1, 'H', 'H', 0x100, false},
        {2, 0, 'H', 0, true},     {3, 0, 'O', 0, true},  {2, 0, 'U', 0, false},
        {2, 0, 'K', 0, false},    {2, 0, 'Q', 0, false}, {2, 0, 'W', 0, false},
        {1, 'U', 'U', 0, true},  // a single game type's reply takes its own letter
    };
    // The requested letter is passed twice, as the game type of the tab and as the letter the list
    // was requested with, so a row describes a reply that belongs to the page being shown.
    for (const auto& c : tables)
        EXPECT_EQ(Zevaz::forms::lobbyPageTakesTable({c.page, c.requested}, c.requested,
                                                    table(c.letter, c.flags)),
                  c.taken)
            << c.page << " " << char(c.letter) << " " << c.flags;

    // Type, prizes and flags are set apart from each other because the page is decided by their
    // combination and not by the type alone.
    const auto tournament = [](std::int32_t type, std::int32_t prizes, std::uint32_t flags) {
        Zevaz::CTournamentInfo t = vztest::makeTournament(1, "t");
        t.TT = type;
        t.prizeDistribution = prizes;
        t.tournamentFlags = flags;
        return t;
    };
    // Type 'G' is split by the prizes: with 'T' it enters page 6 and not 7, with 'P' it enters
    // page 7 and not 6. Page 5 takes 'S' and 'M' and refuses 'G'. For page 8 the row with 'S', 'P'
    // and no flags is taken; flags 0x04 or 0x08 with prizes 'T' do not get a tournament in.
    const struct {
        int page;
        std::int32_t type;
        std::int32_t prizes;
        std::uint32_t flags;
        bool taken;
    } tournaments[] = {
        {5, 'S', 'T', 0, true},     {5, 'M', 'T', 0, true},  {5, 'G', 'T', 0, false},
        {6, 'G', 'T', 0, true},     {6, 'G', 'P', 0, false}, {7, 'G', 'P', 0, true},
        {7, 'S', 'T', 0, false},    {8, 'S', 'P', 0, true},  {8, 'S', 'T', 0x04, false},
        {8, 'G', 'T', 0x08, false}, {2, 'S', 'T', 0, false},
    };
    // The failure text prints the page, both letters and the flags, as the rows have no name by
    // which a failing one could be found.
    for (const auto& c : tournaments)
        EXPECT_EQ(Zevaz::forms::lobbyPageTakesTournament({c.page, 0},
                                                         tournament(c.type, c.prizes, c.flags)),
                  c.taken)
            << c.page << " " << char(c.type) << " " << char(c.prizes) << " " << c.flags;
    // 'U' is an open-face page although the all-types list never takes it.
    EXPECT_TRUE((CLobbyTabState{1, 'U'}.isOpenFacePage()));
    // The letter alone does not make an open-face page: the same 'U' on page 2 is refused, because
    // the page number has to be 1 as well.
    EXPECT_FALSE((CLobbyTabState{2, 'U'}.isOpenFacePage()));
}

// ---- the window over a started application manager, no server ----

class LobbyBaseTest : public ::testing::Test {
protected:
    // The saved tabs are removed after the application has started and before open() builds a
    // lobby. The first build reads them, so removing them later would come too late.
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        for (const char* key : kLobbyKeys)
            Zevaz::cc::CAppSettings().remove(key);
    }
    // The lobby goes before the manager stops, because it was built over the manager's data model
    // and notification pump and still refers to them.
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    // Builds a lobby and its window in one step; createTopLevel is where the layout is read. The
    // reference returned is good until lobby is reset or open() is called again. With a skin of
    // its own, a test has to keep the fixture alive for as long as the lobby uses its loader.
    TestLobbyBase& open(unsigned views = kSevenTopViews, Zevaz::gui::CResLoader* loader = nullptr) {
        lobby = std::make_unique<TestLobbyBase>(manager, views, loader);
        lobby->createTopLevel(nullptr);
        return *lobby;
    }

    // The pages write the tabs into the process's filters.
    vztest::CSavedLobbyFilters savedFilters;
    // Members are built in the order they are declared and destroyed in reverse. The manager takes
    // the address of windows and the folders of installation, so both stand before it, and lobby
    // stands last so that it goes first even when TearDown did not reset it.
    vztest::RecordingWindows windows;
    // The first argument is the port, as in the room fixture, which passes room.port() here. No
    // test room listens for these tests.
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<TestLobbyBase> lobby;
};

// The ids run on without a gap from row to row, so adding or removing one button shifts those
// after it. From 10823 to 10841 there are 19: five for omaha, three for stud, four for lowball and
// seven in the top row. Saved settings hold these numbers, so a shift would also change which tab
// an old setting restores.
TEST_F(LobbyBaseTest, GameTypeButtonsGetTheirPathsIdsAndRows) {
    TestLobbyBase& window = open();
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    ASSERT_TRUE(window.isCreated());
    EXPECT_EQ(window.getDialogType(), "/mainlobby");
    // Rows in building order: omaha (on its bar), stud, lowball, then the top row of seven.
    const struct {
        const char* key;
        int id;
    } buttons[] = {
        {"dlg.mainlobby.btn-gt-omaha", 10823},  {"dlg.mainlobby.btn-gt-courchevel", 10827},
        {"dlg.mainlobby.btn-gt-stud7", 10828},  {"dlg.mainlobby.btn-gt-razz", 10830},
        {"dlg.mainlobby.btn-gt-27td", 10831},   {"dlg.mainlobby.btn-gt-badacey", 10834},
        {"dlg.mainlobby.btn-gt-holdem", 10835}, {"dlg.mainlobby.btn-omaha-menu", 10836},
        {"dlg.mainlobby.btn-stud-menu", 10837}, {"dlg.mainlobby.btn-lowball-menu", 10838},
        {"dlg.mainlobby.btn-gt-tourn", 10839},  {"dlg.mainlobby.btn-gt-sit-n-go", 10840},
        {"dlg.mainlobby.btn-gt-mixed", 10841},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(window.idOf(b.key), b.id) << b.key;
    // The mask passed by open() leaves the all-tables view out, and a button whose view has no
    // group is not made; -1 is what idOf gives for a key without an entry.
    EXPECT_EQ(window.idOf("dlg.mainlobby.btn-gt-all"), -1) << "no all-tables view";
    EXPECT_EQ(window.idOf("dlg.mainlobby.btn-gt-chinese"), -1);
    EXPECT_EQ(window.gameTypeGroup().size(), CMainLobbyBase::kGameTypeButtonCount);
    // The top row sits at tab_1.._7_out_of_7_top: one row, left to right in id order.
    std::vector<Zevaz::scl::CPosition> top;
    // An entry with an owner button belongs to the top row, so this picks seven out of all the
    // entries. Their positions are collected in building order, which lets the loop below check
    // the order of the ids and the order on screen together.
    for (const auto& entry : window.gameTypeEntries())
        if (entry->ownerButton) {
            ASSERT_TRUE(entry->tabButton->window().isCreated()) << entry->key.c_str();
            top.push_back(entry->tabButton->control().position());
        }
    ASSERT_EQ(top.size(), 7u);
    // Starts at 1 because each button is compared with the one before it: equal y means one row,
    // and a constant step of 98 means no gap and no overlap.
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_EQ(top[k].y, top[0].y) << k;
        EXPECT_EQ(top[k].x - top[k - 1].x, 98) << k;
    }
    // The omaha row is on its bar; its menu remembers the family's first button.
    Zevaz::forms::CToggledControlsBarPanel* bar = window.toggleBar(4);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isOnCollapsedPage(&window.gameTypeButton(2)->control()));
    // First start: the first top-row entry (hold'em), saved.
    EXPECT_EQ(window.gameTypeGroup().checkedId(), 10835);
    // The default choice was written to the settings by the build itself, without a click, so the
    // next start finds it there.
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/GameType", 0), 10835);
    // The omaha menu checks the family's button chosen last.
    window.onGameTypeButtonChosen(10824);  // omaha H/L
    // Going to hold'em in between is the point of the three steps. Choosing 10824 makes it the
    // family's remembered button, 10835 leaves the family, and the menu 10836 must then bring back
    // 10824 and not the family's first button, 10823. The menu's own id ends up neither checked
    // nor saved.
    window.onGameTypeButtonChosen(10835);
    window.onGameTypeButtonChosen(10836);  // the menu
    EXPECT_EQ(window.gameTypeGroup().checkedId(), 10824);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/GameType", 0), 10824);
    // The tab state follows the button the menu resolved to, not the menu: page 1 with that
    // button's letter.
    EXPECT_EQ(window.tabState().page, 1);
    EXPECT_EQ(window.tabState().gameType, 'P');
    window.show(true);
    screenshot(window, "mainlobbybase_omaha_row.png");
    // An id no entry has drops the saved choice.
    window.selectGameType(10850);
    // The default of -7 is no button id, so getting it back proves that the key is gone and not
    // merely set to some other number.
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/GameType", -7), -7);
}

// A settings file of an earlier build, every saved tab under its key: each row's tab and the
// game-type tab come back as the player left them.
TEST_F(LobbyBaseTest, TheTabsSavedByAnEarlierBuildAreRestored) {
    // The old file has to be in place before open(), because the saved tabs are read during the
    // first build. It comes after SetUp, which removed the same keys. The object stays in scope to
    // the end of the test, as long as the lobby is used.
    const vztest::COldSettingsFile old("Lobby",
                                       "[Lobby]\n"
                                       "PotType=10931\n"
                                       "ScheduledType=10968\n"
                                       "SnGType=10975\n"
                                       "SpecialTournType=10979\n"
                                       "Stakes=10960\n"
                                       "GroupActivity=10992\n"
                                       "MoneyType=10996\n"
                                       "GameType=10839\n");
    ASSERT_TRUE(old.written());
    TestLobbyBase& window = open();
    // Every row is restored, also one the page does not show: game type 10839 opens the
    // tournaments page, on which the group-activity row is hidden, and still its tab 10992 has to
    // be checked.
    vztest::expectCheckedTabs({
        {"pot", window.potTypeGroup(), 10931},
        {"scheduled", window.scheduledTypeGroup(), 10968},
        {"sit-and-go", window.sngTypeGroup(), 10975},
        {"special", window.specialTournTypeGroup(), 10979},
        {"stakes", window.stakesGroup(), 10960},
        {"group activity", window.groupActivityGroup(), 10992},
        {"money", window.moneyTypeGroup(), 10996},
        {"game type", window.gameTypeGroup(), 10839},
    });
}

TEST_F(LobbyBaseTest, SavedTabsAreReadOnTheFirstBuildOnlyAndARebuildKeepsTheState) {
    // These four are written before open(), so the first build finds them in place of the
    // defaults.
    Zevaz::cc::CAppSettings settings;
    settings.setInt("Lobby/Stakes", 10961);
    settings.setInt("Lobby/PotType", 10930);
    settings.setInt("Lobby/GameType", 10839);  // tournaments
    settings.setInt("Lobby/ScheduledType", 10969);
    TestLobbyBase& window = open();
    EXPECT_EQ(window.stakesGroup().checkedId(), 10961);
    EXPECT_EQ(window.potTypeGroup().checkedId(), 10930);
    EXPECT_EQ(window.gameTypeGroup().checkedId(), 10839);
    EXPECT_EQ(window.scheduledTypeGroup().checkedId(), 10969);
    // The freeroll tab restored on the first build hides the stakes and special rows.
    ASSERT_NE(window.rowLayout().layout().findGroup(window.rowLayout().keys().stakes), nullptr);
    // findGroup gives null for a key without a group, so both pointers are asserted before the
    // lines below read through them.
    ASSERT_NE(window.rowLayout().layout().findGroup(window.rowLayout().keys().special), nullptr);
    EXPECT_FALSE(
        window.rowLayout().layout().findGroup(window.rowLayout().keys().stakes)->isVisible());
    EXPECT_FALSE(
        window.rowLayout().layout().findGroup(window.rowLayout().keys().special)->isVisible());
    // Switching to 10968 and back shows that the rows follow a choice made later too, and that the
    // hidden state after the restore was not simply their starting state.
    window.selectScheduledType(10968);
    EXPECT_TRUE(
        window.rowLayout().layout().findGroup(window.rowLayout().keys().stakes)->isVisible());
    window.selectScheduledType(10969);
    EXPECT_FALSE(
        window.rowLayout().layout().findGroup(window.rowLayout().keys().stakes)->isVisible());

    // A rebuild reads no setting, adds no group twice and keeps positions and play money.
    settings.setInt("Lobby/Stakes", 10959);
    // The setting now says 10959 while the window stands at 10961. A rebuild that read the
    // settings again would check 10959, so the two values tell the outcomes apart. Play money is
    // toggled first, so that the state to be kept is one a fresh build would not produce by
    // itself.
    window.togglePlayMoney();
    const bool playMoney = window.playMoney();
    // Sizes are noted before the rebuild: a build that appended to the existing groups and entries
    // instead of using them again would make these numbers grow.
    const std::size_t groups = window.rowLayout().layout().groups().size();
    const std::size_t entries = window.gameTypeEntries().size();
    const int stakesSize = window.stakesGroup().size();
    window.rebuildLayout(false);
    EXPECT_EQ(window.rowLayout().layout().groups().size(), groups);
    EXPECT_EQ(window.gameTypeEntries().size(), entries);
    EXPECT_EQ(window.stakesGroup().size(), stakesSize);
    // The stakes tab is still the one chosen in the window, although the saved setting has
    // meanwhile become 10959.
    EXPECT_EQ(window.stakesGroup().checkedId(), 10961);
    EXPECT_EQ(window.scheduledTypeGroup().checkedId(), 10969);
    EXPECT_EQ(window.gameTypeGroup().checkedId(), 10839);
    EXPECT_EQ(window.playMoney(), playMoney);
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(LobbyBaseTest, TheFreerollTabHidesTheStakesAndSpecialRows) {
    TestLobbyBase& window = open();
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    // Both rows must have real buttons in this skin. The checks below often expect a row to be
    // hidden, and they would also pass for a row that was never made.
    ASSERT_TRUE(window.specialTournTypeGroup().hasLiveButton());
    ASSERT_TRUE(window.groupActivityGroup().hasLiveButton());
    // A key without a group counts as not shown. The layout is asked afresh at each call, so the
    // answer is that of the moment and not of the time the lambda was made.
    const auto shown = [&window](int key) {
        const Zevaz::gui::CVLayoutGroup* group = window.rowLayout().layout().findGroup(key);
        return group && group->isVisible();
    };
    // Gives the y of a row by way of its "all" button, the first tab of the row, for the check
    // that rows close up under each other.
    const auto top = [&window](const char* path) {
        return window.controls().buttonAt(path)->control().position().y;
    };
    // Hold'em: stakes and groups, no tournament rows.
    ASSERT_EQ(window.gameTypeGroup().checkedId(), 10835);
    EXPECT_TRUE(shown(window.rowLayout().keys().stakes));
    EXPECT_TRUE(shown(window.rowLayout().keys().groupActivity));
    EXPECT_FALSE(shown(window.rowLayout().keys().special));
    EXPECT_FALSE(shown(window.rowLayout().keys().scheduled));

    Zevaz::cc::CAppSettings settings;
    // The stakes row belongs to 10968, 10970, 10973, 10974 and 10975, and the special row to 10971
    // and 10977. The remaining four tabs show neither, and no tab shows both, so at most one extra
    // row stands under the tab row.
    const struct {
        int gameType;  // tournaments or sit-and-go
        int tab;
        bool stakes;
        bool special;
    } cases[] = {
        {10839, 10967, false, false}, {10839, 10968, true, false}, {10839, 10969, false, false},
        {10839, 10970, true, false},  {10839, 10971, false, true}, {10840, 10972, false, false},
        {10840, 10973, true, false},  {10840, 10974, true, false}, {10840, 10975, true, false},
        {10840, 10976, false, false}, {10840, 10977, false, true},
    };
    for (const auto& c : cases) {
        // The game type is chosen before the tab, as the rows that can appear depend on the page
        // as well as on the tab.
        window.onGameTypeButtonChosen(c.gameType);
        const bool tournaments = c.gameType == 10839;
        if (tournaments)
            window.selectScheduledType(c.tab);
        else
            window.selectSnGType(c.tab);
        EXPECT_EQ(shown(window.rowLayout().keys().stakes), c.stakes) << c.tab;
        EXPECT_EQ(shown(window.rowLayout().keys().special), c.special) << c.tab;
        EXPECT_FALSE(shown(window.rowLayout().keys().groupActivity)) << c.tab;
        // The two pages save under different keys, so choosing a sit-and-go tab leaves the tab of
        // the tournaments page as it was.
        EXPECT_EQ(settings.getInt(tournaments ? "Lobby/ScheduledType" : "Lobby/SnGType", 0), c.tab);
        // The row shown sits right under the tab's own row.
        const char* own = tournaments ? "/scheduled_type_tabs/all" : "/sng_type_tabs/all";
        if (c.stakes) {
            // The offset is one row of 24 for the stakes row and for the special row alike. This
            // holds only when a hidden row gives up its space; if it kept it, whichever row stands
            // lower would be a further row down.
            EXPECT_EQ(top("/stakes_tabs/all"), top(own) + 24) << c.tab;
        }
        if (c.special) {
            // The same 24 as for the stakes row, which is hidden here and must not leave a gap
            // above this one.
            EXPECT_EQ(top("/special_tourn_type_tabs/all"), top(own) + 24) << c.tab;
        }
    }
    // The freeroll tab chosen again still saves.
    window.onGameTypeButtonChosen(10839);
    window.selectScheduledType(10969);
    // Removing the key between two identical choices shows which of them writes: the value read
    // afterwards can only come from the second.
    settings.remove("Lobby/ScheduledType");
    window.selectScheduledType(10969);
    EXPECT_EQ(settings.getInt("Lobby/ScheduledType", 0), 10969);
    EXPECT_FALSE(shown(window.rowLayout().keys().stakes));
    EXPECT_FALSE(shown(window.rowLayout().keys().special));

    // The special row's tabs reach the tournament filter; the checked one writes nothing.
    window.selectScheduledType(10971);
    window.selectSpecialTournType(10979);
    EXPECT_EQ(settings.getInt("Lobby/SpecialTournType", 0), 10979);
    // filterFor returns the common filter type, so the cast relies on page 5 having a tournaments
    // filter. Tab 10979 arrives in it as special type 1.
    EXPECT_EQ(
        static_cast<Zevaz::utils::TTFilterTournaments*>(window.pageFilters().filterFor({5, 0}))
            ->specialTournType,
        1);
    // The same removal as for the freeroll tab, with the opposite result: choosing the checked
    // special tab again writes nothing, so the default 0 comes back.
    settings.remove("Lobby/SpecialTournType");
    window.selectSpecialTournType(10979);
    EXPECT_EQ(settings.getInt("Lobby/SpecialTournType", 0), 0);
    window.show(true);
    screenshot(window, "mainlobbybase_special_row.png");

    // Back on hold'em the group tabs choose the tables' group.
    window.onGameTypeButtonChosen(10835);
    EXPECT_FALSE(shown(window.rowLayout().keys().special));
    EXPECT_TRUE(shown(window.rowLayout().keys().groupActivity));
    window.selectGroupActivity(10992);
    EXPECT_EQ(settings.getInt("Lobby/GroupActivity", 0), 10992);
    // Tab 10992 arrives in the tables filter as group 2, whereas the row's "all" tab leaves it at
    // 0, as the filter test below checks.
    EXPECT_EQ(static_cast<Zevaz::utils::TTFilterTables*>(window.pageFilters().filterFor({1, 'H'}))
                  ->groupActivity,
              2u);
    screenshot(window, "mainlobbybase_group_row.png");
}

TEST_F(LobbyBaseTest, TheFilterOfAPageTakesTheTabs) {
    TestLobbyBase& window = open();
    // The tabs are checked directly on their groups, before any filter is asked for. The values
    // expected below are therefore derived from the checked tabs and not left by earlier choices.
    window.potTypeGroup().checkById(10929);  // fixed limit
    window.stakesGroup().checkById(10960);   // medium
    window.moneyTypeGroup().checkById(10995);
    window.sngTypeGroup().checkById(10975);  // heads-up
    window.scheduledTypeGroup().checkById(10970);
    // In the last column 0 means a tables filter whose pot types stay empty, and -1 skips the
    // check. The rows {1, 'O'} and {3, 0} are both tried with omaha chosen in the lobby, yet only
    // the second has pot types: the private page takes the pot tab whatever the game type is. The
    // letter 'F' marks a filled set; the check compares only whether the set is empty.
    const struct {
        CLobbyTabState tab;
        std::string section;
        std::int32_t potType;  // -1: not a tables filter
    } cases[] = {
        {{1, 'H'}, "Tables", 'F'},
        {{1, 'O'}, "Tables", 0},  // the pot tab counts for hold'em only
        {{1, 'N'}, "ChineseTables", 0},
        {{1, 'L'}, "ChineseOFTables", 0},
        {{3, 0}, "TablesPrivate", 'F'},
        {{5, 0}, "Tournaments", -1},
        {{6, 0}, "SitAndGoTournaments", -1},
        {{7, 0}, "SpinAndGoTournaments", -1},
        {{8, 0}, "PlayerTournaments", -1},
    };
    window.onGameTypeButtonChosen(10823);  // hold'em, checked from the start, is applied below
    for (const auto& c : cases) {
        // The pot tab counts on a game-type page only while the lobby itself shows hold'em.
        window.onGameTypeButtonChosen(c.tab.gameType == 'H' ? 10835 : 10823);
        // A page may have no filter at all, so the pointer is asserted before its section is read.
        Zevaz::utils::TTFilter* filter = window.pageFilters().filterFor(c.tab);
        ASSERT_NE(filter, nullptr) << c.section;
        EXPECT_EQ(std::string(filter->section.c_str()), c.section);
        if (c.tab.page == 7)
            continue;  // used as loaded
        // The base skin has money tabs but no play-money button: the money type is the tab's,
        // the criterion stays off.
        EXPECT_FALSE(filter->useMoneyType) << c.section;
        // Money tab 10995 becomes the letter 'P' even though the criterion is off: the filter
        // carries the tab's value, and useMoneyType decides whether it counts.
        EXPECT_EQ(filter->moneyType, 'P') << c.section;
        if (c.potType >= 0) {
            // One comparison covers both outcomes: for potType 0 the set has to be empty, for 'F'
            // it must not be. The tournament filters, marked -1, have no such check.
            EXPECT_EQ(filter->potTypes.empty(), c.potType == 0) << c.section;
            EXPECT_EQ(filter->stakeTypes, (Zevaz::utils::TTSignedSet{2})) << c.section;
        }
    }
    // Page 0 is not a list page, so it has no filter and null comes back; callers have to expect
    // that.
    EXPECT_EQ(window.pageFilters().filterFor({0, 0}), nullptr);
    auto* sng = static_cast<Zevaz::utils::TTFilterSitAngGoTournaments*>(
        window.pageFilters().filterFor({6, 0}));
    // Sit-and-go tab 10975 becomes type 3. The scheduled tab 10970 is checked at the same time but
    // must not leak into this filter, hence the empty set.
    EXPECT_EQ(sng->sngType, 3);
    EXPECT_TRUE(sng->scheduledTypes.empty());
    auto* scheduled =
        static_cast<Zevaz::utils::TTFilterTournaments*>(window.pageFilters().filterFor({5, 0}));
    // The scheduled tab 10970 arrives here as 4, in the one filter that the row belongs to.
    EXPECT_EQ(scheduled->scheduledTypes, (Zevaz::utils::TTSignedSet{4}));
    // The group-activity row starts on its "all" tab: no group asked for.
    EXPECT_EQ(static_cast<Zevaz::utils::TTFilterTables*>(window.pageFilters().filterFor({2, 0}))
                  ->groupActivity,
              0u);
    // The all tab of the money row drops the money criterion.
    window.moneyTypeGroup().checkById(10998);
    EXPECT_FALSE(window.pageFilters().filterFor({2, 0})->useMoneyType);
}

TEST_F(LobbyBaseTest, ButtonsReachTheirOperationsAndTheRestShowTheirText) {
    TestLobbyBase& window = open();
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    Zevaz::cc::CAppSettings settings;
    // Goes through onButtonClicked, the way a real click arrives, instead of calling the
    // operation. The window is checked first, so a path the skin does not have is reported by its
    // name.
    const auto click = [&window](const char* path) {
        Zevaz::scl::IButton* button = window.controls().buttonAt(path);
        EXPECT_TRUE(button->window().isCreated()) << path;
        window.onButtonClicked(button);
    };
    // The play-money and real-money tabs choose the money; the chosen one again writes nothing.
    settings.remove("Lobby/MoneyType");
    // The key is removed before the click, so the 10996 read afterwards was written by this click.
    // Removed once more, it must stay absent when the same tab is clicked again.
    click("/money_type_tabs/real_money");
    EXPECT_EQ(window.moneyTypeGroup().checkedId(), 10996);
    EXPECT_EQ(settings.getInt("Lobby/MoneyType", 0), 10996);
    settings.remove("Lobby/MoneyType");
    click("/money_type_tabs/real_money");
    EXPECT_EQ(settings.getInt("Lobby/MoneyType", 0), 0);
    // The other two money tabs have no operation: a box with the tab's own text.
    for (const auto& [path, label] : {std::pair{"/money_type_tabs/quota_tally_value", "Points"},
                                      {"/money_type_tabs/all", "All"}}) {
        // A click here has to return while its box is still open, since the second click and the
        // answer come afterwards from the same function.
        click(path);
        click(path);  // again while its box stands: no second box
        EXPECT_EQ(vztest::answerTheOnlyBox(), label) << path;
        EXPECT_TRUE(window.boxes.empty()) << "no loop of its own";
        EXPECT_EQ(window.moneyTypeGroup().checkedId(), 10996) << "no filter change";
    }
    // The first id of the game-type range is a game-type choice.
    window.onButtonClicked(window.gameTypeButton(2));  // omaha, id 10823
    EXPECT_EQ(window.gameTypeGroup().checkedId(), 10823);
    EXPECT_EQ(window.tabState().gameType, 'O');
    EXPECT_TRUE(vztest::openMessageBoxes().empty());
}

TEST_F(LobbyBaseTest, ClosingAsksTheTableWindowsFirst) {
    TestLobbyBase& window = open();
    // The table windows' own count of open leave questions, the one every lobby reads.
    Zevaz::forms::CTableLeaving& leaving = Zevaz::forms::tableLeaving();
    leaving.openQuestions = 1;
    // With one question open, -1 is let through and 0 is refused. The refusal is not just dropped
    // but remembered in exitRequested, so that the table window can finish the close once its
    // question is answered.
    EXPECT_TRUE(window.canClose(-1)) << "a forced close always goes";
    EXPECT_FALSE(window.canClose(0));
    EXPECT_TRUE(leaving.exitRequested) << "the table window completes the close";
    leaving.openQuestions = 0;
    // Having let the close through, canClose clears the request. Without this a later, unrelated
    // close would still be taken for the one under way.
    EXPECT_TRUE(window.canClose(0)) << "a close under way asks nothing again";
    EXPECT_FALSE(leaving.exitRequested);
    EXPECT_TRUE(window.canClose(0));
    EXPECT_FALSE(leaving.exitRequested);
}

// An optional node that is missing takes its row or button away and the build goes on. A missing
// required node ends the lobby after a message. Each skin is the base skin with the node's opening
// and closing tags renamed, which hides the node but keeps the XML well formed.
TEST_F(LobbyBaseTest, SkinVariantsLeaveOptionalRowsOutAndEndOnARequiredNode) {
    {
        // The block gives this skin a shorter life than the test, so the lobby using its loader is
        // reset at the end of the block, before the skin goes.
        vztest::SkinFixture skin;
        vztest::loadEditedBaseSkin(skin, {{"<pot_type_tabs>", "<pot_type_tabs_gone>"},
                                          {"</pot_type_tabs>", "</pot_type_tabs_gone>"},
                                          {"<btn_filter>", "<btn_filter_gone>"},
                                          {"</btn_filter>", "</btn_filter_gone>"}});
        // A tab is saved for the very row this skin lacks. Restoring it must not fail on a button
        // that has no window.
        Zevaz::cc::CAppSettings().setInt("Lobby/PotType", 10930);
        TestLobbyBase& window = open(kSevenTopViews, &skin.loader());
        EXPECT_TRUE(window.boxes.empty());
        EXPECT_TRUE(window.closes.empty());
        // The group and its four buttons exist without windows, so code that goes through the
        // group works as usual; hasLiveButton is what tells a missing row from a real one.
        EXPECT_EQ(window.potTypeGroup().size(), 4) << "the group keeps its buttons";
        EXPECT_FALSE(window.potTypeGroup().hasLiveButton());
        EXPECT_FALSE(window.controls().checkBoxAt("/chkusefilter")->window().isCreated())
            << "the use box goes with the filter button";
        // The clock timer runs, so the build got to its end in spite of the missing nodes. The
        // failed build further down leaves no such timer.
        EXPECT_TRUE(window.findTimer(CMainLobbyBase::kClockTimerId));
        window.show(true);
        screenshot(window, "mainlobbybase_variant.png");
        lobby.reset();
    }
    vztest::SkinFixture skin;
    vztest::loadEditedBaseSkin(
        skin, {{"<lbltables>", "<lbltables_gone>"}, {"</lbltables>", "</lbltables_gone>"}});
    // The error box is open when open() returns: it does not hold up createTopLevel, and the close
    // is recorded after the answer.
    TestLobbyBase& window = open(kSevenTopViews, &skin.loader());
    EXPECT_TRUE(window.closes.empty()) << "open until the box is answered";
    const std::string box = vztest::answerTheOnlyBox().toStdString();
    EXPECT_NE(box.find("The application will now close."), std::string::npos) << box;
    // The close carries -1, the value canClose lets through even while a table still asks its
    // leave question, so an open table cannot keep a broken lobby alive.
    EXPECT_EQ(window.closes, std::vector<int>{-1});
    EXPECT_EQ(window.findTimer(CMainLobbyBase::kClockTimerId), nullptr);
}

TEST_F(LobbyBaseTest, ARelatedDialogFreezesTheBannersItCoversUntilItsLastHide) {
    vztest::SkinFixture skin;
    // The text replaces the closing tag of the web buttons, so it has to start with that tag
    // again; the two banner nodes then follow as its siblings. Banner 1 is placed under the omaha
    // bar and banner 2 away from it.
    const QByteArray banners =
        R"(</web-buttons>)"
        R"(<banner1><pos x="16" y="100" w="120" h="40"/><params default="pages/banner.html"/></banner1>)"
        R"(<banner2><pos x="300" y="400" w="120" h="40"/><params default="pages/banner.html"/></banner2>)";
    vztest::loadEditedBaseSkin(skin, {{"</web-buttons>", banners}});
    TestLobbyBase& window = open(kSevenTopViews, &skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    // Indices 3 and 4 are the places of banner1 and banner2. Both windows must exist before the
    // notices, as a banner that was not made could not show whether it was frozen.
    Zevaz::scl::IWindow& first = *window.banners()[3]->bannerWindow();
    Zevaz::scl::IWindow& second = *window.banners()[4]->bannerWindow();
    ASSERT_TRUE(first.isCreated());
    ASSERT_TRUE(second.isCreated());
    Zevaz::gui::IZevazDialog* omahaBar = window.toggleBar(4);
    ASSERT_NE(omahaBar, nullptr);
    // The notice is given directly, without showing or hiding the bar itself. The bar's position
    // alone decides which banner is covered, and the test controls how many shows and hides are
    // counted.
    const auto notice = [&](bool show) { window.WillShowHide(show, false, &window, omahaBar); };
    // The count goes 1, 2, 1, 0 over the four notices. The covered banner is hidden at the first
    // and comes back at the last; bringing it back at the first hide would put it over a dialog
    // that is still open.
    notice(true);
    EXPECT_TRUE(first.isHidden()) << "the omaha bar lies over banner 1";
    EXPECT_FALSE(second.isHidden());
    notice(true);  // count 1 to 2: nothing changes
    notice(false);
    EXPECT_TRUE(first.isHidden()) << "one hide of two shows";
    notice(false);
    EXPECT_FALSE(first.isHidden()) << "the last hide";
    EXPECT_FALSE(second.isHidden());
}

TEST_F(LobbyBaseTest, AccountAreaKeepsHiddenCaptionsAndGameOptionsKeepTheirKeys) {
    TestLobbyBase& window = open();
    // The base skin hides the custom money captions: tagged, never shown by the card.
    EXPECT_EQ(window.controls().staticAt("/player-custom-money1-label")->window().controlTag(),
              "H");
    EXPECT_EQ(window.controls().staticAt("/player-real-money-label")->window().controlTag(), "");
    EXPECT_EQ(window.playerCard().ratingColors().size(), 3u);
    // The mask drops the top byte, so just the three colour channels are compared: CD is the
    // lowest byte, then 7F, then 32.
    EXPECT_EQ(window.playerCard().ratingColors()[0] & 0xFFFFFFu, 0x327FCDu)
        << "#CD7F32, red in the low byte";

    Zevaz::cc::CAppSettings settings;
    const int keyless[] = {40152, 40172, 40174, 40175, 40176, 40178, 40194};
    const struct {
        int id;
        const char* key;
    } keyed[] = {{40103, "Animation"},
                 {40104, "Sound"},
                 {40112, "DisplayBetAmounts"},
                 {40113, "MuckLosingHand"},
                 {40116, "AutoPostBlinds"},
                 {40117, "AutoOpenTable"},
                 {40145, "BetOnEnterPressed"},
                 {40146, "DisableStatistics"},
                 {40153, "BankUp"},
                 {40154, "HideOtherPlayersBankUp"},
                 {40171, "DontOpenTournLobbyOnStart"},
                 {40173, "DisablePopUpChatMessages"},
                 {40179, "DontConfirmFold"},
                 {40209, "AutoPostAnte"}};
    // Taken after open(), because opening a lobby for the first time writes settings of its own.
    // The lists of key names are compared, so one new key from any of the seven commands would be
    // seen.
    const QStringList before = QSettings().allKeys();
    for (const int id : keyless)
        window.onGameOptionCommand(id, true);
    EXPECT_EQ(QSettings().allKeys(), before) << "the seven keyless commands write nothing";
    // The default passed is the opposite of the value expected in both reads. A command that wrote
    // nothing would give back the default and fail, whichever way the option is switched.
    for (const auto& c : keyed) {
        settings.remove(c.key);
        window.onGameOptionCommand(c.id, true);
        EXPECT_TRUE(settings.getBool(c.key, false)) << c.key;
        window.onGameOptionCommand(c.id, false);
        EXPECT_FALSE(settings.getBool(c.key, true)) << c.key;
    }
    // The loop above left this option off, so switching it on again is a real change. The key and
    // the manager's running options both have to follow, or the change would count only after the
    // next start.
    window.onGameOptionCommand(40103, true);
    EXPECT_TRUE(manager.gameOptions().option(Zevaz::gui::goAnimation)) << "applied after the key";
    window.onGameOptionCommand(40999, true);  // unknown: nothing
}

// ---- the window over a data model connected to the test room ----

using vztest::CTestRoom;

class LobbyBaseRoomTest : public ::testing::Test {
protected:
    // The handlers have to be in place before start(), because the client reports its version as
    // soon as it connects. SetUp does not start the application itself: each test chooses in
    // start() whether the room answers.
    void SetUp() override {
        room.setHandler(Zevaz::cdm::mtClientVersion, [this](CTestRoom& r, CTestRoom::Session s,
                                                            const Zevaz::CMessage&) {
            // Without an answer the client stays connected but unconfigured, which is the state
            // the first room test needs.
            if (!configure)
                return;
            auto message = CTestRoom::make(7);  // ConfigureClient
            // Converters, options and tables are all empty: the client counts as configured, and
            // the tests see its defaults.
            message->set(keys::ConfigureClient::convertersXML,
                         vztest::emptyConvertersXml().c_str());
            message->set(keys::ConfigureClient::miniConfigXML,
                         "<mini-config><custom-options/><rate-table/>"
                         "<spin-prize-table/></mini-config>");
            message->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
            r.send(s, *message);
        });
        room.setHandler(Zevaz::cdm::mtLogin,
                        [](CTestRoom& r, CTestRoom::Session s, const Zevaz::CMessage& login) {
                            vztest::acceptLogin(r, s, login);
                        });
        for (const char* key : kLobbyKeys)
            Zevaz::cc::CAppSettings().remove(key);
    }
    // Starts the application and then the lobby, in a fixed order: the room's behaviour, the
    // connection, the wait, the window. The lobby is opened last, so that its first build already
    // sees the model in the state the test asked for.
    void start(bool configured = true) {
        // Set before startApp, because the handler reads it when the client's version arrives, and
        // that can happen at once.
        configure = configured;
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        if (configured)
            ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        else
            ASSERT_TRUE(room.waitFor([&] { return room.handshakes() > 0; }));
        lobby = std::make_unique<TestLobbyBase>(manager, kSevenTopViews);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    // The lobby goes first and the manager last, as the windows in between were opened through the
    // manager and may still refer to it.
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    // The condition is never true, so events are processed for the whole time. It is used before
    // clearReceived, so that late traffic of the start is not counted, and before checks that
    // something did not happen.
    static void settle(int ms = 100) {
        vztest::processUntil([] { return false; }, ms);
    }
    // Counts the messages of this type among those the room holds as received, that is since the
    // last clearReceived. Each comparison adds 0 or 1.
    int sent(int type) const {
        int count = 0;
        for (const int t : room.receivedTypes())
            count += t == type;
        return count;
    }

    bool configure = true;
    // The room stands before installation, whose settings need its port, and before the manager
    // that connects to it. It is therefore also destroyed after them.
    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<TestLobbyBase> lobby;
};

// Two conditions for asking are tested in one go: the client is not configured, and no application
// server is known. The tournaments page is chosen first, so that the missing request is not
// explained by a page that needs no list.
TEST_F(LobbyBaseRoomTest, ListsAreNotAskedBeforeTheConfigurationNorWithoutAGameServer) {
    start(false);
    lobby->onGameTypeButtonChosen(lobby->idOf("dlg.mainlobby.btn-gt-tourn"));
    ASSERT_TRUE(lobby->tabState().isTournamentPage());
    settle();
    room.clearReceived();
    lobby->lists().request(true);
    // Nothing signals that a request was not sent, so the test gives it 200 ms to arrive before it
    // counts.
    settle(200);
    EXPECT_EQ(sent(keys::GetTournamentsList::tournamentType.typeId), 0);
    EXPECT_EQ(sent(keys::GetTablesList::gameType.typeId), 0) << "no application server";
}

TEST_F(LobbyBaseRoomTest, TablesAreNotAskedOfAnApplicationServerThatIsNotConnected) {
    start();
    settle();
    // A second room supplies a real port for the server record. The record is marked as
    // application server but is not connected, so it is the missing connection that holds the
    // request back and not a missing server.
    CTestRoom game;
    Zevaz::cdm::CServerRef app(manager.dataModel()->serverManager().getOrCreateServerByAddress(
        {"127.0.0.1", static_cast<std::uint32_t>(game.port())}, 0, false, false));
    app.server()->setAppServer(true);
    ASSERT_FALSE(app.server()->isConnected());
    lobby->applyGameTypeSelection();  // the restored hold'em tab
    ASSERT_TRUE(lobby->tabState().isGameTypePage());
    room.clearReceived();
    lobby->lists().request(true);
    settle(200);
    EXPECT_EQ(sent(keys::GetTablesList::gameType.typeId), 0);
    // The second room got nothing at all, so the request was not turned into a connection attempt
    // followed by a message either.
    EXPECT_TRUE(game.receivedTypes().empty());
    app.release();
}

TEST_F(LobbyBaseRoomTest, TheLobbyServerConnectingAsksForTournamentsAndALoginForTheFigures) {
    start();
    settle();
    // The tag "lobby" tells which server connected; the tests of a lost game server use "game" in
    // the same place. The counter is read before posting, so the refresh waited for comes after
    // the notification.
    const auto postConnected = [&] {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntConnected);
        n->setTag("lobby");
        const int refreshes = lobby->refreshes;
        manager.dataModel()->postNotification(std::move(n));
        return vztest::processUntil([&] { return lobby->refreshes > refreshes; });
    };
    // The timer is looked up at each call because it can be stopped and made anew between checks;
    // a kept pointer could refer to one that is gone.
    const auto listTimer = [&] { return lobby->findTimer(CMainLobbyBase::kListTimerId); };
    const int tournaments = keys::GetTournamentsList::tournamentType.typeId;
    // Answered, so that no earlier request stays pending and holds a new one back.
    room.answerWith(tournaments, 54);                  // TournamentsList
    room.answerWith(Zevaz::cdm::mtGetLobbyState, 52);  // LobbyState
    // A cash page without counts: the lobby server's connection asks for nothing.
    lobby->applyGameTypeSelection();  // the restored hold'em tab
    // With the timer stopped and the received messages cleared, whatever is found afterwards was
    // caused by the notification and not left over from the start.
    lobby->refreshTimers().stopListTimer();
    settle();
    room.clearReceived();
    ASSERT_TRUE(postConnected());
    settle(200);
    EXPECT_EQ(sent(tournaments), 0);
    EXPECT_EQ(listTimer(), nullptr);
    // The tournaments page: the list is asked for and its timer runs.
    lobby->onGameTypeButtonChosen(lobby->idOf("dlg.mainlobby.btn-gt-tourn"));
    lobby->refreshTimers().stopListTimer();
    settle();
    room.clearReceived();
    ASSERT_TRUE(postConnected());
    // Waits for a message instead of a fixed time, so it goes on as soon as the request arrives;
    // the long limit matters only when the test fails.
    EXPECT_EQ(room.waitForType(tournaments, 1, std::chrono::seconds(60)).size(), 1u);
    ASSERT_NE(listTimer(), nullptr);
    EXPECT_TRUE(listTimer()->isRepeating());
    // An authorisation change of a configured client asks for the figures at once.
    room.clearReceived();
    manager.dataModel()->postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
    EXPECT_TRUE(vztest::processUntil([&] { return sent(Zevaz::cdm::mtGetLobbyState) > 0; }));
}

TEST_F(LobbyBaseRoomTest, AResponseForAnotherWindowOnlyRefreshes) {
    start();
    settle();
    const int refreshes = lobby->refreshes;
    const int responses = lobby->responses;
    // The requester is the manager and not the lobby. The message types are those of the ticket
    // test below, so a response delivered to the wrong window would reach onResponse and could
    // register a tournament.
    auto n =
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse, manager.requester());
    n->setRequest(CTestRoom::make(341));
    n->setReply(CTestRoom::make(342));
    manager.dataModel()->postNotification(std::move(n));
    // The refresh marks the moment when the notification has been handled; before it, an unchanged
    // response count would prove nothing.
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->refreshes > refreshes; }));
    EXPECT_EQ(lobby->responses, responses);
    EXPECT_TRUE(lobby->registered.empty());
}

TEST_F(LobbyBaseRoomTest, TicketsRegisterWithTheCheapestSoonestExpiring) {
    start();
    // The reply carries just the tournament's id in its request, so the tournament itself has to
    // be in the store for the lobby to register it.
    manager.dataModel()->tournamentsStore().applyListedTournament(
        vztest::makeTournament(900, "Ticketed"));
    const auto ticket = [](std::uint32_t id, std::int64_t amount, const char* expires) {
        Zevaz::CGrantTicketInfo info;
        info.id = id;
        info.amount = amount;
        info.expirationDate = expires;
        return info;
    };
    auto request = CTestRoom::make(341);
    request->set(keys::GrantTicketListForTournamentRequest::tournamentId, 900u);
    auto reply = CTestRoom::make(342);
    auto& items = reply->holder(keys::GrantTicketListForTournamentResponse::items);
    // The tickets are added in an order that is right for neither rule. Ticket 1 costs 500 and
    // drops behind the two at 200; of these, ticket 3 expires in February and ticket 2 in March,
    // so 3 has to come first. Taking the first ticket listed, or looking at the price alone, would
    // give another one.
    items.add(ticket(1, 500, "2027-01-01 00:00:00"));
    items.add(ticket(2, 200, "2027-03-01 00:00:00"));
    items.add(ticket(3, 200, "2027-02-01 00:00:00"));
    // The notification is addressed to the lobby as its requester, the counterpart of the test
    // above. The cast goes through the dialog interface so that it yields the sink the lobby is
    // known by.
    auto n = std::make_unique<Zevaz::cdm::CNotification>(
        Zevaz::cdm::ntResponse, static_cast<const Zevaz::cc::IQueuedNotificationSink*>(
                                    static_cast<Zevaz::gui::IZevazDialog*>(lobby.get())));
    n->setRequest(std::move(request));
    n->setReply(std::move(reply));
    manager.dataModel()->postNotification(std::move(n));
    ASSERT_TRUE(vztest::processUntil([&] { return !lobby->registered.empty(); }));
    EXPECT_EQ(lobby->registered.front().tournament, 900u);
    // One entry is registered although three tickets came: the number of tickets is not the number
    // of entries.
    EXPECT_EQ(lobby->registered.front().count, 1u);
    EXPECT_EQ(lobby->registered.front().ticket, 3u);
}

TEST_F(LobbyBaseRoomTest, ButtonCountsFollowTheFirstTablesReply) {
    start();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto omaha = [](Zevaz::CTableInfo& t) { t.GT = 'O'; };
    model.tablesStore().applyTableInfo(vztest::makeTable(501, "One", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(502, "Two", 3));
    model.tablesStore().applyTableInfo(vztest::makeTable(503, "Three", 3, omaha));
    // The reply is handed to onNotification directly and not posted, so the lobby has dealt with
    // it when the call returns and the caption can be read at once. The game type is taken from
    // the request, as the reply is empty.
    const auto reply = [&](std::int32_t gameType) {
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntResponse);
        n.setReply(CTestRoom::make(24));
        auto request = CTestRoom::make(15);
        request->set(keys::GetTablesList::gameType, gameType);
        n.setRequest(std::move(request));
        lobby->onNotification(&n);
    };
    reply('H');
    // The caption stays plain because the skin has no text for the count, but the type is noted as
    // requested all the same. That is why the count is tried with omaha next: a later hold'em
    // reply would no longer be the first.
    EXPECT_EQ(text(lobby->gameTypeButton(1)->window()), "Hold'em") << "without the count key";
    EXPECT_TRUE(lobby->lists().requested().at('H'));
    lobby->withCount = true;
    reply('O');
    // One of the three stored tables is an omaha table, so the count is 1 and not 3.
    EXPECT_EQ(text(lobby->gameTypeButton(2)->window()), "Omaha (1)");
    // A second reply of a type is not the first: no counting again.
    model.tablesStore().applyTableInfo(vztest::makeTable(504, "Four", 3, omaha));
    // There are two omaha tables in the store now. If the second reply counted again, the caption
    // would read "Omaha (2)".
    reply('O');
    EXPECT_EQ(text(lobby->gameTypeButton(2)->window()), "Omaha (1)");
    lobby->onGameTypeButtonChosen(10823);
    // The room's figures reach the counters and the jackpot label.
    auto state = CTestRoom::make(keys::LobbyState::tablesEffective.typeId);
    state->set(keys::LobbyState::tablesEffective, 12);
    state->set(keys::LobbyState::sessionsEffective, 345);
    state->set(keys::LobbyState::playingPlayersEffective, 67);
    state->set(keys::LobbyState::badBeatJackpot, 250000);
    room.push(*state);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return text(lobby->controls().staticAt("/lblonline")->window()) == "345"; }));
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltables")->window()), "12");
    EXPECT_EQ(text(lobby->controls().staticAt("/lblseated")->window()), "67");
    EXPECT_FALSE(text(lobby->controls().staticAt("/jackpot-label")->window()).empty());
    EXPECT_NE(lobby->findTimer(CMainLobbyBase::kStatsTimerId), nullptr) << "armed again";
    EXPECT_FALSE(text(lobby->controls().staticAt("/lbltime")->window()).empty()) << "the clock";
    settle();
    screenshot(*lobby, "mainlobbybase_counts.png");
}

TEST_F(LobbyBaseRoomTest, AThrowingHandlerIsContainedAndReadyLogsInOncePerRun) {
    start();
    settle();
    // The handler throws before the base has run, and the refresh is the step after it. If the
    // exception got past the dispatch, the refresh would not come and the wait would fail.
    lobby->throwOnConfig = true;
    const int refreshes = lobby->refreshes;
    manager.dataModel()->postNotification(13);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->refreshes > refreshes; }))
        << "the refresh still runs";
    // The flag belongs to the manager, not to the lobby, and so outlasts a single window. It is
    // put back here so that the first of the two notifications counts as the first of the run,
    // whatever the start has already done.
    manager.mainWindowFlags().firstReadyLoginDone = false;
    for (int i = 0; i < 2; ++i)
        manager.dataModel()->postNotification(6);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->logins >= 1; })) << "the first offers it";
    // Gives a second login time to show up; the count reached 1 with the first notification, so
    // checking at once would not notice it.
    settle(300);
    EXPECT_EQ(lobby->logins, 1) << "the second does not";
    EXPECT_TRUE(manager.mainWindowFlags().firstReadyLoginDone);
}

TEST_F(LobbyBaseRoomTest, ThePlayerCardAndTheChatShowTheAccount) {
    start();
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    // The real money of the card is every real-money currency the room lists.
    Zevaz::CCurrencyInfo dollars;
    // The currency decides how the balance is written. With two decimals and a comma between the
    // groups, the stored 123456 is shown as 1,234.56, so balances are kept in the smallest unit.
    dollars.id = 1;
    dollars.moneyType = 'R';
    dollars.isoCode = "USD";
    dollars.name = "USD";
    dollars.alias = "mt.USD";
    dollars.prec = 2;
    dollars.precShow = 2;
    dollars.digitGroupSeparator = ",";
    dollars.digitGroupType = 'A';
    dollars.flags = Zevaz::CCurrencyInfo::kActive | Zevaz::CCurrencyInfo::kRealMoney;
    manager.dataModel()->currencies().applyCurrency(dollars);
    manager.dataModel()->account().setBalance('R', 123456);
    manager.dataModel()->postNotification(Zevaz::cdm::ntAccountUpdated);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return !text(lobby->controls().staticAt("/player-real-money")->window()).empty(); }));
    settle();
    EXPECT_EQ(text(lobby->controls().staticAt("/player-nick")->window()), "alice");
    // Searched for inside the text and not compared as a whole, since the label may have a
    // currency sign or name around the amount.
    EXPECT_NE(text(lobby->controls().staticAt("/player-real-money")->window()).find("1,234.56"),
              std::string::npos)
        << text(lobby->controls().staticAt("/player-real-money")->window());
    EXPECT_FALSE(lobby->controls().staticAt("/player-custom-money1-label")->window().isVisible())
        << "the skin hides it";
    EXPECT_TRUE(lobby->controls().staticAt("/player-real-money-label")->window().isVisible());
    EXPECT_NE(text(*lobby).find("alice"), std::string::npos) << text(*lobby);
    auto chat = CTestRoom::make(0);
    Zevaz::CChatMessageInfo line;
    line.creationTime = Zevaz::utcNowAsString();
    // The message contains markup on purpose: the transcript has to show the tags as characters
    // and not turn the word bold.
    line.message = "Good luck <b>all</b>";
    chat->holder(keys::Chat::chatMessage).add(line);
    line.message = "Second line";
    chat->holder(keys::Chat::chatMessage).add(line);
    auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
    n->setReply(std::move(chat));
    lobby->onNotification(n.get());
    // Both lines reach the transcript as the players wrote them; a table's chat stays out.
    auto& transcript = dynamic_cast<Zevaz::scl::IWindow&>(lobby->chatWindow());
    EXPECT_NE(text(transcript).find("Good luck <b>all</b>"), std::string::npos) << text(transcript);
    EXPECT_NE(text(transcript).find("Second line"), std::string::npos) << text(transcript);
    auto tableChat = CTestRoom::make(0);
    // The table id is the one thing that sets this message apart from the lobby chat above.
    // onNotification has finished when it returns, so the missing line can be checked without a
    // wait.
    tableChat->set(keys::Chat::tableId, std::uint32_t{5});
    line.message = "At table five";
    tableChat->holder(keys::Chat::chatMessage).add(line);
    auto atTable = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
    atTable->setReply(std::move(tableChat));
    lobby->onNotification(atTable.get());
    EXPECT_EQ(text(transcript).find("At table five"), std::string::npos);

    // A gold rating and the player's own picture, as downloaded to the data folder.
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The pictures are named by the account's avatar id, not by the player's id.
    const std::uint32_t me = model.currentPlayerId();
    ASSERT_NE(me, 0u);
    const std::uint32_t avatar = 77;
    // The two ids must differ, or the notifications at the end could not show which of them the
    // picture is looked up by.
    ASSERT_NE(me, avatar);
    const QString picturePath = Zevaz::cc::CLocalFileStore(manager.appDataFolderPath())
                                    .makeLocalFilePath(Zevaz::gui::avatarFileName(avatar), false)
                                    .c_str();
    // Draws a figure in the given colour and saves it where a downloaded avatar would be. Just the
    // colour differs between the two pictures, so the colour alone tells which one is on screen.
    const auto savePicture = [&picturePath](const QColor& colour) {
        QImage picture(96, 96, QImage::Format_ARGB32);
        picture.fill(QColor("#2A3038"));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(48, 36), 22, 22);
        painter.drawEllipse(QRect(14, 62, 68, 60));
        painter.end();
        return picture.save(picturePath);
    };
    // Reads the pixel at half the width and three eighths of the height. In the 96 by 96 picture
    // that is (48, 36), the middle of the head drawn above. Fractions are used so that the point
    // is still inside the head when the card shows the picture at another size, away from the
    // smoothed edge.
    const auto centre = [&] {
        QImage shown = lobby->controls()
                           .staticAt("/player-avatar")
                           ->images()
                           .cellAt(0, 0)
                           .currentPixmap()
                           .toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() * 3 / 8);
    };
    ASSERT_TRUE(savePicture(QColor("#F2A900")));
    // The details are copied, changed in one field and set again, so the nickname and the rest
    // keep what the login brought.
    Zevaz::cdm::CUserDetails details = model.account().details();
    details.avatar = avatar;
    model.account().setDetails(details);
    model.account().setAccountFlags(3, false, false);
    model.postNotification(Zevaz::cdm::ntAccountUpdated);
    Zevaz::scl::IWindow& rating = lobby->controls().staticAt("/player-rating-txt")->window();
    ASSERT_TRUE(vztest::processUntil([&] { return text(rating) == "Gold"; }));
    // Rating 3 uses the colour at index 2, as the ratings with a colour start at 1 and the vector
    // at 0.
    EXPECT_EQ(rating.font().color(), lobby->playerCard().ratingColors()[2]) << "the third colour";
    EXPECT_TRUE(lobby->controls().staticAt("/player-rating-img-label")->window().isVisible());
    EXPECT_TRUE(lobby->controls().staticAt("/player-rating-img-label")->images().hasCell(0, 0));
    EXPECT_EQ(centre().name(), "#f2a900") << "the player's picture, not the default one";
    settle();
    screenshot(*lobby, "mainlobbybase_player_card.png");

    // A newer picture of that avatar arrives: shown; one of another avatar changes nothing.
    ASSERT_TRUE(savePicture(QColor("#5AA9E6")));
    // The new picture has the same path as the old one, so a cached image would go on being shown
    // for it.
    Zevaz::scl::evictImageCaches(picturePath);  // as the downloader does for a new picture
    model.postNotification(std::make_unique<Zevaz::cdm::CNotification>(58, me));
    // The picture on disk has already changed, so the old colour staying on screen shows that this
    // notification did not make the card load it again.
    settle();
    EXPECT_EQ(centre().name(), "#f2a900") << "the avatar numbered like the player is another";
    model.postNotification(std::make_unique<Zevaz::cdm::CNotification>(58, avatar));
    EXPECT_TRUE(vztest::processUntil([&] { return centre().name() == "#5aa9e6"; }));
}

// A panel in place of the server's text message panel, laid out at a path of the test's choice.
class TextPanel : public Zevaz::gui::CWidgetZevazPanel {
public:
    // Counts itself in a number owned by the test. The count is how the test sees that a panel was
    // really destroyed and not merely hidden or forgotten.
    TextPanel(Zevaz::cc::CAppManager& manager, Zevaz::gui::CZevazDialogsHolder* owner,
              CStringUtf8 path, int& alive)
        : CWidgetZevazPanel(manager.dataModel(), manager.notificationPump(), owner, false),
          m_path(std::move(path)),
          m_alive(alive) {
        ++m_alive;
    }
    ~TextPanel() override { --m_alive; }
    // Both names come from the same path, so a test can choose a path the skin lacks and have the
    // layout of the panel fail.
    CStringUtf8 getLayoutPath() const override { return m_path; }
    CStringUtf8 getDialogType() const override { return m_path; }

private:
    CStringUtf8 m_path;
    int& m_alive;
};

TEST_F(LobbyBaseRoomTest, AServerTextShowsInOnePanelThatTheLobbyForgetsWhenItCloses) {
    start();
    settle();
    struct Made {
        std::string text;
        int flags;
    };
    std::vector<Made> made;
    int alive = 0;
    // The maker below captures this by reference: assigning another path later changes where the
    // next panel looks for its layout, without setting a new maker.
    CStringUtf8 path = "/customtextmessagepanel";
    // The maker notes the text and flags the lobby passes on and returns a new panel. From then on
    // the lobby looks after it, and the test just watches alive.
    lobby->serverText().setMaker([&](Zevaz::gui::CZevazDialogsHolder* owner,
                                     const CStringUtf8& text,
                                     int flags) -> Zevaz::gui::IZevazPanel* {
        made.push_back({text.c_str(), flags});
        return new TextPanel(manager, owner, path, alive);
    });
    // The flags travel in the int parameter and the text in the tag. Bit 0x10000 decides whether
    // the lobby shows the text, and the maker gets the rest: 0x10003 makes a panel with flags 3,
    // while 0x0003 makes none.
    const auto post = [&](int flags, const char* text) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(72);
        n->setIntParam(flags);
        n->setTag(text);
        const int refreshes = lobby->refreshes;
        manager.dataModel()->postNotification(std::move(n));
        return vztest::processUntil([&] { return lobby->refreshes > refreshes; });
    };
    ASSERT_TRUE(post(0x0003, "Not for the lobby"));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(lobby->serverText().panel(), nullptr);
    // The room's own updates refresh the lobby too: each text is waited for by its panel.
    ASSERT_TRUE(post(0x10003, "First"));
    ASSERT_TRUE(vztest::processUntil([&] { return made.size() == 1; }));
    ASSERT_TRUE(post(0x10005, "Second <b>line</b>"));
    ASSERT_TRUE(vztest::processUntil([&] { return made.size() == 2; }));
    EXPECT_EQ(made[0].flags, 3) << "the low 16 bits";
    EXPECT_EQ(made[1].text, "Second <b>line</b>");
    EXPECT_EQ(made[1].flags, 5);
    // Two panels have been made and one is alive, so the new text replaced the first panel instead
    // of joining it.
    EXPECT_EQ(alive, 1) << "the first panel went";
    Zevaz::gui::IZevazPanel* shown = lobby->serverText().panel();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->panelForm().formWindow()->isHidden());
    // A text not meant for the lobby must neither make a panel nor take away the one on show;
    // comparing the pointer covers both.
    ASSERT_TRUE(post(0x0004, "Without the bit"));
    EXPECT_EQ(lobby->serverText().panel(), shown) << "the shown panel stays";
    // A rebuilt layout places the same panel again.
    lobby->rebuildLayout(false);
    EXPECT_EQ(lobby->serverText().panel(), shown);
    // Together with the unchanged pointer this shows that the rebuild neither made a second panel
    // nor replaced the first.
    EXPECT_EQ(alive, 1);
    // The panel's own close: the lobby forgets it.
    shown->panelForm().closeForm(0);
    EXPECT_EQ(lobby->serverText().panel(), nullptr);
    // A skin without the panel's node: nothing is shown and the made panel goes again.
    settle();
    path = "/no_such_panel";
    // Read after the settle, so that anything the close above left for later is done and cannot
    // shift the count. The panel made for the missing path then has to bring it back to this
    // value.
    const int before = alive;
    ASSERT_TRUE(post(0x10001, "Nowhere"));
    // The maker was called, so the failure lies in laying the panel out, and the count below shows
    // that the failed panel was deleted.
    EXPECT_TRUE(vztest::processUntil([&] { return made.size() == 3; }));
    EXPECT_EQ(lobby->serverText().panel(), nullptr);
    EXPECT_EQ(alive, before);
}

TEST_F(LobbyBaseRoomTest, ALostLobbyEmptiesTheTournamentsAndTheFigures) {
    start();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The tournament is put into the store directly, so the list has something to lose without the
    // room having to send it.
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(700, "Sunday"));
    lobby->onGameTypeButtonChosen(lobby->idOf("dlg.mainlobby.btn-gt-tourn"));
    ASSERT_TRUE(lobby->tabState().isScheduledTournamentsPage());
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    model.postNotification(Zevaz::cdm::ntLobbyStateUpdated);
    Zevaz::scl::IWindow& tables = lobby->controls().staticAt("/lbltables")->window();
    // List and figures arrive by separate notifications, so both are waited for. Without them the
    // empty list and labels at the end would prove nothing.
    ASSERT_TRUE(vztest::processUntil(
        [&] { return lobby->lists().tournaments().items.size() == 1 && !text(tables).empty(); }));
    EXPECT_NE(lobby->findTimer(CMainLobbyBase::kListTimerId), nullptr);
    EXPECT_NE(lobby->findTimer(CMainLobbyBase::kStatsTimerId), nullptr);
    // The room goes and takes no one back.
    room.setHandshakeStalled(true);
    room.dropConnections();
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().items.empty(); }));
    EXPECT_TRUE(lobby->lists().myTournaments().empty());
    // Both timers have to stop, since each would otherwise go on asking a server that is gone.
    EXPECT_EQ(lobby->findTimer(CMainLobbyBase::kListTimerId), nullptr);
    EXPECT_EQ(lobby->findTimer(CMainLobbyBase::kStatsTimerId), nullptr);
    EXPECT_EQ(text(tables), "");
    EXPECT_EQ(text(lobby->controls().staticAt("/lblonline")->window()), "");
    // The room takes connections again, so the teardown does not run against a stalled one.
    room.setHandshakeStalled(false);
}

// The tiled lobby's jackpot pill follows the main lobby's rule: shown only for a jackpot above
// zero from the room's figures (it showed an empty frame before them and "$0" without a
// jackpot), kept over a rebuild, and gone with the figures when the lobby's connection goes.
TEST_F(LobbyBaseRoomTest, TheJackpotPillShowsOnlyARoomsJackpot) {
    start();
    // A window counts as shown when it exists and is not hidden. It is looked up by path at each
    // call, so the answer is also right after a rebuild.
    const auto shown = [this](const char* path) {
        const Zevaz::scl::IWindow& window = lobby->controls().staticAt(path)->window();
        return window.isCreated() && !window.isHidden();
    };
    // Label and background are checked together, because a background left behind by itself would
    // be an empty frame.
    const auto pillShown = [&](bool on, const char* when) {
        EXPECT_EQ(shown("/jackpot-label"), on) << when;
        EXPECT_EQ(shown("/jackpot-background"), on) << when;
    };
    pillShown(false, "before the room's figures");
    Zevaz::scl::IWindow& label = lobby->controls().staticAt("/jackpot-label")->window();
    Zevaz::scl::IWindow& online = lobby->controls().staticAt("/lblonline")->window();
    // Each round sends a new number of sessions, 101 to 104, purely as a mark. When the online
    // label shows it, this round's figures have been applied, which the jackpot label cannot tell
    // while it is hidden.
    std::int32_t sessions = 100;
    // The order matters: a jackpot, then 0 and -1, then a jackpot again, so the pill has to go and
    // also come back. Starting with the zero would not show that it is hidden again.
    for (const std::int32_t jackpot : {250000, 0, -1, 7500}) {
        SCOPED_TRACE(jackpot);
        auto state = CTestRoom::make(keys::LobbyState::tablesEffective.typeId);
        state->set(keys::LobbyState::sessionsEffective, ++sessions);
        state->set(keys::LobbyState::badBeatJackpot, jackpot);
        room.push(*state);
        const std::string awaited = std::to_string(sessions);
        ASSERT_TRUE(vztest::processUntil([&] { return text(online) == awaited; }));
        const std::string amount = text(label);
        // The label gets a text for 0 and -1 too. It is its visibility that follows the jackpot,
        // and so a rebuild cannot judge by the text whether to show the pill.
        EXPECT_FALSE(amount.empty());
        pillShown(jackpot > 0, "with the figures");
        lobby->rebuildLayout(false);
        pillShown(jackpot > 0, "rebuilt");
        EXPECT_EQ(text(lobby->controls().staticAt("/jackpot-label")->window()), amount);
    }
    room.setHandshakeStalled(true);
    room.dropConnections();
    ASSERT_TRUE(vztest::processUntil([&] { return text(online).empty(); }));
    pillShown(false, "the figures lost");
    // A rebuild places every control again and could show the pill with it, so the rule has to be
    // applied after the placing as well as on new figures.
    lobby->rebuildLayout(false);
    pillShown(false, "rebuilt with the figures lost");
    room.setHandshakeStalled(false);
}

TEST_F(LobbyBaseRoomTest, ALostGameServerTakesItsTablesOffTheShownPage) {
    start();
    settle();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto omaha = [](Zevaz::CTableInfo& t) { t.GT = 'O'; };
    model.tablesStore().applyTableInfo(vztest::makeTable(501, "One", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(502, "Two", 3, omaha));
    model.tablesStore().applyTableInfo(vztest::makeTable(503, "Three", 3));
    // Tells the lobby that a game server has gone. The values are the game types that server ran,
    // and the lobby compares them with the page it shows.
    const auto lost = [&](std::vector<std::int32_t> gameTypes) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntDisconnected);
        n->setTag("game");
        n->setValues(std::move(gameTypes));
        const int refreshes = lobby->refreshes;
        model.postNotification(std::move(n));
        return vztest::processUntil([&] { return lobby->refreshes > refreshes; });
    };
    const auto listTimer = [&] { return lobby->findTimer(CMainLobbyBase::kListTimerId); };
    Zevaz::scl::IWindow& holdem = lobby->gameTypeButton(1)->window();
    lobby->withCount = true;
    lobby->applyGameTypeSelection();  // the restored hold'em tab
    ASSERT_EQ(lobby->tabState().gameType, 'H');
    // Fills the list from the store as a reply would. Of the three stored tables 501 and 503 are
    // hold'em, so list and caption both give 2.
    lobby->onTablesListReceived('H');
    ASSERT_EQ(lobby->lists().tables().items.size(), 2u);
    EXPECT_EQ(text(holdem), "Hold'em (2)");
    // Started by hand, so that the timer surviving the first loss and stopping at the second are
    // both visible.
    lobby->refreshTimers().startListTimer();
    // The server of other game types: the hold'em page keeps its list and its timer.
    ASSERT_TRUE(lost({'O'}));
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u);
    EXPECT_NE(listTimer(), nullptr);
    // The server of the shown game type: the list empties, the count goes, the timer stops.
    ASSERT_TRUE(lost({'H', 'O'}));
    EXPECT_TRUE(lobby->lists().tables().items.empty());
    // The caption goes back to the plain text and not to a count of 0: the number is unknown
    // without the server.
    EXPECT_EQ(text(holdem), "Hold'em");
    EXPECT_EQ(listTimer(), nullptr);

    // The all-tables page loses only the tables of the server's game types; without a
    // connected game server its timer stops.
    lobby->setPage({2, 0});
    lobby->onTablesListReceived(0);
    ASSERT_EQ(lobby->lists().tables().items.size(), 3u);
    lobby->refreshTimers().startListTimer();
    // None of the three tables has the letter 'D', so this loss takes nothing away even though the
    // page shows all types.
    ASSERT_TRUE(lost({'D'}));
    EXPECT_EQ(lobby->lists().tables().items.size(), 3u) << "no table of its type";
    // Table 502 is the one omaha table, so 501 and 503 stay. On the single hold'em page the whole
    // list went; here the rows are picked out by their type.
    ASSERT_TRUE(lost({'O'}));
    ASSERT_EQ(lobby->lists().tables().items.size(), 2u);
    for (const Zevaz::CTableInfo& t : lobby->lists().tables().items)
        EXPECT_EQ(t.GT, 'H') << t.tableId;
    EXPECT_EQ(listTimer(), nullptr);
    // A tournament page keeps what it has.
    lobby->setPage({5, 0});
    // The list still holds hold'em tables and their server is reported lost, yet on page 5 it is
    // left alone.
    ASSERT_TRUE(lost({'H'}));
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u);
}

TEST_F(LobbyBaseRoomTest, AGameServerProblemWarnsOnlyWhenItConcernsTheShownTables) {
    start();
    settle();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    CTestRoom game;
    Zevaz::cdm::CServerRef app;
    // The rows without an application server come first, because the server made for the first row
    // that needs one stays for all those after it. On a game-type page the problem's types have to
    // include the page's own, 'H' against 'H' or 'O', and a server must be known. On pages 2, 3
    // and 4 an empty list of types is enough; pages 5 and 6 do not warn.
    const struct {
        bool appServer;
        CLobbyTabState page;
        std::vector<std::int32_t> gameTypes;
        bool warned;
    } cases[] = {
        {false, {1, 'H'}, {'H'}, false},  // no application server
        {false, {2, 0}, {}, true},
        {false, {4, 0}, {}, true},
        {false, {5, 0}, {'H'}, false},
        {true, {1, 'H'}, {'H'}, true},
        {true, {1, 'H'}, {'O'}, false},
        {true, {3, 0}, {}, true},  // the first game server is not connected
        {true, {6, 0}, {'H'}, false},
    };
    const char* const kText = "Game server <b>5</b> restarts";
    for (const auto& c : cases) {
        // Done once, at the first row that needs it. The server is marked but not connected, which
        // is what the row for page 3 depends on.
        if (c.appServer && app.isEmpty()) {
            app = Zevaz::cdm::CServerRef(model.serverManager().getOrCreateServerByAddress(
                {"127.0.0.1", static_cast<std::uint32_t>(game.port())}, 0, false, false));
            app.server()->setAppServer(true);
        }
        lobby->setPage(c.page);
        // Told twice while the first box stands: one box.
        for (int told = 0; told < 2; ++told) {
            auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntGameServerProblem);
            n->setTag(kText);
            n->setValues(c.gameTypes);
            const int refreshes = lobby->refreshes;
            model.postNotification(std::move(n));
            // Each notice is waited for by itself, so the second is handled while the first box is
            // already open and not together with it.
            ASSERT_TRUE(vztest::processUntil([&] { return lobby->refreshes > refreshes; }));
        }
        EXPECT_TRUE(lobby->boxes.empty()) << "no loop of its own";
        // The helper answers "0 boxes" when none is open, so one comparison covers both outcomes.
        // The text contains markup and has to arrive unchanged. Answering also closes the box, so
        // the next row starts with none.
        EXPECT_EQ(vztest::answerTheOnlyBox(), c.warned ? QString(kText) : QString("0 boxes"))
            << c.page.page << " " << c.appServer << ": the server's text as it came";
    }
    app.release();
}

TEST_F(LobbyBaseRoomTest, ClosedTablesAndThePlayersTablesReachOnlyTheirPages) {
    start();
    settle();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tablesStore().applyTableInfo(vztest::makeTable(601, "One", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(602, "Two", 3));
    lobby->applyGameTypeSelection();  // the restored hold'em tab
    lobby->onTablesListReceived('H');
    ASSERT_EQ(lobby->lists().tables().items.size(), 2u);
    // Takes a finished notification and returns when the lobby has refreshed after it, so the
    // checks that follow need no wait of their own, also where nothing is expected to change.
    const auto post = [&](std::unique_ptr<Zevaz::cdm::CNotification> n) {
        const int refreshes = lobby->refreshes;
        model.postNotification(std::move(n));
        return vztest::processUntil([&] { return lobby->refreshes > refreshes; });
    };
    // Wraps a table-closed message in a notification, as if the room had sent it. The list can
    // then be checked for one table id at a time.
    const auto closed = [&](std::uint32_t tableId) {
        auto message = CTestRoom::make(keys::TableClosed::tableId.typeId);
        message->set(keys::TableClosed::tableId, tableId);
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
        n->setReply(std::move(message));
        return post(std::move(n));
    };
    // A table the list does not hold changes nothing; a listed one leaves it.
    ASSERT_TRUE(closed(999));
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u);
    ASSERT_TRUE(closed(601));
    ASSERT_EQ(lobby->lists().tables().items.size(), 1u);
    // Checks which table is left and not just how many, since removing the wrong row would give
    // the same size.
    EXPECT_EQ(lobby->lists().tables().items.front().tableId, 602u);
    // On a tournament page the closed table is none of the lobby's business.
    lobby->setPage({5, 0});
    ASSERT_TRUE(closed(602));
    // Table 602 is in the list and is reported closed, but on page 5 it stays: the list of a page
    // that is not shown is not kept up to date.
    EXPECT_EQ(lobby->lists().tables().items.size(), 1u);

    // The player's tables changed (kinds 51 and 67): off the player's own page no game-type
    // button stands for it, so nothing changes; on it the list is made again from the store,
    // showing only the tables the player sits at (none here).
    lobby->setPage({1, 'H'});
    for (const std::int32_t kind : {51, 67})
        ASSERT_TRUE(post(std::make_unique<Zevaz::cdm::CNotification>(kind, 601u)));
    EXPECT_EQ(lobby->lists().tables().items.size(), 1u);
    lobby->setPage({8, 0});
    ASSERT_TRUE(post(std::make_unique<Zevaz::cdm::CNotification>(67, 601u)));
    // The list was down to one table and holds two again, so it was filled from the store, where
    // the close of 601 had not removed it. No row is shown for them, because the player sits at
    // neither: items holds what was taken over, rowCount what passes the page's filter.
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u);
    EXPECT_EQ(lobby->lists().tables().rowCount(), 0u);
}

}  // namespace
