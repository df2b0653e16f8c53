/*
 * Times a log call in two cases: a record written to a file through the manager, and a debug call
 * on a manager left unconfigured. Each benchmark makes its own manager and logger.
 */
#include "base/logging/LoggingManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace kel::base::logging;

namespace {

std::string scratchFile() {
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps parallel runs apart; an empty TMPDIR counts as unset.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vz-bench-log-" + std::to_string(::getpid()) +
           ".txt";
}

}  // namespace

// Records per second through the manager into a file appender.
static void BM_LogToFile(benchmark::State& state) {
    const std::string path = scratchFile();
    {
        // The inner scope destroys the logger and manager before the file is removed.
        CLoggingManager manager;
        CLogger logger("CDM.ServerCB", manager);
        manager.configureFromText(
            "<logging appenders=\"f\" level=\"info\"><appender name=\"f\" type=\"file\" "
            "file-name=\"" +
            path + "\" truncate=\"true\"/></logging>");
        int64_t n = 0;
        for (auto _ : state) {
            KEL_LOG_INFO(logger, "Received message MSG[t=", 1201, ";id=", ++n, ";size=", 184, "]");
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LogToFile);

// A call below the logger's level: a load and a compare, nothing built.
static void BM_LogBelowLevel(benchmark::State& state) {
    CLoggingManager manager;
    CLogger logger("CDM.ServerCB", manager);
    std::string payload(200, 'p');
    for (auto _ : state) {
        KEL_LOG_DEBUG(logger, "Dump ", payload, " of ", 42);
        // Makes the compiler assume memory has changed, so the level check cannot be hoisted out
        // of the loop.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogBelowLevel);
