// The local room's update server: the ping reply, a manifest that lists every content file
// (and the program files offered) and names the server, and the files themselves, over plain
// HTTP or over HTTPS with the room's certificate, as the loader fetches them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/room/RoomCertificates.h"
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

// Over HTTPS the room's authority vouches for the server; the programs offered are listed in
// their own section at the revision given and served from the server's top, whole.
TEST(RoomUpdateServer, OverHttpsWithTheRoomsCertificateWithProgramsOffered) {
    CTempDir dir("vz-roomupdate-");
    std::filesystem::create_directories(dir.path() / "content");
    std::filesystem::create_directories(dir.path() / "programs");
    std::ofstream(dir.file("content/strings.txt")) << "greeting:=Hello\n";
    std::string program(300000, '\0');
    for (std::size_t i = 0; i < program.size(); ++i)
        program[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(dir.file("programs/VostraZevaz"), std::ios::binary) << program;
    const CRoomCertificates certificates = ensureRoomCertificates(dir.file("room"));

    CRoomUpdateServer server(
        CRoomUpdateOptions{dir.file("content"), certificates.serverFile, dir.file("programs"), 3});
    const std::string address = server.address();
    ASSERT_EQ(address.rfind("https://127.0.0.1:", 0), 0u) << address;
    EXPECT_EQ(server.manifest(), "[Version]\nMajor=1\n\n[Update-Linux64]\nURL=" + address +
                                     "\n\n[Content]\nLoader.ini=1\nstrings.txt=1\n\n"
                                     "[App-Linux64]\nVostraZevaz=3\n");

    httplib::Client verified(address.substr(0, address.size() - 1));
    verified.set_ca_cert_path(certificates.caFile.c_str());
    verified.enable_server_certificate_verification(true);
    const auto manifest = verified.Get("/content/Loader.ini");
    ASSERT_TRUE(manifest) << httplib::to_string(manifest.error());
    EXPECT_EQ(manifest->body, server.manifest());
    const auto served = verified.Get("/VostraZevaz");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_TRUE(served->body == program) << served->body.size();
    EXPECT_EQ(verified.Get("/content/strings.txt")->body, "greeting:=Hello\n");

    // The system's authorities do not vouch for the room's certificate.
    httplib::Client unverified(address.substr(0, address.size() - 1));
    unverified.enable_server_certificate_verification(true);
    EXPECT_FALSE(unverified.Get("/content/Loader.ini"));
}

}  // namespace
}  // namespace vztest
