// Bannered web forms: the banner from the skin with its scripts, sizes and page address, the
// page commands of a local fixture page, the image answer, the script texts.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <optional>

#include "controls/form/WidgetForm.h"
#include "dialog_fixture.h"
#include "dialogs/web/BanneredForm.h"
#include "tests/support/LogCapture.h"
#include "tests/support/qt/RunScript.h"
#include "web_fixture.h"

namespace {

// Every Qt message of a scope.
class MessageCapture {
public:
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture anything
    // and has to write to a static list. That list outlives each capture and is emptied here
    // first. While the capture lives, messages are only collected and not passed on to the
    // previous handler.
    MessageCapture() {
        s_messages.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { s_messages << text; });
    }
    // The earlier handler must come back, or later messages would go on filling the list unseen.
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    static QString all() { return s_messages.join(QLatin1Char('\n')); }

private:
    // Shared by all captures, so two of them must not overlap: the inner one would empty the list
    // of the outer one.
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

using kel::base::CStringUtf8;
using vztest::OnSkin;
using Zevaz::forms::CWidgetBanneredDialog;
using Dialog = OnSkin<CWidgetBanneredDialog>;
using Args = std::vector<CStringUtf8>;

// Keeps the result each dialog closed with.
struct ResultHolder : Zevaz::gui::CZevazDialogsHolder {
    void unregisterZevazDialog(Zevaz::gui::IZevazDialog* dialog, const CStringUtf8& key,
                               std::int32_t result) override {
        // The result is noted before the base class does its own bookkeeping, and the call is then
        // passed on unchanged so that lookups by key keep working.
        lastResult = result;
        CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
    }
    // Starts at -1 so that a close with result 0 can be told from no close at all.
    int lastResult = -1;
};

class BanneredFormTest : public vztest::NotificationFixture {
protected:
    // Each node under the root serves one group of tests: /web has a local page and scripts,
    // /pictured takes its size from a picture, /remote has an address with a query, and
    // /bannerless lacks the banner. The files are written before the layout that names them is
    // loaded.
    BanneredFormTest() {
        skin.write("page.html", vztest::kFixturePage);
        skin.writePicture("bg.png", 300, 200);
        skin.loadLayout(R"(<skin><rpath src="/"/>
            <web title="web.caption">
              <banner><pos x="0" y="0" w="320" h="240"/><params url="page.html"/></banner>
              <scripts>
                <script id="echo">first</script>
                <script id="echo">  [%1, %2].join('|')  </script>
                <script>no id</script>
                <script id="blank">   </script>
                <script id="sendImage">zevazPage.sendImage(%1, %2, %3)</script>
                <script id="errorSendImage">zevazPage.errorSendImage(%1, %2)</script>
              </scripts>
            </web>
            <pictured><img src="bg.png"/>
              <banner><pos x="10" y="10" w="100" h="80"/><params url="page.html"/></banner>
            </pictured>
            <remote>
              <banner><pos x="0" y="0" w="100" h="80"/>
                <params url="https://room.invalid/reg?widgetType=old&amp;x=1"/></banner>
            </remote>
            <bannerless><pos x="0" y="0" w="100" h="80"/></bannerless>
            </skin>)");
        skin.loader().setAspectRatio(0);
        // The title attribute of /web holds this key, not the caption itself. The bundle is
        // global, so the destructor takes the text out again.
        globalStrings().bundle.set("web.caption", "Web page");
        pump->resume();
    }
    ~BanneredFormTest() override {
        // A message box left open would be counted by the next test that looks at the open boxes.
        vztest::closeBoxes();
        globalStrings().bundle.remove("web.caption");
    }

    // The dialog gets the fixture's holder, so its registration and its closing result can be
    // checked there. The caller owns the dialog and has to drop it before the fixture's members
    // go.
    std::unique_ptr<Dialog> make(const char* path, const char* widgetType = "") {
        return std::make_unique<Dialog>(skin.loader(), model.get(), pump.get(), path, "", nullptr,
                                        widgetType, &holder);
    }
    // Waits until the fixture page has loaded in the dialog's banner.
    static bool pageReady(Dialog& dialog) {
        // The fixture page defines send; until its script has run, typeof gives another answer.
        // Commands sent from the page before that would be lost.
        return vztest::processUntil(
            [&] { return vztest::runScript(*dialog.banner(), "typeof send") == "function"; });
    }
    static CStringUtf8 pageTitle(Dialog& dialog) {
        return vztest::runScript(*dialog.banner(), "document.title");
    }
    // The answer a page script gives through its callback; the call itself never waits.
    static CStringUtf8 scriptAnswer(Dialog& dialog, const char* id, const Args& args) {
        // The callback shares ownership of the answer because it may still come after the wait
        // below has given up. The optional keeps an empty answer apart from none at all.
        auto answer = std::make_shared<std::optional<CStringUtf8>>();
        dialog.runScript(id, args, [answer](const CStringUtf8& text) { *answer = text; });
        EXPECT_TRUE(vztest::processUntil([&answer] { return answer->has_value(); }));
        return answer->value_or(CStringUtf8("(no answer)"));
    }

    // Members outlive the dialogs, which are locals of the test bodies, so the loader, the host
    // and the holder stay valid until the last dialog is gone.
    vztest::SkinFixture skin;
    vztest::RecordingHost host;
    ResultHolder holder;
};

TEST_F(BanneredFormTest, TheSkinGivesBannerScriptsCaptionAndSizes) {
    auto dialog = make("/web");
    dialog->createTopLevel(nullptr);
    ASSERT_TRUE(dialog->bannerWindowExists());
    EXPECT_EQ(dialog->banner()->bannerWindow()->controlId(), 13501);
    // The later script of an id wins; one without id or with blank text is skipped.
    const Zevaz::forms::IBanneredFormBase::Scripts expected{
        {"echo", "[%1, %2].join('|')"},
        {"errorSendImage", "zevazPage.errorSendImage(%1, %2)"},
        {"sendImage", "zevazPage.sendImage(%1, %2, %3)"}};
    // The text of a script is trimmed: the echo body has two blanks on either side in the layout
    // and none here.
    EXPECT_EQ(dialog->scripts(), expected);
    CStringUtf8 caption;
    dialog->getText(caption);
    EXPECT_EQ(caption, "Web page");
    // Without a skin picture the sizes follow the banner.
    EXPECT_EQ(dialog->sizes().originalSize, Zevaz::scl::CSize(320, 240));
    EXPECT_EQ(dialog->sizes().minSize, Zevaz::scl::CSize(320, 240));
    // A dialog is registered under its layout path.
    EXPECT_EQ(holder.findZevazDialog("/web", false), dialog.get());

    // With one they are the skin's.
    auto pictured = make("/pictured");
    pictured->createTopLevel(nullptr);
    // 300x200 is the size of bg.png; the 100x80 banner inside it no longer counts.
    EXPECT_EQ(pictured->sizes().originalSize, Zevaz::scl::CSize(300, 200));
}

TEST_F(BanneredFormTest, TheWidgetTypeReplacesThePageParameter) {
    host.navigate = false;
    // Names under .invalid never resolve, so this test looks only at the addresses handed over and
    // not at a loaded page.
    auto dialog = make("/remote", "registration");
    dialog->createTopLevel(nullptr);
    // The old widgetType is replaced where it stands and x=1 keeps its place. The &amp; of the
    // layout is a plain & once the XML is read.
    EXPECT_EQ(dialog->banner()->configuredUrl(),
              "https://room.invalid/reg?widgetType=registration&x=1");
    EXPECT_EQ(host.lastSource, dialog->banner()->configuredUrl());
    // A ready client points the page at its address again, and so do new page parameters.
    const int before = host.inits;
    post(6);
    // The notification is delivered through the event loop, hence the wait.
    ASSERT_TRUE(vztest::processUntil([&] { return host.inits > before; }));
    // Counted afresh, so that exactly one more call can be asked of the new parameters. That call
    // is made at once, without a turn of the event loop.
    const int ready = host.inits;
    dialog->setBannerParameters({{"lang", "de"}});
    EXPECT_EQ(host.inits, ready + 1);
    EXPECT_EQ(dialog->banner()->urlParameters().size(), 1u);
}

TEST_F(BanneredFormTest, WithoutAHostTheBannerGetsTheStandardParameters) {
    // With no host set, initBanner has to build the address by itself.
    Zevaz::gui::setWebFormHost(nullptr);
    Zevaz::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    Zevaz::scl::CWidgetBanner banner;
    banner.createControl(&form, Zevaz::scl::CPosition(0, 0, 100, 80), 0, 1);
    banner.setConfiguredUrl("https://room.invalid/page?a=1");
    banner.urlParameters() = {{"extra", "x y"}};
    Zevaz::gui::initBanner(banner, model.get());
    // The address is copied out first, so the checks below do not depend on the banner's window.
    const std::string url = banner.url().c_str();
    banner.destroyWindow();  // before its load timer runs
    // rfind with position 0 is a test for a prefix: the address keeps its own query in front and
    // the other parameters follow after an &.
    EXPECT_EQ(url.rfind("https://room.invalid/page?a=1&", 0), 0u) << url;
    // The blank is escaped as %20, not as a plus sign.
    EXPECT_NE(url.find("extra=x%20y"), std::string::npos) << url;
    EXPECT_NE(url.find("webview=true"), std::string::npos) << url;
    // The fixture's host goes back in place. The checks above are all EXPECT, which do not leave
    // the test, so this line is reached even when one of them fails.
    Zevaz::gui::setWebFormHost(&host);
}

TEST_F(BanneredFormTest, QueryValuesCannotAddParameters) {
    const struct {
        const char* address;
        const char* value;
        const char* expected;
    } cases[] = {
        {"https://a/p", "x", "https://a/p?nick=x"},
        {"https://a/p?nick=old&b=1", "new", "https://a/p?nick=new&b=1"},
        {"https://a/p", "a&admin=1#frag", "https://a/p?nick=a%26admin%3D1%23frag"},
        {"https://a/p", "J\xC3\xB6rg +1", "https://a/p?nick=J%C3%B6rg%20%2B1"},
    };
    // An existing nick is replaced in place, otherwise one is appended with ? in front. The
    // characters & = # are escaped, so "a&admin=1#frag" stays one value. A plus becomes %2B
    // because many servers read a bare one as a blank.
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::gui::setUrlQueryItem(c.address, "nick", c.value), c.expected) << c.value;
}

TEST_F(BanneredFormTest, ScriptArgumentsGoInAsStringLiterals) {
    const struct {
        const char* script;
        Args args;
        const char* expected;
    } cases[] = {
        {"f(%1,%2)", {"a", "b"}, R"(f("a","b"))"},
        {"100%% of %1", {"x"}, R"(100% of "x")"},
        {"%3 and %1", {"a"}, R"(3 and "a")"},
        {"end%", {"a"}, "end"},
        {"as is %1 %%", {}, "as is %1 %%"},
        {"f(%1)", {"');alert(1);('\"\\\n"}, R"(f("');alert(1);('\"\\\n"))"},
    };
    // A placeholder becomes a quoted literal with double quotes, backslashes and line breaks
    // escaped, so an argument cannot end its string. "%%" gives one percent sign. A number without
    // an argument loses only its sign (%3 with one argument leaves 3), and a lone sign at the end
    // is dropped. With no arguments at all the script stays as it is, even its "%%".
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::gui::substituteScriptArguments(c.script, c.args), c.expected) << c.script;

    const struct {
        const char* id;
        bool valid;
    } ids[] = {{"avatar", true}, {"a-b_9", true}, {"", false}, {"a'b", false}, {"a b", false}};
    // Letters, digits, hyphen and underscore pass; an empty id, a quote or a blank does not.
    for (const auto& c : ids)
        EXPECT_EQ(Zevaz::gui::isValidScriptId(c.id), c.valid) << c.id;
}

TEST_F(BanneredFormTest, ScriptsRunInThePage) {
    globalStrings().bundle.set("error-message.operation-failed", "Operation failed");
    auto dialog = make("/web");
    dialog->createTopLevel(nullptr);
    ASSERT_TRUE(pageReady(*dialog));
    // The script that runs is ["a", "b"].join('|').
    EXPECT_EQ(scriptAnswer(*dialog, "echo", {"a", "b"}), "a|b");
    // An unknown id still answers, with an empty text, so no caller is left waiting.
    EXPECT_EQ(scriptAnswer(*dialog, "unknown", {"a"}), "");
    // Eight arguments are more than is accepted, and the error text comes back in place of a
    // script result.
    EXPECT_EQ(scriptAnswer(*dialog, "echo", Args(8, "x")), "Operation failed");
    globalStrings().bundle.remove("error-message.operation-failed");
}

TEST_F(BanneredFormTest, PageCommandsReachTheDialog) {
    auto dialog = make("/web");
    // The chooser stands in for the file dialog, so the test needs no user.
    dialog->setImageChooser([](QImage& image) {
        image = QImage(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        return true;
    });
    dialog->createTopLevel(nullptr);
    dialog->show(true);
    ASSERT_TRUE(pageReady(*dialog));

    // An image for the page's id; the command itself reports false.
    EXPECT_FALSE(dialog->onBannerEvent(dialog->banner(), "select-file?id=avatar"));
    // A different id from the direct call above, so the title shows which command was answered.
    dialog->banner()->postJavaScript("send('select-file?id=avatar2')");
    ASSERT_TRUE(vztest::processUntil(
        [&] { return pageTitle(*dialog) == "image|avatar2|image.jpg|data:image/jpeg;base64,"; }));
    // An id that is no plain name is not answered.
    EXPECT_FALSE(dialog->onBannerEvent(dialog->banner(), "select-file?id=a'%29"));
    // An answer would arrive later through the event loop, so the title is compared only after
    // that has run.
    vztest::settle();
    EXPECT_EQ(pageTitle(*dialog), "image|avatar2|image.jpg|data:image/jpeg;base64,");

    // Page commands never reach the log (nor Qt's messages) with their queries.
    {
        MessageCapture capture;
        vztest::LogCapture log;
        dialog->banner()->postJavaScript("send('select-file?id=avatar&password=hunter2')");
        // Waiting for the answer makes sure the command has been handled before the logs are
        // searched. The bar after the id keeps the earlier avatar2 title from matching.
        ASSERT_TRUE(
            vztest::processUntil([&] { return pageTitle(*dialog).startsWith("image|avatar|"); }));
        EXPECT_FALSE(MessageCapture::all().contains(QLatin1String("hunter2")));
        EXPECT_EQ(log.captured().find("hunter2"), std::string::npos);
    }

    // A cancelled choice without a query: the error script with an empty id.
    globalStrings().bundle.set("dlg.avatar-mngr.err.no-image-selected", "None 'chosen'");
    // The chooser reports success but leaves a null image, which counts as nothing chosen.
    dialog->setImageChooser([](QImage& image) {
        image = QImage();
        return true;
    });
    dialog->banner()->postJavaScript("send('select-file')");
    // The empty field between the bars is the id. The quotes in the text arrive whole because it
    // goes into the script as a literal.
    ASSERT_TRUE(vztest::processUntil([&] { return pageTitle(*dialog) == "error||None 'chosen'"; }));
    globalStrings().bundle.remove("dlg.avatar-mngr.err.no-image-selected");

    // Another banner's close request is ignored; the page's own closes with 0.
    auto other = Zevaz::scl::IBanner::create(0);
    EXPECT_FALSE(dialog->onBannerEvent(other.get(), "on-close"));
    // Gives a wrongly accepted close the time to take effect before the form is checked.
    vztest::settle();
    ASSERT_TRUE(dialog->isCreated());
    dialog->banner()->postJavaScript("send('on-close')");
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog->isCreated(); }));
    EXPECT_EQ(holder.lastResult, 0);
}

TEST_F(BanneredFormTest, APanelClosesOnThePagesRequestOnlyWhenMadeTo) {
    host.navigate = false;
    vztest::TestDialog parent(skin.loader(), model.get(), pump.get(), nullptr, "/pictured");
    parent.createTopLevel(nullptr);
    // Both kinds are made from the same layout, so only the closes flag can explain the
    // difference.
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        Zevaz::gui::IZevazPanel* made = parent.createPanel(
            &parent,
            [&]() -> Zevaz::gui::IZevazPanel* {
                return new OnSkin<Zevaz::forms::CWidgetBanneredPanel>(skin.loader(), model.get(),
                                                                      pump.get(), "/web", closes,
                                                                      nullptr, "", nullptr, "");
            },
            true, false);
        auto* panel = dynamic_cast<Zevaz::forms::CWidgetBanneredPanel*>(made);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->bannerWindowExists());
        panel->showPanel();
        // The request counts as handled in both cases; whether the panel also hides depends on how
        // it was made.
        EXPECT_TRUE(panel->onBannerEvent(panel->banner(), "on-close"));
        EXPECT_EQ(panel->isPanelHidden(), closes);
        // Each panel is deleted before the next round makes another, and while its parent still
        // lives.
        Zevaz::gui::CWidgetZevazDialog::deletePanel(made);
    }
    // Kinds other than widget and QML make no panel.
    EXPECT_EQ(Zevaz::forms::createBanneredPanel(5, model.get(), pump.get(), "/web", true, nullptr,
                                                "", nullptr, ""),
              nullptr);
}

TEST_F(BanneredFormTest, AMissingBannerNodeShowsAnErrorAndKeepsTheForm) {
    globalStrings().bundle.set("error-message.operation-failed", "Operation failed");
    auto dialog = make("/bannerless");
    dialog->createTopLevel(nullptr);
    // The missing node stops the banner alone: the form exists, just without one.
    EXPECT_TRUE(dialog->isCreated());
    EXPECT_FALSE(dialog->bannerWindowExists());
    // The box shows only once the event loop runs, after createTopLevel has returned.
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openBoxes().empty(); }));
    EXPECT_EQ(vztest::openBoxes().front()->windowTitle(), "Vostra Zevaz");
    EXPECT_TRUE(dialog->scripts().empty());
    // Even without a banner the callback is called, with an empty text.
    EXPECT_EQ(scriptAnswer(*dialog, "echo", {}), "");
    // The failure must not leave the shared loader scaled for whatever is laid out next.
    EXPECT_FALSE(skin.loader().isScaled());
    globalStrings().bundle.remove("error-message.operation-failed");
}

}  // namespace
