#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <map>
#include <memory>
#include <string>

#include "services/archive/ZipArchive.h"
#include "services_test_support.h"
#include "zip_test_support.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CArchiveException;
using Zevaz::cc::CZipArchive;

namespace {

// Runs a system tool in dir; its exit code, -1 when it did not run.
int runTool(const CStringUtf8& dir, const QString& tool, const QStringList& arguments,
            QByteArray* output = nullptr) {
    QProcess process;
    process.setWorkingDirectory(Zevaz::cc::toQString(dir));
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    return process.exitCode();
}

std::string archiveError(int mode, const CStringUtf8& path) {
    try {
        CZipArchive archive(mode, path);
    } catch (const CArchiveException& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(ZipArchiveTest, OpeningFailuresNameTheProblem) {
    vztest::TempFolder dir;
    EXPECT_EQ(archiveError(3, dir / "x.zip"), "Wrong archive openMode");
    EXPECT_FALSE(vztest::exists(dir / "x.zip"));
    EXPECT_EQ(archiveError(CZipArchive::kModeRead, dir / "missing.zip"),
              std::string((dir / "missing.zip").c_str()) + ": Error opening file.");
    vztest::writeFile(dir / "junk.zip", "this is not a zip archive at all");
    EXPECT_NE(archiveError(CZipArchive::kModeRead, dir / "junk.zip"), "<no error>");
    EXPECT_EQ(archiveError(CZipArchive::kModeCreate, dir / "no/such/folder.zip"),
              std::string((dir / "no/such/folder.zip").c_str()) + ": Error opening file.");
}

TEST(ZipArchiveTest, ReadsArchivesMadeByTheSystemZipTool) {
    vztest::TempFolder dir;
    QDir().mkpath(Zevaz::cc::toQString(dir / "pkg/skins"));
    vztest::writeFile(dir / "pkg/strings.txt", "a:=b\n");
    vztest::writeFile(dir / "pkg/skins/res.xml", std::string(100000, 'r'));
    vztest::writeFile(dir / "pkg/empty.txt", "");
    ASSERT_EQ(runTool(dir / "pkg", "zip", {"-q", "-r", "../tool.zip", "."}), 0);

    CZipArchive archive(CZipArchive::kModeRead, dir / "tool.zip");
    std::map<std::string, std::string> files;
    for (std::int32_t i = 0; i < archive.itemCount(); ++i) {
        const std::string name = archive.itemName(i).c_str();
        if (archive.isItemDirectory(i)) {
            EXPECT_EQ(name, "skins/");
            continue;
        }
        EXPECT_FALSE(archive.isItemSymlink(i));
        const CStringUtf8 target = dir / ("out" + std::to_string(i)).c_str();
        archive.extractItem(i, target);
        files[name] = vztest::readFile(target);
    }
    const std::map<std::string, std::string> expected = {
        {"strings.txt", "a:=b\n"}, {"skins/res.xml", std::string(100000, 'r')}, {"empty.txt", ""}};
    EXPECT_EQ(files, expected);
    EXPECT_THROW(archive.itemName(archive.itemCount()), CArchiveException);
}

TEST(ZipArchiveTest, CreatedArchivesPassUnzipTestAndListTheirBareNames) {
    vztest::TempFolder dir;
    QDir().mkpath(Zevaz::cc::toQString(dir / "logs"));
    vztest::writeFile(dir / "logs/log1.txt", "first log\n");
    vztest::writeFile(dir / "logs/log2.txt", std::string(300000, 'z'));
    vztest::writeFile(dir / "dump.bin", std::string("\0\1\2\3", 4));
    {
        CZipArchive archive(CZipArchive::kModeCreate, dir / "report.zip");
        archive.addFile(dir / "logs/log1.txt");
        archive.addFile(dir / "logs/log2.txt");
        archive.addFile(dir / "dump.bin");
        EXPECT_THROW(archive.addFile(dir / "missing.txt"), CArchiveException);
        archive.close();
        archive.close();  // a second close does nothing
    }
    EXPECT_EQ(runTool(dir.path(), "unzip", {"-tq", "report.zip"}), 0);
    QByteArray listing;
    ASSERT_EQ(runTool(dir.path(), "unzip", {"-Z1", "report.zip"}, &listing), 0);
    EXPECT_EQ(listing, "log1.txt\nlog2.txt\ndump.bin\n");

    CZipArchive archive(CZipArchive::kModeRead, dir / "report.zip");
    ASSERT_EQ(archive.itemCount(), 3);
    EXPECT_EQ(archive.itemName(1), "log2.txt");
    archive.extractItem(1, dir / "copy.txt");
    EXPECT_EQ(vztest::readFile(dir / "copy.txt"), std::string(300000, 'z'));

    Zevaz::cc::zipSingleFile(dir / "single.zip", dir / "dump.bin");
    EXPECT_EQ(runTool(dir.path(), "unzip", {"-tq", "single.zip"}), 0);
    EXPECT_THROW(Zevaz::cc::zipSingleFile(dir / "single2.zip", dir / "missing"), CArchiveException);
}

TEST(ZipArchiveTest, ADamagedEntryNeverReplacesTheTarget) {
    vztest::TempFolder dir;
    std::string content(5000, '\0');
    std::uint32_t seed = 12345;
    for (char& c : content) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);  // incompressible: the data spans the damaged bytes
    }
    ASSERT_TRUE(vztest::makeRawZip(dir / "a.zip", {{"data.txt", content}}));
    // Flip bytes inside the compressed data: the entry's checksum no longer matches.
    std::string bytes = vztest::readFile(dir / "a.zip");
    for (std::size_t i = 60; i < 70; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
    }
    vztest::writeFile(dir / "a.zip", bytes);
    vztest::writeFile(dir / "data.txt", "old");

    CZipArchive archive(CZipArchive::kModeRead, dir / "a.zip");
    EXPECT_THROW(archive.extractItem(0, dir / "data.txt"), CArchiveException);
    EXPECT_EQ(vztest::readFile(dir / "data.txt"), "old");
    EXPECT_EQ(QDir(Zevaz::cc::toQString(dir.path())).entryList(QDir::Files).size(), 2);
}

}  // namespace
