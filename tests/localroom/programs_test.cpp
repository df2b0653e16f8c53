// The programs as an installation runs them, at the local room: the Loader's pass against the
// room's update server finds nothing new and starts the client with a fresh launch token; the
// client reads the content the room delivered (its Client.ini names the room's lobby and the
// room's authority) and greets the lobby over verified TLS. Playing at the room after the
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
#include "tests/support/TempDir.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"
#include "tests/support/room/UpdateServer.h"

extern char** environ;

namespace vztest {
namespace {

namespace fs = std::filesystem;

template <class Condition>
bool within(std::chrono::seconds limit, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Processes whose environment holds `entry` (the programs of one run share their data home).
std::vector<pid_t> processesWith(const std::string& entry) {
    std::vector<pid_t> found;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
        const std::string name = process.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        std::ifstream in(process.path() / "environ", std::ios::binary);
        std::string variable;
        while (std::getline(in, variable, '\0')) {
            if (variable == entry) {
                found.push_back(static_cast<pid_t>(std::stol(name)));
                break;
            }
        }
    }
    return found;
}

// Starts program with the environment of this process and the given variables over it.
pid_t start(const std::string& program, const std::vector<std::string>& variables) {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(variables.begin(), variables.end(),
                         [&](const std::string& v) { return v.rfind(name, 0) == 0; }))
            entries.push_back(entry);
    }
    entries.insert(entries.end(), variables.begin(), variables.end());
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execle(program.c_str(), program.c_str(), static_cast<char*>(nullptr), envp.data());
        ::_exit(127);
    }
    return pid;
}

TEST(RoomPrograms, TheLoadersPassStartsTheClientWhichGreetsTheRoom) {
    CTempDir dir("vz-roomprograms-");
    const CRoomCertificates certificates = ensureRoomCertificates(dir.file("room"));
    CLocalRoomOptions options;
    options.serverPem = certificates.serverPem.c_str();
    options.record = true;
    CLocalRoom room(std::move(options));

    // What the room delivers: the built content, its authority and a Client.ini naming its
    // lobby.
    const fs::path served = dir.file("served");
    fs::copy(VZ_BASE_SKIN_CONTENT, served, fs::copy_options::recursive);
    fs::remove(served / "skins" / ".rendered");
    writeFile(served / "certs" / "ca-certificate.crt", certificates.caPem);
    writeFile(served / "Client.ini",
              "[Settings]\nlocale=en\n\n[Connection]\n"
              "LobbyAddress=127.0.0.1\nLobbyClientPort=" +
                  std::to_string(room.lobbyPort()) + "\n");
    CRoomUpdateServer update(served.string());

    // Installed as delivered, with its manifest; both programs in one folder, as each starts
    // the other from its own.
    const fs::path content = dir.path() / "xdg" / "Vostra Zevaz" / "content";
    fs::create_directories(content);
    fs::copy(served, content, fs::copy_options::recursive);
    writeFile(content / "Loader.ini", update.manifest());
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(VZ_LOADER_PROGRAM, bin / "Loader");
    fs::copy_file(VZ_CLIENT_PROGRAM, bin / "VostraZevaz");
    fs::create_directories(dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all);
    const std::string dataHome = "XDG_DATA_HOME=" + dir.file("xdg");

    const pid_t loader = start(
        (bin / "Loader").string(),
        {dataHome, "XDG_CONFIG_HOME=" + dir.file("config"), "XDG_RUNTIME_DIR=" + dir.file("run"),
         "HOME=" + dir.path().string(), "QT_QPA_PLATFORM=offscreen"});
    ASSERT_GT(loader, 0);
    int status = -1;
    const bool ended = within(std::chrono::seconds(60),
                              [&] { return ::waitpid(loader, &status, WNOHANG) == loader; });
    if (!ended) {
        ::kill(loader, SIGKILL);
        ::waitpid(loader, &status, 0);
    }
    ASSERT_TRUE(ended) << "the Loader's pass never ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // Nothing new: the pass asked for the manifest and no file.
    for (const std::string& path : update.requestedPaths())
        EXPECT_TRUE(path == "/ping" || path == "/content/Loader.ini") << path;
    std::ifstream clientIni(content / "Client.ini");
    std::stringstream kept;
    kept << clientIni.rdbuf();
    EXPECT_NE(kept.str().find(std::to_string(room.lobbyPort())), std::string::npos)
        << "the installed content stays";

    // The client the pass started greets the room's lobby over its verified TLS.
    const bool greeted = within(std::chrono::seconds(60), [&] {
        const std::vector<int> types = room.lobby().receivedTypes();
        return std::find(types.begin(), types.end(), Zevaz::cdm::mtClientVersion) != types.end();
    });
    // The client runs apart from the Loader: its run ends by its id.
    const std::vector<pid_t> running = processesWith(dataHome);
    for (const pid_t pid : running)
        ::kill(pid, SIGTERM);
    const bool gone = within(std::chrono::seconds(20), [&] {
        return std::none_of(running.begin(), running.end(),
                            [](pid_t pid) { return ::kill(pid, 0) == 0; });
    });
    if (!gone)
        for (const pid_t pid : running)
            ::kill(pid, SIGKILL);
    EXPECT_TRUE(greeted) << "the client never greeted the room";
    EXPECT_FALSE(running.empty()) << "no client of this run was running";
}

}  // namespace
}  // namespace vztest
