// Skins managers, skin lists, countries and sounds.
#include <gtest/gtest.h>

#include <QSettings>
#include <string>

#include "config/strings/StringBundle.h"
#include "services/settings/AppSettings.h"
#include "skin_fixture.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/CountryList.h"
#include "skins/services/Sounds.h"
#include "tests/support/LogCapture.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::gui;
using vztest::SkinFixture;

// Empties the settings store that CAppSettings reads, so a test starts without choices an earlier
// one saved. The QSettings object is a temporary: it dies at the end of the statement, and its
// destructor writes the emptied state out.
void clearSettings() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, Zevaz::cc::kSettingsOrganization,
              Zevaz::cc::kSettingsApplication)
        .clear();
}

// The least a description carries in these tests. The title "T" is what the list test reads back.
const char* const kDescription = R"(<skin><title value="T"/><setup src="s"/></skin>)";

// A stored choice counts only when it leads to a skin of the manager's own kind that has a
// res.xml. The default passed in takes over in the other cases.
TEST(SkinsManagerTest, StoredChoiceFallsBackToTheDefault) {
    clearSettings();
    SkinFixture skin("table", "base");
    skin.write("res.xml", "<skin><which v=\"base\"/></skin>");
    skin.writeContent("skins/table/green/res.xml", "<skin><which v=\"green\"/></skin>");
    skin.writeContent("skins/table/empty/strings.txt", "");
    skin.writeContent("skins/client/base/res.xml", "<skin><which v=\"client\"/></skin>");
    // The content folder is what stored paths are relative to. It ends in a separator, since paths
    // are appended to it directly.
    const CStringUtf8 base = skin.content();
    const CStringUtf8 def = skin.root();
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "base"},
        {"skins/table/green", "green"},
        {"skins/table/empty", "base"},           // no res.xml
        {"skins/table/../client/base", "base"},  // another kind's skin
        {"../../../etc", "base"},
    };
    // Settings are cleared and a new manager is made in each round, so neither a stored key nor a
    // loaded skin from the round before can answer for this one.
    for (const Case& c : cases) {
        clearSettings();
        // A null entry leaves the key out altogether, which is the state of a first start.
        if (c.stored != nullptr) {
            Zevaz::cc::CAppSettings().setString("SelectedTableSkin", c.stored);
        }
        CTableSkinsManager manager(0, false);
        manager.selectStoredSkin(base, def);
        // Each res.xml carries its own "v", so this tells which file was loaded, not just which
        // path was chosen.
        EXPECT_EQ(manager.resLoader().getAttribute("/which", "v"), c.expected)
            << (c.stored != nullptr ? c.stored : "(none)");
    }
    // The way back: setSkin takes the full path, and saveSelection cuts the base off it, so
    // content + "skins/table/green" is stored as "skins/table/green".
    CTableSkinsManager manager(0, false);
    manager.setSkin(skin.content() + "skins/table/green");
    manager.saveSelection(base);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getString("SelectedTableSkin", ""), "skins/table/green");
    // Without this the "green" saved above would still be there and the contains() check below
    // would fail.
    clearSettings();
    // A skin lying in the content folder itself leaves nothing after the base is cut off, and then
    // no key is written.
    skin.writeContent("res.xml", "<skin/>");
    manager.setSkin(base);
    manager.saveSelection(base);
    EXPECT_FALSE(Zevaz::cc::CAppSettings().contains("SelectedTableSkin"));
}

// Key 0 stands in for keys that have no manager of their own. Without key 0 the lookup gives null,
// so callers must create it first.
TEST(SkinsManagerTest, RegistryFallsBackToKeyZeroAndDropsTableManagers) {
    CClientFeltSkinsManager registry;
    EXPECT_EQ(registry.getManager(7), nullptr);
    registry.createManager(0);
    registry.createManager(7);
    // Kept to compare by address: the manager of key 0 has to be the same object after the keyed
    // ones are removed, not a new one.
    CFeltSkinsManager* zero = registry.getManager(0);
    EXPECT_EQ(registry.getManager(8), zero);
    EXPECT_NE(registry.getManager(7), zero);
    registry.removeKeyedManagers();
    EXPECT_EQ(registry.getManager(7), zero);
    EXPECT_EQ(registry.allManagers().size(), 1u);
}

TEST(SkinsManagerTest, BrokenBackgroundSkinLeavesLoadedFalse) {
    SkinFixture skin("client_background", "base");
    CClientBackgroundSkinsManager manager;
    // The folder has no res.xml yet, so loading fails without an exception and shows only in the
    // flag.
    manager.setSkin(skin.root());
    EXPECT_FALSE(manager.loaded);
    skin.write("res.xml", "<skin/>");
    // The path is the same as before, so this also shows that setSkin reads the folder again
    // instead of skipping a path it already holds.
    manager.setSkin(skin.root());
    EXPECT_TRUE(manager.loaded);
}

TEST(SkinsListTest, DefaultFirstThenByteOrder) {
    SkinFixture skin("cards", "base");
    // Written in an order that is neither sorted nor default first. "zeta" and "Zeta" are two
    // folders only where the file system tells case apart.
    for (const char* name : {"zeta", "base", "alpha", "Zeta"}) {
        skin.writeContent(CStringUtf8("skins/cards/") + name + "/description.xml", kDescription);
    }
    // Neither a folder without description.xml nor a loose file beside the folders may turn up in
    // the list.
    skin.writeContent("skins/cards/nodesc/res.xml", "<skin/>");
    skin.writeContent("skins/cards/file.xml", "x");
    CSkinsList list("cards");
    list.load(skin.content());
    std::vector<CStringUtf8> names;
    for (const CSkinInfo& info : list.skins()) {
        names.push_back(lastPathComponent(info.path));
    }
    // "base" leads as the default. The rest go by byte value, so "Z" (0x5A) comes before "a"
    // (0x61).
    EXPECT_EQ(names, (std::vector<CStringUtf8>{"base", "Zeta", "alpha", "zeta"}));
    EXPECT_EQ(list.skins()[0].title, "T");
    // The lookup ignores case: "ALPHA" finds "alpha", at index 2 after "base" (0) and "Zeta" (1).
    EXPECT_EQ(list.findSkinIndex((skin.content() + "skins/cards/ALPHA")), 2);
    EXPECT_EQ(list.defaultSkinPath(), skin.content() + "skins/cards/base");
    EXPECT_EQ(allLanguageNameKeys().size(), 10u);
    // The empty code belongs to English, whose texts carry no suffix. Code that builds a suffix
    // from a row has to allow for it.
    EXPECT_EQ(allLanguageNameKeys()[0].second, "");
}

// The offered languages are trimmed to those the program's texts mark, in their order;
// English stays without a mark. A later trim starts again from every language.
// A language whose texts are there without their mark is not offered, and the log says why;
// a language with no texts at all is left out quietly.
TEST(SkinsListTest, ATranslationWithoutItsMarkIsNamedInTheLog) {
    CStringBundle texts;
    // German has its mark and Russian has two texts without one, so a warning given per text
    // instead of per language would be counted twice below.
    texts.loadFromLines({"K:=English", "K.de:=Deutsch", "lobby.title.ru:=Lobby", "x.ru:=y"});
    vztest::LogCapture log;
    keepLanguagesWithTexts(texts);
    EXPECT_EQ(log.count("Texts of language \"ru\" without their mark \"K.ru\""), 1)
        << log.captured();
    // The shorter pattern would match a warning about another language too, so a count of 1 shows
    // that Russian alone was named.
    EXPECT_EQ(log.count("Texts of language"), 1) << log.captured();
    // Every language offered again for the tests after this one.
    std::vector<CStringUtf8> every;
    for (const auto& row : allLanguageNameKeys())
        every.push_back(CStringUtf8("K.") + row.second);
    CStringBundle all;
    all.loadFromLines(every);
    // The offered languages are state shared by the whole process, so the trim above would
    // otherwise reach into later tests.
    keepLanguagesWithTexts(all);
    EXPECT_EQ(languageNameKeys().size(), allLanguageNameKeys().size());
}

TEST(SkinsListTest, OnlyLanguagesWithTextsAreOffered) {
    // Trims the shared list by a new bundle and returns the codes left. The trim outlasts the
    // call, so languageNameKeys() afterwards still shows the last one.
    const auto codesAfter = [](const std::vector<CStringUtf8>& lines) {
        CStringBundle texts;
        texts.loadFromLines(lines);
        keepLanguagesWithTexts(texts);
        std::vector<CStringUtf8> codes;
        for (const auto& row : languageNameKeys())
            codes.push_back(row.second);
        return codes;
    };
    // A text of the language other than its mark, or a mark spelt otherwise, counts for nothing.
    EXPECT_EQ(
        codesAfter({"K:=English", "K.zh:=zh", "K.de:=Deutsch", "x.ru:=y", "K.RU:=z", "Kcz:=c"}),
        (std::vector<CStringUtf8>{"", "de", "zh"}));
    // Reads the list left by the call above. The marks came as zh, then de, but the rows keep the
    // order of the full table, each name key still beside its code.
    EXPECT_EQ(languageNameKeys()[1].first, "language.deutsch");
    // This leaves English alone, so the last call, which marks every language, can reach the full
    // count only if trimming starts from the full table.
    EXPECT_EQ(codesAfter({}), (std::vector<CStringUtf8>{""}));
    std::vector<CStringUtf8> every;
    for (const auto& row : allLanguageNameKeys())
        every.push_back(CStringUtf8("K.") + row.second);
    EXPECT_EQ(codesAfter(every).size(), allLanguageNameKeys().size());
}

// A description is read whole, however long, and parsed as it stands: a long comment ahead
// of the title must not leave the reader with a cut document.
TEST(SkinsListTest, ALongDescriptionIsReadWhole) {
    SkinFixture skin("cards", "base");
    // 3 * 1024 * 1024 / 2 = 1572864 characters, all inside the XML comment that comes before the
    // title.
    const std::string padding(3 * 1024 * 1024 / 2, 'x');
    skin.writeContent(
        "skins/cards/long/description.xml",
        ("<skin><!-- " + padding + R"( --><title value="Long"/><setup src="s"/></skin>)").c_str());
    CSkinsList list("cards");
    ASSERT_NO_THROW(list.load(skin.content()));
    // Stops the test here on an empty list, as the next line reads the first element.
    ASSERT_EQ(list.skins().size(), 1u);
    EXPECT_EQ(list.skins()[0].title, "Long");
}

TEST(CountryTest, ListLookupsAndFlagRows) {
    using Zevaz::cc::CCountryList;
    const auto country = [](const char* code, const char* name) {
        auto c = std::make_shared<Zevaz::CCountryInfo>();
        c->isoCode = code;
        c->name = name;
        return c;
    };
    CCountryList list;
    // Five entries go in and four are counted. Of the two "DE" entries the later one answers a
    // lookup by code, and the entry without a code cannot be found by name.
    list.fill({country("DE", "Germany"), country("FR", "France"), country("DE", "Deutschland"),
               country("XX", ""), country("", "Nowhere")});
    EXPECT_EQ(list.countries().size(), 4u);
    EXPECT_EQ(list.find("DE")->name, "Deutschland");
    EXPECT_EQ(list.codeByName("france"), "FR");
    EXPECT_EQ(list.findByName("Nowhere"), nullptr);

    SkinFixture skin;
    // Ten cells of 16 x 16 in one column, as the layout's cols and rows describe them.
    skin.writePicture("flags.png", 16, 16 * 10);
    skin.loadLayout(R"(<skin><flags icons="1"><icons cols="1" rows="10"><img src="flags.png"/>
        </icons><rows><row code="de"/><row/><row code="fr" idx="7"/><row code="us"/>
        <row code="??"/></rows></flags></skin>)");
    Zevaz::cc::CCountryTable table;
    table.load(skin.loader(), "/flags", list);
    EXPECT_TRUE(table.hasFlag("DE"));
    EXPECT_TRUE(table.hasFlag("FR"));
    // "us" has a row in the layout, but the country list holds no US, so it gets no flag of its
    // own.
    EXPECT_FALSE(table.hasFlag("US"));
    // Must be checked first: two null pointers would compare equal on the next line and prove
    // nothing.
    ASSERT_NE(table.fallbackFlag(), nullptr);
    EXPECT_EQ(table.flagFor("US"), table.fallbackFlag());
}

TEST(SoundTest, ChoosesTheFileAndVolumeAndNeverBlocks) {
    clearSettings();
    SkinFixture skin;
    skin.write("sounds/error.wav", "RIFF");
    skin.write("sounds/fold.wav", "RIFF");
    skin.loadLayout(R"(<skin><sounds><rpath src="/sounds/"/><sound type="error" sound="error.wav"/>
        <actions><sound type="fold" sound="fold.wav"/></actions></sounds></skin>)");
    class Provider : public Zevaz::cc::CSoundProviderBase {
    public:
        // Each definition ties a place in the skin's sounds node to a sound code. The custom
        // settings are read here too, so they must be stored before a provider is built.
        explicit Provider(CResLoader* loader) : CSoundProviderBase(loader) {
            addDefinition("sound[type=error]", 1);
            addDefinition("actions/sound[type=fold]", 13);
            addDefinition("plain", 30);
            loadCustomSettings();
        }
    };
    // The key uses "error", the type named in the definition of code 1.
    Zevaz::cc::CAppSettings().setInt("Sounds/Custom/error/volume", 33);
    Provider provider(&skin.loader());
    provider.loadSoundFiles();
    Zevaz::cc::setMasterVolume(50);
    CStringUtf8 file;
    int volume = 0;
    ASSERT_TRUE(provider.chooseSound(1, file, volume));
    EXPECT_TRUE(file.endsWith("sounds/error.wav"));
    // The custom volume is scaled by the master volume and cut to a whole number: 33 * 50 / 100 =
    // 16.5, which gives 16.
    EXPECT_EQ(volume, 16);
    EXPECT_EQ(provider.findCustomSetting(30), nullptr);
    EXPECT_FALSE(provider.chooseSound(24, file, volume));  // the wait code: no such sound
    Zevaz::cc::setSoundsMuted(true);
    EXPECT_FALSE(provider.play(13));
    // A muted play() returns before it creates a player.
    EXPECT_EQ(provider.playerCount(), 0u);
    Zevaz::cc::setSoundsMuted(false);
    // Unreadable files: playing them returns at once, with nothing to wait for.
    provider.playActionSound(1);
    provider.play(1);
    // Volume and mute are set by free functions and outlive this provider, so both are put back
    // for later tests.
    Zevaz::cc::setMasterVolume(100);
}

}  // namespace

namespace {

TEST(BackgroundFolderTest, MissingBackgroundSkinFallsBackToBase) {
    SkinFixture skin("client", "base");
    skin.write("res.xml", "<skin/>");
    skin.writeContent("skins/client_background/blue/res.xml", "<skin/>");
    // The folder name of this skin, "blue", is the name the client's loader looks for below. Both
    // managers are shared instances, so the order of these calls matters.
    CClientBackgroundSkinsManager::instance().setSkin(skin.content() +
                                                      "skins/client_background/blue");
    ASSERT_TRUE(CClientBackgroundSkinsManager::instance().loaded);
    CClientSkinsManager::instance().setSkin(skin.root());
    CStringUtf8 name;
    CStringUtf8 folder;
    ASSERT_TRUE(CClientSkinsManager::instance().resLoader().getBackgroundSkinFolder(name, folder));
    // The skin lies in client_background, but the folder looked for is under client_backgrounds,
    // which has no "blue" yet. "base" is given without a check that it exists, as none was written
    // here.
    EXPECT_EQ(name, "base");
    // Relative to the client skin's folder: three steps up from skins/client/base is the content
    // folder.
    EXPECT_EQ(folder, "../../../client_backgrounds/");
    skin.writeContent("client_backgrounds/blue/bg.png", "x");
    // The folder made just now is found without setting a skin again, so the answer is worked out
    // at each call.
    ASSERT_TRUE(CClientSkinsManager::instance().resLoader().getBackgroundSkinFolder(name, folder));
    EXPECT_EQ(name, "blue");
    // A loader that belongs to no client or table manager has no background skin.
    EXPECT_FALSE(skin.loader().getBackgroundSkinFolder(name, folder));
}

}  // namespace
