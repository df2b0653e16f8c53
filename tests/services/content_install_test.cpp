/*
 * Runs the content installation and the update steps against temporary folders. Installing copies
 * shipped files into the data folder and decides by modification time which existing ones to
 * replace. For updates, a downloaded file or package becomes a list of moves, which is encoded as
 * arguments for a helper run; the helper renames the files and starts the client with a launch
 * token. The starters are lambdas that record their arguments, so no other process is launched.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <map>

#include "base/text/Exceptions.h"
#include "services/crypto/LaunchToken.h"
#include "services/settings/AppSettings.h"
#include "services/update/ContentInstall.h"
#include "services_test_support.h"
#include "zip_test_support.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CUpdateMove;

namespace {

// Whole seconds are enough, since the tests set times through setMtime, which also works in
// seconds.
qint64 mtime(const CStringUtf8& path) {
    return QFileInfo(Zevaz::cc::toQString(path)).lastModified().toSecsSinceEpoch();
}

void setMtime(const CStringUtf8& path, qint64 seconds) {
    Zevaz::cc::changeFileModificationTime(path, QDateTime::fromSecsSinceEpoch(seconds));
}

TEST(ContentInstallTest, CopiesMissingAndOlderFilesAndKeepsNewerOnes) {
    vztest::TempFolder root;
    const CStringUtf8 shipped = root / "shipped/";
    const CStringUtf8 content = root / "data/content/";
    QDir().mkpath(Zevaz::cc::toQString(shipped + "skins/base"));
    vztest::writeFile(shipped + "strings.txt", "shipped strings");
    vztest::writeFile(shipped + "Loader.ini", "shipped manifest");
    vztest::writeFile(shipped + "skins/base/res.xml", "shipped res");
    // Fixed times make the older and newer comparisons independent of when the test runs.
    setMtime(shipped + "strings.txt", 1700000000);
    setMtime(shipped + "Loader.ini", 1700000000);

    // Removes any stored revision first, so that the "0" read after the first installation does
    // not come from an earlier run.
    vztest::clearUserSettings();
    Zevaz::cc::installContent(shipped, content);
    EXPECT_EQ(vztest::readFile(content + "skins/base/res.xml"), "shipped res");
    // The copy takes over the shipped file's time. With the time of copying instead, it would look
    // newer than a later shipped version and might not be replaced.
    EXPECT_EQ(mtime(content + "strings.txt"), 1700000000);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getString("LastRunningRevision", "0"), "0");

    // The data folder's own newer file stays; an older one is replaced; a deleted one returns.
    vztest::writeFile(content + "strings.txt", "player's newer strings");
    // 100 seconds newer than the shipped file, so this one must survive. Loader.ini below gets a
    // time well before the shipped one and must be replaced.
    setMtime(content + "strings.txt", 1700000100);
    vztest::writeFile(content + "Loader.ini", "older manifest");
    setMtime(content + "Loader.ini", 1600000000);
    QFile::remove(Zevaz::cc::toQString(content + "skins/base/res.xml"));
    vztest::writeFile(content + "extra.txt", "only in the data folder");
    // A known value stored beforehand makes it visible that the second installation writes this
    // setting.
    Zevaz::cc::CAppSettings().setString("LastRunningRevision", "17");

    Zevaz::cc::installContent(shipped, content);
    EXPECT_EQ(vztest::readFile(content + "strings.txt"), "player's newer strings");
    EXPECT_EQ(vztest::readFile(content + "Loader.ini"), "shipped manifest");
    EXPECT_EQ(mtime(content + "Loader.ini"), 1700000000);
    EXPECT_EQ(vztest::readFile(content + "skins/base/res.xml"), "shipped res");
    // Installing adds and replaces files but does not remove one that has no shipped counterpart.
    EXPECT_EQ(vztest::readFile(content + "extra.txt"), "only in the data folder");
    EXPECT_EQ(Zevaz::cc::CAppSettings().getString("LastRunningRevision", "0"), "13a3eaf3");
}

TEST(ContentInstallTest, MissingShippedContentStillCreatesTheContentFolder) {
    vztest::TempFolder root;
    Zevaz::cc::installContent(root / "none/", root / "content/");
    EXPECT_TRUE(QDir(Zevaz::cc::toQString(root / "content")).exists());
    // The folder alone is not an installation: the check fails until Loader.ini exists. An empty
    // Loader.ini is enough, as the next step shows.
    EXPECT_THROW(Zevaz::cc::checkInstallation(root / "content/"),
                 kel::base::EIncorrectVersionError);
    vztest::writeFile(root / "content/Loader.ini", "");
    EXPECT_NO_THROW(Zevaz::cc::checkInstallation(root / "content/"));
    // Removes the folder itself, not just the files in it.
    Zevaz::cc::clearContent(root / "content/");
    EXPECT_FALSE(QDir(Zevaz::cc::toQString(root / "content")).exists());
}

TEST(ContentInstallTest, PackageMovesNameEachUnpackedFileAndItsTarget) {
    vztest::TempFolder root;
    // Not a package, so the download is one file and gives one move. The file a.tmp is never
    // created here, so building the list does not depend on it.
    const std::vector<CUpdateMove> single =
        Zevaz::cc::prepareUpdateMoves(root / "a.tmp", root / "a", false);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].target, root / "a");

    ASSERT_TRUE(vztest::makeRawZip(root / "pkg.zip", {{"x.so", "X"}, {"lib/y.so", "Y"}}));
    // Entries are unpacked beside the package with ".tmp" added: lib/y.so becomes lib/y.so.tmp and
    // is later renamed to lib/y.so. The moves follow the order in the archive, and the package is
    // deleted afterwards.
    const std::vector<CUpdateMove> moves =
        Zevaz::cc::prepareUpdateMoves(root / "pkg.zip", root / "pkg", true);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].source, root / "lib/y.so.tmp");
    EXPECT_EQ(moves[1].target, root / "lib/y.so");
    EXPECT_FALSE(vztest::exists(root / "pkg.zip"));

    vztest::writeFile(root / "bad.zip", "damaged");
    EXPECT_THROW(Zevaz::cc::prepareUpdateMoves(root / "bad.zip", root / "bad", true),
                 kel::base::ELogicError);
}

TEST(ContentInstallTest, RestartHelperRenamesOnlyDownloadsAndStartsTheClientWithAToken) {
    vztest::TempFolder root;
    vztest::writeFile(root / "client.tmp", "new client");
    vztest::writeFile(root / "client", "old client");
    // Spaces and a semicolon in the name would split or end a shell command. The file must still
    // arrive under its exact name, so the arguments have to stay separate strings.
    vztest::writeFile(root / "lib name with spaces;rm -rf.so.tmp", "new lib");
    vztest::writeFile(root / "victim", "keep me");
    const std::vector<CUpdateMove> moves = {
        {root / "client.tmp", root / "client"},
        {root / "lib name with spaces;rm -rf.so.tmp", root / "lib name with spaces;rm -rf.so"},
        {root / "client", root / "victim"}};  // not a download: refused

    std::vector<CStringUtf8> helperArgs;
    CStringUtf8 helperProgram;
    ASSERT_TRUE(Zevaz::cc::runRestartBatch(
        moves, [&](const CStringUtf8& program, const std::vector<CStringUtf8>& arguments) {
            helperProgram = program;
            helperArgs = arguments;
            return true;
        }));
    EXPECT_TRUE(helperProgram.endsWith("/VostraZevaz"));
    // Two leading arguments are followed by a source and a target for each move, so three moves
    // give 2 + 2 * 3 = 8.
    ASSERT_EQ(helperArgs.size(), 2u + 2 * moves.size());
    EXPECT_EQ(helperArgs[0], "--apply-update");

    // The helper runs with exactly those arguments; the caller (this process) is not waited
    // for, as it would be for another process.
    std::vector<const char*> argv{"VostraZevaz"};
    for (const CStringUtf8& a : helperArgs) {
        argv.push_back(a.c_str());
    }
    ASSERT_TRUE(Zevaz::cc::isUpdateHelperCall(static_cast<int>(argv.size()), argv.data()));
    std::vector<CStringUtf8> clientArgs;
    const int code = Zevaz::cc::runUpdateHelper(
        static_cast<int>(argv.size()), argv.data(),
        [&](const CStringUtf8&, const std::vector<CStringUtf8>& arguments) {
            clientArgs = arguments;
            return true;
        });
    // The refused move sets the exit code but does not stop the rest: both downloads are renamed
    // and the client is still started.
    EXPECT_EQ(code, 1);  // one move was refused
    EXPECT_EQ(vztest::readFile(root / "client"), "new client");
    EXPECT_EQ(vztest::readFile(root / "lib name with spaces;rm -rf.so"), "new lib");
    EXPECT_EQ(vztest::readFile(root / "victim"), "keep me");
    ASSERT_EQ(clientArgs.size(), 1u);
    ASSERT_TRUE(clientArgs[0].startsWith("-s="));
    // Skips the three characters of "-s=" to reach the token, which is checked against the current
    // time.
    EXPECT_TRUE(Zevaz::cc::isLaunchTokenValid(CStringUtf8(clientArgs[0].c_str() + 3)));
}

}  // namespace
