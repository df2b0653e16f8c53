// The statistics and information texts of a table written into a rich edit, for cash and
// tournament tables.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/WidgetForm.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/richedit/RichEdit.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/text/PlayerStatisticsText.h"
#include "table/panels/text/TableInformationText.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

namespace vztest::tabletexts {

using namespace Zevaz;
using namespace Zevaz::gui;
using kel::base::CStringUtf8;

// The tests run the statistics and information builders against a real rich edit and compare the
// plain text that ends up in it. The fixture puts the control in a top-level form and owns one
// data model. Its helpers fill the tournament store and wrap that model in a table helper with a
// drawing state, from which the builders take their data. Tournament data must be stored before a
// build, since a build writes the text for that moment. Skin lines come through a resource loader,
// read from temporary files or from the base table skin, and the extra-time value comes from the
// client configuration.
constexpr std::uint32_t kTable = 41;
constexpr std::uint32_t kTournament = 500;
// This id links the model's player with the first entry of the tournament's players list, whose
// ids count up from it.
constexpr std::uint32_t kMe = 7;

// Texts from a map; a missing key is its own text.
class MapTexts : public ILocalizedTexts {
public:
    CStringUtf8 getString(const CStringUtf8& key) const override {
        const auto it = texts.find(key.c_str());
        return it == texts.end() ? key : CStringUtf8(it->second.c_str());
    }
    // Unlike getString, which hands back an unmapped key as text, this tells mapped keys from
    // unmapped ones.
    bool hasString(const CStringUtf8& key) const override { return texts.count(key.c_str()); }
    // The time passes through unchanged, so no locale's date layout can enter an expected text.
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }
    std::map<std::string, std::string> texts;
};

class TableTextsTest : public ::testing::Test {
protected:
    // The order matters: the edit is created inside the form's window, so the form has to exist
    // first.
    void SetUp() override {
        form.setOriginalSize(scl::CSize(300, 300));
        form.createTopLevel(nullptr);
        edit.createControl(form.formWindow(), scl::CPosition(0, 0, 280, 280), CStringUtf8(),
                           scl::CFontInfo("Arial", 9.0), 0, 11650);
        // The three entries can share one value because the tests read back plain text, where
        // colours do not show.
        for (int i = 0; i < 3; ++i)
            edit.appendColor(0xFF000000u);
        model.setPlayerId(kMe);
        // The formats nest: with blinds 100 and 200 and an ante of 25, the blinds format gives
        // "100/200 ante 25", which then fills %1 of "Stakes: %1". The short wordings keep each
        // line recognisable in a dump, and the forms with and without an ante differ so that a
        // wrong choice shows.
        texts.texts = {
            {"dlg.table.stat.still-collecting", "Collecting..."},
            {"dlg.tournament.stat.caption", "Tournament"},
            {"dlg.tournament.stat.places-paid", "Paid: %1"},
            {"dlg.tournament.stat.player-place", "Place %1 of %2"},
            {"dlg.tournament.stat.max-stack", "Max %1"},
            {"dlg.tournament.stat.min-stack", "Min %1"},
            {"dlg.tournament.stat.avg-stack", "Avg %1"},
            {"dlg.table.info.tourn-curr-stakes", "Stakes: %1"},
            {"dlg.table.info.tourn-curr-unit-cost", "Unit: %1"},
            {"dlg.table.info.tourn-curr-place", "Place %1/%2"},
            {"common-string.table.additional-time", "Extra time %1 s"},
            {"dlg.table.info.tourn-next-level-blinds", "Next in %1: %2"},
            {"dlg.table.info.tourn-next-level-unit-cost", "Next unit in %1: %2"},
            {"dlg.table.info.tourn-seating", "Seating"},
            {"dlg.table.info.tourn-additional-info-is-in-lobby", "See the lobby"},
            {"common-string.tournament.blinds-fmt", "%1/%2 ante %3"},
            {"common-string.tournament.blinds-no-ante-fmt", "%1/%2"},
            {"common-string.tournament.stakes-ante-only-fmt", "%1 ante-only %2"},
            {"common-string.tournament.stakes-ante-only-no-ante-fmt", "%1 ante-only"},
            {"common-string.tournament.unit-cost-ante-fmt", "%1 + %2"},
            {"common-string.table-stakes-chinese-fmt-ext", "%1 per point"},
            {"dlg.table.info.mixed-game-type-list-title", "Games of %1:"},
        };
    }

    // Makes a six-seat table over the fixture's model. A tournament id of 0 makes it a cash table.
    // The helper works on the fixture's model, so it must not outlive the fixture.
    std::unique_ptr<CGameDataHelper> table(std::int32_t letter, std::uint32_t tournament,
                                           bool seated) {
        CTableInfo info;
        info.tableId = kTable;
        info.GT = letter;
        info.seats = 6;
        info.tour = tournament;
        auto helper = std::make_unique<CGameDataHelper>(info, 0, tableModelPartsOf(&model), false);
        auto state = std::make_shared<CClientGameState>(6);
        // 255 stands for a client without a seat; the tournament text then has no place line.
        state->clientIdx = seated ? 2 : 255;
        helper->drawingState = state;
        return helper;
    }

    // Stores a tournament at level 2 with its players, replacing what an earlier call stored under
    // the same id, so a test can call it again with another game, ante or state.
    void runningTournament(std::int32_t letter, std::int64_t ante, std::int32_t state = 'R') {
        CTournamentInfoEx t;
        t.id = kTournament;
        t.GT = letter;
        t.state = state;
        // Three players remain, although the list below has four entries: the fourth is already
        // out.
        t.numPlayers = 3;
        model.tournamentsStore().applyTournamentDetails(t);
        model.tournamentsStore().setState(kTournament, state);
        CTournamentLevelInfo level;
        level.level = 2;
        level.smallBlind = 100;
        // The next level is one and a half times this one (100/200, then 150/300), so a text that
        // mixed up the two levels would fail.
        level.bigBlind = 200;
        level.ante = ante;
        level.nextSmallBlind = 150;
        level.nextBigBlind = 300;
        level.nextAnte = ante;
        level.levelTime = 90;
        // The level lasts 90 seconds and is dated 30 seconds back on the model's own clock, which
        // leaves 60 seconds to the next level.
        level.receivedAt = static_cast<std::uint32_t>(model.tournamentTimeNow() - 30);
        model.tournamentsStore().setLevelInfo(kTournament, level);
        std::vector<CPlayerInTournamentInfo> players(4);
        // The client has the smallest stack of those still playing, and the eliminated player the
        // largest. Counting the latter by mistake would change the place, the maximum and the
        // average at once.
        const std::int64_t stacks[] = {500, 900, 700, 5000};
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i].id = kMe + static_cast<std::uint32_t>(i);
            players[i].cash = stacks[i];
            players[i].place = i == 3 ? 4 : -1;  // the last one is out
        }
        model.tournamentsStore().setPlayers(kTournament, players);
    }

    // Asks the edit for its Qt control at each call, so the text is right even after createControl
    // has made the control anew.
    std::string text() {
        return qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject())->toPlainText().toStdString();
    }

    // Members are built in this order and destroyed in reverse: the converters are there before
    // the model and outlast it, and the edit goes before the form that holds its control.
    vztest::CScopedBuiltInConverters m_converters;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    scl::CWidgetForm form;
    scl::CWidgetRichEdit edit{nullptr};
    MapTexts texts;
};

// Each letter is checked by itself and printed on failure, so a wrong one is named. 'S' shows that
// having statistics does not imply belonging to the hold'em family.
TEST(StatisticsGameTypes, LettersWithAndWithoutStatistics) {
    for (char letter : std::string("14BCDEFIKLMNQU"))
        EXPECT_FALSE(isStatisticsGameType(letter)) << letter;
    for (char letter : std::string("HOPSTR26JXG"))
        EXPECT_TRUE(isStatisticsGameType(letter)) << letter;
    EXPECT_TRUE(isHoldemStatisticsFamily('H'));
    EXPECT_FALSE(isHoldemStatisticsFamily('S'));
}

TEST_F(TableTextsTest, StatisticsOfANewCashTableAndOfGamesWithoutThem) {
    // Marks the edit, so a build that cleared it without writing anything would be noticed too.
    edit.appendText("old");
    auto draw = table('D', 0, true);
    CPlayerStatisticsText(draw.get(), &texts, &edit).build();
    EXPECT_EQ(text(), "old");  // untouched

    // The same edit still holds "old"; the exact comparison below shows that a build replaces the
    // text and does not append to it.
    auto holdem = table('H', 0, true);
    CPlayerStatisticsText stats(holdem.get(), &texts, &edit);
    stats.build();
    EXPECT_EQ(text(), "Collecting...");
    stats.restartFromCurrentGame();
    EXPECT_EQ(stats.firstGameId(), holdem->drawingState->gameId);
}

TEST_F(TableTextsTest, TournamentStatisticsDump) {
    runningTournament('H', 0);
    auto helper = table('H', kTournament, true);
    // The figures are checked in the record before the text, so a failure tells a wrong
    // calculation from wrong formatting.
    const CTournamentStatRecord r = tournamentStatistics(*helper);
    EXPECT_EQ(r.players, 3u);
    EXPECT_TRUE(r.hasPlace);
    EXPECT_EQ(r.place, 3u);  // 900 and 700 are ahead of 500
    EXPECT_EQ(r.maxStack, 900);
    EXPECT_EQ(r.minStack, 500);
    // (500 + 900 + 700) / 3 = 700; with the eliminated player's 5000 it would be 1775.
    EXPECT_EQ(r.averageStack, 700);
    EXPECT_EQ(r.secondsToNextLevel, 60);
    CPlayerStatisticsText(helper.get(), &texts, &edit).build();
    const std::string dump = text();
    // rfind with position 0 can match only at the start, so this checks the first two lines and
    // their order.
    EXPECT_EQ(dump.rfind("Tournament\nPlace 3 of 3\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("Max 900"), std::string::npos) << dump;
}

// The Turkish and Chinese poker cases quote the small blind alone, 100 now and 150 next, and have
// no place line because the client is not seated there.
TEST_F(TableTextsTest, TournamentInformationDump) {
    const struct {
        const char* what;
        std::int32_t letter;
        std::int64_t ante;
        bool seated;
        const char* expected;
    } cases[] = {
        {"hold'em, no ante", 'H', 0, true,
         "Stakes: 100/200\nPlace 3/3\nExtra time 30 s\nNext in *: 150/300\nSee the lobby\n"},
        {"hold'em with ante", 'H', 25, true,
         "Stakes: 100/200 ante 25\nPlace 3/3\nExtra time 30 s\nNext in *: 150/300 ante 25\n"
         "See the lobby\n"},
        {"Turkish poker: ante-only forms", 'K', 0, false,
         "Stakes: 100 ante-only\nExtra time 30 s\nNext in *: 150 ante-only\nSee the lobby\n"},
        {"Chinese poker: unit cost", 'N', 0, false,
         "Unit: 100 per point\nExtra time 30 s\nNext unit in *: 150 per point\nSee the lobby\n"},
    };
    // The cases share one edit and one store; every build has to replace the previous case's text
    // completely.
    for (const auto& c : cases) {
        runningTournament(c.letter, c.ante);
        auto helper = table(c.letter, kTournament, c.seated);
        CTableInformationText(helper.get(), nullptr, &texts, &edit).build();
        std::string dump = text();
        // The duration's own lay-out belongs to the formatter: mask it.
        const std::size_t in = dump.find(" in ");
        // Looks for a colon followed by a space, so a colon within a duration does not end the
        // match: "Next in 1:00: 150/300" becomes "Next in *: 150/300". Had " in " not been found,
        // this search would start at npos and find nothing either, and the dump would stay as it
        // is.
        const std::size_t colon = dump.find(": ", in);
        if (in != std::string::npos && colon != std::string::npos)
            dump.replace(in + 4, colon - in - 4, "*");
        EXPECT_EQ(dump, c.expected) << c.what;
    }
    // In state 'S' even a seated player gets neither stakes, place nor next level, although the
    // store holds the data for them.
    runningTournament('H', 0, 'S');
    auto seating = table('H', kTournament, true);
    CTableInformationText(seating.get(), nullptr, &texts, &edit).build();
    EXPECT_EQ(text(), "Seating\nSee the lobby\n");
}

// The text is built every second: the place is ranked again when the tournament's players
// change, and only then.
TEST_F(TableTextsTest, TheTournamentPlaceFollowsThePlayersList) {
    // One text object serves both builds, because a place kept from the first build could go stale
    // only within the same object.
    runningTournament('H', 0);
    auto helper = table('H', kTournament, true);
    CTableInformationText info(helper.get(), nullptr, &texts, &edit);
    info.build();
    EXPECT_NE(text().find("Place 3/3"), std::string::npos) << text();
    // This is a copy of the list: the change to it reaches the store only through setPlayers.
    std::vector<CPlayerInTournamentInfo> players = model.tournamentsStore().getPlayers(kTournament);
    players[0].cash = 2000;  // now ahead of 900 and 700
    model.tournamentsStore().setPlayers(kTournament, players);
    info.build();
    EXPECT_NE(text().find("Place 1/3"), std::string::npos) << text();
}

TEST_F(TableTextsTest, CashInformationFromTheSkinsLines) {
    QTemporaryDir dir;
    QFile lines(dir.path() + "/info.txt");
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    // The first line ends in CR LF and the others in LF; the expected text has plain line ends for
    // all of them.
    lines.write("Welcome\r\nReconnect within {T} seconds\nEnjoy\n");
    // Closing flushes the buffered bytes, so the loader finds the complete file.
    lines.close();
    QFile res(dir.path() + "/res.xml");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly));
    // The main attribute names the placeholder, here {T}, that is replaced by the seconds; a line
    // holding it is dropped when the value is 0.
    res.write(
        "<skin><rpath src='/'/><texts><text type='table-info' text='info.txt' "
        "main='{T}'/></texts></skin>");
    res.close();
    CResFSDataProvider provider;
    provider.setRoot(dir.path().toUtf8().constData());
    CResLoader loader(&provider, nullptr);
    loader.loadDocument((dir.path() + "/res.xml").toUtf8().constData());

    auto helper = table('H', 0, true);
    // Nothing has set a timeout yet, so the 30 comes from the model's untouched client
    // configuration.
    CTableInformationText(helper.get(), &loader, &texts, &edit).build();
    EXPECT_EQ(text(), "Welcome\nReconnect within 30 seconds\nEnjoy\n");
    model.clientConfig().loadText(
        "<m><custom-options/><rate-table/><spin-prize-table/>"
        "<property-uint name=\"TmpDisconnectTimeout\" value=\"0\"/></m>");
    CTableInformationText(helper.get(), &loader, &texts, &edit).build();
    EXPECT_EQ(text(), "Welcome\nEnjoy\n");
    // A mixed game without configured games shows its title alone.
    helper->tableInfo.mixedGameTypeName = "HORSE";
    // Without a loader there are no skin lines, so the title is all that is left.
    CTableInformationText(helper.get(), nullptr, &texts, &edit).build();
    EXPECT_EQ(text(), "Games of HORSE:\n");
}

// A text longer than its panel opens at its first line: the player reads it from the start,
// not from the middle of a sentence.
TEST_F(TableTextsTest, ALongInformationTextOpensAtItsFirstLine) {
    QTemporaryDir dir;
    QFile lines(dir.path() + "/info.txt");
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    // Sixty lines are far more than a control 200 units high can show, which gives the scroll bar
    // a range.
    for (int i = 0; i < 60; ++i)
        lines.write(("Line " + std::to_string(i) + " of the table's information\n").c_str());
    lines.close();
    QFile res(dir.path() + "/res.xml");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly));
    res.write(
        "<skin><rpath src='/'/><texts><text type='table-info' text='info.txt'/></texts></skin>");
    res.close();
    CResFSDataProvider provider;
    provider.setRoot(dir.path().toUtf8().constData());
    CResLoader loader(&provider, nullptr);
    loader.loadDocument((dir.path() + "/res.xml").toUtf8().constData());
    auto* shown = qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject());
    ASSERT_NE(shown, nullptr);
    auto helper = table('H', 0, true);
    CTableInformationText(helper.get(), &loader, &texts, &edit).build();
    // Built before it is shown; the window's layout then makes the control again at its size.
    edit.createControl(form.formWindow(), scl::CPosition(0, 0, 200, 200), CStringUtf8(),
                       scl::CFontInfo("Arial", 9.0), 0, 11650);
    // The control was made again, so the pointer taken earlier must be replaced before it is used.
    shown = qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject());
    form.show(true);
    QCoreApplication::processEvents();
    // Without a range the bar could only stand at 0, and the next check would prove nothing.
    ASSERT_GT(shown->verticalScrollBar()->maximum(), 0) << "the text is longer than its panel";
    EXPECT_EQ(shown->verticalScrollBar()->value(), 0);
    // A rebuild (the clock's, a new language) keeps the place the player scrolled to.
    shown->verticalScrollBar()->setValue(40);
    CTableInformationText(helper.get(), &loader, &texts, &edit).build();
    QCoreApplication::processEvents();
    // A scroll bar limits its value to its range, so this also needs the text to leave at least 40
    // to scroll.
    EXPECT_EQ(shown->verticalScrollBar()->value(), 40);
}

// The base table skin's cash lines, read in the player's language from the same skin as the
// language changes: each language has its own file, the extra-time line names the room's
// value and goes when the room gives none.
TEST_F(TableTextsTest, TheBaseSkinsCashLinesInEachLanguage) {
    struct Case {
        const char* language;
        const char* first;
        const char* extraTime;
    };
    // The default language comes twice, to show that going back from German works and leaves no
    // German lines behind.
    const Case cases[] = {
        {"", "Cash table: you play", "waits 45 seconds more"},
        {"de", "Cash-Tisch: Sie spielen", "wartet der Raum 45 Sekunden"},
        {"", "Cash table: you play", "waits 45 seconds more"},
    };
    // One manager serves all the languages and its skin is set only once, so the language must be
    // followed at each build.
    CTableSkinsManager skin(1, false);
    skin.setSkin(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"));
    auto helper = table('H', 0, true);
    // Loads a whole configuration into the live model; the next build picks up the new value.
    const auto withTimeout = [this](unsigned seconds) {
        const std::string config =
            "<m><custom-options/><rate-table/><spin-prize-table/>"
            "<property-uint name=\"TmpDisconnectTimeout\" value=\"" +
            std::to_string(seconds) + "\"/></m>";
        model.clientConfig().loadText(CStringUtf8(config.c_str()));
    };
    // Counts line ends, so the two builds can be compared without fixing the skin's exact number
    // of lines.
    const auto lines = [this] {
        const std::string all = text();
        return std::count(all.begin(), all.end(), '\n');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The qualifier is global to the program and has to be set before the build that reads the
        // lines.
        globalStrings().setQualifier(c.language);
        withTimeout(45);
        CTableInformationText(helper.get(), &skin.resLoader(), &texts, &edit).build();
        EXPECT_EQ(text().rfind(c.first, 0), 0u) << text();
        EXPECT_NE(text().find(c.extraTime), std::string::npos) << text();
        // A placeholder left in the text would mean that the seconds were not filled in.
        EXPECT_EQ(text().find("{seconds}"), std::string::npos) << text();
        const auto withExtraTime = lines();
        EXPECT_GE(withExtraTime, 3);
        withTimeout(0);
        CTableInformationText(helper.get(), &skin.resLoader(), &texts, &edit).build();
        EXPECT_EQ(text().find(c.extraTime), std::string::npos) << text();
        // Exactly one line fewer: the extra-time line goes together with its line end, leaves no
        // blank line and takes no neighbour with it.
        EXPECT_EQ(lines(), withExtraTime - 1) << text();
    }
    // Puts the global qualifier back, so later tests in the same process start in the default
    // language.
    globalStrings().setQualifier("");
}

}  // namespace vztest::tabletexts
