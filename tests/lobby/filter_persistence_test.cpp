/*
 * Drives the lobby filter classes against the settings store and checks what they read from it and
 * what they leave in it. Most tests seed the store's file or its keys, construct a filter for a
 * section, compare its fields, then let save() or the destructor write and read the raw keys back.
 * The fixture empties the Filters group around each of its tests, but the process-wide filter
 * instances outlive a test, so a test that uses them has to put them in a known state itself. One
 * test also starts this same executable again to prove that the values survive in the file.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <set>
#include <string>

#include "lobby/filters/Filters.h"
#include "lobby_test_support.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::utils {
namespace {

using kel::base::CStringUtf8;
using vztest::str;

class FilterPersistence : public ::testing::Test {
protected:
    void SetUp() override { clearFilters(); }
    void TearDown() override { clearFilters(); }

    // Runs before and after each test of the fixture, and between table rows in one of them, so
    // nothing saved by a filter's destructor leaks into the next check. The sync pushes the
    // removal out to the file.
    static void clearFilters() {
        cc::CAppSettings store;
        store.remove("Filters");
        store.sync();
    }

    // Replaces the store's file with text, as an older client would have left it.
    static void writeStoreFile(const std::string& text) {
        CStringUtf8 path;
        {
            // The path is asked of the store, and this object is synced and gone before the file
            // is truncated, so no pending write of its own can land on top of the new text.
            cc::CAppSettings store;
            store.sync();
            path = store.fileName();
        }
        QFile file(QString::fromUtf8(path.c_str()));
        // A failed ASSERT returns from this helper alone. The failure is recorded, but the calling
        // test goes on with whatever the store held before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // Returns the raw text of a key. The marker for a missing key keeps it apart from a key stored
    // with an empty value, which matters where a test expects a legacy key to be gone.
    static std::string stored(const char* key) {
        cc::CAppSettings store;
        return store.contains(key) ? str(store.getString(key, CStringUtf8())) : "<absent>";
    }

    // Callers name T explicitly, which lets the filter's own set type convert on the way in. The
    // result is an ordinary std::set that compares with a literal.
    template <class T>
    static std::set<T> plain(const std::set<T>& s) {
        return std::set<T>(s.begin(), s.end());
    }
};

TEST_F(FilterPersistence, LegacyKeysLoadThenSaveRewritesThem) {
    // In the INI format a backslash separates group levels, so Tables\GameType under [Filters] is
    // the key Filters/Tables/GameType. The lists are quoted because their semicolons would
    // otherwise end the value.
    writeStoreFile(
        "[Filters]\n"
        "Tables\\GameType=72\n"
        "Tables\\PotType=-1\n"
        "Tables\\StakeTypes=\"3;1;x;\"\n"
        "Tables\\MaxPlayers=6\n"
        "Tables\\BaseTimeouts=\"5;3;\"\n"
        "Tables\\MinBuyInType=2\n"
        "Tables\\PotTypeAdvancedOption=-1\n"
        "Tournaments\\TournamentStatesEx=\"97;71;\"\n"
        "Tournaments\\ScheduledStakesType=2\n"
        "Tournaments\\BuyInType=3\n"
        "SitAndGoTournaments\\SngStakesType=1\n"
        "SitAndGoTournaments\\StakesType=5\n"
        "SitAndGoTournaments\\SngType=3\n");

    {
        TTFilterTables tables("Tables");
        // A single legacy number becomes a set of one: 72 is 'H'. The pot type's -1 stands for no
        // choice and gives an empty set, not a set holding -1.
        EXPECT_EQ(plain<std::int32_t>(tables.gameTypes), (std::set<std::int32_t>{'H'}));
        EXPECT_TRUE(tables.potTypes.empty());
        // The stored list is "3;1;x;": the entry that is no number is dropped and the rest come
        // out in order, which is also how the save writes them back, as "1;3;".
        EXPECT_EQ(plain<std::int32_t>(tables.stakeTypes), (std::set<std::int32_t>{1, 3}));
        EXPECT_EQ(plain<std::uint32_t>(tables.maxPlayersSet), (std::set<std::uint32_t>{6}));
        EXPECT_EQ(plain<std::uint32_t>(tables.baseTimeouts), (std::set<std::uint32_t>{3, 5}));
        EXPECT_EQ(plain<std::int32_t>(tables.minBuyInTypes), (std::set<std::int32_t>{2}));
        EXPECT_EQ(tables.potTypeAdvancedOption, 0);
        tables.save();
    }
    EXPECT_EQ(stored("Filters/Tables/GameTypes"), "gt.holdem;");
    EXPECT_EQ(stored("Filters/Tables/GameType"), "<absent>");
    // An empty set leaves no key behind, neither the list key nor the legacy one it was read from.
    EXPECT_EQ(stored("Filters/Tables/PotTypes"), "<absent>");
    EXPECT_EQ(stored("Filters/Tables/PotType"), "<absent>");
    EXPECT_EQ(stored("Filters/Tables/StakeTypes"), "1;3;");
    EXPECT_EQ(stored("Filters/Tables/MaxPlayersSet"), "6;");
    EXPECT_EQ(stored("Filters/Tables/MaxPlayers"), "<absent>");
    EXPECT_EQ(stored("Filters/Tables/MinBuyInTypes"), "2;");
    EXPECT_EQ(stored("Filters/Tables/MinBuyInType"), "<absent>");

    {
        TTFilterTournaments tournaments("Tournaments");
        // The list held 97 and 71. Only 71, 'G', is kept on load, so the save writes "71;" and the
        // other state is gone from the store.
        EXPECT_EQ(plain<std::int32_t>(tournaments.tournamentStatesEx),
                  (std::set<std::int32_t>{'G'}));
        EXPECT_EQ(plain<std::int32_t>(tournaments.stakeTypes), (std::set<std::int32_t>{2}));
        EXPECT_EQ(plain<std::int32_t>(tournaments.buyInTypes), (std::set<std::int32_t>{3}));

        // Each class reads its own legacy stakes key.
        TTFilterSitAngGoTournaments sng("SitAndGoTournaments");
        // The section holds SngStakesType=1 and StakesType=5. The 1 must arrive and the 5 must
        // not.
        EXPECT_TRUE(plain<std::int32_t>(sng.stakeTypes).count(1));
        EXPECT_FALSE(plain<std::int32_t>(sng.stakeTypes).count(5));
        EXPECT_EQ(sng.sngType, 3);
    }
    // The destructors saved: list keys written, legacy keys gone.
    EXPECT_EQ(stored("Filters/Tournaments/TournamentStatesEx"), "71;");
    EXPECT_EQ(stored("Filters/Tournaments/ScheduledStakesType"), "<absent>");
    EXPECT_EQ(stored("Filters/Tournaments/BuyInTypes"), "3;");
    EXPECT_EQ(stored("Filters/SitAndGoTournaments/SngStakesType"), "<absent>");
    EXPECT_EQ(stored("Filters/SitAndGoTournaments/SngType"), "3");

    // A second process reads back what was saved.
    CStringUtf8 file;
    {
        cc::CAppSettings store;
        // The child reads the file, not this process's memory, so everything has to be on disk
        // before it starts.
        store.sync();
        file = store.fileName();
    }
    // The child hands this folder to QSettings::setPath, which takes the root above the folder
    // that holds the file. Hence one step up from the file's own directory.
    QDir root = QFileInfo(QString::fromUtf8(file.c_str())).dir();
    ASSERT_TRUE(root.cdUp());
    QProcess child;
    // The child gets a copy of the whole environment plus one variable, whose presence tells the
    // second test to run instead of skipping.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VZ_LOBBY_FILTERS_ROOT", root.absolutePath());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FilterPersistenceSecondProcess.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    // The exit code is not enough: a run that skips its test, or whose filter matches none, exits
    // with 0 as well. The summary line shows that one test really passed.
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// Run by the test above as a second process over its settings folder; skipped on its own.
TEST(FilterPersistenceSecondProcess, LoadsWhatTheFirstSaved) {
    const QByteArray root = qgetenv("VZ_LOBBY_FILTERS_ROOT");
    if (root.isEmpty())
        GTEST_SKIP() << "started by LegacyKeysLoadThenSaveRewritesThem";
    // setPath does not affect settings objects that already exist, so it has to come before the
    // first filter is constructed.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(root));
    TTFilterTables again("Tables");
    EXPECT_EQ(std::set<std::int32_t>(again.gameTypes.begin(), again.gameTypes.end()),
              (std::set<std::int32_t>{'H'}));
    EXPECT_EQ(std::set<std::int32_t>(again.stakeTypes.begin(), again.stakeTypes.end()),
              (std::set<std::int32_t>{1, 3}));
    EXPECT_EQ(std::set<std::uint32_t>(again.maxPlayersSet.begin(), again.maxPlayersSet.end()),
              (std::set<std::uint32_t>{6}));
    EXPECT_EQ(std::set<std::int32_t>(again.minBuyInTypes.begin(), again.minBuyInTypes.end()),
              (std::set<std::int32_t>{2}));
    TTFilterTournaments tournaments("Tournaments");
    EXPECT_EQ(std::set<std::int32_t>(tournaments.tournamentStatesEx.begin(),
                                     tournaments.tournamentStatesEx.end()),
              (std::set<std::int32_t>{'G'}));
}

// No save() is called: the end of the block destroys f, whose destructor writes the section, and g
// then loads it in its constructor.
TEST_F(FilterPersistence, RoundTripOfEveryCriterion) {
    {
        TTFilterSitAngGoTournaments f("RoundTrip");
        f.gameTypes = {'H', 'O'};
        f.potTypes = {'U', 'P'};
        f.stakeTypes = {5};
        f.maxPlayersSet = {2, 9};
        f.baseTimeouts = {12};
        f.hidePlayMoney = true;
        f.showReg = true;
        f.specialTournType = 2;
        f.satelliteType = 1;
        f.scheduledTypes = {1, 4};
        f.tournamentStatesEx = {'R', 'h'};
        f.buyInTypes = {2};
        f.sngType = 4;
        // The name filter is a search text that is not stored, so g must come back with it empty.
        f.nameFilter = "not kept";
        f.active = f.isActive();
    }
    TTFilterSitAngGoTournaments g("RoundTrip");
    EXPECT_EQ(plain<std::int32_t>(g.gameTypes), (std::set<std::int32_t>{'H', 'O'}));
    EXPECT_EQ(plain<std::int32_t>(g.potTypes), (std::set<std::int32_t>{'P', 'U'}));
    EXPECT_EQ(plain<std::int32_t>(g.stakeTypes), (std::set<std::int32_t>{5}));
    EXPECT_EQ(plain<std::uint32_t>(g.maxPlayersSet), (std::set<std::uint32_t>{2, 9}));
    EXPECT_EQ(plain<std::uint32_t>(g.baseTimeouts), (std::set<std::uint32_t>{12}));
    EXPECT_TRUE(g.hidePlayMoney);
    EXPECT_TRUE(g.showReg);
    EXPECT_EQ(g.specialTournType, 2);
    EXPECT_EQ(g.satelliteType, 1);
    EXPECT_EQ(plain<std::int32_t>(g.scheduledTypes), (std::set<std::int32_t>{1, 4}));
    EXPECT_EQ(plain<std::int32_t>(g.tournamentStatesEx), (std::set<std::int32_t>{'R', 'h'}));
    EXPECT_EQ(plain<std::int32_t>(g.buyInTypes), (std::set<std::int32_t>{2}));
    EXPECT_EQ(g.sngType, 4);
    EXPECT_TRUE(g.active);
    EXPECT_TRUE(g.nameFilter.isEmpty());
    // Pot types are written as names, 'P' before 'U' as the set orders them, while tournament
    // states are written as character codes: 'R' is 82 and 'h' is 104.
    EXPECT_EQ(stored("Filters/RoundTrip/PotTypes"), "pt.pot-limit;pt.unlimited;");
    EXPECT_EQ(stored("Filters/RoundTrip/TournamentStatesEx"), "82;104;");
}

TEST_F(FilterPersistence, MoneyTypeFollowsTheCurrenciesExceptForPlayerTournaments) {
    writeStoreFile(
        "[Filters]\n"
        "Tables\\UseMoneyType=true\n"
        "Tables\\MoneyType=80\n"
        "PlayerTournaments\\UseMoneyType=true\n"
        "PlayerTournaments\\MoneyType=80\n"
        "Mine\\UseMoneyType=true\n"
        "Mine\\MoneyType=95\n");
    {
        // The first callback supplies the currency 'R' and the other four stay empty. The
        // environment is declared before the filters, so it outlives them and their destructors
        // still save under it.
        vztest::CScopedFilterEnvironment env({[] { return std::int32_t('R'); }, {}, {}, {}, {}});
        TTFilterTables tables("Tables");
        EXPECT_TRUE(tables.useMoneyType);
        // The stored letter was 80, 'P'. The tables filter takes the environment's currency over
        // it.
        EXPECT_EQ(tables.moneyType, 'R');

        TTFilterPlayerTournaments mine("PlayerTournaments");
        EXPECT_EQ(mine.moneyType, 'R');  // the constructor ran the sit-and-go load
        mine.load();
        EXPECT_TRUE(mine.useMoneyType);
        // The explicit load() is the player tournaments' own and keeps the stored 80, 'P'.
        EXPECT_EQ(mine.moneyType, 'P');

        TTFilterPlayerTournaments none("Mine");
        none.load();
        // The stored 95 is '_', the letter for no money type, so the stored UseMoneyType=true is
        // not kept.
        EXPECT_FALSE(none.useMoneyType);
    }
    // Without currencies no money type is chosen.
    TTFilterTables tables("Tables");
    EXPECT_FALSE(tables.useMoneyType);
    EXPECT_EQ(tables.moneyType, '_');
}

TEST_F(FilterPersistence, EmptySectionTouchesNothingAndResetKeepsHideFull) {
    {
        TTFilterTables f("");
        f.gameTypes = {'H'};
        f.hideFull = true;
        f.baseStake = 5;
        f.minBuyInTypes = {1};
        f.save();
        f.reset();
        // reset() clears the criteria checked here but leaves hideFull as it was, and active is
        // still true afterwards because of it.
        EXPECT_TRUE(f.gameTypes.empty());
        EXPECT_EQ(f.baseStake, 0);
        EXPECT_TRUE(f.minBuyInTypes.empty());
        EXPECT_TRUE(f.active);  // hideFull still counts
    }
    cc::CAppSettings store;
    EXPECT_FALSE(store.contains("Filters"));
}

TEST_F(FilterPersistence, ProcessWideFiltersAndCurrentTablesFilter) {
    {
        cc::CAppSettings store;
        store.setString("Filters/ChineseOFTables/PotTypes", "pt.fixed;");
        store.setBool("Filters/TablesPrivate/HideEmpty", true);
    }
    TTFilterTables* of = TTFilterTables::chineseOFTablesInstance();
    // A process running every test made the instance earlier, and it reads the store only
    // then: the choice is put on the instance itself too.
    of->potTypes = {'F'};
    // After this save, asking for the instance again yields an empty pot type set and no stored
    // key: this filter does not keep a pot type choice.
    of->save();
    of = TTFilterTables::chineseOFTablesInstance();
    EXPECT_TRUE(of->potTypes.empty());
    EXPECT_EQ(stored("Filters/ChineseOFTables/PotTypes"), "<absent>");
    EXPECT_FALSE(TTFilterTables::privateTablesInstance()->hideEmpty);
    EXPECT_EQ(TTFilterTables::privateTablesInstance(), TTFilterTables::privateTablesInstance());

    struct Case {
        std::int32_t gameType;
        TTFilterTables* expected;
    };
    // 'N' and 'U' have filters of their own. Zero and a game type without one, such as 'H', share
    // the ordinary tables filter.
    const Case cases[] = {
        {0, TTFilterTables::tablesInstance()},
        {'N', TTFilterTables::chineseTablesInstance()},
        {'U', TTFilterTables::chineseOFTablesInstance()},
        {'H', TTFilterTables::tablesInstance()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tablesFilterForGameType(c.gameType), c.expected) << c.gameType;

    // The current game type is read from the store while it is 0.
    {
        cc::CAppSettings store;
        store.setInt("Filters/TablesGameType", 'N');
    }
    // The accessor returns a reference to process-wide state, so a test can assign through it.
    // Zero makes the next call read the store, which here holds 'N'.
    currentTablesGameType() = 0;
    EXPECT_EQ(currentTablesGameType(), 'N');
    EXPECT_EQ(currentTablesFilter(), TTFilterTables::chineseTablesInstance());
    currentTablesGameType() = 'U';
    saveTablesGameType();
    EXPECT_EQ(stored("Filters/TablesGameType"), "85");
    EXPECT_EQ(currentTablesFilter(), TTFilterTables::chineseOFTablesInstance());
    ASSERT_EQ(tablesFilterList().size(), 3u);
    EXPECT_EQ(tablesFilterList()[1], TTFilterTables::chineseTablesInstance());
    // Both steps are needed to get back to the default: with the stored 85 still there, the zero
    // would load 'U' again on the next call.
    currentTablesGameType() = 0;
    {
        cc::CAppSettings store;
        store.remove("Filters/TablesGameType");
    }
    EXPECT_EQ(currentTablesFilter(), TTFilterTables::tablesInstance());
}

// The player's currency given to a filter, and a letter no longer offered moved to the
// fallback: what the criterion becomes, whether that counts as a change, and what is saved.
TEST_F(FilterPersistence, MoneyTypeGivenOrFallenBackIsSaved) {
    // Each row gives the filter's state before, the operation and its letter, then the returned
    // flag and the state after. In the last row the letter moves from 'T' to 'R', yet no change is
    // reported, because the criterion is off.
    const struct {
        const char* name;
        bool useMoneyType;
        std::int32_t moneyType;
        bool give;  // else fall back
        std::int32_t letter;
        bool changed;
        bool useAfter;
        std::int32_t moneyTypeAfter;
    } cases[] = {
        {"given to a filter without the criterion", false, '_', true, 'R', true, true, 'R'},
        {"given over another letter", true, 'P', true, 'R', true, true, 'R'},
        {"given as it stands", true, 'R', true, 'R', false, true, 'R'},
        {"fallen back to a letter", true, 'T', false, 'R', true, true, 'R'},
        {"fallen back to none", true, 'T', false, '_', true, false, '_'},
        {"fallen back while off", false, 'T', false, 'R', false, false, 'R'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows use one section, and the previous row's filter saved itself on destruction, so
        // the store is emptied before the next filter loads.
        clearFilters();
        TTFilterTournaments filter("Tournaments");
        filter.useMoneyType = c.useMoneyType;
        filter.moneyType = c.moneyType;
        const bool changed =
            c.give ? giveMoneyType(filter, c.letter) : fallBackMoneyType(filter, c.letter);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(filter.useMoneyType, c.useAfter);
        EXPECT_EQ(filter.moneyType, c.moneyTypeAfter);
        // Giving the letter the filter already has is not expected to write, so there is nothing
        // to look up. A fallback is looked up even when it reports no change.
        if (c.give && !c.changed)
            continue;
        cc::CAppSettings store;
        // The default is the opposite of the expected value, so a missing key fails the check
        // instead of passing by chance.
        EXPECT_EQ(store.getBool("Filters/Tournaments/UseMoneyType", !c.useAfter), c.useAfter);
        EXPECT_EQ(store.getInt("Filters/Tournaments/MoneyType", 0), c.moneyTypeAfter);
    }
}

// Comparing whole vectors of pointers fixes the order too, and proves that these are the shared
// instances and that the private tables filter is not among them.
TEST(FilterCurrency, TheTablesAndTournamentsFiltersFollowTheCurrency) {
    EXPECT_EQ(moneyTypeFilters(true),
              (std::vector<TTFilter*>{TTFilterTables::tablesInstance(),
                                      TTFilterTables::chineseTablesInstance(),
                                      TTFilterTables::chineseOFTablesInstance()}));
    EXPECT_EQ(
        moneyTypeFilters(false),
        (std::vector<TTFilter*>{
            TTFilterTournaments::tournamentsInstance(), TTFilterSitAngGoTournaments::instance(),
            TTFilterSpinAndGoTournaments::instance(), TTFilterPlayerTournaments::instance()}));
}

}  // namespace
}  // namespace Zevaz::utils
