#include "app/entry/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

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

// Everything the handler touches is prepared before a crash can happen.
int s_reportFd = -1;
CStringUtf8 s_reportPath;
CStringUtf8 s_reportName;
std::vector<char> s_altStack;
volatile sig_atomic_t s_handling = 0;
// The restart: program and arguments as plain arrays (the handler must not allocate).
std::vector<std::string> s_restartArgs;
std::vector<char*> s_restartArgv;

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
    if (s_handling)
        ::_exit(2);  // a second fault writes nothing more
    s_handling = 1;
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
    if (!s_restartArgv.empty() && s_reportFd >= 0 && ::fork() == 0) {
        ::execv(s_restartArgv[0], s_restartArgv.data());
        ::_exit(127);
    }
    ::_exit(2);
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
    s_reportFd = ::open(s_reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (s_reportFd < 0)
        return false;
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
    s_restartArgs = {program.c_str(), std::string("-dump=") + s_reportName.c_str()};
    if (!extraArgument.isEmpty())
        s_restartArgs.emplace_back(extraArgument.c_str());
    s_restartArgv.clear();
    for (std::string& arg : s_restartArgs)
        s_restartArgv.push_back(arg.data());
    s_restartArgv.push_back(nullptr);
}

void removeCrashHandler() {
    for (int signal : kFatalSignals)
        ::signal(signal, SIG_DFL);
    if (s_reportFd >= 0) {
        ::close(s_reportFd);
        s_reportFd = -1;
        ::unlink(s_reportPath.c_str());
    }
}

const CStringUtf8& crashReportPath() {
    return s_reportPath;
}

}  // namespace cc
}  // namespace Zevaz
