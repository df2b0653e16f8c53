// The local room's update server: the ping reply, a manifest that lists every content file
// and names the server, and the files themselves, over plain HTTP as the loader fetches them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/room/UpdateServer.h"

namespace vztest {
namespace {

TEST(RoomUpdateServer, PingManifestAndContent) {
    CTempDir dir("vz-roomupdate-");
    std::filesystem::create_directories(dir.path() / "skins" / "base");
    std::ofstream(dir.file("strings.txt")) << "greeting:=Hello\n";
    std::ofstream(dir.file("skins/base/res.xml")) << "<res/>";
    std::ofstream(dir.file("Loader.ini")) << "[Version]\nMajor=0\n";  // never served as such

    CRoomUpdateServer server(dir.path().string());
    EXPECT_EQ(server.pingAddress(), server.address() + "ping");
    EXPECT_EQ(plainHttpGet(server.address(), "/ping").second, "ok");

    const auto manifest = plainHttpGet(server.address(), "/content/Loader.ini");
    EXPECT_NE(manifest.first.find(" 200 "), std::string::npos);
    EXPECT_EQ(manifest.second, server.manifest());
    EXPECT_EQ(manifest.second, "[Version]\nMajor=1\n\n[Update-Linux64]\nURL=" + server.address() +
                                   "\n\n[Content]\nLoader.ini=1\nskins/base/res.xml=1\n"
                                   "strings.txt=1\n");
    EXPECT_EQ(plainHttpGet(server.address(), "/content/skins/base/res.xml").second, "<res/>");
    EXPECT_EQ(plainHttpGet(server.address(), "/content/strings.txt").second, "greeting:=Hello\n");
    EXPECT_NE(plainHttpGet(server.address(), "/content/missing.txt").first.find(" 404 "),
              std::string::npos);

    // Without content the manifest still has a file section: itself.
    CRoomUpdateServer empty(dir.file("none"));
    EXPECT_NE(empty.manifest().find("[Content]\nLoader.ini=1\n"), std::string::npos);
    EXPECT_EQ(plainHttpGet(empty.address(), "/ping").second, "ok");
}

}  // namespace
}  // namespace vztest
