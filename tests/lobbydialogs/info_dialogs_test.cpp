// The release notes and the disconnection policy windows from the base skin.

#include "controls/web/Banner.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/disconnection/DisconnectionPolicyInfoDialog.h"
#include "lobbydialogs/releasenotes/ReleaseNotesDialog.h"

namespace {

using namespace Zevaz::forms;

// The release notes are built as a local object that the test destroys, while the policy window
// comes from showDisconnectionPolicyInfo, which hands out a single shared instance. For that one
// the test closes the form and then waits until instance() is null, because the window goes away
// only once events have been processed.
class InfoDialogsTest : public vztest::LobbyDialogsTest {};

TEST_F(InfoDialogsTest, ReleaseNotesShowTheirHtmlUnderAFixedCaption) {
    // Declared before the dialog, the host is there when the banner is created and is destroyed
    // after the dialog, as locals go in reverse order.
    vztest::RecordingHost host;
    host.navigate = false;
    CReleaseNotesDialog dialog(model.get(), pump.get(), "<h1>New</h1><p>Faster tables.</p>");
    dialog.setDeleteWhenFinished(false);
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    EXPECT_EQ(dialog.getCaption(), "WHAT'S NEW");
    EXPECT_TRUE(dialog.bannerWindowExists());
    EXPECT_TRUE(dialog.closeButton().window().isCreated());
    dialog.destroyWindow();
}

TEST_F(InfoDialogsTest, TheDisconnectionPolicyOpensOnceAndIsReadOnly) {
    CDisconnectionPolicyInfoDialog* first = showDisconnectionPolicyInfo(model.get(), pump.get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isCreated());
    // A second call while the window is open must return the same pointer, not build another
    // window.
    EXPECT_EQ(showDisconnectionPolicyInfo(model.get(), pump.get()), first);
    EXPECT_TRUE(first->policyText().isReadOnly());
    EXPECT_TRUE(first->closeButton().window().isCreated());
    first->closeForm(0);
    // After this wait the pointer in first must no longer be used.
    ASSERT_TRUE(
        vztest::processUntil([] { return CDisconnectionPolicyInfoDialog::instance() == nullptr; }));
}

// The base skin's policy reads in the language of the moment.
TEST_F(InfoDialogsTest, TheBaseSkinsPolicyReadsInThePlayersLanguage) {
    const struct {
        const char* language;
        const char* caption;
        const char* text;
    } cases[] = {
        {"en", "Disconnection policy",
         "When your connection drops during a hand, your cards are protected for the time bank: "
         "you are folded only when it runs out."},
        {"de", "Regeln bei Verbindungsabbruch",
         "Bricht Ihre Verbindung während einer Hand ab, bleiben Ihre Karten für die Dauer Ihres "
         "Zeitguthabens geschützt: Sie passen erst, wenn es abgelaufen ist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        vztest::ScopedLanguage language(c.language);
        const vztest::ScopedSkinLanguage skinLanguage(c.language);
        CDisconnectionPolicyInfoDialog* dialog =
            showDisconnectionPolicyInfo(model.get(), pump.get());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isCreated());
        kel::base::CStringUtf8 caption;
        dialog->getText(caption);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(dialog->policyText().textRange(0, dialog->policyText().textLength()), c.text);
        dialog->closeForm(0);
        // The window must be gone before the next pass. Otherwise the call for "de" would get the
        // window still open from "en", with its English texts.
        ASSERT_TRUE(vztest::processUntil(
            [] { return CDisconnectionPolicyInfoDialog::instance() == nullptr; }));
    }
}

}  // namespace
