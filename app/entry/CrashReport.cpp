#include "app/entry/CrashReport.h"

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

// Everything the handler touches is prepared before a crash can happen. The report file is
// made by the handler itself (open is async-signal-safe): a run that ends any other way, a
// kill included, leaves nothing behind.
int s_reportFd = -1;
bool s_installed = false;
CStringUtf8 s_reportPath;
CStringUtf8 s_reportName;
std::vector<char> s_altStack;
// Set by the first fault; two threads faulting at once must not both write the report.
std::atomic_flag s_handling = ATOMIC_FLAG_INIT;
// The restart: program and arguments in fixed blocks. The program re-arms while it runs (the
// launch token ages); it fills the block the handler is not pointed at and then switches the
// index, so a crash meanwhile reads a block that no longer changes.
constexpr std::size_t kRestartTextSize = 8192;
constexpr std::size_t kRestartArgCount = 3;
struct CRestartBlock {
    char text[kRestartTextSize];
    char* argv[kRestartArgCount + 1];
};
CRestartBlock s_restartBlocks[2];
std::atomic<int> s_restartIndex{-1};  // -1: no restart
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void writeText(const char* text) {
    ssize_t ignored = ::write(s_reportFd, text, std::strlen(text));
    (void)ignored;
}

void writeHex(std::uintptr_t value) {
    char digits[2 + sizeof value * 2 + 1];
    char* p = digits + sizeof digits - 1;
    *p = '\0';
    do {
        *--p = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    *--p = 'x';
    *--p = '0';
    writeText(p);
}

void writeDecimal(long value) {
    char digits[24];
    char* p = digits + sizeof digits - 1;
    *p = '\0';
    const bool negative = value < 0;
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    writeText(p);
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    if (s_handling.test_and_set())
        ::_exit(2);  // a second fault writes nothing more
    if (s_installed)
        s_reportFd = ::open(s_reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (s_reportFd >= 0) {
        writeText("Crash report\nsignal ");
        writeDecimal(signal);
        writeText("\naddress ");
        writeHex(reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr));
        writeText("\nprocess ");
        writeDecimal(static_cast<long>(::getpid()));
        writeText("\nbacktrace:\n");
        void* frames[kMaxFrames];
        const int count = ::backtrace(frames, kMaxFrames);
        ::backtrace_symbols_fd(frames, count, s_reportFd);
        ::fsync(s_reportFd);
        ::close(s_reportFd);
    }
    const int restart = s_restartIndex.load();
    if (restart >= 0 && s_reportFd >= 0 && ::fork() == 0) {
        char* const* argv = s_restartBlocks[restart].argv;
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::_exit(2);
}

// Earlier versions opened the report at start-up and could leave it empty; such a file
// reports nothing and is not offered.
void removeEmptyReports(const CStringUtf8& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const CStringUtf8 name(entry->d_name);
        if (!isValidDumpName(name))
            continue;
        const CStringUtf8 path = folder + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

bool isValidDumpName(const CStringUtf8& name) {
    const std::string text = name.c_str();
    const std::string prefix = "DUMP-";
    const std::string suffix = ".dmp";
    if (text.size() <= prefix.size() + suffix.size() ||
        text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // A bare name of our own making: letters, digits, '-' and one '.' before the extension.
    const std::string middle = text.substr(prefix.size(), text.size() - prefix.size() - 4);
    return middle.find_first_not_of(
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
               "0123456789-_") == std::string::npos;
}

CStringUtf8 dumpArgumentPath(int argc, const char* const* argv,
                             const CStringUtf8& applicationFolder) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-dump=", 6) != 0)
            continue;
        const CStringUtf8 name(argv[i] + 6);
        if (!isValidDumpName(name))
            return CStringUtf8();
        return applicationFolder + name;
    }
    return CStringUtf8();
}

bool installCrashHandler(const CStringUtf8& applicationFolder, const CStringUtf8& version) {
    std::string dashed = version.c_str();
    for (char& c : dashed) {
        if (c == '.')
            c = '-';
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char name[160];
    std::snprintf(name, sizeof name, "DUMP-%s-%04d%02d%02d-%02d%02d%02d-%ld.dmp", dashed.c_str(),
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<long>(::getpid()));
    s_reportName = name;
    s_reportPath = applicationFolder + name;
    if (::access(applicationFolder.c_str(), W_OK) != 0)
        return false;
    removeEmptyReports(applicationFolder);
    s_installed = true;
    // The first backtrace call may load its library; do it now, not in the handler.
    void* frames[4];
    ::backtrace(frames, 4);

    s_altStack.resize(static_cast<std::size_t>(SIGSTKSZ) + 64 * 1024);
    stack_t stack{};
    stack.ss_sp = s_altStack.data();
    stack.ss_size = s_altStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
    return true;
}

void setRestartAfterCrash(const CStringUtf8& program, const CStringUtf8& extraArgument) {
    std::vector<std::string> args = {program.c_str(), std::string("-dump=") + s_reportName.c_str()};
    if (!extraArgument.isEmpty())
        args.emplace_back(extraArgument.c_str());
    std::size_t size = 0;
    for (const std::string& arg : args)
        size += arg.size() + 1;
    if (size > kRestartTextSize)
        return;  // the previous arguments stay
    const int current = s_restartIndex.load();
    CRestartBlock& block = s_restartBlocks[current == 0 ? 1 : 0];
    char* at = block.text;
    std::size_t count = 0;
    for (const std::string& arg : args) {
        std::memcpy(at, arg.c_str(), arg.size() + 1);
        block.argv[count++] = at;
        at += arg.size() + 1;
    }
    block.argv[count] = nullptr;
    s_restartIndex.store(current == 0 ? 1 : 0);
}

char* const* restartArgumentsAfterCrash() {
    const int current = s_restartIndex.load();
    return current >= 0 ? s_restartBlocks[current].argv : nullptr;
}

void removeCrashHandler() {
    for (int signal : kFatalSignals)
        ::signal(signal, SIG_DFL);
    s_installed = false;
}

const CStringUtf8& crashReportPath() {
    return s_reportPath;
}

}  // namespace cc
}  // namespace Zevaz
