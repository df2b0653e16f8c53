#pragma once

#include "base/text/StringUtf8.h"

#include <memory>
#include <vector>

namespace kel::base::logging {
class CLogger;
}

namespace kel::base::config {

// Sets up a library once for the whole process.
class IInitializable {
public:
    explicit IInitializable(const CStringUtf8& name) : m_name(name) {}
    virtual ~IInitializable() = default;
    IInitializable(const IInitializable&) = delete;
    IInitializable& operator=(const IInitializable&) = delete;

    virtual void init() = 0;
    virtual void shutdown() = 0;

    const CStringUtf8& name() const noexcept { return m_name; }

protected:
    CStringUtf8 m_name;
};

// Sockets: writing to a closed peer must fail with EPIPE, not end the process.
class CSocketInitializer : public IInitializable {
public:
    CSocketInitializer() : IInitializable("CSocketInitializer") {}
    void init() override;
    void shutdown() override;
    bool started() const noexcept { return m_started; }

private:
    bool m_started = false;
};

// The TLS library's process-wide set-up; its clean-up runs at exit by itself.
class CSSLInitializer : public IInitializable {
public:
    CSSLInitializer() : IInitializable("CSSLInitializer") {}
    void init() override;
    void shutdown() override;
};

// Kept for its place in the list; does nothing.
class CLegacyInit : public IInitializable {
public:
    CLegacyInit() : IInitializable("CLegacyInit") {}
    void init() override {}
    void shutdown() override {}
};

// Initialises its entries in order and shuts them down in reverse order, logging each step.
class CLibraryList {
public:
    CLibraryList();
    // Logs to the given logger instead of "Kel.Config" (tests).
    explicit CLibraryList(logging::CLogger& log);
    ~CLibraryList();
    CLibraryList(const CLibraryList&) = delete;
    CLibraryList& operator=(const CLibraryList&) = delete;

    // Owned entries are deleted by the list.
    void add(IInitializable* initializer, bool owned);
    void add(std::unique_ptr<IInitializable> initializer);

    void initLibraries();
    void shutdownLibraries();

    bool initialised() const noexcept { return m_initialised; }
    bool shutDown() const noexcept { return m_shutDown; }

private:
    struct Entry {
        IInitializable* initializer = nullptr;
        std::unique_ptr<IInitializable> owned;
        bool initialised = false;
    };

    logging::CLogger& m_log;
    bool m_initialised = false;
    bool m_shutDown = false;
    std::vector<Entry> m_entries;
};

// Adds the client's initialisers in their order: sockets, TLS, the no-op entry.
void addClientLibraries(CLibraryList& list);

}  // namespace kel::base::config
