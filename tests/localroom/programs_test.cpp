// The programs as an installation runs them, at the local room: the Loader's pass against the
// room's update server fetches the one file new (an empty one), keeps the authority and
// Client.ini its list leaves out, and starts the client with a fresh launch token; the client
// reads the content the room delivered (its Client.ini names the room's lobby and the room's
// authority) and greets the lobby over verified TLS. Playing at the room after the
// login is the data model's part (play_test.cpp): the login itself is the player's, in the
// login window.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/model/Protocol.h"
#include "tests/support/Programs.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"
#include "tests/support/room/UpdateServer.h"

namespace vztest {
namespace {

namespace fs = std::filesystem;

// The Loader's pass against the room's update server starts the client, which greets the
// room's lobby; run by this process's user, or by an unprivileged one.
void theProgramsGreetTheRoom(bool asNobody) {
    CTempDir dir("vz-roomprograms-");
    const CRoomCertificates certificates = ensureRoomCertificates(dir.file("room"));
    CLocalRoomOptions options;
    options.serverPem = certificates.serverPem.c_str();
    options.record = true;
    CLocalRoom room(std::move(options));

    // What the room delivered: the built content, its authority and a Client.ini naming its
    // lobby.
    const fs::path served = dir.file("served");
    layOutRoomContent(served, vztest::inBuild(VZ_BASE_SKIN_CONTENT), certificates.caPem,
                      room.lobbyPort());
    // What it offers now: an empty file more, and a list that leaves out the authority and
    // Client.ini, which the pass keeps all the same. Over https with the room's certificate,
    // as the room program serves it.
    const fs::path offered = dir.file("offered");
    fs::copy(served, offered, fs::copy_options::recursive);
    fs::remove_all(offered / "certs");
    fs::remove(offered / "Client.ini");
    writeFile(offered / "empty.txt", "");
    CRoomUpdateServer update(CRoomUpdateOptions{offered.string(), certificates.serverFile, {}, 1});

    // Installed as delivered, with the manifest offered (so only the empty file is missing);
    // both programs in one folder, as each starts the other from its own.
    const fs::path content = dir.path() / "xdg" / "Vostra Zevaz" / "content";
    fs::create_directories(content);
    fs::copy(served, content, fs::copy_options::recursive);
    writeFile(content / "Loader.ini", update.manifest());
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(vztest::inBuild(VZ_LOADER_PROGRAM), bin / "Loader");
    fs::copy_file(vztest::inBuild(VZ_CLIENT_PROGRAM), bin / "VostraZevaz");
    fs::create_directories(dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all);
    const std::string dataHome = "XDG_DATA_HOME=" + dir.file("xdg");
    std::vector<std::string> variables{dataHome, "XDG_CONFIG_HOME=" + dir.file("config"),
                                       "XDG_RUNTIME_DIR=" + dir.file("run"),
                                       "HOME=" + dir.path().string(), "QT_QPA_PLATFORM=offscreen"};

    std::string program = (bin / "Loader").string();
    std::vector<std::string> arguments;
    if (asNobody) {
        // The source tree may be closed to that user: sanitized programs read their
        // suppressions from the run's folder.
        copySanitizerSuppressions(variables, dir.path() / "sanitizers");
        handOver(dir.path(), dir.path() / "run");
        runAs(kNobody, program, arguments);
    }
    const pid_t loader = startProgram(program, arguments, variables);
    ASSERT_GT(loader, 0);
    const int status = waitForEnd(loader, std::chrono::seconds(60));
    ASSERT_NE(status, -1) << "the Loader's pass never ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // The pass asked for the manifest and the empty file, installed as one; the authority and
    // Client.ini stay, and no temporary file does.
    const std::vector<std::string> asked = update.requestedPaths();
    for (const std::string& path : asked)
        EXPECT_TRUE(path == "/ping" || path == "/content/Loader.ini" ||
                    path == "/content/empty.txt")
            << path;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/content/empty.txt"), 1);
    std::error_code error;
    EXPECT_EQ(fs::file_size(content / "empty.txt", error), 0u) << error.message();
    EXPECT_EQ(readFile(content / "certs" / "ca-certificate.crt"), certificates.caPem);
    EXPECT_NE(readFile(content / "Client.ini").find(std::to_string(room.lobbyPort())),
              std::string::npos)
        << "the installed settings stay";
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "xdg")) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.size() > 4 && (name.compare(name.size() - 4, 4, ".tmp") == 0 ||
                                         name.find(".downloading") != std::string::npos))
            << entry.path();
    }

    // The client the pass started greets the room's lobby over its verified TLS.
    const bool greeted = within(std::chrono::seconds(60), [&] {
        const std::vector<int> types = room.lobby().receivedTypes();
        return std::find(types.begin(), types.end(), Zevaz::cdm::mtClientVersion) != types.end();
    });
    // The client runs apart from the Loader: its run ends by its id.
    const std::vector<pid_t> running = endProcessesWith(dataHome);
    EXPECT_TRUE(greeted) << "the client never greeted the room";
    EXPECT_FALSE(running.empty()) << "no client of this run was running; its log:\n"
                                  << readFile(bin / "logs" / "log.txt");
}

TEST(RoomPrograms, TheLoadersPassStartsTheClientWhichGreetsTheRoom) {
    theProgramsGreetTheRoom(false);
}

// Started by an unprivileged user, the web engine keeps its sandbox: the programs still run.
TEST(RoomPrograms, StartedByAnUnprivilegedUserTheyGreetTheRoomToo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the programs as another user";
    theProgramsGreetTheRoom(true);
}

}  // namespace
}  // namespace vztest
