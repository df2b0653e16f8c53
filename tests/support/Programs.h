#pragma once

// Programs the end-to-end tests start as a player's machine does: with an environment of their
// own, watched until they end, and the installed client's content laid out as the room
// delivers it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vztest {

// Waits up to limit for condition, looking every 20 ms.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition);

// Starts program with its arguments and this process's environment with the given
// "NAME=value" entries over it; its standard output and error go to outputFile when given.
// The pid, or -1.
pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& variables, const std::string& outputFile = {});

// Waits up to limit for the process to end; its wait status, or -1 after killing it.
int waitForEnd(pid_t pid, std::chrono::milliseconds limit);

// Processes whose environment holds entry (the programs of one run share their data home).
std::vector<pid_t> processesWith(const std::string& entry);
// Ends every process whose environment holds entry, also those started meanwhile: asked to
// end first (SIGTERM), killed after gentle. The processes found at first.
std::vector<pid_t> endProcessesWith(const std::string& entry,
                                    std::chrono::milliseconds gentle = std::chrono::seconds(20));

void writeFile(const std::filesystem::path& path, const std::string& text);
std::string readFile(const std::filesystem::path& path);

// The client's content as the room delivers it: the built content, the room's authority and a
// Client.ini naming its lobby, copied to folder.
void layOutRoomContent(const std::filesystem::path& folder, const std::string& builtContent,
                       const std::string& caPem, int lobbyPort);

// The user the programs run as in the unprivileged case: "nobody".
constexpr uid_t kNobody = 65534;
// Opens everything under folder to every user and gives the runtime folder to user alone, so
// that the programs of a run can be started as user (only root can).
void handOver(const std::filesystem::path& folder, const std::filesystem::path& runtime,
              uid_t user = kNobody);
// The sanitizers' options a program gets (from variables, else from this process) with each
// suppressions file copied into folder and named there, set in variables: a program run as
// another user may be unable to read the source tree the originals lie in.
void copySanitizerSuppressions(std::vector<std::string>& variables,
                               const std::filesystem::path& folder);
// The program and arguments that start program as user.
void runAs(uid_t user, std::string& program, std::vector<std::string>& arguments);

}  // namespace vztest
