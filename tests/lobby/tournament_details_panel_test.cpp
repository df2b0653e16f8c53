// The tournament details panel as the lobby hosts it over the base skin: its texts for the
// kinds of tournament, its empty state and its buttons.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <limits>
#include <memory>
#include <string>

#include "../app/app_test_support.h"
#include "app/manager/AppDialogHosts.h"
#include "base/system/DateTime.h"
#include "base_skin_support.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/TournamentDetails.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "lobby_parts.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "tests/support/qt/CutCaptions.h"

namespace vztest::tournamentdetailspanel {

using kel::base::CStringUtf8;
using Zevaz::CTournamentInfoEx;
using Zevaz::forms::CMainLobby;
using Zevaz::forms::CMainLobbyTournamentDetailsPanel;

// Runs the lobby's tournament details panel inside a started application and checks what its
// labels and buttons show. A test puts tournament records into the store, selects one by id, and
// reads texts and visibility back from the panel's own windows through their skin paths. The
// fixture shares one manager, one lobby and the lobby's panel; the lobby must be made after the
// application has started and destroyed before it stops. Prize replies go straight into the
// panel's notification handler. Two tests swap in another skin or layout host and must undo that
// before their local objects go.
std::string at(int secondsFromNow) {
    return Zevaz::addSecondsToDateTime(Zevaz::utcNowAsString(), secondsFromNow).c_str();
}

// Owns the application and the lobby for one test. Members are destroyed in reverse order, so the
// manager goes before the windows and the installation it was built on.
class TournamentDetailsPanelTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body but still run TearDown, which copes
    // with a lobby that was never made.
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        // Stored settings outlive a lobby, so these are dropped before the new one is made;
        // otherwise a value left by an earlier run could change how it starts.
        for (const char* key : {"Lobby/GameType", "Lobby/LobbyType", "Lobby/MoneyType"})
            Zevaz::cc::CAppSettings().remove(key);
        lobby = std::make_unique<CMainLobby>(manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
        // Borrowed from the lobby and not deleted here. The pointer is stale once the lobby is
        // reset or makes its details panel anew.
        panel = lobby->tournamentDetailsPanel();
        ASSERT_NE(panel, nullptr) << "the base skin has the panel's layout";
    }
    // The lobby was built on the manager, so it has to go while the application still runs.
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    // Gives the store the same record twice, as a list row and as full details, so the two cannot
    // disagree. A second call with a known id updates that tournament; it does not select it in
    // the panel.
    void put(const CTournamentInfoEx& t) {
        manager.dataModel()->tournamentsStore().applyListedTournament(t);
        manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
    }
    // The lobby shows the panel only over its tournaments grid; here it is shown by hand.
    void select(std::uint32_t id) {
        // The panel finds the tournament by its id, so put() comes first; an id the store does not
        // hold gives the empty panel.
        panel->setTournament(id);
        panel->panelForm().formWindow()->show(true);
    }
    // getText fills a local string, so the text is copied out before that string goes.
    std::string text(const char* path) const {
        CStringUtf8 out;
        panel->staticAt(path)->window().getText(out);
        return out.c_str();
    }
    // A window that was not created counts as not shown; the check comes first so that visibility
    // is asked only of a created one.
    bool shown(const char* path) const {
        return panel->staticAt(path)->window().isCreated() &&
               panel->staticAt(path)->window().isVisible();
    }
    bool buttonShown(const char* path) const { return panel->buttonAt(path)->window().isVisible(); }

    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<CMainLobby> lobby;
    CMainLobbyTournamentDetailsPanel* panel = nullptr;
};

// The amounts are chosen to be recognisable in the texts: 1000 and 100 are summed to 1100 in the
// information line, and 42 registered with 10 players reads "10 of 42 left" while running but
// plain "42" while registering. Start and registration dates stay at their defaults until a test
// sets them.
CTournamentInfoEx tournament(std::uint32_t id, char state, char type) {
    CTournamentInfoEx t;
    t.id = id;
    t.name = "Evening Cup";
    t.state = state;
    t.TT = type;
    t.MT = 'R';
    t.GT = 'H';
    t.buyIn = 1000;
    t.entryFee = 100;
    t.numRegistered = 42;
    t.numPlayers = 10;
    return t;
}

// Each case is a record and the rows it must light up: the start caption goes with 'G' and 'A',
// the running time with 'R', the finish time with 'D' and 'C'. The registration rows come with a
// registration date, and the bounty with the knockout flag.
TEST_F(TournamentDetailsPanelTest, TextsFollowTheKindAndStateOfTheTournament) {
    // Taken from the application, so the cases compare with its own wording for a missing value.
    const std::string none = Zevaz::noneValueText().c_str();
    // The first members make the record, the rest say what the panel must show for it.
    struct Case {
        const char* name;
        char state, type;
        int startIn;  // seconds from now; 0: no start time
        int regIn;    // seconds from now; 0: no registration date
        std::uint32_t flags, maxEntries, lateLimit;
        bool knockout;
        // What shows.
        bool registration, startCaption, running, finished, bounty;
        // Late registration is compared as a prefix, the two game type strings as parts of the
        // text. An empty gameTypeHas, gameTypeLacks or startUtc skips its check.
        std::string players, lateRegPrefix, gameTypeHas, gameTypeLacks, startUtc;
    };
    // Three entries read "multi-entry (3)" without the re-entry flag but "re-entry (2)" with it,
    // the first entry not being a re-entry. For late registration, a start 300 seconds ago with a
    // limit of 600 leaves 300, so the text begins "ends in "; a start 3000 seconds ago, with the
    // flag unset, reads "ended". A limit of 0 reads as no value.
    const Case cases[] = {
        {"registering multi-entry rapid", 'G', 'S', 0, 0, Zevaz::tournament_flags::kRapid, 3, 0,
         false, false, true, false, false, false, "42", none, ", rapid, multi-entry (3)",
         "re-entry", none},
        {"running re-entry, late registration open", 'R', 'S', -300, 0,
         Zevaz::tournament_flags::kLateRegistration | Zevaz::tournament_flags::kReEntry, 3, 600,
         false, false, false, true, false, false, "10 of 42 left", "ends in ", ", re-entry (2)",
         "multi-entry", ""},
        {"running, late registration over", 'R', 'S', -3000, 0, 0, 1, 600, false, false, false,
         true, false, false, "10 of 42 left", "ended", "", "re-entry", ""},
        {"running without a start time", 'R', 'S', 0, 0, 0, 1, 0, false, false, false, true, false,
         false, "10 of 42 left", none, "", "", ""},
        {"completed", 'D', 'S', -7200, 0, 0, 1, 0, false, false, false, false, true, false, "42",
         none, "", "", ""},
        {"cancelled", 'C', 'S', -7200, 0, 0, 1, 600, false, false, false, false, true, false, none,
         "ended", "", "", ""},
        {"announced with a registration date", 'A', 'S', 3 * 86400, 7200, 0, 1, 0, false, true,
         true, false, false, false, none, none, "", "", ""},
        {"sit-and-go", 'G', 'G', 0, 0, 0, 1, 0, false, false, true, false, false, false, "42", none,
         "", "", "When the table is full"},
        {"manual with knockouts", 'G', 'M', 0, 0, 0, 1, 0, true, false, true, false, false, true,
         "42", none, "", "", "Started by the room"},
    };
    // Each case gets an id of its own, from 901 on, so nothing stored for one case can show in the
    // next.
    std::uint32_t id = 900;
    for (const Case& c : cases) {
        CTournamentInfoEx t = tournament(++id, c.state, c.type);
        // Zero leaves the field at its default, which is how a record without a start time looks.
        if (c.startIn != 0)
            t.start = at(c.startIn).c_str();
        if (c.regIn != 0)
            t.regDate = at(c.regIn).c_str();
        t.tournamentFlags = c.flags;
        t.maxEntries = c.maxEntries;
        t.lateRegistrationTimeLimit = c.lateLimit;
        // Only this flag differs between the cases. The bounty amounts below are set for all of
        // them, so a hidden bounty row shows that the flag decides and not a missing amount.
        t.bnty_useKnockout = c.knockout;
        t.bnty_knockoutValue = 500;
        t.bnty_MoneyType = 'R';
        t.bountyPrizePool = 25000;
        put(t);
        select(id);
        SCOPED_TRACE(c.name);
        // The name has two labels, and the registration rows decide which is used. The checks
        // below make sure that the other one is hidden, so the name never shows twice.
        EXPECT_EQ(text(c.registration ? "/lbltournamentname_reg_date" : "/lbltournamentname"),
                  "Evening Cup");
        EXPECT_EQ(shown("/lbltournamentname_reg_date"), c.registration);
        EXPECT_EQ(shown("/lbltournamentname"), !c.registration);
        EXPECT_EQ(shown("/st_registration_start_caption"), c.registration);
        if (c.registration) {
            EXPECT_FALSE(text("/st_registration_start").empty());
            EXPECT_FALSE(text("/st_registration_start_utc").empty());
        }
        EXPECT_EQ(shown("/st_start_caption"), c.startCaption);
        // Only fixed wordings are compared; a start made by at() moves with the clock.
        if (!c.startUtc.empty()) {
            EXPECT_EQ(text("/st_start_utc"), c.startUtc);
        }
        EXPECT_EQ(shown("/st_running_caption"), c.running);
        EXPECT_EQ(shown("/st_running"), c.running);
        if (c.running) {
            // rfind from position 0 can match only at the very beginning, which makes it a prefix
            // test. The time after "for " grows while the test runs, so it is left out. Without a
            // start time there is nothing to count from and the no-value text stands there.
            EXPECT_EQ(text("/st_running").rfind(c.startIn != 0 ? "for " : none, 0), 0u)
                << text("/st_running");
        }
        EXPECT_EQ(shown("/st_finished_utc"), c.finished);
        if (c.finished) {
            EXPECT_FALSE(text("/st_finished_utc").empty());
        }
        EXPECT_EQ(shown("/st_bounty"), c.bounty);
        if (c.bounty) {
            // The bounty row shows the whole pool of 25000, while the reward of 500 for one
            // knockout belongs to the information line, as "1100 + 500" in money text.
            EXPECT_EQ(text("/st_bounty"), Zevaz::moneyText(25000, 'R').c_str());
            // The knockout reward follows the summed buy-in in the information line.
            EXPECT_EQ(text("/lbltournamentinfo")
                          .rfind(std::string(Zevaz::moneyText(1100, 'R').c_str()) + " + " +
                                     Zevaz::moneyText(500, 'R').c_str(),
                                 0),
                      0u)
                << text("/lbltournamentinfo");
        }
        EXPECT_EQ(text("/st_players_registered"), c.players);
        // The remaining time after "ends in " changes from second to second, so only the beginning
        // is compared.
        EXPECT_EQ(text("/st_late_reg").rfind(c.lateRegPrefix, 0), 0u) << text("/st_late_reg");
        const std::string game = text("/st_game_type");
        if (!c.gameTypeHas.empty()) {
            EXPECT_NE(game.find(c.gameTypeHas), std::string::npos) << game;
        }
        if (!c.gameTypeLacks.empty()) {
            EXPECT_EQ(game.find(c.gameTypeLacks), std::string::npos) << game;
        }
        // The text ends in a line break whether or not a rapid or entries part was added.
        EXPECT_EQ(game.back(), '\n');
        // Holds for the rapid case too: there the word appears in the game type text instead.
        EXPECT_EQ(text("/st_speed"), none);
        EXPECT_FALSE(text("/st_state").empty());
        EXPECT_EQ(text("/st_prize_positions"), none) << "not known before the room's prizes";
    }
}

// The state and the dates read in the player's language: the state as the list words it
// ("Anmeldung", where it read the English "Registering"), the months his ("Dez.", not "Dec"),
// and a sit-and-go's start whole ("Sobald alle Plätze besetzt…" was cut).
TEST_F(TournamentDetailsPanelTest, TheStateAndTheDatesReadInThePlayersLanguage) {
    struct Case {
        const char* language;
        // Supplies the expected month name. The empty language goes with the system's locale, so
        // the expected name follows the machine that runs the test.
        QLocale names;
        const char* registering;
        const char* running;
    };
    const Case cases[] = {{"", QLocale::system(), "Registering", "Running"},
                          {"de", QLocale(QLocale::German), "Anmeldung", "L\u00e4uft"}};
    // State 'A' with a registration date brings up both date rows. The 10th and the 15th are far
    // enough inside December that no time zone shift can move them into another month, so one
    // month name serves both.
    CTournamentInfoEx t = tournament(960, 'A', 'S');
    t.start = "2027-12-15 18:00:00";
    t.regDate = "2027-12-10 18:00:00";
    put(t);
    CTournamentInfoEx running = tournament(961, 'R', 'S');
    running.start = at(-600).c_str();
    put(running);
    put(tournament(962, 'G', 'G'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The strings and the skins manager hold the language separately, so both are set, and
        // before select() fills the texts. Both are shared by the whole process, which is why the
        // end of the test sets them back.
        globalStrings().setQualifier(c.language);
        Zevaz::gui::CClientSkinsManager::instance().setLanguage(c.language);
        const std::string december =
            c.names.monthName(12, QLocale::ShortFormat).toUtf8().constData();
        select(960);
        EXPECT_NE(text("/st_start_utc").find(december), std::string::npos) << text("/st_start_utc");
        EXPECT_NE(text("/st_registration_start_utc").find(december), std::string::npos)
            << text("/st_registration_start_utc");
        // Changes the stored record of the tournament already on show, then asks the panel to read
        // it again without a new selection.
        t.state = 'G';
        put(t);
        panel->updateDetails();
        EXPECT_EQ(text("/st_state"), c.registering);
        select(961);
        EXPECT_EQ(text("/st_state"), c.running);
        // A sit-and-go's start reads whole beside its caption.
        select(962);
        // The search for cut texts covers the whole top-level window, so the loop below picks out
        // those that begin with the start text.
        QWidget* top = panel->staticAt("/st_start_utc")->window().qtWidget()->window();
        const QString start = QString::fromStdString(text("/st_start_utc"));
        // Every string starts with the empty string, so with an empty start the check below would
        // hit each cut text in the window.
        ASSERT_FALSE(start.isEmpty());
        // Worded as the tournament's own lobby words the same start.
        EXPECT_EQ(text("/st_start_utc"),
                  lobby->getString("dlg.tournament-lobby.sitandgo-tournament").c_str());
        for (const QString& cut : vztest::cutTexts(top))
            EXPECT_FALSE(cut.startsWith(start)) << cut.toStdString();
        // Puts the announced state back, because the next language begins with the registration
        // rows again.
        t.state = 'A';
        put(t);
    }
    globalStrings().setQualifier("");
    Zevaz::gui::CClientSkinsManager::instance().setLanguage("");
}

TEST_F(TournamentDetailsPanelTest, WithoutATournamentThePanelIsEmptyAndOffersNoAction) {
    // The panel is filled first, so the empty state below has texts and a visible button to clear.
    put(tournament(950, 'G', 'S'));
    select(950);
    EXPECT_TRUE(buttonShown("/btn_register_for_tournament")) << "a guest may register";
    EXPECT_FALSE(buttonShown("/btn_unregister_from_tournament"));
    EXPECT_FALSE(buttonShown("/btn_take_seat"));
    for (std::uint32_t id : {0u, 951u}) {  // none, and one the store does not hold
        select(id);
        // Empty here means no text at all, unlike the no-value text that a stored tournament shows
        // for something unknown.
        for (const char* path : {"/lbltournamentname", "/lbltournamentinfo", "/st_prize_pool",
                                 "/st_players_registered", "/st_state", "/st_late_reg"})
            EXPECT_EQ(text(path), "") << id << path;
        for (const char* path : {"/st_start_caption", "/st_running", "/st_finished_utc"})
            EXPECT_FALSE(shown(path)) << id << path;
        for (const char* path : {"/btn_register_for_tournament", "/btn_unregister_from_tournament",
                                 "/btn_take_seat", "/btn_reentry"})
            EXPECT_FALSE(buttonShown(path)) << id << path;
    }
    EXPECT_TRUE(panel->prizeDistribution().empty());
}

// The paid places count the rows of the shown tournament's own prize reply: a reply for
// another tournament changes nothing, and the rows of the tournament shown before do not
// count for the next one while its reply is still to come.
TEST_F(TournamentDetailsPanelTest, PaidPlacesAreThoseOfTheShownTournament) {
    namespace k = Zevaz::keys::TournamentPrizeDistributionResponse;
    namespace q = Zevaz::keys::TournamentPrizeDistributionRequest;
    struct Row {
        std::uint32_t from, to;
        std::int64_t prize;
    };
    // Builds a response as the panel would receive it and hands it over directly. The table itself
    // carries no tournament id; the id is in the request attached to the notification, and that is
    // how a reply can be matched to the shown tournament. The notification lives only for the
    // duration of the call.
    const auto reply = [this](std::uint32_t tournamentId, std::vector<Row> rows) {
        Zevaz::cdm::CNotification notification(Zevaz::cdm::ntResponse);
        auto request = vztest::CTestRoom::make(q::tournamentId.typeId);
        request->set(q::tournamentId, tournamentId);
        notification.setRequest(std::move(request));
        auto answer = vztest::CTestRoom::make(k::distributionTable.typeId);
        for (const Row& r : rows) {
            Zevaz::CTournamentPrizeDistribution row;
            row.placeFrom = r.from;
            row.placeTo = r.to;
            row.mainPrizeAmount = r.prize;
            answer->holder(k::distributionTable).add(row);
        }
        notification.setReply(std::move(answer));
        panel->onNotification(&notification);
    };
    put(tournament(970, 'G', 'S'));
    put(tournament(971, 'G', 'S'));
    select(970);
    // One place from the first row and two from the second make 3; places 4 to 10 have no prize
    // and stay out, so the answer is not 10.
    reply(970, {{1, 1, 5000}, {2, 3, 1000}, {4, 10, 0}});  // the last rows pay nothing
    EXPECT_EQ(text("/st_prize_positions"), "3");
    // Its nine places would be seen at once if the panel took rows without comparing ids.
    reply(999, {{1, 9, 100}});
    EXPECT_EQ(text("/st_prize_positions"), "3") << "another tournament's reply";
    select(970);
    EXPECT_EQ(text("/st_prize_positions"), "3") << "the same tournament again keeps its rows";
    // Selecting a different id has to drop the rows already held; selecting the same one again, as
    // above, must not.
    select(971);
    const std::string none = Zevaz::noneValueText().c_str();
    EXPECT_EQ(text("/st_prize_positions"), none)
        << "the last tournament's places are not these, and this one's are not known yet";
    EXPECT_TRUE(panel->prizeDistribution().empty());
    reply(970, {{1, 4, 100}});
    EXPECT_EQ(text("/st_prize_positions"), none) << "a late reply for the one shown before";
    reply(971, {{1, 5, 100}});
    EXPECT_EQ(text("/st_prize_positions"), "5");
    // A new reply replaces the rows of the one before, so 5 becomes 0. Zero is a known answer and
    // differs from the no-value text shown before a reply.
    reply(971, {{1, 9, 0}});
    EXPECT_EQ(text("/st_prize_positions"), "0") << "told, and paying nothing";
}

// The information line: the summed buy-in, then the pot text that each kind of game has. The
// server's amounts are summed without overflow.
TEST_F(TournamentDetailsPanelTest, TheInformationLineJoinsTheBuyInAndThePot) {
    // The cases below all have pot type 'N', so one expected text serves them. The game code 'N'
    // among them is a different field with the same letter.
    const std::string pot = potTypeConverter().byValue('N').text.c_str();
    const auto money = [](std::int64_t amount) {
        return std::string(Zevaz::moneyText(amount, 'R').c_str());
    };
    // Twice this value does not fit in 64 bits. The sum has to stop at the largest amount and not
    // wrap to a negative one.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* name;
        char game;
        std::int64_t buyIn, fee;
        // Games without a pot text still keep the space after the buy-in, so those expected lines
        // end in a blank.
        std::string line;
    } cases[] = {
        {"hold'em", 'H', 1000, 100, money(1100) + " " + pot},
        {"Chinese poker", 'N', 1000, 100, money(1100) + " " + pot + " points"},
        {"open-face Chinese poker", 'F', 1000, 100, money(1100) + " "},
        {"mixed games", '#', 1000, 100, money(1100) + " "},
        {"points rummy", 'A', 1000, 100, money(1100) + " "},
        {"amounts at the end of the range", 'H', most, most, money(most) + " " + pot},
    };
    std::uint32_t id = 980;
    for (const auto& c : cases) {
        CTournamentInfoEx t = tournament(++id, 'G', 'S');
        t.GT = c.game;
        t.PT = 'N';
        t.buyIn = c.buyIn;
        t.entryFee = c.fee;
        put(t);
        select(id);
        EXPECT_EQ(text("/lbltournamentinfo"), c.line) << c.name;
    }
}

// A details panel over a skin of the test's own, with no owner for its clicks.
class SkinnedDetailsPanel : public CMainLobbyTournamentDetailsPanel {
public:
    // The null pointer is the missing owner for clicks, and the empty path leaves the choice of
    // layout to the panel's default.
    SkinnedDetailsPanel(Zevaz::cc::CAppManager& manager, Zevaz::gui::CZevazDialogsHolder* owner,
                        Zevaz::gui::CResLoader& loader)
        : CMainLobbyTournamentDetailsPanel(Zevaz::forms::tournamentDetailsPartsOf(manager), owner,
                                           nullptr, {}),
          m_loader(loader) {}
    // Lets the panel read its layout from the test's skin. While the base constructor runs, this
    // override is not yet in force, so it serves only what is loaded afterwards.
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }

private:
    // Not owned; the skin fixture behind it must outlive the panel.
    Zevaz::gui::CResLoader& m_loader;
};

// Where the skin has the alternative go-to-lobby button, it stands in for the plain one exactly
// while no action button is offered; without an owner the clicks the panel hands over go
// nowhere.
TEST_F(TournamentDetailsPanelTest, TheAlternativeLobbyButtonShowsWhileNoActionIsOffered) {
    vztest::SkinFixture skin;
    // Replaces the closing tag by the new button followed by the same tag, which makes the button
    // the last child of the details layout.
    vztest::loadEditedBaseSkin(
        skin, {{"</mainlobby_tournament_details>",
                R"(<btn_goto_tournament_lobby_alt><pos x="0" y="284" w="296" h="28" abs="true"/>)"
                R"(<img src="button.png"/></btn_goto_tournament_lobby_alt>)"
                "</mainlobby_tournament_details>"}});
    // createPanel hands back a general panel, and the cast gives null if none was made or it is of
    // another type.
    auto* own = dynamic_cast<SkinnedDetailsPanel*>(lobby->createPanel(
        lobby.get(), [&] { return new SkinnedDetailsPanel(manager, lobby.get(), skin.loader()); },
        false, true));
    ASSERT_NE(own, nullptr);
    own->panelForm().formWindow()->show(true);
    // These references point into the panel and end with it at deletePanel below.
    Zevaz::scl::IWindow& plain = own->buttonAt("/btn_goto_tournament_lobby")->window();
    Zevaz::scl::IWindow& alternative = own->buttonAt("/btn_goto_tournament_lobby_alt")->window();
    ASSERT_TRUE(alternative.isCreated());
    EXPECT_STREQ(alternative.text().c_str(), "Tournament lobby")
        << "the plain button's text where the skin has none of its own";
    // The states go back and forth between offering an action and not, so each step has to swap
    // the two buttons and not merely leave them as they were.
    const struct {
        char state;
        bool action;
    } cases[] = {{'G', true}, {'A', false}, {'S', true}, {'D', false}};
    std::uint32_t id = 990;
    for (const auto& c : cases) {
        put(tournament(++id, c.state, 'S'));
        own->setTournament(id);
        EXPECT_EQ(plain.isVisible(), c.action) << c.state;
        EXPECT_EQ(alternative.isVisible(), !c.action) << c.state;
    }
    // 991 is the first case's id, in state 'G'.
    own->setTournament(991);  // registering: register is offered
    for (const char* path : {"/btn_register_for_tournament", "/btn_unregister_from_tournament",
                             "/btn_goto_tournament_lobby", "/btn_goto_tournament_lobby_alt"})
        own->onButtonClicked(own->buttonAt(path));
    // Lets anything a click may have queued run first; otherwise the checks below could pass
    // before it happened.
    QCoreApplication::processEvents();
    EXPECT_TRUE(windows.lobbiesOpened.empty());
    EXPECT_EQ(windows.loginDialogs, 0);
    EXPECT_FALSE(manager.dataModel()->pendingRequests().isRequestPending(45, 0));
    // Before the skin goes; the lobby deletes only the panels it keeps itself.
    Zevaz::gui::IZevazPanel* made = own;
    CMainLobby::deletePanel(made);
    // The skin is local and goes at the end of this body, before TearDown, so the lobby is
    // destroyed here. TearDown then finds nothing left to reset.
    lobby.reset();
}

// The phone layouts, turned on through the dialogs' host as a phone build would have them.
class PhoneHosts : public Zevaz::cc::CAppDialogHosts {
public:
    using CAppDialogHosts::CAppDialogHosts;
    bool isPhoneLayout() const override { return true; }
};

TEST_F(TournamentDetailsPanelTest, UnderThePhoneLayoutsThePanelTakesItsPhoneVariant) {
    EXPECT_EQ(std::string(panel->getLayoutPath().c_str()), "/mainlobby_tournament_details");
    // Only a borrowed pointer to this local is installed, so the manager's own host is put back
    // before the test ends.
    PhoneHosts phone(manager);
    Zevaz::gui::setWebFormHost(&phone);
    EXPECT_EQ(std::string(CMainLobbyTournamentDetailsPanel::defaultLayoutPath().c_str()),
              "/mainlobby_tournament_details_xphone");
    // The layout is chosen when the panel is made. The phone host is needed just for this call,
    // and the new panel keeps its phone layout after the desktop host returns.
    lobby->createTournamentDetails();
    Zevaz::gui::setWebFormHost(&manager.dialogHosts());
    // The earlier pointer belonged to the desktop panel, so it is fetched again.
    panel = lobby->tournamentDetailsPanel();
    ASSERT_NE(panel, nullptr) << "the base skin has the phone layout";
    EXPECT_EQ(std::string(panel->getLayoutPath().c_str()), "/mainlobby_tournament_details_xphone");
    EXPECT_EQ(panel->panelForm().formWindow()->getFrameRect().w, 320);
    // The phone panel works as the desktop one.
    put(tournament(960, 'G', 'S'));
    select(960);
    EXPECT_EQ(text("/lbltournamentname"), "Evening Cup");
    EXPECT_EQ(panel->staticAt("/st_prize_pool")->window().getFrameRect().x, 160);
    // A given path is taken as it stands.
    CMainLobbyTournamentDetailsPanel own(Zevaz::forms::tournamentDetailsPartsOf(manager), nullptr,
                                         nullptr, "/my_details");
    EXPECT_EQ(std::string(own.getLayoutPath().c_str()), "/my_details");
}

// "%%" gives one percent sign. In "%x%1%" the "%x" leaves "x", "%1" becomes "a" and the last "%"
// has nothing after it and vanishes, which gives "xa".
TEST(TournamentDetailsTexts, PercentArgumentsFollowTheirOwnRules) {
    const struct {
        const char* pattern;
        int args;
        const char* out;
    } cases[] = {
        {"%1 %2", 2, "a b"},
        {"%1 + %2 %3", 3, "a + b c"},
        {"%1 %2 %3", 2, "a b 3"},  // no third argument: the digit alone
        {"100%% of %1", 1, "100% of a"},
        {"%x%1%", 1, "xa"},  // another character alone; a trailing % is dropped
        {"", 2, ""},
    };
    for (const auto& c : cases) {
        std::vector<CStringUtf8> args;
        // Makes the arguments "a", "b", "c" in order, as many as the case asks for; %1 is the
        // first of them.
        for (int i = 0; i < c.args; ++i)
            args.emplace_back(std::string(1, static_cast<char>('a' + i)).c_str());
        EXPECT_STREQ(Zevaz::forms::fillPercentArgs(c.pattern, args).c_str(), c.out) << c.pattern;
    }
}

}  // namespace vztest::tournamentdetailspanel
