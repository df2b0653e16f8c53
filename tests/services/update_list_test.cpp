/*
 * Lays out a small installation in a temporary folder and runs the update functions on it. The
 * central path is a pending list that names files and revisions, a download beside each target
 * under the same name plus ".tmp", and applyUpdateFileList, which puts the downloads in place and
 * drops finished entries from the map it is given. The list on disk and that map are separate, so
 * tests check both after a run. Further tests unpack archives directly, read the record of
 * installed packages, and kill an installing process part-way.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>

#include <string>

#include "services/update/ContentPackages.h"
#include "services/update/UpdateFileList.h"
#include "services_test_support.h"
#include "tests/support/TestPaths.h"
#include "zip_test_support.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CInstallFolders;
using Zevaz::cc::SectionMap;

namespace {

// An installation in a temporary folder: the application folder, the content folder and the
// pending list, with helpers to lay out downloaded files.
class UpdateListTest : public ::testing::Test {
protected:
    // The folder paths end in a slash because app() and content() append the name by plain
    // concatenation. Making the content folder also makes "data", where the list file is written.
    UpdateListTest() {
        folders.applicationFolder = root / "app/";
        folders.contentFolder = root / "data/content/";
        folders.updateListPath = root / "data/update.filelist";
        QDir().mkpath(Zevaz::cc::toQString(folders.applicationFolder));
        QDir().mkpath(Zevaz::cc::toQString(folders.contentFolder));
    }

    CStringUtf8 app(const char* name) const { return folders.applicationFolder + name; }
    CStringUtf8 content(const char* name) const { return folders.contentFolder + name; }

    void writeList(const std::string& text) { vztest::writeFile(folders.updateListPath, text); }
    // Starts from empty maps on each call and drops the version sections. That matters because
    // reading merges into whatever the maps already hold.
    SectionMap readList() {
        SectionMap files;
        SectionMap versions;
        Zevaz::cc::readUpdateFileList(folders.updateListPath, files, versions);
        return files;
    }

    vztest::TempFolder root;
    CInstallFolders folders;
};

TEST_F(UpdateListTest, ReadingSkipsMalformedLinesAndKeepsTheLargerRevision) {
    // The lines mix line endings, blanks around names and numbers, comments, and values that are
    // not revisions: "12abc", "abc" and a number too large for 32 bits. The closing second
    // [Content] block is left out of the expected result as well, so a section that comes back
    // later in the file adds nothing.
    writeList(
        "; manifest\r\n"
        "[Version]\n"
        "Major=3\n"
        "[Content]\r\n"
        "   ; a comment after blanks\n"
        "  strings.txt  =  12  \r\n"
        "skins/base/res.xml=4\n"
        "strings.txt=7\n"
        "letters=12abc\n"
        "onlyletters=abc\n"
        "huge=99999999999\n"
        "no equals sign\n"
        "\n"
        "[App]\n"
        "VostraZevaz=-5\n"
        "[Content]\n"
        "second-block=1\n");
    SectionMap files;
    SectionMap versions;
    // Reading merges by the larger revision in both directions: this 9 survives the 4 in the list,
    // and strings.txt stays at 12 although a later line says 7.
    files["Content"]["skins/base/res.xml"] = 9;  // already known with a larger revision
    EXPECT_EQ(Zevaz::cc::readUpdateFileList(folders.updateListPath, files, versions), 0);

    const Zevaz::cc::FileRevisionMap expectedContent = {{"strings.txt", 12},
                                                        {"skins/base/res.xml", 9}};
    EXPECT_EQ(files["Content"], expectedContent);
    EXPECT_EQ(files["App"], (Zevaz::cc::FileRevisionMap{{"VostraZevaz", -5}}));
    EXPECT_TRUE(files["App-Linux64"].empty());
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(versions["Version"], (Zevaz::cc::FileRevisionMap{{"Major", 3}}));
    EXPECT_EQ(versions.size(), 2u);

    // A list that does not exist leaves both maps without even an empty section.
    SectionMap none;
    SectionMap noVersions;
    Zevaz::cc::readUpdateFileList(root / "missing", none, noVersions);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(noVersions.empty());
}

TEST_F(UpdateListTest, WrittenListReadsBackAndIsPrivate) {
    SectionMap sections;
    sections["App"]["VostraZevaz"] = 3;
    // Negative revisions are ordinary values here: they are written with their sign and read back
    // unchanged.
    sections["Content"]["strings.txt"] = -2;
    sections["App-Linux64"];  // empty sections are not written
    Zevaz::cc::writeUpdateFileList(folders.updateListPath, sections);
    EXPECT_EQ(vztest::readFile(folders.updateListPath),
              "[App]\nVostraZevaz=3\n[Content]\nstrings.txt=-2\n");
    struct stat st {};
    ASSERT_EQ(::stat(folders.updateListPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    SectionMap back = readList();
    EXPECT_EQ(back["App"], sections["App"]);
    EXPECT_EQ(back["Content"], sections["Content"]);
}

TEST_F(UpdateListTest, InstallRenamesDownloadsAndDeletesTheFinishedList) {
    vztest::writeFile(content("strings.txt"), "old strings");
    vztest::writeFile(content("strings.txt.tmp"), "new strings");
    vztest::writeFile(app("VostraZevaz.tmp"), "new client");
    writeList("[Content]\nstrings.txt=5\n[App]\nVostraZevaz=5\n");
    // The map drives the install, while the list file is rewritten or deleted to match what is
    // left. An emptied map means that the section names went along with their entries.
    SectionMap files = readList();
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(files, false, folders));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(vztest::readFile(content("strings.txt")), "new strings");
    EXPECT_EQ(vztest::readFile(app("VostraZevaz")), "new client");
    EXPECT_FALSE(vztest::exists(content("strings.txt.tmp")));
    EXPECT_FALSE(vztest::exists(folders.updateListPath));
    // The program can run; a content file stays a plain file.
    struct stat st {};
    ASSERT_EQ(::stat(app("VostraZevaz").c_str(), &st), 0);
    // The execute bits have to be set by the install, as the download was written as an ordinary
    // file. The content file checked below must not get any of them.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat(content("strings.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(UpdateListTest, StartUpPausesOnlyWhenAListExistsAndEmptySectionsDeleteIt) {
    std::vector<std::int32_t> pauses;
    // Records the requested milliseconds instead of waiting, so the test can tell whether a pause
    // was asked for and for how long.
    auto pause = [&pauses](std::int32_t ms) { pauses.push_back(ms); };
    Zevaz::cc::applyPendingUpdates(pause, folders);
    EXPECT_TRUE(pauses.empty());

    // Sections without entries leave nothing to install, yet the file exists: one pause of 2000 ms
    // is requested and the list is deleted.
    writeList("[Content]\n[App]\n");
    Zevaz::cc::applyPendingUpdates(pause, folders);
    EXPECT_EQ(pauses, std::vector<std::int32_t>{2000});
    EXPECT_FALSE(vztest::exists(folders.updateListPath));
}

TEST_F(UpdateListTest, AFileThatCannotBePutInPlaceStaysListedWithItsDownload) {
    // A non-empty folder where the file belongs: the rename cannot replace it.
    QDir().mkpath(Zevaz::cc::toQString(app("busy/inner")));
    // The second file, in another section, is installable. It shows that one failure does not stop
    // the rest.
    vztest::writeFile(app("busy.tmp"), "new busy");
    vztest::writeFile(content("strings.txt.tmp"), "new strings");
    writeList("[App]\nbusy=7\n[Content]\nstrings.txt=2\n");
    SectionMap files = readList();
    // The result is true although "busy" could not be replaced: a file left for later does not
    // fail the install. What is still to be done has to be read from the map.
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(files, false, folders));
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(files["App"], (Zevaz::cc::FileRevisionMap{{"busy", 7}}));
    // The list is rewritten with the remaining entry and its revision, and the download is kept,
    // so a later run can try again.
    EXPECT_EQ(vztest::readFile(folders.updateListPath), "[App]\nbusy=7\n");
    EXPECT_EQ(vztest::readFile(app("busy.tmp")), "new busy");
    EXPECT_EQ(vztest::readFile(content("strings.txt")), "new strings");
}

// The package arrives as skins.ZIP.tmp, takes its final name and is then unpacked into the folder
// it lies in, replacing the old readme. The entry ending in a slash is a folder, not a file. After
// unpacking, the archive itself is gone and the list is finished.
TEST_F(UpdateListTest, ZipPackagesAreUnpackedBesideThemselvesWhateverTheCaseOfTheirExtension) {
    ASSERT_TRUE(vztest::makeRawZip(
        app("skins.ZIP.tmp"),
        {{"skins/", ""}, {"skins/base/res.xml", "<res/>"}, {"readme.txt", "new readme"}}));
    vztest::writeFile(app("readme.txt"), "old readme");
    writeList("[App]\nskins.ZIP=3\n");
    SectionMap files = readList();
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(files, false, folders));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(vztest::readFile(app("skins/base/res.xml")), "<res/>");
    EXPECT_EQ(vztest::readFile(app("readme.txt")), "new readme");
    EXPECT_FALSE(vztest::exists(app("skins.ZIP")));
    EXPECT_FALSE(vztest::exists(folders.updateListPath));
}

TEST_F(UpdateListTest, KeptPackagesLeaveTheListFileAsItWas) {
    vztest::writeFile(app("broken.zip.tmp"), "not a zip");
    vztest::writeFile(app("mobile.apk.tmp"), "apk");
    vztest::writeFile(app("VostraZevaz.tmp"), "new client");
    // Two of these entries cannot be finished: one is no readable archive and the other is a
    // package that stays as it is. Both get their final names but remain in the map.
    const std::string list = "[App]\nbroken.zip=1\nmobile.apk=2\nVostraZevaz=3\n";
    writeList(list);
    SectionMap files = readList();
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(files, false, folders));
    EXPECT_EQ(files["App"], (Zevaz::cc::FileRevisionMap{{"broken.zip", 1}, {"mobile.apk", 2}}));
    // The file still names VostraZevaz, although the map has dropped it. Kept packages leave the
    // text unchanged, so the next run reads all three entries again.
    EXPECT_EQ(vztest::readFile(folders.updateListPath), list);
    EXPECT_EQ(vztest::readFile(app("broken.zip")), "not a zip");
    EXPECT_EQ(vztest::readFile(app("VostraZevaz")), "new client");

    // The next run meets the installed client without its download: it stays installed.
    files = readList();
    // The client entry now has no ".tmp" beside it. That counts as already installed and not as an
    // error, so the entry leaves the map again and the two packages stay.
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(files, false, folders));
    EXPECT_EQ(vztest::readFile(app("VostraZevaz")), "new client");
    EXPECT_EQ(files["App"].size(), 2u);
}

// With the loader flag set, Loader.ini is installed from its download although no section lists
// it. Without the flag the same download is left alone, so the installed copy keeps Major=2 while
// Major=3 waits.
TEST_F(UpdateListTest, LoaderModeAddsTheManifest) {
    vztest::writeFile(content("Loader.ini.tmp"), "[Version]\nMajor=2\n");
    SectionMap files;
    files["Content"];
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(files, true, folders));
    EXPECT_EQ(vztest::readFile(content("Loader.ini")), "[Version]\nMajor=2\n");

    vztest::writeFile(content("Loader.ini.tmp"), "[Version]\nMajor=3\n");
    SectionMap clientFiles;
    clientFiles["Content"];
    EXPECT_TRUE(Zevaz::cc::applyUpdateFileList(clientFiles, false, folders));
    EXPECT_EQ(vztest::readFile(content("Loader.ini")), "[Version]\nMajor=2\n");
}

TEST_F(UpdateListTest, UnsafeListNamesFailTheWholeInstallBeforeAnythingIsWritten) {
    // This is where "../x" and "a/../../x" lead from the application folder. With a download
    // waiting there, a name that was let through would really produce root/x.
    vztest::writeFile(root / "x.tmp", "escaped");
    vztest::writeFile(app("good.tmp"), "new good");
    for (const char* bad : {"../x", "/etc/x", "a/../../x", "C:\\x", "x\\y", "C:x", ".."}) {
        SCOPED_TRACE(bad);
        SectionMap files;
        files["App"][bad] = 1;
        // A proper entry beside the bad one: it must stay uninstalled, which holds only if the
        // names are checked before the first rename. Both entries also remain in the map.
        files["App"]["good"] = 1;
        EXPECT_FALSE(Zevaz::cc::applyUpdateFileList(files, false, folders));
        EXPECT_FALSE(vztest::exists(app("good")));
        EXPECT_TRUE(vztest::exists(app("good.tmp")));
        EXPECT_FALSE(vztest::exists(root / "x"));
        EXPECT_EQ(files["App"].size(), 2u);
    }
}

// The name "linked/file" has nothing wrong in its text; it leaves the folder only through the
// link. The check therefore has to follow the real path, and the download is placed outside so
// that a rename through the link could succeed.
TEST_F(UpdateListTest, AListEntryBehindALinkOutOfItsFolderIsRefused) {
    vztest::TempFolder outside;
    ASSERT_EQ(::symlink(outside.path().c_str(), app("linked").c_str()), 0);
    vztest::writeFile(outside / "file.tmp", "new");
    SectionMap files;
    files["App"]["linked/file"] = 1;
    EXPECT_FALSE(Zevaz::cc::applyUpdateFileList(files, false, folders));
    EXPECT_FALSE(vztest::exists(outside / "file"));
}

TEST_F(UpdateListTest, UnsafeArchiveEntriesRefuseTheWholePackage) {
    const struct {
        const char* name;
        bool symlink;
    } cases[] = {{"../x", false}, {"/etc/x", false}, {"a/../../x", false}, {"C:\\x", false},
                 {"x\\y", false}, {"", false},       {"link", true}};
    // Unpacking happens one level down, so "../x" and "a/../../x" would both land at app("x"),
    // which is checked below.
    QDir().mkpath(Zevaz::cc::toQString(app("pkg")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CStringUtf8 zip = app("pkg/update.zip");
        // The good entry comes first in the archive. For it to be absent afterwards, the entries
        // must be judged before anything is written.
        ASSERT_TRUE(vztest::makeRawZip(
            zip, {{"first.txt", "first"}, {c.name, c.symlink ? "/etc/passwd" : "bad", c.symlink}}));
        EXPECT_TRUE(Zevaz::cc::unpackArchive(zip, "").empty());
        EXPECT_TRUE(vztest::exists(zip));
        EXPECT_FALSE(vztest::exists(app("pkg/first.txt")));  // nothing, not even the good entry
        EXPECT_FALSE(vztest::exists(app("x")));
        EXPECT_FALSE(vztest::exists(app("pkg/link")));
        // QDir::System also lists dangling links and special files, so a leftover of any kind
        // shows up beside the archive.
        EXPECT_EQ(QDir(Zevaz::cc::toQString(app("pkg")))
                      .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList{"update.zip"});
    }
}

// A small package must not fill the disk: too many entries, too many bytes once unpacked, or
// an entry holding more than it declares, and nothing of it is taken.
TEST_F(UpdateListTest, AnArchiveBeyondItsLimitsIsRefused) {
    // In the last case the entry holds 4000 bytes but declares 100. The declared size fits the
    // limit of 1000, so the bytes must be counted while unpacking. The other two cases break a
    // limit openly: three entries against 2, and 600 + 600 bytes against 1000.
    const std::string big(4000, 'z');
    const struct {
        const char* name;
        std::vector<vztest::ZipEntry> entries;  // empty: one entry with a false size
        Zevaz::cc::CUnpackLimits limits;
    } cases[] = {
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {2, 1000}},
        {"too many bytes",
         {{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}},
         {10, 1000}},
        {"an entry larger than it says", {}, {10, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CStringUtf8 zip = app("pack.zip");
        if (c.entries.empty())
            ASSERT_TRUE(vztest::makeZipWithFalseSize(zip, "a", big, 100));
        else
            ASSERT_TRUE(vztest::makeRawZip(zip, c.entries));
        EXPECT_TRUE(Zevaz::cc::unpackArchive(zip, "", c.limits).empty());
        EXPECT_TRUE(vztest::exists(zip));
        EXPECT_EQ(QDir(Zevaz::cc::toQString(folders.applicationFolder))
                      .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList{"pack.zip"});
    }
    // Within the limits the same archives unpack.
    ASSERT_TRUE(vztest::makeRawZip(app("pack.zip"), {{"a", "1"}, {"b", "2"}}));
    // Two entries of one byte each meet both limits of 2 exactly, so reaching a limit is allowed
    // and only exceeding it refuses the archive.
    EXPECT_EQ(Zevaz::cc::unpackArchive(app("pack.zip"), "", {2, 2}).size(), 2u);
}

// The record of installed packages names the files the cleanup keeps: a line that could lead
// outside the content folder, or is not a name with a revision, is not taken.
TEST_F(UpdateListTest, ThePackageRecordTakesSafeNamesOnly) {
    // The name ends at the last equals sign, so "a=b.png=2" is the file "a=b.png" with revision 2.
    // A line before the first section is dropped, a refused package name takes its lines with it,
    // and a package without files does not appear in the result.
    vztest::writeFile(Zevaz::cc::contentPackageListPath(folders),
                      "stray=1\n"
                      "[skins/blue.zip]\r\n"
                      "skins/blue/res.xml=2\r\n"
                      "skins/blue/a=b.png=2\n"
                      "../outside.png=2\n"
                      "/etc/passwd=2\n"
                      "skins/blue/x.png=two\n"
                      "skins/blue/y.png=99999999999\n"
                      "[../evil.zip]\n"
                      "evil.png=1\n"
                      "[empty.zip]\n");
    EXPECT_EQ(
        Zevaz::cc::readContentPackages(folders),
        (SectionMap{{"skins/blue.zip", {{"skins/blue/res.xml", 2}, {"skins/blue/a=b.png", 2}}}}));

    // What an install records is read back as written.
    const SectionMap installed{{"sounds.zip", {{"sounds/bell.wav", 3}}}};
    // Recording adds to the existing record: the blue skin read above is still there, which makes
    // two packages.
    Zevaz::cc::recordContentPackages(folders, installed);
    EXPECT_EQ(Zevaz::cc::readContentPackages(folders)["sounds.zip"], installed.at("sounds.zip"));
    EXPECT_EQ(Zevaz::cc::readContentPackages(folders).size(), 2u);
}

TEST_F(UpdateListTest, ArchiveEntriesGetTheSuffixAndTheArchiveGoes) {
    const CStringUtf8 zip = app("update.zip");
    ASSERT_TRUE(vztest::makeRawZip(zip, {{"a.txt", "A"}, {"sub/b.txt", "B"}}));
    const std::vector<CStringUtf8> written = Zevaz::cc::unpackArchive(zip, ".tmp");
    // The result lists the full paths with the suffix, in archive order, and the folder "sub" is
    // created on the way.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], app("a.txt.tmp"));
    EXPECT_EQ(written[1], app("sub/b.txt.tmp"));
    EXPECT_EQ(vztest::readFile(app("sub/b.txt.tmp")), "B");
    EXPECT_FALSE(vztest::exists(zip));

    ASSERT_TRUE(vztest::makeRawZip(zip, {}));
    // The result is empty here just as it is for a refused archive. What tells the two apart is
    // the archive file: a refused one stays, an empty one is removed.
    EXPECT_TRUE(Zevaz::cc::unpackArchive(zip, "").empty());
    EXPECT_FALSE(vztest::exists(zip));  // an empty archive goes too
}

TEST_F(UpdateListTest, AnInterruptedInstallLeavesEachFileOldOrNew) {
    // A large update applied by a second program that is killed part-way, at several points.
    constexpr int kFiles = 100;
    // Both texts have the same length but no letter in common, so a truncated or mixed file equals
    // neither of them.
    const std::string oldText(8000, 'o');
    const std::string newText(8000, 'n');
    for (int delayMs : {0, 3, 10, 30}) {
        SCOPED_TRACE(delayMs);
        std::string list = "[App]\n";
        std::vector<vztest::ZipEntry> packed;
        // Every round starts again from old files. The f files are replaced by single downloads
        // and the p files by one package, so both ways of installing get interrupted.
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i);
            vztest::writeFile(app(name.c_str()), oldText);
            vztest::writeFile(app((name + ".tmp").c_str()), newText);
            list += name + "=1\n";
            vztest::writeFile(app(("p" + std::to_string(i)).c_str()), oldText);
            packed.push_back({"p" + std::to_string(i), newText});
        }
        ASSERT_TRUE(vztest::makeRawZip(app("pack.zip.tmp"), packed));
        list += "pack.zip=1\n";
        writeList(list);

        QProcess installer;
        installer.start(vztest::inBuild(VZ_SERVICES_TEST_HELPER),
                        {"apply", Zevaz::cc::toQString(folders.applicationFolder),
                         Zevaz::cc::toQString(folders.contentFolder),
                         Zevaz::cc::toQString(folders.updateListPath)});
        // The process id is valid only once the program runs. Without this check the id could be
        // 0, and kill would then signal the test's own process group.
        ASSERT_TRUE(installer.waitForStarted(10000));
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(static_cast<pid_t>(installer.processId()), SIGKILL);
        // Waits for the killed program to be gone, so that the files no longer change while they
        // are compared.
        installer.waitForFinished(120000);

        for (int i = 0; i < kFiles; ++i) {
            for (const std::string& name : {"f" + std::to_string(i), "p" + std::to_string(i)}) {
                const std::string text = vztest::readFile(app(name.c_str()));
                EXPECT_TRUE(text == oldText || text == newText) << name;
            }
        }
    }
}

}  // namespace
