// The player's journeys: for each, the local room program and the client program (its own
// main function, with the journey driver linked in) started as an installation starts them,
// the client playing the journey as a player does; then the driver's report, the program's
// exit code and its folder are read.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/crypto/LaunchToken.h"
#include "tests/support/Programs.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// A port for the room, kept free for this process's life. Ports the system hands out for
// outgoing connections are never chosen: the journeys running beside this one connect all the
// time, and one of them could take such a port between its choice and the room's start. A lock
// file per port keeps two journeys from choosing the same one.
int freePort() {
    int firstEphemeral = 32768;
    {
        std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
        range >> firstEphemeral;
    }
    const int lowest = 10000;
    if (firstEphemeral <= lowest + 100)
        return 0;
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = lowest + int(random() % unsigned(firstEphemeral - lowest));
        const std::string lockPath =
            (fs::temp_directory_path() / ("vz-journey-port-" + std::to_string(port) + ".lock"))
                .string();
        const int lock = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lock < 0)
            continue;
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            continue;
        }
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(port));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        if (bound)
            return port;  // the lock stays held until the process ends
        ::close(lock);
    }
    return 0;
}

// The local room program in a folder of its own, serving the client's content, on ports kept
// when it is started again.
class CRoomProgram {
public:
    CRoomProgram(const fs::path& folder, const fs::path& served)
        : m_folder(folder), m_served(served) {
        fs::create_directories(folder);
        // The room's authority, made once, goes with the content it serves.
        const pid_t made = startProgram(vztest::inBuild(VZ_LOCALROOM_PROGRAM),
                                        {"--folder", folder.string(), "--certificates-only"}, {},
                                        (folder / "certificates.log").string());
        waitForEnd(made, minutes(2));
        layOutRoomContent(served, vztest::inBuild(VZ_BASE_SKIN_CONTENT), caPem(), m_lobbyPort);
    }
    ~CRoomProgram() { stop(); }

    void start(const std::vector<std::string>& extra = {}) {
        m_extra = extra;
        const std::string log =
            (m_folder / ("room" + std::to_string(++m_starts) + ".log")).string();
        std::vector<std::string> args{"--folder",     m_folder.string(),
                                      "--content",    m_served.string(),
                                      "--lobby-port", std::to_string(m_lobbyPort),
                                      "--game-port",  std::to_string(m_gamePort),
                                      "--pace-ms",    "300"};
        args.insert(args.end(), extra.begin(), extra.end());
        m_pid = startProgram(vztest::inBuild(VZ_LOCALROOM_PROGRAM), args, {}, log);
        ASSERT_GT(m_pid, 0);
        ASSERT_TRUE(within(minutes(2), [&] {
            return readFile(log).find("localroom: ready") != std::string::npos ||
                   ::waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        }));
        const std::string text = readFile(log);
        ASSERT_NE(text.find("localroom: ready"), std::string::npos) << text;
    }

    // Ended as a crash or a pulled plug ends it, then started again on the same ports.
    void killAndRestart() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitForEnd(m_pid, seconds(20));
            m_pid = -1;
        }
        start(m_extra);
    }

    // Ended as killAndRestart ends it, then started on the same ports with these arguments
    // added to those of its first start.
    void killAndRestartWith(const std::vector<std::string>& more) {
        std::vector<std::string> extra = m_extra;
        extra.insert(extra.end(), more.begin(), more.end());
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitForEnd(m_pid, seconds(20));
            m_pid = -1;
        }
        start(extra);
    }

    // Started again after stop(), with the arguments of its last start.
    void startAgain() { start(m_extra); }

    // Stopped where it is, its connections left open, as a hung server; thawed, it goes on.
    void freeze() {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    void thaw() {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }
    // Its game server drops every connection at the next table selection (delivered once it
    // runs, when frozen).
    void cutGameAtNextSelection() {
        if (m_pid > 0)
            ::kill(m_pid, SIGRTMIN);
    }
    // Running, accepting and reading, but holding back all it sends; then speaking again.
    void mute() {
        if (m_pid > 0)
            ::kill(m_pid, SIGUSR1);
    }
    void speak() {
        if (m_pid > 0)
            ::kill(m_pid, SIGUSR2);
    }
    // Every connection of its lobby and game server closed at once, as a pulled cable.
    void dropConnections() {
        if (m_pid > 0)
            ::kill(m_pid, SIGRTMIN + 1);
    }

    void stop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::kill(m_pid, SIGCONT);  // a frozen room ends only once it runs
            waitForEnd(m_pid, seconds(20));
            m_pid = -1;
        }
    }

    std::string caPem() const { return readFile(m_folder / "ca.pem"); }
    // What the room running now has printed.
    std::string log() const {
        return readFile(m_folder / ("room" + std::to_string(m_starts) + ".log"));
    }
    // The update manifest of what it serves.
    fs::path manifest() const { return m_folder / "Loader.ini"; }

private:
    fs::path m_folder;
    fs::path m_served;
    pid_t m_pid = -1;
    std::vector<std::string> m_extra;
    int m_lobbyPort = freePort();
    int m_gamePort = freePort();
    int m_starts = 0;
};

struct CJourneyRun {
    int status = -1;
    std::string report;
    std::vector<std::string> dumps;
};

// Plays the journey: the room, the installed client, the run, what it left.
class Journeys : public ::testing::Test {
protected:
    void SetUp() override {
        room = std::make_unique<CRoomProgram>(dir.path() / "room", dir.path() / "served");
    }

    // A failed journey keeps its programs' logs beside the screenshots, in a folder named after
    // the test: the run's own folder goes with the test, and a failure only shows their ends.
    void TearDown() override {
        if (!HasFailure())
            return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path kept =
            shotsFolder() / (std::string(test->test_suite_name()) + "." + test->name() + "-logs");
        std::error_code error;
        fs::remove_all(kept, error);
        fs::create_directories(kept, error);
        for (const char* name : {"client.log", "loader.log", "report.txt"})
            fs::copy_file(dir.path() / name, kept / name, error);
        for (const auto& entry : fs::directory_iterator(dir.path() / "room", error))
            if (entry.path().extension() == ".log")
                fs::copy_file(entry.path(), kept / entry.path().filename(), error);
        fs::copy(bin() / "logs", kept / "logs", fs::copy_options::recursive, error);
        std::cerr << "the run's logs are kept in " << kept.string() << "\n";
    }

    // Installs the client as the room delivers it, with its manifest, the programs in a folder
    // of their own (their logs and crash dumps land there); the environment a run has, its
    // screenshots going to shots.
    std::vector<std::string> install(const std::string& journey, const fs::path& shots) {
        // A run after the first finds the installation as the last run left it.
        const fs::path content = dir.path() / "xdg" / "Vostra Zevaz" / "content";
        if (!fs::exists(content / "Loader.ini")) {
            fs::create_directories(content);
            fs::copy(dir.path() / "served", content, fs::copy_options::recursive);
            writeFile(content / "Loader.ini", installedManifest(readFile(room->manifest())));
        }
        fs::create_directories(bin());
        for (const auto& [from, to] : {std::pair{vztest::inBuild(VZ_JOURNEY_CLIENT), "VostraZevaz"},
                                       std::pair{vztest::inBuild(VZ_LOADER_PROGRAM), "Loader"}}) {
            if (fs::exists(bin() / to))
                continue;
            std::error_code linked;
            fs::create_hard_link(from, bin() / to, linked);
            if (linked)
                fs::copy_file(from, bin() / to);
        }
        fs::create_directories(dir.path() / "run");
        fs::permissions(dir.path() / "run", fs::perms::owner_all);
        fs::remove(dir.file("report.txt"));
        std::vector<std::string> variables{"XDG_DATA_HOME=" + dir.file("xdg"),
                                           "XDG_CONFIG_HOME=" + dir.file("config"),
                                           "XDG_RUNTIME_DIR=" + dir.file("run"),
                                           "HOME=" + dir.path().string(),
                                           "VZ_JOURNEY=" + journey,
                                           "VZ_JOURNEY_REPORT=" + dir.file("report.txt"),
                                           "VZ_JOURNEY_SHOTS=" + shots.string()};
        // On a display when there is one (scripts/journeys-xvfb.sh gives one), else offscreen.
        const bool onDisplay = std::getenv("DISPLAY") != nullptr;
        variables.push_back(onDisplay ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen");
        // On a display the leaks are left to the offscreen runs of the same journeys: the
        // display's OpenGL driver is unloaded at exit, and what it kept then has no module
        // name a suppression could match.
        if (const char* asan = std::getenv("ASAN_OPTIONS"); onDisplay && asan != nullptr)
            variables.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
        return variables;
    }

    // This journey's folder of screenshots, emptied of those of its last run.
    static fs::path shotsOf(const std::string& journey) {
        const fs::path shots = shotsFolder();
        fs::create_directories(shots);
        for (const fs::directory_entry& entry : fs::directory_iterator(shots)) {
            if (isShotOf(journey, entry.path().filename().string()))
                fs::remove(entry.path());
        }
        return shots;
    }

    // The screenshots' folder of this run of the journeys.
    static fs::path shotsFolder() {
        const char* suffix = std::getenv("VZ_JOURNEY_SHOTS_SUFFIX");
        return std::string(vztest::inBuild(VZ_SCREENSHOT_DIR)) + (suffix ? suffix : "");
    }

    // "<journey>-NN-<what>.png" or "<journey>-report.txt": a bare prefix would also take the
    // files of journeys named after this one ("lobby" and "lobby-sections").
    static bool isShotOf(const std::string& journey, const std::string& name) {
        if (name.rfind(journey + "-", 0) != 0)
            return false;
        const std::string rest = name.substr(journey.size() + 1);
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        return rest == "report.txt" || (digits >= 2 && digits < rest.size() && rest[digits] == '-');
    }

    // What the run left: the driver's report (kept beside the screenshots) and crash dumps.
    void collect(const std::string& journey, const fs::path& shots, CJourneyRun& run) {
        run.report = readFile(dir.file("report.txt"));
        writeFile(shots / (journey + "-report.txt"), run.report);
        for (const fs::directory_entry& entry : fs::directory_iterator(bin())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("DUMP-", 0) == 0)
                run.dumps.push_back(name + ":\n" + readFile(entry.path()));
        }
    }

    // The client started with a launch token as the Loader starts it.
    CJourneyRun play(const std::string& journey, const std::vector<std::string>& roomArgs = {}) {
        room->start(roomArgs);
        if (::testing::Test::HasFatalFailure())
            return {};
        return playAgain(journey);
    }

    // Starts the installed program once more, at the room as the last run left it.
    CJourneyRun playAgain(const std::string& journey) {
        CJourneyRun run;
        const fs::path shots = shotsOf(journey);
        const std::vector<std::string> variables = install(journey, shots);
        const std::string token = Zevaz::cc::makeLaunchToken().c_str();
        const pid_t client = startProgram((bin() / "VostraZevaz").string(), {"-s=" + token},
                                          variables, dir.file("client.log"));
        run.status = serveUntilEnd(client, dir.file("report.txt"));
        collect(journey, shots, run);
        return run;
    }

    // The run command's way: the Loader's pass finds the installation up to date and starts
    // the client, which plays the journey; by this process's user or by an unprivileged one.
    // The client runs apart from the Loader: its end is the report's last line.
    CJourneyRun playFromLoader(const std::string& journey, bool asNobody,
                               const std::vector<std::string>& roomArgs = {}) {
        CJourneyRun run;
        room->start(roomArgs);
        if (::testing::Test::HasFatalFailure())
            return run;
        const fs::path shots = shotsOf(journey);
        // Another user writes its screenshots in the run's folder; they are copied after.
        const fs::path ownShots = asNobody ? dir.path() / "shots" : shots;
        fs::create_directories(ownShots);
        std::vector<std::string> variables = install(journey, ownShots);
        std::string program = (bin() / "Loader").string();
        std::vector<std::string> arguments;
        if (asNobody) {
            // The source tree may be closed to that user: sanitized programs read their
            // suppressions from the run's folder.
            copySanitizerSuppressions(variables, dir.path() / "sanitizers");
            handOver(dir.path(), dir.path() / "run");
            runAs(kNobody, program, arguments);
        }
        const pid_t loader = startProgram(program, arguments, variables, dir.file("loader.log"));
        // Its pass fetches the whole sanitized client (hundreds of megabytes) on a busy machine.
        run.status = waitForEnd(loader, minutes(10));
        const std::string ended = "\nend\n";
        const bool clientEnded = within(minutes(20), [&] {
            return readFile(dir.file("report.txt")).find(ended) != std::string::npos;
        });
        EXPECT_TRUE(clientEnded) << readFile(dir.file("loader.log"));
        // Once its report ended the client's process goes by itself (its exit checks take a
        // while on a loaded machine); one left running (or one started again) goes with the
        // test.
        EXPECT_TRUE(within(minutes(3), [&] {
            return processesWith("XDG_DATA_HOME=" + dir.file("xdg")).empty();
        })) << "the client's process stays after its end";
        endProcessesWith("XDG_DATA_HOME=" + dir.file("xdg"), seconds(0));
        if (asNobody) {
            for (const fs::directory_entry& entry : fs::directory_iterator(ownShots))
                fs::copy_file(entry.path(), shots / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        }
        collect(journey, shots, run);
        return run;
    }

    fs::path bin() const { return dir.path() / "bin"; }

    // Waits for the client's end, serving the journey's asks to the room, each a line of its
    // report: "room restart" kills the room and starts it again at once ("room restart with
    // another password": the demo account's password is another then); "room stop" ends it
    // and "room start" starts it again, so that the client meets a room that stays away;
    // "room freeze" stops it with its connections open and "room thaw" lets it go on; "room
    // mute" keeps it accepting and reading while it sends nothing, and "room speak" ends that;
    // "room cut game at next selection" has its game server drop every connection at the next
    // table selection; "room drop connections" has it close every connection at once.
    int serveUntilEnd(pid_t client, const std::string& report) {
        int status = -1;
        const std::vector<std::pair<std::string, std::function<void()>>> asks = {
            {"room restart", [this] { room->killAndRestart(); }},
            {"room restart with another password",
             [this] {
                 room->killAndRestartWith({"--password", "changed"});
             }},
            {"room stop", [this] { room->stop(); }},
            {"room start", [this] { room->startAgain(); }},
            {"room freeze", [this] { room->freeze(); }},
            {"room thaw", [this] { room->thaw(); }},
            {"room cut game at next selection", [this] { room->cutGameAtNextSelection(); }},
            {"room mute", [this] { room->mute(); }},
            {"room speak", [this] { room->speak(); }},
            {"room drop connections", [this] { room->dropConnections(); }}};
        std::size_t served = 0;
        const bool ended = within(minutes(20), [&] {
            if (::waitpid(client, &status, WNOHANG) == client)
                return true;
            // The asks in the order the journey made them.
            std::vector<const std::function<void()>*> made;
            std::istringstream lines(readFile(report));
            for (std::string line; std::getline(lines, line);)
                for (const auto& [text, serve] : asks)
                    if (line == text)
                        made.push_back(&serve);
            for (; served < made.size(); ++served)
                (*made[served])();
            return false;
        });
        if (!ended)
            status = waitForEnd(client, seconds(0));
        return status;
    }

    // The failed step, the step before it, the notes written while it waited and the windows
    // shown at the failure, first: a long report is cut in the middle where it is shown, and
    // a failure on a machine of its own is only ever read there.
    static std::string failedStep(const std::string& report) {
        std::string last, out;
        std::vector<std::string> notes;
        bool failed = false;
        std::size_t dumped = 0;
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            if (failed) {
                if (line == "end" || ++dumped > 40)
                    break;
                out += line + "\n";
            } else if (line.rfind("FAIL", 0) == 0) {
                out += "after: " + last + "\n";
                const std::size_t from = notes.size() > 12 ? notes.size() - 12 : 0;
                for (std::size_t i = from; i < notes.size(); ++i)
                    out += "  note: " + notes[i] + "\n";
                out += line + "\n";
                failed = true;
            } else if (line.rfind("ok ", 0) == 0) {
                last = line;
                notes.clear();
            } else {
                notes.push_back(line.substr(0, 600));
            }
        }
        return out;
    }

    // Checks what every journey ends with: each step done, the program closed by its own
    // command with no window left, exit code 0, no crash dump.
    void expectCleanEnd(const CJourneyRun& run) {
        const bool done = run.report.find("FAIL") == std::string::npos &&
                          run.report.find("\ndone\n") != std::string::npos;
        // The logs come before the report: a long output is shown cut in its middle.
        EXPECT_TRUE(done) << failedStep(run.report) << "room:\n"
                          << tail(room->log(), 3000) << clientLog() << run.report;
        EXPECT_NE(run.report.find("\nwindows 0\n"), std::string::npos) << (done ? run.report : "");
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << "status " << run.status << "\n"
            << (done ? clientLog() + "\nLoader:\n" + readFile(dir.file("loader.log")) : "");
        EXPECT_TRUE(run.dumps.empty()) << run.dumps.front();
    }

    // The room's log comes to say that the player left the table.
    void expectTheRoomSawThePlayerLeave() {
        EXPECT_TRUE(within(minutes(2), [&] {
            return room->log().find("leaves the table") != std::string::npos;
        })) << room->log();
    }

    // The room's log comes to say that the player's seat is free: one left during a hand keeps
    // it until the hand is over, and a program started again before then would find him seated.
    void expectTheRoomToHaveThePlayerOffTheTable() {
        EXPECT_TRUE(within(minutes(2), [&] {
            return room->log().find("is off the table") != std::string::npos;
        })) << room->log();
    }

    // The ends of the program's output and of its own log.
    // Every draw of the hands played was shown: no card going to the muck was skipped.
    void expectEveryDrawShown() {
        const std::string log = readFile(dir.path() / "bin" / "logs" / "log.txt");
        for (std::size_t at = log.find("Event skipped"); at != std::string::npos;
             at = log.find("Event skipped", at + 1)) {
            const std::string line = log.substr(at, log.find('\n', at) - at);
            EXPECT_EQ(line.find("at.card-to-widow"), std::string::npos) << line;
        }
    }

    std::string clientLog() const {
        return "output:\n" + tail(readFile(dir.file("client.log")), 6000) + "\nlog:\n" +
               tail(readFile(dir.path() / "bin" / "logs" / "log.txt"), 12000) + "\n";
    }

    static std::string tail(const std::string& text, std::size_t size) {
        return text.size() > size ? text.substr(text.size() - size) : text;
    }

    // The manifest an installation is made with, from the one the room serves: the same by
    // default, so that the Loader's pass finds nothing new.
    std::function<std::string(std::string)> installedManifest = [](std::string served) {
        return served;
    };

    CTempDir dir{"vz-journey-"};
    std::unique_ptr<CRoomProgram> room;
};

// The lobby's entries that open the room's pages name them, and the room serves each page as
// its headline says (a browser started on the address would show it); Create table, the
// two-factor window and the support desk answer as well.
TEST_F(Journeys, TheLobbysRoomPageEntriesNameTheirPagesAndSupportTakesAMessage) {
    const CJourneyRun run = play("room-pages");
    expectCleanEnd(run);
    const struct {
        const char* path;
        const char* headline;
    } pages[] = {{"/account", "<h1>Account information</h1>"},
                 {"/offers", "<h1>Offers</h1>"},
                 {"/promotions/current", "<h1>Promotions</h1>"},
                 {"/help", "<h1>Help centre</h1>"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        const std::regex named("page: (http://127\\.0\\.0\\.1:[0-9]+)" + std::string(page.path) +
                               "\n");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(run.report, found, named)) << run.report;
        httplib::Client site(found[1].str());
        const httplib::Result answer = site.Get(page.path);
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
        EXPECT_NE(answer->body.find(page.headline), std::string::npos) << answer->body;
    }
}

// A stake limit the room confirms is said so; a seat above it is refused with the room's
// reason before any buy-in is offered, and the room kept the player off the table.
TEST_F(Journeys, AConfirmedStakeLimitKeepsThePlayerFromASeatAboveIt) {
    expectCleanEnd(play("stake-limit"));
    EXPECT_NE(room->log().find("the limit 3 holds"), std::string::npos) << room->log();
    EXPECT_NE(room->log().find("a buy-in at the table 106 is refused: Your stake limit of "
                               "$0.10/$0.20 does not allow a seat at $1/$2."),
              std::string::npos)
        << room->log();
}

// The address form shows the account's address as the room holds it, and a change the room
// confirmed when it opens again; the room kept the new street.
TEST_F(Journeys, TheAddressFormShowsTheAddressTheRoomKeeps) {
    expectCleanEnd(play("change-address"));
}

// A login field left empty is named in the box, the login window stays; logged in, the
// player panel shows the nick, the level and the balances.
TEST_F(Journeys, ALoginFieldLeftEmptyIsNamedAndTheLoginThenFillsThePlayerPanel) {
    expectCleanEnd(play("login-empty-field"));
}

TEST_F(Journeys, StartLogInWithAWrongThenTheRightPasswordLogOutAndInAgain) {
    expectCleanEnd(play("login"));
}

// The run command's path: the Loader's pass starts the client, which shows the lobby and
// closes by its own command; as this user (root on the project's machines) and as another.
TEST_F(Journeys, TheLoaderStartsTheClientToTheLobbyAndItClosesCleanly) {
    expectCleanEnd(playFromLoader("lobby", false));
}

TEST_F(Journeys, StartedByAnUnprivilegedUserTheProgramsReachTheLobbyAndCloseCleanly) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the programs as another user";
    expectCleanEnd(playFromLoader("lobby", true));
}

TEST_F(Journeys, ARoomWhoseClockDiffersGivesTheClockWarning) {
    expectCleanEnd(play("clock-warning", {"--clock-offset", "-7200"}));
}

// The room's certificate is not signed by the authority the installed program trusts: the
// player is told in one box, the program ends once it is closed, and its log says on one
// warning line which check failed for which server.
TEST_F(Journeys, ARoomWhoseCertificateTheProgramDoesNotTrustIsToldAndTheProgramEnds) {
    const fs::path other = dir.path() / "other-authority";
    const pid_t made = startProgram(vztest::inBuild(VZ_LOCALROOM_PROGRAM),
                                    {"--folder", other.string(), "--certificates-only"}, {},
                                    (dir.path() / "other-authority.log").string());
    waitForEnd(made, minutes(2));
    const std::string otherAuthority = readFile(other / "ca.pem");
    ASSERT_FALSE(otherAuthority.empty());
    ASSERT_NE(otherAuthority, room->caPem());
    writeFile(dir.path() / "served" / "certs" / "ca-certificate.crt", otherAuthority);

    const CJourneyRun run = play("bad-certificate");
    expectCleanEnd(run);
    const std::string log = readFile(dir.path() / "bin" / "logs" / "log.txt");
    const std::regex refused(
        "[^\\n]*WARN[^\\n]*Refused the certificate of lobby "
        "127\\.0\\.0\\.1:[0-9]+: the authority check failed \\([^\\n]+\\); "
        "next attempt in [0-9]+ s\\n");
    EXPECT_TRUE(std::regex_search(log, refused)) << tail(log, 6000);
    EXPECT_EQ(room->log().find("logged in"), std::string::npos) << room->log();
}

// Only the game server's certificate is signed by an authority the program does not trust:
// the box names the check and stays in front, within reach (the login window opened over it
// when the room was first ready), and the program ends once it is closed. The log names the
// game server alone.
TEST_F(Journeys, AGameServerWhoseCertificateIsNotTrustedIsToldInFrontAndTheProgramEnds) {
    const fs::path other = dir.path() / "game-authority";
    const CJourneyRun run =
        play("game-certificate-refused", {"--game-certificates", other.string()});
    expectCleanEnd(run);
    const std::string log = readFile(dir.path() / "bin" / "logs" / "log.txt");
    const std::regex refused(
        "[^\\n]*WARN[^\\n]*Refused the certificate of (?!lobby)[^\\n]*127\\.0\\.0\\.1:[0-9]+: "
        "the authority check failed");
    EXPECT_TRUE(std::regex_search(log, refused)) << tail(log, 6000);
    EXPECT_EQ(log.find("Refused the certificate of lobby"), std::string::npos) << tail(log, 6000);
}

// The room comes back with another password: the automatic login it refuses is told in the
// lobby's status bar in the room's words, with no box, and the lobby offers the login again.
TEST_F(Journeys, AnAutomaticLoginTheRoomRefusesIsTold) {
    expectCleanEnd(play("automatic-login-refused"));
}

TEST_F(Journeys, ADoubleClickOnATablesRowOpensIt) {
    expectCleanEnd(play("table-double-click"));
}

TEST_F(Journeys, TheTablesLobbyButtonBringsTheLobbyInFront) {
    expectCleanEnd(play("table-lobby-button"));
}

TEST_F(Journeys, OpenAHoldemTableSitDownChatAndLeave) {
    expectCleanEnd(play("table"));
}

TEST_F(Journeys, PlayWhileLoggedOutAsksTheLoginOverTheLobbyThenOpensTheTable) {
    expectCleanEnd(play("play-logged-out"));
}

// Seated with less than the table's maximum, the player is no longer asked to click a free
// seat, is not asked to add chips while hands are dealt, and the leave question's Yes leaves
// the table.
TEST_F(Journeys, SeatedBelowTheMaximumNoAddChipsOpensByItselfAndYesLeaves) {
    const CJourneyRun run = play("seated-below-the-maximum");
    expectCleanEnd(run);
    EXPECT_NE(run.report.find("add chips by itself no"), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("sit-down hint while seated no"), std::string::npos) << run.report;
}

// The buy-in range the room answers Play with arrives unreadable, again when asked once more:
// the player is told to try again, and the seat is free for him to click.
TEST_F(Journeys, ALostBuyInRangeIsToldAndTheSeatIsFreeAgain) {
    const CJourneyRun run = play("buy-in-range-lost", {"--unreadable-answers", "191"});
    expectCleanEnd(run);
    EXPECT_NE(run.report.find("range box: Server The server's answer with the table's buy-in "
                              "range could not be read; try again. OK"),
              std::string::npos)
        << run.report;
}

// The times the room's log says the demo player logged in.
std::size_t loginsIn(const std::string& log) {
    std::size_t count = 0;
    for (std::size_t at = log.find("the demo player logs in"); at != std::string::npos;
         at = log.find("the demo player logs in", at + 1))
        ++count;
    return count;
}

// The answers to the client's own requests after a login (the limits, the tables where the
// player sits) arrive unreadable, after his login and after the client's own login again once
// the room dropped the connection: no box; the client asked again, once each time at most
// twice, and the room saw both logins.
TEST_F(Journeys, TheClientsOwnRequestsWhoseAnswersAreLostShowNoBox) {
    const CJourneyRun run = play("answers-lost-after-login", {"--unreadable-answers", "413,170"});
    expectCleanEnd(run);
    EXPECT_EQ(loginsIn(room->log()), 2u) << room->log();
    const std::string log = readFile(bin() / "logs" / "log.txt");
    EXPECT_NE(log.find("asked again"), std::string::npos) << clientLog();
    EXPECT_EQ(log.find("Server: The server's answer could not be read."), std::string::npos)
        << clientLog();
}

// The answers to the client's own login again after a dropped connection arrive unreadable:
// it tries three times in all, shows no box, and the player is logged out; his own login
// then, answered unreadably too, is told.
TEST_F(Journeys, TheClientsOwnLoginWhoseAnswersAreLostIsTriedThriceWithoutABox) {
    const CJourneyRun run = play("relogin-answer-lost", {"--unreadable-after-drop", "4"});
    expectCleanEnd(run);
    // His login, the client's three, his own again.
    EXPECT_EQ(loginsIn(room->log()), 5u) << room->log();
}

// The answer to the registration for the sit-and-go arrives unreadable; the room took it:
// the player is told he is registered, and its table opens with him seated.
TEST_F(Journeys, ARegistrationWhoseAnswerIsLostIsToldByWhatTheRoomDid) {
    const CJourneyRun run = play("registration-answer-lost", {"--unreadable-answers", "45"});
    expectCleanEnd(run);
    EXPECT_NE(room->log().find("is registered"), std::string::npos) << room->log();
}

// The answer to the table's subscription arrives unreadable: the table could not be opened,
// said over the lobby, and the program's log names why its window closed.
TEST_F(Journeys, ATableWhoseAnswerIsLostSaysItCouldNotBeOpenedOverTheLobby) {
    const CJourneyRun run = play("table-answer-lost", {"--unreadable-answers", "9"});
    expectCleanEnd(run);
    const std::string log = readFile(bin() / "logs" / "log.txt");
    EXPECT_NE(log.find(": the answer to its subscription could not be read"), std::string::npos)
        << clientLog();
}

// A finished sit-and-go's table the player stays at is not joined again after the room
// dropped the connection, nor after it hung for 30 s: no box.
TEST_F(Journeys, AFinishedSitAndGosTableIsNotJoinedAgainAfterAReconnect) {
    expectCleanEnd(play("finished-sit-and-go-after-reconnect", {"--player-wins-sit-and-go"}));
    const std::string log = readFile(bin() / "logs" / "log.txt");
    EXPECT_NE(log.find(" is over; not joined again"), std::string::npos) << clientLog();
}

// All in and beaten at the insurance table, the player sees the winner shown on the table
// before the add-chips offer comes, and it comes once the winner is no longer shown under it.
TEST_F(Journeys, ALostStackSeesTheWinnerBeforeTheAddChipsOffer) {
    const CJourneyRun run = play("a-lost-stack-sees-the-winner-before-add-chips");
    expectCleanEnd(run);
    EXPECT_NE(run.report.find("winner shown: "), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("add chips offered, the winner under it no"), std::string::npos)
        << run.report;
}

// Twenty hands and more with fold, check, call, bet and raise, the amount typed or set with
// the slider, fifteen of them with the table's animations off; no box but the fold question may
// come up. A brisk room: with animations on, the table's own pace sets the hands' pace.
TEST_F(Journeys, TwentyHandsWithEveryKindOfAction) {
    const CJourneyRun run = play("play", {"--pace-ms", "100"});
    expectCleanEnd(run);
    // The table never asks for an amount the player had no say in.
    std::istringstream lines(run.report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("question:", 0) == 0)
            EXPECT_EQ(line.find("amount"), std::string::npos) << line;
}

// The lobby's lists and figures as the room deals: every table listed, the status bar counting
// what is listed, the sit-and-go row's popups under their buttons and in sight; and a start that
// warns of no setting the room left out, and writes nothing on the terminal.
TEST_F(Journeys, TheLobbyListsAndCountsEveryTableTheRoomDeals) {
    expectCleanEnd(play("lobby-lists"));
    const std::string log = readFile(dir.path() / "bin" / "logs" / "log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("CMiniConfig::"), std::string::npos)
        << log.substr(log.find("CMiniConfig::"), 400);
    // Nothing on the terminal: Qt's own messages go to the log with the program's.
    EXPECT_EQ(readFile(dir.file("client.log")), "");
}

// Made larger, wider, taller or maximized, the lobby's list of every table keeps clear of its
// caption and of the status figures under it.
TEST_F(Journeys, TheLobbyMadeLargerKeepsItsListClearOfTheStatusFigures) {
    expectCleanEnd(play("lobby-sizes"));
}

// The group-activity lists a journey noted ("group <g>: <caption>: <names>", g 0 for all
// groups) hold exactly the tables the room's records open to each group (a table whose record
// uses no group filter is open to all), each caption counting its list.
void expectGroupListsAsTheRoomDeals(const std::string& report) {
    std::map<std::string, Zevaz::CTableInfo> records;
    for (const CRoomTable& table : roomTables())
        records[table.info.name.c_str()] = table.info;
    std::map<int, std::vector<std::string>> lists;
    const std::regex line("group ([0-4]): Tables: ([0-9]+): (.*)");
    std::istringstream lines(report);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line))
            continue;
        std::vector<std::string> names;
        std::istringstream cells(m[3].str());
        for (std::string name; std::getline(cells, name, ',');)
            names.push_back(name);
        EXPECT_EQ(std::stoul(m[2].str()), names.size()) << text;
        lists[std::stoi(m[1].str())] = names;
    }
    ASSERT_EQ(lists.count(0), 1u) << report;
    const std::vector<std::string>& all = lists[0];
    for (const auto& [name, info] : records)
        if (info.useGroupActivityFilter)
            EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
    for (const auto& [group, names] : lists) {
        std::vector<std::string> expected;
        for (const std::string& name : all) {
            const auto found = records.find(name);
            if (group == 0 || found == records.end() || !found->second.useGroupActivityFilter ||
                found->second.hasGroupActivity(static_cast<std::uint32_t>(group - 1)))
                expected.push_back(name);
        }
        EXPECT_EQ(names, expected) << "group " << group;
        if (group != 0)
            EXPECT_LT(names.size(), all.size()) << "group " << group;
    }
}

// Each group-activity tab of the cash games lists the room's tables open to its group and those
// open to all, counted; the tab chosen last is chosen again when the program starts again.
TEST_F(Journeys, EachGroupTabListsTheRoomsTablesOfItsGroupAndTheChoiceIsKept) {
    const CJourneyRun run = play("lobby-groups");
    expectCleanEnd(run);
    expectGroupListsAsTheRoomDeals(run.report);
    for (const char* group : {"group 1: ", "group 2: ", "group 3: ", "group 4: "})
        EXPECT_NE(run.report.find(group), std::string::npos) << group;
    const CJourneyRun again = playAgain("lobby-groups-kept");
    expectCleanEnd(again);
    expectGroupListsAsTheRoomDeals(again.report);
}

// The tournaments and sit-and-go lists at the smallest size, the design's and maximized keep
// clear of their caption and the status strip, their column titles whole.
TEST_F(Journeys, TheTournamentListsKeepClearOfTheStatusStripAtEverySize) {
    expectCleanEnd(play("lobby-page-sizes"));
}

// Maximized on every page, the lobby's lists take the screen's width with the details beside
// them and their column titles whole; restored, they are as wide as they opened.
TEST_F(Journeys, TheMaximizedLobbysListsTakeTheScreensWidth) {
    expectCleanEnd(play("lobby-maximized"));
}

// Maximized, restored and made larger, the lobby's news box and its page stay on their place
// and the status figures on their strip; the figures tell the room's tables and time, and a
// cut connection empties them until it returns.
TEST_F(Journeys, TheLobbysNewsAndFiguresStayOnTheirFrameAndFollowTheConnection) {
    expectCleanEnd(play("lobby-strips"));
}

TEST_F(Journeys, EveryLobbyPageShowsTheRoomsJackpotAndNeverAZeroOne) {
    expectCleanEnd(play("lobby-jackpot"));
}

TEST_F(Journeys, TheLobbysBalanceGivesTheChipsToTheTableAndTakesThemBack) {
    expectCleanEnd(play("lobby-balance"));
}

// The Lowball tab's five games read whole in their tabs; a stud game is named alike in the
// filter panel and the list; the Mixed tab's list offers Play.
TEST_F(Journeys, TheLowballTabsReadWholeAndTheMixedListOffersPlay) {
    expectCleanEnd(play("lobby-family-tabs"));
}

TEST_F(Journeys, APreviousHandsReplayAndHandsByNumber) {
    expectCleanEnd(play("hands-by-number"));
}

// The hand history's Request lists the hands the player was just dealt into, each by the
// number the room dealt it under, and no other.
TEST_F(Journeys, TheHandHistoryListsTheHandsJustPlayed) {
    const CJourneyRun run = play("hand-history");
    expectCleanEnd(run);
    std::set<std::string> listed;
    std::istringstream lines(run.report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("history hand ", 0) == 0)
            listed.insert(line.substr(13));
    std::set<std::string> dealt;
    const std::string log = room->log();
    const std::regex kept("the hand ([0-9]+) at the table [0-9]+ is in the player's history");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kept); it != std::sregex_iterator();
         ++it)
        dealt.insert((*it)[1].str());
    EXPECT_FALSE(dealt.empty()) << log;
    EXPECT_EQ(listed, dealt) << run.report;
}

// What follows a marker in a text, once per line that holds it.
std::vector<std::string> linesAfter(const std::string& text, const std::string& marker) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos)
            found.push_back(line.substr(at + marker.size()));
    }
    return found;
}

// A table left during a hand: at once the lobby lists the player no longer, as the room lists
// the table then, and shows in play what the room holds of his in the hand, his balance the
// room's; after the hand the balance is the one the room paid him.
TEST_F(Journeys, ATableLeftDuringAHandShowsAsLeftAtOnceWithItsMoneyInPlay) {
    // A slow pace: the hand goes on for seconds after he leaves it.
    const CJourneyRun run = play("lobby-left-mid-hand", {"--pace-ms", "1500"});
    expectCleanEnd(run);
    const std::string log = room->log();
    const std::regex left(
        "the player 1000 has \\$([0-9.]+) in play at the table [0-9]+ until the hand ends; his "
        "balance is \\$([0-9.]+)");
    const std::regex paid(
        "the hand's end pays the player 1000 \\$[0-9.]+ at the table [0-9]+; his balance is "
        "\\$([0-9.]+)");
    std::smatch atLeave;
    std::smatch atEnd;
    ASSERT_TRUE(std::regex_search(log, atLeave, left)) << log;
    ASSERT_TRUE(std::regex_search(log, atEnd, paid)) << log;
    const std::vector<std::string> shown = linesAfter(run.report, "left, in play ");
    ASSERT_EQ(shown.size(), 1u) << run.report;
    EXPECT_EQ(shown[0], atLeave[1].str() + ", balance " + atLeave[2].str()) << log;
    const std::vector<std::string> players = linesAfter(run.report, "left, players ");
    ASSERT_EQ(players.size(), 1u) << run.report;
    EXPECT_EQ(players[0].find("demo"), std::string::npos);
    EXPECT_NE(log.find(" lists its players: " + players[0] + "\n"), std::string::npos)
        << players[0] << "\n"
        << log;
    const std::vector<std::string> after = linesAfter(run.report, "after the hand, balance ");
    ASSERT_EQ(after.size(), 1u) << run.report;
    EXPECT_EQ(after[0], atEnd[1].str()) << log;
}

// The replay's list of the table's games names only hands the room dealt the player into.
TEST_F(Journeys, TheReplaysGameListNamesTheHandsThePlayerWasDealtInto) {
    const CJourneyRun run = play("replay-game-list");
    expectCleanEnd(run);
    const std::string log = room->log();
    std::set<std::string> dealt;
    const std::regex kept("the hand ([0-9]+) at the table [0-9]+ is in the player's history");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kept); it != std::sregex_iterator();
         ++it)
        dealt.insert((*it)[1].str());
    const std::vector<std::string> listed = linesAfter(run.report, "listed hand ");
    EXPECT_FALSE(listed.empty()) << run.report;
    for (const std::string& hand : listed)
        EXPECT_EQ(dealt.count(hand), 1u) << hand << "\n" << log;
}

// The cards of a line's "[Ah Td 2c]", in no order.
std::set<std::string> cardsIn(const std::string& line) {
    std::set<std::string> cards;
    const std::size_t open = line.rfind('[');
    const std::size_t close = line.find(']', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return cards;
    std::istringstream names(line.substr(open + 1, close - open - 1));
    for (std::string name; names >> name;)
        cards.insert(name);
    return cards;
}

// "a | b | c" as its parts.
std::vector<std::string> partsOf(const std::string& joined) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= joined.size()) {
        const std::size_t bar = joined.find(" | ", at);
        parts.push_back(joined.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos)
            break;
        at = bar + 3;
    }
    return parts;
}

// The fast-fold pool played through the program: each hand the table showed after a fast fold
// is one the room dealt him at another of the pool's tables, just after it moved him there,
// with the cards it dealt him; one table window, in front, all along; and the balance the
// lobby shows after he left is the room's.
TEST_F(Journeys, AtTheFastFoldPoolEachFastFoldDealsTheNextHandInTheSameWindow) {
    const CJourneyRun run = play("fast-fold");
    expectCleanEnd(run);
    const std::string log = room->log();
    const std::vector<std::string> hands = linesAfter(run.report, "fast-fold hand ");
    ASSERT_EQ(hands.size(), 3u) << run.report;
    std::set<std::string> tables;
    std::string previous;
    for (const std::string& hand : hands) {
        SCOPED_TRACE(hand);
        const std::string gameId = hand.substr(0, hand.find(' '));
        ASSERT_FALSE(gameId.empty());
        const std::vector<std::string> dealt =
            linesAfter(log, " in the hand " + gameId + " at the pool ");
        const std::vector<std::string> told = linesAfter(log, "the player is dealt ");
        ASSERT_EQ(dealt.size(), 1u) << log;
        // "401 at its table 4012": the pool's table the room dealt the hand at.
        const std::size_t at = dealt[0].find(" at its table ");
        ASSERT_NE(at, std::string::npos) << dealt[0];
        const std::string table = dealt[0].substr(at + 14);
        EXPECT_TRUE(tables.insert(table).second) << "a table he played at again";
        // "[5d 5h] in the hand 40100002 at the pool 401 at its table 4012": the cards the room
        // dealt him there.
        const auto his = std::find_if(told.begin(), told.end(), [&](const std::string& line) {
            return line.find(" in the hand " + gameId + " ") != std::string::npos;
        });
        ASSERT_NE(his, told.end());
        EXPECT_EQ(cardsIn(his->substr(0, his->find(']') + 1)), cardsIn(hand)) << *his;
        if (!previous.empty())
            EXPECT_NE(log.find("goes from its table " + previous + " to its table " + table),
                      std::string::npos)
                << log;
        previous = table;
    }
    // The room keeps no waiting list at its pool: the lobby offers none, the pool full as it is.
    EXPECT_EQ(linesAfter(run.report, "pool wait list "),
              std::vector<std::string>{"greyed Join waiting list"});
    const std::vector<std::string> windows = linesAfter(run.report, "fast-fold windows ");
    ASSERT_EQ(windows.size(), 3u);
    for (const std::string& shown : windows)
        EXPECT_EQ(shown, "1, in front Comet - Hold'em NL Stakes: $0.05/$0.10");
    const std::vector<std::string> before = linesAfter(run.report, "balance before ");
    const std::vector<std::string> after = linesAfter(run.report, "balance after ");
    const std::vector<std::string> kept = linesAfter(log, "leaves the pool; his balance is ");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(kept.size(), 1u) << log;
    EXPECT_EQ(before[0], "$2,500");
    std::string shown = after[0];
    shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
    // Whole dollars show without their cents.
    std::string kept0 = kept[0];
    if (kept0.size() > 3 && kept0.compare(kept0.size() - 3, 3, ".00") == 0)
        kept0.resize(kept0.size() - 3);
    EXPECT_EQ(shown, "$" + kept0);
}

// A second entry at the pool, asked for by the extra-entry key: the room seats both, and each
// window showed hands of its own entry only, every one a hand the room dealt him, each entry
// moved on by its fast folds.
TEST_F(Journeys, AtTheFastFoldPoolASecondEntryPlaysInAWindowOfItsOwn) {
    const CJourneyRun run = play("fast-fold-two-entries");
    expectCleanEnd(run);
    const std::string log = room->log();
    const std::vector<std::string> windows = linesAfter(run.report, "entry window ");
    ASSERT_EQ(windows.size(), 2u) << run.report;
    std::set<std::string> all;
    for (const std::string& window : windows) {
        SCOPED_TRACE(window);
        const std::string hands = window.substr(window.find(" hands ") + 7);
        std::istringstream list(hands);
        for (std::string hand; std::getline(list, hand, ',');) {
            ASSERT_GT(hand.size(), 1u);
            const std::string gameId = hand.substr(1);  // "#40100002"
            EXPECT_TRUE(all.insert(gameId).second) << "shown in both windows: " << gameId;
            EXPECT_NE(log.find(" in the hand " + gameId + " at the pool 401"), std::string::npos)
                << "a hand the room never dealt him: " << gameId;
        }
    }
    EXPECT_EQ(linesAfter(log, "the player sits at the pool 401 at its table ").size(), 2u);
    for (const char* entry : {"the player's entry 0 at the pool 401 goes from",
                              "the player's entry 1 at the pool 401 goes from"})
        EXPECT_NE(log.find(entry), std::string::npos) << entry;
}

// The digits of an amount, whatever its currency sign and separators: "$1.50" is "150".
std::string digitsOf(const std::string& amount) {
    std::string digits;
    for (const char c : amount)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    return digits;
}

// A bet chosen with the stake panel's "1/2 pot" and confirmed goes out as chosen: the room's
// account of the hand has the player betting the amount the panel showed. A brisk room: the
// others' answers come while the table still draws the bet.
TEST_F(Journeys, ABetChosenWithThePotPresetGoesOutAsChosen) {
    const CJourneyRun run = play("a-pot-preset-bet", {"--pace-ms", "100"});
    expectCleanEnd(run);
    const std::vector<std::string> chosen = linesAfter(run.report, "bet chosen ");
    ASSERT_EQ(chosen.size(), 1u) << run.report;
    const std::string hand = chosen[0].substr(0, chosen[0].find(' '));
    const std::string amount = chosen[0].substr(chosen[0].find(' ') + 1);
    const std::vector<std::string> told = linesAfter(room->log(), "the hand " + hand + " reads: ");
    ASSERT_EQ(told.size(), 1u) << room->log();
    bool betAsChosen = false;
    for (const std::string& line : partsOf(told[0]))
        if (line.rfind("demo: bets ", 0) == 0)
            betAsChosen |= digitsOf(line) == digitsOf(amount);
    EXPECT_TRUE(betAsChosen) << amount << " chosen; the room: " << told[0];
}

// At the insurance table a new player asks for the insurance in the table's menu; all in with
// aces against kings he is offered the insurance of the pot: the panel shows the room's pot, outs
// and amounts in the table's money, and Max buys the room's most. The king that comes pays it: the
// seat shows the stack the room says the insurance left him. His four aces over four kings in the
// next hand bring the gold hand's and the bad-beat jackpot's boxes with the room's winners and
// amounts, no key for a text, one box at a time.
TEST_F(Journeys, TheInsuranceBoughtByMaxPaysAsTheRoomSaysAndThePromotionsAreTold) {
    const CJourneyRun run = play("insurance-and-promotions", {"--pace-ms", "400"});
    expectCleanEnd(run);
    const std::string log = room->log();
    EXPECT_NE(run.report.find("the menu offers: Offer insurance"), std::string::npos) << run.report;
    EXPECT_NE(log.find("the player command 35 at the table 109"), std::string::npos) << log;
    // The room: "$16.00 against 2 outs: at most $1.00, secure $0.51"; the panel: "Pot $16 |
    // Outs: 2 | Odds: 16 | 30s | Pass | Select | Secure $0.51 | Max $1". The same amounts.
    const std::vector<std::string> offered =
        linesAfter(log, "the table 109 offers demo the insurance of a pot of ");
    ASSERT_EQ(offered.size(), 1u) << log;
    const std::string& said = offered[0];
    // The amount after the words, in cents.
    const auto centsAfter = [](const std::string& text, const std::string& words) -> long long {
        const std::size_t at = text.find(words);
        if (at == std::string::npos)
            return -1;
        std::string amount = text.substr(at + words.size());
        amount = amount.substr(0, amount.find_first_of(" ,|"));
        const std::size_t dot = amount.find('.');
        const std::string whole = digitsOf(amount.substr(0, dot));
        const std::string part =
            (dot == std::string::npos ? std::string() : digitsOf(amount.substr(dot + 1))) + "00";
        return std::stoll(whole.empty() ? "0" : whole) * 100 + std::stoll(part.substr(0, 2));
    };
    const std::vector<std::string> shown = linesAfter(run.report, "insurance offer: ");
    ASSERT_EQ(shown.size(), 1u) << run.report;
    const std::string& panel = shown[0];
    EXPECT_EQ(centsAfter(panel, "Pot "), centsAfter(said, "")) << panel << " / " << said;
    // The pot insured is the one the table shows in its middle, not an earlier street's.
    const std::vector<std::string> table = linesAfter(run.report, "table at the offer: ");
    ASSERT_EQ(table.size(), 1u) << run.report;
    bool potShown = false;
    for (const std::string& text : partsOf(table[0]))
        potShown |= text.rfind('$', 0) == 0 && centsAfter(text, "") == centsAfter(panel, "Pot ");
    EXPECT_TRUE(potShown) << panel << " / " << table[0];
    EXPECT_EQ(centsAfter(panel, "Max "), centsAfter(said, "at most ")) << panel << " / " << said;
    EXPECT_EQ(centsAfter(panel, "Secure "), centsAfter(said, "secure ")) << panel << " / " << said;
    EXPECT_NE(panel.find("Outs: 2"), std::string::npos) << panel;
    EXPECT_NE(panel.find("Odds: 16"), std::string::npos) << panel;
    const std::vector<std::string> insured = linesAfter(log, "the player insures ");
    ASSERT_EQ(insured.size(), 1u) << log;
    EXPECT_EQ(centsAfter(insured[0], ""), centsAfter(said, "at most ")) << insured[0];
    // The seat showed the stack the room says the insurance left him.
    const std::vector<std::string> left =
        linesAfter(log, "the insurance at the table 109 leaves demo ");
    ASSERT_EQ(left.size(), 1u) << log;
    const std::vector<std::string> seen =
        linesAfter(run.report, "stack shown after the insurance ");
    ASSERT_EQ(seen.size(), 1u) << run.report;
    EXPECT_EQ(std::to_string(centsAfter(left[0], "")), seen[0]) << left[0];
    // The boxes: the gold hand's with the winner and the prize as money, the jackpot's as the
    // room wrote it; no key for a text.
    const std::vector<std::string> gold = linesAfter(log, "the gold hand at the table 109 pays ");
    const std::vector<std::string> jackpot =
        linesAfter(log, "the bad-beat jackpot at the table 109 pays ");
    ASSERT_EQ(gold.size(), 1u) << log;
    ASSERT_EQ(jackpot.size(), 1u) << log;
    const std::vector<std::string> boxes = linesAfter(run.report, "box: ");
    ASSERT_EQ(boxes.size(), 2u) << run.report;
    const std::string boxTexts = boxes[0] + "\n" + boxes[1];
    // "demo $25.00, leaving ..."
    EXPECT_EQ(gold[0].rfind("demo ", 0), 0u) << gold[0];
    EXPECT_EQ(centsAfter(boxTexts, "demo won the gold hand: "), centsAfter(gold[0], "demo "))
        << boxTexts << " / " << gold[0];
    EXPECT_NE(boxTexts.find("Congratulations"), std::string::npos) << boxTexts;
    // "Brisa 4 $50.00, leaving ...": a nick may hold a blank.
    const std::string loser = jackpot[0].substr(0, jackpot[0].find(" $"));
    const std::string prize =
        jackpot[0].substr(loser.size() + 1, jackpot[0].find(',') - loser.size() - 1);
    EXPECT_NE(boxTexts.find("Bad beat jackpot! " + loser + " wins " + prize + " with "),
              std::string::npos)
        << boxTexts << " / " << jackpot[0];
    EXPECT_NE(boxTexts.find("Jackpot"), std::string::npos) << boxTexts;
    for (const char* key : {"info-message.", "dlg."})
        EXPECT_EQ(boxTexts.find(key), std::string::npos) << boxTexts;
    // The insurance is told, as the room took and paid it, in the room's report of the hand
    // (the hand history window's) and in his hand history file: what he insured against the
    // two kings and the sixteen times that the king paid.
    const long long premium = centsAfter(insured[0], "");
    const std::vector<std::string> reported = linesAfter(run.report, "report of ");
    ASSERT_EQ(reported.size(), 1u) << run.report;
    EXPECT_EQ(centsAfter(reported[0], "demo: insures "), premium) << reported[0];
    EXPECT_NE(reported[0].find(" against 2 outs"), std::string::npos) << reported[0];
    EXPECT_EQ(centsAfter(reported[0], "demo's insurance pays "), 16 * premium) << reported[0];
    const std::vector<std::string> folders = linesAfter(run.report, "history folder ");
    ASSERT_EQ(folders.size(), 1u) << run.report;
    std::string written;
    const std::filesystem::path files = std::filesystem::path(folders[0]) / "demo";
    if (std::filesystem::exists(files))
        for (const auto& entry : std::filesystem::directory_iterator(files))
            written += readFile(entry.path());
    std::filesystem::remove_all(folders[0]);
    EXPECT_EQ(centsAfter(written, "demo insures "), premium) << written;
    EXPECT_NE(written.find(" against 2 outs"), std::string::npos) << written;
    EXPECT_EQ(centsAfter(written, "demo's insurance pays "), 16 * premium) << written;
}

// Hand histories end to end: saving switched on in the options writes each hand played into
// the chosen folder, the window lists them, and View opens the newest as the room's report.
// The report shown holds every line of the room's account of the hand (cards, actions, board,
// pots, winners), and the file written holds the same hand: the player's cards, the board, each
// pot the room paid and the rake it took. The rake the felt showed is the room's for its hand.
TEST_F(Journeys, HandsPlayedAreSavedListedAndOpenedByTheirNumber) {
    const CJourneyRun run = play("hand-history-saved");
    expectCleanEnd(run);
    const std::vector<std::string> folders = linesAfter(run.report, "history folder ");
    ASSERT_EQ(folders.size(), 1u) << run.report;
    const std::filesystem::path folder = std::filesystem::path(folders[0]) / "demo";
    std::string written;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().rfind("HH", 0), 0u);
            written += readFile(entry.path());
        }
    std::filesystem::remove_all(folders[0]);
    ASSERT_FALSE(written.empty()) << "no hand history was written";

    const std::string log = room->log();
    const std::vector<std::string> rows = linesAfter(run.report, "history row ");
    ASSERT_FALSE(rows.empty()) << run.report;
    for (const std::string& row : rows) {
        const std::string gameId = row.substr(0, row.find('\t'));
        SCOPED_TRACE(gameId);
        const std::vector<std::string> told = linesAfter(log, "the hand " + gameId + " reads: ");
        ASSERT_EQ(told.size(), 1u) << "the room kept the hand listed";
        const std::size_t begins = written.find("VostraZevaz Hand #" + gameId + ":");
        ASSERT_NE(begins, std::string::npos) << written;
        const std::size_t ends = written.find("VostraZevaz Hand #", begins + 1);
        const std::string hand = written.substr(begins, ends - begins);
        EXPECT_NE(hand.find("*** SUMMARY ***\r\n"), std::string::npos) << hand;
        for (const std::string& line : partsOf(told[0])) {
            if (line.rfind("Dealt to ", 0) == 0 || line.rfind("Board ", 0) == 0)
                EXPECT_NE(hand.find(line + "\r\n"), std::string::npos) << line << "\n" << hand;
            if (line.rfind("Rake ", 0) == 0)
                EXPECT_NE(hand.find("| " + line + " \r\n"), std::string::npos) << line << "\n"
                                                                               << hand;
            const std::size_t collected = line.find(" collected ");
            if (collected != std::string::npos && line.size() > 9 &&
                line.compare(line.size() - 9, 9, " from pot") == 0)
                EXPECT_NE(hand.find(line.substr(0, line.size() - 4)), std::string::npos)
                    << line << "\n"
                    << hand;
            // The pot as the room paid it, the hands opened at the show down with their
            // cards, the game and limit of the hand's head.
            if (line.rfind("Total pot ", 0) == 0 || line.find(": mucks hand") != std::string::npos)
                EXPECT_NE(hand.find(line), std::string::npos) << line << "\n" << hand;
            if (line.find(": shows [") != std::string::npos)
                EXPECT_NE(hand.find(line + " ("), std::string::npos) << line << "\n" << hand;
            if (line.rfind("Hand #" + gameId + ": ", 0) == 0) {
                const std::string game =
                    line.substr(line.find(": ") + 2, line.find(" - ") - line.find(": ") - 2);
                EXPECT_NE(hand.find(":  " + game + " ("), std::string::npos) << line << "\n"
                                                                             << hand;
            }
            // Each seat's summary ends as the room's does: the same outcome, the same amount.
            std::smatch seat;
            if (std::regex_match(line, seat,
                                 std::regex("(Seat [0-9]+: [^ ]+) .*?(folded|showed|collected|"
                                            "mucked|lost)(?:.*\\(([^)]*)\\))?[^()]*$"))) {
                const std::size_t at =
                    hand.find("\r\n" + seat[1].str() + " ", hand.find("*** SUMMARY ***"));
                ASSERT_NE(at, std::string::npos) << line << "\n" << hand;
                const std::string summed = hand.substr(at + 2, hand.find("\r\n", at + 2) - at - 2);
                EXPECT_NE(summed.find(seat[2].str()), std::string::npos) << line << "\n" << summed;
                if (seat[3].matched)
                    EXPECT_NE(summed.find("(" + seat[3].str() + ")"), std::string::npos)
                        << line << "\n"
                        << summed;
            }
        }
    }
    // "<hand> <previous hand>: <figure>": the felt may still show the hand before the one its
    // label names, as it draws a hand's results while the next one begins. The room tells the
    // rake of every hand at Orion, the player's or not.
    const auto rakeOf = [&log](const std::string& gameId) {
        const std::vector<std::string> told =
            linesAfter(log, "the hand " + gameId + " at the table 103 paid the room ");
        return told.size() == 1 ? digitsOf(told[0]) : std::string("none");
    };
    const std::vector<std::string> feltRakes = linesAfter(run.report, "felt rake ");
    ASSERT_FALSE(feltRakes.empty()) << run.report;
    for (const std::string& line : feltRakes) {
        SCOPED_TRACE(line);
        const std::smatch parts = [&line] {
            std::smatch m;
            std::regex_search(line, m, std::regex("^#?([0-9]+) #?([0-9]*): (.+)$"));
            return m;
        }();
        ASSERT_EQ(parts.size(), 4u);
        const std::string shownRake = digitsOf(parts[3]);
        EXPECT_TRUE(rakeOf(parts[1]) == shownRake || rakeOf(parts[2]) == shownRake)
            << "hand " << parts[1] << " took " << rakeOf(parts[1]) << ", hand " << parts[2] << " "
            << rakeOf(parts[2]);
    }
    const std::string newest = rows.front().substr(0, rows.front().find('\t'));
    const std::vector<std::string> shown = linesAfter(run.report, "report of " + newest + ": ");
    ASSERT_EQ(shown.size(), 1u) << run.report;
    const std::vector<std::string> told = linesAfter(log, "the hand " + newest + " reads: ");
    ASSERT_EQ(told.size(), 1u);
    for (const std::string& line : partsOf(told[0]))
        EXPECT_NE(shown[0].find(line), std::string::npos) << line << "\n" << shown[0];
}

// A draw hand and a stud hand played along, then asked for by number: the report shown holds
// every line of the room's account of the hand, which tells the game's own streets (each draw
// with the players' choices, each stud street) and the player's cards as each changed them.
void expectTheHandReadBack(const CJourneyRun& run, const std::string& log,
                           const std::string& streetLine) {
    const std::vector<std::string> numbers = linesAfter(run.report, "hand read back ");
    ASSERT_EQ(numbers.size(), 1u) << run.report;
    const std::vector<std::string> told = linesAfter(log, "the hand " + numbers[0] + " reads: ");
    ASSERT_EQ(told.size(), 1u) << "the room kept the hand in the player's history";
    EXPECT_NE(told[0].find(streetLine), std::string::npos) << told[0];
    const std::vector<std::string> shown = linesAfter(run.report, "report of " + numbers[0] + ": ");
    ASSERT_EQ(shown.size(), 1u) << run.report;
    std::vector<std::set<std::string>> dealt;
    for (const std::string& line : partsOf(told[0])) {
        EXPECT_NE(shown[0].find(line), std::string::npos) << line << "\n" << shown[0];
        if (line.rfind("Dealt to demo ", 0) == 0)
            dealt.push_back(cardsIn(line));
    }
    EXPECT_GT(dealt.size(), 1u) << "his cards again after a draw or a street: " << told[0];
    // The faces his seat showed are cards the room dealt him, and at the end all of them:
    // a card drawn as another would show him a hand he does not hold.
    const std::vector<std::string> faces =
        linesAfter(run.report, "faces shown in " + numbers[0] + ": ");
    ASSERT_EQ(faces.size(), 1u) << run.report;
    // Faces noted while a deal slid in (the next hand's first cards under this hand's number,
    // on a loaded machine) are not a hand shown: only whole hands count.
    std::vector<std::string> seen;
    const std::size_t whole = dealt.empty() ? 0 : dealt.back().size();
    for (const std::string& face : partsOf(faces[0]))
        if (!face.empty() && cardsIn(face).size() >= whole)
            seen.push_back(face);
    ASSERT_FALSE(seen.empty()) << run.report;
    for (const std::string& face : seen) {
        const std::set<std::string> cards = cardsIn(face);
        EXPECT_TRUE(std::any_of(dealt.begin(), dealt.end(),
                                [&](const std::set<std::string>& hand) {
                                    return std::includes(hand.begin(), hand.end(), cards.begin(),
                                                         cards.end());
                                }))
            << face << " is no hand the room dealt: " << told[0];
    }
    if (!dealt.empty())
        EXPECT_EQ(cardsIn(seen.back()), dealt.back()) << faces[0] << "\n" << told[0];
}

TEST_F(Journeys, ADrawHandIsReadBackByItsNumberWithItsDraws) {
    const CJourneyRun run = play("draw-hand-by-number");
    expectCleanEnd(run);
    expectTheHandReadBack(run, room->log(), "*** DRAW ***");
}

TEST_F(Journeys, AStudHandIsReadBackByItsNumberWithItsStreets) {
    const CJourneyRun run = play("stud-hand-by-number");
    expectCleanEnd(run);
    expectTheHandReadBack(run, room->log(), "*** 4th STREET ***");
}

// The hand history opened while seated at a stud table: View opens the selected hand's report
// at its first click, the hand the room dealt.
TEST_F(Journeys, WhileSeatedAtStudTheHandHistoryViewsAHandAtTheFirstClick) {
    const CJourneyRun run = play("stud-hand-history-view-seated");
    expectCleanEnd(run);
    EXPECT_EQ(linesAfter(run.report, "report shown after ").size(), 1u) << run.report;
}

// At omaha hi/lo a pot split between a high and a low hand: what the table's chat said each
// player took is what the room paid him, share for share, and the room paid a low half.
TEST_F(Journeys, AnOmahaHiLoPotSplitShowsEachHalfAsTheRoomPaidIt) {
    const CJourneyRun run = play("omaha-hi-lo-split");
    expectCleanEnd(run);
    const std::vector<std::string> split = linesAfter(run.report, "split hand ");
    ASSERT_EQ(split.size(), 1u) << run.report;
    const std::vector<std::string> told =
        linesAfter(room->log(), "the hand " + split[0] + " reads: ");
    ASSERT_EQ(told.size(), 1u) << "the room kept the hand in the player's history";
    std::multiset<std::string> paid;
    bool lowHalf = false;
    for (const std::string& line : partsOf(told[0])) {
        const std::size_t collected = line.find(" collected ");
        const std::size_t from = line.rfind(" from pot");
        if (collected != std::string::npos && from != std::string::npos && from > collected)
            paid.insert(line.substr(0, collected) + " " +
                        digitsOf(line.substr(collected, from - collected)));
        lowHalf = lowHalf || line.find(" wins the low half") != std::string::npos;
    }
    EXPECT_TRUE(lowHalf) << "the pot's low half was paid: " << told[0];
    const std::vector<std::string> chat =
        linesAfter(run.report, "hand " + split[0] + " paid in the chat: ");
    ASSERT_EQ(chat.size(), 1u) << run.report;
    std::multiset<std::string> shown;
    for (const std::string& line : partsOf(chat[0])) {
        const std::size_t blank = line.rfind(' ');
        ASSERT_NE(blank, std::string::npos) << chat[0];
        shown.insert(line.substr(0, blank) + " " + digitsOf(line.substr(blank)));
    }
    EXPECT_EQ(shown, paid) << chat[0] << "\n" << told[0];
}

// The registered count the row and the details show after the registration is the room's own:
// the figure its fresh record of the cup told.
TEST_F(Journeys, RegisterThroughTheDialogAndUnregisterBesideTheList) {
    const CJourneyRun run = play("tournament-register");
    expectCleanEnd(run);
    const std::vector<std::string> shown = linesAfter(run.report, "details: ");
    ASSERT_EQ(shown.size(), 1u) << run.report;
    const std::string count = shown[0].substr(0, shown[0].find(' '));
    EXPECT_NE(room->log().find("has " + count + " registered"), std::string::npos)
        << "shown " << count << "\n"
        << tail(room->log(), 3000);
}

TEST_F(Journeys, TheTournamentsLobbyIsLaidOutWholeAndUnregisters) {
    expectCleanEnd(play("tournament-lobby"));
}

// Yes leaves the registration standing: the next start still shows it.
TEST_F(Journeys, ClosingWhileRegisteredListsTheRegistrationAndYesCloses) {
    expectCleanEnd(play("tournament-close-registered"));
    expectCleanEnd(playAgain("tournament-still-registered"));
}

TEST_F(Journeys, LoggingOutWhileRegisteredAsksFirstAndLeavingEveryTournamentUnregisters) {
    expectCleanEnd(play("tournament-logout-registered"));
}

// In German the tournaments page tells the cup's figures, state and start in the player's
// words, and reads whole, the sit-and-go bar too.
TEST_F(Journeys, TheTournamentsPageInGermanTellsTheCupsFiguresAndReadsWhole) {
    expectCleanEnd(play("tournaments-in-german"));
}

// The running sit-and-go's figures against its table, its levels 40 s long.
TEST_F(Journeys, ARunningSitAndGosFiguresEqualItsTables) {
    expectCleanEnd(play("tournament-figures", {"--level-seconds", "40"}));
}

// The sit-and-go played to its end, its levels 40 s long: the countries the Players tab shows
// are those the room's table lists, and the winner, the player's place and his end's words are
// the room's.
TEST_F(Journeys, ASitAndGoPlayedToItsEndShowsTheRoomsPlacesCountriesAndWinner) {
    const CJourneyRun run = play("sit-and-go-to-its-end", {"--level-seconds", "40"});
    expectCleanEnd(run);
    const std::string log = room->log();
    // "Kit NL 3.00" for each player the table lists, in the last listing with the player.
    std::string listing;
    for (const std::string& line : linesAfter(log, " lists its players: "))
        if (line.find("demo ") != std::string::npos)
            listing = line;
    ASSERT_FALSE(listing.empty()) << log;
    const std::regex listed("([^ ,]+) ([A-Z]{2}) [$0-9]");
    std::set<std::string> roomCountries;
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), listed);
         it != std::sregex_iterator(); ++it)
        roomCountries.insert((*it)[1].str() + " " + (*it)[2].str());
    std::set<std::string> shownCountries;
    for (const std::string& line : linesAfter(run.report, "country "))
        shownCountries.insert(line);
    // The table lists those still seated at its last state; each of them shows his own flag.
    ASSERT_FALSE(roomCountries.empty()) << listing;
    for (const std::string& country : roomCountries)
        EXPECT_EQ(shownCountries.count(country), 1u) << country << " in " << run.report;

    const std::vector<std::string> ended = linesAfter(log, "the tournament 301 ends: ");
    ASSERT_EQ(ended.size(), 1u) << log;
    std::smatch winner;
    ASSERT_TRUE(std::regex_search(ended[0], winner, std::regex("(?:^|; )([^;]+) place 1 wins")))
        << ended[0];
    const std::vector<std::string> shownWinner = linesAfter(run.report, "winner shown: ");
    ASSERT_EQ(shownWinner.size(), 1u) << run.report;
    EXPECT_EQ(shownWinner[0], winner[1].str()) << ended[0];
    std::smatch own;
    ASSERT_TRUE(std::regex_search(ended[0], own, std::regex("demo place ([0-9]+) wins")))
        << ended[0];
    const std::vector<std::string> placed = linesAfter(run.report, "final place ");
    ASSERT_EQ(placed.size(), 1u) << run.report;
    EXPECT_EQ(placed[0], own[1].str()) << ended[0];
}

std::vector<long long> centsIn(const std::string& text);

// The sit-and-go the player wins (the room's players call his all-ins against his four aces):
// his table congratulates him on the place and the prize the room paid, in its result box in
// front; the table stays in front after it; the tournament's lobby names him first.
TEST_F(Journeys, ASitAndGoThePlayerWinsCongratulatesHimAndPlacesHimFirst) {
    const CJourneyRun run = play("sit-and-go-won", {"--player-wins-sit-and-go"});
    expectCleanEnd(run);
    const std::vector<std::string> ended = linesAfter(room->log(), "the tournament 301 ends: ");
    ASSERT_EQ(ended.size(), 1u) << room->log();
    std::smatch won;
    ASSERT_TRUE(std::regex_search(ended[0], won, std::regex("demo place 1 wins ([^;]+)")))
        << ended[0];
    const std::vector<std::string> told = linesAfter(run.report, "congratulation: ");
    ASSERT_EQ(told.size(), 1u) << run.report;
    EXPECT_EQ(told[0], "Congratulations! You finished the tournament in place 1 and won " +
                           won[1].str() + ".")
        << ended[0];
    const std::vector<std::string> withResult =
        linesAfter(run.report, "in front with the result: ");
    ASSERT_EQ(withResult.size(), 1u) << run.report;
    EXPECT_NE(withResult[0].find("/tourskinmsgbox"), std::string::npos) << withResult[0];
    // The box comes once the table has shown the deciding hand to its end, the six stacks his.
    EXPECT_EQ(linesAfter(run.report, "his stack with the result: "),
              std::vector<std::string>{"1800"});
    // The offscreen platform activates no window once the box is gone; a desktop gives the
    // front back to the table.
    const std::vector<std::string> after = linesAfter(run.report, "in front after the result: ");
    ASSERT_EQ(after.size(), 1u) << run.report;
    if (after[0] != "none")
        EXPECT_EQ(after[0].find("/table"), 0u) << after[0];
    EXPECT_EQ(linesAfter(run.report, "winner shown: "), std::vector<std::string>{"demo"});
    // The finished tournament lists his prize, the room's, where his chips stood in play.
    const std::vector<std::string> prize = linesAfter(run.report, "winner's prize shown: ");
    ASSERT_EQ(prize.size(), 1u) << run.report;
    EXPECT_EQ(centsIn(prize[0]), centsIn(won[1].str())) << prize[0] << " / " << ended[0];
    EXPECT_EQ(linesAfter(run.report, "place shown: "),
              std::vector<std::string>{"1 of 6 (finished)"});
}

// Ticked, the close unregisters first: the next start shows the buy-in back.
// The sit-and-go as a rebuy tournament; the second add-on price is more than the account has.
TEST_F(Journeys, AtARebuyTournamentsTableTheRebuyAndTheAddOnAddChips) {
    expectCleanEnd(play("tournament-rebuy-addon", {"--rebuy-tournament", "500"}));
}

// Out of chips while rebuys are sold, the player is asked to rebuy at his kept seat, not put out.
TEST_F(Journeys, APlayerOutOfChipsWhileRebuysAreSoldIsAskedToRebuy) {
    const CJourneyRun run = play("tournament-rebuy-when-out", {"--rebuy-tournament", "500"});
    expectCleanEnd(run);
    EXPECT_NE(room->log().find("the demo player is out of chips at the table"), std::string::npos)
        << room->log();
}

TEST_F(Journeys, AtARebuyTournamentsTableRebuy2xBuysTwoRebuys) {
    expectCleanEnd(play("tournament-rebuy-2x", {"--rebuy-tournament", "500"}));
}

// The room's rummy sit-and-go, its levels 40 s long: its table's level area tells the level,
// stakes (so named, in the window's title too: rummy has no blinds) and countdown the room
// deals, through a level change, its menu's Replay opens the
// previous game, and its Levels tab lists the blinds the table deals.
TEST_F(Journeys, ARummySitAndGosTableTellsTheRoomsLevelAndReplaysThePreviousGame) {
    expectCleanEnd(play("rummy-sit-and-go-level", {"--level-seconds", "40"}));
}

// The room's rummy rebuy tournament, as the run command's room lists it: the rebuys the room
// sells, the automatic rebuy and the menu's double rebuy. His seat shows his tournament chips,
// those the room lists for him at its table (in hundredths there: "demo DE 3.00" are 300 chips).
TEST_F(Journeys, ANewPlayerAtARummyRebuyTournamentMeetsItsRebuysAndBuysADoubleRebuyFromTheMenu) {
    const CJourneyRun run = play("rummy-tournament-rebuy");
    expectCleanEnd(run);
    const std::vector<std::string> seated = linesAfter(run.report, "own seat's chips: ");
    ASSERT_EQ(seated.size(), 1u) << run.report;
    std::set<std::string> listed;
    static const std::regex own("demo [A-Z]{2} ([0-9]+)\\.([0-9]{2})");
    for (const std::string& line : linesAfter(room->log(), "the table 3061 lists its players: ")) {
        std::smatch found;
        if (std::regex_search(line, found, own))
            listed.insert(std::to_string(std::stoll(found[1].str() + found[2].str())));
    }
    EXPECT_EQ(listed.count(seated[0]), 1u) << seated[0] << " / " << room->log();
    // The room adds the double rebuy's chips with its next state of the table; until then the
    // seat keeps those it had, a number of chips in any case, never a score.
    EXPECT_EQ(linesAfter(run.report, "own seat's chips after the double rebuy: ").size(), 1u)
        << run.report;
    // The room's six sit-and-gos (four of poker and two of rummy, a rebuy one of each among
    // them), counted as listed.
    EXPECT_EQ(linesAfter(run.report, "sit-and-go list: "),
              std::vector<std::string>{"Tournaments: 6 over 6 rows"})
        << run.report;
}

TEST_F(Journeys, AnAddOnShortOfMoneyIsAskedAgainAndDeclined) {
    expectCleanEnd(play("tournament-addon-short", {"--rebuy-tournament", "1000000"}));
}

// The sit-and-go as a re-entry tournament: out of it, the player enters again at his table.
TEST_F(Journeys, ReEnteringATournamentSwitchesTheWindowToTheNewEntry) {
    expectCleanEnd(play("tournament-reentry", {"--reentry-tournament"}));
}

// The cents of each amount a text shows ("$15", "$15.00", "$1,250.50"), in order.
std::vector<long long> centsIn(const std::string& text) {
    std::vector<long long> found;
    static const std::regex amount("\\$([0-9][0-9,]*)(\\.([0-9]{2}))?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), amount);
         it != std::sregex_iterator(); ++it) {
        const std::string whole = digitsOf((*it)[1].str());
        found.push_back(std::stoll(whole) * 100 +
                        ((*it)[3].matched ? std::stoll((*it)[3].str()) : 0));
    }
    return found;
}

// A spin-and-go registered from the lobby's panel and played to the player's end: the reel
// holds every pool the room could have drawn and rests on the one it drew; the place, the prize
// and the balance shown are the room's.
TEST_F(Journeys, ASpinAndGoShowsThePoolTheRoomDrewAndPaysAsTheRoomDid) {
    const CJourneyRun run = play("spin-and-go");
    expectCleanEnd(run);
    EXPECT_NE(room->log().find("the spin-and-go registration of $2.00 for 1 games takes 1"),
              std::string::npos)
        << room->log();
    const std::vector<std::string> drawn = linesAfter(room->log(), " draws $");
    ASSERT_EQ(drawn.size(), 1u) << room->log();
    const std::vector<long long> told = centsIn("$" + drawn[0]);
    ASSERT_GE(told.size(), 2u) << drawn[0];
    const std::vector<std::string> rest = linesAfter(run.report, "reel at rest ");
    ASSERT_EQ(rest.size(), 1u) << run.report;
    EXPECT_EQ(centsIn(rest[0]), std::vector<long long>{told[0]}) << rest[0] << " / " << drawn[0];
    const std::vector<std::string> reel = linesAfter(run.report, "reel $");
    ASSERT_EQ(reel.size(), 1u) << run.report;
    std::vector<long long> shown = centsIn("$" + reel[0]);
    std::vector<long long> pools(told.begin() + 1, told.end());
    std::sort(shown.begin(), shown.end());
    std::sort(pools.begin(), pools.end());
    EXPECT_EQ(shown, pools) << reel[0] << " / " << drawn[0];

    // The game's end as the room paid it: the player's place and prize, then his balance.
    ASSERT_TRUE(within(minutes(2), [&] { return !linesAfter(room->log(), " ends: ").empty(); }));
    const std::string ended = linesAfter(room->log(), " ends: ").front();
    const std::vector<std::string> placed = linesAfter(run.report, "final place ");
    ASSERT_FALSE(placed.empty()) << run.report;
    std::smatch own;
    ASSERT_TRUE(std::regex_search(ended, own, std::regex("demo place ([0-9]+) wins ([^;]+)")))
        << ended;
    EXPECT_EQ(placed.back(), own[1].str() + " prize " + std::to_string(centsIn(own[2].str()).at(0)))
        << ended;
    const std::vector<std::string> after = linesAfter(run.report, "balance after ");
    ASSERT_EQ(after.size(), 1u) << run.report;
    EXPECT_EQ(std::stoll(after[0]), centsIn(ended.substr(ended.find("the demo balance is"))).at(0))
        << ended;
}

// The spin-and-go panel's games count and levels as the player sets them: two games of the $5
// level asked, confirmed and told in one box, and both prices taken by the room.
TEST_F(Journeys, TheSpinAndGoPanelRegistersTheGamesAndLevelThePlayerSet) {
    const CJourneyRun run = play("spin-and-go-two-games", {"--spin-seat-ms", "600000"});
    expectCleanEnd(run);
    EXPECT_NE(room->log().find("the spin-and-go registration of $5.00 for 2 games takes 2"),
              std::string::npos)
        << room->log();
}

// Left before the room's players fill it (they take ten minutes a seat here): the price comes
// back and the room draws nothing.
TEST_F(Journeys, ASpinAndGoLeftFromItsLobbyBeforeItFillsGivesThePriceBack) {
    expectCleanEnd(play("spin-and-go-unregister", {"--spin-seat-ms", "600000"}));
    EXPECT_EQ(room->log().find(" draws $"), std::string::npos) << room->log();
}

// Waiting in a spin-and-go its room players fill slowly, the player leaves it from My
// tournaments after its question: the lobby's balance is the room's again.
TEST_F(Journeys, MyTournamentsAsksBeforeLeavingASpinAndGoAndYesGivesThePriceBack) {
    const CJourneyRun run =
        play("spin-and-go-my-tournaments-unregister", {"--spin-seat-ms", "600000"});
    expectCleanEnd(run);
    const std::vector<std::string> after = linesAfter(run.report, "balance after ");
    const std::vector<std::string> held = linesAfter(room->log(), "his real-money balance is ");
    ASSERT_FALSE(after.empty()) << run.report;
    ASSERT_FALSE(held.empty()) << room->log();
    EXPECT_EQ(std::stoll(after.back()), centsIn(held.back()).at(0)) << held.back();
    EXPECT_EQ(room->log().find(" draws $"), std::string::npos) << room->log();
}

TEST_F(Journeys, MyTournamentsOffersNoUnregisterForARunningSitAndGo) {
    expectCleanEnd(play("tournament-my-tournaments-running"));
}

// Seated at Orion and Vega, Log out names both tables; No keeps them, Yes logs out.
TEST_F(Journeys, LogOutWhileSeatedAtTwoTablesNamesThemAndOnlyYesLeaves) {
    expectCleanEnd(play("logout-seated-two-tables"));
}

// Log out from the Lobby menu asks first: naming both tables while seated, plainly when not.
TEST_F(Journeys, LogOutFromTheMenuAsksFirstNamingTheTablesLeft) {
    expectCleanEnd(play("logout-from-menu"));
}

TEST_F(Journeys, MyTournamentsAsksBeforeUnregisteringFromAllAndOnlyYesUnregisters) {
    expectCleanEnd(play("tournament-my-tournaments-unregister-all"));
}

TEST_F(Journeys, ClosingWithUnregisterFromAllUnregistersFirst) {
    expectCleanEnd(play("tournament-close-unregister-all"));
    expectCleanEnd(playAgain("tournament-not-registered"));
}

// The seat went with the room's run: the table says so once, and the lobby's wallet is the one
// the room started again holds.
TEST_F(Journeys, TheRoomKilledAndStartedAgainDuringAHandTheTableAndLobbyResume) {
    const CJourneyRun run = play("room-restart");
    expectCleanEnd(run);
    const std::vector<std::string> after = linesAfter(run.report, "balance after ");
    const std::vector<std::string> held = linesAfter(room->log(), "his real-money balance is ");
    ASSERT_EQ(after.size(), 1u) << run.report;
    ASSERT_FALSE(held.empty()) << room->log();
    EXPECT_EQ(std::stoll(after[0]), centsIn(held.back()).at(0)) << held.back();
}

// With the hot keys and "Bet or raise with Enter" on, the bet box opens at one place, the
// amounts the player types show in it, and Enter and the Raise key raise what he typed, as the
// room's log tells each raise.
TEST_F(Journeys, TheBetKeysRaiseTheAmountThePlayerTypes) {
    const CJourneyRun run = play("bet-keys");
    expectCleanEnd(run);
    const std::vector<std::string> typed = linesAfter(run.report, "amount typed ");
    ASSERT_EQ(typed.size(), 2u) << run.report;
    for (const std::string& amount : typed) {
        const bool raised =
            room->log().find("the player 1000 raises to $" + amount + " at the table 103") !=
                std::string::npos ||
            room->log().find("the player 1000 bets to $" + amount + " at the table 103") !=
                std::string::npos;
        EXPECT_TRUE(raised) << amount << "\n" << room->log();
    }
}

// The All-in hot key without "the all-in key also bets" shows the all-in amount it arms, and
// the next turn starts from its own amount.
TEST_F(Journeys, TheAllInKeyShowsTheAmountItArms) {
    expectCleanEnd(play("all-in-key-shows"));
}

// The fold question stands only with its turn: unanswered while the room's clock acts, it
// closes, and the next turn's Fold and Check or Call show with nothing over them. The room acts
// for him at his turn's time, which the table's clock counted down: it does not stand at 0 s.
TEST_F(Journeys, TheFoldQuestionClosesWithItsTurn) {
    expectCleanEnd(play("fold-question-turn"));
    const std::vector<std::string> acted = linesAfter(
        room->log(), "the room's clock acts for the player 1000 at the table 103 after ");
    ASSERT_FALSE(acted.empty()) << room->log();
    for (const std::string& seconds : acted)
        EXPECT_EQ(seconds, "30 s") << "the room's turn time is 30 s\n" << room->log();
}

// The room away for a while at the player's turn: the table says so plainly, keeps his seat,
// its layout and his clock, and follows the room's hands again when it is back.
TEST_F(Journeys, WhileTheRoomIsAwayTheTableKeepsTheSeatAndSaysSoThenResumes) {
    expectCleanEnd(play("room-away"));
}

// The room hangs during a hand with its connections open: the table tells the connection is
// lost within 20 s, and follows the room's hands again once the room goes on.
TEST_F(Journeys, ARoomThatHangsDuringAHandIsToldLostWithinTwentySecondsThenResumes) {
    expectCleanEnd(play("room-frozen"));
}

// The game server lost twice in quick succession, the second time as the table asks to follow
// it again: the table stays (no window closes but by the player's or the program's close), and
// the lobby's list of tables, emptied while the server was away, is full again.
class JourneysGameServerLostTwice : public Journeys {
protected:
    void expectTheTableStayed(const CJourneyRun& run) {
        expectCleanEnd(run);
        EXPECT_NE(room->log().find("the game server cuts its connections at the selection of the "
                                   "table 103"),
                  std::string::npos)
            << room->log();
        const std::vector<std::string> after = linesAfter(run.report, "listed tables after ");
        ASSERT_EQ(after.size(), 1u) << run.report;
        EXPECT_GT(std::stoi(after[0]), 0);
        EXPECT_EQ(linesAfter(run.report, "listed tables before "), after) << run.report;
        std::istringstream log(readFile(bin() / "logs" / "log.txt"));
        for (std::string line; std::getline(log, line);)
            if (line.find("Table window closes") != std::string::npos)
                EXPECT_TRUE(line.find(": closed by the player") != std::string::npos ||
                            line.find(": the program closes its windows") != std::string::npos)
                    << line;
    }
};

TEST_F(JourneysGameServerLostTwice, TheWatchedTableStaysAndFollowsTheRoom) {
    expectTheTableStayed(play("game-server-lost-twice-watching"));
}

TEST_F(JourneysGameServerLostTwice, TheSeatedPlayersTableStaysWithHisSeat) {
    expectTheTableStayed(play("game-server-lost-twice-seated"));
}

// The room accepts and reads but sends nothing, reconnects included: the table and the lobby
// say they reconnect, then that the room does not answer, the player keeping his logged-in
// look; no pane says connected until the room speaks again.
TEST_F(Journeys, ARoomThatAcceptsAndStaysSilentIsNeverShownConnected) {
    expectCleanEnd(play("room-mute"));
}

// The room goes silent while the player is in the lobby: named within 20 s, then not
// answering, his logged-in look kept; logged in again once it speaks, the bars back.
TEST_F(Journeys, ASilentRoomIsNamedInTheLobbyWithinTwentySecondsAndTheLoginComesBack) {
    expectCleanEnd(play("lobby-room-silent"));
    const std::string log = readFile(dir.path() / "bin" / "logs" / "log.txt");
    EXPECT_NE(log.find("left a keep-alive unanswered for 15 s"), std::string::npos)
        << tail(log, 6000);
}

// The room accepts the first connection and never says a word: the lobby says it reconnects,
// then that the room does not answer, and offers the login once the room speaks.
TEST_F(Journeys, ARoomSilentFromTheFirstConnectionIsNamedAndTheLoginOfferedOnceItSpeaks) {
    expectCleanEnd(play("room-silent-from-start", {"--muted"}));
}

// The room stops outright during a hand: the table tells the lost connection as soon as its end
// is seen, and goes on once the room is back.
TEST_F(Journeys, ARoomStoppedDuringAHandIsToldLostAtOnce) {
    expectCleanEnd(play("room-stop-at-table"));
}

TEST_F(Journeys, ClosedWhileSeatedThePlayerLeavesTheTableAndTheProgramEnds) {
    expectCleanEnd(play("close-seated"));
    expectTheRoomSawThePlayerLeave();
}

TEST_F(Journeys, TheTableLooksRightAndItsChatShowsALineWithBlanks) {
    expectCleanEnd(play("table-look"));
}

// The turn mark rests on the acting seat's plate at every look, at nine and six seats, at the
// table's own size under a dialog and enlarged; between seats it only glides.
TEST_F(Journeys, TheTurnMarkRestsOnTheActingSeatAtEverySeatCountAndSize) {
    expectCleanEnd(play("turn-mark"));
}

// The room's players chat after every hand: at nine seats, at the table's own size and
// enlarged, and at six seats, their balloons, the showdown's hands' names and the question a
// fold where a check is free asks lie clear of the names and stacks, of the board and of each
// other, each balloon and name by its own plate, the question inside the table.
TEST_F(Journeys, BalloonsHandNamesAndTheFoldQuestionLieClearOfNamesAndTheBoard) {
    expectCleanEnd(play("table-placing", {"--bot-chat"}));
}

// The chat keeps the player's line while the room's players and the dealer fill it hand after
// hand, and shows the dealer's lines exactly while its box is ticked. His turns time out soon.
TEST_F(Journeys, TheChatKeepsThePlayersLineAndShowsTheDealersWhenAsked) {
    expectCleanEnd(play("chat-kept", {"--bot-chat", "--turn-seconds", "3"}));
}

// Opened during a hand, the table's Info panel and its Notes / Info panel lie clear of the
// names, the plates, the board and the pots; the menu panel and the expanded Notes / Info
// panel, which lie over seats, give way when the next hand is dealt.
TEST_F(Journeys, TheSidePanelsOpenedDuringAHandLieClearOfTheHand) {
    expectCleanEnd(play("side-panels-during-a-hand"));
}

// His turn comes while he works in the options window: the table waits for it to close.
TEST_F(Journeys, TheTurnWaitsForTheDialogThePlayerWorksIn) {
    expectCleanEnd(play("turn-waits-for-the-players-dialog"));
}

TEST_F(Journeys, AtAShowdownTheSeatsNameTheirHandsOnTheirBars) {
    expectCleanEnd(play("showdown-bars"));
}

TEST_F(Journeys, ASecondTableOpensBesideTheFirst) {
    expectCleanEnd(play("two-tables"));
}

// Tiled, the tables also keep every control inside their windows, and a tiled table's Lobby
// button takes its click.
TEST_F(Journeys, FourTablesTiledLieSideBySideOnTheScreen) {
    expectCleanEnd(play("tables-tiled"));
}

// More tables than the screen holds side by side: each keeps its smallest usable size, with
// its action buttons inside it.
TEST_F(Journeys, ManyTablesTiledKeepTheirSmallestUsableSize) {
    expectCleanEnd(play("many-tables-tiled"));
}

// A poker, a rummy and a Chinese table each resized, maximized and restored draw their table
// over the whole window; eight tables tiled lie side by side with their action buttons clear.
TEST_F(Journeys, TablesOfEveryFamilyFollowTheirWindowsSizeAndEightTileSideBySide) {
    expectCleanEnd(play("tables-resized-and-tiled"));
}

TEST_F(Journeys, ATableMaximizedByTheTileComesOutOfItWhenTiledAmongOthers) {
    expectCleanEnd(play("maximized-table-tiled"));
}

// Set in the options window of a program started in German, the muck and dealer chat choices
// hold at a table opened after, and a bet preset typed with a decimal comma is taken and kept.
// Its buy-in dialog reads whole in German. There, Enter in the bet box makes the bet.
TEST_F(Journeys, OptionsSetInGermanHoldAtATableOpenedAfter) {
    expectCleanEnd(play("choose-german"));
    expectCleanEnd(playAgain("table-options"));
}

// Coloured table frames ticked in the options window ring the felt of the table waiting for the
// player in the active table's colour.
TEST_F(Journeys, ColouredTableFramesRingTheTableWaitingForThePlayer) {
    expectCleanEnd(play("coloured-frames"));
}

// Muck losing hands set in the options window holds at a table opened after: a hand the player
// loses at a showdown is mucked for him, unseen by the others.
TEST_F(Journeys, MuckLosingHandsSetInTheOptionsMucksALosingHandAtATableOpenedAfter) {
    expectCleanEnd(play("muck-losing-hands"));
}

// Without Muck losing hands, the table asks the player to show or muck a hand he lost at a
// showdown, and Show Cards opens it.
TEST_F(Journeys, WithoutMuckLosingHandsTheTableAsksToShowOrMuckALosingHand) {
    expectCleanEnd(play("show-or-muck-asked"));
}

// The hot keys page names its keys brightly while the hot keys are on, dimmed while off.
TEST_F(Journeys, TheHotKeysNamesReadBrightWhileTheHotKeysAreOn) {
    expectCleanEnd(play("hot-key-labels"));
}

// After a live switch to German the hot keys page names the keys in German, and a key pressed
// there is shown so and kept; every text of the table settings page reads whole in German.
TEST_F(Journeys, TheHotKeysPageNamesTheKeysInGermanAfterTheSwitch) {
    expectCleanEnd(play("hot-keys-german"));
}

// Logged in, a switch of the program's language from the lobby's menu builds the lobby again
// with its top row below the menu bar where it stood, the player's nick and balance shown.
TEST_F(Journeys, LoggedInTheLobbyBuiltAgainInGermanKeepsItsTopRowBelowTheMenuBar) {
    expectCleanEnd(play("german-logged-in"));
}

// Seated at two tables: the turn brings its table forward, and the table's menu sits the
// player out and in on both.
// Brought forward at the player's turn over the lobby, the table ignores a click as it comes up
// and takes the same click a moment later.
TEST_F(Journeys, ATableComeForwardIgnoresAClickAsItComesAndTakesOneAfter) {
    expectCleanEnd(play("came-forward-guard"));
}

// With a hand's replay in front of his table, the player's turn brings the table forward.
TEST_F(Journeys, TheTurnBringsTheTableForwardOverItsReplay) {
    expectCleanEnd(play("turn-over-replay"));
}

TEST_F(Journeys, AtTwoTablesTheTurnComesForwardAndSitOutActsOnBoth) {
    expectCleanEnd(play("two-tables-seated"));
}

// The player's rummy turn is a draw and then a discard, each a step of its own that waits on
// the window: on a loaded machine the room's usual 30 s per move can run out between the two,
// and the room then plays the turn for him. The rummy journeys give him minutes, as they walk
// his buttons, not the room's clock.
const std::vector<std::string> kRummyTurnTime{"--turn-seconds", "180"};

TEST_F(Journeys, LeavingARummyTableDuringAHandAsksFirst) {
    expectCleanEnd(play("rummy-leave", kRummyTurnTime));
}

TEST_F(Journeys, ARummyTurnIsPlayedFromItsButtons) {
    expectCleanEnd(play("rummy-turn", kRummyTurnTime));
}

// Seated at a rummy table through the buy-in dialog; sitting out, the room deals
// the next hand without him and the table offers "I'm back", which returns him to the next
// hand, as the room's log tells; the table's menu has no big blind's sit-out.
TEST_F(Journeys, ARummyPlayerSitsOutAndComesBack) {
    const CJourneyRun run = play("rummy-sit-out-and-back", kRummyTurnTime);
    expectCleanEnd(run);
    const std::string log = room->log();
    const std::size_t away = log.find("the player sits out at the table 107");
    const std::size_t back = log.find("the player is back at the table 107");
    EXPECT_NE(away, std::string::npos) << tail(log, 3000);
    EXPECT_NE(back, std::string::npos) << tail(log, 3000);
    EXPECT_LT(away, back);
}

// At an open-face table each deal's cards go into the rows by double clicks and Play, deal
// after deal, to the hand's results.
TEST_F(Journeys, AnOpenFaceHandIsPlacedDealByDealByDoubleClicks) {
    expectCleanEnd(play("open-face-rounds"));
}

// The players whose hands the Chinese table marked fouled at the results are those the room's
// record of the hand says fouled ("Vesna's hand is fouled"), in order of their names.
void expectTheFouledHandsTold(const CJourneyRun& run, const std::string& log) {
    const std::vector<std::string> numbers = linesAfter(run.report, "chinese hand ");
    ASSERT_FALSE(numbers.empty()) << run.report;
    const std::vector<std::string> told =
        linesAfter(log, "the hand " + numbers.back() + " reads: ");
    ASSERT_EQ(told.size(), 1u) << log;
    std::vector<std::string> fouled;
    const std::string mark = "'s hand is fouled";
    for (const std::string& part : partsOf(told[0]))
        if (part.size() > mark.size() &&
            part.compare(part.size() - mark.size(), mark.size(), mark) == 0)
            fouled.push_back(part.substr(0, part.size() - mark.size()));
    std::sort(fouled.begin(), fouled.end());
    std::string expected;
    for (const std::string& name : fouled)
        expected += (expected.empty() ? "" : ", ") + name;
    const std::vector<std::string> shown = linesAfter(run.report, "fouled shown: ");
    ASSERT_FALSE(shown.empty()) << run.report;
    EXPECT_EQ(shown.back(), expected) << told[0];
}

// At an open-face pineapple table the buy-in dialog names the game whole beside its stakes; a
// card clicked and then a row goes into that row's next place, deal after deal, with the room's
// players' placed cards face up and no Discard offered. A hand set against the rows' order (its
// middle row must be a ten low or better) is marked fouled at the results, as the room's record
// of the hand has it.
TEST_F(Journeys, AnOpenFacePineappleHandIsPlacedByClicksOnCardsAndRows) {
    const CJourneyRun run = play("open-face-pineapple-clicks", {"--bot-chat"});
    expectCleanEnd(run);
    expectTheFouledHandsTold(run, room->log());
}

// At a Chinese table the player's thirteen cards are placed by double clicks and played; at the
// results the cards, hand names, points and results, the dealer button and the window's
// controls all lie apart.
// The names of the rows of every hand the room's record of a Chinese hand shows, sorted: the
// "(...)" after each row of its "shows" lines.
std::vector<std::string> rowNamesTold(const std::string& log, const std::string& number) {
    const std::vector<std::string> told = linesAfter(log, "the hand " + number + " reads: ");
    std::vector<std::string> names;
    if (told.size() != 1)
        return names;
    const std::regex name("\\(([^)]+)\\)");
    for (const std::string& line : partsOf(told[0]))
        if (line.find(": shows front ") != std::string::npos)
            for (auto it = std::sregex_iterator(line.begin(), line.end(), name);
                 it != std::sregex_iterator(); ++it)
                names.push_back((*it)[1].str());
    std::sort(names.begin(), names.end());
    return names;
}

// What the Chinese table showed at the results is the room's record of the hand: the rows'
// names, one each, of every hand.
void expectTheRowNamesTold(const CJourneyRun& run, const std::string& log,
                           const std::string& marker, std::size_t players = 3) {
    const std::vector<std::string> numbers = linesAfter(run.report, "chinese hand ");
    ASSERT_FALSE(numbers.empty()) << run.report;
    const std::vector<std::string> told = rowNamesTold(log, numbers.back());
    ASSERT_EQ(told.size(), 3 * players) << log;
    const std::vector<std::string> shown = linesAfter(run.report, marker);
    ASSERT_FALSE(shown.empty()) << run.report;
    EXPECT_EQ(partsOf(shown.back()), told) << run.report;
}

TEST_F(Journeys, AChineseHandPlayedShowsItsResultsApart) {
    const CJourneyRun run = play("chinese-results-apart", {"--bot-chat"});
    expectCleanEnd(run);
    expectTheRowNamesTold(run, room->log(), "names shown: ");
    expectTheFouledHandsTold(run, room->log());
    EXPECT_EQ(linesAfter(run.report, "balloon overlaps: "), std::vector<std::string>{"none"})
        << run.report;
}

// At a Chinese table for two the player's hand and his opponent's lie apart at the results,
// named as the room named them.
TEST_F(Journeys, AChineseHandForTwoShowsItsResultsApart) {
    const CJourneyRun run = play("chinese-two-players", {"--bot-chat"});
    expectCleanEnd(run);
    expectTheRowNamesTold(run, room->log(), "names shown: ", 2);
    EXPECT_EQ(linesAfter(run.report, "balloon overlaps: "), std::vector<std::string>{"none"})
        << run.report;
}

// At a Chinese table for four the fourth hand sits at the top centre, and the four hands lie
// apart at the results, named as the room named them.
TEST_F(Journeys, AChineseHandForFourShowsItsResultsApart) {
    const CJourneyRun run = play("chinese-four-players", {"--bot-chat"});
    expectCleanEnd(run);
    // Norikura's point is worth its small blind, $0.10, and its buy-in is 40 to 100 big blinds:
    // the dialog offers twice the minimum, $16, which is 160 points.
    EXPECT_EQ(linesAfter(run.report, "points buy-in: "),
              std::vector<std::string>{"$0.10 a point | 16 = 160 points"})
        << run.report;
    expectTheRowNamesTold(run, room->log(), "names shown: ", 4);
    EXPECT_EQ(linesAfter(run.report, "balloon overlaps: "), std::vector<std::string>{"none"})
        << run.report;
}

// A player sat down at a Chinese table is asked whether he plays the coming batch: "I play"
// and his place not ready beside the room's player, ready, as the room answered for him; his
// click is the room's confirm command, his place then reads ready, and the batch the room deals
// him shows its first game. He ticks the box that answers for him: the next batch is his
// without the question; unticked, the question after it waits for him again.
TEST_F(Journeys, ANewPlayerAtAChineseTableSaysHePlaysTheBatchAndIsDealtItsFirstGame) {
    const CJourneyRun run = play("chinese-batch");
    expectCleanEnd(run);
    const std::string log = room->log();
    EXPECT_EQ(linesAfter(run.report, "confirm button: "), std::vector<std::string>{"I play"})
        << run.report;
    // Who the room asked: the room's player answered at once, the player by his click (the
    // confirm command first, then his answer).
    std::map<std::string, std::string> asked;
    std::map<std::string, std::string> ready;
    const std::regex question("^((.+) \\(seat [0-9]+\\)) to play the next 3 games$");
    const std::size_t command = log.find("the player command 14 at the table 157");
    ASSERT_NE(command, std::string::npos) << log;
    for (const std::string& line : linesAfter(log, "the table 157 asks ")) {
        std::smatch who;
        if (!std::regex_match(line, who, question))
            continue;
        const std::string name = who[2].str();
        const std::size_t plays = log.find(who[1].str() + " plays the next batch at the table 157");
        ASSERT_NE(plays, std::string::npos) << name << "\n" << log;
        EXPECT_EQ(plays > command, name == "demo") << name << "\n" << log;
        asked[name] = name == "demo" ? "Not ready" : "Ready";
        ready[name] = "Ready";
    }
    ASSERT_EQ(asked.size(), 2u) << log;
    ASSERT_EQ(asked.count("demo"), 1u) << log;
    const auto line = [](const std::map<std::string, std::string>& answers) {
        std::string out;
        for (const auto& [name, answer] : answers)
            out += (out.empty() ? "" : " | ") + name + ": " + answer;
        return out;
    };
    EXPECT_EQ(linesAfter(run.report, "answers asked: "), std::vector<std::string>{line(asked)})
        << run.report << log;
    EXPECT_EQ(linesAfter(run.report, "answers after: "), std::vector<std::string>{line(ready)})
        << run.report << log;
    const std::vector<std::string> dealt =
        linesAfter(log, "the table 157 deals a batch of 3 games to ");
    ASSERT_FALSE(dealt.empty()) << log;
    EXPECT_NE(dealt.front().find("demo"), std::string::npos) << dealt.front();
    const std::vector<std::string> hand = linesAfter(run.report, "hand shown: ");
    ASSERT_EQ(hand.size(), 1u) << run.report;
    EXPECT_NE(hand[0].find("(1/3)"), std::string::npos) << hand[0];
    // Once dealt the question is over: no place shows an answer.
    EXPECT_EQ(linesAfter(run.report, "answers dealt: "), std::vector<std::string>{""})
        << run.report;

    // The box that answers for him, ticked in a game, is the room's automatic answer (32): the
    // next question is answered for him, no I play shown and no confirm of his; unticked (33)
    // in that batch, the question after it waits for him again.
    EXPECT_EQ(linesAfter(run.report, "auto box in a game: "),
              std::vector<std::string>{"Continue automatically"})
        << run.report;
    EXPECT_EQ(linesAfter(run.report, "auto box unticked: "),
              std::vector<std::string>{"Continue automatically"})
        << run.report;
    EXPECT_EQ(linesAfter(run.report, "asked between the batches: "), std::vector<std::string>{"no"})
        << run.report;
    EXPECT_EQ(linesAfter(run.report, "asked again: "), std::vector<std::string>{"I play"})
        << run.report;
    EXPECT_EQ(linesAfter(run.report, "auto box between the batches: "),
              std::vector<std::string>{"Ready automatically"})
        << run.report;
    const std::size_t on = log.find("the player command 32 at the table 157", command);
    ASSERT_NE(on, std::string::npos) << log;
    const std::size_t off = log.find("the player command 33 at the table 157", on);
    ASSERT_NE(off, std::string::npos) << log;
    std::vector<std::size_t> demoAsked;
    std::vector<std::size_t> demoPlays;
    for (std::size_t at = log.find("the table 157 asks demo "); at != std::string::npos;
         at = log.find("the table 157 asks demo ", at + 1))
        demoAsked.push_back(at);
    ASSERT_FALSE(demoAsked.empty()) << log;
    const std::size_t seatFrom = demoAsked[0] + std::string("the table 157 asks ").size();
    const std::string demoPlaysLine = log.substr(seatFrom, log.find(')', seatFrom) + 1 - seatFrom) +
                                      " plays the next batch at the table 157";
    for (std::size_t at = log.find(demoPlaysLine); at != std::string::npos;
         at = log.find(demoPlaysLine, at + 1))
        demoPlays.push_back(at);
    ASSERT_EQ(demoAsked.size(), 3u) << log;
    ASSERT_EQ(demoPlays.size(), 2u) << log;
    // The second question: answered for him after his automatic answer, no confirm between.
    EXPECT_GT(demoAsked[1], on) << log;
    EXPECT_GT(demoPlays[1], demoAsked[1]) << log;
    EXPECT_EQ(log.find("the player command 14 at the table 157", command + 1), std::string::npos)
        << log;
    // The third: asked after he unticked, and not answered before he left.
    EXPECT_GT(demoAsked[2], off) << log;
    EXPECT_LT(demoPlays[1], demoAsked[2]) << log;
}

// A watched Chinese table's players speak after the hand: their balloons, the bottom place's
// too, stand clear of the hands.
TEST_F(Journeys, AWatchedChineseTablesBalloonsStandClearOfTheHands) {
    const CJourneyRun run = play("chinese-watched", {"--bot-chat", "--pace-ms", "900"});
    expectCleanEnd(run);
    EXPECT_EQ(linesAfter(run.report, "balloon overlaps: "), std::vector<std::string>{"none"})
        << run.report;
}

// A Chinese hand played and read back: the hand history lists it with the player's result as
// the room paid it, its report holds every line of the room's record (the rows and their
// names, the points, what was paid), and its replay names the rows as the table did.
TEST_F(Journeys, AChineseHandIsReadBackRowByRowWithItsNamesAndPoints) {
    const CJourneyRun run = play("chinese-read-back");
    expectCleanEnd(run);
    const std::string log = room->log();
    expectTheRowNamesTold(run, log, "names shown: ");
    expectTheRowNamesTold(run, log, "names replayed: ");
    const std::vector<std::string> numbers = linesAfter(run.report, "chinese hand ");
    ASSERT_FALSE(numbers.empty());
    const std::vector<std::string> told =
        linesAfter(log, "the hand " + numbers.back() + " reads: ");
    ASSERT_EQ(told.size(), 1u) << log;
    const std::vector<std::string> shown =
        linesAfter(run.report, "report of " + numbers.back() + ": ");
    ASSERT_EQ(shown.size(), 1u) << run.report;
    std::size_t points = 0;
    for (const std::string& line : partsOf(told[0])) {
        EXPECT_NE(shown[0].find(line), std::string::npos) << line << "\n" << shown[0];
        points += line.find(" points (front ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(points, 3u) << told[0];
    // The result listed is what the room paid him or took from him.
    const std::vector<std::string> result = linesAfter(run.report, "history result ");
    ASSERT_EQ(result.size(), 1u);
    const std::regex paid("demo is paid (\\$[0-9.,]+)");
    std::smatch won;
    if (std::regex_search(told[0], won, paid))
        EXPECT_EQ(result[0], "+" + won[1].str()) << told[0];
    else
        EXPECT_EQ(result[0].rfind("-$", 0) == 0 || result[0] == "$0", true) << result[0];
}

// At rummy a click on a card of the hand offers Discard, and Discard throws it away onto the
// open deck, named as his. The room's players act slowly enough to see it before the next one
// draws it or covers it.
TEST_F(Journeys, ARummyCardClickedIsTheOneDiscarded) {
    expectCleanEnd(play("rummy-select-discard", {"--turn-seconds", "180", "--pace-ms", "1500"}));
}

TEST_F(Journeys, CreateAccountAndForgotPasswordOpenTheirPagesFromTheLoginWindow) {
    expectCleanEnd(play("account-pages"));
}

// The cashier is a window of its own, closed by the program after its event loop while the
// application and the data model still exist: the one window open as the loop ends, and the
// program still ends cleanly.
TEST_F(Journeys, ClosedWithTheCashierOpenTheProgramEndsCleanly) {
    const CJourneyRun run = play("cashier-open-close");
    EXPECT_TRUE(run.report.find("FAIL") == std::string::npos &&
                run.report.find("\ndone\n") != std::string::npos)
        << run.report << clientLog();
    EXPECT_NE(run.report.find("\nopen window: /web-cashier Cashier\nwindows 1\n"),
              std::string::npos)
        << run.report;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << "status " << run.status << "\n"
        << clientLog();
    EXPECT_TRUE(run.dumps.empty()) << run.dumps.front();
}

TEST_F(Journeys, AHandsReplayOpensBesideItsTable) {
    expectCleanEnd(play("replay-beside"));
}

TEST_F(Journeys, AReplayStepsAStateBackAndOnAndPlaysAgainFromItsStart) {
    expectCleanEnd(play("replay-steps"));
}

// A hand's replay at its result shows the winners the dealer named, with the chips they took,
// though the results leave the pots empty.
TEST_F(Journeys, AReplayAtItsResultShowsTheHandsWinners) {
    expectCleanEnd(play("replay-winner"));
}

TEST_F(Journeys, AnOmahaTableAndThePlayersAvatarLookRight) {
    expectCleanEnd(play("omaha-look"));
}

TEST_F(Journeys, TheCashierShowsTheRoomsSiteWithTheLobbysBalance) {
    expectCleanEnd(play("lobby-cashier"));
}

TEST_F(Journeys, AnExitAskedWhileTheTableAsksWaitsForItsAnswer) {
    expectCleanEnd(play("lobby-exit-while-seated"));
    expectTheRoomSawThePlayerLeave();
}

// A note typed in a player's menu shows again in the menu, and after the program starts again.
TEST_F(Journeys, ANoteOnAPlayerIsKeptOverARestart) {
    expectCleanEnd(play("player-note"));
    expectTheRoomToHaveThePlayerOffTheTable();
    expectCleanEnd(playAgain("player-note-kept"));
}

// The table menu's Lobby and Leave do what the table's own buttons do; it offers no Change
// picture where the room's level lets no one change his.
TEST_F(Journeys, TheTableMenusLobbyAndLeaveDoWhatTheTablesButtonsDo) {
    expectCleanEnd(play("table-menu-leave-lobby"));
    expectTheRoomSawThePlayerLeave();
}

// The table menu's Show bet amounts and the options window's box are one setting.
TEST_F(Journeys, TheTableMenusBetAmountsIsTheOptionsWindowsSetting) {
    expectCleanEnd(play("bet-amounts-menu-options"));
}

// A note and a colour label given in a player's menu show on his seat.
TEST_F(Journeys, ANoteAndAColourLabelShowOnThePlayersSeat) {
    expectCleanEnd(play("player-note-label-seat"));
    expectTheRoomToHaveThePlayerOffTheTable();
}

// The room's players chat; the one the player blocks from his menu shows nowhere after, also at
// the table opened again, while the others' lines still show. His turns time out soon, so that
// the hands go on while the journey watches.
TEST_F(Journeys, AChatBlockedPlayersLinesShowNowhereWhileTheOthersDo) {
    expectCleanEnd(play("chat-block", {"--bot-chat", "--turn-seconds", "3"}));
}

// Folded at omaha, the pointer resting on the own seat shows the four cards; off it they go.
// Acting before, his seat keeps its tooltip.
TEST_F(Journeys, ThePointerOnTheOwnSeatAfterAFoldPeeksAtTheCards) {
    // At a slower pace the hand folded lasts past the peek and the pointer's leaving.
    expectCleanEnd(play("own-cards-peek", {"--pace-ms", "1500"}));
}

// Omaha hi/lo names the player's hand high and low; stud deals seven cards a street at a time;
// pineapple throws the clicked card; the mixed table deals omaha after hold'em.
TEST_F(Journeys, AtOmahaHiLoTheOwnHandIsNamedHighAndLow) {
    expectCleanEnd(play("omaha-hi-lo"));
}

TEST_F(Journeys, AtSevenCardStudTheHandGrowsToSevenCards) {
    expectCleanEnd(play("seven-card-stud"));
}

// Saving hand histories on, a stud hand played: the dealer's line says once that such hands
// are not saved, and no file is written for them.
TEST_F(Journeys, AtStudWithHandHistoriesSavedThePlayerIsToldTheyAreNot) {
    const CJourneyRun run = play("stud-hands-not-saved");
    expectCleanEnd(run);
    const std::vector<std::string> folders = linesAfter(run.report, "history folder ");
    ASSERT_EQ(folders.size(), 1u) << run.report;
    EXPECT_EQ(linesAfter(run.report, "played hand ").size(), 1u) << run.report;
    const std::filesystem::path folder = std::filesystem::path(folders[0]) / "demo";
    std::vector<std::string> written;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            written.push_back(entry.path().filename().string());
    std::filesystem::remove_all(folders[0]);
    EXPECT_TRUE(written.empty()) << written.front();
}

// The room's clock gives him the time a loaded machine needs to show the turn and take his
// clicks: the card thrown is the one he chose, not the clock's.
TEST_F(Journeys, AtPineappleTheClickedCardIsThrownBeforeTheFlop) {
    expectCleanEnd(play("pineapple-discard", {"--turn-seconds", "180"}));
}

// Hand histories saved, a pineapple hand played: the saved hand has the three cards he was
// dealt and his discard of the card he threw, never a bet of "Discard Cards".
TEST_F(Journeys, AtPineappleTheSavedHandTellsTheThreeCardsAndTheDiscard) {
    const CJourneyRun run = play("pineapple-hand-history", {"--turn-seconds", "180"});
    expectCleanEnd(run);
    const std::vector<std::string> folders = linesAfter(run.report, "history folder ");
    const std::vector<std::string> dealt = linesAfter(run.report, "dealt ");
    const std::vector<std::string> thrown = linesAfter(run.report, "thrown ");
    const std::vector<std::string> played = linesAfter(run.report, "played hand ");
    ASSERT_EQ(folders.size(), 1u) << run.report;
    ASSERT_EQ(dealt.size(), 1u) << run.report;
    ASSERT_EQ(thrown.size(), 1u) << run.report;
    ASSERT_EQ(played.size(), 1u) << run.report;
    std::vector<std::string> lines;
    const std::filesystem::path folder = std::filesystem::path(folders[0]) / "demo";
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
        }
    std::filesystem::remove_all(folders[0]);
    const auto begin = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("VostraZevaz Hand #" + played[0] + ":") != std::string::npos;
    });
    ASSERT_NE(begin, lines.end()) << played[0];
    const auto end = std::find_if(begin + 1, lines.end(), [](const std::string& l) {
        return l.find("VostraZevaz Hand #") != std::string::npos;
    });
    const std::vector<std::string> hand(begin, end);
    std::string text;
    for (const std::string& line : hand)
        text += line + "\n";
    // The table lays the cards out in its own order: the same three, in any order.
    const auto sortedCards = [](std::string list) {
        std::vector<std::string> cards;
        std::istringstream in(list.substr(1, list.size() - 2));
        for (std::string card; in >> card;)
            cards.push_back(card);
        std::sort(cards.begin(), cards.end());
        return cards;
    };
    const auto dealtLine = std::find_if(hand.begin(), hand.end(), [](const std::string& l) {
        return l.rfind("Dealt to demo [", 0) == 0;
    });
    ASSERT_NE(dealtLine, hand.end()) << text;
    EXPECT_EQ(sortedCards(dealtLine->substr(std::string("Dealt to demo ").size())),
              sortedCards(dealt[0]))
        << text;
    EXPECT_NE(std::find(hand.begin(), hand.end(), "demo: discards 1 card " + thrown[0]), hand.end())
        << text;
    EXPECT_NE(std::find(hand.begin(), hand.end(), "*** SUMMARY ***"), hand.end()) << text;
    EXPECT_EQ(text.find("Discard Cards"), std::string::npos) << text;
}

// A Discard turn left to the room's clock: the chat names the card it threw.
TEST_F(Journeys, AtPineappleTheCardTheClockThrowsIsNamed) {
    expectCleanEnd(play("pineapple-discard-on-time", {"--turn-seconds", "15"}));
}

TEST_F(Journeys, TheMixedTableDealsOmahaAfterHoldem) {
    expectCleanEnd(play("mixed-rotation"));
}

// At the triple draw a click selects a card, Draw changes it, and the hand plays to its end.
TEST_F(Journeys, AtTripleDrawAClickedCardIsChangedByDraw) {
    expectCleanEnd(play("triple-draw"));
    expectEveryDrawShown();
}

// At six-card omaha the player's six cards stand apart enough for each rank to read.
TEST_F(Journeys, AtSixCardOmahaEachOfTheSixRanksReadsApart) {
    expectCleanEnd(play("six-card-omaha"));
}

// Drawmaha draws once on the flop and names the hand by its omaha and its draw half, and the
// hand's report names the winner of each half; Turkish poker draws once; six-plus names the hand on
// its board; each hand is played to its end, and the opponents' draws are shown with none of their
// cards skipped.
TEST_F(Journeys, AtDrawmahaTheClickedCardIsChangedOnTheFlop) {
    expectCleanEnd(play("drawmaha-draw"));
    expectEveryDrawShown();
}

// At a drawmaha showdown whose halves went to two players each winner's label names his half
// as the room's report of the hand does.
TEST_F(Journeys, AtDrawmahaEachWinnerIsLabelledByTheHalfHeTook) {
    expectCleanEnd(play("drawmaha-halves"));
}

// All in with his four aces through a sit-and-go, the player reads his stack on his own plate
// at his turn, and his aces are named at his seat at the showdown, never told as a muck.
TEST_F(Journeys, AllInWithAcesTheOwnStackReadsAndTheAcesAreNamedNotMucked) {
    expectCleanEnd(play("all-in-aces-named", {"--player-wins-sit-and-go"}));
}

TEST_F(Journeys, AtTurkishPokerTheClickedCardIsChangedByDraw) {
    expectCleanEnd(play("turkish-draw"));
    expectEveryDrawShown();
}

TEST_F(Journeys, AtSixPlusTheHandIsNamedAndPlayedToItsEnd) {
    expectCleanEnd(play("six-plus"));
}

// The buy-in dialog names its range in dollars and its slider follows a typed amount.
TEST_F(Journeys, TheBuyInDialogNamesItsRangeAndItsSliderFollowsATypedAmount) {
    expectCleanEnd(play("buy-in-range"));
}

// Amounts in big blinds, chosen at the player's turn: the bets, stacks and pot turn at once.
TEST_F(Journeys, TableFundsInBigBlindsTurnEveryAmountAtOnce) {
    expectCleanEnd(play("big-blind-amounts"));
}

// Chosen once, amounts in big blinds hold when the program starts again, also at a room that
// was started again meanwhile: the room keeps the player's options as a room does.
TEST_F(Journeys, TableFundsInBigBlindsAreKeptOverARestart) {
    expectCleanEnd(play("big-blind-amounts-chosen"));
    room->stop();
    room->startAgain();
    expectCleanEnd(playAgain("big-blind-amounts-kept"));
}

TEST_F(Journeys, TableFundsInBigBlindsTickedInTheOptionsAreKeptOverARestart) {
    expectCleanEnd(play("big-blind-amounts-ticked"));
    expectCleanEnd(playAgain("big-blind-amounts-kept"));
}

// With the seats drawn turned from the game's, the table's menu on a seat acts on its player.
TEST_F(Journeys, TheTableMenuOnARotatedSeatActsOnThePlayerClicked) {
    expectCleanEnd(play("seat-menu-rotated"));
}

TEST_F(Journeys, ARummyTableHasTheTableMenuAndItsAnimationSwitch) {
    expectCleanEnd(play("rummy-table-menu"));
}

// The room goes away for a while and comes back; the lobby's status bar and figures follow.
TEST_F(Journeys, TheLobbysStatusFollowsTheRoomGoingDownAndComingUp) {
    expectCleanEnd(play("lobby-room-down-and-up"));
}

TEST_F(Journeys, TheStakesTheUseFilterBoxAndTheFilterDialogChangeTheList) {
    expectCleanEnd(play("lobby-filters"));
}

// Before any filter is made the use-filter box opens the filter dialog; its filter is then used.
TEST_F(Journeys, TheUseFilterBoxFirstMakesTheFilterThenUsesIt) {
    expectCleanEnd(play("lobby-use-filter-first"));
}

// The name filter keeps the room's tournaments whose name holds the typed text.
TEST_F(Journeys, TheNameFilterListsTheRoomsTournamentsWhoseNameHoldsTheText) {
    expectCleanEnd(play("tournament-name-filter"));
}

TEST_F(Journeys, CashTournamentsSitAndGoCasinoAndBackShowOnlyTheirOwnPanels) {
    expectCleanEnd(play("lobby-sections"));
}

TEST_F(Journeys, AFullTablesWaitingListGivesTheSeatWhenItFrees) {
    expectCleanEnd(play("wait-list", {"--full-table", "102"}));
    EXPECT_NE(room->log().find("is held for the player"), std::string::npos) << room->log();
}

TEST_F(Journeys, TheSoundOptionMutesAndUnmutesTheSounds) {
    expectCleanEnd(play("sound-option"));
}

// The room answers the sit-down after the table it sends: the seat is still greeted and the
// player's table settings (muck, run it twice) still reach the room.
TEST_F(Journeys, ASeatWhoseTableComesBeforeItsAnswerIsGreetedAndSetUp) {
    expectCleanEnd(play("sit-down-state-first", {"--state-before-sit-result"}));
    EXPECT_NE(room->log().find("the player command"), std::string::npos) << room->log();
}

TEST_F(Journeys, TheLobbyChatShowsNewLinesPastTheLinesItKeeps) {
    expectCleanEnd(play("lobby-chat-past-cap", {"--lobby-chat", "1100"}));
}

TEST_F(Journeys, TheLobbyShowsThePlayersLevelAndTheSelectedTablesPlayers) {
    expectCleanEnd(play("lobby-level-and-players"));
}

// The tables list sorted by its titles reads in each order the clicks ask, and the chosen
// table's players keep the order the player chose for them when the keys choose the next row.
TEST_F(Journeys, TheListsSortByTheirTitlesAndTheChosenTablesPlayersKeepTheirOrder) {
    expectCleanEnd(play("lobby-sort-and-select"));
}

// The lobby's preview of a table shows every column, and each player with the country and the
// chips the room listed; the average pot it lists is the room's from the table's earlier hands,
// then, for a table watched, one the room had after a hand there, and it changes as they go on.
TEST_F(Journeys, TheTablePreviewShowsTheRoomsPlayersAndTheAveragePotFollowsTheHands) {
    const CJourneyRun run = play("lobby-table-preview");
    expectCleanEnd(run);
    const std::string log = room->log();
    std::istringstream lines(run.report);
    std::size_t previews = 0;
    std::size_t averages = 0;
    std::size_t earlierAverages = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string preview = "preview lists: ";
        const std::string average = "average pot shown: ";
        const std::string earlier = "average pot before any hand: ";
        if (line.rfind(earlier, 0) == 0) {
            ++earlierAverages;
            EXPECT_NE(log.find("the table 104 dealt 20 hands before the room opened; its average "
                               "pot is " +
                               line.substr(earlier.size()) + "\n"),
                      std::string::npos)
                << line << "\n"
                << log;
        } else if (line.rfind(preview, 0) == 0) {
            ++previews;
            EXPECT_NE(
                log.find("the table 104 lists its players: " + line.substr(preview.size()) + "\n"),
                std::string::npos)
                << line << "\n"
                << log;
        } else if (line.rfind(average, 0) == 0) {
            ++averages;
            EXPECT_NE(log.find("at the table 104 is over; its average pot is " +
                               line.substr(average.size()) + "\n"),
                      std::string::npos)
                << line << "\n"
                << log;
        }
    }
    EXPECT_EQ(previews, 1u) << run.report;
    EXPECT_EQ(averages, 2u) << run.report;
    EXPECT_EQ(earlierAverages, 1u) << run.report;
}

TEST_F(Journeys, ClosingATableWithItsBuyInDialogUpTakesTheDialogDownFirst) {
    expectCleanEnd(play("buy-in-closed-with-table"));
}

// A double click on a player's seat shows his note alone, and Escape closes it.
TEST_F(Journeys, ADoubleClickOnAPlayersSeatShowsHisNoteAloneAndEscapeClosesIt) {
    expectCleanEnd(play("seat-double-click"));
    expectTheRoomToHaveThePlayerOffTheTable();
}

TEST_F(Journeys, TheWelcomeClosedByAClickOpensNoOtherDialog) {
    expectCleanEnd(play("welcome-closed-by-a-click"));
}

TEST_F(Journeys, AtAMaximizedTableTheWelcomeClosedByAClickOpensNoOtherDialog) {
    expectCleanEnd(play("welcome-closed-by-a-click-maximized"));
}

TEST_F(Journeys, AtAMaximizedTableTheWelcomesCloseButtonOpensNoOtherDialog) {
    expectCleanEnd(play("welcome-closed-by-its-button-maximized"));
}

TEST_F(Journeys, TheMoreMenuGivesWayToAMenuOfTheBar) {
    expectCleanEnd(play("more-menu-gives-way-to-the-menu-bar"));
}

TEST_F(Journeys, WindowsChosenFromTheLobbysMenuOpenInFrontAndActive) {
    expectCleanEnd(play("menu-windows-in-front"));
}

TEST_F(Journeys, FindPlayerFindsTheSeatedPlayerAndTheRoomsPlayers) {
    expectCleanEnd(play("find-player"));
}

TEST_F(Journeys, FindTournamentSaysWhenNoTournamentHasTheNumber) {
    expectCleanEnd(play("find-tournament"));
}

TEST_F(Journeys, TheConnectionStateShowsTheGameServerBesideTheLobby) {
    expectCleanEnd(play("connection-state"));
}

TEST_F(Journeys, TheStatisticsTabShowsTheFiguresAndNoKey) {
    expectCleanEnd(play("table-statistics"));
}

TEST_F(Journeys, ThePlayersOwnStatisticsOpenFromTheGameMenuOnceLoggedIn) {
    expectCleanEnd(play("personal-statistics"));
}

// The room's update server offers the client at a newer revision than installed, and an empty
// content file the installation lacks: over https (the room's authority in the content vouches
// for it) the Loader's pass fetches the client, puts it in place runnable and starts it; over
// plain http nothing vouches for a program, so the pass updates content only and starts the
// client installed. Either way the empty file is installed as one, no temporary file stays, and
// the client reaches the lobby and closes cleanly.
class LoaderUpdateJourneys : public Journeys {
protected:
    struct CInstalled {
        ino_t inode = 0;
        std::string manifest;
        bool runnable = false;
        bool leftDownload = false;
        // The empty file offered is there, empty.
        bool emptyFileInstalled = false;
        // Temporary files of the pass left in the content folder.
        std::vector<std::string> leftTemporary;
    };

    // Plays the lobby journey from the Loader with the room offering the client at
    // revision 2 over an installation of revision 1.
    CInstalled playOffered(bool plainHttp) {
        const fs::path offered = dir.path() / "offered";
        fs::create_directories(offered);
        fs::create_directories(bin());
        for (const fs::path& to : {offered / "VostraZevaz", bin() / "VostraZevaz"}) {
            std::error_code linked;
            fs::create_hard_link(vztest::inBuild(VZ_JOURNEY_CLIENT), to, linked);
            if (linked)
                fs::copy_file(vztest::inBuild(VZ_JOURNEY_CLIENT), to);
        }
        before = inodeOf(bin() / "VostraZevaz");
        writeFile(dir.path() / "served" / "empty.txt", "");
        installedManifest = [](std::string served) {
            for (const auto& [offeredLine, installedLine] :
                 {std::pair{"\nVostraZevaz=2\n", "\nVostraZevaz=1\n"},
                  std::pair{"\nempty.txt=1\n", "\n"}}) {
                const std::size_t at = served.find(offeredLine);
                if (at != std::string::npos)
                    served.replace(at, std::strlen(offeredLine), installedLine);
            }
            return served;
        };
        std::vector<std::string> roomArgs{"--programs", offered.string(), "--program-revision",
                                          "2"};
        if (plainHttp)
            roomArgs.push_back("--plain-update");
        run = playFromLoader("lobby", false, roomArgs);
        CInstalled installed;
        installed.inode = inodeOf(bin() / "VostraZevaz");
        installed.manifest =
            readFile(dir.path() / "xdg" / "Vostra Zevaz" / "content" / "Loader.ini");
        installed.runnable = ::access((bin() / "VostraZevaz").c_str(), X_OK) == 0;
        installed.leftDownload = fs::exists(bin() / "VostraZevaz.tmp");
        const fs::path data = dir.path() / "xdg" / "Vostra Zevaz";
        std::error_code error;
        installed.emptyFileInstalled = fs::exists(data / "content" / "empty.txt") &&
                                       fs::file_size(data / "content" / "empty.txt", error) == 0;
        for (const auto& entry : fs::recursive_directory_iterator(data / "content", error)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos ||
                name.find(".downloading") != std::string::npos)
                installed.leftTemporary.push_back(entry.path().string());
        }
        return installed;
    }

    static ino_t inodeOf(const fs::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // Every log the programs wrote beside themselves.
    std::string programLogs() const {
        std::string text;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(bin() / "logs", error))
            if (entry.is_regular_file())
                text += readFile(entry.path());
        return text;
    }

    ino_t before = 0;
    CJourneyRun run;
};

TEST_F(LoaderUpdateJourneys, OverHttpsTheLoaderInstallsTheNewerClientAndStartsIt) {
    const CInstalled installed = playOffered(false);
    expectCleanEnd(run);
    EXPECT_NE(installed.inode, before) << "the offered client was never put in place";
    EXPECT_TRUE(installed.runnable);
    EXPECT_FALSE(installed.leftDownload);
    EXPECT_TRUE(installed.emptyFileInstalled);
    EXPECT_EQ(installed.leftTemporary, std::vector<std::string>());
    EXPECT_NE(installed.manifest.find("URL=https://127.0.0.1:"), std::string::npos)
        << installed.manifest;
    EXPECT_NE(installed.manifest.find("\nVostraZevaz=2\n"), std::string::npos)
        << installed.manifest;
}

TEST_F(LoaderUpdateJourneys, OverPlainHttpTheLoaderLeavesTheProgramAndStartsTheInstalledOne) {
    const CInstalled installed = playOffered(true);
    expectCleanEnd(run);
    EXPECT_EQ(installed.inode, before) << "a program fetched over plain http was installed";
    EXPECT_FALSE(installed.leftDownload);
    EXPECT_TRUE(installed.emptyFileInstalled);
    EXPECT_EQ(installed.leftTemporary, std::vector<std::string>());
    EXPECT_NE(installed.manifest.find("URL=http://127.0.0.1:"), std::string::npos)
        << installed.manifest;
    EXPECT_NE(installed.manifest.find("\nVostraZevaz=1\n"), std::string::npos)
        << installed.manifest;
    EXPECT_NE(programLogs().find("Update over plain http: refused (only a verified https server "
                                 "may change them): VostraZevaz [App-Linux64]"),
              std::string::npos)
        << programLogs();
}

TEST_F(Journeys, TheTableThemesPageChoosesFourColourCards) {
    expectCleanEnd(play("table-themes-four-colours"));
}

TEST_F(Journeys, ASavedTableLayoutIsListedInTheMenuAndTheLayoutsWindow) {
    expectCleanEnd(play("table-layouts"));
}

}  // namespace
}  // namespace vztest
