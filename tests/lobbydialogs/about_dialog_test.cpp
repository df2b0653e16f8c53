// The about box: version lines from the translations, the skin's choice of text block, and
// which links may leave the client.

#include <QDesktopServices>
#include <QUrl>

#include "../skins/skin_fixture.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "game/format/Placeholders.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/about/AboutDialog.h"
#include "services/system/Version.h"
#include "url_spy.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CAboutDialog;

using vztest::UrlSpy;

// The about dialog is checked in three forms: made by IAboutDialog::create on the base skin, as
// CAboutDialog on a small layout written for one test, and as a bare object whose window is never
// created. Labels are compared through shownText, and the addresses that links open are collected
// by a UrlSpy. Where a window is created, the test destroys it itself before the object that owns
// it goes out of scope.
class AboutDialogTest : public vztest::LobbyDialogsTest {};

// The window side of the edit is reached by a dynamic_cast. An edit that is no window at all reads
// as not created, so the EXPECT_FALSE checks pass for it too.
bool isCreated(Zevaz::scl::IRichEdit& edit) {
    auto* window = dynamic_cast<Zevaz::scl::IWindow*>(&edit);
    return window && window->isCreated();
}

TEST_F(AboutDialogTest, TheBaseSkinShowsBothVersionLinesTheTextAndTheLink) {
    std::unique_ptr<Zevaz::forms::IAboutDialog> about =
        Zevaz::forms::IAboutDialog::create(model.get(), pump.get());
    ASSERT_NE(about, nullptr);
    // The unique_ptr owns the dialog, so the dialog must not delete itself as well when it
    // finishes.
    about->form().setDeleteWhenFinished(false);
    about->form().createDialog(nullptr);
    ASSERT_TRUE(about->form().formWindow()->isCreated());
    // The places are numbered by the order of the list, not of the line: %1 is the full version
    // and %2 the short one, so the short version is read first.
    EXPECT_EQ(vztest::shownText(about->versionStatic()),
              Zevaz::fillPlaceholders("Version %2 (build %1)",
                                      {Zevaz::cc::getFullVersion(), Zevaz::cc::getShortVersion()}));
    EXPECT_EQ(vztest::shownText(about->platformVersionStatic()),
              "Platform " + Zevaz::cc::getShortVersion());
    // The text block is the skin's translated label, so that it reads in the player's language.
    EXPECT_FALSE(isCreated(about->richEdit()));
    EXPECT_EQ(vztest::shownText(about->textStatic()),
              "Your way into the poker room.\nPlay fair and have fun.");
    EXPECT_EQ(about->hyperLink().currentUrl(), "https://vostrazevaz.example/");

    // The spy has to exist before the click. Comparing the whole list also shows that one click
    // opens the address once.
    UrlSpy spy;
    about->hyperLink().click();
    EXPECT_EQ(spy.opened, QStringList{"https://vostrazevaz.example/"});
    about->form().formWindow()->show(true);
    screenshot(about->form().formWindow()->qtWidget(), "about_box.png");
    about->form().formWindow()->destroyWindow();
}

// Every text of the base skin's box is in the language of the moment.
TEST_F(AboutDialogTest, TheBaseSkinsBoxReadsInGerman) {
    // Both languages are set before the dialog is created and stay set until the end of the test,
    // so creation and reading happen in German.
    vztest::ScopedLanguage german("de");
    const vztest::ScopedSkinLanguage skinGerman("de");
    std::unique_ptr<Zevaz::forms::IAboutDialog> about =
        Zevaz::forms::IAboutDialog::create(model.get(), pump.get());
    ASSERT_NE(about, nullptr);
    about->form().setDeleteWhenFinished(false);
    about->form().createDialog(nullptr);
    ASSERT_TRUE(about->form().formWindow()->isCreated());
    EXPECT_EQ(vztest::shownText(about->platformVersionStatic()),
              "Plattform " + Zevaz::cc::getShortVersion());
    EXPECT_EQ(vztest::shownText(about->textStatic()),
              "Ihr Weg in den Pokerraum.\nSpielen Sie fair und haben Sie Spaß.");
    about->form().formWindow()->destroyWindow();
}

// The layout offers a label and a rich edit at the same place, and only the label may be created.
// It has no version label and no link, and the dialog must still be created without them.
TEST_F(AboutDialogTest, AStaticTextBeatsTheRichEditAndTheVersionFallsBackToTheFullOne) {
    vztest::SkinFixture skin;
    skin.writePicture("bg.png", 300, 200);
    skin.loadLayout(R"(<skin><rpath src="/"/><about><img src="bg.png"/>
        <lbl-platform-version><pos x="0" y="0" w="300" h="20"/></lbl-platform-version>
        <lbl-re><pos x="0" y="30" w="300" h="60"/></lbl-re>
        <re><pos x="0" y="30" w="300" h="60"/><text>rich</text></re>
        <btn-ok><pos x="100" y="160" w="80" h="30"/></btn-ok>
        </about></skin>)");
    skin.loader().setAspectRatio(0);
    vztest::OnSkin<CAboutDialog> about(skin.loader(), model.get(), pump.get());
    about.createDialog(nullptr);
    ASSERT_TRUE(about.isCreated());
    EXPECT_FALSE(about.versionStatic().window().isCreated());
    // No version line: the platform line carries the full version, and without its template
    // (no translations on this skin) it stands alone.
    EXPECT_EQ(vztest::shownText(about.platformVersionStatic()), Zevaz::cc::getFullVersion());
    EXPECT_TRUE(about.textStatic().window().isCreated());
    EXPECT_FALSE(isCreated(about.richEdit()));
    EXPECT_FALSE(about.hyperLink().linkWindow().isCreated());
    about.destroyWindow();
}

TEST_F(AboutDialogTest, OnlyWebAndMailAddressesOpen) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://vostrazevaz.example/help", true},
        {"http://vostrazevaz.example", true},
        {"mailto:help@vostrazevaz.example", true},
        {"HTTPS://vostrazevaz.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://vostrazevaz.example/", false},
        {"https:///no-host", false},
        {"mailto:", false},
        {"relative/page.html", false},
        {"", false},
    };
    CAboutDialog about(model.get(), pump.get());
    UrlSpy spy;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // One spy serves the whole loop, so its list is emptied to make the count below belong to
        // this case alone.
        spy.opened.clear();
        EXPECT_EQ(Zevaz::scl::isOpenableExternalUrl(QUrl(QString::fromUtf8(c.url))), c.opens);
        EXPECT_TRUE(about.onRichEditLinkClicked(nullptr, c.url));  // never left to the edit
        EXPECT_EQ(spy.opened.size(), c.opens ? 1 : 0);
    }
}

}  // namespace
