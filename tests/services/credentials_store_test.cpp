/*
 * Covers saved logins, the local file store and two small text helpers. The credential tests write
 * through one object and read through a new one, so what they see comes from the settings and not
 * from memory; some change the stored values in between. The store tests work in temporary folders
 * and follow a name from its path through import to deletion. Path building can create folders,
 * even on a const store.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>

#include "base/text/Exceptions.h"
#include "services/account/SavedCredentials.h"
#include "services/files/LocalFileStore.h"
#include "services/files/TextHelpers.h"
#include "services/settings/AppSettings.h"
#include "services_test_support.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;
using Zevaz::cc::CLocalFileStore;
using Zevaz::cc::CSavedCredentials;

namespace {

class SavedCredentialsTest : public ::testing::Test {
protected:
    // Starts each test with empty settings, so no saved login carries over from another.
    void SetUp() override { vztest::clearUserSettings(); }

    static CSavedCredentials full() {
        CSavedCredentials c;
        c.nick = "alice";
        c.password = "p@ss wörd";
        c.saveNick = true;
        c.savePassword = true;
        c.guestNick = "guest7";
        c.guestPassword = "guestpw";
        return c;
    }
    static CSavedCredentials loaded() {
        CSavedCredentials c;
        c.load();
        return c;
    }
};

TEST_F(SavedCredentialsTest, RoundTripsAllSixValuesWithoutStoringPasswordsInClear) {
    full().save();
    const CSavedCredentials c = loaded();
    EXPECT_EQ(c.nick, "alice");
    EXPECT_EQ(c.password, "p@ss wörd");
    EXPECT_TRUE(c.saveNick);
    EXPECT_TRUE(c.savePassword);
    EXPECT_EQ(c.guestNick, "guest7");
    EXPECT_EQ(c.guestPassword, "guestpw");

    CAppSettings settings;
    const QByteArray file = [&] {
        // Synced before the raw file is read, so the search below looks at the values as written.
        settings.sync();
        QFile f(Zevaz::cc::toQString(settings.fileName()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Searches for the ASCII start of the password, because the file might hold the "ö" in another
    // encoding and hide a match.
    EXPECT_FALSE(file.contains("p@ss"));
    EXPECT_FALSE(file.contains("guestpw"));
}

TEST_F(SavedCredentialsTest, FlagsDecideWhatIsKeptAndPasswordsNeedTheirNick) {
    CSavedCredentials c = full();
    c.saveNick = false;  // the password is still written, under the in-memory nick
    c.save();
    CAppSettings settings;
    EXPECT_FALSE(settings.contains("UserNick"));
    EXPECT_TRUE(settings.contains("UserPwd"));
    CSavedCredentials back = loaded();
    EXPECT_EQ(back.nick, "");
    // The stored password can't be used without its nick, so it loads as empty.
    EXPECT_EQ(back.password, "");
    EXPECT_EQ(back.guestPassword, "guestpw");  // the guest pair does not depend on the flags

    c = full();
    // The earlier save left these keys in the settings, so this one must delete them, not merely
    // skip them. An empty guest nick drops the guest password too, although that is still set.
    c.savePassword = false;
    c.guestNick = "";
    c.save();
    EXPECT_FALSE(settings.contains("UserPwd"));
    EXPECT_FALSE(settings.contains("GuestUserNick"));
    EXPECT_FALSE(settings.contains("GuestUserPwd"));
    back = loaded();
    EXPECT_EQ(back.nick, "alice");
    EXPECT_EQ(back.password, "");
}

TEST_F(SavedCredentialsTest, APasswordSavedUnderAnotherNickOrDamagedIsNotUsed) {
    full().save();
    CAppSettings settings;
    // Changing just the stored nick leaves the password bytes intact, yet they no longer belong to
    // that nick and load as empty.
    settings.setString("UserNick", "mallory");
    EXPECT_EQ(loaded().password, "");

    settings.setString("UserNick", "alice");
    settings.setByteArray("UserPwd", "\x01\x02garbage-bytes!!", 16);
    const CSavedCredentials c = loaded();
    EXPECT_EQ(c.password, "");
    // Damage to one password does not spoil the other.
    EXPECT_EQ(c.guestPassword, "guestpw");
}

TEST(LocalFileStoreTest, PlainNamesGoToChecksumFoldersAndOwnFoldersAreKept) {
    vztest::TempFolder dir;
    EXPECT_EQ(CLocalFileStore::checksumFolder("abc"), "013");
    const CLocalFileStore store(dir.path());
    // A bare name is placed in a folder derived from its checksum, while a name with its own
    // folder keeps it. The "." in "./x.png" does not count as such a folder.
    EXPECT_EQ(store.makeLocalFilePath("abc", false), dir / "013/abc");
    EXPECT_EQ(store.makeLocalFilePath("12/34567.png", false), dir / "12/34567.png");
    EXPECT_TRUE(QDir(Zevaz::cc::toQString(dir / "12")).exists());
    const CStringUtf8 dotted = store.makeLocalFilePath("./x.png", false);
    EXPECT_EQ(dotted, dir / (CLocalFileStore::checksumFolder("./x.png") + "/./x.png").c_str());

    // With true the file must exist, otherwise the path comes back empty. The checksum folder is
    // created all the same.
    EXPECT_EQ(store.makeLocalFilePath("absent.png", true), "");
    EXPECT_TRUE(
        QDir(Zevaz::cc::toQString(dir / CLocalFileStore::checksumFolder("absent.png").c_str()))
            .exists());
    EXPECT_FALSE(store.fileExists("absent.png"));
    EXPECT_EQ(store.fileUrl("absent.png"), "");

    // Three ways out of the store: a parent folder, an absolute path, and one that enters a folder
    // and then climbs two levels.
    for (const char* bad : {"../x.png", "/etc/passwd", "a/../../x"}) {
        EXPECT_THROW(store.makeLocalFilePath(bad, false), kel::base::EOSError) << bad;
    }
}

TEST(LocalFileStoreTest, ConstructionImportAndDeletion) {
    vztest::TempFolder dir;
    // Caught by hand because the message is checked as well. FAIL leaves the test if nothing is
    // thrown.
    try {
        CLocalFileStore missing(dir / "missing");
        FAIL();
    } catch (const kel::base::EOSError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Directory doesn't exist - '" + std::string((dir / "missing").c_str()) + "'");
    }
    QDir().mkpath(Zevaz::cc::toQString(dir / "store"));
    const CLocalFileStore store(dir / "store");
    EXPECT_EQ(store.folder(), dir / "store/");

    vztest::writeFile(dir / "pic.png", "PNG");
    // An empty target name stores the file under its own name. Importing onto an existing name
    // throws and does not overwrite.
    store.importFile(dir / "pic.png", "");
    EXPECT_TRUE(store.fileExists("pic.png"));
    EXPECT_EQ(store.fileUrl("pic.png"), "file://" + store.makeLocalFilePath("pic.png", true));
    EXPECT_THROW(store.importFile(dir / "pic.png", "pic.png"), kel::base::EOSError);
    EXPECT_THROW(store.importFile(dir / "nothing.png", ""), kel::base::EOSError);

    const CStringUtf8 stored = store.makeLocalFilePath("pic.png", true);
    ::chmod(stored.c_str(), 0400);
    // The file was just made read-only, and deletion must work regardless.
    store.deleteFile("pic.png");
    EXPECT_FALSE(store.fileExists("pic.png"));
    EXPECT_NO_THROW(store.deleteFile("pic.png"));  // a missing file is no failure
}

TEST(TextHelpersTest, PercentRules) {
    EXPECT_EQ(Zevaz::cc::replaceArg1("path/%1/x", "42"), "path/42/x");
    EXPECT_EQ(Zevaz::cc::replaceArg1("100%", "x"), "100");
    // Read from the left, "%%" gives "%", "%2" loses its percent sign and gives "2", and "%1"
    // gives "a". A lone percent sign at the end is dropped, as in "100%".
    EXPECT_EQ(Zevaz::cc::replaceArg1("%%%2%1", "a"), "%2a");
    // An unknown key serves as its own text, and the number is still filled in.
    EXPECT_EQ(Zevaz::cc::translateWithNumber("no.such.key %1", -7), "no.such.key -7");
}

}  // namespace
