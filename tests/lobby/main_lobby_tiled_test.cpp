// The tiled lobby window opened from "/mainlobby" over the application manager, its dialogs
// asked of a recording window factory.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "app/manager/TableOpener.h"
#include "base_skin_support.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/LabelStyle.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/filterpanels/SmallPanels.h"
#include "lobby/filters/Filters.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/tiled/MainLobbyTiled.h"
#include "lobby_test_support.h"
#include "protocol/records/Currency.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/MessageBoxes.h"

namespace vztest::mainlobbytiled {

using kel::base::CStringUtf8;
using Zevaz::cc::CLobbyDialogAnswer;
using Zevaz::cc::CLobbyDialogCall;
using Zevaz::cc::ELobbyDialog;
using Zevaz::forms::CMainLobbyTiled;
using Zevaz::forms::CMainLobbyTiledBase;
using Zevaz::forms::CTileLabelLook;
using Zevaz::forms::CTilePictureCache;
namespace keys = Zevaz::keys;
using vztest::CTestRoom;

// The window factory with the lobby's dialogs recorded; an answer per dialog may be set.
class DialogRecordingWindows : public vztest::RecordingWindows {
public:
    // Stores a copy of the call before any answer is chosen, so a dialog the test refuses is
    // counted too. Without a handler it returns a default answer, which the tests below rely on as
    // "not accepted".
    CLobbyDialogAnswer runLobbyDialog(const CLobbyDialogCall& call) override {
        calls.push_back(call);
        if (onDialog)
            return onDialog(call);
        return {};
    }
    // Adds each comparison as 0 or 1. The recorded calls are not cleared between steps, so the
    // number covers the whole test so far and a later check must include the earlier dialogs.
    int count(ELobbyDialog dialog) const {
        int n = 0;
        for (const auto& call : calls)
            n += call.dialog == dialog;
        return n;
    }

    // Calls in the order they were made. Tests read the newest with back(), and a pointer inside a
    // call, such as its filter, is copied as a pointer only.
    std::vector<CLobbyDialogCall> calls;
    // An empty function means every dialog gets the default answer; assigning nullptr in mid-test
    // goes back to that.
    std::function<CLobbyDialogAnswer(const CLobbyDialogCall&)> onDialog;
};

// The tiled lobby with its boxes, questions and closes recorded.
class TestTiledLobby : public vztest::RecordingLobby<CMainLobbyTiled> {
public:
    // The manager must outlive the window, which takes its data model and notification pump and
    // keeps being driven through it. The preset yes lets a question such as the one in
    // confirmClose return without a user.
    TestTiledLobby(Zevaz::cc::CAppManager& manager, Zevaz::gui::CResLoader* loader = nullptr)
        : RecordingLobby(loader, manager.dataModel(), manager.notificationPump()) {
        setAppManager(&manager);
        answer = Zevaz::scl::kBoxYes;
    }
    // Does nothing, so no login window opens from the lobby itself. The room tests count the
    // logins asked of the window factory instead.
    void showLoginDialog() override {}
    // Looks up the control id of a game type button by its skin key at run time, so the tests do
    // not depend on how ids are handed out. An unknown key gives -1, which matches no entry's
    // button here.
    int idOf(const char* key) const {
        for (const auto& entry : gameTypeEntries())
            if (entry->key == key)
                return entry->tabButton->window().controlId();
        return -1;
    }
};

// Runs the event loop five times so that pending layout and painting are done before the picture
// is taken. Only the saving is checked; the picture is not compared with another one, so it serves
// for looking at.
void screenshot(TestTiledLobby& window, const char* name) {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/" + name));
}

// Settings that remember the lobby's filter and page choices. Both fixtures remove them before a
// lobby is built, since a choice saved by one test would otherwise decide the page on which the
// next one starts.
const char* const kLobbyKeys[] = {
    "Lobby/PotType",       "Lobby/GameType", "Lobby/MoneyType",        "Lobby/Stakes",
    "Lobby/ScheduledType", "Lobby/SnGType",  "Lobby/SpecialTournType", "Lobby/GroupActivity"};

// Fills a tile directly, without painting the list. It borrows the default style of the game
// tables list whatever page is showing, so the window must have been created first.
Zevaz::scl::CTouchedListViewCellData tableCell(TestTiledLobby& lobby, const Zevaz::CTableInfo& t,
                                               const Zevaz::utils::CLabelStyle& style = {}) {
    Zevaz::scl::CTouchedListViewCellData cell;
    lobby.fillTableCell(t, style, cell,
                        lobby.listView(CMainLobbyTiledBase::kGameTablesList).findStyle({}), false);
    return cell;
}

// Turns the program's string into a std::string, so that the checks can search it and print it on
// failure.
std::string text(const CStringUtf8& s) {
    return vztest::str(s);
}

// ---- without a server ----

class TiledLobbyTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so no test runs against a
    // manager that did not start. TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        for (const char* key : kLobbyKeys)
            Zevaz::cc::CAppSettings().remove(key);
    }
    // The order matters: the lobby uses the manager's data model and pump, so it goes first, then
    // the windows the factory still has, and the manager stops last.
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    // Builds the lobby with the given skin loader, or with the default skin when it is null.
    // Creation may fail, as in the test with a ten-row matrix, so the first page is chosen only
    // for a window that exists. The reference is valid until the next open() or TearDown.
    TestTiledLobby& open(Zevaz::gui::CResLoader* loader = nullptr) {
        lobby = std::make_unique<TestTiledLobby>(manager, loader);
        lobby->createTopLevel(nullptr);
        // Without a server no ready notification chooses the first page.
        if (lobby->isCreated())
            lobby->applyGameTypeSelection();
        return *lobby;
    }

    // Members are built in this order and destroyed in reverse. The manager takes the address of
    // the factory and the folders of the installation, so both must stand before it.
    DialogRecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, &windows, installation.folders()};
    std::unique_ptr<TestTiledLobby> lobby;
};

// The window is constructed but createTopLevel is not called, so the values seen are those of the
// constructor and not of a skin.
TEST_F(TiledLobbyTest, AFreshLobbyHasNoWindowAndTheDefaultLook) {
    TestTiledLobby fresh(manager);
    EXPECT_FALSE(fresh.isCreated());
    for (int v = 0; v < CMainLobbyTiledBase::kTiledViewCount; ++v)
        EXPECT_FALSE(fresh.listView(v).isCreated()) << v;
    // Colours hold alpha in the top byte, then blue, green and red. 0x000000FF is therefore red
    // with zero alpha, while the label look's 0xFF0000FF is the same red, opaque.
    EXPECT_EQ(fresh.tablesBaseColour(), 0x000000FFu);
    EXPECT_EQ(fresh.tournamentsBaseColour(), 0x000000FFu);
    EXPECT_EQ(fresh.activatedColour(), 0x00FFFFFFu);
    EXPECT_EQ(fresh.tableLabelLook().colour, 0xFF0000FFu);
    EXPECT_EQ(fresh.tournamentLabelLook().colour, 0xFF0000FFu);
}

TEST_F(TiledLobbyTest, TheBaseSkinLaysOutSixListsTheLookAndTheButtons) {
    TestTiledLobby& window = open();
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    ASSERT_TRUE(window.isCreated());
    // These numbers are view indexes, not a count. The skin lays out six views, and 4, 7 and 8
    // stay without a window, so adding a list to the skin means moving its index from the second
    // loop to this one.
    const int created[] = {0, 1, 2, 3, 5, 6};
    for (const int v : created)
        EXPECT_TRUE(window.listView(v).isCreated()) << v;
    for (const int v : {4, 7, 8})
        EXPECT_FALSE(window.listView(v).isCreated()) << v;
    // One row per table size, from 2 seats in row 0 to 10 seats in row 8.
    EXPECT_EQ(window.tableThumbnails().rows(), 9);
    EXPECT_FALSE(window.tournamentThumbnail().isNull());
    // Six digits: opaque; the tournaments list takes the tables colour.
    EXPECT_EQ(window.tablesBaseColour(), 0xFF38302Au);
    EXPECT_EQ(window.tournamentsBaseColour(), 0xFF38302Au);
    EXPECT_EQ(window.activatedColour(), 0xFF4FD5FFu) << "#FFD54F, red in the low byte";
    // With red in the low byte, 0xFF4545D6 is the web colour #D64545.
    EXPECT_EQ(window.tableLabelLook().colour, 0xFF4545D6u);
    EXPECT_FALSE(window.tournamentLabelLook().image.isNull()) << "a copy of the table look";
    EXPECT_EQ(window.tournamentLabelLook().colour, window.tableLabelLook().colour);
    // The three account controls carry fixed ids instead of ones handed out while the skin loads.
    EXPECT_EQ(window.offersButton().window().controlId(), CMainLobbyTiledBase::kOffersButtonId);
    EXPECT_EQ(window.walletButton().window().controlId(), CMainLobbyTiledBase::kWalletButtonId);
    EXPECT_EQ(window.accountButton().window().controlId(), CMainLobbyTiledBase::kAccountButtonId);
    // Logged out: offers and wallet hidden, the account button offers the login.
    EXPECT_TRUE(window.offersButton().window().isHidden());
    EXPECT_TRUE(window.walletButton().window().isHidden());
    CStringUtf8 account;
    window.accountButton().window().getText(account);
    EXPECT_EQ(text(account), "Log in");
    // All tables come first in the top row: their view shows, the others are hidden.
    EXPECT_TRUE(window.tabState().isAllTablesPage());
    EXPECT_EQ(window.currentListView(), &window.listView(CMainLobbyTiledBase::kAllTablesList));
    EXPECT_TRUE(window.listView(CMainLobbyTiledBase::kAllTablesList).isVisible());
    EXPECT_FALSE(window.listView(CMainLobbyTiledBase::kGameTablesList).isVisible());
    // Tournaments: the tables' views are disabled, not hidden.
    window.onGameTypeButtonChosen(window.idOf("dlg.mainlobby.btn-gt-tourn"));
    EXPECT_TRUE(window.tabState().isTournamentPage());
    EXPECT_FALSE(window.listView(CMainLobbyTiledBase::kAllTablesList).isEnabled());
    EXPECT_TRUE(window.listView(CMainLobbyTiledBase::kTournamentsList).isEnabled());
    // Of the views checked here only the tournaments list is enabled; sit-and-go has a list of its
    // own although it also shows tournaments.
    EXPECT_FALSE(window.listView(CMainLobbyTiledBase::kSitAndGoList).isEnabled());
}

TEST_F(TiledLobbyTest, AThumbnailMatrixOfTenRowsClosesTheWindow) {
    vztest::SkinFixture skin;
    // Replaces the matching text in a copy of the base skin, so the rest of the skin stays as it
    // is and the extra row is the only thing that can stop the window.
    vztest::loadEditedBaseSkin(
        skin, {{"<table-thumb cols=\"1\" rows=\"9\">", "<table-thumb cols=\"1\" rows=\"10\">"}});
    TestTiledLobby& window = open(&skin.loader());
    const std::string box = vztest::answerTheOnlyBox().toStdString();
    EXPECT_NE(box.find(CMainLobbyTiledBase::kThumbMatrixError), std::string::npos) << box;
    // Comparing the whole vector demands exactly one close, with the code -1; a second close for
    // the same error would fail as well.
    EXPECT_EQ(window.closes, std::vector<int>{-1});
}

TEST_F(TiledLobbyTest, AListIsHorizontalOnlyWhenWideAndAboutOneTileHigh) {
    TestTiledLobby& window = open();
    Zevaz::scl::CWidgetTouchedListView& view = window.listView(CMainLobbyTiledBase::kSitAndGoList);
    // A fixed tile height makes the limit easy to read off the cases: 124 is still horizontal and
    // 125 is not, so the list must be lower than one and a quarter tiles. It must also be wider
    // than high, which is why 120x120 fails although its height is within the limit.
    view.styleByName({}).cellHeight = 100;
    const struct {
        int w, h;
        bool horizontal;
    } cases[] = {{800, 120, true},  {800, 124, true},  {800, 125, false},
                 {800, 126, false}, {120, 120, false}, {100, 80, true}};
    for (const auto& c : cases) {
        // The arguments are x, y, width and height. The orientation is then worked out by an
        // explicit call, so each case is judged by the rectangle just set.
        view.setRect(Zevaz::scl::CPosition(0, 0, c.w, c.h));
        window.updateListOrientation(view);
        EXPECT_EQ(view.isHorizontal(), c.horizontal) << c.w << "x" << c.h;
    }
}

TEST_F(TiledLobbyTest, ItemsPerLineAndItemIndexesFollowTheCellSize) {
    TestTiledLobby& window = open();
    Zevaz::scl::CWidgetTouchedListView& view =
        window.listView(CMainLobbyTiledBase::kGameTablesList);
    // The direction is set by hand because a horizontal list ignores the cell width when it counts
    // items per line.
    view.setHorizontal(false);
    view.setRect(Zevaz::scl::CPosition(16, 224, 530, 300));
    // 530 / 100 gives 5 whole columns and the remaining 30 are left unused. An index is row *
    // columns + column, so row 2, column 1 is 2 * 5 + 1 = 11.
    view.styleByName({}).cellWidth = 100;
    EXPECT_EQ(window.getColumnCount(&view), 5)
        << view.getClientRect().w << " " << view.getFrameRect().w << " "
        << view.findStyle({}).cellWidth << " " << view.styles().size() << " "
        << view.isHorizontal();
    const struct {
        int row, column, index;
    } cases[] = {{0, 0, 0}, {0, 4, 4}, {1, 0, 5}, {2, 1, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(window.itemIndex(&view, c.row, c.column), c.index) << c.row << "," << c.column;
    // A style without a size lays out one item per line instead of dividing by zero.
    view.styleByName({}).cellWidth = 0;
    EXPECT_EQ(window.getColumnCount(&view), 1);
    EXPECT_EQ(window.itemIndex(&view, 2, 0), 2);
    // A horizontal widget list holds every item on its one line.
    for (std::uint32_t id = 1; id <= 5; ++id)
        window.lists().tables().items.push_back(vztest::makeTable(id, "t", 1));
    // Rows hold positions in items, not table ids: the ids run from 1 to 5 and the positions from
    // 0 to 4. Both vectors must be filled, since the view shows the rows and looks up the table
    // through them.
    window.lists().tables().rows = {0, 1, 2, 3, 4};
    view.setHorizontal(true);
    EXPECT_EQ(window.getColumnCount(&view), 5);
    EXPECT_EQ(window.itemIndex(&view, 0, 3), 3);
    // A list that is not created: no items, one per line.
    EXPECT_EQ(window.getItemCount(&window.listView(CMainLobbyTiledBase::kPrivateList)), 0);
    EXPECT_EQ(window.getColumnCount(&window.listView(CMainLobbyTiledBase::kPrivateList)), 1);
}

TEST_F(TiledLobbyTest, TableTilesTakeTheirThumbnailNameStakesAndPlayers) {
    TestTiledLobby& window = open();
    const Zevaz::CTableInfo six = vztest::makeTable(7, "Sixes", 4);
    Zevaz::scl::CTouchedListViewCellData cell = tableCell(window, six);
    // The thumbnail row is the seat count less 2, so a table for six takes row 4. The source
    // rectangles are compared because every thumbnail is cut from the same picture.
    EXPECT_EQ(cell.leftImage.sourceRect(), window.tableThumbnails().cellAt(0, 4).sourceRect());
    EXPECT_FALSE(cell.leftImage.isNull());
    EXPECT_EQ(text(cell.leftText), "Sixes");
    EXPECT_EQ(text(cell.rightText), "4/6 seated");
    EXPECT_NE(text(cell.leftSubText).find("Blinds"), std::string::npos) << text(cell.leftSubText);
    Zevaz::CTableInfo eleven = six;
    // 11 - 2 would be row 9, one past the last row of the matrix, so the tile must go without a
    // picture instead of reading beyond it.
    eleven.seats = 11;
    EXPECT_TRUE(tableCell(window, eleven).leftImage.isNull());
}

TEST_F(TiledLobbyTest, TournamentTilesPutTheBuyInTypeAndLeaveSitAndGoWithoutStatus) {
    TestTiledLobby& window = open();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // Takes the plain record, not the extended one. Details such as the extra count or the bounty
    // therefore have to be put into the tournaments store before a tile is filled.
    const auto fill = [&](const Zevaz::CTournamentInfo& t) {
        Zevaz::scl::CTouchedListViewCellData cell;
        window.fillTournamentCell(
            t, {}, cell, window.listView(CMainLobbyTiledBase::kTournamentsList).findStyle({}),
            false);
        return cell;
    };
    Zevaz::CTournamentInfo sng =
        vztest::makeTournament(31, "Quick", [](Zevaz::CTournamentInfo& t) { t.TT = 'G'; });
    sng.numRegistered = 3;
    sng.maxPl = 6;
    const auto sngCell = fill(sng);
    EXPECT_TRUE(sngCell.leftSubText.isEmpty());
    // One number (a sit-and-go's with its maximum), never a placeholder left in.
    EXPECT_EQ(text(sngCell.rightText).find('%'), std::string::npos) << text(sngCell.rightText);
    EXPECT_NE(text(sngCell.rightText).find('6'), std::string::npos) << text(sngCell.rightText);
    EXPECT_EQ(text(fill(vztest::makeTournament(
                            34, "Sunday", [](Zevaz::CTournamentInfo& t) { t.numRegistered = 12; }))
                       .rightText),
              "12 players");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix,
    // including its leading blank.
    EXPECT_EQ(text(sngCell.rightSubText).rfind(" Buy-in ", 0), 0u) << text(sngCell.rightSubText);

    Zevaz::CTournamentInfoEx timed;
    // The cast assigns only the plain part of the extended record; the extended fields keep their
    // initial values until they are set one by one.
    static_cast<Zevaz::CTournamentInfo&>(timed) = vztest::makeTournament(32, "Timed");
    timed.extraCount = 3600;
    timed.bnty_useBounty = true;
    // The store is updated before each fill. With 3600 in the extra count and the bounty on, the
    // tile says "Timed", so the time takes precedence; once the count is 0 the bounty shows.
    model.tournamentsStore().applyTournamentDetails(timed);
    EXPECT_NE(text(fill(timed).rightSubText).find("Timed"), std::string::npos);
    EXPECT_EQ(text(fill(timed).rightSubText).find("Bounty"), std::string::npos);
    timed.extraCount = 0;
    model.tournamentsStore().applyTournamentDetails(timed);
    EXPECT_NE(text(fill(timed).rightSubText).find("Bounty"), std::string::npos);
    // Add-on only: an empty buy-in type.
    Zevaz::CTournamentInfoEx addon;
    static_cast<Zevaz::CTournamentInfo&>(addon) = vztest::makeTournament(33, "Addon");
    addon.tournamentFlags = 1u << 14;
    model.tournamentsStore().applyTournamentDetails(addon);
    const std::string addonText = text(fill(addon).rightSubText);
    for (const char* type : {"Freezeout", "Rebuy", "Bounty", "Timed"})
        EXPECT_EQ(addonText.find(type), std::string::npos) << addonText;
    // Only the record passed to the tile changes here and the store is not updated again, so the
    // flags are read from that record. With no flag set the type falls back to "Freezeout".
    addon.tournamentFlags = 0;
    EXPECT_NE(text(fill(addon).rightSubText).find("Freezeout"), std::string::npos);
}

TEST_F(TiledLobbyTest, RecolouredPicturesAreCachedOncePerKeyAndTheCapHolds) {
    CTileLabelLook look;
    // The badge picture is filled with the very colour that the look names as its own, which is
    // the colour the recolouring replaces.
    look.image = Zevaz::scl::CImage(20, 10, 0xFF0000FF);
    look.colour = 0xFF0000FF;
    Zevaz::scl::CImageMatrix matrix;
    // Cuts a 40x20 picture into four cells of 20x10; the tile below uses cell 0, 0.
    matrix.split(Zevaz::scl::CImage(40, 20, 0xFF202020), 2, 2);
    CTilePictureCache badges;
    CTilePictureCache backgrounds;
    // Runs one tile through the label style with a fresh badge and cell each time. The two caches
    // live outside it, so their sizes show what is kept from one call to the next.
    const auto decorate = [&](std::uint32_t colour) {
        Zevaz::utils::CLabelStyle style;
        style.valid = true;
        style.label = "NEW";
        style.backgroundColor = colour;
        Zevaz::scl::CImage badge;
        Zevaz::scl::CTouchedListViewCellData cell;
        Zevaz::forms::applyLabelStyle(look, style, badge, cell, 0xFF202020, matrix, 0, 0, badges,
                                      backgrounds);
        return cell;
    };
    const auto first = decorate(0xFF00FF00);
    // The same colour again must find the stored pictures, so both caches still hold a single
    // entry.
    decorate(0xFF00FF00);
    EXPECT_EQ(badges.size(), 1u);
    EXPECT_EQ(backgrounds.size(), 1u);
    EXPECT_FALSE(first.rightImage.isNull());
    EXPECT_FALSE(first.image.isNull());
    // The look's own colour: no recolouring, no entry; the list's colour: no tint.
    decorate(0xFF0000FF);
    EXPECT_EQ(badges.size(), 1u);
    EXPECT_TRUE(decorate(0xFF202020).image.isNull());
    // Shifting by 8 bits leaves the red byte at 0 and spreads the count over green and blue, so
    // all 600 colours differ and none equals the look's own red. Only c = 255 gives a colour used
    // before, 0xFF00FF00.
    for (std::uint32_t c = 1; c <= 600; ++c)
        decorate(0xFF000000u | (c << 8));
    EXPECT_LE(badges.size(), CTilePictureCache::kCap);
    EXPECT_LE(backgrounds.size(), CTilePictureCache::kCap);
    // Reaching the cap may drop entries, but the newest pictures must still be stored afterwards.
    EXPECT_GE(badges.size(), 1u);
}

TEST_F(TiledLobbyTest, AcceptingTheViewFilterSetsTheQuickBoxesAndSavesThem) {
    vztest::SkinFixture skin;
    // Puts a hide-full checkbox in front of an existing tag. The replacement ends with that same
    // tag, so the original control is kept.
    vztest::loadEditedBaseSkin(skin, {{"<chkusefilter>",
                                       "<chkhidefull><pos x=\"250\" y=\"196\" w=\"110\" h=\"20\"/>"
                                       "<img src=\"checkbox.png\"/></chkhidefull><chkusefilter>"}});
    TestTiledLobby& window = open(&skin.loader());
    // The Hold'em page has a tables filter, which the cast in the handler needs; on a tournament
    // page the cast would give null and the dialog would count as refused.
    window.onGameTypeButtonChosen(window.idOf("dlg.mainlobby.btn-gt-holdem"));
    ASSERT_EQ(window.tabState().gameType, 'H');
    windows.onDialog = [](const CLobbyDialogCall& call) {
        CLobbyDialogAnswer answer;
        auto* tables = dynamic_cast<Zevaz::utils::TTFilterTables*>(call.filter);
        if (!tables)
            return answer;
        // Writes through the pointer carried by the call, as the real dialog would. A result of 1
        // is what makes the lobby take the values over.
        tables->hideFull = true;
        tables->hideEmpty = false;
        tables->hidePlayMoney = true;
        answer.result = 1;
        return answer;
    };
    window.showViewFilterDialog();
    ASSERT_EQ(windows.count(ELobbyDialog::TablesViewFilter), 1);
    // The call carries the game type of the page, so the dialog knows which game it filters.
    EXPECT_EQ(windows.calls.front().value, 'H');
    EXPECT_TRUE(window.controls().checkBoxAt("/chkhidefull")->isChecked());
    EXPECT_FALSE(window.controls().checkBoxAt("/chk-hide-empty")->isChecked());
    auto* filter =
        dynamic_cast<Zevaz::utils::TTFilterTables*>(window.pageFilters().currentFilter());
    ASSERT_NE(filter, nullptr);
    Zevaz::cc::CAppSettings settings;
    const std::string section = "Filters/" + text(filter->section) + "/";
    EXPECT_TRUE(settings.getBool((section + "HideFull").c_str(), false));
    // The handler does not touch this option. Accepting the dialog switches the advanced filter on
    // by itself, and its checkbox follows.
    EXPECT_TRUE(settings.getBool((section + "UseAdvancedOptions").c_str(), false));
    EXPECT_TRUE(window.controls().checkBoxAt("/chkusefilter")->isChecked());
    // A dialog that is not accepted changes nothing.
    windows.onDialog = nullptr;
    // Clearing the box first makes an unwanted change visible: if the refused dialog were applied,
    // the box would be checked again.
    window.controls().checkBoxAt("/chkhidefull")->setChecked(false, false);
    window.showViewFilterDialog();
    EXPECT_FALSE(window.controls().checkBoxAt("/chkhidefull")->isChecked());
}

TEST_F(TiledLobbyTest, InterfaceLanguagesComeFromTheTableByCommandId) {
    TestTiledLobby& window = open();
    // The table offers English and German, the languages the program has texts for: an id past
    // them (Russian's place in the whole list) changes nothing.
    globalStrings().setQualifier("de");
    // The position in the table is the command id less 41000: 41000 is 0 for English and 41001 is
    // 1 for German. 41002 lies past the end and 40999 before the start, so both ends of the range
    // check are tried.
    window.selectInterfaceLanguage(41002);
    window.selectInterfaceLanguage(40999);
    EXPECT_EQ(text(globalStrings().currentQualifier()), "de");
    window.selectInterfaceLanguage(41000);
    EXPECT_EQ(text(globalStrings().currentQualifier()), "");
    window.selectInterfaceLanguage(41001);
    EXPECT_EQ(text(globalStrings().currentQualifier()), "de");
    // The strings are global to the process. Leaving German selected would break later tests that
    // compare English texts such as "Log in".
    window.selectInterfaceLanguage(41000);
}

TEST_F(TiledLobbyTest, TheNoResultsPanelShowsOnceForAnEmptySearchAndGoesWithTheText) {
    TestTiledLobby& window = open();
    // The panel's text is checked for visibility further down, which needs the window itself to be
    // shown.
    window.show(true);
    auto* filter =
        dynamic_cast<Zevaz::utils::TTFilterTables*>(window.pageFilters().currentFilter());
    ASSERT_NE(filter, nullptr);
    window.tableSearchPanel().show(true);
    // Sets the search text straight in the filter, without typing, so nothing happens until
    // refresh() applies it.
    filter->tableNameText = "nowhere";
    window.refresh();
    Zevaz::gui::IZevazPanel* panel = window.noResultsPanel();
    ASSERT_NE(panel, nullptr);
    window.refresh();
    EXPECT_EQ(window.noResultsPanel(), panel) << "one panel for two refreshes";
    EXPECT_FALSE(panel->isPanelHidden());
    auto* info = dynamic_cast<Zevaz::forms::CInfoPanel*>(panel);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->info().window().isCreated());
    CStringUtf8 shown;
    info->info().window().getText(shown);
    EXPECT_EQ(text(shown), "No table matches the name you typed. Try another name.");
    EXPECT_TRUE(info->info().window().isVisible());
    // The condition is never true, so events are handled for the full 1000 ms and the panel can
    // finish appearing before the picture is taken.
    vztest::processUntil([] { return false; }, 1000);
    screenshot(window, "mainlobbytiled_no_results.png");
    filter->tableNameText = "";
    window.refresh();
    // The panel is hidden and not destroyed, so the pointer taken earlier may still be used here.
    EXPECT_TRUE(panel->isPanelHidden());
    window.tableSearchPanel().show(false);
}

// ---- against the test room ----

class TiledLobbyRoomTest : public ::testing::Test {
protected:
    // The room must be configured and able to accept logins before the manager connects. The
    // configuration carries an ftp address for the offers, which the offers test needs to see
    // refused.
    void SetUp() override {
        vztest::configureAtClientVersion(
            room, vztest::emptyConvertersXml(),
            "<mini-config><custom-options>"
            "<option name=\"OffersURL\" value=\"ftp://offers.example/x\"/>"
            "</custom-options><rate-table/><spin-prize-table/></mini-config>");
        room.setHandler(Zevaz::cdm::mtLogin,
                        [](CTestRoom& r, CTestRoom::Session s, const Zevaz::CMessage& login) {
                            vztest::acceptLogin(r, s, login);
                        });
        for (const char* key : kLobbyKeys)
            Zevaz::cc::CAppSettings().remove(key);
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        // The lobby is built only after the configuration has arrived. Its first page is left to
        // the ready notification, so there is no explicit choice as in the fixture without a
        // server.
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        lobby = std::make_unique<TestTiledLobby>(manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    // Logs in through the room and waits for the session to change, then gives the notifications
    // that follow time to arrive. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    void logIn() {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
        settle();
    }
    // Handles events for the whole time given, because the condition never holds. It is used to
    // show that nothing more happens, so a longer time makes such a check stricter.
    static void settle(int ms = 100) {
        vztest::processUntil([] { return false; }, ms);
    }

    // The room comes first because the installation needs its port, and the manager in turn needs
    // the installation's folders.
    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    DialogRecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, &windows, installation.folders()};
    std::unique_ptr<TestTiledLobby> lobby;
};

TEST_F(TiledLobbyRoomTest, AGatedCashierOpensOnceAfterTheLoginAndALaterGateReplacesIt) {
    windows.loginDialogShown = true;
    // Logged out, the call opens the login and keeps the cashier as a pending action, which the
    // login then runs.
    lobby->showCashier();
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_EQ(windows.count(ELobbyDialog::WebCashier), 0) << "nothing before the login";
    logIn();
    EXPECT_EQ(windows.count(ELobbyDialog::WebCashier), 1);
    settle();
    EXPECT_EQ(windows.count(ELobbyDialog::WebCashier), 1) << "once";

    // Logged out again: a second gate replaces the first.
    manager.dataModel()->session().loggedIn = false;
    // There is room for one pending action only. The hand history request overwrites the cashier,
    // so the cashier count stays at the 1 from the first login.
    lobby->showCashier();
    lobby->showHandHistoryDialog(3);
    // The flag is set directly, without a login message, so nothing announces the login and the
    // pending action has to be run by hand.
    manager.dataModel()->session().loggedIn = true;
    lobby->runPendingAction();
    EXPECT_EQ(windows.count(ELobbyDialog::WebCashier), 1);
    EXPECT_EQ(windows.count(ELobbyDialog::HandHistory), 1);
    EXPECT_FALSE(lobby->hasPendingAction());
}

TEST_F(TiledLobbyRoomTest, ClosingWhileRegisteringAsksTheUnregisterQuestion) {
    logIn();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const std::uint32_t player = model.currentPlayerId();
    // The tournament is listed first and then entered as registered for the current player, whose
    // id is known only after logIn().
    model.tournamentsStore().applyListedTournament(
        vztest::makeTournament(71, "Announced", [](Zevaz::CTournamentInfo& t) {
            t.state = 'A';
            t.playerRegistered = true;
        }));
    model.tournamentsStore().addRegisteredTournament(player, 71);
    // State 'A' does not count as registering, so the ordinary question is asked and the preset
    // yes lets the close go ahead.
    EXPECT_TRUE(lobby->confirmClose(true, false));
    EXPECT_EQ(lobby->boxes.size(), 1u) << "the plain question";
    EXPECT_EQ(windows.count(ELobbyDialog::UnregisterFromTournaments), 0);

    model.tournamentsStore().applyListedTournament(vztest::makeTournament(
        72, "Registering", [](Zevaz::CTournamentInfo& t) { t.playerRegistered = true; }));
    model.tournamentsStore().addRegisteredTournament(player, 72);
    windows.onDialog = [](const CLobbyDialogCall&) {
        CLobbyDialogAnswer answer;
        answer.result = 1;
        return answer;
    };
    // Now the dialog takes the place of the question: its result of 1 allows the close, and the
    // number of boxes stays at 1.
    EXPECT_TRUE(lobby->confirmClose(true, false));
    ASSERT_EQ(windows.count(ELobbyDialog::UnregisterFromTournaments), 1);
    EXPECT_TRUE(windows.calls.back().flag) << "closing the program";
    EXPECT_EQ(lobby->boxes.size(), 1u) << "no second question";
    windows.onDialog = nullptr;
    // With the handler gone the default answer refuses, so the result is false. The flag follows
    // the first argument, true for closing the program and false here.
    EXPECT_FALSE(lobby->confirmClose(false, true));
    EXPECT_FALSE(windows.calls.back().flag) << "logging out";
}

TEST_F(TiledLobbyRoomTest, NotificationLanguageSendsEnForEnglishAndNothingWhenUnchanged) {
    logIn();
    const int type = keys::ChangeNotificationDetails::notificationLang.typeId;
    // The invalid id goes first. If it did send something, that message would be the one received
    // or would raise the count below.
    lobby->selectNotificationLanguage(42010);
    lobby->selectNotificationLanguage(42000);
    const auto received = room.waitForType(type, 1);
    ASSERT_EQ(received.size(), 1u);
    // waitForType returns as soon as one message is there. The extra 200 ms give a second one the
    // chance to arrive before the types are counted.
    settle(200);
    int sent = 0;
    for (const int t : room.receivedTypes())
        sent += t == type;
    EXPECT_EQ(sent, 1) << "42010 is outside the table";
    const auto& message = received.front().message;
    EXPECT_EQ(text(message->get(keys::ChangeNotificationDetails::notificationLang)), "en");
}

TEST_F(TiledLobbyRoomTest, OffersOpenOnlyAWebAddressAndTheWalletTogglesWithOneEvent) {
    // Logged out, the account button is the one login button the form shows.
    lobby->updateAccountInfo();
    lobby->refresh();
    CStringUtf8 account;
    lobby->accountButton().window().getText(account);
    EXPECT_EQ(text(account), "Log in");
    EXPECT_FALSE(lobby->accountButton().window().isHidden());
    // The skin's separate login button is created but hidden, since the account button does its
    // work while logged out.
    Zevaz::scl::IButton* login = lobby->controls().buttonAt("/btn_login");
    ASSERT_TRUE(login && login->window().isCreated()) << "still bound for the first login";
    EXPECT_TRUE(login->window().isHidden());

    logIn();
    // Replaces the currency source for the rest of this test, so it must stand before the balance
    // is formatted for the wallet or for the expected text.
    vztest::CScopedCurrencySource dollars(std::make_shared<vztest::CDollarCents>());
    manager.dataModel()->account().setBalance('R', 123450);
    lobby->updateAccountInfo();
    // The wallet shows the real-money balance.
    CStringUtf8 wallet;
    lobby->walletButton().window().getText(wallet);
    // The expected text is made with the same formatting function, so the test ties the button to
    // the balance and does not fix the number format.
    const CStringUtf8 balance =
        Zevaz::formatFunds(manager.dataModel()->account().getBalance('R'), 'R', true, true, false);
    EXPECT_EQ(text(wallet), "Wallet " + text(balance));
    EXPECT_FALSE(lobby->offersButton().window().isHidden());
    EXPECT_FALSE(lobby->walletButton().window().isHidden());
    lobby->accountButton().window().getText(account);
    EXPECT_EQ(text(account), "alice")
        << manager.dataModel()->session().loggedIn << " ["
        << text(manager.dataModel()->account().details().nickName) << "]";
    lobby->onButtonClicked(&lobby->offersButton());
    EXPECT_TRUE(windows.web.empty()) << "an ftp address is refused";

    lobby->onButtonClicked(&lobby->walletButton());
    ASSERT_NE(lobby->walletPanel(), nullptr);
    // Lets the panel open fully, both for the picture and so that the next click meets an open
    // panel and closes it.
    settle(400);
    screenshot(*lobby, "mainlobbytiled_wallet.png");
    lobby->onButtonClicked(&lobby->walletButton());
    // Closing may either hide the panel or drop it, so both outcomes are accepted.
    EXPECT_TRUE(lobby->walletPanel() == nullptr || lobby->walletPanel()->isPanelHidden());
}

TEST_F(TiledLobbyRoomTest, AFlagFTapWaitsForTheLoginAndOpensTheSameTableById) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto flagF = [](Zevaz::CTableInfo& t) { t.tableFlags = 1u << 8; };
    model.tablesStore().applyTableInfo(vztest::makeTable(801, "First", 1, flagF));
    model.tablesStore().applyTableInfo(vztest::makeTable(802, "Second", 5, flagF));
    // Flag F is the marked-tables flag: such tables have a page of their own.
    lobby->lists().tables().clear();
    // The lists are filled by hand from the store, first the items and then the positions that
    // make up the rows, because the sort works on these.
    for (const Zevaz::CTableInfo& t : model.tablesStore().getTables(0))
        lobby->lists().tables().items.push_back(t);
    lobby->lists().tables().rows = {0, 1};
    lobby->sortTablesList();
    ASSERT_EQ(lobby->lists().tables().rowCount(), 2u);
    EXPECT_EQ(lobby->lists().tables().rowAt(0).tableId, 802u) << "most players first";
    windows.loginDialogShown = true;
    // Table 802 has 5 players and table 801 has 1, so after sorting row 1 is "First", number 801.
    lobby->openListItem(1);  // "First"
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(windows.tables.empty());
    // The list is resorted before the login: the position now holds another table.
    std::swap(lobby->lists().tables().rows[0], lobby->lists().tables().rows[1]);
    ASSERT_TRUE(lobby->hasPendingAction());
    // As the flag is set without a message, the action is run by hand. By now row 1 holds table
    // 802, so a remembered position would subscribe to the wrong table, while a remembered id
    // still gives 801.
    model.session().loggedIn = true;
    lobby->runPendingAction();
    // A fast-fold table opens by subscribing to it.
    const auto selected =
        room.waitForType(keys::SelectTable::tableId.typeId, 1, std::chrono::seconds(3));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().message->get(keys::SelectTable::tableId), 801u);
    EXPECT_FALSE(lobby->hasPendingAction());
}

TEST_F(TiledLobbyRoomTest, TilesInThreeColumnsWithABadgeAndAnActivatedTile) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The three arrays belong together by index: entry 1 is Birch with 9 seats and 7 players, and
    // its table id is 901.
    const char* const names[] = {"Amber", "Birch", "Cedar", "Dune", "Elm", "Fjord"};
    const std::uint32_t seats[] = {6, 9, 2, 4, 10, 6};
    const std::uint32_t players[] = {3, 7, 1, 2, 5, 0};
    for (std::uint32_t i = 0; i < 6; ++i) {
        Zevaz::CTableInfo t = vztest::makeTable(900 + i, names[i], players[i]);
        t.seats = seats[i];
        // Only Birch and Elm carry a label, each with its own background colour; this is what
        // makes two badges in the last check.
        if (i == 1)
            t.style = R"({"label":"NEW","background-color":"#FF1E6B3A"})";
        if (i == 4)
            t.style = R"({"label":"HOT","background-color":"#FF1F4E79","text-color":"#FFFFE082"})";
        model.tablesStore().applyTableInfo(t);
    }
    lobby->onGameTypeButtonChosen(lobby->idOf("dlg.mainlobby.btn-gt-holdem"));
    // The tables were put straight into the store, so the notification that a list has arrived is
    // played by hand to fill the page.
    lobby->onTablesListReceived('H');
    ASSERT_EQ(lobby->lists().tables().rowCount(), 6u) << lobby->lists().tables().items.size();
    auto& view = lobby->listView(CMainLobbyTiledBase::kGameTablesList);
    EXPECT_EQ(lobby->getColumnCount(&view), 3);
    // Opens the table of the first row through the manager, which makes its tile an activated one.
    // The wait is needed because the table window comes later, through the event loop.
    ASSERT_TRUE(
        manager.tableOpener().openTable(lobby->lists().tables().rowAt(0), 0, lobby.get(), true));
    ASSERT_TRUE(vztest::processUntil([&] { return !windows.tables.empty(); }));
    lobby->repaintTablesView(nullptr);
    view.reload(-1);
    // The cell is filled anew after the table has opened, so its text colour reflects the present
    // state and not the one first painted.
    const auto opened = tableCell(*lobby, lobby->lists().tables().rowAt(0));
    EXPECT_EQ(opened.leftTextColor, lobby->activatedColour());
    EXPECT_GE(lobby->tableBadges().size(), 0u);
    // Badges are made while tiles are painted. The events and the grab below do that painting, so
    // the exact count is checked only after them.
    settle(300);
    screenshot(*lobby, "mainlobbytiled_tiles.png");
    EXPECT_EQ(lobby->tableBadges().size(), 2u) << "one badge per colour";
}

}  // namespace vztest::mainlobbytiled
