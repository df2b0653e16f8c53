/*
 * Runs the set-up of process-wide libraries at start and their shutdown at the end, with each step
 * logged. A list is used once: entries are added, initialised in order, then shut down in reverse,
 * after which it cannot be initialised again. A failing set-up stops the start, while a failing
 * shutdown is only logged.
 */
#include "base/config/LibraryList.h"

#include "base/config/Configurator.h"
#include "base/logging/Logger.h"
#include "base/system/TypeName.h"
#include "base/text/Exceptions.h"

#include <openssl/ssl.h>

#include <csignal>
#include <exception>

namespace kel::base::config {

namespace {

// The initialisers' own category. None of the listed initialisers logs, and the console event
// handler that would log here is not part of this program.
[[maybe_unused]] logging::CLogger s_initLog("Kel.Config.Init");

}  // namespace

using logging::LEVEL_ERROR;
using logging::LEVEL_FATAL;
using logging::LEVEL_INFO;

// The started flag is set last, so it stays false when the handler cannot be installed. The signal
// setting holds for the whole process, not just this thread.
void CSocketInitializer::init() {
    m_started = false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (::sigaction(SIGPIPE, &ignore, nullptr) != 0)
        throw EInitException("Cannot init sockets Win32 library");
    m_started = true;
}

void CSocketInitializer::shutdown() {
    // SIGPIPE stays ignored: sockets may outlive the list in other threads.
    m_started = false;
}

void CSSLInitializer::init() {
    // OpenSSL returns 1 here on success.
    if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                         nullptr) != 1)
        throw EInitException("Cannot init TLS library");
}

void CSSLInitializer::shutdown() {}

CLibraryList::CLibraryList() : CLibraryList(configLogger()) {}

CLibraryList::CLibraryList(logging::CLogger& log) : m_log(log) {}

CLibraryList::~CLibraryList() = default;

// An entry that is not owned must outlive shutdownLibraries(), which still calls it. A null one is
// accepted and skipped later.
void CLibraryList::add(IInitializable* initializer, bool owned) {
    Entry entry;
    entry.initializer = initializer;
    if (owned)
        entry.owned.reset(initializer);
    m_entries.push_back(std::move(entry));
}

void CLibraryList::add(std::unique_ptr<IInitializable> initializer) {
    // Ownership goes from the pointer to the new entry.
    add(initializer.release(), true);
}

void CLibraryList::initLibraries() {
    // Refuses a second run as well as a run after shutdown.
    if (m_initialised || m_shutDown)
        throw EConfigException(
            "Subsystem cannot be initialized (already initialized or shuted down)");
    KEL_LOG_INFO(m_log, "Initialization of libraries started");
    for (Entry& entry : m_entries) {
        if (!entry.initializer)
            continue;
        const CStringUtf8& name = entry.initializer->name();
        KEL_LOG_INFO(m_log, "Initializing: ", name);
        try {
            entry.initializer->init();
        } catch (const std::exception& e) {
            KEL_LOG_FATAL(m_log, "Failed initialization of ", name, " Exception ",
                          system::runtimeTypeName(typeid(e)), " caught. Message: ", e.what());
            // The overall flag stays false after a failure, so shutdownLibraries() then refuses to
            // run.
            throw;
        } catch (...) {
            KEL_LOG_FATAL(m_log, "Failed initialization of ", name, " Unknown exception caught.");
            throw;
        }
        KEL_LOG_INFO(m_log, "Initialized: ", name);
        entry.initialised = true;
    }
    m_initialised = true;
    KEL_LOG_INFO(m_log, "All libraries have been initialized");
}

void CLibraryList::shutdownLibraries() {
    // Shutting down a list that was never initialised is an error, but repeating a shutdown is
    // not: the initialised flag stays true afterwards, so a second call gets to the quiet return
    // below.
    if (!m_initialised)
        throw EConfigException("Subsystem cannot be shuted down (not initialized)");
    if (m_shutDown)
        return;
    KEL_LOG_INFO(m_log, "Shuting down of libraries started");
    // Reverse order lets a later library still use an earlier one while it closes. For the
    // client's list that is the no-op entry, TLS, then sockets.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!it->initializer || !it->initialised)
            continue;
        const CStringUtf8& name = it->initializer->name();
        KEL_LOG_INFO(m_log, "Shuting down: ", name);
        try {
            it->initializer->shutdown();
            KEL_LOG_INFO(m_log, "Shut down: ", name);
        } catch (const std::exception& e) {
            // Not passed on, so that the remaining libraries are still shut down.
            KEL_LOG_ERROR(m_log, "Failed shut down of ", name, " Exception ",
                          system::runtimeTypeName(typeid(e)), " caught. Message: ", e.what());
        } catch (...) {
            KEL_LOG_ERROR(m_log, "Failed shut down of ", name, " Unknown exception caught.");
        }
    }
    KEL_LOG_INFO(m_log, "All libraries have been shut down");
    // Owned initialisers are deleted only after every shutdown has run. The entries stay in the
    // list, emptied.
    for (Entry& entry : m_entries) {
        entry.owned.reset();
        entry.initializer = nullptr;
        entry.initialised = false;
    }
    m_shutDown = true;
}

void addClientLibraries(CLibraryList& list) {
    list.add(std::make_unique<CSocketInitializer>());
    list.add(std::make_unique<CSSLInitializer>());
    list.add(std::make_unique<CLegacyInit>());
}

}  // namespace kel::base::config
