// The table themes page over an installation with several skins of each kind and a client
// skin that numbers more choices than the base one: where the numbering stops, the table
// skins' default felt and background, what applying writes, and a kind shown without a
// choice.

#include <QFile>
#include <QString>

#include "datamodel/model/Notification.h"
#include "options_fixture.h"
#include "services/common/QtText.h"
#include "services/notifications/NotificationPump.h"
#include "services/settings/AppSettings.h"
#include "settings/skins/SelectSkinPanel.h"
#include "settings/skins/SkinsManagerDialog.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "tests/support/qt/CopyFolder.h"

namespace {

using Zevaz::cc::CAppSettings;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CSelectSkinPanel;
using Zevaz::forms::CSkinsManagerDialog;
using Page = CSkinsManagerDialog;

// Settings keys for the five kinds of skin. The fixture removes all of them before and after a
// test, so a choice saved by one test cannot decide what the page shows in the next. The test for
// a single table walks the same list to prove that nothing was saved, so a new kind needs its key
// here.
const char* const kSelectionKeys[] = {"SelectedTableSkin", "SelectedFeltSkin",
                                      "SelectedTableBackgroundSkin", "SelectedCardsSkin",
                                      "SelectedCardBackSkin"};

// The attributes go directly behind the tag name, so a non-empty string must begin with a space.
// The name is used in both the opening and the closing tag.
QString checkBoxNode(const QString& name, const QString& attributes = {}) {
    return "<" + name + attributes +
           "><pos x=\"124\" y=\"68\" w=\"150\" h=\"20\" abs=\"true\"/><img "
           "src=\"checkbox.png\"/></" +
           name + ">";
}

QString buttonNode(const QString& name) {
    return "<" + name + "><pos x=\"124\" y=\"128\" w=\"120\" h=\"28\" abs=\"true\"/><img " +
           "src=\"button.png\"/></" + name + ">";
}

// Table skins, felts and table backgrounds "base", "emerald", "ruby"; card backs "base" and
// "emerald"; the base card faces. The page lays out three of each but one card back.
QString threeOfEachNodes() {
    // Node names count from 1 and the base skin already holds number 1, while the two default
    // attributes are indexes from 0. Table skin 2 therefore asks for felt index 2, "ruby", and
    // background index 1, "emerald". Table skin 3 asks for felt 7, beyond the three felts laid
    // out, and for background -1, which is no background.
    return checkBoxNode("chk_table_skin2", " defaultFelt=\"2\" defaultBackground=\"1\"") +
           checkBoxNode("chk_table_skin3", " defaultFelt=\"7\" defaultBackground=\"-1\"") +
           // After the gap: never read.
           checkBoxNode("chk_table_skin5", " defaultFelt=\"1\" defaultBackground=\"1\"") +
           checkBoxNode("chk_felt_skin2") + checkBoxNode("chk_felt_skin3") +
           buttonNode("btn_background2") + buttonNode("btn_background3");
}

// Fixture that first builds the richer installation on disk and then lets the base fixture start.
// Tests open the page with openThemes(), click choices, call apply(), and compare the skin
// managers, the settings and the recorded notifications with what was clicked.
class SkinsTreeTest : public vztest::OptionsFixture {
protected:
    // The skin folders, the patched layout and the cleared settings come before the base SetUp, so
    // that whatever it loads sees the finished installation. A failed ASSERT here ends SetUp and
    // the test body is skipped, but TearDown still runs.
    void SetUp() override {
        const QString skins =
            Zevaz::cc::toQString(installation.folders().dataFolder) + "content/skins/";
        // Each new skin is a plain copy of "base", so skins of a kind differ by path alone, which
        // is why the tests compare paths. The first element spells out std::pair because the
        // element type of the list is deduced from it; the bare braces after it could not supply
        // one.
        for (const auto& [kind, name] : {std::pair{"table", "emerald"},
                                         {"table", "ruby"},
                                         {"felt", "emerald"},
                                         {"felt", "ruby"},
                                         {"table_background", "emerald"},
                                         {"table_background", "ruby"},
                                         {"card_back", "emerald"}})
            vztest::copyFolder(skins + kind + "/base", skins + kind + "/" + name);
        QFile layout(skins + "client/base/res.xml");
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(layout.readAll());
        layout.close();
        // The extra nodes go in just before the panel's closing tag. Without the check for that
        // tag, a changed layout would be written back unaltered and the tests would fail later on
        // box counts, far from the cause.
        const QString end = "</skins-manager-panel>";
        ASSERT_TRUE(text.contains(end));
        // extraNodes() is virtual, and SetUp runs on the fully constructed fixture, so a derived
        // fixture's nodes are the ones written.
        text.replace(end, extraNodes() + end);
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
        layout.write(text.toUtf8());
        layout.close();
        for (const char* key : kSelectionKeys)
            CAppSettings().remove(key);
        OptionsFixture::SetUp();
        // The listener is added before the pump resumes, so it misses nothing delivered from then
        // on.
        manager.notificationPump()->addListener(changesOwned);
        manager.notificationPump()->resume();
    }
    // The skin managers are reached through free functions and outlive the fixture, so a test's
    // selections have to be undone by hand. Removing the keyed managers drops the skins given to a
    // single table such as 42; setSkinForAll then puts the default back for the kinds the tests
    // change.
    void TearDown() override {
        manager.notificationPump()->removeListener(changesOwned.get());
        Zevaz::gui::tableSkinsManagers().removeKeyedManagers();
        Zevaz::gui::feltSkinsManagers().removeKeyedManagers();
        Zevaz::gui::tableBackgroundSkinsManagers().removeKeyedManagers();
        Zevaz::gui::cardsSkinsManagers().removeKeyedManagers();
        Zevaz::gui::cardBackSkinsManagers().removeKeyedManagers();
        Zevaz::gui::tableSkinsManagers().setSkinForAll(
            Zevaz::gui::tableSkinsList().defaultSkinPath());
        Zevaz::gui::feltSkinsManagers().setSkinForAll(
            Zevaz::gui::feltSkinsList().defaultSkinPath());
        Zevaz::gui::tableBackgroundSkinsManagers().setSkinForAll(
            Zevaz::gui::tableBackgroundSkinsList().defaultSkinPath());
        Zevaz::gui::cardBackSkinsManagers().setSkinForAll(
            Zevaz::gui::cardBackSkinsList().defaultSkinPath());
        for (const char* key : kSelectionKeys)
            CAppSettings().remove(key);
        OptionsFixture::TearDown();
    }
    // Hook for the nodes SetUp adds to the client skin. An override replaces the set above and
    // does not extend it.
    virtual QString extraNodes() const { return threeOfEachNodes(); }

    // The tests pass 0 to choose for all tables and a table's id to choose for that one. The
    // result is null when the page is missing or of another type, so callers assert on it before
    // use.
    Page* openThemes(std::int32_t tableId) {
        COptionsDialog& window = open(tableId);
        window.selectTabById(COptionsDialog::kTableThemes);
        return dynamic_cast<Page*>(window.page(COptionsDialog::kTableThemes));
    }
    // Confirms through the window's own click handler, the path a press of button 1 takes. It
    // relies on openThemes() having created the window, because the instance is dereferenced
    // unchecked.
    static void apply() {
        COptionsDialog& window = *COptionsDialog::instance();
        window.onButtonClicked(window.buttonById(1));
    }
    // Returns the skin root in force for a table; table 0 gives the one shared by tables without a
    // choice of their own. As a template it serves the registries of all kinds.
    template <class Registry>
    static kel::base::CStringUtf8 skinOf(Registry& registry, std::uintptr_t table) {
        return registry.getManager(table)->getSkinRoot();
    }
    // The expected order in a list is base, emerald, ruby, at indexes 0, 1 and 2. at() checks the
    // range, so a copy that was not found fails the test with an exception and does not read past
    // the end.
    static kel::base::CStringUtf8 entry(Zevaz::gui::CSkinsList& list, std::size_t index) {
        return list.skins().at(index).path;
    }

    // Keeps the notifications of kind 5 and drops the rest, so a test can look at seen[0] without
    // caring what else the pump delivers. The first value of a pair is the table the change was
    // applied to, 0 for all.
    class Changes : public Zevaz::cc::INotificationListener {
    public:
        void onNotification(const Zevaz::cdm::CNotification* n) override {
            if (n->kind() == 5)
                seen.emplace_back(n->objectId(), n->intParam());
        }
        std::vector<std::pair<std::uint32_t, std::int32_t>> seen;
    };
    // The pump is given the shared pointer, and the reference is a shorthand for the tests. It is
    // initialised from the pointer, so it must stay declared after it.
    std::shared_ptr<Changes> changesOwned = std::make_shared<Changes>();
    Changes& changes = *changesOwned;
};

TEST_F(SkinsTreeTest, NumberingStopsAtTheFirstGapAndACheckedTableSkinBringsItsDefaults) {
    Page* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->boxes(Page::kTable).size(), 3u);
    // Control ids count from 1 within a kind: table skins start at 46201, so the third box has
    // 46203.
    EXPECT_EQ(page->boxes(Page::kTable)[2]->window().controlId(), 46203);
    // The first pair belongs to the base skin. A fourth pair {1, 1} would mean that table skin 5
    // had been read across the gap.
    EXPECT_EQ(page->tableDefaults(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {7, -1}}));
    ASSERT_EQ(page->boxes(Page::kFelt).size(), 3u);
    ASSERT_EQ(page->buttons(Page::kBackground).size(), 3u);
    EXPECT_EQ(page->shownChoice(Page::kTable), 0);
    EXPECT_EQ(page->shownChoice(Page::kBackground), 0);

    // The rows depend on their order, since a click starts from what the previous one left. The
    // second row expects 2 and 1 because the first row set them; run on a fresh page it would
    // leave 0 and 0.
    const struct {
        std::size_t table;
        int felt, background;  // what the page shows afterwards
    } clicks[] = {
        {1, 2, 1},  // both defaults apply
        {2, 2, 1},  // a felt beyond the boxes and no background: both stay
        {0, 0, 0},
    };
    for (const auto& c : clicks) {
        page->boxes(Page::kTable)[c.table]->click();
        EXPECT_EQ(page->shownChoice(Page::kTable), static_cast<int>(c.table));
        EXPECT_EQ(page->shownChoice(Page::kFelt), c.felt) << "table skin " << c.table;
        EXPECT_EQ(page->shownChoice(Page::kBackground), c.background) << "table skin " << c.table;
    }
    // A felt checked by hand is not undone by anything but another table skin's defaults.
    page->boxes(Page::kFelt)[1]->click();
    EXPECT_EQ(page->shownChoice(Page::kFelt), 1);
}

TEST_F(SkinsTreeTest, ApplyingToAllTablesSwitchesEveryChosenKindAndSkipsOneWithoutAChoice) {
    using namespace Zevaz::gui;
    // The card back in force has no button of its own: the page shows no choice for it.
    cardBackSkinsManagers().setSkinForAll(entry(cardBackSkinsList(), 1));
    Page* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shownChoice(Page::kCardBack), -1);

    // The table skin is clicked first because its defaults may move the felt and the background,
    // so the choices made by hand have to follow. This one's defaults, 7 and -1, change neither.
    page->boxes(Page::kTable)[2]->click();
    page->boxes(Page::kFelt)[1]->click();
    // Hands the page a background choice through its selection callback, without opening a
    // selection panel.
    page->onSkinSelected(CSelectSkinPanel::kBackground, 2);
    apply();

    EXPECT_EQ(skinOf(tableSkinsManagers(), 0), entry(tableSkinsList(), 2));
    EXPECT_EQ(skinOf(feltSkinsManagers(), 0), entry(feltSkinsList(), 1));
    EXPECT_EQ(skinOf(tableBackgroundSkinsManagers(), 0), entry(tableBackgroundSkinsList(), 2));
    // The shown choice of -1 has to be skipped when applying, not used as an index, so the emerald
    // card back set at the start stays in force.
    EXPECT_EQ(skinOf(cardBackSkinsManagers(), 0), entry(cardBackSkinsList(), 1)) << "kept";
    CAppSettings settings;
    // The empty default cannot end with the expected path, so a key that was not written fails
    // too.
    EXPECT_TRUE(settings.getString("SelectedTableSkin", "").endsWith("table/ruby"));
    EXPECT_TRUE(settings.getString("SelectedFeltSkin", "").endsWith("felt/emerald"));
    EXPECT_TRUE(
        settings.getString("SelectedTableBackgroundSkin", "").endsWith("table_background/ruby"));
    // The notification arrives through the pump while events are processed, not inside apply().
    // The wait is an ASSERT because the next line reads the first element.
    ASSERT_TRUE(vztest::processUntil([&] { return !changes.seen.empty(); }));
    EXPECT_EQ(changes.seen[0], (std::pair<std::uint32_t, std::int32_t>{0, 2}));
}

TEST_F(SkinsTreeTest, ApplyingToOneTableLeavesTheOthersAndTheSavedChoicesAlone) {
    using namespace Zevaz::gui;
    Page* page = openThemes(42);
    ASSERT_NE(page, nullptr);
    // Opening the page for a table is expected to have this box checked already. It decides
    // whether the choice stays with table 42 or goes to all tables, so the test confirms it before
    // clicking.
    ASSERT_TRUE(page->applyToThisTable().isChecked());
    page->boxes(Page::kTable)[1]->click();  // brings felt "ruby" and background "emerald"
    apply();

    EXPECT_EQ(skinOf(tableSkinsManagers(), 42), entry(tableSkinsList(), 1));
    EXPECT_EQ(skinOf(feltSkinsManagers(), 42), entry(feltSkinsList(), 2));
    EXPECT_EQ(skinOf(tableBackgroundSkinsManagers(), 42), entry(tableBackgroundSkinsList(), 1));
    // Table 0 still has the base skins, so the choice went to table 42's own managers.
    EXPECT_EQ(skinOf(tableSkinsManagers(), 0), entry(tableSkinsList(), 0));
    EXPECT_EQ(skinOf(feltSkinsManagers(), 0), entry(feltSkinsList(), 0));
    EXPECT_EQ(skinOf(tableBackgroundSkinsManagers(), 0), entry(tableBackgroundSkinsList(), 0));
    for (const char* key : kSelectionKeys)
        EXPECT_FALSE(CAppSettings().contains(key)) << key;
    ASSERT_TRUE(vztest::processUntil([&] { return !changes.seen.empty(); }));
    EXPECT_EQ(changes.seen[0], (std::pair<std::uint32_t, std::int32_t>{42, 2}));
}

// A skin numbering more felts than a kind's hundred holds: the ids never reach the next kind.
class OverlongNumberingTest : public SkinsTreeTest {
protected:
    // Numbers 2 to 105 add 104 felts to the base one, 105 in all. No table skin or background is
    // added, so those kinds keep just their base control.
    QString extraNodes() const override {
        QString nodes;
        for (int n = 2; n <= 105; ++n)
            nodes += checkBoxNode("chk_felt_skin" + QString::number(n));
        return nodes;
    }
};

TEST_F(OverlongNumberingTest, StopsAtTheKindsLastId) {
    Page* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->boxes(Page::kFelt).size(), static_cast<std::size_t>(Page::kMaxNumbered));
    // Felt ids start at 46301, so 46399 belongs to the ninety-ninth felt. Counting on, felt 101
    // would get 46401, the id of the first background button checked below.
    EXPECT_EQ(page->boxes(Page::kFelt).back()->window().controlId(), 46399);
    EXPECT_EQ(page->boxes(Page::kTable).size(), 1u);
    EXPECT_EQ(page->buttons(Page::kBackground)[0]->window().controlId(), 46401);
    EXPECT_EQ(page->shownChoice(Page::kFelt), 0);
}

}  // namespace
