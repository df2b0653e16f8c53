/*
 * Starts, watches and ends the programs that tests run, and prepares the folders and environment
 * they run in. A test can lay content out, let copySanitizerSuppressions and runAs rewrite the
 * variables and the command, pass both to startProgram, and then collect the result with
 * waitForEnd. Processes that are not direct children are found through an environment entry they
 * share, which /proc shows. Nothing is kept between calls, so pids and rewritten arguments travel
 * through the caller.
 */
#include "tests/support/Programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vztest {

namespace fs = std::filesystem;

// The condition is looked at before the clock, so a zero limit still tests it once. One that
// blocks can overrun the limit, as time is read only between looks.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& variables, const std::string& outputFile) {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // The name keeps its "=", so a given "PATH=/x" displaces an inherited "PATH=/bin" but
        // leaves "PATHS=/y" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(variables.begin(), variables.end(),
                         [&](const std::string& v) { return v.rfind(name, 0) == 0; }))
            entries.push_back(entry);
    }
    entries.insert(entries.end(), variables.begin(), variables.end());
    // The pointers lead into the strings of entries, which must neither grow nor go away before
    // execve has read them.
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Both arrays are complete before the fork, because the child of a threaded process may make
    // only async-signal-safe calls until it executes.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!outputFile.empty()) {
            // Appending lets several programs share one file without overwriting each other. If
            // the file cannot be opened, the child keeps the output it inherited. A failed execve
            // shows only as exit code 127, since the parent already has a pid.
            const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                ::close(fd);
            }
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// The pid must be an unreaped child of this process. The result is the raw wait status: exit code
// 1 arrives as 256, so read it with WIFEXITED and WEXITSTATUS.
int waitForEnd(pid_t pid, std::chrono::milliseconds limit) {
    int status = -1;
    if (within(limit, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; }))
        return status;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::vector<pid_t> processesWith(const std::string& entry) {
    std::vector<pid_t> found;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
        const std::string name = process.path().filename().string();
        // Only the numeric folders of /proc are processes: "1234" passes, "self" does not.
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        // Entries here end in a zero byte, not a newline. A process that has gone or may not be
        // read yields no entries and is passed over.
        std::ifstream in(process.path() / "environ", std::ios::binary);
        std::string variable;
        while (std::getline(in, variable, '\0')) {
            // The whole entry must match, name and value, so "A=1" does not find "A=12".
            if (variable == entry) {
                found.push_back(static_cast<pid_t>(std::stol(name)));
                break;
            }
        }
    }
    return found;
}

std::vector<pid_t> endProcessesWith(const std::string& entry, std::chrono::milliseconds gentle) {
    const std::vector<pid_t> first = processesWith(entry);
    const auto start = std::chrono::steady_clock::now();
    // Scanning anew each round catches children started since the last one. SIGTERM is repeated
    // about every 100 ms until gentle has passed, then SIGKILL takes its place; the loop ends only
    // when a scan finds nothing.
    for (std::vector<pid_t> running = first; !running.empty(); running = processesWith(entry)) {
        const bool hard = std::chrono::steady_clock::now() - start > gentle;
        for (const pid_t pid : running)
            ::kill(pid, hard ? SIGKILL : SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return first;
}

void writeFile(const fs::path& path, const std::string& text) {
    // The path needs a parent part, and an existing file is replaced whole.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void layOutRoomContent(const fs::path& folder, const std::string& builtContent,
                       const std::string& caPem, int lobbyPort) {
    fs::create_directories(folder);
    fs::copy(builtContent, folder, fs::copy_options::recursive | fs::copy_options::skip_existing);
    // Runs after the copy, which may have brought this file along; removing an absent file is no
    // error.
    fs::remove(folder / "skins" / ".rendered");
    // The certificate and Client.ini are written last, so they replace copies that came with the
    // built content.
    writeFile(folder / "certs" / "ca-certificate.crt", caPem);
    writeFile(folder / "Client.ini",
              "[Settings]\nlocale=en\n\n[Connection]\n"
              "LobbyAddress=127.0.0.1\nLobbyClientPort=" +
                  std::to_string(lobbyPort) + "\n");
}

void handOver(const fs::path& folder, const fs::path& runtime, uid_t user) {
    // Permissions are added here but replaced for runtime at the end. If runtime lies inside
    // folder, the reverse order would open it to everyone again.
    fs::permissions(folder, fs::perms::all, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    if (::chown(runtime.c_str(), user, user) != 0)
        throw std::runtime_error("cannot hand " + runtime.string() + " over");
    fs::permissions(runtime, fs::perms::owner_all);
}

void copySanitizerSuppressions(std::vector<std::string>& variables, const fs::path& folder) {
    static const char* const kNames[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS",
                                         "TSAN_OPTIONS"};
    static const std::string kKey = "suppressions=";
    for (const char* name : kNames) {
        const std::string prefix = std::string(name) + "=";
        // Looked up afresh for each name, because the push_back below can invalidate iterators
        // into variables.
        auto given = std::find_if(variables.begin(), variables.end(),
                                  [&](const std::string& v) { return v.rfind(prefix, 0) == 0; });
        std::string options;
        if (given != variables.end())
            options = given->substr(prefix.size());
        else if (const char* value = std::getenv(name))
            options = value;
        else
            continue;
        for (std::size_t at = options.find(kKey); at != std::string::npos;
             at = options.find(kKey, at + 1)) {
            if (at != 0 && options[at - 1] != ':')
                continue;  // another option's name ends so ("print_suppressions=")
            const std::size_t start = at + kKey.size();
            // The last option has no colon after it, so find gives npos and min turns that into
            // the length. In "a=1:suppressions=/s/x.supp" the path runs from 17 to the end.
            const std::size_t end = std::min(options.find(':', start), options.size());
            const fs::path original = options.substr(start, end - start);
            fs::create_directories(folder);
            // The variable's name in front keeps equally named files of two sanitizers apart, as
            // in "ASAN_OPTIONS-x.supp".
            const fs::path copy = folder / (std::string(name) + "-" + original.filename().string());
            fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
            options.replace(start, end - start, copy.string());
        }
        if (given != variables.end())
            *given = prefix + options;
        else
            variables.push_back(prefix + options);
    }
}

void runAs(uid_t user, std::string& program, std::vector<std::string>& arguments) {
    const std::string id = std::to_string(user);
    // The old program must go into the arguments before it is overwritten below. For user 65534
    // the command becomes setpriv --reuid=65534 --regid=65534 --clear-groups -- program, followed
    // by its own arguments.
    arguments.insert(arguments.begin(),
                     {"--reuid=" + id, "--regid=" + id, "--clear-groups", "--", program});
    program = "/usr/bin/setpriv";
}

}  // namespace vztest
