// The game report window: the white background rule, saving, and the locked-down view.

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

#include "datamodel/model/Protocol.h"
#include "handhistory/report/ReportSkinnableDialog.h"
#include "handhistory/report/ReportView.h"
#include "history_fixture.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/TempDir.h"

namespace vztest {
namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CReportSkinnableDialog;
using Zevaz::forms::prepareReportHtml;

// Attribute names are matched in either case, so BGCOLOR and STYLE both keep a tag unchanged, even
// a style that sets no background. The tag name itself is matched in lower case only, and a tag
// without its closing bracket is left as it is.
TEST(ReportHtml, BodyTagsGetAWhiteBackgroundOnlyWhenTheyHaveNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>no body</p>", "<p>no body</p>"},
        {"<html><body><p>x</p></body></html>",
         "<html><body style=\"background-color: white\"><p>x</p></body></html>"},
        {"<body class=\"a\">", "<body class=\"a\" style=\"background-color: white\">"},
        {"<body BGCOLOR=\"#000\">", "<body BGCOLOR=\"#000\">"},
        {"<body STYLE=\"color: red\">", "<body STYLE=\"color: red\">"},
        {"<BODY>", "<BODY>"},
        {"<body", "<body"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(prepareReportHtml(in), out) << in;
}

class SavingReport : public CReportSkinnableDialog {
public:
    using CReportSkinnableDialog::CReportSkinnableDialog;
    // What the replaced file chooser returns; an empty string stands for a cancelled choice.
    QString answer;
    QString askedFilters;
    // Overwritten by each request, so a check after several saves sees the last one.
    QString askedStart;
    std::vector<CStringUtf8> errors;

protected:
    QString chooseFileName(const QString& filters, const QString&, const QString& start) override {
        askedFilters = filters;
        askedStart = start;
        return answer;
    }
    void reportError(const CStringUtf8& text) override { errors.push_back(text); }
};

class ReportTest : public LobbyDialogsTest {
protected:
    // The switch is a free function and outlives any one dialog, so TearDown puts it back for
    // whatever runs next. With it off, the view is the QTextBrowser that the first test casts to.
    void SetUp() override { Zevaz::forms::setReportViewUsesWebEngine(false); }
    void TearDown() override { Zevaz::forms::setReportViewUsesWebEngine(true); }
    static std::unique_ptr<Zevaz::CMessage> report(const char* html) {
        auto message = Zevaz::cdm::newMessage(53);
        message->set(Zevaz::keys::GameReport::html, html);
        return message;
    }
};

// The body tag has no attributes, so the dialog is free to add a page style to it. Of the three
// links, only the first is a web address.
const char kReport[] =
    "<html><body><h3>Hand #123456</h3><p>Seat 1: Alice (10.00)</p><p>Seat 2: Bob (7.50)</p>"
    "<p><a href=\"https://vostrazevaz.example/hand\">Room</a> "
    "<a href=\"file:///etc/passwd\">local</a> <a href=\"zevaz://logout\">command</a></p>"
    "</body></html>";

TEST_F(ReportTest, ShowsTheReportAndSavesItAsChosen) {
    CTempDir dir;
    auto message = report(kReport);
    SavingReport dialog(model.get(), pump.get(), *message);
    // The dialog is a local variable, so it must not delete itself when it finishes;
    // destroyWindow() at the end takes the window down instead.
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    dialog.show(true);
    settle();
    auto* browser = qobject_cast<QTextBrowser*>(dialog.view());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Hand #123456"));
    // With openLinks on, the browser would follow a clicked link by itself, before the client
    // could decide whether to let it through.
    EXPECT_FALSE(browser->openLinks());
    screenshot(dialog.qtWidget(), "game_report.png");

    struct Case {
        // A name without an extension gets ".html"; one that has an extension, even ".txt", is
        // written exactly as chosen.
        std::string chosen;
        std::string written;
    };
    const Case cases[] = {{dir.file("plain"), dir.file("plain.html")},
                          {dir.file("kept.htm"), dir.file("kept.htm")},
                          {dir.file("notes.txt"), dir.file("notes.txt")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialog.answer = QString::fromStdString(c.chosen);
        dialog.saveButton().click();
        QFile file(QString::fromStdString(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file holds the page as the dialog prepared it, with any style it added, and not the
        // HTML as it came in the message.
        EXPECT_EQ(file.readAll(), QByteArray(dialog.html().c_str()));
        // The mask keeps two read bits, so 0 means that neither the group nor other users may read
        // the saved report.
        EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
    EXPECT_TRUE(dialog.askedFilters.endsWith("Web page (*.html)"));
    EXPECT_TRUE(dialog.askedFilters.startsWith("All files (*.*);;"));
    EXPECT_TRUE(dialog.askedStart.endsWith("*.html"));
    EXPECT_TRUE(dialog.errors.empty());

    // A cancelled chooser writes nothing; an unwritable place is reported.
    dialog.answer.clear();
    dialog.saveButton().click();
    dialog.answer = QString::fromStdString(dir.file("missing/folder/report.html"));
    dialog.saveButton().click();
    // One error for two clicks: the cancelled choice adds none, and the path whose folders do not
    // exist adds one.
    EXPECT_EQ(dialog.errors.size(), 1u);
    dialog.destroyWindow();
}

// The dark program shows a report without colours of its own in its skin's page colours and
// font, not as a white page in the browser's serif; saved the same way.
TEST_F(ReportTest, AReportWithoutColoursReadsInTheSkinsColoursAndFont) {
    CTempDir dir;
    auto message = report(kReport);
    SavingReport dialog(model.get(), pump.get(), *message);
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    const std::string html = dialog.html().c_str();
    EXPECT_NE(html.find("<body style=\"background-color: #1E2329; color: #E8ECEF; font-family: "
                        "'Arial', sans-serif; font-size: 10pt\">"),
              std::string::npos)
        << html;
    dialog.answer = QString::fromStdString(dir.file("dark.html"));
    dialog.saveButton().click();
    QFile file(QString::fromStdString(dir.file("dark.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), html);
    // A skin face that is no plain name stays out of the page.
    Zevaz::scl::CFontInfo odd;
    // The quote in this name would end the font value early and let a second background rule
    // follow. The expected style drops the font family altogether but keeps colour and size.
    odd.setFace("x'; background: url(evil)");
    // Read as alpha, red, green, blue this would be blue; the expected #FF0000 shows that the
    // font's colour uses a different byte order.
    odd.setColor(0xFF0000FF);
    EXPECT_EQ(Zevaz::forms::reportPageStyle("#FFFFFF", odd),
              "background-color: #FFFFFF; color: #FF0000; font-size: 10pt");
    dialog.destroyWindow();
}

TEST_F(ReportTest, OnlyWebLinksLeaveTheClient) {
    // "https:relative" has a web scheme but no host, so a check of the scheme alone would let it
    // through.
    for (const char* url : {"file:///etc/passwd", "zevaz://logout", "javascript:alert(1)",
                            "https:relative", "ftp://example.org/"})
        EXPECT_FALSE(Zevaz::forms::openReportLinkExternally(QUrl(url))) << url;
}

TEST_F(ReportTest, TwoReportsOpenTwoWindowsThatDeleteThemselves) {
    auto first = report("<body>one</body>");
    auto second = report("<body>two</body>");
    CReportSkinnableDialog* a = Zevaz::forms::openReportWindow(model.get(), pump.get(), *first);
    CReportSkinnableDialog* b = Zevaz::forms::openReportWindow(model.get(), pump.get(), *second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The dialog may be deleted once its close button is clicked, so from then on the pointer is
    // only passed to isLiveDialog and not dereferenced here.
    Zevaz::gui::IZevazDialog* gone = b;
    b->closeButton().click();
    settle();
    EXPECT_FALSE(Zevaz::gui::IZevazDialog::isLiveDialog(gone));
    // This window deletes itself too, so it has to be closed here, with settle() after it, or it
    // would stay open beyond the test.
    a->closeForm(0);
    settle();
}

}  // namespace
}  // namespace vztest
